// A company for quotations: a party (PRTY), a supplier (SUPL), the steel
// bolt of the invoice fixture, a nut sold at 50 without a tax entry, a
// washer with a dated VAT entry, and two terms.
#pragma once

#include "invoice_fixture.h"
#include "sales/quotation.h"

namespace hal::sales::test {

// SetUp puts the party in account group 60 and the supplier in group 61, so the two differ by
// group type as well as by id.
constexpr long long kParty = 110, kSupplier = 111;
// These ids are repeated as literals in the product and rate inserts of SetUp; change them
// together.
constexpr long long kNut = 2, kWasher = 3;

class QuotationTest : public SalesInvoiceTest {
  protected:
    void SetUp() override {
        // An override replaces the base set-up, so it has to be called explicitly, and before the
        // rows added here.
        SalesInvoiceTest::SetUp();
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (60, 0, 0, 'Parties', 'PRTY')"));
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (61, 0, 0, 'Suppliers', 'SUPL')"));
        addAccount(kParty, "MEHTA TRADERS", 60);
        addAccount(kSupplier, "IRON SUPPLY CO", 61);
        exec(mst(), QStringLiteral("Update ActMst set ActUsrCode1 = 'MT1' where ActId = ?"),
             {kParty});
        exec(mst(), QStringLiteral("Update ActMst set ActUsrCode1 = 'IS1' where ActId = ?"),
             {kSupplier});
        // The doubled quote is SQL escaping: the stored name is MOTHER'S WASHER, which puts an
        // apostrophe into the test data.
        exec(mst(),
             QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, "
                            "PrdExt1) values (2, ?, 'HEX NUT', 'HN1', 3, '0002'), (3, ?, "
                            "'MOTHER''S WASHER', 'MW1', 3, '0002')"),
             {companyId, companyId});
        // The nut's row holds rate 50 with tax type 0 and zero rates; the washer's holds rate 20,
        // tax type 1, TaxRate 5 and CESSRate 1.
        exec(mst(),
             QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                            "ActId, SalRate, TaxType, TaxRate, SGSTRate, IGSTRate, CESSRate) "
                            "values (1, ?, 2, '1', '2017-04-01', 0, 50, 0, 0, 0, 0, 0), (2, ?, 3, "
                            "'1', '2017-04-01', 0, 20, 1, 5, 0, 0, 1)"),
             {companyId, companyId});
        exec(mst(), QStringLiteral("Insert into TermMst (TermId, TermName) values (1, 'DELIVERY'), "
                                   "(2, 'PAYMENT')"));
        // Drops whatever the prompter holds from the set-up, so a test's checks start empty.
        prompter().clear();
    }
    // A line of `prdId` in the entry row through the product's master.
    void pick(QuotationLines& lines, long long prdId, bool byName = true,
              const QDate& date = QDate(2023, 5, 10)) {
        // The entry row is the last one: with 3 rows the product goes into row 2.
        const int row = lines.rows() - 1;
        auto p = QuotationProductOf(*session, prdId, date, kParty);
        // A failed ASSERT returns from pick only; the calling test runs on with the row unfilled.
        ASSERT_TRUE(p.has_value());
        lines.fillProduct(row, *p, QuotationTaxOf(*session, prdId, date), byName);
    }
    QuotationHeader header77(const QString& no = QStringLiteral("1")) {
        QuotationHeader h;
        h.docPref = QStringLiteral("Q");
        h.docNo = no;
        h.docDate = QDate(2023, 5, 10);
        h.partyId = kParty;
        h.billNo = QStringLiteral("REF-9");
        h.billDate = QDate(2023, 5, 1);
        h.remark = QStringLiteral("as discussed");
        return h;
    }
    // toLongLong gives 0 for a null or non-numeric value, so such a result looks like a count of
    // none.
    long long count(const QString& sql, const QVariantList& v = {}) {
        return value(sql, v).toLongLong();
    }
};

}  // namespace hal::sales::test
