#include "reports/consumption.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "reports/year_run.h"
#include "stock/stock_sums.h"

namespace hal {

WriteResult BuildConsumptionRun(const Session& s, const QDate& from, const QDate& to,
                                long long prdId, long long& runId, const RunProgress& progress) {
    // The rows go from the year file to the work table in one statement. The
    // rate of each line is the newest row of its product dated on or before
    // the line's day, found through the (NewId, PrdId, WTDate) index.
    // Product 0 stands for every product.
    return ReplaceWorkRunFromYear(
        s, kConsumptionTable, runId, false, [&](RowWriter& work, long long run, WriteResult& w) {
            int count = 0;
            if (!work.exec(
                    QStringLiteral(
                        "INSERT INTO Cons (ConsId, Date, number, PrdId, Qty, Rate) SELECT ?, "
                        "substr(H.DocDate, 1, 10), coalesce(H.DocPref, '') || "
                        "trim(coalesce(H.DocNo, '')), L.PrdId, coalesce(L.Qty, 0), "
                        "coalesce((SELECT W.WTRate FROM RunYear.WTRate W WHERE W.NewId = ? AND "
                        "W.PrdId = L.PrdId AND W.WTDate < date(H.DocDate, '+1 day') ORDER BY "
                        "W.WTDate DESC, W.WTRId DESC LIMIT 1), 0) FROM RunYear.SP H JOIN "
                        "RunYear.SPDet L ON L.SPId = H.SPId WHERE H.NewId = ? AND H.OldId = ? AND "
                        "H.DocId IN (179, 130) AND H.DocDate >= ? AND H.DocDate < ? AND (? = 0 "
                        "OR L.PrdId = ?) ORDER BY H.DocDate, H.SPId, L.SrNo, L.SPDetId"),
                    {run, s.intSelNewId, s.intSelNewId, s.intSelOldId, stock::isoDate(from),
                     stock::isoDate(to.addDays(1)), prdId, prdId},
                    w, &count))
                return;
            if (progress) progress(count, count);
        });
}

bool ReadConsumptionRun(const Session& s, long long runId, QList<ConsumptionRow>& out,
                        WriteResult& st) {
    out.clear();
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral(
            "SELECT Date, number, PrdId, Qty, Rate FROM Cons WHERE ConsId = ? ORDER BY rowid"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next())
        out.append({QDate::fromString(q.value(0).toString().left(10), Qt::ISODate),
                    ZTISNullStr(q.value(1)), q.value(2).toLongLong(), ZTISNullNum(q.value(3)),
                    ZTISNullNum(q.value(4))});
    return true;
}

ReportRunSettings ConsumptionReportRun(const Session& s, long long runId, const QDate& from,
                                       const QDate& to, bool summary, const PrintOutput& output) {
    ReportRunSettings run;
    run.windowState = 2;
    run.selectionFormula = QStringLiteral("{Cons.ConsId} = ") + QString::number(runId);
    setReportDestination(output, run, false);
    run.reportFileName =
        templatePath(s, summary ? kConsumptionSummaryTemplate : kConsumptionTemplate);
    companyAddressFormulas(s, run.formulas);
    const QString shown = QStringLiteral("dd-MMM-yyyy");
    run.formulas.insert(7, QStringLiteral("RptTitle='Consumption report from ") +
                               from.toString(shown) + QStringLiteral(" To ") + to.toString(shown) +
                               u'\'');
    addDataFiles(run.dataFiles, s, DataFile::Work, 0, 0);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 1, 3);
    return run;
}

}  // namespace hal
