/*
 * Asks SQLite directly, through the handle beneath the Qt connection, how it plans a statement and
 * which statements it runs. The texts a StatementLog gathers can be given to queryPlan.
 */
#include "query_plan.h"

#include <sqlite3.h>

#include "platform/database.h"

namespace hal::test {

QStringList queryPlan(const QSqlDatabase& db, const QString& sql) {
    QStringList steps;
    sqlite3_stmt* plan = nullptr;
    const QByteArray explain = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + sql.toUtf8();
    // A statement that does not compile gives an empty list, the same as no steps.
    if (sqlite3_prepare_v2(sqliteHandle(db), explain.constData(), -1, &plan, nullptr) != SQLITE_OK)
        return steps;
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    return steps;
}

StatementLog::StatementLog(const QSqlDatabase& db) : db_(db) {
    // SQLite keeps `this` and one trace callback per connection, so a second log on db replaces
    // the first.
    sqlite3_trace_v2(sqliteHandle(db_), SQLITE_TRACE_STMT, &StatementLog::traced, this);
}

StatementLog::~StatementLog() {
    sqlite3_trace_v2(sqliteHandle(db_), 0, nullptr, nullptr);
}

int StatementLog::traced(unsigned, void* log, void* statement, void*) {
    QStringList& texts = static_cast<StatementLog*>(log)->texts_;
    const QString text =
        QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).trimmed();
    // sqlite3_sql leaves placeholders unexpanded, so a statement run again with other values is
    // listed once.
    if (!texts.contains(text)) texts << text;
    return 0;
}

}  // namespace hal::test
