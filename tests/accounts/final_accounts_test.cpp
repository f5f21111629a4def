/*
 * These tests post groups, accounts, openings and vouchers into a test company, build a profit and
 * loss or balance sheet run from them, and compare the run's lines with figures worked out by
 * hand. The fixture's run id links the steps: a build fills it, and the readers, text print, list
 * and templates then work on that run, so a print or list check belongs right after the build it
 * is about. Amounts are signed throughout, debit positive and credit negative, while a statement
 * line shows its amount positive on its natural side. Later tests cover sharing the profit among
 * capital accounts, opening differences, printer delivery and page layout.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>

#include "accounts/final_accounts.h"
#include "accounts/final_accounts_list.h"
#include "accounts/opening_balances.h"
#include "accounts/trial_balance.h"
#include "accounts_fixture.h"
#include "core/session.h"
#include "golden.h"
#include "printing/report_render.h"
#include "printing/report_runner.h"
#include "printing/text_primitives.h"
#include "printing_fixture.h"
#include "stock/opening_stock.h"

using namespace hal;

namespace {

// Holds the id of the latest run, which pnl() and bs() both overwrite. A test that needs the text
// or the stored differences of one statement has to take them before it builds the other.
class FinalAccountsTest : public test::AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        session->strCompName = QStringLiteral("Shree Ganesh Traders");
        session->strCompCity = QStringLiteral("Nashik");
    }
    // A group with one account and its opening balance (+ debit, - credit).
    long long groupWith(const QString& group, const QString& type, const QString& account,
                        double opening, long long* actId = nullptr) {
        const long long g = addGroup(group, type);
        const long long a = addAccount(account, g);
        // An opening of 0 leaves no opening row at all, so a test passing 0 covers an account that
        // is missing from the opening balances, not one stored with a zero.
        if (opening != 0) addOpening(a, g, opening);
        if (actId) *actId = a;
        return g;
    }
    // An invalid QVariant is stored as SQL NULL, which lets a test tell a missing mark from an
    // empty text, "0" or "1".
    void setExt(long long grpId, const QVariant& ext) {
        exec(mst(), QStringLiteral("UPDATE ActGrpMst SET ActGrpExt = ? WHERE ActGrpId = ?"),
             {ext, grpId});
    }
    // Builds a run and reads it back. A date left out falls back to the start or end of the
    // financial year, so an empty request means the whole year, openings included. The build works
    // on the member runId, which file() and storedDiffs() read afterwards.
    QList<PLLine> pnl(PNLRequest rq) {
        if (!rq.from.isValid()) rq.from = yearStart();
        if (!rq.to.isValid()) rq.to = session->dtFinYrTo;
        const WriteResult st = BuildPNLRun(*session, rq, runId);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        WriteResult rd;
        return ReadPLRun(*session, runId, rd);
    }
    // Same path as pnl() for the balance sheet, which has a closing date but no start. Pass profit
    // to receive the profit the build worked out before sharing it among the capitals.
    QList<PLLine> bs(BSRequest rq, Money* profit = nullptr) {
        if (!rq.asOn.isValid()) rq.asOn = session->dtFinYrTo;
        const WriteResult st = BuildBSRun(*session, rq, runId, profit);
        // The build's notes go to the prompter before the result is checked, so a test can ask
        // afterwards which messages were shown, such as the one for a firm without a capital
        // account.
        st.show(prompter());
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        WriteResult rd;
        return ReadPLRun(*session, runId, rd);
    }
    // Reads the difference brought into each section of a run. Sorting by section gives the list a
    // fixed order, so it can be compared as a whole.
    QList<PLSectionDiff> storedDiffs(long long run) {
        QList<PLSectionDiff> out;
        QSqlQuery q(session->cnWork);
        q.prepare(
            QStringLiteral("SELECT Sec, PreDiff FROM PLStdDiff WHERE PLStdId = ? ORDER BY Sec"));
        q.addBindValue(run);
        q.exec();
        while (q.next()) out.append({q.value(0).toInt(), Money::fromVariant(q.value(1))});
        return out;
    }
    // Prints the latest run to a file in the data folder and returns its bytes. Whatever run id
    // the caller put in the request is overwritten; the other settings, such as the paper, are
    // kept. The dates default to the whole year, not to the period the run was built for.
    QByteArray file(bool balanceSheet, PLPrintRequest rq = {}) {
        rq.runId = runId;
        if (!rq.from.isValid()) rq.from = yearStart();
        if (!rq.to.isValid()) rq.to = session->dtFinYrTo;
        WriteResult st;
        const QString name = QStringLiteral("out.txt");
        EXPECT_TRUE(balanceSheet ? WriteBSFile(*session, rq, name, st)
                                 : WritePNLFile(*session, rq, name, st));
        return test::readFileBytes(QDir(session->dataFolder()).filePath(name));
    }
    // 0 until the first build. It is then handed to the next build again, which is how a new run
    // comes to replace the previous one in the work tables.
    long long runId = 0;
};

// One side of a statement line, caption and amount, so a test can compare both at once and write
// the expected value as a short literal. The defaulted comparison takes the amounts as exact
// doubles.
struct Half {
    QString part;
    double val;
    bool operator==(const Half&) const = default;
};
// Google Test finds this operator when a comparison fails and prints the caption and amount in
// place of raw bytes.
std::ostream& operator<<(std::ostream& o, const Half& h) {
    return o << '"' << h.part.toStdString() << "\" " << h.val;
}
// A null amount converts to 0 here, so a Half can't tell a caption without an amount from an
// amount of 0. A test that cares has to look at val1 itself.
Half leftOf(const PLLine& l) {
    return {l.part1, l.val1.toDouble()};
}
Half rightOf(const PLLine& l) {
    return {l.part2, l.val2.toDouble()};
}
// An unused half of a line holds one space as its caption, not an empty string, so comparing it
// with an empty text would fail.
const Half kBlank{QStringLiteral(" "), 0};

// One set of books read twice: first without accounts and with stock values, then with accounts
// and stock values that should leave no trace. The second build also shows that a run replaces its
// predecessor.
TEST_F(FinalAccountsTest, TradingAndProfitAndLossLinesPairTheHalvesSectionBySection) {
    long long p1 = 0;
    groupWith("Purchase P", "PURC", "Purchases", 700, &p1);
    // Freight in at 50 and Freight back at -50 net the group to 0, while both accounts still have
    // balances of their own.
    const long long zero = groupWith("Purchase Z", "PURC", "Freight in", 50);
    addOpening(addAccount(QStringLiteral("Freight back"), zero), zero, -50);
    groupWith("Sales S", "SALE", "Sales", -1000);
    // An expense group without the trading mark, Null and empty: indirect.
    const long long office = groupWith("Office", "EXPN", "Rent", 300);
    setExt(office, QVariant());
    // The positive opening is a debit, the wrong way round for an income, and should come out as
    // -100 on the right.
    const long long income = groupWith("Income I", "INCO", "Interest", 100);

    // The request lists from, to, whether accounts are shown, and the opening and closing stock
    // values. The two empty dates take the whole year.
    const QList<PLLine> lines =
        pnl({{}, {}, false, {Money::fromDouble(500), Money::fromDouble(2000)}});
    // Three lines belong to section 1 and two to section 2. The asserted count also guards the
    // fixed indexes below, which would otherwise read past the end of a shorter list.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(leftOf(lines[0]), (Half{"Opening stock", 500}));
    EXPECT_EQ(rightOf(lines[0]), kBlank);
    EXPECT_EQ(leftOf(lines[1]), (Half{"Purchase P", 700}));
    EXPECT_EQ(rightOf(lines[1]), (Half{"Sales S", 1000}));
    EXPECT_EQ(leftOf(lines[2]), kBlank);
    EXPECT_EQ(rightOf(lines[2]), (Half{"Closing stock", 2000}));
    // The group netting to 0 wrote nothing but used its line number.
    EXPECT_EQ(lines[2].srNo, lines[1].srNo + 2);
    EXPECT_EQ(lines[3].sec, 2);
    EXPECT_EQ(leftOf(lines[3]), (Half{"Office", 300}));
    EXPECT_EQ(rightOf(lines[3]), kBlank);
    // An income with a debit balance stands as a negative credit.
    EXPECT_EQ(lines[4].sec, 2);
    EXPECT_EQ(rightOf(lines[4]), (Half{"Income I", -100}));
    // The group id travels with the half it belongs to: a right-hand entry has it in grpId2, a
    // left-hand one in grpId1.
    EXPECT_EQ(lines[4].grpId2, income);

    // Section 1 has 1000 + 2000 on the right and 500 + 700 on the left. The 1800 left over is the
    // gross profit, stored as the amount brought into section 2; nothing is brought into section
    // 1, so its row holds 0.
    EXPECT_EQ(storedDiffs(runId),
              (QList<PLSectionDiff>{{1, Money()}, {2, Money::fromDouble(1800)}}));

    // Stock values at 0 or below write no stock line; with detail the
    // accounts follow their group, three levels of ids telling them apart.
    const QList<PLLine> detail = pnl({{}, {}, true, {Money(), Money::fromDouble(-5)}});
    // The new run replaced the window's previous one, differences and all.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("PLStd")), detail.size());
    // One row for each of the two sections. Four would mean that the first run's differences had
    // been left behind.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("PLStdDiff")), 2);
    ASSERT_GE(detail.size(), 2);
    EXPECT_EQ(leftOf(detail[0]), (Half{"Purchase P", 700}));
    EXPECT_EQ(rightOf(detail[0]), kBlank);
    // With accounts shown, the left column runs group then account, while the right column starts
    // on its own second line. So the account Purchases shares a line with the group Sales S,
    // though the two have nothing to do with each other.
    EXPECT_EQ(leftOf(detail[1]), (Half{"Purchases", 700}));
    EXPECT_EQ(detail[1].actId1, p1);
    EXPECT_EQ(rightOf(detail[1]), (Half{"Sales S", 1000}));
    // A group that nets to 0 keeps its accounts out of the detail too: Freight in has a balance of
    // 50 but gets no line.
    for (const PLLine& l : detail) {
        EXPECT_NE(l.part1, QStringLiteral("Opening stock"));
        EXPECT_NE(l.part2, QStringLiteral("Closing stock"));
        EXPECT_NE(l.part1, QStringLiteral("Freight in"));
    }
    // Deleting a run has to clear its lines and its section differences together, as they sit in
    // separate tables tied by the run id.
    ASSERT_TRUE(DeletePLRun(*session, runId).ok);
    EXPECT_EQ(count(session->cnWork, QStringLiteral("PLStd")), 0);
    EXPECT_EQ(count(session->cnWork, QStringLiteral("PLStdDiff")), 0);
}

// Sales has an opening credit of 1000 that must not be counted once the period starts after the
// first day of the year. The expected 250 is the voucher alone; 1250 would mean the opening had
// slipped in.
TEST_F(FinalAccountsTest, PeriodFromLaterDateLeavesOpeningsOutAndDirectExpensesTrade) {
    long long sales = 0, cash = 0, wages = 0;
    groupWith("Sales S", "SALE", "Sales", -1000, &sales);
    const long long direct = groupWith("Wages", "EXPN", "Wages", 0, &wages);
    // The mark "1" makes this expense group a direct one, which moves it from section 2 to section
    // 1.
    setExt(direct, QStringLiteral("1"));
    const long long cashGroup = groupWith("Cash", "CASH", "Cash", 0, &cash);
    // Day 40 lies after the period's start on day 10, so both vouchers count.
    const QDate d = yearStart().addDays(40);
    // In a voucher entry "1" is the debit side and "2" the credit side. The sales entry is given
    // group 0, yet its 250 is still expected under Sales S.
    addVoucher(d, {cash, cashGroup, "1", 250}, {{sales, 0, "2", 250}});
    addVoucher(d, {cash, cashGroup, "2", 80}, {{wages, direct, "1", 80}});
    const QList<PLLine> lines = pnl({yearStart().addDays(10), {}, false, {}});
    // Direct expenses trade on the left of section 1; the first right-hand
    // entry of a section lands on its second line.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(leftOf(lines[0]), (Half{"Wages", 80}));
    EXPECT_EQ(lines[0].sec, 1);
    EXPECT_EQ(rightOf(lines[1]), (Half{"Sales S", 250}));
    EXPECT_EQ(lines[1].sec, 1);
}

// Expense groups come by their name and then the account's: two groups of
// one name whose accounts interleave by name give a line per run of one
// group.
TEST_F(FinalAccountsTest, ExpenseGroupsOfOneNameGiveALinePerRunOfOneGroup) {
    const long long first = groupWith("Office", "EXPN", "Rent", 300);
    const long long second = groupWith("Office", "EXPN", "Salary", 200);
    // By account name the order is Rent, Salary, Telephone, that is first, second, first group.
    // The first group therefore gets two lines, 300 and 50, with the second group's 200 between
    // them, and not one line of 350.
    addOpening(addAccount(QStringLiteral("Telephone"), first), first, 50);
    // "0" marks an expense group as not trading, like the null and empty marks.
    setExt(first, QStringLiteral("0"));
    setExt(second, QStringLiteral("0"));
    groupWith("Income I", "INCO", "Interest", -1000);
    const QList<PLLine> lines = pnl({});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(leftOf(lines[0]), (Half{"Office", 300}));
    // Both groups are called Office, so the id is the one thing that shows which group a line
    // stands for.
    EXPECT_EQ(lines[0].grpId1, first);
    EXPECT_EQ(leftOf(lines[1]), (Half{"Office", 200}));
    EXPECT_EQ(lines[1].grpId1, second);
    EXPECT_EQ(leftOf(lines[2]), (Half{"Office", 50}));
    EXPECT_EQ(lines[2].grpId1, first);
    EXPECT_EQ(rightOf(lines[2]), (Half{"Income I", 1000}));
}

// Goes through the three states of a year's stock values: no row at all, a row with the two values
// unset, and a row with both saved.
TEST_F(FinalAccountsTest, StockValuesAreKeptPerYearAndEmptyOnesReadZero) {
    WriteResult st;
    EXPECT_EQ(ReadStockValues(*session, st).closing, Money());
    // The row sets OpStkValBS to 9 and leaves the values read here unset. The opening must still
    // read 0, which shows that the 9 is not taken for it.
    exec(session->cnSet,
         QStringLiteral(
             "INSERT INTO StkSet (StkSetId, NewId, OldId, OpStkValBS) VALUES (7, ?, ?, 9)"),
         {companyId, yearId});
    const StockValues empty = ReadStockValues(*session, st);
    EXPECT_TRUE(st.ok);
    EXPECT_EQ(empty.opening, Money());
    EXPECT_EQ(empty.closing, Money());
    // 10.50 and 20.25 differ, so a mix-up of opening and closing on the way in or out would show.
    ASSERT_TRUE(SaveStockValues(*session, {Money::fromDouble(10.5), Money::fromDouble(20.25)}).ok);
    const StockValues kept = ReadStockValues(*session, st);
    EXPECT_EQ(kept.opening, Money::fromDouble(10.5));
    EXPECT_EQ(kept.closing, Money::fromDouble(20.25));
    // Still one row: saving updated the year's existing row and did not add a second.
    EXPECT_EQ(count(session->cnSet, QStringLiteral("StkSet")), 1);
}

// The books balance once the profit is in: 5000 + 3000 capital, 2000 creditors and 1000 profit on
// the left against 11000 debtors on the right.
TEST_F(FinalAccountsTest, BalanceSheetSharesTheProfitAmongTheCapitalAccounts) {
    long long c1 = 0, c2 = 0;
    const long long capital = kCapitalGroupId;
    c1 = addAccount(QStringLiteral("Ram"), capital);
    c2 = addAccount(QStringLiteral("Shyam"), capital);
    addOpening(c1, capital, -5000);
    addOpening(c2, capital, -3000);
    // The account's id doubles as the key of its ActExt row, which keeps the two keys apart. Each
    // partner takes half of the profit.
    for (long long a : {c1, c2})
        exec(mst(),
             QStringLiteral("INSERT INTO ActExt (ActExtId, ActId, CapShare) VALUES (?, ?, 50)"),
             {a, a});
    groupWith("Creditors", "LIAB", "Supplier", -2000);
    groupWith("Debtors", "ASST", "Customer", 11000);
    groupWith("Sales S", "SALE", "Sales", -1000);

    Money profit;
    const QList<PLLine> lines = bs({{}, false, {}}, &profit);
    EXPECT_EQ(profit, Money::fromDouble(1000));
    // The columns are split apart because they fill independently: what stands beside an entry
    // depends on how many lines the other side has.
    QList<Half> left, right;
    for (const PLLine& l : lines) {
        left.append(leftOf(l));
        right.append(rightOf(l));
    }
    // Each column fills from line 1; the closing stock line comes below all.
    ASSERT_EQ(lines.size(), 9);
    // The group line shows 8000 + 1000 = 9000. Each partner then takes three lines: capital with
    // the share added (5000 + 500 = 5500), the balance before it, and the share. The group already
    // contains the partners' figures, so the column must not be added up line by line.
    EXPECT_EQ(left.mid(0, 8), (QList<Half>{{"Capital Account", 9000},
                                           {"Ram 's Capital", 5500},
                                           {"Balance = 5000.00 Cr", 0},
                                           {"Add profit 50% = 500", 0},
                                           {"Shyam 's Capital", 3500},
                                           {"Balance = 3000.00 Cr", 0},
                                           {"Add profit 50% = 500", 0},
                                           {"Creditors", 2000}}));
    // The captions under a capital have no amount at all. The Half comparison above would also
    // accept a stored 0, hence this check for null.
    EXPECT_TRUE(lines[2].val1.isNull());
    EXPECT_EQ(right[0], (Half{"Debtors", 11000}));
    EXPECT_EQ(right[1], kBlank);
    EXPECT_EQ(left[8], kBlank);
    // Account 13 at 0: no opening difference line.
    EXPECT_EQ(right[8], (Half{"Closing stock value.", 0}));
    // A balance sheet has a single section, so there is nothing to bring forward and one zero row
    // is stored.
    EXPECT_EQ(storedDiffs(runId), (QList<PLSectionDiff>{{1, Money()}}));

    // Building the statement also saves its result: the profit once in StkSet and one row for each
    // partner in StkSet1, joined by StkSetId.
    QSqlQuery q(session->cnSet);
    q.exec(
        QStringLiteral("SELECT StkSet1.ActId, StkSet1.Amt, StkSet.Prof FROM StkSet1 JOIN StkSet "
                       "ON StkSet.StkSetId = StkSet1.StkSetId ORDER BY StkSet1.ActId"));
    QList<std::pair<long long, double>> shares;
    double prof = 0;
    while (q.next()) {
        shares.append({q.value(0).toLongLong(), q.value(1).toDouble()});
        prof = q.value(2).toDouble();
    }
    // What is kept for a partner is the capital after the share, 5500 and not 500.
    EXPECT_EQ(shares, (QList<std::pair<long long, double>>{{c1, 5500}, {c2, 3500}}));
    EXPECT_EQ(prof, 1000);
}

TEST_F(FinalAccountsTest, BalanceSheetProfitMendsIncomeSignNullExpensesAndTypedClosingStock) {
    const long long c1 = addAccount(QStringLiteral("Ram"), kCapitalGroupId);
    // With a share of 50 on a single partner, half of the profit or loss is shown, which keeps the
    // share apart from the whole figure.
    addOpening(c1, kCapitalGroupId, -5000);
    exec(mst(), QStringLiteral("INSERT INTO ActExt (ActExtId, ActId, CapShare) VALUES (1, ?, 50)"),
         {c1});
    groupWith("Sales S", "SALE", "Sales", -1000);
    groupWith("Income I", "INCO", "Interest", 100);  // a debit lowers the profit
    // The null mark must not drop the expense from the profit. If it did, the profit below would
    // be 300 too high.
    setExt(groupWith("Office", "EXPN", "Rent", 300), QVariant());
    groupWith("Debtors", "ASST", "Customer", 4400);
    // A stored closing stock of 500 is replaced by the typed 2000.
    ASSERT_TRUE(SaveStockValues(*session, {Money(), Money::fromDouble(500)}).ok);
    Money profit;
    const QList<PLLine> lines = bs({{}, false, {Money(), Money::fromDouble(2000)}}, &profit);
    // Sales 1000, less the income's debit of 100 and the rent of 300, plus the typed closing stock
    // of 2000, makes 2600. With the stored 500 it would have been 1100.
    EXPECT_EQ(profit, Money::fromDouble(1000 - 100 - 300 + 2000));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(rightOf(lines.last()), (Half{"Closing stock value.", 2000}));
    WriteResult st;
    // The typed value is saved as well as used, so the 2000 has replaced the 500 for the next
    // reader.
    EXPECT_EQ(ReadStockValues(*session, st).closing, Money::fromDouble(2000));

    // A loss is deducted by the share; account 13 adds its difference line.
    addOpening(addAccount(QStringLiteral("Difference"), 0, {}, kOpeningDifferenceAccountId), 0,
               -75);
    // The extra 1000 of expense and a typed closing stock of 0 turn the result into 1000 - 100 -
    // 300 - 1000 = -400.
    groupWith("Office 2", "EXPN", "Salary", 1000);
    const QList<PLLine> loss = bs({{}, false, {Money(), Money()}}, &profit);
    EXPECT_EQ(profit, Money::fromDouble(-400));
    ASSERT_GE(loss.size(), 4);
    // Index 3 is the share caption: the group line, Ram's capital and his balance come first. Half
    // of -400 is -200, and the minus sign stays although the words already say loss.
    EXPECT_EQ(loss[3].part1, QStringLiteral("Deduct loss 50% =-200"));
    // The difference of -75 is a credit shown on the assets side, so it stays negative. It comes
    // after the closing stock line, which is written even at 0.
    EXPECT_EQ(rightOf(loss.last()), (Half{"Opening Balance Difference ", -75}));
    EXPECT_EQ(rightOf(loss[loss.size() - 2]), (Half{"Closing stock value.", 0}));
}

// Shares that do not divide the profit evenly: each capital takes profit x
// share / 100 to the paisa (333.3033 to 333.30, 666.7067 to 666.71), in the
// statement and in what is kept for the account.
TEST_F(FinalAccountsTest, CapitalSharesAreTakenToThePaisa) {
    const long long ram = addAccount(QStringLiteral("Ram"), kCapitalGroupId);
    const long long shyam = addAccount(QStringLiteral("Shyam"), kCapitalGroupId);
    addOpening(ram, kCapitalGroupId, -5000);
    addOpening(shyam, kCapitalGroupId, -3000);
    exec(mst(),
         QStringLiteral("INSERT INTO ActExt (ActExtId, ActId, CapShare) VALUES (1, ?, 33.33), "
                        "(2, ?, 66.67)"),
         {ram, shyam});
    // The shares add up to 100, and the rounded parts still add up to the profit: 333.30 + 666.71
    // = 1000.01.
    groupWith("Sales S", "SALE", "Sales", -1000.01);
    Money profit;
    const QList<PLLine> lines = bs({{}, false, {}}, &profit);
    EXPECT_EQ(profit, Money::fromDouble(1000.01));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[1].part1, QStringLiteral("Ram 's Capital"));
    // Compared as Money and not as double, so the check is on the amount to the paisa. Ram's three
    // lines start at index 1 and Shyam's at index 4.
    EXPECT_EQ(Money::fromVariant(lines[1].val1), Money::fromDouble(5333.30));
    EXPECT_EQ(lines[4].part1, QStringLiteral("Shyam 's Capital"));
    EXPECT_EQ(Money::fromVariant(lines[4].val1), Money::fromDouble(3666.71));
    QSqlQuery q(session->cnSet);
    q.exec(QStringLiteral("SELECT ActId, Amt FROM StkSet1 ORDER BY ActId"));
    QList<std::pair<long long, Money>> kept;
    while (q.next()) kept.append({q.value(0).toLongLong(), Money::fromVariant(q.value(1))});
    EXPECT_EQ(kept, (QList<std::pair<long long, Money>>{{ram, Money::fromDouble(5333.30)},
                                                        {shyam, Money::fromDouble(3666.71)}}));
}

// The capital group brings the profit into the liabilities column whatever
// its accounts net to; the statement, its text print and its list then show
// two equal totals.
class CapitalProfitTest : public FinalAccountsTest {
  protected:
    // A zero opening or share writes no row, so a test can have a partner missing from either
    // table. The account id serves as the key of the share row too.
    long long partner(const QString& name, double opening, double share) {
        const long long a = addAccount(name, kCapitalGroupId);
        if (opening != 0) addOpening(a, kCapitalGroupId, opening);
        if (share != 0)
            exec(mst(),
                 QStringLiteral("INSERT INTO ActExt (ActExtId, ActId, CapShare) VALUES (?, ?, ?)"),
                 {a, a, share});
        return a;
    }
    // The run's capital entries (the group line and what stands under it).
    QList<Half> capitalEntries(const QList<PLLine>& lines) {
        // The partner and caption lines carry the capital group's id as well, so this one
        // condition collects them in the order they were written.
        QList<Half> out;
        for (const PLLine& l : lines)
            if (l.grpId1 == kCapitalGroupId) out.append(leftOf(l));
        return out;
    }
    // Checks the same total in three places: the run's lines, the printed text and the list. The
    // last two read the latest run, so call this straight after the bs() that produced the lines,
    // before anything else is built.
    void expectTally(const QList<PLLine>& lines, double total) {
        Money left, right;
        for (const PLLine& l : lines) {
            // Account lines repeat what their group line already holds. Adding the 5500 of a
            // partner to the 9000 of the group, say, would count it twice, so lines with an
            // account id are left out.
            if (l.actId1 == 0) left += Money::fromVariant(l.val1);
            if (l.actId2 == 0) right += Money::fromVariant(l.val2);
        }
        EXPECT_EQ(left, Money::fromDouble(total));
        EXPECT_EQ(right, Money::fromDouble(total));
        // The amount fills 12 places, followed by three blanks where a body line has Dr or Cr.
        // 3000 gives five blanks, 3000.00 and three blanks. The 52 blanks further on are a gap of
        // two and the empty right-hand caption of 50.
        const QByteArray amount =
            QString(QStringLiteral("%1   ").arg(total, 12, 'f', 2)).toLatin1();
        EXPECT_TRUE(file(true).contains("\x0f  " + QByteArray(50, ' ') + amount +
                                        QByteArray(52, ' ') + amount + "\r"));
        WriteResult st;
        const PLBSList list = FillPLBSList(*session, PLBSKind::BalanceSheet, runId, st);
        ASSERT_FALSE(list.model.rows.isEmpty());
        // The totals are the list's last row. The row's own text is the left caption, so the first
        // three sub-items are left amount, right caption and right amount.
        const ListRow& totals = list.model.rows.last();
        const QString figure = QString::number(total, 'f', 2);
        EXPECT_EQ(totals.subItems.mid(0, 3), (QStringList{figure, " ", figure}));
        EXPECT_EQ(list.model.columns[4].width, 0);  // the ids are hidden
    }
    // Reads what the latest balance sheet saved for each partner, ordered by account so that the
    // result can be compared as a list.
    QList<std::pair<long long, double>> keptCapitals() {
        QSqlQuery q(session->cnSet);
        q.exec(QStringLiteral("SELECT ActId, Amt FROM StkSet1 ORDER BY ActId"));
        QList<std::pair<long long, double>> out;
        while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toDouble()});
        return out;
    }
};

TEST_F(CapitalProfitTest, ANewFirmsCapitalWithoutBalanceCarriesTheProfit) {
    partner(QStringLiteral("Ram"), 0, 0);
    groupWith("Sales S", "SALE", "Sales", -14727.75);
    groupWith("Debtors", "ASST", "Customer", 14727.75);
    Money profit;
    const QList<PLLine> lines = bs({{}, false, {}}, &profit);
    EXPECT_EQ(profit, Money::fromDouble(14727.75));
    // No balance and no share: the group alone, with the whole profit.
    EXPECT_EQ(capitalEntries(lines), (QList<Half>{{"Capital Account", 14727.75}}));
    expectTally(lines, 14727.75);
    // The message is for a firm that has no capital account. Ram's account exists, even with
    // neither balance nor share, so it must stay silent.
    EXPECT_FALSE(prompter().showed(kNoCapitalText));
}

TEST_F(CapitalProfitTest, ACapitalNettingToADebitStillTakesTheProfitOnTheLiabilitiesSide) {
    // A debit of 2000 against a profit of 5000 leaves a credit of 3000, so the group belongs on
    // the left with a positive amount although its accounts net to a debit.
    const long long ram = partner(QStringLiteral("Ram"), 2000, 100);  // drawings
    groupWith("Sales S", "SALE", "Sales", -5000);
    groupWith("Debtors", "ASST", "Customer", 3000);
    // Accounts are shown here, so the right column has Customer under Debtors as well, and the
    // tally has to skip it.
    const QList<PLLine> lines = bs({{}, true, {}});
    EXPECT_EQ(capitalEntries(lines), (QList<Half>{{"Capital Account", 3000},
                                                  {"Ram 's Capital", 3000},
                                                  {"Balance = 2000.00 Dr", 0},
                                                  {"Add profit 100% = 5000", 0}}));
    expectTally(lines, 3000);
    EXPECT_EQ(keptCapitals(), (QList<std::pair<long long, double>>{{ram, 3000}}));

    // Drawings beyond the profit: the group shows the debit on the left.
    groupWith("Cash", "CASH", "Cash", -6000);
    // Ram's debit rises to 8000, which the profit of 5000 no longer covers: 3000 remains as a
    // debit. The amount stays in the left column with a minus sign and does not move across to the
    // assets.
    exec(session->cnDat, QStringLiteral("UPDATE OpBal SET OpAmt = 8000 WHERE ActId = ?"), {ram});
    const QList<PLLine> beyond = bs({{}, false, {}});
    ASSERT_FALSE(capitalEntries(beyond).isEmpty());
    EXPECT_EQ(capitalEntries(beyond).first(), (Half{"Capital Account", -3000}));
}

TEST_F(CapitalProfitTest, PartnersWithoutBalanceEachGetTheirShare) {
    const long long ram = partner(QStringLiteral("Ram"), 0, 50);
    const long long shyam = partner(QStringLiteral("Shyam"), 0, 50);
    // He has no effect on the figures. If he were listed, the entries and the kept capitals below
    // would each come out longer than expected.
    partner(QStringLiteral("Sleeping"), 0, 0);  // neither balance nor share: not listed
    groupWith("Sales S", "SALE", "Sales", -1000);
    groupWith("Debtors", "ASST", "Customer", 1000);
    const QList<PLLine> lines = bs({{}, false, {}});
    // A balance of exactly 0 is captioned Dr. Each partner's 500 is nothing but the share of the
    // profit.
    EXPECT_EQ(capitalEntries(lines), (QList<Half>{{"Capital Account", 1000},
                                                  {"Ram 's Capital", 500},
                                                  {"Balance = 0.00 Dr", 0},
                                                  {"Add profit 50% = 500", 0},
                                                  {"Shyam 's Capital", 500},
                                                  {"Balance = 0.00 Dr", 0},
                                                  {"Add profit 50% = 500", 0}}));
    expectTally(lines, 1000);
    EXPECT_EQ(keptCapitals(), (QList<std::pair<long long, double>>{{ram, 500}, {shyam, 500}}));
}

// A new firm's openings saved with a difference of 75,000.00 Cr: account
// 13, which the opening screen files under Current Assets, stands once, as
// the closing line. The columns agree at 40,000.00 (creditors; cash 5,000 +
// debtors 1,00,000 + deposit 10,000 - 75,000), at 37,000.00 after drawings
// of 3,000 from the cash, and at 42,000.00 after a credit sale of 5,000,
// which the profit and loss account and the trial balance also show.
TEST_F(CapitalProfitTest, AnOpeningDifferenceIsCountedOnceAndTheColumnsAgree) {
    const long long ram = partner(QStringLiteral("Ram"), 0, 100);
    const long long debtor = addAccount(QStringLiteral("Patil Traders"), 4);
    const long long creditor = addAccount(QStringLiteral("Kulkarni Steel"), 5);
    const long long deposit = addAccount(QStringLiteral("Deposit"), 19);
    // Accounts 1 and 2, like groups 2, 4, 5, 6 and 19, are used by id and not created here.
    const long long cash = 1, sales = 2;
    // Run before the opening book is saved, so that account 13 is there to take the difference.
    ASSERT_TRUE(EnsureReservedAccounts(*session).ok);
    OpeningBook book;
    // The debits come to 115,000 and the credit to 40,000, which leaves 75,000 to be balanced on
    // the credit side. Amount and side are passed as text, the form an opening line holds them in.
    for (const auto& [actId, amount, side] :
         {std::tuple{debtor, "100000", "Dr"}, std::tuple{cash, "5000", "Dr"},
          std::tuple{deposit, "10000", "Dr"}, std::tuple{creditor, "40000", "Cr"}}) {
        OpeningLine l;
        l.actId = actId;
        l.amount = QString::fromLatin1(amount);
        l.side = QString::fromLatin1(side);
        book.lines.append(l);
    }
    ASSERT_TRUE(SaveOpeningBalances(*session, book).ok);
    ASSERT_EQ(
        count(mst(), QStringLiteral("ActMst"), QStringLiteral("ActId = 13 AND ActGrpId = 19")), 1);

    // Picks the group-level entries of the right column. An entry counts if it has a group id or a
    // caption other than the blank, so the closing stock and difference lines are kept while
    // unused halves are dropped.
    auto assets = [](const QList<PLLine>& lines) {
        QList<Half> out;
        for (const PLLine& l : lines)
            if (l.actId2 == 0 && (l.grpId2 > 0 || l.part2 != QStringLiteral(" ")))
                out.append(rightOf(l));
        return out;
    };
    const QList<PLLine> opening = bs({{}, false, {}});
    // Current Assets shows the deposit of 10,000 alone. If account 13 were also counted in its
    // group, this line would be -65,000 and the difference would be taken off twice.
    EXPECT_EQ(assets(opening), (QList<Half>{{"Cash-in-hand", 5000},
                                            {"Sundry Debtors", 100000},
                                            {"Current Assets", 10000},
                                            {"Closing stock value.", 0},
                                            {"Opening Balance Difference ", -75000}}));
    expectTally(opening, 40000);

    // The drawings debit Ram and credit the cash, so both columns fall by 3,000. With no profit
    // yet, the capital stands on the left as -3000.
    addVoucher(yearStart().addDays(10), {ram, kCapitalGroupId, "1", 3000}, {{cash, 2, "2", 3000}});
    const QList<PLLine> drawn = bs({{}, false, {}});
    EXPECT_EQ(capitalEntries(drawn).first(), (Half{"Capital Account", -3000}));
    expectTally(drawn, 37000);

    // The sale adds 5,000 to the debtors and 5,000 to the profit, which lifts Ram's capital from
    // -3000 to 2000: 2000 + 40,000 = 42,000.
    addVoucher(yearStart().addDays(20), {debtor, 4, "1", 5000}, {{sales, 6, "2", 5000}}, 69,
               QStringLiteral("JV"), 2);
    Money profit;
    expectTally(bs({{}, false, {}}, &profit), 42000);
    EXPECT_EQ(profit, Money::fromDouble(5000));
    // Right less left at group level is the net profit, worked out here from the lines and not
    // from a figure the build reports. Blank halves add 0.
    Money net;
    for (const PLLine& l : pnl({})) {
        if (l.actId2 == 0) net += Money::fromVariant(l.val2);
        if (l.actId1 == 0) net -= Money::fromVariant(l.val1);
    }
    EXPECT_EQ(net, profit);

    // The trial balance gets a run id of its own, so the fixture's runId is left alone.
    long long tb = 0;
    ASSERT_TRUE(BuildTBRun(*session, session->dtFinYrTo, tb).ok);
    QSqlQuery q(session->cnWork);
    q.prepare(QStringLiteral("SELECT ActId, Amt FROM TBStd WHERE TBStdId = ?"));
    q.addBindValue(tb);
    ASSERT_TRUE(q.exec());
    // Debits are positive and credits negative in the trial balance, so a complete one adds up to
    // 0. That holds here because account 13 is in it with its -75,000.
    Money sum, difference;
    while (q.next()) {
        sum += Money::fromVariant(q.value(1));
        if (q.value(0).toLongLong() == kOpeningDifferenceAccountId)
            difference = Money::fromVariant(q.value(1));
    }
    EXPECT_TRUE(sum.isZero()) << sum.toString().toStdString();
    EXPECT_EQ(difference, Money::fromDouble(-75000));
}

// A new firm's opening stock of 1,00,000.00 (500 kg at 200.00) saved by the
// opening stock entry, and one credit sale of 50,000.00. The balance sheet
// starts from the stock the profit and loss account counts, so both show a
// profit of 50,000.00, and its columns agree at 50,000.00 (capital and
// profit; debtors 50,000 + closing stock 1,00,000 - opening difference
// 1,00,000), first with the opening balances' stock value left empty, then
// with it typed there.
TEST_F(CapitalProfitTest, AnOpeningStockFromItsEntryGivesBothStatementsOneProfit) {
    partner(QStringLiteral("Ram"), 0, 100);
    const long long debtor = addAccount(QStringLiteral("Patil Traders"), 4);
    addVoucher(yearStart().addDays(20), {debtor, 4, "1", 50000}, {{2, 6, "2", 50000}});
    QList<OpeningStockLine> yarn{{0, 1, 500, 1, 200, 0, 0}};
    ASSERT_TRUE(saveOpeningStock(*session, OpeningStockTable::Store,
                                 {session->intSelNewId, session->intSelOldId, session->intLocId, 0,
                                  session->intUserId},
                                 yarn, {})
                    .ok);
    // Opening and closing stock are equal and cancel out in the profit and loss account, so its
    // profit is just the sale. A balance sheet that left out the opening stock would show 150,000.
    const StockValues stock{Money::fromDouble(100000), Money::fromDouble(100000)};
    // The order matters: the typed value stays in the books once saved, so the pass with it left
    // empty has to come first.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "stock value typed" : "stock value left empty");
        if (typed) {
            ASSERT_TRUE(EnsureReservedAccounts(*session).ok);
            OpeningBook book;
            // The book holds a stock value and no lines. It is the same 100,000 the stock entry
            // gives, so a figure that counted both would come to 200,000.
            book.stockValue = QStringLiteral("100000");
            ASSERT_TRUE(SaveOpeningBalances(*session, book).ok);
        }
        WriteResult notes;
        // The text has two decimals in both passes, even when the value was typed as plain 100000.
        EXPECT_EQ(OpeningStockText(*session, notes), QStringLiteral("100000.00"));
        Money net;
        for (const PLLine& l : pnl({{}, {}, false, stock})) {
            if (l.actId2 == 0) net += Money::fromVariant(l.val2);
            if (l.actId1 == 0) net -= Money::fromVariant(l.val1);
        }
        EXPECT_EQ(net, Money::fromDouble(50000));
        Money profit;
        // Built after the profit and loss run, so that the latest run is the balance sheet when
        // expectTally prints it.
        const QList<PLLine> lines = bs({{}, false, stock}, &profit);
        EXPECT_EQ(profit, net);
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(rightOf(lines[lines.size() - 2]), (Half{"Closing stock value.", 100000}));
        EXPECT_EQ(rightOf(lines.last()), (Half{"Opening Balance Difference ", -100000}));
        expectTally(lines, 50000);
    }
}

TEST_F(FinalAccountsTest, NoCapitalAccountIsToldAndTheRunStillBuilt) {
    groupWith("Debtors", "ASST", "Customer", 400);
    const QList<PLLine> lines = bs({{}, false, {}});
    // The message comes as a note on a build that succeeded: bs() has already checked that the
    // result is ok, and the lines below are there to be read.
    EXPECT_TRUE(prompter().showed(kNoCapitalText));
    EXPECT_EQ(prompter().titles().last(), kTitleInformative);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(rightOf(lines[0]), (Half{"Debtors", 400}));
}

// The caption gives the exact product without trailing zeros, unlike the capital's amount, which
// is rounded to the paisa. 999.99 at 12.5% reads 124.99875, and 333.30 reads 333.3. A profit of 0
// counts as a profit, and a loss keeps its minus sign.
TEST_F(FinalAccountsTest, ProfitShareCaptionsComputeInDecimalFromTheStoredShare) {
    const struct {
        double profit, share;
        const char* caption;
    } cases[] = {{1000, 50, "Add profit 50% = 500"},
                 {-1000, 50, "Deduct loss 50% =-500"},
                 {1000, 33.33, "Add profit 33.33% = 333.3"},
                 {0, 25, "Add profit 25% = 0"},
                 {999.99, 12.5, "Add profit 12.5% = 124.99875"}};
    for (const auto& c : cases)
        EXPECT_EQ(ProfitShareCaption(Money::fromDouble(c.profit), c.share),
                  QString::fromLatin1(c.caption));
}

// Gross profit is 1700 - 700 = 1000 and net profit 1000 + 50 - 300 = 750. The stored text covers
// the whole page; the checks after it spell out the lines that matter, so a failure points at the
// block concerned.
TEST_F(FinalAccountsTest, ProfitAndLossTextShowsGrossAndNetBlocks) {
    session->strCompName = QStringLiteral("Shree Ganesh Traders");
    groupWith("Purchase P", "PURC", "Purchases", 700);
    groupWith("Sales S", "SALE", "Sales", -1700);
    groupWith("Office", "EXPN", "Rent", 300);
    groupWith("Income I", "INCO", "Interest", -50);
    pnl({{}, {}, false, {}});
    const QByteArray text = file(false);
    test::expectGolden(QStringLiteral("PNL.txt"), text);
    const QList<QByteArray> lines = text.split('\n');
    // Gives the index of the first line containing the text, or -1. The order of the page
    // therefore matters: Gross Profit is found at the end of section 1, not where it is brought
    // forward.
    auto at = [&](const QByteArray& t) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(t)) return i;
        return -1;
    };
    // The body lines begin with the SI control byte and a margin of two blanks. After that each
    // half has 50 places for the caption and 15 for the amount, with two blanks between the
    // halves.
    const QByteArray si = "\x0f  ";
    const int gross = at("Gross Profit");
    ASSERT_GT(gross, 0);
    EXPECT_EQ(lines[gross], si + "Gross Profit" + QByteArray(38, ' ') + "     1000.00   \r");
    const QByteArray rule = si + QByteArray(50, ' ') + QByteArray(15, '-') + QByteArray(52, ' ') +
                            QByteArray(15, '-') + "\r";
    EXPECT_EQ(lines[gross + 1], rule);
    // The gross profit is added to the left so that both sides close at the same figure: 700 +
    // 1000 = 1700.
    EXPECT_EQ(lines[gross + 2], si + QByteArray(50, ' ') + "     1700.00   " + QByteArray(52, ' ') +
                                    "     1700.00   \r");
    EXPECT_EQ(lines[gross + 3], rule);
    EXPECT_EQ(lines[gross + 4], si + "\r");
    // The right caption starts after 50 + 15 + 2 = 67 places. Gross profit closes the left of
    // section 1 and opens the right of section 2.
    EXPECT_EQ(lines[gross + 5], si + QByteArray(67, ' ') + "Gross Profit" + QByteArray(38, ' ') +
                                    "     1000.00   \r");
    // Section 2: 1000 + 50 on the right, 300 on the left.
    const int net = at("Net Profit");
    ASSERT_GT(net, gross);
    EXPECT_EQ(lines[net], si + "Net Profit" + QByteArray(40, ' ') + "      750.00   \r");
    // 300 + 750 on the left equals 1000 + 50 on the right.
    EXPECT_EQ(lines[net + 2], si + QByteArray(50, ' ') + "     1050.00   " + QByteArray(52, ' ') +
                                  "     1050.00   \r");
    // Body lines: the left amount Dr/Cr, the right one Cr above 0.
    EXPECT_EQ(lines[at("Purchase P")],
              si + AlignText(50, "Purchase P", 0).toLatin1() + "      700.00 Dr" + "  " +
                  AlignText(50, " ", 0).toLatin1() + QByteArray(15, ' ') + "\r");
    EXPECT_TRUE(
        lines[at("Sales S")].endsWith("Sales S" + QByteArray(43, ' ') + "     1700.00 Cr\r"));
    // Every page is 65 counted lines and the 3-line footer.
    EXPECT_EQ((lines.size() - 1) % 68, 0);

    // A loss: the end block on the right.
    groupWith("Office 2", "EXPN", "Salary", 2000);
    pnl({{}, {}, false, {}});
    const QList<QByteArray> lossLines = file(false).split('\n');
    bool found = false;
    // Net Loss has to start at the right half. The extra 2000 of salary turns the 750 into -1250,
    // and a loss is added to the side that falls short.
    for (const QByteArray& l : lossLines)
        found = found || l.startsWith(si + QByteArray(67, ' ') + "Net Loss");
    EXPECT_TRUE(found);
}

TEST_F(FinalAccountsTest, BalanceSheetTextCentresTheCompanyAndTotalsWithoutDrCr) {
    session->strCompName = QStringLiteral("Ten Chars!");
    const long long c1 = addAccount(QStringLiteral("Ram"), kCapitalGroupId);
    addOpening(c1, kCapitalGroupId, -5000);
    exec(mst(), QStringLiteral("INSERT INTO ActExt (ActExtId, ActId, CapShare) VALUES (1, ?, 100)"),
         {c1});
    groupWith("Debtors", "ASST", "Customer", 5000);
    bs({{}, true, {}});
    const QByteArray text = file(true);
    test::expectGolden(QStringLiteral("BS.txt"), text);
    const QList<QByteArray> lines = text.split('\n');
    // The ten letters get 33 blanks in front of them to stand in the middle. A name of 64 letters,
    // tried at the end of this test, gets none.
    EXPECT_EQ(lines[1], "\x12" + QByteArray(33, ' ') + "\x0e\x0fTen Chars!\x12\r");
    const QByteArray si = "\x0f  ";
    int total = -1;
    // A total line has no caption, so it starts with 50 blanks before the amount. The loop runs to
    // the end and keeps the last match.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(si + QByteArray(50, ' ') + "     5000.00")) total = i;
    ASSERT_GT(total, 0);
    EXPECT_EQ(lines[total], si + QByteArray(50, ' ') + "     5000.00   " + QByteArray(52, ' ') +
                                "     5000.00   \r");
    EXPECT_TRUE(text.contains("Capital Account" + QByteArray(35, ' ') + "     5000.00 Cr"));
    EXPECT_TRUE(text.contains("Debtors" + QByteArray(43, ' ') + "     5000.00 Dr"));
    // Account captions are set in by three blanks under their group.
    EXPECT_TRUE(text.contains("   Customer"));

    // The heading takes the name from the session at print time, so the same run can be printed
    // again without another build.
    session->strCompName = QString(64, u'N');
    EXPECT_TRUE(file(true).contains("\r\n\x12\x0e\x0f" + QByteArray(64, 'N')));
}

// The dot-matrix texts go to the company's local print folder, where the
// schedules' text goes too, and the printer gets the file's bytes.
TEST_F(FinalAccountsTest, PrintedTextsAreWrittenInTheLocalFolder) {
    groupWith("Sales S", "SALE", "Sales", -1700);
    const QString local = QDir(session->dataFolder()).filePath(QStringLiteral("local"));
    // The folder has to exist on disk before the print setting points to it.
    ASSERT_TRUE(QDir().mkpath(local));
    // Other print settings are cleared first, so the row added next is the only one that can name
    // a local folder.
    exec(session->cnSet, QStringLiteral("DELETE FROM PrintSet"));
    exec(session->cnSet,
         QStringLiteral("INSERT INTO PrintSet (PrintSetId, NewId, LocFldr) VALUES (1, ?, ?)"),
         {companyId, local});
    for (bool balanceSheet : {false, true}) {
        balanceSheet ? bs({{}, false, {}}) : pnl({{}, {}, false, {}});
        const PLPrintRequest rq{runId, yearStart(), session->dtFinYrTo, FinalPaper::A4, 1, {}};
        // A new port for each statement, so the job count below is for this print alone.
        test::RecordingPrinterPort port;
        const WriteResult st =
            balanceSheet ? PrintBSText(*session, rq, port) : PrintPNLText(*session, rq, port);
        ASSERT_TRUE(st.ok) << st.message().toStdString();
        const QString name = balanceSheet ? kBSTextFile : kPNLTextFile;
        // The data folder must stay without the file, or the local folder would be getting a
        // second copy and not the print itself.
        EXPECT_FALSE(QFile::exists(QDir(session->dataFolder()).filePath(name))) << balanceSheet;
        const QByteArray text = test::readFileBytes(QDir(local).filePath(name));
        EXPECT_TRUE(text.contains(balanceSheet ? "Balance Sheet" : "Sales S")) << balanceSheet;
        ASSERT_EQ(port.jobs.size(), 1);
        EXPECT_EQ(port.jobs[0].bytes, text);
    }
}

// A text that cannot reach the printer is told by the error's kind: a
// missing path or printer by their own texts, any other error by its number
// and text under "Error"; the run itself stands.
TEST_F(FinalAccountsTest, AFailedCopyToThePrinterIsToldByItsKind) {
    groupWith("Sales S", "SALE", "Sales", -1700);
    const struct {
        int number;
        const char* text;
        const char* title;
    } cases[] = {
        {kDeliveryPathNotFound, "Network Error.", "Message"},
        {kDeliveryBadPrinterName, "Invalid Printer Name.", "Message"},
        {kDeliveryIoError, "57\nThe printer is not ready.", "Error"},
    };
    // Each statement is built once and then printed three times from the same run. That works
    // because a failed delivery leaves the run in the work tables.
    for (bool balanceSheet : {false, true}) {
        balanceSheet ? bs({{}, false, {}}) : pnl({{}, {}, false, {}});
        const PLPrintRequest rq{runId, yearStart(), session->dtFinYrTo, FinalPaper::A4, 1, {}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (balanceSheet ? " balance sheet" : " P&L"));
            test::RecordingPrinterPort port;
            port.fail = true;
            port.failNumber = c.number;
            const WriteResult st =
                balanceSheet ? PrintBSText(*session, rq, port) : PrintPNLText(*session, rq, port);
            // A delivery failure does not make the print fail: the result stays ok and the failure
            // is told in its last note. A caller that looks at ok alone would miss it.
            ASSERT_TRUE(st.ok);
            ASSERT_FALSE(st.notes.isEmpty());
            EXPECT_EQ(st.notes.last().text, QString::fromLatin1(c.text));
            EXPECT_EQ(st.notes.last().title, QString::fromLatin1(c.title));
            EXPECT_EQ(st.notes.last().icon, MsgIcon::Critical);
        }
    }
}

// Neither "12 inch" nor "A4 Size": one page, no breaks however long the run,
// the footer straight after the last total line.
TEST_F(FinalAccountsTest, UnpagedTextsAreOnePageWithTheFooterAfterTheTotals) {
    const long long c1 = addAccount(QStringLiteral("Ram"), kCapitalGroupId);
    addOpening(c1, kCapitalGroupId, -5000);
    exec(mst(), QStringLiteral("INSERT INTO ActExt (ActExtId, ActId, CapShare) VALUES (1, ?, 100)"),
         {c1});
    groupWith("Debtors", "ASST", "Customer", 5000);
    groupWith("Sales S", "SALE", "Sales", -1000);
    groupWith("Purchase P", "PURC", "Purchases", 700);
    for (int i = 0; i < 80; ++i) {  // more rows on each side than an A4 page holds
        const QString n = QString::number(i);
        groupWith(QStringLiteral("Office ") + n, QStringLiteral("EXPN"),
                  QStringLiteral("Rent ") + n, 1);
        groupWith(QStringLiteral("Debtors ") + n, QStringLiteral("ASST"),
                  QStringLiteral("Buyer ") + n, 1);
    }
    // The footer's rule is 80 dashes after a control byte of its own, unlike the rules of the
    // body, which start with SI and stand under the amounts.
    const QByteArray footerRule = "\x12" + QByteArray(80, '-') + "\r";
    for (bool balanceSheet : {false, true}) {
        balanceSheet ? bs({{}, true, {}}) : pnl({{}, {}, true, {}});
        PLPrintRequest rq;
        rq.paper = FinalPaper::Unpaged;
        const QList<QByteArray> lines = file(balanceSheet, rq).split('\n');
        ASSERT_GT(lines.size(), 90) << balanceSheet;
        int pages = 0;
        for (const QByteArray& l : lines) pages += l.contains("Page No : ") ? 1 : 0;
        EXPECT_EQ(pages, 1) << balanceSheet;
        // The last lines: the closing rule, then the footer (rule, page, blank).
        const int n = int(lines.size()) - 1;  // after the last CR LF
        EXPECT_TRUE(lines[n - 4].startsWith("\x0f  " + QByteArray(50, ' ') + "-----"))
            << balanceSheet;
        EXPECT_EQ(lines[n - 3], footerRule) << balanceSheet;
        EXPECT_EQ(lines[n - 2], QByteArray(67, ' ') + "Page No : 1\r") << balanceSheet;
        EXPECT_EQ(lines[n - 1], "\r") << balanceSheet;
        // An A4 print of the same run breaks into pages of 65 and 3.
        EXPECT_EQ((file(balanceSheet).split('\n').size() - 1) % 68, 0) << balanceSheet;
    }
}

TEST_F(FinalAccountsTest, TemplatesTakeTheRunTheCompanyAndTheProfit) {
    // No run 7 is built here. The settings are put together from the request and the session
    // alone, so the id just has to turn up in the selection.
    PLPrintRequest rq{7, QDate(2023, 4, 1),        QDate(2023, 6, 30), FinalPaper::A4,
                      1, Money::fromDouble(1234.5)};
    const ReportRunSettings pnlRun = PNLTemplateRun(*session, rq);
    EXPECT_TRUE(pnlRun.reportFileName.endsWith(kPNLTemplate));
    EXPECT_EQ(pnlRun.selectionFormula,
              QStringLiteral("{PLStd.PLStdId} = 7 And {PLStd.PLStdId} = {PLStdDiff.PLStdId}"));
    EXPECT_EQ(pnlRun.formulas.value(3),
              QStringLiteral("OnDate = 'From 01/04/2023  To 30/06/2023'"));
    const ReportRunSettings bsRun = BSTemplateRun(*session, rq);
    // A balance sheet is dated by its closing day, while the profit and loss account names both
    // ends of the period. The profit is handed over as the plain number 1234.5.
    EXPECT_EQ(bsRun.formulas.value(3), QStringLiteral("OnDate = '30/06/2023'"));
    EXPECT_EQ(bsRun.formulas.value(4), QStringLiteral("CurDiff = 1234.5"));
    EXPECT_EQ(bsRun.dataFiles.value(1), session->strWorkDbPath);

    // The shipped templates lay a run out.
    groupWith("Purchase P", "PURC", "Purchases", 700);
    groupWith("Sales S", "SALE", "Sales", -1700);
    pnl({{}, {}, false, {}});
    // The profit and loss pass comes first because it uses the run just built. The balance sheet
    // pass then builds its own, so runId has to be read into the request after that.
    for (bool balanceSheet : {false, true}) {
        if (balanceSheet) {
            groupWith("Debtors", "ASST", "Customer", 5000);
            bs({{}, false, {}});
        }
        // The runner is reset before the settings are applied, since a reset afterwards would wipe
        // them.
        ReportRunner runner;
        runner.Reset();
        PLPrintRequest run{runId, yearStart(), session->dtFinYrTo, FinalPaper::A4, 1, {}};
        (balanceSheet ? BSTemplateRun(*session, run) : PNLTemplateRun(*session, run))
            .applyTo(runner);
        RenderedReport report;
        ASSERT_FALSE(runner.render(&report).failed());
        const QString all = report.lines().join(u'\n');
        EXPECT_TRUE(
            all.contains(balanceSheet ? QStringLiteral("Debtors") : QStringLiteral("Sales S")))
            << all.toStdString();
    }
}

TEST_F(FinalAccountsTest, ListCarriesTheGrossProfitAndBalancesItsTotals) {
    groupWith("Purchase P", "PURC", "Purchases", 700);
    groupWith("Sales S", "SALE", "Sales", -1000);
    groupWith("Sales T", "SALE", "Returns", 50);  // a sales group netting a debit
    groupWith("Office", "EXPN", "Rent", 100);
    pnl({{}, {}, false, {}});
    WriteResult st;
    const PLBSList list = FillPLBSList(*session, PLBSKind::ProfitAndLoss, runId, st);
    ASSERT_TRUE(st.ok);
    // Puts the row's own text, the left caption, in front of its first three sub-items, giving the
    // four visible columns as one list.
    auto row = [&](int i) {
        const ListRow& r = list.model.rows[i];
        return QStringList{r.text} + r.subItems.mid(0, 3);
    };
    // Section 1: P | -, - | S, - | T; then the gross profit block.
    ASSERT_EQ(list.model.rows.size(), 10);
    EXPECT_EQ(row(0), (QStringList{"Purchase P", "700.00 Dr", " ", " "}));
    EXPECT_EQ(row(1), (QStringList{" ", " ", "Sales S", "1000.00 Cr"}));
    EXPECT_EQ(row(2), (QStringList{" ", " ", "Sales T", "50.00 Dr"}));
    // Sales T nets to a debit and lowers the sales side: 1000 - 50 - 700 = 250. Both columns then
    // close at 950.
    EXPECT_EQ(row(3), (QStringList{"Gross Profit", "250.00", " ", " "}));
    EXPECT_EQ(list.looks[3][1].ink, PLInk::Blue);
    EXPECT_TRUE(list.looks[3][1].bold);
    EXPECT_EQ(row(4), (QStringList{" ", "950.00", " ", "950.00"}));
    EXPECT_EQ(list.looks[4][3].ink, PLInk::Magenta);
    EXPECT_EQ(row(5), (QStringList{" ", " ", " ", " "}));
    EXPECT_EQ(row(6), (QStringList{" ", " ", "Gross Profit", "250.00"}));
    EXPECT_EQ(row(7), (QStringList{"Office", "100.00 Dr", " ", " "}));
    // A group half: bold, its amount blue (red for a credit on the left).
    EXPECT_TRUE(list.looks[7][0].bold);
    EXPECT_EQ(list.looks[7][1].ink, PLInk::Blue);
    // On the right the debit of Sales T is blue and the credit of Sales S red, so the colour
    // follows the sign there too.
    EXPECT_EQ(list.looks[2][3].ink, PLInk::Blue);
    EXPECT_EQ(list.looks[1][3].ink, PLInk::Red);
    // 250 brought forward less 100 for the office leaves 150, and the left closes at 100 + 150 =
    // 250, equal to the right.
    EXPECT_EQ(row(8), (QStringList{"Net Profit", "150.00", " ", " "}));
    EXPECT_EQ(row(9), (QStringList{" ", "250.00", " ", "250.00"}));
    // Of the id columns only the first keeps a sliver of width.
    ASSERT_EQ(list.model.columns.size(), 8);
    EXPECT_EQ(list.model.columns[4].width, 100);
    EXPECT_EQ(list.model.columns[5].width, 0);

    // The ids ride along for the drill-down; added rows offer nothing.
    const PLBSOffer offer = PLBSRowOffer(list.model.rows[0]);
    // The left half of the first row is a group, which is offered as 'G'. Its right half is blank
    // and has the kind 0, meaning there is nothing to open.
    EXPECT_EQ(offer.left.kind, 'G');
    EXPECT_EQ(offer.right.kind, 0);
    EXPECT_TRUE(PLBSRowOffer(list.model.rows[4]).empty());
}

}  // namespace
