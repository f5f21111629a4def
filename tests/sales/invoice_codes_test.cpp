// Lines entered by a pack's label code or a product's code: a scan of the
// same code again counts packs on the line that has it.
#include <gtest/gtest.h>

#include "masters/product_lookup.h"
#include "masters_fixture.h"
#include "sales/invoice_codes.h"

namespace hal::sales {
// A named namespace: the test program compiles its sources in batches.
namespace invoice_codes_test {

constexpr long long kParty = 100;

// Product 1 has packings and a label code, while product 2 has neither, so the tests can tell a
// pack entry from a plain product code.
class ProductCodes : public hal::test::MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName, UnitSName) "
                                   "values (3, 'NUMBERS', 'NOS', 'NOS')"));
        product(1, "PAINT 1L", "PT1");
        product(2, "BRUSH", "BR2");
        exec(mst(), QStringLiteral("Insert into PackMst (TypeId, PackType) values (7, 'CARTON'), "
                                   "(8, 'BOX')"));
        // Cartons of 12 from April, boxes of 6 earlier: the newest packing counts.
        exec(mst(),
             QStringLiteral("Insert into PrdPack (PrdPackId, NewId, PrdPackDate, PrdId, TypeId, "
                            "PackQty) values (1, ?, '2023-01-01', 1, 8, 6), "
                            "(2, ?, '2023-04-01', 1, 7, 12)"),
             {companyId, companyId});
        // The label stands for 12 pieces, the same as the newest carton, so one scan must give 1
        // pack and quantity 12, and a second scan 24.
        code(1, 1, "PAINT 1L", "890123", 12);
        ctx.invoiceDate = QDate(2023, 5, 10);
        ctx.partyId = kParty;
        // Emptied last, so that the texts a test reads come from its own entries.
        prompter().clear();
    }
    // Unit 3 is fixed in the statement, so its UnitMst row has to be in place before the first
    // product.
    void product(long long id, const char* name, const char* code) {
        exec(mst(),
             QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                            "values (?, ?, ?, ?, 3)"),
             {id, companyId, QString::fromLatin1(name), QString::fromLatin1(code)});
    }
    // Label codes go into the code database, not the masters. The batch and dates are the same for
    // each label, which is why a filled line shows B-17 and 01-03-2023.
    void code(long long id, long long prdId, const char* name, const char* label, double packQty) {
        exec(
            session->cnCode,
            QStringLiteral("Insert into CdMst (CDId, NewId, PrdId, PrdName, RetlCode, PackQty, "
                           "MfgDate, ExpDate, BatchNo) values (?, ?, ?, ?, ?, ?, '2023-03-01', "
                           "'2025-02-28', 'B-17')"),
            {id, companyId, prdId, QString::fromLatin1(name), QString::fromLatin1(label), packQty});
    }
    // The entry works on a copy of the typed text and may change it. What is left goes to
    // editorText, and the notes gathered in `told` reach the prompter, where a test can read them.
    CodeEntry enter(int row, const QString& typed) {
        QString text = typed;
        WriteResult told;
        const CodeEntry e = EnterProductCode(*session, model, row, text, ctx, told);
        told.show(prompter());
        editorText = text;
        return e;
    }

    InvoiceModel model;
    LineContext ctx;
    QString editorText;
};

TEST_F(ProductCodes, APackCodeScannedTwiceCountsTwoPacksOnTheFirstLine) {
    // The blanks around the code do not stop it from being found, yet the line keeps the text
    // exactly as typed.
    ASSERT_EQ(enter(1, QStringLiteral(" 890123 ")), CodeEntry::Filled);
    const InvoiceLine& l = model.line(1);
    EXPECT_EQ(l.prdId, 1);
    EXPECT_EQ(l.name, QStringLiteral("PAINT 1L"));
    EXPECT_EQ(l.code, QStringLiteral(" 890123 "));
    EXPECT_EQ(l.packs, QStringLiteral("1"));
    EXPECT_EQ(l.packId, 7);
    EXPECT_EQ(l.packMethod, QStringLiteral("CARTON"));
    EXPECT_EQ(l.qty, 12);
    EXPECT_EQ(l.batch, QStringLiteral("B-17"));
    EXPECT_EQ(l.mfgDate, QStringLiteral("01-03-2023"));
    EXPECT_TRUE(l.byCode);
    EXPECT_EQ(l.rate, 1);  // no rate on file for the product

    // The line still holds the code with its blanks; it is set to the bare code so that the next
    // scan meets an equal text.
    model.line(1).code = QStringLiteral("890123");
    // The scan on row 2 opens no second line. Row 1 goes from 1 to 2 packs, 2 x 12 = 24 pieces,
    // and at rate 1 the amount is 24.00. The editor is emptied for the next scan.
    EXPECT_EQ(enter(2, QStringLiteral("890123")), CodeEntry::Repeated);
    EXPECT_EQ(editorText, QString());
    EXPECT_EQ(model.lineCount(), 1);
    EXPECT_EQ(model.line(1).packs, QStringLiteral("2"));
    EXPECT_EQ(model.line(1).qty, 24);
    EXPECT_EQ(model.line(1).amount.toString(), QStringLiteral("24.00"));
}

TEST_F(ProductCodes, AProductCodeTwiceWithoutPackingAddsOneEachTime) {
    // Typed in small letters, the code still finds BR2. Without a packing each entry is worth one
    // piece, so the quantity goes 1, then 2.
    ASSERT_EQ(enter(1, QStringLiteral("br2")), CodeEntry::Filled);
    EXPECT_EQ(model.line(1).prdId, 2);
    EXPECT_EQ(model.line(1).qty, 1);
    EXPECT_EQ(enter(2, QStringLiteral("BR2")), CodeEntry::Repeated);
    EXPECT_EQ(model.line(1).packs, QStringLiteral("2"));
    EXPECT_EQ(model.line(1).qty, 2);
}

TEST_F(ProductCodes, APackOfAProductCountedByTheNumberTakesItsNumberQuantity) {
    // This field value must win over the label's own PackQty: the line gets 10 rather than 25, and
    // the repeat in other case brings it to 20.
    exec(mst(), QStringLiteral("Insert into PrdDetFld (PrdDetFldId, PrdId, PrdFldId, PrdFldVal) "
                               "values (1, 2, 10, '10')"));
    code(2, 2, "BRUSH", "BRUSH-PK", 25);
    ASSERT_EQ(enter(1, QStringLiteral("BRUSH-PK")), CodeEntry::Filled);
    EXPECT_EQ(model.line(1).qty, 10);
    model.line(1).code = QStringLiteral("BRUSH-PK");
    enter(2, QStringLiteral("brush-pk"));
    EXPECT_EQ(model.line(1).qty, 20);  // one number's worth more
}

TEST_F(ProductCodes, RefusalsLeaveTheEditorWithItsText) {
    struct Case {
        const char* typed;
        long long party;
        QString message;
        // A refusal can still leave the product in the row: PT1 is found before the absent
        // customer stops it, so 1 stays, while an unknown code leaves 0.
        long long prdIdLeft;  // what the row holds afterwards
    };
    const Case cases[] = {
        {"NOSUCH", kParty, kNoProductWithCode, 0},
        {"PT1", 0, kSelectCustomerMessage, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Needed in each round, since a refused entry may have left a product in row 1.
        model.clear();
        prompter().clear();
        ctx.partyId = c.party;
        EXPECT_EQ(enter(1, QString::fromLatin1(c.typed)), CodeEntry::Refused);
        EXPECT_EQ(editorText, QString::fromLatin1(c.typed));
        EXPECT_EQ(prompter().texts(), QStringList{c.message});
        // Row 1 is read only when the model has a line; an empty model counts as product 0.
        EXPECT_EQ(model.lineCount() ? model.line(1).prdId : 0, c.prdIdLeft);
    }
    // A typed quote is a value like any other.
    model.clear();
    ctx.partyId = kParty;
    EXPECT_EQ(enter(1, QStringLiteral("X' OR '1'='1")), CodeEntry::Refused);
}

TEST_F(ProductCodes, AnEmptyCodeRemovesALineAboveTheLastRow) {
    enter(1, QStringLiteral("PT1"));
    enter(2, QStringLiteral("BR2"));
    // Row 1 goes and BR2 moves up into its place, so product 2 is then found in row 1.
    EXPECT_EQ(enter(1, QString()), CodeEntry::Cleared);
    ASSERT_EQ(model.lineCount(), 1);
    EXPECT_EQ(model.line(1).prdId, 2);
    // Row 2 is now the empty row after the last line: the answer is Cleared again, but no line is
    // taken away.
    EXPECT_EQ(enter(2, QString()), CodeEntry::Cleared);
    EXPECT_EQ(model.lineCount(), 1);
}

}  // namespace invoice_codes_test
}  // namespace hal::sales
