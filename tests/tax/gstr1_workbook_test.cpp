// The GSTR-1 workbook, read back from the file the export writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "core/result_notes.h"
#include "core/shown.h"
#include "gst_fixture.h"
#include "platform/database.h"
#include "tax/gstr1_export.h"
#include "xlsx_fixture.h"

namespace hal::test {
namespace {

// These tests store parties, products and bills in the fixture's databases, run the GSTR-1 export
// over them and check the cells read back from the written file, along with the messages it shows.
// Cells are compared as text, so number formats and dates count as much as the amounts. Every run
// shows its messages through the fixture's one prompter, so a test that counts messages after an
// earlier run has to clear it first. Two runs over the same months write to the same path, which
// the failure test relies on.
const QDate kApr1(2018, 4, 1), kJun30(2018, 6, 30);

class Gstr1Test : public GstTest {
  protected:
    // Shows whatever the export noted before handing back its result, so the prompter can be
    // checked straight after the call. The result is the path of the workbook, or an empty string
    // when the run failed.
    QString run(const QDate& from = kApr1, const QDate& to = kJun30) {
        return shownRead(prompter(), [&](WriteResult& st) {
            return gst::exportGstr1Workbook(*session, from, to, st);
        });
    }
    // Data rows (from row 5) of a sheet, each cut to `columns` cells.
    QList<QStringList> rows(const QString& path, int sheet, int columns) {
        const auto cells = xlsxSheetCells(path, sheet);
        QList<QStringList> out;
        // A row counts as long as column A or B has a cell, so one blank leading cell does not end
        // the list. The first row lacking both ends it, and anything below such a gap would go
        // unnoticed.
        for (int r = 5; cells.contains(QStringLiteral("A%1").arg(r)) ||
                        cells.contains(QStringLiteral("B%1").arg(r));
             ++r)
            out << xlsxRow(cells, r, columns);
        return out;
    }
};

TEST(Gstr1Names, FileNameTakesEnglishMonthsOfBothEndsAndTheEndsYear) {
    EXPECT_EQ(gst::gstr1FileName(QDate(2018, 4, 1), QDate(2018, 6, 30)),
              "GSTR1_Excel_V1.4_Apr_Jun_2018.xlsx");
    EXPECT_EQ(gst::gstr1FileName(QDate(2018, 4, 1), QDate(2018, 4, 30)),
              "GSTR1_Excel_V1.4_Apr_Apr_2018.xlsx");
    // The year comes from the end date alone: 15-Dec-2018 to 15-Jan-2019 gives Dec_Jan_2019. The
    // days are not in the name, so different ranges within the same months share one file.
    EXPECT_EQ(gst::gstr1FileName(QDate(2018, 12, 15), QDate(2019, 1, 15)),
              "GSTR1_Excel_V1.4_Dec_Jan_2019.xlsx");
    ScriptedPrompter p;
    // The answer has to be queued before the question is asked. No must come back as false, and
    // the buttons checked below make No the default as well.
    p.answer(MsgAnswer::No);
    EXPECT_FALSE(gst::confirmGstr1Export(p));
    ASSERT_EQ(p.shown().size(), 1);
    EXPECT_EQ(p.shown()[0].text,
              "This will generate Excel template for GST offline tools with\r\rb2b, b2cl, b2cs, "
              "HSN Summary\r\rDo you want to proceed?");
    EXPECT_EQ(p.shown()[0].title, "Confirmation question.");
    EXPECT_EQ(p.shown()[0].buttons, MsgButtons::YesNoDefaultNo);
}

TEST_F(Gstr1Test, SectionsAndHsnSummaryOfAQuarter) {
    const long long nos = unit("Numbers", "NOS-NUMBERS");
    const long long kgs = unit("Kilograms", "KGS-KILOGRAMS");
    // Three products share the code 7318 in two units, one has no code and one has an apostrophe
    // in it. Together they show what the HSN summary groups by and that the code is handled as
    // plain data.
    const long long bolt = product("Bolt", "7318", nos);
    const long long nut = product("Nut", "7318", nos);
    const long long wire = product("Wire", "7318", kgs);
    const long long loose = product("Loose item", "", nos);
    const long long odd = product("Odd code", "84'71", nos);

    const long long acme = party("ACME", "27AAACA1234A1Z5", "27", "27-Maharashtra");
    const long long kar = party("Karnataka Buyer", "", "29", "29-Karnataka");
    const long long local1 = party("Walk in 1", "", "27", "27-Maharashtra");
    const long long local2 = party("Walk in 2", "", "27", "27-Maharashtra");
    const long long reg29 = party("Bangalore Mills", "29AAACB5555B1Z2", "29", "29-Karnataka");

    taxedLine(document(165, QDate(2018, 4, 10), acme, "A", 1), 1000, 9, 0, bolt);
    // The two Karnataka bills stand on either side of the large-invoice limit. Exactly 250000.00
    // is still gathered in b2cs, while 250000.01 gets a row of its own in b2cl. Neither line names
    // a product, so the HSN sheet does not show them.
    line(document(165, QDate(2018, 4, 11), kar, "A", 2), {{"Qty", 1.0}, {"Rate", 250000.0}});
    line(document(259, QDate(2018, 4, 12), kar, "A", 3), {{"Qty", 1.0}, {"Rate", 250000.01}});
    taxedLine(document(165, QDate(2018, 4, 13), local1, "A", 4), 100, 9, 0, nut);
    taxedLine(document(165, QDate(2018, 4, 14), local2, "A", 5), 200, 9, 0, wire);
    // The lines come to 300 + 54, 200 + 24 + 2 of cess and 100 + 18, so the invoice value is 354 +
    // 226 + 118 = 698.00. That whole value is expected even on a row that covers just one of the
    // rates.
    const long long inter = document(165, QDate(2018, 4, 15), reg29, "B", 6);
    taxedLine(inter, 300, 0, 18, loose);
    taxedLine(inter, 200, 0, 12, odd, 1);
    taxedLine(inter, 100, 0, 18, loose);
    taxedLine(document(228, QDate(2018, 4, 16), acme, "L", 7), 999, 9, 0, bolt);  // not GSTR-1
    taxedLine(document(165, QDate(2018, 7, 1), acme, "A", 8), 999, 9, 0, bolt);   // after

    const QString path = run();
    ASSERT_EQ(path, QDir(session->dataFolder()).filePath("GSTR1_Excel_V1.4_Apr_Jun_2018.xlsx"));
    EXPECT_EQ(prompter().texts().last(),
              "Exporting of GSTR1 Excel Template completed and following file is created.\r\r" +
                  QDir::toNativeSeparators(path));
    EXPECT_EQ(prompter().shown().last().title, "Information messge");
    const QStringList names = xlsxSheetNames(path);
    // The list of names counts from 0 and the sheet number given to the cell reader from 1, so
    // names[1] is sheet 2 and names[18] is sheet 19.
    ASSERT_EQ(names.size(), 21);
    EXPECT_EQ(names[1], "b2b");
    EXPECT_EQ(names[3], "b2cl");
    EXPECT_EQ(names[5], "b2cs");
    EXPECT_EQ(names[18], "hsn");
    // Row 4 holds the column titles, which is why the helper above starts reading data at row 5.
    EXPECT_EQ(xlsxRow(xlsxSheetCells(path, 6), 4, 6),
              QStringList({"Type", "Place Of Supply", "Rate", "Taxable Value", "Cess Amount",
                           "E-Commerce GSTIN"}));

    const auto b2b = rows(path, 2, 12);
    ASSERT_EQ(b2b.size(), 3);
    EXPECT_EQ(b2b[0],
              QStringList({"27AAACA1234A1Z5", "ACME", "A1", "10-Apr-2018", "1180.00",
                           "27-Maharashtra", "N", "Regular", "", "18.00", "1000.00", "0.00"}));
    // One row per rate of the inter-state invoice, rates ascending, cess with its rate.
    EXPECT_EQ(b2b[1].mid(2), QStringList({"B6", "15-Apr-2018", "698.00", "29-Karnataka", "N",
                                          "Regular", "", "12.00", "200.00", "2.00"}));
    // The two 18 % lines, 300 and 100, were stored with the 12 % line between them and still end
    // up in one row of 400.00.
    EXPECT_EQ(b2b[2].mid(9), QStringList({"18.00", "400.00", "0.00"}));

    EXPECT_EQ(rows(path, 4, 8), QList<QStringList>({{"A3", "12-Apr-2018", "250000.01",
                                                     "29-Karnataka", "0.00", "0.00", "0.00", ""}}));
    // Sales to buyers without a GSTIN are merged by place and rate: the two local bills of 100 and
    // 200 make one row of 300.00, with the central and state rates of 9 added up to 18.00.
    EXPECT_EQ(rows(path, 6, 6),
              QList<QStringList>({{"OE", "29-Karnataka", "0.00", "0.00", "0.00", ""},
                                  {"OE", "27-Maharashtra", "18.00", "300.00", "0.00", ""}}));
    // Bolt and nut share a code and a unit; wire has the code in kilograms;
    // the product without a code stays out; an apostrophe is a code like any other.
    const auto hsn = rows(path, 19, 10);
    ASSERT_EQ(hsn.size(), 3);
    EXPECT_EQ(hsn[0], QStringList({"7318", "Wire", "KGS-KILOGRAMS", "1.00", "236.00", "200.00",
                                   "0.00", "18.00", "18.00", "0.00"}));
    // Bolt's 1000 and Nut's 100 make the taxable 1100.00; with 99.00 of each tax the value is
    // 1298.00. The merged row carries Nut's name. The kilogram row comes before this one, and code
    // 84'71 after both.
    EXPECT_EQ(hsn[1], QStringList({"7318", "Nut", "NOS-NUMBERS", "2.00", "1298.00", "1100.00",
                                   "0.00", "99.00", "99.00", "0.00"}));
    EXPECT_EQ(hsn[2], QStringList({"84'71", "Odd code", "NOS-NUMBERS", "1.00", "226.00", "200.00",
                                   "24.00", "0.00", "0.00", "2.00"}));
    EXPECT_EQ(count(dat(), "prdHSN", "PrdId = ? AND HSNCode = ?", {odd, "84'71"}), 1);
    EXPECT_EQ(count(dat(), "prdHSN", "PrdId = ? AND HSNCode = ''", {loose}), 1);
}

// Line values of 1.5 at 33.33 (49.995) are summed as they stand and rounded
// once per row: an invoice's two lines are 99.99, not 2 x 50.00. A b2cs
// entry adds the rows already rounded; the HSN row rounds its sums once.
TEST_F(Gstr1Test, RowFiguresAreSumsOfUnroundedLinesRoundedOnce) {
    const long long nos = unit("Numbers", "NOS-NUMBERS");
    const long long screw = product("Screw", "7318", nos);
    const long long acme = party("ACME", "27AAACA1234A1Z5", "27", "27-Maharashtra");
    const long long walkIn = party("Walk in", "", "27", "27-Maharashtra");
    // Each line is worth 49.995 before tax and 58.995 with the two stored taxes of 4.50. The
    // taxable amount lies on half a paisa, so rounding too early shows up in the second decimal.
    const auto halfPaisaLine = [&](long long spId) {
        line(spId, {{"Qty", 1.5},
                    {"Rate", 33.33},
                    {"PrdId", screw},
                    {"UnitId", nos},
                    {"STax1Rate", 9.0},
                    {"SGSTRate", 9.0},
                    {"STax1Val", 4.5},
                    {"SGSTVal", 4.5}});
    };
    const long long b2b = document(165, QDate(2018, 4, 10), acme, "A", 1);
    halfPaisaLine(b2b);
    halfPaisaLine(b2b);
    const long long local = document(165, QDate(2018, 4, 11), walkIn, "A", 2);
    halfPaisaLine(local);
    halfPaisaLine(local);
    halfPaisaLine(document(259, QDate(2018, 4, 12), walkIn, "C", 3));

    const QString path = run();
    ASSERT_FALSE(path.isEmpty());
    const auto b2bRows = rows(path, 2, 12);
    ASSERT_EQ(b2bRows.size(), 1);
    EXPECT_EQ(b2bRows[0].mid(4), QStringList({"117.99", "27-Maharashtra", "N", "Regular", "",
                                              "18.00", "99.99", "0.00"}));
    // 99.99 + 50.00
    EXPECT_EQ(rows(path, 6, 5),
              QList<QStringList>({{"OE", "27-Maharashtra", "18.00", "149.99", "0.00"}}));
    // Five lines: value 5 x 58.995 = 294.975, taxable 5 x 49.995 = 249.975.
    EXPECT_EQ(rows(path, 19, 10),
              QList<QStringList>({{"7318", "Screw", "NOS-NUMBERS", "7.50", "294.98", "249.98",
                                   "0.00", "22.50", "22.50", "0.00"}}));
}

TEST_F(Gstr1Test, PartyWithoutAccountRowHasNoStateAndAFailedStepLeavesNoFile) {
    const long long acme = party("ACME", "", "29", "29-Karnataka");
    taxedLine(document(165, QDate(2018, 4, 10), acme, "A", 1), 100, 9, 0);
    // Party 777 is never created as an account. Its bill must still be exported, in a row of its
    // own with an empty place of supply, instead of being dropped or joined to the Karnataka row.
    taxedLine(document(165, QDate(2018, 4, 11), 777, "A", 2), 50, 9, 0);
    const QString path = run();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(rows(path, 6, 4), QList<QStringList>({{"OE", "29-Karnataka", "18.00", "100.00"},
                                                    {"OE", "", "18.00", "50.00"}}));

    // The same months again, with the HSN table gone: the run stops at
    // that step, says why, and neither the new nor a partial file remains.
    exec(dat(), "DROP TABLE prdHSN");
    // The successful run above has left its completion message. Without clearing it the count of
    // one below would be wrong.
    prompter().clear();
    EXPECT_TRUE(run().isEmpty());
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_TRUE(prompter().texts().first().startsWith("(HSN_Summary)"));
    EXPECT_FALSE(QFileInfo::exists(path + ".part"));
    EXPECT_TRUE(QFileInfo::exists(path));  // the earlier workbook stays as it was

    // The party look-up that fails says what failed and nothing more.
    exec(mst(), "DROP TABLE ActDet");
    // The same kind of query is run here on the same connection so that it fails in the same way.
    // The expected message is then built from the driver's own error and not from wording fixed in
    // the test.
    QSqlQuery gone(mst());
    gone.exec("SELECT GSTIN FROM ActDet WHERE ActId = 1");
    prompter().clear();
    EXPECT_TRUE(run().isEmpty());
    // prdHSN is still missing at this point, yet only the GSTIN look-up is reported. The look-up
    // therefore comes before the HSN step, and its failure ends the run.
    EXPECT_EQ(prompter().texts(),
              QStringList{"(GetGSTIN) " + DbError::from(gone.lastError(), mst()).description});
    EXPECT_EQ(prompter().titles(), QStringList{"Information message"});
}

TEST_F(Gstr1Test, ACellTheWorkbookRefusesIsToldUnderTheExportsTitle) {
    // A receiver name beyond the sheet's limit of 32767 characters.
    const long long longName =
        party(QString(40000, u'N'), "27AAACA1234A1Z5", "27", "27-Maharashtra");
    taxedLine(document(165, QDate(2018, 4, 10), longName, "A", 1), 100, 9, 0);
    EXPECT_TRUE(run().isEmpty());
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_TRUE(prompter().texts().first().startsWith("(PutCellData) "));
    EXPECT_EQ(prompter().titles(), QStringList{"Information message"});
}

}  // namespace
}  // namespace hal::test
