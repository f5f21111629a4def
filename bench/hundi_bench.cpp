// The hundi's invoice picker: listing one party's 2,000 sales invoices that
// are on no hundi, each with its net as saved, in a year of 100,000
// invoices, against one grouped query summing the lines of that party's
// invoices straight through SQLite over the same file in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "generator.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "sales/hundi.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kInvoices = 100000;
constexpr int kParties = 50;  // 2,000 invoices each
constexpr long long kParty = 1001;

struct Year {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    ScriptedPrompter prompter;
};

// Made once and kept to the end of the program: its connections must not
// close after the application object is gone.
Year& year() {
    static Year* y = nullptr;
    if (y) return *y;
    y = new Year;
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    auto open = [&](const char* file, schema::Role role) {
        const QString path = y->dir.filePath(QString::fromLatin1(file));
        if (!schema::createDatabaseFile(path, role, 1).ok) qFatal("Could not create %s", file);
        return openDatabase(QStringLiteral("benchHundi") + QString::fromLatin1(file), path);
    };
    s.cnDat = open("T11.sdb", schema::Role::YearData);
    s.cnMst = open("M1.sdb", schema::Role::Masters);
    bench::GeneratorOptions o;
    o.parties = kParties;
    o.linesPerDocument = 3;
    QString error;
    if (!bench::fillMasters(s.cnMst, o, &error) || !bench::fillYear(s.cnDat, kInvoices, o, &error))
        qFatal("Could not fill the year: %s", qPrintable(error));
    // One invoice of the party is already on a hundi.
    sales::Hundi h;
    h.docNo = 1;
    h.docDate = QDate(2024, 6, 1);
    h.partyId = kParty;
    h.financerId = kParty + 1;
    WriteResult listed;
    h.lines = {sales::UnhundiedInvoices(s, kParty, listed).first().line()};
    if (!sales::SaveHundi(s, h)) qFatal("Could not save the hundi");
    return *y;
}

void BM_PickerList(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state) {
        WriteResult listed;
        const QList<sales::PickerInvoice> list =
            sales::UnhundiedInvoices(*y.session, kParty, listed);
        if (list.size() != kInvoices / kParties - 1) state.SkipWithError("wrong invoices listed");
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_PickerList)->Unit(benchmark::kMillisecond);

// The baseline: the party's invoices with the sum of their lines, grouped.
void BM_RawPartyLines(benchmark::State& state) {
    Year& y = year();
    sqlite3* db = sqliteHandle(y.session->cnDat);
    const char* sql =
        "SELECT S.SPId, S.DocNo, total(D.Qty * D.Rate) FROM SP S JOIN SPDet D ON D.SPId = S.SPId "
        "WHERE S.Act1Id = ? AND +S.NewId = 1 AND +S.OldId = 1 AND +S.DocId = 165 GROUP BY S.SPId";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            return;
        }
        sqlite3_bind_int64(stmt, 1, kParty);
        double sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) sum += sqlite3_column_double(stmt, 2);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawPartyLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Hundi picker: a party's 2,000 invoices in a year of 100,000", "BM_PickerList",
          "BM_RawPartyLines", "one grouped query summing those invoices' lines", 10.0}});
}
