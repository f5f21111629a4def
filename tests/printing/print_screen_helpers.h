// Finding a print dialog's controls and acting on a modal dialog once it is
// shown, for the print dialogs' offscreen tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace hal::test {

template <class T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// Runs `act` on the modal dialog of type T once it is shown.
template <class T>
void whenShown(std::function<void(T*)> act) {
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) return act(d);
        ADD_FAILURE() << "no dialog shown";
    });
}

}  // namespace hal::test
