// The fixture of the tests that save invoices into a real year file: the
// sales company and its GST invoice, with readers of what a save posted.
#pragma once

#include <gtest/gtest.h>

#include "invoice_fixture.h"
#include "platform/database.h"

namespace hal::sales {

using test::kCash;
using test::kDebtor;
using test::kDiscountAct;

class InvoiceSave : public test::SalesInvoiceTest {
  protected:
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
};

}  // namespace hal::sales
