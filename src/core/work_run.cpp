#include "core/work_run.h"

#include "platform/database.h"

namespace hal {

namespace {

QString deleteSql(const WorkTable& t) {
    return QStringLiteral("DELETE FROM ") + t.table + QStringLiteral(" WHERE ") + t.runColumn +
           QStringLiteral(" = ?");
}

}  // namespace

WriteResult ReplaceWorkRun(const QSqlDatabase& cnWork, const WorkTable& table, long long& runId,
                           const WorkRunFill& fill) {
    WriteResult st;
    Transaction t(cnWork);
    if (!t.active()) {
        st.fail(t.error());
        return st;
    }
    RowWriter work(cnWork);
    if (runId != 0 && !work.exec(deleteSql(table), {runId}, st)) return st;
    const long long run = work.nextKey(table.table, table.runColumn, st);
    if (!st) return st;
    if (fill) fill(work, run, st);
    if (!st) return st;
    if (!t.commit()) {
        st.fail(t.error());
        return st;
    }
    runId = run;
    return st;
}

WriteResult DeleteWorkRun(const QSqlDatabase& cnWork, const WorkTable& table, long long runId) {
    if (runId == 0) return {};
    return writeInTransaction(
        cnWork, [&](RowWriter& w, WriteResult& st) { w.exec(deleteSql(table), {runId}, st); });
}

}  // namespace hal
