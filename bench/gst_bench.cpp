// The GST returns against raw SQLite and libxlsxwriter over the same files,
// each timed in turns with its baseline: the GSTR-3B of a year of 100,000 sales invoices
// (1,000,000 lines) against one grouped scan of its lines by kind and rate;
// a quarter's GSTR-1 workbook against one raw query of the lines written
// with libxlsxwriter; the e-way bill file of a 500-line invoice against one
// raw query of its lines and writing the same bytes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "company_year.h"
#include "core/session.h"
#include "in_turns.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/write_result.h"
#include "raw_scan.h"
#include "targets.h"
#include "tax/eway_bill.h"
#include "tax/gstr1_export.h"
#include "tax/gstr3b.h"

using namespace hal;

namespace {

constexpr long long kInvoices = 100000;

struct GstYear {
    bench::GeneratedCompany company;
    ScriptedPrompter prompter;
};

GstYear& year() {
    static GstYear* y = nullptr;
    if (y) return *y;
    y = new GstYear;
    bench::makeGeneratedCompany(y->company, QStringLiteral("benchGst"), kInvoices, {});
    bench::releaseAfterRun([] {
        delete y;
        y = nullptr;
    });
    return *y;
}

// The baseline of the GSTR-3B: the year's lines summed by kind and rate in
// one grouped scan.
QString rawGroupedScanOnce(GstYear& g) {
    return bench::rawScanOnce(
        sqliteHandle(g.company.session->cnDat),
        "SELECT S.DocId, D.STax1Rate, D.SGSTRate, D.IGSTRate, D.CESSRate, total(D.Qty * D.Rate - "
        "D.Disc1Val), total(D.STax1Val), total(D.SGSTVal), total(D.IGSTVal), total(D.CESSVal) "
        "FROM SP S JOIN SPDet D ON D.SPId = S.SPId WHERE S.DocDate >= '2024-04-01' AND "
        "S.DocDate <= '2025-03-31' AND S.NewId = 1 GROUP BY 1, 2, 3, 4, 5",
        5, 5);
}

// The GSTR-3B of the year, timed in turns with its baseline.
void BM_Gstr3BYear(benchmark::State& state) {
    GstYear& g = year();
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            WriteResult notes;
            const auto rows =
                gst::Gstr3BRows(*g.company.session, QDate(2024, 4, 1), QDate(2025, 3, 31), notes);
            benchmark::DoNotOptimize(rows.size());
            return rows.size() < 6 ? QStringLiteral("no rate row") : QString();
        },
        [&] { return rawGroupedScanOnce(g); });
}
BENCHMARK(BM_Gstr3BYear)->Unit(benchmark::kMillisecond);

// The baseline of the GSTR-1: the quarter's lines read in one query, summed
// by invoice and rate, and one row per invoice and rate written into a
// workbook of the same sheets with libxlsxwriter.
QString rawQuarterWorkbookOnce(GstYear& g) {
    sqlite3* db = sqliteHandle(g.company.session->cnDat);
    const char* sql =
        "SELECT S.SPId, D.STax1Rate, D.IGSTRate, D.Qty * D.Rate - D.Disc1Val, D.CESSVal FROM SP S "
        "JOIN SPDet D ON D.SPId = S.SPId WHERE S.NewId = 1 AND S.DocId IN (165, 259) AND "
        "S.DocDate >= '2024-04-01' AND S.DocDate <= '2024-06-30' ORDER BY S.DocDate, S.SPId, "
        "D.STax1Rate";
    const QByteArray file =
        QDir(g.company.dir.path()).filePath(QStringLiteral("raw.xlsx")).toUtf8();
    lxw_workbook* book = workbook_new(file.constData());
    QList<lxw_worksheet*> sheets;
    for (const QString& name : gst::gstr1SheetNames())
        sheets << workbook_add_worksheet(book, name.toUtf8().constData());
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    long long spId = -1;
    double rate = -1, taxable = 0;
    int row = 4;
    auto emit = [&] {
        if (spId < 0) return;
        ++row;
        worksheet_write_string(sheets[5], row, 0, "OE", nullptr);
        worksheet_write_string(sheets[5], row, 2, QByteArray::number(rate, 'f', 2), nullptr);
        worksheet_write_string(sheets[5], row, 3, QByteArray::number(taxable, 'f', 2), nullptr);
    };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const long long id = sqlite3_column_int64(stmt, 0);
        const double r = sqlite3_column_double(stmt, 1);
        if (id != spId || r != rate) {
            emit();
            spId = id;
            rate = r;
            taxable = 0;
        }
        taxable += sqlite3_column_double(stmt, 3);
    }
    emit();
    sqlite3_finalize(stmt);
    return workbook_close(book) == LXW_NO_ERROR
               ? QString()
               : QStringLiteral("the raw workbook was not written");
}

// A quarter's GSTR-1 workbook (25,000 invoices, 250,000 lines), timed in
// turns with its baseline.
void BM_Gstr1Quarter(benchmark::State& state) {
    GstYear& g = year();
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            WriteResult told;
            const QString path = gst::exportGstr1Workbook(*g.company.session, QDate(2024, 4, 1),
                                                          QDate(2024, 6, 30), told);
            g.prompter.clear();
            return path.isEmpty() ? QStringLiteral("the workbook was not written") : QString();
        },
        [&] { return rawQuarterWorkbookOnce(g); });
}
BENCHMARK(BM_Gstr1Quarter)->Unit(benchmark::kMillisecond);

// One saved sales invoice of 500 lines, alone in its own company.
struct EwayInvoice {
    bench::GeneratedCompany company;
    long long spId = 0;
    QString path;
    QByteArray bytes;  // the file as the export writes it
};

EwayInvoice& ewayInvoice() {
    static EwayInvoice* e = nullptr;
    if (e) return *e;
    e = new EwayInvoice;
    bench::GeneratorOptions options;
    options.linesPerDocument = 500;
    bench::makeGeneratedCompany(e->company, QStringLiteral("benchEway"), 1, options);
    Session& s = *e->company.session;
    QSqlQuery q(s.cnDat);
    if (q.exec(QStringLiteral("SELECT SPId, DocNo FROM SP")) && q.next()) {
        e->spId = q.value(0).toLongLong();
        e->path = gst::ewayBillPath(s, q.value(1).toLongLong());
    }
    WriteResult told;
    e->bytes = gst::ewayBillBytes(s, e->spId, told);
    bench::releaseAfterRun([] {
        delete e;
        e = nullptr;
    });
    return *e;
}

// In turns with the baseline: the invoice's lines read in one raw query,
// and the same bytes written to a file.
void BM_EwayBill500(benchmark::State& state) {
    EwayInvoice& e = ewayInvoice();
    sqlite3* db = sqliteHandle(e.company.session->cnDat);
    const char* sql = "SELECT * FROM SPDet WHERE SPId = ? ORDER BY SrNo";
    const QByteArray file = (e.path + QStringLiteral(".raw")).toUtf8();
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            WriteResult told;
            return gst::WriteEwayBill(*e.company.session, e.spId, told)
                       ? QString()
                       : QStringLiteral("the file was not written");
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
                return QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_bind_int64(stmt, 1, e.spId);
            double sum = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c)
                    sum += sqlite3_column_double(stmt, c);
            }
            sqlite3_finalize(stmt);
            benchmark::DoNotOptimize(sum);
            FILE* out = std::fopen(file.constData(), "wb");
            const bool written = out && std::fwrite(e.bytes.constData(), 1, size_t(e.bytes.size()),
                                                    out) == size_t(e.bytes.size());
            if (out) std::fclose(out);
            return written ? QString() : QStringLiteral("the raw file was not written");
        });
    QFile f(e.path);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != e.bytes || e.bytes.isEmpty())
        state.SkipWithError("the file differs from the invoice's bytes");
}
BENCHMARK(BM_EwayBill500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"GSTR-3B of a year of 1,000,000 sales lines", "BM_Gstr3BYear",
          bench::rawOf("BM_Gstr3BYear"), "one grouped scan of those lines by kind and rate", 3.0},
         {"GSTR-1 workbook of a quarter of 250,000 sales lines", "BM_Gstr1Quarter",
          bench::rawOf("BM_Gstr1Quarter"), "one raw query of the lines written with libxlsxwriter",
          2.0},
         {"e-way bill file of a 500-line invoice", "BM_EwayBill500", bench::rawOf("BM_EwayBill500"),
          "one raw query of its lines and writing the same bytes", 3.0}});
}
