// Runs whose rows SQLite computes straight from the year file into a work
// table, with INSERT ... SELECT, so that a report of a million stock lines
// never carries them through the program one by one. The year file (and,
// when asked, the company's masters file) is attached to the work connection
// around the run's own transaction, since SQLite refuses ATTACH inside one,
// and detached after it whatever the run's outcome.
#pragma once

#include <QString>

#include "core/work_run.h"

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

}  // namespace hal
