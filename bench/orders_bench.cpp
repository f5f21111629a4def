// Orders: the next number of a prefix with the look-up of an order by its
// number in a year of 100,000 orders, against the same on an empty year;
// a 200-line order read back and made ready for its window, against SQLite
// reading the same rows straight through; the save of a ten-line order
// with two offers, and of a ten-line purchase order with two offers, against
// the same statements run straight through SQLite;
// a value typed on a line of a 500-line order (and of a 500-line purchase
// order) against a 50-line one, in the same run; and the rates of 20,000
// receipt note lines taken from 5,000 purchase orders against one query
// finding the newest order line of each receipt line.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "in_turns.h"
#include "orders/order_display.h"
#include "orders/order_kind.h"
#include "orders/order_purchase_lines.h"
#include "orders/order_save.h"
#include "orders/order_store.h"
#include "orders/receipt_rates.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"
#include "targets.h"

using namespace hal;

namespace {

// The fill in makeYear writes 100000 and 100001 as literals in its SQL, so a change of these
// constants has to be made there as well.
constexpr long long kOrders = 100000;
constexpr long long kBigOrder = kOrders + 1;

// Members are destroyed from last to first, so the session goes before dir, whose destructor
// removes the folder with the database files.
struct OrderYear {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    ScriptedPrompter prompter;
};

// A failed statement ends the whole process, so no benchmark is timed on a half-filled year.
void run(const QSqlDatabase& db, const char* sql) {
    QSqlQuery q(db);
    if (!q.exec(QString::fromLatin1(sql))) qFatal("%s", qPrintable(q.lastError().text()));
}

// The name goes in front of each file name to form the first argument of openDatabase, for example
// benchOrdersFullT11.sdb. Several years are open in one process, so two of them must not share a
// name. With filled false the files have their tables but none of the rows below.
OrderYear* makeYear(const char* name, bool filled) {
    auto* y = new OrderYear;
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    auto open = [&](const char* file, schema::Role role) {
        const QString path = y->dir.filePath(QString::fromLatin1(file));
        if (!schema::createDatabaseFile(path, role, 1).ok) qFatal("Could not create %s", file);
        return openDatabase(QString::fromLatin1(name) + QString::fromLatin1(file), path);
    };
    s.cnDat = open("T11.sdb", schema::Role::YearData);
    s.cnMst = open("M1.sdb", schema::Role::Masters);
    if (filled) {
        // Products 1 to 200 are the range that the order lines below and the two ten-line forms
        // draw their product ids from.
        run(s.cnMst,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
            "INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode) SELECT i, 1, 'PRODUCT ' || i, "
            "'P' || i FROM n");
        run(s.cnMst, "INSERT INTO UnitMst (UnitId, UnitsName) VALUES (1, 'NOS'), (2, 'KGS')");
        // Both ten-line forms name this account, 90001, as their party.
        run(s.cnMst,
            "INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId, ActUsrCode1) VALUES "
            "(90001, "
            "1, 0, 'BUYER', 4, 'B1')");
        // Links 1 and 2 start from document 1 and links 3 and 4 from document 2, which gives an
        // order of either kind its two offers. Another row here would change the work that the
        // save benchmarks measure.
        run(s.cnMst,
            "INSERT INTO AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, DocType2, DocId2, "
            "BaseEdit) VALUES (1, 1, 'SO to invoice', '2', 1, '1', 165, 3), (2, 1, 'SO to "
            "challan', '2', 1, '1', 170, 3), (3, 1, 'PO to receipt', '2', 2, '3', 60, 3), (4, 1, "
            "'PO to bill', '2', 2, '1', 170, 3)");
        // The prefix is the last digit of the running number, while DocNo is the number itself.
        // Row 4 becomes SO4 number 4, document 1, dated 2024-04-05. The offset i % 365 keeps the
        // dates between 2024-04-01 and 2025-03-31.
        run(s.cnDat,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, DocDate, SttsId, "
            "OrdIsOpen, ActId) SELECT i, 'SO' || (i % 10), i, 1, 1, 1 + (i % 2), "
            "date('2024-04-01', '+' || (i % 365) || ' days'), '1', '2', 1 FROM n");
        // Gives one line to every order present at this moment, so it has to run before the big
        // order is inserted. Run later, it would add a 201st line to that order, and BM_ShowOrder
        // checks for exactly 200.
        run(s.cnDat,
            "INSERT INTO SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, UnitId, Rate) SELECT "
            "SPOrdId, SPOrdId, 1, 1 + SPOrdId % 200, 10, 1, 100 FROM SPOrd");
        run(s.cnDat,
            "INSERT INTO SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, DocDate, SttsId, "
            "OrdIsOpen, ActId) VALUES (100001, 'BIG', 1, 1, 1, 1, '2024-06-01', '1', '2', 1)");
        // Line ids start at 200001, clear of the ids 1 to 100000 taken by the one-line orders. The
        // product follows the line number and the unit alternates between the two units inserted
        // above.
        run(s.cnDat,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
            "INSERT INTO SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, UnitId, Rate, EDRate, "
            "EDVal, STax1Rate, STax1Val, PrdExt3, DRemark) SELECT 200000 + i, 100001, i, i, i, "
            "1 + i % 2, 12.5, 8, i, 12.5, i * 1.5, '1', '' FROM n");
        // Runs after the last insert so that SQLite's planner has statistics of the finished
        // tables.
        run(s.cnDat, "ANALYZE");
    }
    // The callers keep the returned pointer in a static that is not cleared, so no year may be
    // asked for once this delete has run.
    bench::releaseAfterRun([y] { delete y; });
    return y;
}

// Built at the first call and shared from then on. The benchmarks fetch it before their loop
// starts, so the fill is not part of the measured time.
OrderYear& fullYear() {
    static OrderYear* y = makeYear("benchOrdersFull", true);
    return *y;
}

// The same full year again, for the purchase order's save: each save's loop
// meets a year as generated, not one that thousands of the other kind's
// saves and deletes have just churned.
OrderYear& purchaseSaveYear() {
    // The separate name keeps this year's connections apart from those of fullYear, which can be
    // open at the same time.
    static OrderYear* y = makeYear("benchOrdersPurchaseSave", true);
    return *y;
}

OrderYear& emptyYear() {
    static OrderYear* y = makeYear("benchOrdersEmpty", false);
    return *y;
}

// One pass makes both calls, so the reported time is their sum. The full and the empty year run
// this same body, which leaves the contents of the year as the difference between them.
void numberAndFind(benchmark::State& state, OrderYear& y) {
    for (auto _ : state) {
        WriteResult read;
        const long long next =
            orders::nextOrderNo(*y.session, orders::kSalesOrder, QStringLiteral("so3 "), read);
        const long long found =
            orders::findOrder(*y.session, orders::kSalesOrder, QStringLiteral("SO3"), 99993, read);
        benchmark::DoNotOptimize(next + found);
    }
}

void BM_OrderNumberFull(benchmark::State& state) {
    numberAndFind(state, fullYear());
}
BENCHMARK(BM_OrderNumberFull)->Unit(benchmark::kMicrosecond);

void BM_OrderNumberEmpty(benchmark::State& state) {
    numberAndFind(state, emptyYear());
}
BENCHMARK(BM_OrderNumberEmpty)->Unit(benchmark::kMicrosecond);

// Reading the order and preparing it for display fall in the same timed pass, so the comparison
// with BM_RawOrderRows covers the cost of both steps.
void BM_ShowOrder(benchmark::State& state) {
    OrderYear& y = fullYear();
    for (auto _ : state) {
        WriteResult read;
        const auto order = orders::loadOrder(*y.session, kBigOrder, read);
        if (!order || order->lines.size() != 200) state.SkipWithError("the order was not read");
        const orders::ShownOrder shown =
            orders::showOrder(*y.session, *order, order->docPref, order->docNo, read);
        benchmark::DoNotOptimize(shown.lines.size());
    }
}
BENCHMARK(BM_ShowOrder)->Unit(benchmark::kMicrosecond);

// The baseline: the order's header and lines read straight through SQLite,
// by the statements the order is read with.
void BM_RawOrderRows(benchmark::State& state) {
    OrderYear& y = fullYear();
    sqlite3* db = sqliteHandle(y.session->cnDat);
    // The texts come from orderSelects instead of being written out here, so a change to those
    // statements reaches the baseline too. Both must take the order's id as their first parameter.
    const QByteArray header = orders::orderSelects().header.toUtf8();
    const QByteArray lines = orders::orderSelects().lines.toUtf8();
    for (auto _ : state) {
        double sum = 0;
        for (const QByteArray* sql : {&header, &lines}) {
            sqlite3_stmt* stmt = nullptr;
            // Prepared afresh in each pass, so parsing and planning count in the baseline's time.
            // On an error SQLite leaves stmt null, and the early return has nothing to finalize.
            if (sqlite3_prepare_v2(db, sql->constData(), -1, &stmt, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(db));
                return;
            }
            sqlite3_bind_int64(stmt, 1, kBigOrder);
            // Asking for the byte length makes SQLite fetch each column, and turn numbers into
            // text, so the baseline does more than step over the rows.
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    sum += sqlite3_column_bytes(stmt, c);
            sqlite3_finalize(stmt);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawOrderRows)->Unit(benchmark::kMicrosecond);

// --- the save

// Ten lines with a CT-3 number on every other one, worked out as typed.
orders::OrderForm tenLineOrder() {
    using namespace orders::ocol;
    orders::OrderForm f;
    f.docPref = QStringLiteral("SAVE");
    f.docNo = QStringLiteral("1");
    f.docDate = QDate(2024, 9, 30);
    f.actId = f.custId = 90001;
    f.type = QStringLiteral("BO");
    for (int i = 0; i < 10; ++i) {
        orders::OrderLine l;
        l[PrdId] = QString::number(1 + i * 7);
        l[UnitId] = QStringLiteral("1");
        l[TaxType] = QStringLiteral("VAT");
        l[Ct3] = i % 2 ? QStringLiteral("C%1").arg(i) : QString();
        // Puts a quantity in the cell before the rate is committed; the commit of Qty two lines
        // down replaces it.
        l[Qty] = QStringLiteral("1");
        orders::commitValue(l, Rate, 10.25 + i, {});
        orders::commitValue(l, Qty, 1 + i % 4, {});
        orders::commitValue(l, EdRate, 12.5, {});
        orders::commitValue(l, TaxRate, 4, {});
        f.lines << l;
    }
    f.terms = {{1, QStringLiteral("7 days")}, {2, QStringLiteral("30 days")}};
    orders::Cess cess;
    // The net is worked out from the finished lines, so this has to stay after the loop.
    f.net = orders::cellNumber(orders::calNet(f.lines, cess).net);
    return f;
}

// Ten purchase lines with duty, both cesses, packing and VAT, and a remark.
orders::OrderForm tenLinePurchaseOrder() {
    namespace P = orders::pcol;
    orders::OrderForm f;
    f.docPref = QStringLiteral("PSAVE");
    f.docNo = QStringLiteral("1");
    f.docDate = QDate(2024, 9, 30);
    f.actId = 90001;
    f.type = QStringLiteral("SC");
    for (int i = 0; i < 10; ++i) {
        // The line is created for the purchase columns because the pcol positions used below are a
        // different set from ocol.
        orders::OrderLine l(orders::kPurchaseLines);
        l[P::PrdId] = QString::number(1 + i * 7);
        l[P::UnitId] = QStringLiteral("1");
        l[P::Qty] = QString::number(1 + i % 4);
        l[P::Rate] = QString::number(10.25 + i);
        l[P::Amount] = QString::number(l.number(P::Qty) * l.number(P::Rate));
        l[P::DutyKind] = QStringLiteral("Excise");
        l[P::DutyCode] = QStringLiteral("0");
        l[P::DutyRate] = QStringLiteral("12.50");
        // An eighth is the 12.50 per cent written as the duty rate, so the two must change
        // together. An amount of 36.75 gives 4.59375.
        l[P::DutyVal] = QString::number(l.number(P::Amount) / 8);
        l[P::CessRate] = l[P::HeCessRate] = QStringLiteral("2.00");
        l[P::PackRate] = QStringLiteral("1.00");
        l[P::TaxType] = QStringLiteral("VAT");
        l[P::TaxRate] = QStringLiteral("4.00");
        // A flat factor, not worked out from the rates above: 36.75 becomes 42.9975.
        l[P::Total] = QString::number(l.number(P::Amount) * 1.17);
        l[P::Remark] = QStringLiteral("lot %1").arg(i);
        f.lines << l;
    }
    f.terms = {{1, QStringLiteral("7 days")}};
    orders::Cess cess;
    f.net = orders::cellNumber(orders::purchaseTotals(f.lines, cess).net);
    return f;
}

// An id of zero or less means there is no saved order to remove; the result is then false and
// deleteOrder is not called.
bool dropSaved(OrderYear& y, int docId, long long id) {
    return id > 0 && orders::deleteOrder(*y.session, docId, id).ok;
}

void saveBench(benchmark::State& state, OrderYear& y, const orders::OrderKind& kind,
               const orders::OrderForm& f) {
    // Shared by the two lambdas through their reference captures: the save stores the new id here
    // and the undo deletes that order. An undo therefore has to follow its own save, before
    // another save overwrites the id. Since the form keeps one prefix and number throughout, the
    // delete also clears that number for the next save.
    long long id = 0;
    bench::timeSaveAgainstRaw(
        state, y.session->cnDat, y.session->cnMst,
        [&] {
            const orders::OrderSaved r = orders::saveOrder(*y.session, kind, f);
            id = r.id;
            return r.saved;
        },
        [&] { return dropSaved(y, kind.docId, id); });
}

void BM_SaveOrder(benchmark::State& state) {
    saveBench(state, fullYear(), orders::salesOrderKind(), tenLineOrder());
}
BENCHMARK(BM_SaveOrder);

void BM_SavePurchaseOrder(benchmark::State& state) {
    saveBench(state, purchaseSaveYear(), orders::purchaseOrderKind(), tenLinePurchaseOrder());
}
BENCHMARK(BM_SavePurchaseOrder);

// --- a value typed on a line: the line worked out again and the footer
void BM_OrderValueCommit(benchmark::State& state) {
    using namespace orders::ocol;
    QList<orders::OrderLine> lines = tenLineOrder().lines;
    while (lines.size() < state.range(0)) lines << lines[lines.size() % 10];
    const int row = int(lines.size()) / 2;
    orders::Cess cess;
    double qty = 1;
    for (auto _ : state) {
        // The quantity runs 2, 3 up to 9, then 1 and round again, so a commit never enters the
        // value the line already holds.
        qty = qty >= 9 ? 1 : qty + 1;
        orders::commitValue(lines[row], Qty, qty, {});
        // The footer goes over the whole list while the commit above is given one line, so this is
        // the part expected to grow with the order's length.
        const orders::OrderTotals t = orders::calNet(lines, cess);
        benchmark::DoNotOptimize(t.net);
    }
}
// The arguments become part of the benchmark names, and main looks them up as
// BM_OrderValueCommit/50 and BM_OrderValueCommit/500.
BENCHMARK(BM_OrderValueCommit)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// --- a quantity typed on a purchase line: its chain and the footer
void BM_PurchaseValueCommit(benchmark::State& state) {
    namespace P = orders::pcol;
    QList<orders::OrderLine> lines = tenLinePurchaseOrder().lines;
    while (lines.size() < state.range(0)) lines << lines[lines.size() % 10];
    const int row = int(lines.size()) / 2;
    const orders::PurchaseRules rules{true, false};
    orders::Cess cess;
    double qty = 1;
    for (auto _ : state) {
        qty = qty >= 9 ? 1 : qty + 1;
        WriteResult told;
        // Unlike the form's cells, which were set directly, this goes through the purchase rules,
        // so the chain of the middle line is worked out again from the new quantity.
        orders::commitPurchaseValue(lines[row], P::Qty, qty, rules, told);
        const orders::PurchaseTotals t = orders::purchaseTotals(lines, cess);
        benchmark::DoNotOptimize(t.net);
    }
}
BENCHMARK(BM_PurchaseValueCommit)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// --- receipt note rates from purchase orders

// 5,000 purchase orders of 100 vendors, two lines each over 500 products,
// and 5,000 receipt notes (kind 125) of four lines, most of whose products
// an order of their vendor holds.
OrderYear& receiptYear() {
    static OrderYear* y = [] {
        // Starts from a year without rows, so the orders and receipts inserted below are the only
        // ones in it.
        OrderYear* made = makeYear("benchReceiptRates", false);
        const QSqlDatabase& d = made->session->cnDat;
        run(d,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, DocDate, SttsId, "
            "OrdIsOpen, ActId, ETRate) SELECT i, 'PO', i, 1, 1, 2, date('2024-04-01', '+' || "
            "(i % 365) || ' days'), '1', '2', 1 + i % 100, 2 FROM n");
        // Ids of 2 * SPOrdId + k cannot overlap: order 1 takes 2 and 3, order 2 takes 4 and 5.
        // Order 1 holds products 8 and 21 at rate 101.
        run(d,
            "INSERT INTO SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, Rate, EDRate) SELECT "
            "2 * SPOrdId + k, SPOrdId, k + 1, 1 + (SPOrdId * 7 + k * 13) % 500, 10, 100 + "
            "SPOrdId % 50, 12.5 FROM SPOrd, (SELECT 0 AS k UNION ALL SELECT 1)");
        run(d,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate, Act1Id) SELECT "
            "i, 1, 1, 125, 'G', i, date('2024-04-01', '+' || (i % 365) || ' days'), 1 + i % 100 "
            "FROM n");
        // The inner sum picks an order number between 100 and 4999 with the same last two digits
        // as the receipt, hence the same vendor, and the rest repeats the product formula of that
        // order's first line. Receipt 1 with k = 0 picks order 201: both belong to vendor 2, and
        // 201 * 7 % 500 + 1 gives product 408. A change to the order lines' formula has to be
        // repeated here.
        run(d,
            "INSERT INTO SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate) SELECT 4 * SPId + k, SPId, "
            "k + 1, 1 + (((SPId % 100) + 100 * ((SPId + k) % 49 + 1)) * 7) % 500, 1, 1 FROM SP, "
            "(SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3)");
        run(d, "ANALYZE");
        return made;
    }();
    return *y;
}

// In turns with the baseline, one query: every receipt line with its newest
// purchase order line of the vendor and product up to the receipt's day.
void BM_ReceiptRatesFromOrders(benchmark::State& state) {
    OrderYear& y = receiptYear();
    sqlite3* db = nullptr;
    const QByteArray path = y.dir.filePath(QStringLiteral("T11.sdb")).toUtf8();
    // A second connection to the file that receiptYear has already created; opening read-only
    // would not create it. The baseline reads through this one, apart from the session's
    // connection.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("Could not open the year file");
    sqlite3_stmt* st = nullptr;
    // Prepared once, outside the timed part. Of several orders on the newest day the highest
    // SPOrdId wins. A receipt line without a matching order gets NULL, which sqlite3_column_double
    // reads as 0.
    if (sqlite3_prepare_v2(db,
                           "SELECT D.SPDetId, (SELECT L.Rate FROM SPOrd O JOIN SPOrdDet L ON "
                           "L.SPOrdId = O.SPOrdId WHERE O.NewId = 1 AND O.OldId = 1 AND O.DocId = "
                           "2 AND O.ActId = SP.Act1Id AND L.PrdId = D.PrdId AND O.DocDate <= "
                           "SP.DocDate ORDER BY O.DocDate DESC, O.SPOrdId DESC LIMIT 1) FROM SP "
                           "JOIN SPDet D ON D.SPId = SP.SPId WHERE SP.NewId = 1 AND SP.OldId = 1 "
                           "AND SP.DocId = 125",
                           -1, &st, nullptr) != SQLITE_OK)
        qFatal("Could not prepare the baseline: %s", sqlite3_errmsg(db));
    // Each lambda returns an empty string on success and a message on failure.
    bench::timeInTurns(
        state, bench::kRawTag,
        [&] {
            const orders::ReceiptRateRun r =
                orders::UpdateRateFromPO(*y.session, orders::kGrnNonReturnable);
            benchmark::DoNotOptimize(r.rewritten);
            return r.status ? QString() : QStringLiteral("the rate update failed");
        },
        [&] {
            double sum = 0;
            while (sqlite3_step(st) == SQLITE_ROW) sum += sqlite3_column_double(st, 1);
            // Rewinds the statement for its next turn and ends its read, which would otherwise
            // stay open while the update writes through the other connection.
            sqlite3_reset(st);
            benchmark::DoNotOptimize(sum);
            return QString();
        });
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_ReceiptRatesFromOrders)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Created before any year is opened, since Qt needs the application object to load its SQL
    // drivers, and it outlives the whole run.
    QCoreApplication app(argc, argv);
    // Each row pairs a benchmark with its baseline by registered name, arguments included, so a
    // renamed benchmark must be renamed here too. The figure is the ratio to judge by: 500 lines
    // against 50 is ten times the lines, and 12.0 leaves some room above that. The two save rows
    // are judged on CPU time, which leaves out waiting for the disk.
    return bench::runBenchmarks(
        argc, argv,
        {{"Order number and look-up in a year of 100,000 orders", "BM_OrderNumberFull",
          "BM_OrderNumberEmpty", "the same in an empty year", 2.0},
         {"A 200-line order read and shown", "BM_ShowOrder", "BM_RawOrderRows",
          "SQLite reading the same rows straight through", 3.0},
         {"Save of a 10-line order with two offers", "BM_SaveOrder", bench::rawOf("BM_SaveOrder"),
          "raw SQLite running the same statements", 1.5, bench::Clock::Cpu, bench::Clock::Cpu},
         {"Save of a 10-line purchase order with two offers", "BM_SavePurchaseOrder",
          bench::rawOf("BM_SavePurchaseOrder"), "raw SQLite running the same statements", 1.5,
          bench::Clock::Cpu, bench::Clock::Cpu},
         {"A value typed on a line of a 500-line order", "BM_OrderValueCommit/500",
          "BM_OrderValueCommit/50", "the same on a 50-line order", 12.0},
         {"A value typed on a line of a 500-line purchase order", "BM_PurchaseValueCommit/500",
          "BM_PurchaseValueCommit/50", "the same on a 50-line purchase order", 12.0},
         {"Rates of 20,000 receipt lines from 5,000 purchase orders", "BM_ReceiptRatesFromOrders",
          bench::rawOf("BM_ReceiptRatesFromOrders"),
          "one query finding the newest order line of each receipt line", 3.0}});
}
