/*
 * Checks the readers that find a product's last rates and quantities, work out its net and landed
 * rate, and sum duty openings, targets and party totals. Each test starts on a newly created year
 * database to which SetUp points both year connections of the session; the helpers then insert
 * just the rows a case needs. Readers that take a WriteResult are called through shownRead, which
 * puts a failure on the test's prompter, so a test can check the returned value and the messages
 * separately. Messages pile up within a test, and later counts include earlier ones. Handles to a
 * connection have to be dropped before it is closed by name.
 */
#include "store/last_values.h"
#include "core/shown.h"

#include "store/document_values.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantMap>

#include "core/result_notes.h"
#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "test_support.h"

using namespace hal;

namespace {

// Company and year differ in value, so a reader that mixed up the NewId and OldId columns would
// find no rows.
constexpr int kCompany = 1;
constexpr int kYear = 2;
constexpr long long kPrd = 7;
// Values stored in DocId. Orders go to SPOrd through addOrder, the invoices to the headers written
// by addDoc.
constexpr int kSalesOrder = 1;
constexpr int kSalesInvoice = 165;
constexpr int kPurchaseInvoice = 170;

class LastValuesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString path = data.file(QStringLiteral("T12.sdb"));
        ASSERT_TRUE(schema::createDatabaseFile(path, schema::Role::YearData).ok);
        session = data.newSession();
        db = openDatabase(session->connectionName(QStringLiteral("lvdat")), path);
        ASSERT_TRUE(db.isOpen());
        // Readers that are given the session but no company or year, such as the duty openings and
        // GetPrdNetRateInDoc, are limited by these two.
        session->intSelNewId = kCompany;
        session->intSelOldId = kYear;
        session->cnDat = db;
        session->cnDat2 = db;
    }
    void TearDown() override {
        // The name has to be taken first, since the handle is emptied on the next line and no
        // longer knows it.
        const QString name = db.connectionName();
        // Qt counts a connection as in use while any QSqlDatabase copy of it exists, so the
        // session's two handles and the fixture's own are emptied before the connection is closed.
        session->cnDat = session->cnDat2 = db = QSqlDatabase();
        closeDatabase(name);
    }

    // Builds the column list and the bound values from one map; keys() and values() both run in
    // key order, so each value meets its column. An ASSERT here ends only this helper: the calling
    // test goes on, marked as failed.
    void insert(const QString& table, QVariantMap row) {
        QStringList marks;
        for (int i = 0; i < row.size(); ++i) marks << QStringLiteral("?");
        QSqlError e;
        ASSERT_TRUE(execSql(db,
                            QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                row.keys().join(QStringLiteral(", ")) +
                                QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                                QStringLiteral(")"),
                            row.values(), &e))
            << e.text().toStdString();
    }
    // An entry in more wins over the base, even when it is a Null QVariant; that is how tests turn
    // a default 0 into a Null column.
    static QVariantMap merged(QVariantMap base, const QVariantMap& more) {
        for (auto it = more.begin(); it != more.end(); ++it) base[it.key()] = it.value();
        return base;
    }
    // A document header whose charge rates are all 0 unless given.
    void addDoc(long long spId, int kind, const QString& date, const QVariantMap& more = {}) {
        // Rates start at 0 because the rate readers report a Null in them, which would spoil the
        // tests that expect no message.
        insert(QStringLiteral("SP"), merged({{"SPId", spId},
                                             {"DocId", kind},
                                             {"NewId", kCompany},
                                             {"OldId", kYear},
                                             {"DocDate", date},
                                             {"DiscRate", 0},
                                             {"STaxRate", 0},
                                             {"AddOthRate", 0},
                                             {"LessOthRate", 0},
                                             {"TOTRate", 0}},
                                            more));
    }
    // A line of quantity 1 whose rates and amounts are all 0 unless given.
    void addLine(long long lineId, long long spId, long long prdId, const QVariantMap& more = {}) {
        QVariantMap row{
            {"SPDetId", lineId}, {"SPId", spId}, {"PrdId", prdId}, {"Qty", 1}, {"Rate", 0}};
        // These charges are set to 0 for the same reason as the header rates; columns not listed
        // here, such as PrdExt5 or MRPRate, stay Null unless a test gives them.
        for (const char* c : {"Disc1Rate", "Disc1Val", "Disc2Rate", "Disc2Val", "Disc3Rate",
                              "ExRate", "EduRate", "InsVal"})
            row[QString::fromLatin1(c)] = 0;
        insert(QStringLiteral("SPDet"), merged(row, more));
    }
    void addOrder(long long id, int kind, const QString& date, double rate,
                  long long prdId = kPrd) {
        // Header and line share one id, so an order made here has exactly one line, and its
        // quantity is left Null.
        insert(QStringLiteral("SPOrd"), {{"SPOrdId", id},
                                         {"DocId", kind},
                                         {"NewId", kCompany},
                                         {"OldId", kYear},
                                         {"DocDate", date}});
        insert(QStringLiteral("SPOrdDet"),
               {{"SPOrdDetId", id}, {"SPOrdId", id}, {"PrdId", prdId}, {"Rate", rate}});
    }
    // The date matters to the on-date mode; other cases leave it out and pass an invalid QDate.
    double lastDoc(int kind, int mode, int column, const QDate& date = {}) {
        return shownRead(data.prompter(), [&](WriteResult& told) {
            return GetLastDocValue(db, kPrd, kind, kCompany, kYear, mode, column, told, date);
        });
    }
    // With docId 0 the line is searched by date; any other value names the document and the date
    // no longer limits the choice.
    double revised(const QString& date, long long docId = 0) {
        return shownRead(data.prompter(), [&](WriteResult& told) {
            return GetRevisedRate(*session, db, QDate::fromString(date, Qt::ISODate), kPrd,
                                  kPurchaseRateKinds, docId, told);
        });
    }
    // Same arguments as revised, but for the reader that works from the line's amounts instead of
    // its rates, so tests can compare the two.
    double revised2(const QString& date, long long docId = 0) {
        return shownRead(data.prompter(), [&](WriteResult& told) {
            return GetRevisedRate2(*session, db, QDate::fromString(date, Qt::ISODate), kPrd,
                                   kPurchaseRateKinds, docId, told);
        });
    }
    // A read that hands its failure back, shown once on the test's prompter.
    template <typename Read>
    auto shown(Read&& read) {
        return shownRead(data.prompter(), std::forward<Read>(read));
    }
    // Gives title and text of what has been shown since the test began. Nothing is cleared in
    // between, so a second failure makes the size 2, not 1.
    QStringList messages() {
        QStringList out;
        for (const auto& m : data.prompter().shown())
            out << m.title + QStringLiteral(": ") + m.text;
        return out;
    }

    // Declared before the session and the handle, so it is destroyed after them: members go in
    // reverse order of declaration.
    test::TempData data;
    std::unique_ptr<Session> session;
    QSqlDatabase db;
};

// Latest means by document date, not by id: order 3 was added after order 2 but is dated earlier,
// so 120.25 is expected. A purchase order and an order for another product, both dated later, must
// not count.
TEST_F(LastValuesTest, OrderRateIsThatOfTheLatestOrderOfTheKindCompanyAndYear) {
    EXPECT_EQ(lastDoc(kSalesOrder, kLastDocLatest, kLastDocOrderRate), 0.0);
    addOrder(1, kSalesOrder, QStringLiteral("2024-05-10"), 110.5);
    addOrder(2, kSalesOrder, QStringLiteral("2024-06-01"), 120.25);
    addOrder(3, kSalesOrder, QStringLiteral("2024-04-15"), 100);
    addOrder(4, 2, QStringLiteral("2024-07-01"), 999);  // a purchase order
    addOrder(5, kSalesOrder, QStringLiteral("2024-08-01"), 888, kPrd + 1);
    EXPECT_EQ(lastDoc(kSalesOrder, kLastDocLatest, kLastDocOrderRate), 120.25);
    // Another company's or year's orders do not count.
    EXPECT_EQ(shown([&](WriteResult& told) {
                  return GetLastDocValue(db, kPrd, kSalesOrder, kCompany + 1, kYear, kLastDocLatest,
                                         kLastDocOrderRate, told);
              }),
              0.0);
    // The order rate is served for the latest line only; column 15 not at all.
    EXPECT_EQ(lastDoc(kSalesOrder, kLastDocEarliest, kLastDocOrderRate), 0.0);
    EXPECT_EQ(lastDoc(kSalesOrder, kLastDocLatest, 15), 0.0);
    // A mode that is not served gives 0 just as an unserved column does; the check that follows
    // confirms that neither is reported as a failure.
    EXPECT_EQ(lastDoc(kSalesOrder, 4, kLastDocOrderRate), 0.0);
    EXPECT_TRUE(messages().isEmpty());
}

// Three invoices of one kind and a later one of another kind are asked for through the latest, the
// earliest and the dated mode. Their ids do not follow their dates, so an answer by id would be
// wrong.
TEST_F(LastValuesTest, LineColumnsOfTheLatestEarliestAndDatedDocument) {
    addDoc(1, kSalesInvoice, QStringLiteral("2024-05-10"));
    // The discount amount has three decimals on purpose: asked for by date it comes back as 12.35,
    // rounded from 12.345.
    addLine(1, 1, kPrd,
            {{"Qty", 5}, {"Rate", 50}, {"Disc1Val", 12.345}, {"PrdExt5", "1"}, {"ExRate", 8}});
    addDoc(2, kSalesInvoice, QStringLiteral("2024-06-20"));
    // "2 VAT" is read as 2: the number at the start of PrdExt5 counts and the text after it is
    // ignored.
    addLine(2, 2, kPrd,
            {{"Qty", 3},
             {"Rate", 60},
             {"UnitId", 4},
             {"Disc1Rate", 2.5},
             {"Disc1Val", 4.5},
             {"MRPRate", 75},
             {"Qty3", 9},
             {"ExumRate", 1.25},
             {"PrdExt5", "2 VAT"},
             {"ExRate", 12.5},
             {"ExPUnit", 7.5}});
    // Holds the highest id of the sales invoices but the earliest date, so the earliest mode must
    // give its rate of 40.
    addDoc(3, kSalesInvoice, QStringLiteral("2024-04-01"));
    addLine(3, 3, kPrd, {{"Rate", 40}, {"PrdExt5", "x"}});
    // Dated after the rest; only its kind keeps the rate 999 out of the latest-mode results.
    addDoc(4, kPurchaseInvoice, QStringLiteral("2024-09-01"));
    addLine(4, 4, kPrd, {{"Rate", 999}});

    struct Case {
        int mode;
        int column;
        QDate date;
        double expected;
    };
    // The date of document 1. The last case asks for the day after and expects 0, so a dated read
    // takes no nearby document.
    const QDate may10(2024, 5, 10);
    const Case cases[] = {
        {kLastDocLatest, kLastDocQty, {}, 3},
        {kLastDocLatest, kLastDocRate, {}, 60},
        {kLastDocLatest, kLastDocUnitId, {}, 4},
        {kLastDocLatest, kLastDocDisc1Rate, {}, 2.5},
        {kLastDocLatest, kLastDocDisc1Val, {}, 4.5},
        {kLastDocLatest, kLastDocMRPRate, {}, 75},
        {kLastDocLatest, kLastDocQty3, {}, 9},
        {kLastDocLatest, kLastDocExumRate, {}, 1.25},
        {kLastDocLatest, kLastDocTaxKind, {}, 2},
        {kLastDocLatest, kLastDocExRate, {}, 12.5},
        {kLastDocLatest, kLastDocExPUnit, {}, 7.5},
        {kLastDocEarliest, kLastDocRate, {}, 40},
        {kLastDocEarliest, kLastDocTaxKind, {}, 0},  // "x" is no number
        {kLastDocEarliest, kLastDocExRate, {}, 0},   // latest line only
        {kLastDocOnDate, kLastDocRate, may10, 50},
        {kLastDocOnDate, kLastDocDisc1Val, may10, 12.35},  // an amount, to the paisa
        {kLastDocOnDate, kLastDocTaxKind, may10, 1},
        {kLastDocOnDate, kLastDocExPUnit, may10, 0},  // latest line only
        {kLastDocOnDate, kLastDocRate, QDate(2024, 5, 11), 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(lastDoc(kSalesInvoice, c.mode, c.column, c.date), c.expected)
            << "mode " << c.mode << " column " << c.column;
    EXPECT_TRUE(messages().isEmpty());
}

// For this kind, tax type and tax rate come from the opening stock row when the latest mode is
// asked for, and from the document line otherwise.
TEST_F(LastValuesTest, OpeningStockKindReadsTaxTypeAndRateFromOpeningStock) {
    // The row says 3 and 12.5 where the document line below says 1 and 5, so the value returned
    // shows which table was read.
    insert(QStringLiteral("OpStk"), {{"OpStkId", 1},
                                     {"NewId", kCompany},
                                     {"OldId", kYear},
                                     {"DocId", kOpeningStockKind},
                                     {"PrdId", kPrd},
                                     {"TaxType", 3},
                                     {"TaxRate", 12.5}});
    addDoc(1, kOpeningStockKind, QStringLiteral("2024-04-01"));
    addLine(1, 1, kPrd, {{"PrdExt5", "1"}, {"ExRate", 5}});
    EXPECT_EQ(lastDoc(kOpeningStockKind, kLastDocLatest, kLastDocTaxKind), 3.0);
    EXPECT_EQ(lastDoc(kOpeningStockKind, kLastDocLatest, kLastDocExRate), 12.5);
    // Outside mode 1 the document line is read as for any kind.
    EXPECT_EQ(lastDoc(kOpeningStockKind, kLastDocEarliest, kLastDocTaxKind), 1.0);
    // Neither table's rate appears: the excise rate of a document line is served in the latest
    // mode only.
    EXPECT_EQ(lastDoc(kOpeningStockKind, kLastDocEarliest, kLastDocExRate), 0.0);
}

// Provokes three failures in turn, a Null rate, a Null tax text and a missing table, and expects 0
// with one message for each.
TEST_F(LastValuesTest, NullOrFailingReadIsReportedAndGivesZero) {
    addDoc(1, kSalesInvoice, QStringLiteral("2024-05-10"));
    addLine(1, 1, kPrd, {{"Rate", QVariant()}});
    EXPECT_EQ(lastDoc(kSalesInvoice, kLastDocLatest, kLastDocRate), 0.0);
    EXPECT_EQ(lastDoc(kSalesInvoice, kLastDocLatest, kLastDocTaxKind), 0.0);  // PrdExt5 Null
    // Only the order lines are dropped, so the two earlier reads from the invoice lines are not
    // affected by it.
    ASSERT_TRUE(execSql(db, QStringLiteral("DROP TABLE SPOrdDet")));
    EXPECT_EQ(lastDoc(kSalesOrder, kLastDocLatest, kLastDocOrderRate), 0.0);
    // Refers to the prompter's own list, in the order the failures happened, so index 0 is the
    // Null rate.
    const auto& shown = data.prompter().shown();
    ASSERT_EQ(shown.size(), 3);
    for (const auto& m : shown) {
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("(Fun 01/18) "))) << m.text.toStdString();
        EXPECT_EQ(m.title, QStringLiteral("Information message"));
        EXPECT_EQ(m.icon, MsgIcon::Information);
    }
    EXPECT_EQ(shown[0].text, QStringLiteral("(Fun 01/18) Invalid use of Null 94 GetLastDocValue"));
}

// Each case is priced twice, once found by date and once by document id, and must come out the
// same. Rates given in percent apply one after another, to what the earlier steps left.
TEST_F(LastValuesTest, RevisedRateAppliesLineAndHeaderChargesPerUnit) {
    struct Case {
        const char* what;
        QVariantMap line;
        QVariantMap header;
        double expected;
    };
    // In the second case 10% off 100 leaves 90, and the 10% excise is taken on that 90, adding 9
    // for a result of 99; taken on the full rate it would give 100.
    const Case cases[] = {
        {"discount 1", {{"Rate", 100}, {"Disc1Rate", 10}}, {}, 90},
        {"and excise", {{"Rate", 100}, {"Disc1Rate", 10}, {"ExRate", 10}}, {}, 99},
        // d1 10; d3 9 (of 90); ex 8.1 (of 81); edu 0.162; d2 (added) 8.9262 (of 89.262);
        // ins 20 / 4 = 5: 100 - 10 - 9 + 8.1 + 0.162 + 8.9262 + 5
        {"every line charge",
         {{"Qty", 4},
          {"Rate", 100},
          {"Disc1Rate", 10},
          {"Disc3Rate", 10},
          {"ExRate", 10},
          {"EduRate", 2},
          {"Disc2Rate", 10},
          {"InsVal", 20}},
         {},
         103.1882},
        // base 200; disc 20 -> 180; add 9; tax 18; less on 207 = 20.7 -> 186.3; tot 1.863
        {"header charges",
         {{"Rate", 200}},
         {{"DiscRate", 10},
          {"AddOthRate", 5},
          {"STaxRate", 10},
          {"LessOthRate", 10},
          {"TOTRate", 1}},
         188.163},
    };
    long long id = 0;
    for (const Case& c : cases) {
        ++id;
        // Documents of the earlier cases keep their headers and share the same date, but without
        // lines they can no longer supply a rate.
        ASSERT_TRUE(execSql(db, QStringLiteral("DELETE FROM SPDet")));
        addDoc(id, kPurchaseInvoice, QStringLiteral("2024-05-01"), c.header);
        addLine(id, id, kPrd, c.line);
        // The tolerance is far below a paisa because the steps are not rounded: one case ends in
        // four decimals, 103.1882.
        EXPECT_NEAR(revised(QStringLiteral("2024-05-01")), c.expected, 1e-9) << c.what;
        EXPECT_NEAR(revised(QStringLiteral("2024-05-01"), id), c.expected, 1e-9) << c.what;
    }
    EXPECT_TRUE(messages().isEmpty());
}

// Sets up lines that each fail one condition, being too late, of the wrong kind or of another
// company, next to two that tie on the date.
TEST_F(LastValuesTest, RevisedRatesTakeTheLatestLineOfTheKindsUpToTheDate) {
    addDoc(5, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    addLine(1, 5, kPrd, {{"Rate", 10}});
    addDoc(3, kPurchaseInvoice, QStringLiteral("2024-05-01"));  // same date, smaller id
    addLine(2, 3, kPrd, {{"Rate", 30}});
    addDoc(7, kPurchaseInvoice, QStringLiteral("2024-06-01"));  // after the date asked
    addLine(3, 7, kPrd, {{"Rate", 70}});
    addDoc(8, kSalesInvoice, QStringLiteral("2024-05-15"));  // not a purchase kind
    addLine(4, 8, kPrd, {{"Rate", 80}});
    // Falls within the date range and is later than the valid lines, so its rate of 90 would be
    // returned if the company were not checked.
    addDoc(9, kPurchaseInvoice, QStringLiteral("2024-05-20"), {{"NewId", kCompany + 1}});
    addLine(5, 9, kPrd, {{"Rate", 90}});

    EXPECT_EQ(revised(QStringLiteral("2024-04-30")), 0.0);
    // Documents 5 and 3 have the same date and the larger document id decides, giving 10. Going by
    // the line id instead would give 30, since document 3 holds the later line.
    EXPECT_EQ(revised(QStringLiteral("2024-05-31")), 10.0);
    EXPECT_EQ(revised2(QStringLiteral("2024-05-31")), 10.0);
    // The document is dated on the very day asked for and counts, so the limit includes that day.
    EXPECT_EQ(revised(QStringLiteral("2024-06-01")), 70.0);
    // A given document: its line of the product, whatever the date.
    EXPECT_EQ(revised(QStringLiteral("2024-04-01"), 3), 30.0);
    // An unknown document gives 0 without a message, like a search that finds nothing.
    EXPECT_EQ(revised(QStringLiteral("2024-04-01"), 99), 0.0);
    EXPECT_TRUE(messages().isEmpty());
}

// A charge that cannot be worked out drops out as 0 while the remaining charges still apply, so a
// returned rate may be incomplete and the message is the only sign of it.
TEST_F(LastValuesTest, RevisedRateReportsFailingStepsAndCountsThemAsZero) {
    addDoc(1, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    // 0 divided by 0 for the insurance: silent, no insurance.
    addLine(1, 1, kPrd, {{"Qty", 0}, {"Rate", 100}, {"Disc1Rate", 10}});
    EXPECT_EQ(revised(QStringLiteral("2024-05-01")), 90.0);
    EXPECT_TRUE(messages().isEmpty());

    // Insurance over a quantity of 0: reported, counted as 0.
    ASSERT_TRUE(execSql(db, QStringLiteral("UPDATE SPDet SET InsVal = 5")));
    // 5 divided by a quantity of 0 fails, but the rate is not lost: 100 less the 10% discount is
    // still 90.
    EXPECT_EQ(revised(QStringLiteral("2024-05-01")), 90.0);
    ASSERT_EQ(messages(), QStringList{QStringLiteral(
                              "Informative message: Get revised rate Division by zero 11 "
                              "GetRevisedRate")});

    // A Null discount rate: reported, the discount counts as 0.
    ASSERT_TRUE(execSql(db, QStringLiteral("UPDATE SPDet SET Qty = 1, InsVal = 0, "
                                           "Disc1Rate = NULL")));
    // Quantity and insurance were reset along with the Null, so the discount is the one step left
    // to fail, and the full rate of 100 comes back.
    EXPECT_EQ(revised(QStringLiteral("2024-05-01")), 100.0);
    EXPECT_EQ(messages().size(), 2);
    // This reader shows an exclamation icon, where a failure of GetLastDocValue comes with the
    // information icon.
    EXPECT_EQ(data.prompter().shown().last().icon, MsgIcon::Exclamation);
}

// The kinds arrive as a text of numbers separated by commas. A correct list, an empty one and two
// malformed ones are tried against a single matching line with rate 10.
TEST_F(LastValuesTest, DocumentKindsAreBoundAndABadListIsReported) {
    addDoc(1, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    addLine(1, 1, kPrd, {{"Rate", 10}});
    const QDate d(2024, 5, 31);
    EXPECT_EQ(shown([&](WriteResult& told) {
                  // Blanks around the numbers do no harm, and a kind with no documents may stand
                  // in the list beside one that has some.
                  return GetRevisedRate(*session, db, d, kPrd, QStringLiteral(" 6, 170 "), 0, told);
              }),
              10.0);
    EXPECT_EQ(shown([&](WriteResult& told) {
                  // An empty list stands for no kind at all, not for every kind: the result is 0
                  // and nothing is reported.
                  return GetRevisedRate(*session, db, d, kPrd, QString(), 0, told);
              }),
              0.0);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(shown([&](WriteResult& told) {
                  // The text starts with a kind that does match, yet the result is 0 and not 10:
                  // one bad entry rejects the whole list.
                  return GetRevisedRate(*session, db, d, kPrd, QStringLiteral("170) Or (1=1"), 0,
                                        told);
              }),
              0.0);
    EXPECT_EQ(shown([&](WriteResult& told) {
                  return GetRevisedRate2(*session, db, d, kPrd,
                                         QStringLiteral("170; DROP TABLE SP"), 0, told);
              }),
              0.0);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 2);
    // The two readers report under labels of their own, compared here letter by letter, spelling
    // included.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Informative message: Get revised rate ")));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Informative message: Geting revised rate ")));
    // Shows that the part of the text after the semicolon was not carried out as a statement.
    EXPECT_TRUE(tableExists(db, QStringLiteral("SP")));
}

// This reader takes the stored discount amounts, not the rates: 10 x 100 less 50 is 950, and over
// the quantity of 10 that is 95.
TEST_F(LastValuesTest, RevisedRate2DividesTheChargedLineValueByTheQuantity) {
    addDoc(1, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    addLine(1, 1, kPrd, {{"Qty", 10}, {"Rate", 100}, {"Disc1Val", 50}});
    EXPECT_EQ(revised2(QStringLiteral("2024-05-01")), 95.0);

    // v 1000 - 100 + 10 = 910; disc 91 -> 819; tax 81.90 -> 900.90; add 45.05 (45.045);
    // c 945.95; less 94.60 (94.595) -> 851.35 over 10
    addDoc(2, kPurchaseInvoice, QStringLiteral("2024-05-02"),
           {{"DiscRate", 10}, {"STaxRate", 10}, {"AddOthRate", 5}, {"LessOthRate", 10}});
    addLine(2, 2, kPrd, {{"Qty", 10}, {"Rate", 100}, {"Disc1Val", 100}, {"Disc2Val", 10}});
    // The steps are rounded to the paisa but the final division is not: 851.35 over 10 gives
    // 85.135. Without the rounding in between the value would be 85.13505, and the comparison
    // would fail.
    EXPECT_DOUBLE_EQ(revised2(QStringLiteral("2024-05-02")), 85.135);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LastValuesTest, RevisedRate2OfADocumentIsThatOfTheProductsLine) {
    addDoc(1, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    addLine(1, 1, kPrd, {{"Rate", 25}});
    addLine(2, 1, kPrd + 1, {{"Rate", 400}});  // a later line of another product
    // The document has a later line at 400 for another product, so the product must be matched
    // even when the document is given.
    EXPECT_EQ(revised2(QStringLiteral("2024-05-01"), 1), 25.0);
}

// Here the whole line value is divided by the quantity, so nothing can be saved when that is 0:
// the reader gives 0 and reports it. GetRevisedRate divides just the insurance and keeps the rest
// of the rate.
TEST_F(LastValuesTest, RevisedRate2ReportsAQuantityOfZero) {
    addDoc(1, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    addLine(1, 1, kPrd, {{"Qty", 0}, {"Rate", 100}});
    EXPECT_EQ(revised2(QStringLiteral("2024-05-01")), 0.0);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Informative message: Geting revised rate Overflow 6 "
                                         "GetRevisedRate2")});
}

// Covers the opening per duty, with amounts chosen so that each duty gives a different result and
// one of them is negative.
TEST_F(LastValuesTest, PlaOpeningIsDebitsLessCreditsBeforeTheDate) {
    long long id = 0;
    // The counter is captured by reference to keep the ids distinct. No ECess credit and no HECess
    // debit is written, so those sums run over Null columns and must count as 0 without a message.
    auto pla = [&](const QString& date, double drEx, double crEx, double drEt, double crHe,
                   int company = kCompany) {
        insert(QStringLiteral("PLA"), {{"PLAId", ++id},
                                       {"NewId", company},
                                       {"OldId", kYear},
                                       {"PLADate", date},
                                       {"DrAmtEX", drEx},
                                       {"CrAmtEX", crEx},
                                       {"DrAmtET", drEt},
                                       {"CrAmtHe", crHe}});
    };
    const QDate april1(2024, 4, 1), june1(2024, 6, 1);
    // With no rows yet the sums have nothing to add, and the result is still a plain zero.
    EXPECT_TRUE(shown([&](WriteResult& told) {
                    return GetPlaOpeningHECess(*session, kPlaDutyExcise, april1, told);
                }).isZero());

    pla(QStringLiteral("2024-04-01"), 1000.10, 0, 20.20, 0);
    pla(QStringLiteral("2024-05-15"), 0.20, 300.05, 0.10, 5.05);
    pla(QStringLiteral("2024-06-01"), 5000, 0, 0, 0);  // on the date: not counted
    // Dated inside the range, so the company alone keeps its 7777 out.
    pla(QStringLiteral("2024-05-01"), 7777, 0, 0, 0, kCompany + 1);

    // 1000.10 + 0.20 in debits less 300.05 in credits is 700.25, that is 70025 paise.
    EXPECT_EQ(shown([&](WriteResult& told) {
                  return GetPlaOpeningHECess(*session, kPlaDutyExcise, june1, told);
              }),
              Money::fromPaise(70025));
    // Two debits, 20.20 and 0.10, make 20.30; there is no credit to take off.
    EXPECT_EQ(shown([&](WriteResult& told) {
                  return GetPlaOpeningHECess(*session, kPlaDutyECess, june1, told);
              }),
              Money::fromPaise(2030));
    // A credit of 5.05 with no debit leaves a negative opening, which is returned as it is and not
    // cut off at zero.
    EXPECT_EQ(shown([&](WriteResult& told) {
                  return GetPlaOpeningHECess(*session, kPlaDutyHECess, june1, told);
              }),
              Money::fromPaise(-505));
    // A duty number outside the three known ones gives zero and no message.
    EXPECT_TRUE(shown([&](WriteResult& told) {
                    return GetPlaOpeningHECess(*session, 4, june1, told);
                }).isZero());
    // The first entry is dated on this very day and is left out, so the opening takes in strictly
    // earlier entries.
    EXPECT_TRUE(shown([&](WriteResult& told) {
                    return GetPlaOpeningHECess(*session, kPlaDutyExcise, april1, told);
                }).isZero());
    EXPECT_TRUE(messages().isEmpty());
}

// With the table gone, each of the three entry points must fail under its own label, so that a
// user can tell which duty's balance is missing.
TEST_F(LastValuesTest, PlaReadFailureIsReportedUnderEachDutysLabel) {
    ASSERT_TRUE(execSql(db, QStringLiteral("DROP TABLE PLA")));
    const QDate d(2024, 6, 1);
    EXPECT_TRUE(shown([&](WriteResult& st) { return GetPlaOpeningEX(*session, d, st); }).isZero());
    EXPECT_TRUE(shown([&](WriteResult& st) { return GetPlaOpeningET(*session, d, st); }).isZero());
    EXPECT_TRUE(shown([&](WriteResult& st) { return GetPlaOpeningHE(*session, d, st); }).isZero());
    const auto& shown = data.prompter().shown();
    ASSERT_EQ(shown.size(), 3);  // once each: the credit sum is not read after a failure
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("(Op Bal PLA Ex) ")));
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("(Op Bal PLA ECess) ")));
    EXPECT_TRUE(shown[2].text.startsWith(QStringLiteral("(Op Bal PLA HECess) ")));
    EXPECT_EQ(shown[0].title, QStringLiteral("Information message"));
}

// The excise openings depend on the kind of entry rather than on debit and credit columns: one
// kind adds, the other is taken off, and entries of other kinds are ignored.
TEST_F(LastValuesTest, ExciseOpeningsAreKind225LessKind226BeforeTheDate) {
    long long id = 0;
    auto entry = [&](int kind, const QString& date, double ex, double et, double he) {
        insert(QStringLiteral("EX1"), {{"Ex1Id", ++id},
                                       {"NewId", kCompany},
                                       {"OldId", kYear},
                                       {"ExDocId", kind},
                                       {"ExDocDate", date},
                                       {"ExAmt", ex},
                                       {"ETAmt", et},
                                       {"HEAmt", he}});
    };
    entry(225, QStringLiteral("2024-05-31"), 1000, 20, 10);  // the day before: counts
    entry(226, QStringLiteral("2024-05-10"), 300.50, 6, 3);
    entry(225, QStringLiteral("2024-06-01"), 5000, 0, 0);  // on the date: not counted
    entry(170, QStringLiteral("2024-05-01"), 777, 7, 7);   // purchase credits never count
    entry(165, QStringLiteral("2024-05-01"), 888, 8, 8);   // nor sales debits
    const QDate june1(2024, 6, 1);
    // 1000 less 300.50 leaves 699.50, or 69950 paise. Had the entry dated on 1 June counted, the
    // result would be 5000 higher.
    EXPECT_EQ(shown([&](WriteResult& st) { return GetExOpDuty(*session, june1, st); }),
              Money::fromPaise(69950));
    // 20 less 6 is 14.00; the purchase and sales entries of 7 and 8 would shift this if their
    // kinds were let in.
    EXPECT_EQ(
        shown([&](WriteResult& st) { return GetExOpeningBal(*session, kPlaDutyECess, june1, st); }),
        Money::fromPaise(1400));
    EXPECT_EQ(shown([&](WriteResult& st) {
                  return GetExOpeningBal(*session, kPlaDutyHECess, june1, st);
              }),
              Money::fromPaise(700));
    EXPECT_TRUE(
        shown([&](WriteResult& st) { return GetExOpeningBal(*session, 4, june1, st); }).isZero());
    EXPECT_TRUE(messages().isEmpty());

    // Dropped only now, after the check that the reads above were silent, so the single message
    // counted next must come from this failure.
    ASSERT_TRUE(execSql(db, QStringLiteral("DROP TABLE EX1")));
    EXPECT_TRUE(
        shown([&](WriteResult& st) { return GetExOpHECess(*session, june1, st); }).isZero());
    ASSERT_EQ(data.prompter().shown().size(), 1);
    EXPECT_TRUE(data.prompter().shown()[0].text.startsWith(kExOpHECessLabel));
}

// A target counts when its whole period lies inside the range asked for; one that merely overlaps
// it is left out.
TEST_F(LastValuesTest, TargetsCountOnlyWithinTheRangeByAccountAndProductLevel) {
    // The year file comes without this table: the statement would fail if one were already there.
    ASSERT_TRUE(execSql(db, QStringLiteral("Create Table Target (FrDt Text, ToDt Text, TrgtVal "
                                           "Real, ActId Integer, ActGrpId Integer, PrdId "
                                           "Integer, PrdGrpId Integer, PrdGrpMnId Integer)")));
    // The account group, product group and main group are fixed at 9, 4 and 2 in the statement;
    // value, account and product vary from row to row.
    auto target = [&](const char* from, const char* to, double value, int act, int prd) {
        ASSERT_TRUE(execSql(db,
                            QStringLiteral("Insert into Target Values (?, ?, ?, ?, 9, ?, 4, 2)"),
                            {QString::fromLatin1(from), QString::fromLatin1(to), value, act, prd}));
    };
    target("2024-04-01", "2024-06-30", 100, 7, 1);
    target("2024-05-01", "2024-05-31", 50, 7, 2);
    target("2024-03-01", "2024-05-31", 1000, 7, 1);  // starts before the range
    target("2024-05-01", "2024-07-31", 2000, 7, 1);  // ends after it
    target("2024-05-01", "2024-05-31", 30, 8, 1);
    const QDate from(2024, 4, 1), to(2024, 6, 30);
    // Account 7 has two targets that lie fully inside the range, 100 and 50. The 1000 and 2000
    // each reach past one end of it.
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) {
                         return GetTarget(db, from, to, 7, kTargetAccount, kTargetAnyProduct, 0,
                                          st);
                     }),
                     150);
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) {
                         return GetTarget(db, from, to, 7, kTargetAccount, kTargetProduct, 2, st);
                     }),
                     50);
    // The group takes in account 8 as well: 100 + 50 + 30 is 180.
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) {
                         return GetTarget(db, from, to, 9, kTargetAccountGroup, kTargetProductGroup,
                                          4, st);
                     }),
                     180);
    // The rows carry main group 2, so asking for 3 finds nothing, although the account group
    // matches.
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) {
                         return GetTarget(db, from, to, 9, kTargetAccountGroup, kTargetMainGroup, 3,
                                          st);
                     }),
                     0);
    // 3 is no account level and, in the check after it, 4 is no product level; both give 0
    // silently instead of a sum without that condition.
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) {
                         return GetTarget(db, from, to, 7, 3, kTargetAnyProduct, 0, st);
                     }),
                     0);
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) {
                         return GetTarget(db, from, to, 7, kTargetAccount, 4, 1, st);
                     }),
                     0);
    EXPECT_TRUE(messages().isEmpty());
}

// The same argument selects a party for some codes, a salesman for another and is ignored for a
// third, which the cases below tell apart by the value returned.
TEST_F(LastValuesTest, PartyLastDocValueFiltersByPartyOrSalesman) {
    addDoc(1, kSalesInvoice, QStringLiteral("2024-05-10"), {{"Act1Id", 40}, {"SManId", 5}});
    addLine(1, 1, kPrd,
            {{"Rate", 50}, {"MRPRate", 70}, {"SubRate", 3}, {"PrdExt5", "12%"}, {"EduVal", 1.5}});
    addDoc(2, kSalesInvoice, QStringLiteral("2024-06-20"), {{"Act1Id", 41}, {"SManId", 6}});
    addLine(2, 2, kPrd, {{"Rate", 60}, {"MRPRate", 80}, {"SubRate", 4}, {"PrdExt5", "5"}});
    addDoc(3, kSalesInvoice, QStringLiteral("2024-04-01"), {{"Act1Id", 41}});
    addLine(3, 3, kPrd, {{"Rate", 40}, {"MRPRate", 65}});
    struct Case {
        int mode;
        int code;
        // Read as the salesman's id when the code is the sub rate, otherwise as the account; 0
        // sets no such limit.
        long long party;
        double expected;
    };
    // Party 40 asking for the MRP rate gets 80 from party 41's later invoice, as the filter does
    // not apply there. Salesman 5 gets 3 from the older invoice, not the latest 4, and "12%" is
    // read as 12.
    const Case cases[] = {
        {kLastDocLatest, kPrtyDocRate, 0, 60},
        {kLastDocLatest, kPrtyDocRate, 40, 50},
        {kLastDocLatest, kPrtyDocRate, 42, 0},      // nothing of that party
        {kLastDocLatest, kPrtyDocMRPRate, 40, 80},  // never by party
        {kLastDocEarliest, kPrtyDocMRPRate, 0, 65},
        {kLastDocEarliest, kPrtyDocRate, 0, 0},   // mode 2 serves code 8 only
        {kLastDocLatest, kPrtyDocSubRate, 5, 3},  // by salesman
        {kLastDocLatest, kPrtyDocTaxKind, 40, 12},
        {kLastDocLatest, kPrtyDocEduVal, 40, 1.5},
        {kLastDocLatest, 3, 0, 0},
        {3, kPrtyDocRate, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(shown([&](WriteResult& told) {
                             return GetPrtyLastDocValue(db, kPrd, kSalesInvoice, kCompany, kYear,
                                                        c.mode, c.code, c.party, QString(), false,
                                                        told);
                         }),
                         c.expected)
            << "mode " << c.mode << " code " << c.code << " party " << c.party;
    EXPECT_TRUE(messages().isEmpty());
}

// The previous year is asked only when this year has no sales rate for the product, and only for
// the SalRate column with no party given.
TEST_F(LastValuesTest, PartyLastSalesRateFallsBackToThePreviousYear) {
    const QString path = data.file(QStringLiteral("T11.sdb"));
    ASSERT_TRUE(schema::createDatabaseFile(path, schema::Role::YearData).ok);
    QSqlDatabase previous = openDatabase(session->connectionName(QStringLiteral("lvprev")), path);
    ASSERT_TRUE(previous.isOpen());
    // The document carries year 1, one less than the selected year, so the reader has to look for
    // that year in this file.
    ASSERT_TRUE(execSql(previous,
                        QStringLiteral("INSERT INTO SP (SPId, DocId, NewId, OldId, DocDate) "
                                       "VALUES (1, ?, ?, 1, '2024-03-10')"),
                        {kSalesInvoice, kCompany}));
    // The two rate columns differ, 77 and 88, so the result also shows which of them was read.
    ASSERT_TRUE(
        execSql(previous,
                QStringLiteral("INSERT INTO SPDet (SPDetId, SPId, PrdId, Qty, Rate, SalRate, "
                               "SalesRate) VALUES (1, 1, ?, 1, 0, 77, 88)"),
                {kPrd}));
    int opened = 0;
    // Stands in for opening the previous year's file: it counts the calls, passes the open
    // connection on and returns true to say that the read took place.
    const PreviousYearReader reader = [&](const auto& read) {
        ++opened;
        read(previous);
        return true;
    };
    // The flag chooses between the SalesRate and SalRate columns. A kind list, when given, takes
    // the place of the single kind, which the calls below then pass as 0.
    auto value = [&](int kind, bool salesRate, long long party = 0, const QString& kinds = {}) {
        return shown([&](WriteResult& told) {
            return GetPrtyLastDocValue(db, kPrd, kind, kCompany, kYear, kLastDocLatest,
                                       kPrtyDocSalesRate, party, kinds, salesRate, told, reader);
        });
    };
    EXPECT_DOUBLE_EQ(value(kSalesInvoice, false), 77);
    EXPECT_DOUBLE_EQ(value(kSalesInvoice, true), 0);       // SalesRate: no fall-back
    EXPECT_DOUBLE_EQ(value(kSalesInvoice, false, 40), 0);  // a party: no fall-back
    // One opening in three calls: the other two gave 0 without turning to the previous year at
    // all.
    EXPECT_EQ(opened, 1);

    addDoc(1, kSalesInvoice, QStringLiteral("2024-05-10"), {{"Act1Id", 40}});
    addLine(1, 1, kPrd, {{"SalRate", 55}, {"SalesRate", 66}});
    addDoc(2, 5, QStringLiteral("2024-06-10"));
    addLine(2, 2, kPrd, {{"SalRate", 57}, {"SalesRate", 67}});
    EXPECT_DOUBLE_EQ(value(kSalesInvoice, false), 55);  // the year has one now
    EXPECT_DOUBLE_EQ(value(kSalesInvoice, true, 40), 66);
    // The list takes in the later document of kind 5, hence 57; with 165 alone the invoice of May
    // gives 55.
    EXPECT_DOUBLE_EQ(value(0, false, 0, QStringLiteral("165, 5")), 57);
    EXPECT_DOUBLE_EQ(value(0, false, 0, QStringLiteral("165")), 55);
    EXPECT_DOUBLE_EQ(value(0, false, 0, QStringLiteral("165) or (1=1")), 0);
    // The count has not moved since the first call, so the malformed list did not lead to the
    // previous year either.
    EXPECT_EQ(opened, 1);
    const QString name = previous.connectionName();
    // Emptied before closing, as in TearDown; the reader holds this handle by reference and keeps
    // no copy of its own.
    previous = QSqlDatabase();
    closeDatabase(name);
}

// The header rates are each taken on the line value itself and then added up, unlike in
// GetRevisedRate, where they apply one after another: 5% tax on 100 is 5, not 4.5 on the
// discounted 90.
TEST_F(LastValuesTest, NetRateInADocumentAppliesHeaderRatesToTheLineValue) {
    addDoc(1, kSalesInvoice, QStringLiteral("2024-05-10"),
           {{"DiscRate", 10}, {"STaxRate", 5}, {"AddOthRate", 2}, {"LessOthRate", 1}});
    addLine(1, 1, kPrd, {{"Qty", 4}, {"Rate", 30}, {"Disc1Val", 10}, {"Disc2Val", 10}});
    addLine(2, 1, kPrd + 1, {{"Qty", 0}, {"Rate", 30}});
    // L = 120 - 10 - 10 = 100; 100 - 10 + 5 + 2 - 1 = 96, over 4.
    EXPECT_DOUBLE_EQ(
        shownRead(data.prompter(),
                  [&](WriteResult& st) { return GetPrdNetRateInDoc(*session, 1, kPrd, db, st); }),
        24);
    // Quantity 0 divides by 1: L = 0.
    EXPECT_DOUBLE_EQ(shownRead(data.prompter(),
                               [&](WriteResult& st) {
                                   return GetPrdNetRateInDoc(*session, 1, kPrd + 1, db, st);
                               }),
                     0);
    // The document has no line of this product: 0, and no message.
    EXPECT_DOUBLE_EQ(shownRead(data.prompter(),
                               [&](WriteResult& st) {
                                   return GetPrdNetRateInDoc(*session, 1, kPrd + 2, db, st);
                               }),
                     0);
    EXPECT_TRUE(messages().isEmpty());
    addDoc(2, kSalesInvoice, QStringLiteral("2024-05-11"), {{"STaxRate", QVariant()}});
    // The line value is 0 x 7 - 2 = -2. The Null tax rate is reported and counts as 0, and the
    // quantity of 0 divides by 1, so -2 comes out.
    addLine(3, 2, kPrd, {{"Qty", 0}, {"Rate", 7}, {"Disc2Val", 2}});
    EXPECT_DOUBLE_EQ(
        shownRead(data.prompter(),
                  [&](WriteResult& st) { return GetPrdNetRateInDoc(*session, 2, kPrd, db, st); }),
        -2);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Information message: (01/16) ")));
}

// Product lines are not averaged or summed when a document has several, and a document outside the
// session's company or year gives 0 even though its id exists.
TEST_F(LastValuesTest, NetRateInADocumentIsOfTheProductsFirstLineInTheSelectedYear) {
    addDoc(1, kSalesInvoice, QStringLiteral("2024-05-10"));
    addLine(1, 1, kPrd, {{"Qty", 2}, {"Rate", 40}});
    addLine(2, 1, kPrd, {{"Qty", 1}, {"Rate", 70}});
    addDoc(2, kSalesInvoice, QStringLiteral("2024-05-10"), {{"NewId", kCompany + 1}});
    addLine(3, 2, kPrd, {{"Qty", 1}, {"Rate", 50}});
    addDoc(3, kSalesInvoice, QStringLiteral("2024-05-10"), {{"OldId", kYear + 1}});
    addLine(4, 3, kPrd, {{"Qty", 1}, {"Rate", 60}});
    auto rate = [&](long long spId) {
        return shownRead(data.prompter(), [&](WriteResult& st) {
            return GetPrdNetRateInDoc(*session, spId, kPrd, db, st);
        });
    };
    EXPECT_DOUBLE_EQ(rate(1), 40);  // the first of its two lines
    EXPECT_DOUBLE_EQ(rate(2), 0);   // another company's document
    EXPECT_DOUBLE_EQ(rate(3), 0);   // another year's document
    EXPECT_TRUE(messages().isEmpty());
}

// The landed rate is the line's own cost per unit plus a share of the header charges spread evenly
// over the units of the whole document.
TEST_F(LastValuesTest, LandedRateSpreadsLineAndHeaderOverTheQuantities) {
    addDoc(1, kPurchaseInvoice, QStringLiteral("2024-05-10"),
           {{"STaxVal", 30},
            {"SurVal", 0},
            {"TOTVal", 0},
            {"AddOthVal", 10},
            {"DiscVal", 0},
            {"LessOthVal", 0}});
    // Qty and Qty3 both count as units, 8 + 2 = 10, so the line costs 80 / 10 = 8. The second line
    // brings the document to 20 units, the header share is 40 / 20 = 2, and the sum is 10.
    addLine(1, 1, kPrd, {{"Qty", 8}, {"Qty3", 2}, {"Rate", 10}, {"Disc1Val", 5}, {"STVal", 5}});
    addLine(2, 1, kPrd + 1, {{"Qty", 10}, {"Rate", 1}});
    // Line 80 - 5 + 5 over 10 units; header 40 over 20 units.
    EXPECT_DOUBLE_EQ(GetPrdLandedRate(db, 1, kPrd, kLandedFromDocument), 10);
    EXPECT_DOUBLE_EQ(GetPrdLandedRate(db, 1, kPrd + 2, kLandedFromDocument), 0);
    EXPECT_DOUBLE_EQ(GetPrdLandedRate(db, 9, kPrd, kLandedFromDocument), 0);
    addDoc(2, kPurchaseInvoice, QStringLiteral("2024-05-10"));
    addLine(3, 2, kPrd, {{"Qty", 0}, {"Rate", 10}});
    // With no units to divide by the result is 0. This reader takes no WriteResult, so its caller
    // cannot tell this from a product that is not in the document.
    EXPECT_DOUBLE_EQ(GetPrdLandedRate(db, 2, kPrd, kLandedFromDocument), 0);

    addOrder(5, 2, QStringLiteral("2024-05-01"), 20);
    // addOrder leaves the quantity Null, and the rate per unit needs one.
    ASSERT_TRUE(execSql(db, QStringLiteral("UPDATE SPOrdDet SET Qty = 4 WHERE SPOrdId = 5")));
    ASSERT_TRUE(execSql(db, QStringLiteral("UPDATE SPOrd SET STaxVal = 8, DiscVal = 4 WHERE "
                                           "SPOrdId = 5")));
    // The header's 8 less 4 over 4 units adds 1 to the rate of 20. The id is now looked up among
    // the orders, as the last argument says.
    EXPECT_DOUBLE_EQ(GetPrdLandedRate(db, 5, kPrd, kLandedFromOrder), 21);
}

// Nulls in the header and in a line count as 0 without a message here, whereas GetLastDocValue
// reports a Null it reads.
TEST_F(LastValuesTest, InvoiceAmountCountsANullAsZero) {
    addDoc(1, kSalesInvoice, QStringLiteral("2024-05-10"),
           {{"DiscVal", 10}, {"STaxVal", 20.5}, {"RoundUp", -0.5}, {"TransIns", QVariant()}});
    addLine(1, 1, kPrd,
            {{"Qty", 3}, {"Rate", 33.33}, {"Disc1Val", 1}, {"Disc2Val", 50}, {"STax1Val", 5}});
    // The Null excise column must not wipe out the line in the sum: its 10 still enters the total.
    addLine(2, 1, kPrd, {{"Qty", 1}, {"Rate", 10}, {"EDVal", QVariant()}});
    // 99.99 - 1 + 5 + 10, then - 10 + 20.5 - 0.5; Disc2Val does not enter.
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) { return GetInvoiceAmount(db, 1, st); }), 123.99);
    // No such document: an amount of 0 and no failure.
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) { return GetInvoiceAmount(db, 2, st); }), 0);
    EXPECT_TRUE(messages().isEmpty());
}

// The text is put together from two databases: the sale comes from the year file, the product's
// name from the masters file opened here.
TEST_F(LastValuesTest, LastSaleTextNamesTheLatestSaleToTheContactUpToTheDate) {
    const QString masters = data.file(QStringLiteral("M1.sdb"));
    ASSERT_TRUE(schema::createDatabaseFile(masters, schema::Role::Masters).ok);
    QSqlDatabase mst = openDatabase(session->connectionName(QStringLiteral("lvmst")), masters);
    ASSERT_TRUE(execSql(mst,
                        QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName) VALUES "
                                       "(?, 1, 'Teak Chair')"),
                        {kPrd}));
    auto text = [&](const QDate& date) {
        return shown([&](WriteResult& st) {
            return GetLastSaleText(db, mst, kPrd, 9, date, kCompany, kYear, st);
        });
    };
    // The prefix is stored with a blank after it, yet the expected text joins it to the number as
    // "S12".
    addDoc(1, 93, QStringLiteral("2024-05-10"), {{"cntid", 9}, {"DocPref", "S "}, {"DocNo", 12}});
    addLine(1, 1, kPrd, {{"Qty", 2.5}, {"Rate", 120}});
    addDoc(2, 93, QStringLiteral("2024-06-10"), {{"cntid", 9}, {"DocNo", 13}});
    addLine(2, 2, kPrd, {{"Qty", 1}, {"Rate", 130}});
    // Later than the sale of 10 May and still before the date asked for, so it would be picked if
    // the contact were not checked.
    addDoc(3, 93, QStringLiteral("2024-05-20"), {{"cntid", 8}, {"DocNo", 14}});
    addLine(3, 3, kPrd, {{"Qty", 1}, {"Rate", 140}});
    EXPECT_EQ(text(QDate(2024, 6, 1)), QStringLiteral("Last sales of Teak Chair Qty: 2.5, Rate: "
                                                      "120, Doc.No.S12, Date: 10-May-2024"));
    // The day before the first sale: the fixed text is returned instead of an empty one.
    EXPECT_EQ(text(QDate(2024, 5, 9)), kNoLastSaleText);
    const QString name = mst.connectionName();
    mst = QSqlDatabase();
    closeDatabase(name);
}

// A choice stands for a list of document kinds. One document per kind is entered, with a different
// quantity each, so a sum shows which kinds went into it.
TEST_F(LastValuesTest, PartyProductQuantityAndValueByKindList) {
    const int kinds[] = {165, 142, 170, 11, 5};
    for (int i = 0; i < 5; ++i) {
        // Quantities run from 1 to 5 in the order of the array, on 10 to 14 May: kind 165 has 1,
        // 142 has 2, 170 has 3, 11 has 4 and 5 has 5.
        addDoc(i + 1, kinds[i], QStringLiteral("2024-05-1%1").arg(i), {{"Act1Id", 40}});
        addLine(i + 1, i + 1, kPrd, {{"Qty", i + 1}, {"Rate", 10}});
    }
    addDoc(6, 165, QStringLiteral("2024-05-10"), {{"Act1Id", 41}});
    addLine(6, 6, kPrd, {{"Qty", 100}, {"Rate", 1}});
    addDoc(7, 165, QStringLiteral("2024-06-01"), {{"Act1Id", 40}});  // after the period
    addLine(7, 7, kPrd, {{"Qty", 1000}, {"Rate", 1}});
    // Both ends are dates of documents that must count, 165 on the first day and 5 on the last, so
    // the period includes them.
    const QDate from(2024, 5, 10), to(2024, 5, 14);
    auto qty = [&](int choice) {
        return shown([&](WriteResult& st) {
            return GetPrtyPrdQty(db, 40, kPrd, kCompany, kYear, from, to, choice, st);
        });
    };
    // Kinds 165, 142 and 5. The other party's 100 and the 1000 dated in June would stand out at
    // once in this sum.
    EXPECT_DOUBLE_EQ(qty(kPartySales), 1 + 2 + 5);
    EXPECT_DOUBLE_EQ(qty(kPartyPurchases), 3);
    // Kinds 142 and 11. Kind 142 is counted under sales too, so the totals of different choices
    // overlap and cannot be added together.
    EXPECT_DOUBLE_EQ(qty(kPartySalesReturns), 2 + 4);
    EXPECT_DOUBLE_EQ(qty(kPartyPurchaseReturns), 0);
    EXPECT_DOUBLE_EQ(qty(kPartyKindFive), 5);
    // A choice beyond the known ones has no kinds and gives 0.
    EXPECT_DOUBLE_EQ(qty(6), 0);
    // The same three documents as the sales quantity: 8 units at a rate of 10.
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) {
                         return GetPrtyPrdValue(db, 40, kPrd, kCompany, kYear, from, to,
                                                kPartySales, st);
                     }),
                     80);
    // Takes kind 165 alone, 1 x 10; the documents of kinds 142 and 5, worth 20 and 50, are not
    // part of it, unlike in the sales choice above.
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) {
                         return GetPrtySalesValue(db, 40, from, to, kCompany, kYear, st);
                     }),
                     10);
    // Party 0 means any party: the 10 of party 40 and the 100 of party 41.
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) {
                         return GetPrtySalesValue(db, 0, from, to, kCompany, kYear, st);
                     }),
                     110);
    EXPECT_DOUBLE_EQ(shown([&](WriteResult& st) {
                         return GetPrtySalesValue(db, 42, from, to, kCompany, kYear, st);
                     }),
                     0);
    EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
