/*
 * Checks the rows that a ledger run computes from posted vouchers, and the list lines made from
 * them. A test writes vouchers and opening balances, runs the ledger for one account and looks at
 * rows by position: the opening row first, then one row for a voucher with a single matching line,
 * or a group header followed by a detail row for each matching line. Debits count as plus and
 * credits as minus in balances, inner amounts and interest. Runs live in the ActLedg table of the
 * work connection, told apart by run id.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "accounts/account_balances.h"
#include "accounts/ledger_list.h"
#include "company/company_select.h"
#include "core/dockinds.h"
#include "core/session.h"
#include "ledger_fixture.h"

using namespace hal;

// A named namespace: the test program compiles its sources in batches.
namespace ledger_run_test {

// The effect codes as vouchers hold them: 1 posts to the debit side, 2 to the credit side.
const QString kDr = QStringLiteral("1");
const QString kCr = QStringLiteral("2");

class LedgerRunTest : public test::LedgerTest {
  protected:
    // The bank pays three parties with one cheque.
    long long payThreeParties() {
        // The lines add up to the header, 1000 + 1200 + 800 = 3000. Only P1's line has a cheque
        // and bank of its own, and P3's has no remark, so tests can see which texts reach the
        // rows.
        return addVoucher({QDate(2023, 5, 10),
                           bank,
                           kCr,
                           3000,
                           {{p1, kDr, 1000, QStringLiteral("Bill 17"), QStringLiteral("L1"), x},
                            {p2, kDr, 1200, QStringLiteral("Bill 9")},
                            {p3, kDr, 800}},
                           QStringLiteral("May payments"),
                           QStringLiteral("004512"),
                           bank});
    }
    Money closing(long long actId, const QDate& date) {
        return GetActBal(actId, date, QStringLiteral("CL"), session->cnDat, companyId, yearId);
    }
    // The balance after the last row: the last document row's, or the opening.
    static Money lastBalance(const QList<LedgerRow>& rows) {
        // Detail rows have no date and a zero balance, so they are passed over. The loop stops
        // before row 0, because the opening row leaves balAmt at 0 and holds its balance in the
        // debit or credit amount. The list must not be empty.
        for (qsizetype i = rows.size() - 1; i > 0; --i)
            if (rows[i].docDate.isValid()) return Money::fromDouble(rows[i].balAmt);
        return rows.first().drAmt - rows.first().crAmt;
    }
};

TEST_F(LedgerRunTest, AnEmptyPeriodGivesTheOpeningRowAlone) {
    addOpening(p1, group, -500);
    LedgerRequest rq = yearOf(p1);
    rq.interest = true;
    rq.rateText = QStringLiteral("12");
    const QList<LedgerRow> rows = ledger(rq);
    ASSERT_EQ(rows.size(), 1);
    const LedgerRow& o = rows.first();
    EXPECT_EQ(o.srNo, 1);
    EXPECT_EQ(o.docInd, QStringLiteral("0"));
    EXPECT_EQ(o.particulars, kOpeningBalanceText);
    EXPECT_EQ(o.docDate, rq.from);
    EXPECT_EQ(o.drAmt, Money());
    EXPECT_EQ(o.crAmt, Money::fromDouble(500));
    EXPECT_EQ(o.balAmt, 0.0);
    EXPECT_EQ(o.trnId, 0);
    EXPECT_EQ(o.mdlId, 0);
    // A whole year of a credit opening: 365 days at 12 % of -500.
    EXPECT_NEAR(o.interest.toDouble(), -60.0, 1e-9);

    // No account chosen: the ledger of account 0, its opening row only.
    const QList<LedgerRow> none = ledger(yearOf(0));
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none.first().drAmt, Money());
}

TEST_F(LedgerRunTest, ABankPaymentToThreePartiesIsAGroupInTheBankAndOneRowInEachParty) {
    const long long id = payThreeParties();
    const QList<LedgerRow> rows = ledger(yearOf(bank));
    ASSERT_EQ(rows.size(), 5);
    const LedgerRow& h = rows[1];
    EXPECT_EQ(h.particulars, kGroupHeaderText);
    EXPECT_EQ(h.docInd, QStringLiteral(" "));
    // The prefix is written as JV with a trailing blank, and the blank is dropped before the
    // number.
    EXPECT_EQ(h.docNo, QStringLiteral("JV1"));
    EXPECT_EQ(h.docType, GetDocTypeCode(69));
    EXPECT_EQ(h.crAmt, Money::fromDouble(3000));
    EXPECT_EQ(h.drAmt, Money());
    EXPECT_EQ(h.balAmt, -3000.0);
    EXPECT_EQ(h.narration, QStringLiteral("May payments"));
    EXPECT_EQ(h.chNo, QStringLiteral("004512"));
    EXPECT_EQ(h.chBank, QStringLiteral("State Bank"));
    EXPECT_EQ(h.trnId, id);
    EXPECT_EQ(h.mdlId, kLedgerModule);
    const QStringList names{QStringLiteral("Patil Traders"), QStringLiteral("Desai Steel"),
                            QStringLiteral("Kulkarni Brothers")};
    // From the bank's side each debit of a party is a credit, hence the minus signs; together they
    // make the header's 3000.
    const QList<double> inner{-1000, -1200, -800};
    const QStringList ind{QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("1")};
    for (int i = 0; i < 3; ++i) {
        const LedgerRow& d = rows[2 + i];
        EXPECT_EQ(d.particulars, names[i]);
        EXPECT_EQ(d.innerCol, Money::fromDouble(inner[i]));
        EXPECT_EQ(d.docInd, ind[i]);
        // Detail rows leave date, amounts and interest blank, so the voucher counts once, in its
        // header row; trnId and docGroup tie them to it.
        EXPECT_FALSE(d.docDate.isValid());
        EXPECT_TRUE(d.drAmt.isZero() && d.crAmt.isZero() && d.balAmt == 0.0);
        EXPECT_TRUE(d.interest.isNull());
        EXPECT_EQ(d.trnId, id);
        EXPECT_EQ(d.docGroup, h.docGroup);
    }
    // Only the first detail row carries the line's remark and cheque.
    EXPECT_EQ(rows[2].narration, QStringLiteral("Bill 17"));
    EXPECT_EQ(rows[2].chNo, QStringLiteral("L1"));
    EXPECT_EQ(rows[2].chBank, QStringLiteral("Sundry Expenses"));
    // The second line was written with the remark Bill 9, so an empty narration here means it was
    // left out of the row.
    EXPECT_TRUE(rows[3].narration.isEmpty() && rows[3].chNo.isEmpty());

    const QList<LedgerRow> party = ledger(yearOf(p2));
    // The party has one line in the voucher, so it gets a plain row named after the header's
    // account, with no group number.
    ASSERT_EQ(party.size(), 2);
    EXPECT_EQ(party[1].particulars, QStringLiteral("State Bank"));
    EXPECT_EQ(party[1].drAmt, Money::fromDouble(1200));
    EXPECT_EQ(party[1].balAmt, 1200.0);
    EXPECT_EQ(party[1].docInd, QStringLiteral(" "));
    EXPECT_TRUE(party[1].docGroup.isNull());
}

TEST_F(LedgerRunTest, EveryAccountsRunClosesAtItsClosingBalance) {
    addOpening(bank, group, 10000);
    addOpening(p1, group, -750.5);
    addOpening(x, group, 120);
    payThreeParties();
    // P1 on two lines of a journal headed by X.
    addVoucher({QDate(2023, 6, 1), x, kCr, 150, {{p1, kDr, 100}, {p1, kDr, 50}}});
    addVoucher({QDate(2023, 6, 5), bank, kDr, 500, {{p2, kCr, 500}}});
    addVoucher({QDate(2023, 7, 1), x, kDr, 300, {{p1, kCr, 200}, {f, kCr, 100}}});
    // Mixed sides of P3 under another header, and the header's own account on a line.
    addVoucher({QDate(2023, 8, 1), f, kDr, 70, {{p3, kCr, 100}, {p3, kDr, 30}}});
    addVoucher({QDate(2023, 9, 1), bank, kCr, 260, {{p1, kDr, 210}, {bank, kDr, 50.25}}});
    addVoucher({QDate(2024, 3, 31), p2, kDr, 99.99, {{x, kCr, 99.99}}});

    const QList<LedgerRow> p1Rows = ledger(yearOf(p1));
    // Detail rows have no date, so the search finds the group header, whose 150 is the sum of P1's
    // two lines.
    const auto journal = std::find_if(p1Rows.begin(), p1Rows.end(), [](const LedgerRow& r) {
        return r.docDate == QDate(2023, 6, 1);
    });
    ASSERT_NE(journal, p1Rows.end());
    EXPECT_EQ(journal->particulars, kGroupHeaderText);
    EXPECT_EQ(journal->drAmt, Money::fromDouble(150));

    // The shorter run starts after the first vouchers, which must then reach its opening row. For
    // P1 the opening is -750.5 + 1000 + 150 = 399.5, and the 200 credit of 1 July leaves 199.5 at
    // the end of August.
    const QDate mid(2023, 6, 2);
    for (long long act : {bank, p1, p2, p3, x, f}) {
        SCOPED_TRACE(act);
        EXPECT_EQ(lastBalance(ledger(yearOf(act))), closing(act, session->dtFinYrTo));
        LedgerRequest part = yearOf(act);
        part.from = mid;
        part.to = QDate(2023, 8, 31);
        EXPECT_EQ(lastBalance(ledger(part)), closing(act, part.to));
    }
}

TEST_F(LedgerRunTest, InterestRunsFromEachRowsDateToTheToDate) {
    const QDate to(2023, 12, 31);
    addVoucher({to.addDays(-30), x, kCr, 1000, {{p1, kDr, 1000}}});
    addVoucher({to.addDays(-10), x, kDr, 500, {{p1, kCr, 500}}});
    addVoucher({to, x, kCr, 200, {{p1, kDr, 200}}});
    struct Case {
        bool ticked;
        const char* rate;
        QList<double> expected;  // opening, then the three rows
    };
    // Interest is on each row's own amount and not on the running balance: 1000 over 30 days gives
    // about 9.86, -500 over 10 days about -1.64, and the row on the to date has no days left.
    const Case cases[] = {
        {true, "12", {0.0, 30 * 1000 * 12 / 100.0 / 365, -10 * 500 * 12 / 100.0 / 365, 0.0}},
        {false, "12", {0.0, 0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        LedgerRequest rq = yearOf(p1);
        rq.to = to;
        rq.interest = c.ticked;
        rq.rateText = QString::fromLatin1(c.rate);
        const QList<LedgerRow> rows = ledger(rq);
        ASSERT_EQ(rows.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(rows[i].interest.toDouble(), c.expected[i], 1e-9) << c.ticked << i;
    }
    EXPECT_NEAR(30 * 1000 * 12 / 100.0 / 365, 9.8630136986, 1e-9);
}

TEST_F(LedgerRunTest, TheFilterKeepsOnlyTheFilterAccountsLines) {
    addVoucher({QDate(2023, 5, 1), bank, kCr, 350, {{x, kDr, 50}, {f, kDr, 100}, {f, kDr, 200}}});
    addVoucher({QDate(2023, 5, 2), bank, kCr, 150, {{x, kDr, 100}, {f, kDr, 50}}});
    addVoucher({QDate(2023, 5, 3), bank, kCr, 80, {{p1, kDr, 80}}});
    LedgerRequest rq = yearOf(bank);
    rq.filter = true;
    rq.filterActId = f;
    const QList<LedgerRow> rows = ledger(rq);
    // Opening, a group of header and two Freight lines, and one single row; the voucher to P1 has
    // no Freight line and gives no row.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[1].particulars, kGroupHeaderText);
    // The header shows the kept lines, 100 + 200, and not the voucher's 350; with the 50 below,
    // the balance comes to -350.
    EXPECT_EQ(rows[1].crAmt, Money::fromDouble(300));
    EXPECT_EQ(rows[2].innerCol, Money::fromDouble(-100));
    EXPECT_EQ(rows[3].innerCol, Money::fromDouble(-200));
    EXPECT_EQ(rows[3].docInd, QStringLiteral("1"));
    // One kept line is a single row of that line's amount.
    EXPECT_EQ(rows[4].particulars, QStringLiteral("Freight"));
    EXPECT_EQ(rows[4].crAmt, Money::fromDouble(50));
    EXPECT_EQ(rows[4].balAmt, -350.0);

    // The filter list may hold an account while the filter is off: no effect.
    rq.filter = false;
    EXPECT_EQ(ledger(rq).size(), 1 + 4 + 3 + 1);
}

TEST_F(LedgerRunTest, EachWindowKeepsOneRunOfItsOwnUntilItCloses) {
    payThreeParties();
    auto rowsOf = [this](long long run) {
        return count(session->cnWork, QStringLiteral("ActLedg"), QStringLiteral("ActLedgId = ?"),
                     {run});
    };
    ledger(yearOf(bank));
    const long long firstGroup = window.groupCounter;
    ledger(yearOf(bank));
    EXPECT_EQ(rowsOf(window.lngActLedgId), 5);
    // The whole table holds five rows, so the second run replaced the first and did not add to it.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("ActLedg")), 5);
    EXPECT_EQ(window.groupCounter, firstGroup + 1);  // group numbers go on

    // A second window, and a second running copy on the same data folder.
    LedgerRunState other;
    ledger(yearOf(p1), &other);
    // The copy has its own connections, opened before the company is selected, and its run is
    // built directly because ledger() works on the fixture's session.
    auto copy = data.newSession();
    ASSERT_TRUE(copy->OpenSystemConnections());
    ASSERT_EQ(SelectCompanyYear(*copy, companyId, yearId).outcome, SelectOutcome::Selected);
    LedgerRunState third;
    ASSERT_TRUE(BuildLedgerRun(*copy, yearOf(p2), third, copy->cnDat, copy->cnMst, copy->cnWork));
    EXPECT_NE(other.lngActLedgId, window.lngActLedgId);
    EXPECT_NE(third.lngActLedgId, window.lngActLedgId);
    EXPECT_NE(third.lngActLedgId, other.lngActLedgId);
    EXPECT_EQ(rowsOf(window.lngActLedgId), 5);
    EXPECT_EQ(rowsOf(other.lngActLedgId), 2);
    EXPECT_EQ(rowsOf(third.lngActLedgId), 2);

    ASSERT_TRUE(DeleteLedgerRun(session->cnWork, window.lngActLedgId));
    EXPECT_EQ(rowsOf(window.lngActLedgId), 0);
    EXPECT_EQ(rowsOf(other.lngActLedgId), 2);
}

TEST_F(LedgerRunTest, ARowThatFailsIsToldByTheWriterItCameFrom) {
    payThreeParties();
    // Every document row is refused; the opening row goes in.
    QSqlQuery q(session->cnWork);
    // The opening row has SrNo 1 and passes. ABORT undoes just the refused insert, so the count of
    // 0 at the end shows that BuildLedgerRun takes back the opening row as well.
    ASSERT_TRUE(q.exec(
        QStringLiteral("CREATE TRIGGER RefuseDocRows BEFORE INSERT ON ActLedg WHEN NEW.SrNo > 1 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    struct Case {
        long long account;
        QString prefix, title;
    };
    // P1 fails on a plain row and the bank on a group, and the prefix tells which of the two was
    // being written.
    for (const Case& c :
         {Case{p1, QStringLiteral("(Normal column) "), kTitleInformative},
          Case{bank, QStringLiteral("(Inner column)  "), QStringLiteral("Infromative message")}}) {
        LedgerRunState state;
        const WriteResult st = BuildLedgerRun(*session, yearOf(c.account), state, session->cnDat,
                                              session->cnMst, session->cnWork);
        ASSERT_FALSE(st);
        const UserMessage m = LedgerFailureMessage(st);
        EXPECT_TRUE(m.text.startsWith(c.prefix + QStringLiteral("refused")))
            << m.text.toStdString();
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_EQ(state.lngActLedgId, 0);
    }
    EXPECT_EQ(count(session->cnWork, QStringLiteral("ActLedg")), 0);
}

TEST_F(LedgerRunTest, TheListAddsNarrationChequeAndTotalLines) {
    addOpening(bank, group, 1234.5);
    // An empty period: the opening row, "Period Total" 0 0, "Grand Total" the opening.
    QList<LedgerListLine> lines = LedgerListLines(ledger(yearOf(bank)), false, session->dtFinYrTo);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].cells[5], QStringLiteral("1234.50"));
    EXPECT_EQ(lines[0].cells[7], QStringLiteral(" "));
    EXPECT_EQ(lines[1].cells.mid(4, 3),
              (QStringList{QStringLiteral("Period Total"), QStringLiteral("0.00"),
                           QStringLiteral("0.00")}));
    EXPECT_EQ(lines[2].cells.mid(4, 3),
              (QStringList{QStringLiteral("Grand Total"), QStringLiteral("1234.50"),
                           QStringLiteral("0.00")}));

    payThreeParties();
    LedgerRequest rq = yearOf(bank);
    rq.interest = true;
    rq.rateText = QStringLiteral("10");
    lines = LedgerListLines(ledger(rq), true, rq.to);
    // Opening; the group header with its narration and cheque lines; three
    // details, the first with its own narration and cheque lines; totals.
    ASSERT_EQ(lines.size(), 1 + 3 + 3 + 2 + 2);
    // 1234.50 - 3000 = -1765.50, shown without the sign, marked Cr and in red.
    EXPECT_EQ(lines[1].cells[7], QStringLiteral("1765.50Cr"));
    EXPECT_TRUE(lines[1].redBalance);
    EXPECT_EQ(lines[2].cells[3], QStringLiteral("May payments"));
    EXPECT_EQ(lines[2].cells[kLedgerTrnIdColumn], QStringLiteral(" "));
    EXPECT_EQ(lines[3].cells[3], QStringLiteral("State Bank  Ch.No. 004512"));
    EXPECT_EQ(lines[4].cells[4], QStringLiteral("1000.00Cr"));
    EXPECT_EQ(lines[4].cells[11], QString());  // a detail row has no interest
    EXPECT_EQ(lines[4].cells[12], QStringLiteral("0"));
    const LedgerListLine& grand = lines.last();
    EXPECT_EQ(grand.cells[6], QStringLiteral("3000.00"));
    // The grand total adds up the days of the rows: 365 for the opening and 326 for the voucher,
    // which is 39 days into the year, 691 in all; details add 0.
    EXPECT_EQ(grand.cells[12], QString::number(365 + session->dtFinYrFr.addDays(39).daysTo(rq.to)));
    EXPECT_EQ(grand.boldCells, (QList<int>{4, 5, 6, 11, 12}));
}

}  // namespace ledger_run_test
