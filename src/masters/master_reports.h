// The master list reports: the unit, packing-method, term and product master
// lists, each handed to the report runner with the company's heading values
// and the company's masters file.
#pragma once

#include <QString>

#include "platform/write_result.h"
#include "printing/report_runner.h"

namespace hal {

class Session;

enum class MasterReport { Unit, Pack, Term, Product };

// "RptUnitMst.rpt", "RptPackMst.rpt", "RptTermMst.rpt", "RptPrdMst.rpt".
QString MasterReportFileName(MasterReport report);
// The caption of the report window.
QString MasterReportCaption(MasterReport report);

// The selection of the product report: the company's rows at every level.
QString ProductReportSelection(int companyId);

// Sets the runner as the report window's Ok does. A file destination needs a
// file name: without one the result fails with the refusal ("Validation
// message"). The company's local folder that cannot be read is told in a
// note and the report goes on.
WriteResult PrepareMasterReport(const Session& session, MasterReport report,
                                ReportDestination destination, const QString& fileName,
                                ReportRunner& runner);

// Prepares and runs the report for the window to show the result once: ok
// when the report reached its destination (a written file is told in a
// note), else the refusal or the runner's failure.
WriteResult RunMasterReport(const Session& session, MasterReport report,
                            ReportDestination destination, const QString& fileName);

}  // namespace hal
