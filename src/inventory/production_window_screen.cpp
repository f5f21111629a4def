/*
 * Provides what the production windows share: the header boxes, the extra field grid, the net
 * label, the commands, and the link to the document controller. A derived constructor places its
 * fields, calls setUpHeader, builds its line grid and ends with finishWindow, which leaves the
 * window idle. From then on the controller and the buttons call back into show, clear, cancel,
 * edit, print and save, and these reach the derived window through its overrides. lngTrnId_ holds
 * the id of the document shown, 0 for none, and blnNewDoc_ decides whether a save adds or
 * replaces.
 */
#include "inventory/production_window_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/dates.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "inventory/stock_note_screen.h"
#include "links/link_guards.h"
#include "platform/control_kit.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/document_print_screen.h"
#include "security/passwords.h"
#include "store/docstore.h"
#include "trade/document_controller_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_kind.h"

namespace hal::production {

namespace {

// Starts from the common trade document kind and replaces what differs here. The kind's own
// password entry is emptied because mayChange below asks for the password itself.
DocumentKind pdnDocumentKind(Session& session, Prompter& prompter, int docId,
                             const QString& formName, const QString& caption) {
    DocumentKind k = tradeDocumentKind(session, prompter, [docId] { return docId; });
    k.formName = formName;
    k.caption = caption;
    k.addQuestion = QStringLiteral("Do you want to add new Document?");
    k.noRecordsTitle = QStringLiteral("Search DC");
    k.lastOfSeries = QStringLiteral("Last DC of the series");
    k.firstOfSeries = QStringLiteral("First DC of the series");
    k.password = {};
    k.consumed = {};
    // An automatic entry is refused before the password is asked, so nobody types one in vain. The
    // lambda keeps bare pointers to the session and the prompter, which must therefore outlive the
    // controller holding it.
    auto mayChange = [s = &session, p = &prompter, docId](long long spId, bool deleting) {
        if (isAutoEntry(*s, spId, docId)) {
            p->message(kAutoEntryRefusal, QStringLiteral("Help message"), MsgIcon::Information);
            return false;
        }
        if (!CheckEditDeletePassword(*s, *p)) return false;
        // Links to other documents are checked here for a delete; an edit is allowed as soon as
        // the password check passes.
        if (!deleting) return true;
        const WriteResult st = linksAllowChange(*s, spId, docId, kStatusNormal, BaseChange::Delete);
        st.show(*p);
        return st.ok;
    };
    k.mayEdit = [mayChange](long long id, WriteResult&) { return mayChange(id, false); };
    k.mayDelete = [mayChange](long long id, WriteResult&) { return mayChange(id, true); };
    k.deleteQuestion = QStringLiteral("Are you sure to delete this Document?");
    k.closeDefaultsToNo = true;
    return k;
}

// The column order, with name 1, value 2, field id 3 and valid 4, is the one pdnExtraGridValues
// reads back, so the two must change together.
void fillPdnExtraGrid(EntryGrid* grid, const QList<PdnExtraField>& extras) {
    grid->setRows(int(extras.size()));
    for (int r = 0; r < extras.size(); ++r) {
        grid->setText(r, 1, extras[r].name);
        grid->setText(r, 2, extras[r].value);
        grid->setText(r, 3, QString::number(extras[r].fldId));
        grid->setText(r, 4, extras[r].valid);
    }
}

QStringList pdnListOf(const Session& s, const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    QSqlQuery q = runQuery(s.cnMst, sql, values);
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace

// True means the command was dealt with here; false leaves it to the caller. Delete puts the saved
// number back first, so the boxes match the document the controller is about to remove.
bool answerPdnCommand(DocCommand command, DocumentController& controller,
                      const std::function<void()>& edit, const std::function<void()>& print,
                      const std::function<void()>& showNumber) {
    switch (command) {
        case DocCommand::Edit:
            edit();
            return true;
        case DocCommand::Print:
            print();
            return true;
        case DocCommand::Delete:
            showNumber();
            controller.remove();
            return true;
        default:
            return false;
    }
}

void printPdnDocument(Session& session, Prompter& prompter, int docId, long long spId,
                      QWidget* parent) {
    RptVOKBill dialog(session, EntryDocumentRequest{docId, spId, {}}, prompter, parent);
    dialog.exec();
}

// Turns the grid back into fields at save time, as the grid is where typed values are held. A
// field with id 7 was written as the text 7 in column 3 and comes back as the number 7.
QList<PdnExtraField> pdnExtraGridValues(const EntryGrid* grid) {
    QList<PdnExtraField> out;
    for (int r = 0; r < grid->rows(); ++r)
        out << PdnExtraField{grid->text(r, 3).toLongLong(), grid->text(r, 1), grid->text(r, 2),
                             grid->text(r, 4)};
    return out;
}

PdnWindow::PdnWindow(Session& session, int docId, const QString& formName, const QString& caption,
                     int widthTwips, int heightTwips, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()), docId_(docId) {
    // Only the frame and the settings are made here. The header and the line grid belong to the
    // derived constructor, and a virtual call made at this point would not reach its overrides.
    frame_ = placeNoteFrame(this, formName, caption, widthTwips, heightTwips,
                            QStringLiteral("cmdPrint"));
    settings_ = shownRead(
        prompter_, [&](WriteResult& told) { return readPdnSettings(session_, docId, told); });
}

PdnWindow::~PdnWindow() {
    // Runs while the child controls still exist; QWidget deletes them later, in its own
    // destructor.
    detachControls(this);
}

// To be called once, when the derived window is complete. buildController sets doc_, which the
// next steps dereference, and the closing cancel() clears the window through the derived
// overrides.
void PdnWindow::finishWindow(std::function<WriteResult(long long spId)> erase) {
    buildController(std::move(erase));
    answerCommands(
        this, frame_, *doc_, [this](bool print) { save(print); },
        [this](DocCommand c) { return onCommand(c); });
    installScreenKeys(this);
    askOnClose(this, *doc_);
    cancel();
}

// Rows 0 and 1 of the header are used up here, so a derived window adds its own fields from row 2
// on. The members stay unset until the list is placed.
QList<kit::FieldPlace> PdnWindow::headFields() {
    using kit::FieldKind;
    return {
        kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &TxtDocPrefix, 0, 1, "Prefix", "lblPrefix"}
            .limitedTo(20),
        {FieldKind::Text, "TxtDocNo", &TxtDocNo, 0, 3, "No", "lblNo"},
        {FieldKind::Date, "DTPDate", &DTPDate, 0, 5, "Date", "lblDate"},
        {FieldKind::Text, "TxtParty", &TxtParty, 1, 1, "Party", "lblParty"},
        {FieldKind::EditList, "CboParty", &CboParty, 1, 2, {}, {}, 4},
    };
}

// Needs the header fields placed already. The apostrophe is refused in eventFilter, so a box named
// in refusingApostrophe must also have its keys filtered, through boxes or through the party list.
void PdnWindow::setUpHeader(const QList<QLineEdit*>& boxes, const QStringList& partyGroups,
                            const QList<const QLineEdit*>& refusingApostrophe) {
    for (QLineEdit* box : boxes) {
        selectAllOnFocus(box);
        box->installEventFilter(this);
    }
    refusingApostrophe_ = refusingApostrophe;
    // Keys typed into the party's open list meet the party's line box rules.
    kit::filterTyping(CboParty, this);
    fillAccountLists(session_, partyGroups, {CboParty});
    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    // The list offers the party groups; either box takes any account of the
    // company.
    partyFields_->addAccount(TxtParty, CboParty, sales::AccountRole::AnyAccount);
    dropDownOnFocus(CboParty);
    connectDocumentDates(this, session_, prompter_, DTPDate, nullptr, nullptr);

    fgExtra = new EntryGrid(frame_->footerArea());
    fgExtra->setObjectName(QStringLiteral("fgExtra"));
    fgExtra->setFormatString(
        QStringLiteral("Sr.|Field Name                             |Field Value                    "
                       "                "
                       "|Field Id|Valid"));
    // The id and valid columns are hidden but must stay in the grid, since a save reads them back
    // from there.
    fgExtra->setColumnHidden(3, true);
    fgExtra->setColumnHidden(4, true);
    fgExtra->setKeepsEmptyLastRow(false);
    setUpExtraGrid(fgExtra, prompter_);
    frame_->footerLayout()->addWidget(fgExtra, 0, 0, 2, 1);

    auto* caption = new QLabel(QStringLiteral("Net"), frame_->footerArea());
    caption->setObjectName(QStringLiteral("lblNetCaption"));
    frame_->footerLayout()->addWidget(caption, 0, 1);
    LblNet = new QLabel(frame_->footerArea());
    LblNet->setObjectName(QStringLiteral("LblNet"));
    LblNet->setProperty("tag", QStringLiteral("val"));
    LblNet->setMinimumWidth(100);
    LblNet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    frame_->footerLayout()->addWidget(LblNet, 0, 2);
}

void PdnWindow::buildController(std::function<WriteResult(long long spId)> erase) {
    DocumentKind kind = pdnDocumentKind(session_, prompter_, docId_, objectName(), windowTitle());
    // A failed delete is shown here at once, and the controller gets just the yes or no; the
    // result it offers for notes is left unused.
    kind.erase = [this, erase = std::move(erase)](long long id, WriteResult&) {
        const WriteResult st = erase(id);
        ShowSaveFailure(st, prompter_);
        return st.ok;
    };
    DocumentWindowParts w = stockNoteParts(session_, prompter_, docId_, this, frame_, TxtDocPrefix,
                                           TxtDocNo, DTPDate, [this] { return lngTrnId_; });
    w.show = [this](long long id) { showDocument(id); };
    // ClearControls has to come first, because resetScreen proposes a prefix that would otherwise
    // be wiped. Unlike cancel(), this leaves the mode alone.
    w.clear = [this] {
        ClearControls(this);
        resetScreen();
    };
    w.cancel = [this] { cancel(); };
    // The derived window has its turn before Edit and Delete are switched off for Idle, so that
    // switching off has the last word.
    w.modeShown = [this](DocMode mode) {
        frame_->button(DocCommand::Print)->setEnabled(mode == DocMode::Showing);
        fgExtra->setEnabled(mode == DocMode::New || mode == DocMode::Edit);
        modeShown(mode);
        if (mode == DocMode::Idle) {
            frame_->button(DocCommand::Edit)->setEnabled(false);
            frame_->button(DocCommand::Delete)->setEnabled(false);
        }
    };
    w.markNew = [this](bool isNew) { blnNewDoc_ = isNew; };
    // Brings a typed number to plain whole form: 0012 becomes 12.
    w.newNumber = [](const QString& typed) {
        return QString::number(qRound64(postext::valueOf(typed)));
    };
    w.numberLeftForNew = true;
    doc_ = bindDocumentController(std::move(kind), w, prompter_, [this](DocumentScreen& screen) {
        screen.numberEmptied = [this] {
            TxtDocPrefix->clear();
            ClearControls(this);
            resetScreen();
        };
        // A search keeps the empty boxes of no document.
        screen.pick = [this] {
            if (lngTrnId_ > 0) showStoredNumber();
            blnNewDoc_ = false;
            return pickSavedDocument(session_, docId_, prompter_, this);
        };
    });
}

// The window ready for the next entry, its lines and extra fields emptied,
// its prefix proposed.
void PdnWindow::resetScreen() {
    // Editors are closed before the grids are emptied, so none stays open over a cell that is
    // being replaced.
    Fg()->closeEditor();
    fgExtra->closeEditor();
    lngTrnId_ = 0;
    blnNewDoc_ = false;
    clearOwn();
    fillPdnExtraGrid(fgExtra, pdnExtraFields(session_, docId_));
    TxtDocPrefix->setText(shownRead(prompter_, [&](WriteResult& st) {
        return docStoreOf(session_).proposedPrefix(session_.intSelNewId, session_.intSelOldId,
                                                   docId_, st);
    }));
    // cancel() locks the controls before it resets, so these two are opened again: a number can
    // then be typed in the idle window.
    for (QWidget* w : {static_cast<QWidget*>(TxtDocNo), static_cast<QWidget*>(TxtDocPrefix)})
        w->setEnabled(true);
}

// Also the window's first state and its state after a save. The lock must precede resetScreen,
// which reopens the number and prefix boxes.
void PdnWindow::cancel() {
    ClearControls(this);
    ClearAndLockControls(this);
    resetScreen();
    doc_->setMode(DocMode::Idle);
}

void PdnWindow::showStoredNumber() {
    showStoredDocNumber(session_, prompter_, lngTrnId_, TxtDocPrefix, TxtDocNo);
}

// Edit, Print and Delete (after the saved number is put back).
bool PdnWindow::onCommand(DocCommand command) {
    return answerPdnCommand(
        command, *doc_, [this] { edit(); }, [this] { print(); }, [this] { showStoredNumber(); });
}

void PdnWindow::edit() {
    // A refused edit changes nothing. Once allowed, blnNewDoc_ is cleared so that the save
    // replaces the shown document instead of adding one.
    if (!editDocument(*doc_, {})) return;
    blnNewDoc_ = false;
    editBegun();
    showStoredNumber();
    DTPDate->setFocus();
}

void PdnWindow::print() {
    showStoredNumber();
    printPdnDocument(session_, prompter_, docId_, lngTrnId_, this);
}

void PdnWindow::save(bool print) {
    // No cell may still be in an editor when the lines and extra fields are read for saving.
    Fg()->closeEditor();
    fgExtra->closeEditor();
    blnSaved_ = false;
    // The date is adjusted before checkAndSave reads it from the box. An invalid answer leaves the
    // typed date standing, and the save goes on.
    const QDate fitted =
        FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, DTPDate->date(), prompter_);
    if (fitted.isValid() && fitted != DTPDate->date()) DTPDate->setDate(fitted);
    const std::optional<PdnSaved> saved = checkAndSave(blnNewDoc_ ? 0 : lngTrnId_);
    // Nothing to tell here: the derived window has already shown why it refused. The entry stays
    // on screen to be corrected, as it also does after a failed save below.
    if (!saved) return;
    saved->told.show(prompter_);
    if (!saved->saved) {
        saveFailed();
        return;
    }
    blnSaved_ = true;
    // The controller gets the prefix and number from the save's result, not from the boxes, which
    // cancel() is about to clear.
    doc_->saved(saved->docPref, saved->docNo);
    cancel();
    TxtDocPrefix->setFocus();
    // By now cancel() has set lngTrnId_ to 0, so printing uses the id returned by the save.
    if (print) printPdnDocument(session_, prompter_, docId_, saved->spId, this);
}

void PdnWindow::beginShowing(long long spId, const QString& docPref, long long docNo,
                             const QDate& date) {
    // First half of showing a document: the derived window fills its own controls next and
    // finishes with endShowing. Clearing must come before the filling.
    ClearControls(this);
    lngTrnId_ = spId;
    blnNewDoc_ = false;
    TxtDocPrefix->setText(docPref);
    TxtDocNo->setText(QString::number(docNo));
    DTPDate->setDate(date);
}

void PdnWindow::showParty(const QString& code, long long partyId) {
    TxtParty->setText(code);
    TxtParty->setProperty("tag", partyId > 0 ? QString::number(partyId) : QString());
    // The list holds the party groups only, while the box takes other accounts too. For such an
    // account findData gives -1, and the name is emptied so that no earlier party's name stands
    // beside the new code.
    const int at = CboParty->findData(partyId);
    CboParty->setCurrentIndex(at);
    if (at < 0) CboParty->setEditText(QString());
}

void PdnWindow::endShowing(const QList<PdnExtraField>& extras) {
    fillPdnExtraGrid(fgExtra, extras);
    // The mode is set last, as it switches the buttons and the extra grid for a document already
    // filled in.
    doc_->setMode(DocMode::Showing);
}

void PdnWindow::sayOfLine(const QString& text) {
    prompter_.message(text, kPdnValidationTitle, MsgIcon::Information);
}

bool PdnWindow::deleteProductAsked() {
    return prompter_.message(QStringLiteral("Are you sure to delete the product?"), kAppTitle,
                             MsgIcon::Question, MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes;
}

QStringList PdnWindow::productNames() const {
    // Products are limited to the session's intSelNewId, whereas unitNames takes the whole unit
    // table.
    return pdnListOf(session_,
                     QStringLiteral("Select PrdName from PrdMst where NewId = ? Order By PrdName"),
                     {session_.intSelNewId});
}

QStringList PdnWindow::unitNames() const {
    return pdnListOf(session_, QStringLiteral("Select UnitSName from UnitMst Order By UnitSName"));
}

// The keys of the header: the window's own first, then no quote, the series
// on PageUp and PageDown in the prefix, only digits in the number.
bool PdnWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::KeyPress && box) {
        const TypedKey key(static_cast<QKeyEvent*>(event));
        // An answer from ownKey settles the key, true swallowing it and false letting it through;
        // with no answer the rules below apply.
        if (auto done = ownKey(box, key)) return *done;
        // The first character of the key's text decides: 7 passes, a is swallowed. Enter, control
        // combinations and keys without text go on to the box.
        if (box == TxtDocNo && !key.control && !key.enter && !key.text.isEmpty() &&
            !key.text.at(0).isDigit())
            return true;
        if (key.text == QLatin1String("'")) return refusingApostrophe_.contains(box);
    }
    return QWidget::eventFilter(watched, event);
}

bool tellPdnRefusal(const WriteResult& told, const std::optional<Refusal>& refusal,
                    Prompter& prompter) {
    // The notes come out first, even when the entry is refused. True means there was no refusal,
    // so a caller may go on.
    told.show(prompter);
    if (refusal) showRefusal(nullptr, prompter, *refusal);
    return !refusal;
}

}  // namespace hal::production

#include "moc_production_window_screen.cpp"
