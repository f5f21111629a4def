// The structure update of the selected company and year.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "admin/structure_upgrade.h"
#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "test_support.h"

namespace hal {
namespace {

using schema::Role;

// Reads the first value of the first row as a number, so it serves for a single value such as
// ActGrpId as well as for COUNT(*). A query that gives no row yields -1, which no expected count
// equals, so a missing table is not taken for an empty one. A Null reads as 0.
long long count(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q = runQuery(db, sql, values);
    return q.next() ? q.value(0).toLongLong() : -1;
}

QStringList columnsOf(const QSqlDatabase& db, const QString& table) {
    QStringList names;
    QSqlQuery q = runQuery(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (q.next()) names.append(q.value(1).toString());
    return names;
}

// Everything that defines a file's structure, in a stable order.
QString structureOf(const QSqlDatabase& db) {
    QStringList parts;
    // sqlite_master keeps the CREATE text of tables and indexes, and adding a column changes that
    // text, so it shows as a difference here. The sort makes the result independent of the order
    // of creation. Row contents play no part.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY "
                                              "type, name"));
    while (q.next()) parts.append(q.value(2).toString());
    return parts.join(u'\n');
}

// Company 1 with its first year; the year data file is made by `makeYear`
// so that a test can hand in an older one.
class StructureUpdateTest : public ::testing::Test {
  protected:
    test::TempData data;
    std::unique_ptr<Session> session;

    // Leaves out the year file on purpose. A test that opens the company must write that file
    // first, either complete through createDatabaseFile or by hand as an older one.
    void SetUp() override {
        ASSERT_TRUE(schema::provideShippedDatabases(data.path()).ok);
        for (const auto& [file, role] :
             QList<QPair<QString, Role>>{{files::masters(1), Role::Masters},
                                         {files::printFormats(1), Role::PrintFormats},
                                         {files::companySettings(1), Role::CompanySettings},
                                         {files::security(1), Role::Security},
                                         {files::codes(1), Role::Codes},
                                         {files::changeLog(1), Role::ChangeLog}})
            ASSERT_TRUE(schema::createDatabaseFile(data.file(file), role).ok);
    }

    // Call this once the year file is in place. The company and year ids are set before the
    // company's files are opened, and the update later works on the rows of that pair, NewId 1 and
    // OldId 1. It returns void because gtest's ASSERT macros need that.
    void openCompany() {
        session = data.newSession();
        ASSERT_TRUE(session->OpenSystemConnections());
        session->intSelNewId = 1;
        session->intSelOldId = 1;
        ASSERT_TRUE(session->OpenCompanyConnections(files::yearData(1, 1)));
    }

    // The update as the screen runs it: its outcome shown on the prompter.
    schema::UpgradeResult updateStructure() {
        // RunStructureUpdate, which some tests call directly, gives the bare result. This path
        // also carries the message for the user in `told`, and showing it lets a test check the
        // text.
        const StructureUpdate r = UpdateDatabaseStructure(*session);
        r.told.show(data.prompter());
        return r.done;
    }

    // The SPDetQty test opens no company, so there may be no session to close.
    void TearDown() override {
        if (session) session->CloseAllConnections();
    }
};

// The first run may still change a freshly made file, so the structures to compare with are taken
// after it, not before. From then on a run must add nothing.
TEST_F(StructureUpdateTest, SecondRunChangesNothingAndReportsCompletion) {
    ASSERT_TRUE(schema::createDatabaseFile(data.file(files::yearData(1, 1)), Role::YearData).ok);
    openCompany();
    const schema::UpgradeResult first = updateStructure();
    ASSERT_TRUE(first.ok) << qPrintable(first.failures.join(u'\n'));
    const QString year = structureOf(session->cnDat);
    const QString masters = structureOf(session->cnMst);
    const QString settings = structureOf(session->cnSet);

    const schema::UpgradeResult second = updateStructure();
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.tablesCreated, 0);
    EXPECT_EQ(second.columnsAdded, 0);
    EXPECT_EQ(structureOf(session->cnDat), year);
    EXPECT_EQ(structureOf(session->cnMst), masters);
    EXPECT_EQ(structureOf(session->cnSet), settings);
    // Both runs deal with these fixed rows. If the second one inserted them again, the counts
    // would be 2 and 12.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SELECT COUNT(*) FROM TaxDetails")), 1);
    EXPECT_EQ(count(session->cnSet, QStringLiteral("SELECT COUNT(*) FROM DocWFrmt")), 6);

    ASSERT_EQ(data.prompter().shown().size(), 2);
    for (const auto& m : data.prompter().shown()) {
        EXPECT_EQ(m.text, QStringLiteral("Completed Database Structure Updation."));
        EXPECT_EQ(m.title, QStringLiteral("Informative message"));
        EXPECT_EQ(m.icon, MsgIcon::Information);
    }
}

// Builds a year file by hand from three cut-down tables. The update has to add the missing
// columns, fill them in the old rows, keep the old values and create the tables that are absent,
// which is why both counters in the result must be above zero.
TEST_F(StructureUpdateTest, OlderYearFileGetsTheFullStructureAndKeepsItsRows) {
    {
        // A year file from before the later additions: a short SP, an
        // OpStk without the party column and no TaxDetails at all.
        QSqlDatabase old = openDatabase(QStringLiteral("old_year"),
                                        data.file(files::yearData(1, 1)), OpenMode::Create);
        ASSERT_TRUE(execSql(old, QStringLiteral("CREATE TABLE SP (SPId INTEGER PRIMARY KEY, DocId "
                                                "INTEGER, NewId INTEGER, OldId INTEGER, DocNo "
                                                "INTEGER, DocDate TEXT)")));
        ASSERT_TRUE(execSql(old, QStringLiteral("INSERT INTO SP VALUES (1, 165, 1, 1, 7, "
                                                "'2018-04-02'), (2, 161, 1, 1, 8, '2018-04-03')")));
        ASSERT_TRUE(execSql(old, QStringLiteral("CREATE TABLE OpStk (OpStkId INTEGER PRIMARY KEY, "
                                                "NewId INTEGER, OldId INTEGER, PrdId INTEGER, Qty "
                                                "REAL)")));
        ASSERT_TRUE(execSql(old, QStringLiteral("INSERT INTO OpStk VALUES (1, 1, 1, 5, 2.5)")));
        ASSERT_TRUE(execSql(old, QStringLiteral("CREATE TABLE OpBal (OpBalId INTEGER PRIMARY KEY, "
                                                "NewId INTEGER, OldId INTEGER, ActId INTEGER)")));
        // Opening balances: an account of group 4, a removed account, and
        // another year's row, which the update leaves alone.
        ASSERT_TRUE(execSql(old, QStringLiteral("INSERT INTO OpBal VALUES (1, 1, 1, 40), "
                                                "(2, 1, 1, 41), (3, 1, 2, 40)")));
    }
    // The braces end the handle's life before its connection name is closed, and the close comes
    // before openCompany opens the same file.
    closeDatabase(QStringLiteral("old_year"));
    {
        // Account 40 is entered with group 4 and account 41 is left out, which makes 41 the
        // removed one. This must be stored before the update runs, since OpBal has no ActGrpId yet
        // and the update takes the group from here.
        QSqlDatabase mst = openDatabase(QStringLiteral("mst"), data.file(files::masters(1)));
        ASSERT_TRUE(execSql(mst, QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActGrpId) "
                                                "VALUES (40, 1, 4)")));
    }
    closeDatabase(QStringLiteral("mst"));
    openCompany();

    const schema::UpgradeResult r = updateStructure();
    ASSERT_TRUE(r.ok) << qPrintable(r.failures.join(u'\n'));
    EXPECT_GT(r.columnsAdded, 0);
    EXPECT_GT(r.tablesCreated, 0);

    // Walks the declared schema rather than a written list, so a table, column or index added to
    // the declaration is checked here without a change to the test.
    for (const schema::Table& t : schema::tablesOf(Role::YearData)) {
        const QStringList have = columnsOf(session->cnDat, t.name);
        for (const schema::Column& c : t.columns)
            EXPECT_TRUE(have.contains(c.name)) << qPrintable(t.name + u'.' + c.name);
        // Indexes too, those over expressions of columns the update added among them.
        for (const schema::Index& index : t.indexes)
            EXPECT_EQ(count(session->cnDat,
                            QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = "
                                           "'index' AND name = ? AND tbl_name = ?"),
                            {index.name, t.name}),
                      1)
                << qPrintable(index.name);
    }
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SELECT COUNT(*) FROM SP")), 2);
    // Added columns carry their fills in the rows written before.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SELECT COUNT(*) FROM SP WHERE Ext1 = ' ' AND "
                                                   "Ext3 = ' ' AND OctrRate = 0 AND Ext2 = 0 AND "
                                                   "DocNo IN (7, 8)")),
              2);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SELECT COUNT(*) FROM OpStk WHERE ActId = 0 AND "
                                                   "Qty = 2.5 AND Qty4 = 0")),
              1);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SELECT COUNT(*) FROM TaxDetails")), 1);
    // Row 1 has account 40 in the selected company and year, so its new column gets group 4 from
    // the masters.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SELECT ActGrpId FROM OpBal WHERE OpBalId = 1")),
              4);
    // Account 41 has no row in ActMst, so there is no group to take and the value is 0.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SELECT ActGrpId FROM OpBal WHERE OpBalId = 2")),
              0);
    // The account is 40 again, but OldId 2 lies outside the selected year, so the row stays at 0
    // although a group could be found.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SELECT ActGrpId FROM OpBal WHERE OpBalId = 3")),
              0);
    // value(0) gives an empty text when nothing was shown, so a missing message fails the
    // comparison without an index out of range.
    EXPECT_EQ(data.prompter().texts().value(0), kStructureCompletedMessage);
}

// An existing TaxDetails is extended, not replaced by the single row of a new file. Its two rows
// stay, and the columns added to them get 1 where an added column would otherwise hold Null.
TEST_F(StructureUpdateTest, TaxSummaryOptionsOfAnOlderFileKeepTheirRowsAndLoseTheirNulls) {
    {
        QSqlDatabase old = openDatabase(QStringLiteral("old_year"),
                                        data.file(files::yearData(1, 1)), OpenMode::Create);
        ASSERT_TRUE(execSql(old, QStringLiteral("CREATE TABLE TaxDetails (DocDate INTEGER, BillNo "
                                                "INTEGER, Party INTEGER)")));
        ASSERT_TRUE(execSql(old, QStringLiteral("INSERT INTO TaxDetails VALUES (0, 1, 0), "
                                                "(1, 1, 1)")));
    }
    closeDatabase(QStringLiteral("old_year"));
    openCompany();
    ASSERT_TRUE(RunStructureUpdate(*session).ok);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SELECT COUNT(*) FROM TaxDetails")), 2);
    // The first row alone fits: DocDate keeps its stored 0, while added columns such as BillNoNew
    // read 1. If the update had reset the options to 1, the count would be 0.
    EXPECT_EQ(count(session->cnDat, QStringLiteral("SELECT COUNT(*) FROM TaxDetails WHERE DocDate "
                                                   "= 0 AND BillNoNew = 1 AND Vat5Bas = 1 AND "
                                                   "Vat5Val = 1 AND LSTNo = 1 AND CSTNo = 1 AND "
                                                   "BillDate = 1")),
              1);
}

TEST_F(StructureUpdateTest, InvoiceLayoutsAreRewrittenForTheSelectedCompany) {
    ASSERT_TRUE(schema::createDatabaseFile(data.file(files::yearData(1, 1)), Role::YearData).ok);
    {
        QSqlDatabase set =
            openDatabase(QStringLiteral("set"), data.file(files::companySettings(1)));
        // Row 4 starts with company 9 and an old report and must end as company 1's Sales Invoice
        // with rptSalInv.rpt. Ids 1, 2, 3, 5 and 6 do not exist yet, so one run has to both
        // replace and insert.
        ASSERT_TRUE(execSql(set, QStringLiteral("INSERT INTO DocWFrmt VALUES (4, 9, 165, 'Old', "
                                                "'old.rpt'), (7, 1, 161, 'Own layout', "
                                                "'own.rpt')")));
    }
    closeDatabase(QStringLiteral("set"));
    openCompany();
    ASSERT_TRUE(RunStructureUpdate(*session).ok);

    const QList<QStringList> expected = {
        {"1", "Shiper Let. Of Inst", "rptShipInst.rpt"},
        {"2", "Packing List", "rptPackLst.rpt"},
        {"3", "Form SDF", "rptFormSDF.rpt"},
        {"4", "Sales Invoice", "rptSalInv.rpt"},
        {"5", "Hundi", "rptHundi.rpt"},
        {"6", "Hundi-Finance", "rptHundiFin.rpt"},
    };
    QSqlQuery q = runQuery(session->cnSet,
                           QStringLiteral("SELECT DocWFrmtId, NewId, DocId, DocName, RptName FROM "
                                          "DocWFrmt WHERE DocWFrmtId <= 6 ORDER BY DocWFrmtId"));
    for (const QStringList& row : expected) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), row[0]);
        EXPECT_EQ(q.value(1).toInt(), 1);
        EXPECT_EQ(q.value(2).toInt(), 165);
        EXPECT_EQ(q.value(3).toString(), row[1]);
        EXPECT_EQ(q.value(4).toString(), row[2]);
    }
    // One more row up to id 6 would mean a repeated or unexpected id.
    EXPECT_FALSE(q.next());
    // A layout the company added itself stays.
    EXPECT_EQ(count(session->cnSet, QStringLiteral("SELECT COUNT(*) FROM DocWFrmt WHERE "
                                                   "DocWFrmtId = 7")),
              1);
}

// One table that cannot be made must turn the whole result to not ok, yet must not keep the other
// tables and files from being updated.
TEST_F(StructureUpdateTest, ARealFailureIsReportedAndCompletionIsNotClaimed) {
    {
        // Something else under the name of a table the update must create.
        QSqlDatabase old = openDatabase(QStringLiteral("old_year"),
                                        data.file(files::yearData(1, 1)), OpenMode::Create);
        // Tables and views share one set of names in SQLite, so a table TaxDetails cannot be
        // created while this view exists.
        ASSERT_TRUE(execSql(old, QStringLiteral("CREATE VIEW TaxDetails AS SELECT 1 AS DocDate")));
    }
    closeDatabase(QStringLiteral("old_year"));
    openCompany();
    const schema::UpgradeResult r = updateStructure();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.failures.isEmpty());
    EXPECT_TRUE(r.failures.join(u'\n').contains(QStringLiteral("TaxDetails")));
    // The rest of the update still ran.
    EXPECT_TRUE(
        columnsOf(session->cnDat, QStringLiteral("SP")).contains(QStringLiteral("TrptMode")));
    EXPECT_EQ(count(session->cnSet, QStringLiteral("SELECT COUNT(*) FROM DocWFrmt")), 6);

    ASSERT_EQ(data.prompter().shown().size(), 1);
    const auto& m = data.prompter().shown().first();
    // The failure text comes first and the completion text must appear nowhere in the message, so
    // a partial run cannot be read as a finished one.
    EXPECT_FALSE(m.text.contains(kStructureCompletedMessage));
    EXPECT_TRUE(m.text.startsWith(kStructureFailedMessage));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
}

TEST_F(StructureUpdateTest, AFileThatIsNotOpenIsAFailure) {
    ASSERT_TRUE(schema::createDatabaseFile(data.file(files::yearData(1, 1)), Role::YearData).ok);
    openCompany();
    // A default-constructed QSqlDatabase is an invalid connection, as if the codes file had not
    // been opened. The other connections stay as openCompany left them, so this one alone has to
    // turn the result.
    session->cnCode = QSqlDatabase();
    const schema::UpgradeResult r = updateStructure();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(data.prompter().texts().value(0), kStructureCompletedMessage);
}

TEST_F(StructureUpdateTest, ExtraLineQuantitiesTableIsMadeOnDemand) {
    QSqlDatabase db = openDatabase(QStringLiteral("bare"), data.file(QStringLiteral("bare.sdb")),
                                   OpenMode::Create);
    EXPECT_TRUE(CreateSPDetQtyTable(db));
    // The second call finds the table already there and must return true as well, so a caller need
    // not check first.
    EXPECT_TRUE(CreateSPDetQtyTable(db));
    EXPECT_TRUE(columnsOf(db, QStringLiteral("SPDetQty")).contains(QStringLiteral("Extra")));

    // Called from inside a save: the table joins the save's transaction.
    ASSERT_TRUE(execSql(db, QStringLiteral("DROP TABLE SPDetQty")));
    {
        // SQLite does not nest BEGIN, so the call has to create the table without starting a
        // transaction of its own and without ending this one. The insert and the commit must then
        // both succeed.
        Transaction save(db);
        ASSERT_TRUE(save.active());
        EXPECT_TRUE(CreateSPDetQtyTable(db));
        EXPECT_TRUE(execSql(db, QStringLiteral("INSERT INTO SPDetQty (SpDetQtyId, SpDetId) "
                                               "VALUES (1, 5)")));
        ASSERT_TRUE(save.commit());
    }
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM SPDetQty")), 1);
    // Qt wants no live handle on a connection that is being removed. This variable lasts to the
    // end of the test, so it is emptied before the name is closed.
    db = QSqlDatabase();
    closeDatabase(QStringLiteral("bare"));
}

}  // namespace
}  // namespace hal
