// The opening balance register: the stored opening balances of the year with
// their account names, through the shipped template "RptOpBal.rpt".
#pragma once

#include "printing/print_run.h"

namespace hal {

class Session;

// What Ok hands to the report runner for the output chosen.
ReportRunSettings OpeningRegisterRun(const Session& session, const PrintOutput& output);

// What a run of the register hands back for the window to show.
struct OpeningRegisterDone {
    // The output refused (a file needs a name) or the run failed; after a run
    // to a file, where the file went as its note.
    WriteResult st;
    QString writtenFile;  // the file the report went to, when it went to one
};

// Checks the output, then runs the register. Ok when the report reached its
// destination.
OpeningRegisterDone RunOpeningRegister(const Session& session, const PrintOutput& output);

}  // namespace hal
