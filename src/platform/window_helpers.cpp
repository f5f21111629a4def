#include "platform/window_helpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <vector>

#include "platform/database.h"
#include "platform/date_box.h"
#include "platform/entry_grid.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/select_on_focus.h"
#include "platform/text_width.h"
#include "platform/unsaved_work.h"
#include "platform/write_result.h"

namespace hal {
namespace {

const char* const kDropsDown = "dropDownOnFocus";
const char* const kDropsOnNextFocus = "dropsOnNextFocus";
const char* const kEnterInListMovesOn = "enterInOpenListMovesOn";
const char* const kStartingSize = "startingSize";
const char* const kShowsWholeAtStart = "halShowsWholeAtStart";

// A focus move the user made from one control to another; the focus coming
// back from a popup, another window or a click is not one.
bool arrivesFromAnotherControl(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

class DropDownOnFocus : public QObject {
  public:
    explicit DropDownOnFocus(QComboBox* combo) : QObject(combo), combo_(combo) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != combo_) {
            if (event->type() == QEvent::Show) textAtOpen_ = combo_->currentText();
            return escapeInList(event);
        }
        switch (event->type()) {
            case QEvent::FocusIn:
                focusIn(static_cast<QFocusEvent*>(event)->reason());
                break;
            case QEvent::FocusOut:
                focusOut();
                break;
            case QEvent::Hide:
                if (combo_->view()->isVisible()) combo_->hidePopup();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void focusIn(Qt::FocusReason reason) {
        // A box whose leave check refused takes the focus back as if it had
        // never left: its list stays closed.
        // The window put the focus here after a message: it drops whatever
        // way the focus came back.
        const bool asked = combo_->property(kDropsOnNextFocus).toBool();
        combo_->setProperty(kDropsOnNextFocus, QVariant());
        const bool drop =
            (asked || (armed_ && arrivesFromAnotherControl(reason))) && !takingFocusBack();
        armed_ = false;
        if (!drop) return;
        // Opened once the focus change is over, and only if the list still
        // has the focus and nothing else is open: no popup, and no modal
        // window but the list's own (a modal dialog's lists open as well).
        QPointer<QComboBox> combo(combo_);
        QTimer::singleShot(0, combo_, [combo] {
            if (!combo || !combo->hasFocus() || !combo->isVisible() || !combo->isEnabled() ||
                QApplication::activePopupWidget())
                return;
            const QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != combo->window()) return;
            // An editable list opens on the entry its text names, so that
            // Enter keeps what was chosen (by a code box, say) rather than
            // taking the first entry; on none when its text names none or
            // is empty, so that Enter passes over a list left empty.
            const bool editable = combo->isEditable();
            const bool typed = editable && !combo->currentText().isEmpty();
            const int at = typed ? combo->findText(combo->currentText(), Qt::MatchFixedString) : -1;
            combo->showPopup();
            // A list on no entry opens on none, so that Down steps to its
            // first entry and Tab straight through chooses nothing.
            if (editable || combo->currentIndex() < 0)
                combo->view()->setCurrentIndex(
                    at >= 0 ? combo->model()->index(at, combo->modelColumn()) : QModelIndex());
        });
    }

    // The list opens again only after the focus has been on another control
    // of the same screen: not after its own drop-down, a message box or
    // another window had it.
    void focusOut() {
        QWidget* now = QApplication::focusWidget();
        if (now && now != combo_ && !combo_->isAncestorOf(now) &&
            screenOf(now) == screenOf(combo_) && !QApplication::activePopupWidget())
            armed_ = true;
    }

    // Escape in the open list closes the list alone, as in any other list;
    // the next Escape closes the window. Enter on no entry closes it and
    // keeps the typed text. Typing in the open list of a box that takes
    // text types into the box, as with the list closed: the list closes and
    // the key goes to the text, so that a new value is kept as typed and
    // never turns into the entry it begins like. Backspace corrects the
    // text the same way.
    bool escapeInList(QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers commands =
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        const bool typing = key->key() == Qt::Key_Backspace ||
                            (!key->text().isEmpty() && key->text().at(0).isPrint());
        if (combo_->isEditable() && combo_->lineEdit() && !(key->modifiers() & commands) &&
            typing) {
            combo_->hidePopup();
            QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(combo_->lineEdit(), &typed);
            return true;
        }
        if (leavesByTab(key)) return true;
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
            return false;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !combo_->view()->currentIndex().isValid()) {
            combo_->hidePopup();
            return true;
        }
        if (isEnterKey(key->key()) && combo_->property(kEnterInListMovesOn).toBool())
            moveOnOnceClosed();
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        combo_->hidePopup();
        return true;
    }

    // Tab and Shift+Tab leave the open list as they leave the closed one:
    // the entry stepped to in the list is kept (a text typed over it stays),
    // the list closes and the focus moves on, so that what is typed next
    // lands in the next box.
    bool leavesByTab(const QKeyEvent* key) {
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (!tab || (mods != Qt::NoModifier && mods != Qt::ShiftModifier)) return false;
        const QModelIndex shown = combo_->view()->currentIndex();
        if (shown.isValid() && combo_->currentText() == textAtOpen_ &&
            combo_->itemText(shown.row()) != combo_->currentText())
            combo_->setCurrentIndex(shown.row());
        combo_->hidePopup();
        QKeyEvent leave(QEvent::KeyPress, key->key(), key->modifiers());
        QCoreApplication::sendEvent(combo_, &leave);
        return true;
    }

    // The list takes the entry with the Enter itself; the focus moves on
    // once the list has closed and given the focus back to its box.
    void moveOnOnceClosed() {
        QPointer<QComboBox> combo(combo_);
        QTimer::singleShot(0, combo_, [combo] {
            if (combo && combo->hasFocus() && !combo->view()->isVisible())
                EnterToTab(combo, Qt::Key_Return);
        });
    }

    QComboBox* combo_;
    bool armed_ = true;
    QString textAtOpen_;  // the list's text when its drop-down last opened
};

QKeySequence altLetter(const QKeyEvent* key) {
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
}

// The enabled, visible button of the screen whose underlined letter the key
// is, when Alt alone is held.
QAbstractButton* buttonOfLetter(QWidget* screen, const QKeyEvent* key) {
    const QKeySequence pressed = altLetter(key);
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isEnabled() && b->isVisible() && QKeySequence::mnemonic(b->text()) == pressed)
            return b;
    return nullptr;
}

// The enabled, visible controls of the screen whose underlined letter the
// key is, when Alt alone is held: its buttons; where no button carries it,
// the box a label names.
QList<QWidget*> controlsOfLetter(QWidget* screen, const QKeyEvent* key) {
    const QKeySequence pressed = altLetter(key);
    QList<QWidget*> out;
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isEnabled() && b->isVisible() && QKeySequence::mnemonic(b->text()) == pressed)
            out << b;
    if (!out.isEmpty()) return out;
    for (QLabel* l : screen->findChildren<QLabel*>()) {
        QWidget* box = l->buddy();
        if (box && box->isEnabled() && box->isVisible() && l->isVisible() &&
            QKeySequence::mnemonic(l->text()) == pressed)
            return {box};
    }
    return out;
}

// A letter that several buttons carry presses none of them: each press
// takes the focus on to the next of them, as the clerk's keyboard does
// elsewhere, so that every one of them can be reached and none is pressed
// by surprise.
void focusNextOfLetter(const QList<QWidget*>& controls) {
    const qsizetype at = controls.indexOf(QApplication::focusWidget());
    controls.at((at + 1) % controls.size())->setFocus(Qt::ShortcutFocusReason);
}

bool isAltLetter(const QKeyEvent* key) {
    return key->modifiers() == Qt::AltModifier &&
           ((key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ||
            (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9));
}

// Closes the open drop-down of a list of the screen, if one is open.
void closeOpenListOf(QWidget* screen) {
    for (QWidget* w = QApplication::activePopupWidget(); w; w = w->parentWidget()) {
        auto* combo = qobject_cast<QComboBox*>(w);
        if (!combo) continue;
        if (combo->window() == screen->window()) combo->hidePopup();
        return;
    }
}

class AccessKeys : public QObject {
  public:
    explicit AccessKeys(QWidget* screen) : QObject(screen), screen_(screen) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Controls made after the screen was set up (a grid cell's editor,
        // its list) take the screen's letters too.
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) child->installEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        // A dialog or message opened over the screen keeps its own letters;
        // a dropped list belongs to its box.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() != screen_->window() &&
            widget->window()->windowType() != Qt::Popup)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isAltLetter(key)) return false;
        const QList<QWidget*> targets = controlsOfLetter(screen_, key);
        if (targets.isEmpty()) {
            // A letter no menu took either (its button may be disabled): the
            // box that has the focus does not get it as typed text.
            return event->type() == QEvent::KeyPress;
        }
        // Claiming the override keeps the key from the main window's menus;
        // the key press that follows acts on the control.
        event->accept();
        // A letter typed in an open list leaves the list as the focus moves:
        // its drop-down closes first, so that it neither stays open over the
        // window nor takes the keys typed next.
        if (event->type() == QEvent::KeyPress) closeOpenListOf(screen_);
        if (event->type() == QEvent::KeyPress && targets.size() > 1) {
            focusNextOfLetter(targets);
        } else if (event->type() == QEvent::KeyPress) {
            QWidget* target = targets.first();
            QWidget* from = QApplication::focusWidget();
            target->setFocus(Qt::ShortcutFocusReason);
            // A box whose own check refused to be left keeps the focus: the
            // button waits for the clerk to mend what the box holds. The
            // refusal's message may have left the window without a focus
            // widget until it is active again: the button did not get it.
            const bool kept = (from && from != target && !target->hasFocus()) || focusBackPending();
            if (auto* b = qobject_cast<QAbstractButton*>(target); b && !kept) b->click();
        }
        return true;
    }

  private:
    QWidget* screen_;
};

// In the main window a screen takes the focus as its frame comes forward:
// the control given gets it.
class FocusOnFirstShow : public QObject {
  public:
    FocusOnFirstShow(QWidget* screen, QWidget* control)
        : QObject(screen), screen_(screen), control_(control) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        if (control_ && control_->isEnabled() &&
            qobject_cast<QMdiSubWindow*>(screen_->parentWidget()))
            control_->setFocus();
        deleteLater();
        return false;
    }

  private:
    QWidget* screen_;
    QPointer<QWidget> control_;
};

const char* const kEscapePresses = "halEscapePresses";

// The button of the screen that Escape presses, if it has one.
QAbstractButton* escapeButton(QWidget* screen) {
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->property(kEscapePresses).toBool()) return b;
    return nullptr;
}

class EscapeCloses : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        // Only an Escape that reached the screen itself: a grid editor or an
        // open list that used it has accepted it on the way.
        auto* widget = static_cast<QWidget*>(watched);
        auto* frame = qobject_cast<QMdiSubWindow*>(widget);
        if (QAbstractButton* b =
                escapeButton(frame && frame->widget() ? frame->widget() : widget)) {
            if (b->isEnabled() && b->isVisible()) b->click();
            return true;
        }
        closeScreen(widget);
        return true;
    }
};

const char* const kSkipsLeaveChecks = "skipsLeaveChecks";

bool goesToControlSkippingChecks(const QWidget* control, const QWidget* now) {
    return now && now != control && !control->isAncestorOf(now) &&
           now->property(kSkipsLeaveChecks).toBool() &&
           screenOf(const_cast<QWidget*>(now)) == screenOf(const_cast<QWidget*>(control));
}

// Installed once on the application: a control left for a command that
// abandons the entry is told it lost the focus with its signals held, so
// that no check hung on its finished edit runs (a look-up, a question).
class QuietLeavingForCommands : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (delivering_ || event->type() != QEvent::FocusOut || !watched->isWidgetType())
            return false;
        auto* control = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
            !goesToControlSkippingChecks(control, QApplication::focusWidget()))
            return false;
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        quiet.push_back(std::make_unique<QSignalBlocker>(control));
        for (QWidget* inner : control->findChildren<QWidget*>())
            quiet.push_back(std::make_unique<QSignalBlocker>(inner));
        delivering_ = true;
        QFocusEvent told(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(control, &told);
        delivering_ = false;
        return true;
    }

  private:
    bool delivering_ = false;
};

const char* const kTextAtFinish = "halTextAtFinish";
const char* const kFinishesTold = "halFinishesTold";
const char* const kFinishHeld = "halFinishHeld";

// The open popup is the list's own drop-down.
bool ownListOpen(const QComboBox* list) {
    for (const QWidget* w = QApplication::activePopupWidget(); w; w = w->parentWidget())
        if (w == list) return true;
    return false;
}

// Installed once on the application: the box of a list that takes typing
// tells that its editing finished when the list is left for another
// control, never when its drop-down opens. Qt hands the list's focus-out
// for its own drop-down to the box, which takes it for a leaving (it looks
// for a popup of its own, not of its list) and tells a finished edit when
// its text changed since the last: the leave rules hung on it would run as
// the list opens, before anything is picked. That finish is held back and
// told once the list is left.
class FinishEditingWhenListLeft : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (delivering_ || (event->type() != QEvent::FocusOut && event->type() != QEvent::FocusIn))
            return false;
        auto* list = qobject_cast<QComboBox*>(watched);
        QLineEdit* box = list ? list->lineEdit() : nullptr;
        if (!box) return false;
        if (event->type() == QEvent::FocusIn) {
            follow(box);
            return false;
        }
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // On a real display the first drop-down of a list takes the focus
        // once more as it shows (for no reason given): while the list's own
        // drop-down is open, no focus-out is a leaving.
        if (reason == Qt::PopupFocusReason || ownListOpen(list)) {
            if (!ownListOpen(list)) return false;
            if (box->text() != box->property(kTextAtFinish).toString())
                box->setProperty(kFinishHeld, true);
            const QSignalBlocker quiet(box);
            deliver(list, event);
            return true;
        }
        if (!box->property(kFinishHeld).toBool() || reason == Qt::ActiveWindowFocusReason)
            return false;
        box->setProperty(kFinishHeld, false);
        QPointer<QLineEdit> alive(box);
        const int told = box->property(kFinishesTold).toInt();
        deliver(list, event);
        // Unless the box told it itself on the way (its text changed again
        // after the drop-down), the finish held back is told now.
        if (alive && alive->property(kFinishesTold).toInt() == told &&
            !leftForControlSkippingChecks(list) && alive->hasAcceptableInput())
            Q_EMIT alive->editingFinished();
        return true;
    }

  private:
    // The box remembers the text it last told finished (none yet: the empty
    // text it started with), as Qt's box tells a finish only for a text
    // changed since, and how many it told.
    static void follow(QLineEdit* box) {
        if (box->property(kFinishesTold).isValid()) return;
        box->setProperty(kFinishesTold, 0);
        box->setProperty(kTextAtFinish, QString());
        QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
            box->setProperty(kTextAtFinish, box->text());
            box->setProperty(kFinishesTold, box->property(kFinishesTold).toInt() + 1);
        });
    }

    void deliver(QComboBox* list, QEvent* event) {
        delivering_ = true;
        QFocusEvent told(QEvent::FocusOut, static_cast<QFocusEvent*>(event)->reason());
        QCoreApplication::sendEvent(list, &told);
        delivering_ = false;
    }

    bool delivering_ = false;
};

class LeaveCheck : public QObject {
  public:
    LeaveCheck(QWidget* control, std::function<bool()> check)
        : QObject(control), control_(control), check_(std::move(check)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && event->type() == QEvent::FocusOut && !running_ &&
            leftForAnotherControl(control_, static_cast<QFocusEvent*>(event)->reason())) {
            running_ = true;
            const bool ok = check_();
            running_ = false;
            if (!ok) {
                takeFocusBackLater(control_);
                keepWholeSelection();
            }
        }
        return false;
    }

  private:
    // A check that selects the refused text does so for the retyping; the
    // box deselects as it loses the focus, so the selection is made again
    // after the focus is given back (the window may take it back only later,
    // as it is activated again, which keeps a selection).
    void keepWholeSelection() {
        auto* box = qobject_cast<QLineEdit*>(control_);
        if (!box || box->text().isEmpty() || box->selectedText() != box->text()) return;
        QTimer::singleShot(0, box, [box, text = box->text()] {
            if (box->text() == text) box->selectAll();
        });
    }

    QWidget* control_;
    std::function<bool()> check_;
    bool running_ = false;
};

const char* const kCloseAsked = "halCloseAsked";
const char* const kCloseQuestion = "halCloseQuestion";
const char* const kCloseTitle = "halCloseTitle";
const char* const kOwnCloseCheck = "halOwnCloseCheck";
const char* const kSaveCommand = "halSaveCommand";

bool insideGrid(const QWidget* w, const QWidget* screen) {
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

// An editor open over the grid's current cell with a text other than the
// cell's.
bool editorChanged(const EntryGrid* grid) {
    QWidget* editor = grid->editor();
    if (!editor) return false;
    QString typed;
    if (auto* list = qobject_cast<QComboBox*>(editor))
        typed = list->currentText();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor))
        typed = spin->text();
    else if (auto* box = qobject_cast<QLineEdit*>(editor))
        typed = box->text();
    const QModelIndex at = grid->currentIndex();
    return typed != grid->text(at.row(), at.column());
}

// What the user can change on the screen, in a fixed order.
// What each field of the screen holds, by field: a control that Qt makes
// only when a page is first shown comes into it later and is no change.
using FieldValues = QHash<const QWidget*, QString>;

FieldValues fieldValues(QWidget* screen) {
    FieldValues values;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (auto* grid = qobject_cast<EntryGrid*>(w)) {
            QStringList cells;
            for (int r = 0; r < grid->rows(); ++r)
                for (int c = 1; c < grid->columns(); ++c) cells << grid->text(r, c);
            if (editorChanged(grid)) cells << QStringLiteral("(an editor open)");
            values.insert(w, cells.join(QChar(u'\x1f')));
            continue;
        }
        if (auto* table = qobject_cast<QTableWidget*>(w)) {
            QStringList cells;
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
            values.insert(w, cells.join(QChar(u'\x1f')));
            continue;
        }
        // A tree of ticks (the rights of a user) holds its ticks as work.
        if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            QString ticks;
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->flags() & Qt::ItemIsUserCheckable)
                    ticks +=
                        (*it)->checkState(0) == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
            values.insert(w, ticks);
            continue;
        }
        if (insideGrid(w, screen)) continue;
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // The box of a list or a date shows through its owner.
            if (!qobject_cast<QComboBox*>(box->parentWidget()) &&
                !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                values.insert(w, box->text());
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            values.insert(w, list->currentText());
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            values.insert(w, spin->text());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            values.insert(w, b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
            values.insert(w, text->toPlainText());
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            values.insert(w, plain->toPlainText());
        }
    }
    return values;
}

// True when a field found in both differs.
bool fieldsDiffer(const FieldValues& now, const FieldValues& then) {
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto was = then.constFind(it.key());
        if (was != then.cend() && was.value() != it.value()) return true;
    }
    return false;
}

QAbstractButton* saveCommand(QWidget* screen) {
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->objectName().compare(QLatin1String("cmdSave"), Qt::CaseInsensitive) == 0 ||
            b->property(kSaveCommand).toBool())
            return b;
    return nullptr;
}

class UnsavedWorkGuard : public QObject {
  public:
    UnsavedWorkGuard(QWidget* screen, QAbstractButton* save)
        : QObject(screen), screen_(screen), save_(save) {
        setObjectName(QStringLiteral("unsavedWorkGuard"));
        screen->installEventFilter(this);
        if (!save_) return;
        save_->installEventFilter(this);
        // After the screen's own Save: a save that wrote to the database, or
        // that cleared or refilled the fields, saved what they held; one that
        // did neither was refused.
        connect(save_, &QAbstractButton::clicked, this, [this] {
            saving_ = false;
            if (committedWrites() != commitsBefore_ || fieldsDiffer(fieldValues(screen_), before_))
                retake();
        });
        connect(save_, &QAbstractButton::pressed, this, [this] {
            before_ = fieldValues(screen_);
            commitsBefore_ = committedWrites();
            saving_ = true;
            releasedOutside_ = false;
        });
        // A press let go outside the button saves nothing. One let go on it
        // clicks at once, and the click ends the saving (a message the save
        // shows runs the events meanwhile, so no later reset may come first).
        connect(save_, &QAbstractButton::released, this, [this] {
            if (releasedOutside_) QTimer::singleShot(0, this, [this] { saving_ = false; });
        });
        if (save_->isEnabled()) retakeSoon();
    }

    bool holdsWork() const {
        return save_ && save_->isEnabled() && taken_ && fieldsDiffer(fieldValues(screen_), clean_);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == save_ && event->type() == QEvent::EnabledChange) {
            if (save_->isEnabled()) retakeSoon();
            return false;
        }
        if (watched == save_) {
            if (event->type() == QEvent::MouseButtonRelease)
                releasedOutside_ =
                    !save_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (event->type() == QEvent::FocusOut) releasedOutside_ = true;  // no click follows
            return false;
        }
        if (watched != screen_) return false;
        // A dialog drops its work on Escape without a close of its own.
        if (event->type() == QEvent::KeyPress && qobject_cast<QDialog*>(screen_)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
            return !mayClose();
        }
        if (event->type() != QEvent::Close) return false;
        if (screen_->property(kCloseAsked).toBool()) {
            screen_->setProperty(kCloseAsked, false);
            return false;
        }
        if (mayClose()) return false;
        event->ignore();
        return true;
    }

    // What the fields hold now is what is stored.
    void retake() {
        clean_ = fieldValues(screen_);
        taken_ = true;
    }

  private:
    // True when nothing would be lost or the user answered Yes. A screen
    // that closes itself once saved, and one that asks its own question on
    // closing, are not asked again.
    bool mayClose() const {
        if (saving_ || screen_->property(kOwnCloseCheck).toBool() || !holdsWork()) return true;
        QString question = screen_->property(kCloseQuestion).toString();
        if (question.isEmpty()) question = kUnsavedQuitQuestion;
        QString title = screen_->property(kCloseTitle).toString();
        if (title.isEmpty()) title = kAppTitle;
        return appPrompter().message(question, title, MsgIcon::Question,
                                     MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes;
    }
    // Once the command that turned Save on has filled the fields it fills.
    void retakeSoon() {
        taken_ = false;
        QTimer::singleShot(0, this, [this] {
            if (save_->isEnabled()) retake();
        });
    }

    QWidget* screen_;
    QPointer<QAbstractButton> save_;
    FieldValues clean_;
    FieldValues before_;
    quint64 commitsBefore_ = 0;
    bool taken_ = false;
    bool saving_ = false;           // between the press of Save and the end of its click
    bool releasedOutside_ = false;  // the last press of Save was let go off the button
};

UnsavedWorkGuard* guardOf(QWidget* screen) {
    return screen ? screen->findChild<UnsavedWorkGuard*>(QStringLiteral("unsavedWorkGuard"),
                                                         Qt::FindDirectChildrenOnly)
                  : nullptr;
}

}  // namespace

void guardUnsavedWork(QWidget* screen) {
    if (!guardOf(screen)) new UnsavedWorkGuard(screen, saveCommand(screen));
}

bool holdsUnsavedWork(QWidget* screen) {
    const UnsavedWorkGuard* guard = guardOf(screen);
    return guard && guard->holdsWork();
}

void takeShownAsSaved(QWidget* screen) {
    if (UnsavedWorkGuard* guard = guardOf(screen); guard && guard->holdsWork()) guard->retake();
}

void setCloseQuestion(QWidget* screen, const QString& question, const QString& title) {
    screen->setProperty(kCloseQuestion, question);
    screen->setProperty(kCloseTitle, title);
}

void asksOwnCloseQuestion(QWidget* screen) {
    screen->setProperty(kOwnCloseCheck, true);
}

bool mayDropUnsavedWork(QWidget* screen, const QString& question) {
    if (!holdsUnsavedWork(screen)) return true;
    const QString asked = question.isEmpty()
                              ? QStringLiteral("The changes are not saved. Are you sure to Cancel?")
                              : question;
    return appPrompter().message(asked, kAppTitle, MsgIcon::Question, MsgButtons::YesNoDefaultNo) ==
           MsgAnswer::Yes;
}

void closeScreenAsked(QWidget* screen) {
    screen->setProperty(kCloseAsked, true);
    closeScreen(screen);
    // Still open (something else refused): the next close asks again.
    screen->setProperty(kCloseAsked, false);
}

QWidget* screenOf(QWidget* control) {
    QWidget* w = control;
    while (w && !w->isWindow()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
        w = w->parentWidget();
    }
    return w;
}

void focusOnFirstShow(QWidget* screen, QWidget* control) {
    if (!screen->isVisible()) screen->installEventFilter(new FocusOnFirstShow(screen, control));
}

bool leftForAnotherWindow(const QWidget* control) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != control->window();
}

void tellInStatusBar(QWidget* screen, const QString& text) {
    auto* main = qobject_cast<QMainWindow*>(screen->window());
    if (!main) return;
    QStatusBar* bar = main->statusBar();
    auto* note = bar->findChild<QLabel*>(QStringLiteral("sbNote"));
    if (!note) {
        note = new QLabel(bar);
        note->setObjectName(QStringLiteral("sbNote"));
        bar->addWidget(note, 2);
    }
    note->setText(text);
}

void showRefusal(QWidget* window, Prompter& prompter, const Refusal& refusal, int column) {
    if (!refusal.message.text.isEmpty()) refusal.message.showOn(prompter);
    if (refusal.focus.isEmpty() || !window) return;
    QWidget* control = window->findChild<QWidget*>(refusal.focus);
    if (!control) return;
    control->setFocus();
    // A time box takes typed digits only into a picked part: its hours are.
    if (auto* time = qobject_cast<QTimeEdit*>(control))
        time->setSelectedSection(time->sectionAt(0));
    if (auto* grid = qobject_cast<EntryGrid*>(control); grid && refusal.row >= 0)
        grid->placeCursor(refusal.row, column);
}

void closeScreen(QWidget* screen) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

void markSaveCommand(QAbstractButton* save) {
    save->setProperty(kSaveCommand, true);
}

void closeOnEscape(QWidget* screen) {
    screen->installEventFilter(new EscapeCloses(screen));
    // The frame in the main window has the focus when no control of the
    // screen took it (every box locked, as a master shows itself idle).
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        frame->installEventFilter(new EscapeCloses(frame));
    guardUnsavedWork(screen);
    limitTextBoxes(screen);
}

void limitTextBoxes(QWidget* screen) {
    constexpr int kNoLimit = 32767;  // a line box's own limit
    for (QLineEdit* box : screen->findChildren<QLineEdit*>())
        if (box->maxLength() == kNoLimit && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            box->setMaxLength(kLargestTextWidth);
}

void setStartingSize(QWidget* screen, int widthTwips, int heightTwips) {
    // Not a fixed size: the screen's layout raises its minimum to what its
    // controls need, so a starting size too small for them grows to fit.
    const QSize size(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    screen->setProperty(kStartingSize, size);
    screen->resize(size);
}

QSize startingSize(const QWidget* screen) {
    return screen->property(kStartingSize).toSize();
}

namespace {

QString boxText(const QLineEdit* box) {
    return box->text();
}

QString boxText(const QPlainTextEdit* box) {
    return box->toPlainText();
}

template <class Box>
class SelectAllOnFocus : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // At once, so that keys typed straight away replace the text; and
            // again once the focus has settled, since a mouse click places the
            // cursor, unless typing has already changed the text meanwhile.
            auto* box = static_cast<Box*>(watched);
            box->selectAll();
            QTimer::singleShot(0, box, [box, text = boxText(box)] {
                if (boxText(box) == text) box->selectAll();
            });
        }
        return false;
    }
};

}  // namespace

void selectAllOnFocus(QLineEdit* box) {
    box->installEventFilter(new SelectAllOnFocus<QLineEdit>(box));
}

void selectAllOnFocus(QPlainTextEdit* box) {
    box->installEventFilter(new SelectAllOnFocus<QPlainTextEdit>(box));
}

void dropDownOnFocus(QComboBox* combo) {
    finishListEditingWhenLeft();
    combo->setProperty(kDropsDown, true);
    // Enter in the open list does what it does on the closed one once it has
    // taken the entry: it moves on, unless the list keeps Enter for itself.
    if (!combo->property(kEnterInListMovesOn).isValid())
        combo->setProperty(kEnterInListMovesOn, true);
    auto* filter = new DropDownOnFocus(combo);
    combo->installEventFilter(filter);
    // view() makes the drop-down now, so that Escape in it can be watched.
    combo->view()->installEventFilter(filter);
}

void focusDroppingList(QComboBox* combo) {
    // A list that holds the focus already gets no new entry.
    if (combo->hasFocus() && combo->window()->isActiveWindow()) return;
    if (dropsDownOnFocus(combo)) combo->setProperty(kDropsOnNextFocus, true);
    combo->setFocus(Qt::OtherFocusReason);
}

void enterInOpenListMovesOn(QComboBox* combo) {
    combo->setProperty(kEnterInListMovesOn, true);
}

void enterInOpenListOnlyTakes(QComboBox* combo) {
    combo->setProperty(kEnterInListMovesOn, false);
}

bool dropsDownOnFocus(const QComboBox* combo) {
    return combo && combo->property(kDropsDown).toBool();
}

void finishListEditingWhenLeft() {
    static bool installed = false;
    if (!installed && qApp) {
        installed = true;
        qApp->installEventFilter(new FinishEditingWhenListLeft(qApp));
    }
}

QAbstractButton* buttonOfAccessKey(QWidget* control, const QKeyEvent* key) {
    if (!isAltLetter(key)) return nullptr;
    QWidget* window = windowOfControl(control);
    return window ? buttonOfLetter(window, key) : nullptr;
}

void buttonLettersBeforeMenus(QWidget* screen) {
    auto* filter = new AccessKeys(screen);
    screen->installEventFilter(filter);
    for (QWidget* w : screen->findChildren<QWidget*>()) w->installEventFilter(filter);
}

void showWholeAtStart(QScrollArea* area) {
    area->setProperty(kShowsWholeAtStart, true);
}

namespace {

// What the marked areas of the screen lack at its present size: their
// widths beside one another never add up, their heights may (fields above
// the commands).
QSize wholeAreasLack(QWidget* screen) {
    if (QLayout* layout = screen->layout()) layout->activate();
    int wider = 0, taller = 0;
    for (QScrollArea* area : screen->findChildren<QScrollArea*>()) {
        if (!area->property(kShowsWholeAtStart).toBool() || !area->widget()) continue;
        const QSize need = area->widget()->minimumSizeHint();
        const QSize have = area->viewport()->size();
        wider = qMax(wider, need.width() - have.width());
        // An area of a fixed height (the command bar) gets no higher with
        // its window: growing the window for it would only add empty room.
        if (area->sizePolicy().verticalPolicy() == QSizePolicy::Fixed) continue;
        taller += qMax(0, need.height() - have.height());
    }
    return {wider, taller};
}

}  // namespace

void fitButtonsToCaptions(QWidget* area) {
    for (QPushButton* b : area->findChildren<QPushButton*>()) {
        QString shown = b->text();
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        shown.remove(QLatin1Char('&'));
        shown.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        const QStyle* style = b->style();
        const int padding = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                                 style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
        const int least = b->fontMetrics().horizontalAdvance(shown) + padding +
                          (b->icon().isNull() ? 0 : b->iconSize().width());
        if (b->minimumWidth() == 0 && least < b->sizeHint().width()) b->setMinimumWidth(least);
    }
}

void fitListsToLayout(QWidget* area) {
    constexpr int kLeastCharacters = 8;
    for (QComboBox* c : area->findChildren<QComboBox*>()) {
        if (c->minimumWidth() > 0) continue;
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.editable = c->isEditable();
        const QSize text(
            c->fontMetrics().horizontalAdvance(QString(kLeastCharacters, QLatin1Char('x'))),
            c->fontMetrics().height());
        const int least =
            c->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, c).width();
        c->setMinimumWidth(least);
    }
}

void sizeFrameToScreen(QMdiSubWindow* frame) {
    QWidget* screen = frame ? frame->widget() : nullptr;
    if (!screen) return;
    fitButtonsToCaptions(screen);
    // A control that grew, or came into a layout, after its window's layouts
    // had measured themselves tells them only through a posted request:
    // every control and layout of the screen is measured afresh here, so
    // that no control starts squeezed below its caption.
    for (QWidget* w : screen->findChildren<QWidget*>()) w->updateGeometry();
    for (QLayout* layout : screen->findChildren<QLayout*>()) layout->invalidate();
    if (QLayout* layout = screen->layout()) layout->activate();
    const QMdiArea* mdi = frame->mdiArea();
    const QSize room = mdi ? mdi->viewport()->size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize start = startingSize(screen);
    if (start.isValid()) {
        // A main window smaller than the starting size holds the frame
        // inside it, as far as the screen's controls let it.
        const QSize wanted = start.expandedTo(screen->minimumSizeHint());
        frame->resize((frame->size() + (wanted - screen->size())).boundedTo(room));
    }
    // A scroll bar that one area still needs takes room from the other:
    // looked at again after each step.
    for (int step = 0; step < 3; ++step) {
        const QSize lack = wholeAreasLack(screen);
        if (lack.width() <= 0 && lack.height() <= 0) return;
        const QSize grown = (frame->size() + lack.expandedTo(QSize(0, 0)))
                                .boundedTo(room)
                                .expandedTo(frame->size());
        if (grown == frame->size()) return;
        frame->resize(grown);
    }
}

void keepFrameInArea(QMdiSubWindow* frame) {
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area) return;
    const QSize room = area->viewport()->size();
    const QPoint at = frame->pos();
    frame->move(qMax(0, qMin(at.x(), room.width() - frame->width())),
                qMax(0, qMin(at.y(), room.height() - frame->height())));
}

void detachControls(QWidget* screen) {
    for (QObject* child : screen->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, screen, nullptr);
    for (EntryGrid* grid : screen->findChildren<EntryGrid*>()) {
        grid->cellEditing = nullptr;
        grid->keyCheck = nullptr;
        grid->commitCheck = nullptr;
        grid->rowCheck = nullptr;
        grid->rowFilled = nullptr;
        grid->listItems = nullptr;
    }
}

void installScreenKeys(QWidget* screen) {
    finishListEditingWhenLeft();
    buttonLettersBeforeMenus(screen);
    closeOnEscape(screen);
}

void showModalScreen(QWidget* screen) {
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setWindowModality(Qt::ApplicationModal);
    installScreenKeys(screen);
    screen->show();
}

bool leftForAnotherControl(const QWidget* control, Qt::FocusReason reason) {
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
    if (takingFocusBack() || !control->isVisible() || !control->isEnabled()) return false;
    QWidget* now = QApplication::focusWidget();
    return now && now != control && !control->isAncestorOf(now) &&
           !now->property(kSkipsLeaveChecks).toBool() &&
           screenOf(now) == screenOf(const_cast<QWidget*>(control));
}

void setLeaveCheck(QWidget* control, std::function<bool()> check) {
    // A date box takes what was typed before its check reads the date.
    if (auto* date = qobject_cast<DateBox*>(control)) {
        date->setLeaveCheck(std::move(check));
        return;
    }
    control->installEventFilter(new LeaveCheck(control, std::move(check)));
}

void skipLeaveChecks(QWidget* control) {
    control->setProperty(kSkipsLeaveChecks, true);
    static bool installed = false;
    if (!installed && qApp) {
        installed = true;
        qApp->installEventFilter(new QuietLeavingForCommands(qApp));
    }
}

bool leftForControlSkippingChecks(const QWidget* control) {
    return goesToControlSkippingChecks(control, QApplication::focusWidget());
}

void escapePresses(QAbstractButton* button) {
    button->setProperty(kEscapePresses, true);
}

bool skipsLeaveChecks(const QWidget* control) {
    return control->property(kSkipsLeaveChecks).toBool();
}

}  // namespace hal
