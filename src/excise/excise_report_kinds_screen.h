// The rows of the excise report windows in the table of report windows
// (printing/report_frame_screen.h): the CENVAT and PLA registers, the E.R.-1
// return, the reel and CT-3 stock report and the CT-3 lists.
#pragma once

#include <QList>
#include <QString>

#include "printing/report_frame_screen.h"

namespace hal {

const QList<ReportKind>& exciseReportKinds();
// The row of an excise window by its form name; an empty row when there is
// none.
ReportKind exciseReportKind(const QString& formName);
// Adds the excise rows to the table of report windows.
void registerExciseReportKinds();

}  // namespace hal
