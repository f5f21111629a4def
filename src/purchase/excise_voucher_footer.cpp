/*
 * Keeps the voucher's footer in step with its lines and with what is typed into its ten fields.
 * calc totals the lines, lets the marked field decide which rates or values are worked out again,
 * and ends with the net. changed and left decide whether an entry calls for calc by comparing the
 * field with its remembered value. Results are stored as rounded texts and read back, so later
 * figures rest on what is shown.
 */
#include "purchase/excise_voucher_footer.h"

#include "core/positional_text.h"
#include "core/values.h"
#include "platform/money.h"
#include "purchase/excise_voucher.h"

namespace hal::purchase {

const QList<ExciseFooterField>& voucherFooterFields() {
    static const QList<ExciseFooterField> fields = {
        {kDiscRate, "TxtDiscRate", "DiscRate"}, {kDiscVal, "TxtDiscVal", "DiscVal"},
        {kLORate, "TxtLORate", "LessOthRate"},  {kLOVal, "TxtLOVal", "LessOthVal"},
        {kSTaxRate, "TxtSTaxRate", "STaxRate"}, {kSTaxVal, "TxtSTaxVal", "STaxVal"},
        {kSurRate, "txtSurRate", "SurRate"},    {kSurVal, "txtSurVal", "SurVal"},
        {kTOTRate, "txtTOTRate", "TOTRate"},    {kTOTVal, "txtTOTVal", "TOTVal"}};
    return fields;
}

namespace {

QString footerText(double value) {
    return FormatAmount(value, 0);
}

}  // namespace

void VoucherFooter::reset() {
    for (QString& t : text) t.clear();
    // Differs from any entry of zero or more, so even a typed 0 counts as new after a reset.
    prev_.fill(-1);
    // A window without a voucher shows no totals.
    gross.clear();
    exAmt.clear();
    subTotal.clear();
    net.clear();
    dblGross = dblExDutyTotal = dblNetAmt = 0;
}

double VoucherFooter::value(int field) const {
    return postext::valueOf(text[size_t(field)]);
}

double VoucherFooter::grossShown() const {
    return postext::valueOf(gross);
}

ExciseFooterFigures VoucherFooter::figures() const {
    ExciseFooterFigures f{};
    for (int field = 0; field < kFooterFields; ++field) f[size_t(field)] = value(field);
    return f;
}

void VoucherFooter::write(int field, double v) {
    text[size_t(field)] = footerText(v);
    // Must follow the text, because it remembers the rounded value: 3.333 is remembered as 3.33.
    remember(field);
}

// Refreshes the sub-total's text as well as returning it, rounded as shown.
double VoucherFooter::subTotalNow() {
    subTotal = footerText(exciseSubTotal(dblGross, figures()));
    return postext::valueOf(subTotal);
}

void VoucherFooter::calc(const ExciseVoucherModel& m, int marker) {
    // Each line's total in paise, so that many lines add up to the paisa.
    Money sum, excise;
    for (int r = 1; r <= m.rowCount(); ++r) {
        const ExciseLineFigures v = m.figures(r);
        sum += exciseLineTotal(v);
        excise += Money::fromDouble(v.XD);
    }
    dblGross = sum.toDouble();
    dblExDutyTotal = excise.toDouble();
    gross = footerText(dblGross);
    exAmt = footerText(dblExDutyTotal);

    const double g = dblGross;
    // A rate over a base of nothing is not worked out: it keeps its text.
    auto rateOf = [&](int rateField, double amount, double base) {
        if (base != 0)
            write(rateField, amount * 100 / base);
        else
            remember(rateField);
    };
    // The figures are read afresh for each step, so a step sees what the one before it wrote.
    auto step = [&](int field) { write(field, exciseFooterValue(field, g, figures())); };
    auto d2 = [&] { step(kLOVal); };
    auto vat = [&] {
        subTotalNow();
        step(kSTaxVal);
    };
    auto sur = [&] { step(kSurVal); };
    auto tot = [&] {
        subTotalNow();
        step(kTOTVal);
    };
    auto fromSubTotal = [&] {
        vat();
        sur();
        tot();
    };
    switch (marker) {
        case kDiscVal:
            if (g > 0) {
                // A discount of 50 on a gross of 1000 gives a rate of 5.00, and everything after
                // it is reworked.
                rateOf(kDiscRate, value(kDiscVal), g);
                d2();
                fromSubTotal();
            }
            break;
        case kLORate:
            d2();
            fromSubTotal();
            break;
        case kLOVal:
            if (g > 0) {
                // The base is the gross less the first discount: 95 on 1000 less 50 gives 10.00.
                rateOf(kLORate, value(kLOVal), g - value(kDiscVal));
                fromSubTotal();
            }
            break;
        case kSTaxRate:
            // The surcharge rests on this tax and must follow it; TOT rests on the sub-total and
            // stays.
            vat();
            sur();
            break;
        case kSTaxVal:
            if (grossShown() > 0) {
                // The typed tax is held against the sub-total: 118.75 on 950 gives 12.50.
                rateOf(kSTaxRate, value(kSTaxVal), subTotalNow());
                sur();
            }
            break;
        case kSurRate:
            sur();
            break;
        case kSurVal:
            // The base is the tax value: 10 on a tax of 100 gives 10.00.
            if (g > 0) rateOf(kSurRate, value(kSurVal), value(kSTaxVal));
            break;
        case kTOTRate:
            tot();
            break;
        case kTOTVal:
            if (grossShown() > 0) rateOf(kTOTRate, value(kTOTVal), subTotalNow());
            break;
        default: {  // none marked, or the first discount's rate
            ExciseFooterFigures f = figures();
            exciseFooterFromRates(g, f);
            // The five values are worked out together before any is written; the rates keep their
            // texts.
            for (int field : {kDiscVal, kLOVal, kSTaxVal, kSurVal, kTOTVal})
                write(field, f[size_t(field)]);
            break;
        }
    }
    // Runs for every marker, even when a gross of zero skipped the cascade.
    netNow();
}

void VoucherFooter::netNow() {
    subTotalNow();
    net = footerText(exciseFooterNet(grossShown(), figures()));
    // Taken from the text, so the stored net equals the one shown.
    dblNetAmt = postext::valueOf(net);
}

bool VoucherFooter::changed(const ExciseVoucherModel& m, int field, int marker) {
    // Fields the cascade writes are not the marked one, so their changes end here.
    if (grossShown() == 0 || marker != field || value(field) == prev_[size_t(field)]) return false;
    remember(field);
    calc(m, marker);
    return true;
}

void VoucherFooter::left(const ExciseVoucherModel& m, int field, int marker) {
    if (marker == field && value(field) != prev_[size_t(field)]) {
        remember(field);
        calc(m, marker);
    }
    // A typed 5.126 becomes 5.13, which differs from the remembered 5.126 and makes the call below
    // recompute; 5.5 becomes 5.50 and does not.
    text[size_t(field)] = footerText(value(field));
    changed(m, field, marker);
}

void VoucherFooter::showFigures(double grossValue, double exciseTotal) {
    dblGross = grossValue;
    dblExDutyTotal = exciseTotal;
    gross = footerText(grossValue);
    exAmt = footerText(exciseTotal);
    for (int f = 0; f < kFooterFields; ++f) {
        text[size_t(f)] = footerText(value(f));
        remember(f);
    }
    // The gross text must be set by now, since the net is worked out from it.
    netNow();
}

}  // namespace hal::purchase
