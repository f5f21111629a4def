// The user entry dialog and the rights editor on the offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "core/session.h"
#include "login_fixture.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "screen_test_main.h"
#include "security/passwords.h"
#include "shell/login_screen.h"
#include "shell/passwords_screen.h"
#include "shell/rights_editor_screen.h"
#include "shell/users.h"
#include "shell/users_screen.h"

using namespace hal;

namespace {

// Returns the UserPass text exactly as stored, so a test can compare it before and after a save. A
// user that does not exist gives an empty string, just as an empty column does.
QString storedPass(QSqlDatabase& cn, int id) {
    QSqlQuery q =
        runQuery(cn, QStringLiteral("SELECT UserPass FROM UserMst WHERE UserId = ?"), {id});
    return q.next() ? q.value(0).toString() : QString();
}

// Goes from a right's key to its index in rights(), then to the tree item that carries this index
// in its UserRole data. Gives null for an unknown key, and also while the tree is unfilled, so
// callers check the result before using it.
QTreeWidgetItem* itemOf(UserMngHalc& w, const QString& key) {
    const int index = w.rights().indexOf(key);
    if (index < 0) return nullptr;
    // The iterator walks the whole tree depth first, so items nested under closed branches are
    // found too.
    QTreeWidgetItemIterator it(w.TreeView1);
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == index) return *it;
    return nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, in the order declared here. Every slot
// starts by building its own SelectedCompany and adds the users it needs, so none relies on users
// added by an earlier one.
class UsersScreenTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void entryNeverShowsThePasswordAndKeepsItWhenUntouched();
    void masterListsTheCompanysUsersAndDeletesNothing();
    void rightsEditorLoadsCarriesAndSaves();
    void enterPressesTheRightsEditorsCommandOfTheMoment();
    void optionsOpenTheChosenScreen();
    void passwordBoxesShowAStarForEachCharacter();
};

// Three dialogs run over one company: an edit of user 1, then two dialogs opened with id 0 for a
// new user. The first new entry is refused on saving, the second already on leaving the name box.
void UsersScreenTest::entryNeverShowsThePasswordAndKeepsItWhenUntouched() {
    test::SelectedCompany co;
    co.addUser(1, QStringLiteral("Ramesh"), QStringLiteral("secret"));
    // Taken before the dialog exists, so that any rewrite of the stored password by the save shows
    // up as a difference.
    const QString before = storedPass(co.session->cnSec, 1);

    frmUserEntry entry(*co.session, 1);
    QCOMPARE(entry.TxtName->text(), QStringLiteral("Ramesh"));
    QCOMPARE(entry.lblTerm1Id->text(), QStringLiteral("1"));
    QVERIFY(entry.txtPass->text().isEmpty());
    QVERIFY(entry.txtConfirmPass->text().isEmpty());
    QCOMPARE(entry.txtPass->echoMode(), QLineEdit::Password);
    // Only the short name changes. Finding RM in the table afterwards shows that the save really
    // wrote the row, without which the unchanged password would prove nothing.
    entry.txtSName->setText(QStringLiteral("RM"));
    entry.save();
    QCOMPARE(entry.result(), int(QDialog::Accepted));
    QCOMPARE(storedPass(co.session->cnSec, 1), before);
    QCOMPARE(ReadUser(co.session->cnSec, 1)->shortName, QStringLiteral("RM"));

    // A refused name is emptied and nothing is written.
    frmUserEntry fresh(*co.session, 0);
    // The leading space and the small r differ from the stored Ramesh, yet the name counts as
    // taken: the comparison ignores outer spaces and case.
    fresh.TxtName->setText(QStringLiteral(" ramesh"));
    fresh.save();
    QVERIFY(fresh.TxtName->text().isEmpty());
    QVERIFY(co.data.prompter().showed(kUserNameExists));
    QCOMPARE(ListCompanyUsers(co.session->cnSec, 1).size(), 1);

    // Leaving the name box with a taken name empties it; a message box taking
    // the focus does not count as leaving it.
    co.data.prompter().clear();
    frmUserEntry shown(*co.session, 0);
    shown.show();
    // Leaving a box is a focus event, and focus needs an active window. Focus may arrive only
    // after further events, hence the retrying check that follows.
    QVERIFY(QTest::qWaitForWindowActive(&shown));
    QTRY_VERIFY(shown.TxtName->hasFocus());
    QTest::keyClicks(shown.TxtName, QStringLiteral("RAMESH"));
    QTest::keyClick(shown.TxtName, Qt::Key_Tab);
    // The whole list is compared, so a second message from the same Tab would fail as well. The
    // prompter was cleared first because the refused save above had left the same text in it.
    QCOMPARE(co.data.prompter().texts(), QStringList{kUserNameExists});
    QVERIFY(shown.TxtName->text().isEmpty());
    // A name keeps its apostrophe.
    QTest::keyClicks(shown.TxtName, QStringLiteral("D'Souza"));
    QCOMPARE(shown.TxtName->text(), QStringLiteral("D'Souza"));
}

// Begins with no users, then lists two, sorts them, tries the ways that might delete one and ends
// with the report window.
void UsersScreenTest::masterListsTheCompanysUsersAndDeletesNothing() {
    test::SelectedCompany co;
    {
        // The inner scope destroys this master before any user is added. Its message stays in the
        // prompter and is the single one counted near the end of the test.
        frmUserMaster empty(*co.session);
        QVERIFY(co.data.prompter().showed(kNoUsersMessage));
        QVERIFY(!empty.Command1[1]->isEnabled());
    }
    // User 2 is added before user 1, so finding Amit in the first row shows that the list is not
    // in order of insertion.
    co.addUser(2, QStringLiteral("Suresh"), QStringLiteral("x"));
    co.addUser(1, QStringLiteral("Amit"), QStringLiteral("y"));
    frmUserMaster master(*co.session);
    QCOMPARE(master.lvwTermMst->topLevelItemCount(), 2);
    QCOMPARE(master.lvwTermMst->topLevelItem(0)->text(1), QStringLiteral("Amit"));
    QCOMPARE(master.lvwTermMst->topLevelItem(1)->text(0), QStringLiteral("2"));
    QCOMPARE(master.lvwTermMst->topLevelItem(1)->text(3), QStringLiteral("2"));
    QVERIFY(master.Command1[1]->isEnabled());
    // A heading clicked sorts the list by its column, also after a refill.
    execSql(co.session->cnSec, QStringLiteral("UPDATE UserMst SET UserSName = "
                                              "CASE UserId WHEN 1 THEN 'Z' ELSE 'A' END"));
    // The short names now run against the first order: user 1 has Z and user 2 has A. Sorting by
    // column 2 must therefore bring Suresh to the top, which the unsorted list would not do.
    master.FillList();
    master.show();
    QApplication::processEvents();
    QHeaderView* heading = master.lvwTermMst->header();
    // The header is a scroll area, so mouse events go to its viewport. Five pixels past the left
    // edge puts the click inside section 2 and not on its border.
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(2) + 5, heading->height() / 2));
    QCOMPARE(master.lvwTermMst->topLevelItem(0)->text(1), QStringLiteral("Suresh"));
    // Neither the Delete key nor this button may remove a user; the count of two is read from the
    // database, not from the list.
    QTest::keyClick(master.lvwTermMst, Qt::Key_Delete);
    master.Command1[2]->click();
    QCOMPARE(ListCompanyUsers(co.session->cnSec, 1).size(), 2);

    // "&Print": the term master's report window, modal, as "User Master Report".
    master.Command1[3]->click();
    QWidget* report = nullptr;
    // The click has returned with the report still open, so the window is modal without blocking
    // the caller. The test has no pointer to it and looks it up by object name among the visible
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("RptTermMst") && w->isVisible()) report = w;
    QVERIFY(report);
    QCOMPARE(report->windowTitle(), QStringLiteral("User Master Report"));
    QVERIFY(report->isModal());
    QVERIFY(co.data.prompter().texts().size() == 1);  // the empty master's message alone
    QTest::keyClick(report, Qt::Key_Escape);
    // A deferred delete waits for an event loop to deliver it, and none is running here, so it is
    // sent by hand. The loop below then finds no report even among hidden widgets, which means
    // closing destroys it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QStringLiteral("RptTermMst"));
}

// Follows the editor through one full round: refused loads, a load, a change in the tree, a save
// and a cancel. Load and Save are enabled in turn, so rights can be saved only after they have
// been loaded.
void UsersScreenTest::rightsEditorLoadsCarriesAndSaves() {
    test::SelectedCompany co;
    co.addUser(1, QStringLiteral("Ramesh"), QStringLiteral("secret"));
    // Granted before the editor opens, so the item must come up checked from stored data alone.
    co.grant(1, QStringLiteral("mnuNonMov2"));
    const QString before = storedPass(co.session->cnSec, 1);

    UserMngHalc w(*co.session);
    QCOMPARE(w.Combo1->count(), 1);
    QVERIFY(!w.cmdSave->isEnabled());
    // With nothing chosen the user is asked for first; once a user is chosen, the same button asks
    // for the section. Neither refusal fills the tree.
    w.cmdLoadRights->click();
    QVERIFY(co.data.prompter().showed(kSelectUser));
    QCOMPARE(w.TreeView1->topLevelItemCount(), 0);

    w.Combo1->setCurrentIndex(0);
    w.cmdLoadRights->click();
    QVERIFY(co.data.prompter().showed(kSelectSection));
    w.Combo2->setCurrentIndex(0);
    w.cmdLoadRights->click();
    QVERIFY(w.cmdSave->isEnabled());
    QVERIFY(!w.cmdLoadRights->isEnabled());
    QVERIFY(w.Text1->text().isEmpty());
    QCOMPARE(w.TreeView1->topLevelItemCount(), 1);
    QCOMPARE(w.TreeView1->topLevelItem(0)->text(0), QStringLiteral("MainMenu"));
    QTreeWidgetItem* nonMov = itemOf(w, QStringLiteral("mnuNonMov2"));
    QVERIFY(nonMov);
    QCOMPARE(nonMov->checkState(0), Qt::Checked);

    // Checking a menu on the bar checks everything under it and the root.
    QTreeWidgetItem* mis = itemOf(w, QStringLiteral("mnuMISStk0"));
    QVERIFY(mis);
    // Setting the state makes the tree widget signal a change, and the editor passes it on both
    // ways: down to mnuFstMov2 and up to the root.
    mis->setCheckState(0, Qt::Checked);
    QCOMPARE(w.TreeView1->topLevelItem(0)->checkState(0), Qt::Checked);
    QCOMPARE(itemOf(w, QStringLiteral("mnuFstMov2"))->checkState(0), Qt::Checked);

    w.cmdSave->click();
    QVERIFY(co.data.prompter().showed(kRightsSaved));
    QVERIFY(w.cmdLoadRights->isEnabled());
    QCOMPARE(storedPass(co.session->cnSec, 1), before);
    // Read back from the database rather than the tree. mnuFstMov2 was checked only through its
    // parent, so its presence shows that passed-on checks are saved too.
    const QStringList granted = ReadGrantedItems(co.session->cnSec, 1, kMainCaption, 1);
    QVERIFY(granted.contains(QStringLiteral("M")));
    QVERIFY(granted.contains(QStringLiteral("mnuMISStk0")));
    QVERIFY(granted.contains(QStringLiteral("mnuFstMov2")));

    // Cancel returns the editor to its starting state: empty tree, no user chosen and Save
    // disabled.
    w.cmdCancel->click();
    QCOMPARE(w.TreeView1->topLevelItemCount(), 0);
    QCOMPARE(w.Combo1->currentIndex(), -1);
    QVERIFY(!w.cmdSave->isEnabled());
}

// Show, then Save, then Cancel is the editor's default command: Enter on a
// list, a password box or the tree presses it.
void UsersScreenTest::enterPressesTheRightsEditorsCommandOfTheMoment() {
    test::SelectedCompany co;
    co.addUser(1, QStringLiteral("Ramesh"), QStringLiteral("secret"));
    // Declared before the editor, so it outlives it. Installed on the application, it sees each
    // key before the widget does.
    EnterAsTabFilter enterAsTab;
    qApp->installEventFilter(&enterAsTab);
    UserMngHalc w(*co.session);
    w.show();
    QApplication::setActiveWindow(&w);
    w.Combo1->setCurrentIndex(0);
    w.Combo1->setFocus();
    // A user is chosen but no section, so Enter runs the load, which is refused, and the focus
    // moves to the list still to be filled in.
    QTest::keyClick(w.Combo1, Qt::Key_Return);
    QVERIFY(co.data.prompter().showed(kSelectSection));
    QCOMPARE(QApplication::focusWidget(), w.Combo2);

    w.Combo2->setCurrentIndex(0);
    QTest::keyClick(w.Combo2, Qt::Key_Return);
    QVERIFY(w.cmdSave->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.TreeView1);

    // Only the first box gets a password. The save that Enter starts is refused, and the focus
    // goes to the empty confirmation box.
    w.Text1->setFocus();
    QTest::keyClicks(w.Text1, QStringLiteral("new"));
    QTest::keyClick(w.Text1, Qt::Key_Return);
    QVERIFY(co.data.prompter().showed(kPasswordNotConfirmed));
    QCOMPARE(QApplication::focusWidget(), w.Text2);
    // With both boxes empty again the next save has no password to confirm and can go through.
    w.Text1->clear();

    w.TreeView1->setFocus();
    QTest::keyClick(w.TreeView1, Qt::Key_Return);
    QVERIFY(co.data.prompter().showed(kRightsSaved));
    QVERIFY(w.cmdLoadRights->isEnabled());

    // After the save the tree is still filled and Enter now means Cancel, so the same key on the
    // same widget empties it and sends the focus back to the first list.
    QTest::keyClick(w.TreeView1, Qt::Key_Return);
    qApp->removeEventFilter(&enterAsTab);
    QCOMPARE(w.TreeView1->topLevelItemCount(), 0);
    QCOMPARE(QApplication::focusWidget(), w.Combo1);
}

void UsersScreenTest::optionsOpenTheChosenScreen() {
    test::SelectedCompany co;
    co.addUser(1, QStringLiteral("Ramesh"), QStringLiteral("secret"));
    // Hidden windows are skipped, so one that was closed but not yet destroyed does not count as
    // open. The cast gives both return statements the same type, which the deduced return type of
    // a lambda requires.
    auto openOf = [](const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return static_cast<QWidget*>(nullptr);
    };
    struct Case {
        const char* option;
        QString opens;
    };
    // The last case chooses no option at all: pressing Next must then close the options without
    // opening the password screen.
    for (const Case& c : {Case{"optUsrMst", QStringLiteral("frmUserMaster")},
                          Case{"optUsrRight", QStringLiteral("UserMngHalc")},
                          Case{"optChngPwd", QStringLiteral("frmChnPwdEdt")}, Case{nullptr, {}}}) {
        // Created on the heap because WA_DeleteOnClose makes the window delete itself; a local
        // object would be destroyed twice.
        auto* opts = new frmSecOpts(*co.session);
        opts->setAttribute(Qt::WA_DeleteOnClose);
        opts->show();
        if (c.option)
            opts->findChild<QRadioButton*>(QString::fromLatin1(c.option))->setChecked(true);
        // Turns null when the window is destroyed, so the check below never touches a dead object.
        // Hidden but still alive is accepted too, since processEvents may leave a deferred delete
        // pending.
        QPointer<frmSecOpts> alive(opts);
        opts->cmdNext->click();
        QCoreApplication::processEvents();
        QVERIFY(!alive || !alive->isVisible());
        // Nobody is logged in: the edit/delete password screen does not open.
        if (c.option && c.opens != QStringLiteral("frmChnPwdEdt")) {
            QWidget* next = openOf(c.opens);
            QVERIFY2(next, c.option);
            next->close();
        } else {
            QVERIFY(!openOf(QStringLiteral("frmChnPwdEdt")));
        }
    }
}

void UsersScreenTest::passwordBoxesShowAStarForEachCharacter() {
    test::SelectedCompany co;
    Session& s = *co.session;
    frmLoginHalc login(s, nullptr);
    frmChangePwd change(s);
    frmChnPwdEdt editDelete(s);
    frmUserEntry entry(s, 0);
    UserMngHalc rights(s);
    const QList<QLineEdit*> boxes = {
        login.txtPassword,     change.txtOldPass,     change.txtNewPass,     change.txtConPass,
        editDelete.txtOldPass, editDelete.txtNewPass, editDelete.txtConPass, entry.txtPass,
        entry.txtConfirmPass,  rights.Text1,          rights.Text2};
    for (QLineEdit* box : boxes) {
        // A disabled widget ignores key events, so each box is enabled whatever state its screen
        // starts it in.
        box->setEnabled(true);
        QTest::keyClicks(box, QStringLiteral("ab1"));
        QCOMPARE(box->text(), QStringLiteral("ab1"));
        // displayText is what the box paints, while text is what it holds. Comparing with three
        // stars checks the mask character as well, which a check of the echo mode alone would
        // leave to the style.
        QVERIFY2(box->displayText() == QStringLiteral("***"), qPrintable(box->objectName()));
    }
}

HALCYRA_SCREEN_TEST(UsersScreenTest)
#include "users_screen_test.moc"
