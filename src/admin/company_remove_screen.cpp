#include "admin/company_remove_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QTreeWidget>

#include "admin/company_remove.h"
#include "admin/company_select.h"
#include "shell/main_window_screen.h"
#include "core/session.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {
namespace {

constexpr int kKeyRole = Qt::UserRole;

QString keyOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKeyRole).toString() : QString();
}

}  // namespace

frmDelCmpHalc::frmDelCmpHalc(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmDelCmpHalc"));
    setWindowTitle(QStringLiteral("Delete Company / Year"));

    TvwNewOld = new QTreeWidget(this);
    TvwNewOld->setObjectName(QStringLiteral("TvwNewOld"));
    TvwNewOld->setHeaderHidden(true);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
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
    connect(cmdDelete, &QPushButton::clicked, this, &frmDelCmpHalc::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    FillCompanyYearTree();
}

bool frmDelCmpHalc::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FillCompanyYearTree();
    return QWidget::event(e);
}

void frmDelCmpHalc::FillCompanyYearTree() {
    TvwNewOld->clear();
    QTreeWidgetItem* chosen = nullptr;
    for (const CompanyEntry& c : ReadCompanyTree(session_.cnSys)) {
        auto* company = new QTreeWidgetItem(TvwNewOld, QStringList{c.name});
        company->setData(0, kKeyRole, QStringLiteral("N%1").arg(c.newId));
        if (keyOf(company) == chosenKey_) chosen = company;
        for (const YearEntry& y : c.years) {
            auto* year = new QTreeWidgetItem(company, QStringList{y.text});
            year->setData(0, kKeyRole, QStringLiteral("O%1").arg(y.oldId));
            if (keyOf(year) == chosenKey_ && keyOf(company) == chosenParentKey_) chosen = year;
        }
    }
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
    const RemoveOutcome outcome =
        RemoveCompanyOrYear(session_, chosenKey_, chosenParentKey_, appPrompter());
    if (outcome != RemoveOutcome::Removed && outcome != RemoveOutcome::FilesLeft) return;
    // The removal leaves no company selected and nobody logged in.
    if (auto* main = qobject_cast<MDIHalc*>(window())) {
        main->LockRightsMenus();
        main->setPanelText(1, QString());
        main->setPanelText(2, QString());
    }
    Q_EMIT companyRemoved();
    closeScreen(this);
}

}  // namespace hal
