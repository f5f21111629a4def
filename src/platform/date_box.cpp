#include "platform/date_box.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <memory>

#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/typed_date.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

bool isTypingKey(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (e->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return !e->text().isEmpty() && e->text().at(0).isPrint();
    }
}

bool isStepKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

bool movesAway(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

}  // namespace

DateBox::DateBox(QWidget* parent) : DateBox(QDate::currentDate(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(parent) {
    // English month names, as the clerk types them, whatever the desktop's language.
    setLocale(QLocale::c());
    setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    setCalendarPopup(true);
    setDate(date);
    lineEdit()->installEventFilter(this);
}

bool DateBox::refuse(const QString& text) {
    if (!messageShown_) {
        messageShown_ = true;
        appPrompter().message(typedDateMessage(text), kTitleValidation, MsgIcon::Information);
        messageShown_ = false;
    }
    lineEdit()->selectAll();
    return false;
}

bool DateBox::commitTypedText() {
    if (!typed_) return true;
    const QString text = lineEdit()->text();
    const QDate typed = ParseTypedDate(text);
    if (!typed.isValid() || typed < minimumDate() || typed > maximumDate()) return refuse(text);
    const int cursor = lineEdit()->cursorPosition();
    typed_ = false;
    setDate(typed);
    {
        // The same date typed another way still shows as dd-MMM-yyyy.
        const QSignalBlocker block(lineEdit());
        lineEdit()->setText(textFromDateTime(QDateTime(typed, QTime(0, 0))));
    }
    // The editor learns which part (day, month, year) the cursor is in, for Up and Down.
    lineEdit()->setCursorPosition(cursor);
    return true;
}

bool DateBox::fitDate() {
    if (!fit_) return false;
    const QDate held = date();
    messageShown_ = true;
    const QDate fitted = fit_(held);
    messageShown_ = false;
    if (!fitted.isValid() || fitted == held) return false;
    setDate(fitted);
    return true;
}

// The message of the fitting took the mouse's release from the button that
// the press left the box for: the button is clicked for it, unless the
// release reached it after all. A letter's press comes at once when the
// window is still active, and its click may open a dialog that waits.
void DateBox::pressAgain(QAbstractButton* button, bool byLetter) {
    QPointer<QAbstractButton> pressed(button);
    auto clicked = std::make_shared<bool>(false);
    auto mark = [clicked] { *clicked = true; };
    const QMetaObject::Connection seen =
        byLetter ? connect(button, &QAbstractButton::pressed, this, mark)
                 : connect(button, &QAbstractButton::clicked, this, mark);
    QTimer::singleShot(0, this, [pressed, clicked, seen] {
        QObject::disconnect(seen);
        if (!pressed || *clicked || !pressed->isEnabled() || !pressed->isVisible()) return;
        pressed->click();
    });
}

bool DateBox::takeOnLeaving(bool* moved) {
    if (!commitTypedText()) return false;
    const bool fitted = fitDate();
    if (moved) *moved = fitted;
    if (!leaveCheck_) return true;
    messageShown_ = true;
    const bool leave = leaveCheck_();
    messageShown_ = false;
    return leave;
}

// A date editor of a grid cell is taken or dropped by its grid.
bool DateBox::isCellEditor() const {
    const QWidget* parent = parentWidget();
    return parent && qobject_cast<const QAbstractItemView*>(parent->parentWidget());
}

bool DateBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && (typed_ || fit_) && !messageShown_ &&
        isEnabled() && !isCellEditor()) {
        // A button pressed by its letter, the focus staying here, reads the
        // date: it gets the typed one, fitted, or nothing when the box
        // refuses it. A button that runs no leave checks (Cancel, Close)
        // takes the box as it is.
        auto* key = static_cast<QKeyEvent*>(event);
        const QAbstractButton* button = buttonOfAccessKey(this, key);
        if (button && !skipsLeaveChecks(button) &&
            !(typed_ ? takeOnLeaving() : (fitDate(), true))) {
            heldKey_ = key->keyCombination();
            event->accept();
            return true;
        }
    }
    return QDateEdit::event(event);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    if (heldKey_ != QKeyCombination() && event->keyCombination() == heldKey_) {
        // The key of the button held back: the box does not type its letter.
        heldKey_ = QKeyCombination();
        event->accept();
        return;
    }
    heldKey_ = QKeyCombination();
    if (isTypingKey(event)) {
        // The editor's own parts (day, month, year) would jump and pad as the
        // text is typed; here the text is the clerk's until it is taken.
        if (!typed_ && lineEdit()->hasSelectedText() &&
            !(event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
              event->key() == Qt::Key_Home || event->key() == Qt::Key_End))
            lineEdit()->selectAll();
        const QSignalBlocker block(lineEdit());
        const QString before = lineEdit()->text();
        QAbstractSpinBox::keyPressEvent(event);
        if (lineEdit()->text() != before) typed_ = true;
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        isStepKey(event->key())) {
        if (!commitTypedText()) {
            event->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    const QString text = lineEdit()->text();
    QDateEdit::focusInEvent(event);
    if (typed_) {
        keepTypedText(text);
        return;
    }
    lineEdit()->selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    if (!messageShown_ && movesAway(event->reason()) &&
        leftForAnotherControl(this, event->reason())) {
        // Leaving the box takes what was typed, then the screen's own check.
        QWidget* now = QApplication::focusWidget();
        bool moved = false;
        if (!takeOnLeaving(&moved)) {
            const QString text = lineEdit()->text();
            takeFocusBack(this);
            if (typed_) keepTypedText(text);
            return;
        }
        // A button's letter is as good as its click, and the window is active
        // again only after the message has gone: too late for the letter.
        const bool byLetter = event->reason() == Qt::ShortcutFocusReason;
        if (moved && (event->reason() == Qt::MouseFocusReason || byLetter))
            if (auto* button = qobject_cast<QAbstractButton*>(now)) pressAgain(button, byLetter);
        QDateEdit::focusOutEvent(event);
        return;
    }
    if (!typed_) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // A message or another window took the focus: the typed text waits for
    // the clerk.
    const QString text = lineEdit()->text();
    QDateEdit::focusOutEvent(event);
    keepTypedText(text);
}

void DateBox::keepTypedText(const QString& text) {
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(text);
    lineEdit()->selectAll();
}

// Tab and Shift+Tab leave the box, as they leave every other control; the
// day, month and year are reached with the cursor keys.
bool DateBox::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

TimeBox::TimeBox(QWidget* parent) : QTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("hh:mm"));
}

bool TimeBox::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

void DateBox::wheelEvent(QWheelEvent* event) {
    if (commitTypedText()) QDateEdit::wheelEvent(event);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    // A click into the text while typing only moves the cursor.
    if (watched == lineEdit() && typed_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: {
                const QSignalBlocker block(lineEdit());
                return static_cast<QObject*>(lineEdit())->event(event);
            }
            default:
                break;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

QValidator::State DateBox::validate(QString& input, int& /*pos*/) const {
    if (ParseTypedDate(input).isValid()) return QValidator::Acceptable;
    return CouldBecomeTypedDate(input) ? QValidator::Intermediate : QValidator::Invalid;
}

void DateBox::fixup(QString& /*input*/) const {
    // Nothing is guessed: a text that is not a date is refused, not mended.
}

QDateTime DateBox::dateTimeFromText(const QString& text) const {
    const QDate typed = ParseTypedDate(text);
    return QDateTime(typed.isValid() ? typed : date(), QTime(0, 0));
}

void fitOnLeaving(QDateEdit* box, std::function<QDate(const QDate&)> fit) {
    if (auto* date = qobject_cast<DateBox*>(box)) {
        date->setFitOnLeaving(std::move(fit));
        return;
    }
    QObject::connect(box, &QDateEdit::editingFinished, box, [box, fit = std::move(fit)] {
        const QDate fitted = fit(box->date());
        if (fitted.isValid() && fitted != box->date()) box->setDate(fitted);
    });
}

}  // namespace hal

#include "moc_date_box.cpp"
