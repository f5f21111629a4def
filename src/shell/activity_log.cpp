/*
 * Writes one row to the change log for each user action reported to it. The row goes either
 * through the change log's own connection, in a transaction begun and committed here, or through a
 * caller's transaction to which the log is attached under a schema name. In the second case the
 * log row stands or falls with the caller's work. A log table that lacks the amount columns is
 * extended when the first insert fails, and the insert is repeated.
 */
#include "shell/activity_log.h"

#include <QSet>
#include <QSqlQuery>
#include <optional>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

namespace {

const QString kDateForm = QStringLiteral("dd-MM-yyyy");

void showLogError(Prompter& prompter, const DbError& e) {
    prompter.message(QStringLiteral("(SaveActivityLog) ") + QString::number(e.number) +
                              QLatin1Char('-') + e.description,
                          QStringLiteral("Information"), MsgIcon::Information);
}

// The amount columns the table lacks, in the order they are added.
QStringList missingAmountColumns(const QSqlDatabase& cn, const QString& schema) {
    // Column 1 of each table_info row is the column's name. Names are compared in lower case
    // because SQLite ignores case in them.
    QSqlQuery q = runQuery(
        cn, QStringLiteral("PRAGMA ") + schema + QStringLiteral(".table_info(ActivityLog)"));
    QSet<QString> have;
    while (q.next()) have.insert(q.value(1).toString().toLower());
    if (have.isEmpty()) return {};  // no table: nothing a column can mend
    QStringList missing;
    for (const QString& c : {QStringLiteral("AmtOld"), QStringLiteral("AmtNew")})
        if (!have.contains(c.toLower())) missing.append(c);
    return missing;
}

}  // namespace

bool AttachChangeLog(const Session& s, const QSqlDatabase& cn) {
    return attachDatabase(cn, s.strChngDbPath, kChangeLogSchema);
}

// Belongs after the caller's transaction has ended, since SQLite refuses to detach a database that
// a transaction still uses.
void DetachChangeLog(const QSqlDatabase& cn) {
    detachDatabase(cn, kChangeLogSchema);
}

// Only ordinary user ids are looked up: -1 is the built-in super user, and 0 gives an empty name.
QString ActivityUserName(const Session& s) {
    if (s.intUserId == -1) return kActivitySuperUser;
    if (s.intUserId == 0) return QString();
    return GetSqlText(s.cnSec, QStringLiteral("Select UserName from UserMst where UserId = ?"),
                      {s.intUserId});
}

bool SaveActivityLog(Session& s, Prompter& prompter, const QString& docClass, const QString& action,
                     const QString& prefix, int docNo, const QString& accountName,
                     const QDate& docDate, double amtOld, double amtNew,
                     const QSqlDatabase& inTransaction, const QDateTime& now) {
    // A valid connection means the caller has a transaction open and has already attached the log
    // with AttachChangeLog; otherwise the schema name in the statements would not resolve. The
    // caller then also does the commit or rollback.
    const bool joined = inTransaction.isValid();
    const QSqlDatabase cn = joined ? inTransaction : s.cnChng;
    const QString schema = joined ? kChangeLogSchema : QStringLiteral("main");
    const QString table = schema + QStringLiteral(".ActivityLog");
    const QString user = ActivityUserName(s);

    // A transaction of its own keeps the Max + 1 and the insert together
    // against another running copy.
    std::optional<Transaction> own;
    if (!joined) {
        own.emplace(cn);
        if (!own->active()) {
            showLogError(prompter, own->error());
            return false;
        }
    }
    const long long id =
        GetNextId(cn, QStringLiteral("Select Max(ActivityId) from ") + table, prompter,
                  QStringLiteral("SaveActivityLog"));
    if (id == 0) return false;  // GetNextId has shown the error

    // The insert names no columns, so these 14 values must follow the table's column order
    // exactly. The amounts come last because SQLite appends added columns at the end: a table with
    // 12 columns gets AmtOld as the 13th and AmtNew as the 14th.
    const QVariantList values = {id,
                                 s.intSelNewId,
                                 s.strCompName,
                                 docClass,
                                 action,
                                 prefix,
                                 docNo,
                                 docDate.toString(kDateForm),
                                 accountName,
                                 now.date().toString(kDateForm),
                                 now.time().toString(QStringLiteral("HH:mm")),
                                 user,
                                 amtOld,
                                 amtNew};
    const QString insert = QStringLiteral("Insert Into ") + table +
                           QStringLiteral(" values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QSqlError error;
    bool written = execSql(cn, insert, values, &error);
    if (!written) {
        // An older change log without the amount columns: add them, try once more.
        const QStringList missing = missingAmountColumns(cn, schema);
        if (!missing.isEmpty()) {
            bool altered = true;
            // After one failed ALTER the && skips the rest, so error still holds the reason that
            // is shown below.
            for (const QString& column : missing)
                altered = altered && execSql(cn,
                                             QStringLiteral("ALTER TABLE ") + table +
                                                 QStringLiteral(" ADD COLUMN ") + column +
                                                 QStringLiteral(" DOUBLE"),
                                             {}, &error);
            if (altered) written = execSql(cn, insert, values, &error);
        }
    }
    if (!written) {
        showLogError(prompter, DbError::from(error, cn));
        return false;
    }
    // Only a transaction begun here is committed; a joined one is left open for its owner.
    if (own && !own->commit()) {
        showLogError(prompter, own->error());
        return false;
    }
    return true;
}

}  // namespace hal
