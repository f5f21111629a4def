// Product labels: the lines each kind of document lists, the rows a print run
// writes (blank labels first, counts, MRP, the other kinds' party and pin),
// runs kept apart by their number, the layout remembered per company, and
// the shipped sheet template over a run.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "golden.h"
#include "invoice_print_fixture.h"
#include "printing/label_data.h"
#include "printing/report_runner.h"

namespace hal::test {
namespace {

// Saves documents of several kinds, turns their lines into label rows and checks those rows,
// either straight from TblPrintLbl or as the text a template renders. The usual path is
// saveDocument for an id, request to wrap it, labelLines to list what can be labelled, labelRows
// to write one row per label under a run number, and rows to read that run back. SetUp makes the
// party and the two products the tests share; dated prices are added with addMrp where a test
// needs them.
class LabelTest : public InvoicePrintTest {
  protected:
    void SetUp() override {
        InvoicePrintTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the products would be added to a session that may not be ready.
        if (HasFatalFailure()) return;
        party = addParty(QStringLiteral("Bharat Forge Ltd"));
        bolt = addProduct(QStringLiteral("Hex Bolt M10"), QStringLiteral("HB10"),
                          QStringLiteral("Hex Bolt"), QStringLiteral("M10"), QString(), kgUnit);
        nut = addProduct(QStringLiteral("Hex Nut M10"), QStringLiteral("HN10"),
                         QStringLiteral("Hex Nut"), QString(), QString(), kgUnit);
        // Set on the session in memory, with no row behind it. Kind 228 copies it to CompPin,
        // while the receipt note leaves that column null.
        session->strCompPin = QStringLiteral("422001");
    }

    // The dialog's reads and run, what they tell on the way shown as the
    // dialog shows it.
    QList<LabelLine> labelLines(const LabelRequest& r) {
        // Whether the read succeeded is not asserted here, so the tests check the size of the
        // returned list before they index into it.
        WriteResult st;
        const QList<LabelLine> lines = PopLabelLines(*session, r, st);
        for (const UserMessage& m : st.notes) m.showOn(appPrompter());
        return lines;
    }
    LabelRun labelRows(const LabelRequest& r, const QList<LabelLine>& lines,
                       const QString& blankLabels, long long previousRunNo) {
        LabelRun run = buildLabelRows(*session, r, lines, blankLabels, previousRunNo);
        for (const UserMessage& m : run.result.notes) m.showOn(appPrompter());
        // The notes have been shown by now. Emptying them keeps a caller that shows the result
        // again from telling the same thing twice.
        run.result.notes.clear();
        return run;
    }
    int labelLayout(int company) {
        // shownRead supplies the WriteResult and hands back the layout number that the lambda
        // reads.
        return shownRead(appPrompter(), [&](WriteResult& st) {
            return readLabelLayout(session->cnSet, company, st);
        });
    }

    // Date and bill number are fixed here and not read from the saved document. A test about the
    // stored ones goes through labelRequestOf instead.
    LabelRequest request(int docId, long long spId, bool packCode = false) const {
        LabelRequest r;
        r.docId = docId;
        r.spId = spId;
        r.packCode = packCode;
        r.date = QDate(2023, 6, 15);
        r.billNo = QStringLiteral("INV/42");
        return r;
    }

    // The rows of a run, by column, in PrintId order.
    QList<QVariantMap> rows(long long runNo) {
        QList<QVariantMap> out;
        // The order by PrintId matters: SQL promises none without it, and the tests tell blanks
        // from product labels by their position in the list.
        QSqlQuery q = runQuery(session->cnWork,
                               QStringLiteral("SELECT * FROM TblPrintLbl WHERE RunNo = ? ORDER BY "
                                              "PrintId"),
                               {runNo});
        while (q.next()) {
            QVariantMap row;
            // Values are kept as QVariant under their column name, so a null stays different from
            // an empty text. Spell the names exactly: a key that is absent gives an invalid
            // QVariant, which also counts as null.
            for (int i = 0; i < q.record().count(); ++i)
                row.insert(q.record().fieldName(i), q.value(i));
            out.append(row);
        }
        return out;
    }

    // Adds one dated price for the fixture's company. Calls add up, so a product can have several
    // prices. The date is stored as ISO text, in which alphabetical order is also date order.
    void addMrp(long long prdId, double mrp, const QDate& date) {
        insert(session->cnMst, QStringLiteral("PrtyWRate"),
               {{"PrtyWRateId", GetNextKey(session->cnMst, QStringLiteral("PrtyWRate"),
                                           QStringLiteral("PrtyWRateId"), prompter())},
                {"NewId", companyId},
                {"PrdId", prdId},
                {"RateDate", date.toString(Qt::ISODate)},
                {"MRP", mrp}});
    }

    // Row ids, filled in by SetUp. Googletest builds a new fixture object for every test, so no id
    // carries over from the test before.
    long long party = 0, bolt = 0, nut = 0;
};

TEST_F(LabelTest, RequestOfASavedDocumentCarriesItsKindDateAndNumber) {
    // The last argument is the document's number; 7 comes back as "INV/7" below.
    const long long spId = saveDocument(199, party, {line(bolt, kgUnit, 1, 10)}, {}, 7);
    const LabelRequest r = labelRequestOf(*session, spId, true);
    EXPECT_EQ(r.docId, 199);
    EXPECT_EQ(r.spId, spId);
    EXPECT_TRUE(r.packCode);
    EXPECT_EQ(r.date, QDate(2023, 6, 15));
    EXPECT_EQ(r.billNo, QStringLiteral("INV/7"));
    // No document was saved under the next id, and docId 0 is how the request says so.
    EXPECT_EQ(labelRequestOf(*session, spId + 1).docId, 0);
}

TEST_F(LabelTest, CountsRoundToTheNearestWholeNumberHalvesToEven) {
    // Halves go to the even neighbour, so 2.5 gives 2 where rounding up would give 3, and 3.5
    // gives 4. Blanks around a number are ignored, and text that is no number counts as 0. 1e300
    // is a number but far too large for an int, and comes out as 0. A negative count is passed on
    // as it is, so the code that writes the rows has to cope with it.
    const struct {
        const char* text;
        int labels;
    } cases[] = {{"2", 2},   {"2.5", 2}, {"3.5", 4}, {" 4 ", 4},  {"0", 0},
                 {"-1", -1}, {"abc", 0}, {"", 0},    {"1e300", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(labelCount(QString::fromLatin1(c.text)), c.labels) << c.text;
}

TEST_F(LabelTest, BlankLabelsComeFirstThenTheTickedLinesLabels) {
    const long long spId = saveDocument(125, party,
                                        {line(bolt, kgUnit, 2, 10, {{"MrpRate", 12.5}}),
                                         line(nut, kgUnit, 4, 3, {{"MrpRate", 5}})});
    QList<LabelLine> lines = labelLines(request(125, spId));
    ASSERT_EQ(lines.size(), 2);
    // With the nut's 4 labels left out, the run is 3 blanks and 2 bolt labels, 5 rows; with them
    // it would be 9.
    lines[1].ticked = false;
    const LabelRun run =
        buildLabelRows(*session, request(125, spId), lines, QStringLiteral("3"), 0);
    ASSERT_TRUE(run.result.ok) << run.result.message().toStdString();
    const QList<QVariantMap> r = rows(run.runNo);
    ASSERT_EQ(r.size(), 5);
    // Numbering runs on from the blanks into the product labels: 1 to 3 are blank, 4 and 5 are the
    // bolt's.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r[i]["PrintId"].toInt(), i + 1);
    // A blank label is a stored row like the others, with product 0, code "0" and price 0. Its
    // company name is null, not empty.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i]["PrdId"].toLongLong(), 0);
        EXPECT_EQ(r[i]["RetlCode"].toString(), QStringLiteral("0"));
        EXPECT_EQ(r[i]["MrpRate"].toDouble(), 0);
        EXPECT_TRUE(r[i]["CompName"].isNull());
    }
    for (int i = 3; i < 5; ++i) {
        EXPECT_EQ(r[i]["PrdId"].toLongLong(), bolt);
        EXPECT_EQ(r[i]["RetlCode"].toString(), QStringLiteral("HB10"));
        EXPECT_EQ(r[i]["MrpRate"].toDouble(), 12.5);
        EXPECT_EQ(r[i]["PrdName1"].toString(), QStringLiteral("Hex Bolt"));
        EXPECT_EQ(r[i]["PrdName2"].toString(), QStringLiteral("M10"));
        // A missing name part and a line without a batch are empty text.
        for (const char* column : {"PrdName3", "PrdName4", "RgEntNo"}) {
            EXPECT_FALSE(r[i][column].isNull()) << column;
            EXPECT_EQ(r[i][column].toString(), QString()) << column;
        }
        // Neither line was given a tax, and the text starts with a blank before the 0.
        EXPECT_EQ(r[i]["Tax"].toString(), QStringLiteral(" 0%"));
        EXPECT_EQ(r[i]["BillNo"].toString(), QStringLiteral("INV/42"));
        // Both copies carry 1, so SrNo does not count copies the way PrintId does (4 and 5 here).
        EXPECT_EQ(r[i]["SrNo"].toInt(), 1);
        EXPECT_EQ(r[i]["CompAdd"].toString(), QStringLiteral("Plot 14, MIDC Bhosari Pune"));
        EXPECT_EQ(r[i]["CompPhone"].toString(), QStringLiteral("p1 p2"));
        EXPECT_TRUE(r[i]["CompPin"].isNull());  // the receipt note writes no pin
    }

    // Edited counts: halves to the even number; nothing for 0, negatives and words.
    const struct {
        const char* count;
        int labels;
    } counts[] = {{"2.5", 2}, {"3.5", 4}, {"0", 0}, {"-1", 0}, {"abc", 0}};
    for (const auto& c : counts) {
        // Each case starts from a fresh copy with the nut unticked, so the number of rows is the
        // bolt's count alone.
        QList<LabelLine> edited = lines;
        edited[0].quantity = QString::fromLatin1(c.count);
        edited[1].ticked = false;
        // Previous run 0 means there is nothing to replace. A count that gives no labels is still
        // a successful run with 0 rows.
        const LabelRun again = labelRows(request(125, spId), edited, {}, 0);
        ASSERT_TRUE(again.result.ok);
        EXPECT_EQ(again.rows, c.labels) << c.count;
        EXPECT_EQ(rows(again.runNo).size(), c.labels) << c.count;
    }
}

TEST_F(LabelTest, ReceiptNoteShowsPackCodesInPackCodeMode) {
    const long long spId =
        saveDocument(125, party,
                     {line(bolt, kgUnit, 0, 10, {{"PackCode", "PK-0"}}),
                      line(bolt, kgUnit, 12, 10.5, {{"PackCode", "PK-12"}, {"ArtNo", 3}})});
    // The quantity is the label count as text, 12, and the retail code is the product's own. The
    // pack code is already there in productCode in this mode.
    const QList<LabelLine> plain = labelLines(request(125, spId));
    ASSERT_EQ(plain.size(), 1);  // a line of quantity 0 gives no labels
    EXPECT_EQ(plain[0].quantity, QStringLiteral("12"));
    EXPECT_EQ(plain[0].productName, QStringLiteral("Hex Bolt M10"));
    EXPECT_EQ(plain[0].retailCode, QStringLiteral("HB10"));
    EXPECT_EQ(plain[0].wsQty, QStringLiteral("12"));
    EXPECT_EQ(plain[0].wsRate, QStringLiteral("10.5"));
    EXPECT_EQ(plain[0].productCode, QStringLiteral("PK-12"));

    const QList<LabelLine> packs = labelLines(request(125, spId, true));
    ASSERT_EQ(packs.size(), 1);
    // In pack code mode the retail code gives way to the line's pack code, and wsQty becomes 3,
    // the line's ArtNo, in place of the quantity 12.
    EXPECT_EQ(packs[0].retailCode, QStringLiteral("PK-12"));
    EXPECT_EQ(packs[0].wsQty, QStringLiteral("3"));
}

TEST_F(LabelTest, IssueToProductionLabelsTheProductItIsFor) {
    // The lines differ in RetlCode, and QtyPrd2 (7, 8, 9) shows which of them came through. The
    // one with "0" is listed; "3" and the empty code are left out. Name, id and count come from
    // PrdId2 and QtyPrd2, so the result is 7 bolts and not 5 nuts.
    const long long spId = saveDocument(
        179, party,
        {line(nut, kgUnit, 5, 1, {{"RetlCode", "0"}, {"PrdId2", bolt}, {"QtyPrd2", 7}}),
         line(nut, kgUnit, 5, 1, {{"RetlCode", "3"}, {"PrdId2", bolt}, {"QtyPrd2", 8}}),
         line(nut, kgUnit, 5, 1, {{"RetlCode", ""}, {"PrdId2", bolt}, {"QtyPrd2", 9}})});
    const QList<LabelLine> lines = labelLines(request(179, spId));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].productName, QStringLiteral("Hex Bolt M10"));
    EXPECT_EQ(lines[0].prdId, QString::number(bolt));
    EXPECT_EQ(lines[0].quantity, QStringLiteral("7"));
    EXPECT_EQ(lines[0].retailCode, QStringLiteral("HB10"));
}

TEST_F(LabelTest, ProductionAndSalesTakeTheNewestMrpAboveZero) {
    addMrp(bolt, 10, QDate(2023, 4, 1));
    // The later price is 0 and must be passed over, which leaves the 10 from April. The 99 on the
    // document line must not be used either.
    addMrp(bolt, 0, QDate(2023, 5, 1));
    for (int kind : {179, 180, 165}) {
        // Quantity and QtyPrd2 are both 1, so a line gives one label whichever of them the kind
        // counts by. The number 40 + kind keeps the three documents apart: 219, 220 and 205.
        const long long spId = saveDocument(
            kind, party,
            {line(bolt, kgUnit, 1, 1,
                  {{"RetlCode", "0"},
                   {"PrdId2", bolt},
                   {"QtyPrd2", 1},
                   {"MrpRate", 99},
                   {"RgEntNo", "B-7"},
                   {"MfgDate", "2023-06-01"},
                   {"ExpDate", "2024-05-31"}}),
             line(nut, kgUnit, 1, 1, {{"RetlCode", "0"}, {"PrdId2", nut}, {"QtyPrd2", 1}})},
            {}, 40 + kind);
        const LabelRun run = labelRows(request(kind, spId), labelLines(request(kind, spId)), {}, 0);
        const QList<QVariantMap> r = rows(run.runNo);
        ASSERT_EQ(r.size(), 2) << kind;
        EXPECT_EQ(r[0]["MrpRate"].toDouble(), 10) << kind;
        // The nut has no dated price at all, which gives 0 and not a failure.
        EXPECT_EQ(r[1]["MrpRate"].toDouble(), 0) << kind;
        // The batch on the label is the line's RgEntNo.
        EXPECT_EQ(r[0]["BatchNo"].toString(), QStringLiteral("B-7")) << kind;
        EXPECT_EQ(r[0]["DatePack"].toString(), QStringLiteral("2023-06-01")) << kind;
        EXPECT_EQ(r[0]["DateExp"].toString(), QStringLiteral("2024-05-31")) << kind;
        EXPECT_TRUE(r[0]["PartyName"].isNull()) << kind;
    }
}

TEST_F(LabelTest, OtherKindsCountTheQuantityWhenNoLabelCountIsStored) {
    // The bolt has no Qtylbl, so its quantity 3 is the count; the nut's Qtylbl of 2 wins over its
    // quantity 3. That makes the 5 rows below.
    const long long spId =
        saveDocument(228, party,
                     {line(bolt, kgUnit, 3, 1, {{"RetlCode", "R-1"}, {"ExRate", 2.5}, {"Qty4", 6}}),
                      line(nut, kgUnit, 3, 1, {{"Qtylbl", 2}})});
    const QList<LabelLine> lines = labelLines(request(228, spId));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].quantity, QStringLiteral("3"));
    EXPECT_EQ(lines[0].retailCode, QStringLiteral("R-1"));
    EXPECT_EQ(lines[0].wsQty, QStringLiteral("6"));
    EXPECT_EQ(lines[1].quantity, QStringLiteral("2"));

    const LabelRun run = labelRows(request(228, spId), lines, {}, 0);
    const QList<QVariantMap> r = rows(run.runNo);
    ASSERT_EQ(r.size(), 5);
    // DiscRate on the label is filled from the line's ExRate.
    EXPECT_EQ(r[0]["DiscRate"].toDouble(), 2.5);
    // The pin is written with a blank after it.
    EXPECT_EQ(r[0]["CompPin"].toString(), QStringLiteral("422001 "));
    EXPECT_EQ(r[0]["PartyName"].toString(), QStringLiteral("Bharat Forge Ltd"));
    EXPECT_EQ(r[0]["PartyCity"].toString(), QStringLiteral("Pune"));
    // Without extra fields their names and values are empty text.
    for (const char* column : {"PrdExt1", "PrdExt5Val"}) {
        EXPECT_FALSE(r[0][column].isNull()) << column;
        EXPECT_EQ(r[0][column].toString(), QString()) << column;
    }
}

TEST_F(LabelTest, RunsKeepTheirOwnRowsAndTheTemplateReadsOnlyItsRun) {
    const long long spId = saveDocument(125, party, {line(bolt, kgUnit, 1, 10)});
    const QList<LabelLine> lines = labelLines(request(125, spId));
    const LabelRun first = labelRows(request(125, spId), lines, {}, 0);
    // Passing 0 again starts a run of its own instead of replacing the first. One blank and one
    // bolt make its 2 rows.
    const LabelRun second = labelRows(request(125, spId), lines, QStringLiteral("1"), 0);
    ASSERT_NE(first.runNo, second.runNo);
    EXPECT_EQ(rows(first.runNo).size(), 1);
    EXPECT_EQ(rows(second.runNo).size(), 2);

    ReportRunner runner;
    prepareLabelReport(*session, 2, first.runNo, runner);
    RenderedReport report;
    ASSERT_FALSE(runner.render(&report).failed());
    // Both runs hold a label with HB10, so a count of 2 would mean that the template had read the
    // other run as well.
    EXPECT_EQ(report.lines().join(u'\n').count(QStringLiteral("HB10")), 1);

    // A second print of the first dialog replaces its own rows only.
    const LabelRun reprint = labelRows(request(125, spId), lines, QStringLiteral("2"), first.runNo);
    // Either outcome is accepted: the old number is reused, or its rows are gone. The new run then
    // has 2 blanks and 1 label.
    EXPECT_TRUE(rows(first.runNo).isEmpty() || reprint.runNo == first.runNo);
    EXPECT_EQ(rows(reprint.runNo).size(), 3);
    EXPECT_EQ(rows(second.runNo).size(), 2);
    ASSERT_TRUE(deleteLabelRun(session->cnWork, reprint.runNo).ok);
    EXPECT_TRUE(rows(reprint.runNo).isEmpty());
    EXPECT_EQ(rows(second.runNo).size(), 2);
}

TEST_F(LabelTest, AFailedRunWritesNothingAndKeepsTheRowsBeforeIt) {
    const long long spId = saveDocument(125, party, {line(bolt, kgUnit, 2, 10)});
    const QList<LabelLine> lines = labelLines(request(125, spId));
    const LabelRun first = labelRows(request(125, spId), lines, {}, 0);
    // The trigger lets blank rows in, as their PrdId is 0, and aborts at the first bolt. The
    // failure therefore comes after rows have been written, and the checks hold only if those
    // blanks, and any removal of the previous run, are undone.
    exec(session->cnWork, QStringLiteral("CREATE TRIGGER NoLabels BEFORE INSERT ON TblPrintLbl "
                                         "WHEN NEW.PrdId > 0 BEGIN SELECT RAISE(ABORT, 'full'); "
                                         "END"));
    const LabelRun failed = labelRows(request(125, spId), lines, QStringLiteral("2"), first.runNo);
    EXPECT_FALSE(failed.result.ok);
    EXPECT_EQ(failed.runNo, 0);
    // These 2 are the first run's bolt labels; the failed run's 2 blanks would have made it 4.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("TblPrintLbl")), 2);
    EXPECT_EQ(rows(first.runNo).size(), 2);
    const UserMessage m = labelPrintFailure(failed.result.error.number, failed.result.message(),
                                            failed.result.error.source);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("(Printing label) ")));
    EXPECT_EQ(m.title, QStringLiteral("Informative message"));
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
}

TEST_F(LabelTest, EachCompanyRemembersItsOwnLayout) {
    // 0 stands for nothing remembered yet.
    EXPECT_EQ(labelLayout(1), 0);
    ASSERT_TRUE(saveLabelLayout(session->cnSet, 1, 3).ok);
    ASSERT_TRUE(saveLabelLayout(session->cnSet, 2, 5).ok);
    EXPECT_EQ(labelLayout(1), 3);
    EXPECT_EQ(labelLayout(2), 5);
    // Saving again for company 1 changes its row, so LabelSet ends with 2 rows and not 3.
    ASSERT_TRUE(saveLabelLayout(session->cnSet, 1, 8).ok);
    EXPECT_EQ(labelLayout(1), 8);
    EXPECT_EQ(labelLayout(2), 5);
    EXPECT_EQ(count(session->cnSet, QStringLiteral("LabelSet")), 2);
}

TEST_F(LabelTest, SheetTemplatePrintsThreeLabelsAcross) {
    addMrp(bolt, 0, QDate(2023, 4, 1));
    const long long spId = saveDocument(125, party,
                                        {line(bolt, kgUnit, 2, 10, {{"MrpRate", 12.5}}),
                                         line(nut, kgUnit, 1, 3, {{"MrpRate", 5}})});
    const LabelRun run =
        labelRows(request(125, spId), labelLines(request(125, spId)), QStringLiteral("1"), 0);
    // 1 blank, 2 bolts and 1 nut. With three labels across, the fourth has to start a second row.
    ASSERT_EQ(run.rows, 4);
    // A sheet with a used label first: the blank, then three labels.
    ReportRunner runner;
    prepareLabelReport(*session, 2, run.runNo, runner);
    RenderedReport report;
    const ReportError e = runner.render(&report);
    ASSERT_FALSE(e.failed()) << e.description.toStdString();
    // Joining puts breaks between the lines but none after the last, so the final one is added for
    // the comparison.
    expectGolden(QStringLiteral("labels_3x12.txt"), report.lines().join(u'\n').toUtf8() + '\n');
}

TEST_F(LabelTest, EveryLayoutHasItsTemplate) {
    const long long spId = saveDocument(125, party, {line(bolt, kgUnit, 1, 10)});
    // One run serves all the layouts, so rendering must leave its rows in place.
    const LabelRun run = labelRows(request(125, spId), labelLines(request(125, spId)), {}, 0);
    for (int layout = 1; layout <= kLabelLayouts; ++layout) {
        ReportRunner runner;
        prepareLabelReport(*session, layout, run.runNo, runner);
        RenderedReport report;
        const ReportError e = runner.render(&report);
        EXPECT_FALSE(e.failed()) << layout << ": " << e.description.toStdString();
        EXPECT_TRUE(report.lines().join(u'\n').contains(QStringLiteral("Hex Bolt"))) << layout;
    }
    // Layouts count from 1. A number outside the range, such as 0 or 9, gives an empty template
    // name.
    EXPECT_EQ(labelTemplate(0), QString());
    EXPECT_EQ(labelTemplate(9), QString());
}

}  // namespace
}  // namespace hal::test
