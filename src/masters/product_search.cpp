/*
 * Builds and runs the SQL behind the product searches, with the rows limited to the session's
 * company through PrdMst.NewId. The search functions share one select list, add their own
 * conditions and pass statement and values to readHits, which turns rows into ProductHit records.
 * Values meet their question marks by position, so the company id comes first and each condition
 * must add its values in the order of its placeholders.
 */
#include "masters/product_search.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/raw_rows.h"

namespace hal {

namespace {

// The rows of a search, read straight from the connection's SQLite handle: a
// search of "*" returns the whole master, and reading it through Qt SQL's
// value cache costs several times the scan itself. Values are bound.
// The rows go into *out, emptied first; a caller that searches again with the
// same list keeps its room.
void readHits(const Session& s, const QString& sql, const QVariantList& values,
              QList<ProductHit>* out) {
    out->clear();
    // The indexes follow kSelect: code 0, name 1, id 2. ProductHit starts with the id, so column 2
    // is read first; a change to either order must be matched here.
    RawRows rows(s.cnMst, sql, values);
    while (rows.next()) out->append({rows.int64(2), rows.text(0), rows.text(1)});
}

QList<ProductHit> readHits(const Session& s, const QString& sql, const QVariantList& values) {
    QList<ProductHit> out;
    readHits(s, sql, values, &out);
    return out;
}

const QString kSelect =
    QStringLiteral("SELECT PrdMst.PrdCode, PrdMst.PrdName, PrdMst.PrdId FROM PrdMst");
const QString kByName = QStringLiteral(" ORDER BY PrdMst.PrdName COLLATE NOCASE");

}  // namespace

PatternSearch SearchProductsByText(const Session& session, const QString& text,
                                   PatternColumn column, QList<ProductHit>* hits,
                                   bool listAllWhenEmpty) {
    const QString col = column == PatternColumn::Name ? QStringLiteral("PrdMst.PrdName")
                                                      : QStringLiteral("PrdMst.PrdCode");
    QString condition;
    QVariantList values{session.intSelNewId};
    if (text.isEmpty()) {
        if (!listAllWhenEmpty) return PatternSearch::NotRun;
    } else if (text.contains(QLatin1Char('*'))) {
        // Dropping the first character removes the star: "*ab " looks for AB.
        const QString sought = text.mid(1).trimmed().toUpper();
        // Every text holds the empty text: "*" alone lists every product
        // that has a name (code).
        if (sought.isEmpty()) {
            condition = QStringLiteral(" AND %1 IS NOT NULL").arg(col);
        } else {
            condition = QStringLiteral(" AND InStr(1, UCase(Trim(%1)), ?) > 0").arg(col);
            values << sought;
        }
    } else if (text.contains(QLatin1Char('?'))) {
        int n = 0;
        while (n < text.size() && text[n] == QLatin1Char('?')) ++n;
        // A question mark after the leading run is refused before any query, and *hits stays as it
        // was: "?a?" gives n = 1 and another mark at index 2.
        if (text.indexOf(QLatin1Char('?'), n) >= 0) return PatternSearch::BadPattern;
        condition = QStringLiteral(" AND UCase(Trim(Mid(%1, ?, ?))) = ?").arg(col);
        values << n + 1 << int(text.size()) - n << text.mid(n).trimmed().toUpper();
    } else {
        condition = QStringLiteral(" AND substr(UCase(Trim(%1)), 1, ?) = ?").arg(col);
        // The length counts blanks that the compared text loses: "ab " compares the first three
        // characters with AB, which fits the name AB but not ABC.
        values << int(text.size()) << text.trimmed().toUpper();
    }
    readHits(session,
             kSelect + QStringLiteral(" WHERE PrdMst.NewId = ?") + condition +
                 QStringLiteral(" ORDER BY %1 COLLATE NOCASE").arg(col),
             values, hits);
    return PatternSearch::Done;
}

QList<ProductHit> SearchProductsByParts(const Session& session,
                                        const std::array<long long, 5>& partIds) {
    QStringList terms;
    QVariantList values{session.intSelNewId};
    for (int k = 0; k < 5; ++k) {
        if (partIds[k] <= 0) continue;
        // Ids 7, 0, 3, 0, 0 give PrdId1 = ? OR PrdId3 = ?, bound to 7 and 3. The brackets added
        // below keep the company condition on both terms, as AND binds tighter than OR.
        terms << QStringLiteral("PrdMst.PrdId%1 = ?").arg(k + 1);
        values << partIds[k];
    }
    if (terms.isEmpty()) return {};
    return readHits(session,
                    kSelect + QStringLiteral(" WHERE PrdMst.NewId = ? AND (") +
                        terms.join(QStringLiteral(" OR ")) + QLatin1Char(')') + kByName,
                    values);
}

QList<ProductHit> SearchProductsByFields(const Session& session,
                                         const QList<QPair<long long, QString>>& values) {
    QStringList terms;
    QVariantList bound{session.intSelNewId};
    for (const auto& [fieldId, value] : values) {
        if (value.isEmpty()) continue;
        // A value is found in any letter case, as the clerk may not recall
        // how it was typed on the product.
        terms << QStringLiteral(
            "(PrdDetFld.PrdFldId = ? AND PrdDetFld.PrdFldVal = ? COLLATE NOCASE)");
        bound << fieldId << value;
    }
    // Without terms the brackets are left out, as empty ones would not parse; the join alone then
    // picks the products that have a PrdDetFld row.
    const QString condition =
        terms.isEmpty()
            ? QString()
            : QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return readHits(session,
                    kSelect +
                        QStringLiteral(", PrdDetFld WHERE PrdMst.NewId = ? AND "
                                       "PrdMst.PrdId = PrdDetFld.PrdId") +
                        condition + kByName,
                    bound);
}

QList<ProductHit> SearchProductsBySupplier(const Session& session, long long actId) {
    return readHits(session,
                    kSelect +
                        QStringLiteral(", PrdSource WHERE PrdMst.NewId = ? AND "
                                       "PrdMst.PrdId = PrdSource.PrdId AND "
                                       "PrdSource.ActId = ?") +
                        kByName,
                    {session.intSelNewId, actId});
}

QString JoinProductIds(const QList<long long>& ids) {
    QStringList parts;
    // Repeated ids stay repeated, and an empty list gives an empty text.
    for (long long id : ids) parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

}  // namespace hal
