#include "core/work_run.h"

#include "platform/database.h"
#include "platform/raw_rows.h"

namespace hal {

namespace {

QString deleteSql(const WorkTable& t) {
    return QStringLiteral("DELETE FROM ") + t.table + QStringLiteral(" WHERE ") + t.runColumn +
           QStringLiteral(" = ?");
}

// Whether the table holds a row of a run other than `runId` (a row without
// a run counts as none); both names from the caller's code. The two ranges
// let a table with its run column indexed answer from two seeks of the
// index, and one without stop its scan at the first row of another run.
QString otherRunSql(const WorkTable& t) {
    return QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + t.table + QStringLiteral(" WHERE ") +
           t.runColumn + QStringLiteral(" < ? OR ") + t.runColumn + QStringLiteral(" > ?)");
}

}  // namespace

bool DeleteRunRows(RowWriter& work, const WorkTable& t, long long runId, WriteResult& st) {
    const auto other = work.firstRow(otherRunSql(t), {runId, runId}, st);
    if (!st) return false;
    if (other && other->value(0).toInt() == 0)
        return work.exec(QStringLiteral("DELETE FROM ") + t.table, {}, st);
    return work.exec(deleteSql(t), {runId}, st);
}

WriteResult ReplaceWorkRun(const QSqlDatabase& cnWork, const WorkTable& table, long long& runId,
                           const WorkRunFill& fill) {
    WriteResult st;
    Transaction t(cnWork);
    if (!t.active()) {
        st.fail(t.error());
        return st;
    }
    RowWriter work(cnWork);
    if (runId != 0 && !DeleteRunRows(work, table, runId, st)) return st;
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

void RelaxAttachedWorkFlush(const QSqlDatabase& db, const QString& schema) {
    bool wal = false;
    {
        RawRows mode(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".journal_mode"));
        wal = mode.next() && mode.text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    }
    if (wal)
        execSql(db, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".synchronous = NORMAL"));
}

WriteResult DeleteWorkRun(const QSqlDatabase& cnWork, const WorkTable& table, long long runId) {
    if (runId == 0) return {};
    return writeInTransaction(
        cnWork, [&](RowWriter& w, WriteResult& st) { DeleteRunRows(w, table, runId, st); });
}

}  // namespace hal
