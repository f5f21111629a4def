/*
 * Reads the selected company's products as a three-level tree, decides which commands suit a node,
 * and deletes a product once nothing uses it. Nodes are named by text keys built and split here;
 * the kind letter of a key decides both the button states and the refusals. A product delete looks
 * first into the company's year files, then for the product itself, then asks the user, and then
 * removes its rows in one transaction. Refusals and failures go back in a WriteResult for the
 * caller to show.
 */
#include "masters/product_tree.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "masters/master_messages.h"
#include "masters/year_files.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

// Kind P with id 42 gives five characters, 'P42' with its apostrophes. NodeKind and NodeId take
// the key apart by position, so the three must change together.
QString NodeKey(QChar kind, long long id) {
    return QStringLiteral("'") + kind + QString::number(id) + QStringLiteral("'");
}

// The letter stands behind the apostrophe, at position 1. The root's key has one character, so the
// size test gives it a null kind and keeps it from passing for a main group.
QChar NodeKind(const QString& key) {
    return key.size() > 1 ? key.at(1) : QChar();
}

// Cuts off two characters in front and one behind: 'P42' has size 5, so mid(2, 2) leaves 42. The
// root's key, an empty key and text that does not parse give 0.
long long NodeId(const QString& key) {
    return key.size() > 3 ? key.mid(2, key.size() - 3).toLongLong() : 0;
}

// Runs one query for the main groups, one for each main group and one for each sub group. Rows
// hang on the ids read one level above, so a sub group whose main group is not among this
// company's is neither shown nor counted.
ProductTree ReadProductTree(const Session& session) {
    ProductTree tree;
    const QSqlDatabase& db = session.cnMst;
    const int company = session.intSelNewId;
    QSqlQuery mains =
        runQuery(db,
                 QStringLiteral("SELECT PrdGrpMnId, PrdGrpMnName FROM PrdGrpMn "
                                "WHERE NewId = ? ORDER BY PrdGrpMnName COLLATE NOCASE"),
                 {company});
    while (mains.next())
        tree.mainGroups.append(
            {u'G', mains.value(0).toLongLong(), ZTISNullStr(mains.value(1)), {}});
    // Each list is filled before its items are walked by reference. Appending to a list during its
    // own walk could move the items and leave the reference dangling.
    for (TreeItem& m : tree.mainGroups) {
        ++tree.mainGroupCount;
        QSqlQuery groups = runQuery(
            db,
            QStringLiteral("SELECT PrdGrpId, PrdGrpName FROM PrdGrpMst "
                           "WHERE NewId = ? AND PrdGrpMnId = ? ORDER BY PrdGrpName COLLATE NOCASE"),
            {company, m.id});
        while (groups.next())
            m.children.append(
                {u'S', groups.value(0).toLongLong(), ZTISNullStr(groups.value(1)), {}});
        for (TreeItem& g : m.children) {
            ++tree.groupCount;
            QSqlQuery products = runQuery(
                db,
                QStringLiteral("SELECT PrdId, PrdName FROM PrdMst "
                               "WHERE NewId = ? AND PrdGrpId = ? ORDER BY PrdName COLLATE NOCASE"),
                {company, g.id});
            while (products.next()) {
                g.children.append(
                    {u'P', products.value(0).toLongLong(), ZTISNullStr(products.value(1)), {}});
                ++tree.productCount;
            }
        }
    }
    return tree;
}

QString TotalMainGroupsText(int n) {
    return QStringLiteral("Total Main Groups = %1").arg(n);
}
QString TotalSubGroupsText(int n) {
    return QStringLiteral("Total Sub Groups = %1").arg(n);
}
QString TotalProductsText(int n) {
    return QStringLiteral("Total Products = %1").arg(n);
}

// The states start as false, so a command not named for a kind is off, and the root, whose null
// kind matches no branch, is left with Add Main. fits() answers the same question when a command
// is run; change both together, or an enabled button leads to a refusal.
TreeButtonStates ButtonsForNode(QChar kind, bool treeEmpty) {
    TreeButtonStates s{};
    s[BtnAddMain] = true;
    if (treeEmpty) return s;
    if (kind == u'G') {
        s[BtnEditMain] = s[BtnDeleteMain] = s[BtnAddSub] = true;
    } else if (kind == u'S') {
        s[BtnAddSub] = s[BtnEditSub] = s[BtnDeleteSub] = s[BtnAddProduct] = true;
    } else if (kind == u'P') {
        // Both adds are on for a product because the tree window climbs from it: to the main group
        // for a new sub group, to the sub group for a new product.
        s[BtnAddSub] = s[BtnAddProduct] = s[BtnEditProduct] = s[BtnDeleteProduct] =
            s[BtnProductRate] = s[BtnProductTax] = true;
    }
    return s;
}

namespace {

struct CommandMessages {
    QString noItem;  // shown when the selection does not fit the command
    QString root;    // shown when the root is the selected node
};

// The messages of each command; a command that needs a node of one kind also
// refuses a node of another kind with its no-item message, so that an id of
// one level never reaches a command of another.
std::optional<CommandMessages> refusalOf(TreeButton command) {
    switch (command) {
        case BtnEditMain:
            return CommandMessages{QStringLiteral("Select Main Group For Edit"),
                                   QStringLiteral("Select Main GroupItem First")};
        case BtnDeleteMain:
            return CommandMessages{QStringLiteral("Select MainGroup For Delete"),
                                   QStringLiteral("Select MainGroupItem First")};
        case BtnAddSub:
            return CommandMessages{QStringLiteral("Select Main Group to add Sub Group."), {}};
        case BtnEditSub:
            return CommandMessages{QStringLiteral("Select SubGroup For Edit"),
                                   QStringLiteral("Select SubGroupItem First")};
        case BtnDeleteSub:
            return CommandMessages{QStringLiteral("Select SubGroup For Delete"),
                                   QStringLiteral("Select SubGroupItem First")};
        case BtnAddProduct:
            return CommandMessages{QStringLiteral("Select Sub Group to add Product."), {}};
        case BtnEditProduct:
            return CommandMessages{QStringLiteral("Select Product For Edit"),
                                   QStringLiteral("Select Product First")};
        case BtnDeleteProduct:
            return CommandMessages{QStringLiteral("Select Product For Delete"),
                                   QStringLiteral("Select Product First")};
        case BtnProductRate:
        case BtnProductTax:
            return CommandMessages{QStringLiteral("Select Product First"),
                                   QStringLiteral("Select Product First")};
        // Of the eleven commands Add Main alone comes here: it needs no node, so there is nothing
        // to refuse.
        default:
            return std::nullopt;
    }
}

bool fits(TreeButton command, QChar kind) {
    switch (command) {
        case BtnEditMain:
        case BtnDeleteMain:
            return kind == u'G';
        case BtnAddSub:
            return kind == u'G' || kind == u'S' || kind == u'P';
        case BtnEditSub:
        case BtnDeleteSub:
            return kind == u'S';
        case BtnAddProduct:
            return kind == u'S' || kind == u'P';
        case BtnEditProduct:
        case BtnDeleteProduct:
        case BtnProductRate:
        case BtnProductTax:
            return kind == u'P';
        default:
            return true;
    }
}

}  // namespace

WriteResult TreeCommandAllowed(TreeButton command, QChar selection, bool rootSelected) {
    WriteResult st;
    const std::optional<CommandMessages> r = refusalOf(command);
    if (!r) return st;
    // A null kind is refused first, whatever rootSelected says, so the root text needs a kind
    // letter together with rootSelected. Edit Sub on a product, kind P and no root, fails fits()
    // and gets "Select SubGroup For Edit".
    if (selection.isNull() || (!fits(command, selection) && !rootSelected))
        st.fail(UserMessage{r->noItem, masters::kTitleValidationLower, MsgIcon::Information});
    else if (rootSelected || !fits(command, selection))
        st.fail(UserMessage{r->root.isEmpty() ? r->noItem : r->root,
                            r->root.isEmpty() ? masters::kTitleValidationLower : kTitleValidation,
                            MsgIcon::Information});
    return st;
}

namespace {

enum class Found { No, Yes, Failed };

// Failed: st fails with "Can't Delete." and the reason.
Found anyRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
             WriteResult& st) {
    QSqlQuery q = runQuery(db, sql, values);
    // next() is false both for a failed query and for one without rows, so the failure has to be
    // tested before it.
    if (!q.isActive()) {
        st.fail(UsageCheckFailed(q.lastError().text()));
        return Found::Failed;
    }
    return q.next() ? Found::Yes : Found::No;
}

bool hasTables(const QSqlDatabase& db, const QStringList& tables) {
    for (const QString& t : tables)
        if (!tableExists(db, t)) return false;
    return true;
}

}  // namespace

// Goes through the year files and, in each, through the checks; the first row found or the first
// failed query ends the look with st failed. One document line in an old year is enough to keep
// the product.
WriteResult CheckProductTransactions(const Session& session, long long prdId) {
    struct UseTable {
        QStringList tables;
        QString sql;
        // True: the statement takes company, year and product, in that order. False: it takes the
        // product alone, as PrdEnt is searched without company or year.
        bool companyYear;
    };
    const QList<UseTable> checks = {
        {{QStringLiteral("SPDet"), QStringLiteral("SP")},
         QStringLiteral(
             "SELECT SPDet.PrdId FROM SPDet, SP WHERE SP.SPId = SPDet.SPId AND SP.NewId = ? "
             "AND SP.OldId = ? AND SPDet.PrdId = ?"),
         true},
        {{QStringLiteral("SF2"), QStringLiteral("SF1")},
         QStringLiteral(
             "SELECT SF2.PrdId FROM SF2, SF1 WHERE SF1.SF1Id = SF2.SF1Id AND SF1.NewId = ? "
             "AND SF1.OldId = ? AND SF2.PrdId = ?"),
         true},
        {{QStringLiteral("OpStk")},
         QStringLiteral("SELECT PrdId FROM OpStk WHERE NewId = ? AND OldId = ? AND PrdId = ?"),
         true},
        {{QStringLiteral("PrdEnt")},
         QStringLiteral("SELECT PrdId FROM PrdEnt WHERE PrdId = ?"),
         false},
        {{QStringLiteral("Book2"), QStringLiteral("Book1")},
         QStringLiteral("SELECT Book2.PrdId FROM Book2, Book1 WHERE Book1.Book1Id = Book2.Book1Id "
                        "AND Book1.NewId = ? AND Book1.OldId = ? AND Book2.PrdId = ?"),
         true},
    };
    WriteResult st;
    WriteResult read;
    const std::optional<QList<YearFile>> years = CompanyYearFiles(session, read);
    if (!years) {
        st.fail(UsageCheckFailed(read.error.description));
        return st;
    }
    for (const YearFile& year : *years) {
        YearFileConnection cn(session, year);
        if (YearFileReady(cn, year, st) != UsageResult::Free) return st;
        for (const UseTable& c : checks) {
            // A join needs both its tables. A year file that lacks one of them has no such rows to
            // find, and running the statement there would fail and refuse the delete.
            if (!hasTables(cn.db(), c.tables)) continue;
            const QVariantList values = c.companyYear
                                            ? QVariantList{session.intSelNewId, year.oldId, prdId}
                                            : QVariantList{prdId};
            const Found f = anyRow(cn.db(), c.sql, values, st);
            if (f == Found::Failed) return st;
            if (f == Found::Yes) {
                st.fail(UserMessage{kProductHasTransactions, masters::kTitleMessage,
                                    MsgIcon::Critical});
                return st;
            }
        }
    }
    return st;
}

// The checks come before the question, so the user is not asked about a product that cannot go.
// The outcome tells how far it came: Refused before the question, Cancelled at it, Deleted or
// Failed after the transaction.
DeleteResult DeleteProduct(Session& session, long long prdId, Prompter& prompter) {
    DeleteResult r;
    if (const WriteResult free = CheckProductTransactions(session, prdId); !free) {
        r.st = free;
        r.outcome = DeleteOutcome::Refused;
        return r;
    }
    // A failed read counts as no product: it is told before the refusal.
    WriteResult read;
    const bool found = RecordExists(
        session.cnMst, QStringLiteral("SELECT PrdId FROM PrdMst WHERE PrdId = ?"), {prdId}, read);
    r.st.noteFailure(read);
    if (!found) {
        r.st.fail(UserMessage{QStringLiteral("Select Product For Delete"),
                              masters::kTitleValidationLower, MsgIcon::Information});
        r.outcome = DeleteOutcome::Refused;
        return r;
    }
    if (prompter.message(masters::kAreYouSureDelete, masters::kTitleConfirm, MsgIcon::Question,
                         MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes) {
        r.outcome = DeleteOutcome::Cancelled;
        return r;
    }
    r.st.take(writeInTransaction(session.cnMst, [&](RowWriter& w, WriteResult& st) {
        // PrdMst goes last, after the rows that point to the product by its PrdId. The table name
        // is put into the text because a placeholder can stand only for a value; the id stays
        // bound. A failed statement returns at once with st failed, and the remaining tables are
        // not touched.
        for (const QString& table : {QStringLiteral("PrdDetFld"), QStringLiteral("PrdSource"),
                                     QStringLiteral("PrdPack"), QStringLiteral("PrdMst")})
            if (!w.exec(QStringLiteral("DELETE FROM %1 WHERE PrdId = ?").arg(table), {prdId}, st))
                return;
    }));
    r.outcome = r.st ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
    return r;
}

// The join drops a product whose sub group row is missing, so an unknown id and a product without
// its sub group both give nullopt. The search goes by product id alone, without regard to the
// company.
std::optional<ProductPlace> FindProductPlace(const Session& session, long long prdId) {
    QSqlQuery q =
        runQuery(session.cnMst,
                 QStringLiteral("SELECT g.PrdGrpMnId, p.PrdGrpId FROM PrdMst p "
                                "JOIN PrdGrpMst g ON g.PrdGrpId = p.PrdGrpId WHERE p.PrdId = ?"),
                 {prdId});
    if (!q.next()) return std::nullopt;
    return ProductPlace{q.value(0).toLongLong(), q.value(1).toLongLong()};
}

QString GroupCodeOf(const Session& session, long long groupId, WriteResult& st) {
    return GetSqlText(session.cnMst,
                      QStringLiteral("SELECT PrdGrpCode FROM PrdGrpMst WHERE PrdGrpId = ?"),
                      {groupId}, st);
}

}  // namespace hal
