// The structure of every database file, declared once per file role. Creating
// a new file and upgrading an older one run the same declaration: create the
// tables that are missing, add the columns that are missing, fill their
// defaults and seed the fixed rows that are not there yet.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/text_width.h"

namespace hal::schema {

// The kinds of database file; every file of one kind has the same tables.
enum class Role {
    System,           // KVSYSDB.MDB: companies, years, the installation row
    Settings,         // Settings.mdb: program settings, the Files list
    Catalogue,        // VUZEDAzu1.rad: document kinds, forms, menus, formats, GST lists
    Work,             // DataWork.mdb: scratch tables of reports and screens
    Masters,          // M<n>.sdb: the company's masters
    PrintFormats,     // F<n>.sdb: print formats of the company
    CompanySettings,  // X<n>.sdb: settings of the company
    Security,         // S<n>.sdb: the company's users and their rights
    Codes,            // C<n>.sdb: codes of the company
    ChangeLog,        // Chng<n>.sdb: the change log
    YearData,         // T<n><y>.sdb: the documents and postings of one year
};

// type: "INTEGER", "REAL" or "TEXT"; dates are TEXT in ISO form (YYYY-MM-DD).
struct Column {
    QString name;
    QString type;
    QVariant defaultValue;  // invalid: no default (Null)
    int width = 0;          // most characters of a text column; 0: no limit (memo, numbers, dates)
};

// An index over columns or expressions of one table, optionally partial.
// Only SQLite's own functions appear in the terms and the condition, so that
// any SQLite client can still write to the file.
struct Index {
    QString name;         // unique within a file
    QStringList terms;    // column names or expressions, in key order
    QString where;        // the condition of a partial index; empty: every row
    bool unique = false;  // no two rows with the same key
};

struct Table {
    QString name;
    QList<Column> columns;
    QString primaryKey;    // a column name, or empty when the table has none
    QList<Index> indexes;  // single-column ones named "<Table>_<Column>"
};

struct UpgradeResult {
    bool ok = true;
    QStringList failures;  // one line per statement that really failed
    int tablesCreated = 0;
    int columnsAdded = 0;

    void merge(const UpgradeResult& other);
};

// Every role, in a fixed order (for loops over all files).
const QList<Role>& allRoles();
// A short name of the role for messages ("YearData", ...).
QString roleName(Role role);

// The declared tables of a file of that role.
const QList<Table>& tablesOf(Role role);
// The declaration of one table of a role, or nullptr when the role has none of that name.
const Table* findTable(Role role, const QString& tableName);

// True when the declared column holds a date (stored as ISO text).
bool isDateColumn(Role role, const QString& tableName, const QString& columnName);

// The most characters the declared text column holds (a text declared
// without a width holds the largest text, 255); 0 for a memo, a number, a
// date or a column not declared.
int textWidth(Role role, const QString& tableName, const QString& columnName);
using hal::kLargestTextWidth;

// The name of the index on one column: "<Table>_<Column>", unique within a file.
QString indexName(const Table& table, const QString& column);
// The declared index of that name in a file of the role, or nullptr.
const Index* findIndex(Role role, const QString& indexName);

// Creates what is missing, adds missing columns, fills their defaults, seeds
// rows. Same path for a new and an older file. Seed rows that belong to a
// company (DocWFrmt of a company settings file) carry companyId. A table,
// column or index that is already there (by name) is not a failure; every other failing
// statement is listed in failures and clears ok.
UpgradeResult applySchema(const QSqlDatabase& db, Role role, int companyId = 0);

// The same for one declared table of the role only.
UpgradeResult applyTable(const QSqlDatabase& db, Role role, const QString& tableName);

// Creates (or brings up to date) the file of that role at path.
UpgradeResult createDatabaseFile(const QString& path, Role role, int companyId = 0);

// The template files, shipped in the data folder, that company and year
// creation copy to make a company's files and a year's data file.
namespace templates {
inline const QString kMasters = QStringLiteral("KVDATM1.MDB");         // M<n>.sdb
inline const QString kYearData = QStringLiteral("KVDATF.MDB");         // T<n><y>.sdb
inline const QString kPrintFormats = QStringLiteral("KVDATFR.MDB");    // F<n>.sdb
inline const QString kCompanySettings = QStringLiteral("KVDATS.MDB");  // X<n>.sdb
inline const QString kSecurity = QStringLiteral("KVDATSEC.MDB");       // S<n>.sdb
inline const QString kUnusedP = QStringLiteral("KVDATP.MDB");          // P<n>.sdb, no tables
inline const QString kUnusedAT = QStringLiteral("KVDATAT.MDB");        // AT<n>.sdb, no tables
inline const QString kCodes = QStringLiteral("KVDATCD.MDB");           // C<n>.sdb
inline const QString kWork = QStringLiteral("KVDATW.MDB");             // DataWork.mdb
}  // namespace templates

// The template file name of a per-company or per-year role (empty for the
// shipped files and for the change log, which no template makes).
QString templateFileName(Role role);

// Makes the shipped files (KVSYSDB.MDB, Settings.mdb, VUZEDAzu1.rad,
// DataWork.mdb) in the data folder when missing, and the template files that
// company and year creation copy.
UpgradeResult provideShippedDatabases(const QString& dataFolder);

}  // namespace hal::schema
