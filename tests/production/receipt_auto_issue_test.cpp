// The automatic issue of the materials a receipt from production consumed.
#include <gtest/gtest.h>

#include "production/auto_production.h"
#include "production_fixture.h"

namespace hal::production {
namespace {

// A bill of materials is a BOM1 header with its inputs in BOM2. The helpers here add further
// inputs, set the two switches and put the resulting issue into one comparable string.
class ReceiptAutoIssueTest : public ProductionTest {
  protected:
    // The row id is made from the bill and the serial, bill 1 with serial 2 giving 102, so it
    // stays unique while serials are below 100. Unit and rate are the same for each input.
    void addInput(long long bomId, int srNo, long long input, double qty) {
        exec(mst(),
             QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, IPUnitId, "
                            "Rate) values (?, ?, ?, ?, ?, 3, 4)"),
             {bomId * 100 + srNo, bomId, srNo, input, qty});
    }
    PdnSettings switches(const char* autoIssue, const char* byProduct = "") {
        PdnSettings st;
        st.strAutoIssueSwitch = QString::fromLatin1(autoIssue);
        st.strByProductSwitch = QString::fromLatin1(byProduct);
        return st;
    }
    // The automatic issue's lines as "product:qty@serial", in line order.
    QString autoLines() {
        // The inner select fixes the order before the texts are joined. The quantities are reals,
        // so 20 reads "20.0", and the serial after the @ is that of the receipt line. Without an
        // automatic issue the result is an empty string.
        return value(session->cnDat,
                     QStringLiteral("Select Group_Concat(t, ' ') from (Select D.PrdId || ':' || "
                                    "D.Qty || '@' || D.SrNo as t from SPDet D join SP S on "
                                    "S.SPId = D.SPId where S.DocId = 179 Order By D.SPDetId)"))
            .toString();
    }
    // Bracket (P) of 50 from 10 Bolt (A) and 5 Nut (B); 4 Bolt from 2 Rod (C).
    void twoLevels() {
        addBill(1, day(4, 1), kBracket, 50, kBolt, 10);
        addInput(1, 2, kNut, 5);
        addBill(2, day(4, 1), kBolt, 4, kRod, 2);
    }
};

TEST_F(ReceiptAutoIssueTest, LinesFollowTheBillsBelowTheReceivedProduct) {
    twoLevels();
    // 100 Bracket is twice the bill of 50, which takes 20 Bolt and 10 Nut. Those 20 Bolt are five
    // times the bill of 4 and take 10 Rod, listed after the inputs of the level above.
    PdnLines l = linesOf({{kBracket, 100, 0, 50}});
    const PdnSaved r = receipt(l, QStringLiteral("1"), day(5, 3), 0, switches("2"));
    ASSERT_TRUE(r.saved) << prompter().texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(autoLines(), QStringLiteral("2:20.0@1 1:10.0@1 4:10.0@1"));
    // Store out and work in process in; the receipt's own consumption takes 10 Nut out again.
    EXPECT_EQ(rows(QStringLiteral("SF2"), QStringLiteral("Qty = 10 And SrNo = 1")), 2);
    EXPECT_EQ(rows(QStringLiteral("PSF2"), QStringLiteral("Qty = 10 And SrNo = 1")), 3);
    EXPECT_EQ(value(session->cnDat,
                    QStringLiteral("Select DocPref || ' ' || DocNo || '/' || Act1Id || '/' || "
                                   "DocRmk from SP where DocId = 179"))
                  .toString(),
              QStringLiteral("Auto 1/0/shift 1"));
    // The System row ties the receipt, kind 180, to the issue made for it, kind 179. Saving the
    // receipt again must find this issue and not add a second one.
    EXPECT_EQ(rows(QStringLiteral("System"),
                   QStringLiteral("ScrId = ? And ScrDocId = 180 And DstDocId = 179"), {r.spId}),
              1);

    // Saved again three times: one issue, one number, the last lines.
    for (double qty : {50.0, 200.0, 25.0}) {
        WriteResult notes;
        auto shown = ShowPdnDocument(*session, pdnKind(kReceiptKind), r.spId, notes);
        ASSERT_TRUE(shown);
        shown->lines.setCell(1, pcol::Qty, QString::number(qty));
        shown->lines.setCell(1, pcol::QtyOk, QString::number(qty));
        ASSERT_TRUE(
            receipt(shown->lines, QStringLiteral("1"), day(5, 3), r.spId, switches("2")).saved);
    }
    // The last save had 25 Bracket, half a bill: 5 Bolt and 2.5 Nut, and 5 Bolt take 2.5 Rod.
    EXPECT_EQ(autoLines(), QStringLiteral("2:5.0@1 1:2.5@1 4:2.5@1"));
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 179 And DocNo = 1")), 1);
    EXPECT_EQ(rows(QStringLiteral("System")), 1);

    // The next automatic issue, whatever made it, is "Auto" 2.
    PdnLines m = linesOf({{kBracket, 50, 0, 50}});
    ASSERT_TRUE(receipt(m, QStringLiteral("2"), day(5, 4), 0, switches("2")).saved);
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 179 And DocNo = 2")), 1);
}

TEST_F(ReceiptAutoIssueTest, OnlyABillWithInputsDatedByTheReceiptCounts) {
    addBill(1, day(4, 1), kBracket, 1, kBolt, 2);
    addBill(2, day(6, 1), kBracket, 1, kNut, 3);  // after the receipt
    exec(mst(),
         QStringLiteral("Insert into BOM1 (BOM1Id, NewId, DocPref, DocNo, DocDate, "
                        "OPPrdId, OpQty, OPUnitId) values (3, ?, '', 3, ?, ?, 1, 3)"),
         {companyId, day(5, 1), kBracket});  // no inputs
    PdnLines l = linesOf({{kBracket, 4, 0, 50}});
    ASSERT_TRUE(receipt(l, QStringLiteral("1"), day(5, 3), 0, switches("2")).saved);
    // Bill 3 is the latest by the receipt's date but has no inputs, so bill 1 counts: 4 Bracket at
    // 2 Bolt each make 8.
    EXPECT_EQ(autoLines(), QStringLiteral("2:8.0@1"));
}

TEST_F(ReceiptAutoIssueTest, TheSwitchesMakeOneIssueAndNameTheProductMadeFor) {
    twoLevels();
    // lines is the expected issue, and prdId2 tells whether its lines should name Nut as the
    // product made for. With the second switch alone the 10 Nut are not issued, while both
    // switches together still make a single issue.
    struct Case {
        const char *autoIssue, *byProduct, *lines;
        bool prdId2;
    } cases[] = {
        {"2", "", "2:20.0@1 1:10.0@1 4:10.0@1", false},
        {"", "1", "2:20.0@1 4:10.0@1", true},
        {"2", "1", "2:20.0@1 1:10.0@1 4:10.0@1", true},
        {"1", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.autoIssue) + "/" + c.byProduct);
        // Each case starts without documents, as autoLines() reads the issues of all receipts
        // together.
        exec(session->cnDat, QStringLiteral("Delete from SP"));
        exec(session->cnDat, QStringLiteral("Delete from SPDet"));
        PdnLines l = linesOf({{kBracket, 100, 0, 50}});
        // The product is typed in lower case with blanks around it and must still be found as Nut.
        l.setCell(1, pcol::ForProduct, QStringLiteral(" nut "));
        ASSERT_TRUE(
            receipt(l, QStringLiteral("1"), day(5, 3), 0, switches(c.autoIssue, c.byProduct))
                .saved);
        EXPECT_EQ(autoLines(), QString::fromLatin1(c.lines));
        EXPECT_EQ(rows(QStringLiteral("SPDet"), QStringLiteral("PrdId2 = ?"), {kNut}) > 0,
                  c.prdId2);
    }
    // The invoice or the sale challan consuming the materials keeps receipts from it.
    for (const auto& [set1, expected] :
         {std::pair{"21", ""}, std::pair{"22", ""}, std::pair{"24", "2"}, std::pair{"23", "2"},
          std::pair{"31", "3"}, std::pair{"", ""}})
        EXPECT_EQ(receiptAutoIssueSwitch(QString::fromLatin1(set1)), QString::fromLatin1(expected))
            << set1;
}

TEST_F(ReceiptAutoIssueTest, AFailingIssueRollsTheReceiptBack) {
    twoLevels();
    // The trigger refuses only the issue's row in SP and lets the receipt's through. An empty SP
    // afterwards therefore means the receipt was undone along with the issue.
    exec(session->cnDat, QStringLiteral("Create Trigger NoAuto Before Insert On SP When "
                                        "New.DocId = 179 Begin Select Raise(Abort, 'locked'); "
                                        "End"));
    PdnLines l = linesOf({{kBracket, 100, 0, 50}});
    EXPECT_FALSE(receipt(l, QStringLiteral("1"), day(5, 3), 0, switches("2", "1")).saved);
    EXPECT_EQ(rows(QStringLiteral("SP")), 0);
    EXPECT_EQ(rows(QStringLiteral("SF2")), 0);
}

}  // namespace
}  // namespace hal::production
