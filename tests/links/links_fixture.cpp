/*
 * Builds the data of the link tests through the program's own writers. SetUp adds two open
 * databases to the base fixture; after that offer, consume and carry each fill one year file
 * through write, which runs the steps in a transaction and commits only when their status is ok. A
 * test makes an offer first and passes the id from offerId or carry to consume, so that the taken
 * lines point at an existing offer.
 */
#include "links_fixture.h"

#include "platform/database.h"
#include "schema/schema.h"

namespace hal::test {

void LinksTest::SetUp() {
    DocStoreTest::SetUp();
    // The files must be in place before the connections below open them.
    ASSERT_TRUE(schema::provideShippedDatabases(data.path()).ok);
    session->cnWork =
        openDatabase(session->connectionName(QStringLiteral("cnWork")), session->strWorkDbPath);
    session->cnDatSet =
        openDatabase(session->connectionName(QStringLiteral("cnDatSet")), session->strDatSetDbPath);
    ASSERT_TRUE(session->cnWork.isOpen());
    ASSERT_TRUE(session->cnDatSet.isOpen());
}

Document LinksTest::offer(int kind, long long docNo, const QList<double>& qtys, int oldId,
                          const QDate& date) {
    Document d = makeDocument(kind, QStringLiteral("DC"), docNo, int(qtys.size()));
    d.header.oldId = oldId;
    d.header.docDate = date;
    for (int i = 0; i < qtys.size(); ++i) d.lines[i].qty = qtys[i];
    write(year(oldId), [&](DocStore& s, WriteResult& st) {
        st = s.saveDocument(d);
        offerDocument(s, session->cnMst, d, 0, Money(), st);
    });
    return d;
}

Document LinksTest::consume(long long agQDefId, long long lnkNew1Id, int oldId, const QDate& date,
                            const QList<QPair<long long, double>>& taken, int kind) {
    Document d = makeDocument(kind, QStringLiteral("INV"), ++nextNumber_, int(taken.size()));
    d.header.oldId = oldId;
    d.header.docDate = date;
    QList<LinkLine> lines;
    for (int i = 0; i < taken.size(); ++i) {
        d.lines[i].prdId = taken[i].first;
        d.lines[i].qty = taken[i].second;
        lines << LinkLine{i + 1, taken[i].first, taken[i].second, 10.5, 0.0, {}};
    }
    write(year(oldId), [&](DocStore& s, WriteResult& st) {
        st = s.saveDocument(d);
        writeConsumption(s, d.header, agQDefId, Money(), {ConsumedOffer{lnkNew1Id, lines}}, st);
    });
    return d;
}

long long LinksTest::carry(const Document& base, long long agQDefId, int oldId) {
    long long id = 0;
    write(year(oldId), [&](DocStore& s, WriteResult& st) {
        // Only the offer goes into the other year's file; the base document is not saved there.
        id = writeOffer(s, offerOf(base.header, agQDefId, 0, Money()), linkLinesOf(base), st);
    });
    return id;
}

long long LinksTest::offerId(const Document& base, long long agQDefId, int oldId) {
    // The file is chosen by oldId, but the row by the base document's own year. The result is 0
    // when no offer matches.
    QSqlQuery q = runQuery(year(oldId),
                           QStringLiteral("Select LnkNew1Id from LnkNew1 where TrnId = ? And "
                                          "AgQDefId = ? And OldId = ?"),
                           {base.header.spId, agQDefId, base.header.oldId});
    return q.next() ? q.value(0).toLongLong() : 0;
}

}  // namespace hal::test
