#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "printing/list_print_settings.h"
#include "printing/print_formats.h"
#include "printing/print_settings.h"
#include "printing_fixture.h"

using namespace hal;
using hal::test::PrintingCompany;

namespace {

class PrintFormatsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        s.cnDatSet = openDatabase(s.connectionName(QStringLiteral("datset")),
                                  co.data.file(QStringLiteral("VUZEDAzu1.rad")), OpenMode::Create);
        execSql(s.cnDatSet,
                QStringLiteral("CREATE TABLE FormList (FormListId INTEGER, DocId INTEGER, "
                               "FormName TEXT, FormUsrName TEXT, FormDesc TEXT, DocType TEXT)"));
        execSql(s.cnDatSet,
                QStringLiteral("CREATE TABLE FrmtList (FrmtListId INTEGER, DocId INTEGER, "
                               "DocName TEXT, WinText TEXT, FrmtName TEXT, FrmtUsrName TEXT, "
                               "FrmtDesc TEXT)"));
        execSql(s.cnDatSet,
                QStringLiteral("INSERT INTO FormList (FormListId, DocId, FormUsrName) VALUES "
                               "(4, 165, 'Sales Invoice'), (9, 130, 'GDN For Process')"));
        execSql(s.cnDatSet,
                QStringLiteral("INSERT INTO FrmtList (FrmtListId, DocId, WinText, FrmtName, "
                               "FrmtUsrName, FrmtDesc) VALUES "
                               "(11, 165, 'W', 'rptSalInv.rpt', 'Invoice A4', 'Plain paper'), "
                               "(12, 165, 'W', 'rptSalInv2.rpt', 'Invoice Letter', ''), "
                               "(13, 165, 'T', '56', 'Excise 12 inch', ''), "
                               "(14, 165, 'T', '66', 'Tax invoice', '')"));
    }
    QStringList prnFrmtRows() {
        QStringList rows;
        QSqlQuery q = runQuery(
            s.cnSet,
            QStringLiteral("SELECT PrnFrmtId, NewID, OldId, DocId, FrmtName, "
                           "FrmtListId, FormListId, RptHdng FROM PrnFrmt ORDER BY PrnFrmtId"));
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < 8; ++i) f << q.value(i).toString();
            rows << f.join(u'|');
        }
        return rows;
    }
    PrintingCompany co;
    Session& s = *co.session;
};

TEST_F(PrintFormatsTest, MarginsAreAddedOnceAndThenUpdated) {
    EXPECT_FALSE(ReadMarginRow(s.cnFrmt, 165));
    co.setMargins(77, 1, 1);
    const WriteResult added = SaveMarginRow(s.cnFrmt, 165, {QStringLiteral("Std'12"), 4, 0});
    ASSERT_TRUE(added) << added.message().toStdString();
    ASSERT_TRUE(SaveMarginRow(s.cnFrmt, 165, {QStringLiteral("Std'12"), 5, 2}));
    auto row = ReadMarginRow(s.cnFrmt, 165);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->formatName, QStringLiteral("Std'12"));
    EXPECT_EQ(row->top, 5);
    EXPECT_EQ(row->bottom, 2);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlNumber(
                                s.cnFrmt,
                                QStringLiteral("SELECT FrmtId FROM Frmt1 WHERE DocId = 165"), {},
                                st);
                        }),
              2.0);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlNumber(
                                s.cnFrmt, QStringLiteral("SELECT COUNT(*) FROM Frmt1"), {}, st);
                        }),
              2.0);
    EXPECT_EQ(boxNumber(QString()), 0.0);
    EXPECT_EQ(boxNumber(QStringLiteral("12abc")), 0.0);
    EXPECT_EQ(boxNumber(QStringLiteral(" 3 ")), 3.0);
}

TEST_F(PrintFormatsTest, ChoiceStoresOneRowPerKindAndRenamesTheFormat) {
    EXPECT_EQ(ReadFormListNames(s.cnDatSet),
              (QStringList{QStringLiteral("GDN For Process"), QStringLiteral("Sales Invoice")}));
    auto doc = FindFormListEntry(s.cnDatSet, QStringLiteral("  sales invoice "));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->docId, 165);
    EXPECT_EQ(ReadFormats(s.cnDatSet, 165, QStringLiteral("T")).size(), 2);

    PrintFormatChoice choice;
    choice.companyId = 1;
    choice.documentName = QStringLiteral("Sales Invoice");
    choice.graphicName = QStringLiteral("Patel's Invoice");
    choice.graphicFormatId = 11;
    choice.heading =
        QStringLiteral("TAX INVOICE UNDER SECTION 31 OF THE CGST ACT");  // 44 characters
    choice.textFormatId = 13;
    WriteResult saved = SavePrintFormatChoice(s.cnDatSet, s.cnSet, choice);
    ASSERT_TRUE(saved) << saved.message().toStdString();
    choice.textFormatId = 14;
    saved = SavePrintFormatChoice(s.cnDatSet, s.cnSet, choice);
    ASSERT_TRUE(saved) << saved.message().toStdString();
    EXPECT_EQ(
        prnFrmtRows(),
        (QStringList{QStringLiteral("1|1|1|165|rptSalInv.rpt|11|4|TAX INVOICE UNDER SECTION 31 O"),
                     QStringLiteral("2|1|2|165|66|14|4|")}));
    EXPECT_EQ(ReadFormat(s.cnDatSet, 11)->userName, QStringLiteral("Patel's Invoice"));
    WriteResult read;
    EXPECT_EQ(ReadChosenFormatId(s.cnSet, 1, kFormatText, 165, read), 14);
    EXPECT_EQ(ReadReportHeading(s.cnSet, 165, 11, read),
              QStringLiteral("TAX INVOICE UNDER SECTION 31 O"));

    // An empty graphic combo keeps the graphic row and the format's name; no text
    // format removes the text row.
    choice.graphicName.clear();
    choice.textFormatId = 0;
    ASSERT_TRUE(SavePrintFormatChoice(s.cnDatSet, s.cnSet, choice));
    EXPECT_EQ(ReadFormat(s.cnDatSet, 11)->userName, QStringLiteral("Patel's Invoice"));
    EXPECT_EQ(
        prnFrmtRows(),
        QStringList{QStringLiteral("1|1|1|165|rptSalInv.rpt|11|4|TAX INVOICE UNDER SECTION 31 O")});
    EXPECT_EQ(ReadChosenFormatId(s.cnSet, 1, kFormatText, 165, read), 0);
    EXPECT_TRUE(read.ok);

    // A chosen text format that cannot be read keeps the stored text row.
    choice.textFormatId = 14;
    ASSERT_TRUE(SavePrintFormatChoice(s.cnDatSet, s.cnSet, choice));
    const QStringList stored = prnFrmtRows();
    choice.textFormatId = 999;  // gone from the catalogue
    saved = SavePrintFormatChoice(s.cnDatSet, s.cnSet, choice);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.message(), kTextFormatUnreadableMessage);
    EXPECT_EQ(prnFrmtRows(), stored);
}

class ListPrintSettingsTest : public PrintFormatsTest {
  protected:
    void SetUp() override {
        PrintFormatsTest::SetUp();
        QStringList columns = {QStringLiteral("ReportId INTEGER PRIMARY KEY"),
                               QStringLiteral("PrnName TEXT"), QStringLiteral("Orientaion INTEGER"),
                               QStringLiteral("TopMargin REAL"), QStringLiteral("LeftMargin REAL")};
        for (const char* set : {"Comp", "CompAdd", "Rpt", "ColHdng", "ColBody"})
            columns << QStringLiteral("%1FntName TEXT").arg(QLatin1String(set))
                    << QStringLiteral("%1FntSize REAL").arg(QLatin1String(set))
                    << QStringLiteral("%1FntBold INTEGER").arg(QLatin1String(set))
                    << QStringLiteral("%1FntItlc INTEGER").arg(QLatin1String(set));
        columns << QStringLiteral("FrPage INTEGER") << QStringLiteral("ToPage INTEGER");
        execSql(s.cnSet,
                QStringLiteral("CREATE TABLE RptPrnSet (") + columns.join(u',') + QLatin1Char(')'));
    }
};

TEST_F(ListPrintSettingsTest, DefaultsStoredValuesAndNamesWithApostrophes) {
    WriteResult read;
    ListPrintSettings fresh = LoadListPrintSettings(s.cnSet, 1, read);
    EXPECT_EQ(fresh.printerName, QString());
    EXPECT_EQ(fresh.orientation, kPortrait);
    EXPECT_FALSE(fresh.topMargin);
    for (const PrintFontSet& f : fresh.fonts) {
        EXPECT_EQ(f.name, QStringLiteral("Arial"));
        EXPECT_EQ(f.size, 10);
        EXPECT_FALSE(f.bold || f.italic);
    }

    fresh.printerName = QStringLiteral("  Bill's Epson  ");
    fresh.orientation = kLandscape;
    fresh.topMargin = 0.5;
    fresh.fonts[ReportNameFont] = {QStringLiteral("Ruchi's Serif"), 10.5, true, true};
    const WriteResult stored1 = StoreListPrintSettings(s.cnSet, fresh);
    ASSERT_TRUE(stored1) << listSettingsError(stored1).toStdString();
    ListPrintSettings stored = LoadListPrintSettings(s.cnSet, 1, read);
    EXPECT_EQ(stored.printerName, QStringLiteral("Bill's Epson"));
    EXPECT_EQ(stored.orientation, kLandscape);
    EXPECT_EQ(stored.topMargin, 0.5);
    EXPECT_EQ(stored.leftMargin, 0.0);  // an empty box is stored as 0
    EXPECT_EQ(stored.toPage, 0);
    EXPECT_EQ(stored.fonts[ReportNameFont].name, QStringLiteral("Ruchi's Serif"));
    EXPECT_EQ(stored.fonts[ReportNameFont].size, 10.5);
    EXPECT_TRUE(stored.fonts[ReportNameFont].italic);
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) {
                            return GetSqlNumber(
                                s.cnSet, QStringLiteral("SELECT COUNT(*) FROM RptPrnSet"), {}, st);
                        }),
              1.0);

    // Orientation 0 opens as landscape; a size of 0 and an empty name keep the defaults.
    execSql(s.cnSet, QStringLiteral(
                         "UPDATE RptPrnSet SET Orientaion = 0, CompFntSize = 0, CompFntName = ''"));
    ListPrintSettings odd = LoadListPrintSettings(s.cnSet, 1, read);
    EXPECT_EQ(odd.orientation, kLandscape);
    EXPECT_EQ(odd.fonts[CompanyNameFont].name, QStringLiteral("Arial"));
    EXPECT_EQ(odd.fonts[CompanyNameFont].size, 10);
}

TEST_F(ListPrintSettingsTest, AFailedStoreKeepsTheStoredRow) {
    WriteResult read;
    ListPrintSettings first = LoadListPrintSettings(s.cnSet, 1, read);
    first.printerName = QStringLiteral("Epson");
    ASSERT_TRUE(StoreListPrintSettings(s.cnSet, first));
    execSql(s.cnSet, QStringLiteral(
                         "CREATE TRIGGER refuse BEFORE INSERT ON RptPrnSet "
                         "WHEN NEW.PrnName = 'Broken' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    first.printerName = QStringLiteral("Broken");
    const WriteResult refused = StoreListPrintSettings(s.cnSet, first);
    const QString error = listSettingsError(refused);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    EXPECT_EQ(LoadListPrintSettings(s.cnSet, 1, read).printerName, QStringLiteral("Epson"));
}

}  // namespace
