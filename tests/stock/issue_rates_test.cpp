// Issues to production valued again at the weighted-average rate of their day.
#include <gtest/gtest.h>

#include "core/query.h"
#include "stock/issue_rates.h"
#include "store/postings.h"
#include "yearend_fixture.h"

namespace hal::test {
namespace {

// The opening stock of 10 at 100 and a document of 10 at 120 give (1000 + 1200) / 20 = 110, the
// rate every test expects. The issue of 15 May has one line at rate 0 and one at 50, so the two
// update modes give different results.
class IssueRatesTest : public YearEndTest {
  protected:
    void SetUp() override {
        YearEndTest::SetUp();
        exec(session->cnSet,
             "INSERT INTO WTRateDocSet (WTRateDocSetID, DocId, ERPDocType) VALUES "
             "(1, 1, '1'), (2, 2, '1')");
        bolt = addStockProduct("Bolt");
        addOpeningStock(bolt, 10, 100);
        addDocumentLine(addDocument(1, QDate(2023, 5, 1)), bolt, 10, 120);
        // An issue of two lines of the product, the second already rated,
        // with its store and work-in-process rows.
        issue = addDocument(kIssueToProductionKind, QDate(2023, 5, 15));
        addDocumentLine(issue, bolt, 2, 0);
        addDocumentLine(issue, bolt, 3, 50);
        // The line at rate 50 becomes number 2. This fixes the order in which rates are read and
        // matches it to row 2 of the stock tables.
        exec(session->cnDat, "UPDATE SPDet SET SrNo = 2 WHERE SPId = ? AND Rate = 50", {issue});
        tie(2, "SF1", "SF2");
        tie(3, "PSF1", "PSF2");
    }
    // Builds a header and two rows that mirror the issue's lines, quantities 2 and 3 at rates 0
    // and 50. Engine 2 gives header 502 with rows 5021 and 5022, so the keys of different engines
    // do not meet.
    void tie(int engine, const QString& header, const QString& lines) {
        const long long h = 500 + engine;
        exec(session->cnDat,
             QStringLiteral("INSERT INTO %1 (%1Id, NewId, OldId, DocId) VALUES "
                            "(?, ?, ?, 179)")
                 .arg(header),
             {h, companyId, yearId});
        exec(session->cnDat,
             QStringLiteral("INSERT INTO %1 (%1Id, %2Id, SrNo, PrdId, Qty, Rate) VALUES "
                            "(?, ?, 1, ?, 2, 0), (?, ?, 2, ?, 3, 50)")
                 .arg(lines, header),
             {h * 10 + 1, h, bolt, h * 10 + 2, h, bolt});
        // Ties the issue to the header just made; the stock rows themselves do not name the issue.
        exec(session->cnDat,
             "INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) VALUES "
             "(?, 19, ?, ?, ?)",
             {engine, issue, engine, h});
    }
    QList<double> rates(const QString& table, const QString& order = QStringLiteral("SrNo")) {
        QList<double> out;
        QSqlQuery q = runQuery(session->cnDat,
                               QStringLiteral("SELECT Rate FROM %1 ORDER BY %2").arg(table, order));
        while (q.next()) out << q.value(0).toDouble();
        return out;
    }
    // Limited to the issue, because SPDet also holds the document line at 120.
    QList<double> issueRates() {
        QList<double> out;
        QSqlQuery q = runQuery(session->cnDat,
                               "SELECT Rate FROM SPDet WHERE SPId = ? ORDER BY SrNo", {issue});
        while (q.next()) out << q.value(0).toDouble();
        return out;
    }

    long long bolt = 0;
    long long issue = 0;
};

TEST_F(IssueRatesTest, OverWriteRatesEveryLineAndItsOwnStockRows) {
    const IssueRateUpdate r =
        UpdateIssueRates(*session, kIssueToProductionKind, RateUpdateMode::OverWrite);
    ASSERT_TRUE(r.status.ok) << r.status.message().toStdString();
    // Counts lines of the issue, not rows written: the four stock rows change as well.
    EXPECT_EQ(r.updated, 2);
    EXPECT_EQ(issueRates(), (QList<double>{110, 110}));
    EXPECT_EQ(rates("SF2"), (QList<double>{110, 110}));
    EXPECT_EQ(rates("PSF2"), (QList<double>{110, 110}));
}

TEST_F(IssueRatesTest, SkipRatesOnlyTheUnratedLineAndLeavesTheOthersRows) {
    const IssueRateUpdate r =
        UpdateIssueRates(*session, kIssueToProductionKind, RateUpdateMode::Skip);
    ASSERT_TRUE(r.status.ok);
    EXPECT_EQ(r.updated, 1);
    // Only the line at 0 is rated. The stock rows follow their own line, so row 2 keeps its 50 in
    // both tables.
    EXPECT_EQ(issueRates(), (QList<double>{110, 50}));
    EXPECT_EQ(rates("SF2"), (QList<double>{110, 50}));
    EXPECT_EQ(rates("PSF2"), (QList<double>{110, 50}));

    // Every rate now above 0: nothing to do.
    EXPECT_EQ(UpdateIssueRates(*session, kIssueToProductionKind, RateUpdateMode::Skip).updated, 0);
    // No document of this kind exists here, so even overwriting finds nothing to update.
    EXPECT_EQ(
        UpdateIssueRates(*session, kDispatchForProcessKind, RateUpdateMode::OverWrite).updated, 0);
}

TEST_F(IssueRatesTest, AFailureTakesEveryRateBack) {
    // The trigger refuses only the second PSF2 row, so other rates can already have been written
    // by then. In SQLite, ABORT undoes just the failing statement; earlier ones go back only if
    // the update rolls back its whole transaction.
    exec(session->cnDat,
         "CREATE TRIGGER refuse BEFORE UPDATE OF Rate ON PSF2 WHEN NEW.SrNo = 2 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const IssueRateUpdate r =
        UpdateIssueRates(*session, kIssueToProductionKind, RateUpdateMode::OverWrite);
    EXPECT_FALSE(r.status.ok);
    EXPECT_TRUE(r.status.message().startsWith("Korvane library detected following error."))
        << r.status.message().toStdString();
    // Both the issue and SF2 must show their first rates again, although the refusal came from
    // PSF2.
    EXPECT_EQ(issueRates(), (QList<double>{0, 50}));
    EXPECT_EQ(rates("SF2"), (QList<double>{0, 50}));
}

}  // namespace
}  // namespace hal::test
