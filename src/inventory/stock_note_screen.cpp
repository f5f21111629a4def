/*
 * Shared behaviour of the note windows: free functions fill and read a window's grids and header
 * boxes, and NoteWindow binds them to a frame and a document controller. A command from the frame
 * goes to the window's onCommand first and to the controller after it. Lines from links arrive by
 * a callback: loadNoteFromLinks clears the link's loaded mark and opens the picker,
 * takeLinkedLines sets the mark while the picker runs, and the mark decides afterwards whether the
 * note becomes a linked one. The callbacks made here keep pointers or references to the session,
 * prompter, boxes and window state, so those must outlive them.
 */
#include "inventory/stock_note_screen.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "inventory/challan_save.h"
#include "inventory/goods_note_save.h"
#include "inventory/production_window_screen.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "store/docstore.h"
#include "trade/extra_fields_screen.h"
#include "trade/trade_document_screen.h"

namespace hal {

using namespace inventory;

// The extra fields: only the value takes keys, as its validity code allows
// (a code the grid does not know opens no editor); Enter checks the value.
void setUpExtraGrid(EntryGrid* grid, Prompter& prompter) {
    grid->setObjectName(QStringLiteral("fgExtra"));
    grid->setEditorName(2, QStringLiteral("TxtExtra"));
    editExtraFieldsByCode(grid);
    // The validity code comes from column 4 of the same row, so showExtraFieldRows must have
    // filled that column before a value can be checked.
    grid->commitCheck = [grid, &prompter](int row, int, QString& text) {
        const std::optional<Refusal> refusal = CheckExtraValue(grid->text(row, 4), text);
        if (!refusal) return CommitAnswer::Write;
        refusal->message.showOn(prompter);
        return CommitAnswer::Refuse;
    };
}

void showStockRefusal(QWidget* window, Prompter& prompter, const Refusal& refusal, int lineColumn) {
    showRefusal(window, prompter, refusal,
                refusal.focus == QLatin1String("fgExtra") ? 2 : lineColumn);
}

void showExtraFieldRows(EntryGrid* grid, const QList<GoodsExtraField>& fields) {
    grid->setRows(int(fields.size()));
    // Rows made afresh show from the first field, wherever the grid was scrolled.
    grid->scrollToTop();
    // Columns 1 to 4 hold name, value, id and validity code. extraFieldValues reads the same
    // places back, so a change of layout has to be made in both.
    for (int r = 0; r < fields.size(); ++r) {
        grid->setText(r, 1, fields[r].name);
        grid->setText(r, 2, fields[r].value);
        grid->setText(r, 3, QString::number(fields[r].id));
        grid->setText(r, 4, fields[r].valid);
    }
}

void showNoteExtraFields(Session& session, EntryGrid* grid, int docId, long long spId) {
    // An editor left open would stand over a row that is about to hold another note's field.
    grid->closeEditor();
    showExtraFieldRows(grid, goodsExtraFields(session, docId, spId));
}

QList<GoodsExtraField> extraFieldValues(const EntryGrid* grid) {
    QList<GoodsExtraField> out;
    // The braces follow the order of GoodsExtraField (id, name, validity code, value), not that of
    // the columns. An id cell that holds no number reads as 0.
    for (int r = 0; r < grid->rows(); ++r)
        out.append(
            {grid->text(r, 3).toLongLong(), grid->text(r, 1), grid->text(r, 4), grid->text(r, 2)});
    return out;
}

DocumentWindowParts stockNoteParts(Session& session, Prompter& prompter, int docId, QWidget* window,
                                   DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                                   QWidget* date, std::function<long long()> shown) {
    DocumentWindowParts parts(window, frame, prefix, number, date);
    // Copied, not moved: the same function is moved into showStoredNumber below.
    parts.shown = shown;
    parts.unlocksOnNew = true;
    parts.session = &session;
    parts.docId = docId;
    Session* s = &session;
    Prompter* p = &prompter;
    parts.showStoredNumber = [s, p, prefix, number, shown = std::move(shown)] {
        showStoredDocNumber(*s, *p, shown(), prefix, number);
    };
    return parts;
}

DocumentWindowParts stockNoteParts(Session& session, Prompter& prompter, int docId, QWidget* window,
                                   DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                                   QWidget* date, const StockNoteWindow& own) {
    // Only the pointer is kept, since `own` may be gone when the controller asks. The id is read
    // at each call, so the answer follows the window from note to note; the pointer must not be
    // null.
    const long long* shownId = own.shownId;
    DocumentWindowParts parts = stockNoteParts(session, prompter, docId, window, frame, prefix,
                                               number, date, [shownId] { return *shownId; });
    parts.show = own.show;
    // The controls are emptied first, so that whatever clearForm puts into the form is not wiped
    // again.
    parts.clear = [window, clearForm = own.clearForm] {
        ClearControls(window);
        clearForm();
    };
    parts.cancel = own.cancel;
    parts.modeShown = own.modeShown;
    parts.markNew = [newDoc = own.newDoc](bool isNew) { *newDoc = isNew; };
    return parts;
}

void showProposedPrefix(Session& session, Prompter& prompter, int docId, QLineEdit* prefix,
                        QLineEdit* number) {
    // The prefix box is overwritten whatever it held; the text of the number box is left as it is.
    prefix->setText(shownRead(prompter, [&](WriteResult& st) {
        return docStoreOf(session).proposedPrefix(session.intSelNewId, session.intSelOldId, docId,
                                                  st);
    }));
    number->setEnabled(true);
    prefix->setEnabled(true);
}

void showShipment(const inventory::ChallanLinkHeader& h, const StockNoteBoxes& b) {
    auto text = [](QLineEdit* box, const std::optional<QString>& v) {
        if (box && v) box->setText(*v);
    };
    // A text that is given but empty does empty its box, while an invalid date is passed over,
    // because a QDateEdit has no empty state to show.
    auto date = [](QDateEdit* box, const std::optional<QDate>& v) {
        if (box && v && v->isValid()) box->setDate(*v);
    };
    text(b.orderNo, h.orderNo);
    date(b.orderDate, h.orderDate);
    text(b.billNo, h.billNo);
    date(b.billDate, h.billDate);
    text(b.dcNo, h.dcNo);
    date(b.dcDate, h.dcDate);
    text(b.lrNo, h.lrNo);
    date(b.lrDate, h.lrDate);
    text(b.vehNo, h.vehNo);
    text(b.transport, h.transport);
}

void forgetNoteParty(const StockNoteBoxes& b) {
    // An invalid QVariant removes the property, so readStockNoteBoxes then reads the party id as
    // 0.
    if (b.party) b.party->setProperty("tag", QVariant());
    if (b.partyList) b.partyList->setEditText(QString());
}

void showSavedNoteHead(const StockNoteBoxes& b, const QString& docPref, long long docNo,
                       const QDate& docDate, const QString& partyCode, long long partyId,
                       const std::optional<QString>& storedName) {
    b.prefix->setText(docPref);
    b.number->setText(QString::number(docNo));
    b.date->setDate(docDate);
    b.party->setText(partyCode);
    // The id travels in the tag because the box itself shows the code. An id of 0 or less is
    // stored as empty text, which reads back as 0.
    b.party->setProperty("tag", partyId > 0 ? QString::number(partyId) : QString());
    if (storedName) {
        b.partyList->setEditText(*storedName);
        return;
    }
    const int at = b.partyList->findData(partyId);
    b.partyList->setCurrentIndex(at);
    // findData gives -1 for a party that is not in the list. The text is emptied as well, so that
    // no earlier party's name stays beside this note's code.
    if (at < 0) b.partyList->setEditText(QString());
}

// True swallows the key, false lets the box have it, and nullopt leaves the decision to the
// caller's own filter.
std::optional<bool> noteHeaderKey(QObject* watched, QEvent* event, const QLineEdit* number,
                                  NumberKeys keys) {
    if (event->type() != QEvent::KeyPress) return std::nullopt;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return std::nullopt;
    const TypedKey key(static_cast<QKeyEvent*>(event));
    if (box == number) {
        // Digits wants exactly one character that is a digit: "7" passes the test, "/" does not.
        // Control keys and Enter get through whether or not they pass it.
        const bool allowed = keys == NumberKeys::Figures
                                 ? key.figure(false)
                                 : key.text.size() == 1 && key.text.at(0).isDigit();
        return !key.control && !key.enter && !allowed;
    }
    return headerKey(key, box, number, nullptr);
}

void loadNoteFromLinks(Session& session, Prompter& prompter, QWidget* window,
                       LinkLinesReceiver* receiver, int docId, const NoteLinkLoad& load,
                       NoteLink& link, bool& linesLinked) {
    long long chosen = 0;
    // Cleared before the picker opens, so that lines from an earlier run are not taken for lines
    // of this one.
    link.loaded = false;
    const LinkPick pick =
        openLinkPicker(session, prompter, window, receiver, load.party, docId, load.date,
                       QStringLiteral("Select name of Party."), chosen);
    if (pick == LinkPick::NoParty || pick == LinkPick::DefinitionsOpened) return;
    // Picking a definition is not enough: it may have brought no lines. In that case the caption,
    // the locks, the status and the earlier defId stay as they were.
    if (pick == LinkPick::Picked && link.loaded) {
        link.defId = chosen;
        for (QWidget* w : load.locked) {
            if (!w) continue;
            // Disabling alone would not last, as a new note unlocks the fields; the frame is told
            // to keep the box locked.
            DocumentFrame::keepLocked(w);
            w->setEnabled(false);
        }
        window->setWindowTitle(load.linkedCaption);
        link.status = QStringLiteral("2");
        linesLinked = true;
        if (load.focusLoaded) load.focusLoaded->setFocus();
        if (!load.focusAfterLoaded) return;
    }
    // Also reached when the picker brought nothing. After a load with focusAfterLoaded true, this
    // takes the focus over from focusLoaded.
    load.focusAfter->setFocus();
}

void takeLinkedLines(int count, const inventory::ChallanLinkHeader& header,
                     const StockNoteBoxes& boxes, NoteLink& link, bool& linesLinked) {
    // With no lines, `loaded` stays false, and loadNoteFromLinks then leaves the note unlinked.
    if (count <= 0) return;
    link.loaded = true;
    linesLinked = true;
    showShipment(header, boxes);
}

std::function<double(long long prdId)> noteClosingStock(Session& session, Prompter& prompter,
                                                        const QDateEdit* date, const bool* newDoc,
                                                        const long long* shownId) {
    // The date, the new mark and the shown id are read at every call, so one function serves the
    // window while these change. A new note passes id 0, having no saved issue of its own to
    // count.
    return [&session, &prompter, date, newDoc, shownId](long long prdId) {
        WriteResult told;
        const double stock =
            ChallanStock(session, date->date(), *newDoc ? 0 : *shownId).of(prdId, told);
        told.show(prompter);
        return stock;
    };
}

namespace {

// The commands named in `order` first, in that order, then the others as
// they were.
QList<DocCommandButton> inBarOrder(const QList<DocCommandButton>& commands,
                                   const QList<DocCommand>& order) {
    // Commands A, B, C, D with the order D, B give D, B, A, C. A command in `order` that the bar
    // lacks is skipped, and an empty order changes nothing.
    QList<DocCommandButton> named;
    QList<DocCommandButton> rest;
    for (DocCommand c : order)
        for (const DocCommandButton& b : commands)
            if (b.command == c) named << b;
    for (const DocCommandButton& b : commands)
        if (!order.contains(b.command)) rest << b;
    return named + rest;
}

}  // namespace

DocumentFrame* placeNoteFrame(QWidget* window, const QString& formName, const QString& caption,
                              int widthTwips, int heightTwips, const QString& printName,
                              const QString& closeName, const QList<DocCommand>& barOrder) {
    window->setObjectName(formName);
    window->setWindowTitle(caption);
    setStartingSize(window, widthTwips, heightTwips);
    auto* layout = new QVBoxLayout(window);
    QList<DocCommandButton> commands = DocumentFrame::defaultCommands();
    if (!closeName.isEmpty())
        for (DocCommandButton& b : commands)
            if (b.command == DocCommand::Close) b.name = closeName;
    // Print becomes the ninth command, so the default list must hold at least eight. The place
    // counts only for a command that barOrder does not name.
    commands.insert(8, {DocCommand::Print, printName, QStringLiteral("&Print")});
    auto* frame = new DocumentFrame(window, inBarOrder(commands, barOrder));
    layout->addWidget(frame);
    return frame;
}

QPushButton* addLinkCommand(QWidget* window, DocumentFrame* frame) {
    QPushButton* link =
        kit::button(window, QStringLiteral("CmdLink"), QStringLiteral("Load From Lin&k"));
    link->setAutoDefault(false);
    frame->extraButtons()->addWidget(link);
    return link;
}

// doc_ and the header boxes are still null after this. The derived window must create them before
// it calls bindCommands or finishWindow, which dereference doc_.
NoteWindow::NoteWindow(Session& session, const QString& formName, const QString& caption,
                       int heightTwips, const QString& printName, const QString& closeName,
                       NumberKeys numberKeys, QWidget* parent, const QList<DocCommand>& barOrder)
    : QWidget(parent),
      session_(session),
      prompter_(appPrompter()),
      frame_(placeNoteFrame(this, formName, caption, 11910, heightTwips, printName, closeName,
                            barOrder)),
      numberKeys_(numberKeys) {}

NoteWindow::~NoteWindow() {
    // The child controls are deleted by QWidget's destructor, after doc_ and partyFields_ are
    // gone, so they are detached here while both still exist.
    detachControls(this);
}

void NoteWindow::bindCommands(std::function<void(bool print)> save) {
    // The lambda calls the virtual onCommand when a command comes, so a derived window's override
    // is the one that answers.
    answerCommands(this, frame_, *doc_, std::move(save),
                   [this](DocCommand c) { return onCommand(c); });
}

void NoteWindow::finishWindow(std::function<void(bool print)> save) {
    bindCommands(std::move(save));
    installScreenKeys(this);
    askOnClose(this, *doc_);
}

bool NoteWindow::onCommand(DocCommand command) {
    return production::answerPdnCommand(
        command, *doc_, [this] { edit(); }, [this] { print(); }, [this] { showStoredNumber(); });
}

void NoteWindow::print() {
    // Printing goes by lngTrnId_, not by the boxes. If 15 was typed over the number of note 12 on
    // the screen, the box returns to 12 and note 12 is printed.
    showStoredNumber();
    production::printPdnDocument(session_, prompter_, docId(), lngTrnId_, this);
}

void NoteWindow::showStoredNumber() {
    showStoredDocNumber(session_, prompter_, lngTrnId_, TxtDocPrefix, TxtDocNo);
}

bool NoteWindow::eventFilter(QObject* watched, QEvent* event) {
    // The test asks whether there is an answer, not whether it is true: an answer of false also
    // ends here and lets the box take the key.
    if (auto done = noteHeaderKey(watched, event, TxtDocNo, numberKeys_)) return *done;
    return QWidget::eventFilter(watched, event);
}

}  // namespace hal

#include "moc_stock_note_screen.cpp"
