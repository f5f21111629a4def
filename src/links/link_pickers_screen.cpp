/*
 * Puts the two link steps on screen. SearchLink fills frmSearchLink before showing it and returns
 * the chosen definition's id or 0. frmPrdOrdSel holds the ticks twice, in the list's check boxes
 * and in a PendingSelection: readTicks carries them from list to selection, showTicks the other
 * way, and synchronise also updates the hidden grid that the entry screen reads. Both go by row
 * number, so list and selection must hold the same lines in the same order. PopListView has to run
 * first: until it has found offers there is no selection, and Search, Select All and Reset do
 * nothing.
 */
#include "links/link_pickers_screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "core/screen_routines.h"
#include "core/session.h"
#include "core/setup_places.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

// Widths in twips, in column order; a width of 0 hides its column.
void setColumnWidths(QTreeWidget* list, const QList<int>& twips) {
    for (int c = 0; c < twips.size(); ++c) {
        // A hidden column still holds its text, which the code reads back, as choose() does with
        // the AgQDefId in column 2.
        list->setColumnHidden(c, twips[c] == 0);
        if (twips[c] > 0) list->setColumnWidth(c, kit::twips(twips[c]));
    }
}

}  // namespace

// --- link search

frmSearchLink::frmSearchLink(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmSearchLink"));
    setWindowTitle(QStringLiteral("Select Link"));
    kit::place(this, 3000, 1500, 6045, 6060);
    lvwDoc = kit::list(
        this, QStringLiteral("lvwDoc"),
        {QStringLiteral("Link Name"), QStringLiteral("Base Document"), QStringLiteral("AgQDefId")});
    setColumnWidths(lvwDoc, {2500, 2500, 0});
    kit::drawGridLines(lvwDoc);
    // A heading click sorts by its column, always in ascending order.
    lvwDoc->header()->setSectionsClickable(true);
    connect(lvwDoc->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvwDoc->sortItems(column, Qt::AscendingOrder); });
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(lvwDoc, 0, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->addWidget(cmdOk, 1, 1);
    grid->addWidget(cmdCancel, 1, 2);
    // The answer follows a click or a walking key (page, end, home, the
    // arrows) only: a row reached by a typed letter, or the first row the
    // list makes current as it takes the focus, leaves it as it was.
    connect(lvwDoc, &QTreeWidget::itemClicked, this, [this] { choose(); });
    lvwDoc->installEventFilter(this);
    // Only the two buttons settle answer_; closing the window another way leaves the 0 that
    // PopLinks set.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        answer_ = chosen_;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        answer_ = 0;
        reject();
    });
}

bool frmSearchLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwDoc && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt numbers the keys from Key_Home to Key_PageDown without a gap (Home, End, the arrows,
        // PageUp, PageDown), so one range covers them. The release is watched because the list has
        // moved its current row by then.
        if (key >= Qt::Key_Home && key <= Qt::Key_PageDown) choose();
    }
    return QDialog::eventFilter(watched, event);
}

void frmSearchLink::choose() {
    // Without a current row the earlier choice stands. text(2) is the hidden AgQDefId column, so
    // the answer does not depend on how the list is sorted.
    if (QTreeWidgetItem* item = lvwDoc->currentItem()) chosen_ = item->text(2).toLongLong();
}

void frmSearchLink::PopLinks(const LinkSearchRequest& request) {
    lvwDoc->clear();
    answer_ = chosen_ = 0;
    const QList<LinkChoice> links =
        hal::PopLinks(session_.cnMst, session_.intSelNewId, request.family, request.docId);
    if (links.isEmpty()) {
        // Whether the clerk went to define links is kept in definitionsOpened_, which SearchLink
        // checks before it shows the dialog. If not, the dialog still opens, with its list and
        // "&Ok" disabled.
        definitionsOpened_ = offerSetupPlace(
            session_, appPrompter(),
            UserMessage{kNoLinkMessage, kSearchForDocumentTitle, MsgIcon::Information},
            setup::linkDefinition());
        lvwDoc->setEnabled(false);
        cmdOk->setEnabled(false);
        return;
    }
    const QSignalBlocker block(lvwDoc);
    // Rows of the house list item: a heading click sorts without regard to
    // letter case, as the list came.
    for (const LinkChoice& l : links)
        new kit::ListItem(lvwDoc, {l.linkName, l.baseName, QString::number(l.agQDefId)});
    // The first link by name is chosen beforehand, so "&Ok" without a click returns it. Sorting by
    // a heading afterwards does not change the choice.
    chosen_ = links.first().agQDefId;
}

long long SearchLink(Session& session, const LinkSearchRequest& request, QWidget* parent,
                     bool* definitionsOpened) {
    frmSearchLink dialog(session, parent);
    dialog.PopLinks(request);
    if (definitionsOpened) *definitionsOpened = dialog.definitionsOpened();
    if (dialog.definitionsOpened()) return 0;
    dialog.exec();
    return dialog.lngSrchId();
}

// --- pending-line picker

frmPrdOrdSel::frmPrdOrdSel(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmPrdOrdSel"));
    setWindowTitle(QStringLiteral("Product Selection"));
    kit::place(this, 0, 0, 11750, 7995);
    lblCustName = kit::label(this, QStringLiteral("lblCustName"));
    LvwLnkNew2 =
        kit::list(this, QStringLiteral("LvwLnkNew2"),
                  {QStringLiteral("SrNo"), QStringLiteral("Product Code"),
                   QStringLiteral("Product Name"), QStringLiteral("Bal Qty"),
                   QStringLiteral("Rate"), QStringLiteral("PrdId"), QStringLiteral("LnkNew2Id"),
                   QStringLiteral("LnkNew1Id"), QStringLiteral("POSrNo"), QStringLiteral("DocQty"),
                   QStringLiteral("DocDate"), QStringLiteral("Doc No."), QStringLiteral("TrnId"),
                   QStringLiteral("SpDetId"), QStringLiteral("Add1Rate"), QStringLiteral("OrdNo")});
    // The zeros hide PrdId, LnkNew2Id, LnkNew1Id, POSrNo, TrnId, SpDetId and Add1Rate. Search
    // still finds lines by these texts, since it works on the selection's lines and not on what is
    // visible.
    setColumnWidths(LvwLnkNew2,
                    {700, 1500, 3500, 1000, 1000, 0, 0, 0, 0, 1000, 1100, 1000, 0, 0, 0, 1100});
    kit::drawGridLines(LvwLnkNew2);
    txtPrdCode = kit::textBox(this, QStringLiteral("txtPrdCode"));
    cmdSearch = kit::button(this, QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    chkSelectAll = kit::check(this, QStringLiteral("chkSelectAll"), QStringLiteral("Select All"));
    cmdReset = kit::button(this, QStringLiteral("cmdReset"), QStringLiteral("&Reset"));
    cmdDone = kit::button(this, QStringLiteral("cmdDone"), QStringLiteral("&Done"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    pg = kit::named<QProgressBar>(this, QStringLiteral("pg"));

    auto* grid = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Customer Name"), this));
    top->addWidget(lblCustName, 1);
    top->addWidget(new QLabel(QStringLiteral("Code"), this));
    top->addWidget(txtPrdCode);
    top->addWidget(cmdSearch);
    grid->addLayout(top, 0, 0);
    grid->addWidget(LvwLnkNew2, 1, 0);
    grid->setRowStretch(1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkSelectAll);
    bottom->addWidget(pg, 1);
    bottom->addWidget(cmdReset);
    bottom->addWidget(cmdDone);
    bottom->addWidget(cmdClose);
    grid->addLayout(bottom, 2, 0);

    // A tick is taken into the selection when the list is left (for any
    // control but Close), by Search and by Done: the lines ticked before
    // then come in list order, whatever order they were ticked in.
    connect(LvwLnkNew2, &QTreeWidget::itemChanged, this, [this] { readTicks(); });
    setLeaveCheck(LvwLnkNew2, [this] {
        synchronise();
        return true;
    });
    skipLeaveChecks(cmdClose);
    connect(chkSelectAll, &QCheckBox::toggled, this, [this](bool on) {
        if (!selection_) return;
        selection_->tickAll(on);
        showTicks();
    });
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        if (!selection_) return;
        // showTicks rewrites each box from the selection, so the boxes are read first; a tick not
        // yet taken over would be lost otherwise.
        readTicks();
        selection_->search(txtPrdCode->text());
        showTicks();
    });
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        if (!selection_) return;
        selection_->reset();
        showTicks();
    });
    connect(cmdDone, &QPushButton::clicked, this, [this] { done_(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

frmPrdOrdSel::~frmPrdOrdSel() = default;

void frmPrdOrdSel::PopListView(const PendingLinesRequest& request, LinkLinesReceiver* caller) {
    caller_ = caller;
    WriteResult told;
    const PendingLines lines = hal::PopListView(session_, session_.cnDat, request, told);
    told.show(appPrompter());
    lblCustName->setText(lines.partyName);
    for (const QString& f : lines.failures)
        appPrompter().message(f, QStringLiteral("Information message"), MsgIcon::Information);
    if (lines.offers == 0) {
        appPrompter().message(kNoRecordFound, QStringLiteral("Validation Message"),
                              MsgIcon::Information);
        // Returns before a selection is made. Close is enabled again after the locking so that the
        // dialog can be left.
        ClearAndLockControls(this);
        cmdClose->setEnabled(true);
        return;
    }
    selection_ = std::make_unique<PendingSelection>(lines.lines);
    // Setting a check state raises itemChanged, which would make readTicks go through the whole
    // list again for each row added.
    const QSignalBlocker block(LvwLnkNew2);
    LvwLnkNew2->clear();
    pg->setRange(0, int(lines.lines.size()));
    for (int i = 0; i < lines.lines.size(); ++i) {
        // Column 0 takes the row number and the check box; the texts of columns() follow from
        // column 1. The third row thus starts with "3", then product code and product name.
        auto* item = new QTreeWidgetItem(
            LvwLnkNew2, QStringList{QString::number(i + 1)} + lines.lines[i].columns());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked);
        // With the signals blocked, the selection has to be told the tick here. The hidden grid
        // gets its rows at the next synchronise().
        selection_->setTicked(i, chkSelectAll->isChecked());
        pg->setValue(i + 1);
    }
    LvwLnkNew2->setEnabled(!lines.lines.isEmpty());
}

const QList<QStringList>& frmPrdOrdSel::ArrSelPrd() const {
    // Gives the returned reference something to point to while there is no selection. A reference
    // to a selection's rows ends with that selection, which a new PopListView can replace.
    static const QList<QStringList> none;
    return selection_ ? selection_->rows() : none;
}

QList<QStringList> frmPrdOrdSel::tickedRows() const {
    return selection_ ? selection_->tickedRows() : QList<QStringList>{};
}

void frmPrdOrdSel::readTicks() {
    if (!selection_) return;
    for (int i = 0; i < LvwLnkNew2->topLevelItemCount(); ++i)
        selection_->setTicked(i, LvwLnkNew2->topLevelItem(i)->checkState(0) == Qt::Checked);
}

void frmPrdOrdSel::synchronise() {
    if (!selection_) return;
    readTicks();
    selection_->synchronise();
}

void frmPrdOrdSel::showTicks() {
    // Without the block the first box changed would raise itemChanged, and readTicks would copy
    // the boxes not yet painted back over the selection.
    const QSignalBlocker block(LvwLnkNew2);
    for (int i = 0; i < LvwLnkNew2->topLevelItemCount(); ++i) {
        LvwLnkNew2->topLevelItem(i)->setCheckState(
            0, selection_->ticked(i) ? Qt::Checked : Qt::Unchecked);
        pg->setValue(i + 1);
    }
}

void frmPrdOrdSel::done_() {
    // Synchronising first takes in ticks made since the list was last left. The receiver is called
    // before accept(), while the picker is still open; Close goes to reject() and calls no
    // receiver.
    synchronise();
    if (caller_) caller_->ShowGrid(*this, pg);
    accept();
}

}  // namespace hal

#include "moc_link_pickers_screen.cpp"
