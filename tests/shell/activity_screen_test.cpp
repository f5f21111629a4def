// The backup and restore screens on the offscreen platform: the copy, its
// messages, the restore's question and its refusal while other windows are open.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/query.h"
#include "login_fixture.h"
#include "platform/database.h"
#include "screen_test_main.h"
#include "shell/backup_restore.h"
#include "shell/backup_restore_screen.h"
#include "shown_after.h"

using namespace hal;

// Every test but the last builds its own SelectedCompany, so data files and prompter start afresh
// and the tests do not depend on their order. Messages land on the fixture's prompter, where their
// text, title, icon and buttons can be read afterwards without a dialog waiting for a click.
class ActivityScreens : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void backUpCopiesIntoTheChosenFolderAndSaysSo();
    void backUpReportsAFailureInsteadOfCompleted();
    void restoreAsksFirstAndRefusesWhileOtherWindowsAreOpen();
    void aboutClosesOnOk();
};

void ActivityScreens::backUpCopiesIntoTheChosenFolderAndSaysSo() {
    test::SelectedCompany c;
    QTemporaryDir target;
    frmBackUp screen(*c.session);
    QCOMPARE(screen.windowTitle(), QStringLiteral("BackUp Data"));
    QCOMPARE(screen.lblFolder->text(), QStringLiteral("BackUp Data To :"));
    QCOMPARE(screen.cmdBackUp->text(), QStringLiteral("&BackUp"));
    QCOMPARE(screen.size(), QSize(373, 353));
    screen.setFolder(target.path());
    QCOMPARE(screen.chosenFolder(), target.path());
    screen.cmdBackUp->click();
    QVERIFY(QFile::exists(QDir(target.path()).filePath("M1.sdb")));
    QVERIFY(QFile::exists(QDir(target.path()).filePath("KVSYSDB.MDB")));
    const auto& shown = c.data.prompter().shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Completed back up of data"));
    QCOMPARE(shown[0].title, QStringLiteral("Informative message"));
    QCOMPARE(shown[0].icon, MsgIcon::Information);
}

void ActivityScreens::backUpReportsAFailureInsteadOfCompleted() {
    test::SelectedCompany c;
    QTemporaryDir target;
    // A folder named M1.sdb now sits where the copy has to go. Since it holds another folder it
    // cannot be removed as an empty one, so copying that file fails whatever rights the test runs
    // with.
    QVERIFY(QDir().mkpath(QDir(target.path()).filePath("M1.sdb/inner")));
    frmBackUp screen(*c.session);
    screen.setFolder(target.path());
    screen.cmdBackUp->click();
    QCOMPARE(c.data.prompter().shown().size(), 1);
    QVERIFY(!c.data.prompter().showed(kBackupDoneText));
    // The message names the file that failed, followed by the reason; the reason is left unchecked
    // because it depends on the system.
    QVERIFY(c.data.prompter().texts()[0].contains("M1.sdb: "));
    QCOMPARE(c.data.prompter().shown()[0].icon, MsgIcon::Critical);
}

// Presses the same button three times: with another window open, with the question answered No,
// and with it answered Yes. The text in Probe tells which data file is in place, 'later' for the
// live one and 'backed up' for the copy.
void ActivityScreens::restoreAsksFirstAndRefusesWhileOtherWindowsAreOpen() {
    test::SelectedCompany c;
    Session& s = *c.session;
    QVERIFY(execSql(s.cnMst, "CREATE TABLE IF NOT EXISTS Probe (x TEXT)"));
    QVERIFY(execSql(s.cnMst, "INSERT INTO Probe VALUES ('backed up')"));
    QTemporaryDir backup;
    // The backup is taken between the two writes to Probe, which is what makes the copy and the
    // live file differ.
    QVERIFY(BackUpDataTo(s.dataFolder(), backup.path()).ok());
    QVERIFY(execSql(s.cnMst, "UPDATE Probe SET x = 'later'"));

    QMdiArea mdi;
    // Created with new because addSubWindow hands the screen to a sub window that deletes it; a
    // screen on the stack would be destroyed twice.
    auto* screen = new frmRestore(s);
    QCOMPARE(screen->windowTitle(), QStringLiteral("Restore Data"));
    QCOMPARE(screen->cmdBackUp->text(), QStringLiteral("&Restore"));
    QCOMPARE(screen->lblFolder->text(), QStringLiteral("Restore Data In :"));
    mdi.addSubWindow(screen);
    QMdiSubWindow* other = mdi.addSubWindow(new QWidget);
    screen->setFolder(backup.path());

    screen->cmdBackUp->click();  // another window is open
    QCOMPARE(c.data.prompter().shown().size(), 1);
    QCOMPARE(c.data.prompter().shown()[0].icon, MsgIcon::Exclamation);
    QCOMPARE(GetSqlText(s.cnMst, "SELECT x FROM Probe", {}, test::ShownAfter(appPrompter()).told()),
             QStringLiteral("later"));

    // Deleting the sub window takes it off the area and leaves the restore screen as the one
    // window there, so the next click gets as far as the question.
    delete other;
    c.data.prompter().clear();
    // The answer has to be set before the click, since the question is asked and answered while
    // click() runs.
    c.data.prompter().answer(MsgAnswer::No);
    screen->cmdBackUp->click();
    QCOMPARE(c.data.prompter().shown().size(), 1);
    // No is the default button, so pressing Enter by habit does not overwrite the live data.
    QCOMPARE(c.data.prompter().shown()[0].buttons, MsgButtons::YesNoDefaultNo);
    QCOMPARE(GetSqlText(s.cnMst, "SELECT x FROM Probe", {}, test::ShownAfter(appPrompter()).told()),
             QStringLiteral("later"));

    c.data.prompter().clear();
    c.data.prompter().answer(MsgAnswer::Yes);
    screen->cmdBackUp->click();
    QCOMPARE(c.data.prompter().texts().last(), kBackupDoneText);
    // The company must be selected again; its file holds the backed-up rows.
    QVERIFY(!s.cnMst.isOpen());
    QCOMPARE(s.intSelNewId, 0);
    {
        // The session's own connection is closed by now, so the restored file is opened under a
        // separate name. The inner block lets m1 go before closeDatabase is called, because a
        // handle that is still alive keeps a Qt connection in use.
        QSqlDatabase m1 = openDatabase(QStringLiteral("probe-m1"), c.data.file("M1.sdb"));
        QCOMPARE(GetSqlText(m1, "SELECT x FROM Probe", {}, test::ShownAfter(appPrompter()).told()),
                 QStringLiteral("backed up"));
    }
    closeDatabase(QStringLiteral("probe-m1"));
}

void ActivityScreens::aboutClosesOnOk() {
    frmAbout about;
    about.show();
    QCOMPARE(about.Command1->text(), QStringLiteral("&Ok"));
    QVERIFY(about.lblInfo->text().contains(kVersionText));
    about.Command1->click();
    QVERIFY(!about.isVisible());
}

// The class carries Q_OBJECT inside a .cpp file, so its moc output has to be included below, after
// the class is complete.
HALCYRA_SCREEN_TEST(ActivityScreens)
#include "activity_screen_test.moc"
