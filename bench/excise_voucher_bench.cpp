// Opening the excise purchase voucher window on masters of 20,000 accounts
// and 50,000 products, its party, manufacturer, product and unit lists
// filled, against the raw reads of the same rows in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <memory>

#include "bench_prompter.h"
#include "company_year.h"
#include "platform/database.h"
#include "purchase/excise_voucher.h"
#include "purchase/excise_voucher_screen.h"
#include "sql_replay.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr int kAccounts = 20000;
constexpr int kProducts = 50000;

// Null until masters() first runs, and null again once the release callback has deleted the
// company.
bench::GeneratedCompany* company = nullptr;

// Built on the first call and shared by both benchmarks, so the window and the raw reads see the
// same rows. It asks for 0 documents, since only the masters are read.
bench::GeneratedCompany& masters() {
    if (company) return *company;
    company = new bench::GeneratedCompany;
    bench::GeneratorOptions o;
    o.parties = kAccounts;
    o.products = kProducts;
    bench::makeGeneratedCompany(*company, QStringLiteral("bench-voucher"), 0, o);
    // The generated parties stand in a group of suppliers, which the lists take.
    runQuery(company->session->cnMst,
             QStringLiteral("Insert or replace into ActGrpMst (ActGrpId, NewId, OldId, "
                            "ActGrpName, ActGrpType) values (4, 0, 0, 'SUPPLIERS', 'SUPL')"));
    bench::releaseAfterRun([] {
        delete company;
        company = nullptr;
    });
    return *company;
}

// The window is built and destroyed inside the loop, so each timed pass includes its teardown as
// well as filling its lists.
void BM_OpenVoucher(benchmark::State& state) {
    Session& s = *masters().session;
    int listed = 0;
    for (auto _ : state) {
        FrmPurchase w(s);
        // The combo is looked up by object name, so CmbParty must stay the name the window gives
        // it.
        listed = w.findChild<QComboBox*>(QStringLiteral("CmbParty"))->count();
        benchmark::DoNotOptimize(listed);
    }
    // Without this check a window that left its party list short would pass as a fast one.
    if (listed < kAccounts) state.SkipWithError("the party list missed accounts");
}
// MinTime(1.0) adds "/min_time:1.000" to the benchmark's name, and main() looks it up by that full
// name, so the two must change together.
BENCHMARK(BM_OpenVoucher)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RawListReads(benchmark::State& state) {
    Session& s = *masters().session;
    // Values bind by position: 1 goes to NewId, then the account types fill the six places of the
    // "in" list, seven values in all.
    QVariantList accounts = {1};
    for (const QString& t : hal::exciseAccountTypes()) accounts << t;
    const QString account = QStringLiteral(
        "Select ActMst.ActId, ActMst.ActName from ActMst inner join ActGrpMst on "
        "ActGrpMst.ActGrpId = ActMst.ActGrpId where ActMst.NewId = ? and ActGrpMst.ActGrpType "
        "in (?, ?, ?, ?, ?, ?) order by ActMst.ActName");
    // Both account lists read the accounts, as the window's do.
    bench::RawStatements raw(
        s.cnMst,
        {{account, accounts},
         {account, accounts},
         {QStringLiteral("Select PrdName from PrdMst where NewId = ? order by PrdName"), {1}},
         {QStringLiteral("Select UnitSName from UnitMst order by UnitSName"), {}}});
    for (auto _ : state) {
        const QString error = raw.run();
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_RawListReads)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when QApplication is constructed, so this must come first;
    // offscreen lets the widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchPrompter prompter;
    setAppPrompter(&prompter);
    return bench::runBenchmarks(
        argc, argv,
        {{"opening the excise purchase voucher on 20,000 accounts and 50,000 products",
          "BM_OpenVoucher/min_time:1.000", "BM_RawListReads/min_time:1.000",
          "raw reads of its lists", 3.0}});
}
