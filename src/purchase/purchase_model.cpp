#include "purchase/purchase_model.h"

#include "core/positional_text.h"
#include "core/values.h"
#include "platform/write_result.h"

namespace hal::purchase {

namespace {

Money m2(double v) {
    return Money::fromDouble(v);
}

double round2(double v) {
    return roundHalfAway(v, 2);
}

// A percent computed back from a value over its base; a zero base leaves the
// percent as it was.
void backPercent(double& pct, Money value, double base) {
    if (base != 0) pct = round2(value.toDouble() * 100 / base);
}

// Where the chain of a line starts, by the column edited.
enum Step { SD, SP, SAV, SE, SC1, SC2, SG1, SNone };

Step firstStep(int column) {
    switch (column) {
        case 14:
        case 15:
            return SP;
        case 16:
        case 17:
            return SAV;
        case 20:
            return SE;
        case 22:
        case 23:
            return SC1;  // 22 computes e back first
        case 24:
        case 25:
            return SC2;  // 24 computes c1 back first
        case 26:
        case 27:
        case 29:
            return SG1;  // 26 computes c2 back first
        case 30:
            return SNone;  // g1 computed back
        default:
            return SD;
    }
}

// Whole rupees, a half upwards, negative nets alike: the purchase bill's
// own rule, whatever the company's rounding step.
const QString kWholeRupeeStep = QStringLiteral("6");
constexpr int kNearestStep = 2;

// SGST, IGST and GST cess, on the base taken to the paisa.
void taxOf(PurchaseLine& l) {
    const double b2 = round2(l.gstBase());
    l.sgstVal = m2(b2 * l.sgstRate / 100);
    l.igstVal = m2(b2 * l.igstRate / 100);
    l.cessVal = m2(b2 * l.cessRate / 100);
}

}  // namespace

double PurchaseLine::gstBase() const {
    return qty * rate - discVal.toDouble() + packVal.toDouble() + duty.toDouble() +
           cess1Val.toDouble() + cess2Val.toDouble() + add2.toDouble();
}

PurchaseLine& PurchaseModel::line(int row) {
    while (lines.size() < row) lines.append(PurchaseLine{});
    return lines[row - 1];
}

void PurchaseModel::newBill() {
    lines.clear();
    removedReels.clear();
    const int vatBoxMode = intVatBoxMode;
    footer = PurchaseFooter{};
    tds = TdsBox{};
    intVatBoxMode = vatBoxMode;
    CalTotal();
}

void PurchaseModel::computeLine(PurchaseLine& l, int column, std::optional<double> typed) {
    const Step start = firstStep(column);
    const double gross = l.qty * l.rate;
    const double e = column == 20 && typed ? *typed : l.exRate;
    const double c1 = column == 23 && typed ? *typed : l.cess1Rate;
    const double c2 = column == 25 && typed ? *typed : l.cess2Rate;
    const double g1 = column == 29 && typed ? *typed : l.cgstRate;

    if (start <= SD) l.discVal = m2(gross * l.discPct / 100);
    if (start <= SP) l.packVal = m2((gross - l.discVal.toDouble()) * l.packPct / 100);
    if (start <= SAV)
        l.assessable = m2(gross - l.discVal.toDouble() + l.packVal.toDouble() + l.add1.toDouble());
    if (start <= SE && !isSupplier()) l.duty = m2(l.assessable.toDouble() * e / 100);
    if (column == 22 && !isSupplier()) backPercent(l.exRate, l.duty, l.assessable.toDouble());
    if (start <= SC1) l.cess1Val = m2(l.duty.toDouble() * c1 / 100);
    if (column == 24) backPercent(l.cess1Rate, l.cess1Val, l.duty.toDouble());
    if (start <= SC2) l.cess2Val = m2(l.duty.toDouble() * c2 / 100);
    if (column == 26) backPercent(l.cess2Rate, l.cess2Val, l.duty.toDouble());
    if (start <= SG1) l.cgstVal = m2(l.gstBase() * g1 / 100);
    if (column == 30) backPercent(l.cgstRate, l.cgstVal, l.gstBase());

    taxOf(l);
    l.amount = l.assessable + l.duty + l.cess1Val + l.cess2Val + l.add2 + l.cgstVal + l.sgstVal +
               l.igstVal + l.cessVal;
}

void PurchaseModel::CalPrdVal(int row, int column, std::optional<double> typedPercent) {
    computeLine(line(row), column, typedPercent);
    CalTotal();
}

void PurchaseModel::CalTax(int row) {
    taxOf(line(row));
}

void PurchaseModel::KVGridRemRow(int row) {
    if (row >= 1 && row <= lineCount()) {
        const PurchaseLine& l = lines[row - 1];
        if (l.prdEntDetId > 0) removedReels.append({l.prdEntId, l.prdEntDetId});
        lines.removeAt(row - 1);
    }
    CalTotal();
}

void PurchaseModel::subTotals() {
    PurchaseFooter& f = footer;
    f.subTot1 = f.gross - f.discVal + f.packVal;
    f.subTot2 = f.subTot1 + f.excVal + f.etVal;
}

void PurchaseModel::headerTaxStep(bool zeroOthers) {
    PurchaseFooter& f = footer;
    const double s2 = f.subTot2.toDouble();
    Money base;
    if (f.vat) {
        if (zeroOthers) f.aoVal = Money();
        if (intVatBoxMode != 2) f.sTaxVal = m2(s2 * f.sTaxRate / 100);
        base = f.sTaxVal;
    } else {
        if (zeroOthers && intVatBoxMode != 2) f.sTaxVal = Money();
        f.aoVal = m2(s2 * f.aoRate / 100);
        base = f.aoVal;
    }
    f.surVal = m2(base.toDouble() * f.surRate / 100);
    f.totVal = m2(s2 * f.totRate / 100);
}

void PurchaseModel::CalTotal() {
    PurchaseFooter& f = footer;
    // 1, 2. The lines.
    Money gross, duty, amt, disc, pack, ecess, hecess, tax, cgst;
    for (const PurchaseLine& l : lines) {
        gross += l.amount;
        duty += l.duty;
        amt += m2(l.qty * l.rate);
        disc += l.discVal;
        pack += l.packVal;
        ecess += l.cess1Val;
        hecess += l.cess2Val;
        tax += l.cgstVal + l.sgstVal + l.igstVal + l.cessVal;
        if (l.cgstVal > Money()) cgst += l.cgstVal;
    }
    f.gross = gross;
    f.excVal = duty;
    f.sumAmt = amt;
    f.sumDisc = disc;
    f.sumPack = pack;
    f.sumECess = ecess;
    f.sumHECess = hecess;
    f.sumTax = tax;
    if (intVatBoxMode == 2) f.sTaxVal = cgst;

    // 4. The working boxes, by the box keyed last.
    const double g = gross.toDouble();
    const double d = duty.toDouble();
    const bool positive = gross > Money();
    switch (f.edited) {
        case FooterBox::None:
            f.discVal = m2(g * f.discRate / 100);
            if (gross.isZero()) f.packVal = Money();
            f.subTot1 = gross - f.discVal + f.packVal;
            f.etVal = m2(f.etRate * d / 100);
            f.subTot2 = f.subTot1 + f.excVal + f.etVal;
            headerTaxStep(true);
            break;
        case FooterBox::DiscRate:
            f.discVal = m2(g * f.discRate / 100);
            f.sTaxVal = m2((gross - f.discVal + f.packVal + f.excVal + f.etVal).toDouble() *
                           f.sTaxRate / 100);
            break;
        case FooterBox::DiscVal:
            backPercent(f.discRate, f.discVal, g);
            f.packVal = m2((gross - f.discVal).toDouble() * f.packRate / 100);
            f.sTaxVal = m2((gross - f.discVal + f.excVal + f.etVal + f.packVal).toDouble() *
                           f.sTaxRate / 100);
            break;
        default:
            break;
    }
    subTotals();
    const double s2 = f.subTot2.toDouble();
    switch (f.edited) {
        case FooterBox::STaxRate:
            if (f.vat) {
                if (intVatBoxMode != 2) f.sTaxVal = m2(s2 * f.sTaxRate / 100);
                f.surVal = m2(f.sTaxVal.toDouble() * f.surRate / 100);
            }
            break;
        case FooterBox::STaxVal:
            if (f.vat && positive) {
                backPercent(f.sTaxRate, f.sTaxVal, s2);
                f.surVal = m2(f.sTaxVal.toDouble() * f.surRate / 100);
            }
            break;
        case FooterBox::SurRate:
            f.surVal = m2((f.vat ? f.sTaxVal : f.aoVal).toDouble() * f.surRate / 100);
            break;
        case FooterBox::SurVal:
            if (positive) {
                if (f.vat && f.sTaxVal > Money())
                    backPercent(f.surRate, f.surVal, f.sTaxVal.toDouble());
                else if (!f.vat && f.aoVal > Money())
                    backPercent(f.surRate, f.surVal, f.aoVal.toDouble());
            }
            break;
        case FooterBox::PackVal:
            if (positive) {
                backPercent(f.packRate, f.packVal, (gross - f.discVal).toDouble());
                subTotals();
                headerTaxStep(false);
            }
            break;
        case FooterBox::TOTRate:
            f.totVal = m2(s2 * f.totRate / 100);
            break;
        case FooterBox::TOTVal:
            if (positive) backPercent(f.totRate, f.totVal, s2);
            break;
        case FooterBox::AORate:
            if (!f.vat) {
                f.aoVal = m2(s2 * f.aoRate / 100);
                f.surVal = m2(f.aoVal.toDouble() * f.surRate / 100);
            }
            break;
        case FooterBox::AOVal:
            if (!f.vat && positive) {
                backPercent(f.aoRate, f.aoVal, s2);
                f.surVal = m2(f.aoVal.toDouble() * f.surRate / 100);
            }
            break;
        case FooterBox::ETRate:
            f.etVal = m2(d * f.etRate / 100);
            subTotals();
            headerTaxStep(true);
            break;
        case FooterBox::ETVal:
            if (duty > Money()) {
                backPercent(f.etRate, f.etVal, d);
                subTotals();
                headerTaxStep(true);
            }
            break;
        case FooterBox::AddOthRate:
            f.addOthVal = m2(g * f.addOthRate / 100);
            f.lessOthVal = m2((gross + f.addOthVal).toDouble() * f.lessOthRate / 100);
            break;
        case FooterBox::AddOthVal:
            backPercent(f.addOthRate, f.addOthVal, g);
            f.lessOthVal = m2((gross + f.addOthVal).toDouble() * f.lessOthRate / 100);
            break;
        case FooterBox::LessOthRate:
            f.lessOthVal = m2((gross + f.addOthVal).toDouble() * f.lessOthRate / 100);
            break;
        case FooterBox::LessOthVal:
            backPercent(f.lessOthRate, f.lessOthVal, (gross + f.addOthVal).toDouble());
            break;
        default:
            break;
    }

    // 5, 6. The net, to whole rupees; the difference is the round-off.
    const Money net = gross + f.addOthVal - f.lessOthVal + f.transIns;
    // The whole-rupee step is one of the rule's codes: the rule has nothing
    // to report.
    WriteResult told;
    f.net = RoundNetByRule(net, kWholeRupeeStep, kNearestStep, told).value_or(net);
    f.round = f.net - net;
}

bool PurchaseModel::footerKeyAllowed(FooterBox box) const {
    const bool s2Zero = footer.subTot2.isZero();
    switch (box) {
        case FooterBox::STaxRate:
            return footer.vat;
        case FooterBox::STaxVal:
            return footer.vat && !s2Zero;
        case FooterBox::SurRate:
        case FooterBox::TOTRate:
            return footer.vat;
        case FooterBox::SurVal:
        case FooterBox::TOTVal:
            return footer.vat && !s2Zero;
        case FooterBox::AORate:
            return !footer.vat;
        case FooterBox::AOVal:
            return !footer.vat && !s2Zero;
        case FooterBox::ETVal:
            return !footer.excVal.isZero();
        default:
            return true;
    }
}

bool PurchaseModel::footerChanged(FooterBox box, double value) {
    setFooterValue(box, value);
    const bool cessBox = box == FooterBox::ETRate || box == FooterBox::ETVal;
    if (cessBox ? footer.excVal.isZero() : footer.gross.isZero()) return false;
    double& last = footer.last[int(box)];
    if (footer.edited != box || value == last) return false;
    last = value;
    CalTotal();
    return true;
}

bool PurchaseModel::footerLeft(FooterBox box, double value) {
    setFooterValue(box, value);
    // The add-other and less-other boxes act on each keystroke alone.
    if (int(box) >= int(FooterBox::AddOthRate)) return false;
    double& last = footer.last[int(box)];
    if (footer.edited != box || value == last) return false;
    last = value;
    CalTotal();
    return true;
}

void PurchaseModel::applyDutyRate(double rate) {
    footer.dutyRate = rate;
    if (!footer.gross.isZero()) {
        for (PurchaseLine& l : lines) {
            if (!l.hasProduct()) continue;
            // The box sets the duty of every line, a supplier's too, whose
            // own line leaves a typed duty alone; the cesses on follow it.
            l.exRate = round2(rate);
            l.duty = m2(l.assessable.toDouble() * l.exRate / 100);
            computeLine(l, 23, std::nullopt);
        }
    }
    footer.edited = FooterBox::None;
    CalTotal();
}

void PurchaseModel::chooseVat(double vatRate) {
    PurchaseFooter& f = footer;
    f.vat = true;
    f.edited = FooterBox::None;
    f.sTaxRate = round2(vatRate);
    f.aoRate = 0;
    rememberFooter(FooterBox::STaxRate);
    rememberFooter(FooterBox::AORate);
    CalTotal();
}

void PurchaseModel::chooseCst(double cstRate) {
    PurchaseFooter& f = footer;
    f.vat = false;
    f.edited = FooterBox::None;
    f.sTaxRate = 0;
    f.aoRate = round2(cstRate);
    f.surRate = 0;
    f.totRate = 0;
    for (FooterBox b :
         {FooterBox::STaxRate, FooterBox::AORate, FooterBox::SurRate, FooterBox::TOTRate})
        rememberFooter(b);
    CalTotal();
}

void PurchaseModel::tdsRateLeft(int which) {
    TdsBox& t = tds;
    auto num = [](const QString& s) { return Money::fromDouble(postext::valueOf(s)); };
    auto pct = [](Money base, const QString& rate) {
        return Money::fromDouble(base.toDouble() * postext::valueOf(rate) / 100).toString();
    };
    switch (which) {
        case 0:
            t.tdsVal = pct(footer.net, t.tdsRate);
            break;
        case 1:
            t.surVal = pct(num(t.tdsVal), t.surRate);
            break;
        case 2:
            t.ecessVal = pct(num(t.tdsVal) + num(t.surVal), t.ecessRate);
            break;
        case 3:
            t.hecessVal = pct(num(t.tdsVal) + num(t.surVal), t.hecessRate);
            break;
        default:
            break;
    }
}

void PurchaseModel::billTypeChosen(int billType) {
    if (billType == 2 || billType == 3) {
        for (int i = 0; i < 4; ++i) tdsRateLeft(i);
    } else if (billType == 1 || billType == 4) {
        tds = TdsBox{};
    }
}

}  // namespace hal::purchase
