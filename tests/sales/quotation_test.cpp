// Quotations: the entry routines of the line grid with their two-decimal
// steps, a product's tax entry on its line, the checks before a save, what a
// save writes and reads back, an edit, a number taken meanwhile, a
// quotation deleted meanwhile and the delete.
#include <gtest/gtest.h>

#include <cmath>

#include "company_fixture.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/shown.h"
#include "core/values.h"
#include "masters/product_lookup.h"
#include "platform/database.h"
#include "quotation_fixture.h"
#include "store/doc_search.h"
#include "test_support.h"

namespace hal::sales {
// A named namespace: the test program compiles its sources in batches.
namespace quotation_test {

using namespace test;

// A line of quantity and rate typed into the entry row's cells.
void typedLine(QuotationLines& lines, double qty, double rate) {
    // The last row of the grid is the entry row, so each call fills the row below the lines
    // already there. keepEntryRow at the end turns it into a line and leaves a new entry row
    // beneath; that is how two calls on one grid give rows 0 and 1.
    const int row = lines.rows() - 1;
    // setCell puts the texts straight into the cells, past the refusals of enter. Tests rely on
    // this to build a line with rate 0, which enter would not accept.
    lines.setCell(row, qcol::PrdId, QStringLiteral("1"));
    lines.setCell(row, qcol::UnitId, QStringLiteral("3"));
    // The quantity is written without padding, so 2.5 stays "2.5", while rate and amount get two
    // decimals: 2.5 at 12.5 gives "12.50" and "31.25".
    lines.setCell(row, qcol::Qty, QString::number(qty));
    lines.setCell(row, qcol::Rate, FormatAmount(rate, 2));
    lines.setCell(row, qcol::Amount, FormatAmount(qty * rate, 2));
    lines.setTaxKind(row, kGstTaxCode);
    // Runs after the amount and the tax kind are in their cells, as the line's total is worked out
    // from what the row holds at this moment.
    lines.calcLineTax(row);
    lines.keepEntryRow();
}

// Each case lays down one line directly, then sends its typed texts through enter in order and
// compares the cells it lists. A cell the case does not list is not compared.
TEST_F(QuotationTest, EntryRoutinesWriteTwoDecimalsAndWorkFromWhatTheyWrote) {
    struct Case {
        const char* name;
        double qty, rate;
        QList<std::pair<int, QString>> typed;  // column, text, in order
        QList<std::pair<int, QString>> expect;
        bool accepted = true;
    };
    // The figures show that each step works from the rounded text before it. An amount of 100 on
    // quantity 3 gives rate 33.33, yet the amount stays 100.00 and is not recomputed as 99.99. A
    // discount of 10 on 200 is 5.00 %, the second discount of 10 % is taken on the remaining 190,
    // so 19.00, and 171.00 is left. With 9 % tax, going from quantity 2 to 3 at 50 makes the
    // amount 150, the tax 13.50 and the total 163.50.
    const QList<Case> cases = {
        {"amount on three",
         3,
         10,
         {{qcol::Amount, "100"}},
         {{qcol::Rate, "33.33"}, {qcol::Amount, "100.00"}, {qcol::Total, "100.00"}}},
        {"disc value then disc2 %",
         1,
         200,
         {{qcol::Disc1Val, "10"}, {qcol::Disc2Rate, "10"}},
         {{qcol::Disc1Rate, "5.00"}, {qcol::Disc2Val, "19.00"}, {qcol::Total, "171.00"}}},
        {"sgst value",
         1,
         100,
         {{qcol::SGSTVal, "9"}},
         {{qcol::SGSTRate, "9.00"}, {qcol::SGSTVal, "9.00"}, {qcol::Total, "109.00"}}},
        {"qty keeps what was typed",
         1,
         12.5,
         {{qcol::Qty, "2.5"}},
         {{qcol::Qty, "2.5"}, {qcol::Amount, "31.25"}, {qcol::Total, "31.25"}}},
        {"qty change recomputes taxes",
         2,
         50,
         {{qcol::Tax1Rate, "9"}, {qcol::Qty, "3"}},
         {{qcol::Tax1Val, "13.50"}, {qcol::Total, "163.50"}}},
        {"empty discount applies zero",
         1,
         100,
         {{qcol::Disc1Rate, "10"}, {qcol::Disc1Rate, ""}},
         {{qcol::Disc1Rate, "0.00"}, {qcol::Disc1Val, "0.00"}, {qcol::Total, "100.00"}}},
    };
    for (const Case& c : cases) {
        QuotationLines lines;
        typedLine(lines, c.qty, c.rate);
        // The order of the typed texts matters: the second discount is taken on what the first one
        // left, and an emptied discount only means something after a rate was set. shownRead hands
        // the lambda a result to collect messages in, puts those on the prompter and gives back
        // what the lambda returned.
        for (const auto& [column, text] : c.typed)
            EXPECT_TRUE(shownRead(prompter(), [&](WriteResult& told) {
                return lines.enter(0, column, text, told);
            })) << c.name;
        for (const auto& [column, text] : c.expect)
            EXPECT_EQ(lines.cell(0, column), text) << c.name << " column " << column;
    }
}

// A cell is read for its leading figure: blanks before it, a sign, digits
// with a point; whatever follows the figure is left, and a cell without one
// is 0.
TEST(QuotationCells, ACellIsReadForItsLeadingFigure) {
    // An exponent and a thousands comma both count as text after the figure, so "1e3" and "1,500"
    // give 1. A sign must touch its digits and stand alone, so "- 5" and "--5" give 0. The
    // sixteen-digit case is 2^53 + 1, which a double cannot hold; it rounds to the even neighbour
    // 2^53.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.50", 12.5}, {"  -3", -3},  {"\t+7.25kg", 7.25},
        {".5", 0.5},     {"12.", 12},   {"1e3", 1},
        {"1,500", 1},    {"", 0},       {"abc", 0},
        {".", 0},        {"-.", 0},     {"- 5", 0},
        {"--5", 0},      {"\n\r 4", 4}, {"007", 7},
        {"3.5.1", 3.5},  {"0.1", 0.1},  {"9007199254740993", 9007199254740992.0},
    };
    for (const auto& c : cases) {
        QuotationLines lines;
        // Row 0 is the entry row of a new grid, so a cell can be written and read without making a
        // line first.
        lines.setCell(0, qcol::Qty, QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(lines.number(0, qcol::Qty), c.value) << c.text;
    }
    QuotationLines lines;
    // A blank that is not ASCII ends the reading before the figure.
    lines.setCell(0, qcol::Qty, QStringLiteral("\u00a05"));
    // The escape takes exactly four hex digits, so the cell holds U+00A0 and then the figure 5. If
    // that blank were skipped like a space, the result would be 5.
    EXPECT_EQ(lines.number(0, qcol::Qty), 0);
    // Minus nought stays minus nought; a figure beyond a double's range is
    // infinite.
    lines.setCell(0, qcol::Qty, QStringLiteral("-0"));
    // Comparing with 0 would not do here, since -0.0 equals 0.0; only the sign bit tells them
    // apart.
    EXPECT_TRUE(std::signbit(lines.number(0, qcol::Qty)));
    // Four hundred nines are far above the largest double, about 1.8e308.
    lines.setCell(0, qcol::Qty, QString(400, QLatin1Char('9')));
    EXPECT_TRUE(std::isinf(lines.number(0, qcol::Qty)));
}

TEST_F(QuotationTest, ZeroQuantityRateOrAmountIsRefusedAndChangesNothing) {
    // Three columns with two texts make six runs, each on a new grid, so a change made by one
    // refusal cannot hide in the next.
    for (int column : {qcol::Qty, qcol::Rate, qcol::Amount}) {
        for (const char* text : {"0", ""}) {
            QuotationLines lines;
            typedLine(lines, 2, 10);
            // The total is kept beside the three inputs, because a refusal that came after a
            // recalculation would show there even if the typed cell had been put back.
            const QStringList before = {lines.cell(0, qcol::Qty), lines.cell(0, qcol::Rate),
                                        lines.cell(0, qcol::Amount), lines.cell(0, qcol::Total)};
            EXPECT_FALSE(shownRead(prompter(), [&](WriteResult& told) {
                return lines.enter(0, column, QString::fromLatin1(text), told);
            }));
            EXPECT_EQ((QStringList{lines.cell(0, qcol::Qty), lines.cell(0, qcol::Rate),
                                   lines.cell(0, qcol::Amount), lines.cell(0, qcol::Total)}),
                      before);
        }
    }
}

TEST_F(QuotationTest, ValuesOnARowWithoutAmountNeverDivideByZero) {
    QuotationLines lines;
    // Rate 0 gives the amount 0.00, the divisor when a discount value is turned into a rate.
    typedLine(lines, 1, 0);
    // A marker: had the rate been derived or cleared, 4.00 would be gone from the cell.
    lines.setCell(0, qcol::Disc1Rate, QStringLiteral("4.00"));
    EXPECT_TRUE(shownRead(prompter(), [&](WriteResult& told) {
        return lines.enter(0, qcol::Disc1Val, QStringLiteral("10"), told);
    }));
    EXPECT_EQ(lines.cell(0, qcol::Disc1Rate), QStringLiteral("4.00"));  // kept, no box
    EXPECT_TRUE(prompter().texts().isEmpty());
    EXPECT_TRUE(shownRead(prompter(), [&](WriteResult& told) {
        return lines.enter(0, qcol::Tax1Val, QStringLiteral("5"), told);
    }));
    // The taxable value is negative now (0 - 10): the rate is derived.
    prompter().clear();
    // A new grid is needed because the discount of 10 left the first one with a taxable value of
    // -10. Here nothing was taken off, so the taxable value is exactly 0 and a tax rate cannot be
    // derived.
    QuotationLines empty;
    typedLine(empty, 1, 0);
    // The entry is still accepted. The failed division is told with the column's label, and the
    // rate cell stays empty instead of receiving an infinite or invalid figure.
    EXPECT_TRUE(shownRead(prompter(), [&](WriteResult& told) {
        return empty.enter(0, qcol::CESSVal, QStringLiteral("3"), told);
    }));
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("(CESSVal) Division by zero")});
    EXPECT_EQ(empty.cell(0, qcol::CESSRate), QString());
}

TEST_F(QuotationTest, AProductByNameTakesItsNewestTaxEntryOrGstWithoutOne) {
    QuotationLines lines;
    // A rate the row held before stays when the product has no entry.
    lines.setCell(0, qcol::SGSTRate, QStringLiteral("6.00"));
    // The nut has no tax entry, so the row gets the GST kind and a first rate of 0.00, while the
    // 6.00 already in the row is left alone.
    pick(lines, kNut);
    EXPECT_EQ(lines.cell(0, qcol::TaxType), QStringLiteral("GST"));
    EXPECT_EQ(lines.cell(0, qcol::TaxCode), QStringLiteral("4"));
    EXPECT_EQ(lines.cell(0, qcol::Tax1Rate), QStringLiteral("0.00"));
    EXPECT_EQ(lines.cell(0, qcol::SGSTRate), QStringLiteral("6.00"));
    EXPECT_EQ(lines.cell(0, qcol::Qty), QStringLiteral("1"));
    EXPECT_EQ(lines.cell(0, qcol::Rate), QStringLiteral("50.00"));
    EXPECT_EQ(lines.cell(0, qcol::Unit), QStringLiteral("NOS"));
    // 50.00 for one piece plus 6 % of it, 3.00, from the rate that stayed in the row.
    EXPECT_EQ(lines.cell(0, qcol::Total), QStringLiteral("53.00"));
    // Picking a product turns the entry row into a line and adds the next entry row, already
    // numbered.
    ASSERT_EQ(lines.rows(), 2);
    EXPECT_EQ(lines.cell(1, qcol::Sr), QStringLiteral("2"));

    // The washer's VAT entry: its kind and all four rates.
    pick(lines, kWasher);
    EXPECT_EQ(lines.cell(1, qcol::TaxType), QStringLiteral("VAT"));
    EXPECT_EQ(lines.cell(1, qcol::Tax1Rate), QStringLiteral("5.00"));
    EXPECT_EQ(lines.cell(1, qcol::CESSRate), QStringLiteral("1.00"));
    EXPECT_EQ(lines.cell(1, qcol::Total), QStringLiteral("21.20"));
    // The net is the sum of both line totals: 53.00 + 21.20 = 74.20, which is 7420 paise.
    EXPECT_EQ(lines.net(), Money::fromPaise(7420));

    // By code the row keeps its discounts, kind and rates.
    lines.setCell(1, qcol::Disc1Rate, QStringLiteral("10.00"));
    // The nut is put on the washer's row without a tax entry. The name changes, but VAT, 5.00 and
    // the discount set just above must survive. The lookup result is dereferenced directly, so the
    // nut has to be in the test data.
    lines.fillProduct(1, *QuotationProductOf(*session, kNut, QDate(2023, 5, 10), kParty),
                      std::nullopt, false);
    EXPECT_EQ(lines.cell(1, qcol::TaxType), QStringLiteral("VAT"));
    EXPECT_EQ(lines.cell(1, qcol::Disc1Rate), QStringLiteral("10.00"));
    EXPECT_EQ(lines.cell(1, qcol::Tax1Rate), QStringLiteral("5.00"));
    EXPECT_EQ(lines.cell(1, qcol::Name), QStringLiteral("HEX NUT"));
    // Blanks around the code do not matter, and an unknown code is answered with id 0 rather than
    // an error.
    EXPECT_EQ(lookProductByCode(*session, QStringLiteral(" hn1 ")).id, kNut);
    EXPECT_EQ(lookProductByCode(*session, QStringLiteral("XX")).id, 0);
}

TEST_F(QuotationTest, EmptyingAProductRemovesItsRowAndKeepsTheNumbers) {
    QuotationLines lines;
    pick(lines, kNut);
    pick(lines, kWasher);
    pick(lines, 1);
    // Three lines and the entry row below them.
    ASSERT_EQ(lines.rows(), 4);
    // Taking out the middle line moves the third product up to row 1. The serial numbers are given
    // anew, so they run 1, 2, 3 without a gap and the entry row carries the last one.
    lines.clearProduct(1);
    ASSERT_EQ(lines.rows(), 3);
    EXPECT_EQ(lines.cell(1, qcol::Name), QStringLiteral("STEEL BOLT"));
    EXPECT_EQ(lines.cell(1, qcol::Sr), QStringLiteral("2"));
    EXPECT_EQ(lines.cell(2, qcol::Sr), QStringLiteral("3"));
    lines.clearProduct(2);  // the entry row is only emptied
    EXPECT_EQ(lines.rows(), 3);
}

TEST_F(QuotationTest, TaxColumnTitlesFollowTheDate) {
    // The two dates lie on either side of the change: GST began in India on 1 July 2017, and that
    // day itself must already show the CGST titles.
    EXPECT_EQ(firstTaxTitles(QDate(2017, 6, 30)),
              (QStringList{QStringLiteral("TAX %"), QStringLiteral("TAX Val")}));
    EXPECT_EQ(firstTaxTitles(QDate(2017, 7, 1)),
              (QStringList{QStringLiteral("CGST %"), QStringLiteral("CGST Val")}));
}

TEST_F(QuotationTest, ChecksRunInTheirOrder) {
    QuotationLines none;
    QuotationLines zero;
    // An amount of 0.00, the kind of line that the last check refuses.
    typedLine(zero, 1, 0);
    QuotationLines negative;
    typedLine(negative, 1, 10);
    typedLine(negative, 1, 0);
    QuotationHeader noParty = header77();
    // Party id 0 stands for no party chosen.
    noParty.partyId = 0;
    QuotationHeader noNumber = header77(QString());
    // Each header here is checked with an empty grid, so two things are wrong at once and the
    // message shows which check comes first: the party, then the number, then the products. Only
    // with all three in order are the lines looked at.
    EXPECT_EQ(CheckQuotation(noParty, none)->message.text,
              QStringLiteral("Please select the party."));
    EXPECT_EQ(CheckQuotation(noParty, none)->focus, QStringLiteral("TxtParty"));
    EXPECT_EQ(CheckQuotation(noNumber, none)->message.text,
              QStringLiteral("Please enter the document number."));
    EXPECT_EQ(CheckQuotation(noNumber, none)->focus, QStringLiteral("TxtDocNo"));
    EXPECT_EQ(CheckQuotation(header77(), none)->message.text,
              QStringLiteral("Please select at least one product."));
    // The first line has amount 10.00 and passes; the second has 0.00, so row 1 comes back for the
    // cursor to go to. Rows count from 0.
    const auto line = CheckQuotation(header77(), negative);
    EXPECT_EQ(line->message.text, QStringLiteral("Total Amount should not be zero."));
    EXPECT_EQ(line->focus, QStringLiteral("Fg"));
    EXPECT_EQ(line->row, 1);
    QuotationLines ok;
    typedLine(ok, 1, 10);
    // An empty optional means that nothing stands against saving.
    EXPECT_FALSE(CheckQuotation(header77(), ok).has_value());
}

class QuotationSaveTest : public QuotationTest {
  protected:
    // The save, with what it told shown on the test's prompter.
    QuotationSaved save(const QuotationHeader& h, const QuotationLines& lines,
                        const QList<QuotationTerm>& terms, long long spId) {
        // SaveQuotation shows nothing itself; it returns its messages in told. An spId of 0 asks
        // for a new quotation, any other value used here names the one to edit.
        QuotationSaved r = SaveQuotation(*session, h, lines, terms, spId);
        r.told.show(prompter());
        return r;
    }
    // Three lines that between them cover a changed quantity, a changed rate, a discount typed as
    // a value and one typed as a rate. The tests count on this order: nut, washer, product 1.
    QuotationLines threeLines() {
        QuotationLines lines;
        pick(lines, kNut);
        pick(lines, kWasher);
        pick(lines, 1);
        shownRead(prompter(), [&](WriteResult& told) {
            return lines.enter(0, qcol::Qty, QStringLiteral("4"), told);
        });
        shownRead(prompter(), [&](WriteResult& told) {
            return lines.enter(2, qcol::Rate, QStringLiteral("100"), told);
        });
        // Must follow the rate above, because the discount's percentage is derived from the
        // amount. On 100.00 the typed 12.3456 becomes 12.35 and its rate is 12.35 as well.
        shownRead(prompter(), [&](WriteResult& told) {
            return lines.enter(2, qcol::Disc1Val, QStringLiteral("12.3456"), told);
        });
        shownRead(prompter(), [&](WriteResult& told) {
            return lines.enter(1, qcol::Disc1Rate, QStringLiteral("12.3456"), told);
        });
        return lines;
    }
    QList<QuotationTerm> twoTerms() {
        return {{1, QStringLiteral("DELIVERY"), QStringLiteral("Ex works")},
                {2, QStringLiteral("PAYMENT"), QStringLiteral("30 days")}};
    }
};

TEST_F(QuotationSaveTest, ANewQuotationWritesItsHeaderLinesAndTerms) {
    const QuotationLines lines = threeLines();
    const QuotationSaved r = save(header77(), lines, twoTerms(), 0);
    ASSERT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The values are read by position below, so the column list and the indexes have to be changed
    // together.
    QSqlQuery h = runQuery(session->cnDat,
                           QStringLiteral("Select DocId, Grp1Id, Act1Id, Grp2Id, Act2Id, DocPref, "
                                          "DocNo, DcDate, IssTime, RemvTime, BillNo, BillDate, "
                                          "DocRmk, LRDate from SP where SPId = ?"),
                           {r.spId});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 77);
    EXPECT_EQ(h.value(1).toInt(), 60);
    EXPECT_EQ(h.value(2).toLongLong(), kParty);
    EXPECT_EQ(h.value(3).toInt(), 6);
    EXPECT_EQ(h.value(4).toInt(), 2);
    EXPECT_EQ(h.value(5).toString(), QStringLiteral("Q"));
    EXPECT_EQ(h.value(6).toInt(), 1);
    // Only the first ten characters are compared, the ISO date, so a time stored behind it makes
    // no difference.
    EXPECT_EQ(h.value(7).toString().left(10), today);
    EXPECT_EQ(h.value(8).toString(), QStringLiteral("00:00"));
    EXPECT_EQ(h.value(9).toString(), QStringLiteral("00:00"));
    EXPECT_EQ(h.value(10).toString(), QStringLiteral("REF-9"));
    EXPECT_EQ(h.value(11).toString().left(10), QStringLiteral("2023-05-01"));
    EXPECT_EQ(h.value(12).toString(), QStringLiteral("as discussed"));
    EXPECT_EQ(h.value(13).toString().left(10), today);

    // Sorted by serial number, so that rows[0] to rows[2] match the grid's rows.
    QSqlQuery l = runQuery(session->cnDat,
                           QStringLiteral("Select SrNo, PrdId, Qty, Disc1Rate, Disc1Val, PrdExt5 "
                                          "from SPDet where SPId = ? Order By SrNo"),
                           {r.spId});
    QStringList srNos;
    QList<QVariantList> rows;
    while (l.next()) {
        srNos << l.value(0).toString();
        // The serial number goes into its own list, which shifts the indexes: in a row, 1 is the
        // quantity, 2 the discount rate, 3 the discount value and 4 the tax kind's code.
        rows << QVariantList{l.value(1), l.value(2), l.value(3), l.value(4), l.value(5)};
    }
    EXPECT_EQ(srNos, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(rows[0][1].toDouble(), 4);
    EXPECT_EQ(rows[0][4].toString(), QStringLiteral("4"));  // GST
    EXPECT_EQ(rows[1][4].toString(), QStringLiteral("1"));  // VAT
    EXPECT_DOUBLE_EQ(rows[2][3].toDouble(), 12.35);         // 12.3456 typed: two decimals
    EXPECT_DOUBLE_EQ(rows[2][2].toDouble(), 12.35);         // derived from it
    EXPECT_EQ(count(QStringLiteral("Select Count(*) from SPTerm where SPId = ?"), {r.spId}), 2);

    // Shown again: lines, the net from them, the kind's name, the terms.
    QuotationHeader h2;
    QuotationLines back;
    QList<QuotationTerm> terms;
    WriteResult loaded;
    ASSERT_TRUE(LoadQuotation(*session, r.spId, h2, back, terms, loaded));
    EXPECT_TRUE(loaded.notes.isEmpty());
    // lineCount leaves out the entry row, which is why the cell at row 3 can still be read and
    // carries number 4.
    EXPECT_EQ(back.lineCount(), 3);
    // Holds only if every figure that enters the net was stored as the grid showed it; a rounding
    // on the way would show here.
    EXPECT_EQ(back.net(), lines.net());
    EXPECT_EQ(back.cell(0, qcol::TaxType), QStringLiteral("GST"));
    EXPECT_EQ(back.cell(1, qcol::Name), QStringLiteral("MOTHER'S WASHER"));
    EXPECT_EQ(back.cell(3, qcol::Sr), QStringLiteral("4"));
    ASSERT_EQ(terms.size(), 2);
    EXPECT_EQ(terms[1].name, QStringLiteral("PAYMENT"));
    EXPECT_EQ(terms[1].value, QStringLiteral("30 days"));
    EXPECT_EQ(h2.billNo, QStringLiteral("REF-9"));
    EXPECT_EQ(h2.partyId, kParty);

    // A step of the display that fails is told once, with its label, and
    // the display goes on with the next.
    prompter().clear();
    ASSERT_TRUE(execSql(session->cnMst, QStringLiteral("Drop Table UnitMst")));
    ASSERT_TRUE(execSql(session->cnMst, QStringLiteral("Drop Table TermMst")));
    WriteResult reloaded;
    // Loads into the same header, grid and terms as before. The counts remain three and two, so a
    // second load does not add to what the first one left.
    ASSERT_TRUE(LoadQuotation(*session, r.spId, h2, back, terms, reloaded));
    // A step that could not be read becomes a note; it does not turn the result into a failure.
    EXPECT_TRUE(reloaded.ok);
    reloaded.show(prompter());
    EXPECT_EQ(back.lineCount(), 3);
    EXPECT_EQ(back.cell(1, qcol::Name), QStringLiteral("MOTHER'S WASHER"));
    EXPECT_EQ(back.cell(1, qcol::Unit), QString());
    EXPECT_EQ(terms.size(), 2);
    const QStringList told = prompter().texts();
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Display detail "))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("UnitMst"))) << told[0].toStdString();
    // This opening would fit the detail message too, so it is the table's name in the next check
    // that tells the two apart.
    EXPECT_TRUE(told[1].startsWith(QStringLiteral("Display "))) << told[1].toStdString();
    EXPECT_TRUE(told[1].contains(QStringLiteral("TermMst"))) << told[1].toStdString();
    EXPECT_EQ(prompter().titles().value(0), QStringLiteral("Informative message"));
}

TEST_F(QuotationSaveTest, ADiscountValueIsStoredRoundedAndItsRateAsTyped) {
    QuotationLines lines;
    pick(lines, kNut);
    shownRead(prompter(), [&](WriteResult& told) {
        return lines.enter(0, qcol::Qty, QStringLiteral("10"), told);
    });
    // What the cells hold: a rate typed with four decimals reaches the store
    // through the cell; the value written from it is two decimals.
    lines.setCell(0, qcol::Disc1Rate, QStringLiteral("12.3456"));
    lines.setCell(0, qcol::Disc1Val, QStringLiteral("12.3456"));
    lines.calcLineTax(0);
    const QuotationSaved r = save(header77(), lines, {}, 0);
    ASSERT_TRUE(r.saved);
    QSqlQuery l =
        runQuery(session->cnDat,
                 QStringLiteral("Select Disc1Rate, Disc1Val from SPDet where SPId = ?"), {r.spId});
    ASSERT_TRUE(l.next());
    // The cells were set directly, so the four decimals were not cut by enter, and the store takes
    // the rate as it stands.
    EXPECT_DOUBLE_EQ(l.value(0).toDouble(), 12.3456);
    // Ten pieces at 50.00 make 500.00, and 12.3456 % of that would be 61.73. Finding 12.35 shows
    // that the value cell itself was rounded and not worked out again from the rate.
    EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 12.35);
}

// A product taken by its code comes without a tax kind: the line's tax kind
// is stored as an empty text, not as Null.
TEST_F(QuotationSaveTest, ALineWithoutATaxKindStoresAnEmptyKind) {
    QuotationLines lines;
    // The last argument picks the product as if by its code, without a tax entry; the next check
    // makes sure that the kind is really missing before the save is tried.
    pick(lines, kNut, false);
    ASSERT_TRUE(lines.cell(0, qcol::TaxCode).isEmpty());
    shownRead(prompter(), [&](WriteResult& told) {
        return lines.enter(0, qcol::Rate, QStringLiteral("50"), told);
    });
    const QuotationSaved r = save(header77(), lines, {}, 0);
    ASSERT_TRUE(r.saved) << prompter().texts().join(QLatin1Char('|')).toStdString();
    // SQLite's quote() gives '' for an empty text and NULL for a Null. Read plainly, both would
    // turn into the same empty string.
    EXPECT_EQ(value(QStringLiteral("Select quote(PrdExt5) from SPDet")).toString(),
              QStringLiteral("''"));
}

TEST_F(QuotationSaveTest, AnEditKeepsItsNumberAndReplacesLinesAndTerms) {
    const QuotationSaved first = save(header77(QStringLiteral("5")), threeLines(), twoTerms(), 0);
    ASSERT_TRUE(first.saved);
    QuotationLines one;
    pick(one, kWasher);
    // Number and prefix both differ from what was saved, so the stored Q5 proves that an edit
    // ignores them.
    QuotationHeader h = header77(QStringLiteral("9"));
    h.docPref = QStringLiteral("OTHER");
    const QuotationSaved edit = save(h, one, {twoTerms().first()}, first.spId);
    ASSERT_TRUE(edit.saved);
    EXPECT_EQ(edit.spId, first.spId);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) from SP")), 1);
    EXPECT_EQ(value(QStringLiteral("Select DocPref || DocNo from SP")).toString(),
              QStringLiteral("Q5"));
    // One line and one term are left of three and two: the old rows are replaced, not added to.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) from SPDet")), 1);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) from SPTerm")), 1);
}

TEST_F(QuotationSaveTest, ANumberTakenMeanwhileGivesTheNextAndAGoneQuotationIsTold) {
    ASSERT_TRUE(save(header77(), threeLines(), {}, 0).saved);
    // Another window still shows number 1 as new.
    const QuotationSaved second = save(header77(), threeLines(), {}, 0);
    ASSERT_TRUE(second.saved);
    // The header asked for number 1, which the first save had taken. The save moves on to 2
    // without a message, so the caller has to read the number from the result.
    EXPECT_EQ(second.docNo, 2);
    EXPECT_TRUE(prompter().texts().isEmpty());
    // The prefix matches despite blanks and lower case; otherwise the numbers 1 and 2 under Q
    // would not be seen and the answer would not be 3.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& told) {
                            return nextDocumentNo(*session, 77, QStringLiteral(" q "), told);
                        }),
              3);

    ASSERT_TRUE(DeleteQuotation(*session, second.spId).ok);
    // The id now belongs to no quotation. The save must fail and tell so, not quietly write a new
    // one.
    const QuotationSaved gone = save(header77(), threeLines(), {}, second.spId);
    EXPECT_FALSE(gone.saved);
    EXPECT_EQ(prompter().texts(), QStringList{kDeletedMeanwhileMessage});
}

TEST_F(QuotationSaveTest, DeleteRemovesHeaderLinesAndTermsTogether) {
    const QuotationSaved a = save(header77(), threeLines(), twoTerms(), 0);
    // A second quotation with lines and terms of its own, there to show that the delete keeps to
    // its id.
    const QuotationSaved b = save(header77(QStringLiteral("2")), threeLines(), twoTerms(), 0);
    ASSERT_TRUE(a.saved && b.saved);
    ASSERT_TRUE(DeleteQuotation(*session, a.spId).ok);
    for (const QString& sql : {QStringLiteral("Select Count(*) from SP where SPId = ?"),
                               QStringLiteral("Select Count(*) from SPDet where SPId = ?"),
                               QStringLiteral("Select Count(*) from SPTerm where SPId = ?")}) {
        EXPECT_EQ(count(sql, {a.spId}), 0) << sql.toStdString();
        EXPECT_GT(count(sql, {b.spId}), 0) << sql.toStdString();
    }
}

TEST_F(QuotationSaveTest, ABusyYearFileRollsTheSaveBackAndSaysSo) {
    hal::test::ShortBusyTimeout shortWait;
    const QuotationLines lines = threeLines();
    // A connection of its own to the same year file, since a lock held by the session's connection
    // would not stand in the way of its own writes.
    QSqlDatabase other =
        openDatabase(session->connectionName(QStringLiteral("lock")), session->pathOf(yearDbName));
    QSqlQuery lock(other);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without a write of its own, so the save
    // finds the file busy.
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
    const QuotationSaved r = save(header77(), lines, {}, 0);
    // Releases the file before the count below; the result of the save is already fixed by then.
    lock.exec(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown().first().title, kTitleSaveLater);
    // No header may stay behind from a save that was refused.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) from SP")), 0);
}

// What the save tells comes back in order: a party's group it cannot read
// and goes on without, then the failure that ends it.
TEST_F(QuotationSaveTest, AnUnreadGroupIsToldBeforeTheFailure) {
    // Calls SaveQuotation directly, not through the save helper, so that the notes can be examined
    // before they are shown.
    const QuotationSaved first = SaveQuotation(*session, header77(), threeLines(), {}, 0);
    ASSERT_TRUE(first.saved);
    EXPECT_TRUE(first.told.notes.isEmpty());
    ASSERT_TRUE(DeleteQuotation(*session, first.spId).ok);
    // Built while the party table still exists, so that only the save itself meets the missing
    // table.
    const QuotationLines lines = threeLines();
    ASSERT_TRUE(QSqlQuery(session->cnMst).exec(QStringLiteral("Drop Table ActMst")));
    // Two things go wrong in one save: the group cannot be read, and the quotation to edit is
    // gone. The first is only noted and the save goes on to the second, which ends it.
    const QuotationSaved gone = SaveQuotation(*session, header77(), lines, {}, first.spId);
    EXPECT_FALSE(gone.saved);
    gone.told.show(prompter());
    const QStringList shown = prompter().texts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("ActMst"))) << shown[0].toStdString();
    EXPECT_EQ(shown[1], kDeletedMeanwhileMessage);
}

}  // namespace quotation_test
}  // namespace hal::sales
