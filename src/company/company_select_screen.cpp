/*
 * Shows the companies and their years as a tree and makes the year picked there the session's
 * working context. Clicks, moves of the current item and collapses all end in NodeClick, which
 * keeps the key of the node last touched. OK reads the ids back out of the node keys and passes
 * them to SelectCompanyYear. Without a year the screen stays open; a failed opening is signalled
 * and also leaves it open; a success closes it and then sends the names to display.
 */
#include "company/company_select_screen.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "company/company_select.h"
#include "company/company_tree_screen.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {
using kit::keyOf;

frmSelAccHalc::frmSelAccHalc(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmSelAccHalc"));
    setWindowTitle(QStringLiteral("Select Company"));
    setStartingSize(this, 7590, 4920);

    TvwNewOld = companyYearTree(this);
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("OK"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(TvwNewOld, 0, 0, 1, 3);
    grid->addWidget(cmdOk, 1, 1);
    grid->addWidget(cmdCancel, 1, 2);

    // Filled before the signals are connected, so lastKey_ is still empty afterwards and OK
    // pressed at once asks for a year.
    fillCompanyYearTree(TvwNewOld, session_.cnSys);

    connect(TvwNewOld, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { NodeClick(node); });
    connect(TvwNewOld, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { NodeClick(node); });
    // Collapsing a company counts as clicking it.
    connect(TvwNewOld, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { NodeClick(node); });
    connect(cmdOk, &QPushButton::clicked, this, &frmSelAccHalc::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmSelAccHalc::NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    lastKey_ = keyOf(node);
    // Making the node current emits currentItemChanged, which enters NodeClick again with the same
    // node; the comparison ends it there.
    if (TvwNewOld->currentItem() != node) TvwNewOld->setCurrentItem(node);
}

void frmSelAccHalc::cmdOk_Click() {
    QTreeWidgetItem* node = TvwNewOld->currentItem();
    // Year "O12" under company "N3" gives newId 3 and oldId 12. A company node gives 0 and 0,
    // which SelectCompanyYear refuses before it changes the session.
    const bool yearChosen = lastKey_.startsWith(QLatin1Char('O')) && node && node->parent();
    const int newId = yearChosen ? keyOf(node->parent()).mid(1).toInt() : 0;
    const int oldId = yearChosen ? keyOf(node).mid(1).toInt() : 0;
    const Selection selection = SelectCompanyYear(session_, newId, oldId);
    selection.told.show(appPrompter());
    const SelectOutcome outcome = selection.outcome;
    if (outcome == SelectOutcome::CompanyMissing || outcome == SelectOutcome::OpenFailed)
        Q_EMIT selectionLost();
    if (outcome != SelectOutcome::Selected) return;
    // The node is not null here: Selected needs an oldId above 0, which only a chosen year gives.
    const QString name = node->parent()->text(0);
    const QString period = PeriodPanelText(session_.dtFinYrFr, session_.dtFinYrTo);
    closeScreen(this);
    Q_EMIT companySelected(name, period);
}

}  // namespace hal

#include "moc_company_select_screen.cpp"
