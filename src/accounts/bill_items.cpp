#include "accounts/bill_items.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "core/query.h"
#include "core/save_failure.h"
#include "platform/raw_rows.h"
#include "printing/text_primitives.h"
#include "store/postings.h"

namespace hal {

namespace {

// The key of one document's records on one account (any side), on the
// columns of the table named by `alias` (with its dot) or of the only one.
QString docKeyOn(const QString& alias) {
    return QStringLiteral(
               "%1NewId = ? AND %1OldId = ? AND COALESCE(%1LocId, 0) = ? AND "
               "%1DocId = ? AND UPPER(TRIM(COALESCE(%1DocPref, ''))) = ? AND "
               "%1DocNo = ? AND %1ActId = ?")
        .arg(alias);
}
const QString kDocKey = docKeyOn({});

QVariantList docKey(int newId, int oldId, int locId, int docId, const QString& pref,
                    long long docNo, long long actId) {
    return {newId, oldId, locId, docId, storedText(pref.trimmed().toUpper()), docNo, actId};
}

QVariantList docKey(const BillWiseDoc& d) {
    return docKey(d.newId, d.oldId, d.locId, d.docId, d.docPref, d.docNo, d.actId);
}

// The columns that name the document, its dates and its side on the
// account, as its own item and its adjustments carry them.
RowValues documentColumns(const QSqlDatabase& cnMst, const BillWiseDoc& doc, WriteResult& st) {
    RowValues row;
    row.set(QStringLiteral("LocId"), doc.locId)
        .set(QStringLiteral("DocId"), doc.docId)
        .set(QStringLiteral("DocPref"), storedText(doc.docPref))
        .set(QStringLiteral("DocNo"), doc.docNo)
        .set(QStringLiteral("DocDate"), doc.docDate)
        .set(QStringLiteral("DueDate"), doc.dueDate)
        .set(QStringLiteral("File1Id"), doc.file1Id)
        .set(QStringLiteral("GrpId"),
             doc.grpId > 0 ? doc.grpId : AccountGroupOf(cnMst, doc.actId, st))
        .set(QStringLiteral("ActId"), doc.actId)
        .set(QStringLiteral("ActEffect"), doc.ownEffect);
    return row;
}

// Gives an adjusted amount back to the adjusting document: its own item on
// the account grows, or a new one is made from the adjustment's key.
// The columns of an adjustment that returnAdjustment reads, in its order.
const QString kAdjustmentColumns = QStringLiteral(
    "NewId, OldId, COALESCE(LocId, 0), DocId, COALESCE(DocPref, ''), DocNo, DocDate, DueDate, "
    "File1Id, GrpId, ActId, ActEffect, AdjAmt, COALESCE(AgA2Ext, '')");

// An adjustment made against an item: its key and its kAdjustmentColumns.
struct Adjustment {
    QVariant id;
    QVariantList columns;
};

// The adjustments made against an item, in the order they were made.
QList<Adjustment> adjustmentsAgainst(RowWriter& year, const QVariant& itemId, WriteResult& st) {
    QList<Adjustment> out;
    QSqlQuery* q = year.run(QStringLiteral("SELECT AgA2Id, ") + kAdjustmentColumns +
                                QStringLiteral(" FROM AgA2 WHERE AgA1Id = ? ORDER BY AgA2Id"),
                            {itemId}, st);
    if (!q) return out;
    const int columns = q->record().count();
    while (q->next()) {
        Adjustment a;
        a.id = q->value(0);
        for (int i = 1; i < columns; ++i) a.columns << q->value(i);
        out << a;
    }
    q->finish();
    return out;
}

// adj: the kAdjustmentColumns of the row. `amount` goes back (the whole
// adjustment when a drop returns it); the adjusting document's item is found
// by its key, and by its side too when sameSide is set; a new item is marked
// with `ext`.
bool returnAdjustment(RowWriter& year, const QVariantList& adj, Money amount, const QString& ext,
                      bool sameSide, WriteResult& st) {
    const Money adjusted = amount;
    QVariantList key = docKey(adj[0].toInt(), adj[1].toInt(), adj[2].toInt(), adj[3].toInt(),
                              adj[4].toString(), adj[5].toLongLong(), adj[10].toLongLong());
    QString where = QStringLiteral("SELECT AgA1Id, DocAmt FROM AgA1 WHERE ") + kDocKey;
    if (sameSide) {
        where += QStringLiteral(" AND TRIM(ActEffect) = ?");
        key << adj[11].toString().trimmed();
    }
    const auto own = year.firstRow(where, key, st);
    if (!st) return false;
    if (own) {
        RowValues grow;
        grow.set(QStringLiteral("DocAmt"), Money::fromVariant((*own)[1]) + adjusted);
        return year.updateRow(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), (*own)[0], grow,
                              st);
    }
    const long long id = year.nextKey(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), st);
    if (!st) return false;
    RowValues item;
    item.set(QStringLiteral("AgA1Id"), id)
        .set(QStringLiteral("NewId"), adj[0])
        .set(QStringLiteral("OldId"), adj[1])
        .set(QStringLiteral("LocId"), adj[2])
        .set(QStringLiteral("DocId"), adj[3])
        .set(QStringLiteral("DocPref"), adj[4].toString())
        .set(QStringLiteral("DocNo"), adj[5])
        .set(QStringLiteral("DocDate"), adj[6])
        .set(QStringLiteral("DueDate"), adj[7])
        .set(QStringLiteral("File1Id"), adj[8])
        .set(QStringLiteral("GrpId"), adj[9])
        .set(QStringLiteral("ActId"), adj[10])
        .set(QStringLiteral("ActEffect"), adj[11].toString())
        .set(QStringLiteral("DocAmt"), adjusted)
        .set(QStringLiteral("DocRmk"), storedText({}))
        .set(QStringLiteral("AgA1Ext"), ext);
    return year.insertRow(QStringLiteral("AgA1"), item, st);
}

}  // namespace

QString ItemMarker(const QString& text) {
    return AlignText(8, text.trimmed(), kAlignLeft);
}

long long AccountGroupOf(const QSqlDatabase& cnMst, long long actId, WriteResult& st) {
    // Kept prepared: every save of a party's document asks it.
    const std::shared_ptr<QSqlQuery> q =
        runKept(cnMst, QStringLiteral("SELECT ActGrpId FROM ActMst WHERE ActId = ?"), {actId});
    if (!q->isActive()) {
        if (st) st.fail(DbError::from(q->lastError(), cnMst));
        return 0;
    }
    const long long group = q->next() ? qint64(ZTISNullNum(q->value(0))) : 0;
    q->finish();
    return group;
}

Money AdjustedAgainst(RowWriter& year, long long agA1Id, WriteResult& st) {
    const auto row = year.firstRow(
        QStringLiteral("SELECT COALESCE(SUM(AdjAmt), 0) FROM AgA2 WHERE AgA1Id = ?"), {agA1Id}, st);
    return row ? Money::fromVariant((*row)[0]) : Money();
}

bool DropAccountAdjustments(RowWriter& year, const BillWiseDoc& doc, WriteResult& st) {
    const QVariantList key = docKey(doc);
    if (!year.exec(QStringLiteral("DELETE FROM AgA2 WHERE ") + kDocKey, key, st)) return false;
    const auto items = year.column(QStringLiteral("SELECT AgA1Id FROM AgA1 WHERE ") + kDocKey +
                                       QStringLiteral(" ORDER BY AgA1Id"),
                                   key, st);
    if (!st) return false;
    for (const QVariant& itemId : items) {
        const auto ext =
            year.firstRow(QStringLiteral("SELECT COALESCE(AgA1Ext, '') FROM AgA1 WHERE AgA1Id = ?"),
                          {itemId}, st);
        if (!st) return false;
        const QString droppedExt = ext ? (*ext)[0].toString() : QString();
        const QList<Adjustment> adjustments = adjustmentsAgainst(year, itemId, st);
        if (!st) return false;
        for (const Adjustment& a : adjustments) {
            const QVariantList& adj = a.columns;
            if (!returnAdjustment(year, adj, Money::fromVariant(adj[12]),
                                  ItemMarker(droppedExt.left(8)) + adj[13].toString(), false, st))
                return false;
            if (!year.exec(QStringLiteral("DELETE FROM AgA2 WHERE AgA2Id = ?"), {a.id}, st))
                return false;
        }
        if (!year.exec(QStringLiteral("DELETE FROM AgA1 WHERE AgA1Id = ?"), {itemId}, st))
            return false;
    }
    return true;
}

namespace {

// The document's own item on the account, written with the whole amount:
// over `ownId` when it has one (its marker kept), else as a new item.
bool writeOwnItem(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                  const QVariant& ownId, const QString& ownExt, WriteResult& st) {
    RowValues item = documentColumns(cnMst, doc, st);
    item.set(QStringLiteral("NewId"), doc.newId)
        .set(QStringLiteral("OldId"), doc.oldId)
        .set(QStringLiteral("DocAmt"), doc.amount)
        .set(QStringLiteral("DocRmk"), storedText({}))
        .set(QStringLiteral("AgA1Ext"), ItemMarker(ownExt.left(8)));
    if (ownId.isValid())
        return year.updateRow(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), ownId, item, st);
    const long long id = year.nextKey(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), st);
    if (!st) return false;
    item.set(QStringLiteral("AgA1Id"), id);
    return year.insertRow(QStringLiteral("AgA1"), item, st);
}

}  // namespace

bool SaveOnAccount(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                   WriteResult& st) {
    if (doc.amount.isZero()) return true;
    const auto own =
        year.firstRow(QStringLiteral("SELECT AgA1Id, COALESCE(AgA1Ext, '') FROM AgA1 WHERE ") +
                          kDocKey + QStringLiteral(" AND TRIM(ActEffect) = ?"),
                      docKey(doc) << doc.ownEffect.trimmed(), st);
    if (!st) return false;
    return own ? writeOwnItem(year, cnMst, doc, (*own)[0], (*own)[1].toString(), st)
               : writeOwnItem(year, cnMst, doc, QVariant(), QString(), st);
}

namespace {

// The document's own item on the account: its key and its own side.
std::optional<QVariantList> ownItem(RowWriter& year, const BillWiseDoc& doc, WriteResult& st) {
    return year.firstRow(QStringLiteral("SELECT AgA1Id, DocAmt, COALESCE(AgA1Ext, '') FROM AgA1 "
                                        "WHERE ") +
                             kDocKey + QStringLiteral(" AND TRIM(ActEffect) = ? ORDER BY AgA1Id"),
                         docKey(doc) << doc.ownEffect.trimmed(), st);
}

// One row of the re-adjustment: an item the document may settle.
struct AdjustRow {
    long long agA1Id = 0;
    long long agA2Id = 0;  // the document's saved adjustment of it; 0 when none
    Money pending;         // what the item leaves to settle, this document's share included
    Money saved;           // the saved adjustment
    Money adjusted;        // the new adjustment
};

// The new adjustments of a document go in together, under keys counted up
// from the table's largest: the rows of one save differ only in the item
// they settle, its key and the amount.
struct NewAdjustments {
    QStringList columns;
    QVariantList values;
    int keyAt = 0;  // the key's place among the columns
};

// Writes one row of the re-adjustment: a saved adjustment updated, or
// deleted when it settles nothing now; a new one is added to `added`.
// `document`: the columns that name the document.
bool writeAdjustment(RowWriter& year, const RowValues& document, const BillWiseDoc& doc,
                     const AdjustRow& r, NewAdjustments& added, WriteResult& st) {
    if (r.adjusted.isZero()) {
        return r.agA2Id == 0 ||
               year.exec(QStringLiteral("DELETE FROM AgA2 WHERE AgA2Id = ?"), {r.agA2Id}, st);
    }
    if (r.agA2Id > 0) {
        RowValues row = document;
        row.set(QStringLiteral("AgA2Ext"), storedText({}))
            .set(QStringLiteral("DocAmt"), doc.amount)
            .set(QStringLiteral("AdjAmt"), r.adjusted);
        return year.updateRow(QStringLiteral("AgA2"), QStringLiteral("AgA2Id"), r.agA2Id, row, st);
    }
    if (added.columns.isEmpty()) {
        added.columns = document.columns();
        added.keyAt = int(added.columns.size()) + 3;
        added.columns << QStringLiteral("AgA2Ext") << QStringLiteral("DocAmt")
                      << QStringLiteral("AdjAmt") << QStringLiteral("AgA2Id")
                      << QStringLiteral("AgA1Id") << QStringLiteral("NewId")
                      << QStringLiteral("OldId");
    }
    added.values << document.values();
    added.values << QVariant(storedText({})) << doc.amount.toVariant() << r.adjusted.toVariant()
                 << QVariant() << QVariant(r.agA1Id) << QVariant(doc.newId) << QVariant(doc.oldId);
    return true;
}

bool insertAdjustments(RowWriter& year, NewAdjustments& added, WriteResult& st) {
    if (added.columns.isEmpty()) return st.ok;
    const int width = int(added.columns.size());
    long long id = year.nextKey(QStringLiteral("AgA2"), QStringLiteral("AgA2Id"), st);
    if (!st) return false;
    for (qsizetype at = added.keyAt; at < added.values.size(); at += width)
        added.values[at] = QVariant(id++);
    return year.insertRows(QStringLiteral("AgA2"), added.columns, added.values, st);
}

// The account's other open items, oldest first, after the rows already listed.
bool addOpenItems(RowWriter& year, const BillWiseDoc& doc, QList<AdjustRow>& rows,
                  WriteResult& st) {
    QSqlQuery* open = year.run(
        QStringLiteral("SELECT I.AgA1Id, I.DocAmt - (SELECT COALESCE(SUM(X.AdjAmt), 0) FROM AgA2 X "
                       "WHERE X.AgA1Id = I.AgA1Id) FROM AgA1 I WHERE I.ActId = ? AND "
                       "TRIM(I.ActEffect) = ? AND I.NewId = ? AND I.OldId = ? "
                       "ORDER BY I.DocDate, I.AgA1Id"),
        {doc.actId, doc.oppositeEffect.trimmed(), doc.newId, doc.oldId}, st);
    if (!open) return false;
    while (open->next()) {
        const long long id = open->value(0).toLongLong();
        const Money pending = Money::fromVariant(open->value(1));
        if (pending <= Money()) continue;
        bool listed = false;
        for (const AdjustRow& r : rows) listed = listed || r.agA1Id == id;
        if (!listed) rows.append({id, 0, pending, Money(), Money()});
    }
    open->finish();
    return true;
}

bool storeAdjustments(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                      const std::optional<QVariantList>& own, Money adjustedByOthers, Money before,
                      const QList<AdjustRow>& rows, WriteResult& st);

}  // namespace

bool SaveNegative(RowWriter& year, const BillWiseDoc& doc, WriteResult& st) {
    const auto own = ownItem(year, doc, st);
    if (!st) return false;
    if (own) {
        const long long ownId = (*own)[0].toLongLong();
        Money remaining = doc.amount;
        const QList<Adjustment> adjustments = adjustmentsAgainst(year, ownId, st);
        if (!st) return false;
        for (const Adjustment& a : adjustments) {
            const QVariantList* adj = &a.columns;
            const QVariant& adjId = a.id;
            const Money amount = Money::fromVariant((*adj)[12]);
            if (amount < remaining) {
                remaining -= amount;
                continue;
            }
            const Money excess = amount - remaining;
            if (!excess.isZero() &&
                !returnAdjustment(year, *adj, excess, ItemMarker((*adj)[13].toString().left(8)),
                                  true, st))
                return false;
            RowValues kept;
            kept.set(QStringLiteral("AdjAmt"), remaining);
            if (!year.updateRow(QStringLiteral("AgA2"), QStringLiteral("AgA2Id"), adjId, kept, st))
                return false;
            remaining = Money();
        }
        if (!year.exec(QStringLiteral("DELETE FROM AgA2 WHERE AgA1Id = ? AND AdjAmt = 0"), {ownId},
                       st))
            return false;
        RowValues amount;
        amount.set(QStringLiteral("DocAmt"), doc.amount);
        if (!year.updateRow(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), ownId, amount, st))
            return false;
    }
    return year.exec(QStringLiteral("DELETE FROM AgA2 WHERE ") + kDocKey +
                         QStringLiteral(" AND TRIM(ActEffect) = ?"),
                     docKey(doc) << doc.ownEffect.trimmed(), st);
}

bool ReadjustDocument(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                      WriteResult& st, bool otherItems) {
    const auto own = ownItem(year, doc, st);
    if (!st) return false;
    const Money adjustedByOthers =
        own ? AdjustedAgainst(year, (*own)[0].toLongLong(), st) : Money();
    if (!st) return false;
    if (doc.amount < adjustedByOthers) return SaveNegative(year, doc, st);

    // The document's saved adjustments first, then the other open items by date.
    QList<AdjustRow> rows;
    Money before = own ? Money::fromVariant((*own)[1]) : Money();
    QSqlQuery* saved = year.run(
        QStringLiteral("SELECT A.AgA2Id, A.AgA1Id, A.AdjAmt, I.DocAmt, "
                       "(SELECT COALESCE(SUM(X.AdjAmt), 0) FROM AgA2 X WHERE X.AgA1Id = A.AgA1Id) "
                       "FROM AgA2 A LEFT JOIN AgA1 I ON I.AgA1Id = A.AgA1Id WHERE ") +
            docKeyOn(QStringLiteral("A.")) +
            QStringLiteral(" AND TRIM(A.ActEffect) = ? ORDER BY A.DocDate, A.AgA2Id"),
        docKey(doc) << doc.ownEffect.trimmed(), st);
    if (!saved) return false;
    while (saved->next()) {
        AdjustRow r;
        r.agA2Id = saved->value(0).toLongLong();
        r.agA1Id = saved->value(1).toLongLong();
        r.saved = Money::fromVariant(saved->value(2));
        r.pending =
            Money::fromVariant(saved->value(3)) - Money::fromVariant(saved->value(4)) + r.saved;
        before += r.saved;
        rows.append(r);
    }
    saved->finish();
    if (otherItems && !addOpenItems(year, doc, rows, st)) return false;

    // Auto Adjust: first to last, what the others left of the amount.
    Money remaining = doc.amount - adjustedByOthers;
    for (AdjustRow& r : rows) {
        if (remaining <= Money()) break;
        r.adjusted = std::min(remaining, r.pending);
        remaining -= r.adjusted;
    }
    return storeAdjustments(year, cnMst, doc, own, adjustedByOthers, before, rows, st);
}

namespace {

// Stores a document's adjustments, then its own item at what is left on
// account plus what others adjusted against it. `before` is the own item's
// amount plus the document's saved adjustments, as they stand.
bool storeAdjustments(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                      const std::optional<QVariantList>& own, Money adjustedByOthers, Money before,
                      const QList<AdjustRow>& rows, WriteResult& st) {
    Money giveUp = before - doc.amount;
    Money adjustedTotal;
    // The columns that name the document are the same on every row: read once.
    std::optional<RowValues> document;
    NewAdjustments added;
    for (const AdjustRow& r : rows) {
        if (!document && !r.adjusted.isZero()) {
            document = documentColumns(cnMst, doc, st);
            if (!st) return false;
        }
        if (!writeAdjustment(year, document ? *document : RowValues(), doc, r, added, st))
            return false;
        giveUp += r.adjusted - r.saved;
        adjustedTotal += r.adjusted;
    }
    if (!insertAdjustments(year, added, st)) return false;
    const Money onAccount = doc.amount - adjustedByOthers - adjustedTotal;
    if (own) {
        const Money left = Money::fromVariant((*own)[1]) - giveUp;
        if (left.isZero())
            return year.exec(QStringLiteral("DELETE FROM AgA1 WHERE AgA1Id = ?"), {(*own)[0]}, st);
        RowValues item;
        if (onAccount > Money()) {
            // Something stays on account: the item is the document's again,
            // with its date, due date and header as saved now.
            item = documentColumns(cnMst, doc, st);
            if (!st) return false;
            item.set(QStringLiteral("DocRmk"), storedText({}))
                .set(QStringLiteral("AgA1Ext"), ItemMarker((*own)[2].toString().left(8)));
        }
        item.set(QStringLiteral("DocAmt"), left);
        return year.updateRow(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), (*own)[0], item,
                              st);
    }
    if (onAccount <= Money()) return true;
    // It had no own item, and the adjustments written here made none.
    BillWiseDoc rest = doc;
    rest.amount = onAccount;
    return writeOwnItem(year, cnMst, rest, QVariant(), QString(), st);
}

// The key of a document's records on an account as kDocKey matches it (less
// the company, year and account), from the values it binds.
QString snapshotKey(long long locId, long long docId, const QString& pref, long long docNo) {
    return QString::number(locId) + QLatin1Char('|') + QString::number(docId) + QLatin1Char('|') +
           QString::number(docNo) + QLatin1Char('|') + pref;
}

// An account's condition, or none for the whole company year.
QString onAccount(const QString& alias, long long actId, QVariantList& values) {
    if (actId == 0) return {};
    values << actId;
    return QStringLiteral(" AND %1ActId = ?").arg(alias);
}

}  // namespace

QString BillWiseSnapshot::keyOf(const BillWiseDoc& doc) {
    const QVariantList k = docKey(doc);
    return snapshotKey(k[2].toLongLong(), k[3].toLongLong(), k[4].toString(), k[5].toLongLong());
}

bool BillWiseSnapshot::read(RowWriter& year, int newId, int oldId, const QString& ownEffect,
                            WriteResult& st) {
    ready_ = false;
    accounts_.clear();
    stale_.clear();
    newId_ = newId;
    oldId_ = oldId;
    ownEffect_ = ownEffect.trimmed();
    if (ownEffect_ == kDebit)
        otherEffect_ = kCredit;
    else if (ownEffect_ == kCredit)
        otherEffect_ = kDebit;
    else
        return true;  // a side the snapshot does not know: every document is re-adjusted
    RawRows cross(year.db(), QStringLiteral("SELECT 1 FROM AgA2 A JOIN AgA1 I ON I.AgA1Id = "
                                            "A.AgA1Id WHERE I.ActId IS NOT A.ActId LIMIT 1"));
    crossAccount_ = cross.next();
    if (!cross.ok()) {
        st.fail(cross.error());
        return false;
    }
    if (!readAccounts(year, 0, st)) return false;
    ready_ = true;
    return true;
}

// Reads the items of one account (or of all when actId is 0) as
// ReadjustDocument finds them.
bool BillWiseSnapshot::readAccounts(RowWriter& year, long long actId, WriteResult& st) {
    if (actId != 0) accounts_.remove(actId);
    {
        // Own items: the first of each key by AgA1Id. A key column that is not
        // a whole number never equals the bound one, so such an item is left out.
        QVariantList values{newId_, oldId_, ownEffect_};
        const QString account = onAccount(QStringLiteral("I."), actId, values);
        RawRows q(year.db(),
                  QStringLiteral(
                      "SELECT I.ActId, COALESCE(I.LocId, 0), I.DocId, "
                      "UPPER(TRIM(COALESCE(I.DocPref, ''))), I.DocNo, I.AgA1Id, "
                      "typeof(I.DocAmt) = 'real', I.DocAmt, "
                      "(SELECT COALESCE(SUM(X.AdjAmt), 0) FROM AgA2 X WHERE X.AgA1Id = I.AgA1Id), "
                      "typeof(COALESCE(I.LocId, 0)) = 'integer' AND typeof(I.DocId) = 'integer' "
                      "AND typeof(I.DocNo) = 'integer' AND typeof(I.ActId) = 'integer' "
                      "FROM AgA1 I WHERE I.NewId = ? AND I.OldId = ? AND TRIM(I.ActEffect) = ?") +
                      account + QStringLiteral(" ORDER BY I.AgA1Id"),
                  values);
        while (q.next()) {
            if (q.int64(9) == 0) continue;
            Account& a = accounts_[q.int64(0)];
            const QString key = snapshotKey(q.int64(1), q.int64(2), q.text(3), q.int64(4));
            if (a.own.contains(key)) continue;
            OwnItem item;
            item.id = q.int64(5);
            item.amountStored = q.int64(6) != 0;
            item.amount = q.real(7);
            item.adjustedByOthers = Money::fromDouble(q.real(8));
            a.own.insert(key, item);
        }
        if (!q.ok()) {
            st.fail(q.error());
            return false;
        }
    }
    {
        // The documents with saved adjustments; a key read loosely only
        // counts more documents as having them.
        QVariantList values{newId_, oldId_, ownEffect_};
        const QString account = onAccount(QStringLiteral("A."), actId, values);
        RawRows q(year.db(),
                  QStringLiteral("SELECT A.ActId, COALESCE(A.LocId, 0), A.DocId, "
                                 "UPPER(TRIM(COALESCE(A.DocPref, ''))), A.DocNo FROM AgA2 A "
                                 "WHERE A.NewId = ? AND A.OldId = ? AND TRIM(A.ActEffect) = ?") +
                      account,
                  values);
        while (q.next())
            accounts_[q.int64(0)].withAdjustments.insert(
                snapshotKey(q.int64(1), q.int64(2), q.text(3), q.int64(4)));
        if (!q.ok()) {
            st.fail(q.error());
            return false;
        }
    }
    {
        // The accounts with something open on the other side. A pending
        // amount of less than a paisa counts as open: the document is then
        // only re-adjusted when it need not be.
        QVariantList values{otherEffect_, newId_, oldId_};
        const QString account = onAccount(QStringLiteral("I."), actId, values);
        RawRows q(year.db(),
                  QStringLiteral("SELECT DISTINCT I.ActId FROM AgA1 I WHERE TRIM(I.ActEffect) = ? "
                                 "AND I.NewId = ? AND I.OldId = ?") +
                      account +
                      QStringLiteral(" AND I.DocAmt - (SELECT COALESCE(SUM(X.AdjAmt), 0) FROM "
                                     "AgA2 X WHERE X.AgA1Id = I.AgA1Id) > 0"),
                  values);
        while (q.next()) accounts_[q.int64(0)].openOtherSide = true;
        if (!q.ok()) {
            st.fail(q.error());
            return false;
        }
    }
    if (actId != 0) accounts_[actId];  // read, even when it holds nothing
    stale_.remove(actId);
    return true;
}

bool BillWiseSnapshot::leavesAsItIs(RowWriter& year, const BillWiseDoc& doc, WriteResult& st) {
    if (!ready_ || doc.newId != newId_ || doc.oldId != oldId_ ||
        doc.ownEffect.trimmed() != ownEffect_ || doc.oppositeEffect.trimmed() != otherEffect_)
        return false;
    if (stale_.contains(doc.actId) && !readAccounts(year, doc.actId, st)) return false;
    const Account a = accounts_.value(doc.actId);
    const QString key = keyOf(doc);
    if (a.written.contains(key) || a.withAdjustments.contains(key)) return false;
    const auto own = a.own.constFind(key);
    if (own == a.own.constEnd()) return doc.amount <= Money();  // else it goes on account
    // Kept whole: the own item is written again at the amount, less nothing.
    if (doc.amount < own->adjustedByOthers || doc.amount.isZero()) return false;
    if (a.openOtherSide && doc.amount > own->adjustedByOthers) return false;
    return own->amountStored && own->amount == doc.amount.toDouble();
}

void BillWiseSnapshot::written(const BillWiseDoc& doc) {
    if (!ready_) return;
    auto it = accounts_.find(doc.actId);
    if (it == accounts_.end()) it = accounts_.insert(doc.actId, Account{});
    const QString key = keyOf(doc);
    // Without saved adjustments and within what others adjusted, the
    // re-adjustment writes the document's own item and adjusts the other
    // side's open items further: what is open there only shrinks.
    const auto own = it->own.constFind(key);
    const bool simple =
        !it->written.contains(key) && !it->withAdjustments.contains(key) &&
        (own == it->own.constEnd() ? doc.amount >= Money() : doc.amount >= own->adjustedByOthers);
    if (simple) {
        it->written.insert(key);
        return;
    }
    if (crossAccount_) {
        ready_ = false;  // it may have written on any account
        return;
    }
    stale_.insert(doc.actId);
}

namespace {

thread_local const BillWiseAnswers* currentAnswers = nullptr;

// The failure of the dialog's save in the words the clerk is given: a lock
// of another copy as a collision, any other error with its description.
void reportBillWiseFailure(WriteResult& st) {
    if (st || st.report || !st.refusal.isEmpty() || st.deletedMeanwhile) return;
    if (st.error.isConcurrency()) {
        st.report = UserMessage{kBillWiseBusyMessage, kBillWiseBusyTitle, MsgIcon::Information};
        return;
    }
    st.report = SaveTroubleMessage(st.error);
    if (st.report) return;
    st.report = UserMessage{QStringLiteral("(Saving bill wise): ") + st.error.description +
                                QLatin1Char(' ') + QString::number(st.error.number) +
                                QLatin1Char(' ') + st.error.source +
                                QStringLiteral("\r\rPlease save this bill after some time."),
                            kTitleInformative, MsgIcon::Exclamation};
}

bool collision(WriteResult& st) {
    st.fail(UserMessage{kBillWiseBusyMessage, kBillWiseBusyTitle, MsgIcon::Information});
    return false;
}

}  // namespace

const BillWiseChoice* BillWiseAnswers::find(long long actId, const QString& ownEffect) const {
    for (const BillWiseChoice& a : answers_)
        if (a.actId == actId && a.ownEffect.trimmed() == ownEffect.trimmed()) return &a;
    return nullptr;
}

BillWiseAnswerScope::BillWiseAnswerScope(const BillWiseAnswers& answers)
    : previous_(currentAnswers) {
    currentAnswers = &answers;
}

BillWiseAnswerScope::~BillWiseAnswerScope() {
    currentAnswers = previous_;
}

namespace {

// What is left to settle of each of the account's items `ids` on the side
// the document settles; an item gone or of another account or side is
// left out. Read several items to a statement, each found by its key (the
// account's other items are not looked at).
QHash<long long, Money> pendingOfItems(RowWriter& year, const BillWiseDoc& doc,
                                       const QList<long long>& ids, WriteResult& st) {
    QHash<long long, Money> out;
    constexpr int kItemsPerRead = 64;
    qsizetype from = 0;
    for (int per = kItemsPerRead; per >= 1 && st; per /= 2) {
        if (ids.size() - from < per) continue;
        QString sql = QStringLiteral(
            "SELECT I.AgA1Id, I.DocAmt - (SELECT COALESCE(SUM(X.AdjAmt), 0) FROM AgA2 X WHERE "
            "X.AgA1Id = I.AgA1Id) FROM AgA1 I WHERE +I.ActId = ? AND TRIM(I.ActEffect) = ? AND "
            "I.AgA1Id IN (?");
        for (int i = 1; i < per; ++i) sql += QStringLiteral(",?");
        sql += QLatin1Char(')');
        for (; from + per <= ids.size(); from += per) {
            QVariantList values{doc.actId, doc.oppositeEffect.trimmed()};
            for (int i = 0; i < per; ++i) values << ids[from + i];
            if (!year.eachRow(sql, values, st, [&](const RawRows& q) {
                    out.insert(q.int64(0), Money::fromDouble(q.real(1)));
                }))
                return out;
        }
    }
    return out;
}

// SaveAdjustments with the document's own item and what others adjusted
// against it as read in this transaction.
bool saveAnswer(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                const BillWiseChoice& answer, const std::optional<QVariantList>& own,
                Money adjustedByOthers, WriteResult& st) {
    // What others adjusted against the document changed since the dialog read it.
    if (adjustedByOthers != answer.adjustedByOthers) return collision(st);

    // The document's saved adjustments as they stand now.
    QHash<long long, Money> savedNow;
    Money before = own ? Money::fromVariant((*own)[1]) : Money();
    if (!year.eachRow(QStringLiteral("SELECT AgA2Id, AdjAmt FROM AgA2 WHERE ") + kDocKey +
                          QStringLiteral(" AND TRIM(ActEffect) = ?"),
                      docKey(doc) << doc.ownEffect.trimmed(), st, [&](const RawRows& q) {
                          const Money saved = Money::fromDouble(q.real(1));
                          savedNow.insert(q.int64(0), saved);
                          before += saved;
                      }))
        return false;
    QList<AdjustRow> rows;
    rows.reserve(answer.rows.size());
    QList<long long> settlingMore;  // the items settled further than saved
    Money adjustedTotal;
    for (const AdjustmentChoice& c : answer.rows) {
        if (c.adjusted.isNegative()) return collision(st);
        Money saved;
        if (c.agA2Id > 0) {
            // The saved adjustment must still be what the dialog showed.
            if (!savedNow.contains(c.agA2Id) || savedNow.value(c.agA2Id) != c.saved)
                return collision(st);
            saved = savedNow.take(c.agA2Id);
        }
        if (c.adjusted > saved) settlingMore << c.agA1Id;
        rows.append({c.agA1Id, c.agA2Id, c.pending, saved, c.adjusted});
        adjustedTotal += c.adjusted;
    }
    const QHash<long long, Money> pending = pendingOfItems(year, doc, settlingMore, st);
    if (!st) return false;
    for (const AdjustRow& r : rows) {
        if (r.adjusted <= r.saved) continue;
        // Another copy settled the item meanwhile, or it is gone.
        const auto item = pending.constFind(r.agA1Id);
        if (item == pending.constEnd() || *item + r.saved < r.adjusted) return collision(st);
    }
    // A saved adjustment the dialog did not show: the document changed meanwhile.
    if (!savedNow.isEmpty()) return collision(st);
    if (doc.amount - adjustedByOthers - adjustedTotal < Money()) {
        st.fail(UserMessage{kBillWiseNotAdjusted, QStringLiteral("Validation Message"),
                            MsgIcon::Information});
        return false;
    }
    return storeAdjustments(year, cnMst, doc, own, adjustedByOthers, before, rows, st);
}

}  // namespace

bool SaveAdjustments(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                     const BillWiseChoice& answer, WriteResult& st) {
    const auto own = ownItem(year, doc, st);
    if (!st) return false;
    const Money adjustedByOthers =
        own ? AdjustedAgainst(year, (*own)[0].toLongLong(), st) : Money();
    if (!st) return false;
    return saveAnswer(year, cnMst, doc, answer, own, adjustedByOthers, st);
}

bool RestoreOpenItem(RowWriter& year, long long agA2Id, WriteResult& st) {
    const auto adj = year.firstRow(QStringLiteral("SELECT ") + kAdjustmentColumns +
                                       QStringLiteral(" FROM AgA2 WHERE AgA2Id = ?"),
                                   {agA2Id}, st);
    if (!st) return false;
    if (!adj) return true;
    return returnAdjustment(year, *adj, Money::fromVariant((*adj)[12]),
                            ItemMarker({}) + (*adj)[13].toString(), true, st);
}

bool PopGrid(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc, PopGridMode mode,
             WriteResult& st) {
    const BillWiseChoice* answer = currentAnswers && mode != PopGridMode::Dropped
                                       ? currentAnswers->find(doc.actId, doc.ownEffect)
                                       : nullptr;
    if (answer) {
        // Edited below what others adjusted against it: SaveNegative, unseen.
        const auto own = ownItem(year, doc, st);
        if (!st) return false;
        const Money adjustedByOthers =
            own ? AdjustedAgainst(year, (*own)[0].toLongLong(), st) : Money();
        if (!st) return false;
        if (!answer->newDocument && doc.amount < adjustedByOthers)
            return SaveNegative(year, doc, st);
        if (!saveAnswer(year, cnMst, doc, *answer, own, adjustedByOthers, st)) {
            reportBillWiseFailure(st);
            return false;
        }
        return true;
    }
    switch (mode) {
        case PopGridMode::Dropped:
            return DropAccountAdjustments(year, doc, st);
        case PopGridMode::Edited:
            return ReadjustDocument(year, cnMst, doc, st, false);
        case PopGridMode::NewDocument:
            break;
    }
    return SaveOnAccount(year, cnMst, doc, st);
}

}  // namespace hal
