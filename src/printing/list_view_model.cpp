/*
 * Builds and reads rows whose cells are kept as texts or as numbers: a figure goes in beside an
 * empty sub-item, and cell() turns it into text on demand, for texts() as well.
 */
#include "printing/list_view_model.h"

#include "core/values.h"

namespace hal {

void ListRow::addFigure(double value, FigureStyle style) {
    subItems.append(QString());
    // The size after the append is the column number, counted from 1: with two sub-items already
    // there, the figure gets column 3.
    figures.append({int(subItems.size()), style, value});
}

QString ListViewModel::figureText(double value, FigureStyle style) {
    switch (style) {
        case FigureStyle::Amount:
            return FormatAmount(value, 0);
        case FigureStyle::Plain:
            return PlainNumber(value);
    }
    return QString();
}

QString ListViewModel::cell(const ListRow& row, int column) {
    if (column == 0) return row.text;
    for (const ListFigure& f : row.figures)
        if (f.column == column) return figureText(f.value, f.style);
    return column - 1 < row.subItems.size() ? row.subItems.at(column - 1) : QString();
}

QStringList ListViewModel::texts(const ListRow& row) {
    QStringList out{row.text};
    out.reserve(1 + row.subItems.size());
    for (int c = 1; c <= row.subItems.size(); ++c) out.append(cell(row, c));
    return out;
}

}  // namespace hal
