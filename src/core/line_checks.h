// Checks and messages that the line grids of several documents share.
#pragma once

#include <QString>

#include "platform/write_result.h"

namespace hal {

inline const QString kHeaderQtyMessage =
    QStringLiteral("Qty can not be more than Qty entered in header");
inline const QString kLinkBalanceMessage =
    QStringLiteral("Quantity can not more than balance quantity.");
inline const QString kDeleteLineQuestion = QStringLiteral("Are you sure to delete the product?");

// The total quantity typed in a document's header bounds the sum of its
// lines' quantities; an empty box or "0.00" bounds nothing. A larger sum
// fails with kHeaderQtyMessage (under the program's title, no icon).
WriteResult HeaderQtyAllows(const QString& headerQty, double linesTotal);

}  // namespace hal
