/*
 * Turns the menu table into a tree of checkable nodes and stores the checked ones as a user's
 * rights. The tree is a flat list in which each node holds the index of its parent, with the root
 * at index 0. Keys from ReadGrantedItems can be passed to markGranted, and checkedKeys gives the
 * list that SaveUserRights writes. Node tags tie the items to their top menu, and both setChecked
 * and uncheckSiblings depend on them.
 */
#include "shell/rights_editor.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "security/passwords.h"
#include "shell/menu_tree.h"

namespace hal {
namespace {

// The level of a menu item in the rights tree: its last digit 0 to 5, or -1.
int levelOf(const QString& name) {
    if (name.isEmpty()) return -1;
    const QChar last = name.back();
    // "mnuSal1" gives 1, while a name ending in 7 or in a letter gives -1 and so stays out of the
    // numbered part of the tree.
    if (last >= QLatin1Char('0') && last <= QLatin1Char('5')) return last.digitValue();
    return -1;
}

}  // namespace

QString CaptionWithoutAccessKey(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c != QLatin1Char('&')) {
            out += c;
            continue;
        }
        if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
            out += c;  // "&&" shows one "&"
            ++i;
            continue;
        }
        // A single "&" with a blank on both sides is kept as text: "A & B" stays as it is, while
        // "&Save" becomes "Save". The blanks are looked up in the caption itself, not in what has
        // been put out so far.
        const bool blankBefore = i > 0 && caption.at(i - 1) == QLatin1Char(' ');
        const bool blankAfter = i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char(' ');
        if (blankBefore && blankAfter) out += c;
    }
    return out;
}

RightsTree RightsTree::fromMenu() {
    RightsTree tree;
    tree.add({kRightsRootKey, kRightsRootText, QString(), -1, false});
    // Holds the text of the latest level 0 entry and becomes the tag of the entries after it, so
    // the result depends on the table being in menu order.
    QString topText;
    for (const menu::MenuEntry& e : menu::menuTree()) {
        if (e.kind == menu::EntryKind::Separator || e.name.isEmpty()) continue;
        const int level = levelOf(e.name);
        if (level < 0) continue;
        RightsNode node;
        node.key = e.name;
        node.text = CaptionWithoutAccessKey(e.caption);
        if (level == 0) {
            node.tag = e.name;
            topText = node.text;
        } else {
            node.tag = topText;
        }
        // Under the nearest menu above it that is in the tree (the root for a
        // menu on the bar), so that checking a node never grants an item of
        // another menu.
        node.parent = 0;
        // Climbs past menus that are not in the tree. indexOf finds only nodes already added, so a
        // menu has to precede its entries in the table. The climb ends when findEntry gets the
        // empty parent of a bar entry and returns nullptr, which leaves the root as parent.
        for (const menu::MenuEntry* up = menu::findEntry(e.parent); up;
             up = menu::findEntry(up->parent)) {
            const int at = tree.indexOf(up->name);
            if (at >= 0) {
                node.parent = at;
                break;
            }
        }
        tree.add(node);
    }
    // Other controls of the window named with an upper-case X.
    for (const menu::MenuEntry& e : menu::menuTree()) {
        // These names end in a letter, so the first pass has skipped them and none is added twice.
        // They hang directly under the root.
        if (e.name.endsWith(QLatin1Char('X')))
            tree.add({e.name, CaptionWithoutAccessKey(e.caption),
                      CaptionWithoutAccessKey(e.caption), 0, false});
    }
    return tree;
}

int RightsTree::indexOf(const QString& key) const {
    for (int i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].key == key) return i;
    return -1;
}

QList<int> RightsTree::childrenOf(int index) const {
    QList<int> out;
    for (int i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].parent == index) out.append(i);
    return out;
}

// Being under the root is not enough: the entries ending in X are there too, but their level is
// -1. The index must be below the node count, as only the lower end is tested here.
bool RightsTree::isTopLevel(int index) const {
    return index > 0 && nodes_[index].parent == 0 && levelOf(nodes_[index].key) == 0;
}

void RightsTree::setChecked(int index, bool checked) {
    if (index < 0 || index >= nodes_.size()) return;
    if (index == 0) {
        for (RightsNode& n : nodes_) n.checked = checked;
        return;
    }
    nodes_[index].checked = checked;
    // A top-level node carries every node read under it.
    if (isTopLevel(index)) {
        // Items carry the displayed text of their top menu as tag, not its key, so the match is
        // made on text. This reaches nodes at any depth below the menu.
        const QString text = nodes_[index].text;
        for (int i = 0; i < nodes_.size(); ++i)
            if (i != index && !isTopLevel(i) && nodes_[i].tag == text) nodes_[i].checked = checked;
    }
    // The walk ends after the root, whose parent is -1.
    for (int p = nodes_[index].parent; p >= 0; p = nodes_[p].parent) nodes_[p].checked = true;
    for (int c : childrenOf(index)) nodes_[c].checked = checked;
}

void RightsTree::uncheckSiblings(int index, int fromPosition) {
    if (index < 0 || index >= nodes_.size()) return;
    const QString tag = nodes_[index].tag;
    // fromPosition counts from 1: position 3 starts at index 2, and 0 or less starts at the root.
    // The node at index itself is unchecked too if it lies in that range.
    for (int i = qMax(fromPosition - 1, 0); i < nodes_.size(); ++i)
        if (nodes_[i].tag == tag) nodes_[i].checked = false;
}

// Only adds checks and never clears one, so marks from before remain. Keys without a node are
// ignored.
void RightsTree::markGranted(const QStringList& keys) {
    for (RightsNode& n : nodes_)
        if (keys.contains(n.key.trimmed())) n.checked = true;
}

// The root is a node like the others here, so its key is in the list when it is checked.
QStringList RightsTree::checkedKeys() const {
    QStringList keys;
    for (const RightsNode& n : nodes_)
        if (n.checked) keys.append(n.key.trimmed());
    return keys;
}

QList<RightsUser> ListRightsUsers(const QSqlDatabase& cnSec) {
    QList<RightsUser> users;
    QSqlQuery q = runQuery(cnSec, QStringLiteral("SELECT UserId, UserName FROM UserMst"));
    while (q.next()) users.append({q.value(0).toInt(), q.value(1).toString()});
    return users;
}

QStringList ReadGrantedItems(const QSqlDatabase& cnSec, int userId, const QString& module,
                             int companyId) {
    QStringList names;
    QSqlQuery q = runQuery(cnSec,
                           QStringLiteral("SELECT MenuName FROM UserRights WHERE UserId = ? AND "
                                          "SecCd = ? AND NewID = ?"),
                           {userId, module, companyId});
    while (q.next()) names.append(q.value(0).toString().trimmed());
    return names;
}

// Replaces the user's rights for one module in the selected company, and the password if one was
// typed. The confirmation and the hash come before the transaction, so a failure there has changed
// no data.
RightsSave SaveUserRights(Session& session, int userId, const QString& module,
                          const QStringList& checkedKeys, const QString& newPassword,
                          const QString& confirmPassword, WriteResult& told) {
    if (newPassword != confirmPassword) {
        told.fail(UserMessage{kPasswordNotConfirmed, kAppTitle, MsgIcon::None});
        return RightsSave::NotConfirmed;
    }
    const QSqlDatabase& cn = session.cnSec;
    // Both boxes empty: the stored password stays.
    const bool setPassword = !(newPassword.isEmpty() && confirmPassword.isEmpty());
    QString hash;
    if (setPassword) {
        hash = HashPassword(confirmPassword.trimmed());
        if (hash.isEmpty()) {
            told.fail(UserMessage{QStringLiteral("The password could not be protected."),
                                  kTitleInformation, MsgIcon::Critical});
            return RightsSave::Failed;
        }
    }
    const QString mod = module.trimmed();

    WriteResult st;
    Transaction t(cn);
    if (!t.active()) {
        st.fail(t.error());
    } else {
        RowWriter w(cn);
        int n = 0;
        // The row count is looked at only after an update that succeeded; 0 then means that no row
        // has this user id.
        if (setPassword &&
            w.updateRow(QStringLiteral("UserMst"), QStringLiteral("UserId"), userId,
                        RowValues().set(QStringLiteral("UserPass"), hash), st, &n) &&
            n == 0)
            st.failDeleted();
        // Old rows go first and the checked keys are written anew, so a right no longer checked
        // disappears. An empty list leaves the user without rows for this module and company.
        w.exec(
            QStringLiteral("DELETE FROM UserRights WHERE UserId = ? AND SecCd = ? AND NewID = ?"),
            {userId, mod, session.intSelNewId}, st);
        for (const QString& key : checkedKeys) {
            // Ends the loop at the first failure, whether from a step above or from an earlier
            // key.
            if (!st) break;
            const long long id =
                w.nextKey(QStringLiteral("UserRights"), QStringLiteral("UserRightsId"), st);
            w.insertRow(QStringLiteral("UserRights"),
                        RowValues()
                            .set(QStringLiteral("UserRightsId"), id)
                            .set(QStringLiteral("NewID"), session.intSelNewId)
                            .set(QStringLiteral("UserId"), userId)
                            .set(QStringLiteral("SecCd"), mod)
                            .set(QStringLiteral("MdlName"), mod)
                            .set(QStringLiteral("MenuName"), key.trimmed())
                            .set(QStringLiteral("Rights"), "1"),
                        st);
        }
    }
    // Commits only if every step before succeeded. A failing commit is put into st as well, so the
    // test below reports both cases.
    if (st && !t.commit()) st.fail(t.error());
    if (!st) {
        // A key that could not be read is told in the library's report.
        told.fail(st.shownAs(kTitleInformation, MsgIcon::Critical));
        return RightsSave::Failed;
    }
    told.note(UserMessage{kRightsSaved, kRightsSavedTitle, MsgIcon::Information});
    return RightsSave::Saved;
}

}  // namespace hal
