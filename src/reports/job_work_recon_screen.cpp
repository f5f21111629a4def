/*
 * Runs the reconciliation through three windows, each opened from the one before. In frmRecon the
 * user picks party, dates and products; computeRun gathers the ticked ids and present then opens
 * frmReconRpt with them. That window computes its figures while it is constructed and opens
 * LvwStkMntNewDet for the current row. The detail window steps an index over its product ids and
 * reads figures and lines again at each step. A ReconSelection carries mode, party and dates from
 * window to window.
 */
#include "reports/job_work_recon_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/report_frame.h"
#include "reports/production_variance.h"

namespace hal {

// Shared by the list and the detail, so that both offer the same two print modes; the other fields
// of the kind are left as they are.
void plainPrintModes(ReportListKind& kind) {
    kind.textModeCaption = QStringLiteral("Text Mode (A4)");
    kind.windowModeCaption = QStringLiteral("Window Mode");
}

// Enter opens the detail, and so does a key that types a character. Arrow and function keys have
// no text and stay with the list.
bool keyOpensReconDetail(const QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        // These keys can carry a control character as their text, so without cases of their own
        // they could pass for typed characters below.
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return false;
        default:
            return !key->text().isEmpty();
    }
}

namespace {

// A free function with the mode as argument, because it is called for the base class before the
// members of frmReconRpt are set.
ReportListKind reconListKind(JobWorkMode mode) {
    ReportListKind k;
    k.formName = QStringLiteral("frmReconRpt");
    k.caption = mode == JobWorkMode::ProcessOut
                    ? QStringLiteral("Material reconciliation Process - Out")
                    : QStringLiteral("Material reconciliation Process - In");
    k.left = 10;
    k.top = 10;
    k.width = 10785;
    k.height = 6870;
    k.closeCaption = QStringLiteral("C&lose");
    // It prints in text or window mode only: no export, no printer
    // setting, no paper style.
    k.exportControls = false;
    k.gridLines = true;
    plainPrintModes(k);
    return k;
}

ReportListKind reconDetailKind(JobWorkMode mode) {
    ReportListKind k;
    k.formName = QStringLiteral("LvwStkMntNewDet");
    k.caption = QStringLiteral("Material Reconsilation Detail Report") +
                (mode == JobWorkMode::ProcessOut ? QStringLiteral(" Process Out")
                                                 : QStringLiteral(" Process In"));
    k.left = 10;
    k.top = 10;
    k.width = 11785;
    k.height = 6945;
    k.closeCaption = QStringLiteral("C&lose");
    // The detail prints in text or window mode only: no export, no
    // printer setting, no paper style.
    k.exportControls = false;
    k.gridLines = true;
    plainPrintModes(k);
    return k;
}

}  // namespace

// --- the selector

frmRecon::frmRecon(Session& session, int intDecide, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("frmRecon")), parent),
      mode_(intDecide == 2 ? JobWorkMode::ProcessIn : JobWorkMode::ProcessOut) {
    // Any intDecide other than 2 means process-out, which keeps the title the frame has set.
    if (mode_ == JobWorkMode::ProcessIn)
        setWindowTitle(QStringLiteral("Material reconciliation Process-In"));
    CmbParty = kit::combo(this, QStringLiteral("CmbParty"));
    dropDownOnFocus(CmbParty);
    // Enter in its open list takes the party and moves on, as on any control.
    enterInOpenListMovesOn(CmbParty);
    // The id goes into the item's data, where selection() and CmdShow_Click read it; the text
    // supplies the party name of the headings.
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("SELECT DISTINCT ActId, ActName FROM ActMst WHERE NewId "
                                          "= ? ORDER BY ActName"),
                           {session.intSelNewId});
    while (q.next()) CmbParty->addItem(ZTISNullStr(q.value(1)), q.value(0));
    // A combo box makes its first item current as soon as it gets one, so this must follow the
    // filling; otherwise partyChosen() would accept a party nobody picked.
    CmbParty->setCurrentIndex(-1);
    // The year's first day and today, told and moved to the nearer end of
    // the year when it lies outside it.
    dtpStartDate->setDate(session.dtFinYrFr);
    dtpEndDate->setDate(
        FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, QDate::currentDate(), appPrompter()));
    cmdShow = kit::button(this, QStringLiteral("cmdShow"), QStringLiteral("&Show"));
    LVPrd = kit::list(this, QStringLiteral("LVPrd"),
                      {QStringLiteral("Products"), QStringLiteral("PrdId")});
    LVPrd->setColumnWidth(0, kit::twips(7000));
    // Hidden but needed: computeRun() reads the product ids from this column's text.
    LVPrd->setColumnHidden(1, true);
    kit::drawGridLines(LVPrd);
    chkSelAll = kit::check(this, QStringLiteral("chkSelAll"), QStringLiteral("Select All"));

    auto* party = kit::label(this, QStringLiteral("lblParty"), QStringLiteral("Party"));
    party->setBuddy(CmbParty);
    options_->addWidget(party, 0, 0);
    options_->addWidget(CmbParty, 0, 1);
    options_->addWidget(cmdShow, 0, 2);
    options_->addWidget(LVPrd, 1, 0, 1, 3);
    options_->addWidget(chkSelAll, 2, 0, 1, 3);
    options_->setColumnStretch(1, 1);
    options_->setRowStretch(1, 1);
    finishLayout({CmbParty, cmdShow, LVPrd, chkSelAll});

    connect(cmdShow, &QPushButton::clicked, this, &frmRecon::CmdShow_Click);
    // Sets the rows listed at that moment and works one way only: ticking single rows does not
    // change the box.
    connect(chkSelAll, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < LVPrd->topLevelItemCount(); ++i)
            LVPrd->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
}

// On false the caller must stop, since without a current item the party id would read as 0. The
// focus is left on the party box for the user to choose.
bool frmRecon::partyChosen() {
    if (CmbParty->currentIndex() >= 0) return true;
    appPrompter().message(kSelectPartyNameText, QStringLiteral("Validation message"),
                          MsgIcon::Information);
    CmbParty->setFocus();
    return false;
}

// Read from the controls at each call, so the result follows later changes of the party or the
// dates.
ReconSelection frmRecon::selection() const {
    return {mode_, CmbParty->currentData().toLongLong(), CmbParty->currentText(),
            dtpStartDate->date(), dtpEndDate->date()};
}

void frmRecon::CmdShow_Click() {
    if (!partyChosen()) return;
    WriteResult read;
    const QList<ReconProduct> products =
        ReconProducts(session_, mode_, CmbParty->currentData().toLongLong(), read);
    const DbError& error = read.error;
    // A failure is told but does not end the listing: the products read in spite of it are still
    // shown.
    if (!read)
        appPrompter().message(QStringLiteral("(Loading products) ") + error.description + u' ' +
                                  QString::number(error.number) + u' ' + error.source,
                              kTitleInformation, MsgIcon::Information);
    // Replaces the earlier list together with its ticks; the new rows start unticked.
    LVPrd->clear();
    for (const ReconProduct& p : products) {
        auto* item = new QTreeWidgetItem(LVPrd, {p.prdName, QString::number(p.prdId)});
        item->setCheckState(0, Qt::Unchecked);
    }
}

// Only collects the ticked ids, in list order; the figures are computed when present() creates the
// list window. Clearing first keeps the choice of an earlier run out.
bool frmRecon::computeRun(const RunProgress& progress) {
    chosen_.clear();
    for (int i = 0; i < LVPrd->topLevelItemCount(); ++i)
        if (LVPrd->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen_ << LVPrd->topLevelItem(i)->text(1).toLongLong();
    progress(0, int(chosen_.size()));
    return true;
}

// Relies on chosen_ as computeRun() left it. With nothing ticked the list still opens, without
// rows.
void frmRecon::present(const PrintOutput&) {
    auto* list = new frmReconRpt(session_, selection(), chosen_);
    // Set only after construction, so the constructor of frmReconRpt cannot use it; openDetail()
    // does, once the user acts on a row.
    list->frmParent = this;
    kit::showChild(this, list);
}

// --- the list

frmReconRpt::frmReconRpt(Session& session, const ReconSelection& sel,
                         const QList<long long>& prdIds, QWidget* parent)
    : ReportListWindow(session, reconListKind(sel.mode), parent),
      session_(session),
      selection_(sel) {
    // Computed once, here in the constructor, so the rows keep the party and dates of this
    // selection even if the selector changes.
    const QList<ReconFigures> rows = shownRead(appPrompter(), [&](WriteResult& st) {
        return ReconFiguresOf(session, sel.mode, sel.partyId, sel.from, sel.to, prdIds,
                              session.cnDat2, session.cnMst2, st);
    });
    fill(
        ReconListModel(sel.mode, ReconListHeading(sel.mode, sel.partyName, sel.from, sel.to), rows),
        {});
    // The item the signal brings is not used: openDetail() works on the current row, whether a
    // click or a key called it.
    connect(LVW, &QTreeWidget::itemDoubleClicked, this, [this] { openDetail(); });
    // Enter on a row opens its detail, as any character key does.
    keepEnterKey(LVW);
    LVW->installEventFilter(this);
}

void frmReconRpt::openDetail() {
    QTreeWidgetItem* item = LVW->currentItem();
    if (!item) return;
    // With a selector, the detail takes party and dates as the selector shows them now; the list's
    // own copy serves only without one. The id plus a comma forms the text SplitProductIds takes:
    // "12," gives the one product 12, so Next and Previous have nowhere to go.
    kit::showChild(this,
                   new LvwStkMntNewDet(session_, frmParent ? frmParent->selection() : selection_,
                                       item->text(LVW->columnCount() - 1) + u','));
}

bool frmReconRpt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LVW && event->type() == QEvent::KeyPress &&
        keyOpensReconDetail(static_cast<QKeyEvent*>(event))) {
        openDetail();
        // The key ends here, so the list does not also use it to search its rows.
        return true;
    }
    return ReportListWindow::eventFilter(watched, event);
}

// --- the detail

LvwStkMntNewDet::LvwStkMntNewDet(Session& session, const ReconSelection& sel,
                                 const QString& strTPrdIds, QWidget* parent)
    : ReportListWindow(session, reconDetailKind(sel.mode), parent),
      session_(session),
      selection_(sel),
      prdIds_(SplitProductIds(strTPrdIds)) {
    // These labels must exist before FillReconDetail() writes to them at the end of the
    // constructor.
    labPrd = kit::label(this, QStringLiteral("labPrd"));
    Label1 = kit::label(this, QStringLiteral("Label1"), QStringLiteral("Consumption Details"));
    labOpen = kit::label(this, QStringLiteral("labOpen"));
    labDisp = kit::label(this, QStringLiteral("labDisp"));
    labConsume = kit::label(this, QStringLiteral("labConsume"));
    labBal = kit::label(this, QStringLiteral("labBal"));
    lblDispRct = kit::label(this, QStringLiteral("lblDispRct"),
                            sel.mode == JobWorkMode::ProcessOut ? QStringLiteral("Dispatched")
                                                                : QStringLiteral("Recieved"));
    cmdPre = kit::button(this, QStringLiteral("cmdPre"), QStringLiteral("P&revious"));
    cmdNext = kit::button(this, QStringLiteral("cmdNext"), QStringLiteral("&Next"));
    auto* totals = new QGridLayout;
    totals->addWidget(kit::label(this, QStringLiteral("Label5"), QStringLiteral("Products")), 0, 0);
    totals->addWidget(labPrd, 0, 1);
    totals->addWidget(cmdPre, 0, 2);
    totals->addWidget(cmdNext, 0, 3);
    totals->addWidget(kit::label(this, QStringLiteral("lblOpening"), QStringLiteral("Opening")), 1,
                      0);
    totals->addWidget(labOpen, 1, 1);
    totals->addWidget(lblDispRct, 1, 2);
    totals->addWidget(labDisp, 1, 3);
    totals->addWidget(kit::label(this, QStringLiteral("Label4"), QStringLiteral("Consume")), 2, 0);
    totals->addWidget(labConsume, 2, 1);
    totals->addWidget(kit::label(this, QStringLiteral("Label6"), QStringLiteral("Balance")), 2, 2);
    totals->addWidget(labBal, 2, 3);
    totals->addWidget(Label1, 3, 0, 1, 4);
    // Puts the totals behind the first item of the frame's layout. The cast is not checked at run
    // time, so that layout must be a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, totals);
    connect(cmdNext, &QPushButton::clicked, this, &LvwStkMntNewDet::cmdNext_Click);
    connect(cmdPre, &QPushButton::clicked, this, &LvwStkMntNewDet::cmdPre_Click);
    labPrd->setText(ReconProductCounter(0, int(prdIds_.size())));
    // Without ids there is no product to read; value() would supply the id 0.
    if (!prdIds_.isEmpty()) FillReconDetail();
}

// Reads the product at index_ afresh and replaces list and labels together, so that both show the
// same product. Callers must set index_ first.
void LvwStkMntNewDet::FillReconDetail() {
    const long long prd = prdIds_.value(index_);
    const QList<ReconFigures> figures = shownRead(appPrompter(), [&](WriteResult& st) {
        return ReconFiguresOf(session_, selection_.mode, selection_.partyId, selection_.from,
                              selection_.to, {prd}, session_.cnDat, session_.cnMst, st);
    });
    // One id was asked for, so the first entry holds its figures.
    const ReconFigures totals = figures.value(0);
    const QList<ReconDetailLine> lines = shownRead(appPrompter(), [&](WriteResult& st) {
        return ReconDetailLines(session_, selection_.mode, selection_.partyId, selection_.from,
                                selection_.to, prd, session_.cnDat, session_.cnMst, st);
    });
    fill(ReconDetailModel(selection_.mode,
                          ReconDetailHeading(selection_.mode, selection_.partyName, selection_.from,
                                             selection_.to),
                          totals, lines),
         {});
    // The labels use the same totals and formatting as the print's heading lines, so window and
    // print agree.
    labOpen->setText(FormatAmount(totals.opening, 0));
    labDisp->setText(FormatAmount(totals.movement, 0));
    labConsume->setText(FormatAmount(totals.consumed, 0));
    labBal->setText(FormatAmount(totals.balance(), 0));
    Label1->setText(ReconDetailCaption(totals.prdName));
}

void LvwStkMntNewDet::cmdNext_Click() {
    // With 3 products, index 2 is the last, as 2 >= 2. An empty list ends here too, since size()
    // is signed and 0 >= -1.
    if (index_ >= prdIds_.size() - 1) {
        appPrompter().message(kLastSelectedProduct, QStringLiteral("Information Message"),
                              MsgIcon::Information);
        LVW->setFocus();
        return;
    }
    // Moved first, because the counter and FillReconDetail() both go by index_.
    ++index_;
    labPrd->setText(ReconProductCounter(index_, int(prdIds_.size())));
    FillReconDetail();
}

void LvwStkMntNewDet::cmdPre_Click() {
    // Stopping at 0 keeps index_ from turning negative, where value() would give the id 0 in place
    // of a product.
    if (index_ == 0) {
        appPrompter().message(kFirstSelectedProduct, QStringLiteral("Information Message"),
                              MsgIcon::Information);
        LVW->setFocus();
        return;
    }
    --index_;
    labPrd->setText(ReconProductCounter(index_, int(prdIds_.size())));
    FillReconDetail();
}

}  // namespace hal

#include "moc_job_work_recon_screen.cpp"
