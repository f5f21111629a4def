/*
 * Builds the variance and process-out runs in the work tables and describes the template runs that
 * print them. Each build reads its document lines from the data file, looks up their bills in the
 * masters, keeping each result for later lines, and calls ReplaceWorkRun last, so a failed line or
 * bill read returns before any work row changes. A report function only filters on the run id it
 * is given, so the matching build has to come first.
 */
#include "reports/production_variance.h"

#include <QHash>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "production/bom.h"
#include "reports/production_report.h"
#include "stock/stock_sums.h"

namespace hal {

namespace {

// BuildVarianceRun streams its values in exactly this order, and the size of this list is also the
// stride by which it finds the TmpId slot of each row. A column added here needs a value in both
// kinds of row.
const QStringList kPrdVarColumns = {
    QStringLiteral("TmpId"),   QStringLiteral("Type"),    QStringLiteral("DocDate"),
    QStringLiteral("BatchNo"), QStringLiteral("OPPrdId"), QStringLiteral("QtyPrd"),
    QStringLiteral("QtyRej"),  QStringLiteral("NetQty"),  QStringLiteral("RejPer"),
    QStringLiteral("IPPrdId"), QStringLiteral("QtyCon"),  QStringLiteral("QtyBom"),
    QStringLiteral("Variance")};
// Same order as the values streamed into heads by BuildProcessOutRun; TPO1Id is the key its
// TmpPOut2 rows refer to.
const QStringList kPOut1Columns = {QStringLiteral("TPO1Id"),  QStringLiteral("TmpId"),
                                   QStringLiteral("DocId"),   QStringLiteral("DocDate"),
                                   QStringLiteral("DocPref"), QStringLiteral("DocNo"),
                                   QStringLiteral("OPPrdId"), QStringLiteral("RecQty")};
const QStringList kPOut2Columns = {QStringLiteral("TPO2Id"), QStringLiteral("TPO1Id"),
                                   QStringLiteral("IPPrdId"), QStringLiteral("IPQty")};

// An error may carry only a number or only a text, so either one counts as a failure.
bool failedRead(const DbError& e) {
    return e.number != 0 || !e.description.isEmpty();
}

// The period or batch condition of the lines, its values appended.
QString varianceCondition(const VarianceChoice& c, QVariantList* values) {
    // A batch choice ignores the dates altogether. Both sides are trimmed and put in capitals, so
    // " ab1 " finds "AB1".
    if (c.byBatch) {
        values->append(c.batchNo.trimmed().toUpper());
        return QStringLiteral("upper(trim(coalesce(SPDet.SPDetExt, ''))) = ?");
    }
    // The range is half open: 15 March to 10 April becomes from 1 March to before 1 May, so a
    // document of 30 April still counts when a time follows its date.
    values->append(stock::isoDate(VarianceFirstDay(c.from)));
    values->append(stock::isoDate(VarianceLastDay(c.to).addDays(1)));
    return QStringLiteral("SP.DocDate >= ? AND SP.DocDate < ?");
}

// Keeps a zero quantity from being a divisor.
double orOne(double v) {
    return v == 0.0 ? 1.0 : v;
}

}  // namespace

QDate VarianceFirstDay(const QDate& from) {
    return QDate(from.year(), from.month(), 1);
}

// Taking the day from daysInMonth gives 29 February in leap years.
QDate VarianceLastDay(const QDate& to) {
    return QDate(to.year(), to.month(), to.daysInMonth());
}

// Computes all rows in memory first, one per usable line. The product choice is not applied here:
// the run holds every product and VarianceReportRun narrows it.
WriteResult BuildVarianceRun(const Session& s, const VarianceChoice& c, long long& runId,
                             const RunProgress& progress) {
    WriteResult st;
    // The values must stand in the order of the placeholders: these two first, then whatever
    // varianceCondition appends while the statement is put together.
    QVariantList values{s.intSelNewId, s.intSelOldId};
    const QString sql =
        QStringLiteral(
            "SELECT SP.DocId, substr(SP.DocDate, 1, 10), coalesce(SPDet.SPDetExt, ''), "
            "SP.File1Id, SPDet.PrdId, SPDet.Qty, SPDet.Qty1, SPDet.Qty2 FROM SP JOIN SPDet ON "
            "SPDet.SPId = SP.SPId WHERE SP.NewId = ? AND SP.OldId = ? AND SP.DocId IN (180, 182, "
            "181, 179) AND ") +
        varianceCondition(c, &values) +
        QStringLiteral(" ORDER BY SPDet.SPDetExt, SP.DocDate, SPDet.SPDetId");
    QSqlQuery q = runQuery(s.cnDat, sql, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return st;
    }
    struct Line {
        int docId;
        QString date, batch;
        long long bomId, prdId;
        double qty, qty1, qty2;
    };
    QList<Line> lines;
    while (q.next())
        lines << Line{q.value(0).toInt(),      q.value(1).toString(),   q.value(2).toString(),
                      q.value(3).toLongLong(), q.value(4).toLongLong(), ZTISNullNum(q.value(5)),
                      ZTISNullNum(q.value(6)), ZTISNullNum(q.value(7))};
    // Keyed by bill id and also holding bills that were not found, so each id is read at most once
    // however many lines share it.
    QHash<long long, std::optional<production::Bom>> bills;
    QVariantList rows;
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        auto bill = bills.find(l.bomId);
        if (bill == bills.end()) {
            WriteResult error;
            std::optional<production::Bom> b;
            if (l.bomId != 0) b = production::readBom(s.cnMst, l.bomId, error);
            // A bill that does not exist merely skips its lines, but a read that failed ends the
            // build, as the run would otherwise lack rows without notice.
            if (failedRead(error.error)) {
                st.fail(error.error);
                return st;
            }
            bill = bills.insert(l.bomId, b);
        }
        // Reported before the lines are skipped, so the count reaches the total even when some
        // give no row.
        if (progress) progress(i + 1, int(lines.size()));
        if (!*bill) continue;
        const production::Bom& bom = **bill;
        // Of the four kinds selected, 180 and 182 are receipts; 179 and 181 fall through to the
        // issue branch.
        const bool receipt = l.docId == 180 || l.docId == 182;
        if (receipt) {
            if (bom.outPrdId == 0 || bom.outPrdId != l.prdId) continue;
            // The empty first value holds the place of the run id. With Qty1 200 and Qty2 10 the
            // row shows net 190 and rejection 5 per cent.
            rows << QVariant() << 1 << l.date << l.batch << bom.outPrdId << l.qty1 << l.qty2
                 << l.qty1 - l.qty2 << 100.0 * l.qty2 / orOne(l.qty1) << 0 << 0.0 << 0.0 << 0.0;
            continue;
        }
        // Points into the bill held by the hash, so it must not be kept beyond this pass: a later
        // insert can move the entries.
        const production::BomInput* input = nullptr;
        for (const production::BomInput& in : bom.inputs)
            if (in.prdId == l.prdId) {
                input = &in;
                break;
            }
        if (!input || input->prdId == 0) continue;
        // Scales the bill to the quantity produced: 50 produced, 4 net per 10 of output, requires
        // 20. If 22 were consumed the variance is -2, so a negative figure means more was used
        // than the bill allows. A Qty1 of 0 counts as 1 here.
        const double qtyBom = orOne(l.qty1) * input->net / orOne(bom.outQty);
        rows << QVariant() << 2 << l.date << l.batch << bom.outPrdId << 0.0 << 0.0 << 0.0 << 0.0
             << input->prdId << l.qty << qtyBom << qtyBom - l.qty;
    }
    return ReplaceWorkRun(s.cnWork, kPrdVarTable, runId,
                          [&](RowWriter& w, long long run, WriteResult& rst) {
                              // The run id is known only inside this callback, so it is written
                              // now into the first slot of each row.
                              for (qsizetype i = 0; i < rows.size(); i += kPrdVarColumns.size())
                                  rows[i] = run;
                              if (!rows.isEmpty())
                                  w.insertRows(kPrdVarTable.table, kPrdVarColumns, rows, rst);
                          });
}

WriteResult BuildProcessOutRun(const Session& s, const VarianceChoice& c, long long& runId,
                               const RunProgress& progress) {
    WriteResult st;
    QVariantList values{s.intSelNewId, s.intSelOldId, c.partyId};
    // The copied choice has byBatch false, so the period always applies and a batch number has no
    // effect. Its dates follow the party id, as the placeholders do.
    QString sql =
        QStringLiteral(
            "SELECT substr(SP.DocDate, 1, 10), SP.DocPref, SP.DocNo, SPDet.PrdId, SPDet.Qty3 "
            "FROM SP JOIN SPDet ON SPDet.SPId = SP.SPId WHERE SP.NewId = ? AND SP.OldId = ? AND "
            "SP.DocId = 126 AND SP.Act1Id = ? AND ") +
        varianceCondition(VarianceChoice{c.from, c.to, false, {}, 0, 0}, &values);
    // Must come after the period condition, since its value is bound last.
    if (c.prdId != 0) {
        sql += QStringLiteral(" AND SPDet.PrdId = ?");
        values << c.prdId;
    }
    sql += QStringLiteral(" ORDER BY SP.DocDate, SPDet.PrdId, SPDet.SPDetId");
    QSqlQuery q = runQuery(s.cnDat, sql, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return st;
    }
    struct Line {
        QString date, pref;
        long long docNo, prdId;
        double qty3;
    };
    QList<Line> lines;
    while (q.next())
        lines << Line{q.value(0).toString(), ZTISNullStr(q.value(1)), q.value(2).toLongLong(),
                      q.value(3).toLongLong(), ZTISNullNum(q.value(4))};
    // One bill per product: its newest.
    QHash<long long, production::BillQuantities> bills;
    for (const Line& l : lines) {
        if (bills.contains(l.prdId)) continue;
        QSqlQuery b = runQuery(
            s.cnMst, QStringLiteral("SELECT max(BOM1Id) FROM BOM1 WHERE OPPrdId = ? AND NewId = ?"),
            {l.prdId, s.intSelNewId});
        if (!b.isActive()) {
            st.fail(DbError::from(b.lastError(), s.cnMst));
            return st;
        }
        // max() without a matching bill still returns one row, holding null, which reads as 0; no
        // bill is then read for the product.
        const long long bomId = b.next() ? b.value(0).toLongLong() : 0;
        WriteResult error;
        production::BillQuantities bq;
        if (bomId != 0) bq = production::billQuantities(s.cnMst, bomId, error);
        if (failedRead(error.error)) {
            st.fail(error.error);
            return st;
        }
        bills.insert(l.prdId, bq);
    }
    // The headers of the previous run, whose lines go with them.
    QVariantList previous;
    // TmpPOut2 rows know only their header's key, not the run, so the old keys are collected
    // before the replacement removes the headers.
    if (runId != 0) {
        QSqlQuery p = runQuery(
            s.cnWork, QStringLiteral("SELECT TPO1Id FROM TmpPOut1 WHERE TmpId = ?"), {runId});
        while (p.next()) previous << p.value(0);
    }
    return ReplaceWorkRun(
        s.cnWork, kProcOutTable, runId, [&](RowWriter& w, long long run, WriteResult& rst) {
            for (const QVariant& id : previous)
                if (!w.exec(QStringLiteral("Delete from TmpPOut2 where TPO1Id = ?"), {id}, rst))
                    return;
            // Both keys are fetched once and then counted up in memory, which lets the lines name
            // their header before either is inserted.
            long long head = w.nextKey(QStringLiteral("TmpPOut1"), QStringLiteral("TPO1Id"), rst);
            long long line = w.nextKey(QStringLiteral("TmpPOut2"), QStringLiteral("TPO2Id"), rst);
            if (!rst) return;
            QVariantList heads, details;
            for (int i = 0; i < lines.size(); ++i) {
                const Line& l = lines[i];
                const production::BillQuantities& bill = bills[l.prdId];
                if (progress) progress(i + 1, int(lines.size()));
                // Leaves out products without a usable bill; this also prevents a division by zero
                // below and a header without lines.
                if (!bill.found || bill.outQty == 0.0 || bill.rows.isEmpty()) continue;
                heads << head << run << 126 << l.date << l.pref << l.docNo << l.prdId << l.qty3;
                // With 30 accepted and a bill that uses 4 of an input for 10 of output, the line
                // shows 12. The line key runs on across headers.
                for (const production::BillQuantities::Row& r : bill.rows)
                    details << line++ << head << r.prdId << l.qty3 * r.qty / bill.outQty;
                ++head;
            }
            if (!heads.isEmpty())
                w.insertRows(QStringLiteral("TmpPOut1"), kPOut1Columns, heads, rst);
            if (!details.isEmpty() && rst)
                w.insertRows(QStringLiteral("TmpPOut2"), kPOut2Columns, details, rst);
        });
}

// An id of 0 means there is no run to delete. The lines go first because they are found through
// the headers, and one transaction covers both deletes.
WriteResult DeleteProcessOutRun(const QSqlDatabase& cnWork, long long runId) {
    if (runId == 0) return {};
    return writeInTransaction(cnWork, [&](RowWriter& w, WriteResult& st) {
        w.exec(QStringLiteral("Delete from TmpPOut2 where TPO1Id in (Select TPO1Id from TmpPOut1 "
                              "where TmpId = ?)"),
               {runId}, st);
        w.exec(QStringLiteral("Delete from TmpPOut1 where TmpId = ?"), {runId}, st);
    });
}

ReportRunSettings VarianceReportRun(const Session& s, const VarianceChoice& c, long long runId,
                                    const PrintOutput& output) {
    ReportRunSettings r;
    r.windowState = 2;  // the viewer options: a maximised preview
    r.reportFileName = templatePath(s, QStringLiteral("RptPrdVar.rpt"));
    setReportDestination(output, r, false);
    ProductionCompanyFormulas(s, r.formulas);
    r.selectionFormula = QStringLiteral("{TmpPrdVar.TmpId} = ") + QString::number(runId);
    // Issue rows also carry the bill's output product in OPPrdId, so this filter keeps the
    // consumption along with the receipts.
    if (c.prdId != 0)
        r.selectionFormula +=
            QStringLiteral(" and {TmpPrdVar.OPPrdId} = ") + QString::number(c.prdId);
    addDataFiles(r.dataFiles, s, DataFile::Work, 0, 0);
    addDataFiles(r.dataFiles, s, DataFile::Masters, 1, 2);
    return r;
}

ReportRunSettings ProcessOutReportRun(const Session& s, const VarianceChoice& c,
                                      const QString& partyName, bool detail, long long runId,
                                      const PrintOutput& output) {
    ReportRunSettings r;
    r.windowState = 2;  // the viewer options: a maximised preview
    r.reportFileName = templatePath(
        s, detail ? QStringLiteral("RptProcOut.rpt") : QStringLiteral("RptProcOut2.rpt"));
    setReportDestination(output, r, false);
    ProductionCompanyFormulas(s, r.formulas);
    const QString fmt = QStringLiteral("dd-MM-yyyy");
    // The title is inserted at position 6, so the company formulas have to be in the list already.
    r.formulas.insert(6, (detail ? QStringLiteral("RptTitle = 'Consumption report detail of ")
                                 : QStringLiteral("RptTitle = 'Consumption report summary of ")) +
                             partyName + QStringLiteral(" from ") + c.from.toString(fmt) +
                             QStringLiteral(" to ") + c.to.toString(fmt) + u'\'');
    r.selectionFormula = QStringLiteral("{TmpPOut1.TmpId} = ") + QString::number(runId);
    if (c.prdId != 0)
        r.selectionFormula +=
            QStringLiteral(" and {TmpPOut1.OPPrdId} = ") + QString::number(c.prdId);
    addDataFiles(r.dataFiles, s, DataFile::Work, 0, 1);
    addDataFiles(r.dataFiles, s, DataFile::Masters, 2, 3);
    return r;
}

}  // namespace hal
