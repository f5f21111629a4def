#include "excise/excise_report_kinds_screen.h"

#include "excise/ct3_list_reports.h"
#include "excise/excise_reports.h"

namespace hal {

namespace {

// The tallest start that keeps a register window with its frame inside the
// main window's working area.
constexpr int kRegisterWindowHeight = 9300;

// What the excise windows share: dates shown as "dd-MMM-yyyy", no message
// area or progress while the run is built, and Close.
ReportKind exciseWindowKind(const QString& formName, const QString& caption, int width,
                            int height) {
    ReportKind k;
    k.formName = formName;
    k.caption = caption;
    k.width = width;
    k.height = height;
    k.dateFormat = QStringLiteral("dd-MMM-yyyy");
    k.runProgress = false;
    k.okCaption = QStringLiteral("&Ok");
    k.closeCaption = QStringLiteral("&Close");
    return k;
}

// The printed registers, 3000 twips from the left and 2000 from the top:
// "From :" and "To :" in the year, checked by the
// registers' own rule at Ok (ValidateReportPeriod, its words for a start
// after the end); "Screen", "Printer" and "File" with its name.
ReportKind exciseRegisterKind(const char* formName, const char* caption, int width, int height) {
    ReportKind k = exciseWindowKind(QString::fromLatin1(formName), QString::fromLatin1(caption),
                                    width, height);
    k.left = 3000;
    k.top = 2000;
    k.startCaption = QStringLiteral("From :");
    k.endCaption = QStringLiteral("To :");
    k.startName = QStringLiteral("DTPFrDt");
    k.endName = QStringLiteral("DTPToDt");
    k.destinations.withPrintMode = false;
    k.destinationName = QStringLiteral("fraDestination");
    k.reversedText = kFromAfterToText;
    k.reversedTitle = kAppTitle;
    k.reversedIcon = MsgIcon::None;
    return k;
}

// The PLA register rebuilds its run at every Ok that passes the period
// check, one that then stops at the file name included.
ReportKind plaRegisterKind() {
    ReportKind k = exciseRegisterKind("RptPLA", "PLA Report", 4800, 2910);
    k.destinationCheckedAfterRun = true;
    return k;
}

// The reel and CT-3 stock report: its list in the window, shown by "&Show";
// the dates taken as picked, neither fitted into the year as they are left
// nor checked at Ok.
ReportKind reelCt3Kind() {
    ReportKind k =
        exciseWindowKind(QStringLiteral("FrmReelCT3Rpt"), QStringLiteral(" Reel and CT-3 Report"),
                         13980, kRegisterWindowHeight);
    k.startCaption = QStringLiteral("From Date");
    k.endCaption = QStringLiteral("To Date");
    k.startName = QStringLiteral("DTPFDate");
    k.endName = QStringLiteral("DTPTDate");
    k.withDestination = false;
    k.periodInYear = false;
    k.periodChecked = false;
    k.okCaption = QStringLiteral("&Show");
    return k;
}

// The excise ledger: its grid in the window, filled by "S&how" and left by
// "&Cancel"; the dates taken as picked, neither fitted into the year as
// they are left nor checked at Ok.
ReportKind exciseLedgerKind() {
    ReportKind k = exciseWindowKind(QStringLiteral("FrmExLedger"), QStringLiteral("Excise Ledger"),
                                    15000, 8970);
    k.left = 50;
    k.startCaption = QStringLiteral("From Date");
    k.endCaption = QStringLiteral("To Date");
    k.startName = QStringLiteral("DTPDate");
    k.endName = QStringLiteral("dtpToDate");
    k.withDestination = false;
    k.periodInYear = false;
    k.periodChecked = false;
    k.okCaption = QStringLiteral("S&how");
    k.closeCaption = QStringLiteral("&Cancel");
    return k;
}

// A CT-3 list: its list in the window, shown by "Show"; the dates (or the
// months) taken as typed.
ReportKind ct3ListKind(const excise::Ct3ListMember& m) {
    ReportKind k =
        exciseWindowKind(m.formName, m.caption, m.width, qMin(m.height, kRegisterWindowHeight));
    const bool months = m.monthPickers;
    k.startCaption = months ? QStringLiteral("From Month") : QStringLiteral("From Date");
    k.endCaption = months ? QStringLiteral("To Month") : QStringLiteral("To Date");
    k.startName = months ? QStringLiteral("DtpFMonth") : QStringLiteral("DtpFDate");
    k.endName = months ? QStringLiteral("DtpTMonth") : QStringLiteral("DtpTDate");
    if (months) k.dateFormat = QStringLiteral("MMM-yyyy");
    k.periodInYear = false;
    k.periodChecked = false;
    k.withDestination = false;
    k.okCaption = QStringLiteral("Show");
    return k;
}

}  // namespace

const QList<ReportKind>& exciseReportKinds() {
    static const QList<ReportKind> kinds = [] {
        QList<ReportKind> all{
            exciseRegisterKind("RptCENVAT", "CENVAT Report", 5730, 4320),
            plaRegisterKind(),
            exciseRegisterKind("RptER1", "FORM E.R.-1", 4800, 3540),
            reelCt3Kind(),
            exciseLedgerKind(),
        };
        for (const excise::Ct3ListMember& m : excise::ct3ListMembers()) all << ct3ListKind(m);
        return all;
    }();
    return kinds;
}

ReportKind exciseReportKind(const QString& formName) {
    return kindNamed(exciseReportKinds(), formName);
}

void registerExciseReportKinds() {
    registerReportKinds(exciseReportKinds());
}

}  // namespace hal
