/*
 * Builds one SQL query for a report and reads its rows into memory. A fetch first binds the
 * template's tables, which attaches the data files to a private in-memory connection and learns
 * the real table and column names. A resolver then turns each template field into an aliased,
 * quoted column, and the select list, joins, filter and order are all put together through it. The
 * bound list runs parallel to the template's tables, so a position means the same table in both
 * and also gives the alias. Attached files stay attached for the life of the source, so later
 * fetches reuse them.
 */
#include "printing/report_data.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <algorithm>

#include "core/line_value.h"
#include "platform/database.h"

namespace hal {

namespace {

// Identifiers in the query come from the data file's own catalogue, never
// from a formula text; they are still quoted as SQL asks.
QString quoted(const QString& identifier) {
    QString s = identifier;
    // A quote inside a quoted SQL identifier is written twice: a"b becomes "a""b".
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// Aliases come from the position, not the name, so a table that the template lists twice still
// gets two distinct aliases, such as t0 and t2.
QString alias(int position) {
    return QStringLiteral("t%1").arg(position);
}

// The value the request gives a formula name; empty when it gives none.
QString formulaValue(const ReportInputs& in, const QString& name) {
    QString value;
    // The map is walked in slot order and a later match overwrites an earlier one: if slots 0 and
    // 3 both give the name, slot 3 wins.
    for (const QString& text : in.formulas) {
        std::optional<ReportFormulaValue> v = parseReportFormulaValue(text);
        if (v && v->name.compare(name, Qt::CaseInsensitive) == 0) value = v->value;
    }
    return value;
}

// Figures a template prints that no column holds, worked out from the other
// columns of the same row: a trade line's taxable value.
struct DerivedColumn {
    // The table is matched by its database name, not by the name that fields use for it.
    const char* table;
    const char* column;
    // Gets the alias of the table in the query and returns an SQL expression over that table's
    // columns. It must hold no placeholders, since fetch binds values only for the joins and the
    // filter.
    QString (*sql)(const QString& tableAlias);
};
const DerivedColumn kDerivedColumns[] = {{"SPDet", "TaxableValue", lineTaxableValueSql}};

std::optional<QString> derivedColumn(const QString& table, const QString& column,
                                     const QString& tableAlias) {
    // The parentheses keep the expression whole when the caller puts a comparison or a sort
    // direction after it.
    for (const DerivedColumn& d : kDerivedColumns)
        if (table.compare(QLatin1String(d.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QLatin1String(d.column), Qt::CaseInsensitive) == 0)
            return u'(' + d.sql(tableAlias) + u')';
    return std::nullopt;
}

// Fields refer to a table by its fieldName(), which is compared here without regard to case. When
// two tables share that name the first one is taken.
int tablePosition(const ReportTemplate& t, const QString& table) {
    for (int i = 0; i < t.tables.size(); ++i)
        if (t.tables[i].fieldName().compare(table, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace

// Matches table and column without regard to case, as the resolver does, so a field spelt
// differently in the template still finds its value. The result indexes both the field list and
// each row.
int ReportDataRows::indexOf(const ReportField& f) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].table.compare(f.table, Qt::CaseInsensitive) == 0 &&
            fields[i].column.compare(f.column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

ReportDataSource::ReportDataSource() {
    // Qt keeps connections by name for the whole application, so each source needs a name of its
    // own: hal_report_0, hal_report_1 and so on. Only uniqueness matters, so relaxed ordering is
    // enough.
    static QAtomicInt counter;
    connectionName_ = QStringLiteral("hal_report_%1").arg(counter.fetchAndAddRelaxed(1));
    db_ = openDatabase(connectionName_, QStringLiteral(":memory:"), OpenMode::Create);
}

ReportDataSource::~ReportDataSource() {
    // The member's handle is dropped first, because Qt expects no QSqlDatabase object to refer to
    // a connection when it is taken away by name.
    db_ = QSqlDatabase();
    closeDatabase(connectionName_);
}

// Returns the schema name under which a data file is attached, attaching it on first use. An empty
// result means failure, with the error already filled in.
QString ReportDataSource::schemaFor(const QString& path, ReportError* error) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error = ReportError::make(report_error::kCannotBindTable,
                                   QStringLiteral("Cannot find the data file %1.").arg(path));
        return {};
    }
    // The absolute path is the key, so tables that name the same file by a relative and a full
    // path share one schema.
    const QString key = info.absoluteFilePath();
    if (schemas_.contains(key)) return schemas_.value(key);
    // Schema names are made here from a counter, never from the request.
    const QString schema = QStringLiteral("f%1").arg(schemas_.size());
    QSqlError sqlError;
    if (!attachDatabase(db_, key, schema, &sqlError)) {
        *error = ReportError::make(
            report_error::kCannotBindTable,
            QStringLiteral("Cannot open the data file %1: %2").arg(path, sqlError.text()));
        return {};
    }
    schemas_.insert(key, schema);
    return schema;
}

// Fills the list with one entry for each template table, in order, or returns false at the first
// problem with the error set. It must run before any field can be resolved.
bool ReportDataSource::bind(const ReportTemplate& t, const ReportInputs& in,
                            QList<BoundTable>* bound, ReportError* error) {
    for (auto it = in.dataFiles.begin(); it != in.dataFiles.end(); ++it) {
        // With 3 tables the valid positions are 0 to 2. An entry beyond them is let through when
        // its path is empty, since it asks for nothing.
        if ((it.key() < 0 || it.key() >= t.tables.size()) && !it.value().isEmpty()) {
            *error = ReportError::make(
                report_error::kNoTableNumber,
                QStringLiteral("Invalid table number %1: the report has %2 tables.")
                    .arg(it.key())
                    .arg(t.tables.size()));
            return false;
        }
    }
    // The tables something of the report names: only these need a data file.
    QList<ReportField> named = t.fieldsUsed();
    named += SelectionFormula::parse(in.selectionFormula).fields();
    // A sort text that does not parse is passed over here; fetch reports it when it builds the
    // order.
    for (const QString& text : in.sortFields)
        if (std::optional<ReportSortField> s = parseReportSortField(text)) named.append(s->field);
    for (const ReportTemplateTable& table : t.tables)
        if (table.linkTo) named.append(*table.linkTo);
    // Only the table name is compared below, so the column can stay empty.
    if (!t.rowsFrom.isEmpty()) named.append({t.rowsFrom, QString()});
    auto isNamed = [&](const ReportTemplateTable& table) {
        return std::any_of(named.begin(), named.end(), [&](const ReportField& f) {
            return f.table.compare(table.fieldName(), Qt::CaseInsensitive) == 0;
        });
    };
    for (int i = 0; i < t.tables.size(); ++i) {
        const QString& name = t.tables[i].name;
        const QString path = in.dataFiles.value(i);
        // A table that nothing names may be given no file: the report
        // leaves it out (a template shared by kinds that read fewer files).
        const bool rowsTable = t.rowsFrom.isEmpty() && i == 0;
        if (path.isEmpty() && !rowsTable && !isNamed(t.tables[i])) {
            // The empty entry keeps later tables at their own positions; fetch knows it by its
            // empty sqlName and leaves the table out of the joins.
            bound->append(BoundTable{});
            continue;
        }
        if (path.isEmpty()) {
            *error = ReportError::make(
                report_error::kCannotBindTable,
                QStringLiteral("No data file is given for table %1 (position %2).")
                    .arg(name)
                    .arg(i));
            return false;
        }
        const QString schema = schemaFor(path, error);
        if (schema.isEmpty()) return false;
        QSqlQuery q =
            runQuery(db_,
                     QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', "
                                    "'view') AND name = ? COLLATE NOCASE")
                         .arg(schema),
                     {name});
        if (!q.next()) {
            *error = ReportError::make(
                report_error::kCannotBindTable,
                QStringLiteral("The data file %1 has no table %2.").arg(path, name));
            return false;
        }
        BoundTable b;
        // The lookup ignores case, so the name as the file spells it is used from here on.
        const QString canonical = q.value(0).toString();
        b.sqlName = schema + u'.' + quoted(canonical);
        QSqlQuery cols = runQuery(db_, QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                                  {canonical, schema});
        while (cols.next()) b.columns.append(cols.value(0).toString());
        bound->append(b);
    }
    return true;
}

// On failure the error is set and false returned. The output's fields and rows are replaced only
// once binding and the sort order have succeeded.
bool ReportDataSource::fetch(const ReportTemplate& t, const ReportInputs& in, ReportDataRows* out,
                             ReportError* error) {
    if (!db_.isOpen()) {
        *error = ReportError::make(report_error::kDataError, db_.lastError().text());
        return false;
    }
    QList<BoundTable> bound;
    if (!bind(t, in, &bound, error)) return false;

    // A field is known only as a column of a table of this template.
    const ReportFieldResolver resolve = [&](const ReportField& f,
                                            WriteResult& why) -> std::optional<QString> {
        const int pos = tablePosition(t, f.table);
        if (pos < 0) {
            why.refuse(
                QStringLiteral("The table %1 of %2 is not in the report.").arg(f.table, f.text()));
            return std::nullopt;
        }
        for (const QString& c : bound[pos].columns)
            if (c.compare(f.column, Qt::CaseInsensitive) == 0) return alias(pos) + u'.' + quoted(c);
        // A real column of the file takes precedence; the worked-out expression is used only when
        // the table has no column of that name.
        if (std::optional<QString> d = derivedColumn(t.tables[pos].name, f.column, alias(pos)))
            return d;
        why.refuse(QStringLiteral("This field name is not known: %1.").arg(f.text()));
        return std::nullopt;
    };
    auto formulaFailure = [&](const QString& why) {
        *error = ReportError::make(report_error::kFormulaError, why);
        return false;
    };

    // Group fields lead the order so that the rows of one group come together. Sort fields of the
    // request replace the template's own sort but never the groups; if all of them are blank, the
    // groups alone decide.
    QList<ReportSortField> order;
    for (const ReportTemplateGroup& g : t.groups) order.append({g.field, false});
    if (in.sortFields.isEmpty()) {
        order.append(t.sort);
    } else {
        for (const QString& text : in.sortFields) {
            if (text.trimmed().isEmpty()) continue;
            std::optional<ReportSortField> s = parseReportSortField(text);
            if (!s) return formulaFailure(QStringLiteral("Error in sort field: %1").arg(text));
            order.append(*s);
        }
    }

    out->fields = t.fieldsUsed();
    out->rows.clear();
    QStringList columns;
    WriteResult why;
    for (const ReportField& f : out->fields) {
        std::optional<QString> sql = resolve(f, why);
        if (!sql) return formulaFailure(why.message());
        columns.append(*sql);
    }
    // A template that prints no fields still needs a valid select list, and selecting 1 keeps one
    // row for each record found, though each row is then an empty list.
    if (columns.isEmpty()) columns.append(QStringLiteral("1"));

    QVariantList joinValues;
    const int from = t.rowsFrom.isEmpty() ? 0 : qMax(0, tablePosition(t, t.rowsFrom));
    QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + bound[from].sqlName + QStringLiteral(" AS ") +
                  alias(from);
    for (int i = 0; i < t.tables.size(); ++i) {
        if (i == from || bound[i].sqlName.isEmpty()) continue;
        const ReportTemplateTable& table = t.tables[i];
        if (table.linkTo) {
            // Both ends of the link go through the resolver, so a link to an unknown table or
            // column stops the report with a message.
            std::optional<QString> target = resolve(*table.linkTo, why);
            std::optional<QString> own = resolve({table.fieldName(), table.linkColumn}, why);
            if (!target || !own) return formulaFailure(why.message());
            sql += (table.outerJoin ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" JOIN ")) +
                   bound[i].sqlName + QStringLiteral(" AS ") + alias(i) + QStringLiteral(" ON ") +
                   *own + QStringLiteral(" = ") + *target;
            // The match belongs in the ON clause: under a LEFT JOIN a row without a match then
            // stays, with nulls for this table, where a WHERE condition would drop it.
            if (!table.matchColumn.isEmpty()) {
                std::optional<QString> match = resolve({table.fieldName(), table.matchColumn}, why);
                if (!match) return formulaFailure(why.message());
                sql += QStringLiteral(" AND ") + *match + QStringLiteral(" = ?");
                joinValues.append(formulaValue(in, table.matchFormula));
            }
        } else {
            // Without a link each row pairs with each row of this table: 3 rows and 2 rows give 6
            // before the filter.
            sql += QStringLiteral(" CROSS JOIN ") + bound[i].sqlName + QStringLiteral(" AS ") +
                   alias(i);
        }
    }

    const SelectionFormula selection = SelectionFormula::parse(in.selectionFormula);
    // An empty condition means no filter, while no result at all means the formula could not be
    // turned into SQL.
    std::optional<ReportCondition> where = selection.toSql(resolve, why);
    if (!where) return formulaFailure(why.message());
    if (!where->sql.isEmpty()) sql += QStringLiteral(" WHERE ") + where->sql;

    QStringList orderBy;
    for (const ReportSortField& s : order) {
        std::optional<QString> col = resolve(s.field, why);
        if (!col) return formulaFailure(why.message());
        orderBy.append(*col + (s.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    }
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", "));

    // Values bind by position, so those of the joins must come before those of the filter, just as
    // their placeholders do in the text.
    QSqlQuery q = runQuery(db_, sql, joinValues + where->values);
    if (!q.isActive()) {
        *error = ReportError::make(report_error::kDataError, q.lastError().text());
        return false;
    }
    const int n = int(out->fields.size());
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row.append(q.value(i));
        out->rows.append(row);
    }
    return true;
}

}  // namespace hal
