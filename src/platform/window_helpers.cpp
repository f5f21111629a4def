#include "platform/window_helpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>

namespace hal {
namespace {

class DropDownOnFocus : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        if (auto* combo = qobject_cast<QComboBox*>(watched)) combo->showPopup();
        return false;
    }
};

// The enabled, visible button of the screen whose underlined letter the key
// is, when Alt alone is held.
QAbstractButton* buttonOfLetter(QWidget* screen, const QKeyEvent* key) {
    if (key->modifiers() != Qt::AltModifier) return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isEnabled() && b->isVisible() && QKeySequence::mnemonic(b->text()) == pressed)
            return b;
    return nullptr;
}

class ButtonLetters : public QObject {
  public:
    explicit ButtonLetters(QWidget* screen) : QObject(screen), screen_(screen) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        QAbstractButton* b = buttonOfLetter(screen_, static_cast<QKeyEvent*>(event));
        if (!b) return false;
        // Claiming the override keeps the key from the main window's menus;
        // the key press that follows presses the button.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            b->setFocus(Qt::ShortcutFocusReason);
            b->click();
        }
        return true;
    }

  private:
    QWidget* screen_;
};

}  // namespace

void closeScreen(QWidget* screen) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

void dropDownOnFocus(QComboBox* combo) {
    combo->installEventFilter(new DropDownOnFocus(combo));
}

void buttonLettersBeforeMenus(QWidget* screen) {
    auto* filter = new ButtonLetters(screen);
    screen->installEventFilter(filter);
    for (QWidget* w : screen->findChildren<QWidget*>()) w->installEventFilter(filter);
}

}  // namespace hal
