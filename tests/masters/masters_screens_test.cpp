// The product master windows on the offscreen platform: the tree builds a
// hierarchy through its dialogs, and the list windows guard their deletes.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "company/company.h"
#include "company/company_select.h"
#include "masters/group_dialogs_screen.h"
#include "masters/master_reports_screen.h"
#include "masters/masters_screens.h"
#include "masters/product_groups.h"
#include "masters/product_parts.h"
#include "masters/product_parts_screen.h"
#include "masters/product_tree_screen.h"
#include "masters/small_masters_screen.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "platform/window_helpers.h"
#include "schema/schema.h"
#include "screen_test_main.h"
#include "security/passwords.h"
#include "test_support.h"

using namespace hal;

// A named namespace: the folder's screen tests compile in batches.
namespace masters_screens_test {

// Fills the modal dialog that opens next and presses its Save button.
void whenDialogOpens(const QString& name, const QString& saveButton = QStringLiteral("CmdSave")) {
    // Must be called before the click that opens the dialog, because that click does not return
    // until the dialog is closed. The timer of zero fires once the dialog's own event loop runs.
    // The texts are captured by value, since this function has long returned by then.
    QTimer::singleShot(0, [name, saveButton] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed check leaves only this lambda; the test that queued it goes on.
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("TxtName"))->setText(name);
        dialog->findChild<QPushButton*>(saveButton)->click();
    });
}

// Gives the first node with this text in tree order, or null. The tree is rebuilt after changes,
// so callers look a node up again instead of keeping the pointer.
QTreeWidgetItem* nodeNamed(QTreeWidget* tree, const QString& text) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text) return *it;
    return nullptr;
}

QString text(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q = runQuery(db, sql);
    // A missing row and an empty column both give an empty string, so this suits comparisons with
    // a text that is not empty.
    return q.next() ? q.value(0).toString() : QString();
}

// Drives the windows through their widgets as a clerk would, with keys, clicks and focus, then
// checks the prompter, the widgets and the tables. Every slot gets its own data folder, session
// and company from init and gives them up in cleanup, so the slots do not depend on their order.
class MastersScreensTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<test::TempData> data;
    std::unique_ptr<Session> session;
    int companyId = 0;

  private Q_SLOTS:
    void init() {
        // The session is made from this data and works on its files, so the data comes first here
        // and goes last in cleanup.
        data = std::make_unique<test::TempData>();
        session = data->newSession();
        schema::provideShippedDatabases(data->path());
        QVERIFY(session->OpenSystemConnections());
        CompanyInfo info;
        info.NewName = QStringLiteral("Shree Ganesh Traders");
        info.from = QDate(2023, 4, 1);
        info.to = QDate(2024, 3, 31);
        const CreateResult r = CreateCompany(*session, info);
        r.told.show(data->prompter());
        QCOMPARE(r.outcome, CreateOutcome::Created);
        companyId = r.newId;
        QCOMPARE(SelectCompanyYear(*session, r.newId, r.oldId).outcome, SelectOutcome::Selected);
        // Leaves the prompter empty, so that the first or only message a test finds is its own.
        data->prompter().clear();
    }

    void cleanup() {
        // The windows set for the product tree outlive the test that set them, so they are reset
        // here for the next one.
        setProductTreeWindows({});
        // The session goes first, while the folder with its database files still exists.
        session.reset();
        data.reset();
    }

    // Unit and pack names refuse the apostrophe key; term and extra-field
    // names and the group, caption and part boxes keep the name as typed.
    void nameBoxesTakeOrRefuseTheApostrophe() {
        const QString name = QStringLiteral("O'Brien's");
        MasterEntryDialog unit(*session, SmallMaster::Unit, 0);
        MasterEntryDialog pack(*session, SmallMaster::Pack, 0);
        MasterEntryDialog term(*session, SmallMaster::Term, 0);
        MasterEntryDialog field(*session, SmallMaster::Field, 0);
        FrmMGroupAddMaster mainGroup(*session, 0);
        frmPrdCap captions(*session);
        frmPrdMst parts(*session);
        // Each window is paired with what its boxes keep of O'Brien's: where the key is refused
        // both apostrophes are missing and the rest stays, OBriens.
        const std::pair<QWidget*, QString> cases[] = {
            {&unit, QStringLiteral("OBriens")},
            {&pack, QStringLiteral("OBriens")},
            {&term, name},
            {&field, name},
            {&mainGroup, name},
            {&captions, name},
            {&parts, name},
        };
        for (const auto& [w, kept] : cases) {
            for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
                // Boxes the user cannot type in would stay empty and fail the comparison, so they
                // are passed over.
                if (box->isReadOnly() || !box->isEnabled()) continue;
                box->clear();
                // Typed key by key, because setText would bypass a refusal that works on the keys.
                QTest::keyClicks(box, name);
                QCOMPARE(box->text(), kept);
            }
        }
        // The unit window is named like its neighbours.
        QCOMPARE(unit.windowTitle(), QStringLiteral("Add/Edit Unit Entry"));
    }

    // The unit's GST code and the extra field's validation open their list
    // when Enter brings the focus to them.
    void entryDialogListsDropDownOnFocus() {
        EnterAsTabFilter enterAsTab;
        // The filter lives only in this test; Qt drops an event filter by itself when its object
        // is destroyed.
        qApp->installEventFilter(&enterAsTab);
        MasterEntryDialog unit(*session, SmallMaster::Unit, 0);
        MasterEntryDialog field(*session, SmallMaster::Field, 0);
        // Each case names the box from which Enter must lead straight to the list.
        const std::tuple<MasterEntryDialog*, QString, QString> cases[] = {
            {&unit, QStringLiteral("txtUnit_1"), QStringLiteral("cmbUQC")},
            {&field, QStringLiteral("txtFld"), QStringLiteral("cmbFldValid")},
        };
        for (const auto& [dialog, boxName, name] : cases) {
            auto* list = dialog->findChild<QComboBox*>(name);
            QVERIFY(list);
            // Modal, as the list windows open it.
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            auto* before = dialog->findChild<QLineEdit*>(boxName);
            QVERIFY(before);
            before->setFocus();
            QTest::keyClicks(before, QStringLiteral("Boxes"));
            // The filter turns Return into a move to the next field. That field is the list, which
            // opens because it gets the focus; nothing here clicks it.
            QTest::keyClick(before, Qt::Key_Return);
            QTRY_VERIFY2(list->view()->isVisible(), qPrintable(name));
            // The popup is closed before its dialog is hidden, so that nothing stands in the way
            // of the next dialog becoming active.
            list->hidePopup();
            dialog->hide();
        }
    }

    void treeAddsMainGroupSubGroupAndProduct() {
        // The product window itself is another screen; this one writes the
        // row the tree prepared: its sub group and proposed code.
        ProductTreeWindows windows;
        // Stands in for the product window. It answers with the success of the insert, and the
        // tree takes that as saved or not. The row uses the sub group and code the tree has
        // prepared, so the checks below test the tree's own proposals.
        windows.productWindow = [](FrmProductMaster& tree) {
            return execSql(
                tree.session().cnMst,
                QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId) "
                               "VALUES (1, ?, 'Bolt M8', ?, ?)"),
                {tree.session().intSelNewId, tree.strNextCode, tree.intGroupId});
        };
        setProductTreeWindows(windows);

        FrmProductMaster tree(*session);
        tree.show();
        // With no groups yet there is nothing to select: the tree is disabled and only a main
        // group can be added.
        QVERIFY(!tree.TView1->isEnabled());
        QVERIFY(tree.buttons[BtnAddMain]->isEnabled());
        QVERIFY(!tree.buttons[BtnAddSub]->isEnabled());

        // Queued before the click, which blocks until the dialog has been filled in and saved.
        whenDialogOpens(QStringLiteral("Fasteners"));
        tree.buttons[BtnAddMain]->click();
        QVERIFY(tree.blnAddOk);
        QTreeWidgetItem* main = nodeNamed(tree.TView1, QStringLiteral("Fasteners"));
        QVERIFY(main);

        // A sub group needs a main group to go under, so its button comes on only with the
        // selection.
        tree.TView1->setCurrentItem(main);
        QVERIFY(tree.buttons[BtnAddSub]->isEnabled());
        whenDialogOpens(QStringLiteral("Bolts"));
        tree.buttons[BtnAddSub]->click();
        QTreeWidgetItem* sub = nodeNamed(tree.TView1, QStringLiteral("Bolts"));
        QVERIFY(sub);
        // The parent is looked up afresh and not compared with main, since adding the sub group
        // may have rebuilt the tree and replaced that node.
        QCOMPARE(sub->parent(), nodeNamed(tree.TView1, QStringLiteral("Fasteners")));

        tree.TView1->setCurrentItem(sub);
        tree.buttons[BtnAddProduct]->click();
        QVERIFY(tree.blnAddOk);
        QVERIFY(nodeNamed(tree.TView1, QStringLiteral("Bolt M8")));
        QCOMPARE(tree.lblPrd->text(), QStringLiteral("Total Products = 1"));
        QVERIFY(nodeNamed(tree.TView1, QStringLiteral("Bolts"))->isExpanded());
        // The search window is not built yet: the tree says so as the menu does.
        tree.cmdSearch->click();
        QCOMPARE(data->prompter().texts().last(),
                 QStringLiteral("This screen is not available in this version."));

        const QSqlDatabase& mst = session->cnMst;
        // Each level adds its own number to the code of the one above: the first main group is 01,
        // its first sub group 01 and 01, its first product 0101 and 001, which gives 0101001.
        QCOMPARE(
            text(mst, QStringLiteral(
                          "SELECT PrdGrpMnCode FROM PrdGrpMn WHERE PrdGrpMnName = 'Fasteners'")),
            QStringLiteral("01"));
        QCOMPARE(text(mst, QStringLiteral(
                               "SELECT PrdGrpCode FROM PrdGrpMst WHERE PrdGrpName = 'Bolts'")),
                 QStringLiteral("0101"));
        QCOMPARE(text(mst, QStringLiteral("SELECT PrdCode FROM PrdMst WHERE PrdName = 'Bolt M8'")),
                 QStringLiteral("0101001"));
        QCOMPARE(text(mst, QStringLiteral("SELECT NewId FROM PrdGrpMst")).toInt(), companyId);
        // An edited main or sub group is selected again under its opened
        // parent, itself closed as the rebuilt tree has it.
        struct Edit {
            const char* before;
            const char* after;
            TreeButton command;
        };
        // The sub group is renamed first and its main group after it, so the second round also
        // shows that the tree can be rebuilt around a node renamed before.
        for (const Edit& e :
             {Edit{"Bolts", "Bolts M", BtnEditSub}, Edit{"Fasteners", "Fixings", BtnEditMain}}) {
            tree.TView1->setCurrentItem(nodeNamed(tree.TView1, QString::fromLatin1(e.before)));
            whenDialogOpens(QString::fromLatin1(e.after));
            tree.buttons[e.command]->click();
            // Found by its new name in the tree as it stands after the save; the node selected
            // before the click must not be used any more.
            QTreeWidgetItem* edited = nodeNamed(tree.TView1, QString::fromLatin1(e.after));
            QVERIFY2(edited, e.after);
            QCOMPARE(tree.TView1->currentItem(), edited);
            // A main group has a parent node as well, so parent() can be followed in both rounds.
            QVERIFY2(edited->parent()->isExpanded(), e.after);
            QVERIFY2(!edited->isExpanded(), e.after);
        }
        // A dialog closed without saving gives the focus back to the tree too.
        tree.buttons[BtnEditMain]->setFocus();
        QTimer::singleShot(
            0, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
        tree.buttons[BtnEditMain]->click();
        // The flag was true after the product was added, so a rejected dialog has to set it back.
        QVERIFY(!tree.blnAddOk);
        QCOMPARE(tree.focusWidget(), tree.TView1);
    }

    void deleteKeyAsksThePasswordLikeTheButton() {
        // Without a password on file there would be nothing to ask, so one is set for this company
        // first.
        QVERIFY(SetEditDeletePassword(session->cnSys, companyId, QStringLiteral("secret")));
        QVERIFY(
            execSql(session->cnMst,
                    QStringLiteral("INSERT INTO PackMst (TypeId, PackType) VALUES (1, 'Bag')")));
        MasterListScreen packs(*session, SmallMaster::Pack);
        packs.show();
        QCOMPARE(packs.lvwList->topLevelItemCount(), 1);
        // Answers are queued before the key is pressed, because the questions are asked and
        // answered while keyClick is still running.
        data->prompter().answerText(QStringLiteral("wrong"));
        packs.lvwList->setFocus();
        QTest::keyClick(packs.lvwList, Qt::Key_Delete);
        // The first thing shown must be the request for the password. After a wrong one the row
        // stays in the list.
        QCOMPARE(data->prompter().shown().first().kind, QStringLiteral("input"));
        QCOMPARE(packs.lvwList->topLevelItemCount(), 1);

        // Clears the record of the refused attempt, then queues two answers in the order they are
        // asked for: the password, then the confirmation.
        data->prompter().clear();
        data->prompter().answerText(QStringLiteral("secret"));
        data->prompter().answer(MsgAnswer::Yes);
        QTest::keyClick(packs.lvwList, Qt::Key_Delete);
        QCOMPARE(packs.lvwList->topLevelItemCount(), 0);
        QVERIFY(
            data->prompter().showed(QStringLiteral("There is no record in the Pack Type master")));
        // The last row is gone, so this button has nothing left to act on and must be off.
        QVERIFY(!packs.Command1[2]->isEnabled());
    }

    // The pack master's report is modal; once it is closed the clerk goes on
    // in the list, wherever the focus stood when Print was pressed.
    void packReportGivesTheFocusBackToTheList() {
        QVERIFY(
            execSql(session->cnMst,
                    QStringLiteral("INSERT INTO PackMst (TypeId, PackType) VALUES (1, 'Bag')")));
        MasterListScreen packs(*session, SmallMaster::Pack);
        packs.show();
        QVERIFY(QTest::qWaitForWindowActive(&packs));
        // The focus is moved away from the list first, so that its return can be seen.
        packs.Command1[3]->setFocus();
        packs.Command1[3]->click();
        // The click has already come back while the report is still open, so the test can take
        // hold of it here and needs no timer as it does for the entry dialogs.
        auto* report = qobject_cast<MasterReportScreen*>(QApplication::activeModalWidget());
        QVERIFY(report);
        QCOMPARE(report->windowTitle(), QStringLiteral("Pack Master Report"));
        report->close();
        // Tried repeatedly, since the focus may come back only after the closing has been
        // processed.
        QTRY_COMPARE(packs.focusWidget(), static_cast<QWidget*>(packs.lvwList));
    }

    void packNameIsCheckedOnTheWayToSaveAndKeptToItsColumn() {
        QVERIFY(
            execSql(session->cnMst,
                    QStringLiteral("INSERT INTO PackMst (TypeId, PackType) VALUES (1, 'Bag')")));
        MasterEntryDialog entry(*session, SmallMaster::Pack, 0);
        entry.show();
        // Widgets get the keyboard focus only in the active window, and the check under test hangs
        // on losing that focus.
        QApplication::setActiveWindow(&entry);
        entry.txtName->setFocus();
        // Blanks and small letters differ from the Bag on file, yet it must count as the same
        // name.
        entry.txtName->setText(QStringLiteral(" bag "));
        // Moving to the save button is enough to run the check; the button is never pressed.
        entry.Command1[0]->setFocus(Qt::TabFocusReason);
        QCOMPARE(data->prompter().texts(),
                 QStringList{QStringLiteral("Pack Method already exist")});
        QTRY_VERIFY(entry.txtName->hasFocus());
        // Trimming serves only the comparison; the box keeps the text as it was typed.
        QCOMPARE(entry.txtName->text(), QStringLiteral(" bag "));

        // A name longer than the column is cut to the column as it is typed.
        entry.txtName->clear();
        QTest::keyClicks(entry.txtName, QString(280, QLatin1Char('p')));
        // The expected length is taken from the schema, so the box has to follow when the column's
        // width changes.
        QCOMPARE(entry.txtName->text().size(),
                 schema::textWidth(schema::Role::Masters, "PackMst", "PackType"));
    }

    // The pack box keeps a name already on file; each time it is left the
    // check runs again and holds the focus, also when nothing was retyped.
    void aKeptDuplicateHoldsTheFocusEachTimeTheBoxIsLeft() {
        QVERIFY(
            execSql(session->cnMst,
                    QStringLiteral("INSERT INTO PackMst (TypeId, PackType) VALUES (1, 'Bag')")));
        MasterEntryDialog entry(*session, SmallMaster::Pack, 0);
        entry.show();
        QVERIFY(QTest::qWaitForWindowActive(&entry));
        entry.txtName->setFocus();
        // Typed once only. The second round of the loop leaves the box with the same text, and the
        // check must not take it as already done.
        QTest::keyClicks(entry.txtName, QStringLiteral("bag"));
        for (int leaving = 1; leaving <= 2; ++leaving) {
            entry.Command1[0]->setFocus(Qt::TabFocusReason);
            test::settle();
            // The prompter is not cleared between the rounds, so the list grows by one: one
            // message after the first leaving, two after the second. A check that ran twice for
            // one leaving would show here.
            QCOMPARE(data->prompter().texts(),
                     QStringList(leaving, QStringLiteral("Pack Method already exist")));
            QTRY_VERIFY2(entry.txtName->hasFocus(), qPrintable(QString::number(leaving)));
            QCOMPARE(entry.txtName->text(), QStringLiteral("bag"));
        }
    }

    // Save pressed by its letter from a name box holding a name on file
    // refuses as leaving the box does: the box's own message, once, the
    // focus kept, the dialog open and nothing written.
    void saveByItsLetterChecksTheNameBoxFirst() {
        QVERIFY(execSql(session->cnMst,
                        QStringLiteral("INSERT INTO UnitMst (UnitId, UnitName, UnitsName) "
                                       "VALUES (1, 'Kilogram', 'Kg')")));
        QVERIFY(
            execSql(session->cnMst,
                    QStringLiteral("INSERT INTO PackMst (TypeId, PackType) VALUES (1, 'Bag')")));
        QVERIFY(
            execSql(session->cnMst,
                    QStringLiteral("INSERT INTO TermMst (TermId, TermName) VALUES (1, 'Cash')")));
        // The names differ from the rows above only in their capitals, so each must be found as a
        // duplicate whatever its case.
        const struct {
            SmallMaster master;
            const char* name;
            const char* said;
            const char* table;
        } cases[] = {
            {SmallMaster::Unit, "kilogram", "Unit Name already exist", "UnitMst"},
            {SmallMaster::Pack, "bag", "Pack Method already exist", "PackMst"},
            {SmallMaster::Term, "cash", "Term Name already exist", "TermMst"},
        };
        // Faults are collected and reported together at the end, so one run tells which of the
        // three masters go wrong and how.
        QStringList faults;
        for (const auto& k : cases) {
            data->prompter().clear();
            MasterEntryDialog entry(*session, k.master, 0);
            entry.show();
            QVERIFY(QTest::qWaitForWindowActive(&entry));
            entry.txtName->setFocus();
            QTest::keyClicks(entry.txtName, QString::fromLatin1(k.name));
            // The key goes to the name box, which still has the focus: the letter must not reach
            // Save without the box's check having run.
            QTest::keyClick(entry.txtName, Qt::Key_S, Qt::AltModifier);
            QTest::qWait(300);  // a button pressed by its letter acts a moment later
            test::settle();
            const QString name = QString::fromLatin1(k.table);
            // Compared as a whole list, so the same message shown twice, once by the box and once
            // by Save, is a fault too.
            if (data->prompter().texts() != QStringList{QString::fromLatin1(k.said)})
                faults << name + QStringLiteral(" said ") + data->prompter().texts().join(u'|');
            if (!entry.isVisible())
                faults << name + QStringLiteral(" closed");
            else if (!entry.txtName->hasFocus())
                faults << name + QStringLiteral(" let the focus go");
            // Each table began with one row. A count of 2 would mean that the duplicate was saved
            // in spite of the message.
            QSqlQuery rows(session->cnMst);
            if (!rows.exec(QStringLiteral("SELECT COUNT(*) FROM ") + name) || !rows.next() ||
                rows.value(0).toInt() != 1)
                faults << name + QStringLiteral(" holds ") + rows.value(0).toString();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Saved while the name box has the focus: the message box that says so
    // takes the focus from the box, whose check then finds the entry just
    // saved. It is the entry's own name, not one already on file.
    void aNameSavedFromItsBoxIsNotRefusedAfterwards() {
        // A message takes the focus as the program's message box does.
        struct FocusTakingPrompter : ScriptedPrompter {
            QLineEdit elsewhere;
            MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                              MsgButtons buttons) override {
                // Taking the focus away makes the name box run its check in the middle of the
                // save, before the message is recorded, just when the new row is already in the
                // table.
                if (QApplication::focusWidget()) QApplication::focusWidget()->clearFocus();
                return ScriptedPrompter::message(text, title, icon, buttons);
            }
        } prompter;
        // Kept so that it can be put back after both masters have been tried.
        Prompter& before = appPrompter();
        setAppPrompter(&prompter);
        for (const SmallMaster master : {SmallMaster::Pack, SmallMaster::Term}) {
            prompter.clear();
            MasterEntryDialog entry(*session, master, 0);
            entry.show();
            QApplication::setActiveWindow(&entry);
            QVERIFY(QTest::qWaitForWindowActive(&entry));
            entry.txtName->setFocus();
            QTest::keyClicks(entry.txtName, QStringLiteral("Crate"));
            // Clicked from code, which does not move the focus: the name box still has it when the
            // message appears.
            entry.Command1[0]->click();
            test::settle();
            // Exactly one message: the one that reports the save, with no complaint about a
            // duplicate behind it.
            QCOMPARE(prompter.texts().size(), 1);
            QVERIFY2(prompter.texts().value(0).endsWith(QLatin1String("Entry Saved.")),
                     qPrintable(prompter.texts().join('|')));
        }
        setAppPrompter(&before);
    }

    void partValuesWindowOffersTheFilledCaptions() {
        // The third and fifth of the five captions are left empty, so that the positions in the
        // list and the caption numbers drift apart.
        const PartCaptionTexts caps = {QStringLiteral("Size"), QStringLiteral("Grade"), QString(),
                                       QStringLiteral("Finish"), QString()};
        QCOMPARE(SavePartCaptions(*session, caps, data->prompter()).outcome, CaptionSave::Saved);
        // Taken by its position, so a change in the order of the makers would open another window
        // here. The maker hands over the widget, which is deleted at the end of the test.
        std::unique_ptr<QWidget> w(masterScreenMakers()[2].second(*session));
        auto* categories = w->findChild<QComboBox*>(QStringLiteral("cmbPrdCat"));
        QVERIFY(categories);
        QCOMPARE(categories->count(), 3);
        // The third entry of the list is the fourth caption. Its data holds the caption's number,
        // counted from 1, and not its place in the list.
        QCOMPARE(categories->itemData(2).toInt(), 4);
        QCOMPARE(categories->itemText(2), QStringLiteral("Finish"));
    }

    // A clerk works the windows from the keyboard: Enter moves down a form as
    // it reads, a box taken by the keyboard offers its text to be typed over,
    // and Enter on a button presses it.
    void keyboardRunsTheFormsAsTheyRead() {
        EnterAsTabFilter enterAsTab;
        qApp->installEventFilter(&enterAsTab);
        // An id of 0 saves a new group; the id it was given comes back from the save and opens the
        // dialog for editing.
        MainGroupData g{0, QStringLiteral("Fasteners"), QStringLiteral("01"), QString()};
        WriteResult saved;
        const long long id = SaveMainGroup(*session, g, saved);
        QVERIFY(id > 0);

        FrmMGroupAddMaster dialog(*session, id);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.TxtName));
        // The whole name must be selected, so that the next key replaces it. The selection may
        // come a moment after the focus, hence the repeated try.
        QTRY_COMPARE(dialog.TxtName->selectedText(), QStringLiteral("Fasteners"));
        QTest::keyClick(dialog.TxtName, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.TxtRemark));
        QTest::keyClick(dialog.TxtRemark, Qt::Key_Return);
        // Two Enters lead from the name over the remark to the save button, without pressing it
        // yet.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.CmdSave));
        dialog.close();

        MasterListScreen terms(*session, SmallMaster::Term);
        terms.show();
        QVERIFY(QTest::qWaitForWindowActive(&terms));
        bool entryOpened = false;
        // The entry dialog keeps keyClick from returning, so the timer has to look at it and close
        // it from inside. By the time the local flag is read, the dialog is gone.
        QTimer::singleShot(0, [&entryOpened] {
            auto* entry = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            entryOpened = entry && entry->objectName() == QStringLiteral("frmTermEntry");
            if (entry) entry->reject();
        });
        terms.Command1[0]->setFocus();
        QTest::keyClick(terms.Command1[0], Qt::Key_Return);
        QVERIFY(entryOpened);

        MasterReportScreen report(*session, MasterReport::Unit);
        report.show();
        QVERIFY(QTest::qWaitForWindowActive(&report));
        report.optPrinter->setFocus();
        // From the printer option Enter leads to the file name and does not stay among the
        // options.
        QTest::keyClick(report.optPrinter, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(report.txtFileName));
        QTest::keyClick(report.txtFileName, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(report.cmdOk));
        // Taken off the application before the filter itself goes out of scope.
        qApp->removeEventFilter(&enterAsTab);
    }

    // Alt and a button's letter presses the button of the window in use, also
    // when a menu of the main window has that letter.
    void buttonLettersComeBeforeTheMenus() {
        QMainWindow main;
        // The menu claims Alt+M, the same letter as the button that adds a main group; this is the
        // clash under test.
        QMenu* menu = main.menuBar()->addMenu(QStringLiteral("&Main"));
        menu->addAction(QStringLiteral("Log In"));
        auto* area = new QMdiArea;
        // The main window takes over the area, and the area takes over the tree window, so neither
        // is deleted here.
        main.setCentralWidget(area);
        auto* tree = new FrmProductMaster(*session);
        area->addSubWindow(tree);
        hal::buttonLettersBeforeMenus(tree);  // as the main window does for every screen
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // The focus has to be inside the tree window, since the letter belongs to the window in
        // use.
        tree->buttons[BtnAddMain]->setFocus();

        QString opened;
        // Notes which dialog was opened and closes it, since keyClick waits for it. If the menu
        // had taken the key instead, the name would stay empty.
        QTimer::singleShot(0, [&opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->objectName();
                dialog->reject();
            }
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QCOMPARE(opened, QStringLiteral("FrmMGroupAddMaster"));
        QVERIFY(!menu->isVisible());
    }

    // The captions are read again when their window is activated among the
    // others; a message box closing over it keeps what was typed.
    void captionsKeepTypingOverAMessageAndRereadOnActivation() {
        const PartCaptionTexts caps = {QStringLiteral("Size"), QStringLiteral("Grade"), {}, {}, {}};
        QCOMPARE(SavePartCaptions(*session, caps, data->prompter()).outcome, CaptionSave::Saved);
        QMdiArea area;
        auto* captions = new frmPrdCap(*session);
        QMdiSubWindow* sub = area.addSubWindow(captions);
        // A plain second window, there only so that the captions can lose the activation and get
        // it back.
        QMdiSubWindow* other = area.addSubWindow(new QWidget);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        area.setActiveSubWindow(sub);

        // The first caption is emptied and the third filled in, so that the save is refused while
        // there is typing to lose.
        captions->txtCap[0]->clear();
        captions->txtCap[2]->setText(QStringLiteral("Finish"));
        data->prompter().clear();
        captions->CmdSave->click();
        QVERIFY(data->prompter().showed(QStringLiteral("Enter Caption Name.")));
        // Sends the activation that follows when a message box closes over the window. The
        // captions are still the current window in the area, so they must not be read again.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&area, &activate);
        QCOMPARE(captions->txtCap[2]->text(), QStringLiteral("Finish"));

        // Going to the other window and back is a real change, so the captions are read from the
        // file: Size returns and the unsaved Finish is gone.
        area.setActiveSubWindow(other);
        area.setActiveSubWindow(sub);
        QCOMPARE(captions->txtCap[0]->text(), QStringLiteral("Size"));
        QCOMPARE(captions->txtCap[2]->text(), QString());
    }

    // The extra-field list sorts itself after each refill, and a header click
    // sorts a column: names without regard to case, numbers by value.
    void listsSortAsAUserReads() {
        // Inserted in neither of the possible orders, so the list has to do the sorting.
        for (const char* name : {"weight", "Size", "colour"})
            QVERIFY(execSql(session->cnMst,
                            QStringLiteral("INSERT INTO PrdFld (PrdFldId, NewId, PrdFldName, "
                                           "PrdFldValId) VALUES ((SELECT COALESCE(MAX(PrdFldId), "
                                           "0) + 1 FROM PrdFld), ?, ?, 0)"),
                            {companyId, QString::fromLatin1(name)}));
        MasterListScreen fields(*session, SmallMaster::Field);
        QStringList names;
        for (int i = 0; i < fields.lvwList->topLevelItemCount(); ++i)
            names << fields.lvwList->topLevelItem(i)->text(0);
        // Sorted by character code, Size would come first, since capitals stand before small
        // letters. Without regard to case, colour leads.
        QCOMPARE(names, (QStringList{QStringLiteral("colour"), QStringLiteral("Size"),
                                     QStringLiteral("weight")}));

        // The names run against the numbers, from Term J for 1 to Term A for 10, so sorting by the
        // wrong column would turn the list round.
        for (int n = 1; n <= 10; ++n)
            QVERIFY(execSql(session->cnMst,
                            QStringLiteral("INSERT INTO TermMst (TermId, TermName) VALUES (?, ?)"),
                            {n, QStringLiteral("Term %1").arg(QChar(u'A' + 10 - n))}));
        MasterListScreen terms(*session, SmallMaster::Term);
        terms.lvwList->sortItems(0, Qt::AscendingOrder);
        // As text, 10 would follow right after 1. Compared by value, 2 is second and 10 is last.
        QCOMPARE(terms.lvwList->topLevelItem(1)->text(0), QStringLiteral("2"));
        QCOMPARE(terms.lvwList->topLevelItem(9)->text(0), QStringLiteral("10"));
    }

    // A click on a heading sorts a master list by that column; a refill
    // after New, Edit or Delete keeps the field list in that order too.
    void listsSortByTheHeadingClicked() {
        const int c = companyId;
        // Each master has rows whose order by the second column is known. The fields are stored
        // with validations 3, 4 and 0, and the expected Size, weight, colour follows those numbers
        // neither up nor down, so the heading does not sort by the stored number.
        const struct {
            SmallMaster master;
            QString rows;
            int nameColumn;
            QStringList sorted;  // the names after the second heading's click
        } cases[] = {
            {SmallMaster::Unit,
             "DELETE FROM UnitMst; INSERT INTO UnitMst (UnitId, UnitName, UnitsName) VALUES "
             "(1, 'NOS', 'Z'), (2, 'KGS', 'A')",
             0,
             {"KGS", "NOS"}},
            {SmallMaster::Term,
             "INSERT INTO TermMst (TermId, TermName) VALUES (1, 'ZONE'), (2, 'ADVANCE')",
             1,
             {"ADVANCE", "ZONE"}},
            {SmallMaster::Field,
             QStringLiteral("INSERT INTO PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) VALUES "
                            "(21, %1, 'colour', 3), (22, %1, 'Size', 4), (23, %1, 'weight', 0)")
                 .arg(c),
             0,
             {"Size", "weight", "colour"}},
        };
        for (const auto& k : cases) {
            // The statements are run one at a time, as SQLite's driver takes a single statement
            // per call. The split is a plain one, so no value in the rows may hold a semicolon.
            for (const QString& sql : k.rows.split(QLatin1Char(';')))
                QVERIFY(execSql(session->cnMst, sql.trimmed()));
            MasterListScreen list(*session, k.master);
            list.show();
            test::settle();
            // Reads the list anew at each call, so it serves before and after the refill.
            auto names = [&] {
                QStringList out;
                for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                    out << list.lvwList->topLevelItem(i)->text(k.nameColumn);
                return out;
            };
            QHeaderView* header = list.lvwList->header();
            // Clicks the middle of the second heading. The position is asked from the header, so
            // it holds whatever the widths of the columns are.
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2,
                       header->height() / 2));
            test::settle();
            QCOMPARE(names(), k.sorted);
            // Only the field list has to keep the clicked order through a refill, so the other two
            // stop here.
            if (k.master != SmallMaster::Field) continue;
            // Called directly in place of a New, Edit or Delete. Without the kept order the names
            // would fall back to colour, Size, weight.
            list.FillList();
            QCOMPARE(names(), k.sorted);
        }
    }

    void everyMenuScreenIsRegistered() {
        // Has just the one method registerMasterScreens calls on its target. It notes the names
        // and never runs the makers, so no window is built.
        struct Recorder {
            QStringList names;
            void registerScreen(const QString& name,
                                std::function<QWidget*(Session&, const int&)>) {
                names << name;
            }
        } recorder;
        registerMasterScreens(recorder);
        // Each name must be there, but further ones are allowed, so a new screen does not break
        // the test.
        for (const char* name : {"FrmProductMaster", "frmPrdCap", "frmPrdMst", "frmFldMaster",
                                 "frmUnitMaster", "frmPackMaster", "frmTermMaster"})
            QVERIFY2(recorder.names.contains(QString::fromLatin1(name)), name);
    }
};

}  // namespace masters_screens_test

using masters_screens_test::MastersScreensTest;
// The class declares Q_OBJECT in a source file and not in a header, so the generated moc code has
// to be included at the end, once the class is complete.
HALCYRA_SCREEN_TEST(MastersScreensTest)
#include "masters_screens_test.moc"
