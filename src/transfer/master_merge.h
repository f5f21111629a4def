// The master stage of a merge: the masters of a source company brought into
// the selected company, matched by name. A source row whose trimmed upper-case
// name the destination already holds changes nothing; a missing one is added
// under the destination table's largest key plus one (at least 31 for account
// groups and accounts), its texts cut to the destination columns' widths, its
// code emptied when the destination uses it already and its references to
// other masters found again by their names.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

#include "core/row_writer.h"

namespace hal {

class Session;

namespace transfer {

class MergeLog;

// What a run shows of its progress: the title of the step under way, the
// rows of the table it walks and the steps of one product's insert.
class MergeProgress {
  public:
    virtual ~MergeProgress() = default;
    virtual void title(const QString&) {}
    // Minimum 0, the given maximum, value 0.
    virtual void rows(int) {}
    virtual void advanceRow() {}
    // 0 to 10 while a product is added; -1 when it is done.
    virtual void productStep(int) {}
};

// The master routines, in the order of a merge run. Cost centres belong to
// no run of the merge.
enum class MasterStep {
    Countries,
    States,
    Cities,
    AccountGroups,
    Accounts,
    Terms,
    Units,
    ProductFields,
    Products,
    Locations,
    Stores,
    Godowns,
    ConsigneeCategories,
    RemovalNatures,
    PackingMethods,
    DocumentFields,
    LinkDefinitions,
    CostCentres,
};

// The seventeen steps of a merge run, in order.
const QList<MasterStep>& mergeRunSteps();
// The sixteen steps of an import from another company: a merge run's
// without the link definitions.
const QList<MasterStep>& importRunSteps();

// What a run makes of codes, reserved rows and addresses. A merge empties a
// code the destination uses already, reads the source's reserved account
// groups and accounts too and copies an account's address row; an import
// from another company copies codes as they stand, leaves the reserved
// groups and accounts (keys up to 30) of the source unread, writes no
// address rows and leaves a new product's PrdSpec text empty.
struct MasterRules {
    bool compareCodes = true;
    bool readReserved = true;
    bool copyAccountDetails = true;
    bool copyProductSpecText = true;
};
inline constexpr MasterRules kImportRules{false, false, false, false};

// The counts of the product step, as its eight log lines give them.
struct ProductCounts {
    long long mainGroups = 0, groups = 0, parts[5] = {0, 0, 0, 0, 0}, products = 0;
};

class MasterMerge {
  public:
    // sourceMasters: the source company's masters file, opened read-only.
    MasterMerge(Session& destination, const QSqlDatabase& sourceMasters, int sourceCompanyId,
                MergeLog& log, MergeProgress& progress, MasterRules rules = {});
    ~MasterMerge();
    MasterMerge(const MasterMerge&) = delete;
    MasterMerge& operator=(const MasterMerge&) = delete;

    // Runs the steps in order in one transaction on the destination masters,
    // each writing its count lines to the log: every step is committed, or
    // after a failure nothing at all. False after a failure, which failure()
    // words as the user is told ("(Merging) " and the description).
    bool run(const QList<MasterStep>& steps = mergeRunSteps());
    const QString& failure() const { return failure_; }
    const ProductCounts& productCounts() const { return products_; }

    // A master table as the merge matches it, and what a plain routine
    // copies of a new row (master_merge.cpp lists them).
    struct Table;
    struct Copy;

  private:
    class NameIndex;

    bool runStep(MasterStep step);
    bool copyTable(const Copy& copy);
    bool mergeAccounts();
    bool mergeProducts();
    bool mergeLinkDefinitions();
    long long mergeProductGroup(const QVariant& sourceId);
    long long mergeProductMainGroup(const QVariant& sourceId);
    long long mergeProductNamePart(const QVariant& sourceId, int part);
    bool copyProductRows(long long sourceProduct, long long product);

    // The destination's names of a table (within the company where it has
    // one), read once per run and kept up to date by the run's own inserts.
    NameIndex& names(const Table& table);
    // The destination key of the source row `sourceId` of a table, found by
    // the row's name; 0 when either is missing.
    long long translate(const Table& table, const QVariant& sourceId);
    // The destination key a source row of a table was found or added under
    // in this run (0: not yet), and noting one (returned as given).
    long long remembered(const Table& table, long long sourceId) const;
    long long remember(const Table& table, long long sourceId, long long id);
    // The source row's name of a table; empty when the row is missing.
    QString sourceName(const Table& table, const QVariant& sourceId, bool* found = nullptr);
    // The next key of a destination table within this run; 0 after a failure.
    long long newKey(const QString& table, const QString& keyColumn, int atLeast = 0);
    // The source code as the new row gets it: empty when the destination
    // (company) has it already, else cut to the column's width.
    QString codeFor(const Table& table, const QString& codeColumn, const QVariant& sourceCode);
    bool insert(const QString& table, const RowValues& row);
    bool insert(const QString& table, const QStringList& columns, const QVariantList& values);
    // The checked insert statement of a table and those columns, built once
    // per run; empty after a failure (noted).
    const QString& insertSqlOf(const QString& table, const QStringList& columns);
    // Runs an insert statement of insertSqlOf() with the row's values.
    bool write(const QString& insertSql, const QVariantList& values);
    // The source rows of a query, or nullptr after a failure (noted). The
    // statement is prepared once per run: the caller reads its rows before
    // it runs the same query again.
    QSqlQuery* sourceRows(const QString& sql, const QVariantList& values);
    // The rows of a source query whose first column is a key, read in one
    // walk and kept for the run: those of `key`, in the query's order, or
    // nullptr after a failure (noted).
    const QList<QVariantList>* keptSourceRows(const QString& sql, long long key);
    int sourceCount(const QString& sql, const QVariantList& values);
    // The source rows of a master table as the rules read them, and the
    // values the query binds.
    QString sourceQuery(const Table& table, const char* what = "*") const;
    QVariantList sourceValues(const Table& table) const;
    bool skipsReserved(const Table& table) const;
    bool fail(const QString& description);

    Session& session_;
    QSqlDatabase source_;
    int sourceCompany_;
    MergeLog& log_;
    MergeProgress& progress_;
    MasterRules rules_;
    std::unique_ptr<RowWriter> writer_;
    std::unique_ptr<RowWriter> sourceStatements_;  // only reads the source
    WriteResult st_;
    QString failure_;
    ProductCounts products_;
    QHash<QString, std::shared_ptr<NameIndex>> names_;
    QHash<QString, QHash<long long, QString>> sourceNames_;
    QHash<QString, QSet<QString>> codes_;
    QSet<QString> codesRead_;
    QHash<QString, long long> nextKeys_;
    QHash<QString, QString> insertSql_;                                  // by table and columns
    QHash<QString, QHash<long long, QList<QVariantList>>> sourceByKey_;  // by query, then key
    QHash<const Table*, QHash<long long, long long>> found_;  // destination key by source key
};

}  // namespace transfer
}  // namespace hal
