// What a line and the header of an invoice read from the masters and the
// year: a product's unit, rate, MRP and taxes for a new line, pack
// quantities, the stock left for a line, and the party, customer and
// consignee by name or code. Every typed name and code goes in as a bound
// value.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/row_writer.h"
#include "sales/invoice_model.h"
#include "stock/doc_lookups.h"
#include "trade/header_accounts.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::sales {

inline const QString kNotInSalesOrderMessage = QStringLiteral(
    "This product is not present in Sales Order. As per your setting you can not make bill of "
    "a product which is not present in Sales Order.");
inline const QString kSelectCustomerMessage = QStringLiteral("Please select customer.");

// The invoice as a lookup sees it.
struct LineContext {
    QDate invoiceDate;
    long long partyId = 0;  // TxtParty's tag: rates and MRP % follow the party
    QString companyState;   // the company's GST state code
    QString partyState;     // the party's GST state code
};

// False when the company bills only products of the party's sales orders
// and the party has none of this product up to the invoice date (or that
// cannot be read: st then fails with the library's report).
bool salesOrderAllows(const Session& session, const InvoiceSettings& s, const LineContext& ctx,
                      long long prdId, WriteResult& st);

// The rate of a product for a line by the company's rate source: the
// latest sales-order rate ("7"), the party's latest invoice rate ("B"),
// else the product's dated sales rate for the party.
//
// These look-ups of a line tell a read they did without as a note of
// `told`, in the order they read, and go on without it.
double lineRateBySource(const Session& session, const InvoiceSettings& s, const LineContext& ctx,
                        long long prdId, WriteResult& told);

// The lookups of a line's product (its prdId set) that entry by name and
// by code share: unit, quantity per number of packs, the party's MRP
// percentage, decimals of the rate.
void lookUpLineBasics(const Session& session, InvoiceModel& model, int row, const LineContext& ctx,
                      WriteResult& told);
// Its MRP and taxes: the master's dated taxes when the company takes them
// from there, the tax type, GST split by the states. `base` is the line
// amount an excise held as an amount is converted on.
void lookUpLineTaxes(const Session& session, InvoiceModel& model, int row, const LineContext& ctx,
                     double base, WriteResult& told);

// Fills a line with a product chosen by name: name as typed, code, unit,
// quantity, rate factor and decimals, rate by the company's source, MRP,
// taxes (GST split by the states), then computes it. `model.settings`'s MRP
// percentage follows the party's own when excise is on MRP. What the model's
// computing tells is in `told` with the rest, in order.
void fillLineWithProduct(const Session& session, InvoiceModel& model, int row, long long prdId,
                         const QString& typedName, const LineContext& ctx, WriteResult& told);

// The stock of a product left for this invoice on its date: the closing
// stock of the day, with the quantities the invoice itself saved (when it
// is a saved invoice, spId above 0) added back.
double stockLeftForInvoice(const Session& session, const QDate& date, long long prdId,
                           long long spId, WriteResult& told);

// Another proforma invoice (not spId) whose line carries the CT-3 reference:
// its prefix and number; empty when none.
QString proformaWithCt3(const Session& session, const QString& ct3, long long spId,
                        WriteResult& told);
inline QString ct3UsedMessage(const QString& invoice) {
    return QStringLiteral("This is CT3 No Already used in Proforma Invoice no ") + invoice +
           QStringLiteral(" therefore it can not be used ");
}

// The CT-3 certificate picked for line `row` (`ct3` empty for none): its
// number, its stock text and its entry. A line that takes a certificate
// loses its duty and cesses and is computed again; one that has no E.R.-1
// number gets the one after the largest of the year's
// lines and of this invoice's own, dated `today`.
void takeLineCt3(const Session& session, InvoiceModel& model, int row, const QString& ct3,
                 const QString& stock, long long prdEntId, const QDate& today, WriteResult& told);

// Packs typed into line `row`: refused (false) unless more than none. A
// line without a quantity of its own (at most 1) takes the quantity of the
// packs by its packing, 1 when that gives none; a product that gives its
// pieces per pack (product field 10) takes the packs times that instead.
// The party's MRP percentage is taken again, as a new line takes it; then
// the line is computed again.
bool enterLinePacks(const Session& session, InvoiceModel& model, int row, const QString& text,
                    const LineContext& ctx, WriteResult& told);
// A packing method typed into line `row`: refused (false) when the masters
// hold none by that name. A line that takes one and has no quantity of its
// own takes the quantity of its packs, as above, and is computed again.
bool enterLinePackMethod(const Session& session, InvoiceModel& model, int row, const QString& text,
                         WriteResult& told);

// --- accounts of the header (trade/header_accounts.h)
using trade::acceptedGroupTypes;
using trade::accountByCode;
using trade::accountByName;
using trade::AccountFound;
using trade::AccountRole;
using trade::accountRoleWord;
using trade::addAccountQuestion;
using trade::findsAnyGroup;
using trade::noAccountWithCodeMessage;

// The address line under the party; empty when a part is missing.
QString partyAddress(const Session& session, long long actId);
// The party's GST state code.
QString partyStateCode(const Session& session, long long actId, WriteResult& told);

// The excisable goods a new invoice of the kind carries: those of the
// kind's latest-dated invoice of the year while they are still on file,
// else 0.
long long proposedExciseGoods(const Session& session, int docId, WriteResult& told);

// The chapter heads the invoices of the year (every kind) were saved
// with, once each, for the chapter head's list.
QStringList chapterHeadsOfYear(const Session& session, WriteResult& told);
// The transports the year's invoices (every kind) were saved with, once
// each, for the transport list.
QStringList transportsOfYear(const Session& session, WriteResult& told);

// The excisable goods of the header (trade/header_accounts.h).
using trade::addExciseGoods;
using trade::exciseGoodsId;
using trade::kAddExciseGoodsQuestion;

// The products of the company for the list, by name: the name alone, or
// the code, " - " and the name.
struct ProductItem {
    QString text;
    long long prdId = 0;
};
QList<ProductItem> productListItems(const Session& session);

}  // namespace hal::sales
