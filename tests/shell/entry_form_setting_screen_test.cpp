/*
 * Drives the form setting screen through the real menu dispatcher and checks what it saves in
 * FormDef. Each test builds a Rig, opens the screen from its menu entry, picks a menu item and an
 * entry screen, saves, and then reads the table or the prompter's messages back. The options
 * travel in Ext1, one character to a position: saving writes them there, and choosing the menu
 * item again brings them back into the controls. Options therefore show up only after an item has
 * been saved and then chosen anew.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "menu_fixture.h"
#include "screen_test_main.h"
#include "shell/entry_form_setting_screen.h"
#include "shell/menu_screen.h"

using namespace hal;

class EntryFormSettingScreenTest : public QObject {
    Q_OBJECT
  private:
    // The order of the members matters. The dispatcher takes the window, the area and the session
    // when it is built, so it comes last; destruction runs backwards, so it goes first and the
    // session outlives every window that uses it.
    struct Rig {
        test::MenuFixture f;
        QMainWindow window;
        // A child of window, which deletes it; the Rig itself must not.
        QMdiArea* mdi = new QMdiArea(&window);
        MenuDispatcher dispatcher{&window, mdi, *f.session};
        // Pass false to leave the catalogue empty. Seeding comes before build() and before any
        // screen opens, so both find the rows in place.
        Rig(bool seed = true) {
            if (seed) f.seedCatalogue();
            window.setCentralWidget(mdi);
            dispatcher.build();
            window.show();
        }
        // Gives null when no sub window is current or when the current one holds some other
        // screen. Calling it again brings back the screen that is already open instead of a second
        // one.
        frmFormSetting* open() {
            dispatcher.trigger(QStringLiteral("mnuEntFrmSet2"));
            QMdiSubWindow* sub = mdi->currentSubWindow();
            return sub ? qobject_cast<frmFormSetting*>(sub->widget()) : nullptr;
        }
        // Finds a control by its object name and type, and gives null when either does not match,
        // so the names passed here have to follow the screen's.
        template <typename T>
        static T* child(QWidget* screen, const char* name) {
            return screen->findChild<T*>(QString::fromLatin1(name));
        }
        // An empty text can mean that the key has no row as well as that its Ext1 is empty;
        // formDefRows tells the two apart.
        QString ext1Of(const QString& key) {
            QSqlQuery q =
                runQuery(f.session->cnSet,
                         QStringLiteral("select Ext1 from FormDef where MenuName=?"), {key});
            return q.next() ? q.value(0).toString() : QString();
        }
        QStringList messages() { return f.data.prompter().texts(); }
    };

  private Q_SLOTS:
    void opensOnceWithTheFirstMenuItemChosen() {
        Rig r;
        frmFormSetting* s = r.open();
        QVERIFY(s);
        QCOMPARE(r.open(), s);
        QCOMPARE(r.mdi->subWindowList().size(), 1);
        QCOMPARE(s->windowTitle(), QStringLiteral("Form Setting"));
        auto* list = Rig::child<QListWidget>(s, "lstFrmSet");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentRow(), 0);
        auto* forms = Rig::child<QComboBox>(s, "cboFrmSet");
        QCOMPARE(forms->count(), 1);  // the sales bill screen is not in this program
        // The single screen on offer is not chosen in advance, which is why a save right after
        // opening asks for one.
        QCOMPARE(forms->currentIndex(), -1);
        QVERIFY(r.messages().isEmpty());
    }

    void savingTwiceKeepsOneRowAndShowFormsThenOpensIt() {
        Rig r;
        frmFormSetting* s = r.open();
        // Nothing is chosen in the combo yet, so this save is refused and writes no row.
        s->save();
        QCOMPARE(r.messages(), QStringList{"Please select item form combo"});
        QCOMPARE(r.f.formDefRows(), 0);

        s->chooseEntryScreen(0);
        QCOMPARE(Rig::child<QLineEdit>(s, "txtFrmSet")->text(), QStringLiteral("Excise invoice"));
        s->save();
        s->save();
        QCOMPARE(r.f.formDefRows(), 1);
        // mid(1) skips the refusal from the first save. QStringList(2, ...) is the same text
        // twice, one message for each of the two later saves.
        QCOMPARE(r.messages().mid(1), QStringList(2, "Record saved"));
        // The text is 6 + 14 + 1 + 29 = 50 characters long. The single 0 after the blanks is
        // position 20, where the rate protection box is kept, here unticked.
        QCOMPARE(r.ext1Of("mnuSal1"),
                 QStringLiteral("000020") + QString(14, ' ') + "0" + QString(29, ' '));

        int made = 0;
        // The factory does nothing but count its calls. The menu entry must get to frmSales165
        // through the row just saved, so a count of 1 shows that the choice took effect.
        r.dispatcher.registerScreen("frmSales165", [&made](Session&, const ScreenArgs&) {
            ++made;
            return new QWidget;
        });
        r.dispatcher.trigger("mnuSI2");
        QCOMPARE(made, 1);
    }

    // A description longer than its box shows from its start, whether it
    // comes with a saved item or with the screen just chosen.
    void aLongDescriptionReadsFromItsStart() {
        Rig r;
        const QString desc = QStringLiteral(
            "Sales invoice with excise duty, education cess and higher education cess");
        QVERIFY(execSql(r.f.session->cnDatSet,
                        QStringLiteral("update FormList set FormDesc = ? where FormListId = 10"),
                        {desc}));
        frmFormSetting* s = r.open();
        auto* box = Rig::child<QLineEdit>(s, "txtFrmSet");
        s->chooseEntryScreen(0);
        QCOMPARE(box->text(), desc);
        // QLineEdit scrolls to keep its cursor in sight and setText leaves the cursor at the end,
        // so a long text shows its beginning only if the cursor is put back to 0.
        QCOMPARE(box->cursorPosition(), 0);
        s->save();
        // Going to another item and back makes the description come from the saved row this time,
        // not from the choice in the combo.
        s->chooseMenuItem(1);
        s->chooseMenuItem(0);
        QCOMPARE(box->text(), desc);
        QCOMPARE(box->cursorPosition(), 0);
    }

    // The list keeps its width whether or not an item shows options beside it.
    void theListKeepsItsWidthWhateverOptionsShow() {
        Rig r;
        frmFormSetting* s = r.open();
        s->chooseMenuItem(1);
        s->chooseEntryScreen(0);  // the excise purchase bill, with options of its own
        s->save();
        auto* list = Rig::child<QListWidget>(s, "lstFrmSet");
        auto* forms = Rig::child<QComboBox>(s, "cboFrmSet");
        QList<int> widths;
        for (int item : {0, 1}) {
            s->chooseMenuItem(item);
            // Showing or hiding the options only asks for a new layout. Handling the events and
            // activating the layout brings the widths up to date before they are read.
            QCoreApplication::processEvents();
            s->layout()->activate();
            widths << list->width() << forms->width();
        }
        // Makes sure the second item really shows its options; without that the two pairs of
        // widths would be equal for no reason.
        QVERIFY(!Rig::child<QComboBox>(s, "cboTaxOpt")->isHidden());
        // The list holds four numbers, the width of list and combo for item 0 and then for item 1,
        // so this compares the second pair with the first.
        QCOMPARE(widths.mid(2), widths.mid(0, 2));
    }

    void purchaseBillOptionsComeBackWithTheItem() {
        Rig r;
        frmFormSetting* s = r.open();
        auto* tax = Rig::child<QComboBox>(s, "cboTaxOpt");
        auto* protect = Rig::child<QCheckBox>(s, "chkRateProtect");
        s->chooseMenuItem(1);
        QVERIFY(tax->isHidden() && protect->isHidden());
        s->chooseEntryScreen(0);
        s->save();
        QCOMPARE(r.ext1Of("mnuPur1").left(6), QStringLiteral("000020"));

        s->chooseMenuItem(0);
        s->chooseMenuItem(1);  // now saved as the excise purchase bill
        QVERIFY(!tax->isHidden() && !protect->isHidden());
        // The saved Ext1 has 0 at position 3, which stands for no choice, so the list opens with
        // nothing selected.
        QCOMPARE(tax->currentIndex(), -1);
        tax->setCurrentIndex(tax->findText("Tax in products"));
        protect->setChecked(true);
        s->save();
        QString ext1 = r.ext1Of("mnuPur1");
        // Position 3 holds the place of the tax, 2 for "Tax in products", and position 20 holds
        // the tick of the rate protection box. Positions count from 0.
        QCOMPARE(ext1.at(3), QChar('2'));
        QCOMPARE(ext1.at(20), QChar('1'));

        s->chooseMenuItem(1);
        QCOMPARE(tax->currentText(), QStringLiteral("Tax in products"));
        QVERIFY(protect->isChecked());
        // The tax list drops down as it takes the focus, and lets go once closed.
        QApplication::setActiveWindow(&r.window);
        // The focus event arrives only in an active window, hence the activation just before. The
        // check after it waits, because the list may drop down a moment later than the focus
        // arrives.
        tax->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tax->view()->isVisible());
        tax->hidePopup();
        // Closing the list gives the focus back to the box. Handling the events here shows that
        // this does not drop the list down a second time.
        QCoreApplication::processEvents();
        QVERIFY(!tax->view()->isVisible());
        // Choosing the screen again empties the lists; the hidden box keeps its state.
        s->chooseEntryScreen(0);
        QVERIFY(tax->isHidden());
        s->save();
        ext1 = r.ext1Of("mnuPur1");
        // The tax position is back to 0 because its list was emptied, while the tick at position
        // 20 is saved again from the hidden box.
        QCOMPARE(ext1.left(6), QStringLiteral("000020"));
        QCOMPARE(ext1.at(20), QChar('1'));
        QCOMPARE(r.f.formDefRows(), 1);
    }

    void movingThroughTheListByKeysOffersThatItemsScreens() {
        Rig r;
        frmFormSetting* s = r.open();
        auto* list = Rig::child<QListWidget>(s, "lstFrmSet");
        auto* forms = Rig::child<QComboBox>(s, "cboFrmSet");
        list->setFocus();
        // A real key press goes through the list's own selection change instead of chooseMenuItem,
        // so it proves that the combo follows the keyboard too.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(forms->count(), 1);
        QCOMPARE(forms->itemText(0), QStringLiteral("Purchase Bill Excise"));
        s->chooseEntryScreen(0);
        s->save();
        // The query has no condition, so the failing second next() shows that the save wrote the
        // purchase item and nothing under the first one.
        QSqlQuery q =
            runQuery(r.f.session->cnSet, QStringLiteral("select MenuName, FormName from FormDef"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("mnuPur1"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("frmPur170EX"));
        QVERIFY(!q.next());
    }

    void anEmptyCatalogueSaysSo() {
        Rig r(false);
        frmFormSetting* s = r.open();
        QCOMPARE(r.messages(), QStringList{"Sorry no records"});
        QCOMPARE(r.f.data.prompter().titles(), QStringList{"Print Format"});
        // With no menu item to select, the save stops at the missing item before it gets to ask
        // for a screen.
        s->save();
        QCOMPARE(r.messages().last(), QStringLiteral("Select one item form list "));
        QCOMPARE(r.f.formDefRows(), 0);
    }

    void retailPurchaseTaxPositionIsInProductsUnlessItsOptionSaysFooter() {
        Rig r;
        frmFormSetting* s = r.open();
        auto* tax = Rig::child<QComboBox>(s, "cboTaxOpt");
        s->ShowPurRetlTaxOption();
        QCOMPARE(tax->currentText(), QStringLiteral("Tax in products"));
        QVERIFY(!tax->isHidden() && !Rig::child<QLabel>(s, "lblTaxOpt")->isHidden());
        // Position 3 of '0001' is 1, which means the footer. With no FrmPurRetlTP row, as in the
        // first call, the screen falls back to the tax in the products.
        QVERIFY(execSql(r.f.session->cnSet,
                        QStringLiteral("insert into FormDef (FormDefId, NewId, OldId, FormName, "
                                       "Ext1) values (9, 1, 1, 'FrmPurRetlTP', '0001')")));
        s->ShowPurRetlTaxOption();
        QCOMPARE(tax->currentText(), QStringLiteral("Tax in footer."));
        QVERIFY(r.messages().isEmpty());
    }
};

HALCYRA_SCREEN_TEST(EntryFormSettingScreenTest)
#include "entry_form_setting_screen_test.moc"
