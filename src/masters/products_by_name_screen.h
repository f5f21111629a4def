// Product lists of open windows that offer a product as soon as it is added.
#pragma once

#include <QString>

class QComboBox;

namespace hal {

// Adds the text to the combo; a number above 0 becomes the new item's data.
void AddComboItem(QComboBox& combo, const QString& text, long long number);

// From now until the combo goes, every product added by a product writer
// (AddPrdToOpenCombos) is added to the combo with its id as the item's data.
void ListAddedProducts(QComboBox& combo);

}  // namespace hal
