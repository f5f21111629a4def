/*
 * Keeps the code file attached to the year connection for the object's lifetime; a schema that
 * already has CdMst is taken over, and detached at the end too.
 */
#include "store/code_file.h"

#include <QSqlError>

#include "core/session.h"

namespace hal {

CodeFileAttached::CodeFileAttached(const Session& s, const QString& schema)
    : db_(s.cnDat), schema_(schema) {
    if (tableExists(db_, QStringLiteral("CdMst"), schema_)) {
        ok_ = true;
        return;
    }
    QSqlError e;
    ok_ = attachDatabase(db_, s.strCodeDbPath, schema_, &e);
    if (!ok_) error_ = DbError::from(e, db_);
}

CodeFileAttached::~CodeFileAttached() {
    if (ok_) detachDatabase(db_, schema_);
}

}  // namespace hal
