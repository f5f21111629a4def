/*
 * Reads a company's NewMst row as text and writes changed details back. SaveCompanyDetails refuses
 * an empty name first, then shapes the values with CompanyDetailsToWrite, updates the row in a
 * transaction and, once that is committed, reloads the session's company details. Messages are
 * gathered in the caller's WriteResult and not shown here.
 */
#include "admin/company_edit.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {
namespace {

// Trims before cutting, so leading blanks use up none of the width: "  Pune " cut to 3 gives
// "Pun".
QString cut(const QString& s, int width) {
    return s.trimmed().left(width);
}

UserMessage saveErrorMessage(int number, const QString& description) {
    return {QStringLiteral("Problem occured while creating new company, Try again or "
                           "else install once more.\r\n\r\n") +
                QString::number(number) + QLatin1Char(' ') + description,
            kTitleInformation, MsgIcon::Information};
}

}  // namespace

// When there is no row, *info is left as it was, so the caller must look at the result before
// using it.
bool ReadCompanyDetails(const QSqlDatabase& cnSys, int companyId, CompanyInfo* info) {
    QSqlQuery q =
        runQuery(cnSys, QStringLiteral("SELECT * FROM NewMst WHERE NewId = ?"), {companyId});
    if (!q.next()) return false;
    const QSqlRecord r = q.record();
    auto text = [&](const char* column) {
        // A column the table does not have reads as empty text and does not make the whole read
        // fail.
        const int i = r.indexOf(QLatin1String(column));
        return i < 0 ? QString() : ZTISNullStr(q.value(i));
    };
    CompanyInfo& c = *info;
    c.NewName = text("NewName");
    c.NewSName = text("NewSName");
    c.NewAdd1 = text("NewAdd1");
    c.NewAdd2 = text("NewAdd2");
    c.NewCity = text("NewCity");
    c.NewZip = text("NewZip");
    c.NewState = text("NewState");
    c.NewPhone = text("NewPhone");
    c.NewFax = text("NewFax");
    c.NewEmail = text("NewEmail");
    c.NewURL = text("NewURL");
    c.NewROAdd1 = text("NewROAdd1");
    c.NewROAdd2 = text("NewROAdd2");
    c.NewROCity = text("NewROCity");
    c.NewROZip = text("NewROZip");
    c.CSTNo = text("CSTNo");
    c.SSTNo = text("SSTNo");
    c.ExRegNo = text("ExRegNo");
    c.EccNo = text("EccNo");
    c.ExRange = text("ExRange");
    c.ExDiv = text("ExDiv");
    c.ExComm = text("ExComm");
    c.LBTNo = text("LBTNo");
    return true;
}

CompanyInfo CompanyDetailsToWrite(const CompanyInfo& t) {
    CompanyInfo w;
    w.NewName = cut(t.NewName, 50);
    w.NewSName = cut(t.NewSName, 10);
    w.NewAdd1 = cut(t.NewAdd1, 100);
    w.NewAdd2 = cut(t.NewAdd2, 100);
    w.NewCity = cut(t.NewCity, 30);
    w.NewZip = cut(t.NewZip, 10);
    w.NewState = t.NewState.left(50);
    w.NewPhone = cut(t.NewPhone, 50);
    w.NewFax = cut(t.NewFax, 30);
    w.NewEmail = cut(t.NewEmail, 40);
    w.NewURL = cut(t.NewURL, 30);
    w.NewROAdd1 = cut(t.NewROAdd1, 100);
    w.NewROAdd2 = cut(t.NewROAdd2, 100);
    w.NewROCity = cut(t.NewROCity, 30);
    w.NewROZip = cut(t.NewROZip, 10);
    w.EccNo = cut(t.EccNo, 50);
    w.ExRegNo = cut(t.ExRegNo, 50);
    w.ExRange = cut(t.ExRange, 100);
    w.ExDiv = cut(t.ExDiv, 100);
    w.ExComm = cut(t.ExComm, 100);
    w.CSTNo = t.CSTNo;
    w.SSTNo = t.SSTNo;
    w.LBTNo = cut(t.LBTNo, 30);
    return w;
}

EditOutcome SaveCompanyDetails(Session& session, const QSqlDatabase& cn, const CompanyInfo& typed,
                               const QString& chosenCode, WriteResult& told) {
    if (CompanyNameMissing(typed.NewName)) {
        told.fail(EnterCompanyNameMessage());
        return EditOutcome::EmptyName;
    }
    const CompanyInfo w = CompanyDetailsToWrite(typed);
    const int companyId = session.intSelNewId;
    // Stays -1 when the failure has no database error number, as when no row was matched.
    int number = -1;
    QString description;
    bool ok = false;
    {
        // The inner block ends the transaction before the failure is reported or the session reads
        // the row again.
        Transaction t(cn);
        if (!t.active()) {
            number = t.error().number;
            description = t.error().description;
        } else {
            RowValues company = CompanyRow(w);
            // The code comes from the chosen list entry, while the state's name in the same row
            // comes from the typed details, so the two are passed separately.
            company.set(QStringLiteral("StateCode"), StateCodeToWrite(chosenCode));
            WriteResult st;
            RowWriter writer(cn);
            int rows = 0;
            if (!writer.updateRow(QStringLiteral("NewMst"), QStringLiteral("NewId"), companyId,
                                  company, st, &rows)) {
                number = st.error.number;
                // An update that matches no row is not an SQL error, so the row count has to be
                // checked; any count but 1 ends without the commit.
                description = st.error.description;
            } else if (rows != 1) {
                description = QStringLiteral("The company's row is not there.");
            } else if (!t.commit()) {
                number = t.error().number;
                description = t.error().description;
            } else {
                ok = true;
            }
        }
    }
    if (!ok) {
        told.fail(saveErrorMessage(number, description));
        return EditOutcome::Failed;
    }
    // The row is already committed here, so a failed reload is noted for the user but the outcome
    // stays Saved.
    told.noteFailure(session.ReadCompanyInfo(companyId, cn));
    return EditOutcome::Saved;
}

}  // namespace hal
