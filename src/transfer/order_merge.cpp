// The orders of a merge with their lines, terms, extra fields, offers and
// delivery schedules (products, dated quantities and the schedules' offers).
#include <QSqlRecord>

#include "core/session.h"
#include "links/link_records.h"
#include "transfer/transaction_merge_rows.h"

namespace hal::transfer {

namespace {

// Order columns taken over unchanged. Keys and references such as ActId, SManId and LinkId are
// left out because mergeOrders has to give them values of the destination.
const QStringList kOrderCopied = {
    QStringLiteral("OrdType"),      QStringLiteral("OrdIsOpen"),   QStringLiteral("DocNo"),
    QStringLiteral("DocDate"),      QStringLiteral("EffDate"),     QStringLiteral("DiscRate"),
    QStringLiteral("DiscVal"),      QStringLiteral("ETRate"),      QStringLiteral("ETVal"),
    QStringLiteral("STaxRate"),     QStringLiteral("STaxVal"),     QStringLiteral("AddOthRate"),
    QStringLiteral("AddOthVal"),    QStringLiteral("LessOthRate"), QStringLiteral("LessOthVal"),
    QStringLiteral("RoundUp"),      QStringLiteral("DocAmt"),      QStringLiteral("TransIns"),
    QStringLiteral("PackChrgRate"), QStringLiteral("PackChrgVal"), QStringLiteral("ExcRate"),
    QStringLiteral("ExcVal"),       QStringLiteral("OctrRate"),    QStringLiteral("OctrVal"),
    QStringLiteral("AORate2"),      QStringLiteral("AOVal2"),      QStringLiteral("LORate2"),
    QStringLiteral("LOVal2"),       QStringLiteral("Ext1"),        QStringLiteral("Ext2"),
    QStringLiteral("Ext3")};
// Order columns that pass through mergedText instead of being copied as they stand.
const QStringList kOrderTexts = {QStringLiteral("IdMark1"), QStringLiteral("IdMark2"),
                                 QStringLiteral("DocPref"), QStringLiteral("STaxType"),
                                 QStringLiteral("DocRmk")};
// Line columns taken over unchanged. SrNo, PrdId and UnitId are missing on purpose: the line is
// renumbered and both ids are translated.
const QStringList kOrderLineCopied = {
    QStringLiteral("Qty"),       QStringLiteral("Rate"),      QStringLiteral("Disc1Rate"),
    QStringLiteral("Disc1Val"),  QStringLiteral("Disc2Rate"), QStringLiteral("Disc2Val"),
    QStringLiteral("ExRate"),    QStringLiteral("ExPUnit"),   QStringLiteral("Qty1"),
    QStringLiteral("STax1Rate"), QStringLiteral("STax1Val"),  QStringLiteral("EDRate"),
    QStringLiteral("EDVal"),     QStringLiteral("PrdAmt")};
const QStringList kOrderLineTexts = {QStringLiteral("RgEntNo"), QStringLiteral("RgPgNo"),
                                     QStringLiteral("PrdExt3"), QStringLiteral("DRemark")};

// Reads a figure for an offered line: null and text that is not a number give 0, and " 12.5 "
// gives 12.5. The stored order and schedule columns do not go through here.
double orderFigure(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toString().trimmed().toDouble();
}

}  // namespace

// Copies an order's terms under its new id, in their source order, with each TermId translated to
// the destination. It opens no transaction of its own and relies on the one mergeOrders holds;
// false means failure_ is set.
bool TransactionMerge::copyOrderTerms(DocStore& store, long long sourceId, long long orderId) {
    const QList<SourceRow> terms = sourceRecords(
        QStringLiteral("SELECT TermId, TermVal FROM SPOrdTerm WHERE SPOrdId = ? ORDER BY "
                       "SPOrdTermId"),
        {sourceId});
    // An empty list can mean no terms or a failed read, so failure_ is what tells them apart. The
    // other source reads here are followed by the same test.
    if (!failure_.isEmpty()) return false;
    WriteResult st;
    for (const SourceRow& term : terms) {
        store.insertRow(
            QStringLiteral("SPOrdTerm"),
            {QStringLiteral("SPOrdTermId"), QStringLiteral("SPOrdId"), QStringLiteral("TermId"),
             QStringLiteral("TermVal")},
            {QVariant(
                 store.nextKey(QStringLiteral("SPOrdTerm"), QStringLiteral("SPOrdTermId"), st)),
             QVariant(orderId), QVariant(names_->id(Master::Term, term.value(0))), term.value(1)},
            st);
        if (!st) return failWith(st);
    }
    return true;
}

// Merges the orders of one document type in a single transaction, committed after the last order.
// Each order takes its lines, offers, terms, field values and schedules along before the next one
// starts. An early return skips the commit.
bool TransactionMerge::mergeOrders(int docId) {
    const QList<SourceRow> orders =
        sourceDocuments(QStringLiteral("SPOrd"), {docId}, QStringLiteral("SPOrdId"));
    if (!failure_.isEmpty()) return false;
    progress_.rows(orders.size());
    DocStore& store = docStoreOf(session_);
    Transaction t(store.db());
    if (!t.active()) return fail(t.error().description);
    MergeNames& names = *names_;
    WriteResult st;
    // Read once before the loop, since the definitions depend on the company and document type and
    // not on the single order.
    const QList<long long> definitions =
        baseDefinitions(session_.cnMst, session_.intSelNewId, docId, st, kLinkFamilyOrder);
    if (!st) return failWith(st);
    for (const SourceRow& r : orders) {
        bool exists = false;
        // The return value tells whether the check worked; whether the order is there comes back
        // in exists. An order already present is skipped whole, with its lines and schedules, and
        // is not counted.
        if (!existsInDestination(store, QStringLiteral("SPOrd"), QStringLiteral("DocPref"), r,
                                 &exists))
            return false;
        if (!exists) {
            const long long sourceId = mergedKey(r.value(QStringLiteral("SPOrdId")));
            const long long orderId =
                store.nextKey(QStringLiteral("SPOrd"), QStringLiteral("SPOrdId"), st);
            const long long act = names.id(Master::Account, r.value(QStringLiteral("ActId")));
            // The group is looked up from the translated account, so the two agree in the
            // destination. The source's own GrpId is not used.
            const long long grp = names.groupOf(act);
            const QString status = mergedText(r.value(QStringLiteral("SttsId")));
            RowValues row;
            // Company, year, location and user come from the current session, while accounts and
            // the link definition are translated from the source row. The order gets a fresh key,
            // so source keys cannot clash with orders already here.
            row.set(QStringLiteral("SPOrdId"), QVariant(orderId))
                .set(QStringLiteral("DocId"), docId)
                .set(QStringLiteral("NewId"), session_.intSelNewId)
                .set(QStringLiteral("OldId"), session_.intSelOldId)
                .set(QStringLiteral("LocId"), session_.intLocId)
                .set(QStringLiteral("SttsId"), status)
                .set(QStringLiteral("ActId"), QVariant(act))
                .set(QStringLiteral("GrpId"), QVariant(grp))
                .set(QStringLiteral("SManId"),
                     QVariant(names.id(Master::Account, r.value(QStringLiteral("SManId")))))
                .set(QStringLiteral("cntid"),
                     QVariant(names.id(Master::Account, r.value(QStringLiteral("cntid")))))
                .set(QStringLiteral("LinkId"),
                     QVariant(definitionOf(r.value(QStringLiteral("LinkId")))))
                .set(QStringLiteral("UserId"), session_.intUserId);
            // A source table that lacks one of these columns leaves it unset in the new row
            // instead of failing the merge.
            for (const QString& c : kOrderCopied)
                if (r.indexOf(c) >= 0) row.set(c, r.value(c));
            for (const QString& c : kOrderTexts)
                if (r.indexOf(c) >= 0) row.set(c, mergedText(r.value(c)));
            if (st) store.insertRow(QStringLiteral("SPOrd"), row, st);
            if (!st) return failWith(st);
            ++count_;

            const QList<SourceRow> lines = sourceRecords(
                QStringLiteral("SELECT * FROM SPOrdDet WHERE SPOrdId = ? ORDER BY SrNo, "
                               "SPOrdDetId"),
                {sourceId});
            if (!failure_.isEmpty()) return false;
            // Keyed by the source's order id, this entry keeps the new id and the maps from old
            // line numbers and line ids to the new ones.
            MergedLines& merged = mergedOrders_[sourceId];
            merged.newId = orderId;
            QList<LinkLine> offered;
            long long lineId =
                store.nextKey(QStringLiteral("SPOrdDet"), QStringLiteral("SPOrdDetId"), st);
            for (int i = 0; st && i < lines.size(); ++i) {
                const SourceRow& l = lines[i];
                const long long prd = names.id(Master::Product, l.value(QStringLiteral("PrdId")));
                RowValues line;
                // Lines are numbered afresh from 1 in source order, which closes gaps.
                line.set(QStringLiteral("SPOrdDetId"), QVariant(lineId))
                    .set(QStringLiteral("SPOrdId"), QVariant(orderId))
                    .set(QStringLiteral("SrNo"), i + 1)
                    .set(QStringLiteral("PrdId"), QVariant(prd))
                    .set(QStringLiteral("UnitId"),
                         QVariant(names.id(Master::Unit, l.value(QStringLiteral("UnitId")))));
                for (const QString& c : kOrderLineCopied)
                    if (l.indexOf(c) >= 0) line.set(c, l.value(c));
                for (const QString& c : kOrderLineTexts)
                    if (l.indexOf(c) >= 0) line.set(c, mergedText(l.value(c)));
                store.insertRow(QStringLiteral("SPOrdDet"), line, st);
                merged.srNo.insert(l.value(QStringLiteral("SrNo")).toInt(), i + 1);
                merged.lineIds.insert(mergedKey(l.value(QStringLiteral("SPOrdDetId"))), lineId);
                ++lineId;
                // The same line as it will be offered for linking, with the new line number and
                // the translated product. The amount is plain quantity times rate, 10 at 25.5
                // giving 255, and not the PrdAmt of the line.
                LinkLine k;
                k.srNo = i + 1;
                k.prdId = prd;
                k.qty = orderFigure(l.value(QStringLiteral("Qty")));
                k.rate = orderFigure(l.value(QStringLiteral("Rate")));
                k.amt = k.qty * k.rate;
                k.ext = mergedText(l.value(QStringLiteral("DRemark")));
                offered << k;
            }
            if (!st) return failWith(st);
            // An order of fixed quantities offers them under each definition.
            if (mergedText(r.value(QStringLiteral("OrdIsOpen"))) == QLatin1String("2")) {
                // Orders with another OrdIsOpen value write no offer of their own here, though
                // their schedules are still offered by mergeOrderSchedules. Each definition gets a
                // separate offer holding the same lines.
                for (long long definition : definitions) {
                    LinkOffer offer;
                    offer.agQDefId = definition;
                    offer.docType = kLinkFamilyOrder;
                    // The offer refers to the order by its new key, while number, prefix and date
                    // are those of the source document.
                    offer.trnId = orderId;
                    offer.newId = session_.intSelNewId;
                    offer.oldId = session_.intSelOldId;
                    offer.locId = session_.intLocId;
                    offer.docId = docId;
                    offer.docPref = mergedText(r.value(QStringLiteral("DocPref")));
                    offer.docNo = mergedKey(r.value(QStringLiteral("DocNo")));
                    offer.docDate = mergedDate(r.value(QStringLiteral("DocDate")));
                    offer.grpId = grp;
                    offer.actId = act;
                    offer.docAmt = Money::fromVariant(r.value(QStringLiteral("DocAmt")));
                    offer.userId = session_.intUserId;
                    offer.writtenOn = today_;
                    if (!writeOffer(store, offer, offered, st)) return failWith(st);
                }
            }
            // The remaining parts need the new order id and run inside the same transaction. They
            // put their reason in failure_, so a bare false is enough to end the merge.
            if (!copyOrderTerms(store, sourceId, orderId)) return false;
            if (!copyFieldValues(store, sourceId, orderId, QStringLiteral("2"))) return false;
            if (!mergeOrderSchedules(sourceId, orderId, docId, grp, act)) return false;
            // An order with this status is queued in consumers_ and not linked here. The header
            // carries the new ids, while the source id goes beside it so that the order can still
            // be found in the source.
            if (status == kStatusFromLink) {
                DocumentHeader h;
                h.spId = orderId;
                h.docId = docId;
                h.newId = session_.intSelNewId;
                h.oldId = session_.intSelOldId;
                h.locId = session_.intLocId;
                h.sttsId = status;
                h.docPref = mergedText(r.value(QStringLiteral("DocPref")));
                h.docNo = mergedKey(r.value(QStringLiteral("DocNo")));
                h.docDate = mergedDate(r.value(QStringLiteral("DocDate")));
                h.act1Id = act;
                h.grp1Id = grp;
                h.userId = session_.intUserId;
                consumers_ << Consumer{kLinkFamilyOrder, sourceId, h,
                                       Money::fromVariant(r.value(QStringLiteral("DocAmt")))};
            }
        }
        // Stands outside the test so that skipped orders move the bar too, and the total given to
        // rows() is reached.
        progress_.advanceRow();
    }
    // The translated ids are not checked one by one. A failed lookup is held in names and tested
    // here, before the commit, so no order of this type is committed with an id that could not be
    // resolved.
    if (!names.failure().isEmpty()) return fail(names.failure());
    if (!t.commit()) return fail(t.error().description);
    return true;
}

// Copies three levels below an order: schedules, their products and each product's dated
// quantities, then offers every schedule for linking. It runs inside the transaction of
// mergeOrders and must be called after the order row is written, since newOrder is its key.
bool TransactionMerge::mergeOrderSchedules(long long sourceOrder, long long newOrder, int docId,
                                           long long grpId, long long actId) {
    const QList<SourceRow> schedules = sourceRecords(
        QStringLiteral("SELECT * FROM SPOrdSch WHERE SPOrdId = ? ORDER BY SPOrdSchId"),
        {sourceOrder});
    if (!failure_.isEmpty()) return false;
    // Leaves before the product progress is touched, so orders without schedules do not disturb
    // the display.
    if (schedules.isEmpty()) return true;
    progress_.productStep(0);
    DocStore& store = docStoreOf(session_);
    MergeNames& names = *names_;
    WriteResult st;
    const QList<long long> definitions =
        baseDefinitions(session_.cnMst, session_.intSelNewId, docId, st, kLinkFamilyOrder);
    int done = 0;
    for (const SourceRow& s : schedules) {
        const long long sourceId = mergedKey(s.value(QStringLiteral("SPOrdSchId")));
        const long long scheduleId =
            store.nextKey(QStringLiteral("SPOrdSch"), QStringLiteral("SPOrdSchId"), st);
        RowValues row;
        // The schedule gets a new key and hangs on the new order; its DocId, dates and number are
        // taken from the source row as they stand.
        row.set(QStringLiteral("SPOrdSchId"), QVariant(scheduleId))
            .set(QStringLiteral("SPOrdId"), QVariant(newOrder))
            .set(QStringLiteral("DocId"), s.value(QStringLiteral("DocId")))
            .set(QStringLiteral("SchDate"), s.value(QStringLiteral("SchDate")))
            .set(QStringLiteral("SchNo"), s.value(QStringLiteral("SchNo")))
            .set(QStringLiteral("SchFrDt"), s.value(QStringLiteral("SchFrDt")))
            .set(QStringLiteral("SchToDt"), s.value(QStringLiteral("SchToDt")))
            .set(QStringLiteral("SchPref"), mergedText(s.value(QStringLiteral("SchPref"))))
            .set(QStringLiteral("SchRmk"), mergedText(s.value(QStringLiteral("SchRmk"))))
            .set(QStringLiteral("SchExt"), mergedText(s.value(QStringLiteral("SchExt"))));
        if (st) store.insertRow(QStringLiteral("SPOrdSch"), row, st);
        if (!st) return failWith(st);
        // Keeps the way from the source's schedule key to the new one, as mergedOrders_ does for
        // orders.
        mergedSchedules_.insert(sourceId, scheduleId);
        const QList<SourceRow> products = sourceRecords(
            QStringLiteral("SELECT * FROM SPOrdSchD WHERE SPOrdSchId = ? ORDER BY SrNo, "
                           "SPOrdSchDId"),
            {sourceId});
        if (!failure_.isEmpty()) return false;
        QList<LinkLine> offered;
        for (int i = 0; i < products.size(); ++i) {
            const SourceRow& p = products[i];
            // Translated once and used three times: in the product row, in its dated quantities
            // and in the offered line.
            const long long prd = names.id(Master::Product, p.value(QStringLiteral("DetPrdId")));
            const long long detailId =
                store.nextKey(QStringLiteral("SPOrdSchD"), QStringLiteral("SPOrdSchDId"), st);
            RowValues d;
            d.set(QStringLiteral("SPOrdSchDId"), QVariant(detailId))
                .set(QStringLiteral("SPOrdSchId"), QVariant(scheduleId))
                .set(QStringLiteral("SrNo"), i + 1)
                .set(QStringLiteral("DetPrdId"), QVariant(prd))
                .set(QStringLiteral("PrdQty"), p.value(QStringLiteral("PrdQty")))
                .set(QStringLiteral("PrdRate"), p.value(QStringLiteral("PrdRate")))
                .set(QStringLiteral("SchType"), mergedText(p.value(QStringLiteral("SchType"))))
                .set(QStringLiteral("PrdDRmk"), mergedText(p.value(QStringLiteral("PrdDRmk"))))
                .set(QStringLiteral("PrdDExt"), mergedText(p.value(QStringLiteral("PrdDExt"))));
            if (st) store.insertRow(QStringLiteral("SPOrdSchD"), d, st);
            // Looked up by the source's key of the product row, while the copies are written under
            // the new detailId. Mixing the two would attach quantities to the wrong product.
            const QList<SourceRow> dated = sourceRecords(
                QStringLiteral("SELECT * FROM PrdSch WHERE SPOrdSchDId = ? ORDER BY PrdSchId"),
                {p.value(QStringLiteral("SPOrdSchDId"))});
            if (!failure_.isEmpty()) return false;
            for (const SourceRow& q : dated) {
                // Once an insert has failed, here or for the product row above, no further row is
                // tried; the test after the loop reports it.
                if (!st) break;
                RowValues x;
                x.set(QStringLiteral("PrdSchId"),
                      QVariant(
                          store.nextKey(QStringLiteral("PrdSch"), QStringLiteral("PrdSchId"), st)))
                    .set(QStringLiteral("SPOrdSchDId"), QVariant(detailId))
                    .set(QStringLiteral("SPOrdSchId"), QVariant(scheduleId))
                    .set(QStringLiteral("SchPrdId"), QVariant(prd))
                    .set(QStringLiteral("SchMonth"), q.value(QStringLiteral("SchMonth")))
                    .set(QStringLiteral("SchFrDt"), q.value(QStringLiteral("SchFrDt")))
                    .set(QStringLiteral("SchToDt"), q.value(QStringLiteral("SchToDt")))
                    .set(QStringLiteral("SchQty"), q.value(QStringLiteral("SchQty")))
                    .set(QStringLiteral("PrdSchRmk"),
                         mergedText(q.value(QStringLiteral("PrdSchRmk"))));
                store.insertRow(QStringLiteral("PrdSch"), x, st);
            }
            if (!st) return failWith(st);
            LinkLine k;
            k.srNo = i + 1;
            k.prdId = prd;
            k.qty = orderFigure(p.value(QStringLiteral("PrdQty")));
            k.rate = orderFigure(p.value(QStringLiteral("PrdRate")));
            k.amt = k.qty * k.rate;
            k.ext = mergedText(p.value(QStringLiteral("PrdDRmk")));
            offered << k;
        }
        // Schedules are offered under each definition whatever the order's OrdIsOpen says, in a
        // link family of their own and with the schedule's key as trnId. The account and group are
        // those of the order, handed in by the caller.
        for (long long definition : definitions) {
            LinkOffer offer;
            offer.agQDefId = definition;
            offer.docType = kLinkFamilySchedule;
            offer.trnId = scheduleId;
            offer.newId = session_.intSelNewId;
            offer.oldId = session_.intSelOldId;
            offer.locId = session_.intLocId;
            offer.docId = docId;
            offer.docPref = QStringLiteral("");
            // The schedule's own number and date stand in for the document's, with an empty
            // prefix.
            offer.docNo = mergedKey(s.value(QStringLiteral("SchNo")));
            offer.docDate = mergedDate(s.value(QStringLiteral("SchDate")));
            offer.grpId = grpId;
            offer.actId = actId;
            // Where an order's offer carries today's date, a schedule's carries its period: one
            // running from 1 to 30 April gets 1 April here and 30 April in writtenTo.
            offer.writtenOn = mergedDate(s.value(QStringLiteral("SchFrDt")));
            offer.writtenTo = mergedDate(s.value(QStringLiteral("SchToDt")));
            if (!writeOffer(store, offer, offered, st)) return failWith(st);
        }
        // Whole-number steps up to 10: four schedules give 2, 5, 7 and 10. With more than ten
        // schedules the first steps stay at 0.
        progress_.productStep(qMin(10, ++done * 10 / int(schedules.size())));
    }
    progress_.productStep(-1);
    return st ? true : failWith(st);
}

}  // namespace hal::transfer
