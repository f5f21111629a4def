// Which screen a ledger line opens, read from the year file alone.
#include <gtest/gtest.h>

#include "core/ledger_drill.h"
#include "docstore_fixture.h"
#include "platform/database.h"

namespace hal {
namespace {

class LedgerDrillTest : public test::DocStoreTest {
  protected:
    WriteResult read;  // the reads' outcome, none of them failing here
    // An ASSERT inside a helper leaves only the helper, which must return void for that; the
    // calling test carries on after a failed insert.
    void addVoucher(long long file1Id, const QString& docId) {
        ASSERT_TRUE(execSql(cnDat,
                            QStringLiteral("Insert into File1 (File1Id, DocId) Values (?, ?)"),
                            {file1Id, docId}));
    }
    // Ties a posting to its document: file1Id goes in EngnFrTrnId and spId in MdlFrTrnId. The
    // row's own id is the present count plus one, which stays unique as long as no row is deleted.
    void addTie(long long file1Id, long long spId, int engine) {
        ASSERT_TRUE(execSql(cnDat,
                            QStringLiteral("Insert into MdlsDefM (MdlDefMId, MdlId, EngnId, "
                                           "EngnFrTrnId, MdlFrTrnId) Values (?, 5, ?, ?, ?)"),
                            {count(QStringLiteral("MdlsDefM")) + 1, engine, file1Id, spId}));
    }
};

TEST_F(LedgerDrillTest, VoucherLinesOpenTheSharedScreenOfTheirAccountingKind) {
    // Several kinds share a screen, such as 69, 138 and 139. An empty name marks a kind that has
    // an accounting row and still opens nothing.
    const struct {
        int docId;
        const char* screen;
    } cases[] = {{62, "frmCashDep"},
                 {63, "frmCashWi"},
                 {67, "frmRecVchrVQ"},
                 {136, "frmRecVchrVQ"},
                 {68, "frmPayVchrVQ"},
                 {69, "frmJVVQ"},
                 {138, "frmJVVQ"},
                 {139, "frmJVVQ"},
                 {70, "frmJVDbtVQ"},
                 {137, "frmJVDbtVQ"},
                 {71, "frmJVCdtVQ"},
                 {160, ""},
                 {64, ""}};
    long long id = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.docId);
        addVoucher(++id, QString::number(c.docId));
        const std::optional<SourceScreen> s = LedgerSourceScreen(cnDat, id, c.docId, read);
        if (!*c.screen) {
            EXPECT_FALSE(s);
            continue;
        }
        ASSERT_TRUE(s);
        EXPECT_EQ(s->request.screen, QString::fromLatin1(c.screen));
        // A voucher screen is reused and gets neither members nor caption; the accounting row's
        // own id travels in drillTrnId.
        EXPECT_FALSE(s->request.newInstance);
        EXPECT_TRUE(s->request.members.isEmpty());
        EXPECT_TRUE(s->request.caption.isNull());
        EXPECT_EQ(s->drillTrnId, id);
    }
}

TEST_F(LedgerDrillTest, TheAccountingRowDecidesTheVoucherScreenNotTheLineKind) {
    // The stored kind is text with blanks around it and must still read as 68. The line claims
    // kind 15, yet the payment screen of 68 is opened.
    addVoucher(7, QStringLiteral(" 68 "));
    const std::optional<SourceScreen> s = LedgerSourceScreen(cnDat, 7, 15, read);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->request.screen, QStringLiteral("frmPayVchrVQ"));
    // A line whose accounting row is gone opens nothing.
    EXPECT_FALSE(LedgerSourceScreen(cnDat, 8, 67, read));
}

TEST_F(LedgerDrillTest, TradeLinesOpenANewInvoiceWindowAtTheTiedDocument) {
    // Posting 21 has two ties, and the one of engine 2 is written first, so taking simply the
    // first tie would give 9001 instead of 901. For trade lines drillTrnId is the tied document,
    // not the posting.
    addVoucher(21, QStringLiteral("165"));
    addTie(21, 9001, 2);  // another engine's tie is not the invoice
    addTie(21, 901, 1);
    addVoucher(22, QStringLiteral("228"));
    addTie(22, 902, 1);

    const std::optional<SourceScreen> sales = LedgerSourceScreen(cnDat, 21, 165, read);
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->request.screen, QStringLiteral("frmSales165"));
    EXPECT_TRUE(sales->request.newInstance);
    EXPECT_EQ(sales->request.members.value(QStringLiteral("intDecide")).toInt(), 1);
    EXPECT_EQ(sales->request.members.value(QStringLiteral("Frm_lngTrnId")).toLongLong(), 901);
    EXPECT_EQ(sales->request.caption, QStringLiteral("Sales invoice"));
    EXPECT_EQ(sales->drillTrnId, 901);

    const std::optional<SourceScreen> labour = LedgerSourceScreen(cnDat, 22, 228, read);
    ASSERT_TRUE(labour);
    EXPECT_EQ(labour->request.members.value(QStringLiteral("intDecide")).toInt(), 2);
    EXPECT_EQ(labour->request.members.value(QStringLiteral("Frm_lngTrnId")).toLongLong(), 902);
    EXPECT_EQ(labour->request.caption, QStringLiteral("Sales Invoice labour charges"));
}

TEST_F(LedgerDrillTest, OtherTradeKindsAndUntiedPostingsOpenNothing) {
    // Each posting lacks one condition: 31 has a tie of engine 1 but a kind that opens nothing,
    // while 32 has the right kind but only a tie of engine 2.
    addVoucher(31, QStringLiteral("170"));  // a purchase bill
    addTie(31, 903, 1);
    addVoucher(32, QStringLiteral("165"));  // an invoice posting without its tie
    addTie(32, 904, 2);
    EXPECT_FALSE(LedgerSourceScreen(cnDat, 31, 170, read));
    EXPECT_FALSE(LedgerSourceScreen(cnDat, 32, 165, read));
}

// Takes note of the requests in place of showing screens.
struct NotingOpener : ScreenOpener {
    QList<ScreenRequest> shown;
    void showScreen(const ScreenRequest& request) override { shown << request; }
};

TEST_F(LedgerDrillTest, TheScreenIsHandedItsDocumentAndAMissingLineOpensNothing) {
    NotingOpener opener;
    session->screenOpener = &opener;
    // True comes back although no such line exists and no screen is asked for, both for a voucher
    // kind and for a trade kind.
    EXPECT_TRUE(OpenLedgerSourceDoc(*session, 999, 67, cnDat));
    EXPECT_TRUE(OpenLedgerSourceDoc(*session, 999, 165, cnDat));
    EXPECT_TRUE(opener.shown.isEmpty());
    addVoucher(5, QStringLiteral("67"));
    EXPECT_TRUE(OpenLedgerSourceDoc(*session, 5, 67, cnDat));
    // The session holds a plain pointer to a local object. It is cleared before the ASSERT below,
    // which may leave the test early and destroy opener.
    session->screenOpener = nullptr;
    ASSERT_EQ(opener.shown.size(), 1);
    EXPECT_EQ(opener.shown[0].screen, QStringLiteral("frmRecVchrVQ"));
    EXPECT_EQ(opener.shown[0].drillTrnId, 5);
}

}  // namespace
}  // namespace hal
