// The rights editor's logic: the tree of menu items a company user may be
// granted (built from the main window's menu table), how checking a node
// carries to the others, and reading and saving a user's rights rows.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hal {

struct WriteResult;
class Session;

inline const QString kRightsRootKey = QStringLiteral("M");
inline const QString kRightsRootText = QStringLiteral("MainMenu");
inline const QString kSelectUser = QStringLiteral("Select User ");
inline const QString kSelectSection = QStringLiteral("Select Section ");
inline const QString kPasswordNotConfirmed = QStringLiteral("Password not Confirmed");
inline const QString kRightsSaved = QStringLiteral("Rights saved.");
inline const QString kRightsSavedTitle = QStringLiteral("Information");

// A caption without its access-key "&" ("&&" shows one "&"; an "&" with a
// blank on each side is kept).
QString CaptionWithoutAccessKey(const QString& caption);

struct RightsNode {
    QString key;   // the menu item's name; "M" for the root
    QString text;  // the caption shown
    QString tag;   // a top-level node's own name; below it, the top-level node's text
    int parent = -1;
    bool checked = false;
};

// The rights tree in tree order: the root first, then the menu items in menu
// order. Checking follows the editor's rules.
class RightsTree {
  public:
    // The tree of the main window's menu table.
    static RightsTree fromMenu();

    const QList<RightsNode>& nodes() const { return nodes_; }
    int indexOf(const QString& key) const;
    QList<int> childrenOf(int index) const;

    // Checks or unchecks a node. The root carries every node. Any other node:
    // a top-level node carries every node read under it; the node's direct
    // children follow it; its ancestors up to the root become checked.
    void setChecked(int index, bool checked);
    // Clears the tick of every node with the node's tag whose position in
    // the tree, counted from 1, is at least fromPosition (no carrying).
    void uncheckSiblings(int index, int fromPosition);
    // Sets the stored state of the nodes whose key is in keys (no carrying).
    void markGranted(const QStringList& keys);
    // The keys of the checked nodes, in tree order.
    QStringList checkedKeys() const;

    void add(const RightsNode& node) { nodes_.append(node); }

  private:
    bool isTopLevel(int index) const;
    QList<RightsNode> nodes_;
};

struct RightsUser {
    int userId = 0;
    QString userName;
};
// Every user of the security file, in the order stored.
QList<RightsUser> ListRightsUsers(const QSqlDatabase& cnSec);

// The menu names granted to the user under the module for the company.
QStringList ReadGrantedItems(const QSqlDatabase& cnSec, int userId, const QString& module,
                             int companyId);

// Saves the rights of the user under the module for the selected company: the
// rows of the checked nodes replace the user's rows. A typed new password
// (trimmed) replaces the user's password when it matches its confirmation;
// with both boxes empty the password stays. One transaction. What the
// window shows is in `told`: "Password not Confirmed" or the failure, or
// the saved message as a note.
enum class RightsSave { Saved, NotConfirmed, Failed };
RightsSave SaveUserRights(Session& session, int userId, const QString& module,
                          const QStringList& checkedKeys, const QString& newPassword,
                          const QString& confirmPassword, WriteResult& told);

}  // namespace hal
