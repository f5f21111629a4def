/*
 * Builds a stock movement run, one row per product with its opening, receipts, issues, closing and
 * rate, stores it in the work database and reads it back sorted. Products come from the masters
 * first, then RunFigures loads its figures into maps by product id, and each product that passes
 * the filters becomes a row from those maps. RunFigures::read must succeed before rateOf is asked,
 * because rateOf relies on the maps it fills. One WriteResult carries failures and the look-ups'
 * notes through the build. Reading back starts from the run id alone and takes the group ids from
 * the masters again.
 */
#include "reports/stock_movement.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/product_rates.h"
#include "printing/report_frame.h"
#include "stock/fifo_value.h"
#include "stock/movement_qty.h"
#include "stock/stock_valuation.h"
#include "stock/store_stock.h"
#include "stock/weighted_rate.h"
#include "store/last_values.h"

namespace hal {

namespace {

using ByProduct = QHash<long long, double>;

// A product of the run, as the masters give it.
struct RunProduct {
    long long prdId = 0;
    // The order of these members matters: readProducts fills the struct by position.
    QString name, code, group, mainGroup, unit, location;
};

// The products of the ticked groups (or, for a list, of the company),
// narrowed to one supplier or one location; by id.
bool readProducts(const Session& s, const StockMovementRequest& rq, QList<RunProduct>& out,
                  WriteResult& st) {
    // One placeholder per ticked group, with the ids bound in the same order after the company,
    // which is the first parameter.
    QStringList marks;
    QVariantList values{s.intSelNewId};
    for (long long id : rq.groupIds) {
        marks << QStringLiteral("?");
        values << id;
    }
    // The left joins keep a product that has no group, main group or unit. The inner select with
    // LIMIT 1 yields one location at most, so a product with several rows of field 1 still gives
    // one row.
    QString sql = QStringLiteral(
                      "SELECT P.PrdId, P.PrdName, P.PrdCode, G.PrdGrpName, M.PrdGrpMnName, "
                      "U.UnitSName, (SELECT F.PrdFldVal FROM PrdDetFld F WHERE F.PrdId = P.PrdId "
                      "AND F.PrdFldId = 1 LIMIT 1) FROM PrdMst P LEFT JOIN PrdGrpMst G ON "
                      "G.PrdGrpId = P.PrdGrpId LEFT JOIN PrdGrpMn M ON M.PrdGrpMnId = G.PrdGrpMnId "
                      "LEFT JOIN UnitMst U ON U.UnitId = P.PrdUnit1Id WHERE P.NewId = ?") +
                  (rq.byList ? QString()
                             : QStringLiteral(" AND P.PrdGrpId IN (") +
                                   marks.join(QStringLiteral(", ")) + u')');
    // The list's query has no group placeholders, so any group ids gathered above must be dropped,
    // or there would be more values than parameters.
    if (rq.byList) values = {s.intSelNewId};
    // The supplier counts only when the run is not by location, and the location only when it is.
    // Both are tested with EXISTS and not a join, so a product with several matching rows is not
    // read twice.
    if (!rq.locationWise && rq.sourceId > 0) {
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM PrdSource S WHERE S.PrdId = P.PrdId AND S.ActId = ?)");
        values << rq.sourceId;
    } else if (rq.locationWise && !rq.location.trimmed().isEmpty()) {
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM PrdDetFld D WHERE D.PrdId = P.PrdId AND D.PrdFldId = 1 "
            "AND upper(trim(D.PrdFldVal)) = ?)");
        // Both sides are trimmed and upper-cased: a typed " rack 4" is bound as "RACK 4" and meets
        // a stored "Rack 4 ".
        values << rq.location.trimmed().toUpper();
    }
    QSqlQuery q = runQuery(s.cnMst, sql + QStringLiteral(" ORDER BY P.PrdId"), values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return false;
    }
    // The values follow both the SELECT's columns and the members of RunProduct, so a change to
    // one needs the same change in the other two. Name, group and main group are upper-cased here,
    // and the read-back later sorts by these stored texts.
    while (q.next())
        out.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1)).trimmed().toUpper(),
                    ZTISNullStr(q.value(2)).trimmed(), ZTISNullStr(q.value(3)).trimmed().toUpper(),
                    ZTISNullStr(q.value(4)).trimmed().toUpper(), ZTISNullStr(q.value(5)),
                    PrdFieldOneText(ZTISNullStr(q.value(6)))});
    return true;
}

// Zero belongs to ZeroOrBelow: closings of 0 and -3 pass it, and AboveZero drops both.
bool keepClosing(const StockMovementRequest& rq, double closing) {
    switch (rq.closing) {
        case ClosingFilter::ZeroOrBelow:
            return closing <= 0;
        case ClosingFilter::AboveZero:
            return closing > 0;
        case ClosingFilter::All:
            return true;
        case ClosingFilter::Compare:
            // The comparison is exact, on doubles. With a filter quantity of 5, a closing of 5
            // passes EqualTo alone, and 4.5 passes LessThan alone.
            switch (rq.comparison) {
                case QtyComparison::EqualTo:
                    return closing == rq.filterQty;
                case QtyComparison::LessThan:
                    return closing < rq.filterQty;
                case QtyComparison::GreaterThan:
                    return closing > rq.filterQty;
            }
    }
    // Reached only with a value outside the cases above; the product is then kept.
    return true;
}

// The caller passes issues plus receipts, so either one alone makes a product count as moved:
// receipts of 10 and no issues give 10. A sum of 0 or below counts as not moving.
bool keepMovement(const StockMovementRequest& rq, double movement) {
    switch (rq.movement) {
        case MovementFilter::Moved:
            return movement > 0;
        case MovementFilter::NonMoving:
            return movement <= 0;
        case MovementFilter::All:
            break;
    }
    return true;
}

// Every figure of the run, read once for all products.
class RunFigures {
  public:
    // What the FIFO and revised-rate look-ups tell on their way goes to `told`.
    RunFigures(const Session& s, const StockMovementRequest& rq, WriteResult& told)
        : s_(s), rq_(rq), told_(told) {}

    // Loads what the request asks for and leaves the other maps empty, which later read as 0. A
    // false return means that st holds the error and the figures must not be used.
    bool read(WriteResult& st) {
        const int n = s_.intSelNewId, y = s_.intSelOldId;
        // Each read below runs only while this result is ok, so the first failure skips the rest
        // and its error is the one handed to st.
        WriteResult e;
        if (rq_.physicalStock) return readSelectorFigures(st);
        closing = storeStockByProduct(s_, rq_.from, rq_.to, s_.cnDat, QStringLiteral("Cl"), n, y,
                                      rq_.packQty, e);
        if (e)
            opening = storeStockByProduct(s_, rq_.from, rq_.to, s_.cnDat, QStringLiteral("Op"), n,
                                          y, rq_.packQty, e);
        // Without ticked kinds of issue nothing is read and issues count as 0, in the row and in
        // the movement filter alike. The same holds for receipts and their kinds below.
        if (e && !rq_.outTypes.isEmpty())
            issues = issueRecQtyByProduct(s_, rq_.from, rq_.to, s_.cnDat, QStringLiteral("Iss"), n,
                                          y, rq_.outTypes, rq_.packQty, e);
        if (e && !rq_.inTypes.isEmpty())
            receipts = issueRecQtyByProduct(s_, rq_.from, rq_.to, s_.cnDat, QStringLiteral("Rec"),
                                            n, y, rq_.inTypes, rq_.packQty, e);
        // Sales, excess and shortage are asked with the pack argument false, whereas closing,
        // opening, issues and receipts follow the request's packQty.
        if (e && rq_.salesQty)
            sales = issueRecQtyByProduct(s_, rq_.from, rq_.to, s_.cnDat, QStringLiteral("ISS"), n,
                                         y, QStringLiteral("'SALE'"), false, e);
        if (e && rq_.excessShortage) {
            excess = issueRecQtyByProduct(s_, rq_.from, rq_.to, s_.cnDat, QStringLiteral("EXC"), n,
                                          y, QString(), false, e);
            if (e)
                shortage = issueRecQtyByProduct(s_, rq_.from, rq_.to, s_.cnDat,
                                                QStringLiteral("SHT"), n, y, QString(), false, e);
        }
        if (!e) {
            st.fail(e.error);
            return false;
        }
        if (rq_.salesQty && !lastRates(salesRates, s_.cnDat, kSalesRateKinds, "Tns", "Sal", st))
            return false;
        // Rates are loaded only for a run with value; without one, rateOf returns 0 before it
        // looks at them.
        return !rq_.withValue || readRates(st);
    }

    // The value method's rate of a product (with FIFO the value of its
    // closing stock); 0 without a value.
    double rateOf(const RunProduct& p, double closingQty) {
        if (!rq_.withValue) return 0;
        // In a physical stock run the opening rate stands in for a rate of 0 under the sales
        // methods too, which is not so in the other runs. That is why readSelectorFigures loads
        // the opening rates whatever the method.
        if (rq_.physicalStock) {
            const double rate = rq_.method == ValueMethod::RevisedPurchase
                                    ? (bought_.contains(p.prdId)
                                           ? GetLastRevisedRate(s_, s_.cnDat, rq_.to, p.prdId,
                                                                kPhysStockPurchaseKinds, told_)
                                           : 0.0)
                                    : rates_.value(p.prdId, 0.0);
            return orOpening(rate, p.prdId, false);
        }
        // The result is an amount for the whole closing quantity, not a price per unit, and no
        // opening rate replaces it when it is 0.
        if (rq_.method == ValueMethod::Fifo)
            return notedRead(told_, [&](WriteResult& st) {
                return GetFIFOValue(s_, p.prdId, rq_.to, closingQty, st);
            });
        // The revised rate is looked up product by product, so it is asked only for products in
        // bought_. The others start from 0 and go straight to the opening rate.
        if (rq_.method == ValueMethod::RevisedPurchase) {
            const double revised =
                bought_.contains(p.prdId)
                    ? GetRevisedRate2(s_, s_.cnDat, rq_.to, p.prdId, kPurchaseRateKinds, 0, told_)
                    : 0.0;
            return orOpening(revised, p.prdId, false);
        }
        const double rate = rates_.value(p.prdId, 0.0);
        switch (rq_.method) {
            case ValueMethod::LastPurchase:
                // Four sources in turn, the first that is not 0 winning: last purchase, receipt
                // note, opening rate, opening rate by product number. With no purchase rate and a
                // receipt note rate of 12.5 the result is 12.5, and the openings are not
                // consulted.
                return orOpening(rate != 0.0 ? rate : received_.value(p.prdId, 0.0), p.prdId, true);
            case ValueMethod::MasterPurchase:
                return orOpening(rate, p.prdId, false);
            // The two sales methods end here. They have no fallback, so a product without a sales
            // rate keeps 0.
            default:
                return rate;
        }
    }

    // Keyed by product id; a product missing from a map counts as 0. The physical map is filled
    // only in a physical stock run, and the opening, sales, salesRates, excess and shortage maps
    // only in the others.
    ByProduct closing, opening, issues, receipts, sales, salesRates, excess, shortage, physical;

  private:
    // The selector's figures: the closing stock, the period's receipts and
    // issues by the stock routines' kinds, the physical stock of the end
    // date and the rates of the value method.
    bool readSelectorFigures(WriteResult& st) {
        // No opening is read here: BuildStockMovementRun works it out from the closing, receipts
        // and issues of this same read.
        const int n = s_.intSelNewId, y = s_.intSelOldId;
        WriteResult e;
        closing = storeStockByProduct(s_, rq_.from, rq_.to, s_.cnDat, QStringLiteral("Cl"), n, y,
                                      false, e);
        if (e)
            receipts =
                movementQtyByProduct(rq_.from, rq_.to, s_.cnDat, QStringLiteral("Rec"), n, y, e);
        if (e)
            issues =
                movementQtyByProduct(rq_.from, rq_.to, s_.cnDat, QStringLiteral("Iss"), n, y, e);
        if (!e) {
            st.fail(e.error);
            return false;
        }
        physical = physStkQtyByProduct(s_, rq_.to, s_.cnDat, st);
        if (!st) return false;
        if (!rq_.withValue) return true;
        switch (rq_.method) {
            case ValueMethod::LastPurchase:
                if (!lastRates(rates_, s_.cnDat, kPhysStockPurchaseKinds, "Tns", "Pur", st))
                    return false;
                break;
            case ValueMethod::LastSales:
                if (!lastRates(rates_, s_.cnDat, kSalesRateKinds, "Tns", "Sal", st)) return false;
                break;
            case ValueMethod::MasterPurchase:
                if (!lastRates(rates_, s_.cnMst, QString(), "Mst", "Pur", st)) return false;
                break;
            case ValueMethod::MasterSales:
                if (!lastRates(rates_, s_.cnMst, QString(), "Mst", "Sal", st)) return false;
                break;
            case ValueMethod::RevisedPurchase: {
                // Only the set of products is gathered now; their revised rates are looked up
                // later, one by one, in rateOf.
                bought_ = productsWithLinesOf(s_, s_.cnDat, kPhysStockPurchaseKinds, st);
                if (!st) return false;
                break;
            }
            case ValueMethod::Fifo:
                break;
        }
        // Read after the method's own rates and for each method, because rateOf passes every rate
        // of such a run through orOpening.
        openingRates_ = openingKindRates(s_, OpeningRateTable::Stock, st);
        if (!st) return false;
        return true;
    }

    // Rates are taken as at the run's last day. The callers pair "Tns" with the data connection
    // and a list of kinds, and "Mst" with the masters connection and no kinds.
    bool lastRates(ByProduct& out, const QSqlDatabase& cn, const QString& kinds, const char* source,
                   const char* side, WriteResult& st) {
        WriteResult read;
        out = lastRatesByProduct(s_, cn, rq_.to, kinds, QString::fromLatin1(source),
                                 QString::fromLatin1(side), read);
        if (!read) {
            st.fail(read.error);
            return false;
        }
        return true;
    }

    bool readOpeningRates(WriteResult& st) {
        openingRates_ = openingKindRates(s_, OpeningRateTable::Stock, st);
        // The table may be absent from a database. numberRates_ then stays empty and the last step
        // of orOpening adds nothing.
        if (st && RowWriter(s_.cnDat).hasTable(QStringLiteral("OpStkPrdNo")))
            numberRates_ = openingKindRates(s_, OpeningRateTable::ProductNumbers, st);
        if (!st) return false;
        return true;
    }

    // A rate of 0 means that none was found. A rate of 38 is returned as it is; 0 with an opening
    // rate of 40 gives 40; when both are 0, the product number rate is tried, but only if
    // withNumbers is set.
    double orOpening(double rate, long long prdId, bool withNumbers) const {
        if (rate == 0.0) rate = openingRates_.value(prdId, 0.0);
        if (rate == 0.0 && withNumbers) rate = numberRates_.value(prdId, 0.0);
        return rate;
    }

    // Loads what rateOf consults for the same method, so the two switches must change together.
    // The sales methods skip the opening rates because rateOf gives them no fallback.
    bool readRates(WriteResult& st) {
        switch (rq_.method) {
            case ValueMethod::LastPurchase:
                return lastRates(rates_, s_.cnDat, kPurchaseRateKinds, "Tns", "Pur", st) &&
                       lastRates(received_, s_.cnDat, kReceiptNoteRateKinds, "Tns", "Pur", st) &&
                       readOpeningRates(st);
            case ValueMethod::LastSales:
                return lastRates(rates_, s_.cnDat, kSalesRateKinds, "Tns", "Sal", st);
            case ValueMethod::MasterPurchase:
                return lastRates(rates_, s_.cnMst, QString(), "Mst", "Pur", st) &&
                       readOpeningRates(st);
            case ValueMethod::MasterSales:
                return lastRates(rates_, s_.cnMst, QString(), "Mst", "Sal", st);
            case ValueMethod::RevisedPurchase: {
                bought_ = productsWithLinesOf(s_, s_.cnDat, kPurchaseRateKinds, st);
                if (!st) return false;
                return readOpeningRates(st);
            }
            // FIFO needs no map: rateOf works the value out for each product from its closing
            // quantity.
            case ValueMethod::Fifo:
                return true;
        }
        return true;
    }

    // The session, the request and the result are held by reference, so all three must outlive
    // this object.
    const Session& s_;
    const StockMovementRequest& rq_;
    WriteResult& told_;
    ByProduct rates_, received_, openingRates_, numberRates_;
    QSet<long long> bought_;
};

// These 21 columns are in the order in which BuildStockMovementRun appends a product's values. A
// column added, removed or moved here needs the same change there, since the rows are one flat
// list cut by this count. StkId must stay first, as the run's id is written at the start of each
// row.
const QStringList kRunColumns = {
    QStringLiteral("StkId"),    QStringLiteral("PrdId"),     QStringLiteral("PrdName"),
    QStringLiteral("PrdCode"),  QStringLiteral("PrdSubGrp"), QStringLiteral("PrdMnGrp"),
    QStringLiteral("Location"), QStringLiteral("OpQty"),     QStringLiteral("PrdnQty"),
    QStringLiteral("ClStk"),    QStringLiteral("RctQty"),    QStringLiteral("IsuQty"),
    QStringLiteral("Rate"),     QStringLiteral("DocId"),     QStringLiteral("MdlId"),
    QStringLiteral("Unit"),     QStringLiteral("SalQty"),    QStringLiteral("SalRate"),
    QStringLiteral("ExcQty"),   QStringLiteral("ShrtQty"),   QStringLiteral("PhyStk")};

}  // namespace

WriteResult BuildStockMovementRun(const Session& s, const StockMovementRequest& rq,
                                  long long& runId, const RunProgress& progress) {
    WriteResult st;
    QList<RunProduct> products;
    // With nothing chosen no product is read, yet the work run is still replaced below, so the
    // result is an empty run and not an error.
    const bool anyChosen = rq.byList ? !rq.prdIds.isEmpty() : !rq.groupIds.isEmpty();
    if (anyChosen && !readProducts(s, rq, products, st)) return st;
    if (rq.byList) {
        // The list's order, each product once at its first place.
        QHash<long long, RunProduct> byId;
        for (const RunProduct& p : products) byId.insert(p.prdId, p);
        products.clear();
        QSet<long long> taken;
        for (long long id : rq.prdIds) {
            // Ids that the query did not return, such as those of another company or dropped by
            // the supplier or location filter, are passed over. For the list 7, 3, 7, 9 with 9 not
            // returned, the products become 7, 3.
            const auto it = byId.constFind(id);
            if (it == byId.cend() || taken.contains(id)) continue;
            taken.insert(id);
            products.append(*it);
        }
    }
    QVariantList rows;
    if (!products.isEmpty()) {
        // The look-ups get st itself as the place for their notes, so these reach the caller with
        // the run's result.
        RunFigures figures(s, rq, st);
        if (!figures.read(st)) return st;
        const int total = int(products.size());
        const bool withLocation = rq.simple || rq.locationWise;
        int done = 0;
        for (const RunProduct& p : products) {
            // Counted before the filters, so products that are left out still advance the
            // progress, from 0 up to total - 1; the call after the loop reports the full total.
            if (progress) progress(done++, total);
            const double closing = figures.closing.value(p.prdId, 0.0);
            // Both filters come before rateOf, which may query the database for each product under
            // the FIFO and revised purchase methods.
            if (!keepClosing(rq, closing)) continue;
            const double issues = figures.issues.value(p.prdId, 0.0);
            const double receipts = figures.receipts.value(p.prdId, 0.0);
            if (!keepMovement(rq, issues + receipts)) continue;
            // The opening is worked backwards from the closing: a closing of 12 with receipts of
            // 10 and issues of 4 gives 6, and 6 + 10 - 4 is 12 again.
            const double opening = rq.physicalStock ? closing - receipts + issues
                                                    : figures.opening.value(p.prdId, 0.0);
            // The leading 0 holds the place of the run's id, which is not known until the work run
            // is opened. PrdnQty, DocId and MdlId are written as 0.
            rows << 0 << p.prdId << p.name << p.code << p.group << p.mainGroup
                 << (withLocation ? p.location : QStringLiteral("")) << opening << 0.0 << closing
                 << receipts << issues << figures.rateOf(p, closing) << 0 << 0 << p.unit
                 << figures.sales.value(p.prdId, 0.0) << figures.salesRates.value(p.prdId, 0.0)
                 << figures.excess.value(p.prdId, 0.0) << figures.shortage.value(p.prdId, 0.0)
                 << figures.physical.value(p.prdId, 0.0);
        }
        if (progress) progress(total, total);
    }
    st.take(ReplaceWorkRun(s.cnWork, kStockMovementTable, runId,
                           [&](RowWriter& work, long long run, WriteResult& w) {
                               if (rows.isEmpty()) return;
                               const int width = int(kRunColumns.size());
                               // Puts the run's id into the first value of each row: positions 0,
                               // 21, 42 and so on.
                               for (int i = 0; i < rows.size(); i += width) rows[i] = run;
                               work.insertRows(kStockMovementTable.table, kRunColumns, rows, w);
                           }));
    return st;
}

UserMessage StockMovementFailure(const WriteResult& st) {
    return ReportRunFailure(QStringLiteral("(Inserting) "), st);
}

// The notes pass through unchanged, while a failure is replaced by the message that
// StockMovementFailure makes of it. A run that went well gives an ok result with its notes.
WriteResult StockRunOutcome(const WriteResult& st) {
    WriteResult told;
    told.notes = st.notes;
    if (!st) told.fail(StockMovementFailure(st));
    return told;
}

// On a false return out must not be used: if the second query fails, it already holds rows, but
// unsorted and without their group ids.
bool ReadStockMovementRun(const Session& s, long long runId, QList<StockMovementRow>& out,
                          WriteResult& st) {
    out.clear();
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral("SELECT PrdId, PrdName, PrdCode, PrdSubGrp, PrdMnGrp, Location, Unit, "
                       "OpQty, RctQty, IsuQty, ClStk, PrdnQty, Rate, SalQty, SalRate, ExcQty, "
                       "ShrtQty, PhyStk FROM StkMnt WHERE StkId = ?"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next()) {
        // The values are taken by their place in the SELECT above, whose order differs from that
        // of kRunColumns.
        StockMovementRow r;
        r.prdId = q.value(0).toLongLong();
        r.prdName = ZTISNullStr(q.value(1));
        r.prdCode = ZTISNullStr(q.value(2));
        r.subGroup = ZTISNullStr(q.value(3));
        r.mainGroup = ZTISNullStr(q.value(4));
        r.location = ZTISNullStr(q.value(5));
        r.unit = ZTISNullStr(q.value(6));
        r.opQty = ZTISNullNum(q.value(7));
        r.rctQty = ZTISNullNum(q.value(8));
        r.isuQty = ZTISNullNum(q.value(9));
        r.clStk = ZTISNullNum(q.value(10));
        r.prdnQty = ZTISNullNum(q.value(11));
        r.rate = ZTISNullNum(q.value(12));
        r.salQty = ZTISNullNum(q.value(13));
        r.salRate = ZTISNullNum(q.value(14));
        r.excQty = ZTISNullNum(q.value(15));
        r.shrtQty = ZTISNullNum(q.value(16));
        r.phyStk = ZTISNullNum(q.value(17));
        out.append(r);
    }
    // The products' groups in the masters keep groups of one name apart.
    QHash<long long, std::pair<long long, long long>> groups;
    // The run's rows hold group names only, so the ids are those the masters give at the time of
    // reading, not at the time of building.
    QSqlQuery g = runQuery(s.cnMst,
                           QStringLiteral("SELECT P.PrdId, P.PrdGrpId, G.PrdGrpMnId FROM PrdMst P "
                                          "LEFT JOIN PrdGrpMst G ON G.PrdGrpId = P.PrdGrpId "
                                          "WHERE P.NewId = ?"),
                           {s.intSelNewId});
    if (!g.isActive()) {
        st.fail(DbError::from(g.lastError(), s.cnMst));
        return false;
    }
    while (g.next())
        groups.insert(g.value(0).toLongLong(), {g.value(1).toLongLong(), g.value(2).toLongLong()});
    for (StockMovementRow& r : out) {
        // A product no longer in the masters gets 0 for both ids, as does a Null group.
        r.groupId = groups.value(r.prdId).first;
        r.mainGroupId = groups.value(r.prdId).second;
    }
    // Names come first and ids break ties, so rows of one group stay together. If main groups 4
    // and 9 are both named OILS, all rows of 4 come before those of 9 and do not mix by subgroup
    // name. Rows equal in every key keep the order in which they were read.
    std::stable_sort(out.begin(), out.end(),
                     [](const StockMovementRow& a, const StockMovementRow& b) {
                         const int m = QString::compare(a.mainGroup, b.mainGroup);
                         if (m != 0) return m < 0;
                         if (a.mainGroupId != b.mainGroupId) return a.mainGroupId < b.mainGroupId;
                         const int g = QString::compare(a.subGroup, b.subGroup);
                         if (g != 0) return g < 0;
                         if (a.groupId != b.groupId) return a.groupId < b.groupId;
                         return QString::compare(a.prdName, b.prdName) < 0;
                     });
    return true;
}

}  // namespace hal
