#include "platform/keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/window_helpers.h"

namespace hal {

QString controlTag(const QWidget* w) {
    return w ? w->property("tag").toString() : QString();
}
void setControlTag(QWidget* w, const QString& tag) {
    w->setProperty("tag", tag);
}

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

namespace {

constexpr char kKeepsEnter[] = "keepsEnterKey";
constexpr char kEnterPressesDefault[] = "enterPressesDefaultButton";

bool keepsEnter(const QWidget* w) {
    return controlTag(w) == QLatin1String("NOENTER") || w->property(kKeepsEnter).toBool();
}

// The enabled default button of the screen that holds w, when that screen
// asks Enter to press it. The search stops at w's own window, so that a
// message box or an open drop-down over the screen keeps its Enter.
QPushButton* defaultButtonFor(QWidget* w) {
    QWidget* screen = w;
    while (screen && !screen->property(kEnterPressesDefault).toBool()) {
        if (screen->isWindow()) return nullptr;
        screen = screen->parentWidget();
    }
    if (!screen) return nullptr;
    for (QPushButton* b : screen->findChildren<QPushButton*>())
        if (b->isDefault() && b->isEnabled() && b->isVisible()) return b;
    return nullptr;
}

bool moveOn(QWidget* w) {
    QWidget* window = w->window();
    QWidget* next = w->nextInFocusChain();
    // Walk the chain to the next control that takes Tab focus.
    while (next && next != w) {
        // A compound control (a date editor, a spin box, an editable combo)
        // has inner editors in the chain that hand focus straight back.
        if (w->isAncestorOf(next)) {
            next = next->nextInFocusChain();
            continue;
        }
        if (next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus) &&
            next->window() == window) {
            // Drawn as after Tab: the control reached shows that it has the
            // focus, or Enter would seem to have done nothing.
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        next = next->nextInFocusChain();
    }
    return false;
}
}  // namespace

QWidget* windowOfControl(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) return w;
    return nullptr;
}

bool LeaveWithinWindowFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut || !watched->isWidgetType()) return false;
    // The menu bar takes the focus first, then its menu opens.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::MenuBarFocusReason ||
        (reason == Qt::PopupFocusReason &&
         qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr))
        return true;
    // Another control's own drop-down list goes on as before.
    if (reason == Qt::PopupFocusReason) return false;
    // The whole window gave way to another (a dialog, another program).
    if (reason == Qt::ActiveWindowFocusReason) return true;
    auto* box = static_cast<QWidget*>(watched);
    QWidget* window = windowOfControl(box);
    // A window that is closed or hidden is not left for another control, nor
    // is one whose frame in the main window takes the focus itself (Tab
    // still goes on to the frame of a window whose other controls are
    // locked, and leaves the box).
    QWidget* screen = screenOf(box);
    if ((window && !window->isVisible()) || (screen && !screen->isVisible())) return true;
    QWidget* now = QApplication::focusWidget();
    if (now) {
        const bool tabbed = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        return (now == window && !tabbed) || windowOfControl(now) != window;
    }
    // A child window of the main window that gives way to another takes the
    // focus from its control first, before it is no longer the active one.
    auto* sub = qobject_cast<QMdiSubWindow*>(window);
    return sub && !(sub->windowState() & Qt::WindowActive);
}

namespace {

int takingBack = 0;
int givingBackLater = 0;  // takeFocusBackLater calls not run yet

}  // namespace

bool takingFocusBack() {
    return takingBack > 0;
}

void takeFocusBack(QWidget* box) {
    if (!box) return;
    QWidget* from = QApplication::focusWidget();
    if (from == box) return;
    // The control losing the focus, and the box inside it that a list or a
    // date editor forwards the focus to, signal nothing meanwhile (a frame
    // that holds the box is no such control).
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    if (from && !box->isAncestorOf(from) && !from->isAncestorOf(box)) {
        quiet.push_back(std::make_unique<QSignalBlocker>(from));
        for (QWidget* inner : from->findChildren<QWidget*>())
            quiet.push_back(std::make_unique<QSignalBlocker>(inner));
    }
    ++takingBack;
    box->setFocus(Qt::OtherFocusReason);
    --takingBack;
}

void takeFocusBackLater(QWidget* box) {
    ++givingBackLater;
    // Not bound to the box: the count goes down even when the box is gone.
    QTimer::singleShot(0, qApp, [box = QPointer<QWidget>(box)] {
        --givingBackLater;
        if (box && box->isVisible() && box->isEnabled()) takeFocusBack(box);
    });
}

bool focusBackPending() {
    return givingBackLater > 0;
}

void enterPressesDefaultButton(QWidget* screen) {
    screen->setProperty(kEnterPressesDefault, true);
}

void keepEnterKey(QWidget* control) {
    control->setProperty(kKeepsEnter, true);
}

bool EnterToTab(QWidget* activeControl, int key) {
    if (!activeControl || !isEnterKey(key)) return false;
    if (keepsEnter(activeControl)) return false;
    return moveOn(activeControl);
}

bool DateEnterToTab(QWidget* activeControl, int key) {
    if (!qobject_cast<QDateTimeEdit*>(activeControl)) return false;
    return EnterToTab(activeControl, key);
}

bool EnterAsTabFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isEnterKey(key->key()) || key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->hasFocus()) return false;
    // The file dialog keeps its own keys: Enter there takes the name typed.
    if (qobject_cast<QFileDialog*>(w->window())) return false;
    // Multi-line editors and grids keep Enter for themselves; on a tree or a
    // list Enter moves on like on any other control.
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QTableView*>(w))
        return false;
    // Enter on a command button presses it, in a window as in a dialog; on a
    // check box or option it moves on like any other control.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (!button->isCheckable() && !keepsEnter(w)) {
            button->click();
            return true;
        }
    }
    if (w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget()))
        return false;  // an editor open over a grid cell
    if (QPushButton* b = keepsEnter(w) ? nullptr : defaultButtonFor(w)) {
        b->click();
        return true;
    }
    return EnterToTab(w, key->key());
}

}  // namespace hal

#include "moc_keyboard.cpp"
