// Walks back along material links, the common dispatch series, and the
// document-kind look-ups.
#include <gtest/gtest.h>

#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "stock/doc_lookups.h"
#include "stock/link_walk.h"
#include "stock_fixture.h"

namespace hal::test {
namespace {

constexpr long long kOrder = 100;    // an order (family '2')
constexpr long long kChallan = 200;  // made from the order
constexpr long long kInvoice = 300;  // made from the challan
const QString kDocument = QStringLiteral("1");
const QString kOrderFamily = QStringLiteral("2");

// Sets up a chain of three documents: order, challan, invoice. What a document offers is kept in
// LnkNew1 and LnkNew2, what it took from another in LnkTrn1 to LnkTrn3, and a walk back alternates
// between the two groups.
class LinkWalkTest : public StockTest {
  protected:
    void SetUp() override {
        StockTest::SetUp();
        // The order offers products 1 (line 3) and 2 (line 4) under link 5.
        offer(1, 5, kOrder, kOrderFamily, {{1, 3}, {2, 4}});
        // The challan took product 1 from it and offers it on under link 6.
        consume(1, kChallan, kDocument, 5, kOrder, kOrderFamily, 1);
        offer(2, 6, kChallan, kDocument, {{1, 1}});
        // The invoice took product 1 from the challan.
        consume(2, kInvoice, kDocument, 6, kChallan, kDocument, 1);
    }

    // Writes one offer header and one row for each pair of product and serial number. A failed
    // assertion ends only this helper, not the test that called it.
    void offer(long long id, int agQDefId, long long trnId, const QString& family,
               const QList<QPair<long long, int>>& lines) {
        ASSERT_TRUE(execSql(cnDat,
                            QStringLiteral("Insert into LnkNew1 (LnkNew1Id, AgQDefId, TrnId, "
                                           "DocType) Values (?,?,?,?)"),
                            {id, agQDefId, trnId, family}));
        // The row keys come from nextKey, since one offer can have several rows and the offer's
        // own id would repeat.
        for (const auto& [prdId, srNo] : lines)
            ASSERT_TRUE(execSql(cnDat,
                                QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, PrdId, "
                                               "SrNo) Values (?,?,?,?)"),
                                {nextKey(QStringLiteral("LnkNew2"), QStringLiteral("LnkNew2Id")),
                                 id, prdId, srNo}));
    }
    // Records that trnId took one product from baseTrnId. One id serves as the key in all three
    // tables, which works because each call writes a single row to each.
    void consume(long long id, long long trnId, const QString& family, int agQDefId,
                 long long baseTrnId, const QString& baseFamily, long long prdId) {
        ASSERT_TRUE(execSql(cnDat,
                            QStringLiteral("Insert into LnkTrn1 (LnkTrn1Id, TrnId, DocType) Values "
                                           "(?,?,?)"),
                            {id, trnId, family}));
        // Link, document and family are the same three values that an offer header carries, and
        // through them a walk gets from a consumption to the offer behind it.
        ASSERT_TRUE(execSql(cnDat,
                            QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, LnkTrn1Id, AgQDefId, "
                                           "TrnId, DocType) Values (?,?,?,?,?)"),
                            {id, id, agQDefId, baseTrnId, baseFamily}));
        ASSERT_TRUE(execSql(cnDat,
                            QStringLiteral("Insert into LnkTrn3 (LnkTrn3Id, LnkTrn2Id, PrdId) "
                                           "Values (?,?,?)"),
                            {id, id, prdId}));
    }
};

TEST_F(LinkWalkTest, SerialNumberAndOfferOfTheDocumentStepsBack) {
    struct Case {
        int steps;
        long long prdId;
        long long start;
        int srNo;
        long long offerId;
    };
    // Two steps from the invoice lead over link 6 to the challan's offer 2, where product 1 has
    // serial number 1. A third step follows the challan over link 5 to the order's offer 1 and
    // serial number 3. Below two steps nothing is walked and both results are 0.
    const Case cases[] = {
        {0, 1, kInvoice, 0, 0}, {1, 1, kInvoice, 0, 0},  // no walk at all
        {2, 1, kChallan, 3, 1},                          // the order's line
        {3, 1, kChallan, 3, 1},  // the order came from no link: the first level holds
        {2, 1, kInvoice, 1, 2},  // the challan's line
        {3, 1, kInvoice, 3, 1},  // two steps back: the order's
        {2, 2, kChallan, 0, 1},  // the challan took no product 2
        {2, 1, kOrder, 0, 0},    // not made from a link
    };
    WriteResult st;
    // The serial number depends on the product but the offer does not. Product 2 from the challan
    // therefore gives 0 for the first and still offer 1 for the second.
    for (const Case& c : cases) {
        EXPECT_EQ(GetOrgLnkSrNo(cnDat, c.steps, c.prdId, c.start, kDocument, st), c.srNo)
            << c.steps << " steps from " << c.start << " for product " << c.prdId;
        EXPECT_EQ(GetOrgLnkNew1Id(cnDat, c.steps, c.start, kDocument, st), c.offerId)
            << c.steps << " steps from " << c.start;
    }
    // A walk that finds nothing answers 0 and is no error, so the shared status stays without a
    // description.
    EXPECT_TRUE(st.error.description.isEmpty());
}

TEST_F(LinkWalkTest, TheLowestKeysCountWhereSeveralRowsQualify) {
    // A second copy of the order's offer, and a later consumption by the
    // challan of another offer: the first rows by key still count.
    offer(9, 5, kOrder, kOrderFamily, {{1, 8}});
    // The added row has key 9 and points to document 555, which offers nothing. A walk that
    // followed it instead of row 1 would find no offer.
    ASSERT_TRUE(
        execSql(cnDat, QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, LnkTrn1Id, AgQDefId, TrnId, "
                                      "DocType) Values (9, 1, 6, 555, '1')")));
    WriteResult st;
    // Taking offer 9 instead of offer 1 would give serial number 8 here.
    EXPECT_EQ(GetOrgLnkSrNo(cnDat, 2, 1, kChallan, kDocument, st), 3);
    EXPECT_EQ(GetOrgLnkNew1Id(cnDat, 2, kChallan, kDocument, st), 1);
    EXPECT_TRUE(st.ok);
}

// Adds a company settings database to the stock fixture, because the series look-ups read GDNSr
// from cnSet.
class DocLookupsTest : public StockTest {
  protected:
    void SetUp() override {
        StockTest::SetUp();
        const QString path = session->pathOf(files::companySettings(kCompany));
        // The file has to be created with its tables before the connection is opened on it.
        ASSERT_TRUE(schema::createDatabaseFile(path, schema::Role::CompanySettings, kCompany).ok);
        session->cnSet = openDatabase(session->connectionName(QStringLiteral("cnSet")), path);
        ASSERT_TRUE(session->cnSet.isOpen());
    }
    // Adds one row for each kind. The key counter is a member, so a second call goes on from the
    // last key: three kinds for one company take 1 to 3, and the next company's row gets 4.
    void series(int company, std::initializer_list<int> kinds) {
        for (int kind : kinds)
            ASSERT_TRUE(execSql(session->cnSet,
                                QStringLiteral("Insert into GDNSr (GDNSrId, NewId, GDNDocId) "
                                               "Values (?,?,?)"),
                                {++lastSeriesRow, company, kind}));
    }
    int lastSeriesRow = 0;
};

TEST_F(DocLookupsTest, SeriesFiltersHandOverTheKindsToBind) {
    // With no series stored, both look-ups give an empty list.
    EXPECT_TRUE(GetGDNSeriesDocs(session->cnSet, kCompany, 130).isEmpty());
    EXPECT_TRUE(GetOtherGDNDocs(session->cnSet, kCompany, 130).isEmpty());

    series(kCompany, {128, 130, 158});
    // Kind 156 belongs to company 2 alone, so the look-ups for kCompany must not see it.
    series(2, {156});
    const QList<int> all{128, 130, 158};
    EXPECT_EQ(GetGDNSeriesDocs(session->cnSet, kCompany, 130), all);
    // The kind asked about is left out of its own series. Kind 156 is not in the series, so asking
    // for the others returns all three kinds.
    EXPECT_EQ(GetOtherGDNDocs(session->cnSet, kCompany, 130), (QList<int>{128, 158}));
    EXPECT_TRUE(GetGDNSeriesDocs(session->cnSet, kCompany, 156).isEmpty());
    EXPECT_EQ(GetOtherGDNDocs(session->cnSet, kCompany, 156), all);

    // Starts with a value already in it to show that the kinds are appended. Bound values must
    // keep the order of the placeholders in the statement.
    QVariantList values{7};
    EXPECT_EQ(kindCondition(QStringLiteral("DocId"), all, &values),
              QStringLiteral("DocId IN (?, ?, ?)"));
    EXPECT_EQ(values, (QVariantList{7, 128, 130, 158}));
    // No kinds means no condition and no added values, so the list stays at four.
    EXPECT_TRUE(kindCondition(QStringLiteral("DocId"), {}, &values).isEmpty());
    EXPECT_EQ(values.size(), 4);
}

TEST_F(DocLookupsTest, CompulsoryHeadersAndKindNames) {
    // Four stored texts for family 1: of these 1 and 10 count as compulsory, 0 and the empty text
    // do not.
    for (const auto& [kind, text] : {std::pair{128, "1"}, {130, "0"}, {131, ""}, {132, "10"}})
        ASSERT_TRUE(execSql(session->cnMst,
                            QStringLiteral("Insert into DocValid (NewId, DocType, DocId, DocValid) "
                                           "Values (?, '1', ?, ?)"),
                            {kCompany, kind, QString::fromLatin1(text)}));
    struct Case {
        int kind;
        const char* family;
        bool compulsory;
    };
    // Kind 158 has no row at all, and 128 has one only under family 1; both answer false.
    const Case cases[] = {{128, "1", true},  {132, "1", true},  {130, "1", false},
                          {131, "1", false}, {158, "1", false}, {128, "2", false}};
    // The comparison is with a filled optional, so a kind without a row must give a definite false
    // and not an empty result.
    for (const Case& c : cases)
        EXPECT_EQ(GetDocValid(session->cnMst, kCompany, QString::fromLatin1(c.family), c.kind),
                  std::optional(c.compulsory))
            << c.kind;

    // The family is stored with spaces around it, yet the look-ups below find it with "1 " and
    // with "1": outer spaces do not count on either side.
    ASSERT_TRUE(execSql(session->cnDatSet,
                        QStringLiteral("Insert into DocIdDef (DocId, DocName, ERPDocType, "
                                       "ERPMdlName, MdlId) Values (9001, 'Job Card', ' 1 ', "
                                       "'frmJobCard', 77)")));
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetDocName(session->cnDatSet, 9001, QStringLiteral("1 "), st);
                        }),
              QStringLiteral("Job Card"));
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetERPMdlName(session->cnDatSet, 9001, QStringLiteral("1"), st);
                        }),
              QStringLiteral("frmJobCard"));
    // The same kind under another family is no match and gives an empty name.
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetDocName(session->cnDatSet, 9001, QStringLiteral("2"), st);
                        }),
              QString());
    // The name is matched without regard to case or outer spaces, but the module number must agree
    // too: 77 finds 9001, and 78 in the next check gives 0.
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetDocIdByName(session->cnDatSet, QStringLiteral(" job card "),
                                                  77, st);
                        }),
              9001);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetDocIdByName(session->cnDatSet, QStringLiteral("job card"), 78,
                                                  st);
                        }),
              0);
    // The answer is the text 1 and not a bool, here for a family and kind that this test has
    // stored nowhere.
    EXPECT_EQ(GetDocAllowed(1, QStringLiteral("x"), 2), QStringLiteral("1"));
}

}  // namespace
}  // namespace hal::test
