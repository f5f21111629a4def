// The declared structure of every database file: new files, seed rows, the
// shipped files and the index names.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "test_support.h"

namespace hal::schema {
namespace {

// The names come in the table's own column order, which the check of TaxDetails by position relies
// on.
QStringList columnsOf(const QSqlDatabase& db, const QString& table) {
    QStringList names;
    QSqlQuery q = runQuery(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (q.next()) names.append(q.value(1).toString());
    return names;
}

// Gives -1 when the query returns no row, so an unreadable table cannot pass a check that expects
// 0.
long long count(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q = runQuery(db, sql);
    return q.next() ? q.value(0).toLongLong() : -1;
}

// Files opened through `open` share one connection name, and TearDown closes it by that name. A
// test makes its file first and lets its own handle go out of scope before the name is closed.
class SchemaTest : public ::testing::Test {
  protected:
    test::TempData data;

    QSqlDatabase open(const QString& file) {
        return openDatabase(QStringLiteral("schema_test"), data.file(file), OpenMode::MustExist);
    }
    void TearDown() override { closeDatabase(QStringLiteral("schema_test")); }
};

// Runs the same call twice on one file. The first must create exactly as many tables as the role
// declares, which also shows that none was there before. The second must find all of them, with
// their columns, and add nothing.
TEST_F(SchemaTest, EveryRoleMakesItsFileAndASecondRunChangesNothing) {
    for (Role role : allRoles()) {
        const QString file = data.file(roleName(role) + QStringLiteral(".sdb"));
        const UpgradeResult first = createDatabaseFile(file, role, 3);
        EXPECT_TRUE(first.ok) << qPrintable(roleName(role)) << ": "
                              << qPrintable(first.failures.join(u'\n'));
        EXPECT_EQ(first.tablesCreated, tablesOf(role).size()) << qPrintable(roleName(role));
        const UpgradeResult again = createDatabaseFile(file, role, 3);
        EXPECT_TRUE(again.ok);
        EXPECT_EQ(again.tablesCreated, 0);
        EXPECT_EQ(again.columnsAdded, 0);
    }
}

// An update that would change nothing writes nothing: a file that can only
// be read (a data folder on a read-only disk) is brought up to date
// without a failure, and one that still lacks something says so.
TEST_F(SchemaTest, AFileUpToDateIsNotWrittenAndOneThatIsNotSaysWhyItCannotBe) {
    const QString name = QStringLiteral("read-only");
    // Goes to Qt directly, because the connection has to be opened with SQLite's read-only flag,
    // and the options count only if they are set before open(). The result of open() is not
    // returned, so the caller checks isOpen() itself.
    auto openReadOnly = [&](const QString& file) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(data.file(file));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
        return db;
    };
    for (Role role : allRoles()) {
        const QString file = roleName(role) + QStringLiteral(".sdb");
        ASSERT_TRUE(createDatabaseFile(data.file(file), role, 3).ok);
        {
            QSqlDatabase db = openReadOnly(file);
            ASSERT_TRUE(db.isOpen());
            // A write on this connection would be refused by SQLite and come back as a failure, so
            // ok here shows that the update only compared the file with its declaration.
            const UpgradeResult r = applySchema(db, role, 3);
            EXPECT_TRUE(r.ok) << qPrintable(roleName(role)) << ": "
                              << qPrintable(r.failures.join(u'\n'));
            EXPECT_TRUE(applyTable(db, role, tablesOf(role).first().name).ok);
        }
        // Comes after the inner block has released its handle, and frees the name for the next
        // role's file.
        QSqlDatabase::removeDatabase(name);
    }

    // A Null where a column has its default is a change due.
    const QString system = roleName(Role::System) + QStringLiteral(".sdb");
    {
        QSqlDatabase db = open(system);
        // The Null is written explicitly, because leaving LBTNo out would let SQLite put in the
        // column's default.
        ASSERT_TRUE(
            execSql(db, QStringLiteral("INSERT INTO NewMst (NewId, LBTNo) VALUES (1, NULL)")));
    }
    closeDatabase(QStringLiteral("schema_test"));
    {
        QSqlDatabase db = openReadOnly(system);
        // The table has its full structure, but filling the Null needs a write, which this
        // connection cannot do. The update must say so and not pass over it.
        EXPECT_FALSE(applyTable(db, Role::System, QStringLiteral("NewMst")).ok);
    }
    QSqlDatabase::removeDatabase(name);
    QSqlDatabase db = open(system);
    // The same call on a writable connection succeeds and replaces the Null, so the failure above
    // came from the read-only file.
    EXPECT_TRUE(applyTable(db, Role::System, QStringLiteral("NewMst")).ok);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM NewMst WHERE LBTNo IS NULL")), 0);
}

TEST_F(SchemaTest, NewYearFileHasTheFullDocumentHeaderAndOneRowOfTaxSummaryOptions) {
    ASSERT_TRUE(createDatabaseFile(data.file(QStringLiteral("T11.sdb")), Role::YearData).ok);
    QSqlDatabase db = open(QStringLiteral("T11.sdb"));
    const QStringList sp = columnsOf(db, QStringLiteral("SP"));
    // Each of these names must be present, but the table may hold more columns and their order is
    // not compared.
    const QStringList documentHeader = {
        "SPId",        "DocId",         "NewId",     "OldId",       "SttsId",        "LocId",
        "GdnId",       "CostId",        "SManId",    "IdMark1",     "IdMark2",       "DocPref",
        "DocNo",       "DocDate",       "Grp1Id",    "Act1Id",      "Grp2Id",        "Act2Id",
        "cntid",       "CustId",        "NatRmvId",  "CatId",       "DueDays",       "DcNo",
        "DcDate",      "PONo",          "PODate",    "DispThrough", "DispDocNo",     "DispDocDate",
        "Destination", "TermsDelevary", "BillNo",    "BillDate",    "DiscRate",      "DiscVal",
        "STaxType",    "STaxRate",      "STaxVal",   "SurRate",     "SurVal",        "TOTRate",
        "TOTVal",      "AddOthRate",    "AddOthVal", "LessOthRate", "LessOthVal",    "RoundUp",
        "AmtRct",      "IssDate",       "IssTime",   "RemvDate",    "RemvTime",      "DocRmk",
        "File1Id",     "VehNo",         "LRNo",      "LRDate",      "FreightType",   "FreightVal",
        "TPTName",     "UpStk",         "DCGRN",     "LinkId",      "UserId",        "PackChrgRate",
        "PackChrgVal", "ExcRate",       "ExcVal",    "ETRate",      "ETVal",         "TransIns",
        "OctrRate",    "OctrVal",       "AORate2",   "AOVal2",      "LORate2",       "LOVal2",
        "Ext1",        "Ext2",          "Ext3",      "CustOrderNo", "CustOrderDate", "DistKM",
        "TrptMode"};
    for (const QString& c : documentHeader) EXPECT_TRUE(sp.contains(c)) << qPrintable(c);
    // SQLite has no date type of its own, so the answer comes from the declared schema and needs
    // no open file.
    EXPECT_TRUE(isDateColumn(Role::YearData, QStringLiteral("SP"), QStringLiteral("DocDate")));
    // The order header has both the update's excisable-goods column and the screens' one.
    const QStringList order = columnsOf(db, QStringLiteral("SPOrd"));
    EXPECT_TRUE(order.contains(QStringLiteral("ExGoodsId")));
    EXPECT_TRUE(order.contains(QStringLiteral("ExcGoodsId")));

    const QStringList taxDetails = columnsOf(db, QStringLiteral("TaxDetails"));
    // An ASSERT, because the reads by position below need the full list: at(24) is the 25th column
    // and must exist.
    ASSERT_EQ(taxDetails.size(), 76);
    EXPECT_EQ(taxDetails.first(), QStringLiteral("DocDate"));
    EXPECT_EQ(taxDetails.at(24), QStringLiteral("BillNoNew"));
    EXPECT_EQ(taxDetails.last(), QStringLiteral("Tax4"));
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM TaxDetails")), 1);
    QStringList notOne;
    // Builds one condition per column and joins them with OR, as in "DocDate" <> 1 OR "BillNoNew"
    // <> 1. The row is counted as soon as one column holds another number, so 0 is the wanted
    // result.
    for (const QString& c : taxDetails) notOne.append(QStringLiteral("\"%1\" <> 1").arg(c));
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM TaxDetails WHERE ") +
                            notOne.join(QStringLiteral(" OR "))),
              0);
}

// In SQLite an index name belongs to the whole file, not to its table, so two tables of one role
// may not use the same one. The same name may occur in different roles, which is why the set
// starts empty for each.
TEST_F(SchemaTest, IndexNamesAreUniqueWithinEveryFile) {
    for (Role role : allRoles()) {
        QSet<QString> names;
        int declared = 0;
        for (const Table& t : tablesOf(role))
            for (const Index& index : t.indexes) {
                ++declared;
                // SQLite compares names without regard to case, so two names that differ only in
                // capitals would clash as well.
                const QString name = index.name.toLower();
                EXPECT_FALSE(names.contains(name))
                    << qPrintable(roleName(role)) << " " << qPrintable(name);
                names.insert(name);
            }
        const QString file = roleName(role) + QStringLiteral(".sdb");
        ASSERT_TRUE(createDatabaseFile(data.file(file), role).ok);
        QSqlDatabase db = open(file);
        // Names that begin with sqlite_ belong to indexes SQLite makes itself for keys and unique
        // columns, so they are left out. The rest must match the declared number, and an index
        // that was skipped would leave the count short.
        EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = "
                                           "'index' AND name NOT LIKE 'sqlite_%'")),
                  declared)
            << qPrintable(roleName(role));
    }
}

TEST_F(SchemaTest, ShippedFilesAreMadeOnceAndListTheCompanyTemplates) {
    const UpgradeResult r = provideShippedDatabases(data.path());
    ASSERT_TRUE(r.ok) << qPrintable(r.failures.join(u'\n'));
    for (const QString& f : {files::kSystem, files::kSettings, files::kCatalogue, files::kWork,
                             templates::kMasters, templates::kYearData, templates::kPrintFormats,
                             templates::kCompanySettings, templates::kSecurity, templates::kCodes,
                             templates::kUnusedP, templates::kUnusedAT, templates::kWork})
        EXPECT_TRUE(QFileInfo::exists(data.file(f))) << qPrintable(f);

    {
        QSqlDatabase db = open(files::kSettings);
        EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM Files WHERE MdlId = 12 AND "
                                           "FileType = '1'")),
                  7);
        EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM Files WHERE MdlId = 16 AND "
                                           "FileType = '1' AND Ext1 = '0'")),
                  1);
        // A user's change to a shipped file survives the next start.
        execSql(db, QStringLiteral("DELETE FROM Files WHERE MdlId = 16"));
    }
    closeDatabase(QStringLiteral("schema_test"));
    // Every file exists by now, so this call has nothing to create. It must succeed and leave the
    // rows of the settings file as they are, without filling in the deleted one.
    ASSERT_TRUE(provideShippedDatabases(data.path()).ok);
    QSqlDatabase db = open(files::kSettings);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM Files WHERE MdlId = 16")), 0);
}

// The file is made twice, so a seed row inserted without a look at what is there would give a
// count of 2.
TEST_F(SchemaTest, SeedRowsAreNotDuplicatedAndTheInstallationHasNoBuiltInPassword) {
    const QString file = data.file(files::kSystem);
    ASSERT_TRUE(createDatabaseFile(file, Role::System).ok);
    ASSERT_TRUE(createDatabaseFile(file, Role::System).ok);
    QSqlDatabase db = open(files::kSystem);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM KVCompSettings")), 1);
    // The seeded row has Null in usPass, so a new installation starts with no password stored
    // there.
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM KVCompSettings WHERE usPass IS NULL")),
              1);
}

TEST_F(SchemaTest, CatalogueAndMastersTemplateCarryTheirRowsOnce) {
    const QString catalogue = data.file(files::kCatalogue);
    const QString masters = data.file(templates::kMasters);
    // The counts below are those of a single run. After two runs, a row added again would show as
    // 2 where 1 is expected, or 6 where 3 is.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(createDatabaseFile(catalogue, Role::Catalogue).ok);
        ASSERT_TRUE(createDatabaseFile(masters, Role::Masters).ok);
    }
    {
        QSqlDatabase db = open(files::kCatalogue);
        struct Case {
            const char* sql;
            long long expected;
        };
        // Each query picks rows by their contents and states how many there must be. The blank at
        // the end of 'GRN for Process ' belongs to the name, since SQLite's default comparison of
        // text counts it.
        const Case cases[] = {
            {"SELECT COUNT(*) FROM DocIdDef WHERE DocId = 165 AND ERPDocType = '1' AND "
             "DocType = 'SALE' AND DocStkType = 'OUT' AND MdlId = 19",
             1},
            {"SELECT COUNT(*) FROM DocIdDef WHERE DocId = 1", 3},  // one per family
            {"SELECT COUNT(*) FROM DocIdDef WHERE DocName = 'GRN for Process '", 1},
            {"SELECT COUNT(*) FROM MenuList WHERE ProdId = 19 AND MenuName IN ('mnuSal1', "
             "'mnuPur1', 'mnuPurOrd1')",
             3},
            {"SELECT COUNT(*) FROM FormList f JOIN MenuList m ON m.DocType = f.DocType WHERE "
             "m.MenuName = 'mnuSal1' AND f.FormName = 'frmSales165' AND f.DocId = 165",
             1},
            {"SELECT COUNT(*) FROM FrmtList WHERE DocId = 165 AND WinText = 'T' AND "
             "FrmtName IN ('56', '57', '66')",
             3},
            {"SELECT COUNT(*) FROM GSTState WHERE GSTStateCode = '27'", 1},
            {"SELECT COUNT(*) FROM GSTUQC WHERE UQCName LIKE 'NOS%'", 1},
            {"SELECT COUNT(*) FROM PrdType WHERE UPPER(PrdTypeName) = 'OTHER'", 1},
            {"SELECT COUNT(*) FROM TaxMst WHERE TaxId IN (1, 2, 3, 4, 7, 8, 12, 13)", 8},
        };
        for (const Case& c : cases)
            EXPECT_EQ(count(db, QString::fromUtf8(c.sql)), c.expected) << c.sql;
        // The same form name may not be offered twice under one document.
        EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT "
                                           "UPPER(TRIM(FormUsrName))) FROM FormList")),
                  0);
    }
    closeDatabase(QStringLiteral("schema_test"));
    QSqlDatabase db = open(templates::kMasters);
    // Nine ids are listed and nine rows expected, so a missing group lowers the count and shows at
    // once. The query on ActMst works the same way with its seven ids.
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM ActGrpMst WHERE ActGrpId IN "
                                       "(1, 2, 4, 5, 6, 7, 8, 19, 24)")),
              9);
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM ActMst WHERE ActId IN "
                                       "(1, 2, 3, 11, 12, 24, 26)")),
              7);
    // Every reserved account sits in a reserved group.
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM ActMst a LEFT JOIN ActGrpMst g ON "
                                       "g.ActGrpId = a.ActGrpId WHERE g.ActGrpId IS NULL")),
              0);
}

}  // namespace
}  // namespace hal::schema
