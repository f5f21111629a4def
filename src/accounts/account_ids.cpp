/*
 * Picks new keys and finds duplicate texts for the master tables whose names the caller passes in.
 */
#include "accounts/account_ids.h"

#include "core/query.h"

namespace hal {

long long NextMasterId(RowWriter& writer, const QString& table, const QString& keyColumn,
                       WriteResult& st) {
    const long long id = writer.nextKey(table, keyColumn, st);
    // Zero marks a failure and must pass through as it is; qMax would turn it into 31, which looks
    // like a usable id.
    if (id == 0) return 0;
    return qMax(id, kLastReservedId + 1);
}

bool OtherMasterHas(const QSqlDatabase& db, long long newId, const QString& table,
                    const QString& keyColumn, const char* column, const QString& text, long long id,
                    WriteResult& st) {
    // Names cannot be bound in SQL, so they go into the statement text; the values are bound.
    return RecordExists(db,
                        QStringLiteral("SELECT 1 FROM %1 WHERE NewId = ? AND %2 <> ? AND "
                                       "upper(trim(coalesce(%3, ''))) = ?")
                            .arg(table, keyColumn, QLatin1String(column)),
                        {newId, id, text.trimmed().toUpper()}, st);
}

}  // namespace hal
