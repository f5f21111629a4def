// Dispatch-note lines without a window: a product put on a line, the
// quantity against the stock (the note's own saved issue and its other lines
// counted) and the source balance, rate and amount, the row check, and the
// lines and header references a link load brings.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "inventory/challan_links.h"
#include "inventory/challan_save.h"
#include "inventory/dispatch_note_lines.h"
#include "inventory/dispatch_note_store.h"
#include "masters_fixture.h"
#include "platform/prompter.h"
#include "refusals.h"
#include "shown_after.h"

namespace hal::inventory {
namespace {

// Party 611 is the one account SetUp puts in ActMst. The rates, the saved note and the link offers
// below all refer to it.
constexpr long long kLnParty = 611;
constexpr long long kBolt = 1, kNut = 2;
// The common start of the stock refusal. Each test appends the stock figure it expects with two
// decimals, such as "5.00", so the rounding of the stock is checked along with the words.
const QString kShortMessage =
    QStringLiteral("The quantity you are issueing is more than balance Quantity ");

// Seeds one unit, two products and one party over the base fixture, and builds lines whose closing
// stock is read from the test's own databases, not from a fixed number as a plain lambda would
// give.
class DispatchLinesTest : public hal::test::MastersTest {
  protected:
    // The base SetUp has to run first, because the inserts use the session, the masters database
    // and the company id that come from it.
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) values "
                                   "(3, 'NUMBERS', 'NOS')"));
        // Both products carry unit 3, so a product put on a line is expected to show that unit's
        // short name, NOS. Names and codes are stored in capitals, which lets the tests look them
        // up in lower case.
        exec(mst(),
             QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                            "values (?, ?, 'BOLT M10', 'B10', 3), (?, ?, 'NUT M10', 'N10', 3)"),
             {kBolt, companyId, kNut, companyId});
        exec(mst(),
             QStringLiteral("Insert into ActMst (ActId, NewId, ActName, ActUsrCode1, "
                            "ActGrpId) values (?, ?, 'RAVI WORKS', 'RW1', 9)"),
             {kLnParty, companyId});
        // Several tests compare the prompter's texts with an exact list, so anything shown during
        // the set-up is dropped here.
        prompter().clear();
    }

    const QSqlDatabase& dat() const { return session->cnDat; }
    // Dates are counted from the first day of the financial year. The default of 10 days falls
    // after the party rates dated day(0) and the source documents dated day(1) to day(3).
    QDate day(int n = 10) const { return session->dtFinYrFr.addDays(n); }
    // The lookup result is dereferenced unchecked, so docId must be one that dispatchNoteKind
    // knows.
    const DispatchNoteKind& kind(int docId) { return *dispatchNoteKind(docId); }

    // The product id doubles as the row id, so a test calls this once for a product and changes
    // the quantity later with an Update.
    void openingStock(long long prdId, double qty) {
        exec(dat(),
             QStringLiteral("Insert into OpStk (OpStkId, NewId, OldId, DocId, PrdId, Qty, Rate) "
                            "Values (?, ?, ?, 85, ?, ?, 8)"),
             {prdId, companyId, yearId, prdId, qty});
    }

    // Lines of the kind with (product, quantity) rows and the entry row;
    // the stock as a note of the kind sees it (`editedSpId` its own).
    std::unique_ptr<ChallanLines> linesOf(int docId, const QList<std::pair<long long, double>>& ls,
                                          long long editedSpId = 0) {
        // The rate is set to 2.00 but the amount is left for a commit to work out. Two pairs give
        // rows 0 and 1 and an empty entry row 2.
        auto lines = std::make_unique<ChallanLines>(kind(docId).grid);
        const ChallanColumns& c = lines->col();
        int r = 0;
        for (const auto& [prd, qty] : ls) {
            // New lines already have a row 0, so a row is appended only from the second pair on.
            if (r > 0) lines->appendRow();
            lines->setCell(r, c.prdId, QString::number(prd));
            lines->setCell(r, c.qty, plainNumber(qty));
            lines->setCell(r, c.rate, QStringLiteral("2.00"));
            ++r;
        }
        lines->appendRow();
        // The stock is read afresh at each call, so rows written after the lines were built still
        // count. The lambda holds the fixture's this pointer, so the lines must not outlive the
        // test. A message from the read goes to the prompter, where a test comparing texts would
        // notice it.
        lines->closingStock = [this, editedSpId](long long prdId) {
            WriteResult told;
            const double stock = ChallanStock(*session, day(), editedSpId).of(prdId, told);
            told.show(prompter());
            return stock;
        };
        return lines;
    }
};

// Two rates apply to the bolt: 11 with account 0 and 12.5 for the party itself. With the party
// given, the party's own rate must win; with party 0 the other one is left.
TEST_F(DispatchLinesTest, AProductByNameTakesTheDatedPartyRateAndByCodeKeepsTheFigures) {
    exec(mst(),
         QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                        "ActId, SalRate) values (1, ?, ?, '1', ?, 0, 11), "
                        "(2, ?, ?, '2', ?, ?, 12.5)"),
         {companyId, kBolt, day(0).toString(Qt::ISODate), companyId, kBolt,
          day(0).toString(Qt::ISODate), kLnParty});
    // The lookup ignores case and outer spaces, so this finds 'BOLT M10'. The name cell still
    // keeps the text exactly as it was typed, spaces included.
    const GoodsProduct bolt = productByName(*session, QStringLiteral(" bolt m10 "));
    ASSERT_EQ(bolt.prdId, kBolt);
    // Both kinds start a new product at a quantity of one, but 159 writes it with two decimals.
    // One at 12.50 makes the amount 12.50 in either case.
    for (const auto& [docId, qty] : {std::pair{156, "1"}, std::pair{159, "1.00"}}) {
        ChallanLines lines(kind(docId).grid);
        const ChallanColumns& c = lines.col();
        putDispatchProduct(*session, kind(docId), lines, 0, bolt, QStringLiteral(" bolt m10 "),
                           false, day(), kLnParty);
        EXPECT_EQ(lines.cell(0, c.name), QStringLiteral(" bolt m10 "));
        EXPECT_EQ(lines.cell(0, c.code), QStringLiteral("B10"));
        EXPECT_EQ(lines.cell(0, c.unit), QStringLiteral("NOS"));
        EXPECT_EQ(lines.cell(0, c.qty), QString::fromLatin1(qty));
        EXPECT_EQ(lines.cell(0, c.rate), QStringLiteral("12.50"));
        EXPECT_EQ(lines.cell(0, c.amount), QStringLiteral("12.50"));
        EXPECT_EQ(lines.rows(), 2) << "a product on the entry row appends one";
        EXPECT_EQ(lines.cell(1, 0), QStringLiteral("2"));

        // By code on the same line: the name and unit change, the figures stay.
        lines.setCell(0, c.qty, QStringLiteral("3"));
        // The true flag marks entry by code. The nut has no rate row of its own, so the 12.50
        // still in the cell shows that the rate was not looked up again. Row 0 is no longer the
        // entry row, so no further row is appended.
        putDispatchProduct(*session, kind(docId), lines, 0,
                           productByCode(*session, QStringLiteral("n10")), QStringLiteral("n10"),
                           true, day(), kLnParty);
        EXPECT_EQ(lines.cell(0, c.name), QStringLiteral("NUT M10"));
        EXPECT_EQ(lines.cell(0, c.code), QStringLiteral("n10"));
        EXPECT_EQ(lines.cell(0, c.qty), QStringLiteral("3"));
        EXPECT_EQ(lines.cell(0, c.rate), QStringLiteral("12.50"));
        EXPECT_EQ(lines.rows(), 2);
    }
    // Without a party the general rate.
    ChallanLines lines(kind(157).grid);
    putDispatchProduct(*session, kind(157), lines, 0, bolt, QStringLiteral("BOLT M10"), false,
                       day(), 0);
    EXPECT_EQ(lines.cell(0, lines.col().rate), QStringLiteral("11.00"));
}

TEST_F(DispatchLinesTest, QuantitiesAreHeldToTheStockByTheKindsRule) {
    openingStock(kBolt, 5);
    // Just under ten on purpose: the stock is compared after rounding to two decimals, so 9.999
    // counts as 10.00 and a quantity of 10 passes.
    openingStock(kNut, 9.999);
    struct Case {
        const char* what;
        int docId;
        const char* mode;  // the company's stock control
        long long prdId;
        const char* typed;
        // Ok means that no answer is queued, since no question is expected.
        MsgAnswer answer;  // to a question
        // True when commitQuantity gives no refusal; the stored quantity is compared only then.
        bool taken;
        const char* stored;
        // Everything shown, in order, questions and refusals alike. An empty list with taken false
        // is a silent refusal.
        QStringList texts;
    };
    const QString shortOf5 = kShortMessage + QStringLiteral("5.00");
    // The 156, 152, 158, 157 and 159 cases run with control "0", yet 156 and 158 still refuse 7
    // against 5. Only 173 follows the setting: "0" lets 70 through, "1" refuses and "2" asks.
    const QList<Case> cases = {
        {"above the stock", 156, "0", kBolt, "7", MsgAnswer::Ok, false, "", {shortOf5}},
        {"the stock exactly", 152, "0", kBolt, "5", MsgAnswer::Ok, true, "5", {}},
        {"leading zeros", 158, "0", kBolt, "007", MsgAnswer::Ok, false, "", {shortOf5}},
        {"written plain", 157, "0", kBolt, "1.50", MsgAnswer::Ok, true, "1.5", {}},
        {"stock to two decimals", 159, "0", kNut, "10", MsgAnswer::Ok, true, "10", {}},
        {"zero refused silently", 156, "0", kBolt, "0", MsgAnswer::Ok, false, "", {}},
        {"173 without control", 173, "0", kBolt, "70", MsgAnswer::Ok, true, "70", {}},
        {"173 refusing", 173, "1", kBolt, "7", MsgAnswer::Ok, false, "", {shortOf5}},
        {"173 asking, No",
         173,
         "2",
         kBolt,
         "7",
         MsgAnswer::No,
         false,
         "",
         {shortOf5 + QStringLiteral("\rDo you want to continue?")}},
        {"173 asking, Yes",
         173,
         "2",
         kBolt,
         "7",
         MsgAnswer::Yes,
         true,
         "7",
         {shortOf5 + QStringLiteral("\rDo you want to continue?")}},
    };
    for (const Case& k : cases) {
        // The line starts at quantity 1 with its own product's stock behind it, and the typed
        // quantity replaces that 1.
        auto lines = linesOf(k.docId, {{k.prdId, 1}});
        lines->settings.stockControl = QString::fromLatin1(k.mode);
        prompter().clear();
        if (k.answer != MsgAnswer::Ok) prompter().answer(k.answer);
        // commitQuantity returns a refusal without showing it. shownRefusal puts its text on the
        // prompter, so one list covers both refusals and questions.
        const std::optional<Refusal> a = test::shownRefusal(
            lines->commitQuantity(0, QString::fromLatin1(k.typed), prompter()), prompter());
        // A zero quantity and a No to the question are refused without text, so there is no title
        // to compare.
        if (!test::refusalText(a).isEmpty()) {
            EXPECT_EQ(a->message.title, QStringLiteral("Stock control message")) << k.what;
        }
        EXPECT_EQ(!a, k.taken) << k.what;
        EXPECT_EQ(prompter().texts(), k.texts) << k.what;
        if (k.taken) {
            EXPECT_EQ(lines->cell(0, lines->col().qty), QString::fromLatin1(k.stored)) << k.what;
            // The rate from linesOf is 2.00, so the amount must be twice the stored quantity: 1.5
            // gives 3.00.
            EXPECT_EQ(lines->cell(0, lines->col().amount),
                      FormatAmount(postext::valueOf(QString::fromLatin1(k.stored)) * 2, 2))
                << k.what;
        }
    }
}

TEST_F(DispatchLinesTest, TheStockCountsTheNotesOwnSavedIssueAndItsOtherLines) {
    openingStock(kBolt, 8);
    const DispatchNoteKind& k = kind(156);
    auto first = linesOf(156, {{kBolt, 8}});
    // linesOf fills no unit cell, so the unit is set here before the line is saved.
    first->setCell(0, first->col().unitId, QStringLiteral("3"));
    DispatchNoteTyped t;
    t.docPref = QStringLiteral("DN");
    t.docNo = QStringLiteral("1");
    t.docDate = day();
    t.partyId = kLnParty;
    // The saved note issues all 8 of the opening stock. Its spId is what lets the next lines leave
    // this issue out of the count.
    const DispatchNoteSaved saved = SaveDispatchNote(*session, k, *first, t, {}, {});
    ASSERT_TRUE(saved.saved);

    // The saved note edited: its own 8 is stock it may issue again.
    auto edited = linesOf(156, {{kBolt, 1}}, saved.spId);
    EXPECT_FALSE(edited->commitQuantity(0, QStringLiteral("8"), prompter()));
    // A new note finds nothing left.
    auto fresh = linesOf(156, {{kBolt, 1}});
    // With no edited note the saved issue counts in full: 8 less 8 leaves 0, so even 1 is refused.
    EXPECT_TRUE(fresh->commitQuantity(0, QStringLiteral("1"), prompter()));

    // Two lines within the stock each do not pass together above it.
    exec(dat(), QStringLiteral("Update OpStk Set Qty = 13"));
    // The stock is now 13 less the saved 8, which is 5. Row 0 takes 4 of it, so row 1 may have 1
    // and its 4 is refused. The 1 already on row 1 is not counted against itself, or the message
    // would say 0.00.
    auto two = linesOf(156, {{kBolt, 4}, {kBolt, 1}});
    const std::optional<Refusal> second = two->commitQuantity(1, QStringLiteral("4"), prompter());
    EXPECT_TRUE(second);
    EXPECT_EQ(test::refusalText(second), kShortMessage + QStringLiteral("1.00"));
}

TEST_F(DispatchLinesTest, RatesAmountsRowChecksAndTheSourceBalance) {
    // Quantity 3 is used both ways: 3 at 12.5 makes 37.50, and an amount of 10 makes a rate of
    // 3.33, rounded to two decimals.
    auto lines = linesOf(157, {{kBolt, 3}});
    const ChallanColumns& c = lines->col();
    ASSERT_FALSE(lines->commitRate(0, QStringLiteral("12.5")));
    EXPECT_EQ(lines->cell(0, c.rate), QStringLiteral("12.50"));
    EXPECT_EQ(lines->cell(0, c.amount), QStringLiteral("37.50"));
    ASSERT_FALSE(lines->commitAmount(0, QStringLiteral("10")));
    EXPECT_EQ(lines->cell(0, c.rate), QStringLiteral("3.33"));
    // This kind takes no zero rate.
    EXPECT_TRUE(lines->commitRate(0, QStringLiteral("0")));

    // Leaving a row: the chargeable note wants an amount, the others a quantity.
    lines->setCell(0, c.amount, QStringLiteral("0.00"));
    // The amount cell is overwritten directly, past commitAmount, so that the row check meets a
    // zero it has to catch itself while quantity and rate are still filled.
    EXPECT_EQ(test::refusalText(lines->checkRow(0)), QStringLiteral("Amount should not be zero."));
    auto rejection = linesOf(156, {{kBolt, 0}});
    EXPECT_EQ(test::refusalText(rejection->checkRow(0)),
              QStringLiteral("Quantity should not be zero."));
    EXPECT_FALSE(rejection->checkRow(1)) << "the entry row";

    // A linked line: above its balance refused even with stock; a changed
    // rate needs a remark.
    openingStock(kBolt, 50);
    auto linked = linesOf(158, {{kBolt, 2}});
    linked->linked = true;
    // c is still the column map of the 157 lines, so this block relies on the 158 grid having its
    // balance, rate, source rate and remark in the same columns.
    linked->setCell(0, c.balance, QStringLiteral("3"));
    linked->setCell(0, c.srcRate, QStringLiteral("2"));
    // The stock of 50 would allow 4, so only the source balance of 3 can refuse it.
    const std::optional<Refusal> above = linked->commitQuantity(0, QStringLiteral("4"), prompter());
    EXPECT_EQ(test::refusalText(above),
              QStringLiteral("Quantity can not be more than balance quantity."));
    // The source rate "2" and the line's "2.00" are compared as numbers, so the different writing
    // asks for no remark.
    EXPECT_FALSE(linked->checkRow(0));
    linked->setCell(0, c.rate, QStringLiteral("2.50"));
    EXPECT_EQ(test::refusalText(linked->checkRow(0)), QStringLiteral("Please enter the remark."));
    linked->setCell(0, c.remark, QStringLiteral("revised"));
    EXPECT_FALSE(linked->checkRow(0));
}

// The captions are compared to the letter: 157 and 173 have two spaces before "(Linked)", 158 has
// one.
TEST(DispatchLinkCaptions, ALinkLoadNamesTheNoteLinked) {
    EXPECT_EQ(dispatchNoteKind(157)->loadedCaption,
              QStringLiteral("CHARGEABLE GOODS DISPATCH NOTE  (Linked)"));
    EXPECT_EQ(dispatchNoteKind(158)->loadedCaption, QStringLiteral("GDN - Returnable (Linked)"));
    EXPECT_EQ(dispatchNoteKind(173)->loadedCaption,
              QStringLiteral("GDN - Process & Return  (Linked)"));
}

// Adds source documents to link from. An offer row in LnkNew1 points through TrnId to its header
// in SP, and a picker row names the offer by its id.
class DispatchLinkFillTest : public DispatchLinesTest {
  protected:
    // A source offer (LnkNew1) of the party behind document `spId` of kind
    // `docId`, and that document's header.
    void source(long long offerId, int docId, const QString& cls, long long spId) {
        // The class is set on the document kind in the settings database. The three sources
        // otherwise carry the same figures, so a difference in the references loaded comes from
        // the source's kind and not from its data.
        exec(session->cnDatSet, QStringLiteral("Update DocIdDef Set DocType = ? where DocId = ?"),
             {cls, docId});
        // The offer is numbered SRC 42 and dated day(1), while the header below is HDR 7 with its
        // bill on day(2) and its DC on day(3). As no two agree, each expected value shows which
        // row it was read from.
        exec(dat(),
             QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                            "TrnId, DocId, DocPref, DocNo, DocDate, ActId) values (?, ?, ?, 9, "
                            "'1', ?, ?, 'SRC', 42, ?, ?)"),
             {offerId, companyId, yearId, spId, docId, day(1).toString(Qt::ISODate), kLnParty});
        exec(dat(),
             QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, DocPref, DocNo, PONo, "
                            "BillNo, BillDate, DcNo, DcDate, VehNo) values (?, ?, ?, ?, 'HDR', 7, "
                            "'PO9', 'B7', ?, 'DC5', ?, 'MH12')"),
             {spId, companyId, yearId, docId, day(2).toString(Qt::ISODate),
              day(3).toString(Qt::ISODate)});
    }
    // A picker row's cells go by position: quantity at 1, rate at 2, the offer id at 4 and the
    // tick at 5. The "88" at 8 is expected in column 16 of a 173 line.
    static QStringList pick(long long offerId, const char* qty, const char* rate,
                            const char* ticked = "1") {
        return {QStringLiteral("1"),
                QString::fromLatin1(qty),
                QString::fromLatin1(rate),
                QString(),
                QString::number(offerId),
                QString::fromLatin1(ticked),
                QString(),
                QString(),
                QStringLiteral("88")};
    }
};

TEST_F(DispatchLinkFillTest, LoadedLinesArePricedAndTheHeaderTakesTheKindsReferences) {
    source(21, 128, QStringLiteral("DLCH"), 921);  // a delivery challan
    source(22, 125, QStringLiteral("MRNS"), 922);  // a receipt note
    source(23, 165, QStringLiteral("SALE"), 923);  // an invoice

    struct Case {
        int docId;
        long long offer;
        QString billNo, dcNo;
        QDate billDate;
    };
    // From the challan (21), a 156 note takes the offer's number SRC42 as its DC. From the invoice
    // (23), 152 and 158 take SRC42 as the bill, with the offer's date. From the receipt note (22),
    // 173 takes the header's own number, HDR7, as the bill, where 156 takes B7.
    const QList<Case> cases = {
        {156, 21, QStringLiteral("B7"), QStringLiteral("SRC42"), day(2)},
        {156, 22, QStringLiteral("B7"), QStringLiteral("DC5"), day(2)},
        {152, 23, QStringLiteral("SRC42"), QStringLiteral("DC5"), day(1)},
        {157, 21, QStringLiteral("B7"), {}, day(2)},
        {158, 23, QStringLiteral("SRC42"), {}, day(1)},
        {173, 22, QStringLiteral("HDR7"), QStringLiteral("DC5"), day(2)},
        {173, 21, QStringLiteral("B7"), {}, day(2)},
    };
    for (const Case& k : cases) {
        const QString what = QStringLiteral("%1 from %2").arg(k.docId).arg(k.offer);
        ChallanLines lines(kind(k.docId).grid);
        ChallanLinkHeader h;
        // The load returns the number of lines made. The ShownAfter temporary lives to the end of
        // this expression, so told() stays valid for the whole load.
        ASSERT_EQ(loadChallanLinkLines(*session, lines, {pick(k.offer, "2.5", "0")}, day(),
                                       kLnParty, h, test::ShownAfter(prompter()).told()),
                  1);
        const ChallanColumns& c = lines.col();
        EXPECT_EQ(lines.cell(0, c.qty), QStringLiteral("2.5")) << qPrintable(what);
        // The offer's rate of 0 is loaded as 1, so 2.5 gives an amount of 2.50. The source rate
        // becomes 1 as well, so the two agree and the new line needs no remark.
        EXPECT_EQ(lines.cell(0, c.rate), QStringLiteral("1")) << qPrintable(what);
        EXPECT_EQ(lines.cell(0, c.amount), QStringLiteral("2.50")) << qPrintable(what);
        EXPECT_EQ(lines.cell(0, c.srcRate), QStringLiteral("1")) << qPrintable(what);
        EXPECT_EQ(lines.cell(0, c.balance), QStringLiteral("2.5")) << qPrintable(what);
        EXPECT_EQ(lines.cell(0, 16), k.docId == 173 ? QStringLiteral("88") : QString())
            << qPrintable(what);
        // value_or makes an absent reference and an empty one look alike here, so the empty
        // entries in the table stand for either.
        EXPECT_EQ(h.billNo.value_or(QString()), k.billNo) << qPrintable(what);
        EXPECT_EQ(h.billDate.value_or(QDate()), k.billDate) << qPrintable(what);
        EXPECT_EQ(h.dcNo.value_or(QString()), k.dcNo) << qPrintable(what);
        EXPECT_EQ(h.orderNo.value_or(QString()), QStringLiteral("PO9")) << qPrintable(what);
        EXPECT_EQ(h.vehNo.value_or(QString()), QStringLiteral("MH12")) << qPrintable(what);
    }

    // A priced offer keeps its rate, two decimals; the source rate plain.
    ChallanLines priced(kind(157).grid);
    ChallanLinkHeader h;
    loadChallanLinkLines(*session, priced, {pick(21, "3", "12.5")}, day(), kLnParty, h,
                         test::ShownAfter(prompter()).told());
    EXPECT_EQ(priced.cell(0, priced.col().rate), QStringLiteral("12.50"));
    EXPECT_EQ(priced.cell(0, priced.col().srcRate), QStringLiteral("12.5"));
    EXPECT_EQ(priced.cell(0, priced.col().amount), QStringLiteral("37.50"));

    // Nothing ticked: one empty row numbered 1 and the header untouched.
    ChallanLinkHeader untouched;
    // The same lines are loaded again while they still hold the priced row, which shows that a
    // load clears the old rows even when it brings none.
    EXPECT_EQ(loadChallanLinkLines(*session, priced, {pick(21, "3", "12.5", "0")}, day(), kLnParty,
                                   untouched, test::ShownAfter(prompter()).told()),
              0);
    EXPECT_EQ(priced.rows(), 1);
    EXPECT_EQ(priced.cell(0, 0), QStringLiteral("1"));
    EXPECT_FALSE(priced.hasProduct(0));
    EXPECT_FALSE(untouched.billNo.has_value());
}

TEST_F(DispatchLinkFillTest, TheProcessReturnNoteStepsPerPickerRowAndShowsFailedReads) {
    source(22, 125, QStringLiteral("MRNS"), 922);
    // Only the second and fourth rows are ticked, so the count of lines and the count of steps
    // come out different.
    const QList<QStringList> five = {pick(22, "1", "5", "0"), pick(22, "2", "5"),
                                     pick(22, "3", "5", "0"), pick(22, "4", "5"),
                                     pick(22, "5", "5", "0")};
    ChallanLines lines(kind(173).grid);
    ChallanLinkHeader h;
    QList<int> steps;
    EXPECT_EQ(loadChallanLinkLines(*session, lines, five, day(), kLnParty, h,
                                   test::ShownAfter(prompter()).told(),
                                   [&steps](int row) { steps.append(row); }),
              2);
    // The callback gets the picker row's number from 1, for unticked rows too: five steps for two
    // lines loaded.
    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 4, 5}));

    // The source document's header and the product master cannot be read:
    // the process-and-return note says so for each read and still loads the
    // lines with what it has; the other kinds pass over it silently.
    exec(dat(), QStringLiteral("Alter table SP rename to SPGone"));
    // Renaming the tables makes the reads fail for the rest of the test, so this has to stay after
    // the load that needs them.
    exec(mst(), QStringLiteral("Alter table PrdMst rename to PrdMstGone"));
    for (int docId : {173, 157}) {
        prompter().clear();
        ChallanLines failing(kind(docId).grid);
        ChallanLinkHeader partial;
        EXPECT_EQ(loadChallanLinkLines(*session, failing, {pick(22, "2", "5")}, day(), kLnParty,
                                       partial, test::ShownAfter(prompter()).told()),
                  1);
        // Quantity 2 and rate 5 come from the picker row, so the amount is right even without the
        // product master.
        EXPECT_EQ(failing.cell(0, failing.col().amount), QStringLiteral("10.00"));
        EXPECT_FALSE(partial.billNo.has_value());
        if (docId != 173) {
            EXPECT_TRUE(prompter().texts().isEmpty()) << docId;
            continue;
        }
        const QStringList texts = prompter().texts();
        // Stops the test here if the count is off, because the texts are indexed below.
        ASSERT_EQ(texts.size(), 2);
        for (const QString& text : texts) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("(showing in grid) "))) << qPrintable(text);
        }
        // The order matters: the product master is read before the source document's header, so
        // its message comes first.
        EXPECT_TRUE(texts[0].contains(QStringLiteral("PrdMst"))) << qPrintable(texts[0]);
        EXPECT_TRUE(texts[1].contains(QStringLiteral("SP"))) << qPrintable(texts[1]);
        EXPECT_EQ(prompter().titles(), (QStringList{QStringLiteral("Information message"),
                                                    QStringLiteral("Information message")}));
    }
}

}  // namespace
}  // namespace hal::inventory
