/*
 * Checks the removal of a company or of one of its years, covering the rows in NewMst and OldMst,
 * the files on disk and the state of the session. A tree key names the target: N with a company
 * id, or O with a year id and the company's key as parent. Each test builds a folder, runs the
 * removal through one helper that also shows its messages, then looks at rows and files
 * separately, because they can end differently. A failed database step leaves the files in place,
 * whereas a file that resists deletion does not bring the rows back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "admin/company_remove.h"
#include "company/company_select.h"
#include "company_fixture.h"
#include "core/query.h"

using namespace hal;

namespace {

// Adds a year to a company with a data file of the given name.
void addYear(test::CompanyFolder& f, int companyId, int yearId, const QString& dbName,
             bool withFile = true) {
    // The dates follow from the year id: 3 gives 2013-04-01 to 2014-03-31. A failed assertion here
    // leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(execSql(f.sys(),
                        "INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName, OldRes1) "
                        "VALUES (?, ?, ?, ?, ?, '')",
                        {yearId, companyId, QStringLiteral("20%1-04-01").arg(10 + yearId),
                         QStringLiteral("20%1-03-31").arg(11 + yearId), dbName}));
    // Without the file, the row names something that is not on disk.
    if (withFile) {
        QFile file(f.data.file(dbName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("year");
    }
}

int count(test::CompanyFolder& f, const QString& sql) {
    return int(test::readNumber(f.sys(), sql));
}

// This is true for a folder of that name as well as for a file.
bool exists(test::CompanyFolder& f, const QString& name) {
    return QFileInfo::exists(f.data.file(name));
}

// The removal as the screen runs it: the question and what it tells after it
// on the prompter.
RemoveOutcome removed(test::CompanyFolder& f, const QString& node, const QString& parent) {
    // The question is asked inside the call, but the closing messages are only collected in told
    // and have to be shown afterwards. Tests that queue no answer still reach Removed, so the
    // prompter's own reply counts as a yes.
    const Removal r = RemoveCompanyOrYear(*f.session, node, parent, f.data.prompter());
    r.told.show(f.data.prompter());
    return r.outcome;
}

}  // namespace

TEST(CompanyRemoval, RemovingACompanyTakesItsRowsAndYearFilesButNotItsOtherFiles) {
    test::CompanyFolder f;
    f.create("Alpha Castings");  // company 1, year 1, T11.sdb
    f.create("Zenith Pumps");    // company 2, year 2, T22.sdb
    addYear(f, 1, 3, "T13.sdb");
    addYear(f, 1, 4, "T14.sdb", false);  // a missing file is skipped
    Session& s = *f.session;
    // A login is faked with values other than zero and false, so that the reset at the end can be
    // seen.
    s.intUserId = -1;
    s.blnLoggedIn = true;

    f.data.prompter().clear();
    EXPECT_EQ(removed(f, "N1", QString()), RemoveOutcome::Removed);
    // The whole list is compared, so the missing T14.sdb must not add a message of its own.
    EXPECT_EQ(f.data.prompter().texts(), (QStringList{"Are you sure to delete the Company / Year.",
                                                      "Company / Year Deleted."}));
    EXPECT_EQ(f.data.prompter().shown()[0].buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(count(f, "SELECT COUNT(*) FROM NewMst WHERE NewId = 1"), 0);
    EXPECT_EQ(count(f, "SELECT COUNT(*) FROM OldMst WHERE NewId = 1"), 0);
    EXPECT_EQ(count(f, "SELECT COUNT(*) FROM OldMst WHERE NewId = 2"), 1);
    EXPECT_FALSE(exists(f, "T11.sdb"));
    EXPECT_FALSE(exists(f, "T13.sdb"));
    EXPECT_TRUE(exists(f, "T22.sdb"));
    // M1.sdb belongs to company 1 but is no year file, so it outlives the company.
    EXPECT_TRUE(exists(f, "M1.sdb"));
    EXPECT_EQ(s.intSelNewId, 0);
    EXPECT_EQ(s.intSelOldId, 0);
    EXPECT_EQ(s.intUserId, 0);
    EXPECT_FALSE(s.blnLoggedIn);
}

TEST(CompanyRemoval, RemovingAYearKeepsTheCompanyAndItsOtherYears) {
    test::CompanyFolder f;
    f.create("Alpha Castings");
    addYear(f, 1, 2, "T12.sdb");
    EXPECT_EQ(removed(f, "O1", "N1"), RemoveOutcome::Removed);
    EXPECT_EQ(count(f, "SELECT COUNT(*) FROM NewMst"), 1);
    // This count shows that year 2 is the survivor, and the next one that it is the only row.
    EXPECT_EQ(count(f, "SELECT COUNT(*) FROM OldMst WHERE OldId = 2"), 1);
    EXPECT_EQ(count(f, "SELECT COUNT(*) FROM OldMst"), 1);
    EXPECT_FALSE(exists(f, "T11.sdb"));
    EXPECT_TRUE(exists(f, "T12.sdb"));

    // The company's only year: the company stays without one.
    EXPECT_EQ(removed(f, "O2", "N1"), RemoveOutcome::Removed);
    EXPECT_EQ(count(f, "SELECT COUNT(*) FROM NewMst"), 1);
    EXPECT_EQ(count(f, "SELECT COUNT(*) FROM OldMst"), 0);
}

TEST(CompanyRemoval, NoNodeOrNoToTheQuestionChangesNothing) {
    struct Case {
        QString key, parent;
        bool answerNo;
        RemoveOutcome outcome;
        QString message;
    } cases[] = {
        {"", "", false, RemoveOutcome::NothingChosen, "Please select Company / year to delete."},
        {"N1", "", true, RemoveOutcome::Declined, "Are you sure to delete the Company / Year."},
        {"O1", "N1", true, RemoveOutcome::Declined, "Are you sure to delete the Company / Year."},
    };
    for (const Case& c : cases) {
        test::CompanyFolder f;
        f.create("Alpha Castings");
        // A selected year with an open connection makes it visible if a refused removal had
        // already closed or reset something.
        ASSERT_EQ(f.select(1, 1), SelectOutcome::Selected);
        f.data.prompter().clear();
        if (c.answerNo) f.data.prompter().answer(MsgAnswer::No);
        EXPECT_EQ(removed(f, c.key, c.parent), c.outcome);
        // With an empty key the request to select is the only text, so the question is not asked
        // at all.
        EXPECT_EQ(f.data.prompter().texts(), QStringList{c.message});
        EXPECT_EQ(count(f, "SELECT COUNT(*) FROM OldMst"), 1);
        EXPECT_TRUE(exists(f, "T11.sdb"));
        EXPECT_EQ(f.session->intSelNewId, 1);
        EXPECT_TRUE(f.session->cnDat.isOpen());
    }
}

TEST(CompanyRemoval, TheSelectedYearIsClosedBeforeItsFileGoes) {
    test::CompanyFolder f;
    f.create("Alpha Castings");
    Session& s = *f.session;
    ASSERT_EQ(f.select(1, 1), SelectOutcome::Selected);
    // Makes sure there is an open connection to close; otherwise the checks after the removal
    // would prove nothing.
    ASSERT_TRUE(s.cnDat.isOpen());
    EXPECT_EQ(removed(f, "O1", "N1"), RemoveOutcome::Removed);
    EXPECT_FALSE(s.cnDat.isOpen());
    EXPECT_FALSE(s.cnMst.isOpen());
    EXPECT_FALSE(exists(f, "T11.sdb"));
    // SQLite keeps its write-ahead log beside the database under this suffix, and it must not stay
    // behind either.
    EXPECT_FALSE(exists(f, "T11.sdb-wal"));
    EXPECT_EQ(s.intSelNewId, 0);
}

TEST(CompanyRemoval, OnlyTheRemovedYearsOwnFilesInsideTheDataFolderAreDeleted) {
    // Each year names a file that is not its own to delete.
    struct Case {
        QString dbName;
        QString protectedFile;  // relative to the data folder
    } cases[] = {
        {"../outside.sdb", "../outside.sdb"},
        {"T22.sdb", "T22.sdb"},  // the other company's year file
        {"m2.SDB", "M2.sdb"},    // the other company's masters
        {"KVSYSDB.MDB", "KVSYSDB.MDB"},
    };
    for (const Case& c : cases) {
        test::CompanyFolder f;
        f.create("Alpha Castings");
        f.create("Zenith Pumps");
        QDir dir(f.data.path());
        // This file lies in the parent of the data folder, so the test removes it by hand at the
        // end of each round.
        QFile outside(dir.filePath("../outside.sdb"));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.close();
        // Year 1 now points at the foreign file in place of its own T11.sdb, and removing company
        // 1 meets that name.
        ASSERT_TRUE(execSql(f.sys(), "UPDATE OldMst SET DbName = ? WHERE OldId = 1", {c.dbName}));
        // Passing over a file that is not the year's own still counts as a full removal, not as
        // FilesLeft.
        EXPECT_EQ(removed(f, "N1", QString()), RemoveOutcome::Removed);
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(c.protectedFile))) << c.dbName.toStdString();
        EXPECT_EQ(count(f, "SELECT COUNT(*) FROM NewMst"), 1);
        QFile::remove(dir.filePath("../outside.sdb"));
    }
}

TEST(CompanyRemoval, AFileThatCannotBeDeletedIsReportedNotCelebrated) {
    test::CompanyFolder f;
    f.create("Alpha Castings");
    addYear(f, 1, 2, "T12.sdb", false);
    // A folder where the year file should be cannot be deleted as a file.
    ASSERT_TRUE(QDir(f.data.path()).mkpath("T12.sdb/inner"));
    f.data.prompter().clear();
    // The rows and T11.sdb are gone in spite of this outcome: one stubborn file neither stops the
    // other deletions nor undoes the database work.
    EXPECT_EQ(removed(f, "N1", QString()), RemoveOutcome::FilesLeft);
    const QStringList texts = f.data.prompter().texts();
    // The question comes first and the report second; the size is asserted because the next line
    // reads entry 1.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].contains("T12.sdb"));
    EXPECT_FALSE(f.data.prompter().showed("Company / Year Deleted."));
    EXPECT_FALSE(exists(f, "T11.sdb"));
    EXPECT_EQ(count(f, "SELECT COUNT(*) FROM NewMst"), 0);
}

TEST(CompanyRemoval, ALockedSystemDatabaseRemovesNothing) {
    // The removal has to wait for the lock until SQLite's busy timeout runs out, so a short one
    // keeps the test quick.
    test::ShortBusyTimeout shortWait;
    test::CompanyFolder f;
    f.create("Alpha Castings");
    // Another running copy holds the write lock.
    QSqlDatabase other = openDatabase("otherCopy", f.data.file(files::kSystem));
    // BEGIN IMMEDIATE takes the write lock at once, without needing a write statement first.
    ASSERT_TRUE(execSql(other, "BEGIN IMMEDIATE"));
    f.data.prompter().clear();
    EXPECT_EQ(removed(f, "N1", QString()), RemoveOutcome::Failed);
    execSql(other, "ROLLBACK");
    // Qt wants no QSqlDatabase handle left in use when its connection is removed, so the local
    // copy is emptied before the close.
    other = QSqlDatabase();
    closeDatabase("otherCopy");
    EXPECT_FALSE(f.data.prompter().showed("Company / Year Deleted."));
    EXPECT_EQ(count(f, "SELECT COUNT(*) FROM OldMst"), 1);
    // The year file survives because the rows could not be removed, so a company that is still
    // listed keeps its data.
    EXPECT_TRUE(exists(f, "T11.sdb"));
}
