/*
 * Composes the merge log's header and count lines and hands them to file_, with writeLine() as the
 * single way in, so open() has to come before the rest.
 */
#include "transfer/merge_log.h"

#include <QLocale>

namespace hal::transfer {

bool MergeLog::open(const QString& path) {
    return file_.open(path);
}

void MergeLog::writeHeader(const QDateTime& now, const QString& sourceLabel,
                           const QString& companyName, const QDate& yearFrom, const QDate& yearTo) {
    // The C locale keeps month names in English, such as "Mar", whatever language the system uses.
    const QLocale c = QLocale::c();
    const QString day = QStringLiteral("dd-MMM-yyyy");
    writeLine(QStringLiteral("Import/Merge") + QString(16, QLatin1Char(' ')) +
              QStringLiteral("Date : ") + c.toString(now.date(), day) +
              QStringLiteral("  Time : ") + c.toString(now.time(), QStringLiteral("HH:mm")));
    writeLine(QStringLiteral("Merged From (Source) : ") + sourceLabel);
    writeLine(QStringLiteral("Current Company (Destination) : ") + companyName);
    writeLine(QStringLiteral("Current Financial year : From ") + c.toString(yearFrom, day) +
              QStringLiteral("  To ") + c.toString(yearTo, day));
    // The default empty text still splits into one empty piece, so this writes a blank line below
    // the header.
    writeLine();
}

void MergeLog::writeLine(const QString& text) {
    for (const QString& line : text.split(QLatin1Char('\n'))) file_.writeLine(line);
}

void MergeLog::writeCount(const QString& label, long long count) {
    writeLine(label + QString::number(count));
}

}  // namespace hal::transfer
