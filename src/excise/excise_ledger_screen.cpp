/*
 * Shows the excise ledger in a grid, lets the clerk mark sales with Y or N, and saves or prints
 * the result. ledger_ is the one source of the figures: computeRun fills it, showLedger draws it,
 * eventFilter changes its marks through typeConsider, and save and print read it rather than the
 * grid. Grid row 0 is the opening balance, so ledger row i stands in grid row i + 1.
 * shownConsider_ keeps the marks as last drawn, and closeEvent compares against it to decide
 * whether leaving needs a question.
 */
#include "excise/excise_ledger_screen.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "excise/excise_report_kinds_screen.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"

namespace hal {

namespace {

// The order is used in the code, not just on screen: showLedger aligns the ranges kColExCr to
// kColHEDr and kColExBal to kColHEBal, and the Enter key steps through the numbers. Credit and
// debit of a duty head stand side by side here, unlike in the work table. kLedgerColumns counts
// the columns and must stay last.
enum LedgerColumn {
    kColSrNo,
    kColDocType,
    kColDocNo,
    kColDate,
    kColParty,
    kColExCr,
    kColExDr,
    kColEDCr,
    kColEDDr,
    kColHECr,
    kColHEDr,
    kColConsider,
    kColExBal,
    kColEDBal,
    kColHEBal,
    kColEx1Id,
    kColDocId,
    kLedgerColumns
};

// One title for each LedgerColumn, in the same order; a title left out at the end would be a null
// pointer and show as an empty heading.
const char* const kLedgerTitles[kLedgerColumns] = {"SrNo",
                                                   "DocType",
                                                   "DocNo",
                                                   "Date",
                                                   "Party",
                                                   "Ex Credit Amt",
                                                   "Ex Debit Amt",
                                                   "ED Credit Amt",
                                                   "ED Debit Amt",
                                                   "HEcess Credit Amt",
                                                   "HEcess Debit Amt",
                                                   "Consider",
                                                   "Ex Balance",
                                                   "ED Balance",
                                                   "HEcess Balance",
                                                   "Ex1Id",
                                                   "DocId"};

QString amountText(const Money& m) {
    return FormatAmount(m.toDouble(), 0);
}

// An amount cell that is empty when the row has none on that side.
QString sideText(const Money& m, bool side) {
    return side ? amountText(m) : QString();
}

// Puts the caption at the given column and the value one to its right, so callers step by two
// columns: 0, 2, 4. The returned label starts without a figure; showLedger and showBalances fill
// it.
QLabel* totalLabel(QWidget* parent, QGridLayout* grid, int row, int column, const char* name,
                   const char* caption) {
    grid->addWidget(new QLabel(QString::fromLatin1(caption), parent), row, column);
    QLabel* value = kit::label(parent, QString::fromLatin1(name));
    value->setMinimumWidth(kit::twips(1300));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    grid->addWidget(value, row, column + 1);
    return value;
}

}  // namespace

// The initialisers give the base's date fields and buttons the names used here, so the base must
// have made them first; no second set of controls exists. The period starts as the current month
// so far: opened on 17 June, it runs from 1 June to 17 June, the end passing through
// FitDateToYear.
FrmExLedger::FrmExLedger(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, exciseReportKind(QStringLiteral("FrmExLedger")), parent),
      DTPDate(dtpStartDate),
      dtpToDate(dtpEndDate),
      CmdShow(cmdOk),
      CmdCancel(cmdClose) {
    auto* top = new QHBoxLayout;
    const QDate today = QDate::currentDate();
    DTPDate->setDate(QDate(today.year(), today.month(), 1));
    dtpToDate->setDate(FitDateToYear(session_, today));
    txtDocPrefix =
        kit::addLine(this, top, QStringLiteral("txtDocPrefix"), QStringLiteral("Doc Prefix"));
    txtDocNo = kit::addLine(this, top, QStringLiteral("txtDocNo"), QStringLiteral("Doc No"));
    kit::refuseApostrophe(txtDocPrefix);
    top->addStretch(1);
    options_->addLayout(top, 0, 0);

    FG = kit::grid(this, QStringLiteral("FG"), 1, kLedgerColumns);
    QStringList titles;
    for (const char* t : kLedgerTitles) titles << QString::fromLatin1(t);
    FG->setHorizontalHeaderLabels(titles);
    FG->verticalHeader()->hide();
    // Cells are never edited in place. The marks are typed through the event filter installed
    // below, which changes ledger_ first and then redraws.
    FG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FG->setColumnHidden(kColEx1Id, true);
    FG->setColumnHidden(kColDocId, true);
    setControlTag(FG, QStringLiteral("NOENTER"));
    FG->installEventFilter(this);
    options_->addWidget(FG, 1, 0);
    options_->setRowStretch(1, 1);

    auto* labels = new QGridLayout;
    LblClBal = totalLabel(this, labels, 0, 0, "LblClBal", "Ex Closing Balance");
    LblEDClBal = totalLabel(this, labels, 0, 2, "LblEDClBal", "ECess Closing Balance");
    LblHEClBal = totalLabel(this, labels, 0, 4, "LblHEClBal", "HECess Closing Balance");
    lblCrAmtTot = totalLabel(this, labels, 1, 0, "lblCrAmtTot", "Ex CrAmt Tot");
    lblEDCrAmtTot = totalLabel(this, labels, 1, 2, "lblEDCrAmtTot", "E Cess CrAmt Tot");
    lblHECrAmtTot = totalLabel(this, labels, 1, 4, "lblHECrAmtTot", "HECess CrAmt Tot");
    lblDrAmtTot = totalLabel(this, labels, 2, 0, "lblDrAmtTot", "Ex DrAmt Tot");
    lblEDDrAmtTot = totalLabel(this, labels, 2, 2, "lblEDDrAmtTot", "ECess DrAmt Tot");
    lblHEDrAmtTot = totalLabel(this, labels, 2, 4, "lblHEDrAmtTot", "HECess DrAmt Tot");
    options_->addLayout(labels, 2, 0);

    auto* bottom = new QHBoxLayout;
    auto* printOption = new QGroupBox(QStringLiteral("Print Option"), this);
    auto* po = new QHBoxLayout(printOption);
    optPrint = kit::option(printOption, QStringLiteral("optPrint"), QStringLiteral("Print"));
    optPrnView =
        kit::option(printOption, QStringLiteral("optPrnView"), QStringLiteral("Print Preview"));
    po->addWidget(optPrint);
    po->addWidget(optPrnView);
    // Preview is the starting choice, so Print goes to paper once the clerk has picked optPrint.
    optPrnView->setChecked(true);
    bottom->addWidget(printOption);
    bottom->addStretch(1);
    CmdSave = kit::addButton(this, bottom, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
    cmbPrint = kit::addButton(this, bottom, QStringLiteral("cmbPrint"), QStringLiteral("&Print"));
    options_->addLayout(bottom, 3, 0);
    finishLayout({txtDocPrefix, txtDocNo});
    // Show before the ledger; Save and Print before Cancel.
    kit::tabChain({txtDocNo, CmdShow, FG, optPrint, optPrnView, CmdSave, cmbPrint, CmdCancel});

    // Cancel leaves without writing and asks nothing; the guard of unsaved
    // work leaves the question to the window, which asks it only over a
    // Consider typed (the dates and the grid's own rows are no work to save).
    disconnect(CmdCancel, &QPushButton::clicked, this, nullptr);
    // This must follow the disconnect, which drops whatever this window had tied to the button's
    // click; in the other order it would drop this connection too.
    connect(CmdCancel, &QPushButton::clicked, this, &FrmExLedger::closeUnasked);
    asksOwnCloseQuestion(this);
    connect(CmdSave, &QPushButton::clicked, this, &FrmExLedger::save);
    connect(cmbPrint, &QPushButton::clicked, this, &FrmExLedger::print);
    // Titles alone until Show reads the openings and the register.
    FG->setRowCount(0);
}

// The print rows in the work table last as long as the window. Each print replaces the run under
// runId_, so there is one run to delete here.
FrmExLedger::~FrmExLedger() {
    detachControls(this);
    excise::DeleteLedgerRun(session_, runId_);
}

// Goes through cmdOk_Click instead of calling the excise function of the same name, which would
// return a ledger without drawing it.
void FrmExLedger::FillExciseLedger() {
    cmdOk_Click();
}

// Refuses no period and leaves both dates as they are. A start after the end matches no register
// row, so the ledger then shows the opening alone.
std::optional<Refusal> FrmExLedger::checkPeriod(QDate&, QDate&) {
    return std::nullopt;
}

// A document number that is empty or not a whole number, such as "12a", converts to 0 and so
// filters nothing. Errors and notes are shown here, and the result is true even then: after a
// failed read of the rows the ledger holds none, with its closing equal to the opening, and can
// still be drawn.
bool FrmExLedger::computeRun(const RunProgress&) {
    WriteResult st;
    excise::LedgerFilter filter;
    filter.prefix = txtDocPrefix->text();
    filter.docNo = txtDocNo->text().trimmed().toLongLong();
    ledger_ = excise::FillExciseLedger(session_, DTPDate->date(), dtpToDate->date(), filter, st);
    st.show(appPrompter());
    return true;
}

void FrmExLedger::present(const PrintOutput&) {
    showLedger();
}

namespace {

// One text per ledger row in order, empty for purchases, so two of these lists can be compared as
// a whole.
QStringList considerColumn(const excise::ExciseLedger& l) {
    QStringList column;
    for (const excise::LedgerRow& r : l.rows) column << r.consider;
    return column;
}

}  // namespace

// Compares contents and keeps no flag of typing: a sale turned from YES to NO and back to YES
// counts as unchanged. Before the first Show both lists are empty, so there is nothing to ask
// about.
bool FrmExLedger::considerTyped() const {
    return considerColumn(ledger_) != shownConsider_;
}

// closeEvent reads the flag while closeScreen runs. It is cleared afterwards so that, if the
// window stays open, a later close by other means asks again; the window must therefore outlive
// the call to closeScreen.
void FrmExLedger::closeUnasked() {
    closingUnasked_ = true;
    closeScreen(this);
    closingUnasked_ = false;
}

void FrmExLedger::closeEvent(QCloseEvent* event) {
    // The tests run left to right, so the question appears just when the close is not an unasked
    // one and a mark differs. Any answer but Yes keeps the window open with its marks.
    if (!closingUnasked_ && considerTyped() &&
        appPrompter().message(kUnsavedQuitQuestion, kAppTitle, MsgIcon::Question,
                              MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes) {
        event->ignore();
        return;
    }
    ReportSelectorFrame::closeEvent(event);
}

void FrmExLedger::showLedger() {
    const excise::ExciseLedger& l = ledger_;
    // Taken at each drawing, so marks count as typed from this point on.
    shownConsider_ = considerColumn(l);
    FG->setRowCount(1 + int(l.rows.size()));
    auto set = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        if (column >= kColExCr && column <= kColHEDr) item->setTextAlignment(Qt::AlignRight);
        if (column >= kColExBal && column <= kColHEBal) item->setTextAlignment(Qt::AlignRight);
        FG->setItem(row, column, item);
    };
    // The opening row gets a cell in each column before some are filled. Its amounts stand in the
    // credit columns without their sign, while the balance columns show them signed: an opening of
    // -500 is 500 there and negative in the balance.
    for (int c = 0; c < kLedgerColumns; ++c) set(0, c, QString());
    set(0, kColParty, QStringLiteral("Opening Balance"));
    set(0, kColExCr, amountText(l.opening.ex.abs()));
    set(0, kColEDCr, amountText(l.opening.et.abs()));
    set(0, kColHECr, amountText(l.opening.he.abs()));
    for (int i = 0; i < l.rows.size(); ++i) {
        const excise::LedgerRow& r = l.rows[i];
        const int row = i + 1;
        // This must match the split in excise::FillExciseLedger: if a kind were a debit there and
        // a credit here, its amount would lie on the side left blank. A zero on the row's own side
        // is still written.
        const bool debit = r.docId == excise::kExciseSaleKind || r.docId == excise::kDebitEntryKind;
        set(row, kColSrNo, QString::number(row));
        set(row, kColDocType, r.docType);
        set(row, kColDocNo, r.docNo);
        set(row, kColDate, r.date.toString(QStringLiteral("dd-MM-yyyy")));
        set(row, kColParty, r.party);
        set(row, kColExCr, sideText(r.credit.ex, !debit));
        set(row, kColEDCr, sideText(r.credit.et, !debit));
        set(row, kColHECr, sideText(r.credit.he, !debit));
        set(row, kColExDr, sideText(r.debit.ex, debit));
        set(row, kColEDDr, sideText(r.debit.et, debit));
        set(row, kColHEDr, sideText(r.debit.he, debit));
        set(row, kColConsider, r.consider);
        set(row, kColEx1Id, QString::number(r.ex1Id));
        set(row, kColDocId, QString::number(r.docId));
    }
    lblCrAmtTot->setText(amountText(l.creditTotal.ex));
    lblEDCrAmtTot->setText(amountText(l.creditTotal.et));
    lblHECrAmtTot->setText(amountText(l.creditTotal.he));
    lblDrAmtTot->setText(amountText(l.debitTotal.ex));
    lblEDDrAmtTot->setText(amountText(l.debitTotal.et));
    lblHEDrAmtTot->setText(amountText(l.debitTotal.he));
    // Comes last because it writes into the Consider cells made above, and it fills the balance
    // columns that the loop left out.
    showBalances();
}

// Redraws what a mark can change: the balances, the Consider texts and the closing labels. The
// credit and debit totals are sums of the columns whatever the marks say, so they are left to
// showLedger.
void FrmExLedger::showBalances() {
    auto set = [this](int row, int column, const Money& m) {
        auto* item = new QTableWidgetItem(amountText(m));
        item->setTextAlignment(Qt::AlignRight);
        FG->setItem(row, column, item);
    };
    set(0, kColExBal, ledger_.opening.ex);
    set(0, kColEDBal, ledger_.opening.et);
    set(0, kColHEBal, ledger_.opening.he);
    for (int i = 0; i < ledger_.rows.size(); ++i) {
        const excise::LedgerRow& r = ledger_.rows[i];
        set(i + 1, kColExBal, r.balance.ex);
        set(i + 1, kColEDBal, r.balance.et);
        set(i + 1, kColHEBal, r.balance.he);
        // item() gives null for a cell never set, so showLedger must have made the Consider cell
        // of each row before this runs.
        FG->item(i + 1, kColConsider)->setText(r.consider);
    }
    LblClBal->setText(amountText(ledger_.closing.ex));
    LblEDClBal->setText(amountText(ledger_.closing.et));
    LblHEClBal->setText(amountText(ledger_.closing.he));
}

bool FrmExLedger::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FG || event->type() != QEvent::KeyPress)
        return ReportSelectorFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift is not among these modifiers, so a capital Y or N still reaches the typing below; Ctrl
    // and Alt combinations go on to the grid.
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
    const int column = FG->currentColumn();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter moves one cell to the right, as the Right arrow does: from the
        // excise balance to the row's start, and on the last balance it stays.
        const int row = FG->currentRow();
        // Party, column 4, goes to 5; the excise balance, 12, to 0; 13 goes to 14, and 14 stays.
        // The >= also holds back the hidden columns 15 and 16.
        FG->setCurrentCell(row, column == kColExBal   ? 0
                                : column >= kColHEBal ? kColHEBal
                                                      : column + 1);
        return true;
    }
    const QString text = key->text();
    if (text.size() == 1 && text[0].isPrint()) {
        // The row less one turns a grid row into a ledger row. The opening row becomes -1, which
        // typeConsider refuses, as it does purchases, debit entries and letters other than Y and
        // N; nothing is redrawn then.
        if (column == kColConsider && excise::typeConsider(ledger_, FG->currentRow() - 1, text[0]))
            showBalances();
        return true;  // nothing else in the grid is typed into
    }
    // Arrows, Tab and other keys without a printable character go on to the grid, which moves the
    // current cell itself.
    return false;
}

// A failed save keeps the window open with the marks as typed, so it can be tried again. After a
// good one shownConsider_ still holds the old marks, so an ordinary close would ask about work
// already saved; hence closeUnasked.
void FrmExLedger::save() {
    const WriteResult st = excise::SaveLedgerConsider(session_, ledger_);
    if (!st) {
        appPrompter().message(QStringLiteral("(Saving) ") + st.message(), kTitleInformation,
                              MsgIcon::Information);
        return;
    }
    appPrompter().message(QStringLiteral("Changes Saved."), kAppTitle, MsgIcon::Information);
    closeUnasked();
}

// Prints ledger_ as it stands, with marks typed but not saved, and writes nothing to the register.
// Dates changed since the last Show have no effect. The run is written first because
// WriteLedgerRun takes runId_ by reference and the settings select the report's rows by that
// number.
void FrmExLedger::print() {
    const WriteResult st = excise::WriteLedgerRun(session_, ledger_, runId_);
    if (!st) {
        appPrompter().message(QStringLiteral("Printing ") + st.message(),
                              QStringLiteral("Information"), MsgIcon::Information);
        return;
    }
    ProduceReport(
        runner_,
        shownRead(appPrompter(),
                  [&](WriteResult& notes) {
                      return excise::LedgerPrintSettings(session_, ledger_, runId_,
                                                         optPrnView->isChecked(), notes);
                  }),
        appPrompter(),
        [](const ReportError& e, const ReportRunSettings&) {
            return QStringLiteral("Printing ") + QString::number(e.number) + QStringLiteral(" - ") +
                   e.description;
        },
        QStringLiteral("Information"));
}

}  // namespace hal

#include "moc_excise_ledger_screen.cpp"
