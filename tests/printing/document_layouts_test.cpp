// The text layouts of the entry documents against golden files: the
// job-work challan (58) and the quotation on 6x6 and 8x6 stationery.
#include <gtest/gtest.h>

#include <QFile>

#include "golden.h"
#include "invoice_print_fixture.h"
#include "printing/job_work_challan.h"
#include "printing/quotation_text.h"

namespace hal::test {
// A named namespace: the test program compiles its sources in batches.
namespace document_layouts_test {

// Splitting text that ends in a newline leaves an empty last element, which is dropped, so the
// list size equals the printed line count and empty input gives an empty list. The last byte is
// cut unchecked, so every line must end in CR LF; with a bare LF it would lose a printed
// character.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines) l.chop(1);  // the CR
    return lines;
}

// The first line that starts with `prefix`, or -1.
int lineStarting(const QList<QByteArray>& lines, const QByteArray& prefix, int from = 0) {
    // The index counts from the start of the list, not from `from`, and the search runs on to the
    // end of the job, past page or challan borders.
    for (int i = from; i < lines.size(); ++i)
        if (lines[i].startsWith(prefix)) return i;
    return -1;
}

// --- the job-work challan

class JobWorkChallanTest : public InvoicePrintTest {
  protected:
    void SetUp() override {
        InvoicePrintTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the rows below would be added to a half-built fixture.
        if (HasFatalFailure()) return;
        docKind = 130;
        setMargins(130, 0, 0);
        // Name, address and city of the job worker make 100 characters.
        worker =
            addParty(QStringLiteral("Kalyani Precision Machining, Heat Treatment and Surface "
                                    "Finishing Job Works Pvt Ltd No2"));
        bar = addProduct(QStringLiteral("Bright Bar EN8 25mm"), QStringLiteral("BB25"),
                         QStringLiteral("Bright Bar"), QString(), QString(), kgUnit);
    }
    long long challan(QList<DocumentLine> lines) {
        return saveDocument(130, worker, std::move(lines), {}, 7);
    }
    long long worker = 0;
    long long bar = 0;
};

TEST_F(JobWorkChallanTest, OneLineIsOneChallanOfSixtyOneLines) {
    printedId = challan({line(bar, kgUnit, 12.5, 40, {{"DRemark", "Turning and facing"}})});
    ASSERT_TRUE(
        test::shown(PrintJobWorkChallan(*session, printedId, docKind, kLayoutJobWorkChallan, port),
                    prompter()));
    ASSERT_EQ(port.jobs.size(), 1);
    expectGolden(QStringLiteral("VOKChallan.txt"), port.jobs[0].bytes);

    const QList<QByteArray> lines = linesOf(port.jobs[0].bytes);
    ASSERT_EQ(lines.size(), kJobWorkChallanLines);
    // The literal is split because a hex escape takes every hex digit after it: joined up, "4a"
    // would become part of the escape. The same holds for the "7." and "1." headings.
    const int value = lineStarting(lines,
                                   "\x0f"
                                   "4a. Value");
    // Fatal, because the result is used as an index next and -1 means not found.
    ASSERT_GE(value, 0);
    // One control byte, 65 label columns and the two characters "| " put the entry text at offset
    // 68. The value is 12.5 x 40 = 500.
    EXPECT_EQ(lines[value].mid(1 + 65 + 2).trimmed(), "500");
    // The job-worker text: characters 1 to 69 in entry 7, 70 to 100 below.
    const int entry7 = lineStarting(lines,
                                    "\x0f"
                                    "7. Factory/Place");
    ASSERT_GE(entry7, 0);
    // The name passed in SetUp is 87 characters; the 13 of " Mundhwa Pune" come from what addParty
    // fills in.
    const QByteArray text =
        "Kalyani Precision Machining, Heat Treatment and Surface Finishing "
        "Job Works Pvt Ltd No2 Mundhwa Pune";
    ASSERT_EQ(text.size(), 100);
    EXPECT_EQ(lines[entry7].mid(68).trimmed(), text.left(69));
    EXPECT_EQ(lines[entry7 + 1].left(68), "\x0f" + QByteArray(65, ' ') + "| ");
    // The cut at 69 falls right after "Job", so the remaining 31 characters start with a space.
    // Trimming both sides keeps that space and the line's padding out of the comparison.
    EXPECT_EQ(lines[entry7 + 1].mid(68).trimmed(), text.mid(69).trimmed());
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
}

// Three document lines go out as one job, with the challans back to back in the order the lines
// were saved.
TEST_F(JobWorkChallanTest, EveryLineGetsItsChallanInSerialOrder) {
    const long long nut = addProduct(QStringLiteral("Hex Nut M12"), QStringLiteral("HN12"),
                                     QStringLiteral("Hex Nut"), QString(), QString(), kgUnit);
    const long long pin = addProduct(QStringLiteral("Dowel Pin 8mm"), QStringLiteral("DP8"),
                                     QStringLiteral("Dowel Pin"), QString(), QString(), kgUnit);
    printedId =
        challan({line(bar, kgUnit, 1, 10), line(nut, kgUnit, 2, 10), line(pin, kgUnit, 3, 10)});
    setMargins(130, 0, 0);
    ASSERT_TRUE(
        test::shown(PrintJobWorkChallan(*session, printedId, docKind, kLayoutJobWorkChallan, port),
                    prompter()));
    ASSERT_EQ(port.jobs.size(), 1);
    const QList<QByteArray> lines = linesOf(port.jobs[0].bytes);
    ASSERT_EQ(lines.size(), 3 * kJobWorkChallanLines);
    const QList<QByteArray> names = {"Bright Bar EN8 25mm", "Hex Nut M12", "Dowel Pin 8mm"};
    for (int c = 0; c < 3; ++c) {
        const int at = lineStarting(lines,
                                    "\x0f"
                                    "1. Description of goods.",
                                    c * kJobWorkChallanLines);
        // The search does not stop at the challan's end, so a heading missing from the first
        // challan would be found in the second; this bound catches that.
        ASSERT_LT(at, (c + 1) * kJobWorkChallanLines);
        EXPECT_EQ(lines[at].mid(68).trimmed(), names[c]);
    }
}

// No document is saved under id 999, so printing must end with exactly one message and no job.
TEST_F(JobWorkChallanTest, MissingDocumentPrintsNothing) {
    printedId = 999;
    EXPECT_FALSE(
        test::shown(PrintJobWorkChallan(*session, printedId, docKind, kLayoutJobWorkChallan, port),
                    prompter()));
    EXPECT_TRUE(port.jobs.isEmpty());
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Bill is deleted by somebody."));
}

TEST_F(JobWorkChallanTest, FailedDeliveryIsTold) {
    printedId = challan({line(bar, kgUnit, 1, 10)});
    // The document itself is valid, so the port is the only cause of the failure.
    port.fail = true;
    EXPECT_FALSE(
        test::shown(PrintJobWorkChallan(*session, printedId, docKind, kLayoutJobWorkChallan, port),
                    prompter()));
    EXPECT_TRUE(port.jobs.isEmpty());
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("(Printing) The printer is not ready.")});
}

// --- the quotation

class QuotationTextTest : public InvoicePrintTest {
  protected:
    // Margins are left unset here because WithoutMarginsNothingIsWritten depends on that; the
    // tests that print set them themselves.
    void SetUp() override {
        InvoicePrintTest::SetUp();
        if (HasFatalFailure()) return;
        docKind = 77;
        party = addParty(QStringLiteral("Bharat Forge Ltd"));
    }
    long long product(const QString& name) {
        // The counter gives each product of a test its own code, P1, P2 and so on.
        return addProduct(name, QStringLiteral("P%1").arg(++products), name.left(20), QString(),
                          QString(), kgUnit);
    }
    long long quotation(QList<DocumentLine> lines, const QVariantMap& header = {}) {
        return saveDocument(77, party, std::move(lines), header, 15);
    }
    long long party = 0;
    int products = 0;
};

// At 90 characters the name takes three lines in both layouts: 35 + 35 + 20 on 8x6 and 43 + 43 + 4
// on 6x6.
const QString& kName90 = InvoicePrintTest::kLongProductName;

TEST_F(QuotationTextTest, QuotationWithoutLinesIsOnePageOfHeaderBlankBodyAndFooter) {
    setMargins(77, 0, 0);
    printedId = quotation({}, {{"STaxVal", 18}, {"DiscVal", 5}, {"RoundUp", 0.5}});
    ASSERT_TRUE(test::shown(PrintBill6X6(*session, printedId, docKind, port), prompter()));
    ASSERT_EQ(port.jobs.size(), 1);
    expectGolden(QStringLiteral("Bill6X6.txt"), port.jobs[0].bytes);
    const QList<QByteArray> lines = linesOf(port.jobs[0].bytes);
    ASSERT_EQ(lines.size(), 36);
    // The 36 lines are 8 of header (0 to 7), 20 of body (8 to 27) and 8 of footer (28 to 35).
    for (int i = 8; i < 28; ++i) EXPECT_EQ(lines[i], "") << i;  // B = 20 empty body lines
    // The footer: quantity 0.00, net = the header adjustment 18 - 5 + 0.50.
    EXPECT_EQ(lines[29], "    Discount: 5.00  Total:    0.00          13.50");
}

TEST_F(QuotationTextTest, LongNamesWrapAndWideFiguresPrintWhole) {
    setMargins(77, 0, 0);
    printedId = standardQuotation();
    ASSERT_TRUE(test::shown(PrintBill8X6(*session, printedId, docKind, port), prompter()));
    ASSERT_EQ(port.jobs.size(), 1);
    expectGolden(QStringLiteral("Bill8X6.txt"), port.jobs[0].bytes);
    const QList<QByteArray> lines = linesOf(port.jobs[0].bytes);
    ASSERT_EQ(lines.size(), 36);
    const QByteArray name = kName90.toLatin1();
    EXPECT_EQ(lines[8].mid(5, 35), name.left(35));
    EXPECT_TRUE(lines[8].contains(" 1234.50 Kg")) << lines[8].toStdString();
    EXPECT_EQ(lines[9], "     " + name.mid(35, 35));
    // The last piece is padded to the full column, so its 20 characters are followed by 15 spaces.
    EXPECT_EQ(lines[10], "     " + name.mid(70).leftJustified(35));

    // The 6x6 layout wraps the same name at 43 characters.
    ASSERT_TRUE(test::shown(PrintBill6X6(*session, printedId, docKind, port), prompter()));
    // The port keeps the earlier 8x6 job, so this one is at index 1.
    const QList<QByteArray> six = linesOf(port.jobs[1].bytes);
    EXPECT_EQ(six[8].mid(7, 43), name.left(43));
    EXPECT_EQ(six[9], "\x0f" + QByteArray(6, ' ') + name.mid(43, 43));
    EXPECT_EQ(six[10], "\x0f" + QByteArray(6, ' ') + name.mid(86).leftJustified(43));
    ASSERT_EQ(name.size(), 90);
}

TEST_F(QuotationTextTest, EveryPageIsThirtySixLinesEvenWhenTheLastNameRunsOver) {
    setMargins(77, 0, 0);
    const long long nut = product(QStringLiteral("Hex Nut M12"));
    QList<DocumentLine> items;
    for (int i = 0; i < 19; ++i) items.append(line(nut, kgUnit, 1, 10));
    items.append(line(product(kName90), kgUnit, 1, 10));  // its first line fills page 1
    printedId = quotation(items);
    ASSERT_TRUE(test::shown(PrintBill6X6(*session, printedId, docKind, port), prompter()));
    const QList<QByteArray> lines = linesOf(port.jobs[0].bytes);
    ASSERT_EQ(lines.size(), 72);
    EXPECT_TRUE(lines[29].contains(" C/F ")) << lines[29].toStdString();
    EXPECT_TRUE(lines[44].contains(" B/F ")) << lines[44].toStdString();
    EXPECT_EQ(lines[45], "\x0f" + QByteArray(6, ' ') + kName90.toLatin1().mid(43, 43));
    EXPECT_TRUE(lines[39 + 36 - 8].contains("Page No 2")) << lines[67].toStdString();
}

TEST_F(QuotationTextTest, ThreeDigitSerialNumbersPrintWhole) {
    setMargins(77, 0, 0);
    const long long nut = product(QStringLiteral("Hex Nut M12"));
    QList<DocumentLine> items;
    for (int i = 0; i < 100; ++i) items.append(line(nut, kgUnit, 1, 1));
    printedId = quotation(items);
    ASSERT_TRUE(test::shown(PrintBill6X6(*session, printedId, docKind, port), prompter()));
    const QList<QByteArray> lines = linesOf(port.jobs[0].bytes);
    // Later pages hold 19 items, not 20, because the B/F line takes one body line. After 20 + 76 =
    // 96 items the last 4 need a sixth page.
    ASSERT_EQ(lines.size(), 6 * 36);  // 20 + 4 x 19 + 4 items
    // The serial number is right-aligned in five columns, so 99 gets one more leading space than
    // 100 and the name stays at offset 7.
    EXPECT_GE(lineStarting(lines, "\x0f  100 Hex Nut M12"), 0);
    EXPECT_GE(lineStarting(lines, "\x0f   99 Hex Nut M12"), 0);
}

TEST_F(QuotationTextTest, WithoutMarginsNothingIsWritten) {
    printedId = quotation({});
    EXPECT_FALSE(test::shown(PrintBill8X6(*session, printedId, docKind, port), prompter()));
    EXPECT_TRUE(port.jobs.isEmpty());
    // The refusal must come before any output, so neither a job nor the text file may exist.
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("Bill8X6.txt"))));
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Printing format margin is not defined."));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Validation Message"));
}

}  // namespace document_layouts_test
}  // namespace hal::test
