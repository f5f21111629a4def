// "2. Update Database Values" on a small year.
#include <gtest/gtest.h>

#include <algorithm>

#include "datamgmt/value_update.h"
#include "datamgmt_fixture.h"

namespace hal::test {
namespace {

using namespace hal::datamgmt;

class ValueUpdateTest : public DataMgmtTest {
  protected:
    void SetUp() override {
        DataMgmtTest::SetUp();
        for (long long act : {501, 502, 900})
            put(QStringLiteral("ActMst"),
                {{"ActId", act},
                 {"NewId", kCompany},
                 {"ActName", QStringLiteral("Party %1").arg(act)},
                 {"ActGrpId", 4}},
                session->cnMst);
    }
    bool run() {
        const WriteResult done = UpdateDatabaseValues(*session, progress);
        done.show(prompter);
        return done.ok;
    }
};

TEST_F(ValueUpdateTest, RepairsTheYearAndLeavesInvoiceHeaderTaxes) {
    // A header without lines; a stock header without lines.
    const long long empty = nextId(QStringLiteral("SP"), QStringLiteral("SPId"));
    put(QStringLiteral("SP"),
        {{"SPId", empty}, {"DocId", 125}, {"NewId", kCompany}, {"OldId", kYear}});
    put(QStringLiteral("SF1"),
        {{"SF1Id", 50}, {"DocId", 300}, {"NewId", kCompany}, {"OldId", kYear}});
    // An invoice with header taxes and two taxed lines, one without a code.
    const long long invoice = document(165, QStringLiteral("INV"), 1);
    ASSERT_TRUE(execSql(cnDat,
                        QStringLiteral("Update SP set STaxType = '2', STaxRate = 12.5, STaxVal = "
                                       "125 where SPId = ?"),
                        {invoice}));
    put(QStringLiteral("SPDet"),
        {{"SPDetId", 100}, {"SPId", invoice}, {"PrdExt5", QString()}, {"STax1Val", 18.0}});
    put(QStringLiteral("SPDet"),
        {{"SPDetId", 101}, {"SPId", invoice}, {"PrdExt5", QString()}, {"STax1Val", 0.0}});
    // Vouchers just outside and on the edges of the year.
    const long long before =
        voucher(69, QStringLiteral("J"), 1, {{501, 10}}, 0, QDate(2024, 3, 31));
    const long long first = voucher(69, QStringLiteral("J"), 2, {{501, 10}}, 0, QDate(2024, 4, 1));
    const long long last = voucher(69, QStringLiteral("J"), 3, {{501, 10}}, 0, QDate(2025, 3, 31));
    // A voucher on an account the chart does not have.
    const long long unknown = voucher(69, QStringLiteral("J"), 4, {{777, 10}});
    // A renamed export field.
    put(QStringLiteral("SPFldMst"), {{"SPFldId", 1}, {"SPFldName", QStringLiteral("Renamed")}},
        session->cnMst);
    // An automatic issue that still belongs to its source, and one that does not.
    const long long autoDoc = document(179, QStringLiteral("Auto"), 1);
    const long long live = stockPosting(179, QStringLiteral("Auto"), 1, autoDoc);
    put(QStringLiteral("System"), {{"SystemId", 1},
                                   {"ScrType", QStringLiteral("1")},
                                   {"ScrId", invoice},
                                   {"ScrDocId", 165},
                                   {"DstType", QStringLiteral("1")},
                                   {"DstId", autoDoc},
                                   {"DstDocId", 179}});
    const long long orphanDoc = document(179, QStringLiteral("Auto"), 2);
    const long long orphan = stockPosting(179, QStringLiteral("Auto"), 2, orphanDoc);

    ASSERT_TRUE(run());

    EXPECT_EQ(count(QStringLiteral("SP"), QStringLiteral("SPId = ?"), {empty}), 0);
    EXPECT_EQ(count(QStringLiteral("SF1"), QStringLiteral("SF1Id = 50")), 0);
    EXPECT_EQ(value(QStringLiteral("Select STaxType || '/' || STaxRate || '/' || STaxVal from SP "
                                   "where SPId = ?"),
                    {invoice})
                  .toString(),
              QStringLiteral("2/12.5/125.0"));
    EXPECT_EQ(value(QStringLiteral("Select PrdExt5 from SPDet where SPDetId = 100")).toString(),
              QStringLiteral("01"));
    EXPECT_EQ(value(QStringLiteral("Select PrdExt5 from SPDet where SPDetId = 101")).toString(),
              QString());
    EXPECT_EQ(count(QStringLiteral("File1"), QStringLiteral("File1Id = ?"), {before}), 0);
    EXPECT_EQ(count(QStringLiteral("File1"), QStringLiteral("File1Id in (?, ?)"), {first, last}),
              2);
    EXPECT_EQ(count(QStringLiteral("File2"), QStringLiteral("File1Id = ?"), {unknown}), 0);
    EXPECT_EQ(value(QStringLiteral("Select SPFldName || '/' || SpFldDocId from SPFldMst where "
                                   "SPFldId = 1"),
                    {}, session->cnMst)
                  .toString(),
              QStringLiteral("Pre carriage by/165"));
    EXPECT_EQ(count(QStringLiteral("SPFldMst"), {}, {}, session->cnMst), 11);
    EXPECT_EQ(value(QStringLiteral("Select PrdFldName from PrdFld where PrdFldId = 9"), {},
                    session->cnMst)
                  .toString(),
              QStringLiteral("FACTOR"));
    EXPECT_EQ(count(QStringLiteral("SF1"), QStringLiteral("SF1Id = ?"), {live}), 1);
    EXPECT_EQ(count(QStringLiteral("SF1"), QStringLiteral("SF1Id = ?"), {orphan}), 0);
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown().last().text, kValuesUpdatedMessage);
    EXPECT_EQ(prompter.shown().last().title, kTitleInformative);
}

TEST_F(ValueUpdateTest, AFailingStepIsRolledBackAndEndsTheRun) {
    put(QStringLiteral("SP"),
        {{"SPId", 40}, {"DocId", 125}, {"NewId", kCompany}, {"OldId", kYear}});
    put(QStringLiteral("SF1"),
        {{"SF1Id", 50}, {"DocId", 300}, {"NewId", kCompany}, {"OldId", kYear}});
    const long long invoice = document(165, QStringLiteral("INV"), 1);
    put(QStringLiteral("SPDet"),
        {{"SPDetId", 100}, {"SPId", invoice}, {"PrdExt5", QString()}, {"STax1Val", 18.0}});
    failDeletesOf(QStringLiteral("SF1"), QStringLiteral("SF1Id"), 50);

    EXPECT_FALSE(run());

    EXPECT_EQ(count(QStringLiteral("SP"), QStringLiteral("SPId = 40")), 1);  // rolled back
    EXPECT_EQ(value(QStringLiteral("Select PrdExt5 from SPDet where SPDetId = 100")).toString(),
              QString());  // later steps did not run
    EXPECT_FALSE(prompter.showed(kValuesUpdatedMessage));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("(Updating Data values) injected failure"));
    EXPECT_EQ(prompter.shown()[0].title, QStringLiteral("Information message"));
}

// The two voucher steps tell their failure in their own form, each rolled
// back whole, and the run goes on to its end.
TEST_F(ValueUpdateTest, AFailingVoucherStepIsToldAndTheRunGoesOn) {
    const struct {
        const char* step;
        QDate date;
        long long account;
        const char* label;
        const char* title;
    } cases[] = {
        {"outside the year", QDate(2024, 3, 31), 501, "(Updating Accounts) ",
         "Information message"},
        {"missing account", QDate(2024, 5, 1), 777, "(Checking accounts) ", "information message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        prompter.clear();
        // Only this case's voucher refuses to go.
        ASSERT_TRUE(execSql(
            cnDat,
            QStringLiteral("Create Table If Not Exists FailingRows (Tbl Text, Id Integer)")));
        ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from FailingRows")));
        const long long no = nextId(QStringLiteral("File1"), QStringLiteral("File1Id"));
        const long long kept = voucher(69, QStringLiteral("J"), no, {{c.account, 10}}, 0, c.date);
        const long long invoice = document(165, QStringLiteral("INV"), no);
        const long long line = nextId(QStringLiteral("SPDet"), QStringLiteral("SPDetId"));
        put(QStringLiteral("SPDet"),
            {{"SPDetId", line}, {"SPId", invoice}, {"PrdExt5", QString()}, {"STax1Val", 18.0}});
        failDeletesOf(QStringLiteral("File1"), QStringLiteral("File1Id"), kept);

        run();

        EXPECT_EQ(count(QStringLiteral("File2"), QStringLiteral("File1Id = ?"), {kept}), 1);
        EXPECT_EQ(
            value(QStringLiteral("Select PrdExt5 from SPDet where SPDetId = ?"), {line}).toString(),
            QStringLiteral("01"));  // the later steps ran
        const auto& shown = prompter.shown();
        const auto told = std::find_if(shown.begin(), shown.end(), [&](const auto& m) {
            return m.text.startsWith(QLatin1String(c.label));
        });
        ASSERT_NE(told, shown.end());
        EXPECT_EQ(told->title, QLatin1String(c.title));
        EXPECT_TRUE(prompter.showed(kValuesUpdatedMessage));
    }
}

}  // namespace
}  // namespace hal::test
