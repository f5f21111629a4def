#include <gtest/gtest.h>

#include "golden.h"
#include "printing/csv_export.h"
#include "printing/list_print.h"
#include "printing/printer_canvas.h"
#include "printing/text_print_file.h"
#include "printing_fixture.h"
#include "recording_canvas.h"

using namespace hal;
using hal::test::PrintingCompany;
using hal::test::RecordingCanvas;

namespace {

// A sales register as its list window shows it: 1584 + 2880 + 1440 twips
// make 11 + 20 + 10 = 41 characters, so it prints at normal pitch.
ListViewModel salesRegister() {
    ListViewModel list;
    list.tag = QStringLiteral("Sales Register~From 01-04-2018 To 30-04-2018~");
    list.columns = {{QStringLiteral("Date"), 1584, kAlignLeft},
                    {QStringLiteral("Party"), 2880, kAlignLeft},
                    {QStringLiteral("Amount"), 1440, kAlignRight}};
    auto row = [](const char* a, const char* b, const char* c, bool bold = false) {
        ListRow r{QString::fromUtf8(a), bold, {QString::fromUtf8(b)}};
        if (c) r.subItems.append(QString::fromUtf8(c));
        return r;
    };
    list.rows = {row("Pune", "", "", true),  // a heading row
                 row("01-04-2018", "ABC Traders", "1500"),
                 row("02-04-2018", "XYZ Steel Rolling Mills Pvt Ltd", nullptr),
                 row("03-04-2018", "Mehta & Sons", "12345.678"),
                 row("04-04-2018", "Cash", "N.A."),
                 row("05-04-2018", "Kumar Brothers", "-250.5"),
                 row("06-04-2018", "Om Sai Agencies", "99"),
                 row("Total", "", "14194.18", true)};  // bold, but a normal row
    return list;
}

class ListPrintTest : public ::testing::Test {
  protected:
    PrintingCompany co;
    Session& s = *co.session;
};

TEST_F(ListPrintTest, TextPrintPagesByCountingLines) {
    co.setPrinter(QStringLiteral("LPT1"));
    ListPrintDevice device;
    device.pageLines = 20;  // two pages of this list
    PrintListView(s, salesRegister(), kListPrintText, 0, device).show(co.data.prompter());
    EXPECT_TRUE(co.data.prompter().shown().isEmpty())
        << co.data.prompter().texts().join('|').toStdString();
    const QByteArray bytes = co.fileBytes(kListPrintFile);
    test::expectGolden(QStringLiteral("list_print_normal.txt"), bytes);
    EXPECT_EQ(bytes.count("\r\n"), 40);  // two pages of exactly 20 lines
    ASSERT_EQ(co.port.jobs.size(), 1);
    EXPECT_EQ(co.port.jobs[0].printer, QStringLiteral("LPT1"));
    EXPECT_EQ(co.port.jobs[0].bytes, bytes);
}

TEST_F(ListPrintTest, WideListsPrintCondensedAndLongHeadingsAreCut) {
    ListViewModel list;
    list.tag = QStringLiteral(
        "Stock Movement of every product of the main store, with receipts and issues "
        "of the whole year, in units~");
    // 20 + 20 + 20 + 21 = 81 characters: one more than normal pitch takes.
    list.columns = {{QStringLiteral("Product"), 2880, kAlignLeft},
                    {QStringLiteral("Unit"), 2880, kAlignCentre},
                    {QStringLiteral("Receipt"), 2880, kAlignRight},
                    {QStringLiteral("Issue"), 3024, kAlignRight},
                    {QStringLiteral("Hidden"), 0, kAlignLeft}};
    list.rows = {{QStringLiteral("Bright Bar 12mm"),
                  false,
                  {QStringLiteral("Kg"), QStringLiteral("1200"), QStringLiteral("350.25"),
                   QStringLiteral("x")}},
                 {QStringLiteral("Castings"),
                  true,
                  {QString(), QStringLiteral("  "), QString(), QStringLiteral("x")}}};
    PrintListView(s, list, kListPrintText, 1).show(co.data.prompter());
    test::expectGolden(QStringLiteral("list_print_condensed.txt"), co.fileBytes(kListPrintFile));
    EXPECT_TRUE(co.port.jobs.isEmpty());  // the no-copy flag keeps it in the folder
}

// Eighty characters of columns still print at normal pitch; one more puts
// the titles and every row, and nothing else, into condensed print.
TEST_F(ListPrintTest, PitchTurnsCondensedPastEightyCharacters) {
    const struct {
        double lastWidth;  // twips; the other three columns make 60 characters
        char pitch;
    } cases[] = {{2880, '\x12'}, {3024, '\x0f'}};
    for (const auto& c : cases) {
        ListViewModel list;
        list.tag = QStringLiteral("Debtors~");
        for (double width : {2880.0, 2880.0, 2880.0, c.lastWidth})
            list.columns.append({QStringLiteral("Col"), width, kAlignLeft});
        list.rows = {{QStringLiteral("Party"), false, {}}};
        PrintListView(s, list, kListPrintText, 1).show(co.data.prompter());
        const QList<QByteArray> lines = co.fileBytes(kListPrintFile).split('\n');
        ASSERT_GT(lines.size(), 12);
        EXPECT_EQ(lines[9].at(0), c.pitch) << c.lastWidth;   // column titles
        EXPECT_EQ(lines[11].at(0), c.pitch) << c.lastWidth;  // the row
        for (int rule : {8, 10, 12})
            EXPECT_EQ(lines[rule], QByteArray("\x12") + QByteArray(80, '-') + "\r") << rule;
    }
}

TEST_F(ListPrintTest, EmptyListFillsOnePage) {
    ListViewModel list;
    list.tag = QStringLiteral("Debtors~");
    list.columns = {{QStringLiteral("Party"), 2880, kAlignLeft}};
    PrintListView(s, list, kListPrintText, 1).show(co.data.prompter());
    const QList<QByteArray> lines = co.fileBytes(kListPrintFile).split('\n');
    ASSERT_EQ(lines.size(), 67);  // 66 lines, each ending in CR LF
    EXPECT_EQ(lines[10], QByteArray("\x12") + QByteArray(80, '-') + "\r");
    EXPECT_EQ(lines[11], QByteArray("\x12") + QByteArray(80, '-') + "\r");
    EXPECT_EQ(lines[65], QByteArray("\r"));
}

// Continuous stationery without form feeds: each page must be exactly the
// page length, whatever the number of heading lines, or every later page
// drifts on the paper.
TEST_F(ListPrintTest, EveryPageIsExactlyThePageLength) {
    for (const char* tag : {"", "Debtors~", "Debtors~As on 31-03-2019~"}) {
        ListViewModel list;
        list.tag = QString::fromLatin1(tag);
        list.columns = {{QStringLiteral("Party"), 2880, kAlignLeft}};
        for (int i = 1; i <= 120; ++i)
            list.rows.append({QStringLiteral("Party %1").arg(i), false, {}});
        PrintListView(s, list, kListPrintText, 1).show(co.data.prompter());
        const QList<QByteArray> lines = co.fileBytes(kListPrintFile).split('\n');
        const int headingLines = int(QString::fromLatin1(tag).count(QLatin1Char('~')));
        ASSERT_EQ((lines.size() - 1) % 66, 0) << tag;
        for (int page = 0; page * 66 < lines.size() - 1; ++page) {
            EXPECT_TRUE(lines[page * 66 + 6 + headingLines].contains(
                QStringLiteral("Page No - %1").arg(page + 1).toLatin1()))
                << tag << " page " << page + 1;
        }
        // With one heading line a page holds 53 rows, as it always did.
        if (headingLines == 1) {
            EXPECT_EQ(lines[63], QByteArray("\x12Party 53") + QByteArray(12, ' ') + "\r");
            EXPECT_EQ(lines[64], QByteArray("\x12") + QByteArray(80, '-') + "\r");
        }
    }
}

TEST_F(ListPrintTest, FailuresAreReportedAndNothingElseHappens) {
    co.port.fail = true;
    PrintListView(s, salesRegister(), kListPrintText, 0).show(co.data.prompter());
    EXPECT_EQ(co.data.prompter().texts(),
              QStringList{QStringLiteral("(Printing) 75 The printer is not ready.")});
    EXPECT_EQ(co.data.prompter().titles(), QStringList{QStringLiteral("Information Message")});

    co.data.prompter().clear();
    PrintListView(s, salesRegister(), 2, 0).show(co.data.prompter());
    PrintListView(s, salesRegister(), kListPrintGraphic, 0)
        .show(co.data.prompter());  // no printer to draw on
    EXPECT_EQ(co.data.prompter().shown().size(), 1);
}

TEST_F(ListPrintTest, GraphicPrintPlacesEveryCellInItsColumn) {
    RecordingCanvas canvas;
    ListPrintDevice device;
    device.canvas = &canvas;
    PrintListView(s, salesRegister(), kListPrintGraphic, 0, device).show(co.data.prompter());
    test::expectGolden(QStringLiteral("list_print_graphic.txt"), canvas.log);
    EXPECT_TRUE(co.data.prompter().shown().isEmpty());
}

TEST(PositionPrinterText, FitsAlignsOrCutsAtTheLeftEdge) {
    test::TempData data;
    RecordingCanvas canvas;
    WriteResult told;
    struct Case {
        const char* text;
        double width;
        int alignment;
        const char* expected;
        double x;
    };
    const Case cases[] = {
        {"abc", 1000, kAlignLeft, "abc", 500},     {"abc", 1000, kAlignRight, "abc", 1200},
        {"abc", 1000, kAlignCentre, "abc", 850},   {"abcdef", 300, kAlignRight, "abc", 500},
        {"abcdef", 350, kAlignCentre, "abc", 500}, {"", 0, kAlignRight, "", 500},
    };
    for (const Case& c : cases) {
        canvas.CurrentX = canvas.CurrentY = 0;
        EXPECT_EQ(PositionPrinterText(canvas, 500, c.width, QString::fromUtf8(c.text), c.alignment,
                                      720, told),
                  QString::fromUtf8(c.expected))
            << c.text << " " << c.width;
        EXPECT_EQ(canvas.CurrentX, c.x) << c.text << " " << c.width;
        EXPECT_EQ(canvas.CurrentY, 720);
    }
    EXPECT_EQ(PositionPrinterText(canvas, 0, 1000, QStringLiteral("abc"), 5, 0, told), QString());
    told.show(data.prompter());
    EXPECT_EQ(data.prompter().texts(), QStringList{kAlignmentWrongMessage});
}

// The example list: three lines, each field followed by its comma.
TEST(ExportCSV, WritesTheListAsTheWindowShowsIt) {
    test::TempData data;
    ListViewModel list;
    list.columns = {{QStringLiteral("Date"), 1440, kAlignLeft},
                    {QStringLiteral("Party"), 2880, kAlignLeft},
                    {QStringLiteral("Amount"), 1440, kAlignRight}};
    list.rows = {
        {QStringLiteral("01-04-2018"), false, {QStringLiteral("ABC"), QStringLiteral("1500.00")}},
        {QStringLiteral("02-04-2018"), false, {QStringLiteral("XYZ")}}};
    const QString path = data.file(QStringLiteral("register.csv"));
    data.prompter().answerText(path);
    ASSERT_TRUE(ExportCSV(list, data.prompter()));
    EXPECT_EQ(test::readFileBytes(path),
              QByteArray("Date,Party,Amount,\r\n01-04-2018,ABC,1500.00,\r\n02-04-2018,XYZ,\r\n"));
    EXPECT_EQ(data.prompter().texts().last(), kCsvCompleted);
    EXPECT_EQ(data.prompter().shown()[0].kind, QStringLiteral("save"));

    // Names with commas and quotation marks stay in their own column.
    list.rows = {{QStringLiteral("03-04-2018"),
                  false,
                  {QStringLiteral("Patel, Shah & Co"), QStringLiteral("12\" pipe"),
                   QStringLiteral("Café")}}};
    test::expectGolden(QStringLiteral("export_quoted.csv"), csvBytes(list));

    ListViewModel empty;
    EXPECT_EQ(csvBytes(empty), QByteArray("\r\n"));
}

// A row that keeps its figures as numbers reads, prints and exports exactly
// as the same row written out as texts.
TEST_F(ListPrintTest, FiguresReadAsTheirTexts) {
    ListViewModel asTexts = salesRegister();
    ListViewModel asFigures = asTexts;
    const std::pair<double, FigureStyle> figures[] = {
        {1500, FigureStyle::Plain}, {12345.678, FigureStyle::Plain}, {-250.5, FigureStyle::Plain},
        {99, FigureStyle::Plain},   {14194.18, FigureStyle::Amount}, {0.0, FigureStyle::Amount}};
    const int rowOf[] = {1, 3, 5, 6, 7, 2};
    for (int i = 0; i < 6; ++i) {
        ListRow& text = asTexts.rows[rowOf[i]];
        ListRow& figure = asFigures.rows[rowOf[i]];
        text.subItems = {text.subItems.value(0),
                         ListViewModel::figureText(figures[i].first, figures[i].second)};
        figure.subItems = {figure.subItems.value(0)};
        figure.addFigure(figures[i].first, figures[i].second);
    }
    EXPECT_EQ(ListViewModel::texts(asFigures.rows[7]), (QStringList{"Total", "", "14194.18"}));
    EXPECT_EQ(ListViewModel::cell(asFigures.rows[3], 2), "12345.678");
    EXPECT_EQ(ListViewModel::cell(asFigures.rows[2], 2), "0.00");
    EXPECT_EQ(ListViewModel::cell(asFigures.rows[2], 3), "");  // past the row's last column
    for (int r = 0; r < asTexts.rows.size(); ++r)
        EXPECT_EQ(ListViewModel::texts(asFigures.rows[r]), ListViewModel::texts(asTexts.rows[r]));
    EXPECT_EQ(csvBytes(asFigures), csvBytes(asTexts));

    co.setPrinter(QStringLiteral("LPT1"));
    ListPrintDevice device;
    PrintListView(s, asTexts, kListPrintText, 0, device).show(co.data.prompter());
    const QByteArray expected = co.fileBytes(kListPrintFile);
    PrintListView(s, asFigures, kListPrintText, 0, device).show(co.data.prompter());
    EXPECT_EQ(co.fileBytes(kListPrintFile), expected);
}

TEST(ExportCSV, CancelWritesNothingAndAFailureIsNotCalledComplete) {
    test::TempData data;
    ListViewModel list;
    list.columns = {{QStringLiteral("Party"), 1440, kAlignLeft}};
    data.prompter().answerCancel();
    EXPECT_FALSE(ExportCSV(list, data.prompter()));
    EXPECT_EQ(data.prompter().shown().size(), 1);  // only the dialog

    data.prompter().clear();
    data.prompter().answerText(data.file(QStringLiteral("no/such/folder/out.csv")));
    EXPECT_FALSE(ExportCSV(list, data.prompter()));
    ASSERT_EQ(data.prompter().shown().size(), 2);
    EXPECT_TRUE(data.prompter().texts().last().startsWith(QStringLiteral("(ExportCSV) ")));
    EXPECT_FALSE(data.prompter().showed(kCsvCompleted));
}

}  // namespace
