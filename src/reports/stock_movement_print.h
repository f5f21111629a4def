// The stock movement report through its templates: "&Print Preview" shows
// the run in the preview window, "&File" writes it as text into the data
// folder ("StockMVRpt.txt", location-wise "StockMntLoc.txt").
#pragma once

#include <QDate>
#include <QString>

#include "printing/print_run.h"

namespace hal {

class Session;

inline const QString kStockMovementFile = QStringLiteral("StockMVRpt.txt");
inline const QString kStockLocationFile = QStringLiteral("StockMntLoc.txt");

struct StockMovementPrint {
    long long runId = 0;
    QDate from, to;
    bool toFile = false;  // "&File"; else "&Print Preview"
    bool locationWise = false;
    bool simple = false;
    bool withValue = false;
    bool salesQty = false;
    bool excessShortage = false;
    long long sourceId = 0;  // the chosen supplier; 0: all
    QString sourceText;
    bool physicalStock = false;  // "Physical stock" of the selector
};

// The template by the report's options: the detail report widest first
// ("\rptStkMntWide.rpt" with excess and shortage, "\rptStkMntSalQty.rpt"
// with sales, "\rptStkMntValue.rpt" with value, else "\rptStkMnt.rpt"), the
// simple report with or without value, the location-wise "\rptstkloc.rpt";
// with physical stock "\rptPhysStkNew.rpt" whatever the rest.
QString StockMovementTemplate(const StockMovementPrint& print);

// The run's settings: its selection ("{StkMnt.StkId} = <run>", and "And
// {PrdSource.ActId} = <supplier>" outside the location-wise report), the
// period, the company heading and the supplier as formulas 0 to 6, the
// supplier's id (0: none) as formula 7 for the template's join, and the
// masters file at positions 0 to 2 and 4 with the work database at 3.
ReportRunSettings StockMovementReportRun(const Session& session, const StockMovementPrint& print);

// "(Printing) <description> <number> <source>".
QString StockMovementPrintFailure(const ReportError& e, const ReportRunSettings& run);

}  // namespace hal
