/*
 * Keeps debit entries in the database: proposes a prefix and number, finds, loads, checks, saves
 * and deletes. An entry is an EX1 row with the CENVAT amounts and, where there is one, a PLA row
 * tied to it by Ex1Id. A caller runs ValidateDebitEntry first and PostDebitEntry after it, because
 * the post makes no checks of its own before writing. Save and delete each run in a transaction on
 * session.cnDat.
 */
#include "excise/debit_entry.h"

#include <QSqlQuery>

#include "core/dates.h"
#include "core/query.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "platform/database.h"
#include "store/docstore.h"
#include "store/save_recipe.h"

namespace hal::excise {

namespace {

// Only the first ten characters are read, so a stored time after the date does no harm. An empty
// or unreadable value gives an invalid date, which callers must test for.
QDate debitDateOf(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

}  // namespace

QString proposedDebitEntryPrefix(Session& session, WriteResult& st) {
    return GetSqlText(session.cnDat2,
                      QStringLiteral("Select ExDocPref from EX1 where NewId = ? And OldId = ? And "
                                     "ExDocId = ?"),
                      {session.intSelNewId, session.intSelOldId, kDebitEntryKind}, st);
}

long long nextDebitEntryNo(Session& session, const QString& prefix, WriteResult& st) {
    return nextDebitEntryNo(docStoreOf(session), session, prefix, st);
}

long long findDebitEntry(Session& session, const QString& prefix, long long docNo,
                         WriteResult& st) {
    // Both sides are trimmed and put in capitals, so a typed " ab " finds a stored "AB"; coalesce
    // lets an empty prefix match a NULL one. With no row the value converts to 0.
    return GetSqlValue(session.cnDat2,
                       QStringLiteral("Select Ex1Id from EX1 where NewId = ? And OldId = ? And "
                                      "ExDocId = ? And upper(trim(coalesce(ExDocPref,''))) = ? And "
                                      "ExDocNo = ?"),
                       {session.intSelNewId, session.intSelOldId, kDebitEntryKind,
                        prefix.trimmed().toUpper(), docNo},
                       st)
        .toLongLong();
}

std::optional<DebitEntry> LoadDebitEntry(Session& session, long long ex1Id, WriteResult& st) {
    DocStore& store = docStoreOf(session);
    auto row = store.firstRow(
        QStringLiteral("Select ExDocPref, ExDocNo, ExDocDate, ExAmt, ETAmt, HEAmt, FrDocPref, "
                       "FrDocNo, ToDocPref, ToDocNo, FrDate, ToDate from EX1 where Ex1Id = ?"),
        {ex1Id}, st);
    if (!st || !row) return std::nullopt;
    // The indexes follow the column order of the Select above; a column added in the middle shifts
    // every one after it.
    const QVariantList& r = *row;
    DebitEntry e;
    e.ex1Id = ex1Id;
    e.docPref = r[0].toString().trimmed();
    e.docNo = r[1].toLongLong();
    e.docDate = debitDateOf(r[2]);
    e.cenvat = {Money::fromVariant(r[3]), Money::fromVariant(r[4]), Money::fromVariant(r[5])};
    e.frDocPref = r[6].toString();
    e.frDocNo = r[7].toLongLong();
    e.toDocPref = r[8].toString();
    e.toDocNo = r[9].toLongLong();
    e.frDate = debitDateOf(r[10]);
    e.toDate = debitDateOf(r[11]);
    auto pla = store.firstRow(QStringLiteral("Select PLAId, DrAmtEX, DrAmtET, DrAmtHe from PLA "
                                             "where Ex1Id = ? Order By PLAId"),
                              {ex1Id}, st);
    // An entry without a PLA row is still a good entry and keeps the default plaId and amounts. A
    // failed PLA read instead gives up the whole entry below, so a half-read one is not shown.
    if (st && pla) {
        e.plaId = (*pla)[0].toLongLong();
        e.pla = {Money::fromVariant((*pla)[1]), Money::fromVariant((*pla)[2]),
                 Money::fromVariant((*pla)[3])};
    }
    if (!st) return std::nullopt;
    return e;
}

std::optional<Refusal> ValidateDebitEntry(Session& session, DebitEntry& e, WriteResult& st) {
    std::optional<UserMessage> moved;
    // The date is fitted before the checks, so e carries the new date even when a check then
    // refuses the entry.
    e.docDate = FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, e.docDate, moved);
    if (moved) st.note(*moved);
    auto refuse = [](const char* text, const char* focus) {
        return Refusal{UserMessage{QString::fromUtf8(text), kTitleValidation, MsgIcon::Exclamation},
                       QString::fromLatin1(focus)};
    };
    if (e.docNo <= 0) return refuse("Please enter the document number.", "TxtDocNo");
    if (e.frDocNo == 0) return refuse("Please enter the From document number.", "txtFrDocNo");
    if (e.toDocNo == 0) return refuse("Please enter the To document number.", "txtToDocNo");
    // All three CENVAT amounts must be other than zero. The PLA amounts are not checked, so an
    // entry without them passes.
    if (e.cenvat.ex.isZero()) return refuse("Please enter the Excise Duty.", "txtExcise");
    if (e.cenvat.et.isZero()) return refuse("Please enter the Education Cess.", "txtEcess");
    if (e.cenvat.he.isZero())
        return refuse("Please enter the Secondary & Higher Secondary Education Cess.", "txtHecess");
    return std::nullopt;
}

DebitEntryPosted PostDebitEntry(Session& session, DebitEntry& e) {
    DocStore& store = docStoreOf(session);
    DebitEntry written = e;
    SaveRecipe recipe;
    recipe.add(SaveStage::Read, [&](WriteResult& st) { upgradeExciseTables(session, st); });
    recipe.add(SaveStage::Registers, [&](WriteResult& st) {
        // Each run of this step starts again from the caller's entry. The copy takes the stored
        // keys and number, and e receives them only once the save has succeeded, so after a
        // failure e is as it was.
        written = e;
        writeDebitEntryRows(store, session, written, st);
    });
    DebitEntryPosted posted;
    static_cast<SaveOutcome&>(posted) = recipe.run(session.cnDat);
    if (!posted.saved) return posted;
    e = written;
    posted.told.note(
        UserMessage{kDebitEntrySaved, QStringLiteral("Information Message"), MsgIcon::Information});
    return posted;
}

WriteResult DeleteDebitEntry(Session& session, long long ex1Id) {
    DocStore& store = docStoreOf(session);
    WriteResult st;
    Transaction tx(session.cnDat);
    if (!tx.active()) st.fail(tx.error());
    if (st) deleteDebitEntryRows(store, ex1Id, st);
    if (st && !tx.commit()) st.fail(tx.error());
    if (st) return st;
    tx.rollback();
    // Returned as it is, because the failure built below would not carry the deletedMeanwhile flag
    // that the window looks for.
    if (st.deletedMeanwhile) return st;  // nothing left to delete: the window resets
    WriteResult failed;
    failed.fail(UserMessage{QStringLiteral("(Deleting) ") + st.message(),
                            QStringLiteral("Information Message"), MsgIcon::Information});
    return failed;
}

}  // namespace hal::excise
