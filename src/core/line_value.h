// The taxable value of a trade document's line (SPDet): what the GST of the
// line is charged on, as the returns, the e-way bill and the printed tax
// invoice show it.
#pragma once

#include <QString>
#include <QStringList>

namespace hal {

// The columns a line adds to its quantity times its rate, less its discount
// (Disc1Val), for its taxable value: its addition and its packing charge, in
// the order they are added.
const QStringList& lineTaxableAdditions();

// The taxable value of a line of `table` (a table name or alias holding SPDet
// columns) as an SQL expression: quantity times rate, less the discount, plus
// the additions, an empty column counting 0.
QString lineTaxableValueSql(const QString& table);

}  // namespace hal
