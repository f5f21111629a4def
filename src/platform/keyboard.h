// Enter moves the focus on as Tab does, on every screen, unless the focused
// control is tagged "NOENTER" (grid editors and other controls where Enter
// has a meaning of its own).
#pragma once

#include <QObject>

class QWidget;

namespace hal {

// The tag of a control, kept as the dynamic property "tag".
QString controlTag(const QWidget* w);
void setControlTag(QWidget* w, const QString& tag);

// Installed once on the application; turns Enter into a move to the next control.
class EnterAsTabFilter : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // When true, only date editors move on (the DateEnterToTab variant).
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installed once on the application: a box is told that it was left (and
// runs what it checks then: a look-up, a question) only when the focus moves
// to another control of its own window. A menu opened while a box has the
// focus (Alt and the menu's letter) holds the focus only while it is open; a
// question asked under the opening menu would bring the program down when
// answered. Another window taking the focus (a window of the main window
// brought forward or opened, a dialog, another program) holds it only until
// the clerk comes back. Either way the box keeps what was typed, and its
// checks run when the clerk leaves it afterwards inside its window.
class LeaveWithinWindowFilter : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The window a control sits in, for telling focus moves inside a window
// from moves to another: its frame in the main window, else its own window.
QWidget* windowOfControl(QWidget* control);

// Gives the focus back to a box whose leave check refused what it holds.
// The control the focus had gone to was not left by the clerk: it is told
// it lost the focus, but runs no leave check of its own and signals no
// finished edit, so that two boxes that both refuse never hand the focus to
// each other. Every leave check that keeps the focus in its box gives it
// back through here.
void takeFocusBack(QWidget* box);
// As takeFocusBack, once the focus change under way is over (for a check
// run while the box hears that it is left); nothing when the box has gone,
// is hidden or disabled by then.
void takeFocusBackLater(QWidget* box);
// True from takeFocusBackLater until it has run: a box refused to be left
// and gets the focus back, so the control the focus went to must not act.
bool focusBackPending();
// True while takeFocusBack moves the focus: a control that loses the focus
// then was not left.
bool takingFocusBack();

// True for Return and the keypad's Enter.
bool isEnterKey(int key);

// Enter stays with the control, as with the tag "NOENTER", for a control
// whose tag holds something else (a list whose rows open with Enter and
// whose tag is its print heading).
void keepEnterKey(QWidget* control);

// Enter on any control of the screen but a command button presses the
// screen's default button (the enabled QPushButton set as default), as a
// window whose commands name a default button expects; elsewhere Enter
// moves on. A list whose drop-down is open still takes its entry.
void enterPressesDefaultButton(QWidget* screen);

// Moves the focus to the next control when key is Enter and the control
// does not keep Enter for itself. Returns true when it moved.
bool EnterToTab(QWidget* activeControl, int key);
// As EnterToTab, but only for date editors.
bool DateEnterToTab(QWidget* activeControl, int key);

}  // namespace hal
