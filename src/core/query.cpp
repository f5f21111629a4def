/*
 * Runs single-value, next-key and existence queries, and words database errors as messages.
 * GetSqlValue is the base of the text and number readers: it reads through firstKeptValue, and
 * textOf or numericValueOf converts the answer. The Noted variants do the same read on a
 * WriteResult of their own and pass its failure on as a note. Next keys run down from GetNextKey
 * through ReadNextId to NextIdAfter. ReadNextId and RecordExists check QueryFailed before they
 * step to a row, because a failed query would otherwise look like an empty one.
 */
#include "core/query.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

#include "core/division_message.h"
#include "core/row_writer.h"
#include "platform/database.h"
#include "platform/sql_functions.h"

namespace hal {
namespace {

// A read value as text: none after a failure.
QString textOf(const QVariant& v) {
    return v.isValid() ? v.toString() : QString();
}

const QString kContactSupport = QStringLiteral(
    "Please write down the above error number and message, and contact "
    "Korvane support department. It is recommended that you capture "
    "the screen by 'Print Screen' key and save it.");
const QString kTwoCr = QStringLiteral("\r\r");

struct Failure {
    int number;
    QString description;
    QString source;
};

Failure failureOf(DbError e, const QSqlDatabase& cn) {
    // On a closed connection only the description is replaced; number and source stay as the error
    // holds them. The error is taken by value, so the caller's copy does not change.
    if (!cn.isOpen()) e.description = QStringLiteral("The connection is not open.");
    return {e.number, e.description, e.source};
}

Failure failureOf(const QSqlQuery& q, const QSqlDatabase& cn) {
    return failureOf(DbError::from(q.lastError(), cn), cn);
}

// The numeric value of a read, as callers that want a number take it: a
// stored number as it is; a text by the number it starts with, as the old
// Val read it ("2.5 kg" is 2.5; a whole figure, an exponent too, reads as
// itself); an empty text, Null and a failed read are 0.
double numericValueOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0.0;
    if (v.typeId() != QMetaType::QString) return ZTISNullNum(v);
    const QString text = v.toString().trimmed();
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok && std::isfinite(d) ? d : accessVal(text);
}

}  // namespace

bool QueryFailed(const QSqlQuery& q) {
    return !q.isActive() || q.lastError().isValid();
}

UserMessage LibraryErrorMessage(const QString& firstLine, const QString& title, int number,
                                const QString& description, const QString& source) {
    QString text = firstLine + kTwoCr + QString::number(number) + QLatin1Char(' ') + description;
    // The test is for null, not for empty: the default argument leaves out the source and its
    // blank, while an empty source that is not null still adds the blank.
    if (!source.isNull()) text += QLatin1Char(' ') + source;
    text += kTwoCr + kContactSupport;
    return {text, title, MsgIcon::Critical};
}

UserMessage ControlErrorMessage(const QString& title, int number, const QString& description) {
    return {
        QStringLiteral("Please note down the following error message, and contact Korvane.\n\n") +
            QString::number(number) + QStringLiteral(", ") + description,
        title, MsgIcon::Critical};
}

UserMessage LabelledErrorMessage(const QString& label, const QString& title, MsgIcon icon,
                                 int number, const QString& description, const QString& source) {
    return {label + description + QLatin1Char(' ') + QString::number(number) + QLatin1Char(' ') +
                source,
            title, icon};
}

UserMessage LabelledErrorMessage(const QString& label, const QString& title, MsgIcon icon,
                                 const QSqlQuery& failed, const QSqlDatabase& cn) {
    const DbError e = DbError::from(failed.lastError(), cn);
    return LabelledErrorMessage(label, title, icon, e.number, e.description, e.source);
}

UserMessage DivisionErrorMessage(const QString& label, const QString& title, MsgIcon icon,
                                 double numerator) {
    constexpr int kOverflow = 6, kDivisionByZero = 11;
    // Zero divided by zero is reported as error 6, any other numerator as error 11. The
    // denominator is not passed in, so this is to be called only once it is known to be zero.
    if (numerator == 0)
        return LabelledErrorMessage(label, title, icon, kOverflow, QStringLiteral("Overflow"),
                                    kAppTitle);
    return LabelledErrorMessage(label, title, icon, kDivisionByZero,
                                QStringLiteral("Division by zero"), kAppTitle);
}

UserMessage CustomisationErrorMessage(int number, const QString& description,
                                      const QString& source) {
    return {QStringLiteral("Update customisation settings: ") + description +
                QString::number(number) + source,
            kTitleInformative, MsgIcon::Exclamation};
}

UserMessage SqlReadFailure(const DbError& e, const QSqlDatabase& cn) {
    const Failure f = failureOf(e, cn);
    return LibraryErrorMessage(QStringLiteral("Korvane library detected following error."),
                               QStringLiteral("Korvane internal error (LibFun01/01)"), f.number,
                               f.description, f.source);
}

QVariant GetSqlValue(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                     WriteResult& st) {
    // A look-up runs again and again: its statement is kept prepared for the
    // connection, and read straight through SQLite.
    WriteResult read;
    // The read reports into its own result, and st is touched only on failure. A success therefore
    // never clears a failure that an earlier read left in st, and several reads can share one st.
    const std::optional<QVariant> first = firstKeptValue(cn, sql, values, read);
    if (!read) {
        st.fail(SqlReadFailure(read.error, cn));
        return QVariant();
    }
    // Without a row the conditional supplies an empty QVariant; its result is a temporary that the
    // const reference keeps alive to the end of the function.
    const QVariant& v = first ? *first : QVariant();
    // The empty text is a valid QVariant, which lets a caller such as tradeDocumentOf tell a
    // missing value from the invalid one returned after a failure.
    return v.isNull() ? QVariant(QString()) : v;
}

QString GetSqlText(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                   WriteResult& st) {
    return textOf(GetSqlValue(cn, sql, values, st));
}

double GetSqlNumber(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                    WriteResult& st) {
    return numericValueOf(GetSqlValue(cn, sql, values, st));
}

QVariant GetSqlValueNoted(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                          WriteResult& notes) {
    WriteResult read;
    // After a failure v is invalid, and the text and number variants below turn it into "" or 0.
    QVariant v = GetSqlValue(cn, sql, values, read);
    notes.noteFailure(read);
    return v;
}

QString GetSqlTextNoted(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                        WriteResult& notes) {
    return textOf(GetSqlValueNoted(cn, sql, values, notes));
}

double GetSqlNumberNoted(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                         WriteResult& notes) {
    return numericValueOf(GetSqlValueNoted(cn, sql, values, notes));
}

long long ReadNextId(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                     const QString& context, UserMessage* failure) {
    QSqlQuery q = runQuery(cn, sql, values);
    return ReadNextId(q, cn, context, failure);
}

long long ReadNextId(QSqlQuery& q, const QSqlDatabase& cn, const QString& context,
                     UserMessage* failure) {
    // This test must come before next(): a failed query has no row either, and would be taken for
    // an empty table whose first id is 1.
    if (QueryFailed(q)) {
        Failure f = failureOf(q, cn);
        *failure = NextIdFailure(context, f.number, f.description);
        return 0;
    }
    // Max over an empty table still returns one row, holding Null; that row and no row at all both
    // lead to id 1.
    return NextIdAfter(q.next() ? q.value(0) : QVariant());
}

long long NextIdAfter(const QVariant& largest) {
    if (largest.isNull()) return 1;
    // A largest id of 41 gives 42. The value passes through a double, which is exact for whole
    // numbers up to 2 to the power of 53.
    return static_cast<long long>(ZTISNullNum(largest)) + 1;
}

UserMessage NextIdFailure(const QString& context, int number, const QString& description) {
    return LibraryErrorMessage(
        QStringLiteral("Korvane library detected following error (01/03)."),
        QStringLiteral("Korvane internal error(LibFun01/03) [") + context + QLatin1Char(']'),
        number, description);
}

long long GetNextId(const QSqlDatabase& cn, const QString& sql, WriteResult& st,
                    const QString& context, const QVariantList& values) {
    UserMessage failure;
    const long long id = ReadNextId(cn, sql, values, context, &failure);
    // ReadNextId fills failure before it returns 0 for a failed query, so the report is ready to
    // be handed to st here.
    if (id == 0) st.fail(failure);
    return id;
}

long long GetNextKey(const QSqlDatabase& cn, const QString& table, const QString& column,
                     WriteResult& st, const QString& context) {
    // SQL cannot bind table and column names, so they are joined into the statement and must be
    // fixed names in the calling code, never typed input.
    return GetNextId(cn, QStringLiteral("Select Max(") + column + QStringLiteral(") From ") + table,
                     st, context);
}

bool RecordExists(const QSqlDatabase& cn, const QString& sql, const QVariantList& values,
                  WriteResult& st) {
    QSqlQuery q = runQuery(cn, sql, values);
    if (QueryFailed(q)) {
        Failure f = failureOf(q, cn);
        st.fail(LibraryErrorMessage(
            QStringLiteral("Korvane library detected following error (01/04)."),
            QStringLiteral("Korvane internal error(LibFun01/04)"), f.number, f.description));
        // False here means unknown, not absent. A caller must look at st before it treats the
        // record as missing.
        return false;
    }
    // Reaching a first row is the whole answer; its columns are not read.
    return q.next();
}

QString GetPrdFieldOne(const QSqlDatabase& cnMst2, long long prdId, WriteResult& st) {
    return PrdFieldOneText(GetSqlText(
        cnMst2, QStringLiteral("Select PrdFldVal from PrdDetFld where PrdId = ? And PrdFldId = 1"),
        {prdId}, st));
}

QString PrdFieldOneText(const QString& stored) {
    return stored.isEmpty() ? QStringLiteral("Not defined") : stored;
}

// For "3, 5,,8" the placeholders become "?, ?, ?" and 3, 5 and 8 are appended. Since values keeps
// what it already held, the marks must stand in the SQL after those of the earlier values. An
// empty list succeeds with empty placeholders.
bool BindNumberList(const QString& list, QString* placeholders, QVariantList* values) {
    QStringList marks;
    QVariantList numbers;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const long long n = part.trimmed().toLongLong(&ok);
        // The results are collected in local lists and handed over only after the last entry, so a
        // bad entry leaves both outputs as they were.
        if (!ok) return false;
        marks << QStringLiteral("?");
        numbers << n;
    }
    *placeholders = marks.join(QStringLiteral(", "));
    *values << numbers;
    return true;
}

double ZTISNullNum(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0.0;
    bool ok = false;
    double d = v.toDouble(&ok);
    if (ok) return d;
    d = v.toString().trimmed().toDouble(&ok);
    // A text that is not a number as a whole counts 0: "2.5 kg" gives 0 here, but 2.5 in
    // numericValueOf.
    return ok ? d : 0.0;
}

QString ZTISNullStr(const QVariant& v) {
    // A null QString is bound as Null: the empty text must be a real one, so
    // that a value read and written back stays an empty text.
    if (!v.isValid() || v.isNull()) return QStringLiteral("");
    return v.toString();
}

}  // namespace hal
