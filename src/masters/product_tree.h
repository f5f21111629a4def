// The product master tree: its nodes and totals, the commands' refusals, the
// product delete with its look into every year of the company, and where a
// product sits in the tree.
#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "masters/product_groups.h"
#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;

// Node keys: an apostrophe, the kind letter ('G' main group, 'S' sub group,
// 'P' product), the id and an apostrophe; the root's key is "G".
inline const QString kRootKey = QStringLiteral("G");
inline const QString kRootText = QStringLiteral("Group");
QString NodeKey(QChar kind, long long id);
// The kind letter of a key; a null character for the root.
QChar NodeKind(const QString& key);
long long NodeId(const QString& key);

struct TreeItem {
    QChar kind;
    long long id = 0;
    QString text;
    QList<TreeItem> children;
    QString key() const { return NodeKey(kind, id); }
};

struct ProductTree {
    QList<TreeItem> mainGroups;  // each with its sub groups, each with its products
    int mainGroupCount = 0;
    int groupCount = 0;
    int productCount = 0;
};

// The selected company's hierarchy, each level by name.
ProductTree ReadProductTree(const Session& session);

QString TotalMainGroupsText(int n);
QString TotalSubGroupsText(int n);
QString TotalProductsText(int n);

// The eleven item commands of the three frames.
enum TreeButton {
    BtnAddMain,
    BtnEditMain,
    BtnDeleteMain,
    BtnAddSub,
    BtnEditSub,
    BtnDeleteSub,
    BtnAddProduct,
    BtnEditProduct,
    BtnDeleteProduct,
    BtnProductRate,
    BtnProductTax,
    kTreeButtonCount
};
using TreeButtonStates = std::array<bool, kTreeButtonCount>;
// The commands that fit a node of that kind (a null kind: the root); with an
// empty tree only Add Main.
TreeButtonStates ButtonsForNode(QChar kind, bool treeEmpty = false);

// The checks of a tree command before it acts. selection: the kind letter of
// the node last clicked (null when none or the root); rootSelected: the root
// is the selected node. Ok when the command may go on; else the refusal for
// the caller to show. The password of the guarded commands is asked apart.
WriteResult TreeCommandAllowed(TreeButton command, QChar selection, bool rootSelected);

inline const QString kProductHasTransactions = QStringLiteral(
    "There are some transactions for this product, therefore it can not be deleted.");

// True when no year of the company uses the product (document lines, store
// movements, opening stock, excise entries, booking lines). Otherwise the
// reason, for the caller to show.
WriteResult CheckProductTransactions(const Session& session, long long prdId);

// The checks, the question and the delete of a product with its extra-field
// values, suppliers and packing rows, in one transaction. The checks'
// refusal or the delete's failure is in the result's st.
DeleteResult DeleteProduct(Session& session, long long prdId, Prompter& prompter);

// The main group and sub group of a product, for finding its node.
struct ProductPlace {
    long long mainId = 0;
    long long groupId = 0;
};
std::optional<ProductPlace> FindProductPlace(const Session& session, long long prdId);

// The sub group code of a group, the prefix of its products' codes; empty
// when the read fails (st fails with the library's report).
QString GroupCodeOf(const Session& session, long long groupId, WriteResult& st);

}  // namespace hal
