/*
 * Builds and runs the entry window of one voucher kind, whose row in kind_ decides which fields
 * exist, which accounts the header takes and which steps follow a save. Three builders create the
 * header, the line grid and the footer. After that the screen fields are the working copy:
 * voucherFromScreen gathers them into a Voucher for the checks, the save, the edit and the delete,
 * and ShowVoucher spreads a stored one back over them. Account ids and groups travel as tags on
 * the code and name boxes, not as text. lngFile1Id, blnNewVchr, blnHeaderLocked, tie_, linkId_ and
 * loadedTotal_ carry what no box shows, so they must be set together with the fields.
 */
#include "vouchers/voucher_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "accounts/bill_adjust_screen.h"
#include "core/dates.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "printing/text_primitives.h"
#include "schema/schema.h"
#include "store/docstore.h"
#include "vouchers/voucher_numbers_screen.h"
#include "vouchers/voucher_print_screen.h"
#include "vouchers/voucher_steps.h"

namespace hal {

using namespace vouchers;

// Order matters here: the handlers connected in the header use lines_, which buildGrid makes, and
// clearing the window uses fields from all three builders. The drilled voucher therefore comes
// last, once everything exists and the idle state has been set.
VoucherScreen::VoucherScreen(Session& session, const VoucherKind& kind, long long drillTrnId,
                             QWidget* parent)
    : VoucherWindow(session, kind, kind.screenName, kind.caption, true, parent) {
    buildHeader();
    buildGrid();
    buildFooter();
    buildNumbers();
    startAt(0, 500, 11910, kind.screenHeight);
    toIdle();
    // The window opens where the idle state starts: in the prefix box.
    txtDocNo0->setFocus();
    // An id of 0 or less means the window was opened without a voucher to show.
    if (drillTrnId > 0 && kind.showsDrilled) ShowVoucher(drillTrnId);
}

// The header as the kind has it: the cheque, the payee, the Dr/Cr choice,
// the header amount and the drawn-on bank only where its row asks for them.
void VoucherScreen::buildHeader() {
    using kit::FieldKind;
    // A kind without a cheque still gets both boxes, with empty captions, and they are hidden
    // further down. The other methods can then use txtChqNo and dtpCheque without testing for
    // null.
    const QString chequeNo = kind_.cheque ? QStringLiteral("Cheque No. :") : QString();
    const QString chequeDate = kind_.cheque ? QStringLiteral("Cheque Date :") : QString();
    QList<kit::FieldPlace> fields = numberAndDateFields();
    // The cheque number is limited to 15 characters and the payee to the width of the File1 column
    // PaidTo, so neither box takes more than its limit.
    fields << kit::FieldPlace{FieldKind::Text, "txtActCode", &txtActCode, 1, 1, kind_.ownLabel}
           << kit::FieldPlace{FieldKind::EditList, "cmbActName", &cmbActName, 1, 2, {}, {}, 2}
           << kit::FieldPlace{FieldKind::Label, {}, {}, 1, 4, "Balance :"}
           << kit::FieldPlace{FieldKind::Label, "lblBalance", &lblBalance, 1, 5}
           << kit::FieldPlace{FieldKind::Text, "txtChqNo", &txtChqNo, 2, 1, chequeNo}.limitedTo(15)
           << kit::FieldPlace{FieldKind::Date, "dtpCheque", &dtpCheque, 2, 4, chequeDate}
           << kit::FieldPlace{FieldKind::Text,
                              kind_.payeeName,
                              &txtPayee,
                              3,
                              1,
                              kind_.payeeCaption,
                              {},
                              3}
                  .limitedTo(schema::textWidth(schema::Role::YearData, QStringLiteral("File1"),
                                               QStringLiteral("PaidTo")));
    // Unlike the cheque boxes, the choice, the amount and the drawn-on bank are not created at all
    // for kinds that lack them. Their pointers must be tested before each use.
    if (kind_.effectChoice) fields << kit::FieldPlace{FieldKind::List, "cmbCrDr", &cmbCrDr, 1, 6};
    if (kind_.headerAmount)
        fields << kit::FieldPlace{FieldKind::Text, "txtAmt", &txtAmt, 2, 1, "Amount :"};
    if (kind_.drawnBank)
        fields << kit::FieldPlace{FieldKind::Text,  "txtBnkCode", &txtBnkCode, 4, 1,
                                  "Drawn On Bank :"}
               << kit::FieldPlace{FieldKind::EditList, "cmbBnkName", &cmbBnkName, 4, 2, {}, {}, 2};
    // Every field moves down one row, which frees row 0 for the two captions: the account code
    // goes from row 1 to row 2. The captions are appended after the loop so that they are not
    // moved as well.
    if (kind_.numberCaptionsAbove) {
        // "Prefix" and "No" stand over their boxes, in a row of their own.
        for (kit::FieldPlace& f : fields) ++f.row;
        fields.first().caption.clear();
        fields << kit::FieldPlace{FieldKind::Label, {}, {}, 0, 1, "Prefix"}
               << kit::FieldPlace{FieldKind::Label, {}, {}, 0, 2, "No"};
    }
    // The fields were listed with the addresses of their members; the widgets behind those members
    // can be used only from here on.
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(), fields);

    if (!kind_.cheque) {
        txtChqNo->hide();
        dtpCheque->hide();
    } else {
        // However it is entered (a click, or a refused number sent back),
        // the cheque number stands selected so that the next one replaces it.
        selectAllOnFocus(txtChqNo);
    }
    if (kind_.payeeCaption.isEmpty()) txtPayee->hide();
    cmbActName->addItems(shownRead(prompter_, [&](WriteResult& st) {
        return accountNames(session_, kind_.ownGroupTypes, kind_.ownExceptTypes, st);
    }));
    // Filling an empty combo box selects its first item, so the selection is taken back; otherwise
    // the window would open with an account nobody chose.
    cmbActName->setCurrentIndex(-1);
    if (cmbCrDr) {
        cmbCrDr->addItems({QStringLiteral("Credit"), QStringLiteral("Debit")});
        // Connected after the items are added, because adding the first one changes the index, and
        // showEffect would then reach lines_ before buildGrid has made it. The index test skips
        // the change to "nothing chosen".
        connect(cmbCrDr, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0) showEffect(chosenEffect());
        });
    }
    if (txtAmt) {
        txtAmt->installEventFilter(this);
        // A whole figure only (the keys: the digits, "." and "/").
        kit::figureBox(txtAmt);
        connect(txtAmt, &QLineEdit::editingFinished, this, [this] { amountLeft(); });
    }
    if (cmbBnkName) {
        cmbBnkName->addItems(shownRead(prompter_, [&](WriteResult& st) {
            return accountNames(session_, {QStringLiteral("BANK")}, {}, st);
        }));
        cmbBnkName->setCurrentIndex(-1);
        dropDownOnFocus(cmbBnkName);
        // As the cheque number: a code sent back by a refusal stands selected.
        selectAllOnFocus(txtBnkCode);
        // Code and name are two ways to the same account: whichever box is left looks the account
        // up and fills both.
        checkAccountOnLeave(txtBnkCode, frame_, [this] { return bankByCode(); });
        checkAccountOnLeave(cmbBnkName, frame_, [this] { return bankByName(); });
    }
    // The cheque number takes every key: it is written as the bank printed it.
    for (QLineEdit* box : {txtDocNo0, txtDocNo1, txtActCode}) {
        // The key rules of eventFilter apply only to boxes that have the filter installed; the
        // header amount got its own above.
        box->installEventFilter(this);
        // However the focus comes (a click, or back after Cancel or a save),
        // what is typed replaces the text.
        if (kind_.boxesSelectOnEntry) selectAllOnFocus(box);
    }
    kit::filterTyping(cmbActName, this);
    dropDownOnFocus(cmbActName);
    checkAccountOnLeave(txtActCode, frame_, [this] { return ownByCode(); });
    checkAccountOnLeave(cmbActName, frame_, [this] { return ownByName(); });
    fitDateOnLeave(dtpDate, frame_, session_, prompter_);
}

// The grid knows nothing of the window's fields and asks through these hooks. They read the state
// when called, not when built, so a later change of mode or of blnHeaderLocked reaches the grid
// without being passed on.
void VoucherScreen::buildGrid() {
    VoucherLinesGrid::Hooks h;
    h.entering = [this] { return frame_->isEditing(); };
    h.amountsOnly = [this] { return blnHeaderLocked; };
    h.voucher = [this] { return voucherFromScreen(); };
    h.date = [this] { return dtpDate->date(); };
    h.totalChanged = [this](Money total) { lblTotal->setText(FormatAmount(total.toDouble(), 2)); };
    h.accountTaken = [this] {
        if (photos_) photos_->showPayee();
    };
    lines_ = std::make_unique<VoucherLinesGrid>(session_, kind_, prompter_, grid(), std::move(h));
    // photos_ is tested at each call because buildFooter makes it after this connection, and only
    // for kinds with photographs.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (photos_) photos_->showPayee();
    });
}

void VoucherScreen::buildFooter() {
    using kit::FieldKind;
    kit::placeFields(frame_->footerArea(), frame_->footerLayout(),
                     {
                         {FieldKind::Label, "lblTotal", &lblTotal, 0, 3},
                         {FieldKind::Label, {}, {}, 0, 2, "Total :"},
                         {FieldKind::Text, "txtRmk", &txtRmk, 1, 1, "Narration :", {}, 3},
                     });
    // The first function gives the account of the current grid line, 0 when no line is current.
    // The second builds the voucher's key from the prefix and number boxes as they stand, so these
    // must be filled before a voucher's photographs are shown.
    if (kind_.photos)
        photos_ = std::make_unique<VoucherPhotos>(
            session_, prompter_, this, frame_->footerArea(), frame_->footerLayout(), 2,
            [this] {
                const QModelIndex cur = grid()->currentIndex();
                return cur.isValid() ? lines_->account(cur.row()) : 0;
            },
            [this] {
                return voucherPhotoKey(session_.intSelNewId, session_.intSelOldId, kind_.docId,
                                       txtDocNo0->text(), txtDocNo1->text().toLongLong());
            });
    // cmdCheq stays null for a kind that prints no cheques, which is why setScreenMode tests it.
    if (kind_.chequePrint) {
        cmdCheq = kit::button(this, QStringLiteral("cmdCheq"), QStringLiteral("Print Che&que"));
        frame_->extraButtons()->addWidget(cmdCheq);
        connect(cmdCheq, &QPushButton::clicked, this, [this] { printVoucher(true); });
    }
}

// --- modes

void VoucherScreen::setScreenMode(DocMode mode) {
    // The editing state is read after setNumberMode has been given the new mode; the photographs
    // and the cheque fields then follow that state.
    setNumberMode(mode);
    const bool entering = frame_->isEditing();
    if (cmdCheq) cmdCheq->setEnabled(mode == DocMode::Showing);
    if (photos_) photos_->setEntering(entering);
    if (entering) chequeFields();
}

// The cheque fields (and the drawn-on bank) follow the own account: open for
// a bank, else emptied and closed.
void VoucherScreen::chequeFields() {
    // Outside an entry nothing is touched, so a voucher that is merely shown keeps the cheque it
    // was saved with.
    if (!frame_->isEditing() || !kind_.cheque) return;
    const bool bank = ownGroupType() == QLatin1String("BANK");
    // Emptying depends on the account, opening on the lock as well. With a bank account in an
    // amounts-only edit, bank is true and open is false: the cheque stays readable but cannot be
    // changed.
    const bool open = bank && !blnHeaderLocked;
    if (!bank) {
        txtChqNo->clear();
        dtpCheque->setDate(QDate::currentDate());
        clearDrawnBank();
    }
    txtChqNo->setEnabled(open);
    dtpCheque->setEnabled(open);
    if (txtBnkCode) {
        txtBnkCode->setEnabled(open);
        cmbBnkName->setEnabled(open);
    }
}

// The group id is the tag of the name box. With no account chosen, or after a failed read, which
// is shown to the user, the answer is empty and the account counts as no bank.
QString VoucherScreen::ownGroupType() const {
    const long long grp = tagOf(cmbActName);
    if (grp <= 0) return QString();
    return shownRead(prompter_, [&](WriteResult& st) { return groupTypeOf(session_, grp, st); });
}

// --- numbering and the series

// No voucher on screen: every field empty, the dates as at the start, the
// kind's own effect, and the photographs' placeholders.
void VoucherScreen::clearFields() {
    // The tags are reset apart from the texts, since voucherFromScreen takes the account ids from
    // them: a tag left behind would give the next voucher an account its boxes do not show.
    ClearControls(this);
    cmbActName->setEditText(QString());
    grid()->resetRows();
    setTag(txtActCode, 0);
    setTag(cmbActName, 0);
    if (txtBnkCode) setTag(txtBnkCode, 0);
    SetDefaultDates(this, session_);
    // Comes after SetDefaultDates so that, for the kinds that ask for it, today's date replaces
    // the default one.
    if (kind_.idleDatesToday) {
        dtpDate->setDate(QDate::currentDate());
        dtpCheque->setDate(QDate::currentDate());
    }
    // What was loaded with the last voucher goes too; a tie or link left here would be copied into
    // the next voucher read from the screen.
    lngFile1Id = 0;
    blnHeaderLocked = false;
    tie_ = {};
    linkId_ = 0;
    loadedTotal_ = {};
    lblBalance->clear();
    lblTotal->clear();
    txtPayee->clear();
    showEffect(kind_.ownEffect);
    if (photos_) photos_->showPlaceholders();
}

// Hands the numbering the kind's title and two ways to empty the window; the first also clears the
// balance and total labels.
void VoucherScreen::buildNumbers() {
    numberBy(
        kind_.noRecordsTitle,
        [this] {
            ClearControls(this);
            grid()->resetRows();
            lblBalance->clear();
            lblTotal->clear();
        },
        [this] {
            ClearControls(this);
            grid()->resetRows();
        });
}

// Starts a new voucher under the proposed number. The fields are cleared first, since clearing
// would wipe the prefix and number, and the kind's opening lines and default narration are filled
// in last, over an empty form.
void VoucherScreen::beginNew(const QString& prefix, const QString& number) {
    UnlockControls(this);
    clearFields();
    txtDocNo0->setText(prefix);
    txtDocNo1->setText(number);
    setScreenMode(DocMode::New);
    // From here voucherFromScreen gives the voucher the id 0, which PostVoucher takes as a new
    // one.
    blnNewVchr = true;
    if (hooks() && hooks()->openingLines)
        lines_->show(
            shownRead(prompter_,
                      [&](WriteResult& st) { return hooks()->openingLines(session_, st); }),
            {});
    if (kind_.defaultNarration)
        txtRmk->setText(shownRead(
            prompter_, [&](WriteResult& st) { return defaultNarration(session_, kind_, st); }));
    dtpDate->setFocus();
}

// --- showing a saved voucher

bool VoucherScreen::ShowVoucher(long long file1Id) {
    // The voucher is read into a local first, so when it is gone or the read fails the window
    // keeps what it shows and the answer is false.
    Voucher v;
    WriteResult read;
    const bool found = LoadVoucher(session_, kind_, file1Id, v, read);
    read.show(prompter_);
    if (!found) return false;
    ClearControls(this);
    lngFile1Id = file1Id;
    blnNewVchr = false;
    blnHeaderLocked = false;
    tie_ = v.tie;
    linkId_ = v.linkId;
    showNumber(v.docPref, v.docNo, v.docDate);
    {
        // Signals are held back while the date is set, so that filling the form does not count as
        // a change by the user. A voucher without a cheque date shows its own date.
        const QSignalBlocker block(dtpCheque);
        dtpCheque->setDate(v.chqDate.isValid() ? v.chqDate : v.docDate);
    }
    // The balance is the one on the voucher's date, not today's.
    showAccount(txtActCode, cmbActName, v.actId, v.grpId, lblBalance, v.docDate);
    txtRmk->setText(v.narration);
    showEffect(ownEffectOf(kind_, v));
    if (txtAmt) txtAmt->setText(FormatAmount(v.amount.toDouble(), 2));
    txtChqNo->setText(v.chqNo);
    txtPayee->setText(v.paidTo);
    // The drawn-on bank is shown without a group or a balance; its tag alone is read back.
    if (txtBnkCode) showAccount(txtBnkCode, cmbBnkName, v.drawnBank, 0, nullptr, {});
    lines_->show(v.lines, v.docDate);
    loadedTotal_ = v.loadedTotal;
    // The mode is set after the fields are filled, and the photographs come after that, because
    // their key is made from the number shown.
    setScreenMode(DocMode::Showing);
    if (photos_) photos_->showVoucher();
    return true;
}

// Collects the window into a Voucher without checking anything; the callers do that. Accounts come
// from the tags, so a name typed but not yet looked up does not count as chosen.
Voucher VoucherScreen::voucherFromScreen() const {
    Voucher v;
    v.file1Id = blnNewVchr ? 0 : lngFile1Id;
    v.docPref = txtDocNo0->text();
    v.docNo = txtDocNo1->text();
    v.docDate = dtpDate->date();
    v.actId = tagOf(txtActCode);
    v.grpId = tagOf(cmbActName);
    v.narration = txtRmk->text();
    // Without this test a hidden cheque date would be handed on with the voucher; for such a kind
    // both cheque fields keep their defaults.
    if (kind_.cheque) {
        v.chqNo = txtChqNo->text();
        v.chqDate = dtpCheque->date();
    }
    v.ownEffect = chosenEffect();
    if (txtAmt) v.amount = Money::fromDouble(typedAmount(txtAmt->text()));
    v.drawnBank = txtBnkCode ? tagOf(txtBnkCode) : 0;
    v.paidTo = txtPayee->text();
    // These three have no box on the screen and return as they were loaded, or empty for a new
    // voucher.
    v.linkId = linkId_;
    v.tie = tie_;
    v.loadedTotal = loadedTotal_;
    v.lines = lines_->lines();
    return v;
}

// --- commands

void VoucherScreen::searchVoucher() {
    numbers_->search(kind_.searchWithAccount ? VoucherPicker::WithAccount : VoucherPicker::Older,
                     this);
}

MsgButtons VoucherScreen::closeButtons() const {
    return kind_.drawnBank ? MsgButtons::YesNoDefaultNo : MsgButtons::YesNo;
}

// Runs the save in fixed stages: read the screen, check, show what the checks changed, ask for the
// bill adjustments, store, then report. Each stage that fails returns with the entry still open,
// except when the voucher was deleted meanwhile.
void VoucherScreen::saveVoucher(bool print) {
    blnSaved = false;
    // Closed before the lines are gathered, so that they are not read while a cell is still being
    // edited.
    grid()->closeEditor();
    Voucher v = voucherFromScreen();
    WriteResult checked;
    const std::optional<Refusal> refusal = checkVoucherOfKind(
        session_, kind_, v, [this] { return ownGroupType(); }, checked);
    checked.show(prompter_);
    // The checks may alter v, for example move the date into the year or empty the cheque of an
    // account that is no bank. The boxes are brought into line even when a refusal follows, so the
    // user corrects what was really checked.
    if (v.docDate != dtpDate->date()) dtpDate->setDate(v.docDate);
    if (v.chqNo != txtChqNo->text()) txtChqNo->setText(v.chqNo);
    if (v.chqDate.isValid() && v.chqDate != dtpCheque->date()) dtpCheque->setDate(v.chqDate);
    if (txtBnkCode && v.drawnBank == 0 && tagOf(txtBnkCode) != 0) clearDrawnBank();
    if (refusal) {
        showRefusal(this, prompter_, *refusal, kind_.columns.amount);
        return;
    }
    // The dialog for each party account, a new voucher's or an edited one's,
    // answered before the save's transaction opens.
    BillWiseAnswers answers;
    // A failed read of the grids ends the save here, before anything is written; going on would
    // store the voucher without its adjustments having been asked.
    if (billAdjustmentsAsked()) {
        WriteResult st;
        const QList<AdjustmentGrid> grids = VoucherAdjustmentGrids(session_, kind_, v, st);
        if (!st) {
            st.show(prompter_);
            return;
        }
        AskBillWiseAdjustments(this, grids, answers);
    }
    // Needs its name: an unnamed object would be destroyed at the end of this line, before the
    // save below runs, while this one lasts until the method returns.
    const BillWiseAnswerScope scope(answers);
    const PostResult r = saveVoucherOfKind(session_, kind_, v);
    // The number the save took stands in its box while the save is told.
    if (r.saved) numbers_->saved(r.docNo);
    r.told.show(prompter_);
    if (!r.saved) {
        // A voucher another copy deleted meanwhile is gone: the window resets.
        if (r.failure.deletedMeanwhile) toIdle();
        return;
    }
    endEntry();
    blnSaved = true;
    // printVoucher does nothing without an id, so the saved voucher's id is lent to it and taken
    // back afterwards. The words come from the save, so the total label is not read. After a print
    // blnSaved ends false, after a plain save true.
    if (print) {
        lngFile1Id = r.file1Id;
        printVoucher(false, r.amountInWords);
        lngFile1Id = 0;
        blnSaved = false;
    }
}

// Opens the shown voucher for editing, as far as its tie allows: not at all, the amounts only, or
// freely. The lock must be set before setScreenMode, because chequeFields reads it there.
void VoucherScreen::editVoucher() {
    if (!mayChangeShown()) return;
    const EditGrant grant = shownRead(prompter_, [&](WriteResult& told) {
        return CheckEditTie(kind_, voucherFromScreen(), told);
    });
    if (grant == EditGrant::Refused) return;
    blnNewVchr = false;
    blnHeaderLocked = grant == EditGrant::AmountsOnly;
    numbers_->closeSeries();
    numbers_->refresh();
    setScreenMode(DocMode::Edit);
    // Closes the header fields of a tied voucher after the mode has been set. The grid learns of
    // the lock through its amountsOnly hook, and the header amount is not among the fields closed.
    if (blnHeaderLocked) {
        for (QWidget* w : {static_cast<QWidget*>(txtRmk), static_cast<QWidget*>(dtpDate),
                           static_cast<QWidget*>(txtActCode), static_cast<QWidget*>(cmbActName),
                           static_cast<QWidget*>(txtChqNo), static_cast<QWidget*>(dtpCheque)})
            w->setEnabled(false);
        if (txtBnkCode) {
            txtBnkCode->setEnabled(false);
            cmbBnkName->setEnabled(false);
        }
        if (cmbCrDr) cmbCrDr->setEnabled(false);
    }
    dtpDate->setFocus();
}

// Two questions can stand before a delete, the tie's own and then the general one; refusing either
// leaves the voucher as it was. The voucher is read before both, so its id is still at hand for
// endDeleted.
void VoucherScreen::deleteVoucher() {
    if (!mayChangeShown()) return;
    numbers_->refresh();
    const Voucher v = voucherFromScreen();
    WriteResult tie;
    const bool goOn = CheckDeleteTie(kind_, v, prompter_, tie);
    tie.show(prompter_);
    if (!goOn) return;
    if (!deleteConfirmed()) return;
    WriteResult told;
    const bool gone = deleteVoucherOfKind(session_, kind_, v, told);
    told.show(prompter_);
    // After a failed delete the voucher stays on screen, as nothing was removed.
    if (!gone) return;
    endDeleted(v.file1Id);
}

// Empty words mean that the shown voucher is being printed: the numbers are refreshed and the
// words made from the total label. After a save the words are given and both steps are skipped.
void VoucherScreen::printVoucher(bool cheque, const QString& words) {
    if (lngFile1Id <= 0) return;
    if (words.isEmpty()) numbers_->refresh();
    // A kind with its own report takes over the whole print here; the cheque choice and the words
    // are not passed to it.
    if (hooks() && hooks()->printRun) {
        RunOwnVoucherReport(session_, prompter_, *hooks(), lngFile1Id);
        return;
    }
    showPrint(lngFile1Id,
              words.isEmpty() ? voucherAmountInWords(typedAmount(lblTotal->text())) : words, cheque,
              cheque ? 1 : kind_.printDecide);
}

// --- header accounts

AccountLookUp VoucherScreen::ownByCode() {
    // The look-up finds the account, but takeOwnAccount decides: its false turns down an account
    // that was found.
    return lookUpAccountCode(session_, prompter_, txtActCode, kind_.ownGroupTypes,
                             kind_.ownExceptTypes, busy_,
                             [this](const AccountFound& a) { return takeOwnAccount(a); });
}

AccountLookUp VoucherScreen::ownByName() {
    const AccountLookUp r = lookUpAccountName(
        session_, prompter_, txtActCode, cmbActName, kind_.ownGroupTypes, kind_.ownExceptTypes,
        busy_, [this](const AccountFound& a) { return takeOwnAccount(a); });
    // The name was emptied, so the balance of the former account must not stay beside an empty
    // box.
    if (r == AccountLookUp::Emptied) {
        lblBalance->clear();
        // The receipt treats no account as one that is no bank: the cheque
        // and the drawn-on bank are emptied too, so that none of them is
        // left standing for the account chosen next.
        if (kind_.drawnBank) {
            chequeFields();
        } else {
            txtChqNo->setEnabled(false);
            dtpCheque->setEnabled(false);
        }
    }
    return r;
}

// Takes the found account into the header, unless one of the lines already uses it, as a voucher
// may not post an account against itself. A refusal leaves the former tags in place.
bool VoucherScreen::takeOwnAccount(const AccountFound& a) {
    if (lines_->holds(a.actId)) {
        prompter_.message(kOwnAccountSelected, kTitleValidationUpper, MsgIcon::Exclamation);
        return false;
    }
    setTag(txtActCode, a.actId);
    // Must precede chequeFields, which reads the group from this tag to tell whether the new
    // account is a bank.
    setTag(cmbActName, a.grpId);
    txtActCode->setText(a.code);
    cmbActName->setEditText(a.name);
    lblBalance->setText(balanceText(session_, a.actId, dtpDate->date()));
    chequeFields();
    return true;
}

// Text and tag go together, and a kind without a drawn-on bank returns at once, so callers need no
// test of their own.
void VoucherScreen::clearDrawnBank() {
    if (!txtBnkCode) return;
    txtBnkCode->clear();
    setTag(txtBnkCode, 0);
    cmbBnkName->setEditText(QString());
}

AccountLookUp VoucherScreen::bankByCode() {
    return lookUpAccountCode(session_, prompter_, txtBnkCode, {QStringLiteral("BANK")}, {}, busy_,
                             [this](const AccountFound& a) {
                                 // Unlike the own account, a bank found here is accepted without
                                 // comparing it with the lines.
                                 takeAccount(txtBnkCode, cmbBnkName, a, true, nullptr);
                                 return true;
                             });
}

AccountLookUp VoucherScreen::bankByName() {
    return lookUpAccountName(session_, prompter_, txtBnkCode, cmbBnkName, {QStringLiteral("BANK")},
                             {}, busy_, [this](const AccountFound& a) {
                                 takeAccount(txtBnkCode, cmbBnkName, a, false, nullptr);
                                 return true;
                             });
}

// --- the journal's Dr/Cr choice and the header amount

QString VoucherScreen::chosenEffect() const {
    // "Credit" gives "2" and "Debit" gives "1". Without the box, or with nothing chosen in it, the
    // kind's own effect applies.
    if (!cmbCrDr || cmbCrDr->currentIndex() < 0) return kind_.ownEffect;
    return cmbCrDr->currentText() == QLatin1String("Credit") ? QStringLiteral("2")
                                                             : QStringLiteral("1");
}

// The choice shows the own account's effect, and the amount column's title
// the side the lines take.
void VoucherScreen::showEffect(const QString& ownEffect) {
    if (cmbCrDr) {
        // Blocked because the index change is connected to showEffect itself, which would be
        // entered a second time. Index 1 is "Debit"; an effect other than "1" shows "Credit".
        const QSignalBlocker block(cmbCrDr);
        cmbCrDr->setCurrentIndex(ownEffect == QLatin1String("1") ? 1 : 0);
    }
    lines_->showSideOf(ownEffect);
}

void VoucherScreen::amountLeft() {
    // An emptied box stays empty instead of turning into a formatted zero, and a shown voucher's
    // amount is not rewritten.
    if (!frame_->isEditing() || txtAmt->text().trimmed().isEmpty()) return;
    txtAmt->setText(FormatAmount(typedAmount(txtAmt->text()), 2));
}

// --- keys

bool VoucherScreen::eventFilter(QObject* watched, QEvent* event) {
    // Queued so that it runs after the box has handled the focus; done at once, the click that
    // brought the focus would place the cursor and drop the selection.
    if (watched == txtAmt && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(txtAmt, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Tab and Escape always go on: the rules below are for what is typed
    // into a box, and a box that refuses typing must not hold the focus.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
        return QWidget::eventFilter(watched, event);
    const QString typed = key->text();
    // The apostrophe is swallowed in each box this filter watches; returning true ends the key
    // here.
    if (typed == QLatin1String("'")) return true;
    // The walking keys come before the rules for single boxes, so a key handled there never
    // reaches them.
    if (walkKey(watched, event)) return true;
    if (watched == txtAmt) {
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool control = typed.isEmpty() || key->key() == Qt::Key_Backspace;
        const QChar c = typed.isEmpty() ? QChar() : typed.at(0);
        if (!enter && !control && !c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('/'))
            return true;
    }
    // The number box takes digits and the editing keys only: "7" goes on to the box, while "a" or
    // "." is dropped. The empty text is tested first, since typed.at(0) needs at least one
    // character.
    if (watched == txtDocNo1) {
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool control =
            typed.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        if (!enter && !control && !typed.at(0).isDigit()) return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace hal

#include "moc_voucher_screen.cpp"
