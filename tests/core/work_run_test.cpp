#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "core/work_run.h"
#include "platform/database.h"
#include "test_support.h"

using namespace hal;

namespace {

const WorkTable kRuns{QStringLiteral("TmpRun"), QStringLiteral("RunId")};

class WorkRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db = openDatabase(QStringLiteral("wr"), data.file(QStringLiteral("W.sdb")),
                          OpenMode::Create);
        execSql(db, QStringLiteral("CREATE TABLE TmpRun (RunId INTEGER, V INTEGER)"));
    }
    void TearDown() override {
        db = QSqlDatabase();
        closeDatabase(QStringLiteral("wr"));
    }
    // Replaces `run` with `rows` rows.
    bool fill(long long& run, int rows) {
        return ReplaceWorkRun(
                   db, kRuns, run,
                   [rows](RowWriter& w, long long id, WriteResult& st) {
                       for (int i = 0; i < rows; ++i)
                           w.exec(QStringLiteral("INSERT INTO TmpRun VALUES (?, ?)"), {id, i}, st);
                   })
            .ok;
    }
    int rowsOf(long long run) {
        QSqlQuery q =
            runQuery(db, QStringLiteral("SELECT COUNT(*) FROM TmpRun WHERE RunId = ?"), {run});
        return q.next() ? q.value(0).toInt() : -1;
    }
    test::TempData data;
    QSqlDatabase db;
};

// A window replaces and deletes its own run only, whether or not the table
// holds another window's run too.
TEST_F(WorkRunTest, AWindowReplacesAndDeletesItsOwnRunOnly) {
    long long mine = 0, other = 0;
    ASSERT_TRUE(fill(mine, 3));
    ASSERT_TRUE(fill(mine, 2));  // alone in the table
    EXPECT_EQ(rowsOf(mine), 2);
    ASSERT_TRUE(fill(other, 4));
    EXPECT_NE(other, mine);
    const long long before = mine;
    ASSERT_TRUE(fill(mine, 1));
    EXPECT_EQ(rowsOf(before), 0);
    EXPECT_EQ(rowsOf(mine), 1);
    EXPECT_EQ(rowsOf(other), 4);
    ASSERT_TRUE(DeleteWorkRun(db, kRuns, other).ok);
    EXPECT_EQ(rowsOf(other), 0);
    EXPECT_EQ(rowsOf(mine), 1);
    ASSERT_TRUE(DeleteWorkRun(db, kRuns, mine).ok);  // alone again
    EXPECT_EQ(rowsOf(mine), 0);
}

// The other run may lie on either side of the replaced one: a newer run
// replaced beside an older one, and the older deleted beside the newer.
TEST_F(WorkRunTest, AnotherRunIsKeptWhetherOlderOrNewer) {
    long long older = 0, newer = 0;
    ASSERT_TRUE(fill(older, 2));
    ASSERT_TRUE(fill(newer, 3));
    ASSERT_LT(older, newer);
    ASSERT_TRUE(fill(newer, 1));
    EXPECT_EQ(rowsOf(older), 2);
    EXPECT_EQ(rowsOf(newer), 1);
    ASSERT_TRUE(DeleteWorkRun(db, kRuns, newer).ok);
    EXPECT_EQ(rowsOf(older), 2);
    ASSERT_TRUE(fill(newer, 2));
    ASSERT_TRUE(DeleteWorkRun(db, kRuns, older).ok);
    EXPECT_EQ(rowsOf(older), 0);
    EXPECT_EQ(rowsOf(newer), 2);
}

// Whether the file of `db` keeps a write-ahead log (a temporary folder on
// some file systems cannot).
bool hasWriteAheadLog(const QSqlDatabase& db) {
    QSqlQuery mode = runQuery(db, QStringLiteral("PRAGMA journal_mode"));
    return mode.next() && mode.value(0).toString() == QLatin1String("wal");
}

// The work file's log written back by its checkpointer while runs of two
// windows, one of them on a connection the file is attached to, replace
// their rows: a failed run keeps the rows it would have replaced, the close
// leaves no log and nothing running, and the year file keeps its full flush.
// A run written by one statement outside a transaction: it replaces the
// window's run and no other, holds its number against a second window that
// runs meanwhile, and leaves no row but its own; a failure deletes what it
// wrote and leaves the window without a run.
TEST_F(WorkRunTest, ARunOfOneStatementHoldsItsNumberAndLeavesOnlyItsRows) {
    if (!hasWriteAheadLog(db)) GTEST_SKIP() << "The temporary folder has no write-ahead log.";
    execSql(db, QStringLiteral("CREATE TABLE Src (V INTEGER)"));
    execSql(db, QStringLiteral("INSERT INTO Src VALUES (10), (11), (12)"));
    const auto insertAll = [](RowWriter& w, long long id, WriteResult& st) {
        w.exec(QStringLiteral("INSERT INTO TmpRun SELECT ?, V FROM Src"), {id}, st);
    };
    long long mine = 0, other = 0;
    ASSERT_TRUE(fill(other, 2));
    ASSERT_TRUE(ReplaceWorkRunByOneStatement(db, kRuns, mine, insertAll).ok);
    EXPECT_EQ(rowsOf(mine), 3);

    // Another window runs while this one writes: it takes the next number.
    QSqlDatabase second = openDatabase(QStringLiteral("wr2"), db.databaseName());
    long long theirs = 0;
    ASSERT_TRUE(ReplaceWorkRunByOneStatement(
                    db, kRuns, mine,
                    [&](RowWriter& w, long long id, WriteResult& st) {
                        ReplaceWorkRun(second, kRuns, theirs,
                                       [](RowWriter& w2, long long id2, WriteResult& st2) {
                                           w2.exec(QStringLiteral("INSERT INTO TmpRun "
                                                                  "VALUES (?, 7)"),
                                                   {id2}, st2);
                                       });
                        insertAll(w, id, st);
                    })
                    .ok);
    second = QSqlDatabase();
    closeDatabase(QStringLiteral("wr2"));
    EXPECT_NE(theirs, 0);
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(rowsOf(mine), 3);
    EXPECT_EQ(rowsOf(theirs), 1);
    EXPECT_EQ(rowsOf(other), 2);
    // Nothing else: neither the previous run nor the row that held the number.
    QSqlQuery every = runQuery(db, QStringLiteral("SELECT COUNT(*), COUNT(V) FROM TmpRun"));
    ASSERT_TRUE(every.next());
    EXPECT_EQ(every.value(0).toInt(), 6);
    EXPECT_EQ(every.value(1).toInt(), 6);

    // A failure after some rows: the run's rows are gone, and so is the
    // window's previous run, which the first step deleted.
    const long long before = mine;
    const WriteResult failed = ReplaceWorkRunByOneStatement(
        db, kRuns, mine, [&](RowWriter& w, long long id, WriteResult& st) {
            insertAll(w, id, st);
            w.exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"), {}, st);
        });
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(rowsOf(before), 0);
    QSqlQuery all = runQuery(db, QStringLiteral("SELECT COUNT(*) FROM TmpRun"));
    ASSERT_TRUE(all.next());
    EXPECT_EQ(all.value(0).toInt(), 3);  // the other two windows' runs
}

TEST(WorkCheckpointTest, RunsOfTwoWindowsAndAFailedOneThenTheCloseEmptiesTheLog) {
    test::TempData data;
    const QString workPath = data.file(QStringLiteral("Work.sdb"));
    QSqlDatabase work = openDatabase(QStringLiteral("cpWork"), workPath, OpenMode::Create);
    QSqlDatabase year = openDatabase(QStringLiteral("cpYear"),
                                     data.file(QStringLiteral("Year.sdb")), OpenMode::Create);
    if (!hasWriteAheadLog(work)) GTEST_SKIP() << "The temporary folder has no write-ahead log.";
    ASSERT_TRUE(
        execSql(work, QStringLiteral("CREATE TABLE TmpRun (RunId INTEGER, V INTEGER, Pad)")));
    ASSERT_TRUE(attachDatabase(year, workPath, QStringLiteral("RunWork")));
    RelaxAttachedWorkFlush(year, QStringLiteral("RunWork"));
    RelaxAttachedWorkFlush(work, QStringLiteral("main"));
    EXPECT_EQ(RunningWorkCheckpointers(), 1);
    const auto flush = [](const QSqlDatabase& db, const QString& schema) {
        QSqlQuery q =
            runQuery(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".synchronous"));
        return q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_EQ(flush(year, QStringLiteral("main")), 2);     // FULL
    EXPECT_EQ(flush(year, QStringLiteral("RunWork")), 1);  // NORMAL

    // Each run is some 1,500 pages, past the length of log that starts a
    // checkpoint.
    const auto fill = [](int rows, bool fails) {
        return [rows, fails](RowWriter& w, long long id, WriteResult& st) {
            for (int i = 0; i < rows && st; ++i)
                w.exec(QStringLiteral("INSERT INTO TmpRun VALUES (?, ?, zeroblob(4000))"), {id, i},
                       st);
            if (fails) st.fail(DbError{-1, QStringLiteral("stopped"), QString()});
        };
    };
    const WorkTable onYear{QStringLiteral("RunWork.TmpRun"), QStringLiteral("RunId")};
    const auto rowsOf = [&](long long run) {
        QSqlQuery q = runQuery(
            work, QStringLiteral("SELECT COUNT(*), total(V) FROM TmpRun WHERE RunId = ?"), {run});
        return q.next() ? QPair<int, double>(q.value(0).toInt(), q.value(1).toDouble())
                        : QPair<int, double>(-1, 0);
    };
    long long mine = 0, other = 0;
    ASSERT_TRUE(ReplaceWorkRun(year, onYear, mine, fill(1500, false)).ok);
    ASSERT_TRUE(ReplaceWorkRun(work, kRuns, other, fill(1200, false)).ok);
    const long long kept = mine;
    EXPECT_FALSE(ReplaceWorkRun(year, onYear, mine, fill(1500, true)).ok);
    EXPECT_EQ(mine, kept);
    ASSERT_TRUE(ReplaceWorkRun(year, onYear, mine, fill(1400, false)).ok);
    EXPECT_EQ(rowsOf(kept), qMakePair(0, 0.0));
    EXPECT_EQ(rowsOf(mine), qMakePair(1400, 1399.0 * 1400 / 2));
    EXPECT_EQ(rowsOf(other), qMakePair(1200, 1199.0 * 1200 / 2));

    // The windows' close, then the logout.
    ASSERT_TRUE(DeleteWorkRun(work, kRuns, mine).ok);
    ASSERT_TRUE(DeleteWorkRun(work, kRuns, other).ok);
    ASSERT_TRUE(detachDatabase(year, QStringLiteral("RunWork")));
    StopWorkCheckpoints(workPath);
    EXPECT_EQ(RunningWorkCheckpointers(), 0);
    EXPECT_EQ(QFileInfo(workPath + QStringLiteral("-wal")).size(), 0);
    QSqlQuery left = runQuery(work, QStringLiteral("SELECT COUNT(*) FROM TmpRun"));
    ASSERT_TRUE(left.next());
    EXPECT_EQ(left.value(0).toInt(), 0);

    // Without a checkpointer the connection checkpoints at commit again.
    long long after = 0;
    EXPECT_TRUE(ReplaceWorkRun(work, kRuns, after, fill(1200, false)).ok);
    EXPECT_EQ(rowsOf(after).first, 1200);
    work = year = QSqlDatabase();
    closeDatabase(QStringLiteral("cpWork"));
    closeDatabase(QStringLiteral("cpYear"));
}

// Runs that follow one another at once, each set up as a window's is: the
// checkpointer is still writing back the last run's log when the next one
// starts, yet the log starts again from the top once it has grown long
// instead of growing by every run.
TEST(WorkCheckpointTest, BackToBackRunsKeepTheLogShort) {
    test::TempData data;
    const QString workPath = data.file(QStringLiteral("Work.sdb"));
    QSqlDatabase work = openDatabase(QStringLiteral("bbWork"), workPath, OpenMode::Create);
    QSqlDatabase year = openDatabase(QStringLiteral("bbYear"),
                                     data.file(QStringLiteral("Year.sdb")), OpenMode::Create);
    if (!hasWriteAheadLog(work)) GTEST_SKIP() << "The temporary folder has no write-ahead log.";
    ASSERT_TRUE(execSql(work, QStringLiteral("CREATE TABLE TmpRun (RunId INTEGER, Pad)")));
    ASSERT_TRUE(attachDatabase(year, workPath, QStringLiteral("RunWork")));
    const WorkTable onYear{QStringLiteral("RunWork.TmpRun"), QStringLiteral("RunId")};
    // Some 1,500 pages (6 MB) a run; the log may reach 32 MB before a run
    // waits for it to be written back.
    const auto fill = [](RowWriter& w, long long id, WriteResult& st) {
        for (int i = 0; i < 1500 && st; ++i)
            w.exec(QStringLiteral("INSERT INTO TmpRun VALUES (?, zeroblob(4000))"), {id}, st);
    };
    long long run = 0;
    qint64 longest = 0;
    for (int i = 0; i < 16; ++i) {
        RelaxAttachedWorkFlush(year, QStringLiteral("RunWork"));
        ASSERT_TRUE(ReplaceWorkRun(year, onYear, run, fill).ok);
        longest = std::max(longest, QFileInfo(workPath + QStringLiteral("-wal")).size());
    }
    EXPECT_LT(longest, qint64(48) * 1024 * 1024);  // 16 runs would leave 96 MB

    ASSERT_TRUE(DeleteWorkRun(work, kRuns, run).ok);
    ASSERT_TRUE(detachDatabase(year, QStringLiteral("RunWork")));
    StopWorkCheckpoints(workPath);
    work = year = QSqlDatabase();
    closeDatabase(QStringLiteral("bbWork"));
    closeDatabase(QStringLiteral("bbYear"));
}

// The work file kept attached to a year's connection from one run to the
// next, as the bill-wise runs keep it: each run sees what the work file's own
// connection wrote between runs, the log still starts again from the top once
// long, another file asked for under the name takes its place, and a file
// that cannot be attached is told.
TEST(WorkCheckpointTest, AKeptAttachmentSeesOtherWritesAndGivesWayToAnotherFile) {
    test::TempData data;
    const QString workPath = data.file(QStringLiteral("Work.sdb"));
    const QString otherPath = data.file(QStringLiteral("Other.sdb"));
    QSqlDatabase work = openDatabase(QStringLiteral("kaWork"), workPath, OpenMode::Create);
    QSqlDatabase other = openDatabase(QStringLiteral("kaOther"), otherPath, OpenMode::Create);
    QSqlDatabase year = openDatabase(QStringLiteral("kaYear"),
                                     data.file(QStringLiteral("Year.sdb")), OpenMode::Create);
    if (!hasWriteAheadLog(work)) GTEST_SKIP() << "The temporary folder has no write-ahead log.";
    for (QSqlDatabase* db : {&work, &other})
        ASSERT_TRUE(execSql(*db, QStringLiteral("CREATE TABLE TmpRun (RunId INTEGER, Pad)")));
    const WorkTable onYear{QStringLiteral("RunWork.TmpRun"), QStringLiteral("RunId")};
    const auto fill = [](RowWriter& w, long long id, WriteResult& st) {
        for (int i = 0; i < 1500 && st; ++i)
            w.exec(QStringLiteral("INSERT INTO TmpRun VALUES (?, zeroblob(4000))"), {id}, st);
    };
    const auto attachedFile = [&] {
        QSqlQuery q = runQuery(year, QStringLiteral("PRAGMA database_list"));
        while (q.next())
            if (q.value(1).toString() == QLatin1String("RunWork"))
                return QFileInfo(q.value(2).toString()).fileName();
        return QString();
    };
    const auto all = [&] {
        QSqlQuery q = runQuery(work, QStringLiteral("SELECT COUNT(*) FROM TmpRun"));
        return q.next() ? q.value(0).toInt() : -1;
    };
    const auto count = [](const QSqlDatabase& db, long long run) {
        QSqlQuery q =
            runQuery(db, QStringLiteral("SELECT COUNT(*) FROM TmpRun WHERE RunId = ?"), {run});
        return q.next() ? q.value(0).toInt() : -1;
    };

    long long run = 0;
    qint64 longest = 0;
    QSqlError error;
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(KeepWorkAttached(year, workPath, QStringLiteral("RunWork"), &error))
            << error.text().toStdString();
        ASSERT_TRUE(ReplaceWorkRun(year, onYear, run, fill).ok);
        EXPECT_EQ(count(work, run), 1500);
        EXPECT_EQ(all(), 1500);  // the run before is gone
        longest = std::max(longest, QFileInfo(workPath + QStringLiteral("-wal")).size());
    }
    EXPECT_EQ(attachedFile(), QStringLiteral("Work.sdb"));
    EXPECT_LT(longest, qint64(48) * 1024 * 1024);  // 16 runs would leave 96 MB

    // Another window's run written on the work file's own connection between
    // two runs: the next run is numbered above it and leaves it standing.
    long long windows = 0;
    ASSERT_TRUE(
        ReplaceWorkRun(work, kRuns, windows, [](RowWriter& w, long long id, WriteResult& st) {
            w.exec(QStringLiteral("INSERT INTO TmpRun VALUES (?, 1)"), {id}, st);
        }).ok);
    ASSERT_TRUE(KeepWorkAttached(year, workPath, QStringLiteral("RunWork"), &error));
    const long long before = run;
    ASSERT_TRUE(ReplaceWorkRun(year, onYear, run, fill).ok);
    EXPECT_GT(run, windows);
    EXPECT_EQ(count(work, before), 0);
    EXPECT_EQ(count(work, windows), 1);
    EXPECT_EQ(count(work, run), 1500);

    // Another file under the name: the first goes, the run lands in the second.
    ASSERT_TRUE(KeepWorkAttached(year, otherPath, QStringLiteral("RunWork"), &error));
    EXPECT_EQ(attachedFile(), QStringLiteral("Other.sdb"));
    long long elsewhere = 0;
    ASSERT_TRUE(ReplaceWorkRun(year, onYear, elsewhere, fill).ok);
    EXPECT_EQ(count(other, elsewhere), 1500);
    EXPECT_EQ(count(work, run), 1500);

    // A file that cannot be attached: told, and nothing under the name.
    error = QSqlError();
    EXPECT_FALSE(KeepWorkAttached(year, data.file(QStringLiteral("no/such/folder/W.sdb")),
                                  QStringLiteral("RunWork"), &error));
    EXPECT_TRUE(error.isValid());
    EXPECT_EQ(attachedFile(), QString());

    StopWorkCheckpoints(workPath);
    StopWorkCheckpoints(otherPath);
    work = other = year = QSqlDatabase();
    for (const char* name : {"kaWork", "kaOther", "kaYear"}) closeDatabase(QLatin1String(name));
}

}  // namespace
