/*
 * Holds the fixed table of account group types and answers lookups between list numbers and stored
 * codes by searching it. The last two functions read and set the leading flag character of a
 * group's extension text.
 */
#include "accounts/group_types.h"

namespace hal {

// Built once on the first call and kept for the whole run of the program, so the returned
// reference stays valid.
const QList<GroupType>& GroupTypes() {
    static const QList<GroupType> types = {
        {0, QStringLiteral("Asset"), QStringLiteral("ASST")},
        {1, QStringLiteral("Liability"), QStringLiteral("LIAB")},
        {2, QStringLiteral("Income"), QStringLiteral("INCO")},
        {3, QStringLiteral("Expence"), QStringLiteral("EXPN")},
        {4, QStringLiteral("Sales"), QStringLiteral("SALE")},
        {5, QStringLiteral("Purchase"), QStringLiteral("PURC")},
        {6, QStringLiteral("Cash"), QStringLiteral("CASH")},
        {7, QStringLiteral("Bank"), QStringLiteral("BANK")},
        {8, QStringLiteral("Employee"), QStringLiteral("EMPY")},
        {9, QStringLiteral("Customer"), QStringLiteral("CUST")},
        {10, QStringLiteral("Supplier"), QStringLiteral("SUPL")},
    };
    return types;
}

int GroupTypeNumber(const QString& code) {
    // Spaces around the stored code are ignored: " CASH " gives 6.
    for (const GroupType& t : GroupTypes())
        if (t.code == code.trimmed()) return t.number;
    return -1;
}

QString GroupTypeCode(int number) {
    for (const GroupType& t : GroupTypes())
        if (t.number == number) return t.code;
    return {};
}

bool GroupTypeHasDetails(const QString& code) {
    return code == QLatin1String("ASST") || code == QLatin1String("LIAB") ||
           code == QLatin1String("EMPY");
}

bool IsTradingGroup(const QString& actGrpExt) {
    return actGrpExt.startsWith(QLatin1Char('1'));
}

// "0AB" with trading set becomes "1AB"; an empty text becomes the flag alone.
QString WithTradingFlag(const QString& actGrpExt, bool trading) {
    return (trading ? QStringLiteral("1") : QStringLiteral("0")) + actGrpExt.mid(1);
}

}  // namespace hal
