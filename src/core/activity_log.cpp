/*
 * Writes one activity row, either through the caller's open transaction or in a transaction begun
 * here on the session's change log connection. The choice made at the top of SaveActivityLog sets
 * the connection, the schema name and who commits, and the later steps are the same for both ways.
 * A caller that joins must attach the change log first, then begin its transaction, and detach
 * only after that has ended.
 */
#include "core/activity_log.h"
#include "core/result_notes.h"

#include <QSet>
#include <QSqlQuery>
#include <optional>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

namespace {

const QString kDateForm = QStringLiteral("dd-MM-yyyy");

UserMessage logError(const DbError& e) {
    return {QStringLiteral("(SaveActivityLog) ") + QString::number(e.number) + QLatin1Char('-') +
                e.description,
            QStringLiteral("Information"), MsgIcon::Information};
}

// The amount columns the table lacks, in the order they are added.
QStringList missingAmountColumns(const QSqlDatabase& cn, const QString& schema) {
    // Column 1 of each table_info row is the column's name. Names are compared in lower case
    // because SQLite ignores letter case in them, so an existing "amtold" is not added a second
    // time.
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

void DetachChangeLog(const QSqlDatabase& cn) {
    detachDatabase(cn, kChangeLogSchema);
}

QString ActivityUserName(const Session& s, WriteResult& st) {
    // Both special ids are answered before the read, so UserMst is asked only for other ids.
    if (s.intUserId == -1) return kActivitySuperUser;
    if (s.intUserId == 0) return QString();
    return GetSqlText(s.cnSec, QStringLiteral("Select UserName from UserMst where UserId = ?"),
                      {s.intUserId}, st);
}

WriteResult SaveActivityLog(Session& s, const QString& docClass, const QString& action,
                            const QString& prefix, int docNo, const QString& accountName,
                            const QDate& docDate, double amtOld, double amtNew,
                            const QSqlDatabase& inTransaction, const QDateTime& now) {
    const bool joined = inTransaction.isValid();
    const QSqlDatabase& cn = joined ? inTransaction : s.cnChng;
    // "main" is SQLite's own name for the file a connection was opened on. The table is therefore
    // main.ActivityLog on cnChng and chnglog.ActivityLog on a joined connection, where a bare name
    // could find a table of another file.
    const QString schema = joined ? kChangeLogSchema : QStringLiteral("main");
    const QString table = schema + QStringLiteral(".ActivityLog");
    WriteResult st;
    // A user name that cannot be read is told, and the row is written without it.
    WriteResult userRead;
    const QString user = ActivityUserName(s, userRead);
    st.noteFailure(userRead);

    // A failure that already carries a report keeps it; otherwise the report is built from the
    // number and description in st.error. Each failing return after this point goes through here.
    auto fail = [&st]() {
        if (!st.report) st.report = logError(st.error);
        return st;
    };
    // A transaction of its own keeps the Max + 1 and the insert together
    // against another running copy.
    std::optional<Transaction> own;
    if (!joined) {
        own.emplace(cn);
        // The comma records the failure in st first, and what is returned is the result of fail().
        if (!own->active()) return st.fail(own->error()), fail();
    }
    {
        RowWriter w(cn);
        // The highest id is read inside the transaction the insert uses, so it must not be moved
        // above the begin.
        const long long id = w.nextId(QStringLiteral("Select Max(ActivityId) from ") + table, {},
                                      st, QStringLiteral("SaveActivityLog"));
        if (!st) return fail();
        // An older change log without the amount columns gets them first.
        for (const QString& column : missingAmountColumns(cn, schema))
            w.exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") +
                       column + QStringLiteral(" DOUBLE"),
                   {}, st);
        w.insertRow(
            table,
            RowValues()
                .set(QStringLiteral("ActivityId"), id)
                .set(QStringLiteral("NewId"), s.intSelNewId)
                .set(QStringLiteral("NewName"), s.strCompName)
                .set(QStringLiteral("DocType"), docClass)
                .set(QStringLiteral("Action"), action)
                .set(QStringLiteral("DocPref"), prefix)
                .set(QStringLiteral("DocNo"), docNo)
                .set(QStringLiteral("DocDate"), docDate.toString(kDateForm))
                .set(QStringLiteral("ActName"), accountName)
                .set(QStringLiteral("ActionDate"), now.date().toString(kDateForm))
                .set(QStringLiteral("ActionTime"), now.time().toString(QStringLiteral("HH:mm")))
                .set(QStringLiteral("UserName"), user)
                .set(QStringLiteral("AmtOld"), amtOld)
                .set(QStringLiteral("AmtNew"), amtNew),
            st);
    }
    // Catches a failed column change as well as a failed insert, before anything is committed.
    if (!st) return fail();
    // When joined, own is empty and the commit is left to the caller.
    if (own && !own->commit()) return st.fail(own->error()), fail();
    return st;
}

}  // namespace hal
