// The purchase bill going to the year file: checking and saving a
// twenty-line bill (header, TDS box, lines, stock, excise register,
// accounts, open item and the TDS journal) into a year of 100,000 bills
// against the same into an empty year.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "bench_prompter.h"
#include "core/session.h"
#include "generator.h"
#include "platform/database.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_save.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;
using namespace hal::purchase;

namespace {

struct Year {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    bench::BenchPrompter prompter;
    long long nextNo = 1;
};

// One company per size, made once for the run and kept to its end: masters
// and a year of generated purchase bills.
Year& yearWith(long long documents) {
    static std::map<long long, std::unique_ptr<Year>> years;
    auto& y = years[documents];
    if (y) return *y;
    y = std::make_unique<Year>();
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    s.dtFinYrFr = QDate(2024, 4, 1);
    s.dtFinYrTo = QDate(2025, 3, 31);
    const QString name = QStringLiteral("benchPurchaseSave%1").arg(documents);
    auto open = [&](const char* file, schema::Role role) {
        const QString path = y->dir.filePath(QString::fromLatin1(file));
        if (!schema::createDatabaseFile(path, role, 1).ok) qFatal("Could not create %s", file);
        return openDatabase(name + QString::fromLatin1(file), path);
    };
    s.cnDat = open("T11.sdb", schema::Role::YearData);
    s.cnMst = open("M1.sdb", schema::Role::Masters);
    s.cnSet = open("X1.sdb", schema::Role::CompanySettings);
    bench::GeneratorOptions o;
    o.docId = kPurchaseKind;
    QString error;
    if (!bench::fillMasters(s.cnMst, o, &error) || !bench::fillYear(s.cnDat, documents, o, &error))
        qFatal("Could not fill the company: %s", qPrintable(error));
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
    h.partyId = 1;
    h.purActId = 3;
    h.billType = 1;
    h.billNo = QStringLiteral("S-%1").arg(h.docNo);
    return h;
}

void BM_SavePurchaseBill(benchmark::State& state) {
    Year& y = yearWith(state.range(0));
    PurchaseModel m(y.prompter);
    fill(m);
    for (auto _ : state) {
        const PurchaseHeader h = header(y);
        if (!ValidateBill(*y.session, m, h, false, 0, y.prompter).ok)
            state.SkipWithError("the check refused the bill");
        if (!SaveBill(*y.session, m, h, {}, y.prompter).saved) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SavePurchaseBill)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Check and save of a 20-line purchase bill into 100,000 bills",
          "BM_SavePurchaseBill/100000", "BM_SavePurchaseBill/0",
          "the same into an empty year", 1.5}});
}
