// A company with a debtor, a cash account, a discount account and a product,
// and a GST invoice of ten bolts to save for one of them: the fixture of the
// tests that save invoices into a real year file.
#pragma once

#include <gtest/gtest.h>

#include "core/query.h"
#include "masters_fixture.h"
#include "platform/database.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_save.h"

namespace hal::sales {

constexpr long long kDebtor = 100, kCash = 101, kDiscountAct = 40;

class InvoiceSave : public test::MastersTest {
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
        model.CalcLine(1, col::Name);
        header = InvoiceHeader{};
        header.docId = 165;
        header.docPref = QStringLiteral("INV");
        header.docNo = QStringLiteral("1");
        header.docDate = QDate(2023, 5, 10);
        header.dueDate = header.docDate;
        header.partyId = party;
    }
    QVariant value(const QString& sql, const QVariantList& v = {}) {
        return GetSqlValue(session->cnDat, sql, v);
    }
    SaveResult save(const InvoiceIds& ids = {}) {
        return SaveInvoice(*session, model, header, ids, prompter());
    }
    // File2 of the invoice as "effect amount tag account" lines, by tag.
    QStringList postings(long long file1Id) {
        QStringList out;
        QSqlQuery q = runQuery(session->cnDat,
                               QStringLiteral("Select ActEffect, Amt, ChqNo, ActId from File2 "
                                              "where File1Id = ? Order By ChqNo"),
                               {file1Id});
        while (q.next())
            out << QStringLiteral("%1 %2 \"%3\" %4")
                       .arg(q.value(0).toString() == QLatin1String("1") ? "Dr" : "Cr",
                            Money::fromVariant(q.value(1)).toString(), q.value(2).toString(),
                            q.value(3).toString());
        return out;
    }
    void discountDefinition() {
        exec(session->cnSet,
             QStringLiteral("Insert into TaxSet1 (TaxSet1Id, NewId, OldId, TaxDt, DocId) values "
                            "(1, ?, ?, '2023-04-01', 165)"),
             {companyId, yearId});
        exec(session->cnSet,
             QStringLiteral("Insert into TaxSet2 (TaxSet2Id, TaxSet1Id, ValType, STaxType, "
                            "ValActId) values (1, 1, 1, '', ?)"),
             {kDiscountAct});
    }

    InvoiceModel model{prompter()};
    InvoiceHeader header;
};

}  // namespace hal::sales
