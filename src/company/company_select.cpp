#include "company/company_select.h"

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

void forgetLogin(Session& session) {
    session.blnLoggedIn = false;
    session.intUserId = 0;
    session.strUserName.clear();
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

QList<CompanyEntry> ReadCompanyTree(const QSqlDatabase& cnSys) {
    QList<CompanyEntry> tree;
    QSqlQuery q =
        runQuery(cnSys, QStringLiteral("SELECT NewId, NewName FROM NewMst ORDER BY NewName"));
    while (q.next()) tree.append({q.value(0).toInt(), ZTISNullStr(q.value(1)), {}});
    q.finish();
    for (CompanyEntry& c : tree) {
        QSqlQuery y = runQuery(cnSys,
                               QStringLiteral("SELECT OldId, OldFrDt, OldToDt FROM OldMst "
                                              "WHERE NewId = ? ORDER BY OldFrDt"),
                               {c.newId});
        while (y.next()) {
            YearEntry e;
            e.oldId = y.value(0).toInt();
            e.from = dateOf(y.value(1));
            e.to = dateOf(y.value(2));
            e.text = YearNodeText(e.from, e.to);
            c.years.append(e);
        }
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

    QSqlQuery q =
        runQuery(cn, QStringLiteral("SELECT NewRes1 FROM NewMst WHERE NewId = ?"), {newId});
    if (!q.next()) {
        out.told.fail(
            UserMessage{QStringLiteral("Some critical error occured while opening the company."),
                        kTitleCritical, MsgIcon::Critical});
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
    y.finish();

    // The change log is opened with the company's other files; a company made
    // before it was part of a new company gets an empty one.
    const QString changeLog = session.pathOf(files::changeLog(newId));
    if (!QFileInfo::exists(changeLog))
        schema::createDatabaseFile(changeLog, schema::Role::ChangeLog);

    const WriteResult opened =
        yearDbName.isEmpty() ? WriteResult() : session.OpenCompanyConnections(yearDbName);
    if (yearDbName.isEmpty() || !opened) {
        out.told.fail(
            UserMessage{QStringLiteral("Some critical error occured while opening the company.") +
                            QStringLiteral("\r\n") + opened.message(),
                        kTitleCritical, MsgIcon::Critical});
        ForgetSelection(session);
        out.outcome = SelectOutcome::OpenFailed;
        return out;
    }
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
