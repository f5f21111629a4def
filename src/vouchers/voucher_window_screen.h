// What the voucher windows (the accounting vouchers, the cash deposit and
// withdrawal, the payment advice) are alike in: the document frame with the
// voucher buttons, the voucher on screen, its prefix and number boxes and
// their numbering, the commands handed to the window's own answers, Page Up
// and Page Down in the prefix box walking the series, and a saved voucher's
// number, date and account shown in the header.
#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/document_frame.h"
#include "platform/placed_fields.h"
#include "vouchers/voucher_numbers_screen.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace hal {

class EntryGrid;
class Prompter;
class Session;

class VoucherWindow : public QWidget {
    Q_OBJECT
  public:
    ~VoucherWindow() override;

    // The kind whose numbering the window keeps.
    const vouchers::VoucherKind& kind() const { return kind_; }
    DocumentFrame* frame() const { return frame_; }
    EntryGrid* grid() const;

    long long lngFile1Id = 0;  // the voucher on screen, 0 when none
    bool blnNewVchr = false;

  protected:
    // The window of `kind` named `screenName` with its caption, on a frame
    // with the voucher buttons (the series' up and down buttons when it
    // `walks`).
    VoucherWindow(Session& session, const vouchers::VoucherKind& kind, const QString& screenName,
                  const QString& caption, bool walks, QWidget* parent);

    // The window's starting place and size in twips; Escape closes it,
    // asking "Are you sure to quit?" first while a voucher is being entered.
    void startAt(int leftTwips, int topTwips, int widthTwips, int heightTwips);

    // The header's first row: the prefix and number boxes (20 characters
    // each) after "No. :", and the date after "Date :".
    QList<kit::FieldPlace> numberAndDateFields();
    // The kind's numbering on the prefix and number boxes: a saved voucher
    // shown, a new one begun and the window reset by the window's answers
    // below; what an emptied number and an empty series clear is its own.
    void numberBy(const QString& noRecordsTitle, std::function<void()> numberEmptied,
                  std::function<void()> seriesEmpty);
    // The frame's mode; the number boxes are closed while a voucher is entered.
    void setNumberMode(DocMode mode);
    // No voucher on screen: the fields locked and cleared, the window idle and
    // the newest voucher's prefix proposed.
    void toIdle();

    // A saved voucher's prefix, number and date, the date's own rules held.
    void showNumber(const QString& prefix, const QString& number, const QDate& date);
    // A saved voucher's account: its id and group in the boxes' tags, its
    // code and name, and (with a label) its balance on `date`.
    void showAccount(QLineEdit* code, QComboBox* name, long long actId, long long grpId,
                     QLabel* balance, const QDate& date);

    // The voucher print dialog for the saved voucher `file1Id` of the kind,
    // its total in words; a cheque print or a print `decide` as it asks.
    void showPrint(long long file1Id, const QString& amountInWords, bool cheque = false,
                   int decide = 0);

    // An account found from a header's code box (`byCode`) or name list: its
    // id and group in their tags, its name or code written into the other,
    // and (with a label) its balance on the voucher date.
    void takeAccount(QLineEdit* code, QComboBox* name, const vouchers::AccountFound& a, bool byCode,
                     QLabel* balance);

    // A command on the voucher shown may go on: one is shown, and the edit
    // and delete password was given.
    bool mayChangeShown();
    // The kind's delete question, answered Yes.
    bool deleteConfirmed();
    // The entry over, saved or cancelled: the series closed, the window idle
    // and the focus in the prefix box.
    void endEntry();
    // The voucher `file1Id` deleted: the window idle, the voucher out of the
    // series and the focus in the prefix box.
    void endDeleted(long long file1Id);

    // Page Up and Page Down in the prefix box walk the series; true when the
    // key was one of them.
    bool walkKey(QObject* watched, QEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Each window's answers to its numbering: a saved voucher shown, a new
    // one begun with its number, the window back to its first state.
    virtual bool showSaved(long long file1Id) = 0;
    virtual void beginNew(const QString& prefix, const QString& number) = 0;
    virtual void resetWindow() { toIdle(); }
    // The window's fields emptied with no voucher on screen, and its mode.
    virtual void clearFields() {}
    virtual void setScreenMode(DocMode mode) { setNumberMode(mode); }

    // Each window's answer to a command of the frame; New and the series
    // are the numbering's.
    virtual void saveVoucher(bool print) = 0;
    virtual void editVoucher() = 0;
    virtual void deleteVoucher() = 0;
    virtual void searchVoucher() = 0;
    virtual void printShown() = 0;
    virtual void cancelEntry() { endEntry(); }
    // The buttons of the close question.
    virtual MsgButtons closeButtons() const { return MsgButtons::YesNoDefaultNo; }

    Session& session_;
    const vouchers::VoucherKind& kind_;
    Prompter& prompter_;
    DocumentFrame* frame_ = nullptr;
    std::unique_ptr<vouchers::VoucherNumbers> numbers_;
    bool busy_ = false;  // a header look-up is showing its message

    QLineEdit *txtDocNo0 = nullptr, *txtDocNo1 = nullptr;
    QDateEdit* dtpDate = nullptr;

  private:
    void onCommand(DocCommand command);
};

}  // namespace hal
