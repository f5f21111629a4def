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
