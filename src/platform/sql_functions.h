// SQL functions that the program's queries use and SQLite lacks: the
// Access-style UCase, LCase, Format, Val, InStr, Mid, Len, IIf, Nz, Int, CDbl,
// CLng and CStr; and Paise, an amount in whole paise rounded as Money rounds.
#pragma once

struct sqlite3;
class QString;

namespace hal {

// Registers the functions on one connection; false when SQLite refused.
bool registerSqlFunctions(sqlite3* db);

// Val: the number a text starts with, as the old Val read it. Blanks are
// skipped wherever they stand ("1 000" is 1000), reading stops at the first
// character that is no part of a number ("12abc" is 12), and a text without
// a number reads 0. The SQL function Val and the settings readers share it.
double accessVal(const QString& text);

}  // namespace hal
