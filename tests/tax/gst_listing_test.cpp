// The GSTR-1 and GSTR-2 listings: their checks, selection formula, title and
// report run, rendered through the shipped templates; the record list of a
// GSTR-3B run.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "gst_fixture.h"
#include "printing/report_runner.h"
#include "tax/gst_listing.h"
#include "tax/gstr3b.h"
#include "tax/record_list.h"

namespace hal::test {
namespace {

using gst::GstGrouping;
using gst::GstListingRequest;

class GstListingTest : public GstTest {
  protected:
    // Besides building the request, this sets the session's financial year to April 2017 to March
    // 2018, which the date checks depend on. The request's grouping, document type and party keep
    // their defaults.
    GstListingRequest july2017() {
        session->dtFinYrFr = QDate(2017, 4, 1);
        session->dtFinYrTo = QDate(2018, 3, 31);
        GstListingRequest r;
        r.from = QDate(2017, 7, 5);
        r.to = QDate(2017, 7, 31);
        return r;
    }
};

TEST_F(GstListingTest, SelectionFormulaTitleAndTemplateOfAListing) {
    GstListingRequest r = july2017();
    r.registration = gst::RegistrationFilter::B2B;
    const QString f = gst::gstSelectionFormula(*session, r);
    // The dates appear as year, month, day with leading zeros. Document type 165 comes from the
    // request's default, as the test has not set one.
    EXPECT_TRUE(
        f.startsWith("{Sp.DocDate} >= date(2017,07,05) and {Sp.DocDate} <= "
                     "date(2017,07,31) and {SP.SPId} = {SPDet.SPId} and {SP.DocId} = 165"))
        << f.toStdString();
    EXPECT_TRUE(f.contains(" and (Trim({ActDet.GSTIN}) <> '' or Trim({ActDet.CSTNo}) <> '') "));
    // Without the IGST grouping the formula keeps lines whose IGST rate is zero or less; the IGST
    // grouping below turns this condition round.
    EXPECT_TRUE(f.endsWith(" and {SPDet.IGSTRate} <= 0"));
    const ReportRunSettings run = gst::gstListingRun(*session, r);
    // The formulas are looked up by number: 7 holds the title and 1 the company name. The B2B
    // filter adds its own ending to the title.
    EXPECT_EQ(run.formulas.value(7),
              "RptTitle= 'GSTR-1 Report (Sales report) - from 05/07/2017 to 31/07/2017 - B 2 B'");
    EXPECT_EQ(run.formulas.value(1), "CompName= 'Shree Ganesh Traders'");
    EXPECT_TRUE(run.reportFileName.endsWith("/RptGSTHc.rpt"));
    EXPECT_EQ(run.dataFiles.keys(), QList<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(run.dataFiles.value(1), session->strDatDbPath);
    EXPECT_EQ(run.dataFiles.value(2), session->strMstDbPath);
    // The bill-wise summary's set B: data file 4 stays unset.
    r.grouping = GstGrouping::BillSummary;
    const ReportRunSettings billSum = gst::gstListingRun(*session, r);
    EXPECT_TRUE(billSum.reportFileName.endsWith("/RptGSTBillSum.rpt"));
    // Data file numbers are compared as a whole list, so a missing or an extra one fails. For this
    // grouping the masters are also under number 6.
    EXPECT_EQ(billSum.dataFiles.keys(), QList<int>({0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(billSum.dataFiles.value(6), session->strMstDbPath);
    r.grouping = GstGrouping::None;

    // One request now changes grouping, filter, party and document type together. Type 170 turns
    // the title into the purchase report, and the Both filter adds no ending to it.
    r.grouping = GstGrouping::IgstRate;
    r.registration = gst::RegistrationFilter::Both;
    r.selectedParty = true;
    r.partyId = 31;
    r.docId = 170;
    const QString igst = gst::gstSelectionFormula(*session, r);
    EXPECT_TRUE(igst.contains(" and {SP.Act1Id} = 31"));
    EXPECT_TRUE(igst.endsWith(" and {SPDet.IGSTRate} > 0"));
    EXPECT_EQ(gst::gstListingTitle(r),
              "RptTitle= 'GSTR-2(IGST) Report (Purchase report) - from 05/07/2017 to 31/07/2017'");
    r.docId = 259;
    // Type 259 has no title of its own, so formula 7 comes out empty.
    EXPECT_TRUE(gst::gstListingRun(*session, r).formulas.value(7).isEmpty());
}

TEST_F(GstListingTest, RefusalsInTheScreensOrder) {
    // Each refusal is given a single cause: the product is missing while the dates are good, and
    // that is put right before the dates are spoilt.
    GstListingRequest r = july2017();
    EXPECT_FALSE(gst::checkGstListing(*session, r));
    r.oneProduct = true;
    auto refusal = gst::checkGstListing(*session, r);
    // The result is tested first because reading through an empty one is undefined.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message.text, "Please select the product.");
    EXPECT_EQ(refusal->message.title, "Validation Message...");
    EXPECT_EQ(refusal->focus, "cmbProduct");
    r.oneProduct = false;
    // The end date is still 31 July, so the start is now one day after it.
    r.from = QDate(2017, 8, 1);
    refusal = gst::checkGstListing(*session, r);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message.text, "From Date Should not be Greater than To Date");
    // This is one day past the financial year's end of 31 March 2018, while the start date is good
    // again, so the focus goes to the end date.
    r.to = QDate(2018, 4, 1);
    EXPECT_EQ(gst::checkGstListing(*session, r)->focus, "DTPToDt");
    r.to = r.from;  // equal dates are accepted
    EXPECT_FALSE(gst::checkGstListing(*session, r));
}

TEST_F(GstListingTest, EveryGroupingRendersThroughItsTemplate) {
    const long long acme = party("ACME", "27AAACA1234A1Z5", "27", "27-Maharashtra");
    const long long home = party("Cash Buyer", "", "27", "27-Maharashtra");
    // The two bills are told apart by their tax: 9% of 1000 prints as 90.00 and 18% of 400 as
    // 72.00. The order in which document() and product() are called within the statement is not
    // fixed, but neither depends on the other.
    taxedLine(document(165, QDate(2023, 7, 10), acme, "A", 1), 1000, 9, 0, product("Bolt", "7318"));
    taxedLine(document(165, QDate(2023, 7, 11), home, "A", 2), 400, 0, 18, product("Nut", "7319"));
    GstListingRequest r;
    r.from = QDate(2023, 7, 1);
    r.to = QDate(2023, 7, 31);
    for (GstGrouping g :
         {GstGrouping::None, GstGrouping::BillHsn, GstGrouping::HsnSummary, GstGrouping::BillRate,
          GstGrouping::Rate, GstGrouping::IgstRate, GstGrouping::BillSummary}) {
        r.grouping = g;
        // A new runner for each grouping keeps settings of the previous template out of the next
        // run.
        ReportRunner runner;
        gst::gstListingRun(*session, r).applyTo(runner);
        RenderedReport out;
        const ReportError e = runner.render(&out);
        ASSERT_FALSE(e.failed()) << gst::gstTemplateName(g) << ": " << e.description.toStdString();
        const QString text = out.lines().join('\n');
        // Inter-state lines only under the IGST grouping, every other line elsewhere.
        EXPECT_EQ(text.contains("72.00"), g == GstGrouping::IgstRate) << gst::gstTemplateName(g);
        EXPECT_EQ(text.contains("90.00"), g != GstGrouping::IgstRate) << gst::gstTemplateName(g);
    }
    r.grouping = GstGrouping::None;
    // ACME has a GSTIN, so the filter for unregistered buyers must drop its bill.
    r.registration = gst::RegistrationFilter::B2C;
    ReportRunner runner;
    gst::gstListingRun(*session, r).applyTo(runner);
    RenderedReport out;
    ASSERT_FALSE(runner.render(&out).failed());
    EXPECT_FALSE(out.lines().join('\n').contains("ACME"));
}

// The sales listing without grouping, against its expected text: a long
// party and product name stop short of the next column, and the Total line's
// figures stand under the CGST, SGST, IGST and Cess headings.
TEST_F(GstListingTest, TheSalesListingKeepsItsColumns) {
    session->strCompName = "Shree Ganesh Traders";
    const long long acme =
        party("Acme Engineering Works Private Limited", "24AAACA1234A1Z5", "24", "24-Gujarat");
    // The first bill has 90.00 in each tax half. The second has 14% of 125000 = 17500.00 in each
    // half and 12% cess = 15000.00, so the totals are 17590.00, 17590.00, 0.00 and 15000.00. The
    // mix of short and long figures shows whether the columns stay right-aligned.
    taxedLine(document(165, QDate(2023, 7, 10), acme, "GS/", 1), 1000, 9, 0,
              product("Hexagonal Bolt M12 x 50 Zinc Plated", "73181500"));
    taxedLine(document(165, QDate(2023, 7, 11), acme, "GS/", 12), 125000, 14, 0,
              product("Nut", "7318"), 12);
    GstListingRequest r;
    r.from = QDate(2023, 7, 1);
    r.to = QDate(2023, 7, 31);
    ReportRunner runner;
    gst::gstListingRun(*session, r).applyTo(runner);
    RenderedReport out;
    ASSERT_FALSE(runner.render(&out).failed());
    const QStringList lines = out.lines();
    QFile golden(QStringLiteral(TAX_GOLDEN_DIR "/RptGSTHc.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Joining puts no line break after the last line, so one is added to match the golden file's
    // ending.
    EXPECT_EQ(lines.join('\n').toStdString() + '\n', golden.readAll().toStdString());

    // Each heading ends where its figures end, on the lines and on the Total.
    const auto heading = std::find_if(lines.begin(), lines.end(),
                                      [](const QString& l) { return l.startsWith("Date"); });
    const auto total = std::find_if(lines.begin(), lines.end(),
                                    [](const QString& l) { return l.startsWith("Total"); });
    ASSERT_TRUE(heading != lines.end() && total != lines.end());
    // Returns the positions just past the last `count` figures of a line, a figure being digits
    // with exactly two decimals before a space or the line's end. In "  90.00  5.00" the ends are
    // 7 and 13, so a count of 1 gives 13. Counting from the right leaves out earlier amounts, such
    // as the taxable value.
    const auto endsOfFigures = [](const QString& line, int count) {
        QList<int> ends;
        static const QRegularExpression figure(QStringLiteral("\\d+\\.\\d\\d(?=\\s|$)"));
        for (auto it = figure.globalMatch(line); it.hasNext();)
            ends << int(it.next().capturedEnd());
        return ends.mid(ends.size() - count);
    };
    QList<int> headingEnds;
    for (const char* h : {" CGST ", " SGST ", " IGST ", " Cess"})
        headingEnds << int(heading->indexOf(QLatin1String(h))) + 5;
    EXPECT_EQ(endsOfFigures(*total, 4), headingEnds);
    // The first bill's line is expected two lines below the headings.
    EXPECT_EQ(endsOfFigures(*std::next(heading, 2), 4), headingEnds);
}

TEST_F(GstListingTest, GstrThreeBRunListsNineColumnsWithoutTotal) {
    // The run returns the id under which its rows are stored in the work database, and the list
    // query selects by that id. This test stores no documents, so the figures are zero.
    const long long taxId = shownRead(prompter(), [&](WriteResult& st) {
        return gst::Pros3BVOK(*session, QDate(2023, 7, 1), QDate(2023, 7, 31), st);
    });
    QSqlQuery q = runQuery(session->cnWork2, gst::tax3BListSql(), {taxId});
    const ListViewModel m = gst::recordListModel(q, "t", false);
    QStringList captions;
    for (const ListColumn& c : m.columns) captions << c.caption;
    EXPECT_EQ(captions, QStringList({"Description", "CGSTBasic", "CGSTVal", "SGSTBasic", "SGSTVal",
                                     "IGSTBasic", "IGSTVal", "CESSBasic", "CESSVal"}));
    // The description is text and stands on the left; the eight amounts stand on the right.
    EXPECT_EQ(m.columns[0].alignment, kAlignLeft);
    for (int i = 1; i < 9; ++i) EXPECT_EQ(m.columns[i].alignment, kAlignRight);
    ASSERT_EQ(m.rows.size(), 5);
    EXPECT_EQ(m.rows[4].text, "Difference ");
    // The first column's text is held in the row's `text`, so subItems[0] is the second column,
    // CGSTBasic.
    EXPECT_EQ(m.rows[4].subItems[0], "0");

    // Building the model reads through the query's rows, so the list with a total starts from a
    // new query.
    QSqlQuery again = runQuery(session->cnWork2, gst::tax3BListSql(), {taxId});
    const ListViewModel total = gst::recordListModel(again, "t", true);
    // The total adds a sixth row to the same five. Its sums are written with two decimals, 0.00,
    // where the plain row above shows 0.
    ASSERT_EQ(total.rows.size(), 6);
    EXPECT_EQ(total.rows.last().text, "Total");
    EXPECT_TRUE(total.rows.last().bold);
    EXPECT_EQ(total.rows.last().subItems[0], "0.00");
}

}  // namespace
}  // namespace hal::test
