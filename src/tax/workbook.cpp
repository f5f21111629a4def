/*
 * Builds a workbook at a side path and moves it to its target once the library has closed it
 * without error. create starts it, the setters write to the sheet in current_, and save or discard
 * ends it. The sheets belong to the library's workbook, so book_, sheets_ and current_ are reset
 * together whenever it is closed.
 */
#include "tax/workbook.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QFileInfo>

namespace hal::gst {

XlsxWorkbook::~XlsxWorkbook() {
    discard();
}

// Reads the letters as base 26 digits with A as 1: "AB12" gives 1 * 26 + 2 = 28, returned as
// column 27 and row 11. On failure the outputs are left untouched.
bool XlsxWorkbook::parseAddress(const QString& address, int* row, int* column) {
    int i = 0, col = 0;
    while (i < address.size() && address[i].isLetter() && address[i].unicode() < 128) {
        col = col * 26 + (address[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0 || i > 3 || i == address.size()) return false;
    bool ok = false;
    const int r = address.mid(i).toInt(&ok);
    // toInt would take a sign or a leading space, as in "A+5", so the first character must be a
    // digit.
    if (!ok || r < 1 || !address.mid(i).front().isDigit()) return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

WriteResult XlsxWorkbook::create(const QString& path, const QStringList& sheetNames) {
    WriteResult st;
    // Runs before partPath_ changes, since it deletes the part file of a workbook still open.
    discard();
    path_ = path;
    partPath_ = path + QStringLiteral(".part");
    QFile::remove(partPath_);
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    book_ = workbook_new_opt(QFile::encodeName(partPath_).constData(), &options);
    if (!book_) {
        st.refuse(QStringLiteral("The workbook %1 cannot be made.").arg(path));
        return st;
    }
    for (const QString& name : sheetNames) {
        lxw_worksheet* sheet = workbook_add_worksheet(book_, name.toUtf8().constData());
        if (!sheet) {
            st.refuse(QStringLiteral("The sheet %1 cannot be added.").arg(name));
            discard();
            return st;
        }
        sheets_ << sheet;
    }
    current_ = sheets_.value(0);
    return st;
}

bool XlsxWorkbook::select(int position) {
    if (position < 1 || position > sheets_.size()) return false;
    current_ = sheets_[position - 1];
    return true;
}

WriteResult XlsxWorkbook::setText(const QString& address, const QString& text) {
    int row = 0, col = 0;
    if (!current_ || !parseAddress(address, &row, &col)) {
        WriteResult st;
        st.refuse(QStringLiteral("Invalid Cell Address"));
        return st;
    }
    return setCell(row, col, text);
}

WriteResult XlsxWorkbook::setCell(int row, int column, const QString& text) {
    WriteResult st;
    if (!current_ || row < 0 || column < 0) {
        st.refuse(QStringLiteral("Invalid Cell Address"));
        return st;
    }
    // The library skips a blank that has no format, so an empty text succeeds and changes nothing
    // in the cell.
    const lxw_error e =
        text.isEmpty() ? worksheet_write_blank(current_, lxw_row_t(row), lxw_col_t(column), nullptr)
                       : worksheet_write_string(current_, lxw_row_t(row), lxw_col_t(column),
                                                text.toUtf8().constData(), nullptr);
    if (e != LXW_NO_ERROR) st.refuse(QString::fromUtf8(lxw_strerror(e)));
    return st;
}

WriteResult XlsxWorkbook::save() {
    WriteResult st;
    if (!book_) {
        st.refuse(QStringLiteral("No workbook is open."));
        return st;
    }
    // Closing frees the workbook even when it fails, so the pointers are dropped before the error
    // is looked at.
    const lxw_error e = workbook_close(book_);
    book_ = nullptr;
    sheets_.clear();
    current_ = nullptr;
    // QFile::rename does not overwrite, so an older file is removed first, and only after the new
    // one has closed without error.
    if (e != LXW_NO_ERROR)
        st.refuse(QString::fromUtf8(lxw_strerror(e)));
    else if (QFileInfo::exists(path_) && !QFile::remove(path_))
        st.refuse(QStringLiteral("The file %1 cannot be replaced.").arg(path_));
    else if (!QFile::rename(partPath_, path_))
        st.refuse(QStringLiteral("The file %1 cannot be written.").arg(path_));
    if (!st) QFile::remove(partPath_);
    return st;
}

void XlsxWorkbook::discard() {
    if (book_) {
        // Closing is the only way to free the workbook; its file goes at once.
        workbook_close(book_);
        book_ = nullptr;
        QFile::remove(partPath_);
    }
    sheets_.clear();
    current_ = nullptr;
}

}  // namespace hal::gst
