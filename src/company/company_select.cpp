#include "company/company_select.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"

namespace hal {
namespace {

QDate dateOf(const QVariant& v) {
    const QString s = v.toString();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d.isValid() ? d : v.toDate();
}

const QString kOpenFailed =
    QStringLiteral("Some critical error occured while opening the company.");

// The company's and year's files that the selection opens, with their kinds.
struct CompanyFile {
    const QSqlDatabase* db;
    QString path;
    schema::Role role;
};
QList<CompanyFile> companyFiles(const Session& s) {
    using schema::Role;
    return {{&s.cnMst, s.strMstDbPath, Role::Masters},
            {&s.cnDat, s.strDatDbPath, Role::YearData},
            {&s.cnFrmt, s.strFrmtDbPath, Role::PrintFormats},
            {&s.cnSet, s.strSetDbPath, Role::CompanySettings},
            {&s.cnSec, s.strSecDbPath, Role::Security},
            {&s.cnWork, s.strWorkDbPath, Role::Work},
            {&s.cnCode, s.strCodeDbPath, Role::Codes},
            {&s.cnChng, s.strChngDbPath, Role::ChangeLog}};
}

void forgetLogin(Session& session) {
    session.blnLoggedIn = false;
    session.intUserId = 0;
}

}  // namespace

void ForgetSelection(Session& session) {
    session.CloseCompanyConnections();
    session.intSelNewId = 0;
    session.intSelOldId = 0;
    forgetLogin(session);
}

QString YearNodeText(const QDate& from, const QDate& to) {
    const QLocale c = QLocale::c();
    return QStringLiteral("From   ") + c.toString(from, QStringLiteral("dd/MMM/yyyy")) +
           QStringLiteral("  To  ") + c.toString(to, QStringLiteral("dd/MMM/yyyy"));
}

QString PeriodPanelText(const QDate& from, const QDate& to) {
    const QLocale c = QLocale::c();
    return c.toString(from, QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(" - ") +
           c.toString(to, QStringLiteral("dd-MMM-yyyy"));
}

QList<CompanyEntry> ReadCompanyTree(const QSqlDatabase& cnSys, WriteResult& st) {
    QList<CompanyEntry> tree;
    // A list that could not be read is told, never shown as no companies.
    auto failed = [&](const QSqlQuery& q) {
        if (!QueryFailed(q)) return false;
        st.fail(LabelledErrorMessage(QStringLiteral("(Reading the companies) "), kTitleInformation,
                                     MsgIcon::Information, q, cnSys));
        return true;
    };
    QSqlQuery q =
        runQuery(cnSys, QStringLiteral("SELECT NewId, NewName FROM NewMst ORDER BY NewName"));
    if (failed(q)) return {};
    while (q.next()) tree.append({q.value(0).toInt(), ZTISNullStr(q.value(1)), {}});
    if (failed(q)) return {};
    q.finish();
    for (CompanyEntry& c : tree) {
        QSqlQuery y = runQuery(cnSys,
                               QStringLiteral("SELECT OldId, OldFrDt, OldToDt FROM OldMst "
                                              "WHERE NewId = ? ORDER BY OldFrDt"),
                               {c.newId});
        if (failed(y)) return {};
        while (y.next()) {
            YearEntry e;
            e.oldId = y.value(0).toInt();
            e.from = dateOf(y.value(1));
            e.to = dateOf(y.value(2));
            e.text = YearNodeText(e.from, e.to);
            c.years.append(e);
        }
        if (failed(y)) return {};
    }
    return tree;
}

Selection SelectCompanyYear(Session& session, int newId, int oldId) {
    Selection out;
    if (oldId <= 0) {
        out.told.fail(UserMessage{QStringLiteral("Please select year."),
                                  QStringLiteral("Validation Message"), MsgIcon::Information});
        out.outcome = SelectOutcome::NoYear;
        return out;
    }
    const QSqlDatabase& cn = session.cnSys;
    // Rights are granted per company: another year of the same company keeps
    // the user who is logged in.
    const bool sameCompany = session.intSelNewId == newId && session.blnLoggedIn;
    session.intSelNewId = newId;
    session.intSelOldId = oldId;
    auto openFailed = [&](const QString& why) {
        out.told.fail(UserMessage{kOpenFailed + QStringLiteral("\r\n") + why, kTitleCritical,
                                  MsgIcon::Critical});
        ForgetSelection(session);
        out.outcome = SelectOutcome::OpenFailed;
        return out;
    };
    auto readFailure = [&](const QSqlQuery& failed) {
        return LabelledErrorMessage(QString(), kTitleCritical, MsgIcon::Critical, failed, cn).text;
    };

    QSqlQuery q =
        runQuery(cn, QStringLiteral("SELECT NewRes1 FROM NewMst WHERE NewId = ?"), {newId});
    // A read that failed is not a company that has gone.
    if (QueryFailed(q)) return openFailed(readFailure(q));
    if (!q.next()) {
        if (QueryFailed(q)) return openFailed(readFailure(q));
        out.told.fail(UserMessage{kOpenFailed, kTitleCritical, MsgIcon::Critical});
        ForgetSelection(session);
        out.outcome = SelectOutcome::CompanyMissing;
        return out;
    }
    // The first two preferences must be there for the screens that read them.
    QString res1 = ZTISNullStr(q.value(0));
    q.finish();
    if (res1.size() < 2) {
        res1 = postext::padTo(res1, 2);
        Transaction t(cn);
        RowWriter w(cn);
        WriteResult st;
        if (w.updateRow(QStringLiteral("NewMst"), QStringLiteral("NewId"), newId,
                        RowValues().set(QStringLiteral("NewRes1"), res1), st))
            t.commit();
    }

    QSqlQuery y = runQuery(
        cn, QStringLiteral("SELECT OldFrDt, OldToDt, DbName FROM OldMst WHERE OldId = ?"), {oldId});
    QString yearDbName;
    if (y.next()) {
        session.dtFinYrFr = dateOf(y.value(0));
        session.dtFinYrTo = dateOf(y.value(1));
        yearDbName = ZTISNullStr(y.value(2));
    }
    if (QueryFailed(y)) return openFailed(readFailure(y));
    y.finish();

    // The change log is opened with the company's other files; a company made
    // before it was part of a new company gets an empty one.
    const QString changeLog = session.pathOf(files::changeLog(newId));
    if (!QFileInfo::exists(changeLog))
        schema::createDatabaseFile(changeLog, schema::Role::ChangeLog);

    if (yearDbName.isEmpty()) return openFailed(QString());
    if (const WriteResult opened = session.OpenCompanyConnections(yearDbName); !opened)
        return openFailed(opened.message());
    // Each file is its own kind's: a file of another kind, or an emptied
    // one, under a company's file name is named as damaged.
    for (const CompanyFile& f : companyFiles(session)) {
        std::optional<DbError> failed;
        if (const QString why =
                ownTableMissing(*f.db, schema::tablesOf(f.role).first().name, &failed);
            !why.isEmpty())
            return openFailed(damagedFileMessage(f.path, why));
        // A look that could not be made says why, and is no damage.
        if (failed) {
            const QString trouble = unusableFileMessage(f.path, *failed);
            return openFailed(
                trouble.isEmpty() ? f.path + QStringLiteral(": ") + failed->description : trouble);
        }
    }
    // A data folder that cannot be written shows the company to view.
    if (isReadOnly(session.cnDat))
        out.told.note(UserMessage{
            QStringLiteral("The data folder %1 cannot be written (%2): the company opens to "
                           "view, and nothing can be saved in it.")
                .arg(QDir::toNativeSeparators(session.dataFolder()),
                     folderWriteProblem(session.dataFolder())),
            kTitleInformation, MsgIcon::Information});
    // The details are read and the selection goes on whatever they tell.
    out.told.noteFailure(session.ReadCompanyInfo(newId, cn));
    session.BuildSttsFilter();

    // Rights were granted for the company of the last login.
    if (!sameCompany) forgetLogin(session);

    const QString res2 = GetSqlTextNoted(
        cn, QStringLiteral("SELECT NewRes2 FROM NewMst WHERE NewId = ?"), {newId}, out.told);
    const QChar code = res2.size() >= 32 ? res2.at(31) : QChar();
    session.intPrdDispCode = code.isDigit() ? code.digitValue() : 0;
    return out;
}

}  // namespace hal
