// "2. Update Database Values": repairs the data of the selected company and
// year. Each step is one transaction; a step that fails is rolled back, its
// failure shown, and the run ends there.
#pragma once

#include "datamgmt/correction.h"

namespace hal {
class Session;
}

namespace hal::datamgmt {

inline const QString kValuesUpdatedMessage = QStringLiteral("Completed Database Values Updation.");

// The export fields of the sales invoice, SPFldMst rows 1 to 11.
const QStringList& exportFieldNames();

// Runs every step and the checks, then "Completed Database Values
// Updation." (the last note); a step that fails stops the run. The checks'
// reports are notes in order; the caller shows the result once.
WriteResult UpdateDatabaseValues(Session& session, CheckProgress& progress);

}  // namespace hal::datamgmt
