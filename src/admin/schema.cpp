/*
 * Lists the database roles with their names and joins the results of separate upgrade steps into
 * one. Table lookup goes through tablesOf, whose list is empty for each role here, so findTable
 * answers null.
 */
#include "admin/schema.h"

namespace hal::schema {

// One failed step makes the total failed for good, while the counts still add up: 2 tables created
// in a good step and 1 in a failed one give 3 and not ok. Failure texts keep the order of the
// merges.
void UpgradeResult::merge(const UpgradeResult& other) {
    ok = ok && other.ok;
    failures += other.failures;
    tablesCreated += other.tablesCreated;
    columnsAdded += other.columnsAdded;
}

const QList<Role>& allRoles() {
    // The list is built on the first call and shared afterwards, so the returned reference stays
    // valid. A new role has to be entered here and in roleName.
    static const QList<Role> roles = {Role::System,       Role::Settings,        Role::Catalogue,
                                      Role::Work,         Role::Masters,         Role::PrintFormats,
                                      Role::CompanySettings, Role::Security,     Role::Codes,
                                      Role::ChangeLog,    Role::YearData};
    return roles;
}

QString roleName(Role role) {
    switch (role) {
        case Role::System: return QStringLiteral("System");
        case Role::Settings: return QStringLiteral("Settings");
        case Role::Catalogue: return QStringLiteral("Catalogue");
        case Role::Work: return QStringLiteral("Work");
        case Role::Masters: return QStringLiteral("Masters");
        case Role::PrintFormats: return QStringLiteral("PrintFormats");
        case Role::CompanySettings: return QStringLiteral("CompanySettings");
        case Role::Security: return QStringLiteral("Security");
        case Role::Codes: return QStringLiteral("Codes");
        case Role::ChangeLog: return QStringLiteral("ChangeLog");
        case Role::YearData: return QStringLiteral("YearData");
    }
    // A value outside the cases above gives an empty name.
    return {};
}

const QList<Table>& tablesOf(Role) {
    static const QList<Table> none;
    return none;
}

// Names match regardless of case and the first match wins. The pointer refers into the list
// tablesOf returns, so the caller must not delete it.
const Table* findTable(Role role, const QString& tableName) {
    for (const Table& t : tablesOf(role))
        if (t.name.compare(tableName, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

UpgradeResult applySchema(const QSqlDatabase&, Role) { return {}; }
UpgradeResult createDatabaseFile(const QString&, Role) { return {}; }
QString templateFileName(Role) { return {}; }
UpgradeResult provideShippedDatabases(const QString&) { return {}; }

}  // namespace hal::schema
