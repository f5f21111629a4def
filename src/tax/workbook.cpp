#include "tax/workbook.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QFileInfo>

namespace hal::gst {

XlsxWorkbook::~XlsxWorkbook() {
    discard();
}

bool XlsxWorkbook::parseAddress(const QString& address, int* row, int* column) {
    int i = 0, col = 0;
    while (i < address.size() && address[i].isLetter() && address[i].unicode() < 128) {
        col = col * 26 + (address[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0 || i > 3 || i == address.size()) return false;
    bool ok = false;
    const int r = address.mid(i).toInt(&ok);
    if (!ok || r < 1 || !address.mid(i).front().isDigit()) return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

bool XlsxWorkbook::create(const QString& path, const QStringList& sheetNames, QString* error) {
    discard();
    path_ = path;
    partPath_ = path + QStringLiteral(".part");
    QFile::remove(partPath_);
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    book_ = workbook_new_opt(QFile::encodeName(partPath_).constData(), &options);
    if (!book_) {
        *error = QStringLiteral("The workbook %1 cannot be made.").arg(path);
        return false;
    }
    for (const QString& name : sheetNames) {
        lxw_worksheet* sheet = workbook_add_worksheet(book_, name.toUtf8().constData());
        if (!sheet) {
            *error = QStringLiteral("The sheet %1 cannot be added.").arg(name);
            discard();
            return false;
        }
        sheets_ << sheet;
    }
    current_ = sheets_.value(0);
    return true;
}

bool XlsxWorkbook::select(int position) {
    if (position < 1 || position > sheets_.size()) return false;
    current_ = sheets_[position - 1];
    return true;
}

bool XlsxWorkbook::setText(const QString& address, const QString& text, QString* error) {
    int row = 0, col = 0;
    if (!current_ || !parseAddress(address, &row, &col)) {
        *error = QStringLiteral("Invalid Cell Address");
        return false;
    }
    return setCell(row, col, text, error);
}

bool XlsxWorkbook::setCell(int row, int column, const QString& text, QString* error) {
    if (!current_ || row < 0 || column < 0) {
        *error = QStringLiteral("Invalid Cell Address");
        return false;
    }
    const lxw_error e =
        text.isEmpty() ? worksheet_write_blank(current_, lxw_row_t(row), lxw_col_t(column), nullptr)
                       : worksheet_write_string(current_, lxw_row_t(row), lxw_col_t(column),
                                                text.toUtf8().constData(), nullptr);
    if (e != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return true;
}

bool XlsxWorkbook::save(QString* error) {
    if (!book_) {
        *error = QStringLiteral("No workbook is open.");
        return false;
    }
    const lxw_error e = workbook_close(book_);
    book_ = nullptr;
    sheets_.clear();
    current_ = nullptr;
    if (e != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(e));
        QFile::remove(partPath_);
        return false;
    }
    if (QFileInfo::exists(path_) && !QFile::remove(path_)) {
        *error = QStringLiteral("The file %1 cannot be replaced.").arg(path_);
        QFile::remove(partPath_);
        return false;
    }
    if (!QFile::rename(partPath_, path_)) {
        *error = QStringLiteral("The file %1 cannot be written.").arg(path_);
        QFile::remove(partPath_);
        return false;
    }
    return true;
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
