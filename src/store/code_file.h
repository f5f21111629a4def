// The company's code file (the pack-code records, CdMst) joined to the year
// connection for the length of a save, so that its rows are written inside
// the save's transaction and go with it when the save is rolled back.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include "platform/database.h"

namespace hal {

class Session;

class CodeFileAttached {
  public:
    // Attaches the session's code file to its year connection under `schema`
    // (left attached by an earlier save whose detach found a statement still
    // open: used as it is).
    CodeFileAttached(const Session& session, const QString& schema);
    ~CodeFileAttached();
    CodeFileAttached(const CodeFileAttached&) = delete;
    CodeFileAttached& operator=(const CodeFileAttached&) = delete;

    bool ok() const { return ok_; }
    const DbError& error() const { return error_; }

  private:
    QSqlDatabase db_;
    QString schema_;
    bool ok_ = false;
    DbError error_;
};

}  // namespace hal
