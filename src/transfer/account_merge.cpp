// The accounting side of a merge: the opening balances with one open item
// per party, the opening stock, and the vouchers with their lines, memos,
// note counts and the open items of their party accounts.
#include <QMap>
#include <QSqlRecord>

#include "accounts/bill_items.h"
#include "core/dockinds.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "store/postings.h"
#include "transfer/master_merge.h"
#include "transfer/merge_log.h"
#include "transfer/transaction_merge_rows.h"

namespace hal::transfer {

namespace {

// The opening-balance difference account: it keeps no open items.
constexpr long long kOpeningDifferenceAccount = 13;
// The cash account of the cash deposits and withdrawals, and its group.
constexpr long long kCashAccount = 1;
constexpr long long kCashGroup = 2;
// The kind of the opening stock rows of the store.
constexpr int kOpeningStockKind = 85;

// Any text other than kDebit, an empty one included, counts as credit and gives kDebit.
QString oppositeOf(const QString& effect) {
    return effect == kDebit ? kCredit : kDebit;
}

}  // namespace

// Decides whether an account is a party account. An account is one when its group is not among
// kNonPartyGroupTypes. An id of 0 or less, as for an unresolved account, is turned away before the
// cache, so it never gets an entry there.
bool TransactionMerge::keepsOpenItems(long long actId) {
    if (actId <= 0) return false;
    // The answer is kept per account for the life of this object, so the group query runs once for
    // an account that recurs on many voucher rows.
    const auto known = billWise_.constFind(actId);
    if (known != billWise_.constEnd()) return *known;
    const bool party = !notedRead(told_, [&](WriteResult& st) {
        return IsActInGroupType(session_.cnMst, actId, kNonPartyGroupTypes, st);
    });
    billWise_.insert(actId, party);
    return party;
}

// Works in a single transaction: each failure inside the loop returns before the commit, so the
// step writes all its balances with their open items or none of them.
bool TransactionMerge::mergeOpeningBalances() {
    const QString label = QStringLiteral("Opening Balance Merged : ");
    // A source year that fails this test is no error: the log gets a count of 0 and the merge goes
    // on.
    if (!sourceYearStartsInside()) {
        log_.writeCount(label, 0);
        return true;
    }
    const QList<SourceRow> rows = sourceRecords(
        QStringLiteral("SELECT * FROM OpBal WHERE NewId = ? AND OldId = ? ORDER BY OpBalId"),
        {srcCompany_, srcYear_});
    // An empty list may simply mean the source has no balances, so a failed read is told by
    // failure_ and not by the row count.
    if (!failure_.isEmpty()) return false;
    progress_.rows(rows.size());
    DocStore& store = docStoreOf(session_);
    Transaction t(store.db());
    if (!t.active()) return fail(t.error().description);
    WriteResult st;
    for (const SourceRow& r : rows) {
        // The source's account id means nothing in the destination, so it is translated first. A
        // row whose account gives no positive id is passed over.
        const long long act = names_->id(Master::Account, r.value(QStringLiteral("ActId")));
        if (act > 0) {
            // A balance already in the destination for this account and year is left as it is, and
            // no open item is added for it. The rows inserted by this loop count as well: should
            // two source rows resolve to account 40, the one with the lower OpBalId is written and
            // the other skipped, without adding the amounts.
            const auto has = store.firstRow(
                QStringLiteral("SELECT 1 FROM OpBal WHERE NewId = ? AND OldId = ? AND ActId = ?"),
                {session_.intSelNewId, session_.intSelOldId, QVariant(act)}, st);
            if (!st) return failWith(st);
            if (!has) {
                // Needed for the sign and size of the open item below; the row itself takes OpAmt
                // as the source holds it.
                const Money amount = Money::fromVariant(r.value(QStringLiteral("OpAmt")));
                RowValues row;
                row.set(QStringLiteral("OpBalId"),
                        QVariant(
                            store.nextKey(QStringLiteral("OpBal"), QStringLiteral("OpBalId"), st)))
                    .set(QStringLiteral("NewId"), session_.intSelNewId)
                    .set(QStringLiteral("OldId"), session_.intSelOldId)
                    .set(QStringLiteral("SttsId"), kStatusNormal)
                    .set(QStringLiteral("LocId"), session_.intLocId)
                    .set(QStringLiteral("DocPref"), mergedText(r.value(QStringLiteral("DocPref"))))
                    .set(QStringLiteral("DocNo"), r.value(QStringLiteral("DocNo")))
                    .set(QStringLiteral("DocDate"), r.value(QStringLiteral("DocDate")))
                    .set(QStringLiteral("ActId"), QVariant(act))
                    .set(QStringLiteral("ActGrpId"), QVariant(names_->groupOf(act)))
                    .set(QStringLiteral("OpAmt"), r.value(QStringLiteral("OpAmt")))
                    .set(QStringLiteral("OpRmk"), mergedText(r.value(QStringLiteral("OpRmk"))))
                    .set(QStringLiteral("UserId"), session_.intUserId)
                    .set(
                        QStringLiteral("CostId"),
                        QVariant(names_->id(Master::CostCentre, r.value(QStringLiteral("CostId")))))
                    .set(QStringLiteral("OpExt"), QStringLiteral(""));
                // Drawing the key reports into st, so the insert must wait for this check or it
                // could run with a key that was never obtained.
                if (st) store.insertRow(QStringLiteral("OpBal"), row, st);
                if (st && act != kOpeningDifferenceAccount && keepsOpenItems(act)) {
                    // The sign of the balance carries its side, while the open item holds a side
                    // and a positive amount. A balance of -1500 becomes a credit item of 1500 with
                    // debit as its opposite side; 1500 becomes a debit item, and 0 also falls on
                    // the debit side.
                    const QString own = amount < Money() ? kCredit : kDebit;
                    // The values go by position, so their order must follow BillWiseDoc. An
                    // opening item has no voucher behind it: its prefix is empty, the places that
                    // saveVoucherItems fills with the document number and the File1Id are 0, and
                    // its date is the first day of the financial year.
                    BillWiseDoc item{session_.intSelNewId,
                                     session_.intSelOldId,
                                     act,
                                     own,
                                     session_.intLocId,
                                     kOpeningItemKind,
                                     QStringLiteral(""),
                                     0,
                                     session_.dtFinYrFr,
                                     today_,
                                     oppositeOf(own),
                                     0,
                                     amount.abs(),
                                     names_->groupOf(act)};
                    SaveOnAccount(store, session_.cnMst, item, st);
                }
                // Covers the key, the balance and its open item together, so a balance is counted
                // only when all of them went through.
                if (!st) return failWith(st);
                ++count_;
            }
        }
        // Skipped rows advance the progress too, as the total announced above is the number of
        // source rows.
        progress_.advanceRow();
    }
    // Lookups in names_ return only an id, so their failures are gathered there. Without this
    // check before the commit, an account that could not be read would pass for one to skip and
    // the step would end as a success.
    if (!names_->failure().isEmpty()) return fail(names_->failure());
    if (!t.commit()) return fail(t.error().description);
    log_.writeCount(label, count_);
    return true;
}

// Follows the same course as mergeOpeningBalances, but matches on product and godown and makes no
// open items.
bool TransactionMerge::mergeOpeningStock() {
    const QString label = QStringLiteral("Opening Stock Merged : ");
    if (!sourceYearStartsInside()) {
        log_.writeCount(label, 0);
        return true;
    }
    const QList<SourceRow> rows =
        sourceRecords(QStringLiteral("SELECT * FROM OpStk WHERE NewId = ? AND OldId = ? AND DocId "
                                     "= ? AND RefId = 1 ORDER BY OpStkId"),
                      {srcCompany_, srcYear_, kOpeningStockKind});
    if (!failure_.isEmpty()) return false;
    progress_.rows(rows.size());
    DocStore& store = docStoreOf(session_);
    Transaction t(store.db());
    if (!t.active()) return fail(t.error().description);
    WriteResult st;
    for (const SourceRow& r : rows) {
        const long long prd = names_->id(Master::Product, r.value(QStringLiteral("PrdId")));
        // Unlike the product, the godown need not resolve for the row to be written; its id is
        // stored as it comes.
        const long long gdn = names_->id(Master::Godown, r.value(QStringLiteral("GdnId")));
        if (prd > 0) {
            // A product stocked in several godowns keeps a row in each.
            const auto has = store.firstRow(
                QStringLiteral("SELECT 1 FROM OpStk WHERE NewId = ? AND OldId = ? AND PrdId = ? "
                               "AND coalesce(GdnId, 0) = ?"),
                {session_.intSelNewId, session_.intSelOldId, QVariant(prd), QVariant(gdn)}, st);
            if (!st) return failWith(st);
            // The test above reads a NULL GdnId as 0, so a source row whose godown resolves to 0
            // meets an existing row without a godown and is not added a second time. It also takes
            // no account of DocId or RefId: whichever row holds the product and godown in this
            // year keeps the new one out.
            if (!has) {
                RowValues row;
                row.set(QStringLiteral("OpStkId"),
                        QVariant(
                            store.nextKey(QStringLiteral("OpStk"), QStringLiteral("OpStkId"), st)))
                    .set(QStringLiteral("NewId"), session_.intSelNewId)
                    .set(QStringLiteral("OldId"), session_.intSelOldId)
                    .set(QStringLiteral("LocId"), session_.intLocId)
                    .set(QStringLiteral("GdnId"), QVariant(gdn))
                    .set(
                        QStringLiteral("CostId"),
                        QVariant(names_->id(Master::CostCentre, r.value(QStringLiteral("CostId")))))
                    .set(QStringLiteral("DocId"), r.value(QStringLiteral("DocId")))
                    .set(QStringLiteral("SrNo"),
                         QVariant(
                             store.nextKey(QStringLiteral("OpStk"), QStringLiteral("SrNo"), st)))
                    .set(QStringLiteral("PrdId"), QVariant(prd))
                    .set(QStringLiteral("Qty"), r.value(QStringLiteral("Qty")))
                    .set(QStringLiteral("Rate"), r.value(QStringLiteral("Rate")))
                    .set(QStringLiteral("BasQty"), r.value(QStringLiteral("BasQty")))
                    .set(QStringLiteral("BasRate"), r.value(QStringLiteral("BasRate")))
                    .set(QStringLiteral("UnitId"),
                         QVariant(names_->id(Master::Unit, r.value(QStringLiteral("UnitId")))))
                    .set(QStringLiteral("RefId"), 1)
                    .set(QStringLiteral("Rmk"), mergedText(r.value(QStringLiteral("Rmk"))))
                    .set(QStringLiteral("UserId"), session_.intUserId);
                for (const char* c : {"PrdExt1", "PrdExt2", "PrdExt3", "PrdExt4", "PrdExt5"})
                    row.set(QString::fromLatin1(c), mergedText(r.value(QString::fromLatin1(c))));
                // Both OpStkId and SrNo were drawn while the row was built, and a failure of
                // either one stops the insert here.
                if (st) store.insertRow(QStringLiteral("OpStk"), row, st);
                if (!st) return failWith(st);
                ++count_;
            }
        }
        progress_.advanceRow();
    }
    if (!names_->failure().isEmpty()) return fail(names_->failure());
    if (!t.commit()) return fail(t.error().description);
    log_.writeCount(label, count_);
    return true;
}

// Reads source rows for the voucher methods, which pass trouble along in st, whereas sourceRecords
// leaves it in failure_. The text is copied across so that their loops and inserts stop; without
// it a failed read would look like a voucher with no lines.
QList<SourceRow> TransactionMerge::voucherRecords(const QString& sql, const QVariantList& values,
                                                  WriteResult& st) {
    QList<SourceRow> rows = sourceRecords(sql, values);
    if (!failure_.isEmpty()) st.refuse(failure_);
    return rows;
}

// Adds one voucher row to the running totals that saveVoucherItems writes out later. Cash vouchers
// and accounts that are not parties add nothing.
void TransactionMerge::addVoucherItem(VoucherItems& items, bool cash, long long account,
                                      const QString& rowEffect, const QVariant& amount) {
    if (cash || !keepsOpenItems(account)) return;
    const QString own = rowEffect == kDebit ? kDebit : kCredit;
    // Account and side together form the key, so the two sides are never netted. Credits of 300
    // and 200 to account 40 make one credit item of 500, and a debit of 100 to the same account
    // makes a second item of its own.
    items[{account, own}] += Money::fromVariant(amount);
}

// Writes the File1 row under a new key and returns that key for the lines, memos, notes and open
// items to refer to. The key comes back even when the insert failed, so the caller must go by st
// before relying on it.
long long TransactionMerge::writeVoucherHeader(DocStore& store, const SourceRow& h, long long act,
                                               const QString& effect, bool cash, WriteResult& st) {
    MergeNames& names = *names_;
    const long long file1Id = store.nextKey(QStringLiteral("File1"), QStringLiteral("File1Id"), st);
    RowValues row;
    // DrawnBank is looked up as an account only for vouchers that are not cash; a cash voucher
    // gets 0.
    row.set(QStringLiteral("File1Id"), QVariant(file1Id))
        .set(QStringLiteral("DocId"), mergedText(h.value(QStringLiteral("DocId"))))
        .set(QStringLiteral("NewId"), session_.intSelNewId)
        .set(QStringLiteral("OldId"), session_.intSelOldId)
        .set(QStringLiteral("LocId"), session_.intLocId)
        .set(QStringLiteral("DocPref"), mergedText(h.value(QStringLiteral("DocPref"))))
        .set(QStringLiteral("DocTime"), mergedText(h.value(QStringLiteral("DocTime"))))
        .set(QStringLiteral("ActEffect"), effect)
        .set(QStringLiteral("DocRmk"), mergedText(h.value(QStringLiteral("DocRmk"))))
        .set(QStringLiteral("ChqNo"), mergedText(h.value(QStringLiteral("ChqNo"))))
        .set(QStringLiteral("DocNo"), h.value(QStringLiteral("DocNo")))
        .set(QStringLiteral("DocDate"), h.value(QStringLiteral("DocDate")))
        .set(QStringLiteral("DocAmt"), h.value(QStringLiteral("DocAmt")))
        .set(QStringLiteral("ChqDate"), h.value(QStringLiteral("ChqDate")))
        .set(QStringLiteral("SManId"), h.value(QStringLiteral("SManId")))
        .set(QStringLiteral("LnId"), h.value(QStringLiteral("LnId")))
        .set(QStringLiteral("LinkId"), h.value(QStringLiteral("LinkId")))
        .set(QStringLiteral("SttsId"), kStatusNormal)
        .set(QStringLiteral("ActId"), QVariant(act))
        .set(QStringLiteral("GrpId"), QVariant(names.groupOf(act)))
        .set(QStringLiteral("DrawnBank"),
             QVariant(cash ? 0 : names.id(Master::Account, h.value(QStringLiteral("DrawnBank")))))
        .set(QStringLiteral("PaidTo"), mergedText(h.value(QStringLiteral("PaidTo"))))
        .set(QStringLiteral("UserId"), session_.intUserId)
        .set(QStringLiteral("File1Ext"), QStringLiteral(""))
        .set(QStringLiteral("CostId"),
             QVariant(names.id(Master::CostCentre, h.value(QStringLiteral("CostId")))));
    if (st) store.insertRow(QStringLiteral("File1"), row, st);
    return file1Id;
}

// Copies the File2 rows of one voucher, reading them by the source's File1Id and writing them
// under the new one. On the way it totals the amounts into items and has each line's memos copied.
void TransactionMerge::mergeVoucherLines(DocStore& store, long long sourceId, long long file1Id,
                                         bool cash, VoucherItems& items, WriteResult& st) {
    MergeNames& names = *names_;
    const QList<SourceRow> lines = voucherRecords(
        QStringLiteral("SELECT * FROM File2 WHERE File1Id = ? ORDER BY File2Id"), {sourceId}, st);
    // Asked for once and then counted up here, so nothing called from the loop may insert into
    // File2 itself, or the numbers would collide.
    long long file2Id = store.nextKey(QStringLiteral("File2"), QStringLiteral("File2Id"), st);
    for (const SourceRow& l : lines) {
        // Also catches a failure of the read or of the key before the first line is written.
        if (!st) break;
        // The line of a cash voucher goes to the fixed cash account and group whatever account the
        // source line names, so it needs no lookup.
        const long long lineAct =
            cash ? kCashAccount : names.id(Master::Account, l.value(QStringLiteral("ActId")));
        const QString lineEffect = mergedText(l.value(QStringLiteral("ActEffect")));
        // Kept in a variable because the memos of this line must carry the same new key.
        const long long newLine = file2Id++;
        RowValues line;
        line.set(QStringLiteral("File2Id"), QVariant(newLine))
            .set(QStringLiteral("File1Id"), QVariant(file1Id))
            .set(QStringLiteral("ActId"), QVariant(lineAct))
            .set(QStringLiteral("GrpId"), QVariant(cash ? kCashGroup : names.groupOf(lineAct)))
            .set(QStringLiteral("ActEffect"), lineEffect)
            .set(QStringLiteral("DocRmk"), mergedText(l.value(QStringLiteral("DocRmk"))))
            .set(QStringLiteral("ChqNo"), mergedText(l.value(QStringLiteral("ChqNo"))))
            .set(QStringLiteral("Amt"), l.value(QStringLiteral("Amt")))
            .set(QStringLiteral("ChqDate"), l.value(QStringLiteral("ChqDate")))
            .set(QStringLiteral("DrawnBank"),
                 QVariant(names.id(Master::Account, l.value(QStringLiteral("DrawnBank")))))
            .set(QStringLiteral("File2Ext"), QStringLiteral(""));
        if (!cash)
            line.set(QStringLiteral("ACostId"),
                     QVariant(names.id(Master::CostCentre, l.value(QStringLiteral("ACostId")))));
        store.insertRow(QStringLiteral("File2"), line, st);
        // May run after a failed insert, which does no harm: saveVoucherItems writes nothing once
        // st has failed.
        addVoucherItem(items, cash, lineAct, lineEffect, l.value(QStringLiteral("Amt")));
        if (!cash) mergeVoucherMemos(store, sourceId, l, file1Id, newLine, st);
    }
}

void TransactionMerge::mergeVoucherMemos(DocStore& store, long long sourceId, const SourceRow& line,
                                         long long file1Id, long long file2Id, WriteResult& st) {
    MergeNames& names = *names_;
    const QList<SourceRow> memos = voucherRecords(
        QStringLiteral("SELECT * FROM File3 WHERE File1Id = ? AND File2Id = ? ORDER BY File3Id"),
        {sourceId, line.value(QStringLiteral("File2Id"))}, st);
    for (const SourceRow& m : memos) {
        if (!st) break;
        RowValues memo;
        memo.set(QStringLiteral("File3Id"),
                 QVariant(store.nextKey(QStringLiteral("File3"), QStringLiteral("File3Id"), st)))
            .set(QStringLiteral("File1Id"), QVariant(file1Id))
            .set(QStringLiteral("File2Id"), QVariant(file2Id))
            .set(QStringLiteral("PersId"),
                 QVariant(names.id(Master::Account, m.value(QStringLiteral("PersId")))))
            .set(QStringLiteral("ActEffect"), mergedText(m.value(QStringLiteral("ActEffect"))))
            .set(QStringLiteral("ChqNo"), mergedText(m.value(QStringLiteral("ChqNo"))))
            .set(QStringLiteral("Amt"), m.value(QStringLiteral("Amt")))
            .set(QStringLiteral("ChqDate"), m.value(QStringLiteral("ChqDate")))
            .set(QStringLiteral("DrawnBank"),
                 QVariant(names.id(Master::Account, m.value(QStringLiteral("DrawnBank")))))
            .set(QStringLiteral("File3Ext"), QStringLiteral(""));
        // The memo's key is drawn inside the chain above, after the check at the top of the loop,
        // so st has to be looked at again.
        if (st) store.insertRow(QStringLiteral("File3"), memo, st);
    }
}

// Copies the note counts of a cash deposit to the new voucher. The query names its columns because
// the values are taken by position below: 0 is Note and 1 is Nos, so the two must change together.
void TransactionMerge::mergeDepositNotes(DocStore& store, long long sourceId, long long file1Id,
                                         WriteResult& st) {
    const QList<SourceRow> notes = voucherRecords(
        QStringLiteral("SELECT Note, Nos FROM File4 WHERE File1Id = ? ORDER BY File4Id"),
        {sourceId}, st);
    long long file4Id = store.nextKey(QStringLiteral("File4"), QStringLiteral("File4Id"), st);
    for (const SourceRow& n : notes) {
        if (!st) break;
        store.insertRow(QStringLiteral("File4"),
                        {QStringLiteral("File4Id"), QStringLiteral("File1Id"),
                         QStringLiteral("Note"), QStringLiteral("Nos")},
                        {QVariant(file4Id++), QVariant(file1Id), n.value(0), n.value(1)}, st);
    }
}

// Turns the totals into open items, one for each account and side. It must run after the header
// and all lines have been added, since an item saved earlier would hold only part of its amount.
void TransactionMerge::saveVoucherItems(DocStore& store, const SourceRow& h, long long file1Id,
                                        const VoucherItems& items, WriteResult& st) {
    for (auto i = items.constBegin(); st && i != items.constEnd(); ++i) {
        // The side in the key is the item's own, and the opposite is derived from it. Unlike an
        // opening item, this one carries the voucher's kind, prefix, number and date, and the new
        // File1Id ties it to the copied header.
        BillWiseDoc item{session_.intSelNewId,
                         session_.intSelOldId,
                         i.key().first,
                         i.key().second,
                         session_.intLocId,
                         h.value(QStringLiteral("DocId")).toInt(),
                         mergedText(h.value(QStringLiteral("DocPref"))),
                         mergedKey(h.value(QStringLiteral("DocNo"))),
                         mergedDate(h.value(QStringLiteral("DocDate"))),
                         today_,
                         oppositeOf(i.key().second),
                         file1Id,
                         i.value(),
                         names_->groupOf(i.key().first)};
        SaveOnAccount(store, session_.cnMst, item, st);
    }
}

// Copies one voucher with everything below it. The outcome comes in two ways: false when the check
// for an existing voucher fails, and otherwise true, even when a write was refused. The caller
// therefore has to look at st after a true result.
bool TransactionMerge::mergeVoucher(DocStore& store, const SourceRow& h, TransactionKind kind,
                                    WriteResult& st) {
    const bool cash =
        kind == TransactionKind::CashDeposits || kind == TransactionKind::CashWithdrawals;
    const long long sourceId = mergedKey(h.value(QStringLiteral("File1Id")));
    const QList<SourceRow> posted = voucherRecords(
        QStringLiteral("SELECT MdlDefMId FROM MdlsDefM WHERE (MdlId = 2 OR MdlId = 6) AND "
                       "EngnId = 1 AND EngnFrTrnId = ? AND MdlDefMId <> 0"),
        {sourceId}, st);
    // Stays false when the check below is not made, which is the case after a failed read or for a
    // posted voucher; the condition that follows tests those two for itself.
    bool exists = false;
    if (st && posted.isEmpty() &&
        !existsInDestination(store, QStringLiteral("File1"), QStringLiteral("DocPref"), h, &exists))
        return false;
    // A voucher posted from a document comes with that document.
    if (!st || !posted.isEmpty() || exists) return true;
    const long long act = names_->id(Master::Account, h.value(QStringLiteral("ActId")));
    const QString effect = mergedText(h.value(QStringLiteral("ActEffect")));
    // The header goes first, because the lines, memos, notes and open items all store its new key.
    const long long file1Id = writeVoucherHeader(store, h, act, effect, cash, st);
    if (st) ++count_;
    // The open items of the voucher's party accounts: one per account and
    // side, of what all its rows there come to.
    VoucherItems items;
    // The header's account has a side and an amount of its own, so it enters the totals just as
    // the lines do.
    addVoucherItem(items, cash, act, effect, h.value(QStringLiteral("DocAmt")));
    mergeVoucherLines(store, sourceId, file1Id, cash, items, st);
    if (st && kind == TransactionKind::CashDeposits)
        mergeDepositNotes(store, sourceId, file1Id, st);
    // Needs no check of st here, as its loop does not start once st has failed.
    saveVoucherItems(store, h, file1Id, items, st);
    return true;
}

// Copies the vouchers of the given kinds dated within the selected financial year, all in one
// transaction: a voucher that fails takes back those copied before it in this call.
bool TransactionMerge::mergeVouchers(TransactionKind kind, const QStringList& kinds) {
    const bool cash =
        kind == TransactionKind::CashDeposits || kind == TransactionKind::CashWithdrawals;
    // A voucher step that fails is told as the receipts' import tells it.
    const QString kept = lead_;
    if (!cash) lead_ = QStringLiteral("Import rct ");
    // Puts lead_ back on every way out, the early returns included. The value of a return
    // statement is worked out before this destructor runs, so a call to fail there still sees the
    // changed lead.
    struct Restore {
        QString& lead;
        QString value;
        ~Restore() { lead = value; }
    } restore{lead_, kept};
    QVariantList values{srcCompany_, srcYear_};
    QStringList marks;
    // Adds one placeholder for each kind, so three kinds give "?, ?, ?". The values must stay in
    // the order of the query: company, year, the kinds, then the two ends of the date window.
    for (const QString& k : kinds) {
        values << k;
        marks << QStringLiteral("?");
    }
    values << yearWindow(session_.dtFinYrFr, session_.dtFinYrTo);
    // Only the first ten characters of DocDate are compared, so a time stored after the date
    // cannot push a voucher of the last day out of the window.
    const QList<SourceRow> headers = sourceRecords(
        QStringLiteral("SELECT * FROM File1 WHERE NewId = ? AND OldId = ? AND DocId IN (%1) AND "
                       "substr(DocDate, 1, 10) >= ? AND substr(DocDate, 1, 10) <= ? ORDER BY "
                       "File1Id")
            .arg(marks.join(QStringLiteral(", "))),
        values);
    if (!failure_.isEmpty()) return false;
    progress_.rows(headers.size());
    DocStore& store = docStoreOf(session_);
    Transaction t(store.db());
    if (!t.active()) return fail(t.error().description);
    WriteResult st;
    for (const SourceRow& h : headers) {
        // The two checks are not interchangeable: false is passed on as it is, while a refusal
        // held in st still has to be turned into this object's failure by failWith.
        if (!mergeVoucher(store, h, kind, st)) return false;
        if (!st) return failWith(st);
        progress_.advanceRow();
    }
    // Names are resolved throughout the vouchers without a check at each place, so this is the
    // last point at which a failed lookup can still prevent the commit.
    if (!names_->failure().isEmpty()) return fail(names_->failure());
    if (!t.commit()) return fail(t.error().description);
    return true;
}

}  // namespace hal::transfer
