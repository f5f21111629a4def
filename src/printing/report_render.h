// Lays a report out: the bands of the template filled from the rows and the
// formula values, in fixed-width lines, cut into pages with the page header
// on top of each. Every destination prints these same lines.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "printing/report_data.h"
#include "printing/report_template.h"

namespace hal {

struct ReportPrintLine {
    QString text;
    bool bold = false;
};

struct RenderedReport {
    QString title;
    QList<QList<ReportPrintLine>> pages;

    // The lines of every page, pages parted by an empty line.
    QStringList lines() const;
};

// Gives the lines of a subreport by name.
using ReportSubreportLines = std::function<QList<ReportPrintLine>(const QString& name)>;

// formulaValues: formula name in lower case -> value.
RenderedReport renderReport(const ReportTemplate& t, const ReportDataRows& rows,
                            const QHash<QString, QString>& formulaValues,
                            const ReportSubreportLines& subreports);

// The body of a subreport: its bands once, without pages.
QList<ReportPrintLine> renderSubreport(const ReportTemplate& t, const ReportDataRows& rows,
                                       const QHash<QString, QString>& formulaValues);

}  // namespace hal
