// Bills of material: the rules by which documents find a bill, the checks
// before a save, the save with its numbers and quantities, and the deletion.
#include <gtest/gtest.h>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "masters_fixture.h"
#include "production/bom.h"
#include "schema/schema.h"

namespace hal::production {
namespace {

// Product ids written by SetUp, which inserts PrdId 1 to 6. A further product must stay in that
// range or the loop there must grow.
constexpr long long kOut = 1, kSteel = 2, kPaint = 3, kScrap = 4;

// Holds the steps the bill tests share: a draft bill, a save that must succeed, and a single value
// read back by SQL. Tests that need a state the save would not write change the rows by SQL
// afterwards.
class BomTest : public test::MastersTest {
  protected:
    // The base goes first, because the inserts use its masters database and company id. The unit
    // id 3 written here is the one the drafts use for their output and input.
    void SetUp() override {
        MastersTest::SetUp();
        // Products with two quantity decimals (PrdExt1 "0122").
        for (long long id = 1; id <= 6; ++id)
            exec(mst(),
                 QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, "
                                "PrdExt1) values (?, ?, ?, ?, 3, '0122')"),
                 {id, companyId, QStringLiteral("ITEM %1").arg(id), QStringLiteral("C%1").arg(id)});
        // Messages left by the preparation are dropped, so a test that expects an empty prompter
        // sees only its own.
        prompter().clear();
    }
    // A bill as the entry screen hands it over.
    Bom draft(long long prdId, const QDate& date, const QString& pref = QStringLiteral("BM"),
              long long no = 0) {
        // One output of product `prdId` made from one input of steel. Tests change single fields
        // of it, so it must pass ValidateBom as it stands.
        Bom b;
        b.docPref = pref;
        // A `no` of 0 asks for the next free number now, not at the save. Two drafts of one prefix
        // made before either is saved would therefore hold the same number.
        b.docNo = no ? no : nextBomNo(*session, pref);
        b.docDate = date;
        b.outPrdId = prdId;
        b.outQty = 1;
        b.outUnitId = 3;
        // The fields are product, unit, gross quantity, waste, net and rate. The net is handed
        // over as 0 on purpose to the tests that read 8.5 back: the save works it out as 10 - 1.5.
        b.inputs << BomInput{kSteel, 3, 10, 1.5, 0, 12};
        return b;
    }
    // Takes the bill by value, so the id the save gives reaches the caller only as the return
    // value and the caller's draft can be saved again as a new bill. A test that needs the changed
    // number calls SaveBom itself.
    long long saved(Bom b) {
        const WriteResult r = SaveBom(*session, b);
        EXPECT_TRUE(r.ok) << r.message().toStdString();
        return b.id;
    }
    // Reads the first value of a query on the masters database, going through shownRead with this
    // test's prompter.
    QVariant value(const QString& sql, const QVariantList& v = {}) {
        return shownRead(prompter(),
                         [&](WriteResult& st) { return GetSqlValue(mst(), sql, v, st); });
    }
};

// Pins which column holds which quantity, since the names do not tell: of an input, IPQty2 is the
// gross 10, IPQty1 the waste 1.5 and IPQty the net 8.5.
TEST_F(BomTest, SaveStoresGrossWasteNetAndByProductQuantities) {
    Bom b = draft(kOut, QDate(2023, 4, 20));
    // Product, unit, quantity and rate; a by-product has neither waste nor net.
    b.byProducts << BomByProduct{kScrap, 3, 2.5, 4};
    b.secondUnitForPending = true;
    const long long id = saved(b);
    ASSERT_GT(id, 0);
    QSqlQuery in = runQuery(mst(),
                            QStringLiteral("Select IPQty2, IPQty1, IPQty, SrNo, BOM2Ext2 "
                                           "from BOM2 where BOM1Id = ?"),
                            {id});
    ASSERT_TRUE(in.next());
    EXPECT_DOUBLE_EQ(in.value(0).toDouble(), 10);
    EXPECT_DOUBLE_EQ(in.value(1).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(in.value(2).toDouble(), 8.5);
    EXPECT_EQ(in.value(3).toInt(), 1);
    // The column is written as one blank, not as empty or null.
    EXPECT_EQ(in.value(4).toString(), QStringLiteral(" "));
    QSqlQuery by =
        runQuery(mst(), QStringLiteral("Select BPQty, BPQty2 from BOM3 where BOM1Id = ?"), {id});
    ASSERT_TRUE(by.next());
    // A by-product's quantity goes to BPQty2, while BPQty stays 0. A reader of BPQty would find
    // nothing made.
    EXPECT_EQ(by.value(0).toInt(), 0);
    EXPECT_DOUBLE_EQ(by.value(1).toDouble(), 2.5);
    EXPECT_EQ(value(QStringLiteral("Select LocId from BOM1 where BOM1Id = ?"), {id}).toInt(), 0);
    // The flag secondUnitForPending is kept as the text "2" when it is set, and reading the bill
    // back below turns it into true again.
    EXPECT_EQ(value(QStringLiteral("Select BOM1Ext2 from BOM1 where BOM1Id = ?"), {id}).toString(),
              QStringLiteral("2"));

    // Read back whole, by number and by id.
    const auto back = findBom(*session, QStringLiteral(" bm "), b.docNo);
    // The bill was saved under "BM" and is asked for as " bm ", so the search has to ignore case
    // and outer blanks.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, id);
    ASSERT_EQ(back->inputs.size(), 1);
    EXPECT_DOUBLE_EQ(back->inputs[0].net, 8.5);
    ASSERT_EQ(back->byProducts.size(), 1);
    EXPECT_DOUBLE_EQ(back->byProducts[0].qty, 2.5);
    EXPECT_TRUE(back->secondUnitForPending);
    // Prefix and number are joined without a blank; the number is 1 because this is the first bill
    // of the prefix.
    EXPECT_EQ(billNumberText(*back), QStringLiteral("BM1"));
}

// The net is quantity less waste, rounded to the given decimals, and a waste that leaves nothing
// is refused.
TEST_F(BomTest, WasteMustStayBelowTheQuantity) {
    EXPECT_DOUBLE_EQ(netInputQty(10, 1.5, 2), 8.5);
    // 1 - 0.3333 is 0.6667, which two decimals make 0.67.
    EXPECT_DOUBLE_EQ(netInputQty(1, 0.3333, 2), 0.67);
    // Waste equal to the quantity is already too much, because the net would be 0. A negative
    // waste gets the same message, while 9.99 of 10 passes with 0.01 left.
    EXPECT_EQ(wasteRefusal(10, 10), kWasteMessage);
    EXPECT_EQ(wasteRefusal(10, 12), kWasteMessage);
    EXPECT_EQ(wasteRefusal(10, -1), kWasteMessage);
    EXPECT_TRUE(wasteRefusal(10, 9.99).isEmpty());
    EXPECT_TRUE(wasteRefusal(10, 0).isEmpty());
}

// A quantity or waste typed on a line of the bill window: what is refused,
// what is said, and the cell's and the net's texts.
TEST(BomLineFigure, RefusesOrGivesTheCellAndTheNet) {
    struct Case {
        const char* what;
        bool waste, byProduct;
        // `typed` is the figure just entered and `other` the one already on the line: the waste
        // when a quantity is typed, the quantity when a waste is typed.
        double typed, other;
        bool accepted;
        QString refusal, text, net;
    };
    // A quantity of 0 and any negative figure are turned down with an empty refusal, so the window
    // has nothing to say; only waste that reaches the quantity brings the message. For a
    // by-product the other figure is ignored, as the 99 shows, and no net text is given.
    const QList<Case> cases = {
        {"quantity", false, false, 10, 1.5, true, {}, "10.00", "8.50"},
        {"quantity 0", false, false, 0, 0, false, {}, {}, {}},
        {"quantity under the waste", false, false, 1, 1.5, false, kWasteMessage, {}, {}},
        {"by-product quantity", false, true, 2.5, 99, true, {}, "2.50", {}},
        {"negative by-product quantity", false, true, -1, 0, false, {}, {}, {}},
        {"waste", true, false, 0.333, 1, true, {}, "0.33", "0.67"},
        {"no waste", true, false, 0, 4, true, {}, "0.00", "4.00"},
        {"negative waste", true, false, -1, 4, false, {}, {}, {}},
        {"waste of the whole quantity", true, false, 4, 4, false, kWasteMessage, {}, {}},
    };
    for (const Case& c : cases) {
        // The last argument is the number of decimals: a waste of 0.333 on a quantity of 1 gives
        // the cell "0.33" and the net "0.67".
        const BomLineFigure f = bomLineFigure(c.waste, c.typed, c.other, c.byProduct, 2);
        EXPECT_EQ(f.accepted, c.accepted) << c.what;
        EXPECT_EQ(f.refusal, c.refusal) << c.what;
        EXPECT_EQ(f.text, c.text) << c.what;
        EXPECT_EQ(f.net, c.net) << c.what;
    }
}

// The second quantity of the output asks to convert the first only where
// it disagrees with the first times the factor.
TEST(BomConversionQuestion, AskedOnlyWhereTheQuantitiesDisagree) {
    // The factor stands in the text without decimals, so the wording depends on how the number is
    // formatted.
    const QString asked =
        QStringLiteral("Do you want to convert first quantity as per conversion factor 12 ?");
    // 2 times 12 is 24, not 30, so the question is put. A first quantity of 0 asks too, as 0 times
    // 12 is not 1, but a second quantity or factor of 0 leaves nothing to convert.
    EXPECT_EQ(conversionQuestion(2, 30, 12), asked);
    EXPECT_EQ(conversionQuestion(0, 1, 12), asked);
    EXPECT_EQ(conversionQuestion(2.5, 30, 12), QString());  // they agree
    EXPECT_EQ(conversionQuestion(2, 0, 12), QString());     // no second quantity
    EXPECT_EQ(conversionQuestion(2, 30, 0), QString());     // no factor
}

// A bill's lines into the window's cells and back: quantities to the
// product's decimals, rates to two, the unit's short name; a product the
// list does not hold shows no code or name.
TEST(BomLineCells, ShowALinesFiguresAndReadThemBack) {
    // The last figure of a product is its quantity decimals: 3 gives steel "10.000", while the 0
    // of scrap still shows two, as "2.00".
    const QList<BomProduct> products = {{2, "ST", "STEEL", 3, "KG", 0, {}, 0, 3},
                                        {4, "SC", "SCRAP", 5, "PCS", 0, {}, 0, 0}};
    Bom bom;
    // The second input names product 9, which the list lacks, to show that an unknown product
    // neither drops the line nor loses its ids.
    bom.inputs << BomInput{2, 3, 10, 1.5, 8.5, 12.345} << BomInput{9, 3, 1, 0, 1, 0};
    bom.byProducts << BomByProduct{4, 5, 2, 3.5};
    const QList<QStringList> in = bomLineCells(bom, false, products);
    ASSERT_EQ(in.size(), 2);
    // After an empty first cell come code, name, quantity, unit, waste, net and rate, then the
    // product id and unit id that reading back relies on.
    EXPECT_EQ(in[0], (QStringList{
                         {}, "ST", "STEEL", "10.000", "KG", "1.500", "8.500", "12.35", "2", "3"}));
    // Without a product the quantities fall back to two decimals. The unit still reads "KG",
    // because unit 3 is named by the steel entry of the same list.
    EXPECT_EQ(in[1], (QStringList{{}, {}, {}, "1.00", "KG", "0.00", "1.00", "0.00", "9", "3"}));
    const QList<QStringList> by = bomLineCells(bom, true, products);
    // By-product rows are two cells shorter, having no waste or net, so rate and ids stand further
    // left. The flag passed must match the kind of row, both here and when reading back.
    EXPECT_EQ(by, (QList<QStringList>{{{}, "SC", "SCRAP", "2.00", "PCS", "3.50", "4", "5"}}));

    // Both calls fill the same bill, each adding only its own kind of line.
    Bom back;
    readBomLineCells(in, false, back);
    readBomLineCells(by, true, back);
    ASSERT_EQ(back.inputs.size(), 2);
    EXPECT_EQ(back.inputs[0].prdId, 2);
    EXPECT_DOUBLE_EQ(back.inputs[0].waste, 1.5);
    EXPECT_DOUBLE_EQ(back.inputs[0].net, 8.5);
    // The rate returns as 12.35, not 12.345: the cell's text is the source, so what it rounded
    // away is gone.
    EXPECT_DOUBLE_EQ(back.inputs[0].rate, 12.35);
    ASSERT_EQ(back.byProducts.size(), 1);
    EXPECT_EQ(back.byProducts[0].unitId, 5);
    EXPECT_DOUBLE_EQ(back.byProducts[0].qty, 2);
    EXPECT_DOUBLE_EQ(back.byProducts[0].rate, 3.5);
}

// Each prefix counts for itself, and a number is one above the highest used: after 4 comes 5, even
// though 1 to 3 were never taken.
TEST_F(BomTest, NumbersFollowThePrefixTrimmedAndUpperCased) {
    EXPECT_EQ(nextBomNo(*session, QString()), 1);
    saved(draft(kOut, QDate(2023, 4, 1), QStringLiteral("BM"), 4));
    EXPECT_EQ(nextBomNo(*session, QStringLiteral(" bm ")), 5);
    EXPECT_EQ(nextBomNo(*session, QStringLiteral("XY")), 1);

    Bom lower = draft(kPaint, QDate(2023, 4, 1), QStringLiteral(" bm "));
    // The draft has its number already, before the next bill takes it; the clash tested here
    // depends on this order.
    ASSERT_EQ(lower.docNo, 5);
    // Another user takes 5 meanwhile: the save moves on to 6 without a word.
    saved(draft(kScrap, QDate(2023, 4, 1), QStringLiteral("BM"), 5));
    // SaveBom is called directly, since the new number is written into the bill passed and the
    // helper would change only its copy.
    ASSERT_TRUE(SaveBom(*session, lower).ok);
    EXPECT_EQ(lower.docNo, 6);
    // The prefix is stored as typed, blanks and small letters included. Trimming and upper-casing
    // belong to the comparison, so a search by plain equality would miss this bill.
    EXPECT_EQ(
        value(QStringLiteral("Select DocPref from BOM1 where BOM1Id = ?"), {lower.id}).toString(),
        QStringLiteral(" bm "));
    EXPECT_TRUE(prompter().texts().isEmpty());
}

// Each case spoils one thing in an otherwise valid bill and expects the exact text, title and
// field to focus. The titles differ in their capitals, and the comparison is exact.
TEST_F(BomTest, ValidateBomRefusesInOrder) {
    // This bill of 1 April is what the "same day" case runs into; the drafts of the other cases
    // are dated 2 April to keep clear of it.
    saved(draft(kOut, QDate(2023, 4, 1)));
    struct Case {
        const char* what;
        // The flag stands for an empty number box on the screen, which the bill itself can't show,
        // as its number is a plain integer.
        std::function<void(Bom&, bool&)> change;
        const char* message;
        const char* title;
        const char* focus;
    };
    const QList<Case> cases = {
        {"number", [](Bom&, bool& empty) { empty = true; }, "Please enter the document number.",
         "Validation message", "TxtDocNo"},
        {"product", [](Bom& b, bool&) { b.outPrdId = 0; }, "Please select the Output Product.",
         "Validation message", "TxtPrdCode"},
        {"quantity", [](Bom& b, bool&) { b.outQty = 0; }, "Output quantity can not be zero.",
         "Validation Message", "TxtQty"},
        {"same day", [](Bom& b, bool&) { b.docDate = QDate(2023, 4, 1); },
         "Can't Save. Record found for selected OutPut Product and date.", "validation Message",
         "TxtPrdCode"},
        {"no inputs",
         [](Bom& b, bool&) {
             // A by-product alone does not count as a product selected; at least one input is
             // needed.
             b.inputs.clear();
             b.byProducts << BomByProduct{kScrap, 3, 1, 0};
         },
         "Please select at least one product.", "Validation message", "Fg"},
        {"zero line", [](Bom& b, bool&) { b.inputs << BomInput{kPaint, 3, 0, 0, 0, 0}; },
         "Input Quantity can not be zero.", "Validation Message", "Fg"},
    };
    for (const Case& c : cases) {
        Bom b = draft(kOut, QDate(2023, 4, 2));
        bool empty = false;
        c.change(b, empty);
        const auto r = ValidateBom(*session, b, empty);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->message.text, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(r->message.title, QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(r->message.icon, MsgIcon::Exclamation) << c.what;
        EXPECT_EQ(r->focus, QString::fromUtf8(c.focus)) << c.what;
    }
    const auto zero = [&] {
        Bom b = draft(kOut, QDate(2023, 4, 2));
        b.inputs << BomInput{kPaint, 3, 0, 0, 0, 0};
        return ValidateBom(*session, b, false);
    }();
    // Rows count from 0: the draft's own input is row 0 and the zero line added after it is row 1.
    EXPECT_EQ(zero->row, 1);
    // The unchanged draft passes, so each refusal above comes from the change its case made.
    EXPECT_FALSE(ValidateBom(*session, draft(kOut, QDate(2023, 4, 2)), false));
    // The bill itself does not clash with its own date on a rewrite.
    auto own = findBom(*session, QStringLiteral("BM"), 1);
    ASSERT_TRUE(own);
    EXPECT_FALSE(ValidateBom(*session, *own, false));
}

// BillFinder answers for one date with the newest bill dated on or before it; newestBillOf looks
// at no date at all.
TEST_F(BomTest, RuleOneTakesTheNewestBillOnTheDateRuleTwoTheNewestOfAll) {
    const long long april = saved(draft(kOut, QDate(2023, 4, 1)));
    const long long may = saved(draft(kOut, QDate(2023, 5, 1)));
    BillFinder apr15(*session, QDate(2023, 4, 15));
    // On 15 April the May bill does not exist yet, so April's answers. On 1 May the May bill
    // counts from its own day, and before the first bill the answer is 0.
    EXPECT_EQ(apr15.billOf(kOut), april);
    EXPECT_EQ(BillFinder(*session, QDate(2023, 5, 1)).billOf(kOut), may);
    EXPECT_EQ(BillFinder(*session, QDate(2023, 3, 31)).billOf(kOut), 0);
    WriteResult st;
    EXPECT_EQ(newestBillOf(*session, kOut, st), may);

    // Two bills of one date (written past the entry's check): the larger id.
    exec(mst(), QStringLiteral("Update BOM1 set DocDate = '2023-04-01' where BOM1Id = ?"), {may});
    EXPECT_EQ(BillFinder(*session, QDate(2023, 4, 15)).billOf(kOut), std::max(april, may));

    // A bill without inputs is never found by date.
    const long long bare = saved(draft(kPaint, QDate(2023, 4, 1)));
    // The input line is taken away by SQL after a normal save, leaving a header alone. Reading
    // such a bill by its id gives nothing either.
    exec(mst(), QStringLiteral("Delete from BOM2 where BOM1Id = ?"), {bare});
    EXPECT_EQ(BillFinder(*session, QDate(2023, 4, 15)).billOf(kPaint), 0);
    EXPECT_FALSE(readBom(mst(), bare));

    // A bill written before the location had its default is found once the
    // structure upgrade has filled it.
    const long long old = saved(draft(kScrap, QDate(2023, 4, 1)));
    exec(mst(), QStringLiteral("Update BOM1 set LocId = Null where BOM1Id = ?"), {old});
    // A null location matches no bill in the search, so the bill stays hidden until applyTable has
    // put the default in.
    EXPECT_EQ(BillFinder(*session, QDate(2023, 4, 15)).billOf(kScrap), 0);
    ASSERT_TRUE(schema::applyTable(mst(), schema::Role::Masters, QStringLiteral("BOM1")).ok);
    EXPECT_EQ(BillFinder(*session, QDate(2023, 4, 15)).billOf(kScrap), old);

    const BillQuantities q = billQuantities(mst(), april, st);
    ASSERT_TRUE(q.found);
    EXPECT_DOUBLE_EQ(q.outQty, 1);
    ASSERT_EQ(q.rows.size(), 1);
    EXPECT_EQ(q.rows[0].prdId, kSteel);
    // The quantity handed on is the net 8.5, not the gross 10, so callers must not take the waste
    // off again.
    EXPECT_DOUBLE_EQ(q.rows[0].qty, 8.5);
    EXPECT_DOUBLE_EQ(q.rows[0].rate, 12);
}

// A reader over many dates keeps what it read of a product: asked later for
// a date its newest bills do not answer, it reads the product again.
TEST_F(BomTest, RuleOneAnswersEveryDateInAnyOrderAsTheOneDateFinderDoes) {
    const long long april = saved(draft(kOut, QDate(2023, 4, 1)));
    const long long may = saved(draft(kOut, QDate(2023, 5, 1)));
    const long long june = saved(draft(kOut, QDate(2023, 6, 1)));
    const struct {
        QDate on;
        long long bill;
    } asked[] = {
        {QDate(2023, 6, 15), june}, {QDate(2023, 4, 15), april}, {QDate(2023, 3, 31), 0},
        {QDate(2023, 5, 1), may},   {QDate(2023, 7, 1), june},   {QDate(2023, 5, 31), may},
    };
    // One reader serves the whole list, while BillFinder is built anew for each date. The list
    // starts with June and then goes back to April, so bills kept from the first question can't
    // answer the second.
    DatedBills bills(*session);
    for (const auto& a : asked) {
        EXPECT_EQ(bills.billOf(kOut, a.on), a.bill) << a.on.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(BillFinder(*session, a.on).billOf(kOut), a.bill)
            << a.on.toString(Qt::ISODate).toStdString();
    }
    // A bill id of 0 may mean no bill or a failed read; this tells the two apart for the run
    // above.
    EXPECT_FALSE(bills.failed());

    // A date stored empty comes before every date; no date finds only such a bill.
    const long long undated = saved(draft(kScrap, QDate(2023, 4, 1)));
    exec(mst(), QStringLiteral("Update BOM1 set DocDate = '' where BOM1Id = ?"), {undated});
    EXPECT_EQ(BillFinder(*session, QDate()).billOf(kScrap), undated);
    EXPECT_EQ(BillFinder(*session, QDate()).billOf(kOut), 0);
    // The empty date sorts before 1 January 2023, so the undated bill also answers an ordinary
    // date when nothing newer exists.
    EXPECT_EQ(BillFinder(*session, QDate(2023, 1, 1)).billOf(kScrap), undated);
    // A new reader, so its answers rest on what is stored now and not on what the one above has
    // kept.
    DatedBills fresh(*session);
    EXPECT_EQ(fresh.billOf(kScrap, QDate()), undated);
    EXPECT_EQ(fresh.billOf(kOut, QDate()), 0);
}

// Here the search goes from an input to the bill using it. Both bills take in steel but make
// different products, so the output tells which one was chosen.
TEST_F(BomTest, RuleFourTakesTheNewestBillThatTakesTheInputIn) {
    const long long april = saved(draft(kOut, QDate(2023, 4, 1)));
    const long long may = saved(draft(kPaint, QDate(2023, 5, 1)));
    struct Case {
        QDate date;
        long long bom, out;
    };
    for (const Case& c : {Case{QDate(2023, 3, 31), 0, 0}, Case{QDate(2023, 4, 15), april, kOut},
                          Case{QDate(2023, 5, 1), may, kPaint}}) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const std::optional<InputBill> bill = billTakingIn(*session, kSteel, c.date);
        // No bill is shown as 0 for both ids, which lets the first case share the loop.
        EXPECT_EQ(bill ? bill->bomId : 0, c.bom);
        EXPECT_EQ(bill ? bill->outPrdId : 0, c.out);
        if (bill) {
            EXPECT_DOUBLE_EQ(bill->outQty, 1);
            EXPECT_DOUBLE_EQ(bill->inQty, 8.5);  // the net quantity
        }
    }
    // Scrap is an input of neither bill, so even a date that covers both finds nothing.
    EXPECT_FALSE(billTakingIn(*session, kScrap, QDate(2023, 5, 1)));
    // Two of one date: the larger id.
    exec(mst(), QStringLiteral("Update BOM1 set DocDate = '2023-04-01'"));
    EXPECT_EQ(billTakingIn(*session, kSteel, QDate(2023, 4, 15))->bomId, std::max(april, may));
    // The bill's lines keep their own numbers.
    EXPECT_EQ(readBom(mst(), april)->inputs.value(0).srNo, 1);
}

// A save of a bill with an id replaces all its lines but leaves its number alone, and a save with
// id 0 adds a new bill.
TEST_F(BomTest, EditRewritesLinesAndKeepsTheNumberDeleteTakesAll) {
    Bom b = draft(kOut, QDate(2023, 4, 1));
    b.byProducts << BomByProduct{kScrap, 3, 1, 0};
    const long long id = saved(b);
    auto shown = readBom(mst(), id);
    ASSERT_TRUE(shown);
    shown->docNo = 99;  // never rewritten
    shown->inputs << BomInput{kPaint, 3, 4, 0, 0, 0};
    // The stored by-product must go as well: a rewrite that only added or changed lines would
    // leave it behind.
    shown->byProducts.clear();
    ASSERT_TRUE(SaveBom(*session, *shown).ok);
    auto again = readBom(mst(), id);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->docNo, 1);
    EXPECT_EQ(again->inputs.size(), 2);
    EXPECT_TRUE(again->byProducts.isEmpty());

    // Copying a bill is saving its content under the screen's own number.
    Bom copy = *again;
    // The id decides between rewriting and adding; left as it was, the save would overwrite the
    // first bill.
    copy.id = 0;
    // 7 is free and is kept, although the next number would be 2. Only a number already taken is
    // moved on.
    copy.docNo = 7;
    copy.docDate = QDate(2023, 6, 1);
    const long long seven = saved(copy);
    auto seventh = readBom(mst(), seven);
    ASSERT_TRUE(seventh);
    EXPECT_EQ(seventh->docNo, 7);
    EXPECT_EQ(seventh->inputs.size(), 2);
    EXPECT_EQ(readBom(mst(), id)->docNo, 1);

    ASSERT_TRUE(DeleteBom(*session, id).ok);
    // Header, inputs and by-products are separate tables, and a deletion has to empty all three.
    for (const char* t : {"BOM1", "BOM2", "BOM3"})
        EXPECT_EQ(count(mst(), QString::fromLatin1(t), QStringLiteral("BOM1Id = ?"), {id}), 0) << t;

    // A bill deleted by another user while it was edited is not written again.
    Bom gone = *seventh;
    ASSERT_TRUE(DeleteBom(*session, seven).ok);
    // The id is still set, so this is a rewrite that finds no header. It must fail with its own
    // flag rather than add the bill afresh.
    const WriteResult r = SaveBom(*session, gone);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.deletedMeanwhile);
    // The lines must not be written before the missing header is noticed, or they would stay
    // without a bill.
    EXPECT_EQ(count(mst(), QStringLiteral("BOM2"), QStringLiteral("BOM1Id = ?"), {seven}), 0);
}

// The newest rate dated on or before the day is proposed: 12 on 20 April, and 15 on 20 May, after
// the change of 1 May. A product without a rate gets 0.
TEST_F(BomTest, InputRateIsTheNewestGeneralPurchaseRateOnTheDate) {
    for (const auto& [id, date, rate] :
         QList<std::tuple<int, const char*, double>>{{1, "2023-04-01", 12}, {2, "2023-05-01", 15}})
        exec(mst(),
             QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                            "PurRate) values (?, ?, ?, '1', ?, ?)"),
             {id, companyId, kSteel, QString::fromLatin1(date), rate});
    EXPECT_DOUBLE_EQ(proposedInputRate(*session, kSteel, QDate(2023, 4, 20)), 12);
    EXPECT_DOUBLE_EQ(proposedInputRate(*session, kSteel, QDate(2023, 5, 20)), 15);
    EXPECT_DOUBLE_EQ(proposedInputRate(*session, kPaint, QDate(2023, 4, 20)), 0);
}

}  // namespace
}  // namespace hal::production
