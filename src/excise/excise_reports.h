// What the excise register windows share: the period check of the CENVAT,
// PLA and E.R.-1 windows, the company lines and CENVAT openings their
// templates receive, and the lists of sales documents they print.
#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <optional>

#include "excise/excise_records.h"
#include "platform/prompter.h"
#include "printing/report_frame.h"

namespace hal {
class Session;
}

namespace hal::excise {

// From inside the year, To not after its end nor before its start, From not
// after To (kFromAfterToText under the program's title); the first refusal, the focus on the
// window's date at fault (DTPFrDt or DTPToDt), or nothing.
std::optional<Refusal> ValidateReportPeriod(const Session& session, const QDate& from,
                                            const QDate& to);

// Slots 1 to 6: CompName, CompAdd1, CompAdd2, CompCity, CompPin, CompECCNo.
// A failed read of the ECC number is a note of `notes` (the slot stays empty).
void exciseCompanyFormulas(const Session& session, QMap<int, QString>& formulas,
                           WriteResult& notes);

// The CENVAT balances of the three heads at the start of the day (GetExOpBal);
// each failed read is a note of `notes`, in the heads' order, and counts 0.
DutyAmounts cenvatOpenings(const Session& session, const QDate& day, WriteResult& notes);

// Slots 7 to 9 of the ledger and the CENVAT register: OpBal, OpEcess, OpHEcess.
void cenvatOpeningFormulas(const DutyAmounts& openings, QMap<int, QString>& formulas);

// The register's sales documents (kind 165) of the company and year dated
// from `from` to `to`, with IsPay `isPay`: each row's prefix and number, in
// the register's order, separated by ", ", the whole list; `rows`, when
// given, takes the number of rows listed.
QString salesDocumentList(const Session& session, const QDate& from, const QDate& to,
                          const QString& isPay, WriteResult& st, int* rows = nullptr);

// The first day of a date's month and the last day of another's.
QDate monthStart(const QDate& day);
QDate monthEnd(const QDate& day);

}  // namespace hal::excise
