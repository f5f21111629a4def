/*
 * Rewrites stored rows with as few writes as it can. StoredRows reads the present rows through
 * SQLite's own interface, so that each value keeps its storage type, and storesAs decides whether
 * binding a new value would leave the cell as it is. Only columns that differ reach the RowWriter.
 * A doubtful match counts as a change, which costs a needless write but does not lose a new value.
 * The two functions at the end use this for one row found by its key, and for all rows of a
 * parent, which are paired with the wanted rows in key order.
 */
#include "store/in_place.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <memory>

#include "platform/raw_rows.h"

#include <sqlite3.h>

namespace hal {
namespace {

// How SQLite turns a value bound to a column before it stores it: the
// column's affinity, from its declared type by SQLite's own rules.
enum class Affinity { Integer, Real, Numeric, Text, None };

// No declared type at all, as for an expression, means no conversion.
Affinity affinityOf(const char* declared) {
    if (!declared) return Affinity::None;
    // The types this program declares, at once.
    if (qstrcmp(declared, "INTEGER") == 0) return Affinity::Integer;
    if (qstrcmp(declared, "REAL") == 0) return Affinity::Real;
    if (qstrcmp(declared, "TEXT") == 0) return Affinity::Text;
    const QByteArray t = QByteArray(declared).toUpper();
    // The order of the tests decides when a type matches several: "FLOATING POINT" contains INT
    // and is an integer column, as in SQLite itself.
    if (t.contains("INT")) return Affinity::Integer;
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT")) return Affinity::Text;
    if (t.isEmpty() || t.contains("BLOB")) return Affinity::None;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB")) return Affinity::Real;
    // What matches nothing above, such as DECIMAL or DATE, is numeric.
    return Affinity::Numeric;
}

// One stored value as SQLite hands it out.
struct Cell {
    // The type tells which of the other members is filled; the rest keep their defaults.
    int type = SQLITE_NULL;
    long long whole = 0;
    double real = 0;
    QByteArray bytes;  // text (UTF-8) or blob
};

// A text that a numeric column might turn into a number: SQLite converts a
// well-formed number with blanks around it. Not worked out in full: such a
// text counts as changed.
bool mayTurnNumeric(const QByteArray& text) {
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') continue;
        // The first character that is not blank decides. "12 Main" is taken for a possible number
        // although SQLite would keep it as text; that costs one needless write.
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    }
    return false;
}

bool sameText(const Cell& c, Affinity a, const QByteArray& text) {
    // A numeric column may store "12" as the number 12, so the cell would not hold the text to
    // compare with.
    if (a != Affinity::Text && a != Affinity::None && mayTurnNumeric(text)) return false;
    return c.type == SQLITE_TEXT && c.bytes == text;
}

// Whether binding `v` as bindRawValue binds it would store what the cell
// holds. Where the stored form is not sure (a real in a text column, a
// number as text in a numeric one) the answer is no, and the value is
// written.
bool storesAs(const Cell& c, Affinity a, const QVariant& v) {
    // The cases follow the type of the new value, and within each the column's affinity decides
    // which storage type to expect.
    switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            return c.type == SQLITE_NULL;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool: {
            const long long i = v.toLongLong();
            // The whole number 5 is stored as the text "5" in a text column and as 5.0 in a real
            // one; the other columns keep it whole.
            if (a == Affinity::Text)
                return c.type == SQLITE_TEXT && c.bytes == QByteArray::number(i);
            if (a == Affinity::Real) return c.type == SQLITE_FLOAT && c.real == double(i);
            return c.type == SQLITE_INTEGER && c.whole == i;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            // NaN equals nothing, not even itself, and the text SQLite would make of a real is not
            // worked out here; both are written each time.
            if (std::isnan(d) || a == Affinity::Text) return false;
            if (a == Affinity::Integer || a == Affinity::Numeric) {
                // A whole real is stored as a whole number.
                if (d != std::trunc(d)) return c.type == SQLITE_FLOAT && c.real == d;
                // Large whole reals count as changed. Infinity also ends here, so the cast below
                // stays within the range of long long.
                if (std::fabs(d) >= 4e15) return false;
                // 3.0 therefore matches a stored whole 3, while 2.5 was compared as a real above.
                return c.type == SQLITE_INTEGER && c.whole == static_cast<long long>(d);
            }
            return c.type == SQLITE_FLOAT && c.real == d;
        }
        case QMetaType::QByteArray: {
            // Reads the value in place without a copy, which is valid only because the case has
            // established the type.
            const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
            if (b.isNull()) return c.type == SQLITE_NULL;
            return c.type == SQLITE_BLOB && c.bytes == b;
        }
        case QMetaType::QString: {
            const QString& s = *static_cast<const QString*>(v.constData());
            // A null QString stands for Null but an empty one is a text of no length, so going
            // from one to the other is a change.
            if (s.isNull()) return c.type == SQLITE_NULL;
            return sameText(c, a, s.toUtf8());
        }
        case QMetaType::QDate:
            if (v.toDate().isNull()) return c.type == SQLITE_NULL;
            break;
        case QMetaType::QTime:
            if (v.toTime().isNull()) return c.type == SQLITE_NULL;
            break;
        case QMetaType::QDateTime:
            if (v.toDateTime().isNull()) return c.type == SQLITE_NULL;
            break;
        default:
            if (v.isNull()) return c.type == SQLITE_NULL;
            break;
    }
    // Dates, times and the remaining types are compared by their text. In a numeric column a date
    // text starts with a digit, so sameText says no and the date is written each time.
    return sameText(c, a, v.toString().toUtf8());
}

// The rows of a table as stored, read to be compared with what a writer
// would write: the key and the writer's columns, in key order.
class StoredRows {
  public:
    StoredRows(const QString& table, const QString& keyColumn, const QStringList& columns)
        : table_(table), keyColumn_(keyColumn), columns_(columns) {}

    // Reads the rows `where` selects (a condition of the writer's code with
    // a ? for each of whereValues).
    bool read(const QSqlDatabase& db, const QString& where, const QVariantList& whereValues,
              WriteResult& st) {
        if (!st) return false;
        // Only a guess at the length to reserve; too low a figure costs a reallocation, nothing
        // more.
        qsizetype length = 2 * keyColumn_.size() + table_.size() + where.size() + 40;
        for (const QString& c : columns_) length += c.size() + 1;
        QString sql;
        sql.reserve(length);
        // The names go into the SQL text as they are, so they must come from the program's code.
        // The key is result column 0 and the writer's columns start at 1.
        sql += QStringLiteral("Select ") + keyColumn_;
        for (const QString& c : columns_) {
            sql += QLatin1Char(',');
            sql += c;
        }
        sql += QStringLiteral(" From ") + table_ + QStringLiteral(" Where ") + where +
               QStringLiteral(" Order By ") + keyColumn_;
        bool prepared = false;
        const std::shared_ptr<QSqlQuery> q = keptStatement(db, sql, &prepared);
        sqlite3_stmt* s = prepared ? sqliteStatement(*q) : nullptr;
        // No statement comes back either when preparing failed or when the connection is not
        // SQLite; the two errors below keep these apart.
        if (!s) {
            st.fail(prepared ? DbError{-1, QStringLiteral("Not a SQLite statement: ") + sql,
                                       db.connectionName()}
                             : DbError::from(q->lastError(), db));
            return false;
        }
        const int width = int(columns_.size());
        // The affinities are started afresh but keys_ and cells_ are only added to, so an object
        // is meant for one read.
        affinities_.clear();
        affinities_.reserve(width);
        cells_.reserve(width);
        for (int i = 0; i < width; ++i)
            affinities_ << affinityOf(sqlite3_column_decltype(s, i + 1));
        int rc = SQLITE_OK;
        for (int i = 0; i < whereValues.size() && rc == SQLITE_OK; ++i)
            rc = bindRawValue(s, i + 1, whereValues[i]);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                keys_ << sqlite3_column_int64(s, 0);
                for (int i = 1; i <= width; ++i) {
                    Cell c;
                    // The type is asked for before the value, since fetching a value in another
                    // form may convert it and leave the type undefined.
                    c.type = sqlite3_column_type(s, i);
                    if (c.type == SQLITE_INTEGER) {
                        c.whole = sqlite3_column_int64(s, i);
                    } else if (c.type == SQLITE_FLOAT) {
                        c.real = sqlite3_column_double(s, i);
                    } else if (c.type == SQLITE_TEXT || c.type == SQLITE_BLOB) {
                        const void* p = c.type == SQLITE_TEXT ? sqlite3_column_text(s, i)
                                                              : sqlite3_column_blob(s, i);
                        // Copies the bytes, because SQLite's pointer is good only until the next
                        // step or reset.
                        c.bytes =
                            QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(s, i));
                    }
                    cells_ << c;
                }
            }
        }
        // Any end but SQLITE_DONE is a failure, a failed bind included. The message is taken
        // before the reset below.
        if (rc != SQLITE_DONE)
            st.fail(DbError{sqlite3_extended_errcode(sqlite3_db_handle(s)),
                            QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(s))),
                            db.connectionName()});
        // Done after a failure too, so the statement holds no open read during the writes and no
        // old values when it is used again.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return st.ok;
    }

    int count() const { return int(keys_.size()); }
    long long key(int row) const { return keys_[row]; }

    // Writes the columns of a stored row that values[from ...] (one per
    // column) would change.
    bool writeChanged(RowWriter& w, int row, const QVariantList& values, qsizetype from,
                      WriteResult& st) const {
        // The cells lie row after row: with 3 columns, column 1 of row 2 is cell 2 * 3 + 1 = 7.
        // The caller must supply a full row of values from `from` on.
        const qsizetype width = columns_.size();
        QStringList columns;
        QVariantList changed;
        for (qsizetype i = 0; i < width; ++i) {
            const QVariant& v = values[from + i];
            if (storesAs(cells_[row * width + i], affinities_[i], v)) continue;
            columns << columns_[i];
            changed << v;
        }
        // Nothing differs, so no update is run.
        if (columns.isEmpty()) return st.ok;
        return w.updateRow(table_, keyColumn_, keys_[row], columns, changed, st);
    }

  private:
    QString table_, keyColumn_;
    QStringList columns_;
    QList<Affinity> affinities_;
    QList<long long> keys_;
    QList<Cell> cells_;  // row after row
};

}  // namespace

bool updateChangedColumns(RowWriter& w, const QString& table, const QString& keyColumn,
                          const QVariant& key, const QStringList& columns,
                          const QVariantList& values, WriteResult& st, bool* found) {
    // Stays false after a failed read as well, so it means "no such row" only when the result is
    // true.
    if (found) *found = false;
    StoredRows stored(table, keyColumn, columns);
    if (!stored.read(w.db(), keyColumn + QStringLiteral(" = ?"), {key}, st)) return false;
    // A missing row is no error; the caller learns of it through `found` and may insert one.
    if (stored.count() == 0) return true;
    if (found) *found = true;
    return stored.writeChanged(w, 0, values, 0, st);
}

// Rows are paired by position, not by content. With keys 10, 11 and 14 stored, two wanted rows go
// into 10 and 11 and 14 is deleted; four go into 10, 11, 14 and one new key. A row put in at the
// front thus shifts the values of those after it.
bool rewriteRowsInPlace(RowWriter& w, const QString& table, const QString& keyColumn,
                        const QString& parentColumn, long long parent, const QStringList& columns,
                        const QVariantList& values, WriteResult& st, QList<long long>* keys,
                        QList<long long>* gone) {
    if (!st) return false;
    const qsizetype width = columns.size();
    // The test for 0 comes first because the remainder and the division below need a width.
    if (width == 0 || values.size() % width != 0) {
        st.fail(w.errorOf(QStringLiteral("%1: %2 values do not fill rows of %3 columns.")
                              .arg(table)
                              .arg(values.size())
                              .arg(width)));
        return false;
    }
    StoredRows stored(table, keyColumn, columns);
    if (!stored.read(w.db(), parentColumn + QStringLiteral(" = ?"), {parent}, st)) return false;
    const int wanted = int(values.size() / width);
    const int kept = std::min(stored.count(), wanted);
    for (int r = 0; r < kept; ++r) {
        if (!stored.writeChanged(w, r, values, r * width, st)) return false;
        // Keys are added to the caller's list in the order of the wanted rows, old and new alike;
        // the list is complete only when the result is true.
        if (keys) *keys << stored.key(r);
    }
    if (stored.count() > wanted) {
        // The rows left over are the last ones by key.
        if (gone)
            for (int r = wanted; r < stored.count(); ++r) *gone << stored.key(r);
        // One statement is enough because the rows were read in key order: all from the first
        // surplus key on are surplus. With no wanted rows that is the first key, and all go.
        if (!w.exec(QStringLiteral("Delete From ") + table + QStringLiteral(" Where ") +
                        parentColumn + QStringLiteral(" = ? And ") + keyColumn +
                        QStringLiteral(" >= ?"),
                    {parent, stored.key(wanted)}, st))
            return false;
    }
    if (wanted > kept) {
        // Read once and counted up for each row, since the rows are inserted together.
        long long id = w.nextKey(table, keyColumn, st);
        if (!st) return false;
        QVariantList rows;
        rows.reserve((wanted - kept) * (width + 2));
        for (int r = kept; r < wanted; ++r) {
            if (keys) *keys << id;
            // Key and parent come first in each row, matching the column list given to insertRows.
            rows << id++ << parent;
            rows += values.mid(r * width, width);
        }
        return w.insertRows(table, QStringList{keyColumn, parentColumn} + columns, rows, st);
    }
    return st.ok;
}

}  // namespace hal
