/*
 * Stores, loads, checks, deletes and looks up accounting vouchers kept as a File1 header with
 * File2 lines. A save goes from ValidateVoucher, which may alter the voucher, to PostVoucher,
 * whose recipe builds the lines, writes the document, settles the bill-wise accounts and updates a
 * tied bill or commission. VoucherAdjustmentGrids runs the same bill-wise step in a transaction it
 * rolls back. A WriteResult travels through the calls, and a failure in it stops the writes that
 * follow. An edit's old account, effect and lines have to be read before the rewrite, as the
 * releases depend on them.
 */
#include "vouchers/voucher_save.h"
#include "vouchers/voucher_print.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "accounts/bill_items.h"
#include "core/activity_log.h"
#include "core/dates.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/values.h"
#include "photos/person_images.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/text_primitives.h"
#include "store/docstore.h"
#include "store/postings.h"
#include "store/save_recipe.h"

namespace hal::vouchers {
namespace {

// The status filter of the number series and the search: the selected
// company and year, entered normally.
const QString kSeriesFilter =
    QStringLiteral("DocId = ? And NewId = ? And OldId = ? And SttsId = '1'");
// Compares the stored prefix trimmed, in capitals and with null as empty, so " rv" and "RV" are
// one series. The value bound to it has to go through normalizedPrefix to match.
const QString kSamePrefix = QStringLiteral("upper(trim(coalesce(DocPref,''))) = ?");

// The values follow the order of the placeholders in kSeriesFilter. A query that puts kSamePrefix
// in front of the filter has to put the prefix value in front of these as well.
QVariantList seriesValues(const Session& s, const VoucherKind& kind) {
    return {QString::number(kind.docId), s.intSelNewId, s.intSelOldId};
}

QDate dateOf(const QVariant& v) {
    // The first ten characters drop a time part: "2024-04-05 00:00:00" gives 5 April 2024. A null
    // or unreadable value gives an invalid date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString accountName(Session& s, long long actId, WriteResult& st) {
    return GetSqlText(s.cnMst, QStringLiteral("Select ActName from ActMst where ActId = ?"),
                      {actId}, st);
}

// The own account and its effect as stored.
struct StoredHeader {
    long long actId = 0;
    QString effect;
};

std::optional<StoredHeader> storedHeader(DocStore& store, long long file1Id, WriteResult& st) {
    auto row = store.firstRow(
        QStringLiteral("Select ActId, ActEffect from File1 where File1Id = ?"), {file1Id}, st);
    // Both a missing voucher and a failed read end here; st tells them apart.
    if (!row) return std::nullopt;
    return StoredHeader{(*row)[0].toLongLong(), (*row)[1].toString().trimmed()};
}

// Settles one account of a voucher bill-wise: writes it in a save, reads
// the dialog's grid of it in a look before the save.
using SettleAccount = std::function<bool(const BillWiseDoc&, PopGridMode, WriteResult&)>;

// The bill-wise step of a save. A new voucher settles its own account (a
// kind that takes part with it) and each party line as a new document. An
// edit first releases the own account as stored when the account or its
// effect changed, settles the current one as an edited document, releases
// the parties that left the voucher (every stored line when the effect
// changed) and settles the ones on it as edited documents. Lines are
// matched by the account they are posted to, the under-account of a memo
// line included.
bool billWiseStep(Session& s, DocStore& store, const VoucherKind& kind, const AccountHeader& h,
                  long long file1Id, bool isNew, const StoredHeader& stored,
                  const QList<StoredLine>& before, const QList<AccountLine>& lines,
                  const SettleAccount& settle, WriteResult& st) {
    // The lines stand on the other side of the own account: effect 1 on the header puts 2 on the
    // lines, and anything else puts 1.
    const QString lineEffect =
        h.actEffect == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    // A kind without a choice of effect cannot change sides, and a new voucher has no stored side
    // to compare with.
    const bool effectChanged = kind.effectChoice && !isNew && stored.effect != h.actEffect;
    const PopGridMode mode = isNew ? PopGridMode::NewDocument : PopGridMode::Edited;
    if (kind.billWiseHeader) {
        // The old account is released with its stored effect, not the new one, so that the release
        // matches what the earlier save wrote. It comes before the settling, which then meets the
        // adjustments as they stand after the release.
        if (!isNew && (stored.actId != h.actId || effectChanged) &&
            isPartyAccount(s, stored.actId, st)) {
            PopGrid(store, s.cnMst,
                    billWiseOf(s, kind, h, file1Id, stored.actId, stored.effect, h.docAmt),
                    PopGridMode::Dropped, st);
            if (!st) return false;
        }
        // isPartyAccount answers false for a failed read too, so the result is tested after each
        // condition that used it; otherwise a failure would pass for an account that needs no
        // settling.
        if (!st) return false;
        if (isPartyAccount(s, h.actId, st) &&
            !settle(billWiseOf(s, kind, h, file1Id, h.actId, h.actEffect, h.docAmt), mode, st))
            return false;
        if (!st) return false;
    }
    if (!kind.billWiseLines) return st.ok;
    QSet<long long> current;
    for (const AccountLine& l : lines) current.insert(l.actId);
    if (!isNew) {
        // With accounts A and B stored and B and C on the voucher now, A is released here, and B
        // and C are settled below as edited. Had the effect changed, B would be released as well,
        // since its adjustments were made on the other side.
        for (const StoredLine& old : before) {
            if ((!effectChanged && current.contains(old.actId)) ||
                !isPartyAccount(s, old.actId, st)) {
                if (!st) return false;
                continue;
            }
            // The stored effect and amount of the line are used, because this account may no
            // longer be on the voucher at all.
            PopGrid(store, s.cnMst, billWiseOf(s, kind, h, file1Id, old.actId, old.effect, old.amt),
                    PopGridMode::Dropped, st);
            if (!st) return false;
        }
    }
    // Settled once per account: the lines of an account on several lines
    // (a journal's) are one amount of the document on it.
    QList<std::pair<long long, Money>> accounts;
    // Two lines of 100 and 250 on account 7 become one entry of 350. Settling them apart would
    // present the same document to the account twice, each time with part of its amount.
    for (const AccountLine& l : lines) {
        auto same = std::find_if(accounts.begin(), accounts.end(),
                                 [&](const auto& a) { return a.first == l.actId; });
        if (same == accounts.end())
            accounts.append({l.actId, l.amt});
        else
            same->second += l.amt;
    }
    for (const auto& [actId, amt] : accounts) {
        if (!isPartyAccount(s, actId, st)) {
            if (!st) return false;
            continue;
        }
        if (!settle(billWiseOf(s, kind, h, file1Id, actId, lineEffect, amt), mode, st))
            return false;
    }
    return st.ok;
}

// The value of a sales bill that a journal's surcharge percentage is taken
// of: its lines less their discounts, less the bill's discount, with its tax
// and other additions, raised to the next whole rupee.
double surchargeBase(DocStore& store, long long spId, WriteResult& st) {
    // A failed read or a missing bill gives 0, which the caller takes as no base for a percentage.
    // Lines worth 1000 with a bill discount of 50 and tax of 47.50 give 997.50, raised to 998.
    auto lines = store.firstRow(
        QStringLiteral("Select coalesce(Sum((Rate * Qty) - coalesce(Disc1Val, 0)), 0) from SPDet "
                       "where SPId = ?"),
        {spId}, st);
    auto bill = store.firstRow(
        QStringLiteral("Select coalesce(DiscVal, 0), coalesce(STaxVal, 0), coalesce(AddOthVal, 0) "
                       "from SP where SPId = ?"),
        {spId}, st);
    if (!st || !lines || !bill) return 0;
    const double base = (*lines)[0].toDouble() - (*bill)[0].toDouble() + (*bill)[1].toDouble() +
                        (*bill)[2].toDouble();
    // Sums of two-decimal values carry binary noise: whole to the paisa first.
    const double paise = Money::fromDouble(base).toDouble();
    return std::ceil(paise);
}

// A journal tied to a sales bill gives the bill's column back when it goes.
bool releaseTiedBill(DocStore& store, const Voucher& v, WriteResult& st) {
    QString column;
    // A column name cannot be a bound value, so it is chosen from these fixed names and joined
    // into the statement. A voucher with another link id leaves the bill untouched.
    if (v.linkId == kLinkIdSurchargeRate) column = QStringLiteral("SurRate");
    if (v.linkId == kLinkIdSurchargeValue) column = QStringLiteral("SurVal");
    if (v.linkId == kLinkIdBillLink) column = QStringLiteral("LinkId");
    if (column.isEmpty()) return st.ok;
    return store.exec(
        QStringLiteral("Update SP set ") + column + QStringLiteral(" = 0 where SPId = ?"),
        {v.tie.sourceId}, st);
}

// A journal tied to a sales bill keeps the bill's surcharge in step with its
// total: LinkId 3 the percentage of the bill's value, 4 the amount itself.
bool updateTiedSurcharge(DocStore& store, const Voucher& v, Money total, WriteResult& st) {
    if (v.tie.sourceId <= 0) return st.ok;
    if (v.linkId == kLinkIdSurchargeRate) {
        const double base = surchargeBase(store, v.tie.sourceId, st);
        if (!st || base <= 0) return st.ok;  // a bill of no value takes no percentage
        // The percentage as the bill shows it, to two decimals.
        const double rate = roundHalfAway(100.0 * total.toDouble() / base, 2);
        return store.exec(QStringLiteral("Update SP set SurRate = ? where SPId = ?"),
                          {rate, v.tie.sourceId}, st);
    }
    if (v.linkId == kLinkIdSurchargeValue)
        return store.exec(QStringLiteral("Update SP set SurVal = ? where SPId = ?"),
                          {total.toVariant(), v.tie.sourceId}, st);
    return st.ok;
}

}  // namespace

QString groupTypeOf(Session& s, long long grpId, WriteResult& st) {
    return GetSqlText(s.cnMst,
                      QStringLiteral("Select Trim(Upper(ActGrpType)) from ActGrpMst where "
                                     "ActGrpId = ?"),
                      {grpId}, st)
        .trimmed()
        .toUpper();
}

bool isPartyAccount(const Session& s, long long actId, WriteResult& st) {
    // An id of 0 or less means no account, so it is no party and costs no query.
    if (actId <= 0) return false;
    // Kept prepared: a save asks it for every line and the party.
    const std::shared_ptr<QSqlQuery> q =
        runKept(s.cnMst,
                QStringLiteral("Select G.ActGrpType from ActMst A, ActGrpMst G where "
                               "A.ActGrpId = G.ActGrpId and A.ActId = ?"),
                {actId});
    if (!q->isActive()) {
        // The first failure is kept: a result that has already failed is not overwritten by this
        // one.
        if (st) st.fail(DbError::from(q->lastError(), s.cnMst));
        return false;
    }
    // Being a party is the default: an account is ruled out just when its group type is found in
    // kNonPartyGroupTypes. An account with no row in the join therefore counts as a party.
    const bool party = !(q->next() && kNonPartyGroupTypes.contains(q->value(0).toString()));
    // The statement is kept for the next call, so its cursor is closed here, after the value has
    // been read.
    q->finish();
    return party;
}

// On an edit this has to run before the lines are rewritten, since it is what tells which parties
// left the voucher. The rows are copied into a list, so the cursor is closed before the caller
// writes anything.
QList<StoredLine> storedLines(DocStore& store, long long file1Id, WriteResult& st) {
    QList<StoredLine> out;
    QSqlQuery* q = store.run(
        QStringLiteral("Select ActId, ActEffect, Amt from File2 where File1Id = ? Order By "
                       "File2Id"),
        {file1Id}, st);
    if (!q) return out;
    while (q->next())
        out << StoredLine{q->value(0).toLongLong(), q->value(1).toString().trimmed(),
                          Money::fromVariant(q->value(2))};
    q->finish();
    return out;
}

BillWiseDoc billWiseOf(const Session& s, const VoucherKind& kind, const AccountHeader& h,
                       long long file1Id, long long actId, const QString& ownEffect, Money amt) {
    BillWiseDoc b;
    b.newId = s.intSelNewId;
    b.oldId = s.intSelOldId;
    b.actId = actId;
    b.ownEffect = ownEffect;
    b.locId = s.intLocId;
    b.docId = kind.docId;
    b.docPref = h.docPref;
    b.docNo = h.docNo;
    b.docDate = h.docDate;
    b.dueDate = CurrentDate();
    b.oppositeEffect = ownEffect == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    b.file1Id = file1Id;
    // The side is carried by the effect, so the amount goes without its sign: -500 becomes 500.
    b.amount = amt.abs();
    return b;
}

AccountHeader headerOf(const Session& s, const VoucherKind& kind, const Voucher& v) {
    AccountHeader h;
    h.docId = QString::number(kind.docId);
    // Qt binds a null string as SQL NULL, so null texts are turned into empty ones before they
    // reach the row. The narration and cheque number below get the same treatment.
    h.docPref = v.docPref.isNull() ? QStringLiteral("") : v.docPref;
    // Text that is no number gives 0. For an edit the number set here gives way to the stored one
    // in storeVoucher.
    h.docNo = v.docNo.trimmed().toLongLong();
    h.newId = s.intSelNewId;
    h.oldId = s.intSelOldId;
    h.locId = 0;
    h.sttsId = kStatusNormal;
    h.docDate = v.docDate;
    h.grpId = v.grpId;
    h.actId = v.actId;
    h.actEffect = ownEffectOf(kind, v);
    h.docAmt = v.total();
    h.docRmk = v.narration.isNull() ? QStringLiteral("") : v.narration;
    h.chqNo = v.chqNo.isNull() ? QStringLiteral("") : v.chqNo;
    // An unset cheque date is stored as the current date; an invalid one does not go into the
    // header.
    h.chqDate = v.chqDate.isValid() ? v.chqDate : CurrentDate();
    h.drawnBank = kind.drawnBank ? v.drawnBank : 0;
    h.linkId = v.linkId;
    h.paidTo = v.paidTo;
    h.userId = s.intUserId;
    return h;
}

QList<AccountLine> linesOf(const Session& s, const VoucherKind& kind, const Voucher& v,
                           WriteResult& st) {
    QList<AccountLine> out;
    const QDate today = CurrentDate();
    for (const VoucherLine& l : v.lines) {
        AccountLine a;
        // A memo line names a person in actId and the account it is posted to in underActId. The
        // line is posted to the under-account and the person goes into persId; LoadVoucher turns
        // the pair back.
        a.actId = l.postedAccount();
        a.grpId = AccountGroupOf(s.cnMst, a.actId, st);
        a.actEffect = lineEffectOf(kind, v);
        a.amt = l.amt;
        a.chqNo = QStringLiteral("");
        a.chqDate = today;
        a.docRmk = QStringLiteral("");
        a.persId = l.underActId > 0 ? l.actId : 0;
        out << a;
    }
    return out;
}

// The step's result is not looked at, because st carries the failure. Releases write through
// PopGrid inside the transaction, while the settling callback just fills a grid for each party
// account.
QList<AdjustmentGrid> VoucherAdjustmentGrids(Session& session, const VoucherKind& kind,
                                             const Voucher& v, WriteResult& st) {
    QList<AdjustmentGrid> grids;
    if (!kind.billWiseHeader && !kind.billWiseLines) return grids;
    const bool isNew = v.file1Id <= 0;
    // The header is a working copy: for an edit its prefix and number are replaced below by the
    // stored ones, as storeVoucher does, so the look and the save treat the same document.
    AccountHeader h = headerOf(session, kind, v);
    const QList<AccountLine> lines = linesOf(session, kind, v, st);
    if (!st) return grids;
    // The accounts an edit releases are released here too, so that the
    // grids show what the save will find; then all of it is undone.
    Transaction tx(session.cnDat);
    if (!tx.active()) {
        st.fail(tx.error());
        return grids;
    }
    DocStore& store = docStoreOf(session);
    StoredHeader stored;
    QList<StoredLine> before;
    if (!isNew) {
        // An edit keeps its stored number; a voucher gone meanwhile has
        // nothing to show, and its save says so.
        auto row = store.firstRow(
            QStringLiteral("Select DocPref, DocNo from File1 where File1Id = ?"), {v.file1Id}, st);
        if (st && row) {
            h.docPref = (*row)[0].toString();
            h.docNo = (*row)[1].toLongLong();
            stored = storedHeader(store, v.file1Id, st).value_or(StoredHeader{});
            before = storedLines(store, v.file1Id, st);
        }
        if (!st || !row) {
            tx.rollback();
            return grids;
        }
    }
    billWiseStep(
        session, store, kind, h, v.file1Id, isNew, stored, before, lines,
        [&](const BillWiseDoc& b, PopGridMode mode, WriteResult& read) {
            AdjustmentGrid grid;
            if (!grid.fill(session.cnDat, session.cnMst, b, mode, read)) return false;
            grids.append(grid);
            return true;
        },
        st);
    // Rolled back on success too, as the releases served the look alone. The grids are plain
    // results and outlive it.
    tx.rollback();
    // A failure part of the way gives no grids, so the caller does not show some accounts as if
    // they were all.
    if (!st) grids.clear();
    return grids;
}

// --- numbers

QString proposedVoucherPrefix(Session& session, const VoucherKind& kind, WriteResult& st) {
    // The newest voucher is the one with the latest date, and among those of one date the one with
    // the highest id.
    return GetSqlText(session.cnDat,
                      QStringLiteral("Select DocPref from File1 where ") + kSeriesFilter +
                          QStringLiteral(" Order By DocDate Desc, File1Id Desc Limit 1"),
                      seriesValues(session, kind), st);
}

long long nextVoucherNo(Session& session, const VoucherKind& kind, const QString& prefix,
                        WriteResult& st) {
    // The look-up starts from the highest number of the prefix and does not fill gaps: with 1, 2
    // and 5 stored it goes on from 5, and 3 is not proposed.
    return GetNextId(session.cnDat,
                     QStringLiteral("Select Max(DocNo) from File1 where ") + kSamePrefix +
                         QStringLiteral(" And ") + kSeriesFilter,
                     st, {}, QVariantList{normalizedPrefix(prefix)} + seriesValues(session, kind));
}

long long findVoucher(Session& session, const VoucherKind& kind, const QString& prefix,
                      long long docNo, WriteResult& st) {
    // No match gives 0. If several vouchers hold the same number, the lowest id answers, so
    // repeated look-ups find the same one.
    return GetSqlValue(session.cnDat,
                       QStringLiteral("Select File1Id from File1 where ") + kSamePrefix +
                           QStringLiteral(" And DocNo = ? And ") + kSeriesFilter +
                           QStringLiteral(" Order By File1Id Limit 1"),
                       QVariantList{normalizedPrefix(prefix), docNo} + seriesValues(session, kind),
                       st)
        .toLongLong();
}

// Meant to run inside the save, through the store that writes the voucher. If 12 was proposed but
// is taken by now and 15 is the highest, the number follows 15. On a failed read the given number
// comes back, so the caller has to test st before using it.
long long freeVoucherNo(Session& session, DocStore& store, const VoucherKind& kind,
                        const QString& prefix, long long docNo, WriteResult& st) {
    // A number another copy took meanwhile: the next free one, unsaid.
    auto taken = store.firstRow(
        QStringLiteral("Select File1Id from File1 where ") + kSamePrefix +
            QStringLiteral(" And DocNo = ? And ") + kSeriesFilter + QStringLiteral(" Limit 1"),
        QVariantList{normalizedPrefix(prefix), docNo} + seriesValues(session, kind), st);
    if (!st || !taken) return docNo;
    return store.nextId(QStringLiteral("Select Max(DocNo) from File1 where ") + kSamePrefix +
                            QStringLiteral(" And ") + kSeriesFilter,
                        QVariantList{normalizedPrefix(prefix)} + seriesValues(session, kind), st);
}

// Id 0, a failed read and a missing row all answer two empty texts. A voucher stored without a
// number gives an empty text too, not 0.
std::pair<QString, QString> storedNumber(Session& session, long long file1Id, WriteResult& st) {
    if (file1Id <= 0) return {};
    auto row = docStoreOf(session).firstRow(
        QStringLiteral("Select DocPref, DocNo from File1 where File1Id = ?"), {file1Id}, st);
    if (!row) return {};
    return {(*row)[0].toString(), (*row)[1].isNull() ? QString() : (*row)[1].toString()};
}

QList<std::pair<long long, long long>> voucherSeries(Session& session, const VoucherKind& kind,
                                                     const QString& prefix, WriteResult& st) {
    QString sql = QStringLiteral("Select File1Id, DocNo from File1 where ") + kSeriesFilter;
    QVariantList values = seriesValues(session, kind);
    // A blank prefix lists the vouchers of every prefix of the kind. The prefix condition is added
    // after the filter here, so its value is appended last, the reverse of the other look-ups.
    if (!prefix.trimmed().isEmpty()) {
        sql += QStringLiteral(" And ") + kSamePrefix;
        values << normalizedPrefix(prefix);
    }
    QList<std::pair<long long, long long>> out;
    QSqlQuery q(session.cnDat);
    q.setForwardOnly(true);
    // The order is that of entry, not of the numbers: a voucher numbered 3 but entered after
    // number 9 comes after it in the series.
    q.prepare(sql + QStringLiteral(" Order By File1Id"));
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
        st.fail(UserMessage{QStringLiteral("(Series) ") + q.lastError().text(), kTitleInformation,
                            MsgIcon::Information});
        return out;
    }
    while (q.next()) out << std::pair{q.value(0).toLongLong(), q.value(1).toLongLong()};
    return out;
}

QString defaultNarration(Session& session, const VoucherKind& kind, WriteResult& st) {
    return GetSqlText(session.cnSet,
                      QStringLiteral("Select Narration from NarrSet where NewId = ? And DocId = ? "
                                     "Order By NarrSetId Limit 1"),
                      {session.intSelNewId, kind.docId}, st);
}

// --- checks and save

std::optional<Refusal> ValidateVoucher(Session& session, const VoucherKind& kind, Voucher& v,
                                       WriteResult& st) {
    std::optional<UserMessage> moved;
    // The checks write into the caller's voucher: the date is fitted here and cheque details may
    // be cleared below. The same object has to go on to PostVoucher, or the unfitted values would
    // be saved. The first check that fails ends the function and names the control to focus.
    v.docDate = FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, v.docDate, moved);
    if (moved) st.note(*moved);
    auto refuse = [](const QString& text, const QString& title, MsgIcon icon, const QString& focus,
                     int row = -1) {
        return Refusal{UserMessage{text, title, icon}, focus, row};
    };
    // A read that fails on the way is told, and the checks go on.
    auto told = [&st](const QString& value, const WriteResult& read) {
        st.noteFailure(read);
        return value;
    };
    // Account 1 is exempt from the check, and so is an empty cheque number. The comparison covers
    // the same bank account, kind, company and year.
    if (kind.chequeUnique && v.actId != 1 && !v.chqNo.trimmed().isEmpty()) {
        QString sql = QStringLiteral(
            "Select DocPref, DocNo, DocDate from File1 where NewId = ? And OldId = ? And DocId = ? "
            "And ActId = ? And ChqNo = ?");
        QVariantList values{session.intSelNewId, session.intSelOldId, QString::number(kind.docId),
                            v.actId, v.chqNo};
        // Without this an edited voucher would find its own cheque number and could not be saved
        // again.
        if (v.file1Id > 0) {
            sql += QStringLiteral(" And File1Id <> ?");
            values << v.file1Id;
        }
        // The look-up has its own result because a failure here refuses the save; the reads passed
        // through told are just noted.
        WriteResult issued;
        auto row = docStoreOf(session).firstRow(sql + QStringLiteral(" Limit 1"), values, issued);
        if (!issued)
            return Refusal::of(issued, kTitleInformation, MsgIcon::Information,
                               QStringLiteral("txtChqNo"));
        WriteResult nameRead;
        if (row)
            return refuse(
                QStringLiteral("The cheque number ") + v.chqNo + QStringLiteral(" of bank ") +
                    told(accountName(session, v.actId, nameRead), nameRead) +
                    QStringLiteral(" has already been issued in payment voucher ") +
                    (*row)[0].toString() + (*row)[1].toString() + QStringLiteral(" dated ") +
                    dateOf((*row)[2]).toString(QStringLiteral("dd-MMM-yyyy")),
                QStringLiteral("Cheque already issued"), MsgIcon::Exclamation,
                QStringLiteral("txtChqNo"));
    }
    if (v.actId <= 0)
        return refuse(QStringLiteral("Enter Account name."), kTitleValidationUpper,
                      MsgIcon::Exclamation, QStringLiteral("txtActCode"));
    // The typed amount has to equal the sum of the lines: 500 over lines of 300 and 150 is refused
    // with the kind's mismatch message. Zero is tested first, so an empty amount gets the plainer
    // message.
    if (kind.headerAmount) {
        if (v.amount <= Money())
            return refuse(QStringLiteral("Amount can not be zero."), kTitleValidationUpper,
                          MsgIcon::Exclamation, QStringLiteral("txtAmt"));
        if (v.amount != v.total())
            return refuse(kind.mismatchMessage, kTitleValidationUpper, MsgIcon::Exclamation,
                          QStringLiteral("txtAmt"));
    }
    if (kind.cheque) {
        WriteResult typeRead;
        // An account outside the BANK group loses its cheque number and bank in place of a
        // refusal, so values left from an earlier choice of bank are not stored. For a bank
        // account the number is required, and the drawn bank too where the kind uses it.
        if (told(groupTypeOf(session, v.grpId, typeRead), typeRead) != QLatin1String("BANK")) {
            v.chqNo = QStringLiteral("");
            v.chqDate = QDate::currentDate();
            v.drawnBank = 0;
        } else if (v.chqNo.trimmed().isEmpty()) {
            return refuse(QStringLiteral("Enter Cheque No."), kTitleValidationUpper,
                          MsgIcon::Exclamation, QStringLiteral("txtChqNo"));
        } else if (kind.drawnBank && v.drawnBank <= 0) {
            return refuse(QStringLiteral("Enter Bank Name."), kTitleValidationUpper,
                          MsgIcon::Exclamation, QStringLiteral("txtBnkCode"));
        }
    }
    if (v.lines.isEmpty())
        return refuse(kind.noLineMessage, kTitleValidationLower, MsgIcon::Exclamation,
                      QStringLiteral("Fg"));
    // The index of the first line at or below zero goes with the refusal, so the window can point
    // at that row of the grid.
    for (int i = 0; i < v.lines.size(); ++i)
        if (v.lines[i].amt <= Money())
            return refuse(zeroAmountMessageOf(kind, v), kind.zeroAmountSaveTitle,
                          MsgIcon::Information, QStringLiteral("Fg"), i);
    return std::nullopt;
}

PostResult PostVoucher(Session& session, const VoucherKind& kind, const Voucher& v) {
    // The voucher itself stays as given; what the save finds out, such as the final number, goes
    // into the local header and id.
    const bool isNew = v.file1Id <= 0;
    AccountHeader h = headerOf(session, kind, v);
    DocStore& store = docStoreOf(session);
    QList<AccountLine> lines;
    QList<StoredLine> before;
    StoredHeader stored;
    long long id = v.file1Id;
    WriteResult after;  // what the edit's log tells after the commit
    // The steps share the locals above by reference and build on one another: the document step
    // needs the lines, and the bill-wise step needs the new voucher's id as well as the old
    // account and lines read just before the rewrite.
    SaveRecipe recipe;
    // A voucher held by another copy is told in the plain words alone,
    // without the database's own description before them.
    recipe.concurrencyText([](const DbError&) { return kConcurrencySuffix.trimmed(); });
    recipe.add(SaveStage::Read, [&](WriteResult& st) { lines = linesOf(session, kind, v, st); });
    recipe.add(SaveStage::Document, [&](WriteResult& st) {
        // The callback runs for an edit alone, after the row was found and before it is
        // overwritten. For a new voucher stored and before stay empty, and the bill-wise step does
        // not use them.
        id = storeVoucher(session, store, kind, h, v.file1Id, lines, st, [&] {
            stored = storedHeader(store, v.file1Id, st).value_or(StoredHeader{});
            before = storedLines(store, v.file1Id, st);
        });
    });
    recipe.add(SaveStage::BillWise, [&](WriteResult& st) {
        billWiseStep(
            session, store, kind, h, id, isNew, stored, before, lines,
            [&](const BillWiseDoc& b, PopGridMode mode, WriteResult& written) {
                return PopGrid(store, session.cnMst, b, mode, written);
            },
            st);
    });
    recipe.add(SaveStage::Ties, [&](WriteResult& st) {
        // Each tie gets the voucher's new total in the same save, so that a bill or commission
        // does not keep an amount its voucher no longer has. A failure in one keeps the next from
        // being written.
        if (kind.tieKind == VoucherTieKind::JournalBill)
            updateTiedSurcharge(store, v, h.docAmt, st);
        if (st && v.tie.isCommission())
            store.exec(QStringLiteral("Update CommEnt set Commission = ? where CommEntId = ?"),
                       {h.docAmt.toVariant(), v.tie.sourceId}, st);
        if (st && kind.tieKind == VoucherTieKind::ReceiptBill && v.tie.sourceId > 0)
            store.exec(QStringLiteral("Update SP set AmtRct = ? where SPId = ?"),
                       {h.docAmt.toVariant(), v.tie.sourceId}, st);
    });
    // New vouchers write no activity row here. The row carries the total as loaded and the total
    // as saved, and its failures go to after, since they must not undo a voucher already stored.
    if (!isNew && kind.logsActivity)
        recipe.add(SaveStage::Done, [&](WriteResult&) {
            WriteResult nameRead;
            const QString name = accountName(session, v.actId, nameRead);
            after.noteFailure(nameRead);
            after.noteFailure(SaveActivityLog(session, kind.classCode, kActivityEdited, h.docPref,
                                              static_cast<int>(h.docNo), name, h.docDate,
                                              v.loadedTotal.toDouble(), h.docAmt.toDouble()));
        });
    const SaveOutcome outcome = recipe.run(session.cnDat);
    // The header goes along because storeVoucher may have changed its number; the window is told
    // the number that was stored, not the one proposed.
    return postedVoucher(outcome, kind, h, id, after);
}

long long storeVoucher(Session& session, DocStore& store, const VoucherKind& kind, AccountHeader& h,
                       long long file1Id, const QList<AccountLine>& lines, WriteResult& st,
                       const std::function<void()>& beforeRewrite) {
    if (!st) return file1Id;
    if (file1Id <= 0) {
        // The number is written back into the caller's header, which is how PostVoucher learns of
        // a replacement.
        h.docNo = freeVoucherNo(session, store, kind, h.docPref, h.docNo, st);
        return st ? writeVoucher(store, h, lines, st) : file1Id;
    }
    auto row = store.firstRow(QStringLiteral("Select DocPref, DocNo from File1 where File1Id = ?"),
                              {file1Id}, st);
    // The row was there when the window loaded it; none now means it was deleted in between, and
    // the save fails instead of recreating it.
    if (st && !row) st.failDeleted();
    if (st) {
        // An edit keeps its stored prefix and number whatever the boxes hold, so editing cannot
        // renumber a voucher or collide with another.
        h.docPref = (*row)[0].toString();
        h.docNo = (*row)[1].toLongLong();
        // The last moment at which the old rows can still be read. If the callback sets a failure
        // in st, the rewrite below does not take place.
        if (beforeRewrite) beforeRewrite();
    }
    if (st) rewriteVoucher(store, file1Id, h, lines, st);
    return file1Id;
}

// True means the work is committed. A commit that fails is treated like an earlier failure: it is
// rolled back and the text to show is put into the report, so callers need one test for both.
bool commitOrKeep(Transaction& tx, WriteResult& st) {
    if (st && !tx.commit()) st.fail(tx.error());
    if (st) return true;
    tx.rollback();
    st.report = SaveFailureMessage(st);
    return false;
}

PostResult postedVoucher(const SaveOutcome& outcome, const VoucherKind& kind,
                         const AccountHeader& h, long long file1Id, const WriteResult& told) {
    PostResult out;
    // Copies the outcome into the base part of the result and leaves the voucher fields at their
    // defaults, which is how they stay when nothing was saved.
    static_cast<SaveOutcome&>(out) = outcome;
    // Placed before the test of saved, so that notes gathered on the way are passed on in either
    // case.
    out.toldFirst(told);
    if (!outcome.saved) return out;
    out.file1Id = file1Id;
    out.docNo = h.docNo;
    out.amountInWords = voucherAmountInWords(h.docAmt.toDouble());
    out.told.note(UserMessage{kind.savedMessage, kAppTitle, MsgIcon::Information});
    return out;
}

std::optional<QVariantList> readVoucherHead(DocStore& store, long long file1Id, VoucherHead& head,
                                            const QStringList& more, WriteResult& st) {
    // Eight fixed columns come first and the caller's extra ones after them. The returned list
    // starts at the first extra column, so a change to the fixed list has to change the indexes
    // and the final mid(8) together.
    QString sql =
        QStringLiteral("Select DocPref, DocNo, DocDate, ActId, GrpId, DocRmk, ChqNo, DocAmt");
    for (const QString& column : more) sql += QStringLiteral(", ") + column;
    sql += QStringLiteral(" from File1 where File1Id = ?");
    auto row = store.firstRow(sql, {file1Id}, st);
    if (!st || !row) return std::nullopt;
    const QVariantList& r = *row;
    head.file1Id = file1Id;
    head.docPref = r[0].toString();
    head.docNo = r[1].isNull() ? QString() : QString::number(r[1].toLongLong());
    head.docDate = dateOf(r[2]);
    head.actId = r[3].toLongLong();
    head.grpId = r[4].toLongLong();
    head.narration = r[5].toString();
    head.chqNo = r[6].toString();
    head.amount = Money::fromVariant(r[7]);
    return r.mid(8);
}

bool LoadVoucher(Session& session, const VoucherKind& kind, long long file1Id, Voucher& v,
                 WriteResult& st) {
    DocStore& store = docStoreOf(session);
    // Everything is read into a local voucher, and v is assigned at the very end. A load that
    // fails leaves the caller's voucher as it was.
    Voucher out;
    const auto more = readVoucherHead(
        store, file1Id, out,
        {QStringLiteral("ChqDate"), QStringLiteral("DrawnBank"), QStringLiteral("PaidTo"),
         QStringLiteral("LinkId"), QStringLiteral("ActEffect")},
        st);
    if (!more) return false;
    const QVariantList& r = *more;
    out.chqDate = dateOf(r[0]);
    out.drawnBank = r[1].toLongLong();
    out.paidTo = r[2].toString();
    out.linkId = r[3].toLongLong();
    out.ownEffect = r[4].toString().trimmed();
    // The person and the person's amount come from the first File3 row of each line, found by two
    // subqueries with the same order so that both values belong to one row. A line without such a
    // row gives nulls.
    QSqlQuery* q = store.run(
        QStringLiteral("Select F2.ActId, F2.Amt, (Select F3.PersId from File3 F3 where F3.File2Id "
                       "= F2.File2Id Order By F3.File3Id Limit 1), (Select F3.Amt from File3 F3 "
                       "where F3.File2Id = F2.File2Id Order By F3.File3Id Limit 1) from File2 F2 "
                       "where F2.File1Id = ? Order By F2.File2Id"),
        {file1Id}, st);
    if (q) {
        while (q->next()) {
            VoucherLine l;
            const long long pers = q->value(2).toLongLong();
            // A line posted to account 40 with person 9 is loaded with actId 9 and underActId 40,
            // and takes the amount of the person's row. On saving, linesOf posts it to 40 again
            // and keeps 9 as the person.
            if (pers >= 1) {
                l.actId = pers;
                l.underActId = q->value(0).toLongLong();
                l.grpType = QStringLiteral("PERS");
                l.amt = Money::fromVariant(q->value(3));
            } else {
                l.actId = q->value(0).toLongLong();
                l.amt = Money::fromVariant(q->value(1));
            }
            out.lines << l;
        }
        q->finish();
    }
    auto tie = store.firstRow(
        QStringLiteral("Select MdlDefMId, MdlFrTrnId, MdlId from MdlsDefM where EngnId = 1 And "
                       "EngnFrTrnId = ? Order By MdlDefMId Limit 1"),
        {file1Id}, st);
    // A voucher without a tie row keeps the tie's default values.
    if (st && tie) {
        out.tie.mdlDefMId = (*tie)[0].toLongLong();
        out.tie.sourceId = (*tie)[1].toLongLong();
        out.tie.mdlId = (*tie)[2].toInt();
        const bool billTie = kind.tieKind == VoucherTieKind::ReceiptBill ||
                             kind.tieKind == VoucherTieKind::JournalBill;
        // The text loaded here is what the edit and delete questions quote, so they need no
        // look-up of their own.
        if (out.tie.sourceId > 0 && billTie) {
            auto bill =
                store.firstRow(QStringLiteral("Select DocPref, DocNo from SP where SPId = ?"),
                               {out.tie.sourceId}, st);
            // The receipt names the bill with a blank between prefix and
            // number, the journal without.
            if (bill)
                out.tie.sourceText =
                    (*bill)[0].toString() +
                    (kind.tieKind == VoucherTieKind::ReceiptBill ? QStringLiteral(" ")
                                                                 : QString()) +
                    (*bill)[1].toString();
        } else if (out.tie.isCommission()) {
            auto comm =
                store.firstRow(QStringLiteral("Select CommDate from CommEnt where CommEntId = ?"),
                               {out.tie.sourceId}, st);
            if (comm)
                out.tie.sourceText = dateOf((*comm)[0]).toString(QStringLiteral("dd/MM/yyyy"));
        }
    }
    if (!st) return false;
    // Remembered as the old amount: the activity row of a later edit or delete states it beside
    // the new one.
    out.loadedTotal = out.total();
    v = out;
    return true;
}

// --- protections and delete

namespace {

QString billChangeQuestion(const Voucher& v) {
    return QStringLiteral("This Voucher is entered from Sales Bill '") + v.tie.sourceText +
           QStringLiteral("' ; Deleting this will also change amount in Bill.");
}

UserMessage billAmountEditWarning(const Voucher& v) {
    return {QStringLiteral("This voucher is entered from Sales Bill '") + v.tie.sourceText +
                QStringLiteral("' ; Editing this amount, will also change amount in Bill."),
            QStringLiteral("Warning"), MsgIcon::Exclamation};
}

}  // namespace

// A refusal is a failure in told, while a permitted edit with consequences leaves a note there.
// AmountsOnly is answered for tied vouchers whose amounts may change, as the save carries the new
// total to the tied document.
EditGrant CheckEditTie(const VoucherKind& kind, const Voucher& v, WriteResult& told) {
    switch (kind.tieKind) {
        case VoucherTieKind::None:
            return EditGrant::Free;
        case VoucherTieKind::ReceiptBill:
            if (v.tie.sourceId <= 0) return EditGrant::Free;
            if (v.linkId == kLinkIdLockedReceipt) {
                told.fail(UserMessage{QStringLiteral("Can't Edit/Delete. ") + billChangeQuestion(v),
                                      QStringLiteral("Information Message"), MsgIcon::Critical});
                return EditGrant::Refused;
            }
            told.note(billAmountEditWarning(v));
            return EditGrant::AmountsOnly;
        case VoucherTieKind::JournalBill:
            if (v.tie.sourceId <= 0) return EditGrant::Free;
            if (v.linkId == kLinkIdBillLink) {
                told.fail(UserMessage{
                    QStringLiteral("Can't Edit. This voucher is entered from Sales Bill '") +
                        v.tie.sourceText + QLatin1Char('\''),
                    QStringLiteral("Edit Message"), MsgIcon::Critical});
                return EditGrant::Refused;
            }
            told.note(billAmountEditWarning(v));
            return EditGrant::AmountsOnly;
        case VoucherTieKind::Commission:
            // A tie to something other than a commission entry limits the edit in the same way,
            // but without the warning.
            if (v.tie.sourceId < 1) return EditGrant::Free;
            if (v.tie.isCommission())
                told.note(UserMessage{
                    QStringLiteral("This Voucher is entered from Commission entry of date '") +
                        v.tie.sourceText +
                        QStringLiteral("' ; Editing this amount, will also change amount in "
                                       "Bill."),
                    QStringLiteral("Warning"), MsgIcon::Exclamation});
            return EditGrant::AmountsOnly;
    }
    return EditGrant::Free;
}

// True means the delete may go on. False comes from the user's no, or from a locked receipt; in
// the second case told holds the refusal to show. An untied voucher passes without a question.
bool CheckDeleteTie(const VoucherKind& kind, const Voucher& v, Prompter& prompter,
                    WriteResult& told) {
    QString first;
    switch (kind.tieKind) {
        case VoucherTieKind::None:
            return true;
        case VoucherTieKind::ReceiptBill:
            if (v.tie.mdlDefMId <= 0 || v.tie.sourceId <= 0) return true;
            if (v.linkId == kLinkIdLockedReceipt) {
                // The locked receipt's refusal comes in place of the question.
                return CheckEditTie(kind, v, told) != EditGrant::Refused;
            }
            first = billChangeQuestion(v);
            break;
        case VoucherTieKind::JournalBill:
            if (v.tie.sourceId <= 0) return true;
            first = billChangeQuestion(v);
            break;
        case VoucherTieKind::Commission:
            // Asks by the tie row's own id, not by its source, because the delete removes that row
            // whatever document it points to.
            if (v.tie.mdlDefMId <= 0) return true;
            first = v.tie.isCommission()
                        ? QStringLiteral("This Voucher is entered from Commission of Date '") +
                              v.tie.sourceText +
                              QStringLiteral(
                                  "' ; Deleting this will also delete commission "
                                  "entry.")
                        : QStringLiteral(
                              "This Voucher is entered from another document; "
                              "deleting it removes its tie to that document.");
            break;
    }
    return prompter.message(first + QStringLiteral("\n Continue Process?"),
                            QStringLiteral("Warning"), MsgIcon::Exclamation,
                            MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes;
}

// Releases, rows, ties and links go in one transaction, each step tested against st, so a failure
// at any of them leaves the voucher whole. The releases come before deleteVoucher because they
// read the stored header and lines.
WriteResult DeleteVoucher(Session& session, const VoucherKind& kind, const Voucher& v) {
    DocStore& store = docStoreOf(session);
    WriteResult st;
    Transaction tx(session.cnDat);
    if (!tx.active()) st.fail(tx.error());
    const AccountHeader h = headerOf(session, kind, v);
    // The own account as stored leaves its adjustments first, then each line.
    if (st && kind.billWiseHeader) {
        // The account and effect are taken from the stored row, so a change made in the window but
        // not saved has no part in the release.
        const auto own = storedHeader(store, v.file1Id, st);
        if (st && own && isPartyAccount(session, own->actId, st))
            PopGrid(store, session.cnMst,
                    billWiseOf(session, kind, h, v.file1Id, own->actId, own->effect, h.docAmt),
                    PopGridMode::Dropped, st);
    }
    if (st && kind.billWiseLines) {
        for (const StoredLine& l : storedLines(store, v.file1Id, st)) {
            // After a failed read or release the remaining lines are passed over and the delete
            // below does not run.
            if (!st || !isPartyAccount(session, l.actId, st)) continue;
            PopGrid(store, session.cnMst,
                    billWiseOf(session, kind, h, v.file1Id, l.actId, l.effect, l.amt),
                    PopGridMode::Dropped, st);
        }
    }
    if (st) deleteVoucher(store, v.file1Id, st);
    if (st && v.tie.mdlDefMId > 0)
        store.exec(QStringLiteral("Delete from MdlsDefM where MdlDefMId = ?"), {v.tie.mdlDefMId},
                   st);
    if (st && v.tie.isCommission())
        store.exec(QStringLiteral("Delete from CommEnt where CommEntId = ?"), {v.tie.sourceId}, st);
    // The bill lives on after its receipt, so its received amount is set back to 0, whereas a
    // commission entry is deleted along with its voucher.
    if (st && kind.tieKind == VoucherTieKind::ReceiptBill && v.tie.sourceId > 0)
        store.exec(QStringLiteral("Update SP set AmtRct = 0 where SPId = ?"), {v.tie.sourceId}, st);
    if (st && kind.tieKind == VoucherTieKind::JournalBill && v.tie.sourceId > 0)
        releaseTiedBill(store, v, st);
    // A voucher another document generated (the purchase bill's TDS journal)
    // takes its tie along, so that the document never reaches a later voucher
    // that comes to hold the same id.
    if (st)
        store.exec(QStringLiteral("Delete from System where DstType = ? And DstId = ? And "
                                  "DstDocId = ?"),
                   {kFamilyVoucher, v.file1Id, kind.docId}, st);
    if (!commitOrKeep(tx, st)) return st;
    // The voucher is gone: what fails from here on is told, and the delete stands.
    if (kind.logsActivity) {
        // The row gives the loaded total as the old amount and 0 as the new one. The name is
        // looked up after the commit, and a failed look-up costs the row its name but not the
        // delete.
        WriteResult nameRead;
        const QString name = accountName(session, v.actId, nameRead);
        st.noteFailure(nameRead);
        st.noteFailure(SaveActivityLog(session, kind.classCode, kActivityDeleted, v.docPref,
                                       v.docNo.toInt(), name, v.docDate, v.loadedTotal.toDouble(),
                                       0));
    }
    if (kind.photos) {
        // The picture is filed by company, year, kind, prefix and number, so one left behind would
        // turn up on a later voucher that takes the same number. A deleted file cannot be rolled
        // back, hence its place after the commit.
        const QString path = photos::photoPath(
            session, voucherPhotoKey(session.intSelNewId, session.intSelOldId, kind.docId,
                                     v.docPref, v.docNo.toLongLong()));
        if (!path.isEmpty()) st.noteFailure(photos::DeleteImage(session, path));
    }
    st.note({kVoucherDeleted, kAppTitle, MsgIcon::Information});
    return st;
}

// --- search

QList<VoucherSearchRow> searchVouchers(Session& session, int docId, WriteResult& st) {
    // The account shown for a voucher is that of its first line. A voucher without lines gives
    // account 0 and is listed without a name.
    QList<VoucherSearchRow> out;
    QSqlQuery q(session.cnDat);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "Select F.File1Id, F.DocPref, F.DocNo, F.DocDate, (Select F2.ActId from File2 F2 where "
        "F2.File1Id = F.File1Id Order By F2.File2Id Limit 1) from File1 F where F.DocId = ? And "
        "F.NewId = ? And F.OldId = ? And F.SttsId = '1' Order By F.DocPref, F.DocNo"));
    q.addBindValue(QString::number(docId));
    q.addBindValue(session.intSelNewId);
    q.addBindValue(session.intSelOldId);
    if (!q.exec()) {
        st.fail(UserMessage{QStringLiteral("(FormActivate) ") + q.lastError().text(),
                            kTitleInformation, MsgIcon::Information});
        return out;
    }
    // The list accounts runs parallel to out, index by index. The names are filled in after the
    // query has been read through.
    QHash<long long, QString> names;
    QList<long long> accounts;
    while (q.next()) {
        VoucherSearchRow r;
        r.file1Id = q.value(0).toLongLong();
        r.docPref = q.value(1).toString();
        r.docNo = q.value(2).toLongLong();
        r.docDate = dateOf(q.value(3));
        accounts << q.value(4).toLongLong();
        out << r;
    }
    // The names live in the masters file: one look-up per account, each
    // failure told and the list shown without that name.
    for (int i = 0; i < out.size(); ++i) {
        const long long act = accounts[i];
        if (act <= 0) continue;
        // With 300 vouchers on 40 accounts this makes 40 look-ups. A failed one is remembered as
        // well, so it is told once and not again for each voucher of that account.
        auto it = names.find(act);
        if (it == names.end()) {
            WriteResult read;
            it = names.insert(act, accountName(session, act, read));
            st.noteFailure(read);
        }
        out[i].account = *it;
    }
    return out;
}

}  // namespace hal::vouchers
