#include "core/row_writer.h"

#include <QSqlError>
#include <QSqlRecord>

#include "core/dates.h"
#include "core/query.h"
#include "platform/raw_rows.h"

#include <sqlite3.h>
#include <algorithm>
#include <memory>

namespace hal {
namespace {

QVariant isoDate(const QDate& d) {
    return d.isValid() ? QVariant(IsoDateText(d)) : QVariant();
}

// Under this key the connection keeps the structure version its kept
// statements were prepared on.
const QString kStructureKey = QStringLiteral("structure version");
// The value kept under an insert statement whose columns were checked.
const QString kChecked = QStringLiteral("checked");

// How an insert statement begins, and how one of several rows begins that
// runs inside a transaction: it stops where a row fails, keeping the rows
// before it. A statement that undoes its own rows on a failure keeps, inside
// a transaction, a copy of every page it changes; a save's rows outgrow the
// memory SQLite gives that copy, and it then writes the copy to a temporary
// file of its own for every statement. The rows of the statements before a
// failed one stay either way, so a failed insert already fails the whole
// write: its writer gives the transaction up, and nothing of the rows is
// left. Outside a transaction a statement undoes its own rows as before.
const QString kInsertInto = QStringLiteral("Insert into ");
const QString kFailingInsert = QStringLiteral("Insert or Fail into ");

// A column of the row a raw step stands on, as Qt's SQLite driver hands it
// out: whole numbers as qlonglong, reals as double, texts as QString, bytes
// as QByteArray, Null as a null text.
QVariant rawColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement, column));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                sqlite3_column_bytes(statement, column)));
        case SQLITE_BLOB:
            return QVariant(
                QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                           sqlite3_column_bytes(statement, column)));
        default:
            return QVariant(QMetaType::fromType<QString>());
    }
}

// A failed raw step: the failure in st, the statement reset and unbound.
bool failRaw(sqlite3_stmt* statement, int code, const QString& connection, WriteResult& st) {
    st.fail(
        DbError{code, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))), connection});
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return false;
}

// Binds count values from `from` and takes the statement's first step:
// SQLITE_ROW or SQLITE_DONE; 0 after a failure, which is in st.
int firstRawStep(sqlite3_stmt* statement, const QVariantList& values, qsizetype from, int count,
                 const QString& connection, WriteResult& st) {
    if (sqlite3_bind_parameter_count(statement) != count) {
        st.fail(DbError{-1,
                        QStringLiteral("%1 values for a statement of %2: %3")
                            .arg(count)
                            .arg(sqlite3_bind_parameter_count(statement))
                            .arg(QString::fromUtf8(sqlite3_sql(statement))),
                        connection});
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return 0;
    }
    for (int i = 0; i < count; ++i)
        if (const int rc = bindRawValue(statement, i + 1, values[from + i]); rc != SQLITE_OK)
            return failRaw(statement, rc, connection, st);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
    return failRaw(statement, sqlite3_extended_errcode(sqlite3_db_handle(statement)), connection,
                   st);
}

// Binds the values and takes the statement's first step, handing its row,
// when there is one, to `row`; the statement reset after. False
// after a failure, which is in st.
template <class Row>
bool readFirstRawRow(sqlite3_stmt* statement, const QVariantList& values, const QString& connection,
                     WriteResult& st, Row&& row) {
    const int rc = firstRawStep(statement, values, 0, int(values.size()), connection, st);
    if (rc == 0) return false;
    if (rc == SQLITE_ROW) row();
    sqlite3_reset(statement);  // its values stay bound, as finishRaw leaves them
    return true;
}

// "?,?,...": n bound values of one row.
QString placeholders(int n) {
    if (n <= 0) return {};
    QString s(2 * n - 1, QLatin1Char('?'));
    QChar* c = s.data();
    for (int i = 1; i < 2 * n - 1; i += 2) c[i] = QLatin1Char(',');
    return s;
}

}  // namespace

// --- RowValues

RowValues::RowValues(const QStringList& columns, const QVariantList& values) {
    for (int i = 0; i < columns.size(); ++i) set(columns[i], values.value(i));
}

namespace {

// A name's letter as a case-blind comparison sees it; column names are
// ASCII, so the table look-up is for the others only.
inline char16_t folded(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return u >= u'A' && u <= u'Z' ? char16_t(u | 0x20) : u;
    return char16_t(QChar::toCaseFolded(u));
}

}  // namespace

quint64 RowValues::marksOf(QStringView column) {
    const qsizetype n = column.size();
    if (n == 0) return 0;
    return quint64(n) << 48 | quint64(folded(column.front())) << 32 |
           quint64(folded(column[n / 2])) << 16 | quint64(folded(column.back()));
}

int RowValues::indexOf(const QString& column, quint64 wanted) const {
    // A row is built a column at a time, each looked for first: the names
    // whose marks differ cannot match and are passed over without a
    // case-blind comparison.
    // Only the columns set so far: those of a shared list after them are
    // still to come.
    const qsizetype count = values_.size();
    if (marks_.size() > count) marks_.resize(count);
    while (marks_.size() < count) marks_.append(marksOf(columns_[marks_.size()]));
    const quint64* marks = marks_.constData();
    for (qsizetype i = 0; i < count; ++i) {
        if (marks[i] != wanted) continue;
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) return int(i);
    }
    return -1;
}

RowValues RowValues::alike(const RowValues& first) {
    RowValues row;
    row.columns_ = first.columns();
    row.values_.reserve(row.columns_.size());
    return row;
}

namespace {

// Column names of the writer's code: most come from the same literal, whose
// text is then not compared.
bool sameName(const QString& a, const QString& b) {
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

bool sameName(const QString& a, QLatin1StringView b) {
    return a == b;
}

}  // namespace

// A date goes in as its ISO text.
template <class Name>
bool RowValues::setInOrder(const Name& column, QVariant& value) {
    const qsizetype n = values_.size();
    if (n >= columns_.size()) return false;
    if (!sameName(columns_.at(n), column)) {
        settle();  // set out of order: the list is followed no further
        return false;
    }
    if (value.typeId() == QMetaType::QDate) value = isoDate(value.toDate());
    values_.append(std::move(value));
    return true;
}

RowValues& RowValues::setNamed(QLatin1StringView column, const QVariant& value) {
    QVariant v = value;
    if (setInOrder(column, v)) return *this;
    return set(QString(column), std::move(v));
}

RowValues& RowValues::set(const QString& column, const QVariant& value) {
    return set(column, QVariant(value));
}

RowValues& RowValues::set(const QString& column, QVariant&& v) {
    if (setInOrder(column, v)) return *this;
    const quint64 marks = marksOf(column);
    const int i = indexOf(column, marks);
    if (v.typeId() == QMetaType::QDate) v = isoDate(v.toDate());
    if (i >= 0) {
        values_[i] = std::move(v);
    } else {
        if (columns_.isEmpty()) {  // most rows have many columns
            columns_.reserve(32);
            values_.reserve(32);
            marks_.reserve(32);
        }
        // indexOf left the marks of every column so far.
        marks_.append(marks);
        columns_ << column;
        values_ << std::move(v);
    }
    return *this;
}

RowValues& RowValues::set(const QString& column, const QDate& date) {
    return set(column, isoDate(date));
}

QVariant RowValues::value(const QString& column) const {
    int i = indexOf(column);
    return i >= 0 ? values_[i] : QVariant();
}

void RowValues::remove(const QString& column) {
    settle();
    int i = indexOf(column);
    if (i < 0) return;
    columns_.removeAt(i);
    values_.removeAt(i);
    marks_.removeAt(i);
}

// --- RowWriter: statements

RowWriter::RowWriter(const QSqlDatabase& db) : db_(db) {}

RowWriter::~RowWriter() {
    letStatementsGo();
}

DbError RowWriter::errorOf(const QString& description) const {
    DbError e;
    e.number = -1;
    e.description = description;
    e.source = db_.connectionName();
    return e;
}

QSqlQuery* RowWriter::prepared(const QString& sql, WriteResult& st) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->get();
    bool ok = false;
    std::shared_ptr<QSqlQuery> q = keptStatement(db_, sql, &ok);
    if (!ok) {
        st.fail(DbError::from(q->lastError(), db_));
        return nullptr;
    }
    statements_.insert(sql, q);
    return q.get();
}

void RowWriter::letStatementsGo() {
    // The connection may keep them for the next writer: none stays half-read.
    for (const auto& q : std::as_const(statements_)) q->finish();
    schemaVersion_ = nullptr;
    inserts_.clear();
    statements_.clear();
}

QSqlQuery* RowWriter::run(const QString& sql, const QVariantList& values, WriteResult& st) {
    if (!st.ok) return nullptr;
    QSqlQuery* q = prepared(sql, st);
    if (!q) return nullptr;
    for (int i = 0; i < values.size(); ++i) q->bindValue(i, values[i]);
    if (!q->exec()) {
        st.fail(DbError::from(q->lastError(), db_));
        q->finish();
        return nullptr;
    }
    return q;
}

bool RowWriter::eachRow(const QString& sql, const QVariantList& values, WriteResult& st,
                        const std::function<void(const RawRows&)>& row) {
    QSqlQuery* q = st.ok ? prepared(sql, st) : nullptr;
    if (!q) return false;
    RawRows rows(db_, sqliteStatement(*q), values);
    while (rows.next()) row(rows);
    if (rows.ok()) return true;
    st.fail(rows.error());
    return false;
}

bool RowWriter::exec(const QString& sql, const QVariantList& values, WriteResult& st,
                     int* rowsAffected) {
    if (!st.ok) return false;
    QSqlQuery* q = prepared(sql, st);
    if (!q) return false;
    sqlite3_stmt* statement = sqliteStatement(*q);
    if (!statement) {
        q = run(sql, values, st);
        if (!q) return false;
        if (rowsAffected) *rowsAffected = q->numRowsAffected();
        q->finish();
        return true;
    }
    // Stepped straight through SQLite: Qt's binding of each value costs more
    // than most of these statements.
    if (!stepRaw(statement, values, 0, int(values.size()), st)) return false;
    if (rowsAffected) *rowsAffected = sqlite3_changes(sqlite3_db_handle(statement));
    return finishRaw(statement);
}

bool RowWriter::stepRaw(sqlite3_stmt* statement, const QVariantList& values, qsizetype from,
                        int count, WriteResult& st) {
    int rc = firstRawStep(statement, values, from, count, db_.connectionName(), st);
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
    if (rc == 0) return false;
    if (rc != SQLITE_DONE)
        return failRaw(statement, sqlite3_extended_errcode(sqlite3_db_handle(statement)),
                       db_.connectionName(), st);
    sqlite3_reset(statement);
    return true;
}

bool RowWriter::finishRaw(sqlite3_stmt* statement) {
    // Its values stay bound until the next run binds every one of them
    // afresh: each run of a kept statement binds all its parameters (a
    // raw step checks their count, Qt's driver does too), and clearing
    // them costs a pass over all of them.
    sqlite3_reset(statement);
    return true;
}

QVariantList RowWriter::column(const QString& sql, const QVariantList& values, WriteResult& st) {
    QVariantList out;
    QSqlQuery* q = st.ok ? prepared(sql, st) : nullptr;
    sqlite3_stmt* statement = q ? sqliteStatement(*q) : nullptr;
    if (q && !statement) {
        q = run(sql, values, st);
        if (!q) return out;
        while (q->next()) out << q->value(0);
        q->finish();
        return out;
    }
    if (!statement) return out;
    // Stepped straight through SQLite, as the writes are.
    int rc = firstRawStep(statement, values, 0, int(values.size()), db_.connectionName(), st);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement)) out << rawColumn(statement, 0);
    if (rc == 0) return {};
    if (rc != SQLITE_DONE) {
        failRaw(statement, sqlite3_extended_errcode(sqlite3_db_handle(statement)),
                db_.connectionName(), st);
        return {};
    }
    finishRaw(statement);
    return out;
}

std::optional<QVariantList> RowWriter::firstRow(const QString& sql, const QVariantList& values,
                                                WriteResult& st) {
    QSqlQuery* q = st.ok ? prepared(sql, st) : nullptr;
    sqlite3_stmt* statement = q ? sqliteStatement(*q) : nullptr;
    std::optional<QVariantList> row;
    if (q && !statement) {
        q = run(sql, values, st);
        if (!q) return std::nullopt;
        if (q->next()) {
            QVariantList r;
            const int n = q->record().count();
            for (int i = 0; i < n; ++i) r << q->value(i);
            row = r;
        }
        q->finish();
        return row;
    }
    if (!statement) return std::nullopt;
    if (!readFirstRawRow(statement, values, db_.connectionName(), st, [&] {
            QVariantList r;
            const int n = sqlite3_column_count(statement);
            r.reserve(n);
            for (int i = 0; i < n; ++i) r << rawColumn(statement, i);
            row = std::move(r);
        }))
        return std::nullopt;
    return row;
}

std::optional<QVariant> firstKeptValue(const QSqlDatabase& db, const QString& sql,
                                       const QVariantList& values, WriteResult& st) {
    if (!st.ok) return std::nullopt;
    bool prepared = false;
    const std::shared_ptr<QSqlQuery> q = keptStatement(db, sql, &prepared);
    if (!prepared) {
        st.fail(DbError::from(q->lastError(), db));
        return std::nullopt;
    }
    std::optional<QVariant> value;
    sqlite3_stmt* statement = sqliteStatement(*q);
    if (!statement) {  // not SQLite: read through Qt
        for (int i = 0; i < values.size(); ++i) q->bindValue(i, values[i]);
        if (!q->exec()) {
            st.fail(DbError::from(q->lastError(), db));
        } else if (q->next()) {
            value = q->record().isEmpty() ? QVariant() : q->value(0);
        }
        q->finish();
        return value;
    }
    readFirstRawRow(statement, values, db.connectionName(), st, [&] {
        value = sqlite3_column_count(statement) > 0 ? rawColumn(statement, 0) : QVariant();
    });
    return value;
}

void RowWriter::checkStructure() {
    // Asked before every new key: the statement is kept at hand and stepped
    // straight through SQLite.
    if (!schemaVersion_) {
        WriteResult st;
        QSqlQuery* q = prepared(QStringLiteral("PRAGMA schema_version"), st);
        schemaVersion_ = q ? sqliteStatement(*q) : nullptr;
    }
    if (!schemaVersion_) {
        WriteResult st;
        const auto row = firstRow(QStringLiteral("PRAGMA schema_version"), {}, st);
        noteStructure(row && !row->isEmpty() ? row->first().toLongLong() : -1);
        return;
    }
    qlonglong version = -1;
    if (sqlite3_step(schemaVersion_) == SQLITE_ROW && sqlite3_column_count(schemaVersion_) > 0)
        version = rawColumn(schemaVersion_, 0).toLongLong();
    sqlite3_reset(schemaVersion_);
    noteStructure(version);
}

void RowWriter::noteStructure(qlonglong version) {
    if (version >= 0 && version == knownVersion_) return;
    knownVersion_ = version;
    // Qt takes a statement's columns from the structure the connection had
    // when it was prepared: every statement is prepared again, and the
    // connection reads the new structure first (a read of the structure
    // table does that). What the connection keeps goes too when it was
    // prepared on another structure.
    letStatementsGo();
    const QString seen = version >= 0 ? QString::number(version) : QString();
    if (seen.isEmpty() || keptText(db_, kStructureKey) != seen) {
        forgetKept(db_);
        if (!seen.isEmpty()) keepText(db_, kStructureKey, seen);
    }
    WriteResult st;
    if (QSqlQuery* touch = run(QStringLiteral("Select Count(*) from sqlite_master"), {}, st))
        touch->finish();
    tables_.clear();
    columns_.clear();
    structureChanged();
}

bool RowWriter::hasTable(const QString& table) {
    checkStructure();
    const QString k = table.toLower();
    auto it = tables_.find(k);
    if (it != tables_.end()) return *it;
    bool exists = tableExists(db_, table);
    tables_.insert(k, exists);
    return exists;
}

const QSet<QString>& RowWriter::columnsOf(const QString& table) {
    const QString k = table.toLower();
    auto it = columns_.find(k);
    if (it != columns_.end()) return *it;
    QSet<QString> names;
    const QSqlRecord rec = db_.record(table);
    for (int i = 0; i < rec.count(); ++i) names.insert(rec.fieldName(i).toLower());
    return *columns_.insert(k, names);
}

// --- RowWriter: rows

bool RowWriter::checkColumns(const QString& table, const QStringList& columns, WriteResult& st) {
    if (!st.ok) return false;
    const QSet<QString>& known = columnsOf(table);
    for (const QString& c : columns) {
        if (!known.contains(c.toLower())) {
            st.fail(errorOf(QStringLiteral("%1 has no column %2.").arg(table, c)));
            return false;
        }
    }
    return true;
}

QString RowWriter::insertSql(const QString& table, const QStringList& columns, WriteResult& st) {
    if (!st.ok) return {};
    // Built in one piece: a save builds it for every row it inserts.
    qsizetype length = table.size() + 24 + 2 * columns.size();
    for (const QString& c : columns) length += c.size() + 1;
    QString sql;
    sql.reserve(length);
    sql += kInsertInto;
    sql += table;
    sql += QStringLiteral(" (");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i) sql += QLatin1Char(',');
        sql += columns[i];
    }
    sql += QStringLiteral(") Values (");
    sql += placeholders(int(columns.size()));
    sql += QLatin1Char(')');
    // The columns of a statement are checked once for the connection's
    // structure: the connection forgets its checks when that changes. A
    // statement this writer holds was prepared, so its columns are there.
    if (statements_.contains(sql) || keptText(db_, sql) == kChecked) return sql;
    if (!checkColumns(table, columns, st)) return {};
    keepText(db_, sql, kChecked);
    return sql;
}

bool RowWriter::InsertKey::same(const InsertKey& a, const InsertKey& b) {
    if (!sameName(a.table, b.table) || a.columns.size() != b.columns.size()) return false;
    for (qsizetype i = 0; i < a.columns.size(); ++i)
        if (!sameName(a.columns[i], b.columns[i])) return false;
    return true;
}

size_t RowWriter::InsertKey::hash(const InsertKey& k, size_t seed) {
    const auto mark = [](const QString& name) -> size_t {
        return name.isEmpty() ? 0
                              : size_t(name.size()) << 32 | size_t(name.front().unicode()) << 16 |
                                    name.back().unicode();
    };
    size_t h = seed ^ mark(k.table);
    for (const QString& c : k.columns) h = h * 1099511628211u ^ mark(c);
    return h ^ (h >> 29);
}

RowWriter::Inserts* RowWriter::insertsOf(const QString& table, const QStringList& columns,
                                         WriteResult& st) {
    if (!st.ok) return nullptr;
    InsertKey key{table, columns};
    if (auto it = inserts_.find(key); it != inserts_.end()) return &*it;
    const QString one = insertSql(table, columns, st);
    if (one.isEmpty()) return nullptr;
    QSqlQuery* q = prepared(one, st);
    if (!q) return nullptr;
    return &*inserts_.insert(std::move(key), Inserts{one, q, {}});
}

bool RowWriter::insertRows(const QString& table, const QStringList& columns,
                           const QVariantList& values, WriteResult& st) {
    const int width = int(columns.size());
    if (!st.ok || width == 0) return false;
    // A save inserts rows of the same columns again and again: their
    // statements are found by the columns, not built and looked up anew.
    Inserts* inserts = insertsOf(table, columns, st);
    if (!inserts) return false;
    if (values.size() % width != 0) {
        st.fail(errorOf(QStringLiteral("%1: %2 values do not fill rows of %3 columns.")
                            .arg(table)
                            .arg(values.size())
                            .arg(width)));
        return false;
    }
    const QString& one = inserts->sql;
    sqlite3_stmt* statement = sqliteStatement(*inserts->one);
    if (!statement) {
        for (qsizetype from = 0; from + width <= values.size() && st; from += width)
            exec(one, values.mid(from, width), st);
        return bool(st);
    }
    // Many rows go several to a statement, stepped straight through SQLite:
    // each statement run costs on top of its rows, so a long run of rows
    // takes a fraction of the runs. The rows left over after the full
    // statements go in one statement of their own count.
    qsizetype from = 0;
    constexpr int kRowsPerInsert = 64;
    const int bindable =
        sqlite3_limit(sqlite3_db_handle(statement), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    const int perStatement = std::min(kRowsPerInsert, bindable / width);
    const bool stopsAtFailure = !sqlite3_get_autocommit(sqlite3_db_handle(statement));
    const auto insertMany = [&](int rows) {
        QSqlQuery* mq = nullptr;
        for (const Inserts::Many& m : std::as_const(inserts->many))
            if (m.rows == rows && m.stopsAtFailure == stopsAtFailure) mq = m.query;
        if (!mq) {
            const QString next = QStringLiteral(",(") + placeholders(width) + QLatin1Char(')');
            QString many;
            many.reserve(one.size() + kFailingInsert.size() + (rows - 1) * next.size());
            if (stopsAtFailure) {
                many += kFailingInsert;
                many += QStringView(one).mid(kInsertInto.size());
            } else {
                many += one;
            }
            for (int i = 1; i < rows; ++i) many += next;
            mq = prepared(many, st);
            if (mq) inserts->many.append({rows, stopsAtFailure, mq});
        }
        sqlite3_stmt* ms = mq ? sqliteStatement(*mq) : nullptr;
        if (!ms) return bool(st);  // left to the single-row statement
        const qsizetype chunk = qsizetype(rows) * width;
        for (; from + chunk <= values.size(); from += chunk)
            if (!stepRaw(ms, values, from, int(chunk), st)) return false;
        return finishRaw(ms);
    };
    if (perStatement > 1 && values.size() >= qsizetype(perStatement) * width &&
        !insertMany(perStatement))
        return false;
    if (const qsizetype left = (values.size() - from) / width; left > 1 && left < perStatement)
        if (!insertMany(int(left))) return false;
    for (; from + width <= values.size(); from += width)
        if (!stepRaw(statement, values, from, width, st)) return false;
    return finishRaw(statement);
}

bool RowWriter::insertRow(const QString& table, const QStringList& columns,
                          const QVariantList& values, WriteResult& st) {
    return insertRows(table, columns, values, st);
}

bool RowWriter::updateRow(const QString& table, const QString& keyColumn, const QVariant& key,
                          const QStringList& columns, const QVariantList& values, WriteResult& st,
                          int* rowsAffected) {
    if (!st.ok) return false;
    // Built in one piece, as insertSql builds its statement.
    qsizetype length = table.size() + keyColumn.size() + 24;
    for (const QString& c : columns) length += c.size() + 5;
    QString sql;
    sql.reserve(length);
    sql += QStringLiteral("Update ");
    sql += table;
    sql += QStringLiteral(" Set ");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i) sql += QLatin1Char(',');
        sql += columns[i];
        sql += QStringLiteral(" = ?");
    }
    sql += QStringLiteral(" Where ");
    sql += keyColumn;
    sql += QStringLiteral(" = ?");
    // Checked when this writer first prepared it.
    if (!statements_.contains(sql) && !checkColumns(table, columns + QStringList{keyColumn}, st))
        return false;
    QVariantList all = values;
    all << key;
    return exec(sql, all, st, rowsAffected);
}

bool RowWriter::updateWhere(const QString& table, const RowValues& row, const QString& where,
                            const QVariantList& whereValues, WriteResult& st, int* rowsAffected) {
    if (!checkColumns(table, row.columns(), st)) return false;
    QStringList sets;
    for (const QString& c : row.columns()) sets << c + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("Update ") + table + QStringLiteral(" Set ") +
                        sets.join(QLatin1Char(',')) + QStringLiteral(" Where ") + where;
    return exec(sql, row.values() + whereValues, st, rowsAffected);
}

bool RowWriter::upsertRow(const QString& table, const QString& keyColumn, const QVariant& key,
                          const RowValues& row, WriteResult& st) {
    int n = 0;
    if (!updateRow(table, keyColumn, key, row, st, &n)) return false;
    if (n > 0) return true;
    RowValues keyed = row;
    keyed.set(keyColumn, key);
    return insertRow(table, keyed, st);
}

long long RowWriter::nextId(const QString& sql, const QVariantList& values, WriteResult& st,
                            const QString& context) {
    if (!st.ok) return 0;
    UserMessage failure;
    long long id = 0;
    WriteResult prepare;
    if (QSqlQuery* q = prepared(sql, prepare)) {
        if (sqlite3_stmt* statement = sqliteStatement(*q)) {
            WriteResult read;
            QVariant largest;
            readFirstRawRow(statement, values, db_.connectionName(), read, [&] {
                if (sqlite3_column_count(statement) > 0) largest = rawColumn(statement, 0);
            });
            if (read)
                id = NextIdAfter(largest);
            else
                failure = NextIdFailure(context, read.error.number, read.error.description);
        } else {
            for (int i = 0; i < values.size(); ++i) q->bindValue(i, values[i]);
            q->exec();
            id = ReadNextId(*q, db_, context, &failure);
            q->finish();
        }
    } else {
        id = ReadNextId(db_, sql, values, context, &failure);  // the library's report
    }
    if (id <= 0) st.fail(failure);
    return id;
}

long long RowWriter::nextKey(const QString& table, const QString& keyColumn, WriteResult& st,
                             const QString& context) {
    checkStructure();
    // A save asks for the next key of the same few tables again and again:
    // each statement's text is made once.
    const auto known = std::find_if(keySql_.cbegin(), keySql_.cend(), [&](const KeySql& k) {
        return sameName(k.table, table) && sameName(k.keyColumn, keyColumn);
    });
    if (known != keySql_.cend()) return nextId(known->sql, {}, st, context);
    keySql_.append({table, keyColumn,
                    QStringLiteral("Select Max(") + keyColumn + QStringLiteral(") From ") + table});
    return nextId(keySql_.constLast().sql, {}, st, context);
}

// --- one keyed row in its own transaction

WriteResult writeInTransaction(const QSqlDatabase& db,
                               const std::function<void(RowWriter&, WriteResult&)>& body) {
    WriteResult st;
    Transaction tx(db);
    if (!tx.active()) {
        st.fail(tx.error());
        return st;
    }
    {
        RowWriter w(db);
        body(w, st);
    }
    if (!st) return st;  // rolled back as the transaction goes
    if (!tx.commit()) st.fail(tx.error());
    return st;
}

WriteResult saveKeyedRow(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                         long long id, const RowValues& row, long long* savedId) {
    const WriteResult st = writeInTransaction(db, [&](RowWriter& w, WriteResult& st) {
        if (id == 0) {
            id = w.nextKey(table, keyColumn, st);
            if (st)
                w.insertRow(table, QStringList{keyColumn} + row.columns(),
                            QVariantList{id} + row.values(), st);
        } else {
            int n = 0;
            if (w.updateRow(table, keyColumn, id, row, st, &n) && n == 0) st.failDeleted();
        }
    });
    if (st && savedId) *savedId = id;
    return st;
}

WriteResult deleteKeyedRows(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                            long long id) {
    return writeInTransaction(db, [&](RowWriter& w, WriteResult& st) {
        w.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {id}, st);
    });
}

}  // namespace hal
