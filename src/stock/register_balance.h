// Quantity figures of the excise trading register entries (PrdEnt rows moved
// by the excise trading purchase voucher and sales invoice) and of the
// register-entry assignments (RGAgnst with their issues RGAgnstD).
//
// A failing read counts 0 and hands the library's report back in `st`. No
// row and an empty sum are 0.
#pragma once

#include "platform/write_result.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace hal {

// What GetRGEntryBalance counts.
constexpr int kRGEntryReceived = 2;  // kinds 1, 3, 174 and 202 move in
constexpr int kRGEntryIssued = 3;    // kinds 2 and 4 move out

// The quantity received into (kRGEntryReceived) or issued from
// (kRGEntryIssued) the entry, counting only movements of documents that
// updated stock (SP.UpStk "1"): dated before the date with mode "Op" (the
// entry's opening on that day), on or before it with mode "Cl" (its
// closing). Any other kind or mode gives 0. A failed read gives 0 and fails
// st with the library's report.
double GetRGEntryBalance(const QSqlDatabase& cnYear, int kind, long long prdEntId,
                         const QDate& date, const QString& mode, WriteResult& st);

// What each of the entries has left at the end of the day: its receipts less
// its issues as GetRGEntryBalance "Cl" counts them, for many entries in one
// read. An entry without movements is absent (0). A failing read gives
// nothing and fails st with its labelled report.
QHash<long long, double> RGEntryClosingBalances(const QSqlDatabase& cnYear,
                                                const QList<long long>& prdEntIds,
                                                const QDate& date, WriteResult& st);

// The quantity of the product's register-entry assignment (of the company,
// year, entry number and financial year) not yet issued against it: the
// first assignment's quantity less its issues; 0 when there is none. Each
// failed read counts 0 and is told in turn through st.
double GetRGAgnstBalance(long long prdId, int companyId, int yearId, const QString& entryNo,
                         long long finYrsId, const QSqlDatabase& cnYear, WriteResult& st);

}  // namespace hal
