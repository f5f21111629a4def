#include <gtest/gtest.h>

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

}  // namespace
