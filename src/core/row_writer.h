// The one way a row is written: by column name, with bound values, on any
// connection. Column names come from the writer's code and are checked
// against the table, so that a misspelt or missing column stops the write
// instead of pasting an unknown name into SQL. A write reports what went
// wrong in a WriteResult; showing it is the caller's business, once.
#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/database.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {

class RawRows;

// Values of one row by column name, in the order the writer sets them.
// Amounts go in as Money, dates as ISO text.
class RowValues {
  public:
    RowValues() = default;
    // Columns and values given side by side (equal lengths).
    RowValues(const QStringList& columns, const QVariantList& values);
    // An empty row to be set in the order `first` was (the next line of a
    // document after its first): it shares first's column list, and each
    // column set in its place there goes in without a look-up or a copy of
    // its name. The first column set out of that order ends the sharing;
    // it and the rest are set as set() sets them.
    static RowValues alike(const RowValues& first);

    RowValues& set(const QString& column, const QVariant& value);
    // The same for a value made for the row: it goes in without a copy.
    RowValues& set(const QString& column, QVariant&& value);
    RowValues& set(const QString& column, Money amount) { return set(column, amount.toVariant()); }
    RowValues& set(const QString& column, const QDate& date);
    // A whole number; without it a literal 0 would take the text overload
    // below as a null pointer and be written as Null.
    // Only an int itself: a double must not be cut to a whole number here.
    template <class T>
    requires std::same_as<T, int> RowValues& set(const QString& column, T value) {
        return set(column, QVariant(value));
    }
    RowValues& set(const QString& column, const char* text) {
        return set(column, QString::fromUtf8(text));
    }
    RowValues& set(const QString& column, const QString& text) {
        return set(column, QVariant(text));
    }
    // set() for a column named by the code in ASCII letters: the name is made
    // a text only when the row is not set in the order of its list.
    RowValues& setNamed(QLatin1StringView column, const QVariant& value);

    bool contains(const QString& column) const { return indexOf(column) >= 0; }
    QVariant value(const QString& column) const;
    const QStringList& columns() const {
        settle();
        return columns_;
    }
    const QVariantList& values() const { return values_; }
    // The values handed over without a copy, for a row whose values go on
    // into a list of many rows: the row is left empty.
    QVariantList takeValues() && {
        columns_.clear();
        marks_.clear();
        return std::exchange(values_, {});
    }
    bool isEmpty() const { return values_.isEmpty(); }
    void remove(const QString& column);

  private:
    friend class DocStore;  // fills a loaded row's values in one pass
    int indexOf(const QString& column) const { return indexOf(column, marksOf(column)); }
    int indexOf(const QString& column, quint64 marks) const;
    // A column name's marks for a quick look-up: its length and three of its
    // letters as a case-blind comparison sees them. Names with other marks
    // cannot match.
    static quint64 marksOf(QStringView column);
    // Appends the value of the next column of the shared list when that is
    // `column`; false when the row does not follow a list there.
    template <class Name>
    bool setInOrder(const Name& column, QVariant& value);
    // Lets go of the names of a shared list that were not set.
    void settle() const {
        if (columns_.size() != values_.size()) columns_.resize(values_.size());
    }
    // While the row follows another's list, the names after its values are
    // those still to come.
    mutable QStringList columns_;
    QVariantList values_;
    // The marks of the first columns, in their order: made as the row is
    // looked in, for the columns it holds values of.
    mutable QList<quint64> marks_;
};

// A connection's row writer. It keeps its prepared statements for its own
// life, so that writing many rows alike prepares each statement once. Make it
// on an open connection and let it go before the connection closes. What it
// knows of the file's tables and columns is read again after a change of the
// file's structure, by this program or another running copy, where it looks
// (a table's existence, a new key).
class RowWriter {
  public:
    explicit RowWriter(const QSqlDatabase& db);
    virtual ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    const QSqlDatabase& db() const { return db_; }

    // Inserts one row; the column names are checked against the table.
    bool insertRow(const QString& table, const QStringList& columns, const QVariantList& values,
                   WriteResult& st);
    bool insertRow(const QString& table, const RowValues& row, WriteResult& st) {
        return insertRow(table, row.columns(), row.values(), st);
    }
    // The insert statement of those columns, checked once, for writers that
    // insert many rows alike through exec(); empty after a failure.
    QString insertSql(const QString& table, const QStringList& columns, WriteResult& st);
    // Inserts many rows of those columns, their values one row after another,
    // several rows to a statement.
    bool insertRows(const QString& table, const QStringList& columns, const QVariantList& values,
                    WriteResult& st);
    // Updates the rows whose keyColumn is key; rowsAffected tells whether one was there.
    bool updateRow(const QString& table, const QString& keyColumn, const QVariant& key,
                   const QStringList& columns, const QVariantList& values, WriteResult& st,
                   int* rowsAffected = nullptr);
    bool updateRow(const QString& table, const QString& keyColumn, const QVariant& key,
                   const RowValues& row, WriteResult& st, int* rowsAffected = nullptr) {
        return updateRow(table, keyColumn, key, row.columns(), row.values(), st, rowsAffected);
    }
    // Updates the rows that `where` selects (a condition of the writer's code
    // with ? for each of whereValues).
    bool updateWhere(const QString& table, const RowValues& row, const QString& where,
                     const QVariantList& whereValues, WriteResult& st, int* rowsAffected = nullptr);
    // Updates the row when it is there, else inserts it with the key set:
    // for the settings rows that exist at most once per key.
    bool upsertRow(const QString& table, const QString& keyColumn, const QVariant& key,
                   const RowValues& row, WriteResult& st);

    // The largest key of table.keyColumn plus one (1 for an empty table); 0
    // after a failure, which is in st in the query routines' report form.
    long long nextKey(const QString& table, const QString& keyColumn, WriteResult& st,
                      const QString& context = {});
    // The same over a query of the caller's (it selects a Max).
    long long nextId(const QString& sql, const QVariantList& values, WriteResult& st,
                     const QString& context = {});

    // --- statements for writers with their own forms (deletes, set-based fills)
    bool exec(const QString& sql, const QVariantList& values, WriteResult& st,
              int* rowsAffected = nullptr);
    // First column of every row.
    QVariantList column(const QString& sql, const QVariantList& values, WriteResult& st);
    // The first row, or nothing.
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& values,
                                         WriteResult& st);

    bool hasTable(const QString& table);
    // Lower-case column names of a table of the connection.
    const QSet<QString>& columnsOf(const QString& table);
    DbError errorOf(const QString& description) const;

    // Runs a kept statement with its values and hands it back before its
    // first row; nullptr after a failure. The caller reads its rows and
    // finishes it before this writer runs that statement again.
    QSqlQuery* run(const QString& sql, const QVariantList& values, WriteResult& st);
    // Runs a kept statement stepped straight through SQLite and hands each of
    // its rows to `row`, for reads where Qt's binding and value conversions
    // would cost more than the read; false after a failure, which is in st.
    bool eachRow(const QString& sql, const QVariantList& values, WriteResult& st,
                 const std::function<void(const RawRows&)>& row);

  protected:
    QSqlQuery* prepared(const QString& sql, WriteResult& st);
    // Forgets its statements and what it read of tables and columns when
    // the file's structure changed since it last looked.
    void checkStructure();
    // The same with the version read by the caller (-1: unknown).
    void noteStructure(qlonglong version);
    qlonglong knownStructure() const { return knownVersion_; }
    // What a writer built on this one forgets too when the structure changed.
    virtual void structureChanged() {}

  private:
    // Finishes and lets go of the statements this writer took.
    void letStatementsGo();
    // Binds count values from `from` and steps the statement to its end;
    // reset after, also after a failure (in st).
    bool stepRaw(sqlite3_stmt* statement, const QVariantList& values, qsizetype from, int count,
                 WriteResult& st);
    static bool finishRaw(sqlite3_stmt* statement);
    bool checkColumns(const QString& table, const QStringList& columns, WriteResult& st);

    // The insert statements of a table's columns, as insertRows runs them:
    // the single-row one and those of several rows, by their count of rows.
    // They point into statements_ and go with them.
    struct InsertKey {
        QString table;
        QStringList columns;
        // The same names, as written (a name spelt otherwise is another
        // statement); a name from the same literal is not compared.
        static bool same(const InsertKey& a, const InsertKey& b);
        // From the names' lengths and end letters only: quick to make, and
        // the few keys a writer holds seldom share it.
        static size_t hash(const InsertKey& k, size_t seed);
        friend bool operator==(const InsertKey& a, const InsertKey& b) { return same(a, b); }
        friend size_t qHash(const InsertKey& k, size_t seed) { return hash(k, seed); }
    };
    struct Inserts {
        QString sql;  // the single-row statement's text
        QSqlQuery* one = nullptr;
        // The statements of several rows, by their count of rows and by
        // whether they stop at a failed row (those run inside a transaction).
        struct Many {
            int rows = 0;
            bool stopsAtFailure = false;
            QSqlQuery* query = nullptr;
        };
        QList<Many> many;
    };
    // The inserts of those columns, their single-row statement prepared;
    // nullptr after a failure, which is in st.
    Inserts* insertsOf(const QString& table, const QStringList& columns, WriteResult& st);

    QSqlDatabase db_;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements_;
    // The structure version's statement, one of statements_.
    sqlite3_stmt* schemaVersion_ = nullptr;
    QHash<InsertKey, Inserts> inserts_;
    // The statements nextKey made, by their table and key column as spelt.
    struct KeySql {
        QString table;
        QString keyColumn;
        QString sql;
    };
    QList<KeySql> keySql_;
    qlonglong knownVersion_ = -1;
    QHash<QString, bool> tables_;
    QHash<QString, QSet<QString>> columns_;
};

// The first column of the first row of a statement the connection keeps
// prepared, stepped straight through SQLite without a writer, for the
// single-value reads that run again and again: nothing without a row
// (an invalid value for a row without columns); a failure in st as
// RowWriter::firstRow reports it.
std::optional<QVariant> firstKeptValue(const QSqlDatabase& db, const QString& sql,
                                       const QVariantList& values, WriteResult& st);

// Runs the writes of body on a row writer of db in one transaction of their
// own: committed when body leaves the result ok, else rolled back.
WriteResult writeInTransaction(const QSqlDatabase& db,
                               const std::function<void(RowWriter&, WriteResult&)>& body);

// Writes one keyed row in a transaction of its own: id 0 adds it under the
// table's largest key plus one, taken inside the transaction; any other id
// rewrites that row (gone meanwhile: deletedMeanwhile). *savedId gets the key.
WriteResult saveKeyedRow(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                         long long id, const RowValues& row, long long* savedId = nullptr);

// Deletes the rows whose keyColumn is id, in a transaction of their own.
WriteResult deleteKeyedRows(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                            long long id);

}  // namespace hal
