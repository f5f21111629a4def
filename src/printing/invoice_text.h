// Pieces shared by the invoice text layouts: a figure fitted into its print
// column, dates in the layouts' forms, and the invoice and party rows they
// print from.
#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace hal {

class Prompter;
class Session;
struct WriteResult;

// A figure (amount, quantity, rate, serial number) fitted into a column of
// `width` by AlignText with `alignment`. A figure wider than its column is
// printed whole, pushing the rest of the line on: a cut figure would print a
// different number.
QString FitFigure(int width, const QString& figure, int alignment);

// A stored date (ISO text) in `format`; an empty text when it holds none.
QString PrintDate(const QVariant& stored, const QString& format);
QDate StoredDate(const QVariant& stored);

// The first row of a query on the connection, or nothing (none, or a failure).
std::optional<QSqlRecord> FirstRecord(const QSqlDatabase& cn, const QString& sql,
                                      const QVariantList& values);

// A text column of the company's NewMst row ("EccNo", "ExRegNo") on the
// system database; empty when there is none. The column comes from the code.
// A failed read is a note of st and gives "".
QString CompanyMasterText(const Session& session, const char* column, WriteResult& st);

// The message of an invoice that is no longer there.
inline const QString kBillDeletedMessage = QStringLiteral("Bill is deleted by somebody.");
inline const QString kBillDeletedTitle = QStringLiteral("Message");

}  // namespace hal
