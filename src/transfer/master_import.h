// The import of masters from an import database prepared beforehand,
// "Import.mdb" in a folder the user chooses (an SQLite file here, with the
// tables Products, Customers and Suppliers): products with their name
// parts, units, groups and main groups, or customers (account group 4), or
// suppliers (group 5), into the selected company. Every master is matched
// by its trimmed upper-case name as the company stores it; what exists is
// left as it is, what is missing is added under the table's largest key
// plus one. One import is one transaction: a failure rolls it back whole.
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <memory>

#include "core/row_writer.h"

namespace hal {

class Session;

namespace transfer {

class MergeProgress;

inline const QString kImportDatabaseName = QStringLiteral("Import.mdb");
// The columns of the import database's Products table, in the order the
// import reads them: the five name parts, the unit, the product's
// description text, its code, its group and its main group.
const QStringList& importProductColumns();
inline const QString kImportDatabaseMissing =
    QStringLiteral("Database 'Import.mdb' not found in the Selected path.");
inline const QString kImportDone = QStringLiteral("Data Imported succesfully.");

enum class ImportKind { Products, Customers, Suppliers };

// True when the folder holds the import database.
bool holdsImportDatabase(const QString& folder);

class MasterImport {
  public:
    MasterImport(Session& destination, MergeProgress& progress);
    ~MasterImport();
    MasterImport(const MasterImport&) = delete;
    MasterImport& operator=(const MasterImport&) = delete;

    // Imports the chosen kind from the folder's import database (opened
    // read-only). False after a failure, with nothing written; failure() is
    // the message (the step's lead and the description), failureTitle() its
    // title.
    bool run(const QString& folder, ImportKind kind);
    const QString& failure() const { return failure_; }
    const QString& failureTitle() const { return failureTitle_; }

    // A master table the import finds names in (master_import.cpp lists them).
    struct Level;

  private:
    bool importProducts();
    bool importAccounts(ImportKind kind);
    // The destination key of a name of a table (found by its trimmed upper
    // case), added with the extra columns when missing; 0 after a failure.
    // The extra columns are the same on every call for a level.
    long long findOrAdd(const Level& level, const QString& name,
                        const QStringList& moreColumns = {}, const QVariantList& moreValues = {});
    QHash<QString, long long>* names(const Level& level);
    long long newKey(const Level& level);
    bool insert(const QString& table, const RowValues& row);
    bool fail(const QString& lead, const QString& title, const QString& description);
    bool failWrite(const QString& lead, const QString& title);

    Session& session_;
    MergeProgress& progress_;
    QSqlDatabase source_;
    std::unique_ptr<RowWriter> writer_;
    WriteResult st_;
    QString failure_, failureTitle_;
    QString lead_, title_;                                  // of the step under way
    QHash<const Level*, QHash<QString, long long>> names_;  // by table
    QHash<const Level*, long long> nextKeys_;
    QHash<const Level*, QString> levelSql_;  // a level's insert statement
    QHash<QString, QString> insertSql_;      // by table
};

}  // namespace transfer
}  // namespace hal
