// The repairs of a year that no screen runs: the purges of postings whose
// document is gone, and the removal of last year's open items.
#include <gtest/gtest.h>

#include "datamgmt/bill_checks.h"
#include "datamgmt/posting_checks.h"
#include "datamgmt_fixture.h"

namespace hal::test {
namespace {

using namespace hal::datamgmt;

class YearRepairsTest : public DataMgmtTest {
  protected:
    long long rows(const QString& header, const QString& lines, const QString& key, long long id) {
        return count(header, key + QStringLiteral(" = ?"), {id}) +
               count(lines, key + QStringLiteral(" = ?"), {id});
    }
    long long voucherRows(long long id) {
        return rows(QStringLiteral("File1"), QStringLiteral("File2"), QStringLiteral("File1Id"),
                    id);
    }
    long long stockRows(long long id) {
        return rows(QStringLiteral("SF1"), QStringLiteral("SF2"), QStringLiteral("SF1Id"), id);
    }
    long long ties(long long headerId, int engine) {
        return count(QStringLiteral("MdlsDefM"), QStringLiteral("EngnFrTrnId = ? and EngnId = ?"),
                     {headerId, engine});
    }
    void dateItem(long long id, const QString& date) {
        ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update AgA1 set DocDate = ? where AgA1Id = ?"),
                            {date, id}));
    }
};

TEST_F(YearRepairsTest, PurgesRemoveUntiedPostingsAndPostingsOfGoneDocumentsOnly) {
    // Accounts: a kept posting, an untied one (a unique document of its
    // number exists, yet it is not tied again), one of a deleted invoice.
    const long long bill = document(165, QStringLiteral("INV"), 1);
    const long long kept = voucher(165, QStringLiteral("INV"), 1, {{501, 100}}, bill);
    document(165, QStringLiteral("INV"), 2);
    const long long untied = voucher(165, QStringLiteral("INV"), 2, {{501, 50}});
    const long long goneBill = document(165, QStringLiteral("INV"), 3);
    const long long gone = voucher(165, QStringLiteral("INV"), 3, {{501, 20}}, goneBill);
    // A renumbered posting is not the purge's business.
    const long long renumbered = voucher(165, QStringLiteral("INV"), 9, {{501, 10}}, bill);
    // Vouchers are never examined.
    const long long journal = voucher(69, QStringLiteral("J"), 1, {{501, 10}});
    // Stock: only receipt and dispatch notes.
    const long long note = document(125, QStringLiteral("G"), 1);
    const long long keptNote = stockPosting(125, QStringLiteral("G"), 1, note);
    const long long untiedNote = stockPosting(125, QStringLiteral("G"), 2);
    const long long goneNote = document(4, QStringLiteral("D"), 1);
    const long long goneDispatch = stockPosting(4, QStringLiteral("D"), 1, goneNote);
    const long long invoiceStock = stockPosting(165, QStringLiteral("I"), 7);
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SP where SPId in (?, ?)"),
                        {goneBill, goneNote}));

    PurgeOrphanAccountPostings(*session, progress).show(prompter);
    PurgeOrphanStockPostings(*session, progress).show(prompter);

    EXPECT_EQ(voucherRows(kept), 2);
    EXPECT_EQ(ties(kept, 1), 1);
    EXPECT_EQ(voucherRows(renumbered), 2);
    EXPECT_EQ(voucherRows(untied), 0);
    EXPECT_EQ(ties(untied, 1), 0);  // not tied again
    EXPECT_EQ(voucherRows(gone), 0);
    EXPECT_EQ(ties(gone, 1), 0);
    EXPECT_EQ(voucherRows(journal), 2);
    EXPECT_EQ(stockRows(keptNote), 2);
    EXPECT_EQ(stockRows(untiedNote), 0);
    EXPECT_EQ(stockRows(goneDispatch), 0);
    EXPECT_EQ(ties(goneDispatch, 2), 0);
    EXPECT_EQ(stockRows(invoiceStock), 2);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Each purge's bar counts every posting of its kinds, those it keeps too;
// a year without such postings leaves the bar as it was.
TEST_F(YearRepairsTest, APurgesBarWalksEveryPostingOfItsKinds) {
    struct Bar : CheckProgress {
        QList<int> ranges;
        int value = 0;
        void range(int n) override {
            ranges << n;
            value = 0;
        }
        void advance(int n) override { value += n; }
    };
    using Purge = WriteResult (*)(Session&, CheckProgress&);
    for (Purge purge : {Purge(PurgeOrphanAccountPostings), Purge(PurgeOrphanStockPostings)}) {
        Bar empty;
        shown(purge(*session, empty));
        EXPECT_TRUE(empty.ranges.isEmpty());
    }
    const long long bill = document(165, QStringLiteral("INV"), 1);
    voucher(165, QStringLiteral("INV"), 1, {{501, 100}}, bill);
    voucher(165, QStringLiteral("INV"), 2, {{501, 50}});  // untied: purged
    voucher(69, QStringLiteral("J"), 1, {{501, 10}});     // not of the kinds
    const long long note = document(125, QStringLiteral("G"), 1);
    stockPosting(125, QStringLiteral("G"), 1, note);
    const QList<std::pair<Purge, int>> cases = {{PurgeOrphanAccountPostings, 2},
                                                {PurgeOrphanStockPostings, 1}};
    for (const auto& [purge, postings] : cases) {
        Bar bar;
        shown(purge(*session, bar));
        EXPECT_EQ(bar.ranges, QList<int>{postings});
        EXPECT_EQ(bar.value, postings);
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(YearRepairsTest, AFailedLookUpOrDeletionEndsThePurgeWithNothingMoreDeleted) {
    const long long first =
        voucher(165, QStringLiteral("INV"), 1, {{501, 10}}, 0, QDate(2024, 5, 1));
    const long long second =
        voucher(165, QStringLiteral("INV"), 2, {{501, 10}}, 0, QDate(2024, 6, 1));
    failDeletesOf(QStringLiteral("File1"), QStringLiteral("File1Id"), first);

    PurgeOrphanAccountPostings(*session, progress).show(prompter);

    EXPECT_EQ(voucherRows(first), 2);  // rolled back with its lines
    EXPECT_EQ(voucherRows(second), 2);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(kAccountEntriesLabel));

    // The tie table unreadable: the look-up fails, nothing goes.
    prompter.clear();
    const long long note = stockPosting(125, QStringLiteral("G"), 2);
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Alter Table MdlsDefM Rename To MdlsDefMGone")));
    PurgeOrphanStockPostings(*session, progress).show(prompter);
    EXPECT_EQ(stockRows(note), 2);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(kStockEntriesLabel));
}

TEST_F(YearRepairsTest, LastYearItemsGoAndTheirAdjustmentsBecomeOpenItemsOfTheAdjustingDocument) {
    // Two old bills, both partly settled by one receipt (kind 12 prefix "ab ").
    const long long oldA = openItem(5, QStringLiteral("S"), 1, 501, 1000);
    const long long oldB = openItem(5, QStringLiteral("S"), 2, 501, 500);
    dateItem(oldA, QStringLiteral("2024-03-31"));
    dateItem(oldB, QStringLiteral("2025-04-01"));
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update AgA1 set AgA1Ext = 'REF1' where AgA1Id = ?"),
                        {oldA}));
    adjustment(oldA, 12, QStringLiteral("ab "), 7, 501, 900, 300);
    adjustment(oldB, 12, QStringLiteral("ab "), 7, 501, 900, 200);
    // A second receipt with an open item of its own under prefix "AB".
    const long long other = openItem(12, QStringLiteral("AB"), 8, 501, 100, 0, "2");
    adjustment(oldA, 12, QStringLiteral("ab "), 8, 501, 400, 50);
    // An old item without adjustments, an old one of an unlisted kind and a current one.
    const long long bare = openItem(5, QStringLiteral("S"), 3, 501, 70);
    dateItem(bare, QStringLiteral("2023-12-01"));
    const long long unlisted = openItem(69, QStringLiteral("J"), 1, 501, 70);
    dateItem(unlisted, QStringLiteral("2023-12-01"));
    const long long current = openItem(5, QStringLiteral("S"), 4, 501, 80);

    RemoveLastYearBillAdjustments(*session, progress).show(prompter);

    for (long long gone : {oldA, oldB, bare})
        EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("AgA1Id = ?"), {gone}), 0) << gone;
    EXPECT_EQ(count(QStringLiteral("AgA2")), 0);
    EXPECT_EQ(
        count(QStringLiteral("AgA1"), QStringLiteral("AgA1Id in (?, ?)"), {unlisted, current}), 2);
    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("DocId = 12 and DocNo = 7")), 1);
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("Select DocAmt from AgA1 where DocId = 12 and DocNo = 7")).toDouble(),
        500);
    EXPECT_EQ(
        value(QStringLiteral("Select AgA1Ext from AgA1 where DocId = 12 and DocNo = 7")).toString(),
        QStringLiteral("REF1    "));
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("Select DocAmt from AgA1 where AgA1Id = ?"), {other}).toDouble(), 150);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, kLastYearItemsRemoved);
    EXPECT_EQ(prompter.shown()[0].title, kTitleInformation);
}

TEST_F(YearRepairsTest, AnOldItemWhoseStepFailsIsKeptWholeWithItsAdjustments) {
    const long long failing = openItem(5, QStringLiteral("S"), 1, 501, 1000);
    const long long fine = openItem(5, QStringLiteral("S"), 2, 501, 1000);
    dateItem(failing, QStringLiteral("2024-01-01"));
    dateItem(fine, QStringLiteral("2024-01-02"));
    const long long adj = adjustment(failing, 12, QStringLiteral("R"), 1, 501, 300, 300);
    adjustment(fine, 12, QStringLiteral("R"), 2, 501, 100, 100);
    failDeletesOf(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), failing);

    RemoveLastYearBillAdjustments(*session, progress).show(prompter);

    EXPECT_EQ(count(QStringLiteral("AgA2"), QStringLiteral("AgA2Id = ?"), {adj}), 1);
    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("DocId = 12 and DocNo = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("AgA1Id = ?"), {fine}), 0);
    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("DocId = 12 and DocNo = 2")), 1);
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(kLastYearItemsLabel));
    EXPECT_EQ(prompter.shown()[1].text, kLastYearItemsRemoved);
}

}  // namespace
}  // namespace hal::test
