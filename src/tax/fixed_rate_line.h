// The summary's line step for document lines that carry their VAT or CST in
// Disc2Rate and Disc2Val and their duty and cesses in ExVal, EduVal and
// HECessVal: the VAT line's amount goes to the class of its rate among the
// fixed rates 0, 4, 5 and 12.5 (any other rate to the fourth class), a CST
// line's to CST whatever its rate, a line without tax to the 0% class.
#pragma once

#include <QString>
#include <QVariant>

#include "tax/tax_summary.h"

namespace hal {

class Prompter;

namespace tax {

// The line's columns as stored; Null where the store holds none.
struct FixedRateLine {
    QVariant qty, qty3, qty4, rate, disc1Val, disc3Val, discVal3, disc2Rate, disc2Val, exRate,
        exVal, eduVal, heCessVal, col1Val;
};

// The document being summed.
struct FixedRateDocument {
    SummaryFigures figures;
    double cstZeroRate = 0;  // the amount of its CST lines at rate 0
    long long intDocLineCount = 0;
};

// Adds the line of tax type `strLineTaxType` ("1" VAT, "2" CST, "0" none) to
// the document. The discounts, tax, addition, excise and cesses count 0 when
// empty; the quantities, the rate, the first discount and a VAT line's rate
// must be there: a line lacking one is not added, and the result fails with
// the report "Calculate FUR " that says why.
WriteResult AddSummaryLine(FixedRateDocument& doc, const FixedRateLine& line,
                           const QString& strLineTaxType);

}  // namespace tax
}  // namespace hal
