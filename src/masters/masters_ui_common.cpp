#include "masters/masters_ui_common.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "core/screen_routines.h"

namespace hal::masters {

namespace {

class SelectAllOnFocus : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // After the focus has settled: a mouse click would place the cursor.
            auto* box = static_cast<QLineEdit*>(watched);
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
        }
        return false;
    }
};

// The enabled, visible button of the window whose underlined letter the key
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

void closeWindow(QWidget* screen) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

void showChildWindow(QWidget* from, QWidget* child) {
    child->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = nullptr;
    for (QWidget* w = from; w && !area; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(child);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    }
    child->show();
}

void refuseApostrophe(QLineEdit* box) {
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), box));
}

void selectAllOnFocus(QLineEdit* box) {
    box->installEventFilter(new SelectAllOnFocus(box));
}

void buttonLettersBeforeMenus(QWidget* screen) {
    auto* filter = new ButtonLetters(screen);
    screen->installEventFilter(filter);
    for (QWidget* w : screen->findChildren<QWidget*>()) w->installEventFilter(filter);
}

}  // namespace hal::masters
