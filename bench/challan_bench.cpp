// The challan search's list: every challan of a kind in a year of 50,000
// sale challans, with its number, date and party, against a raw scan of the
// same SP rows and the party names of the masters file, timed in turns.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>

#include "company_year.h"
#include "in_turns.h"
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

// The same rows read straight: the SP rows of the kind in number order and
// the names of the company's accounts, matched in memory.
QString rawChallanScanOnce(const Session& s) {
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
    benchmark::DoNotOptimize(chars);
    return n == kChallans ? QString() : QStringLiteral("wrong number of challans read");
}

// The list, timed in turns with the raw scan.
void BM_ChallanSearchList(benchmark::State& state) {
    ChallanYear& y = challanYear();
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            WriteResult told;
            const auto rows = inventory::challanSearchRows(*y.company.session,
                                                           *inventory::challanKind(128), told);
            told.show(y.prompter);
            benchmark::DoNotOptimize(rows.size());
            return rows.size() == kChallans ? QString()
                                            : QStringLiteral("wrong number of challans listed");
        },
        [&] { return rawChallanScanOnce(*y.company.session); });
}
BENCHMARK(BM_ChallanSearchList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv,
                                {{"Challan search list of 50,000 challans", "BM_ChallanSearchList",
                                  bench::rawOf("BM_ChallanSearchList"), "raw SQL scan", 3.0}});
}
