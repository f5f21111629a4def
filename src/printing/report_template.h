// Report templates: declarative files shipped inside the program, found by
// the template names the screens use ("RptPrdMst.rpt"). Each names its tables
// in the order of the data-file positions, the formula names it accepts, its
// groups and the lines of its bands.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

#include "printing/report_formula.h"

namespace hal {

struct ReportTemplateTable {
    QString name;
    // The name fields and links use for this table when the template reads
    // one table twice (a party and a financer, both from ActMst); empty: name.
    QString alias;
    const QString& fieldName() const { return alias.isEmpty() ? name : alias; }
    // Joined to an earlier table on column = linkTo; without a link the
    // selection formula joins it ({SP.SPId} = {SPDet.SPId}).
    QString linkColumn;
    std::optional<ReportField> linkTo;
    bool outerJoin = false;
    // Joined rows must also hold, in matchColumn, the value the request
    // gives the formula matchFormula (a work table's run number), so that a
    // report reads only the rows of its own run.
    QString matchColumn;
    QString matchFormula;
};

enum class ReportAlign { Left, Right, Center };
enum class ReportCellFormat { Text, Number, Money, Date };

// The rows a figure counts by their age: the days from the date field `from`
// to the date field `to` lie above the value of the formula `above` and up to
// the value of the formula `upTo` (an empty name: no bound on that side). An
// ageing report spreads an amount over its periods with one such cell each.
struct ReportAgeBand {
    ReportField from;
    ReportField to;
    QString above;
    QString upTo;
};

// One piece of a printed line.
struct ReportBandCell {
    // Product: field times `by`, 0 when field is not above 0 (a value of a
    // stock that is not there); ProductSum: the sum of those products.
    enum Kind { Text, Field, Formula, Sum, Count, Page, Rule, Product, ProductSum };
    Kind kind = Text;
    QString text;       // Text: the words; Formula: the formula name; Rule: the character
    ReportField field;  // Field, Sum, Count, Product, ProductSum
    ReportField by;     // Product, ProductSum
    int width = 0;      // characters; 0: as long as the value
    ReportAlign align = ReportAlign::Left;
    ReportCellFormat format = ReportCellFormat::Text;
    int decimals = 2;  // Number
    // Field and Sum: only the rows of this age count; a Field of a row of
    // another age prints empty.
    std::optional<ReportAgeBand> age;
};

// A line of a band, or a subreport printed in its place.
struct ReportBandLine {
    QList<ReportBandCell> cells;
    bool bold = false;
    QString subreport;
    // The line prints empty when this field is empty or 0 (a blank label).
    std::optional<ReportField> blankUnless;
    // The line is left out unless this formula has a value, or when that
    // formula has one (the lines of one kind of document or the other).
    QString onlyIf;
    QString unless;
};

struct ReportTemplateGroup {
    ReportField field;
    QList<ReportBandLine> header;
    QList<ReportBandLine> footer;
};

struct ReportTemplate {
    QString name;   // the template name it was found by
    QString title;  // caption of the preview window
    int pageLines = 60;
    QList<ReportTemplateTable> tables;
    // The table whose rows the report prints, when not the first: the others
    // join it (a label sheet reads its work table and looks up the masters).
    QString rowsFrom;
    // Details printed side by side, `detailAcross` records to a row of
    // `detailWidth` characters each (label sheets); pageLines then sets how
    // many rows of records go down a page.
    int detailAcross = 1;
    int detailWidth = 0;
    QStringList formulas;         // formula names the template accepts
    QList<ReportSortField> sort;  // record order inside the innermost group
    QList<ReportBandLine> reportHeader, pageHeader, detail, reportFooter;
    QList<ReportTemplateGroup> groups;                          // outermost first
    QMap<QString, std::shared_ptr<ReportTemplate>> subreports;  // key: name in lower case

    // Every field the bands, groups and sorts name, each once.
    QList<ReportField> fieldsUsed() const;
    bool acceptsFormula(const QString& name) const;
    const ReportTemplate* subreport(const QString& name) const;
};

// Builds a template from its JSON text; nothing (and st failed with the
// reason) when the text is no valid template.
std::optional<ReportTemplate> parseReportTemplate(const QByteArray& json, WriteResult& st);

// The shipped template of that name. The name may carry a folder, as the
// screens pass it; only the file name counts, in any letter case.
std::optional<ReportTemplate> loadReportTemplate(const QString& reportFileName, WriteResult& st);
// True when the program ships a template of that name (folder and letter case aside).
bool reportTemplateShipped(const QString& reportFileName);

}  // namespace hal
