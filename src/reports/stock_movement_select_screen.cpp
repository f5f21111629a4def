/*
 * Runs a stock movement over either the ticked groups or a list of picked products, and shows or
 * prints it. picks_ holds the picked ids and decides which of the two counts: picking clears the
 * tree, and a tick made by hand is reported back to it. computeRun() builds the run from request()
 * under runId_, and present() opens the shared list window over it or passes it to the templates.
 * The physical stock tick acts on the enabled controls and on the template, not on the request.
 */
#include "reports/stock_movement_select_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/session.h"
#include "masters/product_search_screen.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "reports/job_work_recon.h"
#include "reports/stock_ledger_screen.h"
#include "reports/stock_movement_print.h"
#include "reports/stock_movement_screen.h"

namespace hal {

rptStkMntTreeSel::rptStkMntTreeSel(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("rptStkMntTreeSel")), parent) {
    auto* closing = closingStockChoice(this, optStk, CboComp, TxtQty);
    // Connected before the defaults are ticked, so optionsChanged() first runs during
    // construction; the controls it uses have to exist before the first default below.
    for (QRadioButton* o : optStk)
        connect(o, &QRadioButton::toggled, this, &rptStkMntTreeSel::optionsChanged);

    auto* form = kit::named<QGroupBox>(this, QStringLiteral("fraForm"), QString());
    OptDetail = kit::option(form, QStringLiteral("OptDetail"), QStringLiteral("&Detail Report"));
    OptSimple = kit::option(form, QStringLiteral("OptSimple"), QStringLiteral("&Simple Report"));
    auto* fl = new QHBoxLayout(form);  // side by side, for the window's height
    fl->addWidget(OptDetail);
    fl->addWidget(OptSimple);

    chRate = kit::check(this, QStringLiteral("chRate"), QStringLiteral("Print with &Value"));
    FrVal = valueMethodChoice(this, OptVal);
    chkPhyStk = kit::check(this, QStringLiteral("chkPhyStk"), QStringLiteral("Physical stock"));
    CmdAdv = kit::button(this, QStringLiteral("CmdAdv"), QStringLiteral("Advance ..."));

    options_->setVerticalSpacing(2);
    options_->addWidget(closing, 0, 0);
    // The value's choices under "Print with Value" beside the stock and
    // report choices, their frame's sides narrowed: the window is given no
    // more width or height than this.
    auto* value = new QVBoxLayout;
    // chRate stays outside FrVal, since the frame is disabled while chRate is unticked and would
    // disable a tick box inside it too.
    value->addWidget(chRate);
    value->addWidget(FrVal);
    value->addStretch(1);
    const QMargins m = FrVal->layout()->contentsMargins();
    FrVal->layout()->setContentsMargins(m.left() / 2, m.top(), m.right() / 2, m.bottom());
    options_->addLayout(value, 0, 1, 3, 1);
    options_->addWidget(form, 1, 0);
    auto* last = new QHBoxLayout;
    last->addWidget(chkPhyStk);
    last->addWidget(CmdAdv, 1);
    options_->addLayout(last, 2, 0);
    QList<QWidget*> own{CmdAdv};
    own << optStk[0] << optStk[1] << optStk[2] << optStk[3] << CboComp << TxtQty << OptDetail
        << OptSimple << chRate;
    for (QRadioButton* o : OptVal) own << o;
    own << chkPhyStk;
    finishLayout(own);

    optStk[2]->setChecked(true);
    OptVal[0]->setChecked(true);
    OptDetail->setChecked(true);
    TxtQty->setText(QStringLiteral("0"));
    for (QCheckBox* b : {chRate, chkPhyStk})
        connect(b, &QCheckBox::toggled, this, &rptStkMntTreeSel::optionsChanged);
    connect(CmdAdv, &QPushButton::clicked, this, &rptStkMntTreeSel::CmdAdv_Click);
    optionsChanged();
}

// With physical stock ticked, the closing stock, source and value choices are all disabled but
// keep their ticks, so clearing it brings them back as they were. Only the quantity is reset, and
// that depends on the filter choice alone.
void rptStkMntTreeSel::optionsChanged() {
    const bool physical = chkPhyStk->isChecked();
    const bool compare = optStk[3]->isChecked();
    if (!compare) TxtQty->setText(QStringLiteral("0"));
    for (QRadioButton* o : optStk) o->setEnabled(!physical);
    CboComp->setEnabled(compare && !physical);
    TxtQty->setEnabled(compare && !physical);
    // The label belongs to the selector frame and is found by its object name; if there is none,
    // the step is skipped.
    if (QWidget* label = findChild<QWidget*>(QStringLiteral("lblSource")))
        label->setEnabled(!physical);
    cmbSource->setEnabled(!physical);
    chRate->setEnabled(!physical);
    FrVal->setEnabled(chRate->isChecked() && !physical);
}

// Only ticking is reported. Unticking is ignored, so the clearing of the tree in takePicks()
// cannot count as a choice made by hand.
void rptStkMntTreeSel::nodeTickedByHand(QTreeWidgetItem* node) {
    if (node->checkState(0) == Qt::Checked) picks_.tickedByHand();
}

void rptStkMntTreeSel::takePicks(const QString& picks) {
    // When the list is not taken, the tree keeps its ticks and the run stays as it was chosen.
    if (!picks_.take(picks)) return;
    // The first list replaces the tree.
    if (chSel->isChecked())
        chSel->setChecked(false);
    else
        for (QTreeWidgetItemIterator it(TvwPrd); *it; ++it) (*it)->setCheckState(0, Qt::Unchecked);
}

void rptStkMntTreeSel::CmdAdv_Click() {
    ProductSearchWindow search(session_, ProductSearchKind::Multi, this);
    search.exec();
    // The ids are read while the search window still exists, however it was closed; takePicks()
    // decides whether they change anything.
    takePicks(search.chosen().tickedIds);
}

StockMovementRequest rptStkMntTreeSel::request() const {
    StockMovementRequest rq;
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    // Set for every run of this window. chkPhyStk is not read here; present() passes it on for the
    // choice of template.
    rq.physicalStock = true;
    rq.byList = picks_.useList();
    // Exactly one of the two selections is filled: the product ids when the picked list is in use,
    // otherwise the ticked groups.
    if (rq.byList)
        rq.prdIds = SplitProductIds(picks_.ids());
    else
        rq.groupIds = checkedGroupIds();
    rq.sourceId = sourceId();
    rq.closing = ClosingFilter::All;
    for (int i = 0; i < 4; ++i)
        if (optStk[i]->isChecked()) rq.closing = ClosingFilter(i);
    rq.comparison = QtyComparison(CboComp->currentData().toInt());
    rq.filterQty = accessVal(TxtQty->text());
    rq.simple = OptSimple->isChecked();
    rq.withValue = chRate->isChecked();
    // Button 0 gives ValueMethod(1) and button 4 gives ValueMethod(5); the sixth method, FIFO, has
    // no button in this window.
    for (int i = 0; i < 5; ++i)
        if (OptVal[i]->isChecked()) rq.method = ValueMethod(i + 1);
    return rq;
}

// The request carries no transaction type lists, so unlike rptStkMntTree there are no session
// defaults to fill in first.
bool rptStkMntTreeSel::computeRun(const RunProgress& progress) {
    const WriteResult st = BuildStockMovementRun(session_, request(), runId_, progress);
    StockRunOutcome(st).show(appPrompter());
    return bool(st);
}

void rptStkMntTreeSel::present(const PrintOutput& output) {
    if (!output.preview && output.destination == OutputDestination::Screen) {
        QList<StockMovementRow> rows;
        WriteResult st;
        if (!ReadStockMovementRun(session_, runId_, rows, st)) {
            StockMovementFailure(st).showOn(appPrompter());
            return;
        }
        // The fields not set here keep their defaults, as this window has no FIFO, sales quantity,
        // excess or pack quantity choice.
        StockListOptions options;
        options.from = dtpStartDate->date();
        options.to = dtpEndDate->date();
        options.withValue = chRate->isChecked();
        kit::showChild(this, newStockMovementList(session_, rows, options, OptDetail->isChecked()));
        return;
    }
    StockMovementPrint print;
    print.runId = runId_;
    print.from = dtpStartDate->date();
    print.to = dtpEndDate->date();
    print.toFile = output.destination == OutputDestination::File;
    print.simple = OptSimple->isChecked();
    print.withValue = chRate->isChecked();
    print.sourceId = sourceId();
    print.sourceText = cmbSource->currentText();
    print.physicalStock = chkPhyStk->isChecked();
    // Preview, printing and file output all go through the shared ledger routine, which gets the
    // output choice along with the run's settings.
    presentLedgerRun(StockMovementReportRun(session_, print), output);
}

}  // namespace hal

#include "moc_stock_movement_select_screen.cpp"
