/*
 * Holds one run's working context: it derives the data-file paths, opens and closes the SQLite
 * connections on them and reads the selected company's details. InitGlobals has to run before
 * OpenSystemConnections, because it sets the paths opened there; it also sets the work file's path
 * for OpenCompanyConnections, which takes the company from intSelNewId and the year file from its
 * argument. Failures of one opening run gather in a single WriteResult, so a bad file does not
 * stop the later ones from being tried. Closing drops what is kept on the year connection first,
 * then the handles, then the named connections.
 */
#include "core/session.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStringList>

#include "core/work_run.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

namespace files {
QString masters(int n) {
    return QStringLiteral("M%1.sdb").arg(n);
}
QString printFormats(int n) {
    return QStringLiteral("F%1.sdb").arg(n);
}
QString companySettings(int n) {
    return QStringLiteral("X%1.sdb").arg(n);
}
QString security(int n) {
    return QStringLiteral("S%1.sdb").arg(n);
}
QString codes(int n) {
    return QStringLiteral("C%1.sdb").arg(n);
}
QString changeLog(int n) {
    return QStringLiteral("Chng%1.sdb").arg(n);
}
// Company and year stand side by side with no separator: company 3 and year 2024 give T32024.sdb.
QString yearData(int n, int y) {
    return QStringLiteral("T%1%2.sdb").arg(n).arg(y);
}
// Backslash and colon are refused on every platform, so a stored name is judged alike on Windows
// and elsewhere. "..\T32024.sdb" fails on its backslash, while " T32024.sdb " passes; a caller
// must trim the name before using it, as yearFilePath does.
bool isPlainName(const QString& name) {
    const QString n = name.trimmed();
    return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") &&
           !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) &&
           !n.contains(QLatin1Char(':')) && !n.contains(QChar(0));
}
}  // namespace files

QString resolveDataFolder(const QStringList& arguments) {
    QString folder;
    int i = int(arguments.indexOf(QStringLiteral("--data")));
    // A --data that ends the command line has no value and is passed over.
    if (i >= 0 && i + 1 < arguments.size()) folder = arguments.at(i + 1);
    // Read after the two-word form, so this one wins over it, and the last of several wins. The 7
    // is the length of "--data="; with nothing after the sign the folder is empty again and the
    // environment variable decides.
    for (const QString& a : arguments)
        if (a.startsWith(QStringLiteral("--data="))) folder = a.mid(7);
    if (folder.isEmpty()) folder = qEnvironmentVariable("HALCYRA_DATA");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/Halcyra");
    QDir().mkpath(folder);
    // Made absolute so that a later change of the working directory does not move the data folder.
    return QDir(folder).absolutePath();
}

namespace {
Session* g_current = nullptr;
QAtomicInt g_sessionCounter;
}  // namespace

Session* Session::current() {
    return g_current;
}
// Stores the pointer only: the caller keeps ownership and may pass nullptr.
void Session::setCurrent(Session* s) {
    g_current = s;
}

// The counter hands back its old value, hence the + 1: the first session gets "s1:", the next
// "s2:". Qt keeps connections in one program-wide list by name, so without the prefix two sessions
// would replace each other's connections.
Session::Session(const QString& dataFolder)
    : dataFolder_(QDir(dataFolder).absolutePath()),
      prefix_(QStringLiteral("s%1:").arg(g_sessionCounter.fetchAndAddRelaxed(1) + 1)) {}

// The current pointer is cleared only when it names this session, so that the end of a second
// session leaves the running one in place.
Session::~Session() {
    CloseAllConnections();
    if (g_current == this) g_current = nullptr;
}

void Session::setYearKeep(std::unique_ptr<YearConnectionKeep> keep) const {
    yearKeep_.reset();  // the old one lets go of its statements first
    yearKeep_ = std::move(keep);
}

QString Session::connectionName(const QString& role) const {
    return prefix_ + role;
}

QString Session::pathOf(const QString& fileName) const {
    return dataFolder_ + QLatin1Char('/') + fileName;
}

QString Session::yearFilePath(const QString& dbName) const {
    return files::isPlainName(dbName) ? pathOf(dbName.trimmed()) : QString();
}

// The selected company and year are not reset here; the status filter is built from whatever they
// hold at this moment.
void Session::InitGlobals() {
    strSysDbPath = pathOf(files::kSystem);
    strWorkDbPath = pathOf(files::kWork);
    strDatSetDbPath = pathOf(files::kCatalogue);
    strSettingsDbPath = pathOf(files::kSettings);
    intABMode = 0;
    strDbPwd = qEnvironmentVariable("HALCYRA_DB_PASSWORD", kDefaultDbPassword);
    BuildSttsFilter();
}

// The filter is a text made once, not a live view: after a change of intSelNewId or intSelOldId it
// names the former selection until this runs again. Company 3 and year 7 give NewId = 3 And OldId
// = 7 And SttsId = '1'.
void Session::BuildSttsFilter() {
    strSttsFilter = QStringLiteral("NewId = ") + QString::number(intSelNewId) +
                    QStringLiteral(" And") + QStringLiteral(" OldId = ") +
                    QString::number(intSelOldId) + QStringLiteral(" And ") +
                    QStringLiteral("SttsId = '") + strSttsId + QLatin1Char('\'');
}

// After a failed read or an unknown company the details keep their former values, because both
// cases return before the first assignment.
WriteResult Session::ReadCompanyInfo(int companyId, const QSqlDatabase& cn) {
    WriteResult st;
    QSqlQuery q = runQuery(cn, QStringLiteral("Select * from NewMst where NewId = ?"), {companyId});
    const bool found = q.next();
    // A read that failed is told as such, not as a company never created.
    if (q.lastError().isValid() || !q.isActive()) {
        const DbError e = DbError::from(q.lastError(), cn);
        st.fail(UserMessage{QStringLiteral("(Read company info) ") + e.description,
                            kTitleInformation, MsgIcon::Information});
        return st;
    }
    if (!found) {
        st.fail(UserMessage{QStringLiteral("Not found any company defined till now, Please create "
                                           "the firm and then proceed."),
                            QStringLiteral("First message"), MsgIcon::Critical});
        return st;
    }
    // A column the file lacks (an older system database) is reported and its
    // global keeps the value it had; the other columns are still read.
    const QSqlRecord record = q.record();
    // Null becomes an empty text, so a blank column does not leave the former company's value
    // standing.
    auto read = [&](QString& global, const char* column) {
        const int i = record.indexOf(QLatin1String(column));
        if (i < 0) {
            st.note(UserMessage{QStringLiteral("(Read company info) ") +
                                    QStringLiteral("NewMst has no column %1.").arg(column),
                                kTitleInformation, MsgIcon::Information});
            return;
        }
        const QVariant v = q.value(i);
        global = v.isNull() ? QString() : v.toString();
    };
    read(strCompName, "NewName");
    read(strCompAdd1, "NewAdd1");
    read(strCompAdd2, "NewAdd2");
    read(strCompCity, "NewCity");
    read(strCompPin, "NewZip");
    read(strCompState, "NewState");
    // Country and second phone are not read from any column; they are emptied so that nothing of
    // an earlier company stays in them.
    strCompCountry.clear();
    read(strCompPhone, "NewPhone");
    strCompPhone2.clear();
    read(strCompFax, "NewFax");
    read(strCompEmail, "NewEmail");
    read(strCompURL, "NewURL");
    read(strCompExRange, "ExRange");
    read(strCompExDiv, "ExDiv");
    read(strCompExComm, "ExComm");
    read(strCompExRegNo, "ExRegNo");
    read(strCompCSTNo, "CSTNo");
    read(strCompSSTNo, "SSTNo");
    read(strCompLBTNo, "LBTNo");
    read(strCompStateCode, "StateCode");
    return st;
}

// The handle is returned even when the file was refused, so the caller's member is set in either
// case and the WriteResult alone tells whether it can be used.
QSqlDatabase Session::open(const QString& role, const QString& path, WriteResult& st) {
    QSqlDatabase db = openDatabase(connectionName(role), path, OpenMode::MustExist);
    // The first file that does not open, or opens damaged, is the one told.
    // A file that cannot be used for another cause than damage (a full
    // disk, a folder that cannot be written) is told with that cause: a
    // restore would lose the work saved since the backup.
    auto cannotOpen = [&](const DbError& e, const QString& why) {
        const QString trouble = unusableFileMessage(path, e);
        st.refuse(trouble.isEmpty() ? path + QStringLiteral(": ") + why : trouble);
    };
    std::optional<DbError> failed;
    // The order matters: a missing file is told as missing before the failed opening it causes is
    // looked at. The damage check runs only while st holds no failure, so after a first bad file
    // the later ones are opened but not checked.
    if (!QFileInfo::exists(path))
        st.refuse(missingFileMessage(path));
    else if (!db.isOpen())
        cannotOpen(DbError::from(db.lastError(), db), db.lastError().text());
    else if (!st)
        return db;
    else if (const QString why = databaseDamage(db, &failed); !why.isEmpty())
        st.refuse(damagedFileMessage(path, why));
    else if (failed)
        cannotOpen(*failed, failed->description);
    return db;
}

// A copied QSqlDatabase is a second handle on the same connection, so cnSys and cnSys2 share one
// transaction.
WriteResult Session::OpenSystemConnections() {
    WriteResult st;
    cnSys = open(QStringLiteral("cnSys"), strSysDbPath, st);
    cnSys2 = cnSys;
    cnDatSet = open(QStringLiteral("cnDatSet"), strDatSetDbPath, st);
    return st;
}

WriteResult Session::OpenCompanyConnections(const QString& yearDbName) {
    WriteResult st;
    const int n = intSelNewId;
    const QString yearPath = yearFilePath(yearDbName);
    // Refused before any path or connection is touched, so the company that was open stays open.
    if (yearPath.isEmpty()) {
        st.refuse(yearDbName + QStringLiteral(": not a file name in the data folder."));
        return st;
    }
    strMstDbPath = pathOf(files::masters(n));
    strDatDbPath = yearPath;
    strFrmtDbPath = pathOf(files::printFormats(n));
    strSetDbPath = pathOf(files::companySettings(n));
    strSecDbPath = pathOf(files::security(n));
    strCodeDbPath = pathOf(files::codes(n));
    strChngDbPath = pathOf(files::changeLog(n));

    // Connection names are fixed per role, so the former company's connections must be gone before
    // the same names are opened again.
    CloseCompanyConnections();
    cnMst = open(QStringLiteral("cnMst"), strMstDbPath, st);
    cnMst2 = open(QStringLiteral("cnMst2"), strMstDbPath, st);
    cnDat = open(QStringLiteral("cnDat"), strDatDbPath, st);
    cnDat2 = cnDat;
    cnFrmt = open(QStringLiteral("cnFrmt"), strFrmtDbPath, st);
    cnSet = open(QStringLiteral("cnSet"), strSetDbPath, st);
    cnSec = open(QStringLiteral("cnSec"), strSecDbPath, st);
    cnWork = open(QStringLiteral("cnWork"), strWorkDbPath, st);
    cnWork2 = cnWork;
    cnCode = open(QStringLiteral("cnCode"), strCodeDbPath, st);
    cnChng = open(QStringLiteral("cnChng"), strChngDbPath, st);
    return st;
}

// The work file's path is asked of cnWork itself, so the checkpoints have to be stopped before the
// handles are emptied. Eleven handles stand for nine connections: cnDat2 and cnWork2 are copies,
// whereas cnMst2 has a connection of its own. Every handle is let go before its name is closed,
// since Qt warns about removing a connection that is still in use and leaves the remaining handles
// invalid.
void Session::CloseCompanyConnections() {
    yearKeep_.reset();  // its statements run on cnDat
    // The work file's log written back before its connections close.
    StopWorkCheckpoints(cnWork.databaseName());
    const QStringList roles = {"cnMst", "cnMst2", "cnDat",  "cnFrmt", "cnSet",
                               "cnSec", "cnWork", "cnCode", "cnChng"};
    for (QSqlDatabase* db : {&cnMst, &cnMst2, &cnDat, &cnDat2, &cnFrmt, &cnSet, &cnSec, &cnWork,
                             &cnWork2, &cnCode, &cnChng})
        *db = QSqlDatabase();
    for (const QString& r : roles) closeDatabase(connectionName(r));
}

// The system handles are emptied before their names are closed, for the same reason as the company
// ones. cnSys2 is normally a copy without a name of its own, hence the question whether that name
// exists.
void Session::CloseAllConnections() {
    CloseCompanyConnections();
    cnSys = cnSys2 = cnDatSet = QSqlDatabase();
    closeDatabase(connectionName(QStringLiteral("cnSys")));
    // The login screen replaces cnSys2 by a connection of its own.
    if (QSqlDatabase::contains(connectionName(QStringLiteral("cnSys2"))))
        closeDatabase(connectionName(QStringLiteral("cnSys2")));
    closeDatabase(connectionName(QStringLiteral("cnDatSet")));
}

}  // namespace hal
