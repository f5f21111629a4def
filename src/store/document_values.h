// Values of single documents and of a party's documents over a period, read
// from the year data file: the landed rate of a product in a document or an
// order, an invoice's amount, a note on the last sale of a product to a
// party, and the quantity and value of a product (or all sales) a party
// bought or sold. They change nothing; every value is bound to its query.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "platform/write_result.h"

namespace hal {

// Sources of GetPrdLandedRate.
constexpr int kLandedFromDocument = 1;  // SP and SPDet
constexpr int kLandedFromOrder = 2;     // SPOrd and SPOrdDet

// The landed rate per unit of the product's first line in the document (or
// order): its value (quantity times rate less both discounts and the line's
// other deduction, plus its tax and other addition) spread over its Qty and
// Qty3, plus the header's net charges spread over the total quantity of the
// document. 0 without the header, the line, or a quantity to spread over;
// a Null counts as 0. A failing read gives 0 with *failed set.
double GetPrdLandedRate(const QSqlDatabase& cn, long long docId, long long prdId, int source,
                        bool* failed = nullptr);

// The amount of invoice spId on cn (the year data file): its lines' value
// with their taxes and charges, less the header's discount, plus the
// header's tax, charges and rounding. A Null counts as 0. A failing read
// fails st with "Invoice Amount " under "Information Message" and gives 0.
double GetInvoiceAmount(const QSqlDatabase& cn, long long spId, WriteResult& st);

inline const QString kNoLastSaleText =
    QStringLiteral("Not found last sales of this product to this party.");

// A note on the latest sale (kind 93) of the product to the contact on or
// before the date in the company and year: "Last sales of <name> Qty: ...,
// Rate: ..., Doc.No.<prefix><number>, Date: dd-MMM-yyyy"; kNoLastSaleText
// when there is none. The name comes from cnMst (the company masters). A
// failed read of the sale fails st and gives ""; a name that cannot be read
// is a note of st and counts as "".
QString GetLastSaleText(const QSqlDatabase& cn, const QSqlDatabase& cnMst, long long prdId,
                        long long contactId, const QDate& date, int companyId, int yearId,
                        WriteResult& st);

// The kind lists of GetPrtyPrdQty and GetPrtyPrdValue (kind 142 in two).
constexpr int kPartySales = 1;
constexpr int kPartyPurchases = 2;
constexpr int kPartySalesReturns = 3;
constexpr int kPartyPurchaseReturns = 4;
constexpr int kPartyKindFive = 5;
// The kinds of a list choice; "" for another choice.
QString PartyKindList(int choice);

// The quantity (Qty), or the value (Qty times Rate, before discounts and
// taxes), of the product's lines in the party's documents of the chosen
// kind list, dated from `from` to `to` (both included), in the company and
// year. 0 without lines and for a choice outside 1 to 5; a failing read
// fails st with the library's report and gives 0.
double GetPrtyPrdQty(const QSqlDatabase& cn, long long partyId, long long prdId, int companyId,
                     int yearId, const QDate& from, const QDate& to, int choice, WriteResult& st);
double GetPrtyPrdValue(const QSqlDatabase& cn, long long partyId, long long prdId, int companyId,
                       int yearId, const QDate& from, const QDate& to, int choice, WriteResult& st);

// The value (Qty times Rate) of the sales invoices (kind 165) of the party
// (every party when partyId is 0 or below) dated from `from` to `to` in the
// company and year (a failing read as above).
double GetPrtySalesValue(const QSqlDatabase& cn, long long partyId, const QDate& from,
                         const QDate& to, int companyId, int yearId, WriteResult& st);

}  // namespace hal
