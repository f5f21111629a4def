/*
 * Stored values are turned into what the text layouts print: figures fitted to a column, dates in
 * a chosen form, single rows and company texts. An absent value comes back as an empty result
 * rather than an error.
 */
#include "printing/invoice_text.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/write_result.h"
#include "printing/print_settings.h"
#include "printing/text_primitives.h"

namespace hal {

QString FitFigure(int width, const QString& figure, int alignment) {
    if (figure.size() > width) return figure;
    return AlignText(width, figure, alignment);
}

QDate StoredDate(const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) return {};
    // A real date value is taken as it is; from text only the first ten characters count, so
    // "2024-03-31 10:15:00" gives 31 March 2024, and unreadable text gives an invalid date.
    if (stored.typeId() == QMetaType::QDate) return stored.toDate();
    const QString text = stored.toString().trimmed();
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d;
}

QString PrintDate(const QVariant& stored, const QString& format) {
    const QDate d = StoredDate(stored);
    return d.isValid() ? d.toString(format) : QString();
}

std::optional<QSqlRecord> FirstRecord(const QSqlDatabase& cn, const QString& sql,
                                      const QVariantList& values) {
    QSqlQuery q = runQuery(cn, sql, values);
    if (!q.isActive() || !q.next()) return std::nullopt;
    return q.record();
}

QString CompanyMasterText(const Session& s, const char* column, WriteResult& st) {
    // A column name cannot be bound as a value, so it is put into the statement itself.
    return GetSqlTextNoted(
        s.cnSys, QStringLiteral("select %1 from NewMst where NewId = ?").arg(QLatin1String(column)),
        {s.intSelNewId}, st);
}

}  // namespace hal
