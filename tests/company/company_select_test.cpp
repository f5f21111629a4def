/*
 * Checks the company list and the selection of a company year against real files in a fresh data
 * folder. Each test builds a CompanyFolder, creates companies through it, edits rows of the system
 * database where a case needs it, then looks at the session's fields, its connections and the
 * messages on the prompter. Ids follow the order of creation: the first company has NewId 1 and
 * OldId 1, the second 2 and 2. Messages pile up on the prompter until it is cleared.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "company/company_select.h"
#include "company_fixture.h"
#include "core/query.h"

using namespace hal;

TEST(CompanySelection, TreeListsCompaniesByNameWithTheirYears) {
    test::CompanyFolder f;
    f.create("Zenith Pumps");
    f.create("Alpha Castings");
    // Zenith was created first, so this takes away its only year, OldId 1; Alpha, listed first by
    // name, keeps OldId 2.
    execSql(f.sys(), "DELETE FROM OldMst WHERE NewId = 1");

    WriteResult read;
    QList<CompanyEntry> tree = ReadCompanyTree(f.sys(), read);
    EXPECT_TRUE(read.ok);
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree[0].name, QStringLiteral("Alpha Castings"));
    ASSERT_EQ(tree[0].years.size(), 1);
    EXPECT_EQ(tree[0].years[0].oldId, 2);
    EXPECT_EQ(tree[0].years[0].text, QStringLiteral("From   01/Apr/2017  To  31/Mar/2018"));
    // A company without years has nothing to select.
    EXPECT_TRUE(tree[1].years.isEmpty());
    EXPECT_EQ(PeriodPanelText(QDate(2017, 4, 1), QDate(2018, 3, 31)),
              QStringLiteral("01-Apr-2017 - 31-Mar-2018"));
}

TEST(CompanySelection, SelectingSetsTheContextAndAsksForANewLogin) {
    test::CompanyFolder f;
    f.create("Shree Ganesh Traders");
    // The 31 spaces put the 3 at the 32nd character of NewRes2, from where it must arrive as
    // intPrdDispCode 3.
    execSql(f.sys(), "UPDATE NewMst SET NewRes2 = ? WHERE NewId = 1",
            {QString(31, ' ') + QStringLiteral("3")});
    Session& s = *f.session;
    // Id and flag both differ from the 0 and false expected below, so the selection itself has to
    // reset them.
    s.intUserId = -1;  // a login in another company
    s.blnLoggedIn = true;

    ASSERT_EQ(f.select(1, 1), SelectOutcome::Selected)
        << f.data.prompter().texts().join("|").toStdString();
    EXPECT_EQ(s.intSelNewId, 1);
    EXPECT_EQ(s.intSelOldId, 1);
    EXPECT_EQ(s.dtFinYrFr, QDate(2017, 4, 1));
    EXPECT_EQ(s.dtFinYrTo, QDate(2018, 3, 31));
    EXPECT_EQ(s.strCompName, QStringLiteral("Shree Ganesh Traders"));
    EXPECT_EQ(s.strSttsFilter, QStringLiteral("NewId = 1 And OldId = 1 And SttsId = '1'"));
    EXPECT_EQ(s.strDatDbPath, f.data.file("T11.sdb"));
    EXPECT_EQ(s.intPrdDispCode, 3);
    for (const QSqlDatabase* db : {&s.cnMst, &s.cnMst2, &s.cnDat, &s.cnFrmt, &s.cnSet, &s.cnSec,
                                   &s.cnWork, &s.cnCode, &s.cnChng})
        EXPECT_TRUE(db->isOpen());
    EXPECT_EQ(s.intUserId, 0);
    EXPECT_FALSE(s.blnLoggedIn);
    EXPECT_TRUE(f.data.prompter().texts().isEmpty());
}

TEST(CompanySelection, FirstTwoPreferencesAreFilledIn) {
    struct Case {
        QString before, after;
    } cases[] = {{"", "00"}, {"1", "10"}, {"101", "101"}};
    // A value shorter than two characters is filled with zeros on the right, so "1" becomes "10";
    // "101" is long enough and stays whole.
    for (const Case& c : cases) {
        test::CompanyFolder f;
        f.create("A");
        execSql(f.sys(), "UPDATE NewMst SET NewRes1 = ?", {c.before});
        ASSERT_EQ(f.select(1, 1), SelectOutcome::Selected);
        EXPECT_EQ(test::readText(f.sys(), "SELECT NewRes1 FROM NewMst"), c.after);
    }
}

TEST(CompanySelection, MissingChangeLogIsMadeButAMissingYearFileIsReported) {
    test::CompanyFolder f;
    f.create("A");
    QFile::remove(f.data.file("Chng1.sdb"));
    EXPECT_EQ(f.select(1, 1), SelectOutcome::Selected);
    EXPECT_TRUE(QFileInfo::exists(f.data.file("Chng1.sdb")));

    // The first selection left the year file open; closing it lets the file really go, so the next
    // selection must open it anew.
    f.session->CloseCompanyConnections();
    QFile::remove(f.data.file("T11.sdb"));
    EXPECT_EQ(f.select(1, 1), SelectOutcome::OpenFailed);
    EXPECT_TRUE(f.data.prompter().texts().last().startsWith(
        "Some critical error occured while opening the company."));
    EXPECT_EQ(f.session->intSelNewId, 0);
    EXPECT_FALSE(f.session->cnDat.isOpen());
}

TEST(CompanySelection, RefusesWithoutAYearOrACompany) {
    test::CompanyFolder f;
    f.create("A");
    EXPECT_EQ(f.select(1, 0), SelectOutcome::NoYear);
    ASSERT_EQ(f.data.prompter().shown().size(), 1);
    EXPECT_EQ(f.data.prompter().shown()[0].text, QStringLiteral("Please select year."));
    EXPECT_EQ(f.data.prompter().shown()[0].title, QStringLiteral("Validation Message"));

    // A failed selection leaves no company open and nobody logged in.
    ASSERT_EQ(f.select(1, 1), SelectOutcome::Selected);
    f.session->intUserId = -1;
    f.session->blnLoggedIn = true;
    // Drops the message about the year, as the check below compares the whole list of texts.
    f.data.prompter().clear();
    EXPECT_EQ(f.select(5, 1), SelectOutcome::CompanyMissing);
    EXPECT_FALSE(f.session->cnMst.isOpen());
    EXPECT_EQ(f.session->intUserId, 0);
    EXPECT_FALSE(f.session->blnLoggedIn);
    EXPECT_EQ(f.data.prompter().texts(),
              QStringList{"Some critical error occured while opening the company."});
    EXPECT_EQ(f.session->intSelNewId, 0);
    EXPECT_EQ(f.session->intSelOldId, 0);
}

TEST(CompanySelection, AnotherYearOfTheSameCompanyKeepsTheUser) {
    test::CompanyFolder f;
    f.create("A");
    f.create("B");
    // Gives the first company a second year, OldId 3, under the same DbName as year 1, so no new
    // file is needed.
    execSql(f.sys(),
            "INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) "
            "SELECT 3, 1, '2018-04-01', '2019-03-31', DbName FROM OldMst WHERE OldId = 1");
    ASSERT_EQ(f.select(1, 1), SelectOutcome::Selected);
    Session& s = *f.session;
    // Set only after the first selection, because going from no company to one clears the login.
    s.intUserId = 4;
    s.blnLoggedIn = true;

    // NewId stays 1 and only the year moves from 1 to 3, so the login must survive.
    ASSERT_EQ(f.select(1, 3), SelectOutcome::Selected);
    EXPECT_EQ(s.dtFinYrFr, QDate(2018, 4, 1));
    EXPECT_TRUE(s.blnLoggedIn);
    EXPECT_EQ(s.intUserId, 4);

    // Another company's rights are not this user's.
    ASSERT_EQ(f.select(2, 2), SelectOutcome::Selected);
    EXPECT_FALSE(s.blnLoggedIn);
    EXPECT_EQ(s.intUserId, 0);
}
