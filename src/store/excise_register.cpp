/*
 * Keeps two registers in step with a saved document. The EX1 rows are matched to the document's
 * lines, so that a row keeps its id where a line still claims it; the others are added or deleted.
 * The PrdEntDet movements are instead deleted and written anew on each save. The functions that
 * build register entries and movements only fill a RowValues and leave the writing to their
 * caller. A failure stops the work at once with st failed, but rows written before it are not
 * undone here, so the caller must then give up the whole save.
 */
#include "store/excise_register.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include "core/dockinds.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "store/docstore.h"

namespace hal {
namespace {

// The figures of a line's row; set in the order of `shape` (a row written
// before) when there is one.
RowValues figuresOf(const DocumentHeader& doc, long long partyId, const ExciseLine& l,
                    const ExciseRowRules& rules, const RowValues& shape) {
    // Sets just the figures that may change from save to save. The columns that identify a row,
    // such as ExSrNo and the document's number, are added by writeExciseRows for new rows only, so
    // an update does not touch them.
    RowValues v = shape.isEmpty() ? RowValues() : RowValues::alike(shape);
    v.set(QStringLiteral("ExDocDate"), doc.docDate)
        .set(QStringLiteral("ExActId"), QVariant(partyId))
        .set(QStringLiteral("ExQty"), l.qty)
        .set(QStringLiteral("ExUnitId"), QVariant(l.unitId))
        .set(QStringLiteral("Rate"), l.rate)
        .set(QStringLiteral("AssVal"), l.assVal)
        .set(QStringLiteral("ExRate"), l.exRate)
        .set(QStringLiteral("ExAmt"), l.duty)
        .set(QStringLiteral("ETRate"), l.cess1Rate)
        .set(QStringLiteral("ETAmt"), l.cess1Val)
        .set(QStringLiteral("HERate"), l.cess2Rate)
        .set(QStringLiteral("HEAmt"), l.cess2Val);
    // Left out here, IsPay is missing from an update, and a kept row retains the value it has.
    if (!rules.isPayOnAddOnly) v.set(QStringLiteral("IsPay"), rules.isPay);
    v.set(QStringLiteral("ExExt"), QStringLiteral(""));
    return v;
}

// The saved rows of the document by product, oldest first.
bool savedRows(DocStore& store, const DocumentHeader& doc, QHash<long long, QList<long long>>& rows,
               QList<long long>& all, WriteResult& st) {
    // Each id goes into two collections: `rows` hands out rows to lines product by product, and
    // `all` is what the final deletion checks. The order by Ex1Id is what makes the first id of a
    // product its oldest.
    QSqlQuery* q = store.run(QStringLiteral("Select Ex1Id, ExPrdId from EX1 where ExTrnId = ? And "
                                            "ExDocId = ? Order By Ex1Id"),
                             {doc.spId, doc.docId}, st);
    if (!q) return false;
    while (q->next()) {
        rows[q->value(1).toLongLong()] << q->value(0).toLongLong();
        all << q->value(0).toLongLong();
    }
    // Closes the read before the writes to the same table begin.
    q->finish();
    return true;
}

}  // namespace

// Works in three steps: each line claims a saved row and updates it or is collected as a new row,
// the new rows are inserted together, and the saved rows no line claimed are deleted. With no
// lines all the document's rows go.
bool writeExciseRows(DocStore& store, const DocumentHeader& doc, long long partyId,
                     const QList<ExciseLine>& lines, const ExciseRowRules& rules, WriteResult& st) {
    QHash<long long, QList<long long>> byProduct;
    QList<long long> saved;
    if (!savedRows(store, doc, byProduct, saved, st)) return false;
    // The ids that stand for a line; they keep a row from being claimed twice and from being
    // deleted at the end.
    QSet<long long> used;
    long long serial = 0;  // the register's next serial, read when first needed
    // The new rows take the register's next keys one after another, read
    // once, and go in together after the kept rows are rewritten: a row a
    // line adds is never one a later line would keep (its serial or its
    // product's saved rows tell them apart).
    long long nextId = 0;
    QStringList newColumns;
    QVariantList newValues;
    RowValues shape;  // the first new row, whose order the later rows follow
    for (int i = 0; i < lines.size(); ++i) {
        const ExciseLine& l = lines[i];
        const int srNo = i + 1;
        RowValues v = figuresOf(doc, partyId, l, rules, shape);
        long long kept = 0;
        // Product and position must both match. With products A, B and C saved at 1, 2 and 3,
        // removing B moves C to position 2: no saved row has C at 2, so C gets a new row and the
        // old rows of B and C are deleted.
        if (rules.serialIsLinePosition) {
            // A document with no saved row (a new one) has none to keep.
            if (!saved.isEmpty()) {
                auto row =
                    store.firstRow(QStringLiteral("Select Ex1Id from EX1 where ExTrnId = ? And "
                                                  "ExDocId = ? And ExPrdId = ? And ExSrNo = ?"),
                                   {doc.spId, doc.docId, l.prdId, srNo}, st);
                if (!st) return false;
                if (row && !used.contains((*row)[0].toLongLong())) kept = (*row)[0].toLongLong();
            }
        } else if (QList<long long>& rows = byProduct[l.prdId]; !rows.isEmpty()) {
            // Taking the row out of the list leaves the next one for the next line of that
            // product. With rows 11 and 14 saved and three such lines, the lines get 11, 14 and a
            // new row.
            kept = rows.takeFirst();
        }
        if (kept > 0) {
            used.insert(kept);
            if (!store.updateRow(QStringLiteral("EX1"), QStringLiteral("Ex1Id"), kept, v, st))
                return false;
            continue;
        }
        long long exSrNo = srNo;
        if (!rules.serialIsLinePosition) {
            // Read once and then counted up here, because the new rows are still waiting in
            // newValues and a second Max would not see them. If the largest serial is 40, two new
            // lines get 41 and 42.
            if (serial == 0)
                serial =
                    store.nextId(QStringLiteral("Select Max(ExSrNo) from EX1 where ExDocId = ?"),
                                 {doc.docId}, st);
            exSrNo = serial++;
        }
        if (nextId == 0) nextId = store.nextKey(QStringLiteral("EX1"), QStringLiteral("Ex1Id"), st);
        // Covers both reads above, the serial and the key, before either number is used.
        if (!st) return false;
        const long long id = nextId++;
        used.insert(id);
        v.set(QStringLiteral("Ex1Id"), QVariant(id))
            .set(QStringLiteral("NewId"), doc.newId)
            .set(QStringLiteral("OldId"), doc.oldId)
            .set(QStringLiteral("LocId"), doc.locId)
            .set(QStringLiteral("CostId"), 0)
            .set(QStringLiteral("DocType"), GetDocTypeCode(doc.docId))
            .set(QStringLiteral("ExSrNo"), QVariant(exSrNo))
            .set(QStringLiteral("ExDocId"), doc.docId)
            .set(QStringLiteral("ExTrnId"), QVariant(doc.spId))
            .set(QStringLiteral("ExDocPref"), doc.docPref)
            .set(QStringLiteral("ExDocNo"), QVariant(doc.docNo))
            .set(QStringLiteral("ExPrdId"), QVariant(l.prdId));
        // In this mode the column is set only on the way to an insert.
        if (rules.isPayOnAddOnly) v.set(QStringLiteral("IsPay"), rules.isPay);
        if (shape.isEmpty()) shape = v;
        // One insert takes one list of columns for all its rows, so a row with other columns first
        // sends off those collected so far.
        if (!newValues.isEmpty() && v.columns() != newColumns) {
            if (!store.insertRows(QStringLiteral("EX1"), newColumns, newValues, st)) return false;
            newValues.clear();
        }
        if (newValues.isEmpty()) newColumns = v.columns();
        newValues += v.values();
    }
    // The last batch; the loop sends one only when the columns change.
    if (!newValues.isEmpty() && !store.insertRows(QStringLiteral("EX1"), newColumns, newValues, st))
        return false;
    // Only ids read before the loop are looked at, so a row added just now cannot be deleted here.
    for (long long id : saved)
        if (!used.contains(id))
            if (!store.exec(QStringLiteral("Delete from EX1 where Ex1Id = ?"), {id}, st))
                return false;
    return true;
}

// `e` is a copy: the caller's row stays as it was, and columns not set here keep what `e` brought.
// PrdEntId is not among those set; a new entry gets it from setNewRegisterEntry.
RowValues registerEntryOf(long long prdId, const QString& entryNo, const QString& pageNo,
                          const QString& ext3, const QString& ext4, const QDate& today,
                          RowValues e) {
    // The texts are kept as typed; one left empty is an empty text, not Null.
    const auto typed = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
    e.set(QStringLiteral("PrdId"), QVariant(prdId))
        .set(QStringLiteral("RgEntNo"), typed(entryNo))
        .set(QStringLiteral("RgPgNo"), typed(pageNo))
        .set(QStringLiteral("PrdExt3"), typed(ext3))
        .set(QStringLiteral("PrdExt4"), typed(ext4))
        .set(QStringLiteral("PrdExt5"), QStringLiteral(""))
        .set(QStringLiteral("EDT"), today)
        .set(QStringLiteral("MDT"), today);
    return e;
}

long long findRegisterEntry(DocStore& store, long long prdId, const QString& entryNo,
                            const QString& pageNo, WriteResult& st) {
    // Both sides are trimmed and put in upper case, so " a12 " finds "A12"; a stored Null is
    // compared as an empty text.
    auto row =
        store.firstRow(QStringLiteral("Select PrdEntId from PrdEnt where PrdId = ? And "
                                      "upper(trim(coalesce(RgEntNo,''))) = ? And "
                                      "upper(trim(coalesce(RgPgNo,''))) = ? Order By PrdEntId"),
                       {prdId, entryNo.trimmed().toUpper(), pageNo.trimmed().toUpper()}, st);
    // 0 stands for no entry and for a failed read alike; st tells them apart.
    return st && row ? (*row)[0].toLongLong() : 0;
}

bool writeRegisterMovements(DocStore& store, const Document& doc, long long sf1Id, int userId,
                            const RegisterEntryOf& entryOf, WriteResult& st) {
    const DocumentHeader& dh = doc.header;
    // The old movements go first, so saving a document again does not double them.
    if (!store.exec(QStringLiteral("Delete from PrdEntDet where SPId = ? And DocId = ?"),
                    {dh.spId, dh.docId}, st))
        return false;
    // Stock lines and document lines are paired by position alone, which makes this order part of
    // the result. A document line beyond the last stock line gets SF2Id 0.
    const QVariantList sf2Ids = store.column(
        QStringLiteral("Select SF2Id from SF2 where SF1Id = ? Order By SrNo, SF2Id"), {sf1Id}, st);
    for (int i = 0; st && i < doc.lines.size(); ++i) {
        const DocumentLine& l = doc.lines[i];
        const long long entry = entryOf(i, l, st);
        // entryOf may refuse a line; the loop ends and the false result tells the caller.
        if (!st) break;
        RowValues m = registerMovementOf(dh, l.spDetId, sf1Id, sf2Ids.value(i).toLongLong(), l.qty,
                                         l.unitId, l.rate, userId);
        // Read anew for each line, which works because the row before it is already inserted.
        const long long id =
            store.nextKey(QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId"), st);
        m.set(QStringLiteral("PrdEntDetId"), QVariant(id))
            .set(QStringLiteral("PrdEntId"), QVariant(entry))
            .set(QStringLiteral("DocDate"), dh.docDate);
        if (st) store.insertRow(QStringLiteral("PrdEntDet"), m, st);
    }
    return st.ok;
}

// For new entries only: on an existing one it would set the movement out and the locations back to
// 0.
void setNewRegisterEntry(RowValues& entry, long long prdEntId) {
    entry.set(QStringLiteral("PrdEntId"), QVariant(prdEntId));
    for (const QString& zero :
         {QStringLiteral("MOut"), QStringLiteral("WID"), QStringLiteral("LocIdD"),
          QStringLiteral("LocIdS"), QStringLiteral("LocId")})
        entry.set(zero, 0);
}

// Leaves out the movement's own id, its entry and its date, which the caller must add as
// writeRegisterMovements does.
RowValues registerMovementOf(const DocumentHeader& dh, long long spDetId, long long sf1Id,
                             long long sf2Id, double qty, long long unitId, double rate, int userId,
                             RowValues m) {
    m.set(QStringLiteral("SPId"), QVariant(dh.spId))
        .set(QStringLiteral("DocId"), dh.docId)
        .set(QStringLiteral("SPDetId"), QVariant(spDetId))
        .set(QStringLiteral("SF1Id"), QVariant(sf1Id))
        .set(QStringLiteral("SF2Id"), QVariant(sf2Id))
        .set(QStringLiteral("DocPref"), dh.docPref)
        .set(QStringLiteral("DocNo"), QVariant(dh.docNo))
        .set(QStringLiteral("PrdQty"), qty)
        .set(QStringLiteral("UnitId"), QVariant(unitId))
        .set(QStringLiteral("PrdRate"), rate)
        .set(QStringLiteral("BasQty"), qty)
        .set(QStringLiteral("BasRate"), rate)
        .set(QStringLiteral("UserId"), userId)
        .set(QStringLiteral("Ext"), QStringLiteral(""));
    // The movement's further quantities and rates are nought.
    for (const char* zero :
         {"Qty1", "Qty2", "Qty3", "Rate1", "Rate2", "MRPRate", "CostId", "ExumRate", "SalRate"})
        m.set(QString::fromLatin1(zero), 0);
    return m;
}

std::optional<double> PartyMrpPercent(const YearContext& s, long long actId, const QDate& day,
                                      WriteResult& st) {
    // Of the definitions dated up to the day the latest wins, and of several on one date the
    // highest id. With 60 from 1 April and 65 from 1 July, 15 May gives 60.
    const QVariant v = GetSqlValue(
        s.cnMst,
        QStringLiteral("Select MRPPer from PrtyWEx where NewId = ? and LocId = ? and DefDate <= ? "
                       "and ActId = ? order by DefDate desc, PrtyWExId desc"),
        {s.intSelNewId, s.intLocId, day.toString(Qt::ISODate), actId}, st);
    // A Null or empty percentage counts as none, while a stored 0 is returned as 0, so callers can
    // tell the two apart.
    if (!v.isValid() || v.toString().isEmpty()) return std::nullopt;
    return v.toDouble();
}

}  // namespace hal
