// The excise debit entry: which sales invoices' duty was debited to the
// CENVAT credit and to the PLA, kept as an EX1 row of kind 226 and a PLA
// debit row. Its numbering, checks, save, reading and delete; nothing here
// touches a widget.
#pragma once

#include <QString>
#include <optional>

#include "excise/excise_records.h"
#include "platform/write_result.h"
#include "store/save_recipe.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::excise {

inline const QString kDebitEntrySaved = QStringLiteral("Excise Debit Entry is Saved");
inline const QString kDeleteDebitEntryQuestion =
    QStringLiteral("Are you sure to delete the Excise Debit Entry?");

// The reads below leave a failure in st, for the window to show.
// The prefix of an entry of the company's year (the first found), empty when none.
QString proposedDebitEntryPrefix(Session& session, WriteResult& st);
// The largest number of the prefix plus one; 1 for a new prefix.
long long nextDebitEntryNo(Session& session, const QString& prefix, WriteResult& st);
// The entry of the prefix (trimmed, any case) and number; 0 when none.
long long findDebitEntry(Session& session, const QString& prefix, long long docNo, WriteResult& st);
// A saved entry with its PLA row (plaId 0 when it has none); nothing when
// gone or when it cannot be read.
std::optional<DebitEntry> LoadDebitEntry(Session& session, long long ex1Id, WriteResult& st);

// The checks before a save, in their order: the first refusal, with the
// field at fault. Fits the date into the year (the date it takes instead is
// a note of st, which the window shows first).
std::optional<Refusal> ValidateDebitEntry(Session& session, DebitEntry& e, WriteResult& st);
// What a post answers: whether the entry was saved, and "Excise Debit Entry
// is Saved" as a note of `told` after the commit, or the save's failure, for
// the window to show.
struct DebitEntryPosted : SaveOutcome {};
// Saves a checked entry in one transaction; e takes the keys and the number
// stored. A failure writes nothing and comes back in `told`.
DebitEntryPosted PostDebitEntry(Session& session, DebitEntry& e);
// Deletes the entry and its PLA row in one transaction; an entry gone
// meanwhile changes nothing (deletedMeanwhile, which the window passes over
// in silence). Any other failure is rolled back and handed back as
// "(Deleting) " and its message, for the window to show.
WriteResult DeleteDebitEntry(Session& session, long long ex1Id);

}  // namespace hal::excise
