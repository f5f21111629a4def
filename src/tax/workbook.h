// A spreadsheet workbook written whole with libxlsxwriter: its sheets made
// up front by name, cells set by address ("A5") on the current sheet, as
// texts. The file appears only when the workbook is saved: it is written
// under a temporary name beside the target and then put in its place, so
// that a failed run never leaves a half-written workbook.
#pragma once

#include <QString>
#include <QStringList>

#include "core/row_writer.h"

struct lxw_workbook;
struct lxw_worksheet;

namespace hal::gst {

class XlsxWorkbook {
  public:
    XlsxWorkbook() = default;
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Starts the workbook that save() will write to `path`, with its sheets
    // in this order. Refused, saying why, when it cannot be started.
    WriteResult create(const QString& path, const QStringList& sheetNames);
    // Makes the sheet at position (the first is 1) the current one.
    bool select(int position);
    // Sets the cell at a column-letters-and-row address of the current sheet.
    WriteResult setText(const QString& address, const QString& text);
    // Sets the cell at row and column (both from 0) of the current sheet.
    WriteResult setCell(int row, int column, const QString& text);
    // Writes the file and puts it in place of any older one.
    WriteResult save();
    // Drops the workbook without a file.
    void discard();

    // Row (from 0) and column (from 0) of an address such as "L12"; false for
    // anything else.
    static bool parseAddress(const QString& address, int* row, int* column);

  private:
    lxw_workbook* book_ = nullptr;
    QList<lxw_worksheet*> sheets_;
    lxw_worksheet* current_ = nullptr;
    QString path_, partPath_;
};

}  // namespace hal::gst
