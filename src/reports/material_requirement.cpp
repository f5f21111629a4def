/*
 * Works out what is still pending on the order and schedule offers of one link and which materials
 * the bills of material need for it. FillRequirementRun() writes one TrnTmp row per offer and one
 * TrnDetTmp row per product still pending. ExplodeRequirements() reads the TrnDetTmp rows of the
 * chosen documents back, so it needs a filled run, and writes the materials of all bill levels to
 * TrnDet2. The run number in TmpId ties the three tables together, and the report settings and
 * DeleteRequirementRun() select by it.
 */
#include "reports/material_requirement.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "links/link_records.h"
#include "links/pending_links.h"
#include "platform/database.h"
#include "printing/report_runner.h"
#include "production/bom.h"
#include "reports/product_names.h"
#include "reports/production_report.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"

namespace hal {

namespace {

// The rows are handed to insertRows() as one flat list of values, so the order here must match the
// order in which the values are appended, eight to a row. TmpId stands first here, third in
// kReqDetColumns and second in kReqDet2Columns.
const QStringList kReqTrnColumns = {QStringLiteral("TmpId"),   QStringLiteral("TrnId"),
                                    QStringLiteral("IdMark1"), QStringLiteral("IdMark2"),
                                    QStringLiteral("ActId"),   QStringLiteral("OrdNo"),
                                    QStringLiteral("DocDate"), QStringLiteral("LnkNew1Id")};
const QStringList kReqDetColumns = {QStringLiteral("TrnDetTmpId"), QStringLiteral("TrnId"),
                                    QStringLiteral("TmpId"),       QStringLiteral("PrdId"),
                                    QStringLiteral("Qty"),         QStringLiteral("Weight"),
                                    QStringLiteral("Rate"),        QStringLiteral("Stock")};
const QStringList kReqDet2Columns = {QStringLiteral("TrnDet2Id"),   QStringLiteral("TmpId"),
                                     QStringLiteral("TrnDetTmpId"), QStringLiteral("PrdId"),
                                     QStringLiteral("Qty"),         QStringLiteral("Weight"),
                                     QStringLiteral("Rate"),        QStringLiteral("Stock")};

constexpr int kWeightField = 8;

// Returns true when the query failed and puts the error into st. A query that ran but found no
// rows is still active and is not a failure.
bool readFailed(const QSqlQuery& q, const QSqlDatabase& db, WriteResult& st) {
    if (q.isActive()) return false;
    st.fail(DbError::from(q.lastError(), db));
    return true;
}

// The weight (extra field 8) of each product.
QHash<long long, double> productWeights(const Session& s, const QList<long long>& ids,
                                        WriteResult& st) {
    QHash<long long, double> out;
    if (ids.isEmpty()) return out;
    // The field number goes in first because its placeholder stands before those of the product
    // condition, which adds its own values behind it.
    QVariantList values{kWeightField};
    const QString sql =
        QStringLiteral("SELECT PrdId, PrdFldVal FROM PrdDetFld WHERE PrdFldId = ? AND ") +
        stock::productCondition(QStringLiteral("PrdId"), stock::ProductScope::set(ids), &values) +
        QStringLiteral(" ORDER BY PrdDetFldId");
    QSqlQuery q = runQuery(s.cnMst, sql, values);
    if (readFailed(q, s.cnMst, st)) return out;
    // Should a product have several rows for the field, the one with the lowest PrdDetFldId wins.
    // Products without a row are missing from the result, and the callers' value() gives 0 for
    // them.
    while (q.next())
        if (!out.contains(q.value(0).toLongLong()))
            out.insert(q.value(0).toLongLong(), ZTISNullNum(q.value(1)));
    return out;
}

// Past this many products one read of the whole year's stock is cheaper
// than looking each product up by its index.
constexpr int kStockLookUpsAtMost = 200;

// The store stock of the products at the end of `to`; a failed read is a
// note of `notes` (the stock counts 0).
QHash<long long, double> closingStockOf(const Session& s, const QList<long long>& ids,
                                        const QDate& to, WriteResult& notes) {
    // The same product can be pending on several offers or appear in several bills; without the
    // duplicates, 300 ids of 150 products still go by the look-ups.
    const QSet<long long> distinct(ids.cbegin(), ids.cend());
    return notedRead(notes, [&](WriteResult& st) {
        if (distinct.size() > kStockLookUpsAtMost)
            return storeStockByProduct(s, to, to, s.cnDat, QStringLiteral("CL"), s.intSelNewId,
                                       s.intSelOldId, st);
        return storeStockOfProducts(s, to, to, QList<long long>(distinct.cbegin(), distinct.cend()),
                                    s.cnDat, QStringLiteral("CL"), s.intSelNewId, s.intSelOldId,
                                    st);
    });
}

// An offer whose order is not found gets a default header: empty marks and a null party id, which
// is stored as null.
struct OfferHeader {
    QString mark1, mark2;
    QVariant actId;
};

// The ids of the offers as one bound JSON array (stock::productCondition).
QString offerIdCondition(const QString& column, const QList<long long>& ids, QVariantList* values) {
    return stock::productCondition(column, stock::ProductScope::set(ids), values);
}

// The marks and party of the order of each order or schedule offer, by
// LnkNew1Id: an order offer names its order, a schedule offer its schedule.
QHash<long long, OfferHeader> offerHeaders(const Session& s, const QList<LinkOfferRow>& offers,
                                           WriteResult& st) {
    QHash<long long, OfferHeader> out;
    QList<long long> orders, schedules;
    // Whatever is not a schedule is taken for an order, which holds because FillRequirementRun()
    // has dropped the other families before.
    for (const LinkOfferRow& o : offers)
        (o.docType == kLinkFamilySchedule ? schedules : orders) << o.lnkNew1Id;
    // One query per family, since TrnId means an order in one and a schedule in the other; the
    // schedule query goes through SPOrdSch to reach the marks and party of its order.
    for (const bool schedule : {false, true}) {
        const QList<long long>& ids = schedule ? schedules : orders;
        if (ids.isEmpty() || !st) continue;
        QVariantList values;
        const QString sql =
            QStringLiteral("SELECT N.LnkNew1Id, O.IdMark1, O.IdMark2, O.cntid, O.ActId FROM ") +
            (schedule ? QStringLiteral("LnkNew1 N JOIN SPOrdSch C ON C.SPOrdSchId = N.TrnId JOIN "
                                       "SPOrd O ON O.SPOrdId = C.SPOrdId WHERE ")
                      : QStringLiteral("LnkNew1 N JOIN SPOrd O ON O.SPOrdId = N.TrnId WHERE ")) +
            offerIdCondition(QStringLiteral("N.LnkNew1Id"), ids, &values);
        QSqlQuery q = runQuery(s.cnDat, sql, values);
        if (readFailed(q, s.cnDat, st)) return out;
        while (q.next())
            if (!out.contains(q.value(0).toLongLong()))
                out.insert(q.value(0).toLongLong(),
                           {ZTISNullStr(q.value(1)), ZTISNullStr(q.value(2)),
                            salesOrderParty(q.value(3), q.value(4))});
    }
    return out;
}

// One product of one offer, its lines added up. What is pending is offered less consumed; rate is
// that of the product's first line.
struct PendingProduct {
    long long prdId = 0;
    double offered = 0, consumed = 0, rate = 0;
};

// The products of each offer (by LnkNew1Id), in the order of its lines,
// with what documents dated up to `to` took of them.
QHash<long long, QList<PendingProduct>> offerProducts(const Session& s,
                                                      const QList<LinkOfferRow>& offers,
                                                      const QDate& to, WriteResult& st) {
    QHash<long long, QList<PendingProduct>> out;
    if (offers.isEmpty()) return out;
    QList<long long> offerIds, trnIds;
    for (const LinkOfferRow& o : offers) {
        offerIds << o.lnkNew1Id;
        trnIds << o.trnId;
    }
    // Finds a product's place in the offer's list, so that the list keeps the line order while
    // repeated products are merged.
    QHash<long long, QHash<long long, int>> at;  // offer -> product -> index
    QVariantList values;
    QSqlQuery q =
        runQuery(s.cnDat,
                 QStringLiteral("SELECT LnkNew1Id, PrdId, Qty, Rate FROM LnkNew2 WHERE ") +
                     offerIdCondition(QStringLiteral("LnkNew1Id"), offerIds, &values) +
                     QStringLiteral(" ORDER BY LnkNew1Id, SrNo, LnkNew2Id"),
                 values);
    if (readFailed(q, s.cnDat, st)) return out;
    while (q.next()) {
        const long long offer = q.value(0).toLongLong(), prd = q.value(1).toLongLong();
        QList<PendingProduct>& list = out[offer];
        QHash<long long, int>& index = at[offer];
        auto it = index.find(prd);
        // Lines of 10 and 5 of the same product become one entry offering 15, with the rate of the
        // line that came first. The ORDER BY of the query decides which one that is.
        if (it == index.end()) {
            it = index.insert(prd, int(list.size()));
            list << PendingProduct{prd, 0, 0, ZTISNullNum(q.value(3))};
        }
        list[*it].offered += ZTISNullNum(q.value(2));
    }
    // What was taken, per offered document (its family and key) and product;
    // every offer of the run is on the one link.
    QHash<QPair<QString, long long>, QHash<long long, double>> taken;
    // The upper bound is the day after `to` with a strict comparison, so a document of the last
    // day counts even when its DocDate carries a time: for 31 March the test is "before 1 April".
    // The two values precede the ids, as their placeholders do. first() is allowed because empty
    // offers have returned above.
    values = {offers.first().agQDefId, stock::isoDate(to.addDays(1))};
    QSqlQuery c = runQuery(
        s.cnDat,
        QStringLiteral("SELECT upper(trim(L2.DocType)), L2.TrnId, L3.PrdId, total(L3.Qty) FROM "
                       "LnkTrn2 L2 JOIN LnkTrn3 L3 ON L3.LnkTrn2Id = L2.LnkTrn2Id JOIN LnkTrn1 L1 "
                       "ON L1.LnkTrn1Id = L2.LnkTrn1Id WHERE L2.AgQDefId = ? AND L1.DocDate < ? "
                       "AND ") +
            offerIdCondition(QStringLiteral("L2.TrnId"), trnIds, &values) +
            QStringLiteral(" GROUP BY upper(trim(L2.DocType)), L2.TrnId, L3.PrdId"),
        values);
    if (readFailed(c, s.cnDat, st)) return out;
    // The id condition looks at TrnId alone, so order 7 and schedule 7 both come back when either
    // is offered; the family in the key keeps them apart. It must equal the offer's docType
    // exactly, hence the upper(trim()) in the query.
    while (c.next())
        taken[{c.value(0).toString(), c.value(1).toLongLong()}].insert(c.value(2).toLongLong(),
                                                                       c.value(3).toDouble());
    for (const LinkOfferRow& o : offers) {
        const auto t = taken.constFind({o.docType, o.trnId});
        if (t == taken.cend()) continue;
        const auto list = out.find(o.lnkNew1Id);
        if (list == out.end()) continue;
        // A product that no document took gets 0. Quantities taken of a product the offer does not
        // list are passed over.
        for (PendingProduct& p : *list) p.consumed = t->value(p.prdId);
    }
    return out;
}

}  // namespace

// The names come in the order of AgQDefId, limited to the links of the selected NewId.
QStringList RequirementLinkNames(const Session& s) {
    QStringList out;
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("SELECT LinkName FROM AgQDef WHERE NewId = ? AND "
                                          "trim(DocType1) = '2' AND DocId1 = 1 ORDER BY AgQDefId"),
                           {s.intSelNewId});
    while (q.next()) out << ZTISNullStr(q.value(0));
    return out;
}

// Ignores case and surrounding blanks. With several links of one name the lowest AgQDefId is
// taken; 0 means that none was found.
long long FindRequirementLink(const Session& s, const QString& name) {
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("SELECT AgQDefId FROM AgQDef WHERE NewId = ? AND "
                                          "upper(trim(LinkName)) = ? ORDER BY AgQDefId"),
                           {s.intSelNewId, name.trimmed().toUpper()});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// All reading and reckoning is done before the work tables are touched, so a failed read of
// offers, headers, products or weights returns with the previous run still in place.
WriteResult FillRequirementRun(const Session& s, long long agQDefId, const QDate& from,
                               const QDate& to, long long& runId, const RunProgress& progress) {
    WriteResult st;
    OfferFilter f;
    f.agQDefId = agQDefId;
    f.newId = s.intSelNewId;
    f.from = from;
    f.to = to;
    WriteResult read;
    QList<LinkOfferRow> offers;
    for (const LinkOfferRow& o : readOffers(s.cnDat, f, read))
        if (o.docType == kLinkFamilyOrder || o.docType == kLinkFamilySchedule) offers << o;
    if (!read) {
        // The error is passed on with its text and the name of the connection, but with -1 as its
        // code.
        st.fail(DbError{-1, read.error.description, s.cnDat.connectionName()});
        return st;
    }
    // `offer` is an index into offers, which is turned into a TrnId once the header rows are
    // numbered.
    struct Pending {
        int offer;
        PendingProduct p;
    };
    QList<Pending> pending;
    QList<long long> ids;
    const QHash<long long, OfferHeader> headers = offerHeaders(s, offers, st);
    const QHash<long long, QList<PendingProduct>> products = offerProducts(s, offers, to, st);
    if (!st) return st;
    for (int i = 0; i < offers.size(); ++i) {
        for (const PendingProduct& p : products.value(offers[i].lnkNew1Id))
            if (p.offered - p.consumed > 0) {
                pending << Pending{i, p};
                ids << p.prdId;
            }
        if (progress) progress(i + 1, int(offers.size()));
    }
    const QHash<long long, double> weights = productWeights(s, ids, st);
    const QHash<long long, double> stock = closingStockOf(s, ids, to, st);
    if (!st) return st;
    // Remembered before runId is handed over by reference, as the callback still needs the old
    // number to clear the old rows.
    const long long previous = runId;
    st.take(ReplaceWorkRun(
        s.cnWork, kRequirementTable, runId, [&](RowWriter& w, long long run, WriteResult& rst) {
            // ReplaceWorkRun() is given kRequirementTable alone, so the rows of the previous run
            // in the two other tables are deleted here, within the same write.
            if (previous != 0) {
                w.exec(QStringLiteral("Delete from TrnDetTmp where TmpId = ?"), {previous}, rst);
                w.exec(QStringLiteral("Delete from TrnDet2 where TmpId = ?"), {previous}, rst);
            }
            // The next free keys are read once and counted up in memory. If either read fails the
            // keys mean nothing, so the callback leaves before using them.
            long long trnId = w.nextKey(QStringLiteral("TrnTmp"), QStringLiteral("TrnId"), rst);
            long long detId =
                w.nextKey(QStringLiteral("TrnDetTmp"), QStringLiteral("TrnDetTmpId"), rst);
            if (!rst) return;
            QVariantList heads, details;
            QList<long long> trnIds;
            for (int i = 0; i < offers.size(); ++i) {
                const LinkOfferRow& o = offers[i];
                // A schedule with prefix "A/" and number 12 becomes "A/Sch12", which sets it apart
                // from an order with the same prefix and number.
                const QString ordNo =
                    o.docType == kLinkFamilySchedule
                        ? o.docPref + QStringLiteral("Sch") + QString::number(o.docNo)
                        : o.number();
                const OfferHeader h = headers.value(o.lnkNew1Id);
                // Must come before the trnId++ of the next statement, so that trnIds[i] is the key
                // of offer i. Starting at 51, offers 0 and 1 get 51 and 52, and a pending product
                // with offer 1 is stored under 52. Offers with nothing pending get a header too,
                // which RequirementDocs() later leaves out.
                trnIds << trnId;
                heads << run << trnId++ << h.mark1 << h.mark2 << h.actId << ordNo
                      << (o.docDate.isValid() ? QVariant(stock::isoDate(o.docDate)) : QVariant())
                      << o.lnkNew1Id;
            }
            // Qty takes the pending remainder, not the offered quantity, and ExplodeRequirements()
            // starts from this figure.
            for (const Pending& p : pending)
                details << detId++ << trnIds[p.offer] << run << p.p.prdId
                        << p.p.offered - p.p.consumed << weights.value(p.p.prdId) << p.p.rate
                        << stock.value(p.p.prdId);
            if (!heads.isEmpty())
                w.insertRows(QStringLiteral("TrnTmp"), kReqTrnColumns, heads, rst);
            if (!details.isEmpty() && rst)
                w.insertRows(QStringLiteral("TrnDetTmp"), kReqDetColumns, details, rst);
        }));
    return st;
}

WriteResult DeleteRequirementRun(const QSqlDatabase& cnWork, long long runId) {
    // 0 stands for "no run yet": nothing is opened or deleted, and the result is a default one.
    if (runId == 0) return {};
    return writeInTransaction(cnWork, [&](RowWriter& w, WriteResult& st) {
        w.exec(QStringLiteral("Delete from TrnTmp where TmpId = ?"), {runId}, st);
        w.exec(QStringLiteral("Delete from TrnDetTmp where TmpId = ?"), {runId}, st);
        w.exec(QStringLiteral("Delete from TrnDet2 where TmpId = ?"), {runId}, st);
    });
}

// Lists the documents of a run that have at least one pending product, in the order in which they
// were written. The date is cut to its first ten characters so that a time part does not get in
// the way of parsing.
QList<RequirementDoc> RequirementDocs(const Session& s, long long runId, WriteResult& st) {
    QList<RequirementDoc> out;
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral("SELECT T.TrnId, T.OrdNo, substr(T.DocDate, 1, 10), T.ActId FROM TrnTmp T "
                       "WHERE T.TmpId = ? AND EXISTS (SELECT 1 FROM TrnDetTmp D WHERE D.TrnId = "
                       "T.TrnId) ORDER BY T.TrnId"),
        {runId});
    if (readFailed(q, s.cnWork, st)) return out;
    QHash<long long, QString> parties;
    while (q.next()) {
        RequirementDoc d;
        d.trnId = q.value(0).toLongLong();
        d.ordNo = ZTISNullStr(q.value(1));
        d.docDate = QDate::fromString(q.value(2).toString(), Qt::ISODate);
        const long long act = q.value(3).toLongLong();
        // The party names are in the masters database, on another connection than the run, so they
        // are looked up separately, once per account. An account that is not found gives an empty
        // name, and that is remembered as well.
        if (!parties.contains(act)) {
            QSqlQuery a = runQuery(
                s.cnMst, QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), {act});
            parties.insert(act, a.next() ? ZTISNullStr(a.value(0)) : QString());
        }
        d.partyName = parties.value(act);
        out << d;
    }
    return out;
}

QString RequirementCycleText(const QString& prdName) {
    return QStringLiteral("The bill of material of ") + prdName +
           QStringLiteral(" uses the product it makes; its explosion stops there.");
}

// Breaks the pending products of the chosen documents down into materials through their bills,
// level by level, and replaces the run's rows in TrnDet2. A bill that leads back to its own
// product is told as a note and does not fail the call.
WriteResult ExplodeRequirements(const Session& s, long long runId, const QList<long long>& trnIds,
                                const QDate& to, const RunProgress& progress) {
    WriteResult st;
    struct Top {
        long long detId, prdId;
        double qty;
    };
    QList<Top> tops;
    for (long long trnId : trnIds) {
        QSqlQuery q = runQuery(s.cnWork,
                               QStringLiteral("SELECT TrnDetTmpId, PrdId, Qty FROM TrnDetTmp "
                                              "WHERE TrnId = ? AND TmpId = ? ORDER BY TrnDetTmpId"),
                               {trnId, runId});
        if (readFailed(q, s.cnWork, st)) return st;
        while (q.next())
            tops << Top{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDouble()};
    }
    // One finder serves the whole call, and the bills it leads to are kept in `bills`, so a
    // material used by many products has its bill read once.
    production::BillFinder finder(s, to);
    QHash<long long, production::BillQuantities> bills;
    // A product without a bill is cached too, as a default entry, and is not searched for again.
    // The reference returned points into the hash and must not be used after a later call has
    // inserted another bill; the loop below is done with one bill before it asks for the next.
    const auto billOf = [&](long long prd) -> const production::BillQuantities& {
        auto it = bills.find(prd);
        if (it != bills.end()) return *it;
        production::BillQuantities q;
        const long long bomId = finder.billOf(prd);
        if (finder.failed()) st.fail(finder.error());
        WriteResult error;
        if (bomId != 0) q = production::billQuantities(s.cnMst, bomId, error);
        if (!error) st.fail(error.error);
        return *bills.insert(prd, q);
    };
    struct Row {
        long long detId, prdId;
        double qty, rate;
    };
    QList<Row> rows;
    QSet<long long> cycles;  // products already told
    for (int t = 0; t < tops.size() && st; ++t) {
        struct Entry {
            long long prdId;
            double qty;
            // Holds the ancestors of this branch alone, so a material used in two branches is
            // broken down in both; a repeat within one branch marks a cycle.
            QList<long long> path;  // the products above it, itself last
        };
        // The path starts with the top product itself, so a bill that lists its own product is
        // caught at the first level.
        QList<Entry> work{{tops[t].prdId, tops[t].qty, {tops[t].prdId}}};
        while (!work.isEmpty() && st) {
            const Entry e = work.takeLast();
            const production::BillQuantities& bill = billOf(e.prdId);
            // A product without a bill is a raw material, and its row was already written by the
            // bill above it. An output quantity of 0 would make the division below meaningless.
            if (!bill.found || bill.outQty == 0.0) continue;
            for (const production::BillQuantities::Row& line : bill.rows) {
                // Scales the bill to the quantity needed. For 10 of a product whose bill makes 5
                // from 2 of a material, 10 * 2 / 5 gives 4; if that material's own bill makes 1
                // from 3 of another, the next level gives 12. Rows are written for both levels,
                // not just the lowest.
                const double qty = e.qty * line.qty / bill.outQty;
                rows << Row{tops[t].detId, line.prdId, qty, line.rate};
                // The repeated product keeps the row just added but is not put on the stack again;
                // without this the loop would never end. The message appears once per product,
                // however many branches meet it.
                if (e.path.contains(line.prdId)) {
                    if (!cycles.contains(line.prdId)) {
                        cycles.insert(line.prdId);
                        const QString name =
                            ProductNamesById(s.cnMst, {line.prdId}).value(line.prdId);
                        st.note(UserMessage{RequirementCycleText(name), kRequirementCycleTitle,
                                            MsgIcon::Information});
                    }
                    continue;
                }
                work << Entry{line.prdId, qty, e.path + QList<long long>{line.prdId}};
            }
        }
        if (progress) progress(t + 1, int(tops.size()));
    }
    if (!st) return st;
    QList<long long> ids;
    for (const Row& r : rows) ids << r.prdId;
    const QHash<long long, double> weights = productWeights(s, ids, st);
    const QHash<long long, double> stock = closingStockOf(s, ids, to, st);
    if (!st) return st;
    st.take(writeInTransaction(s.cnWork, [&](RowWriter& w, WriteResult& wst) {
        // Clears the whole run, not just the documents chosen now, so an earlier explosion of
        // other documents does not linger. It comes before the test for empty rows: a choice that
        // needs no materials must also leave none behind.
        w.exec(QStringLiteral("Delete from TrnDet2 where TmpId = ?"), {runId}, wst);
        long long key = w.nextKey(QStringLiteral("TrnDet2"), QStringLiteral("TrnDet2Id"), wst);
        if (!wst || rows.isEmpty()) return;
        QVariantList values;
        for (const Row& r : rows)
            values << key++ << runId << r.detId << r.prdId << r.qty << weights.value(r.prdId)
                   << r.rate << stock.value(r.prdId);
        w.insertRows(QStringLiteral("TrnDet2"), kReqDet2Columns, values, wst);
    }));
    return st;
}

// Chooses the template by layout and grouping and fills the numbered formula slots. The name set
// first stays for a layout that is neither Detail nor Summary, and grouping has no effect there.
ReportRunSettings RequirementReportRun(const Session& s, const RequirementReportChoice& c,
                                       long long runId, const PrintOutput& output) {
    ReportRunSettings r;
    r.windowState = 2;  // the viewer options: a maximised preview
    QString name = QStringLiteral("RptMRSummary.rpt");
    if (c.layout == RequirementLayout::Detail)
        name = c.groupByParty ? QStringLiteral("RptMRPrtyPrd.rpt")
                              : QStringLiteral("RptMRPrdPrty.rpt");
    else if (c.layout == RequirementLayout::Summary)
        name = c.groupByParty ? QStringLiteral("RptMRPrtyPrdSum.rpt")
                              : QStringLiteral("RptMRPrdPrtySum.rpt");
    r.reportFileName = templatePath(s, name);
    if (!output.preview) setReportDestination(output, r, false);
    r.formulas.insert(1, formulaSlot(QStringLiteral("CompName"), s.strCompName));
    r.formulas.insert(2, formulaSlot(QStringLiteral("CompAdd1"), s.strCompAdd1));
    r.formulas.insert(3, formulaSlot(QStringLiteral("CompAdd2"), s.strCompAdd2));
    r.formulas.insert(4, formulaSlot(QStringLiteral("CompCity"), s.strCompCity));
    r.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    r.formulas.insert(6, QString());
    r.formulas.insert(
        7, QStringLiteral("AsOnDate = '") + c.to.toString(QStringLiteral("dd-MMM-yyyy")) + u'\'');
    // The main report has no selection: its templates keep to the run's rows
    // by this number.
    r.formulas.insert(9, QStringLiteral("RunId = ") + QString::number(runId));
    addDataFiles(r.dataFiles, s, DataFile::Work, 0, 2);
    addDataFiles(r.dataFiles, s, DataFile::Masters, 3, 5);
    // The heading and the subreport settings belong to the layouts other than Detail. The empty
    // subreportName of a Detail run is what makes ApplyRequirementReport() stop early.
    if (c.layout != RequirementLayout::Detail) {
        r.formulas.insert(
            8, c.docsTicked < 2
                   ? QStringLiteral("RptHdng= 'Material requirement report for Doc. No. ") +
                         c.heading + u'\''
                   : QStringLiteral(
                         "RptHdng= 'Material requirement report for all selected documents' "));
        r.subreportName = QStringLiteral("SubRpt1");
        // Limits the subreport to this run and joins the three work tables: header to product by
        // TrnId, product to material by TrnDetTmpId.
        r.subreportSelection = QStringLiteral("{TrnTmp.TmpId} = ") + QString::number(runId) +
                               QStringLiteral(
                                   " And {TrnTmp.TrnId} = {TrnDetTmp.TrnId} And "
                                   "{TrnDetTmp.TrnDetTmpId} = {TrnDet2.TrnDetTmpId} ");
        addDataFiles(r.subreportDataFiles, s, DataFile::Work, 0, 2);
        addDataFiles(r.subreportDataFiles, s, DataFile::Masters, 3, 4);
        r.subreportFormulas.insert(
            0, c.showStock ? QStringLiteral("Stock = 1") : QStringLiteral("Stock = 0"));
    }
    return r;
}

// The settings have room for one subreport name, so the same selection, data files and formulas
// are given to SubRpt2 here by hand, after the run's own settings have been applied.
void ApplyRequirementReport(const ReportRunSettings& run, ReportRunner& runner) {
    run.applyTo(runner);
    if (run.subreportName.isEmpty()) return;
    runner.setSubreportToChange(QStringLiteral("SubRpt2"));
    runner.setSelectionFormula(run.subreportSelection);
    for (auto it = run.subreportDataFiles.cbegin(); it != run.subreportDataFiles.cend(); ++it)
        runner.setDataFile(it.key(), it.value());
    for (auto it = run.subreportFormulas.cbegin(); it != run.subreportFormulas.cend(); ++it)
        runner.setFormula(it.key(), it.value());
    // Leaves SubRpt2 again, so that what the caller sets on the runner afterwards does not go to
    // it.
    runner.setSubreportToChange(QString());
}

}  // namespace hal
