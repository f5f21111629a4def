// The widgets' side of a document controller (trade/document_controller.h):
// the prefix and number boxes and the frame of a document window bound to
// it, the search picker of saved documents and the close question.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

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
// Close, nor for another window (a message, a picker); the prefix runs none
// either when it is left for Edit, Delete, Search or Print, so that the
// number box still names the document those act on.
void connectDocumentBoxes(QWidget* window, DocumentController& controller, QLineEdit* prefix,
                          QLineEdit* number, const QWidget* newButton = nullptr);

// What a document window hands the standard binding: its boxes and frame,
// the document it shows and how it shows, clears and cancels.
struct DocumentWindowParts {
    DocumentWindowParts(QWidget* window, DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                        QWidget* date)
        : window(window), frame(frame), prefix(prefix), number(number), date(date) {}

    QWidget* window = nullptr;
    DocumentFrame* frame = nullptr;  // none: the window's own command bar
    QLineEdit* prefix = nullptr;     // none: a number without a prefix
    QLineEdit* number = nullptr;
    QWidget* date = nullptr;           // the first field of a new document
    std::function<long long()> shown;  // the document on screen, 0 when none
    std::function<void(long long id)> show;
    // The fields emptied: the number emptied, an empty series, a new
    // document begun.
    std::function<void()> clear;
    // Back to no document: Cancel, a delete.
    std::function<void()> cancel;
    // What else the window's mode decides (optional).
    std::function<void(DocMode)> modeShown;
    // The window's own mark of a document being entered new (optional).
    std::function<void(bool isNew)> markNew;
    // The stored number of the shown document back in the boxes (optional):
    // after "No" to a new one, and before a search.
    std::function<void()> showStoredNumber;
    // The number a new document takes from what was typed (optional; the
    // whole part by default).
    std::function<QString(const QString& typed)> newNumber;
    // A new document unlocks the window's fields before it clears them.
    bool unlocksOnNew = false;
    // A search that chose nothing shows the shown document again.
    bool reshowsWhenNonePicked = false;
    // The search picker of the kind's saved documents, or the window's own
    // (`picker`: the chosen id, 0 for none).
    Session* session = nullptr;
    int docId = 0;
    std::function<long long()> picker;
    // The number box left for New is not looked up: New looks it up.
    bool numberLeftForNew = false;
    // The window's own New button, where it has no frame.
    QWidget* ownNewButton = nullptr;
    // Leaving the boxes goes to the controller (connectDocumentBoxes); false
    // where the window answers them itself.
    bool connectsBoxes = true;

    QWidget* newButton() const;
};

// The number a new document takes from what was typed: its whole part, as
// the old Val read it ("12/3" is 12).
QString wholeTypedNumber(const QString& typed);
// The number read as digits alone: 0 for anything else.
QString digitsTypedNumber(const QString& typed);

// The standard hooks, over the window's parts:
// - the boxes and the frame bound (bindDocumentBoxes), the mode shown;
// - the number emptied or an empty series: `clear`;
// - a new document: the fields cleared (unlocked first when the window
//   asks), the prefix and the whole number in the boxes, the mode New, the
//   window's mark set and the focus on the date;
// - "No" to a new document: the stored number back, the focus on the
//   number, the mark unset;
// - Search: the stored number back, the mark unset, the window's picker or
//   the one of the kind's saved documents (the shown one read again when none is chosen,
//   where the window asks);
// - Cancel and a delete: `cancel`.
// `own` then changes what the window's rules make different, and the boxes
// are connected to the controller (connectDocumentBoxes).
std::unique_ptr<DocumentController> bindDocumentController(
    DocumentKind kind, const DocumentWindowParts& parts, Prompter& prompter,
    const std::function<void(DocumentScreen&)>& own = {});

// The controller a window was bound to by bindDocumentController, nullptr
// for none.
DocumentController* documentControllerOf(const QWidget* window);

// The frame's commands: `own` first (true: answered); then Save and Save and
// Print go to `save`, and the controller answers New, Search, Delete, the
// series arrows, Cancel and Close.
void answerCommands(QWidget* window, DocumentFrame* frame, DocumentController& controller,
                    std::function<void(bool print)> save, std::function<bool(DocCommand)> own);

// "Edit" through the controller's guards, what they told shown; the fields
// that name what a later document consumed stay locked. False when refused.
bool editDocument(DocumentController& controller, std::initializer_list<QWidget*> consumedLocks);

// The prefix and number a saved document is stored under into their boxes;
// both emptied when none is shown (spId 0).
void showStoredDocNumber(Session& session, Prompter& prompter, long long spId, QLineEdit* prefix,
                         QLineEdit* number);

// "Search for Document" over the saved documents of the kind; the chosen
// SPId, 0 when none.
long long pickSavedDocument(Session& session, int docId, Prompter& prompter, QWidget* parent);

// The kind's close question is the window's when it holds unsaved work
// (Escape, its close button); where Close is the window's cancel button,
// Escape presses it.
void askOnClose(QWidget* window, const DocumentController& controller);
// Close: closes the window after the kind's close question (at once, without
// the unsaved-work question, when it has none).
void closeDocumentWindow(QWidget* window, DocumentController& controller);

}  // namespace hal
