// The opening balance register: the stored opening balances of the year with
// their account names, through the shipped template "RptOpBal.rpt".
#pragma once

#include "printing/print_run.h"

namespace hal {

class Session;

// What Ok hands to the report runner for the output chosen.
ReportRunSettings OpeningRegisterRun(const Session& session, const PrintOutput& output);

// Checks the output (a file needs a name), runs the register and tells the
// user where a file went or why the run failed. True when the report reached
// its destination.
bool RunOpeningRegister(const Session& session, const PrintOutput& output, Prompter& prompter);

}  // namespace hal
