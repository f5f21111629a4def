#include "stock_year.h"

#include <QSqlError>
#include <QSqlQuery>

#include "platform/database.h"
#include "schema/schema.h"
#include "stock/stock_sums.h"

namespace hal::bench {

namespace {

constexpr int kLinesPerHeader = 10;
constexpr int kOrders = 2000;

// The kinds of the generated movements, in turn: receipts (125, 180),
// issues (165, 179) and a kind that moves no store stock (259).
constexpr int kKinds[] = {125, 165, 180, 165, 179, 125, 165, 259};

bool fill(const QSqlDatabase& db, QString* error) {
    Transaction t(db);
    QSqlQuery header(db), line(db), opening(db), order(db), orderLine(db);
    header.prepare(QStringLiteral("INSERT INTO SF1 (SF1Id, NewId, OldId, DocId, DocDate, PartyId) "
                                  "VALUES (?, 1, 1, ?, ?, ?)"));
    QSqlQuery partyOpening(db);
    partyOpening.prepare(QStringLiteral("INSERT INTO OpStkPrty (OpStkPrtyId, NewId, OldId, ActId, "
                                        "PrdId, Qty) VALUES (?, 1, 1, ?, ?, ?)"));
    line.prepare(
        QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty) VALUES (?, ?, ?, ?, ?)"));
    opening.prepare(
        QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, DocId, PrdId, Qty, "
                       "Rate) VALUES (?, 1, 1, 85, ?, ?, ?)"));
    order.prepare(QStringLiteral(
        "INSERT INTO SPOrd (SPOrdId, NewId, OldId, DocId, DocDate) VALUES (?, 1, 1, 2, ?)"));
    orderLine.prepare(
        QStringLiteral("INSERT INTO SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, "
                       "Rate, EDRate) VALUES (?, ?, ?, ?, 10, ?, 5)"));
    auto run = [&](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        if (q.exec()) return true;
        *error = q.lastError().text();
        return false;
    };
    for (int p = 1; p <= kStockProducts; ++p)
        if (!run(opening, {p, p, 1000 + p % 50, 10.0 + p % 7}) ||
            !run(partyOpening, {p, 1 + p % kStockParties, p, 100 + p % 9}))
            return false;
    long long lineId = 0;
    for (long long h = 1; h <= kStockLines / kLinesPerHeader; ++h) {
        const QDate date = kStockYearStart.addDays(int(h * 365 / (kStockLines / kLinesPerHeader)));
        if (!run(header, {h, kKinds[h % 8], stock::isoDate(date), 1 + (h / 8) % kStockParties}))
            return false;
        for (int i = 0; i < kLinesPerHeader; ++i) {
            const int prd = int((h * kLinesPerHeader + i * 499) % kStockProducts) + 1;
            if (!run(line, {++lineId, h, i + 1, prd, double(1 + (h + i) % 20) / 4})) return false;
        }
    }
    long long orderLineId = 0;
    for (int o = 1; o <= kOrders; ++o) {
        if (!run(order, {o, stock::isoDate(kStockYearStart.addDays(o * 365 / kOrders))}))
            return false;
        for (int i = 0; i < 5; ++i)
            if (!run(orderLine, {++orderLineId, o, i + 1, (o * 5 + i) % kStockProducts + 1,
                                 12.0 + (o + i) % 9}))
                return false;
    }
    if (t.commit()) return true;
    *error = t.error().description;
    return false;
}

}  // namespace

StockYear& stockYear() {
    static std::unique_ptr<StockYear> y;
    if (y) return *y;
    y = std::make_unique<StockYear>();
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    s.dtFinYrFr = kStockYearStart;
    s.dtFinYrTo = kStockYearStart.addYears(1).addDays(-1);
    const QString yearPath = y->dir.filePath(QStringLiteral("T11.sdb"));
    const QString cataloguePath = y->dir.filePath(files::kCatalogue);
    if (!schema::createDatabaseFile(yearPath, schema::Role::YearData, 1).ok ||
        !schema::createDatabaseFile(cataloguePath, schema::Role::Catalogue).ok)
        qFatal("Could not create the files");
    s.cnDat = openDatabase(QStringLiteral("benchStock"), yearPath);
    s.cnDatSet = openDatabase(QStringLiteral("benchCatalogue"), cataloguePath);
    QString error;
    if (!fill(s.cnDat, &error)) qFatal("Could not fill the year: %s", qPrintable(error));
    return *y;
}

}  // namespace hal::bench
