/*
 * Lays out the choices of the consumption report and carries them into its run and its print. The
 * constructor puts the choice of all products or one, and of detail or summary, on the frame's
 * options grid. computeRun turns the period and product into work-table rows and keeps their run
 * number in runId_; present prints by that number, so it needs a successful computeRun before it.
 */
#include "reports/consumption_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"
#include "reports/consumption.h"
#include "reports/document_register_screen.h"

namespace hal {

RptCons::RptCons(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptCons")), parent) {
    // Made before the option pair, because registerAllOrSelected below takes the box as an
    // argument.
    CmbSelected = registerNameBox(this, session, QStringLiteral("CmbSelected"),
                                  RegisterProducts(session), true);
    // Enter in the open list takes the product and moves on.
    enterInOpenListMovesOn(CmbSelected);
    options_->addWidget(
        registerAllOrSelected(this, QStringLiteral("Products"), OptAll, QStringLiteral("OptAll"),
                              OptSelected, QStringLiteral("OptSelected"), CmbSelected, true),
        0, 0);
    auto* type =
        kit::named<QGroupBox>(this, QStringLiteral("fraType"), QStringLiteral("Report type"));
    optDet = kit::option(type, QStringLiteral("optDet"), QStringLiteral("&Detail"));
    optSum = kit::option(type, QStringLiteral("optSum"), QStringLiteral("&Summary"));
    auto* tl = new QHBoxLayout(type);
    tl->addWidget(optDet);
    tl->addWidget(optSum);
    options_->addWidget(type, 1, 0);
    options_->setRowStretch(2, 1);
    finishLayout({OptAll, OptSelected, CmbSelected, optDet, optSum});
}

// Both helpers answer true to refuse, hence the negations. The && stops at the first refusal, so
// the product is looked at only once the period has passed.
bool RptCons::checkSelection() {
    return !refuseRegisterPeriod(session_, this) &&
           !refuseUnchosenName(OptSelected, CmbSelected, kSelectProductText);
}

bool RptCons::computeRun(const RunProgress& progress) {
    // Under "All" no product counts, whatever the list still shows.
    const long long prdId = OptSelected->isChecked() ? registerBoxId(CmbSelected) : 0;
    const WriteResult st = BuildConsumptionRun(session_, dtpStartDate->date(), dtpEndDate->date(),
                                               prdId, runId_, progress);
    if (!st)
        appPrompter().message(
            st.error.description + u' ' + st.error.source + u' ' + QString::number(st.error.number),
            QStringLiteral("Error detected"), MsgIcon::Information);
    return bool(st);
}

void RptCons::present(const PrintOutput& output) {
    // Neither report type chosen prints the detail.
    ReportRunner runner;
    // The rows are chosen by runId_ alone; the two dates serve only the title. The date boxes must
    // therefore still hold what computeRun read, or the title would name another period than the
    // rows.
    ProduceReport(runner,
                  ConsumptionReportRun(session_, runId_, dtpStartDate->date(), dtpEndDate->date(),
                                       optSum->isChecked(), output),
                  appPrompter(), MissingFileOrPrintingFailure, QStringLiteral("Error detected"));
}

}  // namespace hal

#include "moc_consumption_screen.cpp"
