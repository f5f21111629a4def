// The excise ledger: the CENVAT account of a period, an opening row and then
// the register rows (EX1) of the period with credits, debits and a running
// balance per duty head. The clerk marks, sale by sale, whether a sale's
// duty is met from the CENVAT credit ("Consider", saved as IsPay). Printed
// through the work table TempExLedger under the window's run.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "excise/excise_records.h"
#include "printing/print_run.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::excise {

constexpr int kExciseSaleKind = 165;
constexpr int kExcisePurchaseKind = 170;

inline const QString kConsiderYes = QStringLiteral("YES");
inline const QString kConsiderNo = QStringLiteral("NO");

struct LedgerRow {
    long long ex1Id = 0;
    int docId = 0;
    QString docType;
    QString docNo;  // prefix and number
    QDate date;
    QString party;
    DutyAmounts credit, debit;
    QString consider;  // "YES", "NO" or empty (purchases)
    DutyAmounts balance;
};

}  // namespace hal::excise

// A year's ledger has its rows by the hundred thousand: they move in memory
// as they are, without a copy each.
Q_DECLARE_TYPEINFO(hal::excise::LedgerRow, Q_RELOCATABLE_TYPE);

namespace hal::excise {

struct ExciseLedger {
    QDate from, to;
    DutyAmounts opening;
    QList<LedgerRow> rows;
    DutyAmounts creditTotal, debitTotal;
    DutyAmounts closing;
};

// The document filter: a number above 0 keeps the rows of that prefix
// (trimmed) and number.
struct LedgerFilter {
    QString prefix;
    long long docNo = 0;
};

// Reads the period's register rows in date and number order with their
// parties, and computes balances and totals. st carries a failed read of the
// rows; a failed read of an opening balance is a note of st (it counts 0).
ExciseLedger FillExciseLedger(const Session& session, const QDate& from, const QDate& to,
                              const LedgerFilter& filter, WriteResult& st);

// The running balances from the opening, by the CENVAT rule: purchases add,
// sales marked "YES" subtract, other rows move nothing; the closing balances
// are the last row's. Totals are the column sums.
void RecalcLedgerBalances(ExciseLedger& ledger);

// Typing on the Consider cell of row i: "y"/"Y" gives "YES", "n"/"N" "NO",
// on a sale only; then the balances again. False when nothing changed.
bool typeConsider(ExciseLedger& ledger, int i, QChar key);

// Writes IsPay of every listed row ("1" for YES, "2" for all others) in one
// transaction of the year file; a failure takes back every row.
WriteResult SaveLedgerConsider(const Session& session, const ExciseLedger& ledger);

// Replaces the window's run in TempExLedger with the ledger's rows.
WriteResult WriteLedgerRun(const Session& session, const ExciseLedger& ledger, long long& runId);
// Deletes the window's run.
WriteResult DeleteLedgerRun(const Session& session, long long runId);

// The print of run `runId`: "RptExLedger.rpt" with formulas 1 to 10, to the
// preview window or the printer.
ReportRunSettings LedgerPrintSettings(const Session& session, const ExciseLedger& ledger,
                                      long long runId, bool preview, WriteResult& notes);

}  // namespace hal::excise
