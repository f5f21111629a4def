// The payment advice's save: one payment settling 200 pending bills of a
// party, written with its voucher rows, its 200 adjustments and its own item
// in one transaction, judged against the same statements straight through
// SQLite. (Show fills the adjustment grid as the adjustment dialog does:
// bench_bill_adjust times that fill for 20,000 open items.)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "bench_prompter.h"
#include "core/session.h"
#include "in_turns.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "targets.h"
#include "vouchers/payment_advice.h"

using namespace hal;

namespace {

constexpr int kCompany = 1;
constexpr int kYear = 1;
constexpr long long kParty = 500;
constexpr long long kBank = 600;
constexpr int kBills = 200;

struct AdviceYear {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    bench::BenchPrompter prompter;
    AdjustmentGrid grid;
    vouchers::AdviceVoucher voucher;
};

void run(const QSqlDatabase& db, const char* sql) {
    QSqlQuery q(db);
    if (!q.exec(QString::fromLatin1(sql))) qFatal("%s", qPrintable(q.lastError().text()));
}

AdviceYear& year() {
    static AdviceYear* y = [] {
        auto* made = new AdviceYear;
        made->session = std::make_unique<Session>(made->dir.path());
        Session& s = *made->session;
        s.intSelNewId = kCompany;
        s.intSelOldId = kYear;
        auto open = [&](const char* file, schema::Role role) {
            const QString path = made->dir.filePath(QString::fromLatin1(file));
            if (!schema::createDatabaseFile(path, role, kCompany).ok)
                qFatal("Could not create %s", file);
            return openDatabase(QStringLiteral("advice_") + QString::fromLatin1(file), path);
        };
        s.cnDat = open("T11.sdb", schema::Role::YearData);
        s.cnMst = open("M1.sdb", schema::Role::Masters);
        run(s.cnMst,
            "INSERT INTO ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, ActGrpType) VALUES (9001, "
            "1, "
            "0, 'Creditors', 'LIAB'), (9002, 1, 0, 'Banks', 'BANK')");
        run(s.cnMst,
            "INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId) VALUES (500, 1, 0, "
            "'SUPPLIER', 9001), (600, 1, 0, 'BANK', 9002)");
        run(s.cnDat,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
            "INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
            "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) SELECT i, 1, 1, "
            "0, 170, 'P', i, date('2024-04-01', '+' || i || ' days'), date('2024-04-01', '+' || i "
            "|| ' days'), 0, 9001, 500, '2', 100, '', '        ' FROM n");
        vouchers::AdviceVoucher& v = made->voucher;
        v.docPref = QStringLiteral("PV");
        v.docNo = QStringLiteral("1");
        v.docDate = v.chqDate = QDate(2025, 1, 10);
        v.payById = kBank;
        v.payByGrpId = 9002;
        v.partyId = kParty;
        v.amount = Money::fromDouble(100.0 * kBills + 50);
        WriteResult st;
        if (!made->grid.fill(s.cnDat, s.cnMst, vouchers::adviceBillWise(s, v),
                             PopGridMode::NewDocument, st) ||
            made->grid.rowCount() != kBills)
            qFatal("Could not show the bills");
        bench::releaseAfterRun([made] {
            made->session->cnDat = QSqlDatabase();
            made->session->cnMst = QSqlDatabase();
            closeDatabase(QStringLiteral("advice_T11.sdb"));
            closeDatabase(QStringLiteral("advice_M1.sdb"));
        });
        return made;
    }();
    return *y;
}

bool save(AdviceYear& y) {
    return vouchers::SaveAdviceVoucher(*y.session, y.voucher, y.grid).saved;
}

// Removes what a save wrote: the voucher, its adjustments and its own item.
bool undo(AdviceYear& y) {
    for (const char* sql :
         {"DELETE FROM File3", "DELETE FROM File2", "DELETE FROM File1",
          "DELETE FROM AgA2 WHERE DocId = 68", "DELETE FROM AgA1 WHERE DocId = 68"}) {
        QSqlQuery q(y.session->cnDat);
        if (!q.exec(QString::fromLatin1(sql))) return false;
    }
    return true;
}

void BM_SaveAdvice(benchmark::State& state) {
    AdviceYear& y = year();
    bench::timeSaveAgainstRaw(
        state, y.session->cnDat, y.session->cnMst, [&] { return save(y); },
        [&] { return undo(y); });
}
BENCHMARK(BM_SaveAdvice);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // On the wall clock both loops wait for the disk's flush at the commit;
    // the CPU line shows what the program adds to the statements themselves.
    return bench::runBenchmarks(
        argc, argv,
        {{"A payment advice settling 200 bills", "BM_SaveAdvice", bench::rawOf("BM_SaveAdvice"),
          "raw SQLite, same statements", 1.5},
         {"A payment advice settling 200 bills", "BM_SaveAdvice", bench::rawOf("BM_SaveAdvice"),
          "raw SQLite, same statements", 1.5, bench::Clock::Cpu, bench::Clock::Cpu}});
}
