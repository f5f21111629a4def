/*
 * Records the statements a call runs on SQLite connections, with their bound values, and runs them
 * again through SQLite's C interface without Qt's SQL layer. While a recorder lives, SQLite's
 * trace hook hands it each statement as it starts, and the values are recovered by comparing the
 * prepared text with the expanded one. The replay side prepares each distinct text once, then
 * binds and steps the recorded list in order. Warm recordings come from calling the operation
 * twice and keeping only the second call. Both sides hold a raw handle, so the connection must
 * stay open as long as they live.
 */
#include "sql_replay.h"

#include <list>

#include <sqlite3.h>

#include <QSet>
#include <cctype>
#include <optional>

#include "platform/database.h"

namespace hal::bench {
namespace {

// The length of the quoted text (string or identifier) that starts at `at`,
// quotes included; a doubled closing quote stands for the quote itself.
int quotedLength(const QByteArray& s, int at) {
    const char open = s[at];
    const char close = open == '[' ? ']' : open;
    int i = at + 1;
    while (i < s.size()) {
        if (s[i] == close) {
            // A doubled quote is skipped as a pair, except for brackets, where the first ] ends
            // the name. For 'it''s' the pair at offsets 3 and 4 is passed over and the quote at 6
            // closes, giving a length of 7.
            if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1 - at;
        }
        ++i;
    }
    // Unclosed text counts as running to the end of the statement.
    return int(s.size()) - at;
}

// One literal as sqlite3_expanded_sql writes a bound value: NULL, an integer,
// a real (always with a '.' or an exponent), a quoted text or x'..' bytes.
std::optional<QVariant> literalAt(const QByteArray& s, int& at) {
    if (s.mid(at, 4) == "NULL") {
        at += 4;
        return QVariant();
    }
    if (s[at] == '\'') {
        const int n = quotedLength(s, at);
        QByteArray text = s.mid(at + 1, n - 2);
        text.replace("''", "'");
        at += n;
        return QVariant(QString::fromUtf8(text));
    }
    if ((s[at] == 'x' || s[at] == 'X') && at + 1 < s.size() && s[at + 1] == '\'') {
        const int n = quotedLength(s, at + 1);
        // For x'0AFF' the quoted part is 6 long, so 4 hex digits are taken and the position moves
        // on by 7, the x included.
        const QByteArray hex = s.mid(at + 2, n - 2);
        at += 1 + n;
        return QVariant(QByteArray::fromHex(hex));
    }
    int end = at;
    bool real = false;
    while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '-' ||
                              s[end] == '+' || s[end] == '.' || s[end] == 'e' || s[end] == 'E')) {
        // The type is kept as well as the value: 10.0 becomes a double and 10 a 64-bit integer, so
        // that the replay binds what the program bound.
        real = real || s[end] == '.' || s[end] == 'e' || s[end] == 'E';
        ++end;
    }
    if (end == at) return std::nullopt;
    const QByteArray number = s.mid(at, end - at);
    at = end;
    bool ok = false;
    const QVariant v = real ? QVariant(number.toDouble(&ok)) : QVariant(number.toLongLong(&ok));
    // A run of number characters that does not parse as one number, or overflows 64 bits, makes
    // the whole statement unreadable instead of giving a wrong value.
    if (!ok) return std::nullopt;
    return v;
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The values bound to a statement: the expanded text against the prepared
// one, placeholder by placeholder. Placeholders are '?', '?NNN' or named
// (Qt's driver turns every '?' into ':0', ':1' ...); a name used twice has
// one value.
std::optional<QVariantList> boundValues(const QByteArray& sql, const QByteArray& expanded) {
    QVariantList values;
    QSet<QByteArray> named;
    // i walks the prepared text and j the expanded one. For "Qty = ?" against "Qty = 12" both
    // reach 6, then the literal moves j to 8 while i passes one character, and the result is the
    // single value 12.
    int i = 0, j = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        const bool placeholder = c == '?' || ((c == ':' || c == '@' || c == '$') &&
                                              i + 1 < sql.size() && isNameChar(sql[i + 1]));
        // Quoted text is the same in both versions and is stepped over whole, so that a ? or :
        // inside it is not taken for a placeholder.
        if (c == '\'' || c == '"' || c == '[' || c == '`') {
            const int n = quotedLength(sql, i);
            if (expanded.mid(j, n) != sql.mid(i, n)) return std::nullopt;
            i += n;
            j += n;
        } else if (placeholder) {
            const int start = i++;
            while (i < sql.size() && isNameChar(sql[i])) ++i;
            std::optional<QVariant> v = literalAt(expanded, j);
            if (!v) return std::nullopt;
            const QByteArray name = sql.mid(start, i - start);
            // A repeated name has one bind index but is written out at each use. Its literal must
            // be read every time to keep j in step, yet only the first is kept, so that list
            // position matches bind index.
            if (c == '?' || !named.contains(name)) values << *v;
            named.insert(name);
        } else {
            if (j >= expanded.size() || expanded[j] != c) return std::nullopt;
            ++i;
            ++j;
        }
    }
    return values;
}

}  // namespace

// --- StatementRecorder

StatementRecorder::StatementRecorder(const QSqlDatabase& db) : handle_(sqliteHandle(db)) {
    // A connection has one trace callback, so a second recorder on the same connection would
    // replace this one. SQLite keeps the address of this object, which therefore must not move
    // before its destructor runs.
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementRecorder::onTrace, this);
}

StatementRecorder::~StatementRecorder() {
    sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
}

int StatementRecorder::onTrace(unsigned type, void* self, void* stmt, void* text) {
    auto* r = static_cast<StatementRecorder*>(self);
    if (type != SQLITE_TRACE_STMT) return 0;
    // Trigger statements fire again by themselves when the outer statement is replayed; recording
    // them too would apply their changes twice.
    if (qstrncmp(static_cast<const char*>(text), "--", 2) == 0) return 0;  // a trigger's body
    auto* s = static_cast<sqlite3_stmt*>(stmt);
    const QByteArray sql = sqlite3_sql(s);
    char* expanded = sqlite3_expanded_sql(s);
    std::optional<QVariantList> values = boundValues(sql, QByteArray(expanded));
    // The expanded text belongs to the caller and is freed here; boundValues worked on a copy.
    sqlite3_free(expanded);
    if (!values) {
        // Only the first unreadable text is kept. The traced call carries on, and the caller has
        // to check unreadable() before using the list.
        if (r->unreadable_.isEmpty()) r->unreadable_ = QString::fromUtf8(sql);
        return 0;
    }
    r->statements_ << RecordedStatement{QString::fromUtf8(sql), *values};
    return 0;
}

// --- RawStatements

RawStatements::RawStatements(const QSqlDatabase& db, QList<RecordedStatement> statements)
    : handle_(sqliteHandle(db)), statements_(std::move(statements)) {}

RawStatements::~RawStatements() {
    // These must be finalized while the connection is still open.
    for (auto& [sql, s] : prepared_) sqlite3_finalize(s);
}

sqlite3_stmt* RawStatements::statement(const QString& sql, QString* error) {
    auto it = prepared_.find(sql);
    if (it != prepared_.end()) return it->second;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused many times, as
    // the map does across calls of run().
    if (sqlite3_prepare_v3(handle_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                           &s, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(handle_));
        sqlite3_finalize(s);
        return nullptr;
    }
    prepared_[sql] = s;
    return s;
}

QString RawStatements::step(sqlite3_stmt* s, const QVariantList& values) {
    // Binding is refused on a statement that is still part-way through, as one that failed in an
    // earlier run may be, so it is reset first.
    sqlite3_reset(s);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                // Bind indexes start at 1, list positions at 0.
                sqlite3_bind_int64(s, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                sqlite3_bind_double(s, i + 1, v.toDouble());
                break;
            case QMetaType::QString: {
                const QByteArray t = v.toString().toUtf8();
                // SQLite takes its own copy, because t is gone before the statement is stepped.
                sqlite3_bind_text(s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                sqlite3_bind_blob(s, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                // A recorded NULL is an invalid QVariant and ends up here. It has to be bound
                // explicitly, since a reset keeps the values of the previous run.
                sqlite3_bind_null(s, i + 1);
        }
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // Read every value, as a caller of the row would.
        for (int c = 0, n = sqlite3_column_count(s); c < n; ++c) {
            switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER:
                    (void)sqlite3_column_int64(s, c);
                    break;
                case SQLITE_FLOAT:
                    (void)sqlite3_column_double(s, c);
                    break;
                case SQLITE_TEXT:
                    (void)sqlite3_column_text(s, c);
                    break;
                case SQLITE_BLOB:
                    (void)sqlite3_column_blob(s, c);
                    break;
            }
        }
    }
    if (rc != SQLITE_DONE) return QString::fromUtf8(sqlite3_errmsg(handle_));
    sqlite3_reset(s);
    return {};
}

QString RawStatements::run() {
    // Order matters, as later statements may depend on rows written by earlier ones. The first
    // error ends the run and is returned; an empty string means success.
    for (const RecordedStatement& r : statements_) {
        QString error;
        sqlite3_stmt* s = statement(r.sql, &error);
        if (!s) return error;
        error = step(s, r.values);
        if (!error.isEmpty()) return error;
    }
    return {};
}

QString recordWarmCall(const QList<QSqlDatabase>& dbs, const std::function<bool()>& call,
                       const std::function<bool()>& undo,
                       QList<QList<RecordedStatement>>& statements) {
    const QString failed = QStringLiteral("the call failed");
    // This first round is not recorded: it lets the program fill its caches and prepare its
    // statements, so that one-time work stays out of the list.
    if (!call() || !undo()) return failed;
    bool ok = false;
    statements.clear();
    {
        // A list never moves its elements, which keeps the addresses given to SQLite valid. The
        // block ends the recorders before the undo below, so that its statements are not recorded.
        std::list<StatementRecorder> recorders;
        for (const QSqlDatabase& db : dbs) recorders.emplace_back(db);
        ok = call();
        for (const StatementRecorder& r : recorders) {
            if (!r.unreadable().isEmpty()) return QStringLiteral("values not recorded");
            // One list is added for each connection, in the order of dbs, so callers can pair them
            // by index.
            statements << r.statements();
        }
    }
    return ok && undo() ? QString() : failed;
}

}  // namespace hal::bench
