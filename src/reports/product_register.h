// The product-wise registers of one document kind: "Product Wise Party wise
// Report" (RptVOKPrdPrtyWse, one product or all and one party or all) and
// "Product Wise Report" (RptVOKPrdGrpWse, one product or all, with the
// production kinds: 179 lists the dispatches for process, the issues to
// production and the issues with a bill of material together). Like the
// other registers they fill no work table: the template reads SP and SPDet
// under the selection formula the run builds.
#pragma once

#include <QDate>
#include <QString>

#include "printing/print_run.h"

namespace hal {

class Session;

enum class ProductRegisterScreen { ProductParty, ProductGroup };

// The form name and caption of each screen.
QString ProductRegisterFormName(ProductRegisterScreen screen);

// The kind's name in the title; empty for a kind the screen does not name.
QString ProductRegisterTitle(ProductRegisterScreen screen, int kind);
// The template of a kind on a screen; empty for a kind outside its table.
QString ProductRegisterTemplate(ProductRegisterScreen screen, int kind);

inline const QString kSetReportFileText = QStringLiteral("Please set Report File");

struct ProductRegisterRequest {
    ProductRegisterScreen screen = ProductRegisterScreen::ProductParty;
    int kind = 0;
    QDate from, to;
    long long productId = 0;  // 0: all
    long long partyId = 0;    // 0: all (the party screen only)
    PrintOutput output;
};

// The selection formula: the period (month and day with two digits), the
// kind (179 on the group screen: kinds 130, 179 and 181 of the company in
// any year), then the product and the party as numbers.
QString ProductRegisterFormula(const Session& session, const ProductRegisterRequest& request);

// The run of one Ok: maximised preview, the formula, the destination, the
// template, the company in slots 1 to 6 and the title in 7, the year file in
// data files 0 and 1, the masters in 2 to 5 and, for kinds 165 and 170, in 6
// and 7 (else empty). Nothing for a kind without a template.
std::optional<ReportRunSettings> ProductRegisterRun(const Session& session,
                                                    const ProductRegisterRequest& request);

}  // namespace hal
