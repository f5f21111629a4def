/*
 * Puts up the windows of the bill wise reports: a menu, the bills of an account, those of a group,
 * the ageing of an account's bills, and the reminder letters. In the report windows computeRun
 * stores rows under runId_ and returns whether to go on, and present describes and produces the
 * report of that run. The bill windows also vet the typed account or group in checkSelection.
 * present reads the controls afresh, so they must not change between the two steps. The letters
 * differ in needing a list of debtors first, from which the user ticks the accounts to write to.
 */
#include "reports/bill_outstanding_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounts/ledger_screen.h"
#include "accounts/trial_balance.h"
#include "core/common_messages.h"
#include "core/dates.h"
#include "core/screen_opener.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"
#include "reports/trial_balance_screen.h"

namespace hal {

namespace {

// A framed column of options, the first `chosen` on.
QGroupBox* optionFrame(QWidget* parent, const QString& name, const QString& caption,
                       const QList<QRadioButton*>& options, int chosen) {
    auto* frame = kit::named<QGroupBox>(parent, name, caption);
    auto* layout = new QVBoxLayout(frame);
    for (QRadioButton* o : options) {
        // Radio buttons exclude one another among the children of one parent. The options come in
        // as children of the window, and moving them into the frame makes their choice independent
        // of the window's other frames.
        o->setParent(frame);
        layout->addWidget(o);
    }
    // Done after the move, so the choice is settled within this frame. `chosen` must be a valid
    // index into the options.
    options[chosen]->setChecked(true);
    return frame;
}

// Produces a run's report; a failure is told, a file written is named.
void produceBillReport(const ReportRunSettings& run) {
    ReportRunner runner;
    if (!ProduceReport(runner, run, appPrompter(), BillReportFailure, kTitleInformation)) return;
    // The runner must outlive ProduceReport, as it holds the name of the file written; an empty
    // name means there is none to tell.
    if (!runner.writtenFile().isEmpty())
        appPrompter().message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                              MsgIcon::Information);
}

// A fill that failed on the way, told as "(Processing) " and the error;
// with its number and source when `full`.
void tellFillFailure(const WriteResult& st, bool full, const QString& title) {
    QString text = QStringLiteral("(Processing) ");
    // Without a description the general message stands in, and then no number or source is added
    // even when `full` is set. A full failure "Table locked" with number 7 and source "db" reads
    // "(Processing) Table locked 7 db".
    if (st.error.description.isEmpty()) {
        text += st.message();
    } else {
        text += st.error.description;
        if (full)
            text += QLatin1Char(' ') + QString::number(st.error.number) + QLatin1Char(' ') +
                    st.error.source;
    }
    appPrompter().message(text, title, MsgIcon::Information);
}

}  // namespace

// --- the menu of the reports

frmBillWOpts::frmBillWOpts(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmBillWOpts"));
    setWindowTitle(QStringLiteral("Form1"));
    kit::place(this, 2500, 0, 6150, 5325);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        kit::label(this, QStringLiteral("Label1"), QStringLiteral("Bill wise reports options")));
    optAct = kit::option(this, QStringLiteral("optAct"),
                         QStringLiteral("Bill Wise Adjustment Report - Account"));
    optBillWGrp = kit::option(this, QStringLiteral("optBillWGrp"),
                              QStringLiteral("Bill Wise Adjustment Report - Group"));
    optBillWAge = kit::option(this, QStringLiteral("optBillWAge"),
                              QStringLiteral("Bill Wise Adjustment Report - Aging"));
    for (QRadioButton* o : {optAct, optBillWGrp, optBillWAge}) layout->addWidget(o);
    layout->addStretch(1);
    cmdNext = kit::button(this, QStringLiteral("cmdNext"), QStringLiteral(">> &Next"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("X C&lose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    connect(cmdNext, &QPushButton::clicked, this, &frmBillWOpts::cmdNext_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmBillWOpts::cmdNext_Click() {
    // These names are the form names the windows below give to stockReportKind; the screen opener
    // receives them as they stand.
    QString screen;
    if (optAct->isChecked())
        screen = QStringLiteral("rptBWOST");
    else if (optBillWAge->isChecked())
        screen = QStringLiteral("rptBWAgin");
    else if (optBillWGrp->isChecked())
        screen = QStringLiteral("rptBWOSTGrp");
    // The constructor ticks no option, so Next can be clicked with none chosen; the click then
    // does nothing.
    if (screen.isEmpty()) return;
    // The session may have no opener, so the pointer is tested before use and the user is told
    // instead.
    if (!session_.screenOpener) {
        appPrompter().message(kScreenNotAvailableMessage, kTitleInformative, MsgIcon::Information);
        return;
    }
    ScreenRequest r;
    r.screen = screen;
    session_.screenOpener->showScreen(r);
}

// --- what the account windows share

BillAccountReport::BillAccountReport(Session& session, const QString& formName, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(formName), parent), DTPToDt(dtpEndDate) {
    // Today, told when it lies outside the year and put on the nearer bound.
    DTPToDt->setDate(
        FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, QDate::currentDate(), appPrompter()));
    // account_ owns the logic that ties the code to the name. txtActCode and cmbActName are
    // shortcuts to its two controls, so it must be made before anything below uses them.
    account_ = std::make_unique<LedgerAccountFields>(session, this);
    txtActCode = account_->code;
    cmbActName = account_->name;
    WriteResult st;
    cmbActName->addItems(BillAccountNames(session, st));
    // Filling an empty combo box selects its first entry; -1 takes that back, so that no account
    // is chosen unasked.
    cmbActName->setCurrentIndex(-1);
    // A failure to read the names is told, but the window still opens with the names it got.
    if (!st) st.show(appPrompter());
    selectAllOnFocus(txtActCode);
    // Enter in the dropped name list takes the name and moves on.
    enterInOpenListMovesOn(cmbActName);
    auto* label = kit::label(this, QStringLiteral("lblAct"), QStringLiteral("Account"));
    label->setBuddy(txtActCode);
    // The code and the name on one line: these windows are short.
    auto* line = new QHBoxLayout;
    line->addWidget(label);
    line->addWidget(txtActCode, 1);
    line->addWidget(cmbActName, 2);
    // The account takes row 0 across both columns; the windows built on this class put their own
    // options from row 2 down.
    options_->addLayout(line, 0, 0, 1, 2);
}

// Defined here because the unique_ptr deletes its LedgerAccountFields in it, which needs that type
// to be complete.
BillAccountReport::~BillAccountReport() = default;

long long BillAccountReport::accountId() const {
    return account_->accountId();
}

bool BillAccountReport::checkAccount() {
    // A typed code that leads to no account is handed to the check made on leaving the code box,
    // and its answer decides. An empty code passes.
    if (!txtActCode->text().trimmed().isEmpty() && accountId() == 0) return account_->codeLeft();
    return true;
}

// The common end of a fill: a failure is shown, an empty result is told with noneText, and both
// return false. True means that there are rows to print.
bool BillAccountReport::filled(const WriteResult& st, bool found, const QString& noneText) {
    if (!st) {
        st.show(appPrompter(), kTitleInformative, MsgIcon::Exclamation);
        return false;
    }
    if (!found) appPrompter().message(noneText, kTitleInformative, MsgIcon::Information);
    return found;
}

BillRunOutput BillAccountReport::runOutput(const PrintOutput& output) const {
    return {output.destination, output.fileName};
}

// --- the account's pending and adjusted bills

rptBWOST::rptBWOST(Session& session, QWidget* parent)
    : BillAccountReport(session, QStringLiteral("rptBWOST"), parent) {
    optPend = kit::option(this, QStringLiteral("optPend"), QStringLiteral("P&ending bills."));
    optPendLet = kit::option(this, QStringLiteral("optPendLet"),
                             QStringLiteral("P&ending bills with letter"));
    optAdj = kit::option(this, QStringLiteral("optAdj"), QStringLiteral("&Adjusted bills"));
    optSal = kit::option(this, QStringLiteral("optSal"), QStringLiteral("Sales bills only"));
    optPur = kit::option(this, QStringLiteral("optPur"), QStringLiteral("Purchase bills only"));
    optAll = kit::option(this, QStringLiteral("optAll"), QStringLiteral("Show all documents"));
    // The two frames start on pending bills and on all documents. The order inside the braces
    // matters, as the last argument is an index into it.
    QGroupBox* report =
        optionFrame(this, QStringLiteral("frmRpt"), QStringLiteral("Report options"),
                    {optPend, optPendLet, optAdj}, 0);
    QGroupBox* bills = optionFrame(this, QStringLiteral("Frame2"), QStringLiteral("Bills options"),
                                   {optSal, optPur, optAll}, 2);
    chkInt =
        kit::check(this, QStringLiteral("chkInt"), QStringLiteral("Calculate interest by rate"));
    txtIntRate = kit::textBox(this, QStringLiteral("txtIntRate"));
    selectAllOnFocus(txtIntRate);
    options_->addWidget(report, 2, 0);
    options_->addWidget(bills, 2, 1);
    options_->addWidget(chkInt, 4, 0);
    options_->addWidget(txtIntRate, 4, 1);
    options_->setRowStretch(5, 1);
    finishLayout({txtActCode, cmbActName, optPend, optPendLet, optAdj, optSal, optPur, optAll,
                  chkInt, txtIntRate});
}

bool rptBWOST::checkSelection() {
    // The account comes first and ends the check when refused, so the user does not get a message
    // about the interest rate on top.
    if (!checkAccount()) return false;
    const WriteResult st = ValidateInterestRate(chkInt->isChecked(), txtIntRate->text());
    st.show(appPrompter());
    return st.ok;
}

BillRunRequest rptBWOST::request() const {
    BillRunRequest rq;
    rq.actId = accountId();
    rq.asOn = DTPToDt->date();
    // The adjusted bills are asked for first, then the letter; anything else means plain pending
    // bills. The bills option below falls back to All in the same way.
    rq.output = optAdj->isChecked()       ? BillOutput::Adjusted
                : optPendLet->isChecked() ? BillOutput::Letter
                                          : BillOutput::Pending;
    rq.bills = optSal->isChecked()   ? BillsOption::Sales
               : optPur->isChecked() ? BillsOption::Purchase
                                     : BillsOption::All;
    rq.withInterest = chkInt->isChecked();
    // The rate is passed on whether or not interest is ticked; withInterest says if it counts.
    rq.rate = accessVal(txtIntRate->text());
    // The day of the run is today, separate from asOn, which is the date in the picker.
    rq.runDate = QDate::currentDate();
    return rq;
}

bool rptBWOST::computeRun(const RunProgress& progress) {
    const BillRunRequest rq = request();
    bool found = false;
    // The letter and the plain pending report share FillPendingBills, which gets the wanted output
    // in the request; the adjusted bills have a fill of their own.
    const bool adjusted = rq.output == BillOutput::Adjusted;
    const WriteResult st = adjusted ? FillAdjustedBills(session_, rq, runId_, &found, progress)
                                    : FillPendingBills(session_, rq, runId_, &found, progress);
    // A failed fill of adjusted bills has its own wording and returns here, because filled() would
    // show a second message for the same failure.
    if (adjusted && !st) {
        tellFillFailure(st, false, kTitleInformation);
        return false;
    }
    return filled(st, found, adjusted ? kNoAdjustedText : kNoPendingText);
}

void rptBWOST::present(const PrintOutput& output) {
    // The interest rate goes along as the typed text too, beside the number that request() makes
    // of it.
    produceBillReport(BillTemplateRun(session_, request(), cmbActName->currentText(), runId_,
                                      runOutput(output), txtIntRate->text()));
}

// --- a group's pending bills

rptBWOSTGrp::rptBWOSTGrp(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("rptBWOSTGrp")), parent),
      DTPFrDt(dtpStartDate),
      DTPToDt(dtpEndDate) {
    for (QDateEdit* d : {DTPFrDt, DTPToDt}) d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    // Today is told when it lies outside the year, before the working date
    // takes both pickers.
    DTPFrDt->setDate(session.dtFinYrFr);
    DTPToDt->setDate(
        FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, QDate::currentDate(), appPrompter()));
    SetDefaultDates(this, session);
    auto* label = kit::label(this, QStringLiteral("lblActGrp"), QStringLiteral("Account GrP"));
    txtActCode = kit::textBox(this, QStringLiteral("txtActCode"));
    label->setBuddy(txtActCode);
    cmbActName = kit::combo(this, QStringLiteral("cmbActName"));
    cmbActName->setEditable(true);
    // The name can be typed, and NoInsert keeps Enter from adding the typed text to the list as a
    // new entry.
    cmbActName->setInsertPolicy(QComboBox::NoInsert);
    WriteResult st;
    for (const auto& [name, id] : BillGroupNames(session, st)) cmbActName->addItem(name, id);
    if (!st) st.show(appPrompter());
    // Undoes the selection that the first added name brings, so the window opens with no group
    // chosen.
    cmbActName->setCurrentIndex(-1);
    kit::refuseApostrophe(txtActCode);
    // lineEdit() is null until the combo box has been made editable, so this has to come after
    // setEditable above.
    kit::refuseApostrophe(cmbActName->lineEdit());
    selectAllOnFocus(txtActCode);
    dropDownOnFocus(cmbActName);
    enterInOpenListMovesOn(cmbActName);
    // Both leave checks get the code box and the name box, since settling one has to bring the
    // other into step.
    setLeaveCheck(txtActCode, [this] { return txtActCode_Validate(); });
    setLeaveCheck(cmbActName, [this] { return cmbActName_Validate(); });

    optRec = kit::option(this, QStringLiteral("optRec"), QStringLiteral("Receivable"));
    optPay = kit::option(this, QStringLiteral("optPay"), QStringLiteral("Payable"));
    optAllTrn = kit::option(this, QStringLiteral("optAllTrn"), QStringLiteral("All transactions"));
    optSalPur =
        kit::option(this, QStringLiteral("optSalPur"), QStringLiteral("Sales / Purchase bills"));
    optAll = kit::option(this, QStringLiteral("optAll"), QStringLiteral("All documents"));
    auto* line = new QHBoxLayout;
    line->addWidget(label);
    line->addWidget(txtActCode, 1);
    line->addWidget(cmbActName, 2);
    options_->addLayout(line, 0, 0, 1, 2);
    // The frames start on all transactions and, in the next one, on all documents, so a run is not
    // narrowed unless the user asks for it.
    options_->addWidget(
        optionFrame(this, QStringLiteral("Frame2"), QStringLiteral("Recievables or payables"),
                    {optRec, optPay, optAllTrn}, 2),
        2, 0);
    options_->addWidget(optionFrame(this, QStringLiteral("Frame3"),
                                    QStringLiteral("Document options"), {optSalPur, optAll}, 1),
                        2, 1, Qt::AlignTop);
    options_->setRowStretch(4, 1);
    finishLayout({txtActCode, cmbActName, optRec, optPay, optAllTrn, optSalPur, optAll});
}

// The chosen group is asked of the code box, not of the name list's current entry, and 0 stands
// for none.
long long rptBWOSTGrp::groupId() const {
    return ChosenGroup(txtActCode);
}

bool rptBWOSTGrp::txtActCode_Validate() {
    return LeaveGroupCode(session_, txtActCode, cmbActName,
                          QStringLiteral("There is no Account with this code!"));
}

bool rptBWOSTGrp::cmbActName_Validate() {
    return LeaveGroupName(session_, txtActCode, cmbActName,
                          QStringLiteral("There is no Account with this name!"));
}

bool rptBWOSTGrp::checkSelection() {
    // A typed code without a group goes through the same check as leaving the box, so the user
    // gets the same message. An empty code passes, and the request then carries whatever groupId()
    // gives.
    if (!txtActCode->text().trimmed().isEmpty() && groupId() == 0) return txtActCode_Validate();
    return true;
}

GroupRunRequest rptBWOSTGrp::request() const {
    GroupRunRequest rq;
    rq.grpId = groupId();
    rq.asOn = DTPToDt->date();
    // With neither of the first two options on, the side is All, which is also how the window
    // opens.
    rq.side = optRec->isChecked()   ? GroupSide::Receivable
              : optPay->isChecked() ? GroupSide::Payable
                                    : GroupSide::All;
    rq.billsOnly = optSalPur->isChecked();
    return rq;
}

bool rptBWOSTGrp::computeRun(const RunProgress& progress) {
    bool found = false;
    const WriteResult st = FillGroupBills(session_, request(), runId_, &found, progress);
    // This window is not a BillAccountReport and cannot use filled(), so it tells both outcomes
    // itself. Its failure message includes the error's number and source, unlike the one for
    // adjusted bills.
    if (!st) {
        tellFillFailure(st, true, QStringLiteral("Inforation message"));
        return false;
    }
    if (!found) appPrompter().message(kNoPendingText, kTitleInformative, MsgIcon::Information);
    return found;
}

void rptBWOSTGrp::present(const PrintOutput& output) {
    produceBillReport(GroupTemplateRun(session_, request(), cmbActName->currentText(), runId_,
                                       {output.destination, output.fileName}));
}

// --- the ageing of an account's bills

rptBWAgin::rptBWAgin(Session& session, QWidget* parent)
    : BillAccountReport(session, QStringLiteral("rptBWAgin"), parent) {
    optRec = kit::option(this, QStringLiteral("optRec"), QStringLiteral("Receivable"));
    optPay = kit::option(this, QStringLiteral("optPay"), QStringLiteral("P&ayable"));
    auto* side = kit::named<QGroupBox>(this, QStringLiteral("Frame1"), QString());
    auto* sideLayout = new QHBoxLayout(side);
    // Adding the buttons to the frame's layout makes them its children, so they exclude one
    // another there. The tick follows that move.
    sideLayout->addWidget(optRec);
    sideLayout->addWidget(optPay);
    optRec->setChecked(true);

    auto* ages = kit::named<QGroupBox>(this, QStringLiteral("Frame3"), QString());
    auto* grid = new QGridLayout(ages);
    // The ageing caption stands above the frame of the periods: it is as
    // wide as the window, and inside the frame its margins would widen it.
    auto* caption = kit::label(this, QStringLiteral("lblAgeing"),
                               QStringLiteral("<--------------------------------------Ageing "
                                              "period days-------------------------------->"));
    // A label shows "&" as it stands (no access key is made from it).
    const char* const before[] = {"<=", "> & <=", "> & <="};
    // The starting limits split the ages at 30, 60 and 90 days: by the captions, a bill of 45 days
    // belongs to period 2 and one of 91 to period 4.
    const char* const values[] = {"30", "60", "90"};
    // Pointers to the three members, so that the loop can build a box and store it in its own
    // member; `boxes` and `values` must keep the same order.
    QLineEdit** boxes[] = {&txtAge1, &txtAge2, &txtAge3};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = kit::textBox(ages, QStringLiteral("txtAge%1").arg(i + 1));
        box->setText(QString::fromLatin1(values[i]));
        // A whole figure only (the keys: the digits, "." and "/").
        kit::figureBox(box);
        selectAllOnFocus(box);
        grid->addWidget(
            kit::label(ages, QStringLiteral("lblPeriod%1").arg(i + 1), QString::number(i + 1)), 0,
            i);
        grid->addWidget(kit::label(ages, QStringLiteral("lblBefore%1").arg(i + 1),
                                   QString::fromLatin1(before[i])),
                        1, i);
        grid->addWidget(box, 2, i);
        *boxes[i] = box;
    }
    // The fourth period takes all that lies above the third limit, so it has captions but no box.
    grid->addWidget(kit::label(ages, QStringLiteral("lblPeriod4"), QStringLiteral("4")), 0, 3);
    grid->addWidget(kit::label(ages, QStringLiteral("lblAfter"), QStringLiteral(">")), 1, 3);
    options_->addWidget(side, 2, 0, 1, 2);
    options_->addWidget(caption, 3, 0, 1, 2);
    options_->addWidget(ages, 4, 0, 1, 2);
    options_->setRowStretch(5, 1);
    finishLayout({txtActCode, cmbActName, optRec, optPay, txtAge1, txtAge2, txtAge3});
}

bool rptBWAgin::checkSelection() {
    const WriteResult st = ValidateAgeingDays(txtAge1->text(), txtAge2->text(), txtAge3->text());
    st.show(appPrompter());
    // The account is looked at only when the days are in order, which keeps a second message from
    // following the first.
    return st.ok && checkAccount();
}

bool rptBWAgin::computeRun(const RunProgress& progress) {
    bool found = false;
    // The fill is given no day limits; these go to the template as text in present. The side is
    // read from optRec alone, so payable is simply its being off.
    const WriteResult st = FillAgeingBills(session_, accountId(), DTPToDt->date(),
                                           optRec->isChecked(), runId_, &found, progress);
    return filled(st, found, kNoPendingText);
}

void rptBWAgin::present(const PrintOutput& output) {
    produceBillReport(AgeingTemplateRun(session_, cmbActName->currentText(), DTPToDt->date(),
                                        {txtAge1->text(), txtAge2->text(), txtAge3->text()}, runId_,
                                        runOutput(output)));
}

// --- reminder letters

RptRmndLtr::RptRmndLtr(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptRmndLtr")), parent),
      DTPDate(dtpEndDate),
      CmdPrint(cmdOk),
      CmdClose(cmdClose) {
    // The picker is the frame's end date under another name, just as CmdPrint and CmdClose are the
    // frame's own buttons.
    DTPDate->setObjectName(QStringLiteral("DTPDate"));
    DTPDate->setDate(FitDateToYear(session, QDate::currentDate()));
    CmdShow = kit::button(this, QStringLiteral("CmdShow"), QStringLiteral("&Show"));
    LVWAct = kit::list(
        this, QStringLiteral("LVWAct"),
        {QStringLiteral("Account Name"), QStringLiteral("Dr Bal"), QStringLiteral("ActId")});
    LVWAct->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LVWAct->setColumnWidth(0, kit::twips(4500));
    LVWAct->setColumnWidth(1, kit::twips(1500));
    // The hidden third column keeps the account's id with its row; computeRun reads it back from
    // there.
    LVWAct->setColumnHidden(2, true);
    CboPpr = kit::combo(this, QStringLiteral("CboPpr"));
    // The number stored with each entry is what present passes to ReminderTemplateRun, so the
    // captions may be reworded but the numbers must stay with their papers.
    CboPpr->addItem(QStringLiteral("On Letter Head (A4)"), 1);
    CboPpr->addItem(QStringLiteral("On Plain Paper (A4)"), 2);
    CboPpr->addItem(QStringLiteral("On 5 X 6 Size Paper"), 3);
    CboPpr->setCurrentIndex(0);
    dropDownOnFocus(CboPpr);
    CmdPreVw = kit::button(this, QStringLiteral("CmdPreVw"), QStringLiteral("Print Pre&view"));
    // Preview and print wait until ListDebtors has put at least one account in the list.
    CmdPreVw->setEnabled(false);
    CmdPrint->setEnabled(false);

    options_->addWidget(CmdShow, 0, 0, Qt::AlignLeft);
    options_->addWidget(LVWAct, 1, 0, 1, 2);
    options_->addWidget(CboPpr, 2, 0);
    options_->addWidget(CmdPreVw, 2, 1);
    options_->setColumnStretch(0, 1);
    options_->setRowStretch(1, 1);
    finishLayout({CmdShow, LVWAct, CboPpr, CmdPreVw});

    // ListDebtors switches Show off when it has finished, and a change of date switches it on
    // again, so the same date is not listed twice in a row.
    connect(DTPDate, &QDateEdit::dateChanged, this, [this] { CmdShow->setEnabled(true); });
    connect(CmdShow, &QPushButton::clicked, this, &RptRmndLtr::ListDebtors);
    connect(CmdPreVw, &QPushButton::clicked, this, [this] { printLetters(false); });
}

void RptRmndLtr::ListDebtors() {
    LVWAct->clear();
    PrgBar->setValue(0);
    PrgBar->show();
    WriteResult st;
    // The qualifier is needed: inside the class the plain name means this method, which hides the
    // free function that reads the debtors.
    const QList<ReminderDebtor> debtors = hal::ListDebtors(session_, DTPDate->date(), st);
    // With no debtors the maximum would equal the minimum of 0, which Qt draws as an endless busy
    // bar; 1 prevents that.
    PrgBar->setMaximum(qMax(1, int(debtors.size())));
    for (const ReminderDebtor& d : debtors) {
        // The columns are also the data store for computeRun, which turns the three texts back
        // into a debtor. Their order, and a balance text that Money can read again, must be kept.
        auto* item =
            new QTreeWidgetItem(LVWAct, {d.name, d.balance.toString(), QString::number(d.actId)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // Setting a check state is what gives the row its tick box. Rows start unticked, so
        // letters go to the accounts the user picks.
        item->setCheckState(0, Qt::Unchecked);
        PrgBar->setValue(PrgBar->value() + 1);
    }
    PrgBar->hide();
    if (!st) st.show(appPrompter());
    if (LVWAct->topLevelItemCount() > 0) {
        CmdPreVw->setEnabled(true);
        CmdPrint->setEnabled(true);
    }
    CmdShow->setEnabled(false);
}

void RptRmndLtr::printLetters(bool toPrinter) {
    // Ok alone prints.
    toPrinter_ = toPrinter;
    // The frame's Ok handler leads to present, which reads toPrinter_, so the flag must be set
    // before the call and hold until it returns. It then goes back to true, or a later plain Ok
    // would show a preview.
    cmdOk_Click();
    toPrinter_ = true;
}

bool RptRmndLtr::computeRun(const RunProgress&) {
    QList<ReminderDebtor> ticked;
    for (int i = 0; i < LVWAct->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LVWAct->topLevelItem(i);
        // The tick decides, not the selection: rows can be highlighted in the list without getting
        // a letter.
        if (item->checkState(0) != Qt::Checked) continue;
        ticked.append(
            {item->text(0), Money::fromVariant(item->text(1)), item->text(2).toLongLong()});
    }
    // The ticked debtors go in list order. Without a tick the list is empty, and BuildRemLetRun is
    // called all the same.
    const WriteResult st = BuildRemLetRun(session_, ticked, runId_);
    if (!st)
        appPrompter().message(kRemLetPrintLabel + st.message(), kTitleInformation,
                              MsgIcon::Information);
    return bool(st);
}

// The frame's destination is ignored; whether the letters are printed or previewed depends on
// toPrinter_ alone. The date is read from the picker at this point.
void RptRmndLtr::present(const PrintOutput&) {
    ReportRunner runner;
    ProduceReport(runner,
                  ReminderTemplateRun(session_, CboPpr->currentData().toInt(), runId_,
                                      DTPDate->date(), toPrinter_),
                  appPrompter(), ReminderPrintFailure, kTitleInformation);
}

}  // namespace hal

#include "moc_bill_outstanding_screen.cpp"
