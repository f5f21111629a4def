// The material requirement of open sales orders: Show lists every order and
// order schedule offered on a link in a period that still has a quantity
// pending on the to-date (TrnTmp, one row per offer, and TrnDetTmp, one per
// pending product, under the window's run); OK explodes the pending products
// of the ticked documents through their bills of material, level by level
// down to the raw materials (TrnDet2).
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/row_writer.h"
#include "core/work_run.h"
#include "platform/prompter.h"
#include "printing/print_run.h"
#include "reports/stock_movement.h"

namespace hal {

class ReportRunner;
class Session;

inline const WorkTable kRequirementTable{QStringLiteral("TrnTmp"), QStringLiteral("TmpId")};
inline const QString kSelectLinkText = QStringLiteral("Select Link Name.");
inline const QString kLinkNotFoundText = QStringLiteral("Link Name not found.");

// The company's links whose base is the sales order, as the file keeps them.
QStringList RequirementLinkNames(const Session& session);
// The company's link of that name (trimmed, any letter case); 0 when none.
long long FindRequirementLink(const Session& session, const QString& name);

// Replaces the run `runId` of TrnTmp, TrnDetTmp and TrnDet2 (core/work_run.h)
// by the offers (orders "2" and schedules "3") of the link dated from `from`
// to `to`: each offer one TrnTmp row (marks and consignee of its order, the
// number with "Sch" for a schedule), each product still pending on `to`
// (offered less what documents dated up to `to` took) one TrnDetTmp row with
// its weight (extra field 8), the rate of its first offered line and its
// store stock at the end of `to`. A stock read that fails is told as a
// note, before any failure; the window shows the result once.
WriteResult FillRequirementRun(const Session& session, long long agQDefId, const QDate& from,
                               const QDate& to, long long& runId, const RunProgress& progress = {});
WriteResult DeleteRequirementRun(const QSqlDatabase& cnWork, long long runId);

// A document of the run that has a pending product, as the list shows it.
struct RequirementDoc {
    long long trnId = 0;
    QString ordNo;
    QDate docDate;
    QString partyName;
};
QList<RequirementDoc> RequirementDocs(const Session& session, long long runId, WriteResult& st);

// Explodes the pending products of the documents (TrnTmp.TrnId), after
// deleting the run's earlier explosion: each product through the bill in
// force on `to` (the newest dated by then; of two on one date the larger
// id), one TrnDet2 row per bill line met, depth first, every intermediate
// product exploded in turn. A branch ends at a product without a bill, at a
// bill of output quantity 0, and at a bill that reaches a product already
// above it in the branch (a note, once per explosion, naming the product).
// A stock read that fails is a note too; the window shows the result once.
WriteResult ExplodeRequirements(const Session& session, long long runId,
                                const QList<long long>& trnIds, const QDate& to,
                                const RunProgress& progress = {});

inline const QString kRequirementCycleTitle = QStringLiteral("Information Message");
QString RequirementCycleText(const QString& prdName);

enum class RequirementLayout { GeneralSummary, Detail, Summary };
struct RequirementReportChoice {
    RequirementLayout layout = RequirementLayout::Detail;
    bool groupByParty = false;
    bool showStock = false;  // only with "Select All"
    int docsTicked = 0;
    QString heading;  // the last ticked document's number, " Party: " and party
    QDate to;
};
// The template run; the summaries' two subreports "SubRpt1" and "SubRpt2"
// share one selection and one stock formula.
ReportRunSettings RequirementReportRun(const Session& session,
                                       const RequirementReportChoice& choice, long long runId,
                                       const PrintOutput& output);
// Hands a run to the runner, the second subreport included.
void ApplyRequirementReport(const ReportRunSettings& run, ReportRunner& runner);

}  // namespace hal
