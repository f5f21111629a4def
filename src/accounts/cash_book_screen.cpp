/*
 * Runs the selector windows of the cash and bank books and the cash ledger list. BookScreen holds
 * what both books share: it takes an account of the book's group type, builds the run in
 * computeRun and sends it from present to the printer, a file or a list window. All output works
 * from the run id kept in state_, so computeRun has to come first. The subclasses add their
 * options, end their constructors with finishBook and choose the list to open.
 */
#include "accounts/cash_book_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "accounts/accounts_report_kinds_screen.h"
#include "accounts/accounts_ui_common.h"
#include "accounts/ledger_screen.h"
#include "core/dates.h"
#include "core/query.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/printer_canvas.h"
#include "printing/printer_port.h"

namespace hal {

// --- the book window

BookScreen::BookScreen(Session& session, BookKind kind, QWidget* parent)
    : ReportSelectorFrame(
          session,
          accountsReportKind(kind == BookKind::Cash ? QStringLiteral("rptLedgerCash")
                                                    : QStringLiteral("rptLedgerBank")),
          parent),
      txtActCode(nullptr),
      cmbActName(nullptr),
      DTPFrDt(dtpStartDate),
      DTPToDt(dtpEndDate),
      book_(kind),
      account_(session, this, BookGroupType(kind)) {
    // account_ makes these two fields and is initialised after the pointers, so they can be set
    // only here.
    txtActCode = account_.code;
    cmbActName = account_.name;
    openOnYearToToday(*this, session);

    // The page choice goes into the destination frame's print mode box, found by its object name.
    // Both controls are made even if the box is not found, because printRequest and checkOptions
    // use them without a test.
    auto* mode = FrDest->findChild<QGroupBox*>(QStringLiteral("fraPrintMode"));
    chSelPg = kit::check(this, QStringLiteral("chSelPg"), QStringLiteral("Selected Pages"));
    txtPgNo = kit::textBox(this, QStringLiteral("txtPgNo"));
    // toggled is sent only on a change, so the state that fits the unticked box is set by hand.
    txtPgNo->setEnabled(false);
    if (mode) {
        auto* pages = new QHBoxLayout;
        pages->addWidget(chSelPg);
        auto* pageLabel =
            kit::label(this, QStringLiteral("lblPgNo"), QStringLiteral("From Page No. "));
        pageLabel->setBuddy(txtPgNo);
        pages->addWidget(pageLabel);
        pages->addWidget(txtPgNo);
        if (auto* box = qobject_cast<QBoxLayout*>(mode->layout())) box->addLayout(pages);
    }
    head_->addWidget(kit::label(this, QStringLiteral("lblActCode"), QStringLiteral("Account")), 0,
                     0);
    head_->addWidget(txtActCode, 0, 1);
    head_->addWidget(cmbActName, 0, 2);
    head_->setColumnStretch(2, 1);
    connect(chSelPg, &QCheckBox::toggled, txtPgNo, &QLineEdit::setEnabled);

    // The group type is the one also handed to account_ in the initialiser list, so the two must
    // be changed together.
    QSqlQuery q = runQuery(
        session_.cnMst,
        QStringLiteral("SELECT ActMst.ActName FROM ActMst JOIN ActGrpMst ON ActMst.ActGrpId = "
                       "ActGrpMst.ActGrpId WHERE ActMst.NewId = ? AND ActGrpMst.ActGrpType = ? "
                       "ORDER BY ActMst.ActName"),
        {session_.intSelNewId, BookGroupType(book_)});
    while (q.next()) cmbActName->addItem(q.value(0).toString());
    // Adding the first item to an empty combo box makes it current; -1 undoes this, so no account
    // is chosen until the user picks one.
    cmbActName->setCurrentIndex(-1);
}

// Called last in each subclass constructor, because the tab order needs the option controls made
// there. The list in own gives the order in which Tab visits them.
void BookScreen::finishBook(const QList<QWidget*>& own) {
    finishLayout(own);
    // The account comes first, the pages after the destination.
    setWholeTabOrder(*this, QList<QWidget*>{txtActCode, cmbActName, DTPFrDt, DTPToDt} + own,
                     {chSelPg, txtPgNo});
    txtActCode->setFocus();
}

long long BookScreen::accountId() const {
    return account_.accountId();
}

bool BookScreen::txtActCode_Validate() {
    return account_.codeLeft();
}

bool BookScreen::cmbActName_Validate() {
    return account_.nameLeft();
}

BookPrintRequest BookScreen::printRequest() const {
    BookPrintRequest rq;
    rq.runId = state_.lngActLedgId;
    rq.accountName = cmbActName->currentText();
    rq.from = DTPFrDt->date();
    rq.to = DTPToDt->date();
    rq.period = period();
    // The page number counts only while the box is ticked, and an entry of 0 or less becomes page
    // 1.
    rq.startPage = chSelPg->isChecked() ? qMax(1, int(accessVal(txtPgNo->text()))) : 1;
    return rq;
}

// Only the printer needs a page number: WriteBookFile starts at page 1 whatever was entered, and
// the list windows are given none.
bool BookScreen::checkOptions() {
    if (FrDest->output().destination == OutputDestination::Printer && chSelPg->isChecked() &&
        txtPgNo->text().trimmed().isEmpty()) {
        appPrompter().message(QStringLiteral("Enter Page No."), QString(), MsgIcon::Information);
        txtPgNo->setFocus();
        return false;
    }
    return true;
}

bool BookScreen::computeRun(const RunProgress& progress) {
    // The book allows one run per opening, even one that fails.
    cmdOk->setEnabled(false);
    const WriteResult st =
        BuildBook(session_, book_, DTPFrDt->date(), DTPToDt->date(), accountId(), state_,
                  session_.cnDat, session_.cnMst, session_.cnWork, progress);
    // Copied before the result is checked, so runId_ matches state_ after a failed build too.
    runId_ = state_.lngActLedgId;
    if (!st) {
        LedgerFailureMessage(st).showOn(appPrompter());
        return false;
    }
    return true;
}

// Any destination other than printer or file ends in the subclass's list window, through showRun.
void BookScreen::present(const PrintOutput& out) {
    if (out.destination == OutputDestination::Printer) {
        toPrinter(out);
    } else if (out.destination == OutputDestination::File) {
        WriteResult w;
        if (!WriteBookFile(session_, book_, session_.cnWork, printRequest(), out.fileName, w))
            w.show(appPrompter(), kTitleInformative, MsgIcon::Exclamation);
    } else {
        showRun();
    }
}

void BookScreen::toPrinter(const PrintOutput& out) {
    WriteResult st;
    const BookPrintRequest rq = printRequest();
    if (out.mode == PrinterMode::Window) {
        const LedgerPrintRequest lr = BookWindowRequest(book_, rq);
        QPrinter printer(QPrinter::HighResolution);
        // The canvas paints on the printer, so it is declared after it and destroyed before it. A
        // canvas that did not start becomes a failure in st, and one message below serves both
        // cases.
        PainterCanvas canvas(&printer);
        if (!canvas.isActive())
            st.fail(DbError{-1, QStringLiteral("The printer is not ready."),
                            QStringLiteral("Printer")});
        else
            PrintLedgerWindow(session_, session_.cnWork, lr, canvas, st);
        // The books tell a failed page print in their own form.
        if (!st)
            appPrompter().message(QStringLiteral("(Print window mode) ") + accounts::errorText(st),
                                  kTitleInformative, MsgIcon::Exclamation);
        return;
    }
    // A text print that fails is told as a file that cannot be made is.
    st = PrintBookText(session_, book_, session_.cnWork, rq, textPrinterPort());
    accounts::showOkFailure(st);
}

// --- the cash book

rptLedgerCash::rptLedgerCash(Session& session, QWidget* parent)
    : BookScreen(session, BookKind::Cash, parent) {
    auto* balances = new QGroupBox(QStringLiteral("Balances"), this);
    balances->setObjectName(QStringLiteral("fraBal"));
    optMonthly = kit::option(balances, QStringLiteral("optMonthly"), QStringLiteral("&Monthly"));
    optDaily = kit::option(balances, QStringLiteral("optDaily"), QStringLiteral("&Daily"));
    // Monthly from the start, so that every output splits by a period.
    optMonthly->setChecked(true);
    auto* l = new QHBoxLayout(balances);
    l->addWidget(optMonthly);
    l->addWidget(optDaily);
    options_->addWidget(balances, 0, 0);
    finishBook({optMonthly, optDaily});
}

BookPeriod rptLedgerCash::period() const {
    return optDaily->isChecked()     ? BookPeriod::Daily
           : optMonthly->isChecked() ? BookPeriod::Monthly
                                     : BookPeriod::None;
}

// The list is handed the run id and the choices, not the rows. BuildBook knows nothing of the
// period, so the same run serves monthly and daily lists.
void rptLedgerCash::showRun() {
    if (LedgerListWindow::raiseOpen(this, frmLedgerCash::staticMetaObject)) return;
    CashListRequest rq{lngActLedgId(), accountId(), DTPFrDt->date(), DTPToDt->date(), period()};
    kit::showChild(this, new frmLedgerCash(session_, rq));
}

// --- the bank book

rptLedgerBank::rptLedgerBank(Session& session, QWidget* parent)
    : BookScreen(session, BookKind::Bank, parent) {
    chkInt =
        kit::check(this, QStringLiteral("chkInt"), QStringLiteral("Calculate interest by rate"));
    txtIntRate = kit::textBox(this, QStringLiteral("txtIntRate"));
    options_->addWidget(chkInt, 0, 0);
    options_->addWidget(txtIntRate, 0, 1);
    options_->addWidget(
        kit::label(this, QStringLiteral("lblIntRate"), QStringLiteral("% per year")), 0, 2);
    finishBook({chkInt, txtIntRate});
}

// The bank book opens the general ledger's list window. The interest tick goes to this list alone:
// the run is built without an interest column and printRequest does not carry the tick.
void rptLedgerBank::showRun() {
    if (LedgerListWindow::raiseOpen(this, frmLedger::staticMetaObject)) return;
    LedgerListRequest rq{lngActLedgId(), accountId(), DTPFrDt->date(), DTPToDt->date(),
                         chkInt->isChecked()};
    kit::showChild(this, new frmLedger(session_, rq));
}

// --- the cash ledger list

frmLedgerCash::frmLedgerCash(Session& session, const CashListRequest& request, QWidget* parent)
    : LedgerListWindow(session, QStringLiteral("frmLedgerCash"), QStringLiteral("Cash Ledger"),
                       CashBookListColumns(), {kCashBookTrnIdColumn, kCashBookDocIdColumn}, parent),
      request_(request) {
    FillCashLedgerList();
}

// The heading is set before the read, so after a failed read the window shows its heading and no
// lines.
void frmLedgerCash::FillCashLedgerList() {
    lblHdng->setText(CashBookListHeading(accountName(request_.actId), request_.from, request_.to));
    QList<LedgerRow> rows;
    WriteResult st;
    if (!ReadLedgerRun(session_.cnWork, request_.runId, rows, st)) {
        st.show(appPrompter(), kTitleInformative, MsgIcon::Exclamation);
        return;
    }
    // -1 means no red cell. The red cell is the Credit Amt one even on lines whose amount stands
    // under DebitAmt.
    for (const CashBookListLine& line : CashBookListLines(rows, request_.period))
        addLine(line.cells, line.boldCells, line.redCredit ? kCashBookCreditColumn : -1);
}

}  // namespace hal

#include "moc_cash_book_screen.cpp"
