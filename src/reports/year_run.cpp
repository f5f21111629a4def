#include "reports/year_run.h"

#include <QSqlError>

#include "core/session.h"
#include "platform/database.h"

namespace hal {

WriteResult ReplaceWorkRunFromYear(const Session& s, const WorkTable& table, long long& runId,
                                   bool withMasters, const WorkRunFill& fill) {
    WriteResult st;
    const QSqlDatabase& work = s.cnWork;
    QSqlError error;
    if (!attachDatabase(work, s.cnDat.databaseName(), kRunYearSchema, &error)) {
        st.fail(DbError::from(error, work));
        return st;
    }
    if (withMasters && !attachDatabase(work, s.cnMst.databaseName(), kRunMastersSchema, &error)) {
        st.fail(DbError::from(error, work));
        detachDatabase(work, kRunYearSchema);
        return st;
    }
    // An attached file has SQLite's small default page cache of its own; the
    // runs look up rates and names all over the year, so it gets the size
    // every connection of the program opens with.
    execSql(work, QStringLiteral("PRAGMA RunYear.cache_size = -32768"));
    if (withMasters) execSql(work, QStringLiteral("PRAGMA RunMasters.cache_size = -32768"));
    st = ReplaceWorkRun(work, table, runId, fill);
    if (withMasters) detachDatabase(work, kRunMastersSchema);
    detachDatabase(work, kRunYearSchema);
    return st;
}

}  // namespace hal
