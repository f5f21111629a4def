// The widgets' side of a document controller (trade/document_controller.h):
// the prefix and number boxes and the frame of a document window bound to
// it, the search picker of saved documents and the close question.
#pragma once

#include <functional>
#include <initializer_list>

#include "platform/document_frame.h"

#include "trade/document_controller.h"

class QLineEdit;
class QWidget;

namespace hal {

class Session;

// The window's side of the controller for its prefix and number boxes and
// its frame: the boxes read and written, a search that chose nothing
// emptying the number and putting the focus on the prefix, a mode shown on
// the frame with the boxes enabled by it (`modeShown`, optional, then
// enables what else the window's mode decides), and the number a save took
// told in the main window's status bar.
void bindDocumentBoxes(DocumentScreen& screen, DocumentFrame* frame, QLineEdit* prefix,
                       QLineEdit* number, std::function<void(DocMode)> modeShown = {});

// Leaving the prefix or number box goes to the controller (what the prefix's
// look-up told is shown on its prompter); typing a prefix closes the
// series; PageUp and PageDown in the prefix box walk the series forward and
// back while no document is entered. The number box left for `newButton`
// (when given) is not looked up: New looks the number up itself, and asks
// once. Neither box runs its rule when it is left for the frame's Cancel or
// Close, nor for another window (a message, a picker).
void connectDocumentBoxes(QWidget* window, DocumentController& controller, QLineEdit* prefix,
                          QLineEdit* number, const QWidget* newButton = nullptr);

// The frame's commands: `own` first (true: answered); then Save and Save and
// Print go to `save`, and the controller answers New, Search, Delete, the
// series arrows, Cancel and Close.
void answerCommands(QWidget* window, DocumentFrame* frame, DocumentController& controller,
                    std::function<void(bool print)> save, std::function<bool(DocCommand)> own);

// "Edit" through the controller's guards, what they told shown; the fields
// that name what a later document consumed stay locked. False when refused.
bool editDocument(DocumentController& controller, std::initializer_list<QWidget*> consumedLocks);

// "Search for Document" over the saved documents of the kind; the chosen
// SPId, 0 when none.
long long pickSavedDocument(Session& session, int docId, Prompter& prompter, QWidget* parent);

// The kind's close question is the window's when it holds unsaved work
// (Escape, its close button).
void askOnClose(QWidget* window, const DocumentController& controller);
// Close: closes the window after the kind's close question (at once when
// it has none).
void closeDocumentWindow(QWidget* window, DocumentController& controller);

}  // namespace hal
