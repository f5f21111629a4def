#include "shell/rights_editor_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "platform/write_result.h"

namespace hal {

UserMngHalc::UserMngHalc(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("UserMngHalc"));
    setWindowTitle(QStringLiteral("User Rights"));
    Combo1 = kit::combo(this, QStringLiteral("Combo1"));
    Combo2 = kit::combo(this, QStringLiteral("Combo2"));
    Text1 = kit::textBox(this, QStringLiteral("Text1"));
    Text2 = kit::textBox(this, QStringLiteral("Text2"));
    for (QLineEdit* b : {Text1, Text2}) kit::passwordBox(b);
    TreeView1 = kit::named<QTreeWidget>(this, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    cmdLoadRights = kit::button(this, QStringLiteral("cmdLoadRights"), QStringLiteral("&Show"));
    cmdSave = kit::button(this, QStringLiteral("cmdSave"), QStringLiteral("Sa&ve"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdExit = kit::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));

    auto* user = new QLabel(QStringLiteral("&User Name"), this);
    user->setBuddy(Combo1);
    auto* module = new QLabel(QStringLiteral("&ModuleName"), this);
    module->setBuddy(Combo2);
    Label1 = kit::label(this, QStringLiteral("Label1"), QStringLiteral("&New Password"));
    Label1->setBuddy(Text1);
    Label2 = kit::label(this, QStringLiteral("Label2"), QStringLiteral("Confirm New Password"));
    Label2->setBuddy(Text2);

    auto* grid = new QGridLayout(this);
    grid->addWidget(user, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(module, 1, 0);
    grid->addWidget(Combo2, 1, 1);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(Text1, 2, 1);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(Text2, 3, 1);
    grid->addWidget(TreeView1, 4, 0, 1, 2);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {cmdLoadRights, cmdSave, cmdCancel, cmdExit}) row->addWidget(b);
    grid->addLayout(row, 5, 0, 1, 2);
    kit::place(this, 1000, 50, 8580, 6885);

    Combo2->addItem(kMainCaption);
    Combo2->setCurrentIndex(-1);
    fillUsers();
    setEditing(false);

    connect(cmdLoadRights, &QPushButton::clicked, this, &UserMngHalc::cmdLoadRights_Click);
    connect(cmdSave, &QPushButton::clicked, this, &UserMngHalc::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &UserMngHalc::cmdCancel_Click);
    // Closes whatever the window holds, without a question.
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cmdExit);
    connect(TreeView1, &QTreeWidget::itemChanged, this, &UserMngHalc::itemChanged);
    // Show, then Save, then Cancel is the default command that Enter presses.
    enterPressesDefaultButton(this);
    Combo1->setFocus();
}

void UserMngHalc::fillUsers() {
    Combo1->clear();
    for (const RightsUser& u : ListRightsUsers(session_.cnSec))
        Combo1->addItem(u.userName, u.userId);
    Combo1->setCurrentIndex(-1);
}

int UserMngHalc::userId() const {
    return Combo1->currentIndex() < 0 ? 0 : Combo1->currentData().toInt();
}

void UserMngHalc::setEditing(bool editing) {
    cmdLoadRights->setEnabled(!editing);
    cmdSave->setEnabled(editing);
    cmdCancel->setEnabled(editing);
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Label1, Label2})
        w->setEnabled(editing);
    cmdLoadRights->setDefault(!editing);
    cmdSave->setDefault(editing);
    cmdCancel->setDefault(false);
}

void UserMngHalc::cmdLoadRights_Click() {
    TreeView1->clear();
    items_.clear();
    if (userId() == 0) {
        appPrompter().message(kSelectUser, kAppTitle, MsgIcon::None);
        Combo1->setFocus();
        return;
    }
    if (Combo2->currentIndex() < 0) {
        appPrompter().message(kSelectSection, kAppTitle, MsgIcon::None);
        Combo2->setFocus();
        return;
    }
    setEditing(true);
    // The stored password is never shown: the boxes start empty and an empty
    // pair keeps it.
    Text1->clear();
    Text2->clear();
    tree_ = RightsTree::fromMenu();
    tree_.markGranted(
        ReadGrantedItems(session_.cnSec, userId(), Combo2->currentText(), session_.intSelNewId));
    showTree();
    TreeView1->setFocus();
}

void UserMngHalc::showTree() {
    syncing_ = true;
    TreeView1->clear();
    items_.clear();
    const QList<RightsNode>& nodes = tree_.nodes();
    for (int i = 0; i < nodes.size(); ++i) {
        QTreeWidgetItem* item = nodes[i].parent < 0 ? new QTreeWidgetItem(TreeView1)
                                                    : new QTreeWidgetItem(items_[nodes[i].parent]);
        item->setText(0, nodes[i].text);
        item->setData(0, Qt::UserRole, i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, nodes[i].checked ? Qt::Checked : Qt::Unchecked);
        items_.append(item);
    }
    TreeView1->expandAll();
    syncing_ = false;
}

void UserMngHalc::itemChanged(QTreeWidgetItem* item, int column) {
    if (syncing_ || column != 0) return;
    const int index = item->data(0, Qt::UserRole).toInt();
    tree_.setChecked(index, item->checkState(0) == Qt::Checked);
    syncTicks();
}

void UserMngHalc::syncTicks() {
    syncing_ = true;
    const QList<RightsNode>& nodes = tree_.nodes();
    for (int i = 0; i < nodes.size() && i < items_.size(); ++i)
        items_[i]->setCheckState(0, nodes[i].checked ? Qt::Checked : Qt::Unchecked);
    syncing_ = false;
}

void UserMngHalc::UncheckSiblingNodes(QTreeWidgetItem* node, int fromPosition) {
    if (!node) return;
    tree_.uncheckSiblings(node->data(0, Qt::UserRole).toInt(), fromPosition);
    syncTicks();
}

void UserMngHalc::cmdSave_Click() {
    WriteResult told;
    const RightsSave r = SaveUserRights(session_, userId(), Combo2->currentText(),
                                        tree_.checkedKeys(), Text1->text(), Text2->text(), told);
    told.show(appPrompter());
    if (r == RightsSave::NotConfirmed) {
        Text2->setFocus();
        Text2->selectAll();
        return;
    }
    if (r != RightsSave::Saved) return;
    Text1->clear();
    Text2->clear();
    cmdSave->setEnabled(false);
    Label1->setEnabled(false);
    Label2->setEnabled(false);
    cmdLoadRights->setEnabled(true);
    cmdSave->setDefault(false);
    cmdCancel->setDefault(true);
}

void UserMngHalc::cmdCancel_Click() {
    setEditing(false);
    Text1->clear();
    Text2->clear();
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    TreeView1->clear();
    items_.clear();
    tree_ = RightsTree();
    Combo1->setFocus();
}

}  // namespace hal

#include "moc_rights_editor_screen.cpp"
