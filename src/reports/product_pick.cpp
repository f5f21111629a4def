/*
 * Builds the three-level product tree by hanging products under the groups LoadGroupTree returns,
 * and turns a product's node key back into its id.
 */
#include "reports/product_pick.h"

#include <QHash>
#include <QSqlQuery>

#include "core/session.h"
#include "platform/database.h"

namespace hal {

QList<GroupTreeNode> LoadProductTree(const Session& s) {
    QList<GroupTreeNode> tree = LoadGroupTree(s);
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("SELECT PrdGrpId, PrdId, PrdName FROM PrdMst WHERE "
                                          "NewId = ? ORDER BY PrdName, PrdId"),
                           {s.intSelNewId});
    if (!q.isActive()) return tree;
    // Keyed by the text that is matched against group.key, so group 7 finds its products under
    // "S7"; a group without products gets an empty list.
    QHash<QString, QList<GroupTreeNode>> byGroup;
    while (q.next())
        byGroup[QStringLiteral("S") + QString::number(q.value(0).toLongLong())].append(
            {QStringLiteral("P") + QString::number(q.value(1).toLongLong()),
             q.value(2).toString(),
             {}});
    for (GroupTreeNode& main : tree)
        for (GroupTreeNode& group : main.children) group.children = byGroup.value(group.key);
    return tree;
}

// "P12" gives 12, "S12" gives 0.
long long ProductIdOfKey(const QString& key) {
    return key.startsWith(u'P') ? key.mid(1).toLongLong() : 0;
}

}  // namespace hal
