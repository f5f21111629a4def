// The order schedule windows offscreen, opened from their menu items: the
// purchase kind's captions and its order pick, and a sales schedule entered
// from the keyboard, saved, found again, edited under a consumed offer and
// refused its delete.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "orders/order_kind.h"
#include "orders/order_picker_screen.h"
#include "orders/order_schedule_screen.h"
#include "platform/entry_grid.h"
#include "platform/prompter.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;
using namespace hal::orders;

// A named namespace: the folder's screen tests compile in batches.
namespace order_schedule_screen_test {

// Runs one statement with its values bound by position. A failure is recorded with the database's
// own text, but QVERIFY2 leaves only this helper, so the calling test goes on.
void run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// Reads a single value as text, so that counts and joined columns can be compared with a plain
// string. The statement takes no bound values; whatever the read has to tell goes to the program's
// prompter.
QString value(const QSqlDatabase& db, const QString& sql) {
    return shownRead(appPrompter(),
                     [&](WriteResult& told) { return GetSqlText(db, sql, {}, told); });
}

// An open order of the kind with two lines, and its party and products.
void addOpenOrder(const Session& s, long long id, int docId, const QDate& date) {
    // "Insert or Ignore" lets a test add several orders without failing on the same party and
    // products. The doubled quote stores D'SOUZA & SONS, a name whose apostrophe would break a
    // statement built without quoting.
    run(s.cnMst,
        QStringLiteral("Insert or Ignore into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                       "ActUsrCode1) values (100, ?, 0, 'D''SOUZA & SONS', 4, 'P100')"),
        {s.intSelNewId});
    run(s.cnMst,
        QStringLiteral("Insert or Ignore into PrdMst (PrdId, NewId, PrdName, PrdCode) values (7, "
                       "?, 'STEEL ROD', 'SR1'), (8, ?, 'BOLT', 'B1')"),
        {s.intSelNewId, s.intSelNewId});
    // The id also serves as the document number, so order 1 with the prefix O appears in the
    // windows as O1.
    run(s.cnDat,
        QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, DocDate, "
                       "SttsId, OrdIsOpen, ActId) values (?, 'O', ?, ?, ?, ?, ?, '1', '1', 100)"),
        {id, id, s.intSelNewId, s.intSelOldId, docId, date.toString(Qt::ISODate)});
    // The line ids come from the order's id, 10 and 11 for order 1, so the lines of neighbouring
    // orders do not collide.
    run(s.cnDat,
        QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, Rate) values "
                       "(?, ?, 1, 7, 10, 100), (?, ?, 2, 8, 5, 2.5)"),
        {id * 10, id, id * 10 + 1, id});
}

// The next modal dialog (a picker) answers with its first row.
void okNextPicker() {
    // Call this before the click that opens the picker. A modal dialog runs its own event loop and
    // the click does not return until it closes, so only a timer set beforehand can press OK; set
    // afterwards, it would come too late.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<OrderPickerDialog*>(QApplication::activeModalWidget());
        // If no picker is open, this fails and leaves only the timer's function. The test itself
        // goes on.
        QVERIFY(d);
        d->cmdOk->click();
    });
}

// Places the cursor in a cell and sends the key to the grid itself, not to an editor. An editor
// left open by an earlier step should be closed first, as the tests do after a refused entry.
void keyOn(EntryGrid* g, int row, int column, Qt::Key key = Qt::Key_Space) {
    g->setFocus();
    g->placeCursor(row, column);
    QTest::keyClick(g, key);
}

// Types a text into the cell's editor and presses Enter.
void typeInto(EntryGrid* g, int row, int column, const QString& text) {
    g->setFocus();
    g->placeCursor(row, column);
    // The first letter only serves to open the cell's editor. The whole text is then set over it,
    // so that letter is not entered twice.
    QTest::keyClicks(g, text.left(1));
    QWidget* e = g->editor();
    // Without an editor there is nothing to type into, so the helper stops here. The cell keeps
    // its old text, and the caller's next check shows it.
    QVERIFY(e);
    // List cells such as the schedule type open a combo box and plain cells a line edit. Both
    // casts are tried, and the one that does not fit gives null and is skipped.
    if (auto* combo = qobject_cast<QComboBox*>(e)) combo->setEditText(text);
    if (auto* box = qobject_cast<QLineEdit*>(e)) box->setText(text);
    // Enter closes the editor: its release goes to the grid.
    QTest::keyPress(e, Qt::Key_Return);
    test::settle();
}

// Picks a date in a date cell of the period grid.
void dateInto(EntryGrid* g, int row, int column, const QDate& date) {
    // The space bar opens the date editor. The date is set on it directly, because typing into a
    // date box would depend on its display format; Return then hands it to the grid.
    keyOn(g, row, column, Qt::Key_Space);
    auto* box = qobject_cast<QDateEdit*>(g->editor());
    QVERIFY(box);
    box->setDate(date);
    QTest::keyPress(box, Qt::Key_Return);
    test::settle();
}

// Each slot starts a program of its own with its own data, so nothing carries over from one to the
// next. As the class with Q_OBJECT is declared in a source file, the moc output has to be included
// at the end.
class ScheduleScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A line's periods visited and left without one: its total is 0, and
    // neither another box nor Save takes the focus from the line; its
    // periods can still be reached to give it one.
    void aLineWithoutQuantityKeepsTheFocus() {
        test::Program p;
        ScriptedPrompter& prompter = p.data.prompter();
        // The order must exist before the picker opens, since okNextPicker takes the first row it
        // finds there.
        addOpenOrder(*p.session, 1, kSalesOrder, QDate(2023, 5, 2));
        auto* w = p.fromMenu<ScheduleWindow>(QStringLiteral("mnuSOSch2"));
        QVERIFY(w);
        QTest::mouseClick(w->cmdNew, Qt::LeftButton);
        okNextPicker();
        QTest::mouseClick(w->CmdSO, Qt::LeftButton);
        test::settle();
        // Qt reports a focus widget only for the active window, and offscreen nothing activates
        // one by itself. The focus checks below depend on this call.
        QApplication::setActiveWindow(w);
        // F3 on a line goes to its periods, and F3 in the periods comes back. Nothing is entered
        // between the two, which is the case under test.
        keyOn(w->fg, 1, 1, Qt::Key_F3);
        QTest::keyClick(w->fgSch, Qt::Key_F3);
        test::settle();
        // The line came from the order with the quantity 1. Once its periods have been visited,
        // the total is their sum, and with no period that is 0.
        QCOMPARE(w->fg->text(1, 4), QStringLiteral("0"));
        // Two ways of leaving the line: giving the focus to another box, and clicking Save. Each
        // must give the message exactly once, as a check run by both the focus change and the save
        // would show it twice.
        for (QWidget* to : QList<QWidget*>{w->txtRemarks, w->cmdSave}) {
            prompter.clear();
            // Each pass starts again from the line, so the second does not depend on where the
            // first one ended.
            w->fg->setFocus();
            if (to == w->cmdSave)
                QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            else
                to->setFocus(Qt::MouseFocusReason);
            test::settle();
            QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Quantity should not be zero.")});
            QCOMPARE(QApplication::focusWidget(), w->fg);
        }
        // The way into the periods must stay open, otherwise the user would be held on a line that
        // could not be put right.
        QTest::keyClick(w->fg, Qt::Key_F3);
        QCOMPARE(QApplication::focusWidget(), w->fgSch);
    }

    void purchaseKindFromItsMenu() {
        test::Program p;
        // The date differs from the current day, so the checks at the end can tell a date taken
        // from the order from one the window began with.
        addOpenOrder(*p.session, 1, kPurchaseOrder, QDate(2023, 6, 1));
        auto* w = p.fromMenu<ScheduleWindow>(QStringLiteral("mnuPOSch2"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Purchase Order Shedule"));
        QCOMPARE(w->lblCustomer->text(), QStringLiteral("Vendor"));
        QCOMPARE(w->lblSoNo->text(), QStringLiteral("PO No"));
        QCOMPARE(w->txtShedule->maxLength(), 20);
        QCOMPARE(w->txtSoNo->maxLength(), 20);
        // Save is off until New is pressed. New then proposes 1, as there is no schedule yet.
        QVERIFY(!w->cmdSave->isEnabled());
        QTest::mouseClick(w->cmdNew, Qt::LeftButton);
        QCOMPARE(w->txtShedule->text(), QStringLiteral("1"));
        QCOMPARE(w->mode(), ScheduleWindow::Mode::New);
        okNextPicker();
        QTest::mouseClick(w->CmdSO, Qt::LeftButton);
        test::settle();
        QCOMPARE(w->txtSoNo->text(), QStringLiteral("O1"));
        QCOMPARE(w->cboCustomer->currentText(), QStringLiteral("D'SOUZA & SONS"));
        QCOMPARE(w->fg->text(0, 1), QStringLiteral("SR1"));
        QCOMPARE(w->fg->text(1, 2), QStringLiteral("BOLT"));
        // The second order line has 5 pieces, but in the schedule it starts with 1.
        QCOMPARE(w->fg->text(1, 4), QStringLiteral("1"));
        // The order has two lines; the grid shows one row more than that.
        QCOMPARE(w->fg->rows(), 3);
        // The purchase kind leaves From Date and To Date as they were.
        QCOMPARE(w->DTPFrDt->date(), QDate::currentDate());
        QCOMPARE(w->DTPSoNo->date(), QDate(2023, 6, 1));
    }

    // One long run through the life of a schedule. Its steps build on each other: the party chosen
    // by name is the one saved, and the saved schedule is later found, guarded, edited and used to
    // test the numbering.
    void salesScheduleEnteredSavedAndGuarded() {
        test::Program p;
        const Session& s = *p.session;
        ScriptedPrompter& prompter = p.data.prompter();
        addOpenOrder(s, 1, kSalesOrder, QDate(2023, 5, 2));
        auto* w = p.fromMenu<ScheduleWindow>(QStringLiteral("mnuSOSch2"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sales Order Shedule"));
        QCOMPARE(w->lblCustomer->text(), QStringLiteral("Account"));
        QTest::mouseClick(w->cmdNew, Qt::LeftButton);
        okNextPicker();
        QTest::mouseClick(w->CmdSO, Qt::LeftButton);
        test::settle();
        // Unlike the purchase kind, the sales kind moves From Date to the date of the picked
        // order.
        QCOMPARE(w->DTPFrDt->date(), QDate(2023, 5, 2));

        // The party by code and by name: an account outside the party
        // groups and a name of no account are refused and keep the focus.
        run(s.cnMst,
            QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                           "ActUsrCode1) values (101, ?, 0, 'STEEL MART', 7, 'X1')"),
            {s.intSelNewId});
        // Tab moves the focus out of the box, which is what starts its check. The window is made
        // active first, because without that the box would not really hold the focus and could not
        // lose it.
        auto leave = [](QWidget* box) {
            QApplication::setActiveWindow(box->window());
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Tab);
            test::settle();
        };
        prompter.clear();
        // X1 does exist, as the code of STEEL MART, but that account is in group 7 and not a party
        // here. A refused code also empties the name, so code and name never show two different
        // accounts.
        w->txtCustomer->setText(QStringLiteral("x1"));
        leave(w->txtCustomer);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no party with this code.")});
        QVERIFY(w->txtCustomer->hasFocus());
        QCOMPARE(w->cboCustomer->currentText(), QString());
        prompter.clear();
        // Small letters and surrounding blanks are accepted, so " p100 " still finds P100.
        w->txtCustomer->setText(QStringLiteral(" p100 "));
        leave(w->txtCustomer);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join('\n')));
        QCOMPARE(w->cboCustomer->currentText(), QStringLiteral("D'SOUZA & SONS"));
        // A name that no account has gets a message of its own, different from the one for an
        // account that exists outside the party groups.
        w->cboCustomer->setEditText(QStringLiteral("nobody"));
        leave(w->cboCustomer);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no account with this name!")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Search message")});
        prompter.clear();
        w->cboCustomer->setEditText(QStringLiteral("steel mart"));
        leave(w->cboCustomer);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no party with this name.")});
        QCOMPARE(w->txtCustomer->text(), QString());
        prompter.clear();
        // The party is found again by name. This also puts back the code that the last refusal had
        // emptied, and the save further down needs a valid party.
        w->cboCustomer->setEditText(QStringLiteral("d'souza & sons"));
        leave(w->cboCustomer);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join('\n')));
        QCOMPARE(w->txtCustomer->text(), QStringLiteral("P100"));

        w->DTPShedule->setDate(QDate(2023, 5, 2));
        // From Date is already 2 May, taken from the order, so the periods entered below, 2 May to
        // 30 June, lie within the schedule's dates.
        w->DTPToDt->setDate(QDate(2023, 6, 30));

        // The type in small letters; a wrong one is refused.
        prompter.clear();
        typeInto(w->fg, 0, 3, QStringLiteral("yearly"));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Schedule type is not correct.")});
        // A refused entry leaves its editor open. It has to be closed here, because typeInto sends
        // its first key to the grid.
        w->fg->closeEditor();
        typeInto(w->fg, 0, 3, QStringLiteral("monthly"));
        // The cell keeps the small letters as typed. Once the schedule is saved and read back, the
        // same cell shows "Monthly".
        QCOMPARE(w->fg->text(0, 3), QStringLiteral("monthly"));

        // Two periods of line 1: May and June.
        EntryGrid* g = w->fgSch;
        prompter.clear();
        // A date cell cannot be entered while the row has no month, so the key brings the message
        // and the month is typed next.
        keyOn(g, 0, 2, Qt::Key_1);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please select the month first.")});
        typeInto(g, 0, 1, QStringLiteral("may"));
        // Column 5 holds the number of the month, so "may" in small letters was recognised as
        // month 5.
        QCOMPARE(g->text(0, 5), QStringLiteral("5"));
        dateInto(g, 0, 2, QDate(2023, 5, 2));
        dateInto(g, 0, 3, QDate(2023, 5, 31));
        typeInto(g, 0, 4, QStringLiteral("100"));
        // Leaving the row stores its period.
        QCOMPARE(g->currentIndex().column(), 1);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(w->model().periods.rows().size(), 1);
        typeInto(g, 1, 1, QStringLiteral("June"));
        // A date inside the earlier row's range is refused.
        prompter.clear();
        keyOn(g, 1, 2, Qt::Key_Space);
        // The first period runs from 2 to 31 May. The 31st is refused, so the end date counts as
        // part of the range, and 1 June is the first day the next period can take.
        qobject_cast<QDateEdit*>(g->editor())->setDate(QDate(2023, 5, 31));
        QTest::keyClick(g->editor(), Qt::Key_Return);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral(
                     "Schedule of this Date for selected product already defined.")});
        g->closeEditor();
        dateInto(g, 1, 2, QDate(2023, 6, 1));
        dateInto(g, 1, 3, QDate(2023, 6, 30));
        // Any key opens a date cell on the date it holds.
        keyOn(g, 1, 2, Qt::Key_5);
        QVERIFY(qobject_cast<QDateEdit*>(g->editor()));
        QCOMPARE(qobject_cast<QDateEdit*>(g->editor())->date(), QDate(2023, 6, 1));
        g->closeEditor();
        typeInto(g, 1, 4, QStringLiteral("50"));
        g->setFocus();
        // F3 leaves the periods without moving off the second row. That row must be stored all the
        // same, or the total would stay at 100 and not reach 100 + 50 = 150.
        QTest::keyClick(g, Qt::Key_F3);
        test::settle();
        QCOMPARE(w->fg->text(0, 4), QStringLiteral("150"));
        QCOMPARE(w->model().periods.rows().size(), 2);

        prompter.clear();
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        test::settle();
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join('\n')));
        QCOMPARE(w->mode(), ScheduleWindow::Mode::View);
        QVERIFY(!w->cmdSave->isEnabled());
        QCOMPARE(value(s.cnDat, QStringLiteral("Select group_concat(PrdQty || ':' || "
                                               "coalesce(SchType, '-'), ' ') from SPOrdSchD")),
                 QStringLiteral("150.0:2 1.0:-"));
        QCOMPARE(value(s.cnDat, QStringLiteral("Select Count(*) from PrdSch")),
                 QStringLiteral("2"));

        // Found again; an invoice took from it: Edit keeps the date and the
        // party, and a definition forbidding it refuses the delete.
        const long long id = w->printedId();
        run(s.cnDat,
            QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, LnkTrn1Id, NewId, OldId, AgQDefId, "
                           "DocType, TrnId, DocId) values (1, 1, ?, ?, 1, '3', ?, 1)"),
            {s.intSelNewId, s.intSelOldId, id});
        // The consumption row above names definition 1, so the row added here is the one that
        // decides what may still be done with the schedule.
        run(s.cnMst,
            QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                           "DocType2, DocId2, BaseEdit) values (1, ?, 'SO', '2', 1, '1', 165, 1)"),
            {s.intSelNewId});
        okNextPicker();
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        test::settle();
        QCOMPARE(w->scheduleId(), id);
        QCOMPARE(w->txtShedule->text(), QStringLiteral("1"));
        QCOMPARE(w->fg->text(0, 3), QStringLiteral("Monthly"));
        QVERIFY(w->fg->isEnabled());
        QVERIFY(w->cmdEdit->isEnabled());
        // Only shown, its lines take no keys: Enter leaves the cursor where it is.
        keyOn(w->fg, 0, 1, Qt::Key_Return);
        QCOMPARE(w->fg->currentIndex().column(), 1);

        prompter.clear();
        QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
        // Delete first asks for an input and only then refuses, hence two entries in this order.
        // The count after them shows that the schedule is still there.
        QCOMPARE(prompter.shown().size(), 2);
        QCOMPARE(prompter.shown()[0].kind, QStringLiteral("input"));
        QCOMPARE(prompter.shown()[1].text,
                 QStringLiteral("In Link defination it is defined that it can not be Deleted."));
        QCOMPARE(prompter.shown()[1].icon, MsgIcon::Critical);
        QCOMPARE(value(s.cnDat, QStringLiteral("Select Count(*) from SPOrdSch")),
                 QStringLiteral("1"));

        // Editing stays possible although the delete was refused. The date, the party, the order
        // pick and the number are locked, while the lines, the periods and the remarks can still
        // be changed.
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
        QCOMPARE(w->mode(), ScheduleWindow::Mode::Edit);
        QVERIFY(!w->DTPShedule->isEnabled());
        QVERIFY(!w->txtCustomer->isEnabled());
        QVERIFY(!w->CmdSO->isEnabled());
        QVERIFY(w->txtShedule->isReadOnly());
        QVERIFY(w->fg->isEnabled());
        QVERIFY(w->fgSch->isEnabled());
        w->txtRemarks->setPlainText(QStringLiteral("second"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        test::settle();
        // The same id and number with the new remark show that the edit rewrote the saved schedule
        // and did not add a second one.
        QCOMPARE(value(s.cnDat, QStringLiteral("Select SPOrdSchId || ':' || SchNo || ':' || SchRmk "
                                               "from SPOrdSch")),
                 QStringLiteral("%1:1:second").arg(id));
        // Still two periods, so the edit did not store them a second time beside the old ones.
        QCOMPARE(value(s.cnDat, QStringLiteral("Select Count(*) from PrdSch")),
                 QStringLiteral("2"));

        // Cancel leaves the screen idle; New proposes the next number, and
        // the number of the saved schedule is refused each time it is left.
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        QVERIFY(w->cmdNew->isEnabled());
        QTest::mouseClick(w->cmdNew, Qt::LeftButton);
        QCOMPARE(w->txtShedule->text(), QStringLiteral("2"));
        w->txtShedule->setText(QStringLiteral("1"));
        // Left twice with the same text, because the check must run each time and not only after
        // the number has changed. A check tied to the change alone would let the second try
        // through.
        for (int leaving = 0; leaving < 2; ++leaving) {
            prompter.clear();
            leave(w->txtShedule);
            QCOMPARE(prompter.texts(), QStringList{QStringLiteral("This No already exist.")});
            QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validation Message")});
            QVERIFY(w->txtShedule->hasFocus());
        }
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        QVERIFY(w->cmdNew->isEnabled());
        prompter.clear();
        // The answer is given before the click, since the question is asked and answered while the
        // click is being handled. With No the window has to stay open.
        prompter.answer(MsgAnswer::No);
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Are you sure to Quit?")});
        QVERIFY(w->isVisible());
    }
};

}  // namespace order_schedule_screen_test

using order_schedule_screen_test::ScheduleScreenTest;
// The macro is given the bare class name, which the using line above brings out of the file's
// namespace.
HALCYRA_SCREEN_TEST(ScheduleScreenTest)
#include "order_schedule_screen_test.moc"
