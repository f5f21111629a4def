// A company with a debtor, a cash account, a discount account and a steel
// bolt, and the GST invoice of ten bolts at 123.45 (net 1457.00) that the
// sales tests save in it.
#pragma once

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "masters_fixture.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_entry.h"
#include "sales/invoice_save.h"

namespace hal::sales::test {

// A saved invoice loaded as the window loads it: what the load told is shown
// on the prompter.
inline bool loadInvoice(Session& session, long long spId, InvoiceModel& model,
                        InvoiceHeader& header, InvoiceIds& ids, Prompter& prompter) {
    WriteResult told;
    const bool loaded = LoadInvoice(session, spId, model, header, ids, told);
    told.show(prompter);
    return loaded;
}

constexpr long long kDebtor = 100, kCash = 101, kDiscountAct = 40;

class SalesInvoiceTest : public hal::test::MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (50, 0, 0, 'Debtors', 'CUST')"));
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (51, 0, 0, 'Cash in hand', 'CASH')"));
        exec(mst(), QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) values (52, 0, 0, 'Discounts', 'EXPN')"));
        addAccount(kDebtor, "D'SOUZA & SONS", 50);
        addAccount(kCash, "COUNTER CASH", 51);
        addAccount(kDiscountAct, "DISCOUNT ALLOWED", 52);
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName, UnitSName) "
                                   "values (3, 'NUMBERS', 'NOS', 'NOS')"));
        exec(mst(),
             QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, "
                            "PrdExt1) values (1, ?, 'STEEL BOLT', 'SB1', 3, '0002')"),
             {companyId});
        prompter().clear();
    }
    void addAccount(long long id, const char* name, int group) {
        exec(mst(),
             QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) values "
                            "(?, ?, 0, ?, ?)"),
             {id, companyId, QString::fromLatin1(name), group});
    }
    // Ten bolts at 123.45 with CGST and SGST 9 %, the net rounded to the rupee.
    void gstInvoice(long long party) {
        model.clear();
        model.settings.roundStepCode = QStringLiteral("6");
        model.settings.roundStyle = 1;
        InvoiceLine& l = model.line(1);
        l.prdId = 1;
        l.name = QStringLiteral("STEEL BOLT");
        l.unitId = 3;
        l.qty = 10;
        l.rate = 123.45;
        l.taxTypeId = 4;
        l.tax1Rate = 9;
        l.tax2Rate = 9;
        model.CalcLine(1, col::Name).show(prompter());
        header = InvoiceHeader{};
        header.docId = 165;
        header.docPref = QStringLiteral("INV");
        header.docNo = QStringLiteral("1");
        header.docDate = QDate(2023, 5, 10);
        header.dueDate = header.docDate;
        header.partyId = party;
    }
    QVariant value(const QString& sql, const QVariantList& v = {}) {
        return shownRead(prompter(), [&](WriteResult& told) {
            return GetSqlValue(session->cnDat, sql, v, told);
        });
    }
    SaveResult save(const InvoiceIds& ids = {}) {
        SaveResult r = SaveInvoice(*session, model, header, ids, prompter());
        r.told.show(prompter());  // as the window shows it
        return r;
    }

    InvoiceModel model;
    InvoiceHeader header;
};

}  // namespace hal::sales::test
