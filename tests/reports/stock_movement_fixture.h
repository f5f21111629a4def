// A company's year from 1-Apr-2017 with a work database, and writers of the
// product hierarchy the stock movement report reads.
#pragma once

#include "reports/stock_movement.h"
#include "stock_fixture.h"

namespace hal::test {

class StockMovementTest : public StockTest {
  protected:
    void SetUp() override;

    void addMainGroup(long long id, const QString& name);
    void addNamedGroup(long long id, long long mainId, const QString& name);
    // A product with its code and first unit ("NOS").
    void addItem(long long prdId, const QString& name, long long groupId,
                 const QString& code = QString());
    // A document line (SP/SPDet) and its stock line (SF1/SF2) of the kind.
    void addTrade(int docId, const QDate& date, long long prdId, double qty, double rate);

    // April 2017 over the given groups, the default transaction lists.
    StockMovementRequest april(const QList<long long>& groups) const;
    // Builds the run into runId_ and reads it back; expects success.
    QList<StockMovementRow> run(const StockMovementRequest& rq);

    long long runId_ = 0;
};

}  // namespace hal::test
