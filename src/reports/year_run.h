// Runs whose rows SQLite computes straight from the year file into a work
// table, with INSERT ... SELECT, so that a report of a million stock lines
// never carries them through the program one by one. The year file (and,
// when asked, the company's masters file) is attached to the work connection
// around the run's own transaction, since SQLite refuses ATTACH inside one,
// and detached after it whatever the run's outcome.
#pragma once

#include <QList>
#include <QString>

#include "core/work_run.h"

struct sqlite3_context;
struct sqlite3_value;

namespace hal {

class Session;

// The schema names the fill's statements read the attached files under.
inline const QString kRunYearSchema = QStringLiteral("RunYear");
inline const QString kRunMastersSchema = QStringLiteral("RunMasters");

// ReplaceWorkRun on session.cnWork with session.cnDat's file attached as
// RunYear and, with `withMasters`, session.cnMst's as RunMasters. A file that
// cannot be attached fails the run and leaves the previous one.
WriteResult ReplaceWorkRunFromYear(const Session& session, const WorkTable& table, long long& runId,
                                   bool withMasters, const WorkRunFill& fill);

// The schema name the work file is attached under on the year connection.
inline const QString kRunWorkSchema = QStringLiteral("RunWork");

// The same run the other way round: on session.cnDat, with session.cnWork's
// file attached as RunWork (and session.cnMst's as RunMasters with
// `withMasters`). The year's tables are read through the year connection's
// own page cache, which the session's other reads keep warm, where a file
// attached for the run alone starts cold every time. `table` names the work
// table unqualified; the run is replaced in RunWork's, and the fill's
// statements name it RunWork.<table> and the year's tables main.<table>.
WriteResult ReplaceWorkRunOnYear(const Session& session, const WorkTable& table, long long& runId,
                                 bool withMasters, const WorkRunFill& fill);

// A SQL function through which a run's statement calls back into the
// program for each row.
struct RunSqlFunction {
    const char* name;
    int args;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
};

// Makes the functions known to the connection, those it does not know yet.
// They stay registered for the connection's life (SQLite refuses to remove
// or replace a function while another statement of the connection is
// running), so they reach their run through state of their own, never
// through SQLite's user data. A failure goes into st.
bool RegisterRunFunctions(const QSqlDatabase& db, const QList<RunSqlFunction>& functions,
                          WriteResult& st);

}  // namespace hal
