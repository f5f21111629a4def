// The ledger of listed products and its list window's lines: openings from
// the store stock, directions from the catalogue, products in the order
// listed, and the headings and totals the list puts around the lines.
#include <gtest/gtest.h>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "reports/stock_ledger.h"
#include "reports/stock_ledger_list.h"
#include "stock_movement_fixture.h"

namespace hal::test {
namespace {

class ListedLedger : public StockMovementTest {
  protected:
    // BOLT (12): opening 60 at 4.00; 6-Apr purchase 40, 12-Apr kind 147 5,
    // 22-Apr shortage 7. NUT (7): opening -5. WASHER (9): nothing.
    void SetUp() override {
        StockMovementTest::SetUp();
        addMainGroup(1, QStringLiteral(" hardware "));
        addNamedGroup(11, 1, QStringLiteral("fasteners"));
        addItem(12, QStringLiteral(" Bolt "), 11);
        addItem(7, QStringLiteral("Nut"), 11);
        addItem(9, QStringLiteral("Washer"), 11);
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Insert into ActMst (ActId, NewId, ActName) Values "
                                           "(21, ?, 'Acme Traders')"),
                            {kCompany}));
        addOpening(12, 60, 4.00);
        addOpening(7, -5, 2.00);
        purchase_ = addMovement(170, day(4, 6), 12, 40, 0, 21);
        addMovement(147, day(4, 12), 12, 5, 0, 21);
        addMovement(82, day(4, 22), 12, 7, 0, 21);
    }

    QList<StockLedgerRow> ledger(const QList<long long>& ids) {
        StockLedgerRequest rq;
        rq.from = day(4, 1);
        rq.to = day(4, 30);
        rq.prdIds = ids;
        rq.style = StockLedgerStyle::Listed;
        const WriteResult st = BuildStockLedgerRun(*session, rq, runId_);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        QList<StockLedgerRow> rows;
        WriteResult read;
        EXPECT_TRUE(ReadStockLedgerRun(*session, runId_, rows, read));
        return rows;
    }

    StockLedgerList list() {
        QList<StockLedgerListLine> lines;
        WriteResult st;
        EXPECT_TRUE(ReadStockLedgerList(*session, runId_, lines, st));
        return StockLedgerListOf(lines, StockLedgerListHeading(day(4, 1), day(4, 30)));
    }

    long long purchase_ = 0;
};

TEST_F(ListedLedger, OpeningThenLinesWithTheBalanceAndKind147NeverRead) {
    const QList<StockLedgerRow> rows = ledger({12});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].docType, QStringLiteral("OPST"));
    EXPECT_EQ(rows[0].partyName, QStringLiteral("Opening Stock"));
    EXPECT_DOUBLE_EQ(rows[0].opQty, 60.0);
    EXPECT_DOUBLE_EQ(rows[0].clStk.toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(rows[0].rate, 4.0);
    EXPECT_EQ(rows[1].partyName, QStringLiteral("Acme Traders"));
    EXPECT_DOUBLE_EQ(rows[1].rctQty.toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(rows[1].clStk.toDouble(), 100.0);
    EXPECT_EQ(rows[2].partyName, QStringLiteral("Shortage of Stock"));
    EXPECT_DOUBLE_EQ(rows[2].isuQty.toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(rows[2].clStk.toDouble(), 93.0);
    for (const StockLedgerRow& r : rows) EXPECT_EQ(r.prdName, QStringLiteral("BOLT"));

    // The columns only this ledger writes: groups and unit on every row, the
    // opening stock's kind and unit, each line's document and unit.
    QSqlQuery q = runQuery(session->cnWork,
                           QStringLiteral("Select PrdSubGrp, PrdMnGrp, Unit, TrnId, DocId, MdlId, "
                                          "DocNo From StkLdgr Where SLId = ? Order By TempId"),
                           {runId_});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("FASTENERS"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("HARDWARE"));
    EXPECT_EQ(q.value(3).toLongLong(), -1);
    EXPECT_EQ(q.value(4).toInt(), 85);
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_EQ(q.value(6).toString(), QString());
    const QString unit = q.value(2).toString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toString(), unit);
    EXPECT_EQ(q.value(3).toLongLong(), purchase_);
    EXPECT_EQ(q.value(4).toInt(), 170);
}

TEST_F(ListedLedger, EachProductOnceInTheOrderListedAndOpeningsOnlyWhenNotZero) {
    // 7, 12, 7: NUT then BOLT, once each; WASHER has nothing; 999 is no
    // product of the company.
    const QList<StockLedgerRow> rows = ledger({7, 12, 7, 9, 999});
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].prdName, QStringLiteral("NUT"));
    EXPECT_DOUBLE_EQ(rows[0].opQty, -5.0);
    EXPECT_DOUBLE_EQ(rows[0].clStk.toDouble(), -5.0);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(rows[i].prdName, QStringLiteral("BOLT"));
    // No product at all: an empty run.
    EXPECT_TRUE(ledger({}).isEmpty());
}

TEST_F(ListedLedger, ListPutsHeadingsAndTotalsAroundTheLines) {
    ledger({7});
    const StockLedgerList nut = list();
    EXPECT_EQ(nut.model.tag, QStringLiteral(" Stock Ledger  From : 01/04/2017 To : 30/04/2017  ~"));
    ASSERT_EQ(nut.model.rows.size(), 7);
    const QList<LedgerListStyle> want{LedgerListStyle::MainGroup,    LedgerListStyle::Group,
                                      LedgerListStyle::Product,      LedgerListStyle::Line,
                                      LedgerListStyle::ProductTotal, LedgerListStyle::GroupTotal,
                                      LedgerListStyle::MainTotal};
    EXPECT_EQ(nut.styles, want);
    auto cell = [&nut](int row, int column) {
        return ListViewModel::cell(nut.model.rows[row], column);
    };
    EXPECT_EQ(cell(0, 3), QStringLiteral("HARDWARE"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("NUT"));
    // A negative opening: no receipt shown, the balance negative.
    EXPECT_EQ(cell(3, 0), QStringLiteral("01/04/2017"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("OPST"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("Opening Stock"));
    EXPECT_EQ(cell(3, 4), QStringLiteral(" "));
    EXPECT_EQ(cell(3, 8), QStringLiteral("-5.00"));
    EXPECT_EQ(cell(4, 3), QStringLiteral("Product Total"));
    EXPECT_EQ(cell(4, 4), QStringLiteral("0.00"));
    EXPECT_EQ(cell(4, 6), QStringLiteral("0.00"));
    EXPECT_EQ(cell(5, 3), QStringLiteral("Sub Group Total"));
    EXPECT_EQ(cell(6, 3), QStringLiteral("Main Group Total"));

    // Two products of one group: a blank line and the product's heading
    // between them, the group's headings once; the totals add the lines
    // but never the opening.
    ledger({12, 7});
    const StockLedgerList both = list();
    QStringList particulars;
    for (const ListRow& r : both.model.rows) particulars << ListViewModel::cell(r, 3);
    EXPECT_EQ(particulars,
              (QStringList{"HARDWARE", "FASTENERS", "BOLT", "Opening Stock", "Acme Traders",
                           "Shortage of Stock", "Product Total", " ", "NUT", "Opening Stock",
                           "Product Total", "Sub Group Total", "Main Group Total"}));
    EXPECT_EQ(ListViewModel::cell(both.model.rows[3], 4), QStringLiteral("60.00"));
    EXPECT_EQ(ListViewModel::cell(both.model.rows[3], 5), QStringLiteral("4.00"));
    EXPECT_EQ(ListViewModel::cell(both.model.rows[5], 6), QStringLiteral("7.00"));
    EXPECT_EQ(ListViewModel::cell(both.model.rows[6], 4), QStringLiteral("40.00"));
    EXPECT_EQ(ListViewModel::cell(both.model.rows[6], 6), QStringLiteral("7.00"));
    EXPECT_EQ(ListViewModel::cell(both.model.rows[11], 4), QStringLiteral("40.00"));
    for (const ListRow& r : both.model.rows) EXPECT_EQ(r.subItems.size(), 11);

    // An empty run: the heading alone.
    ledger({});
    EXPECT_TRUE(list().model.rows.isEmpty());
}

// Groups are told apart by name alone: STEEL under FIN and then under RAW
// is one group with one total, while the main groups still change; a last
// group and main group without a name get no total at the end.
TEST(StockLedgerListGroups, TotalsFollowTheNamesOnly) {
    auto line = [](long long prdId, const char* main, const char* group, double rct) {
        StockLedgerListLine l;
        l.prdId = prdId;
        l.prdName = QStringLiteral("P%1").arg(prdId);
        l.mainGroup = QString::fromLatin1(main);
        l.subGroup = QString::fromLatin1(group);
        l.docType = QStringLiteral("PUR");
        l.partyName = QStringLiteral("ACME");
        l.rctQty = rct;
        l.isuQty = 0.0;
        l.clStk = rct;
        return l;
    };
    const StockLedgerList list = StockLedgerListOf(
        {line(1, "FIN", "STEEL", 2), line(2, "RAW", " steel ", 3), line(3, "", "", 4)}, {});
    QStringList shown;
    for (const ListRow& r : list.model.rows) {
        const QString particulars = ListViewModel::cell(r, 3);
        shown << (particulars.endsWith(QLatin1String("Total"))
                      ? particulars + u'=' + ListViewModel::cell(r, 4)
                      : particulars);
    }
    EXPECT_EQ(
        shown,
        (QStringList{"FIN", "STEEL", "P1", "ACME", "Product Total=2.00", "Main Group Total=2.00",
                     " ", "RAW", "P2", "ACME", "Product Total=3.00", "Sub Group Total=5.00",
                     "Main Group Total=3.00", " ", "", "", "P3", "ACME", "Product Total=4.00"}));
}

}  // namespace
}  // namespace hal::test
