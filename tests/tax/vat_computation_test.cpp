// The VAT computation statement: figures of a period by category, rate,
// CST and excise, to the paisa; the 75 rows of the list with the payable;
// the dot-matrix text file against its golden copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../printing/recording_canvas.h"
#include "tax/vat_computation.h"
#include "tax_fixture.h"

namespace hal::tax {
namespace {

// A line as the entry screens save it: no discount unless given.
test::TaxLine TaxLine(double qty, double rate, const char* type = "1", double taxRate = 0,
                      double taxVal = 0, QVariantMap more = {}) {
    // The map is taken by value, so the caller's own is untouched. A discount already in it is
    // read back and inserted again; otherwise 0.0 goes in.
    more.insert(QStringLiteral("Disc1Val"), more.value(QStringLiteral("Disc1Val"), 0.0));
    return test::TaxLine(qty, rate, type, taxRate, taxVal, more);
}

// The figures are tested at three stages that follow one another: computed from stored documents,
// laid out as a list, and written as text or printed.
class VatComputationTest : public ::testing::Test {
  protected:
    test::TaxCompany co;
    Session& s = *co.session;
    ScriptedPrompter& prompter = co.data.prompter();
    // Kept between calls of compute(), so that a test can read the failure count and the figures
    // of its latest run.
    VatComputation run;

    void SetUp() override { co.account(101, QStringLiteral("ACME")); }

    // The returned reference points into run, so a later call changes what it shows. Each call
    // starts from zero: the second one in the first test would otherwise count the sale twice.
    const VatFigures& compute(QDate from = QDate(2017, 4, 1), QDate to = QDate(2018, 3, 31)) {
        ComputeVatFigures(s, from, to, run).show(prompter);
        return run.figures;
    }
    static QVariantMap excise(double disc, double ed, double ecess, double hecess) {
        return {{"Disc1Val", disc}, {"EDVal", ed}, {"ECessVal", ecess}, {"HECessVal", hecess}};
    }
};

TEST_F(VatComputationTest, ASalesLineAddsItsVatBaseExciseAndCesses) {
    // The VAT base is the amount less discount plus duty and cesses: 1000 - 50 + 95 + 1.90 + 0.95
    // = 1047.85. The excise base stops at 950.00, and both cesses are based on the duty of 95.00.
    co.document(1, 165, QDate(2017, 5, 1), 101,
                {TaxLine(10, 100, "1", 4.0, 41.91, excise(50, 95, 1.90, 0.95))});
    // Kinds outside the lists add nothing.
    co.document(2, 228, QDate(2017, 5, 1), 101, {TaxLine(5, 100, "1", 4.0, 20)});
    co.document(3, 221, QDate(2017, 5, 1), 101, {TaxLine(5, 100, "1", 4.0, 20)});
    const VatFigures& f = compute();
    // Doubles are turned into Money before comparing, so the check is exact to the paisa and free
    // of binary fractions.
    EXPECT_EQ(Money::fromDouble(f.sal.vatBas[kVat4]), Money::fromPaise(104785));
    EXPECT_EQ(Money::fromDouble(f.sal.vatVal[kVat4]), Money::fromPaise(4191));
    EXPECT_EQ(Money::fromDouble(f.sal.exBas), Money::fromPaise(95000));
    EXPECT_EQ(Money::fromDouble(f.sal.exVal), Money::fromPaise(9500));
    EXPECT_EQ(Money::fromDouble(f.sal.eCessBas), Money::fromPaise(9500));
    EXPECT_EQ(Money::fromDouble(f.sal.heCessBas), Money::fromPaise(9500));
    EXPECT_EQ(Money::fromDouble(f.sal.eCessVal), Money::fromPaise(190));
    EXPECT_EQ(Money::fromDouble(f.sal.heCessVal), Money::fromPaise(95));
    EXPECT_EQ(Money::fromDouble(f.payable(kVat4)), Money::fromPaise(4191));
    // The purchase side stays empty; a sale must not leak into it.
    EXPECT_EQ(Money::fromDouble(f.pur.exBas), Money());
    EXPECT_TRUE(prompter.shown().isEmpty());

    // A sales return of 10.00 VAT at 4 % counts as one, and lowers the payable.
    co.document(4, 11, QDate(2017, 6, 1), 101, {TaxLine(1, 250, "1", 4.0, 10)});
    compute();
    EXPECT_EQ(Money::fromDouble(run.figures.salRet.vatVal[kVat4]), Money::fromPaise(1000));
    EXPECT_EQ(Money::fromDouble(run.figures.salRet.vatBas[kVat4]), Money::fromPaise(25000));
    // 41.91 of the sale less 10.00 of the return.
    EXPECT_EQ(Money::fromDouble(run.figures.payable(kVat4)), Money::fromPaise(3191));
}

TEST_F(VatComputationTest, LinesGoToTheirCategoryBucketAndPeriod) {
    // Dated on the first day of the period, which belongs to it. Type "11" is VAT like "1", and
    // the rates 5 and 14.5 share the bucket for other rates: 200 in base and 19.50 in tax.
    co.document(1, 170, QDate(2017, 4, 1), 101,
                {TaxLine(2, 500, "1", 12.5, 125), TaxLine(1, 100, "1", 5.0, 5),
                 TaxLine(1, 100, "11", 14.5, 14.5), TaxLine(1, 300, "2", 0.0, 0),
                 TaxLine(1, 200, "2", 2.0, 4), TaxLine(1, 40, "9", 0.0, 0)});
    // The last day of the period, which must be counted as well.
    co.document(2, 12, QDate(2018, 3, 31), 101, {TaxLine(1, 100, "1", 12.5, 12.5)});
    co.document(3, 142, QDate(2017, 7, 1), 101, {TaxLine(1, 100, "1", 0.0, 0)});
    co.document(4, 165, QDate(2018, 4, 1), 101, {TaxLine(1, 100, "1", 12.5, 12.5)});
    const VatFigures& f = compute();
    EXPECT_EQ(Money::fromDouble(f.pur.vatBas[kVat125]), Money::fromDouble(1000));
    EXPECT_EQ(Money::fromDouble(f.pur.vatVal[kVat125]), Money::fromDouble(125));
    EXPECT_EQ(Money::fromDouble(f.pur.vatBas[kVatOther]), Money::fromDouble(200));
    EXPECT_EQ(Money::fromDouble(f.pur.vatVal[kVatOther]), Money::fromDouble(19.5));
    EXPECT_EQ(Money::fromDouble(f.pur.cst0Bas), Money::fromDouble(300));
    // The CST line at 0% is counted twice by design, alone in cst0Bas and again here with the 2%
    // line: 300 + 200.
    EXPECT_EQ(Money::fromDouble(f.pur.cstBas), Money::fromDouble(500));
    EXPECT_EQ(Money::fromDouble(f.pur.cstVal), Money::fromDouble(4));
    // The excise base takes all six lines whatever their type, the one of type "9" included: 1000
    // + 100 + 100 + 300 + 200 + 40.
    EXPECT_EQ(Money::fromDouble(f.pur.exBas), Money::fromDouble(1740));
    EXPECT_EQ(Money::fromDouble(f.purRet.vatVal[kVat125]), Money::fromDouble(12.5));
    // 142 stays a sale; the line of April 2018 lies outside the period.
    EXPECT_EQ(Money::fromDouble(f.sal.vatBas[kVat0]), Money::fromDouble(100));
    EXPECT_EQ(Money::fromDouble(f.sal.vatVal[kVat125]), Money());
    EXPECT_EQ(Money::fromDouble(f.salRet.vatBas[kVat0]), Money());
    // No sales tax at this rate, less 125 on purchases, plus 12.50 on purchase returns. A payable
    // may be negative.
    EXPECT_EQ(Money::fromDouble(f.payable(kVat125)), Money::fromDouble(-112.5));
}

TEST_F(VatComputationTest, LinesAddUnroundedAndEachFigureIsRoundedOnceShown) {
    // 1.5 x 10.33 is 15.495 a line: two lines make 30.99, not 15.50 twice.
    co.document(1, 165, QDate(2017, 5, 1), 101,
                {TaxLine(1.5, 10.33, "1", 4.0, 0.62), TaxLine(1.5, 10.33, "1", 4.0, 0.62)});
    co.document(2, 170, QDate(2017, 5, 2), 101,
                {TaxLine(1.5, 10.33, "2", 0.0, 0), TaxLine(1.5, 10.33, "2", 0.0, 0),
                 TaxLine(1, 0.335, "1", 5.0, 0.02), TaxLine(1, 0.335, "1", 5.0, 0.02)});
    const VatStatement st = FillVatListView(compute());
    // Rows are numbered from 1 in this test, so 39 is view.rows[38]. The tests below index from 0.
    auto cells = [&st](int row) { return st.view.rows[row - 1].subItems; };
    EXPECT_EQ(cells(39), (QStringList{"30.99", "1.24"}));  // sales, 4 %
    EXPECT_EQ(cells(48), (QStringList{"30.99", "0.00"}));  // sales, excise
    EXPECT_EQ(cells(10), (QStringList{"30.99", "0.00"}));  // purchases, CST 0 %
    EXPECT_EQ(cells(11), (QStringList{"30.99", "0.00"}));  // purchases, all CST
    EXPECT_EQ(cells(7), (QStringList{"0.67", "0.04"}));    // 0.335 twice, not 0.34 twice
    EXPECT_EQ(cells(14), (QStringList{"31.66", "0.00"}));  // 30.99 + 0.67
    // Rows 72 to 75 are the payable by rate, with the tax in their first cell: 1.24 from sales at
    // 4%, and for the other rates 0 - 0.04.
    EXPECT_EQ(cells(73).value(0), "1.24");
    EXPECT_EQ(cells(75).value(0), "-0.04");
}

TEST_F(VatComputationTest, AMissingValueCostsOnlyItsAdditionsAndIsToldOnce) {
    co.document(1, 165, QDate(2017, 5, 1), 101,
                {TaxLine(1, 100, "1", 4.0, 4), TaxLine(1, 200, "1", 4.0, 8)});
    // NULL in both lines. Four additions per line need this value: the VAT base, the duty and the
    // two cess bases.
    execSql(s.cnDat2, QStringLiteral("UPDATE SPDet SET EDVal = NULL"));
    compute();
    EXPECT_EQ(Money::fromDouble(run.figures.sal.vatVal[kVat4]), Money::fromDouble(12));
    // The base gets nothing at all from such a line, not the amount without its duty.
    EXPECT_EQ(Money::fromDouble(run.figures.sal.vatBas[kVat4]), Money());
    // The excise base does not need the duty, so both lines count: 100 + 200.
    EXPECT_EQ(Money::fromDouble(run.figures.sal.exBas), Money::fromDouble(300));
    // Two lines with four failed additions each.
    EXPECT_EQ(run.failedAdditions, 8);
    // Eight failures, but one message for the user.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith("(Displaying) 94 Invalid use of Null"));
    EXPECT_EQ(prompter.shown()[0].title, "Information message");
}

TEST_F(VatComputationTest, TheListHas75RowsWithThePayable) {
    VatStatement empty = FillVatListView({});
    // The layout is fixed: four categories of 17 rows each make 68, and the payable adds 7.
    // Figures of zero drop no row.
    ASSERT_EQ(empty.view.rows.size(), 75);
    for (const ListRow& row : empty.view.rows)
        for (const QString& cell : row.subItems)
            if (cell.front().isDigit()) {
                EXPECT_EQ(cell, "0.00");
            }
    EXPECT_EQ(empty.view.rows[0].text, "Purchase");
    EXPECT_EQ(empty.view.rows[17].text, "Purchase Return");
    EXPECT_EQ(empty.view.rows[34].text, "Sales");
    EXPECT_EQ(empty.view.rows[51].text, "Sales Return");
    EXPECT_EQ(empty.view.rows[68].text, "VAT Payable (Sales - Purchase)");
    EXPECT_EQ(empty.view.rows[74].text, "Other");
    EXPECT_EQ(empty.view.rows[6].text, "Other %");
    EXPECT_EQ(empty.view.rows[10].text, "");
    // These are the rows that begin a section, each 17 after the one before.
    EXPECT_EQ(empty.blueRows, (QList<int>{0, 17, 34, 51, 68}));
    EXPECT_EQ(empty.boldCells[2], (QList<int>{0, 1, 2}));
    // A payable row has a label and one amount, so it has one bold cell fewer than a category row.
    EXPECT_EQ(empty.boldCells[70], (QList<int>{0, 1}));

    // Figures set by hand test the layout without the database.
    VatFigures f;
    f.pur.vatVal[kVat125] = 2500.50;
    f.sal.vatVal[kVat125] = 1250;
    f.sal.cst0Bas = f.sal.cstBas = 1234567.5;
    const VatStatement st = FillVatListView(f);
    // 1250 - 2500.50. The second amount cell has no use here and is filled with a blank.
    EXPECT_EQ(st.view.rows[73].subItems, (QStringList{"-1250.50", " "}));
    // Amounts are written without separators between the thousands.
    EXPECT_EQ(st.view.rows[34 + 9].subItems[0], "1234567.50");
    EXPECT_EQ(st.view.rows[34 + 10].subItems[0], "1234567.50");
}

TEST_F(VatComputationTest, TheTextFileMatchesItsGoldenCopy) {
    co.document(1, 170, QDate(2017, 4, 1), 101,
                {TaxLine(2, 500, "1", 12.5, 125), TaxLine(1, 200, "2", 2.0, 4)});
    // The amount of eight digits tests the column widths; at 5% it falls to the other rates.
    co.document(2, 165, QDate(2017, 5, 1), 101,
                {TaxLine(10, 100, "1", 4.0, 41.91, excise(50, 95, 1.90, 0.95)),
                 TaxLine(1, 12345678.5, "1", 5.0, 12345678.5)});
    co.document(3, 11, QDate(2017, 6, 1), 101, {TaxLine(1, 250, "1", 4.0, 10)});
    compute();
    VatCompany company;
    company.name = QStringLiteral("Shree Ganesh Traders");  // 20 characters
    company.add1 = QStringLiteral("12 Market Road");
    company.add2 = QStringLiteral("Near Bus Stand");
    company.city = QStringLiteral("Pune");
    company.pin = QStringLiteral("411001");
    company.state = QStringLiteral("Maharashtra");
    company.phone = QStringLiteral("020-2345678");
    const QByteArray content =
        vatTextFile(company, QDate(2017, 4, 1), QDate(2018, 3, 31), run.figures);
    // Lines end in a carriage return and a line feed. Splitting at the feed leaves the return at
    // the end of each expected line.
    const QList<QByteArray> lines = content.split('\n');
    // 20 characters give (110 - 40) / 4 = 17.5, rounded to the even 18. The control character
    // stands after the blanks, directly before the name.
    EXPECT_EQ(lines[2], QByteArray(18, ' ') + "\x0eShree Ganesh Traders\r");
    EXPECT_EQ(lines[6], "\x0e     VAT Computation Report.\r");
    EXPECT_EQ(WriteVatFileBody(run.figures).size(), 67);
    // Eight heading lines and 67 of the body come first, so this is the line right after the body.
    EXPECT_EQ(lines[8 + 67], "\x12     " + QByteArray(75, '-') + "\r");
    // A big amount ends in the 55th column after the control character as
    // the basic amount, in the 80th as the amount.
    const QString big = WriteVatFileBody(run.figures)[36];
    // The amount has 11 characters, so adding 10 to its start gives the place of its last digit.
    // The control character at index 0 makes the index equal to the printed column.
    EXPECT_EQ(big.indexOf("12345678.50") + 10, 55) << big.toStdString();
    EXPECT_EQ(big.lastIndexOf("12345678.50") + 10, 80) << big.toStdString();

    QFile golden(QStringLiteral(TAX_GOLDEN_DIR "/vat_computation.txt"));
    // With the variable set, the golden copy is overwritten by the present output before it is
    // compared, so the comparison then proves nothing. Look through the changed file before
    // keeping it.
    if (qEnvironmentVariableIsSet("HALCYRA_WRITE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(content);
        golden.close();
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Compared as bytes, so control characters and line ends count too.
    EXPECT_EQ(content, golden.readAll());

    // Written whole into the data folder, replacing an earlier file.
    const QString path = QDir(s.dataFolder()).filePath("vat.txt");
    // An earlier file is put in place first, to show that its text is neither kept nor added to.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older statement that is longer than nothing");
    old.close();
    // An empty text means that the save succeeded.
    EXPECT_EQ(saveVatTextFile(path, content), QString());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), content);
}

// The double-width company name is centred by (110 - 2 x length) / 4
// blanks, halves going to the even number; a long name starts at the margin.
TEST(VatFileHeading, TheCompanyNameIsCentredByItsLength) {
    // 22 characters give 16.5, which goes down to 16, while 17.5 for 20 goes up to 18. From 56 on
    // the formula turns negative and the number of blanks stays at 0.
    const struct {
        int length;
        int blanks;
    } cases[] = {{20, 18}, {22, 16}, {53, 1}, {54, 0}, {56, 0}, {70, 0}};
    for (const auto& c : cases) {
        VatCompany company;
        company.name = QString(c.length, QLatin1Char('N'));
        // The name is the third heading line. value() yields an empty text for a missing line, so
        // a short heading fails the comparison instead of ending the program.
        const QString line =
            WriteVatFileHeader(company, QDate(2017, 4, 1), QDate(2018, 3, 31)).value(2);
        EXPECT_EQ(line, QString(c.blanks, QLatin1Char(' ')) + QChar(14) + company.name) << c.length;
    }
}

// The page the statement prints: three columns from 360, 3960 and 7560 twips,
// 3600 wide, the amounts right-aligned; a rule under each head on the next
// row's line; purchases and sales only, their payable without the returns.
TEST_F(VatComputationTest, ThePrintedPagePlacesItsColumnsAndRules) {
    // Few figures are set, so the many rows left at zero also show that empty rows are printed.
    VatFigures f;
    f.pur.vatBas[kVat125] = 1000;
    f.pur.vatVal[kVat125] = 125;
    f.pur.cstBas = 200;
    f.pur.cstVal = 4;
    f.sal.vatBas[kVat4] = 12345678.5;
    f.sal.vatVal[kVat4] = 41.91;
    test::RecordingCanvas page;
    WriteResult notes;
    PrintVatPageBody(page, f, notes);
    EXPECT_TRUE(notes.notes.isEmpty());
    const QStringList log = QString::fromUtf8(page.log).split(u'\n', Qt::SkipEmptyParts);
    // Recording canvas: 100 twips a character, lines 200 twips apart.
    auto at = [&log](const QString& line) { return log.indexOf(line); };
    // Each entry is looked up on its own, which checks its place and text but not the order of
    // printing. A rule and the first row below its head share one height, as at 1800.
    for (const char* line : {"text 360,200 10 bold [Purchase]",
                             "text 360,400 10 [VAT %]",
                             "text 6360,400 10 [Basic Amount]",
                             "text 10160,400 10 [VAT Amount]",
                             "line 360,600 11520,600",
                             "text 360,1000 10 [12.5 %]",
                             "text 6860,1000 10 [1000.00]",
                             "text 10560,1000 10 [125.00]",
                             "text 360,1600 10 [CST %]",
                             "text 10160,1600 10 [CST Amount]",
                             "line 360,1800 11520,1800",
                             "text 360,1800 10 [   ]",
                             "text 6960,1800 10 [200.00]",
                             "text 10760,1800 10 [4.00]",
                             "text 360,2200 10 [Excise]",
                             "text 10060,2200 10 [Excise duty]",
                             "text 360,2400 10 [Excise duty 14%]",
                             "text 360,2800 10 [HSE Cess 1%]",
                             "text 360,3200 10 bold [Sales]",
                             "line 360,3600 11520,3600",
                             "text 360,3800 10 [4 %]",
                             "text 6460,3800 10 [12345678.50]",
                             "text 10660,3800 10 [41.91]",
                             "text 360,6200 10 bold [VAT Payable (Sales - Purchase)]",
                             "text 360,6400 10 [VAT %]",
                             "text 6960,6400 10 [Amount]",
                             "line 360,6600 7600,6600",
                             "text 360,6600 10 [0 %]",
                             "text 7160,6600 10 [0.00]",
                             "text 7060,6800 10 [41.91]",
                             "text 360,7000 10 [12.5 %]",
                             "text 6860,7000 10 [-125.00]",
                             "text 360,7200 10 [Other]"})
        EXPECT_GE(at(QString::fromLatin1(line)), 0) << line << "\n" << page.log.toStdString();
    // Purchases and sales have three heads each, for VAT, CST and excise; the payable has one.
    EXPECT_EQ(log.filter(QStringLiteral("line ")).size(), 7);
    EXPECT_TRUE(log.filter(QStringLiteral("Return")).isEmpty());
    // The last row starts at 7200 and is 200 high, so whatever is printed next begins below it.
    EXPECT_EQ(page.CurrentY, 7400);  // under the last row
}

}  // namespace
}  // namespace hal::tax
