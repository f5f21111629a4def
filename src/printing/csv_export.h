// Export of a report list window to a comma-separated file that the user
// names: a line of the column captions, then a line per row, every field
// followed by a comma.
#pragma once

#include <QByteArray>
#include <QString>

#include "printing/list_view_model.h"

namespace hal {

class Prompter;

inline const QString kCsvFilter = QStringLiteral("csv(comma delimited)(*.csv);;All Files(*.*)");
inline const QString kCsvCompleted = QStringLiteral("Export To CSV File Completed");

// The file's bytes: Windows ANSI code page, CR LF line ends. A row gives as
// many fields as it has texts. A text holding a comma, a quotation mark or a
// line break is quoted (its quotation marks doubled) so that it stays one
// field; every other text is written as it is.
QByteArray csvBytes(const ListViewModel& list);

// Asks for the file name in a save dialog (nothing happens when it is
// cancelled), writes the file and says "Export To CSV File Completed". A
// failure is reported instead, and an older file of that name is kept.
// True when the file was written.
bool ExportCSV(const ListViewModel& list, Prompter& prompter);

}  // namespace hal
