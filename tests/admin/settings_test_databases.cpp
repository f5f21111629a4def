/*
 * Sets up the system and company settings databases on a session the caller already owns, for
 * tests that do not use the gtest fixture. Both functions create a file from the schema, open it
 * under a name taken from the session, and then add the tables the schema did not supply.
 * openSettingsDatabases reports failure through its result instead of an assertion, so the caller
 * has to check it.
 */
#include "settings_test_databases.h"

#include "admin/schema.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal::test {
namespace {

// The tables these tests use, for a database file whose declaration does not
// carry them yet.
const char* const kFallbackSystem[] = {
    "Create table if not exists NewMst (NewId INTEGER PRIMARY KEY, NewName TEXT, NewRes1 TEXT, "
    "NewRes2 TEXT)",
};
// The same statements stand in settings_fixture.cpp, each list private to its file, so a change to
// one does not reach the other.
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

// A closed database gives false without running anything. After the first failure the && skips the
// remaining statements: if the second of seven fails, the last five are never tried.
template <size_t N>
bool ensureTables(const QSqlDatabase& db, const char* const (&ddl)[N]) {
    bool ok = db.isOpen();
    for (const char* sql : ddl) ok = ok && execSql(db, QString::fromLatin1(sql));
    return ok;
}

}  // namespace

// strSysDbPath must be set by the caller beforehand, whereas strSetDbPath is overwritten here with
// the path for company 1. The session is left holding the open connections.
bool openSettingsDatabases(Session& session) {
    session.intSelNewId = 1;
    session.strSetDbPath = session.pathOf(files::companySettings(1));
    schema::createDatabaseFile(session.strSysDbPath, schema::Role::System);
    schema::createDatabaseFile(session.strSetDbPath, schema::Role::CompanySettings);
    session.cnSys = openDatabase(session.connectionName(QStringLiteral("cnSys")), session.strSysDbPath,
                                 OpenMode::Create);
    // Both members share one connection, so closing either closes the other.
    session.cnSys2 = session.cnSys;
    session.cnSet = openDatabase(session.connectionName(QStringLiteral("cnSet")), session.strSetDbPath,
                                 OpenMode::Create);
    // The settings tables are added only if the system ones succeeded. Since ensureTables tests
    // isOpen first, a failed open of either database also comes out as false.
    return ensureTables(session.cnSys, kFallbackSystem) &&
           ensureTables(session.cnSet, kFallbackCompanySettings);
}

// The session only lends its connection naming: its paths and cnSet stay as they were, and the new
// handle belongs to the caller. The role should differ from "cnSys" and "cnSet", which name the
// session's own connections.
QSqlDatabase makeCompanySettingsFile(const Session& session, const QString& path, const QString& role) {
    schema::createDatabaseFile(path, schema::Role::CompanySettings);
    QSqlDatabase db = openDatabase(session.connectionName(role), path, OpenMode::Create);
    ensureTables(db, kFallbackCompanySettings);
    return db;
}

}  // namespace hal::test
