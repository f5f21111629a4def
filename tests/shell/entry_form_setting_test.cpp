/*
 * Checks how the options of an entry form are packed into a fixed-width text, and how the form
 * chosen for a menu key is stored for one year of one company. Options pass through BuildFormExt1
 * and SaveFormChoice into a FormDef row and come back through LoadMenuFormChoice and the two Ext1
 * readers. The store tests take their menu and form choices from a catalogue seeded before each
 * test. One of them follows a saved choice to the menu's own look-up, another makes the table
 * refuse the row.
 */
#include <gtest/gtest.h>

#include "company/entry_form_setting.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "menu_fixture.h"
#include "shell/menu_tree.h"

namespace hal::entryform {
namespace {

// The text has 6 digits, 14 blanks, one digit at position 21 and 29 blanks, 50 characters in all.
// The positions count from 1 and the QString indexes from 0, so position 21 is at(20). Empty
// options still put a 2 at position 5.
TEST(EntryFormExt1, OptionsStandAtTheirPositions) {
    const struct {
        FormOptions options;
        const char* head;  // positions 1 to 6
        char at21;
    } cases[] = {
        {{}, "000020", '0'},
        {{4, 3, 2, true, 1, true}, "434211", '1'},
        {{1, 0, 1, false, 2, false}, "101122", '0'},
    };
    for (const auto& c : cases) {
        const QString ext1 = BuildFormExt1(c.options);
        // A hard stop, because at(20) below needs a text at least 21 characters long.
        ASSERT_EQ(ext1.size(), kExt1Length);
        EXPECT_EQ(ext1.left(6), QLatin1String(c.head));
        EXPECT_EQ(ext1.mid(6, 14), QString(14, QLatin1Char(' ')));
        EXPECT_EQ(ext1.at(20), QLatin1Char(c.at21));
        EXPECT_EQ(ext1.mid(21), QString(29, QLatin1Char(' ')));
        EXPECT_EQ(Ext1TaxPosition(ext1), c.options.taxPosition);
        EXPECT_EQ(Ext1RateProtect(ext1), c.options.rateProtect);
    }
    // Short texts written by older routines read as "not set".
    EXPECT_EQ(Ext1TaxPosition(QStringLiteral("00")), 0);
    // The flag stands at position 21 and this text ends at 4, so the reader has to allow for the
    // missing end.
    EXPECT_FALSE(Ext1RateProtect(QStringLiteral("0002")));
}

class EntryFormStore : public ::testing::Test {
  protected:
    void SetUp() override { f.seedCatalogue(); }
    // i is a place in the list FillMenuItems offers, 0 to 2 with this catalogue; at() needs it in
    // range.
    MenuChoice menu(int i) { return FillMenuItems(f.session->cnDatSet).at(i); }
    test::MenuFixture f;
};

TEST_F(EntryFormStore, OffersOnlyThisBuildsMenuKeysAndTheScreensOfTheirType) {
    const QList<MenuChoice> menus = FillMenuItems(f.session->cnDatSet);
    ASSERT_EQ(menus.size(), 3);  // the key of another product is left out
    EXPECT_EQ(menus[0].menuName, QStringLiteral("mnuSal1"));
    EXPECT_EQ(menus[0].menuUsrName, QStringLiteral("Sales Invoice"));

    // Types compare trimmed and regardless of case, as they always have; a
    // screen of the catalogue that this program does not have is not offered.
    const QList<FormChoice> forms = FormsOfDocType(f.session->cnDatSet, menus[0].docType);
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0].formName, QStringLiteral("frmSales165"));
    EXPECT_TRUE(FormsOfDocType(f.session->cnDatSet, QStringLiteral("NONE")).isEmpty());
}

TEST_F(EntryFormStore, SavingTwiceLeavesOneRowWithTheLatestChoice) {
    const QSqlDatabase& set = f.session->cnSet;
    const MenuChoice purchase = menu(1);
    const QList<FormChoice> forms = FormsOfDocType(f.session->cnDatSet, purchase.docType);
    FormOptions o;
    o.taxPosition = 2;
    ASSERT_TRUE(SaveFormChoice(set, 1, 1, purchase, forms[0], BuildFormExt1(o)).ok);
    // Only the rate flag differs from the first save, so the row has to be updated or replaced and
    // not added to.
    o.rateProtect = true;
    ASSERT_TRUE(SaveFormChoice(set, 1, 1, purchase, forms[0], BuildFormExt1(o)).ok);
    EXPECT_EQ(f.formDefRows(), 1);

    QSqlQuery q =
        runQuery(set, QStringLiteral("select FormDefId, NewId, OldId, MenuListId, "
                                     "MenuName, FormListId, FormName, Ext1 from FormDef"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 2);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("mnuPur1"));
    EXPECT_EQ(q.value(5).toInt(), 20);
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("frmPur170EX"));
    const QString ext1 = q.value(7).toString();
    // Tax position 2 stands at position 4; the 2 after it is the one that empty options get too.
    EXPECT_EQ(ext1.left(6), QStringLiteral("000220"));
    EXPECT_EQ(ext1.at(20), QLatin1Char('1'));

    const auto saved = LoadMenuFormChoice(set, purchase.menuListId, 1, 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->formListId, 20);
    EXPECT_EQ(Ext1TaxPosition(saved->ext1), 2);
    EXPECT_TRUE(Ext1RateProtect(saved->ext1));
}

TEST_F(EntryFormStore, EachYearAndCompanyKeepsItsOwnChoice) {
    const QSqlDatabase& set = f.session->cnSet;
    const MenuChoice sales = menu(0);
    const QList<FormChoice> forms = FormsOfDocType(f.session->cnDatSet, sales.docType);
    FormChoice other = forms[0];  // a choice stored by an older program
    other.formListId = 11;
    // This name is not in the list for the type, yet SaveFormChoice stores the choice as it is
    // given.
    other.formName = QStringLiteral("frmSalBilNew");
    ASSERT_TRUE(SaveFormChoice(set, 1, 1, sales, forms[0], BuildFormExt1({})).ok);
    // Year 1 has a row by now, and year 2 must not fall back on it.
    EXPECT_FALSE(LoadMenuFormChoice(set, sales.menuListId, 1, 2));
    ASSERT_TRUE(SaveFormChoice(set, 1, 2, sales, other, BuildFormExt1({})).ok);
    ASSERT_TRUE(SaveFormChoice(set, 2, 1, sales, other, BuildFormExt1({})).ok);
    EXPECT_EQ(f.formDefRows(), 3);
    EXPECT_EQ(LoadMenuFormChoice(set, sales.menuListId, 1, 1)->formName,
              QStringLiteral("frmSales165"));
    EXPECT_EQ(LoadMenuFormChoice(set, sales.menuListId, 1, 2)->formName,
              QStringLiteral("frmSalBilNew"));

    // The menu's look-up finds the saved choice of the selected year.
    f.session->intSelOldId = 2;
    EXPECT_EQ(shownRead(f.data.prompter(),
                        [&](WriteResult& st) {
                            return hal::menu::LookUpEntryForm(*f.session, QStringLiteral("mnuSal1"),
                                                              st);
                        }),
              QStringLiteral("frmSalBilNew"));
}

TEST_F(EntryFormStore, AFailedSaveWritesNothingAndSaysWhy) {
    const QSqlDatabase& set = f.session->cnSet;
    execSql(set, QStringLiteral("drop table FormDef"));
    // The table is made again with NOT NULL on FormName, which refuses Null but would take an
    // empty text.
    execSql(set, QStringLiteral("create table FormDef (FormDefId INTEGER PRIMARY KEY, NewId "
                                "INTEGER, OldId INTEGER, MenuListId INTEGER, MenuName TEXT, "
                                "FormListId INTEGER, FormName TEXT NOT NULL, Ext1 TEXT)"));
    FormChoice broken = FormsOfDocType(f.session->cnDatSet, QStringLiteral("SALE"))[0];
    broken.formName = QString();  // Null: refused by the table
    const WriteResult out = SaveFormChoice(set, 1, 1, menu(0), broken, BuildFormExt1({}));
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message().startsWith(QStringLiteral("(Saving): ")))
        << out.message().toStdString();
    EXPECT_EQ(f.formDefRows(), 0);
}

}  // namespace
}  // namespace hal::entryform
