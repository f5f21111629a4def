/*
 * Turns the session's company and year ids and the caller's choices into the settings of a report
 * run, one function for each of two templates. Nothing is printed here: the caller gets a
 * ReportRunSettings by value and hands it to a runner. Which records appear rests on the selection
 * formula alone, while the numbered formula slots carry the heading and the data file slots say
 * where the template reads.
 */
#include "reports/bom_report.h"

#include "core/session.h"
#include "reports/document_register.h"

namespace hal {

ReportRunSettings BomRawMaterialReportRun(const Session& s, long long productId,
                                          const PrintOutput& output) {
    ReportRunSettings run;
    run.windowState = 2;
    // The ids enter the formula as numbers only.
    run.selectionFormula = QStringLiteral(" {BOM1.NewId} = ") + QString::number(s.intSelNewId);
    // An id of 0 or less adds no product condition, so all input products stay in. With company id
    // 3 and product 57 the formula reads " {BOM1.NewId} = 3 and {BOM2.IPPrdId} = 57"; the leading
    // space before "and" keeps the two conditions apart.
    if (productId > 0)
        run.selectionFormula +=
            QStringLiteral(" and {BOM2.IPPrdId} = ") + QString::number(productId);
    setReportDestination(output, run, false);
    run.reportFileName = templatePath(s, kBomRawMaterialTemplate);
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    run.formulas.insert(6, formulaSlot(QStringLiteral("CompPhone1"), s.strCompPhone));
    run.formulas.insert(7, QStringLiteral("RptTitle = 'BOM Report Raw Material wise'"));
    addDataFiles(run.dataFiles, s, DataFile::Masters, 0, 3);
    return run;
}

ReportRunSettings ProductionBomRegisterRun(const Session& s, int kind, const QDate& from,
                                           const QDate& to, const PrintOutput& output) {
    ReportRunSettings run;
    run.reportFileName = templatePath(s, kProductionBomTemplate);
    // All five conditions must hold: both date bounds, the document kind, and the company and year
    // ids of the session.
    run.selectionFormula = QStringLiteral("{Sp.DocDate} >= ") + RegisterFormulaDate(from) +
                           QStringLiteral("and {Sp.DocDate} <= ") + RegisterFormulaDate(to) +
                           QStringLiteral(" and {SP.DocId} = ") + QString::number(kind) +
                           QStringLiteral(" and {SP.NewId} = ") + QString::number(s.intSelNewId) +
                           QStringLiteral(" and {SP.OldId} = ") + QString::number(s.intSelOldId);
    // Must come before the test below, which reads run.destination. The file name is set after it;
    // a typed "Bom" gives "Bom.Txt".
    setReportDestination(output, run, false);
    // The typed name is a plain name (the output frame's check): the file
    // stays in the data folder.
    if (run.destination == ReportDestination::File)
        run.printFileName = output.fileName + QStringLiteral(".Txt");
    run.formulas.insert(1, formulaSlot(QStringLiteral("CompName"), s.strCompName));
    run.formulas.insert(2, formulaSlot(QStringLiteral("CompAdd"), s.strCompAdd1 + s.strCompAdd2));
    run.formulas.insert(4, formulaSlot(QStringLiteral("CompCity"), s.strCompCity));
    const QString shown = QStringLiteral("dd-MMM-yyyy");
    // The title is a quoted string inside the formula, hence the single quotes at both ends. Any
    // kind other than 182 gets the issue heading.
    run.formulas.insert(5, QStringLiteral("RptHead='") +
                               (kind == 182 ? QStringLiteral("Recive From Production (Bom) Report ")
                                            : QStringLiteral("Issue to Production (Bom) Report ")) +
                               from.toString(shown) + QStringLiteral(" To ") + to.toString(shown) +
                               u'\'');
    addDataFiles(run.dataFiles, s, DataFile::Year, 0, 1);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 2, 4);
    return run;
}

QString ProductionBomFileText(const QString& path) {
    return QStringLiteral("Report Transferd in ' ") + path +
           QStringLiteral(" ' File Successfully.");
}

}  // namespace hal
