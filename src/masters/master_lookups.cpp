#include "masters/master_lookups.h"

#include "core/query.h"
#include "core/session.h"

namespace hal {

long long productIdByCode(const Session& s, const QString& code, Prompter& prompter) {
    return static_cast<long long>(GetSqlNumber(
        prompter, s.cnMst,
        QStringLiteral("Select PrdId from PrdMst where NewId = ? and upper(trim(PrdCode)) = ? "
                       "order by PrdId"),
        {s.intSelNewId, code.trimmed().toUpper()}));
}

long long unitIdByShortName(const Session& s, const QString& text, Prompter& prompter) {
    return static_cast<long long>(GetSqlNumber(
        prompter, s.cnMst,
        QStringLiteral(
            "Select UnitId from UnitMst where upper(trim(UnitSName)) = ? order by UnitId"),
        {text.trimmed().toUpper()}));
}

long long packIdByType(const Session& s, const QString& text, Prompter& prompter) {
    return static_cast<long long>(GetSqlNumber(
        prompter, s.cnMst,
        QStringLiteral(
            "Select TypeId from PackMst where upper(trim(PackType)) = ? order by TypeId"),
        {text.trimmed().toUpper()}));
}

}  // namespace hal
