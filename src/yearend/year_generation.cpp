#include "yearend/year_generation.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

#include "accounts/posting_definitions.h"
#include "company/entry_form_setting.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"

namespace hal::yearend {
namespace {

constexpr int kLargestId = 32767;  // year ids are 16-bit throughout the program

QString isoDay(const QDate& d) {
    return d.toString(Qt::ISODate);
}

void removeDatabaseFile(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

UserMessage generationFailure(const QString& text) {
    return {QStringLiteral("(Generating year) ") + text, kTitleInformation, MsgIcon::Information};
}

// A fresh year data file at `path`, made beside it first and then put in its
// place, so that a year made anew keeps its old file until the new one is whole.
// Empty when made, else why not.
QString makeYearFile(const QString& path) {
    const QString fresh = path + QStringLiteral(".new");
    removeDatabaseFile(fresh);
    const schema::UpgradeResult r = schema::createDatabaseFile(fresh, schema::Role::YearData);
    if (!r.ok || !QFileInfo::exists(fresh)) {
        const QString failure = QFileInfo(path).fileName() + QStringLiteral(": ") +
                                (r.failures.isEmpty() ? QStringLiteral("cannot be made.")
                                                      : r.failures.join(QStringLiteral("; ")));
        removeDatabaseFile(fresh);
        return failure;
    }
    // The old file's journal must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
    std::error_code ec;
    std::filesystem::rename(fresh.toStdString(), path.toStdString(), ec);
    if (ec) {
        const QString failure = QFileInfo(path).fileName() + QStringLiteral(": ") +
                                QString::fromStdString(ec.message());
        removeDatabaseFile(fresh);
        return failure;
    }
    return QString();
}

}  // namespace

Period CloseDateRange(const QDate& finYrTo) {
    return {finYrTo.addDays(1), finYrTo.addYears(1)};
}

Period NewPeriod(const QDate& finYrFr, const QDate& finYrTo, const YearChoice& choice) {
    switch (choice.kind) {
        case YearKind::Next:
            return {finYrTo.addDays(1),
                    choice.closeOnDate ? choice.closeDate : finYrTo.addYears(1)};
        case YearKind::Previous:
            return {finYrFr.addYears(-1), finYrFr.addDays(-1)};
        case YearKind::None:
            break;
    }
    return {};
}

std::optional<Refusal> ValidateNewPeriod(const Session& session, const Period& period,
                                         bool overwrite, ReusedYear& reused, WriteResult& st) {
    reused = {};
    if (!period.from.isValid() || !period.to.isValid() || period.to < period.from)
        return Refusal{UserMessage{kNegativePeriodMessage, kTitleValidation, MsgIcon::Information},
                       {}};
    // Every year of the company that shares a day with the new one: also a
    // year that starts before it and ends after it.
    QSqlQuery q = runQuery(session.cnSys,
                           QStringLiteral("SELECT OldId, OldFrDt, OldToDt, DbName FROM OldMst "
                                          "WHERE NewId = ? AND OldFrDt <= ? AND OldToDt >= ? "
                                          "ORDER BY OldId"),
                           {session.intSelNewId, isoDay(period.to), isoDay(period.from)});
    if (!q.isActive()) {
        st.fail(generationFailure(DbError::from(q.lastError(), session.cnSys).description));
        return std::nullopt;
    }
    bool refused = false;
    while (q.next()) {
        const bool samePeriod =
            q.value(1).toDate() == period.from && q.value(2).toDate() == period.to;
        if (overwrite && samePeriod && reused.oldId == 0) {
            reused.oldId = q.value(0).toInt();
            reused.dbName = q.value(3).toString().trimmed();
        } else {
            refused = true;
        }
    }
    if (refused) {
        reused = {};
        return Refusal{UserMessage{kYearGeneratedMessage, kYearGeneratedTitle, MsgIcon::Critical},
                       {}};
    }
    return std::nullopt;
}

GeneratedYear GenerateYear(Session& session, const Period& period, bool overwrite,
                           WriteResult& told) {
    GeneratedYear result;
    ReusedYear reused;
    WriteResult read;
    if (const std::optional<Refusal> refusal =
            ValidateNewPeriod(session, period, overwrite, reused, read)) {
        told.fail(refusal->message);
        return result;
    }
    if (!read) {
        told.take(read);
        return result;
    }

    const QSqlDatabase& cn = session.cnSys;
    QString failure;
    std::optional<UserMessage> report;
    {
        Transaction t(cn);
        if (!t.active()) {
            failure = t.error().description;
        } else {
            WriteResult st;
            RowWriter w(cn);
            const int oldId =
                reused.oldId
                    ? reused.oldId
                    : int(w.nextKey(QStringLiteral("OldMst"), QStringLiteral("OldId"), st));
            QString dbName = reused.dbName;
            // A year made anew keeps its file name, unless the stored one
            // names no file of the data folder alone.
            if (dbName.isEmpty() || session.yearFilePath(dbName).isEmpty())
                dbName =
                    NewYearFileName(cn, session.dataFolder(), session.intSelNewId, oldId, told);
            RowValues row;
            row.set(QStringLiteral("NewId"), session.intSelNewId)
                .set(QStringLiteral("OldFrDt"), period.from)
                .set(QStringLiteral("OldToDt"), period.to)
                .set(QStringLiteral("DbName"), dbName)
                .set(QStringLiteral("OldRes1"), QStringLiteral("00"));
            bool ok = bool(st);
            if (!ok) {
                report = st.report;
                failure = st.message();
            } else if (oldId > kLargestId) {
                failure = QStringLiteral("Year id beyond 32767.");
                ok = false;
            } else {
                if (reused.oldId) {
                    ok = w.updateRow(QStringLiteral("OldMst"), QStringLiteral("OldId"), oldId, row,
                                     st);
                } else {
                    row.set(QStringLiteral("OldId"), oldId);
                    ok = w.insertRow(QStringLiteral("OldMst"), row, st);
                }
                if (!ok) failure = st.message();
            }
            const QString path = session.yearFilePath(dbName);
            if (ok && path.isEmpty()) {
                failure = dbName + QStringLiteral(": not a file name in the data folder.");
                ok = false;
            }
            if (ok) {
                const QString notMade = makeYearFile(path);
                if (!notMade.isEmpty()) {
                    failure = notMade;
                    ok = false;
                }
            }
            if (ok && !t.commit()) {
                failure = t.error().description;
                // A new year's file goes with its row; a year made anew has
                // its new (empty) file, as asked, and its row as it was.
                if (!reused.oldId) removeDatabaseFile(path);
                ok = false;
            }
            if (ok) result = {true, oldId, dbName};
        }
    }
    if (!result.ok) {
        told.fail(report ? *report : generationFailure(failure));
        return result;
    }
    // The new year opens the entry screens the selected year opens and posts
    // its bills to the same accounts. The year stands whatever this gives: a
    // failure is told and the choices can be made under Entry Form Setting
    // and Accounts Posting Setting.
    told.noteFailure(writeInTransaction(session.cnSet, [&](RowWriter& w, WriteResult& st) {
        if (entryform::CopyFormChoices(w, session.intSelNewId, session.intSelOldId, result.oldId,
                                       st))
            CopyDefinitions(w, session.intSelNewId, session.intSelOldId, result.oldId, period.from,
                            period.to, st);
    }));
    return result;
}

}  // namespace hal::yearend
