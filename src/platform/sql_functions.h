// SQL functions that the program's queries use and SQLite lacks: the
// Access-style UCase, LCase, Format, Val, InStr, Mid, Len, IIf, Nz, Int, CDbl,
// CLng and CStr.
#pragma once

struct sqlite3;

namespace hal {

// Registers the functions on one connection; false when SQLite refused.
bool registerSqlFunctions(sqlite3* db);

}  // namespace hal
