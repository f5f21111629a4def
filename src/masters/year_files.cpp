/*
 * Reads the list of a company's years from the system database and opens the data files behind it,
 * one connection per file. Two kinds of work rest on this. One finds the year that ends the day
 * before a date and lends its database to a caller; the other walks through the years looking for
 * rows that still refer to a master id. Throughout, an absent year is kept apart from a failed
 * read: absence leaves the caller's result alone, while a failure puts a message in it.
 */
#include "masters/year_files.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/query.h"
#include "core/session.h"
#include "masters/master_messages.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {

namespace {
// Gives each connection a number of its own, YearCheck0, YearCheck1 and so on. Qt keeps
// connections by name, and adding one under a name in use replaces the older, so two objects alive
// together must not share a name.
QAtomicInt connectionCount;
}  // namespace

std::optional<QList<YearFile>> CompanyYearFiles(const Session& session, WriteResult& st) {
    return CompanyYearFilesOf(session, session.intSelNewId, st);
}

std::optional<QList<YearFile>> CompanyYearFilesOf(const Session& session, int companyId,
                                                  WriteResult& st) {
    QSqlQuery q = runQuery(
        session.cnSys,
        QStringLiteral("SELECT OldId, DbName, OldFrDt, OldToDt FROM OldMst WHERE NewId = ? "
                       "ORDER BY OldId"),
        {companyId});
    if (!q.isActive()) {
        DbError e = DbError::from(q.lastError(), session.cnSys);
        e.description = q.lastError().text();  // the reason as the callers word it
        st.fail(e);
        return std::nullopt;
    }
    QList<YearFile> out;
    // The dates are stored as text and cut to ten characters, so "2024-03-31 00:00:00" reads as 31
    // March 2024. Text that does not start with an ISO date gives an invalid QDate, not a failure.
    while (q.next())
        out.append({q.value(0).toInt(), ZTISNullStr(q.value(1)),
                    QDate::fromString(ZTISNullStr(q.value(2)).left(10), Qt::ISODate),
                    QDate::fromString(ZTISNullStr(q.value(3)).left(10), Qt::ISODate)});
    return out;
}

// Ends in one of three states: open; not open with an empty readError_, when there is no usable
// path or the file did not open; or not open with the probe's reason in readError_. Callers word
// their message by that difference.
YearFileConnection::YearFileConnection(const Session& session, const YearFile& year) {
    name_ = session.connectionName(
        QStringLiteral("YearCheck%1").arg(connectionCount.fetchAndAddRelaxed(1)));
    const QString path = session.yearFilePath(year.dbName);
    if (path.isEmpty()) return;
    db_ = openDatabase(name_, path, OpenMode::MustExist);
    if (!db_.isOpen()) return;
    // A file that is not a database opens all the same; its first read fails.
    QSqlQuery probe = runQuery(db_, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    if (!probe.isActive()) {
        readError_ = probe.lastError().text();
        return;
    }
    open_ = true;
}

YearFileConnection::~YearFileConnection() {
    if (db_.isValid()) db_.close();
    // Qt wants no QSqlDatabase handle left on a connection when it is removed, so the member is
    // emptied before the name is closed. For the same reason a copy taken from db() must not
    // outlive this object.
    db_ = QSqlDatabase();
    closeDatabase(name_);
}

std::optional<YearFile> PreviousYearFile(const Session& session, const QDate& date, int companyId,
                                         const QString& label, WriteResult& st) {
    WriteResult read;
    const auto years = CompanyYearFilesOf(session, companyId, read);
    if (!years) {
        st.fail(UserMessage{label + read.error.description, QStringLiteral("Information message"),
                            MsgIcon::Information});
        return std::nullopt;
    }
    // A year fits when its last day is exactly this one: for 1 April 2024 it must end on 31 March
    // 2024, and one ending on 30 March is passed over. If two fit, the one with the lower OldId is
    // returned.
    const QDate dayBefore = date.addDays(-1);
    for (const YearFile& year : *years)
        if (year.to == dayBefore) return year;
    return std::nullopt;
}

// False also when the list could not be read, so a caller that must tell the two apart looks at
// st.
bool HasPreviousYear(const Session& session, const QDate& date, int companyId, WriteResult& st) {
    return PreviousYearFile(session, date, companyId,
                            QStringLiteral("(Util-01/20 Check Last Year) "), st)
        .has_value();
}

std::unique_ptr<YearFileConnection> OpenPreviousYearDb(const Session& session, const QDate& date,
                                                       int companyId, WriteResult& st) {
    const auto year = PreviousYearFile(session, date, companyId,
                                       QStringLiteral("(Util-01/19 Last connection) "), st);
    // A null pointer with st not failed means there is no earlier year; after a failed list read,
    // st already carries the message.
    if (!year) return nullptr;
    auto cn = std::make_unique<YearFileConnection>(session, *year);
    if (!cn->isOpen()) {
        // The year is listed but its file cannot be read: the caller is told,
        // not left to take it for a first year.
        const QString why = cn->readError().isEmpty() ? QStringLiteral("File ") + year->dbName +
                                                            QStringLiteral(" not found")
                                                      : cn->readError();
        st.fail(UserMessage{QStringLiteral("(Util-01/19 Last connection) ") + why,
                            QStringLiteral("Information message"), MsgIcon::Information});
        return nullptr;
    }
    return cn;
}

PreviousYearReader SelectedPreviousYear(const Session& session, WriteResult& told) {
    // The session and `told` are captured by reference, and the year is looked up at each call, so
    // a change of company or of dtFinYrFr is followed.
    return [&session, &told](const std::function<void(const QSqlDatabase&)>& read) {
        WriteResult opened;
        const auto previous =
            OpenPreviousYearDb(session, session.dtFinYrFr, session.intSelNewId, opened);
        told.noteFailure(opened);
        if (!previous) return false;
        // The connection closes when this call returns, so `read` must finish its queries inside
        // and keep no handle.
        read(previous->db());
        return true;
    };
}

UserMessage YearFileMissing(const YearFile& year) {
    return {QStringLiteral("File ") + year.dbName + QStringLiteral(" not found"),
            masters::kTitleFileMissing, MsgIcon::Critical};
}

UsageResult YearFileReady(const YearFileConnection& cn, const YearFile& year, WriteResult& st) {
    // Free here means no more than "go on with the checks"; nothing has been searched yet.
    if (cn.isOpen()) return UsageResult::Free;
    if (!cn.readError().isEmpty()) {
        st.fail(UsageCheckFailed(year.dbName + QStringLiteral(": ") + cn.readError()));
        return UsageResult::Failed;
    }
    st.fail(YearFileMissing(year));
    return UsageResult::FileMissing;
}

UserMessage UsageCheckFailed(const QString& why) {
    return {QStringLiteral("Can't Delete. Whether some transactions use this entry could "
                           "not be checked: ") +
                why,
            masters::kTitleValidationCapital, MsgIcon::Critical};
}

UsageResult YearFilesUse(const Session& session, const QList<YearReference>& references,
                         long long id, WriteResult& st) {
    WriteResult read;
    const std::optional<QList<YearFile>> years = CompanyYearFiles(session, read);
    if (!years) {
        st.fail(UsageCheckFailed(read.error.description));
        return UsageResult::Failed;
    }
    // The years are taken in OldId order and the first decisive answer ends the walk. A missing
    // file in an early year therefore gives FileMissing even if a later year holds a row with the
    // id. Each connection closes before the next year is opened.
    for (const YearFile& year : *years) {
        YearFileConnection cn(session, year);
        if (const UsageResult ready = YearFileReady(cn, year, st); ready != UsageResult::Free)
            return ready;
        for (const YearReference& r : references) {
            if (!tableExists(cn.db(), r.table) || !cn.db().record(r.table).contains(r.column))
                continue;
            // SQL cannot bind table and column names, so they are written into the text and must
            // be plain identifiers; the id is bound. One matching row settles the question, hence
            // LIMIT 1.
            QSqlQuery q = runQuery(
                cn.db(),
                QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(r.table, r.column),
                {id});
            if (!q.isActive()) {
                st.fail(UsageCheckFailed(q.lastError().text()));
                return UsageResult::Failed;
            }
            if (q.next()) return UsageResult::Used;
        }
    }
    return UsageResult::Free;
}

}  // namespace hal
