// The stock movement report: its transaction options, its run against the
// per-product stock routines, its filters and value methods, the run
// protocol, its list windows' lines and files, and its templates.
#include <gtest/gtest.h>

#include <QDir>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/work_run.h"
#include "golden.h"
#include "platform/database.h"
#include "printing/csv_export.h"
#include "printing/list_print.h"
#include "printing/print_run_shown.h"
#include "printing/product_rates.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"
#include "reports/stock_movement_list.h"
#include "reports/stock_movement_print.h"
#include "reports/transaction_options.h"
#include "stock/movement_qty.h"
#include "stock/stock_valuation.h"
#include "stock/store_stock.h"
#include "stock_movement_fixture.h"

namespace hal::test {
namespace {

// Checks that ticks overwrite both lists, that types come out in a fixed order, and that the
// defaults step in only when both lists are empty.
TEST(TransactionOptions, TicksBuildTheListsAndTheReportDefaultsThem) {
    TempData data;
    auto session = data.newSession();
    // A leftover receipt type, there to show that applying sales ticks alone clears the receipt
    // list instead of keeping what it held.
    session->strInTrnTypes = QStringLiteral("'MRNS'");
    TransactionTicks sales;
    sales.salesInvoice = true;
    ApplyTransactionTicks(*session, sales);
    EXPECT_EQ(session->strOutTrnTypes, QStringLiteral("'SALE'"));
    EXPECT_EQ(session->strInTrnTypes, QString());
    DefaultTransactionLists(*session);  // one list set: no defaults
    EXPECT_EQ(session->strInTrnTypes, QString());

    TransactionTicks all;
    // The four issue ticks fill the out list and the four receipt ticks below fill the in list,
    // each type quoted and separated by a comma without a space.
    all.deliveryChallan = all.salesInvoice = all.purchaseReturn = all.shortage = true;
    all.grn = all.purchaseVoucher = all.salesReturn = all.excess = true;
    ApplyTransactionTicks(*session, all);
    EXPECT_EQ(session->strOutTrnTypes, QStringLiteral("'DLCH','SALE','PRRT','SHST'"));
    EXPECT_EQ(session->strInTrnTypes, QStringLiteral("'MRNS','PURC','SLRT','EXST'"));

    // The opening stock tick adds no type to either list, so with or without it both stay empty
    // and the defaults apply.
    for (bool opening : {false, true}) {
        TransactionTicks none;
        none.openingStock = opening;
        ApplyTransactionTicks(*session, none);
        EXPECT_TRUE(session->strInTrnTypes.isEmpty() && session->strOutTrnTypes.isEmpty());
        DefaultTransactionLists(*session);
        // The defaults are wider than all eight ticks together: 'RPRD' joins the receipts, 'IPRD'
        // and 'ISSU' the issues.
        EXPECT_EQ(session->strInTrnTypes, QStringLiteral("'MRNS','PURC','SLRT','EXST','RPRD'"));
        EXPECT_EQ(session->strOutTrnTypes,
                  QStringLiteral("'DLCH','SALE','PRRT','SHST','IPRD','ISSU'"));
    }
}

// Runs built from real stock lines and read back from the work database, checked for figures,
// rates, filters and the handling of run numbers.
class StockMovementRun : public StockMovementTest {
  protected:
    // ROD: opening 100 at 8.00; purchase 50 at 10.00, GRN 20, sale 30 at
    // 15.00, excess 5, shortage 2, all in April.
    void addRod() {
        // Main group, group and item are tied by their ids, 1 to 11 to 7, and the report's group
        // columns are read through that chain.
        addMainGroup(1, QStringLiteral("FIN"));
        addNamedGroup(11, 1, QStringLiteral("STEEL"));
        addItem(7, QStringLiteral("Rod"), 11, QStringLiteral("R-7"));
        addOpening(7, 100, 8.00);
        // addTrade writes a document line with a rate as well as the stock line; the addMovement
        // calls add quantity without a document line, so only the purchase and the sale can supply
        // a last rate.
        addTrade(170, day(4, 5), 7, 50, 10.00);
        addMovement(125, day(4, 8), 7, 20);
        addTrade(165, day(4, 12), 7, 30, 15.00);
        addMovement(83, day(4, 20), 7, 5);
        addMovement(82, day(4, 25), 7, 2);
    }
};

// Receipts are 50 + 20 + 5 = 75 and issues 30 + 2 = 32, so the closing is 100 + 75 - 32 = 143. At
// the last purchase rate that is 143 x 10 = 1430, at the last sales rate 143 x 15 = 2145.
TEST_F(StockMovementRun, FiguresAndValuesOfOneProduct) {
    addRod();
    StockMovementRequest rq = april({11});
    rq.withValue = true;
    rq.salesQty = true;
    rq.excessShortage = true;
    const struct {
        ValueMethod method;
        double value;
    } methods[] = {{ValueMethod::LastPurchase, 1430.00},
                   {ValueMethod::LastSales, 2145.00},
                   {ValueMethod::Fifo, 1244.00}};
    for (const auto& m : methods) {
        // Only the method changes between the runs; the quantities below must come out the same
        // for each of them.
        rq.method = m.method;
        const QList<StockMovementRow> rows = run(rq);
        ASSERT_EQ(rows.size(), 1);
        const StockMovementRow& r = rows[0];
        // The item was added as "Rod", yet the row carries the name in capitals.
        EXPECT_EQ(r.prdName, QStringLiteral("ROD"));
        EXPECT_EQ(r.mainGroup, QStringLiteral("FIN"));
        EXPECT_EQ(r.unit, QStringLiteral("NOS"));
        EXPECT_EQ(r.opQty, 100);
        EXPECT_EQ(r.rctQty, 75);
        EXPECT_EQ(r.isuQty, 32);
        EXPECT_EQ(r.clStk, 143);
        // For Fifo the rate field already holds the value of the whole closing stock, since its
        // layers have different rates; the other methods give a rate per unit that has to be
        // multiplied by the closing.
        const double value = m.method == ValueMethod::Fifo ? r.rate : r.clStk * r.rate;
        EXPECT_DOUBLE_EQ(value, m.value) << int(m.method);
        // The sales, excess and shortage figures are parts of the issues and receipts above: 30 +
        // 2 gives the 32 issued, and the 5 is inside the 75.
        EXPECT_EQ(r.salQty, 30);
        EXPECT_EQ(r.salRate, 15);
        EXPECT_EQ(r.excQty, 5);
        EXPECT_EQ(r.shrtQty, 2);
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Five products, each missing one more source of a rate than the one before: purchase, receipt
// note, opening stock, opening by product number, and nothing at all.
TEST_F(StockMovementRun, PurchaseRatesFallBackToReceiptsAndOpenings) {
    addMainGroup(1, QStringLiteral("RAW"));
    addNamedGroup(11, 1, QStringLiteral("STEEL"));
    for (long long p : {1, 2, 3, 4, 5}) addItem(p, QStringLiteral("P%1").arg(p), 11);
    addTrade(170, day(4, 2), 1, 10, 12);  // a purchase
    addTrade(125, day(4, 2), 2, 10, 11);  // a receipt note only
    addOpening(3, 10, 9, 85);             // an opening of an opening kind
    // A rate of 0 on the opening counts as no rate, so P4 goes on to the OpStkPrdNo row below and
    // gets 7.
    addOpening(4, 10, 0, 85);
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into OpStkPrdNo (DocId, NewId, OldId, PrdId, Rate) "
                                       "Values (85, ?, ?, 4, 7)"),
                        {kCompany, kYear}));
    StockMovementRequest rq = april({11});
    rq.withValue = true;
    QHash<long long, double> rates;
    for (const StockMovementRow& r : run(rq)) rates.insert(r.prdId, r.rate);
    // P5 has no purchase, receipt or opening and still appears, with rate 0; comparing the whole
    // hash also proves that no further product slipped in.
    EXPECT_EQ(rates, (QHash<long long, double>{{1, 12}, {2, 11}, {3, 9}, {4, 7}, {5, 0}}));

    // A year file without the table of openings by product number skips it.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop table OpStkPrdNo")));
    // The hash is emptied first, or the 7 found for P4 in the earlier run could hide a missing
    // row.
    rates.clear();
    for (const StockMovementRow& r : run(rq)) rates.insert(r.prdId, r.rate);
    // P4 drops from 7 to 0 because its only rate was in the dropped table, while P3 keeps the 9
    // from its opening stock.
    EXPECT_EQ(rates.value(4), 0);
    EXPECT_EQ(rates.value(3), 9);
}

// The master rates are the newest general entry up to the end date; the
// purchase side and the revised rate fall back on the opening stock's rate
// (never on the openings by product number), the sales side on nothing.
TEST_F(StockMovementRun, MasterAndRevisedRatesFallBackAsTheirSideGives) {
    addMainGroup(1, QStringLiteral("RAW"));
    addNamedGroup(11, 1, QStringLiteral("STEEL"));
    for (long long p : {1, 2, 3}) addItem(p, QStringLiteral("P%1").arg(p), 11);
    // For P1 only the first entry qualifies for April: the second is dated after the end date, and
    // the third, though newer than the first, has rate type 2 and an account of its own.
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, "
                                       "RateType, RateDate, ActId, PurRate, SalRate) Values "
                                       "(1, ?, 1, '1', '2017-04-10', 0, 20, 30), "
                                       "(2, ?, 1, '1', '2017-05-10', 0, 99, 99), "
                                       "(3, ?, 1, '2', '2017-04-20', 40, 77, 77)"),
                        {kCompany, kCompany, kCompany}));
    // P1 has a master rate as well as an opening rate, so the master methods must pass over this 9
    // while the revised rate, with no purchase to use, takes it.
    addOpening(1, 10, 9, 85);
    addOpening(2, 10, 8, 85);
    // P3 gets an opening by product number only; its 7 must not turn up under any of the three
    // methods.
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into OpStkPrdNo (DocId, NewId, OldId, PrdId, Rate) "
                                       "Values (85, ?, ?, 3, 7)"),
                        {kCompany, kYear}));
    addTrade(170, day(4, 5), 3, 10, 12);
    // With discounts, tax and other rates at zero, the revised rate of P3's purchase is the plain
    // 12. Both updates hit every line and header, which is harmless as this purchase is the only
    // document with a line.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SPDet set Disc1Val = 0, Disc2Val = 0")));
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SP set DiscRate = 0, STaxRate = 0, "
                                              "AddOthRate = 0, LessOthRate = 0")));
    // P2 shows the difference between the sides: without a master entry its purchase rate is the
    // opening's 8, its sales rate 0. P3 has no rate in the master and falls to 0 there, but its
    // purchase gives 12 when revised.
    const struct {
        ValueMethod method;
        QHash<long long, double> rates;
    } cases[] = {
        {ValueMethod::MasterPurchase, {{1, 20}, {2, 8}, {3, 0}}},
        {ValueMethod::MasterSales, {{1, 30}, {2, 0}, {3, 0}}},
        {ValueMethod::RevisedPurchase, {{1, 9}, {2, 8}, {3, 12}}},
    };
    for (const auto& c : cases) {
        StockMovementRequest rq = april({11});
        rq.withValue = true;
        rq.method = c.method;
        QHash<long long, double> rates;
        for (const StockMovementRow& r : run(rq)) rates.insert(r.prdId, r.rate);
        // The method number is printed on failure, as the three cases share this one check.
        EXPECT_EQ(rates, c.rates) << int(c.method);
    }
}

// The report's figures are compared with the single-product routines for six products with
// different histories, in plain and in pack quantities. Whoever changes how one side counts has to
// change the other, or this test fails.
TEST_F(StockMovementRun, EveryFigureEqualsThePerProductRoutines) {
    addMainGroup(1, QStringLiteral("FIN"));
    addNamedGroup(11, 1, QStringLiteral("STEEL"));
    addNamedGroup(12, 1, QStringLiteral("WIRE"));
    // Odd products go to group 11 and even ones to 12, so the run has to gather its rows over two
    // groups.
    for (long long p = 1; p <= 6; ++p) addItem(p, QStringLiteral("P%1").arg(p), p % 2 ? 11 : 12);
    addOpening(1, 40, 5);
    addOpening(2, 10, 6, 85, 0, 3);
    addTrade(170, day(4, 3), 1, 12, 9.5);
    addTrade(170, day(3, 20), 2, 4, 8);  // after the period
    addTrade(165, day(4, 10), 1, 7, 20);
    addTrade(165, day(4, 11), 3, 9, 21);
    addMovement(125, day(4, 15), 4, 6);
    addMovement(180, day(4, 16), 5, 8);  // a production receipt
    addMovement(179, day(4, 17), 1, 3);  // an issue to production
    addMovement(83, day(4, 18), 6, 2);
    addMovement(2, day(5, 2), 1, 1);  // after the period
    // A sales document line without a stock line: it can supply P2's sales rate but adds nothing
    // to the quantity moved.
    const long long pack = addDocument(165, day(4, 12));
    addDocumentLine(pack, 1, 2, 4, 10, 2);

    for (bool packQty : {false, true}) {
        StockMovementRequest rq = april({11, 12});
        // The period ends on 20-Apr instead of april's 30-Apr; the last movement inside it is on
        // the 18th.
        rq.to = day(4, 20);
        rq.packQty = packQty;
        rq.withValue = true;
        rq.method = ValueMethod::LastSales;
        rq.salesQty = rq.excessShortage = true;
        const QList<StockMovementRow> rows = run(rq);
        ASSERT_EQ(rows.size(), 6);
        const auto& s = *session;
        for (const StockMovementRow& r : rows) {
            SCOPED_TRACE(r.prdId);
            // The mode picks closing ("Cl") or opening ("Op"), and a pack run is held against the
            // Alt routine, a plain one against the ordinary routine.
            auto stock = [&](const char* mode) {
                return packQty ? shownRead(prompter,
                                           [&](WriteResult& st) {
                                               return GetOpenCloseStockAlt(
                                                   s, rq.from, rq.to, r.prdId, cnDat,
                                                   QString::fromLatin1(mode), kCompany, kYear, st);
                                           })
                               : shownRead(prompter, [&](WriteResult& st) {
                                     return GetOpenCloseStock(s, rq.from, rq.to, r.prdId, cnDat,
                                                              QString::fromLatin1(mode), kCompany,
                                                              kYear, st);
                                 });
            };
            // The choice of routine is a parameter here, not taken from packQty, because some
            // figures are checked in plain quantities even in a pack run.
            auto moved = [&](const char* category, const QString& types, bool alt) {
                return alt ? shownRead(prompter,
                                       [&](WriteResult& st) {
                                           return GetIssueRecQtyAlt(s, rq.from, rq.to, r.prdId,
                                                                    cnDat,
                                                                    QString::fromLatin1(category),
                                                                    kCompany, kYear, types, st);
                                       })
                           : shownRead(prompter, [&](WriteResult& st) {
                                 return GetIssueRecQty(s, rq.from, rq.to, r.prdId, cnDat,
                                                       QString::fromLatin1(category), kCompany,
                                                       kYear, types, st);
                             });
            };
            EXPECT_DOUBLE_EQ(r.clStk, stock("Cl"));
            EXPECT_DOUBLE_EQ(r.opQty, stock("Op"));
            // Receipts and issues use the request's own type lists, so both sides count the same
            // kinds of transaction.
            EXPECT_DOUBLE_EQ(r.rctQty, moved("Rec", rq.inTypes, packQty));
            EXPECT_DOUBLE_EQ(r.isuQty, moved("Iss", rq.outTypes, packQty));
            // Sales, excess and shortage pass false for alt: these three columns stay in plain
            // quantities in both passes, while the four checks above follow packQty.
            EXPECT_DOUBLE_EQ(r.salQty, moved("ISS", QStringLiteral("'SALE'"), false));
            // Excess and shortage are picked by the category alone, hence the empty type list.
            EXPECT_DOUBLE_EQ(r.excQty, moved("EXC", QString(), false));
            EXPECT_DOUBLE_EQ(r.shrtQty, moved("SHT", QString(), false));
            const double salesRate = shownRead(prompter, [&](WriteResult& st) {
                return GetLastRate(s, cnDat, rq.to, r.prdId, kSalesRateKinds, QStringLiteral("Tns"),
                                   QStringLiteral("Sal"), st);
            });
            EXPECT_DOUBLE_EQ(r.salRate, salesRate);
            // The request values by LastSales, so the valuation rate and the separate sales rate
            // column must be the same number.
            EXPECT_DOUBLE_EQ(r.rate, salesRate);
        }
    }
    // Each routine reports a failed read through the prompter, so an empty prompter shows that no
    // comparison above rested on a failed read.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(StockMovementRun, ClosingAndMovementFilters) {
    addMainGroup(1, QStringLiteral("FIN"));
    addNamedGroup(11, 1, QStringLiteral("STEEL"));
    // With no movements yet, a product's opening is also its closing, which lets the openings set
    // the closing figures directly.
    const double closings[] = {-5, 0, 4, 10};
    for (int i = 0; i < 4; ++i) {
        addItem(i + 1, QStringLiteral("P%1").arg(i + 1), 11);
        // P2 gets no opening row at all, so the filters are also tried on a product without stock
        // records, which must count as closing 0.
        if (closings[i] != 0) addOpening(i + 1, closings[i]);
    }
    auto kept = [&](const StockMovementRequest& rq) {
        QList<double> out;
        for (const StockMovementRow& r : run(rq)) out << r.clStk;
        // Sorted so that the check depends on which products are kept and not on the order of the
        // rows.
        std::sort(out.begin(), out.end());
        return out;
    };
    // The comparisons are strict: LessThan 10 leaves out the 10 and GreaterThan 0 leaves out the
    // 0. Zero belongs to ZeroOrBelow. The comparison and quantity are given for the other filters
    // too, but do not affect what those keep.
    const struct {
        ClosingFilter filter;
        QtyComparison comparison;
        double qty;
        QList<double> expected;
    } cases[] = {
        {ClosingFilter::ZeroOrBelow, QtyComparison::EqualTo, 0, {-5, 0}},
        {ClosingFilter::AboveZero, QtyComparison::EqualTo, 0, {4, 10}},
        {ClosingFilter::All, QtyComparison::EqualTo, 0, {-5, 0, 4, 10}},
        {ClosingFilter::Compare, QtyComparison::LessThan, 10, {-5, 0, 4}},
        {ClosingFilter::Compare, QtyComparison::EqualTo, 4, {4}},
        {ClosingFilter::Compare, QtyComparison::GreaterThan, 0, {4, 10}},
    };
    for (const auto& c : cases) {
        StockMovementRequest rq = april({11});
        rq.closing = c.filter;
        rq.comparison = c.comparison;
        rq.filterQty = c.qty;
        EXPECT_EQ(kept(rq), c.expected) << int(c.filter) << ' ' << c.qty;
    }

    // With "Sales Invoice" alone a product moved only by a GRN has not moved.
    addMovement(125, day(4, 3), 3, 6);
    // P4 goes from 10 to 9 by a sale, the one kind of movement the request below looks at.
    addMovement(165, day(4, 4), 4, 1);
    StockMovementRequest rq = april({11});
    // Clearing the receipt list while the issue list is filled keeps the run to sales alone; with
    // both empty it would no longer be the "Sales Invoice" case.
    rq.inTypes.clear();
    rq.outTypes = QStringLiteral("'SALE'");
    rq.movement = MovementFilter::Moved;
    const QList<StockMovementRow> moved = run(rq);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].prdId, 4);
    EXPECT_EQ(moved[0].rctQty, 0);
    EXPECT_EQ(moved[0].clStk, 9);  // the closing stock counts every kind
    rq.movement = MovementFilter::NonMoving;
    // P1 and P2 never moved, and P3 had only the GRN, which is not in the lists; together with P4
    // above, each product falls under exactly one of the two filters.
    EXPECT_EQ(run(rq).size(), 3);
}

// Shows how source and location narrow the ticked groups, and how a source is looked up by its
// name.
TEST_F(StockMovementRun, SourceAndLocationChooseTheProducts) {
    addMainGroup(1, QStringLiteral("FIN"));
    addNamedGroup(11, 1, QStringLiteral("STEEL"));
    addNamedGroup(12, 1, QStringLiteral("WIRE"));
    addItem(1, QStringLiteral("A"), 11);
    addItem(2, QStringLiteral("B"), 11);
    addItem(3, QStringLiteral("C"), 12);
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into ActMst (ActId, NewId, ActName) Values "
                                       "(31, ?, 'Steel Traders'), (32, ?, 'O''Brien')"),
                        {kCompany, kCompany}));
    // Source 31 supplies products 1 and 3, which lie in different groups, so a request with source
    // and group must satisfy both.
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into PrdSource (PrdId, ActId) Values (1, 31), "
                                       "(2, 32), (3, 31)")));
    // Product 3 gets no location on purpose; the other two differ in the case of their text.
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into PrdDetFld (PrdId, PrdFldId, PrdFldVal) Values "
                                       "(1, 1, 'Rack 1'), (2, 1, 'rack 2')")));
    auto ids = [&](const StockMovementRequest& rq) {
        QList<long long> out;
        for (const StockMovementRow& r : run(rq)) out << r.prdId;
        std::sort(out.begin(), out.end());
        return out;
    };
    StockMovementRequest rq = april({11});
    rq.sourceId = 31;
    // Product 3 has the same source but belongs to group 12, which is not ticked, so only product
    // 1 is left.
    EXPECT_EQ(ids(rq), QList<long long>{1});
    rq.locationWise = true;  // a source is ignored location-wise
    EXPECT_EQ(ids(rq), (QList<long long>{1, 2}));
    // The location is matched without its outer blanks and without regard to case: " RACK 2 "
    // finds "rack 2".
    rq.location = QStringLiteral(" RACK 2 ");
    EXPECT_EQ(ids(rq), QList<long long>{2});
    rq.location.clear();
    rq.groupIds = {11, 12};
    QHash<long long, QString> locations;
    // The location is shown as it was stored, "Rack 1", and a product without one gets the text
    // "Not defined" instead of being left out.
    for (const StockMovementRow& r : run(rq)) locations.insert(r.prdId, r.location);
    EXPECT_EQ(locations.value(1), QStringLiteral("Rack 1"));
    EXPECT_EQ(locations.value(3), QStringLiteral("Not defined"));
    rq.groupIds.clear();  // no ticked group: no row, a run all the same
    EXPECT_TRUE(run(rq).isEmpty());
    // A run number is given even when no row is written, so an empty report still has a run to
    // print or delete.
    EXPECT_GT(runId_, 0);

    QString stored;
    // The name is matched without outer blanks or case, and the stored spelling is handed back
    // through the pointer beside the account's id.
    EXPECT_EQ(FindProductSource(*session, QStringLiteral(" steel traders "), &stored), 31);
    EXPECT_EQ(stored, QStringLiteral("Steel Traders"));
    // The apostrophe is part of the name, so it has to reach the query as data and not end a
    // string in it.
    EXPECT_EQ(FindProductSource(*session, QStringLiteral("o'brien"), &stored), 32);
    // 0 stands for "no such source".
    EXPECT_EQ(FindProductSource(*session, QStringLiteral("Nobody"), &stored), 0);
    // The names come sorted, and each appears once although 31 supplies two products.
    EXPECT_EQ(ProductSourceNames(*session),
              (QStringList{QStringLiteral("O'Brien"), QStringLiteral("Steel Traders")}));
}

TEST_F(StockMovementRun, PeriodIsFittedAndChecked) {
    // The start lies before 1-Apr-2017, the first day of the year. That is corrected in place with
    // a note and is not a refusal, so the caller may go on with the new date.
    QDate from(2017, 3, 15), to(2017, 4, 30);
    WriteResult notes;
    EXPECT_FALSE(CheckReportPeriod(*session, from, to, notes));
    notes.show(prompter);
    EXPECT_EQ(from, QDate(2017, 4, 1));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.texts()[0],
              QStringLiteral("Date is ealier than the selected financial year. 01-04-2017 will be "
                             "assigned."));
    // Emptied so that the counts and texts below concern the second check alone.
    prompter.clear();
    // Both dates lie within the year, so nothing is moved and no note arises; only their order is
    // wrong, and that refuses the period.
    from = QDate(2017, 5, 2);
    to = QDate(2017, 5, 1);
    WriteResult unmoved;
    const std::optional<Refusal> reversed = CheckReportPeriod(*session, from, to, unmoved);
    EXPECT_TRUE(unmoved.notes.isEmpty());
    ASSERT_TRUE(reversed);
    // The refusal is returned and not shown by the check itself; displaying it is up to the
    // caller.
    reversed->message.showOn(prompter);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.texts()[0], QStringLiteral("Start Date can not be greater than End Date"));
    EXPECT_EQ(prompter.titles()[0], QStringLiteral("Validation Message"));
}

// Follows the life of run numbers: a rebuild replaces its own run, other runs stay untouched, and
// a failed build changes nothing.
TEST_F(StockMovementRun, RunsAreReplacedKeptApartAndRolledBack) {
    addRod();
    // Two numbers stand for two open windows, which is why the builds are called directly here and
    // not through run, which knows a single runId_. Zero means that no run exists yet.
    long long first = 0, second = 0;
    ASSERT_TRUE(BuildStockMovementRun(*session, april({11}), first).ok);
    ASSERT_TRUE(BuildStockMovementRun(*session, april({11}), second).ok);
    EXPECT_NE(first, second);
    // Each run of this data has one row, for ROD, so the count is 1 while a run exists and 0 once
    // it is gone.
    auto rowsOf = [&](long long run) {
        return shownRead(prompter, [&](WriteResult& st) {
            return GetSqlNumber(session->cnWork,
                                QStringLiteral("Select Count(*) from StkMnt where StkId = ?"),
                                {run}, st);
        });
    };
    // A second Ok replaces the window's own run only.
    const long long replaced = first;
    // The build overwrites first with the new number, so the old one had to be saved above to see
    // that its rows are gone.
    ASSERT_TRUE(BuildStockMovementRun(*session, april({11}), first).ok);
    EXPECT_EQ(rowsOf(replaced), 0);
    EXPECT_EQ(rowsOf(first), 1);
    EXPECT_EQ(rowsOf(second), 1);
    // A window's close deletes its run and leaves the other's.
    ASSERT_TRUE(DeleteWorkRun(session->cnWork, kStockMovementTable, second).ok);
    EXPECT_EQ(rowsOf(second), 0);
    EXPECT_EQ(rowsOf(first), 1);

    // Another running copy on the same work database takes its own number.
    QSqlDatabase other = openDatabase(QStringLiteral("otherCopyWork"), session->strWorkDbPath);
    long long copyRun = 0;
    ASSERT_TRUE(ReplaceWorkRun(other, kStockMovementTable, copyRun,
                               [](RowWriter& w, long long run, WriteResult& st) {
                                   w.exec(QStringLiteral("Insert into StkMnt (StkId, PrdId) "
                                                         "Values (?, 1)"),
                                          {run}, st);
                               })
                    .ok);
    // The number is worked out from what the shared table holds, so this connection goes past a
    // run it did not write itself.
    EXPECT_GT(copyRun, first);
    // Qt wants no QSqlDatabase copy left when a connection is removed, so the handle is cleared
    // before its name is dropped.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("otherCopyWork"));

    // A failed read rolls the run back: the window keeps its previous run.
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop table SF2")));
    const long long kept = first;
    // The stock lines are gone, so the build fails while reading. This comes last in the test
    // because no later run could succeed.
    const WriteResult st = BuildStockMovementRun(*session, april({11}), first);
    ASSERT_FALSE(st.ok);
    // Both the number and its row survive: a window that kept the old number can still show and
    // print its list.
    EXPECT_EQ(first, kept);
    EXPECT_EQ(rowsOf(first), 1);
    const UserMessage m = StockMovementFailure(st);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("(Inserting) "))) << m.text.toStdString();
    EXPECT_EQ(m.title, QStringLiteral("Information Message"));
}

// List and print output over a small hierarchy in which two main groups each hold a subgroup of
// the same name, so totals formed by name would run together.
class StockMovementLists : public StockMovementTest {
  protected:
    // FIN and RAW, each with a group STEEL.
    QList<StockMovementRow> twoSteels() {
        addMainGroup(1, QStringLiteral("FIN"));
        addMainGroup(2, QStringLiteral("RAW"));
        addNamedGroup(11, 1, QStringLiteral("STEEL"));
        addNamedGroup(21, 2, QStringLiteral("STEEL"));
        addItem(1, QStringLiteral("Bar"), 11, QStringLiteral("B1"));
        addItem(2, QStringLiteral("Angle"), 11, QStringLiteral("A1"));
        addItem(3, QStringLiteral("Sheet"), 21, QStringLiteral("S1"));
        addOpening(1, 10, 8);
        addOpening(2, 5, 4);
        // Angle goes from 5 to -5, a closing below zero that must not take value away from the
        // totals.
        addMovement(2, day(4, 9), 2, 10);  // Angle ends at -5
        addOpening(3, 3, 2.5);
        // Sheet closes at 3 + 2 = 5 and is valued at the purchase rate 3, not at the 2.5 of its
        // opening.
        addTrade(170, day(4, 6), 3, 2, 3);
        StockMovementRequest rq = april({11, 21});
        rq.withValue = true;
        rq.packQty = pack;
        return run(rq);
    }
    StockListOptions options() const {
        StockListOptions o;
        o.from = day(4, 1);
        o.to = day(4, 30);
        o.withValue = true;
        o.packQty = pack;
        return o;
    }
    // Set this before calling twoSteels or options, as both read it; run and list must agree on
    // the quantities they show.
    bool pack = false;
};

// Covers the order of the rows, the cells of a negative stock, the totals, and the exact bytes of
// the CSV and print files.
TEST_F(StockMovementLists, DetailListTotalsByGroupIds) {
    const StockMovementList list = StockMovementDetailList(twoSteels(), options());
    QStringList firsts;
    // The first column carries the hierarchy by its indent. Products follow their names, so Angle
    // comes before Bar despite its higher id, and a blank row separates the main groups.
    for (const ListRow& r : list.model.rows) firsts << r.text;
    EXPECT_EQ(firsts,
              (QStringList{QStringLiteral("FIN"), QStringLiteral("  STEEL"),
                           QStringLiteral("    ANGLE"), QStringLiteral("    BAR"),
                           QStringLiteral("  Sub group Total"), QStringLiteral("Main group Total"),
                           QString(), QStringLiteral("RAW"), QStringLiteral("  STEEL"),
                           QStringLiteral("    SHEET"), QStringLiteral("  Sub group Total"),
                           QStringLiteral("Main group Total"), QStringLiteral("Grand Total")}));
    const ListRow& angle = list.model.rows[2];
    EXPECT_EQ(ListViewModel::cell(angle, 7), QStringLiteral("-5.00"));
    EXPECT_EQ(ListViewModel::cell(angle, 8), QStringLiteral("0.00"));  // no value below 0
    EXPECT_EQ(ListViewModel::cell(angle, 5), QStringLiteral(" "));     // no receipt
    // Bar gives 10 x 8 = 80 and Sheet 5 x 3 = 15; Angle adds 0, so the grand total is 95.
    EXPECT_EQ(ListViewModel::cell(list.model.rows.last(), 8), QStringLiteral("95.00"));
    EXPECT_EQ(list.styles.last(), StockListStyle::GrandTotal);
    EXPECT_EQ(list.model.tag,
              QStringLiteral(" Stock Movement  From : 01/04/2017 To : 30/04/2017  ~"));
    expectGolden(QStringLiteral("stock_movement.csv"), csvBytes(list.model));

    // The list print file, written into the data folder and sent nowhere.
    session->strCompName = QStringLiteral("Shree Ganesh Traders");
    PrintListView(*session, list.model, kListPrintText, 1).show(prompter);
    expectGolden(QStringLiteral("stock_movement_LvwPrint.txt"),
                 readFileBytes(QDir(session->dataFolder()).filePath(kListPrintFile)));
}

TEST_F(StockMovementLists, FifoValueSimpleListAndPackHeading) {
    pack = true;
    const QList<StockMovementRow> rows = twoSteels();
    StockListOptions o = options();
    EXPECT_EQ(StockMovementHeading(o, true),
              QStringLiteral(" Stock Movement  From : 01/04/2017 To : 30/04/2017  (Pack Qty)"));
    o.fifo = true;
    // A copy of the rows with a known value in each, so the check covers the list's formatting and
    // not the valuation.
    QList<StockMovementRow> fifo = rows;
    for (StockMovementRow& r : fifo) r.rate = 123.456;
    const StockMovementList detail = StockMovementDetailList(fifo, o);
    // With fifo on, the rate is taken as the value itself and only rounded, not multiplied by the
    // closing.
    EXPECT_EQ(ListViewModel::cell(detail.model.rows[2], 8), QStringLiteral("123.46"));
    const StockMovementList simple = StockMovementSimpleList(fifo, o);
    EXPECT_EQ(simple.model.columns.size(), 7);
    EXPECT_EQ(ListViewModel::cell(simple.model.rows[2], 1), QStringLiteral("A1 "));
    // The total adds the rounded values: 3 x 123.46 = 370.38, where rounding the sum of 3 x
    // 123.456 would give 370.37. It therefore agrees with the figures shown above it.
    EXPECT_EQ(ListViewModel::cell(simple.model.rows.last(), 5), QStringLiteral("370.38"));
    // The simple list leaves the pack remark out of its heading even though packQty is set in the
    // options.
    EXPECT_FALSE(simple.model.tag.contains(QStringLiteral("Pack")));
}

// Excess and shortage are shown as stored: every digit, never in exponent
// form and never cut to six figures.
TEST(StockMovementListCells, ExcessAndShortageShowTheirStoredQuantity) {
    // Cutting to six figures would turn 1234.567 into 1234.57, and exponent form 1500000 into
    // 1.5e+06. Zero shows as "0", not as a blank like an empty receipt.
    const struct {
        double qty;
        const char* shown;
    } cases[] = {
        {0, "0"}, {0.5, "0.5"}, {1234.567, "1234.567"}, {1500000, "1500000"}, {-2.25, "-2.25"}};
    StockListOptions o;
    o.excessShortage = true;
    for (const auto& c : cases) {
        StockMovementRow r;
        r.prdName = QStringLiteral("Bar");
        r.excQty = c.qty;
        r.shrtQty = c.qty;
        const StockMovementList list = StockMovementDetailList({r}, o);
        // The first two rows are the headings of the main group and subgroup, even for a row that
        // names neither, so the product is the third.
        const ListRow& product = list.model.rows[2];
        EXPECT_EQ(ListViewModel::cell(product, 12), QString::fromLatin1(c.shown)) << c.shown;
        EXPECT_EQ(ListViewModel::cell(product, 13), QString::fromLatin1(c.shown)) << c.shown;
    }
}

TEST_F(StockMovementLists, TemplatesAndTheirFile) {
    const QList<StockMovementRow> rows = twoSteels();
    ASSERT_EQ(rows.size(), 3);
    StockMovementPrint p;
    // twoSteels has to run first: it sets runId_ and leaves the rows in the work database that the
    // report at the end is made from.
    p.runId = runId_;
    p.from = day(4, 1);
    p.to = day(4, 30);
    // The last case sets every flag and still gets the location template, so location comes before
    // all other choices. Among the detail reports, the sales template is met with value and the
    // wide one with sales and excess but no value.
    const struct {
        bool simple, value, sales, excess, location;
        const char* name;
    } cases[] = {{false, false, false, false, false, "\\rptStkMnt.rpt"},
                 {false, true, false, false, false, "\\rptStkMntValue.rpt"},
                 {false, true, true, false, false, "\\rptStkMntSalQty.rpt"},
                 {false, false, true, true, false, "\\rptStkMntWide.rpt"},
                 {true, false, false, false, false, "\\rptStkMntSmpl.rpt"},
                 {true, true, false, false, false, "\\rptStkMntSmplVal.rpt"},
                 {true, true, true, true, true, "\\rptstkloc.rpt"}};
    for (const auto& c : cases) {
        p.simple = c.simple;
        p.withValue = c.value;
        p.salesQty = c.sales;
        p.excessShortage = c.excess;
        p.locationWise = c.location;
        EXPECT_EQ(StockMovementTemplate(p), QString::fromLatin1(c.name));
        EXPECT_TRUE(reportTemplateShipped(StockMovementTemplate(p)));
    }

    // Location-wise the source is ignored, as in the run itself: the heading says "All" and the
    // selection names only the run, although sourceId is set.
    p.locationWise = true;
    p.sourceId = 31;
    ReportRunSettings run = StockMovementReportRun(*session, p);
    EXPECT_EQ(run.formulas.value(6),
              QStringLiteral("PrdSource= 'Source of the Product/Supplier : All'"));
    EXPECT_EQ(run.selectionFormula, QStringLiteral("{StkMnt.StkId} = %1").arg(runId_));
    // Without location the source counts again: it joins the selection as a second condition, and
    // its text appears in the heading.
    p.locationWise = false;
    p.simple = false;
    p.sourceText = QStringLiteral("Steel Traders");
    p.runId = 7;
    run = StockMovementReportRun(*session, p);
    EXPECT_EQ(run.selectionFormula,
              QStringLiteral("{StkMnt.StkId} = 7 And {PrdSource.ActId} = 31"));
    EXPECT_EQ(run.formulas.value(6),
              QStringLiteral("PrdSource= 'Source of the Product/Supplier : Steel Traders'"));

    // The file of the detail report with value, in the data folder.
    p = {};
    // The print settings were reset just above, which drops the source and the made-up run number
    // 7, so the fields are filled again with the real run.
    p.runId = runId_;
    p.from = day(4, 1);
    p.to = day(4, 30);
    p.withValue = true;
    p.toFile = true;
    session->strCompName = QStringLiteral("Shree Ganesh Traders");
    ReportRunner runner;
    // On failure the prompter's texts are printed, as they hold the reason the report could not be
    // produced.
    ASSERT_TRUE(ProduceReport(runner, StockMovementReportRun(*session, p), prompter,
                              StockMovementPrintFailure, kTitleInformation))
        << prompter.texts().join(u'\n').toStdString();
    EXPECT_EQ(runner.writtenFile(), QDir(session->dataFolder()).filePath(kStockMovementFile));
    expectGolden(QStringLiteral("StockMVRpt.txt"), readFileBytes(runner.writtenFile()));
}

}  // namespace
}  // namespace hal::test
