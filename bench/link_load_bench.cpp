// Lines loaded from links into a sales invoice: 300 picked lines against
// 30. Each line reads its product and excise rate; the footer is computed
// once, so the load grows no faster than the lines do.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "generator.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "sales/invoice_link_load.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;
using namespace hal::sales;

namespace {

// Members are destroyed from the last to the first, so the session goes before the folder that
// holds its files.
struct Company {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    ScriptedPrompter prompter;
};

Company& company() {
    static std::unique_ptr<Company> c;
    if (c) return *c;
    c = std::make_unique<Company>();
    // Resetting the pointer also lets a later call build the company afresh.
    bench::releaseAfterRun([] { c.reset(); });
    c->session = std::make_unique<Session>(c->dir.path());
    Session& s = *c->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    s.dtFinYrFr = QDate(2024, 4, 1);
    s.dtFinYrTo = QDate(2025, 3, 31);
    // Creates and opens one file. The file name is part of the connection name, because Qt tells
    // connections apart by name and three are open at once.
    auto open = [&](const char* file, schema::Role role) {
        const QString path = c->dir.filePath(QString::fromLatin1(file));
        if (!schema::createDatabaseFile(path, role, 1).ok) qFatal("Could not create %s", file);
        return openDatabase(QStringLiteral("benchLinkLoad") + QString::fromLatin1(file), path);
    };
    s.cnDat = open("T11.sdb", schema::Role::YearData);
    s.cnMst = open("M1.sdb", schema::Role::Masters);
    s.cnSet = open("X1.sdb", schema::Role::CompanySettings);
    bench::GeneratorOptions o;
    QString error;
    // The year is filled only if the masters were, and a failure ends the run, so no half-filled
    // company is returned.
    if (!bench::fillMasters(s.cnMst, o, &error) || !bench::fillYear(s.cnDat, 2000, o, &error))
        qFatal("Could not fill the company: %s", qPrintable(error));
    return *c;
}

void BM_ShowGrid(benchmark::State& state) {
    Company& c = company();
    const int n = int(state.range(0));
    QList<QStringList> picked;
    // The eleven values are read by position, so their order matters. Products run from 2 to 301
    // for 300 lines and would repeat only beyond 400, so no line asks for a product an earlier one
    // has read.
    for (int i = 1; i <= n; ++i)
        picked << QStringList{
            QString::number(1 + i % 400), QStringLiteral("5"),  QStringLiteral("12.50"),
            QString::number(i),           QStringLiteral("0"),  QStringLiteral("1"),
            QString::number(i),           QStringLiteral("5"),  QString::number(i),
            QStringLiteral("0"),          QStringLiteral("DC1")};
    // Made once outside the timing; each turn loads the same lines into the model the last turn
    // left.
    InvoiceModel m;
    LineContext ctx;
    ctx.invoiceDate = QDate(2024, 6, 1);
    ctx.partyId = 1;
    for (auto _ : state) {
        // Fresh each turn, so that notes do not pile up; showing them is part of the timed work.
        WriteResult told;
        const LinkLoadResult r = loadLinkedLines(*c.session, m, picked, 165, ctx, told);
        told.show(c.prompter);
        benchmark::DoNotOptimize(r.loaded);
    }
}
BENCHMARK(BM_ShowGrid)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Ten times the lines may take up to twelve times as long.
    return bench::runBenchmarks(argc, argv,
                                {{"Loading 300 picked link lines", "BM_ShowGrid/300",
                                  "BM_ShowGrid/30", "the same load of 30 lines", 12.0}});
}
