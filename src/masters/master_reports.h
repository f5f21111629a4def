// The master list reports: the unit, packing-method, term and product master
// lists, each handed to the report runner with the company's heading values
// and the company's masters file.
#pragma once

#include <QString>

#include "printing/report_runner.h"

namespace hal {

class Prompter;
class Session;

enum class MasterReport { Unit, Pack, Term, Product };

// "RptUnitMst.rpt", "RptPackMst.rpt", "RptTermMst.rpt", "RptPrdMst.rpt".
QString MasterReportFileName(MasterReport report);
// The caption of the report window.
QString MasterReportCaption(MasterReport report);

// The selection of the product report: the company's rows at every level.
QString ProductReportSelection(int companyId);

// Sets the runner as the report window's Ok does. A file destination needs a
// file name: without one the refusal is shown and false returned.
bool PrepareMasterReport(const Session& session, MasterReport report, ReportDestination destination,
                         const QString& fileName, ReportRunner& runner, Prompter& prompter);

// Prepares and runs the report; a failure of the runner is shown. True when
// the report reached its destination.
bool RunMasterReport(const Session& session, MasterReport report, ReportDestination destination,
                     const QString& fileName, Prompter& prompter);

}  // namespace hal
