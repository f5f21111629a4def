// The ground of the production report tests: the stock report company with
// products F (finished), S (semi-finished), R and X (raw), a party ACME, and
// writers of bills of material and production or job-work document lines.
#pragma once

#include <QList>
#include <QPair>

#include "stock_movement_fixture.h"

namespace hal::test {

class ProductionReportsTest : public StockMovementTest {
  protected:
    static constexpr long long kF = 1, kS = 2, kR = 3, kX = 4;
    static constexpr long long kAcme = 50;

    void SetUp() override;

    // A bill of the output, dated `date`, with its inputs (product and
    // quantity per output quantity), in line order.
    void addBill(long long id, long long output, double opQty, const QDate& date,
                 const QList<QPair<long long, double>>& inputs);

    struct Line {
        int docId = 0;
        QDate date;
        long long prdId = 0;
        double qty = 0, qty1 = 0, qty2 = 0, qty3 = 0, rate = 0;
        long long party = 0;
        long long bomId = 0;  // SP.File1Id
        QString batch = {};   // SPDetExt
        QString docPref = {};
        long long docNo = 0;
    };
    // A document of one line; returns its SPId.
    long long addLine(const Line& line);

    // The rows of a work table's run, columns as asked, in rowid order.
    QList<QVariantList> workRows(const QString& sql, const QVariantList& values) const;
};

}  // namespace hal::test
