/*
 * Reads another data folder for a merge: it tests for the system file, opens files read-only,
 * lists companies with their years and words a year for display. Stored dates are read from their
 * first ten characters as ISO dates and written out with English month names. The one function
 * that writes, EnsureTdsAccount, works on the session's own masters and not on the source.
 */
#include "transfer/merge_source.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal::transfer {

namespace {

// The C locale keeps month names English whatever the user's settings: 1 April 2023 with
// dd-MMM-yyyy gives 01-Apr-2023. An invalid date gives an empty text.
QString englishDate(const QDate& d, const QString& format) {
    return QLocale::c().toString(d, format);
}

}  // namespace

// The blank test matters because QDir takes an empty path as the current directory, which could
// hold a system file of its own.
bool holdsSystemFile(const QString& folder) {
    return !folder.trimmed().isEmpty() && QFileInfo(QDir(folder).filePath(files::kSystem)).isFile();
}

QSqlDatabase openSourceFile(const QString& connectionName, const QString& path) {
    // Opening again under the same name replaces the earlier connection, so choosing a second
    // source does not collide with the first.
    if (QSqlDatabase::contains(connectionName)) closeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs()));
    if (QFileInfo(path).isFile()) db.open();
    return db;
}

QList<SourceCompany> ReadSourceCompanies(const QSqlDatabase& sys, WriteResult& st) {
    QList<SourceCompany> out;
    QSqlQuery companies =
        runQuery(sys, QStringLiteral("SELECT NewId, NewName FROM NewMst ORDER BY NewName"));
    if (!companies.isActive()) {
        st.fail(UserMessage{QStringLiteral("(Merging) ") + companies.lastError().text(),
                            kTitleInformation, MsgIcon::Information});
        return out;
    }
    while (companies.next())
        out << SourceCompany{companies.value(0).toInt(), companies.value(1).toString(), {}};
    for (SourceCompany& c : out) {
        QSqlQuery years = runQuery(
            sys,
            QStringLiteral("SELECT OldId, OldFrDt, OldToDt FROM OldMst WHERE NewId = ? ORDER BY "
                           "OldFrDt"),
            {c.newId});
        // The cut to ten characters drops a time part: "2023-04-01 00:00:00" is read as
        // 2023-04-01.
        while (years.next())
            c.years << SourceYear{
                years.value(0).toInt(),
                QDate::fromString(years.value(1).toString().left(10), Qt::ISODate),
                QDate::fromString(years.value(2).toString().left(10), Qt::ISODate)};
    }
    return out;
}

QString sourceYearText(const SourceYear& year) {
    const QString format = QStringLiteral("dd/MMM/yyyy");
    return QStringLiteral("From   ") + englishDate(year.from, format) + QStringLiteral("  To  ") +
           englishDate(year.to, format);
}

QString sourceLabel(const QSqlDatabase& sys, int companyId, int yearId, WriteResult& st) {
    const QString name = GetSqlText(
        sys, QStringLiteral("SELECT NewName FROM NewMst WHERE NewId = ?"), {companyId}, st);
    QSqlQuery year = runQuery(
        sys, QStringLiteral("SELECT OldFrDt, OldToDt FROM OldMst WHERE OldId = ?"), {yearId});
    const QString format = QStringLiteral("dd-MMM-yyyy");
    QString from, to;
    // When the year is not found both dates stay empty, and the label ends in "(From   To )".
    if (year.next()) {
        from =
            englishDate(QDate::fromString(year.value(0).toString().left(10), Qt::ISODate), format);
        to = englishDate(QDate::fromString(year.value(1).toString().left(10), Qt::ISODate), format);
    }
    return name + QStringLiteral("  \n (From ") + from + QStringLiteral("  To ") + to +
           QStringLiteral(")");
}

WriteResult EnsureTdsAccount(Session& session) {
    return writeInTransaction(session.cnMst, [&](RowWriter& w, WriteResult& st) {
        // Lookup and insert share one transaction. The test goes by the id alone, so a row 29 of
        // any name is left untouched, and a failed lookup also stops before the insert.
        if (w.firstRow(QStringLiteral("SELECT ActId FROM ActMst WHERE ActId = 29"), {}, st) || !st)
            return;
        RowValues row;
        row.set(QStringLiteral("ActId"), 29)
            .set(QStringLiteral("NewId"), session.intSelNewId)
            .set(QStringLiteral("OldId"), session.intSelOldId)
            .set(QStringLiteral("ActName"), QStringLiteral("TDS"))
            .set(QStringLiteral("ActType"), QStringLiteral("LIAB"))
            .set(QStringLiteral("ActGrpId"), 24)
            .set(QStringLiteral("ActUsrCode1"), QStringLiteral(""))
            .set(QStringLiteral("ActUsrCode2"), 0)
            .set(QStringLiteral("Mstts"), 2);
        w.insertRow(QStringLiteral("ActMst"), row, st);
    });
}

}  // namespace hal::transfer
