// The invoice text layouts against golden files: the excise invoice (56, 57)
// and the tax invoice (66), sheet by sheet.
#include <gtest/gtest.h>

#include "golden.h"
#include "invoice_print_fixture.h"
#include "printing/excise_invoice_layout.h"
#include "printing/job_work_challan.h"
#include "printing/tax_invoice_layout.h"

namespace hal::test {
// A named namespace: the test program compiles its sources in batches.
namespace invoice_layouts_test {

// Splitting at the newline leaves the carriage return on each line, so an empty printed line reads
// "\r" in the tests below. The part after a final newline is no line and is dropped: "a\r\nb\r\n"
// gives two lines, and empty bytes give none. Only one such part goes, so the count still shows
// extra blank lines at the end.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Adds nothing to the fixture; it gives the excise tests a suite name of their own.
class ExciseLayoutTest : public InvoicePrintTest {};

TEST_F(ExciseLayoutTest, OneShortLineFillsOnePageOfSeventyTwoLines) {
    // A margins row with zeros still counts as defined margins. Without it the print would tell
    // that they are missing, and the check at the end that nothing was shown would fail.
    setMargins(165, 0, 0);
    printedId = standardInvoice();
    // The print function takes no prompter; shown passes on what the print has to tell, which is
    // how the texts reach prompter().
    ASSERT_TRUE(test::shown(
        PrintExciseInvoice(*session, printedId, docKind, kLayoutExciseInvoice, port), prompter()));
    ASSERT_EQ(port.jobs.size(), 1);
    EXPECT_EQ(port.jobs[0].printer, QStringLiteral("LPT1"));
    const QByteArray bytes = port.jobs[0].bytes;
    // With HALCYRA_UPDATE_GOLDEN set this call writes the file and compares nothing, so the checks
    // below are then the ones that still test the layout.
    expectGolden(QStringLiteral("VOKSalesBill.txt"), bytes);

    const QList<QByteArray> lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 72);
    // Every line must end in carriage return and newline; the newline went in the split.
    for (const QByteArray& l : lines) ASSERT_TRUE(l.endsWith('\r'));
    // 19 header lines, 5 written body lines, 34 empty, then the footer.
    EXPECT_TRUE(lines[19].startsWith("1   Name : Bright Bar EN8"));
    // The empty stretch runs from 19 + 5 = 24 up to 24 + 34 = 58. The footer takes the last 14 of
    // the 72 lines.
    for (int i = 24; i < 58; ++i) EXPECT_EQ(lines[i], "\r") << i;
    EXPECT_TRUE(lines[58].startsWith("-----"));
    for (int i = 0; i < lines.size(); ++i) {
        // One comparison checks both ways: the sixth line must hold one of the two control bytes,
        // and no other line may.
        const bool shift = lines[i].contains('\x0e') || lines[i].contains('\x0f');
        EXPECT_EQ(shift, i == 5) << "line " << i + 1;
    }
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(ExciseLayoutTest, LabourChargePagesAreSeventyTwoLinesToo) {
    setMargins(165, 0, 0);
    const long long party = addParty(QStringLiteral("Kalyani Steels"));
    const long long prd =
        addProduct(QStringLiteral("Machining"), QStringLiteral("M1"),
                   QStringLiteral("Machining charges"), QStringLiteral("MC"), QString(), kgUnit);
    QList<DocumentLine> lines;
    // Quantities 1 to 9 at rate 10. Nine lines are enough to run over onto a second page, hence
    // 144 = 2 x 72 lines below.
    for (int i = 0; i < 9; ++i) lines.append(line(prd, kgUnit, 1 + i, 10));
    printedId = saveInvoice(party, lines);
    ASSERT_TRUE(test::shown(
        PrintExciseInvoice(*session, printedId, docKind, kLayoutLabourInvoice, port), prompter()));
    ASSERT_EQ(port.jobs.size(), 1);
    const QList<QByteArray> out = linesOf(port.jobs[0].bytes);
    EXPECT_EQ(out.size(), 144);
    // The text stands at the same place on both pages: index 58 on the first and 58 + 72 = 130 on
    // the second.
    EXPECT_TRUE(
        out[58].startsWith("\x0e"
                           "LABOUR CHARGES ONLY."));
    EXPECT_TRUE(
        out[130].startsWith("\x0e"
                            "LABOUR CHARGES ONLY."));
}

TEST_F(ExciseLayoutTest, MissingInvoiceSendsNothing) {
    // With margins defined, the message about the gone document is the only one, so the count of 1
    // below can be exact.
    setMargins(165, 0, 0);
    // No document is saved in this test, so no invoice has this id.
    printedId = 999;
    EXPECT_FALSE(test::shown(
        PrintExciseInvoice(*session, printedId, docKind, kLayoutExciseInvoice, port), prompter()));
    EXPECT_TRUE(port.jobs.isEmpty());
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Bill is deleted by somebody."));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Message"));
}

TEST_F(ExciseLayoutTest, FailureReadingTheLinesSendsNothing) {
    setMargins(165, 0, 0);
    printedId = standardInvoice();
    // The rename has to follow standardInvoice, which still saves its line under the old table
    // name. The header stays readable, so the print fails only when it comes to the lines.
    execSql(session->cnDat, QStringLiteral("ALTER TABLE SPDet RENAME TO SPDetGone"));
    EXPECT_FALSE(test::shown(
        PrintExciseInvoice(*session, printedId, docKind, kLayoutExciseInvoice, port), prompter()));
    EXPECT_TRUE(port.jobs.isEmpty());
    ASSERT_FALSE(prompter().texts().isEmpty());
    // Only the start of the last message is fixed; the reason after it is left open.
    EXPECT_TRUE(prompter().texts().last().startsWith(QStringLiteral("(Printing) ")));
}

// What the print told on its way comes first, then why it stopped: an
// invoice kind without margins prints with none after its message, and a
// delivery that fails is told in the print's own form.
TEST_F(ExciseLayoutTest, WithoutMarginsAFailedDeliveryIsToldAfterTheMarginsMessage) {
    // No setMargins call here, on purpose: the missing row is what brings the first of the two
    // messages.
    printedId = standardInvoice();
    port.fail = true;
    EXPECT_FALSE(test::shown(
        PrintExciseInvoice(*session, printedId, docKind, kLayoutExciseInvoice, port), prompter()));
    EXPECT_TRUE(port.jobs.isEmpty());
    EXPECT_EQ(prompter().texts(),
              (QStringList{QStringLiteral("You have not define Print margins for this document."),
                           QStringLiteral("(Printing) The printer is not ready.")}));
    EXPECT_EQ(prompter().titles(),
              (QStringList{QStringLiteral("Validation Mesasge"), kTitleInformation}));
}

// PrintTaxInvoice gets the prompter itself, unlike the excise print, because it has to ask between
// two sheets and act on the answer.
class TaxLayoutTest : public InvoicePrintTest {};

TEST_F(TaxLayoutTest, OneItemTakesTwoSheetsWithAPromptBetween) {
    setMargins(165, 0, 0);
    session->strCompName = QStringLiteral("Shree Ganesh Engineering Works");
    const long long party = addParty(QStringLiteral("Bharat Forge Ltd"));
    const long long prd = addProduct(QStringLiteral("HR Coil 2.5mm"), QStringLiteral("HRC25"),
                                     QString(), QString(), QString(), kgUnit);
    // Field 9 gives the product its factor of 1000. The rate 1.2 is then printed as 1.2 x 1000 =
    // 1200.0000 per TM, while the amount stays 2500 x 1.2 = 3000.00.
    setProductField(prd, 9, QStringLiteral("1000"));
    printedId = saveInvoice(party, {line(prd, kgUnit, 2500, 1.2, {{"Disc1Rate", 0}})},
                            {{"DcNo", "DO-5"},
                             {"DcDate", "2023-06-14"},
                             {"Ext1", "1500"},
                             {"IdMark1", "120"},
                             {"IdMark2", "2620"},
                             {"IssDate", "2023-06-15"},
                             {"IssTime", "10:30"}});
    ASSERT_TRUE(PrintTaxInvoice(*session, printedId, docKind, prompter(), port));
    ASSERT_EQ(port.jobs.size(), 2);
    // Both sheets are joined into one golden file, so a line that moves from one sheet to the
    // other does not show there; the size checks below catch it.
    expectGolden(QStringLiteral("SalBill.txt"), port.jobs[0].bytes + port.jobs[1].bytes);

    const QList<QByteArray> sheet1 = linesOf(port.jobs[0].bytes);
    // 13 header lines, 22 counted lines, the carried forward line at index 13 + 22 = 35, and 21
    // empty lines.
    ASSERT_EQ(sheet1.size(), 13 + 22 + 1 + 21);
    EXPECT_TRUE(sheet1[35].contains("CARRIED FORWARD AMOUNT"));
    for (int i = 36; i < sheet1.size(); ++i) EXPECT_EQ(sheet1[i], "\r");
    EXPECT_TRUE(sheet1[13].contains("1200.0000/TM"));
    EXPECT_TRUE(sheet1[13].contains("3000.00"));
    // This line stands 6 places after the last item: 13 header lines, 1 item, then 6 more. With
    // two items the totals test finds it at 13 + 2 + 6.
    EXPECT_TRUE(sheet1[13 + 7].contains("1200.0000"));
    EXPECT_TRUE(sheet1[13 + 19].contains("DATE : 14/06/23"));
    // The last sheet has no carried forward line: 13 header lines, 21 for the rest of the counted
    // lines with their padding, and a footer of 22.
    EXPECT_EQ(linesOf(port.jobs[1].bytes).size(), 13 + 21 + 22);

    // Two sheets need one question. No answer was set, and the second sheet still went out, so the
    // test prompter's default lets the print go on.
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text,
              QStringLiteral("Please load next page.\rPress ok to continue when ready?"));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Question"));
    EXPECT_EQ(prompter().shown()[0].buttons, MsgButtons::OkCancel);
}

TEST_F(TaxLayoutTest, CancelAtThePromptSendsNoFurtherSheet) {
    setMargins(165, 0, 0);
    printedId = standardInvoice();
    // The answer must be set before the print starts, since the question comes up inside the call.
    // The first sheet is sent before it, so one job remains although the print returns false.
    prompter().answer(MsgAnswer::Cancel);
    EXPECT_FALSE(PrintTaxInvoice(*session, printedId, docKind, prompter(), port));
    EXPECT_EQ(port.jobs.size(), 1);
}

// A sheet closes at its 22nd counted line: sixteen items and the 28 closing
// lines fill two sheets exactly, and a third holds the header, the padding
// and the footer.
TEST_F(TaxLayoutTest, SheetsByTheNumberOfItems) {
    setMargins(165, 0, 0);
    const long long party = addParty(QStringLiteral("Bharat Forge Ltd"));
    const long long prd = addProduct(QStringLiteral("Bright Bar"), QStringLiteral("BB"), QString(),
                                     QString(), QString(), kgUnit);
    // 16 items make 16 + 28 = 44 = 2 x 22 counted lines. With 17 there are 45, and the one left
    // over takes the place of a padding line on the third sheet, so the sizes do not change.
    const struct {
        int items;
        QList<int> sheetLines;
    } cases[] = {
        {16, {13 + 22 + 1 + 21, 13 + 22 + 1 + 21, 13 + 21 + 22}},
        {17, {13 + 22 + 1 + 21, 13 + 22 + 1 + 21, 13 + 21 + 22}},
    };
    long long docNo = 100;
    for (const auto& c : cases) {
        QList<DocumentLine> lines;
        for (int i = 0; i < c.items; ++i) lines << line(prd, kgUnit, 1, 10);
        // Both invoices go into the same database, so they are numbered 101 and 102 instead of
        // both taking the default 42.
        const long long spId = saveInvoice(party, lines, {}, ++docNo);
        // The port keeps its jobs from print to print; without this the second case would count
        // six sheets.
        port.jobs.clear();
        ASSERT_TRUE(PrintTaxInvoice(*session, spId, docKind, prompter(), port));
        QList<int> sizes;
        for (const auto& job : port.jobs) sizes << linesOf(job.bytes).size();
        EXPECT_EQ(sizes, c.sheetLines) << c.items << " items";
    }
}

// The totals add the lines as they stand and are rounded once when printed:
// two lines of 1.5 at 10.33 (15.495 each) with 0.33 added (0.495 each) give
// 30.99 and 0.99, not the sums of the lines' paise (31.00 and 1.00).
TEST_F(TaxLayoutTest, TotalsAddTheLinesUnrounded) {
    setMargins(165, 0, 0);
    const long long party = addParty(QStringLiteral("Bharat Forge Ltd"));
    const long long prd = addProduct(QStringLiteral("Bright Bar"), QStringLiteral("BB"), QString(),
                                     QString(), QString(), kgUnit);
    // The 0.33 is an amount per unit, not a percentage: 1.5 x 0.33 = 0.495 for each line.
    const QVariantMap added{{"Disc1Rate", 0.33}};
    printedId = saveInvoice(
        party, {line(prd, kgUnit, 1.5, 10.33, added), line(prd, kgUnit, 1.5, 10.33, added)});
    ASSERT_TRUE(PrintTaxInvoice(*session, printedId, docKind, prompter(), port));
    ASSERT_EQ(port.jobs.size(), 2);
    const QList<QByteArray> sheet1 = linesOf(port.jobs[0].bytes);
    const QList<QByteArray> sheet2 = linesOf(port.jobs[1].bytes);
    // Finds the first line with the text and trims it, so that endsWith sees the last printed
    // figure and not the carriage return. No match gives an empty array, which fails the checks
    // below.
    auto lineWith = [](const QList<QByteArray>& sheet, const char* text) {
        for (const QByteArray& l : sheet)
            if (l.contains(text)) return l.trimmed();
        return QByteArray();
    };
    // The space before the figure makes it match as a whole; 10.99 would not pass.
    EXPECT_TRUE(lineWith(sheet1, "Discount Before Excise").endsWith(" 0.99"));
    // The transaction value under "Amount": the gross 30.99.
    EXPECT_TRUE(sheet1[13 + 2 + 6].contains(" 30.99 ")) << sheet1[13 + 2 + 6].toStdString();
    EXPECT_TRUE(lineWith(sheet1, "CARRIED FORWARD AMOUNT").endsWith(" 30.99"));
    EXPECT_TRUE(lineWith(sheet2, "TOTAL VALUE:").endsWith(" 30.99"));
    EXPECT_TRUE(lineWith(sheet2, "Rupees THIRTY- AND PAISE NINETY- NINE ONLY").size() > 0);
}

// A plain TEST, as TaxInvoiceLine works on its arguments alone and needs no company or database.
TEST(TaxInvoiceLineTest, ConversionAndDutyShare) {
    struct Case {
        double qty, rate, factor, edRate, ecess, hecess, disc;
        double ratePerUnit, amount, transactionRate;
    };
    // Second case: 100, plus 10 percent duty = 10, plus the cess 2 + 1 shared over 10 units = 0.3,
    // gives 110.3 and 1103 for the ten. Last case: duty on a rate of 0 is 0, so only the added 1.5
    // is left, and 5 x 1.5 = 7.5.
    const Case cases[] = {
        // factor 1000, 2500 at 1.2, no duty
        {2500, 1.2, 1000, 0, 0, 0, 0, 1200, 3000, 1200},
        // no factor: rate plus its duty share, times the quantity
        {10, 100, 0, 10, 2, 1, 0, 110.3, 1103, 0},
        // no quantity: the duty rate alone, no division by zero
        {0, 100, 0, 10, 2, 1, 0, 110, 0, 0},
        {5, 0, 0, 10, 0, 0, 1.5, 1.5, 7.5, 0},
    };
    for (const Case& c : cases) {
        const TaxInvoiceLineFigures f =
            TaxInvoiceLine(c.qty, c.rate, c.factor, c.edRate, c.ecess, c.hecess, c.disc);
        // 110.3 has no exact binary form, so the figures are compared with the small tolerance of
        // EXPECT_DOUBLE_EQ.
        EXPECT_DOUBLE_EQ(f.ratePerUnit, c.ratePerUnit) << c.qty << " " << c.rate;
        EXPECT_DOUBLE_EQ(f.amount, c.amount) << c.qty << " " << c.rate;
        EXPECT_DOUBLE_EQ(f.transactionRate, c.transactionRate);
    }
}

// A layout that goes on without margins tells their absence before it looks
// for its document: a kind without margins whose document has gone gets both
// messages in that order, and nothing is sent.
TEST_F(InvoicePrintTest, MissingMarginsAreToldBeforeAGoneDocument) {
    // The three prints take different arguments, so each case wraps its own call. Their results
    // are not looked at; the messages and the empty port are the test.
    struct Case {
        const char* layout;
        QString marginsMessage;
        std::function<void()> print;
    };
    // No margins row is set for 165 or 130 and no document is saved, so both reasons to complain
    // hold in every case.
    const QList<Case> cases = {
        {"excise 56", QStringLiteral("You have not define Print margins for this document."),
         [this] {
             test::shown(PrintExciseInvoice(*session, 999, 165, kLayoutExciseInvoice, port),
                         prompter());
         }},
        {"tax 66", QStringLiteral("You have not define Print format for this document."),
         [this] { PrintTaxInvoice(*session, 999, 165, prompter(), port); }},
        {"challan 58",
         QStringLiteral("You have not define top and bottom margin for this document."),
         [this] {
             test::shown(PrintJobWorkChallan(*session, 999, 130, kLayoutJobWorkChallan, port),
                         prompter());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // The prompter collects across cases, and the whole list is compared below.
        prompter().clear();
        c.print();
        EXPECT_TRUE(port.jobs.isEmpty());
        EXPECT_EQ(prompter().texts(),
                  (QStringList{c.marginsMessage, QStringLiteral("Bill is deleted by somebody.")}));
        EXPECT_EQ(prompter().titles(),
                  (QStringList{QStringLiteral("Validation Mesasge"), QStringLiteral("Message")}));
    }
}

}  // namespace invoice_layouts_test
}  // namespace hal::test
