/*
 * Drives the settings screens the way a user does: widgets are found by object name, clicked and
 * typed into, and the outcome is read back from the widgets, from the messages the prompter
 * recorded and from the database rows. A fresh temporary data folder and session are built before
 * each test and torn down after it, so tests share no rows or messages. The screens work on the
 * session's connections and so have to be gone before the teardown. Keyboard tests first make
 * their window active, because Qt reports a focus widget only for an active window.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/database.h"
#include "screen_test_main.h"
#include "settings/settings_company_screen.h"
#include "settings/settings_document_screen.h"
#include "settings/settings_formdef_screen.h"
#include "settings/settings_wtrate_screen.h"
#include "settings_test_databases.h"
#include "test_support.h"

using namespace hal;
using namespace hal::settings;

// Qt Test runs the private slots as tests, with init() before and cleanup() after each. The
// helpers stand above the slots section so that they are not taken for tests.
class SettingsScreensTest : public QObject {
    Q_OBJECT

  private:
    // Owns the data folder and the prompter, and makes the session. It is declared before session_
    // so that the session is destroyed first.
    std::unique_ptr<test::TempData> data_;
    std::unique_ptr<Session> session_;

    // Gives the first column of the result as text, in the query's own order. Numbers therefore
    // compare as strings, and a test that needs two columns joins them in its SQL.
    QStringList rows(const QString& sql) const {
        QStringList out;
        QSqlQuery q = runQuery(session_->cnSet, sql);
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    // QVERIFY2 returns from this helper and not from its caller: a failed statement marks the test
    // as failed, but the test goes on.
    void exec(const QString& sql, const QVariantList& values = {}) {
        QVERIFY2(execSql(session_->cnSet, sql, values), qPrintable(sql));
    }
    // Hangs a row on form 1, the one init() stores for document 165. For type "FG", name is a grid
    // and name2 the number of a column in it; for "TXT", name, name2 and label are three controls
    // switched together. A required of 0 hides them and 1 keeps them.
    void addCustomisation(int id, const QString& type, const QString& name, const QString& name2,
                          const QString& label, int required, const QString& caption) {
        exec(QStringLiteral(
                 "Insert into FormDef2 (FormDef2Id, FormDef1Id, CtrlType, CtrlName, Ctrlname2, "
                 "CtrlLblName, Required, CtrlCaption) values (?, 1, ?, ?, ?, ?, ?, ?)"),
             {id, type, name, name2, label, required, caption});
    }

  private Q_SLOTS:
    void init() {
        data_ = std::make_unique<test::TempData>();
        session_ = data_->newSession();
        // A failure here makes Qt Test skip the test itself, so no test runs on half-made
        // databases.
        QVERIFY(test::openSettingsDatabases(*session_));
        exec(
            QStringLiteral("Insert into FormDef1 (FormDef1Id, NewId, FormName, DocId, FormDef1Ext) "
                           "values (1, 1, 'frmSales165', 165, '')"));
    }
    // The order matters: the connections close while the session still exists, and the folder goes
    // last because it holds the files they had open.
    void cleanup() {
        session_->CloseAllConnections();
        session_.reset();
        data_.reset();
    }

    // One box stands for a family of documents: ticking Sales Invoice has to store both 161 and
    // 165, each under family 1.
    void tickingSalesInvoiceStoresBothKinds() {
        frmWTDocSet screen(*session_);
        screen.show();
        // The number in brackets is part of the object name, not an index that Qt resolves.
        auto* box = screen.findChild<QCheckBox*>(QStringLiteral("chkDoc(4)"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Sales Invoice"));
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        screen.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        QCOMPARE(rows(QStringLiteral(
                     "Select DocId || ',' || ERPDocType from WTRateDocSet order by DocId")),
                 (QStringList{"161,1", "165,1"}));
        // The whole list is compared, so an additional message would fail the test as well.
        QCOMPARE(data_->prompter().texts(), QStringList{QStringLiteral("Setting saved.")});
    }

    // Applies the stored customisation to a plain widget instead of a real screen, which shows
    // that the controls are found by object name alone. The five rows cover a hidden column, a
    // kept column, a hidden group of controls, a kept group and a name that is not there.
    void hiddenFieldsAndColumnsOnLoad() {
        addCustomisation(1, "FG", "Fg", "12", "", 0, "Discount");
        addCustomisation(2, "FG", "Fg", "2", "", 1, "Rate");
        // The stored name differs in case from the control txtLRNo created below, so the match has
        // to ignore case.
        addCustomisation(3, "TXT", "TXTLRNO", "DTPLR", "lblLR", 0, "LR number");
        addCustomisation(4, "TXT", "txtVehicle", "", "lblVehicle", 1, "Vehicle");
        // Names a control the widget does not have. It has to be passed over in silence, which the
        // empty prompter at the end confirms.
        addCustomisation(5, "TXT", "txtNoSuchBox", "", "", 0, "Missing");

        QWidget screen;
        auto* layout = new QVBoxLayout(&screen);
        auto* grid = new QTableWidget(1, 15, &screen);
        grid->setObjectName(QStringLiteral("Fg"));
        grid->setColumnHidden(5, true);  // hidden by the screen's own design
        layout->addWidget(grid);
        QStringList names = {"txtLRNo", "DTPLR", "lblLR", "txtVehicle", "lblVehicle"};
        for (const QString& name : names) {
            // Line edits stand in for the labels too, since just the object name and the
            // visibility count here.
            auto* w = new QLineEdit(&screen);
            w->setObjectName(name);
            layout->addWidget(w);
        }
        ApplyFormCustomisation(&screen, *session_, 165);
        // Children of a window that is not shown report isVisible() as false, so the checks for
        // kept controls need the window on screen.
        screen.show();

        // A hidden column reports a width of 0, so the width tells hidden from kept.
        QCOMPARE(grid->columnWidth(12), 0);
        QVERIFY(grid->columnWidth(2) > 0);
        // No row names column 5. Applying the customisation must not bring back a column the
        // screen had hidden itself.
        QCOMPARE(grid->columnWidth(5), 0);
        for (const char* name : {"txtLRNo", "DTPLR", "lblLR"})
            QVERIFY2(!screen.findChild<QWidget*>(QString::fromLatin1(name))->isVisible(), name);
        for (const char* name : {"txtVehicle", "lblVehicle"})
            QVERIFY2(screen.findChild<QWidget*>(QString::fromLatin1(name))->isVisible(), name);
        QVERIFY(data_->prompter().shown().isEmpty());
    }

    // Follows one field through the whole screen: Show without a document is refused, Show with
    // one lists the field, N switches it off, and Save writes the change.
    void customisationScreenSwitchesAField() {
        addCustomisation(3, "TXT", "txtLRNo", "DTPLR", "lblLR", 1, "LR number");
        frmFormDef screen(*session_);
        screen.show();
        auto* show = screen.findChild<QPushButton*>(QStringLiteral("cmdShow"));
        show->click();
        QCOMPARE(
            data_->prompter().texts(),
            QStringList{QStringLiteral("Please select any one document then press button 'Show'")});

        screen.findChild<QComboBox*>(QStringLiteral("cboDoc"))
            ->setCurrentIndex(0);  // Sales Invoice
        show->click();
        auto* grid = screen.findChild<QTableWidget*>(QStringLiteral("FG"));
        QCOMPARE(grid->rowCount(), 1);
        // A stored Required of 1 is shown as "Yes" in column 1; "No" is written back as 0 below.
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Yes"));
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        // Every key but Y and N is refused in the switch column, Enter and
        // Backspace too; the name column takes no key at all.
        const QString wrongKey = QStringLiteral("Please press either 'Y' or 'N'");
        for (Qt::Key key : {Qt::Key_X, Qt::Key_Return, Qt::Key_Backspace}) {
            // Counted anew for each key, so that told + 1 proves exactly one message per refused
            // key.
            const qsizetype told = data_->prompter().texts().size();
            QTest::keyClick(grid, key);
            QCOMPARE(data_->prompter().texts().size(), told + 1);
            QCOMPARE(data_->prompter().texts().last(), wrongKey);
            QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Yes"));
        }
        grid->setCurrentCell(0, 0);
        const qsizetype told = data_->prompter().texts().size();
        for (Qt::Key key : {Qt::Key_X, Qt::Key_Return}) QTest::keyClick(grid, key);
        QCOMPARE(data_->prompter().texts().size(), told);
        // Y and N act on the current cell, so the switch column must be current again before N is
        // sent.
        grid->setCurrentCell(0, 1);
        QTest::keyClick(grid, Qt::Key_N);
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("No"));
        screen.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        QCOMPARE(data_->prompter().texts().last(), QStringLiteral("Saved new settings"));
        QCOMPARE(rows(QStringLiteral("Select Required from FormDef2 where FormDef2Id = 3")),
                 QStringList{"0"});
        // Saving also empties the list.
        QCOMPARE(grid->rowCount(), 0);
    }

    // Tab leaves the list of fields for Save, whichever field is current: it
    // does not walk the fields one by one.
    void customisationListIsLeftByTab() {
        // Two fields are needed: from row 0 a Tab that walked the cells would still have somewhere
        // to go inside the grid, and the focus check would catch it.
        addCustomisation(3, "TXT", "txtLRNo", "DTPLR", "lblLR", 1, "LR number");
        addCustomisation(4, "TXT", "txtVehicle", "", "lblVehicle", 1, "Vehicle");
        frmFormDef screen(*session_);
        screen.show();
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.findChild<QComboBox*>(QStringLiteral("cboDoc"))->setCurrentIndex(0);
        screen.findChild<QPushButton*>(QStringLiteral("cmdShow"))->click();
        auto* grid = screen.findChild<QTableWidget*>(QStringLiteral("FG"));
        QCOMPARE(grid->rowCount(), 2);
        for (int column : {0, 1}) {
            grid->setFocus(Qt::TabFocusReason);
            grid->setCurrentCell(0, column);
            QTest::keyClick(grid, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(),
                     screen.findChild<QWidget*>(QStringLiteral("cmdSave")));
        }
        // Tab must not count as one of the refused keys, in the switch column either.
        QVERIFY(data_->prompter().shown().isEmpty());
    }

    // Saving a document without link steps must leave the steps of other documents alone, and a
    // large figure must come back from the stored settings uncut.
    void documentSettingsKeepLinkStepsAndWholeFigures() {
        exec(
            QStringLiteral("Insert into LinkStepSN (LSSNId, NewID, DocId, DocType, Steps) values "
                           "(1, 1, 161, '1', 3), (2, 1, 165, '1', 3)"));
        frmVOKDocSet screen(*session_);
        screen.show();
        auto* kinds = screen.findChild<QComboBox*>(QStringLiteral("cmbDocs"));
        auto* show = screen.findChild<QPushButton*>(QStringLiteral("cmdShow"));
        auto* save = screen.findChild<QPushButton*>(QStringLiteral("cmdSave"));
        auto* steps = screen.findChild<QLineEdit*>(QStringLiteral("txtSteps"));
        auto* exempt = screen.findChild<QLineEdit*>(QStringLiteral("txtExExempt"));

        // The list drops down when tabbed into, and stays shut once closed.
        QApplication::setActiveWindow(&screen);
        // The focus is parked on another control first, because setFocus() on a widget that
        // already has it sends no focus event and the list would not drop down.
        show->setFocus(Qt::TabFocusReason);
        kinds->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(kinds->view()->isVisible());
        kinds->hidePopup();
        QCoreApplication::processEvents();
        // Closing the list leaves the focus on the box, and that must not open it again.
        QVERIFY(kinds->hasFocus());
        QVERIFY(!kinds->view()->isVisible());

        // The entries carry the document id as their data, so the choice does not depend on their
        // position.
        kinds->setCurrentIndex(kinds->findData(161));
        show->click();
        QCOMPARE(steps->text(), QStringLiteral("3"));
        QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("chkRateAmt"))->isVisibleTo(&screen));

        kinds->setCurrentIndex(kinds->findData(125));  // a receipt note, whose screen has no steps
        show->click();
        exempt->setText(QStringLiteral("150000"));
        save->click();
        QCOMPARE(data_->prompter().texts().last(), QStringLiteral("Saved settings"));
        // Both rows still hold the 3 steps they started with, although a save has run in between.
        QCOMPARE(rows(QStringLiteral("Select Steps from LinkStepSN order by DocId")),
                 (QStringList{"3", "3"}));
        QCOMPARE(rows(QStringLiteral("Select length(Set1) from DocSet where DocId = 125")),
                 QStringList{"50"});

        // The box is emptied so that the figure checked next can come only from the stored
        // settings: 150000 was typed and 150000.00 is read back.
        exempt->clear();
        show->click();
        QCOMPARE(exempt->text(), QStringLiteral("150000.00"));
    }

    // Takes the preferences screen through an unknown stored printer, a refused printer name and a
    // successful save, after which the screen closes itself.
    void preferencesRefuseAndThenSave() {
        QVERIFY(execSql(session_->cnSys,
                        QStringLiteral("Insert into NewMst (NewId, NewName, NewRes1, NewRes2) "
                                       "values (1, 'Test Company', '00', '')")));
        exec(
            QStringLiteral("Insert into PrintSet (PrintSetId, NewID, PrintName, LocFldr) "
                           "values (1, 1, 'GoneAway', '')"));
        // Made on the heap because it deletes itself on closing. The QPointer turns null at that
        // moment, which is how the test sees the close.
        auto* screen = new frmPrdSet(*session_);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmPrdSet> alive(screen);
        screen->show();
        QCOMPARE(data_->prompter().texts(),
                 QStringList{QStringLiteral("Printer GoneAway not found in the collection.")});
        auto* printers = screen->findChild<QComboBox*>(QStringLiteral("CboPrinter"));
        // A stored printer that is not in the list leaves nothing selected.
        QCOMPARE(printers->currentIndex(), -1);

        // Added by hand so that the test does not depend on the printers installed; the space in
        // the name is what gets it refused.
        printers->addItem(QStringLiteral("HP Laser"));
        printers->setCurrentIndex(printers->findText(QStringLiteral("HP Laser")));
        // Called directly, unlike the later click on Save, to see the returned false.
        QVERIFY(!screen->SaveClicked());
        QVERIFY(data_->prompter().texts().last().startsWith(
            QStringLiteral("Printer Name contains spaces. ")));
        QCOMPARE(screen->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 1);

        printers->setCurrentIndex(printers->findText(QStringLiteral("LPT1")));
        screen->findChild<QCheckBox*>(QStringLiteral("ChRound"))
            ->setChecked(true);  // 5 paise, full
        screen->findChild<QRadioButton*>(QStringLiteral("optStkAsk"))->setChecked(true);
        screen->findChild<QRadioButton*>(QStringLiteral("optRM1"))->setChecked(true);
        screen->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        QCOMPARE(data_->prompter().texts().last(), QStringLiteral("Settings Saved"));
        // The deletion may wait for the event loop, so the check is repeated while events run.
        // From here on neither the screen nor its child widgets may be touched.
        QTRY_VERIFY(alive.isNull());  // the screen closed
        QSqlQuery q = runQuery(session_->cnSys, QStringLiteral("Select NewRes1 from NewMst"));
        QVERIFY(q.next());
        // The stored value grows from the two characters inserted above to 8 + 29 = 37.
        QCOMPARE(q.value(0).toString(), QStringLiteral("00011002") + QString(29, QLatin1Char('0')));
        QCOMPARE(rows(QStringLiteral("Select PrintName from PrintSet")), QStringList{"LPT1"});
        QCOMPARE(rows(QStringLiteral("Select Set1 from SysSet")), QStringList{"100000"});
    }

    // A heading line offers its whole text to be typed over however the focus
    // reaches it, not only by Tab: by a click, or back from another window.
    void preferencesHeadingLinesSelectTheirTextOnFocus() {
        frmPrdSet screen(*session_);
        screen.show();
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // The heading line lies on page 2, which has to be in front before the line can be clicked
        // or take the focus.
        screen.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
        auto* line = screen.findChild<QLineEdit*>(QStringLiteral("TxtLine3"));
        line->setText(QStringLiteral("Works: Plot 12, GIDC Rajkot"));
        // An ordinary click would only place the cursor and leave nothing selected.
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(8, line->height() / 2));
        QTRY_COMPARE(line->selectedText(), line->text());

        // Leaving for another control drops the line's selection, so the second check cannot pass
        // on what the click selected.
        screen.findChild<QWidget*>(QStringLiteral("CboDoc"))->setFocus();
        line->setFocus(Qt::ActiveWindowFocusReason);
        QTRY_COMPARE(line->selectedText(), line->text());
    }

    // The tab strip is never a stop: opened, or reached by Tab, it gives the
    // focus to the page's own first control; Shift+Tab may rest on it.
    void preferencesTabStripHandsTheFocusToItsPage() {
        frmPrdSet screen(*session_);
        screen.show();
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        auto* tabs = screen.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        auto* cancel = screen.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ChPrdCode"));

        // Pairs each page with the control that should end up with the focus; on page 3 the strip
        // itself keeps it.
        const struct {
            int tab;
            const char* focus;  // empty: the tab strip keeps it
        } cases[] = {{0, "ChPrdCode"}, {1, "ChkPrn"}, {2, "CboDoc"}, {3, ""}};
        for (const auto& c : cases) {
            // The page is changed before Cancel takes the focus, because changing it may move the
            // focus too.
            tabs->setCurrentIndex(c.tab);
            cancel->setFocus();
            QTest::keyClick(cancel, Qt::Key_Tab);
            // A fixed wait, not a retried check: for page 3 a retry would pass at once and miss a
            // focus that moved on a moment later.
            QTest::qWait(20);
            QWidget* expected = *c.focus ? screen.findChild<QWidget*>(QString::fromLatin1(c.focus))
                                         : tabs->tabBar();
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        tabs->setCurrentIndex(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), tabs->tabBar());
    }
};

// The Q_OBJECT class is declared in a source file, so its generated meta-object code has to be
// included below.
HALCYRA_SCREEN_TEST(SettingsScreensTest)
#include "settings_screens_test.moc"
