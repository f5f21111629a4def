// One unit of work on a connection: a savepoint inside the transaction the
// caller already holds there, else a transaction of its own. Left without a
// commit, it takes back only its own work.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/database.h"

namespace hal {

class WriteUnit {
  public:
    // name: the savepoint's name (a fixed word of the caller's code).
    WriteUnit(const QSqlDatabase& db, const QString& name);
    ~WriteUnit() { rollback(); }
    WriteUnit(const WriteUnit&) = delete;
    WriteUnit& operator=(const WriteUnit&) = delete;

    bool active() const { return active_; }
    const DbError& error() const { return error_; }

    bool commit();
    void rollback();

  private:
    QSqlDatabase db_;
    QString name_;
    std::optional<Transaction> own_;
    bool savepoint_ = false;
    bool active_ = false;
    DbError error_;
};

}  // namespace hal
