// Reads back a workbook file for the tests: the texts of a sheet's cells by
// address, from the zip parts a spreadsheet program would read.
#pragma once

#include <QMap>
#include <QString>

namespace hal::test {

// Cells of the sheet at position (the first is 1): address -> text. Empty
// when the file or the sheet cannot be read.
QMap<QString, QString> xlsxSheetCells(const QString& path, int position);
// The names of the sheets in their order.
QStringList xlsxSheetNames(const QString& path);
// The cells of one row, columns A.. up to `columns`.
QStringList xlsxRow(const QMap<QString, QString>& cells, int row, int columns);

}  // namespace hal::test
