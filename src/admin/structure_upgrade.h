// The structure update of the selected company and year: brings the year data
// file, the company settings, the masters, the system database and the code
// database up to the declared structure, and rewrites the rows that the
// update owns.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include "core/session.h"
#include "platform/write_result.h"
#include "schema/schema.h"

namespace hal {

inline const QString kStructureCompletedMessage =
    QStringLiteral("Completed Database Structure Updation.");
// Shown in place of the completion message when a statement really failed.
inline const QString kStructureFailedMessage =
    QStringLiteral("Database structure updation could not be completed.");

// What the update did, and what the user is told: the completion message as
// a note, or the failed statements as the failure.
struct StructureUpdate {
    schema::UpgradeResult done;  // ok is false when any statement failed
    WriteResult told;
};

// Runs the update on the session's open connections; the caller shows `told`.
StructureUpdate UpdateDatabaseStructure(Session& session);

// The same without any message (for callers that report on their own).
schema::UpgradeResult RunStructureUpdate(Session& session);

// Creates the table of extra line quantities on the year data file when it is
// missing (the excise debit entry calls it when its table was not found).
bool CreateSPDetQtyTable(const QSqlDatabase& cnDat);

}  // namespace hal
