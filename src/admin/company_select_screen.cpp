/*
 * Shows the companies with their years as a tree and opens the year the user picks. Each node
 * carries a key made of a letter and an id; NodeClick remembers the latest one, and cmdOk_Click
 * turns the keys back into the ids that SelectCompanyYear needs. The result leaves through the
 * signals companySelected and selectionLost.
 */
#include "admin/company_select_screen.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "admin/company_select.h"
#include "core/session.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {
namespace {

// The key is kept beside the visible text: company 12 has "N12" and its year 34 has "O34", so one
// string tells both kind and id.
constexpr int kKeyRole = Qt::UserRole;

// A null node gives an empty key.
QString keyOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKeyRole).toString() : QString();
}

}  // namespace

frmSelAccHalc::frmSelAccHalc(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmSelAccHalc"));
    setWindowTitle(QStringLiteral("Select Company"));
    setStartingSize(this, 7590, 4920);

    TvwNewOld = new QTreeWidget(this);
    TvwNewOld->setObjectName(QStringLiteral("TvwNewOld"));
    TvwNewOld->setHeaderHidden(true);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(TvwNewOld, 0, 0, 1, 3);
    grid->addWidget(cmdOk, 1, 1);
    grid->addWidget(cmdCancel, 1, 2);

    // The tree is filled before the signals are connected, so building it cannot reach NodeClick.
    for (const CompanyEntry& c : ReadCompanyTree(session_.cnSys)) {
        auto* company = new QTreeWidgetItem(TvwNewOld, QStringList{c.name});
        company->setData(0, kKeyRole, QStringLiteral("N%1").arg(c.newId));
        for (const YearEntry& y : c.years) {
            auto* year = new QTreeWidgetItem(company, QStringList{y.text});
            year->setData(0, kKeyRole, QStringLiteral("O%1").arg(y.oldId));
        }
    }

    connect(TvwNewOld, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { NodeClick(node); });
    // This covers moves by keyboard, which produce no click.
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
    // setCurrentItem comes back here through currentItemChanged. By then the node is current, so
    // the second call stops at this test.
    if (TvwNewOld->currentItem() != node) TvwNewOld->setCurrentItem(node);
}

void frmSelAccHalc::cmdOk_Click() {
    QTreeWidgetItem* node = TvwNewOld->currentItem();
    // A year counts as chosen when the last key is a year's and the current node has a parent.
    // With "O34" under "N12" the ids become 12 and 34; with a company node both are 0.
    const bool yearChosen = lastKey_.startsWith(QLatin1Char('O')) && node && node->parent();
    const int newId = yearChosen ? keyOf(node->parent()).mid(1).toInt() : 0;
    const int oldId = yearChosen ? keyOf(node).mid(1).toInt() : 0;
    const SelectOutcome outcome = SelectCompanyYear(session_, newId, oldId, appPrompter());
    if (outcome == SelectOutcome::CompanyMissing || outcome == SelectOutcome::OpenFailed)
        Q_EMIT selectionLost();
    // On any other outcome the screen stays open for another choice.
    if (outcome != SelectOutcome::Selected) return;
    // Reading the parent relies on Selected being returned for a chosen year and not for the ids 0
    // and 0.
    const QString name = node->parent()->text(0);
    const QString period = PeriodPanelText(session_.dtFinYrFr, session_.dtFinYrTo);
    closeScreen(this);
    Q_EMIT companySelected(name, period);
}

}  // namespace hal
