/*
 * Drives the screens for editing, creating and removing a company through their real widgets, and
 * checks the result in the system database, the session and the prompter. Each slot builds its own
 * company folder, so no data passes from one slot to the next. Rows and the selection are prepared
 * before a screen is made, because the screen loads from them. Clicks, key presses and direct
 * calls then act on it, and signal spies are attached before the action they count.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "admin/company_edit.h"
#include "admin/company_edit_screen.h"
#include "admin/company_remove_screen.h"
#include "company/company_screen.h"
#include "company/company_select.h"
#include "company_fixture.h"
#include "core/query.h"
#include "platform/keyboard.h"
#include "platform/window_helpers.h"
#include "screen_test_main.h"
#include "shell/main_window_screen.h"

using namespace hal;

// Qt Test runs each private slot as a test of its own, so a new test has to be declared here as
// well as defined. A failed QVERIFY or QCOMPARE returns from the slot at once.
class CompanyAdminScreens : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void editLoadsTheSelectedCompanyAndSavesIt();
    void aNewCompanyTakesItsStateFromTheList();
    void aStateListThatCannotBeReadIsToldAndTheCompanyStillLoads();
    void collapsingACompanyAfterAYearRemovesTheWholeCompany();
    void deleteWithoutAChoiceAsksForOne();
    void aYearIsChosenFromTheKeyboard();
    void aRemovalLeavesTheMainWindowAsALogOutDoes();
};

void CompanyAdminScreens::editLoadsTheSelectedCompanyAndSavesIt() {
    test::CompanyFolder f;
    f.create("Alpha Castings");
    f.create("Zenith Pumps");
    const QList<GstState> states = ReadGstStates(f.session->cnDatSet);
    // Guards the use of states[2] below.
    QVERIFY(states.size() > 2);
    // The stored state has a leading blank and lower case, so the screen finds entry 2 only if its
    // lookup ignores both.
    execSql(f.sys(), "UPDATE NewMst SET NewState = ?, NewEmail = 'a@b.in' WHERE NewId = 2",
            {QStringLiteral(" ") + states[2].name.toLower()});
    execSql(f.sys(), "UPDATE NewMst SET NewState = 'Typed Freely' WHERE NewId = 1");
    QCOMPARE(f.select(2, 2), SelectOutcome::Selected);

    frmCompEditADM screen(*f.session);
    QSignalSpy saved(&screen, &frmCompEditADM::companySaved);
    screen.show();
    QCOMPARE(screen.txtname->text(), QStringLiteral("Zenith Pumps"));
    QCOMPARE(screen.txtemail->text(), QStringLiteral("a@b.in"));
    QCOMPARE(screen.cmbState->currentIndex(), 2);
    // The state list takes the place of the plain text box, which stays hidden.
    QVERIFY(screen.txtstate->isHidden());
    QVERIFY(dropsDownOnFocus(screen.cmbState));
    QVERIFY(screen.cmdsave->isEnabled());
    // The save button follows the name box: emptying it disables the button, and the new text has
    // to enable it again before the click.
    screen.txtname->clear();
    QVERIFY(!screen.cmdsave->isEnabled());
    screen.txtname->setText(QStringLiteral("Zenith Pumps Ltd"));
    screen.cmdsave->click();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(test::readText(f.sys(), "SELECT NewName FROM NewMst WHERE NewId = 2"),
             QStringLiteral("Zenith Pumps Ltd"));
    QCOMPARE(test::readText(f.sys(), "SELECT StateCode FROM NewMst WHERE NewId = 2"),
             states[2].code);
    // The save replaces the loosely spelled state with the list's own spelling, in step with the
    // code from the same entry.
    QCOMPARE(test::readText(f.sys(), "SELECT NewState FROM NewMst WHERE NewId = 2"),
             states[2].name);

    // A state on no entry of the list is kept, and its code is a blank.
    QCOMPARE(f.select(1, 1), SelectOutcome::Selected);
    // A second screen is made after the selection has changed, so that it loads company 1.
    frmCompEditADM other(*f.session);
    other.show();
    // Index -1 means no entry is chosen, yet the box still shows the stored text.
    QCOMPARE(other.cmbState->currentIndex(), -1);
    QCOMPARE(other.cmbState->currentText(), QStringLiteral("Typed Freely"));
    other.cmdsave->click();
    QCOMPARE(test::readText(f.sys(), "SELECT NewState FROM NewMst WHERE NewId = 1"),
             QStringLiteral("Typed Freely"));
    QCOMPARE(test::readText(f.sys(), "SELECT StateCode FROM NewMst WHERE NewId = 1"),
             QStringLiteral(" "));
}

// The catalogue of states cannot be opened: the load says so under the
// screen's own title and goes on to show the company.
void CompanyAdminScreens::aStateListThatCannotBeReadIsToldAndTheCompanyStillLoads() {
    test::CompanyFolder f;
    f.create("Alpha Castings");
    QCOMPARE(f.select(1, 1), SelectOutcome::Selected);
    // Closing the connection alone would not do, as it could be opened again from the stored path.
    // That path is therefore pointed at a file that does not exist.
    f.session->cnDatSet.close();
    f.session->strDatSetDbPath = f.data.path() + QStringLiteral("/NoSuchSettings.mdb");
    f.data.prompter().clear();
    frmCompEditADM screen(*f.session);
    screen.show();
    const auto& shown = f.data.prompter().shown();
    QStringList told;
    // Each message is reduced to its title and first word, such as "information
    // message|(Loading)", which leaves the rest of the wording out of the comparison.
    for (const auto& m : shown) told << m.title + u'|' + m.text.section(u' ', 0, 0);
    QCOMPARE(told, (QStringList{QStringLiteral("information message|(Loading)"),
                                QStringLiteral("information message|(PopCombo)")}));
    // The list stays empty, but the name is filled in, so the failed read did not end the load.
    QCOMPARE(screen.cmbState->count(), 0);
    QCOMPARE(screen.txtname->text(), QStringLiteral("Alpha Castings"));
}

// The creation screen offers the same state list as the edit screen, and the
// state chosen there brings its GST state code along.
void CompanyAdminScreens::aNewCompanyTakesItsStateFromTheList() {
    test::CompanyFolder f;
    frmCompInfo screen(*f.session);
    screen.show();
    QVERIFY(screen.txtstate->isHidden());
    QCOMPARE(screen.cmbState->count(), ReadGstStates(f.session->cnDatSet).size());
    // No state is preselected for a new company.
    QCOMPARE(screen.cmbState->currentIndex(), -1);
    screen.txtname->setText(QStringLiteral("Shree Ganesh Traders"));
    // Enter from the PIN box lands on the state list, and from it on the phone.
    EnterAsTabFilter enterAsTab;
    // The filter is installed on the whole application, because the key presses go to different
    // widgets. Qt drops it when the local object is destroyed at the end of the slot.
    qApp->installEventFilter(&enterAsTab);
    // The focus widget belongs to the active window, so the screen is made active before any focus
    // is set or compared.
    QApplication::setActiveWindow(&screen);
    screen.txtpin->setFocus();
    QTest::keyClick(screen.txtpin, Qt::Key_Return);
    test::settle();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen.cmbState));
    // Reaching the list by Enter must not open its popup, or the next Enter would go to the popup
    // and not move on to the phone box.
    QVERIFY(!QApplication::activePopupWidget());
    QTest::keyClick(screen.cmbState, Qt::Key_Return);
    test::settle();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen.txtphone));
    // Here the list does not drop down on focus, unlike the one on the edit screen, for which the
    // same check is true.
    QVERIFY(!dropsDownOnFocus(screen.cmbState));
    screen.cmbState->setFocus();
    QTest::keyClicks(screen.cmbState, QStringLiteral("27-maharashtra"));
    screen.cmdsave->click();
    // Both columns are joined with a bar, so one comparison covers the state as typed and the code
    // 27 that came with it.
    QCOMPARE(test::readText(f.sys(),
                            "SELECT NewState || '|' || StateCode FROM NewMst WHERE NewName = "
                            "'Shree Ganesh Traders'"),
             QStringLiteral("27-maharashtra|27"));
}

void CompanyAdminScreens::collapsingACompanyAfterAYearRemovesTheWholeCompany() {
    test::CompanyFolder f;
    // Zenith is created first and gets id 1, Alpha gets id 2. The tree lists them by name, so its
    // first item is company 2 and the keys below end in 2.
    f.create("Zenith Pumps");
    f.create("Alpha Castings");
    frmDelCmpHalc screen(*f.session);
    QSignalSpy removed(&screen, &frmDelCmpHalc::companyRemoved);
    screen.show();
    QCOMPARE(screen.TvwNewOld->topLevelItemCount(), 2);
    QTreeWidgetItem* alpha = screen.TvwNewOld->topLevelItem(0);
    QCOMPARE(alpha->text(0), QStringLiteral("Alpha Castings"));
    QCOMPARE(alpha->child(0)->text(0), QStringLiteral("From   01/Apr/2017  To  31/Mar/2018"));
    // Filling the tree must not choose anything by itself.
    QVERIFY(screen.chosenKey().isEmpty());

    alpha->setExpanded(true);
    // The handler is called directly in place of a mouse click on the year.
    screen.NodeClick(alpha->child(0));
    QCOMPARE(screen.chosenKey(), QStringLiteral("O2"));
    alpha->setExpanded(false);  // the collapse chooses the company
    QCOMPARE(screen.chosenKey(), QStringLiteral("N2"));
    screen.FillCompanyYearTree();  // a new activation keeps the choice
    QCOMPARE(screen.chosenKey(), QStringLiteral("N2"));

    screen.cmdDelete->click();
    QCOMPARE(removed.count(), 1);
    // Had the year still been the choice, only its row would be gone. A count of zero in NewMst
    // shows that the whole company was removed.
    QCOMPARE(int(test::readNumber(f.sys(), "SELECT COUNT(*) FROM NewMst WHERE NewId = 2")), 0);
    QCOMPARE(int(test::readNumber(f.sys(), "SELECT COUNT(*) FROM OldMst WHERE NewId = 2")), 0);
    QCOMPARE(int(test::readNumber(f.sys(), "SELECT COUNT(*) FROM NewMst")), 1);
    QVERIFY(!QFileInfo::exists(f.data.file("T22.sdb")));
}

void CompanyAdminScreens::deleteWithoutAChoiceAsksForOne() {
    test::CompanyFolder f;
    f.create("Alpha Castings");
    frmDelCmpHalc screen(*f.session);
    screen.show();
    f.data.prompter().clear();
    screen.cmdDelete->click();
    // The one text is the request to select, so the delete question was not asked.
    QCOMPARE(f.data.prompter().texts(),
             QStringList{QStringLiteral("Please select Company / year to delete.")});
    QCOMPARE(int(test::readNumber(f.sys(), "SELECT COUNT(*) FROM OldMst")), 1);
}

void CompanyAdminScreens::aYearIsChosenFromTheKeyboard() {
    test::CompanyFolder f;
    f.create("Alpha Castings");
    frmDelCmpHalc screen(*f.session);
    screen.show();
    // Key presses and focus need an active window, so the test waits for it before it uses the
    // tree.
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    screen.TvwNewOld->setFocus();
    QVERIFY(screen.chosenKey().isEmpty());  // the focus coming in chooses nothing
    // Right opens the company's branch and Down moves to its first year.
    QTest::keyClick(screen.TvwNewOld, Qt::Key_Right);
    QTest::keyClick(screen.TvwNewOld, Qt::Key_Down);
    // Only an item below the top level has a parent, so this proves that the current item is a
    // year.
    QVERIFY(screen.TvwNewOld->currentItem()->parent());
    QCOMPARE(screen.chosenKey(), QStringLiteral("O1"));
    f.data.prompter().answer(MsgAnswer::Yes);
    screen.cmdDelete->click();
    QCOMPARE(int(test::readNumber(f.sys(), "SELECT COUNT(*) FROM OldMst")), 0);
    // The choice was a year, so its company stays even though it has none left.
    QCOMPARE(int(test::readNumber(f.sys(), "SELECT COUNT(*) FROM NewMst")), 1);
}

// The removal ends the login: the status bar reads as after Log Out, with
// the company and period panels empty.
void CompanyAdminScreens::aRemovalLeavesTheMainWindowAsALogOutDoes() {
    test::CompanyFolder f;
    f.create("Alpha Castings");
    QCOMPARE(f.select(1, 1), SelectOutcome::Selected);
    MDIHalc main(*f.session);
    main.show();
    // No login runs in this test, so the panels are filled by hand; otherwise the empty panels at
    // the end would prove nothing.
    main.setPanelText(1, QStringLiteral("Alpha Castings"));
    main.setPanelText(2, QStringLiteral("01-Apr-2017 - 31-Mar-2018"));
    main.setPanelText(3, QStringLiteral("User: su"));
    // The screen is made on the heap and handed to the main window, unlike the local screens in
    // the other slots.
    auto* screen = new frmDelCmpHalc(*f.session);
    main.addChild(screen);
    test::settle();
    screen->NodeClick(screen->TvwNewOld->topLevelItem(0)->child(0));
    f.data.prompter().clear();
    f.data.prompter().answer(MsgAnswer::Yes);
    // The removal also takes the screen's window out of the main window, so the pointer is not
    // used after this click.
    screen->cmdDelete->click();
    test::settle();
    QCOMPARE(f.data.prompter().texts().last(), QStringLiteral("Company / Year Deleted."));
    QCOMPARE(f.data.prompter().shown().last().title, QStringLiteral("Information"));
    QVERIFY(main.mdiArea()->subWindowList().isEmpty());
    QCOMPARE(f.session->intSelNewId, 0);
    // Panels 1 and 2 lose their text altogether, while panel 3 changes to the wording for no
    // login.
    QCOMPARE(main.panelText(1), QString());
    QCOMPARE(main.panelText(2), QString());
    QCOMPARE(main.panelText(3), QStringLiteral("User: Not log in."));
}

// The moc output is included below because a class with Q_OBJECT is declared in this source file
// and not in a header.
HALCYRA_SCREEN_TEST(CompanyAdminScreens)
#include "company_admin_screen_test.moc"
