#include "tax/tax_report_kinds_screen.h"

namespace hal {

namespace {

// What the tax windows share: their period's dates "DTPFrDt" and "DTPToDt"
// shown as "dd-MMM-yyyy" and taken as typed (the window sets and checks
// them itself), their own progress bar, "&Ok" and "&Close".
ReportKind taxWindowKind(const char* formName, const char* caption, int left, int top, int width,
                         int height, const char* startCaption, const char* endCaption) {
    ReportKind k;
    k.formName = QString::fromLatin1(formName);
    k.caption = QString::fromLatin1(caption);
    k.left = left;
    k.top = top;
    k.width = width;
    k.height = height;
    k.startCaption = QString::fromLatin1(startCaption);
    k.endCaption = QString::fromLatin1(endCaption);
    k.startName = QStringLiteral("DTPFrDt");
    k.endName = QStringLiteral("DTPToDt");
    k.dateFormat = QStringLiteral("dd-MMM-yyyy");
    k.periodInYear = false;
    k.periodChecked = false;
    k.runProgress = false;
    k.okCaption = QStringLiteral("&Ok");
    k.closeCaption = QStringLiteral("&Close");
    return k;
}

// The GSTR-3B, the GSTR-1 and GSTR-2 listings: the period fitted into the
// year and shown as "dd/MM/yyyy", "&Screen" and "&Printer".
ReportKind gstReportsKind() {
    ReportKind k =
        taxWindowKind("RptGST", "GST Reports", 1900, 0, 12825, 7230, "From Date", "To Date");
    k.dateFormat = QStringLiteral("dd/MM/yyyy");
    k.periodInYear = true;
    k.destinations.withPrintMode = false;
    k.destinations.withFile = false;
    k.destinations.destinationsInRow = true;
    k.okCaption = QStringLiteral(">>  &Ok");
    k.closeCaption = QStringLiteral("X  &Close");
    return k;
}

// The VAT computation: the statement's list at the left, full height;
// "&Screen", "Printer" with its print mode and "&File" with its name, looked
// at once the statement is computed.
ReportKind vatComputationKind() {
    ReportKind k = taxWindowKind("RptVatComputation", "VAT Computation Report", 80, 0, 11745, 7230,
                                 "From Date", "To Date");
    k.destinations.printerCaption = QStringLiteral("Printer");
    k.destinations.textModes = {{QStringLiteral("optText"), QStringLiteral("Text Mode (A4)")}};
    k.destinations.fileNameFocusedOnFile = true;
    k.destinationCheckedAfterRun = true;
    k.optionsBeside = true;
    return k;
}

// The pre-GST tax summaries: no destination, as every Ok opens a list
// window of its own.
ReportKind taxSummaryKind() {
    ReportKind k = taxWindowKind("rptTaxReportNew", "Tax Report", 2000, 1500, 7050, 7170,
                                 "From Date", "To Date");
    k.withDestination = false;
    k.okCaption = QStringLiteral(">> &Ok");
    k.closeCaption = QStringLiteral("X  &Close");
    return k;
}

// The tax registers: "OutPut" to "&Screen", "&Printer" or "&File" with its
// name, shown only for "&File"; the registers' own period check.
ReportKind taxRegisterKind() {
    ReportKind k = taxWindowKind("RptTaxVOK", "Report View Sale Detail", 2500, 600, 5505, 6255,
                                 "Date From", "To Date");
    k.destinations.destinationCaption = QStringLiteral("OutPut");
    k.destinations.withPrintMode = false;
    k.destinations.fileNameOnlyForFile = true;
    // Short and narrow: the outputs in a row, the commands under them.
    k.destinations.destinationsInRow = true;
    k.commandsBelowDestination = true;
    return k;
}

}  // namespace

const QList<ReportKind>& taxReportKinds() {
    static const QList<ReportKind> kinds{
        gstReportsKind(),
        vatComputationKind(),
        taxSummaryKind(),
        taxRegisterKind(),
    };
    return kinds;
}

ReportKind taxReportKind(const QString& formName) {
    return kindNamed(taxReportKinds(), formName);
}

void registerTaxReportKinds() {
    registerReportKinds(taxReportKinds());
}

}  // namespace hal
