// Small behaviours every screen window shares: closing it wherever it sits,
// lists that drop down when they take the focus, and Alt plus a button's
// underlined letter pressing the button before a main-window menu title
// with the same letter.
#pragma once

class QComboBox;
class QWidget;

namespace hal {

// Closes the screen's window: its frame in the main window, or itself.
void closeScreen(QWidget* screen);

// Makes a list drop down whenever it gets the focus (not when the focus comes
// back from the closed list or with the window).
void dropDownOnFocus(QComboBox* combo);

// While the focus is in the screen, Alt and the underlined letter of one of
// its enabled buttons presses that button, also when a menu of the main
// window has the same letter ("Add &Main" before "&Main").
void buttonLettersBeforeMenus(QWidget* screen);

}  // namespace hal
