/*
 * Caps what can be typed at the declared width of the column; the list version hands its line edit
 * to the box version.
 */
#include "schema/column_limits_screen.h"

#include <QComboBox>
#include <QLineEdit>

namespace hal {

void limitToColumn(QLineEdit* box, schema::Role role, const QString& table, const QString& column) {
    const int width = schema::textWidth(role, table, column);
    Q_ASSERT_X(width > 0, "limitToColumn", qPrintable(table + u'.' + column));
    if (box && width > 0) box->setMaxLength(width);
}

void limitToColumn(QComboBox* list, schema::Role role, const QString& table,
                   const QString& column) {
    // A list that is not editable has no line edit.
    if (list && list->lineEdit()) limitToColumn(list->lineEdit(), role, table, column);
}

}  // namespace hal
