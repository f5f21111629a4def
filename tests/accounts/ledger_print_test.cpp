/*
 * Prints a computed bank ledger as text, file, drawn pages and preview, and compares the result
 * with golden files, counted lines or expected texts. The tests add vouchers first, then call
 * request(), which builds the run and takes its id, and pass that request to the output code. Text
 * goes to a recording port and window drawing to a recording canvas, so bytes and logs can be
 * compared without a printer.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "accounts/ledger_outputs.h"
#include "core/row_writer.h"
#include "golden.h"
#include "ledger_fixture.h"
#include "printing/report_render.h"
#include "printing/report_runner.h"
#include "printing_fixture.h"
#include "recording_canvas.h"

using namespace hal;

// A named namespace: the test program compiles its sources in batches.
namespace ledger_print_test {

const QString kDr = QStringLiteral("1");
const QString kCr = QStringLiteral("2");

class LedgerPrintTest : public test::LedgerTest {
  protected:
    void SetUp() override {
        LedgerTest::SetUp();
        session->strCompName = QStringLiteral("Shree Ganesh Traders");
        session->strCompCountry = QStringLiteral("India");
        session->strCompPhone = QStringLiteral("0253-2570000");
    }
    // `count` receipts into the bank from P1, one a day from the year's start.
    void receipts(int count) {
        // The modulo keeps the dates within the first 300 days, so a large count can't run past
        // the year's end; amounts rise by one, which tells the rows apart.
        for (int i = 0; i < count; ++i)
            addVoucher({session->dtFinYrFr.addDays(i % 300),
                        bank,
                        kDr,
                        100.0 + i,
                        {{p1, kCr, 100.0 + i}}});
    }
    // Builds the run in the fixture's window state, so a second call replaces the rows of the
    // first; call it after the last voucher is added.
    LedgerPrintRequest request() {
        ledger(yearOf(bank));
        LedgerPrintRequest rq;
        rq.runId = window.lngActLedgId;
        rq.accountName = QStringLiteral("State Bank");
        rq.from = session->dtFinYrFr;
        rq.to = session->dtFinYrTo;
        return rq;
    }
    QByteArray text(const LedgerPrintRequest& rq) {
        test::RecordingPrinterPort port;
        EXPECT_TRUE(PrintLedgerText(*session, session->cnWork, rq, port).ok);
        EXPECT_EQ(port.jobs.size(), 1);
        // A missing job has already failed the count above; returning here keeps first() off an
        // empty list.
        if (port.jobs.isEmpty()) return {};
        EXPECT_EQ(port.jobs.first().printer, kLpt1);
        EXPECT_EQ(port.jobs.first().bytes,
                  test::readFileBytes(QDir(session->dataFolder()).filePath(kLedgerTextFile)));
        return port.jobs.first().bytes;
    }
};

TEST_F(LedgerPrintTest, TextPagesBreakAtTheCountedLinesOfTheStationery) {
    addOpening(bank, group, 2500);
    receipts(120);
    const QByteArray a4 = text(request());
    test::expectGolden(QStringLiteral("ledger_a4.txt"), a4);
    const QList<QByteArray> lines = a4.split('\n');
    // Gives a zero-based line index, or -1 when no line matches, so a missing text fails the
    // greater-than checks below.
    auto lineOf = [&](const QByteArray& text, int from = 0) {
        for (int i = from; i < lines.size(); ++i)
            if (lines[i].contains(text)) return i;
        return -1;
    };
    // 10 heading lines and 53 rows, then the page totals and number; 8 and 55.
    const int firstBreak = lineOf("Page Total without opening balance :");
    // With indexes from 0 the first totals stand at 64 and the second at 64 + 6 + 8 + 55 = 133.
    // The two pages take 108 rows, fewer than the 120 receipts, so a third page is needed.
    EXPECT_EQ(firstBreak, 10 + 53 + 1);
    EXPECT_GT(lineOf("Page No : 1"), firstBreak);
    const int secondBreak = lineOf("Page Total without opening balance :", firstBreak + 1);
    EXPECT_EQ(secondBreak, firstBreak + 6 + 8 + 55);
    EXPECT_GT(lineOf("Page No : 2"), secondBreak);
    // The last page ends in the grand total and carries no page number.
    EXPECT_EQ(lineOf("Page No : 3"), -1);
    EXPECT_GT(lineOf("Grand Total:"), secondBreak);

    // Pages 2 on: exactly the end of the full print, from page 2's heading.
    LedgerPrintRequest rq = request();
    rq.startPage = 2;
    const QByteArray fromTwo = text(rq);
    ASSERT_FALSE(fromTwo.isEmpty());
    EXPECT_TRUE(a4.endsWith(fromTwo));
    EXPECT_TRUE(fromTwo.startsWith("\r\n" + QByteArray(20, ' ') + '\x0e' + "Shree Ganesh Traders"));
    // A start page past the end still sends one job, with no bytes in it.
    rq.startPage = 9;
    EXPECT_TRUE(text(rq).isEmpty());
}

TEST_F(LedgerPrintTest, NarrationsAndChequesFollowTheirRows) {
    addOpening(bank, group, -1234.5);
    // The narration starts as 101 characters; two of them become the line break, which prints as
    // one blank, so 41 + 1 + 58 = 100 remain. The first piece is 41 letters and the blank, the
    // second 42 letters and the last 16.
    addVoucher({QDate(2023, 5, 10),
                bank,
                kCr,
                3000,
                {{p1, kDr, 1000, QString(), QStringLiteral("L1"), x}, {p2, kDr, 2000}},
                QString(101, u'n').replace(41, 2, QStringLiteral("\r\n")),
                QStringLiteral("004512"),
                bank});
    addVoucher({QDate(2023, 5, 11), bank, kDr, 1500, {{p2, kCr, 1500}}});
    LedgerPrintRequest rq = request();
    rq.twelveInch = true;
    const QByteArray bytes = text(rq);
    test::expectGolden(QStringLiteral("ledger_narration.txt"), bytes);
    // 42, 42 and 16 characters of a 100-character narration, its line break a
    // blank.
    EXPECT_TRUE(bytes.contains("\x0f" + QByteArray(23, ' ') + QByteArray(41, 'n') + " \r\n"));
    EXPECT_TRUE(bytes.contains("\x0f" + QByteArray(23, ' ') + QByteArray(16, 'n') + "\r\n"));
}

TEST_F(LedgerPrintTest, AFileTakesAPlainNameInTheDataFolder) {
    receipts(3);
    const LedgerPrintRequest rq = request();
    for (const char* bad : {"../x", "sub/x.txt", "", ".."}) {
        WriteResult st;
        EXPECT_FALSE(WriteLedgerFile(*session, session->cnWork, rq, QString::fromLatin1(bad), st));
        EXPECT_EQ(st.message(), kEnterFileNameText);
    }
    EXPECT_EQ(CheckPrintOutput({OutputDestination::File, PrinterMode::None, QStringLiteral("../x")})
                  ->text,
              kEnterFileNameText);
    WriteResult st;
    // The blanks around the name are cut off, and the file holds the same bytes as the text print.
    ASSERT_TRUE(WriteLedgerFile(*session, session->cnWork, rq, QStringLiteral(" bank.txt "), st));
    EXPECT_EQ(test::readFileBytes(QDir(session->dataFolder()).filePath(QStringLiteral("bank.txt"))),
              text(rq));
}

TEST_F(LedgerPrintTest, WindowModeDrawsEachColumnAtItsPlace) {
    addOpening(bank, group, 2500);
    addVoucher({QDate(2023, 5, 10),
                bank,
                kCr,
                3000,
                {{p1, kDr, 1000}, {p2, kDr, 2000}},
                QStringLiteral("May payments"),
                QStringLiteral("004512"),
                bank});
    LedgerPrintRequest rq = request();
    test::RecordingCanvas canvas;
    WriteResult st;
    ASSERT_TRUE(PrintLedgerWindow(*session, session->cnWork, rq, canvas, st));
    test::expectGolden(QStringLiteral("ledger_window.txt"), canvas.log);
}

TEST_F(LedgerPrintTest, WindowModeSelectedPagesCountsPrinterPages) {
    receipts(40);
    LedgerPrintRequest rq = request();
    test::RecordingCanvas full;
    WriteResult st;
    ASSERT_TRUE(PrintLedgerWindow(*session, session->cnWork, rq, full, st));
    const qsizetype secondPage = full.log.indexOf("new page\n");
    ASSERT_GT(secondPage, 0);
    ASSERT_GT(full.log.indexOf("new page\n", secondPage + 1), 0);  // three pages at least

    // The print from page 2 begins just after the first marker, so it has no page break of its own
    // at the start.
    rq.startPage = 2;
    test::RecordingCanvas fromTwo;
    ASSERT_TRUE(PrintLedgerWindow(*session, session->cnWork, rq, fromTwo, st));
    EXPECT_EQ(fromTwo.log, full.log.mid(secondPage + qsizetype(qstrlen("new page\n"))));
    EXPECT_TRUE(fromTwo.log.contains("Grand Total :"));
}

TEST_F(LedgerPrintTest, ThePreviewReadsTheRunThroughTheShippedTemplate) {
    addVoucher({QDate(2023, 5, 10), bank, kCr, 3000, {{p1, kDr, 1000}, {p2, kDr, 2000}}});
    const LedgerPrintRequest rq = request();
    const ReportRunSettings run = LedgerPreviewRun(*session, rq);
    EXPECT_EQ(run.formulas.value(6),
              QStringLiteral("RptTitle = 'Ledger of State Bank from 01-Apr-2023 to 31-Mar-2024'"));
    // The phone number gains a trailing comma inside the quotes.
    EXPECT_EQ(run.formulas.value(5), QStringLiteral("CompPhone = '0253-2570000,'"));
    EXPECT_EQ(run.windowState, 2);  // the preview maximised
    // ActLedg can hold the runs of several windows at once, so the report is limited to this run's
    // id.
    EXPECT_EQ(run.selectionFormula,
              QStringLiteral("{ActLedg.ActLedgId} = ") + QString::number(rq.runId));
    ReportRunner runner;
    runner.Reset();
    run.applyTo(runner);
    RenderedReport report;
    ASSERT_FALSE(runner.render(&report).failed());
    const QString all = report.lines().join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Ledger of State Bank from 01-Apr-2023")));
    EXPECT_TRUE(all.contains(kGroupHeaderText));
    EXPECT_TRUE(all.contains(QStringLiteral("Desai Steel")));
    // The opening row is there once although no opening balance was added.
    EXPECT_EQ(all.count(kOpeningBalanceText), 1);
}

}  // namespace ledger_print_test
