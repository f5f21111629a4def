// The rows of the report windows of this folder in the table of report
// windows (printing/report_frame_screen.h): the day books, the voucher
// registers, the cash and bank books, the ledger and the opening register.
#pragma once

#include <QList>
#include <QString>

#include "printing/report_frame_screen.h"

namespace hal {

const QList<ReportKind>& accountsReportKinds();
// The row of a window of this folder by its form name; an empty row when
// there is none.
ReportKind accountsReportKind(const QString& formName);
// Adds this folder's rows to the table of report windows.
void registerAccountsReportKinds();

// The period these windows open with: the year's first day to today, today
// fitted into the year (and the user told so when it lies outside).
void openOnYearToToday(ReportSelectorFrame& window, const Session& session);

}  // namespace hal
