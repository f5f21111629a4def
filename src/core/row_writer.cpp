#include "core/row_writer.h"

#include <QSqlError>
#include <QSqlRecord>

#include "core/query.h"
#include "platform/raw_rows.h"

#include <sqlite3.h>
#include <memory>

namespace hal {
namespace {

QVariant isoDate(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

QString placeholders(int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += (i ? QStringLiteral(",?") : QStringLiteral("?"));
    return s;
}

}  // namespace

// --- WriteResult

void WriteResult::fail(const DbError& e) {
    if (!ok) return;  // the first failure is the one to report
    ok = false;
    error = e;
}

void WriteResult::fail(const UserMessage& m) {
    if (!ok) return;
    ok = false;
    error.number = -1;
    error.description = m.text;
    report = m;
}

void WriteResult::failDeleted() {
    if (!ok) return;
    ok = false;
    deletedMeanwhile = true;
}

void WriteResult::refuse(const QString& text) {
    if (!ok) return;
    ok = false;
    refusal = text;
}

QString WriteResult::message() const {
    if (ok) return {};
    if (!refusal.isEmpty()) return refusal;
    if (deletedMeanwhile) return kDeletedMeanwhileMessage;
    return report ? report->text : saveErrorMessage(error);
}

void WriteResult::show(Prompter& prompter, const QString& title, MsgIcon icon) const {
    if (ok) return;
    if (report)
        report->showOn(prompter);
    else
        prompter.message(message(), title, icon);
}

// --- RowValues

RowValues::RowValues(const QStringList& columns, const QVariantList& values) {
    for (int i = 0; i < columns.size(); ++i) set(columns[i], values.value(i));
}

int RowValues::indexOf(const QString& column) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

RowValues& RowValues::set(const QString& column, const QVariant& value) {
    QVariant v = value;
    if (v.typeId() == QMetaType::QDate) v = isoDate(v.toDate());
    int i = indexOf(column);
    if (i >= 0) {
        values_[i] = v;
    } else {
        columns_ << column;
        values_ << v;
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
    int i = indexOf(column);
    if (i < 0) return;
    columns_.removeAt(i);
    values_.removeAt(i);
}

// --- RowWriter: statements

RowWriter::RowWriter(const QSqlDatabase& db) : db_(db) {}

RowWriter::~RowWriter() {
    statements_.clear();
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
    auto q = std::make_shared<QSqlQuery>(db_);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        st.fail(DbError::from(q->lastError(), db_));
        return nullptr;
    }
    statements_.insert(sql, q);
    return q.get();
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

bool RowWriter::exec(const QString& sql, const QVariantList& values, WriteResult& st,
                     int* rowsAffected) {
    QSqlQuery* q = run(sql, values, st);
    if (!q) return false;
    if (rowsAffected) *rowsAffected = q->numRowsAffected();
    q->finish();
    return true;
}

QVariantList RowWriter::column(const QString& sql, const QVariantList& values, WriteResult& st) {
    QVariantList out;
    QSqlQuery* q = run(sql, values, st);
    if (!q) return out;
    while (q->next()) out << q->value(0);
    q->finish();
    return out;
}

std::optional<QVariantList> RowWriter::firstRow(const QString& sql, const QVariantList& values,
                                                WriteResult& st) {
    QSqlQuery* q = run(sql, values, st);
    if (!q) return std::nullopt;
    std::optional<QVariantList> row;
    if (q->next()) {
        QVariantList r;
        const int n = q->record().count();
        for (int i = 0; i < n; ++i) r << q->value(i);
        row = r;
    }
    q->finish();
    return row;
}

void RowWriter::checkStructure() {
    WriteResult st;
    QSqlQuery* q = run(QStringLiteral("PRAGMA schema_version"), {}, st);
    const qlonglong version = q && q->next() ? q->value(0).toLongLong() : -1;
    if (q) q->finish();
    noteStructure(version);
}

void RowWriter::noteStructure(qlonglong version) {
    if (version >= 0 && version == knownVersion_) return;
    knownVersion_ = version;
    // Qt takes a statement's columns from the structure the connection had
    // when it was prepared: every statement is prepared again, and the
    // connection reads the new structure first (a read of the structure
    // table does that).
    statements_.clear();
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
    if (!checkColumns(table, columns, st)) return {};
    return QStringLiteral("Insert into ") + table + QStringLiteral(" (") +
           columns.join(QLatin1Char(',')) + QStringLiteral(") Values (") +
           placeholders(columns.size()) + QLatin1Char(')');
}

bool RowWriter::insertRows(const QString& table, const QStringList& columns,
                           const QVariantList& values, WriteResult& st) {
    const QString one = insertSql(table, columns, st);
    const int width = int(columns.size());
    if (one.isEmpty() || width == 0) return false;
    sqlite3* handle = sqliteHandle(db_);
    if (!handle) {
        for (qsizetype from = 0; from + width <= values.size() && st; from += width)
            exec(one, values.mid(from, width), st);
        return bool(st);
    }
    // One statement stepped straight through SQLite for every row: Qt's
    // binding of each value would cost more than the writing.
    const auto failure = [&](int code) {
        st.fail(DbError{code, QString::fromUtf8(sqlite3_errmsg(handle)), db_.connectionName()});
        return false;
    };
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = one.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr) !=
        SQLITE_OK)
        return failure(sqlite3_extended_errcode(handle));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finish(statement, sqlite3_finalize);
    for (qsizetype from = 0; from + width <= values.size(); from += width) {
        for (int i = 0; i < width; ++i)
            if (const int rc = bindRawValue(statement, i + 1, values[from + i]); rc != SQLITE_OK)
                return failure(rc);
        if (sqlite3_step(statement) != SQLITE_DONE)
            return failure(sqlite3_extended_errcode(handle));
        sqlite3_reset(statement);
    }
    return bool(st);
}

bool RowWriter::insertRow(const QString& table, const QStringList& columns,
                          const QVariantList& values, WriteResult& st) {
    const QString sql = insertSql(table, columns, st);
    return !sql.isEmpty() && exec(sql, values, st);
}

bool RowWriter::updateRow(const QString& table, const QString& keyColumn, const QVariant& key,
                          const QStringList& columns, const QVariantList& values, WriteResult& st,
                          int* rowsAffected) {
    if (!checkColumns(table, columns + QStringList{keyColumn}, st)) return false;
    QStringList sets;
    for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("Update ") + table + QStringLiteral(" Set ") +
                        sets.join(QLatin1Char(',')) + QStringLiteral(" Where ") + keyColumn +
                        QStringLiteral(" = ?");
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
        for (int i = 0; i < values.size(); ++i) q->bindValue(i, values[i]);
        q->exec();
        id = ReadNextId(*q, db_, context, &failure);
        q->finish();
    } else {
        id = ReadNextId(db_, sql, values, context, &failure);  // the library's report
    }
    if (id <= 0) st.fail(failure);
    return id;
}

long long RowWriter::nextKey(const QString& table, const QString& keyColumn, WriteResult& st,
                             const QString& context) {
    checkStructure();
    return nextId(QStringLiteral("Select Max(") + keyColumn + QStringLiteral(") From ") + table, {},
                  st, context);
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

}  // namespace hal
