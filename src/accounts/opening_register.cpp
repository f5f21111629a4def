/*
 * Sets up the opening balance register and runs it through the report runner. OpeningRegisterRun
 * builds the settings without side effects; RunOpeningRegister checks the output, applies those
 * settings to a reset runner and turns the result into a status and a file name.
 */
#include "accounts/opening_register.h"

#include <QDir>

#include "core/session.h"

namespace hal {

ReportRunSettings OpeningRegisterRun(const Session& session, const PrintOutput& output) {
    ReportRunSettings run;
    run.reportFileName = QDir(session.dataFolder()).filePath(QStringLiteral("RptOpBal.rpt"));
    run.windowState = 2;
    switch (output.destination) {
        case OutputDestination::Printer:
            run.destination = ReportDestination::Printer;
            break;
        case OutputDestination::File:
            run.destination = ReportDestination::File;
            run.printFileName = output.fileName.trimmed();
            break;
        // Any destination other than printer or file is shown in a window.
        default:
            run.destination = ReportDestination::Window;
            break;
    }
    const QList<std::pair<QString, QString>> company = {
        {QStringLiteral("CompName"), session.strCompName},
        {QStringLiteral("CompAdd1"), session.strCompAdd1},
        {QStringLiteral("CompAdd2"), session.strCompAdd2},
        {QStringLiteral("CompCity"), session.strCompCity},
        {QStringLiteral("CompPin"), session.strCompPin},
    };
    // Formulas are numbered from 1 and read name= 'value': a city of Pune becomes formula 4,
    // "CompCity= 'Pune'".
    for (int i = 0; i < company.size(); ++i)
        run.formulas.insert(i + 1, company[i].first + QStringLiteral("= '") + company[i].second +
                                       QLatin1Char('\''));
    // Data files are numbered from 0, unlike the formulas.
    run.dataFiles.insert(0, session.strDatDbPath);
    run.dataFiles.insert(1, session.strMstDbPath);
    return run;
}

OpeningRegisterDone RunOpeningRegister(const Session& session, const PrintOutput& output) {
    OpeningRegisterDone done;
    PrintOutput checked = output;
    // Trimmed before the check, so that a name of blanks counts as no name.
    checked.fileName = output.fileName.trimmed();
    if (const auto refusal = CheckPrintOutput(checked)) {
        done.st.fail(UserMessage{refusal->text, refusal->title, refusal->icon});
        return done;
    }
    ReportRunner runner;
    runner.Reset();
    OpeningRegisterRun(session, output).applyTo(runner);
    const ReportError e = runner.run();
    if (e.failed())
        done.st.fail(UserMessage{e.description + QLatin1Char(' ') + QString::number(e.number) +
                                     QLatin1Char(' ') + e.source,
                                 kTitleInformative, MsgIcon::Information});
    else
        done.writtenFile = runner.writtenFile();
    // The note is added only to a run that went well and left a file name; a failed run carries
    // its error alone.
    if (done.st && !done.writtenFile.isEmpty())
        done.st.note(UserMessage{reportFileWrittenMessage(done.writtenFile), kTitleInformative,
                                 MsgIcon::Information});
    return done;
}

}  // namespace hal
