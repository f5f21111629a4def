// The repair of the production documents the program books by itself: the
// automatic issues of the sales invoices of a period rebuilt from the bills
// of material as they stand now, and the automatic documents made from one
// kind of source document in a period deleted. Each source document is its
// own unit of work inside one transaction: one that fails is taken back
// alone and named at the end; the others stand.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/write_result.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::production {

inline const QString kOptionNotAvailable =
    QStringLiteral("This option is not available in this version.");

// The source kinds both lists offer, with their codes.
struct AutoEntrySource {
    QString text;
    int code = 0;
};
const QList<AutoEntrySource>& autoEntrySources();

// Called after each source document with the number done and the number found.
using AutoEntryProgress = std::function<void(int done, int total)>;

struct AutoEntryRun {
    int found = 0;         // source documents of the period
    QStringList failures;  // one per source document taken back: its number and the reason
};

// Rebuilds the automatic issues (179) of the company's sales invoices dated
// from `from` to `to`: each invoice line's newest bill of material on the
// invoice's date gives its inputs (line quantity x input quantity / output
// quantity); an issue keeps its id, number, stock headers and tie; an
// invoice that gives no line loses its issue.
AutoEntryRun ReprocessAutoIssues(Session& session, const QDate& from, const QDate& to,
                                 const AutoEntryProgress& progress = {});

// Deletes the documents of kind `dstKind` generated from the documents of
// kind `srcKind` of the company and year dated from `from` to `to`, with
// their stock, engine rows and System row. The sources stay.
AutoEntryRun DeleteAutoEntries(Session& session, int srcKind, int dstKind, const QDate& from,
                               const QDate& to, const AutoEntryProgress& progress = {});

// The commands of the window: `code` the chosen source kind, 0 when none is
// chosen. The reprocess hands back what the window shows (a missing choice
// or the documents that kept their entries as its failure, the outcome as
// notes); the delete asks on `prompter` before it starts and hands back the
// same way what the window shows after it (nothing when the user says No).
WriteResult ReprocessAutoEntries(Session& session, int code, const QDate& from, const QDate& to,
                                 const AutoEntryProgress& progress = {});
WriteResult DeleteAutoEntriesOf(Session& session, int code, const QDate& from, const QDate& to,
                                Prompter& prompter, const AutoEntryProgress& progress = {});

}  // namespace hal::production
