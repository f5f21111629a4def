// The rows of a report: the template's tables bound to the data files of the
// request, joined, filtered by the selection formula and put in order.
#pragma once

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include "printing/report_error.h"
#include "printing/report_formula.h"
#include "printing/report_template.h"

namespace hal {

// What the request gives one report (the main report or a subreport).
struct ReportInputs {
    QString selectionFormula;
    QMap<int, QString> formulas;    // slot -> "Name= 'value'"
    QMap<int, QString> dataFiles;   // table position -> database file
    QMap<int, QString> sortFields;  // number -> "+{T.C}" / "-{T.C}"
};

struct ReportDataRows {
    QList<ReportField> fields;  // what each row holds, in order
    QList<QVariantList> rows;
    // The position of a field in a row, or -1.
    int indexOf(const ReportField& f) const;
};

// One private connection for a run, to which the data files are attached
// read-only as they are needed.
class ReportDataSource {
  public:
    ReportDataSource();
    ~ReportDataSource();
    ReportDataSource(const ReportDataSource&) = delete;
    ReportDataSource& operator=(const ReportDataSource&) = delete;

    // Reads the rows that the template prints for these inputs.
    bool fetch(const ReportTemplate& t, const ReportInputs& in, ReportDataRows* out,
               ReportError* error);

  private:
    struct BoundTable {
        QString sqlName;  // schema-qualified, quoted
        QStringList columns;
    };
    bool bind(const ReportTemplate& t, const ReportInputs& in, QList<BoundTable>* bound,
              ReportError* error);
    QString schemaFor(const QString& path, ReportError* error);

    QString connectionName_;
    QSqlDatabase db_;
    QMap<QString, QString> schemas_;  // absolute file path -> schema name
};

}  // namespace hal
