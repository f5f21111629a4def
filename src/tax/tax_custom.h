// The custom tax report: one row per document of a period and a transaction
// option, filtered by tax type and tax rate, in a tax layout (tax type, rate,
// tax value, bill amount) or an excise layout (excise basic and value, the
// two cesses, bill amount), closed by a total row of the listed rows.
#pragma once

#include <QDate>

#include "tax/tax_summary.h"

namespace hal {

class Prompter;
class Session;

namespace tax {

struct CustomRequest {
    QDate from, to;
    int optType = kSalesAll;
    bool exciseLayout = false;                    // the tax type "Excise"
    QString taxType = QStringLiteral("All Tax");  // "All Tax" or a line tax type code
    double taxPer = -1;                           // -1: every rate
    QString taxTypeText, taxPerText;  // as the selection screen shows them, for the heading
};

QString customHeading(const CustomRequest& request);

TaxListReport BuildCustomReport(Session& session, const CustomRequest& request, Prompter& prompter,
                                const FillProgress& progress = {});

}  // namespace tax
}  // namespace hal
