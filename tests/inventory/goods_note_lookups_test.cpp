// What a receipt note reads: numbering and the series through the document
// controller, products and packing methods, the default rate of a new line,
// the window's settings and a saved note.
#include <gtest/gtest.h>

#include "core/result_notes.h"
#include "core/shown.h"
#include "inventory/goods_note_lookups.h"
#include "masters/product_lookup.h"
#include "masters_fixture.h"
#include "platform/prompter.h"
#include "stock/doc_lookups.h"

namespace hal::inventory {
namespace {

class GoodsNoteLookupsTest : public hal::test::MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) values "
                                   "(3, 'NUMBERS', 'NOS')"));
        addPrd(1, "STEEL BOLT", "SB1", "0030");
        addPrd(2, "Steel Bolt ", "SB2", "0020");  // the same name, a higher id
        exec(mst(), QStringLiteral("Insert into PackMst (TypeId, PackType) values (2, 'BOX')"));
        exec(mst(),
             QStringLiteral("Insert into PrdPack (PrdPackId, NewId, PrdId, TypeId, PackQty) "
                            "values (1, ?, 1, 2, 12.5)"),
             {companyId});
        prompter().clear();
    }
    void addPrd(long long id, const char* name, const char* code, const char* ext1) {
        exec(mst(),
             QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, "
                            "PrdExt1, UnitConv) values (?, ?, ?, ?, 3, ?, 2.5)"),
             {id, companyId, QString::fromLatin1(name), QString::fromLatin1(code),
              QString::fromLatin1(ext1)});
    }
    // A note of the kind with one line of product 1.
    long long addNote(long long spId, int docId, const QString& pref, long long no,
                      const QString& stts = QStringLiteral("1")) {
        exec(session->cnDat,
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                            "SttsId, Act1Id) values (?, ?, ?, ?, ?, ?, '2023-05-02', ?, 0)"),
             {spId, docId, companyId, yearId, pref, no, stts});
        exec(session->cnDat,
             QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Qty1, Qty2, "
                            "Qty3, UnitId, Rate) values (?, ?, 1, 1, 10, 10, 2, 8, 3, 12.5)"),
             {spId, spId});
        return spId;
    }
};

TEST_F(GoodsNoteLookupsTest, NumberingSearchAndSeriesOfAKind) {
    for (int no = 1; no <= 41; ++no)
        if (no != 7) addNote(no, 125, QStringLiteral("GR"), no);
    addNote(100, 199, QStringLiteral("GR"), 60);  // another kind's series

    ScriptedPrompter& p = prompter();
    QString prefix = QStringLiteral(" gr "), number;
    long long shown = 0;
    QString begunWith;
    DocumentScreen w;
    w.prefix = [&] { return prefix; };
    w.number = [&] { return number; };
    w.setPrefix = [&](const QString& t) { prefix = t; };
    w.setNumber = [&](const QString& t) { number = t; };
    w.shown = [&] { return shown; };
    w.applyMode = [](DocMode, bool) {};
    w.show = [&](long long id) { shown = id; };
    w.numberEmptied = [] {};
    w.beginNew = [&](const QString&, const QString& n) { begunWith = n; };
    w.addDeclined = [] {};
    w.seriesEmpty = [&] { shown = 0; };
    w.cleared = [] {};
    w.focusPrefix = [] {};
    DocumentController doc(goodsNoteDocumentKind(*session, *goodsNoteKind(125), p), w, p);

    doc.prefixLeft().show(p);
    EXPECT_EQ(number, QStringLiteral("42"));
    number = QStringLiteral("12/3");
    doc.numberLeft();
    EXPECT_EQ(shown, 12);
    number = QStringLiteral("12.5");
    p.answer(MsgAnswer::Yes);
    doc.numberLeft();
    ASSERT_EQ(p.texts(), QStringList{kGrnQuestion});
    EXPECT_EQ(p.titles(), QStringList{QStringLiteral("Question")});
    EXPECT_EQ(begunWith, QStringLiteral("12.5"));
    EXPECT_EQ(wholeDocNo(begunWith), QStringLiteral("12"));
    EXPECT_EQ(wholeDocNo(QStringLiteral("2.5")), QStringLiteral("2"));
    EXPECT_EQ(wholeDocNo(QStringLiteral("3.5")), QStringLiteral("4"));

    // The first Next on the last note opens the series at its first note.
    p.clear();
    shown = 41;
    doc.walk(true);
    EXPECT_EQ(shown, 1);
    shown = 41;
    doc.walk(true);
    EXPECT_EQ(p.texts(), QStringList{QStringLiteral("Last GRN of the series")});

    p.clear();
    doc.closeSeries();
    prefix = QStringLiteral("NONE");
    doc.walk(true);
    EXPECT_EQ(p.texts(), QStringList{QStringLiteral("No records")});
    EXPECT_EQ(p.titles(), QStringList{kGrnSearchTitle});
}

TEST_F(GoodsNoteLookupsTest, ProductsPacksAndUnits) {
    const GoodsProduct byCode = productByCode(*session, QStringLiteral(" sb1 "));
    EXPECT_EQ(byCode.prdId, 1);
    EXPECT_EQ(byCode.decimals, 3);
    EXPECT_EQ(byCode.unitName, QStringLiteral("NOS"));
    EXPECT_EQ(productByName(*session, QStringLiteral("steel bolt")).prdId, 1);  // lowest id
    EXPECT_EQ(productByCode(*session, QStringLiteral("SB1' or '1'='1")).prdId, 0);
    EXPECT_EQ(productUnitConv(*session, 1), 2.5);

    // The receipt note takes a packing method as typed.
    EXPECT_EQ(lookPack(*session, QStringLiteral("box"), true).id, 2);
    EXPECT_EQ(lookPack(*session, QStringLiteral("box "), true).id, 0);  // the text as typed
    EXPECT_EQ(
        shownRead(prompter(), [&](WriteResult& told) { return CalQty(*session, 1, 2, 4, told); }),
        50);
    EXPECT_EQ(
        shownRead(prompter(), [&](WriteResult& told) { return CalQty(*session, 2, 2, 4, told); }),
        0);
    EXPECT_EQ(lookUnit(*session, QStringLiteral(" nos")).id, 3);
}

TEST_F(GoodsNoteLookupsTest, DefaultRateFromTheNewestOrder) {
    WriteResult read;
    EXPECT_EQ(defaultLineRate(*session, 1, true, read), QStringLiteral("0.00"));
    auto order = [&](long long id, const char* date, double rate) {
        exec(session->cnDat,
             QStringLiteral("Insert into SPOrd (SPOrdId, DocId, NewId, OldId, DocDate, ETRate, "
                            "PackChrgRate, LessOthRate, STaxRate) values (?, 2, ?, ?, ?, 2, 1, "
                            "5, 4)"),
             {id, companyId, yearId, QString::fromLatin1(date)});
        exec(session->cnDat,
             QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, Rate, "
                            "EDRate) values (?, ?, 1, 1, 5, ?, 10)"),
             {id, id, rate});
    };
    order(1, "2023-04-10", 80);
    order(3, "2023-05-01", 90);
    order(2, "2023-05-01", 100);  // the same day: the highest id counts
    order(4, "2023-05-01", 100);
    EXPECT_EQ(defaultLineRate(*session, 1, true, read), QStringLiteral("110.55408"));
    EXPECT_EQ(defaultLineRate(*session, 1, false, read), QStringLiteral("100.00"));
    EXPECT_TRUE(read.ok);
}

TEST_F(GoodsNoteLookupsTest, SettingsOfTheWindow) {
    exec(session->cnSet,
         QStringLiteral("Insert into DocSet (DocSetId, NewId, LocId, DocId, Set1) values (1, ?, 0, "
                        "199, '2')"),
         {companyId});
    exec(
        session->cnSet,
        QStringLiteral("Insert into SysSet (SysSetId, NewId, LocId, Set1) values (1, ?, 0, '001')"),
        {companyId});
    WriteResult told;
    const GoodsNoteSettings rejection =
        readGoodsNoteSettings(*session, *goodsNoteKind(199), 0, told);
    EXPECT_TRUE(rejection.hideRates);
    EXPECT_EQ(rejection.intQCOn, 1);
    EXPECT_FALSE(rejection.qcLocks());
    EXPECT_FALSE(readGoodsNoteSettings(*session, *goodsNoteKind(125), 0, told).hideRates);
    EXPECT_TRUE(told.notes.isEmpty());
}

TEST_F(GoodsNoteLookupsTest, SavedNoteShown) {
    addNote(5, 125, QStringLiteral("GR"), 5, QStringLiteral("2"));
    GoodsNoteHeader h;
    GoodsNoteLines lines(*goodsNoteKind(125));
    WriteResult told;
    ASSERT_TRUE(loadGoodsNote(*session, *goodsNoteKind(125), 5, h, lines, told));
    EXPECT_TRUE(h.linked());
    EXPECT_EQ(shownCaption(*goodsNoteKind(125), h.linked()),
              QStringLiteral("Non Returnable GRN   (Linked)"));
    ASSERT_EQ(lines.rows(), 2);
    const GoodsNoteColumns& c = lines.col();
    EXPECT_EQ(lines.cell(0, c.accepted), QStringLiteral("8.000"));
    EXPECT_EQ(lines.cell(0, c.rejected), QStringLiteral("2.000"));
    EXPECT_EQ(lines.cell(0, c.rate), QStringLiteral("12.50"));
    EXPECT_EQ(lines.cell(0, c.amount), QStringLiteral("100.00"));
    EXPECT_EQ(lines.cell(0, c.unit), QStringLiteral("NOS"));
    EXPECT_EQ(lines.cell(1, 0), QStringLiteral("2"));
    // Not a note of another kind.
    EXPECT_FALSE(loadGoodsNote(*session, *goodsNoteKind(199), 5, h, lines, told));
    EXPECT_TRUE(told.notes.isEmpty());
}

}  // namespace
}  // namespace hal::inventory
