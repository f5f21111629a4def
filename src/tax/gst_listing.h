// The GSTR-1 and GSTR-2 listings of the GST reports screen: the checks of a
// request, the selection formula built piece by piece, the title and the
// report run (template by grouping, company formulas, data files).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "platform/write_result.h"
#include "printing/print_run.h"

namespace hal {

class Session;

namespace gst {

enum class GstGrouping { None, BillHsn, HsnSummary, BillRate, Rate, IgstRate, BillSummary };
enum class RegistrationFilter { Both, B2C, B2B };

struct GstListingRequest {
    int docId = 165;  // 165 sales, 228 labour charges, 259 commercial, 170 purchase
    GstGrouping grouping = GstGrouping::None;
    RegistrationFilter registration = RegistrationFilter::Both;
    bool selectedParty = false;
    long long partyId = 0;  // the validated party, 0 when none
    bool oneProduct = false;
    long long productId = 0;       // 0 when no product is chosen
    long long salesmanId = 0;      // 0: "All Salesman"
    long long salesAccountId = 0;  // 0: "All Sales Accounts"
    QDate from, to;
    bool toPrinter = false;
};

// The first check the request fails, in the screen's order: the product,
// the year's bounds, the order of the dates; the focus on the window's
// product list (cmbProduct) or date at fault (DTPFrDt, DTPToDt).
std::optional<Refusal> checkGstListing(const Session& session, const GstListingRequest& r);

QString gstSelectionFormula(const Session& session, const GstListingRequest& r);
// The text of formula 7 ("RptTitle= '...'"); empty for commercial invoices.
QString gstListingTitle(const GstListingRequest& r);
const char* gstTemplateName(GstGrouping g);
// Everything the report runner gets for the listing.
ReportRunSettings gstListingRun(const Session& session, const GstListingRequest& r);

// The screen's lists: salesmen, sales accounts, products and parties of the
// company, by name.
struct NamedId {
    long long id = 0;
    QString name;
};
QList<NamedId> gstSalesmen(Session& session);
QList<NamedId> gstSalesAccounts(Session& session);
QList<NamedId> gstProducts(Session& session);
QList<NamedId> gstParties(Session& session);
// The id of a typed name (blanks and letter case aside); 0 when none, and
// after a failed read (st's failure).
long long gstProductIdByName(Session& session, const QString& name, WriteResult& st);
long long gstPartyIdByName(Session& session, const QString& name, WriteResult& st);

}  // namespace gst
}  // namespace hal
