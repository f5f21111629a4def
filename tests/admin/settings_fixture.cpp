/*
 * Gives each test a session on company 1 with a system database and a company settings database of
 * its own. SetUp creates both files from the schema, opens them, and then adds whichever tables
 * the schema did not supply. The helpers work through those open connections: addCompany and
 * newRes use cnSys, while setValue and setCount read cnSet. None of them may be called before
 * SetUp has finished or after TearDown, which closes the connections and drops the session.
 */
#include "settings_fixture.h"

#include <QSqlQuery>

#include "admin/schema.h"
#include "platform/database.h"

namespace hal::test {
namespace {

// The tables these tests use, for a database file whose declaration does not
// carry them yet.
const char* const kFallbackSystem[] = {
    "Create table if not exists NewMst (NewId INTEGER PRIMARY KEY, NewName TEXT, NewRes1 TEXT, "
    "NewRes2 TEXT)",
};
// "if not exists" leaves a table the schema has already made exactly as it is. A column added only
// here is therefore absent wherever the schema declares that table itself.
const char* const kFallbackCompanySettings[] = {
    "Create table if not exists SysSet (SysSetId INTEGER PRIMARY KEY, NewId INTEGER, LocId INTEGER, "
    "Set1 TEXT, Set2 TEXT, Set3 TEXT, Set4 TEXT, Set5 TEXT, Set6 TEXT, Set7 TEXT)",
    "Create table if not exists PrintSet (PrintSetId INTEGER PRIMARY KEY, NewID INTEGER, "
    "PrintName TEXT, LocFldr TEXT, PrintExt1 TEXT, Pprsize INTEGER)",
    "Create table if not exists RptHead (RptHeadId INTEGER PRIMARY KEY, NewID INTEGER, DocId INTEGER, "
    "Line1 TEXT, Line2 TEXT, Line3 TEXT, Line4 TEXT, Line5 TEXT)",
    "Create table if not exists DocSet (DocSetId INTEGER PRIMARY KEY, LocId INTEGER, NewId INTEGER, "
    "MdlId INTEGER, DocId INTEGER, ERPDocType TEXT, Set1 TEXT, Set2 TEXT, Set3 TEXT, Set4 TEXT, "
    "Set5 TEXT, Set6 TEXT, Set7 TEXT, Set8 TEXT)",
    "Create table if not exists LinkStepSN (LSSNId INTEGER PRIMARY KEY, NewID INTEGER, DocId INTEGER, "
    "DocType TEXT, Steps REAL)",
    "Create table if not exists WTRateDocSet (WTRateDocSetID INTEGER PRIMARY KEY, DocId INTEGER, "
    "ERPDocType TEXT)",
    "Create table if not exists FormDef1 (FormDef1Id INTEGER PRIMARY KEY, NewId INTEGER, "
    "FormName TEXT, DocId INTEGER, FormDef1Ext TEXT)",
    "Create table if not exists FormDef2 (FormDef2Id INTEGER PRIMARY KEY, FormDef1Id INTEGER, "
    "CtrlType TEXT, CtrlName TEXT, Ctrlname2 TEXT, CtrlLblName TEXT, Required INTEGER, FontName TEXT, "
    "CtrlCaption TEXT, CtrlAlign INTEGER, CtrlTop INTEGER, CtrlLeft INTEGER, CtrlWidth INTEGER, "
    "CtrlTabStop INTEGER, CtrlDefault TEXT, CtrlValidation TEXT, CtrlCompulsory TEXT)",
};

// Taking the array by reference lets N be deduced, so adding a statement needs no count elsewhere.
// The assertion stops at the first failing statement but returns only from this helper, not from
// its caller.
template <size_t N>
void ensureTables(const QSqlDatabase& db, const char* const (&ddl)[N]) {
    for (const char* sql : ddl) ASSERT_TRUE(execSql(db, QString::fromLatin1(sql))) << sql;
}

}  // namespace

// The order matters: the session supplies the connection names, the files are created before they
// are opened, and the tables are added last, on open connections.
void SettingsFixture::SetUp() {
    session = data.newSession();
    session->intSelNewId = 1;
    const QString sysPath = data.file(files::kSystem);
    const QString setPath = data.file(files::companySettings(1));
    schema::createDatabaseFile(sysPath, schema::Role::System);
    schema::createDatabaseFile(setPath, schema::Role::CompanySettings);
    session->cnSys = openDatabase(session->connectionName(QStringLiteral("cnSys")), sysPath,
                                  OpenMode::Create);
    // Copies of a QSqlDatabase refer to the same connection, so cnSys2 sees whatever cnSys does,
    // and closing one closes both.
    session->cnSys2 = session->cnSys;
    session->cnSet = openDatabase(session->connectionName(QStringLiteral("cnSet")), setPath,
                                  OpenMode::Create);
    ASSERT_TRUE(session->cnSys.isOpen());
    ASSERT_TRUE(session->cnSet.isOpen());
    ensureTables(session->cnSys, kFallbackSystem);
    ensureTables(session->cnSet, kFallbackCompanySettings);
}

// Here role is the text a connection name is made from, not a schema::Role. Passing "cnSet" or
// "cnSys" would produce the name of a connection the session already uses. The handle goes to the
// caller and is not stored in the session.
QSqlDatabase SettingsFixture::makeCompanySettingsFile(const QString& path,
                                                      const QString& role) const {
    schema::createDatabaseFile(path, schema::Role::CompanySettings);
    QSqlDatabase db = openDatabase(session->connectionName(role), path, OpenMode::Create);
    ensureTables(db, kFallbackCompanySettings);
    return db;
}

// The connections are closed through the session, so this has to come before the reset. gtest also
// calls TearDown after a fatal failure in SetUp.
void SettingsFixture::TearDown() {
    session->CloseAllConnections();
    session.reset();
}

// With NewId as primary key, as in the fallback table, adding the same id twice fails the
// assertion. The company name is fixed.
void SettingsFixture::addCompany(int newId, const QString& newRes1, const QString& newRes2) {
    ASSERT_TRUE(execSql(session->cnSys,
                        QStringLiteral("Insert into NewMst (NewId, NewName, NewRes1, NewRes2) "
                                       "values (?, ?, ?, ?)"),
                        {newId, QStringLiteral("Test Company"), newRes1, newRes2}));
}

// A which of 1 reads NewRes1 and any other number reads NewRes2. The "<no row>" text keeps a
// missing company apart from one whose field is empty.
QString SettingsFixture::newRes(int newId, int which) const {
    QSqlQuery q = runQuery(session->cnSys,
                           which == 1 ? QStringLiteral("Select NewRes1 from NewMst where NewId = ?")
                                      : QStringLiteral("Select NewRes2 from NewMst where NewId = ?"),
                           {newId});
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

// Despite the name this reads: it returns the first column of the first row from cnSet, or an
// invalid QVariant when there is no row.
QVariant SettingsFixture::setValue(const QString& sql, const QVariantList& values) const {
    QSqlQuery q = runQuery(session->cnSet, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

// SQL cannot bind a table name, so it is joined into the text and must be a plain name. An empty
// table gives 0, and so does a query that returns no row, since an invalid QVariant converts to 0.
int SettingsFixture::setCount(const QString& table) const {
    return setValue(QStringLiteral("Select count(*) from ") + table).toInt();
}

}  // namespace hal::test
