/*
 * Runs work as a savepoint when SQLite's autocommit is off, meaning a transaction is already open,
 * else as a transaction of its own. Both commit and rollback clear active_ first, so the first one
 * called ends the unit and the destructor's rollback does nothing.
 */
#include "platform/write_unit.h"

#include <sqlite3.h>

namespace hal {

WriteUnit::WriteUnit(const QSqlDatabase& db, const QString& name) : db_(db), name_(name) {
    sqlite3* handle = sqliteHandle(db);
    if (handle && sqlite3_get_autocommit(handle) == 0) {
        QSqlError e;
        active_ = execSql(db_, QStringLiteral("SAVEPOINT ") + name_, {}, &e);
        if (!active_) error_ = DbError::from(e, db_);
        savepoint_ = true;
        return;
    }
    own_.emplace(db);
    active_ = own_->active();
    if (!active_) error_ = own_->error();
}

bool WriteUnit::commit() {
    if (!active_) return false;
    active_ = false;
    if (!savepoint_) {
        if (own_->commit()) return true;
        error_ = own_->error();
        return false;
    }
    QSqlError e;
    if (execSql(db_, QStringLiteral("RELEASE ") + name_, {}, &e)) return true;
    error_ = DbError::from(e, db_);
    return false;
}

void WriteUnit::rollback() {
    if (!active_) return;
    active_ = false;
    if (!savepoint_) {
        own_->rollback();
        return;
    }
    // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE must follow.
    execSql(db_, QStringLiteral("ROLLBACK TO ") + name_);
    execSql(db_, QStringLiteral("RELEASE ") + name_);
}

}  // namespace hal
