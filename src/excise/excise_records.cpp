/*
 * Writes the EX1 and PLA rows behind challans and debit entries, and reads the PLA balance of a
 * duty head. A challan gives one PLA credit row tied to its voucher by File1Id; a debit entry
 * gives an EX1 row and a PLA debit row tied to it by Ex1Id. The write functions neither begin nor
 * commit a transaction, so the caller's save must hold them together. Each passes its failure on
 * in st, and steps after a failure are skipped.
 */
#include "excise/excise_records.h"

#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "schema/schema.h"
#include "store/docstore.h"
#include "store/last_values.h"

namespace hal::excise {

namespace {

const QString kEx1 = QStringLiteral("EX1");
const QString kPla = QStringLiteral("PLA");

// The switch has no default, so a compiler can warn when a head is added without a case. SHCess
// leaves the switch for the final return.
int plaDutyOf(DutyHead head) {
    switch (head) {
        case DutyHead::Excise:
            return kPlaDutyExcise;
        case DutyHead::EduCess:
            return kPlaDutyECess;
        case DutyHead::SHCess:
            break;
    }
    return kPlaDutyHECess;
}

// The columns a PLA row of either kind shares.
RowValues plaRowOf(const Session& s, const QDate& date, const QString& docType,
                   const DutyAmounts& credits, const DutyAmounts& debits, long long file1Id) {
    // Callers fill one side and pass empty amounts for the other: a challan gives credits and its
    // voucher id, a debit entry gives debits and 0 as File1Id.
    RowValues r;
    r.set(QStringLiteral("PLADate"), date)
        .set(QStringLiteral("DocType"), docType)
        .set(QStringLiteral("CrAmtEX"), credits.ex)
        .set(QStringLiteral("CrAmtET"), credits.et)
        .set(QStringLiteral("CrAmtHe"), credits.he)
        .set(QStringLiteral("DrAmtEX"), debits.ex)
        .set(QStringLiteral("DrAmtET"), debits.et)
        .set(QStringLiteral("DrAmtHe"), debits.he)
        .set(QStringLiteral("File1Id"), file1Id)
        .set(QStringLiteral("LocId"), s.intLocId)
        .set(QStringLiteral("CostId"), 0);
    return r;
}

// Kept apart from plaRowOf because these columns belong to new rows; adding them to an update
// would renumber a stored row. It changes r itself and returns it.
RowValues& newPlaKeys(RowValues& r, const Session& s, long long plaId, long long srNo) {
    return r.set(QStringLiteral("PLAId"), plaId)
        .set(QStringLiteral("NewId"), s.intSelNewId)
        .set(QStringLiteral("OldId"), s.intSelOldId)
        .set(QStringLiteral("PLASrNo"), srNo);
}

// Makes a null string an empty one, so an untouched prefix and a cleared one are written alike.
QString textOf(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

bool hasColumns(DocStore& store, const QString& table, const QStringList& columns) {
    // The names are compared in lower case, so "HERate" is looked up as "herate".
    const QSet<QString>& have = store.columnsOf(table);
    for (const QString& c : columns)
        if (!have.contains(c.toLower())) return false;
    return true;
}

}  // namespace

bool upgradeExciseTables(const Session& session, WriteResult& st) {
    if (!st) return false;
    DocStore& store = docStoreOf(session);
    const bool ex1 = hasColumns(store, kEx1, {QStringLiteral("HERate"), QStringLiteral("HEAmt")});
    const bool pla = hasColumns(store, kPla, {QStringLiteral("Ex1Id")});
    // With all columns present the schema is not touched, which makes the call cheap to repeat
    // before each write.
    if (ex1 && pla) return true;
    schema::UpgradeResult r;
    // Only the table that lacks a column is applied; failures of both are joined into one error.
    if (!ex1) r.merge(schema::applyTable(session.cnDat, schema::Role::YearData, kEx1));
    if (!pla) r.merge(schema::applyTable(session.cnDat, schema::Role::YearData, kPla));
    if (!r.ok)
        st.fail(DbError{-1, r.failures.join(QLatin1Char('\n')), session.cnDat.connectionName()});
    return st.ok;
}

Money plaBalance(const Session& session, DutyHead head, const QDate& day, WriteResult& notes) {
    // The landed opening routine sums debits less credits of the rows dated
    // before a day; it tells a failed read itself.
    return -notedRead(notes, [&](WriteResult& read) {
        // The routine counts rows before a day, so the next day is passed to include this one: for
        // 31 March it gets 1 April. Credits of 500 and debits of 200 come back as -300, and the
        // minus sign above turns that into a balance of 300.
        return GetPlaOpeningHECess(session, plaDutyOf(head), day.addDays(1), read);
    });
}

bool writeChallanPla(DocStore& store, const Session& session, long long file1Id, const QDate& date,
                     const DutyAmounts& credits, WriteResult& st) {
    if (!st) return false;
    RowValues r = plaRowOf(session, date, QStringLiteral(""), credits, DutyAmounts{}, file1Id);
    // The voucher's row is looked up first, so saving a challan again rewrites its row instead of
    // adding a second credit.
    auto found = store.firstRow(
        QStringLiteral("Select PLAId from PLA where File1Id = ? Order By PLAId"), {file1Id}, st);
    if (!st) return false;
    if (found) return store.updateRow(kPla, QStringLiteral("PLAId"), (*found)[0], r, st);
    const long long id = store.nextKey(kPla, QStringLiteral("PLAId"), st);
    const long long srNo =
        st ? store.nextId(QStringLiteral("Select Max(PLASrNo) from PLA"), {}, st) : 0;
    if (!st) return false;
    return store.insertRow(kPla, newPlaKeys(r, session, id, srNo), st);
}

// The prefix is trimmed and upper-cased on both sides of the comparison, so " ab" and "AB" share
// one run of numbers.
long long nextDebitEntryNo(DocStore& store, const Session& session, const QString& prefix,
                           WriteResult& st) {
    return store.nextId(
        QStringLiteral("Select Max(ExDocNo) from EX1 where NewId = ? And OldId = ? "
                       "And ExDocId = ? And upper(trim(coalesce(ExDocPref,''))) = ?"),
        {session.intSelNewId, session.intSelOldId, kDebitEntryKind, prefix.trimmed().toUpper()},
        st);
}

// Writes EX1 first, because the PLA row needs its final key. The entry is changed on the way: its
// keys and, for a taken number, docNo.
bool writeDebitEntryRows(DocStore& store, const Session& session, DebitEntry& e, WriteResult& st) {
    if (!st) return false;
    RowValues ex;
    ex.set(QStringLiteral("NewId"), session.intSelNewId)
        .set(QStringLiteral("OldId"), session.intSelOldId)
        .set(QStringLiteral("ExDocId"), kDebitEntryKind)
        .set(QStringLiteral("ExDocDate"), e.docDate)
        .set(QStringLiteral("LocId"), session.intLocId)
        .set(QStringLiteral("CostId"), 0)
        .set(QStringLiteral("DocType"), kSaleDocType);
    // These columns have no figure in a debit entry and are stored as 0 rather than left out.
    for (const char* zero : {"ExSrNo", "ExTrnId", "ExActId", "ExPrdId", "ExQty", "ExUnitId", "Rate",
                             "AssVal", "ExRate", "ETRate", "HERate"})
        ex.set(QString::fromLatin1(zero), 0);
    ex.set(QStringLiteral("ExAmt"), e.cenvat.ex)
        .set(QStringLiteral("ETAmt"), e.cenvat.et)
        .set(QStringLiteral("HEAmt"), e.cenvat.he)
        .set(QStringLiteral("IsPay"), QStringLiteral(""))
        .set(QStringLiteral("ExExt"), QStringLiteral(""))
        .set(QStringLiteral("FrDocPref"), textOf(e.frDocPref))
        .set(QStringLiteral("ToDocPref"), textOf(e.toDocPref))
        .set(QStringLiteral("FrDocNo"), e.frDocNo)
        .set(QStringLiteral("ToDocNo"), e.toDocNo)
        .set(QStringLiteral("FrDate"), e.frDate)
        .set(QStringLiteral("ToDate"), e.toDate);

    bool add = e.ex1Id <= 0;
    if (!add) {
        int n = 0;
        // The prefix and number are not in ex yet, so an update cannot change them.
        if (!store.updateRow(kEx1, QStringLiteral("Ex1Id"), e.ex1Id, ex, st, &n)) return false;
        add = n == 0;  // deleted meanwhile: stored afresh under the number shown
    } else {
        // Another copy may have taken the typed number meanwhile.
        auto taken = store.firstRow(
            QStringLiteral("Select Ex1Id from EX1 where NewId = ? And OldId = ? And ExDocId = ? "
                           "And upper(trim(coalesce(ExDocPref,''))) = ? And ExDocNo = ?"),
            {session.intSelNewId, session.intSelOldId, kDebitEntryKind,
             e.docPref.trimmed().toUpper(), e.docNo},
            st);
        // The number moves on only when it is taken; a free one stays as typed, even if it leaves
        // a gap.
        if (st && taken) e.docNo = nextDebitEntryNo(store, session, e.docPref, st);
    }
    if (add) {
        // From here e.ex1Id is the new key, also for an entry that was deleted meanwhile, so the
        // PLA row below is tied to the row just added.
        e.ex1Id = store.nextKey(kEx1, QStringLiteral("Ex1Id"), st);
        ex.set(QStringLiteral("Ex1Id"), e.ex1Id)
            .set(QStringLiteral("ExDocPref"), textOf(e.docPref))
            .set(QStringLiteral("ExDocNo"), e.docNo);
        if (!st || !store.insertRow(kEx1, ex, st)) return false;
    }
    if (!st) return false;

    RowValues pla = plaRowOf(session, e.docDate, kSaleDocType, DutyAmounts{}, e.pla, 0);
    // Rewrites the link on an update too, which moves an existing PLA row to a re-added EX1 row.
    pla.set(QStringLiteral("Ex1Id"), e.ex1Id)
        .set(QStringLiteral("FrDocPref"), textOf(e.frDocPref).trimmed())
        .set(QStringLiteral("ToDocPref"), textOf(e.toDocPref).trimmed())
        .set(QStringLiteral("FrDocNo"), e.frDocNo)
        .set(QStringLiteral("ToDocNo"), e.toDocNo)
        .set(QStringLiteral("FrDate"), e.frDate)
        .set(QStringLiteral("ToDate"), e.toDate);
    if (e.plaId > 0) {
        int n = 0;
        if (!store.updateRow(kPla, QStringLiteral("PLAId"), e.plaId, pla, st, &n)) return false;
        // Unlike the EX1 row, a missing PLA row is not added again; the failure lets the caller
        // undo the EX1 write as well.
        if (n == 0) st.failDeleted();
        return st.ok;
    }
    e.plaId = store.nextKey(kPla, QStringLiteral("PLAId"), st);
    if (!st) return false;
    // A debit row gets 0 as its PLASrNo; the running number is taken by challan rows.
    return store.insertRow(kPla, newPlaKeys(pla, session, e.plaId, 0), st);
}

// The EX1 delete comes first and its count decides: with no row gone, the PLA is left alone. The
// PLA delete is not counted, so an entry that has no PLA row can still be deleted.
bool deleteDebitEntryRows(DocStore& store, long long ex1Id, WriteResult& st) {
    int n = 0;
    if (!store.exec(QStringLiteral("Delete from EX1 where Ex1Id = ?"), {ex1Id}, st, &n))
        return false;
    if (n == 0) {
        st.failDeleted();
        return false;
    }
    return store.exec(QStringLiteral("Delete from PLA where Ex1Id = ?"), {ex1Id}, st);
}

}  // namespace hal::excise
