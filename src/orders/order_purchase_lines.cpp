/*
 * Works out the lines and footer of a purchase order on the texts of the grid cells. Each figure
 * is rounded as it is written and read back from its cell by the next step, so the order of the
 * steps decides the result: amount, discount, packing, duty, the two cesses, tax, total. Lines
 * come from a stored record, a link or an entered product; later edits enter the same chain at the
 * column that was typed. The purchase rules say whether duty and cesses follow their rates or
 * stand as typed. The footer only adds up the finished cells.
 */
#include "orders/order_purchase_lines.h"

#include <QSqlQuery>

#include "core/division_message.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/prompter.h"

namespace hal::orders {

namespace {

QString twoDecimals(double v) {
    return FormatAmount(v, 2);
}

// Writing is also the rounding step: whatever reads the cell afterwards gets the two-decimal
// figure, not the full double.
void poPut(OrderLine& l, int column, double v) {
    l[column] = twoDecimals(v);
}

double poNetOfDiscount(const OrderLine& l) {
    return l.number(pcol::Amount) - l.number(pcol::DiscVal);
}

// Amount less discount, plus packing, duty and both cesses.
double poTaxBase(const OrderLine& l) {
    return poNetOfDiscount(l) + l.number(pcol::PackVal) + l.number(pcol::DutyVal) +
           l.number(pcol::CessVal) + l.number(pcol::HeCessVal);
}

// The tax must be written first because the total reads it back. A base of 1012.56 at 4 per cent
// gives tax 40.50 and total 1053.06.
void poTaxAndTotal(OrderLine& l) {
    poPut(l, pcol::TaxVal, poTaxBase(l) * l.number(pcol::TaxRate) / 100);
    poPut(l, pcol::Total, poTaxBase(l) + l.number(pcol::TaxVal));
}

// Both cesses are taken on the duty alone, neither on the other: duty 91.80 at 2 and 1 per cent
// gives 1.84 and 0.92.
void poCesses(OrderLine& l) {
    const double duty = l.number(pcol::DutyVal);
    poPut(l, pcol::CessVal, duty * l.number(pcol::CessRate) / 100);
    poPut(l, pcol::HeCessVal, duty * l.number(pcol::HeCessRate) / 100);
}

// The duty on the amount less discount plus packing, and both cesses on it,
// while they follow their rates.
void poDuty(OrderLine& l, const PurchaseRules& rules) {
    // When duty is not computed, duty and cesses keep what their cells hold, and the tax base
    // still includes them.
    if (!rules.dutyComputed) return;
    poPut(l, pcol::DutyVal,
          (poNetOfDiscount(l) + l.number(pcol::PackVal)) * l.number(pcol::DutyRate) / 100);
    poCesses(l);
}

// The chain from the packing on: packing, duty and cesses, tax, total.
void poPackingOnward(OrderLine& l, const PurchaseRules& rules) {
    // Amount 1000 less discount 100 at packing 2 per cent gives 18.00; duty at 10 per cent is then
    // 91.80 on 918, and the cesses and tax build on that. The discount value must be up to date
    // before this is called.
    poPut(l, pcol::PackVal, poNetOfDiscount(l) * l.number(pcol::PackRate) / 100);
    poDuty(l, rules);
    poTaxAndTotal(l);
}

// An open-quantity line: its amount, discount, duty, tax and total 0.00.
void emptyOpenLine(OrderLine& l) {
    // The rates are left alone, so the values can be worked out from them again once the
    // quantities are closed.
    l[pcol::Qty] = kOpenQty;
    for (int c : {pcol::Amount, pcol::DiscVal, pcol::DutyVal, pcol::TaxVal, pcol::Total})
        poPut(l, c, 0);
}

// The decimals character at `position` (1 the first) of PrdExt1.
QString ext1Char(const QString& ext1, int position) {
    // A text shorter than the position gives an empty string, which withDecimals takes as no
    // decimals.
    return ext1.mid(position - 1, 1);
}

}  // namespace

// Only a single digit counts as a number of decimals: "3" gives three, while an empty text, a
// letter or "12" gives none.
QString withDecimals(double value, const QString& decimals) {
    const QString d = decimals.trimmed();
    const int n = d.size() == 1 && d.at(0).isDigit() ? d.at(0).digitValue() : 0;
    return FormatAmount(value, n);
}

// The tax digit comes first and the duty code second, the order in which purchaseStoredLine takes
// them apart again. VAT with duty code "0" gives "10", CST with "1" gives "21"; any other tax kind
// gives a leading "0".
QString purchaseTaxCode(const OrderLine& l) {
    // Tax ids 2 (VAT) and 3 (CST) are kinds "1" and "2".
    const int taxId = taxIdOfKind(l[pcol::TaxType]);
    return QString::number(taxId > 0 ? taxId - 1 : 0) + l[pcol::DutyCode];
}

// The left join keeps a product whose unit is not found, with an empty unit name. No value comes
// back when the product does not exist or the query fails.
std::optional<PurchaseProduct> purchaseProduct(const Session& s, long long prdId) {
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("Select p.PrdCode, p.PrdName, p.PrdUnit1Id, u.UnitsName, "
                                          "p.PrdExt1 from PrdMst p Left Join UnitMst u On "
                                          "u.UnitId = p.PrdUnit1Id where p.PrdId = ?"),
                           {prdId});
    if (!q.next()) return std::nullopt;
    return PurchaseProduct{prdId,
                           q.value(0).toString(),
                           q.value(1).toString(),
                           q.value(2).toLongLong(),
                           q.value(3).toString(),
                           q.value(4).toString()};
}

// Rates and values are shown as stored and not worked out from each other, so a typed value that
// differs from its rate survives reloading. Only the amount and the total are derived here.
OrderLine purchaseStoredLine(const StoredOrderLine& s, const PurchaseProduct& p) {
    OrderLine l(kPurchaseLines);
    l[pcol::PrdId] = QString::number(s.prdId);
    l[pcol::SrNo] = QString::number(s.srNo);
    l[pcol::Code] = p.code;
    l[pcol::Name] = p.name;
    // Both decimals cells must be filled before the rate and quantity, which are formatted by
    // them.
    l[pcol::QtyDecimals] = ext1Char(p.ext1, 3);
    l[pcol::RateDecimals] = ext1Char(p.ext1, 4);
    l[pcol::Rate] = withDecimals(s.rate, l[pcol::RateDecimals]);
    l[pcol::PackRate] = twoDecimals(s.packRate);
    l[pcol::PackVal] = twoDecimals(s.packVal);
    // The second character holds the duty kind. Anything but "0" or "1" leaves both the kind and
    // its code empty.
    const QString duty = s.prdExt3.mid(1, 1);
    if (duty == QStringLiteral("0") || duty == QStringLiteral("1")) {
        l[pcol::DutyKind] =
            duty == QStringLiteral("0") ? QStringLiteral("Excise") : QStringLiteral("ST");
        l[pcol::DutyCode] = duty;
    }
    l[pcol::DutyRate] = twoDecimals(s.edRate);
    l[pcol::DutyVal] = twoDecimals(s.edVal);
    l[pcol::CessRate] = twoDecimals(s.cessRate);
    l[pcol::CessVal] = twoDecimals(s.cessVal);
    l[pcol::HeCessRate] = twoDecimals(s.heCessRate);
    l[pcol::HeCessVal] = twoDecimals(s.heCessVal);
    const QString tax = s.prdExt3.left(1);
    l[pcol::TaxType] = tax == QStringLiteral("1")   ? QStringLiteral("VAT")
                       : tax == QStringLiteral("2") ? QStringLiteral("CST")
                                                    : QString();
    l[pcol::TaxRate] = twoDecimals(s.taxRate);
    l[pcol::TaxVal] = twoDecimals(s.taxVal);
    l[pcol::DiscRate] = twoDecimals(s.discRate);
    l[pcol::DiscVal] = twoDecimals(s.discVal);
    // An open line has no amount or total to derive, but its other stored values stay as set
    // above.
    if (s.qty == kOpenQtyStored) {
        l[pcol::Qty] = kOpenQty;
        l[pcol::Amount] = l[pcol::Total] = twoDecimals(0);
    } else {
        l[pcol::Qty] = withDecimals(s.qty, l[pcol::QtyDecimals]);
        // Multiplies the stored figures, not the cells, so decimals dropped for display do not
        // change the amount.
        const double amount = s.qty * s.rate;
        l[pcol::Amount] = twoDecimals(amount);
        l[pcol::Total] = twoDecimals(amount - s.discVal + s.packVal + s.cessVal + s.heCessVal +
                                     s.taxVal + s.edVal);
    }
    l[pcol::UnitId] = QString::number(s.unitId);
    l[pcol::Unit] = p.unitName;
    l[pcol::Remark] = s.ct3;
    l[pcol::LinkLine] = l[pcol::BaseOffer] = QStringLiteral("0");
    return l;
}

// Makes a line from a link, with the whole pending quantity as its starting quantity. The tax rate
// comes from the callback, which gets the line's amount as its base.
OrderLine purchaseLinkedLine(const PurchaseProduct& p, const QString& pending, double rate,
                             long long lnkNew2Id, long long lnkNew1Id,
                             const std::function<double(double base)>& vatRate) {
    OrderLine l(kPurchaseLines);
    l[pcol::PrdId] = QString::number(p.prdId);
    l[pcol::Code] = p.code;
    l[pcol::Name] = p.name;
    l[pcol::UnitId] = QString::number(p.unitId);
    l[pcol::Unit] = p.unitName;
    l[pcol::QtyDecimals] = ext1Char(p.ext1, 3);
    l[pcol::RateDecimals] = ext1Char(p.ext1, 4);
    l[pcol::Qty] = withDecimals(cellNumber(pending), l[pcol::QtyDecimals]);
    // Keeps the pending text unformatted; commitPurchaseValue compares a typed quantity with it
    // when the order is linked.
    l[pcol::Balance] = pending;
    // A rate of 0 becomes 1, in keeping with commitPurchaseValue, which refuses a rate of 0.
    l[pcol::Rate] = withDecimals(rate == 0 ? 1 : rate, l[pcol::RateDecimals]);
    l[pcol::Amount] = twoDecimals(l.number(pcol::Qty) * l.number(pcol::Rate));
    l[pcol::DutyRate] = l[pcol::DutyVal] = twoDecimals(0);
    l[pcol::TaxType] = QStringLiteral("VAT");
    // The amount alone is the tax base, since a new linked line has no discount, packing, duty or
    // cess.
    const double base = cellNumber(twoDecimals(l.number(pcol::Amount)));
    l[pcol::TaxRate] = twoDecimals(vatRate(base));
    l[pcol::TaxVal] = twoDecimals(base * l.number(pcol::TaxRate) / 100);
    l[pcol::DiscRate] = l[pcol::DiscVal] = twoDecimals(0);
    l[pcol::Total] = twoDecimals(l.number(pcol::Amount) + l.number(pcol::TaxVal) +
                                 l.number(pcol::DutyVal) - l.number(pcol::DiscVal));
    l[pcol::LinkLine] = QString::number(lnkNew2Id);
    l[pcol::BaseOffer] = QString::number(lnkNew1Id);
    return l;
}

// Opening the lines discards the typed quantities: closing them again sets each to 1, so the
// amount is simply the rate, and the rest follows from the rates that were kept.
void setPurchaseOpenQuantity(QList<OrderLine>& lines, bool open, const PurchaseRules& rules) {
    for (OrderLine& l : lines) {
        if (open) {
            emptyOpenLine(l);
            continue;
        }
        l[pcol::Qty] = withDecimals(1, l[pcol::QtyDecimals]);
        poPut(l, pcol::Amount, l.number(pcol::Rate));
        poPut(l, pcol::DiscVal, l.number(pcol::Amount) * l.number(pcol::DiscRate) / 100);
        poPackingOnward(l, rules);
    }
}

// The two ranges depend on how the columns are numbered: a column inserted between their ends
// would be accepted as a value column too.
bool isPurchaseValueColumn(int column) {
    return (column >= pcol::Qty && column <= pcol::PackVal) ||
           (column >= pcol::DutyRate && column <= pcol::HeCessVal) || column == pcol::TaxRate ||
           column == pcol::TaxVal;
}

// The refusals all come before the first write, so a refused value leaves the line as it was. Once
// accepted, the value updates its dependent cells in the switch and is then written to its own
// column. Notes about impossible divisions go to `told` and do not stop the commit.
std::optional<Refusal> commitPurchaseValue(OrderLine& l, int column, double v,
                                           const PurchaseRules& rules, WriteResult& told) {
    // Negative values are refused without a message, and so is 0 for quantity, rate and amount.
    if (v < 0) return Refusal{};
    const bool positiveOnly = column == pcol::Qty || column == pcol::Rate || column == pcol::Amount;
    if (positiveOnly && v == 0) return Refusal{};
    // These values need an amount to relate to. Typing 0 is still accepted, so they can be cleared
    // on a line without one.
    const bool valueOfAmount = column == pcol::DiscVal || column == pcol::DutyVal ||
                               column == pcol::CessVal || column == pcol::HeCessVal ||
                               column == pcol::TaxVal;
    if (valueOfAmount && v > 0 && l.number(pcol::Amount) <= 0)
        return Refusal{UserMessage{QStringLiteral("Amount is zero."),
                                   QStringLiteral("validation Message"), MsgIcon::Information}};
    // Taken before anything changes. "Open" reads as 0, so the branches that ask for a quantity
    // skip their dependent cells on an open line.
    const double q = l.number(pcol::Qty);
    const bool amounted = l.number(pcol::Amount) > 0;
    // A per cent worked back from a value over a base of 0 keeps its value.
    const auto perCent = [&](int rateColumn, double base, const char* routine) {
        // With no base the old rate stays and a note is left; the caller goes on with the typed
        // value.
        if (base == 0) {
            told.note(DivisionErrorMessage(QStringLiteral("(%1) ").arg(QLatin1String(routine)),
                                           kTitleInformation, MsgIcon::Information, v * 100));
            return;
        }
        poPut(l, rateColumn, v * 100 / base);
    };
    switch (column) {
        case pcol::Qty:
            // A quantity equal to the balance is accepted; only more is refused.
            if (rules.linked && v > l.number(pcol::Balance))
                return Refusal{
                    UserMessage{QStringLiteral("Quantity can not more than balance quantity."),
                                QStringLiteral("Validation Message"), MsgIcon::Information}};
            l[pcol::Qty] = withDecimals(v, l[pcol::QtyDecimals]);
            // Uses the typed quantity, not the formatted cell: 2.25 at rate 10 gives 22.50 even if
            // the product shows one decimal.
            poPut(l, pcol::Amount, v * l.number(pcol::Rate));
            poPut(l, pcol::DiscVal, l.number(pcol::Amount) * l.number(pcol::DiscRate) / 100);
            poPackingOnward(l, rules);
            break;
        case pcol::Rate:
            // Without a quantity there is no amount to work out, and only the rate is stored,
            // after the switch.
            if (q > 0) {
                poPut(l, pcol::Amount, v * q);
                l[pcol::Rate] = withDecimals(v, l[pcol::RateDecimals]);
                poPut(l, pcol::DiscVal, l.number(pcol::Amount) * l.number(pcol::DiscRate) / 100);
                poPackingOnward(l, rules);
            }
            break;
        case pcol::Amount:
            // The rate is worked back and the typed amount stands: 100 over quantity 3 shows a
            // rate of 33.33 at two decimals, and the amount stays 100.00, not 99.99. Without a
            // quantity the amount itself becomes the rate.
            l[pcol::Rate] = withDecimals(q > 0 ? v / q : v, l[pcol::RateDecimals]);
            poPut(l, pcol::Amount, v);
            poPut(l, pcol::DiscVal, v * l.number(pcol::DiscRate) / 100);
            poPackingOnward(l, rules);
            break;
        case pcol::DiscRate:
            if (q > 0) {
                poPut(l, pcol::DiscRate, v);
                poPut(l, pcol::DiscVal, v * l.number(pcol::Amount) / 100);
                poPackingOnward(l, rules);
            }
            break;
        case pcol::DiscVal:
            if (amounted) {
                // The typed value is kept and the rate follows: 50 on an amount of 1000 gives
                // 5.00. Packing and everything after it are then worked out on the reduced amount.
                poPut(l, pcol::DiscRate, v * 100 / l.number(pcol::Amount));
                poPut(l, pcol::DiscVal, v);
                poPackingOnward(l, rules);
            }
            break;
        case pcol::PackRate:
            poPut(l, pcol::PackRate, v);
            // Packing and duty are refreshed even without a quantity; tax and total wait for one.
            poPut(l, pcol::PackVal, poNetOfDiscount(l) * v / 100);
            poDuty(l, rules);
            if (q > 0) poTaxAndTotal(l);
            break;
        case pcol::PackVal:
            poPut(l, pcol::PackVal, v);
            // Packing is a per cent of the amount less discount, so 18 over 900 gives back 2.00.
            perCent(pcol::PackRate, poNetOfDiscount(l), "ValidCol_gPackChrgVal");
            poDuty(l, rules);
            if (q > 0) poTaxAndTotal(l);
            break;
        case pcol::DutyRate:
            if (q > 0) {
                poPut(l, pcol::DutyRate, v);
                poDuty(l, rules);
                poTaxAndTotal(l);
            }
            break;
        case pcol::DutyVal:
            if (amounted) {
                // Must be written before the cesses, which read the duty from its cell. When duty
                // is not computed, its rate and the cesses stay and only tax and total follow.
                poPut(l, pcol::DutyVal, v);
                if (rules.dutyComputed) {
                    // Over the base the duty per cent is applied to, so
                    // that the per cent gives the value back.
                    perCent(pcol::DutyRate, poNetOfDiscount(l) + l.number(pcol::PackVal),
                            "ValidCol_10");
                    poCesses(l);
                }
                poTaxAndTotal(l);
            }
            break;
        case pcol::CessRate:
        case pcol::HeCessRate:
            if (q > 0) {
                poPut(l, column, v);
                // Recomputes both cesses whichever rate was typed. When they are not computed, the
                // new rate is stored and the cess values stay.
                if (rules.dutyComputed) poCesses(l);
                poTaxAndTotal(l);
            }
            break;
        case pcol::CessVal:
        case pcol::HeCessVal:
            poPut(l, column, v);
            // column - 1 relies on each cess rate standing directly before its value in the grid.
            if (rules.dutyComputed)
                perCent(column - 1, l.number(pcol::DutyVal),
                        column == pcol::CessVal ? "ValidCol_gECVal" : "ValidCol_gHECVal");
            poTaxAndTotal(l);
            break;
        case pcol::TaxRate:
            poPut(l, pcol::TaxRate, v);
            if (q > 0) poTaxAndTotal(l);
            break;
        case pcol::TaxVal:
            if (amounted) {
                // The tax does not enter its own base, so the rate can be worked back before the
                // value is written: 40.50 over 1012.56 gives 4.00.
                perCent(pcol::TaxRate, poTaxBase(l), "ValidCol_13");
                poPut(l, pcol::TaxVal, v);
                poPut(l, pcol::Total, poTaxBase(l) + v);
            }
            break;
        default:
            return std::nullopt;
    }
    // Stores the typed value also where a branch above skipped its work for want of a quantity or
    // an amount. Quantity and rate keep the product's own decimals.
    if (column == pcol::Qty)
        l[pcol::Qty] = withDecimals(v, l[pcol::QtyDecimals]);
    else if (column == pcol::Rate)
        l[pcol::Rate] = withDecimals(v, l[pcol::RateDecimals]);
    else
        poPut(l, column, v);
    return std::nullopt;
}

// A text that is neither VAT nor CST becomes the kind and leaves the tax rate and value as they
// were. Otherwise the rate is looked up on the current tax base; an open line takes the rate but
// no new values.
void setPurchaseTaxKind(OrderLine& l, const QString& kind,
                        const std::function<double(int taxId, double base)>& rateOf) {
    l[pcol::TaxType] = kind;
    const int taxId = taxIdOfKind(kind);
    if (taxId == 0) return;
    poPut(l, pcol::TaxRate, rateOf(taxId, poTaxBase(l)));
    if (!l.isOpen()) poTaxAndTotal(l);
}

// Any text is shown as the kind, but only "Excise" and "ST", in any case and with blanks trimmed,
// change the code; another text leaves the previous code in place.
void setDutyKind(OrderLine& l, const QString& kind) {
    l[pcol::DutyKind] = kind;
    const QString k = kind.trimmed().toUpper();
    if (k == QStringLiteral("EXCISE")) l[pcol::DutyCode] = QStringLiteral("0");
    if (k == QStringLiteral("ST")) l[pcol::DutyCode] = QStringLiteral("1");
}

// Puts a product on the line and works its values out afresh. The line's discount and packing
// rates are kept and applied to the new amount; quantity, rate and tax kind are replaced.
void fillPurchaseProduct(OrderLine& l, const PurchaseProduct& p, double rate, bool open,
                         const PurchaseRules& rules,
                         const std::function<double(int taxId, double base)>& rateOf) {
    l[pcol::PrdId] = QString::number(p.prdId);
    l[pcol::Code] = p.code;
    l[pcol::Name] = p.name;
    l[pcol::UnitId] = QString::number(p.unitId);
    l[pcol::Unit] = p.unitName;
    l[pcol::QtyDecimals] = ext1Char(p.ext1, 3);
    l[pcol::RateDecimals] = ext1Char(p.ext1, 4);
    l[pcol::Rate] = withDecimals(rate, l[pcol::RateDecimals]);
    l[pcol::TaxType] = QStringLiteral("VAT");
    if (open) {
        emptyOpenLine(l);
        // An open line has no values, so its rates are asked for on a base of 0.
        poPut(l, pcol::DutyRate, rateOf(1, 0));
        poPut(l, pcol::CessRate, rateOf(7, 0));
        poPut(l, pcol::HeCessRate, rateOf(8, 0));
        poPut(l, pcol::TaxRate, rateOf(2, 0));
        return;
    }
    l[pcol::Qty] = withDecimals(1, l[pcol::QtyDecimals]);
    poPut(l, pcol::Amount, l.number(pcol::Rate));
    poPut(l, pcol::DiscVal, l.number(pcol::Amount) * l.number(pcol::DiscRate) / 100);
    poPut(l, pcol::PackVal, poNetOfDiscount(l) * l.number(pcol::PackRate) / 100);
    // From here lookups and values alternate, because each rate may depend on the figure it
    // applies to: the duty rate is asked for before the duty is written, the cess rates after it.
    poPut(l, pcol::DutyRate, rateOf(1, poNetOfDiscount(l)));
    if (rules.dutyComputed)
        poPut(l, pcol::DutyVal,
              (poNetOfDiscount(l) + l.number(pcol::PackVal)) * l.number(pcol::DutyRate) / 100);
    poPut(l, pcol::CessRate, rateOf(7, l.number(pcol::DutyVal)));
    poPut(l, pcol::HeCessRate, rateOf(8, l.number(pcol::DutyVal)));
    if (rules.dutyComputed) poCesses(l);
    // Comes last because the tax base includes packing, duty and both cesses.
    poPut(l, pcol::TaxRate, rateOf(2, poTaxBase(l)));
    poTaxAndTotal(l);
}

// Adds the cells as they are shown, so the footer agrees with the grid. Amounts are summed as
// Money, the quantity as a double.
PurchaseTotals purchaseTotals(const QList<OrderLine>& lines, Cess& cess) {
    double qty = 0;
    Money amount, discount, excise, ecess, hecess, packing, tax, total;
    for (const OrderLine& l : lines) {
        // An open line adds nothing here, as "Open" reads as 0.
        qty += l.number(pcol::Qty);
        amount += Money::fromDouble(l.number(pcol::Amount));
        discount += Money::fromDouble(l.number(pcol::DiscVal));
        excise += Money::fromDouble(l.number(pcol::DutyVal));
        ecess += Money::fromDouble(l.number(pcol::CessVal));
        hecess += Money::fromDouble(l.number(pcol::HeCessVal));
        packing += Money::fromDouble(l.number(pcol::PackVal));
        tax += Money::fromDouble(l.number(pcol::TaxVal));
        total += Money::fromDouble(l.number(pcol::Total));
    }
    PurchaseTotals t;
    // The sums start from "0" and are written as money line by line, so
    // with no line they still read "0"; the net is always money.
    const auto sum = [&lines](const Money& m) {
        return lines.isEmpty() ? QStringLiteral("0") : m.toString();
    };
    t.qty = plainNumber(qty);
    t.amount = sum(amount);
    t.discount = sum(discount);
    t.excise = sum(excise);
    // Both cesses and the packing are sums of two-decimal figures written
    // plain, as the footer has always shown them ("12.5", "0").
    t.cess = plainNumber(ecess.toDouble());
    t.heCess = plainNumber(hecess.toDouble());
    t.packing = plainNumber(packing.toDouble());
    t.tax = sum(tax);
    t.total = total.toString();
    // Updates the caller's cess boxes from the total excise. Their value is not added to the net,
    // which equals the sum of the line totals.
    followCess(cess, excise.toDouble());
    t.net = t.total;
    return t;
}

}  // namespace hal::orders
