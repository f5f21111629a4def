// The standard summary tax report and the RG-1 listing: headings, columns by
// the stored choice, document figures by rate class, total rows, and that a
// report writes nothing.
#include <gtest/gtest.h>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "core/values.h"
#include "shown_after.h"
#include "tax/tax_custom.h"
#include "tax/tax_detail.h"
#include "tax/tax_summary.h"
#include "tax_fixture.h"

namespace hal::tax {
namespace {

// The two accounts SetUp opens. Documents name them by these ids, as their party or, for the
// purchases of kind 1 below, in the header's Act2Id.
constexpr long long kAcme = 101;
constexpr long long kBeta = 102;

// The texts a row shows in its further columns, figures written out.
QStringList shown(const ListRow& row) {
    // The first text is the row's own, the serial number, and is dropped. Index n here is
    // therefore column n + 1 of the view, which matters when comparing with boldCells, whose
    // numbers count that first column.
    return ListViewModel::texts(row).mid(1);
}

// Each test gets a fresh company, since gtest builds a new fixture object for every test. The
// derived fixtures further down share its accounts, prompter and message handling.
class TaxSummaryTest : public ::testing::Test {
  protected:
    test::TaxCompany co;
    // Session and prompter are references into co, so co has to stay declared before them: members
    // are initialised in the order of declaration.
    Session& s = *co.session;
    ScriptedPrompter& prompter = co.data.prompter();

    // ACME has both tax numbers and BETA STORES has none, so that rows can be checked with the
    // numbers filled and with them empty.
    void SetUp() override {
        co.account(kAcme, QStringLiteral("ACME"), QStringLiteral("LST-9"), QStringLiteral("CST-4"));
        co.account(kBeta, QStringLiteral("BETA STORES"));
    }

    // A party of 0 stands for all parties. The default period is one financial year, 1 April to 31
    // March. Any other party id is sent with the name ACME, so a test that looks at the heading
    // should pass kAcme.
    TaxListReport run(int option, long long party = 0, bool rg1 = false,
                      QDate from = QDate(2017, 4, 1), QDate to = QDate(2018, 3, 31)) {
        SummaryRequest r{from, to, option, party, party ? QStringLiteral("ACME") : QString(), rg1};
        // The last argument leaves out the market charges; EveryColumnChosenGivesTheWholeDesign
        // builds the reports both ways.
        return asShown(BuildSummaryReport(s, r, false));
    }
    // The report as the window takes it: what the fill told, shown first.
    TaxListReport asShown(TaxListReport r) {
        // Building a report only collects its messages in told. They reach the prompter here, so
        // the checks on prompter.texts() depend on reports passing through this method.
        r.told.show(prompter);
        return r;
    }
    static QStringList captions(const TaxListReport& r) {
        QStringList out;
        // Hidden columns are counted too, so the list begins with "Sr.No.", and a rate with a
        // basic and a value column gives its caption twice.
        for (const ListColumn& c : r.view.columns) out << c.caption;
        return out;
    }
    // The cell of a row under the column with that caption and sub-heading.
    static QString cell(const TaxListReport& r, int row, const QString& caption,
                        const QString& sub = {}) {
        for (int c = 1; c < r.view.columns.size(); ++c)
            if (r.view.columns[c].caption == caption &&
                (sub.isEmpty() || ListViewModel::cell(r.view.rows[1], c) == sub))
                return ListViewModel::cell(r.view.rows[row], c);
        ADD_FAILURE() << "no column " << caption.toStdString();
        return {};
    }
};

TEST_F(TaxSummaryTest, HeadingsNameTheOptionPartyAndPeriod) {
    // One request is changed step by step, so each heading below differs from the one before it by
    // the fields just set.
    SummaryRequest r{QDate(2017, 4, 1),      QDate(2017, 6, 30),
                     kPurchaseReturn,        kAcme,
                     QStringLiteral("ACME"), false};
    EXPECT_EQ(summaryHeading(r),
              "Tax Summery Report of Purchase Return Of ACME From :- 01-Apr-2017  TO :- "
              "30-Jun-2017");
    // The RG-1 heading names neither option nor party, although both are still set in the request.
    r.rg1 = true;
    EXPECT_EQ(summaryHeading(r), "RG-1 Report From :- 01-Apr-2017  TO :- 30-Jun-2017");
    r.rg1 = false;
    // The id decides whether a party is named: partyName still holds ACME here, yet " Of ACME"
    // disappears from the heading.
    r.partyId = 0;
    r.optType = kSalesAll;
    EXPECT_EQ(summaryHeading(r),
              "Tax Summery Report of Sales From :- 01-Apr-2017  TO :- 30-Jun-2017");
}

TEST_F(TaxSummaryTest, NoStoredChoiceSaysSoAndListsNothing) {
    // The choice of columns is stored in this table; emptying it leaves the table readable but
    // without a choice, which is a different case from a failed read.
    execSql(s.cnDat2, QStringLiteral("DELETE FROM TaxDetails"));
    const TaxListReport r = run(kSalesAll);
    EXPECT_TRUE(r.noColumnChoice);
    EXPECT_TRUE(r.view.columns.isEmpty());
    EXPECT_TRUE(r.view.rows.isEmpty());
    // Comparing the whole list also proves that the message is shown once.
    EXPECT_EQ(prompter.texts(), QStringList{kNoColumnChoiceMessage});
    EXPECT_EQ(prompter.titles(), QStringList{"Information Message"});
}

TEST_F(TaxSummaryTest, ColumnsFollowTheChoiceOptionAndRates) {
    // The four rates belong to the rate classes by position, whatever the column names say:
    // Vat4Bas takes the first rate and is headed "12.5%", Vat5Val takes the empty second one and
    // is headed by a bare "%". MFee is ticked but gets no column in either list, both built
    // without the market charges.
    co.choose(
        {"DocDate", "BillNo", "BillNoNew", "BillDate", "Vat4Bas", "Vat5Val", "MFee", "NetAmt"},
        {12.5, QVariant(), 5.0, 4.0});
    // BillNoNew and BillDate are ticked as well, but they appear for the purchase option below and
    // not for sales.
    EXPECT_EQ(captions(run(kSalesAll)),
              (QStringList{"Sr.No.", "Date", "Doc No", "12.5%", "%", "Net Amount"}));
    const TaxListReport purchase = run(kPurchaseManufacturing);
    EXPECT_EQ(captions(purchase), (QStringList{"Sr.No.", "Date", "Doc No", "Bill No", "Bill Date",
                                               "12.5%", "%", "Net Amount"}));
    // The serial column is hidden by a width of zero rather than left out, so column numbers still
    // count it.
    EXPECT_EQ(purchase.view.columns[0].width, 0.0);
    // Row 0 holds the sub-headings, which tell the basic column of a rate from its value column.
    // Columns without one get a single blank, not an empty text.
    EXPECT_EQ(shown(purchase.view.rows[0]),
              (QStringList{" ", " ", " ", " ", "Basic", "Value", "Value"}));
}

TEST_F(TaxSummaryTest, Rg1ListsSalesInvoicesOfEveryPartyAndKeepsTheStoredChoice) {
    // This choice has no Party, quantity or excise column, so the columns found below can only be
    // RG-1's own.
    co.choose({"DocDate", "NetAmt"}, {4.0, 5.0, 12.5, 0.0});
    // A line is given as quantity, rate, type, tax rate, tax value and further fields by name.
    // Here 10 x 100 makes the basic 1000.00, with the duty and both cesses set apart from it.
    co.document(1, 165, QDate(2017, 5, 2), kAcme,
                {{10,
                  100,
                  "1",
                  0.0,
                  0,
                  {{"EDRate", 12.5}, {"EDVal", 125}, {"ECessVal", 2.5}, {"HECessVal", 1.25}}}});
    co.document(2, 165, QDate(2017, 5, 3), kBeta, {{4, 50}});
    // Kind 2 is a sale to the custom report, but it gets no row in RG-1. Were it taken, the total
    // quantity would be 15.00 instead of 14.00.
    co.document(3, 2, QDate(2017, 5, 4), kAcme, {{1, 10}});
    // The party is passed on purpose: RG-1 ignores it and still lists BETA STORES.
    const TaxListReport r = run(kSalesAll, kAcme, true);
    // The tag is the heading followed by a tilde.
    EXPECT_EQ(r.view.tag, "RG-1 Report From :- 01-Apr-2017  TO :- 31-Mar-2018~");
    EXPECT_EQ(captions(r), (QStringList{"Sr.No.", "Bill No", "Bill Date", "Party", "Total Qty",
                                        "Excise Duty", "Excise Duty", "Ecess", "HSE Cess"}));
    // ASSERT rather than EXPECT, because the lines below index the rows and would run past the end
    // of a shorter list.
    ASSERT_EQ(r.view.rows.size(), 4);  // sub-headings, two invoices, total
    EXPECT_EQ(shown(r.view.rows[1]), (QStringList{"T/1", "02-May-2017", "ACME", "10.00", "1000.00",
                                                  "125.00", "2.50", "1.25"}));
    EXPECT_EQ(shown(r.view.rows[2]).at(2), "BETA STORES");
    // Quantities add to 10 + 4 = 14 and basics to 1000 + 4 x 50 = 1200. The second invoice has no
    // excise, so duty and cesses equal those of the first.
    EXPECT_EQ(shown(r.view.rows[3]),
              (QStringList{" ", " ", " ", "14.00", "1200.00", "125.00", "2.50", "1.25"}));
    // Read back from the table, not from the report: RG-1 shows a Party column, but that must not
    // turn into a stored tick, nor may the rates change.
    const std::optional<TaxColumnChoice> stored =
        shownRead(prompter, [&](WriteResult& st) { return ReadTaxDetails(s.cnDat2, {}, st); });
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->chosen("DocDate"));
    EXPECT_FALSE(stored->chosen("Party"));
    EXPECT_EQ(stored->rates[2].toDouble(), 12.5);
}

TEST_F(TaxSummaryTest, PartyRowsAndTotalsOfAPurchaseReturnPeriod) {
    // No rates are given, as none of these columns belongs to a rate class.
    co.choose({"DocDate", "BillNo", "Party", "LSTNo", "CSTNo", "AddRate", "AddVal1", "ExciseDPer",
               "NetAmt"});
    // Excise rates of 10, 12 and 14 make the average of 12.00 in the total row differ from the sum
    // of 36.
    for (int i = 0; i < 3; ++i)
        co.document(10 + i, 12, QDate(2017, 6, 10 + i), kAcme,
                    {{1, 100, "3", 0.0, 0, {{"EDRate", 10 + 2 * i}, {"Add1Val", 7}}}});
    // Same kind and period but another party. If the party filter let it through, the net total
    // would be 1299.00.
    co.document(20, 12, QDate(2017, 6, 11), kBeta, {{1, 999}});
    const TaxListReport r = run(kPurchaseReturn, kAcme);
    // Sub-headings, three documents and the total.
    ASSERT_EQ(r.view.rows.size(), 5);
    EXPECT_EQ(r.view.rows[1].text, "1");
    // The 7.00 of Add1Val has its own column but is no part of the net, which stays at 1 x 100.
    EXPECT_EQ(shown(r.view.rows[1]), (QStringList{"10-Jun-2017", "T/10", "ACME", "LST-9", "CST-4",
                                                  "0.00", "7.00", "10.00", "100.00"}));
    EXPECT_EQ(r.view.rows[4].text, "Total");
    EXPECT_TRUE(r.view.rows[4].bold);
    // Add Rate and Add Value always total 0.00; the excise rate is averaged.
    EXPECT_EQ(shown(r.view.rows[4]),
              (QStringList{" ", " ", " ", " ", " ", "0.00", "0.00", "12.00", "300.00"}));
    // These are column numbers with the hidden serial column as 0, so 6 to 9 are the last four
    // texts of the total row, its figures.
    EXPECT_EQ(r.boldCells[4], (QList<int>{6, 7, 8, 9}));
    // Counts the documents listed, without the sub-heading and total rows.
    EXPECT_EQ(r.documents, 3);
}

TEST_F(TaxSummaryTest, APeriodWithoutDocumentsGetsAZeroTotalRow) {
    co.choose({"DocDate", "ExciseDPer", "Vat4Bas", "NetAmt"});
    // The average of the excise rate has no documents to divide by here and must come out as 0.00.
    const TaxListReport r = run(kCashMemo);
    ASSERT_EQ(r.view.rows.size(), 2);
    EXPECT_EQ(shown(r.view.rows[1]), (QStringList{" ", "0.00", "0.00", "0.00"}));
    // An empty period is an ordinary result and tells the user nothing, unlike a missing choice of
    // columns.
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// Where a line's amount and tax go: the VAT pairs by rate class (half the
// class rate from 1 July 2017), the CST pair, the zero-rate basis.
TEST(SummaryLineTest, LinesLandInTheirRateClass) {
    // The order is that of the stored rates, and it binds each rate to its pair of figures: first
    // vat4, second vat5, third vat12.
    const RateClasses classes{{4.0, 5.0, 12.5, 0.0}};
    struct Case {
        const char* what;
        QDate date;
        const char* ext;
        double disc2Rate, rate;
        // Pointers to members let each case name the two figures its line must reach, so one loop
        // can check them all.
        double SummaryFigures::*base;
        double SummaryFigures::*tax;
    };
    // From 1 July 2017 a line's rate is compared with half the class rate: 6.25 is 12.5 / 2 and
    // 2.5 is 5 / 2. Type "3" counts from then on, while before that date it lands in no class, as
    // the last check shows. A blank type goes to the rate classes when the line has a second
    // discount. 14.5 matches no class and falls to the others.
    const Case cases[] = {
        {"second discount, no type", QDate(2017, 5, 1), "", 5, 4, &SummaryFigures::vat4Bas,
         &SummaryFigures::vat4Val},
        {"VAT before GST at full rate", QDate(2017, 6, 15), "1", 0, 12.5, &SummaryFigures::vat12Bas,
         &SummaryFigures::vat12Val},
        {"GST at half rate", QDate(2017, 7, 1), "1", 0, 6.25, &SummaryFigures::vat12Bas,
         &SummaryFigures::vat12Val},
        {"GST, any type", QDate(2017, 8, 1), "3", 0, 2.5, &SummaryFigures::vat5Bas,
         &SummaryFigures::vat5Val},
        {"rate of no class", QDate(2017, 5, 1), "1", 0, 14.5, &SummaryFigures::vatOthBas,
         &SummaryFigures::vatOthVal},
        {"CST at 2%", QDate(2017, 5, 1), "2", 0, 2, &SummaryFigures::cstBas,
         &SummaryFigures::cstVal},
        {"CST at 0%", QDate(2017, 5, 1), "2", 0, 0, &SummaryFigures::cstBas,
         &SummaryFigures::cstVal},
    };
    for (const Case& c : cases) {
        SummaryLine line;
        line.docDate = c.date;
        line.qty = 10;
        // The third decimal shows whether the product is rounded or the rate: a rate first rounded
        // to 100.01 would give 1000.10.
        line.rate = 100.005;  // 1000.05 to the paisa
        line.prdExt5 = QString::fromLatin1(c.ext);
        line.disc2Rate = c.disc2Rate;
        line.taxRate = c.rate;
        line.taxVal = 12.34;
        SummaryFigures doc;
        AddSummaryLine(doc, line, classes);
        // The header amounts come after the lines. The first two are added, the next two taken off
        // and the last added with its sign: 1000.05 + 12.34 + 1 + 2 - 0.5 - 0.25 - 0.14 = 1014.50.
        FinishSummaryDocument(doc, {1, 2, 0.5, 0.25, -0.14});
        // The case's text is printed on failure, as the loop would otherwise not tell which line
        // went astray.
        EXPECT_EQ(FormatAmount(doc.*c.base, 0), "1000.05") << c.what;
        EXPECT_EQ(FormatAmount(doc.*c.tax, 0), "12.34") << c.what;
        EXPECT_EQ(FormatAmount(doc.netAmt, 0), "1014.50") << c.what;
    }
    // A line outside every VAT and CST class still counts in the net.
    SummaryLine lst;
    lst.docDate = QDate(2017, 5, 1);
    lst.qty = 1;
    lst.rate = 50;
    lst.prdExt5 = QStringLiteral("3");
    lst.taxRate = 5;
    lst.taxVal = 2.5;
    SummaryFigures doc;
    // The net grows with each line, so it can be read here without finishing the document: 50 +
    // 2.50.
    AddSummaryLine(doc, lst, classes);
    EXPECT_EQ(FormatAmount(doc.netAmt, 0), "52.50");
    // An exact comparison is fine for this double, since nothing may have been added to it.
    EXPECT_EQ(doc.vatOthBas, 0);
}

TEST_F(TaxSummaryTest, AReportWritesNothing) {
    co.choose({"Vat4Bas", "Vat4Val", "NetAmt"}, {4.0, 5.0, 12.5, 0.0});
    // A line without a type but with a second discount is counted as VAT at 4%. The report has to
    // work that out in memory and leave the stored blank type alone.
    co.document(1, 165, QDate(2017, 5, 2), kAcme,
                {{2, 250, "", 4.0, 20, {{"Disc2Rate", 5}, {"Disc2Val", 25}}}});
    // All types are joined into one text for comparison; quote() keeps an empty text apart from
    // NULL, which group_concat would otherwise skip.
    const QString before = GetSqlText(s.cnDat2, "SELECT group_concat(quote(PrdExt5)) FROM SPDet",
                                      {}, test::ShownAfter(prompter).told());
    const TaxListReport r = run(kSalesAll);
    // The second discount of 25 is not taken off the basic: 2 x 250 = 500.00, and with the tax
    // 520.00.
    EXPECT_EQ(shown(r.view.rows[1]), (QStringList{"500.00", "20.00", "520.00"}));
    EXPECT_EQ(GetSqlText(s.cnDat2, "SELECT group_concat(quote(PrdExt5)) FROM SPDet", {},
                         test::ShownAfter(prompter).told()),
              before);
}

TEST_F(TaxSummaryTest, AFailedSaveKeepsTheStoredChoice) {
    co.choose({"DocDate", "Party"}, {4.0, 5.0, 12.5, 0.0});
    // With a column missing the save cannot complete, while the table and its row can still be
    // read. That allows the check that a failed save leaves the earlier row whole.
    ASSERT_TRUE(execSql(s.cnDat2, QStringLiteral("ALTER TABLE TaxDetails DROP COLUMN Levi")));
    TaxColumnChoice other;
    // A tick the stored choice lacks, so that a partly written row would be noticed.
    other.set("NetAmt", 1);
    EXPECT_FALSE(SaveTaxDetails(s.cnDat2, other).ok);
    const std::optional<TaxColumnChoice> stored =
        shownRead(prompter, [&](WriteResult& st) { return ReadTaxDetails(s.cnDat2, {}, st); });
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->chosen("Party"));
    EXPECT_FALSE(stored->chosen("NetAmt"));
}

// The text summary reads the choice for every page through one prepared
// statement: each read sees the table as it is then, and a read after the
// table is gone fails with the message of any other failed read.
TEST_F(TaxSummaryTest, EveryReadOfTheChoiceSeesTheTableAsItIsThen) {
    co.choose({"DocDate", "Party"}, {4.0, 5.0, 12.5, 0.0});
    // One result serves all the reads: it stays ok over the first two and is turned to failed by
    // the third.
    WriteResult st;
    std::optional<TaxColumnChoice> read =
        ReadTaxDetails(s.cnDat2, QStringLiteral("(Loading) "), st);
    ASSERT_TRUE(read);
    // The flags are keyed by the column name in lower case, though the table has it as Levi.
    EXPECT_TRUE(read->flags.contains(QStringLiteral("levi")));
    // Changing the table between two reads shows that the set of columns is taken anew each time
    // and not remembered from the first read.
    ASSERT_TRUE(execSql(s.cnDat2, QStringLiteral("ALTER TABLE TaxDetails DROP COLUMN Levi")));
    read = ReadTaxDetails(s.cnDat2, QStringLiteral("(Loading) "), st);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->flags.contains(QStringLiteral("levi")));
    EXPECT_TRUE(read->chosen("Party"));
    // The rates must still be found in their places after a column has gone.
    EXPECT_EQ(read->rates[2].toDouble(), 12.5);
    EXPECT_TRUE(st.ok);

    ASSERT_TRUE(execSql(s.cnDat2, QStringLiteral("DROP TABLE TaxDetails")));
    read = ReadTaxDetails(s.cnDat2, QStringLiteral("(Loading) "), st);
    // No value means that the read failed or that no choice is stored; the result tells the two
    // apart.
    EXPECT_FALSE(read);
    EXPECT_FALSE(st.ok);
    // The caller's prefix comes first, then the error number and SQLite's own text.
    EXPECT_EQ(st.message(), QStringLiteral("(Loading) 1 no such table: TaxDetails"));
}

}  // namespace
}  // namespace hal::tax

namespace hal::tax {
namespace {

// The custom report has no sub-heading row: row 0 is already the first document, and the last row
// is the total.
class TaxCustomTest : public TaxSummaryTest {
  protected:
    // A rate of -1 means that no rate was asked for. 0 is a real rate and selects lines, so it
    // cannot serve as the blank.
    TaxListReport custom(const QString& type, double per = -1, bool excise = false) {
        CustomRequest r;
        r.from = QDate(2017, 4, 1);
        r.to = QDate(2018, 3, 31);
        r.optType = kSalesAll;
        r.exciseLayout = excise;
        r.taxType = type;
        r.taxPer = per;
        return asShown(BuildCustomReport(s, r));
    }
    void twoDocuments() {
        // A: a VAT line, then a CST line (last by SrNo); B: its last line VAT at 12.5.
        co.document(1, 165, QDate(2017, 5, 2), kAcme,
                    {{4, 100, "1", 5.0, 40.0}, {1, 50, "2", 2.0, 1.0}},
                    {{"AddOthVal", 10}, {"DiscVal", 5}, {"RoundUp", 0.5}, {"STaxRate", 12.5}});
        co.document(2, 165, QDate(2017, 5, 3), kBeta,
                    {{1, 20, "2", 2.0, 0.4}, {2, 100, "1", 12.5, 25.0, {{"EDVal", 8}}}});
    }
};

TEST_F(TaxCustomTest, TheTaxLayoutListsTheDocumentsOfTheTypeAndTotalsThem) {
    twoDocuments();
    // The last line of a document decides whether it gets a row under a type. B ends in VAT and is
    // listed; A ends in CST and is not.
    const TaxListReport vat = custom("1");
    ASSERT_EQ(vat.view.rows.size(), 2);
    // B: 20.00 + 0.40 + 200.00 + 8.00 + 25.00.
    EXPECT_EQ(shown(vat.view.rows[0]), (QStringList{"03-May-2017", "T/2", "", "", "BETA STORES", "",
                                                    "", "VAT", "12.5", "25.00", "253.40"}));
    // The total is over every document: A, whose last line is CST, gets no
    // row, yet its VAT line's 40.00 and its bill amount count.
    EXPECT_EQ(shown(vat.view.rows[1]),
              (QStringList{"Total", "", "", "", "", "", "", "", "", "65.00", "749.90"}));
    // "Total" stands in column 1, as the serial column before it is hidden, and is bold along with
    // the two amounts.
    EXPECT_EQ(vat.boldCells[1], (QList<int>{1, 10, 11}));

    const TaxListReport all = custom("All Tax");
    // Without a type both documents get their rows, but the bill total stays at 496.50 + 253.40 =
    // 749.90.
    ASSERT_EQ(all.view.rows.size(), 3);
    // A: 400.00 + 40.00 + 50.00 + 1.00 + 10.00 + 0.50 - 5.00.
    EXPECT_EQ(shown(all.view.rows[0]).mid(4),
              (QStringList{"ACME", "LST-9", "CST-4", "CST", "2", "41.00", "496.50"}));
    EXPECT_EQ(shown(all.view.rows[2]).mid(9), (QStringList{"66.40", "749.90"}));
    // LST: no row, the total row only; no line is of its type, the bills count.
    const TaxListReport lst = custom("3");
    // A type that no line has still gives the total row.
    ASSERT_EQ(lst.view.rows.size(), 1);
    EXPECT_EQ(shown(lst.view.rows[0]).mid(9), (QStringList{"0.00", "749.90"}));
}

TEST_F(TaxCustomTest, TheExciseLayoutListsEveryDocumentAndARateReadsTheHeaderRate) {
    twoDocuments();
    // A purchase inside the period, there to show that the excise layout keeps to the kinds of its
    // option.
    co.document(3, 1, QDate(2017, 5, 4), 3, {{1, 10, "4"}}, {{"Act2Id", kAcme}});
    const TaxListReport excise = custom("Excise", -1, true);
    ASSERT_EQ(excise.view.rows.size(), 3);  // kind 1 is no sale
    // 220.00 is B's two lines before tax, 20 + 200, and 8.00 the duty of its second line.
    EXPECT_EQ(shown(excise.view.rows[1]).mid(7),
              (QStringList{"220.00", "8.00", "0.00", "0.00", "253.40"}));
    // 12.5: every line of A (its header rate), and B's 12.5 line alone.
    const TaxListReport rate = custom("All Tax", 12.5);
    ASSERT_EQ(rate.view.rows.size(), 3);
    // B's line at 2% is left out of the bill amount too: 200 + 8 + 25 = 233.00, not 253.40.
    EXPECT_EQ(shown(rate.view.rows[1]).mid(9), (QStringList{"25.00", "233.00"}));
    // A rate that matches nothing brings the bill total to zero as well, whereas an unmatched type
    // above kept it at 749.90.
    EXPECT_EQ(shown(custom("All Tax", 7).view.rows.last()).mid(9), (QStringList{"0.00", "0.00"}));
}

TEST_F(TaxCustomTest, EachOptionTakesItsOwnKindsByTheDocumentDateInDocumentOrder) {
    const QDate in(2017, 5, 2);
    co.document(1, 2, in, kAcme, {{1, 10}});
    // Kinds the standard summary reads but this report does not.
    co.document(2, 228, in, kAcme, {{1, 10}});
    co.document(3, 259, in, kAcme, {{1, 10}});
    co.document(4, 263, in, kAcme, {{1, 10}});
    co.document(6, 231, in, kAcme, {{1, 10}});
    co.document(8, 229, in, kAcme, {{1, 10}});
    // Kind 142 is listed under all sales and under sales returns, so T/5 appears in both cases
    // below.
    co.document(5, 142, in, kAcme, {{1, 10}});
    // Purchases go by their document date, whatever the bill's date.
    co.document(7, 1, in, 3, {{1, 10}}, {{"BillDate", "2017-03-20"}, {"Act2Id", kAcme}});
    // The reverse of the one before: its bill date is inside the period, its document date is not,
    // and it must stay out.
    co.document(9, 6, QDate(2017, 3, 20), kAcme, {{1, 10}}, {{"BillDate", "2017-05-02"}});
    // One day after the end of the period.
    co.document(10, 2, QDate(2018, 4, 1), kAcme, {{1, 10}});
    // Two cash memos of one day, written in the other order.
    co.document(12, 5, QDate(2017, 4, 10), kAcme, {{1, 10}});
    co.document(11, 5, QDate(2017, 4, 10), kAcme, {{2, 10}});
    // The lists are in the expected order, first by date and then by number: the cash memos of
    // April come before the sales of May.
    const struct {
        int option;
        QStringList docNos;
    } cases[] = {
        {kSalesAll, {"T/11", "T/12", "T/1", "T/5"}},
        {kPurchaseAll, {"T/7"}},
        {kSalesReturn, {"T/5"}},
        {kCashMemo, {"T/11", "T/12"}},
        {kPurchaseReturn, {}},
    };
    for (const auto& c : cases) {
        CustomRequest r;
        r.from = QDate(2017, 4, 1);
        r.to = QDate(2018, 3, 31);
        r.optType = c.option;
        const TaxListReport report = asShown(BuildCustomReport(s, r));
        QStringList docNos, serials;
        // Stops before the last row, which is the total and has no document number.
        for (int i = 0; i + 1 < report.view.rows.size(); ++i) {
            docNos << shown(report.view.rows[i]).at(1);
            // The serial number is read from the full texts because shown() drops it.
            serials << ListViewModel::texts(report.view.rows[i]).at(0);
        }
        EXPECT_EQ(docNos, c.docNos) << c.option;
        // The last serial equals the number of rows, so the numbering has no gaps.
        if (!serials.isEmpty()) EXPECT_EQ(serials.last(), QString::number(serials.size()));
        // Holds for the purchase returns too, where the total is the sole row.
        EXPECT_EQ(shown(report.view.rows.last()).at(0), "Total") << c.option;
    }
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
}

TEST_F(TaxCustomTest, ARateReadsTheHeaderRateOrTheLinesRateAndKeepsTheWholeHeader) {
    // A: its tax on the lines only, header rate 0; B: header rate 5, one
    // line at 0 and one at 5, with an addition and a deduction on the bill.
    co.document(1, 2, QDate(2017, 5, 2), kAcme, {{1, 100, "1", 5.0, 5.0}, {2, 50, "1", 12.5, 12.5}},
                {{"STaxRate", 0}});
    co.document(2, 2, QDate(2017, 5, 3), kBeta, {{1, 10, "1", 0.0, 0.0}, {1, 100, "1", 5.0, 5.0}},
                {{"STaxRate", 5}, {"AddOthVal", 3}, {"DiscVal", 1}, {"RoundUp", 0.25}});
    // A line is taken when the header rate or its own rate is the one asked for, and the additions
    // and deductions then count in full. For B at 0 that makes 10 + 3 - 1 + 0.25 = 12.25.
    const struct {
        double per;
        QStringList a, b, total;  // Tax %, Tax Value, Bill Amount
    } cases[] = {
        // Blank: every line.
        {-1, {"12.5", "17.50", "217.50"}, {"5", "5.00", "117.25"}, {"22.50", "334.75"}},
        // 0: every line of A by its header; B's zero line, and B's whole header.
        {0, {"12.5", "17.50", "217.50"}, {"0", "0.00", "12.25"}, {"17.50", "229.75"}},
        // 5: A's 5% line; both of B's lines by its header rate.
        {5, {"5", "5.00", "105.00"}, {"5", "5.00", "117.25"}, {"10.00", "222.25"}},
    };
    for (const auto& c : cases) {
        const TaxListReport r = custom("All Tax", c.per);
        ASSERT_EQ(r.view.rows.size(), 3) << c.per;
        // From index 8 on come the rate, the tax and the bill amount. The total row has no rate,
        // hence index 9 below.
        EXPECT_EQ(shown(r.view.rows[0]).mid(8), c.a) << c.per;
        EXPECT_EQ(shown(r.view.rows[1]).mid(8), c.b) << c.per;
        EXPECT_EQ(shown(r.view.rows[2]).mid(9), c.total) << c.per;
    }
}

TEST_F(TaxCustomTest, AnExcisePurchaseNamesItsSupplier) {
    // The document's own party is 3, which is none of the accounts of SetUp; the supplier is found
    // through Act2Id.
    co.document(3, 1, QDate(2017, 5, 4), 3, {{1, 10, "4"}}, {{"Act2Id", kAcme}});
    CustomRequest r;
    r.from = QDate(2017, 4, 1);
    r.to = QDate(2018, 3, 31);
    r.optType = kPurchaseAll;
    r.exciseLayout = true;
    const TaxListReport report = asShown(BuildCustomReport(s, r));
    ASSERT_EQ(report.view.rows.size(), 2);
    EXPECT_EQ(shown(report.view.rows[0]).at(4), "ACME");
    EXPECT_EQ(report.view.columns[3].width, 1200.0);
}

}  // namespace
}  // namespace hal::tax

namespace hal::tax {
namespace {

// The detail report has a row for each line of a document, after a row of sub-headings and before
// the total.
class TaxDetailTest : public TaxSummaryTest {
  protected:
    TaxListReport detail(int option, long long party = 0) {
        SummaryRequest r{QDate(2017, 4, 1), QDate(2018, 3, 31), option, party, {}, false};
        return asShown(BuildDetailReport(s, r, false));
    }
};

TEST_F(TaxDetailTest, TheFirstRowCarriesTheHeaderAndTheNetAmount) {
    // The columns mix line fields with header fields, as the two are treated differently from a
    // document's second row on.
    co.choose({"BillNo", "Qty", "TaxType", "FDisc1Val", "FTaxType", "FooterAdd", "FooterLess",
               "RoundAmt", "NetAmt"});
    co.document(1, 165, QDate(2017, 5, 2), kAcme, {{2, 50, "1", 5.0, 5.0}, {2, 50, "2", 2.0, 5.0}},
                {{"DiscVal", 10},
                 {"STaxVal", 0},
                 {"AddOthVal", 3},
                 {"RoundUp", 0.2},
                 {"LessOthVal", 1},
                 {"STaxType", "10"}});
    const TaxListReport r = detail(kSalesAll);
    ASSERT_EQ(r.view.rows.size(), 4);
    // The net of the whole document: two lines of 105.00 make 210, then - 10 + 3 + 0.20 - 1 gives
    // 202.20.
    EXPECT_EQ(shown(r.view.rows[1]), (QStringList{"T/1", "2.00", "VAT", "10.00", "S.T.", "3.00",
                                                  "1.00", "0.20", "202.20"}));
    // Bold marks the net that covers the document, as opposed to that of a single line.
    EXPECT_EQ(r.boldCells[1], QList<int>{9});
    // Further rows repeat the document number but show the header amounts as zero, which keeps
    // them from being counted twice. Their net is the line's own.
    EXPECT_EQ(shown(r.view.rows[2]),
              (QStringList{"T/1", "2.00", "CST", "0.00", "", "0.00", "0.00", "0.00", "105.00"}));
    EXPECT_TRUE(r.boldCells[2].isEmpty());
    EXPECT_EQ(r.view.rows[3].text, "Total");
    // The net total is that of the document. Adding the two nets shown would give 307.20.
    EXPECT_EQ(shown(r.view.rows[3]),
              (QStringList{" ", "4.00", " ", "10.00", " ", "3.00", "1.00", "0.20", "202.20"}));
}

TEST_F(TaxDetailTest, NetAmountAndTotalsAddTheLinesUnroundedAndRoundOnce) {
    co.choose({"ExciseDBas", "NetAmt"});
    // 1.5 x 10.33 is 15.495 a line: shown 15.50, but the two make 30.99.
    co.document(1, 165, QDate(2017, 5, 2), kAcme, {{1.5, 10.33}, {1.5, 10.33}});
    const TaxListReport r = detail(kSalesAll);
    ASSERT_EQ(r.view.rows.size(), 4);
    EXPECT_EQ(shown(r.view.rows[1]), (QStringList{"15.50", "30.99"}));
    EXPECT_EQ(shown(r.view.rows[2]), (QStringList{"15.50", "15.50"}));
    // Adding the basics as shown would give 31.00, and adding the nets as shown 46.49.
    EXPECT_EQ(shown(r.view.rows[3]), (QStringList{"30.99", "30.99"}));
}

TEST_F(TaxDetailTest, BillColumnsForPurchasesAndTheSupplierOfAnExcisePurchase) {
    co.choose({"BillNoNew", "BillDate", "Party", "LSTNo", "NetAmt"});
    // Three texts for five ticked columns: both bill columns are missing for sales.
    EXPECT_EQ(shown(detail(kSalesAll).view.rows.last()), (QStringList{" ", " ", "0.00"}));
    // The blanks around the bill number are stored on purpose, since the report has to trim them.
    // There is no bill date, which must show as empty.
    co.document(1, 1, QDate(2017, 5, 2), 3, {{1, 10}}, {{"Act2Id", kAcme}, {"BillNo", " B-7 "}});
    co.document(2, 170, QDate(2017, 5, 3), kAcme, {{1, 20}}, {{"BillDate", "2017-05-01"}});
    co.document(3, 170, QDate(2017, 5, 3), kBeta, {{1, 30}});
    co.document(4, 5, QDate(2017, 5, 4), kBeta, {{1, 40}});
    const TaxListReport r = detail(kPurchaseAll, kAcme);
    // Both of ACME's purchases pass the party filter, one by Act2Id and one by the document's
    // party. The purchase of BETA STORES does not.
    ASSERT_EQ(r.view.rows.size(), 4);
    EXPECT_EQ(shown(r.view.rows[1]), (QStringList{"B-7", "", "ACME", "LST-9", "10.00"}));
    EXPECT_EQ(shown(r.view.rows[2]).mid(1, 2), (QStringList{"01-May-2017", "ACME"}));
    EXPECT_EQ(detail(kCashMemo).view.rows.size(), 3);
    EXPECT_EQ(detail(kSalesAll).view.rows.size(), 3);  // the cash memo among the sales
}

// Every box ticked, for a purchase option: the summary and the detail window
// with and without the market charges, the hidden "Sr.No." counted. The
// detail window shows either Hamali or the transport value in one place.
TEST_F(TaxDetailTest, EveryColumnChosenGivesTheWholeDesign) {
    QStringList all;
    // Taken from the list of boxes itself, so a newly added box is ticked here as well and changes
    // the counts below.
    for (const ColumnOptionBox& box : columnOptionBoxes()) all << box.column;
    co.choose(all, {4.0, 5.0, 12.5, 14.5});
    SummaryRequest r{QDate(2017, 4, 1), QDate(2018, 3, 31), kPurchaseAll, 0, {}, false};
    const auto captions = [](const TaxListReport& report) {
        QStringList out;
        for (const ListColumn& c : report.view.columns) out << c.caption;
        return out;
    };
    for (const bool market : {true, false}) {
        SCOPED_TRACE(market);
        const QStringList summary = captions(asShown(BuildSummaryReport(s, r, market)));
        const QStringList detail = captions(asShown(BuildDetailReport(s, r, market)));
        // The market charges are three columns of the summary. The detail window loses only two
        // without them, because a second Transport column takes the place of Hamali.
        EXPECT_EQ(summary.size(), market ? 48 : 45);
        EXPECT_EQ(detail.size(), market ? 49 : 47);
        EXPECT_EQ(detail.contains(QStringLiteral("Hamali")), market);
        EXPECT_EQ(detail.count(QStringLiteral("Transport")), market ? 1 : 2);
        EXPECT_EQ(summary.mid(0, 5),
                  (QStringList{"Sr.No.", "Date", "Doc No", "Bill No", "Bill Date"}));
        // The zero rate has a single column while each of the others has a basic and a value
        // column. The slice ends after the first column of the fourth rate.
        EXPECT_EQ(summary.mid(24, 8),
                  (QStringList{"TAX 0%", "4%", "4%", "5%", "5%", "12.5%", "12.5%", "14.5%"}));
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

}  // namespace
}  // namespace hal::tax
