// The document-store ground with what the link screens and reports read
// besides: the catalogue of kinds and the work database, and helpers that
// offer documents and consume them through the program's own writers.
#pragma once

#include "docstore_fixture.h"
#include "links/link_records.h"

namespace hal::test {

class LinksTest : public DocStoreTest {
  protected:
    static constexpr long long kParty = 501;

    void SetUp() override;

    // Saves a base document of `kind` with one line per quantity (products
    // 100, 101, ...) in the year file `oldId`, offered under every definition
    // of its kind.
    Document offer(int kind, long long docNo, const QList<double>& qtys, int oldId = kYear,
                   const QDate& date = QDate(2024, 5, 1));
    // Saves a document of `kind` in year file `oldId` that took quantities of
    // products from an offer: {product, quantity} pairs.
    Document consume(long long agQDefId, long long lnkNew1Id, int oldId, const QDate& date,
                     const QList<QPair<long long, double>>& taken, int kind = 165);
    // Copies a base document's offer into the file of year `oldId`, as the
    // year generation carries what is pending; returns its LnkNew1Id there.
    long long carry(const Document& base, long long agQDefId, int oldId);
    // The LnkNew1Id of a base document's offer in year file `oldId`.
    long long offerId(const Document& base, long long agQDefId, int oldId = kYear);

    template <typename F>
    void write(const QSqlDatabase& db, F body) {
        Transaction t(db);
        WriteResult st;
        {
            DocStore store(db);
            body(store, st);
        }
        ASSERT_TRUE(st.ok) << st.message().toStdString();
        ASSERT_TRUE(t.commit());
    }

    long long nextNumber_ = 1000;
};

}  // namespace hal::test
