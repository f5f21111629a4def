/*
 * Works out the closing quantity and rate of each stocked product and hands them to
 * writeCarriedRows as the next year's opening stock. Quantities are read first, and a rate is
 * looked up only where there is stock, from the chosen source and then from fallbacks. Two results
 * run side by side: one gathers notes that do not stop the carry, such as an unreadable rate, the
 * other holds the failure that does. The next year's file is not written before all products have
 * been read.
 */
#include <QHash>
#include <QList>
#include <optional>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/prompter.h"
#include "printing/product_rates.h"
#include "stock/stock_valuation.h"
#include "stock/store_stock.h"
#include "stock/weighted_rate.h"
#include "store/last_values.h"
#include "yearend/carry_common.h"
#include "yearend/carry_forward.h"

namespace hal::yearend {
namespace {

const QString kProductRateLabel = QStringLiteral("(Product rate) ");
const QString kOpStockRateLabel = QStringLiteral("(Op Stock rate) ");

// A product without stock stays in the list with quantity and rate 0, because the write phase must
// see it to treat its row as empty.
struct ProductClosing {
    long long prdId = 0;
    long long unitId = 0;
    double qty = 0.0;
    double rate = 0.0;
};

// The rate of carried stock by the chosen source; a rate that could not be
// read is a note of `told` and counts 0.
class CarriedRate {
  public:
    // The session and `told` are kept by reference and must outlive this object.
    CarriedRate(const Session& s, CarryMode mode, RateSource source, WriteResult& told)
        : s_(s), mode_(mode), source_(source), told_(told) {}

    // The products that can have a last rate from the year's documents by
    // the source; the others start from 0 without asking.
    bool readCandidates(WriteResult& st) {
        switch (source_) {
            case RateSource::LastPurchase:
            case RateSource::RevisedPurchase:
                candidates_ = productsWithLinesOf(s_, s_.cnDat, kPurchaseRateKinds, st);
                break;
            case RateSource::LastSales:
                candidates_ = productsWithLinesOf(s_, s_.cnDat, kSalesRateKinds, st);
                break;
            // The master, order and weighted sources have no candidate list; filtered_ stays
            // false, and of() then asks for each product.
            default:
                return true;
        }
        filtered_ = true;
        return st.ok;
    }

    // Tries the chosen source, then the opening stock rate, then the last resort kinds, stopping
    // at the first rate that is not 0. With no purchase, no opening rate and a last resort rate of
    // 42, LastPurchase gives 42. The two sales sources have no fallback, so a product never sold
    // is carried at 0. Call readCandidates first, or no product is filtered out.
    double of(long long prdId) {
        WriteResult e;
        double rate = 0.0;
        bool openingFallBack = true;
        const bool asked = !filtered_ || candidates_.contains(prdId);
        auto last = [&](const QSqlDatabase& cn, const QString& kinds, const char* from,
                        const char* side) {
            if (!asked) return 0.0;
            WriteResult read;
            const double found =
                GetLastRate(s_, cn, s_.dtFinYrTo, prdId, kinds, QString::fromLatin1(from),
                            QString::fromLatin1(side), read);
            // Notes are passed on at once, while a failure goes into e, so that all sources have
            // their failures handled in one place after the switch.
            for (const UserMessage& m : read.notes) told_.note(m);
            if (!read) e.fail(read.error);
            return found;
        };
        switch (source_) {
            case RateSource::LastPurchase:
                rate = last(s_.cnDat, kPurchaseRateKinds, "Tns", "Pur");
                break;
            case RateSource::LastSales:
                rate = last(s_.cnDat, kSalesRateKinds, "Tns", "Sal");
                openingFallBack = false;
                break;
            case RateSource::MasterPurchase:
                rate = last(s_.cnMst, QString(), "Mst", "Pur");
                break;
            case RateSource::MasterSales:
                rate = last(s_.cnMst, QString(), "Mst", "Sal");
                openingFallBack = false;
                break;
            case RateSource::RevisedPurchase:
                if (asked)
                    rate = GetRevisedPurchaseRate(s_, s_.dtFinYrTo, prdId, kPurchaseRateKinds,
                                                  mode_, e);
                break;
            case RateSource::PurchaseOrder:
                rate = last(s_.cnDat, QStringLiteral("2"), "PO", "Pur");
                break;
            case RateSource::WeightedAverage:
                rate = GetWeightedAvgRate(s_, s_.intSelNewId, s_.intSelOldId, prdId, s_.dtFinYrTo,
                                          s_.cnDat, s_.cnWork, 0, kLeaveOutNone, e);
                break;
        }
        // A failed source is noted and then treated like one without a rate, so the fallbacks
        // below still get their turn.
        if (!e) {
            told_.noteFailure(detail::carryFailure(kProductRateLabel, e.error));
            rate = 0.0;
        }
        if (rate == 0.0 && openingFallBack) rate = openingRate(prdId);
        // A product made in the firm goes at its production rate, as the
        // closing stock value of the final accounts takes it.
        if (rate == 0.0 && openingFallBack) {
            WriteResult read;
            rate = GetLastRate(s_, s_.cnDat, s_.dtFinYrTo, prdId, kLastResortRateKinds,
                               QStringLiteral("Tns"), QStringLiteral("Pur"), read);
            for (const UserMessage& m : read.notes) told_.note(m);
            if (!read) {
                told_.noteFailure(detail::carryFailure(kProductRateLabel, read.error));
                rate = 0.0;
            }
        }
        return rate;
    }

  private:
    // The opening-stock rates of every product are read at the first one
    // asked for; a failed read is told once and every such rate counts 0.
    double openingRate(long long prdId) {
        // The optional tells "not read yet" from "read and empty". Testing for an empty hash would
        // repeat the query for each product when there are no opening rates or the read failed.
        if (!openingRates_) {
            WriteResult e;
            openingRates_ = openingStockRates(s_, e);
            if (!e) told_.noteFailure(detail::carryFailure(kOpStockRateLabel, e.error));
        }
        return openingRates_->value(prdId, 0.0);
    }

    const Session& s_;
    CarryMode mode_;
    RateSource source_;
    WriteResult& told_;
    bool filtered_ = false;
    QSet<long long> candidates_;
    std::optional<QHash<long long, double>> openingRates_;
};

// Every stocked product (not a service, not under number control) with its
// store stock at the year's end and, when above 0, its rate. What it told on
// the way is a note of `told`; false with st failed.
bool readClosings(const Session& s, CarryMode mode, RateSource source, WriteResult& told,
                  QList<ProductClosing>* closings, WriteResult& st) {
    // COALESCE keeps products whose type or number control is null; comparing null with <> would
    // drop them.
    QSqlQuery q =
        runQuery(s.cnMst,
                 QStringLiteral("SELECT PrdId, PrdUnit1Id FROM PrdMst WHERE NewId = ? AND "
                                "COALESCE(Prdtype, '') <> '4' AND COALESCE(PrdNoCtrl, '') "
                                "<> '1' ORDER BY PrdId"),
                 {s.intSelNewId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return false;
    }
    while (q.next()) closings->append({q.value(0).toLongLong(), q.value(1).toLongLong(), 0, 0});

    WriteResult stockRead;
    const QHash<long long, double> stock =
        storeStockByProduct(s, s.dtFinYrFr, s.dtFinYrTo, s.cnDat, QStringLiteral("CL"),
                            s.intSelNewId, s.intSelOldId, stockRead);
    // A stock that could not be read is not taken for 0 (that would remove
    // opening stock of the next year); what the read told comes first.
    if (!stockRead.ok || !stockRead.notes.isEmpty()) {
        // The details go into `told` and st gets only a general text; CarryProductStock puts that
        // text after them.
        told.noteFailure(stockRead);
        st.fail(DbError{-1, QStringLiteral("The stock of the year could not be read."), QString()});
        return false;
    }
    CarriedRate rate(s, mode, source, told);
    if (!rate.readCandidates(st)) return false;
    for (ProductClosing& p : *closings) {
        // Rounding comes before the test for stock, so in Update mode 0.004 becomes 0, gets no
        // rate and is later treated as empty. A product missing from the hash counts 0.
        p.qty = detail::written(stock.value(p.prdId, 0.0), mode);
        if (p.qty > 0.0) p.rate = detail::written(rate.of(p.prdId), mode);
    }
    return true;
}

bool writeClosings(const Session& s, const NextYear& next, CarryMode mode,
                   const QList<ProductClosing>& closings, CarryFeedback* feedback,
                   WriteResult& st) {
    // The rows go first and the stock value account after them in the same transaction, because
    // its balance is computed from the opening stock just written.
    QList<detail::CarriedRow> rows;
    for (const ProductClosing& p : closings) {
        detail::CarriedRow r;
        r.owner = p.prdId;
        // A negative closing stock is nothing to carry, just like 0.
        r.empty = p.qty <= 0.0;
        // These columns are set on a rewritten row too; those in newRow are set only on an added
        // one.
        r.values.set(QStringLiteral("UnitId"), p.unitId)
            .set(QStringLiteral("Qty"), p.qty)
            .set(QStringLiteral("Rate"), p.rate)
            .set(QStringLiteral("RefId"), QStringLiteral("1"))
            .set(QStringLiteral("Rmk"), QStringLiteral(""));
        for (const char* ext : {"PrdExt1", "PrdExt2", "PrdExt3", "PrdExt4", "PrdExt5"})
            r.values.set(QString::fromLatin1(ext), QStringLiteral(""));
        const long long prdId = p.prdId;
        r.newRow = [prdId](RowValues& v, long long, long long number) {
            v.set(QStringLiteral("DocId"), 85)
                .set(QStringLiteral("SrNo"), number)
                .set(QStringLiteral("PrdId"), prdId);
        };
        rows << r;
    }
    // A product's stock is found by its rows of any kind: the first one.
    return detail::writeCarriedRows(
        s, next, mode,
        {QStringLiteral("OpStk"), QStringLiteral("OpStkId"), QStringLiteral("PrdId"),
         QStringLiteral("SELECT MAX(SrNo) FROM OpStk WHERE NewId = ? AND OldId = ?")},
        rows, feedback, st,
        [&](RowWriter& w, WriteResult& st) { detail::writeStockValueAccount(w, s, next, st); });
}

}  // namespace

double GetRevisedPurchaseRate(const Session& s, const QDate& date, long long prdId,
                              const QString& kinds, CarryMode mode, WriteResult& st) {
    QString list;
    // The order must match the placeholders. The document kinds are bound after these four, so the
    // IN list has to stay last in the statement.
    QVariantList values{prdId, s.intSelNewId, s.intSelOldId, date.toString(Qt::ISODate)};
    if (!BindNumberList(kinds, &list, &values)) {
        st.fail(DbError{-1,
                        QStringLiteral("The document kinds are not a list of numbers: ") + kinds,
                        QString()});
        return 0.0;
    }
    // Without kinds no line can match, which is a rate of 0 and not a failure.
    if (list.isEmpty()) return 0.0;
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral(
            "SELECT SPDet.Qty, SPDet.Rate, SPDet.Disc1Val, SPDet.Disc2Val, SP.DiscRate, "
            "SP.STaxRate, SP.TOTRate, SP.AddOthRate, SP.LessOthRate, SP.SurRate FROM SP, "
            "SPDet WHERE SP.SPId = SPDet.SPId AND SPDet.PrdId = ? AND SP.NewId = ? AND "
            "SP.OldId = ? AND SP.DocDate <= ? AND SP.DocId IN (") +
            list +
            QStringLiteral(") ORDER BY SP.DocDate DESC, SP.SPId DESC, SPDet.SPDetId DESC LIMIT 1"),
        values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return 0.0;
    }
    // A product without such a line also gives 0 with st untouched, which lets of() go on to its
    // fallbacks.
    if (!q.next()) return 0.0;
    auto num = [&](int i) { return ZTISNullNum(q.value(i)); };
    const double qty = num(0);
    if (qty == 0.0) return 0.0;
    // Ten at 50 with line discounts of 20 and 30 give a base of 450. A header discount of 10 and
    // sales tax of 5 then make 450 - 45 + 22.5 = 427.5, or 42.75 per unit. Each percentage is
    // taken of this base and not of the running value, so their order does not matter.
    const double base = qty * num(1) - num(2) - num(3);
    // The header's terms are percentage rates of the line's value.
    double value = base - base * num(4) / 100 + base * num(5) / 100 + base * num(6) / 100 +
                   base * num(7) / 100 - base * num(8) / 100;
    // The same line can therefore have a different rate in each mode: a surcharge rate of 2 adds 9
    // to the example, giving 43.65 per unit.
    if (mode == CarryMode::Update) value += base * num(9) / 100;
    return value / qty;
}

WriteResult CarryProductStock(Session& session, const NextYear& next, CarryMode mode,
                              RateSource source, CarryFeedback* feedback) {
    QList<ProductClosing> closings;
    WriteResult told, read;
    if (!readClosings(session, mode, source, told, &closings, read)) {
        // The failure joins the notes gathered so far, so the screen gets both from one result.
        told.take(detail::carryFailure(kStockLabel, read));
        return told;
    }
    if (mode == CarryMode::Update)
        told.note(UserMessage{QStringLiteral("The closing stock of %1 product(s) will be carried "
                                             "to next year.")
                                  .arg(closings.size()),
                              kTitleInformation, MsgIcon::Information});
    // The maximum is one step per product, as writeClosings makes a row for each; the reading
    // before this shows no progress.
    if (feedback) feedback->progressStart(int(closings.size()));
    WriteResult st;
    if (!writeClosings(session, next, mode, closings, feedback, st)) {
        told.take(detail::carryFailure(kStockLabel, st));
        return told;
    }
    if (feedback)
        feedback->closingLine(mode == CarryMode::Update ? QStringLiteral("Product Stock Updated")
                                                        : QStringLiteral("Product Stock Updated."));
    told.take(st);
    return told;
}

}  // namespace hal::yearend
