// The production documents an invoice books by itself: what each holds, how
// an edit keeps them and how the invoice's deletion takes them along.
#include <gtest/gtest.h>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "masters_fixture.h"
#include "platform/database.h"
#include "production/auto_production.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_save.h"

namespace hal::sales {
// A named namespace: the test program compiles its sources in batches.
namespace auto_production_test {

using production::kAutoIssueKind;
using production::kAutoMaterialIssueKind;
using production::kAutoReceiptKind;

constexpr long long kParty = 100;
constexpr long long kFan = 1, kLamp = 2;

// Each test books definitions in the masters, fills the model and header, saves, and then reads
// the automatic documents back from the year data by kind. The model lives through the whole test,
// so a second save starts from the grid the first one left.
class AutoProduction : public hal::test::MastersTest {
  protected:
    // The base SetUp comes first, as the inserts use the session, companyId and masters it sets
    // up. Products are all on unit 3, the unit line() sells in and bill() produces in. The
    // prompter is emptied last so that a test sees only its own messages.
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (50, 0, 0, 'Debtors', 'CUST')"));
        exec(mst(),
             QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                            "values (?, ?, 0, 'MEHTA TRADERS', 50)"),
             {kParty, companyId});
        for (long long id = 1; id <= 15; ++id)
            exec(mst(),
                 QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                "values (?, ?, ?, ?, 3)"),
                 {id, companyId, QStringLiteral("ITEM %1").arg(id), QStringLiteral("C%1").arg(id)});
        prompter().clear();
    }
    // A bill of material of `out` units of a product from inputs of
    // (product, quantity) each.
    void bill(long long id, long long prdId, double out, const QDate& date,
              const QList<QPair<long long, double>>& inputs) {
        exec(mst(),
             QStringLiteral("Insert into BOM1 (BOM1Id, NewId, LocId, DocDate, OPPrdId, OpQty, "
                            "OPUnitId) values (?, ?, ?, ?, ?, ?, 3)"),
             {id, companyId, session->intLocId, date.toString(Qt::ISODate), prdId, out});
        int sr = 0;
        // A braced list is evaluated left to right, so ++sr is done before sr is stored as SrNo:
        // bill 1 gets the ids 101, 102, 103 with SrNo 1, 2, 3. Every input is priced 7.5, the rate
        // the issue lines are expected to carry.
        for (const auto& [input, qty] : inputs)
            exec(mst(),
                 QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, IPUnitId, "
                                "Rate) values (?, ?, ?, ?, ?, 4, 7.5)"),
                 {id * 100 + ++sr, id, sr, input, qty});
    }
    // Writes the row's fields directly and then has CalcLine work out the rest. free falls back to
    // 0, so calling it again on a row also clears an earlier free quantity; rateFactor is left as
    // it was. The remark R1 or R2 shows up in the booked lines and tells which invoice line each
    // came from.
    void line(int row, long long prdId, double qty, double free = 0) {
        InvoiceLine& l = model.line(row);
        l.prdId = prdId;
        l.name = QStringLiteral("ITEM %1").arg(prdId);
        l.unitId = 3;
        l.qty = qty;
        l.freeQty = free;
        l.rate = 50;
        l.remark = QStringLiteral("R%1").arg(row);
        model.CalcLine(row, col::Name).show(prompter());
    }
    // Sets the setting and starts a fresh header, while the grid's lines stay. In these tests "0"
    // books neither issue nor receipt, "2" the issue and "3" both; calling it before an edit is
    // how a changed setting is played through.
    void invoice(const char* autoPrdn) {
        model.settings.strAutoPrdn = QString::fromLatin1(autoPrdn);
        header = InvoiceHeader{};
        header.docPref = QStringLiteral("INV");
        header.docNo = QStringLiteral("1");
        header.docDate = QDate(2023, 5, 10);
        header.dueDate = header.docDate;
        header.partyId = kParty;
        header.remark = QStringLiteral("FOR SITE 4");
    }
    // Empty ids save a new invoice, the ids of an earlier result edit that one. What the save
    // tells is shown first, so a failed expectation can print the reason from the prompter.
    SaveResult save(const InvoiceIds& ids = {}) {
        SaveResult r = SaveInvoice(*session, model, header, ids, prompter());
        r.told.show(prompter());
        EXPECT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
        return r;
    }
    QVariant value(const QString& sql, const QVariantList& v = {}) {
        return shownRead(prompter(), [&](WriteResult& told) {
            return GetSqlValue(session->cnDat, sql, v, told);
        });
    }
    // Id and number of the automatic document of a kind; {0, 0} when none.
    QPair<long long, long long> autoDoc(int kind) {
        // Looks by kind and prefix only and takes the first row, so it identifies a document just
        // while one of the kind exists; after a second invoice the tests ask by SPId or number.
        QSqlQuery q = runQuery(session->cnDat,
                               QStringLiteral("Select SPId, DocNo from SP where DocId = ? And "
                                              "DocPref = 'Auto'"),
                               {kind});
        if (!q.next()) return {0, 0};
        return {q.value(0).toLongLong(), q.value(1).toLongLong()};
    }
    // "SrNo:PrdId:Qty" of each line of SPDet, SF2 and PSF2, which must agree.
    QStringList autoLines(long long spId) {
        QStringList out;
        QSqlQuery q = runQuery(session->cnDat,
                               QStringLiteral("Select SrNo, PrdId, Qty, Rate, PrdExt3 from SPDet "
                                              "where SPId = ? Order By SPDetId"),
                               {spId});
        while (q.next())
            out << QStringLiteral("%1:%2:%3@%4 %5")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toLongLong())
                       .arg(q.value(2).toDouble())
                       .arg(q.value(3).toDouble())
                       .arg(q.value(4).toString());
        for (const char* engine : {"SF", "PSF"}) {
            const QString e = QString::fromLatin1(engine);
            // Reached through the ties in MdlsDefM, where engine 2 is the SF stock header and 3
            // the PSF one; a line count differing from SPDet fails here, so each call also checks
            // both stock sides.
            const QString sql = QStringLiteral(
                                    "Select count(*) from %1 L join MdlsDefM M on "
                                    "M.EngnFrTrnId = L.%2 where M.MdlFrTrnId = ? And "
                                    "M.MdlId = 19 And M.EngnId = ?")
                                    .arg(e + QStringLiteral("2"), e + QStringLiteral("1Id"));
            EXPECT_EQ(value(sql, {spId, e == QLatin1String("SF") ? 2 : 3}).toInt(), out.size())
                << engine;
        }
        return out;
    }
    // The System rows tie an invoice, kind 165, to the automatic document of the given kind; one
    // is expected per booked document and none once it is gone.
    long long systemRows(long long invoice, int kind) {
        return value(QStringLiteral("Select count(*) from System where ScrId = ? And ScrDocId = "
                                    "165 And DstDocId = ? And DstType = '1'"),
                     {invoice, kind})
            .toLongLong();
    }

    InvoiceModel model;
    InvoiceHeader header;
};

TEST_F(AutoProduction, IssueToProductionTakesTheInputsOfTheNewestBillsAndKeepsItsNumberOnEdit) {
    bill(1, kFan, 4, QDate(2023, 4, 1), {{11, 3}, {12, 8}, {13, 2}});
    bill(2, kLamp, 1, QDate(2023, 4, 1), {{14, 5}});
    bill(3, kLamp, 1, QDate(2023, 5, 1), {{14, 1}, {15, 2}});  // newer: used
    bill(4, kLamp, 1, QDate(2023, 6, 1), {{13, 9}});           // after the invoice
    invoice("2");
    line(1, kFan, 10, 2);
    line(2, kLamp, 3);
    const SaveResult r = save();
    const auto [spId, docNo] = autoDoc(kAutoIssueKind);
    ASSERT_GT(spId, 0);
    EXPECT_EQ(docNo, 1);
    EXPECT_EQ(autoLines(spId),
              (QStringList{QStringLiteral("1:11:9@7.5 R1"), QStringLiteral("1:12:24@7.5 R1"),
                           QStringLiteral("1:13:6@7.5 R1"), QStringLiteral("2:14:3@7.5 R2"),
                           QStringLiteral("2:15:6@7.5 R2")}));
    EXPECT_EQ(value(QStringLiteral("Select Act1Id || '/' || Act2Id || '/' || DocRmk || '/' || "
                                   "DocDate from SP where SPId = ?"),
                    {spId})
                  .toString(),
              QStringLiteral("100/2/FOR SITE 4/2023-05-10"));
    EXPECT_EQ(systemRows(r.ids.spId, kAutoIssueKind), 1);
    EXPECT_EQ(autoDoc(kAutoReceiptKind).first, 0);

    // Edited: the same document, its lines from the grid as it is now.
    line(2, kFan, 4);
    header.docDate = QDate(2023, 5, 12);
    const SaveResult again = save(r.ids);
    // Id and number must survive although the lines are rewritten, and the new date has to reach
    // the stock header as well.
    EXPECT_EQ(autoDoc(kAutoIssueKind), qMakePair(spId, docNo));
    // Row 2 is now 4 fans, one full output of bill 1, so both rows give three inputs each.
    EXPECT_EQ(autoLines(spId).size(), 6);
    EXPECT_EQ(value(QStringLiteral("Select DocDate from SF1 where SF1Id = (Select EngnFrTrnId "
                                   "from MdlsDefM where MdlFrTrnId = ? And EngnId = 2)"),
                    {spId})
                  .toString(),
              QStringLiteral("2023-05-12"));
    EXPECT_EQ(systemRows(r.ids.spId, kAutoIssueKind), 1);

    // A second invoice continues the series.
    header.docNo = QStringLiteral("2");
    save();
    EXPECT_EQ(value(QStringLiteral("Select Max(DocNo) from SP where DocId = 179")).toInt(), 2);

    // The invoice's deletion takes its document, stock rows and ties along.
    ASSERT_TRUE(DeleteInvoice(*session, again.ids));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SP"), QStringLiteral("SPId = ?"), {spId}), 0);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SPDet"), QStringLiteral("SPId = ?"), {spId}),
              0);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("MdlsDefM"),
                    QStringLiteral("MdlFrTrnId = ? And MdlId = 19"), {spId}),
              0);
    EXPECT_EQ(
        count(session->cnDat, QStringLiteral("SF1"), QStringLiteral("DocId = 179 And DocNo = 1")),
        0);
    EXPECT_EQ(
        count(session->cnDat, QStringLiteral("PSF1"), QStringLiteral("DocId = 179 And DocNo = 1")),
        0);
    EXPECT_EQ(systemRows(r.ids.spId, kAutoIssueKind), 0);
}

TEST_F(AutoProduction, AnIssueLeftWithoutLinesGoesWithItsTiesAndNumber) {
    bill(1, kFan, 2, QDate(2023, 4, 1), {{11, 1}});
    invoice("2");
    line(1, kLamp, 5);  // no bill of material
    const SaveResult none = save();
    EXPECT_EQ(autoDoc(kAutoIssueKind).first, 0);
    EXPECT_EQ(systemRows(none.ids.spId, kAutoIssueKind), 0);

    // 5 fans against an output of 2 take 2.5 of the one input; the fraction is kept.
    line(1, kFan, 5);
    const SaveResult r = save(none.ids);
    const long long spId = autoDoc(kAutoIssueKind).first;
    EXPECT_EQ(autoDoc(kAutoIssueKind).second, 1);  // the number was not used up before
    EXPECT_EQ(autoLines(spId), QStringList{QStringLiteral("1:11:2.5@7.5 R1")});

    // Back to a product without a bill: the edit has to remove the document it booked before, not
    // leave an empty one.
    line(1, kLamp, 5);
    save(r.ids);
    EXPECT_EQ(autoDoc(kAutoIssueKind).first, 0);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("MdlsDefM"),
                    QStringLiteral("MdlFrTrnId = ? And MdlId = 19"), {spId}),
              0);
    EXPECT_EQ(systemRows(r.ids.spId, kAutoIssueKind), 0);
}

// The receipt brings in the sold product itself: 10 + 2 free = 12 units, at 50 / 10 = 5 each. No
// bill is defined, and the receipt does not need one.
TEST_F(AutoProduction, ReceiptFromProductionCarriesTheSoldAndFreeQuantityAtTheUnitRate) {
    invoice("0");
    line(1, kFan, 10, 2);
    // line() leaves rateFactor alone, so it is set afterwards and the line worked out again before
    // the save.
    model.line(1).rateFactor = 10;  // 50 per ten
    model.CalcLine(1, col::Rate).show(prompter());
    const SaveResult first = save();
    EXPECT_EQ(autoDoc(kAutoReceiptKind).first, 0);

    // The setting switched on later: the edit books a new receipt.
    invoice("3");
    const SaveResult r = save(first.ids);
    const auto [spId, docNo] = autoDoc(kAutoReceiptKind);
    ASSERT_GT(spId, 0);
    EXPECT_EQ(autoLines(spId), QStringList{QStringLiteral("1:1:12@5 R1")});
    EXPECT_EQ(value(QStringLiteral("Select Grp2Id || '/' || Act2Id from SP where SPId = ?"), {spId})
                  .toString(),
              QStringLiteral("0/0"));
    EXPECT_EQ(systemRows(r.ids.spId, kAutoReceiptKind), 1);
    save(r.ids);
    EXPECT_EQ(autoDoc(kAutoReceiptKind), qMakePair(spId, docNo));
}

// The setting turned off after the invoice was saved: its next save leaves
// the issue and the receipt it booked as they were, lines and ties alike.
TEST_F(AutoProduction, ASettingTurnedOffLeavesTheDocumentsItBookedAsTheyWere) {
    bill(1, kFan, 4, QDate(2023, 4, 1), {{11, 3}});
    invoice("3");
    line(1, kFan, 10, 2);
    const SaveResult r = save();
    const auto issue = autoDoc(kAutoIssueKind), receipt = autoDoc(kAutoReceiptKind);
    // Both must exist, or the comparisons below would hold for {0, 0} on either side.
    ASSERT_GT(issue.first, 0);
    ASSERT_GT(receipt.first, 0);

    for (const char* off : {"0", "2"}) {
        invoice(off);
        // The grid now says 20 without free units, yet the receipt must keep its 12 at 50; only
        // what the setting still asks for is rewritten.
        line(1, kFan, 20);
        save(r.ids);
        EXPECT_EQ(autoDoc(kAutoReceiptKind), receipt) << off;
        EXPECT_EQ(autoLines(receipt.first), QStringList{QStringLiteral("1:1:12@50 R1")}) << off;
        EXPECT_EQ(systemRows(r.ids.spId, kAutoReceiptKind), 1) << off;
    }
    // Under "0" the issue stayed too; "2" books it again from the grid.
    EXPECT_EQ(autoDoc(kAutoIssueKind), issue);
    // 20 / 4 x 3 = 15, written into the same issue document.
    EXPECT_EQ(autoLines(issue.first), QStringList{QStringLiteral("1:11:15@7.5 R1")});
}

TEST_F(AutoProduction, AutomaticIssueFollowsTheDefinitionThatHoldsTheProduct) {
    exec(mst(),
         QStringLiteral("Insert into AutoIsue1 (AI1Id, NewId, LocId, DocDate, IsuPrdId, IsuQty) "
                        "values (1, ?, ?, '2023-04-01', 11, 4)"),
         {companyId, session->intLocId});
    exec(mst(),
         QStringLiteral("Insert into AutoIsue2 (AI2Id, AI1Id, SrNo, AI2PrdId, AI2Qty, "
                        "AI2UnitId, Rate) values (1, 1, 1, 2, 2, 3, 4), (2, 1, 2, 14, 6, 3, 1)"));
    invoice("0");
    line(1, kFan, 3);
    line(2, kLamp, 8);
    const SaveResult r = save();
    const long long spId = autoDoc(kAutoMaterialIssueKind).first;
    ASSERT_GT(spId, 0);
    EXPECT_EQ(autoLines(spId),
              (QStringList{QStringLiteral("2:2:4@4 R2"), QStringLiteral("2:14:12@1 R2")}));
    EXPECT_EQ(systemRows(r.ids.spId, kAutoMaterialIssueKind), 1);
    EXPECT_EQ(autoDoc(kAutoIssueKind).first, 0);
}

// The texts of every row of the three documents: blanks and empty texts
// where they are given, never Null.
TEST_F(AutoProduction, EachDocumentStoresItsTextsAsGiven) {
    // One input, one sold line and one definition line, so that each of the three documents has
    // exactly one line to check.
    bill(1, kFan, 1, QDate(2023, 4, 1), {{11, 2}});
    exec(mst(),
         QStringLiteral("Insert into AutoIsue1 (AI1Id, NewId, LocId, DocDate, IsuPrdId, IsuQty) "
                        "values (1, ?, ?, '2023-04-01', 11, 1)"),
         {companyId, session->intLocId});
    exec(mst(), QStringLiteral("Insert into AutoIsue2 (AI2Id, AI1Id, SrNo, AI2PrdId, AI2Qty, "
                               "AI2UnitId, Rate) values (1, 1, 1, 1, 1, 3, 4)"));
    invoice("3");
    line(1, kFan, 2);
    const SaveResult r = save();
    for (int kind : {kAutoIssueKind, kAutoReceiptKind, kAutoMaterialIssueKind}) {
        const long long spId = autoDoc(kind).first;
        ASSERT_GT(spId, 0) << kind;
        // SQLite's quote() writes an empty text as two quotes, a blank one with the blank between
        // them and Null as the word NULL, so the joined string tells the three apart.
        EXPECT_EQ(value(QStringLiteral("Select quote(SttsId) || quote(Ext1) || quote(Ext3) || "
                                       "quote(IdMark1) || quote(TPTName) || quote(IssTime) from "
                                       "SP where SPId = ?"),
                        {spId})
                      .toString(),
                  QStringLiteral("''' '' ''''''00:00'"))
            << kind;
        // Joining with Null gives Null in SQL, so the row counts only when all five texts are
        // there and empty.
        EXPECT_EQ(value(QStringLiteral("Select count(*) from SPDet where SPId = ? And (RgEntNo "
                                       "|| RgPgNo || PrdExt4 || PrdExt5 || SPDetExt) = ''"),
                        {spId})
                      .toInt(),
                  1)
            << kind;
        for (const char* engine : {"SF", "PSF"}) {
            const QString e = QString::fromLatin1(engine);
            const QString sql =
                QStringLiteral(
                    "Select quote(H.SttsId) || quote(H.%1Ext) || quote(L.%2Ext) from "
                    "%1 H join %2 L on L.%1Id = H.%1Id join MdlsDefM M on "
                    "M.EngnFrTrnId = H.%1Id where M.MdlFrTrnId = ? And M.MdlId = 19 "
                    "And M.EngnId = ?")
                    .arg(e + QStringLiteral("1"), e + QStringLiteral("2"));
            EXPECT_EQ(value(sql, {spId, e == QLatin1String("SF") ? 2 : 3}).toString(),
                      QStringLiteral("'1'''''"))
                << kind << engine;
        }
        EXPECT_EQ(value(QStringLiteral("Select quote(SysExt) from System where ScrId = ? And "
                                       "DstId = ?"),
                        {r.ids.spId, spId})
                      .toString(),
                  QStringLiteral("' '"))
            << kind;
    }
}

// The output quantity is the divisor, so 0 cannot be worked with. SaveInvoice is called directly
// because save() expects success; the empty SP shows that not even the invoice itself was written.
TEST_F(AutoProduction, ADefinitionWithoutOutputStopsTheSaveBeforeAnythingIsWritten) {
    bill(1, kFan, 0, QDate(2023, 4, 1), {{11, 1}});
    invoice("2");
    line(1, kFan, 5);
    const SaveResult r = SaveInvoice(*session, model, header, {}, prompter());
    r.told.show(prompter());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(
        prompter().texts(),
        QStringList{QStringLiteral("The bill of material of ITEM 1 has an output quantity of 0.")});
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SP")), 0);
}

}  // namespace auto_production_test
}  // namespace hal::sales
