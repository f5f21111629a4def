// The rows of the report windows of this folder in the table of report
// windows (printing/report_frame_screen.h): the day books, the voucher
// registers, the cash and bank books, the ledger, the opening register and
// the account list report.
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

// The whole Tab order of a window: `first`, the destination's own controls,
// `inDestination` (the window's controls placed in the destination), Ok and
// Close. Every control that takes the focus is placed, so that Tab from Close
// comes round to the first; the destination itself takes no focus and
// cannot be placed as one.
void setWholeTabOrder(ReportSelectorFrame& window, const QList<QWidget*>& first,
                      const QList<QWidget*>& inDestination);

}  // namespace hal
