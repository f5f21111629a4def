// Steps the document entry windows' screen tests share: acting on a modal
// dialog once it opens, and Cancel followed by Search finding the saved
// document again. Header only, for QtTest tests.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "platform/doc_search_screen.h"
#include "test_support.h"

namespace hal::test {

// A window's control by its name.
template <class W>
W* namedChild(QWidget* window, const char* name) {
    return window->findChild<W*>(QString::fromLatin1(name));
}

// A click on the window's button of that name, and what it starts done.
inline void clickNamed(QWidget* window, const char* name) {
    QTest::mouseClick(namedChild<QPushButton>(window, name), Qt::LeftButton);
    settle();
}

// The text typed into the box and the box left.
inline void leaveWith(QLineEdit* box, const QString& text) {
    box->setText(text);
    Q_EMIT box->editingFinished();
    settle();
}

// The key pressed where the focus is in the window, as the clerk presses it.
inline void pressInWindow(QWidget* screen, Qt::Key key,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* at = QApplication::focusWidget();
    if (!at || !screen->isAncestorOf(at)) at = screen;
    QTest::keyClick(at, key, modifiers);
    settle();
}

// Typing into the named box, the focus put there by a click.
inline void typeIntoNamed(QWidget* screen, const char* name, const QString& text) {
    auto* box = screen->findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY2(box, name);
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box, text);
    settle();
}

// The box given the focus and left for `next` the way Tab leaves it, in its
// active window; a list that dropped down on the focus closes first.
inline void tabFromTo(QWidget* box, QWidget* next) {
    QApplication::setActiveWindow(box->window());
    if (!box->hasFocus()) box->setFocus(Qt::TabFocusReason);
    settle();
    if (auto* list = qobject_cast<QComboBox*>(box)) list->hidePopup();
    settle();
    next->setFocus(Qt::TabFocusReason);
    settle();
}

// Acts on the dialog of that class once it is the modal one.
template <class Dialog>
void whenShown(std::function<void(Dialog*)> act, int tries = 300) {
    QTimer::singleShot(10, [act, tries] {
        if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            act(d);
            return;
        }
        if (tries > 0) whenShown<Dialog>(act, tries - 1);
    });
}

// The picker of saved documents, shown empty (its list and Ok disabled),
// cancelled once it opens; `shownEmpty` says whether it came up so.
inline void cancelEmptyPicker(bool& shownEmpty, int* width = nullptr) {
    shownEmpty = false;
    whenShown<frmSearchDoc>([&shownEmpty, width](frmSearchDoc* d) {
        shownEmpty = d->lvwDoc->topLevelItemCount() == 0 && !d->lvwDoc->isEnabled() &&
                     !d->cmdOk->isEnabled() && d->cmdCancel->isEnabled();
        if (width) *width = d->width();
        d->cmdCancel->click();
    });
}

// Cancel empties the window; Search then lists the one saved document and
// Ok shows it again, with its one line. The caller stops on
// QTest::currentTestFailed().
template <class Window>
void cancelThenSearchFindsAgain(Window& w, long long spId) {
    auto button = [&](const char* name) {
        return w.template findChild<QPushButton*>(QString::fromLatin1(name));
    };
    QTest::mouseClick(button("CmdCancel"), Qt::LeftButton);
    QCOMPARE(w.ids().spId, 0LL);
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
        QVERIFY(picker);
        QCOMPARE(picker->lvwDoc->topLevelItemCount(), 1);
        picker->cmdOk->click();
    });
    QTest::mouseClick(button("CmdSearch"), Qt::LeftButton);
    QCOMPARE(w.ids().spId, spId);
    QCOMPARE(w.model().lineCount(), 1);
}

}  // namespace hal::test
