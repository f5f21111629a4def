// The job-work challan's text print (layout 64) of a process challan of
// 2,000 lines, written and handed to the printer, against a raw scan of the
// same lines joined with their products and units straight through SQLite,
// in the same run (CPU time: the machine may be busy with other work).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <string>

#include "company_year.h"
#include "core/session.h"
#include "inventory/challan_print.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/printer_port.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

constexpr int kLines = 2000;

// A printer that takes every file at once.
class NoPrinter : public TextPrinterPort {
  public:
    QStringList installedPrinters() const override { return {}; }
    WriteResult send(const QString&, const QString&) override { return {}; }
};

struct PrintYear {
    bench::GeneratedCompany company;
    ScriptedPrompter prompter;
    NoPrinter port;
    long long spId = 0;  // the challan printed
};

// Opens a new file of `role` in the company's folder; stops the program when
// it cannot.
QSqlDatabase openNewFile(Session& s, const QString& file, schema::Role role) {
    if (!schema::createDatabaseFile(s.pathOf(file), role, 1).ok)
        qFatal("Could not create %s", qPrintable(file));
    return openDatabase(s.connectionName(file), s.pathOf(file));
}

// What the print reads beside the document: the company's row with its ECC
// number (system file), the challan's print margins (print-format file) and
// the company's name and address in the session, as a selected company has.
void completeCompany(Session& s) {
    s.cnSys = openNewFile(s, files::kSystem, schema::Role::System);
    s.cnFrmt = openNewFile(s, files::printFormats(1), schema::Role::PrintFormats);
    const bool written =
        execSql(s.cnSys,
                QStringLiteral("Insert into NewMst (NewId, NewName, NewAdd1, NewCity, EccNo) "
                               "Values (1, ?, ?, ?, ?)"),
                {QStringLiteral("Shree Ganesh Engineering Works"), QStringLiteral("Plot 14, MIDC"),
                 QStringLiteral("Pune"), QStringLiteral("AAACS1234EXM001")}) &&
        execSql(s.cnFrmt,
                QStringLiteral("Insert into Frmt1 (FrmtId, DocId, FrmtName, TopMargin, BotMargin) "
                               "Values (1, 130, 'Std', 2, 2)"));
    if (!written) qFatal("Could not write the company's rows");
    s.strCompName = QStringLiteral("Shree Ganesh Engineering Works");
    s.strCompAdd1 = QStringLiteral("Plot 14, MIDC");
    s.strCompAdd2 = QStringLiteral("Bhosari");
    s.strCompCity = QStringLiteral("Pune");
    s.strCompPhone = QStringLiteral("020-27120000");
}

PrintYear& printYear() {
    static PrintYear* y = [] {
        auto* made = new PrintYear;
        bench::GeneratorOptions o;
        o.docId = 130;
        o.linesPerDocument = kLines;
        bench::makeGeneratedCompany(made->company, QStringLiteral("benchChallanPrint"), 1, o);
        Session& s = *made->company.session;
        completeCompany(s);
        QSqlQuery q(s.cnDat);
        if (!q.exec(QStringLiteral("Select SPId from SP")) || !q.next()) qFatal("No challan made");
        made->spId = q.value(0).toLongLong();
        bench::releaseAfterRun([made] { delete made; });
        return made;
    }();
    return *y;
}

void BM_ProcessChallanPrint(benchmark::State& state) {
    PrintYear& y = printYear();
    for (auto _ : state) {
        const WriteResult st =
            inventory::PrintProcessChallan(*y.company.session, y.spId, 130, y.port);
        if (!st) state.SkipWithError("the challan did not print");
        st.show(y.prompter);
        // A complete company prints without a word to the user.
        if (!y.prompter.shown().isEmpty()) {
            static std::string said;
            said = y.prompter.shown().first().text.toStdString();
            state.SkipWithError(said.c_str());
            break;
        }
    }
}
BENCHMARK(BM_ProcessChallanPrint)->Unit(benchmark::kMillisecond);

// The challan's lines with their product and unit names, the masters file
// attached to a connection of its own.
void BM_ProcessChallanRawScan(benchmark::State& state) {
    PrintYear& y = printYear();
    const Session& s = *y.company.session;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(qPrintable(s.cnDat.databaseName()), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        state.SkipWithError("the year file did not open");
        return;
    }
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS m", -1, &attach, nullptr);
    const QByteArray masters = s.cnMst.databaseName().toUtf8();
    sqlite3_bind_text(attach, 1, masters.constData(), int(masters.size()), SQLITE_TRANSIENT);
    const int attached = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (attached != SQLITE_DONE) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const char* sql =
        "SELECT D.Qty, D.Rate, D.Qty5, P.PrdName, P.PrdCode, U.UnitName FROM SPDet D "
        "LEFT JOIN m.PrdMst P ON P.PrdId = D.PrdId LEFT JOIN m.UnitMst U ON U.UnitId = D.UnitId "
        "WHERE D.SPId = ? ORDER BY D.SPDetId";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, y.spId);
        double sum = 0;
        long long chars = 0, rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            sum += sqlite3_column_double(stmt, 0) * sqlite3_column_double(stmt, 1) +
                   sqlite3_column_double(stmt, 2);
            for (int c = 3; c <= 5; ++c) chars += sqlite3_column_bytes(stmt, c);
            ++rows;
        }
        sqlite3_finalize(stmt);
        if (rows != kLines) state.SkipWithError("wrong number of lines read");
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_ProcessChallanRawScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Job-work challan print of a 2,000-line challan", "BM_ProcessChallanPrint",
          "BM_ProcessChallanRawScan", "raw SQL scan", 3.0, bench::Clock::Cpu, bench::Clock::Cpu}});
}
