/*
 * Runs the debit entry window: it lays out the fields, reads them into a DebitEntry and shows one
 * back. Prefix, number, modes and closing go through a document controller, which buildController
 * supplies with callbacks into this window and the debit entry routines. lngEx1Id and lngPLAId
 * hold the keys of the entry on screen, and blnNew decides whether a save uses them or writes a
 * new entry. The controls must exist before buildController, and the controller before resetAll,
 * which the constructor calls last.
 */
#include "excise/debit_entry_screen.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "excise/excise_pickers_screen.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "security/passwords.h"
#include "trade/document_controller_screen.h"

namespace hal {

using namespace excise;

namespace {

const QString kQuitDebitEntry = QStringLiteral("Are you sure to Quit?");

// The pattern also accepts an empty box, which reads as 0 and is then refused by
// ValidateDebitEntry. The box owns the validator.
void takeDigits(QLineEdit* box) {
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    selectAllOnFocus(box);
}

// An amount box: two decimals at most, shown to the paisa when left.
void takeAmount(QLineEdit* box) {
    // Digits, one optional point and up to two decimals: "12", "12." and ".5" pass, a minus sign
    // or a third decimal does not.
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]{0,2}")), box));
    box->setAlignment(Qt::AlignRight);
    selectAllOnFocus(box);
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        // An empty box stays empty when left; amountOf reads it as zero.
        if (!box->text().isEmpty()) box->setText(FormatAmount(box->text().toDouble(), 2));
    });
}

Money amountOf(const QLineEdit* box) {
    return Money::fromDouble(box->text().trimmed().toDouble());
}

void showAmount(QLineEdit* box, Money m) {
    box->setText(FormatAmount(m.toDouble(), 2));
}

}  // namespace

frmExDbEn::frmExDbEn(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()) {
    setObjectName(QStringLiteral("frmExDbEn"));
    setWindowTitle(QStringLiteral("Excise Debit Entry"));
    auto* layout = new QVBoxLayout(this);
    // The frames stand a little closer than the style's gap: the entry fits
    // its 4170 twips.
    layout->setSpacing(4);

    fraHeader = kit::named<QGroupBox>(this, QStringLiteral("fraHeader"));
    using kit::FieldKind;
    // placeFields fills the member pointers passed by address, so the fields can be used only
    // after this call.
    kit::placeFields(
        fraHeader, new QGridLayout(fraHeader),
        {kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &TxtDocPrefix, 0, 1, "Prefix"}.limitedTo(
             20),
         {FieldKind::Text, "TxtDocNo", &TxtDocNo, 0, 3, "No"},
         {FieldKind::Date, "DTPDate", &DTPDate, 0, 5, "Date"},
         kit::FieldPlace{FieldKind::Text, "txtFrDocPref", &txtFrDocPref, 1, 1, "From Doc"}
             .limitedTo(20),
         {FieldKind::Text, "txtFrDocNo", &txtFrDocNo, 1, 2, {}, {}, 2},
         {FieldKind::Date, "DTPFrDate", &DTPFrDate, 1, 5},
         kit::FieldPlace{FieldKind::Text, "txtToDocPref", &txtToDocPref, 2, 1, "To Doc"}.limitedTo(
             20),
         {FieldKind::Text, "txtToDocNo", &txtToDocNo, 2, 2, {}, {}, 2},
         {FieldKind::Date, "DTPToDate", &DTPToDate, 2, 5}});
    // The entry's own prefix refuses the apostrophe; the invoices' prefixes
    // of the range take it as typed.
    kit::refuseApostrophe(TxtDocPrefix);
    for (QLineEdit* number : {TxtDocNo, txtFrDocNo, txtToDocNo}) takeDigits(number);
    layout->addWidget(fraHeader);

    auto* amounts = new QHBoxLayout;
    layout->addLayout(amounts);
    auto frameOf = [&](const QString& name, const QString& caption,
                       const QList<kit::FieldPlace>& fields) {
        auto* box = kit::named<QGroupBox>(this, name, caption);
        // The cast gives null for anything but a line edit, and takeAmount does not test for it,
        // so these frames may hold Text fields only.
        for (QWidget* amount : kit::placeFields(box, new QGridLayout(box), fields))
            takeAmount(qobject_cast<QLineEdit*>(amount));
        amounts->addWidget(box);
    };
    frameOf(QStringLiteral("fraExcise"), QStringLiteral("Excise"),
            {{FieldKind::Text, "txtExcise", &txtExcise, 0, 1, "Excise Duty"},
             {FieldKind::Text, "txtEcess", &txtEcess, 1, 1, "Education Cess"},
             {FieldKind::Text, "txtHecess", &txtHecess, 2, 1, "S and H Edu Cess"}});
    frameOf(QStringLiteral("fraPLA"), QStringLiteral("PLA"),
            {{FieldKind::Text, "txtPLAExd", &txtPLAExd, 0, 1, "Excise Duty"},
             {FieldKind::Text, "txtPLAEcess", &txtPLAEcess, 1, 1, "Education Cess"},
             {FieldKind::Text, "txtPLAHecess", &txtPLAHecess, 2, 1, "S and H Edu Cess"}});

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // The ampersand marks the Alt key of each button. The letters have to differ, which is why
    // Search uses R and Close uses L beside Save and Cancel.
    auto add = [&](const char* name, const char* caption) {
        QPushButton* b = kit::button(this, QString::fromLatin1(name), QString::fromLatin1(caption));
        buttons->addWidget(b);
        return b;
    };
    CmdNew = add("CmdNew", "&New");
    CmdEdit = add("CmdEdit", "&Edit");
    CmdSave = add("CmdSave", "&Save");
    CmdDelete = add("CmdDelete", "&Delete");
    CmdSearch = add("CmdSearch", "Sea&rch");
    CmdCancel = add("CmdCancel", "&Cancel");
    CmdClose = add("CmdClose", "C&lose");
    // Has to come before askOnClose and resetAll, which both use doc_. The click handlers reach it
    // only when a button is pressed.
    buildController();
    connect(CmdNew, &QPushButton::clicked, this, [this] {
        doc_->newDocument();
        // Set after newDocument, because headerReset, which the clear callback runs, puts the flag
        // back to false.
        blnNew = true;
    });
    connect(CmdEdit, &QPushButton::clicked, this, [this] { editEntry(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { saveEntry(); });
    connect(CmdDelete, &QPushButton::clicked, this, [this] { doc_->remove(); });
    connect(CmdSearch, &QPushButton::clicked, this, [this] { searchEntry(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { doc_->cancel(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { closeDocumentWindow(this, *doc_); });
    skipLeaveChecks(CmdCancel);
    skipLeaveChecks(CmdClose);
    // The date is fitted only while Save is enabled, that is, while an entry can be saved;
    // otherwise it stays as it is. ValidateDebitEntry fits it once more at the save.
    fitOnLeaving(DTPDate, [this](const QDate& d) {
        return CmdSave->isEnabled()
                   ? FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, d, prompter_)
                   : d;
    });
    kit::tabChain({TxtDocPrefix, TxtDocNo,    DTPDate,      txtFrDocPref, txtFrDocNo, DTPFrDate,
                   txtToDocPref, txtToDocNo,  DTPToDate,    txtExcise,    txtEcess,   txtHecess,
                   txtPLAExd,    txtPLAEcess, txtPLAHecess, CmdNew,       CmdEdit,    CmdSave,
                   CmdDelete,    CmdSearch,   CmdCancel,    CmdClose});

    kit::place(this, 1000, 1000, 7275, 4170);
    closeOnEscape(this);
    askOnClose(this, *doc_);
    resetAll();
}

frmExDbEn::~frmExDbEn() = default;

// The entry's numbering, guards and modes run on the document controller;
// its command bar is its own.
void frmExDbEn::buildController() {
    DocumentKind k;
    k.formName = objectName();
    k.caption = windowTitle();
    // The WriteResult the controller offers is left unused in this and the next two callbacks:
    // shownRead gives the read its own result and the prompter, so a failure is told here and not
    // a second time by the controller.
    k.proposedPrefix = [this](WriteResult&) {
        return shownRead(prompter_,
                         [&](WriteResult& st) { return proposedDebitEntryPrefix(session_, st); });
    };
    k.nextNumber = [this](const QString& prefix, WriteResult&) {
        return shownRead(prompter_,
                         [&](WriteResult& st) { return nextDebitEntryNo(session_, prefix, st); });
    };
    k.find = [this](const QString& prefix, long long number, WriteResult&) {
        return shownRead(prompter_, [&](WriteResult& st) {
            return findDebitEntry(session_, prefix, number, st);
        });
    };
    // A number not on file begins a new entry unasked.
    k.asksToAdd = false;
    // The id is tested first, so no password is asked for when no entry is on screen.
    k.mayEdit = [this](long long id, WriteResult&) {
        return id > 0 && CheckEditDeletePassword(session_, prompter_);
    };
    k.password = [this] { return lngEx1Id > 0 && CheckEditDeletePassword(session_, prompter_); };
    k.erase = [this](long long id, WriteResult&) {
        const WriteResult deleted = DeleteDebitEntry(session_, id);
        if (!deleted.deletedMeanwhile) deleted.show(prompter_);
        return true;  // the window resets whatever the delete found
    };
    k.deleteQuestion = kDeleteDebitEntryQuestion;
    k.deleteDefaultsToNo = true;
    k.closeQuestion = kQuitDebitEntry;
    k.closeTitle = QStringLiteral("Question");
    k.closeDefaultsToNo = true;

    DocumentWindowParts parts(this, nullptr, TxtDocPrefix, TxtDocNo, DTPDate);
    parts.ownNewButton = CmdNew;
    // The number is looked up whatever it is left for: in the idle window the
    // next control after it is New.
    parts.shown = [this] { return lngEx1Id; };
    parts.show = [this](long long id) {
        // When the entry cannot be loaded, the mode and the buttons stay as they were. Edit and
        // Delete are opened here because headerReset leaves them out.
        if (!ShowEntry(id)) return;
        doc_->setMode(DocMode::Showing);
        for (QPushButton* b : {CmdEdit, CmdDelete, CmdSearch}) b->setEnabled(true);
    };
    parts.clear = [this] {
        ClearControls(this);
        headerReset();
    };
    parts.cancel = [this] {
        // The key is dropped before the reset, so the shown callback no longer reports the
        // cancelled entry.
        lngEx1Id = 0;
        resetAll();
    };
    parts.unlocksOnNew = true;
    // A new entry takes the number as typed; the save may still store another, which comes back in
    // e.docNo.
    parts.newNumber = [](const QString& typed) { return typed; };
    parts.markNew = [this](bool isNew) {
        if (isNew) {
            // With the key at 0 the window no longer stands for a saved entry, and the dates start
            // from the session's defaults.
            lngEx1Id = 0;
            SetDefaultDates(this, session_);
        }
        blnNew = isNew;
    };
    // An entry being entered takes no other command than Save, Cancel and
    // Close, and keeps its number; an edit opens the fields first.
    parts.modeShown = [this](DocMode mode) {
        // Unlocking comes before the loop, since afterwards it could open again the very controls
        // the loop disables.
        if (mode == DocMode::Edit) UnlockControls(this);
        if (mode == DocMode::New || mode == DocMode::Edit)
            for (QWidget* w :
                 QList<QWidget*>{CmdNew, CmdEdit, CmdDelete, CmdSearch, TxtDocPrefix, TxtDocNo})
                w->setEnabled(false);
    };
    parts.picker = [this] { return PickDebitEntry(session_, prompter_, this); };
    parts.reshowsWhenNonePicked = true;
    doc_ = bindDocumentController(std::move(k), parts, prompter_);
}

// --- states

void frmExDbEn::headerReset() {
    // The frame is enabled first, because Qt keeps the children of a disabled frame disabled
    // whatever their own setting. Save, Edit and Delete are left out of the list below. lngEx1Id
    // is not touched here; the cancel callback and a finished save zero it themselves.
    fraHeader->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(TxtDocPrefix), static_cast<QWidget*>(TxtDocNo),
                       static_cast<QWidget*>(CmdNew), static_cast<QWidget*>(CmdClose),
                       static_cast<QWidget*>(CmdSearch), static_cast<QWidget*>(CmdCancel)})
        w->setEnabled(true);
    lngPLAId = 0;
    blnNew = false;
    doc_->proposePrefix().show(prompter_);
}

// Idle: the header open, everything else locked and empty.
void frmExDbEn::resetAll() {
    // The order matters: the lock closes the whole window, and headerReset then opens the header
    // and its buttons again. The default dates follow the clearing, which would otherwise undo
    // them, and the focus comes last because a disabled box cannot take it.
    doc_->setMode(DocMode::Idle);
    ClearControls(this);
    ClearAndLockControls(this);
    headerReset();
    SetDefaultDates(this, session_);
    TxtDocPrefix->setFocus();
}

// --- showing

bool frmExDbEn::ShowEntry(long long ex1Id) {
    const auto e =
        shownRead(prompter_, [&](WriteResult& st) { return LoadDebitEntry(session_, ex1Id, st); });
    // Tested before any field is filled, so a failed load leaves the screen and the keys as they
    // were.
    if (!e) return false;
    lngEx1Id = e->ex1Id;
    lngPLAId = e->plaId;
    TxtDocPrefix->setText(e->docPref);
    TxtDocNo->setText(QString::number(e->docNo));
    DTPDate->setDate(e->docDate);
    txtFrDocPref->setText(e->frDocPref);
    txtFrDocNo->setText(QString::number(e->frDocNo));
    txtToDocPref->setText(e->toDocPref);
    txtToDocNo->setText(QString::number(e->toDocNo));
    // A range date that is missing in the row leaves its box at the date it already shows.
    if (e->frDate.isValid()) DTPFrDate->setDate(e->frDate);
    if (e->toDate.isValid()) DTPToDate->setDate(e->toDate);
    // setText does not raise editingFinished, so the amounts are formatted here and not by the
    // handler from takeAmount.
    showAmount(txtExcise, e->cenvat.ex);
    showAmount(txtEcess, e->cenvat.et);
    showAmount(txtHecess, e->cenvat.he);
    showAmount(txtPLAExd, e->pla.ex);
    showAmount(txtPLAEcess, e->pla.et);
    showAmount(txtPLAHecess, e->pla.he);
    return true;
}

DebitEntry frmExDbEn::entryFromScreen() const {
    DebitEntry e;
    // Zero keys mark the entry as new for the save; an edit passes the keys that ShowEntry stored.
    e.ex1Id = blnNew ? 0 : lngEx1Id;
    e.plaId = blnNew ? 0 : lngPLAId;
    e.docPref = TxtDocPrefix->text();
    // Text that is empty or too large for a long long reads as 0: a number of 20 digits, say, is
    // refused as if none had been entered.
    e.docNo = TxtDocNo->text().trimmed().toLongLong();
    e.docDate = DTPDate->date();
    e.frDocPref = txtFrDocPref->text();
    e.frDocNo = txtFrDocNo->text().trimmed().toLongLong();
    e.toDocPref = txtToDocPref->text();
    e.toDocNo = txtToDocNo->text().trimmed().toLongLong();
    e.frDate = DTPFrDate->date();
    e.toDate = DTPToDate->date();
    e.cenvat = {amountOf(txtExcise), amountOf(txtEcess), amountOf(txtHecess)};
    e.pla = {amountOf(txtPLAExd), amountOf(txtPLAEcess), amountOf(txtPLAHecess)};
    return e;
}

// --- commands

void frmExDbEn::editEntry() {
    WriteResult told;
    const bool editing = doc_->edit(told);
    // Shown before the test, so the user learns why an edit was turned down.
    told.show(prompter_);
    if (!editing) return;
    blnNew = false;
    DTPDate->setFocus();
}

void frmExDbEn::saveEntry() {
    DebitEntry e = entryFromScreen();
    const std::optional<Refusal> refusal =
        shownRead(prompter_, [&](WriteResult& st) { return ValidateDebitEntry(session_, e, st); });
    // The box takes the fitted date even when the entry is refused for another reason, so screen
    // and entry agree.
    if (e.docDate != DTPDate->date()) DTPDate->setDate(e.docDate);
    if (refusal) {
        showRefusal(this, prompter_, *refusal);
        return;
    }
    // Kept aside because a successful post overwrites e.docNo with the number stored.
    const long long typedNo = e.docNo;
    const DebitEntryPosted posted = PostDebitEntry(session_, e);
    posted.told.show(prompter_);
    if (!posted.saved) {
        // An entry deleted meanwhile: nothing was written and the window resets.
        if (!blnNew && shownRead(prompter_, [&](WriteResult& st) {
                           return LoadDebitEntry(session_, lngEx1Id, st);
                       }) == std::nullopt)
            resetAll();
        return;
    }
    if (e.docNo != typedNo) TxtDocNo->setText(QString::number(e.docNo));
    lngEx1Id = 0;
    resetAll();
}

void frmExDbEn::searchEntry() {
    // Once find returns, the key and the mode together tell whether an entry is on screen; with
    // none, New stays as it was.
    doc_->find();
    // An entry found takes no New.
    if (lngEx1Id > 0 && doc_->mode() != DocMode::Idle) CmdNew->setEnabled(false);
}

}  // namespace hal

#include "moc_debit_entry_screen.cpp"
