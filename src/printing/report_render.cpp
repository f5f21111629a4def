/*
 * Fills the bands of a template from fetched rows and formula values and cuts the resulting
 * fixed-width lines into pages. Renderer passes ranges of row indices down: body() hands all rows
 * to groups(), which splits them level by level and calls band(), where cellText() gives a cell's
 * value and fit() its width. Groups are runs of neighbouring rows with equal keys, so the rows
 * have to arrive sorted by the group fields. renderReport() lays the whole body out before it cuts
 * pages, and calls pageHeader() once per page; renderSubreport() adds one page header and cuts
 * nothing.
 */
#include "printing/report_render.h"

#include <QDate>

#include "platform/money.h"

namespace hal {

namespace {

// A half-open run of row indices: rows 3, 4 and 5 are {3, 6}, and the default {0, 0} is empty.
struct Range {
    int begin = 0;
    int end = 0;  // one past the last row
    bool isEmpty() const { return begin >= end; }
};

// Cuts or pads to exactly the width; a width of 0 or less leaves the text as it is. A cut keeps
// the left part whatever the alignment.
QString fit(const QString& text, int width, ReportAlign align) {
    if (width <= 0) return text;
    if (text.size() >= width) return text.left(width);
    switch (align) {
        case ReportAlign::Right:
            return text.rightJustified(width);
        case ReportAlign::Center: {
            // The odd space goes to the right: "abc" in 8 gets 5 / 2 = 2 spaces before it and 3
            // after.
            const int left = int(width - text.size()) / 2;
            return (QString(left, u' ') + text).leftJustified(width);
        }
        case ReportAlign::Left:
            break;
    }
    return text.leftJustified(width);
}

// Cells that print a number, by kind or by format; band() lets these overflow their column, while
// texts and dates are cut to it.
bool isFigure(const ReportBandCell& c) {
    return c.kind == ReportBandCell::Sum || c.kind == ReportBandCell::Count ||
           c.kind == ReportBandCell::Page || c.kind == ReportBandCell::Product ||
           c.kind == ReportBandCell::ProductSum || c.format == ReportCellFormat::Money ||
           c.format == ReportCellFormat::Number;
}

QString formatNumber(double value, int decimals) {
    return QString::number(roundHalfAway(value, decimals), 'f', decimals);
}

QString formatValue(const QVariant& v, const ReportBandCell& c) {
    // A null value prints as nothing, so that it can be told from a real 0.
    if (v.isNull() || !v.isValid()) return {};
    switch (c.format) {
        case ReportCellFormat::Money:
            return Money::fromVariant(v).toString();
        case ReportCellFormat::Number:
            return formatNumber(v.toDouble(), c.decimals);
        case ReportCellFormat::Date: {
            const QString text = v.toString();
            // Reading ten characters drops a time of day: "2024-03-05 10:15:00" prints as
            // 05/03/2024. A text that does not start with an ISO date is printed unchanged.
            const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : text;
        }
        case ReportCellFormat::Text:
            break;
    }
    return v.toString();
}

class Renderer {
  public:
    // Template, rows and formulas are kept by reference and must outlive the renderer. The
    // subreport function may be empty; band() tests it before calling.
    Renderer(const ReportTemplate& t, const ReportDataRows& rows,
             const QHash<QString, QString>& formulas, const ReportSubreportLines& subreports)
        : t_(t), rows_(rows), formulas_(formulas), subreports_(subreports) {}

    // Report header, groups with their details, report footer.
    QList<ReportPrintLine> body(int* reportHeaderLines) {
        QList<ReportPrintLine> out;
        // Without rows this is {0, 0}: no group or detail prints, but the report header and footer
        // still do, with blank fields and counts of 0.
        const Range all{0, int(rows_.rows.size())};
        band(t_.reportHeader, all, false, &out);
        *reportHeaderLines = int(out.size());
        groups(0, all, &out);
        band(t_.reportFooter, all, true, &out);
        return out;
    }

    // Sets page_ before the band is built, because Page cells read it. Fields come from the first
    // row of the report, not from the first row on that page.
    QList<ReportPrintLine> pageHeader(int page) {
        QList<ReportPrintLine> out;
        page_ = page;
        band(t_.pageHeader, {0, int(rows_.rows.size())}, false, &out);
        return out;
    }

  private:
    QString key(int row, int level) const {
        const int col = rows_.indexOf(t_.groups[level].field);
        // A missing column gives all rows the same empty key, so they fall into one group.
        return col < 0 ? QString() : rows_.rows[row][col].toString();
    }

    // Level 0 is the outermost group. Each run of equal keys prints its header, then the next
    // level within the run, then its footer; past the last level the detail rows print. A template
    // without groups goes straight to the details.
    void groups(int level, Range range, QList<ReportPrintLine>* out) {
        if (level == t_.groups.size()) {
            if (t_.detailAcross > 1) {
                detailsAcross(range, out);
                return;
            }
            for (int r = range.begin; r < range.end; ++r) band(t_.detail, {r, r + 1}, false, out);
            return;
        }
        int start = range.begin;
        while (start < range.end) {
            // Keys A, A, B give the ranges {0, 2} and {2, 3}. Starting one past the first row
            // makes each group hold at least one row, so the loop always advances.
            int stop = start + 1;
            while (stop < range.end && key(stop, level) == key(start, level)) ++stop;
            const Range g{start, stop};
            band(t_.groups[level].header, g, false, out);
            groups(level + 1, g, out);
            band(t_.groups[level].footer, g, true, out);
            start = stop;
        }
    }

    // Records side by side: each record's detail lines in a column of the
    // template's width, as many columns as it puts across.
    void detailsAcross(Range range, QList<ReportPrintLine>* out) {
        for (int first = range.begin; first < range.end; first += t_.detailAcross) {
            // The last row of records may be short: five records three across make {0, 1, 2} and
            // {3, 4}.
            const int last = qMin(first + t_.detailAcross, range.end);
            QList<QList<ReportPrintLine>> records;
            int height = 0;
            for (int r = first; r < last; ++r) {
                QList<ReportPrintLine> lines;
                band(t_.detail, {r, r + 1}, false, &lines);
                height = qMax(height, int(lines.size()));
                records.append(lines);
            }
            for (int i = 0; i < height; ++i) {
                ReportPrintLine row;
                for (const QList<ReportPrintLine>& lines : records) {
                    const ReportPrintLine piece = i < lines.size() ? lines[i] : ReportPrintLine{};
                    // Padding and cutting to the column width keeps the next record in place: with
                    // a width of 30 the third record starts after 60 characters. Figures that
                    // overflowed their cell are cut here too.
                    row.text += piece.text.leftJustified(t_.detailWidth, u' ', true);
                    // Bold belongs to a whole printed line, so one bold piece makes the joined
                    // line bold.
                    row.bold = row.bold || piece.bold;
                }
                while (row.text.endsWith(u' ')) row.text.chop(1);
                out->append(row);
            }
        }
    }

    // A footer shows the fields of its last row, every other band those of its first.
    void band(const QList<ReportBandLine>& lines, Range range, bool footer,
              QList<ReportPrintLine>* out) {
        for (const ReportBandLine& line : lines) {
            // Lines dropped by onlyIf or unless take no space on the page, unlike blankUnless
            // below, which leaves an empty line. A formula without a value counts as empty.
            if (!line.onlyIf.isEmpty() && formulas_.value(line.onlyIf.toLower()).isEmpty())
                continue;
            if (!line.unless.isEmpty() && !formulas_.value(line.unless.toLower()).isEmpty())
                continue;
            if (!line.subreport.isEmpty()) {
                // The subreport's lines replace this line, so its own cells and bold flag are not
                // used.
                if (subreports_) out->append(subreports_(line.subreport));
                continue;
            }
            if (line.blankUnless && isBlank(*line.blankUnless, range, footer)) {
                out->append({QString(), line.bold});
                continue;
            }
            QString text;
            for (const ReportBandCell& c : line.cells) {
                const QString value = cellText(c, range, footer);
                // A figure wider than its column overflows it: cut, it would read as another.
                const bool whole = isFigure(c) && value.size() > c.width;
                // Width 0 makes fit() return the figure untouched: "1234567.00" in a column of 8
                // prints all ten characters and moves the cells after it two places right.
                text += fit(value, whole ? 0 : c.width, c.align);
            }
            while (text.endsWith(u' ')) text.chop(1);
            out->append({text, line.bold});
        }
    }

    // True for a missing row or column, a null, spaces, or a number equal to zero: "0.00" is
    // blank, "N/A" is not.
    bool isBlank(const ReportField& f, Range range, bool footer) const {
        const int col = rows_.indexOf(f);
        if (range.isEmpty() || col < 0) return true;
        const QVariant v = rows_.rows[footer ? range.end - 1 : range.begin][col];
        const QString text = v.toString().trimmed();
        bool number = false;
        const double value = text.toDouble(&number);
        return v.isNull() || text.isEmpty() || (number && value == 0);
    }

    // Sums and counts run over the whole range, so a group header can print the total of rows that
    // follow it. Fields and products take a single row, chosen by footer.
    QString cellText(const ReportBandCell& c, Range range, bool footer) const {
        switch (c.kind) {
            case ReportBandCell::Text:
                return c.text;
            case ReportBandCell::Formula:
                return formulas_.value(c.text.toLower());
            case ReportBandCell::Page:
                return QString::number(page_);
            case ReportBandCell::Rule:
                // A rule without a width still prints one character. The text must not be empty
                // here; the template reader sees to that.
                return QString(qMax(c.width, 1), c.text.at(0));
            case ReportBandCell::Field: {
                const int col = rows_.indexOf(c.field);
                if (range.isEmpty() || col < 0) return {};
                const int row = footer ? range.end - 1 : range.begin;
                if (!ofAge(c, row)) return {};
                return formatValue(rows_.rows[row][col], c);
            }
            case ReportBandCell::Sum:
                return sum(c, range);
            case ReportBandCell::Product:
                if (range.isEmpty()) return {};
                // With a count of 1 productText() looks at begin alone, so the end of 0 has no
                // effect.
                return productText(c, {footer ? range.end - 1 : range.begin, 0}, 1);
            case ReportBandCell::ProductSum:
                return productText(c, range, 0);
            case ReportBandCell::Count: {
                const int col = rows_.indexOf(c.field);
                int n = 0;
                for (int r = range.begin; r < range.end; ++r)
                    if (col >= 0 && !rows_.rows[r][col].isNull()) ++n;
                return QString::number(n);
            }
        }
        return {};
    }

    // Whether a row counts for a cell that counts rows by their age.
    bool ofAge(const ReportBandCell& c, int row) const {
        if (!c.age) return true;
        const int fromCol = rows_.indexOf(c.age->from);
        const int toCol = rows_.indexOf(c.age->to);
        if (fromCol < 0 || toCol < 0) return false;
        const QDate from =
            QDate::fromString(rows_.rows[row][fromCol].toString().left(10), Qt::ISODate);
        const QDate to = QDate::fromString(rows_.rows[row][toCol].toString().left(10), Qt::ISODate);
        // A row with an unreadable date belongs to no age band, not even one without bounds.
        if (!from.isValid() || !to.isValid()) return false;
        const double days = double(from.daysTo(to));
        auto limit = [&](const QString& formula) {
            return formulas_.value(formula.toLower()).trimmed().toDouble();
        };
        // The lower bound is excluded and the upper included, so neighbouring bands share no row:
        // with above 30 and upTo 60, day 30 is out, 31 and 60 are in. A bound without a formula
        // name is open.
        if (!c.age->above.isEmpty() && days <= limit(c.age->above)) return false;
        if (!c.age->upTo.isEmpty() && days > limit(c.age->upTo)) return false;
        return true;
    }

    // Amounts add up in whole paise; other figures in doubles, rounded once.
    QString sum(const ReportBandCell& c, Range range) const {
        const int col = rows_.indexOf(c.field);
        if (c.format == ReportCellFormat::Money) {
            Money total;
            for (int r = range.begin; r < range.end; ++r)
                if (col >= 0 && ofAge(c, r)) total += Money::fromVariant(rows_.rows[r][col]);
            return total.toString();
        }
        // Rounding comes last: 0.004 + 0.004 at two decimals prints 0.01, where rounding row by
        // row would give 0.00.
        double total = 0;
        for (int r = range.begin; r < range.end; ++r)
            if (col >= 0 && ofAge(c, r)) total += rows_.rows[r][col].toDouble();
        return formatNumber(total, c.decimals);
    }

    // field x by of a row, 0 when field is not above 0.
    double product(const ReportBandCell& c, int row) const {
        const int a = rows_.indexOf(c.field);
        const int b = rows_.indexOf(c.by);
        if (a < 0 || b < 0) return 0;
        const double first = rows_.rows[row][a].toDouble();
        return first > 0 ? first * rows_.rows[row][b].toDouble() : 0;
    }

    // The products of `count` rows from range.begin (count 0: the whole
    // range), added as the sums are: amounts in whole paise.
    QString productText(const ReportBandCell& c, Range range, int count) const {
        const int end = count > 0 ? range.begin + count : range.end;
        if (c.format == ReportCellFormat::Money) {
            Money total;
            // Each product becomes Money before it is added, so the total agrees with the row
            // products printed as money.
            for (int r = range.begin; r < end; ++r) total += Money::fromDouble(product(c, r));
            return total.toString();
        }
        double total = 0;
        for (int r = range.begin; r < end; ++r) total += product(c, r);
        return formatNumber(total, c.decimals);
    }

    const ReportTemplate& t_;
    const ReportDataRows& rows_;
    const QHash<QString, QString>& formulas_;
    ReportSubreportLines subreports_;
    // The number Page cells print; pageHeader() changes it.
    int page_ = 1;
};

}  // namespace

// The bold flags are lost here. Two pages of 3 lines give 7 lines, as the parting line stands
// between pages and not after the last.
QStringList RenderedReport::lines() const {
    QStringList out;
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0) out.append(QString());
        for (const ReportPrintLine& l : pages[p]) out.append(l.text);
    }
    return out;
}

RenderedReport renderReport(const ReportTemplate& t, const ReportDataRows& rows,
                            const QHash<QString, QString>& formulaValues,
                            const ReportSubreportLines& subreports) {
    Renderer r(t, rows, formulaValues, subreports);
    int headerLines = 0;
    const QList<ReportPrintLine> body = r.body(&headerLines);

    RenderedReport report;
    report.title = t.title;
    // Page one starts with the report header, then the page header; every
    // page takes at least one line of the body so that a long header cannot
    // stall the run.
    int next = 0;
    int page = 1;
    QList<ReportPrintLine> current = body.mid(0, headerLines);
    // Index of the first body line not yet placed on a page.
    next = headerLines;
    while (true) {
        current.append(r.pageHeader(page));
        // With 60 lines a page, a report header of 4 and a page header of 6, page one has room for
        // 50 body lines and page two for 54.
        const int room = qMax(1, t.pageLines - int(current.size()));
        current.append(body.mid(next, room));
        next += room;
        report.pages.append(current);
        // Tested after the page is added, so a report with an empty body still has one page.
        if (next >= body.size()) break;
        current.clear();
        ++page;
    }
    return report;
}

QList<ReportPrintLine> renderSubreport(const ReportTemplate& t, const ReportDataRows& rows,
                                       const QHash<QString, QString>& formulaValues) {
    Renderer r(t, rows, formulaValues, {});
    int headerLines = 0;
    QList<ReportPrintLine> body = r.body(&headerLines);
    const QList<ReportPrintLine> header = r.pageHeader(1);
    // Puts the page header right after the report header, in its own order, as on page one of a
    // main report.
    for (int i = 0; i < header.size(); ++i) body.insert(headerLines + i, header[i]);
    return body;
}

}  // namespace hal
