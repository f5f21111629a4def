// The excise register rows of a document's lines, kept from save to save.
#include <gtest/gtest.h>

#include "docstore_fixture.h"
#include "platform/database.h"
#include "store/excise_register.h"

namespace hal::test {
namespace {

class ExciseRegisterTest : public DocStoreTest {
  protected:
    ExciseLine line(long long prdId, double qty) {
        ExciseLine l;
        l.prdId = prdId;
        l.qty = qty;
        l.rate = 10;
        l.assVal = Money::fromDouble(qty * 10);
        return l;
    }
    void write(const Document& doc, const QList<ExciseLine>& lines, const ExciseRowRules& rules) {
        Transaction t(cnDat);
        WriteResult st;
        {
            DocStore store(cnDat);
            writeExciseRows(store, doc.header, 501, lines, rules, st);
        }
        ASSERT_TRUE(st.ok) << st.message().toStdString();
        ASSERT_TRUE(t.commit());
    }
    // "product:serial:qty:IsPay" of the document's rows in id order.
    QStringList rows(const Document& doc) {
        QStringList out;
        QSqlQuery q = runQuery(
            cnDat,
            QStringLiteral("Select ExPrdId, ExSrNo, ExQty, coalesce(IsPay, 'null') from EX1 where "
                           "ExTrnId = ? Order By Ex1Id"),
            {doc.header.spId});
        while (q.next())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString());
        return out;
    }
};

TEST_F(ExciseRegisterTest, ByLinePositionARowStaysWithItsLineAndItsPaidMark) {
    Document inv = makeDocument(165, QStringLiteral("INV"), 1, 2);
    saveNew(inv);
    const ExciseRowRules rules{
        .serialIsLinePosition = true, .isPay = QStringLiteral("2"), .isPayOnAddOnly = true};
    write(inv, {line(100, 1), line(101, 2)}, rules);
    EXPECT_EQ(rows(inv), (QStringList{"100:1:1:2", "101:2:2:2"}));
    ASSERT_TRUE(execSql(cnDat, "Update EX1 Set IsPay = '1' where ExPrdId = 100"));

    // The first line changed, the second gone, another product in its place.
    write(inv, {line(100, 4), line(102, 3)}, rules);
    EXPECT_EQ(rows(inv), (QStringList{"100:1:4:1", "102:2:3:2"}));
}

TEST_F(ExciseRegisterTest, ByRegisterSerialTheLinesOfAProductTakeItsRowsInTurn) {
    Document earlier = makeDocument(170, QStringLiteral("PB"), 1, 1);
    saveNew(earlier);
    const ExciseRowRules rules{
        .serialIsLinePosition = false, .isPay = QStringLiteral(""), .isPayOnAddOnly = false};
    write(earlier, {line(100, 1)}, rules);
    Document bill = makeDocument(170, QStringLiteral("PB"), 2, 2);
    saveNew(bill);
    write(bill, {line(100, 1), line(101, 2)}, rules);
    EXPECT_EQ(rows(bill), (QStringList{"100:2:1:", "101:3:2:"}));

    // Lines reordered and a second line of the first product: each keeps its
    // serial, the new one takes the register's next.
    write(bill, {line(101, 5), line(100, 6), line(100, 7)}, rules);
    EXPECT_EQ(rows(bill), (QStringList{"100:2:6:", "101:3:5:", "100:4:7:"}));
    write(bill, {line(101, 5)}, rules);
    EXPECT_EQ(rows(bill), QStringList{"101:3:5:"});
    EXPECT_EQ(rows(earlier), QStringList{"100:1:1:"});
}

}  // namespace
}  // namespace hal::test
