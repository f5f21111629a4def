/*
 * Words the heading of the reconciliation summary and passes its products, once checked against
 * the masters, to the shared reconciliation calculation.
 */
#include "reports/recon_summary.h"

#include "core/session.h"
#include "reports/product_names.h"

namespace hal {

QString ReconSummaryHeading(const QString& partyName, const QDate& from, const QDate& to) {
    return QStringLiteral(" Material Reconsilation Report Process Out of ") + partyName +
           QStringLiteral(". ") + from.toString(QStringLiteral("dd-MMM-yyyy")) +
           QStringLiteral(" To ") + to.toString(QStringLiteral("dd-MMM-yyyy"));
}

QList<ReconFigures> ReconSummaryFigures(const Session& s, JobWorkMode mode, long long partyId,
                                        const QDate& from, const QDate& to,
                                        const QList<long long>& prdIds, WriteResult& notes) {
    // The names serve only to show which products still exist; looping over prdIds rather than the
    // hash keeps the caller's order, and a repeated id stays repeated.
    const QHash<long long, QString> names = ProductNamesById(s.cnMst, prdIds);
    QList<long long> existing;
    for (long long id : prdIds)
        if (names.contains(id)) existing << id;
    return ReconFiguresOf(s, mode, partyId, from, to, existing, s.cnDat, s.cnMst, notes);
}

}  // namespace hal
