/*
 * Turns the list from ReadCompanyTree into a two-level tree of keyed nodes, companies above their
 * years, and tells a failed read before filling the tree with none.
 */
#include "company/company_tree_screen.h"

#include <QTreeWidget>

#include "company/company_select.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"

namespace hal {

QTreeWidget* companyYearTree(QWidget* parent) {
    return kit::keyedTree(parent, QStringLiteral("TvwNewOld"));
}

void fillCompanyYearTree(QTreeWidget* tree, const QSqlDatabase& cnSys) {
    QList<kit::TreeNode> companies;
    WriteResult read;
    const QList<CompanyEntry> entries = ReadCompanyTree(cnSys, read);
    read.show(appPrompter());
    for (const CompanyEntry& c : entries) {
        // The letter keeps a company and a year with equal ids apart: company 3 is "N3", year 3 is
        // "O3".
        kit::TreeNode company{c.name, QStringLiteral("N%1").arg(c.newId), {}};
        for (const YearEntry& y : c.years)
            company.children.append({y.text, QStringLiteral("O%1").arg(y.oldId), {}});
        companies.append(company);
    }
    kit::fillKeyedTree(tree, companies);
}

}  // namespace hal
