/*
 * Rebuilds the accounting lines of stored invoices, one kind of bill after the other. readBills
 * loads the bills of a kind with their line sums, amountsOf turns each into a net and amounts by
 * posting kind, and repostKind looks up the accounts for the bill's date and replaces the
 * voucher's lines. Errors travel through the WriteResult passed along; the first one stops the
 * pass before its commit.
 */
#include "accounts/invoice_repost.h"

#include <QSqlQuery>

#include "accounts/bill_postings.h"
#include "core/gst_states.h"
#include "core/session.h"
#include "platform/database.h"
#include "store/docstore.h"

namespace hal {

namespace {

using K = PostingKind;

// A bill as the reposting reads it: header figures and the sums of its lines.
struct StoredBill {
    long long spId = 0;
    QDate docDate;
    double discVal = 0, sTaxVal = 0, totVal = 0, addOthVal = 0, surVal = 0, lessOthVal = 0,
           packVal = 0, etVal = 0, roundUp = 0, transIns = 0;
    // These grow with each line read, while the figures above are copied once from the bill's
    // header.
    double lineTotal = 0, ed = 0, ec = 0, he = 0, lineDisc = 0, add1 = 0;
    double vat = 0, cst = 0, serviceTax = 0;
    BillGst gst;
};

// Net of the bill and the amounts of its kinds. Every tax of the lines (the
// GST parts included) and ETVal stay inside the net, so that the lines
// written add up to the bill; a GST part with an account leaves the main
// line when the lines are made.
BillAmounts amountsOf(const StoredBill& b, int docId) {
    // Sales bills bring their other additions in addOthVal, the other kind in surVal.
    const double other = docId == kSalesInvoiceKind ? b.addOthVal : b.surVal;
    BillAmounts a;
    // Line discounts were already taken off lineTotal, so only the header's discount is
    // subtracted. Lines of 1180 with a discount of 80 and packing of 50 give a net of 1150.
    a.net = Money::fromDouble(b.lineTotal - b.discVal + b.sTaxVal + b.totVal + other -
                              b.lessOthVal + b.packVal + b.etVal + b.roundUp + b.transIns);
    a.roundUp = Money::fromDouble(b.roundUp);
    // Header and line discounts together: 80 on the bill and 20 on its lines post as 100.
    a[K::Discount] = Money::fromDouble(b.discVal + b.lineDisc);
    a[K::VAT] = Money::fromDouble(b.vat);
    a[K::CST] = Money::fromDouble(b.cst);
    a[K::ServiceTax] = Money::fromDouble(b.serviceTax);
    a[K::Excise] = Money::fromDouble(b.ed);
    a[K::EduCess] = Money::fromDouble(b.ec);
    a[K::HECess] = Money::fromDouble(b.he);
    a[K::Insurance] = Money::fromDouble(b.transIns);
    a[K::AddOther] = Money::fromDouble(b.add1 + b.surVal);
    a[K::LessOther] = Money::fromDouble(b.lessOthVal);
    a.gst = b.gst;
    return a;
}

// Tells repostKind whether it needs to look up posting accounts. Kind amounts of zero or below do
// not count.
bool hasAmountToSplit(const BillAmounts& a) {
    for (Money m : a.kinds)
        if (m > Money()) return true;
    return a.gst.any();
}

// Every bill of the kind with at least one line, in SPId order.
QList<StoredBill> readBills(DocStore& store, int newId, int oldId, int docId, WriteResult& st) {
    QList<StoredBill> bills;
    QSqlQuery* q = store.run(
        QStringLiteral(
            "SELECT SP.SPId, SP.DocDate, SP.DiscVal, SP.STaxVal, SP.TOTVal, SP.AddOthVal, "
            "SP.SurVal, SP.LessOthVal, SP.PackChrgVal, SP.ETVal, SP.RoundUp, SP.TransIns, "
            "D.Qty, D.Rate, D.Disc1Val, D.Disc2Val, D.Add1Val, D.ECessVal, D.HECessVal, "
            "D.STax1Val, D.SGSTVal, D.IGSTVal, D.CESSVal, D.EDVal, D.PackChrgVal, D.PrdExt5 "
            "FROM SP JOIN SPDet D ON D.SPId = SP.SPId "
            "WHERE SP.NewId = ? AND SP.OldId = ? AND SP.DocId = ? ORDER BY SP.SPId"),
        {newId, oldId, docId}, st);
    // A failed query returns an empty list, just as a year without bills does; the caller tells
    // them apart by st.
    if (!q) return bills;
    auto num = [&](int i) { return q->value(i).toDouble(); };
    while (q->next()) {
        const long long spId = q->value(0).toLongLong();
        // The join repeats the header on each line row, so a new bill starts only when the id
        // changes. This relies on the ORDER BY: ids 7, 7, 9 make two bills.
        if (bills.isEmpty() || bills.last().spId != spId) {
            StoredBill b;
            b.spId = spId;
            // The first ten characters are the ISO date; a time after it is cut off.
            b.docDate = QDate::fromString(q->value(1).toString().left(10), Qt::ISODate);
            b.discVal = num(2);
            b.sTaxVal = num(3);
            b.totVal = num(4);
            b.addOthVal = num(5);
            b.surVal = num(6);
            b.lessOthVal = num(7);
            b.packVal = num(8);
            b.etVal = num(9);
            b.roundUp = num(10);
            b.transIns = num(11);
            bills.append(b);
        }
        // Taken anew for each row, because an append can move the list's elements.
        StoredBill& b = bills.last();
        const double disc = num(14) + num(15);
        const double tax = num(19);
        // The numbers are positions in the SELECT above and must change with it. A quantity of 10
        // at 100 with discounts of 50 and a tax of 90 adds 1040.
        b.lineTotal += num(12) * num(13) - disc + num(16) + num(17) + num(18) + tax + num(20) +
                       num(21) + num(22) + num(23) + num(24);
        b.lineDisc += disc;
        b.add1 += num(16);
        b.ec += num(17);
        b.he += num(18);
        b.ed += num(23);
        const int kind = storedLineTaxType(docId, q->value(25).toString());
        addLineGst(b.gst, b.docDate >= gstStartDate(), Money::fromDouble(tax), kind,
                   Money::fromDouble(num(20)), Money::fromDouble(num(21)),
                   Money::fromDouble(num(22)));
        // STax1Val goes to one of three taxes by the line's type. With another type it joins none
        // of these sums but still counts in lineTotal.
        if (kind == 1)
            b.vat += tax;
        else if (kind == 2)
            b.cst += tax;
        else if (kind == 9)
            b.serviceTax += tax;
    }
    // The whole list is in memory before the first voucher is rewritten, so this query is not left
    // open while lines change.
    q->finish();
    return bills;
}

bool repostKind(const YearContext& session, DocStore& store, int docId, WriteResult& st) {
    const QList<StoredBill> bills =
        readBills(store, session.intSelNewId, session.intSelOldId, docId, st);
    if (!st) return false;
    const bool sale = docId == kSalesInvoiceKind;
    const MainAccount main = sale ? MainAccount{kSalesAccount, kSalesGroup}
                                  : MainAccount{kPurchaseAccount, kPurchaseGroup};
    const PartySide side = sale ? PartySide::Debited : PartySide::Credited;
    // Taken once, so a pass that runs over midnight uses the same day for all its bills.
    const QDate today = QDate::currentDate();
    for (const StoredBill& b : bills) {
        const auto tie = findTie(store, kStoreModule, PostingEngine::Accounts, b.spId, st);
        if (!st) return false;
        // A bill without a tied voucher is passed over, not treated as an error; the same goes
        // below for a tie whose File1 row is gone.
        if (!tie || tie->engineHeaderId <= 0) continue;
        const auto header =
            store.firstRow(QStringLiteral("SELECT File1Id FROM File1 WHERE File1Id = ?"),
                           {tie->engineHeaderId}, st);
        if (!st) return false;
        if (!header) continue;
        const BillAmounts amounts = amountsOf(b, docId);
        PostingAccounts accounts;
        // Without an amount to split, the accounts stay at their defaults and no lookup is made.
        if (hasAmountToSplit(amounts)) {
            // The lookup reports into its own result, and its error is then copied to st to end
            // the pass.
            WriteResult read;
            accounts = accountsInForce(session.cnSet, session.intSelNewId, session.intSelOldId,
                                       docId, b.docDate, read);
            if (!read) {
                st.fail(read.error);
                return false;
            }
        }
        const QList<AccountLine> lines =
            billPostingLines(amounts, accounts, side, main, session.cnMst, today, st);
        if (!replaceVoucherLines(store, tie->engineHeaderId, lines, st)) return false;
    }
    return true;
}

}  // namespace

WriteResult RepostInvoiceAccounts(const YearContext& session) {
    DocStore& store = docStoreOf(session);
    // Result and transaction are created anew for each kind, so the sales pass is committed before
    // the purchase pass begins.
    for (int docId : {kSalesInvoiceKind, kPurchaseInvoiceKind}) {
        WriteResult st;
        Transaction t(store.db());
        if (!t.active()) {
            st.fail(t.error());
            return st;
        }
        if (!repostKind(session, store, docId, st)) return st;  // rolled back
        if (!t.commit()) {
            st.fail(t.error());
            return st;
        }
    }
    return {};
}

}  // namespace hal
