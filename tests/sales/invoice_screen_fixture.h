// The company the invoice window tests enter invoices for, and the keyboard
// steps they take on its grid. Header only, beside the program fixture.
#pragma once

#include <QDateEdit>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "company_fixture.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "grid_typing.h"
#include "platform/entry_grid.h"

namespace hal::test {

inline void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    execRow(db, sql, values);
}

// A company in state 27 rounding to the rupee; a party of state 27 by
// code "P01" whose name has an apostrophe, a customer account, and a
// product at 123.45 with CGST 9, SGST 9 and IGST 18.
inline void prepareInvoiceCompany(Session& s) {
    s.strCompStateCode = QStringLiteral("27");
    definePostings(s, {165, 228, 259, 170}, QDate(2023, 4, 1));
    const QString res1 = shownRead(appPrompter(), [&](WriteResult& told) {
        return GetSqlText(s.cnSys, QStringLiteral("Select NewRes1 from NewMst where NewId = ?"),
                          {s.intSelNewId}, told);
    });
    exec(s.cnSys, QStringLiteral("Update NewMst set NewRes1 = ? where NewId = ?"),
         {postext::writeText(postext::writeText(res1, 4, QStringLiteral("6")), 5,
                             QStringLiteral("1")),
          s.intSelNewId});
    exec(s.cnMst,
         QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, ActGrpType) "
                        "values (50, 0, 0, 'Customers', 'CUST')"));
    exec(s.cnMst,
         QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, ActUsrCode1, "
                        "GSTStateCode) values (?, ?, 0, ?, ?, ?, ?)"),
         {100, s.intSelNewId, QStringLiteral("D'SOUZA & SONS"), 4, QStringLiteral("P01"),
          QStringLiteral("27")});
    exec(s.cnMst,
         QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, ActUsrCode1) "
                        "values (?, ?, 0, ?, 50, 'C01')"),
         {101, s.intSelNewId, QStringLiteral("ACME RETAIL")});
    exec(s.cnMst,
         QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                        "values (1, ?, 'STEEL BOLT', 'SB1', 0)"),
         {s.intSelNewId});
    exec(s.cnMst,
         QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                        "ActId, SalRate) values (1, ?, 1, '1', '2023-04-01', 0, 123.45)"),
         {s.intSelNewId});
    int id = 1;
    for (auto [tax, rate] : {std::pair{4, 9.0}, {12, 9.0}, {13, 18.0}})
        exec(s.cnMst,
             QStringLiteral("Insert into PrdTax (PrdTaxId, NewId, LocId, PrdId, PrdTaxDate, "
                            "TaxId, PrdTaxRate) values (?, ?, 0, 1, '2023-04-01', ?, ?)"),
             {id++, s.intSelNewId, tax, rate});
}

// On a bill the window has opened as new: the date 10 May 2023, the party
// by code "P01" and `qty` steel bolts by name.
template <class Window>
void enterBolts(Window& w, const QString& qty) {
    w.template findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));
    auto* party = w.template findChild<QLineEdit*>(QStringLiteral("TxtParty"));
    party->setText(QStringLiteral("P01"));
    Q_EMIT party->editingFinished();
    typeInCell(w.grid(), 0, 2, QStringLiteral("steel bolt"));
    typeInCell(w.grid(), 0, 9, qty);
}

}  // namespace hal::test
