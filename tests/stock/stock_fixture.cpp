/*
 * Prepares a company's year for stock tests and fills it through direct SQL inserts. SetUp readies
 * the session and opens the catalogue; after that the writers put opening stock, movements,
 * documents and orders in cnDat, and products and groups in the session's cnMst. Opening rows and
 * headers carry kCompany and kYear, so a read for another company or year should not count them.
 * Headers come before their lines, because a line needs the key that its header's writer returned.
 */
#include "stock_fixture.h"

#include "platform/database.h"
#include "schema/schema.h"
#include "stock/stock_sums.h"

namespace hal::test {

// The base SetUp runs first, since the lines below use its session. The catalogue file has to
// exist before it is opened as cnDatSet.
void StockTest::SetUp() {
    DocStoreTest::SetUp();
    session->dtFinYrFr = QDate(2017, 4, 1);
    session->dtFinYrTo = QDate(2018, 3, 31);
    ASSERT_TRUE(schema::createDatabaseFile(session->strDatSetDbPath, schema::Role::Catalogue).ok);
    session->cnDatSet =
        openDatabase(session->connectionName(QStringLiteral("cnDatSet")), session->strDatSetDbPath);
    ASSERT_TRUE(session->cnDatSet.isOpen());
}

// On an empty table Max still gives one row, holding null, which reads as 0, so the first key is
// 1. The key is not reserved: insert the row before asking for the next one. Both names go into
// the SQL text as they are.
long long StockTest::nextKey(const QString& table, const QString& key) {
    QSqlQuery q = runQuery(cnDat, QStringLiteral("Select Max(%1) from %2").arg(key, table));
    return q.next() ? q.value(0).toLongLong() + 1 : 1;
}

void StockTest::addOpening(long long prdId, double qty, double rate, int docId, int gdnId,
                           double qty4) {
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into OpStk (OpStkId, NewId, OldId, GdnId, DocId, "
                                       "PrdId, Qty, Rate, Qty4) Values (?,?,?,?,?,?,?,?,?)"),
                        {nextKey(QStringLiteral("OpStk"), QStringLiteral("OpStkId")), kCompany,
                         kYear, gdnId, docId, prdId, qty, rate, qty4}));
}

// The same gdnId goes into the header's GdnId and the line's PGdnId, and qty keeps its sign. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value.
long long StockTest::addMovement(int docId, const QDate& date, long long prdId, double qty,
                                 int gdnId, long long partyId) {
    const long long id = nextKey(QStringLiteral("SF1"), QStringLiteral("SF1Id"));
    EXPECT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into SF1 (SF1Id, NewId, OldId, DocId, DocDate, "
                                       "GdnId, PartyId) Values (?,?,?,?,?,?,?)"),
                        {id, kCompany, kYear, docId, stock::isoDate(date), gdnId,
                         partyId > 0 ? QVariant(partyId) : QVariant()}));
    EXPECT_TRUE(
        execSql(cnDat,
                QStringLiteral("Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, PGdnId) "
                               "Values (?,?,1,?,?,?)"),
                {nextKey(QStringLiteral("SF2"), QStringLiteral("SF2Id")), id, prdId, qty, gdnId}));
    return id;
}

void StockTest::addMovementLine(long long sf1Id, long long prdId, double qty) {
    EXPECT_TRUE(
        execSql(cnDat,
                QStringLiteral("Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty) "
                               "Values (?,?,2,?,?)"),
                {nextKey(QStringLiteral("SF2"), QStringLiteral("SF2Id")), sf1Id, prdId, qty}));
}

// An act1Id of 0 is stored as 0, unlike the party of a movement, which becomes null.
long long StockTest::addDocument(int docId, const QDate& date, long long act1Id) {
    const long long id = nextKey(QStringLiteral("SP"), QStringLiteral("SPId"));
    EXPECT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, DocDate, "
                                       "Act1Id) Values (?,?,?,?,?,?)"),
                        {id, kCompany, kYear, docId, stock::isoDate(date), act1Id}));
    return id;
}

void StockTest::addDocumentLine(long long spId, int srNo, long long prdId, double qty, double rate,
                                double qty4) {
    EXPECT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate, "
                                       "Qty4) Values (?,?,?,?,?,?,?)"),
                        {nextKey(QStringLiteral("SPDet"), QStringLiteral("SPDetId")), spId, srNo,
                         prdId, qty, rate, qty4}));
}

long long StockTest::addOrder(const QDate& date, int docId) {
    const long long id = nextKey(QStringLiteral("SPOrd"), QStringLiteral("SPOrdId"));
    EXPECT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into SPOrd (SPOrdId, NewId, OldId, DocId, DocDate) "
                                       "Values (?,?,?,?,?)"),
                        {id, kCompany, kYear, docId, stock::isoDate(date)}));
    return id;
}

void StockTest::addOrderLine(long long spOrdId, int srNo, long long prdId, double qty, double rate,
                             double edRate) {
    EXPECT_TRUE(execSql(cnDat,
                        QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, "
                                       "Qty, Rate, EDRate) Values (?,?,?,?,?,?,?)"),
                        {nextKey(QStringLiteral("SPOrdDet"), QStringLiteral("SPOrdDetId")), spOrdId,
                         srNo, prdId, qty, rate, edRate}));
}

// The caller picks prdId, so that it can match the rows written to cnDat.
void StockTest::addProduct(long long prdId, const QString& name, long long prdGrpId) {
    EXPECT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdGrpId) "
                                       "Values (?,?,?,?)"),
                        {prdId, kCompany, name, prdGrpId}));
}

// The main group is only a number in this row; no row of its own is written for it.
void StockTest::addGroup(long long prdGrpId, long long prdGrpMnId) {
    EXPECT_TRUE(
        execSql(session->cnMst,
                QStringLiteral("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, "
                               "PrdGrpName) Values (?,?,?,?)"),
                {prdGrpId, kCompany, prdGrpMnId, QStringLiteral("Group %1").arg(prdGrpId)}));
}

}  // namespace hal::test
