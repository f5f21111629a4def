// Routines every entry and report screen calls on its controls: clear, lock
// and unlock all fields in one call, set a combo to a stored value, give the
// date editors a date of the selected year, and ask whether a grid column is
// the last visible one. Enter-as-Tab lives in platform/keyboard.h.
//
// The walk over a screen acts on these controls and does not look inside
// them: QLineEdit, QTextEdit and QPlainTextEdit (text boxes), QComboBox,
// QListWidget (list box), QDateTimeEdit (date picker), QCheckBox,
// QRadioButton, QTableView (the grid), QLabel (cleared only when its tag is
// "val") and the other controls (buttons, spin boxes, progress bars, tree and
// list views, tab bars). Every other widget is a container: the walk goes
// into it and leaves its own enabled state to UnlockControls, so that a
// screen can enable a single button again after locking.
#pragma once

class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;
class QString;

namespace hal {

class Session;

// Clears the screen's controls; enabled states stay. A grid keeps one empty row.
void ClearControls(QWidget* screen);
// Clears the screen's controls and disables them; a grid keeps its rows, and
// labels are left as they are.
void ClearAndLockControls(QWidget* screen);
// Enables every control and container of the screen.
void UnlockControls(QWidget* screen);

// Selects the first item whose text, trimmed and upper-cased, equals the text
// so treated. With no such item an editable combo shows the text with no item
// selected, and a list-only one is left with no selection after the labelled
// report. With an empty text: itemData below 0 clears the selection, 0 or
// above selects the first item carrying it (nothing changes when none does).
void SetComboValue(QComboBox* combo, long long itemData, const QString& text);

// Every date editor of the screen gets the working date when it lies in the
// selected year, else today when it does, else the year's nearer bound.
void SetDefaultDates(QWidget* screen, const Session& session);

void SelectAllText(QLineEdit* box);

// True when no column right of the given one is visible (hidden or of width 0).
bool IsLastGridRow(const QTableView* grid, int column);

}  // namespace hal
