// The shared stock and link steps of the save recipe, once, with a table
// over the kinds that use them: each row maps a document's lines the way
// its kind does (every line, a line that posts nothing, several inputs of
// one line, its own stock header) and the rows it leaves are checked.
#include <gtest/gtest.h>

#include "docstore_fixture.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "store/postings.h"
#include "store/save_recipe.h"

namespace hal::test {
namespace {

constexpr int kDispatchKind = 128, kInvoiceKind = 165, kGoodsKind = 125, kReceiptKind = 180;

// A document of two lines: 1 + 2 free of product 100 and 2 of product 101,
// both at 10.50.
DocumentSave twoLines(const Document& doc) {
    DocumentSave save;
    save.doc = doc;
    save.doc.lines[0].qty1 = 2;
    save.net = Money::fromPaise(3150);
    return save;
}

StockMapping secondLineOnly() {
    StockMapping m = StockMapping::linesAsStored();
    m.lines = [](const DocumentLine& d, int i) {
        return i == 1 ? QList<StockLine>{StockMapping::asStored(d)} : QList<StockLine>{};
    };
    return m;
}

StockMapping postsNothing(StockMapping::WhenEmpty whenEmpty, PostingEngine engine) {
    StockMapping m = StockMapping::linesAsStored();
    m.lines = [](const DocumentLine&, int) { return QList<StockLine>{}; };
    m.engine = engine;
    m.whenEmpty = whenEmpty;
    return m;
}

class SaveStepsTest : public DocStoreTest {
  protected:
    // Saves (or saves again) through the shared steps; the failure, if any.
    WriteResult run(DocumentSave& save, const std::optional<StockMapping>& stock,
                    const std::optional<LinkMapping>& links = std::nullopt) {
        DocStore& store = docStoreOf(*session);
        SaveRecipe recipe;
        addDocumentSteps(recipe, store, save);
        if (stock) addStockStep(recipe, store, save, *stock);
        if (links) addLinkSteps(recipe, store, session->cnMst, save, *links);
        return recipe.run(cnDat).failure;
    }
    // The quantities of the stock lines of a document's posting to `engine`.
    QList<double> postedQuantities(long long spId, PostingEngine engine) {
        const bool wip = engine == PostingEngine::WorkInProcess;
        QSqlQuery q = runQuery(
            cnDat,
            QStringLiteral("Select L.Qty from MdlsDefM M Join %1 L On L.%2 = M.EngnFrTrnId "
                           "where M.MdlFrTrnId = ? And M.EngnId = ? Order By L.%3")
                .arg(wip ? QStringLiteral("PSF2") : QStringLiteral("SF2"),
                     wip ? QStringLiteral("PSF1Id") : QStringLiteral("SF1Id"),
                     wip ? QStringLiteral("PSF2Id") : QStringLiteral("SF2Id")),
            {spId, int(engine)});
        QList<double> out;
        while (q.next()) out << q.value(0).toDouble();
        return out;
    }
    // The offered lines of a document under every definition: "product qty amount".
    QStringList offeredLines(long long spId) {
        QSqlQuery q = runQuery(cnDat,
                               QStringLiteral("Select L.PrdId, L.Qty, L.Amt from LnkNew1 H Join "
                                              "LnkNew2 L On L.LnkNew1Id = H.LnkNew1Id where "
                                              "H.TrnId = ? Order By L.LnkNew2Id"),
                               {spId});
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3")
                       .arg(q.value(0).toLongLong())
                       .arg(q.value(1).toDouble())
                       .arg(q.value(2).toDouble());
        return out;
    }
};

// The stock step as each kind maps its lines: what its store and work in
// process postings hold after a save and after an edit.
TEST_F(SaveStepsTest, TheStockStepPostsEachKindsMappingOfItsLines) {
    struct Case {
        const char* kind;
        int docId;
        StockMapping stock;
        std::optional<StockMapping> edit;  // the mapping of a second save, when the case edits
        QList<double> store, workInProcess;
        long long stockHeaders;  // SF1 and PSF1 rows left
        QString status;          // the store header's SttsId, when one is left
    };
    StockMapping consumption;  // two inputs of each line produced, to work in process
    consumption.engine = PostingEngine::WorkInProcess;
    consumption.lines = [](const DocumentLine& d, int i) {
        return QList<StockLine>{StockLine{d.srNo, 200, d.qty * 2, 1, 1.0, 0},
                                StockLine{d.srNo, 201 + i, d.qty * 3, 1, 1.0, 0}};
    };
    LinkMapping order;
    order.family = kLinkFamilyOrder;
    LinkMapping openOrder = order;
    openOrder.offers = false;
    const Case cases[] = {
        {"sales invoice: every line with its free quantity",
         kInvoiceKind,
         {},
         {},
         {3, 2},
         {},
         1,
         kStatusFromLink},
        {"dispatch note: the lines as stored, under status 1",
         kDispatchKind,
         StockMapping::linesAsStored(),
         {},
         {1, 2},
         {},
         1,
         QStringLiteral("1")},
        {"goods note: a line not accepted posts nothing",
         kGoodsKind,
         secondLineOnly(),
         {},
         {2},
         {},
         1,
         QStringLiteral("1")},
        {"goods note: nothing accepted, never posted",
         kGoodsKind,
         postsNothing(StockMapping::WhenEmpty::KeepPosted, PostingEngine::Store),
         {},
         {},
         {},
         0,
         {}},
        {"goods note: nothing accepted any more keeps its stock document",
         kGoodsKind,
         StockMapping::linesAsStored(),
         postsNothing(StockMapping::WhenEmpty::KeepPosted, PostingEngine::Store),
         {},
         {},
         1,
         QStringLiteral("1")},
        {"receipt from production: each line's inputs to work in process",
         kReceiptKind,
         consumption,
         {},
         {},
         {2, 3, 4, 6},
         1,
         {}},
        {"receipt from production: an edit that consumes nothing",
         kReceiptKind,
         consumption,
         postsNothing(StockMapping::WhenEmpty::RemoveEdited, PostingEngine::WorkInProcess),
         {},
         {},
         0,
         {}},
    };
    long long docNo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DocumentSave save = twoLines(makeDocument(c.docId, QStringLiteral("S"), ++docNo, 2));
        save.doc.header.sttsId = kStatusFromLink;
        ASSERT_TRUE(run(save, c.stock)) << c.kind;
        if (c.edit) {
            save.isNew = false;
            ASSERT_TRUE(run(save, *c.edit));
        }
        const long long spId = save.doc.header.spId;
        EXPECT_EQ(postedQuantities(spId, PostingEngine::Store), c.store);
        EXPECT_EQ(postedQuantities(spId, PostingEngine::WorkInProcess), c.workInProcess);
        EXPECT_EQ(count(QStringLiteral("SF1"), QStringLiteral("DocNo = ?"), {docNo}) +
                      count(QStringLiteral("PSF1"), QStringLiteral("DocNo = ?"), {docNo}),
                  c.stockHeaders);
        if (!c.status.isEmpty()) {
            EXPECT_EQ(count(QStringLiteral("SF1"), QStringLiteral("DocNo = ? And SttsId = ?"),
                            {docNo, c.status}),
                      1);
            EXPECT_EQ(count(QStringLiteral("SF1"), QStringLiteral("SF1Id = ?"), {save.sf1Id}), 1);
        }
    }

    // A document that does not update stock keeps its tie, naming no stock
    // document, whatever its kind maps.
    DocumentSave still = twoLines(makeDocument(kInvoiceKind, QStringLiteral("N"), 1, 2));
    still.doc.header.upStk = kNoStockMovement;
    ASSERT_TRUE(run(still, StockMapping::linesAsStored()));
    EXPECT_EQ(still.sf1Id, 0);
    EXPECT_TRUE(postedQuantities(still.doc.header.spId, PostingEngine::Store).isEmpty());
    EXPECT_EQ(count(QStringLiteral("MdlsDefM"), QStringLiteral("MdlFrTrnId = ? And EngnId = 2"),
                    {still.doc.header.spId}),
              1);
}

// The link steps as each kind maps its lines: what it offers, under which
// kind's definitions, and what it consumes.
TEST_F(SaveStepsTest, TheLinkStepsOfferAndConsumeEachKindsMappingOfItsLines) {
    addLinkDefinition(kDispatchKind, kInvoiceKind);
    addLinkDefinition(130, kInvoiceKind);  // the process challan's
    addLinkDefinition(kGoodsKind, kInvoiceKind);
    // A definition in the orders' family whose base is the sales order (1).
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, "
                                       "DocId1, DocType2, DocId2, BaseEdit) Values "
                                       "(90, ?, 'Orders', ?, 1, '1', ?, 2)"),
                        {kCompany, kLinkFamilyOrder, kInvoiceKind}));
    struct Case {
        const char* kind;
        int docId;
        LinkMapping links;
        QStringList offered;
    };
    LinkMapping vendor;
    vendor.baseDocId = 130;
    LinkLine output;
    output.prdId = 300;
    output.qty = 5;
    output.rate = 2;
    output.amt = 10.0;
    LinkMapping bill;
    bill.offeredInstead = QList<LinkLine>{output};
    LinkMapping accepted;
    accepted.offered = [](const DocumentLine& d, int i) {
        return i == 0 ? std::nullopt : std::optional(linkLineOf(d, i));
    };
    LinkMapping unrounded;
    unrounded.offered = [](const DocumentLine& d, int i) {
        LinkLine l = linkLineOf(d, i);
        l.rate = 10.555;
        l.amt = l.rate * l.qty;
        return std::optional(l);
    };
    LinkMapping order;
    order.family = kLinkFamilyOrder;
    LinkMapping openOrder = order;
    openOrder.offers = false;
    const Case cases[] = {
        {"dispatch note: every line with its free quantity",
         kDispatchKind,
         {},
         {"100 3 10.5", "101 2 21"}},
        {"opening stock with a vendor: under the process challan's definitions",
         219,
         vendor,
         {"100 3 10.5", "101 2 21"}},
        {"process challan to a bill: the bill's product in place of its lines",
         130,
         bill,
         {"300 5 10"}},
        {"goods note: a line not accepted offers nothing", kGoodsKind, accepted, {"101 2 21"}},
        {"chargeable dispatch note: amounts unrounded",
         kDispatchKind,
         unrounded,
         {"100 3 31.665", "101 2 21.11"}},
        {"sales invoice: the base of no definition offers nothing", kInvoiceKind, {}, {}},
        {"sales order: under the definitions of the orders' family",
         1,
         order,
         {"100 3 10.5", "101 2 21"}},
        {"sales order in the documents' family: the base of no definition", 1, {}, {}},
        {"open order: offers nothing", 1, openOrder, {}},
    };
    long long docNo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DocumentSave save = twoLines(makeDocument(c.docId, QStringLiteral("L"), ++docNo, 2));
        ASSERT_TRUE(run(save, std::nullopt, c.links));
        EXPECT_EQ(offeredLines(save.doc.header.spId), c.offered);
        EXPECT_EQ(count(QStringLiteral("LnkNew1"), QStringLiteral("TrnId = ? And DocType <> ?"),
                        {save.doc.header.spId, c.links.family}),
                  0);
    }
}

// What a document made from links took: its lines against the offers they
// were drawn from, checked again first, and an edit of a consumed base
// refused where the kind guards it.
TEST_F(SaveStepsTest, TheConsumptionStepTakesFromTheOffersItsLinesCameFrom) {
    const long long def = addLinkDefinition(kDispatchKind, kInvoiceKind);
    DocumentSave base = twoLines(makeDocument(kDispatchKind, QStringLiteral("DC"), 1, 2));
    ASSERT_TRUE(run(base, std::nullopt, LinkMapping{}));
    auto offer = runQuery(cnDat, QStringLiteral("Select LnkNew1Id from LnkNew1"));
    ASSERT_TRUE(offer.next());
    const long long offerId = offer.value(0).toLongLong();

    auto made = [&](long long docNo) {
        DocumentSave inv = twoLines(makeDocument(kInvoiceKind, QStringLiteral("I"), docNo, 2));
        LinkMapping m;
        m.consumes = true;
        m.agQDefId = def;
        m.offerOfLine = {offerId, 0};  // the second line typed by hand
        return std::pair{inv, m};
    };

    // A source gone meanwhile: refused, nothing written.
    auto [gone, refused] = made(1);
    refused.checkSources = [&](const QList<ConsumedOffer>& offers, WriteResult& st) {
        EXPECT_EQ(offers.size(), 1);
        st.refuse(QStringLiteral("gone"));
    };
    EXPECT_EQ(run(gone, std::nullopt, refused).refusal, QStringLiteral("gone"));
    EXPECT_EQ(count(QStringLiteral("SP"), QStringLiteral("DocId = ?"), {kInvoiceKind}), 0);

    auto [inv, takes] = made(2);
    ASSERT_TRUE(run(inv, std::nullopt, takes));
    EXPECT_GT(inv.lnkTrn1Id, 0);
    EXPECT_EQ(count(QStringLiteral("LnkTrn3"), QStringLiteral("LnkTrn1Id = ?"), {inv.lnkTrn1Id}),
              1);
    EXPECT_EQ(count(QStringLiteral("SP"), QStringLiteral("SPId = ? And SttsId = ?"),
                    {inv.doc.header.spId, kStatusFromLink}),
              1);

    // The consumed base saved again: refused where the kind guards it (its
    // definition forbids the edit), written where it does not.
    base.isNew = false;
    EXPECT_EQ(run(base, std::nullopt, LinkMapping{}).refusal, kLinkNoEditMessage);
    LinkMapping unguarded;
    unguarded.guardConsumedBase = false;
    EXPECT_TRUE(run(base, std::nullopt, unguarded));
}

}  // namespace
}  // namespace hal::test
