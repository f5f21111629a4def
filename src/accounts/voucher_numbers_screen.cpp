/*
 * Supplies the document windows for vouchers with their command buttons, date fitting, account
 * lookups and the handling of a voucher's prefix and number boxes. Leaving the number box finds a
 * stored voucher, offers a new one or puts the shown voucher's number back; the arrows walk a list
 * of vouchers held in series_, and seriesOpen_ tells whether that list may still be used. Loading
 * and clearing the window itself goes through the hooks the caller passes. The leave handlers, the
 * walk and the search do nothing while the frame is editing.
 */
#include "accounts/voucher_numbers_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>

#include "accounts/voucher_save.h"
#include "core/dates.h"
#include "core/session.h"
#include "platform/prompter.h"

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
    if (walks) {
        c << DocCommandButton{DocCommand::Next, QStringLiteral("cmdUp"), QStringLiteral("\u25B2")};
        c << DocCommandButton{DocCommand::Previous, QStringLiteral("cmdDown"),
                              QStringLiteral("\u25BC")};
    }
    return c;
}

// The connection ends with the date box, which is its context object, but frame, session and
// prompter are captured by address or reference and must live as long as the box does.
void fitDateOnLeave(QDateEdit* date, const DocumentFrame* frame, Session& session,
                    Prompter& prompter) {
    QObject::connect(date, &QDateEdit::editingFinished, date, [date, frame, &session, &prompter] {
        if (!frame->isEditing()) return;
        const QDate fitted =
            FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, date->date(), prompter);
        if (fitted != date->date()) date->setDate(fitted);
    });
}

// Gives 0 for a widget without a tag and for one whose tag was cleared, because neither converts
// to a number; after setTag(w, 42) it gives 42.
long long tagOf(const QWidget* w) {
    return w->property("tag").toLongLong();
}

void setTag(QWidget* w, long long id) {
    w->setProperty("tag", id > 0 ? QVariant(QString::number(id)) : QVariant(QString()));
}

// Looks an account up by the typed code and hands it to take. The caller's busy flag stays set
// during the message, the focus change and take, so a leave event they set off returns at once. A
// blank code leaves everything as it is.
void lookUpAccountCode(Session& session, Prompter& prompter, QLineEdit* code,
                       const QStringList& only, const QStringList& except, bool& busy,
                       const TakeAccount& take) {
    if (busy || code->text().trimmed().isEmpty()) return;
    busy = true;
    const auto a = findAccount(session, AccountBy::Code, code->text(), only, except, prompter);
    if (!a) {
        prompter.message(kNoAccountWithCode, kTitleValidation, MsgIcon::Exclamation);
        // The rejected code is selected so that the next typing replaces it.
        code->selectAll();
        code->setFocus();
    } else {
        take(*a);
    }
    busy = false;
}

// Returns true only when the name was blank, in which case the code and both tags are cleared so
// that no earlier account stays attached. A lookup returns false whether or not it found an
// account, so the result is no sign of success.
bool lookUpAccountName(Session& session, Prompter& prompter, QLineEdit* code, QComboBox* name,
                       const QStringList& only, const QStringList& except, bool& busy,
                       const TakeAccount& take) {
    if (busy) return false;
    if (name->currentText().trimmed().isEmpty()) {
        code->clear();
        setTag(code, 0);
        setTag(name, 0);
        return true;
    }
    busy = true;
    const auto a =
        findAccount(session, AccountBy::Name, name->currentText(), only, except, prompter);
    if (!a) {
        prompter.message(kNoAccountWithName, kTitleValidation, MsgIcon::Exclamation);
        name->setFocus();
    } else {
        take(*a);
    }
    busy = false;
    return false;
}

VoucherNumbers::VoucherNumbers(Session& session, const VoucherKind& kind, Prompter& prompter,
                               const DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                               const long long& shownId, bool& newVoucher, QString noRecordsTitle,
                               Hooks hooks)
    : session_(session),
      kind_(kind),
      prompter_(prompter),
      frame_(frame),
      prefix_(prefix),
      number_(number),
      shownId_(shownId),
      newVoucher_(newVoucher),
      noRecordsTitle_(std::move(noRecordsTitle)),
      hooks_(std::move(hooks)) {
    // The handlers capture this while their context objects are the boxes, so the boxes alone
    // would not end the connections when this object goes; they are kept for the destructor to
    // cut.
    connections_ << QObject::connect(prefix_, &QLineEdit::editingFinished, prefix_, [this] {
        prefixLeft();
    }) << QObject::connect(number_, &QLineEdit::editingFinished, number_, [this] { numberLeft(); });
}

VoucherNumbers::~VoucherNumbers() {
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

void VoucherNumbers::propose() {
    prefix_->setText(proposedVoucherPrefix(session_, kind_, prompter_));
    number_->clear();
}

// A new prefix makes the collected series out of date, so the next walk reads it again. The number
// box changes only when a number above 0 comes back.
void VoucherNumbers::prefixLeft() {
    if (frame_->isEditing() || busy_) return;
    seriesOpen_ = false;
    const long long no = nextVoucherNo(session_, kind_, prefix_->text(), prompter_);
    if (no > 0) number_->setText(QString::number(no));
}

void VoucherNumbers::numberLeft() {
    if (frame_->isEditing() || busy_) return;
    const QString typed = number_->text().trimmed();
    if (typed.isEmpty()) {
        prefix_->clear();
        hooks_.numberEmptied();
        return;
    }
    // Showing a voucher or asking moves the focus, which must not look up
    // the number again.
    busy_ = true;
    const long long found =
        findVoucher(session_, kind_, prefix_->text(), typed.toLongLong(), prompter_);
    if (found > 0) {
        hooks_.show(found);
        busy_ = false;
        return;
    }
    const bool add = prompter_.message(kind_.addNewQuestion, QStringLiteral("New Voucher"),
                                       MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
    // Released before beginNew, unlike for a found voucher, where the flag is held until show has
    // returned.
    busy_ = false;
    if (add) {
        seriesOpen_ = false;
        // The number is passed in plain form: a typed "007" reaches the new voucher as "7".
        hooks_.beginNew(prefix_->text(), QString::number(typed.toLongLong()));
        return;
    }
    // The new voucher was declined, so the boxes go back to the number stored for the shown
    // voucher and the focus returns for another try.
    const auto [prefix, number] = storedNumber(session_, shownId_, prompter_);
    prefix_->setText(prefix);
    number_->setText(number);
    newVoucher_ = false;
    number_->setFocus();
}

void VoucherNumbers::refresh() {
    const long long id = shownId_;
    if (id <= 0) return;
    const auto [prefix, number] = storedNumber(session_, id, prompter_);
    prefix_->setText(prefix);
    number_->setText(number);
}

// The vouchers of the prefix (all with an empty prefix), in the order of
// entry; up steps to the next, down to the previous.
void VoucherNumbers::walk(bool next) {
    if (frame_->isEditing()) return;
    // No series is open, so one is read for the prefix and the start is found from the typed
    // number. With the numbers 5, 6, 7 and 6 typed, next shows 7 and previous shows 5.
    if (!seriesOpen_) {
        series_ = voucherSeries(session_, kind_, prefix_->text(), prompter_);
        if (series_.isEmpty()) {
            prompter_.message(QStringLiteral("No records"), noRecordsTitle_, MsgIcon::Information);
            hooks_.seriesEmpty();
            if (!next) hooks_.reset();
            return;
        }
        int at = -1;
        const QString typed = number_->text().trimmed();
        for (int i = 0; !typed.isEmpty() && i < series_.size(); ++i)
            if (series_[i].second == typed.toLongLong()) at = i;
        // A blank or unlisted number starts at the first voucher. A step past either end also
        // lands there: from 7 in 5, 6, 7 next gives index 3, which becomes 0.
        at = at < 0 ? 0 : at + (next ? 1 : -1);
        if (at < 0 || at >= series_.size()) at = 0;
        hooks_.show(series_[at].first);
        // Set after show, so the series counts as open even if showing the voucher closed it.
        seriesOpen_ = true;
        return;
    }
    const long long shown = shownId_;
    int at = 0;
    for (int i = 0; i < series_.size(); ++i)
        if (series_[i].first == shown) at = i;
    // At either end the message is given and at stays, so the same voucher is shown again.
    if (next && at + 1 >= series_.size())
        prompter_.message(QStringLiteral("Last record of the series"), kAppTitle,
                          MsgIcon::Information);
    else if (!next && at <= 0)
        prompter_.message(QStringLiteral("First record of the series"), kAppTitle,
                          MsgIcon::Information);
    else
        at += next ? 1 : -1;
    hooks_.show(series_[at].first);
    seriesOpen_ = true;
}

void VoucherNumbers::search(VoucherPicker picker, QWidget* parent) {
    if (frame_->isEditing()) return;
    // Discards a number typed but not looked up, so that a cancelled pick leaves the boxes
    // matching the shown voucher.
    refresh();
    const long long chosen = PickVoucher(session_, kind_.docId, picker, prompter_, parent);
    if (chosen > 0) {
        hooks_.show(chosen);
        // The choice may lie outside the collected series, so the next arrow reads a new one and
        // starts from the number box.
        seriesOpen_ = false;
    } else if (shownId_ < 1) {
        number_->clear();
        prefix_->setFocus();
    }
}

// Takes a voucher out of the open series so that the arrows cannot reach it. An emptied series is
// closed, because walk indexes an open one without checking for entries.
void VoucherNumbers::forget(long long file1Id) {
    if (!seriesOpen_) return;
    series_.removeIf([&](const auto& s) { return s.first == file1Id; });
    seriesOpen_ = !series_.isEmpty();
}

}  // namespace hal::vouchers
