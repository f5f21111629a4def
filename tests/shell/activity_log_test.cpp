/*
 * Runs SaveActivityLog against the company the fixture selects and reads the ActivityLog table
 * back to see what was stored. The tests write through logged, which shows the result's messages
 * on the fixture's prompter and returns whether the row went in; rowOf and rowCount then read the
 * table over the session's cnChng connection. Two tests first replace the table, once with an
 * older layout and once with one that refuses the row. The last attaches the log to cnDat, so that
 * the log row commits or rolls back with the caller's own work.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/activity_log.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "login_fixture.h"

using namespace hal;

namespace {

// SELECT * gives the values in table order, so callers pick them by position counted from 0: 4 is
// the action, 6 the document number, 10 the time, 11 the user, 13 the new amount. An id with no
// row gives an empty list, which is why the first test checks the size before it indexes.
QVariantList rowOf(const QSqlDatabase& cn, long long id) {
    QSqlQuery q = runQuery(cn, "SELECT * FROM ActivityLog WHERE ActivityId = ?", {id});
    QVariantList row;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i) row.append(q.value(i));
    return row;
}

long long rowCount(const QSqlDatabase& cn) {
    return static_cast<long long>(shownRead(appPrompter(), [&](WriteResult& st) {
        return GetSqlNumber(cn, "SELECT COUNT(*) FROM ActivityLog", {}, st);
    }));
}

// The row written as a document's screen writes it, what it told shown on the
// prompter; true when it was written.
template <typename... Args>
bool logged(Session& s, Prompter& prompter, Args&&... args) {
    // Forwarding the arguments lets a test leave off the trailing ones, the connection and the
    // time, and so run with SaveActivityLog's own defaults.
    const WriteResult st = SaveActivityLog(s, std::forward<Args>(args)...);
    st.show(prompter);
    return st.ok;
}

}  // namespace

// The session's user id decides the stored name, tried here in three ways: -1 gives Admin/su, 4
// gives the name of the company user added under that id, and 0 gives an empty text. Ids count up
// from 1 in the fresh table, so the three writes are rows 1, 2 and 3.
TEST(ActivityLog, WritesTheFourteenValuesInOrderWithTheUserOfTheSession) {
    test::SelectedCompany c;
    Session& s = *c.session;
    s.intUserId = -1;
    // Quotes in the texts are kept as typed, never taken for SQL.
    ASSERT_TRUE(logged(s, c.data.prompter(), "PMNT", kActivityDeleted, "P'01", 17, "Ram's Stores",
                       QDate(2017, 5, 9), 1250.75, 0, QSqlDatabase(),
                       QDateTime(QDate(2026, 12, 13), QTime(9, 5, 42))));
    const QVariantList first = rowOf(s.cnChng, 1);
    ASSERT_EQ(first.size(), 14);
    // Dates and times are stored as text: 9 May 2017 becomes 09-05-2017, and 9:05:42 loses its
    // seconds and becomes 09:05.
    const QVariantList expected = {1,
                                   1,
                                   s.strCompName,
                                   "PMNT",
                                   "Deleted",
                                   "P'01",
                                   17,
                                   "09-05-2017",
                                   "Ram's Stores",
                                   "13-12-2026",
                                   "09:05",
                                   "Admin/su",
                                   1250.75,
                                   0.0};
    // Both sides are compared as text, so the integer or floating type the driver hands back for a
    // number does not matter: 17 matches as "17" and 0.0 as "0".
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(first[i].toString(), expected[i].toString()) << "position " << i + 1;
    EXPECT_EQ(s.strCompName, QStringLiteral("Shree Ganesh Traders"));

    // A company user by name; nobody logged in gives an empty user.
    c.addUser(4, "meena", "pw");
    s.intUserId = 4;
    ASSERT_TRUE(logged(s, c.data.prompter(), "CRNT", kActivityEdited, "", 3, "X", QDate(2017, 6, 1),
                       100, 120.5));
    EXPECT_EQ(rowOf(s.cnChng, 2).value(11).toString(), QStringLiteral("meena"));
    EXPECT_EQ(rowOf(s.cnChng, 2).value(13).toDouble(), 120.5);
    s.intUserId = 0;
    ASSERT_TRUE(logged(s, c.data.prompter(), "RCPT", kActivityPrinted, "", 3, "X",
                       QDate(2017, 6, 1), 5, 5));
    EXPECT_EQ(rowOf(s.cnChng, 3).value(11).toString(), QString());
    EXPECT_TRUE(c.data.prompter().shown().isEmpty());
}

TEST(ActivityLog, PrintingTwiceGivesTwoRowsWithTheirOwnTimes) {
    test::SelectedCompany c;
    Session& s = *c.session;
    // The two writes differ in nothing but the time. A log that looked for an existing row of the
    // same document would end with one row, so the count of 2 shows that each print is appended.
    for (QTime t : {QTime(10, 1), QTime(10, 7)})
        ASSERT_TRUE(logged(s, c.data.prompter(), "RCPT", kActivityPrinted, "R", 8, "Cash",
                           QDate(2017, 4, 2), 500, 500, QSqlDatabase(),
                           QDateTime(QDate(2026, 12, 13), t)));
    EXPECT_EQ(rowCount(s.cnChng), 2);
    EXPECT_EQ(rowOf(s.cnChng, 1).value(10).toString(), QStringLiteral("10:01"));
    EXPECT_EQ(rowOf(s.cnChng, 2).value(10).toString(), QStringLiteral("10:07"));
    EXPECT_EQ(rowOf(s.cnChng, 2).value(6).toInt(), 8);
}

TEST(ActivityLog, AnOlderLogWithoutTheAmountColumnsGetsThemAndTheRow) {
    test::SelectedCompany c;
    Session& s = *c.session;
    ASSERT_TRUE(execSql(s.cnChng, "DROP TABLE ActivityLog"));
    // This layout stops at UserName, twelve columns instead of fourteen. The write has to add
    // AmtOld and AmtNew itself before its insert can succeed, and it must do so without a message.
    ASSERT_TRUE(execSql(s.cnChng,
                        "CREATE TABLE ActivityLog (ActivityId INTEGER PRIMARY KEY, NewId INTEGER, "
                        "NewName TEXT, DocType TEXT, Action TEXT, DocPref TEXT, DocNo INTEGER, "
                        "DocDate TEXT, ActName TEXT, ActionDate TEXT, ActionTime TEXT, UserName "
                        "TEXT)"));
    ASSERT_TRUE(logged(s, c.data.prompter(), "PMNT", kActivityEdited, "", 1, "A", QDate(2017, 4, 1),
                       10, 20));
    EXPECT_TRUE(c.data.prompter().shown().isEmpty());
    // The sum checks both added columns at once: 10 + 20 gives 30 only when each exists and holds
    // its own amount, since a NULL in either would make the whole sum NULL.
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlNumber(s.cnChng, "SELECT AmtOld + AmtNew FROM ActivityLog",
                                                {}, st);
                        }),
              30.0);
}

TEST(ActivityLog, AFailureIsReportedAndLeavesTheCallersWorkAlone) {
    test::SelectedCompany c;
    Session& s = *c.session;
    // A log that refuses the row.
    ASSERT_TRUE(execSql(s.cnChng, "DROP TABLE ActivityLog"));
    // The table has all fourteen columns, and its CHECK turns away nothing but the type PMNT, so
    // the failure comes from the insert itself and not from a missing column.
    ASSERT_TRUE(execSql(s.cnChng,
                        "CREATE TABLE ActivityLog (ActivityId INTEGER PRIMARY KEY, NewId INTEGER, "
                        "NewName TEXT, DocType TEXT CHECK (DocType <> 'PMNT'), Action TEXT, "
                        "DocPref TEXT, DocNo INTEGER, DocDate TEXT, ActName TEXT, ActionDate "
                        "TEXT, ActionTime TEXT, UserName TEXT, AmtOld DOUBLE, AmtNew DOUBLE)"));
    ASSERT_TRUE(execSql(s.cnDat, "CREATE TABLE IF NOT EXISTS Probe (x INTEGER)"));
    {
        // This work is committed before the log write is tried. The Probe count of 1 further down
        // shows that the failed write neither undid it nor touched it.
        Transaction t(s.cnDat);
        ASSERT_TRUE(execSql(s.cnDat, "INSERT INTO Probe VALUES (1)"));
        ASSERT_TRUE(t.commit());
    }
    EXPECT_FALSE(logged(s, c.data.prompter(), "PMNT", kActivityDeleted, "", 1, "A",
                        QDate(2017, 4, 1), 10, 0));
    ASSERT_EQ(c.data.prompter().shown().size(), 1);
    const auto& shown = c.data.prompter().shown().last();
    // Just the start of the text is compared, so the wording after the prefix is free to change.
    EXPECT_TRUE(shown.text.startsWith("(SaveActivityLog) 275-")) << shown.text.toStdString();
    EXPECT_EQ(shown.title, QStringLiteral("Information"));
    EXPECT_EQ(shown.icon, MsgIcon::Information);
    EXPECT_EQ(rowCount(s.cnChng), 0);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlNumber(s.cnDat, "SELECT COUNT(*) FROM Probe", {}, st);
                        }),
              1.0);

    // With no table at all, the key read reports its error and nothing is written.
    c.data.prompter().clear();
    ASSERT_TRUE(execSql(s.cnChng, "DROP TABLE ActivityLog"));
    EXPECT_FALSE(logged(s, c.data.prompter(), "RCPT", kActivityPrinted, "", 1, "A",
                        QDate(2017, 4, 1), 10, 10));
    EXPECT_EQ(c.data.prompter().shown().size(), 1);
}

// The log is attached before a transaction begins and detached after the last one has ended,
// because SQLite will not detach a database in the middle of a transaction.
TEST(ActivityLog, JoinsTheCallersTransactionAndGoesWithIt) {
    test::SelectedCompany c;
    Session& s = *c.session;
    ASSERT_TRUE(execSql(s.cnDat, "CREATE TABLE IF NOT EXISTS Probe (x INTEGER)"));
    ASSERT_TRUE(AttachChangeLog(s, s.cnDat));
    {
        // This block never commits, so the transaction is rolled back when t goes out of scope,
        // even though the log write itself reported success.
        Transaction t(s.cnDat);
        ASSERT_TRUE(t.active());
        ASSERT_TRUE(execSql(s.cnDat, "INSERT INTO Probe VALUES (1)"));
        // Passing s.cnDat as the last argument sends the row over the caller's connection, and so
        // into the caller's transaction.
        ASSERT_TRUE(logged(s, c.data.prompter(), "PMNT", kActivityDeleted, "", 1, "A",
                           QDate(2017, 4, 1), 9, 0, s.cnDat));
        // Rolled back with the delete it records.
    }
    // Read over cnChng, a different connection from the one that wrote, so what counts here is
    // what was really committed to the log.
    EXPECT_EQ(rowCount(s.cnChng), 0);
    {
        Transaction t(s.cnDat);
        ASSERT_TRUE(execSql(s.cnDat, "INSERT INTO Probe VALUES (2)"));
        ASSERT_TRUE(logged(s, c.data.prompter(), "PMNT", kActivityEdited, "", 1, "A",
                           QDate(2017, 4, 1), 9, 12, s.cnDat));
        ASSERT_TRUE(t.commit());
    }
    DetachChangeLog(s.cnDat);
    EXPECT_EQ(rowCount(s.cnChng), 1);
    // The rolled-back row left its id free, so the committed one is row 1 again and must be the
    // edit, not the earlier delete.
    EXPECT_EQ(rowOf(s.cnChng, 1).value(4).toString(), QStringLiteral("Edited"));
    EXPECT_TRUE(c.data.prompter().shown().isEmpty());
}
