// Keys of account groups and accounts: ids 1 to 30 are reserved for the rows
// the program refers to by number; the ones users make start at 31.
#pragma once

#include <QString>

#include "core/row_writer.h"

class QSqlDatabase;

namespace hal {

constexpr long long kLastReservedId = 30;
constexpr long long kCapitalGroup = 1;
constexpr long long kDebtorsGroup = 4;
constexpr long long kCreditorsGroup = 5;

inline bool isReservedId(long long id) {
    return id <= kLastReservedId;
}

// The largest key of the table plus one, over every company of the file, and
// 31 when that is 30 or less; 0 after a failure (in st).
long long NextMasterId(RowWriter& writer, const QString& table, const QString& keyColumn,
                       WriteResult& st);

// Whether another row of the company (`newId`) in a master table (a group or
// an account, keyed by keyColumn) has in `column`, trimmed and upper-cased,
// the text trimmed and upper-cased; false after a failure (in st).
bool OtherMasterHas(const QSqlDatabase& db, long long newId, const QString& table,
                    const QString& keyColumn, const char* column, const QString& text, long long id,
                    WriteResult& st);

// Two lines of one message box.
inline QString twoLines(const QString& first, const QString& second) {
    return first + QLatin1Char('\n') + second;
}

inline const QString kDeletedOnLoad = QStringLiteral("Please search once again");
inline const QString kDeletedOnLoad2 =
    QStringLiteral("Some body else might have deleted this record.");

}  // namespace hal
