#include "sales/invoice_model.h"

#include <cmath>

#include "core/values.h"

namespace hal::sales {

namespace {

double round2(double v) {
    return roundHalfAway(v, 2);
}

int boxIndex(FooterBox box) {
    return static_cast<int>(box);
}

// Where a recomputation starts, by the column that changed: the first step
// of the line computation that runs (12: the amount alone).
int firstStep(int column, int packFwdInAssessable) {
    switch (column) {
        case 1:
        case 2:
        case 9:
        case 12:
        case 13:
        case 15:
            return 3;
        case 16:  // a typed discount value: its taxes follow it
        case 20:
        case 21:
        case 22:
        case 23:
        case 25:
            return 5;
        case 17:
            return 4;
        case 27:
        case 28:
        case 30:
        case 31:
        case 32:
        case 34:
            if (packFwdInAssessable == 0) return 10;
            if (packFwdInAssessable == 1) return 5;
            return 3;
        default:
            return 12;
    }
}

}  // namespace

double perUnitRate(const InvoiceLine& l) {
    return l.rateFactor > 0 ? l.rate / l.rateFactor : l.rate;
}

double roundHalfEvenWhole(double value) {
    // Binary noise first, so that 2.5000000001 from a product is still a half.
    const double clean = roundHalfAway(value, 6);
    const double down = std::floor(clean);
    const double diff = clean - down;
    if (diff > 0.5) return down + 1;
    if (diff < 0.5) return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

InvoiceLine& InvoiceModel::line(int row) {
    while (lines.size() < row) lines.append(InvoiceLine{});
    return lines[row - 1];
}

void InvoiceModel::clear() {
    lines.clear();
    footer = InvoiceFooter{};
    footer.last.fill(-1);
    footer.last[boxIndex(FooterBox::LessOthRate)] = 0;
    footer.last[boxIndex(FooterBox::LessOthVal)] = 0;
    dblRateAsEntered = 0;
    extras = {};
}

void InvoiceModel::addColumnValue(InvoiceLine& l, double bp) const {
    const double q = l.qty, a = l.addRate;
    switch (settings.intAddColMode) {
        case 1:
            l.addVal = Money::fromDouble(a * q / 100);
            break;
        case 2:
            l.addVal = Money::fromDouble(a * (q * bp) / 100);
            break;
        case 3:
            l.addVal = Money::fromDouble(a * q);
            break;
        case 4:
            l.addVal =
                Money::fromDouble(a * (q * bp - l.discVal.toDouble() + l.duty.toDouble()) / 100);
            break;
        default:
            break;  // the value stays as typed
    }
}

double InvoiceModel::taxBase(int row) const {
    const InvoiceLine& l = line(row);
    const double f = l.rateFactor;
    const double r =
        f > 0 ? roundHalfAway(l.rate / f, l.rateDecimals > 0 ? l.rateDecimals : 2) : l.rate;
    const double bp = switches.addlDuty ? l.mrp : r;
    const double b0 = l.qty * bp - l.discVal.toDouble();
    double tb = b0 + l.packFwd.toDouble();
    if (settings.intSet1Pos49 == 0) tb += l.addVal.toDouble();
    if (!switches.tradingBill) tb += (l.duty + l.cess1Val + l.cess2Val).toDouble();
    if (switches.addlDuty) tb += l.acd.toDouble();
    tb = round2(tb);
    if (settings.dblSet2Pos9 > 0) tb = tb * settings.dblSet2Pos9 / 100;
    return tb;
}

WriteResult InvoiceModel::CalcLine(int row, int column) {
    computeLine(row, column);
    return CalcTotals();
}

void InvoiceModel::computeLine(int row, int column) {
    InvoiceLine& l = line(row);
    const InvoiceSettings& s = settings;
    const double f = l.rateFactor;
    const double q = l.qty;

    // 1. The rate per unit; the line keeps the rate as entered.
    dblRateAsEntered = l.rate;
    const double r =
        f > 0 ? roundHalfAway(l.rate / f, l.rateDecimals > 0 ? l.rateDecimals : 2) : l.rate;
    const double bp = switches.addlDuty ? l.mrp : r;

    const int start = firstStep(column, s.intSet2Pos6);
    if (start <= 3) {
        // 3. Discount: an amount per rate-factor units, else a percentage.
        l.discVal = f > 0 ? Money::fromDouble(q * l.discPct / f)
                          : Money::fromDouble(q * bp * l.discPct / 100);
    }
    if (start <= 4) addColumnValue(l, bp);
    if (start <= 5) {
        // 5. Assessable value; a line's discount is deducted from it, also on
        // a line priced per rate-factor units.
        const double basis = s.intExciseOnMRP == 1 ? l.mrp : r;
        const double pk = s.intSet2Pos6 == 1 ? l.packFwd.toDouble() : 0;
        const double ad = s.intSet1Pos48 == 0 ? l.addVal.toDouble() : 0;
        const double m = s.dblMRPPct;
        double as;
        if (f <= 0 && s.intExciseOnMRP == 1 && m > 0) {
            as = s.intSet2Pos6 == 1 ? q * (l.mrp + l.packFwd.toDouble() - l.mrp * m / 100)
                                    : q * (l.mrp - l.mrp * m / 100);
            as = round2(as);
        } else {
            as = q * basis + ad + pk - l.discVal.toDouble();
            if (!(f > 0 && s.intSet2Pos6 == 1)) as = round2(as);
        }
        // 6. Excise exemption.
        if (s.dblSet2Pos14 > 0) as -= as * s.dblSet2Pos14 / 100;
        l.assessable = as;

        // 7. Duty.
        double duty = switches.tradingBill ? q * l.exPerUnit : as * l.exRate / 100;
        if (s.intSet1Pos45 == 1) duty = roundHalfEvenWhole(duty);
        l.duty = Money::fromDouble(duty);

        // 8. Cesses, on the base the settings choose.
        double base = 0;
        bool cesses = true;
        switch (s.intSet2Pos7) {
            case 0:
                base = l.duty.toDouble();
                break;
            case 1:
                base = as;
                break;
            case 2:
                base = q * r - l.discVal.toDouble() + l.duty.toDouble();
                break;
            default:
                cesses = false;
        }
        if (cesses) {
            double c1 = base * l.cess1Rate / 100, c2 = base * l.cess2Rate / 100;
            if (s.intSet1Pos45 == 1) {
                c1 = roundHalfEvenWhole(c1);
                c2 = roundHalfEvenWhole(c2);
            } else if (switches.addlDuty) {
                c1 = c2 = 0;
            }
            l.cess1Val = Money::fromDouble(c1);
            l.cess2Val = Money::fromDouble(c2);
        }
        // 9. The additional column again, so that mode 4 sees the new duty.
        addColumnValue(l, bp);
    }
    if (start <= 10) {
        const double tb = taxBase(row);
        const int dec = s.taxDecimals();
        l.tax1Val = roundHalfAway(tb * l.tax1Rate / 100, dec);
        l.tax2Val = roundHalfAway(tb * l.tax2Rate / 100, dec);
        l.tax3Val = roundHalfAway(tb * l.tax3Rate / 100, dec);
    }
    // 12. The amount; the Acd amount never enters it.
    double amount = q * bp - l.discVal.toDouble() + l.addVal.toDouble() + l.packFwd.toDouble();
    if (!switches.tradingBill) amount += (l.duty + l.cess1Val + l.cess2Val).toDouble();
    amount += l.tax1Val + l.tax2Val + l.tax3Val;
    l.amount = Money::fromDouble(amount);
}

Money InvoiceModel::roundNet(Money net, WriteResult& told) const {
    const std::optional<Money> rounded =
        RoundNetByRule(net, settings.roundStepCode, settings.roundStyle, told);
    return rounded.value_or(net);
}

WriteResult InvoiceModel::CalcTotals() {
    WriteResult told;
    InvoiceFooter& ft = footer;
    // 1, 2. Gross and the additional column; 6. the line taxes.
    Money gross, addTotal;
    double cgst = 0, sgst = 0, igst = 0;
    for (const InvoiceLine& l : lines) {
        gross += l.amount;
        addTotal += l.addVal;
        if (l.name.isEmpty()) continue;
        cgst += l.tax1Val;
        sgst += l.tax2Val;
        igst += l.tax3Val;
    }
    ft.gross = gross;
    ft.addColTotal = addTotal;
    ft.excVal = Money();

    // 3. The box typed last decides which of its pair is derived.
    const double g = gross.toDouble();
    auto chain = [&](bool withPacking) {
        const double disc = ft.discVal.toDouble();
        if (withPacking) ft.packVal = Money::fromDouble((g - disc) * ft.packRate / 100);
        ft.aoVal = Money::fromDouble((g - disc + ft.packVal.toDouble()) * ft.aoRate / 100);
        ft.lessOthVal = Money::fromDouble((g - disc + ft.aoVal.toDouble()) * ft.lessOthRate / 100);
    };
    switch (ft.edited) {
        case FooterBox::None: {
            ft.discVal = Money::fromDouble(g * ft.discRate / 100);
            ft.last[boxIndex(FooterBox::DiscVal)] = ft.discVal.toDouble();
            if (gross.isZero()) ft.packVal = Money();
            ft.subTot1 = gross - ft.discVal + ft.packVal;
            ft.subTot2 = ft.subTot1 + ft.excVal + ft.etVal;
            if (ft.vat) {
                ft.last[boxIndex(FooterBox::AOVal)] = ft.aoVal.toDouble();
                const double st2 = ft.subTot2.toDouble();
                ft.sTaxVal = settings.intTaxOnPct != 0
                                 ? Money::fromDouble(st2 * ft.taxOn / 100 * ft.sTaxRate / 100)
                                 : Money::fromDouble(st2 * ft.sTaxRate / 100);
                ft.last[boxIndex(FooterBox::STaxVal)] = ft.sTaxVal.toDouble();
            }
            ft.totVal = Money::fromDouble(ft.subTot2.toDouble() * ft.totRate / 100);
            ft.last[boxIndex(FooterBox::TOTVal)] = ft.totVal.toDouble();
            break;
        }
        case FooterBox::DiscRate:
            ft.discVal = Money::fromDouble(g * ft.discRate / 100);
            chain(true);
            break;
        case FooterBox::DiscVal:
            // A zero gross leaves the derived rate as it was.
            if (!gross.isZero()) ft.discRate = round2(ft.discVal.toDouble() * 100 / g);
            ft.discVal = Money::fromDouble(g * ft.discRate / 100);
            chain(true);
            break;
        case FooterBox::AORate:
            chain(false);
            break;
        case FooterBox::AOVal: {
            const double base = g - ft.discVal.toDouble();
            if (base != 0) ft.aoRate = round2(ft.aoVal.toDouble() * 100 / base);
            ft.lessOthVal = Money::fromDouble((g + ft.surVal.toDouble() - ft.discVal.toDouble()) *
                                              ft.lessOthRate / 100);
            break;
        }
        case FooterBox::LessOthRate:
            ft.lessOthVal = Money::fromDouble((g + ft.surVal.toDouble() - ft.discVal.toDouble()) *
                                              ft.lessOthRate / 100);
            break;
        case FooterBox::LessOthVal: {
            const double base = g + ft.surVal.toDouble() - ft.discVal.toDouble();
            if (base != 0) ft.lessOthRate = round2(ft.lessOthVal.toDouble() * 100 / base);
            break;
        }
        default:
            break;
    }

    // 6. Tax totals (before the net: "AddlDuty" adds this recomputation's).
    ft.cgst = cgst;
    ft.sgst = round2(sgst);
    ft.igst = round2(igst);
    ft.cess = 0;
    ft.taxTotal = ft.cgst + ft.sgst + ft.igst + ft.cess;

    // 4, 5. The net and its rounding.
    Money net = gross - ft.discVal + ft.aoVal - ft.lessOthVal + ft.insurance;
    if (switches.addlDuty) net += Money::fromDouble(ft.taxTotal);
    ft.roundedNet = roundNet(net, told);
    ft.round = ft.roundedNet - net;
    ft.net = ft.roundedNet;

    // 7. An excise-only bill nets its duty taxes alone.
    if (switches.exciseOnly) {
        ft.discVal = gross - Money::fromDouble(ft.sgst + ft.igst + ft.cess);
        ft.net = gross - ft.discVal;
    }
    return told;
}

bool InvoiceModel::footerKeyAllowed(FooterBox box) const {
    const bool subTot2Zero = footer.subTot2.isZero();
    switch (box) {
        case FooterBox::STaxRate:
            return footer.vat;
        case FooterBox::STaxVal:
            return footer.vat && !subTot2Zero;
        case FooterBox::TOTRate:
            return footer.vat;
        case FooterBox::TOTVal:
            return footer.vat && !subTot2Zero;
        case FooterBox::AORate:
            return !footer.vat;
        case FooterBox::AOVal:
            return !footer.vat && !subTot2Zero;
        case FooterBox::ETVal:
            return !footer.excVal.isZero();
        case FooterBox::SurVal:
        case FooterBox::LessOthVal:
            return !subTot2Zero;
        default:
            return true;
    }
}

WriteResult InvoiceModel::setSwitches(const InvoiceSwitches& ticked) {
    const bool exciseOnlyCleared = switches.exciseOnly && !ticked.exciseOnly;
    switches = ticked;
    if (exciseOnlyCleared) footer.discVal = Money();
    return CalcTotals();
}

bool InvoiceModel::footerChanged(FooterBox box, double value, WriteResult& told) {
    setFooterValue(box, value);
    if (footer.edited != box) return false;
    double& last = footer.last[boxIndex(box)];
    switch (box) {
        case FooterBox::DiscRate:
        case FooterBox::DiscVal:
        case FooterBox::STaxRate:
        case FooterBox::STaxVal:
        case FooterBox::SurRate:
        case FooterBox::SurVal:
        case FooterBox::LessOthRate:
        case FooterBox::LessOthVal:
            if (footer.gross.isZero()) return false;
            break;
        case FooterBox::ETRate:
        case FooterBox::ETVal:
            if (footer.excVal.isZero() || value == last) return false;
            break;
        default:  // packing, TOT, add-other
            if (footer.gross.isZero() || value == last) return false;
    }
    last = value;
    told.take(CalcTotals());
    return true;
}

bool InvoiceModel::footerLeft(FooterBox box, double value, WriteResult& told) {
    setFooterValue(box, value);
    if (box == FooterBox::LessOthRate) return false;
    double& last = footer.last[boxIndex(box)];
    if (footer.edited != box || value == last) return false;
    last = value;
    told.take(CalcTotals());
    return true;
}

WriteResult InvoiceModel::chargeChanged(bool leaving) {
    if (leaving || !footer.gross.isZero()) return CalcTotals();
    return {};
}

WriteResult InvoiceModel::chooseVat() {
    footer.vat = true;
    footer.edited = FooterBox::None;
    footer.last[boxIndex(FooterBox::STaxRate)] = footer.sTaxRate;
    footer.aoRate = 0;
    footer.last[boxIndex(FooterBox::AORate)] = 0;
    return CalcTotals();
}

WriteResult InvoiceModel::chooseCst(double cstRate) {
    footer.vat = false;
    footer.edited = FooterBox::None;
    footer.sTaxRate = 0;
    footer.last[boxIndex(FooterBox::STaxRate)] = 0;
    footer.aoRate = round2(cstRate);
    footer.last[boxIndex(FooterBox::AORate)] = footer.aoRate;
    footer.surRate = 0;
    footer.last[boxIndex(FooterBox::SurRate)] = 0;
    footer.totRate = 0;
    footer.last[boxIndex(FooterBox::TOTRate)] = 0;
    return CalcTotals();
}

WriteResult InvoiceModel::applyDutyRate(double rate) {
    footer.dutyRate = rate;
    if (!footer.gross.isZero()) {
        for (InvoiceLine& l : lines) {
            l.exRate = rate;
            l.duty = Money::fromDouble(l.assessable * rate / 100);
            // The amount keeps every tax of the line, SGST and IGST as well.
            l.amount = l.packFwd + Money::fromDouble(l.assessable) + l.duty + l.cess1Val +
                       l.cess2Val + Money::fromDouble(l.tax1Val + l.tax2Val + l.tax3Val);
        }
    }
    footer.edited = FooterBox::None;
    return CalcTotals();
}

}  // namespace hal::sales
