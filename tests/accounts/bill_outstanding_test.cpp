// The bill-wise reports: an account's pending bills as on a date with their
// interest, the adjustments against its items, a group's pending bills, the
// ageing of an account's bills and the reminder letters to sundry debtors,
// with the templates they are printed through.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "accounts/bill_items.h"
#include "accounts/bill_outstanding.h"
#include "accounts/reminder_letters.h"
#include "accounts_fixture.h"
#include "core/query.h"
#include "core/session.h"
#include "golden.h"
#include "printing/report_render.h"
#include "printing/report_runner.h"

using namespace hal;

// A named namespace: the test program compiles its sources in batches.
namespace bill_outstanding_test {

// Document kinds as the DocId of AgA1 and AgA2 holds them. The tests see them come back as labels:
// 67 as Rcpt and 68 as Paynt in a pending run, 170 as PURC in the adjusted output.
constexpr int kSales = 161;
constexpr int kPurchase = 170;
constexpr int kReceipt = 67;
constexpr int kPayment = 68;
// Sides of an item as ActEffect stores them, as text. The side decides the sign in a pending run:
// 10000 under kCr is expected as -10000.
const QString kDr = QStringLiteral("1");
const QString kCr = QStringLiteral("2");

// Month first, then day, in the fixed year 2023: d(6, 30) is 30 June. A pair that is no date would
// give an invalid QDate, which is written to the tables as an empty text.
QDate d(int month, int day) {
    return QDate(2023, month, day);
}

// Each test records open items with addItem and what was set against them with addAdjustment, both
// in the data database. The fill under test turns them into rows of TmpBW in the work database,
// marked with a run number, which rowsOf reads back and render prints through a template.
class BillOutstandingTest : public test::AccountsTest {
  protected:
    // The base set-up comes first, as the lines after it write to the session and add to its
    // books. The company's name, city and phone are set here so that the printed texts compared
    // with golden files do not change.
    void SetUp() override {
        AccountsTest::SetUp();
        session->strCompName = QStringLiteral("Shree Ganesh Traders");
        session->strCompCity = QStringLiteral("Nashik");
        session->strCompPhone = QStringLiteral("0253-2571234");
        debtors = addGroup(QStringLiteral("SUNDRY DEBTORS"), QStringLiteral("ASST"),
                           QStringLiteral("SD"));
        // The apostrophe in the name is deliberate test data: the name passes through SQL, report
        // formulas and printed text, and has to come out of each unchanged.
        party = addAccount(QStringLiteral("Sai's Traders"), debtors, QStringLiteral("ST"));
    }

    // An open item of an account, of the group it is in.
    long long addItem(int docId, const QString& pref, long long no, const QDate& date,
                      const QDate& due, const QString& effect, double amount, long long actId = 0,
                      long long grpId = 0) {
        // The key is worked out here and not by the database, because the id is needed again for
        // adjustments and for later updates of the row.
        const long long id = nextKey(session->cnDat, "AgA1", "AgA1Id");
        // Dates go in as ISO text, whose alphabetical order is also the order of the dates. A zero
        // actId or grpId stands for the fixture's party and debtors, one independently of the
        // other: an item of an account in another group has to pass both, or it is recorded under
        // the debtors.
        exec(session->cnDat,
             QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, "
                            "DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, "
                            "AgA1Ext) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, '', "
                            "'        ')"),
             {id, companyId, yearId, docId, pref, no, date.toString(Qt::ISODate),
              due.toString(Qt::ISODate), grpId ? grpId : debtors, actId ? actId : party, effect,
              amount});
        return id;
    }
    // An adjustment of an item by a document of the same account.
    void addAdjustment(long long agA1Id, int docId, const QString& pref, long long no,
                       const QDate& date, const QString& effect, double docAmt, double adjAmt,
                       long long actId = 0) {
        // An adjustment row belongs to the item in agA1Id and has a key of its own in AgA2,
        // counted apart from the items' keys.
        const long long id = nextKey(session->cnDat, "AgA2", "AgA2Id");
        // docAmt is the whole amount of the adjusting document and adjAmt the part of it set
        // against this item. That part lowers the item's pending balance: 4000 against 10000
        // leaves 6000. The due date repeats the document date, and the group is the debtors'
        // whichever account is passed.
        exec(session->cnDat,
             QStringLiteral("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, "
                            "DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, "
                            "DocAmt, AdjAmt, AgA2Ext) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 0, ?, "
                            "?, ?, ?, ?, '')"),
             {id, agA1Id, companyId, yearId, docId, pref, no, date.toString(Qt::ISODate),
              date.toString(Qt::ISODate), debtors, actId ? actId : party, effect, docAmt, adjAmt});
    }

    // The rows of the run, in the order they were written.
    QList<QSqlRecord> rowsOf(long long run) {
        QList<QSqlRecord> out;
        // Without ORDER BY the database promises no order, and the tests pick rows by position. A
        // run number without rows, 0 included, gives an empty list.
        QSqlQuery q = runQuery(session->cnWork,
                               QStringLiteral("SELECT * FROM TmpBW WHERE TmpBWId = ? ORDER BY "
                                              "rowid"),
                               {run});
        while (q.next()) out.append(q.record());
        return out;
    }

    // The plain request that the tests then change: one party, pending as on the given date, the
    // other fields at their defaults. The run date is fixed and differs from the as-on dates used,
    // so the two cannot be mistaken for each other in the rows.
    BillRunRequest pendingOn(const QDate& asOn) const {
        BillRunRequest rq;
        rq.actId = party;
        rq.asOn = asOn;
        rq.runDate = d(7, 15);
        return rq;
    }

    // The runner is reset before the settings are applied, so that it starts empty and prints from
    // these settings alone.
    QString render(const ReportRunSettings& run) {
        ReportRunner runner;
        runner.Reset();
        run.applyTo(runner);
        RenderedReport report;
        const ReportError e = runner.render(&report);
        // EXPECT and not ASSERT, because ASSERT can leave only a function that returns nothing.
        // After a failure the text rendered so far is still returned.
        EXPECT_FALSE(e.failed()) << e.description.toStdString();
        // The last line gets its line end too, so that the text matches a golden file that ends
        // with a newline.
        return report.lines().join(u'\n') + u'\n';
    }

    // Highest key plus one. In an empty table MAX gives NULL, which COALESCE turns into 0, so the
    // first key is 1. The table and column names are put into the text because SQL cannot bind
    // names as parameters.
    long long nextKey(const QSqlDatabase& db, const char* table, const char* key) {
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2")
                                       .arg(QLatin1String(key), QLatin1String(table)));
        return q.next() ? q.value(0).toLongLong() : 1;
    }

    // Set by SetUp and used as the defaults of the helpers above. The test framework builds a new
    // fixture object for each test, so the ids never carry over from one test to the next.
    long long debtors = 0;
    long long party = 0;
};

// A NULL reads as 0 through this helper. A test that has to tell NULL from 0 must look at the
// column itself, as the one on oddly stored dates does.
double value(const QSqlRecord& r, const char* column) {
    return r.value(QString::fromLatin1(column)).toDouble();
}
// As with value, a NULL is not told apart here: it reads as an empty text.
QString text(const QSqlRecord& r, const char* column) {
    return r.value(QString::fromLatin1(column)).toString();
}

TEST_F(BillOutstandingTest, PendingBillsCarryTheirInterestOnlyWhenAskedAndOnlyOnceDue) {
    // Four items, one for each outcome on 30 June: a sale and a purchase 30 days past due, a
    // receipt 29 days past due, and a sale that falls due only on 10 July.
    addItem(kSales, QStringLiteral("S"), 1, d(5, 1), d(5, 31), kDr, 10000);
    addItem(kPurchase, QStringLiteral("P"), 2, d(5, 1), d(5, 31), kCr, 10000);
    addItem(kReceipt, QStringLiteral("R"), 3, d(6, 1), d(6, 1), kCr, 2000);
    addItem(kSales, QStringLiteral("S"), 4, d(6, 10), d(7, 10), kDr, 5000);

    BillRunRequest rq = pendingOn(d(6, 30));
    // Interest needs the tick as well as the rate; the second part of the test takes the tick away
    // and leaves the 18 standing.
    rq.withInterest = true;
    rq.rate = 18;
    // A run of 0 means there is no earlier run to replace. The fill puts its own number here, and
    // passing the variable in again makes the next fill replace those rows.
    long long run = 0;
    bool found = false;
    ASSERT_TRUE(FillPendingBills(*session, rq, run, &found));
    ASSERT_TRUE(found);
    QList<QSqlRecord> rows = rowsOf(run);
    ASSERT_EQ(rows.size(), 4);
    // Days overdue times balance times the yearly rate over 365 days. From 31 May to 30 June is 30
    // days, so 10000 at 18 percent gives 54000 / 365.
    const double thirtyDays = 30 * 10000 * 18 / 100.0 / 365.0;  // 147.945...
    EXPECT_EQ(value(rows[0], "BalAmt"), 10000);
    EXPECT_NEAR(value(rows[0], "Interest"), thirtyDays, 1e-9);
    // The credit side makes the purchase's amount and balance negative, yet its interest is
    // expected as positive as that of the sale.
    EXPECT_EQ(value(rows[1], "DocAmt"), -10000);
    EXPECT_EQ(value(rows[1], "BalAmt"), -10000);
    EXPECT_NEAR(value(rows[1], "Interest"), thirtyDays, 1e-9);
    EXPECT_EQ(text(rows[2], "DocType"), QStringLiteral("Rcpt"));
    // The receipt is past its due date of 1 June and still bears nothing, so being overdue is not
    // enough: the kind of document counts too.
    EXPECT_EQ(value(rows[2], "Interest"), 0);
    EXPECT_EQ(value(rows[3], "Interest"), 0);  // due after the date
    // CurDate carries the as-on date and DocDateA the run date of the request.
    EXPECT_EQ(text(rows[0], "CurDate"), QStringLiteral("2023-06-30"));
    EXPECT_EQ(text(rows[0], "DocDateA"), QStringLiteral("2023-07-15"));

    // Unticked, a rate in the box changes nothing; the first run is replaced.
    rq.withInterest = false;
    ASSERT_TRUE(FillPendingBills(*session, rq, run, &found));
    // Four rows and not eight: the second fill took the place of the first because the run number
    // was passed back in.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("TmpBW")), 4);
    rows = rowsOf(run);
    ASSERT_EQ(rows.size(), 4);
    for (const QSqlRecord& r : rows) EXPECT_EQ(value(r, "Interest"), 0);

    // The bills options keep their kinds whatever the item's side.
    rq.bills = BillsOption::Purchase;
    // Of the four items the purchase alone is left, although the receipt is on the credit side as
    // well.
    ASSERT_TRUE(FillPendingBills(*session, rq, run, &found));
    rows = rowsOf(run);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(text(rows[0], "DocPref"), QStringLiteral("P"));
}

// A party with more items than one write of the run takes: every row in the
// items' order with its own dates and amounts, also when the run replaces
// one before it.
TEST_F(BillOutstandingTest, ALongRunKeepsEachItemsRowInOrder) {
    constexpr int kItems = 70;
    // Number, dates and amount all grow with i, so a row that is swapped, lost or given a
    // neighbour's value shows up. The first is number 1 of 1 April for 100, the last number 70 of
    // 9 June for 169, still within the as-on date.
    for (int i = 0; i < kItems; ++i)
        addItem(kSales, QStringLiteral("S"), i + 1, d(4, 1).addDays(i), d(4, 1).addDays(i + 30),
                kDr, 100 + i);
    long long run = 0;
    bool found = false;
    // The first pass starts with run 0, the second hands in the run of the first and replaces it.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(FillPendingBills(*session, pendingOn(d(6, 30)), run, &found));
        const QList<QSqlRecord> rows = rowsOf(run);
        ASSERT_EQ(rows.size(), kItems);
        for (int i = 0; i < kItems; ++i) {
            EXPECT_EQ(value(rows[i], "DocNo"), i + 1);
            EXPECT_EQ(text(rows[i], "DocDate"), d(4, 1).addDays(i).toString(Qt::ISODate));
            EXPECT_EQ(text(rows[i], "DueDate"), d(4, 1).addDays(i + 30).toString(Qt::ISODate));
            EXPECT_EQ(value(rows[i], "BalAmt"), 100 + i);
        }
    }
    // The count is over the whole table, so rows left behind by the first pass would make it 140.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("TmpBW")), kItems);
}

TEST_F(BillOutstandingTest, APaymentLeftPartlyOnAccountShowsItsWholeAmount) {
    // A payment of 10000 in all against a bill of 7000. The adjustment uses 7000 of it, and the
    // payment's own open item holds just the 3000 left over.
    const long long bill = addItem(kPurchase, QStringLiteral("P"), 7, d(5, 2), d(5, 2), kCr, 7000);
    addItem(kPayment, QStringLiteral("PV"), 5, d(5, 20), d(5, 20), kDr, 3000);
    addAdjustment(bill, kPayment, QStringLiteral("PV"), 5, d(5, 20), kDr, 10000, 7000);

    long long run = 0;
    bool found = false;
    ASSERT_TRUE(FillPendingBills(*session, pendingOn(d(6, 30)), run, &found));
    QList<QSqlRecord> rows = rowsOf(run);
    ASSERT_EQ(rows.size(), 1);  // the bill is settled in full
    // DocAmt must show the 10000 the payment was made for and not the 3000 stored in its item,
    // while BalAmt shows what is still open. Both are positive, as the payment is on the debit
    // side.
    EXPECT_EQ(value(rows[0], "DocAmt"), 10000);
    EXPECT_EQ(value(rows[0], "BalAmt"), 3000);
    EXPECT_EQ(text(rows[0], "DocType"), QStringLiteral("Paynt"));

    BillRunRequest rq = pendingOn(d(6, 30));
    // The same books seen from the other end: the adjusted output lists the settled bill that the
    // pending run leaves out, with the payment beside it.
    rq.output = BillOutput::Adjusted;
    ASSERT_TRUE(FillAdjustedBills(*session, rq, run, &found));
    rows = rowsOf(run);
    ASSERT_EQ(rows.size(), 1);
    // AgId leads back to the bill's row in AgA1. The columns that end in A describe the document
    // set against it.
    EXPECT_EQ(value(rows[0], "AgId"), bill);
    EXPECT_EQ(value(rows[0], "DocAmt"), 7000);  // as stored, without a sign
    EXPECT_EQ(value(rows[0], "BalAmt"), 0);
    EXPECT_EQ(text(rows[0], "DocType"), QStringLiteral("PURC"));
    // The payment has another label here than in the pending run, where its type reads Paynt.
    EXPECT_EQ(text(rows[0], "DocTypeA"), QStringLiteral("PVVQ"));
    EXPECT_EQ(text(rows[0], "DocPrefA"), QStringLiteral("PV"));
    EXPECT_EQ(value(rows[0], "AdjAmt"), 7000);
}

// Items as older files may hold them: a side with blanks about it is still
// that side, and a payment whose kind is stored as text still shows the whole
// amount it was made for.
TEST_F(BillOutstandingTest, OddlyStoredSidesAndKindsReadAsTheProgramsOwn) {
    // The blank before the 2 is the point of this item. Compared as it stands it would not equal
    // the credit side, and the amount would lose its minus sign.
    addItem(kPurchase, QStringLiteral("P"), 2, d(5, 1), d(5, 31), QStringLiteral(" 2"), 10000);
    const long long bill = addItem(kPurchase, QStringLiteral("P"), 7, d(5, 2), d(5, 2), kCr, 7000);
    const long long paid =
        addItem(kPayment, QStringLiteral("PV"), 5, d(5, 20), d(5, 20), kDr, 3000);
    addAdjustment(bill, kPayment, QStringLiteral("PV"), 5, d(5, 20), kDr, 10000, 7000);
    // The kind is changed to text in both tables, so the payment's item and its adjustment still
    // agree with each other. The whole amount of 10000 can be found only if they are matched by
    // that text as well.
    exec(session->cnDat, QStringLiteral("UPDATE AgA1 SET DocId = 'PV' WHERE AgA1Id = ?"), {paid});
    exec(session->cnDat, QStringLiteral("UPDATE AgA2 SET DocId = 'PV' WHERE AgA1Id = ?"), {bill});

    BillRunRequest rq = pendingOn(d(6, 30));
    rq.withInterest = true;
    rq.rate = 18;
    long long run = 0;
    bool found = false;
    ASSERT_TRUE(FillPendingBills(*session, rq, run, &found));
    const QList<QSqlRecord> rows = rowsOf(run);
    ASSERT_EQ(rows.size(), 2);  // the bill is settled in full
    // The first row is the purchase with the blank in its side: negative like a properly stored
    // credit, and with the same 30 days of interest.
    EXPECT_EQ(value(rows[0], "DocAmt"), -10000);
    EXPECT_EQ(value(rows[0], "BalAmt"), -10000);
    EXPECT_NEAR(value(rows[0], "Interest"), 30 * 10000 * 18 / 100.0 / 365.0, 1e-9);
    // The second row is the payment, with 10000 as its amount and 3000 open, just as when its kind
    // is stored as a number.
    EXPECT_EQ(value(rows[1], "DocAmt"), 10000);
    EXPECT_EQ(value(rows[1], "BalAmt"), 3000);
}

// Values stored in shapes the program never writes still give the rows the
// run has always given them: a number kept as text or with a fraction, no
// prefix, a date with a time after it, a due date that is no date (no
// interest) or has no such month (its interest unknown), a negative amount
// (shown as a document of nothing).
TEST_F(BillOutstandingTest, OddlyStoredNumbersAndDatesKeepTheirRows) {
    // One change to one column of an otherwise ordinary sale, so that a wrong row points to a
    // single cause.
    struct Odd {
        const char* column;
        const char* stored;  // an SQL value
    };
    // The order here is the order of the expected rows further down, since the items are recorded
    // and listed one by one.
    const Odd odd[] = {{"DocNo", "'12abc'"},        {"DocNo", "7.9"},
                       {"DocPref", "NULL"},         {"DocDate", "'2023-05-03 10:30'"},
                       {"DueDate", "'2023-13-01'"}, {"DueDate", "'soon'"},
                       {"DocAmt", "-500"}};
    int no = 1;
    for (const Odd& o : odd) {
        // The amount has three decimals on purpose: 1000.255 has to appear as 1000.26 in both
        // amount columns, and the interest is worked out on the rounded figure.
        const long long id =
            addItem(kSales, QStringLiteral("S"), no++, d(5, 1), d(5, 31), kDr, 1000.255);
        // The value is put into the statement and not bound, so that NULL arrives as NULL and -500
        // as a number; bound as strings they would be stored as text.
        exec(session->cnDat,
             QStringLiteral("UPDATE AgA1 SET %1 = %2 WHERE AgA1Id = ?")
                 .arg(QLatin1String(o.column), QLatin1String(o.stored)),
             {id});
    }
    BillRunRequest rq = pendingOn(d(6, 30));
    rq.withInterest = true;
    rq.rate = 18;
    long long run = 0;
    bool found = false;
    ASSERT_TRUE(FillPendingBills(*session, rq, run, &found));
    // quote() shows what kind of value is stored: text in quotes, a real number with its decimal
    // point, NULL as a word. An empty prefix and a NULL one would otherwise look the same.
    QSqlQuery q = runQuery(
        session->cnWork,
        QStringLiteral("SELECT quote(DocPref) || ' ' || quote(DocNo) || ' ' || quote(DocDate) || ' "
                       "' || quote(DueDate) || ' ' || quote(DocAmt) || ' ' || quote(BalAmt), "
                       "Interest FROM TmpBW WHERE TmpBWId = ? ORDER BY rowid"),
        {run});
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u' ' +
                    (q.value(1).isNull() ? QStringLiteral("NULL")
                                         : QString::number(q.value(1).toDouble(), 'g', 17));
    // Thirty days at 18 percent, as in the first test. The result is compared as text to the last
    // digit, without a tolerance, so the order of the operations matters here.
    const auto interest = [](double balance) {
        return QString::number(30.0 * balance * 18 / 100.0 / 365.0, 'g', 17);
    };
    const QString due = QStringLiteral("'2023-05-31' 1000.26 1000.26 ") + interest(1000.26);
    // In the order of the table: 12abc reads as 12, 7.9 as 7, a NULL prefix as empty, and the time
    // is cut from the date. Month 13 keeps its text but has no interest, the word becomes an empty
    // date with interest 0, and -500 shows an amount of 0 with a balance of -500.
    const QStringList expected{
        QStringLiteral("'S' 12 '2023-05-01' ") + due,
        QStringLiteral("'S' 7 '2023-05-01' ") + due,
        QStringLiteral("'' 3 '2023-05-01' ") + due,
        QStringLiteral("'S' 4 '2023-05-03' ") + due,
        QStringLiteral("'S' 5 '2023-05-01' '2023-13-01' 1000.26 1000.26 NULL"),
        QStringLiteral("'S' 6 '2023-05-01' '' 1000.26 1000.26 0"),
        QStringLiteral("'S' 7 '2023-05-01' '2023-05-31' 0.0 -500.0 ") + interest(-500.0)};
    // The rows are joined into one text, so a failure prints the whole list and not just the first
    // difference.
    EXPECT_EQ(rows.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

TEST_F(BillOutstandingTest, AsOnADateCountsOnlyTheAdjustmentsMadeByThen) {
    const long long bill = addItem(kSales, QStringLiteral("S"), 1, d(6, 1), d(6, 1), kDr, 10000);
    // The receipt comes after the first as-on date below, so on 30 June the sale is still open in
    // full.
    addAdjustment(bill, kReceipt, QStringLiteral("R"), 9, d(7, 5), kCr, 4000, 4000);
    // An item of another year of the company is no item of this one.
    const long long other = addItem(kSales, QStringLiteral("S"), 2, d(6, 1), d(6, 1), kDr, 500);
    // addItem writes the current year, so the item is moved to another one afterwards. If it were
    // still counted, the runs below would have two rows.
    exec(session->cnDat, QStringLiteral("UPDATE AgA1 SET OldId = ? WHERE AgA1Id = ?"),
         {yearId + 1, other});

    // The day of the receipt itself already counts: 10000 is pending before 5 July, and 10000 less
    // 4000 from that day on.
    const struct {
        QDate asOn;
        double pending;
    } cases[] = {{d(6, 30), 10000}, {d(7, 5), 6000}, {d(7, 10), 6000}};
    long long run = 0;
    for (const auto& c : cases) {
        bool found = false;
        ASSERT_TRUE(FillPendingBills(*session, pendingOn(c.asOn), run, &found));
        const QList<QSqlRecord> rows = rowsOf(run);
        ASSERT_EQ(rows.size(), 1) << c.asOn.toString().toStdString();
        EXPECT_EQ(value(rows[0], "BalAmt"), c.pending) << c.asOn.toString().toStdString();
    }
    // The adjusted output lists the receipt only from its date on.
    BillRunRequest rq = pendingOn(d(6, 30));
    rq.output = BillOutput::Adjusted;
    // Starts as true, so the false expected below must have been set by the call.
    bool found = true;
    ASSERT_TRUE(FillAdjustedBills(*session, rq, run, &found));
    EXPECT_FALSE(found);
    // The run handed in was that of the last pending list. With nothing found the number goes back
    // to 0, so the caller holds no run without rows.
    EXPECT_EQ(run, 0);
}

TEST_F(BillOutstandingTest, RefusalsAndARunWithNothingPending) {
    ScriptedPrompter& p = prompter();
    // Checks a rate, shows the outcome through the scripted prompter as a window would, and tells
    // whether it was refused. The prompter keeps texts and titles for the checks that follow.
    const auto rateRefused = [&](bool ticked, const QString& rate) {
        const WriteResult st = ValidateInterestRate(ticked, rate);
        st.show(p);
        return !st.ok;
    };
    EXPECT_TRUE(rateRefused(true, QString()));
    ASSERT_EQ(p.texts(), QStringList{kNoRateText});
    EXPECT_EQ(p.titles(), QStringList{QStringLiteral("Help message")});
    // A text with letters after the number passes, and so does an empty box while interest is not
    // ticked. It is the empty box with the tick that is refused.
    EXPECT_FALSE(rateRefused(true, QStringLiteral("12abc")));
    EXPECT_FALSE(rateRefused(false, QString()));

    // The limits must rise strictly, so equal neighbours such as 30 and 30 are refused. An empty
    // first box is accepted like a 0, but three empty boxes are not, and a negative number has its
    // own message.
    const struct {
        const char *a, *b, *c;
        const char* message;  // nullptr: accepted
    } limits[] = {
        {"30", "60", "90", nullptr},
        {"0", "60", "90", nullptr},
        {"", "60", "90", nullptr},
        {"", "", "", "Please enter the ageing days."},
        {"30", "30", "90", "Second ageing days sould be more than first."},
        {"30", "60", "60", "Third ageing days sould be more than second."},
        {"-5", "60", "90", "Ageing days should not be less than zero"},
    };
    for (const auto& l : limits) {
        // Messages collect in the prompter, so it is emptied to let each row see its own alone.
        p.clear();
        const WriteResult st = ValidateAgeingDays(
            QString::fromLatin1(l.a), QString::fromLatin1(l.b), QString::fromLatin1(l.c));
        st.show(p);
        const bool ok = st.ok;
        // The three inputs are added to the failure text because the loop has no other sign of
        // which row went wrong.
        EXPECT_EQ(ok, l.message == nullptr) << l.a << " " << l.b << " " << l.c;
        if (l.message) {
            EXPECT_EQ(p.texts(), QStringList{QString::fromLatin1(l.message)});
        }
    }

    // An item settled in full leaves nothing pending: the previous run goes.
    const long long bill = addItem(kSales, QStringLiteral("S"), 1, d(5, 1), d(5, 1), kDr, 100);
    long long run = 0;
    bool found = false;
    ASSERT_TRUE(FillPendingBills(*session, pendingOn(d(6, 30)), run, &found));
    ASSERT_TRUE(found);
    // The receipt takes the whole 100, and being of 5 May it counts on the as-on date of 30 June.
    addAdjustment(bill, kReceipt, QStringLiteral("R"), 2, d(5, 5), kCr, 100, 100);
    ASSERT_TRUE(FillPendingBills(*session, pendingOn(d(6, 30)), run, &found));
    EXPECT_FALSE(found);
    EXPECT_EQ(run, 0);
    // Finding nothing still clears the run that was handed in; its single row must not stay in the
    // work table.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("TmpBW")), 0);
}

TEST_F(BillOutstandingTest, AGroupListsItsPartiesPendingBillsByDueDate) {
    // A second account of the same group, so that the list has to mix two parties by due date and
    // total them apart.
    const long long other = addAccount(QStringLiteral("Kale & Sons"), debtors);
    const long long creditors =
        addGroup(QStringLiteral("SUNDRY CREDITORS"), QStringLiteral("LIAB"));
    addItem(kSales, QStringLiteral("S"), 1, d(5, 1), d(6, 15), kDr, 1200);
    addItem(kSales, QStringLiteral("S"), 2, d(4, 20), d(5, 20), kDr, 800, other);
    // An opening balance is an item with a kind of its own, here without a prefix and with number
    // 0.
    addItem(kOpeningItemKind, QString(), 0, d(4, 1), d(4, 1), kDr, 450.5, other);
    addItem(kReceipt, QStringLiteral("R"), 3, d(5, 2), d(5, 2), kCr, 300);
    // This one is in the creditors' group and must stay out of all the lists below; the group is
    // passed along with the account because addItem would otherwise record it under the debtors.
    addItem(kPurchase, QStringLiteral("P"), 4, d(5, 2), d(5, 2), kCr, 999,
            addAccount(QStringLiteral("Supplier"), creditors), creditors);

    // The fields are the group, the as-on date, the side and the bills-only choice. Receivable
    // keeps the debit items: three of the four recorded for the debtors.
    GroupRunRequest rq{debtors, d(6, 30), GroupSide::Receivable, false};
    long long run = 0;
    bool found = false;
    ASSERT_TRUE(FillGroupBills(*session, rq, run, &found));
    QList<QSqlRecord> rows = rowsOf(run);
    ASSERT_EQ(rows.size(), 3);
    // By due date: the opening item of 1 April, the sale due on 20 May, then the one due on 15
    // June.
    EXPECT_EQ(text(rows[0], "DocType"), QStringLiteral("OpBal"));
    EXPECT_EQ(text(rows[0], "Account"), QStringLiteral("Kale & Sons"));
    EXPECT_EQ(value(rows[0], "BalAmt"), 450.5);
    EXPECT_EQ(text(rows[1], "DueDate"), QStringLiteral("2023-05-20"));
    EXPECT_EQ(text(rows[2], "Account"), QStringLiteral("Sai's Traders"));
    EXPECT_EQ(value(rows[2], "DocAmt"), 1200);

    // Bills only: the opening item goes; both sides: the receipt shows negative.
    rq.billsOnly = true;
    ASSERT_TRUE(FillGroupBills(*session, rq, run, &found));
    EXPECT_EQ(rowsOf(run).size(), 2);
    rq.side = GroupSide::All;
    ASSERT_TRUE(FillGroupBills(*session, rq, run, &found));
    rows = rowsOf(run);
    // The bills-only choice is still set, yet the opening item is back: with both sides asked for,
    // the four items of the group are all listed. The receipt, due on 2 May, stands second.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(value(rows[1], "BalAmt"), -300);

    // The request given here words the headings, while the rows come from the run. That is still
    // the run of both sides, so the receipt takes part in the totals.
    const ReportRunSettings out =
        GroupTemplateRun(*session, {debtors, d(6, 30), GroupSide::Receivable, false},
                         QStringLiteral("SUNDRY DEBTORS"), run, {});
    EXPECT_EQ(out.formulas.value(7),
              QStringLiteral("AccountName='Bills receivable of SUNDRY DEBTORS'"));
    EXPECT_EQ(out.formulas.value(8), QStringLiteral("OnDate='30-Jun-2023'"));
    EXPECT_EQ(out.selectionFormula, QStringLiteral("{TmpBW.TmpBWId} = ") + QString::number(run));
    // Slot 9 holds the interest caption in the report of a single account; the group report leaves
    // it unset.
    EXPECT_FALSE(out.formulas.contains(9));
    // Group totals: each party's, then the whole group's.
    const QString report = render(out);
    EXPECT_TRUE(report.contains(QStringLiteral("Party Total"))) << report.toStdString();
    // 800 plus the opening 450.50 is the total of the second party. The first party has 1200 less
    // 300, which is 900, and so the group comes to 2150.50.
    EXPECT_TRUE(report.contains(QStringLiteral("1250.50"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("2150.50"))) << report.toStdString();
}

// The group's rows are numbered by due date and item above whatever the work
// table holds: beside another window's run, items due the same day stand in
// the order they were recorded, after the one due earlier, and the other run
// keeps its rows.
TEST_F(BillOutstandingTest, AGroupRunBesideAnotherWindowsRunKeepsTheDueDateOrder) {
    const long long other = addAccount(QStringLiteral("Kale & Sons"), debtors);
    // Three items share the due date of 15 June but have falling document dates. Sorted by
    // document date they would come out as 4, 2, 1, so the expected order can come only from the
    // order of recording.
    addItem(kSales, QStringLiteral("S"), 1, d(5, 1), d(6, 15), kDr, 100);
    addItem(kSales, QStringLiteral("S"), 2, d(4, 20), d(6, 15), kDr, 200, other);
    addItem(kSales, QStringLiteral("S"), 3, d(5, 3), d(5, 10), kDr, 300);
    addItem(kSales, QStringLiteral("S"), 4, d(4, 2), d(6, 15), kDr, 400);

    long long partyRun = 0;
    bool found = false;
    // This run puts the party's three items into the work table first, and they stay there while
    // the group's runs are written and replaced.
    ASSERT_TRUE(FillPendingBills(*session, pendingOn(d(6, 30)), partyRun, &found));
    ASSERT_EQ(rowsOf(partyRun).size(), 3);
    long long groupRun = 0;
    for (int i = 0; i < 2; ++i) {  // a first run, then one replacing it
        ASSERT_TRUE(
            FillGroupBills(*session, {debtors, d(6, 30), GroupSide::All, false}, groupRun, &found));
        const QList<QSqlRecord> rows = rowsOf(groupRun);
        ASSERT_EQ(rows.size(), 4);
        QList<long long> numbers;
        for (const QSqlRecord& r : rows) numbers << r.value(QStringLiteral("DocNo")).toLongLong();
        // Item 3 is due on 10 May and leads; 1, 2 and 4 follow as recorded. The replacing run has
        // to give the same order as the first one.
        EXPECT_EQ(numbers, (QList<long long>{3, 1, 2, 4}));
    }
    EXPECT_EQ(rowsOf(partyRun).size(), 3);
}

TEST_F(BillOutstandingTest, AgeingSpreadsEachBillOverItsPeriodAtTheBoundaries) {
    const QDate asOn = d(9, 30);
    // Two ages for each limit, the limit itself and the day after it. The amounts are all
    // different, so a bill in the wrong period changes the printed figures.
    const int ages[] = {30, 31, 60, 61, 90, 91};
    double amount = 100;
    for (int age : ages) {
        addItem(kSales, QStringLiteral("S"), age, asOn.addDays(-age), asOn.addDays(-age), kDr,
                amount);
        amount += 100;
    }
    addItem(kReceipt, QStringLiteral("R"), 1, d(9, 1), d(9, 1), kCr, 50);  // the other side

    long long run = 0;
    bool found = false;
    // The flag chooses the side: true takes the debit items, false, further down, the credit ones.
    ASSERT_TRUE(FillAgeingBills(*session, party, asOn, true, run, &found));
    EXPECT_EQ(rowsOf(run).size(), 6);
    // The limits are passed as the text of their boxes. They fill the Days formulas and, joined in
    // pairs, the captions of the periods.
    const ReportRunSettings out = AgeingTemplateRun(
        *session, QStringLiteral("Sai's Traders"), asOn,
        {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90")}, run, {});
    EXPECT_EQ(out.formulas.value(9), QStringLiteral("Days1='30'"));
    EXPECT_EQ(out.formulas.value(11), QStringLiteral("Days3='90'"));
    EXPECT_EQ(out.formulas.value(13), QStringLiteral("txtAmt1='below 30'"));
    EXPECT_EQ(out.formulas.value(14), QStringLiteral("txtAmt2='30 to 60'"));
    EXPECT_EQ(out.formulas.value(16), QStringLiteral("txtAmt4='above 90'"));
    EXPECT_FALSE(out.formulas.contains(12));
    // Periods: 30 days -> 1 (100), 31 and 60 -> 2 (200 + 300), 61 and 90 -> 3
    // (400 + 500), 91 -> 4 (600).
    test::expectGolden(QStringLiteral("bill_ageing.txt"), render(out).toUtf8());

    // The same run number goes in again, so the receipt's row takes the place of the six sales.
    ASSERT_TRUE(FillAgeingBills(*session, party, asOn, false, run, &found));
    const QList<QSqlRecord> rows = rowsOf(run);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(value(rows[0], "BalAmt"), 50);  // as stored, without a sign
}

TEST_F(BillOutstandingTest, PendingReportAndLetterAsPrinted) {
    // The letter prints the party's address, which is kept apart from the account in ActDet. One
    // of its lines has an apostrophe, like the party's name.
    exec(mst(),
         QStringLiteral("INSERT INTO ActDet (ActId, MAdd1, MAdd2, MAdd3, MCity, MPhoneO) VALUES "
                        "(?, ?, ?, '', 'Nashik', '2456789')"),
         {party, QStringLiteral("Shop 4, Main Road"), QStringLiteral("Near Ram's Temple")});
    addItem(kSales, QStringLiteral("S"), 1, d(5, 1), d(5, 31), kDr, 10000);
    addItem(kSales, QStringLiteral("S"), 4, d(6, 10), d(7, 10), kDr, 5000.25);
    addItem(kReceipt, QStringLiteral("R"), 3, d(6, 1), d(6, 1), kCr, 2000);

    BillRunRequest rq = pendingOn(d(6, 30));
    rq.withInterest = true;
    rq.rate = 18;
    long long run = 0;
    bool found = false;
    ASSERT_TRUE(FillPendingBills(*session, rq, run, &found));
    // The last argument is the rate as it was typed. Its blanks are dropped for the caption, while
    // the interest itself was already worked out from rq.rate during the fill.
    ReportRunSettings out = BillTemplateRun(*session, rq, QStringLiteral("Sai's Traders"), run, {},
                                            QStringLiteral(" 18 "));
    EXPECT_EQ(out.formulas.value(9), QStringLiteral("Interest = 'Int @ 18%'"));
    // The apostrophe is not doubled in the formula text, and the report has to print it from this
    // form.
    EXPECT_EQ(out.formulas.value(7), QStringLiteral("AccountName='Sai's Traders'"));
    test::expectGolden(QStringLiteral("bill_pending.txt"), render(out).toUtf8());

    // The letter uses the rows already filled; another output changes the template and its
    // formulas, not the run.
    rq.output = BillOutput::Letter;
    out = BillTemplateRun(*session, rq, QStringLiteral("Sai's Traders"), run, {}, QString());
    EXPECT_TRUE(out.reportFileName.endsWith(kBillLetterTemplate));
    EXPECT_EQ(out.formulas.value(10), QStringLiteral("ActAdd2='Near Ram's Temple'"));
    test::expectGolden(QStringLiteral("bill_letter.txt"), render(out).toUtf8());

    // To a file of the data folder.
    out = BillTemplateRun(*session, rq, QStringLiteral("Sai's Traders"), run,
                          {OutputDestination::File, QStringLiteral(" due.txt ")}, QString());
    // A file name makes the report go to a file, and the blanks around the typed name are dropped.
    EXPECT_EQ(out.destination, ReportDestination::File);
    EXPECT_EQ(out.printFileName, QStringLiteral("due.txt"));
}

TEST_F(BillOutstandingTest, RemindersGoToDebtorsWithADebitBalance) {
    // The sundry-debtors group of the reminders is the company's group 4.
    const long long group = 4;
    const long long owes = addAccount(QStringLiteral("O'Brien Stores"), group);
    const long long settled = addAccount(QStringLiteral("Nil Traders"), group);
    const long long advance = addAccount(QStringLiteral("Advance Co"), group);
    // The first debtor owes 3000 from the opening and 2000 from the voucher of 30 June, which is
    // 5000 on that date.
    addOpening(owes, group, 3000);
    addVoucher(d(6, 30), {owes, group, kDr, 2000}, {{2, 0, kCr, 2000}}, 161, QStringLiteral("S"),
               1);
    // One day after the date of the list: if it were counted the balance would be 5900.
    addVoucher(d(7, 1), {owes, group, kDr, 900}, {{2, 0, kCr, 900}}, 161, QStringLiteral("S"), 2);
    // The two accounts that must get no reminder: one with a balance of nothing and one with 200
    // on the credit side.
    addOpening(settled, group, 0);
    addOpening(advance, group, -200);
    exec(mst(),
         QStringLiteral("INSERT INTO ActDet (ActId, MAdd1, MAdd2, MAdd3, MCity) VALUES "
                        "(?, '7 Station Road', '', '', 'Pune')"),
         {owes});

    WriteResult st;
    const QList<ReminderDebtor> list = ListDebtors(*session, d(6, 30), st);
    ASSERT_TRUE(st);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].actId, owes);
    // Compared as text, which checks the exact amount and its two decimals.
    EXPECT_EQ(list[0].balance.toString(), QStringLiteral("5000.00"));

    long long run = 0;
    ASSERT_TRUE(BuildRemLetRun(*session, list, run));
    ASSERT_TRUE(BuildRemLetRun(*session, list, run));  // replaces the first
    // Building twice with the same run variable must leave one row, not two.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("RemLet")), 1);
    QSqlQuery q =
        runQuery(session->cnWork,
                 QStringLiteral("SELECT ActId, DrBal FROM RemLet WHERE RemLetId = ?"), {run});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), owes);
    EXPECT_EQ(q.value(1).toDouble(), 5000);
    EXPECT_FALSE(q.next());

    // The number picks the template: 1 the ordinary letter and 3 the 5X6 one. The rows are found
    // through the run number in the selection formula.
    const ReportRunSettings out = ReminderTemplateRun(*session, 1, run, d(6, 30), false);
    EXPECT_TRUE(out.reportFileName.endsWith(QStringLiteral("RptRemLet.Rpt")));
    EXPECT_EQ(out.selectionFormula, QStringLiteral("{RemLet.RemLetId} = ") + QString::number(run));
    // The last argument must not change which databases the letter reads; the first of them is the
    // work database, where RemLet is.
    EXPECT_EQ(out.dataFiles, ReminderTemplateRun(*session, 1, run, d(6, 30), true).dataFiles);
    EXPECT_EQ(out.dataFiles.value(0), session->strWorkDbPath);
    // The letter writes its date in figures, unlike the group report with its 30-Jun-2023.
    EXPECT_EQ(out.formulas.value(8), QStringLiteral("OnDate = '30-06-2023'"));
    EXPECT_TRUE(ReminderTemplateRun(*session, 3, run, d(6, 30), false)
                    .reportFileName.endsWith(QStringLiteral("RptRemLet5X6.Rpt")));
    test::expectGolden(QStringLiteral("reminder_letter.txt"), render(out).toUtf8());
    const QString plain = render(ReminderTemplateRun(*session, 2, run, d(6, 30), false));
    EXPECT_TRUE(plain.contains(QStringLiteral("O'Brien Stores")));
    EXPECT_TRUE(plain.contains(QStringLiteral("Shree Ganesh Traders")));
}

}  // namespace bill_outstanding_test
