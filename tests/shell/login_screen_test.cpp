// The whole first path of a new user on the offscreen platform: empty data
// folder, company creation, selection, login, rights, log-out, the guarded
// delete and the closing backup.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "company/company_screen.h"
#include "company/company_select_screen.h"
#include "core/query.h"
#include "core/session.h"
#include "login_fixture.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "platform/qt_prompter.h"
#include "screen_test_main.h"
#include "security/passwords.h"
#include "shell/backup.h"
#include "shell/login_screen.h"
#include "shell/main_window_screen.h"
#include "shell/menu_screen.h"
#include "shell/passwords_screen.h"
#include "shown_after.h"
#include "test_support.h"

using namespace hal;

namespace {

// Used after clicks, closes and selections, since the lookups that follow expect a closed screen
// to be gone from the window's children and a newly opened one to be there.
void settle() {
    test::settle(1);
}

// Gives an empty string while no message is recorded, so a missing message shows up as a failed
// comparison; last() must not be called on an empty list.
QString lastText(test::TempData& data) {
    return data.prompter().texts().isEmpty() ? QString() : data.prompter().texts().last();
}

// True only for an action that exists, is enabled and is visible. The negated form therefore
// cannot tell a greyed item from a hidden or unknown one; where that matters, the tests ask the
// action for isVisible() directly.
bool enabled(MDIHalc& w, const char* item) {
    QAction* a = w.dispatcher()->action(QString::fromLatin1(item));
    return a && a->isEnabled() && a->isVisible();
}

// Sets the two fields directly, so no active window or keyboard focus is needed, but submits
// through a real click on cmdOK. The login pointer is not used after settle(), because a
// successful login closes the screen; callers look it up again when they expect it to have stayed
// open.
void logIn(MDIHalc& w, const QString& name, const QString& password) {
    frmLoginHalc* login = w.ShowLogin();
    login->txtUserName->setText(name);
    login->txtPassword->setText(password);
    QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    settle();
}

}  // namespace

// Each slot builds its own data folder, session and main window, so the slots do not rely on one
// another. Within a slot the steps build on each other, and a failed QVERIFY or QCOMPARE returns
// from the slot at once, skipping the rest of its path.
class HalcyraScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void newUserPath();
    void exitAsksTwice();
    void enterMovesOnAndPressesTheFocusedButton();
    void losingTheSelectionLeavesNoCompanyAndNoRights();
    void theMenusFollowTheLoginBeforeItsMessageShows();
    void theEditDeleteGuardIsItsOwnSmallDialog();
};

// One long walk in which every stage uses what the former left behind: the company saved at the
// start is the one selected, logged in to, granted rights in, logged out of and backed up.
// Inserting or moving a step changes the session state and the recorded messages that later checks
// read.
void HalcyraScreenTest::newUserPath() {
    test::TempData data;
    ScriptedPrompter& p = data.prompter();
    auto session = data.newSession();
    Session& s = *session;

    // Held by pointer so that the window can be destroyed in the middle of the test, before the
    // connections are closed and the files read as raw bytes.
    auto w = std::make_unique<MDIHalc>(s);
    w->show();
    QVERIFY(w->Load());
    settle();
    // The folder was empty, so these files can only come from Load().
    QVERIFY(QFile::exists(data.file("KVSYSDB.MDB")));
    QVERIFY(QFile::exists(data.file("VUZEDAzu1.rad")));
    QCOMPARE(w->panelText(3), QStringLiteral("User: Not log in"));
    QVERIFY(!enabled(*w, "mnuSO2"));
    QVERIFY(!enabled(*w, "mnuChPWD1"));
    QVERIFY(!w->dispatcher()->toolbar()->isEnabled());
    // The login item must stay usable while the others are locked, or nobody could ever get in.
    QVERIFY(enabled(*w, "mnuLogIn"));

    // An empty folder starts with company creation, never the login.
    QVERIFY(!w->findChild<frmLoginHalc*>());
    frmCompInfo* comp = w->findChild<frmCompInfo*>();
    QVERIFY(comp);
    QVERIFY(comp->cmdsave->isEnabled());
    // The field starts empty, and clearing an empty QLineEdit emits no change signal. Text has to
    // go in first so that clear() is a real change and the button is updated.
    comp->txtname->setText(QStringLiteral("x"));
    comp->txtname->clear();
    QVERIFY(!comp->cmdsave->isEnabled());
    comp->txtname->setText(QStringLiteral("Shree Ganesh Traders"));
    QVERIFY(comp->cmdsave->isEnabled());
    // The period is typed as a clerk types it; leaving "To" is refused while
    // the period is too long.
    QApplication::setActiveWindow(w.get());
    // An entry is finished by moving the focus on, so each typed date is compared only after the
    // next field has been focused. The window was made active first because a widget gets the
    // application's keyboard focus only inside the active window. The two dates are typed in
    // different forms, 01-Apr-2017 and 01/04/2018, and both must be understood.
    comp->dtpFinDate->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(comp->dtpFinDate, QStringLiteral("01-Apr-2017"));
    comp->DTPToDt->setFocus(Qt::TabFocusReason);
    QCOMPARE(comp->dtpFinDate->date(), QDate(2017, 4, 1));
    // The limit is exceeded by one day: 1 April 2017 to 1 April 2018 counts 366 days with both
    // ends, while 31 March 2018, used further down, makes 365 and is accepted.
    QTest::keyClicks(comp->DTPToDt, QStringLiteral("01/04/2018"));
    comp->txtname->setFocus(Qt::TabFocusReason);
    QCOMPARE(comp->DTPToDt->date(), QDate(2018, 4, 1));
    QCOMPARE(lastText(data), QStringLiteral("The accounting period is more than one year.\r\n"
                                            "Period can be up to maximum of one year."));
    // The focus was sent to txtname, so finding it here shows that the refused field took it back.
    QVERIFY(comp->DTPToDt->hasFocus());
    // The save is refused with the same words as the field, so the earlier message is dropped;
    // otherwise the next comparison would pass on the old one.
    p.clear();
    QTest::mouseClick(comp->cmdsave, Qt::LeftButton);
    QCOMPARE(lastText(data), QStringLiteral("The accounting period is more than one year.\r\n"
                                            "Period can be up to maximum of one year."));
    // Receives the outcome of reading the company list. It is checked for ok after the second
    // call, so that the answer "a company exists" rests on a read that worked. The first call
    // shows that the refused save stored no company.
    WriteResult read;
    QVERIFY(NoCompanyDefined(s.cnSys, read));
    comp->DTPToDt->setDate(QDate(2018, 3, 31));
    QTest::mouseClick(comp->cmdsave, Qt::LeftButton);
    settle();
    QVERIFY(!w->findChild<frmCompInfo*>());
    QVERIFY(!NoCompanyDefined(s.cnSys, read));
    QVERIFY(read.ok);
    QVERIFY(QFile::exists(data.file("T11.sdb")));

    // Select Company: the tree, a company node refused, the year accepted.
    w->dispatcher()->trigger(QStringLiteral("mnuSelComp"));
    frmSelAccHalc* sel = w->findChild<frmSelAccHalc*>();
    QVERIFY(sel);
    QTreeWidgetItem* company = sel->TvwNewOld->topLevelItem(0);
    QCOMPARE(company->text(0), QStringLiteral("Shree Ganesh Traders"));
    QCOMPARE(company->child(0)->text(0), QStringLiteral("From   01/Apr/2017  To  31/Mar/2018"));
    // The year is picked before the company node on purpose: the refusal then shows that clicking
    // a company drops a year chosen earlier, not merely that nothing had been chosen.
    sel->NodeClick(company->child(0));
    sel->NodeClick(company);
    QTest::mouseClick(sel->cmdOk, Qt::LeftButton);
    QCOMPARE(lastText(data), QStringLiteral("Please select year."));
    sel->NodeClick(company->child(0));
    QTest::mouseClick(sel->cmdOk, Qt::LeftButton);
    settle();
    QVERIFY(!w->findChild<frmSelAccHalc*>());
    // Panel 1 holds the company's name, panel 2 its period and panel 3 the user. The period is
    // written with hyphens here but with slashes in the tree, so the two texts are not
    // interchangeable.
    QCOMPARE(w->panelText(1), QStringLiteral("Shree Ganesh Traders"));
    QCOMPARE(w->panelText(2), QStringLiteral("01-Apr-2017 - 31-Mar-2018"));
    // Nothing in the test asked for the login; accepting a year brings it up.
    QVERIFY(w->findChild<frmLoginHalc*>());

    // The super user's first login sets his password; blanks around do not count.
    p.answerText(QStringLiteral("Secret7"));
    // The text answer must be queued before this call, as it is meant for the question that the
    // first login raises. The later logins of this user queue none, because his password is set by
    // then.
    logIn(*w, QStringLiteral("su"), QStringLiteral("Secret7"));
    QCOMPARE(lastText(data), QStringLiteral("Welcome su"));
    QVERIFY(!w->findChild<frmLoginHalc*>());
    logIn(*w, QStringLiteral(" su "), QStringLiteral("  Secret7 "));
    // The blanks are ignored for the check only. The name is shown as typed, so "Welcome "
    // followed by " su " gives two blanks in the middle and one at the end, and the status panel
    // does the same.
    QCOMPARE(lastText(data), QStringLiteral("Welcome  su "));
    QCOMPARE(w->panelText(3), QStringLiteral("User:  su "));
    QVERIFY(enabled(*w, "mnuSO2"));
    QVERIFY(w->dispatcher()->toolbar()->isEnabled());

    // Rights belong to a company: a year of the same company keeps the user
    // and the rights; the login is offered as ever.
    w->dispatcher()->trigger(QStringLiteral("mnuSelComp"));
    // The former selection screen was closed when its year was accepted, so the pointer has to be
    // fetched again.
    sel = w->findChild<frmSelAccHalc*>();
    QVERIFY(sel);
    sel->NodeClick(sel->TvwNewOld->topLevelItem(0)->child(0));
    QTest::mouseClick(sel->cmdOk, Qt::LeftButton);
    settle();
    QVERIFY(enabled(*w, "mnuSO2"));
    QCOMPARE(w->panelText(3), QStringLiteral("User:  su "));
    // Zero stands for nobody logged in, as the check after the log-out shows.
    QVERIFY(s.intUserId != 0);
    QVERIFY(w->findChild<frmLoginHalc*>());
    logIn(*w, QStringLiteral("su"), QStringLiteral("Secret7"));
    QVERIFY(enabled(*w, "mnuSO2"));

    // A failed login leaves nothing of the earlier one enabled.
    logIn(*w, QStringLiteral("su"), QStringLiteral("wrong"));
    QCOMPARE(lastText(data), QStringLiteral("User name or Password is not correct..!"));
    QVERIFY(!enabled(*w, "mnuSO2"));
    QVERIFY(!w->dispatcher()->toolbar()->isEnabled());
    QCOMPARE(w->panelText(3), QStringLiteral("User: Not log in"));
    // The password is typed again where it failed.
    QCOMPARE(QApplication::focusWidget(), w->findChild<frmLoginHalc*>()->txtPassword);
    // The failed login left its screen open, so it is closed here and the next login starts with a
    // new one.
    CloseScreen(w->findChild<frmLoginHalc*>());
    settle();

    // A company user gets what his rows grant; the rest is greyed.
    QVERIFY(execSql(s.cnSec,
                    "INSERT INTO UserMst (UserId, NewID, UserName, UserPass) VALUES (1, 1, ?, ?)",
                    {QStringLiteral("Ramesh"), HashPassword(QStringLiteral("Ramesh#pw1"))}));
    // Rights are rows by caption and item name. These three open two menu items and the toolbar
    // for user 1 of company 1; mnuPO2 and mnuChPWD1 get no row and must stay shut, while mnuLogOut
    // has no row either and is still available.
    for (const char* item : {"mnuSalEnt1", "mnuSO2", "Toolbar1"})
        QVERIFY(execSql(s.cnSec,
                        "INSERT INTO UserRights (UserId, NewID, SecCd, MenuName, Rights) "
                        "VALUES (1, 1, ?, ?, '1')",
                        {kMainCaption, QString::fromLatin1(item)}));
    logIn(*w, QStringLiteral("Ramesh"), QStringLiteral("Ramesh#pw1"));
    QCOMPARE(w->panelText(3), QStringLiteral("User: Ramesh"));
    QVERIFY(enabled(*w, "mnuSO2"));
    QVERIFY(!enabled(*w, "mnuPO2"));
    QVERIFY(!enabled(*w, "mnuChPWD1"));
    QVERIFY(w->dispatcher()->toolbar()->isEnabled());
    QVERIFY(enabled(*w, "mnuLogOut"));
    // With the company's hide-menu preference the items without a row go
    // out of sight instead of being greyed.
    {
        // The rights are applied straight to the window, without a new login, and hold a single
        // granted row.
        UserRights rights;
        rights.rows = {{QStringLiteral("mnuSO2"), true}};
        ApplyUserRights(w.get(), rights, true);
        QVERIFY(enabled(*w, "mnuSO2"));
        QVERIFY(!w->dispatcher()->action(QStringLiteral("mnuPO2"))->isVisible());
        // Applying the same rights without the hiding flag must bring the item back to sight and
        // leave it greyed. This shows that hiding is undone by the next call and does not pile up.
        ApplyUserRights(w.get(), rights);
        QVERIFY(w->dispatcher()->action(QStringLiteral("mnuPO2"))->isVisible());
        QVERIFY(!enabled(*w, "mnuPO2"));
    }

    // The edit/delete guard refuses a wrong password.
    QVERIFY(SetEditDeletePassword(s.cnSys, 1, QStringLiteral("Del123")));
    // One character short of the stored password, so a matching beginning must not be enough.
    p.answerText(QStringLiteral("Del12"));
    QVERIFY(!CheckEditDeletePassword(s, p));
    QCOMPARE(lastText(data),
             QStringLiteral("Sorry your passward for Edit / Delete is not correct!"));
    // The prompter keeps questions and messages in one sequence. The refusal is the last entry,
    // which makes the password question the one before it.
    QCOMPARE(p.shown()[p.shown().size() - 2].title, QStringLiteral("Edit / Delete Passward"));
    p.answerText(QStringLiteral("Del123"));
    QVERIFY(CheckEditDeletePassword(s, p));
    p.answerCancel();  // the dialog closed by its close box: an empty entry
    QVERIFY(!CheckEditDeletePassword(s, p));

    // Log-out is refused while another window is open.
    auto* ledger = new QWidget;
    // A plain widget is enough to block the log-out. Its window title matters, because the refusal
    // begins with the titles of the open windows, here followed by two carriage returns.
    ledger->setWindowTitle(QStringLiteral("Account Ledger"));
    w->addChild(ledger);
    w->dispatcher()->trigger(QStringLiteral("mnuLogOut"));
    QVERIFY(lastText(data).startsWith(QStringLiteral("Account Ledger\r\r")));
    // The refused log-out must leave the user in place; 1 is the UserId inserted for him above.
    QCOMPARE(s.intUserId, 1);
    // Nor can another company be chosen under a window of this one.
    p.clear();
    // The refusal begins just like the one for the log-out, so the record was cleared to make sure
    // that this command raised its own.
    w->dispatcher()->trigger(QStringLiteral("mnuSelComp"));
    QVERIFY(lastText(data).startsWith(QStringLiteral("Account Ledger\r\r")));
    QCOMPARE(p.shown().last().title, QStringLiteral("Some forms are opened."));
    QVERIFY(!w->findChild<frmSelAccHalc*>());
    QCOMPARE(w->panelText(1), QStringLiteral("Shree Ganesh Traders"));
    CloseScreen(ledger);
    settle();
    // With the other window closed the same command goes through, and it drops the company as well
    // as the user: panel 1 is emptied too.
    w->dispatcher()->trigger(QStringLiteral("mnuLogOut"));
    QCOMPARE(s.intUserId, 0);
    // After a log-out the text ends in a full stop; at the start and after a failed login it has
    // none. The comparisons are exact, so the two must not be merged.
    QCOMPARE(w->panelText(3), QStringLiteral("User: Not log in."));
    QCOMPARE(w->panelText(1), QString());
    QVERIFY(!enabled(*w, "mnuSO2"));
    w->dispatcher()->trigger(QStringLiteral("mnuLogOut"));
    QCOMPARE(lastText(data), QStringLiteral("Nobody is logged in"));

    // Closing: the backup holds a sound copy of every database file.
    w->close();
    settle();
    const QString backup = data.file(AutoBackupFolderName(QDate::currentDate()));
    int copies = 0;
    // Only the files recognised as databases need a copy in the backup; other files in the folder
    // are passed over.
    for (const QString& name : QDir(data.path()).entryList(QDir::Files)) {
        if (!IsDatabaseFile(data.file(name))) continue;
        ++copies;
        const QString conn = QStringLiteral("check:") + name;
        {
            // The handle lives in a block of its own because Qt wants no QSqlDatabase object left
            // in use when its connection is removed. Each file gets its own connection name for
            // the same reason that names must be unique: a repeated one would replace the earlier
            // connection.
            QSqlDatabase db = openDatabase(conn, QDir(backup).filePath(name));
            QVERIFY2(db.isOpen(), qPrintable(name));
            QCOMPARE(GetSqlText(db, QStringLiteral("PRAGMA integrity_check"), {},
                                test::ShownAfter(appPrompter()).told()),
                     QStringLiteral("ok"));
        }
        closeDatabase(conn);
    }
    // A lower bound, so that the loop cannot pass by finding few files or none at all.
    QVERIFY(copies >= 10);
    w.reset();

    // No password is kept readable anywhere in the data folder.
    s.CloseAllConnections();
    // Subfolders are included, so the copies in the backup folder made a moment ago are searched
    // as well.
    QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // These are the three kinds of password set on this path: the super user's, a company
        // user's and the one guarding edit and delete.
        for (const char* secret : {"Secret7", "Ramesh#pw1", "Del123"})
            QVERIFY2(!bytes.contains(secret), qPrintable(f.fileName() + " " + secret));
    }

    // With a company in the folder the program starts with the selection.
    auto again = data.newSession();
    // A fresh session on the same folder plays the second start. This window is not shown, so the
    // focus is asked of the window itself, which remembers the child meant to have it;
    // QApplication::focusWidget() would not report it.
    MDIHalc w2(*again);
    QVERIFY(w2.Load());
    settle();
    QVERIFY(w2.findChild<frmSelAccHalc*>());
    // The keys go to the tree at once.
    QCOMPARE(w2.focusWidget(), w2.findChild<frmSelAccHalc*>()->TvwNewOld);
    QVERIFY(!enabled(w2, "mnuChPWD1"));
    QVERIFY(!enabled(w2, "mnuSalEnt1"));
    QVERIFY(!w2.findChild<frmLoginHalc*>());
    QVERIFY(!w2.findChild<frmCompInfo*>());
}

void HalcyraScreenTest::exitAsksTwice() {
    test::TempData data;
    ScriptedPrompter& p = data.prompter();
    auto session = data.newSession();
    MDIHalc w(*session);
    w.show();
    QVERIFY(w.Load());

    // Answers are used up in the order they are queued. The confirmation comes first, and No ends
    // the matter there: the last title is still that of the confirmation, so the backup was not
    // asked about.
    p.answer(MsgAnswer::No);
    w.dispatcher()->trigger(QStringLiteral("mnuExit"));
    QVERIFY(w.isVisible());
    QCOMPARE(p.shown().last().title, QStringLiteral("Confirmation question."));

    // Without a backup the program still closes.
    p.answer(MsgAnswer::Yes);
    // The second answer belongs to the backup question, which follows a confirmed exit. Swapping
    // the two would keep the window open.
    p.answer(MsgAnswer::No);
    w.dispatcher()->trigger(QStringLiteral("mnuExit"));
    QVERIFY(!w.isVisible());
    QCOMPARE(p.shown().last().text, QStringLiteral("Do you want to take backup?"));
    // Declining must leave no folder under today's backup name, not even an empty one.
    QVERIFY(!QDir(data.file(AutoBackupFolderName(QDate::currentDate()))).exists());
}

// Works with real key events and keyboard focus instead of setting fields, because the way Enter
// is handled is itself under test.
void HalcyraScreenTest::enterMovesOnAndPressesTheFocusedButton() {
    test::TempData data;
    auto session = data.newSession();
    Session& s = *session;
    EnterAsTabFilter enterAsTab;
    // Installed on the application, the filter sees the keys of all its widgets. It must be taken
    // off before the object ends; if a check fails midway, the filter's own destruction removes
    // it.
    qApp->installEventFilter(&enterAsTab);
    MDIHalc w(s);
    w.show();
    QVERIFY(w.Load());
    settle();
    // Setting the password beforehand keeps the first-login question out of the key sequence.
    QVERIFY(SetSuperUserPassword(s.cnSys, QStringLiteral("Secret7")));
    QApplication::setActiveWindow(&w);

    // The clerk's way: name, Enter, password, Enter, Enter.
    frmLoginHalc* login = w.ShowLogin();
    login->txtUserName->setFocus();
    QTest::keyClicks(login->txtUserName, QStringLiteral("su"));
    // The key goes to whatever holds the focus, not to a named field, so the chain is followed as
    // a user would: name, password, cmdOK. On the button Enter no longer moves on but presses it,
    // and the login goes through.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), login->txtPassword);
    QTest::keyClicks(login->txtPassword, QStringLiteral("Secret7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), login->cmdOK);
    QTest::keyClick(login->cmdOK, Qt::Key_Return);
    settle();
    QCOMPARE(w.panelText(3), QStringLiteral("User: su"));

    // A screen opened from the menu closes by Enter on its Close button.
    w.dispatcher()->trigger(QStringLiteral("mnuChPWD1"));
    auto* pwd = w.findChild<frmChangePwd*>();
    QVERIFY(pwd);
    pwd->cmdCancel->setFocus();
    QTest::keyClick(pwd->cmdCancel, Qt::Key_Return);
    settle();
    QVERIFY(!w.findChild<frmChangePwd*>());
    QCOMPARE(w.mdiArea()->subWindowList().size(), 1);  // the company creation screen
    qApp->removeEventFilter(&enterAsTab);
}

// Covers two ways of ending up without a company: a selection that fails, and the adding of a new
// company. Each is tried while a user with full rights is logged in, so that there is something to
// lose.
void HalcyraScreenTest::losingTheSelectionLeavesNoCompanyAndNoRights() {
    test::TempData data;
    auto session = data.newSession();
    Session& s = *session;
    MDIHalc w(s);
    w.show();
    QVERIFY(w.Load());
    settle();
    // Load() opened company creation because the folder is empty. The screen is closed, since the
    // companies here are made by calling CreateCompany directly.
    CloseScreen(w.findChild<frmCompInfo*>());
    CompanyInfo info;
    info.NewName = QStringLiteral("Shree Ganesh Traders");
    info.from = QDate(2017, 4, 1);
    info.to = QDate(2018, 3, 31);
    const CreateResult created = CreateCompany(s, info);
    // Messages are handed to the prompter before the outcome is compared, so the reason of a
    // failed creation has been recorded by then.
    created.told.show(data.prompter());
    QCOMPARE(created.outcome, CreateOutcome::Created);
    QVERIFY(SetSuperUserPassword(s.cnSys, QStringLiteral("Secret7")));

    // Opens the first year of the company at the given place in the tree. It does not check the
    // result, so it serves the failing selection too.
    auto select = [&w](int company = 0) {
        frmSelAccHalc* sel = w.ShowCompanySelection();
        sel->NodeClick(sel->TvwNewOld->topLevelItem(company)->child(0));
        QTest::mouseClick(sel->cmdOk, Qt::LeftButton);
        settle();
    };
    select();
    logIn(w, QStringLiteral("su"), QStringLiteral("Secret7"));
    QVERIFY(enabled(w, "mnuSO2"));

    // The year's file has gone: selecting it again opens nothing and keeps nothing.
    QVERIFY(QFile::remove(data.file("T11.sdb")));
    select();
    QVERIFY(lastText(data).startsWith(
        QStringLiteral("Some critical error occured while opening the company.")));
    // Selecting a year of the same company normally keeps the user, as the first test shows. When
    // the year cannot be opened, company, user, rights and all three panels must be reset
    // together.
    QCOMPARE(s.intSelNewId, 0);
    QCOMPARE(s.intUserId, 0);
    QVERIFY(!enabled(w, "mnuSO2"));
    QCOMPARE(w.panelText(1), QString());
    QCOMPARE(w.panelText(2), QString());
    QCOMPARE(w.panelText(3), QStringLiteral("User: Not log in"));

    // Adding a company leaves none selected: nothing of the last one stays in use.
    CloseScreen(w.findChild<frmSelAccHalc*>());
    settle();
    // Only the name differs; the period is reused from the first company.
    info.NewName = QStringLiteral("Shree Ganesh Traders 2");
    const CreateResult another = CreateCompany(s, info);
    another.told.show(data.prompter());
    QCOMPARE(another.outcome, CreateOutcome::Created);
    // Index 1 is the second company in the tree. The first cannot be used any more because its
    // data file was removed above.
    select(1);
    logIn(w, QStringLiteral("su"), QStringLiteral("Secret7"));
    QVERIFY(enabled(w, "mnuSO2"));
    w.dispatcher()->trigger(QStringLiteral("mnuCompAdd2"));
    auto* comp = w.findChild<frmCompInfo*>();
    QVERIFY(comp);
    // Only the name is filled in; the period stays as the screen offers it.
    comp->txtname->setText(QStringLiteral("Third Company"));
    QTest::mouseClick(comp->cmdsave, Qt::LeftButton);
    settle();
    QCOMPARE(s.intSelNewId, 0);
    QCOMPARE(s.intUserId, 0);
    QVERIFY(!enabled(w, "mnuSO2"));
    QCOMPARE(w.panelText(1), QString());
}

// Records whether the main window's toolbar was enabled when each message
// showed.
class ToolbarWatchingPrompter : public ScriptedPrompter {
  public:
    // The window is kept by reference and has to outlive the prompter, which the test ensures by
    // declaring it first.
    explicit ToolbarWatchingPrompter(MDIHalc& w) : w_(w) {}
    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override {
        // The state is read before the base class records the message, so each entry tells how the
        // toolbar stood as that message came up, in the same order as the messages.
        toolbarEnabled.append(w_.dispatcher()->toolbar()->isEnabled());
        return ScriptedPrompter::message(text, title, icon, buttons);
    }
    QList<bool> toolbarEnabled;

  private:
    MDIHalc& w_;
};

void HalcyraScreenTest::theMenusFollowTheLoginBeforeItsMessageShows() {
    test::SelectedCompany co;
    MDIHalc w(*co.session);
    w.show();
    // Starts from the locked state, so an enabled toolbar at the welcome can only come from the
    // login.
    w.LockRightsMenus();
    ToolbarWatchingPrompter watching(w);
    setAppPrompter(&watching);
    watching.answerText(QStringLiteral("Secret7"));
    logIn(w, QStringLiteral("su"), QStringLiteral("Secret7"));
    logIn(w, QStringLiteral("su"), QStringLiteral("wrong"));
    // The application keeps a pointer to a prompter that lives in this function. It is put back
    // before the comparisons, because a failing one returns at once and would leave the pointer to
    // a dead object.
    setAppPrompter(&co.data.prompter());
    QCOMPARE(watching.texts(),
             (QStringList{QStringLiteral("Welcome su"),
                          QStringLiteral("User name or Password is not correct..!")}));
    // Rights are opened before the welcome shows and closed before the refusal shows, hence true
    // and then false.
    QCOMPARE(watching.toolbarEnabled, (QList<bool>{true, false}));
}

namespace {

// The program's own dialogs, with the messages kept instead of shown.
class GuardPrompter : public QtPrompter {
  public:
    // Only the messages are intercepted. The question for the password still comes from
    // QtPrompter, so the real dialog opens and can be inspected.
    MsgAnswer message(const QString& text, const QString&, MsgIcon, MsgButtons) override {
        told << text;
        return MsgAnswer::Ok;
    }
    QStringList told;
};

}  // namespace

// Runs the real modal dialog four times, each time filling it in from a timer, and compares its
// look, its answer and the message that follows.
void HalcyraScreenTest::theEditDeleteGuardIsItsOwnSmallDialog() {
    test::SelectedCompany c;
    QVERIFY(SetEditDeletePassword(c.sys(), 1, QStringLiteral("Del123")));
    GuardPrompter p;
    const QString refused = QStringLiteral("Sorry your passward for Edit / Delete is not correct!");
    struct Case {
        const char* typed;
        const char* finish;  // "ok", "enter" or "escape"
        bool answer;
    };
    // The last case types the right password and then presses Escape: a dismissed dialog counts as
    // a refusal whatever was typed.
    const Case cases[] = {{"Del123", "ok", true},
                          {"Del123", "enter", true},
                          {"Del12", "ok", false},
                          {"Del123", "escape", false}};
    for (const Case& k : cases) {
        p.told.clear();
        // What the dialog showed, read while it waits for the user; it is
        // always answered, so that a wrong look cannot leave it open.
        struct Seen {
            // Filled in by the timer and compared once the dialog has closed. If no dialog
            // appears, the fields stay empty and the comparison of the name fails.
            QString name, title, buttons, labels, boxText;
            QSize size;
            QPoint place;
            bool focusedHidden = false;
        } seen;
        // Must be queued before the guard is called, because that call does not return until the
        // dialog is finished. The dialog's own event loop then runs the timer. Capturing by
        // reference works as the locals are still alive while the call waits.
        QTimer::singleShot(0, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) return;
            seen = {d->objectName(), d->windowTitle(), {}, {}, {}, d->size(), d->pos()};
            QPushButton* ok = nullptr;
            for (QPushButton* b : d->findChildren<QPushButton*>()) {
                // Joins name and caption of each button found, so the expected "cmdOK &OK;" also
                // proves that there is no second button, and ok is then the only one.
                seen.buttons += b->objectName() + QLatin1Char(' ') + b->text() + QLatin1Char(';');
                ok = b;
            }
            for (QLabel* l : d->findChildren<QLabel*>()) seen.labels += l->text();
            auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
            if (!box || !ok) {
                d->close();
                return;
            }
            seen.focusedHidden = d->focusWidget() == box && box->echoMode() == QLineEdit::Password;
            // Read before anything is typed; afterwards it would hold the test's own input and
            // could not show a leftover from the previous round.
            seen.boxText = box->text();
            QTest::keyClicks(box, QString::fromLatin1(k.typed));
            const QByteArray finish(k.finish);
            if (finish == "ok")
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                QTest::keyClick(box, finish == "enter" ? Qt::Key_Return : Qt::Key_Escape);
        });
        QCOMPARE(CheckEditDeletePassword(*c.session, p), k.answer);
        QCOMPARE(seen.name, QStringLiteral("frmEdtDelPass"));
        QCOMPARE(seen.title, QStringLiteral("Edit / Delete Passward"));
        QCOMPARE(seen.size, QSize(355, 167));
        QCOMPARE(seen.place, QPoint(200, 200));
        QCOMPARE(seen.buttons, QStringLiteral("cmdOK &OK;"));
        QCOMPARE(seen.labels, QStringLiteral("&Password for edit / delete?"));
        QVERIFY(seen.focusedHidden);
        QVERIFY(seen.boxText.isEmpty());  // nothing kept from the last call
        // A refusal gives exactly one message, after Escape too, and an accepted password gives
        // none. The list was emptied at the start of the round, so nothing carries over.
        QCOMPARE(p.told, k.answer ? QStringList() : QStringList{refused});
    }
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it.
HALCYRA_SCREEN_TEST(HalcyraScreenTest)
#include "login_screen_test.moc"
