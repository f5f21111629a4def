// Small pieces every master window shares: twips to pixels, named controls,
// closing a window whether it sits in the main window or stands alone, and
// showing a report window beside the others.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "platform/window_helpers.h"

namespace hal::masters {

constexpr int px(int twips) {
    return twips / 15;
}

// Creates a control of type T with its name, for the tests to find it.
template <class T, class... Args>
T* named(QWidget* parent, const QString& name, Args&&... args) {
    auto* w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    return w;
}

// Shows a child window in the main window of `from` when there is one, else
// on its own. The window is deleted when it closes.
void showChildWindow(QWidget* from, QWidget* child);

// The box selects its whole text each time it takes the focus, so that what
// a user types replaces it.
void selectAllOnFocus(QLineEdit* box);

}  // namespace hal::masters
