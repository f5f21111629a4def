#include "admin/company_remove_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QTreeWidget>

#include "admin/company_remove.h"
#include "company/company_tree_screen.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "shell/main_window_screen.h"

namespace hal {
using kit::keyOf;

frmDelCmpHalc::frmDelCmpHalc(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmDelCmpHalc"));
    setWindowTitle(QStringLiteral("Delete Company / Year"));

    TvwNewOld = companyYearTree(this);
    cmdDelete = kit::button(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(TvwNewOld, 0, 0, 1, 3);
    grid->addWidget(cmdDelete, 1, 1);
    grid->addWidget(cmdClose, 1, 2);

    buttonLettersBeforeMenus(this);
    connect(TvwNewOld, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { NodeClick(node); });
    // Collapsing a node chooses it, as a click does.
    connect(TvwNewOld, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { NodeClick(node); });
    // Moving to a node by the keys chooses it too, so that a year can be
    // chosen from the keyboard; a node made current by a rebuild or by the
    // focus coming in is not chosen.
    TvwNewOld->installEventFilter(this);
    connect(TvwNewOld, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (keyMoving_) NodeClick(node);
    });
    connect(cmdDelete, &QPushButton::clicked, this, &frmDelCmpHalc::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    FillCompanyYearTree();
}

bool frmDelCmpHalc::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FillCompanyYearTree();
    return QWidget::event(e);
}

bool frmDelCmpHalc::eventFilter(QObject* watched, QEvent* e) {
    if (watched == TvwNewOld) {
        if (e->type() == QEvent::KeyPress)
            keyMoving_ = true;
        else if (e->type() == QEvent::KeyRelease || e->type() == QEvent::FocusOut)
            keyMoving_ = false;
    }
    return QWidget::eventFilter(watched, e);
}

void frmDelCmpHalc::FillCompanyYearTree() {
    keyMoving_ = false;  // a rebuild chooses nothing
    fillCompanyYearTree(TvwNewOld, session_.cnSys);
    QTreeWidgetItem* chosen =
        chosenKey_.isEmpty() ? nullptr : kit::nodeOfKey(TvwNewOld, chosenKey_, chosenParentKey_);
    // A node that has gone is chosen no more.
    if (chosen) {
        TvwNewOld->setCurrentItem(chosen);
    } else {
        chosenKey_.clear();
        chosenParentKey_.clear();
    }
}

void frmDelCmpHalc::NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    chosenKey_ = keyOf(node);
    chosenParentKey_ = keyOf(node->parent());
    if (TvwNewOld->currentItem() != node) TvwNewOld->setCurrentItem(node);
}

void frmDelCmpHalc::cmdDelete_Click() {
    const Removal removal =
        RemoveCompanyOrYear(session_, chosenKey_, chosenParentKey_, appPrompter());
    removal.told.show(appPrompter());
    const RemoveOutcome outcome = removal.outcome;
    if (outcome != RemoveOutcome::Removed && outcome != RemoveOutcome::FilesLeft) return;
    // The removal leaves no company selected and nobody logged in.
    if (auto* main = qobject_cast<MDIHalc*>(window())) main->loggedOut();
    Q_EMIT companyRemoved();
    closeScreen(this);
}

}  // namespace hal

#include "moc_company_remove_screen.cpp"
