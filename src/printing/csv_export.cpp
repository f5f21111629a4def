/*
 * Turns a list into comma-separated bytes and saves them under a name the user picks. The whole
 * text is built in memory and encoded once, then written through a QSaveFile, so a failure before
 * its commit leaves an existing file of that name untouched.
 */
#include "printing/csv_export.h"

#include <QSaveFile>

#include "platform/prompter.h"
#include "printing/ansi_text.h"

namespace hal {
namespace {

QString field(const QString& text) {
    static const QString kSpecial = QStringLiteral(",\"\r\n");
    for (QChar c : text)
        if (kSpecial.contains(c)) {
            QString quoted = text;
            // A doubled mark stands for one inside a quoted field: 5" pipe is written as "5""
            // pipe".
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    return text;
}

}  // namespace

QByteArray csvBytes(const ListViewModel& list) {
    QString out;
    for (const ListColumn& c : list.columns) out += field(c.caption) + QLatin1Char(',');
    out += QStringLiteral("\r\n");
    for (const ListRow& row : list.rows) {
        out += field(row.text) + QLatin1Char(',');
        // The row's own text is already out as the first field, so the count starts at 1 and
        // includes size(): two subItems give three fields.
        for (int c = 1; c <= row.subItems.size(); ++c)
            out += field(ListViewModel::cell(row, c)) + QLatin1Char(',');
        out += QStringLiteral("\r\n");
    }
    return toWindows1252(out);
}

bool ExportCSV(const ListViewModel& list, Prompter& prompter) {
    const QString fileName = prompter.saveFileName(QString(), QString(), kCsvFilter);
    if (fileName.isEmpty()) return false;

    // Written aside and put in place only when complete.
    QSaveFile file(fileName);
    QString error;
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
    } else {
        const QByteArray bytes = csvBytes(list);
        if (file.write(bytes) != bytes.size() || !file.commit()) error = file.errorString();
    }
    if (!error.isEmpty()) {
        prompter.message(QStringLiteral("(ExportCSV) ") + error + QLatin1Char(' ') + fileName,
                         kTitleInformation, MsgIcon::Information);
        return false;
    }
    prompter.message(kCsvCompleted, kAppTitle, MsgIcon::None);
    return true;
}

}  // namespace hal
