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
    : QWidget(parent),
      session_(session),
      kind_(kind),
      account_(session, this, BookGroupType(kind)) {
    txtActCode = account_.code;
    cmbActName = account_.name;
    DTPFrDt = kit::dateBox(this, QStringLiteral("DTPFrDt"));
    DTPToDt = kit::dateBox(this, QStringLiteral("DTPToDt"));
    for (QDateEdit* d : {DTPFrDt, DTPToDt}) d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    DTPFrDt->setDate(session.dtFinYrFr);
    DTPToDt->setDate(
        FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, QDate::currentDate(), appPrompter()));

    PrintOutputOptions options;
    options.destinationCaption = QStringLiteral("Destination");
    options.textModes = {{QStringLiteral("optTextMode"), QStringLiteral("&Text Mode")}};
    options.firstTextModeChosen = true;
    output = new PrintOutputFrame(options, this);
    auto* mode = output->findChild<QGroupBox*>(QStringLiteral("fraPrintMode"));
    chSelPg = kit::check(this, QStringLiteral("chSelPg"), QStringLiteral("Selected Pages"));
    txtPgNo = kit::textBox(this, QStringLiteral("txtPgNo"));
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
    pg = kit::named<QProgressBar>(this, QStringLiteral("pg"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    grid_ = new QGridLayout(this);
    grid_->addWidget(kit::label(this, QStringLiteral("lblActCode"), QStringLiteral("Account")),
                     row_, 0);
    grid_->addWidget(txtActCode, row_, 1);
    grid_->addWidget(cmbActName, row_++, 2, 1, 2);
    grid_->addWidget(kit::label(this, QStringLiteral("lblFrDt"), QStringLiteral("From Date")), row_,
                     0);
    grid_->addWidget(DTPFrDt, row_, 1);
    grid_->addWidget(kit::label(this, QStringLiteral("lblToDt"), QStringLiteral("To Date")), row_,
                     2);
    grid_->addWidget(DTPToDt, row_++, 3);

    connect(chSelPg, &QCheckBox::toggled, txtPgNo, &QLineEdit::setEnabled);
    connect(cmdOk, &QPushButton::clicked, this, &BookScreen::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });

    QSqlQuery q = runQuery(
        session_.cnMst,
        QStringLiteral("SELECT ActMst.ActName FROM ActMst JOIN ActGrpMst ON ActMst.ActGrpId = "
                       "ActGrpMst.ActGrpId WHERE ActMst.NewId = ? AND ActGrpMst.ActGrpType = ? "
                       "ORDER BY ActMst.ActName"),
        {session_.intSelNewId, BookGroupType(kind_)});
    while (q.next()) cmbActName->addItem(q.value(0).toString());
    cmbActName->setCurrentIndex(-1);
}

void BookScreen::finishLayout() {
    grid_->addWidget(output, row_++, 0, 1, 4);
    grid_->addWidget(pg, row_++, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    grid_->addLayout(buttons, row_++, 0, 1, 4);
}

BookScreen::~BookScreen() {
    if (state_.lngActLedgId && session_.cnWork.isOpen())
        DeleteLedgerRun(session_.cnWork, state_.lngActLedgId);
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
    rq.startPage = chSelPg->isChecked() ? qMax(1, int(accessVal(txtPgNo->text()))) : 1;
    return rq;
}

void BookScreen::cmdOk_Click() {
    Prompter& p = appPrompter();
    if (DTPFrDt->date() > DTPToDt->date()) {
        p.message(QStringLiteral("ToDate Should be Greater than From Date"), kAppTitle);
        return;
    }
    const PrintOutput out = output->output();
    if (out.destination == OutputDestination::Printer && chSelPg->isChecked() &&
        txtPgNo->text().trimmed().isEmpty()) {
        p.message(QStringLiteral("Enter Page No."), QString(), MsgIcon::Information);
        txtPgNo->setFocus();
        return;
    }
    if (out.destination == OutputDestination::File && !output->check(p)) return;
    cmdOk->setEnabled(false);
    const WriteResult st =
        BuildBook(session_, kind_, DTPFrDt->date(), DTPToDt->date(), accountId(), state_,
                  session_.cnDat, session_.cnMst, session_.cnWork, [this](int value, int maximum) {
                      pg->setMaximum(maximum);
                      pg->setValue(value);
                  });
    if (!st) {
        LedgerFailureMessage(st).showOn(p);
        return;
    }
    if (out.destination == OutputDestination::Printer) {
        toPrinter();
    } else if (out.destination == OutputDestination::File) {
        WriteResult w;
        if (!WriteBookFile(session_, kind_, session_.cnWork, printRequest(), out.fileName, w))
            w.show(p, kTitleInformative, MsgIcon::Exclamation);
    } else {
        showRun();
    }
}

void BookScreen::toPrinter() {
    WriteResult st;
    const BookPrintRequest rq = printRequest();
    if (output->output().mode == PrinterMode::Window) {
        const LedgerPrintRequest lr = BookWindowRequest(kind_, rq);
        QPrinter printer(QPrinter::HighResolution);
        PainterCanvas canvas(&printer);
        if (!canvas.isActive())
            st.fail(DbError{-1, QStringLiteral("The printer is not ready."),
                            QStringLiteral("Printer")});
        else
            PrintLedgerWindow(session_, session_.cnWork, lr, canvas, st);
    } else {
        st = PrintBookText(session_, kind_, session_.cnWork, rq, textPrinterPort());
        if (st) st.show(appPrompter());
    }
    if (!st) accounts::showPrintFailure(st);
}

// --- the cash book

rptLedgerCash::rptLedgerCash(Session& session, QWidget* parent)
    : BookScreen(session, BookKind::Cash, parent) {
    setObjectName(QStringLiteral("rptLedgerCash"));
    setWindowTitle(QStringLiteral("Cash Ledger"));
    kit::place(this, 2500, 1000, 6015, 4755);
    auto* balances = new QGroupBox(QStringLiteral("Balances"), this);
    balances->setObjectName(QStringLiteral("fraBal"));
    optMonthly = kit::option(balances, QStringLiteral("optMonthly"), QStringLiteral("&Monthly"));
    optDaily = kit::option(balances, QStringLiteral("optDaily"), QStringLiteral("&Daily"));
    // Monthly from the start, so that every output splits by a period.
    optMonthly->setChecked(true);
    auto* l = new QHBoxLayout(balances);
    l->addWidget(optMonthly);
    l->addWidget(optDaily);
    grid_->addWidget(balances, row_++, 0, 1, 4);
    finishLayout();
    kit::tabChain({txtActCode, cmbActName, DTPFrDt, DTPToDt, optMonthly, optDaily, output, chSelPg,
                   txtPgNo, cmdOk, cmdClose});
}

BookPeriod rptLedgerCash::period() const {
    return optDaily->isChecked()     ? BookPeriod::Daily
           : optMonthly->isChecked() ? BookPeriod::Monthly
                                     : BookPeriod::None;
}

void rptLedgerCash::showRun() {
    if (LedgerListWindow::raiseOpen(this, frmLedgerCash::staticMetaObject)) return;
    CashListRequest rq{lngActLedgId(), accountId(), DTPFrDt->date(), DTPToDt->date(), period()};
    kit::showChild(this, new frmLedgerCash(session_, rq));
}

// --- the bank book

rptLedgerBank::rptLedgerBank(Session& session, QWidget* parent)
    : BookScreen(session, BookKind::Bank, parent) {
    setObjectName(QStringLiteral("rptLedgerBank"));
    setWindowTitle(QStringLiteral("Bank Ledger"));
    kit::place(this, 2500, 1000, 6015, 4545);
    chkInt =
        kit::check(this, QStringLiteral("chkInt"), QStringLiteral("Calculate interest by rate"));
    txtIntRate = kit::textBox(this, QStringLiteral("txtIntRate"));
    grid_->addWidget(chkInt, row_, 0, 1, 2);
    grid_->addWidget(txtIntRate, row_, 2);
    grid_->addWidget(kit::label(this, QStringLiteral("lblIntRate"), QStringLiteral("% per year")),
                     row_++, 3);
    finishLayout();
    kit::tabChain({txtActCode, cmbActName, DTPFrDt, DTPToDt, chkInt, txtIntRate, output, chSelPg,
                   txtPgNo, cmdOk, cmdClose});
}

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

void frmLedgerCash::FillCashLedgerList() {
    lblHdng->setText(CashBookListHeading(accountName(request_.actId), request_.from, request_.to));
    QList<LedgerRow> rows;
    WriteResult st;
    if (!ReadLedgerRun(session_.cnWork, request_.runId, rows, st)) {
        st.show(appPrompter(), kTitleInformative, MsgIcon::Exclamation);
        return;
    }
    for (const CashBookListLine& line : CashBookListLines(rows, request_.period))
        addLine(line.cells, line.boldCells, line.redCredit ? kCashBookCreditColumn : -1);
}

}  // namespace hal

#include "moc_cash_book_screen.cpp"
