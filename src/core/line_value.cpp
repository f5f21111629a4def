/*
 * Builds the SQL for a line's value, so that queries over different tables or aliases share one
 * formula.
 */
#include "core/line_value.h"

namespace hal {

const QStringList& lineTaxableAdditions() {
    static const QStringList columns = {QStringLiteral("Add1Val"), QStringLiteral("PackChrgVal")};
    return columns;
}

QString lineTaxableValueSql(const QString& table) {
    const auto column = [&](const QString& c) {
        // Without coalesce a single Null column would make the whole sum Null.
        return QStringLiteral("coalesce(") + table + u'.' + c + QStringLiteral(", 0)");
    };
    QString out = column(QStringLiteral("Qty")) + QStringLiteral(" * ") +
                  column(QStringLiteral("Rate")) + QStringLiteral(" - ") +
                  column(QStringLiteral("Disc1Val"));
    for (const QString& c : lineTaxableAdditions()) out += QStringLiteral(" + ") + column(c);
    return out;
}

}  // namespace hal
