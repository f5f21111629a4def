// The challan search's list: every challan of a kind in a year of 50,000
// sale challans, with its number, date and party, against a raw scan of the
// same SP rows and the party names of the masters file, in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>

#include "company_year.h"
#include "inventory/challan_lookups.h"
#include "platform/prompter.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr long long kChallans = 50000;

struct ChallanYear {
    bench::GeneratedCompany company;
    ScriptedPrompter prompter;
};

// Made once and kept to the end of the program: its connections must not
// close after the application object is gone.
ChallanYear& challanYear() {
    static ChallanYear* y = [] {
        auto* made = new ChallanYear;
        bench::GeneratorOptions o;
        o.docId = 128;
        o.linesPerDocument = 2;
        bench::makeGeneratedCompany(made->company, QStringLiteral("benchChallan"), kChallans, o);
        return made;
    }();
    return *y;
}

void BM_ChallanSearchList(benchmark::State& state) {
    ChallanYear& y = challanYear();
    for (auto _ : state) {
        WriteResult told;
        const auto rows =
            inventory::challanSearchRows(*y.company.session, *inventory::challanKind(128), told);
        told.show(y.prompter);
        if (rows.size() != kChallans) state.SkipWithError("wrong number of challans listed");
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_ChallanSearchList)->Unit(benchmark::kMillisecond);

// The same rows read straight: the SP rows of the kind in number order and
// the names of the company's accounts, matched in memory.
void BM_ChallanSearchRawScan(benchmark::State& state) {
    ChallanYear& y = challanYear();
    const Session& s = *y.company.session;
    for (auto _ : state) {
        QHash<long long, QString> names;
        QSqlQuery a(s.cnMst);
        a.prepare(QStringLiteral("Select ActId, ActName from ActMst where NewId = ?"));
        a.addBindValue(s.intSelNewId);
        a.exec();
        while (a.next()) names.insert(a.value(0).toLongLong(), a.value(1).toString());
        QSqlQuery q(s.cnDat);
        q.prepare(
            QStringLiteral("Select SPId, DocPref, DocNo, DocDate, Act1Id from SP where NewId "
                           "= ? And OldId = ? And DocId = ? Order By DocPref, DocNo"));
        q.addBindValue(s.intSelNewId);
        q.addBindValue(s.intSelOldId);
        q.addBindValue(128);
        q.exec();
        long long n = 0;
        qsizetype chars = 0;
        while (q.next()) {
            chars += q.value(1).toString().size() + q.value(3).toString().size() +
                     names.value(q.value(4).toLongLong()).size();
            ++n;
        }
        if (n != kChallans) state.SkipWithError("wrong number of challans read");
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_ChallanSearchRawScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv,
                                {{"Challan search list of 50,000 challans", "BM_ChallanSearchList",
                                  "BM_ChallanSearchRawScan", "raw SQL scan", 3.0}});
}
