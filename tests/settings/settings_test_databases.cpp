/*
 * Builds the databases for the settings tests from the schema declarations and opens them under
 * the session's own connection names. The company number and the path are set on the session
 * first, because the later steps read the path from there.
 */
#include "settings_test_databases.h"

#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"

namespace hal::test {
namespace {

// Both files come from the declarations of their role, as the program makes them.
bool makeFile(const QString& path, schema::Role role) {
    const schema::UpgradeResult r = schema::createDatabaseFile(path, role);
    // The failures are logged one to a line; the caller gets just true or false.
    if (!r.ok) qWarning("%s", qPrintable(r.failures.join(QLatin1Char('\n'))));
    return r.ok;
}

}  // namespace

bool openSettingsDatabases(Session& session) {
    session.intSelNewId = 1;
    session.strSetDbPath = session.pathOf(files::companySettings(1));
    // If the system file fails, the company file is not tried.
    const bool made = makeFile(session.strSysDbPath, schema::Role::System) &&
                      makeFile(session.strSetDbPath, schema::Role::CompanySettings);
    session.cnSys = openDatabase(session.connectionName(QStringLiteral("cnSys")),
                                 session.strSysDbPath, OpenMode::Create);
    // A copied QSqlDatabase refers to the same connection, so closing one closes both.
    session.cnSys2 = session.cnSys;
    session.cnSet = openDatabase(session.connectionName(QStringLiteral("cnSet")),
                                 session.strSetDbPath, OpenMode::Create);
    return made && session.cnSys.isOpen() && session.cnSet.isOpen();
}

QSqlDatabase makeCompanySettingsFile(const Session& session, const QString& path,
                                     const QString& role) {
    makeFile(path, schema::Role::CompanySettings);
    return openDatabase(session.connectionName(role), path, OpenMode::Create);
}

}  // namespace hal::test
