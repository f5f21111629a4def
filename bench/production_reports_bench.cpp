// The production reports over the year of 1,000,000 stock lines on 5,000
// products (stock_year.h), its movements written also as the documents they
// post (SP/SPDet, one line each, with the header's party), every product
// with a bill of three inputs, and its 2,000 orders offered on a sales-order
// link, half of them partly taken: the production report of the year, Show
// of the material requirement over the 2,000 offers, and one party's
// process-in reconciliation. Each against one grouped scan of the same rows
// straight through SQLite in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "raw_scan.h"
#include "reports/job_work_recon.h"
#include "reports/material_requirement.h"
#include "reports/production_report.h"
#include "stock_year.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kLinkDef = 1;
constexpr long long kReconParty = 1;

void productionExec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
}

// The stock year with its documents, bills and offers; made on first use.
Session& productionYear() {
    static bool ready = false;
    Session& s = bench::stockYearWithWork();
    if (ready) return s;
    ready = true;

    // Every product made of three others, ten at a time.
    productionExec(sqliteHandle(s.cnMst),
                   "BEGIN;"
                   "INSERT INTO BOM1 (BOM1Id, NewId, LocId, DocPref, DocNo, DocDate, OPPrdId, "
                   "OpQty) SELECT PrdId, 1, 0, 'BM', PrdId, '2024-04-01', PrdId, 10 FROM PrdMst;"
                   "INSERT INTO BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty) "
                   "SELECT B.BOM1Id * 3 + K.n, B.BOM1Id, K.n + 1, "
                   "(B.OPPrdId * 7 + K.n * 1013) % 5000 + 1, 4 + K.n FROM BOM1 B, "
                   "(SELECT 0 AS n UNION ALL SELECT 1 UNION ALL SELECT 2) K;"
                   "INSERT INTO AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1) "
                   "VALUES (1, 1, 'ORDER TO BILL', '2', 1);"
                   "COMMIT; ANALYZE");

    // The movements as documents; the orders offered on the link, every
    // other one half taken by a bill dated ten days later.
    productionExec(sqliteHandle(s.cnDat),
                   "BEGIN;"
                   "INSERT INTO SP (SPId, NewId, OldId, DocId, DocDate, DocPref, DocNo, Act1Id, "
                   "File1Id) SELECT SF1Id, NewId, OldId, DocId, DocDate, 'D', SF1Id, PartyId, 0 "
                   "FROM SF1;"
                   "INSERT INTO SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Qty3, Rate, UnitId) "
                   "SELECT SF2Id, SF1Id, SrNo, PrdId, Qty, Qty, 10 + PrdId % 7, 1 FROM SF2;"
                   "INSERT INTO LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, TrnId, "
                   "DocId, DocPref, DocNo, DocDate, ActId) SELECT SPOrdId, 1, 1, 1, '2', "
                   "SPOrdId, 1, 'SO', SPOrdId, DocDate, 1 + SPOrdId % 50 FROM SPOrd;"
                   "INSERT INTO LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty, Rate) "
                   "SELECT SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, Rate FROM SPOrdDet;"
                   "INSERT INTO LnkTrn1 (LnkTrn1Id, NewId, OldId, DocDate) SELECT SPOrdId, 1, 1, "
                   "date(DocDate, '+10 days') FROM SPOrd WHERE SPOrdId % 2 = 0;"
                   "INSERT INTO LnkTrn2 (LnkTrn2Id, LnkTrn1Id, AgQDefId, DocType, TrnId) "
                   "SELECT LnkTrn1Id, LnkTrn1Id, 1, '2', LnkTrn1Id FROM LnkTrn1;"
                   "INSERT INTO LnkTrn3 (LnkTrn3Id, LnkTrn2Id, LnkTrn1Id, SrNo, PrdId, Qty) "
                   "SELECT D.SPOrdDetId, D.SPOrdId, D.SPOrdId, D.SrNo, D.PrdId, D.Qty / 2 FROM "
                   "SPOrdDet D WHERE D.SPOrdId % 2 = 0;"
                   "COMMIT; ANALYZE");
    return s;
}

// --- the production report of the year

void BM_RawProductionLines(benchmark::State& state) {
    const Session& s = productionYear();
    bench::measureRawScan(state, sqliteHandle(s.cnDat),
                          "SELECT H.DocId, D.PrdId, total(D.Qty), total(D.Qty3), total(D.Rate) "
                          "FROM SP H JOIN SPDet D ON D.SPId = H.SPId WHERE H.NewId = 1 AND "
                          "H.OldId = 1 AND H.DocId IN (179, 180, 181, 182) AND H.DocDate >= "
                          "'2024-04-01' AND H.DocDate < '2025-04-01' GROUP BY H.DocId, D.PrdId",
                          2, 4);
}
BENCHMARK(BM_RawProductionLines)->Unit(benchmark::kMillisecond);

void BM_ProductionReportOfTheYear(benchmark::State& state) {
    const Session& s = productionYear();
    const ProductionChoice c{s.dtFinYrFr, s.dtFinYrTo, 0, 0};
    long long run = 0;
    for (auto _ : state) {
        const WriteResult st = BuildPrdnRun(s, c, run);
        if (!st) state.SkipWithError(qPrintable(st.error.description));
    }
}
BENCHMARK(BM_ProductionReportOfTheYear)->Unit(benchmark::kMillisecond);

// --- Show of the material requirement over the 2,000 offers

// The offered and taken lines, and the stock lines of the products up to
// the to-date, which Show reads for the pending products' stock.
void BM_RawOffersAndTakes(benchmark::State& state) {
    const Session& s = productionYear();
    bench::measureRawScan(state, sqliteHandle(s.cnDat),
                          "SELECT L.LnkNew1Id, L.PrdId, total(L.Qty), total(L.Rate) FROM LnkNew2 L "
                          "JOIN LnkNew1 H ON H.LnkNew1Id = L.LnkNew1Id WHERE H.AgQDefId = 1 AND "
                          "H.NewId = 1 GROUP BY L.LnkNew1Id, L.PrdId UNION ALL SELECT L2.TrnId, "
                          "L3.PrdId, total(L3.Qty), 0 FROM LnkTrn2 L2 JOIN LnkTrn3 L3 ON "
                          "L3.LnkTrn2Id = L2.LnkTrn2Id WHERE L2.AgQDefId = 1 GROUP BY L2.TrnId, "
                          "L3.PrdId UNION ALL SELECT D.PrdId, H.DocId, total(D.Qty), 0 FROM SF2 D "
                          "JOIN SF1 H ON H.SF1Id = D.SF1Id WHERE H.NewId = 1 AND H.OldId = 1 AND "
                          "H.DocDate < '2025-04-01' GROUP BY D.PrdId, H.DocId",
                          2, 3);
}
BENCHMARK(BM_RawOffersAndTakes)->Unit(benchmark::kMillisecond);

void BM_RequirementShow(benchmark::State& state) {
    const Session& s = productionYear();
    long long run = 0;
    for (auto _ : state) {
        const WriteResult st = FillRequirementRun(s, kLinkDef, s.dtFinYrFr, s.dtFinYrTo, run);
        if (!st) state.SkipWithError(qPrintable(st.error.description));
    }
}
BENCHMARK(BM_RequirementShow)->Unit(benchmark::kMillisecond);

// --- one party's reconciliation

void BM_RawPartyLines(benchmark::State& state) {
    const Session& s = productionYear();
    bench::measureRawScan(state, sqliteHandle(s.cnDat),
                          "SELECT H.DocId, D.PrdId, total(D.Qty), total(D.Qty3) FROM SP H JOIN "
                          "SPDet D ON D.SPId = H.SPId WHERE H.NewId = 1 AND H.OldId = 1 AND "
                          "H.Act1Id = 1 GROUP BY H.DocId, D.PrdId",
                          2, 3);
}
BENCHMARK(BM_RawPartyLines)->Unit(benchmark::kMillisecond);

void BM_PartyReconciliation(benchmark::State& state) {
    const Session& s = productionYear();
    for (auto _ : state) {
        QList<long long> ids;
        WriteResult read;
        for (const ReconProduct& p : ReconProducts(s, JobWorkMode::ProcessIn, kReconParty, read))
            ids << p.prdId;
        const QList<ReconFigures> rows =
            ReconFiguresOf(s, JobWorkMode::ProcessIn, kReconParty, s.dtFinYrFr, s.dtFinYrTo, ids,
                           s.cnDat, s.cnMst, read);
        if (rows.isEmpty()) state.SkipWithError("no product of the party");
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_PartyReconciliation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int status = bench::runBenchmarks(
        argc, argv,
        {{"Production report of the year (250,000 production lines)",
          "BM_ProductionReportOfTheYear", "BM_RawProductionLines",
          "one grouped scan of the production lines", 3.0},
         {"Material requirement Show over 2,000 offers", "BM_RequirementShow",
          "BM_RawOffersAndTakes",
          "one grouped scan of the offered and taken lines and of the stock lines", 3.0},
         {"One party's process-in reconciliation", "BM_PartyReconciliation", "BM_RawPartyLines",
          "one grouped scan of the party's document lines", 3.0}});
    bench::releaseStockYear();
    return status;
}
