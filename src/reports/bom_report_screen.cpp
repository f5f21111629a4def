/*
 * Three report windows built on the selector frame. Each constructor places its own options, if it
 * has some, and ends with finishLayout. No work table is filled, so the work is done in present,
 * which reads the controls at that moment: the menu opens another window, while the other two
 * build their settings from the session and run them.
 */
#include "reports/bom_report_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/screen_opener.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"
#include "reports/bom_report.h"
#include "reports/document_register_screen.h"

namespace hal {

// --- the menu

RptBOMRpts::RptBOMRpts(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptBOMRpts")), parent) {
    auto* frame =
        kit::named<QGroupBox>(this, QStringLiteral("fraChoose"), QStringLiteral("Choose Reports"));
    optBOMRpt = kit::option(frame, QStringLiteral("optBOMRpt"), QStringLiteral("B.O.M. Report"));
    optRMRpt =
        kit::option(frame, QStringLiteral("optRMRpt"), QStringLiteral("Raw Material Wise Report"));
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(optBOMRpt);
    fl->addWidget(optRMRpt);
    options_->addWidget(frame, 0, 0);
    // The empty row below takes the spare height, so the group box stays at the top.
    options_->setRowStretch(1, 1);
    finishLayout({optBOMRpt, optRMRpt});
}

void RptBOMRpts::present(const PrintOutput&) {
    // With no screen opener in the session the choice does nothing; the test also guards the call
    // below against a null pointer.
    if (!optRMRpt->isChecked() || !session_.screenOpener) return;
    session_.screenOpener->showScreen({QStringLiteral("RptBOMRMWise"), false, {}, QString()});
}

// --- the bills by raw material

RptBOMRMWise::RptBOMRMWise(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptBOMRMWise")), parent) {
    // The box has to exist before the next call, which takes it together with the two option
    // buttons; that call sets OptAll and OptSelected, so finishLayout can use them only
    // afterwards.
    CmbSelected = registerNameBox(this, session, QStringLiteral("CmbSelected"),
                                  RegisterProducts(session), true);
    options_->addWidget(
        registerAllOrSelected(this, QStringLiteral("Products"), OptAll, QStringLiteral("OptAll"),
                              OptSelected, QStringLiteral("OptSelected"), CmbSelected, true),
        0, 0);
    options_->setRowStretch(1, 1);
    finishLayout({OptAll, OptSelected, CmbSelected});
}

bool RptBOMRMWise::checkSelection() {
    // The helper answers true when it refuses, hence the negation: true from here lets the run go
    // on.
    return !refuseUnchosenName(OptSelected, CmbSelected, kSelectProductText);
}

void RptBOMRMWise::present(const PrintOutput& output) {
    // The box counts only while OptSelected is checked. If it still holds product 57 but OptAll is
    // chosen, 0 is passed and the bills of all products are listed.
    const long long product = OptSelected->isChecked() ? registerBoxId(CmbSelected) : 0;
    ReportRunner runner;
    ProduceReport(runner, BomRawMaterialReportRun(session_, product, output), appPrompter(),
                  RegisterFailureText, kTitleInformative, MsgIcon::Exclamation);
}

// --- the production register by bill of material

RptIsuRecProdBom::RptIsuRecProdBom(Session& session, int docKind, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptIsuRecProdBom")), parent),
      docKind_(docKind) {
    finishLayout({});
}

bool RptIsuRecProdBom::checkSelection() {
    return !refuseRegisterPeriod(session_, this);
}

// docKind_ is read at each run, so a window retargeted from 181 to 182 prints receipts the next
// time without being rebuilt.
void RptIsuRecProdBom::present(const PrintOutput& output) {
    Prompter& p = appPrompter();
    ReportRunner runner;
    // The order matters: reset the runner, apply the settings, then run.
    runner.Reset();
    ProductionBomRegisterRun(session_, docKind_, dtpStartDate->date(), dtpEndDate->date(), output)
        .applyTo(runner);
    const ReportError e = runner.run();
    // A failed run ends here after its message, so the success text below is never shown for it.
    if (e.failed()) {
        ShowLibraryError(p, QStringLiteral("Korvane library detected following error."),
                         QStringLiteral("Korvane internal error(Printing)"), e.number,
                         e.description);
        return;
    }
    // Only a run to file is confirmed. The path comes from the runner after the run, not from the
    // typed name.
    if (output.destination == OutputDestination::File)
        p.message(ProductionBomFileText(runner.writtenFile()), kProductionBomFileTitle,
                  MsgIcon::Information);
}

}  // namespace hal

#include "moc_bom_report_screen.cpp"
