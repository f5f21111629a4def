// Renumbering a series of 20,000 sales invoices with their accounting and
// stock documents and their bill-wise items, against the same statements run
// straight through SQLite (one transaction, the same durable commit), timed
// in turns.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "generator.h"
#include "in_turns.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "targets.h"
#include "vouchers/renumber.h"

using namespace hal;
using namespace hal::vouchers;

namespace {

constexpr long long kInvoices = 20000;

struct Year {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    ScriptedPrompter prompter;
    QString prefix = QStringLiteral("INV");  // the series' prefix now
};

const bench::GeneratorOptions& options() {
    static const bench::GeneratorOptions o = [] {
        bench::GeneratorOptions g;
        g.linesPerDocument = 2;
        return g;
    }();
    return o;
}

// The year, made once for the run: the invoices with their postings, and a
// bill-wise item of each on its party.
Year& year() {
    static std::unique_ptr<Year> y;
    if (y) return *y;
    y = std::make_unique<Year>();
    bench::releaseAfterRun([] { y.reset(); });
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = options().company;
    s.intSelOldId = options().year;
    const QString path = y->dir.filePath(QStringLiteral("T11.sdb"));
    if (!schema::createDatabaseFile(path, schema::Role::YearData, options().company).ok)
        qFatal("Could not create the year file");
    s.cnDat = openDatabase(QStringLiteral("benchRenumber"), path);
    QString error;
    if (!bench::fillYear(s.cnDat, kInvoices, options(), &error))
        qFatal("Could not fill the year: %s", qPrintable(error));
    if (!execSql(s.cnDat,
                 QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, "
                                "DocNo, DocDate, File1Id, GrpId, ActId, ActEffect, DocAmt) Select "
                                "File1Id, NewId, OldId, 0, Cast(DocId As Integer), DocPref, DocNo, "
                                "DocDate, File1Id, GrpId, ActId, '1', DocAmt from File1")))
        qFatal("Could not add the bill-wise items");
    execSql(s.cnDat, QStringLiteral("Analyze"));
    return *y;
}

// A run of the program that moves the whole series from one prefix to
// another, so that every row is written each time.
bool renumberTo(Year& y, const QString& prefix) {
    RenumberRequest r;
    r.family = RenumberFamily::Trade;
    r.kinds = {options().docId};
    r.oldPrefix = y.prefix;
    r.newPrefix = prefix;
    r.startNo = QStringLiteral("1");
    y.prompter.clear();
    WriteResult st;
    if (RenumberDocuments(*y.session, r, st) != RenumberOutcome::Renumbered) return false;
    y.prefix = prefix;
    return true;
}

// The statements one warm run of the program ran, moving the series to
// `prefix`.
QString recordRun(Year& y, const QString& prefix, QList<bench::RecordedStatement>& out) {
    bench::StatementRecorder recorder(y.session->cnDat);
    if (!renumberTo(y, prefix)) return QStringLiteral("the renumbering failed");
    if (!recorder.unreadable().isEmpty()) return QStringLiteral("values not recorded");
    out = recorder.statements();
    return {};
}

// In turns: the program moves the series from INV to R1 and the recorded
// statements of such a run move it again, each put back outside the timing
// by the recorded statements of the run back to INV.
void BM_RenumberInvoices(benchmark::State& state) {
    Year& y = year();
    const QString there = QStringLiteral("R1");
    const QString back = y.prefix;
    QList<bench::RecordedStatement> forward, backward;
    QString failed;
    // A first run there and back warms the program's prepared statements.
    if (!renumberTo(y, there) || !renumberTo(y, back))
        failed = QStringLiteral("the renumbering failed");
    if (failed.isEmpty()) failed = recordRun(y, there, forward);
    if (failed.isEmpty()) failed = recordRun(y, back, backward);
    if (!failed.isEmpty()) {
        state.SkipWithError(qPrintable(failed));
        return;
    }
    bench::RawStatements rawThere(y.session->cnDat, forward);
    bench::RawStatements rawBack(y.session->cnDat, backward);
    const bench::TurnStep putBack = [&] { return rawBack.run(); };
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            if (!renumberTo(y, there)) return QStringLiteral("the renumbering failed");
            y.prefix = back;  // the recorded run back moves it, not the program
            return QString();
        },
        putBack, [&] { return rawThere.run(); }, putBack);
}
BENCHMARK(BM_RenumberInvoices)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv,
                                {{"Renumbering 20,000 invoices with their postings",
                                  "BM_RenumberInvoices", bench::rawOf("BM_RenumberInvoices"),
                                  "the same statements run straight through SQLite", 1.5}});
}
