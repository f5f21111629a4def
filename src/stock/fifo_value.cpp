#include "stock/fifo_value.h"

#include "core/query.h"
#include "core/session.h"
#include "platform/prompter.h"
#include "stock/stock_sums.h"

namespace hal {
namespace {

constexpr int kPurchaseBill = 170;

}  // namespace

double GetFIFOValue(const YearContext& s, long long prdId, const QDate& endDate, double qty,
                    WriteResult& st) {
    auto fail = [&](const QSqlQuery& q, const QSqlDatabase& cn) {
        const DbError e = DbError::from(q.lastError(), cn);
        st.fail(UserMessage{
            QStringLiteral("(GetFIFOValue) ") + e.description + QLatin1Char(' ') + e.source,
            kTitleInformation, MsgIcon::Information});
        return 0.0;
    };
    double remaining = qty;
    double value = 0.0;
    QSqlQuery lines = runQuery(
        s.cnDat,
        QStringLiteral("SELECT D.Qty, D.Rate FROM SP H CROSS JOIN SPDet D ON D.SPId = H.SPId "
                       "WHERE H.NewId = ? AND H.DocId = ? AND D.PrdId = ? AND H.DocDate < ? "
                       "ORDER BY H.DocDate DESC, H.SPId DESC, D.SrNo, D.SPDetId"),
        {s.intSelNewId, kPurchaseBill, prdId, stock::isoDate(endDate.addDays(1))});
    if (!lines.isActive()) return fail(lines, s.cnDat);
    while (lines.next()) {
        const double lineQty = ZTISNullNum(lines.value(0));
        const double rate = ZTISNullNum(lines.value(1));
        if (lineQty >= remaining) return value + remaining * rate;
        value += lineQty * rate;
        remaining -= lineQty;
    }
    if (remaining > 0) {
        QSqlQuery opening = runQuery(
            s.cnDat,
            QStringLiteral("SELECT Rate FROM OpStk WHERE NewId = ? AND PrdId = ? ORDER BY OpStkId "
                           "LIMIT 1"),
            {s.intSelNewId, prdId});
        if (!opening.isActive()) return fail(opening, s.cnDat);
        if (opening.next()) {
            value += ZTISNullNum(opening.value(0)) * remaining;
        } else {
            QSqlQuery name = runQuery(
                s.cnMst, QStringLiteral("SELECT PrdName FROM PrdMst WHERE PrdId = ?"), {prdId});
            if (!name.isActive()) return fail(name, s.cnMst);
            st.note({QStringLiteral("For product (") +
                         (name.next() ? ZTISNullStr(name.value(0)) : QString()) +
                         QStringLiteral(") sufficient input quantity is not available to "
                                        "calculate stock value by FIFO method."),
                     kTitleInformation, MsgIcon::Information});
        }
    }
    return roundHalfAway(value, 2);
}

std::optional<bool> IsActInUse(long long actId, int newId, int oldId, const QSqlDatabase& cn) {
    QSqlQuery q = runQuery(
        cn,
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM OpBal WHERE NewId = ? AND OldId = ? AND "
                       "ActId = ?) OR EXISTS (SELECT 1 FROM File1 H JOIN File2 L ON L.File1Id = "
                       "H.File1Id WHERE H.NewId = ? AND H.OldId = ? AND (H.ActId = ? OR "
                       "L.ActId = ?))"),
        {newId, oldId, actId, newId, oldId, actId, actId});
    if (!q.isActive()) return std::nullopt;
    return q.next() && q.value(0).toBool();
}

Money CalcNetAmount(long long spId, const QSqlDatabase& cn, WriteResult& st) {
    auto fail = [&](const QSqlQuery& q) {
        const DbError e = DbError::from(q.lastError(), cn);
        st.fail(UserMessage{QStringLiteral("Calculate Net Amount") + QString::number(e.number) +
                                QLatin1Char(' ') + e.description,
                            QStringLiteral("Information Message"), MsgIcon::Information});
        return Money();
    };
    // Summed unrounded and rounded once at the end: a paisa rounded off
    // each line would add up over many lines.
    double net = 0.0;
    QSqlQuery lines = runQuery(cn,
                               QStringLiteral("SELECT Qty, Rate, Disc1Val, EDVal, ECessVal, "
                                              "HECessVal, STax1Val FROM SPDet WHERE SPId = ?"),
                               {spId});
    if (!lines.isActive()) return fail(lines);
    while (lines.next()) {
        net +=
            ZTISNullNum(lines.value(0)) * ZTISNullNum(lines.value(1)) - ZTISNullNum(lines.value(2));
        for (int i = 3; i < 7; ++i) net += ZTISNullNum(lines.value(i));
    }
    // The header's figures count once for the document, whatever its lines.
    QSqlQuery header = runQuery(
        cn,
        QStringLiteral(
            "SELECT AddOthVal, TOTVal, SurVal, RoundUp, LessOthVal FROM SP WHERE SPId = ?"),
        {spId});
    if (!header.isActive()) return fail(header);
    if (header.next()) {
        for (int i = 0; i < 4; ++i) net += ZTISNullNum(header.value(i));
        net -= ZTISNullNum(header.value(4));
    }
    return Money::fromDouble(roundHalfAway(net, 2));
}

}  // namespace hal
