// The excise purchase voucher going to the year file: checking and saving a
// twenty-line voucher (header, lines, stock, register entries and
// movements, account voucher and ties) into a year of 100,000 vouchers
// against the same into an empty year; and the check before a delete (has a
// sale drawn on the voucher's register entries?) over the movements of that
// year against one indexed raw look-up of the entries' issues.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <map>
#include <memory>

#include "accounts/posting_definitions.h"
#include "bench_prompter.h"
#include "company_year.h"
#include "platform/database.h"
#include "purchase/excise_voucher.h"
#include "purchase/excise_voucher_footer.h"
#include "purchase/excise_voucher_save.h"
#include "sql_replay.h"
#include "targets.h"

using namespace hal;
using namespace hal::purchase;

namespace {

struct Year : bench::GeneratedCompany {
    bench::BenchPrompter prompter;
    long long nextNo = 1;
};

constexpr long long kSupplier = 1001;  // the first generated party

// What the generator leaves out of a year of vouchers and the save and the
// delete check read: a register entry and a movement of kind 1 per line,
// and a sale's movement on the entries of every other voucher. Set-based, in one transaction.
void addRegisterRows(const QSqlDatabase& db) {
    const QStringList steps = {
        QStringLiteral("Insert into PrdEnt (PrdEntId, PrdId, RgEntNo, RgPgNo) Select D.SPDetId, "
                       "D.PrdId, S.DocNo, '1' from SPDet D Join SP S On S.SPId = D.SPId"),
        QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, SPDetId, "
                       "PrdQty) Select D.SPDetId, D.SPDetId, 1, D.SPId, D.SPDetId, D.Qty from "
                       "SPDet D"),
        QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, SPDetId, "
                       "PrdQty) Select B.Id + D.SPDetId, D.SPDetId, 2, 0, 0, 1 from SPDet D, "
                       "(Select Max(PrdEntDetId) As Id from PrdEntDet) B where D.SPId % 2 = "
                       "0"),
    };
    Transaction t(db);
    for (const QString& step : steps)
        if (!execSql(db, step)) qFatal("Could not add the register rows");
    if (!t.commit()) qFatal("Could not add the register rows");
}

Year& yearWith(long long documents) {
    static std::map<long long, std::unique_ptr<Year>> years;
    if (years.empty()) bench::releaseAfterRun([] { years.clear(); });
    auto& y = years[documents];
    if (y) return *y;
    y = std::make_unique<Year>();
    bench::GeneratorOptions o;
    o.docId = kVoucherDocId;
    o.linesPerDocument = 2;
    bench::makeGeneratedCompany(*y, QStringLiteral("benchExciseVoucher%1").arg(documents),
                                documents, o);
    addRegisterRows(y->session->cnDat);
    // A posting definition in force, as a working company has one.
    PostingAccounts accounts;
    accounts[PostingKind::Discount] = 3;
    const Session& s = *y->session;
    if (!saveDefinition(s.cnSet, s.intSelNewId, s.intSelOldId, kVoucherDocId, QDate(2024, 4, 1),
                        accounts))
        qFatal("Could not define the postings");
    return *y;
}

// Twenty lines with duty, cesses and VAT, under entries of their own, and a
// footer with every charge.
void fill(ExciseVoucherModel& m, VoucherFooter& f) {
    m.clear();
    m.intAmtDecimals = 2;
    WriteResult told;  // a benchmark's figures tell nothing
    for (int row = 1; row <= 20; ++row) {
        m.setText(row, xcol::PrdId, QString::number(1 + row % 400));
        m.setText(row, xcol::UnitId, QStringLiteral("1"));
        m.appendRowAfterFilled(xcol::PrdId);
        m.commit(row, xcol::Qty, QString::number(1 + row % 17), told);
        m.commit(row, xcol::Rate, QString::number(10.25 + row % 113), told);
        m.commit(row, xcol::ExPerUnit, QStringLiteral("2"), told);
        m.commit(row, xcol::ECessRate, QStringLiteral("2"), told);
        m.commit(row, xcol::TaxPct, QStringLiteral("4"), told);
        m.setText(row, xcol::EntryNo, QStringLiteral("B%1").arg(row));
        m.setText(row, xcol::PageNo, QStringLiteral("7"));
    }
    f.text[kDiscRate] = QStringLiteral("2");
    f.text[kSTaxRate] = QStringLiteral("4");
    f.text[kSurRate] = QStringLiteral("10");
    f.text[kTOTRate] = QStringLiteral("1");
    f.calc(m, -1);
}

VoucherHeader header(Year& y) {
    VoucherHeader h;
    h.docPref = QStringLiteral("BENCH");
    h.docNo = QString::number(y.nextNo++);
    h.docDate = h.dueDate = h.billDate = h.orderDate = QDate(2024, 9, 30);
    h.partyId = kSupplier;
    return h;
}

void BM_SaveExciseVoucher(benchmark::State& state) {
    Year& y = yearWith(state.range(0));
    ExciseVoucherModel m;
    m.session = y.session.get();
    VoucherFooter f;
    fill(m, f);
    for (auto _ : state) {
        const VoucherHeader h = header(y);
        WriteResult told;
        if (ValidForm(*y.session, m, f, h, told))
            state.SkipWithError("the check refused the voucher");
        if (!SaveVoucher(*y.session, m, f, h, {}, y.prompter).saved)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveExciseVoucher)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

// A voucher of the full year whose entries no sale drew on (an odd SPId):
// the check reads all of its movements' entries; its first line's entry
// is the raw look-up's.
constexpr long long kCheckedVoucher = 50001;

void BM_DeleteCheck(benchmark::State& state) {
    Year& y = yearWith(100000);
    for (auto _ : state)
        if (!DelValid(*y.session, kCheckedVoucher)) state.SkipWithError("the voucher was refused");
}
BENCHMARK(BM_DeleteCheck)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RawIssuesLookup(benchmark::State& state) {
    Year& y = yearWith(100000);
    bench::RawStatements raw(
        y.session->cnDat,
        {{QStringLiteral("Select 1 from PrdEntDet where PrdEntId = ? And DocId In (2, 4) Limit 1"),
          {kCheckedVoucher * 2 - 1}}});
    for (auto _ : state) {
        const QString error = raw.run();
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_RawIssuesLookup)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Check and save of a 20-line excise purchase voucher into 100,000 vouchers",
          "BM_SaveExciseVoucher/100000", "BM_SaveExciseVoucher/0", "the same into an empty year",
          1.5},
         {"Delete check of an excise purchase voucher over the year's register movements",
          "BM_DeleteCheck/min_time:0.500", "BM_RawIssuesLookup/min_time:0.500",
          "one indexed raw look-up of its entries' issues", 3.0}});
}
