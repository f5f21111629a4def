// The voucher text layouts on 8x6 and 5x6 stationery against golden files:
// page breaks with carried and brought-forward totals, wrapped account
// names, the journal's two columns, cash deposit denominations and the
// two-column receipt and payment of the narrow form.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/result_notes.h"
#include "core/shown.h"
#include "golden.h"
#include "printing/print_settings.h"
#include "printing/printer_port.h"
#include "voucher_print_fixture.h"
#include "vouchers/voucher_text.h"

namespace hal::test {
namespace {

const QByteArray kSIb = "\x0f";
const QByteArray kDC2b = "\x12";

class VoucherLayoutTest : public VoucherPrintTest {
  protected:
    // Prints the voucher on 8x6 (or 5x6 with `decide`) and returns the bytes sent.
    QByteArray print(int kind, long long file1Id, bool narrow = false, int decide = 0) {
        printedId = file1Id;
        const int before = int(port.jobs.size());
        WriteResult st;
        const bool ok = narrow ? PrintVoucher5X6(*session, printedId, kind, decide, st, port)
                               : PrintVoucher8X6(*session, printedId, kind, st, port);
        st.show(prompter());
        EXPECT_TRUE(ok) << prompter().texts().join(u'\n').toStdString();
        EXPECT_EQ(int(port.jobs.size()), before + 1);
        return port.jobs.isEmpty() ? QByteArray() : port.jobs.last().bytes;
    }
    // `count` entries of short names and amounts 100, 101, ...
    QList<AccountLine> entries(int count, const QString& effect = kCredit) {
        QList<AccountLine> lines;
        for (int i = 0; i < count; ++i)
            lines.append(entry(addAccount(QStringLiteral("Party %1").arg(i + 1)), 100 + i, effect));
        return lines;
    }
    static void expectPagesOf36(const QList<QByteArray>& lines) {
        EXPECT_EQ(lines.size() % kVoucherPageLines, 0) << lines.size() << " lines";
    }
};

TEST_F(VoucherLayoutTest, ThirtyEntryReceiptBreaksIntoThreePagesWithCarriedTotals) {
    setMargins(67, 0, 0);
    const long long id = saveVoucher(67, bank, kDebit, entries(30), QStringLiteral("June receipts"),
                                     QStringLiteral("778899"));
    const QByteArray bytes = print(67, id);
    expectGolden(QStringLiteral("RptRVVQ.txt"), bytes);
    const QList<QByteArray> lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 108);
    // Page 1: 12 fixed lines, 12 entries, the carried-forward block.
    EXPECT_TRUE(lines[12].startsWith(QByteArray(10, ' ') + "1  Party 1"));
    EXPECT_TRUE(lines[23].startsWith(QByteArray(10, ' ') + "12 Party 12"));
    EXPECT_TRUE(lines[25].contains("C/F  "));
    EXPECT_TRUE(lines[25].endsWith("1266.00"));  // 100 + ... + 111
    EXPECT_EQ(lines[35], QByteArray(65, ' ') + "Page No 1");
    // Page 2: five header lines, the headings, B/F and 15 entries.
    EXPECT_TRUE(lines[36].contains("Shree Ganesh Engineering Works"));
    EXPECT_TRUE(lines[38].contains("RECEIPT VOUCHER"));
    EXPECT_TRUE(lines[40].startsWith("     No.:    V/7"));
    EXPECT_TRUE(lines[42].contains("Received From Account"));
    EXPECT_TRUE(lines[44].contains("B/F  ") && lines[44].endsWith("1266.00"));
    EXPECT_TRUE(lines[45].startsWith(QByteArray(10, ' ') + "13 Party 13"));
    EXPECT_TRUE(lines[59].startsWith(QByteArray(10, ' ') + "27 Party 27"));
    EXPECT_EQ(lines[71], QByteArray(65, ' ') + "Page No 2");
    // Page 3: the last three entries and the closing block.
    EXPECT_TRUE(lines[83].startsWith(QByteArray(10, ' ') + "30 Party 30"));
    EXPECT_TRUE(lines[97].endsWith("Total: 3435.00"));
    EXPECT_TRUE(lines[103].startsWith("     Subject to realisation of cheque"));
    EXPECT_EQ(lines[106], "     Authorised Signatory" + QByteArray(40, ' ') + "Page No 3");
    EXPECT_EQ(lines[107], QByteArray(80, '-'));
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(VoucherLayoutTest, LongAccountNameWrapsAndOnePageHasNoPageMark) {
    setMargins(67, 0, 0);
    const QString name = QString(47, u'A') + QString(47, u'B') + QStringLiteral("CCCCCC");
    const long long id = saveVoucher(67, bank, kDebit, {entry(addAccount(name), 250)});
    const QList<QByteArray> lines = linesOf(print(67, id));
    ASSERT_EQ(lines.size(), 36);
    EXPECT_EQ(lines[12],
              QByteArray(10, ' ') + "1  " + QByteArray(47, 'A') + QByteArray(9, ' ') + "250.00");
    EXPECT_EQ(lines[13], QByteArray(13, ' ') + QByteArray(47, 'B'));
    EXPECT_EQ(lines[14], QByteArray(13, ' ') + "CCCCCC" + QByteArray(41, ' '));
    // No cheque: no realisation line, and no page mark on a one-page voucher.
    EXPECT_EQ(lines[32], QByteArray());
    EXPECT_EQ(lines[34], "     Authorised Signatory" + QByteArray(40, ' '));
}

TEST_F(VoucherLayoutTest, MarginsLeavingNoRoomPrintOneEntryAPage) {
    setMargins(68, 8, 8);
    const long long id = saveVoucher(68, bank, kCredit, entries(3, kDebit));
    const QList<QByteArray> lines = linesOf(print(68, id));
    int entriesSeen = 0, pageMarks = 0;
    for (const QByteArray& l : lines) {
        if (l.startsWith(QByteArray(10, ' ') + "1  ") ||
            l.startsWith(QByteArray(10, ' ') + "2  ") || l.startsWith(QByteArray(10, ' ') + "3  "))
            ++entriesSeen;
        if (l.startsWith(QByteArray(65, ' ') + "Page No ")) ++pageMarks;
    }
    EXPECT_EQ(entriesSeen, 3);
    EXPECT_EQ(pageMarks, 2);
    ASSERT_FALSE(lines.isEmpty());
    // The signing line, the closing rule and the bottom margin end the print.
    EXPECT_TRUE(lines[lines.size() - 10].endsWith("Received By     Page No 3"));
}

TEST_F(VoucherLayoutTest, JournalCreditedHeaderAndTotalUnderBothColumns) {
    setMargins(69, 0, 0);
    const long long rent = addAccount(QStringLiteral("Rent"));
    const long long tds = addAccount(QStringLiteral("TDS Payable"));
    const long long id = saveVoucher(69, addAccount(QStringLiteral("Landlord")), kCredit,
                                     {entry(rent, 20000, kDebit), entry(tds, 2000, kCredit)},
                                     QStringLiteral("Rent for June"), {}, Money::fromDouble(18000));
    const QByteArray bytes = print(69, id);
    expectGolden(QStringLiteral("RptJVVQ.txt"), bytes);
    const QList<QByteArray> lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 36);
    EXPECT_EQ(lines[10], QByteArray(7, ' ') + "1  " + "Landlord" + QByteArray(27, ' ') +
                             QByteArray(15, ' ') + "       18000.00");
    EXPECT_EQ(lines[11],
              QByteArray(7, ' ') + "2  " + "Rent" + QByteArray(31, ' ') + "       20000.00");
    EXPECT_EQ(lines[27], QByteArray(45, ' ') + "Total: 18000.00" + "       18000.00");
}

TEST_F(VoucherLayoutTest, JournalOverTwoPagesCarriesBothTotals) {
    setMargins(69, 0, 0);
    const long long id = saveVoucher(69, addAccount(QStringLiteral("Suspense")), kDebit,
                                     entries(20, kDebit), {}, {}, Money::fromDouble(100));
    const QList<QByteArray> lines = linesOf(print(69, id));
    ASSERT_EQ(lines.size(), 72);
    // Page 1: header account 100 and entries of 100..114 debited, capacity 16.
    EXPECT_TRUE(lines[27].contains("C/F  "));
    EXPECT_TRUE(lines[27].endsWith("       1705.00           0.00"));
    EXPECT_TRUE(lines[44].contains("B/F  "));
    EXPECT_TRUE(lines[44].endsWith("       1705.00           0.00"));
}

TEST_F(VoucherLayoutTest, CashDepositDenominationsInFaceValueOrderWithCoins) {
    setMargins(62, 0, 0);
    const long long id = saveVoucher(62, bank, kDebit, {}, QStringLiteral("Counter cash"), {},
                                     Money::fromDouble(5637.50));
    addNote(id, QStringLiteral("-1"), 37.5);
    addNote(id, QStringLiteral("100"), 6);
    addNote(id, QStringLiteral("500"), 10);
    addNote(id, QStringLiteral("50"), 0);
    const QByteArray bytes = print(62, id);
    expectGolden(QStringLiteral("RptCD.txt"), bytes);
    const QList<QByteArray> lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 36);
    const QByteArray in(20, ' ');
    EXPECT_EQ(lines[12], in + "            500    X             10    =        5000.00");
    EXPECT_EQ(lines[13], in + "            100    X              6    =         600.00");
    EXPECT_EQ(lines[14],
              in + "             50    X" + QByteArray(15, ' ') + "    =           0.00");
    EXPECT_EQ(lines[15],
              in + "          Coins    X" + QByteArray(15, ' ') + "    =          37.50");
}

TEST_F(VoucherLayoutTest, CashDepositOverflowingItsPageBreaksLikeEntries) {
    setMargins(62, 0, 0);
    const long long id = saveVoucher(62, bank, kDebit, {}, {}, {}, Money::fromDouble(820));
    for (int i = 1; i <= 40; ++i) addNote(id, QString::number(i), 1);
    const QList<QByteArray> lines = linesOf(print(62, id));
    // Pages of 14, B/F and 17, and B/F and 9 rows.
    ASSERT_EQ(lines.size(), 108);
    // Page 1 holds 14 rows (40 down to 27), carried on to page 2.
    const int sum = (40 + 27) * 14 / 2;
    EXPECT_TRUE(lines[27].contains("C/F  "));
    EXPECT_TRUE(lines[27].endsWith(QByteArray::number(sum) + ".00"));
    EXPECT_EQ(lines[35], QByteArray(65, ' ') + "Page No 1");
    EXPECT_TRUE(lines[44].contains("B/F  ") && lines[44].endsWith(QByteArray::number(sum) + ".00"));
}

TEST_F(VoucherLayoutTest, NarrowPaymentIsCondensedAndEndsAtNormalPitch) {
    setMargins(68, 0, 0);
    const long long id = standardPayment();
    // A narration of 150 characters prints 1-68 and 69-136.
    const QString narration = QString(68, u'n') + QString(68, u'm') + QString(14, u'x');
    execSql(session->cnDat, QStringLiteral("UPDATE File1 SET DocRmk = ? WHERE File1Id = ?"),
            {narration, id});
    const QByteArray bytes = print(68, id, true);
    expectGolden(QStringLiteral("RptPVVQ5.txt"), bytes);
    const QList<QByteArray> lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 36);
    for (int i = 7; i < 36; ++i) {
        if (!lines[i].isEmpty()) {
            EXPECT_TRUE(lines[i].startsWith(kSIb) || lines[i].startsWith(kDC2b)) << i;
        }
    }
    EXPECT_TRUE(lines[10].startsWith(kSIb + "          Sr Paid To"));
    EXPECT_TRUE(lines[12].startsWith(kSIb + "          1  Bharat Forge Ltd"));
    EXPECT_EQ(lines[29], kSIb + QByteArray(10, ' ') + QByteArray(68, 'n'));
    EXPECT_EQ(lines[30], kSIb + QByteArray(10, ' ') + QByteArray(68, 'm'));
    EXPECT_EQ(lines[35], kDC2b + QByteArray(50, '-'));
}

TEST_F(VoucherLayoutTest, NarrowTwoColumnPaymentCarriesBothTotals) {
    setMargins(68, 0, 0);
    QList<AccountLine> lines = entries(24, kDebit);
    lines.append(entry(addAccount(QStringLiteral("Bank Charges Reversal")), 10, kCredit));
    const long long id = saveVoucher(68, bank, kCredit, lines, {}, QStringLiteral("1"),
                                     Money::fromDouble(123456789.5));
    const QList<QByteArray> out = linesOf(print(68, id, true, kVoucherTwoColumns));
    expectPagesOf36(out);
    ASSERT_EQ(out.size(), 72);
    // The header amount prints whole after its side label.
    EXPECT_TRUE(out[7].endsWith("Credit Amount: 123456789.50"));
    EXPECT_TRUE(out[10].contains("Debit Amt") && out[10].endsWith("Credit Amt"));
    EXPECT_TRUE(out[12].endsWith("     100.00       0.00"));
    // Page 1 capacity 36 - 25 = 11 entries: 100..110 debited.
    EXPECT_TRUE(out[24].contains("C/F  ") && out[24].endsWith("    1155.00       0.00"));
    EXPECT_TRUE(out[44].contains("B/F  ") && out[44].endsWith("    1155.00       0.00"));
    // The last line is credited; the totals stand under their columns.
    const int total = 36 + 24;
    EXPECT_TRUE(out[total].startsWith(kSIb + QByteArray(13, ' ') + "Total:"));
    EXPECT_TRUE(out[total].endsWith("    2676.00      10.00")) << out[total].toStdString();
}

// Every kind on both forms, one small voucher each.
TEST_F(VoucherLayoutTest, EveryKindOnBothStationeries) {
    const long long party = addAccount(QStringLiteral("Bharat Forge Ltd"));
    const long long cash = addAccount(QStringLiteral("Cash in Hand"), QStringLiteral("CASH"));
    const long long sales = addAccount(QStringLiteral("Sales Returns"));
    struct Case {
        int kind;
        long long actId;
        QString effect;
        QList<AccountLine> lines;
        bool narrow;
    };
    const long long cdId =
        saveVoucher(62, bank, kDebit, {}, QStringLiteral("Deposit"), {}, Money::fromDouble(1037.5));
    addNote(cdId, QStringLiteral("500"), 2);
    addNote(cdId, QStringLiteral("-1"), 37.5);
    const QList<Case> cases = {
        {67, cash, kDebit, {entry(party, 1500)}, true},
        {68, cash, kCredit, {entry(party, 900, kDebit)}, false},
        {69, party, kDebit, {entry(sales, 300)}, true},
        {70, party, kDebit, {entry(sales, 450)}, false},
        {70, party, kDebit, {entry(sales, 450)}, true},
        {71, party, kCredit, {entry(sales, 275, kDebit)}, false},
        {71, party, kCredit, {entry(sales, 275, kDebit)}, true},
    };
    for (int kind = 62; kind <= 71; ++kind) setMargins(kind, 1, 1);
    // The wide cash deposit, receipt, journal and narrow payment have tests of their own.
    const QByteArray deposit = print(62, cdId, true);
    expectGolden(voucherPrintFile5X6(62), deposit);
    EXPECT_EQ(linesOf(deposit).size(), kVoucherPageLines);
    for (const Case& c : cases) {
        const long long id = saveVoucher(c.kind, c.actId, c.effect, c.lines,
                                         QStringLiteral("Adjusted against bill 42"));
        const QByteArray bytes = print(c.kind, id, c.narrow);
        const QString file = c.narrow ? voucherPrintFile5X6(c.kind) : voucherPrintFile8X6(c.kind);
        expectGolden(file, bytes);
        EXPECT_EQ(linesOf(bytes).size(), kVoucherPageLines) << file.toStdString();
    }
    // A receipt into a cash account shows its narration under the header account.
    const QByteArray receipt = print(
        67, saveVoucher(67, cash, kDebit, {entry(party, 10)}, QStringLiteral("Counter sale")));
    EXPECT_EQ(linesOf(receipt)[10], "  Narration: Counter sale");
}

// The page change of the narrow form: the lower part takes exactly the
// footer's height, and the next page keeps room for margins, its short
// header, the headings and the footer.
TEST_F(VoucherLayoutTest, NarrowPaymentPageChangeEndsWithCarriedTotalAndPageNumber) {
    setMargins(68, 1, 2);
    const long long id =
        saveVoucher(68, bank, kCredit, entries(10, kDebit), {}, QStringLiteral("1"));
    const QList<QByteArray> lines = linesOf(print(68, id, true));
    expectPagesOf36(lines);
    ASSERT_EQ(lines.size(), 72);
    // Fixed on page 1: margins 3, footer 13, header 7, account 2, headings 3: 8 entries.
    EXPECT_TRUE(lines[20].startsWith(kSIb + QByteArray(10, ' ') + "8  Party 8"));
    EXPECT_EQ(lines[21], "");
    EXPECT_EQ(lines[22], kSIb + QByteArray(13, ' ') + QByteArray(42, ' ') + "C/F  " +
                             QByteArray(9, ' ') + "828.00");
    EXPECT_EQ(lines[23], QByteArray(80, '-'));
    for (int i = 24; i < 33; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[33], kSIb + QByteArray(65, ' ') + "Page No 1");
    EXPECT_EQ(lines[34], "");
    EXPECT_EQ(lines[35], "");
    // Page 2: top margin, the short header, the headings and the brought-forward line.
    EXPECT_EQ(lines[36], "");
    EXPECT_TRUE(lines[37].contains("Shree Ganesh Engineering Works"));
    EXPECT_EQ(lines[38], "");
    EXPECT_TRUE(lines[39].contains("PAYMENT VOUCHER"));
    EXPECT_EQ(lines[40], kDC2b + QByteArray(50, '-'));
    EXPECT_EQ(lines[41], "     No.:    V/7" + QByteArray(12, ' ') + "    Date: 15/06/2023");
    EXPECT_TRUE(lines[45].contains("B/F  ") && lines[45].endsWith("828.00"));
    EXPECT_TRUE(lines[46].startsWith(kSIb + QByteArray(10, ' ') + "9  Party 9"));
    EXPECT_TRUE(lines[68].endsWith("Page No 2")) << lines[68].toStdString();
    EXPECT_EQ(lines[69], kDC2b + QByteArray(50, '-'));
}

// The wide form changes pages the same way, without condensed print and
// across 80 columns.
TEST_F(VoucherLayoutTest, WidePaymentPageChangeSpansEightyColumns) {
    setMargins(68, 0, 0);
    const long long id =
        saveVoucher(68, bank, kCredit, entries(14, kDebit), {}, QStringLiteral("1"));
    const QList<QByteArray> lines = linesOf(print(68, id));
    expectPagesOf36(lines);
    // Fixed on page 1: footer 12, header 7, account 2, headings 3: 12 entries.
    EXPECT_EQ(lines[24], "");
    EXPECT_EQ(lines[25],
              QByteArray(13, ' ') + QByteArray(42, ' ') + "C/F  " + QByteArray(8, ' ') + "1266.00");
    EXPECT_EQ(lines[26], QByteArray(80, '-'));
    for (int i = 27; i < 35; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[35], QByteArray(65, ' ') + "Page No 1");
    EXPECT_EQ(lines[36],
              kDC2b + QByteArray(22, ' ') + "\x0e\x0fShree Ganesh Engineering Works" + kDC2b);
    EXPECT_EQ(lines[39], kDC2b + QByteArray(80, '-'));
    EXPECT_EQ(lines[40],
              "     No.:    V/7" + QByteArray(12, ' ') + QByteArray(34, ' ') + "Date: 15/06/2023");
}

TEST_F(VoucherLayoutTest, NarrowJournalCarriesDebitBeforeCredit) {
    setMargins(69, 0, 0);
    const long long id = saveVoucher(69, addAccount(QStringLiteral("Suspense")), kCredit,
                                     entries(20, kDebit), {}, {}, Money::fromDouble(5000));
    const QList<QByteArray> lines = linesOf(print(69, id, true));
    expectPagesOf36(lines);
    int cf = -1;
    for (int i = 0; i < lines.size() && cf < 0; ++i)
        if (lines[i].contains("C/F  ")) cf = i;
    ASSERT_GE(cf, 0);
    // The credited header account and 14 debited entries (100 .. 113) fill 15 lines.
    EXPECT_EQ(lines[cf], kSIb + QByteArray(10, ' ') + QByteArray(30, ' ') + "C/F  " +
                             QByteArray(8, ' ') + "1491.00" + QByteArray(8, ' ') + "5000.00");
}

TEST_F(VoucherLayoutTest, ContinuedPageCentresTheCompanyNameInFiftyColumns) {
    setMargins(68, 0, 0);
    struct Case {
        int length;
        QByteArray lead;
    };
    const Case cases[] = {{41, ""}, {40, " "}, {30, "       "}};
    for (const Case& c : cases) {
        session->strCompName = QString(c.length, u'N');
        const long long id =
            saveVoucher(68, bank, kCredit, entries(12, kDebit), {}, QStringLiteral("1"));
        const QList<QByteArray> lines = linesOf(print(68, id, true));
        ASSERT_GT(lines.size(), 36);
        EXPECT_EQ(lines[36], kDC2b + c.lead + "" + QByteArray(c.length, 'N') + kDC2b) << c.length;
    }
}

TEST_F(VoucherLayoutTest, NoMarginsNoFileAndAKindWithoutLayoutPrintsNothing) {
    // Missing margins are told before the voucher is looked for: also when
    // the voucher has gone or a cash deposit has no denominations.
    const struct {
        const char* what;
        int kind;
        long long id;
        const char* file;
    } cases[] = {
        {"a payment", 68, standardPayment(), "RptPVVQ.txt"},
        {"a voucher that has gone", 68, 999, "RptPVVQ.txt"},
        {"a cash deposit without denominations", 62,
         saveVoucher(62, bank, kDebit, {}, {}, {}, Money::fromDouble(500)), "RptCD.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompter().clear();
        printedId = c.id;
        WriteResult st;
        EXPECT_FALSE(PrintVoucher8X6(*session, printedId, c.kind, st, port));
        st.show(prompter());
        ASSERT_EQ(prompter().shown().size(), 1);
        EXPECT_EQ(prompter().shown()[0].text,
                  QStringLiteral("Please define settings of Voucher printing."));
        EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Validation message."));
        EXPECT_TRUE(port.jobs.isEmpty());
        EXPECT_FALSE(QFile::exists(QDir(shownRead(prompter(), [&](WriteResult& st) {
                                       return GetLocalFolder(*session, session->intSelNewId, st);
                                   })).filePath(QString::fromLatin1(c.file))));
    }

    prompter().clear();
    printedId = cases[0].id;
    setMargins(63, 0, 0);
    WriteResult st;
    EXPECT_FALSE(PrintVoucher8X6(*session, printedId, 63, st, port));
    setMargins(68, 0, 0);
    printedId = 999;
    EXPECT_FALSE(PrintVoucher5X6(*session, printedId, 68, 0, st, port));
    st.show(prompter());
    EXPECT_TRUE(port.jobs.isEmpty());
    EXPECT_TRUE(prompter().shown().isEmpty());
}

// A voucher that cannot reach the printer tells why in the layout's words,
// on both stationeries.
TEST_F(VoucherLayoutTest, AFailedDeliveryIsToldByItsKind) {
    setMargins(68, 0, 0);
    const long long id = standardPayment();
    printedId = id;
    const struct {
        int number;
        const char* text;
        const char* title;
    } cases[] = {
        {kDeliveryPathNotFound, "Network Error.", "Message"},
        {kDeliveryBadPrinterName, "Invalid Printer Name.", "Message"},
        {kDeliveryIoError, "57\nThe printer is not ready.", "Error"},
    };
    port.fail = true;
    for (const auto& c : cases) {
        for (const bool narrow : {false, true}) {
            SCOPED_TRACE(std::string(c.text) + (narrow ? " 5x6" : " 8x6"));
            port.failNumber = c.number;
            prompter().clear();
            WriteResult st;
            EXPECT_FALSE(narrow ? PrintVoucher5X6(*session, printedId, 68, 0, st, port)
                                : PrintVoucher8X6(*session, printedId, 68, st, port));
            st.show(prompter());
            ASSERT_EQ(prompter().shown().size(), 1);
            EXPECT_EQ(prompter().shown()[0].text, QString::fromLatin1(c.text));
            EXPECT_EQ(prompter().shown()[0].title, QString::fromLatin1(c.title));
            EXPECT_EQ(prompter().shown()[0].icon, MsgIcon::Critical);
        }
    }
}

}  // namespace
}  // namespace hal::test
