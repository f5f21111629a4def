/*
 * Turns the report window's choices into the settings of a printed run: template, row selection,
 * destination, formulas and data files. StockMovementReportRun asks StockMovementTemplate for the
 * layout and returns the filled settings; printing itself is left to the caller.
 */
#include "reports/stock_movement_print.h"

#include "core/session.h"

namespace hal {

// The order of the tests decides when several options are set: excess and shortage together with
// value gives the wide template, not the value one.
QString StockMovementTemplate(const StockMovementPrint& p) {
    if (p.physicalStock) return QStringLiteral("\\rptPhysStkNew.rpt");
    if (p.locationWise) return QStringLiteral("\\rptstkloc.rpt");
    if (p.simple)
        return p.withValue ? QStringLiteral("\\rptStkMntSmplVal.rpt")
                           : QStringLiteral("\\rptStkMntSmpl.rpt");
    if (p.excessShortage) return QStringLiteral("\\rptStkMntWide.rpt");
    if (p.salesQty) return QStringLiteral("\\rptStkMntSalQty.rpt");
    if (p.withValue) return QStringLiteral("\\rptStkMntValue.rpt");
    return QStringLiteral("\\rptStkMnt.rpt");
}

ReportRunSettings StockMovementReportRun(const Session& s, const StockMovementPrint& p) {
    ReportRunSettings run;
    // A location-wise run drops the supplier here, so the selection, the source text and SourceId
    // all agree on no supplier.
    const long long source = p.locationWise ? 0 : p.sourceId;
    // Ids enter the selection as numbers only.
    run.selectionFormula = QStringLiteral("{StkMnt.StkId} = ") + QString::number(p.runId);
    if (source > 0)
        run.selectionFormula +=
            QStringLiteral(" And {PrdSource.ActId} = ") + QString::number(source);
    const QString name = StockMovementTemplate(p);
    // Template names begin with a backslash, which is cut off before the path is built.
    run.reportFileName = templatePath(s, name.mid(1));
    run.windowState = 2;
    if (p.toFile) {
        run.destination = ReportDestination::File;
        run.printFileName = p.locationWise ? kStockLocationFile : kStockMovementFile;
    }
    // The date text is closed with a single quote because the formula holds a quoted string;
    // SourceId below is a bare number.
    run.formulas.insert(0, QStringLiteral("DateValues = 'From date : ") +
                               p.from.toString(QStringLiteral("dd/MM/yyyy")) +
                               QStringLiteral("    To Date : ") +
                               p.to.toString(QStringLiteral("dd/MM/yyyy")) + u'\'');
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    run.formulas.insert(6, formulaSlot(QStringLiteral("PrdSource"),
                                       QStringLiteral("Source of the Product/Supplier : ") +
                                           (source > 0 ? p.sourceText : QStringLiteral("All"))));
    run.formulas.insert(7, QStringLiteral("SourceId= ") + QString::number(source));
    // The three calls cover positions 0 to 4 in turn, with the work file at 3 between the masters.
    addDataFiles(run.dataFiles, s, DataFile::Masters, 0, 2);
    addDataFiles(run.dataFiles, s, DataFile::Work, 3, 3);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 4, 4);
    return run;
}

QString StockMovementPrintFailure(const ReportError& e, const ReportRunSettings&) {
    return QStringLiteral("(Printing) ") + e.description + u' ' + QString::number(e.number) + u' ' +
           e.source;
}

}  // namespace hal
