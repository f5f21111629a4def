#include "stock/link_walk.h"

#include <QSqlError>
#include <QSqlQuery>
#include <optional>

#include "stock/stock_sums.h"

namespace hal {
namespace {

using stock::firstRow;

// The walk of both routines; prdId set narrows every level to that product
// and the result is then the offered line's SrNo instead of the offer's key.
long long walk(const QSqlDatabase& cn, int steps, std::optional<long long> prdId, long long trnId,
               QString docType, WriteResult& st) {
    long long result = 0;
    for (int level = 2; level <= steps; ++level) {
        const auto header = firstRow(cn,
                                     QStringLiteral("SELECT LnkTrn1Id FROM LnkTrn1 WHERE TrnId = ? "
                                                    "AND DocType = ? ORDER BY LnkTrn1Id LIMIT 1"),
                                     {trnId, docType}, st);
        if (!header) break;
        const QVariant headerId = header->value(0);
        const auto consumed =
            prdId ? firstRow(cn,
                             QStringLiteral("SELECT T2.AgQDefId, T2.TrnId, T2.DocType FROM LnkTrn2 "
                                            "T2 JOIN LnkTrn3 T3 ON T3.LnkTrn2Id = T2.LnkTrn2Id "
                                            "WHERE T2.LnkTrn1Id = ? AND T3.PrdId = ? "
                                            "ORDER BY T2.LnkTrn2Id, T3.LnkTrn3Id LIMIT 1"),
                             {headerId, *prdId}, st)
                  : firstRow(cn,
                             QStringLiteral("SELECT AgQDefId, TrnId, DocType FROM LnkTrn2 WHERE "
                                            "LnkTrn1Id = ? ORDER BY LnkTrn2Id LIMIT 1"),
                             {headerId}, st);
        if (!consumed) break;
        const QVariant agQDefId = consumed->value(0);
        const long long consumedTrnId = consumed->value(1).toLongLong();
        const QString consumedType = consumed->value(2).toString();
        const auto offer =
            prdId ? firstRow(cn,
                             QStringLiteral("SELECT N2.SrNo FROM LnkNew1 N1 JOIN LnkNew2 N2 ON "
                                            "N2.LnkNew1Id = N1.LnkNew1Id WHERE N2.PrdId = ? AND "
                                            "N1.AgQDefId = ? AND N1.DocType = ? AND N1.TrnId = ? "
                                            "ORDER BY N1.LnkNew1Id, N2.LnkNew2Id LIMIT 1"),
                             {*prdId, agQDefId, consumedType, consumedTrnId}, st)
                  : firstRow(cn,
                             QStringLiteral("SELECT LnkNew1Id FROM LnkNew1 WHERE AgQDefId = ? AND "
                                            "DocType = ? AND TrnId = ? ORDER BY LnkNew1Id LIMIT 1"),
                             {agQDefId, consumedType, consumedTrnId}, st);
        if (offer) result = offer->value(0).toLongLong();
        trnId = consumedTrnId;
        docType = consumedType;
    }
    return result;
}

}  // namespace

int GetOrgLnkSrNo(const QSqlDatabase& cn, int steps, long long prdId, long long trnId,
                  const QString& docType, WriteResult& st) {
    return int(walk(cn, steps, prdId, trnId, docType, st));
}

long long GetOrgLnkNew1Id(const QSqlDatabase& cn, int steps, long long trnId,
                          const QString& docType, WriteResult& st) {
    return walk(cn, steps, std::nullopt, trnId, docType, st);
}

long long GetOrgLnkNew1Id(const QSqlDatabase& cn, int steps, long long trnId,
                          const QString& docType) {
    WriteResult untold;
    return GetOrgLnkNew1Id(cn, steps, trnId, docType, untold);
}

QStringList OriginSerials(const QSqlDatabase& cn, const QList<LinkedLine>& lines, bool isNew,
                          int steps, WriteResult& st) {
    QStringList out;
    for (const LinkedLine& l : lines) {
        if (!isNew || steps <= 1) {
            out << l.ownSerial;
            continue;
        }
        int serial = 0;
        if (l.lnkNew1Id != 0 && st) {
            QSqlQuery q = runQuery(
                cn, QStringLiteral("Select TrnId, DocType from LnkNew1 where LnkNew1Id = ?"),
                {l.lnkNew1Id});
            if (q.lastError().isValid()) {
                st.fail(DbError::from(q.lastError(), cn));
            } else if (q.next()) {
                WriteResult e;
                serial = GetOrgLnkSrNo(cn, steps, l.prdId, q.value(0).toLongLong(),
                                       q.value(1).toString(), e);
                if (e.error.number != 0) st.fail(e.error);
            }
        }
        out << QString::number(serial);
    }
    return out;
}

}  // namespace hal
