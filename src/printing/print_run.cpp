/*
 * Turns the user's output choice and the session's data into the settings of a report run, and
 * carries such a run out. The helpers only fill values: formula slots, data file positions,
 * template path and destination. `ProduceReport` then resets the runner, applies the settings and
 * runs it, turning a failure into a `WriteResult` worded by the dialog's own text function.
 */
#include "printing/print_run.h"

#include <QDir>
#include <QFileInfo>

#include "core/session.h"

namespace hal {

// Only File is checked; for the other destinations a leftover file name does not matter.
std::optional<PrintMessage> CheckPrintOutput(const PrintOutput& output) {
    // A file goes into the data folder under a plain name: a folder part or
    // ".." would write outside it.
    if (output.destination == OutputDestination::File && !files::isPlainName(output.fileName))
        return PrintMessage{kEnterFileNameText, kTitleValidation, MsgIcon::Information};
    return std::nullopt;
}

// The main report comes first because the subreport part uses the same setters for selection, data
// files and formulas. What they act on depends on `setSubreportToChange`, so the order of the two
// parts must be kept.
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
    // Without a subreport name, the subreport's selection, files and formulas are ignored even if
    // filled.
    if (subreportName.isEmpty()) return;
    runner.setSubreportToChange(subreportName);
    runner.setSelectionFormula(subreportSelection);
    for (auto it = subreportDataFiles.begin(); it != subreportDataFiles.end(); ++it)
        runner.setDataFile(it.key(), it.value());
    for (auto it = subreportFormulas.begin(); it != subreportFormulas.end(); ++it)
        runner.setFormula(it.key(), it.value());
    runner.setSubreportToChange(QString());
}

// The switch has no default, so a compiler can warn when a new role is not handled; the return
// after it covers values outside the enumeration.
QString dataFilePath(const Session& s, DataFile role) {
    switch (role) {
        case DataFile::Year:
            return s.strDatDbPath;
        case DataFile::Masters:
            return s.strMstDbPath;
        case DataFile::System:
            return s.strSysDbPath;
        case DataFile::Work:
            return s.strWorkDbPath;
    }
    return {};
}

// From 0 to 2 fills three positions with the same path. Positions already present are replaced,
// and `from` above `to` adds nothing.
void addDataFiles(QMap<int, QString>& out, const Session& s, DataFile role, int from, int to) {
    for (int i = from; i <= to; ++i) out.insert(i, dataFilePath(s, role));
}

// `CompCity` with the value `Pune` gives `CompCity= 'Pune'`.
QString formulaSlot(const QString& name, const QString& value) {
    return name + QStringLiteral("= '") + value + u'\'';
}

bool sameTemplateName(const QString& name, const char* other) {
    return name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
}

// `filePath` only joins the parts: it does not check that the file exists, and it returns an
// absolute name unchanged.
QString templatePath(const Session& s, const QString& name) {
    return QDir(s.dataFolder()).filePath(name);
}

void companyAddressFormulas(const Session& s, QMap<int, QString>& f) {
    f.insert(1, formulaSlot(QStringLiteral("CompName"), s.strCompName));
    f.insert(2, formulaSlot(QStringLiteral("CompAdd1"), s.strCompAdd1));
    f.insert(3, formulaSlot(QStringLiteral("CompAdd2"), s.strCompAdd2));
    f.insert(4, formulaSlot(QStringLiteral("CompCity"), s.strCompCity));
}

// Inserting replaces what a slot held, so a dialog that wants its own text in slots 1 to 7 must
// set it after this call.
void companyFormulas(const Session& s, QMap<int, QString>& f) {
    companyAddressFormulas(s, f);
    f.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    f.insert(6, formulaSlot(QStringLiteral("CompState"), s.strCompState));
    // Joined by hand, as two numbers share the slot: `11` and `22` give `CompPhone='11 / 22'`. The
    // slash stays when the second number is empty.
    f.insert(7, QStringLiteral("CompPhone='") + s.strCompPhone + QStringLiteral(" / ") +
                    s.strCompPhone2 + u'\'');
}

// No value means the run may go on. Otherwise the caller gets a finished Stop run, with the
// request to focus the file name box.
std::optional<PrintRun> StopWithoutFileName(const PrintOutput& output) {
    std::optional<PrintMessage> m = CheckPrintOutput(output);
    if (!m) return std::nullopt;
    PrintRun run;
    run.kind = PrintRun::Stop;
    run.message = *m;
    run.focusFileName = true;
    return run;
}

// With print modes, only Window mode reaches the printer; Printer with Text or None goes to the
// window. Screen and Email share the default branch, and `printFileName` is touched for File
// alone.
void setReportDestination(const PrintOutput& out, ReportRunSettings& st, bool withPrintModes) {
    switch (out.destination) {
        case OutputDestination::Printer:
            st.destination = !withPrintModes || out.mode == PrinterMode::Window
                                 ? ReportDestination::Printer
                                 : ReportDestination::Window;
            break;
        case OutputDestination::File:
            st.destination = ReportDestination::File;
            st.printFileName = out.fileName;
            break;
        default:
            st.destination = ReportDestination::Window;
            break;
    }
}

QString MissingFileOrPrintingFailure(const ReportError& e, const ReportRunSettings& run) {
    if (e.number == report_error::kCannotOpenTemplate)
        return QStringLiteral("Following file is missing.\r\r") + run.reportFileName;
    return QStringLiteral("(Printing) ") + e.description + QLatin1Char(' ') +
           QString::number(e.number) + QLatin1Char(' ') + e.source;
}

// The reset must come first: `applyTo` sets only the slots and file settings this run has, so
// values from an earlier run would otherwise remain in the runner.
WriteResult ProduceReport(ReportRunner& runner, const ReportRunSettings& run,
                          ReportFailureText text, const QString& title, MsgIcon icon) {
    WriteResult st;
    runner.Reset();
    run.applyTo(runner);
    const ReportError e = runner.run();
    if (e.failed()) st.fail(UserMessage{text(e, run), title, icon});
    return st;
}

}  // namespace hal
