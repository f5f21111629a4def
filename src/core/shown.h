// The forms of the core routines that show their failure, or the message
// they tell, on a prompter at once: what a window calls for a one-step read
// or action. Routines below the windows hand their failures back instead.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <utility>

#include "core/result_notes.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {

class Session;

// --- reads (core/query.h)

// First column of the first row; an empty text when there is no row or the
// value is Null; an invalid QVariant after an error, whose report is shown
// once on the caller's prompter.
QVariant GetSqlValue(Prompter& prompter, const QSqlDatabase& cn, const QString& sql,
                     const QVariantList& values = {});
// The same read as text and as a number: no row, Null and failure give "" and 0.
QString GetSqlText(Prompter& prompter, const QSqlDatabase& cn, const QString& sql,
                   const QVariantList& values = {});
double GetSqlNumber(Prompter& prompter, const QSqlDatabase& cn, const QString& sql,
                    const QVariantList& values = {});
// GetNextKey with the failure shown on the caller's prompter.
long long GetNextKey(const QSqlDatabase& cn, const QString& table, const QString& column,
                     Prompter& prompter, const QString& context = {});
// True when the query gives at least one row; false when none and after an
// error (reported on the caller's prompter).
bool RecordExists(Prompter& prompter, const QSqlDatabase& cn, const QString& sql,
                  const QVariantList& values = {});

// --- the library's error reports, shown

// The internal-error form of the query routines (LibraryErrorMessage) shown
// once on the prompter of the screen that asked.
void ShowLibraryError(Prompter& prompter, const QString& firstLine, const QString& title,
                      int number, const QString& description, const QString& source = {});
// The labelled forms (LabelledErrorMessage) shown on the prompter.
void ShowLabelledError(Prompter& prompter, const QString& label, const QString& title, MsgIcon icon,
                       int number, const QString& description, const QString& source);
void ShowLabelledError(Prompter& prompter, const QString& label, const QString& title, MsgIcon icon,
                       const QSqlQuery& failed, const QSqlDatabase& cn);

// --- dates (core/dates.h)

// The date between first and last; otherwise the nearer bound, after telling
// the user which date will be used. Callers pass the year's bounds.
QDate FitDateInYear(const QDate& first, const QDate& last, const QDate& date, Prompter& prompter);
// The same; the sales invoice calls this one.
QDate FitDateInYear2(const QDate& first, const QDate& last, const QDate& date, Prompter& prompter);

// --- saves (core/save_failure.h, core/activity_log.h)

// SaveFailureMessage shown once.
void ShowSaveFailure(const WriteResult& st, Prompter& prompter,
                     const QString& refusalTitle = QStringLiteral("Validation Message"));
// SaveActivityLog with its failure shown on the prompter.
WriteResult SaveActivityLog(Session& s, Prompter& prompter, const QString& docClass,
                            const QString& action, const QString& prefix, int docNo,
                            const QString& accountName, const QDate& docDate, double amtOld,
                            double amtNew, const QSqlDatabase& inTransaction = QSqlDatabase(),
                            const QDateTime& now = QDateTime::currentDateTime());

// --- accounts and amounts (core/dockinds.h, core/values.h)

// IsActInGroupType with a failed read's report shown (and false).
bool IsActInGroupType(const QSqlDatabase& cnMst, long long actId, const QStringList& groupTypes,
                      Prompter& prompter);
// RoundNetByRule with the report of a code outside the list shown.
std::optional<Money> RoundNetByRule(Money net, const QString& stepCode, int style,
                                    Prompter& prompter);

// --- a window's one-step read

// The read's result shown on the prompter.
template <typename Read>
auto shownRead(Prompter& prompter, Read&& read) {
    return readAndTell(std::forward<Read>(read), [&](const WriteResult& st) { st.show(prompter); });
}

}  // namespace hal
