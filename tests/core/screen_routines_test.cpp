/*
 * Runs the shared screen routines against real Qt widgets and checks what they leave behind: focus
 * after Enter, cleared or locked controls, combo choices, default dates, the last grid column and
 * selected text. Tests that need a full form build their own EntryScreen, whose filled-in values
 * make a change visible. Where a routine may show a message, a TempData is made first and its
 * prompter is asked what was shown. The Enter tests put a filter on the whole application, so they
 * need an active window and take the filter off at the end.
 */
#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/screen_routines.h"
#include "core/session.h"
#include "platform/keyboard.h"
#include "screen_test_main.h"
#include "test_support.h"

using namespace hal;

namespace {

// A grid whose rows cannot be removed, as a model without row editing.
class FixedRowsModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;
    // Three rows mean two would have to go to leave a single one. The removeRows inherited from
    // QAbstractItemModel is not overridden and returns false, so that removal fails.
    int rowCount(const QModelIndex& = {}) const override { return 3; }
    int columnCount(const QModelIndex& = {}) const override { return 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(index.row()) : QVariant();
    }
};

// An entry screen with one control of every kind the routines know, some
// inside a frame.
struct EntryScreen {
    // Has to stay the first member: the initialisers below run in declaration order, and add()
    // uses screen as the parent and layout holder of each control. As the parent it also deletes
    // them.
    QWidget screen;
    QLineEdit* txtName = add<QLineEdit>("txtName");
    QComboBox* cboGroup = add<QComboBox>("cboGroup");
    QComboBox* cmbCity = add<QComboBox>("cmbCity");
    QListWidget* lstTerms = add<QListWidget>("lstTerms");
    QDateEdit* DTPDate = add<QDateEdit>("DTPDate");
    QTimeEdit* DTPTime = add<QTimeEdit>("DTPTime");
    QCheckBox* chkActive = add<QCheckBox>("chkActive");
    QRadioButton* optCash = add<QRadioButton>("optCash");
    QRadioButton* optCredit = add<QRadioButton>("optCredit");
    QLabel* lblTotal = add<QLabel>("lblTotal");
    QLabel* lblCaption = add<QLabel>("lblCaption");
    QTableWidget* fgItems = add<QTableWidget>("fgItems");
    QGroupBox* fraButtons = add<QGroupBox>("fraButtons");
    // The frame's contents are made without add(), so they are grandchildren of the screen. A
    // routine that looked at direct children only would miss them.
    QPushButton* cmdNew = new QPushButton(fraButtons);
    QPushButton* cmdSave = new QPushButton(fraButtons);
    QTableView* fgTerms = new QTableView(fraButtons);
    QStandardItemModel terms{5, 3};

    template <typename T>
    T* add(const char* name) {
        // The first control creates the layout and later ones join it, so creation order is also
        // the order on the screen.
        if (!screen.layout()) new QVBoxLayout(&screen);
        auto* w = new T(&screen);
        w->setObjectName(QString::fromLatin1(name));
        screen.layout()->addWidget(w);
        return w;
    }

    // The values differ from what a cleared control would hold, so a check for empty cannot pass
    // by accident. Tests rely on these exact values where a control must keep its content.
    EntryScreen() {
        cmdNew->setObjectName(QStringLiteral("cmdNew"));
        txtName->setText(QStringLiteral("Ravi Traders"));
        cboGroup->addItems({QStringLiteral("Sundry Debtors"), QStringLiteral("Sundry Creditors")});
        cboGroup->setCurrentIndex(1);
        cmbCity->setEditable(true);
        cmbCity->setEditText(QStringLiteral("Pune"));
        lstTerms->addItems({QStringLiteral("Net 30"), QStringLiteral("Net 60")});
        lstTerms->setCurrentRow(1);
        DTPDate->setDate(QDate(2017, 6, 1));
        DTPTime->setTime(QTime(10, 15));
        chkActive->setChecked(true);
        // Both option buttons have the same parent, so Qt makes them exclude each other and
        // optCash stays off.
        optCredit->setChecked(true);
        lblTotal->setText(QStringLiteral("1500.00"));
        // The tag is what sets this label apart from lblCaption: ClearControls empties the tagged
        // one and leaves the plain caption standing.
        setControlTag(lblTotal, QStringLiteral("val"));
        lblCaption->setText(QStringLiteral("Party"));
        fgItems->setColumnCount(4);
        fgItems->setRowCount(20);
        // Each cell gets its own number, for example row 19, column 3 holds 193.
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 4; ++c)
                fgItems->setItem(r, c, new QTableWidgetItem(QString::number(r * 10 + c)));
        fgTerms->setModel(&terms);
        // Starts disabled so that tests can tell a routine that keeps enabled states
        // (ClearControls) from one that enables everything (UnlockControls).
        cmdSave->setEnabled(false);
    }
};

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself
// but fills the table for the slot of the same name, which then runs once per row.
class ScreenRoutinesTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void enterMovesOnUnlessTheControlSaysNoEnter() {
        QWidget screen;
        auto* layout = new QVBoxLayout(&screen);
        auto* editor = new QLineEdit(&screen);
        auto* next = new QLineEdit(&screen);
        auto* date = new QDateEdit(&screen);
        auto* last = new QLineEdit(&screen);
        for (QWidget* w : {static_cast<QWidget*>(editor), static_cast<QWidget*>(next),
                           static_cast<QWidget*>(date), static_cast<QWidget*>(last)})
            layout->addWidget(w);
        // With this tag Enter must leave the focus where it is; the untagged box after it shows
        // the normal move.
        setControlTag(editor, QStringLiteral("NOENTER"));
        EnterAsTabFilter filter;
        qApp->installEventFilter(&filter);
        screen.show();
        // A widget reports hasFocus only in the active window, so the focus checks mean nothing
        // until the wait below succeeds.
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(editor->hasFocus());

        next->setFocus();
        QTest::keyClick(next, Qt::Key_Return);
        QVERIFY(date->hasFocus());
        // The focus is already on the date box here. For a control that is not a date box the
        // routine returns false.
        QVERIFY(!DateEnterToTab(next, Qt::Key_Return));
        DateEnterToTab(date, Qt::Key_Return);
        // The move passes over the date editor's own inner line edit.
        QVERIFY(last->hasFocus());
        qApp->removeEventFilter(&filter);
    }

    // A tree (the company and year list) passes Enter on; a grid keeps it.
    void enterMovesOnFromATreeButNotFromAGrid() {
        QWidget screen;
        auto* layout = new QVBoxLayout(&screen);
        auto* tree = new QTreeWidget(&screen);
        auto* grid = new QTableWidget(2, 2, &screen);
        // Stands after the grid in the tab order, so it is where the focus would land if the grid
        // let Enter through.
        auto* ok = new QLineEdit(&screen);
        for (QWidget* w :
             {static_cast<QWidget*>(tree), static_cast<QWidget*>(grid), static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        auto* company = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Company")});
        auto* year = new QTreeWidgetItem(company, QStringList{QStringLiteral("2023")});
        company->setExpanded(true);
        tree->setCurrentItem(year);
        EnterAsTabFilter filter;
        qApp->installEventFilter(&filter);
        screen.show();
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(grid->hasFocus());
        qApp->removeEventFilter(&filter);
    }

    // Outside a dialog a push button ignores Enter; a clerk expects it to press.
    void enterPressesACommandButtonAndMovesOnFromACheckBox() {
        QWidget screen;
        auto* layout = new QVBoxLayout(&screen);
        auto* tick = new QCheckBox(QStringLiteral("Tick"), &screen);
        auto* save = new QPushButton(QStringLiteral("&Save"), &screen);
        layout->addWidget(tick);
        layout->addWidget(save);
        int pressed = 0;
        connect(save, &QPushButton::clicked, [&pressed] { ++pressed; });
        EnterAsTabFilter filter;
        qApp->installEventFilter(&filter);
        screen.show();
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        tick->setFocus();
        QTest::keyClick(tick, Qt::Key_Return);
        QVERIFY(save->hasFocus());
        // Enter only moves on from the check box; it must not tick it as well.
        QVERIFY(!tick->isChecked());
        QTest::keyClick(save, Qt::Key_Return);
        // Exactly one press: a key handled by both the filter and the button would count twice.
        QCOMPARE(pressed, 1);
        qApp->removeEventFilter(&filter);
    }

    void clearControlsEmptiesEveryFieldAndLeavesOneGridRow() {
        test::TempData data;
        EntryScreen s;
        ClearControls(&s.screen);
        QCOMPARE(s.txtName->text(), QString());
        QCOMPARE(s.cboGroup->currentIndex(), -1);
        QCOMPARE(s.cmbCity->currentText(), QString());
        QCOMPARE(s.lstTerms->currentRow(), -1);
        QCOMPARE(s.DTPDate->date(), QDate::currentDate());
        QCOMPARE(s.DTPTime->time(), QTime(10, 15));  // a time box keeps its time
        QVERIFY(!s.chkActive->isChecked());
        QVERIFY(!s.optCash->isChecked());
        // Qt refuses to uncheck the checked button of an exclusive group, so both can be off only
        // if the exclusion was lifted for the moment. That is why it is tested again at the end.
        QVERIFY(!s.optCredit->isChecked());
        QCOMPARE(s.lblTotal->text(), QString());
        QCOMPARE(s.lblCaption->text(), QStringLiteral("Party"));
        QCOMPARE(s.fgItems->rowCount(), 1);
        // The remaining row is blank: its cells held 0 to 3 and now have no item at all.
        for (int c = 0; c < 4; ++c) QVERIFY(!s.fgItems->item(0, c));
        // This grid sits inside the frame and is a plain view on a model, so the clear has to
        // reach nested controls and cut the model itself from 5 rows to 1.
        QCOMPARE(s.terms.rowCount(), 1);
        QVERIFY(!s.cmdSave->isEnabled());  // enabled states stay
        QVERIFY(s.txtName->isEnabled());
        QVERIFY(data.prompter().shown().isEmpty());

        // The option buttons still exclude each other afterwards.
        s.optCash->setChecked(true);
        s.optCredit->setChecked(true);
        QVERIFY(!s.optCash->isChecked());
    }

    void clearControlsStopsAtAGridThatKeepsItsRows() {
        test::TempData data;
        QWidget screen;
        auto* fgFixed = new QTableView(&screen);
        fgFixed->setObjectName(QStringLiteral("fgFixed"));
        FixedRowsModel model;
        fgFixed->setModel(&model);
        // Created after the grid and so later among the screen's children. Its text survives
        // because the clear ends at the grid's error instead of going on to the next control.
        auto* txtAfter = new QLineEdit(QStringLiteral("kept"), &screen);
        ClearControls(&screen);
        QCOMPARE(txtAfter->text(), QStringLiteral("kept"));
        QCOMPARE(data.prompter().shown().size(), 1);
        QCOMPARE(data.prompter().shown().first().title,
                 QStringLiteral("Korvane Libraty Procedure 01/03 Error"));
        // Only the start of the text, up to error number 5, is compared; the description after it
        // may vary.
        QVERIFY(data.prompter().shown().first().text.startsWith(QStringLiteral(
            "Please note down the following error message, and contact Korvane.\n\n5, ")));
    }

    void clearAndLockThenUnlock() {
        EntryScreen s;
        // The frame is off beforehand, so the unlock has to enable the frame as well as the
        // buttons in it.
        s.fraButtons->setEnabled(false);
        ClearAndLockControls(&s.screen);
        QCOMPARE(s.txtName->text(), QString());
        QVERIFY(!s.txtName->isEnabled());
        QVERIFY(!s.cboGroup->isEnabled());
        QVERIFY(!s.DTPDate->isEnabled());
        QCOMPARE(s.DTPDate->date(), QDate::currentDate());
        QVERIFY(!s.chkActive->isChecked());
        QCOMPARE(s.fgItems->rowCount(), 20);  // content kept, only locked
        QVERIFY(!s.fgItems->isEnabled());
        // Unlike ClearControls, this routine leaves even the tagged label alone, both its text and
        // its enabled state.
        QCOMPARE(s.lblTotal->text(), QStringLiteral("1500.00"));
        QVERIFY(s.lblTotal->isEnabled());
        QVERIFY(!s.cmdNew->isEnabled());

        UnlockControls(&s.screen);
        // Covers the direct children only, the frame among them; the controls inside the frame are
        // checked one by one below.
        for (QWidget* w : s.screen.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(s.cmdNew->isEnabled());
        // The constructor had disabled this button, so unlocking enables everything rather than
        // restoring earlier states.
        QVERIFY(s.cmdSave->isEnabled());
        QVERIFY(s.fgTerms->isEnabled());

        // After locking, a screen opens its New button again.
        ClearAndLockControls(&s.screen);
        s.cmdNew->setEnabled(true);
        // isEnabled is false whenever a parent is disabled. That it is true here shows that
        // locking disables the buttons themselves and leaves the frame open; otherwise a screen
        // could not open New alone.
        QVERIFY(s.cmdNew->isEnabled());
        QVERIFY(!s.cmdSave->isEnabled());
    }

    // The rows refer to the combo built in the test: index 0 Cash (data 1), 1 ABC (3), 2 Bank (5),
    // 3 None (0). A non-empty text decides alone; item data counts only when the text is empty.
    void setComboValue_data() {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("start");
        QTest::addColumn<qlonglong>("itemData");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("reported");
        QTest::newRow("text, blanks and case aside")
            << false << 0 << -1LL << " abc " << 1 << "ABC" << false;
        // Data 5 alone would choose Bank at index 2, but the text picks Cash at index 0.
        QTest::newRow("text wins over item data")
            << false << 0 << 5LL << "cash" << 0 << "Cash" << false;
        QTest::newRow("unknown text, editable")
            << true << 2 << -1LL << "Hubli" << -1 << "Hubli" << false;
        // A list-only combo cannot show a text it does not hold, so the choice is cleared and the
        // clerk gets a message. The editable one above simply shows the text.
        QTest::newRow("unknown text, list only")
            << false << 2 << -1LL << "Hubli" << -1 << "" << true;
        QTest::newRow("no text, data below 0") << false << 2 << -1LL << "" << -1 << "" << false;
        QTest::newRow("no text, data found") << false << 0 << 5LL << "" << 2 << "Bank" << false;
        // Zero is a real key that must be looked up; only a value below 0 clears the choice.
        QTest::newRow("no text, data 0 found") << false << 2 << 0LL << "" << 3 << "None" << false;
        // Data that no item has leaves the choice as it was, here Bank at the start index 2, and
        // nothing is reported.
        QTest::newRow("no text, data not found") << false << 2 << 7LL << "" << 2 << "Bank" << false;
    }

    void setComboValue() {
        QFETCH(bool, editable);
        QFETCH(int, start);
        QFETCH(qlonglong, itemData);
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, shown);
        QFETCH(bool, reported);
        test::TempData data;
        QComboBox combo;
        combo.setEditable(editable);
        combo.addItem(QStringLiteral("Cash"), 1);
        combo.addItem(QStringLiteral("ABC"), 3);
        combo.addItem(QStringLiteral("Bank"), 5);
        combo.addItem(QStringLiteral("None"), 0);
        combo.setCurrentIndex(start);
        // Attached after the combo is filled and set, so it counts only the changes made by
        // SetComboValue.
        QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);

        SetComboValue(&combo, itemData, text);
        QCOMPARE(combo.currentIndex(), index);
        QCOMPARE(combo.currentText(), shown);
        // Only the chosen item is selected: the screen's handler runs once at most.
        QVERIFY(changes.size() <= 1);
        QCOMPARE(data.prompter().shown().size(), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(data.prompter().shown().first().text,
                     QStringLiteral("(Util-01/04) 'Text' property is read-only 383 ") + kAppTitle);
            QCOMPARE(data.prompter().shown().first().title, kTitleInformative);
        }
    }

    void setDefaultDates_data() {
        // The running and future years are laid out around today, so their rows hold on whatever
        // day the test runs. An invalid QDate() stands for no work date.
        const QDate today = QDate::currentDate();
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("workDate");
        QTest::addColumn<QDate>("expected");
        // With no work date, today is brought into the year: a past year gives its last day, a
        // running year today, a future year its first day.
        QTest::newRow("past year")
            << QDate(2017, 4, 1) << QDate(2018, 3, 31) << QDate() << QDate(2018, 3, 31);
        QTest::newRow("past year, work date in it")
            << QDate(2017, 4, 1) << QDate(2018, 3, 31) << QDate(2017, 11, 3) << QDate(2017, 11, 3);
        QTest::newRow("running year")
            << today.addDays(-100) << today.addDays(265) << QDate() << today;
        QTest::newRow("running year, work date in it")
            << today.addDays(-100) << today.addDays(265) << today.addDays(-7) << today.addDays(-7);
        // 400 days back lies before the year's start 100 days back, so this work date is ignored
        // and today is used.
        QTest::newRow("running year, work date of another year")
            << today.addDays(-100) << today.addDays(265) << today.addDays(-400) << today;
        QTest::newRow("future year")
            << today.addDays(10) << today.addDays(374) << QDate() << today.addDays(10);
    }

    void setDefaultDates() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, workDate);
        QFETCH(QDate, expected);
        test::TempData data;
        auto session = data.newSession();
        session->dtFinYrFr = from;
        session->dtFinYrTo = to;
        session->dtWorkDate = workDate;
        EntryScreen s;
        // Has no object name, sits inside the frame and starts at a date no row expects, so it
        // shows that date boxes are found by type and at any depth.
        auto* DTPTo = new QDateEdit(QDate(2000, 1, 1), s.fraButtons);
        SetDefaultDates(&s.screen, *session);
        QCOMPARE(s.DTPDate->date(), expected);
        QCOMPARE(DTPTo->date(), expected);
        // QTimeEdit shares the base class QDateTimeEdit with QDateEdit, so a check for that base
        // would wrongly take in the time box too.
        QCOMPARE(s.DTPTime->time(), QTime(10, 15));
        QCOMPARE(s.txtName->text(), QStringLiteral("Ravi Traders"));
    }

    // The second argument is a column: the answer is true when no visible column follows it.
    // Column 8 has no width and 9 is hidden, so 7 is the last one a clerk can reach, while 6 still
    // has 7 after it.
    void isLastGridRow() {
        QTableWidget grid(3, 10);
        grid.setColumnWidth(8, 0);
        grid.setColumnHidden(9, true);
        QVERIFY(IsLastGridRow(&grid, 7));
        QVERIFY(!IsLastGridRow(&grid, 6));
        QVERIFY(IsLastGridRow(&grid, 8));
        QVERIFY(IsLastGridRow(&grid, 9));
        // A column beyond the grid's ten also counts as last.
        QVERIFY(IsLastGridRow(&grid, 12));
        // Once column 8 has a width, column 7 is no longer the last.
        grid.setColumnWidth(8, 40);
        QVERIFY(!IsLastGridRow(&grid, 7));
    }

    void selectAllText() {
        QLineEdit box(QStringLiteral("1234.50"));
        // The cursor starts in the middle, so a selection running only from the cursor to the end
        // would give 34.50 and fail.
        box.setCursorPosition(2);
        SelectAllText(&box);
        QCOMPARE(box.selectedText(), QStringLiteral("1234.50"));
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class is complete.
HALCYRA_SCREEN_TEST(ScreenRoutinesTest)
#include "screen_routines_test.moc"
