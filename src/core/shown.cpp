/*
 * Gives windows a form of the core routines that reports on a prompter at once. Each wrapper calls
 * the routine that hands its failure or message back, shows what came of it, and, where there is a
 * result, passes that on unchanged. Wrapper and routine mostly share a name, and the compiler
 * tells them apart by the Prompter argument standing in place of a WriteResult or an optional
 * message. The reads go through shownRead, so the way a failed read is told is settled in one
 * place.
 */
#include "core/shown.h"

#include "core/activity_log.h"
#include "core/dates.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/save_failure.h"
#include "core/values.h"

namespace hal {

// The lambda's call has a WriteResult and no Prompter, so it reaches the core routine and not this
// function again.
QVariant GetSqlValue(Prompter& prompter, const QSqlDatabase& cn, const QString& sql,
                     const QVariantList& values) {
    return shownRead(prompter, [&](WriteResult& st) { return GetSqlValue(cn, sql, values, st); });
}

QString GetSqlText(Prompter& prompter, const QSqlDatabase& cn, const QString& sql,
                   const QVariantList& values) {
    return shownRead(prompter, [&](WriteResult& st) { return GetSqlText(cn, sql, values, st); });
}

double GetSqlNumber(Prompter& prompter, const QSqlDatabase& cn, const QString& sql,
                    const QVariantList& values) {
    return shownRead(prompter, [&](WriteResult& st) { return GetSqlNumber(cn, sql, values, st); });
}

// The prompter stands fourth, where the core form takes its WriteResult; the context passes
// through to the core routine.
long long GetNextKey(const QSqlDatabase& cn, const QString& table, const QString& column,
                     Prompter& prompter, const QString& context) {
    return shownRead(prompter,
                     [&](WriteResult& st) { return GetNextKey(cn, table, column, st, context); });
}

bool RecordExists(Prompter& prompter, const QSqlDatabase& cn, const QString& sql,
                  const QVariantList& values) {
    return shownRead(prompter, [&](WriteResult& st) { return RecordExists(cn, sql, values, st); });
}

void ShowLibraryError(Prompter& prompter, const QString& firstLine, const QString& title,
                      int number, const QString& description, const QString& source) {
    LibraryErrorMessage(firstLine, title, number, description, source).showOn(prompter);
}

void ShowLabelledError(Prompter& prompter, const QString& label, const QString& title, MsgIcon icon,
                       int number, const QString& description, const QString& source) {
    LabelledErrorMessage(label, title, icon, number, description, source).showOn(prompter);
}

// The report is made from the query itself, so call this before the query is executed again, which
// would replace its error.
void ShowLabelledError(Prompter& prompter, const QString& label, const QString& title, MsgIcon icon,
                       const QSqlQuery& failed, const QSqlDatabase& cn) {
    LabelledErrorMessage(label, title, icon, failed, cn).showOn(prompter);
}

// The type of the fourth argument picks the core form. It fills the note only when there is
// something to tell, so an empty note shows nothing, and the fitted date is returned either way.
QDate FitDateInYear(const QDate& first, const QDate& last, const QDate& date, Prompter& prompter) {
    std::optional<UserMessage> note;
    const QDate fitted = FitDateInYear(first, last, date, note);
    if (note) note->showOn(prompter);
    return fitted;
}

QDate FitDateInYear2(const QDate& first, const QDate& last, const QDate& date, Prompter& prompter) {
    std::optional<UserMessage> note;
    const QDate fitted = FitDateInYear2(first, last, date, note);
    if (note) note->showOn(prompter);
    return fitted;
}

// Without a message from SaveFailureMessage nothing is shown, so a caller can pass any result
// without testing it first.
void ShowSaveFailure(const WriteResult& st, Prompter& prompter, const QString& refusalTitle) {
    if (const auto m = SaveFailureMessage(st, refusalTitle)) m->showOn(prompter);
}

// The result is returned after it was shown, so that the caller can still act on a failure, for
// instance by rolling back; showing it again would tell the user twice.
WriteResult SaveActivityLog(Session& s, Prompter& prompter, const QString& docClass,
                            const QString& action, const QString& prefix, int docNo,
                            const QString& accountName, const QDate& docDate, double amtOld,
                            double amtNew, const QSqlDatabase& inTransaction,
                            const QDateTime& now) {
    const WriteResult st = SaveActivityLog(s, docClass, action, prefix, docNo, accountName, docDate,
                                           amtOld, amtNew, inTransaction, now);
    st.show(prompter);
    return st;
}

bool IsActInGroupType(const QSqlDatabase& cnMst, long long actId, const QStringList& groupTypes,
                      Prompter& prompter) {
    return shownRead(
        prompter, [&](WriteResult& st) { return IsActInGroupType(cnMst, actId, groupTypes, st); });
}

// The empty optional of the core routine passes through as it is, so the caller has to test the
// result before using the amount.
std::optional<Money> RoundNetByRule(Money net, const QString& stepCode, int style,
                                    Prompter& prompter) {
    return shownRead(prompter,
                     [&](WriteResult& told) { return RoundNetByRule(net, stepCode, style, told); });
}

}  // namespace hal
