#include "excise/excise_report_kinds_screen.h"

namespace hal {

namespace {

// The printed registers: "From :" and "To :" in the year, checked by the
// registers' own rule at Ok; "Screen", "Printer" and "File" with its name;
// no message area or progress while the run is built.
ReportKind exciseRegisterKind(const char* formName, const char* caption, int width, int height) {
    ReportKind k;
    k.formName = QString::fromLatin1(formName);
    k.caption = QString::fromLatin1(caption);
    k.width = width;
    k.height = height;
    k.startCaption = QStringLiteral("From :");
    k.endCaption = QStringLiteral("To :");
    k.startName = QStringLiteral("DTPFrDt");
    k.endName = QStringLiteral("DTPToDt");
    k.dateFormat = QStringLiteral("dd-MMM-yyyy");
    k.destinations.withPrintMode = false;
    k.destinationName = QStringLiteral("fraDestination");
    k.runProgress = false;
    k.okCaption = QStringLiteral("&Ok");
    k.closeCaption = QStringLiteral("&Close");
    return k;
}

}  // namespace

const QList<ReportKind>& exciseReportKinds() {
    static const QList<ReportKind> kinds{
        exciseRegisterKind("RptCENVAT", "CENVAT Report", 5730, 4320),
        exciseRegisterKind("RptPLA", "PLA Report", 4800, 2910),
        exciseRegisterKind("RptER1", "FORM E.R.-1", 4800, 3540),
    };
    return kinds;
}

ReportKind exciseReportKind(const QString& formName) {
    return kindNamed(exciseReportKinds(), formName);
}

void registerExciseReportKinds() {
    registerReportKinds(exciseReportKinds());
}

}  // namespace hal
