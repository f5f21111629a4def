/*
 * Carries pending offers in two phases: the selected year is first read into memory, then the next
 * year's file is written from that list alone, so a failed read leaves the file untouched. Offers
 * that are used up are collected too, because the write phase needs them to remove what an earlier
 * carry left. A copy is found by the offer's ids and not by its key, which differs between the
 * files, so a repeated carry rewrites the copy instead of adding a second.
 */
#include <QList>
#include <QSqlRecord>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/prompter.h"
#include "yearend/carry_common.h"
#include "yearend/carry_forward.h"

namespace hal::yearend {
namespace {

// The offer header columns copied into the next year.
const QStringList kOfferKeyColumns = {"NewId", "OldId", "AgQDefId", "LocId",   "DocType",
                                      "TrnId", "SF1Id", "DocId",    "DocPref", "DocNo"};
// These are written on an existing copy as well as on a new one; the columns above are set only at
// insertion, since a copy is found by six of them.
const QStringList kOfferColumns = {"DocDate",    "GrpId",  "ActId",       "DocAmt",
                                   "LnkNew1Ext", "UserId", "LnkNew1FrDt", "LnkNew1ToDt"};

// One product of one offer with what is still pending of it.
struct PendingLine {
    long long prdId = 0;
    // Offered less consumed. It is 0 or negative when the offer is used up or overdrawn, and
    // writeLine then deletes instead of writing.
    double pending = 0.0;
    double rate = 0.0;  // of the offer's first line of the product
    QVariant ext;
};

struct PendingOffer {
    QSqlRecord offer;  // the LnkNew1 row of the selected year
    // One entry per product, used-up products included, so that their carried lines can be found
    // and deleted.
    QList<PendingLine> lines;
};

bool readOffers(const Session& s, CarryMode mode, CarryFeedback* feedback,
                QList<PendingOffer>* offers, WriteResult& st) {
    auto fail = [&](const QSqlQuery& q, const QSqlDatabase& cn) {
        st.fail(DbError::from(q.lastError(), cn));
        return false;
    };
    QSqlQuery defs =
        runQuery(s.cnMst,
                 QStringLiteral("SELECT AgQDefId, LinkName FROM AgQDef WHERE NewId = ? "
                                "ORDER BY LinkName"),
                 {s.intSelNewId});
    if (!defs.isActive()) return fail(defs, s.cnMst);
    QList<std::pair<long long, QString>> definitions;
    while (defs.next()) definitions.append({defs.value(0).toLongLong(), defs.value(1).toString()});
    if (feedback) feedback->progressStart(int(definitions.size()));

    for (const auto& [defId, name] : definitions) {
        if (feedback) {
            feedback->definitionName(name);
            // The step is taken before the definition is read, so the bar is already full while
            // the last one is being worked on.
            feedback->progressStep();
        }
        QSqlQuery q =
            runQuery(s.cnDat,
                     QStringLiteral("SELECT * FROM LnkNew1 WHERE AgQDefId = ? AND NewId = ? "
                                    "ORDER BY COALESCE(DocPref, '') || COALESCE(DocNo, '')"),
                     {defId, s.intSelNewId});
        if (!q.isActive()) return fail(q, s.cnDat);
        // The offers are gathered before any is examined because their number sets the second
        // bar's maximum.
        QList<QSqlRecord> rows;
        while (q.next()) rows.append(q.record());
        if (feedback) feedback->subProgressStart(int(rows.size()));
        for (const QSqlRecord& offer : rows) {
            if (feedback) feedback->subProgressStep();
            PendingOffer p{offer, {}};
            const long long offerId = offer.value(QStringLiteral("LnkNew1Id")).toLongLong();
            // Lines of one product are added together: 10 and 5 of the same product become one
            // pending line of 15. MIN(SrNo) keeps the products in the order in which the offer
            // first names them.
            QSqlQuery lines = runQuery(s.cnDat,
                                       QStringLiteral("SELECT PrdId, SUM(Qty) FROM LnkNew2 WHERE "
                                                      "LnkNew1Id = ? GROUP BY PrdId ORDER BY "
                                                      "MIN(SrNo)"),
                                       {offerId});
            if (!lines.isActive()) return fail(lines, s.cnDat);
            while (lines.next()) {
                PendingLine line;
                line.prdId = lines.value(0).toLongLong();
                const double offered = ZTISNullNum(lines.value(1));
                // What next documents dated on or after the offer took of the
                // product from this base document under this definition.
                QSqlQuery used = runQuery(
                    s.cnDat,
                    QStringLiteral("SELECT SUM(LnkTrn3.Qty) FROM LnkTrn2, LnkTrn3, LnkTrn1 WHERE "
                                   "LnkTrn2.LnkTrn2Id = LnkTrn3.LnkTrn2Id AND LnkTrn2.LnkTrn1Id = "
                                   "LnkTrn1.LnkTrn1Id AND LnkTrn3.PrdId = ? AND "
                                   "UPPER(TRIM(LnkTrn2.DocType)) = ? AND LnkTrn2.TrnId = ? AND "
                                   "LnkTrn2.AgQDefId = ? AND LnkTrn1.DocDate >= ?"),
                    {line.prdId,
                     offer.value(QStringLiteral("DocType")).toString().trimmed().toUpper(),
                     offer.value(QStringLiteral("TrnId")), defId,
                     offer.value(QStringLiteral("DocDate")).toDate().toString(Qt::ISODate)});
                if (!used.isActive()) return fail(used, s.cnDat);
                // SUM over no rows gives one row holding null, not an empty result, so the value
                // goes through ZTISNullNum even when next() succeeds.
                const double consumed = used.next() ? ZTISNullNum(used.value(0)) : 0.0;
                // With 15 offered and 6 consumed, 9 stays pending. Update mode rounds here, before
                // the tests for something pending, so a remainder of 0.004 becomes 0 and the line
                // counts as used up.
                line.pending = detail::written(offered - consumed, mode);
                // The whole pending quantity takes this one rate: lines at 20 and then 22 are
                // carried at 20. The key decides between lines with the same SrNo.
                QSqlQuery first =
                    runQuery(s.cnDat,
                             QStringLiteral("SELECT Rate, LnkNew2Ext FROM LnkNew2 WHERE "
                                            "PrdId = ? AND LnkNew1Id = ? ORDER BY "
                                            "SrNo, LnkNew2Id LIMIT 1"),
                             {line.prdId, offerId});
                if (!first.isActive()) return fail(first, s.cnDat);
                if (first.next()) {
                    line.rate = ZTISNullNum(first.value(0));
                    line.ext = first.value(1);
                }
                p.lines.append(line);
            }
            offers->append(p);
        }
    }
    return true;
}

// The next year's copy of the offer: found by the first year's ids, the
// definition, the base document and its kind; 0 when there is none.
long long targetOf(RowWriter& w, const QSqlRecord& offer, WriteResult& st) {
    const std::optional<QVariantList> row = w.firstRow(
        QStringLiteral(
            "SELECT LnkNew1Id FROM LnkNew1 WHERE NewId = ? AND OldId = ? AND AgQDefId = ? "
            "AND DocType = ? AND TrnId = ? AND DocId = ? ORDER BY LnkNew1Id"),
        {offer.value(QStringLiteral("NewId")), offer.value(QStringLiteral("OldId")),
         offer.value(QStringLiteral("AgQDefId")), offer.value(QStringLiteral("DocType")),
         offer.value(QStringLiteral("TrnId")), offer.value(QStringLiteral("DocId"))},
        st);
    return row ? row->value(0).toLongLong() : 0;
}

// Brings one product of the copy into line with its pending quantity by rewriting, adding or
// deleting. The line with the lowest key stands for the product.
bool writeLine(RowWriter& w, long long target, const PendingLine& line, CarryMode mode,
               WriteResult& st) {
    const std::optional<QVariantList> found = w.firstRow(
        QStringLiteral("SELECT LnkNew2Id FROM LnkNew2 WHERE LnkNew1Id = ? AND PrdId = ? ORDER BY "
                       "LnkNew2Id"),
        {target, line.prdId}, st);
    if (!st) return false;
    if (line.pending <= 0.0) {
        if (found && !w.exec(QStringLiteral("DELETE FROM LnkNew2 WHERE LnkNew2Id = ?"),
                             {found->value(0)}, st))
            return false;
        return true;
    }
    RowValues v;
    // The amount is worked out again from what is pending, so 9 at a rate of 20 gives 180 whatever
    // the offer's own amount was.
    v.set(QStringLiteral("Qty"), line.pending)
        .set(QStringLiteral("Rate"), line.rate)
        .set(QStringLiteral("Amt"), detail::written(line.rate * line.pending, mode))
        .set(QStringLiteral("LnkNew2Ext"), line.ext);
    if (found)
        return w.updateRow(QStringLiteral("LnkNew2"), QStringLiteral("LnkNew2Id"), found->value(0),
                           v, st);
    const long long id = w.nextKey(QStringLiteral("LnkNew2"), QStringLiteral("LnkNew2Id"), st);
    // Numbering continues within the copy and does not take over the offer's SrNo. One test of st
    // afterwards covers both this number and the key.
    const long long srNo =
        w.nextId(QStringLiteral("SELECT MAX(SrNo) FROM LnkNew2 WHERE LnkNew1Id = ?"), {target}, st);
    if (!st) return false;
    v.set(QStringLiteral("LnkNew2Id"), id)
        .set(QStringLiteral("LnkNew1Id"), target)
        .set(QStringLiteral("SrNo"), srNo)
        .set(QStringLiteral("PrdId"), line.prdId);
    return w.insertRow(QStringLiteral("LnkNew2"), v, st);
}

bool writeOffer(RowWriter& w, const PendingOffer& p, CarryMode mode, WriteResult& st) {
    long long target = targetOf(w, p.offer, st);
    if (!st) return false;
    bool anyPending = false;
    for (const PendingLine& line : p.lines) anyPending = anyPending || line.pending > 0.0;
    // The header comes before its lines because a new line needs its key. With nothing pending the
    // header is left as it is, since the deletions below may remove it.
    if (anyPending) {
        RowValues v;
        for (const QString& c : kOfferColumns) v.set(c, p.offer.value(c));
        v.set(QStringLiteral("Carried"), 1);
        if (target) {
            if (!w.updateRow(QStringLiteral("LnkNew1"), QStringLiteral("LnkNew1Id"), target, v, st))
                return false;
        } else {
            target = w.nextKey(QStringLiteral("LnkNew1"), QStringLiteral("LnkNew1Id"), st);
            if (!st) return false;
            v.set(QStringLiteral("LnkNew1Id"), target);
            for (const QString& c : kOfferKeyColumns) v.set(c, p.offer.value(c));
            if (!w.insertRow(QStringLiteral("LnkNew1"), v, st)) return false;
        }
    }
    if (!target) return true;  // nothing pending and nothing carried before
    for (const PendingLine& line : p.lines)
        if (!writeLine(w, target, line, mode, st)) return false;
    // A carried offer without lines left goes too.
    const QVariantList left = w.column(
        QStringLiteral("SELECT LnkNew2Id FROM LnkNew2 WHERE LnkNew1Id = ? LIMIT 1"), {target}, st);
    if (!st) return false;
    if (left.isEmpty() &&
        !w.exec(QStringLiteral("DELETE FROM LnkNew1 WHERE LnkNew1Id = ?"), {target}, st))
        return false;
    return true;
}

bool writeOffers(const Session& s, const NextYear& next, CarryMode mode,
                 const QList<PendingOffer>& offers, WriteResult& st) {
    // Declared before the transaction and the writer, so it is destroyed after them. A return
    // before the commit gives up the offers already written.
    detail::NextYearConnection cn(s, next, QStringLiteral("Lnk"));
    if (!cn.isOpen()) {
        st.fail(cn.error());
        return false;
    }
    Transaction t(cn.db());
    if (!t.active()) {
        st.fail(t.error());
        return false;
    }
    RowWriter w(cn.db());
    for (const PendingOffer& p : offers)
        if (!writeOffer(w, p, mode, st)) return false;
    if (!t.commit()) {
        st.fail(t.error());
        return false;
    }
    return true;
}

}  // namespace

// Progress is reported while reading only; the write phase gets no feedback.
WriteResult CarryOpenLinks(Session& session, const NextYear& next, CarryMode mode,
                           CarryFeedback* feedback) {
    QList<PendingOffer> offers;
    WriteResult read;
    if (!readOffers(session, mode, feedback, &offers, read)) {
        return detail::carryFailure(kLinksLabel, read);
    }
    WriteResult st;
    if (!writeOffers(session, next, mode, offers, st)) {
        return detail::carryFailure(kLinksLabel, st);
    }
    return st;
}

}  // namespace hal::yearend
