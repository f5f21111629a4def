/*
 * Reads report templates from JSON, either given as bytes or found by name among the program's
 * resources. loadReportTemplate() strips the folder from the name, finds the resource file, and
 * lets shippedObject() merge in the layout a template borrows through "like". TemplateReader then
 * turns the object into a ReportTemplate, calling itself for subreports, and ends with check(),
 * which compares the names used with those declared. The first failure ends the reading, and its
 * reason travels through a shared text to the WriteResult of the caller.
 */
#include "printing/report_template.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace hal {

namespace {

// The shipped templates live in the program's resources under this folder,
// one JSON file per template name ("RptPrdMst.rpt" -> RptPrdMst.json).
const QString kTemplateFolder = QStringLiteral(":/reports");

// Reads one JSON object into a template. Its methods answer with nullopt or false on failure, and
// callers pass that on at once; the reason is left in the text that error_ points to.
class TemplateReader {
  public:
    explicit TemplateReader(QString* error) : error_(error) {}

    // Calls itself for subreports, so each is checked against its own tables and formulas, not
    // those of the main report. The check comes last because it needs tables, formulas, subreports
    // and bands all read.
    std::optional<ReportTemplate> read(const QJsonObject& o, const QString& name) {
        ReportTemplate t;
        t.name = name;
        t.title = o.value(QStringLiteral("title")).toString();
        // A missing value, or one that is no whole number, gives 60 lines.
        t.pageLines = o.value(QStringLiteral("pageLines")).toInt(60);
        if (t.pageLines < 5) return fail(QStringLiteral("pageLines must be 5 or more"));
        for (const QJsonValue& v : o.value(QStringLiteral("tables")).toArray()) {
            std::optional<ReportTemplateTable> table = readTable(v.toObject());
            if (!table) return std::nullopt;
            t.tables.append(*table);
        }
        if (t.tables.isEmpty()) return fail(QStringLiteral("a template needs a table"));
        t.rowsFrom = o.value(QStringLiteral("rowsFrom")).toString();
        const QJsonObject columns = o.value(QStringLiteral("detailColumns")).toObject();
        t.detailAcross = columns.value(QStringLiteral("across")).toInt(1);
        t.detailWidth = columns.value(QStringLiteral("width")).toInt(0);
        // Without detailColumns this reads 1 across and width 0, which passes. Several across need
        // a width, because the renderer cuts each record to it and a width of 0 would leave
        // nothing.
        if (t.detailAcross < 1 || (t.detailAcross > 1 && t.detailWidth < 1))
            return fail(QStringLiteral("detailColumns need 1 or more across and a width"));
        for (const QJsonValue& v : o.value(QStringLiteral("formulas")).toArray())
            t.formulas.append(v.toString());
        for (const QJsonValue& v : o.value(QStringLiteral("sort")).toArray()) {
            std::optional<ReportSortField> s = parseReportSortField(v.toString());
            if (!s) return fail(QStringLiteral("'%1' is no sort field").arg(v.toString()));
            t.sort.append(*s);
        }
        const QJsonObject subs = o.value(QStringLiteral("subreports")).toObject();
        for (auto it = subs.begin(); it != subs.end(); ++it) {
            std::optional<ReportTemplate> sub = read(it.value().toObject(), it.key());
            if (!sub) return std::nullopt;
            // Stored under the lower-case name for subreport() to find, while the template's own
            // name keeps its letter case. The shared pointer lets copies of a template share their
            // subreports.
            t.subreports.insert(it.key().toLower(), std::make_shared<ReportTemplate>(*sub));
        }
        if (!readLines(o, QStringLiteral("reportHeader"), &t.reportHeader) ||
            !readLines(o, QStringLiteral("pageHeader"), &t.pageHeader) ||
            !readLines(o, QStringLiteral("detail"), &t.detail) ||
            !readLines(o, QStringLiteral("reportFooter"), &t.reportFooter))
            return std::nullopt;
        // The order of the array is the nesting: the first group is the outermost when the report
        // is laid out.
        for (const QJsonValue& v : o.value(QStringLiteral("groups")).toArray()) {
            const QJsonObject g = v.toObject();
            ReportTemplateGroup group;
            std::optional<ReportField> f = fieldOf(g.value(QStringLiteral("field")).toString());
            if (!f) return std::nullopt;
            group.field = *f;
            if (!readLines(g, QStringLiteral("header"), &group.header) ||
                !readLines(g, QStringLiteral("footer"), &group.footer))
                return std::nullopt;
            t.groups.append(group);
        }
        if (!check(t)) return std::nullopt;
        return t;
    }

  private:
    // Keeps the first reason, as the innermost failure knows best what is wrong. Returning
    // nullopt_t lets one call serve functions with different optional types.
    std::nullopt_t fail(const QString& why) {
        if (error_->isEmpty()) *error_ = why;
        return std::nullopt;
    }

    std::optional<ReportField> fieldOf(const QString& text) {
        QString braced = text.trimmed();
        // Templates may leave the braces out: "Item.Code" is read as "{Item.Code}". The braces let
        // the sort field parser do the work, and of its result just the field is used.
        if (!braced.startsWith(u'{')) braced = u'{' + braced + u'}';
        std::optional<ReportSortField> s = parseReportSortField(braced);
        if (!s) {
            fail(QStringLiteral("'%1' is no field of a table").arg(text));
            return std::nullopt;
        }
        return s->field;
    }

    std::optional<ReportTemplateTable> readTable(const QJsonObject& o) {
        ReportTemplateTable t;
        t.name = o.value(QStringLiteral("name")).toString();
        if (t.name.isEmpty()) return fail(QStringLiteral("a table has no name"));
        t.alias = o.value(QStringLiteral("as")).toString();
        t.linkColumn = o.value(QStringLiteral("link")).toString();
        // A table with a link must say what it links to; one without a link leaves linkTo unset,
        // and a "to" given there is not read.
        if (!t.linkColumn.isEmpty()) {
            t.linkTo = fieldOf(o.value(QStringLiteral("to")).toString());
            if (!t.linkTo) return std::nullopt;
        }
        t.outerJoin = o.value(QStringLiteral("outer")).toBool();
        t.matchColumn = o.value(QStringLiteral("matchColumn")).toString();
        t.matchFormula = o.value(QStringLiteral("matchFormula")).toString();
        // Passes when both match settings are empty, or when both are given and the table is
        // linked. One without the other, or both on an unlinked table, is refused.
        if (t.matchColumn.isEmpty() != t.matchFormula.isEmpty() ||
            (!t.matchColumn.isEmpty() && t.linkColumn.isEmpty()))
            return fail(QStringLiteral("table %1: matchColumn and matchFormula go together, on a "
                                       "linked table")
                            .arg(t.name));
        return t;
    }

    // A missing key gives no lines and counts as success, so a template names just the bands it
    // has. After a failure *lines may hold the lines read so far; the caller then drops the whole
    // template.
    bool readLines(const QJsonObject& o, const QString& key, QList<ReportBandLine>* lines) {
        for (const QJsonValue& v : o.value(key).toArray()) {
            ReportBandLine line;
            QJsonArray cells;
            // Short form: a plain array is the cells alone, with no conditions, bold or subreport.
            // The object form below carries those.
            if (v.isArray()) {
                cells = v.toArray();
            } else {
                const QJsonObject lo = v.toObject();
                line.subreport = lo.value(QStringLiteral("subreport")).toString();
                line.bold = lo.value(QStringLiteral("bold")).toBool();
                cells = lo.value(QStringLiteral("cells")).toArray();
                line.onlyIf = lo.value(QStringLiteral("onlyIf")).toString();
                line.unless = lo.value(QStringLiteral("unless")).toString();
                // Tested by presence, so that a line without the key stays unconditional while a
                // key with an unreadable field is an error.
                if (lo.contains(QLatin1String("blankUnless"))) {
                    line.blankUnless = fieldOf(lo.value(QStringLiteral("blankUnless")).toString());
                    if (!line.blankUnless) return false;
                }
            }
            for (const QJsonValue& c : cells) {
                std::optional<ReportBandCell> cell = readCell(c.toObject());
                if (!cell) return false;
                line.cells.append(*cell);
            }
            lines->append(line);
        }
        return true;
    }

    // The first key found in this order decides the kind: a cell with both "text" and "field"
    // prints the text, and the field is not read.
    std::optional<ReportBandCell> readCell(const QJsonObject& o) {
        ReportBandCell c;
        auto has = [&](const char* key) { return o.contains(QLatin1String(key)); };
        auto str = [&](const char* key) { return o.value(QLatin1String(key)).toString(); };
        if (has("text")) {
            c.text = str("text");
        } else if (has("formula")) {
            c.kind = ReportBandCell::Formula;
            c.text = str("formula");
        } else if (has("field") || has("sum") || has("count")) {
            // The three keys differ in kind alone; each holds the name of the field to print, add
            // up or count.
            c.kind = has("field") ? ReportBandCell::Field
                     : has("sum") ? ReportBandCell::Sum
                                  : ReportBandCell::Count;
            std::optional<ReportField> f = fieldOf(str(has("field") ? "field"
                                                       : has("sum") ? "sum"
                                                                    : "count"));
            if (!f) return std::nullopt;
            c.field = *f;
        } else if (has("product") || has("sumProduct")) {
            // Both kinds need a second field under "by". The single product and its sum read the
            // same pair, so the total matches the rows.
            c.kind = has("product") ? ReportBandCell::Product : ReportBandCell::ProductSum;
            std::optional<ReportField> f = fieldOf(str(has("product") ? "product" : "sumProduct"));
            if (!f) return std::nullopt;
            std::optional<ReportField> by = fieldOf(str("by"));
            if (!by) return std::nullopt;
            c.field = *f;
            c.by = *by;
        } else if (has("page")) {
            c.kind = ReportBandCell::Page;
        } else if (has("rule")) {
            c.kind = ReportBandCell::Rule;
            // One character is enough, since the renderer repeats it over the width: "==" becomes
            // "=". The fallback to "-" keeps the text from being empty, which the renderer relies
            // on when it takes the first character.
            c.text = str("rule").left(1);
            if (c.text.isEmpty()) c.text = QStringLiteral("-");
        } else {
            return fail(QStringLiteral("a cell says nothing to print"));
        }
        // Width 0 prints the value at its own length, without padding or cutting.
        c.width = o.value(QStringLiteral("width")).toInt(0);
        const QString align = str("align");
        // A missing or unknown word means left here and plain text for the format below; neither
        // is an error.
        c.align = align == QLatin1String("right")    ? ReportAlign::Right
                  : align == QLatin1String("center") ? ReportAlign::Center
                                                     : ReportAlign::Left;
        const QString format = str("format");
        c.format = format == QLatin1String("money")    ? ReportCellFormat::Money
                   : format == QLatin1String("number") ? ReportCellFormat::Number
                   : format == QLatin1String("date")   ? ReportCellFormat::Date
                                                       : ReportCellFormat::Text;
        // Used by the number format and by sums and products that are not money.
        c.decimals = o.value(QStringLiteral("decimals")).toInt(2);
        if (has("age")) {
            // The renderer tests the age for these two kinds alone, so on a count or a product the
            // setting would have no effect.
            if (c.kind != ReportBandCell::Field && c.kind != ReportBandCell::Sum)
                return fail(QStringLiteral("only a field or a sum counts by age"));
            const QJsonObject a = o.value(QStringLiteral("age")).toObject();
            std::optional<ReportField> from = fieldOf(a.value(QStringLiteral("from")).toString());
            if (!from) return std::nullopt;
            std::optional<ReportField> to = fieldOf(a.value(QStringLiteral("to")).toString());
            if (!to) return std::nullopt;
            // above and upTo hold names of formulas, not day numbers, so the bounds can change
            // from run to run. An empty name leaves that side open.
            c.age = ReportAgeBand{*from, *to, a.value(QStringLiteral("above")).toString(),
                                  a.value(QStringLiteral("upTo")).toString()};
        }
        return c;
    }

    // Every field belongs to a table of the template, every formula cell to
    // a declared formula and every subreport line to a declared subreport.
    bool check(const ReportTemplate& t) {
        // Matches the table part of a field in any letter case against fieldName() of each table.
        // The column is not checked here.
        auto known = [&](const ReportField& f) {
            for (const ReportTemplateTable& table : t.tables)
                if (table.fieldName().compare(f.table, Qt::CaseInsensitive) == 0) return true;
            fail(QStringLiteral("%1 names no table of the template").arg(f.text()));
            return false;
        };
        for (const ReportField& f : t.fieldsUsed())
            if (!known(f)) return false;
        // Link targets are not among fieldsUsed(), so they are tested on their own.
        for (const ReportTemplateTable& table : t.tables)
            if (table.linkTo && !known(*table.linkTo)) return false;
        // Wrapped in a field with an empty column so that the same test serves for a bare table
        // name.
        if (!t.rowsFrom.isEmpty() && !known({t.rowsFrom, QString()})) return false;
        // Pointers into the template, valid because it does not change during the check. Group
        // bands are added next, so that all bands go through one loop.
        QList<const QList<ReportBandLine>*> bands = {&t.reportHeader, &t.pageHeader, &t.detail,
                                                     &t.reportFooter};
        for (const ReportTemplateGroup& g : t.groups) bands << &g.header << &g.footer;
        for (const QList<ReportBandLine>* band : bands) {
            for (const ReportBandLine& line : *band) {
                // fail() yields nullopt, which is no bool; the comma notes the reason and then
                // returns false.
                if (!line.subreport.isEmpty() && !t.subreport(line.subreport))
                    return fail(QStringLiteral("no subreport %1").arg(line.subreport)), false;
                // An undeclared name could never get a value, as the runner refuses it: an onlyIf
                // line would never print and an unless line always would.
                for (const QString& condition : {line.onlyIf, line.unless})
                    if (!condition.isEmpty() && !t.acceptsFormula(condition))
                        return fail(QStringLiteral("formula %1 is not declared").arg(condition)),
                               false;
                for (const ReportBandCell& c : line.cells) {
                    if (c.kind == ReportBandCell::Formula && !t.acceptsFormula(c.text))
                        return fail(QStringLiteral("formula %1 is not declared").arg(c.text)),
                               false;
                    if (!c.age) continue;
                    for (const QString& bound : {c.age->above, c.age->upTo})
                        if (!bound.isEmpty() && !t.acceptsFormula(bound))
                            return fail(QStringLiteral("formula %1 is not declared").arg(bound)),
                                   false;
                }
            }
        }
        return true;
    }

    // Owned by the caller. It must be empty at the start, because fail() does not replace a text
    // already there.
    QString* error_;
};

// Adds the fields that a band reads from the rows, repeats included. Text, formula, page and rule
// cells read none, and a subreport line adds nothing, as the subreport has its own rows.
void addLineFields(const QList<ReportBandLine>& lines, QList<ReportField>* out) {
    for (const ReportBandLine& line : lines) {
        if (line.blankUnless) out->append(*line.blankUnless);
        for (const ReportBandCell& c : line.cells)
            if (c.kind == ReportBandCell::Field || c.kind == ReportBandCell::Sum ||
                c.kind == ReportBandCell::Count) {
                out->append(c.field);
                // The two dates are needed to choose the rows even when no cell prints them.
                if (c.age) *out << c.age->from << c.age->to;
            } else if (c.kind == ReportBandCell::Product || c.kind == ReportBandCell::ProductSum) {
                out->append(c.field);
                out->append(c.by);
            }
    }
}

}  // namespace

// The fields this template reads from its rows: group and sort fields first, then those of the
// bands. Link columns and the fields of subreports are not included.
QList<ReportField> ReportTemplate::fieldsUsed() const {
    QList<ReportField> all;
    for (const ReportTemplateGroup& g : groups) all.append(g.field);
    for (const ReportSortField& s : sort) all.append(s.field);
    addLineFields(reportHeader, &all);
    addLineFields(pageHeader, &all);
    for (const ReportTemplateGroup& g : groups) {
        addLineFields(g.header, &all);
        addLineFields(g.footer, &all);
    }
    addLineFields(detail, &all);
    addLineFields(reportFooter, &all);
    QList<ReportField> unique;
    for (const ReportField& f : all) {
        // The first spelling met is kept: "Item.Code" and later "ITEM.CODE" give one entry, in the
        // place and letter case of the first.
        const bool seen = std::any_of(unique.begin(), unique.end(), [&](const ReportField& u) {
            return u.table.compare(f.table, Qt::CaseInsensitive) == 0 &&
                   u.column.compare(f.column, Qt::CaseInsensitive) == 0;
        });
        if (!seen) unique.append(f);
    }
    return unique;
}

bool ReportTemplate::acceptsFormula(const QString& formulaName) const {
    return formulas.contains(formulaName, Qt::CaseInsensitive);
}

// Null when there is no such subreport. The result stays owned by the template, so it must not be
// kept after the template is gone.
const ReportTemplate* ReportTemplate::subreport(const QString& subName) const {
    auto it = subreports.constFind(subName.toLower());
    return it == subreports.constEnd() ? nullptr : it.value().get();
}

// Reads a template given as bytes. The name stays empty for the caller to fill, and a "like" key
// is not followed; that belongs to shipped templates.
std::optional<ReportTemplate> parseReportTemplate(const QByteArray& json, WriteResult& st) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (!doc.isObject()) {
        st.refuse(pe.errorString());
        return std::nullopt;
    }
    QString why;
    std::optional<ReportTemplate> t = TemplateReader(&why).read(doc.object(), QString());
    if (!t) st.refuse(why);
    return t;
}

namespace {

// The name without its folder, as the screens may pass it.
QString bareName(const QString& reportFileName) {
    QString name = reportFileName.trimmed();
    // With one kind of separator the last section is the file name: "C:\Reports\RptPrdMst.rpt"
    // gives "RptPrdMst.rpt". A path that ends in a separator gives an empty name.
    name.replace(u'\\', u'/');
    return name.section(u'/', -1);
}

// The resource file of the shipped template of that name; "" when none.
QString shippedFile(const QString& name) {
    QString base = name;
    // The ending is optional and may be in any letter case, so "rptprdmst.RPT" finds
    // RptPrdMst.json.
    if (base.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) base.chop(4);
    if (base.isEmpty()) return {};
    // Resource paths are case-sensitive, so the folder is listed and compared instead of opening a
    // path built from the name. The result carries the spelling of the real file.
    const QStringList files = QDir(kTemplateFolder).entryList(QDir::Files);
    for (const QString& file : files)
        if (file.compare(base + QLatin1String(".json"), Qt::CaseInsensitive) == 0)
            return kTemplateFolder + u'/' + file;
    return {};
}

}  // namespace

// Tells whether a resource file exists for the name, without reading it; loading can still fail
// when its content is wrong.
bool reportTemplateShipped(const QString& reportFileName) {
    return !shippedFile(bareName(reportFileName)).isEmpty();
}

namespace {

// The JSON of a shipped template. A template that has the layout of another
// names it under "like" and gives only what it changes: its own keys replace
// the other's (reports of one shape share one layout).
std::optional<QJsonObject> shippedObject(const QString& name, int depth, QString* why) {
    const QString file = shippedFile(name);
    if (file.isEmpty()) {
        *why = QStringLiteral("there is no template %1").arg(name);
        return std::nullopt;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot read %1").arg(name);
        return std::nullopt;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (!doc.isObject()) {
        *why = pe.errorString();
        return std::nullopt;
    }
    QJsonObject own = doc.object();
    const QString like = own.value(QStringLiteral("like")).toString();
    if (like.isEmpty()) return own;
    // The first template has depth 0, so four "like" steps are followed and a fifth is refused.
    // This also ends a circle of templates that name each other.
    if (depth >= 4) {
        *why = QStringLiteral("\"like\" goes too deep at %1").arg(like);
        return std::nullopt;
    }
    std::optional<QJsonObject> base = shippedObject(like, depth + 1, why);
    if (!base) return std::nullopt;
    // Removed so that the key does not end up in the merged object.
    own.remove(QStringLiteral("like"));
    // Keys are replaced whole, not merged: a template that gives its own "detail" must list all
    // its detail lines, while bands it leaves out come from the other. The base has already been
    // merged with its own base, so the template nearest to the request wins.
    for (auto it = own.begin(); it != own.end(); ++it) base->insert(it.key(), it.value());
    return base;
}

}  // namespace

std::optional<ReportTemplate> loadReportTemplate(const QString& reportFileName, WriteResult& st) {
    const QString name = bareName(reportFileName);
    // Finding the file first separates two messages: a name with no template cannot be opened,
    // while one that is there but cannot be read is reported as damaged, with the reason.
    if (const QString file = shippedFile(name); !file.isEmpty()) {
        QString why;
        std::optional<QJsonObject> object = shippedObject(name, 0, &why);
        std::optional<ReportTemplate> t;
        if (object) t = TemplateReader(&why).read(*object, QString());
        if (!t) {
            st.refuse(QStringLiteral("The report file %1 is damaged: %2.").arg(name, why));
            return std::nullopt;
        }
        // The requested name is set, ending included, even when the layout came from another
        // template; messages then show what the screen asked for. It also stands in for a title
        // that neither the template nor its base gives.
        t->name = name;
        if (t->title.isEmpty()) t->title = name;
        return t;
    }
    // When nothing is left after the folder is stripped, the message shows the text as it was
    // passed.
    st.refuse(QStringLiteral("Cannot open the report file %1.")
                  .arg(name.isEmpty() ? reportFileName : name));
    return std::nullopt;
}

}  // namespace hal
