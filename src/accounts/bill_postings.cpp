/*
 * Splits a trade bill's amount into account lines that balance the party's entry, and builds the
 * bill-wise entry for the same party. billAmountsOf gathers line and footer amounts by posting
 * kind, holding the GST apart as well. billPostingLines then gives that GST its own kinds where
 * accounts exist, takes each posted kind out of the main line and adds the round-off. Sales and
 * purchases share this path, and PartySide decides which lines are debits and which are credits.
 */
#include "accounts/bill_postings.h"

#include "accounts/bill_items.h"
#include "core/gst_states.h"

namespace hal {

namespace {

using K = PostingKind;

// The kinds that get lines, in the order of the lines.
constexpr std::array<K, 16> kLineOrder = {K::Discount, K::VAT,       K::CST,       K::ServiceTax,
                                          K::CGST,     K::SGST,      K::IGST,      K::GSTCess,
                                          K::Excise,   K::EduCess,   K::HECess,    K::Insurance,
                                          K::AddOther, K::LessOther, K::Surcharge, K::TOT};

// Kinds posted on the party's side (they lower the main line's share).
bool onPartySide(K k) {
    return k == K::Discount || k == K::LessOther;
}

// Debit results when both tests agree: on a sale the discount is debited and a tax credited, on a
// purchase the discount is credited and the tax debited.
QString effectFor(bool partySide, PartySide side) {
    const bool debit = (side == PartySide::Debited) == partySide;
    return debit ? kDebit : kCredit;
}

}  // namespace

QString lineTagOf(PostingKind kind) {
    switch (kind) {
        case K::Discount:
            return QStringLiteral("6");
        case K::VAT:
            return QStringLiteral("7");
        case K::CST:
            return QStringLiteral("22");
        case K::ServiceTax:
            return QStringLiteral("21");
        case K::Excise:
            return QStringLiteral("18");
        case K::EduCess:
            return QStringLiteral("19");
        case K::HECess:
            return QStringLiteral("20");
        case K::Insurance:
            return QStringLiteral("23");
        case K::AddOther:
            return QStringLiteral("8");
        case K::LessOther:
            return QStringLiteral("9");
        case K::Surcharge:
            return QStringLiteral("10");
        case K::TOT:
            return QStringLiteral("11");
        case K::CGST:
            return QStringLiteral("24");
        case K::SGST:
            return QStringLiteral("25");
        case K::IGST:
            return QStringLiteral("26");
        case K::GSTCess:
            return QStringLiteral("27");
        default:
            return {};
    }
}

bool BillGst::any() const {
    return cgst > Money() || sgst > Money() || igst > Money() || cess > Money();
}

void addLineGst(BillGst& gst, bool underGst, Money firstTax, int taxTypeId, Money sgst, Money igst,
                Money cess) {
    // The cgstAs... fields record how much of the CGST billAmountsOf also puts under VAT, CST or
    // service tax, so that the same sum can be taken out again later.
    if (underGst) {
        gst.cgst += firstTax;
        if (taxTypeId == 1)
            gst.cgstAsVat += firstTax;
        else if (taxTypeId == 2)
            gst.cgstAsCst += firstTax;
        else if (taxTypeId == 9)
            gst.cgstAsServiceTax += firstTax;
    }
    gst.sgst += sgst;
    gst.igst += igst;
    gst.cess += cess;
}

void moveGstToAccounts(BillAmounts& a, const PostingAccounts& accounts) {
    BillGst& g = a.gst;
    // Two lines taxed 90 as type 1 and 60 as type 4 give cgst 150 and cgstAsVat 90. CGST gains 150
    // and VAT loses its 90, so no tax is posted twice; the 60 was in no kind before and simply
    // leaves the main line.
    if (accounts[K::CGST] > 0 && g.cgst > Money()) {
        a[K::CGST] += g.cgst;
        a[K::VAT] -= g.cgstAsVat;
        a[K::CST] -= g.cgstAsCst;
        a[K::ServiceTax] -= g.cgstAsServiceTax;
        g.cgst = g.cgstAsVat = g.cgstAsCst = g.cgstAsServiceTax = Money();
    }
    // The pairs hold pointers, so clearing a part empties the field in the bill's own gst, not a
    // copy.
    for (auto [kind, part] : {std::pair{K::SGST, &g.sgst}, std::pair{K::IGST, &g.igst},
                              std::pair{K::GSTCess, &g.cess}}) {
        if (accounts[kind] <= 0 || *part <= Money()) continue;
        a[kind] += *part;
        *part = Money();
    }
}

BillAmounts billAmountsOf(const FooterAmounts& footer, const QList<LineAmounts>& lines,
                          const QDate& billDate) {
    using K = PostingKind;
    BillAmounts a;
    a.net = footer.net;
    const bool underGst = billDate >= gstStartDate();
    for (const LineAmounts& l : lines) {
        addLineGst(a.gst, underGst, l.tax, l.taxTypeId, l.sgst, l.igst, l.gstCess);
        a[K::Excise] += l.duty;
        a[K::EduCess] += l.eduCess;
        a[K::HECess] += l.heCess;
        a[K::Discount] += l.discount;
        a[K::AddOther] += l.addOther;
        // On a bill under GST this tax now stands both here and in gst.cgst. It remains here when
        // CGST has no account.
        if (l.taxTypeId == 1)
            a[K::VAT] += l.tax;
        else if (l.taxTypeId == 2)
            a[K::CST] += l.tax;
        else if (l.taxTypeId == 9)
            a[K::ServiceTax] += l.tax;
    }
    a[K::AddOther] += footer.addOther;
    a[K::Discount] += footer.discount;
    // These two are set, not added to, because no line amount feeds them. Surcharge, TOT and
    // roundUp stay zero for the caller to fill.
    a[K::Insurance] = footer.insurance;
    a[K::LessOther] = footer.lessOther;
    return a;
}

BillWiseDoc partyBillWise(const DocumentHeader& doc, long long actId, PartySide side,
                          const QDate& dueDate, long long file1Id, Money amount) {
    BillWiseDoc b;
    b.newId = doc.newId;
    b.oldId = doc.oldId;
    b.actId = actId;
    b.ownEffect = side == PartySide::Debited ? kDebit : kCredit;
    b.locId = doc.locId;
    b.docId = doc.docId;
    b.docPref = doc.docPref;
    b.docNo = doc.docNo;
    b.docDate = doc.docDate;
    b.dueDate = dueDate.isValid() ? dueDate : doc.docDate;
    b.oppositeEffect = side == PartySide::Debited ? kCredit : kDebit;
    b.file1Id = file1Id;
    b.amount = amount;
    return b;
}

int storedLineTaxType(int docId, const QString& prdExt5) {
    const QString t = prdExt5.trimmed();
    // "110" loses its last character and gives 11. A lone character is kept whole, since cutting
    // it would leave nothing and read as type 0.
    if (docId == kPurchaseInvoiceKind)
        return t.size() >= 2 ? t.left(t.size() - 1).toInt() : t.toInt();
    return t.left(2).trimmed().toInt();
}

QString lineTaxTypeName(int docId, int taxTypeId) {
    switch (taxTypeId) {
        case 1:
            return QStringLiteral("VAT");
        case 2:
            return QStringLiteral("CST");
        case 4:
            return docId == kPurchaseInvoiceKind ? QStringLiteral("RST") : QStringLiteral("GST");
        case 9:
            return QStringLiteral("S.T.");
        case 11:
            return QStringLiteral("URD");
        default:
            return {};
    }
}

QList<AccountLine> billPostingLines(const BillAmounts& amounts, const PostingAccounts& accounts,
                                    PartySide side, const MainAccount& main,
                                    const QSqlDatabase& cnMst, const QDate& today, WriteResult& st,
                                    const std::function<long long(long long)>& groupOf) {
    // The GST is moved in a copy, so the caller's amounts stay as they were. Amounts already moved
    // by the caller pass through unchanged.
    BillAmounts moved = amounts;
    moveGstToAccounts(moved, accounts);
    QList<AccountLine> kindLines;
    // A sale of net 1062 with discount 100 and VAT 162 leaves 1062 + 100 - 162 = 1000 for the main
    // line. Credits of 1000 and 162 then equal debits of 1062 and 100.
    Money remainder = amounts.net - amounts.roundUp;
    for (K k : kLineOrder) {
        const Money amount = moved[k];
        const long long act = accounts[k];
        // A kind skipped here leaves the remainder untouched, so its amount stays in the main line
        // and the bill still balances.
        if (amount <= Money() || act <= 0) continue;
        remainder += onPartySide(k) ? amount : -amount;
        AccountLine l;
        l.actId = act;
        l.grpId = groupOf ? groupOf(act) : AccountGroupOf(cnMst, act, st);
        l.actEffect = effectFor(onPartySide(k), side);
        l.amt = amount;
        l.chqNo = lineTagOf(k);
        l.chqDate = today;
        kindLines.append(l);
    }
    // The main line comes first in the list but is built after the loop, when the remainder is
    // final. It is written even when that is zero.
    AccountLine mainLine;
    mainLine.actId = main.actId;
    mainLine.grpId = main.grpId;
    mainLine.actEffect = effectFor(false, side);
    mainLine.amt = remainder;
    mainLine.chqNo = line_tag::kMain;
    mainLine.chqDate = today;
    QList<AccountLine> lines{mainLine};
    lines += kindLines;
    if (!amounts.roundUp.isZero()) {
        AccountLine r;
        r.actId = kRoundOffAccount;
        r.grpId = kRoundOffGroup;
        // A sale of 1000.40 rounded to 1000 has roundUp -0.40: the main line keeps 1000.40 and
        // round-off is debited 0.40. Rounding up credits it instead.
        r.actEffect = effectFor(amounts.roundUp.isNegative(), side);
        r.amt = amounts.roundUp.abs();
        r.chqNo = line_tag::kRoundOff;
        r.chqDate = today;
        lines.append(r);
    }
    return lines;
}

}  // namespace hal
