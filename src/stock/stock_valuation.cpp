/*
 * Works out two figures from the stock records: the moving average rate of one product and the
 * value of the whole stock. For the rate, movements of the kinds in WTRateDocSet are copied into
 * WTRateTmp, read back in date order and fed one by one to a running average, all within one
 * transaction on the work database. For the value, the quantities are read in one go, then
 * products with stock are priced one at a time by the method and its fall-backs. Sets of products
 * with lines, and the opening rates, are kept during a valuation so that they need not be read
 * again for the next product.
 */
#include "stock/stock_valuation.h"

#include <QHash>
#include <QList>

#include <cmath>
#include <optional>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/year_context.h"
#include "platform/database.h"
#include "printing/product_rates.h"
#include "stock/net_rate.h"
#include "stock/store_stock.h"
#include "stock/weighted_rate.h"
#include "store/last_values.h"

namespace hal {
namespace {

// The yyyy-MM-dd text sorts in date order, which the DocDate conditions and the replay below rely
// on when dates are compared as text.
QString isoDay(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// The running state of one weighted-average computation.
struct Running {
    // After each step value equals qty times rate, so the next receipt can weigh the old stock
    // from value alone. From empty, 10 at 5 gives value 50 and rate 5; 10 more at 7 gives (50 +
    // 70) / 20 = 6 and value 120; an issue of 5 leaves 15 at 6, value 90.
    double qty = 0.0;
    double value = 0.0;
    double rate = 0.0;

    void receive(double q, double r) {
        const double newQty = qty + q;
        // A receipt that brings the quantity to exactly 0 divides by 1 instead of 0; value then
        // becomes 0 on the next line, whatever rate came out.
        rate = (value + q * r) / (newQty == 0.0 ? 1.0 : newQty);
        value = newQty * rate;
        qty = newQty;
    }
    // An issue brings no rate of its own into the average: it goes out at the current one, so only
    // qty and value move. Nothing holds qty at 0, so issues that outrun the receipts take it
    // below.
    void issue(double q) {
        qty -= q;
        value = qty * rate;
    }
};

// The chosen kinds: documents (family "1") and orders with their families.
struct ChosenKinds {
    QString documents;  // "1,6"
    QString orders;
    QString families;  // the orders' family texts joined with commas
};

// Rows (1, "1"), (6, "1"), (2, "2"), (5, "3") give documents "1,6", orders "2,5" and families
// "2,3". The fixed row order matters, because orderDirection takes the first family in the list
// that fits.
bool readChosenKinds(const QSqlDatabase& cnSet, ChosenKinds* kinds, WriteResult& st) {
    QSqlQuery q = runQuery(cnSet, QStringLiteral("SELECT DocId, ERPDocType FROM WTRateDocSet WHERE "
                                                 "ERPDocType <> '' ORDER BY WTRateDocSetID"));
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnSet));
        return false;
    }
    QStringList documents, orders, families;
    while (q.next()) {
        // Going through a number means that the joined text holds plain numbers only; a null or
        // non-numeric DocId becomes 0.
        const QString kind = QString::number(q.value(0).toLongLong());
        const QString family = q.value(1).toString();
        if (family == QLatin1String("1")) {
            documents << kind;
        } else {
            orders << kind;
            families << family;
        }
    }
    kinds->documents = documents.join(QLatin1Char(','));
    kinds->orders = orders.join(QLatin1Char(','));
    kinds->families = families.join(QLatin1Char(','));
    return true;
}

// The direction and family of an order line of `kind`: the first of the
// first eleven characters of the family list at which one of the rules
// holds, the rules tried in order at each character.
bool orderDirection(int kind, const QString& families, QString* inOut, QString* family) {
    struct Rule {
        int kind;
        QChar at;
        const char* inOut;
    };
    // A rule pairs an order's DocId with one family digit. With families "3,2", kind 1 meets '3'
    // first and is OUT with family "3", while kind 5 passes '3' and the comma and is IN at '2'.
    static const Rule rules[] = {{1, u'2', "OUT"}, {5, u'2', "IN"}, {2, u'2', "IN"},
                                 {1, u'3', "OUT"}, {2, u'3', "IN"}, {195, u'4', "IN"}};
    // A comma matches no rule, so eleven characters cover six one-digit families. The smaller
    // bound keeps at(i) inside a shorter list, and an empty list finds no direction.
    for (int i = 0; i < std::min<int>(11, int(families.size())); ++i) {
        for (const Rule& r : rules) {
            if (r.kind == kind && families.at(i) == r.at) {
                *inOut = QString::fromLatin1(r.inOut);
                *family = QString(r.at);
                return true;
            }
        }
    }
    return false;
}

// One run of WTRateTmp rows in the work database.
class WorkRun {
  public:
    // Takes the run number at once, so the object must be made inside the caller's transaction. A
    // constructor cannot return a failure, so the caller has to test st before adding rows. st is
    // held by reference and must outlive the run.
    WorkRun(const QSqlDatabase& cnWork, WriteResult& st) : writer_(cnWork), st_(st) {
        run_ = writer_.nextKey(QStringLiteral("WTRateTmp"), QStringLiteral("WTRateTmpId"), st_);
    }
    long long id() const { return run_; }
    // All rows of a run share the one WTRateTmpId, so it names the run and not a row. Callers fill
    // one of the two quantities and pass 0 for the other.
    bool add(const QString& date, int docId, const QString& family, long long prdId, double rate,
             const QString& inOut, double inQty, double outQty) {
        RowValues v;
        v.set(QStringLiteral("WTRateTmpId"), run_)
            .set(QStringLiteral("DocDate"), date)
            .set(QStringLiteral("DocId"), docId)
            .set(QStringLiteral("ERPDocType"), family)
            .set(QStringLiteral("InOut"), inOut)
            .set(QStringLiteral("PrdId"), prdId)
            .set(QStringLiteral("Rate"), rate)
            .set(QStringLiteral("InQty"), inQty)
            .set(QStringLiteral("OutQty"), outQty)
            .set(QStringLiteral("Ext1"), 0)
            .set(QStringLiteral("Ext2"), 0)
            .set(QStringLiteral("Ext3"), QStringLiteral(""))
            .set(QStringLiteral("Ext4"), QStringLiteral(""));
        return writer_.insertRow(QStringLiteral("WTRateTmp"), v, st_);
    }
    RowWriter& writer() { return writer_; }

  private:
    RowWriter writer_;
    WriteResult& st_;
    long long run_ = 0;
};

// Here n is matched with NewId and y with OldId. An early return gives 0 and may leave rows
// already added in WTRateTmp; they stay uncommitted, because GetWeightedAvgRate commits only while
// st is good.
double weightedRate(const YearContext& s, int n, int y, long long prdId, const QDate& date,
                    const QSqlDatabase& cnDat, const QSqlDatabase& cnWork, long long leaveOutId,
                    int leaveOutFamily, WriteResult& st) {
    const QString day = isoDay(date);
    Running running;
    {
        QSqlQuery q = runQuery(cnDat,
                               QStringLiteral("SELECT Qty, Rate FROM OpStk WHERE NewId = ? AND "
                                              "OldId = ? AND PrdId = ? ORDER BY OpStkId LIMIT 1"),
                               {n, y, prdId});
        if (!q.isActive()) {
            st.fail(DbError::from(q.lastError(), cnDat));
            return 0.0;
        }
        // Without an opening row the average starts from quantity 0 and rate 0, so a receipt that
        // comes first sets the rate by itself.
        if (q.next()) running.receive(ZTISNullNum(q.value(0)), ZTISNullNum(q.value(1)));
    }
    ChosenKinds kinds;
    if (!readChosenKinds(s.cnSet, &kinds, st)) return 0.0;

    WorkRun run(cnWork, st);
    if (!st) return 0.0;

    if (!kinds.documents.isEmpty()) {
        QString list;
        QVariantList values;
        BindNumberList(kinds.documents, &list, &values);
        // Values are bound by position: the kinds first, as their IN list stands first in the SQL,
        // then OldId before NewId, the reverse of the OpStk read above. The left-out id goes last
        // because its condition is appended last.
        values << y << n << prdId << day;
        QString sql = QStringLiteral(
                          "SELECT SP.SPId, SP.DocId, SP.DocDate, SPDet.Rate, SPDet.Qty "
                          "FROM SP, SPDet WHERE SP.SPId = SPDet.SPId AND SP.DocId IN (") +
                      list +
                      QStringLiteral(
                          ") AND SP.OldId = ? AND SP.NewId = ? AND SPDet.PrdId = ? AND "
                          "SP.DocDate <= ?");
        if (leaveOutFamily == kLeaveOutDocument) {
            sql += QStringLiteral(" AND SP.SPId <> ?");
            values << leaveOutId;
        }
        QSqlQuery q = runQuery(cnDat, sql + QStringLiteral(" ORDER BY SP.DocDate"), values);
        if (!q.isActive()) {
            st.fail(DbError::from(q.lastError(), cnDat));
            return 0.0;
        }
        // Each kind's direction is looked up once and kept, even when DocIdDef has no fitting row:
        // the empty text stored then is neither IN nor OUT, so lines of that kind are passed over
        // without asking again.
        QHash<int, QString> directions;
        // This name hides the outer kinds inside this block only; the order part below uses the
        // outer one again.
        RowWriter kinds(s.cnDatSet);  // a failed read stops the run through st
        while (q.next()) {
            const int kind = q.value(1).toInt();
            if (!directions.contains(kind)) {
                const std::optional<QVariantList> row = kinds.firstRow(
                    QStringLiteral("SELECT DocStkType FROM DocIdDef WHERE DocId = ? AND "
                                   "ERPDocType NOT IN ('2','3')"),
                    {kind}, st);
                if (!st) return 0.0;
                directions.insert(kind,
                                  row ? ZTISNullStr(row->value(0)).trimmed().toUpper() : QString());
            }
            const QString direction = directions.value(kind);
            const QString date = q.value(2).toString();
            const double qty = ZTISNullNum(q.value(4));
            if (direction == QLatin1String("IN")) {
                // The net rate is asked for by document and product, not by line, so two lines of
                // the product on one document enter with the same arguments for the rate but with
                // their own quantities.
                const double rate = GetNetPrdRate(q.value(0).toLongLong(), prdId, cnDat, n, y,
                                                  kNetRateBill, kRateBased, st);
                if (!st) return 0.0;
                if (!run.add(date, kind, QStringLiteral("1"), prdId, rate, QStringLiteral("IN"),
                             qty, 0))
                    return 0.0;
            } else if (direction == QLatin1String("OUT")) {
                // The rate stored with an issue does not reach the average, since the replay hands
                // issue() the quantity alone. "Out" still matches there because the replay
                // upper-cases it.
                if (!run.add(date, kind, QStringLiteral("1"), prdId, ZTISNullNum(q.value(3)),
                             QStringLiteral("Out"), 0, qty))
                    return 0.0;
            }
        }
    }

    if (!kinds.orders.isEmpty()) {
        QString list;
        QVariantList values;
        BindNumberList(kinds.orders, &list, &values);
        values << y << n << prdId << day;
        QString sql = QStringLiteral(
                          "SELECT SPOrd.SPOrdId, SPOrd.DocId, SPOrd.DocDate, SPOrdDet.Qty FROM "
                          "SPOrd, SPOrdDet WHERE SPOrd.SPOrdId = SPOrdDet.SPOrdId AND "
                          "SPOrd.DocId IN (") +
                      list +
                      QStringLiteral(
                          ") AND SPOrd.OldId = ? AND SPOrd.NewId = ? AND SPOrdDet.PrdId = ? AND "
                          "SPOrd.DocDate <= ?");
        if (leaveOutFamily == kLeaveOutOrder) {
            sql += QStringLiteral(" AND SPOrd.SPOrdId <> ?");
            values << leaveOutId;
        }
        QSqlQuery q = runQuery(cnDat, sql + QStringLiteral(" ORDER BY SPOrd.DocDate"), values);
        if (!q.isActive()) {
            st.fail(DbError::from(q.lastError(), cnDat));
            return 0.0;
        }
        while (q.next()) {
            QString inOut, family;
            // Orders whose kind meets no rule for the chosen families stay out of the average.
            if (!orderDirection(q.value(1).toInt(), kinds.families, &inOut, &family)) continue;
            const double rate = GetNetPrdRate(q.value(0).toLongLong(), prdId, cnDat, n, y,
                                              kNetRateOrder, kRateBased, st);
            if (!st) return 0.0;
            const double qty = ZTISNullNum(q.value(3));
            const bool in = inOut == QLatin1String("IN");
            if (!run.add(q.value(2).toString(), q.value(1).toInt(), family, prdId, rate, inOut,
                         in ? qty : 0, in ? 0 : qty))
                return 0.0;
        }
    }

    // Rows of one date in the order they were added: documents before orders.
    {
        // A moving average depends on the order of its steps: 10 at 5, an issue of 10, then 10 at
        // 7 ends at rate 7, but with both receipts before the issue it ends at 6. Documents and
        // orders can interleave by date, so neither can be averaged while it is being read from
        // its own table.
        QSqlQuery q =
            runQuery(cnWork,
                     QStringLiteral("SELECT InOut, InQty, OutQty, Rate FROM WTRateTmp "
                                    "WHERE WTRateTmpId = ? AND PrdId = ? AND DocDate <= ? "
                                    "ORDER BY DocDate, rowid"),
                     {run.id(), prdId, day});
        if (!q.isActive()) {
            st.fail(DbError::from(q.lastError(), cnWork));
            return 0.0;
        }
        while (q.next()) {
            const QString inOut = q.value(0).toString().trimmed().toUpper();
            if (inOut == QLatin1String("IN"))
                running.receive(ZTISNullNum(q.value(1)), ZTISNullNum(q.value(3)));
            else if (inOut == QLatin1String("OUT"))
                running.issue(ZTISNullNum(q.value(2)));
        }
    }
    // The delete runs in the same transaction as the inserts, so a finished run commits none of
    // its rows to WTRateTmp.
    if (!run.writer().exec(QStringLiteral("DELETE FROM WTRateTmp WHERE WTRateTmpId = ?"),
                           {run.id()}, st))
        return 0.0;
    // The rate turns negative when a receipt meets a negative quantity. 10 at 5 less an issue of
    // 20 is -10 with value -50; 4 received at 20 then gives (-50 + 80) / -6 = -5, which is
    // returned as 5.
    return roundHalfAway(std::fabs(running.rate), 2);
}

}  // namespace

double GetWeightedAvgRate(const YearContext& s, int newId, int oldId, long long prdId,
                          const QDate& date, const QSqlDatabase& cnDat, const QSqlDatabase& cnWork,
                          long long leaveOutId, int leaveOutFamily, WriteResult& out) {
    // The transaction begins before the run number is taken. The separate st makes the commit
    // depend on this computation alone, not on what out already held.
    Transaction t(cnWork);
    WriteResult st;
    double rate = 0.0;
    if (!t.active()) {
        st.fail(t.error());
    } else {
        rate = weightedRate(s, newId, oldId, prdId, date, cnDat, cnWork, leaveOutId, leaveOutFamily,
                            st);
        if (st && !t.commit()) st.fail(t.error());
    }
    if (!st) {
        // A failure may be held as a report or as an error; a report is passed on as its text with
        // number -1. A failed commit comes here too, so a rate already worked out is given up.
        out.fail(st.report ? DbError{-1, st.report->text, QString()} : st.error);
        return 0.0;
    }
    return rate;
}

QSet<long long> productsWithLinesOf(const YearContext& s, const QSqlDatabase& cnDat,
                                    const QString& kinds, WriteResult& st) {
    QString list;
    QVariantList values{s.intSelNewId, s.intSelOldId};
    QSet<long long> products;
    // The two ids are in values before the kinds are added, because NewId and OldId stand before
    // the IN list in the SQL.
    if (!BindNumberList(kinds, &list, &values)) {
        st.fail(DbError{-1,
                        QStringLiteral("The document kinds are not a list of numbers: ") + kinds,
                        QString()});
        return products;
    }
    // No kinds would make an empty IN list, so the empty set is returned without a read and
    // without a failure.
    if (list.isEmpty()) return products;
    QSqlQuery q =
        runQuery(cnDat,
                 QStringLiteral("SELECT DISTINCT SPDet.PrdId FROM SP, SPDet WHERE SP.SPId = "
                                "SPDet.SPId AND SP.NewId = ? AND SP.OldId = ? AND "
                                "SP.DocId IN (") +
                     list + QLatin1Char(')'),
                 values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnDat));
        return products;
    }
    while (q.next()) products.insert(q.value(0).toLongLong());
    return products;
}

Money GetClosingStockValue(const Session& s, const QSqlDatabase& cnMst, const QSqlDatabase& cnDat,
                           const QDate& date, int method, long long groupId, const QString& opOrCl,
                           WriteResult& st, const ValuationProgress& progress) {
    const int n = s.intSelNewId;
    const int y = s.intSelOldId;
    // This shortcut prices the opening quantities at their own rates and pays no heed to method.
    // "OP" on a later date or for one group takes the path below, where method decides the rate.
    if (opOrCl.trimmed().toUpper() == QLatin1String("OP") && date == s.dtFinYrFr && groupId == 0)
        return Money::fromDouble(GetSqlNumber(
            cnDat,
            QStringLiteral("SELECT SUM(Qty * Rate) FROM OpStk WHERE NewId = ? AND OldId = ?"),
            {n, y}, st));

    QList<long long> products;
    {
        // The name order is also the order in which progress is told and notes from the rate reads
        // are added. Stock of a product that this read does not return is not valued.
        QString sql = QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ?");
        QVariantList values{n};
        if (groupId != 0) {
            sql += QStringLiteral(" AND PrdGrpId = ?");
            values << groupId;
        }
        QSqlQuery q = runQuery(cnMst, sql + QStringLiteral(" ORDER BY PrdName"), values);
        if (!q.isActive()) {
            st.fail(LabelledErrorMessage(QStringLiteral("(Closing stock value) "),
                                         kTitleInformation, MsgIcon::Information,
                                         DbError::from(q.lastError(), cnMst).number,
                                         q.lastError().text(), cnMst.connectionName()));
            return {};
        }
        while (q.next()) products << q.value(0).toLongLong();
    }
    // From here on a failed read is told and counts 0: each is a note, in order.
    QHash<long long, double> stock;
    {
        WriteResult stockRead;
        // The date is passed as both ends, since "OP" uses the first and "CL" the second.
        stock = storeStockByProduct(s, date, date, cnDat, opOrCl, n, y, stockRead);
        st.noteFailure(stockRead);
    }

    // A failed read of the products with lines or of the opening rates is
    // not told here: it counts as no such product or rate.
    WriteResult untold;
    // Only products with lines of the kinds can have a last rate of them.
    QHash<QString, QSet<long long>> withLines;
    // For source "Tns" a product outside the set gets 0 without a rate read. The set is read when
    // a list of kinds is first wanted and then held under that list's text, and a failed read
    // leaves it empty for the rest of the valuation. Other sources skip this test.
    auto lastRate = [&](const QSqlDatabase& cn, long long prd, const QString& kinds,
                        const char* source, const char* side) {
        const bool documents = qstrcmp(source, "Tns") == 0;
        if (documents && !withLines.contains(kinds))
            withLines.insert(kinds, productsWithLinesOf(s, cnDat, kinds, untold));
        if (documents && !withLines.value(kinds).contains(prd)) return 0.0;
        // Only what the rate read tells on its way is told; its failure counts 0.
        WriteResult rateRead;
        const double rate = GetLastRate(s, cn, date, prd, kinds, QString::fromLatin1(source),
                                        QString::fromLatin1(side), rateRead);
        st.notes.append(rateRead.notes);
        return rate;
    };
    // The purchase-rate methods' fall-backs: the opening-stock rate, then kind 147.
    // Only rows of the opening-stock kinds give that rate: an OpStk row of
    // another kind (imported or carried-forward data) is no opening rate.
    std::optional<QHash<long long, double>> openingRates;  // read once, when first wanted
    // Each step runs only while the rate is exactly 0. A rate of 12.5 is kept and costs no further
    // read; a 0 goes to the opening rate and, if that is 0 too, to the kinds 147, 180 and 182 of
    // kLastResortRateKinds.
    auto orFallBack = [&](double rate, long long prd) {
        if (rate == 0.0) {
            if (!openingRates) openingRates = openingKindRates(s, OpeningRateTable::Stock, untold);
            rate = openingRates->value(prd, 0.0);
        }
        if (rate == 0.0) rate = lastRate(cnDat, prd, kLastResortRateKinds, "Tns", "Pur");
        return rate;
    };

    // The year's context for the rate read of each product, made once.
    const YearContext year(s);
    double total = 0.0;
    int done = 0;
    const int count = int(products.size());
    for (long long prd : products) {
        // Told before the stock test, so products skipped for want of stock are counted too and
        // done ends at count. An empty function is allowed.
        if (progress) progress(++done, count);
        const double qty = stock.value(prd, 0.0);
        // Negative stock is left out, not taken off the total: 10 at 5 and -4 at 5 are worth 50
        // together, not 30. Skipping here also saves the rate reads.
        if (qty <= 0.0) continue;
        double rate = 0.0;
        switch (method) {
            case kValueLastPurchase:
                rate = orFallBack(lastRate(cnDat, prd, kPurchaseRateKinds, "Tns", "Pur"), prd);
                break;
            case kValueLastSales:
                rate = lastRate(cnDat, prd, kSalesRateKinds, "Tns", "Sal");
                break;
            case kValueMasterPurchase:
                rate = orFallBack(lastRate(cnMst, prd, QString(), "Mst", "Pur"), prd);
                break;
            case kValueMasterSales:
                rate = lastRate(cnMst, prd, QString(), "Mst", "Sal");
                break;
            case kValueRevisedPurchase:
                // GetRevisedRate is called directly and not through lastRate, so the set must be
                // made ready here. A product outside it goes to the fall-backs with 0.
                if (!withLines.contains(kPurchaseRateKinds))
                    withLines.insert(kPurchaseRateKinds,
                                     productsWithLinesOf(s, cnDat, kPurchaseRateKinds, untold));
                rate = orFallBack(
                    withLines.value(kPurchaseRateKinds).contains(prd)
                        ? GetRevisedRate(year, cnDat, date, prd, kPurchaseRateKinds, 0, st)
                        : 0.0,
                    prd);
                break;
            // An unknown method leaves the rate at 0, so the whole value is 0 without a failure.
            default:
                break;
        }
        total += rate * qty;
    }
    return Money::fromDouble(total);
}

}  // namespace hal
