/*
 * Checks the SQLite layer on real files in a temporary folder: named connections, the added SQL
 * functions, raw reads, transactions, attaching, backup and the choice of journal. The date and
 * interest functions are compared with plain SQL expressions over many inputs, so SQLite itself is
 * the yardstick. One test starts this same executable twice as competing writers, steered by
 * environment variables, and checks the counts they print against the rows in the shared file. The
 * last tests cover messages held back during a write transaction and the merging of write results.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <limits>

#include "platform/database.h"
#include "platform/raw_rows.h"
#include "platform/write_result.h"
#include "test_support.h"

using namespace hal;

namespace {

// Opens a fresh database with one table, SP, for each test. Tests that need a second connection
// name it dbtest2, which TearDown closes, so they need not do so themselves.
class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ensureApplication();
        path = dir.filePath(QStringLiteral("T11.sdb"));
        db = openDatabase(QStringLiteral("dbtest"), path, OpenMode::Create);
        ASSERT_TRUE(db.isOpen());
        ASSERT_TRUE(
            execSql(db, QStringLiteral("CREATE TABLE SP (SPId INTEGER PRIMARY KEY, DocDate TEXT, "
                                       "PrtyName TEXT, NetAmt REAL)")));
    }
    void TearDown() override {
        // The handle is dropped before its connection is closed by name, because Qt expects no
        // QSqlDatabase object to refer to a connection that is being removed. A test's own handles
        // are locals and are gone by now.
        db = QSqlDatabase();
        closeDatabase(QStringLiteral("dbtest"));
        closeDatabase(QStringLiteral("dbtest2"));
    }
    QString one(const QString& sql, const QVariantList& v = {}) {
        QSqlQuery q = runQuery(db, sql, v);
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    QTemporaryDir dir;
    QString path;
    QSqlDatabase db;
};

TEST_F(DatabaseTest, AccessStyleFunctions) {
    struct Case {
        const char* sql;
        const char* expected;
    };
    // InStr counts from the start of the text even when told where to begin: 'a/b/c' has slashes
    // at 2 and 4, so a search from 4 gives 4 and one from 5 gives 0. Val skips blanks between
    // digits, so ' 1 000 kg' is 1000, and stops at a second point. Int rounds down, not towards
    // zero, so -12.3 becomes -13.
    const Case cases[] = {
        {"SELECT UCase('abc Def')", "ABC DEF"},
        {"SELECT Format('2017-04-01', 'YYYYMMDD')", "20170401"},
        {"SELECT Format('2018-03-31', 'dd/mmm/yyyy')", "31/Mar/2018"},
        {"SELECT Format(12.5, '0.00')", "12.50"},
        {"SELECT Val('12abc')", "12"},
        {"SELECT Val('abc')", "0"},
        {"SELECT Val(' -3.5 kg')", "-3.5"},
        {"SELECT Val(' 1 000 kg')", "1000"},
        {"SELECT Val('1.2.3')", "1.2"},
        {"SELECT InStr('INV/12', '/')", "4"},
        {"SELECT InStr(5, 'a/b/c', '/')", "0"},
        {"SELECT InStr(4, 'a/b/c', '/')", "4"},
        {"SELECT Mid('abcdef', 2, 3)", "bcd"},
        {"SELECT Mid('abcdef', 4)", "def"},
        {"SELECT Len('abc')", "3"},
        {"SELECT IIf(1 > 2, 'y', 'n')", "n"},
        {"SELECT Nz(NULL, 7)", "7"},
        {"SELECT Int(-12.3)", "-13"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(one(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

// IsoDay gives what the shape test it stands for gives: the first ten
// characters when they match yyyy-[01]d-[0-3]d, else '' (Null too).
TEST_F(DatabaseTest, IsoDayKeepsOnlyTheShapeOfAnIsoDay) {
    // The shape is judged, not the calendar: 2023-13-39 passes, while 2023-06-41 fails on the 4.
    // The accented letter takes two bytes in UTF-8, so it catches an implementation that confuses
    // bytes with characters. The last two values are numbers, which substr() reads as text.
    const QVariantList values{QVariant(),
                              QStringLiteral(""),
                              QStringLiteral("2023-06-01"),
                              QStringLiteral("2023-06-01 10:15:00"),
                              QStringLiteral("2023-13-39"),
                              QStringLiteral("2023-06-41"),
                              QStringLiteral("2023-6-1"),
                              QStringLiteral("2023-06-0"),
                              QStringLiteral("2023/06/01"),
                              QStringLiteral("y023-06-01"),
                              QStringLiteral("2023-06-01\u00e9"),
                              QStringLiteral("\u00e9023-06-01xx"),
                              QVariant(20230601),
                              QVariant(2023.0601)};
    for (const QVariant& v : values) {
        // The value is bound twice because the expression has two separate placeholders.
        const QString shaped =
            one(QStringLiteral("SELECT CASE WHEN substr(?, 1, 10) GLOB "
                               "'[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]' THEN substr(?, 1, 10) "
                               "ELSE '' END"),
                {v, v});
        EXPECT_EQ(one(QStringLiteral("SELECT IsoDay(?)"), {v}), shaped)
            << v.toString().toStdString();
    }
    // A fixed answer backs up the comparison above, which would also hold if both sides gave empty
    // text throughout.
    EXPECT_EQ(one(QStringLiteral("SELECT IsoDay('2023-06-01 10:15:00')")),
              QStringLiteral("2023-06-01"));
    EXPECT_EQ(one(QStringLiteral("SELECT typeof(IsoDay(NULL))")), QStringLiteral("text"));
}

// DaysToJulian gives what julianday() gives for the stored date's ISO day,
// to the bit: its own reckoning must agree at the turns of the months, the
// leap days, the ends of the years julianday() reads and the days it refuses.
TEST_F(DatabaseTest, DaysToJulianCountsAsJuliandayDoes) {
    // A day up to 31 is accepted in any month, and julianday() rolls it over, so 2023-02-30 counts
    // as 2 March. Month 00 or 13 and day 00 or 32 pass the shape test but make julianday() give
    // Null, which has to come through as Null, not as 0. 1900 is no leap year and 2000 is one.
    const QVariantList values{QVariant(),
                              QStringLiteral(""),
                              QStringLiteral("2023-06-30"),
                              QStringLiteral("2023-07-01 10:15:00"),
                              QStringLiteral("2023-01-31"),
                              QStringLiteral("2023-02-28"),
                              QStringLiteral("2024-02-29"),
                              QStringLiteral("2023-02-30"),
                              QStringLiteral("2023-03-01"),
                              QStringLiteral("1900-02-28"),
                              QStringLiteral("1900-03-01"),
                              QStringLiteral("2000-02-29"),
                              QStringLiteral("0000-01-01"),
                              QStringLiteral("0000-03-01"),
                              QStringLiteral("0099-12-31"),
                              QStringLiteral("9999-12-31"),
                              QStringLiteral("2023-00-10"),
                              QStringLiteral("2023-13-01"),
                              QStringLiteral("2023-06-00"),
                              QStringLiteral("2023-06-31"),
                              QStringLiteral("2023-06-32"),
                              QStringLiteral("2023-6-1"),
                              QVariant(20230601)};
    // quote() keeps Null apart from empty text and an integer 0 apart from 0.0, so the comparison
    // covers the type of the result as well as its value. The placeholders take the stored date,
    // the as-on date and the stored date again.
    const QString expected = QStringLiteral(
        "SELECT quote(CASE WHEN IsoDay(?) <> '' THEN julianday(?) - julianday(IsoDay(?)) ELSE 0 "
        "END)");
    // The second round passes a Null as-on date: the difference is then Null for a stored date of
    // ISO shape, but still 0 for one without it.
    for (const QString& asOn : {QStringLiteral("2023-06-30"), QString()}) {
        const QVariant on = asOn.isEmpty() ? QVariant() : QVariant(asOn);
        for (const QVariant& v : values)
            EXPECT_EQ(one(QStringLiteral("SELECT quote(DaysToJulian(?, julianday(?)))"), {v, on}),
                      one(expected, {v, on, v}))
                << v.toString().toStdString() << " " << asOn.toStdString();
    }
    EXPECT_EQ(one(QStringLiteral("SELECT DaysToJulian('2023-05-31', julianday('2023-06-30'))")),
              QStringLiteral("30"));
}

// BillInterest gives what the expression it stands for gives, to the bit:
// no interest before the due date or for a kind without an interest sign,
// Null where a figure is Null, purchase bills negated as SQLite negates, and
// amounts whose difference leaves 64 bits reckoned as SQLite reckons them.
TEST_F(DatabaseTest, BillInterestReckonsAsItsExpressionDoes) {
    const QString x = QStringLiteral("d * (s * (a - j) / 100.0) * r / 100.0 / 365.0");
    // Both %1 marks are replaced by the one arg() call. The WITH clause names the six bound values
    // once, so the formula can use them repeatedly without binding them again.
    const QString expression =
        QStringLiteral(
            "WITH v(d, s, a, j, k, r) AS (SELECT ?, ?, ?, ?, ?, ?) SELECT quote(CASE "
            "WHEN d <= 0 THEN 0.0 WHEN k = 1 THEN %1 WHEN k = -1 THEN -(%1) ELSE 0.0 "
            "END) FROM v")
            .arg(x);
    const QVariant null;
    // Integers and reals are mixed on purpose, since SQLite calculates with them differently. A
    // Null day count is not <= 0, so it passes on to the kind tests instead of giving 0.0 at once.
    const QVariantList days{null, 0, -3, 0.0, -0.5, 30.0, 1, 17.5, 1e300};
    // Each entry holds s, a and j. The largest integer minus -5 and the smallest minus 1 both
    // leave the 64-bit range, where SQLite goes over to floating point instead of wrapping round.
    const QVariantList balances[] = {
        {1, 1000026, 0},
        {-1, 1000026, 50000},
        {1, -50000, 0},
        {1, null, 0},
        {1, std::numeric_limits<qint64>::max(), -5},
        {-1, std::numeric_limits<qint64>::min(), 1},
        {1, 7.5, 2},
    };
    // 1.0 has to count as 1, while Null and 2 match neither kind and give 0.0.
    const QVariantList kindSigns{null, 0, 1, -1, 1.0, 2};
    const QVariantList rates{18, 12.5, 0, 0.0, null, 1e300};
    for (const QVariant& d : days)
        for (const QVariantList& b : balances)
            for (const QVariant& k : kindSigns)
                for (const QVariant& r : rates) {
                    const QVariantList v{d, b[0], b[1], b[2], k, r};
                    // The loops make 9 * 7 * 6 * 6 = 2268 combinations, so a mismatch ends the
                    // test at once with its inputs printed.
                    ASSERT_EQ(
                        one(QStringLiteral("SELECT quote(BillInterest(?, ?, ?, ?, ?, ?))"), v),
                        one(expression, v))
                        << d.toString().toStdString() << " " << b[1].toString().toStdString() << " "
                        << k.toString().toStdString() << " " << r.toString().toStdString();
                }
    // Worked by hand: 1000000 / 100 is 10000, and 30 days at 18 percent give 30 * 10000 * 18 / 100
    // / 365, about 147.95, negated for kind -1.
    EXPECT_EQ(one(QStringLiteral("SELECT BillInterest(30, 1, 1000000, 0, -1, 18)")),
              one(QStringLiteral("SELECT -(30 * 10000.0 * 18 / 100.0 / 365.0)")));
}

TEST_F(DatabaseTest, ValuesAreBoundNeverPasted) {
    // Pasted into the statement, this text would end the string early and drop the table. Bound,
    // it has to come back unchanged, with SP still there; the lower-case "sp" also shows that the
    // table is found whatever the case.
    const QString name = QStringLiteral("O'Brien'); DROP TABLE SP; --");
    ASSERT_TRUE(execSql(db, QStringLiteral("INSERT INTO SP VALUES (?, ?, ?, ?)"),
                        {1, QStringLiteral("2017-04-01"), name, 10.5}));
    EXPECT_EQ(one(QStringLiteral("SELECT PrtyName FROM SP WHERE PrtyName = ?"), {name}), name);
    EXPECT_TRUE(tableExists(db, QStringLiteral("sp")));
}

// A raw read gives each stored value as Qt's driver would: the merge copies
// them on, and a Null read as empty text would be written as text.
TEST_F(DatabaseTest, RawRowsGiveValuesAsTheDriverDoes) {
    ASSERT_TRUE(execSql(db, QStringLiteral("INSERT INTO SP VALUES (7, NULL, 'D''SOUZA', 12.5)")));
    RawRows raw(db, QStringLiteral("SELECT SPId, DocDate, PrtyName, NetAmt FROM SP WHERE SPId = ?"),
                {7});
    ASSERT_TRUE(raw.next());
    EXPECT_EQ(raw.columnCount(), 4);
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT SPId, DocDate, PrtyName, NetAmt FROM SP"));
    ASSERT_TRUE(q.next());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Nulls are compared by isNull() alone, because the driver's Null may carry a type while
        // the raw one is an invalid QVariant, and the two need not compare equal.
        EXPECT_EQ(raw.value(i).isNull(), q.value(i).isNull());
        if (!q.value(i).isNull()) {
            EXPECT_EQ(raw.value(i), q.value(i));
        }
    }
    EXPECT_FALSE(raw.value(1).isValid());
    EXPECT_EQ(raw.value(0).typeId(), QMetaType::LongLong);
    // next() gives false at the end of the rows, and ok() then confirms that the reading did not
    // stop on an error.
    EXPECT_FALSE(raw.next());
    EXPECT_TRUE(raw.ok());
}

// The pool hands back each row's own text, whether it repeats the row before,
// goes back to an earlier one or comes while the pool grows.
TEST_F(DatabaseTest, RawTextPoolGivesEachRowItsText) {
    // i / 2 is integer division, so the first column runs k0, k1, k1, k2, k2 and repeats the row
    // before, while i % 3 keeps going back to earlier texts. The 151 different k texts make the
    // pool grow. The eight rows added at the end bring in Null, empty and accented text.
    RawRows rows(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
                                    "n WHERE i < 300) SELECT 'k' || (i / 2), i % 3 FROM n "
                                    "UNION ALL VALUES ('1', 0), ('1', 1), ('2', 2), ('1', 0), "
                                    "(NULL, 1), ('', 2), ('\u00e9', 0), ('1', 1)"));
    RawTextPool pool;
    QStringList seen, expected;
    while (rows.next()) {
        // Both columns go through the same pool, so their texts are mixed in it.
        seen << pool.of(rows, 0) << pool.of(rows, 1);
        expected << rows.text(0) << rows.text(1);
    }
    ASSERT_TRUE(rows.ok());
    // 300 generated rows and 8 listed ones, two texts each. Without this count, two lists cut
    // short at the same row would still agree.
    EXPECT_EQ(seen.size(), 2 * 308);
    EXPECT_EQ(seen, expected);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    {
        // Leaving the block without commit() lets the destructor roll back. The second block can
        // then insert SPId 1 again, which the primary key would refuse if the first row had
        // stayed.
        Transaction t(db);
        ASSERT_TRUE(t.active());
        execSql(db, QStringLiteral("INSERT INTO SP (SPId) VALUES (1)"));
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SP")), QStringLiteral("0"));
    {
        Transaction t(db);
        execSql(db, QStringLiteral("INSERT INTO SP (SPId) VALUES (1)"));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SP")), QStringLiteral("1"));
}

TEST_F(DatabaseTest, SecondWriterGetsTheConcurrencyMessage) {
    QSqlDatabase other = openDatabase(QStringLiteral("dbtest2"), path);
    ASSERT_TRUE(other.isOpen());
    // A short wait makes the second writer give up after a tenth of a second instead of holding up
    // the test.
    execSql(other, QStringLiteral("PRAGMA busy_timeout = 100"));
    Transaction first(db);
    ASSERT_TRUE(first.active());
    // A Transaction takes the write lock when it is constructed, so the clash shows here, before
    // any statement of the second writer has run.
    Transaction second(other);
    EXPECT_FALSE(second.active());
    EXPECT_TRUE(second.error().isConcurrency());
    EXPECT_TRUE(saveErrorMessage(second.error()).endsWith(kConcurrencySuffix));
    // An error that is not about concurrency is put together from its text, code and source,
    // without the suffix.
    DbError plain{1, QStringLiteral("no such table: X"), QStringLiteral("cnDat")};
    EXPECT_EQ(saveErrorMessage(plain), QStringLiteral("(Saving): no such table: X 1 cnDat"));
}

TEST_F(DatabaseTest, MissingFileIsNotCreated) {
    // Without OpenMode::Create a missing file has to be an error. SQLite's own default is to
    // create it, which would turn a mistyped path into an empty database.
    QSqlDatabase missing =
        openDatabase(QStringLiteral("dbtest2"), dir.filePath(QStringLiteral("M9.sdb")));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("M9.sdb"))));
}

TEST_F(DatabaseTest, EveryConnectionWritesThroughToDisk) {
    // synchronous: 2 is FULL. The new file, a second connection to it and an
    // existing file opened later all get it.
    EXPECT_EQ(one(QStringLiteral("PRAGMA synchronous")), QStringLiteral("2"));
    QSqlDatabase second = openDatabase(QStringLiteral("dbtest2"), path);
    ASSERT_TRUE(second.isOpen());
    // synchronous belongs to the connection and is not stored in the file, so the second
    // connection has to be asked for its own value.
    QSqlQuery q = runQuery(second, QStringLiteral("PRAGMA synchronous"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    // The journal depends on the file system that holds the temporary folder, so the expected mode
    // is worked out from it and not fixed.
    const QString expected = journalModeForFolder(dir.path()) == JournalMode::Wal
                                 ? QStringLiteral("wal")
                                 : QStringLiteral("delete");
    EXPECT_EQ(one(QStringLiteral("PRAGMA journal_mode")), expected);
}

TEST(JournalMode, NetworkFileSystemsGetTheRollbackJournal) {
    struct Case {
        quint64 fileSystemType;
        JournalMode expected;
        const char* what;
    };
    // A 32-bit type with its top bit set can arrive widened with leading ones, so 0xFF534D42 and
    // 0xFFFFFFFFFF534D42 must give the same answer. A type that is not recognised gets Wal.
    const Case cases[] = {
        {0x6969, JournalMode::Delete, "NFS"},
        {0x517B, JournalMode::Delete, "SMB"},
        {0xFE534D42, JournalMode::Delete, "SMB2"},
        {0xFF534D42, JournalMode::Delete, "CIFS"},
        {0xFFFFFFFFFF534D42ull, JournalMode::Delete, "CIFS, sign-extended f_type"},
        {0x65735546, JournalMode::Delete, "FUSE (sshfs)"},
        {0x01021997, JournalMode::Delete, "9P"},
        {0xEF53, JournalMode::Wal, "ext4"},
        {0x58465342, JournalMode::Wal, "XFS"},
        {0x9123683E, JournalMode::Wal, "Btrfs"},
        {0x01021994, JournalMode::Wal, "tmpfs"},
        {0x794C7630, JournalMode::Wal, "overlayfs"},
        {0, JournalMode::Wal, "unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(journalModeForFileSystem(c.fileSystemType), c.expected) << c.what;
}

TEST_F(DatabaseTest, AttachJoinsTwoFiles) {
    QString second = dir.filePath(QStringLiteral("M1.sdb"));
    {
        // The inner block ends this handle's life before the connection is closed by name, so the
        // file is free of it when it is attached below.
        QSqlDatabase m = openDatabase(QStringLiteral("dbtest2"), second, OpenMode::Create);
        execSql(m, QStringLiteral("CREATE TABLE ActMst (ActId INTEGER, ActName TEXT)"));
        execSql(m, QStringLiteral("INSERT INTO ActMst VALUES (31, 'Cash')"));
    }
    closeDatabase(QStringLiteral("dbtest2"));
    execSql(db, QStringLiteral("INSERT INTO SP (SPId, PrtyName) VALUES (1, '31')"));
    ASSERT_TRUE(attachDatabase(db, second, QStringLiteral("mst")));
    // ActId is an integer column and PrtyName a text one. SQLite converts the text for the
    // comparison, so '31' meets 31.
    EXPECT_EQ(
        one(QStringLiteral("SELECT a.ActName FROM SP s JOIN mst.ActMst a ON a.ActId = s.PrtyName")),
        QStringLiteral("Cash"));
    // one() has already destroyed its query, so no open statement still reads from mst, which
    // would make SQLite refuse to detach it.
    EXPECT_TRUE(detachDatabase(db, QStringLiteral("mst")));
}

TEST_F(DatabaseTest, BackupCopiesAnOpenDatabaseConsistently) {
    execSql(db, QStringLiteral("INSERT INTO SP (SPId, NetAmt) VALUES (1, 99.5)"));
    QString copy = dir.filePath(QStringLiteral("copy.sdb"));
    EXPECT_EQ(backupDatabase(db, copy), QString());
    QSqlDatabase c = openDatabase(QStringLiteral("dbtest2"), copy);
    ASSERT_TRUE(c.isOpen());
    QSqlQuery q = runQuery(c, QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
    q = runQuery(c, QStringLiteral("SELECT NetAmt FROM SP"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 99.5);
}

// Two running copies save into one year file at once: each save either lands
// whole or is refused whole with the concurrency error, never half-written.
TEST_F(DatabaseTest, TwoProcessesSavingAtOnceLoseNothing) {
    // The writers run this same program with the variable set; skipping here keeps a writer from
    // starting writers of its own.
    if (qEnvironmentVariableIsSet("HALCYRA_TEST_WRITER")) GTEST_SKIP();
    const int perWriter = 40;
    QList<QProcess*> writers;
    for (int w = 0; w < 2; ++w) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HALCYRA_TEST_WRITER"), QString::number(w));
        env.insert(QStringLiteral("HALCYRA_TEST_FILE"), path);
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=Writer.*")});
        // Both processes are started before either is waited for, so that their saves can overlap.
        writers << p;
    }
    int saved = 0;
    for (QProcess* p : writers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        // googletest prints its own lines around the count, so the marker is searched for.
        // "SAVED=" is six characters long, and the text from there to the line's end is the
        // number.
        const int at = int(out.indexOf(QStringLiteral("SAVED=")));
        ASSERT_GE(at, 0) << out.toStdString();
        saved += out.mid(at + 6).section(QLatin1Char('\n'), 0, 0).toInt();
        delete p;
    }
    // Every save wrote a header and its two lines; nothing else is there.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SP")), QString::number(saved * 3));
    EXPECT_GT(saved, 0);
    EXPECT_LE(saved, 2 * perWriter);
}

// The body of one writer process, skipped in an ordinary run. It makes 40 attempts, the number the
// parent test holds in perWriter, and reports how many were committed.
TEST(Writer, SavesDocuments) {
    if (!qEnvironmentVariableIsSet("HALCYRA_TEST_WRITER")) GTEST_SKIP();
    test::ensureApplication();
    const int w = qEnvironmentVariableIntValue("HALCYRA_TEST_WRITER");
    QSqlDatabase db =
        openDatabase(QStringLiteral("writer"), qEnvironmentVariable("HALCYRA_TEST_FILE"));
    ASSERT_TRUE(db.isOpen());
    int saved = 0;
    for (int i = 0; i < 40; ++i) {
        Transaction t(db);
        // A refused start is not tried again, so the count may fall short of 40. An error other
        // than the concurrency one fails the writer.
        if (!t.active()) {
            ASSERT_TRUE(t.error().isConcurrency());
            continue;
        }
        bool ok = true;
        // The new SPId is read inside the transaction, while the write lock is held, so the two
        // processes cannot pick the same number. The first failed insert ends the loop, and the
        // destructor then rolls back the lines already written.
        for (int line = 0; line < 3 && ok; ++line)
            ok = execSql(db,
                         QStringLiteral("INSERT INTO SP (SPId, PrtyName) VALUES "
                                        "((SELECT IFNULL(MAX(SPId), 0) + 1 FROM SP), ?)"),
                         {QStringLiteral("w%1").arg(w)});
        if (ok && t.commit()) ++saved;
    }
    printf("SAVED=%d\n", saved);
    fflush(stdout);
}

}  // namespace

namespace {

// No message box may wait for the user while the write lock is held: plain
// messages wait for the transaction's end, questions still go through.
TEST(MessageHold, MessagesWaitForTheEndOfTheWriteTransaction) {
    test::TempData data;
    QSqlDatabase db = openDatabase(QStringLiteral("hold"), data.file(QStringLiteral("T11.sdb")),
                                   OpenMode::Create);
    ScriptedPrompter& shown = data.prompter();
    {
        Transaction t(db);
        ASSERT_TRUE(t.active());
        appPrompter().message(QStringLiteral("first"), kTitleInformation, MsgIcon::Critical);
        EXPECT_TRUE(shown.texts().isEmpty());
        // A question needs its answer at once, so it cannot be held back and overtakes the message
        // sent before it.
        EXPECT_TRUE(appPrompter().confirm(QStringLiteral("question")));
        EXPECT_EQ(shown.texts(), QStringList{QStringLiteral("question")});
        appPrompter().message(QStringLiteral("second"), kTitleInformation);
    }  // rolled back here
    // The held messages come out in the order they were sent, after the question. A rollback
    // releases them just as the end of a committed transaction would have to.
    EXPECT_EQ(shown.texts(), (QStringList{QStringLiteral("question"), QStringLiteral("first"),
                                          QStringLiteral("second")}));
    EXPECT_EQ(shown.shown()[1].icon, MsgIcon::Critical);
    appPrompter().message(QStringLiteral("after"), kTitleInformation);
    EXPECT_EQ(shown.texts().last(), QStringLiteral("after"));
    db = QSqlDatabase();
    closeDatabase(QStringLiteral("hold"));
}

}  // namespace

TEST(WriteResultNotes, NotesComeFirstAndTheFirstFailureStays) {
    WriteResult inner;
    inner.note({QStringLiteral("printer setting unread"), kTitleInformation, MsgIcon::Information});
    // A refusal given as bare text carries no title of its own; it gets the one passed to show()
    // below.
    inner.refuse(QStringLiteral("no margins"));

    WriteResult outer;
    outer.note({QStringLiteral("date moved"), kTitleInformation, MsgIcon::Information});
    // outer has no failure yet, so it takes over the one from inner, and the notes of inner are
    // added after its own.
    outer.take(inner);
    EXPECT_FALSE(outer.ok);
    EXPECT_EQ(outer.message(), QStringLiteral("no margins"));

    // A later failure taken over adds its notes but never replaces the first failure.
    WriteResult later;
    later.note({QStringLiteral("third"), kTitleInformation, MsgIcon::Information});
    later.fail(UserMessage{QStringLiteral("disk full"), kTitleInformation, MsgIcon::Critical});
    outer.take(later);

    ScriptedPrompter prompter;
    outer.show(prompter, QStringLiteral("Print"), MsgIcon::Exclamation);
    EXPECT_EQ(prompter.texts(),
              (QStringList{QStringLiteral("date moved"), QStringLiteral("printer setting unread"),
                           QStringLiteral("third"), QStringLiteral("no margins")}));
    EXPECT_EQ(prompter.shown().last().title, QStringLiteral("Print"));

    // An ok result with notes shows only its notes.
    WriteResult fine;
    fine.note({QStringLiteral("saved with a warning"), kTitleInformation, MsgIcon::Information});
    ScriptedPrompter quiet;
    // With no failure to report, show() adds nothing after the notes.
    fine.show(quiet);
    EXPECT_EQ(quiet.texts(), QStringList{QStringLiteral("saved with a warning")});
}
