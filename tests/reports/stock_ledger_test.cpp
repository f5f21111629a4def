// The stock ledger: its run over a product's lines with the running balance,
// the catalogue left as it is, the run protocol, and its template's file;
// the date-wise movement of ticked products against the stock routines.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "golden.h"
#include "platform/database.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"
#include "reports/stock_ledger.h"
#include "reports/stock_movement_print.h"
#include "stock/movement_qty.h"
#include "stock/store_stock.h"
#include "stock_movement_fixture.h"

namespace hal::test {
namespace {

class StockLedgerRun : public StockMovementTest {
  protected:
    // ROD: opening 100 at 8.00; 10-Apr sale "SI 4" 30 saved before purchase
    // "PB 1" 50; 15-Apr issue 5 to the department STORES; 18-Apr kind 147,
    // 9; 20-Apr kind 259, 4; 25-Apr excess 3.
    void addRod() {
        addMainGroup(1, QStringLiteral("FIN"));
        addNamedGroup(11, 1, QStringLiteral("STEEL"));
        addItem(7, QStringLiteral("Rod"), 11, QStringLiteral("rod"));
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Insert into ActMst (ActId, NewId, ActName) Values "
                                           "(21, ?, 'Acme Traders'), (22, ?, 'Bharat Steel')"),
                            {kCompany, kCompany}));
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Insert into DeptMst (DeptId, NewId, DeptName) Values "
                                           "(21, ?, 'STORES')"),
                            {kCompany}));
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Insert into PrdDetFld (PrdId, PrdFldId, PrdFldVal) "
                                           "Values (7, 1, 'RACK 4')")));
        addOpening(7, 100, 8.00);
        numbered(addMovement(165, day(4, 10), 7, 30, 0, 21), "SI", 4);
        numbered(addMovement(170, day(4, 10), 7, 50, 0, 22), "PB", 1);
        numbered(addMovement(209, day(4, 15), 7, 5, 0, 21), "IS", 2);
        numbered(addMovement(147, day(4, 18), 7, 9, 0, 21), "X", 1);
        numbered(addMovement(259, day(4, 20), 7, 4, 0, 21), "SC", 3);
        numbered(addMovement(83, day(4, 25), 7, 3), "EX", 1);
    }
    void numbered(long long sf1Id, const char* prefix, int no) {
        ASSERT_TRUE(execSql(
            cnDat, QStringLiteral("Update SF1 set DocPrefix = ?, DocNo = ? where SF1Id = ?"),
            {QString::fromLatin1(prefix), no, sf1Id}));
    }
    QList<StockLedgerRow> ledger(const QDate& from, const QDate& to, long long prdId = 7) {
        StockLedgerRequest rq;
        rq.from = from;
        rq.to = to;
        rq.prdId = prdId;
        const WriteResult st = BuildStockLedgerRun(*session, rq, runId_);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        QList<StockLedgerRow> rows;
        WriteResult read;
        EXPECT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
        return rows;
    }
    // ACME's (party 21's) ledger of every product over the period.
    QList<StockLedgerRow> acmeLedger(const QDate& from, const QDate& to) {
        StockLedgerRequest rq;
        rq.from = from;
        rq.to = to;
        rq.partyId = 21;
        rq.partyName = QStringLiteral("ACME");
        rq.style = StockLedgerStyle::Party;
        const WriteResult st = BuildStockLedgerRun(*session, rq, runId_);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        QList<StockLedgerRow> rows;
        WriteResult read;
        EXPECT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
        return rows;
    }
    double count(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
        return shownRead(prompter,
                         [&](WriteResult& st) { return GetSqlNumber(db, sql, values, st); });
    }
};

TEST_F(StockLedgerRun, LinesRunFromTheOpeningInDateAndSaveOrder) {
    addRod();
    // A catalogue row without a family is read as a document's, and left so.
    ASSERT_TRUE(execSql(session->cnDatSet,
                        QStringLiteral("Update DocIdDef set ERPDocType = NULL where DocId = 83")));
    const QList<StockLedgerRow> rows = ledger(day(4, 1), day(4, 30));
    struct Want {
        const char* docNo;
        const char* type;
        const char* party;
        QVariant rct, isu, cl;
    };
    const QVariant none;
    const Want want[] = {{"", "OPST", "Opening Stock", 0.0, 0.0, 100.0},
                         {"SI 4", "SALE", "Acme Traders", 0.0, 30.0, 70.0},
                         {"PB 1", "PURC", "Bharat Steel", 50.0, 0.0, 120.0},
                         {"IS 2", "ISSUE", "STORES", 0.0, 5.0, 115.0},
                         {"SC 3", "", "Acme Traders", none, none, none},
                         {"EX 1", "EXST", "Excess of Stock", 3.0, 0.0, 118.0}};
    ASSERT_EQ(rows.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].docNo, QString::fromLatin1(want[i].docNo));
        EXPECT_EQ(rows[i].docType, QString::fromLatin1(want[i].type));
        EXPECT_EQ(rows[i].partyName, QString::fromLatin1(want[i].party));
        EXPECT_EQ(rows[i].rctQty.isNull(), want[i].rct.isNull());
        EXPECT_EQ(rows[i].clStk.isNull(), want[i].cl.isNull());
        if (!want[i].cl.isNull()) {
            EXPECT_DOUBLE_EQ(rows[i].rctQty.toDouble(), want[i].rct.toDouble());
            EXPECT_DOUBLE_EQ(rows[i].isuQty.toDouble(), want[i].isu.toDouble());
            EXPECT_DOUBLE_EQ(rows[i].clStk.toDouble(), want[i].cl.toDouble());
        }
        EXPECT_DOUBLE_EQ(rows[i].opQty, 100.0);
        EXPECT_EQ(rows[i].location, QStringLiteral("RACK 4"));
        EXPECT_EQ(rows[i].prdName, QStringLiteral("Rod"));
    }
    EXPECT_DOUBLE_EQ(rows[0].rate, 8.0);
    EXPECT_EQ(rows[0].docDate, day(4, 1));
    EXPECT_EQ(rows[1].docDate, day(4, 10));
    // The catalogue is only read.
    EXPECT_EQ(count(session->cnDatSet,
                    QStringLiteral("Select Count(*) from DocIdDef where ERPDocType is null")),
              1.0);

    // From the 15th the opening holds the lines before it.
    const QList<StockLedgerRow> later = ledger(day(4, 15), day(4, 30));
    ASSERT_EQ(later.size(), 4);
    EXPECT_EQ(later[0].docType, QStringLiteral("OPST"));
    EXPECT_DOUBLE_EQ(later[0].clStk.toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(later[1].clStk.toDouble(), 115.0);
}

TEST_F(StockLedgerRun, ZeroOpeningGivesNoOpeningRowAndAPurchaseAdds) {
    addItem(8, QStringLiteral("Bolt"), 0, QStringLiteral("B8"));
    addMovement(1, day(4, 3), 8, 12);  // a purchase voucher of the older kind
    addMovement(165, day(4, 4), 8, 2);
    const QList<StockLedgerRow> rows = ledger(day(4, 1), day(4, 30), 8);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].docType, QStringLiteral("PURC"));
    EXPECT_DOUBLE_EQ(rows[0].clStk.toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(rows[1].clStk.toDouble(), 10.0);
    // A product without lines or opening: an empty run.
    addItem(9, QStringLiteral("Nut"), 0);
    EXPECT_TRUE(ledger(day(4, 1), day(4, 30), 9).isEmpty());
}

TEST_F(StockLedgerRun, TreeTakesTheTickedGroupsProductsWithLineRates) {
    addRod();
    addNamedGroup(12, 1, QStringLiteral("BRASS"));
    addItem(8, QStringLiteral("Bolt"), 12, QStringLiteral("B8"));
    addItem(9, QStringLiteral("Nut"), 12, QStringLiteral("N9"));  // nothing: no row
    const long long made = addMovement(180, day(4, 6), 8, 10);
    ASSERT_TRUE(
        execSql(cnDat, QStringLiteral("Update SF2 set Rate = 12.5 where SF1Id = ?"), {made}));
    addMovement(1, day(4, 7), 8, 4);  // a purchase voucher of the older kind adds
    StockLedgerRequest rq;
    rq.from = day(4, 1);
    rq.to = day(4, 30);
    rq.groupIds = {12};
    rq.style = StockLedgerStyle::Tree;
    ASSERT_TRUE(BuildStockLedgerRun(*session, rq, runId_).ok);
    QList<StockLedgerRow> rows;
    WriteResult read;
    ASSERT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].partyName, QStringLiteral("Receive from production"));
    EXPECT_DOUBLE_EQ(rows[0].rate, 12.5);
    EXPECT_DOUBLE_EQ(rows[1].clStk.toDouble(), 14.0);
    EXPECT_TRUE(rows[0].location.isEmpty());

    // Both groups: Rod's rows as in its own ledger, without the location.
    rq.groupIds = {11, 12};
    ASSERT_TRUE(BuildStockLedgerRun(*session, rq, runId_).ok);
    ASSERT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0].prdName, QStringLiteral("Rod"));
    EXPECT_DOUBLE_EQ(rows[5].clStk.toDouble(), 118.0);
    EXPECT_TRUE(rows[5].location.isEmpty());
    // No ticked group: an empty run, without a message.
    rq.groupIds.clear();
    ASSERT_TRUE(BuildStockLedgerRun(*session, rq, runId_).ok);
    ASSERT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(prompter.texts().isEmpty());
    const ReportRunSettings run =
        StockLedgerReportRun(*session, runId_, day(4, 1), day(4, 30), false, rq.style);
    EXPECT_TRUE(run.reportFileName.endsWith(kStockLedgerTreeTemplate));
    EXPECT_TRUE(reportTemplateShipped(QStringLiteral("\\") + kStockLedgerTreeTemplate));
    EXPECT_EQ(run.dataFiles.size(), 4);
}

// The tree ledger's lines name who they are with as the product's own
// ledger does, but an issue to departments names the department.
TEST_F(StockLedgerRun, TreeLedgerNamesEachLinesPartyDepartmentOrClass) {
    addRod();
    StockLedgerRequest rq;
    rq.from = day(4, 1);
    rq.to = day(4, 30);
    rq.groupIds = {11};
    rq.style = StockLedgerStyle::Tree;
    ASSERT_TRUE(BuildStockLedgerRun(*session, rq, runId_).ok);
    QList<StockLedgerRow> rows;
    WriteResult read;
    ASSERT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
    QStringList parties;
    for (const StockLedgerRow& row : rows) parties << row.partyName;
    EXPECT_EQ(parties,
              QStringList({QStringLiteral("Opening Stock"), QStringLiteral("Acme Traders"),
                           QStringLiteral("Bharat Steel"), QStringLiteral("STORES"),
                           QStringLiteral("Acme Traders"), QStringLiteral("Excess of Stock")}));
}

// Part of the year, with lines before and after the period and lines of
// another year's header on its days: the tree ledger lists the period's
// lines alone, also when a header's id lies far from all the others.
TEST_F(StockLedgerRun, TreeLedgerOfAPeriodListsItsLinesWhateverTheirHeaderIds) {
    addRod();
    const long long otherYear = addMovement(170, day(4, 16), 7, 40);
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SF1 set OldId = OldId + 1 where SF1Id = ?"),
                        {otherYear}));
    StockLedgerRequest rq;
    rq.from = day(4, 15);
    rq.to = day(4, 22);
    rq.groupIds = {11};
    rq.style = StockLedgerStyle::Tree;
    for (const bool farId : {false, true}) {
        SCOPED_TRACE(farId);
        if (farId) {
            const long long sf1Id =
                count(cnDat, QStringLiteral("Select SF1Id from SF1 where DocId = 259"));
            ASSERT_TRUE(execSql(cnDat,
                                QStringLiteral("Update SF1 set SF1Id = 9000000000 where SF1Id = ?"),
                                {sf1Id}));
            ASSERT_TRUE(execSql(cnDat,
                                QStringLiteral("Update SF2 set SF1Id = 9000000000 where SF1Id = ?"),
                                {sf1Id}));
            ASSERT_EQ(count(cnDat, QStringLiteral("Select Count(*) from SF2 L join SF1 H on "
                                                  "H.SF1Id = L.SF1Id where H.SF1Id = 9000000000")),
                      1.0);
        }
        const WriteResult st = BuildStockLedgerRun(*session, rq, runId_);
        ASSERT_TRUE(st.ok) << st.message().toStdString();
        QList<StockLedgerRow> rows;
        WriteResult read;
        ASSERT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0].docType, QStringLiteral("OPST"));
        EXPECT_DOUBLE_EQ(rows[0].clStk.toDouble(), 120.0);
        EXPECT_EQ(rows[1].docNo, QStringLiteral("IS 2"));
        EXPECT_DOUBLE_EQ(rows[1].isuQty.toDouble(), 5.0);
        EXPECT_DOUBLE_EQ(rows[1].clStk.toDouble(), 115.0);
        EXPECT_EQ(rows[2].docNo, QStringLiteral("SC 3"));
        EXPECT_TRUE(rows[2].clStk.isNull());
    }
}

// The tree and listed ledgers of products whose lines interleave over many
// days, more lines than one statement writes: each product's rows in a
// block of their own, its opening first, every line with its own figures
// and the balance added in date and saving order; a product of another
// group (or not listed) never written.
TEST_F(StockLedgerRun, TreeAndListedLedgersKeepEachLinesFiguresInProductBlocks) {
    addMainGroup(1, QStringLiteral("FIN"));
    addNamedGroup(11, 1, QStringLiteral("STEEL"));
    addNamedGroup(12, 1, QStringLiteral("BRASS"));
    addItem(7, QStringLiteral("Rod"), 11);
    addItem(8, QStringLiteral("Bolt"), 11);
    addItem(9, QStringLiteral("Nut"), 12);
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into ActMst (ActId, NewId, ActName) Values "
                                       "(21, ?, 'Acme Traders')"),
                        {kCompany}));
    addOpening(7, 10.1, 3.25);
    // A line: product, kind (purchase, sale, a kind that moves no stock),
    // quantity, header.
    struct Line {
        long long prdId;
        int kind;
        double qty;
        long long sf1Id;
    };
    QList<Line> lines;
    for (int i = 0; i < 75; ++i) {
        const long long prdId = 7 + i % 3;
        const int kind = i % 5 == 4 ? 259 : i % 2 ? 165 : 170;
        const double qty = 0.1 * (i + 1);
        // Later headers on earlier days: the date, not the saving, orders.
        const long long sf1Id = addMovement(kind, day(4, 28 - i / 3), prdId, qty, 0, 21);
        numbered(sf1Id, "D", i);
        lines.append({prdId, kind, qty, sf1Id});
    }
    // A second line of an early header, saved last, follows its first.
    addMovementLine(lines[0].sf1Id, 7, 2.5);
    lines.insert(1, {7, 170, 2.5, lines[0].sf1Id});
    // The expected lines of a product: by day, header and line.
    const auto ofProduct = [&](long long prdId) {
        QList<std::pair<int, Line>> out;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].prdId == prdId) out.append({i, lines[i]});
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return a.second.sf1Id > b.second.sf1Id;  // a later header is an earlier day
        });
        return out;
    };

    for (const StockLedgerStyle style : {StockLedgerStyle::Tree, StockLedgerStyle::Listed}) {
        SCOPED_TRACE(int(style));
        StockLedgerRequest rq;
        rq.from = day(4, 1);
        rq.to = day(4, 30);
        rq.style = style;
        rq.groupIds = {11};
        rq.prdIds = {7, 8};
        ASSERT_TRUE(BuildStockLedgerRun(*session, rq, runId_).ok);
        QList<StockLedgerRow> rows;
        WriteResult read;
        ASSERT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
        QSqlQuery extra = runQuery(session->cnWork,
                                   QStringLiteral("Select DocId, TrnId, MdlId from StkLdgr where "
                                                  "SLId = ? order by TempId"),
                                   {runId_});
        int at = 0;
        for (const long long prdId : {7LL, 8LL}) {
            const double opening = prdId == 7 ? 10.1 : 0.0;
            double balance = opening;
            if (opening != 0) {
                ASSERT_LT(at, rows.size());
                EXPECT_EQ(rows[at].docType, QStringLiteral("OPST"));
                EXPECT_EQ(rows[at].clStk.toDouble(), opening);
                EXPECT_EQ(rows[at].rate, 3.25);
                ASSERT_TRUE(extra.next());
                ++at;
            }
            for (const auto& [index, line] : ofProduct(prdId)) {
                SCOPED_TRACE(index);
                ASSERT_LT(at, rows.size());
                const StockLedgerRow& row = rows[at++];
                const QString number = index == 1 ? QStringLiteral("D 0")
                                                  : QStringLiteral("D %1").arg(index - (index > 1));
                EXPECT_EQ(row.prdId, prdId);
                // The listed ledger writes the names in capitals.
                EXPECT_EQ(row.prdName.toUpper(), prdId == 7 ? "ROD" : "BOLT");
                EXPECT_EQ(row.docNo, number);
                EXPECT_EQ(row.partyName, QStringLiteral("Acme Traders"));
                EXPECT_EQ(row.opQty, opening);
                EXPECT_EQ(row.rate, 0.0);
                if (line.kind == 259) {
                    EXPECT_TRUE(row.rctQty.isNull() && row.isuQty.isNull() && row.clStk.isNull());
                } else {
                    const bool in = line.kind == 170;
                    balance += in ? line.qty : -line.qty;
                    EXPECT_EQ(row.rctQty.toDouble(), in ? line.qty : 0.0);
                    EXPECT_EQ(row.isuQty.toDouble(), in ? 0.0 : line.qty);
                    EXPECT_EQ(row.clStk.toDouble(), balance);
                }
                ASSERT_TRUE(extra.next());
                if (style == StockLedgerStyle::Listed) {
                    EXPECT_EQ(extra.value(0).toInt(), line.kind);
                    EXPECT_EQ(extra.value(1).toLongLong(), line.sf1Id);
                    EXPECT_EQ(extra.value(2).toInt(), 0);
                } else {
                    EXPECT_TRUE(extra.value(0).isNull() && extra.value(1).isNull());
                }
            }
        }
        EXPECT_EQ(at, rows.size());
    }
}

// Products whose ids lie far apart are found as well as close ones: each
// keeps its own lines and balance in the tree and listed ledgers.
TEST_F(StockLedgerRun, TreeAndListedLedgersOfProductsWithFarApartIds) {
    addRod();
    const long long far = 9000000007LL;
    addItem(far, QStringLiteral("Wire"), 11);
    numbered(addMovement(170, day(4, 12), far, 6, 0, 22), "PB", 2);
    numbered(addMovement(165, day(4, 14), far, 2, 0, 21), "SI", 5);
    for (const StockLedgerStyle style : {StockLedgerStyle::Tree, StockLedgerStyle::Listed}) {
        SCOPED_TRACE(int(style));
        StockLedgerRequest rq;
        rq.from = day(4, 1);
        rq.to = day(4, 30);
        rq.style = style;
        rq.groupIds = {11};
        rq.prdIds = {far, 7};
        const WriteResult st = BuildStockLedgerRun(*session, rq, runId_);
        ASSERT_TRUE(st.ok) << st.message().toStdString();
        QList<StockLedgerRow> rows;
        WriteResult read;
        ASSERT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
        ASSERT_EQ(rows.size(), 8);
        // The tree by id, the listed products in the order given.
        const int wire = style == StockLedgerStyle::Tree ? 6 : 0;
        const int rod = style == StockLedgerStyle::Tree ? 0 : 2;
        EXPECT_EQ(rows[wire].prdId, far);
        EXPECT_EQ(rows[wire].docNo, QStringLiteral("PB 2"));
        EXPECT_DOUBLE_EQ(rows[wire].clStk.toDouble(), 6.0);
        EXPECT_EQ(rows[wire + 1].docNo, QStringLiteral("SI 5"));
        EXPECT_DOUBLE_EQ(rows[wire + 1].clStk.toDouble(), 4.0);
        EXPECT_EQ(rows[rod].prdId, 7);
        EXPECT_EQ(rows[rod].docType, QStringLiteral("OPST"));
        EXPECT_DOUBLE_EQ(rows[rod + 5].clStk.toDouble(), 118.0);
    }
}

TEST_F(StockLedgerRun, PartyLedgerRunsFromThePartysDocumentsOnly) {
    addItem(7, QStringLiteral("Rod"), 0, QStringLiteral("rod"));
    addOpening(7, 500, 8.00);                    // the store's opening does not count for the party
    addMovement(130, day(4, 5), 7, 40, 0, 21);   // dispatch to the party
    addMovement(166, day(4, 12), 7, 15, 0, 21);  // received from it
    addMovement(147, day(4, 14), 7, 9, 0, 21);   // listed, moves nothing
    addMovement(209, day(4, 6), 7, 6, 0, 21);    // a department of the same id
    addMovement(165, day(4, 7), 7, 3, 0, 22);    // another party
    StockLedgerRequest rq;
    rq.from = day(4, 1);
    rq.to = day(4, 30);
    rq.partyId = 21;
    rq.partyName = QStringLiteral("ACME");
    rq.style = StockLedgerStyle::Party;
    ASSERT_TRUE(BuildStockLedgerRun(*session, rq, runId_).ok);
    QList<StockLedgerRow> rows;
    WriteResult read;
    ASSERT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[0].clStk.toDouble(), -40.0);
    EXPECT_DOUBLE_EQ(rows[1].clStk.toDouble(), -25.0);
    EXPECT_TRUE(rows[2].clStk.isNull());
    for (const StockLedgerRow& row : rows) EXPECT_EQ(row.partyName, QStringLiteral("ACME"));

    rq.from = day(4, 10);
    ASSERT_TRUE(BuildStockLedgerRun(*session, rq, runId_).ok);
    ASSERT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].docType, QStringLiteral("OPST"));
    EXPECT_EQ(rows[0].partyName, QStringLiteral("ACME"));
    EXPECT_DOUBLE_EQ(rows[0].clStk.toDouble(), -40.0);
    EXPECT_DOUBLE_EQ(rows[0].rate, 8.0);  // the opening stock's rate
    WriteResult st;
    EXPECT_DOUBLE_EQ(
        GetPartyOpeningQty(*session, day(4, 1), day(4, 30), 21, 7, QStringLiteral("cl"), st),
        -25.0);
    // A product never moved with the party: no rows.
    rq.prdId = 8;
    ASSERT_TRUE(BuildStockLedgerRun(*session, rq, runId_).ok);
    ASSERT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
    EXPECT_TRUE(rows.isEmpty());
}

// Several products whose lines cross in date: each keeps its rows together,
// its opening first, and its own balance.
TEST_F(StockLedgerRun, PartyLedgerKeepsEachProductsRowsAndBalanceApart) {
    addItem(7, QStringLiteral("Rod"), 0);
    addItem(8, QStringLiteral("Bolt"), 0);
    addItem(9, QStringLiteral("Nut"), 0);
    addMovement(130, day(4, 3), 9, 6, 0, 21);   // before the period only: its opening row alone
    addMovement(130, day(4, 4), 8, 2, 0, 21);   // Bolt's opening
    addMovement(166, day(4, 12), 8, 5, 0, 21);  // then Rod and Bolt cross
    addMovement(130, day(4, 11), 7, 4, 0, 21);
    addMovement(130, day(4, 13), 7, 1, 0, 21);
    addMovement(130, day(4, 14), 8, 1, 0, 21);
    StockLedgerRequest rq;
    rq.from = day(4, 10);
    rq.to = day(4, 30);
    rq.partyId = 21;
    rq.partyName = QStringLiteral("ACME");
    rq.style = StockLedgerStyle::Party;
    ASSERT_TRUE(BuildStockLedgerRun(*session, rq, runId_).ok);
    QList<StockLedgerRow> rows;
    WriteResult read;
    ASSERT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
    const QList<std::tuple<long long, QString, double>> expected = {
        {7, QString(), -4}, {7, QString(), -5}, {8, QStringLiteral("OPST"), -2},
        {8, QString(), 3},  {8, QString(), 2},  {9, QStringLiteral("OPST"), -6}};
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        const auto& [prdId, type, balance] = expected[i];
        EXPECT_EQ(rows[i].prdId, prdId) << i;
        if (!type.isEmpty()) {
            EXPECT_EQ(rows[i].docType, type) << i;
        }
        EXPECT_DOUBLE_EQ(rows[i].clStk.toDouble(), balance) << i;
    }
    EXPECT_EQ(rows[3].prdName, QStringLiteral("Bolt"));
    EXPECT_DOUBLE_EQ(rows[3].opQty, -2.0);
}

// One day's lines of a product come in saving order, a document's lines
// together even when another document's line was saved between them; an
// opening of a product without lines in the period takes its place between
// the products around it; the balance runs on from the opening, added in
// the lines' order to the last bit.
TEST_F(StockLedgerRun, PartyLedgerListsADaysLinesInSavingOrderAndOpeningsInProductOrder) {
    addItem(7, QStringLiteral("Rod"), 0);
    addItem(8, QStringLiteral("Bolt"), 0);
    addItem(9, QStringLiteral("Nut"), 0);
    addMovement(166, day(4, 3), 9, 1.0, 0, 21);  // Nut's opening
    addMovement(130, day(4, 4), 8, 2, 0, 21);    // Bolt's opening, no lines after it
    const long long first = addMovement(130, day(4, 12), 9, 0.1, 0, 21);
    numbered(first, "A", 1);
    numbered(addMovement(130, day(4, 12), 9, 0.2, 0, 21), "B", 2);
    addMovementLine(first, 9, 0.3);  // saved after B's line
    addMovement(130, day(4, 11), 7, 4, 0, 21);
    const QList<StockLedgerRow> rows = acmeLedger(day(4, 10), day(4, 30));
    double nut = 1.0;
    const QList<std::tuple<long long, QString, double, double>> expected = {
        {7, QString(), 4, -4},
        {8, QStringLiteral("OPST"), 0, -2},
        {9, QStringLiteral("OPST"), 0, nut},
        {9, QStringLiteral("A 1"), 0.1, nut -= 0.1},
        {9, QStringLiteral("A 1"), 0.3, nut -= 0.3},
        {9, QStringLiteral("B 2"), 0.2, nut -= 0.2}};
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        const auto& [prdId, what, issued, balance] = expected[i];
        EXPECT_EQ(rows[i].prdId, prdId) << i;
        if (what == QLatin1String("OPST")) {
            EXPECT_EQ(rows[i].docType, what) << i;
        } else if (prdId == 9) {
            EXPECT_EQ(rows[i].docNo, what) << i;
        }
        if (what != QLatin1String("OPST")) {
            EXPECT_EQ(rows[i].isuQty.toDouble(), issued) << i;
        }
        EXPECT_EQ(rows[i].clStk.toDouble(), balance) << i;
    }
    EXPECT_EQ(rows[5].opQty, 1.0);
    EXPECT_EQ(rows[5].prdName, QStringLiteral("Nut"));
}

// More lines than one statement writes: every line in its place with its
// own figures, the last few after the full statements.
TEST_F(StockLedgerRun, PartyLedgerOfManyLinesKeepsEachLinesFigures) {
    addItem(7, QStringLiteral("Rod"), 0);
    addMovement(166, day(4, 2), 7, 100, 0, 21);  // the opening
    for (int i = 0; i < 70; ++i)
        numbered(addMovement(i % 3 ? 130 : 166, day(4, 10 + i / 4), 7, 1 + i, 0, 21), "D", i);
    const QList<StockLedgerRow> rows = acmeLedger(day(4, 5), day(6, 30));
    ASSERT_EQ(rows.size(), 71);
    EXPECT_EQ(rows[0].docType, QStringLiteral("OPST"));
    double balance = 100;
    for (int i = 0; i < 70; ++i) {
        const StockLedgerRow& row = rows[i + 1];
        const bool received = i % 3 == 0;
        balance += received ? 1 + i : -(1 + i);
        EXPECT_EQ(row.docNo, QStringLiteral("D %1").arg(i)) << i;
        EXPECT_EQ(row.docDate, day(4, 10 + i / 4)) << i;
        EXPECT_EQ(row.rctQty.toDouble(), received ? 1 + i : 0) << i;
        EXPECT_EQ(row.isuQty.toDouble(), received ? 0 : 1 + i) << i;
        EXPECT_EQ(row.clStk.toDouble(), balance) << i;
        EXPECT_EQ(row.opQty, 100) << i;
        EXPECT_EQ(row.prdName, QStringLiteral("Rod")) << i;
        EXPECT_EQ(row.partyName, QStringLiteral("ACME")) << i;
    }
}

TEST_F(StockLedgerRun, RunsReplaceTheirOwnRowsOnly) {
    addRod();
    ledger(day(4, 1), day(4, 30));
    const long long first = runId_;
    long long other = 0;
    StockLedgerRequest rq;
    rq.from = day(4, 1);
    rq.to = day(4, 30);
    rq.prdId = 7;
    ASSERT_TRUE(BuildStockLedgerRun(*session, rq, other).ok);
    EXPECT_NE(other, first);
    ledger(day(4, 15), day(4, 30));
    EXPECT_EQ(count(session->cnWork, QStringLiteral("Select Count(*) from StkLdgr where SLId = ?"),
                    {first}),
              0.0);
    EXPECT_EQ(count(session->cnWork, QStringLiteral("Select Count(*) from StkLdgr where SLId = ?"),
                    {other}),
              6.0);
    // Row numbers ascend over the whole table in the order written.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("Select Count(Distinct TempId) from StkLdgr")),
              10.0);
}

TEST_F(StockLedgerRun, TemplateRunAndItsFile) {
    addRod();
    ledger(day(4, 1), day(4, 30));
    EXPECT_TRUE(reportTemplateShipped(QStringLiteral("\\") + kStockLedgerTemplate));
    ReportRunSettings run = StockLedgerReportRun(*session, runId_, day(4, 1), day(4, 30), true);
    EXPECT_EQ(run.selectionFormula, QStringLiteral("{StkLdgr.SLId} = %1").arg(runId_));
    EXPECT_EQ(run.windowState, 2);  // the preview maximised
    for (StockLedgerStyle style : {StockLedgerStyle::Tree, StockLedgerStyle::Listed})
        EXPECT_EQ(
            StockLedgerReportRun(*session, runId_, day(4, 1), day(4, 30), true, style).windowState,
            2);
    // The party ledger sets no viewer options.
    EXPECT_EQ(
        StockLedgerReportRun(*session, runId_, day(4, 1), day(4, 30), true, StockLedgerStyle::Party)
            .windowState,
        0);
    EXPECT_EQ(run.formulas.value(0),
              QStringLiteral("DateValues = 'From date : 01/04/2017    To Date : 30/04/2017'"));
    EXPECT_EQ(run.printFileName, kStockLedgerFile);
    // The same run as text, into the data folder.
    run.printFileName = QStringLiteral("RptStkLdgr.txt");
    ReportRunner runner;
    ASSERT_TRUE(ProduceReport(runner, run, prompter, StockMovementPrintFailure, kTitleInformation))
        << prompter.texts().join(u'\n').toStdString();
    EXPECT_EQ(runner.writtenFile(), QDir(session->dataFolder()).filePath(run.printFileName));
    expectGolden(QStringLiteral("RptStkLdgr.txt"), readFileBytes(runner.writtenFile()));
}

class StockDateWiseRun : public StockMovementTest {
  protected:
    // A: opening 5, no movement. B: 3-Apr receipt 10, 4-Apr kind 225
    // (stock, but no receipt of the movement lists) 4, 6-Apr sale 3.
    // C: nothing at all.
    void addProducts() {
        addItem(1, QStringLiteral("Alpha"), 0, QStringLiteral("A1"));
        addItem(2, QStringLiteral("Beta"), 0, QStringLiteral("B2"));
        addItem(3, QStringLiteral("Gamma"), 0, QStringLiteral("C3"));
        addOpening(1, 5, 2.00);
        addMovement(170, day(4, 3), 2, 10);
        addMovement(225, day(4, 4), 2, 4);
        addMovement(165, day(4, 6), 2, 3);
    }
    const QList<DateWiseProduct> products_{
        {1, QStringLiteral("Alpha")}, {2, QStringLiteral("Beta")}, {3, QStringLiteral("Gamma")}};
    QList<StockDateWiseRow> run(const QDate& from, const QDate& to, long long& runId) {
        const WriteResult st = BuildStockDateWiseRun(*session, from, to, products_, runId);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        QList<StockDateWiseRow> rows;
        WriteResult read;
        EXPECT_TRUE(ReadStockDateWiseRun(*session, runId, rows, read));
        return rows;
    }
};

TEST_F(StockDateWiseRun, EachMovementDayWithTheStockBeforeIt) {
    addProducts();
    struct Want {
        long long prdId;
        QDate date;
        double op, rct, isu, cl;
    };
    struct Case {
        QDate from, to;
        QList<Want> rows;
    };
    // The stock before the 6th holds the kind-225 receipt that gave no row;
    // a period may start before the year and be a single day.
    const Case cases[] = {
        {day(4, 1),
         day(4, 30),
         {{1, day(4, 1), 5, 0, 0, 5}, {2, day(4, 3), 0, 10, 0, 10}, {2, day(4, 6), 14, 0, 3, 11}}},
        {QDate(2017, 3, 1),
         day(4, 3),
         {{1, QDate(2017, 3, 1), 5, 0, 0, 5}, {2, day(4, 3), 0, 10, 0, 10}}},
        {day(4, 6), day(4, 6), {{1, day(4, 6), 5, 0, 0, 5}, {2, day(4, 6), 14, 0, 3, 11}}},
        {day(4, 4), day(4, 5), {{1, day(4, 4), 5, 0, 0, 5}, {2, day(4, 4), 10, 0, 0, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        long long runId = 0;
        const QList<StockDateWiseRow> rows = run(c.from, c.to, runId);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            const Want& w = c.rows[i];
            EXPECT_EQ(rows[i].prdId, w.prdId);
            EXPECT_EQ(rows[i].prdName,
                      w.prdId == 1 ? QStringLiteral("Alpha") : QStringLiteral("Beta"));
            EXPECT_EQ(rows[i].docDate, w.date);
            EXPECT_DOUBLE_EQ(rows[i].opQty, w.op);
            EXPECT_DOUBLE_EQ(rows[i].rctQty, w.rct);
            EXPECT_DOUBLE_EQ(rows[i].isuQty, w.isu);
            EXPECT_DOUBLE_EQ(rows[i].clStk, w.cl);
            // The figures of the stock routines, asked day by day.
            if (w.rct != 0 || w.isu != 0) {
                WriteResult read;
                EXPECT_DOUBLE_EQ(storeStockBefore(*session, w.date, w.prdId, cnDat, read), w.op);
                EXPECT_DOUBLE_EQ(
                    GetMovementQty(w.date, w.date, w.prdId, cnDat, QStringLiteral("Rec"),
                                   session->intSelNewId, session->intSelOldId),
                    w.rct);
            }
        }
    }
}

TEST_F(StockDateWiseRun, WindowsKeepTheirRunsAndTheTemplatePrintsText) {
    addProducts();
    long long first = 0, second = 0;
    run(day(4, 1), day(4, 30), first);
    run(day(4, 6), day(4, 6), second);
    EXPECT_NE(first, second);
    // A second run of the first window replaces its own rows only.
    run(day(4, 1), day(4, 30), first);
    const auto rowsOf = [&](long long id) {
        return shownRead(prompter, [&](WriteResult& st) {
            return GetSqlNumber(session->cnWork,
                                QStringLiteral("Select Count(*) from StkMntDtPrd where StdId = ?"),
                                {id}, st);
        });
    };
    EXPECT_EQ(rowsOf(first), 3.0);
    EXPECT_EQ(rowsOf(second), 2.0);
    // No product ticked: an empty run.
    long long none = 0;
    const WriteResult st = BuildStockDateWiseRun(*session, day(4, 1), day(4, 30), {}, none);
    EXPECT_TRUE(st.ok);
    EXPECT_EQ(rowsOf(none), 0.0);

    EXPECT_TRUE(reportTemplateShipped(QStringLiteral("\\") + kStockDateWiseTemplate));
    const ReportRunSettings run =
        StockDateWiseReportRun(*session, first, day(4, 1), day(4, 30), true);
    EXPECT_EQ(run.selectionFormula, QStringLiteral("{StkMntDtPrd.StdId} = %1").arg(first));
    EXPECT_EQ(run.formulas.value(0),
              QStringLiteral("DateValues = 'From date : 01/04/2017    To Date : 30/04/2017'"));
    EXPECT_EQ(run.printFileName, kStockDateWiseFile);
    ReportRunner runner;
    ASSERT_TRUE(ProduceReport(runner, run, prompter, StockMovementPrintFailure, kTitleInformation))
        << prompter.texts().join(u'\n').toStdString();
    EXPECT_EQ(runner.writtenFile(), QDir(session->dataFolder()).filePath(kStockDateWiseFile));
    expectGolden(kStockDateWiseFile, readFileBytes(runner.writtenFile()));
}

}  // namespace
}  // namespace hal::test
