// The pending quantities of the link reports and of the pending-line picker
// over three year files holding 100,000 offers (1,000,000 offered lines)
// and 500,000 consumed lines, each against one grouped scan of offered and
// consumed quantities per offer and product straight through SQLite over the
// same rows in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "links/link_pickers.h"
#include "links/link_records.h"
#include "links/link_reports.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr int kYears = 3;
constexpr long long kOffers = 100000;
constexpr int kLinesPerOffer = 10;
constexpr int kConsumedPerOffer = 5;
constexpr int kProducts = 1000;
constexpr int kOffersPerParty = 2000;
constexpr long long kPickerParty = 1;
constexpr long long kDef = 1;
const QDate kFirstYear(2024, 4, 1);
// Raised whenever fill() makes different rows, so that kept files of the
// older rows are not taken for the new ones.
constexpr int kGeneration = 1;

struct Company {
    std::unique_ptr<Session> session;
    QList<QSqlDatabase> years;
    long long def = kDef;
};

std::unique_ptr<QTemporaryDir> runFolder;  // the copy the benchmarks work on
std::unique_ptr<Company> c;

QDate yearStart(int year) {
    return kFirstYear.addYears(year - 1);
}

Document offeredDocument(int year, long long n) {
    Document d;
    d.header.spId = n + 1;
    d.header.docId = 128;
    d.header.newId = 1;
    d.header.oldId = year;
    d.header.docPref = QStringLiteral("DC");
    d.header.docNo = n + 1;
    d.header.docDate = yearStart(year).addDays(int(n % 300));
    d.header.act1Id = n / kOffersPerParty + 1;
    for (int i = 0; i < kLinesPerOffer; ++i) {
        DocumentLine l;
        l.prdId = (n * 7 + i) % kProducts + 1;
        l.qty = 10 + i;
        l.rate = 12.5;
        d.lines << l;
    }
    return d;
}

// The next documents of one year file: each takes half the lines of one
// offer in full, on the offer's date or later.
bool consume(DocStore& store, int year, long long trnBase,
             const QList<QPair<long long, Document>>& offers, WriteResult& st) {
    long long n = 0;
    for (const auto& [offerId, base] : offers) {
        Document next;
        next.header.spId = trnBase + (++n);
        next.header.docId = 165;
        next.header.newId = 1;
        next.header.oldId = year;
        next.header.docPref = QStringLiteral("INV");
        next.header.docNo = next.header.spId;
        next.header.docDate = std::max(base.header.docDate, yearStart(year)).addDays(5);
        next.header.act1Id = base.header.act1Id;
        QList<LinkLine> taken;
        for (int i = 0; i < kConsumedPerOffer; ++i)
            taken << LinkLine{i + 1, base.lines[i].prdId, base.lines[i].qty, 12.5, Money(), {}};
        writeConsumption(store, next.header, kDef, Money(), {ConsumedOffer{offerId, taken}}, st);
        if (!st) return false;
    }
    return true;
}

// Year y holds a third of the offers; half of them are taken in their own
// year, the other half (of the first two years) in the next year's file,
// through a carried copy of the offer.
void fill() {
    QList<QPair<long long, Document>> carriedToNext;
    for (int year = 1; year <= kYears; ++year) {
        const QSqlDatabase db = c->years[year - 1];
        Transaction t(db);
        WriteResult st;
        QList<QPair<long long, Document>> takenHere;
        {
            DocStore store(db);
            for (const auto& [unused, base] : carriedToNext) {
                const long long id =
                    writeOffer(store, offerOf(base.header, kDef, 0, Money()), {}, st);
                takenHere << qMakePair(id, base);
            }
            QList<QPair<long long, Document>> next;
            const long long first = (year - 1) * kOffers / kYears;
            const long long last = year * kOffers / kYears;
            for (long long n = first; n < last && st; ++n) {
                const Document d = offeredDocument(year, n - first);
                const long long id =
                    writeOffer(store, offerOf(d.header, kDef, 0, Money()), linkLinesOf(d), st);
                ((n % 2 == 0 || year == kYears) ? takenHere : next) << qMakePair(id, d);
            }
            consume(store, year, 5000000, takenHere, st);
            carriedToNext = next;
        }
        if (!st || !t.commit())
            qFatal("Could not fill year %d: %s", year, qPrintable(st.message()));
    }
}

// Opens the company's files in folder, creating them or bringing kept ones
// up to the current declarations; a new company gets its years and link.
void open(Company& co, const QString& folder, bool create) {
    co.session = std::make_unique<Session>(folder);
    Session& s = *co.session;
    s.InitGlobals();
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    s.dtFinYrFr = kFirstYear;
    s.dtFinYrTo = kFirstYear.addYears(1).addDays(-1);
    s.strMstDbPath = s.pathOf(files::masters(1));
    if (!schema::createDatabaseFile(s.strSysDbPath, schema::Role::System).ok ||
        !schema::createDatabaseFile(s.strWorkDbPath, schema::Role::Work).ok ||
        !schema::createDatabaseFile(s.strMstDbPath, schema::Role::Masters, 1).ok)
        qFatal("Could not create the files");
    s.cnSys = openDatabase(s.connectionName(QStringLiteral("cnSys")), s.strSysDbPath);
    s.cnWork = openDatabase(s.connectionName(QStringLiteral("cnWork")), s.strWorkDbPath);
    s.cnMst = openDatabase(s.connectionName(QStringLiteral("cnMst")), s.strMstDbPath);
    for (int year = 1; year <= kYears; ++year) {
        const QString file = files::yearData(1, year);
        if (!schema::createDatabaseFile(s.pathOf(file), schema::Role::YearData, 1).ok)
            qFatal("Could not create a year file");
        if (create)
            execSql(s.cnSys,
                    QStringLiteral("Insert into OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) "
                                   "Values (?,1,?,?,?)"),
                    {year, yearStart(year).toString(Qt::ISODate),
                     yearStart(year + 1).addDays(-1).toString(Qt::ISODate), file});
        co.years << openDatabase(s.connectionName(QStringLiteral("year%1").arg(year)),
                                 s.pathOf(file));
    }
    s.cnDat = co.years[0];
    s.strDatDbPath = s.pathOf(files::yearData(1, 1));
    if (create)
        execSql(s.cnMst,
                QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                               "DocType2, DocId2, LinkBase, BaseEdit) Values (?,1,'DC to Sale','1',"
                               "128,'1',165,1,0)"),
                {kDef});
}

// Every connection let go, so that the files are whole on disk.
void close(Company& co) {
    co.years.clear();
    co.session->cnDat = QSqlDatabase();
    for (int year = 1; year <= kYears; ++year)
        closeDatabase(co.session->connectionName(QStringLiteral("year%1").arg(year)));
    co.session.reset();
}

// Generating the files takes long, so a finished set is kept beside the
// program in a folder named by the figures that make it; each run works on
// a copy of it.
QString keptFolder() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/links_bench_files/y%1-o%2-l%3-c%4-p%5-a%6-%7-g%8")
               .arg(kYears)
               .arg(kOffers)
               .arg(kLinesPerOffer)
               .arg(kConsumedPerOffer)
               .arg(kProducts)
               .arg(kOffersPerParty)
               .arg(kFirstYear.toString(Qt::ISODate))
               .arg(kGeneration);
}

void generate(const QString& kept) {
    const QString part = kept + QStringLiteral(".part");
    QDir(part).removeRecursively();
    if (!QDir().mkpath(part)) qFatal("Could not make %s", qPrintable(part));
    c = std::make_unique<Company>();
    open(*c, part, true);
    fill();
    close(*c);
    c.reset();
    // Named as kept only once whole.
    if (!QDir().rename(part, kept)) qFatal("Could not name %s", qPrintable(kept));
}

// Copied by reading and writing every byte, so that the copy starts out in
// the page cache as freshly generated files do (a file system's clone of the
// kept file would leave the first benchmark reading from disk).
void copyThrough(const QString& from, const QString& to) {
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        qFatal("Could not copy %s", qPrintable(from));
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = in.read(chunk.data(), chunk.size())) > 0;)
        if (out.write(chunk.constData(), n) != n) qFatal("Could not copy %s", qPrintable(from));
}

Company& company() {
    if (c) return *c;
    const QString kept = keptFolder();
    if (!QFileInfo::exists(kept)) generate(kept);
    runFolder = std::make_unique<QTemporaryDir>();
    const QDir from(kept);
    for (const QString& name : from.entryList(QDir::Files))
        copyThrough(from.filePath(name), runFolder->filePath(name));
    c = std::make_unique<Company>();
    open(*c, runFolder->path(), false);
    return *c;
}

// Steps a prepared grouped statement through SQLite's C interface.
bool step(sqlite3* db, const char* sql, long long party, double& sum, benchmark::State& state) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return false;
    }
    if (party) sqlite3_bind_int64(stmt, 1, party);
    while (sqlite3_step(stmt) == SQLITE_ROW) sum += sqlite3_column_double(stmt, 2);
    sqlite3_finalize(stmt);
    return true;
}

// The baseline: offered per offer and product in the selected year's file
// and consumed per base document and product in every file.
void rawScan(benchmark::State& state, long long party) {
    Company& co = company();
    const char* offered =
        party ? "SELECT L.LnkNew1Id, L.PrdId, total(L.Qty) FROM LnkNew2 L JOIN LnkNew1 H ON "
                "H.LnkNew1Id = L.LnkNew1Id WHERE H.ActId = ? GROUP BY L.LnkNew1Id, L.PrdId"
              : "SELECT L.LnkNew1Id, L.PrdId, total(L.Qty) FROM LnkNew2 L GROUP BY "
                "L.LnkNew1Id, L.PrdId";
    const char* consumed =
        party ? "SELECT T2.TrnId, T3.PrdId, total(T3.Qty) FROM LnkTrn3 T3 JOIN LnkTrn2 T2 ON "
                "T2.LnkTrn2Id = T3.LnkTrn2Id WHERE T2.ActId = ? GROUP BY T2.TrnId, T3.PrdId"
              : "SELECT T2.TrnId, T3.PrdId, total(T3.Qty) FROM LnkTrn3 T3 JOIN LnkTrn2 T2 ON "
                "T2.LnkTrn2Id = T3.LnkTrn2Id GROUP BY T2.TrnId, T3.PrdId";
    for (auto _ : state) {
        double sum = 0;
        for (int y = 0; y < kYears; ++y) {
            sqlite3* db = sqliteHandle(co.years[y]);
            if ((y == 0 && !step(db, offered, party, sum, state)) ||
                !step(db, consumed, party, sum, state))
                return;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_RawPendingScan(benchmark::State& state) {
    rawScan(state, 0);
}
BENCHMARK(BM_RawPendingScan)->Unit(benchmark::kMillisecond);

void BM_RawPartyScan(benchmark::State& state) {
    rawScan(state, kPickerParty);
}
BENCHMARK(BM_RawPartyScan)->Unit(benchmark::kMillisecond);

void BM_FillPendingRun(benchmark::State& state) {
    Company& co = company();
    const Session& s = *co.session;
    LinkReportChoice choice;
    choice.agQDefId = co.def;
    choice.baseFamily = QStringLiteral("1");
    choice.from = s.dtFinYrFr;
    choice.to = s.dtFinYrTo;
    int run = 0;
    for (auto _ : state) {
        const LinkRun r = FillPendingRun(s, choice, run);
        if (!r.st) state.SkipWithError(qPrintable(r.st.message()));
        run = r.runNumber;
    }
}
BENCHMARK(BM_FillPendingRun)->Unit(benchmark::kMillisecond);

void BM_PickerLines(benchmark::State& state) {
    Company& co = company();
    const Session& s = *co.session;
    for (auto _ : state) {
        WriteResult listed;
        const PendingLines lines =
            PopListView(s, s.cnDat, {co.def, 1, kPickerParty, s.dtFinYrTo}, listed);
        if (lines.lines.isEmpty()) state.SkipWithError("no pending lines");
        benchmark::DoNotOptimize(lines.lines.size());
    }
}
BENCHMARK(BM_PickerLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int status = bench::runBenchmarks(
        argc, argv,
        {{"Pending report run over three year files, 100,000 offers and 500,000 consumed lines",
          "BM_FillPendingRun", "BM_RawPendingScan", "grouped offered and consumed scan", 3.0},
         {"Pending lines of one party's 2,000 offers, same files", "BM_PickerLines",
          "BM_RawPartyScan", "grouped scan of the party's rows", 3.0}});
    if (c) close(*c);
    c.reset();
    runFolder.reset();
    return status;
}
