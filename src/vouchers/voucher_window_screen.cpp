/*
 * Runs the steps shared by the voucher windows and leaves the voucher-specific work to virtual
 * methods. A frame command reaches onCommand, which offers it first to the numbering object and
 * then to the derived window's answer. The numbering calls back through hooks to show a saved
 * voucher, begin a new one or reset the window. A derived window has to create the number boxes
 * before numberBy, and call numberBy before toIdle, a command or a Page key, because those use
 * numbers_ unchecked.
 */
#include "vouchers/voucher_window_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/screen_routines.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "security/passwords.h"
#include "vouchers/voucher_print_screen.h"
#include "vouchers/voucher_save.h"

namespace hal {

using namespace vouchers;

// The kind is kept by reference, so it must outlive the window. numbers_ stays null here until
// numberBy fills it.
VoucherWindow::VoucherWindow(Session& session, const VoucherKind& kind, const QString& screenName,
                             const QString& caption, bool walks, QWidget* parent)
    : QWidget(parent), session_(session), kind_(kind), prompter_(appPrompter()) {
    setObjectName(screenName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    frame_ = new DocumentFrame(this, voucherCommandButtons(walks));
    layout->addWidget(frame_);
    connect(frame_, &DocumentFrame::commandRequested, this, &VoucherWindow::onCommand);
}

// This body runs before numbers_ is destroyed and before QWidget deletes the child boxes, so the
// controls are detached while both still exist.
VoucherWindow::~VoucherWindow() {
    detachControls(this);
}

EntryGrid* VoucherWindow::grid() const {
    return frame_->grid();
}

void VoucherWindow::startAt(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    kit::place(this, leftTwips, topTwips, widthTwips, heightTwips);
    closeOnEscape(this);
    setCloseQuestion(this, kVoucherQuitQuestion);
}

// The entries carry the addresses of the member pointers, so placing the fields can fill in
// txtDocNo0, txtDocNo1 and dtpDate.
QList<kit::FieldPlace> VoucherWindow::numberAndDateFields() {
    using kit::FieldKind;
    return {
        kit::FieldPlace{FieldKind::Text, "txtDocNo0", &txtDocNo0, 0, 1, "No. :"}.limitedTo(20),
        kit::FieldPlace{FieldKind::Text, "txtDocNo1", &txtDocNo1, 0, 2}.limitedTo(20),
        {FieldKind::Date, "dtpDate", &dtpDate, 0, 4, "Date :"},
    };
}

void VoucherWindow::numberBy(const QString& noRecordsTitle, std::function<void()> numberEmptied,
                             std::function<void()> seriesEmpty) {
    // The hooks capture this and call virtual methods, so each call lands in the derived window's
    // own override.
    VoucherNumbers::Hooks h;
    h.show = [this](long long id) { return showSaved(id); };
    h.beginNew = [this](const QString& prefix, const QString& number) { beginNew(prefix, number); };
    h.numberEmptied = std::move(numberEmptied);
    h.seriesEmpty = std::move(seriesEmpty);
    h.reset = [this] { resetWindow(); };
    numbers_ =
        std::make_unique<VoucherNumbers>(session_, kind_, prompter_, frame_, txtDocNo0, txtDocNo1,
                                         lngFile1Id, blnNewVchr, noRecordsTitle, h);
}

// The proposal comes last because the clearing before it would wipe the proposed prefix. The mode
// is set after the locking so that setNumberMode can open the number boxes again.
void VoucherWindow::toIdle() {
    ClearAndLockControls(this);
    clearFields();
    blnNewVchr = false;
    setScreenMode(DocMode::Idle);
    numbers_->propose();
}

void VoucherWindow::setNumberMode(DocMode mode) {
    frame_->setMode(mode);
    // Read after setMode, so it reflects the new mode and not the one being left.
    const bool entering = frame_->isEditing();
    txtDocNo0->setEnabled(!entering);
    txtDocNo1->setEnabled(!entering);
}

void VoucherWindow::showNumber(const QString& prefix, const QString& number, const QDate& date) {
    txtDocNo0->setText(prefix);
    txtDocNo1->setText(number);
    // Setting the date would otherwise emit dateChanged as if the user had picked it. The block
    // lasts until the method returns.
    const QSignalBlocker block(dtpDate);
    dtpDate->setDate(date);
}

void VoucherWindow::showAccount(QLineEdit* code, QComboBox* name, long long actId, long long grpId,
                                QLabel* balance, const QDate& date) {
    setTag(code, actId);
    setTag(name, grpId);
    const auto a =
        shownRead(prompter_, [&](WriteResult& st) { return accountById(session_, actId, st); });
    // An account that was not found leaves code and name blank, while the tags above keep the ids
    // they were given.
    code->setText(a ? a->code : QString());
    name->setEditText(a ? a->name : QString());
    if (balance) balance->setText(balanceText(session_, actId, date));
}

void VoucherWindow::showPrint(long long file1Id, const QString& amountInWords, bool cheque,
                              int decide) {
    VoucherPrintRequest r;
    r.intDocId = kind_.docId;
    r.file1Id = file1Id;
    r.amountInWords = amountInWords;
    r.blnChqPrn = cheque;
    r.intDecide = decide;
    ShowVoucherPrint(session_, r, this);
}

void VoucherWindow::takeAccount(QLineEdit* code, QComboBox* name, const AccountFound& a,
                                bool byCode, QLabel* balance) {
    setTag(code, a.actId);
    setTag(name, a.grpId);
    // Only the box the user did not search from is written, so a look-up by code leaves the code
    // box as it was.
    if (byCode)
        name->setEditText(a.name);
    else
        code->setText(a.code);
    if (balance) balance->setText(balanceText(session_, a.actId, dtpDate->date()));
}

bool VoucherWindow::mayChangeShown() {
    // With no voucher shown the id test fails first, and the password is not asked for.
    return lngFile1Id > 0 && CheckEditDeletePassword(session_, prompter_);
}

bool VoucherWindow::deleteConfirmed() {
    // Any answer other than Yes counts as a refusal.
    return prompter_.message(kind_.deleteQuestion, QStringLiteral("Confirmation Message"),
                             MsgIcon::Question, MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes;
}

void VoucherWindow::endEntry() {
    numbers_->closeSeries();
    toIdle();
    // Focus follows toIdle because Qt gives no focus to a disabled box, and the prefix box is
    // disabled during entry.
    txtDocNo0->setFocus();
}

// The id is taken by value, so it is still good for forget even if clearing the window resets
// lngFile1Id.
void VoucherWindow::endDeleted(long long file1Id) {
    toIdle();
    numbers_->forget(file1Id);
    txtDocNo0->setFocus();
}

bool VoucherWindow::walkKey(QObject* watched, QEvent* event) {
    // The event type is checked before the cast below, which is valid only for key events.
    if (watched != txtDocNo0 || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown) return false;
    // Page Up passes true and Page Down false; returning true afterwards keeps the key from the
    // box itself.
    numbers_->walk(key == Qt::Key_PageUp);
    txtDocNo0->setFocus();
    return true;
}

bool VoucherWindow::eventFilter(QObject* watched, QEvent* event) {
    if (walkKey(watched, event)) return true;
    return QWidget::eventFilter(watched, event);
}

void VoucherWindow::onCommand(DocCommand command) {
    // A command the numbering handles ends here, and the cases below see only what it declined.
    if (numbers_->command(command)) return;
    switch (command) {
        case DocCommand::Edit:
            editVoucher();
            break;
        case DocCommand::Delete:
            deleteVoucher();
            break;
        case DocCommand::Search:
            searchVoucher();
            break;
        case DocCommand::Print:
            printShown();
            break;
        case DocCommand::SaveAndPrint:
            saveVoucher(true);
            break;
        case DocCommand::Save:
            saveVoucher(false);
            break;
        case DocCommand::Cancel:
            cancelEntry();
            break;
        case DocCommand::Close:
            askToCloseVoucher(this, prompter_, closeButtons());
            break;
        default:
            break;
    }
}

}  // namespace hal

#include "moc_voucher_window_screen.cpp"
