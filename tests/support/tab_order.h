// The order in which Tab visits the option buttons of a box, beside the
// order in which its layout shows them, for the screens' keyboard tests.
#pragma once

#include <QLayout>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace hal::test {

// The names of the box's own option buttons, in its layout's order.
inline QStringList layoutOrderIn(const QWidget* box) {
    QStringList names;
    for (int i = 0; box->layout() && i < box->layout()->count(); ++i)
        if (const auto* w = qobject_cast<const QRadioButton*>(box->layout()->itemAt(i)->widget()))
            names << w->objectName();
    return names;
}

// The same buttons in the order the window's focus chain takes them.
inline QStringList tabOrderIn(const QWidget* box) {
    QStringList names;
    const QWidget* start = box->window();
    for (const QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain())
        if (w->parentWidget() == box && qobject_cast<const QRadioButton*>(w))
            names << w->objectName();
    return names;
}

}  // namespace hal::test
