// Small behaviours every screen window shares: closing it wherever it sits,
// Escape closing it, its starting size given in twips, lists that drop down
// when they take the focus, and Alt plus a button's underlined letter
// pressing the button before a main-window menu title with the same letter.
#pragma once

#include <qnamespace.h>
#include <QSize>
#include <QString>
#include <functional>

class QAbstractButton;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMdiSubWindow;
class QScrollArea;
class QWidget;

namespace hal {

class Prompter;
struct Refusal;

// Sizes are given in twips, 15 to a pixel.
constexpr int twipsToPixels(int twips) {
    return twips / 15;
}

// The screen a control sits on: the widget held by its frame in the main
// window, or its own window.
QWidget* screenOf(QWidget* control);

// Tells the clerk in the main window's status bar what a screen did (the
// number a save took), where it stays after the screen has cleared. Nothing
// outside a main window.
void tellInStatusBar(QWidget* screen, const QString& text);

// Shows a check's refusal on the prompter (nothing for a refusal without a
// text: a question answered No, a value refused silently), then puts the
// focus on the window's control it names (by objectName) and, when that
// control is an entry grid and the refusal names a row, the grid's cursor on
// that row in `column`.
void showRefusal(QWidget* window, Prompter& prompter, const Refusal& refusal, int column = 1);

// Closes the screen's window: its frame in the main window, or itself.
void closeScreen(QWidget* screen);

// Escape that no control of the screen took for itself closes the screen.
void closeOnEscape(QWidget* screen);
// Names the screen's Save command when it is not called cmdSave (the command
// bar of a document): closing or cancelling with unsaved work asks first.
void markSaveCommand(QAbstractButton* save);

// Gives the screen its starting size (in twips), grown where its layout needs
// more room so that every control shows; the window may still be resized
// and maximised.
void setStartingSize(QWidget* screen, int widthTwips, int heightTwips);
// The starting size given to the screen, in pixels; invalid when none was.
QSize startingSize(const QWidget* screen);

// Makes a list drop down when the focus comes to it from another control of
// its screen. The list never opens again by itself: not when the focus comes
// back from the closed list, from a message box or another window, nor when
// the window comes forward. Escape while it is open closes the list only
// (the next Escape closes the screen); hiding the screen (its close button)
// closes the list.
void dropDownOnFocus(QComboBox* combo);
// For a list made to drop down on focus: Enter in its open list takes the
// entry and moves on, as Enter does on the closed list (a list that keeps
// Enter for itself stays). This is how a list made to drop down starts.
void enterInOpenListMovesOn(QComboBox* combo);
// Enter in the open list only takes the entry and the list keeps the focus:
// for a grid cell's list, whose grid acts on the Enter itself.
void enterInOpenListOnlyTakes(QComboBox* combo);
// True for a list made to drop down on focus.
bool dropsDownOnFocus(const QComboBox* combo);
// Puts the focus in a list made to drop down on focus as a step of the
// window's own, after a message: the list drops down as on any entry,
// though the focus reaches it only as the window comes back from the box.
void focusDroppingList(QComboBox* combo);

// From now on, the box of every list that takes typing tells its finished
// edit (editingFinished, the leave rules hung on it) when the list is left
// for another control, never when the list's own drop-down opens. The main
// window asks for it once; a list made to drop down on focus and a screen's
// keys ask for it too.
void finishListEditingWhenLeft();

// The box selects its whole text each time it takes the focus, so that what
// a user types replaces it.
void selectAllOnFocus(QLineEdit* box);

// While the focus is in the screen, Alt and the underlined letter of one of
// its enabled buttons presses that button, also when a menu of the main
// window has the same letter ("Add &Main" before "&Main"). Alt and a letter
// that no enabled button carries does nothing: it never types the letter.
void buttonLettersBeforeMenus(QWidget* screen);

// The enabled, visible button of the control's window that the key presses
// (Alt and the button's underlined letter), if any.
QAbstractButton* buttonOfAccessKey(QWidget* control, const QKeyEvent* key);

// The keys every screen window of the main window answers: its access letters
// before the menus', and Escape closing it.
void installScreenKeys(QWidget* screen);

// Shows a screen as a window of its own that holds the input of the program
// until it closes (a report window a master opens modally); it answers the
// screen keys and goes when closed.
void showModalScreen(QWidget* screen);

// For a screen's destructor: the signals of its controls stop reaching it
// and the checks its entry grids call are dropped, so that a control that
// loses the focus while the window goes runs nothing of a screen already
// half gone (no look-up, no message).
void detachControls(QWidget* screen);

// The area's buttons may narrow to what their captions need, below the
// style's least button width, so that a row of commands fits the window's
// given width instead of widening it; where the window has the room they
// keep their usual width. A button given a least width of its own keeps it.
void fitButtonsToCaptions(QWidget* area);

// The area's lists may narrow below their longest entry, to a few
// characters, so that a list of long names (accounts, products) never widens
// its window past the width the window is given; where the window has the
// room they keep their usual width. A list given a least width of its own
// keeps it. For the lists the area holds when called, filled or not.
void fitListsToLayout(QWidget* area);

// Sizes the main window's frame of a shown screen so that the screen gets its
// starting size (or what its controls need, when more), not just its hint,
// and grows it, as far as the main window has room, until the areas marked
// with showWholeAtStart scroll no more; its buttons first narrow to their
// captions (fitButtonsToCaptions).
void sizeFrameToScreen(QMdiSubWindow* frame);
// The area scrolls only when the window is smaller than its content: at the
// starting size the window grows to show it whole (a document's fields and
// its command bar).
void showWholeAtStart(QScrollArea* area);
// Moves a child window left and up as far as it needs to lie whole inside
// its area (not past the area's top left corner).
void keepFrameInArea(QMdiSubWindow* frame);

// The screen, not shown yet, shows first in the main window with the focus
// in the control (when the control is enabled then).
void focusOnFirstShow(QWidget* screen, QWidget* control);

// True while a modal window other than the control's own (a message box, a
// picker) has the focus: a box left that way was not left for another
// control of its screen, and runs no leave rule of its own.
bool leftForAnotherWindow(const QWidget* control);

// True when a focus-out of the control (for `reason`) leaves it for another
// control of its screen: not for a message box, another window or the
// control's own list, not while the control is hidden or disabled, not for
// a control that runs no leave checks (a Close button), and not while a box
// that refused takes the focus back.
bool leftForAnotherControl(const QWidget* control, Qt::FocusReason reason);

// A check run when the focus leaves the control for another control of its
// screen (leftForAnotherControl); on a date box, once the date typed is
// taken. When it answers false (after telling the user) the focus goes back
// to the control.
void setLeaveCheck(QWidget* control, std::function<bool()> check);
// Moving the focus to this control (a command that abandons the entry:
// Cancel, Close, Exit) runs no leave check of the control left: the box is
// told it lost the focus but signals no finished edit, and a grid keeps its
// cell editor open with what was typed.
void skipLeaveChecks(QWidget* control);
// True for a control marked so.
bool skipsLeaveChecks(const QWidget* control);
// True when the focus has just gone from the control to a control of its
// screen that runs no leave checks.
bool leftForControlSkippingChecks(const QWidget* control);

// Escape that no control of the screen took for itself presses the button
// (the window's Close, where Escape is its cancel button) rather than
// closing the screen; nothing while the button is disabled or hidden.
void escapePresses(QAbstractButton* button);

}  // namespace hal
