/*
 * Shows the product tree with its command buttons and runs the commands on the selected node.
 * PopTView reads the whole tree and stores a key in each node; a change of node turns that key
 * into selection_ and the button states. A command that needs a node asks allowed(), then opens a
 * dialog or deletes; after a change of groups or products the tree is built anew and a node found
 * again by its key. The product, rate and tax windows get this screen as their argument, so the
 * fields meant for them are set before the call.
 */
#include "masters/product_tree_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/common_messages.h"
#include "core/session.h"
#include "masters/group_dialogs_screen.h"
#include "masters/master_reports_screen.h"
#include "masters/product_codes.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "security/passwords.h"

namespace hal {

namespace {

constexpr int kKeyRole = Qt::UserRole;

// One set of windows for the whole program, made at the first call, so it can be filled before a
// tree window exists and no matter in which order the files' globals are set up.
ProductTreeWindows& treeWindows() {
    static ProductTreeWindows w;
    return w;
}

QString keyOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKeyRole).toString() : QString();
}

// The constructor appends the node to its parent, which then owns it. TView1->clear() deletes the
// nodes, so no pointer to one may be kept over a rebuild; the key is kept instead.
QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const TreeItem& item) {
    auto* node = new QTreeWidgetItem(parent, QStringList{item.text});
    node->setData(0, kKeyRole, item.key());
    return node;
}

struct ButtonText {
    const char* name;
    const char* caption;
};
// Entry i belongs to TreeButton value i, as in the handlers list of the constructor: entry 3,
// CmdAdd, is BtnAddSub. The letter behind the ampersand is the Alt key; the eleven here and the
// Search, Print and Close buttons use fourteen different letters, and a repeated one would make
// its key ambiguous.
constexpr std::array<ButtonText, kTreeButtonCount> kButtons = {{
    {"CmdMAdd", "Add &Main"},
    {"CmdMEdit", "Edit Mai&n"},
    {"CmdMDelete", "Delete Ma&in"},
    {"CmdAdd", "Add &Sub"},
    {"CmdEdit", "Edit S&ub"},
    {"CmdDelete", "Delete Su&b"},
    {"CmdPAdd", "&Add Product"},
    {"CmdpEdit", "&Edit Product"},
    {"CmdpDelete", "&Delete Product"},
    {"CmdRate", "Pr&oduct Rate"},
    {"CmdTax", "Product &Tax"},
}};

}  // namespace

// Replaces the whole set, so a window left empty here is reported as not available at the next
// click. The handlers read the set when clicked, not when the screen is built.
void setProductTreeWindows(const ProductTreeWindows& windows) {
    treeWindows() = windows;
}

const ProductTreeWindows& productTreeWindows() {
    return treeWindows();
}

FrmProductMaster::FrmProductMaster(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FrmProductMaster"));
    setWindowTitle(QStringLiteral("Product Master"));
    kit::place(this, 400, 10, 11205, 7470);

    TView1 = kit::named<QTreeWidget>(this, QStringLiteral("TView1"));
    TView1->setHeaderHidden(true);
    lblMnGr = kit::label(this, QStringLiteral("lblMnGr"), QString());
    lblSubGr = kit::label(this, QStringLiteral("lblSubGr"), QString());
    lblPrd = kit::label(this, QStringLiteral("lblPrd"), QString());
    for (int i = 0; i < kTreeButtonCount; ++i)
        buttons[i] = kit::button(this, QString::fromLatin1(kButtons[i].name),
                                 QString::fromLatin1(kButtons[i].caption));
    cmdSearch = kit::button(this, QStringLiteral("cmdSearch"), QStringLiteral("Sea&rch Product"));
    cmdPrint = kit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    constexpr int kCommandGap = 2;
    auto frame = [this](const QString& name, const QString& caption,
                        std::initializer_list<int> which) {
        auto* box = kit::named<QGroupBox>(this, name, caption);
        auto* l = new QVBoxLayout(box);
        l->setSpacing(kCommandGap);
        l->setContentsMargins(kCommandGap, kCommandGap, kCommandGap, kCommandGap);
        for (int i : which) l->addWidget(buttons[i]);
        return box;
    };
    // The fourteen commands stand close together, so that the column fits
    // the window's 7470 twips.
    auto* side = new QVBoxLayout;
    side->setSpacing(kCommandGap);
    side->addWidget(frame(QStringLiteral("fraMain"), QStringLiteral("Main Group"),
                          {BtnAddMain, BtnEditMain, BtnDeleteMain}));
    side->addWidget(frame(QStringLiteral("fraSub"), QStringLiteral("Sub Group"),
                          {BtnAddSub, BtnEditSub, BtnDeleteSub}));
    QGroupBox* product =
        frame(QStringLiteral("fraProduct"), QStringLiteral("Product"),
              {BtnAddProduct, BtnEditProduct, BtnDeleteProduct, BtnProductRate, BtnProductTax});
    // The search button has no TreeButton value, so setButtons leaves it alone and it stays usable
    // whatever node is selected; Print and Close likewise.
    product->layout()->addWidget(cmdSearch);
    side->addWidget(product);
    side->addStretch();
    side->addWidget(cmdPrint);
    side->addWidget(cmdClose);
    auto* grid = new QGridLayout(this);
    grid->addWidget(TView1, 0, 0, 1, 3);
    grid->addWidget(lblMnGr, 1, 0);
    grid->addWidget(lblSubGr, 1, 1);
    grid->addWidget(lblPrd, 1, 2);
    grid->addLayout(side, 0, 3, 2, 1);

    // A click on the node that is already current sends no currentItemChanged, so itemClicked is
    // connected as well. nodeChanged reads the current item afresh, and running it twice for one
    // click changes nothing.
    connect(TView1, &QTreeWidget::currentItemChanged, this, [this] { nodeChanged(); });
    connect(TView1, &QTreeWidget::itemClicked, this, [this] { nodeChanged(); });
    connect(TView1, &QTreeWidget::itemCollapsed, this, [this] { nodeChanged(); });
    const std::array<void (FrmProductMaster::*)(), kTreeButtonCount> handlers = {
        &FrmProductMaster::CmdMAdd_Click,    &FrmProductMaster::CmdMEdit_Click,
        &FrmProductMaster::CmdMDelete_Click, &FrmProductMaster::CmdAdd_Click,
        &FrmProductMaster::CmdEdit_Click,    &FrmProductMaster::CmdDelete_Click,
        &FrmProductMaster::CmdPAdd_Click,    &FrmProductMaster::CmdpEdit_Click,
        &FrmProductMaster::CmdpDelete_Click, &FrmProductMaster::CmdRate_Click,
        &FrmProductMaster::CmdTax_Click};
    for (int i = 0; i < kTreeButtonCount; ++i)
        connect(buttons[i], &QPushButton::clicked, this, handlers[i]);
    connect(cmdSearch, &QPushButton::clicked, this, &FrmProductMaster::cmdSearch_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmProductMaster::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &FrmProductMaster::cmdClose_Click);

    PopTView();
}

void FrmProductMaster::PopTView() {
    // Clearing the tree and selecting the root would send currentItemChanged, and nodeChanged
    // would run in the middle of the build. With the signals held back until the return,
    // selection_ and the buttons have to be set by hand here.
    const QSignalBlocker block(TView1);
    TView1->clear();
    const ProductTree tree = ReadProductTree(session_);
    lblMnGr->setText(TotalMainGroupsText(tree.mainGroupCount));
    lblSubGr->setText(TotalSubGroupsText(tree.groupCount));
    lblPrd->setText(TotalProductsText(tree.productCount));
    selection_ = QChar();
    // Without main groups not even the root is made: there is no current item, the tree is
    // disabled and Add Main is the one tree command left on. The next build that finds a main
    // group enables the tree again.
    if (tree.mainGroups.isEmpty()) {
        setButtons(ButtonsForNode(QChar(), true));
        TView1->setEnabled(false);
        return;
    }
    auto* root = new QTreeWidgetItem(TView1, QStringList{kRootText});
    root->setData(0, kKeyRole, kRootKey);
    for (const TreeItem& m : tree.mainGroups) {
        QTreeWidgetItem* mainNode = addNode(root, m);
        for (const TreeItem& g : m.children) {
            QTreeWidgetItem* groupNode = addNode(mainNode, g);
            for (const TreeItem& p : g.children) addNode(groupNode, p);
        }
    }
    root->setExpanded(true);
    TView1->setCurrentItem(root);
    TView1->setEnabled(true);
    setButtons(ButtonsForNode(QChar()));
}

QString FrmProductMaster::selectedKey() const {
    return keyOf(TView1->currentItem());
}

// The kind letter in the key keeps equal ids of different levels apart: 'S5' and 'P5' are two
// nodes. A key that is no longer in the tree gives null.
QTreeWidgetItem* FrmProductMaster::findNode(const QString& key) const {
    for (QTreeWidgetItemIterator it(TView1); *it; ++it)
        if (keyOf(*it) == key) return *it;
    return nullptr;
}

void FrmProductMaster::nodeChanged() {
    const QString key = selectedKey();
    selection_ = NodeKind(key);
    setButtons(ButtonsForNode(selection_));
}

void FrmProductMaster::setButtons(const TreeButtonStates& states) {
    for (int i = 0; i < kTreeButtonCount; ++i) buttons[i]->setEnabled(states[i]);
}

// Rebuilds the tree and selects the node of that key, its parents opened;
// the rebuilt tree is read again from the file, so a renamed item moves to
// its place by name. The node itself is opened where an item was added
// under it or taken from it, and stays closed after its own edit.
void FrmProductMaster::rebuild(const QString& selectKey, NodeOpen open) {
    PopTView();
    // PopTView has deleted the old nodes and selected the root, if there is one. An empty key, or
    // one whose node is gone, leaves it so.
    if (QTreeWidgetItem* node = selectKey.isEmpty() ? nullptr : findNode(selectKey)) {
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
        node->setExpanded(open == NodeOpen::Opened);
        TView1->setCurrentItem(node);
    }
    TView1->setFocus();
}

// A dialog that saved rebuilds the tree; saved or not, the tree has the
// focus again.
void FrmProductMaster::afterDialog(const QString& selectKey, NodeOpen open) {
    if (blnAddOk) rebuild(selectKey, open);
    TView1->setFocus();
}

bool FrmProductMaster::allowed(TreeButton command) {
    const bool root = selectedKey() == kRootKey;
    // The root goes in as a null kind, for which TreeCommandAllowed gives the no-item text: Edit
    // Main on the root says "Select Main Group For Edit".
    const WriteResult st = TreeCommandAllowed(command, root ? QChar() : selection_, root);
    st.show(appPrompter());
    return st.ok;
}

// The same words as a menu item whose screen is not built yet.
void FrmProductMaster::notAvailable() {
    appPrompter().message(kScreenNotAvailableMessage, kTitleInformative, MsgIcon::Information);
}

void FrmProductMaster::CmdMAdd_Click() {
    // The proposal is asked here just to stop when the codes are used up; the dialog does not get
    // it. Id 0 stands for a new group, and the empty key leaves the root selected after a save.
    const CodeProposal code = GetNextMainGroupCode(session_);
    if (code.full) {
        appPrompter().message(MainGroupCodesFullMessage(), kTitleValidation, MsgIcon::Information);
        return;
    }
    blnAdd = true;
    FrmMGroupAddMaster dialog(session_, 0, this);
    blnAddOk = dialog.exec() == QDialog::Accepted;
    afterDialog(QString());
}

void FrmProductMaster::CmdMEdit_Click() {
    if (!allowed(BtnEditMain)) return;
    const QString key = selectedKey();
    blnAdd = false;
    intId = NodeId(key);
    FrmMGroupAddMaster dialog(session_, intId, this);
    blnAddOk = dialog.exec() == QDialog::Accepted;
    afterDialog(key, NodeOpen::Closed);
}

void FrmProductMaster::CmdMDelete_Click() {
    if (!allowed(BtnDeleteMain)) return;
    const DeleteResult deleted = DeleteMainGroup(session_, NodeId(selectedKey()), appPrompter());
    deleted.st.show(appPrompter());
    if (deleted.outcome == DeleteOutcome::Deleted) rebuild(QString());
}

void FrmProductMaster::CmdAdd_Click() {
    if (!allowed(BtnAddSub)) return;
    // allowed() lets through a main group, a sub group or a product, so the climb ends at a main
    // group: from 'P42' over 'S7' to 'G3'.
    QTreeWidgetItem* node = TView1->currentItem();
    while (node && NodeKind(keyOf(node)) != u'G') node = node->parent();
    const QString mainKey = keyOf(node);
    const std::optional<MainGroupRef> main = ReadMainGroupRef(session_, NodeId(mainKey));
    if (!main) return;
    if (GetNextGroupCode(session_, main->code).full) {
        appPrompter().message(GroupCodesFullMessage(main->code), kTitleValidation,
                              MsgIcon::Information);
        return;
    }
    blnAdd = true;
    frmAddPrdGrp dialog(session_, 0, main->id, this);
    blnAddOk = dialog.exec() == QDialog::Accepted;
    afterDialog(mainKey);
}

void FrmProductMaster::CmdEdit_Click() {
    if (!allowed(BtnEditSub)) return;
    const QString key = selectedKey();
    blnAdd = false;
    intId = NodeId(key);
    frmAddPrdGrp dialog(session_, intId, 0, this);
    blnAddOk = dialog.exec() == QDialog::Accepted;
    afterDialog(key, NodeOpen::Closed);
}

void FrmProductMaster::CmdDelete_Click() {
    if (!allowed(BtnDeleteSub)) return;
    // Taken now because the rebuild deletes the node. allowed() has let through just a sub group,
    // so there is a current node and it has a parent.
    const QString parentKey = keyOf(TView1->currentItem()->parent());
    const DeleteResult deleted = DeleteSubGroup(session_, NodeId(selectedKey()), appPrompter());
    deleted.st.show(appPrompter());
    if (deleted.outcome == DeleteOutcome::Deleted) rebuild(parentKey);
}

void FrmProductMaster::CmdPAdd_Click() {
    if (!allowed(BtnAddProduct)) return;
    QTreeWidgetItem* node = TView1->currentItem();
    // A product steps up to its sub group; the other kind allowed() lets through is the sub group
    // itself, so groupKey names a sub group either way.
    if (NodeKind(keyOf(node)) == u'P') node = node->parent();
    const QString groupKey = keyOf(node);
    intGroupId = NodeId(groupKey);
    WriteResult st;
    const QString groupCode = GroupCodeOf(session_, intGroupId, st);
    st.show(appPrompter());
    const CodeProposal code = GetNextCode(session_, groupCode);
    if (code.full) {
        appPrompter().message(ProductCodesFullMessage(groupCode), kTitleValidation,
                              MsgIcon::Information);
        return;
    }
    if (!treeWindows().productWindow) return notAvailable();
    // The window is handed this screen alone, so the mode, the sub group and the proposed code
    // have to stand in its fields before the call.
    blnAdd = true;
    strNextCode = code.code;
    blnAddOk = treeWindows().productWindow(*this);
    afterDialog(groupKey);
}

void FrmProductMaster::CmdpEdit_Click() {
    // The password comes first here and in the rate and tax commands; without it the selection is
    // not checked and no field is changed.
    if (!CheckEditDeletePassword(session_, appPrompter())) return;
    if (!allowed(BtnEditProduct)) return;
    if (!treeWindows().productWindow) return notAvailable();
    const QString key = selectedKey();
    blnAdd = false;
    intId = NodeId(key);
    intGroupId = NodeId(keyOf(TView1->currentItem()->parent()));
    blnAddOk = treeWindows().productWindow(*this);
    afterDialog(key, NodeOpen::Closed);
}

void FrmProductMaster::CmdpDelete_Click() {
    if (!allowed(BtnDeleteProduct)) return;
    const QString parentKey = keyOf(TView1->currentItem()->parent());
    const DeleteResult deleted = DeleteProduct(session_, NodeId(selectedKey()), appPrompter());
    deleted.st.show(appPrompter());
    // DeleteProduct has asked the user itself; after a refused, cancelled or failed delete the
    // tree and its selection stay as they are.
    if (deleted.outcome == DeleteOutcome::Deleted) rebuild(parentKey);
}

void FrmProductMaster::CmdRate_Click() {
    if (!CheckEditDeletePassword(session_, appPrompter())) return;
    if (!allowed(BtnProductRate)) return;
    if (!treeWindows().rateWindow) return notAvailable();
    intId = NodeId(selectedKey());
    // The tree shows names and counts and no rates, so it is not built again afterwards.
    treeWindows().rateWindow(*this);
    TView1->setFocus();
}

void FrmProductMaster::CmdTax_Click() {
    if (!CheckEditDeletePassword(session_, appPrompter())) return;
    if (!allowed(BtnProductTax)) return;
    if (!treeWindows().taxWindow) return notAvailable();
    intId = NodeId(selectedKey());
    treeWindows().taxWindow(*this);
    TView1->setFocus();
}

void FrmProductMaster::cmdSearch_Click() {
    if (!treeWindows().productSearch) return notAvailable();
    const long long prdId = treeWindows().productSearch(*this);
    // 0 means nothing was chosen. The place found is not used further; it tells that the product
    // exists and has its sub group.
    if (prdId <= 0 || !FindProductPlace(session_, prdId)) return;
    // Searches the tree as it was last built, so a product added elsewhere since then is not found
    // and the selection stays. Making the node current sends currentItemChanged, which sets the
    // buttons.
    if (QTreeWidgetItem* node = findNode(NodeKey(u'P', prdId))) {
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
        TView1->setCurrentItem(node);
        TView1->setFocus();
    }
}

void FrmProductMaster::cmdPrint_Click() {
    kit::showChild(this, new MasterReportScreen(session_, MasterReport::Product));
}

void FrmProductMaster::cmdClose_Click() {
    if (appPrompter().message(QStringLiteral("Are you sure to Quit?"), kAppTitle, MsgIcon::Question,
                              MsgButtons::YesNo) == MsgAnswer::Yes)
        closeScreenAsked(this);
}

}  // namespace hal

#include "moc_product_tree_screen.cpp"
