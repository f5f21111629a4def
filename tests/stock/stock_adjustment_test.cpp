// Shortage and excess of stock: numbering, the save of SF1/SF2 rows only,
// their effect on the store's stock, the checks, edit, delete and the
// search list.
#include <gtest/gtest.h>

#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/database.h"
#include "stock/stock_adjustment.h"
#include "stock/store_stock.h"
#include "stock_fixture.h"

namespace hal::test {
namespace {

class StockAdjustmentTest : public StockTest {
  protected:
    StockAdjustment doc(int docId, const QString& prefix, long long no, double qty = 3) {
        StockAdjustment d;
        d.docId = docId;
        d.docPrefix = prefix;
        d.docNo = no;
        d.docDate = day(5, 10);
        d.lines = {{7, qty, 1, 33.33}, {8, 1, 0, 12.5}};
        return d;
    }
    long long saved(StockAdjustment d) {
        const SaveOutcome out = saveStockAdjustment(*session, d);
        EXPECT_TRUE(out.saved) << out.failure.message().toStdString();
        return d.sf1Id;
    }
    double stockOn(const QDate& d) {
        return shownRead(prompter, [&](WriteResult& st) {
            return GetOpenCloseStock(*session, d, d, 7, cnDat, "CL", kCompany, kYear, st);
        });
    }
};

TEST_F(StockAdjustmentTest, SaveWritesOnlyTheStockRowsAndMovesTheStore) {
    addOpening(7, 10, 1.0);
    StockAdjustment shortage = doc(kShortageKind, "SH", 1);
    ASSERT_TRUE(saveStockAdjustment(*session, shortage).saved);
    EXPECT_EQ(shortage.sf1Id, 1);
    EXPECT_EQ(count("SF1",
                    "SF1Id = 1 And DocId = 82 And PartyId = 0 And SttsId = '0' And "
                    "LinkId = 0 And SF1Ext = ' ' And DocPrefix = 'SH' And DocNo = 1"),
              1);
    EXPECT_EQ(count("SF2", "SF1Id = 1 And SF2Ext = ' '"), 2);
    EXPECT_EQ(count("SF2", "SrNo = 1 And PrdId = 7 And Rate = 33.33 And UnitId = 1"), 1);
    EXPECT_EQ(count("SP"), 0);
    EXPECT_EQ(count("MdlsDefM"), 0);
    EXPECT_EQ(stockOn(day(5, 10)), 7.0);  // 82 lowers
    saved(doc(kExcessKind, "EX", 1, 5));
    EXPECT_EQ(stockOn(day(5, 10)), 12.0);  // 83 raises

    // The loaded document reads back as saved.
    auto back = loadStockAdjustment(*session, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->docDate, day(5, 10));
    ASSERT_EQ(back->lines.size(), 2);
    EXPECT_EQ(back->lines[0].rate, 33.33);
}

TEST_F(StockAdjustmentTest, NumbersFollowTheSeriesWhateverItsCaseAndBlanks) {
    EXPECT_EQ(adjustmentNextNo(*session, kShortageKind, "sh"), 1);
    EXPECT_EQ(adjustmentProposedPrefix(*session, kShortageKind), "");
    saved(doc(kShortageKind, "SH", 1));
    saved(doc(kExcessKind, "SH", 5));  // another kind: another series
    EXPECT_EQ(adjustmentNextNo(*session, kShortageKind, " sh "), 2);
    EXPECT_EQ(adjustmentFind(*session, kShortageKind, "Sh", 1), 1);
    EXPECT_EQ(adjustmentFind(*session, kShortageKind, "SH", 5), 0);
    EXPECT_EQ(adjustmentProposedPrefix(*session, kShortageKind), "SH");

    // A number taken meanwhile: the next one, without a message.
    StockAdjustment late = doc(kShortageKind, "sh ", 1);
    ASSERT_TRUE(saveStockAdjustment(*session, late).saved);
    EXPECT_EQ(late.docNo, 2);
    EXPECT_EQ(late.docPrefix, "sh ");  // kept as typed
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(adjustmentSeries(*session, kShortageKind, "SH"), (QList<long long>{1, 3}));
    saved(doc(kShortageKind, "X", 1));
    EXPECT_EQ(adjustmentSeries(*session, kShortageKind, "").size(), 3);
}

TEST_F(StockAdjustmentTest, EditKeepsTheNumberAndDeleteRemovesEverything) {
    const long long id = saved(doc(kShortageKind, "SH", 1));
    StockAdjustment edit = *loadStockAdjustment(*session, id);
    edit.docNo = 9;  // an edit keeps the number it is stored under
    edit.lines = {{9, 4, 1, 2.0}};
    ASSERT_TRUE(saveStockAdjustment(*session, edit).saved);
    EXPECT_EQ(count("SF1", "SF1Id = ? And DocNo = 1", {id}), 1);
    EXPECT_EQ(count("SF2"), 1);
    EXPECT_EQ(count("SF2", "PrdId = 9 And SrNo = 1"), 1);

    // Deleted by another user meanwhile: refused, nothing written.
    ASSERT_TRUE(deleteStockAdjustment(*session, id).ok);
    EXPECT_EQ(count("SF1") + count("SF2"), 0);
    const SaveOutcome gone = saveStockAdjustment(*session, edit);
    gone.told.show(prompter);
    EXPECT_FALSE(gone.saved);
    EXPECT_TRUE(prompter.texts().join(" ").contains(kDeletedMeanwhileMessage));
    EXPECT_EQ(count("SF1") + count("SF2"), 0);
}

TEST_F(StockAdjustmentTest, ChecksBeforeSaving) {
    const std::optional<Refusal> none = checkStockAdjustment({});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->message.text, "Please select at least one product.");
    EXPECT_EQ(none->message.title, "Validation message");
    EXPECT_EQ(none->focus, "Fg");
    EXPECT_EQ(none->row, -1);
    const std::optional<Refusal> zero = checkStockAdjustment({{7, 1, 0, 0}, {8, 0, 0, 0}});
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->message.text, "Quantity can not be zero.");
    EXPECT_EQ(zero->message.title, "Validation Message");
    EXPECT_EQ(zero->row, 1);
    EXPECT_FALSE(checkStockAdjustment({{7, 0.5, 0, 0}}));
}

TEST_F(StockAdjustmentTest, SearchListsTheKindsDocumentsInTheOrderMade) {
    saved(doc(kShortageKind, "B", 2));
    saved(doc(kExcessKind, "E", 1));
    saved(doc(kShortageKind, "A", 1));
    WriteResult st;
    const QList<StockDocRow> rows = stockAdjustmentRows(*session, kShortageKind, st);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].sf1Id, 1);
    EXPECT_EQ(rows[1].docPrefix, "A");
    EXPECT_TRUE(stockAdjustmentRows(*session, 84, st).isEmpty());
    EXPECT_TRUE(st.ok);
}

}  // namespace
}  // namespace hal::test
