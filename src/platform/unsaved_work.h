// What a screen holds that is not saved yet, and closing it without losing
// that: every screen window of the main window gets this through
// installScreenKeys (and closeOnEscape).
//
// A screen holds unsaved work while its Save command ("cmdSave") is enabled
// and one of its fields (boxes, lists, check boxes, dates, grid cells, an
// open grid editor) differs from what it held when Save came on, or after
// the last Save that wrote to the database or changed them. Closing such a
// screen by any way (Escape, its close button, a Close command) first asks
// its close question and closes only on Yes. A dialog given the guard asks
// the same on Escape.
#pragma once

#include <QString>

class QWidget;

namespace hal {

// The plain question asked before unsaved work is closed away.
inline const QString kUnsavedQuitQuestion =
    QStringLiteral("The changes are not saved. Are you sure to Quit?");

// Watches the screen's unsaved work: every screen window of the main window
// gets it; an entry dialog calls it once its Save command is made.
void guardUnsavedWork(QWidget* screen);
bool holdsUnsavedWork(QWidget* screen);
// For a screen whose Save stays on while it shows a stored record: the
// fields now hold what is stored, so nothing is unsaved until they change.
void takeShownAsSaved(QWidget* screen);
// The screen's own close question, asked in place of the plain one, under
// its own title (empty: the program's).
void setCloseQuestion(QWidget* screen, const QString& question, const QString& title = QString());
// The screen keeps its own count of changes and asks its own question when
// it closes: the plain question is never asked for it.
void asksOwnCloseQuestion(QWidget* screen);
// True when the screen holds no unsaved work or the user answered Yes to
// `question` (else the plain cancel question): for commands that drop what
// was typed without closing, such as Cancel.
bool mayDropUnsavedWork(QWidget* screen, const QString& question = QString());
// Closes the screen without asking again: its own command has asked.
void closeScreenAsked(QWidget* screen);

// Every text box of the screen that no narrower limit was given takes at
// most the characters of the widest text column, so that what is typed is
// never more than a column holds (a box bound to a narrower column takes its
// width, see limitToColumn).
void limitTextBoxes(QWidget* screen);

}  // namespace hal
