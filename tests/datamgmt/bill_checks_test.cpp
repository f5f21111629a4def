// The bill-wise check and its posting-line checks.
#include <gtest/gtest.h>

#include <QSqlRecord>
#include <functional>

#include "datamgmt/bill_checks.h"
#include "datamgmt_fixture.h"

namespace hal::test {
namespace {

using namespace hal::datamgmt;

// A kind that none of the check's kind lists names: only the steps for
// every open item and every adjustment (6 and the remainder pass) see it.
constexpr int kOtherKind = 300;

class BillChecksTest : public DataMgmtTest {
  protected:
    QList<double> amounts(const QString& sql, const QVariantList& values = {}) {
        QList<double> out;
        QSqlQuery q = runQuery(cnDat, sql, values);
        while (q.next()) out << q.value(0).toDouble();
        return out;
    }
    // Every row of an AgA table, in key order, as text.
    QString table(const QString& name) {
        QString out;
        QSqlQuery q = runQuery(cnDat, QStringLiteral("Select * from %1 order by 1").arg(name));
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i) out += q.value(i).toString() + u'|';
            out += u'\n';
        }
        return out;
    }
    void clearYear() {
        for (const char* t : {"File1", "File2", "AgA1", "AgA2"})
            ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from ") + QLatin1String(t)));
    }
};

TEST_F(BillChecksTest, PostingLinesAgainstTheirRecords) {
    using Routine = std::function<WriteResult(Session&, int, CheckProgress&)>;
    struct Case {
        const char* name;
        Routine routine;
        QList<std::pair<long long, double>> lines;  // account, amount
        double item;                                // an open item of account 501; 0: none
        QList<double> adjustments;                  // recorded by the line's document on 501
        QList<double> itemsAfter;                   // by account, then key
        QList<double> adjustmentsAfter;
        long long newItemFile1Id;  // File1Id of an item the check added
    };
    const QList<Case> cases = {
        {"excess: the one that passes the line goes",
         CheckExcessAdjustments,
         {{501, 500}},
         0,
         {300, 400},
         {},
         {300},
         -1},
        {"excess: and every later one, even one that would fit",
         CheckExcessAdjustments,
         {{501, 500}},
         0,
         {300, 100, 200, 50},
         {},
         {300, 100},
         -1},
        {"short: the shortfall is added to the open item",
         CheckShortAdjustments,
         {{501, 1000}},
         200,
         {300},
         {700},
         {300},
         -1},
        {"short: a new open item of the shortfall",
         CheckShortAdjustments,
         {{501, 1000}},
         0,
         {300},
         {700},
         {300},
         0},
        {"short: a line without records is left",
         CheckShortAdjustments,
         {{501, 600}},
         0,
         {},
         {},
         {},
         -1},
        {"missing: each line its own amount",
         CheckMissingOpenItems,
         {{501, 600}, {502, 400}},
         0,
         {},
         {600, 400},
         {},
         0},
        {"missing: a line with an adjustment has one",
         CheckMissingOpenItems,
         {{501, 600}},
         0,
         {100},
         {},
         {100},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearYear();
        QList<std::pair<long long, double>> lines = c.lines;
        const long long v = voucher(90, QStringLiteral("J"), 1, {});
        for (const auto& [act, amt] : lines)
            put(QStringLiteral("File2"),
                {{"File2Id", nextId(QStringLiteral("File2"), QStringLiteral("File2Id"))},
                 {"File1Id", v},
                 {"GrpId", 4},
                 {"ActId", act},
                 {"ActEffect", QStringLiteral("1")},
                 {"Amt", amt}});
        if (c.item > 0) openItem(90, QStringLiteral("J"), 1, 501, c.item, v);
        for (double a : c.adjustments) adjustment(999, 90, QStringLiteral("J"), 1, 501, 1000, a, v);

        c.routine(*session, 90, progress).show(prompter);

        EXPECT_EQ(amounts(QStringLiteral("Select DocAmt from AgA1 order by ActId, AgA1Id")),
                  c.itemsAfter);
        EXPECT_EQ(amounts(QStringLiteral("Select AdjAmt from AgA2 order by AgA2Id")),
                  c.adjustmentsAfter);
        if (c.newItemFile1Id >= 0) {
            EXPECT_EQ(
                value(QStringLiteral("Select File1Id from AgA1 order by AgA1Id desc")).toLongLong(),
                c.newItemFile1Id);
        }
        EXPECT_TRUE(prompter.shown().isEmpty());
    }
}

// An open item a posting-line check adds is due when the document the
// posting was made from falls due, else on the posting's own date, and
// keeps an empty remark and extension.
TEST_F(BillChecksTest, AnAddedOpenItemIsDueWithItsSourceDocument) {
    using Routine = std::function<WriteResult(Session&, int, CheckProgress&)>;
    struct Case {
        const char* name;
        Routine routine;
        bool tied;
        QList<double> adjustments;
        const char* dueDays;
        const char* due;
    };
    const QList<Case> cases = {
        {"missing, tied", CheckMissingOpenItems, true, {}, " 15", "2024-05-16"},
        {"short, tied", CheckShortAdjustments, true, {100}, " 15", "2024-05-16"},
        {"missing, untied", CheckMissingOpenItems, false, {}, " 15", "2024-06-10"},
        {"short, untied", CheckShortAdjustments, false, {100}, " 15", "2024-06-10"},
        {"days with a word after them", CheckMissingOpenItems, true, {}, "30 Days", "2024-05-31"},
        {"no days", CheckShortAdjustments, true, {100}, "", "2024-05-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearYear();
        ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from SP")));
        ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from MdlsDefM")));
        const long long bill = document(165, QStringLiteral("SB"), 4);
        ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SP set DueDays = ? where SPId = ?"),
                            {QString::fromLatin1(c.dueDays), bill}));
        const long long v = voucher(90, QStringLiteral("J"), 1, {{501, 600}}, c.tied ? bill : 0,
                                    QDate(2024, 6, 10));
        for (double a : c.adjustments) adjustment(999, 90, QStringLiteral("J"), 1, 501, 1000, a, v);

        c.routine(*session, 90, progress).show(prompter);

        EXPECT_TRUE(prompter.shown().isEmpty());
        EXPECT_EQ(table(QStringLiteral("AgA1")).count(u'\n'), 1);
        EXPECT_EQ(value(QStringLiteral("Select DueDate from AgA1")).toString().left(10),
                  QLatin1String(c.due));
        EXPECT_EQ(
            value(QStringLiteral("Select typeof(DocRmk) || typeof(AgA1Ext) from AgA1")).toString(),
            QStringLiteral("texttext"));
    }
}

// The bar of each posting-line check walks every line of the kind, those
// needing no correction too; a year without such lines leaves it alone.
TEST_F(BillChecksTest, TheBarWalksEveryPostingLineOfTheKind) {
    struct Bar : CheckProgress {
        QList<int> ranges;
        int value = 0;
        void range(int n) override {
            ranges << n;
            value = 0;
        }
        void advance(int n) override { value += n; }
    };
    using Routine = std::function<WriteResult(Session&, int, CheckProgress&)>;
    const QList<std::pair<const char*, Routine>> routines = {{"excess", CheckExcessAdjustments},
                                                             {"short", CheckShortAdjustments},
                                                             {"missing", CheckMissingOpenItems}};
    for (const auto& [name, routine] : routines) {
        SCOPED_TRACE(name);
        clearYear();
        Bar empty;
        routine(*session, 90, empty).show(prompter);
        EXPECT_TRUE(empty.ranges.isEmpty());

        const long long v = voucher(90, QStringLiteral("J"), 1, {});
        for (const auto& [act, amt] : {std::pair{501, 500.0}, std::pair{502, 100.0}})
            put(QStringLiteral("File2"),
                {{"File2Id", nextId(QStringLiteral("File2"), QStringLiteral("File2Id"))},
                 {"File1Id", v},
                 {"GrpId", 4},
                 {"ActId", act},
                 {"ActEffect", QStringLiteral("1")},
                 {"Amt", amt}});
        // Account 501 is fully adjusted: no check corrects it.
        adjustment(999, 90, QStringLiteral("J"), 1, 501, 1000, 500, v);
        Bar bar;
        routine(*session, 90, bar).show(prompter);
        EXPECT_EQ(bar.ranges, QList<int>{2});
        EXPECT_EQ(bar.value, 2);
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Each step of the bill-wise check walks its bar over every row it looks
// at, the rows needing no correction too; a step without rows leaves the bar
// as it was.
TEST_F(BillChecksTest, EachStepsBarWalksEveryRowItLooksAt) {
    struct Bar : CheckProgress {
        QString step;
        QStringList ranges;  // "step: maximum"
        int value = 0, maximum = 0;
        void caption(const QString& c) override { step = c.section(QLatin1Char(' '), 2, 2); }
        void range(int n) override {
            EXPECT_EQ(value, maximum) << "the bar of the step before was not walked to its end";
            ranges << QStringLiteral("%1: %2").arg(step).arg(n);
            maximum = n;
            value = 0;
        }
        void advance(int n) override { value += n; }
    };
    // Nothing here needs a correction: a bill of a document on its party,
    // with 80 of another sale, settled in full, set against it, and an
    // opening item of an account with an opening balance.
    document(165, QStringLiteral("INV"), 7, 501);
    document(165, QStringLiteral("INV"), 8, 501);
    const long long bill = openItem(165, QStringLiteral("INV"), 7, 501, 1000);
    adjustment(bill, 165, QStringLiteral("INV"), 8, 501, 80, 80);
    openItem(kOtherKind, QStringLiteral("X"), 1, 501, 100);
    put(QStringLiteral("OpBal"), {{"OpBalId", 1}, {"ActId", 501}});
    openItem(-1, QString(), 0, 501, 50);
    const QString before = table(QStringLiteral("AgA1")) + table(QStringLiteral("AgA2"));

    Bar bar;
    CheckBillAdjustments(*session, bar).show(prompter);

    EXPECT_EQ(bar.ranges, (QStringList{QStringLiteral("1: 1"), QStringLiteral("2: 1"),
                                       QStringLiteral("6: 3"), QStringLiteral("7: 1"),
                                       QStringLiteral("9: 1"), QStringLiteral("12: 1")}));
    EXPECT_EQ(bar.value, bar.maximum);
    EXPECT_EQ(table(QStringLiteral("AgA1")) + table(QStringLiteral("AgA2")), before);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(BillChecksTest, AFailedReadOfTheLinesIsToldUnderTheCheckOwnLabel) {
    using Routine = std::function<WriteResult(Session&, int, CheckProgress&)>;
    const QList<std::pair<Routine, QString>> cases = {
        {CheckExcessAdjustments, QStringLiteral("(Checking excess adj) ")},
        {CheckShortAdjustments, QStringLiteral("(Checking short adj) ")},
        {CheckMissingOpenItems, QStringLiteral("(Checking missing adj) ")}};
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Drop table AgA2")));
    for (const auto& [routine, label] : cases) {
        SCOPED_TRACE(label.toStdString());
        prompter.clear();
        routine(*session, 90, progress).show(prompter);
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_TRUE(prompter.shown().last().text.startsWith(label));
        EXPECT_EQ(prompter.shown().last().title, kTitleInformative);
    }
}

TEST_F(BillChecksTest, StepSixReturnsAnItemAboveWhatItsDocumentLeftAndStepTwelveSettlesIt) {
    // A receipt-like document of 150 that set 50 against a bill.
    const long long bill = openItem(kOtherKind + 1, QStringLiteral("B"), 1, 700, 500);
    adjustment(bill, kOtherKind, QStringLiteral("R"), 1, 501, 150, 50);
    const long long fits = openItem(kOtherKind, QStringLiteral("R"), 1, 501, 100);
    // The same with an open item of 120: 120 + 50 is above 150.
    adjustment(bill, kOtherKind, QStringLiteral("R"), 2, 501, 150, 50);
    const long long above = openItem(kOtherKind, QStringLiteral("R"), 2, 501, 120);
    // A document of 1000 that set 400 and 200 against the bill, without an
    // open item of its own, and one with an item of 300.
    adjustment(bill, kOtherKind, QStringLiteral("R"), 3, 501, 1000, 400);
    adjustment(bill, kOtherKind, QStringLiteral("R"), 3, 501, 1000, 200);
    adjustment(bill, kOtherKind, QStringLiteral("R"), 4, 501, 1000, 600);
    const long long short300 = openItem(kOtherKind, QStringLiteral("R"), 4, 501, 300);
    // A fully adjusted document is left alone.
    adjustment(bill, kOtherKind, QStringLiteral("R"), 5, 501, 80, 80);

    CheckBillAdjustments(*session, progress).show(prompter);

    EXPECT_EQ(value(QStringLiteral("Select DocAmt from AgA1 where AgA1Id = ?"), {fits}).toDouble(),
              100);
    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("AgA1Id = ?"), {above}), 0);
    const QString itemsOf =
        QStringLiteral("Select DocAmt from AgA1 where DocId = ? and DocPref = ? and DocNo = ?");
    EXPECT_EQ(amounts(itemsOf, {kOtherKind, QStringLiteral("R"), 2}), QList<double>{100});
    EXPECT_EQ(amounts(itemsOf, {kOtherKind, QStringLiteral("R"), 3}), QList<double>{400});
    EXPECT_EQ(
        value(QStringLiteral("Select DocAmt from AgA1 where AgA1Id = ?"), {short300}).toDouble(),
        400);
    EXPECT_TRUE(amounts(itemsOf, {kOtherKind, QStringLiteral("R"), 5}).isEmpty());
    EXPECT_EQ(count(QStringLiteral("AgA2")), 6);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(BillChecksTest, RecordsOfGoneBillsAndVouchersAreRemovedAndGivenBack) {
    // A bill whose invoice is gone, with 300 of a receipt set against it:
    // the receipt's own open item of 200 becomes 500.
    const long long bill = openItem(165, QStringLiteral("INV"), 7, 501, 1000);
    const long long receipt = voucher(67, QStringLiteral("R"), 1, {{501, 500}});
    adjustment(bill, 67, QStringLiteral("R"), 1, 501, 500, 300, receipt);
    const long long receiptItem = openItem(67, QStringLiteral("R"), 1, 501, 200, receipt, "2");
    // An adjustment recorded by an invoice that is gone.
    const long long other = openItem(kOtherKind, QStringLiteral("X"), 1, 501, 100);
    adjustment(other, 165, QStringLiteral("GONE"), 1, 501, 50, 50);
    // A journal whose header, not a line, is on the account keeps its
    // adjustment; a receipt in that state loses it.
    const long long journal =
        voucher(69, QStringLiteral("J"), 1, {{600, 40}}, 0, QDate(2024, 5, 1), 501);
    adjustment(other, 69, QStringLiteral("J"), 1, 501, 40, 40, journal);
    const long long receipt2 =
        voucher(67, QStringLiteral("R"), 2, {{600, 30}}, 0, QDate(2024, 5, 1), 501);
    adjustment(other, 67, QStringLiteral("R"), 2, 501, 30, 30, receipt2);
    // Open items of kind 0 go.
    openItem(0, QString(), 0, 501, 10);

    CheckBillAdjustments(*session, progress).show(prompter);

    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("AgA1Id = ?"), {bill}), 0);
    EXPECT_EQ(
        value(QStringLiteral("Select DocAmt from AgA1 where AgA1Id = ?"), {receiptItem}).toDouble(),
        500);
    EXPECT_EQ(count(QStringLiteral("AgA2"), QStringLiteral("DocPref = 'GONE'")), 0);
    EXPECT_EQ(count(QStringLiteral("AgA2"), QStringLiteral("File1Id = ?"), {journal}), 1);
    EXPECT_EQ(count(QStringLiteral("AgA2"), QStringLiteral("File1Id = ?"), {receipt2}), 0);
    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("DocId = 0")), 0);
}

TEST_F(BillChecksTest, ACorrectionFailingMidwayLeavesItsRowsAndTheCheckGoesOn) {
    const long long bill = openItem(165, QStringLiteral("INV"), 7, 501, 1000);
    const long long adj = adjustment(bill, kOtherKind, QStringLiteral("R"), 9, 501, 500, 500);
    openItem(0, QString(), 0, 501, 10);
    failDeletesOf(QStringLiteral("AgA1"), QStringLiteral("AgA1Id"), bill);

    CheckBillAdjustments(*session, progress).show(prompter);

    // The adjustment was given back and deleted before the item's deletion
    // failed: all of it is rolled back.
    EXPECT_EQ(count(QStringLiteral("AgA2"), QStringLiteral("AgA2Id = ?"), {adj}), 1);
    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("AgA1Id = ?"), {bill}), 1);
    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("DocId = ?"), {kOtherKind}), 0);
    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("DocId = 0")), 0);  // went on
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown()[0].title, kInternalErrorTitle);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("injected failure\r")));
}

// A bill whose document now names another party is removed, and what the
// receipts had set against it becomes their own open items (added to the
// one a receipt already has). A bill adjusted by other accounts keeps its
// item and gives every adjustment back once. Opening items and adjustments
// of accounts without an opening balance go.
TEST_F(BillChecksTest, BillsOfAnotherPartyOtherAccountsAndOpeningsWithoutBalance) {
    document(165, QStringLiteral("INV"), 7, 502);
    const long long moved = openItem(165, QStringLiteral("INV"), 7, 501, 1000);
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update AgA1 set AgA1Ext = ' OB12   xyz' where "
                                              "AgA1Id = %1")
                                   .arg(moved)));
    const long long r1 = voucher(67, QStringLiteral("R"), 1, {{501, 500}});
    adjustment(moved, 67, QStringLiteral("r "), 1, 501, 500, 300, r1);
    const long long r1Item = openItem(67, QStringLiteral("R"), 1, 501, 200, r1, "2");
    const long long r2 = voucher(67, QStringLiteral("R"), 2, {{501, 100}});
    adjustment(moved, 67, QStringLiteral("R"), 2, 501, 100, 100, r2);

    document(165, QStringLiteral("INV"), 9, 501);
    const long long kept = openItem(165, QStringLiteral("INV"), 9, 501, 1000);
    adjustment(kept, kOtherKind, QStringLiteral("P"), 1, 501, 30, 30);
    adjustment(kept, kOtherKind, QStringLiteral("P"), 2, 601, 50, 50);
    adjustment(kept, kOtherKind, QStringLiteral("P"), 3, 602, 40, 40);
    const long long p3Item = openItem(kOtherKind, QStringLiteral("P"), 3, 603, 5);

    put(QStringLiteral("OpBal"), {{"OpBalId", 1}, {"ActId", 702}});
    const long long opening = openItem(-1, QString(), 0, 702, 70);
    const long long noBalance = openItem(-1, QString(), 0, 701, 60);
    adjustment(opening, -1, QString(), 0, 700, 20, 20);

    CheckBillAdjustments(*session, progress).show(prompter);
    EXPECT_TRUE(prompter.shown().isEmpty());

    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("AgA1Id = ?"), {moved}), 0);
    EXPECT_EQ(
        value(QStringLiteral("Select DocAmt from AgA1 where AgA1Id = ?"), {r1Item}).toDouble(),
        500);
    QSqlQuery q = runQuery(cnDat, QStringLiteral("Select DocAmt, ActId, ActEffect, DocRmk, "
                                                 "AgA1Ext, File1Id from AgA1 where DocId = 67 and "
                                                 "DocNo = 2"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 100);
    EXPECT_EQ(q.value(1).toLongLong(), 501);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2"));
    EXPECT_EQ(q.value(3).toString(), QString());
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("OB12    "));
    EXPECT_EQ(q.value(5).toLongLong(), r2);
    EXPECT_FALSE(q.next());

    EXPECT_EQ(value(QStringLiteral("Select DocAmt from AgA1 where AgA1Id = ?"), {kept}).toDouble(),
              1000);
    EXPECT_EQ(count(QStringLiteral("AgA2"), QStringLiteral("AgA1Id = ?"), {kept}), 0);
    const QString itemsOf = QStringLiteral(
        "Select ActId || ':' || DocAmt from AgA1 where DocId = ? and DocPref = 'P' and DocNo = ? "
        "order by AgA1Id");
    const auto itemsOfP = [&](int no) {
        QStringList out;
        QSqlQuery rows = runQuery(cnDat, itemsOf, {kOtherKind, no});
        while (rows.next()) out << rows.value(0).toString();
        return out;
    };
    EXPECT_EQ(itemsOfP(1), QStringList{QStringLiteral("501:30.0")});
    EXPECT_EQ(itemsOfP(2), QStringList{QStringLiteral("601:50.0")});
    // Found without its account: the document's item on another account.
    EXPECT_EQ(itemsOfP(3), QStringList{QStringLiteral("603:45.0")});
    EXPECT_EQ(
        value(QStringLiteral("Select DocAmt from AgA1 where AgA1Id = ?"), {p3Item}).toDouble(), 45);

    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("AgA1Id = ?"), {opening}), 1);
    EXPECT_EQ(count(QStringLiteral("AgA1"), QStringLiteral("AgA1Id = ?"), {noBalance}), 0);
    EXPECT_EQ(count(QStringLiteral("AgA2"), QStringLiteral("DocId = -1")), 0);
}

}  // namespace
}  // namespace hal::test
