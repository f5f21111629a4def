/*
 * Works out the bank stock statement's figures and describes the report run that prints them.
 * BuildBankStockRun reads the product ids, then closing stock, receipts, issues and, when asked
 * for, the rates as hashes keyed by product, and joins them in memory into one flat list of
 * values. These reads are finished before ReplaceWorkRun is called, so a failed one returns with
 * the caller's run id untouched. BankStockReportRun selects the written rows by that run id, so it
 * belongs after a successful build.
 */
#include "reports/bank_stock.h"

#include <QSqlQuery>
#include <optional>

#include "core/query.h"
#include "core/session.h"
#include "core/work_run.h"
#include "platform/database.h"
#include "platform/sql_functions.h"
#include "printing/product_rates.h"
#include "reports/stock_movement_print.h"
#include "stock/movement_qty.h"
#include "stock/stock_valuation.h"
#include "stock/store_stock.h"
#include "stock/weighted_rate.h"
#include "store/last_values.h"

namespace hal {

namespace {

// An error with number 0 and no description counts as none, which lets bankRates carry a DbError
// it may never fill.
bool bankFailed(const DbError& e) {
    return e.number != 0 || !e.description.isEmpty();
}

// The products of the ticked groups, by id.
bool readBankProducts(const Session& s, const QList<long long>& groupIds, QList<long long>& out,
                      WriteResult& st) {
    // One "?" is made per group, and the values follow in the same order after NewId, because they
    // are bound by position: groups 4 and 9 give "IN (?, ?)" with NewId, 4, 9. The caller skips
    // this function when no group is ticked, as "IN ()" would have nothing to match.
    QStringList marks;
    QVariantList values{s.intSelNewId};
    for (long long id : groupIds) {
        marks << QStringLiteral("?");
        values << id;
    }
    QSqlQuery q =
        runQuery(s.cnMst,
                 QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND PrdGrpId "
                                "IN (") +
                     marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY PrdId"),
                 values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return false;
    }
    while (q.next()) out << q.value(0).toLongLong();
    return true;
}

// The rate of every product by the method, before the mark-up.
bool bankRates(const Session& s, const BankStockRequest& rq, QHash<long long, double>& rates,
               WriteResult& st) {
    // Holds the first failure met by either read below; st is touched at the end of the function,
    // once the outcome is known.
    DbError e;
    WriteResult rateRead;  // the rate look-ups' failure
    // Purchase methods fill a missing rate from the opening stock's rates. The two sales methods
    // turn this off, so a product without a sales rate ends up at 0.
    bool fallBack = true;
    switch (rq.method) {
        case ValueMethod::LastPurchase:
            rates = lastRatesByProduct(s, s.cnDat, rq.to, kPurchaseRateKinds, QStringLiteral("Tns"),
                                       QStringLiteral("Pur"), rateRead);
            break;
        case ValueMethod::LastSales:
            rates = lastRatesByProduct(s, s.cnDat, rq.to, kSalesRateKinds, QStringLiteral("Tns"),
                                       QStringLiteral("Sal"), rateRead);
            fallBack = false;
            break;
        case ValueMethod::MasterPurchase:
            rates = lastRatesByProduct(s, s.cnMst, rq.to, QString(), QStringLiteral("Mst"),
                                       QStringLiteral("Pur"), rateRead);
            break;
        case ValueMethod::MasterSales:
            rates = lastRatesByProduct(s, s.cnMst, rq.to, QString(), QStringLiteral("Mst"),
                                       QStringLiteral("Sal"), rateRead);
            fallBack = false;
            break;
        // The revised purchase rate, and whatever method is not named above, is worked out from
        // the year's documents.
        default:
            rates = bankRevisedRates(s, s.cnDat, rq.to, kPurchaseRateKinds, rateRead);
            break;
    }
    if (!rateRead) e = rateRead.error;
    // The opening rates are read when the first read went well, so its error is not overwritten by
    // a later one.
    if (!bankFailed(e) && fallBack) {
        const QHash<long long, double> opening =
            openingKindRates(s, OpeningRateTable::Stock, rateRead);
        if (!rateRead) e = rateRead.error;
        // A rate that is absent and a rate of exactly 0 are treated alike. With rates {7: 12.5, 8:
        // 0} and opening rates {7: 10, 8: 9, 9: 4} the result is {7: 12.5, 8: 9, 9: 4}.
        for (auto it = opening.begin(); it != opening.end(); ++it)
            if (rates.value(it.key(), 0.0) == 0.0) rates.insert(it.key(), it.value());
    }
    if (bankFailed(e)) {
        st.fail(e);
        return false;
    }
    return true;
}

// The order must match the values appended per product in BuildBankStockRun. StkId has to stay
// first, because the run number is later written into the first place of each row, and the length
// of this list is the row's width.
const QStringList kBankColumns = {QStringLiteral("StkId"),  QStringLiteral("PrdId"),
                                  QStringLiteral("OpQty"),  QStringLiteral("ClStk"),
                                  QStringLiteral("RctQty"), QStringLiteral("IsuQty"),
                                  QStringLiteral("Rate")};

}  // namespace

double BankMarkUpPercent(const QString& text) {
    return accessVal(text);
}

QHash<long long, double> bankRevisedRates(const Session& s, const QSqlDatabase& cn,
                                          const QDate& date, const QString& kinds,
                                          WriteResult& st) {
    // The values go in the order of the statement's question marks: the two ids, the date, then
    // the kinds. A kinds text of "3, 5" adds "?, ?" and the numbers 3 and 5.
    QStringList marks;
    QVariantList values{s.intSelNewId, s.intSelOldId, date};
    for (const QString& kind : kinds.split(u',', Qt::SkipEmptyParts)) {
        marks << QStringLiteral("?");
        values << kind.trimmed().toInt();
    }
    QHash<long long, double> rates;
    QSqlQuery q = runQuery(
        cn,
        QStringLiteral("SELECT D.PrdId, D.Qty, D.Rate, D.Disc1Val, D.Disc2Val, H.DiscRate, "
                       "H.STaxRate, H.AddOthRate, H.LessOthRate FROM SP H JOIN SPDet D ON "
                       "D.SPId = H.SPId WHERE H.NewId = ? AND H.OldId = ? AND H.DocDate <= ? "
                       "AND H.DocId IN (") +
            marks.join(QStringLiteral(", ")) +
            QStringLiteral(") ORDER BY H.DocDate, H.SPId, D.SPDetId"),
        values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cn));
        return {};
    }
    // The rows come oldest first: the newest line of a product is its last.
    while (q.next()) {
        const double qty = ZTISNullNum(q.value(1));
        const double net =
            qty * ZTISNullNum(q.value(2)) - ZTISNullNum(q.value(3)) - ZTISNullNum(q.value(4));
        // The four header percentages are each taken of the same net, not of one another's result.
        // For 10 units at 50 with discounts of 20 and 30 the net is 450; with 10% discount, 5%
        // tax, 2% added and 1% deducted it becomes 450 - 45 + 22.5 + 9 - 4.5 = 432, or 43.2 a
        // unit.
        const double revised =
            net - net * ZTISNullNum(q.value(5)) / 100 + net * ZTISNullNum(q.value(6)) / 100 +
            net * ZTISNullNum(q.value(7)) / 100 - net * ZTISNullNum(q.value(8)) / 100;
        // QHash::insert replaces the product's earlier value, so the ORDER BY above decides which
        // line wins. A line of quantity 0 is stored as 0 rather than skipped, which also avoids
        // the division; bankRates then sees a missing rate and may put in the opening one.
        rates.insert(q.value(0).toLongLong(), qty != 0 ? revised / qty : 0.0);
    }
    return rates;
}

WriteResult BuildBankStockRun(const Session& s, const BankStockRequest& rq, long long& runId,
                              const RunProgress& progress) {
    WriteResult st;
    QList<long long> products;
    // Without a ticked group nothing is read, and the window's run is still replaced below, by one
    // with no rows.
    if (!rq.groupIds.isEmpty() && !readBankProducts(s, rq.groupIds, products, st)) return st;
    QVariantList rows;
    if (!products.isEmpty()) {
        // The three stock reads share this result, and each later one runs only while it is still
        // good, so the first failure is the one returned.
        WriteResult e;
        const int n = s.intSelNewId, y = s.intSelOldId;
        const QHash<long long, double> closing =
            storeStockByProduct(s, rq.from, rq.to, s.cnDat, QStringLiteral("Cl"), n, y, false, e);
        QHash<long long, double> receipts, issues, rates;
        if (e)
            receipts =
                movementQtyByProduct(rq.from, rq.to, s.cnDat, QStringLiteral("Rec"), n, y, e);
        if (e)
            issues = movementQtyByProduct(rq.from, rq.to, s.cnDat, QStringLiteral("Iss"), n, y, e);
        if (!e) {
            st.fail(e.error);
            return st;
        }
        if (rq.withRate && !bankRates(s, rq, rates, st)) return st;
        const int total = int(products.size());
        int done = 0;
        for (long long prdId : products) {
            if (progress) progress(done++, total);
            const double cl = closing.value(prdId, 0.0);
            // ZeroOrBelow keeps closings of 0 and -2 and drops 3; AboveZero does the reverse; All
            // passes both tests. Progress is counted before this, so dropped products still move
            // the bar.
            if ((rq.closing == ClosingFilter::ZeroOrBelow && cl > 0) ||
                (rq.closing == ClosingFilter::AboveZero && cl <= 0))
                continue;
            const double rct = receipts.value(prdId, 0.0), isu = issues.value(prdId, 0.0);
            double rate = rq.withRate ? rates.value(prdId, 0.0) : 0.0;
            // A mark-up of 5 turns a rate of 40 into 42, and -10 turns it into 36. Without rates
            // the 0 stays 0 whatever the box holds.
            if (rq.markUp != 0) rate += rate * rq.markUp / 100;
            // The leading 0 holds the place of the run number, which is not known yet. The opening
            // stock is worked back from the closing: a closing of 20 with 15 received and 5 issued
            // gives 20 - 15 + 5 = 10.
            rows << 0 << prdId << cl - rct + isu << cl << rct << isu << rate;
        }
        if (progress) progress(total, total);
    }
    return ReplaceWorkRun(s.cnWork, kStockMovementTable, runId,
                          [&](RowWriter& work, long long run, WriteResult& w) {
                              if (rows.isEmpty()) return;
                              const int width = int(kBankColumns.size());
                              // Steps from row start to row start in the flat list, indexes 0, 7,
                              // 14 and so on, and puts the new run number over the placeholder.
                              for (int i = 0; i < rows.size(); i += width) rows[i] = run;
                              work.insertRows(kStockMovementTable.table, kBankColumns, rows, w);
                          });
}

ReportRunSettings BankStockReportRun(const Session& s, const BankStockPrint& p) {
    ReportRunSettings run;
    // Ids enter the selection as numbers only.
    run.selectionFormula = QStringLiteral("{StkMnt.StkId} = ") + QString::number(p.runId);
    // A source id of 0 or less leaves the supplier out of the selection, and formula 6 then reads
    // "All". Run 12 with supplier 40 selects "{StkMnt.StkId} = 12 And {PrdSource.ActId} = 40"; the
    // added text needs its leading space.
    if (p.sourceId > 0)
        run.selectionFormula +=
            QStringLiteral(" And {PrdSource.ActId} = ") + QString::number(p.sourceId);
    run.reportFileName = templatePath(
        s, p.withRate ? QStringLiteral("rptBnkStVal.rpt") : QStringLiteral("rptBnkStkSt.rpt"));
    if (p.output.destination == OutputDestination::Printer)
        run.destination = ReportDestination::Printer;
    if (p.output.destination == OutputDestination::File) {
        // The file name is the fixed one shared with the stock movement report; the name in
        // p.output is not used.
        run.destination = ReportDestination::File;
        run.printFileName = kStockMovementFile;
    }
    run.formulas.insert(0, QStringLiteral("DateValues = 'From date : ") +
                               p.from.toString(QStringLiteral("dd/MM/yyyy")) +
                               QStringLiteral("    To Date : ") +
                               p.to.toString(QStringLiteral("dd/MM/yyyy")) + u'\'');
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    run.formulas.insert(6,
                        formulaSlot(QStringLiteral("PrdSource"),
                                    QStringLiteral("Source of the Product/Supplier : ") +
                                        (p.sourceId > 0 ? p.sourceText : QStringLiteral("All"))));
    // Written without quotes, so that the formula is a number and not a text like those before it.
    run.formulas.insert(7, QStringLiteral("SourceId= ") + QString::number(p.sourceId));
    // The last two arguments are the first and last table positions, both included; together the
    // three calls cover 0 to 5 without a gap.
    addDataFiles(run.dataFiles, s, DataFile::Masters, 0, 2);
    addDataFiles(run.dataFiles, s, DataFile::Work, 3, 3);
    // 5: the units the templates show.
    addDataFiles(run.dataFiles, s, DataFile::Masters, 4, 5);
    return run;
}

}  // namespace hal
