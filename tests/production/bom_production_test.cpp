// Issues to and receipts from production by bill of material: the check
// before save, both saves and the receipt's automatic issue.
#include <gtest/gtest.h>

#include "production/bom_production.h"
#include "production_fixture.h"
#include "refusals.h"

namespace hal::production {
namespace {

// A line's register entry, page and extra texts stored empty, not Null.
const QString kEmptyRegisterTexts =
    QStringLiteral("RgEntNo = '' And RgPgNo = '' And PrdExt4 = '' And PrdExt5 = ''");

// Saves issues to production and receipts from it against small bills, then reads the rows back
// with SQL, so the expected strings spell out stored columns. Bills go in first through addBill,
// because the consumption and the automatic issue are worked out from them at save time. A
// document comes from receiptOf and is turned into an issue by changing its kind and adding lines.
// The id returned by one save, passed to the next, saves the same document again. The prompter
// keeps the texts shown, so a test that compares them clears it first.
class BomProductionTest : public ProductionTest {
  protected:
    // Builds a receipt that passes the check as it stands, so a test changes just the field it is
    // about. The net quantity is worked out here once: 95 produced and 5 rejected give 90. A test
    // that changes qtyRejected afterwards leaves qty as it was.
    BomDocument receiptOf(long long bomId, double batches, double produced, double rejected) {
        BomDocument d;
        d.docId = kBomReceiptKind;
        d.docPref = QStringLiteral("RB");
        d.docNo = QStringLiteral("1");
        d.docDate = day(5, 10);
        d.partyId = kPartyId;
        d.bomId = bomId;
        d.outPrdId = kBracket;
        d.outUnitId = 3;
        d.batchNo = QStringLiteral("B1");
        d.batchSize = batches;
        d.qtyProduced = produced;
        d.qtyRejected = rejected;
        d.qty = produced - rejected;
        d.rate = 12;
        d.remark = QStringLiteral("night shift");
        return d;
    }
    // Joins the automatic issue's lines as "product:quantity" in the order they were saved. It
    // takes in the lines of all documents of kind 181, so a test must have just one of them on
    // file for the text to describe a single issue. With none, the result is empty.
    QString autoIssueLines() {
        return value(session->cnDat,
                     QStringLiteral("Select Group_Concat(t, ' ') from (Select D.PrdId || ':' || "
                                    "D.Qty as t from SPDet D join SP S on S.SPId = D.SPId where "
                                    "S.DocId = 181 Order By D.SPDetId)"))
            .toString();
    }
};

TEST_F(BomProductionTest, AnIssueWritesEachLineToStoreAndWorkInProcess) {
    addBill(1, day(4, 1), kBracket, 10, kRod, 4);
    BomDocument d = receiptOf(1, 2, 20, 0);
    d.docId = kBomIssueKind;
    // The bill takes 4 Rod a batch, so 2 batches need 8, and 8 at rate 5 makes the amount 40. The
    // last 4 is the quantity for one batch, read back below as Qty4.
    d.lines = {BomDocLine{1, kRod, 8, 3, 5, 40, QStringLiteral("cut"), 4}};
    const PdnSaved s = showTold(SaveBomIssue(*session, d, 0));
    ASSERT_TRUE(s.saved) << prompter().texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(value(session->cnDat,
                    QStringLiteral("Select Act2Id || '/' || File1Id || '/' || TOTVal || '/' || "
                                   "AmtRct from SP"))
                  .toString(),
              QStringLiteral("3/1/2.0/20.0"));
    // Qty1 is 20, a figure the line itself does not hold: it comes from the document's quantity.
    // The batch number also comes from the document.
    EXPECT_EQ(value(session->cnDat, QStringLiteral("Select SrNo || ':' || PrdId || ':' || Qty || "
                                                   "':' || Qty1 || ':' || Qty4 || ':' || DRemark "
                                                   "|| ':' || SPDetExt from SPDet"))
                  .toString(),
              QStringLiteral("1:1:8.0:20.0:4.0:cut:B1"));
    // In SQL a Null never equals '', so this count drops to 0 if even one of the four texts is
    // stored as Null.
    EXPECT_EQ(rows(QStringLiteral("SPDet"), kEmptyRegisterTexts), 1);
    for (const char* t : {"SF2", "PSF2"})
        EXPECT_EQ(rows(QString::fromLatin1(t),
                       QStringLiteral("SrNo = 1 And PrdId = 1 And Qty = 8 And Rate = 5")),
                  1)
            << t;
}

TEST_F(BomProductionTest, AReceiptConsumesByTheNewestBillAndLosesWhatNoBillGives) {
    addBill(1, day(9, 1), kBracket, 10, kRod, 4);  // after the receipt: still the newest
    // The bill id is 1 and the number of batches 9. The empty text leaves the automatic issue off,
    // and the closing 0 makes this a new document.
    const PdnSaved s = showTold(SaveBomReceipt(*session, receiptOf(1, 9, 95, 5), QString(), 0));
    ASSERT_TRUE(s.saved) << prompter().texts().join(QStringLiteral(" | ")).toStdString();
    // Work in process gives up 9 batches of 4 Rod, which is 36. The quantity follows the batches
    // and not the 95 produced.
    EXPECT_EQ(
        value(session->cnDat, QStringLiteral("Select PrdId || ':' || Qty from PSF2")).toString(),
        QStringLiteral("1:36.0"));
    // The receipt's line holds the net 90, and its batch text ends in a blank.
    EXPECT_EQ(value(session->cnDat,
                    QStringLiteral("Select Qty || ':' || PrdExt3 || ':' || SPDetExt from SPDet"))
                  .toString(),
              QStringLiteral("90.0:1:B1 "));
    EXPECT_EQ(rows(QStringLiteral("SPDet"), kEmptyRegisterTexts), 1);
    EXPECT_EQ(rows(QStringLiteral("SF2"), QStringLiteral("Qty = 90 And PrdId = ?"), {kBracket}), 1);
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 181")), 0);  // switch off

    // Only the bill's header goes. That is enough for the second save to find no bill.
    exec(mst(), QStringLiteral("Delete from BOM1"));
    // Passing s.spId saves the first receipt again, so the work in process rows it wrote earlier
    // have to disappear.
    ASSERT_TRUE(
        showTold(SaveBomReceipt(*session, receiptOf(1, 9, 95, 5), QString(), s.spId)).saved);
    // Neither count can be negative, so a sum of 0 means both the headers and the lines are gone.
    EXPECT_EQ(rows(QStringLiteral("PSF1")) + rows(QStringLiteral("PSF2")), 0);
    EXPECT_EQ(rows(QStringLiteral("MdlsDefM"), QStringLiteral("EngnId = 3")), 0);
    EXPECT_EQ(rows(QStringLiteral("MdlsDefM"), QStringLiteral("EngnId = 2")), 1);
}

TEST_F(BomProductionTest, TheCheckBeforeSave) {
    addBill(1, day(4, 1), kBracket, 10, kRod, 4);
    // Puts batch B1 on file, dated 10 May 2023. The question about a batch already produced,
    // further down, depends on this receipt.
    ASSERT_TRUE(showTold(SaveBomReceipt(*session, receiptOf(1, 1, 10, 0), QString(), 0)).saved);
    struct Case {
        std::function<void(BomDocument&)> change;
        const char* focus;
        const char* message;
    } cases[] = {
        {[](BomDocument& d) { d.docNo.clear(); }, "TxtDocNo", "Please enter the document number."},
        {[](BomDocument& d) { d.remark = QStringLiteral("  "); }, "txtRmk",
         "Enter document remark."},
        {[](BomDocument& d) { d.batchNo.clear(); }, "txtBatchNo", "Please Enter Batch No!"},
        {[](BomDocument& d) { d.qtyRejected = 31; }, "txtQtyRej",
         "The quantity rejected is more than quantity produced!"},
        {[](BomDocument& d) {
             // Another batch number keeps the question about B1 out of this case, which expects a
             // single message.
             d.batchNo = QStringLiteral("b2");
             d.extras = {PdnExtraField{1, QStringLiteral("Heat"), QStringLiteral("-1"),
                                       QStringLiteral("2")}};
         },
         "fgExtra", "Value can not be zero."},
    };
    // One field is spoiled in a fresh valid receipt per round, so the message can only come from
    // that change. Comparing the whole list of texts also shows that the check stops at its first
    // refusal.
    for (const Case& c : cases) {
        prompter().clear();
        BomDocument d = receiptOf(1, 3, 30, 2);
        c.change(d);
        const auto v =
            test::shownRefusal(ValidateBomDocument(*session, d, true, 0, prompter()), prompter());
        ASSERT_TRUE(v) << c.message;
        EXPECT_EQ(v->focus, QString::fromLatin1(c.focus)) << c.message;
        EXPECT_EQ(prompter().texts(), QStringList{QString::fromLatin1(c.message)});
    }
    // A batch already produced asks; No stops at the batch number, Yes goes on.
    prompter().clear();
    prompter().answer(MsgAnswer::No);
    const auto no = ValidateBomDocument(*session, receiptOf(1, 3, 30, 2), false, 0, prompter());
    ASSERT_TRUE(no);
    EXPECT_EQ(no->focus, QStringLiteral("txtBatchNo"));
    // The question has already been shown, so the refusal carries only the focus. A text here
    // would put a second message before the user.
    EXPECT_TRUE(no->message.text.isEmpty());
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("This batch number 'B1' is already produced on date "
                                         "10-05-2023. Do you want to continue?")});
    prompter().clear();
    // No answer is queued for this call, so it relies on the prompter's reply in that case being
    // one that lets the check go on.
    EXPECT_FALSE(ValidateBomDocument(*session, receiptOf(1, 3, 30, 2), false, 0, prompter()));
    // An issue is compared with issues only; an edited document is not asked.
    BomDocument issue = receiptOf(1, 3, 30, 2);
    issue.docId = kBomIssueKind;
    issue.lines = {BomDocLine{1, kRod, 12, 3, 1, 12, QString(), 4}};
    prompter().clear();
    EXPECT_FALSE(ValidateBomDocument(*session, issue, false, 0, prompter()));
    // The 1 is the id of a document already on file. The same receipt with id 0 was asked about B1
    // above.
    EXPECT_FALSE(ValidateBomDocument(*session, receiptOf(1, 3, 30, 2), false, 1, prompter()));
    // The prompter was last cleared before the issue's check, so this covers both calls.
    EXPECT_TRUE(prompter().texts().isEmpty());
}

TEST_F(BomProductionTest, TheAutomaticIssueFollowsTheChosenBillAndTheBillsBelowIt) {
    addBill(1, day(4, 1), kBracket, 10, kBolt, 2);  // 2 Bolt a batch
    const QString two = QStringLiteral("2");
    struct Case {
        double subOut;
        const char* lines;
    } cases[] = {{1, "2:6.0 4:30.0"}, {2, "2:6.0 4:15.0"}};
    // Three batches need 3 x 2 = 6 Bolt. Bill 2 makes subOut Bolt from 5 Nut, so the Nut is 6 / 1
    // x 5 = 30 in the first case and 6 / 2 x 5 = 15 in the second.
    for (const Case& c : cases) {
        exec(mst(), QStringLiteral("Delete from BOM1 where BOM1Id = 2"));
        exec(mst(), QStringLiteral("Delete from BOM2 where BOM1Id = 2"));
        addBill(2, day(4, 1), kBolt, c.subOut, kNut, 5);
        // Without clearing the documents, the second round would list the first round's issue
        // lines too, and its issue could not be expected to be number 1.
        exec(session->cnDat, QStringLiteral("Delete from SP"));
        exec(session->cnDat, QStringLiteral("Delete from SPDet"));
        exec(session->cnDat, QStringLiteral("Delete from System"));
        const PdnSaved r = showTold(SaveBomReceipt(*session, receiptOf(1, 3, 30, 0), two, 0));
        ASSERT_TRUE(r.saved) << prompter().texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(autoIssueLines(), QString::fromLatin1(c.lines));
    }
    EXPECT_EQ(value(session->cnDat, QStringLiteral("Select DocPref || DocNo || '/' || Act2Id || "
                                                   "'/' || DocRmk from SP where DocId = 181"))
                  .toString(),
              QStringLiteral("Auto1/3/") + bomAutoIssueRemark(QStringLiteral("RB"), 1));
    // The last round left a single receipt, so the query has just one id to return.
    const long long receiptId =
        value(session->cnDat, QStringLiteral("Select SPId from SP where DocId = 182")).toLongLong();
    // The System row ties the receipt, by its id and kind, to the kind of document made from it.
    EXPECT_EQ(rows(QStringLiteral("System"),
                   QStringLiteral("ScrId = ? And ScrDocId = 182 And DstDocId = 181"), {receiptId}),
              1);
    // Saved again: the same issue and number.
    ASSERT_TRUE(showTold(SaveBomReceipt(*session, receiptOf(1, 1, 10, 0), two, receiptId)).saved);
    // One batch now, with bill 2 still giving 2 Bolt: 2 Bolt, and 2 / 2 x 5 = 5 Nut.
    EXPECT_EQ(autoIssueLines(), QStringLiteral("2:2.0 4:5.0"));
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 181 And DocNo = 1")), 1);

    // Nut made of Bracket again: refused, nothing written.
    addBill(3, day(4, 1), kNut, 1, kBracket, 1);
    prompter().clear();
    // Bracket needs Bolt, Bolt needs Nut and Nut now needs Bracket, so following the bills
    // downwards would never end. The save refuses and names the product it started from.
    EXPECT_FALSE(showTold(SaveBomReceipt(*session, receiptOf(1, 3, 30, 0), two, 0)).saved);
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("The bill of material of BRACKET uses itself as an "
                                         "input.")});
    // The one receipt counted is the earlier one; a partly written save would make it two.
    EXPECT_EQ(rows(QStringLiteral("SP"), QStringLiteral("DocId = 182")), 1);
}

TEST_F(BomProductionTest, TheBatchTravelsWithTheReceiptsStockAndItsAutomaticIssue) {
    addBill(1, day(4, 1), kBracket, 10, kBolt, 2);
    addBill(2, day(4, 1), kBolt, 1, kNut, 5);
    // The stock lines take the batch's first 20 characters; the receipt's
    // own line takes it with a blank after it, cut to 20.
    struct Case {
        const char* batch;
        const char* line;
        const char* stock;
    } cases[] = {{"B1", "B1 ", "B1"},
                 {"HEAT-2023/05/A-LONGER", "HEAT-2023/05/A-LONGE", "HEAT-2023/05/A-LONGE"}};
    for (const Case& c : cases) {
        // The stock tables are emptied as well, because the checks below compare complete lists of
        // their rows.
        for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PSF1", "PSF2", "MdlsDefM", "System"})
            exec(session->cnDat, QStringLiteral("Delete from ") + QString::fromLatin1(t));
        BomDocument d = receiptOf(1, 3, 30, 0);
        d.batchNo = QString::fromLatin1(c.batch);
        const QString stock = QString::fromLatin1(c.stock);
        // The stock lines of each kind: "kind:ext|ext ...", store then work in process.
        auto stockExts = [&](const QString& lines, const QString& headers, const QString& key) {
            // %1 is the table of lines, whose batch column is the table's name with Ext added, %2
            // its headers and %3 the key joining them. Coalesce matters: joining a Null to text
            // gives Null, which Group_Concat skips, so a line without a batch would vanish from
            // the list instead of showing as "181:".
            return value(session->cnDat,
                         QStringLiteral("Select Group_Concat(t, ' ') from (Select H.DocId || ':' "
                                        "|| Coalesce(L.%1Ext, '') as t from %1 L join %2 H on "
                                        "H.%3 = L.%3 Order By H.DocId, L.%1Id)")
                             .arg(lines, headers, key))
                .toString();
        };
        long long spId = 0;
        // The second pass expects exactly the same rows as the first, which shows that saving
        // again replaces the old lines and does not add to them.
        for (int save = 0; save < 2; ++save) {  // new, then saved again
            const PdnSaved r = showTold(SaveBomReceipt(*session, d, QStringLiteral("2"), spId));
            ASSERT_TRUE(r.saved) << prompter().texts().join(QStringLiteral(" | ")).toStdString();
            spId = r.spId;
            // Two issue lines, Bolt and Nut, and one line for the Bracket received.
            EXPECT_EQ(
                stockExts(QStringLiteral("SF2"), QStringLiteral("SF1"), QStringLiteral("SF1Id")),
                QStringLiteral("181:%1 181:%1 182:%1").arg(stock))
                << c.batch << save;
            // The receipt has one line here too, as its own bill has the single input Bolt.
            EXPECT_EQ(
                stockExts(QStringLiteral("PSF2"), QStringLiteral("PSF1"), QStringLiteral("PSF1Id")),
                QStringLiteral("181:%1 181:%1 182:%1").arg(stock))
                << c.batch << save;
            // Three lines: the receipt's own and the automatic issue's two, which carry the batch
            // in the same form. The long batch has 21 characters, so the cut to 20 takes both its
            // last letter and the added blank.
            EXPECT_EQ(rows(QStringLiteral("SPDet"), QStringLiteral("SPDetExt = ?"),
                           {QString::fromLatin1(c.line)}),
                      3)
                << c.batch << save;
            EXPECT_EQ(rows(QStringLiteral("SF2"), QStringLiteral("PrdId = ? And BatchSize = 3"),
                           {kBracket}),
                      1);
        }
    }
    // The automatic issue names the receipt's party, bill, rate, batches and
    // quantity; its stock headers name no party.
    EXPECT_EQ(value(session->cnDat,
                    QStringLiteral("Select Act1Id || '/' || Grp1Id || '/' || File1Id || '/' || "
                                   "TOTRate || '/' || TOTVal || '/' || AmtRct from SP where "
                                   "DocId = 181"))
                  .toString(),
              QStringLiteral("%1/9/1/12.0/3.0/30.0").arg(kPartyId));
    EXPECT_EQ(rows(QStringLiteral("SF1"), QStringLiteral("DocId = 181 And PartyId = 0")), 1);
    EXPECT_EQ(rows(QStringLiteral("PSF1"), QStringLiteral("DocId = 181 And PartyId = 0")), 1);

    // An issue's stock lines carry no batch.
    BomDocument issue = receiptOf(1, 2, 20, 0);
    issue.docId = kBomIssueKind;
    issue.lines = {BomDocLine{1, kRod, 8, 3, 5, 40, QString(), 4}};
    ASSERT_TRUE(showTold(SaveBomIssue(*session, issue, 0)).saved);
    // Rod appears in neither bill of this test, so filtering on it picks out this issue's lines
    // from those the receipts left. Null and empty both count as no batch.
    for (const char* t : {"SF2", "PSF2"})
        EXPECT_EQ(rows(QString::fromLatin1(t),
                       QStringLiteral("PrdId = ? And Coalesce(%1Ext, '') <> ''")
                           .arg(QString::fromLatin1(t)),
                       {kRod}),
                  0)
            << t;
}

}  // namespace
}  // namespace hal::production
