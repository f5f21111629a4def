/*
 * Creates a company with its first financial year, and holds the small rules for periods, file
 * names and states that go with it. CreateCompany checks the input, reads the list of templates
 * and then opens one transaction on the system database. Within it the ids are drawn, the two rows
 * inserted, the files made, the masters stamped and the settings written, and the commit comes
 * last. The files are outside that transaction, so their paths are collected on the way and
 * deleted when a step fails.
 */
#include "company/company.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "company/company_select.h"
#include "company/new_company_settings.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "schema/schema.h"

namespace hal {
namespace {

using schema::Role;

constexpr int kLargestId = 32767;  // the selected ids are 16-bit throughout the program

// The options a new company starts with (NewMst.NewRes1): "Pick up taxes
// from master definition." (position 25) is on, so that lines loaded from
// links take the products' GST; the positions before it hold "0", as a save
// of the preferences fills them.
const QString kNewCompanyOptions = postext::writeText(QString(), 25, QStringLiteral("1"));

// Tables of a new masters file whose template rows belong to the new company.
const QStringList kStampedTables = {"ActMst",    "ActGrpMst", "PrdCaption", "PrdFld",  "PrdMst",
                                    "PrdGrpMst", "PrdGrpMn",  "PrdMst1",    "PrdMst2", "PrdMst3",
                                    "PrdMst4",   "PrdMst5",   "PrtyWRate",  "MsgMst"};

// The number stays -1 when the cause is no database error, such as a file that could not be made
// or an id beyond the limit; the user then sees -1 before the description.
struct Failure {
    int number = -1;
    QString description;
};

Failure failureOf(const QSqlError& e, const QSqlDatabase& db) {
    DbError d = DbError::from(e, db);
    return {d.number, d.description};
}

UserMessage createErrorMessage(const Failure& f) {
    return {QStringLiteral("Following error occured while creating new company, Try "
                           "again or else install once more.\r\n\r\n") +
                QString::number(f.number) + QLatin1Char(' ') + f.description,
            QStringLiteral("Critical error"), MsgIcon::Critical};
}

// The first suffix is empty and stands for the database itself; the others are the companion files
// SQLite keeps beside it. They have to go too, since a journal left behind could be taken for that
// of a new database of the same name. A file that does not exist is no error here.
void removeDatabaseFile(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// The whole name has to match, with blanks around it and letter case set aside. A name that
// matches no template gives nullopt, and makeFiles then makes no file for it.
std::optional<Role> roleOfTemplate(const QString& name) {
    using namespace schema::templates;
    const std::pair<const QString*, Role> known[] = {
        {&kMasters, Role::Masters},           {&kYearData, Role::YearData},
        {&kPrintFormats, Role::PrintFormats}, {&kCompanySettings, Role::CompanySettings},
        {&kSecurity, Role::Security},         {&kCodes, Role::Codes}};
    for (const auto& [file, role] : known)
        if (name.trimmed().compare(*file, Qt::CaseInsensitive) == 0) return role;
    return std::nullopt;
}

// The template names of the company creation list of the settings database.
bool readCreationList(Session& session, QStringList* templates, Failure* failure) {
    // Qt knows connections by name, and adding one under a name in use replaces the old one; the
    // counter gives each call a name of its own.
    static QAtomicInt counter;
    const QString name = session.connectionName(
        QStringLiteral("CompInfoSettings%1").arg(counter.fetchAndAddRelaxed(1)));
    bool ok = true;
    {
        // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, so both
        // live in this inner block, which ends before closeDatabase.
        QSqlDatabase db = openDatabase(name, session.strSettingsDbPath, OpenMode::MustExist);
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT FrFile FROM Files WHERE MdlId = 12 AND "
                                                  "FileType = '1'"));
        if (q.lastError().isValid() || !db.isOpen()) {
            *failure = failureOf(q.lastError(), db);
            // If the file did not open, the cause is in the connection's own error and not in the
            // query's.
            if (!db.isOpen()) failure->description = db.lastError().text();
            ok = false;
        }
        while (q.next()) templates->append(q.value(0).toString());
    }
    closeDatabase(name);
    return ok;
}

// Makes the files of the new company and year; every made file is listed in
// *made so that a failed creation can take them away again.
bool makeFiles(Session& session, const QStringList& templates, int n, const QString& yearDbName,
               QStringList* made, Failure* failure) {
    // Makes one file and is harmless to call again for the same one: a path already in the list
    // counts as done. Without that check a second call would delete the file just made, because
    // whatever lies at the path is removed first.
    auto make = [&](const QString& fileName, Role role) {
        const QString path = session.pathOf(fileName);
        if (made->contains(path)) return true;
        removeDatabaseFile(path);
        // Listed before it is made, so that a file left half made by a failure is deleted as well.
        made->append(path);
        schema::UpgradeResult r = schema::createDatabaseFile(path, role, n);
        // A good result alone is not enough; the file must also be found on disk.
        if (!r.ok || !QFileInfo::exists(path)) {
            failure->description = fileName + QStringLiteral(": ") +
                                   (r.failures.isEmpty() ? QStringLiteral("cannot be made.")
                                                         : r.failures.join(QStringLiteral("; ")));
            return false;
        }
        return true;
    };
    for (const QString& t : templates) {
        std::optional<Role> role = roleOfTemplate(t);
        if (role && *role == Role::YearData) {
            // The year file takes the name the caller chose, because the same name goes into the
            // DbName column of the year's row.
            if (!make(yearDbName, Role::YearData)) return false;
        } else if (role) {
            // Never an empty name here: apart from the year data, each role that roleOfTemplate
            // returns has a file name in CompanyFileForTemplate.
            if (!make(CompanyFileForTemplate(t, n), *role)) return false;
        }
        // Asked for on each pass, but made only once, as make skips a listed path. The company
        // thus gets its code database even when the list does not name that template.
        if (!make(files::codes(n), Role::Codes)) return false;
    }
    // Company selection opens the change log along with the other files.
    return make(files::changeLog(n), Role::ChangeLog);
}

// Writes the new company's id into the template rows of its masters file, so makeFiles must have
// run before. The updates have no WHERE clause, as the file belongs to this company alone: for
// company 7 each row of ActMst gets NewId 7.
bool stampMasters(Session& session, int n, Failure* failure) {
    static QAtomicInt counter;
    const QString name =
        session.connectionName(QStringLiteral("CompInfoMst%1").arg(counter.fetchAndAddRelaxed(1)));
    bool ok = true;
    {
        QSqlDatabase db =
            openDatabase(name, session.pathOf(files::masters(n)), OpenMode::MustExist);
        // This transaction is on the masters file and separate from the one on the system
        // database. Once committed it is not undone by a rollback there; a later failure is made
        // good by deleting the file.
        Transaction t(db);
        if (!t.active()) {
            failure->number = t.error().number;
            failure->description = t.error().description;
            ok = false;
        }
        for (const QString& table : kStampedTables) {
            // After the first failure the remaining tables are passed over, and so is a table that
            // the file does not have.
            if (!ok || !tableExists(db, table)) continue;
            QSqlError e;
            // Table names come from the fixed list above.
            if (!execSql(db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET NewId = ?"),
                         {n}, &e)) {
                *failure = failureOf(e, db);
                ok = false;
            }
        }
        if (ok && !t.commit()) {
            failure->number = t.error().number;
            failure->description = t.error().description;
            ok = false;
        }
    }
    closeDatabase(name);
    return ok;
}

}  // namespace

bool NoCompanyDefined(const QSqlDatabase& cnSys, WriteResult& st) {
    return !RecordExists(cnSys, QStringLiteral("SELECT NewId FROM NewMst"), {}, st);
}

// January to March belong to the year that began the April before: 15 February 2024 gives 1 April
// 2023 to 31 March 2024, while 1 April 2024 already gives the period ending 31 March 2025.
Period DefaultPeriod(const QDate& today) {
    const int y = today.month() >= 4 ? today.year() : today.year() - 1;
    return {QDate(y, 4, 1), QDate(y + 1, 3, 31)};
}

// From 1 April 2023 this gives 31 March 2024. A start on 29 February 2024 gives 27 February 2025,
// because addYears falls back to 28 February in a year without the 29th.
QDate LatestPeriodEnd(const QDate& from) {
    return from.addYears(1).addDays(-1);
}

// The latest end itself is still allowed: from 1 April 2023, 31 March 2024 passes and 1 April 2024
// is too long.
bool PeriodTooLong(const QDate& from, const QDate& to) {
    return to > LatestPeriodEnd(from);
}

QString NewYearFileName(const QSqlDatabase& cnSys, const QString& dataFolder, int companyId,
                        int yearId, WriteResult& notes) {
    // A name is taken when a file has it or a year's row has it. The row counts even if its file
    // is gone, since two years must not share a DbName. Both sides are compared in upper case.
    auto taken = [&](const QString& name) {
        if (QFileInfo::exists(QDir(dataFolder).filePath(name))) return true;
        WriteResult read;
        const bool used =
            RecordExists(cnSys, QStringLiteral("SELECT OldId FROM OldMst WHERE UCase(DbName) = ?"),
                         {name.toUpper()}, read);
        notes.noteFailure(read);
        return used;
    };
    const QString plain = files::yearData(companyId, yearId);
    if (!taken(plain)) return plain;
    const QString base = QStringLiteral("T%1_%2").arg(companyId).arg(yearId);
    QString name = base + QStringLiteral(".sdb");
    // Company 1 and year 23 try T1_23.sdb first, then T1_23_2.sdb, T1_23_3.sdb and so on up to the
    // first free name.
    for (int i = 2; taken(name); ++i) name = base + QStringLiteral("_%1.sdb").arg(i);
    return name;
}

QString CompanyFileForTemplate(const QString& templateName, int companyId) {
    std::optional<Role> role = roleOfTemplate(templateName);
    if (!role) return {};
    switch (*role) {
        case Role::Masters:
            return files::masters(companyId);
        case Role::PrintFormats:
            return files::printFormats(companyId);
        case Role::CompanySettings:
            return files::companySettings(companyId);
        case Role::Security:
            return files::security(companyId);
        case Role::Codes:
            return files::codes(companyId);
        // The year data template ends up here, as its file name needs a year id besides the
        // company id.
        default:
            return {};
    }
}

RowValues CompanyRow(const CompanyInfo& info) {
    RowValues r;
    r.set(QStringLiteral("NewName"), info.NewName)
        .set(QStringLiteral("NewSName"), info.NewSName)
        .set(QStringLiteral("NewAdd1"), info.NewAdd1)
        .set(QStringLiteral("NewAdd2"), info.NewAdd2)
        .set(QStringLiteral("NewCity"), info.NewCity)
        .set(QStringLiteral("NewZip"), info.NewZip)
        .set(QStringLiteral("NewState"), info.NewState)
        .set(QStringLiteral("NewPhone"), info.NewPhone)
        .set(QStringLiteral("NewFax"), info.NewFax)
        .set(QStringLiteral("NewEmail"), info.NewEmail)
        .set(QStringLiteral("NewURL"), info.NewURL)
        .set(QStringLiteral("NewCoType"), QString(""))
        .set(QStringLiteral("NewBType"), QString(""))
        .set(QStringLiteral("NewROAdd1"), info.NewROAdd1)
        .set(QStringLiteral("NewROAdd2"), info.NewROAdd2)
        .set(QStringLiteral("NewROCity"), info.NewROCity)
        .set(QStringLiteral("NewROZip"), info.NewROZip)
        .set(QStringLiteral("EccNo"), info.EccNo)
        .set(QStringLiteral("ExRegNo"), info.ExRegNo)
        .set(QStringLiteral("ExRange"), info.ExRange)
        .set(QStringLiteral("ExDiv"), info.ExDiv)
        .set(QStringLiteral("ExComm"), info.ExComm)
        .set(QStringLiteral("CSTNo"), info.CSTNo)
        .set(QStringLiteral("SSTNo"), info.SSTNo)
        .set(QStringLiteral("LBTNo"), info.LBTNo);
    return r;
}

// The first match wins, so " goa " finds an entry named "Goa". The index is that of the list
// passed in and holds only as long as that list keeps its order.
int GstStateIndex(const QList<GstState>& states, const QString& storedState) {
    const QString wanted = storedState.trimmed();
    for (int i = 0; i < states.size(); ++i)
        if (states.at(i).name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString StateCodeToWrite(const QString& chosenCode) {
    return chosenCode.isEmpty() ? QStringLiteral(" ") : chosenCode;
}

bool CompanyNameMissing(const QString& name) {
    return name.trimmed().isEmpty();
}

UserMessage EnterCompanyNameMessage() {
    return {QStringLiteral("Enter Company Name."), kTitleValidation, MsgIcon::Information};
}

CreateResult CreateCompany(Session& session, const CompanyInfo& info) {
    CreateResult result;
    WriteResult& told = result.told;
    // The period limit is the save's own first check; the name and a
    // period that ends before it begins are refused after it.
    if (PeriodTooLong(info.from, info.to)) {
        result.outcome = CreateOutcome::BadPeriod;
        told.fail(UserMessage{kPeriodTooLongMessage, kTitleValidation, MsgIcon::Information});
        return result;
    }
    // An end on the same day as the start is accepted, which makes a period of one day.
    if (!info.from.isValid() || !info.to.isValid() || info.to < info.from) {
        result.outcome = CreateOutcome::BadPeriod;
        told.fail(UserMessage{QStringLiteral("The accounting period ends before it begins."),
                              kTitleValidation, MsgIcon::Information});
        return result;
    }
    if (CompanyNameMissing(info.NewName)) {
        result.outcome = CreateOutcome::EmptyName;
        told.fail(EnterCompanyNameMessage());
        return result;
    }

    Failure failure;
    QStringList templates;
    // The outcome is already Failed from its default, so this return only has to add the message.
    // Nothing has been written yet.
    if (!readCreationList(session, &templates, &failure)) {
        told.fail(createErrorMessage(failure));
        return result;
    }
    // The list could be read but is empty; this gets an outcome of its own because the caller has
    // to treat it differently from a failed creation.
    if (templates.isEmpty()) {
        result.outcome = CreateOutcome::NoFilesList;
        told.fail(
            UserMessage{QStringLiteral("Software has encountered a sever error of settings!\r\n"
                                       "Either you install the software once more or contact "
                                       "the vendor of software."),
                        kTitleCritical, MsgIcon::Critical});
        return result;
    }

    if (!session.cnSys.isOpen()) session.OpenSystemConnections();
    const QSqlDatabase& cn = session.cnSys;
    QStringList made;
    bool ok = false;
    std::optional<UserMessage> keyFailure;  // a key read fails in the library's own form
    {
        // The transaction lives only in this block, so it is over before the files are deleted on
        // failure and before the selection is dropped on success.
        Transaction t(cn);
        if (!t.active()) {
            failure = {t.error().number, t.error().description};
        } else {
            // Collects the errors of both key reads, which are then checked once, before either id
            // is used.
            WriteResult keys;
            RowWriter ids(cn);
            const long long newId =
                ids.nextKey(QStringLiteral("NewMst"), QStringLiteral("NewId"), keys);
            const long long oldId =
                ids.nextKey(QStringLiteral("OldMst"), QStringLiteral("OldId"), keys);
            if (!keys) {
                // The ids are still long long here, so the limit is checked before they are
                // narrowed to int: 32767 is accepted and 32768 refused.
                keyFailure = keys.report;
            } else if (newId > kLargestId || oldId > kLargestId) {
                failure.description = QStringLiteral("Company or year id beyond 32767.");
            } else {
                result.newId = int(newId);
                result.oldId = int(oldId);
                // A failed look-up goes into told without stopping the creation, so told can hold
                // a note even when the outcome is Created.
                result.yearDbName =
                    NewYearFileName(cn, session.dataFolder(), result.newId, result.oldId, told);
                WriteResult st;
                RowWriter w(cn);
                // The LBT number is written with one blank after it.
                RowValues company = CompanyRow(info);
                company.set(QStringLiteral("NewId"), result.newId)
                    .set(QStringLiteral("NewRes1"), kNewCompanyOptions)
                    .set(QStringLiteral("NewRes2"), QString(""))
                    .set(QStringLiteral("LBTNo"), info.LBTNo.trimmed() + QLatin1Char(' '))
                    .set(QStringLiteral("StateCode"), StateCodeToWrite(info.StateCode));
                RowValues year;
                year.set(QStringLiteral("OldId"), result.oldId)
                    .set(QStringLiteral("NewId"), result.newId)
                    .set(QStringLiteral("OldFrDt"), info.from)
                    .set(QStringLiteral("OldToDt"), info.to)
                    .set(QStringLiteral("DbName"), result.yearDbName)
                    .set(QStringLiteral("OldRes1"), QString(""));
                // The year's row is tried only after the company's row went in, and both share st,
                // so st.error belongs to the insert that failed.
                ok = w.insertRow(QStringLiteral("NewMst"), company, st) &&
                     w.insertRow(QStringLiteral("OldMst"), year, st);
                if (!ok) failure = {st.error.number, st.error.description};
                // From here each step runs only if the ones before it succeeded, which keeps the
                // first failure as the one that is told. The order matters: stampMasters opens the
                // masters file that makeFiles creates.
                ok = ok && makeFiles(session, templates, result.newId, result.yearDbName, &made,
                                     &failure);
                ok = ok && stampMasters(session, result.newId, &failure);
                WriteResult settings;
                if (ok && !WriteNewCompanySettings(session, result.newId, result.oldId, settings)) {
                    failure = {settings.error.number, settings.message()};
                    ok = false;
                }
                // The commit comes last so that the rows become lasting only when the files and
                // settings behind them are complete. If it fails, the files are deleted like after
                // any other failure.
                if (ok && !t.commit()) {
                    failure = {t.error().number, t.error().description};
                    ok = false;
                }
            }
        }
    }
    // A creation fails whole: the rows are rolled back and the files it made go
    // too, and the company that was selected stays selected.
    if (!ok) {
        // The list is empty when the failure came before makeFiles, and then nothing is deleted.
        for (const QString& path : made) removeDatabaseFile(path);
        told.fail(keyFailure ? *keyFailure : createErrorMessage(failure));
        // newId, oldId and yearDbName may still hold values here that were rolled back, so callers
        // should use them only when the outcome is Created.
        result.outcome = CreateOutcome::Failed;
        return result;
    }
    // Afterwards no company is selected, so nothing of the one that was may
    // stay in use: its files and its login go with it.
    ForgetSelection(session);
    result.outcome = CreateOutcome::Created;
    return result;
}

}  // namespace hal
