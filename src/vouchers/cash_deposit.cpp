/*
 * Checks, saves, loads and deletes both kinds of cash voucher along one path, which parts where a
 * deposit carries note counts and a withdrawal a cheque number. The check has to come before the
 * save, since PostCashVoucher does not test the account, the amount or the counts again. Within
 * the save, the document stage yields the header id under which the count rows are then stored.
 * Loading reads those rows back in key order, and deleting removes them ahead of the voucher
 * itself.
 */
#include "vouchers/cash_deposit.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "core/dates.h"
#include "core/session.h"
#include "platform/database.h"
#include "printing/text_primitives.h"
#include "store/docstore.h"
#include "store/postings.h"
#include "store/save_recipe.h"

namespace hal::vouchers {

namespace {

VoucherKind cashKind(int docId, const char* classCode, const char* screen, const char* caption,
                     const char* ownEffect) {
    VoucherKind k;
    k.docId = docId;
    k.classCode = QString::fromLatin1(classCode);
    k.screenName = QString::fromLatin1(screen);
    k.caption = QString::fromLatin1(caption);
    k.ownEffect = QString::fromLatin1(ownEffect);
    k.ownGroupTypes = {QStringLiteral("CASH"), QStringLiteral("BANK")};
    k.savedMessage = QStringLiteral("Voucher Saved.");
    k.cheque = docId == 63;
    return k;
}

bool isDeposit(const VoucherKind& kind) {
    return kind.docId == cashDepositKind().docId;
}

// A null QString is bound by Qt SQL as NULL, so null text is swapped for an empty, non-null string
// before it goes into a header.
QString textOrEmpty(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

// A count as the grid and File4 keep it: whole notes, or the coins' rupees
// to the paisa.
double storedCount(const NoteCount& n) {
    // A note count of 3.7 is kept as 3, the same floor that NoteCount::amount applies, so the
    // stored rows add up to the total that was checked.
    return n.isCoins() ? Money::fromDouble(n.count).toDouble() : std::floor(n.count);
}

// Only inserts: on an edit the caller must have deleted the old rows first. It stops at the first
// failure with the error in st and leaves the undoing to the surrounding transaction.
bool writeCounts(DocStore& store, long long file1Id, const QList<NoteCount>& notes,
                 WriteResult& st) {
    QList<std::pair<QString, double>> rows;
    if (!countTotal(notes).isZero()) {
        for (const NoteCount& n : notes)
            if (n.count > 0) rows << std::pair{n.isCoins() ? kCoinsNote : n.note, storedCount(n)};
    }
    // Every deposit keeps one row at least: its print joins the header with
    // its counts.
    if (rows.isEmpty()) rows << std::pair{kCoinsNote, 0.0};
    for (const auto& [note, nos] : rows) {
        const long long id = store.nextKey(QStringLiteral("File4"), QStringLiteral("File4Id"), st);
        if (!st) return false;
        RowValues r;
        r.set(QStringLiteral("File4Id"), id)
            .set(QStringLiteral("File1Id"), file1Id)
            .set(QStringLiteral("Note"), note)
            .set(QStringLiteral("Nos"), nos);
        if (!store.insertRow(QStringLiteral("File4"), r, st)) return false;
    }
    return true;
}

}  // namespace

// Built once, on the first call, and alive until the program ends, so cashKindOf can hand out its
// address and callers may hold the reference.
const VoucherKind& cashDepositKind() {
    static const VoucherKind k = cashKind(62, "CSDP", "frmCashDep", "Cash Deposit", "1");
    return k;
}

const VoucherKind& cashWithdrawKind() {
    static const VoucherKind k = cashKind(63, "CSWT", "frmCashWi", "Cash Withdraw", "2");
    return k;
}

const VoucherKind* cashKindOf(const QString& screenName) {
    for (const VoucherKind* k : {&cashDepositKind(), &cashWithdrawKind()})
        if (k->screenName == screenName) return k;
    return nullptr;
}

// The count of notes is floored before multiplying: note "500" with count 3.9 gives 1500. Coins
// keep their fraction, so a count of 12.5 is 12.50 rupees.
Money NoteCount::amount() const {
    if (isCoins()) return Money::fromDouble(count);
    return Money::fromDouble(note.trimmed().toDouble() * std::floor(count));
}

QList<NoteCount> noteDenominations(Session& session, WriteResult& st) {
    QList<NoteCount> out;
    QSqlQuery q(session.cnMst);
    q.setForwardOnly(true);
    // The cast makes the order numeric; as text, "50" would sort ahead of "100". The coins' "-1"
    // is the lowest value and so comes after the notes.
    if (!q.exec(QStringLiteral("Select Note from NoteMst Order By Cast(Note As Real) Desc"))) {
        st.fail(UserMessage{QStringLiteral("(NoteMst) ") + q.lastError().text(), kTitleInformation,
                            MsgIcon::Information});
        return out;
    }
    while (q.next()) out << NoteCount{q.value(0).toString().trimmed(), 0};
    return out;
}

QList<NoteCount> completeDenominations(const QList<NoteCount>& counts,
                                       const QList<NoteCount>& denominations) {
    QList<NoteCount> out = counts;
    for (const NoteCount& d : denominations) {
        // Notes are matched as trimmed text, the coins by their shown name. The search runs over
        // the growing result, so a denomination listed twice is still added once. With 500 saved
        // and 500, 100 and -1 known, 100 and -1 are appended.
        const bool present = std::any_of(out.begin(), out.end(), [&](const NoteCount& c) {
            return d.isCoins() ? c.shown().compare(kCoinsText, Qt::CaseInsensitive) == 0
                               : !c.isCoins() && c.note.trimmed() == d.note.trimmed();
        });
        if (!present) out << NoteCount{d.note, 0};
    }
    return out;
}

Money countTotal(const QList<NoteCount>& counts) {
    Money sum;
    for (const NoteCount& n : counts) sum += n.amount();
    return sum;
}

// Changes v as well as checking it: the date may be moved into the financial year, and that
// happens even when a refusal follows, so the caller must take the date back from v.
std::optional<Refusal> ValidateCashVoucher(Session& session, const VoucherKind& kind,
                                           CashVoucher& v, WriteResult& st) {
    std::optional<UserMessage> moved;
    v.docDate = FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, v.docDate, moved);
    if (moved) st.note(*moved);
    auto refuse = [](const QString& text, const QString& focus) {
        return Refusal{UserMessage{text, kTitleValidationUpper, MsgIcon::Exclamation}, focus};
    };
    if (v.actId <= 0)
        return refuse(QStringLiteral("Enter Account name."), QStringLiteral("txtBnkCode"));
    if (v.amount <= Money())
        return refuse(QStringLiteral("Amount can not be zero."), QStringLiteral("txtAmt"));
    // Counting the notes is optional: a total of zero passes. Once anything is counted it must
    // equal the amount exactly, so for 1700 a count of 3 x 500 and 2 x 100 passes, while 3 x 500
    // alone is refused.
    if (isDeposit(kind)) {
        const Money counted = countTotal(v.notes);
        if (!counted.isZero() && counted != v.amount)
            return refuse(QStringLiteral("Total Amount is not matching."),
                          QStringLiteral("txtAmt"));
    } else if (v.chqNo.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Enter Cheque No."), QStringLiteral("txtChq"));
    }
    return std::nullopt;
}

PostResult PostCashVoucher(Session& session, const VoucherKind& kind, const CashVoucher& v) {
    const bool isNew = v.file1Id <= 0;
    const bool deposit = isDeposit(kind);
    const QDate today = QDate::currentDate();
    AccountHeader h;
    h.docId = QString::number(kind.docId);
    h.docPref = textOrEmpty(v.docPref);
    h.docNo = v.docNo.trimmed().toLongLong();
    h.newId = session.intSelNewId;
    h.oldId = session.intSelOldId;
    h.docDate = v.docDate;
    h.grpId = v.grpId;
    h.actId = v.actId;
    h.actEffect = kind.ownEffect;
    h.docAmt = v.amount;
    h.docRmk = textOrEmpty(v.narration);
    h.chqNo = deposit ? QStringLiteral("") : textOrEmpty(v.chqNo);
    h.chqDate = today;
    h.userId = session.intUserId;
    // The other side of the entry: the same amount as the header, on the cash account, with the
    // effect the kind gives its lines.
    AccountLine cash;
    cash.grpId = kCashGrpId;
    cash.actId = kCashActId;
    cash.actEffect = kind.lineEffect();
    cash.amt = v.amount;
    cash.chqNo = QStringLiteral("");
    cash.chqDate = today;
    cash.docRmk = QStringLiteral("");

    DocStore& store = docStoreOf(session);
    // Shared by both stages through capture by reference: the document stage sets it and the count
    // stage reads it, so the document must be stored first or a new voucher's counts would go
    // under a wrong id.
    long long id = v.file1Id;
    SaveRecipe recipe;
    recipe.add(SaveStage::Document, [&](WriteResult& st) {
        id = storeVoucher(session, store, kind, h, v.file1Id, {cash}, st);
    });
    // The note counts of a deposit, written afresh.
    if (deposit)
        recipe.add(SaveStage::Registers, [&](WriteResult& st) {
            // A new voucher has no earlier counts to remove. If the delete fails, the insert is
            // skipped.
            if (!isNew) store.exec(QStringLiteral("Delete from File4 where File1Id = ?"), {id}, st);
            if (st) writeCounts(store, id, v.notes, st);
        });
    const SaveOutcome outcome = recipe.run(session.cnDat);
    return postedVoucher(outcome, kind, h, id);
}

std::optional<CashVoucher> LoadCashVoucher(Session& session, long long file1Id, WriteResult& st) {
    DocStore& store = docStoreOf(session);
    CashVoucher out;
    if (!readVoucherHead(store, file1Id, out, {}, st)) return std::nullopt;
    QSqlQuery* q =
        store.run(QStringLiteral("Select Note, Nos from File4 where File1Id = ? Order By File4Id"),
                  {file1Id}, st);
    // A null query means the run failed; the test of st after the block then drops the half-read
    // voucher. A deposit saved without a count still yields one coins row of 0.
    if (q) {
        while (q->next())
            out.notes << NoteCount{q->value(0).toString().trimmed(), q->value(1).toDouble()};
        q->finish();
    }
    if (!st) return std::nullopt;
    return out;
}

WriteResult DeleteCashVoucher(Session& session, long long file1Id) {
    DocStore& store = docStoreOf(session);
    WriteResult st;
    Transaction tx(session.cnDat);
    if (!tx.active()) st.fail(tx.error());
    // Runs for either kind; where a voucher has no count rows it removes nothing. Each later step
    // is skipped once st has failed, and the note of success depends on the commit.
    if (st) store.exec(QStringLiteral("Delete from File4 where File1Id = ?"), {file1Id}, st);
    if (st) deleteVoucher(store, file1Id, st);
    if (commitOrKeep(tx, st)) st.note({kVoucherDeleted, kAppTitle, MsgIcon::Information});
    return st;
}

}  // namespace hal::vouchers
