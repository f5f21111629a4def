// The purchase bill going to the year file: checking and saving a
// twenty-line bill (header, TDS box, lines, stock, excise register,
// accounts, open item and the TDS journal) into a year of 100,000 bills
// against raw SQLite running the statements the check and the save run, and
// against the same into an empty year. The full year holds what the save
// reads of earlier bills: supplier bill numbers, excise rows, TDS journals
// and their ties.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <map>
#include <memory>

#include "accounts/posting_definitions.h"
#include "bench_prompter.h"
#include "company_year.h"
#include "in_turns.h"
#include "platform/database.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_save.h"
#include "targets.h"

using namespace hal;
using namespace hal::purchase;

namespace {

struct Year : bench::GeneratedCompany {
    bench::BenchPrompter prompter;
    long long nextNo = 1;
    std::unique_ptr<bench::AddedRows> generated;  // the year as generated
};

constexpr long long kSupplier = 1001;  // the first generated party

// What the generator leaves out of a year of purchase bills and the save
// reads: each bill's supplier bill number, an excise register row per line,
// and a TDS journal with the bill's tie to it. Set-based, in one transaction.
void addPurchaseRecords(const QSqlDatabase& db) {
    const QStringList steps = {
        QStringLiteral("Update SP set BillNo = ? || DocNo where DocId = ?"),
        QStringLiteral(
            "Insert into EX1 (Ex1Id, NewId, OldId, LocId, CostId, DocType, ExSrNo, ExDocId, "
            "ExTrnId, ExDocPref, ExDocNo, ExDocDate, ExActId, ExPrdId, ExQty, ExUnitId, Rate, "
            "AssVal, ExRate, ExAmt) Select D.SPDetId, S.NewId, S.OldId, 0, 0, ?, D.SPDetId, "
            "S.DocId, S.SPId, S.DocPref, S.DocNo, S.DocDate, S.Act1Id, D.PrdId, D.Qty, D.UnitId, "
            "D.Rate, D.Qty * D.Rate, 10, D.Qty * D.Rate / 10 from SPDet D Join SP S On S.SPId = "
            "D.SPId where S.DocId = ?"),
        QStringLiteral(
            "Insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, LocId, "
            "DocDate, GrpId, ActId, ActEffect, DocAmt, DocRmk, UserId) Select B.Id + S.SPId, ?, "
            "?, S.SPId, S.NewId, S.OldId, '1', 0, S.DocDate, S.Grp1Id, S.Act1Id, '1', 100, "
            "'generated', 1 from SP S, (Select coalesce(Max(File1Id), 0) As Id from File1) B "
            "where S.DocId = ?"),
        QStringLiteral(
            "Insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt) Select "
            "B.Id + F.File1Id, F.File1Id, 0, 29, '2', F.DocAmt from File1 F, (Select "
            "coalesce(Max(File2Id), 0) As Id from File2) B where F.DocId = ? And F.DocPref = ?"),
        QStringLiteral(
            "Insert into System (SystemId, ScrType, ScrId, ScrDocId, DstType, DstId, DstDocId) "
            "Select B.Id + S.SPId, '1', S.SPId, S.DocId, '3', F.File1Id, ? from SP S Join File1 F "
            "On F.DocId = ? And F.DocPref = ? And F.DocNo = S.SPId, (Select "
            "coalesce(Max(SystemId), "
            "0) As Id from System) B where S.DocId = ?"),
    };
    const QString journal = QString::number(kJournalKind);
    const QString prefix = QStringLiteral("Auto");
    const QList<QVariantList> values = {
        {QStringLiteral("G-"), kPurchaseKind},
        {QStringLiteral("1"), kPurchaseKind},
        {journal, prefix, kPurchaseKind},
        {journal, prefix},
        {kJournalKind, journal, prefix, kPurchaseKind},
    };
    Transaction t(db);
    for (int i = 0; i < steps.size(); ++i) {
        QSqlError error;
        if (!execSql(db, steps[i], values[i], &error))
            qFatal("Could not add the purchase records (%d): %s", i, qPrintable(error.text()));
    }
    if (!t.commit()) qFatal("Could not add the purchase records");
}

// One company per size, made once for the run and kept to its end: masters
// and a year of generated purchase bills.
Year& yearWith(long long documents) {
    static std::map<long long, std::unique_ptr<Year>> years;
    if (years.empty()) bench::releaseAfterRun([] { years.clear(); });
    auto& y = years[documents];
    if (y) return *y;
    y = std::make_unique<Year>();
    bench::GeneratorOptions o;
    o.docId = kPurchaseKind;
    bench::makeGeneratedCompany(*y, QStringLiteral("benchPurchaseSave%1").arg(documents), documents,
                                o);
    addPurchaseRecords(y->session->cnDat);
    // A posting definition in force, as a working company has one: the save
    // asks before it posts a bill without one. The bills carry no discount,
    // so their lines are the same either way.
    PostingAccounts accounts;
    accounts[PostingKind::Discount] = 3;
    const Session& s = *y->session;
    if (!saveDefinition(s.cnSet, s.intSelNewId, s.intSelOldId, kPurchaseInvoiceKind,
                        QDate(2024, 4, 1), accounts))
        qFatal("Could not define the postings");
    y->generated =
        std::make_unique<bench::AddedRows>(QList<QSqlDatabase>{s.cnDat, s.cnMst, s.cnSet});
    return *y;
}

// Twenty lines with duty, cesses and GST, and a TDS deduction.
void fill(PurchaseModel& m) {
    m.newBill();
    for (int row = 1; row <= 20; ++row) {
        PurchaseLine& l = m.line(row);
        l.prdId = 1 + row % 400;
        l.unitId = 1;
        l.qty = 1 + row % 17;
        l.rate = 10.25 + row % 113;
        l.exRate = 10;
        l.cess1Rate = 2;
        l.cess2Rate = 1;
        l.taxTypeId = 1;
        l.cgstRate = 9;
        l.sgstRate = 9;
        l.exciseSt = QStringLiteral("Excise");
        m.CalPrdVal(row, pcol::Qty);
    }
    m.CalTotal();
    m.tds.tdsRate = QStringLiteral("2");
    m.tds.tdsVal = QStringLiteral("150");
}

PurchaseHeader header(Year& y) {
    PurchaseHeader h;
    h.docPref = QStringLiteral("BENCH");
    h.docNo = QString::number(y.nextNo++);
    h.docDate = h.dueDate = h.billDate = QDate(2024, 9, 30);
    h.partyId = kSupplier;
    h.purActId = 3;
    h.billType = 1;
    h.billNo = QStringLiteral("S-%1").arg(h.docNo);
    return h;
}

void BM_SavePurchaseBill(benchmark::State& state) {
    Year& y = yearWith(state.range(0));
    PurchaseModel m;
    fill(m);
    for (auto _ : state) {
        const PurchaseHeader h = header(y);
        if (ValidateBill(*y.session, m, h, false, 0))
            state.SkipWithError("the check refused the bill");
        if (!SaveBill(*y.session, m, h, {}, y.prompter).saved)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SavePurchaseBill)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

bool checkAndSave(Year& y, const PurchaseModel& m) {
    const PurchaseHeader h = header(y);
    return !ValidateBill(*y.session, m, h, false, 0) &&
           SaveBill(*y.session, m, h, {}, y.prompter).saved;
}

// The check and save into the full year, timed in turns with its raw
// statements, each saved bill removed again outside the timing, so that
// every save meets the same year as the raw run.
void BM_SavePurchaseBillAgain(benchmark::State& state) {
    Year& y = yearWith(100000);
    PurchaseModel m;
    fill(m);
    const Session& s = *y.session;
    bench::timeSaveAgainstRaw(
        state, {s.cnDat, s.cnMst, s.cnSet}, [&] { return checkAndSave(y, m); },
        [&] { return y.generated->undo(); });
}
BENCHMARK(BM_SavePurchaseBillAgain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string what = "Check and save of a 20-line purchase bill into 100,000 bills";
    return bench::runBenchmarks(
        argc, argv,
        {{what, "BM_SavePurchaseBillAgain", bench::rawOf("BM_SavePurchaseBillAgain"),
          "raw SQLite, same statements", 1.5},
         {what, "BM_SavePurchaseBillAgain", bench::rawOf("BM_SavePurchaseBillAgain"),
          "raw SQLite, same statements", 1.5, bench::Clock::Cpu, bench::Clock::Cpu},
         {what, "BM_SavePurchaseBill/100000", "BM_SavePurchaseBill/0",
          "the same into an empty year", 1.5}});
}
