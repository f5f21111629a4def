/*
 * Builds the windows in which a user chooses, shows, prints and exports the reel and CT-3 lists.
 * The chooser turns its checked option into a screen name, and makeReelCt3Screen turns the name
 * into a window. In both kinds of report window computeRun gathers the controls into a request and
 * leaves the built list in a member; present puts that member on the screen, so it relies on
 * computeRun having run before. Both windows carry the same row of print and export commands,
 * bound to their list.
 */
#include "excise/reel_ct3_screens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "excise/excise_report_kinds_screen.h"
#include "excise/reel_ct3_report.h"
#include "excise/register_entries.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/list_print.h"
#include "printing/list_print_settings_screen.h"
#include "printing/list_window_print.h"

namespace hal {
namespace {

// The report id under which "Print Setting" keeps the register lists'
// settings.
constexpr long long kRegisterListPrintId = 1;

QTreeWidget* registerList(QWidget* parent, const QString& name) {
    QTreeWidget* list = kit::list(parent, name, {});
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    return list;
}

// A period's two pickers: the year's first day, and today within the year.
void startPeriod(Session& s, QDateEdit* from, QDateEdit* to) {
    from->setDate(s.dtFinYrFr);
    to->setDate(FitDateInYear(s.dtFinYrFr, s.dtFinYrTo, QDate::currentDate(), appPrompter()));
}

// Can be called again at will, as it empties the box first. Filling an empty box makes Qt select
// its first item, so the selection is taken off at the end; otherwise a product nobody picked
// would pass as chosen.
void fillProducts(Session& s, QComboBox* combo) {
    combo->clear();
    for (const auto& [name, id] : excise::productsByName(s.cnMst, s.intSelNewId))
        combo->addItem(name, id);
    combo->setCurrentIndex(-1);
}

// No selection gives 0, which BuildReelCt3Report refuses when the scope is one product. An item
// without stored data gives 0 as well.
long long chosenProduct(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toLongLong();
}

}  // namespace

// --- the shared commands

RegisterListCommands::RegisterListCommands(Session& session, QTreeWidget* list, QWidget* screen)
    : QWidget(screen), session_(session), list_(list) {
    setObjectName(QStringLiteral("fraButtons"));
    // Each pair of options has a box of its own because Qt makes radio buttons exclusive among
    // those of one parent; in a single box, choosing Landscape would clear Graphic Mode.
    auto* mode =
        kit::named<QGroupBox>(this, QStringLiteral("fraPrintMode"), QStringLiteral("Print Mode"));
    optTxtMode = kit::option(mode, QStringLiteral("optTxtMode"), QStringLiteral("Text Mode"));
    optGMode = kit::option(mode, QStringLiteral("optGMode"), QStringLiteral("Graphic Mode"));
    auto* paper = kit::named<QGroupBox>(this, QStringLiteral("fraPaper"),
                                        QStringLiteral("Paper orientation"));
    OptLan = kit::option(paper, QStringLiteral("OptLan"), QStringLiteral("Landscape"));
    OptPort = kit::option(paper, QStringLiteral("OptPort"), QStringLiteral("Portrait"));
    auto* ml = new QHBoxLayout(mode);
    ml->addWidget(optTxtMode);
    ml->addWidget(optGMode);
    auto* pl = new QHBoxLayout(paper);
    pl->addWidget(OptLan);
    pl->addWidget(OptPort);
    cmdPrintSett =
        kit::button(this, QStringLiteral("cmdPrintSett"), QStringLiteral("Print Setting"));
    cmdPrint = kit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdExport = kit::button(this, QStringLiteral("cmdExport"), QStringLiteral("&Export CSV Files"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mode);
    row->addWidget(paper);
    row->addStretch(1);
    for (QPushButton* b : {cmdPrintSett, cmdPrint, cmdExport}) row->addWidget(b);
    optGMode->setChecked(true);
    OptPort->setChecked(true);

    connect(cmdPrint, &QPushButton::clicked, this, &RegisterListCommands::cmdPrint_Click);
    connect(cmdPrintSett, &QPushButton::clicked, this, &RegisterListCommands::cmdPrintSett_Click);
    connect(cmdExport, &QPushButton::clicked, this,
            [this] { ExportListWindow(list_, appPrompter()); });
}

// Text printing takes no account of the paper options; graphic printing passes them on, with AsSet
// standing for neither being checked.
void RegisterListCommands::cmdPrint_Click() {
    if (optTxtMode->isChecked()) {
        PrintListWindow(session_, list_, kListPrintText, appPrompter());
    } else if (optGMode->isChecked()) {
        PrintListWindow(session_, list_, kListPrintGraphic, appPrompter(), 0,
                        OptLan->isChecked()    ? ListPaper::Landscape
                        : OptPort->isChecked() ? ListPaper::Portrait
                                               : ListPaper::AsSet);
    } else {
        appPrompter().message(QStringLiteral("Please Click on option Button in Text Mode "),
                              kAppTitle);
    }
}

// Does not open the settings until an orientation is checked. Which one it is does not go along:
// the call carries just the fixed id, the same for the windows that use these commands.
void RegisterListCommands::cmdPrintSett_Click() {
    if (!OptLan->isChecked() && !OptPort->isChecked()) {
        appPrompter().message(QStringLiteral("Please Click on option Button in Paper orientation "),
                              kAppTitle);
        return;
    }
    ShowListPrintSettings(session_, this, kRegisterListPrintId);
}

// --- " Reel and CT-3 Report"

FrmReelCT3Rpt::FrmReelCT3Rpt(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, exciseReportKind(QStringLiteral("FrmReelCT3Rpt")), parent),
      DTPFDate(dtpStartDate),
      DTPTDate(dtpEndDate),
      cmdShow(cmdOk) {
    // The frame's constructor has already run, so the controls behind DTPFDate, DTPTDate and
    // cmdShow exist and can be used below. Register, scope and form each get a box, which keeps
    // their radio buttons from excluding one another.
    auto* reg = kit::named<QGroupBox>(this, QStringLiteral("fraRegister"), QString());
    optReelNo = kit::option(reg, QStringLiteral("optReelNo"), QStringLiteral("Reel No"));
    optCT3 = kit::option(reg, QStringLiteral("optCT3"), QStringLiteral("CT - 3"));
    auto* rl = new QHBoxLayout(reg);
    rl->addWidget(optReelNo);
    rl->addWidget(optCT3);

    auto* scope = kit::named<QGroupBox>(this, QStringLiteral("fraScope"), QString());
    optAllPrd = kit::option(scope, QStringLiteral("optAllPrd"), QStringLiteral("All Product"));
    optSelPrd = kit::option(scope, QStringLiteral("optSelPrd"), QStringLiteral("Selectd Product"));
    // "Show Only for This No." clears both product options.
    optAllPrd->setAutoExclusive(false);
    // Without Qt's exclusion the handlers must keep the two apart, which allProductsChosen and
    // productChosen do. A click on an option already checked now clears it, and the scope then
    // becomes None.
    optSelPrd->setAutoExclusive(false);
    cmbSelPrd = kit::combo(scope, QStringLiteral("cmbSelPrd"));
    ChkShow =
        kit::check(scope, QStringLiteral("ChkShow"), QStringLiteral("Show Only for This No."));
    txtNo = kit::textBox(scope, QStringLiteral("txtNo"));
    auto* sl = new QGridLayout(scope);
    sl->addWidget(optAllPrd, 0, 0);
    sl->addWidget(optSelPrd, 0, 1);
    sl->addWidget(cmbSelPrd, 0, 2);
    sl->addWidget(ChkShow, 1, 0, 1, 2);
    sl->addWidget(txtNo, 1, 2);
    sl->setColumnStretch(2, 1);
    kit::keepPlaceWhenHidden(cmbSelPrd);
    kit::keepPlaceWhenHidden(txtNo);

    auto* form = kit::named<QGroupBox>(this, QStringLiteral("fraForm"), QString());
    optShortRpt = kit::option(form, QStringLiteral("optShortRpt"), QStringLiteral("Short Reports"));
    optDetailRpt =
        kit::option(form, QStringLiteral("optDetailRpt"), QStringLiteral("Detail Reports"));
    auto* fl = new QHBoxLayout(form);
    fl->addWidget(optShortRpt);
    fl->addWidget(optDetailRpt);

    lv = registerList(this, QStringLiteral("lv"));
    commands = new RegisterListCommands(session_, lv, this);

    auto* top = new QHBoxLayout;
    top->addWidget(reg);
    top->addWidget(form);
    top->addStretch(1);
    options_->addLayout(top, 0, 0);
    options_->addWidget(scope, 1, 0);
    options_->addWidget(lv, 2, 0);
    options_->addWidget(commands, 3, 0);
    options_->setRowStretch(2, 1);
    finishLayout({optReelNo, optCT3});
    kit::tabChain({optCT3,
                   DTPFDate,
                   DTPTDate,
                   optShortRpt,
                   optDetailRpt,
                   optAllPrd,
                   optSelPrd,
                   cmbSelPrd,
                   ChkShow,
                   txtNo,
                   cmdShow,
                   lv,
                   commands->optTxtMode,
                   commands->optGMode,
                   commands->OptLan,
                   commands->OptPort,
                   commands->cmdPrintSett,
                   commands->cmdPrint,
                   commands->cmdExport,
                   cmdClose});

    // Locked until a register is chosen; registerChosen unlocks the same seven controls, so the
    // two lists must stay alike.
    for (QWidget* w : std::initializer_list<QWidget*>{optAllPrd, optSelPrd, ChkShow, optShortRpt,
                                                      optDetailRpt, DTPFDate, DTPTDate})
        w->setEnabled(false);
    cmbSelPrd->hide();
    txtNo->hide();
    dropDownOnFocus(cmbSelPrd);

    // A change of register sends toggled twice, once from the option going off and once from the
    // one going on; just the latter counts.
    connect(optReelNo, &QRadioButton::toggled, this, [this](bool on) {
        if (on) registerChosen();
    });
    connect(optCT3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) registerChosen();
    });
    connect(optAllPrd, &QRadioButton::toggled, this, &FrmReelCT3Rpt::allProductsChosen);
    connect(optSelPrd, &QRadioButton::toggled, this, &FrmReelCT3Rpt::productChosen);
    connect(ChkShow, &QCheckBox::toggled, this, &FrmReelCT3Rpt::numberChosen);

    // Set after the connections so that the handlers run: this line calls registerChosen, which
    // unlocks the controls disabled above, and checking optAllPrd calls allProductsChosen. Moved
    // above the connections, it would leave the window open with those controls still disabled.
    optReelNo->setChecked(true);
    optShortRpt->setChecked(true);
    optAllPrd->setChecked(true);
    startPeriod(session_, DTPFDate, DTPTDate);
}

void FrmReelCT3Rpt::registerChosen() {
    for (QWidget* w : std::initializer_list<QWidget*>{optAllPrd, optSelPrd, ChkShow, optShortRpt,
                                                      optDetailRpt, DTPFDate, DTPTDate})
        w->setEnabled(true);
}

// The calls below set off the other handlers: clearing ChkShow runs numberChosen(false) and
// clearing optSelPrd runs productChosen(false). With false these hide their box and clear nothing,
// so the chain stops there.
void FrmReelCT3Rpt::allProductsChosen(bool on) {
    if (!on) return;
    cmbSelPrd->hide();
    txtNo->hide();
    ChkShow->setChecked(false);
    optSelPrd->setChecked(false);
}

void FrmReelCT3Rpt::productChosen(bool on) {
    // Clearing the option hides the box but keeps its items and selection. computeRun still sends
    // that product, and the build looks at it for the Product scope only.
    if (!on) {
        cmbSelPrd->hide();
        return;
    }
    optAllPrd->setChecked(false);
    cmbSelPrd->show();
    // Filled anew on each choice of this option, so an earlier pick is dropped and the user has to
    // select a product again.
    fillProducts(session_, cmbSelPrd);
    txtNo->hide();
    ChkShow->setChecked(false);
}

// Going on, this takes both product options off. Cleared by hand, it does not put either back, so
// the scope is None until one is checked, and a run then reads nothing.
void FrmReelCT3Rpt::numberChosen(bool on) {
    if (!on) {
        txtNo->hide();
        return;
    }
    txtNo->show();
    cmbSelPrd->hide();
    optAllPrd->setChecked(false);
    optSelPrd->setChecked(false);
    txtNo->setFocus();
}

std::optional<Refusal> FrmReelCT3Rpt::checkPeriod(QDate&, QDate&) {
    return std::nullopt;
}

bool FrmReelCT3Rpt::computeRun(const RunProgress&) {
    excise::ReelCt3Request r;
    r.reg = optCT3->isChecked() ? excise::RegisterChoice::Ct3 : excise::RegisterChoice::Reel;
    r.form = optDetailRpt->isChecked() ? excise::ReportForm::Detail : excise::ReportForm::Short;
    // The handlers leave at most one of the three set; should several be, the number wins over the
    // product and the product over all products.
    r.scope = ChkShow->isChecked()     ? excise::ReportScope::Number
              : optSelPrd->isChecked() ? excise::ReportScope::Product
              : optAllPrd->isChecked() ? excise::ReportScope::AllProducts
                                       : excise::ReportScope::None;
    r.prdId = chosenProduct(cmbSelPrd);
    r.number = txtNo->text();
    r.from = DTPFDate->date();
    r.to = DTPTDate->date();
    outcome_ = excise::BuildReelCt3Report(session_, r);
    // True even for a refusal: the refusal and the messages travel in outcome_, and present shows
    // them.
    return true;
}

// Messages come first, then the refusal, then the list. A missing number empties the list to its
// titles, while a missing product leaves the rows standing.
void FrmReelCT3Rpt::present(const PrintOutput&) {
    outcome_.told.show(appPrompter());
    if (outcome_.refusal) showRefusal(this, appPrompter(), *outcome_.refusal);
    // The rows on screen are copied into the outcome before showListViewModel fills the widget
    // from it; after that call they would be gone.
    if (outcome_.keepRows) outcome_.list.rows = listViewModelOf(lv).rows;
    showListViewModel(lv, outcome_.list);
}

// --- the CT-3 list reports

Ct3ListWindow::Ct3ListWindow(Session& session, const excise::Ct3ListMember& member, QWidget* parent)
    : ReportSelectorFrame(session, exciseReportKind(member.formName), parent),
      DtpFrom(dtpStartDate),
      DtpTo(dtpEndDate),
      cmdShow(cmdOk),
      member_(member) {
    auto* main =
        kit::named<QGroupBox>(this, QStringLiteral("fraMain"), QStringLiteral("Main Group"));
    lblHeading = kit::label(main, QStringLiteral("lblHeading"), member.heading);
    QFont big = lblHeading->font();
    big.setBold(true);
    lblHeading->setFont(big);
    auto* ml = new QHBoxLayout(main);
    ml->addWidget(lblHeading);
    ml->addStretch(1);
    QList<QWidget*> own;
    // Without a filter the check box and combo are not made, which is why computeRun tests both
    // pointers before use.
    if (member.filter != excise::Ct3ListFilter::None) {
        const bool byNumber = member.filter == excise::Ct3ListFilter::Ct3No;
        chkFilter = kit::check(main, byNumber ? QStringLiteral("chkCT3") : QStringLiteral("chkPrd"),
                               member.filterCaption);
        cmbFilter =
            kit::combo(main, byNumber ? QStringLiteral("cmbCT3No") : QStringLiteral("cmbPrd"));
        lblFilter = kit::label(main, QStringLiteral("lblFilter"), member.filterLabel);
        ml->addWidget(chkFilter);
        ml->addWidget(lblFilter);
        ml->addWidget(cmbFilter, 1);
        // Numbers are plain texts with nothing stored beside them, while products carry their id
        // as item data. computeRun takes both the text and the id from whichever combo was made.
        if (byNumber) {
            cmbFilter->addItems(shownRead(appPrompter(), [&](WriteResult& st) {
                return excise::ct3FilterNumbers(session_, st);
            }));
            cmbFilter->setCurrentIndex(-1);
            lblFilter->show();
        } else {
            fillProducts(session_, cmbFilter);
        }
        cmbFilter->hide();
        // The label of a number filter stays in view; that of a product filter comes and goes with
        // its combo.
        if (!byNumber) lblFilter->hide();
        connect(chkFilter, &QCheckBox::toggled, this, [this, byNumber](bool on) {
            cmbFilter->setVisible(on);
            if (!byNumber) lblFilter->setVisible(on);
        });
        own << chkFilter << cmbFilter;
    }

    auto* report =
        kit::named<QGroupBox>(this, QStringLiteral("fraReport"), QStringLiteral("Report"));
    lv = registerList(report, QStringLiteral("lv"));
    auto* rl = new QVBoxLayout(report);
    rl->addWidget(lv);
    commands = new RegisterListCommands(session_, lv, this);
    options_->addWidget(main, 0, 0);
    options_->addWidget(report, 1, 0);
    options_->addWidget(commands, 2, 0);
    options_->setRowStretch(1, 1);
    finishLayout(own);
    // Show before the list and its commands; Close last.
    QWidget* beforeShow = own.isEmpty() ? static_cast<QWidget*>(DtpTo) : own.last();
    kit::tabChain({beforeShow, cmdShow, lv, commands->optTxtMode, commands->optGMode,
                   commands->OptLan, commands->OptPort, commands->cmdPrintSett, commands->cmdPrint,
                   commands->cmdExport, cmdClose});

    startPeriod(session_, DtpFrom, DtpTo);
    ListViewModel empty;
    empty.columns = member.columns;
    showListViewModel(lv, empty);
}

bool Ct3ListWindow::computeRun(const RunProgress&) {
    excise::Ct3ListRequest r;
    r.from = DtpFrom->date();
    r.to = DtpTo->date();
    if (member_.monthPickers) {
        // Whole months: from the first day of the one to the last of the other.
        r.from = QDate(r.from.year(), r.from.month(), 1);
        // Going to the first of the next month and back one day finds the last day whatever the
        // month's length: 10 February of a leap year goes to 1 February, 1 March, 29 February.
        // Starting from the picked day instead would end on 9 March.
        r.to = QDate(r.to.year(), r.to.month(), 1).addMonths(1).addDays(-1);
    }
    r.filterOn = chkFilter && chkFilter->isChecked();
    if (cmbFilter) {
        r.ct3No = cmbFilter->currentText();
        r.prdId = chosenProduct(cmbFilter);
    }
    list_ = shownRead(appPrompter(), [&](WriteResult& st) {
        return excise::BuildCt3List(session_, member_, r, st);
    });
    return true;
}

void Ct3ListWindow::present(const PrintOutput&) {
    showListViewModel(lv, list_);
}

// --- the chooser

frmRptReelCT3::frmRptReelCT3(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmRptReelCT3"));
    setWindowTitle(QStringLiteral("Reel and CT-3 Reports"));
    kit::place(this, 2500, 0, 6705, 5925);
    opt1 = kit::option(this, QStringLiteral("opt1"), QStringLiteral("CT3 Wise Excise Report"));
    opt2 = kit::option(this, QStringLiteral("opt2"), QStringLiteral("RG-1 Report Month wise"));
    opt3 = kit::option(this, QStringLiteral("opt3"), QStringLiteral("CT-3 Wise report"));
    opt4 = kit::option(this, QStringLiteral("opt4"), QStringLiteral("Product Wise CT-3 Report"));
    opt5 = kit::option(this, QStringLiteral("opt5"), QStringLiteral("Reel and CT-3 Stock report"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral(">>  &Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("X  C&lose"));
    auto* layout = new QVBoxLayout(this);
    // No option is checked at the start, so Ok opens nothing until the user picks one.
    for (QRadioButton* o : {opt1, opt2, opt3, opt4, opt5}) layout->addWidget(o);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    kit::tabChain({opt1, opt2, opt3, opt4, opt5, cmdOk, cmdClose});
    setStartingSize(this, 6705, 5925);
    installScreenKeys(this);
}

// The options share one parent, so at most one is checked and the first match is the answer. The
// names must be known to makeReelCt3Screen, as its result goes to showChild untested. Null means
// that no option was checked.
QWidget* frmRptReelCT3::cmdOk_Click() {
    const std::pair<QRadioButton*, const char*> screens[] = {{opt1, "frmRptCT3Detail"},
                                                             {opt2, "frmRptCT3MonthWise"},
                                                             {opt3, "FrmRptCT3Wise"},
                                                             {opt4, "frmRptProductWiseCT3"},
                                                             {opt5, "FrmReelCT3Rpt"}};
    for (const auto& [option, name] : screens) {
        if (!option->isChecked()) continue;
        QWidget* screen = makeReelCt3Screen(session_, QString::fromLatin1(name));
        kit::showChild(this, screen);
        return screen;
    }
    return nullptr;
}

// The two windows with classes of their own are matched first; any other name is looked up among
// the CT-3 lists, and an unknown one gives null. The windows are made without a parent, so placing
// and owning them falls to the caller.
QWidget* makeReelCt3Screen(Session& session, const QString& name) {
    if (name == QLatin1String("frmRptReelCT3")) return new frmRptReelCT3(session);
    if (name == QLatin1String("FrmReelCT3Rpt")) return new FrmReelCT3Rpt(session);
    if (const excise::Ct3ListMember* member = excise::ct3ListMember(name))
        return new Ct3ListWindow(session, *member);
    return nullptr;
}

}  // namespace hal

#include "moc_reel_ct3_screens.cpp"
