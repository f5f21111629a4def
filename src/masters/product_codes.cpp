#include "masters/product_codes.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

#include "core/session.h"
#include "platform/database.h"

namespace hal {

namespace {

long long largestOfWidth(int width) {
    long long n = 1;
    for (int i = 0; i < width; ++i) n *= 10;
    return n - 1;
}

QString padded(long long n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// The numbers of the codes that the query returns in its first column: the
// last `width` characters of each (the whole code when width is 0).
QList<long long> numbersOf(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                           int width) {
    QList<long long> out;
    QSqlQuery q = runQuery(db, sql, values);
    while (q.next()) {
        const QString code = q.value(0).toString();
        out.append(LeadingNumber(width > 0 ? code.right(width) : code));
    }
    return out;
}

// The numbers of the codes in column of table, of the company, that are the
// parent's code followed by `width` more characters: exactly the codes a
// proposal for that parent could repeat, whatever the parent code's length.
QList<long long> childNumbers(const Session& s, const QString& table, const QString& column,
                              const QString& prefix, int width) {
    return numbersOf(s.cnMst,
                     QStringLiteral("SELECT %1 FROM %2 WHERE substr(%1, 1, ?) = ? "
                                    "AND length(%1) = ? AND NewId = ?")
                         .arg(column, table),
                     {int(prefix.size()), prefix, int(prefix.size()) + width, s.intSelNewId},
                     width);
}

}  // namespace

long long LeadingNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    long long n = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && n < 1000000000000LL)
        n = n * 10 + (text[i++].unicode() - u'0');
    return negative ? -n : n;
}

CodeProposal ProposeCode(const QList<long long>& numbers, int width, const QString& prefix) {
    const long long largest = largestOfWidth(width);
    QList<long long> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

    long long next = 1;
    if (!sorted.isEmpty()) {
        long long k = sorted.first();
        for (int i = 1; i < sorted.size() && sorted[i] == k + 1; ++i) k = sorted[i];
        next = k + 1;
    }
    // A proposal of 0 or of more digits than the width would never be a
    // valid code; the first number still free from 1 is offered instead.
    if (next < 1 || next > largest) {
        const QSet<long long> used(sorted.cbegin(), sorted.cend());
        next = 0;
        for (long long n = 1; n <= largest; ++n) {
            if (!used.contains(n)) {
                next = n;
                break;
            }
        }
        if (next == 0) return {QString(), true};
    }
    return {prefix + padded(next, width), false};
}

CodeProposal GetNextMainGroupCode(const Session& session) {
    const QList<long long> numbers = numbersOf(
        session.cnMst, QStringLiteral("SELECT PrdGrpMnCode FROM PrdGrpMn WHERE NewId = ?"),
        {session.intSelNewId}, 0);
    return ProposeCode(numbers, 2, QString());
}

CodeProposal GetNextGroupCode(const Session& session, const QString& mainCode) {
    return ProposeCode(childNumbers(session, QStringLiteral("PrdGrpMst"),
                                    QStringLiteral("PrdGrpCode"), mainCode, 2),
                       2, mainCode);
}

CodeProposal GetNextCode(const Session& session, const QString& groupCode) {
    return ProposeCode(
        childNumbers(session, QStringLiteral("PrdMst"), QStringLiteral("PrdCode"), groupCode, 3), 3,
        groupCode);
}

QString MainGroupCodesFullMessage() {
    return QStringLiteral(
        "Main group codes 01 to 99 are all in use. No more main groups can be added.");
}

QString GroupCodesFullMessage(const QString& mainCode) {
    return QStringLiteral(
               "Sub group codes %1 to %2 are all in use. No more sub groups can be "
               "added to this main group.")
        .arg(mainCode + QStringLiteral("01"), mainCode + QStringLiteral("99"));
}

QString ProductCodesFullMessage(const QString& groupCode) {
    return QStringLiteral(
               "Product codes %1 to %2 are all in use. No more products can be added "
               "to this sub group.")
        .arg(groupCode + QStringLiteral("001"), groupCode + QStringLiteral("999"));
}

}  // namespace hal
