#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "company/company_select.h"
#include "company/entry_form_setting.h"
#include "company_fixture.h"
#include "core/query.h"

using namespace hal;

namespace {

QString text(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    return test::readText(db, sql, values);
}

// Whether the system file holds no company; its read must not fail.
bool noCompany(const QSqlDatabase& sys) {
    WriteResult read;
    const bool none = NoCompanyDefined(sys, read);
    EXPECT_TRUE(read.ok) << read.message().toStdString();
    return none;
}

bool IsDatabase(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(15) == QByteArray("SQLite format 3");
}

}  // namespace

TEST(CompanyCreation, FirstCompanyGetsIdOneWithItsYearAndFiles) {
    test::CompanyFolder f;
    ASSERT_TRUE(noCompany(f.sys()));
    CompanyInfo info;
    info.NewName = QStringLiteral("Shree Ganesh Traders");
    info.NewCity = QStringLiteral("Pune");
    info.LBTNo = QStringLiteral("ABC");
    info.NewState = QStringLiteral("27-Maharashtra");
    info.StateCode = QStringLiteral("27");
    info.from = QDate(2017, 4, 1);
    info.to = QDate(2018, 3, 31);
    f.session->intSelNewId = 4;  // whatever was selected before
    CreateResult r = f.create(info);

    ASSERT_EQ(r.outcome, CreateOutcome::Created)
        << f.data.prompter().texts().join("|").toStdString();
    EXPECT_EQ(r.newId, 1);
    EXPECT_EQ(r.oldId, 1);
    EXPECT_EQ(r.yearDbName, QStringLiteral("T11.sdb"));
    EXPECT_TRUE(f.data.prompter().texts().isEmpty());
    // Creation leaves nothing selected: the user selects the new company next.
    EXPECT_EQ(f.session->intSelNewId, 0);
    EXPECT_EQ(f.session->intSelOldId, 0);
    EXPECT_FALSE(noCompany(f.sys()));

    EXPECT_EQ(text(f.sys(), "SELECT NewName FROM NewMst WHERE NewId = 1"), info.NewName);
    EXPECT_EQ(text(f.sys(), "SELECT NewCity FROM NewMst WHERE NewId = 1"), QStringLiteral("Pune"));
    EXPECT_EQ(text(f.sys(), "SELECT LBTNo FROM NewMst WHERE NewId = 1"), QStringLiteral("ABC "));
    // The state chosen from the list brings its GST state code, which the invoices split by.
    EXPECT_EQ(text(f.sys(), "SELECT NewState || '|' || StateCode FROM NewMst WHERE NewId = 1"),
              QStringLiteral("27-Maharashtra|27"));
    // A new company picks up the products' taxes from their master; every
    // other option is off.
    EXPECT_EQ(text(f.sys(), "SELECT NewRes1 FROM NewMst WHERE NewId = 1"),
              QString(24, QLatin1Char('0')) + QLatin1Char('1'));
    EXPECT_EQ(text(f.sys(),
                   "SELECT NewId || '|' || OldFrDt || '|' || OldToDt || '|' || DbName "
                   "FROM OldMst WHERE OldId = 1"),
              QStringLiteral("1|2017-04-01|2018-03-31|T11.sdb"));

    for (const char* name :
         {"M1.sdb", "X1.sdb", "F1.sdb", "S1.sdb", "C1.sdb", "Chng1.sdb", "T11.sdb"})
        EXPECT_TRUE(IsDatabase(f.data.file(QString::fromLatin1(name)))) << name;

    // The masters file's own rows (reserved accounts, groups) belong to the new company.
    QSqlDatabase m = openDatabase("m1", f.data.file("M1.sdb"));
    ASSERT_TRUE(tableExists(m, "ActMst"));
    for (const char* table : {"ActMst", "ActGrpMst"}) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NewId IS NOT 1")
                                  .arg(QLatin1String(table));
        EXPECT_EQ(test::readNumber(m, count), 0) << table;
    }
    // Bank accounts have a group to go under from the start.
    EXPECT_EQ(test::readNumber(
                  m, "SELECT COUNT(*) FROM ActGrpMst WHERE ActGrpType = 'BANK' AND NewId = 1"),
              1);
    m = QSqlDatabase();
    closeDatabase("m1");
}

TEST(CompanyCreation, AfterwardsNoCompanyIsSelectedAndNobodyLoggedIn) {
    test::CompanyFolder f;
    ASSERT_EQ(f.create("A").outcome, CreateOutcome::Created);
    Session& s = *f.session;
    ASSERT_EQ(f.select(1, 1), SelectOutcome::Selected);
    s.intUserId = -1;
    s.blnLoggedIn = true;
    ASSERT_EQ(f.create("B").outcome, CreateOutcome::Created);
    EXPECT_EQ(s.intSelNewId, 0);
    EXPECT_EQ(s.intUserId, 0);
    EXPECT_FALSE(s.blnLoggedIn);
    EXPECT_FALSE(s.cnDat.isOpen());
}

TEST(CompanyCreation, YearIdsRunOverAllCompanies) {
    test::CompanyFolder f;
    ASSERT_EQ(f.create("A").outcome, CreateOutcome::Created);
    CreateResult b = f.create("B", QDate(2018, 4, 1), QDate(2019, 3, 31));
    EXPECT_EQ(b.newId, 2);
    EXPECT_EQ(b.oldId, 2);
    EXPECT_EQ(b.yearDbName, QStringLiteral("T22.sdb"));
    EXPECT_TRUE(QFileInfo::exists(f.data.file("M2.sdb")));
}

TEST(CompanyCreation, PeriodAndNameAreCheckedBeforeAnythingIsWritten) {
    const QString tooLong = kPeriodTooLongMessage;
    struct Case {
        const char* name;
        QDate from, to;
        bool created;
        QString message;
    } cases[] = {
        {"A", QDate(2018, 4, 1), QDate(2019, 3, 31), true, {}},
        {"A", QDate(2018, 6, 15), QDate(2019, 6, 14), true, {}},
        {"A", QDate(2018, 4, 1), QDate(2019, 4, 1), false, tooLong},
        {"A", QDate(2018, 6, 15), QDate(2019, 6, 15), false, tooLong},
        {"A", QDate(2018, 4, 1), QDate(2018, 3, 31), false,
         "The accounting period ends before it begins."},
        {"   ", QDate(2018, 4, 1), QDate(2019, 3, 31), false, "Enter Company Name."},
        // The period limit comes first, also before a missing name.
        {"   ", QDate(2018, 4, 1), QDate(2019, 4, 1), false, tooLong},
    };
    for (const Case& c : cases) {
        test::CompanyFolder f;
        CreateResult r = f.create(QString::fromLatin1(c.name), c.from, c.to);
        EXPECT_EQ(r.outcome == CreateOutcome::Created, c.created)
            << c.from.toString().toStdString();
        EXPECT_EQ(noCompany(f.sys()), !c.created);
        if (!c.created) {
            ASSERT_EQ(f.data.prompter().shown().size(), 1);
            EXPECT_EQ(f.data.prompter().shown()[0].text, c.message);
            EXPECT_EQ(f.data.prompter().shown()[0].title, QStringLiteral("Validation message"));
            EXPECT_FALSE(QFileInfo::exists(f.data.file("M1.sdb")));
        }
    }
    EXPECT_EQ(tooLong, QStringLiteral("The accounting period is more than one year.\r\n"
                                      "Period can be up to maximum of one year."));
}

TEST(CompanyCreation, DefaultPeriodIsTheIndianFinancialYearOfToday) {
    struct Case {
        QDate today, from, to;
    } cases[] = {
        {QDate(2026, 12, 13), QDate(2026, 4, 1), QDate(2027, 3, 31)},
        {QDate(2027, 3, 31), QDate(2026, 4, 1), QDate(2027, 3, 31)},
        {QDate(2027, 4, 1), QDate(2027, 4, 1), QDate(2028, 3, 31)},
    };
    for (const Case& c : cases) {
        Period p = DefaultPeriod(c.today);
        EXPECT_EQ(p.from, c.from);
        EXPECT_EQ(p.to, c.to);
    }
}

TEST(CompanyCreation, NewYearNeverTakesAnotherYearsFile) {
    test::CompanyFolder f;
    // A year of a removed company left its file behind under the name the
    // new year would get, and another company's year already names T12.sdb.
    QFile left(f.data.file("T11.sdb"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("somebody's data");
    left.close();
    ASSERT_EQ(f.create("A").outcome, CreateOutcome::Created);
    EXPECT_EQ(text(f.sys(), "SELECT DbName FROM OldMst WHERE OldId = 1"),
              QStringLiteral("T1_1.sdb"));
    QFile check(f.data.file("T11.sdb"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("somebody's data"));

    execSql(f.sys(),
            "INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) "
            "VALUES (7, 9, '2017-04-01', '2018-03-31', 't28.sdb')");
    CreateResult b = f.create("B");
    EXPECT_EQ(b.oldId, 8);
    EXPECT_EQ(b.yearDbName, QStringLiteral("T2_8.sdb"));
}

TEST(CompanyCreation, WithoutTheFilesListNothingIsCreated) {
    test::CompanyFolder f;
    QSqlDatabase settings = openDatabase("settings", f.session->strSettingsDbPath);
    ASSERT_TRUE(execSql(settings, "DELETE FROM Files WHERE MdlId = 12"));
    settings = QSqlDatabase();
    closeDatabase("settings");

    CreateResult r = f.create("A");
    EXPECT_EQ(r.outcome, CreateOutcome::NoFilesList);
    EXPECT_TRUE(noCompany(f.sys()));
    ASSERT_EQ(f.data.prompter().shown().size(), 1);
    EXPECT_EQ(f.data.prompter().shown()[0].title, QStringLiteral("Critical message"));
    EXPECT_TRUE(f.data.prompter().shown()[0].text.startsWith(
        "Software has encountered a sever error of settings!\r\n"));
}

TEST(CompanyCreation, FailedCreationLeavesNeitherRowsNorFiles) {
    test::CompanyFolder f;
    // Something in the way of the security file: a folder of that name.
    ASSERT_TRUE(QDir().mkpath(f.data.file("S1.sdb/inner")));
    f.session->intSelNewId = 7;  // whatever was selected stays selected
    f.session->intSelOldId = 9;
    CreateResult r = f.create("A");
    EXPECT_EQ(r.outcome, CreateOutcome::Failed);
    EXPECT_EQ(f.session->intSelNewId, 7);
    EXPECT_EQ(f.session->intSelOldId, 9);
    EXPECT_TRUE(noCompany(f.sys()));
    EXPECT_EQ(test::readNumber(f.sys(), "SELECT COUNT(*) FROM OldMst"), 0);
    for (const char* name : {"M1.sdb", "T11.sdb", "X1.sdb", "F1.sdb"})
        EXPECT_FALSE(QFileInfo::exists(f.data.file(QString::fromLatin1(name)))) << name;
    ASSERT_EQ(f.data.prompter().shown().size(), 1);
    EXPECT_EQ(f.data.prompter().shown()[0].title, QStringLiteral("Critical error"));
    EXPECT_TRUE(f.data.prompter().shown()[0].text.startsWith(
        "Following error occured while creating new company, Try again or else install once "
        "more.\r\n\r\n"));
}

// A new company's first year opens each selectable menu key's first entry
// screen of this program, so that "Sales Invoice Excise" opens the invoice.
TEST(CompanyCreation, TheFirstYearStartsWithItsEntryScreensChosen) {
    test::CompanyFolder f;
    ASSERT_EQ(f.create("A").outcome, CreateOutcome::Created);
    CreateResult b = f.create("B", QDate(2018, 4, 1), QDate(2019, 3, 31));
    ASSERT_EQ(b.outcome, CreateOutcome::Created);
    ASSERT_EQ(f.select(b.newId, b.oldId), SelectOutcome::Selected);
    QSqlQuery q = runQuery(f.session->cnSet,
                           "SELECT NewId, OldId, MenuName, FormName, Ext1 FROM FormDef "
                           "ORDER BY MenuListId");
    const QStringList expected = {"mnuSal1 frmSales165", "mnuPur1 frmPur170EX", "mnuPurOrd1 frmPO"};
    QStringList chosen;
    while (q.next()) {
        EXPECT_EQ(q.value(0).toInt(), b.newId);
        EXPECT_EQ(q.value(1).toInt(), b.oldId);
        EXPECT_EQ(q.value(4).toString(), entryform::BuildFormExt1({}));
        chosen << q.value(2).toString() + u' ' + q.value(3).toString();
    }
    EXPECT_EQ(chosen, expected);
}
