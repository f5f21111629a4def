// The excise duty register (EX1) and the personal ledger account (PLA) as the
// challan and the debit entry write them: the PLA credit row of a challan,
// the EX1 row of a debit entry with its PLA debit row, and the PLA balance of
// a duty head. The rows of sales and purchase lines are the trade documents'
// (store/excise_register.h).
#pragma once

#include <QDate>
#include <QString>

#include "platform/money.h"

namespace hal {
class DocStore;
class Prompter;
class Session;
struct WriteResult;
}  // namespace hal

namespace hal::excise {

// Document kinds of the excise entries.
constexpr int kChallanKind = 176;
constexpr int kDebitEntryKind = 226;
// The document class both kinds of PLA debit row carry.
inline const QString kSaleDocType = QStringLiteral("SALE");

// The three duty heads, always in this order.
enum class DutyHead { Excise, EduCess, SHCess };

struct DutyAmounts {
    Money ex, et, he;
    bool operator==(const DutyAmounts&) const = default;
};

// Adds the columns a year file of an older structure lacks (EX1.HERate and
// HEAmt, PLA.Ex1Id) before a write; false (st failed) when it cannot.
bool upgradeExciseTables(const Session& session, WriteResult& st);

// The PLA balance of a head on a day: its credits less its debits over the
// company's and year's rows dated up to and including the day. A failed read
// is a note of `notes`.
Money plaBalance(const Session& session, DutyHead head, const QDate& day, WriteResult& notes);

// Inside a challan's save: its PLA credit row, found by the voucher; a new
// row takes the next key and the next PLASrNo of the table, an existing one
// keeps both.
bool writeChallanPla(DocStore& store, const Session& session, long long file1Id, const QDate& date,
                     const DutyAmounts& credits, WriteResult& st);

// What a debit entry records.
struct DebitEntry {
    long long ex1Id = 0;  // 0 for a new entry
    long long plaId = 0;  // its PLA row; 0 when it has none yet
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    QString frDocPref, toDocPref;
    long long frDocNo = 0, toDocNo = 0;
    QDate frDate, toDate;
    DutyAmounts cenvat;  // debited to the CENVAT credit (the EX1 row)
    DutyAmounts pla;     // debited to the PLA
};

// Inside a debit entry's save: its EX1 row (kind 226) and its PLA debit row.
// A new entry takes the next key, under the next free number of its prefix
// when another copy took the typed one (e.docNo then shows it); an edit
// keeps its key, prefix and number and is added afresh when it was deleted
// meanwhile. The PLA row is rewritten by its key (gone meanwhile: the save
// fails) or added when the entry has none. e takes the keys written.
bool writeDebitEntryRows(DocStore& store, const Session& session, DebitEntry& e, WriteResult& st);
// Deletes the entry's EX1 row and its PLA row; a row already gone fails
// with deletedMeanwhile.
bool deleteDebitEntryRows(DocStore& store, long long ex1Id, WriteResult& st);

// The largest number of kind 226 of the prefix (trimmed, any case) in the
// company's year, plus one.
long long nextDebitEntryNo(DocStore& store, const Session& session, const QString& prefix,
                           WriteResult& st);

}  // namespace hal::excise
