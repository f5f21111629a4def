// Text boxes that take no more characters than the column they are stored in.
#pragma once

#include <QString>

#include "schema/schema.h"

class QComboBox;
class QLineEdit;

namespace hal {

// Limits the box to the declared width of the text column it is saved to;
// a column of no limit leaves the box as it is.
void limitToColumn(QLineEdit* box, schema::Role role, const QString& table, const QString& column);
// The same for the text of an editable list.
void limitToColumn(QComboBox* list, schema::Role role, const QString& table, const QString& column);

}  // namespace hal
