// Reminder letters for payment: the sundry debtors (group 4) whose closing
// balance on a date is a debit, and one letter per party the user ticks,
// printed from a run of the work table RemLet on one of three layouts.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "core/work_run.h"
#include "core/year_context.h"
#include "printing/print_run.h"

namespace hal {

class Session;

inline const WorkTable kRemLetTable{QStringLiteral("RemLet"), QStringLiteral("RemLetId")};
inline const QString kRemLetPrintLabel = QStringLiteral("(Printing) ");

// A sundry debtor with a debit balance, as the list shows it.
struct ReminderDebtor {
    QString name;
    Money balance;
    long long actId = 0;
};

// The accounts of the sundry-debtors group whose balance on `asOn` (the
// opening balance and every document of the year up to and including the
// date) is above 0, by name. A failed read gives what was read and st.
QList<ReminderDebtor> ListDebtors(const YearContext& session, const QDate& asOn, WriteResult& st);

// Replaces the run `runId` by one row per ticked party (its id and its
// balance as listed), in their order; the number is taken in the transaction
// that writes the rows. A failure keeps the previous run.
WriteResult BuildRemLetRun(const YearContext& session, const QList<ReminderDebtor>& ticked,
                           long long& runId);

// The layouts of the combo, by item data: 1 "On Letter Head (A4)", 2 "On
// Plain Paper (A4)", 3 "On 5 X 6 Size Paper".
QString ReminderTemplate(int layout);

// The run through the layout's template, in the preview window or to the
// printer: the work database (RemLet) and the masters (ActMst, ActDet) in
// the same order either way, slots 1 to 7 the company and 8 the date.
ReportRunSettings ReminderTemplateRun(const Session& session, int layout, long long runId,
                                      const QDate& asOn, bool toPrinter);

// "(Printing) <description> <number> <source>", or the missing template's text.
QString ReminderPrintFailure(const ReportError& e, const ReportRunSettings& run);

}  // namespace hal
