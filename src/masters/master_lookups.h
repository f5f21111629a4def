// The company's products, units and packing methods found by what a clerk
// types in a line: the code, the unit's short name or the packing method's
// name, each trimmed and compared in capitals with the master's text as
// trimmed and in capitals, as a bound value.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/write_result.h"

namespace hal {

class Session;

// Each look-up hands a failed read's report back in st (0 then).

// The company's product of the code; 0 when none.
long long productIdByCode(const Session& session, const QString& code, WriteResult& st);
// The unit by its short name; 0 when unknown.
long long unitIdByShortName(const Session& session, const QString& text, WriteResult& st);
// The packing method by its name; 0 when unknown.
long long packIdByType(const Session& session, const QString& text, WriteResult& st);

// The lists a document grid offers, in name order (empty after a failed
// read): the selected company's product names and the units' short names.
QStringList productNameList(const Session& session);
QStringList unitShortNameList(const Session& session);

// The product whose range of extra fields 6 (lower bound) and 7 (upper
// bound), both included and read as numbers, holds the number: the
// smallest such product id, 0 when none and after a failed read (reported
// as "(01/19) ").
long long FindPrdInFldRange(const QSqlDatabase& cnMst, long long number, WriteResult& st);
// The same on the session's second masters connection.
long long GetPrdIdInFldRange(const Session& session, long long number, WriteResult& st);

}  // namespace hal
