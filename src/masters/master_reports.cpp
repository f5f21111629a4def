/*
 * Sets up a report runner for one of the master lists and runs it. RunMasterReport makes a fresh
 * runner, passes it through PrepareMasterReport and calls run() only if the preparation did not
 * fail. One WriteResult travels through both steps, so a note made while preparing reaches the
 * user together with the outcome. The product list differs from the other three in its selection,
 * its formulas and its number of data files.
 */
#include "masters/master_reports.h"

#include "core/session.h"
#include "printing/print_settings.h"

namespace hal {

namespace {

// The window state that every report of the program opens its preview in.
constexpr int kReportWindowState = 2;

// Gives CompName= 'Acme' for the name CompName and the value Acme, the form in which the headings
// go to setFormula.
QString quoted(const QString& name, const QString& value) {
    return name + QStringLiteral("= '") + value + QStringLiteral("'");
}

}  // namespace

// Product leaves the switch by break, so the return after it also serves as the fallback and the
// function has a result on every path.
QString MasterReportFileName(MasterReport report) {
    switch (report) {
        case MasterReport::Unit:
            return QStringLiteral("RptUnitMst.rpt");
        case MasterReport::Pack:
            return QStringLiteral("RptPackMst.rpt");
        case MasterReport::Term:
            return QStringLiteral("RptTermMst.rpt");
        case MasterReport::Product:
            break;
    }
    return QStringLiteral("RptPrdMst.rpt");
}

QString MasterReportCaption(MasterReport report) {
    switch (report) {
        case MasterReport::Unit:
            return QStringLiteral("Unit Master Report");
        case MasterReport::Pack:
            return QStringLiteral("Pack Master Report");
        case MasterReport::Term:
            return QStringLiteral("Term Master Report");
        case MasterReport::Product:
            break;
    }
    return QStringLiteral("Product Master");
}

// For company 3 this gives "{PrdGrpMn.NewId} = 3 And {PrdGrpMst.NewId} = 3 And {PrdMst.NewId} =
// 3".
QString ProductReportSelection(int companyId) {
    const QString n = QString::number(companyId);
    return QStringLiteral("{PrdGrpMn.NewId} = ") + n + QStringLiteral(" And {PrdGrpMst.NewId} = ") +
           n + QStringLiteral(" And {PrdMst.NewId} = ") + n;
}

WriteResult PrepareMasterReport(const Session& session, MasterReport report,
                                ReportDestination destination, const QString& fileName,
                                ReportRunner& runner) {
    WriteResult st;
    // The caller may hand in a runner that was used before, so it is reset ahead of the new
    // settings.
    runner.Reset();
    runner.setReportFileName(session.dataFolder() + QStringLiteral("/") +
                             MasterReportFileName(report));
    if (report == MasterReport::Product)
        runner.setSelectionFormula(ProductReportSelection(session.intSelNewId));
    runner.setWindowState(kReportWindowState);
    // A name of blanks alone counts as missing. On this return the runner has its template but no
    // destination, formulas or data file, so it must not be run.
    if (destination == ReportDestination::File && fileName.trimmed().isEmpty()) {
        st.fail(UserMessage{QStringLiteral("Please enter correct file name."), kTitleValidation,
                            MsgIcon::Information});
        return st;
    }
    runner.setDestination(destination);
    if (destination == ReportDestination::File) {
        runner.setPrintFileName(fileName.trimmed());
        // The folder is read into a result of its own, because a failure there is only noted in st
        // and must not stop the report.
        WriteResult folder;
        runner.setPrintFileFolder(GetLocalFolder(session, session.intSelNewId, folder));
        st.noteFailure(folder);
    }
    runner.setFormula(1, quoted(QStringLiteral("CompName"), session.strCompName));
    // The formula numbers belong to the template: the product list joins both address lines in
    // formula 2 and city with pin code in formula 4, leaving 3 unset, while the other lists fill 2
    // to 5 with one value each.
    if (report == MasterReport::Product) {
        runner.setFormula(2,
                          quoted(QStringLiteral("Address"),
                                 session.strCompAdd1 + QStringLiteral(", ") + session.strCompAdd2));
        runner.setFormula(4,
                          quoted(QStringLiteral("City"),
                                 session.strCompCity + QStringLiteral(" - ") + session.strCompPin));
        // Positions 0, 1 and 2 all get the same masters file.
        for (int position = 0; position < 3; ++position)
            runner.setDataFile(position, session.strMstDbPath);
    } else {
        runner.setFormula(2, quoted(QStringLiteral("CompAdd1"), session.strCompAdd1));
        runner.setFormula(3, quoted(QStringLiteral("CompAdd2"), session.strCompAdd2));
        runner.setFormula(4, quoted(QStringLiteral("CompCity"), session.strCompCity));
        runner.setFormula(5, quoted(QStringLiteral("CompPin"), session.strCompPin));
        runner.setDataFile(0, session.strMstDbPath);
    }
    return st;
}

WriteResult RunMasterReport(const Session& session, MasterReport report,
                            ReportDestination destination, const QString& fileName) {
    ReportRunner runner;
    WriteResult st = PrepareMasterReport(session, report, destination, fileName, runner);
    if (!st) return st;
    const ReportError e = runner.run();
    if (!e.failed()) {
        // The runner names a written file only when there is one, so output to the window or
        // printer adds no note.
        if (!runner.writtenFile().isEmpty())
            st.note({reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                     MsgIcon::Information});
        return st;
    }
    st.fail(UserMessage{QStringLiteral("(Report) ") + e.description + QStringLiteral(" ") +
                            QString::number(e.number) + QStringLiteral(" ") + e.source,
                        kTitleInformation, MsgIcon::Information});
    return st;
}

}  // namespace hal
