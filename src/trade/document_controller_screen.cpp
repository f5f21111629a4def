/*
 * Joins a document window's widgets to a DocumentController in both directions: hooks through
 * which the controller reads and sets the boxes, and signals and key events that call the
 * controller. bindDocumentController fills a DocumentScreen with lambdas over the window's parts,
 * lets the caller change them, builds the controller from the result and records its address on
 * the window. The connections, event filters and recorded address hold the controller without
 * owning it, so each is undone in a callback given to whenGone. The frame's commands are a
 * separate step, answerCommands, which needs a finished controller.
 */
#include "trade/document_controller_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <utility>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/doc_search_screen.h"
#include "platform/document_frame.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "store/doc_search.h"

namespace hal {

namespace {

// The property holds the controller's bare address as a void*, so it says nothing about ownership.
const char* const kControllerProperty = "documentController";

// PageUp and PageDown in the prefix box walk the series as the arrow
// buttons do, while no document is entered; the focus stays in the box.
class SeriesPageKeys : public QObject {
  public:
    // The box is the parent, so Qt deletes the filter with it if the controller has not gone
    // first.
    SeriesPageKeys(QLineEdit* prefix, DocumentController& controller)
        : QObject(prefix), controller_(controller) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Other keys return false and reach the box as usual.
        if (key != Qt::Key_PageUp && key != Qt::Key_PageDown) return false;
        // PageUp walks forward, as the Next command does. While a document is being entered the
        // key does nothing, yet it is still consumed below.
        if (!controller_.entering()) controller_.walk(key == Qt::Key_PageUp);
        return true;
    }

  private:
    DocumentController& controller_;
};

// The number box tells a finished edit only for a text changed since the
// last: after "No" to a new document under the number, leaving the box
// again with the same number would ask nothing and let the focus go. That
// leaving runs the box's rule again, as every leaving of a refused number
// does.
class RefusedNumberLeft : public QObject {
  public:
    RefusedNumberLeft(QLineEdit* number, DocumentController& controller, std::function<void()> left)
        : QObject(number), number_(number), controller_(controller), left_(std::move(left)) {
        // The count is how eventFilter learns whether the box announced a finished edit while it
        // handled the focus event.
        connect(number, &QLineEdit::editingFinished, this, [this] { ++finishes_; });
    }
    // Holds back the original focus-out, sends the box a copy and then looks at whether that copy
    // made it emit editingFinished. If it did, the ordinary connection has already run the rule;
    // if not, left_ runs it here, so one leaving does not ask twice.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (delivering_ || watched != number_ || event->type() != QEvent::FocusOut ||
            !controller_.refusedAsNew(number_->text()))
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a change matters: with finishes_ at 3 before the copy and 4 after it, the box has
        // spoken for itself and left_ is not called.
        const int told = finishes_;
        // The copy passes through this same filter. Without the flag it would be caught and sent
        // again without end.
        delivering_ = true;
        QFocusEvent again(QEvent::FocusOut, reason);
        // sendEvent returns only after the box has handled the copy, so the count can be compared
        // straight afterwards.
        QCoreApplication::sendEvent(number_, &again);
        delivering_ = false;
        // A command button runs its own rule (New asks again itself); only
        // a leaving for another field is the box's to check.
        if (finishes_ == told && leftForAnotherControl(number_, reason) &&
            !qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
            left_();
        // The box has already handled the copy; letting the original through would make it lose
        // the focus twice.
        return true;
    }

  private:
    QLineEdit* number_;
    DocumentController& controller_;
    std::function<void()> left_;
    int finishes_ = 0;
    bool delivering_ = false;
};

}  // namespace

// The frame, the prefix and modeShown may be missing, but the number box is used without a test.
// The lambdas keep plain pointers to the widgets, which must therefore live as long as the hooks
// are called.
void bindDocumentBoxes(DocumentScreen& screen, DocumentFrame* frame, QLineEdit* prefix,
                       QLineEdit* number, std::function<void(DocMode)> modeShown) {
    // The mode enables the boxes below: a box with the focus keeps it while
    // a document is shown.
    if (prefix) DocumentFrame::enabledByWindow(prefix);
    DocumentFrame::enabledByWindow(number);
    screen.prefix = [prefix] { return prefix ? prefix->text() : QString(); };
    screen.number = [number] { return number->text(); };
    // setText does not emit textEdited, so a prefix set from here does not close the series as
    // typing one does.
    screen.setPrefix = [prefix](const QString& t) {
        if (prefix) prefix->setText(t);
    };
    screen.setNumber = [number](const QString& t) { number->setText(t); };
    screen.focusPrefix = [prefix] {
        if (prefix) prefix->setFocus();
    };
    // Any widget inside the window serves to find its screen, so the number box stands in when
    // there is no frame.
    QWidget* said = frame ? static_cast<QWidget*>(frame) : number;
    screen.tellSaved = [said](const QString& text) { tellInStatusBar(screenOf(said), text); };
    screen.nonePicked = [prefix, number] {
        number->clear();
        if (prefix) prefix->setFocus();
    };
    // modeShown runs last, so what it enables or disables has the final word over the frame and
    // the boxes.
    screen.applyMode = [frame, prefix, number, modeShown = std::move(modeShown)](
                           DocMode mode, bool numberEnabled) {
        if (frame) frame->setMode(mode);
        if (prefix) prefix->setEnabled(numberEnabled);
        number->setEnabled(numberEnabled);
        if (modeShown) modeShown(mode);
    };
}

// Both boxes must exist here, unlike in bindDocumentBoxes, where the prefix may be null.
void connectDocumentBoxes(QWidget* window, DocumentController& controller, QLineEdit* prefix,
                          QLineEdit* number, const QWidget* newButton) {
    // Shared by the box's editingFinished and by RefusedNumberLeft, so a refused number left again
    // passes the same exceptions as a first leaving.
    const auto numberLeft = [&controller, number, newButton] {
        if (leftForAnotherWindow(number) || DocumentFrame::leftForCancelOrClose(number)) return;
        // Compares with the widget that has the focus now. Enter pressed in the box also finishes
        // the edit, but the focus is then still in the box and the number is looked up.
        if (newButton && QApplication::focusWidget() == newButton) return;
        controller.numberLeft();
    };
    // The window is the context object and may outlive the controller that these lambdas hold by
    // reference, so the connections are kept to be cut in whenGone.
    const QList<QMetaObject::Connection> made = {
        QObject::connect(prefix, &QLineEdit::editingFinished, window,
                         [&controller, prefix] {
                             // Left for a command on the document shown (or
                             // choosing another), the prefix proposes no
                             // number: the boxes keep naming that document.
                             if (leftForAnotherWindow(prefix) ||
                                 DocumentFrame::leftFor(
                                     prefix,
                                     {DocCommand::Cancel, DocCommand::Close, DocCommand::Edit,
                                      DocCommand::Delete, DocCommand::Search, DocCommand::Print}))
                                 return;
                             controller.prefixLeft().show(controller.prompter());
                         }),
        QObject::connect(prefix, &QLineEdit::textEdited, window,
                         [&controller] { controller.closeSeries(); }),
        QObject::connect(number, &QLineEdit::editingFinished, window, numberLeft)};
    auto* pageKeys = new SeriesPageKeys(prefix, controller);
    prefix->installEventFilter(pageKeys);
    auto* refused = new RefusedNumberLeft(number, controller, numberLeft);
    number->installEventFilter(refused);
    // An idle window chooses its document there.
    focusOnFirstShow(window, prefix);
    // The filters are children of the boxes, and Qt may have deleted them already. QPointer is
    // null in that case, and deleting null does nothing.
    controller.whenGone(
        [made, pageKeys = QPointer<QObject>(pageKeys), refused = QPointer<QObject>(refused)] {
            for (const QMetaObject::Connection& c : made) QObject::disconnect(c);
            delete pageKeys.data();
            delete refused.data();
        });
}

// An unset or emptied property gives an invalid QVariant, whose void* value is null.
DocumentController* documentControllerOf(const QWidget* window) {
    return static_cast<DocumentController*>(window->property(kControllerProperty).value<void*>());
}

QWidget* DocumentWindowParts::newButton() const {
    return frame ? frame->button(DocCommand::New) : ownNewButton;
}

// The cast cuts the fraction instead of rounding it: a value of 12.9 gives "12".
QString wholeTypedNumber(const QString& typed) {
    return QString::number(static_cast<long long>(postext::valueOf(typed)));
}

// toLongLong gives 0 when the text as a whole is not a number, so "12/3" becomes "0" here. Leading
// zeros are lost: "007" becomes "7".
QString digitsTypedNumber(const QString& typed) {
    return QString::number(typed.toLongLong());
}

// The hooks copy `parts`, so the caller's struct may be a temporary, and changes made to it
// afterwards have no effect. The prompter is kept by address and must outlive the controller.
// `shown`, `show`, `clear` and `cancel` have no fallback here.
std::unique_ptr<DocumentController> bindDocumentController(
    DocumentKind kind, const DocumentWindowParts& parts, Prompter& prompter,
    const std::function<void(DocumentScreen&)>& own) {
    // The hooks run once the controller is made.
    auto made = std::make_shared<DocumentController*>(nullptr);
    Prompter* asks = &prompter;
    const int docId = parts.docId;
    DocumentScreen w;
    bindDocumentBoxes(w, parts.frame, parts.prefix, parts.number, parts.modeShown);
    w.shown = parts.shown;
    w.show = parts.show;
    w.numberEmptied = parts.clear;
    w.seriesEmpty = parts.clear;
    // The order matters: fields are unlocked before they are cleared, and the prefix and number
    // are written after `clear`, which would otherwise empty them.
    w.beginNew = [parts, made](const QString& prefix, const QString& typed) {
        if (parts.unlocksOnNew) UnlockControls(parts.window);
        parts.clear();
        if (parts.prefix) parts.prefix->setText(prefix);
        parts.number->setText(parts.newNumber ? parts.newNumber(typed) : wholeTypedNumber(typed));
        if (parts.markNew) parts.markNew(true);
        (*made)->setMode(DocMode::New);
        // Last, once the mode has been set, because a disabled widget cannot take the focus.
        parts.date->setFocus();
    };
    w.addDeclined = [parts] {
        if (parts.showStoredNumber) parts.showStoredNumber();
        parts.number->setFocus();
        if (parts.markNew) parts.markNew(false);
    };
    // The boxes and the mark are put back before the picker opens, so a search given up leaves the
    // window naming its shown document and not a number typed over it.
    w.pick = [parts, asks, docId] {
        if (parts.showStoredNumber) parts.showStoredNumber();
        if (parts.markNew) parts.markNew(false);
        // The session is dereferenced only without a picker of the window's own, so one of the two
        // must be set.
        const long long chosen =
            parts.picker ? parts.picker()
                         : pickSavedDocument(*parts.session, docId, *asks, parts.window);
        // With document 41 on screen and the picker answering 0, document 41 is shown again; with
        // nothing on screen there is nothing to reload.
        if (parts.reshowsWhenNonePicked && chosen <= 0 && parts.shown() > 0)
            parts.show(parts.shown());
        return chosen;
    };
    w.cleared = parts.cancel;
    // Runs after every default hook is set and before the screen is moved into the controller, so
    // it can replace or wrap any of them.
    if (own) own(w);
    auto controller = std::make_unique<DocumentController>(std::move(kind), std::move(w), prompter);
    *made = controller.get();
    QWidget* window = parts.window;
    window->setProperty(kControllerProperty, QVariant::fromValue<void*>(controller.get()));
    // The window may have been bound to another controller in the meantime; the property is
    // emptied only while it still names this one. `gone` is compared as an address and not
    // dereferenced.
    controller->whenGone([window = QPointer<QWidget>(window), gone = controller.get()] {
        if (window && documentControllerOf(window) == gone)
            window->setProperty(kControllerProperty, QVariant());
    });
    // A null button means that leaving the number for New is looked up like any other leaving.
    if (parts.connectsBoxes)
        connectDocumentBoxes(parts.window, *controller, parts.prefix, parts.number,
                             parts.numberLeftForNew ? parts.newButton() : nullptr);
    return controller;
}

// Reads both texts from the stored row, so whatever was typed over them in the boxes is replaced.
void showStoredDocNumber(Session& session, Prompter& prompter, long long spId, QLineEdit* prefix,
                         QLineEdit* number) {
    if (spId <= 0) {
        number->clear();
        prefix->clear();
        return;
    }
    number->setText(GetSqlText(prompter, session.cnDat,
                               QStringLiteral("Select DocNo from SP where SPId = ?"), {spId}));
    prefix->setText(GetSqlText(prompter, session.cnDat,
                               QStringLiteral("Select DocPref from SP where SPId = ?"), {spId}));
}

// Each row pairs the document's id with its display cells.
long long pickSavedDocument(Session& session, int docId, Prompter& prompter, QWidget* parent) {
    QList<SearchPickRow> rows;
    for (const DocSearchRow& r : shownRead(
             prompter, [&](WriteResult& told) { return searchDocuments(session, docId, told); }))
        rows << SearchPickRow{r.spId, searchCells(r)};
    return frmSearchDoc::pick(rows, prompter, parent);
}

// `own` sees every command before the switch, Save included, and can take over any of them by
// returning true.
void answerCommands(QWidget* window, DocumentFrame* frame, DocumentController& controller,
                    std::function<void(bool print)> save, std::function<bool(DocCommand)> own) {
    const QMetaObject::Connection made = QObject::connect(
        frame, &DocumentFrame::commandRequested, window,
        [window, &controller, save = std::move(save), own = std::move(own)](DocCommand command) {
            if (own && own(command)) return;
            switch (command) {
                case DocCommand::Save:
                case DocCommand::SaveAndPrint:
                    save(command == DocCommand::SaveAndPrint);
                    break;
                case DocCommand::New:
                    controller.newDocument();
                    break;
                case DocCommand::Search:
                    controller.find();
                    break;
                case DocCommand::Delete:
                    controller.remove();
                    break;
                case DocCommand::Next:
                    controller.walk(true);
                    break;
                case DocCommand::Previous:
                    controller.walk(false);
                    break;
                case DocCommand::Cancel:
                    controller.cancel();
                    break;
                case DocCommand::Close:
                    closeDocumentWindow(window, controller);
                    break;
                // Edit and Print have no case above, so a window that offers them must answer them
                // in `own`.
                default:
                    break;
            }
        });
    // The lambda holds the controller by reference while the connection belongs to the window, so
    // it is cut when the controller goes.
    controller.whenGone([made] { QObject::disconnect(made); });
}

// The messages are shown whether or not the edit was allowed, so a refusal comes with its reason.
bool editDocument(DocumentController& controller, std::initializer_list<QWidget*> consumedLocks) {
    bool consumed = false;
    WriteResult told;
    const bool editing = controller.edit(told, &consumed);
    told.show(controller.prompter());
    if (!editing) return false;
    // Done after the edit has gone through, so nothing enabled on the way opens these fields
    // again.
    if (consumed)
        for (QWidget* w : consumedLocks) w->setEnabled(false);
    return true;
}

// The two halves are independent: a kind may have a close question, the Escape rule, both or
// neither.
void askOnClose(QWidget* window, const DocumentController& controller) {
    if (!controller.kind().closeQuestion.isEmpty())
        setCloseQuestion(window, controller.kind().closeQuestion, controller.kind().closeTitle);
    if (!controller.kind().escapePressesClose) return;
    // findChild searches nested children too. A window without a frame, or a frame without a Close
    // button, gets no Escape rule.
    if (const auto* frame = window->findChild<DocumentFrame*>())
        if (QPushButton* close = frame->button(DocCommand::Close)) escapePresses(close);
}

void closeDocumentWindow(QWidget* window, DocumentController& controller) {
    // A kind without a close question closes at once, dropping what was
    // typed; one with a question asks it whatever the window holds.
    if (controller.mayClose()) closeScreenAsked(window);
}

}  // namespace hal
