// The activity log: one row in the company's change log (ActivityLog of
// Chng<n>.sdb) for every voucher edited, deleted or printed, telling who did
// it, when, and how the document's amount moved.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include "core/row_writer.h"

namespace hal {

class Prompter;

class Session;

// The actions a row records.
inline const QString kActivityEdited = QStringLiteral("Edited");
inline const QString kActivityDeleted = QStringLiteral("Deleted");
inline const QString kActivityPrinted = QStringLiteral("Printed");
// The user text written for the super user.
inline const QString kActivitySuperUser = QStringLiteral("Admin/su");
// The schema name under which AttachChangeLog attaches the change log.
inline const QString kChangeLogSchema = QStringLiteral("chnglog");

// Attaches the session's change log (strChngDbPath) to cn under
// kChangeLogSchema, so that a save on cn can write its activity row in its own
// transaction. Run it before the transaction begins (SQLite refuses to attach
// inside one). False after an error.
bool AttachChangeLog(const Session& s, const QSqlDatabase& cn);
void DetachChangeLog(const QSqlDatabase& cn);

// The user text of a row: "Admin/su" for the super user, the UserName of
// intUserId (read on cnSec) for a company user, empty when nobody is logged in.
// A failed read's report is in st (empty after it).
QString ActivityUserName(const Session& s, WriteResult& st);

// Appends one row to ActivityLog: the next ActivityId, the company, the
// document (class code, prefix, number, date as dd-MM-yyyy, account name), the
// action, the day and time of `now` (dd-MM-yyyy and HH:mm), the user, and the
// amounts before and after. A table that lacks AmtOld or AmtNew gets them and
// the row is written.
//
// Without a connection the row is written on cnChng in a transaction of its
// own, after the caller's work has been committed. With one (`inTransaction`,
// a connection that has the change log attached by AttachChangeLog and a
// transaction open) the row joins that transaction and commits or rolls back
// with the edit or delete it records.
//
// A failure fails the result with "(SaveActivityLog) <number>-<description>"
// under "Information" (or the library's report of a failed number read) for
// the caller to show once; it never undoes the caller's work. A user name
// that cannot be read is a note, and the row is written without it.
WriteResult SaveActivityLog(Session& s, const QString& docClass, const QString& action,
                            const QString& prefix, int docNo, const QString& accountName,
                            const QDate& docDate, double amtOld, double amtNew,
                            const QSqlDatabase& inTransaction = QSqlDatabase(),
                            const QDateTime& now = QDateTime::currentDateTime());

}  // namespace hal
