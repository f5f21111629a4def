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

// The figures of one document of the custom report, or their totals.
struct CustomFigures {
    Money excBasic, excVal, ecess, hecess, taxVal, linesAmt, add, less, round;
    // The taxable value of the lines whose tax is counted; no column shows it.
    Money taxable;
    Money billAmt() const { return linesAmt + add + round - less; }
};

// One document line as the custom report sums it.
struct CustomLine {
    Money basic;  // quantity times rate, less the line discount
    Money edVal, ecess, hecess, packChrg, add1, tax;
    QChar taxType;  // the line's tax type
};

// Adds the line to the document's figures. Its tax (and taxable value) count
// only in the tax layout, and only when the tax code is "All Tax" or the
// line's own tax type; every line counts in the bill amount and the excise
// figures.
void addCustomLine(CustomFigures& figures, const CustomLine& line, const QString& taxCode,
                   bool exciseLayout);

TaxListReport BuildCustomReport(Session& session, const CustomRequest& request,
                                const FillProgress& progress = {});

}  // namespace tax
}  // namespace hal
