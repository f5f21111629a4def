// The monthly issue ceiling of production issues: the quantity issued this
// month of each of 1,000 products, asked product by product as the line
// entry asks it, over a year of 1,000,000 issue lines, against one grouped
// scan of the same lines by product and month straight through SQLite in
// the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "platform/database.h"
#include "production/production_document.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

// Ten lines a document over 1,000 products make the product pattern repeat every 100 documents, so
// the fill reaches each product many times.
constexpr int kCeilingProducts = 1000, kIssueDocuments = 100000, kLinesPerIssue = 10;
// Must fall in the filled year, April 2024 to March 2025. September is days 153 to 182 after 1
// April, and the documents of those thirty days reach every product, so each has a quantity to
// find.
const QDate kCeilingDay(2024, 9, 15);

// The session is declared after the folder so that it is destroyed first, while the folder of its
// database file still exists.
struct IssueYear {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
};

// Built on the first call, before that benchmark's loop starts, so neither benchmark times the
// fill; later calls get the same year.
IssueYear* issueYear() {
    static IssueYear* made = nullptr;
    if (made) return made;
    made = new IssueYear;
    made->session = std::make_unique<Session>(made->dir.path());
    Session& s = *made->session;
    const QString path = made->dir.filePath(QStringLiteral("T11.sdb"));
    if (!schema::createDatabaseFile(path, schema::Role::YearData, 1).ok)
        qFatal("Could not create the year file");
    s.cnDat = openDatabase(QStringLiteral("benchIssueCeiling"), path);
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    sqlite3* db = sqliteHandle(s.cnDat);
    // One transaction holds all 1,100,000 inserts; without it SQLite would commit each one by
    // itself.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* head = nullptr;
    sqlite3_stmt* line = nullptr;
    // The literals 179, 1 and 1 are the DocId, NewId and OldId the raw scan filters on; change
    // them in both places together, and the session's two ids with them.
    sqlite3_prepare_v2(db,
                       "INSERT INTO SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate) "
                       "VALUES (?, 179, 1, 1, 'PI', ?, ?)",
                       -1, &head, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO SPDet (SPDetId, SPId, SrNo, PrdId, Qty, UnitId, Rate) VALUES "
                       "(?, ?, ?, ?, 2, 1, 10)",
                       -1, &line, nullptr);
    long long lineId = 0;
    // Issues spread over the year from April 2024, each of ten products.
    for (long long doc = 1; doc <= kIssueDocuments; ++doc) {
        // Document 364 falls on 31 March 2025, and document 365 wraps to 1 April 2024.
        const QByteArray date =
            QDate(2024, 4, 1).addDays(doc % 365).toString(Qt::ISODate).toLatin1();
        sqlite3_bind_int64(head, 1, doc);
        sqlite3_bind_int64(head, 2, doc);
        // SQLite copies the text, because the binding outlives the reset while the byte array ends
        // with this turn of the loop.
        sqlite3_bind_text(head, 3, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_step(head);
        sqlite3_reset(head);
        for (int i = 1; i <= kLinesPerIssue; ++i) {
            sqlite3_bind_int64(line, 1, ++lineId);
            sqlite3_bind_int64(line, 2, doc);
            sqlite3_bind_int(line, 3, i);
            // Document 1 gets products 12 to 21; document 99 gets 992 to 1000 and then 1, as the
            // remainder wraps to 0.
            sqlite3_bind_int64(line, 4, 1 + (doc * kLinesPerIssue + i) % kCeilingProducts);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(head);
    sqlite3_finalize(line);
    // ANALYZE gives the query planner statistics on the filled tables; it runs only once COMMIT
    // has succeeded.
    if (sqlite3_exec(db, "COMMIT; ANALYZE", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("Could not fill the issues: %s", sqlite3_errmsg(db));
    bench::releaseAfterRun([] {
        delete made;
        made = nullptr;
    });
    return made;
}

// The baseline: the issued quantity of every product in every month, in one
// grouped scan of the issue lines.
void BM_RawIssuedByProductAndMonth(benchmark::State& state) {
    sqlite3* db = sqliteHandle(issueYear()->session->cnDat);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT D.PrdId, strftime('%m', H.DocDate), sum(D.Qty) FROM SPDet D "
                           "JOIN SP H ON H.SPId = D.SPId WHERE H.DocId = 179 AND H.NewId = 1 AND "
                           "H.OldId = 1 GROUP BY D.PrdId, strftime('%m', H.DocDate)",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    for (auto _ : state) {
        long long rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) ++rows;
        sqlite3_reset(stmt);
        if (rows < kCeilingProducts) state.SkipWithError("a product without issues");
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_RawIssuedByProductAndMonth)->Unit(benchmark::kMillisecond);

void BM_MonthlyCeilingOfEveryProduct(benchmark::State& state) {
    const Session& s = *issueYear()->session;
    for (auto _ : state) {
        // Counts products, not quantity: each comparison adds 1 or 0. One turn asks for all 1,000
        // products, so its time compares with one whole scan.
        long long issued = 0;
        for (int p = 1; p <= kCeilingProducts; ++p)
            issued += production::issuedInMonth(s, p, kCeilingDay) > 0;
        if (issued != kCeilingProducts) state.SkipWithError("a product without issues");
    }
}
BENCHMARK(BM_MonthlyCeilingOfEveryProduct)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Monthly issue ceiling of 1,000 products, 1,000,000 issue lines",
          "BM_MonthlyCeilingOfEveryProduct", "BM_RawIssuedByProductAndMonth",
          "one grouped scan of the lines by product and month", 3.0}});
}
