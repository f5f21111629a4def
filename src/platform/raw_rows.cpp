#include "platform/raw_rows.h"

#include <sqlite3.h>

namespace hal {

int bindRawValue(sqlite3_stmt* statement, int parameter, const QVariant& v) {
    // As Qt's SQLite driver binds them: a null text, byte array or date is
    // Null, bytes are a blob, dates and times their ISO text.
    switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            return sqlite3_bind_null(statement, parameter);
        // The kinds a save binds most, read in place.
        case QMetaType::Int:
            return sqlite3_bind_int64(statement, parameter,
                                      *static_cast<const int*>(v.constData()));
        case QMetaType::LongLong:
            return sqlite3_bind_int64(statement, parameter,
                                      *static_cast<const qlonglong*>(v.constData()));
        case QMetaType::Double:
            return sqlite3_bind_double(statement, parameter,
                                       *static_cast<const double*>(v.constData()));
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            return sqlite3_bind_int64(statement, parameter, v.toLongLong());
        case QMetaType::Float:
            return sqlite3_bind_double(statement, parameter, v.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray& bytes = *static_cast<const QByteArray*>(v.constData());
            if (bytes.isNull()) return sqlite3_bind_null(statement, parameter);
            return sqlite3_bind_blob(statement, parameter, bytes.constData(), int(bytes.size()),
                                     SQLITE_TRANSIENT);
        }
        case QMetaType::QString: {
            const QString& text = *static_cast<const QString*>(v.constData());
            if (text.isNull()) return sqlite3_bind_null(statement, parameter);
            // In the file's own encoding: a text bound as UTF-16 is translated
            // again wherever SQLite stores or compares it. A short ASCII text,
            // most of what a save binds, is copied over without a conversion.
            constexpr qsizetype kShort = 64;
            if (text.size() <= kShort) {
                char ascii[kShort];
                // unicode(), not utf16(): that one copies a literal's text
                // to give it a terminating zero.
                const QChar* from = text.unicode();
                qsizetype n = 0;
                while (n < text.size() && from[n].unicode() < 0x80) {
                    ascii[n] = char(from[n].unicode());
                    ++n;
                }
                if (n == text.size())
                    return sqlite3_bind_text(statement, parameter, n ? ascii : "", int(n),
                                             SQLITE_TRANSIENT);
            }
            const QByteArray bytes = text.toUtf8();
            return sqlite3_bind_text(statement, parameter, bytes.constData(), int(bytes.size()),
                                     SQLITE_TRANSIENT);
        }
        case QMetaType::QDate:
            if (v.toDate().isNull()) return sqlite3_bind_null(statement, parameter);
            break;
        case QMetaType::QTime:
            if (v.toTime().isNull()) return sqlite3_bind_null(statement, parameter);
            break;
        case QMetaType::QDateTime:
            if (v.toDateTime().isNull()) return sqlite3_bind_null(statement, parameter);
            break;
        default:
            if (v.isNull()) return sqlite3_bind_null(statement, parameter);
            break;
    }
    const QByteArray bytes = v.toString().toUtf8();
    return sqlite3_bind_text(statement, parameter, bytes.constData(), int(bytes.size()),
                             SQLITE_TRANSIENT);
}

RawRows::RawRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values) : db_(db) {
    sqlite3* h = sqliteHandle(db);
    if (!h) {
        error_ = {-1, QStringLiteral("The connection is not an SQLite database."),
                  db.connectionName()};
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st_, nullptr) != SQLITE_OK) {
        fail(sqlite3_extended_errcode(h));
        return;
    }
    bind(values);
}

RawRows::RawRows(const QSqlDatabase& db, sqlite3_stmt* kept, const QVariantList& values)
    : db_(db), st_(kept), kept_(true) {
    if (!st_) {
        error_ = {-1, QStringLiteral("The statement is not an SQLite statement."),
                  db.connectionName()};
        return;
    }
    sqlite3_reset(st_);
    // Its owner may have left values bound from an earlier run: those this
    // run leaves out are Null.
    if (values.size() < sqlite3_bind_parameter_count(st_)) sqlite3_clear_bindings(st_);
    bind(values);
}

RawRows::~RawRows() {
    if (!kept_) {
        sqlite3_finalize(st_);
    } else if (st_) {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
}

void RawRows::bind(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        const int rc = bindRawValue(st_, i + 1, values[i]);
        if (rc != SQLITE_OK) {
            fail(rc);
            return;
        }
    }
}

void RawRows::fail(int code) {
    sqlite3* h = sqliteHandle(db_);
    error_ = {code, h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("Unknown error"),
              db_.connectionName()};
    if (error_.description.isEmpty()) error_.description = QStringLiteral("Unknown error");
}

bool RawRows::next() {
    if (!st_ || !ok()) return false;
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail(sqlite3_extended_errcode(sqliteHandle(db_)));
    return false;
}

bool RawRows::isNull(int column) const {
    return sqlite3_column_type(st_, column) == SQLITE_NULL;
}

long long RawRows::int64(int column) const {
    return sqlite3_column_int64(st_, column);
}

double RawRows::real(int column) const {
    return sqlite3_column_double(st_, column);
}

QString RawRows::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(st_, column));
}

QLatin1StringView RawRows::latin1(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    return QLatin1StringView(data ? data : "", sqlite3_column_bytes(st_, column));
}

QVariant RawRows::value(int column) const {
    switch (sqlite3_column_type(st_, column)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(st_, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st_, column));
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(st_, column));
            return QVariant(QByteArray(data, sqlite3_column_bytes(st_, column)));
        }
        default:
            return QVariant(text(column));
    }
}

int RawRows::columnCount() const {
    return st_ ? sqlite3_column_count(st_) : 0;
}

const QString& RawTextPool::of(const RawRows& rows, int column) {
    const QLatin1StringView stored = rows.latin1(column);
    if (last_ && QLatin1StringView(lastKey_) == stored) return *last_;
    // Looked up in place; only a text not met before is copied.
    auto it = pool_.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
    if (it == pool_.constEnd())
        it = pool_.insert(QByteArray(stored.data(), stored.size()), rows.text(column));
    // An insert may move the other entries, never the one just found or made.
    lastKey_ = it.key();
    last_ = &it.value();
    return *last_;
}

bool readKeptRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                  const std::function<bool(const RowValue& value)>& row, QSqlQuery* failed) {
    bool prepared = false;
    const std::shared_ptr<QSqlQuery> kept = keptStatement(db, sql, &prepared);
    if (sqlite3_stmt* statement = prepared ? sqliteStatement(*kept) : nullptr) {
        RawRows rows(db, statement, values);
        const RowValue value = [&rows](int column) { return rows.value(column); };
        bool first = true;
        while (rows.next()) {
            first = false;
            if (!row(value)) return true;
        }
        if (!first || rows.ok()) return true;
    }
    QSqlQuery q = runQuery(db, sql, values);
    if (!q.isActive()) {
        if (failed) *failed = std::move(q);
        return false;
    }
    const RowValue value = [&q](int column) { return q.value(column); };
    while (q.next())
        if (!row(value)) break;
    return true;
}

}  // namespace hal
