// The working context of one running copy: data-file paths, the selected
// company and year, the logged-in user, the company's details, the request
// parameters that screens pass each other, and the shared connections.
// Engine routines that need only the open year take its YearContext
// (core/year_context.h), which a Session is; the rest of the logic takes the
// Session it works on. Tests make as many as they need.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <memory>

#include "platform/write_result.h"

namespace hal {

class ScreenOpener;

// The edition number and version texts of this release.
constexpr int kEdition = 59;
inline const QString kVersionText = QStringLiteral("3.1.015");
inline const QString kMainCaption = QStringLiteral("Halcyra 2.3.2");
// The database password of the original files. SQLite files carry none; the
// value is kept as a setting for the routines that pass it along.
inline const QString kDefaultDbPassword = QStringLiteral("mv5390trn");

// File names of the database roles.
namespace files {
inline const QString kSystem = QStringLiteral("KVSYSDB.MDB");
inline const QString kWork = QStringLiteral("DataWork.mdb");
inline const QString kCatalogue = QStringLiteral("VUZEDAzu1.rad");
inline const QString kSettings = QStringLiteral("Settings.mdb");
QString masters(int company);             // M<n>.sdb
QString printFormats(int company);        // F<n>.sdb
QString companySettings(int company);     // X<n>.sdb
QString security(int company);            // S<n>.sdb
QString codes(int company);               // C<n>.sdb
QString changeLog(int company);           // Chng<n>.sdb
QString yearData(int company, int year);  // T<n><y>.sdb
// True for a plain file name (surrounding blanks aside): not empty, not "."
// or "..", and without a folder separator or drive, so that it names a file
// inside the data folder and nothing else.
bool isPlainName(const QString& name);
}  // namespace files

// The data folder: --data DIR on the command line, else HALCYRA_DATA, else
// the user's data directory. Created when missing.
QString resolveDataFolder(const QStringList& arguments);

// What a higher layer keeps per open year connection in the session's care
// (the document store with its prepared statements). The session destroys
// it before the year connection closes or is opened again.
class YearConnectionKeep {
  public:
    virtual ~YearConnectionKeep() = default;
};

class Session {
  public:
    // dataFolder: the folder of every database file (the program folder of
    // the original). Connection names carry a prefix unique to this session.
    explicit Session(const QString& dataFolder);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The running program's one session (set by the program and its screens).
    static Session* current();
    static void setCurrent(Session* s);

    // Sets the constant part of the context; run at start and at log-out.
    void InitGlobals();
    // Rebuilds strSttsFilter from the selected company and year.
    void BuildSttsFilter();
    // Fills the company details from NewMst; fails when the company does not
    // exist. A column the file lacks is a note, and the rest is still read.
    WriteResult ReadCompanyInfo(int companyId, const QSqlDatabase& cn);

    // Opens cnSys (= cnSys2) and cnDatSet, as the main window does when it loads.
    // A file that does not open is refused, with its path and the reason.
    WriteResult OpenSystemConnections();
    // Sets the company file paths for intSelNewId and the given year file
    // name, then opens the nine company and year connections in order. A
    // year file name that is not a plain name opens nothing.
    WriteResult OpenCompanyConnections(const QString& yearDbName);
    void CloseCompanyConnections();
    void CloseAllConnections();

    // The object kept for the open year connection, or nullptr; setting one
    // replaces (and destroys) the one before. It caches what is made of the
    // connection, so a const session keeps one too.
    YearConnectionKeep* yearKeep() const { return yearKeep_.get(); }
    void setYearKeep(std::unique_ptr<YearConnectionKeep> keep) const;

    // A connection name unique to this session, for screens that open their own.
    QString connectionName(const QString& role) const;
    QString pathOf(const QString& fileName) const;
    // The path of a year data file named by OldMst.DbName, inside the data
    // folder; empty when the stored name is not a plain file name (a folder,
    // "..", an absolute path), which the program then refuses to open.
    QString yearFilePath(const QString& dbName) const;
    const QString& dataFolder() const { return dataFolder_; }

    // --- paths (set by InitGlobals and company selection)
    QString strSysDbPath, strWorkDbPath, strDatSetDbPath, strSettingsDbPath;
    QString strMstDbPath, strDatDbPath, strFrmtDbPath, strSetDbPath, strSecDbPath, strCodeDbPath,
        strChngDbPath;

    // --- selection and user
    int intSelNewId = 0;
    int intSelOldId = 0;
    QDate dtFinYrFr, dtFinYrTo;
    int intUserId = 0;  // -1 super user, a UserMst.UserId, 0 nobody
    bool blnLoggedIn = false;

    // --- set by InitGlobals and company selection
    // The status of every document the program writes and counts.
    static inline const QString strSttsId = QStringLiteral("1");
    QString strSttsFilter;
    QString strDbPwd;   // the database password passed along to report runs
    int intABMode = 0;  // 1: stock sections by GetPOSBSec
    int intPrdDispCode = 0;
    // The one location: every LocId column is written and compared as 0.
    static constexpr int intLocId = 0;

    // --- company details (ReadCompanyInfo)
    QString strCompName, strCompAdd1, strCompAdd2, strCompCity, strCompPin, strCompState,
        strCompCountry, strCompPhone, strCompPhone2, strCompFax, strCompEmail, strCompURL,
        strCompExRange, strCompExDiv, strCompExComm, strCompExRegNo, strCompCSTNo, strCompSSTNo,
        strCompLBTNo, strCompStateCode;

    // --- request parameters between screens
    QDate dtWorkDate;  // null until a window sets it after a save
    // The document type codes ("'MRNS','PURC'") the stock movement report
    // counts as receipts and as issues; kept from its transaction options
    // for as long as the program runs.
    QString strInTrnTypes, strOutTrnTypes;
    // Opens screens by class name for routines below the shell (the ledger's
    // drill-down): the main window's dispatcher while it lives, else nullptr.
    ScreenOpener* screenOpener = nullptr;

    // --- shared connections; two members holding one handle share one connection
    QSqlDatabase cnSys, cnSys2, cnDatSet;
    QSqlDatabase cnMst, cnMst2, cnDat, cnDat2, cnFrmt, cnSet, cnSec, cnWork, cnWork2, cnCode,
        cnChng;

  private:
    QSqlDatabase open(const QString& role, const QString& path, WriteResult& st);
    QString dataFolder_;
    QString prefix_;
    mutable std::unique_ptr<YearConnectionKeep> yearKeep_;
};

}  // namespace hal
