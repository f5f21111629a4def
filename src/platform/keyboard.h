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

// Installed once on the application: a menu opened while a box has the focus
// (Alt and the menu's letter) holds the focus only while it is open, and the
// box is not told that it was left. What a box checks when it is left (a
// look-up, a question) runs when the user leaves it afterwards, never while
// the menu bar opens its menu: a question asked then would run under the
// opening menu and bring the program down when answered.
class MenuKeepsBoxFilter : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// True for Return and the keypad's Enter.
bool isEnterKey(int key);

// Enter stays with the control, as with the tag "NOENTER", for a control
// whose tag holds something else (a list whose rows open with Enter and
// whose tag is its print heading).
void keepEnterKey(QWidget* control);

// Moves the focus to the next control when key is Enter and the control
// does not keep Enter for itself. Returns true when it moved.
bool EnterToTab(QWidget* activeControl, int key);
// As EnterToTab, but only for date editors.
bool DateEnterToTab(QWidget* activeControl, int key);

}  // namespace hal
