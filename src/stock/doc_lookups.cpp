/*
 * Answers small questions about pack sizes, document kinds and numbering series, reading from the
 * connection the caller passes or the session holds. CalQty builds on packQuantity, and the two
 * series look-ups share seriesKinds; the other functions do not depend on each other. Failed reads
 * take different routes: the GetSql helpers are handed st, a series read comes back empty, and
 * GetDocValid gives no answer.
 */
#include "stock/doc_lookups.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "stock/stock_sums.h"

namespace hal {
namespace {

QList<int> seriesKinds(const QSqlDatabase& cn, const QString& sql, const QVariantList& values) {
    QList<int> kinds;
    QSqlQuery q = runQuery(cn, sql, values);
    // There is no WriteResult here, so a caller cannot tell a failed read from a company without
    // series rows.
    if (!q.isActive()) return kinds;
    while (q.next()) kinds << q.value(0).toInt();
    return kinds;
}

}  // namespace

double packQuantity(const YearContext& session, long long prdId, long long packId,
                    WriteResult& st) {
    return GetSqlNumber(
        session.cnMst,
        QStringLiteral("Select PackQty from PrdPack where PrdId = ? and NewId = ? and TypeId = ? "
                       "order by PrdPackId"),
        {prdId, session.intSelNewId, packId}, st);
}

double CalQty(const YearContext& session, long long prdId, long long packId, double packs,
              WriteResult& st) {
    // With 12 in a pack, 3 packs give 36; without a PrdPack row the factor is 0 and so is the
    // result.
    return packQuantity(session, prdId, packId, st) * packs;
}

QList<int> GetGDNSeriesDocs(const QSqlDatabase& cnSet, int companyId, int kind) {
    const QList<int> series = seriesKinds(
        cnSet, QStringLiteral("SELECT GDNDocId FROM GDNSr WHERE NewId = ? ORDER BY GDNSrId"),
        {companyId});
    // The answer is the whole series or nothing: for a series 3, 5, 8 the kind 5 gives all three
    // and the kind 4 gives none. A kind of 0 or below gets none even if such a value is stored.
    return series.contains(kind) && kind > 0 ? series : QList<int>();
}

QList<int> GetOtherGDNDocs(const QSqlDatabase& cnSet, int companyId, int kind) {
    return seriesKinds(cnSet,
                       QStringLiteral("SELECT GDNDocId FROM GDNSr WHERE NewId = ? AND GDNDocId <> "
                                      "? ORDER BY GDNSrId"),
                       {companyId, kind});
}

QString kindCondition(const QString& column, const QList<int>& kinds, QVariantList* values) {
    // The values are appended in step with the placeholders, so call this when the values of all
    // earlier placeholders in the statement are already in the list, and before adding those of
    // later ones.
    if (kinds.isEmpty()) return QString();
    const stock::KindList list(kinds.constData(), size_t(kinds.size()));
    return column + QStringLiteral(" IN (") + stock::kindPlaceholders(list, values) +
           QStringLiteral(")");
}

std::optional<bool> GetDocValid(const QSqlDatabase& cnMst, int companyId, const QString& family,
                                int kind) {
    QSqlQuery q = runQuery(cnMst,
                           QStringLiteral("SELECT DocValid FROM DocValid WHERE NewId = ? AND "
                                          "DocType = ? AND DocId = ?"),
                           {companyId, family, kind});
    if (!q.isActive()) return std::nullopt;
    // A missing row and a text that does not begin with 1 both give false; only a failed read
    // gives nullopt.
    return q.next() && q.value(0).toString().startsWith(QLatin1Char('1'));
}

QString GetDocName(const QSqlDatabase& cnDatSet, int kind, const QString& family, WriteResult& st) {
    return GetSqlText(cnDatSet,
                      QStringLiteral("SELECT DocName FROM DocIdDef WHERE DocId = ? AND "
                                     "Trim(ERPDocType) = ?"),
                      {kind, family.trimmed()}, st);
}

QString GetERPMdlName(const QSqlDatabase& cnDatSet, int kind, const QString& family,
                      WriteResult& st) {
    return GetSqlText(cnDatSet,
                      QStringLiteral("SELECT ERPMdlName FROM DocIdDef WHERE DocId = ? AND "
                                     "Trim(ERPDocType) = ?"),
                      {kind, family.trimmed()}, st);
}

int GetDocIdByName(const QSqlDatabase& cnDatSet, const QString& name, int moduleId,
                   WriteResult& st) {
    // The id is read as text, and toInt turns the empty text of a missing row into 0.
    return GetSqlText(cnDatSet,
                      QStringLiteral("SELECT DocId FROM DocIdDef WHERE MdlId = ? AND "
                                     "Trim(Upper(DocName)) = ?"),
                      {moduleId, name.trimmed().toUpper()}, st)
        .toInt();
}

QString GetDocAllowed(int, const QString&, int) {
    return QStringLiteral("1");
}

}  // namespace hal
