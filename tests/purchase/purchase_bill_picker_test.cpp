// The lines the purchase bill picker lists: every line of every purchase
// bill of the company and year, by prefix and number, with the duty the
// bill stored on it and the names of its party and product.
#include <gtest/gtest.h>

#include "masters_fixture.h"
#include "purchase/purchase_bill_picker.h"

using namespace hal;
using namespace hal::purchase;

namespace {

class PurchaseBillPickerTest : public test::MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(),
             QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId) "
                            "values (100, ?, 0, 'RAJ STEELS', 4)"),
             {companyId});
        for (long long id : {1, 2})
            exec(mst(),
                 QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName) values (?, ?, ?)"),
                 {id, companyId, QStringLiteral("PLATE %1").arg(id)});
    }
    void bill(long long spId, const char* pref, int no, int docId = 170, int oldId = 0) {
        exec(session->cnDat,
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                            "Act1Id, BillNo, BillDate) values (?, ?, ?, ?, ?, ?, '2018-04-05', "
                            "100, 'inv-7', '2018-04-03')"),
             {spId, docId, companyId, oldId ? oldId : yearId, QString::fromLatin1(pref), no});
    }
    void line(long long spDetId, long long spId, int srNo, long long prdId, double exPUnit,
              double exRate) {
        exec(session->cnDat,
             QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, ExPUnit, ExRate, "
                            "ECessRate, HECessRate) values (?, ?, ?, ?, 10, ?, ?, 2, 1)"),
             {spDetId, spId, srNo, prdId, exPUnit, exRate});
    }
};

TEST_F(PurchaseBillPickerTest, EveryLineOfTheYearsBillsInPrefixAndNumberOrder) {
    WriteResult st;
    EXPECT_TRUE(PurchaseBillLines(*session, st).isEmpty());

    bill(1, "PB", 12);
    line(1, 1, 1, 1, 5, 12.5);
    line(2, 1, 2, 2, 0, 0);
    line(3, 1, 3, 7, 1.25, 10);  // a product since removed
    bill(2, "PA", 3);
    line(4, 2, 1, 2, 2, 8);
    bill(3, "PA", 1, 165);  // a sales invoice
    line(5, 3, 1, 1, 9, 9);
    bill(4, "PA", 2, 170, yearId + 1);  // another year
    line(6, 4, 1, 1, 9, 9);

    const QList<PurchaseBillLine> lines = PurchaseBillLines(*session, st);
    EXPECT_TRUE(st.ok);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].docNo, QStringLiteral("PA3"));
    EXPECT_EQ(lines[1].columns(),
              (QStringList{QStringLiteral("PB12"), QStringLiteral("05/Apr/2018"),
                           QStringLiteral("1"), QStringLiteral("RAJ STEELS"),
                           QStringLiteral("inv-7"), QStringLiteral("03/04/2018"),
                           QStringLiteral("PLATE 1"), QStringLiteral("1"), QStringLiteral("5"),
                           QStringLiteral("12.5"), QStringLiteral("2"), QStringLiteral("1")}));
    // A line without duty hands on zeros; a removed product shows no name.
    EXPECT_EQ(lines[2].exPerUnit, 0);
    EXPECT_EQ(lines[2].exRate, 0);
    EXPECT_EQ(lines[3].product, QString());
    EXPECT_EQ(lines[3].exPerUnit, 1.25);
}

// A list that cannot be read is told by the error's number and description.
TEST_F(PurchaseBillPickerTest, AFailedReadTellsTheErrorsNumberAndDescription) {
    exec(session->cnDat, QStringLiteral("Drop table SPDet"), {});
    WriteResult st;
    EXPECT_TRUE(PurchaseBillLines(*session, st).isEmpty());
    ASSERT_FALSE(st.ok);
    ASSERT_TRUE(st.report.has_value());
    EXPECT_TRUE(st.report->text.startsWith(QStringLiteral("Form_Activate 1 no such table")))
        << st.report->text.toStdString();
    EXPECT_EQ(st.report->title, QStringLiteral("Information"));
}

}  // namespace
