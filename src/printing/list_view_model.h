// What a report list window shows, as the list printing and the CSV export
// read it: heading lines, columns and rows of texts. Screens fill it from
// their list control; the logic needs no widget.
#pragma once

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

struct ListRow {
    QString text;  // the first column
    bool bold = false;
    QStringList subItems;  // the further columns; a row may lack its last ones
};

struct ListViewModel {
    // The report's heading lines, each followed by "~".
    QString tag;
    QList<ListColumn> columns;
    QList<ListRow> rows;

    // The text of column `column` of a row; "" for a missing sub-item.
    static QString cell(const ListRow& row, int column) {
        if (column == 0) return row.text;
        return column - 1 < row.subItems.size() ? row.subItems.at(column - 1) : QString();
    }
};

}  // namespace hal
