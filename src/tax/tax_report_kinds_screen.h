// The rows of the tax report windows in the table of report windows
// (printing/report_frame_screen.h).
#pragma once

#include <QList>
#include <QString>

#include "printing/report_frame_screen.h"

namespace hal {

const QList<ReportKind>& taxReportKinds();
// The row of a tax window by its form name; an empty row when there is none.
ReportKind taxReportKind(const QString& formName);
// Adds the tax rows to the table of report windows.
void registerTaxReportKinds();

}  // namespace hal
