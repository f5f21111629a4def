// The query routines every screen and routine reads single values, new keys
// and existence through, and the fixed forms in which the shared library
// reports its failures. Values are always bound, never pasted into the SQL.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {

// First column of the first row; an empty text when there is no row or the
// value is Null. After an error st fails with the library's report and the
// value is an invalid QVariant (as text and as a number: "" and 0).
QVariant GetSqlValue(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                     WriteResult& st);
QString GetSqlText(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                   WriteResult& st);
double GetSqlNumber(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                    WriteResult& st);
// The same for a routine that tells a failed read and goes on without it, as
// a window's one-step read does: the report becomes a note of `notes`, whose outcome
// stays as it was.
QVariant GetSqlValueNoted(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                          WriteResult& notes);
QString GetSqlTextNoted(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                        WriteResult& notes);
double GetSqlNumberNoted(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                         WriteResult& notes);

// First column of the first row plus one (sql selects a Max); 1 when there is
// no row or it is Null; 0 after an error, with the library's report in
// *failure. Shows nothing: the caller shows the report, once.
long long ReadNextId(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                     const QString& context, UserMessage* failure);
// The same for a statement the caller prepared once and has just run with
// its values bound (a writer keeping its statements); cn is its connection.
long long ReadNextId(QSqlQuery& executed, const QSqlDatabase& cn, const QString& context,
                     UserMessage* failure);
// The id after the largest one read: 1 when there was no row (an invalid
// value) or it is Null.
long long NextIdAfter(const QVariant& largest);
// The library's report of a failed read of the next id.
UserMessage NextIdFailure(const QString& context, int number, const QString& description);
// ReadNextId with the failure in st (0 after it). A caller that gets 0 must
// not write a row with it: it stops and rolls back its save.
long long GetNextId(const QSqlDatabase& cn, const QString& sql, WriteResult& st,
                    const QString& context = {}, const QVariantList& values = {});
// GetNextId of "Select Max(column) From table" (names from the caller's code),
// the failure in st (0 after it).
long long GetNextKey(const QSqlDatabase& cn, const QString& table, const QString& column,
                     WriteResult& st, const QString& context = {});

// The same with the failure in st (the library's report) instead of shown.
bool RecordExists(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                  WriteResult& st);

// Extra field 1 of a product (on the second masters connection), or "Not
// defined" (also after a failed read, which fails st).
QString GetPrdFieldOne(const QSqlDatabase& cnMst2, long long prdId, WriteResult& st);
// The same for the stored value a caller has read itself.
QString PrdFieldOneText(const QString& stored);

// A comma-separated list of whole numbers (document kinds, ids) as values to
// bind: one "?" for each in *placeholders ("?, ?, ?"), the numbers appended
// to *values. False when an entry is no whole number, so that nothing else
// ever reaches the query.
bool BindNumberList(const QString& list, QString* placeholders, QVariantList* values);

// Null readers used by reports and entry screens.
double ZTISNullNum(const QVariant& v);
QString ZTISNullStr(const QVariant& v);

// Whether an executed query failed (not active, or with an error).
bool QueryFailed(const QSqlQuery& q);

// --- the library's error reports

// The internal-error form of the query routines: firstLine, two CRs, the
// error number and description (and source when given), two CRs and the
// request to contact support; stop icon.
UserMessage LibraryErrorMessage(const QString& firstLine, const QString& title, int number,
                                const QString& description, const QString& source = {});

// The report of a read of the query routines that failed (GetSqlValue's):
// the library's internal-error form of the connection's error.
UserMessage SqlReadFailure(const DbError& e, const QSqlDatabase& cn);

// The library's other error forms, as messages for the caller to show.
// The control-walking form: "Please note down the following error message, and
// contact Korvane.", two LFs, number, ", " and description; stop icon.
UserMessage ControlErrorMessage(const QString& title, int number, const QString& description);
// The labelled form: label, description, blank, number, blank, source.
UserMessage LabelledErrorMessage(const QString& label, const QString& title, MsgIcon icon,
                                 int number, const QString& description, const QString& source);
UserMessage LabelledErrorMessage(const QString& label, const QString& title, MsgIcon icon,
                                 const QSqlQuery& failed, const QSqlDatabase& cn);
// The customisation form: "Update customisation settings: " directly followed
// by the description, the number and the source, with no blanks between them;
// exclamation icon.
UserMessage CustomisationErrorMessage(int number, const QString& description,
                                      const QString& source);

}  // namespace hal
