// The excise entries going to the year file: saving a TR-6 challan (its
// voucher and its PLA row) into a year of 100,000 vouchers and 20,000 PLA
// rows against the same save into an empty year, and the debit entries'
// picker list of 20,000 entries against a raw read of the same rows; the
// excise ledger's Show over a year of 200,000 register rows against a raw
// read of the rows with their parties, and the E.R.-1 build over 2,000
// products against one grouped scan of the months' sales by product.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "core/row_writer.h"
#include "core/session.h"
#include "excise/excise_ledger.h"
#include "excise/excise_registers.h"
#include "excise/excise_search.h"
#include "excise/tr6_challan.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "targets.h"
#include "voucher_year.h"

using namespace hal;
using namespace hal::excise;

namespace {

constexpr long long kCashGroup = 900, kCash = 2000;
// Used for the PLA rows and again for the debit entries; BM_DebitEntryList also expects exactly
// this many rows back.
constexpr long long kRows = 20000;

// The number counter lives here and not in the benchmark, because the library calls a benchmark
// function several times with growing iteration counts and the year outlasts each call. The
// session is declared after the folder, so it is destroyed first.
struct ExciseYear {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    ScriptedPrompter prompter;
    long long nextNo = 1;
};

// The year's session on new year, masters and settings files of the company.
Session& openExciseYear(ExciseYear& y, const QString& name, const bench::VoucherYearOptions& o) {
    y.session = std::make_unique<Session>(y.dir.path());
    Session& s = *y.session;
    s.intSelNewId = o.company;
    s.intSelOldId = o.year;
    s.dtFinYrFr = o.yearStart;
    // The last day of the year: a start of 1 April 2023 gives 1 April 2024 less one day, 31 March
    // 2024.
    s.dtFinYrTo = o.yearStart.addYears(1).addDays(-1);
    auto open = [&](const char* file, schema::Role role) {
        const QString path = y.dir.filePath(QString::fromLatin1(file));
        if (!schema::createDatabaseFile(path, role, o.company).ok)
            qFatal("Could not create %s", file);
        // The connection name joins the year's own prefix and the file name, for example
        // benchExcise0T11.sdb. Qt replaces a connection when its name is used again, so years open
        // at the same time need different prefixes.
        return openDatabase(name + QString::fromLatin1(file), path);
    };
    s.cnDat = open("T11.sdb", schema::Role::YearData);
    s.cnDat2 = s.cnDat;
    s.cnMst = open("M1.sdb", schema::Role::Masters);
    s.cnSet = open("X1.sdb", schema::Role::CompanySettings);
    // BM_RawLedgerRows attaches the masters file by this path.
    s.strMstDbPath = y.dir.filePath(QStringLiteral("M1.sdb"));
    return s;
}

// A year of `vouchers` bare vouchers and, with them, kRows PLA rows and
// kRows debit entries; made once for the run.
ExciseYear& exciseYear(long long vouchers) {
    static std::map<long long, std::unique_ptr<ExciseYear>> years;
    // The map is empty only on the first call, so the release is registered once however many
    // sizes are made.
    if (years.empty()) bench::releaseAfterRun([] { years.clear(); });
    // Indexing inserts a null pointer for a new size, and the reference stays valid while other
    // sizes are added, so the year can be built in place below.
    auto& y = years[vouchers];
    if (y) return *y;
    y = std::make_unique<ExciseYear>();
    bench::VoucherYearOptions o;
    o.vouchers = vouchers;
    Session& s = openExciseYear(*y, QStringLiteral("benchExcise%1").arg(vouchers), o);
    // With 0 vouchers the year file keeps its schema but gets no vouchers, PLA rows or debit
    // entries: that is the empty year of the comparison.
    if (vouchers > 0) {
        bench::fillVoucherYear(s.cnDat, o);
        Transaction t(s.cnDat);
        // The recursive query counts i from 1 to the first bound value, and each i becomes one
        // row, serving as key and serial number. The other two values are the company and the
        // year.
        execSql(s.cnDat,
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < ?) INSERT INTO PLA (PLAId, NewId, OldId, PLASrNo, "
                               "PLADate, DocType, CrAmtEX, File1Id) SELECT i, ?, ?, i, "
                               "'2023-06-01', '', 10, i FROM n"),
                {kRows, o.company, o.year});
        // The document kind 226 is what BM_RawDebitEntries selects on, so the two must stay the
        // same.
        execSql(s.cnDat,
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < ?) INSERT INTO EX1 (Ex1Id, NewId, OldId, ExDocId, "
                               "ExDocPref, ExDocNo, ExDocDate, DocType) SELECT i, ?, ?, 226, "
                               "'DE', i, '2023-06-01', 'SALE' FROM n"),
                {kRows, o.company, o.year});
        if (!t.commit()) qFatal("Could not fill the excise rows");
    }
    // Done for the empty year too, since the challans of both sizes are posted to this cash
    // account and group.
    Transaction t(s.cnMst);
    execSql(s.cnMst,
            QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, ActGrpType) "
                           "VALUES (?, ?, ?, 'Cash', 'CASH')"),
            {kCashGroup, o.company, o.year});
    execSql(s.cnMst,
            QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) VALUES "
                           "(?, ?, ?, 'CASH BOX', ?)"),
            {kCash, o.company, o.year, kCashGroup});
    if (!t.commit()) qFatal("Could not fill the masters");
    return *y;
}

// Each call takes the next number, so no two challans of a year share one. The three duty lines
// carry 100 each, 300 in all, and the date lies inside the year that starts in April 2023.
vouchers::Voucher challan(ExciseYear& y) {
    vouchers::Voucher v;
    v.docPref = QStringLiteral("TR");
    v.docNo = QString::number(y.nextNo++);
    v.docDate = QDate(2023, 9, 30);
    v.actId = kCash;
    v.grpId = kCashGroup;
    for (long long act : {kExciseDutyActId, kEduCessActId, kOtherDutyActId})
        v.lines << vouchers::VoucherLine{act, 0, QString(), Money::fromDouble(100)};
    return v;
}

// Nothing deletes the challans between iterations, so both years grow as the benchmark runs.
// Building the voucher is part of the timed work for both sizes and so weighs equally on each.
void BM_SaveChallan(benchmark::State& state) {
    ExciseYear& y = exciseYear(state.range(0));
    for (auto _ : state) {
        y.prompter.clear();
        if (!PostChallan(*y.session, challan(y)).saved) state.SkipWithError("the save failed");
    }
}
// The arguments become part of the benchmark names, BM_SaveChallan/0 and BM_SaveChallan/100000,
// which main pairs by those exact strings.
BENCHMARK(BM_SaveChallan)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DebitEntryList(benchmark::State& state) {
    ExciseYear& y = exciseYear(100000);
    for (auto _ : state) {
        WriteResult st;
        const QList<DebitEntryPickRow> rows = debitEntryRows(*y.session, st);
        st.show(y.prompter);
        // A list of the wrong length would make the timing meaningless, so it marks the benchmark
        // failed.
        if (rows.size() != kRows) state.SkipWithError("the list is short");
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_DebitEntryList)->Unit(benchmark::kMillisecond);

// The baseline: the same rows read straight through.
void BM_RawDebitEntries(benchmark::State& state) {
    ExciseYear& y = exciseYear(100000);
    for (auto _ : state) {
        QSqlQuery q =
            runQuery(y.session->cnDat,
                     QStringLiteral("SELECT Ex1Id, ExDocPref, ExDocNo, ExDocDate FROM EX1 "
                                    "WHERE ExDocId = 226 AND NewId = ? AND OldId = ? "
                                    "ORDER BY Ex1Id"),
                     {1, 1});
        // The sum has no meaning of its own; it makes the loop read values from every row and
        // gives DoNotOptimize a result to keep.
        long long n = 0;
        while (q.next()) n += q.value(0).toLongLong() + q.value(1).toString().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RawDebitEntries)->Unit(benchmark::kMillisecond);

// --- the ledger and the E.R.-1 return over a year of register rows

constexpr long long kRegisterRows = 200000, kProducts = 2000, kParties = 500;

// A year of kRegisterRows EX1 rows (sales and purchases over kProducts
// products and kParties parties, every day of the year), made once.
ExciseYear& registerYear() {
    // Kept apart from the voucher years, so the register holds just the rows made here and the
    // ledger's row count can be checked exactly.
    static std::unique_ptr<ExciseYear> y;
    if (y) return *y;
    bench::releaseAfterRun([] { y.reset(); });
    y = std::make_unique<ExciseYear>();
    const bench::VoucherYearOptions o;
    Session& s = openExciseYear(*y, QStringLiteral("benchRegisters"), o);
    Transaction t(s.cnDat);
    // Every third row is of kind 170 and the rest 165, giving 66,666 and 133,334 rows. The day
    // offset runs 0 to 365, from 1 April 2023 to 31 March 2024, a span of 366 days because of 29
    // February. Row 6, for example, is kind 170 on 7 April for party 7 and product 7. The amounts
    // agree with each other: 12 is 12% of 100, and 0.24 is 2% of 12.
    execSql(s.cnDat,
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO EX1 (Ex1Id, NewId, OldId, ExDocId, ExDocPref, ExDocNo, ExDocDate, "
                "ExActId, ExPrdId, ExQty, AssVal, ExRate, ExAmt, ETRate, ETAmt, HEAmt, IsPay, "
                "DocType) SELECT i, ?, ?, CASE WHEN i % 3 = 0 THEN 170 ELSE 165 END, 'INV', i, "
                "date('2023-04-01', '+' || (i % 366) || ' days'), 1 + i % ?, 1 + i % ?, 2, 100, "
                "12, 12, 2, 0.24, 0.12, CASE WHEN i % 2 = 0 THEN '1' ELSE '2' END, 'SALE' FROM n"),
            {kRegisterRows, o.company, o.year, kParties, kProducts});
    if (!t.commit()) qFatal("Could not fill the register");
    Transaction m(s.cnMst);
    // Keys 1 to kParties cover exactly the range of 1 + i % kParties in the register, so each row
    // finds its party's name.
    execSql(s.cnMst,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < ?) INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                           "SELECT i, ?, ?, 'PARTY ' || i, 0 FROM n"),
            {kParties, o.company, o.year});
    // The remainder spreads the 2,000 products over 40 chapter heads, CH0 to CH39, with 50
    // products each.
    execSql(s.cnMst,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < ?) INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdChaptHead, "
                           "PrdUnit1Id) SELECT i, ?, 'PRODUCT ' || i, 'CH' || (i % 40), 1 FROM n"),
            {kProducts, o.company});
    if (!m.commit()) qFatal("Could not fill the masters");
    return *y;
}

void BM_LedgerShow(benchmark::State& state) {
    ExciseYear& y = registerYear();
    const Session& s = *y.session;
    for (auto _ : state) {
        WriteResult st;
        const ExciseLedger l = FillExciseLedger(s, s.dtFinYrFr, s.dtFinYrTo, {}, st);
        // All generated dates must fall inside the session's year for this count to hold; changing
        // the date spread or the year start breaks it.
        if (!st || l.rows.size() != kRegisterRows) state.SkipWithError("the ledger is short");
        benchmark::DoNotOptimize(l.closing.ex);
    }
}
BENCHMARK(BM_LedgerShow)->Unit(benchmark::kMillisecond);

// The baseline: the period's rows with their parties' names, one read.
void BM_RawLedgerRows(benchmark::State& state) {
    ExciseYear& y = registerYear();
    const Session& s = *y.session;
    // A second connection to the same year file, so that attaching the masters does not alter the
    // session's own connection. It is static because the benchmark function is entered more than
    // once, while the attach is needed once per connection.
    static QSqlDatabase raw;
    if (!raw.isValid()) {
        raw = openDatabase(QStringLiteral("benchRegistersRaw"),
                           y.dir.filePath(QStringLiteral("T11.sdb")));
        execSql(raw, QStringLiteral("ATTACH DATABASE ? AS mst"), {s.strMstDbPath});
        // Assigning an empty handle lets go of the connection during the release rather than at
        // static destruction, after main has ended.
        bench::releaseAfterRun([] { raw = QSqlDatabase(); });
    }
    for (auto _ : state) {
        // The left join keeps rows whose party has no master record. The dates are bound as ISO
        // text, whose alphabetical order is also date order, so the range comparison works on the
        // stored strings.
        QSqlQuery q = runQuery(
            raw,
            QStringLiteral("SELECT e.Ex1Id, e.ExDocId, e.DocType, e.ExDocPref, e.ExDocNo, "
                           "e.ExDocDate, a.ActName, e.ExAmt, e.ETAmt, e.HEAmt, e.IsPay FROM EX1 e "
                           "LEFT JOIN mst.ActMst a ON a.ActId = e.ExActId WHERE e.NewId = ? AND "
                           "e.OldId = ? AND e.ExDocDate >= ? AND e.ExDocDate <= ? ORDER BY "
                           "e.ExDocDate, e.ExDocNo, e.Ex1Id"),
            {s.intSelNewId, s.intSelOldId, s.dtFinYrFr.toString(Qt::ISODate),
             s.dtFinYrTo.toString(Qt::ISODate)});
        long long n = 0;
        while (q.next()) n += q.value(0).toLongLong() + q.value(6).toString().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RawLedgerRows)->Unit(benchmark::kMillisecond);

void BM_Er1Build(benchmark::State& state) {
    ExciseYear& y = registerYear();
    const Session& s = *y.session;
    // Declared outside the loop because the same variable goes into every build and then into
    // DeleteEr1Run, which runs after the timing has ended.
    long long run = 0;
    for (auto _ : state) {
        if (!BuildEr1Rows(s, QDate(2023, 4, 1), QDate(2023, 6, 30), run))
            state.SkipWithError("the build failed");
    }
    DeleteEr1Run(s, run);
}
BENCHMARK(BM_Er1Build)->Unit(benchmark::kMillisecond);

// The baseline: one grouped scan of the months' sales rows by product.
void BM_RawEr1Scan(benchmark::State& state) {
    ExciseYear& y = registerYear();
    for (auto _ : state) {
        // April to June is 91 of the 366 days, about a quarter of the register, and the filter on
        // 165 leaves out the rows of kind 170. Unlike sum(), total() gives 0.0 and not null when a
        // group has no values.
        QSqlQuery q = runQuery(y.session->cnDat,
                               QStringLiteral("SELECT ExPrdId, total(ExAmt), total(ETAmt), "
                                              "total(ExQty), total(AssVal) FROM EX1 WHERE "
                                              "ExDocId = 165 AND ExDocDate >= ? AND ExDocDate <= "
                                              "? GROUP BY ExPrdId"),
                               {QStringLiteral("2023-04-01"), QStringLiteral("2023-06-30")});
        double n = 0;
        while (q.next()) n += q.value(1).toDouble();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RawEr1Scan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The strings must match the registered benchmark names exactly, including the /100000 and /0
    // that the arguments add.
    return bench::runBenchmarks(
        argc, argv,
        {{"Save of a TR-6 challan into 100,000 vouchers and 20,000 PLA rows",
          "BM_SaveChallan/100000", "BM_SaveChallan/0", "the same save into an empty year", 1.5},
         {"The debit entries' list of 20,000 entries", "BM_DebitEntryList", "BM_RawDebitEntries",
          "a raw read of the same rows", 3.0},
         {"The excise ledger's Show over 200,000 register rows", "BM_LedgerShow",
          "BM_RawLedgerRows", "a raw read of the rows with their parties", 3.0},
         {"The E.R.-1 build over 2,000 products", "BM_Er1Build", "BM_RawEr1Scan",
          "one grouped scan of the months' sales by product", 3.0}});
}
