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
    // A stock movement: an SF1 header of the kind and date with one SF2 line.
    // Returns the SF1Id.
    long long addMovement(int docId, const QDate& date, long long prdId, double qty, int gdnId = 0);
    // A second line under a movement header.
    void addMovementLine(long long sf1Id, long long prdId, double qty);
    // A document header SP of the kind and date; returns its SPId.
    long long addDocument(int docId, const QDate& date);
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
    // A dated header of the company's year in table, under its next key.
    long long addHeader(const QString& table, const QString& key, int docId, const QDate& date);

    ScriptedPrompter prompter;
};

}  // namespace hal::test
