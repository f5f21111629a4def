// Adding a financial year to the selected company: the next year, after the
// selected one, or the previous year, before it. The year's OldMst row and
// its data file are made together or not at all.
#pragma once

#include <QDate>
#include <QString>

#include "company/company.h"
#include "platform/write_result.h"

namespace hal {

class Session;

namespace yearend {

enum class YearKind { None, Next, Previous };

// What the generation screen has chosen.
struct YearChoice {
    YearKind kind = YearKind::None;
    bool closeOnDate = false;  // "Close on Date": the next year ends on closeDate
    QDate closeDate;
    bool overwrite = false;  // "Overwrite Existing Data"
};

// The dates "Close on Date" accepts after a year ending on finYrTo: from the
// next day to one year after the year's end.
Period CloseDateRange(const QDate& finYrTo);

// The year to be made from the selected one (finYrFr to finYrTo). The
// previous year ends on the day before the selected start, so that the two
// years meet whatever the length of the selected one. None: an invalid period.
Period NewPeriod(const QDate& finYrFr, const QDate& finYrTo, const YearChoice& choice);

inline const QString kNegativePeriodMessage =
    QStringLiteral("Next year Period becomes less than zero.");
inline const QString kYearGeneratedMessage =
    QStringLiteral("Can't generate. Year already generated.");
inline const QString kYearGeneratedTitle = QStringLiteral("Validation Message");
inline const QString kOverwriteQuestion = QStringLiteral(
    "Enabling this option will overwrite existing data, \nthat means your data for "
    "Next/Previous year will lost.\nAre you sure you want to overwrite?");
inline const QString kCompletedMessage = QStringLiteral("Completed Process.");

// Overwriting: the year of the same period, made anew (oldId 0: none).
struct ReusedYear {
    int oldId = 0;
    QString dbName;
};

// Whether the company may get a year from `from` to `to`: its refusal, or
// nothing. Any year of the company that shares a day with it refuses it; with
// "Overwrite Existing Data", a year of exactly the same period is taken to be
// made anew instead (into `reused`; any other year sharing a day still
// refuses). A failed read of the years fails st and refuses nothing.
std::optional<Refusal> ValidateNewPeriod(const Session& session, const Period& period,
                                         bool overwrite, ReusedYear& reused, WriteResult& st);

struct GeneratedYear {
    bool ok = false;
    int oldId = 0;
    QString dbName;
};

// Validates the period, then writes the year's OldMst row and makes its data
// file from the year declarations, in one transaction on the system database:
// a failure leaves neither the row nor the file (and an overwritten year's
// old file stays as it was). A year made anew keeps its id and row; its file
// is replaced by an empty one. The file's name is never one another year
// uses. The selection does not change. Every message, in order, is in
// `told` for the screen to show.
GeneratedYear GenerateYear(Session& session, const Period& period, bool overwrite,
                           WriteResult& told);

}  // namespace yearend
}  // namespace hal
