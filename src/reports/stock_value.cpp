/*
 * Builds and prints the stock valuation and the fast, slow and non-moving items reports.
 * BuildStockValueRun() reads the products, then their stock, movements and rates into hashes keyed
 * by product id, joins them in memory into one flat list of row values and writes that list as a
 * new run. ValueRates holds the rate side: read() must succeed once before rateOf() is asked per
 * product. Printing is a separate step that finds the rows by run number and adds the heading and
 * sort order of the report.
 */
#include "reports/stock_value.h"

#include <QSet>
#include <QSqlQuery>
#include <optional>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/product_rates.h"
#include "stock/movement_qty.h"
#include "stock/stock_valuation.h"
#include "stock/store_stock.h"
#include "stock/weighted_rate.h"
#include "store/last_values.h"

namespace hal {

namespace {

struct ValueProduct {
    long long prdId = 0, groupId = 0;
};

// Either part is enough to count as a failure, so an error with a text but number 0 is not lost.
bool valueFailed(const DbError& e) {
    return e.number != 0 || !e.description.isEmpty();
}

// Fills `out` in name order, with the id settling equal names; this is also the order in which the
// run's rows are written. A groupId of 0 or below reads all products of the company. On failure
// the error is left in `st`.
bool readValueProducts(const Session& s, long long groupId, QList<ValueProduct>& out,
                       WriteResult& st) {
    QVariantList values{s.intSelNewId};
    QString sql = QStringLiteral("SELECT PrdId, PrdGrpId FROM PrdMst WHERE NewId = ?");
    if (groupId > 0) {
        sql += QStringLiteral(" AND PrdGrpId = ?");
        values << groupId;
    }
    QSqlQuery q = runQuery(s.cnMst, sql + QStringLiteral(" ORDER BY PrdName, PrdId"), values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return false;
    }
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    return true;
}

// The rate of every product by the method as of the date, with the
// fall-backs of the purchase methods.
class ValueRates {
  public:
    // What the revised-rate look-ups tell on their way goes to `told`.
    ValueRates(const Session& s, const StockValueRequest& rq, WriteResult& told)
        : s_(s), rq_(rq), told_(told) {}

    bool read(DbError& e) {
        // The rate look-ups tell a failure through a result; the opening rates
        // through e.
        WriteResult rateRead;
        // Moves a failure of the look-ups into `e` unless `e` already holds one, so the first
        // error is the one reported.
        auto failed = [&] {
            if (!rateRead && !valueFailed(e)) e = rateRead.error;
            return valueFailed(e);
        };
        const bool valuation = rq_.report == StockValueReport::Valuation;
        const QString purchaseKinds = valuation ? kValuationPurchaseKinds : kPurchaseRateKinds;
        // The two sales methods return from inside the switch and so never reach the fall-backs: a
        // product without a sales rate keeps 0. The purchase methods break out and go on to them.
        switch (rq_.method) {
            case ValueMethod::LastPurchase:
                rates_ = lastRatesByProduct(s_, s_.cnDat, rq_.to, purchaseKinds,
                                            QStringLiteral("Tns"), QStringLiteral("Pur"), rateRead);
                break;
            case ValueMethod::LastSales:
                rates_ = lastRatesByProduct(s_, s_.cnDat, rq_.to, kSalesRateKinds,
                                            QStringLiteral("Tns"), QStringLiteral("Sal"), rateRead);
                return !failed();
            case ValueMethod::MasterPurchase:
                rates_ = lastRatesByProduct(s_, s_.cnMst, rq_.to, QString(), QStringLiteral("Mst"),
                                            QStringLiteral("Pur"), rateRead);
                break;
            case ValueMethod::MasterSales:
                rates_ = lastRatesByProduct(s_, s_.cnMst, rq_.to, QString(), QStringLiteral("Mst"),
                                            QStringLiteral("Sal"), rateRead);
                return !failed();
            default:
                revised_ = true;
                // No rates are read in bulk here; only the set of products with purchase lines is
                // kept, and rateOf() works out each revised rate when asked.
                bought_ = productsWithLinesOf(s_, s_.cnDat, purchaseKinds, rateRead);
                break;
        }
        if (failed()) return false;
        fallBack_ = true;
        opening_ = openingKindRates(s_, OpeningRateTable::Stock, rateRead);
        // Only the valuation report fills the last resort. For the moving items the hash stays
        // empty and its look-up in rateOf() gives 0.
        if (!failed() && valuation)
            lastResort_ =
                lastRatesByProduct(s_, s_.cnDat, rq_.to, kLastResortRateKinds,
                                   QStringLiteral("Tns"), QStringLiteral("Pur"), rateRead);
        return !failed();
    }

    // Takes the first rate that is not 0: the method's own, then the opening rate, then the last
    // resort. With a method rate of 0 and an opening rate of 12.5 the result is 12.5. A stored
    // rate of 0 is treated just like a missing one.
    double rateOf(long long prdId) {
        double rate = rates_.value(prdId, 0.0);
        // Products without purchase lines skip this per-product look-up and go straight to the
        // fall-backs.
        if (revised_ && bought_.contains(prdId))
            rate = GetRevisedRate(s_, s_.cnDat, rq_.to, prdId, kValuationPurchaseKinds, 0, told_);
        if (fallBack_ && rate == 0.0) rate = opening_.value(prdId, 0.0);
        if (fallBack_ && rate == 0.0) rate = lastResort_.value(prdId, 0.0);
        return rate;
    }

  private:
    // The session, request and result are held by reference and must outlive this object.
    const Session& s_;
    const StockValueRequest& rq_;
    WriteResult& told_;
    QHash<long long, double> rates_, opening_, lastResort_;
    QSet<long long> bought_;
    bool revised_ = false, fallBack_ = false;
};

// The values appended per product in BuildStockValueRun() must keep this order, and their count
// per product must equal the number of columns.
const QStringList kValueColumns = {QStringLiteral("TempTbl1Id"), QStringLiteral("PrdGrpId"),
                                   QStringLiteral("PrdId"),      QStringLiteral("BalQty"),
                                   QStringLiteral("Rate"),       QStringLiteral("TotQty")};

}  // namespace

// All reading is done before ReplaceWorkRun() is called, so a failed read returns early with the
// previous run untouched. A company or group without products still replaces the run, by one
// without rows.
WriteResult BuildStockValueRun(const Session& s, const StockValueRequest& rq, long long& runId,
                               const RunProgress& progress) {
    WriteResult st;
    QList<ValueProduct> products;
    if (!readValueProducts(s, rq.groupId, products, st)) return st;
    QVariantList rows;
    if (!products.isEmpty()) {
        const int n = s.intSelNewId, y = s.intSelOldId;
        const bool valuation = rq.report == StockValueReport::Valuation;
        const bool nonMoving = rq.report == StockValueReport::NonMoving;
        // The valuation has no period, so its range shrinks to the as-on date alone and rq.from is
        // ignored.
        const QDate from = valuation ? rq.to : rq.from;
        WriteResult read;
        const QHash<long long, double> stock = storeStockByProduct(
            s, from, rq.to, s.cnDat, nonMoving ? QStringLiteral("Op") : QStringLiteral("Cl"), n, y,
            false, read);
        QHash<long long, double> receipts, issues;
        // Each read is tried only while the earlier ones succeeded. For a valuation both hashes
        // stay empty, so TotQty is written as 0.
        if (!valuation && read)
            receipts =
                movementQtyByProduct(from, rq.to, s.cnDat, QStringLiteral("Rec"), n, y, read);
        if (!valuation && read)
            issues = movementQtyByProduct(from, rq.to, s.cnDat, QStringLiteral("Iss"), n, y, read);
        if (!read) {
            st.fail(read.error);
            return st;
        }
        // `st` is handed over to collect the notes of the revised-rate look-ups, so it can already
        // hold notes when the run is written.
        ValueRates rates(s, rq, st);
        DbError re;
        if (!rates.read(re)) {
            st.fail(re);
            return st;
        }
        const int total = int(products.size());
        int done = 0;
        for (const ValueProduct& p : products) {
            if (progress) progress(done++, total);
            // Each quantity and their sum are kept in single precision.
            const float rct = float(receipts.value(p.prdId, 0.0));
            const float isu = float(issues.value(p.prdId, 0.0));
            // Tests both quantities, not their sum: receipts of 5 and issues of -5 add up to 0 but
            // still count as movement.
            if (nonMoving && (rct != 0.0f || isu != 0.0f)) continue;
            // Being a float sum, it can differ from the exact one for large quantities: 16777216
            // plus 1 stays 16777216.
            const float moved = rct + isu;
            // The leading 0 only holds the place of the run number, which is not known until
            // ReplaceWorkRun() calls the writer below.
            rows << 0 << p.groupId << p.prdId << stock.value(p.prdId, 0.0) << rates.rateOf(p.prdId)
                 << double(moved);
        }
        if (progress) progress(total, total);
    }
    st.take(ReplaceWorkRun(s.cnWork, kStockValueTable, runId,
                           [&](RowWriter& work, long long run, WriteResult& w) {
                               if (rows.isEmpty()) return;
                               const int width = int(kValueColumns.size());
                               // Puts the run number into the first column of each row; with six
                               // columns these are the list positions 0, 6, 12 and so on.
                               for (int i = 0; i < rows.size(); i += width) rows[i] = run;
                               work.insertRows(kStockValueTable.table, kValueColumns, rows, w);
                           }));
    return st;
}

// A leading minus sorts descending, so the largest movement comes first; a plus sorts ascending.
// An empty string means no sort field is to be set.
QString StockValueSortField(StockValueReport report) {
    switch (report) {
        case StockValueReport::FastMoving:
            return QStringLiteral("-{TempTbl1.TotQty}");
        case StockValueReport::SlowMoving:
            return QStringLiteral("+{TempTbl1.TotQty}");
        default:
            return QString();
    }
}

ReportRunSettings StockValueReportRun(const Session& s, const StockValuePrint& p) {
    ReportRunSettings run;
    // No viewer options here, but the preview is still set maximised.
    run.windowState = 2;
    run.selectionFormula = QStringLiteral("{tempTbl1.TempTbl1Id} = ") + QString::number(p.runId);
    run.reportFileName = templatePath(s, QStringLiteral("RptStkVal.rpt"));
    if (p.output.destination == OutputDestination::Printer)
        run.destination = ReportDestination::Printer;
    if (p.output.destination == OutputDestination::File) {
        run.destination = ReportDestination::File;
        run.printFileName = p.output.fileName.trimmed();
    }
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    const QString to = p.to.toString(QStringLiteral("dd/MM/yyyy"));
    // Ends with the closing quote of the heading's string literal, which the headings below open.
    // A fast moving heading thus reads RptHdng= 'Fast Moving Items Report From 01/04/2024 To
    // 31/03/2025'. The valuation heading uses only the end date and adds its own quote.
    const QString period =
        p.from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" To ") + to + u'\'';
    switch (p.report) {
        case StockValueReport::Valuation:
            run.formulas.insert(
                6, QStringLiteral("RptHdng= 'Stock Valuation Report As On Date ") + to + u'\'');
            break;
        case StockValueReport::FastMoving:
            run.formulas.insert(
                6, QStringLiteral("RptHdng= 'Fast Moving Items Report From ") + period);
            break;
        case StockValueReport::SlowMoving:
            run.formulas.insert(
                6, QStringLiteral("RptHdng= 'Slow Moving Items Report From ") + period);
            break;
        case StockValueReport::NonMoving:
            run.formulas.insert(6,
                                QStringLiteral("RptHdng= 'Non Moving Items Report From ") + period);
            break;
    }
    addDataFiles(run.dataFiles, s, DataFile::Masters, 0, 1);
    addDataFiles(run.dataFiles, s, DataFile::Work, 2, 2);
    return run;
}

// The sort field is not part of the run settings, so it is set on the runner directly, after the
// reset and the settings and before the run.
ReportError ProduceStockValueReport(ReportRunner& runner, const Session& s,
                                    const StockValuePrint& p) {
    runner.Reset();
    StockValueReportRun(s, p).applyTo(runner);
    const QString sort = StockValueSortField(p.report);
    if (!sort.isEmpty()) runner.setSortField(0, sort);
    return runner.run();
}

}  // namespace hal
