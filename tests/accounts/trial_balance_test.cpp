/*
 * Checks how trial balance and schedule runs are built from account balances, then how a run is
 * turned into paged text, printer jobs, template reports and on-screen lists. The base fixture
 * supplies the session and databases; each test adds groups, accounts, openings and vouchers, then
 * builds a run whose rows are read back from TBStd in the work database. The run id kept in the
 * fixture links the steps: a build replaces the run it names, and the text, template and list
 * helpers read whichever run it names at that moment. So a build has to come before any output.
 * Amounts are signed throughout, positive for debit and negative for credit.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>

#include "accounts/trial_balance.h"
#include "accounts/trial_balance_list.h"
#include "accounts_fixture.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "golden.h"
#include "printing/print_run.h"
#include "printing/report_render.h"
#include "printing/report_runner.h"
#include "printing/text_print_file.h"
#include "printing_fixture.h"

using namespace hal;

// A named namespace: the test program compiles its sources in batches.
namespace trial_balance_test {

// The side of a voucher line: a kDr amount raises the account's signed balance and a kCr amount
// lowers it, as the 0.10 sale below shows for X and Cash.
const QString kDr = QStringLiteral("1");
const QString kCr = QStringLiteral("2");

// Base for both groups of tests. It holds one run id, as a report window would, so successive
// builds replace each other's rows.
class TrialBalanceTest : public test::AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // The name appears in the text's page header and the template's formulas, and the city in
        // the formulas, so the expected texts depend on these exact values.
        session->strCompName = QStringLiteral("Shree Ganesh Traders");
        session->strCompCity = QStringLiteral("Nashik");
    }
    // Builds into runId, which goes in as the run to replace and comes out as the new one. Expects
    // that something was built, so a test of the "nothing to build" case must call BuildTBRun
    // itself.
    long long build(const QDate& asOn) {
        bool built = false;
        const WriteResult st = BuildTBRun(*session, asOn, runId, &built);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        EXPECT_TRUE(built);
        return runId;
    }
    // One TBStd row. The defaulted comparison takes amounts exactly, with no tolerance, so a
    // stored 500.10 must be the same double as the literal.
    struct Row {
        long long actId;
        int srNo;
        double amt;
        long long grpId;
        bool operator==(const Row&) const = default;
    };
    // Reads a run by its id straight from the work database, in SrNo order. A run that was deleted
    // or replaced gives an empty list, which is how the tests see that it is gone.
    QList<Row> rows(long long run) {
        QList<Row> out;
        QSqlQuery q(session->cnWork);
        q.prepare(QStringLiteral(
            "SELECT ActId, SrNo, Amt, ActGrpId FROM TBStd WHERE TBStdId = ? ORDER BY SrNo"));
        q.addBindValue(run);
        q.exec();
        while (q.next())
            out.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toDouble(),
                        q.value(3).toLongLong()});
        return out;
    }
    // Writes the current run to tb.txt in the data folder and returns the file's bytes. The
    // request's run id is overwritten here, which is why callers pass 0 for it.
    QByteArray text(TBPrintRequest rq) {
        rq.runId = runId;
        WriteResult st;
        EXPECT_TRUE(WriteTBFile(*session, rq, QStringLiteral("tb.txt"), st));
        return test::readFileBytes(QDir(session->dataFolder()).filePath(QStringLiteral("tb.txt")));
    }
    // `count` accounts in one group, each with its own opening balance.
    void manyAccounts(int count) {
        const long long g = addGroup(QStringLiteral("SUNDRY DEBTORS"));
        for (int i = 0; i < count; ++i) {
            // The number is padded to three digits so that order by name is also order by number:
            // "Party 002" comes before "Party 010". This keeps the golden file's line order fixed.
            const long long a =
                addAccount(QStringLiteral("Party %1").arg(i, 3, 10, QChar(u'0')), g);
            // Openings run upward from 100, so none is zero and every account gets a line in the
            // text.
            addOpening(a, g, 100 + i);
        }
    }
    // Zero means no run yet, so the first build has nothing to replace.
    long long runId = 0;
};

// The openings and the day-5 sale give X 500 + 0.10 = 500.10, Y -200, Owner -300 and Cash -0.10,
// which add up to zero.
TEST_F(TrialBalanceTest, RunHoldsNonZeroBalancesInReadingOrderAndBalancesToThePaisa) {
    const long long debtors = addGroup(QStringLiteral("SUNDRY DEBTORS"));
    const long long capital = addGroup(QStringLiteral("CAPITAL"), QStringLiteral("LIAB"));
    const long long x = addAccount(QStringLiteral("X"), debtors);
    const long long y = addAccount(QStringLiteral("Y"), debtors);
    const long long z = addAccount(QStringLiteral("Z"), debtors);
    const long long c = addAccount(QStringLiteral("Owner"), capital);
    // Group id 0 marks an account outside any group.
    const long long cash = addAccount(QStringLiteral("Cash"), 0);
    addOpening(x, debtors, 500);
    addOpening(y, debtors, -200);
    addOpening(c, capital, -300);
    // A sale of 0.10 to X, paid in cash after the as-on date.
    addVoucher(yearStart().addDays(5), {x, debtors, kDr, 0.10}, {{cash, 0, kCr, 0.10}});
    // Day 40 lies past the day-10 date of the first run, so this 7 must not reach Cash or Owner
    // there. The later builds at day 60 do take it in.
    addVoucher(yearStart().addDays(40), {cash, 0, kDr, 7}, {{c, capital, kCr, 7}});

    const long long run = build(yearStart().addDays(10));
    // Grouped accounts by group id then name, the ungrouped after; SrNo
    // counts every account read, Z's zero balance too.
    ASSERT_LT(debtors, capital);
    const QList<Row> got = rows(run);
    ASSERT_EQ(got.size(), 4);
    // Serial numbers are checked relative to the first row. Y is base + 1, Z uses up base + 2
    // without getting a row, and Owner is base + 3.
    const int base = got[0].srNo;
    // Cash's serial number is taken from the result itself, as other ungrouped accounts may be
    // counted before it; the check after this one only asks that it comes after Owner's.
    EXPECT_EQ(got, (QList<Row>{{x, base, 500.10, debtors},
                               {y, base + 1, -200, debtors},
                               {c, base + 3, -300, capital},
                               {cash, got[3].srNo, -0.10, 0}}));
    EXPECT_GT(got[3].srNo, base + 3);
    (void)z;

    double sum = 0;
    for (const Row& r : rows(run)) sum += r.amt;
    // The tolerance is for binary doubles: 500.10 and 0.10 have no exact form, so their sum may
    // miss zero by a tiny amount.
    EXPECT_NEAR(sum, 0.0, 1e-9);

    // The next build replaces the window's run and keeps other runs.
    long long other = 0;
    // Starting from id 0 this build replaces nothing and gets a run of its own, standing for a
    // second open window.
    ASSERT_TRUE(BuildTBRun(*session, yearStart().addDays(60), other).ok);
    const long long second = build(yearStart().addDays(60));
    EXPECT_NE(second, run);
    EXPECT_TRUE(rows(run).isEmpty());
    EXPECT_EQ(rows(other).size(), 4);
    // Deleting by run id must take out that run's rows alone; the other window's four rows stay.
    ASSERT_TRUE(DeleteWorkRun(session->cnWork, kTBStdTable, second).ok);
    EXPECT_EQ(rows(other).size(), 4);
}

// With no account in a group the build succeeds but makes no run. That is an ordinary outcome told
// through the flag, not an error.
TEST_F(TrialBalanceTest, NoGroupedAccountBuildsNothingAndKeepsTheRun) {
    exec(mst(), QStringLiteral("DELETE FROM ActMst WHERE ActGrpId <> 0"));
    // 42 is a marker and the flag starts true, so the checks show that the call leaves the id
    // alone and really writes false.
    runId = 42;
    bool built = true;
    EXPECT_TRUE(BuildTBRun(*session, yearStart(), runId, &built).ok);
    EXPECT_FALSE(built);
    EXPECT_EQ(runId, 42);
}

// Each amount line is 48 columns of name, then 15 for debit and 15 for credit. A group closes with
// its net on one side, 500 - 200 = 300 debit, while the last line gives the gross sums of both
// sides, 500 and 200.
TEST_F(TrialBalanceTest, TextShowsAccountsGroupTotalsAndGrandTotals) {
    const long long debtors = addGroup(QStringLiteral("SUNDRY DEBTORS"));
    const long long x = addAccount(QStringLiteral("X"), debtors);
    const long long y = addAccount(QStringLiteral("Y"), debtors);
    addAccount(QStringLiteral("Z"), debtors);
    addOpening(x, debtors, 500);
    addOpening(y, debtors, -200);
    build(yearStart());
    const QStringList lines =
        QString::fromLatin1(text({0, yearStart()})).split(QStringLiteral("\r\n"));
    // Returns the first line with this beginning, or an empty string when there is none. The space
    // after the name in the searches keeps a longer name with the same start from matching.
    auto lineWith = [&](const QString& t) {
        for (const QString& l : lines)
            if (l.startsWith(t)) return l;
        return QString();
    };
    const QString rule = QString(48, u' ') + QString(30, u'-');
    // Fifteen spaces, the width of one amount column, stand for the side that has no amount.
    const QString blank15 = QString(14, u' ') + u' ';
    EXPECT_EQ(lineWith(QStringLiteral("   X ")),
              QStringLiteral("   X") + QString(44, u' ') + QString(9, u' ') + "500.00" + blank15);
    EXPECT_EQ(lineWith(QStringLiteral("   Y ")),
              QStringLiteral("   Y") + QString(44, u' ') + blank15 + QString(9, u' ') + "200.00");
    EXPECT_TRUE(lineWith(QStringLiteral("   Z ")).isEmpty());
    const int total = int(lines.indexOf(QString(57, u' ') + "300.00" + blank15));
    // A missing total gives -1, and the next check would then index before the list, so the test
    // has to stop here.
    ASSERT_GT(total, 0);
    EXPECT_EQ(lines[total - 1], rule);
    EXPECT_EQ(lines[total + 1], rule);
    // The label fills the name column exactly: 3 + 37 + 8 characters make 48, so the sums fall
    // under the two amount columns.
    EXPECT_EQ(lineWith(QStringLiteral("   ") + QString(37, u' ') + "Total : "),
              QStringLiteral("   ") + QString(37, u' ') + "Total : " + QString(9, u' ') + "500.00" +
                  QString(9, u' ') + "200.00");
}

// 120 accounts are needed to reach a third page: the first two have room for 56 + 58 = 114 body
// lines.
TEST_F(TrialBalanceTest, PagesCountTheStationeryAndSelectedPagesStartAtTheirHeader) {
    manyAccounts(120);
    build(yearStart());
    const QByteArray a4 = text({0, yearStart()});
    test::expectGolden(QStringLiteral("trial_balance_a4.txt"), a4);
    // Splitting at the line feed leaves the carriage return on each line, so the expected lines
    // end in "\r".
    const QList<QByteArray> lines = a4.split('\n');
    auto lineOf = [&](const QByteArray& t) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(t)) return i;
        return -1;
    };
    const QByteArray footer1 = QByteArray(60, ' ') + QByteArray(7, ' ') + "Page No : 1\r";
    // 9 header lines and 56 body lines, then the footer.
    EXPECT_EQ(lines[65], "\x12" + QByteArray(80, '-') + "\r");
    // The footer takes three lines: the rule at index 65, the page number at 66 and an empty line
    // at 67, so page 2 starts at index 68.
    EXPECT_EQ(lines[66], footer1);
    EXPECT_EQ(lines[67], "\r");
    // Page 2: 7 header lines, 58 body lines.
    EXPECT_EQ(lineOf("Page No : 2"), 68 + 65 + 1);
    // Every page, the last filled, is 65 lines and a 3-line footer.
    EXPECT_EQ((lines.size() - 1) % 68, 0);

    // Twelve-inch paper has 72 lines to a page, four more than A4. The number is again the last
    // line but one, at index 70, and on the next page at 72 + 70.
    const QList<QByteArray> inch = text({0, yearStart(), FinalPaper::TwelveInch}).split('\n');
    EXPECT_TRUE(inch[70].contains("Page No : 1"));
    EXPECT_TRUE(inch[72 + 70].contains("Page No : 2"));

    const QByteArray from3 = text({0, yearStart(), FinalPaper::A4, 3});
    // The 15 characters skipped are "Page No : 2" (11), its line end (2) and the empty footer line
    // (2). What is left is page 3 to the end, byte for byte as in the full text.
    EXPECT_EQ(from3, a4.mid(a4.indexOf("Page No : 2") + 15));
    EXPECT_TRUE(from3.startsWith("\r\n" + QByteArray(20, ' ') +
                                 "\x0eShree Ganesh Traders\r\n\r\n"
                                 "  Trial Balance As On Date :"));
    // A first page past the last one gives no text at all.
    EXPECT_TRUE(text({0, yearStart(), FinalPaper::A4, 99}).isEmpty());
}

TEST_F(TrialBalanceTest, EmptyRunWritesNothingAndPrinterFailureIsTold) {
    // The account is in a group, so a run is built, but its balance is zero and the run has no
    // rows.
    addAccount(QStringLiteral("Idle"), addGroup(QStringLiteral("CAPITAL")));
    build(yearStart());
    EXPECT_TRUE(text({0, yearStart()}).isEmpty());

    test::RecordingPrinterPort port;
    port.fail = true;
    WriteResult st = PrintTBText(*session, {runId, yearStart()}, port);
    // A printer failure leaves the result ok and travels as a note; the user sees it only once
    // show() is called.
    EXPECT_TRUE(st.ok);
    st.show(prompter());
    EXPECT_TRUE(
        prompter().showed(QStringLiteral("(Trial balance print) The printer is not ready.")));
    EXPECT_EQ(prompter().titles().last(), kTitleInformative);

    // A file name with a folder part is refused before anything else matters: the call returns
    // false and the reason is in the refusal, not in a note.
    EXPECT_FALSE(WriteTBFile(*session, {runId, yearStart()}, QStringLiteral("../tb.txt"), st));
    EXPECT_EQ(st.refusal, kEnterFileNameText);
}

// First checks the settings alone, for which run 7 need not exist, then renders the template with
// a real run.
TEST_F(TrialBalanceTest, TemplateRunCarriesTheRunAndTheCompany) {
    session->strCompAdd1 = QStringLiteral("12 M.G. Road");
    session->strCompAdd2 = QStringLiteral("Panchavati");
    session->strCompPin = QStringLiteral("422003");
    const ReportRunSettings run = TBTemplateRun(*session, {7, QDate(2023, 6, 30)});
    EXPECT_TRUE(run.reportFileName.endsWith(QStringLiteral("RptTotBal.rpt")));
    EXPECT_EQ(run.selectionFormula, QStringLiteral("{TBStd.TBStdId} = 7"));
    EXPECT_EQ(run.formulas.value(0), QStringLiteral("CompName = 'Shree Ganesh Traders'"));
    // The two address lines are joined by a space, and the pin code follows the city after a dash.
    // Formulas are checked by position, so their order matters as well.
    EXPECT_EQ(run.formulas.value(1), QStringLiteral("Address = '12 M.G. Road Panchavati'"));
    EXPECT_EQ(run.formulas.value(2), QStringLiteral("City = 'Nashik - 422003'"));
    EXPECT_EQ(run.formulas.value(3), QStringLiteral("OnDate = '30/06/2023'"));
    EXPECT_EQ(run.dataFiles.value(0), session->strWorkDbPath);
    EXPECT_EQ(run.dataFiles.value(2), session->strMstDbPath);

    // The shipped template lays the run out under its groups.
    const long long debtors = addGroup(QStringLiteral("SUNDRY DEBTORS"));
    const long long x = addAccount(QStringLiteral("Xavier Stores"), debtors);
    addOpening(x, debtors, 500);
    build(QDate(2023, 6, 30));
    ReportRunner runner;
    runner.Reset();
    // The settings are made afresh because the selection formula has the run id written into it.
    TBTemplateRun(*session, {runId, QDate(2023, 6, 30)}).applyTo(runner);
    RenderedReport report;
    ASSERT_FALSE(runner.render(&report).failed());
    const QString all = report.lines().join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("SUNDRY DEBTORS")));
    EXPECT_TRUE(all.contains(QStringLiteral("Xavier Stores")));
    EXPECT_TRUE(all.contains(QStringLiteral("30/06/2023")));
}

// Cash has no group, so it comes after the blank row and without indent. The grand total is gross:
// 500 debit against 200 + 300 = 500 credit.
TEST_F(TrialBalanceTest, ListShowsGroupsTheirNetTotalsUngroupedAccountsAndGrandTotals) {
    const long long debtors = addGroup(QStringLiteral("SUNDRY DEBTORS"));
    const long long x = addAccount(QStringLiteral("X"), debtors);
    const long long y = addAccount(QStringLiteral("Y"), debtors);
    addAccount(QStringLiteral("Z"), debtors);
    const long long cash = addAccount(QStringLiteral("Cash"), 0);
    addOpening(x, debtors, 500);
    addOpening(y, debtors, -200);
    addOpening(cash, 0, -300);
    build(yearStart());
    WriteResult st;
    const TBList list = FillTotBalList(*session, runId, st);
    ASSERT_TRUE(st.ok);
    using K = TBListRow;
    EXPECT_EQ(list.kinds, (QList<K>{K::GroupHeading, K::Account, K::Account, K::GroupTotal,
                                    K::Blank, K::Ungrouped, K::GrandTotal}));
    auto row = [&](int i) {
        const ListRow& r = list.model.rows[i];
        return QStringList{r.text} + r.subItems;
    };
    // The last cell is the row's key, a letter and an id. A group's heading and its total share
    // one key, so both lead to the same group.
    const QString g = u'G' + QString::number(debtors);
    EXPECT_EQ(row(0), (QStringList{"SUNDRY DEBTORS", " ", " ", g}));
    EXPECT_EQ(row(1), (QStringList{"          X", "500.00Dr", " ", u'A' + QString::number(x)}));
    EXPECT_EQ(row(2), (QStringList{"          Y", " ", "200.00Cr", u'A' + QString::number(y)}));
    EXPECT_EQ(row(3), (QStringList{"          Total(SUNDRY DEBTORS)", "300.00Dr", " ", g}));
    EXPECT_EQ(row(5), (QStringList{"Cash", " ", "300.00Cr", u'A' + QString::number(cash)}));
    EXPECT_EQ(row(6), (QStringList{QString(90, u' ') + "   Total Amount :", "500.00Dr", "500.00Cr",
                                   QString()}));
    EXPECT_EQ(TBRowTarget(list.model.rows[3]).kind, 'G');
    EXPECT_EQ(TBRowTarget(list.model.rows[3]).id, debtors);
    EXPECT_EQ(TBRowTarget(list.model.rows[1]).kind, 'A');
    // The grand total and the blank row have no key, and kind 0 tells the caller that there is
    // nothing to open.
    EXPECT_EQ(TBRowTarget(list.model.rows[6]).kind, 0);
    EXPECT_EQ(TBRowTarget(list.model.rows[4]).kind, 0);

    // An empty run: a blank row and the grand total at zero.
    const TBList empty = FillTotBalList(*session, runId + 100, st);
    EXPECT_EQ(empty.kinds, (QList<K>{K::Blank, K::GrandTotal}));
    // The grand total writes out its zeros, unlike other rows, which leave a side without an
    // amount blank.
    EXPECT_EQ(empty.model.rows[1].subItems.mid(0, 2), (QStringList{"0.00Dr", "0.00Cr"}));
}

// A group whose accounts net to nothing totals blank on both sides; a name
// that cannot be read is told, once per row, and the list goes on without it.
TEST_F(TrialBalanceTest, ListTellsANameItCannotReadAndGoesOn) {
    const long long deposits = addGroup(QStringLiteral("DEPOSITS"));
    const long long x = addAccount(QStringLiteral("X"), deposits);
    const long long y = addAccount(QStringLiteral("Y"), deposits);
    addOpening(x, deposits, 500);
    addOpening(y, deposits, -500);
    build(yearStart());
    // Leaves out the key, so that only the visible cells are compared.
    auto texts = [](const TBList& list, int i) {
        return QStringList{list.model.rows[i].text} + list.model.rows[i].subItems.mid(0, 2);
    };
    WriteResult st;
    const TBList list = FillTotBalList(*session, runId, st);
    EXPECT_TRUE(st.notes.isEmpty());
    // 500 - 500 nets to zero, which shows on neither side, while the grand total still has 500.00
    // on each.
    EXPECT_EQ(texts(list, 3), (QStringList{"          Total(DEPOSITS)", " ", " "}));
    EXPECT_EQ(texts(list, 5)[1], QStringLiteral("500.00Dr"));
    EXPECT_EQ(texts(list, 5)[2], QStringLiteral("500.00Cr"));

    // The run keeps ids and amounts, so with the account table away only the names are lost. The
    // group's name comes from another table and still shows.
    exec(mst(), QStringLiteral("ALTER TABLE ActMst RENAME TO ActMstAway"));
    WriteResult told;
    const TBList blind = FillTotBalList(*session, runId, told);
    // The table gets its name back before the checks, since a failing ASSERT leaves the test at
    // once.
    exec(mst(), QStringLiteral("ALTER TABLE ActMstAway RENAME TO ActMst"));
    EXPECT_TRUE(told.ok);
    // One note each for X and Y, the two account rows; the result as a whole stays ok.
    ASSERT_EQ(told.notes.size(), 2);
    EXPECT_TRUE(told.notes[0].text.contains(QStringLiteral("ActMst")))
        << told.notes[0].text.toStdString();
    EXPECT_EQ(blind.kinds, list.kinds);
    // The row keeps its ten-space indent and its amount, with nothing where the name would be.
    EXPECT_EQ(texts(blind, 1), (QStringList{"          ", "500.00Dr", " "}));
    EXPECT_EQ(texts(blind, 3), texts(list, 3));
}

// A schedule of SUNDRY DEBTORS: X 500 Dr, Y 200 Cr, Z at 0, and an account
// of another group.
class ScheduleTest : public TrialBalanceTest {
  protected:
    void SetUp() override {
        TrialBalanceTest::SetUp();
        // The group's name and code have nothing in common, so a search by the wrong column cannot
        // pass by chance.
        debtors =
            addGroup(QStringLiteral("TRADE DEBTORS"), QStringLiteral("ASST"), QStringLiteral("SD"));
        const long long capital = addGroup(QStringLiteral("CAPITAL"), QStringLiteral("LIAB"));
        x = addAccount(QStringLiteral("X"), debtors);
        y = addAccount(QStringLiteral("Y"), debtors);
        addAccount(QStringLiteral("Z"), debtors);
        const long long owner = addAccount(QStringLiteral("Owner"), capital);
        addOpening(x, debtors, 500);
        addOpening(y, debtors, -200);
        addOpening(owner, capital, -300);
    }
    // The schedule's counterpart of build(). It uses the same runId, so a schedule and a trial
    // balance built through the helpers replace one another.
    long long buildSchedule() {
        bool built = false;
        const WriteResult st = BuildScheduleRun(*session, yearStart(), debtors, runId, &built);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        EXPECT_TRUE(built);
        return runId;
    }
    // Takes runId as it is now, so call it after the build. The date is only what gets printed;
    // the balances are those of the year's start, when the run was built.
    TBPrintRequest request() {
        TBPrintRequest rq{runId, QDate(2023, 6, 30)};
        rq.scheduleOf = QStringLiteral("TRADE DEBTORS");
        return rq;
    }
    long long debtors = 0, x = 0, y = 0;
};

TEST_F(ScheduleTest, RunHoldsTheGroupsNonZeroBalancesNumberedFromOne) {
    const long long first = buildSchedule();
    // X and Y are numbered 1 and 2. Z has no row because its balance is zero, and Owner none
    // because it belongs to another group.
    EXPECT_EQ(rows(first), (QList<Row>{{x, 1, 500, debtors}, {y, 2, -200, debtors}}));

    // The next build replaces the window's own run only.
    long long other = 0;
    ASSERT_TRUE(BuildTBRun(*session, yearStart(), other).ok);
    const long long second = buildSchedule();
    EXPECT_NE(second, first);
    EXPECT_TRUE(rows(first).isEmpty());
    // The trial balance run holds X, Y and Owner, and the schedule's rebuild must not touch it.
    EXPECT_EQ(rows(other).size(), 3);

    // A group without accounts builds nothing and keeps the run.
    bool built = true;
    const long long empty = addGroup(QStringLiteral("EMPTY"));
    EXPECT_TRUE(BuildScheduleRun(*session, yearStart(), empty, runId, &built).ok);
    EXPECT_FALSE(built);
    EXPECT_EQ(runId, second);
    EXPECT_EQ(rows(second).size(), 2);
}

TEST_F(ScheduleTest, GroupsAreFoundByCodeOrNameAsValues) {
    // Spaces around the text and the case of its letters don't count: " sd " finds "SD".
    EXPECT_EQ(ScheduleGroupOfCode(*session, QStringLiteral(" sd ")), debtors);
    EXPECT_EQ(ScheduleGroupOfName(*session, QStringLiteral("trade debtors ")), debtors);
    EXPECT_EQ(ScheduleGroupOfCode(*session, QStringLiteral("ZZ")), 0);
    // The quotes are part of the value looked for. Joined into the statement they would turn into
    // a condition true for every row, and some group's id would come back instead of 0.
    EXPECT_EQ(ScheduleGroupOfCode(*session, QStringLiteral("x' OR '1'='1")), 0);
    EXPECT_EQ(ScheduleGroupOfName(*session, QStringLiteral("x' OR '1'='1")), 0);
    EXPECT_EQ(ScheduleGroupName(*session, debtors), QStringLiteral("TRADE DEBTORS"));
    EXPECT_EQ(ScheduleGroupCode(*session, debtors), QStringLiteral("SD"));
    EXPECT_TRUE(ScheduleGroupNames(*session).contains(QStringLiteral("CAPITAL")));
}

TEST_F(ScheduleTest, TextIsTheTrialBalanceUnderTheSchedulesTitlesInTheLocalFolder) {
    buildSchedule();
    const QString local = QDir(session->dataFolder()).filePath(QStringLiteral("local"));
    ASSERT_TRUE(QDir().mkpath(local));
    // Leaves a single settings row, this company's, so the folder the text goes to is certain.
    exec(session->cnSet, QStringLiteral("DELETE FROM PrintSet"));
    exec(session->cnSet,
         QStringLiteral("INSERT INTO PrintSet (PrintSetId, NewId, LocFldr) VALUES (1, ?, ?)"),
         {companyId, local});
    test::RecordingPrinterPort port;
    ASSERT_TRUE(PrintScheduleText(*session, request(), port).ok);
    const QByteArray text =
        test::readFileBytes(QDir(local).filePath(QStringLiteral("Schedule.txt")));
    test::expectGolden(QStringLiteral("Schedule.txt"), text);
    ASSERT_EQ(port.jobs.size(), 1);
    // The printer gets the very bytes of the file, not a second rendering.
    EXPECT_EQ(port.jobs[0].bytes, text);
    EXPECT_TRUE(text.contains("\x0e\x0f  Schedule of TRADE DEBTORS As on Date :30/06/2023\r\n"));
    // The amount ends in column 63, 4 + 53 + 6, the same debit column as in the trial balance.
    EXPECT_TRUE(text.contains("   X" + QByteArray(53, ' ') + "500.00"));
    EXPECT_TRUE(text.contains(QByteArray(57, ' ') + "300.00"));
    EXPECT_FALSE(text.contains("Owner"));
    EXPECT_FALSE(text.contains("   Z "));
}

// The schedule tells a text that cannot reach the printer in its own form.
TEST_F(ScheduleTest, AFailedCopyToThePrinterIsToldInTheSchedulesForm) {
    buildSchedule();
    // Two error numbers have a fixed message of their own. The third takes the general form:
    // "(Printing)", the number, a line feed and the error's text.
    const struct {
        int number;
        const char* text;
        const char* title;
        MsgIcon icon;
    } cases[] = {
        {kDeliveryPathNotFound, "Network Error.", "Message", MsgIcon::Critical},
        {kDeliveryBadPrinterName, "Invalid Printer Name.", "Message", MsgIcon::Critical},
        {kDeliveryIoError, "(Printing)57\nThe printer is not ready.", "Information message",
         MsgIcon::Information},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::RecordingPrinterPort port;
        port.fail = true;
        port.failNumber = c.number;
        const WriteResult st = PrintScheduleText(*session, request(), port);
        ASSERT_TRUE(st.ok);
        // last() on an empty list is undefined, so the test stops here if no note was made.
        ASSERT_FALSE(st.notes.isEmpty());
        EXPECT_EQ(st.notes.last().text, QString::fromLatin1(c.text));
        EXPECT_EQ(st.notes.last().title, QString::fromLatin1(c.title));
        EXPECT_EQ(st.notes.last().icon, c.icon);
    }
}

TEST_F(ScheduleTest, TemplateRunAddsTheHeadingAndTheCall) {
    buildSchedule();
    // Both flags are off here and both on further down, so the two calls differ in template and
    // destination together.
    const ReportRunSettings plain = ScheduleTemplateRun(*session, request(), false, false);
    // A template that is not there is told as any failure of the run.
    ReportRunSettings missing = plain;
    missing.reportFileName = QDir(session->dataFolder()).filePath(QStringLiteral("Missing.rpt"));
    ReportRunner failing;
    prompter().clear();
    // The failure function and the title passed in decide how the error is told: here the
    // schedule's form, with the number ahead of the line feed.
    const WriteResult st = ProduceReport(failing, missing, SchedulePrintFailure, kTitleInformation);
    EXPECT_FALSE(st.ok);
    st.show(prompter());
    ASSERT_EQ(prompter().texts().size(), 1);
    EXPECT_TRUE(prompter().texts()[0].startsWith(QStringLiteral("(Printing)20507\n")))
        << prompter().texts()[0].toStdString();
    EXPECT_EQ(prompter().titles(), QStringList{kTitleInformation});
    EXPECT_TRUE(plain.reportFileName.endsWith(QStringLiteral("RptTotBal.rpt")));
    EXPECT_EQ(plain.destination, ReportDestination::Window);
    EXPECT_EQ(plain.formulas.value(3), QStringLiteral("OnDate = '30/06/2023'"));
    // The heading and the call follow the formulas shared with the trial balance, whose date stays
    // at index 3.
    EXPECT_EQ(plain.formulas.value(4), QStringLiteral("RptHdng = 'Scedule of TRADE DEBTORS '"));
    EXPECT_EQ(plain.formulas.value(5), QStringLiteral("FrmCall = '2'"));
    const ReportRunSettings phone = ScheduleTemplateRun(*session, request(), true, true);
    EXPECT_TRUE(phone.reportFileName.endsWith(QStringLiteral("RptSchedulePh.rpt")));
    EXPECT_EQ(phone.destination, ReportDestination::Printer);
    EXPECT_EQ(phone.dataFiles.value(3), session->strMstDbPath);

    // Both shipped templates lay the run out under the schedule's heading.
    for (const ReportRunSettings& r : {plain, phone}) {
        ReportRunner runner;
        runner.Reset();
        ReportRunSettings shown = r;
        // The second settings are meant for the printer. Switching a copy to the window lets both
        // be rendered to lines without printing.
        shown.destination = ReportDestination::Window;
        shown.applyTo(runner);
        RenderedReport report;
        const ReportError e = runner.render(&report);
        ASSERT_FALSE(e.failed()) << e.description.toStdString();
        const QString all = report.lines().join(u'\n');
        EXPECT_TRUE(all.contains(QStringLiteral("Scedule of TRADE DEBTORS")));
        EXPECT_TRUE(all.contains(QStringLiteral("   X")));
        EXPECT_FALSE(all.contains(QStringLiteral("Owner")));
    }
}

// The grand total need not balance, as a schedule covers one group: 500 debit against 200 credit.
TEST_F(ScheduleTest, ListClosesTheGroupWithoutIdThenBlankAndGrandTotal) {
    buildSchedule();
    WriteResult st;
    const TBList list = FillScheduleList(*session, runId, st);
    ASSERT_TRUE(st.ok);
    EXPECT_EQ(list.model.columns[1].caption, QStringLiteral("Debit Balance"));
    EXPECT_EQ(list.model.columns[2].caption, QStringLiteral("Credit Balance"));
    using K = TBListRow;
    EXPECT_EQ(list.kinds, (QList<K>{K::GroupHeading, K::Account, K::Account, K::GroupTotal,
                                    K::Blank, K::GrandTotal}));
    auto row = [&](int i) {
        const ListRow& r = list.model.rows[i];
        return QStringList{r.text} + r.subItems;
    };
    EXPECT_EQ(row(1), (QStringList{"          X", "500.00Dr", " ", u'A' + QString::number(x)}));
    // Unlike in the trial balance, the total row's key is empty, so no group can be read from it;
    // the account rows keep theirs.
    EXPECT_EQ(row(3), (QStringList{"          Total(TRADE DEBTORS)", "300.00Dr", " ", QString()}));
    EXPECT_EQ(row(5), (QStringList{QString(90, u' ') + "   Total Amount :", "500.00Dr", "200.00Cr",
                                   QString()}));
    const TBList empty = FillScheduleList(*session, runId + 100, st);
    EXPECT_EQ(empty.kinds, (QList<K>{K::Blank, K::GrandTotal}));
}

}  // namespace trial_balance_test
