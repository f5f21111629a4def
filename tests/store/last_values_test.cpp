#include "store/last_values.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantMap>

#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "test_support.h"

using namespace hal;

namespace {

constexpr int kCompany = 1;
constexpr int kYear = 2;
constexpr long long kPrd = 7;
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
        session->intSelNewId = kCompany;
        session->intSelOldId = kYear;
        session->cnDat = db;
        session->cnDat2 = db;
    }
    void TearDown() override {
        const QString name = db.connectionName();
        session->cnDat = session->cnDat2 = db = QSqlDatabase();
        closeDatabase(name);
    }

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
    static QVariantMap merged(QVariantMap base, const QVariantMap& more) {
        for (auto it = more.begin(); it != more.end(); ++it) base[it.key()] = it.value();
        return base;
    }
    // A document header whose charge rates are all 0 unless given.
    void addDoc(long long spId, int kind, const QString& date, const QVariantMap& more = {}) {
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
        for (const char* c : {"Disc1Rate", "Disc1Val", "Disc2Rate", "Disc2Val", "Disc3Rate",
                              "ExRate", "EduRate", "InsVal"})
            row[QString::fromLatin1(c)] = 0;
        insert(QStringLiteral("SPDet"), merged(row, more));
    }
    void addOrder(long long id, int kind, const QString& date, double rate,
                  long long prdId = kPrd) {
        insert(QStringLiteral("SPOrd"), {{"SPOrdId", id},
                                         {"DocId", kind},
                                         {"NewId", kCompany},
                                         {"OldId", kYear},
                                         {"DocDate", date}});
        insert(QStringLiteral("SPOrdDet"),
               {{"SPOrdDetId", id}, {"SPOrdId", id}, {"PrdId", prdId}, {"Rate", rate}});
    }
    double lastDoc(int kind, int mode, int column, const QDate& date = {}) {
        return GetLastDocValue(db, kPrd, kind, kCompany, kYear, mode, column, data.prompter(),
                               date);
    }
    double revised(const QString& date, long long docId = 0) {
        return GetRevisedRate(*session, db, QDate::fromString(date, Qt::ISODate), kPrd,
                              kPurchaseRateKinds, docId, data.prompter());
    }
    double revised2(const QString& date, long long docId = 0) {
        return GetRevisedRate2(*session, db, QDate::fromString(date, Qt::ISODate), kPrd,
                               kPurchaseRateKinds, docId, data.prompter());
    }
    QStringList messages() {
        QStringList out;
        for (const auto& m : data.prompter().shown())
            out << m.title + QStringLiteral(": ") + m.text;
        return out;
    }

    test::TempData data;
    std::unique_ptr<Session> session;
    QSqlDatabase db;
};

TEST_F(LastValuesTest, OrderRateIsThatOfTheLatestOrderOfTheKindCompanyAndYear) {
    EXPECT_EQ(lastDoc(kSalesOrder, kLastDocLatest, kLastDocOrderRate), 0.0);
    addOrder(1, kSalesOrder, QStringLiteral("2024-05-10"), 110.5);
    addOrder(2, kSalesOrder, QStringLiteral("2024-06-01"), 120.25);
    addOrder(3, kSalesOrder, QStringLiteral("2024-04-15"), 100);
    addOrder(4, 2, QStringLiteral("2024-07-01"), 999);  // a purchase order
    addOrder(5, kSalesOrder, QStringLiteral("2024-08-01"), 888, kPrd + 1);
    EXPECT_EQ(lastDoc(kSalesOrder, kLastDocLatest, kLastDocOrderRate), 120.25);
    // Another company's or year's orders do not count.
    EXPECT_EQ(GetLastDocValue(db, kPrd, kSalesOrder, kCompany + 1, kYear, kLastDocLatest,
                              kLastDocOrderRate, data.prompter()),
              0.0);
    // The order rate is served for the latest line only; column 15 not at all.
    EXPECT_EQ(lastDoc(kSalesOrder, kLastDocEarliest, kLastDocOrderRate), 0.0);
    EXPECT_EQ(lastDoc(kSalesOrder, kLastDocLatest, 15), 0.0);
    EXPECT_EQ(lastDoc(kSalesOrder, 4, kLastDocOrderRate), 0.0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LastValuesTest, LineColumnsOfTheLatestEarliestAndDatedDocument) {
    addDoc(1, kSalesInvoice, QStringLiteral("2024-05-10"));
    addLine(1, 1, kPrd,
            {{"Qty", 5}, {"Rate", 50}, {"Disc1Val", 12.345}, {"PrdExt5", "1"}, {"ExRate", 8}});
    addDoc(2, kSalesInvoice, QStringLiteral("2024-06-20"));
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
    addDoc(3, kSalesInvoice, QStringLiteral("2024-04-01"));
    addLine(3, 3, kPrd, {{"Rate", 40}, {"PrdExt5", "x"}});
    addDoc(4, kPurchaseInvoice, QStringLiteral("2024-09-01"));
    addLine(4, 4, kPrd, {{"Rate", 999}});

    struct Case {
        int mode;
        int column;
        QDate date;
        double expected;
    };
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

TEST_F(LastValuesTest, OpeningStockKindReadsTaxTypeAndRateFromOpeningStock) {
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
    EXPECT_EQ(lastDoc(kOpeningStockKind, kLastDocEarliest, kLastDocExRate), 0.0);
}

TEST_F(LastValuesTest, NullOrFailingReadIsReportedAndGivesZero) {
    addDoc(1, kSalesInvoice, QStringLiteral("2024-05-10"));
    addLine(1, 1, kPrd, {{"Rate", QVariant()}});
    EXPECT_EQ(lastDoc(kSalesInvoice, kLastDocLatest, kLastDocRate), 0.0);
    EXPECT_EQ(lastDoc(kSalesInvoice, kLastDocLatest, kLastDocTaxKind), 0.0);  // PrdExt5 Null
    ASSERT_TRUE(execSql(db, QStringLiteral("DROP TABLE SPOrdDet")));
    EXPECT_EQ(lastDoc(kSalesOrder, kLastDocLatest, kLastDocOrderRate), 0.0);
    const auto& shown = data.prompter().shown();
    ASSERT_EQ(shown.size(), 3);
    for (const auto& m : shown) {
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("(Fun 01/18) "))) << m.text.toStdString();
        EXPECT_EQ(m.title, QStringLiteral("Information message"));
        EXPECT_EQ(m.icon, MsgIcon::Information);
    }
    EXPECT_EQ(shown[0].text, QStringLiteral("(Fun 01/18) Invalid use of Null 94 GetLastDocValue"));
}

TEST_F(LastValuesTest, RevisedRateAppliesLineAndHeaderChargesPerUnit) {
    struct Case {
        const char* what;
        QVariantMap line;
        QVariantMap header;
        double expected;
    };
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
        ASSERT_TRUE(execSql(db, QStringLiteral("DELETE FROM SPDet")));
        addDoc(id, kPurchaseInvoice, QStringLiteral("2024-05-01"), c.header);
        addLine(id, id, kPrd, c.line);
        EXPECT_NEAR(revised(QStringLiteral("2024-05-01")), c.expected, 1e-9) << c.what;
        EXPECT_NEAR(revised(QStringLiteral("2024-05-01"), id), c.expected, 1e-9) << c.what;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LastValuesTest, RevisedRatesTakeTheLatestLineOfTheKindsUpToTheDate) {
    addDoc(5, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    addLine(1, 5, kPrd, {{"Rate", 10}});
    addDoc(3, kPurchaseInvoice, QStringLiteral("2024-05-01"));  // same date, smaller id
    addLine(2, 3, kPrd, {{"Rate", 30}});
    addDoc(7, kPurchaseInvoice, QStringLiteral("2024-06-01"));  // after the date asked
    addLine(3, 7, kPrd, {{"Rate", 70}});
    addDoc(8, kSalesInvoice, QStringLiteral("2024-05-15"));  // not a purchase kind
    addLine(4, 8, kPrd, {{"Rate", 80}});
    addDoc(9, kPurchaseInvoice, QStringLiteral("2024-05-20"), {{"NewId", kCompany + 1}});
    addLine(5, 9, kPrd, {{"Rate", 90}});

    EXPECT_EQ(revised(QStringLiteral("2024-04-30")), 0.0);
    EXPECT_EQ(revised(QStringLiteral("2024-05-31")), 10.0);
    EXPECT_EQ(revised2(QStringLiteral("2024-05-31")), 10.0);
    EXPECT_EQ(revised(QStringLiteral("2024-06-01")), 70.0);
    // A given document: its line of the product, whatever the date.
    EXPECT_EQ(revised(QStringLiteral("2024-04-01"), 3), 30.0);
    EXPECT_EQ(revised(QStringLiteral("2024-04-01"), 99), 0.0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LastValuesTest, RevisedRateReportsFailingStepsAndCountsThemAsZero) {
    addDoc(1, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    // 0 divided by 0 for the insurance: silent, no insurance.
    addLine(1, 1, kPrd, {{"Qty", 0}, {"Rate", 100}, {"Disc1Rate", 10}});
    EXPECT_EQ(revised(QStringLiteral("2024-05-01")), 90.0);
    EXPECT_TRUE(messages().isEmpty());

    // Insurance over a quantity of 0: reported, counted as 0.
    ASSERT_TRUE(execSql(db, QStringLiteral("UPDATE SPDet SET InsVal = 5")));
    EXPECT_EQ(revised(QStringLiteral("2024-05-01")), 90.0);
    ASSERT_EQ(messages(), QStringList{QStringLiteral(
                              "Informative message: Get revised rate Division by zero 11 "
                              "GetRevisedRate")});

    // A Null discount rate: reported, the discount counts as 0.
    ASSERT_TRUE(execSql(db, QStringLiteral("UPDATE SPDet SET Qty = 1, InsVal = 0, "
                                           "Disc1Rate = NULL")));
    EXPECT_EQ(revised(QStringLiteral("2024-05-01")), 100.0);
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(data.prompter().shown().last().icon, MsgIcon::Exclamation);
}

TEST_F(LastValuesTest, DocumentKindsAreBoundAndABadListIsReported) {
    addDoc(1, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    addLine(1, 1, kPrd, {{"Rate", 10}});
    const QDate d(2024, 5, 31);
    EXPECT_EQ(GetRevisedRate(*session, db, d, kPrd, QStringLiteral(" 6, 170 "), 0, data.prompter()),
              10.0);
    EXPECT_EQ(GetRevisedRate(*session, db, d, kPrd, QString(), 0, data.prompter()), 0.0);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(
        GetRevisedRate(*session, db, d, kPrd, QStringLiteral("170) Or (1=1"), 0, data.prompter()),
        0.0);
    EXPECT_EQ(GetRevisedRate2(*session, db, d, kPrd, QStringLiteral("170; DROP TABLE SP"), 0,
                              data.prompter()),
              0.0);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Informative message: Get revised rate ")));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Informative message: Geting revised rate ")));
    EXPECT_TRUE(tableExists(db, QStringLiteral("SP")));
}

TEST_F(LastValuesTest, RevisedRate2DividesTheChargedLineValueByTheQuantity) {
    addDoc(1, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    addLine(1, 1, kPrd, {{"Qty", 10}, {"Rate", 100}, {"Disc1Val", 50}});
    EXPECT_EQ(revised2(QStringLiteral("2024-05-01")), 95.0);

    // v 1000 - 100 + 10 = 910; disc 91 -> 819; tax 81.90 -> 900.90; add 45.05 (45.045);
    // c 945.95; less 94.60 (94.595) -> 851.35 over 10
    addDoc(2, kPurchaseInvoice, QStringLiteral("2024-05-02"),
           {{"DiscRate", 10}, {"STaxRate", 10}, {"AddOthRate", 5}, {"LessOthRate", 10}});
    addLine(2, 2, kPrd, {{"Qty", 10}, {"Rate", 100}, {"Disc1Val", 100}, {"Disc2Val", 10}});
    EXPECT_DOUBLE_EQ(revised2(QStringLiteral("2024-05-02")), 85.135);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LastValuesTest, RevisedRate2OfADocumentIsThatOfTheProductsLine) {
    addDoc(1, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    addLine(1, 1, kPrd, {{"Rate", 25}});
    addLine(2, 1, kPrd + 1, {{"Rate", 400}});  // a later line of another product
    EXPECT_EQ(revised2(QStringLiteral("2024-05-01"), 1), 25.0);
}

TEST_F(LastValuesTest, RevisedRate2ReportsAQuantityOfZero) {
    addDoc(1, kPurchaseInvoice, QStringLiteral("2024-05-01"));
    addLine(1, 1, kPrd, {{"Qty", 0}, {"Rate", 100}});
    EXPECT_EQ(revised2(QStringLiteral("2024-05-01")), 0.0);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Informative message: Geting revised rate Overflow 6 "
                                         "GetRevisedRate2")});
}

TEST_F(LastValuesTest, PlaOpeningIsDebitsLessCreditsBeforeTheDate) {
    long long id = 0;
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
    EXPECT_TRUE(GetPlaOpeningHECess(*session, kPlaDutyExcise, april1, data.prompter()).isZero());

    pla(QStringLiteral("2024-04-01"), 1000.10, 0, 20.20, 0);
    pla(QStringLiteral("2024-05-15"), 0.20, 300.05, 0.10, 5.05);
    pla(QStringLiteral("2024-06-01"), 5000, 0, 0, 0);  // on the date: not counted
    pla(QStringLiteral("2024-05-01"), 7777, 0, 0, 0, kCompany + 1);

    EXPECT_EQ(GetPlaOpeningHECess(*session, kPlaDutyExcise, june1, data.prompter()),
              Money::fromPaise(70025));
    EXPECT_EQ(GetPlaOpeningHECess(*session, kPlaDutyECess, june1, data.prompter()),
              Money::fromPaise(2030));
    EXPECT_EQ(GetPlaOpeningHECess(*session, kPlaDutyHECess, june1, data.prompter()),
              Money::fromPaise(-505));
    EXPECT_TRUE(GetPlaOpeningHECess(*session, 4, june1, data.prompter()).isZero());
    EXPECT_TRUE(GetPlaOpeningHECess(*session, kPlaDutyExcise, april1, data.prompter()).isZero());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LastValuesTest, PlaReadFailureIsReportedUnderEachDutysLabel) {
    ASSERT_TRUE(execSql(db, QStringLiteral("DROP TABLE PLA")));
    const QDate d(2024, 6, 1);
    EXPECT_TRUE(GetPlaOpeningEX(*session, d, data.prompter()).isZero());
    EXPECT_TRUE(GetPlaOpeningET(*session, d, data.prompter()).isZero());
    EXPECT_TRUE(GetPlaOpeningHE(*session, d, data.prompter()).isZero());
    const auto& shown = data.prompter().shown();
    ASSERT_EQ(shown.size(), 3);  // once each: the credit sum is not read after a failure
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("(Op Bal PLA Ex) ")));
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("(Op Bal PLA ECess) ")));
    EXPECT_TRUE(shown[2].text.startsWith(QStringLiteral("(Op Bal PLA HECess) ")));
    EXPECT_EQ(shown[0].title, QStringLiteral("Information message"));
}

}  // namespace
