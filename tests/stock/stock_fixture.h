// A company's year from 1-Apr-2017 with the catalogue of document kinds, and
// quick writers of the rows the stock routines read: opening stock, stock
// movements, purchase bills and orders.
#pragma once

#include "docstore_fixture.h"
#include "platform/prompter.h"

namespace hal::test {

class StockTest : public DocStoreTest {
  protected:
    void SetUp() override;

    static QDate day(int month, int dayOfMonth) {
        return QDate(month >= 4 ? 2017 : 2018, month, dayOfMonth);
    }

    // An OpStk row of the company and year.
    void addOpening(long long prdId, double qty, double rate = 0.0, int docId = 85, int gdnId = 0,
                    double qty4 = 0.0);
    // A stock movement: an SF1 header of the kind and date (naming a party
    // when partyId is above 0) with one SF2 line. Returns the SF1Id.
    long long addMovement(int docId, const QDate& date, long long prdId, double qty, int gdnId = 0,
                          long long partyId = 0);
    // A second line under a movement header.
    void addMovementLine(long long sf1Id, long long prdId, double qty);
    // A document header SP of the kind and date, of the party act1Id; returns
    // its SPId.
    long long addDocument(int docId, const QDate& date, long long act1Id = 0);
    // A line SPDet of a document.
    void addDocumentLine(long long spId, int srNo, long long prdId, double qty, double rate,
                         double qty4 = 0.0);
    // An order SPOrd (kind 2: purchase order) with the given header rates;
    // returns its SPOrdId.
    long long addOrder(const QDate& date, int docId = 2);
    // A line of an order.
    void addOrderLine(long long spOrdId, int srNo, long long prdId, double qty, double rate,
                      double edRate = 0.0);
    // A product of the masters file, in a group of a main group.
    void addProduct(long long prdId, const QString& name, long long prdGrpId = 0);
    void addGroup(long long prdGrpId, long long prdGrpMnId);

    long long nextKey(const QString& table, const QString& key);

    ScriptedPrompter prompter;
};

// The same ground for Qt Test screen tests, set up and torn down by hand.
class StockGround : public StockTest {
  public:
    void TestBody() override {}
    void setUp() { SetUp(); }
    void tearDown() { TearDown(); }
    using StockTest::addDocument;
    using StockTest::addMovement;
    using StockTest::addOpening;
    using StockTest::addProduct;
    using StockTest::cnDat;
    using StockTest::data;
    using StockTest::day;
    using StockTest::nextKey;
    using StockTest::prompter;
    using StockTest::session;
};

}  // namespace hal::test
