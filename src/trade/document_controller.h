// The document controller: what every document window does around its
// document, apart from the widgets, beside the shared document frame.
//
// Adding a document kind:
// - The kind supplies its row, `DocumentKind`: the form's name, its document
//   id and caption; its prefix and number rules (the proposed prefix, the
//   next number of a prefix, the look-up of a prefix and number, the series
//   the arrows walk); the texts of its questions; its guards as hooks, in
//   the order they run (the edit-delete password, the link guards, consumed
//   offers, "on hundi" and the like); the delete itself; whether the number
//   stays locked while a document is entered; its close question.
// - The window supplies its side, `DocumentScreen`: the prefix and number
//   boxes as text, the document shown, and what showing, clearing and
//   beginning a document mean on its fields; `applyMode` shows a mode
//   (document_controller_screen.h binds the frame and the boxes).
// - It gets: the proposal and look-up of prefix and number with the question
//   of a new document, the series walk with its end messages, find through
//   the search picker, the edit and delete guards in their order with the
//   delete question, the mode with the number boxes it enables, the number
//   a save took, and the close question.
// - Showing a document (by its number, the walk, the search, after a save)
//   never runs the boxes' own leave rules: the focus the showing moves looks
//   nothing up and asks nothing.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "platform/doc_mode.h"
#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {

class Prompter;

struct DocumentKind {
    QString formName;  // the window's object name, e.g. "frmSales165"
    int docId = 0;
    QString caption;  // the window's title

    // Prefix and number. A hook with `told` adds what it tells the user (a
    // read it failed and did without, a guard's refusal) there, for the
    // controller to show or hand back where the user met it.
    std::function<QString(WriteResult& told)> proposedPrefix;
    // 0: none (told).
    std::function<long long(const QString& prefix, WriteResult& told)> nextNumber;
    // 0: none.
    std::function<long long(const QString& prefix, long long number, WriteResult& told)> find;
    std::function<QList<long long>(const QString& prefix)> series;  // in series order
    // A number another kind already holds (a common numbering series): true
    // when it has told so; the number is then neither shown nor added.
    std::function<bool(const QString& prefix, long long number, WriteResult& told)> numberTaken;
    QString addQuestion;    // asked when a typed number finds no document
    bool asksToAdd = true;  // false: such a number begins a new document unasked
    QString addTitle = QStringLiteral("Question");
    QString noRecordsTitle;  // of "No records" for an empty series
    MsgIcon noRecordsIcon = MsgIcon::None;
    // Said at the ends of an open series.
    QString lastOfSeries = QStringLiteral("Last Bill of the series");
    QString firstOfSeries = QStringLiteral("First Bill of the series");

    // Guards: each tells why it refuses; an empty one lets through.
    std::function<bool()> password;  // before a delete
    // Link guards, "on hundi", ...
    std::function<bool(long long id, WriteResult& told)> mayEdit;
    // An edit keeps the consumed fields locked.
    std::function<bool(long long id, WriteResult& told)> consumed;
    // Link guards, consumed offers, ...
    std::function<bool(long long id, WriteResult& told)> mayDelete;
    // The delete itself; false: not deleted.
    std::function<bool(long long id, WriteResult& told)> erase;
    QString deleteQuestion;
    QString deleteTitle = kAppTitle;
    bool deleteDefaultsToNo = false;  // the delete question preselects No

    // Modes: the prefix and number are chosen while no document is entered.
    bool numberLockedWhileEntering = true;
    QString closeQuestion;  // empty: the window closes unasked
    QString closeTitle = kAppTitle;
    bool closeDefaultsToNo = false;  // the close question preselects No
    // Escape presses Close (Close is the window's cancel button), so that it
    // asks the close question in every mode, not only over unsaved typing.
    bool escapePressesClose = false;
};

struct DocumentScreen {
    std::function<QString()> prefix;
    std::function<QString()> number;
    std::function<void(const QString&)> setPrefix;
    std::function<void(const QString&)> setNumber;
    std::function<long long()> shown;  // the document on screen, 0 when none
    // Shows a mode: the frame's commands and fields, and the prefix and
    // number boxes enabled or not.
    std::function<void(DocMode mode, bool numberEnabled)> applyMode;

    std::function<void(long long id)> show;
    std::function<void()> numberEmptied;  // the number box emptied: the fields cleared
    std::function<void(const QString& prefix, const QString& number)> beginNew;
    std::function<void()> addDeclined;  // "No" to the question of a new document
    // A number not on file may begin no document in the window's present
    // state (optional): true when it has told so and emptied the number;
    // then nothing is asked.
    std::function<bool()> newRefused;
    std::function<void()> seriesEmpty;  // the fields cleared for an empty series
    // After seriesEmpty, when the empty series was walked back (optional).
    std::function<void()> seriesEmptyGoingBack;
    std::function<long long()> pick;   // the search picker: the chosen id, 0 for none
    std::function<void()> nonePicked;  // none chosen and none shown (optional)
    // The window back to no document (after Cancel and a delete): fields
    // cleared and locked, the mode idle; then the prefix takes the focus.
    std::function<void()> cleared;
    std::function<void()> focusPrefix;
    // What a save took, told where the clerk sees it after the window has
    // cleared (optional).
    std::function<void(const QString& text)> tellSaved;
};

class DocumentController {
  public:
    DocumentController(DocumentKind kind, DocumentScreen screen, Prompter& prompter);
    // Runs what `whenGone` was given: the window's fields outlive the
    // controller while the window goes, and a field that loses the focus
    // then must not reach it.
    ~DocumentController();
    DocumentController(const DocumentController&) = delete;
    DocumentController& operator=(const DocumentController&) = delete;
    void whenGone(std::function<void()> f) { gone_ << std::move(f); }

    const DocumentKind& kind() const { return kind_; }
    // The window's prompter, the one the controller asks on: what the
    // controller hands back is shown there.
    Prompter& prompter() const { return prompter_; }

    // Modes.
    DocMode mode() const { return mode_; }
    bool entering() const { return mode_ == DocMode::New || mode_ == DocMode::Edit; }
    void setMode(DocMode mode);
    bool numberEnabled() const { return !(kind_.numberLockedWhileEntering && entering()); }

    // The prefix proposed for a new document into its box; what the
    // proposal told is handed back for the window to show.
    WriteResult proposePrefix();
    // Leaving the prefix proposes its next number (and closes the series);
    // what the look-up told is handed back for the window to show.
    WriteResult prefixLeft();
    // Leaving the number shows its document, or asks to add a new one. What
    // the look-ups tell is shown before the document or the question.
    void numberLeft();
    // The number in the box is the one whose new document was just refused
    // ("No" to the question): leaving the box again asks again.
    bool refusedAsNew(const QString& number) const {
        return !refusedNumber_.isEmpty() && number.trimmed() == refusedNumber_;
    }
    // "New": the next number of the prefix, then as if it were typed; what
    // the first look-up told is shown before the second.
    void newDocument();
    // A new document under the prefix and number in the boxes, asking
    // nothing (the series closed).
    void beginNew();

    // One click of the series arrows: the series (the documents of the
    // prefix) is read when closed; with none, "No records" is said. A
    // series just read steps once from the document shown, and stands on
    // its first document when none of it is shown or the step leaves it.
    // An open series steps from the document shown (from where it stands
    // when the one shown is none of it), with the kind's last (first) of the
    // series said at an end.
    void walk(bool next);
    void closeSeries() { series_.clear(); }
    bool seriesOpen() const { return !series_.isEmpty(); }
    // True while a step through the series shows its document.
    bool walking() const { return walking_; }
    // A document deleted outside the controller: an open series is read
    // again, as a delete through the controller reads it.
    void forget(long long id);

    // Shows a saved document (after a save, a drill-down): the boxes' leave
    // rules do not run while it is shown.
    void show(long long id);
    // A save has taken `number` (the next free one when another window took
    // the one on screen meanwhile): the number box shows it while the
    // window tells of the save, and the clerk is told after the window
    // clears.
    void saved(const QString& prefix, long long number);

    // "Search": the chosen document shown; `nonePicked` when none is chosen
    // and none shown.
    void find();

    // The guards of an edit, then the edit mode; false when refused. An
    // edit of a consumed document says so in `consumed`. What the guards
    // and the consumed look-up told (a refusal among it) is added to `told`
    // for the window to show.
    bool edit(WriteResult& told, bool* consumed = nullptr);
    // The password, the guards, the question and the delete; true when
    // deleted (the window is cleared then). What the guards tell is shown
    // before the question, what the delete tells before the window clears.
    // An open series is read again and stands on its first document, as a
    // series just read does: the next step goes on from there.
    bool remove();
    // "Cancel": the series closed, the window cleared.
    void cancel();

    // The close question; true when the window may close.
    bool mayClose();

  private:
    void walkOn(bool next);
    void readSeriesAgain();

    DocumentKind kind_;
    DocumentScreen screen_;
    Prompter& prompter_;
    DocMode mode_ = DocMode::Idle;
    QList<long long> series_;  // the series the arrows walk; empty when closed
    QString seriesPrefix_;     // the prefix the series was read for
    long long standsOn_ = 0;   // the document of the series the walk stands on
    bool asking_ = false;      // a document is being shown or asked for
    bool walking_ = false;     // the series is being walked
    QString refusedNumber_;    // the number last refused as a new document
    QList<std::function<void()>> gone_;
};

}  // namespace hal
