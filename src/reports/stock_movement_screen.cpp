/*
 * Offers the choices of a stock movement report, builds the run they describe and shows or prints
 * it. The ticks and boxes are the state: computeRun() gathers them through request() and has the
 * run built under runId_, and present() then reads the rows back by that id for a list window or
 * hands the id to the report templates. The transaction dialog works through the session, from
 * which request() copies the two type lists. The builders at the top take any parent, so other
 * stock windows can share the same choices.
 */
#include "reports/stock_movement_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"
#include "reports/stock_movement_print.h"
#include "reports/transaction_options.h"

namespace hal {

namespace {

// Builds a captioned frame and stacks the given controls in it from top to bottom in list order.
// The controls may have been created on another parent; the frame owns them from here on.
QGroupBox* box(QWidget* parent, const char* name, const char* caption,
               const QList<QWidget*>& controls) {
    auto* g =
        kit::named<QGroupBox>(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    auto* l = new QVBoxLayout(g);
    for (QWidget* w : controls) {
        // Qt makes radio buttons exclusive among those with the same parent, so moving them into
        // their own frame keeps each choice independent. Left on the window, ticking "Simple
        // Report" would clear the movement option.
        w->setParent(g);
        l->addWidget(w);
    }
    return g;
}

}  // namespace

// The pattern bounds neither length nor size, and an empty box passes it as well, so a reader of
// the text has to cope with "". The validator is a child of the box and is deleted with it.
QLineEdit* filterQuantityBox(QWidget* parent) {
    auto* box = kit::textBox(parent, QStringLiteral("TxtQty"));
    // Digits alone: no sign, no point, and no group separator either.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    selectAllOnFocus(box);
    return box;
}

// The widgets go back through the caller's own members: the array reference fixes the count at
// four, and the combo and the quantity box are set by reference. Ticking a default, connecting
// signals and enabling the quantity controls are left to the caller.
QGroupBox* closingStockChoice(QWidget* parent, QRadioButton* (&optStk)[4], QComboBox*& CboComp,
                              QLineEdit*& TxtQty) {
    const char* stk[] = {"Show Products with &Zero Closing Stock",
                         "Show &Non - Zero Closing Stock Products", "Show &All Selected Produtcs",
                         "Filter Quantity"};
    auto* closing = kit::named<QGroupBox>(parent, QStringLiteral("fraStk"), QString());
    auto* cl = new QGridLayout(closing);
    // The button's index is its meaning: request() casts it straight to ClosingFilter. Button 2,
    // "Show All Selected", becomes ClosingFilter(2), so the captions cannot be reordered without
    // the enum.
    for (int i = 0; i < 4; ++i) {
        optStk[i] =
            kit::option(closing, QStringLiteral("optStk%1").arg(i), QString::fromLatin1(stk[i]));
        cl->addWidget(optStk[i], i, 0, 1, 3);
    }
    CboComp = kit::combo(closing, QStringLiteral("CboComp"));
    // The item data, not the row or the text, is what request() casts to QtyComparison. The
    // captions can change freely, the numbers only together with that enum.
    CboComp->addItem(QStringLiteral("Equal To"), 0);
    CboComp->addItem(QStringLiteral("Less Than"), 1);
    CboComp->addItem(QStringLiteral("Greater Than"), 2);
    TxtQty = filterQuantityBox(closing);
    // Column 0 stays empty in this row, which sets the comparison in beneath the "Filter Quantity"
    // button it belongs to.
    cl->addWidget(CboComp, 4, 1);
    cl->addWidget(TxtQty, 4, 2);
    return closing;
}

// Fills the caller's five buttons in the order of the value methods, which count from 1: button 0
// stands for ValueMethod(1) and button 4 for ValueMethod(5). The FIFO method of rptStkMntTree is
// not offered here, so that window builds its own frame.
QGroupBox* valueMethodChoice(QWidget* parent, QRadioButton* (&OptVal)[5]) {
    auto* FrVal = kit::named<QGroupBox>(parent, QStringLiteral("FrVal"),
                                        QStringLiteral("Calculate Value By"));
    auto* vl = new QVBoxLayout(FrVal);
    const char* methods[] = {"Last Purchase Rate", "Last Sales Rate", "As Per Master Purchase Rate",
                             "As Per Master Sales Rate", "Last Revised Purchase Rate"};
    for (int i = 0; i < 5; ++i) {
        OptVal[i] =
            kit::option(FrVal, QStringLiteral("OptVal%1").arg(i), QString::fromLatin1(methods[i]));
        vl->addWidget(OptVal[i]);
    }
    return FrVal;
}

// Works in a fixed order: create the controls, frame them, place them in the selector's option
// grid, then set the defaults and make the remaining connections. A new control that
// optionsChanged() touches has to be created before the defaults are ticked.
rptStkMntTree::rptStkMntTree(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("rptStkMntTree")), parent) {
    auto* closing = closingStockChoice(this, optStk, CboComp, TxtQty);
    // Connected this early, these buttons already call optionsChanged() when the default below is
    // ticked. By then every widget that slot uses exists; moving the default up here would have it
    // work on unset pointers.
    for (QRadioButton* o : optStk)
        connect(o, &QRadioButton::toggled, this, &rptStkMntTree::optionsChanged);

    OptAll = kit::option(this, QStringLiteral("OptAll"), QStringLiteral("Show All Products"));
    OptNonMov = kit::option(this, QStringLiteral("OptNonMov"),
                            QStringLiteral("Show Only Non-Moving Products"));
    OptMov =
        kit::option(this, QStringLiteral("OptMov"), QStringLiteral("Show Only Moved Products"));
    auto* movement = box(this, "fraMov", "Movement Options", {OptAll, OptNonMov, OptMov});

    OptDetail = kit::option(this, QStringLiteral("OptDetail"), QStringLiteral("&Detail Report"));
    OptSimple = kit::option(this, QStringLiteral("OptSimple"), QStringLiteral("&Simple Report"));
    auto* form = box(this, "fraForm", "", {OptDetail, OptSimple});

    chRate = kit::check(this, QStringLiteral("chRate"), QStringLiteral("Print with &Value"));
    const char* methods[] = {"1. Last Purchase Rate",          "2. Last Sales Rate",
                             "3. As Per Master Purchase Rate", "4. As Per Master Sales Rate",
                             "5. Last Revised Purchase Rate",  "6. FIFO Method"};
    QList<QWidget*> methodOptions;
    // The number in each caption is the index plus one, the same step request() takes to reach
    // ValueMethod. Button 5 is the FIFO method, which listOptions() also reports as a flag of its
    // own.
    for (int i = 0; i < 6; ++i) {
        OptVal[i] =
            kit::option(this, QStringLiteral("OptVal%1").arg(i), QString::fromLatin1(methods[i]));
        methodOptions << OptVal[i];
    }
    FrVal = box(this, "FrVal", "Calculate Value By", methodOptions);

    ChkSalQty = kit::check(this, QStringLiteral("ChkSalQty"), QStringLiteral("Sales &Quantity"));
    chkExSh =
        kit::check(this, QStringLiteral("chkExSh"), QStringLiteral("Show Excess / Shortage Col"));
    chkPackQty =
        kit::check(this, QStringLiteral("chkPackQty"), QStringLiteral("Show for Pack Quantity"));
    chkChap = kit::check(this, QStringLiteral("chkChap"), QStringLiteral("Show Location Wise"));
    OptLocAll = kit::option(this, QStringLiteral("OptLocAll"), QStringLiteral("All"));
    OptLocSel = kit::option(this, QStringLiteral("OptLocSel"), QStringLiteral("Selected"));
    cmbLoc = kit::combo(this, QStringLiteral("cmbLoc"));
    // The locations are read once, as the window is built; one added later appears when the window
    // is opened again.
    cmbLoc->addItems(ProductLocations(session));
    Frame3 = box(this, "Frame3", "Location Wise", {OptLocAll, OptLocSel, cmbLoc});
    CmdTransOpt =
        kit::button(this, QStringLiteral("CmdTransOpt"), QStringLiteral("Transaction Options"));

    // chRate shares a grid cell with FrVal but stays outside it. optionsChanged() disables the
    // frame while chRate is unticked, and a disabled parent disables its children, so a tick box
    // inside could not be ticked again.
    auto* valued = new QWidget(this);
    auto* vl = new QVBoxLayout(valued);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addWidget(chRate);
    vl->addWidget(FrVal);
    chRate->setParent(valued);
    FrVal->setParent(valued);
    Frame3->layout()->setSpacing(2);
    // Eleven option rows: kept tight so the window fits a 1024x768 workspace.
    options_->setVerticalSpacing(2);
    options_->addWidget(closing, 0, 0);
    options_->addWidget(valued, 0, 1, 2, 1);
    options_->addWidget(movement, 1, 0);
    options_->addWidget(form, 2, 0);
    // The location frame spans rows 2 to 4 of the right column, and its switch chkChap sits below
    // it in row 5. The switch has to stay outside the frame, because it is what enables the frame.
    options_->addWidget(Frame3, 2, 1, 3, 1);
    options_->addWidget(ChkSalQty, 3, 0);
    options_->addWidget(chkExSh, 4, 0);
    options_->addWidget(chkPackQty, 5, 0);
    options_->addWidget(chkChap, 5, 1);
    options_->addWidget(CmdTransOpt, 6, 0);
    QList<QWidget*> own;
    own << optStk[0] << optStk[1] << optStk[2] << optStk[3] << CboComp << TxtQty << chRate;
    for (QRadioButton* o : OptVal) own << o;
    own << OptAll << OptNonMov << OptMov << OptDetail << OptSimple << ChkSalQty << chkExSh
        << chkPackQty << chkChap << OptLocAll << OptLocSel << cmbLoc << CmdTransOpt;
    finishLayout(own);

    // Defaults: every product, the first method, the detail report.
    optStk[2]->setChecked(true);
    // Each group of buttons needs one ticked from the start, because request() takes the closing
    // filter and the value method from whichever button is checked and otherwise leaves the
    // request's own default.
    OptVal[0]->setChecked(true);
    OptDetail->setChecked(true);
    OptAll->setChecked(true);
    OptLocAll->setChecked(true);
    TxtQty->setText(QStringLiteral("0"));
    // These four, with the closing stock buttons, are the ones that change what else is enabled.
    // The other options are simply read when a run is built or presented, so they need no
    // connection.
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{chRate, chkChap, OptLocAll, OptLocSel})
        connect(b, &QAbstractButton::toggled, this, &rptStkMntTree::optionsChanged);
    connect(CmdTransOpt, &QPushButton::clicked, this, &rptStkMntTree::CmdTransOpt_Click);
    // OptLocAll was ticked before it was connected, and chRate and chkChap have not been toggled,
    // so this call brings the enabled states into line with the defaults.
    optionsChanged();
}

// Works out the enabled states afresh from the ticks, so it can run any number of times. That
// matters because switching a radio button fires toggled on both the button left and the button
// chosen.
void rptStkMntTree::optionsChanged() {
    const bool compare = optStk[3]->isChecked();
    CboComp->setEnabled(compare);
    TxtQty->setEnabled(compare);
    // Leaving "Filter Quantity" discards the number typed: with 25 in the box, choosing "Show All"
    // puts back 0, and returning to the filter starts from 0 again.
    if (!compare) TxtQty->setText(QStringLiteral("0"));
    FrVal->setEnabled(chRate->isChecked());
    const bool locations = chkChap->isChecked();
    ApplyLocationWiseOption();
    // Disabling leaves the tick in place, so it comes back when the location option is cleared.
    // request() therefore masks the tick itself in a location-wise run.
    chkExSh->setEnabled(!locations);
    cmbLoc->setEnabled(locations && OptLocSel->isChecked());
}

void rptStkMntTree::ApplyLocationWiseOption() {
    const Qt::CheckState state = chkChap->checkState();
    if (state == Qt::PartiallyChecked) return;
    const bool locations = state == Qt::Checked;
    Frame3->setEnabled(locations);
    // A disabled button keeps its tick, so OptDetail can still be checked in a location-wise run.
    // present() tests chkChap first for that reason.
    OptDetail->setEnabled(!locations);
    OptSimple->setEnabled(!locations);
}

// The result of exec() is not needed: on Ok the dialog has already passed its ticks to the
// session, and on Cancel it passes nothing.
void rptStkMntTree::CmdTransOpt_Click() {
    FrmTransOpt dialog(session_, this);
    dialog.exec();
}

// Takes a snapshot of the window as it stands and changes nothing, so it can be called without
// starting a run. The transaction type lists come from the session and are as current as the last
// change made there.
StockMovementRequest rptStkMntTree::request() const {
    StockMovementRequest rq;
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    rq.groupIds = checkedGroupIds();
    rq.sourceId = sourceId();
    rq.locationWise = chkChap->isChecked();
    // The location stays empty when the run is not location-wise or when "All" is chosen, even
    // though cmbLoc may still show a name.
    if (rq.locationWise && OptLocSel->isChecked()) rq.location = cmbLoc->currentText();
    for (int i = 0; i < 4; ++i)
        if (optStk[i]->isChecked()) rq.closing = ClosingFilter(i);
    // Both values are filled in whatever the closing choice. With any choice but the last,
    // optionsChanged() has already set the quantity to 0.
    rq.comparison = QtyComparison(CboComp->currentData().toInt());
    rq.filterQty = accessVal(TxtQty->text());
    // OptAll needs no test of its own: it is the case left when neither of the other two is
    // ticked.
    rq.movement = OptMov->isChecked()      ? MovementFilter::Moved
                  : OptNonMov->isChecked() ? MovementFilter::NonMoving
                                           : MovementFilter::All;
    rq.simple = OptSimple->isChecked();
    rq.withValue = chRate->isChecked();
    // Methods count from 1 and buttons from 0: "1. Last Purchase Rate" is button 0 and gives
    // ValueMethod(1), "6. FIFO Method" is button 5 and gives ValueMethod(6).
    for (int i = 0; i < 6; ++i)
        if (OptVal[i]->isChecked()) rq.method = ValueMethod(i + 1);
    rq.salesQty = ChkSalQty->isChecked();
    rq.excessShortage = chkExSh->isChecked() && !rq.locationWise;
    rq.packQty = chkPackQty->isChecked();
    rq.inTypes = session_.strInTrnTypes;
    rq.outTypes = session_.strOutTrnTypes;
    return rq;
}

// Carries the choices that shape the list windows' lines and columns. The printed templates do not
// use it; present() fills a StockMovementPrint for them.
StockListOptions rptStkMntTree::listOptions() const {
    StockListOptions o;
    o.from = dtpStartDate->date();
    o.to = dtpEndDate->date();
    o.withValue = chRate->isChecked();
    o.fifo = OptVal[5]->isChecked();
    o.salesQty = ChkSalQty->isChecked();
    o.excessShortage = chkExSh->isChecked();
    o.packQty = chkPackQty->isChecked();
    return o;
}

bool rptStkMntTree::computeRun(const RunProgress& progress) {
    // Has to come before request(), which copies the session's type lists; the other way round,
    // the request would carry the lists as they were before this call.
    DefaultTransactionLists(session_);
    const WriteResult st = BuildStockMovementRun(session_, request(), runId_, progress);
    // The outcome is shown for a good run as well as a failed one; the returned value then tells
    // the frame which it was.
    StockRunOutcome(st).show(appPrompter());
    return bool(st);
}

void rptStkMntTree::present(const PrintOutput& output) {
    // A list window opens only for plain screen output. A preview goes on to the templates below
    // even when its destination is the screen, and so does any other destination.
    if (!output.preview && output.destination == OutputDestination::Screen) {
        QList<StockMovementRow> rows;
        WriteResult st;
        if (!ReadStockMovementRun(session_, runId_, rows, st)) {
            appPrompter().message(QStringLiteral("(Loading) ") + st.message(), kTitleInformation,
                                  MsgIcon::Information);
            return;
        }
        // A location-wise run uses the simple list whatever OptDetail says, since that button is
        // disabled but may still be ticked.
        const bool detail = !chkChap->isChecked() && OptDetail->isChecked();
        kit::showChild(this, newStockMovementList(session_, rows, listOptions(), detail));
        return;
    }
    // physicalStock keeps its default of false, as this window has no such choice, so the physical
    // stock template is not asked for here.
    StockMovementPrint print;
    print.runId = runId_;
    print.from = dtpStartDate->date();
    print.to = dtpEndDate->date();
    print.toFile = output.destination == OutputDestination::File;
    print.locationWise = chkChap->isChecked();
    print.simple = OptSimple->isChecked();
    print.withValue = chRate->isChecked();
    print.salesQty = ChkSalQty->isChecked();
    print.excessShortage = chkExSh->isChecked();
    print.sourceId = sourceId();
    print.sourceText = cmbSource->currentText();
    ReportRunner runner;
    // The runner is asked for its file only after the report has been produced. The message
    // appears when that succeeded and a file name is there.
    if (ProduceReport(runner, StockMovementReportRun(session_, print), appPrompter(),
                      StockMovementPrintFailure, kTitleInformation) &&
        !runner.writtenFile().isEmpty())
        appPrompter().message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                              MsgIcon::Information);
}

// --- the transaction options

FrmTransOpt::FrmTransOpt(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("FrmTransOpt"));
    setWindowTitle(QStringLiteral("Transaction option"));
    kit::place(this, 2000, 1500, 4230, 2850);
    chkDlch = kit::check(this, QStringLiteral("chkDlch"), QStringLiteral("Delivery Challan"));
    chkSale = kit::check(this, QStringLiteral("chkSale"), QStringLiteral("Sales Invoice"));
    chkPrrt = kit::check(this, QStringLiteral("chkPrrt"), QStringLiteral("Purchase Return"));
    chkShst = kit::check(this, QStringLiteral("chkShst"), QStringLiteral("Shortage of Stock"));
    chkGrn = kit::check(this, QStringLiteral("chkGrn"), QStringLiteral("GRN"));
    chkPurc = kit::check(this, QStringLiteral("chkPurc"), QStringLiteral("Purchase Voucher"));
    chkSlrt = kit::check(this, QStringLiteral("chkSlrt"), QStringLiteral("Sales Return"));
    chkExst = kit::check(this, QStringLiteral("chkExst"), QStringLiteral("Excess of Stock"));
    chkOpst = kit::check(this, QStringLiteral("chkOpst"), QStringLiteral("Opening Stock"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    CmdCancel = kit::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    auto* grid = new QGridLayout(this);
    // The lists give the order on screen only; cmdOk_Click() reads each box by name, so boxes can
    // be moved between the columns without changing the result.
    const QList<QCheckBox*> left{chkDlch, chkSale, chkPrrt, chkShst, chkOpst};
    const QList<QCheckBox*> right{chkGrn, chkPurc, chkSlrt, chkExst};
    for (int i = 0; i < left.size(); ++i) grid->addWidget(left[i], i, 0);
    for (int i = 0; i < right.size(); ++i) grid->addWidget(right[i], i, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(CmdCancel);
    // The left column fills rows 0 to 4, so row 5 is the first free one. A sixth box on the left
    // would need the buttons moved down.
    grid->addLayout(buttons, 5, 0, 1, 2);
    connect(cmdOk, &QPushButton::clicked, this, &FrmTransOpt::cmdOk_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmTransOpt::cmdOk_Click() {
    TransactionTicks t;
    t.deliveryChallan = chkDlch->isChecked();
    t.salesInvoice = chkSale->isChecked();
    t.purchaseReturn = chkPrrt->isChecked();
    t.shortage = chkShst->isChecked();
    t.grn = chkGrn->isChecked();
    t.purchaseVoucher = chkPurc->isChecked();
    t.salesReturn = chkSlrt->isChecked();
    t.excess = chkExst->isChecked();
    t.openingStock = chkOpst->isChecked();
    // The session is changed before accept() closes the dialog, so the new choice is in place when
    // exec() returns to the report window.
    ApplyTransactionTicks(session_, t);
    accept();
}

// --- the list windows

QList<ReportListLook> StockListLooks(const QList<StockListStyle>& styles) {
    // Gives exactly one look for each style, in the same order, so the look at index i belongs to
    // line i. Headings share the colour of their totals: blue for main groups, magenta for groups.
    QList<ReportListLook> looks;
    for (StockListStyle style : styles) {
        switch (style) {
            case StockListStyle::MainGroup:
            case StockListStyle::MainTotal:
                looks.append({QColor(Qt::blue), true});
                break;
            case StockListStyle::Group:
            case StockListStyle::GroupTotal:
                looks.append({QColor(Qt::magenta), true});
                break;
            case StockListStyle::GrandTotal:
                looks.append({QColor(Qt::black), true});
                break;
            default:
                // A line without a special style still needs its entry; skipping it would shift
                // the colours of all the lines after it.
                looks.append(ReportListLook{});
        }
    }
    return looks;
}

// The caller receives a filled window that has no parent yet and has to show or own it; the report
// windows pass it straight to kit::showChild.
ReportListWindow* newStockMovementList(Session& session, const QList<StockMovementRow>& rows,
                                       const StockListOptions& options, bool detail) {
    ReportListKind kind;
    kind.caption = kStockMovementCaption;
    // The last shown figure column keeps its width; the room the hidden
    // columns leave stays empty.
    kind.exactColumnWidths = true;
    if (detail) {
        kind.formName = QStringLiteral("LVWStkMnt");
        kind.width = 14760;
        kind.height = 9405;
        // Its print modes and printer setting carry no Alt key.
        kind.textModeCaption = QStringLiteral("Text Mode (A4)");
        kind.windowModeCaption = QStringLiteral("Window Mode");
        kind.printerSettingCaption = QStringLiteral("Printer Setting");
    } else {
        kind.formName = QStringLiteral("LVWStkMntSmpl");
        kind.left = 10;
        kind.top = 1000;
        kind.width = 11880;
        kind.height = 7200;
        // Without print controls the simple window needs no captions for the print modes, which is
        // why those are set for the detail window alone.
        kind.printControls = false;
        kind.closeCaption = QStringLiteral("C&lose");
    }
    // The window takes its caption, size and controls from kind as it is constructed, so all of
    // kind has to be filled in by this point.
    auto* window = new ReportListWindow(session, kind);
    const StockMovementList list =
        detail ? StockMovementDetailList(rows, options) : StockMovementSimpleList(rows, options);
    // The model and the styles come from the same list, which keeps the looks matched to the
    // lines.
    window->fill(list.model, StockListLooks(list.styles));
    return window;
}

}  // namespace hal

#include "moc_stock_movement_screen.cpp"
