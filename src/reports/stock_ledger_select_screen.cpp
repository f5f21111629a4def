/*
 * Lets the user choose products from a tree, with a period and on the full window a party, and
 * opens the result. The ticks, or a list from the multi-product search, become the product ids;
 * checkSelection settles the period, computeRun builds the ledger run under runId_, and present
 * shows it, so they depend on being called in that order. A window opened for the reconciliation
 * builds no run: its present opens the summary or detail window, which reads its own figures. The
 * ledger list finds its run and period through the selection window it is given, while the summary
 * list keeps a guarded pointer to its window for opening row details.
 */
#include "reports/stock_ledger_select_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "masters/product_search_screen.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "reports/document_register.h"
#include "reports/recon_summary.h"
#include "reports/stock_ledger.h"
#include "reports/stock_ledger_screen.h"

namespace hal {

namespace {

// Copies a node and everything below it, so the depth follows the loaded tree. The key must come
// through unchanged: tickedProducts later gets the product id back from it.
kit::TreeNode ledgerTreeNode(const GroupTreeNode& node) {
    kit::TreeNode out{node.text, node.key, {}};
    for (const GroupTreeNode& child : node.children) out.children.append(ledgerTreeNode(child));
    return out;
}

// The list has no print controls of its own: for any output other than the plain screen, the
// selection window's present goes to presentLedgerRun instead of opening this list.
ReportListKind ledgerListKind() {
    ReportListKind k;
    k.formName = QStringLiteral("LVWStkLdg");
    k.caption = QStringLiteral("Ledger");
    k.left = 10;
    k.top = 1000;
    k.width = 11880;
    k.height = 7200;
    k.printControls = false;
    k.closeCaption = QStringLiteral("C&lose");
    k.listName = QStringLiteral("lvwLedger");
    // "Bal Qty" keeps its width rather than taking the list's spare room.
    k.exactColumnWidths = true;
    return k;
}

ReportListKind reconSummaryKind() {
    ReportListKind k;
    k.formName = QStringLiteral("LvwStkMntNew");
    k.caption = QStringLiteral("Material Reconsilation Report");
    k.left = 10;
    k.top = 10;
    k.width = 10785;
    k.height = 6870;
    k.closeCaption = QStringLiteral("C&lose");
    // It prints in text or window mode only: no export, no printer
    // setting, no paper style.
    k.exportControls = false;
    plainPrintModes(k);
    // "Balance" keeps its width rather than taking the list's spare room.
    k.exactColumnWidths = true;
    return k;
}

// Gives exactly one look per style, in the same order. The default case appends a plain look too,
// since leaving a line out would shift the looks of the lines after it.
QList<ReportListLook> ledgerLooks(const QList<LedgerListStyle>& styles) {
    QList<ReportListLook> looks;
    for (LedgerListStyle style : styles) {
        switch (style) {
            case LedgerListStyle::MainGroup:
            case LedgerListStyle::MainTotal:
                looks.append({QColor(), true});
                break;
            case LedgerListStyle::Group:
            case LedgerListStyle::GroupTotal:
                looks.append({QColor(Qt::magenta), true});
                break;
            case LedgerListStyle::Product:
            case LedgerListStyle::ProductTotal:
                looks.append({QColor(Qt::blue), false});
                break;
            default:
                looks.append(ReportListLook{});
        }
    }
    return looks;
}

}  // namespace

// The plain window drops intDecide, so reconciliation() is false there. present relies on this: it
// reads otpSummery in the reconciliation branch, and the plain window never creates that button.
RptStkLdgTreeSel::RptStkLdgTreeSel(Session& session, bool plain, int intDecide, int intDocId,
                                   QWidget* parent)
    : ReportSelectorFrame(session,
                          stockReportKind(plain ? QStringLiteral("RptStkLdgrTreePrd")
                                                : QStringLiteral("RptStkLdgTreeSel")),
                          parent),
      plain_(plain),
      intDecide_(plain ? 0 : intDecide),
      intDocId_(intDocId) {
    TvwPrd = kit::keyedTree(this, QStringLiteral("TvwPrd"));
    QList<kit::TreeNode> nodes;
    for (const GroupTreeNode& main : LoadProductTree(session)) nodes.append(ledgerTreeNode(main));
    kit::fillKeyedTree(TvwPrd, nodes);
    // Setting a state is what gives an item its check box. It is done before itemChanged is
    // connected, so filling the tree does not run nodeTicked.
    for (QTreeWidgetItemIterator it(TvwPrd); *it; ++it) (*it)->setCheckState(0, Qt::Unchecked);
    TvwPrd->expandAll();
    chSel = kit::check(this, QStringLiteral("chSel"), QStringLiteral("Select All"));
    // itemChanged also fires for ticks set by code. settingTicks_ keeps those out, so nodeTicked
    // runs for a change made by the user and does not call itself again for each child it ticks.
    connect(TvwPrd, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int column) {
        if (!settingTicks_ && column == 0) nodeTicked(node);
    });
    connect(chSel, &QCheckBox::toggled, this, &RptStkLdgTreeSel::tickAll);

    QList<QWidget*> own;
    int row = 0;
    if (!plain) {
        CmbParty = kit::combo(this, QStringLiteral("CmbParty"));
        CmbParty->setEditable(true);
        for (const RegisterChoice& c : RegisterAccounts(session)) CmbParty->addItem(c.name, c.id);
        // A combo box selects its first entry by itself once filled; this puts it back to no
        // party.
        CmbParty->setCurrentIndex(-1);
        kit::refuseApostrophe(CmbParty->lineEdit());
        dropDownOnFocus(CmbParty);
        setLeaveCheck(CmbParty, [this] { return CmbParty_Validate(); });
        auto* label = kit::label(this, QStringLiteral("lblParty"), QStringLiteral("Party"));
        label->setBuddy(CmbParty);
        CmdAdv = kit::button(this, QStringLiteral("CmdAdv"), QStringLiteral("Advance ..."));
        connect(CmdAdv, &QPushButton::clicked, this, &RptStkLdgTreeSel::CmdAdv_Click);
        options_->addWidget(label, row, 0);
        options_->addWidget(CmbParty, row, 1);
        options_->addWidget(CmdAdv, row++, 2);
        own << CmbParty << CmdAdv;
    }
    options_->addWidget(TvwPrd, row++, 0, 1, 3);
    options_->addWidget(chSel, row++, 0, 1, 3);
    // The spare height goes to the tree, which is in row 0 on the plain window and in row 1 below
    // the party on the full one.
    options_->setRowStretch(plain ? 0 : 1, 1);
    if (!plain) {
        Frame1 =
            kit::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Report Option"));
        optDet = kit::option(Frame1, QStringLiteral("optDet"), QStringLiteral("Detail Report"));
        otpSummery =
            kit::option(Frame1, QStringLiteral("otpSummery"), QStringLiteral("Summery Report"));
        optDet->setChecked(true);
        auto* line = new QHBoxLayout(Frame1);
        line->addWidget(optDet);
        line->addWidget(otpSummery);
        options_->addWidget(Frame1, row++, 0, 1, 3);
        own << optDet << otpSummery;
        // As the reconciliation's selection the window shows no destination.
        if (reconciliation()) FrDest->hide();
    }
    finishLayout(own);
}

// Sets every node directly, whatever its level, so the spreading done by nodeTicked is not needed
// and is held off meanwhile.
void RptStkLdgTreeSel::tickAll(bool on) {
    settingTicks_ = true;
    for (QTreeWidgetItemIterator it(TvwPrd); *it; ++it)
        (*it)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    settingTicks_ = false;
}

// Spreads the new state two levels down, so ticking a main group ticks its groups and their
// products. Nothing goes upwards: unticking one product leaves its group ticked, which does not
// matter to the result because tickedProducts takes product nodes only.
void RptStkLdgTreeSel::nodeTicked(QTreeWidgetItem* node) {
    const Qt::CheckState state = node->checkState(0);
    // A hand tick on the full window takes the tree again.
    if (state == Qt::Checked && !plain_) picks_.tickedByHand();
    settingTicks_ = true;
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        child->setCheckState(0, state);
        for (int j = 0; j < child->childCount(); ++j) child->child(j)->setCheckState(0, state);
    }
    settingTicks_ = false;
}

// ProductIdOfKey gives 0 for a node that is not a product, so ticked groups are passed over and
// count only through the products ticked below them.
QList<long long> RptStkLdgTreeSel::tickedProducts() const {
    QList<long long> ids;
    for (QTreeWidgetItemIterator it(TvwPrd); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            if (const long long id = ProductIdOfKey(kit::keyOf(*it))) ids << id;
    return ids;
}

// When picks_ does not accept the list, the tree and its ticks stay as they are.
void RptStkLdgTreeSel::takePicks(const QString& picks) {
    if (!picks_.take(picks)) return;
    // The first list replaces the tree: "Select All" and every tick cleared.
    settingTicks_ = true;
    // Unticking the box emits toggled only if it was ticked. With single nodes ticked by hand
    // nothing would be emitted, hence the direct tickAll(false) below.
    chSel->setChecked(false);
    settingTicks_ = false;
    tickAll(false);
}

void RptStkLdgTreeSel::CmdAdv_Click() {
    ProductSearchWindow search(session_, ProductSearchKind::Multi, this);
    search.exec();
    takePicks(search.chosen().tickedIds);
}

// The tag carries the party to reconSelection. An empty name is accepted and clears the tag, which
// later reads as party id 0; an unknown name stores 0 as well but is refused with a message.
bool RptStkLdgTreeSel::CmbParty_Validate() {
    const QString text = CmbParty->currentText();
    if (text.isEmpty()) {
        setControlTag(CmbParty, QString());
        return true;
    }
    const long long id = FindRegisterParty(session_, text);
    setControlTag(CmbParty, QString::number(id));
    if (id != 0) return true;
    appPrompter().message(QStringLiteral("There is no party with this name."),
                          kReportValidationTitle, MsgIcon::Information);
    return false;
}

// On the full window both dates are first fitted to the financial year and written back to the
// date boxes, because computeRun and present read the boxes again. The plain window leaves the
// dates as entered and goes straight to the check.
bool RptStkLdgTreeSel::checkSelection() {
    Prompter& p = appPrompter();
    QDate from = dtpStartDate->date(), to = dtpEndDate->date();
    if (!plain_) {
        to = FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, to, p);
        from = FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, from, p);
        dtpEndDate->setDate(to);
        dtpStartDate->setDate(from);
    }
    const std::optional<Refusal> refusal = CheckRegisterPeriod(session_, from, to);
    if (!refusal) return true;
    // Only the out-of-year refusal is shown in its own words; any other refusal of the period gets
    // the ledger's start-after-end message.
    if (refusal->message.text == kOutOfYearText) {
        showRefusal(this, p, *refusal);
    } else {
        p.message(kLedgerStartAfterEndText, kBillingTitle, MsgIcon::Information);
    }
    return false;
}

bool RptStkLdgTreeSel::computeRun(const RunProgress& progress) {
    // The reconciliation windows compute their own figures.
    if (reconciliation()) return true;
    StockLedgerRequest rq;
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    rq.style = StockLedgerStyle::Listed;
    // The searched list wins over the tree only on the full window and only while picks_ says it
    // is in use; a hand tick reported through nodeTicked brings the tree back.
    rq.prdIds = !plain_ && picks_.useList() ? SplitProductIds(picks_.ids()) : tickedProducts();
    const WriteResult st = BuildStockLedgerRun(session_, rq, runId_, progress);
    if (!st) StockLedgerFailure(st).showOn(appPrompter());
    return bool(st);
}

// Reads the controls at the moment of the call, so a later call can give another party or period.
// Any intDecide other than 2 counts as process-out.
ReconSelection RptStkLdgTreeSel::reconSelection() const {
    ReconSelection sel;
    sel.mode = intDecide_ == 2 ? JobWorkMode::ProcessIn : JobWorkMode::ProcessOut;
    if (CmbParty) {
        sel.partyId = controlTag(CmbParty).toLongLong();
        sel.partyName = CmbParty->currentText();
    }
    sel.from = dtpStartDate->date();
    sel.to = dtpEndDate->date();
    return sel;
}

void RptStkLdgTreeSel::present(const PrintOutput& output) {
    if (reconciliation()) {
        // A window per request; Ok stays usable.
        cmdOk->setEnabled(true);
        const QList<long long> ids = tickedProducts();
        if (otpSummery->isChecked()) {
            // The summary drives this window's bar while it reads its
            // figures, and the bar stays up beside the list it made.
            PrgBar->show();
            // Counts every node, ticked or not, as the number of steps for the progress bar.
            int nodes = 0;
            for (QTreeWidgetItemIterator it(TvwPrd); *it; ++it) ++nodes;
            auto* list = new LvwStkMntNew(
                session_, reconSelection(), ids,
                [this](int done, int total) {
                    // A maximum of 0 would turn the bar into a busy indicator, so an empty tree
                    // still gets 1.
                    PrgBar->setMaximum(qMax(total, 1));
                    PrgBar->setValue(done);
                },
                nodes);
            // Can be set after construction because the constructor reads its figures from the
            // selection passed to it; only openDetail uses this pointer.
            list->frmParent = this;
            kit::showChild(this, list);
            return;
        }
        QString list;
        // Each id is followed by a comma, the last one too: ids 12 and 15 give "12,15,".
        for (long long id : ids) list += QString::number(id) + u',';
        kit::showChild(this, new LvwStkMntNewDet(session_, reconSelection(), list));
        return;
    }
    if (output.destination == OutputDestination::Screen && !output.preview) {
        // Without a given number the window takes its own, 2 for plain and 3 for full, and then
        // passes itself instead of searching by name, which could find another window of the same
        // kind. A full window given 1 shows the run of the RptStkLdgrTree window instead.
        const int docId = intDocId_ != 0 ? intDocId_ : (plain_ ? 2 : 3);
        const ReportSelectorFrame* parentScreen =
            docId == (plain_ ? 2 : 3) ? this : LedgerListParent(docId);
        // The spent window keeps its full bar while the ledger is shown.
        PrgBar->show();
        kit::showChild(this, new LVWStkLdg(session_, parentScreen));
        return;
    }
    presentLedgerRun(StockLedgerReportRun(
                         session_, runId_, dtpStartDate->date(), dtpEndDate->date(),
                         output.destination == OutputDestination::File, StockLedgerStyle::Listed),
                     output);
}

// --- the ledger list

const ReportSelectorFrame* LedgerListParent(int intDocId) {
    const QString formName = intDocId == 3   ? QStringLiteral("RptStkLdgTreeSel")
                             : intDocId == 2 ? QStringLiteral("RptStkLdgrTreePrd")
                             : intDocId == 1 ? QStringLiteral("RptStkLdgrTree")
                                             : QString();
    // Any other number stops here; searching with an empty name would match frames that have no
    // object name.
    if (formName.isEmpty()) return nullptr;
    const ReportSelectorFrame* found = nullptr;
    // The search covers all widgets of the application, and the cast drops a widget that has the
    // name but is not a selection window.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == formName)
            if (auto* frame = qobject_cast<const ReportSelectorFrame*>(w)) found = frame;
    return found;
}

// Without a parent window the dates stay invalid and no lines are read. A parent whose run id is 0
// has no run to read, so its period still makes the heading. After a failed read the message is
// shown and the list is still filled.
LVWStkLdg::LVWStkLdg(Session& session, const ReportSelectorFrame* parentScreen, QWidget* parent)
    : ReportListWindow(session, ledgerListKind(), parent) {
    QList<StockLedgerListLine> lines;
    QDate from, to;
    if (parentScreen) {
        from = parentScreen->dtpStartDate->date();
        to = parentScreen->dtpEndDate->date();
        WriteResult st;
        if (parentScreen->runId() != 0 &&
            !ReadStockLedgerList(session, parentScreen->runId(), lines, st))
            StockLedgerFailure(st).showOn(appPrompter());
    }
    const StockLedgerList list = StockLedgerListOf(lines, StockLedgerListHeading(from, to));
    fill(list.model, ledgerLooks(list.styles));
}

// --- the reconciliation summary

LvwStkMntNew::LvwStkMntNew(Session& session, const ReconSelection& sel,
                           const QList<long long>& prdIds, const RunProgress& progress, int steps,
                           QWidget* parent)
    : ReportListWindow(session, reconSummaryKind(), parent), session_(session), selection_(sel) {
    // The figures come from a single read, so the bar has just two positions here: empty before it
    // and full after it.
    if (progress) progress(0, steps);
    const QList<ReconFigures> rows = shownRead(appPrompter(), [&](WriteResult& st) {
        return ReconSummaryFigures(session, sel.mode, sel.partyId, sel.from, sel.to, prdIds, st);
    });
    if (progress) progress(steps, steps);
    fill(ReconListModel(sel.mode, ReconSummaryHeading(sel.partyName, sel.from, sel.to), rows), {});
    connect(LVW, &QTreeWidget::itemDoubleClicked, this, [this] { openDetail(); });
    LVW->installEventFilter(this);
}

// The current row's last column supplies the product id, passed with a comma in front, such as
// ",15". Without a current row, as in an empty list, nothing opens. If the selection window has
// been destroyed, frmParent is null and the party and period stored at construction are used.
void LvwStkMntNew::openDetail() {
    QTreeWidgetItem* item = LVW->currentItem();
    if (!item) return;
    kit::showChild(
        this, new LvwStkMntNewDet(session_, frmParent ? frmParent->reconSelection() : selection_,
                                  u',' + item->text(LVW->columnCount() - 1)));
}

bool LvwStkMntNew::eventFilter(QObject* watched, QEvent* event) {
    // A key that types a character opens the row's detail; the others keep
    // their work in the list.
    if (watched == LVW && event->type() == QEvent::KeyPress &&
        keyOpensReconDetail(static_cast<QKeyEvent*>(event))) {
        // Returning true keeps the key from the tree, which would otherwise use a typed character
        // to search its rows.
        openDetail();
        return true;
    }
    return ReportListWindow::eventFilter(watched, event);
}

}  // namespace hal

#include "moc_stock_ledger_select_screen.cpp"
