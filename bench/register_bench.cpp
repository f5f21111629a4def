// The date-wise register of the sales invoices (kind 165) over the whole
// year of 1,000,000 stock lines: the rows its template reads through the
// report runner's query (no layout: the masters joined, the rows in order),
// against a raw scan of the same invoice headers and lines in the same run.
// The consumption run of the year's issues to production and dispatches for
// process (each line at its product's weighted rate of the day, written to
// the work table) against a raw grouped scan of the same lines.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

#include "core/session.h"
#include "in_turns.h"
#include "platform/database.h"
#include "printing/report_data.h"
#include "reports/consumption.h"
#include "reports/document_register.h"
#include "schema/schema.h"
#include "stock_year.h"
#include "targets.h"

using namespace hal;

namespace {

// The year's stock documents also as document headers and lines, with the
// masters the register's template joins, once.
Session& registerYear() {
    static bool ready = false;
    Session& s = bench::stockYearWithMasters();
    if (ready) return s;
    ready = true;
    if (!execSql(s.cnDat,
                 QStringLiteral("INSERT INTO SP (SPId, NewId, OldId, DocId, DocDate, DocPref, "
                                "DocNo, Act1Id, CustId) SELECT SF1Id, NewId, OldId, DocId, "
                                "DocDate, 'D', SF1Id, PartyId, PartyId FROM SF1")) ||
        !execSql(s.cnDat,
                 QStringLiteral("INSERT INTO SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate, "
                                "UnitId) SELECT SF2Id, SF1Id, SrNo, PrdId, Qty, 10, 1 FROM SF2")))
        qFatal("Could not copy the documents");
    s.strDatDbPath = bench::stockYear().dir.filePath(QStringLiteral("T11.sdb"));
    bench::releaseAfterRun([&s] { s.cnMst = QSqlDatabase(); });
    return s;
}

// The invoices' headers and lines straight through SQLite, every value of
// the columns the register prints read and kept as the runner keeps its rows.
void BM_RawInvoiceLineScan(benchmark::State& state) {
    Session& s = registerYear();
    for (auto _ : state) {
        QSqlQuery q = runQuery(
            s.cnDat,
            QStringLiteral("SELECT H.DocDate, H.SPId, L.SrNo, H.DocPref, H.DocNo, H.Act1Id, "
                           "L.PrdId, L.Qty, L.UnitId, L.Rate FROM SP H JOIN SPDet L ON L.SPId = "
                           "H.SPId WHERE H.NewId = 1 AND H.OldId = 1 AND H.DocId = 165 AND "
                           "H.DocDate >= ? AND H.DocDate <= ?"),
            {s.dtFinYrFr.toString(Qt::ISODate), s.dtFinYrTo.toString(Qt::ISODate)});
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            row.reserve(10);
            for (int i = 0; i < 10; ++i) row.append(q.value(i));
            rows.append(row);
        }
        state.counters["rows"] = double(rows.size());
    }
}
BENCHMARK(BM_RawInvoiceLineScan)->Unit(benchmark::kMillisecond);

void BM_SalesDateWiseRegisterRows(benchmark::State& state) {
    Session& s = registerYear();
    RegisterRequest rq;
    rq.kind = 165;
    rq.from = s.dtFinYrFr;
    rq.to = s.dtFinYrTo;
    const ReportRunSettings run = RegisterReportRun(s, rq);
    WriteResult why;
    const std::optional<ReportTemplate> t = loadReportTemplate(run.reportFileName, why);
    if (!t) qFatal("%s", qPrintable(why.message()));
    ReportInputs in;
    in.selectionFormula = run.selectionFormula;
    in.formulas = run.formulas;
    in.dataFiles = run.dataFiles;
    for (auto _ : state) {
        ReportDataSource source;
        ReportDataRows rows;
        ReportError e;
        if (!source.fetch(*t, in, &rows, &e)) state.SkipWithError(qPrintable(e.description));
        state.counters["rows"] = double(rows.rows.size());
    }
}
BENCHMARK(BM_SalesDateWiseRegisterRows)->Unit(benchmark::kMillisecond);

// The year with a weighted rate of every product on every tenth day and a
// work database, once.
Session& consumptionYear() {
    static bool ready = false;
    Session& s = registerYear();
    if (ready) return s;
    ready = true;
    if (!execSql(s.cnDat,
                 QStringLiteral("INSERT INTO WTRate (WTRId, NewId, WTDate, PrdId, BalQty, WTRate) "
                                "WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d "
                                "WHERE n < 36) SELECT (P.PrdId - 1) * 37 + d.n + 1, 1, "
                                "date(julianday(?) + d.n * 10), P.PrdId, 0, 10 + d.n * 0.25 FROM "
                                "(SELECT DISTINCT PrdId FROM SF2) P CROSS JOIN d"),
                 {s.dtFinYrFr.toString(Qt::ISODate)}))
        qFatal("Could not write the weighted rates");
    s.strWorkDbPath = bench::stockYear().dir.filePath(QStringLiteral("DataWork.mdb"));
    if (!schema::createDatabaseFile(s.strWorkDbPath, schema::Role::Work).ok)
        qFatal("Could not create the work database");
    s.cnWork = openDatabase(QStringLiteral("benchConsumptionWork"), s.strWorkDbPath);
    bench::releaseAfterRun([&s] { s.cnWork = QSqlDatabase(); });
    return s;
}

// The consumption run, timed in turns with the year's lines of kinds 179 and
// 130 grouped by product straight through SQLite.
void BM_ConsumptionRun(benchmark::State& state) {
    Session& s = consumptionYear();
    long long runId = 0;
    const QVariantList period{s.dtFinYrFr.toString(Qt::ISODate),
                              s.dtFinYrTo.addDays(1).toString(Qt::ISODate)};
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            const WriteResult st = BuildConsumptionRun(s, s.dtFinYrFr, s.dtFinYrTo, 0, runId);
            return st ? QString() : st.error.description;
        },
        [&] {
            QSqlQuery q = runQuery(
                s.cnDat,
                QStringLiteral("SELECT L.PrdId, count(*), sum(L.Qty) FROM SP H JOIN SPDet L ON "
                               "L.SPId = H.SPId WHERE H.NewId = 1 AND H.OldId = 1 AND H.DocId IN "
                               "(179, 130) AND H.DocDate >= ? AND H.DocDate < ? GROUP BY L.PrdId"),
                period);
            double lines = 0;
            while (q.next()) lines += q.value(1).toDouble();
            benchmark::DoNotOptimize(lines);
            return QString();
        });
    QSqlQuery q =
        runQuery(s.cnWork, QStringLiteral("SELECT count(*) FROM Cons WHERE ConsId = ?"), {runId});
    state.counters["rows"] = q.next() ? q.value(0).toDouble() : 0;
    q = QSqlQuery();
    // The window's close deletes its run, so that the next repetition's
    // window does not start over the rows of this one.
    if (!DeleteWorkRun(s.cnWork, kConsumptionTable, runId)) qFatal("Could not delete the run");
}
BENCHMARK(BM_ConsumptionRun)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int status = bench::runBenchmarks(
        argc, argv,
        {{"Date-wise register of the year's sales invoices, rows its template reads",
          "BM_SalesDateWiseRegisterRows", "BM_RawInvoiceLineScan", "raw scan of its invoice lines",
          3.0},
         {"Consumption run of the year's issues to production and dispatches for process",
          "BM_ConsumptionRun", bench::rawOf("BM_ConsumptionRun"), "raw grouped scan of those lines",
          3.0}});
    bench::releaseStockYear();
    return status;
}
