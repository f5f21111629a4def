/*
 * Ties a voucher window's prefix and number boxes to a document controller, and gives such windows
 * their command buttons, closing question, date fitting and account look-ups. VoucherNumbers hands
 * the controller the session reads and the window's hooks, then passes it the boxes' leaving, the
 * walk and the search, first bringing it into the frame's mode. The session, kind, frame, shown id
 * and new-voucher flag stay the caller's and are used long after construction, so they must
 * outlive the object. The account look-ups keep an account's id in a field's "tag" property and
 * share a busy flag that stops them from running inside one another.
 */
#include "vouchers/voucher_numbers_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>

#include "core/dates.h"
#include "core/positional_text.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/date_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "trade/document_controller_screen.h"
#include "vouchers/voucher_save.h"

namespace hal::vouchers {

QList<DocCommandButton> voucherCommandButtons(bool walks) {
    QList<DocCommandButton> c = {
        {DocCommand::New, QStringLiteral("cmdVchr0"), QStringLiteral("&New")},
        {DocCommand::Edit, QStringLiteral("cmdVchr1"), QStringLiteral("&Edit")},
        {DocCommand::Delete, QStringLiteral("cmdVchr2"), QStringLiteral("&Delete")},
        {DocCommand::Search, QStringLiteral("cmdVchr3"), QStringLiteral("Sea&rch")},
        {DocCommand::Print, QStringLiteral("cmdVchr4"), QStringLiteral("&Print")},
        {DocCommand::SaveAndPrint, QStringLiteral("cmdVchr5"), QStringLiteral("S&a&ve && Print")},
        {DocCommand::Save, QStringLiteral("cmdVchr6"), QStringLiteral("&Save")},
        {DocCommand::Cancel, QStringLiteral("cmdVchr7"), QStringLiteral("&Cancel")},
        {DocCommand::Close, QStringLiteral("cmdVchr8"), QStringLiteral("C&lose")},
    };
    // The walk buttons come last, so the numbered commands keep their places with or without them.
    // The up arrow means Next and the down arrow Previous.
    if (walks) {
        c << DocCommandButton{DocCommand::Next, QStringLiteral("cmdUp"), QStringLiteral("\u25B2")};
        c << DocCommandButton{DocCommand::Previous, QStringLiteral("cmdDown"),
                              QStringLiteral("\u25BC")};
    }
    return c;
}

// Any answer but Yes leaves the screen open, whichever buttons the caller offers.
void askToCloseVoucher(QWidget* screen, Prompter& prompter, MsgButtons buttons) {
    if (prompter.message(kVoucherQuitQuestion, kAppTitle, MsgIcon::Question, buttons) ==
        MsgAnswer::Yes)
        closeScreenAsked(screen);
}

void fitDateOnLeave(QDateEdit* date, const DocumentFrame* frame, Session& session,
                    Prompter& prompter) {
    // The check runs at each later leave, so frame, session and prompter must live as long as the
    // date box uses it. Outside an edit the date comes back unchanged.
    fitOnLeaving(date, [frame, &session, &prompter](const QDate& d) {
        return frame->isEditing() ? FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, d, prompter)
                                  : d;
    });
}

// A widget without the property, or with an empty one, gives 0, which stands for no account.
long long tagOf(const QWidget* w) {
    return w->property("tag").toLongLong();
}

void setTag(QWidget* w, long long id) {
    // An id of 0 or less is stored as an empty text, which tagOf reads back as 0; 42 is stored as
    // "42".
    w->setProperty("tag", id > 0 ? QVariant(QString::number(id)) : QVariant(QString()));
}

namespace {

// A refused account is no longer the fields' account.
void dropAccount(QLineEdit* code, QWidget* name) {
    setTag(code, 0);
    setTag(name, 0);
}

}  // namespace

// An account counts as taken only when it is found and `take` agrees; a `take` that returns false
// is refused just like an unknown code, but without a message from here. An empty code changes
// nothing, unlike an empty name in lookUpAccountName.
AccountLookUp lookUpAccountCode(Session& session, Prompter& prompter, QLineEdit* code,
                                const QStringList& only, const QStringList& except, bool& busy,
                                const TakeAccount& take) {
    if (busy || code->text().trimmed().isEmpty()) return AccountLookUp::Untouched;
    // The message or `take` may move the focus and set off a look-up again; that inner call finds
    // the flag set and returns Untouched.
    busy = true;
    const auto a = shownRead(prompter, [&](WriteResult& st) {
        return findAccount(session, AccountBy::Code, code->text(), only, except, st);
    });
    bool taken = false;
    if (!a)
        prompter.message(kNoAccountWithCode, kTitleValidation, MsgIcon::Exclamation);
    else
        taken = take(*a);
    busy = false;
    if (taken) return AccountLookUp::Taken;
    // The id the code box held goes: the group its list holds follows it.
    setTag(code, 0);
    // The refused code stays, selected, so that the next typing replaces it.
    code->selectAll();
    return AccountLookUp::Refused;
}

AccountLookUp lookUpAccountName(Session& session, Prompter& prompter, QLineEdit* code,
                                QComboBox* name, const QStringList& only, const QStringList& except,
                                bool& busy, const TakeAccount& take) {
    // Tested before the empty name, so that a call from within another look-up cannot clear the
    // fields.
    if (busy) return AccountLookUp::Untouched;
    // Emptying the name is a valid answer: the code and both ids go with it, and Emptied tells the
    // caller so.
    if (name->currentText().trimmed().isEmpty()) {
        code->clear();
        dropAccount(code, name);
        return AccountLookUp::Emptied;
    }
    busy = true;
    const auto a = shownRead(prompter, [&](WriteResult& st) {
        return findAccount(session, AccountBy::Name, name->currentText(), only, except, st);
    });
    bool taken = false;
    if (!a)
        prompter.message(kNoAccountWithName, kTitleValidation, MsgIcon::Exclamation);
    else
        taken = take(*a);
    busy = false;
    if (taken) return AccountLookUp::Taken;
    // Both ids go while the typed name stays, so a text in the box does not prove that an account
    // is held.
    dropAccount(code, name);
    return AccountLookUp::Refused;
}

// Only Refused fails the check; Emptied and Untouched pass, so a field may be left without an
// account. Outside an edit the look-up is not even called.
void checkAccountOnLeave(QWidget* field, const DocumentFrame* frame,
                         std::function<AccountLookUp()> lookUp) {
    // Leaving for Cancel or Close runs no leave check: they check nothing.
    setLeaveCheck(field, [frame, lookUp = std::move(lookUp)] {
        return !frame->isEditing() || lookUp() != AccountLookUp::Refused;
    });
}

VoucherNumbers::VoucherNumbers(Session& session, const VoucherKind& kind, Prompter& prompter,
                               const DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                               const long long& shownId, bool& newVoucher, QString noRecordsTitle,
                               Hooks hooks)
    : session_(session),
      prompter_(prompter),
      frame_(frame),
      prefix_(prefix),
      number_(number),
      shownId_(shownId) {
    DocumentKind k;
    // Copied here, so the window must have its objectName before this object is made.
    k.formName = screenOf(prefix)->objectName();
    k.docId = kind.docId;
    k.caption = kind.caption;
    // The result the controller passes is left unused, here and in the next two reads: shownRead
    // supplies the one that is filled.
    k.proposedPrefix = [this, &kind](WriteResult&) {
        return shownRead(
            prompter_, [&](WriteResult& st) { return proposedVoucherPrefix(session_, kind, st); });
    };
    k.nextNumber = [this, &kind](const QString& p, WriteResult&) {
        return shownRead(prompter_,
                         [&](WriteResult& st) { return nextVoucherNo(session_, kind, p, st); });
    };
    k.find = [this, &kind](const QString& p, long long n, WriteResult&) {
        return shownRead(prompter_,
                         [&](WriteResult& st) { return findVoucher(session_, kind, p, n, st); });
    };
    // The vouchers of the prefix (all with an empty prefix), in the order of
    // entry; a series just read steps on from the voucher shown, or starts
    // at its first.
    k.series = [this, &kind](const QString& p) {
        // Keeps the order voucherSeries gives and drops the numbers, since the controller steps by
        // File1 id, the same id that shownId holds.
        QList<long long> ids;
        const auto series = shownRead(
            prompter_, [&](WriteResult& st) { return voucherSeries(session_, kind, p, st); });
        for (const auto& [file1Id, docNo] : series) ids << file1Id;
        return ids;
    };
    k.addQuestion = kind.addNewQuestion;
    k.addTitle = QStringLiteral("New Voucher");
    k.noRecordsTitle = std::move(noRecordsTitle);
    k.noRecordsIcon = MsgIcon::Information;
    k.lastOfSeries = QStringLiteral("Last record of the series");
    k.firstOfSeries = QStringLiteral("First record of the series");

    // The window shows its modes and answers its boxes itself: the boxes
    // follow the frame's mode, and leaving them brings the controller into it.
    DocumentWindowParts parts(screenOf(prefix), nullptr, prefix, number, nullptr);
    // The boxes' editingFinished is connected further down instead, where it is first tested where
    // the focus went.
    parts.connectsBoxes = false;
    // Read through the reference at each call, so the controller sees the voucher the window shows
    // at that moment.
    parts.shown = [&shownId] { return shownId; };
    parts.show = [show = hooks.show](long long id) { show(id); };
    parts.clear = hooks.numberEmptied;
    // "No" keeps the voucher shown (its stored number back in the boxes).
    parts.showStoredNumber = [this] {
        const auto [p, n] = shownRead(
            prompter_, [&](WriteResult& st) { return storedNumber(session_, shownId_, st); });
        prefix_->setText(p);
        number_->setText(n);
    };
    parts.markNew = [&newVoucher](bool isNew) { newVoucher = isNew; };
    // `hooks` ends with the constructor, so the outer lambda's reference to it is good only during
    // this call; the functions that stay behind hold copies.
    controller_ = bindDocumentController(
        std::move(k), parts, prompter, [this, &hooks, docId = kind.docId](DocumentScreen& w) {
            w.applyMode = [](DocMode, bool) {};
            w.beginNew = [begin = hooks.beginNew](const QString& p, const QString& typed) {
                begin(p, wholeTypedNumber(typed));
            };
            w.seriesEmpty = hooks.seriesEmpty;
            w.seriesEmptyGoingBack = hooks.reset;
            // picker_ and pickerParent_ are read when the search runs, so search() has to set them
            // before it calls find().
            w.pick = [this, docId] {
                return PickVoucher(session_, docId, picker_, prompter_, pickerParent_);
            };
        });
    const QList<QMetaObject::Connection> made = {
        QObject::connect(prefix_, &QLineEdit::editingFinished, prefix_,
                         [this] {
                             // editingFinished also comes when the focus goes to another window or
                             // to Cancel or Close, and none of these may start a look-up.
                             if (!leftForAnotherWindow(prefix_) &&
                                 !DocumentFrame::leftForCancelOrClose(prefix_))
                                 prefixLeft();
                         }),
        QObject::connect(number_, &QLineEdit::editingFinished, number_, [this] {
            if (!leftForAnotherWindow(number_) && !DocumentFrame::leftForCancelOrClose(number_))
                numberLeft();
        })};
    // An idle window chooses its voucher there.
    focusOnFirstShow(screenOf(prefix_), prefix_);
    // Once the controller is gone, leaving a box would still call into it through this object; the
    // copied connections let both be cut.
    controller_->whenGone([made] {
        for (const QMetaObject::Connection& c : made) QObject::disconnect(c);
    });
}

VoucherNumbers::~VoucherNumbers() = default;

// The frame decides the mode and the controller follows it; a step that depends on the mode goes
// through here, or it would act on the mode of an earlier step.
DocumentController& VoucherNumbers::inFrameMode() {
    if (controller_->mode() != frame_->mode()) controller_->setMode(frame_->mode());
    return *controller_;
}

void VoucherNumbers::propose() {
    controller_->proposePrefix().show(prompter_);
    number_->clear();
}

void VoucherNumbers::prefixLeft() {
    inFrameMode().prefixLeft().show(prompter_);
}

void VoucherNumbers::numberLeft() {
    inFrameMode().numberLeft();
}

// Takes the prefix from its box, which must still hold the one the voucher was saved under.
void VoucherNumbers::saved(long long number) {
    controller_->saved(prefix_->text(), number);
}

// Puts the stored prefix and number back over whatever was typed; with no voucher shown the boxes
// keep their text.
void VoucherNumbers::refresh() {
    const long long id = shownId_;
    if (id <= 0) return;
    const auto [prefix, number] =
        shownRead(prompter_, [&](WriteResult& st) { return storedNumber(session_, id, st); });
    prefix_->setText(prefix);
    number_->setText(number);
}

void VoucherNumbers::walk(bool next) {
    if (frame_->isEditing()) return;
    inFrameMode().walk(next);
}

// True means the command belongs here, not that something happened: a walk during an edit does
// nothing and still gives true. For false the caller handles the command itself.
bool VoucherNumbers::command(DocCommand command) {
    switch (command) {
        case DocCommand::New:
            // New takes the same steps as leaving the two boxes, the prefix first because a number
            // is looked up within its prefix.
            prefixLeft();
            numberLeft();
            return true;
        case DocCommand::Next:
        case DocCommand::Previous:
            walk(command == DocCommand::Next);
            return true;
        default:
            return false;
    }
}

void VoucherNumbers::search(VoucherPicker picker, QWidget* parent) {
    if (frame_->isEditing()) return;
    // The boxes go back to the shown voucher before the picker opens, so a half-typed number does
    // not remain if nothing is chosen.
    refresh();
    picker_ = picker;
    pickerParent_ = parent;
    inFrameMode().find();
}

}  // namespace hal::vouchers
