#include "accounts/account_ids.h"

namespace hal {

long long NextMasterId(RowWriter& writer, const QString& table, const QString& keyColumn,
                       WriteResult& st) {
    const long long id = writer.nextKey(table, keyColumn, st);
    if (id == 0) return 0;
    return qMax(id, kLastReservedId + 1);
}

}  // namespace hal
