#include "masters/quick_stock.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/raw_rows.h"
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

// Why a read of a kept statement failed: a statement that could not even be
// prepared tells it through its query.
DbError readError(const RawRows& rows, const QSqlQuery& kept, const QSqlDatabase& cn) {
    return sqliteStatement(kept) ? rows.error() : DbError::from(kept.lastError(), cn);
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

QuickStockReader::QuickStockReader(const Session& session)
    : session_(session), product_(session.cnMst2), rates_(session.cnMst2), stock_(session.cnDat2) {
    QStringList columns;
    for (const char* c : kQuickRateColumns) columns << QLatin1String(c);
    for (QSqlQuery* q : {&product_, &rates_}) q->setForwardOnly(true);
    product_.prepare(
        QStringLiteral("Select PrdMaxLevel, PrdMinLevel, (Select UnitsName from UnitMst "
                       "where UnitId = PrdMst.PrdUnit1Id), (Select PrdFldVal from PrdDetFld "
                       "where PrdDetFld.PrdId = PrdMst.PrdId And PrdFldId = 1) from PrdMst "
                       "where PrdId = ? And NewId = ?"));
    // A product has few entries: they are read once, newest first (by date,
    // then by the larger key among the entries of one date).
    rates_.prepare(QStringLiteral("Select TaxType, TaxRate, ") +
                   columns.join(QStringLiteral(", ")) +
                   QStringLiteral(" from PrtyWRate where PrdId = ? And RateDate < ? order by "
                                  "RateDate desc, PrtyWRateId desc"));
}

QuickStock QuickStockReader::read(long long prdId, const QDate& day, WriteResult& st) {
    QuickStock out;
    const Session& s = session_;
    const double stock = GetOpenCloseStock(s, day, day, prdId, s.cnDat2, QStringLiteral("CL"),
                                           s.intSelNewId, s.intSelOldId, st, &stock_);
    QString unit;
    // The window reads figure after figure: its statements, prepared once,
    // are stepped straight through SQLite, their values as Qt's driver gives
    // them, since Qt's fetching would cost as much as the reads.
    RawRows product(s.cnMst2, sqliteStatement(product_), {prdId, s.intSelNewId});
    if (product.next()) {
        out.productFound = true;
        out.maxLevel = ZTISNullStr(product.value(0));
        out.minLevel = ZTISNullStr(product.value(1));
        unit = ZTISNullStr(product.value(2));
        out.location = PrdFieldOneText(ZTISNullStr(product.value(3)));
        readRates(prdId, day, &out, st);
    }
    // A failed read is told as the query routines tell it; what it would
    // have given stays empty.
    if (!product.ok()) st.note(SqlReadFailure(readError(product, product_, s.cnMst2), s.cnMst2));
    out.stock = FormatAmount(stock, 0) + QLatin1Char(' ') + unit;
    return out;
}

// Each rate from the newest entry up to the end of the day where it is above
// 0, and the tax from the newest entry with a tax rate.
void QuickStockReader::readRates(long long prdId, const QDate& day, QuickStock* out,
                                 WriteResult& st) {
    std::array<double, kQuickRateCount> rates{};
    std::array<bool, kQuickRateCount> found{};
    bool taxFound = false;
    // Up to the end of the day: before the next day's start.
    RawRows entries(session_.cnMst2, sqliteStatement(rates_),
                    {prdId, day.addDays(1).toString(Qt::ISODate)});
    while (entries.next()) {
        if (!taxFound && ZTISNullNum(entries.value(1)) > 0) {
            taxFound = true;
            out->taxType = TaxTypeName(entries.value(0).toInt());
            out->taxPercent = FormatAmount(ZTISNullNum(entries.value(1)), 0);
        }
        for (size_t i = 0; i < rates.size(); ++i) {
            // A Null counts 0, never above it.
            if (found[i] || entries.isNull(int(i) + 2)) continue;
            const double v = ZTISNullNum(entries.value(int(i) + 2));
            if (v > 0) {
                found[i] = true;
                rates[i] = v;
            }
        }
    }
    if (!taxFound) out->taxType = QStringLiteral("");
    for (size_t i = 0; i < rates.size(); ++i) out->rates[i] = FormatAmount(rates[i], 0);
    if (!entries.ok())
        st.note(SqlReadFailure(readError(entries, rates_, session_.cnMst2), session_.cnMst2));
}

QuickStock ReadQuickStock(const Session& session, long long prdId, const QDate& day,
                          WriteResult& st) {
    QuickStockReader reader(session);
    return reader.read(prdId, day, st);
}

}  // namespace hal
