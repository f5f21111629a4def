// The reports of bills of material: the bills by raw material (their input
// products, for every input or one), and the register of the production
// documents made from a bill (issues to production, kind 181, or receipts
// from production, kind 182) over a period. Neither fills a work table: the
// templates read the masters and the year file under a selection formula.
#pragma once

#include <QDate>
#include <QString>

#include "printing/print_run.h"

namespace hal {

class Session;

inline const QString kBomRawMaterialTemplate = QStringLiteral("RptBOMRMWise.rpt");
inline const QString kProductionBomTemplate = QStringLiteral("RptIsuRecProdBom.rpt");

// The bills of the company by input product: every input (productId 0) or
// the one given; the heading in slots 1 to 6, the title in slot 7, the
// masters in data files 0 to 3.
ReportRunSettings BomRawMaterialReportRun(const Session& session, long long productId,
                                          const PrintOutput& output);

// The register of kind 181 or 182 of the selected company and year dated
// from `from` to `to` (both included); name, address and city in slots 1, 2
// and 4, the heading in slot 5; the year file in data files 0 and 1, the
// masters in 2 to 4. A file goes into the data folder under the typed name
// with ".Txt" after it.
ReportRunSettings ProductionBomRegisterRun(const Session& session, int kind, const QDate& from,
                                           const QDate& to, const PrintOutput& output);

// What the register tells after writing its file, and under which title.
QString ProductionBomFileText(const QString& path);
inline const QString kProductionBomFileTitle =
    QStringLiteral("Stock Transfer Out Report ( To File )");

}  // namespace hal
