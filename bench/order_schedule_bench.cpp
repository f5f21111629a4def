// Order schedules: the save of a schedule of 50 product lines with 12
// monthly periods each, offered under two link definitions, against the
// same statements run straight through SQLite, in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "in_turns.h"
#include "orders/order_kind.h"
#include "orders/order_schedule.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

// Must agree with the number of detail rows given to each order below; bigSchedule stops the run
// if the order it picks has another count.
constexpr int kScheduleLines = 50;

// Reverse destruction order removes the directory after the session that uses it.
struct ScheduleYear {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    ScriptedPrompter prompter;
};

// Takes one statement per call, in Latin-1 text, and ends the process if it fails.
void runSql(const QSqlDatabase& db, const char* sql) {
    QSqlQuery q(db);
    if (!q.exec(QString::fromLatin1(sql))) qFatal("%s", qPrintable(q.lastError().text()));
}

// A year of 10,000 orders of 50 lines and 2,000 schedules, with two link
// definitions based on sales orders.
ScheduleYear& scheduleYear() {
    // The initializer runs once, on the first call. The pointer is not cleared on release, so the
    // year must not be asked for after the run.
    static ScheduleYear* y = [] {
        auto* made = new ScheduleYear;
        made->session = std::make_unique<Session>(made->dir.path());
        Session& s = *made->session;
        s.intSelNewId = 1;
        s.intSelOldId = 1;
        // The file name is part of the connection name, which keeps the two connections apart.
        auto open = [&](const char* file, schema::Role role) {
            const QString path = made->dir.filePath(QString::fromLatin1(file));
            if (!schema::createDatabaseFile(path, role, 1).ok) qFatal("Could not create %s", file);
            return openDatabase(QStringLiteral("benchSchedule") + QString::fromLatin1(file), path);
        };
        s.cnDat = open("T11.sdb", schema::Role::YearData);
        s.cnMst = open("M1.sdb", schema::Role::Masters);
        runSql(s.cnMst,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
               "INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode) SELECT i, 1, 'PRODUCT ' || "
               "i, 'P' || i FROM n");
        // Both definitions start from the same source type and document and differ in their
        // target, 165 or 170, so a sales-order schedule is offered under each.
        runSql(s.cnMst,
               "INSERT INTO AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, DocType2, "
               "DocId2, BaseEdit) VALUES (1, 1, 'SO to invoice', '2', 1, '1', 165, 3), (2, 1, "
               "'SO to challan', '2', 1, '1', 170, 3)");
        runSql(s.cnDat,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
               "INSERT INTO SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, DocDate, "
               "SttsId, OrdIsOpen, ActId, GrpId) SELECT i, '', i, 1, 1, 1, '2024-04-01', '1', "
               "'1', 1, 4 FROM n");
        // Crosses every order with 50 lines, so SPOrd has to be filled first. Ids are (order - 1)
        // * 50 + line: order 5,000 owns 249,951 to 250,000, and the table ends at 500,000.
        runSql(s.cnDat,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
               "INSERT INTO SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, Rate) SELECT "
               "(o.SPOrdId - 1) * 50 + n.i, o.SPOrdId, n.i, n.i, 100, 10 + n.i FROM SPOrd o, n");
        // These schedules belong to orders 1 to 2,000, so order 5,000, which the benchmark
        // schedules, has none of them.
        runSql(s.cnDat,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
               "INSERT INTO SPOrdSch (SPOrdSchId, SchPref, SchNo, SPOrdId, DocId, SchDate, "
               "SchFrDt, SchToDt) SELECT i, '', i, i, 1, '2024-04-01', '2024-04-01', "
               "'2025-03-31' FROM n");
        runSql(s.cnDat, "ANALYZE");
        bench::releaseAfterRun([made] { delete made; });
        return made;
    }();
    return *y;
}

// 50 lines of the order 5,000, each with a period in every month of the year.
orders::ScheduleModel bigSchedule(ScheduleYear& y) {
    orders::ScheduleModel m;
    m.docId = orders::kSalesOrder;
    m.number = QStringLiteral("5000");
    m.schDate = m.frDt = QDate(2024, 4, 1);
    m.toDt = QDate(2025, 3, 31);
    WriteResult st;
    // Three things are checked: the order was picked, no error was reported and all of its lines
    // arrived.
    if (!orders::pickScheduleOrder(*y.session, m, 5000, false, st) || !st ||
        m.lines.size() != kScheduleLines)
        qFatal("The order of the schedule was not read");
    for (int i = 0; i < m.lines.size(); ++i) {
        m.lines[i].type = QStringLiteral("Monthly");
        QList<orders::PeriodRow> rows;
        // Month k counts from April, so k = 0 is April and k = 11 is March of the next year. The
        // last day is the first plus the month's length less one: a February of 28 days ends 27
        // days after its first. Quantities rise from 5 to 16.
        for (int k = 0; k < 12; ++k) {
            const QDate first = QDate(2024, 4, 1).addMonths(k);
            orders::PeriodRow r;
            r.month = first.month();
            r.monthName = orders::scheduleMonthName(r.month);
            r.from = orders::periodDateText(first);
            r.to = orders::periodDateText(first.addDays(first.daysInMonth() - 1));
            r.qty = QString::number(5 + k);
            rows << r;
            // Called after each added row with the rows so far and the index of the newest, as if
            // the periods were entered one by one. It is also the only place where the rows are
            // handed over together with the model, so it cannot be dropped as a mere check.
            if (orders::ValidateSchedule(m, i, rows, k)) qFatal("A period was refused");
        }
    }
    return m;
}

bool dropSchedule(ScheduleYear& y, long long id) {
    // An id of 0 means nothing was saved, and that counts as a failed drop without calling the
    // delete.
    return id > 0 && orders::DeleteSchedule(*y.session, orders::kSalesOrder, id).ok;
}

void BM_SaveSchedule(benchmark::State& state) {
    ScheduleYear& y = scheduleYear();
    // Built once outside the timing and const, so each save writes the same schedule.
    const orders::ScheduleModel m = bigSchedule(y);
    // Shared by the two lambdas: the save stores the new id here and the drop deletes that
    // schedule, so that repeated saves do not pile up in the year.
    long long id = 0;
    bench::timeSaveAgainstRaw(
        state, y.session->cnDat, y.session->cnMst,
        [&] {
            const orders::ScheduleSaved r = orders::SaveSchedule(*y.session, m);
            id = r.id;
            return r.saved;
        },
        [&] { return dropSchedule(y, id); });
}
BENCHMARK(BM_SaveSchedule);

}  // namespace

int main(int argc, char** argv) {
    // Created first because Qt's SQL drivers need an application object.
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(
        argc, argv,
        {{"Save of a 50-line schedule of 12 periods a line with two offers", "BM_SaveSchedule",
          bench::rawOf("BM_SaveSchedule"), "raw SQLite running the same statements", 1.5,
          bench::Clock::Cpu, bench::Clock::Cpu}});
}
