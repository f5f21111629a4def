// The receipt note's checks, save, link load, rate-only correction and
// deletion, on a company with a party, two products and a packing method.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/session.h"
#include "inventory/goods_note_links.h"
#include "inventory/goods_note_save.h"
#include "masters_fixture.h"
#include "platform/prompter.h"
#include "query_plan.h"
#include "refusals.h"
#include "store/docstore.h"

namespace hal::inventory {
namespace {

constexpr long long kParty = 501, kOtherParty = 502;

class GoodsNoteSaveTest : public hal::test::MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) values "
                                   "(3, 'NUMBERS', 'NOS')"));
        for (long long id : {1LL, 2LL})
            exec(mst(),
                 QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, "
                                "PrdExt1) values (?, ?, ?, ?, 3, '002')"),
                 {id, companyId, QStringLiteral("BOLT %1").arg(id), QStringLiteral("B%1").arg(id)});
        exec(mst(), QStringLiteral("Insert into PackMst (TypeId, PackType) values (2, 'BOX')"));
        for (long long id : {kParty, kOtherParty})
            exec(
                mst(),
                QStringLiteral("Insert into ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) "
                               "values (?, ?, ?, ?, 9)"),
                {id, companyId, QStringLiteral("PARTY %1").arg(id), QStringLiteral("P%1").arg(id)});
        prompter().clear();
    }

    const GoodsNoteKind& k125() { return *goodsNoteKind(125); }

    // A note of the kind with lines of (product, accepted quantity, rate);
    // each line's challan and received quantities are its accepted one, or
    // 1 when it accepts nothing.
    std::unique_ptr<GoodsNoteLines> linesOf(
        const GoodsNoteKind& kind, const QList<std::tuple<long long, double, double>>& rows) {
        auto lines = std::make_unique<GoodsNoteLines>(kind);
        const GoodsNoteColumns& c = kind.col;
        lines->setRows(0);
        for (const auto& [prd, qty, rate] : rows) {
            const int r = lines->appendRow();
            lines->setCell(r, c.prdId, QString::number(prd));
            lines->setCell(r, c.name, QStringLiteral("BOLT %1").arg(prd));
            lines->setCell(r, c.unitId, QStringLiteral("3"));
            lines->setCell(r, c.unit, QStringLiteral("NOS"));
            for (int col : {c.challan, c.received})
                lines->setCell(r, col, QString::number(qty > 0 ? qty : 1));
            lines->setCell(r, c.accepted, QString::number(qty));
            lines->setCell(r, c.rate, QString::number(rate));
            if (c.packId >= 0) lines->setCell(r, c.packId, QStringLiteral("2"));
        }
        lines->appendRow();
        return lines;
    }

    GoodsNoteTyped typed(const QString& no, long long party = kParty) {
        GoodsNoteTyped t;
        t.docPref = QStringLiteral("GR");
        t.docNo = no;
        t.docDate = session->dtFinYrFr.addDays(10);
        t.partyId = party;
        return t;
    }

    GoodsNoteSaved save(const GoodsNoteKind& kind, GoodsNoteLines& lines, const GoodsNoteTyped& t,
                        const GoodsNoteState& state = {},
                        const QList<GoodsExtraField>& extra = {}) {
        // As the window does: the failure shown once.
        GoodsNoteSaved out = SaveDocument(*session, kind, lines, t, extra, state);
        out.told.show(prompter());
        return out;
    }

    long long rows(const QString& table, const QString& where = {}, const QVariantList& v = {}) {
        return count(session->cnDat, table, where, v);
    }
    long long codeRows() { return count(session->cnCode, QStringLiteral("CdMst")); }
    double balQty(long long prdId) {
        QSqlQuery q =
            runQuery(session->cnDat,
                     QStringLiteral("Select Sum(BalQty) from WTRate where PrdId = ?"), {prdId});
        return q.next() ? q.value(0).toDouble() : 0;
    }
    void define(long long id, int baseKind, int nextKind, int baseEdit) {
        exec(mst(),
             QStringLiteral("Insert into AgQDef (AgQDefId, NewId, LinkName, DocType1, DocId1, "
                            "DocType2, DocId2, AgQDefExt1, BaseEdit) values (?, ?, ?, '1', ?, "
                            "'1', ?, '1', ?)"),
             {id, companyId, QStringLiteral("L%1").arg(id), baseKind, nextKind, baseEdit});
    }
};

TEST_F(GoodsNoteSaveTest, ChecksRefuseWithTheirMessagesInOrder) {
    struct Case {
        const char* name;
        std::function<void(GoodsNoteLines&, GoodsNoteTyped&, GoodsNoteState&,
                           QList<GoodsExtraField>&)>
            change;
        QString message;  // empty: the note passes
    };
    const QList<Case> cases = {
        {"no party", [](auto&, auto& t, auto&, auto&) { t.partyId = 0; },
         QStringLiteral("Please select the party.")},
        {"empty grid", [](auto& l, auto&, auto&, auto&) { l.reset(); },
         QStringLiteral("Please select at least one product.")},
        {"compulsory LR",
         [](auto& l, auto& t, auto&, auto&) {
             l.settings.blnDocValid = true;
             t.orderNo = t.dcNo = QStringLiteral("X");
         },
         QStringLiteral("Enter LR No.")},
        {"no unit",
         [](auto& l, auto& t, auto&, auto&) {
             l.settings.blnDocValid = true;
             t.orderNo = t.dcNo = t.lrNo = t.vehNo = t.transport = t.remark = QStringLiteral("X");
             l.setCell(0, l.col().unitId, QString());
         },
         QStringLiteral("Select Unit of product.")},
        {"nothing accepted", [](auto& l, auto&, auto&, auto&) { l.setCell(0, 10, "0"); },
         QStringLiteral("Accepted Quantity can not be zero.")},
        {"nothing accepted, quality check on",
         [](auto& l, auto&, auto&, auto&) {
             l.setCell(0, 10, "0");
             l.settings.intQCOn = 1;
         },
         {}},
        {"linked line without packing",
         [](auto& l, auto&, auto& s, auto&) {
             s.sttsId = QStringLiteral("2");
             l.setCell(0, l.col().balance, "5");
             l.setCell(0, l.col().packId, QString());
         },
         QStringLiteral("Enter Packing Method.")},
        {"above the loaded balance",
         [](auto& l, auto&, auto& s, auto&) {
             s.sttsId = QStringLiteral("2");
             l.setCell(0, l.col().balance, "4");
         },
         QStringLiteral("Quantity can not be more than balance quantity.")},
        {"field 2 below zero",
         [](auto&, auto&, auto&, auto& e) {
             e = {{7, "F", "2", "-1"}};
         },
         QStringLiteral("Value can not be zero.")},
        {"field 2 empty",
         [](auto&, auto&, auto&, auto& e) {
             e = {{7, "F", "2", ""}};
         },
         {}},
        {"field 3 empty",
         [](auto&, auto&, auto&, auto& e) {
             e = {{7, "F", "3", ""}};
         },
         QStringLiteral("Value can not be Less than or equal to zero or blank.")},
        {"field 1 blanks",
         [](auto&, auto&, auto&, auto& e) {
             e = {{7, "F", "1", "  "}};
         },
         QStringLiteral("Blank Value is not allowded.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = linesOf(k125(), {{1, 5, 10}});
        GoodsNoteTyped t = typed(QStringLiteral("1"));
        GoodsNoteState state;
        QList<GoodsExtraField> extra;
        c.change(*lines, t, state, extra);
        prompter().clear();
        const std::optional<Refusal> check = test::shownRefusal(
            ValidateDocument(*session, k125(), *lines, t, extra, state), prompter());
        EXPECT_EQ(!check, c.message.isEmpty());
        EXPECT_EQ(prompter().texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
}

TEST_F(GoodsNoteSaveTest, ADcNumberOnceUsedByThePartyIsRefusedOnNonReturnableNotesOnly) {
    auto first = linesOf(k125(), {{1, 5, 10}});
    GoodsNoteTyped t = typed(QStringLiteral("5"));
    t.dcNo = QStringLiteral("DC1");
    ASSERT_TRUE(save(k125(), *first, t).saved);

    auto lines = linesOf(k125(), {{1, 5, 10}});
    GoodsNoteTyped again = typed(QStringLiteral("6"));
    again.dcNo = QStringLiteral(" dc1 ");
    prompter().clear();
    EXPECT_TRUE(
        test::shownRefusal(ValidateDocument(*session, k125(), *lines, again, {}, {}), prompter()));
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("DC No.  dc1  has already used in GRN No. GR5")});

    const GoodsNoteKind& k199 = *goodsNoteKind(199);
    auto rejection = linesOf(k199, {{1, 5, 10}});
    EXPECT_FALSE(ValidateDocument(*session, k199, *rejection, again, {}, {}));
    GoodsNoteTyped other = again;
    other.partyId = kOtherParty;
    EXPECT_FALSE(ValidateDocument(*session, k125(), *lines, other, {}, {}));
}

TEST_F(GoodsNoteSaveTest, ASaveWritesPackCodesStockOffersTieAndWeightedRates) {
    session->intSelOldId = 3;
    define(1, 125, 170, 3);
    auto lines = linesOf(k125(), {{1, 8, 10}, {2, 0, 4}});
    lines->settings.intQCOn = 1;
    GoodsNoteTyped first = typed(QStringLiteral("1"));
    first.docPref = QStringLiteral("GR ");
    const GoodsNoteSaved saved = save(k125(), *lines, first, {}, {{7, "Lorry", "0", "MH12"}});
    ASSERT_TRUE(saved.saved) << prompter().texts().join('|').toStdString();
    EXPECT_EQ(count(session->cnCode, QStringLiteral("CdMst"),
                    QStringLiteral("RetlCode = 'B31' And DocPref = 'GR' And Qty = 8 And "
                                   "MRPRate = 0 And TaxType = ''")),
              1);
    EXPECT_EQ(rows("SP", "SPId = ? And Grp2Id = 6 And Act2Id = 2 And UpStk = '1' And Grp1Id = 9",
                   {saved.spId}),
              1);
    QSqlQuery codes = runQuery(session->cnDat, QStringLiteral("Select PackCode, PackcodeNo from "
                                                              "SPDet Order By SrNo"));
    QStringList got;
    while (codes.next()) got << codes.value(0).toString() + "/" + codes.value(1).toString();
    EXPECT_EQ(got, (QStringList{"B31/1", "B32/2"}));
    // Remarks and quality texts never typed are stored as empty texts.
    EXPECT_EQ(rows("SPDet", "DRemark = '' And PrdExt3 = '' And PrdExt4 = ''"), 2);
    EXPECT_EQ(lines->cell(1, lines->col().packCode), QStringLiteral("B32"));
    EXPECT_EQ(codeRows(), 2);
    EXPECT_EQ(rows("SF2", "Qty = 8 And SrNo = 1"), 1);
    EXPECT_EQ(rows("SF2"), 1);
    EXPECT_EQ(rows("LnkNew2", "SrNo = 1 And Qty = 8 And Amt = 80"), 1);
    EXPECT_EQ(rows("LnkNew2"), 1);
    EXPECT_EQ(rows("MdlsDefM", "MdlId = 19 And EngnId = 2 And MdlFrTrnId = ?", {saved.spId}), 1);
    EXPECT_EQ(rows("SpFldDet", "SpId = ? And SpFldVal = 'MH12'", {saved.spId}), 1);
    EXPECT_DOUBLE_EQ(balQty(1), 8);

    // An edit takes the change of the accepted quantity; pack codes stay.
    lines->setCell(0, lines->col().accepted, "12");
    lines->setCell(0, lines->col().savedAccepted, "8");
    GoodsNoteState edit{saved.spId, false, QStringLiteral("1"), 0};
    ASSERT_TRUE(save(k125(), *lines, typed(QStringLiteral("1")), edit).saved);
    EXPECT_DOUBLE_EQ(balQty(1), 12);
    EXPECT_EQ(codeRows(), 2);
    EXPECT_EQ(rows("SPDet", "PackCode = 'B31' And Qty3 = 12"), 1);
    EXPECT_EQ(rows("LnkNew2", "Qty = 12"), 1);

    // Nothing accepted any more: the day's quantity goes back, nothing is offered.
    lines->setCell(0, lines->col().accepted, "0");
    ASSERT_TRUE(save(k125(), *lines, typed(QStringLiteral("1")), edit).saved);
    EXPECT_DOUBLE_EQ(balQty(1), 0);
    EXPECT_EQ(rows("LnkNew2"), 0);
    EXPECT_EQ(rows("SF2"), 0);
}

// New pack codes follow the largest number of this company and year: lines
// without a number and another year's larger ones do not count.
TEST_F(GoodsNoteSaveTest, NewPackCodesFollowTheYearsLargestNumber) {
    session->intSelOldId = 3;
    for (const auto& [spId, oldId] : {std::pair{900LL, 3LL}, std::pair{901LL, 4LL}})
        exec(session->cnDat,
             QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId) values (?, ?, ?, 125)"),
             {spId, companyId, oldId});
    const QList<QVariantList> stored = {
        {1, 900, 41}, {2, 900, 7}, {3, 900, QVariant()}, {4, 901, 99}};
    for (const QVariantList& v : stored)
        exec(session->cnDat,
             QStringLiteral("Insert into SPDet (SPDetId, SPId, PackcodeNo) values (?, ?, ?)"), v);
    auto lines = linesOf(k125(), {{1, 5, 10}, {2, 3, 4}});
    test::StatementLog log(session->cnDat);
    ASSERT_TRUE(save(k125(), *lines, typed(QStringLiteral("1"))).saved)
        << prompter().texts().join('|').toStdString();
    EXPECT_EQ(lines->cell(0, lines->col().packCode), QStringLiteral("B342"));
    EXPECT_EQ(lines->cell(1, lines->col().packCode), QStringLiteral("B343"));
    // The read walks the pack-code index, not the year's lines.
    QStringList plans;
    for (const QString& sql : log.texts())
        if (sql.contains(QLatin1String("Order By D.PackcodeNo")))
            plans << test::queryPlan(session->cnDat, sql).join(u' ');
    ASSERT_EQ(plans.size(), 1);
    EXPECT_TRUE(plans[0].contains(QLatin1String("INDEX SPDet_PackcodeNo (")))
        << qPrintable(plans[0]);
    EXPECT_FALSE(plans[0].contains(QLatin1String("SCAN"))) << qPrintable(plans[0]);
}

TEST_F(GoodsNoteSaveTest, NothingAcceptedWritesTheNoteAndItsCodesOnly) {
    define(1, 125, 170, 3);
    auto lines = linesOf(k125(), {{1, 0, 10}, {2, 0, 4}});
    lines->settings.intQCOn = 1;
    ASSERT_TRUE(save(k125(), *lines, typed(QStringLiteral("1")), {}, {{7, "F", "0", "x"}}).saved);
    EXPECT_EQ(rows("SP"), 1);
    EXPECT_EQ(rows("SPDet"), 2);
    EXPECT_EQ(codeRows(), 2);
    for (const char* table : {"SF1", "SF2", "LnkNew1", "LnkTrn1", "MdlsDefM", "SpFldDet", "WTRate"})
        EXPECT_EQ(rows(QString::fromLatin1(table)), 0) << table;
}

TEST_F(GoodsNoteSaveTest, ANumberTakenMeanwhileGivesTheNextOneSilently) {
    auto a = linesOf(k125(), {{1, 5, 10}});
    ASSERT_TRUE(save(k125(), *a, typed(QStringLiteral("7"))).saved);
    auto b = linesOf(k125(), {{1, 5, 10}});
    GoodsNoteTyped t = typed(QStringLiteral("7"));
    t.docPref = QStringLiteral(" gr ");
    const GoodsNoteSaved saved = save(k125(), *b, t);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.docNo, 8);
    EXPECT_TRUE(prompter().texts().isEmpty());
}

class GoodsNoteLinkTest : public GoodsNoteSaveTest {
  protected:
    WriteResult told;  // what the link loads tell on their way
    // An order's offer to kind 125 of the party: lines of product 1 (10 at
    // rate 5) and product 2 (4 at rate 6).
    long long offer(long long id, const QString& no) {
        exec(session->cnDat,
             QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                            "TrnId, DocId, DocPref, DocNo, DocDate, ActId) values (?, ?, ?, 9, "
                            "'2', ?, 2, 'PO', ?, ?, ?)"),
             {id, companyId, yearId, id, no, session->dtFinYrFr.toString(Qt::ISODate), kParty});
        exec(session->cnDat,
             QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty, Rate, "
                            "Amt) values (?, ?, 1, 1, 10, 5, 50), (?, ?, 2, 2, 4, 6, 24)"),
             {id * 10, id, id * 10 + 1, id});
        return id;
    }
    static QStringList pick(long long prd, double pending, double rate, long long offerId,
                            bool ticked = true) {
        return {QString::number(prd),
                QString::number(pending),
                QString::number(rate),
                "0",
                QString::number(offerId),
                ticked ? "1" : "0",
                "1",
                "10"};
    }
};

TEST_F(GoodsNoteLinkTest, LinesFromLinksAreConsumedOfferByOffer) {
    define(9, 2, 125, 3);
    offer(1, "11");
    offer(2, "12");
    auto lines = std::make_unique<GoodsNoteLines>(k125());
    GoodsLinkHeader header;
    ASSERT_EQ(loadLinkedLines(
                  *session, *lines,
                  {pick(1, 6, 5, 1), pick(2, 4, 6, 2), pick(1, 9, 5, 3, false), pick(2, 3, 6, 1)},
                  header, told),
              3);
    EXPECT_EQ(header.orderNo.value_or(QString()), QStringLiteral("PO11"));
    const GoodsNoteColumns& c = lines->col();
    EXPECT_EQ(lines->rows(), 4);
    EXPECT_EQ(lines->cell(0, c.poQty), QStringLiteral("10"));
    EXPECT_EQ(lines->cell(0, c.accepted), QStringLiteral("6"));
    EXPECT_EQ(lines->cell(0, c.amount), QStringLiteral("30.00"));
    for (int r = 0; r < 3; ++r) lines->setCell(r, c.packId, "2");

    // The second offer goes while the note is entered: nothing is stored.
    exec(session->cnDat, QStringLiteral("Delete from LnkNew1 where LnkNew1Id = 2"));
    exec(session->cnDat, QStringLiteral("Delete from LnkNew2 where LnkNew1Id = 2"));
    const GoodsNoteState linked{0, true, QStringLiteral("2"), 9};
    prompter().clear();
    EXPECT_FALSE(save(k125(), *lines, typed(QStringLiteral("1")), linked).saved);
    EXPECT_EQ(prompter().texts(), QStringList{kGoodsSaveProblem});
    EXPECT_EQ(prompter().titles(), QStringList{kGoodsSaveErrorTitle});
    EXPECT_EQ(rows("SP"), 0);
    EXPECT_EQ(codeRows(), 0);
    EXPECT_TRUE(lines->cell(0, c.packCode).isEmpty());

    offer(2, "12");
    const GoodsNoteSaved saved = save(k125(), *lines, typed(QStringLiteral("1")), linked);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(rows("LnkTrn1", "AgQDefId = 9 And TrnId = ?", {saved.spId}), 1);
    EXPECT_EQ(rows("LnkTrn2"), 2);
    EXPECT_EQ(rows("LnkTrn3", "LnkTrn2Id = (Select LnkTrn2Id from LnkTrn2 where TrnId = 1)"), 2);
    EXPECT_EQ(rows("SP", "SttsId = '2'"), 1);
    EXPECT_EQ(rows("SF1", "SttsId = '1'"), 1);

    // Rate-only correction by serial number.
    lines->setCell(2, c.rate, "7");
    ASSERT_TRUE(UpdateRatesOnly(*session, saved.spId, *lines));
    EXPECT_EQ(rows("SPDet", "SrNo = 3 And Rate = 7"), 1);
    EXPECT_EQ(rows("SF2", "SrNo = 3 And Rate = 7"), 1);
    EXPECT_EQ(rows("LnkTrn3"), 3);

    // Deleting the note makes the offers pending again.
    ASSERT_TRUE(DeleteDocument(*session, k125(), saved.spId));
    for (const char* table : {"SP", "SPDet", "SF1", "SF2", "LnkTrn1", "LnkTrn2", "LnkTrn3"})
        EXPECT_EQ(rows(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(codeRows(), 3);  // the pack codes stay
}

// The header takes its references from the document behind the first
// line's offer, by that document's class; the other lines' sources and a
// class the note does not know leave it as it was.
TEST_F(GoodsNoteLinkTest, TheHeaderFollowsTheClassOfTheFirstLinesSource) {
    // Offer 31 stands for a challan (kind 128), 32 for a receipt (125), 33
    // for a challan whose note is gone, 34 for a sales order, 35 for a
    // receipt voucher (67) and 36 for an invoice (165).
    const QList<std::pair<int, QString>> classes = {{128, QStringLiteral("DLCH")},
                                                    {125, QStringLiteral("MRNS")},
                                                    {165, QStringLiteral("SALE")},
                                                    {67, QStringLiteral("RCPT")}};
    for (const auto& [kind, cls] : classes)
        exec(session->cnDatSet, QStringLiteral("Update DocIdDef Set DocType = ? where DocId = ?"),
             {cls, kind});
    const auto source = [&](long long offer, const char* family, int kind, long long spId) {
        exec(session->cnDat,
             QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                            "TrnId, DocId, DocPref, DocNo, DocDate, ActId) values (?, ?, ?, 9, "
                            "?, ?, ?, 'SRC', ?, '2023-05-02', ?)"),
             {offer, companyId, yearId, QString::fromLatin1(family), spId, kind, offer, kParty});
    };
    source(31, "1", 128, 931);
    source(32, "1", 125, 932);
    source(33, "1", 128, 999);
    source(34, "2", 1, 34);
    source(35, "1", 67, 932);
    source(36, "1", 165, 931);
    for (long long spId : {931, 932})
        exec(session->cnDat,
             QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, DcNo, DcDate, PONo, "
                            "PODate, LRNo, LRDate, VehNo, TPTName) values (?, ?, ?, 1, 'D-77', "
                            "'2023-04-20', 'PO-5', '2023-04-10', '', '2023-04-21', 'MH 12', "
                            "'ROADWAYS')"),
             {spId, companyId, yearId});

    struct Case {
        int kind;
        long long first;
        std::optional<QString> orderNo, dcNo, lrNo, vehNo;
        std::optional<QDate> dcDate;
    };
    const QString none;
    const QList<Case> cases = {
        // A challan gives its own number and date as the DC, then its note's
        // references; an empty LR number empties the box.
        {125, 31, QStringLiteral("PO-5"), QStringLiteral("SRC31"), none, QStringLiteral("MH 12"),
         QDate(2023, 5, 2)},
        // A received document gives its note's DC.
        {125, 32, QStringLiteral("PO-5"), QStringLiteral("D-77"), none, QStringLiteral("MH 12"),
         QDate(2023, 4, 20)},
        // A challan whose note is gone still gives its own number.
        {125, 33, {}, QStringLiteral("SRC33"), {}, {}, QDate(2023, 5, 2)},
        // The receipt for process takes a sales order's number.
        {172, 34, QStringLiteral("SRC34"), {}, {}, {}, {}},
        {125, 35, {}, {}, {}, {}, {}},
        // An invoice gives the order and carrier, never a DC.
        {125, 36, QStringLiteral("PO-5"), {}, none, QStringLiteral("MH 12"), {}},
    };
    for (const Case& k : cases) {
        GoodsNoteLines lines(*goodsNoteKind(k.kind));
        GoodsLinkHeader h;
        // The second line's source is never read.
        ASSERT_EQ(
            loadLinkedLines(*session, lines, {pick(1, 2, 5, k.first), pick(1, 2, 5, 32)}, h, told),
            2);
        const QString at = QStringLiteral("offer %1").arg(k.first);
        EXPECT_EQ(h.orderNo, k.orderNo) << at.toStdString();
        EXPECT_EQ(h.dcNo, k.dcNo) << at.toStdString();
        EXPECT_EQ(h.dcDate, k.dcDate) << at.toStdString();
        EXPECT_EQ(h.lrNo, k.lrNo) << at.toStdString();
        EXPECT_EQ(h.vehNo, k.vehNo) << at.toStdString();
    }
}

TEST_F(GoodsNoteLinkTest, AReturnLineIsHeldToItsBalanceInTheFirstUnit) {
    exec(mst(), QStringLiteral("Update PrdMst Set UnitConv = 2.5 Where PrdId = 1"));
    offer(1, "11");
    GoodsNoteLines lines(*goodsNoteKind(126));
    const GoodsNoteColumns& c = lines.col();
    GoodsLinkHeader header;
    ASSERT_EQ(loadLinkedLines(*session, lines, {pick(1, 4, 5, 1)}, header, told), 1);
    EXPECT_FALSE(header.orderNo);  // a purchase order gives the process windows nothing
    EXPECT_EQ(lines.settings.strUnitSys, QStringLiteral("1"));
    EXPECT_EQ(lines.cell(0, c.challan), QStringLiteral("4.00"));
    EXPECT_EQ(lines.cell(0, c.converted), QStringLiteral("10.00"));
    lines.linked = true;
    const std::optional<Refusal> above = lines.commitQuantity(0, c.challan, QStringLiteral("5"));
    EXPECT_TRUE(above);
    EXPECT_EQ(test::refusalText(above),
              QStringLiteral("Quantity can not be more than balance quantity "
                             "loaded from linked document."));
    EXPECT_FALSE(lines.commitQuantity(0, c.challan, QStringLiteral("3")));
    EXPECT_EQ(lines.cell(0, c.accepted), QStringLiteral("3.00"));
    EXPECT_EQ(lines.cell(0, c.rejected), QStringLiteral("0.00"));
    EXPECT_EQ(lines.cell(0, c.converted), QStringLiteral("7.50"));
}

TEST_F(GoodsNoteSaveTest, RatesOnlyGoByTheLineNotByTheProduct) {
    auto lines = linesOf(k125(), {{1, 5, 10}, {1, 5, 12}});
    const GoodsNoteSaved saved = save(k125(), *lines, typed(QStringLiteral("1")));
    ASSERT_TRUE(saved.saved);
    lines->setCell(1, lines->col().rate, "15");
    ASSERT_TRUE(UpdateRatesOnly(*session, saved.spId, *lines));
    QSqlQuery q = runQuery(session->cnDat, QStringLiteral("Select Rate from SPDet Order By SrNo"));
    QList<double> rates;
    while (q.next()) rates << q.value(0).toDouble();
    EXPECT_EQ(rates, (QList<double>{10, 15}));
}

TEST_F(GoodsNoteSaveTest, DeletionFollowsTheLinkDefinitions) {
    auto lines = linesOf(k125(), {{1, 5, 10}});
    const GoodsNoteSaved saved = save(k125(), *lines, typed(QStringLiteral("1")));
    ASSERT_TRUE(saved.saved);
    define(1, 125, 170, 4);
    // Unconsumed: deleted whatever the definition says.
    EXPECT_TRUE(CanDelete(*session, k125(), saved.spId));
    exec(session->cnDat,
         QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, LnkTrn1Id, NewId, OldId, AgQDefId, "
                        "DocType, TrnId) values (1, 1, ?, ?, 1, '1', ?)"),
         {companyId, yearId, saved.spId});
    exec(mst(), QStringLiteral("Update AgQDef Set BaseEdit = 1"));
    prompter().clear();
    const WriteResult kept = CanDelete(*session, k125(), saved.spId);
    EXPECT_FALSE(kept);
    kept.show(prompter());
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("In Link defination it is defined that it can not be "
                                         "Deleted.")});
    exec(session->cnDat, QStringLiteral("Delete from LnkTrn2"));
    EXPECT_DOUBLE_EQ(balQty(1), 5);
    ASSERT_TRUE(DeleteDocument(*session, k125(), saved.spId));
    EXPECT_EQ(rows("SP"), 0);
    EXPECT_DOUBLE_EQ(balQty(1), 0);
}

// A deletion takes every row the save wrote, the offers of each definition
// included, and leaves the rows of another note and of another year alone.
TEST_F(GoodsNoteSaveTest, ADeletionTakesTheNotesRowsOnly) {
    define(1, 125, 170, 3);
    define(2, 125, 171, 2);
    auto lines = linesOf(k125(), {{1, 5, 10}, {2, 3, 4}});
    const GoodsNoteSaved kept =
        save(k125(), *lines, typed(QStringLiteral("1")), {}, {{7, "Lorry", "0", "MH12"}});
    const GoodsNoteSaved gone =
        save(k125(), *lines, typed(QStringLiteral("2")), {}, {{7, "Lorry", "0", "MH14"}});
    ASSERT_TRUE(kept.saved && gone.saved);
    ASSERT_EQ(rows("LnkNew1", "TrnId = ?", {gone.spId}), 2);
    ASSERT_EQ(rows("LnkNew2"), 8);
    // The carried offer of an earlier year's note under the same id.
    exec(session->cnDat,
         QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, TrnId, "
                        "DocId) values (90, ?, ?, 1, '1', ?, 125)"),
         {companyId, yearId - 1, gone.spId});
    ASSERT_TRUE(DeleteDocument(*session, k125(), gone.spId));
    const QVariantList id{gone.spId};
    EXPECT_EQ(rows("SP"), 1);
    EXPECT_EQ(rows("SPDet", "SPId = ?", id), 0);
    EXPECT_EQ(rows("SPDet"), 2);
    EXPECT_EQ(rows("SpFldDet", "SpId = ?", id), 0);
    EXPECT_EQ(rows("SpFldDet", "SpId = ? And SpFldVal = 'MH12'", {kept.spId}), 1);
    EXPECT_EQ(rows("SF1"), 1);
    EXPECT_EQ(rows("SF2"), 2);
    EXPECT_EQ(rows("MdlsDefM", "MdlFrTrnId = ?", id), 0);
    EXPECT_EQ(rows("MdlsDefM"), 1);
    EXPECT_EQ(rows("LnkNew1", "TrnId = ? And OldId = ?", {gone.spId, yearId}), 0);
    EXPECT_EQ(rows("LnkNew1", "LnkNew1Id = 90"), 1);
    EXPECT_EQ(rows("LnkNew1", "TrnId = ?", {kept.spId}), 2);
    EXPECT_EQ(rows("LnkNew2"), 4);
}

// A statement of the deletion that fails takes nothing away.
TEST_F(GoodsNoteSaveTest, AFailedDeletionLeavesTheWholeNote) {
    define(1, 125, 170, 3);
    auto lines = linesOf(k125(), {{1, 5, 10}});
    const GoodsNoteSaved saved =
        save(k125(), *lines, typed(QStringLiteral("1")), {}, {{7, "Lorry", "0", "MH12"}});
    ASSERT_TRUE(saved.saved);
    const QStringList tables{"SP",  "SPDet",    "SpFldDet", "SF1",
                             "SF2", "MdlsDefM", "LnkNew1",  "LnkNew2"};
    QList<long long> before;
    for (const QString& t : tables) before << rows(t);
    exec(session->cnDat, QStringLiteral("Create Trigger NoOfferGoes Before Delete On LnkNew2 "
                                        "Begin Select Raise(Abort, 'offer held'); End"));
    const WriteResult st = DeleteDocument(*session, k125(), saved.spId);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.error.description.contains(QStringLiteral("offer held")))
        << st.error.description.toStdString();
    for (int i = 0; i < tables.size(); ++i)
        EXPECT_EQ(rows(tables[i]), before[i]) << tables[i].toStdString();
    EXPECT_DOUBLE_EQ(balQty(1), 5);
}

TEST_F(GoodsNoteSaveTest, ALockedYearFileFailsTheSaveOnceAndWritesNothing) {
    hal::test::ShortBusyTimeout shortWait;
    QSqlDatabase other = openDatabase(QStringLiteral("GoodsNoteLock"), session->strDatDbPath);
    ASSERT_TRUE(execSql(other, QStringLiteral("BEGIN IMMEDIATE")));
    auto lines = linesOf(k125(), {{1, 5, 10}});
    EXPECT_FALSE(save(k125(), *lines, typed(QStringLiteral("1"))).saved);
    execSql(other, QStringLiteral("ROLLBACK"));
    other = QSqlDatabase();
    closeDatabase(QStringLiteral("GoodsNoteLock"));
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_TRUE(prompter().texts().first().contains(
        QStringLiteral("Someone else on network is working on same bill OR same data. Please save "
                       "this bill after some time. ")));
    EXPECT_EQ(prompter().titles().first(),
              QStringLiteral("Help message - Save bill after some time"));
    EXPECT_EQ(rows("SP"), 0);
    EXPECT_EQ(codeRows(), 0);
}

TEST_F(GoodsNoteSaveTest, AnExtraValueIsCheckedByItsCode) {
    auto checked = [this](const QString& valid, const QString& text) {
        return !test::shownRefusal(CheckExtraValue(valid, text), prompter());
    };
    EXPECT_FALSE(checked(QStringLiteral("2"), QStringLiteral("-5")));
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Value less than zero is not allowded.")});
    EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Validaiton Message")});
    EXPECT_TRUE(checked(QStringLiteral("2"), QStringLiteral("0")));
    EXPECT_FALSE(checked(QStringLiteral("3"), QString()));
    EXPECT_TRUE(checked(QStringLiteral("4"), QStringLiteral("-12.5")));
}

// The quantity-only notes: lines loaded from a sales challan of the party
// (offers A and B, product 1 on A twice), two definitions taking their
// offers on.
class QuantityNoteTest : public GoodsNoteLinkTest {
  protected:
    const GoodsNoteKind& kind(int docId) { return *goodsNoteKind(docId); }
    // A sales challan "DC<no>" of the party offering product 1 and 2.
    long long challanOffer(long long id, const QString& no) {
        exec(session->cnDat,
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                            "Act1Id, PONo, LRNo, VehNo, TPTName) values (?, 128, ?, ?, 'DC', ?, ?, "
                            "?, 'ORD9', 'LR4', 'MH12', 'ROADWAYS')"),
             {id + 100, companyId, yearId, no, session->dtFinYrFr.toString(Qt::ISODate), kParty});
        exec(session->cnDat,
             QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                            "TrnId, DocId, DocPref, DocNo, DocDate, ActId) values (?, ?, ?, 9, "
                            "'1', ?, 128, 'DC', ?, ?, ?)"),
             {id, companyId, yearId, id + 100, no, session->dtFinYrFr.toString(Qt::ISODate),
              kParty});
        return id;
    }
};

TEST_F(QuantityNoteTest, LinesFromAChallanAreStoredWithoutRates) {
    exec(mst(), QStringLiteral("Update PrdMst Set PrdExt1 = '003' Where PrdId = 2"));
    challanOffer(1, "11");
    challanOffer(2, "12");
    define(9, 128, 127, 3);
    define(20, 127, 170, 3);
    define(21, 127, 171, 3);
    GoodsNoteLines lines(kind(127));
    const GoodsNoteColumns& c = lines.col();
    GoodsLinkHeader header;
    ASSERT_EQ(
        loadLinkedLines(*session, lines, {pick(1, 6, 5, 1), pick(2, 4, 6, 2), pick(1, 2.5, 5, 1)},
                        header, told),
        3);
    EXPECT_EQ(header.dcNo.value_or(QString()), QStringLiteral("DC11"));
    EXPECT_EQ(header.dcDate.value_or(QDate()), session->dtFinYrFr);
    EXPECT_EQ(header.orderNo.value_or(QString()), QStringLiteral("ORD9"));
    EXPECT_EQ(header.transport.value_or(QString()), QStringLiteral("ROADWAYS"));
    EXPECT_EQ(
        (QStringList{lines.cell(1, c.challan), lines.cell(1, c.received), lines.cell(1, c.rejected),
                     lines.cell(1, c.accepted), lines.cell(1, c.balance), lines.cell(1, c.unit)}),
        (QStringList{"4.000", "4.000", "0.000", "4.000", "4.000", "NOS"}));
    EXPECT_EQ(lines.cell(0, c.accepted), QStringLiteral("6.00"));
    EXPECT_EQ(lines.rows(), 4);
    EXPECT_EQ(lines.cell(3, 0), QStringLiteral("4"));

    // The number was taken meanwhile: the next one, without a word.
    auto other = linesOf(kind(127), {{2, 1, 0}});
    ASSERT_TRUE(save(kind(127), *other, typed(QStringLiteral("5"))).saved);
    prompter().clear();
    const GoodsNoteState linked{0, true, QStringLiteral("2"), 9};
    GoodsNoteTyped t = typed(QStringLiteral("5"));
    t.dcNo = *header.dcNo;
    const GoodsNoteSaved saved =
        save(kind(127), lines, t, linked, {{7, QStringLiteral("Remark"), QStringLiteral("0"), {}}});
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.docNo, 6);
    EXPECT_TRUE(prompter().texts().isEmpty());
    const QVariantList note = {saved.spId};
    EXPECT_EQ(rows("SP", "SPId = ? And SttsId = '2' And DocId = 127 And BillNo = ''", note), 1);
    EXPECT_EQ(rows("SF1", "SttsId = '1' And DocId = 127"), 2);
    EXPECT_EQ(rows("SPDet", "SPId = ? And Rate = 0 And Qty3 > 0", note), 3);
    // No pack code and none of the columns of the notes with rates.
    EXPECT_EQ(rows("SPDet", "SPId = ? And SPDetExt = '' And PackCode Is Null", note), 3);
    EXPECT_EQ(rows("SF2", "Rate = 0"), 4);
    EXPECT_EQ(rows("SF2", "Rate <> 0"), 0);
    // Two definitions take the note on: every line offered under each.
    EXPECT_EQ(rows("LnkNew1", "TrnId = ? And DocId = 127", note), 2);
    EXPECT_EQ(rows("LnkNew2",
                   "Rate = 0 And Amt = 0 And LnkNew1Id In (Select LnkNew1Id from LnkNew1 where "
                   "TrnId = ? And DocId = 127)",
                   note),
              6);
    EXPECT_EQ(rows("LnkTrn1", "AgQDefId = 9 And TrnId = ?", note), 1);
    EXPECT_EQ(rows("LnkTrn2"), 2);
    EXPECT_EQ(rows("LnkTrn3", "Rate = 0 And Amt = 0"), 3);
    EXPECT_EQ(rows("LnkTrn3", "LnkTrn2Id = (Select LnkTrn2Id from LnkTrn2 where TrnId = 101)"), 2);
    EXPECT_EQ(rows("SpFldDet", "SpId = ? And SpFldVal = ''", note), 1);
    EXPECT_EQ(rows("MdlsDefM", "MdlFrTrnId = ?", note), 1);
    EXPECT_EQ(codeRows(), 0);
    EXPECT_EQ(rows("WTRate"), 0);

    // Shown again: its own kind, company and year only.
    GoodsNoteHeader h;
    GoodsNoteLines shown(kind(127));
    WriteResult told;
    ASSERT_TRUE(loadGoodsNote(*session, kind(127), saved.spId, h, shown, told));
    EXPECT_TRUE(h.linked());
    EXPECT_EQ(shown.cell(1, shown.col().accepted), QStringLiteral("4.000"));
    EXPECT_TRUE(shown.cell(1, shown.col().linkId).isEmpty());
    GoodsNoteLines elsewhere(kind(168));
    EXPECT_FALSE(loadGoodsNote(*session, kind(168), saved.spId, h, elsewhere, told));
    session->intSelOldId += 1;
    EXPECT_FALSE(loadGoodsNote(*session, kind(127), saved.spId, h, shown, told));
    session->intSelOldId -= 1;

    // Deleting it gives the challan its quantities back.
    ASSERT_TRUE(DeleteDocument(*session, kind(127), saved.spId));
    for (const char* table : {"LnkTrn1", "LnkTrn2", "LnkTrn3"})
        EXPECT_EQ(rows(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(rows("LnkNew1", "TrnId = ?", note), 0);
}

TEST_F(QuantityNoteTest, TheOnLoanNoteKeepsThePickersTexts) {
    challanOffer(1, "11");
    GoodsNoteLines lines(kind(167));
    const GoodsNoteColumns& c = lines.col();
    GoodsLinkHeader header;
    QStringList picked = pick(1, 0, 5, 1);
    picked[1] = QStringLiteral("12.50");
    ASSERT_EQ(loadLinkedLines(*session, lines, {picked}, header, told), 1);
    EXPECT_EQ(
        (QStringList{lines.cell(0, c.challan), lines.cell(0, c.received), lines.cell(0, c.rejected),
                     lines.cell(0, c.accepted), lines.cell(0, c.balance)}),
        (QStringList{"12.50", "12.5", "0", "12.5", "12.50"}));
    // Nothing ticked: no line, the header as it was.
    GoodsLinkHeader none;
    EXPECT_EQ(loadLinkedLines(*session, lines, {pick(1, 3, 5, 1, false)}, none, told), 0);
    EXPECT_FALSE(none.dcNo.has_value());
    EXPECT_EQ(lines.rows(), 1);
}

TEST_F(QuantityNoteTest, ChecksOfAQuantityOnlyNote) {
    struct Case {
        const char* name;
        std::function<void(GoodsNoteLines&, QList<GoodsExtraField>&)> change;
        QString message;
    };
    const QList<Case> cases = {
        {"no unit, compulsory fields",
         [](auto& l, auto&) {
             l.settings.blnDocValid = true;
             l.setCell(0, l.col().unitId, QString());
         },
         QStringLiteral("Select Unit of product.")},
        {"no unit, nothing compulsory",
         [](auto& l, auto&) { l.setCell(0, l.col().unitId, QString()); },
         {}},
        {"nothing accepted", [](auto& l, auto&) { l.setCell(0, l.col().accepted, "0"); },
         QStringLiteral("Accepted Quantity can not be zero.")},
        {"empty field of code 3",
         [](auto&, auto& e) {
             e = {{7, QStringLiteral("Weight"), QStringLiteral("3"), {}}};
         },
         QStringLiteral("Value can not be Less than or equal to zero or blank.")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto lines = linesOf(kind(169), {{1, 5, 0}});
        QList<GoodsExtraField> extra;
        GoodsNoteTyped t = typed(QStringLiteral("1"));
        t.orderNo = t.dcNo = t.lrNo = t.vehNo = t.transport = t.remark = QStringLiteral("X");
        k.change(*lines, extra);
        prompter().clear();
        const std::optional<Refusal> check = test::shownRefusal(
            ValidateDocument(*session, kind(169), *lines, t, extra, {}), prompter());
        EXPECT_EQ(!check, k.message.isEmpty());
        EXPECT_EQ(prompter().texts(), k.message.isEmpty() ? QStringList() : QStringList{k.message});
    }
}

class ProcessNoteTest : public GoodsNoteLinkTest {
  protected:
    const GoodsNoteKind& k172() { return *goodsNoteKind(172); }
    const GoodsNoteKind& k126() { return *goodsNoteKind(126); }

    // A note for process: product 1 (5 at 10) to return as 2 of product 2
    // at 3, and product 2 (4 at 2.5).
    std::unique_ptr<GoodsNoteLines> processLines() {
        auto lines = linesOf(k172(), {{1, 5, 10}, {2, 4, 2.5}});
        const GoodsNoteColumns& c = lines->col();
        for (int r = 0; r < 2; ++r) lines->recomputeAmount(r);
        lines->setCell(0, c.returnPrdId, "2");
        lines->setCell(0, c.returnName, "BOLT 2");
        lines->setCell(0, c.returnQty, "2");
        lines->setCell(0, c.returnRate, "3");
        return lines;
    }

    // The values of one column of the rows a statement picks, in order.
    QList<double> numbers(const QString& sql, const QVariantList& v = {}) {
        QList<double> out;
        QSqlQuery q = runQuery(session->cnDat, sql, v);
        while (q.next()) out << q.value(0).toDouble();
        return out;
    }
};

TEST_F(ProcessNoteTest, ANoteToABillOffersTheBillsOutputOncePerDefinition) {
    define(1, 172, 170, 3);
    define(2, 172, 171, 3);
    auto lines = processLines();
    GoodsNoteTyped t = typed(QStringLiteral("1"));
    t.bomId = 7;
    t.outPrdId = 2;
    t.outQty = 150;
    const GoodsNoteSaved saved = save(k172(), *lines, t);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(rows("SP", "SPId = ? And Act2Id = 2 And AmtRct = 150 And File1Id = 7", {saved.spId}),
              1);
    EXPECT_EQ(rows("SPDet",
                   "SrNo = 1 And Rate = 10 And PrdId2 = 2 And QtyPrd2 = 2 And "
                   "RatePrd2 = 3"),
              1);
    EXPECT_EQ(numbers(QStringLiteral("Select Qty from SF2 Order By SrNo")), (QList<double>{5, 4}));
    // The offers: the bill's output with no rate, under each definition,
    // for the amount of the note.
    EXPECT_EQ(rows("LnkNew2"), 2);
    EXPECT_EQ(rows("LnkNew2", "SrNo = 0 And PrdId = 2 And Qty = 150 And Rate = 0 And Amt = 0"), 2);
    EXPECT_EQ(rows("LnkNew1", "DocAmt = 60 And TrnId = ?", {saved.spId}), 2);
    EXPECT_EQ(codeRows(), 0);
    EXPECT_EQ(rows("WTRate"), 0);
}

TEST_F(ProcessNoteTest, WithoutABillTheLinesOfferTheirReturnOrWhatTheyAccepted) {
    define(1, 172, 170, 3);
    struct Case {
        int mode;
        QList<double> prdQtyRateAmt;  // of the first line's offer
    };
    for (const Case& k : {Case{2, {2, 2, 3, 6}}, Case{0, {1, 5, 10, 50}}}) {
        SCOPED_TRACE(k.mode);
        exec(session->cnDat, QStringLiteral("Delete from LnkNew2"));
        auto lines = processLines();
        lines->settings.intBomMode = k.mode;
        const GoodsNoteSaved saved = save(k172(), *lines, typed(QString::number(k.mode + 1)));
        ASSERT_TRUE(saved.saved);
        QSqlQuery q =
            runQuery(session->cnDat,
                     QStringLiteral("Select PrdId, Qty, Rate, Amt from LnkNew2 Order By SrNo"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ((QList<double>{q.value(0).toDouble(), q.value(1).toDouble(),
                                 q.value(2).toDouble(), q.value(3).toDouble()}),
                  k.prdQtyRateAmt);
        EXPECT_EQ(rows("LnkNew2"), 2);
        EXPECT_EQ(rows("SP", "SPId = ? And Act2Id = 0 And File1Id = 0", {saved.spId}), 1);
    }
}

TEST_F(ProcessNoteTest, AReturnFromALinkStoresNoRateAndConsumesByItsUnitSystem) {
    exec(mst(), QStringLiteral("Update PrdMst Set UnitConv = 2.5, Unit2Id = 3 Where PrdId = 1"));
    define(9, 2, 126, 3);
    define(3, 126, 172, 3);
    offer(1, "11");
    struct Case {
        const char* unitSys;
        double consumed;
    };
    for (const Case& k : {Case{"1", 4}, Case{"2", 10}}) {
        SCOPED_TRACE(k.unitSys);
        GoodsNoteLines lines(k126());
        GoodsLinkHeader header;
        ASSERT_EQ(loadLinkedLines(*session, lines, {pick(1, 4, 5, 1)}, header, told), 1);
        const GoodsNoteColumns& c = lines.col();
        for (int column : {c.challan, c.received, c.accepted})
            EXPECT_EQ(lines.cell(0, column), QStringLiteral("4.00"));
        EXPECT_EQ(lines.cell(0, c.converted), QStringLiteral("10.00"));
        lines.settings.strUnitSys = QString::fromLatin1(k.unitSys);
        const GoodsNoteState linked{0, true, QStringLiteral("2"), 9};
        const GoodsNoteSaved saved =
            save(k126(), lines, typed(QString::fromLatin1(k.unitSys)), linked);
        ASSERT_TRUE(saved.saved);
        const QVariantList id{saved.spId};
        EXPECT_EQ(rows("SP", "SPId = ? And Act2Id = 2 And AmtRct = 0 And File1Id = 0", id), 1);
        EXPECT_EQ(
            rows("SPDet", "SPId = ? And Rate = 0 And Qty3 = 4 And Qty5 = 10 And Unit2Id = 3", id),
            1);
        EXPECT_EQ(rows("SF2",
                       "SF1Id In (Select SF1Id from SF1 where DocId = 126 And DocNo = ?) "
                       "And Rate = 0 And Qty = 4",
                       {saved.docNo}),
                  1);
        EXPECT_EQ(numbers(QStringLiteral("Select Qty + 1000 * Rate + 1000 * Amt from LnkNew2 "
                                         "where LnkNew1Id In (Select LnkNew1Id from LnkNew1 "
                                         "where DocType = '1' And DocId = 126 And TrnId = ? "
                                         "And DocAmt = 0)"),
                          id),
                  QList<double>{4});
        EXPECT_EQ(numbers(QStringLiteral("Select Qty + 1000 * Rate + 1000 * Amt from LnkTrn3 "
                                         "where LnkTrn1Id In (Select LnkTrn1Id from LnkTrn1 "
                                         "where TrnId = ?)"),
                          id),
                  QList<double>{k.consumed});
    }
}

TEST_F(ProcessNoteTest, AWriteLockElsewhereNamesTheNoteAndWritesNothing) {
    for (int kind : {172, 126}) {
        SCOPED_TRACE(kind);
        const GoodsNoteKind& k = *goodsNoteKind(kind);
        auto lines = linesOf(k, {{1, 5, 10}});
        const GoodsNoteSaved saved = save(k, *lines, typed(QString::number(kind)));
        ASSERT_TRUE(saved.saved);
        lines->setCell(0, k.col.accepted, "3");
        prompter().clear();
        {
            hal::test::ShortBusyTimeout shortWait;
            QSqlDatabase other =
                openDatabase(QStringLiteral("ProcessNoteLock"), session->strDatDbPath);
            ASSERT_TRUE(execSql(other, QStringLiteral("BEGIN IMMEDIATE")));
            const GoodsNoteState edited{saved.spId, false};
            EXPECT_FALSE(save(k, *lines, typed(QString::number(kind)), edited).saved);
            execSql(other, QStringLiteral("ROLLBACK"));
        }
        closeDatabase(QStringLiteral("ProcessNoteLock"));
        EXPECT_EQ(prompter().texts(), QStringList{kGoodsNoteLockedMessage + QStringLiteral("\r\n") +
                                                  QString::number(saved.spId)});
        EXPECT_EQ(prompter().titles(),
                  QStringList{QStringLiteral("Help message - Save bill after some time")});
        EXPECT_EQ(rows("SPDet", "SPId = ? And Qty3 = 5", {saved.spId}), 1);
    }
}

}  // namespace
}  // namespace hal::inventory
