// Renumbering a series of 20,000 sales invoices with their accounting and
// stock documents and their bill-wise items, against one grouped scan of
// the invoices with their ties in the order the renumbering takes them,
// timed in turns.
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

// Each run moves the whole series to another prefix, so that every row is
// written each time; in turns with the baseline: the invoices of the series
// with the count of their ties, in date order, in one grouped scan.
void BM_RenumberInvoices(benchmark::State& state) {
    Year& y = year();
    const QString sql = QStringLiteral(
        "SELECT S.SPId, S.DocPref, S.DocNo, S.DocDate, COUNT(M.MdlDefMId) FROM SP S JOIN MdlsDefM "
        "M ON M.MdlFrTrnId = S.SPId WHERE S.NewId = ? AND S.OldId = ? AND S.DocId = ? GROUP BY "
        "S.SPId ORDER BY S.DocDate, S.SPId");
    int round = 0;
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            RenumberRequest r;
            r.family = RenumberFamily::Trade;
            r.kinds = {options().docId};
            r.oldPrefix = y.prefix;
            r.newPrefix = QStringLiteral("R%1").arg(++round % 2);
            r.startNo = QStringLiteral("1");
            y.prompter.clear();
            WriteResult st;
            if (RenumberDocuments(*y.session, r, st) != RenumberOutcome::Renumbered)
                return QStringLiteral("the renumbering failed");
            y.prefix = r.newPrefix;
            return QString();
        },
        [&] {
            benchmark::DoNotOptimize(bench::scanColumnTotal(
                y.session->cnDat, sql, {options().company, options().year, options().docId}, 4));
            return QString();
        });
}
BENCHMARK(BM_RenumberInvoices)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Renumbering 20,000 invoices with their postings", "BM_RenumberInvoices",
          bench::rawOf("BM_RenumberInvoices"), "one grouped scan of their rows", 4.0}});
}
