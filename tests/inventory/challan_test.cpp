// The challan's line rules without a window: rate and amount following each
// other, the quantity against stock by kind, the row check and the net.
#include <gtest/gtest.h>

#include "inventory/challan.h"
#include "inventory/challan_links.h"
#include "inventory/challan_lookups.h"
#include "inventory/challan_save.h"
#include "inventory/dispatch_note_store.h"
#include "platform/prompter.h"
#include "refusals.h"

namespace hal::inventory {
// A named namespace: the test program compiles its sources in batches.
namespace challan_test {

// A line of product 7 with the quantity given, the product's decimals in
// its column where the kind has one.
ChallanLines lineOf(int docId, const QString& qty, int decimals = 0) {
    ChallanLines l(*challanKind(docId));
    l.setCell(0, l.col().prdId, QStringLiteral("7"));
    l.setCell(0, l.col().name, QStringLiteral("STEEL BOLT"));
    l.setCell(0, l.col().qty, qty);
    if (l.col().decimals >= 0) l.setCell(0, l.col().decimals, QString::number(decimals));
    l.keepEntryRow();
    return l;
}

TEST(ChallanLinesTest, RateAndAmountFollowEachOther) {
    struct Case {
        const char* qty;
        bool rate;  // the rate typed, else the amount
        const char* typed;
        const char* rateAfter;
        const char* amountAfter;
    };
    const Case cases[] = {
        {"4", true, "12.5", "12.50", "50.00"},
        {"4", false, "51", "12.75", "51.00"},
        {"3", false, "10", "3.33", "10.00"},  // the rate rounded, the amount as typed
    };
    for (const Case& c : cases) {
        ChallanLines l = lineOf(128, QString::fromLatin1(c.qty));
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_FALSE((c.rate ? l.commitRate(0, typed) : l.commitAmount(0, typed)));
        EXPECT_EQ(l.cell(0, l.col().rate), QString::fromLatin1(c.rateAfter)) << c.typed;
        EXPECT_EQ(l.cell(0, l.col().amount), QString::fromLatin1(c.amountAfter)) << c.typed;
        EXPECT_EQ(l.netTotal(), QString::fromLatin1(c.amountAfter));
    }
}

TEST(ChallanLinesTest, ZeroRateOnlyOnAProcessKindThatAllowsIt) {
    ChallanLines sale = lineOf(128, QStringLiteral("2"));
    const std::optional<Refusal> refused = sale.commitRate(0, QStringLiteral("0"));
    EXPECT_TRUE(refused);
    EXPECT_TRUE(test::refusalText(refused).isEmpty());  // refused silently: the editor stays open
    EXPECT_TRUE(sale.commitAmount(0, QStringLiteral("0")));

    ChallanLines process = lineOf(130, QStringLiteral("2"));
    EXPECT_TRUE(process.commitRate(0, QStringLiteral("0")));
    process.settings.docSet1 = QStringLiteral("2000000");
    process.settings.docSetMode = 2;
    EXPECT_FALSE(process.commitRate(0, QStringLiteral("0")));
    EXPECT_EQ(process.cell(0, process.col().amount), QStringLiteral("0.00"));
    // A rate below 0 is taken too, and the row check stops the line it makes.
    EXPECT_FALSE(process.commitRate(0, QStringLiteral("-5")));
    EXPECT_EQ(process.cell(0, process.col().amount), QStringLiteral("-10.00"));
    EXPECT_EQ(test::refusalText(process.checkRow(0)), QStringLiteral("Amount should not be zero."));
}

TEST(ChallanLinesTest, QuantityAgainstStockByKind) {
    ScriptedPrompter prompter;
    // Stock of 3 against a quantity of 5.
    auto withStock = [](ChallanLines& l, const char* mode) {
        l.closingStock = [](long long) { return 3.0; };
        l.settings.stockControl = QString::fromLatin1(mode);
    };
    ChallanLines allowed = lineOf(128, {});
    withStock(allowed, "0");
    allowed.setCell(0, allowed.col().rate, QStringLiteral("12.50"));
    EXPECT_FALSE(allowed.commitQuantity(0, QStringLiteral("5"), prompter));
    EXPECT_EQ(allowed.cell(0, allowed.col().qty), QStringLiteral("5"));
    EXPECT_EQ(allowed.cell(0, allowed.col().amount), QStringLiteral("62.50"));
    EXPECT_TRUE(allowed.commitQuantity(0, QStringLiteral("0"), prompter));

    ChallanLines refused = lineOf(128, {});
    withStock(refused, "1");
    const std::optional<Refusal> a = refused.commitQuantity(0, QStringLiteral("5"), prompter);
    EXPECT_TRUE(a);
    EXPECT_EQ(test::refusalText(a),
              QStringLiteral("The stock of STEEL BOLT is 3.00 and you are trying to "
                             "issue quantity is 5.\rCan not issue more than stock?"));
    EXPECT_EQ(a->message.title, QStringLiteral("Stock control message"));
    EXPECT_EQ(a->message.icon, MsgIcon::Exclamation);

    ChallanLines asked = lineOf(130, {});
    withStock(asked, "2");
    prompter.answer(MsgAnswer::No);
    EXPECT_TRUE(asked.commitQuantity(0, QStringLiteral("5"), prompter));
    prompter.answer(MsgAnswer::Yes);
    EXPECT_FALSE(asked.commitQuantity(0, QStringLiteral("5"), prompter));
    EXPECT_EQ(asked.cell(0, asked.col().qty), QStringLiteral("5.00"));  // two decimals by default

    // The resale challan always refuses; the vendor's opening stock never tests.
    ChallanLines resale = lineOf(131, {}, 3);
    withStock(resale, "0");
    EXPECT_EQ(test::refusalText(resale.commitQuantity(0, QStringLiteral("5"), prompter)),
              QStringLiteral("The quantity you are issueing is more than balance Quantity 3.000"));
    ChallanLines vendor = lineOf(219, {}, 3);
    withStock(vendor, "1");
    EXPECT_FALSE(vendor.commitQuantity(0, QStringLiteral("5"), prompter));
    EXPECT_EQ(vendor.cell(0, vendor.col().qty), QStringLiteral("5.000"));
}

// A linked line of 5 against a source balance of 4, with stock to spare and
// the stock control that would let any quantity through: the balance still
// refuses, at entry and before the save, in each kind's words.
TEST(ChallanLinesTest, ALinkedLineIsHeldToItsSourceBalance) {
    struct Case {
        int docId;
        const char* autoEntry;
        const char* atEntry;
        const char* beforeSave;  // "": the kind has no recheck
    } cases[] = {
        {128, "3", "Quantity can not be more than balance quantity of its base document.",
         "Sorry, In 1 row for product STEEL BOLT Quantity is becoming more than balance quantity "
         "of based document."},
        {130, "", "Quantity can not be more than balance quantity.",
         "Sorry, In 1 row for product STEEL BOLT Quantity is becoming more than balance."},
        {131, "", "Quantity can not be more than balance quantity.", ""},
    };
    ScriptedPrompter prompter;
    for (const Case& c : cases) {
        ChallanLines l = lineOf(c.docId, QStringLiteral("5"), 2);
        l.linked = true;
        l.setCell(0, l.col().balance, QStringLiteral("4"));
        l.closingStock = [](long long) { return 100.0; };
        l.settings.stockControl = QStringLiteral("1");
        l.settings.autoEntryMode = QString::fromLatin1(c.autoEntry);
        const std::optional<Refusal> entry = l.commitQuantity(0, QStringLiteral("5"), prompter);
        EXPECT_EQ(test::refusalText(entry), QString::fromLatin1(c.atEntry)) << c.docId;
        if (entry) EXPECT_EQ(entry->message.title, QStringLiteral("Validation Message"));
        EXPECT_FALSE(l.commitQuantity(0, QStringLiteral("4"), prompter)) << c.docId;
        if (!*c.beforeSave) continue;
        l.setCell(0, l.col().qty, QStringLiteral("5"));
        const std::optional<Refusal> save = CheckAllIssueQty(l, prompter);
        EXPECT_EQ(test::refusalText(save), QString::fromLatin1(c.beforeSave)) << c.docId;
        ASSERT_TRUE(save);
        EXPECT_EQ(save->message.title, QStringLiteral("Stock control message"));
        EXPECT_EQ(save->row, 0);
    }
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST(ChallanLinesTest, RowCheckByKindAndTheRemarkOfALinkedLine) {
    ChallanLines sale = lineOf(128, QStringLiteral("2"));
    EXPECT_EQ(test::refusalText(sale.checkRow(0)), QStringLiteral("Amount should not be zero."));
    EXPECT_FALSE(sale.checkRow(1));  // the entry row
    ChallanLines process = lineOf(130, QStringLiteral("2"));
    EXPECT_FALSE(process.checkRow(0));  // a zero amount passes
    ChallanLines resale = lineOf(131, {});
    EXPECT_EQ(test::refusalText(resale.checkRow(0)),
              QStringLiteral("Quantity should not be zero."));

    sale.linked = true;
    sale.setCell(0, sale.col().srcRate, QStringLiteral("10.00"));
    sale.commitRate(0, QStringLiteral("11"));
    const std::optional<Refusal> a = sale.checkRow(0);
    EXPECT_EQ(test::refusalText(a), QStringLiteral("Please enter the remark."));
    EXPECT_EQ(a->message.title, QStringLiteral("Validation Message"));
    sale.setCell(0, sale.col().remark, QStringLiteral("price revised"));
    EXPECT_FALSE(sale.checkRow(0));
}

TEST(ChallanLinesTest, RemovingALineMovesTheRestUpAndKeepsTheSerials) {
    ChallanLines l(*challanKind(128));
    for (int r = 0; r < 3; ++r) {
        l.setCell(r, l.col().prdId, QString::number(r + 1));
        l.setCell(r, l.col().amount, QString::number(10 * (r + 1)));
        l.keepEntryRow();
    }
    EXPECT_EQ(l.netTotal(), QStringLiteral("60.00"));
    l.removeRow(1);
    ASSERT_EQ(l.rows(), 3);
    EXPECT_EQ(l.cell(1, l.col().prdId), QStringLiteral("3"));
    EXPECT_EQ(l.cell(1, 0), QStringLiteral("2"));
    EXPECT_EQ(l.cell(2, 0), QStringLiteral("3"));
    EXPECT_FALSE(l.hasProduct(2));
    EXPECT_EQ(l.netTotal(), QStringLiteral("40.00"));
}

// A saved note shows every reference its header keeps, an empty one too
// (it empties its box); a challan keeps no DC and gives none.
TEST(SavedShipmentTest, EveryReferenceTheHeaderKeepsIsGiven) {
    DispatchNoteHeader note;
    note.poNo = QStringLiteral("PO1");
    note.billNo = QStringLiteral("INV4");
    note.dcNo = QStringLiteral("DC-9");
    note.dcDate = QDate(2024, 4, 2);
    note.transport = QStringLiteral("ROADWAYS");
    const ChallanLinkHeader shown = savedShipment(note);
    EXPECT_EQ(shown.orderNo, QStringLiteral("PO1"));
    EXPECT_EQ(shown.billNo, QStringLiteral("INV4"));
    EXPECT_EQ(shown.dcNo, QStringLiteral("DC-9"));
    EXPECT_EQ(shown.dcDate, QDate(2024, 4, 2));
    EXPECT_EQ(shown.transport, QStringLiteral("ROADWAYS"));
    EXPECT_EQ(shown.lrNo, QString());

    ChallanHeader challan;
    challan.lrNo = QStringLiteral("LR7");
    const ChallanLinkHeader fromChallan = savedShipment(challan);
    EXPECT_EQ(fromChallan.lrNo, QStringLiteral("LR7"));
    EXPECT_FALSE(fromChallan.dcNo.has_value());
    EXPECT_FALSE(fromChallan.dcDate.has_value());
}

}  // namespace challan_test
}  // namespace hal::inventory
