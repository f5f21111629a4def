/*
 * Reads a query to its end and turns it into a list of text rows with titled, aligned columns. The
 * first row's values settle which columns are numeric, and that choice governs alignment and
 * summing for the rest. Sums are kept as Money beside the displayed texts.
 */
#include "tax/record_list.h"

#include <QDate>
#include <QLocale>
#include <QSqlRecord>

#include "core/values.h"
#include "platform/money.h"

namespace hal::gst {
namespace {

// Goes by the type the driver delivers, so digits held as text count as text and are neither
// right-aligned nor summed.
bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

QString shown(const QVariant& v) {
    if (v.isNull()) return {};
    // Up to 15 digits without trailing zeros, so 12.50 shows as "12.5".
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return QLocale().toString(v.toDate(), QLocale::ShortFormat);
    return v.toString();
}

}  // namespace

ListViewModel recordListModel(QSqlQuery& query, const QString& title, bool withTotal) {
    ListViewModel model;
    model.tag = title + u'~';
    const QSqlRecord fields = query.record();
    QList<bool> numeric;
    QList<Money> totals(fields.count());
    bool first = true;
    while (query.next()) {
        if (first) {
            for (int i = 0; i < fields.count(); ++i) {
                numeric << isNumeric(query.value(i));
                // The first column stays left-aligned even when numeric, as it holds the row's own
                // text and the word "Total".
                model.columns.append(
                    {fields.fieldName(i), 0, i > 0 && numeric[i] ? kAlignRight : kAlignLeft});
            }
            first = false;
        }
        ListRow row;
        row.text = shown(query.value(0));
        for (int i = 0; i < fields.count(); ++i) {
            if (numeric[i]) totals[i] += Money::fromVariant(query.value(i));
            if (i > 0) row.subItems << shown(query.value(i));
        }
        model.rows << row;
    }
    if (first)  // no row: the columns by name alone
        for (int i = 0; i < fields.count(); ++i)
            model.columns.append({fields.fieldName(i), 0, kAlignLeft});
    // An empty result gets no total row; `numeric` is filled only once a row has been read.
    if (withTotal && !model.rows.isEmpty()) {
        ListRow total{QStringLiteral("Total"), true, {}};
        for (int i = 1; i < fields.count(); ++i)
            total.subItems << (numeric[i] ? FormatAmount(totals[i].toDouble(), 0)
                                          : QStringLiteral(" "));
        model.rows << total;
    }
    return model;
}

}  // namespace hal::gst
