/*
 * Checks a session's start values, the file names made from ids, the reading of a company row and
 * the opening of a company's connections. test::TempData supplies the folder, the session and a
 * prompter that records what is shown. What a session call tells comes back in a WriteResult,
 * which the tests inspect directly or put on the prompter to check the wording. Opening a company
 * needs its id selected first and its files in place.
 */
#include <gtest/gtest.h>

#include "core/session.h"
#include "platform/database.h"
#include "test_support.h"

using namespace hal;

namespace {
// The company's details read as the company screens read them: what the
// reading told shown on the prompter; true when the company was read.
bool readCompanyShown(Session& s, int companyId, const QSqlDatabase& db, Prompter& prompter) {
    // ok and the messages are separate: a read that missed some columns still returns true here
    // and leaves messages on the prompter.
    const WriteResult st = s.ReadCompanyInfo(companyId, db);
    st.show(prompter);
    return st.ok;
}
}  // namespace

TEST(Session, InitGlobalsSetsPathsAndTheStatusFilter) {
    test::TempData data;
    auto s = data.newSession();
    EXPECT_EQ(s->strSttsFilter, QStringLiteral("NewId = 0 And OldId = 0 And SttsId = '1'"));
    EXPECT_EQ(s->strSysDbPath, data.file(QStringLiteral("KVSYSDB.MDB")));
    EXPECT_EQ(s->strDatSetDbPath, data.file(QStringLiteral("VUZEDAzu1.rad")));
    EXPECT_EQ(kEdition, 59);
    EXPECT_EQ(s->strDbPwd, QStringLiteral("mv5390trn"));

    // InitGlobals leaves the selection alone; the filter follows the ids.
    s->intSelNewId = 12;
    s->intSelOldId = 3;
    // The filter is stored text, so a change of ids reaches it through another InitGlobals: 0 and
    // 0 become 12 and 3.
    s->InitGlobals();
    EXPECT_EQ(s->strSttsFilter, QStringLiteral("NewId = 12 And OldId = 3 And SttsId = '1'"));
}

TEST(Session, FileNamesWriteTheCompanyIdWhole) {
    EXPECT_EQ(files::masters(12), QStringLiteral("M12.sdb"));
    EXPECT_EQ(files::changeLog(12), QStringLiteral("Chng12.sdb"));
    EXPECT_EQ(files::yearData(1, 1), QStringLiteral("T11.sdb"));
}

TEST(Session, YearFileNamesStayInsideTheDataFolder) {
    test::TempData data;
    auto s = data.newSession();
    struct Case {
        const char* stored;
        const char* file;  // in the data folder; nullptr: refused
    };
    // Spaces around the name are trimmed, then a bare file name is required. Both kinds of slash,
    // a drive letter and the dot names are refused, whatever system the test runs on.
    const Case cases[] = {
        {"T11.sdb", "T11.sdb"},
        {" T1_2.sdb ", "T1_2.sdb"},
        {"", nullptr},
        {"..", nullptr},
        {".", nullptr},
        {"../T11.sdb", nullptr},
        {"..\\T11.sdb", nullptr},
        {"sub/T11.sdb", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\Data\\T11.mdb", nullptr},
        {"C:T11.mdb", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s->yearFilePath(QString::fromUtf8(c.stored)),
                  c.file ? data.file(QString::fromUtf8(c.file)) : QString())
            << c.stored;

    // Company selection opens nothing from a refused name.
    const WriteResult refused = s->OpenCompanyConnections(QStringLiteral("../T11.sdb"));
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.message().isEmpty());
    EXPECT_FALSE(s->cnDat.isOpen());
}

TEST(Session, ReadCompanyInfoTurnsNullIntoEmptyText) {
    test::TempData data;
    auto s = data.newSession();
    QSqlDatabase db =
        openDatabase(s->connectionName(QStringLiteral("sys")), s->strSysDbPath, OpenMode::Create);
    execSql(db, QStringLiteral(
                    "CREATE TABLE NewMst (NewId INTEGER, NewName TEXT, NewAdd1 TEXT, NewAdd2 TEXT, "
                    "NewCity TEXT, NewZip TEXT, NewState TEXT, NewPhone TEXT, NewFax TEXT, "
                    "NewEmail TEXT, NewURL TEXT, ExRange TEXT, ExDiv TEXT, ExComm TEXT, "
                    "ExRegNo TEXT, CSTNo TEXT, SSTNo TEXT, LBTNo TEXT, StateCode TEXT)"));
    // The name is bound because its apostrophe would end a quoted SQL literal. The columns not
    // listed here, such as NewAdd1 and NewFax, become NULL.
    execSql(db,
            QStringLiteral("INSERT INTO NewMst (NewId, NewName, NewCity, NewEmail, StateCode) "
                           "VALUES (7, ?, 'Pune', 'a@b.in', '27')"),
            {QStringLiteral("O'Brien Tools")});
    // Leftovers of an earlier company: a NULL column has to empty its field, or company 7 would
    // carry the old address and fax.
    s->strCompAdd1 = QStringLiteral("old");
    s->strCompFax = QStringLiteral("old fax");
    ASSERT_TRUE(readCompanyShown(*s, 7, db, data.prompter()));
    EXPECT_EQ(s->strCompName, QStringLiteral("O'Brien Tools"));
    EXPECT_EQ(s->strCompCity, QStringLiteral("Pune"));
    EXPECT_EQ(s->strCompAdd1, QString());
    EXPECT_EQ(s->strCompFax, QString());
    EXPECT_EQ(s->strCompEmail, QStringLiteral("a@b.in"));
    EXPECT_EQ(s->strCompStateCode, QStringLiteral("27"));

    // No row has id 8, so the read fails, and the name keeps company 7's value instead of being
    // cleared.
    EXPECT_FALSE(readCompanyShown(*s, 8, db, data.prompter()));
    EXPECT_EQ(data.prompter().titles().last(), QStringLiteral("First message"));
    EXPECT_EQ(s->strCompName, QStringLiteral("O'Brien Tools"));
    db = QSqlDatabase();
}

TEST(Session, ReadCompanyInfoReportsAColumnTheFileLacksAndReadsTheRest) {
    test::TempData data;
    auto s = data.newSession();
    QSqlDatabase db =
        openDatabase(s->connectionName(QStringLiteral("sys")), s->strSysDbPath, OpenMode::Create);
    // A system database from before the LBT number and the state code.
    execSql(db, QStringLiteral("CREATE TABLE NewMst (NewId INTEGER, NewName TEXT, NewAdd1 TEXT, "
                               "NewAdd2 TEXT, NewCity TEXT, NewZip TEXT, NewState TEXT, NewPhone "
                               "TEXT, NewFax TEXT, NewEmail TEXT, NewURL TEXT, ExRange TEXT, ExDiv "
                               "TEXT, ExComm TEXT, ExRegNo TEXT, CSTNo TEXT, SSTNo TEXT)"));
    execSql(db,
            QStringLiteral("INSERT INTO NewMst (NewId, NewName, SSTNo) VALUES (3, 'Old', 'S1')"));
    // A column that is absent leaves its field as it was, whereas a NULL in an existing column
    // empties it.
    s->strCompLBTNo = QStringLiteral("kept");
    ASSERT_TRUE(readCompanyShown(*s, 3, db, data.prompter()));
    EXPECT_EQ(s->strCompName, QStringLiteral("Old"));
    EXPECT_EQ(s->strCompSSTNo, QStringLiteral("S1"));
    EXPECT_EQ(s->strCompLBTNo, QStringLiteral("kept"));
    // One message for each absent column, LBTNo and StateCode; neither stops the rest from being
    // read.
    ASSERT_EQ(data.prompter().shown().size(), 2);
    for (const auto& shown : data.prompter().shown()) {
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("(Read company info) ")));
        EXPECT_EQ(shown.title, QStringLiteral("Information message"));
        EXPECT_EQ(shown.icon, MsgIcon::Information);
    }
    db = QSqlDatabase();
}

TEST(Session, CompanyConnectionsOpenInOrderAndShareWhereTheyShould) {
    test::TempData data;
    auto s = data.newSession();
    // The masters file is found through this id, while the year file's name is passed in.
    s->intSelNewId = 1;
    for (const QString& f : {files::masters(1), files::yearData(1, 1), files::printFormats(1),
                             files::companySettings(1), files::security(1), files::codes(1),
                             files::changeLog(1), files::kWork}) {
        QSqlDatabase db = openDatabase(QStringLiteral("make"), data.file(f), OpenMode::Create);
        execSql(db, QStringLiteral("CREATE TABLE T (X INTEGER)"));
        // The handle has to go before the close, as Qt warns about removing a connection still in
        // use, and the name "make" is taken again on the next round.
        db = QSqlDatabase();
        closeDatabase(QStringLiteral("make"));
    }
    const WriteResult opened = s->OpenCompanyConnections(files::yearData(1, 1));
    ASSERT_TRUE(opened) << opened.message().toStdString();
    // A pair on one connection shares its transaction and sees its uncommitted writes. cnMst2 is a
    // connection of its own, so it stands outside a transaction begun on cnMst.
    EXPECT_EQ(s->cnDat2.connectionName(), s->cnDat.connectionName());
    EXPECT_EQ(s->cnWork2.connectionName(), s->cnWork.connectionName());
    EXPECT_NE(s->cnMst2.connectionName(), s->cnMst.connectionName());

    // Two sessions in one process never share a connection.
    auto other = data.newSession();
    // Both sessions open the same files. Under one name Qt would replace the first session's
    // connection when the second was added.
    other->intSelNewId = 1;
    ASSERT_TRUE(other->OpenCompanyConnections(files::yearData(1, 1)));
    EXPECT_NE(other->cnDat.connectionName(), s->cnDat.connectionName());

    // A missing file is reported, not created.
    s->intSelNewId = 2;
    const WriteResult missing = s->OpenCompanyConnections(files::yearData(2, 1));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.message().contains(QStringLiteral("M2.sdb")));
}
