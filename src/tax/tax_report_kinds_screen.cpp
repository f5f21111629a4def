#include "tax/tax_report_kinds_screen.h"

namespace hal {

namespace {

// The GSTR-3B, the GSTR-1 and GSTR-2 listings: "From Date" and "To Date"
// fitted into the year, "&Screen" and "&Printer", the window's own progress
// bar for the workbook export.
ReportKind gstReportsKind() {
    ReportKind k;
    k.formName = QStringLiteral("RptGST");
    k.caption = QStringLiteral("GST Reports");
    k.left = 1900;
    k.width = 12825;
    k.height = 7230;
    k.startCaption = QStringLiteral("From Date");
    k.endCaption = QStringLiteral("To Date");
    k.startName = QStringLiteral("DTPFrDt");
    k.endName = QStringLiteral("DTPToDt");
    k.destinations.withPrintMode = false;
    k.destinations.withFile = false;
    k.runProgress = false;
    k.closeCaption = QStringLiteral("X  &Close");
    return k;
}

// The VAT computation: any period, opening on the year's first day and
// today in the year; "&Screen", "Printer" with its print mode and "&File"
// with its name; the window's own progress bar stays after the run.
ReportKind vatComputationKind() {
    ReportKind k;
    k.formName = QStringLiteral("RptVatComputation");
    k.caption = QStringLiteral("VAT Computation Report");
    k.left = 80;
    k.width = 11745;
    k.height = 7230;
    k.startCaption = QStringLiteral("From Date");
    k.endCaption = QStringLiteral("To Date");
    k.startName = QStringLiteral("DTPFrDt");
    k.endName = QStringLiteral("DTPToDt");
    k.dateFormat = QStringLiteral("dd-MMM-yyyy");
    k.periodInYear = false;
    k.periodChecked = false;
    k.destinations.printerCaption = QStringLiteral("Printer");
    k.destinations.textModes = {{QStringLiteral("optText"), QStringLiteral("Text Mode (A4)")}};
    k.runProgress = false;
    k.okCaption = QStringLiteral("&Ok");
    k.closeCaption = QStringLiteral("&Close");
    return k;
}

// The pre-GST tax summaries: any period, set when the window first shows;
// no destination, as every Ok opens a list window of its own.
ReportKind taxSummaryKind() {
    ReportKind k;
    k.formName = QStringLiteral("rptTaxReportNew");
    k.caption = QStringLiteral("Tax Report");
    k.left = 2000;
    k.top = 1500;
    k.width = 7050;
    k.height = 7170;
    k.startCaption = QStringLiteral("&From Date");
    k.endCaption = QStringLiteral("To &Date");
    k.startName = QStringLiteral("DTPFrDt");
    k.endName = QStringLiteral("DTPToDt");
    k.dateFormat = QStringLiteral("dd-MMM-yyyy");
    k.periodInYear = false;
    k.periodChecked = false;
    k.withDestination = false;
    k.runProgress = false;
    k.okCaption = QStringLiteral(">> &Ok");
    k.closeCaption = QStringLiteral("X  &Close");
    return k;
}

// The tax registers: "Date From" and "To Date", checked by the registers'
// rule at Ok; "OutPut" to "&Screen", "&Printer" or "&File" with its name;
// the window's own progress for the reverse lookup.
ReportKind taxRegisterKind() {
    ReportKind k;
    k.formName = QStringLiteral("RptTaxVOK");
    k.caption = QStringLiteral("Report View Sale Detail");
    k.left = 2500;
    k.top = 600;
    k.width = 5505;
    k.height = 6255;
    k.startCaption = QStringLiteral("Date From");
    k.endCaption = QStringLiteral("To Date");
    k.startName = QStringLiteral("DTPFrDt");
    k.endName = QStringLiteral("DTPToDt");
    k.dateFormat = QStringLiteral("dd-MMM-yyyy");
    k.periodInYear = false;
    k.destinations.destinationCaption = QStringLiteral("OutPut");
    k.destinations.withPrintMode = false;
    k.runProgress = false;
    k.okCaption = QStringLiteral("&Ok");
    k.closeCaption = QStringLiteral("&Close");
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
