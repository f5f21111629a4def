// The text prints of a process challan against golden files and their
// page arithmetic: the dispatch note for process (62) and the job-work
// challan with PART I and PART II (64).
#include <gtest/gtest.h>

#include <QFile>
#include <csignal>

#include <sys/resource.h>

#include "golden.h"
#include "inventory/challan_print.h"
#include "invoice_print_fixture.h"
#include "printing/document_print.h"

namespace hal::test {
namespace {

using inventory::kChallanPageLines;

// Undoes the CR LF line ends. Splitting at LF leaves an empty piece after the last line, which is
// dropped, while a blank printed line is still "\r" at that point and survives: "A\r\n\r\n"
// becomes "A" and "". Each line must end in CR LF, or the chop would take away a real character.
QList<QByteArray> printedLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines) l.chop(1);  // the CR
    return lines;
}

// Empty lines at the end of lines[from, to).
int trailingEmpty(const QList<QByteArray>& lines, int from, int to) {
    // Counts back from the end of the range and stops at `from`, so a range of blank lines alone
    // gives its full length instead of running into the page before.
    int n = 0;
    while (to - 1 - n >= from && lines[to - 1 - n].isEmpty()) ++n;
    return n;
}

// Looks at lines from `from` up to but not including `to`, without checking them against the list.
// Callers make sure first that the pages they name are there.
bool contains(const QList<QByteArray>& lines, int from, int to, const QByteArray& text) {
    for (int i = from; i < to; ++i)
        if (lines[i].contains(text)) return true;
    return false;
}

// Each test saves a challan through the invoice fixture, prints it to a port that keeps the bytes,
// and reads those bytes back as lines. Positions in the checks are therefore exact lines and
// columns of the page. `printedId` and the margins stay set between prints, so one saved challan
// can be printed again under other conditions.
class ProcessPrintTest : public InvoicePrintTest {
  protected:
    void SetUp() override {
        InvoicePrintTest::SetUp();
        // A fatal failure in the base set-up only leaves that function, so without this check the
        // code below would go on with a session that may not be ready.
        if (HasFatalFailure()) return;
        docKind = 130;
        // The two names of a unit differ on purpose: the quantity prints with UnitName, such as
        // "NOS" or "DOZEN", and the second unit prints its UnitsName, such as "Dz".
        insert(session->cnMst, QStringLiteral("UnitMst"),
               {{"UnitId", 2}, {"UnitName", "NOS"}, {"UnitsName", "Nos"}});
        insert(session->cnMst, QStringLiteral("UnitMst"),
               {{"UnitId", 3}, {"UnitName", "DOZEN"}, {"UnitsName", "Dz"}});
        worker = addParty(QStringLiteral("Kalyani Job Works"));
        bracket =
            addProduct(QStringLiteral("Seat Bracket Blank 3mm CRCA Sheet"), QStringLiteral("SBB3"),
                       QStringLiteral("Seat Bracket"), QString(), QString(), 2);
    }
    // A challan of n lines of 10 NOS (120 Dz) at 12.5.
    long long challan(int n, double rate = 12.5) {
        // The lines are identical, so a test that needs a certain page fill just picks their
        // number, and the total is n times 125 at the default rate.
        QList<DocumentLine> lines;
        for (int i = 0; i < n; ++i)
            lines << line(bracket, 2, 10, rate, {{"Qty5", 120}, {"Unit2Id", 3}});
        return saveDocument(130, worker, lines,
                            {{"VehNo", "MH14 CX 2210"},
                             {"DocRmk", "Shear to drawing SB-12"},
                             {"RemvTime", "10:45"}},
                            7);
    }
    // A print's result shown as its window shows it.
    WriteResult told(const WriteResult& st) {
        // Hands the result back after showing it, so that a print can be run, shown and asserted
        // in one expression.
        st.show(prompter());
        return st;
    }
    // Prints a new challan of n lines in layout 64 and returns the lines of the latest job. A
    // negative `top` leaves the margins as the last call set them. It uses EXPECT since ASSERT
    // cannot be used in a function that returns a value; if nothing was printed the list is empty,
    // so callers check its size before indexing.
    QList<QByteArray> print64(int n, int top, int bottom) {
        if (top >= 0) setMargins(130, top, bottom);
        printedId = challan(n);
        EXPECT_TRUE(told(inventory::PrintProcessChallan(*session, printedId, docKind, port)));
        return port.jobs.isEmpty() ? QList<QByteArray>{} : printedLines(port.jobs.last().bytes);
    }
    long long worker = 0;
    long long bracket = 0;
};

// --- layout 62

TEST_F(ProcessPrintTest, DispatchForProcessFillsOnePage) {
    setMargins(130, 4, 4);  // read, not used
    printedId = challan(1);
    ASSERT_TRUE(told(inventory::PrintGDNForProcess(*session, printedId, docKind, port)));
    ASSERT_EQ(port.jobs.size(), 1);
    EXPECT_EQ(port.jobs[0].printer, QStringLiteral("LPT1"));
    expectGolden(QStringLiteral("VOKGDNFP.txt"), port.jobs[0].bytes);
    const QList<QByteArray> lines = printedLines(port.jobs[0].bytes);
    ASSERT_EQ(lines.size(), kChallanPageLines);
    // "QTY UNIT" keeps the half blank it cannot split: the headings are 79 wide.
    EXPECT_EQ(lines[18].size(), 79);
    EXPECT_EQ(lines[18].mid(37, 8), "QTY UNIT");
    // The quantity heading is 8 wide in a field of 9, so the next column starts at 45 instead of
    // 46.
    EXPECT_EQ(lines[18].mid(45, 9), " CON QTY ");
    // 10 NOS centred in 9 as " 10 NOS ", the value 10 x 12.5 as 125.
    EXPECT_EQ(lines[20].mid(37, 8), " 10 NOS ");
    // Here the field splits evenly: three blanks on each side of 120 fill all 9 columns.
    EXPECT_EQ(lines[20].mid(45, 9), "   120   ");
    EXPECT_EQ(lines[20].mid(54, 10), "Dz        ");
    EXPECT_EQ(lines[20].mid(64, 7), "12.5   ");
    EXPECT_EQ(lines[20].mid(71), "125     ");
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();

    // Without margins the page is the same, after the message.
    execSql(session->cnFrmt, QStringLiteral("Delete from Frmt1"));
    ASSERT_TRUE(told(inventory::PrintGDNForProcess(*session, printedId, docKind, port)));
    ASSERT_EQ(port.jobs.size(), 2);
    // The margins have no effect on this layout: 4 and 4 or none at all give the same bytes.
    EXPECT_EQ(port.jobs[1].bytes, port.jobs[0].bytes);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text,
              QStringLiteral("You have not define top and bottom margin for this document."));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Validation Mesasge"));
}

TEST_F(ProcessPrintTest, DispatchForProcessRunsOnPastOnePageWithoutFiller) {
    setMargins(130, 0, 0);
    // 46 lines just fill the page of 72 with the 26 lines of heading and footer, and a 47th makes
    // it 73. There is no second heading and no filling up to 144.
    for (const auto& [n, expected] : {std::pair{46, 72}, std::pair{47, 73}}) {
        printedId = challan(n);
        ASSERT_TRUE(told(inventory::PrintGDNForProcess(*session, printedId, docKind, port)));
        const QList<QByteArray> lines = printedLines(port.jobs.last().bytes);
        EXPECT_EQ(lines.size(), expected) << n;
        EXPECT_EQ(lines.last(), QByteArray(79, '-')) << n;
    }
}

// Each line prints the names of its own product and units, however the
// lines mix them; a product or unit gone from the masters prints blank.
TEST_F(ProcessPrintTest, EachLineNamesItsOwnProductAndUnits) {
    setMargins(130, 0, 0);
    const long long hinge = addProduct(QStringLiteral("Hinge Plate"), QStringLiteral("HP2"),
                                       QStringLiteral("Hinge"), QString(), QString(), 3);
    const long long gone = addProduct(QStringLiteral("Old Rivet"), QStringLiteral("OR1"),
                                      QStringLiteral("Rivet"), QString(), QString(), 2);
    // Deleted before the challan is saved, so the challan refers to a product the master no longer
    // has. Unit 9 further down was never added at all.
    execSql(session->cnMst, QStringLiteral("Delete from PrdMst where PrdId = ?"), {gone});
    // The hinge comes first and last with other products between, so names carried over from the
    // line before would show.
    printedId = saveDocument(130, worker,
                             {line(hinge, 3, 1, 1, {{"Qty5", 2}, {"Unit2Id", 2}}),
                              line(bracket, 2, 1, 1, {{"Qty5", 2}, {"Unit2Id", 3}}),
                              line(gone, 2, 1, 1, {{"Qty5", 2}, {"Unit2Id", 9}}),
                              line(hinge, 3, 1, 1, {{"Qty5", 2}, {"Unit2Id", 2}})},
                             {}, 10);
    ASSERT_TRUE(told(inventory::PrintGDNForProcess(*session, printedId, docKind, port)));
    const QList<QByteArray> lines = printedLines(port.jobs.last().bytes);
    ASSERT_GT(lines.size(), 23);
    // Code and name, quantity with its unit, and the second unit's short name.
    struct Printed {
        QByteArray product, qtyUnit, secondUnit;
    };
    const Printed expected[] = {
        {"HP2       Hinge Plate           ", " 1 DOZEN ", "Nos       "},
        {"SBB3      Seat Bracket Blank 3mm", "  1 NOS  ", "Dz        "},
        {QByteArray(32, ' '), "  1 NOS  ", QByteArray(10, ' ')},
        {"HP2       Hinge Plate           ", " 1 DOZEN ", "Nos       "},
    };
    for (int i = 0; i < 4; ++i) {
        const QByteArray& l = lines[20 + i];
        // The code takes 10 columns and the name 22, so the bracket's name ends at "3mm" and the
        // rest is cut.
        EXPECT_EQ(l.mid(5, 32), expected[i].product) << l.toStdString();
        EXPECT_EQ(l.mid(37, 9), expected[i].qtyUnit) << l.toStdString();
        // The second unit starts at 55 here. "1 NOS" and "1 DOZEN" centre evenly in 9 columns,
        // whereas "10 NOS" loses one and pulls the rest of its line to 54.
        EXPECT_EQ(l.mid(55, 10), expected[i].secondUnit) << l.toStdString();
    }
}

TEST_F(ProcessPrintTest, FailuresAreToldAndNothingPrints) {
    setMargins(130, 0, 0);
    // A header whose lines are gone.
    printedId = saveDocument(130, worker, {}, {}, 8);
    // Both layouts have to answer the same way, and each starts with a cleared prompter so that
    // one message means one from this print.
    for (int layout : {kLayoutDispatchForProcess, kLayoutProcessChallan}) {
        prompter().clear();
        WriteResult told;
        EXPECT_FALSE(
            inventory::PrintProcessLayout(*session, printedId, docKind, layout, told, port));
        told.show(prompter());
        ASSERT_EQ(prompter().shown().size(), 1) << layout;
        EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Bill is deleted by somebody."));
        EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Message"));
    }
    // A kind without margins says so first, then that the document is gone.
    execSql(session->cnFrmt, QStringLiteral("Delete from Frmt1"));
    for (int layout : {kLayoutDispatchForProcess, kLayoutProcessChallan}) {
        prompter().clear();
        WriteResult told;
        EXPECT_FALSE(
            inventory::PrintProcessLayout(*session, printedId, docKind, layout, told, port));
        told.show(prompter());
        ASSERT_EQ(prompter().shown().size(), 2) << layout;
        EXPECT_EQ(prompter().shown()[0].text,
                  QStringLiteral("You have not define top and bottom margin for this document."));
        EXPECT_EQ(prompter().shown()[1].text, QStringLiteral("Bill is deleted by somebody."));
    }
    setMargins(130, 0, 0);
    EXPECT_TRUE(port.jobs.isEmpty());
    // The challan without lines must be noticed before the print file is created, so neither
    // layout leaves one behind.
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("VOKGDNFP.txt"))));
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("VOKGDNFPChallan.txt"))));

    // A printer that does not take the file is said.
    printedId = challan(1);
    // From here the port refuses the job: the text is made, but the result must be a failure that
    // carries the printer's message.
    port.fail = true;
    prompter().clear();
    const WriteResult notTaken = inventory::PrintGDNForProcess(*session, printedId, docKind, port);
    EXPECT_FALSE(notTaken);
    notTaken.show(prompter());
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("(Printing) The printer is not ready."));
}

// --- layout 64

// While it lives, a write that would make a file longer than `bytes` fails
// (with its error, not with the signal that would end the program).
class FileSizeLimit {
  public:
    // The signal is ignored before the limit is lowered, because its default action would end the
    // program at the first write past the limit. Only the soft limit changes; the hard one stays,
    // so the destructor can raise it again.
    explicit FileSizeLimit(rlim_t bytes) : previous_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Goes back in the opposite order: the old limit first, then the old handler, so the signal
    // stays ignored as long as the small limit is in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would put the old limit back when it ended, while the original still counted on the
    // small one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*previous_)(int);
};

// A write of the print file that fails is told once, under the name of the
// writing step that made it, and the file is not printed.
TEST_F(ProcessPrintTest, AFailedWriteIsToldUnderItsStepsName) {
    // The bytes of the header and of the header with the ten lines.
    const QList<QByteArray> lines = print64(10, 0, 0);
    ASSERT_EQ(lines.size(), kChallanPageLines);
    // Adds 2 for the CR LF that was taken off each line, which gives the size of the print up to
    // that line.
    auto bytesOf = [&](int count) {
        qint64 n = 0;
        for (int i = 0; i < count; ++i) n += lines[i].size() + 2;
        return n;
    };
    struct Case {
        int layout;
        qint64 limit;
        const char* step;
    };
    const Case cases[] = {{kLayoutProcessChallan, bytesOf(19) - 1, "(Printing head) "},
                          {kLayoutProcessChallan, bytesOf(19), "(Printing Detail) "},
                          {kLayoutProcessChallan, bytesOf(29), "(Printing Footer) "},
                          {kLayoutDispatchForProcess, 100, "(Printing head) "}};
    // The print that measured the sizes is already in the list of jobs, so the test compares with
    // this count and not with zero.
    const qsizetype printed = port.jobs.size();
    for (const Case& c : cases) {
        prompter().clear();
        WriteResult told;
        {
            // The limit holds for the whole process, so it lives in a block of its own and is gone
            // before the messages are shown and checked.
            const FileSizeLimit limit(rlim_t(c.limit));
            EXPECT_FALSE(
                inventory::PrintProcessLayout(*session, printedId, docKind, c.layout, told, port));
        }
        told.show(prompter());
        ASSERT_EQ(prompter().shown().size(), 1) << c.step;
        EXPECT_TRUE(prompter().shown()[0].text.startsWith(QString::fromLatin1(c.step)))
            << qPrintable(prompter().shown()[0].text);
        EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Information message"));
    }
    EXPECT_EQ(port.jobs.size(), printed);
}

TEST_F(ProcessPrintTest, ProcessChallanOfTenLinesIsOnePage) {
    const QList<QByteArray> lines = print64(10, 0, 0);
    ASSERT_EQ(port.jobs.size(), 1);
    expectGolden(QStringLiteral("VOKGDNFPChallan.txt"), port.jobs[0].bytes);
    ASSERT_EQ(lines.size(), kChallanPageLines);
    // Two control bytes stand before the title and count in the line's length; without them it is
    // 31 + 7 + 31 columns.
    EXPECT_EQ(lines[0], "\x0e\x0f" + QByteArray(31, ' ') + "CHALLAN" + QByteArray(31, ' '));
    EXPECT_EQ(trailingEmpty(lines, 0, 72), 15);
    // Ten lines of 125.00 make 1250.00.
    EXPECT_TRUE(contains(lines, 0, 72,
                         "\x12" + QByteArray(58, ' ') + "Total" + QByteArray(9, ' ') + "1250.00"));
    EXPECT_TRUE(contains(lines, 0, 72, "(PART II)"));
}

TEST_F(ProcessPrintTest, ProcessChallanPlacesItsFooterByHowFullThePageIs) {
    // With no margins a page holds 52 items: 19 lines of heading, 52 items and the closing rule
    // make 72. After 30 items the total and the signature still fit, after 45 the total alone, and
    // after 52 neither. PART II goes to page 2 in each case.
    struct Case {
        int lines;
        int emptyEndPage1, emptyEndPage2;
        bool signatureOnPage1, totalOnPage1;
    };
    // After 30 lines the signature block's own two empty lines come before the 13.
    const Case cases[] = {
        {30, 2 + 13, 35, true, true}, {45, 6, 27, false, true}, {52, 0, 25, false, false}};
    for (const Case& c : cases) {
        port.jobs.clear();
        // The first case sets the margins to 0 and the others pass -1 to keep them, so the case of
        // 30 lines has to stay first.
        const QList<QByteArray> lines = print64(c.lines, c.lines == 30 ? 0 : -1, 0);
        ASSERT_EQ(lines.size(), 2 * kChallanPageLines) << c.lines;
        EXPECT_EQ(trailingEmpty(lines, 0, 72), c.emptyEndPage1) << c.lines;
        EXPECT_EQ(trailingEmpty(lines, 72, 144), c.emptyEndPage2) << c.lines;
        EXPECT_EQ(contains(lines, 0, 72, "FOR SHEARING"), c.signatureOnPage1) << c.lines;
        // The two blanks are part of the search and set the total line apart from other uses of
        // the word.
        EXPECT_EQ(contains(lines, 0, 72, "Total  "), c.totalOnPage1) << c.lines;
        EXPECT_FALSE(contains(lines, 0, 72, "(PART II)")) << c.lines;
        EXPECT_TRUE(contains(lines, 72, 144, "(PART II)")) << c.lines;
        // Page 2 starts with its own header; the serials run on.
        EXPECT_TRUE(lines[72].contains("CHALLAN")) << c.lines;
        EXPECT_TRUE(contains(lines, 0, 144,
                             "\x12" + QByteArray(3, ' ') + QByteArray::number(c.lines) + " Seat"))
            << c.lines;
    }
}

TEST_F(ProcessPrintTest, ProcessChallanMarginsBoundEveryPage) {
    // Margins of 3 and 2 leave 67 lines, and less the 19 of the heading and the closing rule 47
    // items fit on a page.
    const QList<QByteArray> lines = print64(60, 3, 2);
    // 47 lines a page: 47 + 13 on page 2, the footer there too.
    ASSERT_EQ(lines.size(), 2 * kChallanPageLines);
    for (int page : {0, 72}) {
        EXPECT_TRUE(lines[page].isEmpty() && lines[page + 1].isEmpty() && lines[page + 2].isEmpty())
            << page;
        EXPECT_TRUE(lines[page + 3].contains("CHALLAN")) << page;
        EXPECT_TRUE(lines[page + 70].isEmpty() && lines[page + 71].isEmpty()) << page;
    }
    // The offsets are the top margin, the heading and the place in the list: 3 + 19 + 46 is the
    // 47th item. The rule follows directly, and item 48 comes first under the heading of page 2.
    EXPECT_TRUE(lines[3 + 19 + 46].contains(" 47 Seat"));
    EXPECT_EQ(lines[3 + 19 + 47], QByteArray(80, '-'));
    EXPECT_TRUE(lines[72 + 3 + 19].contains(" 48 Seat"));
}

TEST_F(ProcessPrintTest, ProcessChallanNeverCutsAFigure) {
    setMargins(130, 0, 0);
    printedId = saveDocument(130, worker, {line(bracket, 2, 1, 123456789.5)}, {}, 9);
    ASSERT_TRUE(told(inventory::PrintProcessChallan(*session, printedId, docKind, port)));
    const QList<QByteArray> lines = printedLines(port.jobs[0].bytes);
    ASSERT_GT(lines.size(), 19);
    EXPECT_TRUE(lines[19].endsWith(" NOS        123456789.50")) << lines[19].toStdString();
    // 1250.00 with its 9 blanks takes 16 columns after the word, this figure with 6 blanks takes
    // 18: the line grows rather than the number being cut.
    EXPECT_TRUE(contains(lines, 0, 72, "Total" + QByteArray(6, ' ') + "123456789.50"));
}

TEST_F(ProcessPrintTest, ThePrintDialogRunsBothLayouts) {
    setMargins(130, 0, 0);
    printedId = challan(3);
    // The print dialog's code reaches these layouts through an installed function, so it has to be
    // set before the loop.
    inventory::installProcessChallanPrinter();
    for (int layout : {kLayoutDispatchForProcess, kLayoutProcessChallan})
        PrintEntryDocumentLayout(*session, printedId, docKind, layout, port).show(prompter());
    // Taken out again before the assertions, so a failed one cannot leave it installed for later
    // tests.
    setProcessChallanPrinter(nullptr);
    ASSERT_EQ(port.jobs.size(), 2);
    // The jobs follow the order of the loop. Layout 62 prints none of the \x12 bytes that layout
    // 64 puts before its items. The closing bracket in "(PART I)" keeps it from matching "(PART
    // II)".
    EXPECT_FALSE(port.jobs[0].bytes.contains('\x12'));
    EXPECT_TRUE(port.jobs[1].bytes.contains("(PART I)"));
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace hal::test
