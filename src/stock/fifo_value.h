// The value of a closing quantity by first in, first out, and two older
// routines of the library that no screen calls.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <optional>

#include "core/year_context.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/write_result.h"

namespace hal {

// Values `qty` of the product as the newest purchase bills (kind 170, line
// rate as entered) dated on or before endDate, consumed newest first; what
// they do not cover takes the rate of the product's first opening-stock row.
// A quantity the newest bill covers gives quantity times its rate,
// unrounded; otherwise the value rounded to the paisa. Without an opening
// row the shortfall is told (a note of st) and left unvalued. Reads the
// session's year (cnDat) and masters (cnMst); a failure fails st and gives
// 0.
double GetFIFOValue(const YearContext& session, long long prdId, const QDate& endDate, double qty,
                    WriteResult& st);

// True when the year file holds an opening balance of the account for the
// company and year, or an accounting entry that names it. No answer when the
// read fails (the account may then be in use).
std::optional<bool> IsActInUse(long long actId, int newId, int oldId, const QSqlDatabase& cnYear);

// The net amount of a stored document: its lines' quantity times rate less
// discount plus excise, cesses and tax, and once the header's other
// additions, turnover tax and surcharge less its other deductions, plus the
// round-off, rounded to the paisa once for the whole. A failure fails st and
// gives 0.
Money CalcNetAmount(long long spId, const QSqlDatabase& cnYear, WriteResult& st);

}  // namespace hal
