#include "reports/definition_prints_screen.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"

namespace hal {

DefinitionPrintWindow::DefinitionPrintWindow(Session& session, int docKind, const QString& formName,
                                             QWidget* parent)
    : QWidget(parent), intDocId(docKind), session_(session) {
    setObjectName(formName);
    kit::place(this, 2500, 2500, 5340, 3330);
    PrintOutputOptions options;
    options.withPrintMode = false;
    options.destinationCaption = QStringLiteral("Out Put");
    fraOutPut = new PrintOutputFrame(options, this);
    fraOutPut->setObjectName(QStringLiteral("fraOutPut"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraOutPut);
    layout->addStretch(1);
    layout->addLayout(buttons);
    kit::tabChain({fraOutPut, cmdOk, cmdClose});
    connect(cmdOk, &QPushButton::clicked, this, &DefinitionPrintWindow::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    installScreenKeys(this);
}

DefinitionPrintWindow::~DefinitionPrintWindow() {
    detachControls(this);
}

void DefinitionPrintWindow::cmdOk_Click() {
    Prompter& p = appPrompter();
    const PrintRun run = printRun(fraOutPut->output());
    ReportRunner runner;
    if (CarryOutPrintRun(run, runner, p, {}, DefinitionPrintFailure,
                         QStringLiteral("Information Message")))
        fraOutPut->focusFileName();
}

RptAutoIsue::RptAutoIsue(Session& session, int docKind, QWidget* parent)
    : DefinitionPrintWindow(session, docKind, QStringLiteral("RptAutoIsue"), parent) {
    setWindowTitle(QStringLiteral("Report View"));
}

PrintRun RptAutoIsue::printRun(const PrintOutput& output) {
    return AutoIssuePrintRun(session_, spId, output);
}

RptSOA::RptSOA(Session& session, int docKind, QWidget* parent)
    : DefinitionPrintWindow(session, docKind, QStringLiteral("RptSOA"), parent) {
    setWindowTitle(AmendmentPrintCaption(0));
}

void RptSOA::showEvent(QShowEvent* event) {
    // The caption follows the order kind the opener set.
    setWindowTitle(AmendmentPrintCaption(intDocId));
    DefinitionPrintWindow::showEvent(event);
}

PrintRun RptSOA::printRun(const PrintOutput& output) {
    WriteResult told;
    const PrintRun run = AmendmentPrintRun(session_, intDocId, spId, amountInWords, output, told);
    told.show(appPrompter());
    return run;
}

}  // namespace hal

#include "moc_definition_prints_screen.cpp"
