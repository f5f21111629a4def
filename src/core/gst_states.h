// The GST states of the catalogue, as the company and account windows list
// them: the name shown and the code stored with a company or a party.
#pragma once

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

}  // namespace hal
