// The reprocess of the automatic issues of a year's sales invoices: 10,000
// invoices of five lines (50,000 lines), 500 of the 600 products with a bill
// of two inputs, their issues already booked once and rebuilt in place,
// against one grouped scan joining those lines with their newest bills'
// inputs straight through SQLite in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include "company_year.h"
#include "platform/database.h"
#include "production/auto_entry_reprocess.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kInvoices = 10000;
constexpr int kLinesPerInvoice = 5, kProducts = 600, kBilledProducts = 500;
const QDate kYearFrom(2024, 4, 1), kYearTo(2025, 3, 31);

bench::GeneratedCompany* reprocessCompany() {
    static bench::GeneratedCompany* made = nullptr;
    if (made) return made;
    made = new bench::GeneratedCompany;
    bench::GeneratorOptions o;
    o.products = kProducts;
    o.linesPerDocument = kLinesPerInvoice;
    o.docId = 165;
    bench::makeGeneratedCompany(*made, QStringLiteral("benchReprocess"), kInvoices, o);
    Session& s = *made->session;
    // One bill per billed product, of an output quantity of 20, from two of
    // the products that have none.
    sqlite3* mst = sqliteHandle(s.cnMst);
    sqlite3_exec(mst, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* head = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(mst,
                       "INSERT INTO BOM1 (BOM1Id, NewId, LocId, DocPref, DocNo, DocDate, OPPrdId, "
                       "OpQty, OPUnitId) VALUES (?1, 1, 0, 'BM', ?1, '2024-04-01', ?1, 20, 1)",
                       -1, &head, nullptr);
    sqlite3_prepare_v2(mst,
                       "INSERT INTO BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, IPUnitId, Rate) "
                       "VALUES (?, ?, ?, ?, 3, 1, 10)",
                       -1, &line, nullptr);
    long long lineId = 0;
    for (int p = 1; p <= kBilledProducts; ++p) {
        sqlite3_bind_int64(head, 1, p);
        sqlite3_step(head);
        sqlite3_reset(head);
        for (int i = 1; i <= 2; ++i) {
            sqlite3_bind_int64(line, 1, ++lineId);
            sqlite3_bind_int64(line, 2, p);
            sqlite3_bind_int(line, 3, i);
            sqlite3_bind_int64(line, 4, kBilledProducts + 1 + (p + i * 37) % 100);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(head);
    sqlite3_finalize(line);
    if (sqlite3_exec(mst, "COMMIT; ANALYZE", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("Could not fill the bills of material: %s", sqlite3_errmsg(mst));
    // The year's automatic issues booked once, as the invoices' saves did.
    const production::AutoEntryRun first = production::ReprocessAutoIssues(s, kYearFrom, kYearTo);
    if (first.found != kInvoices || !first.failures.isEmpty())
        qFatal("The first reprocess failed: %s", qPrintable(first.failures.join(QLatin1Char(' '))));
    sqlite3_exec(sqliteHandle(s.cnDat), "ANALYZE", nullptr, nullptr, nullptr);
    bench::releaseAfterRun([] {
        delete made;
        made = nullptr;
    });
    return made;
}

// The baseline: every invoice line of the period joined with the inputs of
// its product's newest bill on the invoice's date, the quantities each
// invoice issues of each input added up.
void BM_RawInvoiceBillInputScan(benchmark::State& state) {
    bench::GeneratedCompany& c = *reprocessCompany();
    sqlite3* db = nullptr;
    const QByteArray year = c.dir.filePath(QStringLiteral("T11.sdb")).toUtf8();
    const QByteArray masters = c.dir.filePath(QStringLiteral("M1.sdb")).toUtf8();
    if (sqlite3_open_v2(year.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("the year file does not open");
        return;
    }
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS M", -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, masters.constData(), int(masters.size()), SQLITE_STATIC);
    sqlite3_step(attach);
    sqlite3_finalize(attach);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(
            db,
            "SELECT D.SPId, I.IPPrdId, sum(D.Qty * I.IPQty / B.OpQty) FROM SP S "
            "JOIN SPDet D ON D.SPId = S.SPId "
            "JOIN M.BOM1 B ON B.OPPrdId = D.PrdId AND B.NewId = S.NewId AND B.DocDate = "
            "(SELECT max(X.DocDate) FROM M.BOM1 X WHERE X.OPPrdId = D.PrdId AND X.NewId = "
            "S.NewId AND X.DocDate <= substr(S.DocDate, 1, 10)) "
            "JOIN M.BOM2 I ON I.BOM1Id = B.BOM1Id "
            "WHERE S.NewId = 1 AND S.DocId = 165 AND substr(S.DocDate, 1, 10) BETWEEN ? AND ? "
            "GROUP BY D.SPId, I.IPPrdId",
            -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const QByteArray from = kYearFrom.toString(Qt::ISODate).toLatin1();
    const QByteArray to = kYearTo.toString(Qt::ISODate).toLatin1();
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, to.constData(), int(to.size()), SQLITE_STATIC);
        double total = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) total += sqlite3_column_double(stmt, 2);
        sqlite3_reset(stmt);
        if (total <= 0) state.SkipWithError("no input issued");
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_RawInvoiceBillInputScan)->Unit(benchmark::kMillisecond);

void BM_ReprocessAutoIssues(benchmark::State& state) {
    Session& s = *reprocessCompany()->session;
    for (auto _ : state) {
        const production::AutoEntryRun run = production::ReprocessAutoIssues(s, kYearFrom, kYearTo);
        if (run.found != kInvoices || !run.failures.isEmpty())
            state.SkipWithError("the reprocess failed");
    }
}
BENCHMARK(BM_ReprocessAutoIssues)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Reprocess of 10,000 invoices (50,000 lines)", "BM_ReprocessAutoIssues/iterations:1",
          "BM_RawInvoiceBillInputScan",
          "one grouped scan joining those lines with their bills' inputs", 15.0}});
}
