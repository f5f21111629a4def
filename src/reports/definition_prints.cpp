/*
 * Builds, as plain values, the print runs of a stored definition and of an order amendment; the
 * printing itself is left to the caller. Each builder first settles whether there is a run,
 * returning early with a stop or with nothing, and then fills in template, selection formula,
 * destination, company formulas and data files. Formulas and files go by position, so the numbers
 * must stay in step with what the template expects.
 */
#include "reports/definition_prints.h"

#include "core/session.h"
#include "platform/prompter.h"
#include "printing/print_settings.h"
#include "printing/report_frame.h"
#include "reports/product_register.h"

namespace hal {

namespace {

// Slots 1 to 5: the company's name, address, city and pin.
void definitionCompanyFormulas(const Session& s, ReportRunSettings& run) {
    // The shared helper covers the slots before 5. Callers continue at 6, so a further company
    // formula here would collide with theirs.
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
}

}  // namespace

QString AmendmentPrintCaption(int orderKind) {
    if (orderKind == 1) return QStringLiteral("Sales Order Amendment Report");
    if (orderKind == 2) return QStringLiteral("Purchase Order Amendment Report");
    return QStringLiteral("Sales Order Amendment Report");
}

PrintRun AutoIssuePrintRun(const Session& s, long long definitionId, const PrintOutput& output) {
    // An engaged result is itself the run to return, so no settings are built when the output
    // lacks a file name.
    if (std::optional<PrintRun> stop = StopWithoutFileName(output)) return *stop;
    PrintRun out;
    out.kind = PrintRun::Report;
    ReportRunSettings& run = out.settings;
    run.reportFileName = templatePath(s, kAutoIssueTemplate);
    run.windowState = 2;
    // The id enters the formula as a number only.
    run.selectionFormula = QStringLiteral("{AutoIsue1.AI1Id} = ") + QString::number(definitionId) +
                           QStringLiteral(" and {AutoIsue1.AI1Id} = {AutoIsue2.AI1Id}");
    setReportDestination(output, run, false);
    definitionCompanyFormulas(s, run);
    run.formulas.insert(6, formulaSlot(QStringLiteral("CompState"), s.strCompState));
    run.formulas.insert(7, QStringLiteral("CompPhone='") + s.strCompPhone + u'\'');
    // The two numbers are the first and last position, both included: 0 to 3 take the masters and
    // 4 to 5 the year's file, six in all. The amendment print starts with the year's file instead.
    addDataFiles(run.dataFiles, s, DataFile::Masters, 0, 3);
    addDataFiles(run.dataFiles, s, DataFile::Year, 4, 5);
    return out;
}

PrintRun AmendmentPrintRun(const Session& s, int orderKind, long long amendmentId,
                           const QString& amountInWords, const PrintOutput& output,
                           WriteResult& told) {
    PrintRun out;
    // A look-up that told anything stops the run, its messages told.
    WriteResult lookUp;
    // The first string is the template's file name, the second the heading printed through slot 7.
    const std::array<QString, 2> format =
        GetPrnFrmt(s, orderKind, kFormatTemplate, kAmendmentFormatFamily, lookUp);
    // Notes stop the run even when the look-up itself succeeded. The run carries no message of its
    // own, because the caller shows those gathered in told.
    if (!lookUp.ok || !lookUp.notes.isEmpty()) {
        told.noteFailure(lookUp);
        out.kind = PrintRun::Nothing;
        return out;
    }
    // A name of blanks counts as unset. This test precedes the one for the output's file name, so
    // a missing format is told first.
    if (format[0].trimmed().isEmpty()) {
        out.kind = PrintRun::Stop;
        out.message = {kSetReportFileText, kReportValidationTitle, MsgIcon::Information};
        return out;
    }
    if (std::optional<PrintRun> stop = StopWithoutFileName(output)) return *stop;
    out.kind = PrintRun::Report;
    ReportRunSettings& run = out.settings;
    run.reportFileName = templatePath(s, format[0].trimmed());
    run.windowState = 2;
    const QString id = QString::number(amendmentId);
    run.selectionFormula = QStringLiteral("{SPOA.SPOAId} = ") + id +
                           QStringLiteral(" and {SPOA.SPOAId} = {SPOAD.SPOAId}");
    setReportDestination(output, run, false);
    definitionCompanyFormulas(s, run);
    run.formulas.insert(6, QStringLiteral("CompPhone='") + s.strCompPhone + u'\'');
    run.formulas.insert(7, QStringLiteral("RptHdng = '") + format[1] + u'\'');
    // The words are raised to capitals and closed with ONLY: "Ten and paise five" becomes RIW =
    // 'TEN AND PAISE FIVE ONLY'.
    run.formulas.insert(
        8, QStringLiteral("RIW = '") + amountInWords.toUpper() + QStringLiteral(" ONLY'"));
    addDataFiles(run.dataFiles, s, DataFile::Year, 0, 3);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 4, 9);
    run.subreportName = QStringLiteral("SubRpt");
    // The subreport has its own selection and its own file positions, which start again at 0. It
    // repeats the amendment's id so that both parts show the same amendment.
    run.subreportSelection = QStringLiteral("{SPOA.SPOAId} = ") + id;
    addDataFiles(run.subreportDataFiles, s, DataFile::Year, 0, 1);
    addDataFiles(run.subreportDataFiles, s, DataFile::Masters, 2, 2);
    return out;
}

QString DefinitionPrintFailure(const ReportError& e, const ReportRunSettings&) {
    return QStringLiteral("Displaying ") + QString::number(e.number) + u' ' + e.description;
}

}  // namespace hal
