// The custom tax report: one row per document of a period and a transaction
// option, filtered by tax type and tax rate, in a tax layout (tax type, rate,
// tax value, bill amount) or an excise layout (excise basic and value, the
// two cesses, bill amount), closed by a total row over every document of the
// period and option, listed or not.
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

// The figures of one document of the custom report, or their totals, in
// rupees: summed unrounded and rounded to the paisa once, when shown.
struct CustomFigures {
    double excBasic = 0, excVal = 0, ecess = 0, hecess = 0, taxVal = 0, linesAmt = 0, add = 0,
           less = 0, round = 0;
    // The taxable value of the lines whose tax is counted; no column shows it.
    double taxable = 0;
    double billAmt() const { return linesAmt + add + round - less; }
    CustomFigures& operator+=(const CustomFigures& o);
};

// One document line as the custom report sums it.
struct CustomLine {
    double basic = 0;  // quantity times rate, less the line discount
    double edVal = 0, ecess = 0, hecess = 0, packChrg = 0, add1 = 0, tax = 0;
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
