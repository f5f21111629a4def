// Tax sums by kind and rate, the bill amounts of stored documents and the
// GSTR-3B rows built from them.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "gst_fixture.h"
#include "tax/bill_amounts.h"
#include "tax/gstr3b.h"
#include "tax/tax_sums.h"

namespace hal::test {
namespace {

using gst::Tax3BRow;

const QDate kJul1(2023, 7, 1), kJul31(2023, 7, 31);

class GstSumsTest : public GstTest {
  protected:
    double sum(bool base, const QString& kind, double rate, const QString& kinds = "165",
               long long docId = 0, gst::TaxLines lines = gst::TaxLines::All) {
        gst::TaxSumQuery q;
        q.kind = kind;
        q.rate = rate;
        q.from = kJul1;
        q.to = kJul31;
        q.docKinds = kinds;
        q.docId = docId;
        q.lines = lines;
        return shownRead(prompter(), [&](WriteResult& notes) {
            return base ? gst::ZTBasic(*session, gst::kTaxLayout, q, notes)
                        : gst::ZTTax(*session, gst::kTaxLayout, q, notes);
        });
    }
    // One document's amount read as a report reads it: what it tells, shown.
    double amount(double (*read)(const QSqlDatabase&, long long, WriteResult&), long long spId) {
        return shownRead(prompter(), [&](WriteResult& notes) { return read(dat(), spId, notes); });
    }
    QList<Tax3BRow> rows() {
        return shownRead(prompter(), [&](WriteResult& st) {
            return gst::Gstr3BRows(*session, kJul1, kJul31, st);
        });
    }
    long long run3B() {
        return shownRead(prompter(), [&](WriteResult& st) {
            return gst::Pros3BVOK(*session, kJul1, kJul31, st);
        });
    }
    static const Tax3BRow* find(const QList<Tax3BRow>& rows, const QString& d, int from = 0) {
        for (int i = from; i < rows.size(); ++i)
            if (rows[i].description == d) return &rows[i];
        return nullptr;
    }
    static int indexOf(const QList<Tax3BRow>& rows, const QString& d) {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].description == d) return i;
        return -1;
    }
};

TEST_F(GstSumsTest, BillAmountCountsRoundOffInBothAndEmptyColumnsAsZero) {
    const long long a = document(165, kJul1, 0, "A", 1, {{"RoundUp", -0.10}});
    line(a, {{"Qty", 2.0},
             {"Rate", 100.0},
             {"Disc1Val", 10.0},
             {"PackChrgVal", 5.0},
             {"STax1Val", 17.55},
             {"SGSTVal", 17.55}});
    EXPECT_DOUBLE_EQ(amount(gst::ZTGetBillAmt, a), 230.00);
    EXPECT_NEAR(amount(gst::ZTGetTaxBasicAmtVOK, a), 194.90, 1e-9);

    const long long b = document(165, kJul1, 0, "A", 2);
    line(b, {{"Qty", 1.0}, {"Rate", 230.004}});
    EXPECT_DOUBLE_EQ(amount(gst::ZTGetBillAmtVOK, b), 230.004);
    EXPECT_DOUBLE_EQ(amount(gst::ZTGetBillAmt, b), 230.0);

    // An empty additional duty and an empty header column keep the line and the header.
    const long long c = document(165, kJul1, 0, "A", 3, {{"SurVal", QVariant()}, {"LOVal2", 4.0}});
    line(c, {{"Qty", 1.0}, {"Rate", 100.0}, {"AdlDuty", QVariant()}, {"STax1Val", 9.0}});
    EXPECT_DOUBLE_EQ(amount(gst::ZTGetBillAmtVOK, c), 109.0);
    // The second deduction is taken off the taxable basic amount.
    EXPECT_DOUBLE_EQ(amount(gst::ZTGetTaxBasicAmtVOK, c), 96.0);
    EXPECT_DOUBLE_EQ(amount(gst::ZTGetBillAmt, 9999), 0.0);
    EXPECT_TRUE(prompter().shown().isEmpty());
}

// A run that adds a great many lines up itself (the GSTR-1 workbook) gets
// each line's share and basic value to the bit as the stored bill's amounts
// give them: the same terms, rounded in the same order, an empty one as 0.
TEST_F(GstSumsTest, LineShareWorkedOutHereIsSQLitesToTheBit) {
    const QList<QVariantMap> lines = {
        {{"Qty", 3.0}, {"Rate", 0.1}, {"Disc1Val", 0.2}, {"Add1Val", 0.7}, {"STax1Val", 0.01}},
        // Added from the left, the one is lost beside 1e16; in another order it stays.
        {{"Qty", 1.0}, {"Rate", 1e16}, {"Add1Val", 1.0}, {"PackChrgVal", -1e16}, {"EDVal", 0.3}},
        {{"Qty", 1.1},
         {"Rate", 1.1},
         {"Disc1Val", QVariant()},
         {"ECessVal", 0.07},
         {"HECessVal", 0.035},
         {"AdlDuty", 1e-3},
         {"SGSTVal", 9.09},
         {"IGSTVal", QVariant()},
         {"CESSVal", 12.345}},
        {{"Qty", QVariant()}, {"Rate", 250.0}, {"PackChrgVal", 0.1}, {"STax1Val", 0.2}},
    };
    const QStringList& columns = gst::billLineColumns();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const long long spId = document(165, kJul1, 0, "S", 100 + i);
        line(spId, lines[i]);
        QList<double> values(columns.size(), 0.0);
        for (auto it = lines[i].cbegin(); it != lines[i].cend(); ++it)
            if (const qsizetype at = columns.indexOf(it.key()); at >= 0)
                values[at] = it.value().toDouble();
        EXPECT_EQ(gst::billLineShare(values.constData()), amount(gst::ZTGetBillAmtVOK, spId)) << i;
        EXPECT_EQ(gst::billLineBasic(values.constData()), amount(gst::ZTGetTaxBasicAmtVOK, spId))
            << i;
    }
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(GstSumsTest, SumsSelectKindsPeriodCompanyAndRate) {
    const long long a = document(165, kJul31, 0, "", 1);
    taxedLine(a, 1000, 9, 0);
    taxedLine(a, 500, 0, 18);
    line(a, {{"Qty", 1.0}, {"Rate", 200.0}, {"EDVal", QVariant()}});   // exempt, an empty column
    taxedLine(document(165, QDate(2023, 8, 1), 0, "", 2), 700, 9, 0);  // after the period
    taxedLine(document(170, kJul1, 0, "", 3), 300, 9, 0);              // another kind
    const long long other = document(165, kJul1, 0, "", 4);
    taxedLine(other, 400, 9, 0);
    exec(dat(), "UPDATE SP SET NewId = NewId + 1 WHERE SPId = ?", {other});

    EXPECT_DOUBLE_EQ(sum(true, "CGST", 9), 1000);
    EXPECT_DOUBLE_EQ(sum(false, "SGST", 9), 90);
    EXPECT_DOUBLE_EQ(sum(true, "IGST", 18), 500);
    // Rate 0 of CGST: the exempt and the inter-state lines; without IGST only the exempt one.
    EXPECT_DOUBLE_EQ(sum(true, "CGST", 0), 700);
    EXPECT_DOUBLE_EQ(sum(true, "CGST", 0, "165", 0, gst::TaxLines::WithoutIgst), 200);
    EXPECT_DOUBLE_EQ(sum(true, "CGST", 9, "165,170"), 1300);
    // One document: the tax at rate 0 is its whole tax of the kind; the base is not.
    EXPECT_DOUBLE_EQ(sum(false, "IGST", 0, "165", a), 90);
    EXPECT_DOUBLE_EQ(sum(true, "IGST", 0, "165", a), 1200);
    // "cgst" is no kind: the base of every line, the tax of the CGST columns.
    EXPECT_DOUBLE_EQ(sum(true, "cgst", 9), 1700);
    EXPECT_DOUBLE_EQ(sum(false, "cgst", 9), 90);
    gst::TaxSumQuery q;
    q.kind = "CGST";
    q.rate = 9;
    q.from = kJul1;
    q.to = kJul31;
    q.docKinds = "165";
    EXPECT_DOUBLE_EQ(
        shownRead(prompter(),
                  [&](WriteResult& notes) { return gst::ZTBasic(*session, "OTHER", q, notes); }),
        0);
    EXPECT_TRUE(prompter().shown().isEmpty());
    q.docKinds = "165) OR (1=1";
    EXPECT_DOUBLE_EQ(shownRead(prompter(),
                               [&](WriteResult& notes) {
                                   return gst::ZTBasic(*session, gst::kTaxLayout, q, notes);
                               }),
                     0);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_TRUE(prompter().texts().first().startsWith("(BasicHalcyra) "));
}

TEST_F(GstSumsTest, EmptyPeriodGivesTheFiveFixedRows) {
    const QList<Tax3BRow> r = rows();
    ASSERT_EQ(r.size(), 5);
    const QStringList d = {"Input Tax ", " ", "Output Tax ", "  ", "Difference "};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r[i].description, d[i]);
        for (const Money& m : r[i].amounts) EXPECT_TRUE(m.isZero());
    }
}

TEST_F(GstSumsTest, CessLinesKeepTheirCgstAndInterStateLinesStayOutOfZeroRate) {
    const long long s = document(165, kJul1, 0, "", 1);
    taxedLine(s, 1000, 6, 0, 0, 12);                                        // 6 + 6 with cess 12
    taxedLine(document(228, kJul1, 0, "", 2), 1000, 0, 18);                 // inter-state labour
    line(document(259, kJul1, 0, "", 3), {{"Qty", 1.0}, {"Rate", 500.0}});  // exempt
    const long long p = document(170, kJul1, 0, "", 4);
    taxedLine(p, 2000, 9, 0);
    taxedLine(p, 0.5, 2.5, 0);

    const QList<Tax3BRow> r = rows();
    const int output = indexOf(r, "Output Tax ");
    ASSERT_GT(output, 0);
    // Input: 2.5 % before 9 %; rates with fractions keep them.
    EXPECT_EQ(r[1].description, "2.5 %");
    EXPECT_EQ(r[2].description, "9 %");
    EXPECT_EQ(r[2].amounts[0], Money::fromDouble(2000));
    EXPECT_EQ(r[2].amounts[1], Money::fromDouble(180));
    EXPECT_EQ(r[1].amounts[1], Money::fromDouble(0.01));

    const Tax3BRow* zero = find(r, "0 %", output);
    const Tax3BRow* six = find(r, "6 %", output);
    const Tax3BRow* igst = find(r, "18 %", output);
    const Tax3BRow* cess = find(r, "12 %", output);
    ASSERT_TRUE(zero && six && igst && cess);
    EXPECT_EQ(zero->amounts[0], Money::fromDouble(500));  // the exempt sale only
    EXPECT_EQ(zero->amounts[2], Money::fromDouble(500));
    EXPECT_EQ(six->amounts[0], Money::fromDouble(1000));
    EXPECT_EQ(six->amounts[1], Money::fromDouble(60));
    EXPECT_EQ(six->amounts[3], Money::fromDouble(60));
    EXPECT_EQ(igst->amounts[4], Money::fromDouble(1000));
    EXPECT_EQ(igst->amounts[5], Money::fromDouble(180));
    EXPECT_EQ(cess->amounts[6], Money::fromDouble(1000));
    EXPECT_EQ(cess->amounts[7], Money::fromDouble(120));
    // Difference: output less input, below zero where the credit is larger.
    const Tax3BRow& diff = r.last();
    EXPECT_EQ(diff.description, "Difference ");
    EXPECT_EQ(diff.amounts[0], Money::fromDouble(1500 - 2000.5));
    EXPECT_EQ(diff.amounts[1], Money::fromDouble(60 - 180.01));
    EXPECT_EQ(diff.amounts[5], Money::fromDouble(180));
}

TEST_F(GstSumsTest, EachComputationWritesItsOwnRun) {
    taxedLine(document(165, kJul1, 0, "", 1), 100, 9, 0);
    const long long first = run3B();
    const long long second = run3B();
    ASSERT_GT(first, 0);
    EXPECT_NE(first, second);
    QSqlQuery q = runQuery(session->cnWork2, gst::tax3BListSql(), {first});
    QStringList seen;
    while (q.next()) seen << q.value(0).toString() + "|" + q.value(1).toString();
    EXPECT_EQ(seen, QStringList({"Input Tax |0", " |0", "Output Tax |0", "9 %|100", "  |0",
                                 "Difference |100"}));
    gst::deleteTax3BRun(*session, first);
    EXPECT_EQ(count(session->cnWork2, "Tax3B", "TaxId = ?", {first}), 0);
    EXPECT_EQ(count(session->cnWork2, "Tax3B", "TaxId = ?", {second}), 6);
}

}  // namespace
}  // namespace hal::test
