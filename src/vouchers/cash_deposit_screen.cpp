/*
 * Runs the entry window for cash deposits and withdrawals, with the kind deciding whether the note
 * grid or the cheque box is in use. Text typed in the fields and the grid is the working copy:
 * voucherFromScreen gathers it, the voucher routines check and store it, and ShowVoucher fills it
 * again from a saved voucher. The chosen account lives in the tags of the code and name boxes, not
 * in their text. Two members steer a save: blnNewVchr tells a new voucher from an edit, and
 * lngFile1Id names the voucher on screen.
 */
#include "vouchers/cash_deposit_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/figure_box.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "printing/text_primitives.h"
#include "store/docstore.h"
#include "vouchers/voucher_numbers_screen.h"
#include "vouchers/voucher_print_screen.h"

namespace hal {

using namespace vouchers;

namespace {

// Grid columns: serial, note, count, amount.
constexpr int kNoteColumn = 1, kCountColumn = 2, kAmountColumn = 3;

}  // namespace

// The deposit test is written out for the base class because the member isDeposit() can't be
// called before the base is constructed. The header, grid and number parts must all exist before
// toIdle. A voucher id above 0 opens the window on that voucher, and Edit takes the focus if the
// voucher could be shown and the button is enabled.
CashVoucherScreen::CashVoucherScreen(Session& session, const VoucherKind& kind,
                                     long long drillTrnId, QWidget* parent)
    : VoucherWindow(session, kind, kind.screenName, kind.caption,
                    kind.docId == cashDepositKind().docId, parent) {
    buildHeader();
    buildGrid();
    buildNumbers();
    if (isDeposit())
        startAt(0, 500, 11910, 6480);
    else
        startAt(500, 500, 10920, 4740);
    toIdle();
    if (drillTrnId > 0 && ShowVoucher(drillTrnId) && frame_->button(DocCommand::Edit)->isEnabled())
        frame_->button(DocCommand::Edit)->setFocus();
}

bool CashVoucherScreen::isDeposit() const {
    return kind_.docId == cashDepositKind().docId;
}

void CashVoucherScreen::buildHeader() {
    using kit::FieldKind;
    QList<kit::FieldPlace> fields = numberAndDateFields();
    fields << kit::FieldPlace{FieldKind::Text, "txtBnkCode", &txtBnkCode, 1, 1, "Bank :"}
           << kit::FieldPlace{FieldKind::EditList, "cmbBnkName", &cmbBnkName, 1, 2, {}, {}, 2}
           << kit::FieldPlace{FieldKind::Label, {}, {}, 1, 4, "Balance :"}
           << kit::FieldPlace{FieldKind::Label, "lblBalance", &lblBalance, 1, 5}
           << kit::FieldPlace{FieldKind::Text, "txtAmt", &txtAmt, 2, 1, "Amount :"};
    // Created for the withdrawal alone, so every other use of txtChq that both kinds reach tests
    // the pointer first.
    if (!isDeposit())
        fields << kit::FieldPlace{FieldKind::Text, "txtChq", &txtChq, 2, 4, "Cheque No. :"}
                      .limitedTo(15);
    fields << kit::FieldPlace{FieldKind::Text, "txtRmk", &txtRmk, 3, 1, "Narration :", {}, 4};
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(), fields);

    for (QLineEdit* box : {txtDocNo0, txtBnkCode, cmbBnkName->lineEdit()})
        kit::refuseApostrophe(box);
    // The pattern lets an empty box through as well as digits; PostCashVoucher later turns the
    // text into a number.
    txtDocNo1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtDocNo1));
    // The list offers bank accounts alone, while a code typed in txtBnkCode may also name a cash
    // account (see bankByCode).
    cmbBnkName->addItems(shownRead(prompter_, [&](WriteResult& st) {
        return accountNames(session_, {QStringLiteral("BANK")}, {}, st);
    }));
    // Filling an empty combo box selects its first entry; this undoes that, so no bank appears
    // chosen before the user picks one.
    cmbBnkName->setCurrentIndex(-1);
    kit::figureBox(txtAmt);
    txtAmt->setAlignment(Qt::AlignRight);

    for (QLineEdit* box : {txtDocNo0, txtDocNo1, txtBnkCode, txtAmt}) selectAllOnFocus(box);
    if (txtChq) selectAllOnFocus(txtChq);
    dropDownOnFocus(cmbBnkName);
    if (isDeposit()) txtDocNo0->installEventFilter(this);
    checkAccountOnLeave(txtBnkCode, frame_, [this] { return bankByCode(); });
    checkAccountOnLeave(cmbBnkName, frame_, [this] { return bankByName(); });
    // Brings a typed amount to two decimals on leaving the box. An empty box is left empty rather
    // than turned into a zero amount, and nothing is touched outside editing.
    connect(txtAmt, &QLineEdit::editingFinished, this, [this] {
        if (frame_->isEditing() && !txtAmt->text().trimmed().isEmpty())
            txtAmt->setText(FormatAmount(txtAmt->text().trimmed().toDouble(), 2));
    });
    fitDateOnLeave(dtpDate, frame_, session_, prompter_);
}

void CashVoucherScreen::buildGrid() {
    EntryGrid* g = grid();
    g->setObjectName(QStringLiteral("Fg"));
    // The withdrawal returns here, before the callbacks are set and before lblTotal is made, which
    // is why showTotal and clearFields test that label.
    if (!isDeposit()) {
        g->hide();
        return;
    }
    g->setFormatString(
        QStringLiteral("Sr.|>Note Type |>No.s /Rs. for Coins|>Amount                 "));
    g->setColumnKind(kNoteColumn, CellKind::Locked);
    g->setColumnKind(kCountColumn, CellKind::Numeric);
    g->setColumnKind(kAmountColumn, CellKind::Locked);
    g->setEditorName(kCountColumn, QStringLiteral("txtGrid"));
    g->setKeepsEmptyLastRow(false);
    g->setFont(QFont(QStringLiteral("Verdana")));
    // The coins take rupees and paise; a note's count is whole.
    g->cellEditing = [this](int row, int column) {
        CellEditing e;
        e.kind = column == kCountColumn ? CellKind::Numeric : CellKind::Locked;
        if (column != kCountColumn) return e;
        const bool coins =
            grid()->text(row, kNoteColumn).compare(kCoinsText, Qt::CaseInsensitive) == 0;
        e.accepts = coins ? QStringLiteral("./0123456789") : QStringLiteral("0123456789");
        e.seeds = QStringLiteral("./0123456789");
        return e;
    };
    // Keys count in the count column alone, and just while a voucher is being entered or edited;
    // note and amount are filled by the code.
    g->keyCheck = [this](int, int column, const QKeyEvent&) {
        return frame_->isEditing() && column == kCountColumn;
    };
    // Enter on the amount of the tenth row goes on out of the grid.
    g->enterLeaves = [](int row, int column) { return row == 9 && column == kAmountColumn; };
    // For a count, commitCount writes the cell itself, since the amount beside it and the total
    // have to change with it.
    g->commitCheck = [this](int row, int column, QString& text) {
        if (column != kCountColumn) return CommitAnswer::Write;
        return commitCount(row, text);
    };
    QWidget* footer = frame_->footerArea();
    lblTotal = kit::label(footer, QStringLiteral("lblTotal"));
    frame_->footerLayout()->addWidget(kit::label(footer, QString(), QStringLiteral("Total :")), 0,
                                      2);
    frame_->footerLayout()->addWidget(lblTotal, 0, 3);
}

// --- the note count

void CashVoucherScreen::fillCounts(const QList<NoteCount>& counts) {
    // The grid gets exactly one row per count, each with its note filled in. The total is worked
    // out last because showTotal reads the counts back from the grid.
    if (!isDeposit()) return;
    EntryGrid* g = grid();
    g->setRows(int(counts.size()));
    for (int r = 0; r < counts.size(); ++r) {
        const NoteCount& n = counts[r];
        g->setText(r, kNoteColumn, n.shown());
        // A stored count shows as the number it is, the coins' rupees too;
        // only a count typed on the coins row takes two decimals.
        g->setText(r, kCountColumn, QString::number(n.count));
        g->setText(r, kAmountColumn, FormatAmount(n.amount().toDouble(), 2));
    }
    showTotal();
}

// Reads the grid back into counts, turning the shown "Coins" into the stored "-1". Rows with a
// blank note are skipped, so list positions match grid rows only while no row above is blank;
// commitCount relies on that match.
QList<NoteCount> CashVoucherScreen::countsOnScreen() const {
    QList<NoteCount> out;
    if (!isDeposit()) return out;
    const EntryGrid* g = grid();
    for (int r = 0; r < g->rows(); ++r) {
        const QString shown = g->text(r, kNoteColumn).trimmed();
        if (shown.isEmpty()) continue;
        const bool coins = shown.compare(kCoinsText, Qt::CaseInsensitive) == 0;
        out << NoteCount{coins ? kCoinsNote : shown, g->text(r, kCountColumn).trimmed().toDouble()};
    }
    return out;
}

// Takes the typed count for one row and refreshes what hangs on it. On the 500 row, "7" leaves 7
// and an amount of 3500; on the coins row, "12.5" is shown with two decimals in both cells. Text
// that is no number counts as 0. The cells must be written before showTotal, which rereads them.
// The cursor then moves down a row, or stays on the last one.
CommitAnswer CashVoucherScreen::commitCount(int row, QString& text) {
    EntryGrid* g = grid();
    NoteCount n = countsOnScreen().value(row);
    n.count = text.trimmed().toDouble();
    g->setText(row, kCountColumn,
               n.isCoins() ? FormatAmount(n.count, 2) : QString::number(std::floor(n.count)));
    g->setText(row, kAmountColumn, FormatAmount(n.amount().toDouble(), 2));
    showTotal();
    g->placeCursor(row + 1 < g->rows() ? row + 1 : row, kCountColumn);
    return CommitAnswer::Stay;
}

void CashVoucherScreen::showTotal() {
    if (lblTotal) lblTotal->setText(FormatAmount(countTotal(countsOnScreen()).toDouble(), 2));
}

// --- modes and numbers

// Every input empty, the dates as at the start, no voucher on screen and
// the count back to the company's denominations.
void CashVoucherScreen::clearFields() {
    // The tags are reset along with the text because voucherFromScreen takes the account from
    // them; a tag left over would let a voucher with an empty bank box pass the account check.
    ClearControls(this);
    cmbBnkName->setEditText(QString());
    setTag(txtBnkCode, 0);
    setTag(cmbBnkName, 0);
    SetDefaultDates(this, session_);
    lblBalance->clear();
    lngFile1Id = 0;
    WriteResult st;
    // If the denominations can't be read the list is empty, so the grid is left without rows and
    // the error is shown.
    fillCounts(noteDenominations(session_, st));
    st.show(prompter_);
    // Must follow fillCounts, which has just written a zero total; a fresh entry shows a blank one
    // instead.
    if (lblTotal) lblTotal->clear();
}

void CashVoucherScreen::buildNumbers() {
    numberBy(
        QStringLiteral("Search Cash Deposit"),
        [this] {
            ClearControls(this);
            cmbBnkName->setEditText(QString());
            lblBalance->clear();
        },
        [this] { ClearControls(this); });
}

// The number goes in after clearFields, which would otherwise wipe it. Setting blnNewVchr makes
// the next save pass an id of 0 and so store a new voucher.
void CashVoucherScreen::beginNew(const QString& prefix, const QString& number) {
    UnlockControls(this);
    clearFields();
    txtDocNo0->setText(prefix);
    txtDocNo1->setText(number);
    setNumberMode(DocMode::New);
    blnNewVchr = true;
    dtpDate->setFocus();
}

// --- showing

bool CashVoucherScreen::ShowVoucher(long long file1Id) {
    // The voucher is read before any control is touched, so a failed read leaves the screen as it
    // was and returns false.
    WriteResult read;
    const std::optional<CashVoucher> loaded = LoadCashVoucher(session_, file1Id, read);
    if (!loaded) {
        read.show(prompter_);
        return false;
    }
    const CashVoucher v = *loaded;
    ClearControls(this);
    lngFile1Id = file1Id;
    blnNewVchr = false;
    numbers_->closeSeries();
    showNumber(v.docPref, v.docNo, v.docDate);
    showAccount(txtBnkCode, cmbBnkName, v.actId, v.grpId, lblBalance, v.docDate);
    txtAmt->setText(FormatAmount(v.amount.toDouble(), 2));
    txtRmk->setText(v.narration);
    if (txtChq) txtChq->setText(v.chqNo);
    // Shows just the rows that were saved; denominations without a saved row are added when
    // editing starts.
    fillCounts(v.notes);
    setNumberMode(DocMode::Showing);
    return true;
}

// An id of 0 marks a new voucher for PostCashVoucher. The account id comes from the tag of the
// code box and its group from the tag of the name box, so both tags must be set together.
CashVoucher CashVoucherScreen::voucherFromScreen() const {
    CashVoucher v;
    v.file1Id = blnNewVchr ? 0 : lngFile1Id;
    v.docPref = txtDocNo0->text();
    v.docNo = txtDocNo1->text();
    v.docDate = dtpDate->date();
    v.actId = tagOf(txtBnkCode);
    v.grpId = tagOf(cmbBnkName);
    v.amount = Money::fromDouble(txtAmt->text().trimmed().toDouble());
    v.narration = txtRmk->text();
    if (txtChq) v.chqNo = txtChq->text();
    v.notes = countsOnScreen();
    return v;
}

// --- bank account

AccountLookUp CashVoucherScreen::bankByCode() {
    return lookUpAccountCode(session_, prompter_, txtBnkCode,
                             {QStringLiteral("CASH"), QStringLiteral("BANK")}, {}, busy_,
                             [this](const AccountFound& a) {
                                 takeAccount(txtBnkCode, cmbBnkName, a, true, lblBalance);
                                 return true;
                             });
}

AccountLookUp CashVoucherScreen::bankByName() {
    const AccountLookUp r =
        lookUpAccountName(session_, prompter_, txtBnkCode, cmbBnkName, {QStringLiteral("BANK")}, {},
                          busy_, [this](const AccountFound& a) {
                              takeAccount(txtBnkCode, cmbBnkName, a, false, lblBalance);
                              return true;
                          });
    // With the name emptied there is no account left for the balance to belong to.
    if (r == AccountLookUp::Emptied) lblBalance->clear();
    return r;
}

// --- commands

void CashVoucherScreen::searchVoucher() {
    numbers_->search(VoucherPicker::Older, this);
}

void CashVoucherScreen::saveVoucher(bool print) {
    // Has to come before voucherFromScreen, which reads the counts from the grid's cells.
    grid()->closeEditor();
    CashVoucher v = voucherFromScreen();
    WriteResult checked;
    const std::optional<Refusal> refusal = ValidateCashVoucher(session_, kind_, v, checked);
    // Shown ahead of a refusal, so the user learns of a moved date first. The date box is then
    // brought in line, as the check changed only the copy in v.
    checked.show(prompter_);
    if (v.docDate != dtpDate->date()) dtpDate->setDate(v.docDate);
    if (refusal) {
        showRefusal(this, prompter_, *refusal);
        return;
    }
    const PostResult r = PostCashVoucher(session_, kind_, v);
    // Uses the number from the result, which can differ from the typed one if that was taken in
    // the meantime. A failed save shows its message and returns with the entry still open for
    // another try.
    if (r.saved) numbers_->saved(r.docNo);
    r.told.show(prompter_);
    if (!r.saved) return;
    endEntry();
    // The withdrawal has no voucher print: its Save & Print only saves.
    if (print && isDeposit()) {
        // printVoucher does nothing unless lngFile1Id is above 0, so the saved id is lent to it
        // for the print and then reset, as no voucher remains open after the entry has ended.
        lngFile1Id = r.file1Id;
        printVoucher(r.amountInWords);
        lngFile1Id = 0;
    }
}

void CashVoucherScreen::editVoucher() {
    if (!mayChangeShown()) return;
    blnNewVchr = false;
    // Adds the denominations the saved count lacks, so that they can be counted too: a deposit
    // saved with 500s alone gets rows of 0 for the rest. If they can't be read, the rows shown
    // stay as they are.
    if (isDeposit()) {
        WriteResult st;
        fillCounts(completeDenominations(countsOnScreen(), noteDenominations(session_, st)));
        st.show(prompter_);
    }
    numbers_->closeSeries();
    numbers_->refresh();
    setNumberMode(DocMode::Edit);
    dtpDate->setFocus();
}

// Nothing is deleted until the change is allowed and the user has confirmed. If the delete fails,
// its message is shown and the voucher stays on screen.
void CashVoucherScreen::deleteVoucher() {
    if (!mayChangeShown()) return;
    numbers_->refresh();
    if (!deleteConfirmed()) return;
    const long long gone = lngFile1Id;
    const WriteResult st = DeleteCashVoucher(session_, gone);
    st.show(prompter_);
    if (!st) return;
    endDeleted(gone);
}

// Empty words mean a print of the voucher on screen: the numbers are refreshed and the words are
// made from the amount box. After a save the words come ready from the result, and the refresh is
// skipped.
void CashVoucherScreen::printVoucher(const QString& words) {
    if (lngFile1Id <= 0) return;
    if (words.isEmpty()) numbers_->refresh();
    // The withdrawal's print only writes its number back into the boxes.
    if (!isDeposit()) return;
    showPrint(lngFile1Id,
              words.isEmpty() ? voucherAmountInWords(txtAmt->text().trimmed().toDouble()) : words);
}

}  // namespace hal

#include "moc_cash_deposit_screen.cpp"
