/*
 * Works out an invoice's footer from its lines and one typed field. calc() sums the lines, carries
 * the typed field over to its rate or value partner and the charges behind it, then nets and
 * rounds. changed() and left() decide whether a calc() is due by comparing a field's value with
 * the one in prev_, which write() updates too, so that the footer's own writes count as known. The
 * rounding setting has to be in `rounding` before calc() runs.
 */
#include "sales/excise_invoice_footer.h"

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/money.h"
#include "sales/excise_invoice.h"

namespace hal::sales {

const QList<ExciseFooterField>& invoiceFooterFields() {
    static const QList<ExciseFooterField> fields = {
        {kInvDiscRate, "TxtDiscRate", "DiscRate"},    {kInvDiscVal, "TxtDiscVal", "DiscVal"},
        {kInvVatRate, "TxtSTaxRate", "STaxRate"},     {kInvVatVal, "TxtSTaxVal", "STaxVal"},
        {kInvFreightRate, "TxtAORate", "AddOthRate"}, {kInvFreightVal, "TxtAOVal", "AddOthVal"},
        {kInvServiceRate, "TxtSurRate", "SurRate"},   {kInvServiceVal, "txtSurVal", "SurVal"}};
    return fields;
}

namespace {

QString invoiceFooterText(double value) {
    return FormatAmount(value, 0);
}

}  // namespace

NetRounding readNetRounding(const Session& session, WriteResult& told) {
    const QString res1 =
        GetSqlTextNoted(session.cnSys, QStringLiteral("Select NewRes1 from NewMst where NewId = ?"),
                        {session.intSelNewId}, told);
    return {postext::readText(res1, 4), postext::readInt(res1, 5)};
}

// The rounding setting is left as it was, so it need not be read again for the next invoice.
void ExciseInvoiceFooter::reset() {
    for (QString& t : text) t.clear();
    // -1 differs from 0, so the first left() of a marked field recomputes even when the field
    // holds 0.
    prev_.fill(-1);
    gross.clear();
    exAmt.clear();
    eduCess.clear();
    roundUp.clear();
    net.clear();
    dblGross = dblExDutyTotal = dblEduCessTotal = dblSalesAmt = 0;
}

double ExciseInvoiceFooter::value(int field) const {
    return postext::valueOf(text[size_t(field)]);
}

ExciseSaleFooterFigures ExciseInvoiceFooter::figures() const {
    ExciseSaleFooterFigures f{};
    for (int i = 0; i < kInvoiceFooterFields; ++i) f[size_t(i)] = value(i);
    return f;
}

void ExciseInvoiceFooter::write(int field, double v) {
    text[size_t(field)] = invoiceFooterText(v);
    // Remembers the value read back from the text, not v: 33.3333 shown in two decimals is
    // remembered as 33.33.
    remember(field);
}

void ExciseInvoiceFooter::calc(const ExciseInvoiceModel& m, int marker, WriteResult& told) {
    // Each cell in paise, so that many lines add up to the paisa.
    Money sum, excise, cess;
    for (int r = 1; r <= m.rowCount(); ++r) {
        auto cell = [&](int c) { return Money::fromDouble(m.valueAt(r, c)); };
        sum += cell(scol::Value) - cell(scol::Disc1Val) - cell(scol::Disc2Val) + cell(scol::TaxVal);
        excise += cell(scol::ExTotal);
        cess += cell(scol::ECessVal);
    }
    dblGross = sum.toDouble();
    dblExDutyTotal = excise.toDouble();
    dblEduCessTotal = cess.toDouble();
    gross = invoiceFooterText(dblGross);
    exAmt = invoiceFooterText(dblExDutyTotal);
    eduCess = invoiceFooterText(dblEduCessTotal);

    const double g = dblGross;
    auto base = [&] { return g - value(kInvDiscVal); };
    // The value of a charge from its rate on the base, and the rate back
    // from a typed value; a rate over a base of nothing keeps its text.
    auto valueStep = [&](int rateField) {
        // figures() is read afresh at each step, so a charge sees the discount value written just
        // before it. Each value must stay numbered right after its rate.
        write(rateField + 1, exciseSaleFooterValue(rateField + 1, g, figures()));
    };
    auto rateStep = [&](int rateField, double on) {
        if (on != 0)
            write(rateField, value(rateField + 1) * 100 / on);
        else
            remember(rateField);
    };
    auto charges = [&] {
        for (int rate : {kInvVatRate, kInvFreightRate, kInvServiceRate}) valueStep(rate);
    };
    switch (marker) {
        case kInvDiscVal:
            if (g > 0) {
                // The rate is worked back on the whole gross, and the charges follow because their
                // base moved: 100 off a gross of 1000 gives a rate of 10 and a base of 900.
                rateStep(kInvDiscRate, g);
                charges();
            }
            break;
        case kInvVatRate:
        case kInvFreightRate:
        case kInvServiceRate:
            valueStep(marker);
            break;
        case kInvVatVal:
        case kInvFreightVal:
        case kInvServiceVal:
            if (g > 0) rateStep(marker - 1, base());
            break;
        default:  // none marked, or the discount's rate
            valueStep(kInvDiscRate);
            charges();
            break;
    }
    dblSalesAmt = exciseSaleFooterNet(postext::valueOf(gross), figures());
    const Money before = Money::fromDouble(dblSalesAmt);
    // If the rule takes 1234.60 to 1235, Round up shows 0.40; a net rounded down gives a negative
    // figure.
    const Money rounded =
        RoundNetByRule(before, rounding.stepCode, rounding.style, told).value_or(before);
    net = invoiceFooterText(rounded.toDouble());
    roundUp = invoiceFooterText((rounded - before).toDouble());
}

bool ExciseInvoiceFooter::changed(const ExciseInvoiceModel& m, int field, int marker,
                                  WriteResult& told) {
    if (postext::valueOf(gross) == 0 || marker != field || value(field) == prev_[size_t(field)])
        return false;
    // calc() does not remember the marked field itself; without this the same value would start
    // another calc().
    remember(field);
    calc(m, marker, told);
    return true;
}

void ExciseInvoiceFooter::left(const ExciseInvoiceModel& m, int field, int marker,
                               WriteResult& told) {
    if (marker == field && value(field) != prev_[size_t(field)]) {
        // Remembers the value before the text is tidied, which lets changed() below see 12.345 cut
        // to two decimals as a new value.
        remember(field);
        calc(m, marker, told);
    }
    // The tidied text is a change of its own: a third decimal dropped
    // leaves the charge worked out on the rate or value the field now shows.
    text[size_t(field)] = invoiceFooterText(value(field));
    changed(m, field, marker, told);
}

}  // namespace hal::sales
