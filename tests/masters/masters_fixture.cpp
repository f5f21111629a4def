/*
 * Builds the company the master tests work on and gives them helpers to add rows. SetUp makes a
 * session on temporary data, creates a company with its first year, selects both and empties the
 * prompter. The add helpers take the next free key, insert the row and return the key, so a test
 * can hang sub groups under a main group and products under a sub group. All of them use the
 * connections that SetUp opens.
 */
#include "masters_fixture.h"

#include "company/company.h"
#include "company/company_select.h"
#include "core/query.h"
#include "schema/schema.h"

namespace hal::test {

namespace {

// The next key of a master table; a failed read is shown as the windows do.
long long nextKey(const QSqlDatabase& cn, const QString& table, const QString& column) {
    WriteResult st;
    const long long id = GetNextKey(cn, table, column, st);
    st.show(appPrompter());
    return id;
}

}  // namespace

void MastersTest::SetUp() {
    session = data.newSession();
    // The shipped database files have to be in the folder before the system connections are opened
    // on them.
    schema::provideShippedDatabases(data.path());
    ASSERT_TRUE(session->OpenSystemConnections());
    CompanyInfo info;
    info.NewName = QStringLiteral("Shree Ganesh Traders");
    // The report tests look for this address in print, the two lines joined by a comma and the
    // city with its code, so a change here reaches them.
    info.NewAdd1 = QStringLiteral("12 Market Road");
    info.NewAdd2 = QStringLiteral("Opp. Bus Stand");
    info.NewCity = QStringLiteral("Nashik");
    info.NewZip = QStringLiteral("422001");
    info.from = QDate(2023, 4, 1);
    info.to = QDate(2024, 3, 31);
    const CreateResult r = CreateCompany(*session, info);
    // Shown before the outcome is checked, so that the prompter has the reason if the company was
    // not created.
    r.told.show(prompter());
    ASSERT_EQ(r.outcome, CreateOutcome::Created);
    companyId = r.newId;
    yearId = r.oldId;
    yearDbName = r.yearDbName;
    ASSERT_EQ(SelectCompanyYear(*session, companyId, yearId).outcome, SelectOutcome::Selected);
    // Messages from the set-up are dropped, since tests compare the prompter's texts as whole
    // lists.
    prompter().clear();
}

// The ASSERT leaves only this helper. The test is marked as failed but runs on after the call.
void MastersTest::exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlError e;
    ASSERT_TRUE(execSql(db, sql, values, &e))
        << sql.toStdString() << ": " << e.text().toStdString();
}

long long MastersTest::count(const QSqlDatabase& db, const QString& table, const QString& where,
                             const QVariantList& values) {
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT COUNT(*) FROM ") + table +
                               (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                           values);
    // A query that gives no row answers -1, so a failed count cannot pass for an empty table.
    return q.next() ? q.value(0).toLongLong() : -1;
}

long long MastersTest::addMainGroup(const QString& name, const QString& code, int company) {
    const long long id = nextKey(mst(), QStringLiteral("PrdGrpMn"), QStringLiteral("PrdGrpMnId"));
    // A company of 0 stands for the fixture's own; any other number is stored as given, even when
    // no such company exists. The other add helpers do the same.
    exec(mst(),
         QStringLiteral("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) "
                        "VALUES (?, ?, ?, ?)"),
         {id, company ? company : companyId, name, code});
    return id;
}

long long MastersTest::addSubGroup(long long mainId, const QString& name, const QString& code,
                                   int company) {
    const long long id = nextKey(mst(), QStringLiteral("PrdGrpMst"), QStringLiteral("PrdGrpId"));
    exec(mst(),
         QStringLiteral(
             "INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode) "
             "VALUES (?, ?, ?, ?, ?)"),
         {id, company ? company : companyId, mainId, name, code});
    return id;
}

long long MastersTest::addProduct(long long groupId, const QString& name, const QString& code,
                                  int company, int unitId) {
    const long long id = nextKey(mst(), QStringLiteral("PrdMst"), QStringLiteral("PrdId"));
    exec(mst(),
         QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, PrdUnit1Id, "
                        "Prdtype, PrdIdMark) VALUES (?, ?, ?, ?, ?, ?, '3', '7318')"),
         {id, company ? company : companyId, name, code, groupId, unitId});
    return id;
}

// The year always runs from April 2022 to March 2023, just before the one SetUp creates. With made
// false it is listed in the system database but gets no file.
int MastersTest::addYear(const QString& dbName, bool made) {
    const int id = int(nextKey(session->cnSys, QStringLiteral("OldMst"), QStringLiteral("OldId")));
    exec(session->cnSys,
         QStringLiteral("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName, OldRes1) "
                        "VALUES (?, ?, '2022-04-01', '2023-03-31', ?, '')"),
         {id, companyId, dbName});
    if (made) {
        const schema::UpgradeResult r =
            schema::createDatabaseFile(session->pathOf(dbName), schema::Role::YearData);
        EXPECT_TRUE(r.ok) << r.failures.join(QStringLiteral("; ")).toStdString();
    }
    return id;
}

QSqlDatabase MastersTest::yearFile(const QString& dbName) {
    // The selected year is already open in the session, so its connection is handed out again. Any
    // other file is opened under a name starting with "test-", apart from the session's own names.
    if (dbName == yearDbName) return session->cnDat;
    return openDatabase(session->connectionName(QStringLiteral("test-") + dbName),
                        session->pathOf(dbName));
}

}  // namespace hal::test
