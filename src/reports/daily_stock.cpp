/*
 * Builds a running stock account from the year file, stores it in the work table and sets up its
 * printing. BuildDailyStockRun first reads all matching lines into memory, carrying the balance
 * from one to the next, and only then writes them as one run. ReadDailyStockRun returns those rows
 * in the order written, which is the order the balance was worked out in. DailyStockReportRun
 * narrows a stored run to a period by its selection formula, without computing anything again.
 */
#include "reports/daily_stock.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"

namespace hal {

namespace {

// The order must match the values BuildDailyStockRun lines up: the run number, then the sixteen
// values of a row. They are passed as one flat list, so a column added or moved here needs the
// same change there.
const QStringList kDailyStockColumns = {
    QStringLiteral("TmpId"),   QStringLiteral("PrdId"), QStringLiteral("DocDate"),
    QStringLiteral("Balance"), QStringLiteral("Qty1"),  QStringLiteral("TQty1"),
    QStringLiteral("Qty2"),    QStringLiteral("TQty2"), QStringLiteral("Amt1"),
    QStringLiteral("ExRate"),  QStringLiteral("ExAmt"), QStringLiteral("Amt2"),
    QStringLiteral("ETRate"),  QStringLiteral("ETAmt"), QStringLiteral("HERate"),
    QStringLiteral("HEAmt"),   QStringLiteral("Remark")};

// The query in BuildDailyStockRun lets in only 180, 182, 161 and 165, so false means a sale there.
// A receipt kind added to that query must be added here too, or its quantity would be taken off
// the balance.
bool isProductionReceipt(int docId) {
    return docId == 180 || docId == 182;
}

// "DateTime(y,m,d)": a day as the selection formula compares it.
QString formulaDay(const QDate& d) {
    // Month and day go in without leading zeros: 1 April 2024 gives DateTime(2024,4,1).
    return QStringLiteral("DateTime(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

}  // namespace

WriteResult BuildDailyStockRun(const Session& s, long long prdId, long long& runId,
                               const RunProgress& progress) {
    WriteResult st;
    QVariantList params{s.intSelNewId, s.intSelOldId};
    // Bound under the same test that adds the PrdId condition below, so that values and
    // placeholders stay equal in number.
    if (prdId != 0) params << prdId;
    // The lines in date order; within a date, in the order they were saved.
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("SELECT SP.DocId, substr(SP.DocDate, 1, 10), SP.DocPref, SP.DocNo, "
                       "SPDet.PrdId, SPDet.Qty, SPDet.Rate, SPDet.Disc1Val, SPDet.Add1Val, "
                       "SPDet.ExRate, SPDet.EDVal, SPDet.ECessRate, SPDet.ECessVal, "
                       "SPDet.HECessRate, SPDet.HECessVal FROM SP CROSS JOIN SPDet ON "
                       "SPDet.SPId = SP.SPId WHERE SP.NewId = ? AND SP.OldId = ? AND SP.DocId "
                       "IN (180, 182, 161, 165)") +
            (prdId != 0 ? QStringLiteral(" AND SPDet.PrdId = ?") : QString()) +
            QStringLiteral(" ORDER BY SP.DocDate, SP.SPId, SPDet.SPDetId"),
        params);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return st;
    }
    QList<QVariantList> rows;
    // One balance runs through all lines read, also across products when prdId is 0. It may fall
    // below zero, as nothing holds it at nought.
    double balance = 0;
    while (q.next()) {
        const bool receipt = isProductionReceipt(q.value(0).toInt());
        const double qty = ZTISNullNum(q.value(5));
        const double qty1 = receipt ? qty : 0;
        const double qty2 = receipt ? 0 : qty;
        double amt1 = 0, exRate = 0;
        // A receipt keeps 0 for both, which also makes its Amt2 0; the stored duty and cess
        // figures are copied for either kind of line. A sale of 10 at 100 with 50 discount and 20
        // added gives 10 * 100 - 50 + 20 = 970.
        if (!receipt) {
            // The assessable value as the bill shows it, to the paisa.
            amt1 = FormatAmount(qty * ZTISNullNum(q.value(6)) - ZTISNullNum(q.value(7)) +
                                    ZTISNullNum(q.value(8)),
                                2)
                       .toDouble();
            // Without a positive quantity the rate stays 0, and Amt2 with it, though amt1 is still
            // worked out.
            if (qty > 0) exRate = ZTISNullNum(q.value(9));
        }
        const double after = balance + qty1 - qty2;
        // From a balance of 100, a receipt of 40 stores 100, 40, 140, 0, 140; a sale of 30 after
        // it stores 140, 0, 140, 30, 110. Amt2 is 2 percent of the duty reckoned from amt1 and the
        // rate, not of the stored duty: 10000 at 8 percent gives 800, and so 16.
        rows.append(QVariantList{
            q.value(4).toLongLong(), q.value(1).toString(), balance, qty1, balance + qty1, qty2,
            after, amt1, exRate, ZTISNullNum(q.value(10)), amt1 * exRate / 100 * 2 / 100,
            ZTISNullNum(q.value(11)), ZTISNullNum(q.value(12)), ZTISNullNum(q.value(13)),
            ZTISNullNum(q.value(14)), ZTISNullStr(q.value(2)) + ZTISNullStr(q.value(3))});
        balance = after;
    }
    return ReplaceWorkRun(
        s.cnWork, kDailyStockTable, runId, [&](RowWriter& work, long long run, WriteResult& w) {
            QVariantList values;
            int done = 0;
            for (const QVariantList& row : rows) {
                values << run << row;
                if (progress) progress(++done, int(rows.size()));
            }
            // With no lines read there is nothing to insert, and the run is left without rows.
            if (!values.isEmpty())
                work.insertRows(kDailyStockTable.table, kDailyStockColumns, values, w);
        });
}

bool ReadDailyStockRun(const Session& s, long long runId, QList<DailyStockRow>& out,
                       WriteResult& st) {
    // Emptied before the query, so that a failed read does not leave the rows of an earlier call
    // in the list.
    out.clear();
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral("SELECT PrdId, DocDate, Balance, Qty1, TQty1, Qty2, TQty2, Amt1, ExRate, "
                       "ExAmt, Amt2, ETRate, ETAmt, HERate, HEAmt, Remark FROM TmpDStock WHERE "
                       "TmpId = ? ORDER BY rowid"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next()) {
        DailyStockRow r;
        r.prdId = q.value(0).toLongLong();
        r.docDate = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
        // The pointers stand in the order of columns 2 to 14 of the SELECT, so that the loop can
        // fill the thirteen figures by position; a change to either order must be made in both.
        double* figures[] = {&r.balance, &r.qty1,   &r.tQty1, &r.qty2, &r.tQty2,
                             &r.amt1,    &r.exRate, &r.exAmt, &r.amt2, &r.etRate,
                             &r.etAmt,   &r.heRate, &r.heAmt};
        for (int i = 0; i < 13; ++i) *figures[i] = ZTISNullNum(q.value(2 + i));
        r.remark = ZTISNullStr(q.value(15));
        out.append(r);
    }
    return true;
}

ReportRunSettings DailyStockReportRun(const Session& s, long long runId, const QDate& from,
                                      const QDate& to) {
    ReportRunSettings run;
    run.windowState = 2;  // the viewer options: a maximised preview
    run.reportFileName = templatePath(s, kDailyStockTemplate);
    // The period and the duty test only hide rows. The balance was carried through every line of
    // the run, so the first row shown already includes the movements before `from`, and lines
    // without duty still count in the figures of later rows.
    run.selectionFormula =
        QStringLiteral("{TmpDStock.TmpId} = ") + QString::number(runId) +
        QStringLiteral(" and {TmpDStock.DocDate} >= ") + formulaDay(from) +
        QStringLiteral(" and {TmpDStock.DocDate} <= ") + formulaDay(to) +
        QStringLiteral(" and {TMPDSTOCK.PRDID}={PRDMST.PRDID} And {TMPDSTOCK.ExAmt}>0 ");
    run.formulas.insert(0, formulaSlot(QStringLiteral("CompName "), s.strCompName));
    run.formulas.insert(1, formulaSlot(QStringLiteral("CompAdd1 "), s.strCompAdd1));
    run.formulas.insert(2, formulaSlot(QStringLiteral("CompAdd2 "), s.strCompAdd2));
    run.formulas.insert(3, formulaSlot(QStringLiteral("CompCity "), s.strCompCity));
    run.formulas.insert(4, formulaSlot(QStringLiteral("CompPin "), s.strCompPin));
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPhone "), s.strCompPhone + u','));
    addDataFiles(run.dataFiles, s, DataFile::Work, 0, 0);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 1, 1);
    return run;
}

}  // namespace hal
