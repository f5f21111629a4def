/*
 * Puts up the menu of four tax register buttons and the register screen they open. A button sends
 * a register kind, a side and a show-or-hide flag through the session's screen opener; the screen
 * takes them in its constructor, or in retarget() when it is already open, and SalOrPur() fits the
 * controls to the side. On OK the dates are checked, then present() gathers the controls into a
 * request and hands it to RunTaxRegister(), with a callback for the reverse tax lookup. The
 * lookup's run number stays in taxRun_ between runs, and its rows are deleted with the window.
 */
#include "tax/tax_register_screen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/screen_opener.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "tax/reverse_tax.h"
#include "tax/tax_report_kinds_screen.h"

namespace hal {

namespace {

// Stacks the given options in a titled box. They arrive as children of the screen and are moved
// into the box, which then owns them. The button group makes them exclude one another, so a choice
// in Frame3 does not undo the one in Frame2.
QGroupBox* registerOptionBox(QWidget* parent, const QString& name, const QString& title,
                             const QList<QRadioButton*>& options) {
    auto* box = kit::named<QGroupBox>(parent, name, title);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (QRadioButton* o : options) {
        o->setParent(box);
        layout->addWidget(o);
        group->addButton(o);
    }
    // The options keep to the top: an option hidden takes its place away,
    // and the one below moves up into it.
    layout->addStretch(1);
    return box;
}

}  // namespace

// --- the menu form

frmOthRpt::frmOthRpt(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmOthRpt"));
    setWindowTitle(QStringLiteral("Other Reports"));
    kit::place(this, 2500, 0, 4770, 4410);
    cmd1 = kit::button(this, QStringLiteral("cmd1"),
                       QStringLiteral("Tax Register Sales - Product Wise"));
    cmd2 =
        kit::button(this, QStringLiteral("cmd2"), QStringLiteral("Tax Register Sales - Bill Wise"));
    cmd3 = kit::button(this, QStringLiteral("cmd3"),
                       QStringLiteral("Tax Register Purchase - Product Wise"));
    cmd4 = kit::button(this, QStringLiteral("cmd4"),
                       QStringLiteral("Tax Register Purchase - Bill Wise"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("X  C&lose"));
    auto* layout = new QVBoxLayout(this);
    for (QPushButton* b : {cmd1, cmd2, cmd3, cmd4}) {
        // Twips run 1440 to the inch, so 3855 is about 2.7 inches. It is a minimum: the layout may
        // still widen the buttons.
        b->setMinimumWidth(kit::twips(3855));
        layout->addWidget(b);
    }
    layout->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    // The product-wise buttons open the product-line registers, with their
    // "Report option".
    connect(cmd1, &QPushButton::clicked, this, [this] {
        openRegister(tax::kRegSalesLines, QStringLiteral("Tax Register - Sales"), tax::kSideSales,
                     1);
    });
    connect(cmd2, &QPushButton::clicked, this, [this] {
        openRegister(tax::kRegSalesBills, QStringLiteral("Tax Register - Sales Bill Wise"),
                     tax::kSideSales, 2);
    });
    connect(cmd3, &QPushButton::clicked, this, [this] {
        openRegister(tax::kRegPurchaseLines, QStringLiteral("Tax Register - Purchase"),
                     tax::kSidePurchase, 1);
    });
    connect(cmd4, &QPushButton::clicked, this, [this] {
        openRegister(tax::kRegPurchaseBills, QStringLiteral("Tax Register - Purchase Bill Wise"),
                     tax::kSidePurchase, 2);
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    closeOnEscape(this);
}

// The member names are the ones RptTaxVOK::retarget() reads and must stay spelled alike in both
// places. The third button, for example, sends kind 2, side 2 and ShowOrHid 1. Without a screen
// opener a click does nothing.
void frmOthRpt::openRegister(int kind, const QString& caption, int side, int showOrHid) {
    if (!session_.screenOpener) return;
    ScreenRequest r;
    r.screen = QStringLiteral("RptTaxVOK");
    r.members.insert(QStringLiteral("intTaxRegKind"), kind);
    r.members.insert(QStringLiteral("SalOrPurSide"), side);
    r.members.insert(QStringLiteral("ShowOrHid"), showOrHid);
    r.caption = caption;
    session_.screenOpener->showScreen(r);
}

// --- the register screen

RptTaxVOK::RptTaxVOK(Session& session, int kind, int side, int showOrHid, QWidget* parent)
    : ReportSelectorFrame(session, taxReportKind(QStringLiteral("RptTaxVOK")), parent),
      DTPFrDt(dtpStartDate),
      DTPToDt(dtpEndDate),
      kind_(kind) {
    // DTPFrDt and DTPToDt are the frame's own date pickers under second names, so a date set
    // through one name shows under the other.
    CmbActSal = kit::combo(this, QStringLiteral("CmbActSal"));
    CmbActPur = kit::combo(this, QStringLiteral("CmbActPur"));
    optSal = kit::option(this, QStringLiteral("optSal"), QStringLiteral("Sales"));
    optCashMem = kit::option(this, QStringLiteral("optCashMem"), QStringLiteral("Cash Memo"));
    optSalNCM =
        kit::option(this, QStringLiteral("optSalNCM"), QStringLiteral("Sales && Cash Memo"));
    optSalRet = kit::option(this, QStringLiteral("optSalRet"), QStringLiteral("Sales Return"));
    Frame3 = registerOptionBox(this, QStringLiteral("Frame3"), QStringLiteral("Report options"),
                               {optSal, optCashMem, optSalNCM, optSalRet});
    txtTax = kit::textBox(this, QStringLiteral("txtTax"));
    txtTaxON = kit::textBox(this, QStringLiteral("txtTaxON"));
    CboTax = kit::combo(this, QStringLiteral("CboTax"));
    chkRev =
        kit::check(this, QStringLiteral("chkRev"), QStringLiteral("Perform reverse calculation"));
    optPrd = kit::option(this, QStringLiteral("optPrd"), QStringLiteral("&With Products"));
    optNoPrd = kit::option(this, QStringLiteral("optNoPrd"), QStringLiteral("Without Products"));
    Frame2 = registerOptionBox(this, QStringLiteral("Frame2"), QStringLiteral("Report option"),
                               {optPrd, optNoPrd});
    // The destination controls belong to the frame and are found by object name. findChild()
    // returns null for a name that does not match, and load() uses frOPut and optScreen directly,
    // so the names must follow the frame's.
    frOPut = FrDest->findChild<QGroupBox*>(QStringLiteral("fraDestination"));
    optScreen = FrDest->findChild<QRadioButton*>(QStringLiteral("optScreen"));
    optPrinter = FrDest->findChild<QRadioButton*>(QStringLiteral("optPrinter"));
    optFile = FrDest->findChild<QRadioButton*>(QStringLiteral("optFile"));
    lblFilename = FrDest->findChild<QLabel*>(QStringLiteral("lblFileName"));
    TxtFilename = FrDest->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
    pg = kit::named<QProgressBar>(this, QStringLiteral("pg"));
    pg->setValue(0);
    pic = kit::label(this, QStringLiteral("pic"));
    for (QComboBox* c : {CboTax, CmbActSal, CmbActPur}) dropDownOnFocus(c);

    int row = 0;
    options_->addWidget(
        kit::label(this, QStringLiteral("lblAct"), QStringLiteral("Select Account")), row++, 0, 1,
        2);
    // Both account lists go into the same grid cell, and the row advances after the second.
    // SalOrPur() keeps one of them hidden, so they do not overlap.
    options_->addWidget(CmbActSal, row, 0, 1, 2);
    options_->addWidget(CmbActPur, row++, 0, 1, 2);
    options_->addWidget(Frame3, row, 0);
    options_->addLayout(taxChoices(), row++, 1);
    options_->addWidget(chkRev, row++, 0, 1, 2);
    options_->addWidget(Frame2, row++, 0);
    auto* progress = new QHBoxLayout;
    progress->addWidget(pic);
    progress->addWidget(pg, 1);
    options_->addLayout(progress, row++, 0, 1, 2);
    finishLayout({CmbActSal, CmbActPur, optSal, optCashMem, optSalNCM, optSalRet, txtTax, txtTaxON,
                  CboTax, chkRev, optPrd, optNoPrd});
    // load() fills the lists of both sides and picks the defaults first; SalOrPur() then has only
    // to show, hide and rename, and to record the side.
    load();
    SalOrPur(side, showOrHid);
}

// taxRun_ is 0 until a reverse lookup has been made, and then there is nothing to delete. A failed
// delete is told through the application's prompter, as the window itself is going away.
RptTaxVOK::~RptTaxVOK() {
    // The lookup's rows of this window go with it.
    if (taxRun_ != 0) tax::DeleteReverseTaxRun(session_, taxRun_).show(appPrompter());
}

// Reads the accounts of both sides at once, so that a later retarget() can switch sides without
// another read. Row 0 of either list is "All Account".
void RptTaxVOK::load() {
    Prompter& prompter = appPrompter();
    auto accounts = [&](int side) {
        return shownRead(
            prompter, [&](WriteResult& st) { return tax::registerAccounts(session_, side, st); });
    };
    CmbActPur->addItems(accounts(tax::kSidePurchase));
    CmbActSal->addItems(accounts(tax::kSideSales));
    CmbActPur->setCurrentIndex(0);
    CmbActSal->setCurrentIndex(0);
    DTPFrDt->setDate(session_.dtFinYrFr);
    // The period starts as the financial year's first day up to today. With a year from 1 April
    // 2017 to 31 March 2018 and today 10 June 2017, that is 1 April to 10 June; a today outside
    // the year is fitted into it first.
    DTPToDt->setDate(
        FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, QDate::currentDate(), prompter));
    optScreen->setChecked(true);
    frOPut->setEnabled(true);
    optPrd->setChecked(true);
    optSal->setChecked(true);
    // request() passes the chosen row number, not the code, so the list must keep the order of
    // registerTaxTypes().
    for (const tax::RegisterTaxType& t : tax::registerTaxTypes()) CboTax->addItem(t.text, t.code);
    CboTax->setCurrentIndex(0);
}

// A kind or side missing from the members keeps its present value, but a missing ShowOrHid counts
// as 2 and hides the "Report option" box.
void RptTaxVOK::retarget(const ScreenArgs& args) {
    kind_ = args.members.value(QStringLiteral("intTaxRegKind"), kind_).toInt();
    SalOrPur(args.members.value(QStringLiteral("SalOrPurSide"), side_).toInt(),
             args.members.value(QStringLiteral("ShowOrHid"), 2).toInt());
}

// An indicator other than 1 or 2 is told and leaves the controls and side_ as they were. side_ is
// set last, once the controls match it.
void RptTaxVOK::SalOrPur(int indicator, int showOrHid) {
    if (indicator != tax::kSideSales && indicator != tax::kSidePurchase) {
        appPrompter().message(tax::kInvalidIndicatorMessage, kAppTitle, MsgIcon::None);
        return;
    }
    const bool purchase = indicator == tax::kSidePurchase;
    CmbActSal->setVisible(!purchase);
    CmbActPur->setVisible(purchase);
    optCashMem->setVisible(!purchase);
    optSalNCM->setVisible(!purchase);
    optSal->setText(purchase ? QStringLiteral("Purchase") : QStringLiteral("Sales"));
    optSalRet->setText(purchase ? QStringLiteral("Purchase Return")
                                : QStringLiteral("Sales Return"));
    // A hidden option that stayed checked would still be read by request(), so Cash Memo and Sales
    // && Cash Memo fall back to the first option, now captioned "Purchase". "Sales Return" stays
    // checked and becomes "Purchase Return". Switching back to sales does not restore the earlier
    // choice.
    if (purchase && (optCashMem->isChecked() || optSalNCM->isChecked())) optSal->setChecked(true);
    // Hiding the box does not clear its choice: request() still passes whether optPrd is checked.
    Frame2->setVisible(showOrHid == 1);
    side_ = indicator;
}

// Each rate box stands right under its own "Tax %age", the two side by
// side, with the tax type below them: the options frame beside is taller,
// and a label in a row of its own would drift away from its box.
QLayout* RptTaxVOK::taxChoices() {
    auto* rates = new QGridLayout;
    rates->addWidget(kit::label(this, QStringLiteral("lblTax"), QStringLiteral("Tax %age")), 0, 0);
    rates->addWidget(kit::label(this, QStringLiteral("lblTaxOn"), QStringLiteral("Tax %age")), 0,
                     1);
    rates->addWidget(txtTax, 1, 0);
    rates->addWidget(txtTaxON, 1, 1);
    rates->addWidget(kit::label(this, QStringLiteral("lblTaxType"), QStringLiteral("Tax type")), 2,
                     0, 1, 2);
    rates->addWidget(CboTax, 3, 0, 1, 2);
    // The column is built without a parent; the options grid takes ownership when the constructor
    // adds it. The stretch keeps the rate boxes at the top beside the taller frame.
    auto* column = new QVBoxLayout;
    column->addLayout(rates);
    column->addStretch(1);
    return column;
}

// Reads the controls afresh on every call. It also looks the account up in the database, so a call
// can show a message if that read fails.
tax::TaxRegisterRequest RptTaxVOK::request() const {
    tax::TaxRegisterRequest r;
    r.kind = kind_;
    r.side = side_;
    // Sales is what remains when none of the other three is checked. On the purchase side the same
    // value stands for "Purchase", and SalesReturn for "Purchase Return"; r.side tells them apart.
    r.option = optCashMem->isChecked()  ? tax::RegisterOption::CashMemo
               : optSalNCM->isChecked() ? tax::RegisterOption::SalesAndCashMemo
               : optSalRet->isChecked() ? tax::RegisterOption::SalesReturn
                                        : tax::RegisterOption::Sales;
    r.from = DTPFrDt->date();
    r.to = DTPToDt->date();
    // The list of the other side is hidden but keeps its own selection, so the list must be chosen
    // by side.
    const QComboBox* account = side_ == tax::kSidePurchase ? CmbActPur : CmbActSal;
    r.actName = account->currentText();
    // The lists hold names, not ids. "All Account" is no account's name, so it gives 0, which the
    // request takes as every account.
    r.actId = shownRead(appPrompter(), [&](WriteResult& st) {
        return tax::registerAccountId(session_, r.actName, st);
    });
    // A list with no selection has index -1; it is raised to 0, the "All taxes" row.
    r.taxType = qMax(0, CboTax->currentIndex());
    r.rateText = txtTax->text();
    r.taxOnText = txtTaxON->text();
    r.withProducts = optPrd->isChecked();
    r.reverse = chkRev->isChecked();
    r.output = FrDest->output();
    r.taxRun = taxRun_;
    return r;
}

// Both dates are passed by reference and may be changed even when the period is refused: a start
// of 1 May with an end of 1 April is refused and leaves today, fitted into the year, in both.
std::optional<Refusal> RptTaxVOK::checkPeriod(QDate& from, QDate& to) {
    if (std::optional<UserMessage> m =
            tax::CheckTaxRegisterPeriod(session_, from, to, appPrompter()))
        return Refusal{*m, {}};
    return std::nullopt;
}

// Nothing is computed ahead; the work is left to present(), where the lookup can ask its question
// between the messages about the dates and those about the run.
bool RptTaxVOK::computeRun(const RunProgress&) {
    return true;
}

// The output passed in is not used: request() takes the destination from the frame's controls
// again, along with everything else.
void RptTaxVOK::present(const PrintOutput&) {
    tax::TaxRegisterRequest r = request();
    tax::ReverseTaxProgress progress;
    // The lookup gives its row count first. The bar is rescaled and put back to 0, since it still
    // shows the end of an earlier run, and the count is written beside it.
    progress.setMaximum = [this](int n) {
        pg->setRange(0, n);
        pg->setValue(0);
        pic->setText(QString::number(n));
    };
    // Lets the bar repaint during the lookup. User input is held back until later, so a click
    // cannot start a second run or close the window halfway through.
    progress.setValue = [this](int v) {
        pg->setValue(v);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The lookup works on the request's dates, as they stand when it is called. The request was
    // filled before the lookup, so the run number must be copied into it again, or the reverse
    // templates would read the earlier run.
    auto lookup = [this, &progress](tax::TaxRegisterRequest& req) {
        tax::ReverseTaxLookup(session_, req.from, req.to, taxRun_, appPrompter(), progress)
            .show(appPrompter());
        req.taxRun = taxRun_;
    };
    const tax::TaxRegisterOutcome out =
        tax::RunTaxRegister(session_, r, runner_, appPrompter(), lookup);
    // The dates may have been moved into the year or replaced by today. They go back into the
    // pickers whether or not the register ran, so the window shows what the command worked with.
    DTPFrDt->setDate(out.from);
    DTPToDt->setDate(out.to);
    if (out.focusFileName) TxtFilename->setFocus();
}

}  // namespace hal

#include "moc_tax_register_screen.cpp"
