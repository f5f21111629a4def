// The formula texts that callers hand to the report runner: the selection
// formula (a condition over the report's fields), the sort fields and the
// formula values of the numbered slots.
//
// A selection formula is never pasted into SQL: it is parsed, every field is
// resolved through the caller's resolver (which knows the report's tables)
// and every literal becomes a bound value.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/write_result.h"

namespace hal {

// A field named in a formula: {Table.Column}, as written.
struct ReportField {
    QString table;
    QString column;
    QString text() const { return QStringLiteral("{%1.%2}").arg(table, column); }
};

// Turns a field into the SQL expression of its column, or fails st with a reason.
using ReportFieldResolver =
    std::function<std::optional<QString>(const ReportField&, WriteResult& st)>;

// A condition ready for a WHERE clause: SQL text with '?' placeholders and
// the values to bind, in order.
struct ReportCondition {
    QString sql;
    QVariantList values;
};

class SelectionFormula {
  public:
    struct Node;

    // Parses the text; an empty or blank text selects every row.
    static SelectionFormula parse(const QString& text);

    bool ok() const { return error_.isEmpty(); }
    // Why the text did not parse, naming the position (1-based) of the fault.
    const QString& error() const { return error_; }
    bool isEmpty() const { return !root_; }
    // Every field the formula names, in order of appearance.
    const QList<ReportField>& fields() const { return fields_; }

    // The WHERE condition; fails when a field cannot be resolved. An empty
    // formula gives an empty condition. The failure's text is st.message().
    std::optional<ReportCondition> toSql(const ReportFieldResolver& resolve, WriteResult& st) const;

  private:
    std::shared_ptr<const Node> root_;
    QList<ReportField> fields_;
    QString error_;
};

// A sort field: "+{Table.Column}" ascending, "-{Table.Column}" descending
// (no sign: ascending). Nothing when the text is no sort field.
struct ReportSortField {
    ReportField field;
    bool descending = false;
};
std::optional<ReportSortField> parseReportSortField(const QString& text);

// A formula value of a numbered slot: "Name= 'value'" (the value is all
// between the first and the last apostrophe, so an apostrophe inside a value
// stays part of it), "Name = \"value\"" or "Name = 1".
struct ReportFormulaValue {
    QString name;
    QString value;
};
std::optional<ReportFormulaValue> parseReportFormulaValue(const QString& text);

// A text as a string literal of the formula language, for callers that put a
// typed value into a selection formula: double quotes, inner ones doubled.
QString reportFormulaString(const QString& value);

}  // namespace hal
