/*
 * Drives the cash and bank books from posted vouchers to finished output and compares the results
 * with worked figures. A test posts an opening and vouchers, builds a run of rows for one account,
 * then checks the rows, the text print, the window print, the list lines or a written file. The
 * run is the link between these steps: building leaves its id in the fixture's state, and the
 * print helpers print whatever run that id names, so a book must be built before it is printed.
 * Balances are signed, with debit positive, and carried balances appear on the opposite side when
 * a period closes.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "accounts/cash_book.h"
#include "golden.h"
#include "ledger_fixture.h"
#include "printing/print_run.h"
#include "printing_fixture.h"
#include "recording_canvas.h"

using namespace hal;

// A named namespace: the test program compiles its sources in batches.
namespace cash_book_test {

// Effect codes for debit and credit. A voucher's own account and its party lines carry opposite
// codes.
const QString kDr = QStringLiteral("1");
const QString kCr = QStringLiteral("2");

class CashBookTest : public test::LedgerTest {
  protected:
    // The base set-up comes first, because the lines after it already use the session and add to
    // the ledger.
    void SetUp() override {
        LedgerTest::SetUp();
        session->strCompName = QStringLiteral("Shree Ganesh Traders");
        session->strCompCountry = QStringLiteral("India");
        session->strCompPhone = QStringLiteral("0253-2570000");
        cashGroup = addGroup(QStringLiteral("Cash in Hand"), QStringLiteral("CASH"));
        cash = addAccount(QStringLiteral("Cash"), cashGroup, QStringLiteral("C"));
    }
    // Cash received from (debit) or paid to (credit) P1 on the day.
    void cashOn(const QDate& d, const QString& effect, double amount, const QString& remark = {}) {
        // The single party line takes the opposite effect and the same amount, so the voucher
        // balances: kDr with 500 debits cash by 500 and credits p1 by 500.
        addVoucher({d, cash, effect, amount, {{p1, effect == kDr ? kCr : kDr, amount}}, remark});
    }
    // Builds the book over the whole financial year, then reads the rows back through the run id
    // that the build left in state. The checks are EXPECT rather than ASSERT because gtest's fatal
    // checks cannot be used in a function that returns a value; after a failure the caller still
    // gets a list, so tests check its size before indexing.
    QList<LedgerRow> book(BookKind kind, long long actId) {
        const WriteResult st = BuildBook(*session, kind, yearStart(), session->dtFinYrTo, actId,
                                         state, session->cnDat, session->cnMst, session->cnWork);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        QList<LedgerRow> rows;
        WriteResult read;
        EXPECT_TRUE(ReadLedgerRun(session->cnWork, state.lngActLedgId, rows, read));
        return rows;
    }
    // Prints the run last built and returns the bytes sent to the printer. Every call also checks
    // that exactly one job went out and that it matches the book's file in the data folder byte
    // for byte. value(0) yields an empty job if none was sent, so that case fails the checks
    // instead of reading past the list.
    QByteArray text(BookKind kind, BookPeriod period) {
        BookPrintRequest rq;
        rq.runId = state.lngActLedgId;
        rq.accountName =
            kind == BookKind::Cash ? QStringLiteral("Cash") : QStringLiteral("State Bank");
        rq.from = yearStart();
        rq.to = session->dtFinYrTo;
        rq.period = period;
        test::RecordingPrinterPort port;
        EXPECT_TRUE(PrintBookText(*session, kind, session->cnWork, rq, port).ok);
        EXPECT_EQ(port.jobs.size(), 1);
        const QString file = kind == BookKind::Cash ? kCashBookTextFile : kBankBookTextFile;
        EXPECT_EQ(port.jobs.value(0).bytes,
                  test::readFileBytes(QDir(session->dataFolder()).filePath(file)));
        return port.jobs.value(0).bytes;
    }
    // The lines of a print, without their line ends.
    static QList<QByteArray> lines(const QByteArray& text) {
        // A text that ends in a line feed gives one extra empty entry at the end.
        QList<QByteArray> out = text.split('\n');
        // A carriage return left in place would defeat the endsWith checks on amounts at the right
        // edge.
        for (QByteArray& l : out)
            if (l.endsWith('\r')) l.chop(1);
        return out;
    }
    // Matches keep their print order, so index 0 is the first occurrence on paper.
    static QList<QByteArray> linesWith(const QByteArray& text, const QByteArray& part) {
        QList<QByteArray> out;
        for (const QByteArray& l : lines(text))
            if (l.contains(part)) out << l;
        return out;
    }

    // Draws the run last built on a recording canvas and returns its log. The account name is
    // "Cash" for either kind, which is why the bank test expects the heading "Bank Ledger of
    // Cash".
    QByteArray window(BookKind kind, BookPeriod period) {
        BookPrintRequest rq;
        rq.runId = state.lngActLedgId;
        rq.accountName = QStringLiteral("Cash");
        rq.from = yearStart();
        rq.to = session->dtFinYrTo;
        rq.period = period;
        test::RecordingCanvas canvas;
        WriteResult st;
        EXPECT_TRUE(
            PrintLedgerWindow(*session, session->cnWork, BookWindowRequest(kind, rq), canvas, st));
        return canvas.log;
    }
    // The texts drawn at the horizontal place x, trimmed, in order.
    static QStringList drawnAt(const QByteArray& log, int x) {
        QStringList out;
        // The comma ends the number, so a search for 400 does not also pick up 4000.
        const QByteArray head = "text " + QByteArray::number(x) + ',';
        // The drawn text sits between the first '[' and the closing bracket, which is cut off. A
        // blank text comes back as an empty string and keeps its position, so the expected lists
        // show which rows left a column empty.
        for (const QByteArray& l : log.split('\n'))
            if (l.startsWith(head))
                out << QString::fromUtf8(l.mid(l.indexOf('[') + 1).chopped(1)).trimmed();
        return out;
    }

    long long cashGroup = 0, cash = 0;
    // Carries the run id from book() to the print helpers. A test that builds a second book first
    // swaps in a fresh state.
    LedgerRunState state;
};

TEST_F(CashBookTest, TheBookKeepsThePrefixAndWritesNoInterestNorGroupNumbers) {
    addVoucher({QDate(2023, 5, 10),
                cash,
                kCr,
                3000,
                {{p1, kDr, 1000}, {p2, kDr, 1200}, {p3, kDr, 800}},
                QStringLiteral("May payments")});
    const QList<LedgerRow> rows = book(BookKind::Cash, cash);
    // One voucher with three parties gives five rows: the opening, a header with the voucher
    // total, and one row for each party.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[1].particulars, kGroupHeaderText);
    EXPECT_EQ(rows[1].docNo, QStringLiteral("JV 1"));
    EXPECT_EQ(rows[1].crAmt, Money::fromDouble(3000));
    // Nothing was opened, so a credit of 3000 takes the balance from 0 to -3000.
    EXPECT_EQ(rows[1].balAmt, -3000.0);
    for (const LedgerRow& r : rows) {
        EXPECT_TRUE(r.interest.isNull());
        EXPECT_TRUE(r.docGroup.isNull());
    }
    // A party's debit is negative in the inner column: p1's 1000 shows as -1000.
    EXPECT_EQ(rows[2].innerCol, Money::fromDouble(-1000));
    EXPECT_EQ(rows[4].docInd, QStringLiteral("1"));
}

TEST_F(CashBookTest, TheMonthlyTextCarriesTheBalanceAcrossAMonthOnTheOppositeSide) {
    addOpening(cash, cashGroup, 1000);
    cashOn(QDate(2023, 4, 28), kDr, 500, QString(100, u'n'));
    cashOn(QDate(2023, 5, 2), kCr, 300);
    cashOn(QDate(2023, 5, 5), kDr, 200);
    book(BookKind::Cash, cash);
    const QByteArray monthly = text(BookKind::Cash, BookPeriod::Monthly);
    test::expectGolden(QStringLiteral("CashLedger.txt"), monthly);

    // One break, before 2 May, from the balance after 28 April (1500 Dr);
    // and the footer's C/F after 5 May (1400 Dr).
    const QList<QByteArray> cf = linesWith(monthly, "Closing Balance C/F");
    // The balance runs 1000, 1500, 1200, 1400.
    ASSERT_EQ(cf.size(), 2);
    // The debit column is blank and the debit balance stands under credit, so the closed period
    // balances: 1000 + 500 on one side, 1500 on the other.
    EXPECT_TRUE(cf[0].endsWith(QByteArray(15, ' ') + "   1500.00 Cr"));
    EXPECT_TRUE(cf[1].endsWith("   1400.00 Cr"));
    const QList<QByteArray> bf = linesWith(monthly, "Opening Balance B/F");
    ASSERT_EQ(bf.size(), 1);
    EXPECT_TRUE(bf[0].endsWith("     1500.00Dr" + QByteArray(15, ' ')));
    const QList<QByteArray> all = lines(monthly);
    // The break is a fixed sequence: C/F, an empty line, B/F, then the row that opened the new
    // month.
    const qsizetype at = all.indexOf(cf[0]);
    EXPECT_EQ(all[at + 1], QByteArray());
    EXPECT_EQ(all[at + 2], bf[0]);
    EXPECT_TRUE(all[at + 3].contains("02/05/23"));

    // Without the opening row 700 and 300; with it 1700 and 300.
    EXPECT_TRUE(
        linesWith(monthly, "Page Total without")[0].endsWith("       700.00        300.00"));
    EXPECT_TRUE(
        linesWith(monthly, "Page Total with opening")[0].endsWith("      1700.00        300.00"));

    // Daily: a break before 2 May and before 5 May.
    const QByteArray daily = text(BookKind::Cash, BookPeriod::Daily);
    // Two breaks and the footer make three. The opening row of 1 April causes no break, although
    // the first posting falls on another day.
    EXPECT_EQ(linesWith(daily, "Closing Balance C/F").size(), 3);
    EXPECT_EQ(linesWith(daily, "Daily Cash Ledger of Cash").size(), 1);
}

TEST_F(CashBookTest, TheWindowPrintsPlaceEachBookAtItsOwnColumns) {
    addOpening(cash, cashGroup, 1000);
    cashOn(QDate(2023, 4, 28), kDr, 500);
    cashOn(QDate(2023, 5, 2), kCr, 300);
    cashOn(QDate(2023, 5, 5), kDr, 200);
    book(BookKind::Cash, cash);
    const QByteArray cashLog = window(BookKind::Cash, BookPeriod::Monthly);
    EXPECT_TRUE(cashLog.contains("[       Monthly Cash Ledger of Cash]"));
    EXPECT_EQ(drawnAt(cashLog, 400), (QStringList{"01/04/23", "28/04/23", "02/05/23", "05/05/23"}));
    // Dates and amounts at the book's places, stored numbers without decimals.
    EXPECT_EQ(drawnAt(cashLog, 8000), (QStringList{"1000", "500", "1500 Dr", "", "200"}));
    // The C/F before 2 May and the footer's, each on the side opposite to
    // the debit balance; the footer's at its own place.
    EXPECT_EQ(drawnAt(cashLog, 9400), (QStringList{"", "", "1500 Cr", "300", "", "1400 Cr"}));
    EXPECT_EQ(drawnAt(cashLog, 3500).count(QStringLiteral("Closing Balance C/F")), 2);
    EXPECT_EQ(
        drawnAt(cashLog, 2800),
        (QStringList{"Page Total without opening balance :", "PAge total with opening balance :",
                     "Periodic Total :", "Grand Total :"}));
    // These are the debit totals in the order of the labels above. The opening 1000 counts in the
    // second and fourth only, and with a single page the page totals equal those of the period.
    EXPECT_EQ(drawnAt(cashLog, 6800), (QStringList{"700", "1700", "700", "1700"}));
    EXPECT_EQ(drawnAt(cashLog, 8100), (QStringList{"300", "300", "300", "300"}));

    addOpening(bank, group, 10000);
    addVoucher({QDate(2023, 4, 5), bank, kDr, 5000, {{p1, kCr, 5000}}});
    LedgerRunState other;
    std::swap(state, other);
    book(BookKind::Bank, bank);
    const QByteArray bankLog = window(BookKind::Bank, BookPeriod::None);
    EXPECT_TRUE(bankLog.contains("[       Bank Ledger of Cash]"));
    EXPECT_FALSE(bankLog.contains("Closing Balance C/F"));
    // In the bank book this place holds the running balance, not the credit: blank on the opening
    // row, then 10000 + 5000 = 15000.
    EXPECT_EQ(drawnAt(bankLog, 9400), (QStringList{"", "15000 Dr"}));
    // Row debits and totals share this place, so the first two entries are the opening and the
    // receipt, and the other four are the totals.
    EXPECT_EQ(drawnAt(bankLog, 6800),
              (QStringList{"10000", "5000", "5000", "15000", "5000", "15000"}));
}

// The books look for the page's end after each row line, so a row near the
// foot of a page is followed by a new page, not by its narration.
TEST_F(CashBookTest, TheWindowPrintBreaksThePageBeforeANarrationThatWouldNotFit) {
    addOpening(cash, cashGroup, 1000);
    for (int day = 1; day <= 12; ++day)
        cashOn(QDate(2023, 4, day), kDr, 100 * day, QStringLiteral("Sale at the counter"));
    book(BookKind::Cash, cash);
    const QByteArray log = window(BookKind::Cash, BookPeriod::Monthly);
    ASSERT_TRUE(log.contains("new page"));
    // A row line ending within three size-10 lines of the foot (3600 less
    // 3 x 200) starts a new page before anything else is drawn.
    int narrations = 0;
    for (const QByteArray& l : log.split('\n')) {
        // Other texts, such as the C/F label, are also drawn at 3500, so the narration's own words
        // are matched too.
        if (!l.startsWith("text 3500,") || !l.contains(" 8 [Sale")) continue;
        ++narrations;
        // The prefix "text 3500," is ten characters long, so the vertical place starts at index 10
        // and runs to the next space.
        const double y = l.mid(10, l.indexOf(' ', 10) - 10).toDouble();
        EXPECT_LT(y, 3000) << l.toStdString();
    }
    // Without this count the loop would also pass if it matched nothing; it shows too that no
    // narration is lost at a page break.
    EXPECT_EQ(narrations, 12);
}

TEST_F(CashBookTest, TheListSplitsMonthsInBoldRedAndTotalsThePeriod) {
    cashOn(QDate(2023, 4, 28), kCr, 250, QStringLiteral("Tea"));
    cashOn(QDate(2023, 5, 2), kDr, 100);
    const QList<CashBookListLine> lines =
        CashBookListLines(book(BookKind::Cash, cash), BookPeriod::Monthly);
    // Opening, 28 April, its narration, C/F, empty, B/F, 2 May, C/F, total.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0].boldCells, (QList<int>{3, 4, 5, 6}));
    EXPECT_EQ(lines[2].cells[3], QStringLiteral("Tea"));
    // The balance is 250 credit here, the mirror of the text test: the C/F stands on the debit
    // side and the B/F on the credit side.
    const CashBookListLine& cf = lines[3];
    EXPECT_EQ(cf.cells[3], kClosingCF);
    EXPECT_EQ(cf.cells[5], QStringLiteral("250 Dr"));
    EXPECT_EQ(cf.cells[6], QStringLiteral(" "));
    EXPECT_TRUE(cf.redCredit);
    // The separator holds ten cells of one space each, not empty strings.
    EXPECT_EQ(lines[4].cells, QStringList(10, QStringLiteral(" ")));
    const CashBookListLine& bf = lines[5];
    EXPECT_EQ(bf.cells[0], QString());
    EXPECT_EQ(bf.cells[3], kOpeningBF);
    EXPECT_EQ(bf.cells[5], QStringLiteral(" "));
    EXPECT_EQ(bf.cells[6], QStringLiteral("250 Cr"));
    EXPECT_TRUE(bf.redCredit);
    EXPECT_EQ(lines[8].cells[4], QStringLiteral("Period Total"));
    // Carried amounts stay out of the total: the debit is 100, although the C/F line also shows
    // 250 on that side.
    EXPECT_EQ(lines[8].cells[5], QStringLiteral("100"));
    EXPECT_EQ(lines[8].cells[6], QStringLiteral("250"));

    // An opening-only run: the opening in bold, a C/F without amounts, 0 and 0.
    LedgerRunState other;
    std::swap(state, other);
    // p3 has no postings in this test, so its zero balance leaves both C/F cells blank while the
    // totals still read 0.
    const QList<CashBookListLine> empty =
        CashBookListLines(book(BookKind::Cash, p3), BookPeriod::Monthly);
    ASSERT_EQ(empty.size(), 3);
    EXPECT_EQ(empty[0].cells[3], kOpeningBalanceText);
    EXPECT_EQ(empty[1].cells[3], kClosingCF);
    EXPECT_EQ(empty[1].cells[5], QStringLiteral(" "));
    EXPECT_EQ(empty[1].cells[6], QStringLiteral(" "));
    EXPECT_EQ(empty[2].cells[5], QStringLiteral("0"));
    EXPECT_EQ(empty[2].cells[6], QStringLiteral("0"));
}

TEST_F(CashBookTest, TheBankBookNumbersItsRowsAndPrintsTheBalanceOnEachPosting) {
    addOpening(bank, group, 10000);
    addVoucher({QDate(2023, 4, 5), bank, kDr, 5000, {{p1, kCr, 5000}}});
    addVoucher({QDate(2023, 4, 9),
                bank,
                kCr,
                2000,
                {{p2, kDr, 2000}},
                QString(),
                QStringLiteral("004512"),
                bank});
    const QList<LedgerRow> rows = book(BookKind::Bank, bank);
    ASSERT_EQ(rows.size(), 3);
    // Numbering starts at the opening row, so the first posting is number 2.
    EXPECT_EQ(rows[0].srNo, 1);
    EXPECT_EQ(rows[1].srNo, 2);
    EXPECT_EQ(rows[2].srNo, 3);
    const QByteArray bytes = text(BookKind::Bank, BookPeriod::None);
    test::expectGolden(QStringLiteral("BnkLedger.txt"), bytes);
    // The two spaces before "Bank" show that no period word such as "Daily" precedes the heading.
    EXPECT_EQ(linesWith(bytes, "  Bank Ledger of State Bank").size(), 1);
    EXPECT_TRUE(linesWith(bytes, "05/04/23")[0].endsWith("15000.00Dr"));
    // 10000 + 5000 - 2000 = 13000.
    EXPECT_TRUE(linesWith(bytes, "09/04/23")[0].endsWith("13000.00Dr"));
    EXPECT_TRUE(linesWith(bytes, "Opening Balance")[0].contains("10000.00"));
    EXPECT_FALSE(linesWith(bytes, "Opening Balance")[0].endsWith("Dr"));
}

TEST_F(CashBookTest, AFileMustHaveAPlainName) {
    book(BookKind::Cash, cash);
    BookPrintRequest rq;
    rq.runId = state.lngActLedgId;
    WriteResult st;
    // A name that carries a path is refused with the message asking for a file name; the plain
    // name below lands in the data folder.
    EXPECT_FALSE(WriteBookFile(*session, BookKind::Cash, session->cnWork, rq,
                               QStringLiteral("../cash.txt"), st));
    EXPECT_EQ(st.message(), kEnterFileNameText);
    WriteResult ok;
    EXPECT_TRUE(WriteBookFile(*session, BookKind::Cash, session->cnWork, rq,
                              QStringLiteral("cash.txt"), ok));
    EXPECT_TRUE(QFile::exists(QDir(session->dataFolder()).filePath(QStringLiteral("cash.txt"))));
}

}  // namespace cash_book_test
