// The runs of the computing reports: every row a report computes goes into a
// work table of the work database under the report window's run number, and
// the window shows or prints that run. A window holds one run at a time and
// deletes only its own.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/row_writer.h"

class QSqlError;

namespace hal {

// A work table and its run column; both names come from the caller's code.
struct WorkTable {
    QString table;
    QString runColumn;
};

// Progress of a run over its items (products, bills): (done, total).
using RunProgress = std::function<void(int done, int total)>;

// Writes the rows of one run.
using WorkRunFill = std::function<void(RowWriter& work, long long run, WriteResult& st)>;

// Replaces a window's run: in one transaction on cnWork, deletes the rows of
// `runId` (0: none), takes the table's largest run number plus one and lets
// `fill` write the new run's rows. The number is taken inside the transaction
// that writes the rows, so that two windows, or two running copies sharing
// the work database, never share a run. On success runId is the new run; on
// a failure everything is rolled back and runId keeps the previous run, with
// its rows.
WriteResult ReplaceWorkRun(const QSqlDatabase& cnWork, const WorkTable& table, long long& runId,
                           const WorkRunFill& fill);

// Replaces a window's run written by one large INSERT ... SELECT, outside a
// transaction of the caller's. A statement of many rows inside a transaction
// keeps a journal of its own of every page it takes back from the rows
// deleted before it, in case it has to be undone alone; run by itself it
// needs none. So: a first transaction deletes the rows of `runId`, takes the
// table's largest run number plus one and writes one row of that run holding
// nothing but its number, which keeps the number from any other window or
// running copy; `fill` then writes the run's rows, each of its statements a
// transaction of its own, and the held row is deleted. On success runId is
// the new run. The previous run is gone once the first transaction is
// committed: on a later failure the new run's rows are deleted as far as
// they can be and runId is 0. A file on a rollback journal, where every
// commit waits for the disk, is written as ReplaceWorkRun writes it. The
// table's name may carry its schema ("BWWork.TmpBW").
WriteResult ReplaceWorkRunByOneStatement(const QSqlDatabase& db, const WorkTable& table,
                                         long long& runId, const WorkRunFill& fill);

// Deletes the rows of a run inside the caller's transaction: a table that
// holds nothing else is emptied whole, which SQLite does without visiting
// the rows one by one. For a run's second table, and for ReplaceWorkRun.
bool DeleteRunRows(RowWriter& work, const WorkTable& table, long long runId, WriteResult& st);

// The work file, attached to `db` as `schema`, holds only runs that the
// windows compute again at will: in write-ahead-log mode its commits need not
// wait for the disk (the file stays whole after a power cut, the last runs
// may be gone), and `db`'s commits no longer write the log back into the file
// themselves: a checkpointer of the work file's own, on its own connection
// and thread, does that after a commit that leaves a long log, without ever
// making a writer wait. The connection's other files keep their full flush
// and their checkpoints at commit. A work file on a rollback journal keeps
// its full flush. Called before each run's transaction: once runs that
// follow one another closely have left a long log (32 MB), the call waits
// for the checkpointer's rounds under way, so that the run's first write
// starts the log again from the top instead of lengthening it. Deleted rows
// are zeroed only where that costs no writes of its own.
void RelaxAttachedWorkFlush(const QSqlDatabase& db, const QString& schema);

// Attaches the work file at `path` to `db` as `schema` (a name from the
// caller's code) with the settings of RelaxAttachedWorkFlush, unless an
// earlier call left it attached there, in which case only the wait for a
// long log is made. The file stays attached until `db` closes, so that its
// pages stay in `db`'s cache from one run to the next and `db`'s prepared
// statements are not made again after every run (SQLite prepares every
// statement of a connection again after an attach or a detach). Another file
// attached under the name is detached first. False with *error when the
// file could not be attached.
bool KeepWorkAttached(const QSqlDatabase& db, const QString& path, const QString& schema,
                      QSqlError* error);

// Deletes the rows of a run (a window's close) in a transaction of its own;
// run 0 deletes nothing.
WriteResult DeleteWorkRun(const QSqlDatabase& cnWork, const WorkTable& table, long long runId);

// Stops the checkpointer of the work file at `path` (a logout, a company's
// close), waits for its thread, and writes the log back and empties it if no
// connection is busy. Every checkpointer still running stops the same way
// when the program ends. Until then the log stays as long as the longest
// runs that follow one another: a writer starts it again from the top once
// the checkpointer has written it all back.
void StopWorkCheckpoints(const QString& path);

// How many work files have a checkpointer running.
int RunningWorkCheckpointers();

}  // namespace hal
