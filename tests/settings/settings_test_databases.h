// The database files the settings tests work on: a system database and the
// company settings database of company 1, opened as cnSys and cnSet.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace hal {
class Session;
}

namespace hal::test {

// Makes both files in the session's data folder and opens them; false when
// any table could not be made.
bool openSettingsDatabases(Session& session);

// Makes a company settings file at path (a template, another company's) and
// opens it under a connection of the session named after role.
QSqlDatabase makeCompanySettingsFile(const Session& session, const QString& path,
                                     const QString& role);

}  // namespace hal::test
