// A party's last document value in a year of 100,000 sales invoices
// (1,000,000 lines) against the raw indexed select of the same line.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include "company_year.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "store/last_values.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kInvoices = 100000;

struct LastValueYear {
    bench::GeneratedCompany company;
    ScriptedPrompter prompter;
};

LastValueYear& year() {
    static LastValueYear* y = nullptr;
    if (y) return *y;
    y = new LastValueYear;
    bench::makeGeneratedCompany(y->company, QStringLiteral("benchLastValue"), kInvoices, {});
    bench::releaseAfterRun([] {
        delete y;
        y = nullptr;
    });
    return *y;
}

// Parties taken in turn with a product each has bought (the generator gives
// party 1001 + k the products 10k + 1 to 10k + 10), so that every call finds
// its line and no single line stays cached.
long long partyOf(long long n) {
    return 1001 + n % 100;
}
long long productOf(long long n) {
    return 1 + (10 * (n % 100) + (n / 100) % 10) % 500;
}

void BM_PartyLastRate(benchmark::State& state) {
    LastValueYear& y = year();
    long long n = 0;
    WriteResult told;
    for (auto _ : state) {
        const double rate =
            GetPrtyLastDocValue(y.company.session->cnDat, productOf(n), 165, 1, 1, kLastDocLatest,
                                kPrtyDocRate, partyOf(n), QString(), false, told);
        benchmark::DoNotOptimize(rate);
        ++n;
    }
    if (!told.notes.isEmpty() || !told) state.SkipWithError("a read failed");
}
BENCHMARK(BM_PartyLastRate)->Unit(benchmark::kMicrosecond);

// The baseline: the same line by one prepared select on the indexes.
void BM_RawPartyLastRate(benchmark::State& state) {
    LastValueYear& y = year();
    sqlite3* db = sqliteHandle(y.company.session->cnDat);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT D.Rate FROM SP S JOIN SPDet D ON D.SPId = S.SPId WHERE "
                           "S.NewId = 1 AND D.PrdId = ?1 AND S.OldId = 1 AND S.DocId = 165 AND "
                           "S.Act1Id = ?2 ORDER BY S.DocDate DESC LIMIT 1",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    long long n = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(stmt, 1, productOf(n));
        sqlite3_bind_int64(stmt, 2, partyOf(n));
        double rate = 0;
        if (sqlite3_step(stmt) == SQLITE_ROW) rate = sqlite3_column_double(stmt, 0);
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(rate);
        ++n;
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_RawPartyLastRate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"a party's last sales rate in a year of 1,000,000 lines", "BM_PartyLastRate",
          "BM_RawPartyLastRate", "the raw indexed select of the same line", 2.0}});
}
