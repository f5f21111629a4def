// The job-work reconciliation summary of the stock ledger selection window
// (LvwStkMntNew): the reconciliation figures of its ticked products.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "reports/job_work_recon.h"

namespace hal {

// " Material Reconsilation Report Process Out of <party>. <dd-MMM-yyyy> To
// <dd-MMM-yyyy>".
QString ReconSummaryHeading(const QString& partyName, const QDate& from, const QDate& to);

// The figures of the products in the order given, a product gone from the
// masters left out; each equal to what the reconciliation computes of it
// alone. A figure that cannot be read is a note of `notes` and shows 0.
QList<ReconFigures> ReconSummaryFigures(const Session& session, JobWorkMode mode, long long partyId,
                                        const QDate& from, const QDate& to,
                                        const QList<long long>& prdIds, WriteResult& notes);

}  // namespace hal
