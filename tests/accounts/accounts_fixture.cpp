/*
 * Fills the test databases with groups, accounts, opening balances, vouchers and further year
 * files by plain INSERTs, bypassing the program's own save routines and their checks. Master rows
 * go to mst(), yearly rows to the selected year file or another one handed in, and the list of
 * years to the system connection. New keys follow the largest in the table, so a row must be
 * inserted before the next key is asked for. Account and group ids are taken as given, so the
 * caller has to keep them consistent.
 */
#include "accounts_fixture.h"

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "schema/schema.h"

namespace hal::test {

namespace {
// The table's largest key plus one.
long long nextKey(const QSqlDatabase& db, const char* table, const char* key) {
    // Table and column names cannot be bound, so they are set into the text. The number read is
    // made whole before 1 is added, as keys are integers.
    return 1 + qint64(shownRead(appPrompter(), [&](WriteResult& st) {
               return GetSqlNumber(db,
                                   QStringLiteral("SELECT MAX(%1) FROM %2")
                                       .arg(QLatin1String(key), QLatin1String(table)),
                                   {}, st);
           }));
}
}  // namespace

long long AccountsTest::addGroup(const QString& name, const QString& type, const QString& code,
                                 long long id) {
    // 0 asks for a fresh id, never below 31: after 24 comes 31, after 57 comes 58. A given id is
    // used as it is, which lets a test occupy a certain number.
    if (id == 0) id = qMax(31LL, nextKey(mst(), "ActGrpMst", "ActGrpId"));
    exec(mst(),
         QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, OldId, ActGrpCode, ActGrpName, "
                        "ActGrpType, ActGrpExt) VALUES (?, ?, ?, ?, ?, ?, '0')"),
         {id, companyId, yearId, code, name, type});
    return id;
}

long long AccountsTest::addAccount(const QString& name, long long groupId, const QString& code,
                                   long long id, int company) {
    if (id == 0) id = qMax(31LL, nextKey(mst(), "ActMst", "ActId"));
    // Writes the account row alone. Tests that count ActLimit or ActDet rows rely on there being
    // none yet.
    exec(mst(),
         QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActType, ActGrpId, "
                        "ActUsrCode1, ActUsrCode2, Mstts) VALUES (?, ?, ?, ?, '', ?, ?, 0, 1)"),
         {id, company ? company : companyId, yearId, name, groupId, code});
    return id;
}

void AccountsTest::addOpening(long long actId, long long grpId, double amount, int company) {
    // Opening rows have no reserved range, so the key has no floor of 31.
    const long long id = nextKey(session->cnDat, "OpBal", "OpBalId");
    exec(session->cnDat,
         QStringLiteral("INSERT INTO OpBal (OpBalId, NewId, OldId, SttsId, DocDate, ActId, OpAmt, "
                        "ActGrpId) VALUES (?, ?, ?, '1', ?, ?, ?, ?)"),
         {id, company ? company : companyId, yearId, yearStart().toString(Qt::ISODate), actId,
          amount, grpId});
}

long long AccountsTest::addVoucher(const QDate& date, const Posting& header,
                                   const QList<Posting>& lines, int docId, const QString& prefix,
                                   long long docNo, const QSqlDatabase& dbIn, int oldId) {
    // A default QSqlDatabase is not valid and stands for the selected year. A caller that passes
    // another file must pass its oldId too, or the row is stamped with the selected year.
    const QSqlDatabase db = dbIn.isValid() ? dbIn : session->cnDat;
    const long long id = nextKey(db, "File1", "File1Id");
    exec(db,
         QStringLiteral("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, "
                        "DocDate, GrpId, ActId, ActEffect, DocAmt) "
                        "VALUES (?, ?, ?, ?, ?, ?, '1', ?, ?, ?, ?, ?)"),
         {id, QString::number(docId), prefix, docNo, companyId, oldId ? oldId : yearId,
          date.toString(Qt::ISODate), header.grpId, header.actId, header.effect, header.amount});
    for (const Posting& p : lines) {
        // Asked for again on each pass, since the line just inserted has raised the maximum.
        const long long lineId = nextKey(db, "File2", "File2Id");
        exec(db,
             QStringLiteral("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {lineId, id, p.grpId, p.actId, p.effect, p.amount});
    }
    return id;
}

int AccountsTest::addYearFile(const QString& dbName, const QDate& from, const QDate& to,
                              QSqlDatabase* db) {
    const int id = int(nextKey(session->cnSys, "OldMst", "OldId"));
    exec(session->cnSys,
         QStringLiteral("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName, OldRes1) "
                        "VALUES (?, ?, ?, ?, ?, '')"),
         {id, companyId, from.toString(Qt::ISODate), to.toString(Qt::ISODate), dbName});
    // The file has to exist with its tables before yearFile opens it below.
    const schema::UpgradeResult r =
        schema::createDatabaseFile(session->pathOf(dbName), schema::Role::YearData);
    EXPECT_TRUE(r.ok);
    *db = yearFile(dbName);
    return id;
}

}  // namespace hal::test
