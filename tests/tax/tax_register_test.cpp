// The tax registers: the selection formula, heading and template of each
// kind and option, the OK command's checks in their order, a register run
// to a file, and the reverse tax lookup with its own run of TempTax.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/dates.h"
#include "platform/database.h"
#include "printing/report_runner.h"
#include "tax/reverse_tax.h"
#include "tax/tax_register.h"
#include "tax_fixture.h"

namespace hal::tax {
namespace {

// Google Test builds a new fixture for every test, so each one starts with its own company and
// prompter. The two references point into co, which has to stay declared above them because
// members are initialised in that order.
class TaxRegisterTest : public ::testing::Test {
  protected:
    test::TaxCompany co;
    Session& s = *co.session;
    ScriptedPrompter& prompter = co.data.prompter();

    // Adds account group 901, typed SALE, with accounts 2 and 3, and the party account 101 that
    // the documents are booked on. The rows carry the session's own intSelNewId. The doubled
    // apostrophe is SQL quoting: the stored name is Ravi's Sales.
    void SetUp() override {
        execSql(s.cnMst,
                QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) "
                               "VALUES (901, ?, 'SALES ACCOUNTS', 'SALE')"),
                {s.intSelNewId});
        execSql(s.cnMst,
                QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES "
                               "(2, ?, 'Sales @ 12.5%', 901), (3, ?, 'Ravi''s Sales', 901)"),
                {s.intSelNewId, s.intSelNewId});
        co.account(101, QStringLiteral("ACME"));
    }

    // A request for the full year, 1 April 2017 to 31 March 2018. Despite the name, the side
    // follows the kind: kRegSalesBills and kRegSalesLines give the sales side and any other kind
    // the purchase side, so sales(kRegPurchaseLines) is a purchase request. Fields not set here
    // keep the request's defaults.
    TaxRegisterRequest sales(int kind = kRegSalesBills) {
        TaxRegisterRequest r;
        r.kind = kind;
        r.side = kind == kRegSalesBills || kind == kRegSalesLines ? kSideSales : kSidePurchase;
        r.from = QDate(2017, 4, 1);
        r.to = QDate(2018, 3, 31);
        return r;
    }
    long long taxRows(long long run) {
        QSqlQuery q = runQuery(
            s.cnWork, QStringLiteral("SELECT COUNT(*) FROM TempTax WHERE TempId = ?"), {run});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

TEST_F(TaxRegisterTest, BillWiseSalesFormulaHeadingAndTemplate) {
    TaxRegisterRequest r = sales();
    // The blanks are part of the expected text. A month or day below ten is padded with a zero,
    // and a larger one gets a leading blank instead: 1 April gives "04,01", 31 March gives "03,
    // 31" and 5 October gives " 10,05".
    const QString base = QStringLiteral(
                             "{Sp.DocDate} >= date( 2017,04,01)and {Sp.DocDate} <= date( 2018,03, "
                             "31) and {SP.DocId} "
                             "In [165] and {SP.NewId} = %1 and {SP.OldId} = %2")
                             .arg(s.intSelNewId)
                             .arg(s.intSelOldId);
    EXPECT_EQ(registerSelectionFormula(s, r), base);
    EXPECT_EQ(BuildTaxRegisterRun(s, r).reportFileName,
              QDir(s.dataFolder()).filePath("RptTaxVOK23.rpt"));

    // The extra conditions follow the base in a fixed order of account, rate and type, whatever
    // order the fields are set in. The rate goes in as a bare number, while the type is compared
    // as trimmed text, '1'.
    r.taxType = 1;
    r.rateText = QStringLiteral("12.5");
    r.actId = 2;
    EXPECT_EQ(registerSelectionFormula(s, r),
              base + " And {Sp.Act2Id} = 2 and {SP.STaxRate} = 12.5 and Trim({SP.STaxType}) = '1'");
    // The heading takes the account from actName alone: actId is still 2 here, yet the text says
    // All Account. Tax type 1 reads as VAT.
    r.actName = kRegisterAllAccounts;
    EXPECT_EQ(registerHeading(r),
              "RptHead='VAT Tax Register Sales of All Account for the period from 01-Apr-2017 To "
              "31-Mar-2018 @ 12.5 %'");
    // The run carries the heading as formula 5, and the cash memo check further down looks for the
    // same key.
    EXPECT_EQ(BuildTaxRegisterRun(s, r).formulas.value(5), registerHeading(r));

    // A start in October: a blank before the two-digit month.
    EXPECT_EQ(registerDateFormula(QDate(2017, 10, 5), QDate(2017, 10, 5)),
              "{Sp.DocDate} >= date( 2017, 10,05)and {Sp.DocDate} <= date( 2017, 10,05)");
}

TEST_F(TaxRegisterTest, LineKindsJoinTheLinesAndTestTheLineTax) {
    TaxRegisterRequest r = sales(kRegPurchaseLines);
    // The option names speak of sales, but the side decides what they select. On this purchase
    // request SalesReturn picks kinds 12, 81, 91 and 97, and the heading says Purchase return.
    r.option = RegisterOption::SalesReturn;
    // Type 7 is not compared as '7'. It becomes a test that the first two characters of the line's
    // PrdExt5 are blank.
    r.taxType = 7;  // "No tax"
    // A rate that is not a number counts as 0 in the formula, while the heading repeats the text
    // as typed: "= 0" in one and "@ abc %" in the other.
    r.rateText = QStringLiteral("abc");
    r.taxOnText = QStringLiteral("4");
    EXPECT_EQ(registerSelectionFormula(s, r),
              QStringLiteral("{Sp.DocDate} >= date( 2017,04,01)and {Sp.DocDate} <= date( 2018,03, "
                             "31) and {SP.SPId} = {SPDet.SPId} and {SP.DocId} In [12,81,91,97] and "
                             "{SP.NewId} = %1 and {SP.OldId} = %2 and {SPDet.Disc2Rate} = 0 and "
                             "Trim(Left({SPDet.PrdExt5},2)) = '' and {SP.AmtRct} = 4")
                  .arg(s.intSelNewId)
                  .arg(s.intSelOldId));
    r.actName = QStringLiteral("Ravi's Sales");
    EXPECT_EQ(registerHeading(r),
              "RptHead='No tax Tax Register Purchase return of Ravi's Sales From 01-Apr-2017 To "
              "31-Mar-2018 @ abc %'");
}

// QList equality depends on order, so these checks fix the order of the kinds as well as their
// values. The selection formula lists them in that same order, as in "In [12,81,91,97]".
TEST_F(TaxRegisterTest, OptionsSelectTheirOwnKindsAndTemplates) {
    EXPECT_EQ(registerDocumentKinds(kSideSales, RegisterOption::Sales), QList<int>{165});
    EXPECT_EQ(registerDocumentKinds(kSideSales, RegisterOption::CashMemo), QList<int>{5});
    EXPECT_EQ(registerDocumentKinds(kSideSales, RegisterOption::SalesAndCashMemo),
              (QList<int>{165, 5}));
    EXPECT_EQ(registerDocumentKinds(kSideSales, RegisterOption::SalesReturn),
              (QList<int>{11, 80, 90, 96, 142, 231}));
    EXPECT_EQ(registerDocumentKinds(kSidePurchase, RegisterOption::Sales), QList<int>{170});
    EXPECT_EQ(registerDocumentKinds(kSidePurchase, RegisterOption::SalesReturn),
              (QList<int>{12, 81, 91, 97}));

    // The kind and the two switches choose the template together. For kind 1 without products,
    // reverse moves the choice from RptTaxRegDt to RptTaxRegRGrpSum, while kind 2 without products
    // but with reverse uses RptTaxRegDt. The same file can therefore serve several combinations,
    // and a change to one template may reach more than one register.
    const struct {
        int kind;
        bool products, reverse;
        const char* name;
    } cases[] = {
        {1, true, true, "RptTaxRegDtPrdRGrp.rpt"}, {1, true, false, "RptTaxVOK.rpt"},
        {1, false, true, "RptTaxRegRGrpSum.rpt"},  {1, false, false, "RptTaxRegDt.rpt"},
        {2, true, true, "RptTaxRegDtPrdRGrp.rpt"}, {2, true, false, "RptTaxVOK23.rpt"},
        {2, false, true, "RptTaxRegDt.rpt"},       {3, false, true, "RptTaxVOK23.rpt"},
        {4, true, false, "RptTaxReg.rpt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(registerTemplate(c.kind, c.products, c.reverse), c.name) << c.kind;
        // Every template ships, and the run's data files and formulas fit it.
        EXPECT_TRUE(reportTemplateShipped(c.name)) << c.name;
    }
    // Cash memos carry no heading.
    TaxRegisterRequest r = sales();
    // For a cash memo the run has to leave key 5 out altogether. Storing an empty heading would
    // still make contains(5) true and fail the check.
    r.option = RegisterOption::CashMemo;
    EXPECT_TRUE(registerHeading(r).isEmpty());
    EXPECT_FALSE(BuildTaxRegisterRun(s, r).formulas.contains(5));
}

TEST_F(TaxRegisterTest, TheOkCommandChecksBeforeItLooksUpOrRuns) {
    ReportRunner runner;
    int lookups = 0;
    // Stands in for the reverse lookup and counts its calls without touching the request. The
    // rejected requests below all set reverse, so a count of 0 shows that the checks come before
    // the lookup.
    auto lookup = [&lookups](TaxRegisterRequest&) { ++lookups; };

    TaxRegisterRequest r = sales();
    r.reverse = true;
    // September to August runs backwards. Both dates lie within the year, so it is their order
    // that is refused.
    r.from = QDate(2017, 9, 1);
    r.to = QDate(2017, 8, 1);
    TaxRegisterOutcome out = RunTaxRegister(s, r, runner, prompter, lookup);
    EXPECT_FALSE(out.ran);
    EXPECT_EQ(lookups, 0);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "Invalid Date Entered.\rPlease Enter New Date");
    EXPECT_EQ(prompter.shown()[0].title, "Date Input Error");
    // Today lies outside the 2017-18 year: the pickers stay within it.
    EXPECT_EQ(out.from, FitDateToYear(s, QDate::currentDate()));
    // After a refused period both dates come back as the same day, today fitted into the year,
    // rather than the pair that was entered.
    EXPECT_EQ(out.to, out.from);

    // An empty name, one that climbs out of the folder and one with a folder in it all get the
    // same message, and the outcome asks for the focus to go back to the file name. The prompter
    // is cleared on each pass because it keeps what it has shown, and the checks compare its whole
    // list.
    for (const QString& name : {QString(), QStringLiteral("../r"), QStringLiteral("a/b")}) {
        prompter.clear();
        r = sales();
        r.reverse = true;
        r.output.destination = OutputDestination::File;
        r.output.fileName = name;
        out = RunTaxRegister(s, r, runner, prompter, lookup);
        EXPECT_FALSE(out.ran);
        EXPECT_TRUE(out.focusFileName);
        EXPECT_EQ(prompter.texts(), QStringList{"Please enter correct file name."})
            << name.toStdString();
        EXPECT_EQ(prompter.titles(), QStringList{"Validation message"});
    }
    // The counter has not been reset since the start, so this covers the date check and all three
    // file names.
    EXPECT_EQ(lookups, 0);

    // A period outside the year is fitted into it, with its message.
    prompter.clear();
    r = sales();
    // 1 January 2017 lies before the year's first day, so the start moves to 1 April 2017 and the
    // register still runs. A period outside the year is corrected, whereas a backwards one is
    // refused.
    r.from = QDate(2017, 1, 1);
    r.output.destination = OutputDestination::File;
    r.output.fileName = QStringLiteral("reg");
    out = RunTaxRegister(s, r, runner, prompter, lookup);
    EXPECT_EQ(out.from, QDate(2017, 4, 1));
    EXPECT_TRUE(out.ran);
}

TEST_F(TaxRegisterTest, ARegisterRunsToAFileAndSaysWhere) {
    // The amounts are picked to be told apart in the printed text: 10 x 100 = 1000.00 with 125.00
    // tax at 12.5 %, 1 x 50 = 50.00 at 4 %, and a purchase of 3 x 70 = 210.00.
    co.document(1, 165, QDate(2017, 5, 2), 101, {test::TaxLine(10, 100, "1", 12.5, 125)},
                {{"STaxType", "1"}, {"STaxRate", 12.5}});
    co.document(2, 165, QDate(2017, 6, 2), 101, {test::TaxLine(1, 50, "1", 4.0, 2)},
                {{"STaxType", "1"}, {"STaxRate", 4.0}});
    co.document(3, 170, QDate(2017, 6, 3), 101, {test::TaxLine(3, 70)});
    ReportRunner runner;
    // No tax type or account is set, which the heading words as "All taxes" and "All Account".
    TaxRegisterRequest r = sales();
    r.rateText = QStringLiteral("12.5");
    r.output.destination = OutputDestination::File;
    r.output.fileName = QStringLiteral("vatreg");
    const TaxRegisterOutcome out = RunTaxRegister(s, r, runner, prompter, {});
    ASSERT_TRUE(out.ran) << prompter.texts().join('|').toStdString();
    // The command puts the file in the data folder and adds ".Txt" to the name. The capital T
    // matters on a file system that tells case apart.
    const QString path = QDir(s.dataFolder()).filePath("vatreg.Txt");
    EXPECT_EQ(prompter.texts(), QStringList{"Report Transferd in " + path + " File Successfully."});
    EXPECT_EQ(prompter.titles(), QStringList{"Stock Transfer Out Report ( To File )"});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(
        text.contains("All taxes Tax Register Sales of All Account for the period from "
                      "01-Apr-2017 To 31-Mar-2018 @ 12.5 %"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("1000.00"));
    EXPECT_TRUE(text.contains("125.00"));
    // This looks for a substring, so a listed amount that merely ends in 50.00, such as 250.00,
    // would fail it too. Keep that in mind when changing the documents above.
    EXPECT_FALSE(text.contains("50.00"));   // the 4 % bill is not selected
    EXPECT_FALSE(text.contains("210.00"));  // nor the purchase
}

TEST_F(TaxRegisterTest, EveryTemplateRunsOnTheFixture) {
    co.document(1, 165, QDate(2017, 5, 2), 101, {test::TaxLine(10, 100, "1", 12.5, 125)});
    co.document(4, 170, QDate(2017, 5, 3), 101, {test::TaxLine(2, 30, "", 0.0, 0)});
    // Four kinds with two switches make 16 runs, including the combinations that the template
    // table above leaves out. A new runner for each keeps settings of one run from reaching the
    // next.
    for (int kind : {1, 2, 3, 4})
        for (bool products : {true, false})
            for (bool reverse : {true, false}) {
                TaxRegisterRequest r = sales(kind);
                r.withProducts = products;
                r.reverse = reverse;
                ReportRunner runner;
                BuildTaxRegisterRun(s, r).applyTo(runner);
                RenderedReport report;
                const ReportError e = runner.render(&report);
                EXPECT_FALSE(e.failed())
                    << kind << products << reverse << ": " << e.description.toStdString();
                // Odd kinds are sales and must show 10 x 100 = 1000.00. Even kinds are purchases
                // and must show 2 x 30 = 60.00.
                EXPECT_TRUE(report.lines().join('\n').contains(kind % 2 ? "1000.00" : "60.00"))
                    << kind << products << reverse;
            }
}

// Adds a small product tree with tax rates at its different levels. Products 1 and 2 are in group
// 20 under main group 300, products 3 and 4 in group 21 under main group 301. Two documents then
// sell or return products 1 to 3.
class ReverseLookupTest : public TaxRegisterTest {
  protected:
    void SetUp() override {
        TaxRegisterTest::SetUp();
        const int c = s.intSelNewId;
        execSql(s.cnMst,
                QStringLiteral("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId) VALUES "
                               "(20, ?, 300), (21, ?, 301)"),
                {c, c});
        execSql(s.cnMst,
                QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdGrpId) VALUES "
                               "(1, ?, 20), (2, ?, 20), (3, ?, 21), (4, ?, 21)"),
                {c, c, c, c});
        // Adds one rate row. What prd holds depends on def: a product for "1", a group for "2" and
        // a main group for "3". Rows have rate type "G" unless the caller passes another, as
        // product 2 does with "P".
        auto rate = [&](int id, long long prd, const char* date, int type, double taxRate,
                        const char* def, const char* rateType = "G") {
            execSql(s.cnMst,
                    QStringLiteral("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, "
                                   "RateDate, TaxType, TaxRate, DefType) VALUES (?, ?, ?, ?, ?, ?, "
                                   "?, ?)"),
                    {id, c, prd, rateType, QString::fromLatin1(date), type, taxRate,
                     QString::fromLatin1(def)});
        };
        // Product 1: its own rate is dated after the period's start; the group's counts.
        rate(1, 1, "2017-06-01", 1, 5.0, "1");
        // Dated on the first day of the period, so the lookup must accept a rate that starts on
        // that very day. Product 1's own rate of 1 June falls inside the period but is still
        // passed over.
        rate(2, 20, "2017-04-01", 1, 12.5, "2");
        // Product 2: a party-wise rate of its own.
        rate(3, 2, "2017-03-01", 2, 2.0, "1", "P");
        // Product 3: its own rate is 0, its group has none: the main group's.
        rate(4, 3, "2017-03-01", 1, 0.0, "1");
        // This rate dates from the year before, and it still applies because the lookup takes
        // definitions made before the period.
        rate(5, 301, "2016-04-01", 1, 4.0, "3");
        // Product 4 is not sold in the period.
        rate(6, 4, "2017-03-01", 1, 4.0, "1");
        // The sales bill of 10 April has two lines and the purchase return of 10 May has one. The
        // different months let a later test leave out the second document by ending its period in
        // April.
        co.document(1, 165, QDate(2017, 4, 10), 101, {test::TaxLine(1, 10), test::TaxLine(1, 10)});
        execSql(s.cnDat2, QStringLiteral("UPDATE SPDet SET PrdId = SrNo WHERE SPId = 1"));
        co.document(2, 12, QDate(2017, 5, 10), 101, {test::TaxLine(1, 10)});
        execSql(s.cnDat2, QStringLiteral("UPDATE SPDet SET PrdId = 3 WHERE SPId = 2"));
    }
    // Gives a run's rows as "type rate group" under the product's number. A second row for the
    // same product would replace the first, so the size counts products rather than rows.
    QMap<long long, QString> rowsOf(long long run) {
        QMap<long long, QString> out;
        QSqlQuery q =
            runQuery(s.cnWork,
                     QStringLiteral("SELECT PrdId, TaxType, TaxRate, PrdGrpId FROM TempTax "
                                    "WHERE TempId = ?"),
                     {run});
        while (q.next())
            out.insert(q.value(0).toLongLong(), QStringLiteral("%1 %2 %3")
                                                    .arg(q.value(1).toString())
                                                    .arg(q.value(2).toDouble())
                                                    .arg(q.value(3).toLongLong()));
        return out;
    }
};

TEST_F(ReverseLookupTest, FindsTheDefinitionLevelByLevel) {
    long long run = 0;
    // The answer has to be queued first, because the question is asked inside the lookup call.
    prompter.answer(MsgAnswer::Yes);
    ReverseTaxLookup(s, QDate(2017, 4, 1), QDate(2018, 3, 31), run, prompter).show(prompter);
    ASSERT_EQ(prompter.shown().size(), 1);
    // Three products, not four: product 4 has a rate but is on no document in the period.
    EXPECT_EQ(prompter.shown()[0].text, reverseLookupQuestion(3));
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(
        "You have asked to calculate in reverse fashion. \r\rThis is used when"));
    EXPECT_TRUE(prompter.shown()[0].text.endsWith(
        "for 3 products, and time taken will depend of the speed of computer.\rDo you want to "
        "continue?"));
    EXPECT_EQ(prompter.shown()[0].title, "It may take some time");
    EXPECT_EQ(prompter.shown()[0].buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_NE(run, 0);
    // Product 1 takes 12.5 from group 20, product 2 its own type 2 at 2, and product 3 the 4 of
    // main group 301, because its own rate is 0. The last number is the product's group, also
    // where the rate came from the main group.
    const QMap<long long, QString> expected = {{1, "1 12.5 20"}, {2, "2 2 20"}, {3, "1 4 21"}};
    EXPECT_EQ(rowsOf(run), expected);
    // The window's close takes its rows with it.
    DeleteReverseTaxRun(s, run).show(prompter);
    EXPECT_TRUE(rowsOf(run).isEmpty());
}

TEST_F(ReverseLookupTest, NoLeavesTheRunEmptyAndRunsKeepEachOthersRows) {
    long long first = 0;
    prompter.answer(MsgAnswer::Yes);
    ReverseTaxLookup(s, QDate(2017, 4, 1), QDate(2018, 3, 31), first, prompter).show(prompter);
    ASSERT_EQ(rowsOf(first).size(), 3);

    // A second copy of the program on the same data folder runs its own lookup.
    std::unique_ptr<Session> other = co.data.newSession();
    // The second session needs its own connections and the same company and year before it can
    // look up the same documents.
    other->OpenSystemConnections();
    SelectCompanyYear(*other, s.intSelNewId, s.intSelOldId);
    long long second = 0;
    prompter.answer(MsgAnswer::Yes);
    // Ending on 30 April leaves out the return of 10 May and with it product 3, hence two rows
    // instead of three. Both runs are read through the first session, so they do share one TempTax
    // and are kept apart by TempId.
    ReverseTaxLookup(*other, QDate(2017, 4, 1), QDate(2017, 4, 30), second, prompter)
        .show(prompter);
    EXPECT_NE(second, first);
    EXPECT_EQ(rowsOf(second).size(), 2);
    EXPECT_EQ(rowsOf(first).size(), 3);

    // No: the first window's rows go, the other's stay.
    prompter.answer(MsgAnswer::No);
    // The lookup takes the run number by reference and may change it. Keeping the old number lets
    // the test check that no rows are left under either one.
    const long long before = first;
    ReverseTaxLookup(s, QDate(2017, 4, 1), QDate(2018, 3, 31), first, prompter).show(prompter);
    EXPECT_TRUE(rowsOf(first).isEmpty());
    EXPECT_TRUE(rowsOf(before).isEmpty());
    EXPECT_EQ(rowsOf(second).size(), 2);

    // A period without documents asks nothing.
    prompter.clear();
    // The number passed in still has two rows from April. After the call nothing may be left under
    // the number it holds, even though no question was asked.
    ReverseTaxLookup(*other, QDate(2018, 1, 1), QDate(2018, 1, 31), second, prompter)
        .show(prompter);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_TRUE(rowsOf(second).isEmpty());
    DeleteReverseTaxRun(*other, second).show(prompter);
}

TEST_F(ReverseLookupTest, TheRateWiseRegisterReadsItsOwnRun) {
    long long run = 0;
    prompter.answer(MsgAnswer::Yes);
    ReverseTaxLookup(s, QDate(2017, 4, 1), QDate(2018, 3, 31), run, prompter).show(prompter);
    TaxRegisterRequest r = sales(kRegSalesLines);
    r.reverse = true;
    // Ties the register to the lookup's rows. The number reaches the template as formula 6, in
    // quotes, so that rows of other runs in TempTax stay out of the report.
    r.taxRun = run;
    ReportRunner runner;
    const ReportRunSettings settings = BuildTaxRegisterRun(s, r);
    EXPECT_EQ(settings.formulas.value(6), QStringLiteral("TempId= '%1'").arg(run));
    settings.applyTo(runner);
    RenderedReport report;
    ASSERT_FALSE(runner.render(&report).failed());
    const QString text = report.lines().join('\n');
    // 12.50 and 2.00 are the rates found for products 1 and 2, the two on the sales bill. Product
    // 3 is on a purchase return, so this sales register is not asked for its rate.
    EXPECT_TRUE(text.contains("12.50")) << text.toStdString();
    EXPECT_TRUE(text.contains("2.00")) << text.toStdString();
}

}  // namespace
}  // namespace hal::tax
