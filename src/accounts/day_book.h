// The day books and the voucher registers built in the work database: the
// day book and the journal, debit-note and credit-note registers copy
// vouchers with their lines into JVTempReg under a run number; the
// traditional day book fills DayBook with a day's sales and purchase totals,
// its other headers and its other lines. Each screen hands its run to a
// report template and deletes only its own runs.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "core/row_writer.h"
#include "core/work_run.h"
#include "core/year_context.h"
#include "platform/prompter.h"
#include "printing/print_run.h"

namespace hal {

class Session;

inline const QString kRegisterNoRecord = QStringLiteral("No record found");

// Which vouchers a JVTempReg run copies.
enum class RegisterKind { DayBook, Journal, DebitNote, CreditNote };

struct RegisterRequest {
    RegisterKind kind = RegisterKind::DayBook;
    QDate from, to;
    // The day book's "Filter on Prefix": the documents whose trimmed prefix,
    // in capitals, is the trimmed prefix typed in capitals.
    bool prefixFilter = false;
    QString prefix;
    // A run of the same screen that the new run replaces (0: none).
    long long replaces = 0;
};

struct RegisterRun {
    WriteResult st;
    long long runId = 0;
    bool found = false;  // the run holds vouchers: a report follows
    // "No record found" and "Missing records in File2 ...": shown after the
    // run's transaction has ended.
    QList<UserMessage> messages;
};

// Copies the vouchers of the period into JVTempReg in one transaction, with
// the run number taken inside it. The day book copies every document and
// names each header without lines; a register stops at a voucher without
// lines and keeps nothing of the run.
RegisterRun FillRegister(const YearContext& session, const RegisterRequest& request,
                         const QSqlDatabase& cnDat, const QSqlDatabase& cnMst,
                         const QSqlDatabase& cnWork);

// The work tables of the runs.
inline const WorkTable kRegisterRunTable{QStringLiteral("JVTempReg"), QStringLiteral("TempId")};
inline const WorkTable kDayBookRunTable{QStringLiteral("DayBook"), QStringLiteral("DBId")};

// Deletes a run of JVTempReg or DayBook.
WriteResult DeleteRegisterRun(const QSqlDatabase& cnWork, long long runId);
WriteResult DeleteDayBookRun(const QSqlDatabase& cnWork, long long runId);

// The report of a JVTempReg run: the kind's template, the five formulas
// (the company and "RptTitle" with the period), the work database.
ReportRunSettings RegisterReportRun(const Session& session, const RegisterRequest& request,
                                    long long runId);

// The traditional day book of one day into DayBook: stage 1 the sales and
// purchase accounts' totals, stage 2 the other headers, stage 3 the other
// lines, each row with account 1's opening and closing balance of the day.
struct DayBookRun {
    WriteResult st;
    long long runId = 0;
};
DayBookRun FillDayBookTable(const YearContext& session, const QDate& day, long long replaces,
                            const QSqlDatabase& cnDat, const QSqlDatabase& cnMst,
                            const QSqlDatabase& cnWork);
ReportRunSettings DayBookReportRun(const Session& session, const QDate& day, long long runId);

}  // namespace hal
