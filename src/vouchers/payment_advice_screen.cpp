/*
 * Runs the payment advice window: the party, amount and date on top, the party's open bills on one
 * tab and the pay-by account, cheque and narration on the other. The fields are gathered by
 * voucherFromScreen, while the split lives in model_; the grid and totals are drawn from the
 * model, and a save takes both. The fields lngFile1Id, blnNewVchr, shownParty_ and tie_ say which
 * voucher is on screen and must be set before the frame's mode changes or the grid is filled, as
 * both read them. New, show and clear each set this state as a whole.
 */
#include "vouchers/payment_advice_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounts/bill_adjust_screen.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "printing/report_runner.h"
#include "printing/text_primitives.h"
#include "security/passwords.h"
#include "vouchers/voucher_print_screen.h"
#include "vouchers/voucher_save.h"

namespace hal {

using namespace vouchers;

namespace {

const QString kAdviceInformative = QStringLiteral("Informative message...");

// Text that is not a number, an empty box included, gives 0, which both CmdShow_Click and
// ValidateAdviceVoucher refuse.
Money typedAmount(const QLineEdit* box) {
    return Money::fromDouble(box->text().trimmed().toDouble());
}

QString dayText(const QDate& d) {
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

}  // namespace

FrmPayAdvVchr::FrmPayAdvVchr(Session& session, QWidget* parent)
    : VoucherWindow(session, paymentKind(), kAdviceScreenName, kAdviceCaption, true, parent) {
    // The header comes first because it also builds the two tabs, and with them the number boxes
    // and buttons that the numbering and the mode handler below work on.
    buildHeader();
    buildNumbers();
    connect(frame_, &DocumentFrame::modeChanged, this, [this](DocMode) {
        const bool entering = frame_->isEditing();
        // These buttons change the split, so they work only while a voucher is being entered or
        // edited.
        for (QPushButton* b : {cmdShow, CmdAdjust, cmdClearAdj}) b->setEnabled(entering);
        // The id is read at the moment the mode changes. A voucher must therefore have lngFile1Id
        // set before the mode becomes Showing, or the advice button stays disabled.
        cmdPadAdv->setEnabled(frame_->mode() == DocMode::Showing && lngFile1Id > 0);
        // A new voucher keeps its prefix and number open to correction (the
        // save checks the number again); an edited one keeps its own.
        const bool numbersOpen = frame_->mode() != DocMode::Edit;
        txtDocNo0->setEnabled(numbersOpen);
        txtDocNo1->setEnabled(numbersOpen);
    });
    startAt(0, 0, 10425, 7785);
    // Comes last, since it touches widgets from every build step as well as numbers_, and its mode
    // change goes through the handler connected above.
    ClearAdviceScreen();
}

void FrmPayAdvVchr::buildHeader() {
    using kit::FieldKind;
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(),
                     {
                         {FieldKind::List, "cmbAct", &cmbAct, 0, 1, "Account", "lblAcc", 3, 0},
                         {FieldKind::Text, "txtAmount", &txtAmount, 0, 5, "Amount"},
                         {FieldKind::Date, "dtpDate", &dtpDate, 0, 7, "Date"},
                         {FieldKind::Button, "cmdShow", &cmdShow, 0, 8, "Show"},
                     });
    QWidget* p = frame_->headerArea();
    QGridLayout* h = frame_->headerLayout();
    // Each party's id is kept as the item's data, which selectedParty reads and selectParty
    // searches. A failed read is shown to the clerk, and the window opens all the same.
    for (const auto& [id, name] : shownRead(prompter_, [&](WriteResult& st) {
             return accountList(session_, adviceParties(), {}, st);
         }))
        cmbAct->addItem(name, id);
    // A combo box selects its first item when items are added to an empty one; without this the
    // first party would look chosen.
    cmbAct->setCurrentIndex(-1);
    dtpDate->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    // In a dialog Enter can press an auto-default button. Turning that off keeps Enter in a field
    // from filling the grid again.
    cmdShow->setAutoDefault(false);

    SSTab1 = kit::named<QTabWidget>(p, QStringLiteral("SSTab1"));
    auto* billTab = new QWidget(SSTab1);
    auto* voucherTab = new QWidget(SSTab1);
    SSTab1->addTab(billTab, QStringLiteral("&Bill wise Adjustment"));
    SSTab1->addTab(voucherTab, QStringLiteral("&Payment voucher"));
    h->addWidget(SSTab1, 1, 0, 1, 9);
    h->setRowStretch(1, 1);
    // Must run before the tab chain and the date connection below, which use widgets made by these
    // two calls.
    buildBillTab(billTab);
    buildVoucherTab(voucherTab);

    dropDownOnFocus(cmbAct);
    // An edited voucher's party is confirmed whenever the box is left,
    // changed or not.
    setLeaveCheck(cmbAct, [this] {
        partyChosen();
        return true;
    });
    connect(txtAmount, &QLineEdit::editingFinished, this, [this] { amountLeft(); });
    connect(cmdShow, &QPushButton::clicked, this, &FrmPayAdvVchr::CmdShow_Click);
    // The voucher tab repeats the date as a label. Code that sets the date with signals blocked,
    // or leaves it unchanged, has to write lblDate itself, as beginNew does.
    connect(dtpDate, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { lblDate->setText(dayText(d)); });
    fitDateOnLeave(dtpDate, frame_, session_, prompter_);
    kit::tabChain({cmbAct, txtAmount, dtpDate, cmdShow, SSTab1});
}

void FrmPayAdvVchr::buildBillTab(QWidget* tab) {
    auto* layout = new QGridLayout(tab);
    // The frame's grid moves onto the tab.
    EntryGrid* g = grid();
    // The grid is taken out of the frame's layout before the tab's layout adopts it, so that two
    // layouts do not manage one widget.
    if (QLayout* old = g->parentWidget()->layout()) old->removeWidget(g);
    layout->addWidget(g, 0, 0, 1, 4);
    // The first callback is asked for the current mode instead of being given a fixed answer, so
    // one setup serves both showing and editing. The second redraws the totals from the model.
    setUpAdjustmentGrid(
        g, model_, [this] { return frame_->isEditing(); }, [this] { showTotals(); });
    g->setRows(1);

    lblTotal = kit::label(tab, QStringLiteral("lblTotal"));
    lblAdjBy = kit::label(tab, QStringLiteral("lblAdjBy"));
    lblPreAmt = kit::label(tab, QStringLiteral("lblPreAmt"));
    // Hidden from the clerk, but showTotals still fills it with the model's previous amount.
    lblPreAmt->hide();
    lblAdjust = kit::label(tab, QStringLiteral("lblAdjust"));
    lblUnAdjust = kit::label(tab, QStringLiteral("lblUnAdjust"));
    for (QLabel* l : {lblTotal, lblAdjBy, lblAdjust, lblUnAdjust})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CmdAdjust = kit::button(tab, QStringLiteral("CmdAdjust"), QStringLiteral("&Auto Adjust"));
    cmdClearAdj = kit::button(tab, QStringLiteral("cmdClearAdj"), QStringLiteral("C&lear Adj."));
    cmdPadAdv = kit::button(tab, QStringLiteral("cmdPadAdv"), QStringLiteral("Print Adv&ice"));
    for (QPushButton* b : {CmdAdjust, cmdClearAdj, cmdPadAdv}) b->setAutoDefault(false);

    auto* amounts = kit::named<QGroupBox>(tab, QStringLiteral("fraAmt"),
                                          QStringLiteral("Current Document Amount"));
    auto* a = new QGridLayout(amounts);
    a->addWidget(kit::label(amounts, QString(), QStringLiteral("Total Document Amount :")), 0, 0);
    a->addWidget(lblTotal, 0, 1);
    a->addWidget(kit::label(amounts, QString(), QStringLiteral("Adjusted By Other Document :")), 1,
                 0);
    a->addWidget(lblAdjBy, 1, 1);
    a->addWidget(lblPreAmt, 2, 0);
    layout->addWidget(amounts, 1, 0, 2, 1);
    layout->addWidget(kit::label(tab, QString(), QStringLiteral("Adjusted Amount")), 1, 1);
    layout->addWidget(lblAdjust, 2, 1);
    layout->addWidget(kit::label(tab, QString(), QStringLiteral("On A/c")), 1, 2);
    layout->addWidget(lblUnAdjust, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdAdjust);
    buttons->addWidget(cmdClearAdj);
    buttons->addWidget(cmdPadAdv);
    buttons->addStretch(1);
    layout->addLayout(buttons, 3, 0, 1, 4);
    layout->setRowStretch(0, 1);

    connect(CmdAdjust, &QPushButton::clicked, this, &FrmPayAdvVchr::CmdAdjust_Click);
    connect(cmdClearAdj, &QPushButton::clicked, this, &FrmPayAdvVchr::cmdClearAdj_Click);
    connect(cmdPadAdv, &QPushButton::clicked, this, &FrmPayAdvVchr::cmdPadAdv_Click);
}

void FrmPayAdvVchr::buildVoucherTab(QWidget* tab) {
    using kit::FieldKind;
    auto* layout = new QGridLayout(tab);
    kit::placeFields(
        tab, layout,
        {
            kit::FieldPlace{FieldKind::Text, "txtDocNo0", &txtDocNo0, 0, 1, "No. :"}.limitedTo(20),
            kit::FieldPlace{FieldKind::Text, "txtDocNo1", &txtDocNo1, 0, 2}.limitedTo(20),
            {FieldKind::Label, {}, {}, 0, 3, "Date :"},
            {FieldKind::Label, "lblDate", &lblDate, 0, 4},
            {FieldKind::Text, "txtActCode", &txtActCode, 1, 1, "Pay By Account :"},
            {FieldKind::EditList, "cmbActName", &cmbActName, 1, 2, {}, {}, 3},
            kit::FieldPlace{FieldKind::Text, "txtChqNo", &txtChqNo, 2, 1, "Our Cheque No. :"}
                .limitedTo(15),
            {FieldKind::Date, "dtpCheque", &dtpCheque, 2, 4, "Cheque Date :"},
            {FieldKind::Text, "txtRmk", &txtRmk, 3, 1, "Narration :", {}, 4},
            {FieldKind::Label, {}, {}, 4, 0, "Balance :"},
            {FieldKind::Label, "lblBalance", &lblBalance, 4, 1, {}, {}, 2},
        });
    layout->setRowStretch(5, 1);
    // Only names are listed here. The id and group of the chosen account are found when the box is
    // left, and are kept as tags on txtActCode and cmbActName.
    cmbActName->addItems(shownRead(
        prompter_, [&](WriteResult& st) { return accountNames(session_, advicePayBy(), {}, st); }));
    cmbActName->setCurrentIndex(-1);
    dtpCheque->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    for (QLineEdit* box : {txtDocNo0, txtDocNo1, txtActCode, cmbActName->lineEdit()})
        kit::refuseApostrophe(box);
    // The number takes the digits alone (Enter and Backspace still work).
    txtDocNo1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtDocNo1));
    // The code is shown, never looked up: the pay-by account is chosen by name.
    DocumentFrame::keepLocked(txtActCode);
    txtDocNo0->installEventFilter(this);
    // The prefix, number, code and cheque number select their whole text
    // however the focus reaches them, so that what is typed replaces it.
    for (QLineEdit* box : {txtDocNo0, txtDocNo1, txtActCode, txtChqNo}) selectAllOnFocus(box);
    dropDownOnFocus(cmbActName);
    // Leaving the box is what turns a typed name into an account. Until payByLeft has run, the
    // tags still describe the account chosen before.
    checkAccountOnLeave(cmbActName, frame_, [this] { return payByLeft(); });
    kit::tabChain({txtDocNo0, txtDocNo1, cmbActName, txtChqNo, dtpCheque, txtRmk});
}

void FrmPayAdvVchr::buildNumbers() {
    // The callbacks use txtDocNo0, so buildHeader must have created it by then. Both clear the
    // header area, and the first empties the prefix as well.
    numberBy(
        QStringLiteral("Search Cash Deposit"),
        [this] {
            txtDocNo0->clear();
            ClearControls(frame_->headerArea());
        },
        [this] { ClearControls(frame_->headerArea()); });
}

// --- states

void FrmPayAdvVchr::setScreenMode(DocMode mode) {
    // The cheque fields are set after the mode change, so that the mode's own enabling cannot
    // leave them open for a cash account. The group is read from the tag of cmbActName, which a
    // caller must have set by now.
    frame_->setMode(mode);
    if (frame_->isEditing()) chequeFields(payByGroupType() == QLatin1String("BANK"));
}

void FrmPayAdvVchr::ClearAdviceScreen() {
    cmbActName->setEditText(QString());
    ClearControls(frame_->headerArea());
    // The save clears the screen through this method too, so it sets blnSaved to true only after
    // the call.
    blnSaved = false;
    {
        // The working date, or today, within the year.
        const QSignalBlocker b1(dtpDate), b2(dtpCheque);
        // With signals blocked, the default date does not reach lblDate through its dateChanged
        // connection.
        SetDefaultDates(frame_->headerArea(), session_);
    }
    for (QLabel* l : {lblTotal, lblBalance, lblAdjust, lblUnAdjust, lblAdjBy, lblDate, lblPreAmt})
        l->clear();
    // The tags carry the pay-by account and its group apart from the visible text. Left standing,
    // they would let a save use an account the screen no longer shows.
    setTag(txtActCode, 0);
    setTag(cmbActName, 0);
    lngFile1Id = 0;
    tie_ = {};
    shownParty_ = 0;
    adviceRun_ = 0;
    blnNewVchr = false;
    // The split is dropped together with the voucher. A model left from an earlier party could
    // otherwise be taken for the split of the next voucher on the same party.
    model_ = AdjustmentGrid();
    grid()->resetRows();
    // Keeps at least one row in the emptied grid.
    if (grid()->rows() < 1) grid()->setRows(1);
    setScreenMode(DocMode::Idle);
    SSTab1->setCurrentIndex(1);
    numbers_->closeSeries();
    // Proposing comes last, when the old voucher's id, tie and split are gone and the frame is
    // idle.
    numbers_->propose();
}

void FrmPayAdvVchr::beginNew(const QString& prefix, const QString& number) {
    // The party, amount, dates, cheque and narration stay as they are; the
    // pay-by account and every saved figure of a voucher shown before go.
    cmbActName->setEditText(QString());
    txtActCode->clear();
    // Cleared before the mode changes: setScreenMode then finds no group and keeps the cheque
    // fields disabled until an account is chosen.
    setTag(txtActCode, 0);
    setTag(cmbActName, 0);
    for (QLabel* l : {lblBalance, lblTotal, lblAdjBy}) l->clear();
    lngFile1Id = 0;
    tie_ = {};
    shownParty_ = 0;
    model_ = AdjustmentGrid();
    // The amount stays on the screen, so the fresh model has to be given it. The totals then show
    // the whole amount with nothing settled yet.
    model_.setTotal(typedAmount(txtAmount));
    showGrid();
    // Written directly because the date is unchanged here, and an unchanged date sends no
    // dateChanged signal.
    lblDate->setText(dayText(dtpDate->date()));
    txtDocNo0->setText(prefix);
    txtDocNo1->setText(number);
    setScreenMode(DocMode::New);
    // From here on voucherFromScreen returns id 0, which makes the save store a new voucher, and
    // partyChosen asks no question.
    blnNewVchr = true;
    cmbAct->setFocus();
}

// --- showing

long long FrmPayAdvVchr::selectedParty() const {
    // Returns 0 when nothing is selected, the same value AdviceVoucher uses for a voucher without
    // a party.
    return cmbAct->currentIndex() < 0 ? 0 : cmbAct->currentData().toLongLong();
}

void FrmPayAdvVchr::selectParty(long long partyId) {
    const QSignalBlocker block(cmbAct);
    // findData gives -1 for an id that is not in the list, so an unlisted party leaves the box
    // with no selection instead of a wrong one. The signals are blocked because the choice is made
    // by the program.
    cmbAct->setCurrentIndex(partyId > 0 ? cmbAct->findData(partyId) : -1);
}

bool FrmPayAdvVchr::ShowAdviceVoucher(long long file1Id) {
    AdviceVoucher v;
    WriteResult read;
    const bool found = LoadAdviceVoucher(session_, file1Id, v, read);
    // Shown before the result is tested, since a voucher can load with its party unread and that
    // failure should still be told.
    read.show(prompter_);
    if (!found) return false;
    // Set ahead of everything below: fillGrid passes this id to the bill-wise read, and the mode
    // handler uses it to enable the advice button.
    lngFile1Id = file1Id;
    printFile1Id = file1Id;
    blnNewVchr = false;
    tie_ = v.tie;
    // Kept for editVoucher, because voucherFromScreen does not carry the line count.
    shownLines_ = v.lineCount;
    showNumber(v.docPref, v.docNo, v.docDate);
    {
        const QSignalBlocker block(dtpCheque);
        // A voucher without a cheque date shows its own date here. The picker always holds some
        // date, and would otherwise keep the one of the voucher shown before.
        dtpCheque->setDate(v.chqDate.isValid() ? v.chqDate : v.docDate);
    }
    lblDate->setText(dayText(v.docDate));
    showAccount(txtActCode, cmbActName, v.payById, v.payByGrpId, lblBalance, v.docDate);
    txtRmk->setText(v.narration);
    txtChqNo->setText(v.chqNo);
    // A payment against an account that is no party shows no party, and
    // nothing of a party shown before.
    selectParty(v.partyId);
    // Remembers the stored party, so that partyChosen can tell a real change from merely leaving
    // the box and can put this party back.
    shownParty_ = v.partyId;
    txtAmount->setText(FormatAmount(v.amount.toDouble(), 2));
    model_ = AdjustmentGrid();
    // Needed for a voucher without a party, where fillGrid is not called and the totals come from
    // this figure alone.
    model_.setTotal(v.amount);
    // fillGrid reads the voucher back from the screen, so number, date, pay-by account and amount
    // must all be in their boxes by now. Edited mode asks for the split as it was saved.
    if (v.partyId > 0)
        fillGrid(v.partyId, PopGridMode::Edited);
    else
        showGrid();
    setScreenMode(DocMode::Showing);
    SSTab1->setCurrentIndex(1);
    return true;
}

AdviceVoucher FrmPayAdvVchr::voucherFromScreen() const {
    AdviceVoucher v;
    // A new voucher goes out with id 0 whatever was shown before; that is how SaveAdviceVoucher
    // tells an insert from an edit.
    v.file1Id = blnNewVchr ? 0 : lngFile1Id;
    v.docPref = txtDocNo0->text();
    v.docNo = txtDocNo1->text();
    v.docDate = dtpDate->date();
    // The accounts come from the tags, not from the visible code and name, so a name that was
    // typed but not yet looked up does not count.
    v.payById = tagOf(txtActCode);
    v.payByGrpId = tagOf(cmbActName);
    v.chqNo = txtChqNo->text();
    v.chqDate = dtpCheque->date();
    v.narration = txtRmk->text();
    v.partyId = selectedParty();
    v.amount = typedAmount(txtAmount);
    v.tie = tie_;
    return v;
}

// --- the grid

void FrmPayAdvVchr::fillGrid(long long partyId, PopGridMode mode) {
    AdviceVoucher v = voucherFromScreen();
    // The party and the id are set from the caller and from lngFile1Id, so the grid is read for
    // exactly those whatever the boxes give.
    v.partyId = partyId;
    v.file1Id = lngFile1Id;
    WriteResult st;
    // A failed read is reported and the grid is still redrawn, so that the rows on screen match
    // what the model holds afterwards.
    if (!model_.fill(session_.cnDat, session_.cnMst, adviceBillWise(session_, v), mode, st))
        prompter_.message(QStringLiteral("(ShowButton) Error no. = ") +
                              QString::number(st.error.number) + QStringLiteral(" Description = ") +
                              st.error.description + QStringLiteral(" Source = ") + st.error.source,
                          kAdviceInformative, MsgIcon::Information);
    showGrid();
}

void FrmPayAdvVchr::showGrid() {
    // The rows are always drawn from the model. Code that changes the split should change model_
    // and call this, not write into the grid.
    showAdjustmentRows(grid(), model_);
    showTotals();
}

// Reads every figure from the model. It also serves as the callback of the adjustment grid, so it
// must not fill or change the model itself.
void FrmPayAdvVchr::showTotals() {
    lblTotal->setText(model_.total().toString());
    lblAdjBy->setText(model_.adjustedBy().toString());
    lblAdjust->setText(model_.adjustedAgainst().toString());
    lblUnAdjust->setText(model_.available().toString());
    lblPreAmt->setText(QString::number(model_.previousAmount().toDouble()));
}

void FrmPayAdvVchr::CmdShow_Click() {
    // Also reached from partyChosen, not only from the button. Fields are tested for being enabled
    // and visible before they are given the focus.
    if (cmbAct->currentText().trimmed().isEmpty() || cmbAct->currentIndex() < 0) {
        prompter_.message(QStringLiteral("Please select the Account first. "), kAdviceInformative,
                          MsgIcon::Information);
        if (cmbAct->isEnabled() && cmbAct->isVisible()) cmbAct->setFocus();
        return;
    }
    if (typedAmount(txtAmount) <= Money()) {
        prompter_.message(QStringLiteral("Amount should not be zero."),
                          QStringLiteral("Validation Message"), MsgIcon::Information);
        if (txtAmount->isEnabled() && txtAmount->isVisible()) txtAmount->setFocus();
        return;
    }
    // NewDocument mode is used even on an edited voucher: the open items are offered for a fresh
    // split, unlike the Edited fills that bring back a saved one.
    fillGrid(selectedParty(), PopGridMode::NewDocument);
    SSTab1->setCurrentIndex(0);
}

void FrmPayAdvVchr::CmdAdjust_Click() {
    // The model shares the amount out and the grid is then redrawn from it. Nothing is stored
    // until the voucher is saved.
    model_.autoAdjust();
    showGrid();
}

void FrmPayAdvVchr::cmdClearAdj_Click() {
    model_.clearAdjusted();
    showGrid();
}

void FrmPayAdvVchr::amountLeft() {
    // Leaving the box while a voucher is only shown must not touch the split read for it.
    if (!frame_->isEditing()) return;
    // A new amount drops the split: Auto Adjust or Show makes it again.
    model_.setTotal(typedAmount(txtAmount));
    showGrid();
}

void FrmPayAdvVchr::partyChosen() {
    // A new voucher has no stored split to lose, so no question is asked for it, nor when the box
    // is empty.
    if (!frame_->isEditing() || blnNewVchr || cmbAct->currentText().trimmed().isEmpty()) return;
    const long long chosen = selectedParty();
    const bool changed = chosen != shownParty_;
    const bool yes = prompter_.message(QStringLiteral("You have changed the Account,\r this will "
                                                      "show bill wise addjestment of the New "
                                                      "account. \r Do you want to proceed ?"),
                                       kAdviceInformative, MsgIcon::Information,
                                       MsgButtons::YesNo) == MsgAnswer::Yes;
    if (changed && yes) {
        // A text that matches no listed party gives 0. The clerk is sent back to the box, and the
        // grid keeps what it had.
        if (chosen <= 0) {
            prompter_.message(QStringLiteral("Select the account first."), kAdviceInformative,
                              MsgIcon::Information);
            cmbAct->setFocus();
            return;
        }
        CmdShow_Click();
        return;
    }
    if (changed) {
        // Declining a change puts the stored party back, so that the box and the split in the grid
        // name the same account again.
        selectParty(shownParty_);
        return;
    }
    if (shownParty_ > 0) fillGrid(shownParty_, PopGridMode::Edited);
}

// --- the pay-by account

QString FrmPayAdvVchr::payByGroupType() const {
    const long long grp = tagOf(cmbActName);
    // Without an account the result is empty text. It does not equal BANK, so callers treat the
    // case like cash and keep the cheque fields closed.
    if (grp <= 0) return QString();
    return shownRead(prompter_, [&](WriteResult& st) { return groupTypeOf(session_, grp, st); });
}

void FrmPayAdvVchr::chequeFields(bool bank) {
    txtChqNo->setEnabled(bank);
    dtpCheque->setEnabled(bank);
}

AccountLookUp FrmPayAdvVchr::payByLeft() {
    // The look-up hands an account it finds to takePayBy; the lambda's true reports that it was
    // taken.
    const AccountLookUp r =
        lookUpAccountName(session_, prompter_, txtActCode, cmbActName, advicePayBy(), {}, busy_,
                          [this](const AccountFound& a) {
                              takePayBy(a);
                              return true;
                          });
    // An emptied name leaves no account, so the balance and cheque details of the previous one go
    // with it and the cheque fields are closed.
    if (r == AccountLookUp::Emptied) {
        lblBalance->clear();
        txtChqNo->clear();
        chequeFields(false);
        dtpCheque->setDate(QDate::currentDate());
    }
    return r;
}

void FrmPayAdvVchr::takePayBy(const AccountFound& a) {
    takeAccount(txtActCode, cmbActName, a, false, lblBalance);
    // Each choice of the account empties the cheque number.
    txtChqNo->clear();
    dtpCheque->setDate(QDate::currentDate());
    // Uses the group type that came with the found account, which saves the extra read
    // payByGroupType would make.
    chequeFields(a.grpType == QLatin1String("BANK"));
}

// --- commands

void FrmPayAdvVchr::searchVoucher() {
    numbers_->search(VoucherPicker::WithAccount, this);
    // A voucher was picked or is still on the screen, so the open number series is closed. Without
    // one the series is left as it is.
    if (lngFile1Id > 0) numbers_->closeSeries();
    if (txtDocNo0->isEnabled() && txtDocNo0->isVisible()) txtDocNo0->setFocus();
}

void FrmPayAdvVchr::cancelEntry() {
    ClearAdviceScreen();
    if (txtDocNo0->isEnabled()) txtDocNo0->setFocus();
}

void FrmPayAdvVchr::saveVoucher(bool print) {
    // Reset at the start, so that each early return below leaves it false and only a completed
    // save sets it.
    blnSaved = false;
    if (intPubDocId != paymentKind().docId) {
        prompter_.message(QStringLiteral("Document is not identified. Not saved."),
                          QStringLiteral("Informative message."), MsgIcon::Information);
        return;
    }
    // Ends the typing in an open grid cell before the voucher and the split are checked and
    // stored.
    grid()->closeEditor();
    AdviceVoucher v = voucherFromScreen();
    WriteResult checked;
    const std::optional<Refusal> refusal = ValidateAdviceVoucher(session_, v, model_, checked);
    // Shown ahead of a refusal, so the clerk learns that the date was moved before reading what
    // else is at fault.
    checked.show(prompter_);
    // ValidateAdviceVoucher may have moved the date in v. Copying it back keeps the screen equal
    // to what will be stored, even when the save is then refused.
    if (v.docDate != dtpDate->date()) dtpDate->setDate(v.docDate);
    if (refusal) {
        // A row at fault brings the bill-wise tab in front, a field of the
        // voucher's tab that tab.
        if (refusal->row >= 0) {
            SSTab1->setCurrentIndex(0);
        } else if (QWidget* w = findChild<QWidget*>(refusal->focus);
                   w && w->isEnabled() && SSTab1->widget(1)->isAncestorOf(w)) {
            SSTab1->setCurrentIndex(1);
        }
        // Called after the tab switch, because a field on a hidden tab could not take the focus
        // visibly.
        showRefusal(this, prompter_, *refusal, AdjustmentGrid::kAdjusted);
        return;
    }
    const AdviceSaved r = SaveAdviceVoucher(session_, v, model_);
    // Told with the number actually stored, which may not be the typed one, and before the
    // messages and the clearing that proposes the next number.
    if (r.saved) numbers_->saved(r.docNo);
    r.told.show(prompter_);
    if (!r.saved) {
        // A voucher another copy deleted meanwhile is gone: the screen clears.
        if (r.failure.deletedMeanwhile) ClearAdviceScreen();
        return;
    }
    printAmountInWords = r.amountInWords;
    // The id and the words are kept in members that ClearAdviceScreen does not reset, since
    // printing happens only after the screen has been cleared.
    printFile1Id = r.file1Id;
    ClearAdviceScreen();
    // Has to follow ClearAdviceScreen, which sets it back to false.
    blnSaved = true;
    if (print) showPrint(printFile1Id, printAmountInWords);
    if (txtDocNo0->isEnabled()) txtDocNo0->setFocus();
}

void FrmPayAdvVchr::editVoucher() {
    if (lngFile1Id <= 0) return;
    // This window saves one party line: a voucher of several account lines
    // (made on the payment voucher) would lose the others.
    if (shownLines_ > 1) {
        prompter_.message(kSeveralLinesMessage, kAppTitle, MsgIcon::Information);
        return;
    }
    // The password is asked only after the checks that could refuse the edit anyway. Up to this
    // point nothing has changed, so a wrong one leaves the voucher as shown.
    if (!CheckEditDeletePassword(session_, prompter_)) return;
    blnNewVchr = false;
    numbers_->closeSeries();
    numbers_->refresh();
    // The mode handler locks the prefix and number here, so an edited voucher keeps its own.
    setScreenMode(DocMode::Edit);
    const bool bank = payByGroupType() == QLatin1String("BANK");
    // An account that is not a bank cannot keep a cheque, so details left from the saved voucher
    // are emptied before the edit begins.
    if (!bank) {
        txtChqNo->clear();
        dtpCheque->setDate(QDate::currentDate());
    }
    dtpDate->setFocus();
}

void FrmPayAdvVchr::deleteVoucher() {
    if (!mayChangeShown()) return;
    numbers_->refresh();
    const long long id = lngFile1Id;
    if (!DeleteAdviceVoucher(session_, id, prompter_)) return;
    // The voucher is dropped from numbers_ before the screen is cleared, because clearing asks
    // numbers_ for a new proposal.
    numbers_->forget(id);
    ClearAdviceScreen();
    if (txtDocNo0->isEnabled() && txtDocNo0->isVisible()) txtDocNo0->setFocus();
}

void FrmPayAdvVchr::printShown() {
    if (lngFile1Id <= 0) return;
    numbers_->refresh();
    // While a voucher is shown the model's total is its saved amount, set by ShowAdviceVoucher, so
    // the words belong to the voucher named by printFile1Id.
    printAmountInWords = voucherAmountInWords(model_.total().toDouble());
    showPrint(printFile1Id, printAmountInWords);
}

void FrmPayAdvVchr::cmdPadAdv_Click() {
    if (lngFile1Id <= 0) return;
    // The advice is the shown voucher's: leaving the prefix box may have
    // proposed another number meanwhile.
    numbers_->refresh();
    ReportRunner runner;
    // The advice takes its number and amount from the screen and its bills from the store.
    // adviceRun_ is passed by reference and keeps the run's number, so the next print clears that
    // run first; the notes of all steps are shown together at the end.
    PrintAdvice(session_, voucherFromScreen(), {cmbAct->currentText(), cmbActName->currentText()},
                adviceRun_, runner)
        .show(prompter_);
}

}  // namespace hal

#include "moc_payment_advice_screen.cpp"
