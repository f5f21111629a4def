// The tree of companies with their years under them, as the selection and
// removal screens show it. A company's key is "N" and its id, a year's "O"
// and its id.
#pragma once

class QSqlDatabase;
class QTreeWidget;
class QWidget;

namespace hal {

// The empty tree, named "TvwNewOld".
QTreeWidget* companyYearTree(QWidget* parent);

// Fills the tree anew from the company list; a list that cannot be read is
// told on the program's prompter.
void fillCompanyYearTree(QTreeWidget* tree, const QSqlDatabase& cnSys);

}  // namespace hal
