/*
 * Lays the ground for report tests by writing straight into the databases with SQL. SetUp adds the
 * products and the party to the master data, addBill writes a bill header and its inputs, and
 * addLine writes a document of one line that can point to such a bill through File1Id. workRows
 * then reads back what a run left in the work database.
 */
#include "production_reports_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/database.h"
#include "stock/stock_sums.h"

namespace hal::test {

// The base SetUp must come first: the rows below are written through its session.
void ProductionReportsTest::SetUp() {
    StockMovementTest::SetUp();
    addItem(kF, QStringLiteral("FINISHED"), 0, QStringLiteral("F"));
    addItem(kS, QStringLiteral("SEMI"), 0, QStringLiteral("S"));
    addItem(kR, QStringLiteral("RAW"), 0, QStringLiteral("R"));
    addItem(kX, QStringLiteral("OTHER"), 0, QStringLiteral("X"));
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into ActMst (ActId, NewId, ActName) Values (?,?,?)"),
                        {kAcme, kCompany, QStringLiteral("ACME")}));
}

void ProductionReportsTest::addBill(long long id, long long output, double opQty, const QDate& date,
                                    const QList<QPair<long long, double>>& inputs) {
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into BOM1 (BOM1Id, NewId, DocPref, DocNo, DocDate, "
                                       "OPPrdId, OpQty) Values (?,?,'B',?,?,?,?)"),
                        {id, kCompany, id, stock::isoDate(date), output, opQty}));
    int srNo = 0;
    for (const auto& in : inputs) {
        QSqlQuery q = runQuery(session->cnMst, QStringLiteral("Select Max(BOM2Id) from BOM2"));
        // Max over an empty table still gives one row, holding null, which reads as 0, so the
        // first key is 1. The query runs again for each input because the insert below raises the
        // maximum.
        const long long key = q.next() ? q.value(0).toLongLong() + 1 : 1;
        // Braced values are evaluated left to right, so ++srNo is done before the rate is worked
        // out: the first three inputs get rates 2.5, 5 and 7.5.
        ASSERT_TRUE(
            execSql(session->cnMst,
                    QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, "
                                   "IPUnitId, Rate) Values (?,?,?,?,?,1,?)"),
                    {key, id, ++srNo, in.first, in.second, 2.5 * srNo}));
    }
}

// Checks with EXPECT because ASSERT needs a function that returns void. The key from addDocument
// serves the update, the detail line and, when docNo is 0, the document number.
long long ProductionReportsTest::addLine(const Line& l) {
    const long long sp = addDocument(l.docId, l.date, l.party);
    EXPECT_TRUE(execSql(cnDat,
                        QStringLiteral("Update SP set File1Id = ?, DocPref = ?, DocNo = ? where "
                                       "SPId = ?"),
                        {l.bomId, l.docPref, l.docNo == 0 ? sp : l.docNo, sp}));
    EXPECT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Qty1, "
                                       "Qty2, Qty3, Rate, SPDetExt, UnitId) Values "
                                       "(?,?,1,?,?,?,?,?,?,?,1)"),
                        {nextKey(QStringLiteral("SPDet"), QStringLiteral("SPDetId")), sp, l.prdId,
                         l.qty, l.qty1, l.qty2, l.qty3, l.rate, l.batch}));
    return sp;
}

QList<QVariantList> ProductionReportsTest::workRows(const QString& sql,
                                                    const QVariantList& values) const {
    QList<QVariantList> out;
    // A failed query is recorded as a test failure and gives an empty list, since next() is then
    // false. Nothing is sorted here; the order is the query's own.
    QSqlQuery q = runQuery(session->cnWork, sql, values);
    EXPECT_TRUE(q.isActive()) << q.lastError().text().toStdString();
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < q.record().count(); ++c) row << q.value(c);
        out << row;
    }
    return out;
}

}  // namespace hal::test
