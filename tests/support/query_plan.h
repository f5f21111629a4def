// What SQLite makes of the statements a routine runs: the plan of a
// statement, and the statements a connection runs while a log lives.
#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace hal::test {

// The steps of SQLite's plan for sql on db (parameters left unbound).
QStringList queryPlan(const QSqlDatabase& db, const QString& sql);

// While it lives, the texts of the statements db runs, each once, in the
// order first run: for checking the plans of what a routine reads.
class StatementLog {
  public:
    explicit StatementLog(const QSqlDatabase& db);
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;
    const QStringList& texts() const { return texts_; }

  private:
    static int traced(unsigned type, void* log, void* statement, void*);
    QSqlDatabase db_;
    QStringList texts_;
};

}  // namespace hal::test
