// The GST states of the catalogue, as the company and account windows list
// them: the name shown and the code stored with a company or a party; and
// the first day of GST.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

class QSqlDatabase;

namespace hal {

struct GstState {
    QString name;
    QString code;  // GSTStateCode of the catalogue, as stored
};

// The GST states by name, from the catalogue (cnDatSet).
QList<GstState> ReadGstStates(const QSqlDatabase& cnDatSet);

// The first day of GST: from it on a line's first tax is its CGST, and the
// tax columns are titled so.
QDate gstStartDate();

}  // namespace hal
