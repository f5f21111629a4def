// Companies and their financial years: the rows of NewMst and OldMst, the
// database files each company and year owns, and the creation of a company
// with its first year.
#pragma once

#include <QDate>
#include <QList>

#include <QSqlDatabase>
#include <QString>
#include "core/gst_states.h"
#include "core/row_writer.h"
#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;

// True when the system database holds no company; false, with st failed,
// when that cannot be read.
bool NoCompanyDefined(const QSqlDatabase& cnSys, WriteResult& st);

// The financial year proposed for a new company: 1 April to 31 March, of the
// year that contains today.
struct Period {
    QDate from;
    QDate to;
};
Period DefaultPeriod(const QDate& today);
// The latest end a year starting on `from` may have: the day before its first
// anniversary.
QDate LatestPeriodEnd(const QDate& from);
bool PeriodTooLong(const QDate& from, const QDate& to);
inline const QString kPeriodTooLongMessage = QStringLiteral(
    "The accounting period is more than one year.\r\nPeriod can be up to maximum of one year.");

// The name of a new year's data file: "T", the company id and the year id,
// unless another year already uses that name or a file of that name is in the
// data folder (ids can meet: company 1 year 23 and company 12 year 3); then
// the ids are kept apart by a separator and, if need be, a count.
// A failed look-up of the names in use is told in `notes` and the name is
// taken as free.
QString NewYearFileName(const QSqlDatabase& cnSys, const QString& dataFolder, int companyId,
                        int yearId, WriteResult& notes);

// The file that a company template of the Files list makes for company n
// (KVDATM1.MDB: M<n>.sdb, ...); empty for a name that is no company template
// and for the two templates whose files nothing opens. The year data
// template is not among them: its file is named by NewYearFileName.
QString CompanyFileForTemplate(const QString& templateName, int companyId);

// A company needs a name: one of blanks only is none.
bool CompanyNameMissing(const QString& name);
// "Enter Company Name.", as the creation and the editing of a company tell it.
UserMessage EnterCompanyNameMessage();

// The entry whose name equals the stored state (blanks around it and letter
// case aside); -1 when none does.
int GstStateIndex(const QList<GstState>& states, const QString& storedState);
// The state code written: the chosen entry's code, a single blank when none.
QString StateCodeToWrite(const QString& chosenCode);

// What the creation screen collects.
struct CompanyInfo {
    QString NewName, NewSName, NewAdd1, NewAdd2, NewCity, NewZip, NewState, NewPhone, NewFax,
        NewEmail, NewURL, NewROAdd1, NewROAdd2, NewROCity, NewROZip, CSTNo, SSTNo, ExRegNo, EccNo,
        ExRange, ExDiv, ExComm, LBTNo;
    QString StateCode;  // the GST state code of the state chosen from the list; empty when none
    QDate from;
    QDate to;
};

// The NewMst columns that creating and editing a company both write, with the
// typed details; the creation adds the keys and reserves, the edit the state code.
RowValues CompanyRow(const CompanyInfo& info);

enum class CreateOutcome {
    Created,
    EmptyName,    // refused, nothing written
    BadPeriod,    // end too late or before the start; nothing written
    NoFilesList,  // the settings list no company file: the program must end
    Failed,       // rolled back after the message
};

struct CreateResult {
    CreateOutcome outcome = CreateOutcome::Failed;
    int newId = 0;
    int oldId = 0;
    QString yearDbName;
    WriteResult told;  // what the creation told on its way and why it stopped
};

// Validates, then adds the company and its first year and makes their files,
// all or nothing. Once created, no company or year is selected and nobody is
// logged in (ForgetSelection); a failure leaves the selection as it was.
// Every message, in order, is in the result's `told` for the screen to show.
CreateResult CreateCompany(Session& session, const CompanyInfo& info);

}  // namespace hal
