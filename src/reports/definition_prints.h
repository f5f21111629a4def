// The prints of one stored definition or amendment: an automatic-issue
// definition (AutoIsue1 with its AutoIsue2 lines, "rptAutoIsue.rpt") and an
// amendment of a sales or purchase order (SPOA with its SPOAD lines and its
// terms in the subreport "SubRpt", through the company's amendment format).
// Each gives the run of one "&Ok" as a value.
#pragma once

#include <QString>

#include "printing/print_run.h"

namespace hal {

class Session;

inline const QString kAutoIssueTemplate = QStringLiteral("rptAutoIsue.rpt");
// The format family of the order amendments.
constexpr int kAmendmentFormatFamily = 4;

// The caption of the amendment print for an order kind (1 sales, 2
// purchase); the design caption for any other kind.
QString AmendmentPrintCaption(int orderKind);

// The print of automatic-issue definition `definitionId`; a File without a
// usable name stops with "Please enter correct file name.".
PrintRun AutoIssuePrintRun(const Session& session, long long definitionId,
                           const PrintOutput& output);

// The print of amendment `amendmentId` of an order kind, with the amount in
// words of the caller. Without a usable format of the kind (family 4):
// "Please set Report File". A failed format look-up is a note of `told`
// (for the window to show before the run) and stops the run.
PrintRun AmendmentPrintRun(const Session& session, int orderKind, long long amendmentId,
                           const QString& amountInWords, const PrintOutput& output,
                           WriteResult& told);

// How either screen tells a failed step: "Displaying ", the number, a
// blank and the description.
QString DefinitionPrintFailure(const ReportError& e, const ReportRunSettings& run);

}  // namespace hal
