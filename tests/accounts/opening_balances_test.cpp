// Opening balances of a year: totals and the difference account, the save
// with the reserved accounts 13 and 14, the bill-wise break-up and the single
// opening items of party accounts, and the register.
#include <QFile>
#include <QSqlRecord>

#include "accounts/account_balances.h"
#include "accounts/bill_adjust.h"
#include "accounts/bill_items.h"
#include "accounts/opening_balances.h"
#include "accounts/opening_register.h"
#include "accounts_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "golden.h"

namespace hal::test {

namespace {

// Amounts are text, as typed in the grid, so "5000" and "5000.00" can both be tried. The name, the
// code and the break-up flag keep their defaults: the saves here have to work from the account id,
// amount, side and remark.
OpeningLine line(long long actId, const QString& amount, const QString& side,
                 const QString& remark = {}) {
    OpeningLine l;
    l.actId = actId;
    l.amount = amount;
    l.side = side;
    l.remark = remark;
    return l;
}

// The kind decides the side of a bill: its sign comes from BreakUpSign(docId), so a test picks
// debit or credit by passing kSales or kPurchase. Both dates lie before the year's start of
// 2023-04-01. An agA1Id of 0 stands for a bill that has no row in AgA1 yet; bills read back by
// LoadBreakUp bring their stored ids.
BreakUpItem bill(int docId, const QString& no, const QString& amount, long long agA1Id = 0) {
    BreakUpItem b;
    b.docId = docId;
    b.docPref = QStringLiteral("SI");
    b.docNo = no;
    b.docDate = QDate(2023, 2, 10);
    b.dueDate = QDate(2023, 3, 12);
    b.amount = amount;
    b.sign = BreakUpSign(docId);
    b.agA1Id = agA1Id;
    return b;
}

constexpr int kSales = 161;     // a debit-side kind
constexpr int kPurchase = 170;  // a credit-side kind
// The kind adjustBy writes on its receipts. The query for the receipt given back on account spells
// it out as 67, so the two have to change together.
constexpr int kReceipt = 67;

}  // namespace

// Works on one company and year with a debtor in group 4 and a creditor in group 5, whose openings
// become open items when saved. A test hands save() a whole book and reads the outcome from the
// tables: stored() gives the balances in OpBal, items() the open items in AgA1 with their
// adjustments in AgA2.
class OpeningBalancesTest : public AccountsTest {
  protected:
    // The reserved accounts come first because a save books the difference under 13 and the stock
    // value under 14. A fatal failure here keeps the test body from running.
    void SetUp() override {
        AccountsTest::SetUp();
        ASSERT_TRUE(EnsureReservedAccounts(*session).ok);
        debtor = addAccount(QStringLiteral("Patil Traders"), 4, QStringLiteral("PT"));
        creditor = addAccount(QStringLiteral("Kulkarni Steel"), 5, QStringLiteral("KS"));
    }

    // The lines are the complete new state of the year, not a change to it: an account left out
    // loses its opening and its open item. Break-ups are keyed by account id. The result is
    // returned unchecked so that a test can also read the text of a refusal.
    WriteResult save(const QList<OpeningLine>& lines, const QString& stock = {},
                     const QHash<long long, BreakUp>& breakUps = {}) {
        OpeningBook book;
        book.lines = lines;
        book.stockValue = stock;
        book.breakUps = breakUps;
        return SaveOpeningBalances(*session, book);
    }
    // "ActId:OpAmt" of the stored rows, in stored order.
    QStringList stored() {
        QStringList rows;
        // Ordering by OpBalId gives the order in which the save wrote the rows: the grid's lines,
        // then account 13, then account 14. The expected lists in the tests depend on it.
        QSqlQuery q = runQuery(session->cnDat,
                               QStringLiteral("SELECT ActId, OpAmt, DocDate, SttsId, ActGrpId FROM "
                                              "OpBal ORDER BY OpBalId"));
        WriteResult read;
        while (q.next()) {
            rows << q.value(0).toString() + QLatin1Char(':') +
                        Money::fromVariant(q.value(1)).toString();
            // Each row read is also checked for the year's first day, status 1 and the group the
            // master holds for its account. These are EXPECT checks because a fatal assertion
            // cannot be used in a function that returns a value.
            EXPECT_EQ(q.value(2).toString(), QStringLiteral("2023-04-01"));
            EXPECT_EQ(q.value(3).toString(), QStringLiteral("1"));
            EXPECT_EQ(q.value(4).toLongLong(),
                      AccountGroupOf(mst(), q.value(0).toLongLong(), read));
        }
        return rows;
    }
    // Every open item and adjustment, for comparing before and after.
    QStringList items() {
        QStringList rows;
        // The ids are part of the text on purpose: an item deleted and written again under a new
        // id shows as a change even if its amounts are the same.
        for (const char* sql :
             {"SELECT AgA1Id, DocId, DocPref, DocNo, ActId, ActEffect, DocAmt, AgA1Ext, DueDate, "
              "File1Id, GrpId FROM AgA1 "
              "ORDER BY AgA1Id",
              "SELECT AgA2Id, AgA1Id, DocId, DocNo, ActId, AdjAmt FROM AgA2 ORDER BY AgA2Id"}) {
            QSqlQuery q = runQuery(session->cnDat, QString::fromLatin1(sql));
            while (q.next()) {
                QStringList cells;
                for (int c = 0; c < q.record().count(); ++c) cells << q.value(c).toString();
                rows << cells.join(QLatin1Char('|'));
            }
            rows << QStringLiteral("--");
        }
        return rows;
    }
    // A receipt of the party that adjusted `amount` against an item.
    void adjustBy(long long agA1Id, double amount, long long receiptNo) {
        // Only the AgA2 row is written, and the item in AgA1 keeps its full amount. The receipt is
        // a credit (effect '2') of the debtor, so agA1Id has to be an item of that account. DocAmt
        // equals AdjAmt, which means the receipt is wholly used up by this item. COALESCE gives
        // the first row the id 1 in an empty table.
        exec(
            session->cnDat,
            QStringLiteral("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, "
                           "DocNo, DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, "
                           "AdjAmt, AgA2Ext) VALUES ((SELECT COALESCE(MAX(AgA2Id), 0) + 1 FROM "
                           "AgA2), ?, ?, ?, 0, ?, 'RV', ?, '2023-05-02', '2023-05-02', 0, 4, ?, "
                           "'2', ?, ?, '')"),
            {agA1Id, companyId, yearId, kReceipt, receiptNo, debtor, amount, amount});
    }
    long long openingItemOf(long long actId) {
        // DocId -1 marks the single opening item, as against the bills of a break-up, which carry
        // their own kind. The result is 0 when the account has no such item, and the tests read
        // that as proof that it is gone.
        return qint64(shownRead(appPrompter(), [&](WriteResult& st) {
            return GetSqlNumber(session->cnDat,
                                QStringLiteral("SELECT AgA1Id FROM AgA1 WHERE DocId = -1 AND "
                                               "ActId = ?"),
                                {actId}, st);
        }));
    }

    long long debtor = 0;
    long long creditor = 0;
};

TEST_F(OpeningBalancesTest, AnEmptyYearOpensBlankAndSavesNothing) {
    WriteResult named;
    EXPECT_EQ(AccountName(*session, 13, named), QStringLiteral("Opening Balance Difference"));
    EXPECT_EQ(AccountName(*session, 14, named), QStringLiteral("Closing Stock Value"));
    EXPECT_TRUE(named.notes.isEmpty());
    EXPECT_EQ(count(mst(), QStringLiteral("ActMst"),
                    QStringLiteral("ActId IN (13, 14) AND ActGrpId = 19 AND ActType = 'ASST'")),
              2);
    ASSERT_TRUE(EnsureReservedAccounts(*session).ok);  // a second opening adds nothing
    EXPECT_EQ(count(mst(), QStringLiteral("ActMst"), QStringLiteral("ActId IN (13, 14)")), 2);

    WriteResult read;
    EXPECT_TRUE(LoadOpeningGrid(*session, read).isEmpty());
    EXPECT_TRUE(StoredStockValue(*session, read).isEmpty());
    // With no lines and a blank stock box the difference is zero, and a zero is shown on the Dr
    // side.
    const OpeningTotals t = RecalcOpeningTotals({}, {});
    EXPECT_EQ(t.debit.toString(), QStringLiteral("0.00"));
    EXPECT_EQ(t.differenceText(), QStringLiteral("0.00 Dr"));

    // A stock value of 0 gives no row under account 14, yet the year's stock setting is still
    // written, with 0 as its value.
    ASSERT_TRUE(save({}, QStringLiteral("0")).ok);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("OpBal")), 0);
    EXPECT_EQ(
        count(session->cnSet, QStringLiteral("StkSet"),
              QStringLiteral("NewId = ? AND OldId = ? AND OpStkValBS = 0"), {companyId, yearId}),
        1);
}

TEST_F(OpeningBalancesTest, TheDifferenceAndTheStockValueKeepTheYearEven) {
    const long long cash = 1;
    struct Case {
        QString debit, credit, stock, shown;
        QStringList rows;
    };
    // The difference is credits less debits less stock, and a positive result is Dr. First case:
    // 1500 - 1000 - 200 = 300 Dr, stored as 13:300.00, and the four rows add up to zero (1000 -
    // 1500 + 300 + 200). Second case: 150 - 100 - 100 = -50, shown as 50.00 Cr and stored as
    // 13:-50.00. Debits are stored positive and credits negative.
    const QList<Case> cases = {
        {"1000",
         "1500",
         "200",
         "300.00 Dr",
         {"1:1000.00", "42:-1500.00", "13:300.00", "14:200.00"}},
        {"100", "150", "100", "50.00 Cr", {"1:100.00", "42:-150.00", "13:-50.00", "14:100.00"}},
        {"500", "500", "0", "0.00 Dr", {"1:500.00", "42:-500.00"}},
        // A negative stock value counts in the difference but gets no row.
        {"500", "500", "-20", "20.00 Dr", {"1:500.00", "42:-500.00", "13:20.00"}},
    };
    // The account gets the fixed id 42 because the expected rows name it in their text.
    const long long capital = addAccount(QStringLiteral("Capital"), 1, QStringLiteral("CAP"), 42);
    // The cases run one after the other on the same year without clearing it, so each save also
    // has to replace what the last one left. The third case, for example, must remove the rows of
    // 13 and 14 that the second wrote.
    for (const Case& c : cases) {
        const QList<OpeningLine> lines = {line(cash, c.debit, QStringLiteral("Dr")),
                                          line(capital, c.credit, QStringLiteral("Cr"))};
        EXPECT_EQ(RecalcOpeningTotals(lines, c.stock).differenceText(), c.shown);
        ASSERT_TRUE(save(lines, c.stock).ok);
        EXPECT_EQ(stored(), c.rows) << c.shown.toStdString();
    }
    // The grid shows the lines without accounts 13 and 14, the box the stock.
    WriteResult read;
    // The year now holds the last case, so OpBal has three rows: cash, capital and 20.00 under
    // account 13. Two of them come back, and the stored -500 of capital returns as the amount
    // 500.00 with the side Cr.
    const QList<OpeningLine> loaded = LoadOpeningGrid(*session, read);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[1].name, QStringLiteral("Capital"));
    EXPECT_EQ(loaded[1].code, QStringLiteral("CAP"));
    EXPECT_EQ(loaded[1].amount, QStringLiteral("500.00"));
    EXPECT_EQ(loaded[1].side, QStringLiteral("Cr"));
    EXPECT_FALSE(loaded[1].breakUp);
    // An opening counts in its group's balance at once.
    EXPECT_EQ(GetGrpBal(1, yearStart(), QStringLiteral("OP"), session->cnDat, companyId, yearId)
                  .toString(),
              QStringLiteral("-500.00"));
}

TEST_F(OpeningBalancesTest, AccountsAreFoundByBoundCodeAndName) {
    // Codes and names match without regard to case, and the blanks around a typed code are
    // dropped.
    EXPECT_EQ(AccountByCode(*session, QStringLiteral(" pt "))->actId, debtor);
    EXPECT_EQ(AccountByName(*session, QStringLiteral("patil traders"))->code, QStringLiteral("PT"));
    EXPECT_FALSE(AccountByCode(*session, QStringLiteral("XX")));
    // The typed text is bound as a value, so quotes and SQL words in it are plain characters that
    // match no code. Built into the statement as text, the OR would make the condition true for
    // each account.
    EXPECT_FALSE(AccountByCode(*session, QStringLiteral("' OR '1'='1")));
    EXPECT_FALSE(AccountByName(*session, QStringLiteral("x' OR ActName <> '")));
    const QList<OpeningLine> lines = {line(debtor, "5", "Dr"), line(creditor, "5", "Cr"),
                                      line(0, "", "")};
    // The answer is a row number counted from 1, with 0 for no repeat. The debtor stands at index
    // 0, so choosing it again at index 2 gives 1, which AccountRepeatMessage can show as it is.
    EXPECT_EQ(CheckAccountRepeat(lines, 2, debtor), 1);
    EXPECT_EQ(CheckAccountRepeat(lines, 0, debtor), 0);  // the row itself
    EXPECT_EQ(AccountRepeatMessage(1),
              QStringLiteral("This is account is already selected in row 1"));
    EXPECT_EQ(AccountNotFoundQuestion(QStringLiteral("New Party")),
              QStringLiteral("The following Account not found in master.\r\nNew Party\r\nDo you "
                             "want to add?"));
}

TEST_F(OpeningBalancesTest, BreakUpTotalsAndChecks) {
    struct Case {
        QString opening, side;
        QList<BreakUpItem> bills;
        QString total, onAccount, refusal;
    };
    // The bills are netted by side, and what is left of the opening is on account. Second case:
    // 6000 Dr - 1000 Cr = 5000 Dr, nothing left. Fourth case: 5000 - 6000 = -1000, shown as
    // 1000.00 Cr and refused. A list without bills is accepted, with the whole 5000 on account.
    const QList<Case> cases = {
        {"10000",
         "Dr",
         {bill(kSales, "1", "6000"), bill(kSales, "2", "4000")},
         "10000.00 Dr",
         "0.00 Dr",
         ""},
        {"5000",
         "Dr",
         {bill(kSales, "1", "6000"), bill(kPurchase, "2", "1000")},
         "5000.00 Dr",
         "0.00 Dr",
         ""},
        {"5000", "Dr", {bill(kSales, "1", "4000")}, "4000.00 Dr", "1000.00 Dr", kBreakUpMore},
        {"5000", "Dr", {bill(kSales, "1", "6000")}, "6000.00 Dr", "1000.00 Cr", kBreakUpMore},
        {"5000",
         "Dr",
         {bill(kPurchase, "1", "5000")},
         "5000.00 Cr",
         "0.00 Dr",
         kBreakUpNotMatching},
        {"5000", "Cr", {bill(kPurchase, "1", "5000")}, "5000.00 Cr", "0.00 Dr", ""},
        {"5000", "Dr", {}, "0.00 Dr", "5000.00 Dr", ""},
    };
    for (const Case& c : cases) {
        // The opening is passed without its side, so the totals compare amounts alone. That is why
        // 5000 of purchases against a 5000 Dr opening leaves 0.00 on account; the wrong side is
        // found by CheckBreakUpTotal, which is given the side and answers kBreakUpNotMatching.
        const Money opening = TypedAmount(c.opening);
        const BreakUpTotals t = OpDetCalNet(c.bills, opening);
        EXPECT_EQ(t.billsText() + ' ' + t.billsSide(), c.total);
        EXPECT_EQ(t.onAccountText() + ' ' + t.onAccountSide(), c.onAccount)
            << c.total.toStdString();
        EXPECT_EQ(CheckBreakUpTotal(t, opening, c.side), c.refusal) << c.total.toStdString();
    }
    // A zero and a blank amount get the same refusal; 0.01 already passes.
    EXPECT_EQ(CheckBreakUpRow(bill(kSales, "1", "0")), kBreakUpAmountZero);
    EXPECT_EQ(CheckBreakUpRow(bill(kSales, "1", "")), kBreakUpAmountZero);
    EXPECT_EQ(CheckBreakUpRow(bill(kSales, "1", "0.01")), QString());
    EXPECT_EQ(BreakUpKindByName(*session, QStringLiteral(" sales invoice ")), kSales);
    EXPECT_FALSE(BreakUpKindByName(*session, QStringLiteral("x' OR '1'='1")));
}

TEST_F(OpeningBalancesTest, ABrokenUpOpeningStoresItsBillsAndNoSingleItem) {
    // The account had a single opening item before it was broken up.
    ASSERT_TRUE(save({line(debtor, "10000", "Dr")}).ok);
    // Shows that the single item was there, so that the 0 after the break-up means it was removed.
    // If it stayed beside the bills, the opening would stand twice among the open items.
    ASSERT_NE(openingItemOf(debtor), 0);

    // The second bill's number typed with a trailing point.
    BreakUp b{{bill(kSales, "1", "6000"), bill(kSales, "2.", "4000")}, {}};
    ASSERT_TRUE(save({line(debtor, "10000", "Dr")}, {}, {{debtor, b}}).ok);
    EXPECT_EQ(openingItemOf(debtor), 0);
    // The number typed as "2." is stored as 2.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"),
                    QStringLiteral("DocId = 161 AND DocNo = 2 AND DocAmt = 4000")),
              1);
    // A bill of a break-up carries its account id in AgA1Ext, padded with blanks on the right to
    // eight characters. The single opening item has eight blanks there, so this field tells the
    // two apart.
    const QString marker = QString::number(debtor).leftJustified(8);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"),
                    QStringLiteral("DocId = 161 AND ActEffect = '1' AND DocPref = 'SI' AND "
                                   "DueDate = '2023-03-12' AND File1Id = 0 AND AgA1Ext = ? AND "
                                   "ActId = ? AND GrpId = 4"),
                    {marker, debtor}),
              2);

    WriteResult read;
    const QList<OpeningLine> loaded = LoadOpeningGrid(*session, read);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_TRUE(loaded[0].breakUp);
    QList<BreakUpItem> shown = LoadBreakUp(*session, debtor, read);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].docName, QStringLiteral("Sales Invoice"));
    EXPECT_EQ(shown[1].amount, QStringLiteral("4000.00"));
    EXPECT_EQ(shown[1].sideText(), QStringLiteral("Dr"));

    // A bill others adjusted can neither fall below their adjustments nor go.
    adjustBy(shown[0].agA1Id, 2500, 7);
    const QStringList before = items();
    // The bills read back keep their stored ids, which tie the edited amounts to the rows others
    // adjusted. 2000 + 8000 still makes 10000, so the total agrees and the refusal can come only
    // from the first bill falling below the 2500 adjusted against it.
    BreakUp lowered{shown, {}};
    lowered.items[0].amount = QStringLiteral("2000");
    lowered.items[1].amount = QStringLiteral("8000");
    WriteResult st = save({line(debtor, "10000", "Dr")}, {}, {{debtor, lowered}});
    EXPECT_EQ(st.message(), kBillAdjustedByOthers);
    // The second list holds the ids of stored bills the user deleted. The bill that stays is
    // raised to 10000 so that the total agrees here too, and the adjustment on the deleted bill is
    // what stops the save.
    BreakUp removed{{shown[1]}, {shown[0].agA1Id}};
    removed.items[0].amount = QStringLiteral("10000");
    st = save({line(debtor, "10000", "Dr")}, {}, {{debtor, removed}});
    EXPECT_EQ(st.message(), kBillAdjustedByOthers);
    EXPECT_EQ(items(), before);

    // Down to exactly what was adjusted is allowed.
    lowered.items[0].amount = QStringLiteral("2500");
    lowered.items[1].amount = QStringLiteral("7500");
    ASSERT_TRUE(save({line(debtor, "10000", "Dr")}, {}, {{debtor, lowered}}).ok);
    EXPECT_EQ(LoadBreakUp(*session, debtor, read)[0].amount, QStringLiteral("2500.00"));
}

TEST_F(OpeningBalancesTest, PartyOpeningsBecomeOpenItemsAndOnlyChangedOnesAreRedone) {
    const long long cash = 1;
    // The three lines cover both sides and an account that gets no item: the debtor's opening
    // becomes a debit item (effect '1'), the creditor's a credit item (effect '2'), and cash stays
    // out of AgA1.
    ASSERT_TRUE(
        save({line(debtor, "5000", "Dr"), line(creditor, "3000", "Cr"), line(cash, "700", "Dr")})
            .ok);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"),
                    QStringLiteral("DocId = -1 AND DocPref = '' AND DocNo = 0 AND ActId = ? AND "
                                   "ActEffect = '1' AND DocAmt = 5000 AND AgA1Ext = '        ' AND "
                                   "DocDate = '2023-04-01' AND GrpId = 4"),
                    {debtor}),
              1);
    EXPECT_EQ(
        count(session->cnDat, QStringLiteral("AgA1"),
              QStringLiteral("DocId = -1 AND ActId = ? AND ActEffect = '2' AND DocAmt = 3000"),
              {creditor}),
        1);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"), QStringLiteral("ActId = 1")), 0);

    // A receipt settled 2000 of the debtor's opening; saving unchanged keeps it.
    adjustBy(openingItemOf(debtor), 2000, 9);
    const QStringList before = items();
    // The debtor's amount is now typed as "5000.00" where it was "5000" before. The comparison has
    // to go by value: taken as text the opening would look changed, and redoing it would undo the
    // receipt's adjustment.
    ASSERT_TRUE(
        save({line(debtor, "5000.00", "Dr"), line(creditor, "3000", "Cr"), line(cash, "700", "Dr")})
            .ok);
    EXPECT_EQ(items(), before);

    // A changed opening is redone: the receipt gets its 2000 back on account,
    // the creditor (unchanged) keeps its item, the new opening stands whole.
    const long long creditorItem = openingItemOf(creditor);
    ASSERT_TRUE(
        save({line(debtor, "4000", "Dr"), line(creditor, "3000", "Cr"), line(cash, "700", "Dr")})
            .ok);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA2")), 0);
    // The 2000 returns as an open item of the receipt itself, with its own kind, prefix and
    // number. It is a credit with a blank marker, so it can be adjusted again.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"),
                    QStringLiteral("DocId = 67 AND DocPref = 'RV' AND DocNo = 9 AND DocAmt = 2000 "
                                   "AND ActEffect = '2' AND AgA1Ext = '        '")),
              1);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"),
                    QStringLiteral("DocId = -1 AND ActId = ? AND DocAmt = 4000"), {debtor}),
              1);
    // The same id as before shows that the creditor's item was left in place, not deleted and
    // written again with equal figures.
    EXPECT_EQ(openingItemOf(creditor), creditorItem);

    // A removed row drops its item.
    ASSERT_TRUE(save({line(creditor, "3000", "Cr")}).ok);
    EXPECT_EQ(openingItemOf(debtor), 0);
}

// Openings that came without their items, as the balances carried into a
// generated year do, get every party's item at the first save, also where
// the opening is left as it stood; a payment to the creditor is then
// offered the carried balance. A second save leaves the items alone.
TEST_F(OpeningBalancesTest, CarriedPartyOpeningsBecomeOpenItemsWhenSaved) {
    // The four openings below balance: 50000 + 35135 on the credit side and 12000 + 73135 on the
    // debit side both make 85135. The year therefore needs no difference row.
    const long long capital = addAccount(QStringLiteral("Proprietor Capital"), 1);
    addOpening(capital, 1, -50000);
    addOpening(creditor, 5, -35135);
    addOpening(debtor, 4, 12000);
    addOpening(1, 2, 73135);  // cash: no item
    WriteResult st;
    OpeningBook book;
    book.lines = LoadOpeningGrid(*session, st);
    ASSERT_TRUE(st.ok);
    ASSERT_EQ(book.lines.size(), 4);

    // The dialog is asked for each party opening before the save.
    QStringList asked;
    // Looking at the grids comes before the save, while the parties have no items yet. Each total
    // is the opening without its sign, cash brings no grid, and the order expected below is not
    // the one in which the openings were added.
    for (const AdjustmentGrid& g : OpeningAdjustmentGrids(*session, book, st))
        asked << QString::number(g.document().actId) + QLatin1Char(':') + g.total().toString();
    ASSERT_TRUE(st.ok);
    EXPECT_EQ(asked, (QStringList{QString::number(debtor) + ":12000.00",
                                  QString::number(creditor) + ":35135.00",
                                  QString::number(capital) + ":50000.00"}));
    ASSERT_TRUE(SaveOpeningBalances(*session, book).ok);
    struct Item {
        long long actId;
        const char* effect;
        int amount;
    };
    // The sign of the stored opening turns into the effect: -50000 becomes a '2' item of 50000,
    // and 12000 a '1' item of 12000.
    for (const Item& item :
         {Item{capital, "2", 50000}, Item{creditor, "2", 35135}, Item{debtor, "1", 12000}})
        EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"),
                        QStringLiteral("DocId = -1 AND ActId = ? AND ActEffect = ? AND DocAmt = ?"),
                        {item.actId, item.effect, item.amount}),
                  1)
            << item.actId;
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"), QStringLiteral("ActId = 1")), 0);

    // A payment debits the creditor (own effect '1') and so looks for open items of the opposite
    // effect '2'. Its 10000 is less than the carried 35135, and the grid still has to show the
    // whole 35135 as pending.
    const BillWiseDoc payment{.newId = companyId,
                              .oldId = yearId,
                              .actId = creditor,
                              .ownEffect = QStringLiteral("1"),
                              .docId = 68,
                              .docPref = QStringLiteral("PV"),
                              .docNo = 1,
                              .docDate = QDate(2023, 5, 10),
                              .dueDate = QDate(2023, 5, 10),
                              .oppositeEffect = QStringLiteral("2"),
                              .amount = Money::fromDouble(10000)};
    AdjustmentGrid grid;
    ASSERT_TRUE(grid.fill(session->cnDat, mst(), payment, PopGridMode::NewDocument, st));
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.row(0).docId, kOpeningItemKind);
    EXPECT_EQ(grid.row(0).choice.pending, Money::fromDouble(35135));

    const QStringList before = items();
    // With the items in place and the openings unchanged there is nothing left to ask.
    EXPECT_TRUE(OpeningAdjustmentGrids(*session, book, st).isEmpty());
    ASSERT_TRUE(SaveOpeningBalances(*session, book).ok);
    EXPECT_EQ(items(), before);

    // A balance updated into the year after that: the next save makes its
    // item again at the new amount.
    exec(session->cnDat, QStringLiteral("UPDATE OpBal SET OpAmt = -36000 WHERE ActId = ?"),
         {creditor});
    // After this reload the book and OpBal agree on 36000, so comparing those two finds no change.
    // The save has to notice that the open item still stands at 35135.
    book.lines = LoadOpeningGrid(*session, st);
    ASSERT_TRUE(SaveOpeningBalances(*session, book).ok);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"),
                    QStringLiteral("DocId = -1 AND ActId = ? AND DocAmt = 36000"), {creditor}),
              1);
    // Still three, one for each party: the creditor's old item was replaced, not joined by a
    // second one.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("AgA1"), QStringLiteral("DocId = -1")), 3);
}

// The adjustment dialog of a changed opening is read as the save will find
// the account: its old item gone with what others had settled of it given
// back, nothing of it left written by the look.
TEST_F(OpeningBalancesTest, AChangedOpeningIsOfferedWhatItsOldItemGivesBack) {
    ASSERT_TRUE(save({line(debtor, "5000", "Dr")}).ok);
    adjustBy(openingItemOf(debtor), 2000, 9);
    struct Case {
        const char* amount;
        const char* side;
        int offered;     // the receipt's 2000, back on account, or nothing
        double ownItem;  // the new opening item
        double settled;  // what the opening settles
    };
    // Dr 4000: the old item goes, the receipt's 2000 credit comes back and is offered against the
    // new debit. It settles 2000, which leaves 4000 - 2000 = 2000 in the opening item. Cr 5000:
    // the receipt is a credit as well and cannot settle a credit opening, so no row is offered and
    // the item stays at 5000.
    const Case cases[] = {{"4000", "Dr", 1, 2000, 2000}, {"5000", "Cr", 0, 5000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // Taken anew in each round, since the reset at the end of the loop writes the opening item
        // again.
        const QStringList before = items();
        OpeningBook book;
        book.lines = {line(debtor, c.amount, c.side)};
        WriteResult st;
        const QList<AdjustmentGrid> grids = OpeningAdjustmentGrids(*session, book, st);
        ASSERT_TRUE(st.ok) << st.message().toStdString();
        EXPECT_EQ(items(), before);
        ASSERT_EQ(grids.size(), 1);
        ASSERT_EQ(grids[0].rowCount(), c.offered);
        BillWiseAnswers answers;
        // The grid's answer is taken as it was filled, with no choice changed, so the settled
        // amounts are those it proposes by itself.
        answers.add(grids[0].answer());
        {
            // The answers apply while this scope lives, so the save must run inside the block. The
            // save that resets the year comes after it and runs without them.
            const BillWiseAnswerScope scope(answers);
            st = SaveOpeningBalances(*session, book);
        }
        ASSERT_TRUE(st.ok) << st.message().toStdString();
        EXPECT_EQ(shownRead(appPrompter(),
                            [&](WriteResult& st) {
                                return GetSqlNumber(
                                    session->cnDat,
                                    QStringLiteral("SELECT SUM(DocAmt) FROM AgA1 WHERE DocId = -1"),
                                    {}, st);
                            }),
                  c.ownItem);
        EXPECT_EQ(
            shownRead(appPrompter(),
                      [&](WriteResult& st) {
                          return GetSqlNumber(
                              session->cnDat,
                              QStringLiteral("SELECT COALESCE(SUM(AdjAmt), 0) FROM AgA2 WHERE "
                                             "DocId = -1"),
                              {}, st);
                      }),
            c.settled);
        // Back as it was for the next case.
        ASSERT_TRUE(save({line(debtor, "5000", "Dr")}).ok);
        // Clears the receipt's own item and the adjustments left by this round. The new adjustment
        // is added last because it needs the id of the opening item just saved; the next case then
        // starts with one receipt of 2000 against 5000.
        exec(session->cnDat, QStringLiteral("DELETE FROM AgA1 WHERE DocId <> -1"));
        exec(session->cnDat, QStringLiteral("DELETE FROM AgA2"));
        adjustBy(openingItemOf(debtor), 2000, 9);
    }
}

TEST_F(OpeningBalancesTest, ARefusedOrFailedSaveLeavesEverythingAsItWas) {
    ASSERT_TRUE(save({line(debtor, "5000", "Dr")}, QStringLiteral("100")).ok);
    const QStringList rows = stored();
    const QStringList before = items();

    // The second line has an amount but no account. The whole book is refused, including the first
    // line, which is valid and unchanged.
    WriteResult st = save({line(debtor, "5000", "Dr"), line(0, "250", "Dr")});
    EXPECT_EQ(st.message(), kSelectAccountFirst);
    EXPECT_EQ(stored(), rows);

    // The row of account 14 is written last, after the lines and the difference row, so the
    // trigger makes the save fail when those are already in the table. The rows can be as before
    // only if the save undoes its own work.
    exec(session->cnDat, QStringLiteral("CREATE TRIGGER NoStock BEFORE INSERT ON OpBal WHEN "
                                        "NEW.ActId = 14 BEGIN SELECT RAISE(ABORT, 'stock is "
                                        "locked'); END"));
    // Changes the debtor's opening, adds a creditor with a bill and raises the stock, so that a
    // part left behind would show in stored() or in items().
    st = save({line(debtor, "9000", "Dr"), line(creditor, "1000", "Cr")}, QStringLiteral("300"),
              {{creditor, BreakUp{{bill(kPurchase, "5", "1000")}, {}}}});
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.message().contains(QStringLiteral("stock is locked")));
    EXPECT_EQ(stored(), rows);
    EXPECT_EQ(items(), before);
}

TEST_F(OpeningBalancesTest, TheRegisterPrintsTheSavedRows) {
    const long long capital = addAccount(QStringLiteral("Capital"), 1, QStringLiteral("CAP"));
    // Credits of 1000 less debits of 1250.50 less the stock of 100 give -350.50, so the save also
    // writes a row for account 13 on the credit side and one of 100 for account 14.
    ASSERT_TRUE(save({line(debtor, "1250.50", "Dr", QStringLiteral("old dues")),
                      line(capital, "1000", "Cr")},
                     QStringLiteral("100"))
                    .ok);

    // The file name starts empty, so the first run is refused with a message under the validation
    // title.
    PrintOutput file{OutputDestination::File, PrinterMode::None, QString()};
    // The register returns its outcome without showing it; the lambda shows it through the test's
    // prompter, where the text and title can be read.
    auto run = [&] {
        const OpeningRegisterDone done = RunOpeningRegister(*session, file);
        done.st.show(prompter());
        return done.st.ok;
    };
    EXPECT_FALSE(run());
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Please enter correct file name.")});
    EXPECT_EQ(prompter().titles(), QStringList{kTitleValidation});

    // A plain name ends up in the data folder, which is where data.file looks for it. The bytes
    // are compared with the stored print, so a change in spacing or line ends fails the test as
    // well.
    file.fileName = QStringLiteral("opbal.txt");
    ASSERT_TRUE(run());
    expectGolden(QStringLiteral("opening_register.txt"), readFileBytes(data.file("opbal.txt")));
}

}  // namespace hal::test
