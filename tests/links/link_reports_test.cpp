// The link report runs in the work tables and what they hand the report runner.
#include <gtest/gtest.h>

#include "core/query.h"
#include "links/link_reports.h"
#include "links_fixture.h"
#include "platform/database.h"
#include "shown_after.h"

namespace hal::test {
namespace {

// Fixture with one link definition, from document kind 128 to kind 165, and a selection asking for
// it over the session's financial year. SetUp builds both afresh for each test, so a test may
// change fields of choice or of the session without touching the next one.
class LinkReportsTest : public LinksTest {
  protected:
    void SetUp() override {
        LinksTest::SetUp();
        // The definition has to exist before a test calls offer(), which writes offers under the
        // definitions of the base kind. Its id then names the link to consume() and carry().
        def = addLinkDefinition(128, 165);
        choice.agQDefId = def;
        choice.baseFamily = "1";
        choice.baseDocId = 128;
        choice.baseName = "DC Sale";
        choice.from = session->dtFinYrFr;
        choice.to = session->dtFinYrTo;
    }

    // Product id -> quantity of a run's detail rows.
    QMap<long long, double> details(int run) {
        // Quantities are added up per product, so detail rows of 4 and 1 for product 100 come out
        // as {100, 5}. A run without rows gives an empty map, which is how the tests see that a
        // run was deleted.
        QMap<long long, double> out;
        QSqlQuery q =
            runQuery(session->cnWork, "Select PrdId, Qty from TrnDetTmp where TmpId = ?", {run});
        while (q.next()) out[q.value(0).toLongLong()] += q.value(1).toDouble();
        return out;
    }

    long long def = 0;
    LinkReportChoice choice;
};

TEST_F(LinkReportsTest, PendingAndExecutedRunsCountEveryYearAndRoundToFourDecimals) {
    // Products 100, 101 and 102 are offered with 10, 6 and 2. One consumption sits in the base
    // document's own year, the other in year 2 against the carried copy, so a run reading a single
    // year file would miscount product 100: 10 - 4 - 3 leaves 3.
    const Document a = offer(128, 1, {10, 6, 2});
    consume(def, offerId(a, def), kYear, QDate(2024, 6, 1), {{100, 4}, {101, 5.99996}});
    consume(def, carry(a, def, 2), 2, QDate(2025, 5, 1), {{100, 3}, {102, 2}});

    // The last argument is the run to replace; 0 is passed where the screen has none yet.
    const LinkRun pending = FillPendingRun(*session, choice, 0);
    ASSERT_TRUE(pending.st.ok) << pending.st.message().toStdString();
    // 101's pending 0.00004 rounds to nothing; 102 is taken in full.
    EXPECT_EQ(details(pending.runNumber), (QMap<long long, double>{{100, 3}}));
    EXPECT_EQ(GetSqlText(session->cnWork, "Select OrdNo from TrnTmp where TmpId = ?",
                         {pending.runNumber}, test::ShownAfter(appPrompter()).told()),
              "DC1");

    const LinkRun executed = FillExecutedRun(*session, choice, 0);
    ASSERT_TRUE(executed.st.ok);
    // Executed adds up what both years took: 4 + 3 = 7 of product 100 and 2 of product 102, while
    // 101's 5.99996 becomes 6 at four decimals.
    EXPECT_EQ(details(executed.runNumber), (QMap<long long, double>{{100, 7}, {101, 6}, {102, 2}}));

    // The single-document screens agree with the runs.
    const LinkDocument doc = FindLinkDocument(*session, "1", 128, " dc1 ");
    // The number was given in small letters with spaces around it, so the lookup has to ignore
    // both. This is an ASSERT because the single-document runs below mean nothing if another
    // document, or none, was found.
    ASSERT_EQ(doc.id, a.header.spId);
    const LinkRun single = FillDocRun(*session, LinkReportKind::Pending, choice, doc, 0);
    EXPECT_EQ(details(single.runNumber), details(pending.runNumber));
    const LinkRun singleDone = FillDocRun(*session, LinkReportKind::Executed, choice, doc, 0);
    EXPECT_EQ(details(singleDone.runNumber), details(executed.runNumber));

    // A new run of a screen replaces its own run only.
    const LinkRun again = FillPendingRun(*session, choice, pending.runNumber);
    // The rows under the number handed in are gone, and the new run has a number of its own to be
    // deleted by.
    EXPECT_TRUE(details(pending.runNumber).isEmpty());
    EXPECT_FALSE(details(executed.runNumber).isEmpty());
    ASSERT_TRUE(DeleteLinkRun(session->cnWork, again.runNumber).ok);
    EXPECT_TRUE(details(again.runNumber).isEmpty());
    EXPECT_FALSE(details(single.runNumber).isEmpty());
}

// The single-document runs write the marks as texts, never Null, and the
// document's party as the customer, whichever screen runs them.
TEST_F(LinkReportsTest, SingleDocumentRunsWriteEmptyMarksAndTheParty) {
    const Document a = offer(128, 1, {10});
    // One mark starts as Null and the other as a text, and both must come out as empty texts. With
    // CustId 0 and the party in Act1Id, a run that merely copied CustId would write 0.
    ASSERT_TRUE(execSql(cnDat,
                        "Update SP set IdMark1 = Null, IdMark2 = 'RED', CustId = 0, "
                        "Act1Id = ? where SPId = ?",
                        {kParty, a.header.spId}));
    const LinkDocument doc = FindLinkDocument(*session, "1", 128, "DC1");
    ASSERT_EQ(doc.id, a.header.spId);
    for (const LinkReportKind kind : {LinkReportKind::Pending, LinkReportKind::Executed}) {
        // One unit is taken in each pass: the pending run sees 9 of 10 left, the executed run sees
        // 2 taken. Without a consumption the executed pass would have nothing to report.
        consume(def, offerId(a, def), kYear, QDate(2024, 6, 1), {{100, 1}});
        const LinkRun run = FillDocRun(*session, kind, choice, doc, 0);
        ASSERT_TRUE(run.st.ok) << run.st.message().toStdString();
        // The type is asked for in SQL because Null and an empty text both compare equal to ""
        // once read through toString().
        QSqlQuery q = runQuery(session->cnWork,
                               "Select typeof(IdMark1), IdMark1, typeof(IdMark2), IdMark2, CustId "
                               "from TrnTmp where TmpId = ?",
                               {run.runNumber});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "text");
        EXPECT_EQ(q.value(1).toString(), "");
        EXPECT_EQ(q.value(2).toString(), "text");
        EXPECT_EQ(q.value(3).toString(), "");
        EXPECT_EQ(q.value(4).toLongLong(), kParty);
    }
}

// One document's screens: what is left goes to the pending screen, what was
// taken within the offer to the executed one; a product taken beyond its
// offer goes to neither. Each screen hands its own heading and selection.
TEST_F(LinkReportsTest, SingleDocumentRowsAndWhatEachScreenHandsTheRunner) {
    const Document a = offer(128, 1, {10, 6, 4, 5});
    // Offered are 10, 6, 4 and 5; taken are 10, 8, 1 and nothing, which leaves 0, -2, 3 and 5. So
    // 102 and 103 are pending, 100 and 102 executed, and 101, with 8 taken of 6, appears in
    // neither list.
    consume(def, offerId(a, def), kYear, QDate(2024, 6, 1), {{100, 10}, {101, 8}, {102, 1}});
    const LinkDocument doc = FindLinkDocument(*session, "1", 128, "DC1");
    ASSERT_EQ(doc.id, a.header.spId);
    const struct {
        LinkReportKind kind;
        QMap<long long, double> rows;
        const char* heading;
        const char* selection;
    } cases[] = {
        {LinkReportKind::Pending,
         {{102, 3}, {103, 5}},
         "RptHdng=' Pending DC Sale Report of Document'",
         "{TrnTmp.TmpId} = %1 and {TrnDetTmp.TmpId} = %1"},
        {LinkReportKind::Executed,
         {{100, 10}, {102, 1}},
         "RptHdng=' Executed DC Sale Report of Document'",
         "{TrnTmp.TmpId} = %1 and {TrnDetTmp.TmpId} = %1 And {TrnTmp.TrnId} = {TrnDetTmp.TrnId}"},
    };
    for (const auto& c : cases) {
        const LinkRun run = FillDocRun(*session, c.kind, choice, doc, 0);
        ASSERT_TRUE(run.st.ok) << run.st.message().toStdString();
        EXPECT_EQ(details(run.runNumber), c.rows);
        const ReportRunSettings r =
            LinkDocReportSettings(*session, c.kind, "DC Sale", run.runNumber, {});
        EXPECT_EQ(r.formulas.value(7), c.heading);
        // arg() replaces each %1 with the run number, so for run 7 the pending text reads
        // {TrnTmp.TmpId} = 7 and {TrnDetTmp.TmpId} = 7. The executed selection also ties the
        // detail rows to their header by TrnId.
        EXPECT_EQ(r.selectionFormula, QString::fromLatin1(c.selection).arg(run.runNumber));
        EXPECT_TRUE(r.reportFileName.endsWith("RptPend_NonPendDoc.rpt"));
        EXPECT_EQ(r.dataFiles.keys(), (QList<int>{0, 1, 2, 3, 4}));
    }
}

// A sales order stands under its consignee, or under its own account when it
// names no consignee, in the pending, executed and single-document runs.
TEST_F(LinkReportsTest, SalesOrdersStandUnderTheirConsigneeElseTheirAccount) {
    constexpr long long kConsignee = 502;
    // Order 1 has 0 in cntid and order 2 has 502, but both link rows carry kParty in ActId. A run
    // that took the party from LnkNew1 alone would therefore show 501 for order 2 as well.
    for (const long long order : {1LL, 2LL}) {
        ASSERT_TRUE(execSql(cnDat,
                            "Insert into SPOrd (SPOrdId, NewId, OldId, DocId, DocPref, DocNo, "
                            "ActId, cntid) Values (?, ?, ?, 1, 'SO', ?, ?, ?)",
                            {order, kCompany, kYear, order, kParty, order == 1 ? 0 : kConsignee}));
        // The rows are written by hand, so DocType '2' and definition 77 must match the choice set
        // further down, or the runs would not find them.
        ASSERT_TRUE(execSql(cnDat,
                            "Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                            "TrnId, DocId, DocPref, DocNo, DocDate, ActId) Values (?, ?, ?, 77, "
                            "'2', ?, 1, 'SO', ?, '2024-05-01', ?)",
                            {900 + order, kCompany, kYear, order, order, kParty}));
        ASSERT_TRUE(execSql(cnDat,
                            "Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty, Rate) "
                            "Values (?, ?, 1, 100, 5, 10)",
                            {900 + order, 900 + order}));
    }
    choice.agQDefId = 77;
    choice.baseFamily = "2";
    choice.baseDocId = 1;
    // Sorted by order number, so that the result can be compared with a fixed list whatever order
    // the run wrote its rows in.
    const auto parties = [&](int run) {
        QList<QVariantList> out;
        QSqlQuery q =
            runQuery(session->cnWork,
                     "Select OrdNo, ActId from TrnTmp where TmpId = ? order by OrdNo", {run});
        while (q.next()) out << QVariantList{q.value(0).toString(), q.value(1).toLongLong()};
        return out;
    };
    const QList<QVariantList> expected{{QStringLiteral("SO1"), kParty},
                                       {QStringLiteral("SO2"), kConsignee}};
    const LinkRun pending = FillPendingRun(*session, choice, 0);
    ASSERT_TRUE(pending.st.ok) << pending.st.message().toStdString();
    EXPECT_EQ(parties(pending.runNumber), expected);
    // Nothing was taken from these orders, yet the executed run is expected to write both header
    // rows; the parties are read from TrnTmp, not from the detail rows.
    const LinkRun executed = FillExecutedRun(*session, choice, 0);
    ASSERT_TRUE(executed.st.ok) << executed.st.message().toStdString();
    EXPECT_EQ(parties(executed.runNumber), expected);
    EXPECT_EQ(FindLinkDocument(*session, "2", 1, "so1").actId, kParty);
    EXPECT_EQ(FindLinkDocument(*session, "2", 1, "so2").actId, kConsignee);
}

TEST_F(LinkReportsTest, ChecksAndWhatTheRunnerIsGiven) {
    session->strCompName = "Shree Ganesh Traders";
    // This day lies past the fixture's financial year, so the first check refuses it and names the
    // To date box for the focus.
    choice.to = QDate(2025, 4, 1);
    const auto refusal = CheckLinkSelection(*session, choice, false, true);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message.text, "Out of financial year.");
    EXPECT_EQ(refusal->focus, "DTPToDt");
    // With the two flags the other way round the same To date passes, while a missing party is
    // still refused below.
    EXPECT_FALSE(CheckLinkSelection(*session, choice, true, false));
    choice.allParties = false;
    EXPECT_EQ(CheckLinkSelection(*session, choice, true, false)->message.text,
              "Select Party / Account Name.");

    session->dtFinYrFr = QDate(2017, 4, 1);
    session->dtFinYrTo = QDate(2018, 3, 31);
    // No run 4 was ever filled: the settings come from the arguments and the session alone. The
    // year is moved to 2017-18 first, so the heading must show the dates passed in here.
    const ReportRunSettings r = LinkReportSettings(*session, LinkReportKind::Pending, "Sales Order",
                                                   session->dtFinYrFr, session->dtFinYrTo, 4, {});
    EXPECT_EQ(
        r.formulas.value(7),
        "RptHdng=' Pending Sales Order Report         From Date 01-04-2017 To Date 31-03-2018'");
    EXPECT_EQ(r.formulas.value(1), "CompName= 'Shree Ganesh Traders'");
    EXPECT_EQ(
        r.selectionFormula,
        "{TrnTmp.TmpId} = 4 and {TrnDetTmp.TmpId} = 4 And {TrnTmp.TrnId} = {TrnDetTmp.TrnId}");
    EXPECT_TRUE(r.reportFileName.endsWith("RptPend_NonPend.rpt"));
}

TEST_F(LinkReportsTest, NothingPendingStillGivesARun) {
    // Nothing was offered, so the run has no rows. That does not count as a failure: the status
    // stays ok, nothingPending carries the news, and the run still gets a positive number.
    const LinkRun run = FillPendingRun(*session, choice, 0);
    EXPECT_TRUE(run.st.ok);
    EXPECT_TRUE(run.nothingPending);
    EXPECT_GT(run.runNumber, 0);
}

TEST_F(LinkReportsTest, AdjustmentRunsKeepTheirOwnRowsAndListTakingLinesOnce) {
    const Document a = offer(128, 1, {10, 6});
    // With both offered lines on product 100, each taking line matches two offers by product.
    // Listed under both, the 4 and 1 taken would add up to 10 instead of 5.
    ASSERT_TRUE(execSql(cnDat, "Update LnkNew2 Set PrdId = 100"));  // one product on two lines
    consume(def, offerId(a, def), kYear, QDate(2024, 6, 1), {{100, 4}});
    consume(def, offerId(a, def), kYear, QDate(2024, 7, 1), {{100, 1}});

    const LinkRun first = FillAdjustmentRun(*session, choice, 0);
    ASSERT_TRUE(first.st.ok) << first.st.message().toStdString();
    // Passing 0 again replaces nothing, so both runs stand side by side in the same tables.
    const LinkRun second = FillAdjustmentRun(*session, choice, 0);
    EXPECT_NE(first.runNumber, second.runNumber);
    for (int run : {first.runNumber, second.runNumber}) {
        EXPECT_EQ(GetSqlNumber(session->cnWork, "Select Count(*) from TrnTemN where TmpId = ?",
                               {run}, test::ShownAfter(appPrompter()).told()),
                  2);
        EXPECT_EQ(GetSqlNumber(session->cnWork, "Select Sum(Qty) from TrnDetTemN where TmpId = ?",
                               {run}, test::ShownAfter(appPrompter()).told()),
                  5);
    }
    // The taking lines sit under the first offered line.
    EXPECT_EQ(
        GetSqlNumber(session->cnWork,
                     "Select Count(*) from TrnDetTemN where TmpId = ? And TId = (Select "
                     "Min(TId) from TrnTemN where TmpId = ?)",
                     {first.runNumber, first.runNumber}, test::ShownAfter(appPrompter()).told()),
        2);
    ASSERT_TRUE(DeleteAdjustmentRun(session->cnWork, first.runNumber).ok);
    // Counted without a run number, so the two rows left can only be the second run's.
    EXPECT_EQ(GetSqlNumber(session->cnWork, "Select Count(*) from TrnTemN", {},
                           test::ShownAfter(appPrompter()).told()),
              2);
}

}  // namespace
}  // namespace hal::test
