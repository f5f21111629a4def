// Quantities of the excise register's entries (PrdEnt with their movements
// PrdEntDet): paper reels by reel number and CT-3 entries by register entry
// number, and the CENVAT balances brought forward to a date.
//
// A failing read counts 0 and fails `st` with a message under the routine's
// own name (a later failure is told after it), for the caller to show. No
// row and an empty sum are 0 without a word.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "core/year_context.h"
#include "platform/money.h"
#include "platform/write_result.h"

namespace hal {

// Movement kinds of the register entries.
constexpr int kReelReceived = 170;  // on a purchase invoice
constexpr int kReelIssued = 79;
constexpr int kCt3Recorded = 221;
constexpr int kCt3Issued = 165;  // against a sales invoice

// Quantity received on (issued from) the product's reel from the from-date to
// the to-date, both days included. The reel number is matched trimmed.
double RCTQtyReel(long long prdId, const QString& reelNo, const QDate& fromDate,
                  const QDate& toDate, const QSqlDatabase& cnYear, WriteResult& st);
double IssuQtyReel(long long prdId, const QString& reelNo, const QDate& fromDate,
                   const QDate& toDate, const QSqlDatabase& cnYear, WriteResult& st);
// Received less issued from the first day of the session's year to the date.
double BalQtyReel(const YearContext& session, long long prdId, const QString& reelNo,
                  const QDate& date, const QSqlDatabase& cnYear, WriteResult& st);
// The balance at the end of the day before the date; 0 on or before the
// year's first day.
double OptQtyReel(const YearContext& session, long long prdId, const QString& reelNo,
                  const QDate& date, const QSqlDatabase& cnYear, WriteResult& st);

// Quantity recorded for (issued against) a CT-3 entry, whatever the date, and
// their difference.
double OrdqtyCT3(long long prdId, const QString& entryNo, const QSqlDatabase& cnYear,
                 WriteResult& st);
double IssuQTyCT3(long long prdId, const QString& entryNo, const QSqlDatabase& cnYear,
                  WriteResult& st);
double BalQtyCT3(long long prdId, const QString& entryNo, const QSqlDatabase& cnYear,
                 WriteResult& st);

// The balance of the excise duty ("EX"), education cess ("ET") or higher
// education cess ("HEC") account at the start of the date (kind read trimmed,
// in any letter case): the opening of the session's company and year
// (EXOpBal) less the duty of sales invoices paid from CENVAT plus the credit
// of purchases, from the opening's date (the year's first day without one)
// to the day before. Any other kind is 0.
Money GetExOpBal(const YearContext& session, const QSqlDatabase& cnYear, const QDate& date,
                 const QString& kind, WriteResult& st);

}  // namespace hal
