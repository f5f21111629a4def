#include "stock/issue_rates.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "stock/stock_valuation.h"
#include "store/docstore.h"
#include "store/postings.h"

namespace hal {

namespace {

struct IssueLine {
    long long spId = 0, spDetId = 0, prdId = 0;
    int srNo = 0;
    double rate = 0;
    QDate docDate;
};

UserMessage libraryError(const DbError& e) {
    return LibraryErrorMessage(QStringLiteral("Korvane library detected following error."),
                               QStringLiteral("Korvane internal error(Rate Update Utility)"),
                               e.number, e.description);
}

QList<IssueLine> readLines(DocStore& store, const YearContext& s, int docKind, WriteResult& st) {
    QList<IssueLine> lines;
    QSqlQuery* q =
        store.run(QStringLiteral("SELECT SP.SPId, D.SPDetId, D.PrdId, D.SrNo, D.Rate, SP.DocDate "
                                 "FROM SP JOIN SPDet D ON D.SPId = SP.SPId "
                                 "WHERE SP.DocId = ? AND SP.NewId = ? AND SP.OldId = ? "
                                 "ORDER BY SP.SPId, D.SrNo, D.SPDetId"),
                  {docKind, s.intSelNewId, s.intSelOldId}, st);
    if (!q) return lines;
    while (q->next())
        lines.append({q->value(0).toLongLong(), q->value(1).toLongLong(), q->value(2).toLongLong(),
                      q->value(3).toInt(), q->value(4).toDouble(),
                      QDate::fromString(q->value(5).toString().left(10), Qt::ISODate)});
    q->finish();
    return lines;
}

// The stock header of the document in one engine; 0 when none.
long long engineHeader(DocStore& store, long long spId, PostingEngine engine, WriteResult& st) {
    const auto tie = findTie(store, kStoreModule, engine, spId, st);
    return tie ? tie->engineHeaderId : 0;
}

}  // namespace

IssueRateUpdate UpdateIssueRates(const YearContext& session, int docKind, RateUpdateMode mode,
                                 const std::function<void(int, int)>& progress) {
    IssueRateUpdate out;
    WriteResult& st = out.status;
    DocStore& store = docStoreOf(session);
    Transaction t(store.db());
    if (!t.active()) {
        st.fail(libraryError(t.error()));
        return out;
    }
    const QList<IssueLine> lines = readLines(store, session, docKind, st);
    int done = 0;
    for (const IssueLine& l : lines) {
        if (!st) break;
        if (progress) progress(++done, int(lines.size()));
        if (mode == RateUpdateMode::Skip && l.rate > 0) continue;
        WriteResult rateRead;
        const double rate = GetWeightedAvgRate(session, session.intSelNewId, session.intSelOldId,
                                               l.prdId, l.docDate, store.db(), session.cnWork,
                                               l.spId, kLeaveOutDocument, rateRead);
        if (!rateRead) {
            st.fail(libraryError(rateRead.error));
            break;
        }
        store.exec(QStringLiteral("UPDATE SPDet SET Rate = ? WHERE SPDetId = ?"), {rate, l.spDetId},
                   st);
        const long long sf1 = engineHeader(store, l.spId, PostingEngine::Store, st);
        const long long psf1 = engineHeader(store, l.spId, PostingEngine::WorkInProcess, st);
        if (sf1 > 0)
            store.exec(QStringLiteral(
                           "UPDATE SF2 SET Rate = ? WHERE SF1Id = ? AND SrNo = ? AND PrdId = ?"),
                       {rate, sf1, l.srNo, l.prdId}, st);
        if (psf1 > 0)
            store.exec(QStringLiteral("UPDATE PSF2 SET Rate = ? WHERE PSF1Id = ? AND SrNo = ? "
                                      "AND PrdId = ?"),
                       {rate, psf1, l.srNo, l.prdId}, st);
        ++out.updated;
    }
    if (st && !t.commit()) st.fail(libraryError(t.error()));
    if (!st && !st.report) st.report = libraryError(st.error);
    if (!st) out.updated = 0;  // rolled back
    return out;
}

}  // namespace hal
