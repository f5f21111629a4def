/*
 * Runs three register windows that first store a run of rows in the database and then print a
 * report over it. In each window computeRun takes the dates in DTPFrDt and DTPToDt, has the excise
 * functions write the rows under the number held in runId_, and returns false when that fails.
 * present then turns the dates and the same run number into report settings and hands them to
 * produce, so it relies on an earlier successful computeRun. The destructors delete the rows of
 * the last run.
 */
#include "excise/excise_register_screens.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QRadioButton>

#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/shown.h"
#include "excise/excise_report_kinds_screen.h"
#include "excise/excise_reports.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run_shown.h"

namespace hal {

namespace {

// How the registers word a failed run.
QString registerFailureText(const ReportError& e, const ReportRunSettings&) {
    // With source Print, number 20 and description Failed this gives "Print : 20 : Failed". The
    // settings parameter is unused and stays only to fit the callback type ReportFailureText.
    return e.source + QStringLiteral(" : ") + QString::number(e.number) + QStringLiteral(" : ") +
           e.description;
}

// The return words its failed run the other way round, under a warning.
QString er1FailureText(const ReportError& e, const ReportRunSettings&) {
    return e.description + u' ' + QString::number(e.number) + u' ' + e.source;
}

const QString kInformativeTitle = QStringLiteral("Informative Message");
const QString kEr1FailureTitle = QStringLiteral("Informative message");

}  // namespace

// The three members are second names for widgets the frame already holds, not new widgets. The
// base class is constructed before the members, so its pointers can be copied here.
ExciseRegisterWindow::ExciseRegisterWindow(Session& session, const QString& formName,
                                           QWidget* parent)
    : ReportSelectorFrame(session, exciseReportKind(formName), parent),
      DTPFrDt(dtpStartDate),
      DTPToDt(dtpEndDate),
      output(FrDest) {}

std::optional<Refusal> ExciseRegisterWindow::checkPeriod(QDate& from, QDate& to) {
    return excise::ValidateReportPeriod(session_, from, to);
}

// Passes no icon, which leaves that choice to ProduceReport.
void ExciseRegisterWindow::produce(const ReportRunSettings& settings) {
    ProduceReport(runner_, settings, appPrompter(), registerFailureText, kInformativeTitle);
}

void ExciseRegisterWindow::produce(const ReportRunSettings& settings, ReportFailureText text,
                                   const QString& title, MsgIcon icon) {
    ProduceReport(runner_, settings, appPrompter(), text, title, icon);
}

// --- CENVAT register

RptCENVAT::RptCENVAT(Session& session, QWidget* parent)
    : ExciseRegisterWindow(session, QStringLiteral("RptCENVAT"), parent) {
    auto* type = new QGroupBox(QStringLiteral("Report Type"), this);
    auto* tl = new QHBoxLayout(type);
    optStdRpt = kit::option(type, QStringLiteral("optStdRpt"), QStringLiteral("&Standard"));
    optCust = kit::option(type, QStringLiteral("optCust"), QStringLiteral("&Customised"));
    tl->addWidget(optStdRpt);
    tl->addWidget(optCust);
    optCust->setChecked(true);
    options_->addWidget(type, 0, 0);
    finishLayout({optStdRpt, optCust});
}

RptCENVAT::~RptCENVAT() {
    detachControls(this);
    excise::DeleteCenvatRun(session_, runId_);
}

bool RptCENVAT::computeRun(const RunProgress&) {
    WriteResult st;
    // The register's own bar counts the sales it lists and stays shown as
    // the run left it, full when there were any, empty when none.
    PrgBar->setMaximum(100);
    PrgBar->setValue(0);
    PrgBar->show();
    int rows = 0;
    const QString list =
        excise::ListCenvatPaidSales(session_, DTPFrDt->date(), DTPToDt->date(), st, &rows);
    // The maximum is raised only when there are rows: 12 sales give 12 of 12, a full bar. A
    // QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of an empty
    // bar.
    if (rows > 0) {
        PrgBar->setMaximum(rows);
        PrgBar->setValue(rows);
    }
    if (!st) {
        // The list's read is told under its own label; no run is printed without it.
        appPrompter().message(QStringLiteral("(Sales No) ") + st.error.description,
                              kTitleInformation, MsgIcon::Information);
        return false;
    }
    st = excise::WriteCenvatSalesList(session_, list, runId_);
    // The reason is shown here because the return value carries only success or failure.
    if (!st) st.show(appPrompter(), kInformativeTitle);
    return bool(st);
}

void RptCENVAT::present(const PrintOutput& out) {
    excise::CenvatChoice c;
    c.from = DTPFrDt->date();
    c.to = DTPToDt->date();
    // Only optStdRpt is read, so the customised report prints whenever Standard is not checked.
    c.standard = optStdRpt->isChecked();
    produce(shownRead(appPrompter(), [&](WriteResult& notes) {
        return excise::CenvatRunSettings(session_, c, out, runId_, notes);
    }));
}

// --- PLA register

RptPLA::RptPLA(Session& session, QWidget* parent)
    : ExciseRegisterWindow(session, QStringLiteral("RptPLA"), parent) {
    finishLayout({});
}

RptPLA::~RptPLA() {
    detachControls(this);
    excise::DeletePlaRun(session_, runId_);
}

bool RptPLA::computeRun(const RunProgress&) {
    WriteResult st;
    // Kept in a member because present needs the opening balances again for the report's formulas.
    register_ = excise::ReadPlaRegister(session_, DTPFrDt->date(), DTPToDt->date(), st);
    // Skipped after a failed read, so a register holding only its opening row does not replace the
    // stored run.
    if (st) st.take(excise::BuildPlaRegister(session_, register_, runId_));
    // What the balances' reads told, then a failure in the window's own words.
    WriteResult told;
    told.notes = st.notes;
    if (!st)
        told.fail(UserMessage{QStringLiteral("Populating Database ") + st.message(),
                              QStringLiteral("Information Message"), MsgIcon::Information});
    told.show(appPrompter());
    return bool(st);
}

void RptPLA::present(const PrintOutput& out) {
    produce(shownRead(appPrompter(), [&](WriteResult& notes) {
        return excise::PlaRunSettings(session_, DTPFrDt->date(), register_, out, runId_, notes);
    }));
}

// --- E.R.-1 return

RptER1::RptER1(Session& session, QWidget* parent)
    : ExciseRegisterWindow(session, QStringLiteral("RptER1"), parent) {
    // Only the start date is preset here; the end date stays as the frame set it.
    DTPFrDt->setDate(excise::monthStart(session_.dtFinYrFr));
    finishLayout({});
}

RptER1::~RptER1() {
    detachControls(this);
    // Before the first successful build there is no run to remove, and DeleteEr1Run returns at
    // once for a number of zero or less.
    excise::DeleteEr1Run(session_, runId_);
}

bool RptER1::computeRun(const RunProgress&) {
    const QDate from = DTPFrDt->date();
    const QDate to = DTPToDt->date();
    WriteResult st = excise::BuildEr1Rows(session_, from, to, runId_);
    // Emptied before the result is tested, so a failed build cannot leave the previous run's
    // invoices behind.
    sales_.clear();
    if (!st) {
        st.show(appPrompter(), kEr1FailureTitle, MsgIcon::Exclamation);
        return false;
    }
    // By now the new ER1 rows are committed and runId_ names them. If this read fails they stay in
    // the table until the next build or the destructor removes them.
    sales_ = excise::ListEr1Sales(session_, from, to, st);
    // The list is read for the print: its failure is worded as the print's.
    if (!st)
        appPrompter().message(
            st.error.description + u' ' + QString::number(st.error.number) + u' ' + st.error.source,
            kEr1FailureTitle, MsgIcon::Exclamation);
    return bool(st);
}

void RptER1::present(const PrintOutput& out) {
    produce(shownRead(appPrompter(),
                      [&](WriteResult& notes) {
                          return excise::Er1RunSettings(session_, DTPFrDt->date(), DTPToDt->date(),
                                                        out, runId_, sales_, notes);
                      }),
            er1FailureText, kEr1FailureTitle, MsgIcon::Exclamation);
}

}  // namespace hal

#include "moc_excise_register_screens.cpp"
