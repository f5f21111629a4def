/*
 * Sets up the databases a stock movement test needs, inserts the product hierarchy and trades, and
 * turns a request into the rows its run stored. Groups and items go to the master connection and
 * the run to the work connection, so SetUp has to finish before either is used. A test inserts
 * main group, group and item, then stock, and passes a request to run.
 */
#include "stock_movement_fixture.h"

#include "core/session.h"
#include "platform/database.h"
#include "reports/transaction_options.h"
#include "schema/schema.h"

namespace hal::test {

void StockMovementTest::SetUp() {
    StockTest::SetUp();
    // The file is made before the connection to it is opened.
    ASSERT_TRUE(schema::createDatabaseFile(session->strWorkDbPath, schema::Role::Work).ok);
    session->cnWork =
        openDatabase(session->connectionName(QStringLiteral("cnWork")), session->strWorkDbPath);
    ASSERT_TRUE(session->cnWork.isOpen());
    // addItem gives its products unit 1, so this row is what makes their unit read "NOS".
    ASSERT_TRUE(
        execSql(session->cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) "
                                               "Values (1, 'NUMBERS', 'NOS')")));
}

void StockMovementTest::addMainGroup(long long id, const QString& name) {
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) "
                                       "Values (?,?,?)"),
                        {id, kCompany, name}));
}

void StockMovementTest::addNamedGroup(long long id, long long mainId, const QString& name) {
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, "
                                       "PrdGrpName) Values (?,?,?,?)"),
                        {id, kCompany, mainId, name}));
}

void StockMovementTest::addItem(long long prdId, const QString& name, long long groupId,
                                const QString& code) {
    ASSERT_TRUE(execSql(session->cnMst,
                        QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, "
                                       "PrdGrpId, PrdUnit1Id) Values (?,?,?,?,?,1)"),
                        {prdId, kCompany, name, code, groupId}));
}

void StockMovementTest::addTrade(int docId, const QDate& date, long long prdId, double qty,
                                 double rate) {
    addDocumentLine(addDocument(docId, date), 1, prdId, qty, rate);
    addMovement(docId, date, prdId, qty);
}

StockMovementRequest StockMovementTest::april(const QList<long long>& groups) const {
    StockMovementRequest rq;
    rq.from = day(4, 1);
    rq.to = day(4, 30);
    rq.groupIds = groups;
    rq.inTypes = kDefaultInTrnTypes;
    rq.outTypes = kDefaultOutTrnTypes;
    return rq;
}

QList<StockMovementRow> StockMovementTest::run(const StockMovementRequest& rq) {
    QList<StockMovementRow> rows;
    // runId_ goes in by reference: a second call passes the previous number, and that run is
    // replaced.
    const WriteResult st = BuildStockMovementRun(*session, rq, runId_);
    StockRunOutcome(st).show(prompter);
    // EXPECT, not ASSERT, because gtest's ASSERT macros return without a value and this method
    // returns rows.
    EXPECT_TRUE(st.ok) << st.message().toStdString();
    WriteResult read;
    EXPECT_TRUE(ReadStockMovementRun(*session, runId_, rows, read));
    return rows;
}

}  // namespace hal::test
