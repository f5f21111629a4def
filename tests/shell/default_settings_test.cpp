// A company's default options and entry, visibility and template rows.
#include <gtest/gtest.h>

#include "company/entry_form_setting.h"
#include "company/new_company_settings.h"
#include "menu_fixture.h"
#include "shell/default_settings.h"

namespace hal {
namespace {

// Gives each test a system database with company 1 in it, beside the settings database the menu
// fixture opens. The option string goes to cnSys and the form, entry and template rows go to
// cnSet, so a test has to look in both to see the whole effect of one write.
class DefaultSettingsTest : public ::testing::Test {
  protected:
    // NewRes1 starts as 52 nines, longer than the 48 characters of the default. If the write
    // replaced just the beginning, four nines would be left at the end and the comparison would
    // show them.
    void SetUp() override {
        Session& s = *f.session;
        s.cnSys = openDatabase(s.connectionName(QStringLiteral("cnSysTest")),
                               f.data.file(QStringLiteral("KVSYSDB.sdb")), OpenMode::Create);
        schema::applySchema(s.cnSys, schema::Role::System);
        ASSERT_TRUE(execSql(s.cnSys,
                            QStringLiteral("Insert into NewMst (NewId, NewName, NewRes1) values "
                                           "(1, 'ACME', ?)"),
                            {QString(52, QLatin1Char('9'))}));
    }
    // The table name is pasted into the statement, so pass nothing but a fixed name. It reads
    // cnSet; NewMst is in cnSys and needs a query of its own.
    long long rows(const QString& table) const {
        return value(QStringLiteral("Select count(*) from ") + table).toLongLong();
    }
    // Gives the first column of the first row, or an invalid QVariant when there is no row, which
    // turns into 0 or an empty text when converted.
    QVariant value(const QString& sql, const QVariantList& values = {}) const {
        QSqlQuery q = runQuery(f.session->cnSet, sql, values);
        return q.next() ? q.value(0) : QVariant();
    }
    // Writes for company 1 in the given year. The messages are shown before the outcome is
    // returned, so after a failure as after a success the prompter holds what the user would have
    // been told.
    bool write(int year) {
        const DefaultSettingsWrite done =
            WriteDefaultSettings(1, year, f.session->cnSys, f.session->cnSet);
        done.told.show(f.data.prompter());
        return done.ok();
    }
    test::MenuFixture f;
};

TEST_F(DefaultSettingsTest, WritesEveryRowOnceAndOverwritesThemOnTheNextCall) {
    ASSERT_TRUE(write(1));
    QSqlQuery res =
        runQuery(f.session->cnSys, QStringLiteral("Select NewRes1 from NewMst where NewId = 1"));
    ASSERT_TRUE(res.next());
    EXPECT_EQ(res.value(0).toString(),
              QStringLiteral("001626122111012105101201111112200020000000010101"));
    EXPECT_EQ(rows(QStringLiteral("FormDef")), 3);
    EXPECT_EQ(rows(QStringLiteral("EntFrmDef")), 3);
    EXPECT_EQ(rows(QStringLiteral("PrnFrmt")), 14);
    // Joining the columns checks them all in one comparison, and a NULL in any of them would make
    // the whole result NULL. The expected tail reads as Ext2 = 0, CapRmk1 = one blank and CapQty1
    // = empty.
    EXPECT_EQ(value(QStringLiteral("Select FormName || '|' || Ext1 || '|' || Ext2 || '|' || "
                                   "CapRmk1 || '|' || CapQty1 from FormDef where MenuListId = 6"))
                  .toString(),
              QStringLiteral("frmDC|112221222221000020020|0| |"));
    // Five columns in a row with no separator: DcNo is 1 and the other four are 0.
    EXPECT_EQ(value(QStringLiteral("Select DcNo || GRNNo || BillNo || TermsDelevary || VehNo from "
                                   "EntFrmDef where DocId = 7"))
                  .toString(),
              QStringLiteral("10000"));
    EXPECT_EQ(value(QStringLiteral("Select FrmtName || '|' || FrmtListId || '|' || FormListId || "
                                   "'|' || OldId from PrnFrmt where DocId = 8"))
                  .toString(),
              QStringLiteral("RptQuatationSR.rpt|136|24|1"));
    ASSERT_EQ(f.data.prompter().shown().size(), 1);
    EXPECT_EQ(f.data.prompter().shown()[0].text, kDefaultSettingsDone);
    EXPECT_EQ(f.data.prompter().shown()[0].title, kDefaultSettingsTitle);

    // A user's change under one of the keys goes back to the default; ids stay.
    const QVariant ids = value(QStringLiteral("Select group_concat(FormDefId) from FormDef"));
    execSql(f.session->cnSet, QStringLiteral("Update FormDef set Ext1 = 'X', CapRate = 'Rt'"));
    ASSERT_TRUE(write(1));
    // The total is 3 + 3 + 14 = 20, the same as after the first call, so the second call added no
    // row to any of the three tables.
    EXPECT_EQ(rows(QStringLiteral("FormDef")) + rows(QStringLiteral("EntFrmDef")) +
                  rows(QStringLiteral("PrnFrmt")),
              20);
    // Equal ids show that the rows were updated in place. Deleting and inserting them again could
    // also end at 20 rows, but might give them new ids.
    EXPECT_EQ(value(QStringLiteral("Select group_concat(FormDefId) from FormDef")), ids);
    EXPECT_EQ(value(QStringLiteral("Select count(*) from FormDef where Ext1 = ? and CapRate = ''"),
                    {kDefaultFormExt1})
                  .toInt(),
              3);

    // A second year: three more entry-screen rows, the others reused.
    ASSERT_TRUE(write(2));
    // FormDef rows are kept per year, so the count goes from 3 to 3 + 3 = 6, while the other two
    // tables stay at 3 and 14.
    EXPECT_EQ(rows(QStringLiteral("FormDef")), 6);
    EXPECT_EQ(rows(QStringLiteral("EntFrmDef")), 3);
    EXPECT_EQ(rows(QStringLiteral("PrnFrmt")), 14);
}

// A new company starts with a row per menu key of the catalogue; the
// defaults are written under their own keys and leave those rows alone,
// also where a menu key is the same.
TEST_F(DefaultSettingsTest, ANewCompanysOwnRowsStayAsTheyWere) {
    // The catalogue has to be seeded first, since WriteNewCompanySettings makes its rows from the
    // menu keys found there.
    f.seedCatalogue();
    WriteResult st;
    ASSERT_TRUE(WriteNewCompanySettings(*f.session, 1, 1, st));
    // The company's rows were written first and took ids 1 to 3, so this condition keeps the
    // default rows, which get later ids, out of the comparison.
    const QString rowsOf = QStringLiteral(
        "Select group_concat(FormDefId || ':' || MenuListId || ':' || MenuName || ':' || "
        "FormListId || ':' || FormName || ':' || Ext1, '|') from FormDef where FormDefId <= 3");
    const QVariant own = value(rowsOf);
    ASSERT_TRUE(own.toString().contains(QStringLiteral(":2:mnuPur1:20:frmPur170EX:")))
        << own.toString().toStdString();

    // The first pass adds the three default rows to the company's three, making 6. The second has
    // to find them again by their keys and leave the count at 6.
    for (int call = 0; call < 2; ++call) {
        ASSERT_TRUE(write(1));
        EXPECT_EQ(value(rowsOf), own);
        EXPECT_EQ(rows(QStringLiteral("FormDef")), 6);
        // This default shares MenuListId 2 with the company's mnuPur1 row but differs in menu name
        // and form list, 22 against 20. Matching on MenuListId alone would overwrite the company's
        // row.
        EXPECT_EQ(value(QStringLiteral("Select count(*) from FormDef where MenuListId = 2 and "
                                       "MenuName = 'mnuSales1' and FormListId = 22 and FormName "
                                       "= 'frmSalBilNew' and Ext1 = ?"),
                        {kDefaultFormExt1})
                      .toInt(),
                  1);
    }
    // The purchase bill's menu key still opens the purchase bill.
    const auto chosen = entryform::LoadMenuFormChoice(f.session->cnSet, 2, 1, 1);
    // Two rows now carry MenuListId 2, and the lookup has to settle on the company's own.
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->formName, QStringLiteral("frmPur170EX"));
}

TEST_F(DefaultSettingsTest, AFailureRollsItsDatabaseBackAndClaimsNoSuccess) {
    // The trigger refuses the template of document 5 and lets the others through, so the write
    // fails partway. Whatever was already written to the settings database has to disappear for
    // the total below to be 0.
    execSql(f.session->cnSet,
            QStringLiteral("Create Trigger no_templates Before Insert On PrnFrmt When new.DocId = "
                           "5 Begin Select Raise(Abort, 'injected failure'); End"));
    EXPECT_FALSE(write(1));
    EXPECT_EQ(rows(QStringLiteral("FormDef")) + rows(QStringLiteral("EntFrmDef")) +
                  rows(QStringLiteral("PrnFrmt")),
              0);
    const auto& shown = f.data.prompter().shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("injected failure")));
    // The title is checked as well as the text, so a failure cannot pass under the title of the
    // success message.
    EXPECT_EQ(shown[0].title, kTitleInformative);
    // The option string is in its own database and was written.
    QSqlQuery res =
        runQuery(f.session->cnSys, QStringLiteral("Select NewRes1 from NewMst where NewId = 1"));
    ASSERT_TRUE(res.next());
    EXPECT_EQ(res.value(0).toString(), kDefaultNewRes1);
}

}  // namespace
}  // namespace hal
