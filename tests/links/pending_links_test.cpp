// The pending quantities of a run, read in one pass per year file, against
// the one-offer figure, and the picker's contents built on them.
#include <gtest/gtest.h>

#include "core/query.h"
#include "core/values.h"
#include "links/link_pickers.h"
#include "links/pending_links.h"
#include "links_fixture.h"

#include <cmath>
#include "platform/database.h"
#include "schema/schema.h"
#include "shown_after.h"

namespace hal::test {
namespace {

class PendingLinksTest : public LinksTest {
  protected:
    void SetUp() override {
        LinksTest::SetUp();
        def = addLinkDefinition(128, 165);
    }

    QList<LinkOfferRow> offersOfYear(int oldId = kYear) {
        OfferFilter f;
        f.agQDefId = def;
        f.newId = kCompany;
        WriteResult read;
        auto rows = readOffers(year(oldId), f, read);
        EXPECT_TRUE(read.error.description.isEmpty()) << read.error.description.toStdString();
        return rows;
    }

    double oneByOne(const LinkOfferRow& o, long long prdId) {
        PendingLinkQuery q;
        q.agQDefId = o.agQDefId;
        q.newId = o.newId;
        q.oldId = o.oldId;
        q.docId = o.docId;
        q.docPref = o.docPref;
        q.docNo = o.docNo;
        q.docDate = o.docDate;
        q.actId = o.actId;
        q.prdId = prdId;
        return GetPendLnkQty(*session, q);
    }

    PendingLines picker(const QDate& date = QDate(2024, 12, 31)) {
        WriteResult told;
        const PendingLines lines =
            PopListView(*session, session->cnDat, {def, kCompany, kParty, date}, told);
        told.show(appPrompter());
        return lines;
    }

    // Copies the rows of a year file's table that `where` picks, once for
    // each i from 1 to n that `which` accepts: copy i has its key raised by
    // i * 10000 and the given columns computed from i.
    static void copyRows(const QSqlDatabase& db, const QString& table, const QString& key,
                         const QMap<QString, QString>& computed, const QString& where,
                         const QVariantList& values, int n, const QString& which = "1") {
        QStringList columns{key}, select{key + " + i * 10000"};
        for (const schema::Column& c : schema::findTable(schema::Role::YearData, table)->columns) {
            if (c.name == key) continue;
            columns << c.name;
            select << computed.value(c.name, c.name);
        }
        // The table and columns are the schema's own names; the conditions
        // and computed columns are this fixture's fixed expressions, and
        // every value is bound.
        const QString sql = QStringLiteral(
                                "With Recursive n(i) As (Select 1 Union All Select i + 1 From n "
                                "Where i < ?) Insert Into %1 (%2) Select %3 From %1, n Where (%4) "
                                "And (%5)")
                                .arg(table, columns.join(','), select.join(','), where, which);
        ASSERT_TRUE(execSql(db, sql, QVariantList{n} + values));
    }

    long long def = 0;
};

TEST_F(PendingLinksTest, ARunsFiguresEqualTheOneOfferFigureOverEveryYearFile) {
    // Product 100 twice on one document; consumption in both years, some of
    // it dated before its offer; a second document consumed beyond its offer.
    const Document a = offer(128, 1, {10, 5, 2});
    ASSERT_TRUE(execSql(cnDat, "Update LnkNew2 Set PrdId = 100 where SrNo = 3"));
    const Document b = offer(128, 2, {4}, kYear, QDate(2024, 6, 1));
    const Document c = offer(128, 3, {7, 7}, kYear, QDate(2024, 7, 1));
    consume(def, offerId(a, def), kYear, QDate(2024, 5, 3), {{100, 3}, {101, 1.25}});
    consume(def, offerId(b, def), kYear, QDate(2024, 5, 20), {{100, 4}});  // before the offer
    consume(def, offerId(b, def), kYear, QDate(2024, 6, 2), {{100, 5}});
    const long long carriedA = carry(a, def, 2);
    consume(def, carriedA, 2, QDate(2025, 5, 1), {{100, 2}, {101, 3.75}});
    consume(def, carry(c, def, 2), 2, QDate(2025, 5, 1), {{101, 0.00004}});

    const QList<LinkOfferRow> offers = offersOfYear();
    ASSERT_EQ(offers.size(), 3);
    const PendingRead run = readPending(*session, session->cnDat, offers);
    ASSERT_TRUE(run.error.isEmpty() && run.unreadableFiles.isEmpty());
    int compared = 0;
    for (const PendingOffer& p : run.offers)
        for (const OfferedProduct& op : p.products) {
            SCOPED_TRACE(QStringLiteral("offer %1 product %2")
                             .arg(p.offer.lnkNew1Id)
                             .arg(op.prdId)
                             .toStdString());
            EXPECT_NEAR(op.pending, oneByOne(p.offer, op.prdId), 1e-9);
            ++compared;
        }
    EXPECT_EQ(compared, 5);
    // The figures themselves: 12 - 3 - 2; 5 - 1.25 - 3.75; 4 - 5; 7 - 0.00004.
    EXPECT_DOUBLE_EQ(run.offers[0].products[0].pending, 7);
    EXPECT_DOUBLE_EQ(run.offers[0].products[0].offered, 12);
    EXPECT_EQ(run.offers[0].products[0].srNo, 1);
    EXPECT_DOUBLE_EQ(run.offers[0].products[1].pending, 0);
    EXPECT_DOUBLE_EQ(run.offers[1].products[0].pending, -1);
    EXPECT_EQ(roundQuantity(run.offers[2].products[1].pending), 7);

    // With the next year selected, its carried copies count the same.
    const QList<LinkOfferRow> next = offersOfYear(2);
    ASSERT_EQ(next.size(), 2);
    session->cnDat = year(2);
    session->strDatDbPath = session->pathOf(files::yearData(kCompany, 2));
    session->intSelOldId = 2;
    const PendingRead there = readPending(*session, session->cnDat, next);
    ASSERT_EQ(there.offers.size(), 2);
    EXPECT_DOUBLE_EQ(there.offers[0].products[0].pending, 7);
    for (const PendingOffer& p : there.offers)
        for (const OfferedProduct& op : p.products)
            EXPECT_NEAR(op.pending, oneByOne(p.offer, op.prdId), 1e-9);
}

TEST_F(PendingLinksTest, ALargeRunPutTogetherInStretchesKeepsEveryOfferItsOwnFigures) {
    const Document a = offer(128, 1, {10, 5, 2});
    const long long first = offerId(a, def);
    consume(def, first, kYear, QDate(2024, 5, 3), {{100, 3}, {101, 1.25}});
    const long long carried = carry(a, def, 2);
    consume(def, carried, 2, QDate(2025, 5, 1), {{100, 2}, {102, 0.5}});
    // 1,199 more documents like a, offering i % 5 more of each product;
    // three in four taken as a was in its year, one in two carried and
    // taken in the next.
    constexpr int kCopies = 1199;
    const QMap<QString, QString> document{{"TrnId", "TrnId + i * 1000"},
                                          {"DocNo", "DocNo + i * 1000"}};
    const QString taking = "Select LnkTrn2Id From LnkTrn2 Where TrnId = ?";
    copyRows(cnDat, "LnkNew1", "LnkNew1Id", document, "LnkNew1Id = ?", {first}, kCopies);
    copyRows(cnDat, "LnkNew2", "LnkNew2Id",
             {{"LnkNew1Id", "LnkNew1Id + i * 10000"}, {"Qty", "Qty + i % 5"}}, "LnkNew1Id = ?",
             {first}, kCopies);
    for (int y : {kYear, 2}) {
        const QString which = y == kYear ? "i % 4 <> 0" : "i % 2 = 0";
        copyRows(year(y), "LnkTrn3", "LnkTrn3Id", {{"LnkTrn2Id", "LnkTrn2Id + i * 10000"}},
                 "LnkTrn2Id In (" + taking + ")", {a.header.spId}, kCopies, which);
        copyRows(year(y), "LnkTrn2", "LnkTrn2Id", {{"TrnId", "TrnId + i * 1000"}}, "TrnId = ?",
                 {a.header.spId}, kCopies, which);
    }
    copyRows(year(2), "LnkNew1", "LnkNew1Id", document, "LnkNew1Id = ?", {carried}, kCopies,
             "i % 2 = 0");

    const QList<LinkOfferRow> offers = offersOfYear();
    ASSERT_EQ(offers.size(), kCopies + 1);
    const PendingRead run = readPending(*session, session->cnDat, offers);
    ASSERT_TRUE(run.error.isEmpty() && run.unreadableFiles.isEmpty());
    ASSERT_EQ(run.offers.size(), offers.size());
    for (int i = 0; i < offers.size(); ++i) {
        const PendingOffer& p = run.offers[i];
        ASSERT_EQ(p.offer.lnkNew1Id, offers[i].lnkNew1Id);
        ASSERT_EQ(p.products.size(), 3);
        // Product 100: 10 + i % 5 offered, 3 taken unless i % 4 = 0, 2 more
        // in the next year when i is even.
        const double taken = (i % 4 != 0 || i == 0 ? 3 : 0) + (i % 2 == 0 ? 2 : 0);
        EXPECT_DOUBLE_EQ(p.products[0].pending, 10 + i % 5 - taken) << i;
        if (i % 37 == 0) {
            for (const OfferedProduct& op : p.products) {
                EXPECT_NEAR(op.pending, oneByOne(p.offer, op.prdId), 1e-9) << i;
            }
        }
    }
}

// A quantity is what its four-decimal text reads back as, halves away from
// zero, with no negative zero, large figures included.
TEST(RoundQuantity, IsTheFourDecimalTextReadBack) {
    for (double q : {0.0, 0.00004, 0.00005, -0.00004, -0.00005, 2.67495, 1.23456789, 7 - 0.00004,
                     -3.33335, 123456789.12345, 99999999999.99995, 1e13 + 0.123456, 1e300})
        EXPECT_EQ(roundQuantity(q), FormatAmount(q, 4).toDouble()) << q;
    EXPECT_FALSE(std::signbit(roundQuantity(-0.00004)));
}

TEST_F(PendingLinksTest, AYearFileThatCannotBeReadIsNamedAndItsOffersLeftOut) {
    const Document a = offer(128, 1, {10});
    consume(def, carry(a, def, 2), 2, QDate(2025, 5, 1), {{100, 3}});
    ASSERT_TRUE(
        execSql(session->cnSys, "Update OldMst Set DbName = 'Missing.sdb' where OldId = 2"));
    const PendingLines lines = picker();
    EXPECT_EQ(lines.failures, QStringList{"(Populating) Missing.sdb: not found"});
    EXPECT_TRUE(lines.lines.isEmpty());
}

TEST_F(PendingLinksTest, ThePickerListsWhatIsStillPendingUpToTheDocumentDate) {
    const Document a = offer(128, 7, {10, 6, 3});
    offer(128, 8, {5}, kYear, QDate(2025, 1, 15));  // after the document: not listed
    consume(def, offerId(a, def), kYear, QDate(2024, 6, 1), {{100, 4}, {101, 6}});
    consume(def, carry(a, def, 2), 2, QDate(2025, 5, 1), {{100, 3}});
    ASSERT_TRUE(execSql(session->cnMst,
                        "Insert into PrdMst (PrdId, NewId, PrdCode, PrdName) "
                        "Values (100, 1, 'P100', 'Bolt''s head')"));
    ASSERT_TRUE(execSql(session->cnMst,
                        "Insert into ActMst (ActId, NewId, ActName) Values (501, "
                        "1, 'Shree Traders')"));

    const PendingLines lines = picker();
    EXPECT_EQ(lines.partyName, "Shree Traders");
    EXPECT_EQ(lines.offers, 1);
    ASSERT_EQ(lines.lines.size(), 2);  // product 101 is taken in full
    const QStringList first = lines.lines[0].columns();
    EXPECT_EQ(first.mid(0, 4), (QStringList{"P100", "Bolt's head", "3", "10.50"}));
    EXPECT_EQ(first[10], "DC7");
    EXPECT_EQ(first[9], "01/05/2024");
    EXPECT_EQ(lines.lines[0].spDetId,
              GetSqlNumber(cnDat,
                           "Select Min(SPDetId) from SPDet where "
                           "PrdId = 100 And SPId = ?",
                           {a.header.spId}, test::ShownAfter(appPrompter()).told()));
    EXPECT_EQ(lines.lines[1].prdId, 102);
    // On the document date the later offer is listed too.
    EXPECT_EQ(picker(QDate(2025, 1, 15)).lines.size(), 3);

    // Tick, untick, tick: one selection row, ticked.
    PendingSelection sel(lines.lines);
    for (bool on : {true, false, true}) {
        sel.setTicked(0, on);
        sel.synchronise();
    }
    ASSERT_EQ(sel.rows().size(), 1);
    EXPECT_EQ(sel.rows()[0][5], "1");
    EXPECT_EQ(sel.rows()[0], (QStringList{"100", "3", "10.50", first[5], first[6], "1", "1", "10",
                                          first[12], "0", "DC7"}));
    sel.setTicked(0, false);
    sel.synchronise();
    EXPECT_TRUE(sel.tickedRows().isEmpty());
    // A searched quantity ticks its rows; Reset hands over nothing.
    sel.search(QStringLiteral("3"));
    EXPECT_EQ(sel.tickedRows().size(), 2);  // pending 3 and the third line's offered 3
    sel.reset();
    EXPECT_TRUE(sel.tickedRows().isEmpty());
    sel.tickAll(true);
    EXPECT_EQ(sel.tickedRows().size(), 2);
}

TEST_F(PendingLinksTest, TheLinkSearchListsTheKindsDefinitionsByName) {
    ASSERT_TRUE(execSql(session->cnMst, "Update AgQDef Set LinkName = 'Zeta'"));
    addLinkDefinition(1, 165);  // an order's kind 1 named though it is an SP document
    ASSERT_TRUE(execSql(session->cnMst, "Update AgQDef Set LinkName = 'Alpha' where AgQDefId = 2"));
    addLinkDefinition(999, 165);
    // Names in order whatever their letter case.
    ASSERT_TRUE(execSql(session->cnMst, "Update AgQDef Set LinkName = 'mid' where AgQDefId = 3"));
    const QList<LinkChoice> links = PopLinks(session->cnMst, kCompany, "1", 165);
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links[0].linkName, "Alpha");
    EXPECT_EQ(links[0].baseName, "Sales Order");
    EXPECT_EQ(links[1].linkName, "mid");
    EXPECT_EQ(links[1].baseName, "");
    EXPECT_EQ(links[2].baseName, "DC Sale");
    EXPECT_TRUE(PopLinks(session->cnMst, kCompany, "2", 165).isEmpty());
}

}  // namespace
}  // namespace hal::test
