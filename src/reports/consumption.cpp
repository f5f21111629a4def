#include "reports/consumption.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "stock/stock_sums.h"

namespace hal {

namespace {

const QStringList kConsumptionColumns = {QStringLiteral("ConsId"), QStringLiteral("Date"),
                                         QStringLiteral("number"), QStringLiteral("PrdId"),
                                         QStringLiteral("Qty"),    QStringLiteral("Rate")};

}  // namespace

WriteResult BuildConsumptionRun(const Session& s, const QDate& from, const QDate& to,
                                long long prdId, long long& runId, const RunProgress& progress) {
    WriteResult st;
    // The rate of each line is the newest row of its product dated on or
    // before the line's day, found through the (NewId, PrdId, WTDate) index.
    // Product 0 stands for every product.
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("SELECT substr(SP.DocDate, 1, 10), SP.DocPref, SP.DocNo, SPDet.PrdId, "
                       "SPDet.Qty, (SELECT W.WTRate FROM WTRate W WHERE W.NewId = ? AND W.PrdId "
                       "= SPDet.PrdId AND W.WTDate < date(SP.DocDate, '+1 day') ORDER BY "
                       "W.WTDate DESC, W.WTRId DESC LIMIT 1) FROM SP JOIN SPDet ON SPDet.SPId = "
                       "SP.SPId WHERE SP.NewId = ? AND SP.OldId = ? AND SP.DocId IN (179, 130) "
                       "AND SP.DocDate >= ? AND SP.DocDate < ? AND (? = 0 OR SPDet.PrdId = ?) "
                       "ORDER BY SP.DocDate, SP.SPId, SPDet.SrNo, SPDet.SPDetId"),
        {s.intSelNewId, s.intSelNewId, s.intSelOldId, stock::isoDate(from),
         stock::isoDate(to.addDays(1)), prdId, prdId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return st;
    }
    QVariantList rows;
    int count = 0;
    while (q.next()) {
        rows << q.value(0).toString() << ZTISNullStr(q.value(1)) + ZTISNullStr(q.value(2)).trimmed()
             << q.value(3) << ZTISNullNum(q.value(4)) << ZTISNullNum(q.value(5));
        ++count;
    }
    return ReplaceWorkRun(
        s.cnWork, kConsumptionTable, runId, [&](RowWriter& work, long long run, WriteResult& w) {
            if (count == 0) return;
            QVariantList values;
            values.reserve(rows.size() + count);
            for (int i = 0; i < count; ++i) {
                values << run;
                for (int c = 0; c < 5; ++c) values << rows[i * 5 + c];
            }
            work.insertRows(kConsumptionTable.table, kConsumptionColumns, values, w);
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
