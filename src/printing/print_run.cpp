#include "printing/print_run.h"

#include <QFileInfo>

namespace hal {

std::optional<PrintMessage> CheckPrintOutput(const PrintOutput& output) {
    if (output.destination == OutputDestination::File && output.fileName.isEmpty())
        return PrintMessage{kEnterFileNameText, kTitleValidation, MsgIcon::Information};
    return std::nullopt;
}

void ReportRunSettings::applyTo(ReportRunner& runner) const {
    runner.setWindowState(windowState);
    runner.setReportFileName(reportFileName);
    runner.setSelectionFormula(selectionFormula);
    runner.setDestination(destination);
    if (destination == ReportDestination::File) {
        runner.setPrintFileName(printFileName);
        // A name typed without its folder goes into the data folder.
        runner.setPrintFileFolder(QFileInfo(reportFileName).absolutePath());
    }
    for (auto it = formulas.begin(); it != formulas.end(); ++it)
        runner.setFormula(it.key(), it.value());
    for (auto it = dataFiles.begin(); it != dataFiles.end(); ++it)
        runner.setDataFile(it.key(), it.value());
    if (subreportName.isEmpty()) return;
    runner.setSubreportToChange(subreportName);
    runner.setSelectionFormula(subreportSelection);
    for (auto it = subreportDataFiles.begin(); it != subreportDataFiles.end(); ++it)
        runner.setDataFile(it.key(), it.value());
    runner.setSubreportToChange(QString());
}

}  // namespace hal
