// What a report list window shows, as the list printing and the CSV export
// read it: heading lines, columns and rows of texts. Screens fill it from
// their list control; the logic needs no widget.
//
// A report of many rows keeps its figures as numbers (ListRow::figures) and
// leaves their texts to whoever reads the cell: a year's list of a million
// lines then costs no text per amount until a cell is shown, printed or
// written to a file, and every reader sees the same text through cell().
#pragma once

#include <algorithm>

#include <QList>
#include <QString>
#include <QStringList>

#include "printing/text_primitives.h"

namespace hal {

struct ListColumn {
    QString caption;
    double width = 0;  // in twips; 0 for a hidden column
    int alignment = kAlignLeft;
};

// How a figure kept as a number reads.
enum class FigureStyle : unsigned char {
    Amount,  // two decimals, as FormatAmount(value, 0) writes it
    Plain,   // as PlainNumber writes it: a whole number without decimals
};

// A cell kept as a number: the further column it fills (1 and up).
struct ListFigure {
    int column = 1;
    FigureStyle style = FigureStyle::Amount;
    double value = 0;
};

struct ListRow {
    QString text;  // the first column
    bool bold = false;
    QStringList subItems;  // the further columns; a row may lack its last ones
    // Further columns kept as numbers. Each stands in for its column's
    // sub-item, which stays empty: read the row through ListViewModel::cell.
    QList<ListFigure> figures{};

    // Appends a further column holding a number.
    void addFigure(double value, FigureStyle style);
};

struct ListViewModel {
    // The report's heading lines, each followed by "~".
    QString tag;
    QList<ListColumn> columns;
    QList<ListRow> rows;

    // The text of column `column` of a row; "" for a missing sub-item.
    static QString cell(const ListRow& row, int column);
    // The texts of every column of a row, the first included.
    static QStringList texts(const ListRow& row);
    // How many of the list's columns a row fills: a list window's item holds
    // only these, so that a row lacking its last sub-items keeps lacking them.
    int textsOf(const ListRow& row) const {
        return int(std::min(columns.size(), 1 + row.subItems.size()));
    }
    // The text of a figure.
    static QString figureText(double value, FigureStyle style);
};

}  // namespace hal
