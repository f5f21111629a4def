/*
 * Keeps a combo box in step with products added while its window is open. A listener appends each
 * announced product through AddComboItem, and the combo's own destruction ends the listening.
 */
#include "masters/products_by_name_screen.h"

#include <QComboBox>
#include <QPointer>

#include "masters/product_from_entry.h"

namespace hal {

void AddComboItem(QComboBox& combo, const QString& text, long long number) {
    combo.addItem(text);
    // The new item is the last one, hence count() - 1. Without a positive number it carries no
    // data.
    if (number > 0) combo.setItemData(combo.count() - 1, QVariant(number));
}

void ListAddedProducts(QComboBox& combo) {
    // The listener holds a guarded pointer, which turns null once the combo is gone, instead of a
    // reference that would dangle.
    QPointer<QComboBox> box(&combo);
    const int token = ListenForAddedProducts([box](long long prdId, const QString& name) {
        if (box) AddComboItem(*box, name, prdId);
    });
    QObject::connect(&combo, &QObject::destroyed,
                     [token] { StopListeningForAddedProducts(token); });
}

}  // namespace hal
