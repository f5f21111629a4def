// What the purchase bill reads from and writes to the masters while a clerk
// types: its settings, a product's line fill by name or code, units,
// packing methods, the tax rate of the master, the HSN code and the reel
// check. Every typed name and code goes in as a bound value.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "masters/master_lookups.h"
#include "masters/product_from_entry.h"
#include "platform/write_result.h"
#include "purchase/purchase_model.h"
#include "trade/trade_kind.h"
#include "trade/trade_lines.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::purchase {

// The settings the purchase screen reads at load.
struct PurchaseSettings {
    int intPartyRateMode = 0;  // NewMst.NewRes1 position 21
    int intTaxFromMaster = 0;  // NewMst.NewRes1 position 25: 1 "VAT" reloads the CGST rate
    int intLinkEntryMode = 0;  // AgQDefExt1 position 1: 2 lines only from links
    QString strDocSet1;        // DocSet.Set1 of kind 170
    int intVatBoxMode = 0;     // FormDef.Ext1 position 4
    bool blnHeaderCompulsory = false;
    QString note;  // DocValid.DocNote
};
// A setting that cannot be read is noted in st (the library's report) and
// keeps its default; st stays ok.
PurchaseSettings GetSettings(const Session& session, WriteResult& st);
// The header groups positions 12 to 18 of Set1 hide: true when shown.
bool headerGroupShown(const QString& strDocSet1, int position);
// The bill's fields its settings hide: the header groups Set1 hides, and
// the VAT box's fields but the CST's when the box takes VAT alone (mode 2).
QList<FieldsShown> billFieldsHidden(const PurchaseSettings& settings);

// The bill as a line fill reads it.
struct FillContext {
    QDate billDate;
    long long partyId = 0;  // TxtParty's tag
};

// A product as a line takes it: code, name, HSN code, first unit with its
// short name, and the quantity and rate decimals (PrdExt1 positions 3, 4).
struct LineProduct {
    QString code, name, hsn, unit;
    long long unitId = 0;
    int qtyDecimals = 0, rateDecimals = 0;
};
// A unit name that cannot be read is a note of `told`.
LineProduct readLineProduct(const Session& session, long long prdId, WriteResult& told);
// A tax of the product (PrdTax id) as a percent of the base as of the date,
// to two decimals; a rate that cannot be read is a note of `told` (0).
double productTaxPercent(const Session& session, long long prdId, const QDate& date, double base,
                         int taxId, WriteResult& told);

// Fills line `row` with product prdId as choosing it does: code, HSN code,
// unit, decimals, quantity 1, the party's purchase rate as of the bill date,
// the line's own product's duty, cess and CGST rates, tax type "VAT"; then
// the footer's rate boxes from the first line's product and the line's
// whole computation. byCode: the name comes from the master, the HSN code
// is left, the code stays as typed (`typed`); else the name is `typed`.
// What its reads did without are notes of `told`, in order.
void fillLineFromProduct(const Session& session, PurchaseModel& model, int row, long long prdId,
                         const QString& typed, bool byCode, const FillContext& ctx,
                         WriteResult& told);

// Column 1: an empty text removes the line (unless it is the last, empty
// one); an unknown code is refused with its message (a ready report, for
// the window to show), after the code's read when that failed (a note); a
// known code fills it, what the filling tells coming as notes.
WriteResult ValidCol_1(const Session& session, PurchaseModel& model, int row, const QString& text,
                       const FillContext& ctx);
// The product list on Enter: a known name fills the line; an unknown one is
// offered to the master on the prompter (Yes adds it: *added is set) and
// then fills it, a failed look-up of the name told before the offer. An
// empty name empties the line's product. False on No. What the filling
// tells is in `told`, for the window to show.
bool enterProductName(Session& session, PurchaseModel& model, int row, const QString& text,
                      const SubGroupChooser& chooseGroup, const FillContext& ctx,
                      Prompter& prompter, WriteResult& told, bool* added = nullptr);

// The newest positive CGST rate of the product's master up to the date; a
// failed read is a note of `told` (0).
double cgstRateFromMaster(const Session& session, long long prdId, const QDate& date,
                          WriteResult& told);

// Column 3: the typed HSN code against the product's stored one; a
// different one is stored in the master after the user agrees on the
// prompter (a failed read of the stored one told before the question). The
// store's failure, or kHsnStored as a note, is in `told`.
inline const QString kHsnStored =
    QStringLiteral("Successfully stored new HSN code in product master.");
bool StoreHSNCode(const Session& session, PurchaseModel& model, int row, const QString& text,
                  Prompter& prompter, WriteResult& told);

// The document (prefix and number) that issued the line's reel to
// production; nothing when the reel is still free or after a failed read
// (st fails, "(fg_keypress)").
std::optional<QString> reelIssuedIn(const Session& session, long long prdEntId, WriteResult& st);
QString reelIssuedMessage(const QString& docPrefNo);

// The prefix of the newest purchase bill of the year; empty when none or
// after a failed read (st fails with the library's report).
QString newestPrefix(const Session& session, WriteResult& st);

}  // namespace hal::purchase
