// The names of many products at once, for reports that write or show a name
// beside each product id.
#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace hal {

// PrdName by PrdId of the masters file; a product not found is absent. One
// read for the whole list, its ids bound as one value.
QHash<long long, QString> ProductNamesById(const QSqlDatabase& cnMst, const QList<long long>& ids);

}  // namespace hal
