// The VAT computation of a year of 100,000 invoices (1,000,000 lines)
// against one raw grouped scan of the same lines by kind class, tax type and
// rate; and the reverse tax lookup of 5,000 products against the same
// look-ups made in raw SQL. Each pair is measured in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include "bench_prompter.h"
#include "company_year.h"
#include "platform/database.h"
#include "raw_scan.h"
#include "schema/schema.h"
#include "targets.h"
#include "tax/reverse_tax.h"
#include "tax/vat_computation.h"

using namespace hal;

namespace {

constexpr long long kDocuments = 100000;
constexpr int kProducts = 5000;
// The raw queries below spell these dates out as literals. Moving the period means changing those
// as well, or the two sides of a pair would read different rows.
const QDate kFrom(2024, 4, 1), kTo(2025, 3, 31);

bench::GeneratedCompany& company() {
    static std::unique_ptr<bench::GeneratedCompany> c;
    if (c) return *c;
    c = std::make_unique<bench::GeneratedCompany>();
    bench::releaseAfterRun([] { c.reset(); });
    bench::GeneratorOptions options;
    options.linesPerDocument = 10;
    options.products = kProducts;
    bench::makeGeneratedCompany(*c, QStringLiteral("vatbench"), kDocuments, options);
    Session& s = *c->session;
    s.cnDat2 = s.cnDat;
    s.cnMst2 = s.cnMst;
    // The reverse lookup needs a work database; the raw baseline writes its TempTax rows through
    // the same connection.
    const QString work = c->dir.filePath(QStringLiteral("DataWork.mdb"));
    if (!schema::createDatabaseFile(work, schema::Role::Work, 1).ok) qFatal("No work file");
    s.cnWork = openDatabase(QStringLiteral("vatbenchwork"), work);
    // VAT lines at the four rates and CST lines; every third product defines
    // its own rate, the others take the group's.
    execSql(
        s.cnDat,
        QStringLiteral("UPDATE SPDet SET PrdExt5 = CASE SPDetId % 5 WHEN 4 THEN '2' ELSE '1' END, "
                       "STax1Rate = CASE SPDetId % 4 WHEN 0 THEN 0 WHEN 1 THEN 4 WHEN 2 THEN 12.5 "
                       "ELSE 5 END, STax1Val = Qty * Rate / 25, Disc1Val = 0"));
    // Rows with DefType '1' hold a product's own rate, keyed by the product id. Their date lies
    // before the start of the year, so a search for rates dated up to 2024-04-01 finds them.
    execSql(s.cnMst, QStringLiteral(
                         "INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                         "TaxType, TaxRate, DefType) SELECT PrdId, 1, PrdId, 'G', '2024-01-01', 1, "
                         "4, '1' FROM PrdMst WHERE PrdId % 3 = 0"));
    // With DefType '2' the PrdId column holds a group id, here group 1. A product of that group
    // without a row of its own, such as 7 if it belongs there, ends up with 12.5. The id 1000000
    // keeps the row clear of the ones above, which use product ids as their own.
    execSql(s.cnMst, QStringLiteral(
                         "INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                         "TaxType, TaxRate, DefType) VALUES (1000000, 1, 1, 'G', '2024-01-01', 1, "
                         "12.5, '2')"));
    // Statistics are gathered only after the updates and inserts, so the planner sees the final
    // rows in both files.
    execSql(s.cnDat, QStringLiteral("Analyze"));
    execSql(s.cnMst, QStringLiteral("Analyze"));
    return *c;
}

void BM_VatComputation(benchmark::State& state) {
    Session& s = *company().session;
    for (auto _ : state) {
        // Declared inside the loop so that no iteration starts from the figures of the last one.
        tax::VatComputation run;
        tax::ComputeVatFigures(s, kFrom, kTo, run);
        // Guards against timing an empty computation, which would look very fast.
        if (run.figures.sal.exBas == 0.0) state.SkipWithError("No line was added");
        benchmark::DoNotOptimize(run.figures.payable(tax::kVat4));
    }
}
BENCHMARK(BM_VatComputation)->Unit(benchmark::kMillisecond);

// The lines of the year summed in SQLite by kind class, tax type and rate.
void BM_RawGroupedScan(benchmark::State& state) {
    sqlite3* db = sqliteHandle(company().session->cnDat);
    // The first matching WHEN decides the kind class, and a DocId in none of the lists, such as
    // 165, falls to class 3. Only the first character of PrdExt5 counts as the tax type. GROUP BY
    // can use K and T because SQLite accepts column aliases there.
    const char* sql =
        "SELECT CASE WHEN S.DocId IN (1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, "
        "123, 134, 150, 151, 170, 225) THEN 1 WHEN S.DocId IN (12, 81, 91, 97) THEN 2 WHEN "
        "S.DocId IN (11, 80, 90, 96, 231) THEN 4 ELSE 3 END AS K, substr(D.PrdExt5, 1, 1) AS T, "
        "D.STax1Rate, SUM(D.Qty * D.Rate - D.Disc1Val + D.EDVal + D.ECessVal + D.HECessVal), "
        "SUM(D.STax1Val), SUM(D.Qty * D.Rate - D.Disc1Val), SUM(D.EDVal), SUM(D.ECessVal), "
        "SUM(D.HECessVal) FROM SP AS S, SPDet AS D WHERE S.SPId = D.SPId AND S.DocDate >= "
        "'2024-04-01' AND S.DocDate <= '2025-03-31' AND S.NewId = 1 AND S.OldId = 1 GROUP BY K, "
        "T, D.STax1Rate";
    // Counted from 0, columns 0 to 2 of the query are the group keys and columns 3 to 8 are the
    // six sums.
    bench::measureRawScan(state, db, sql, 3, 8);
}
BENCHMARK(BM_RawGroupedScan)->Unit(benchmark::kMillisecond);

void BM_ReverseTaxLookup(benchmark::State& state) {
    Session& s = *company().session;
    bench::BenchPrompter prompter(MsgAnswer::Yes);
    long long run = 0;
    for (auto _ : state) {
        // The lookup object is made anew and discarded in each iteration, so its construction is
        // part of the measured time.
        tax::ReverseTaxLookup(s, kFrom, kTo, run, prompter).show(prompter);
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(BM_ReverseTaxLookup)->Unit(benchmark::kMillisecond);

// The products of the year, then per product the same look-ups level by
// level, and the rows written, straight through SQLite.
void BM_RawTaxLookups(benchmark::State& state) {
    Session& s = *company().session;
    sqlite3* dat = sqliteHandle(s.cnDat);
    sqlite3* mst = sqliteHandle(s.cnMst);
    sqlite3* work = sqliteHandle(s.cnWork);
    // On a failed prepare this marks the run as failed and returns null, which sqlite3_finalize
    // accepts as a no-op.
    auto prepare = [&state](sqlite3* db, const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        return stmt;
    };
    for (auto _ : state) {
        sqlite3_stmt* products = prepare(
            dat,
            "SELECT DISTINCT D.PrdId FROM SP S, SPDet D WHERE S.SPId = D.SPId AND S.NewId = 1 "
            "AND S.OldId = 1 AND S.DocDate >= '2024-04-01' AND S.DocDate <= '2025-03-31' "
            "ORDER BY D.PrdId");
        // One statement serves all three levels: DefType '1' goes with a product id, '2' with a
        // group id and '3' with a main group id, all bound to the PrdId column. The newest rate
        // dated no later than the first day of the year wins, and the higher PrtyWRateId breaks a
        // tie.
        sqlite3_stmt* level = prepare(
            mst,
            "SELECT TaxType, TaxRate FROM PrtyWRate WHERE PrdId = ? AND NewId = 1 AND "
            "RateDate <= '2024-04-01' AND TaxRate > 0 AND DefType = ? ORDER BY RateDate DESC, "
            "PrtyWRateId DESC LIMIT 1");
        sqlite3_stmt* group = prepare(mst, "SELECT PrdGrpId FROM PrdMst WHERE PrdId = ?");
        sqlite3_stmt* main = prepare(mst, "SELECT PrdGrpMnId FROM PrdGrpMst WHERE PrdGrpId = ?");
        sqlite3_stmt* insert = prepare(
            work,
            "INSERT INTO TempTax (TempId, PrdId, TaxType, TaxRate, PrdGrpId) VALUES (99, ?, "
            "?, ?, ?)");
        // Rewinds the statement before binding, since SQLite refuses to bind to one that is still
        // on a row. When it returns true the statement stays on that row, so its columns can be
        // read until the next reset. SQLITE_STATIC is enough because the callers pass string
        // literals, which outlive the statement.
        auto one = [](sqlite3_stmt* st, long long id, const char* def) {
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, id);
            if (def) sqlite3_bind_text(st, 2, def, 1, SQLITE_STATIC);
            return sqlite3_step(st) == SQLITE_ROW;
        };
        // Deleting the rows of the previous iteration keeps the table from growing from one to the
        // next. The open transaction gathers all the inserts into one commit.
        sqlite3_exec(work, "BEGIN; DELETE FROM TempTax WHERE TempId = 99", nullptr, nullptr,
                     nullptr);
        while (sqlite3_step(products) == SQLITE_ROW) {
            const long long prd = sqlite3_column_int64(products, 0);
            const long long grp = one(group, prd, nullptr) ? sqlite3_column_int64(group, 0) : 0;
            // The search goes from the narrowest level to the widest and stops at the first hit.
            // Product 6 has its own rate and needs one query; a product that is not a multiple of
            // 3 misses there and goes on to its group, then to its main group.
            sqlite3_stmt* found = one(level, prd, "1") ? level : nullptr;
            if (!found && one(level, grp, "2")) found = level;
            if (!found && one(main, grp, nullptr) && one(level, sqlite3_column_int64(main, 0), "3"))
                found = level;
            // A product with no rate at any level gets no row.
            if (!found) continue;
            sqlite3_reset(insert);
            sqlite3_bind_int64(insert, 1, prd);
            // Copying the SQLite value keeps its stored type. The level statement must still be on
            // its row here, so it may not be reset before both values are bound.
            sqlite3_bind_value(insert, 2, sqlite3_column_value(found, 0));
            sqlite3_bind_value(insert, 3, sqlite3_column_value(found, 1));
            sqlite3_bind_int64(insert, 4, grp);
            sqlite3_step(insert);
        }
        sqlite3_exec(work, "COMMIT", nullptr, nullptr, nullptr);
        // The statements are prepared again in the next iteration, so they are finalized here.
        // This also ends any read that the lookup statements still hold open on their last row.
        for (sqlite3_stmt* st : {products, level, group, main, insert}) sqlite3_finalize(st);
    }
}
BENCHMARK(BM_RawTaxLookups)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"VAT computation of a year of 100,000 invoices (1,000,000 lines)", "BM_VatComputation",
          "BM_RawGroupedScan", "one raw grouped scan by kind class, tax type and rate", 3.0},
         {"Reverse tax lookup of 5,000 products", "BM_ReverseTaxLookup", "BM_RawTaxLookups",
          "the same look-ups and rows in raw SQL", 3.0}});
}
