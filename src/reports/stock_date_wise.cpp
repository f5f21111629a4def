// The date-wise stock movement: for each ticked product, the stock before
// each day of the period on which it moved, the day's receipts and issues
// and the stock after them.
#include <QSet>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "printing/report_frame.h"
#include "reports/stock_ledger.h"
#include "stock/stock_kinds.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"

namespace hal {

namespace {

// The order is binding: the run id comes first, then the seven values in the order in which
// BuildStockDateWiseRun puts them in a row. The values are inserted as one flat list, so a column
// moved here alone would receive its neighbour's value.
const QStringList kDateWiseColumns = {QStringLiteral("StdId"),   QStringLiteral("PrdId"),
                                      QStringLiteral("PrdName"), QStringLiteral("DocDate"),
                                      QStringLiteral("OpQty"),   QStringLiteral("RctQty"),
                                      QStringLiteral("IsuQty"),  QStringLiteral("ClStk")};

// The kinds come back through the pointer. They are turned into a set because each summed line of
// each product is tested against it.
QSet<int> dateWiseKinds(const char* category) {
    stock::KindList kinds;
    stock::movementCategory(QString::fromLatin1(category), &kinds);
    return QSet<int>(kinds.begin(), kinds.end());
}

// One day of a product: its lines summed by kind.
struct DateWiseDay {
    // The day as text, cut from DocDate by the query; it is compared as text further down.
    QString date;
    QList<QPair<int, double>> byKind;
};

}  // namespace

// Works in two stages: all reading and reckoning fills `rows` in memory, then ReplaceWorkRun
// writes them. A failed read therefore returns before the work table is touched. With no products
// ticked the reading is skipped and a run without rows is made.
WriteResult BuildStockDateWiseRun(const Session& s, const QDate& from, const QDate& to,
                                  const QList<DateWiseProduct>& products, long long& runId,
                                  const RunProgress& progress) {
    WriteResult st;
    QList<QVariantList> rows;
    if (!products.isEmpty()) {
        // The stock before the period, as GetOpenCloseStock "OP" gives it.
        WriteResult read;
        const QHash<long long, double> before =
            storeStockByProduct(s, from, from, s.cnDat, QStringLiteral("OP"), s.intSelNewId,
                                s.intSelOldId, false, read);
        if (!read) {
            st.fail(read.error);
            return st;
        }
        // Every line of the ticked products in the period, summed by
        // product, day and kind, in one read.
        QList<long long> ids;
        for (const DateWiseProduct& p : products) ids << p.prdId;
        QVariantList values;
        // productCondition puts its own bind values into the list first, and its text comes first
        // in the WHERE clause. The ids and dates added next must keep the order of the question
        // marks after it.
        const QString condition = stock::productCondition(QStringLiteral("SF2.PrdId"),
                                                          stock::ProductScope::set(ids), &values);
        // The upper bound is the day after the period and is itself left out, so a DocDate with a
        // time on the last day still counts: for a period to 31 March the bound is 1 April.
        values << s.intSelNewId << s.intSelOldId << stock::isoDate(from)
               << stock::isoDate(to.addDays(1));
        // CROSS JOIN makes SQLite read SF2 first and look up SF1 from it. total() gives 0.0 where
        // sum() would give null.
        QSqlQuery q = runQuery(
            s.cnDat,
            QStringLiteral("SELECT SF2.PrdId, substr(SF1.DocDate, 1, 10) AS Day, SF1.DocId, "
                           "total(SF2.Qty) FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id "
                           "WHERE ") +
                condition +
                QStringLiteral(" AND SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocDate >= ? AND "
                               "SF1.DocDate < ? GROUP BY SF2.PrdId, Day, SF1.DocId ORDER BY "
                               "SF2.PrdId, Day"),
            values);
        if (!q.isActive()) {
            st.fail(DbError::from(q.lastError(), s.cnDat));
            return st;
        }
        QHash<long long, QList<DateWiseDay>> days;
        while (q.next()) {
            QList<DateWiseDay>& list = days[q.value(0).toLongLong()];
            const QString date = q.value(1).toString();
            // The rows arrive sorted by product and day, so comparing with the last day is enough
            // to group them. Without that order one day could end up in two entries.
            if (list.isEmpty() || list.last().date != date) list.append({date, {}});
            list.last().byKind.append({q.value(2).toInt(), q.value(3).toDouble()});
        }

        // The day's receipts and issues by GetMovementQty's lists; the
        // stock carried to the next day by GetOpenCloseStock's, which
        // counts lines from the first day of the year only.
        const QSet<int> receiptKinds = dateWiseKinds("REC");
        const QSet<int> issueKinds = dateWiseKinds("ISS");
        const stock::KindSigns signs(stock::mainKinds());
        const QString yearStart = stock::isoDate(s.dtFinYrFr);
        int done = 0;
        for (const DateWiseProduct& p : products) {
            const QList<DateWiseDay> list = days.value(p.prdId);
            // Totals over the whole period, needed before any day is written, to tell whether the
            // product moved at all.
            double periodRct = 0, periodIsu = 0;
            for (const DateWiseDay& d : list)
                for (const auto& [kind, qty] : d.byKind) {
                    if (receiptKinds.contains(kind)) periodRct += qty;
                    if (issueKinds.contains(kind)) periodIsu += qty;
                }
            double onHand = before.value(p.prdId);
            // A product that has stock but no receipts or issues gets a single line on the first
            // day: with 40 on hand it reads 40, 0, 0, 40. Without stock it gets no line here.
            if (periodRct == 0 && periodIsu == 0 && onHand != 0)
                rows.append(QVariantList{p.prdId, p.prdName, stock::isoDate(from), onHand, 0.0, 0.0,
                                         onHand});
            for (const DateWiseDay& d : list) {
                double rct = 0, isu = 0, moved = 0;
                for (const auto& [kind, qty] : d.byKind) {
                    if (receiptKinds.contains(kind)) rct += qty;
                    if (issueKinds.contains(kind)) isu += qty;
                    // The carried stock takes the sign of each kind, not the two lists, so a kind
                    // in neither list can still change it.
                    moved += signs.of(kind) * qty;
                }
                // With 100 on hand, 20 received and 5 issued, the line closes at 115. A day whose
                // kinds are in neither list writes no line, yet what it moved is carried on, so
                // the next opening can differ from the last closing shown.
                if (rct != 0 || isu != 0)
                    rows.append(QVariantList{p.prdId, p.prdName, d.date, onHand, rct, isu,
                                             onHand + rct - isu});
                // Both sides are year-month-day text, which sorts as dates do. A day before the
                // year's start is still listed, but its movement is not carried on.
                if (d.date >= yearStart) onHand += moved;
            }
            if (progress) progress(++done, int(products.size()));
        }
    }
    return ReplaceWorkRun(
        s.cnWork, kStockDateWiseTable, runId, [&](RowWriter& work, long long run, WriteResult& w) {
            if (rows.isEmpty()) return;
            QVariantList values;
            // Appending a list to a list adds its elements, so each row becomes eight values in a
            // row, the run id first; two rows give sixteen.
            for (const QVariantList& row : rows) values << run << row;
            work.insertRows(kStockDateWiseTable.table, kDateWiseColumns, values, w);
        });
}

bool ReadStockDateWiseRun(const Session& s, long long runId, QList<StockDateWiseRow>& out,
                          WriteResult& st) {
    out.clear();
    // The product id after the name keeps two products of the same name apart, and rowid settles
    // lines of the same day.
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral("SELECT PrdId, PrdName, DocDate, OpQty, RctQty, IsuQty, ClStk FROM "
                       "StkMntDtPrd WHERE StdId = ? ORDER BY PrdName, PrdId, DocDate, rowid"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next()) {
        StockDateWiseRow row;
        row.prdId = q.value(0).toLongLong();
        row.prdName = ZTISNullStr(q.value(1));
        row.docDate = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        row.opQty = ZTISNullNum(q.value(3));
        row.rctQty = ZTISNullNum(q.value(4));
        row.isuQty = ZTISNullNum(q.value(5));
        row.clStk = ZTISNullNum(q.value(6));
        out.append(row);
    }
    return true;
}

ReportRunSettings StockDateWiseReportRun(const Session& s, long long runId, const QDate& from,
                                         const QDate& to, bool toFile) {
    // Starts from the product ledger's settings and replaces the selection, the template and the
    // file name. The date heading, the window state, the destination and the data files stay as
    // StockLedgerReportRun set them.
    ReportRunSettings run =
        StockLedgerReportRun(s, runId, from, to, toFile, StockLedgerStyle::Product);
    run.selectionFormula = QStringLiteral("{StkMntDtPrd.StdId} = ") + QString::number(runId);
    run.reportFileName = templatePath(s, kStockDateWiseTemplate);
    if (toFile) run.printFileName = kStockDateWiseFile;
    return run;
}

}  // namespace hal
