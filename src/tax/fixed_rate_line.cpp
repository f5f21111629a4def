/*
 * Sums one document line into a document's running figures. The required columns are tested before
 * the first addition, so a refused line leaves the document as it was. The line's amounts are then
 * worked out, placed in a tax class by type and rate, and added to the totals.
 */
#include "tax/fixed_rate_line.h"

#include "platform/prompter.h"

namespace hal::tax {

namespace {

double orZero(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

}  // namespace

WriteResult AddSummaryLine(FixedRateDocument& doc, const FixedRateLine& l, const QString& type) {
    const bool vat = type == QLatin1String("1");
    WriteResult st;
    // A VAT line's empty rate is tested in each pass along with the column, so the one loop covers
    // both rules.
    for (const QVariant* plain : {&l.qty, &l.qty3, &l.qty4, &l.rate, &l.disc1Val}) {
        if (!plain->isNull() && (!vat || !l.disc2Rate.isNull())) continue;
        st.fail(UserMessage{QStringLiteral("Calculate FUR 94 Invalid use of Null"), kTaxReportTitle,
                            MsgIcon::Information});
        return st;
    }
    const double qty = l.qty.toDouble();
    const double gross = qty * l.rate.toDouble();
    const double disc1 = l.disc1Val.toDouble();
    // Quantity 10 at rate 50 gives gross 500; a first discount of 20 leaves basic 480, and excise
    // of 48 makes the amount 528.
    const double basic = gross - disc1 - orZero(l.disc3Val) - orZero(l.discVal3);
    const double exVal = orZero(l.exVal), edu = orZero(l.eduVal), hecess = orZero(l.heCessVal);
    const double amount = basic + exVal + edu + hecess;
    const double tax = orZero(l.disc2Val);

    SummaryFigures& d = doc.figures;
    if (vat) {
        const double r = l.disc2Rate.toDouble();
        // The classes are the fixed rates, compared exactly.
        if (r == 0) {
            d.vat0Bas += amount;
        } else if (r == 4) {
            d.vat4Bas += amount;
            d.vat4Val += tax;
        } else if (r == 5) {
            d.vat5Bas += amount;
            d.vat5Val += tax;
        } else if (r == 12.5) {
            d.vat12Bas += amount;
            d.vat12Val += tax;
        } else {
            d.vatOthBas += amount;
            d.vatOthVal += tax;
        }
    } else if (type == QLatin1String("2")) {
        d.cstBas += amount;
        d.cstVal += tax;
        // The amount is already in cstBas, so cstZeroRate is a part of that sum. An empty rate is
        // not taken for 0.
        if (!l.disc2Rate.isNull() && l.disc2Rate.toDouble() == 0) doc.cstZeroRate += amount;
    } else if (type == QLatin1String("0")) {
        d.vat0Bas += amount;
    }
    // The totals take the line whatever its type, even one that matched no class above.
    d.totPack += l.qty4.toDouble();
    d.totQty += qty;
    d.totFreeQty += l.qty3.toDouble();
    d.amt += gross;
    d.disc1 += disc1;
    d.disc2 += orZero(l.disc3Val);
    d.totTax += tax;
    d.addVal += orZero(l.col1Val);
    d.exciseBas += basic;
    d.hse += hecess;
    d.exciseDPer += orZero(l.exRate);
    d.exciseVal += exVal;
    d.ecess += edu;
    ++doc.intDocLineCount;
    return st;
}

}  // namespace hal::tax
