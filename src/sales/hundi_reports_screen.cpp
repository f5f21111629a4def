/*
 * Provides two report windows on a shared selector frame, one printing a single hundi and one
 * reporting on a period. Each takes its description from a common list by name, and its present()
 * gathers the choice, has the settings built and hands them to the runner. The period window also
 * adds a choice of layout and checks its dates before a run.
 */
#include "sales/hundi_reports_screen.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run_shown.h"

namespace hal {

using namespace sales;

namespace {

QString hundiPrintFailureText(const ReportError& e, const ReportRunSettings&) {
    return QStringLiteral("(Printing) ") + e.description;
}

// Neither window computes a run first: nothing to say while it does.
ReportKind hundiReportKind(const char* formName, const char* caption) {
    ReportKind k;
    k.formName = QString::fromLatin1(formName);
    k.caption = QString::fromLatin1(caption);
    k.destinations.withPrintMode = false;
    k.generatingText.clear();
    k.okCaption = QStringLiteral("&Ok");
    k.closeCaption = QStringLiteral("&Close");
    return k;
}

// No period is asked for, because party, prefix and number identify the hundi.
ReportKind hundiPrintKind() {
    ReportKind k = hundiReportKind("RptHundiInv", "Hundi Invoice Report");
    k.withPeriod = false;
    return k;
}

// Screen or printer; the period is fitted into the year, and checked at Ok
// by the window's own rule first.
ReportKind hundiPeriodKind() {
    ReportKind k = hundiReportKind("RptHundi", "Hundi Report");
    k.left = 2500;
    k.top = 1500;
    k.width = 6135;
    k.height = 4305;
    k.startCaption = QStringLiteral("From Date");
    k.endCaption = QStringLiteral("To Date");
    // CheckHundiReportDates returns these two names as the place for the focus, so a rename has to
    // be made in both.
    k.startName = QStringLiteral("DTPFrDt");
    k.endName = QStringLiteral("DTPToDt");
    k.destinations.withFile = false;
    // Text, title and icon match the refusal CheckHundiReportDates gives for reversed dates, so
    // the user sees the same message from either check.
    k.reversedText = kFromAfterToText;
    k.reversedTitle = kAppTitle;
    k.reversedIcon = MsgIcon::None;
    return k;
}

}  // namespace

// Built once on first use and kept until the program ends, so the returned reference stays valid.
const QList<ReportKind>& salesReportKinds() {
    static const QList<ReportKind> kinds = {hundiPrintKind(), hundiPeriodKind()};
    return kinds;
}

// Registers the period report alone. The print of one hundi depends on a choice supplied from
// outside, and its window looks up its kind in the list directly.
void registerSalesReportKinds() {
    registerReportKinds({kindNamed(salesReportKinds(), QStringLiteral("RptHundi"))});
}

// --- print of one hundi

RptHundiInv::RptHundiInv(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, kindNamed(salesReportKinds(), QStringLiteral("RptHundiInv")),
                          parent) {
    finishLayout({});
}

void RptHundiInv::present(const PrintOutput& output) {
    // The hundi is asked for at the moment of printing, so the callback can give what is entered
    // by then. Without a callback the party is 0 and the texts are empty.
    HundiPrintChoice choice =
        hundiChoice ? hundiChoice(intDecideReport) : HundiPrintChoice{intDecideReport, 0, {}, {}};
    const PrintRun run = HundiPrintRun(session_, choice, output);
    // A true result puts the user back in the file name box.
    if (CarryOutPrintRun(run, runner_, appPrompter(), nullptr, hundiPrintFailureText,
                         QStringLiteral("Information message")))
        FrDest->focusFileName();
}

// --- report of a period

RptHundi::RptHundi(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, kindNamed(salesReportKinds(), QStringLiteral("RptHundi")),
                          parent) {
    // The dates and the destination buttons belong to the frame; these members are only further
    // pointers to them. The buttons are found by object name, and findChild gives null when a name
    // does not match.
    DTPFrDt = dtpStartDate;
    DTPToDt = dtpEndDate;
    optScreen = FrDest->findChild<QRadioButton*>(QStringLiteral("optScreen"));
    optPrinter = FrDest->findChild<QRadioButton*>(QStringLiteral("optPrinter"));

    auto* kind = new QGroupBox(QStringLiteral("Report"), this);
    auto* kl = new QVBoxLayout(kind);
    optHundiWise = kit::option(kind, QStringLiteral("optHundiWise"), QStringLiteral("Hundi Wise"));
    optBillWise = kit::option(kind, QStringLiteral("optBillWise"), QStringLiteral("Billwise"));
    kl->addWidget(optHundiWise);
    kl->addWidget(optBillWise);
    // Makes hundi-wise the default; present() asks only whether bill-wise is checked.
    optHundiWise->setChecked(true);
    options_->addWidget(kind, 0, 0);
    finishLayout({optHundiWise});
}

// The refusal is shown here, so the false result carries no text of its own.
bool RptHundi::checkSelection() {
    if (auto refusal = CheckHundiReportDates(session_, DTPFrDt->date(), DTPToDt->date())) {
        showRefusal(this, appPrompter(), *refusal);
        return false;
    }
    return true;
}

void RptHundi::present(const PrintOutput& output) {
    HundiReportChoice c;
    c.from = DTPFrDt->date();
    c.to = DTPToDt->date();
    c.billWise = optBillWise->isChecked();
    // Any destination other than the printer becomes the preview window, as this kind offers no
    // file.
    c.printer = output.destination == OutputDestination::Printer;
    ProduceReport(
        runner_, HundiReportSettings(session_, c), appPrompter(),
        [](const ReportError& e, const ReportRunSettings&) {
            // Description, number and source are joined by single blanks, unlike the print of one
            // hundi, which shows the description behind "(Printing) ".
            return e.description + u' ' + QString::number(e.number) + u' ' + e.source;
        },
        kTitleInformative, MsgIcon::Exclamation);
}

}  // namespace hal

#include "moc_hundi_reports_screen.cpp"
