// What the voucher windows (payment, receipt, journal, notes, cash deposit
// and withdrawal) share: the command buttons, the date kept in the year,
// the ids kept in a field's tag, and the prefix and number boxes txtDocNo0 and
// txtDocNo1 with what they do. Leaving the prefix proposes the next number;
// leaving the number shows its voucher or asks to add a new one; the
// stored number is written back before a command; Page Up and Page Down (or
// the up and down buttons) walk the series of the prefix. The window
// answers through the hooks.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

#include "platform/document_frame.h"
#include "trade/document_controller.h"
#include "vouchers/voucher_model.h"
#include "vouchers/voucher_save.h"
#include "vouchers/voucher_search_screen.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::vouchers {

// What a voucher window asks before it closes with unsaved work.
inline const QString kVoucherQuitQuestion = QStringLiteral("Are you sure to quit?");

// New to Close as cmdVchr0 to cmdVchr8, with the series' up and down
// buttons cmdUp and cmdDown when `walks`.
QList<DocCommandButton> voucherCommandButtons(bool walks);

// Close: "Are you sure to quit?"; Yes closes the window.
void askToCloseVoucher(QWidget* screen, Prompter& prompter,
                       MsgButtons buttons = MsgButtons::YesNoDefaultNo);

// The voucher date, left during an entry, is fitted into the financial year.
void fitDateOnLeave(QDateEdit* date, const DocumentFrame* frame, Session& session,
                    Prompter& prompter);

// An account or group id kept in a field's tag ("" for none).
long long tagOf(const QWidget* w);
void setTag(QWidget* w, long long id);

// The account typed into a header's code box or name list, looked up as the
// field is left (the caller checks that an entry is open), among the group
// types `only` (empty: all) and outside `except`. Found, `take` gets it and
// answers whether the window takes it (false after telling why not). A code
// not found says "There is no Account with this code!", its text selected; a
// name not found says "There is no Account with this name!". Either refusal
// drops the account the fields held, so that no save takes it, and the
// field keeps the focus (checkAccountOnLeave). `busy` is up while either
// runs, so that the focus a message or `take` moves looks nothing up again;
// an empty code, or `busy` already up, does nothing. An emptied name list
// clears the code box and both fields' ids, for the caller to clear what it
// shows of the account.
enum class AccountLookUp { Untouched, Taken, Emptied, Refused };
using TakeAccount = std::function<bool(const AccountFound&)>;
AccountLookUp lookUpAccountCode(Session& session, Prompter& prompter, QLineEdit* code,
                                const QStringList& only, const QStringList& except, bool& busy,
                                const TakeAccount& take);
AccountLookUp lookUpAccountName(Session& session, Prompter& prompter, QLineEdit* code,
                                QComboBox* name, const QStringList& only, const QStringList& except,
                                bool& busy, const TakeAccount& take);
// Runs the look-up each time the field is left for another control of its
// window (not for Cancel or Close) while the frame is in an entry, whether
// or not it was typed in since; a refusal keeps the focus in the field.
void checkAccountOnLeave(QWidget* field, const DocumentFrame* frame,
                         std::function<AccountLookUp()> lookUp);

// The voucher windows' side of the document controller
// (trade/document_controller.h), which proposes, looks up and walks the
// numbers: the kind's numbering rules, the boxes and the frame's mode.
class VoucherNumbers {
  public:
    struct Hooks {
        std::function<bool(long long)> show;  // shows a saved voucher
        std::function<void(const QString& prefix, const QString& number)> beginNew;
        std::function<void()> numberEmptied;  // the fields cleared for an emptied number
        std::function<void()> seriesEmpty;    // the fields cleared for an empty series
        std::function<void()> reset;          // the window back to its first state
    };

    // `shownId` is the window's voucher on screen (0 when none) and
    // `newVoucher` its flag of a voucher being added, which "no" to the
    // question of a new one puts down.
    // Leaving either box is answered here for as long as this object lives:
    // the window's fields outlive it while the window goes, and a box that
    // loses the focus then must not reach it.
    VoucherNumbers(Session& session, const VoucherKind& kind, Prompter& prompter,
                   const DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                   const long long& shownId, bool& newVoucher, QString noRecordsTitle, Hooks hooks);
    ~VoucherNumbers();
    VoucherNumbers(const VoucherNumbers&) = delete;
    VoucherNumbers& operator=(const VoucherNumbers&) = delete;

    // The prefix of the newest voucher and an empty number.
    void propose();
    void prefixLeft();
    void numberLeft();
    // The stored prefix and number of the shown voucher back into the boxes.
    void refresh();
    // Up (next) or down through the series of the prefix.
    void walk(bool next);
    // The search: the chosen voucher shown.
    void search(VoucherPicker picker, QWidget* parent);
    // The commands every voucher window answers alike: New (the prefix and
    // then the number left as they stand), Next and Previous (the series).
    // False for any other command.
    bool command(DocCommand command);

    // A save took `number`: shown in its box, and told once the window clears.
    void saved(long long number);

    void closeSeries() { controller_->closeSeries(); }
    // A deleted voucher leaves an open series.
    void forget(long long file1Id) { controller_->forget(file1Id); }

  private:
    // The controller in the frame's mode: the window sets its modes itself.
    DocumentController& inFrameMode();

    Session& session_;
    Prompter& prompter_;
    const DocumentFrame* frame_;
    QLineEdit* prefix_;
    QLineEdit* number_;
    const long long& shownId_;
    std::unique_ptr<DocumentController> controller_;
    VoucherPicker picker_ = VoucherPicker::Older;  // of the search under way
    QWidget* pickerParent_ = nullptr;
};

}  // namespace hal::vouchers
