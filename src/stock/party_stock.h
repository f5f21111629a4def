// Stock lying with a party (job work) and on the production floor (work in
// process), and the period sums beside them. Each routine has its own kind
// lists (stock_kinds.h); the figures come from the one stock engine.
//
// None of them reports a failure itself: a failing read, an unknown mode
// ("OP"/"CL") or category ("REC"/"ISS") gives 0 and fails st with the
// reason, for the caller to show as it shows its own failures.
#pragma once

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include "core/year_context.h"
#include "platform/database.h"
#include "platform/write_result.h"

namespace hal {

// The party's balance of the product before the from-date ("OP") or at the
// end of the to-date ("CL"): its opening stock with the party (OpStkPrty)
// plus the receipts less the issues of movements whose header names the
// party, from the first day of the session's year. "OP" on that first day is
// the opening with the party alone, for the session's company and year.
double GetPrtyStk(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                  long long prdId, const QSqlDatabase& cnYear, const QString& mode, int newId,
                  int oldId, long long partyId, WriteResult& st);

// GetPrtyStk of every product with the party at once, for reports that list
// them all. A product absent from the result has nothing with the party.
QHash<long long, double> partyStockByProduct(const YearContext& session, const QDate& fromDate,
                                             const QDate& toDate, const QSqlDatabase& cnYear,
                                             const QString& mode, int newId, int oldId,
                                             long long partyId, WriteResult& st);

// The product's receipts ("REC") or issues ("ISS") with the party from the
// from-date to the to-date, both included. Note where the party id stands:
// before the company here, last in GetPrtyRecIssQty2.
double GetPrtyRecIssQty(const QDate& fromDate, const QDate& toDate, long long prdId,
                        const QSqlDatabase& cnYear, const QString& category, long long partyId,
                        int newId, int oldId, WriteResult& st);
// The same with the older, shorter kind lists.
double GetPrtyRecIssQty2(const QDate& fromDate, const QDate& toDate, long long prdId,
                         const QSqlDatabase& cnYear, const QString& category, int newId, int oldId,
                         long long partyId, WriteResult& st);

// The work-in-process stock of the product: the floor's opening (OpStkPdn)
// plus issues to production less receipts from production (PSF1/PSF2 of the
// session's company and year) dated before the from-date ("OP") or up to
// the to-date ("CL"), however early.
double GetVOKStk(const YearContext& session, const QDate& fromDate, const QDate& toDate,
                 long long prdId, const QSqlDatabase& cnYear, const QString& mode, int newId,
                 int oldId, WriteResult& st);

// Period sums of production movements, both ends included: on the store side
// (receipts from production "REC", issues to it "ISS") and on the floor
// (issues to production come in as "REC", receipts from it go out as "ISS").
double GetStkPdnQty(const QDate& fromDate, const QDate& toDate, long long prdId,
                    const QSqlDatabase& cnYear, const QString& category, int newId, int oldId,
                    WriteResult& st);
double GetVOKPdnQty(const QDate& fromDate, const QDate& toDate, long long prdId,
                    const QSqlDatabase& cnYear, const QString& category, int newId, int oldId,
                    WriteResult& st);

}  // namespace hal
