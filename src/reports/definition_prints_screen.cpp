/*
 * Connects the print windows to the builders of their runs. present asks the subclass for a run
 * through printRun, carries it out and handles the focus; the subclasses supply the document id
 * and, for amendments, the order kind and amount in words.
 */
#include "reports/definition_prints_screen.h"

#include "core/session.h"
#include "platform/prompter.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"

namespace hal {

DefinitionPrintWindow::DefinitionPrintWindow(Session& session, int docKind, const QString& formName,
                                             QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(formName), parent), intDocId(docKind) {
    finishLayout({});
}

void DefinitionPrintWindow::present(const PrintOutput& output) {
    const PrintRun run = printRun(output);
    ReportRunner runner;
    // A true result puts the user back in the file name box.
    if (CarryOutPrintRun(run, runner, appPrompter(), {}, DefinitionPrintFailure,
                         QStringLiteral("Information Message")))
        FrDest->focusFileName();
}

RptAutoIsue::RptAutoIsue(Session& session, int docKind, QWidget* parent)
    : DefinitionPrintWindow(session, docKind, QStringLiteral("RptAutoIsue"), parent) {}

PrintRun RptAutoIsue::printRun(const PrintOutput& output) {
    return AutoIssuePrintRun(session_, spId, output);
}

RptSOA::RptSOA(Session& session, int docKind, QWidget* parent)
    : DefinitionPrintWindow(session, docKind, QStringLiteral("RptSOA"), parent) {}

// The caption is set here and not in the constructor because intDocId is a property that can
// change after construction.
void RptSOA::showEvent(QShowEvent* event) {
    // The caption follows the order kind the opener set.
    setWindowTitle(AmendmentPrintCaption(intDocId));
    DefinitionPrintWindow::showEvent(event);
}

PrintRun RptSOA::printRun(const PrintOutput& output) {
    WriteResult told;
    const PrintRun run = AmendmentPrintRun(session_, intDocId, spId, amountInWords, output, told);
    // The notes are shown before the run is returned, hence before present carries it out.
    told.show(appPrompter());
    return run;
}

}  // namespace hal

#include "moc_definition_prints_screen.cpp"
