// The tax report selector's own summary: the document query, the figures of
// each document, the text pages ("TaxSumm.txt"), the printer pages, the
// worksheet ("TaxSumm.xlsx"), the standard totals step and the line step by
// the fixed VAT rates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "../printing/recording_canvas.h"
#include "core/query.h"
#include "core/values.h"
#include "printing/ansi_text.h"
#include "printing/printer_port.h"
#include "tax/fixed_rate_line.h"
#include "tax/selector_summary.h"
#include "tax/summary_pages.h"
#include "tax/summary_sheet.h"
#include "tax_fixture.h"
#include "xlsx_fixture.h"

namespace hal::tax {
namespace {

// These tests fill a company database with accounts and tax documents, describe a report in a
// SelectorRequest and follow it from the query to the output. GetQry turns the request into SQL,
// DisplaySummary walks the documents and hands each one to a SummaryRowWriter, and the pages and
// the worksheet turn them into text, drawing calls or cells. Outcomes come back as a WriteResult,
// which a test shows on the prompter before it checks the messages. The output files have fixed
// names in the company's data folder, so a later run in the same test replaces the earlier one.
// The step by fixed rates is tested on lines built in memory.
constexpr long long kCustomer = 101;
constexpr long long kSeller = 102;
constexpr long long kReceiver = 103;

// Turns name and value pairs into the map of extra columns that the fixture takes for a document
// or a line. If a name is given twice, the later value wins.
QVariantMap cols(std::initializer_list<std::pair<const char*, QVariant>> pairs) {
    QVariantMap m;
    for (const auto& [k, v] : pairs) m.insert(QString::fromLatin1(k), v);
    return m;
}

// Keeps each finished document as the walk hands it over.
struct CollectDocuments : SummaryRowWriter {
    QList<SelectorDocument> docs;
    bool PrintSummaryRow(SelectorDocument& doc) override {
        // The copy has to be taken before clearFigures, because the document is passed by
        // reference and that call empties the figures this test wants to keep.
        docs << doc;
        doc.clearFigures();
        return true;
    }
};

// Stands in for the printer: it notes each job as "path>printer" and reports success, so a test
// can tell which file was sent where, and that nothing was sent after a failure.
struct RecordingPort : TextPrinterPort {
    QStringList sent;
    QStringList installedPrinters() const override { return {}; }
    WriteResult send(const QString& path, const QString& printer) override {
        sent << path + QLatin1Char('>') + printer;
        return {};
    }
};

class SelectorSummaryTest : public ::testing::Test {
  protected:
    // The company must stay the first member. The session and prompter references below are bound
    // to parts of it, and members are initialised in the order they are declared.
    test::TaxCompany co;
    Session& s = *co.session;
    ScriptedPrompter& prompter = co.data.prompter();

    void SetUp() override {
        co.account(kCustomer, QStringLiteral("ACME"), QStringLiteral("LST-9"),
                   QStringLiteral("CST-4"));
        co.account(kSeller, QStringLiteral("SUPPLIER"), QStringLiteral("LST-S"),
                   QStringLiteral("CST-S"));
        // The consignee has no registration numbers and is used through the cntid column, to show
        // when a report names the consignee and not the account the document is booked to.
        co.account(kReceiver, QStringLiteral("CONSIGNEE"));
        s.strCompName = QStringLiteral("KAVERI TRADERS");
        s.strCompAdd1 = QStringLiteral("12 MG Road");
        s.strCompAdd2 = QStringLiteral("Block B");
        s.strCompCity = QStringLiteral("Pune");
        s.strCompPin = QStringLiteral("411001");
        s.strCompState = QStringLiteral("Maharashtra");
        s.strCompCountry = QStringLiteral("India");
        s.strCompPhone = QStringLiteral("020-5550001");
        s.strCompPhone2 = QString();
    }

    static SelectorRequest request(int option = kSalesAll,
                                   SummaryPrintMode mode = SummaryPrintMode::Text) {
        SelectorRequest r;
        r.optType = option;
        r.from = QDate(2017, 4, 1);
        r.to = QDate(2017, 6, 30);
        r.printMode = mode;
        return r;
    }
    // Runs the walk with the collecting writer. The messages are shown even when the walk
    // succeeds, so a test can check afterwards that the prompter stayed empty.
    QList<SelectorDocument> walk(const SelectorRequest& r) {
        CollectDocuments c;
        WriteResult st;
        EXPECT_TRUE(DisplaySummary(s, r, c, st));
        st.show(prompter);
        return c.docs;
    }
    // A run's outcome as the screen takes it: shown once.
    bool told(const WriteResult& st) {
        st.show(prompter);
        return st.ok;
    }
    QString path(const QString& name) const { return QDir(s.dataFolder()).filePath(name); }
    QStringList textLines() const {
        QFile f(path(kTaxSummaryTextFile));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = fromWindows1252(f.readAll()).split(QStringLiteral("\r\n"));
        // The file ends with a line break, so the split leaves one empty item at the end. It is
        // dropped so that the size of the list is the number of lines.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    // A sales invoice of one VAT line at 4%.
    void invoice(long long id, const QDate& date, long long party = kCustomer,
                 const QVariantMap& header = {}) {
        // Ten at 100 give a basic amount of 1000. The stored tax is 38 and not 40, so the net
        // amount is 1038; expected totals in the tests below are multiples of these figures.
        co.document(id, 165, date, party, {test::TaxLine(10, 100, "1", 4.0, 38.0)}, header);
    }
};

TEST_F(SelectorSummaryTest, TheQueryFollowsTheOptionTheRateAndTheBillDate) {
    // For all purchases the period goes by the bill date until a custom rate is really entered;
    // then it goes by the document date. A blank rate adds no filter, while text that is not a
    // number filters on rate 0. The sales and sales return cases use the document date throughout.
    struct Case {
        int option;
        bool custom;
        QString rate;
        QString date;  // the date column chosen and ordered by
        QVariant filter;
    } cases[] = {
        {kPurchaseAll, false, QString(), "BillDate", QVariant()},
        // "Standadrd" ignores a percentage left in the box.
        {kPurchaseAll, false, "12.5", "BillDate", QVariant()},
        {kPurchaseAll, true, "", "BillDate", QVariant()},
        {kPurchaseAll, true, "12.5", "DocDate", 12.5},
        {kSalesAll, true, "12.5", "DocDate", 12.5},
        {kSalesAll, true, "abc", "DocDate", 0.0},
        {kSalesReturn, false, QString(), "DocDate", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        SelectorRequest r = request(c.option);
        r.custom = c.custom;
        r.taxPerText = c.rate;
        const std::optional<TaxDocQuery> q = GetQry(s, r);
        ASSERT_TRUE(q);
        EXPECT_TRUE(q->sql.contains(QStringLiteral("S.%1 >= ? and S.%1 <= ?").arg(c.date)));
        EXPECT_TRUE(q->sql.endsWith(
            QStringLiteral(" Order by S.%1, S.SPId, D.SrNo, D.SPDetId").arg(c.date)));
        EXPECT_EQ(q->sql.contains(QStringLiteral(" And STax1Rate = ?")), c.filter.isValid());
        if (c.filter.isValid()) {
            // The rate is the last value bound, so its condition has to stay behind all other
            // placeholders in the SQL.
            EXPECT_EQ(q->values.last().toDouble(), c.filter.toDouble());
        }
        // The year follows " and OldId =" straight away.
        const qsizetype at = q->sql.indexOf(QStringLiteral(" and OldId =?"));
        ASSERT_GE(at, 0);
        // The number of question marks before the match is the index of the year among the bound
        // values: with two ahead of it, the year is value 2 counted from 0.
        EXPECT_EQ(q->values.at(q->sql.left(at).count(QLatin1Char('?'))), s.intSelOldId);
    }
    // Options 0 and 8 have no query, and the caller gets an empty optional in place of SQL.
    EXPECT_FALSE(GetQry(s, request(0)));
    EXPECT_FALSE(GetQry(s, request(8)));
}

TEST_F(SelectorSummaryTest, PurchasesAreChosenByBillDateAndARateFiltersLines) {
    // Billed in the period, entered after it.
    co.document(1, 170, QDate(2017, 7, 5), kSeller, {test::TaxLine(1, 100, "1", 4.0, 4.0)},
                cols({{"BillDate", "2017-06-20"}}));
    co.document(2, 165, QDate(2017, 5, 1), kCustomer, {test::TaxLine(1, 100, "1", 12.5, 12.5)});
    co.document(3, 165, QDate(2017, 5, 2), kCustomer, {test::TaxLine(1, 100, "1", 4.0, 4.0)});
    EXPECT_EQ(walk(request(kPurchaseAll)).size(), 1);
    // The purchase does have a 4 % line, but entering a rate moves the period to the document
    // date. That is 5 July, outside April to June, so nothing is found.
    SelectorRequest r = request(kPurchaseAll);
    r.custom = true;
    r.taxPerText = QStringLiteral("4");
    EXPECT_TRUE(walk(r).isEmpty());
    r = request(kSalesAll);
    r.custom = true;
    r.taxPerText = QStringLiteral("12.5");
    const QList<SelectorDocument> docs = walk(r);
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0].spId, 2);
}

TEST_F(SelectorSummaryTest, EachDocumentGathersItsLinesByKindAndRate) {
    invoice(1, QDate(2017, 4, 10), kCustomer, cols({{"AddOthVal", 10.0}, {"RoundUp", 0.20}}));
    // The discount is written straight into the stored line. The basic amount becomes 1000 - 50 =
    // 950, of which 38 is 4 %, and the net amount is 950 + 38 + 10 + 0.20 = 998.20.
    execSql(s.cnDat2, QStringLiteral("UPDATE SPDet SET Disc1Val = 50 WHERE SPId = 1"));
    co.document(2, 165, QDate(2017, 4, 11), kCustomer,
                {test::TaxLine(1, 100, "2", 4.0, 4.0), test::TaxLine(1, 200, "1", 5.0, 10.0),
                 test::TaxLine(1, 300, "11", 12.5, 37.5, cols({{"EDRate", 8.0}}))},
                cols({{"AddOthVal", 30.0}}));
    const QList<SelectorDocument> docs = walk(request());
    ASSERT_EQ(docs.size(), 2);
    const SummaryFigures& a = docs[0].figures;
    EXPECT_EQ(FormatAmount(a.vat4Bas, 0), "950.00");
    EXPECT_EQ(FormatAmount(a.vat4Val, 0), "38.00");
    EXPECT_EQ(FormatAmount(a.exciseBas, 0), "950.00");
    EXPECT_EQ(FormatAmount(a.addAmt, 0), "10.00");
    EXPECT_EQ(FormatAmount(a.netAmt, 0), "998.20");
    const SummaryFigures& b = docs[1].figures;
    // The 4 % CST line is missing from the rate columns only. Its 100 is part of the excise basic
    // of 600 and its 104 part of the net amount: 104 + 210 + 337.50 + 30 = 681.50.
    EXPECT_EQ(FormatAmount(b.cstBas, 0), "0.00");  // CST at 4% has no column
    EXPECT_EQ(FormatAmount(b.vatOthBas, 0), "200.00");
    EXPECT_EQ(FormatAmount(b.vatOthVal, 0), "10.00");
    EXPECT_EQ(FormatAmount(b.vat12Bas, 0), "300.00");  // "11" is a VAT line
    EXPECT_EQ(FormatAmount(b.exciseBas, 0), "600.00");
    EXPECT_EQ(FormatAmount(b.addAmt, 0), "30.00");  // a header value, not one per line
    EXPECT_EQ(FormatAmount(b.netAmt, 0), "681.50");
    EXPECT_EQ(b.exciseDPer, 8);  // the last line's rate
    // These two are taken over from the last line: a single character of its type "11", and its
    // rate as text.
    EXPECT_EQ(docs[1].taxKind, QLatin1Char('1'));
    EXPECT_EQ(docs[1].taxRate, "12.5");
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(SelectorSummaryTest, TextPagesMatchTheGoldenFile) {
    co.choose({"DocDate", "BillNo", "Party", "Vat4Bas", "Vat4Val", "NetAmt"});
    co.account(104, QStringLiteral("A PARTY WHOSE NAME RUNS TO FORTY LETTERS"));
    invoice(1, QDate(2017, 4, 1), 104, cols({{"DocPref", "SB/"}, {"DocNo", "1234567"}}));
    // With the first invoice this makes 56 documents, one more than the 55 rows a page holds, so
    // the second page carries a single row and the totals. The dates run up to 27 May, inside the
    // period.
    for (long long id = 2; id <= 56; ++id) invoice(id, QDate(2017, 4, 1).addDays(int(id)));
    RecordingPort port;
    TaxSummaryPages pages(s, request());
    ASSERT_TRUE(told(pages.run(&port)));
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(port.sent, QStringList{path(kTaxSummaryTextFile) + ">LPT1"});

    QFile golden(QStringLiteral(TAX_GOLDEN_DIR "/TaxSumm.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    QFile written(path(kTaxSummaryTextFile));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The files are compared byte for byte, so control characters, blanks and line ends count too.
    // A change to the layout needs a new golden file.
    EXPECT_EQ(written.readAll(), golden.readAll());

    const QStringList lines = textLines();
    // Page one has 12 heading lines, 55 rows and the P.T.O. line. Page two has 12 heading lines,
    // one row and three closing lines: a rule, the totals and the same rule. That puts the totals
    // at index 82.
    ASSERT_EQ(lines.size(), 12 + 55 + 1 + 12 + 1 + 3);
    EXPECT_EQ(lines[6], QString(QChar(18)) + "Tax Summery Report.");
    EXPECT_EQ(lines[7], "From:01-04-2017  To:30-06-2017" + QString(30, ' ') + " Page No:- 1");
    // The document number is cut to 8, the party to 30.
    EXPECT_EQ(lines[12], QString(QChar(15)) + "01-Apr-2017 SB/12345A PARTY WHOSE NAME RUNS TO FOR" +
                             "        1000.00          38.00        1038.00");
    EXPECT_EQ(lines[67], QString(QChar(18)) + QString(60, '-') + " P.T.O. " + QString(12, '-'));
    EXPECT_TRUE(lines[75].endsWith(" Page No:- 2"));
    EXPECT_EQ(lines[81], QString(QChar(18)) + QString(80, '-'));
    // The 50 blanks are as wide as the date, number and party columns, 12 + 8 + 30, and bring each
    // total under its own column. The amounts are 56 times 1000, 38 and 1038.
    EXPECT_EQ(lines[82], QString(QChar(15)) + QString(50, ' ') + "       56000.00" +
                             "        2128.00       58128.00");
    EXPECT_EQ(lines[83], lines[81]);
}

TEST_F(SelectorSummaryTest, TheCompanyNameIsCentredForDoubleWidth) {
    co.choose({"DocDate"});
    // In these cases the name gets 54 less its length in leading blanks: one for 53 letters, two
    // for 52. From 54 letters on there are none, and the name of 60 is still printed whole.
    for (const auto& [length, blanks] : {std::pair{53, 1}, {54, 0}, {52, 2}, {60, 0}}) {
        s.strCompName = QString(length, 'N');
        prompter.clear();
        TaxSummaryPages pages(s, request());
        RecordingPort port;
        ASSERT_TRUE(told(pages.run(&port)));
        EXPECT_EQ(textLines().value(2), QString(blanks, ' ') + QChar(14) + s.strCompName) << length;
    }
}

TEST_F(SelectorSummaryTest, WithoutAPrintModeNothingIsWrittenYetTotalsGrow) {
    co.choose({"DocDate", "Vat4Bas", "NetAmt"});
    invoice(1, QDate(2017, 4, 5));
    invoice(2, QDate(2017, 4, 6));
    TaxSummaryPages pages(s, request(kSalesAll, SummaryPrintMode::None));
    ASSERT_TRUE(told(pages.run()));
    EXPECT_FALSE(QFile::exists(path(kTaxSummaryTextFile)));
    EXPECT_EQ(FormatAmount(pages.totals().vat4Bas, 0), "2000.00");
    EXPECT_EQ(FormatAmount(pages.totals().netAmt, 0), "2076.00");

    // A row may also be handed over after the run. Its 5 is added to the total of 2000 first, and
    // only then are the document's own figures and gross set to zero, ready for the next document.
    SelectorDocument doc;
    doc.figures.vat4Bas = 5;
    doc.gross = 5;
    ASSERT_TRUE(pages.WriteDocRow(doc));
    EXPECT_EQ(FormatAmount(doc.figures.vat4Bas, 0), "0.00");
    EXPECT_EQ(FormatAmount(doc.gross, 0), "0.00");
    EXPECT_EQ(FormatAmount(pages.totals().vat4Bas, 0), "2005.00");
    // The run fixed the print mode.
    EXPECT_FALSE(pages.setPrintMode(SummaryPrintMode::Text));
}

TEST_F(SelectorSummaryTest, TheBillNumberColumnIsOnlyForPurchaseAll) {
    // BillNo prints the document's own number, such as T/1, and BillNoNew the supplier's bill
    // number. Each takes 8 characters, so the totals line has 16 blanks when both are shown.
    co.choose({"BillNo", "BillNoNew"});
    co.document(1, 225, QDate(2017, 4, 5), kSeller, {test::TaxLine(1, 10)},
                cols({{"BillNo", "SUP-77"}, {"BillDate", "2017-04-05"}}));
    co.document(2, 170, QDate(2017, 4, 5), kSeller, {test::TaxLine(1, 10)},
                cols({{"BillNo", "SUP-78"}, {"BillDate", "2017-04-05"}}));
    RecordingPort port;
    ASSERT_TRUE(told(TaxSummaryPages(s, request(kPurchaseManufacturing)).run(&port)));
    // The column was chosen here as well, but the manufacturing option leaves it out, and the line
    // ends after the first 8 characters.
    EXPECT_EQ(textLines().value(12), QString(QChar(15)) + "T/1     ");
    ASSERT_TRUE(told(TaxSummaryPages(s, request(kPurchaseAll)).run(&port)));
    EXPECT_EQ(textLines().value(12), QString(QChar(15)) + "T/1     SUP-77  ");
    EXPECT_EQ(textLines().value(13), QString(QChar(15)) + "T/2     SUP-78  ");
    EXPECT_EQ(textLines().value(15), QString(QChar(15)) + QString(16, ' '));
}

TEST_F(SelectorSummaryTest, AFailingQueryIsShownOnceAndLeavesNoFile) {
    co.choose({"DocDate"});
    invoice(1, QDate(2017, 4, 5));
    // With the line table gone the query itself fails. The error must be told once, under GetQry,
    // before a file is created or anything is sent to the printer.
    execSql(s.cnDat2, QStringLiteral("DROP TABLE SPDet"));
    RecordingPort port;
    EXPECT_FALSE(told(TaxSummaryPages(s, request()).run(&port)));
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith("(GetQry) "));
    EXPECT_EQ(prompter.titles(), QStringList{"Information"});
    EXPECT_FALSE(QFile::exists(path(kTaxSummaryTextFile)));
    EXPECT_TRUE(port.sent.isEmpty());

    prompter.clear();
    // Option 0 has no query at all, so the failure is a different one: it is reported by the
    // displaying step, with its own number and text.
    EXPECT_FALSE(told(TaxSummaryPages(s, request(0)).run(&port)));
    EXPECT_EQ(prompter.texts(),
              QStringList{"(Displaying) 3704 Operation is not allowed when the object is closed."});
}

TEST_F(SelectorSummaryTest, PrinterPagesPlaceTheColumnsAndNumberEveryPage) {
    co.choose({"DocDate", "Party", "NetAmt"});
    for (long long id = 1; id <= 12; ++id) invoice(id, QDate(2017, 4, 1).addDays(int(id)));
    // The last invoice is booked to account 1 and names a consignee; the page must print the
    // consignee's name.
    invoice(13, QDate(2017, 4, 20), 1, cols({{"cntid", kReceiver}}));
    test::RecordingCanvas canvas;
    TaxSummaryPages pages(s, request(kSalesAll, SummaryPrintMode::Window), &canvas);
    ASSERT_TRUE(told(pages.run()));
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    const QString log = QString::fromUtf8(canvas.log);
    // The horizontal position is left open, since it depends on the width of the name. The height
    // of 360, the size of 12 and the bold face are fixed.
    EXPECT_TRUE(log.contains(QRegularExpression("text \\d+,360 12 bold \\[KAVERI TRADERS\\]")));
    EXPECT_TRUE(log.contains("[ Page No:-1]"));
    EXPECT_TRUE(log.contains("[ Page No:-2]"));
    EXPECT_TRUE(log.contains("[ P.T.O. ]"));
    EXPECT_TRUE(log.contains("[CONSIGNEE]"));
    EXPECT_TRUE(log.contains("[02-04-2017]"));
    EXPECT_TRUE(log.contains("[ Page No:-3]"));
    // The net total, right-aligned in 1000 twips after the date and party steps.
    EXPECT_TRUE(log.contains(QRegularExpression("text 4200,\\d+ 10 bold \\[13494.00\\]")));
    EXPECT_TRUE(log.trimmed().endsWith("end"));
}

TEST_F(SelectorSummaryTest, WorksheetRowsInTheTaxAndExciseLayouts) {
    // An excise trading purchase names its supplier.
    co.document(1, 1, QDate(2017, 4, 5), 3, {test::TaxLine(1, 100, "1", 4.0, 4.0)},
                cols({{"Act2Id", kSeller}, {"BillNo", " B-1 "}, {"BillDate", "2017-04-04"}}));
    // This document's only line is CST, and the sheet is asked for tax code 1. It is there to tell
    // apart what the filter keeps out of the rows and what still reaches the totals.
    co.document(2, 170, QDate(2017, 4, 6), kSeller, {test::TaxLine(1, 200, "2", 2.0, 4.0)},
                cols({{"BillNo", "B-2"}, {"BillDate", "2017-04-06"}}));
    SelectorRequest r = request(kPurchaseAll);
    r.from = QDate(2017, 4, 1);
    r.taxCode = QStringLiteral("1");
    r.taxTypeText = QStringLiteral("VAT");
    TaxSummarySheet sheet(s, r);
    ASSERT_TRUE(told(sheet.run()));
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    QMap<QString, QString> cells = test::xlsxSheetCells(path(kTaxSummarySheetFile), 1);
    EXPECT_EQ(test::xlsxRow(cells, 1, 12),
              (QStringList{"05-Apr-2017", "T/1", "B-1", "04-Apr-2017", "SUPPLIER", "LST-S", "CST-S",
                           "VAT", "4", "4.00", "104.00", ""}));
    // The CST document has no row, yet counts in the totals.
    EXPECT_EQ(test::xlsxRow(cells, 2, 2), (QStringList{"", ""}));
    // The net total is 104 + 204 and covers both documents. The tax value stays at 4.00 although
    // each document has 4.00 of tax, and the row number stays at 1 because the second document
    // took no row.
    EXPECT_EQ(FormatAmount(sheet.totals().figures.netAmt, 0), "308.00");
    EXPECT_EQ(FormatAmount(sheet.totals().taxValue, 0), "4.00");
    EXPECT_EQ(sheet.rowNo(), 1);

    // "Excise": every document, excise layout; sales have no bill cells.
    co.document(3, 165, QDate(2017, 4, 7), 1,
                {test::TaxLine(2, 50, "2", 2.0, 2.0, cols({{"EDVal", 8.0}}))},
                cols({{"cntid", kReceiver}}));
    // The second run replaces the workbook of the first, so the cells have to be read again. The
    // bill amount is 2 x 50 = 100, plus 8 of duty and 2 of CST, 110.00.
    r = request(kSalesAll);
    r.taxCode = QStringLiteral("Excise");
    r.taxTypeText = QStringLiteral("Excise");
    ASSERT_TRUE(told(TaxSummarySheet(s, r).run()));
    cells = test::xlsxSheetCells(path(kTaxSummarySheetFile), 1);
    EXPECT_EQ(test::xlsxRow(cells, 1, 11),
              (QStringList{"07-Apr-2017", "T/3", "CONSIGNEE", "", "", "100.00", "8.00", "0.00",
                           "0.00", "110.00", ""}));
}

TEST_F(SelectorSummaryTest, AWorkbookThatCannotBeSavedLeavesNoFile) {
    invoice(1, QDate(2017, 4, 5));
    QFile old(path(kTaxSummarySheetFile));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older workbook");
    old.close();
    // A folder now has the workbook's name with ".part" added, so no file can be created under
    // that name and the save fails. The older workbook written above must be gone afterwards too.
    ASSERT_TRUE(QDir(s.dataFolder()).mkdir(kTaxSummarySheetFile + ".part"));
    EXPECT_FALSE(told(TaxSummarySheet(s, request()).run()));
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith("Printing values 1004 "));
    EXPECT_FALSE(QFile::exists(path(kTaxSummarySheetFile)));
}

TEST_F(SelectorSummaryTest, TheStandardTotalsTakeTheMeanExciseRate) {
    TaxSummarySheet sheet(s, request());
    SelectorDocument doc;
    doc.docId = 165;
    doc.act1 = 1;
    doc.cnt = kReceiver;
    // The document's excise rate is the sum of its line rates divided by the number of lines, 48 /
    // 3 = 16. In the totals these rates are simply added up, so the second call below brings them
    // to 16 + 12 = 28.
    doc.edRateSum = 48;
    doc.lineCount = 3;
    doc.figures.vat5Bas = 100;
    doc.figures.netAmt = 105;
    sheet.CalStdVal(doc);
    EXPECT_EQ(doc.figures.exciseDPer, 16);
    EXPECT_EQ(sheet.totals().figures.exciseDPer, 16);
    EXPECT_EQ(FormatAmount(sheet.totals().figures.vat5Bas, 0), "100.00");
    EXPECT_EQ(FormatAmount(doc.figures.netAmt, 0), "105.00");  // nothing cleared
    // The consignee's name, the registration numbers of account 1.
    EXPECT_EQ(sheet.party().name, "CONSIGNEE");
    // A document without counted lines divides by 1.
    doc.lineCount = 0;
    doc.edRateSum = 12;
    sheet.CalStdVal(doc);
    EXPECT_EQ(doc.figures.exciseDPer, 12);
    EXPECT_EQ(sheet.totals().figures.exciseDPer, 28);
    // The document was never cleared between the two calls, so its 100 has been added twice.
    EXPECT_EQ(FormatAmount(sheet.totals().figures.vat5Bas, 0), "200.00");
}

// Two VAT lines of 1.5 x 10.33 (15.495 each, 0.62 tax each): every report of
// the family adds them unrounded and rounds once, to 30.99 and 32.23 where a
// line-by-line rounding would give 31.00 and 32.24.
TEST_F(SelectorSummaryTest, EveryReportAddsTheLinesUnroundedAndRoundsOnce) {
    co.document(
        1, 165, QDate(2017, 4, 5), kCustomer,
        {test::TaxLine(1.5, 10.33, "1", 4.0, 0.62), test::TaxLine(1.5, 10.33, "1", 4.0, 0.62)});
    co.choose({"Vat4Bas", "NetAmt"}, {4.0, 5.0, 12.5, QVariant()});
    const auto shown = [](double a, double b) {
        return QStringList{FormatAmount(a, 0), FormatAmount(b, 0)};
    };
    // Gives a row's shown texts from the given column on, leaving out the leading columns that
    // hold no amounts under test.
    const auto cells = [](const ListRow& row, int from) {
        return ListViewModel::texts(row).mid(from);
    };
    // Every case reads the same two lines and returns texts, so the reports can be compared
    // although their types differ. Each report is built only when the loop below calls its
    // function.
    const struct {
        const char* report;
        std::function<QStringList()> figures;  // the document's, then the total's
        QStringList expected;
    } cases[] = {
        {"standard summary: Vat4Bas and NetAmt of the row and of the total",
         [&] {
             SummaryRequest summary;
             summary.from = request().from;
             summary.to = request().to;
             const TaxListReport r = BuildSummaryReport(s, summary, false);
             return cells(r.view.rows.value(1), 1) + cells(r.view.rows.last(), 1);
         },
         {"30.99", "32.23", "30.99", "32.23"}},
        {"custom report, excise layout: Excise Basic and Bill Amount of the row and total",
         [&] {
             CustomRequest c;
             c.from = request().from;
             c.to = request().to;
             c.exciseLayout = true;
             const TaxListReport r = BuildCustomReport(s, c);
             return cells(r.view.rows.value(0), 8) + cells(r.view.rows.last(), 8);
         },
         {"30.99", "0.00", "0.00", "0.00", "32.23", "30.99", "0.00", "0.00", "0.00", "32.23"}},
        {"selector summary: the document's Vat4Bas and NetAmt",
         [&] {
             const QList<SelectorDocument> docs = walk(request());
             // An empty list makes the comparison fail with the report's name, where reading
             // docs[0] without a document would break off the test program.
             return docs.isEmpty() ? QStringList()
                                   : shown(docs[0].figures.vat4Bas, docs[0].figures.netAmt);
         },
         {"30.99", "32.23"}},
        {"selector pages: the totals' Vat4Bas and NetAmt",
         [&] {
             // Without a print mode the pages still add up their totals, which is all that is
             // needed here.
             TaxSummaryPages pages(s, request(kSalesAll, SummaryPrintMode::None));
             told(pages.run());
             return shown(pages.totals().vat4Bas, pages.totals().netAmt);
         },
         {"30.99", "32.23"}},
        {"worksheet: the row's net amount and the totals' net amount",
         [&] {
             TaxSummarySheet sheet(s, request());
             told(sheet.run());
             const QMap<QString, QString> xlsx =
                 test::xlsxSheetCells(path(kTaxSummarySheetFile), 1);
             return test::xlsxRow(xlsx, 1, 9).mid(8)
                    << FormatAmount(sheet.totals().figures.netAmt, 0);
         },
         {"32.23", "32.23"}},
        {"fixed-rate line step: the document's Vat4Bas and Amt",
         [&] {
             // This step works on lines in memory, so the stored line is repeated by hand. There
             // is no discount, duty or cess, so the amount and the taxable basic are both 30.99.
             FixedRateDocument doc;
             FixedRateLine l;
             l.qty = 1.5;
             l.qty3 = l.qty4 = 0.0;
             l.rate = 10.33;
             l.disc1Val = 0.0;
             l.disc2Rate = 4.0;
             l.disc2Val = 0.62;
             for (int i = 0; i < 2; ++i) AddSummaryLine(doc, l, QStringLiteral("1")).show(prompter);
             return shown(doc.figures.vat4Bas, doc.figures.amt);
         },
         {"30.99", "30.99"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.figures(), c.expected) << c.report;
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
}

TEST(FixedRateLineTest, LinesGoToTheFixedRateClasses) {
    ScriptedPrompter prompter;
    // Every line is 2 x 50 = 100 before tax, and each case adds it twice. A base of 200.00
    // therefore shows that both lines went to the same column.
    const auto line = [](const QVariant& rate, const QVariant& tax) {
        FixedRateLine l;
        l.qty = 2.0;
        l.qty3 = 1.0;
        l.qty4 = 1.0;
        l.rate = 50.0;
        l.disc1Val = 0.0;
        l.disc2Rate = rate;
        l.disc2Val = tax;
        l.exRate = 10.0;
        return l;
    };
    // Pointers to members name the two columns a case must fill, so one loop can check them all.
    // Rates must match exactly: 12.49 goes to the other rates, not to 12.5. A CST line may lack a
    // rate, but only a rate of 0 counts as zero-rated. Type 0 has its base in vat0Bas, and its tax
    // is checked in the overall total.
    struct Case {
        const char* type;
        QVariant rate, tax;
        double SummaryFigures::*base;
        double SummaryFigures::*value;
        bool zeroCst;
    } cases[] = {
        {"1", 12.5, QVariant(), &SummaryFigures::vat12Bas, &SummaryFigures::vat12Val, false},
        {"1", 12.49, 5.0, &SummaryFigures::vatOthBas, &SummaryFigures::vatOthVal, false},
        {"1", 5.0, 5.0, &SummaryFigures::vat5Bas, &SummaryFigures::vat5Val, false},
        {"1", 4.0, 4.0, &SummaryFigures::vat4Bas, &SummaryFigures::vat4Val, false},
        {"2", QVariant(), 2.0, &SummaryFigures::cstBas, &SummaryFigures::cstVal, false},
        {"2", 0.0, 0.0, &SummaryFigures::cstBas, &SummaryFigures::cstVal, true},
        {"0", 0.0, 3.0, &SummaryFigures::vat0Bas, &SummaryFigures::totTax, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.rate.toString().toStdString());
        FixedRateDocument doc;
        ASSERT_TRUE(AddSummaryLine(doc, line(c.rate, c.tax), QString::fromLatin1(c.type)));
        ASSERT_TRUE(AddSummaryLine(doc, line(c.rate, c.tax), QString::fromLatin1(c.type)));
        EXPECT_EQ(FormatAmount(doc.figures.*c.base, 0), "200.00");
        // An empty tax value is allowed and counts as 0, as the first case shows.
        const double tax = c.tax.isNull() ? 0 : 2 * c.tax.toDouble();
        EXPECT_DOUBLE_EQ(doc.figures.*c.value, tax);
        EXPECT_DOUBLE_EQ(doc.figures.totTax, tax);
        EXPECT_EQ(FormatAmount(doc.cstZeroRate, 0), c.zeroCst ? "200.00" : "0.00");
        // Unlike the selector's standard totals, this step adds the excise rates of the lines and
        // takes no mean: 10 + 10 = 20.
        EXPECT_EQ(doc.figures.exciseDPer, 20);
        EXPECT_EQ(doc.figures.totQty, 4);
        EXPECT_EQ(doc.intDocLineCount, 2);
    }
    EXPECT_TRUE(prompter.texts().isEmpty());

    // A line of another type only counts its quantities and amounts.
    FixedRateDocument doc;
    ASSERT_TRUE(AddSummaryLine(doc, line(4.0, 4.0), QStringLiteral("3")));
    EXPECT_EQ(FormatAmount(doc.figures.vat4Bas, 0), "0.00");
    EXPECT_EQ(FormatAmount(doc.figures.amt, 0), "100.00");
    // A line without a quantity, or a VAT line without a rate, is refused.
    FixedRateLine empty = line(4.0, 4.0);
    empty.qty = QVariant();
    // Both refused lines give the same message. The line count checked afterwards is still 1, from
    // the type 3 line, so a refused line is not counted.
    for (const FixedRateLine& refused : {empty, line(QVariant(), 1.0)}) {
        const WriteResult st = AddSummaryLine(doc, refused, QStringLiteral("1"));
        EXPECT_FALSE(st);
        st.show(prompter);
    }
    EXPECT_EQ(doc.intDocLineCount, 1);
    EXPECT_EQ(prompter.texts(), QStringList(2, "Calculate FUR 94 Invalid use of Null"));
}

// By hand: 10 x 20 = 200, less 10, 5 and 3 of discounts gives the excise basic
// 182; with the duty 18.20 and the cesses 0.36 and 0.18 the line's taxable
// amount is 200.74. Each discount has its own column.
TEST(FixedRateLineTest, TheAmountCarriesTheDutyAndCessesTheExciseBasicDoesNot) {
    FixedRateLine l;
    l.qty = 10.0;
    l.qty3 = 2.0;
    l.qty4 = 1.0;
    l.rate = 20.0;
    l.disc1Val = 10.0;
    // The two similar names are separate discounts: both lower the excise basic, but only disc3Val
    // appears in the disc2 figure below.
    l.discVal3 = 5.0;
    l.disc3Val = 3.0;
    l.disc2Rate = 4.0;
    // Despite the name this is the line's VAT, 4 % of 200.74, and not a discount. It goes to
    // vat4Val and takes nothing off the basic amounts.
    l.disc2Val = 8.03;
    l.exRate = 10.0;
    l.exVal = 18.2;
    l.eduVal = 0.36;
    l.heCessVal = 0.18;
    l.col1Val = 7.0;
    FixedRateDocument doc;
    ASSERT_TRUE(AddSummaryLine(doc, l, QStringLiteral("1")));
    const SummaryFigures& f = doc.figures;
    const auto shown = [](double v) { return FormatAmount(v, 0); };
    EXPECT_EQ(shown(f.vat4Bas), "200.74");
    EXPECT_EQ(shown(f.vat4Val), "8.03");
    EXPECT_EQ(shown(f.exciseBas), "182.00");
    // This is quantity times rate before any discount, so it stays at 200.00 while the excise
    // basic falls to 182.00.
    EXPECT_EQ(shown(f.amt), "200.00");
    EXPECT_EQ(shown(f.disc1), "10.00");
    EXPECT_EQ(shown(f.disc2), "3.00");
    EXPECT_EQ(shown(f.exciseVal), "18.20");
    EXPECT_EQ(shown(f.ecess), "0.36");
    EXPECT_EQ(shown(f.hse), "0.18");
    // The additional value has a column of its own and is in neither the taxable amount nor the
    // excise basic.
    EXPECT_EQ(shown(f.addVal), "7.00");
    EXPECT_EQ(f.totFreeQty, 2);
    EXPECT_EQ(f.totPack, 1);
}

}  // namespace
}  // namespace hal::tax
