// The trial balance: one run of every account's closing balance on a date in
// the work table TBStd (grouped accounts by group id and name, then the
// ungrouped by name), and the run put out as the dot-matrix text
// "TotBal.txt", as a text file of the user's naming, or through the template
// "RptTotBal.rpt". A schedule is the same run restricted to the accounts of
// one group, printed as "Schedule.txt" or through "RptTotBal.rpt" or
// "RptSchedulePh.rpt".
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "accounts/final_text_pages.h"
#include "core/work_run.h"
#include "core/year_context.h"
#include "printing/print_run.h"

namespace hal {

class Prompter;
class Session;
class TextPrinterPort;
class TextPrintFile;

inline const WorkTable kTBStdTable{QStringLiteral("TBStd"), QStringLiteral("TBStdId")};
inline const QString kTotBalTextFile = QStringLiteral("TotBal.txt");
inline const QString kTotBalTemplate = QStringLiteral("RptTotBal.rpt");
inline const QString kTBPrintLabel = QStringLiteral("(Trial balance print) ");
inline const QString kScheduleTextFile = QStringLiteral("Schedule.txt");
inline const QString kSchedulePhoneTemplate = QStringLiteral("RptSchedulePh.rpt");
inline const QString kSchedulePrintLabel = QStringLiteral("(Printing) ");

// Progress of a build: accounts done of the list being read.
using TBProgress = std::function<void(int done, int total)>;

// Replaces the run `runId` by the closing balances on `asOn` of the selected
// company's accounts: a row for each balance that is not 0, its SrNo the
// account's place in the reading order counted over every account read.
// With no grouped account nothing is built and runId stays (*built false).
// A failure rolls everything back and keeps the previous run.
WriteResult BuildTBRun(const YearContext& session, const QDate& asOn, long long& runId,
                       bool* built = nullptr, const TBProgress& progress = {});

// Replaces the run `runId` by the closing balances on `asOn` of the accounts
// of group `groupId`, read by name: a row for each balance that is not 0, its
// SrNo counting the rows written from 1. A group without accounts builds
// nothing and runId stays (*built false). A failure rolls everything back.
WriteResult BuildScheduleRun(const YearContext& session, const QDate& asOn, long long groupId,
                             long long& runId, bool* built = nullptr,
                             const TBProgress& progress = {});

// The selected company's account groups for a schedule: the group of a code
// or of a name (trimmed, any letter case; 0 when none), a group's name and
// code, and the names of all the company's groups.
long long ScheduleGroupOfCode(const YearContext& session, const QString& code);
long long ScheduleGroupOfName(const YearContext& session, const QString& name);
QString ScheduleGroupName(const YearContext& session, long long groupId);
QString ScheduleGroupCode(const YearContext& session, long long groupId);
QStringList ScheduleGroupNames(const YearContext& session);

// What a text print of a run needs.
struct TBPrintRequest {
    long long runId = 0;
    QDate asOn;
    FinalPaper paper = FinalPaper::A4;
    int startPage = 1;  // "Selected Pages": the first page written
    // A schedule: its group's name, which titles the pages in place of the
    // trial balance's title.
    QString scheduleOf = QString();
};

// Writes the run's text: company heading, each group under its heading with
// its accounts in a debit and a credit column and its net total between two
// rules, the grand totals and the pages' footers. An empty run writes nothing.
bool WriteTBText(const Session& session, const TBPrintRequest& request, TextPrintFile& file,
                 WriteResult& st);

// Writes "TotBal.txt" in the data folder anew and copies it to the company's
// text printer (or "LPT1"). A file that cannot be written is the failure; a
// printer setting read without is a note, and so is a failed copy, under
// "Informative message" with "(Trial balance print) " before its description.
WriteResult PrintTBText(const Session& session, const TBPrintRequest& request,
                        TextPrinterPort& port);

// Writes the text into a file of the data folder; the name must be a plain
// file name.
bool WriteTBFile(const Session& session, const TBPrintRequest& request, const QString& fileName,
                 WriteResult& st);

// The run through "RptTotBal.rpt" in the preview window: the run as the
// selection, the work and masters databases as data files 0 to 2, the
// company's name, address, city and the date as formulas 0 to 3.
ReportRunSettings TBTemplateRun(const Session& session, const TBPrintRequest& request);

// Writes "Schedule.txt" anew in the company's local print folder and copies
// it to the company's text printer (or "LPT1"). The folder that cannot be
// made and the printer setting read without are notes, and so is a failed
// copy, under "Informative message"; a file that cannot be written is the
// failure.
WriteResult PrintScheduleText(const Session& session, const TBPrintRequest& request,
                              TextPrinterPort& port);

// A schedule's template run: "RptSchedulePh.rpt" with the phone numbers or
// "RptTotBal.rpt", in the preview window or straight to the printer; the
// trial balance's data files and formulas 0 to 3 (with the phone numbers
// data file 3, the masters, too), formula 4 the schedule's heading and 5
// "FrmCall = '2'".
ReportRunSettings ScheduleTemplateRun(const Session& session, const TBPrintRequest& request,
                                      bool withPhone, bool toPrinter);

// "(Trial balance print) <description> <number> <source>", or the missing
// template's own text.
QString TBPrintFailure(const ReportError& e, const ReportRunSettings& run);
// A schedule's: "(Printing)", the number, a line feed and the description,
// a missing template included.
QString SchedulePrintFailure(const ReportError& e, const ReportRunSettings& run);

}  // namespace hal
