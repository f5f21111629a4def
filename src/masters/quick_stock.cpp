#include "masters/quick_stock.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "stock/store_stock.h"

namespace hal {

const std::array<const char*, kQuickRateCount> kQuickRateColumns = {
    "PurRate", "SalRate", "MRP",       "RateA",     "RateB",     "RateC",
    "RateD",   "RateE",   "DiscRateA", "DiscRateB", "DiscRateC", "DiscRateD"};

namespace {

std::optional<FoundProduct> findProduct(const Session& s, const QString& column,
                                        const QString& text) {
    QSqlQuery q = runQuery(s.cnMst2,
                           QStringLiteral("Select PrdId, PrdCode, PrdName from PrdMst where "
                                          "NewId = ? And UCase(Trim(%1)) = ? order by PrdId")
                               .arg(column),
                           {s.intSelNewId, text.trimmed().toUpper()});
    if (!q.next()) return std::nullopt;
    return FoundProduct{q.value(0).toLongLong(), ZTISNullStr(q.value(1)), ZTISNullStr(q.value(2))};
}

// The newest entry up to the day whose column is above 0: by date, then by
// the larger key among the entries of one date.
QString newestAbove0(const QString& column) {
    return QStringLiteral(
               "(Select %1 from PrtyWRate where PrdId = ? And "
               "Format(RateDate,'yyyyMMdd') <= ? And %1 > 0 "
               "order by Format(RateDate,'yyyyMMdd') desc, PrtyWRateId desc limit 1)")
        .arg(column);
}

}  // namespace

QList<StockProduct> StockProducts(const Session& session) {
    QList<StockProduct> out;
    QSqlQuery q =
        runQuery(session.cnMst2,
                 QStringLiteral("Select PrdId, UCase(Trim(PrdCode)), UCase(Trim(PrdName)) "
                                "from PrdMst where NewId = ? order by PrdName"),
                 {session.intSelNewId});
    while (q.next())
        out.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1)), ZTISNullStr(q.value(2))});
    return out;
}

std::optional<FoundProduct> FindStockProductByName(const Session& session, const QString& name) {
    return findProduct(session, QStringLiteral("PrdName"), name);
}

std::optional<FoundProduct> FindStockProductByCode(const Session& session, const QString& code) {
    return findProduct(session, QStringLiteral("PrdCode"), code);
}

QString TaxTypeName(int code) {
    switch (code) {
        case 1:
            return QStringLiteral("VAT");
        case 2:
            return QStringLiteral("CST");
        case 3:
            return QStringLiteral("LST");
        case 4:
            return QStringLiteral("RST");
        case 10:
            return QStringLiteral("S.T.");
        case 11:
            return QStringLiteral("URD");
        default:
            return QString();
    }
}

QuickStock ReadQuickStock(const Session& session, long long prdId, const QDate& day,
                          Prompter& prompter) {
    QuickStock out;
    const double stock =
        GetOpenCloseStock(session, day, day, prdId, session.cnDat2, QStringLiteral("CL"),
                          session.intSelNewId, session.intSelOldId, prompter);

    QSqlQuery p = runQuery(session.cnMst2,
                           QStringLiteral("Select PrdMaxLevel, PrdMinLevel, (Select UnitsName from "
                                          "UnitMst where UnitId = PrdMst.PrdUnit1Id) from PrdMst "
                                          "where PrdId = ? And NewId = ?"),
                           {prdId, session.intSelNewId});
    QString unit;
    if (p.next()) {
        out.productFound = true;
        out.maxLevel = ZTISNullStr(p.value(0));
        out.minLevel = ZTISNullStr(p.value(1));
        unit = ZTISNullStr(p.value(2));
        out.location = GetPrdFieldOne(session.cnMst2, prdId);

        QStringList columns;
        for (const char* c : kQuickRateColumns) columns << newestAbove0(QLatin1String(c));
        const QVariantList day1{prdId, day.toString(QStringLiteral("yyyyMMdd"))};
        QSqlQuery tax =
            runQuery(session.cnMst2,
                     QStringLiteral("Select TaxType, TaxRate from PrtyWRate where PrdId = ? And "
                                    "Format(RateDate,'yyyyMMdd') <= ? And TaxRate > 0 order by "
                                    "Format(RateDate,'yyyyMMdd') desc, PrtyWRateId desc limit 1"),
                     day1);
        QVariantList rateValues;
        for (int i = 0; i < kQuickRateCount; ++i) rateValues << day1;
        QSqlQuery rates =
            runQuery(session.cnMst2, QStringLiteral("Select ") + columns.join(QStringLiteral(", ")),
                     rateValues);
        if (tax.next()) {
            out.taxType = TaxTypeName(tax.value(0).toInt());
            out.taxPercent = FormatAmount(ZTISNullNum(tax.value(1)), 0);
        } else {
            out.taxType = QStringLiteral("");
        }
        const bool haveRates = rates.next();
        for (int i = 0; i < kQuickRateCount; ++i)
            out.rates[size_t(i)] = FormatAmount(haveRates ? ZTISNullNum(rates.value(i)) : 0.0, 0);
    }
    out.stock = FormatAmount(stock, 0) + QLatin1Char(' ') + unit;
    return out;
}

}  // namespace hal
