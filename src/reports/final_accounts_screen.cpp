/*
 * Drives the profit and loss and balance sheet windows and the two-sided list that shows their
 * result. Opening and closing stock pass through two text boxes: they are loaded when a window
 * opens, may be typed over or recalculated, and are read back when the run is built. computeRun
 * builds the run for runId_, and present then hands that run to the list, a report template, the
 * text printer or a file, so a run must exist before present. FrmPNL reads a run once on opening
 * and from then on works from the row texts it shows, offering a row's groups and accounts for the
 * account tally.
 */
#include "reports/final_accounts_screen.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include "accounts/account_master.h"
#include "accounts/final_accounts.h"
#include "accounts/final_accounts_list.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/printer_port.h"
#include "printing/report_runner.h"
#include "printing/text_print_job.h"
#include "reports/account_tally_screen.h"
#include "stock/stock_valuation.h"

namespace hal {

namespace {

// A stock value of the window's boxes ("OP" or "CL" on the date) in whole
// rupees; a failed read is shown once.
QString stockValueText(const Session& s, const QDate& date, int method, const QString& opOrCl,
                       const ValuationProgress& progress) {
    // The valuation reports trouble through st, which shownRead takes to the prompter, and
    // progress goes straight through so the caller's bar moves during the read.
    return FormatAmount(shownRead(appPrompter(),
                                  [&](WriteResult& st) {
                                      return GetClosingStockValue(s, s.cnMst, s.cnDat, date, method,
                                                                  0, opOrCl, st, progress);
                                  })
                            .toDouble(),
                        0);
}

}  // namespace

// --- page settings

FinalPageSettings::FinalPageSettings(ReportSelectorFrame* window, PrintOutputFrame* destination,
                                     QGridLayout* options, int row, bool a4Chosen)
    : QObject(window), destination_(destination) {
    fraSetting =
        kit::named<QGroupBox>(window, QStringLiteral("fraSetting"), QStringLiteral("Setting"));
    OptA4 = kit::option(fraSetting, QStringLiteral("OptA4"), QStringLiteral("A4 Size"));
    Opt12 = kit::option(fraSetting, QStringLiteral("Opt12"), QStringLiteral("12 inch"));
    // With a4Chosen false neither size is ticked and paper() gives Unpaged. The two options
    // exclude each other, so once the user has ticked one, a click can only move the tick to the
    // other.
    OptA4->setChecked(a4Chosen);
    auto* setting = new QGridLayout(fraSetting);
    setting->addWidget(OptA4, 0, 0);
    setting->addWidget(Opt12, 0, 1);
    chSelPg = kit::check(window, QStringLiteral("chSelPg"), QStringLiteral("Selected Pages"));
    txtPgNo = kit::textBox(window, QStringLiteral("txtPgNo"));
    // The pattern takes digits or nothing, so a sign or a decimal point cannot be typed. It lets
    // an empty box and "0" through: check() deals with the first and startPage() with the second.
    txtPgNo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtPgNo));
    auto* pageLabel =
        kit::label(window, QStringLiteral("lblPgNo"), QStringLiteral("From Page No. "));
    pageLabel->setBuddy(txtPgNo);
    // The paper beside the pages to print: these windows are short.
    auto* pages = new QGridLayout;
    pages->addWidget(chSelPg, 0, 0, 1, 2);
    pages->addWidget(pageLabel, 1, 0);
    pages->addWidget(txtPgNo, 1, 1);
    auto* line = new QHBoxLayout;
    line->addWidget(fraSetting, 1);
    line->addLayout(pages, 1);
    options->addLayout(line, row, 0, 1, 2);

    // Unticking empties the box, so a page number typed earlier does not come back when the box is
    // ticked again.
    QObject::connect(chSelPg, &QCheckBox::toggled, window, [this](bool on) {
        if (!on) txtPgNo->clear();
        enable();
    });
    // The search finds only the options that exist now, so the destination frame must be built
    // before these settings. A change of choice toggles two buttons, one off and one on, and
    // enable() may run for each; that does no harm, since it works the whole state out afresh.
    for (QRadioButton* o : destination->findChildren<QRadioButton*>())
        QObject::connect(o, &QRadioButton::toggled, window, [this] { enable(); });
    // The choices made so far raised no signal here, so the first state has to be set by hand.
    enable();
}

// The paper frame is open only for a printer run outside PrinterMode::Window, while the page
// choice is open in either printer mode. The page box needs both the printer and the tick.
// Disabling a control leaves its tick or text as it was.
void FinalPageSettings::enable() {
    const PrintOutput out = destination_->output();
    const bool printer = out.destination == OutputDestination::Printer;
    fraSetting->setEnabled(printer && out.mode != PrinterMode::Window);
    chSelPg->setEnabled(printer);
    txtPgNo->setEnabled(printer && chSelPg->isChecked());
}

QList<QWidget*> FinalPageSettings::controls() const {
    return {fraSetting, chSelPg, txtPgNo};
}

// "12 inch" is tested first, then "A4 Size"; with neither ticked the print is one unbroken page.
FinalPaper FinalPageSettings::paper() const {
    if (Opt12->isChecked()) return FinalPaper::TwelveInch;
    return OptA4->isChecked() ? FinalPaper::A4 : FinalPaper::Unpaged;
}

// Without the tick the answer is 1, whatever the box holds. With it, "7" gives 7, and "0" is
// raised to 1 so that a print cannot start before its first page.
int FinalPageSettings::startPage() const {
    return chSelPg->isChecked() ? qMax(1, int(accessVal(txtPgNo->text()))) : 1;
}

// Refuses only when all three hold: the destination is the printer, "Selected Pages" is ticked and
// the box is blank. Any other destination passes without a look at the box. A refusal puts the
// focus in the box to be filled.
bool FinalPageSettings::check(Prompter& p) const {
    if (destination_->output().destination != OutputDestination::Printer || !chSelPg->isChecked() ||
        !txtPgNo->text().trimmed().isEmpty())
        return true;
    p.message(QStringLiteral("Enter Page No."), QString(), MsgIcon::Information);
    txtPgNo->setFocus();
    return false;
}

// --- the common window

FinalAccountsWindow::FinalAccountsWindow(Session& session, const QString& formName,
                                         const QString& detailCaption, bool a4Chosen,
                                         QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(formName), parent) {
    for (QDateEdit* d : {dtpStartDate, dtpEndDate})
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    TxtOpStk = kit::textBox(this, QStringLiteral("TxtOpStk"));
    TxtClStk = kit::textBox(this, QStringLiteral("TxtClStk"));
    for (QLineEdit* box : {TxtOpStk, TxtClStk}) {
        // A whole figure only (the keys: digits, '.' and '/').
        kit::figureBox(box);
        selectAllOnFocus(box);
    }
    auto* opLabel =
        kit::label(this, QStringLiteral("lblOpStk"), QStringLiteral("Opening Stock Value"));
    opLabel->setBuddy(TxtOpStk);
    auto* clLabel =
        kit::label(this, QStringLiteral("lblClStk"), QStringLiteral("Cosing Stock Value"));
    clLabel->setBuddy(TxtClStk);
    cmdCal = kit::button(this, QStringLiteral("cmdCal"), QStringLiteral("C&alculate Stock Values"));
    chkDet = kit::check(this, QStringLiteral("chkDet"), detailCaption);
    options_->addWidget(opLabel, 0, 0);
    options_->addWidget(TxtOpStk, 0, 1);
    options_->addWidget(clLabel, 1, 0);
    options_->addWidget(TxtClStk, 1, 1);
    auto* stock = new QHBoxLayout;
    stock->addWidget(cmdCal, 1);
    stock->addWidget(chkDet, 1);
    options_->addLayout(stock, 2, 0, 1, 2);
    // The settings take option row 3, below the two stock boxes and the row of the button and the
    // tick. They have to be made before finishLayout, which is given their controls too.
    settings = new FinalPageSettings(this, FrDest, options_, 3, a4Chosen);
    // The empty row 4 takes up spare height, so the rows above stay together at the top.
    options_->setRowStretch(4, 1);
    finishLayout(QList<QWidget*>{TxtOpStk, TxtClStk, cmdCal, chkDet} + settings->controls());
    connect(cmdCal, &QPushButton::clicked, this, &FinalAccountsWindow::cmdCal_Click);
}

FinalAccountsWindow::~FinalAccountsWindow() {
    // The window's run is deleted from the work database with the window. An id of 0 means there
    // is no run to delete, and a closed connection leaves nothing to delete through. A list window
    // still open is not emptied by this, as it took its rows when it was made.
    if (runId_ != 0 && session_.cnWork.isOpen()) DeletePLRun(session_, runId_);
}

// The boxes' text is the only source of the figures, so a typed value and a calculated one count
// alike.
StockValues FinalAccountsWindow::typedStock() const {
    return {Money::fromDouble(accessVal(TxtOpStk->text())),
            Money::fromDouble(accessVal(TxtClStk->text()))};
}

void FinalAccountsWindow::cmdCal_Click() {
    // The value goes back to 0 before the bar is shown, so the end of an earlier calculation does
    // not flash up.
    PrgBar->setValue(0);
    PrgBar->show();
    calculateStock();
    PrgBar->hide();
}

bool FinalAccountsWindow::checkOptions() {
    return settings->check(appPrompter());
}

// A text file that could not be made is told as any other failed step of
// Ok, by the error's number and text under "Error"; a name the program does
// not take keeps its own refusal.
void FinalAccountsWindow::tellFileFailure(Prompter& p, const QString& label,
                                          const WriteResult& st) {
    // Notes gathered before the failure are told first, then one closing message: a refusal with
    // the report's label in front, any other failure in the common failure form.
    for (const UserMessage& note : st.notes) p.message(note.text, note.title, note.icon);
    if (!st.refusal.isEmpty()) {
        p.message(label + st.message(), kTitleInformative, MsgIcon::Exclamation);
        return;
    }
    FailureInForm(st, DeliveryFailureMessage).showOn(p);
}

void FinalAccountsWindow::present(const PrintOutput& output) {
    Prompter& p = appPrompter();
    // The request is read from the controls at this point, while the figures come from the run
    // already built for runId_.
    const PLPrintRequest rq = printRequest();
    const bool pnl = listKind() == PLBSKind::ProfitAndLoss;
    const QString label = pnl ? kPNLPrintLabel : kBSPrintLabel;
    WriteResult st;
    switch (output.destination) {
        case OutputDestination::Screen: {
            const QString heading =
                pnl ? QStringLiteral("  Profit & Loss Amount   From ") +
                          rq.from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  To ") +
                          rq.to.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ")
                    : QStringLiteral("  Balance Sheet As On ") +
                          rq.to.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ");
            // The list gets the run's id and a ready heading, not the request, so the paper and
            // page settings play no part on screen.
            kit::showChild(this, new FrmPNL(session_, listKind(), runId_, heading));
            return;
        }
        case OutputDestination::Printer:
            // PrinterMode::Window prints through a report template and the report runner, which is
            // given the failure text to use. The other modes print text pages to the printer port
            // and come back with a result that is told below.
            if (output.mode == PrinterMode::Window) {
                ReportRunner runner;
                ProduceReport(runner,
                              pnl ? PNLTemplateRun(session_, rq) : BSTemplateRun(session_, rq), p,
                              pnl ? PNLPrintFailure : BSPrintFailure, QStringLiteral("Error"),
                              MsgIcon::Critical);
                return;
            }
            st = pnl ? PrintPNLText(session_, rq, textPrinterPort())
                     : PrintBSText(session_, rq, textPrinterPort());
            // A print that succeeded still goes through show, so that whatever its result carries
            // reaches the user.
            if (!st)
                tellFileFailure(p, label, st);
            else
                st.show(p);
            return;
        case OutputDestination::File:
            // The writers answer true or false and leave the reason in st. A file that was written
            // is not announced here.
            if (!(pnl ? WritePNLFile(session_, rq, output.fileName, st)
                      : WriteBSFile(session_, rq, output.fileName, st)))
                tellFileFailure(p, label, st);
            return;
        case OutputDestination::Email:
            return;
    }
}

// --- profit and loss

RptPNL::RptPNL(Session& session, QWidget* parent)
    : FinalAccountsWindow(session, QStringLiteral("RptPNL"), QStringLiteral("With detail"), true,
                          parent),
      DTPFrDt(dtpStartDate),
      DTPToDt(dtpEndDate) {
    // The boxes open with the stored stock values, the ones computeRun saves on each Ok. If the
    // read fails, the failure is shown and the window opens all the same.
    WriteResult st;
    const StockValues v = ReadStockValues(session, st);
    if (!st) st.show(appPrompter());
    TxtOpStk->setText(FormatAmount(v.opening.toDouble(), 0));
    TxtClStk->setText(FormatAmount(v.closing.toDouble(), 0));
}

void RptPNL::calculateStock() {
    auto progress = [this](int done, int total) {
        // A maximum of 0 would turn the bar into Qt's endless busy display, so a total of 0 is
        // shown as a range of 0 to 1.
        PrgBar->setMaximum(qMax(total, 1));
        PrgBar->setValue(done);
    };
    // Opening stock is valued on the period's first date and closing stock on its last, both by
    // the revised purchase rule. The two valuations run one after the other, each reporting its
    // own progress to the same bar.
    TxtOpStk->setText(stockValueText(session_, DTPFrDt->date(), kValueRevisedPurchase,
                                     QStringLiteral("OP"), progress));
    TxtClStk->setText(stockValueText(session_, DTPToDt->date(), kValueRevisedPurchase,
                                     QStringLiteral("CL"), progress));
}

bool RptPNL::computeRun(const RunProgress& progress) {
    const StockValues stock = typedStock();
    // The figures are saved before the run is built, and a failed save skips the build. Either
    // failure ends in the one message below, because both leave their result in st.
    WriteResult st = SaveStockValues(session_, stock);
    if (st) {
        PNLRequest rq{DTPFrDt->date(), DTPToDt->date(), chkDet->isChecked(), stock};
        // The builder names each step as well as counting it: the name goes to Picture1 and the
        // counts go on to the caller's progress.
        st = BuildPNLRun(session_, rq, runId_, [&](const QString& step, int done, int total) {
            Picture1->setText(step);
            progress(done, total);
        });
    }
    if (st) return true;
    appPrompter().message(kPNLPrintLabel + st.message(), kTitleInformative, MsgIcon::Exclamation);
    return false;
}

PLPrintRequest RptPNL::printRequest() const {
    // The last field stays empty here; the balance sheet puts its profit there.
    return {runId_, DTPFrDt->date(), DTPToDt->date(), settings->paper(), settings->startPage(), {}};
}

PLBSKind RptPNL::listKind() const {
    return PLBSKind::ProfitAndLoss;
}

// --- balance sheet

RptBS::RptBS(Session& session, QWidget* parent)
    : FinalAccountsWindow(session, QStringLiteral("RptBS"), QStringLiteral("With detal"), false,
                          parent),
      DTPFrDt(dtpEndDate) {
    // Only the closing value comes from the stored figures. The opening value has its own source,
    // OpeningStockText, whose notes are kept in a separate result and shown one by one.
    WriteResult st;
    const StockValues v = ReadStockValues(session, st);
    if (!st) st.show(appPrompter());
    TxtClStk->setText(FormatAmount(v.closing.toDouble(), 0));
    WriteResult notes;
    TxtOpStk->setText(OpeningStockText(session, notes));
    for (const UserMessage& m : notes.notes) m.showOn(appPrompter());
}

void RptBS::calculateStock() {
    auto progress = [this](int done, int total) {
        PrgBar->setMaximum(qMax(total, 1));
        PrgBar->setValue(done);
    };
    // This window has only an as-on date, so the opening stock is valued at the start of the
    // session's financial year. Both values use the last purchase rule, unlike the profit and loss
    // window.
    TxtOpStk->setText(stockValueText(session_, session_.dtFinYrFr, kValueLastPurchase,
                                     QStringLiteral("OP"), progress));
    TxtClStk->setText(stockValueText(session_, DTPFrDt->date(), kValueLastPurchase,
                                     QStringLiteral("CL"), progress));
}

bool RptBS::computeRun(const RunProgress& progress) {
    progress(0, 1);
    // The stock figures go straight into the request and are not saved first, as the profit and
    // loss window does. The build reports no steps, so progress is simply 0 of 1 before it and 1
    // of 1 after.
    BSRequest rq{DTPFrDt->date(), chkDet->isChecked(), typedStock()};
    // The build also puts the profit into profit_, which printRequest passes on, so a request made
    // before a run would not carry that run's profit.
    const WriteResult st = BuildBSRun(session_, rq, runId_, &profit_);
    progress(1, 1);
    // Notes are shown whether or not the build succeeded, and before the message of a failure.
    for (const UserMessage& m : st.notes) m.showOn(appPrompter());
    if (st) return true;
    appPrompter().message(kBSPrintLabel + st.message(), kTitleInformative, MsgIcon::Exclamation);
    return false;
}

PLPrintRequest RptBS::printRequest() const {
    return {runId_, session_.dtFinYrFr, DTPFrDt->date(), settings->paper(), settings->startPage(),
            profit_};
}

PLBSKind RptBS::listKind() const {
    return PLBSKind::BalanceSheet;
}

// --- the list windows

namespace {

ReportListKind plbsListKind(PLBSKind kind) {
    ReportListKind k;
    const bool pnl = kind == PLBSKind::ProfitAndLoss;
    k.formName = pnl ? QStringLiteral("FrmPNL") : QStringLiteral("FrmBS");
    k.caption = pnl ? QStringLiteral("Profit & Loss Amount") : QStringLiteral("Balance Sheet");
    k.left = 10;
    k.top = 10;
    k.width = 11880;
    k.height = 7110;
    k.printControls = false;
    k.closeCaption = QStringLiteral("C&lose");
    k.exactColumnWidths = true;  // "GrpId1" keeps its sliver, "Amount" its width
    return k;
}

QColor inkColour(PLInk ink) {
    switch (ink) {
        case PLInk::Blue:
            return QColor(Qt::blue);
        case PLInk::Red:
            return QColor(Qt::red);
        case PLInk::Magenta:
            return QColor(Qt::magenta);
        case PLInk::Plain:
            break;
    }
    // Plain ends here as an invalid colour, which stands for no colour of its own; the caller
    // leaves Plain cells untouched.
    return {};
}

}  // namespace

FrmPNL::FrmPNL(Session& session, PLBSKind kind, long long runId, const QString& heading,
               QWidget* parent)
    : ReportListWindow(session, plbsListKind(kind), parent), session_(session) {
    strPLBS = kind == PLBSKind::ProfitAndLoss ? QStringLiteral("PNL") : QStringLiteral("BS");
    WriteResult st;
    PLBSList list = FillPLBSList(session, kind, runId, st);
    if (!st) st.show(appPrompter());
    list.model.tag = heading;
    // The rows go in with one default look each. The bold and the inks differ from cell to cell,
    // so they are set below, once the tree items exist.
    fill(list.model, QList<ReportListLook>(list.model.rows.size()));
    lblHdng->setText(heading);
    // Looks and rows are matched by position: looks[i] belongs to the top-level item i. A look
    // without an item is passed over.
    for (int i = 0; i < list.looks.size(); ++i) {
        QTreeWidgetItem* item = LVW->topLevelItem(i);
        if (!item) continue;
        for (int c = 0; c < 4; ++c) {
            const PLCellLook& look = list.looks[i][size_t(c)];
            QFont f = item->font(c);
            f.setBold(look.bold);
            item->setFont(c, f);
            if (look.ink != PLInk::Plain) item->setForeground(c, inkColour(look.ink));
        }
    }
    // Only the profit and loss list narrows its fifth column, to 100 twips, which is 5 points.
    if (kind == PLBSKind::ProfitAndLoss) LVW->setColumnWidth(4, kit::twips(100));
    lstAct = kit::named<QListWidget>(this, QStringLiteral("lstAct"));
    lstAct->hide();
    keepEnterKey(lstAct);
    // Key presses arrive at the list itself but mouse presses at its viewport, so the filter has
    // to sit on both.
    lstAct->installEventFilter(this);
    // Any mouse button pressed on an entry drills down.
    lstAct->viewport()->installEventFilter(this);
    cmdClose->installEventFilter(this);
    setRowOpener([this] { showEntries(); });
}

bool FrmPNL::showEntries() {
    // Emptied before the checks, so a row that offers nothing does not leave the entries of the
    // row before.
    lstAct->clear();
    const int row = LVW->indexOfTopLevelItem(LVW->currentItem());
    // The index is -1 when no row is current.
    if (row < 0) return false;
    ListRow r;
    QTreeWidgetItem* item = LVW->currentItem();
    // The row is put together again from the texts on show, column by column, because PLBSRowOffer
    // works out the offer from a ListRow.
    r.text = item->text(0);
    for (int c = 1; c < LVW->columnCount(); ++c) r.subItems << item->text(c);
    const PLBSOffer offer = PLBSRowOffer(r);
    if (offer.empty()) return false;
    // Kind 'A' is an account, 0 a blank line and anything else a group. An account that cannot be
    // read is listed under the name of an empty Account. The id and the kind are stored with the
    // entry, since drillDown has only the entry to go by.
    auto add = [&](const PLBSEntry& e) {
        auto* entry = new QListWidgetItem(
            e.kind == 0
                ? QStringLiteral(" ")
                : (e.kind == 'A'
                       ? ReadAccount(session_, e.id).value_or(Account{}).name
                       : shownRead(appPrompter(),
                                   [&](WriteResult& st) { return GroupName(session_, e.id, st); })),
            lstAct);
        entry->setData(Qt::UserRole, e.id);
        entry->setData(Qt::UserRole + 1, int(e.kind));
    };
    // The left entry goes in even when it is blank, so the right one is always on the second line.
    // With a left of kind 0 and a right of kind 'A', the list shows a single space and then the
    // account's name.
    add(offer.left);
    if (offer.right.kind != 0) add(offer.right);
    // The rectangle is in the tree viewport's coordinates, while lstAct is placed in the window's.
    // Mapping the bottom left corner puts the list directly under the chosen row.
    const QRect at = LVW->visualItemRect(item);
    lstAct->setGeometry(QRect(LVW->viewport()->mapTo(this, at.bottomLeft()),
                              QSize(kit::twips(3000), kit::twips(600))));
    lstAct->show();
    lstAct->raise();
    // With the focus here, Enter and Escape reach lstAct and so the event filter.
    lstAct->setFocus();
    lstAct->setCurrentRow(0);
    return true;
}

void FrmPNL::drillDown() {
    QListWidgetItem* entry = lstAct->currentItem();
    if (!entry) return;
    const long long id = entry->data(Qt::UserRole).toLongLong();
    // An entry without an id, such as a blank line, opens nothing.
    if (id == 0) return;
    const char kind = char(entry->data(Qt::UserRole + 1).toInt());
    // The entries stay offered for the next choice; Esc puts them away.
    OpenAccountTally(session_, kind, id);
}

bool FrmPNL::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstAct->viewport() && event->type() == QEvent::MouseButtonPress) {
        QListWidgetItem* entry =
            lstAct->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // A press below the last entry finds no item and goes on to the normal handling.
        if (entry) {
            // drillDown reads the current entry, and the press is swallowed here before the list
            // could select anything, so the entry has to be made current first.
            lstAct->setCurrentItem(entry);
            drillDown();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape puts the offered entries away before it closes the window.
        if (key->key() == Qt::Key_Escape && lstAct->isVisible() &&
            (watched == LVW || watched == cmdClose)) {
            lstAct->hide();
            LVW->setFocus();
            return true;
        }
        const bool enter = isEnterKey(key->key());
        // Returning true keeps Enter from going any further, so one press opens the tally once.
        if (watched == lstAct && enter) {
            drillDown();
            return true;
        }
        if (watched == lstAct && key->key() == Qt::Key_Escape) {
            lstAct->hide();
            LVW->setFocus();
            return true;
        }
    }
    // Everything not used up above goes to the base window, whose own key handling depends on
    // getting it.
    return ReportListWindow::eventFilter(watched, event);
}

void FrmPNL::keyPressEvent(QKeyEvent* event) {
    // Catches an Escape that no control has used: the first press puts the offered entries away
    // and the next closes the window.
    if (event->key() == Qt::Key_Escape) {
        if (lstAct->isVisible()) {
            lstAct->hide();
            LVW->setFocus();
        } else {
            closeScreen(this);
        }
        return;
    }
    ReportListWindow::keyPressEvent(event);
}

}  // namespace hal

#include "moc_final_accounts_screen.cpp"
