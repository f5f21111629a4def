/*
 * Checks the material requirement run from pending order lines to exploded materials and report
 * settings. The fixture seeds a link, an order and its schedule, and its helpers add offers and
 * the documents that take from them. FillRequirementRun puts what is still pending into TrnTmp and
 * TrnDetTmp under a run id, RequirementDocs lists that run, and ExplodeRequirements writes the
 * materials of the chosen documents to TrnDet2. The run id ties these steps together, so a run has
 * to be filled before it can be listed or exploded.
 */
#include <gtest/gtest.h>

#include "platform/database.h"
#include "production_reports_fixture.h"
#include "reports/material_requirement.h"
#include "stock/stock_sums.h"

namespace hal::test {
namespace {

class MaterialRequirementTest : public ProductionReportsTest {
  protected:
    // SetUp gives the next id, 10, to a second link, so the two definitions stay distinct.
    static constexpr long long kLink = 9;

    // A run's result as the window shows it: its notes and failure on the prompter.
    bool shown(const WriteResult& st) {
        // Shown before the result is returned, so that a note left by a successful run also
        // reaches the prompter; the test of a bill that reaches its own output depends on this.
        st.show(prompter);
        return st.ok;
    }

    void SetUp() override {
        ProductionReportsTest::SetUp();
        // Two links that differ in name and DocType1. Only the one with type 2 is expected among
        // the requirement links; QUOTE is there to be left out.
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, "
                                           "DocType1, DocId1) Values (?,?,'ORDER TO BILL','2',1), "
                                           "(?,?,'QUOTE','1',1)"),
                            {kLink, kCompany, kLink + 1, kCompany}));
        // The order has its party in cntid and sets no ActId, so the ACME expected later can only
        // come from the consignee.
        ASSERT_TRUE(
            execSql(cnDat,
                    QStringLiteral("Insert into SPOrd (SPOrdId, NewId, OldId, DocId, "
                                   "cntid, IdMark1, IdMark2) Values (5,?,?,1,?,'JW','RED')"),
                    {kCompany, kYear, kAcme}));
        // Schedule 3 belongs to order 5, which lets an offer of type 3 with TrnId 3 find its way
        // back to the order.
        ASSERT_TRUE(execSql(
            cnDat, QStringLiteral("Insert into SPOrdSch (SPOrdSchId, SPOrdId) Values (3, 5)")));
    }
    // An offer of the link with one line per product; returns its id.
    long long addOffer(const QString& docType, long long trnId, long long docNo, const QDate& date,
                       const QList<QPair<long long, double>>& lines) {
        const long long id = nextKey(QStringLiteral("LnkNew1"), QStringLiteral("LnkNew1Id"));
        EXPECT_TRUE(
            execSql(cnDat,
                    QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, "
                                   "AgQDefId, DocType, TrnId, DocId, DocPref, DocNo, "
                                   "DocDate) Values (?,?,?,?,?,?,1,'SO',?,?)"),
                    {id, kCompany, kYear, kLink, docType, trnId, docNo, stock::isoDate(date)}));
        // Lines are numbered from 1 in the order given, and each has the rate 12.5 that the
        // pending rows are later checked for.
        int srNo = 0;
        for (const auto& l : lines)
            EXPECT_TRUE(execSql(cnDat,
                                QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, "
                                               "PrdId, Qty, Rate) Values (?,?,?,?,?,12.5)"),
                                {nextKey(QStringLiteral("LnkNew2"), QStringLiteral("LnkNew2Id")),
                                 id, ++srNo, l.first, l.second}));
        return id;
    }
    // A document dated `date` taking qty of the product from the order 5.
    void take(const QString& docType, long long trnId, const QDate& date, long long prdId,
              double qty) {
        // The date sits on LnkTrn1, the link and source order on LnkTrn2, and the product and
        // quantity on LnkTrn3. No offer id is stored, so a taking can be matched to an offer only
        // through link, type, TrnId and product.
        const long long t1 = nextKey(QStringLiteral("LnkTrn1"), QStringLiteral("LnkTrn1Id"));
        const long long t2 = nextKey(QStringLiteral("LnkTrn2"), QStringLiteral("LnkTrn2Id"));
        EXPECT_TRUE(execSql(cnDat,
                            QStringLiteral("Insert into LnkTrn1 (LnkTrn1Id, NewId, OldId, "
                                           "DocDate) Values (?,?,?,?)"),
                            {t1, kCompany, kYear, stock::isoDate(date)}));
        EXPECT_TRUE(execSql(cnDat,
                            QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, LnkTrn1Id, AgQDefId, "
                                           "DocType, TrnId) Values (?,?,?,?,?)"),
                            {t2, t1, kLink, docType, trnId}));
        EXPECT_TRUE(execSql(
            cnDat,
            QStringLiteral("Insert into LnkTrn3 (LnkTrn3Id, LnkTrn2Id, PrdId, Qty) "
                           "Values (?,?,?,?)"),
            {nextKey(QStringLiteral("LnkTrn3"), QStringLiteral("LnkTrn3Id")), t2, prdId, qty}));
    }
    // Rows come back in the order they were written, so a test can check that a material precedes
    // what it is made from.
    QList<QVariantList> exploded(long long run) const {
        return workRows(QStringLiteral("Select TrnDetTmpId, PrdId, Qty, Rate from TrnDet2 where "
                                       "TmpId = ? order by TrnDet2Id"),
                        {run});
    }
};

// Follows one order through the whole run. Of 14 F offered, 4 are taken by 30 April, which leaves
// 10; the bills then turn these into 20 S and 60 R.
TEST_F(MaterialRequirementTest, PendingOrdersExplodeDownToRawMaterial) {
    EXPECT_EQ(RequirementLinkNames(*session), QStringList{QStringLiteral("ORDER TO BILL")});
    // The name is found despite lower case and surrounding blanks.
    EXPECT_EQ(FindRequirementLink(*session, QStringLiteral(" order to bill ")), kLink);
    addOffer(QStringLiteral("2"), 5, 5, day(4, 10), {{kF, 14}});
    take(QStringLiteral("2"), 5, day(4, 20), kF, 4);
    take(QStringLiteral("2"), 5, day(5, 20), kF, 3);  // after the to-date
    // An offer of the schedule rather than the order. It has the same number 5, and is told apart
    // by the SOSch in its listed name.
    addOffer(QStringLiteral("3"), 3, 5, day(4, 11), {{kS, 2}});
    addOffer(QStringLiteral("2"), 5, 6, day(4, 12), {{kX, 1}});
    take(QStringLiteral("2"), 5, day(4, 13), kX, 1);  // fully taken
    addBill(1, kF, 2, day(4, 1), {{kS, 4}});
    addBill(2, kS, 1, day(4, 1), {{kR, 3}});
    addBill(3, kS, 1, day(5, 1), {{kX, 1}});  // after the to-date

    long long run = 0;
    ASSERT_TRUE(shown(FillRequirementRun(*session, kLink, day(4, 1), day(4, 30), run)));
    WriteResult st;
    const QList<RequirementDoc> docs = RequirementDocs(*session, run, st);
    ASSERT_TRUE(st);
    // Three offers were added but two are listed, because nothing of X is left to deliver.
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[0].ordNo, QStringLiteral("SO5"));
    EXPECT_EQ(docs[0].partyName, QStringLiteral("ACME"));
    EXPECT_EQ(docs[1].ordNo, QStringLiteral("SOSch5"));
    const auto pending =
        workRows(QStringLiteral("Select T.IdMark1, T.ActId, D.PrdId, D.Qty, D.Rate from TrnTmp T "
                                "join TrnDetTmp D on D.TrnId = T.TrnId where T.TmpId = ? order by "
                                "D.TrnDetTmpId"),
                 {run});
    ASSERT_EQ(pending.size(), 2);
    // The mark and the account come from the order, the quantity is 14 - 4 = 10, and the rate is
    // that of the offer line. The 3 taken on 20 May do not count.
    EXPECT_EQ(pending[0], (QVariantList{QStringLiteral("JW"), kAcme, kF, 10.0, 12.5}));

    // Only the first document is passed, so the 2 S pending on the schedule add nothing to the
    // quantities below.
    ASSERT_TRUE(shown(ExplodeRequirements(*session, run, {docs[0].trnId}, day(4, 30))));
    const auto rows = exploded(run);
    ASSERT_EQ(rows.size(), 2);
    // Bill 1 makes 2 F from 4 S, so 10 F need 10 * 4 / 2 = 20 S.
    EXPECT_EQ(rows[0].mid(1, 2), (QVariantList{kS, 20.0}));
    // Bill 2 makes 1 S from 3 R, so 20 S need 60 R. Had the May bill of S been used, X would stand
    // here instead.
    EXPECT_EQ(rows[1].mid(1, 2), (QVariantList{kR, 60.0}));
    EXPECT_EQ(rows[0][0], rows[1][0]);  // both under F
    EXPECT_TRUE(prompter.shown().isEmpty());

    // Another OK explodes anew; a new Show replaces the run.
    ASSERT_TRUE(shown(ExplodeRequirements(*session, run, {}, day(4, 30))));
    // No document is chosen this time, so the empty result proves that the earlier rows were
    // cleared first.
    EXPECT_TRUE(exploded(run).isEmpty());
    long long again = run;
    ASSERT_TRUE(shown(FillRequirementRun(*session, kLink, day(4, 1), day(4, 30), again)));
    // One header for each of the three offers, the fully taken one included, but only two pending
    // lines. Without the replacement of the old run there would be 6 and 4.
    EXPECT_EQ(count(QStringLiteral("TrnTmp"), {}, {}, session->cnWork), 3);
    EXPECT_EQ(count(QStringLiteral("TrnDetTmp"), {}, {}, session->cnWork), 2);
}

// An order that names no consignee is listed under its own account.
TEST_F(MaterialRequirementTest, AnOrderWithoutConsigneeIsListedUnderItsAccount) {
    // A cntid of 0 stands for no consignee, the reverse of order 5, which has a consignee and no
    // ActId.
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into SPOrd (SPOrdId, NewId, OldId, DocId, ActId, "
                                       "cntid) Values (6,?,?,1,?,0)"),
                        {kCompany, kYear, kAcme}));
    addOffer(QStringLiteral("2"), 6, 6, day(4, 10), {{kF, 2}});
    long long run = 0;
    ASSERT_TRUE(shown(FillRequirementRun(*session, kLink, day(4, 1), day(4, 30), run)));
    WriteResult st;
    const QList<RequirementDoc> docs = RequirementDocs(*session, run, st);
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0].ordNo, QStringLiteral("SO6"));
    EXPECT_EQ(docs[0].partyName, QStringLiteral("ACME"));
}

// F needs S and S needs F again, so an explosion without a stop would never end. The run still
// succeeds and tells the user once, naming the product.
TEST_F(MaterialRequirementTest, ABillReachingItsOwnOutputEndsThatBranch) {
    addOffer(QStringLiteral("2"), 5, 5, day(4, 10), {{kF, 1}});
    addBill(1, kF, 1, day(4, 1), {{kS, 2}});
    addBill(2, kS, 1, day(4, 1), {{kF, 1}, {kR, 1}});
    long long run = 0;
    ASSERT_TRUE(shown(FillRequirementRun(*session, kLink, day(4, 1), day(4, 30), run)));
    WriteResult st;
    const auto docs = RequirementDocs(*session, run, st);
    ASSERT_EQ(docs.size(), 1);
    ASSERT_TRUE(shown(ExplodeRequirements(*session, run, {docs[0].trnId}, day(4, 30))));
    // The repeated F keeps its own row as a material; only its bill is not opened a second time.
    EXPECT_EQ(exploded(run).size(), 3);  // S, then F (not exploded again) and R
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.texts()[0], RequirementCycleText(QStringLiteral("FINISHED")));
}

// The settings are built from the choice and the run id alone, so no run is filled here and 3 is
// just a number to find again in the selection. The strings are compared to the letter, odd blanks
// included.
TEST_F(MaterialRequirementTest, ReportFormulas) {
    RequirementReportChoice c;
    c.layout = RequirementLayout::Summary;
    c.docsTicked = 1;
    c.heading = QStringLiteral("SO5 Party: ACME");
    c.to = day(4, 30);
    ReportRunSettings r = RequirementReportRun(*session, c, 3, PrintOutput{});
    EXPECT_TRUE(r.reportFileName.endsWith(QStringLiteral("RptMRPrdPrtySum.rpt")));
    EXPECT_EQ(r.windowState, 2);  // the preview maximised
    EXPECT_EQ(r.formulas.value(7), QStringLiteral("AsOnDate = '30-Apr-2017'"));
    EXPECT_EQ(
        r.formulas.value(8),
        QStringLiteral("RptHdng= 'Material requirement report for Doc. No. SO5 Party: ACME'"));
    EXPECT_EQ(r.subreportSelection,
              QStringLiteral("{TrnTmp.TmpId} = 3 And {TrnTmp.TrnId} = {TrnDetTmp.TrnId} And "
                             "{TrnDetTmp.TrnDetTmpId} = {TrnDet2.TrnDetTmpId} "));
    EXPECT_EQ(r.subreportFormulas.value(0), QStringLiteral("Stock = 0"));
    c.showStock = true;
    // With one document ticked its heading is printed; with two the general wording replaces it,
    // although c.heading is still set.
    c.docsTicked = 2;
    r = RequirementReportRun(*session, c, 3, PrintOutput{});
    EXPECT_EQ(r.subreportFormulas.value(0), QStringLiteral("Stock = 1"));
    EXPECT_EQ(r.formulas.value(8),
              QStringLiteral("RptHdng= 'Material requirement report for all selected documents' "));
    c.layout = RequirementLayout::Detail;
    c.groupByParty = true;
    r = RequirementReportRun(*session, c, 3, PrintOutput{});
    EXPECT_TRUE(r.reportFileName.endsWith(QStringLiteral("RptMRPrtyPrd.rpt")));
    // The detail layout grouped by party has no subreport, even with showStock still on.
    EXPECT_TRUE(r.subreportName.isEmpty());
}

}  // namespace
}  // namespace hal::test
