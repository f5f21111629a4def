// The log of a merge run: ZAraze.log in the data folder, single-byte text
// with CR LF line ends, made anew by every run.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "printing/text_print_file.h"

namespace hal::transfer {

inline const QString kMergeLogName = QStringLiteral("ZAraze.log");

class MergeLog {
  public:
    // Deletes a log of that path and creates it anew; false when it cannot.
    bool open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    QString errorString() const { return file_.errorString(); }

    // The five header lines of a run.
    void writeHeader(const QDateTime& now, const QString& sourceLabel, const QString& companyName,
                     const QDate& yearFrom, const QDate& yearTo);
    // A line as it stands; a line feed inside it starts a new line of the file.
    void writeLine(const QString& text = QString());
    // A count line: "Countries Merged : 12".
    void writeCount(const QString& label, long long count);
    bool close() { return file_.close(); }

  private:
    TextPrintFile file_;
};

}  // namespace hal::transfer
