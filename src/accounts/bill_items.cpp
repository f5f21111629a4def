#include "accounts/bill_items.h"

#include "core/query.h"
#include "printing/text_primitives.h"

namespace hal {

namespace {


// The key of one document's records on one account (any side).
const QString kDocKey = QStringLiteral(
    "NewId = ? AND OldId = ? AND COALESCE(LocId, 0) = ? AND DocId = ? AND "
    "UPPER(TRIM(COALESCE(DocPref, ''))) = ? AND DocNo = ? AND ActId = ?");

QVariantList docKey(int newId, int oldId, int locId, int docId, const QString& pref,
                    long long docNo, long long actId) {
    return {newId, oldId, locId, docId, storedText(pref.trimmed().toUpper()), docNo, actId};
}

QVariantList docKey(const BillWiseDoc& d) {
    return docKey(d.newId, d.oldId, d.locId, d.docId, d.docPref, d.docNo, d.actId);
}

// Gives an adjusted amount back to the adjusting document: its own item on
// the account grows, or a new one is made from the adjustment's key.
bool returnAdjustment(RowWriter& year, const QVariantList& adj, const QString& droppedExt,
                      WriteResult& st) {
    // adj: NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate,
    // File1Id, GrpId, ActId, ActEffect, AdjAmt, AgA2Ext
    const Money adjusted = Money::fromVariant(adj[12]);
    const auto own = year.firstRow(
        QStringLiteral("SELECT AgA1Id, DocAmt FROM AgA1 WHERE ") + kDocKey,
        docKey(adj[0].toInt(), adj[1].toInt(), adj[2].toInt(), adj[3].toInt(), adj[4].toString(),
               adj[5].toLongLong(), adj[10].toLongLong()),
        st);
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
        .set(QStringLiteral("AgA1Ext"), ItemMarker(droppedExt.left(8)) + adj[13].toString());
    return year.insertRow(QStringLiteral("AgA1"), item, st);
}

}  // namespace

QString ItemMarker(const QString& text) {
    return AlignText(8, text.trimmed(), kAlignLeft);
}

long long AccountGroupOf(const QSqlDatabase& cnMst, long long actId) {
    return qint64(GetSqlNumber(cnMst, QStringLiteral("SELECT ActGrpId FROM ActMst WHERE ActId = ?"),
                               {actId}));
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
        const auto ext = year.firstRow(
            QStringLiteral("SELECT COALESCE(AgA1Ext, '') FROM AgA1 WHERE AgA1Id = ?"), {itemId}, st);
        if (!st) return false;
        const QString droppedExt = ext ? (*ext)[0].toString() : QString();
        const auto adjustments = year.column(
            QStringLiteral("SELECT AgA2Id FROM AgA2 WHERE AgA1Id = ? ORDER BY AgA2Id"), {itemId},
            st);
        if (!st) return false;
        for (const QVariant& adjId : adjustments) {
            const auto adj = year.firstRow(
                QStringLiteral("SELECT NewId, OldId, COALESCE(LocId, 0), DocId, "
                               "COALESCE(DocPref, ''), DocNo, DocDate, DueDate, File1Id, GrpId, "
                               "ActId, ActEffect, AdjAmt, COALESCE(AgA2Ext, '') "
                               "FROM AgA2 WHERE AgA2Id = ?"),
                {adjId}, st);
            if (!st) return false;
            if (adj && !returnAdjustment(year, *adj, droppedExt, st)) return false;
            if (!year.exec(QStringLiteral("DELETE FROM AgA2 WHERE AgA2Id = ?"), {adjId}, st))
                return false;
        }
        if (!year.exec(QStringLiteral("DELETE FROM AgA1 WHERE AgA1Id = ?"), {itemId}, st))
            return false;
    }
    return true;
}

bool SaveOnAccount(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                   WriteResult& st) {
    if (doc.amount.isZero()) return true;
    const auto own = year.firstRow(
        QStringLiteral("SELECT AgA1Id, COALESCE(AgA1Ext, '') FROM AgA1 WHERE ") + kDocKey +
            QStringLiteral(" AND TRIM(ActEffect) = ?"),
        docKey(doc) << doc.ownEffect.trimmed(), st);
    if (!st) return false;
    RowValues item;
    item.set(QStringLiteral("NewId"), doc.newId)
        .set(QStringLiteral("OldId"), doc.oldId)
        .set(QStringLiteral("LocId"), doc.locId)
        .set(QStringLiteral("DocId"), doc.docId)
        .set(QStringLiteral("DocPref"), storedText(doc.docPref))
        .set(QStringLiteral("DocNo"), doc.docNo)
        .set(QStringLiteral("DocDate"), doc.docDate)
        .set(QStringLiteral("DueDate"), doc.dueDate)
        .set(QStringLiteral("File1Id"), doc.file1Id)
        .set(QStringLiteral("GrpId"), AccountGroupOf(cnMst, doc.actId))
        .set(QStringLiteral("ActId"), doc.actId)
        .set(QStringLiteral("ActEffect"), doc.ownEffect)
        .set(QStringLiteral("DocAmt"), doc.amount)
        .set(QStringLiteral("DocRmk"), storedText({}))
        .set(QStringLiteral("AgA1Ext"), ItemMarker(own ? (*own)[1].toString().left(8) : QString()));
    if (own)
        return year.updateRow(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), (*own)[0], item,
                              st);
    const long long id = year.nextKey(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), st);
    if (!st) return false;
    item.set(QStringLiteral("AgA1Id"), id);
    return year.insertRow(QStringLiteral("AgA1"), item, st);
}

bool PopGrid(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc, PopGridMode mode,
             WriteResult& st) {
    switch (mode) {
        case PopGridMode::Dropped:
            return DropAccountAdjustments(year, doc, st);
        case PopGridMode::NewDocument:
            break;
    }
    return SaveOnAccount(year, cnMst, doc, st);
}

}  // namespace hal
