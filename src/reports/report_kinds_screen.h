// The rows of the report windows of this folder in the table of report
// windows (printing/report_frame_screen.h): the stock, production, register,
// final accounts and bill-wise reports.
#pragma once

#include <QList>
#include <QString>

#include "printing/report_frame_screen.h"

namespace hal {

const QList<ReportKind>& stockReportKinds();
// The row of a window of this folder by its form name; an empty row when
// there is none.
ReportKind stockReportKind(const QString& formName);
// Adds this folder's rows to the table of report windows.
void registerStockReportKinds();

}  // namespace hal
