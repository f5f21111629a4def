// "Product Rate", "Product Tax", their date pickers and "Product Stock" on
// the offscreen platform, driven by keys and clicks as a clerk would.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "company/company.h"
#include "company/company_select.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "grid_typing.h"
#include "masters/masters_screens.h"
#include "masters/product_rate_screen.h"
#include "masters/product_tax_screen.h"
#include "masters/product_tree_screen.h"
#include "masters/quick_stock_screen.h"
#include "masters/rate_dates_screen.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/date_box.h"
#include "platform/entry_grid.h"
#include "platform/qt_prompter.h"
#include "schema/schema.h"
#include "screen_test_main.h"
#include "security/passwords.h"
#include "test_support.h"

using namespace hal;
using test::typeInCell;

// A named namespace: the folder's screen tests compile in batches.
namespace product_rates_screen_test {

const QDate kApril(2019, 4, 1);
const QDate kJuly(2019, 7, 1);

// Deferred deletions are sent by hand because processEvents alone leaves them waiting when no
// event loop is running. Three rounds let events posted by one round's handlers be delivered in
// the next.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Runs `act` on the modal window that opens next.
template <class W>
void whenOpens(std::function<void(W*)> act) {
    // Queue this before the call that opens the window: a modal window blocks its caller, and the
    // timer then fires inside the window's own event loop. Letting events run in between, with
    // settle() for example, would fire it too early and fail on a null window. A failed check
    // inside `act` leaves `act` but not the test.
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        act(w);
    });
}

// Setting the date shows what is stored for it; Return is what confirms it. On a date without
// entries Return asks whether to add them, so the answer has to be queued before this is called.
void confirmDate(DatedEntryScreen& w, const QDate& date) {
    w.DTPDate->setFocus();
    w.DTPDate->setDate(date);
    QTest::keyClick(w.DTPDate, Qt::Key_Return);
    settle();
}

// Drives the real screens against a temporary set of databases made anew for each test. init()
// builds a company with one product and three parties, the tests store rates or taxes and work the
// windows, and the results are read both from the widgets and from the tables. Messages go to the
// scripted prompter owned by `data`, where tests queue answers beforehand and count what was
// shown.
class ProductRatesScreenTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<test::TempData> data;
    std::unique_ptr<Session> session;
    // The one product in the master, set by init() and handed to the rate and tax windows.
    long long prdId = 0;

    ScriptedPrompter& prompter() { return data->prompter(); }

    // A failed statement marks the test as failed, but QVERIFY2 returns only from this helper, so
    // the calling test runs on.
    void exec(const QString& sql, const QVariantList& values = {}) {
        QSqlError e;
        QVERIFY2(execSql(session->cnMst, sql, values, &e), qPrintable(e.text()));
    }
    // The condition and the table name are pasted into the SQL as they stand, so pass fixed text.
    // The number comes back as long long, which is why some comparisons cast the other side to
    // qint64.
    long long count(const QString& where, const QString& table = QStringLiteral("PrtyWRate")) {
        return shownRead(appPrompter(), [&](WriteResult& st) {
            return GetSqlNumber(
                session->cnMst,
                QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where,
                {}, st);
        });
    }
    // Stores the product's own rate and, when a party is given, a second line for that party 5
    // lower: addRates(kJuly, 100, 9011) leaves two rows for July, at 100 and 95. Tests that count
    // rows per date rely on this.
    void addRates(const QDate& date, double purRate, long long party = 0) {
        QList<PartyRate> lines;
        if (party) {
            PartyRate line;
            line.party.actId = party;
            line.purRate = purRate - 5;
            lines.append(line);
        }
        QVERIFY(SaveRates(*session, prdId, date, {purRate, 0, 0, 0}, lines).ok);
    }
    // Includes the blank line that ends the party grid, so one party P1 gives {"P1", ""}.
    QStringList gridColumn(EntryGrid* grid, int column) {
        QStringList out;
        for (int r = 0; r < grid->rows(); ++r) out << grid->text(r, column);
        return out;
    }

  private Q_SLOTS:
    // The order matters: the shipped databases must be in place before the system connections
    // open, and a company must exist before its year can be selected. The master rows below take
    // the company id from the selected session.
    void init() {
        data = std::make_unique<test::TempData>();
        session = data->newSession();
        schema::provideShippedDatabases(data->path());
        QVERIFY(session->OpenSystemConnections());
        CompanyInfo info;
        info.NewName = QStringLiteral("Shree Ganesh Traders");
        info.from = QDate(2019, 4, 1);
        info.to = QDate(2020, 3, 31);
        const CreateResult r = CreateCompany(*session, info);
        r.told.show(prompter());
        QCOMPARE(r.outcome, CreateOutcome::Created);
        QCOMPARE(SelectCompanyYear(*session, r.newId, r.oldId).outcome, SelectOutcome::Selected);
        const int c = session->intSelNewId;
        // Main group, group and product are linked by id, and their codes nest: 01, then 0101,
        // then 0101001.
        exec(
            "INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) "
            "VALUES (1, ?, 'TUBES', '01')",
            {c});
        exec(
            "INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode) "
            "VALUES (1, ?, 1, 'PIPES', '0101')",
            {c});
        exec(
            "INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, PrdExt1) "
            "VALUES (1, ?, 'GI PIPE', '0101001', 1, '0803')",
            {c});
        prdId = 1;
        // The parties have codes P1 to P3 and ids 9011 to 9013. Tests find them by code or name in
        // the grid and by ActId in the tables.
        exec(
            "INSERT INTO ActMst (ActId, NewId, ActName, ActUsrCode1) VALUES "
            "(9011, ?, 'PARTY ONE', 'P1'), (9012, ?, 'PARTY TWO', 'P2'), "
            "(9013, ?, 'PARTY THREE', 'P3')",
            {c, c, c});
        installProductWindows();
        // Whatever was told while the company was made is dropped, so that tests can count
        // messages from zero.
        prompter().clear();
    }

    // The tree's windows are taken out again so they don't carry over to the next test. The
    // session goes before the data it was opened on.
    void cleanup() {
        setProductTreeWindows({});
        session.reset();
        data.reset();
    }

    void withoutRatesTheScreenOpensOnTodayWithNothingToEdit() {
        frmPrdRate w(*session, prdId);
        w.show();
        settle();
        QCOMPARE(w.DTPDate->date(), QDate::currentDate());
        QCOMPARE(w.lblPrdName->text(), QStringLiteral("GI PIPE"));
        // With no rates stored there is nothing to change, so the buttons, the grid and the
        // purchase rate are off. The date picker stays on, being the way to start a new date.
        for (QWidget* off :
             std::initializer_list<QWidget*>{w.cmdEdit, w.cmdDelete, w.cmdSave, w.Fg, w.txtPurRate})
            QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
        QVERIFY(w.DTPDate->isEnabled());

        // No restores the date last shown.
        prompter().answer(MsgAnswer::No);
        confirmDate(w, kJuly);
        QCOMPARE(prompter().shown().size(), 1);
        QCOMPARE(prompter().shown()[0].text,
                 QStringLiteral("Do you want to add rate entries for this date?"));
        QCOMPARE(prompter().shown()[0].title, QStringLiteral("Question"));
        QCOMPARE(w.DTPDate->date(), QDate::currentDate());
        QVERIFY(!w.cmdSave->isEnabled());
    }

    void theScreenShowsTheLatestDateAndReturnsToItAfterASave() {
        addRates(kApril, 90);
        // July gets a product rate and a line for P1, April a product rate alone. The later date
        // is the one shown on opening.
        addRates(kJuly, 100, 9011);
        frmPrdRate w(*session, prdId);
        w.show();
        settle();
        QCOMPARE(w.DTPDate->date(), kJuly);
        QCOMPARE(w.txtPurRate->text(), QStringLiteral("100.000"));  // rate decimals 3
        QCOMPARE(gridColumn(w.Fg, 1), (QStringList{"P1", ""}));
        QVERIFY(w.cmdEdit->isEnabled() && w.cmdDelete->isEnabled());

        w.DTPDate->setDate(kApril);  // a date with rows shows them at once
        settle();
        QCOMPARE(w.txtPurRate->text(), QStringLiteral("90.000"));
        w.cmdEdit->click();
        // The picker is locked during an edit, so the date being changed can't move before Save.
        QVERIFY(w.cmdSave->isEnabled() && !w.DTPDate->isEnabled());
        w.txtPurRate->setText(QStringLiteral("91"));
        w.cmdSave->click();
        settle();
        // April's row now holds 91 instead of 90, yet the screen goes back to July, the latest
        // date, and not to the date just saved.
        QCOMPARE(count("RateDate = '2019-04-01' AND PurRate = 91"), 1);
        QCOMPARE(w.DTPDate->date(), kJuly);
        QVERIFY(!w.cmdSave->isEnabled());
    }

    void partyLinesAreChosenByCodeAndGoWhenTheirCodeIsCleared() {
        addRates(kJuly, 100);
        frmPrdRate w(*session, prdId);
        w.show();
        settle();
        w.cmdEdit->click();
        // P9 belongs to no party. The editor stays open on the refused code, so the test has to
        // close it itself before it can try the next cell.
        typeInCell(w.Fg, 0, 1, QStringLiteral("P9"));
        QVERIFY(prompter().showed(QStringLiteral("There is no party with this code!")));
        QVERIFY(w.Fg->editor());  // the editor keeps the code
        w.Fg->closeEditor();

        // A rate before a party is refused.
        w.Fg->setFocus();
        // Column 3 is the party's rate. The line has no party yet, so the key 5 opens no editor.
        w.Fg->placeCursor(0, 3);
        QTest::keyClick(w.Fg, Qt::Key_5);
        QVERIFY(!w.Fg->editor());
        QVERIFY(prompter().showed(QStringLiteral("Please select the party first.")));

        // Codes are typed in lower case and still find P1, P2 and P3. As each line gets its party
        // a new blank one follows it, which gives the next row to type in.
        for (int row = 0; row < 3; ++row)
            typeInCell(w.Fg, row, 1, QStringLiteral("p%1").arg(row + 1));
        QCOMPARE(gridColumn(w.Fg, 2), (QStringList{"PARTY ONE", "PARTY TWO", "PARTY THREE", ""}));
        // Clearing the code of the second line removes PARTY TWO. PARTY THREE moves up from row 2
        // to row 1, and the numbers in column 0 run 1, 2, 3 again, the blank line included.
        typeInCell(w.Fg, 1, 1, QString());
        QCOMPARE(gridColumn(w.Fg, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(gridColumn(w.Fg, 2), (QStringList{"PARTY ONE", "PARTY THREE", ""}));

        // A rate is read by its leading number: the slash ends it.
        typeInCell(w.Fg, 0, 3, QStringLiteral("1/2"));
        QCOMPARE(w.Fg->text(0, 3), QStringLiteral("1.00"));
        w.cmdSave->click();
        settle();
        // Two party rows are stored: the removed party and the blank line leave none. "1/2" was
        // stored as 1.
        QCOMPARE(count("RateDate = '2019-07-01' AND RateType = '2'"), 2);
        QCOMPARE(count("ActId = 9011 AND PurRate = 1"), 1);
    }

    // Leaving the party list checks the name as Enter does: a name of no
    // party is told each time and keeps the focus in the list; a party's
    // name is taken with its code. Cleared and left, the line goes.
    void thePartyNameIsCheckedAsItsListIsLeft() {
        addRates(kJuly, 100);
        frmPrdRate w(*session, prdId);
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
        w.cmdEdit->click();
        settle();
        // Leaves the list as Tab would, by giving the focus to another box with the Tab reason.
        // The popup is closed first, since an open one would hold the focus, and the window is
        // made active again because a message may have been told in between.
        auto leaveFor = [&](QComboBox* list) {
            QApplication::setActiveWindow(&w);
            settle();
            list->hidePopup();  // Tab leaves a dropped list as a closed one
            settle();
            w.txtMRP->setFocus(Qt::TabFocusReason);
            settle();
        };
        w.Fg->setFocus();
        w.Fg->placeCursor(0, 2);
        // A key typed on the name column opens the list of parties as the cell's editor.
        QTest::keyClick(w.Fg, Qt::Key_N);
        auto* list = qobject_cast<QComboBox*>(w.Fg->editor());
        QVERIFY(list);
        list->setEditText(QStringLiteral("NO SUCH PARTY"));
        prompter().clear();
        // Leaving twice shows that the check isn't spent after the first refusal: one message
        // after the first attempt, two after the second, with the same editor still open.
        for (int leaving = 1; leaving <= 2; ++leaving) {
            leaveFor(list);
            QCOMPARE(prompter().shown().size(), leaving);
            QCOMPARE(prompter().shown().last().text,
                     QStringLiteral("The following party not found in master.\nNO SUCH PARTY"));
            QCOMPARE(prompter().shown().last().title, QStringLiteral("Informative message"));
            QCOMPARE(w.Fg->editor(), list);
            // An editable combo box may pass the focus to its line edit, so a focused child counts
            // as well.
            QVERIFY(list->hasFocus() || list->isAncestorOf(QApplication::focusWidget()));
        }
        // The name matches without regard to case. It brings the code P2 into column 1 and the
        // party's id 9012 into column 5.
        list->setEditText(QStringLiteral("party two"));
        leaveFor(list);
        QVERIFY(!w.Fg->editor());
        QCOMPARE(gridColumn(w.Fg, 1), (QStringList{"P2", ""}));
        QCOMPARE(gridColumn(w.Fg, 5), (QStringList{"9012", ""}));

        // A second line is filled so that the removal shows: once the first line's name is emptied
        // and left, PARTY THREE moves up to take its place.
        typeInCell(w.Fg, 1, 1, QStringLiteral("P3"));
        w.Fg->setFocus();
        w.Fg->placeCursor(0, 2);
        QTest::keyClick(w.Fg, Qt::Key_Space);
        list = qobject_cast<QComboBox*>(w.Fg->editor());
        QVERIFY(list);
        list->setEditText(QString());
        leaveFor(list);
        QCOMPARE(gridColumn(w.Fg, 2), (QStringList{"PARTY THREE", ""}));
    }

    void aFailedSaveKeepsTheScreenInEditWithWhatWasTyped() {
        addRates(kJuly, 100, 9011);
        frmPrdRate w(*session, prdId);
        w.show();
        settle();
        w.cmdEdit->click();
        w.txtPurRate->setText(QStringLiteral("55"));
        // The trigger fails the party row and lets the product's row through, so the save breaks
        // partway. Being TEMP, it exists only on the connection that made it, the same cnMst the
        // screen saves through.
        exec(
            "CREATE TEMP TRIGGER failParty BEFORE INSERT ON PrtyWRate WHEN NEW.RateType = '2' "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        w.cmdSave->click();
        settle();
        exec("DROP TRIGGER failParty");
        QCOMPARE(prompter().shown().size(), 1);
        QCOMPARE(prompter().shown()[0].title, kTitleInformative);
        // Save still on and the picker still locked mean the edit goes on, with the typed 55 and
        // the party line in place for another attempt.
        QVERIFY(w.cmdSave->isEnabled() && !w.DTPDate->isEnabled());
        QCOMPARE(w.txtPurRate->text(), QStringLiteral("55"));
        QCOMPARE(w.Fg->text(0, 1), QStringLiteral("P1"));
        // The old rate of 100 and both July rows are still stored, so nothing of the broken save
        // was kept, not even a product row written before the failure.
        QCOMPARE(count("RateDate = '2019-07-01' AND PurRate = 100"), 1);
        QCOMPARE(count("RateDate = '2019-07-01'"), 2);
    }

    // The purchase rate takes the full stop, the slash and the digits only;
    // the other rates take any key; each is read by its leading number when
    // left.
    void eachRateBoxTakesTheKeysOfItsRate() {
        addRates(kJuly, 100);
        frmPrdRate w(*session, prdId);
        w.show();
        settle();
        w.cmdEdit->click();
        // The same keys go into the four boxes. The purchase rate drops the letter and keeps
        // "1/2.5.5"; the others keep "1a/2.5.5" whole. The number is read when the box is left,
        // not while typing.
        const std::pair<QLineEdit*, const char*> boxes[] = {{w.txtPurRate, "1/2.5.5"},
                                                            {w.txtSalRate, "1a/2.5.5"},
                                                            {w.txtMRP, "1a/2.5.5"},
                                                            {w.txtAbtRate, "1a/2.5.5"}};
        for (const auto& [box, stands] : boxes) {
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, QStringLiteral("1a/2.5.5"));
            QCOMPARE(box->text(), QString::fromLatin1(stands));
        }
        QVERIFY(prompter().shown().isEmpty());  // no key is refused with a word
        // Moving the focus is what rewrites a box. The loop ended in the fourth box, so leaving it
        // turns "1a/2.5.5" into 1.000; leaving the purchase rate next turns "1/2.5.5" into 1.000.
        w.txtPurRate->setFocus();
        settle();
        QCOMPARE(w.txtAbtRate->text(), QStringLiteral("1.000"));
        w.txtSalRate->setFocus();
        settle();
        QCOMPARE(w.txtPurRate->text(), QStringLiteral("1.000"));

        // Left empty, typed into or not, a box shows its 0.
        for (QLineEdit* box : {w.txtSalRate, w.txtMRP}) box->clear();
        // Each emptied box is entered and left without a key typed, so the 0 comes from leaving
        // it. The sale rate shows three decimals and the MRP two.
        for (QLineEdit* box : {w.txtSalRate, w.txtMRP}) {
            box->setFocus(Qt::TabFocusReason);
            settle();
            w.txtAbtRate->setFocus(Qt::TabFocusReason);
            settle();
        }
        QCOMPARE(w.txtSalRate->text(), QStringLiteral("0.000"));
        QCOMPARE(w.txtMRP->text(), QStringLiteral("0.00"));
    }

    void deleteRemovesTheShownDateOnly() {
        addRates(kApril, 90, 9012);
        addRates(kJuly, 100, 9011);
        frmPrdRate w(*session, prdId);
        w.show();
        settle();
        // The answer is queued first, because the click on Delete asks before it returns.
        prompter().answer(MsgAnswer::Yes);
        w.cmdDelete->click();
        settle();
        QCOMPARE(prompter().shown()[0].text,
                 QStringLiteral("Are you sure to Delete the Rate Entries?"));
        QCOMPARE(prompter().shown()[0].title, QStringLiteral("Confirmation Message"));
        QCOMPARE(count("RateDate = '2019-07-01'"), 0);
        // April keeps both its rows, the product's and that of party 9012, and becomes the date
        // shown as the latest one left.
        QCOMPARE(count("RateDate = '2019-04-01'"), 2);
        QCOMPARE(w.DTPDate->date(), kApril);
    }

    // The picker moved to a date without entries: Delete takes that date,
    // never the entries of the date shown before, on either window.
    void deleteTakesTheDateInThePicker() {
        addRates(kApril, 90);
        QList<TaxLine> taxes = CatalogueTaxLines(*session);
        QVERIFY(!taxes.isEmpty());
        taxes[0].rate = QStringLiteral("5");
        QVERIFY(SaveTaxes(*session, prdId, kApril, taxes).ok);
        // Counts what is stored for 1 April in either table, since rates and taxes name their date
        // column differently.
        auto stored = [&](const char* table, const char* column) {
            return shownRead(appPrompter(), [&](WriteResult& st) {
                return GetSqlNumber(
                    session->cnMst,
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '2019-04-01'")
                        .arg(QLatin1String(table), QLatin1String(column)),
                    {}, st);
            });
        };
        // April is confirmed first so that its entries are on the screen, then the picker moves to
        // July without Return. If Delete went by the entries last confirmed, April's rows would be
        // lost here.
        auto deleteOnJuly = [&](DatedEntryScreen& w) {
            w.show();
            settle();
            confirmDate(w, kApril);
            w.DTPDate->setDate(kJuly);
            settle();
            QVERIFY(w.cmdDelete->isEnabled());
            prompter().answer(MsgAnswer::Yes);
            w.cmdDelete->click();
            settle();
        };
        {
            frmPrdRate w(*session, prdId);
            deleteOnJuly(w);
        }
        QCOMPARE(stored("PrtyWRate", "RateDate"), 1.0);
        {
            frmPrdTax w(*session, prdId);
            deleteOnJuly(w);
            QCOMPARE(w.Fg->text(0, 2), QStringLiteral("0"));
        }
        // A row is kept for each tax line that was saved, not just for the one given a rate of 5.
        QCOMPARE(stored("PrdTax", "PrdTaxDate"), double(taxes.size()));
    }

    void aRateIsKeptFromTheTreeByKeyboardAndFoundBySearch() {
        // Opening the rate window from the tree asks for this password, which the queued text
        // answers further down.
        QVERIFY(
            SetEditDeletePassword(session->cnSys, session->intSelNewId, QStringLiteral("secret")));
        FrmProductMaster tree(*session);
        tree.show();
        // The rate button works on the tree's current item, so the product is looked up by its
        // name and made current first.
        for (QTreeWidgetItemIterator it(tree.TView1); *it; ++it)
            if ((*it)->text(0) == QStringLiteral("GI PIPE")) tree.TView1->setCurrentItem(*it);
        settle();
        prompter().answerText(QStringLiteral("secret"));
        prompter().answer(MsgAnswer::Yes);  // add entries for the date
        // Everything done in the rate window has to be queued here, because the button click
        // further down doesn't return until that window closes.
        whenOpens<frmPrdRate>([this](frmPrdRate* w) {
            confirmDate(*w, kJuly);
            // Saying Yes to the new date starts the edit with the focus already in the purchase
            // rate, so a clerk can type on without the mouse.
            QVERIFY(w->txtPurRate->hasFocus());
            QTest::keyClicks(w->txtPurRate, QStringLiteral("100"));
            typeInCell(w->Fg, 0, 1, QStringLiteral("P2"));
            typeInCell(w->Fg, 0, 3, QStringLiteral("95"));
            w->cmdSave->click();
            settle();
            // The same arrangement one level deeper: the picker's steps are queued before the
            // search button opens it.
            whenOpens<RateDatePicker>([](RateDatePicker* picker) {
                QCOMPARE(picker->lvwDoc->topLevelItemCount(), 1);
                QCOMPARE(picker->lvwDoc->topLevelItem(0)->text(0), QStringLiteral("01/07/2019"));
                picker->cmdOk->click();
            });
            w->CmdSearch->click();
            settle();
            QCOMPARE(w->DTPDate->date(), kJuly);
            // Closes the modal window, which lets the click that opened it return to the test.
            w->cmdCancel->click();
        });
        tree.buttons[BtnProductRate]->click();
        settle();
        // The product's own rate is stored with RateType 1; the party's 95 is found by the id
        // behind code P2.
        QCOMPARE(count("RateDate = '2019-07-01' AND RateType = '1' AND PurRate = 100"), 1);
        QCOMPARE(count("RateDate = '2019-07-01' AND ActId = 9012 AND PurRate = 95"), 1);
    }

    void pickersListEachDateOnceAndAnswerTheEarliest() {
        // Each date gets two rows, the product's and a party's, and July is stored before April.
        // Two items in date order therefore show that the picker merges rows by date and sorts
        // them.
        addRates(kJuly, 100, 9011);
        addRates(kApril, 90, 9012);
        RateDatePicker picker(*session, DatedEntries::Rates);
        picker.PopListView(prdId);
        QCOMPARE(picker.windowTitle(), QStringLiteral("Search Rate"));
        QCOMPARE(picker.pos(), kit::twipsPoint(3500, 1500));
        QCOMPARE(picker.lvwDoc->topLevelItemCount(), 2);
        QTreeWidgetItem* earliest = picker.lvwDoc->topLevelItem(0);
        QCOMPARE(earliest->text(0), QStringLiteral("01/04/2019"));
        // The first item is already chosen, so Ok without a choice answers 1 April. Down then
        // moves to 1 July.
        QVERIFY(picker.lvwDoc->currentItem() == earliest && earliest->isSelected());
        picker.cmdOk->click();
        QCOMPARE(picker.pickedDate(), kApril);
        QTest::keyClick(picker.lvwDoc, Qt::Key_Down);
        picker.cmdOk->click();
        QCOMPARE(picker.pickedDate(), kJuly);

        RateDatePicker taxes(*session, DatedEntries::Taxes);
        taxes.PopListView(prdId);
        QCOMPARE(prompter().shown().size(), 1);
        QCOMPARE(prompter().shown()[0].text,
                 QStringLiteral("There is no Tax Entries for this Product."));
        QCOMPARE(prompter().shown()[0].title, QStringLiteral("Search for Voucher"));
        // With no dates to offer, the list and Ok are off, so no date can be picked.
        QVERIFY(!taxes.lvwDoc->isEnabled() && !taxes.cmdOk->isEnabled());
    }

    // Both windows name the product after its caption.
    void theProductStandsAfterItsCaption() {
        frmPrdRate rates(*session, prdId);
        frmPrdTax taxes(*session, prdId);
        // Both windows are reached through the class they share, which holds the product's name
        // label.
        for (DatedEntryScreen* w : std::initializer_list<DatedEntryScreen*>{&rates, &taxes}) {
            w->show();
            settle();
            const QList<QLabel*> labels = w->findChildren<QLabel*>();
            // The caption is found by its text among the window's labels. It must be visible and
            // end to the left of where the name begins.
            const auto caption = std::find_if(labels.begin(), labels.end(), [](QLabel* l) {
                return l->text() == QLatin1String("Product Name :");
            });
            QVERIFY2(caption != labels.end() && (*caption)->isVisible(),
                     qPrintable(w->objectName()));
            QVERIFY((*caption)->geometry().right() < w->lblPrdName->geometry().left());
            QCOMPARE(w->lblPrdName->text(), QStringLiteral("GI PIPE"));
        }
    }

    // The tax window is narrower than the rate window it shares its frame with.
    void eachWindowOpensAtItsOwnPlaceAndSize() {
        frmPrdRate rates(*session, prdId);
        frmPrdTax taxes(*session, prdId);
        // Sizes and places are given in twips and turned into pixels by the same helpers for both
        // windows. The two share the height 4845 and the position 1500, 2000; the width alone
        // differs.
        const struct {
            QWidget* window;
            int width;
        } cases[] = {{&rates, 8895}, {&taxes, 8250}};
        for (const auto& c : cases) {
            c.window->show();
            settle();
            QCOMPARE(c.window->size(), kit::twipsSize(c.width, 4845));
            QCOMPARE(c.window->pos(), kit::twipsPoint(1500, 2000));
            c.window->close();
        }
    }

    void taxScreenKeepsARateOrAValuePerTax() {
        frmPrdTax w(*session, prdId);
        w.show();
        settle();
        const int taxes = w.Fg->rows();
        // Three separate lines are typed into below, so the catalogue must have at least three
        // taxes.
        QVERIFY(taxes > 2);
        QVERIFY(w.cmdEdit->isEnabled());  // also on a date without rows
        QCOMPARE(w.Fg->text(0, 2), QStringLiteral("0"));
        prompter().answer(MsgAnswer::Yes);
        confirmDate(w, kJuly);
        QVERIFY(w.cmdSave->isEnabled());
        // Column 2 is the rate and column 3 the value. The value 30 is typed first, then the rate
        // 12.5, which sets the value back to 0.
        typeInCell(w.Fg, 0, 3, QStringLiteral("30"));
        typeInCell(w.Fg, 0, 2, QStringLiteral("12.5"));
        QCOMPARE(w.Fg->text(0, 2), QStringLiteral("12.50"));
        QCOMPARE(w.Fg->text(0, 3), QStringLiteral("0"));
        // A zero rate leaves the value standing; a value typed after a rate
        // clears the rate.
        typeInCell(w.Fg, 1, 3, QStringLiteral("30"));
        typeInCell(w.Fg, 1, 2, QStringLiteral("0"));
        // A zero that was typed shows as "0.00", while a figure cleared by its counterpart shows
        // as a bare "0".
        QCOMPARE(w.Fg->text(1, 2), QStringLiteral("0.00"));
        QCOMPARE(w.Fg->text(1, 3), QStringLiteral("30.00"));
        typeInCell(w.Fg, 2, 2, QStringLiteral("5"));
        typeInCell(w.Fg, 2, 3, QStringLiteral("8"));
        QCOMPARE(w.Fg->text(2, 2), QStringLiteral("0"));
        QCOMPARE(w.Fg->text(2, 3), QStringLiteral("8.00"));
        w.cmdSave->click();
        settle();
        // Saving writes a row for each tax on the grid, though just the first three were typed
        // into.
        QCOMPARE(count(QStringLiteral("PrdTaxDate = '2019-07-01' AND PrdTaxExt = '' AND LocId = 0"),
                       QStringLiteral("PrdTax")),
                 qint64(taxes));
        QCOMPARE(w.DTPDate->date(), kJuly);
        QCOMPARE(w.Fg->text(0, 2), QStringLiteral("12.50"));
    }

    // A date without taxes shows zeros at once; declining to add taxes for it
    // puts back the date shown before with its own figures, so that Edit and
    // Save there keep them.
    void decliningANewDateShowsTheDateBeforeAgain() {
        QList<TaxLine> taxes = CatalogueTaxLines(*session);
        QVERIFY(!taxes.isEmpty());
        taxes[0].rate = QStringLiteral("5");
        QVERIFY(SaveTaxes(*session, prdId, kApril, taxes).ok);
        frmPrdTax w(*session, prdId);
        w.show();
        settle();
        // April has taxes, so confirming it asks nothing. The single message counted below is
        // therefore the question about July.
        confirmDate(w, kApril);
        QCOMPARE(w.Fg->text(0, 2), QStringLiteral("5.00"));
        prompter().answer(MsgAnswer::No);
        confirmDate(w, kJuly);
        QCOMPARE(prompter().shown().size(), 1);
        QCOMPARE(w.DTPDate->date(), kApril);
        QCOMPARE(w.Fg->text(0, 2), QStringLiteral("5.00"));
        // Saved without a change on purpose: had the window kept July's zeros behind April's date,
        // this save would overwrite the rate of 5 with 0.
        w.cmdEdit->click();
        w.cmdSave->click();
        settle();
        QCOMPARE(count(QStringLiteral("PrdTaxDate = '2019-04-01' AND PrdTaxRate = 5"),
                       QStringLiteral("PrdTax")),
                 qint64(1));
    }

    void quickStockClosesWithoutProducts() {
        exec("DELETE FROM PrdMst");
        // The window is made on the heap because it deletes itself on closing. QPointer turns null
        // at that moment, which settle() brings about by sending the deferred deletion.
        QPointer<FrmQkStk> w = new FrmQkStk(*session);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        settle();
        QVERIFY(
            prompter().showed(QStringLiteral("No products found in the master to show stock.")));
        QVERIFY(w.isNull());
    }

    // The box beside "Product Name :" takes the name; the code box follows
    // it. Brought to the front again, the window shows the stock as it is
    // now, not as it was when Show was pressed.
    void quickStockTakesANameAndKeepsItsStockCurrent() {
        QMdiArea area;
        auto* w = new FrmQkStk(*session);
        QMdiSubWindow* frame = area.addSubWindow(w);
        // An empty second window gives the test something to switch to, so that the stock window
        // can be brought to the front again later.
        QMdiSubWindow* other = area.addSubWindow(new QWidget);
        area.resize(1000, 800);
        area.show();
        area.setActiveSubWindow(frame);
        QApplication::setActiveWindow(&area);
        settle();
        w->dtpDate->setFocus();
        // The key goes to whichever widget holds the focus, as the date box may pass it to a
        // child.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        // Entering the name box drops its list down.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->CboPrd->view()));
        // The list is closed first so that the name can be typed into the line edit beneath it.
        // "gi pipe" then finds GI PIPE, and its code is filled in as the box is left.
        w->CboPrd->hidePopup();
        settle();
        QTest::keyClicks(w->CboPrd->lineEdit(), QStringLiteral("gi pipe"));
        QTest::keyClick(w->CboPrd->lineEdit(), Qt::Key_Tab);
        settle();
        QVERIFY(w->TxtPrdCode->hasFocus());
        QCOMPARE(w->TxtPrdCode->text(), QStringLiteral("0101001"));
        QVERIFY(prompter().shown().isEmpty());
        w->CmdShow->click();
        settle();
        QCOMPARE(w->LblStk->text(), QStringLiteral("0.00 "));

        // Two sales of 12 and 10 without opening stock leave the store short by 22.
        for (const int qty : {12, 10}) {
            QVERIFY(execSql(session->cnDat,
                            QStringLiteral("INSERT INTO SF1 (SF1Id, NewId, OldId, DocId, DocDate) "
                                           "VALUES (?, ?, ?, 165, '2019-05-10')"),
                            {qty, session->intSelNewId, session->intSelOldId}));
            QVERIFY(execSql(session->cnDat,
                            QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty) "
                                           "VALUES (?, ?, 1, 1, ?)"),
                            {qty, qty, qty}));
        }
        // Show isn't pressed again: switching away and back is all that makes the window read the
        // stock anew.
        area.setActiveSubWindow(other);
        settle();
        area.setActiveSubWindow(frame);
        settle();
        QCOMPARE(w->LblStk->text(), QStringLiteral("-22.00 "));
        QVERIFY(prompter().shown().isEmpty());
    }

    void quickStockShowsTheChosenProduct() {
        FrmQkStk w(*session);
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
        w.CmdShow->click();
        QVERIFY(prompter().showed(QStringLiteral("Please select product to show stock.")));

        // The rate is dated 1 May and the window is set to 1 June, so the test has a rate already
        // in force on the chosen date. The sale rate is left out and comes back as 0.00.
        exec(
            "INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, PurRate, "
            "TaxType, TaxRate) VALUES (1, ?, 1, '1', '2019-05-01', 90, 2, 12.5)",
            {session->intSelNewId});
        // A code found puts the product's name as stored into the name box.
        exec("UPDATE PrdMst SET PrdName = 'Gi Pipe' WHERE PrdId = 1");
        w.TxtPrdCode->setFocus();
        // The spaces around the code don't hinder the match. The lookup runs when the focus leaves
        // the code box.
        QTest::keyClicks(w.TxtPrdCode, QStringLiteral(" 0101001 "));
        w.CboPrd->setFocus();
        settle();
        QCOMPARE(w.CboPrd->currentText(), QStringLiteral("Gi Pipe"));
        w.dtpDate->setDate(QDate(2019, 6, 1));
        w.CmdShow->click();
        settle();
        QCOMPARE(w.LblStk->text(), QStringLiteral("0.00 "));
        QCOMPARE(w.lblTaxType->text(), QStringLiteral("CST"));
        QCOMPARE(w.lblTaxPercent->text(), QStringLiteral("12.50"));
        QCOMPARE(w.rateLabels[0]->text(), QStringLiteral("90.00"));
        QCOMPARE(w.rateLabels[1]->text(), QStringLiteral("0.00"));
    }

    // Show without a product says so in a real message box and then puts
    // the focus in the name box, whose list drops down as on any entry,
    // though the focus reaches it only as the window comes back from the box.
    void quickStockShowWithoutAProductDropsTheNameList() {
        FrmQkStk w(*session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        settle();
        // The scripted prompter is remembered so that it can be put back, since `boxes` lives only
        // as long as this test.
        Prompter& scripted = appPrompter();
        QtPrompter boxes(&w);
        setAppPrompter(&boxes);
        QString told;
        // Queued before the key is pressed, because the message box blocks until it is closed.
        // Title and text are joined so that one comparison checks both.
        QTimer::singleShot(0, [&told] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->windowTitle() + QLatin1Char('|') + box->text();
                box->accept();
            }
        });
        w.dtpDate->setFocus();
        QTest::keyClick(w.dtpDate, Qt::Key_S, Qt::AltModifier);
        // Put back before the next check: a failed check returns at once and would leave the
        // program holding a pointer to the destroyed `boxes`.
        setAppPrompter(&scripted);
        QCOMPARE(told, QStringLiteral("Message|Please select product to show stock."));
        // The window manager gives the window back its activation.
        QApplication::setActiveWindow(&w);
        // Waits for the list, because it drops down on a later event and not within the activation
        // call.
        QTRY_VERIFY(w.CboPrd->view()->isVisible());
        QVERIFY(w.LblStk->text().isEmpty());
    }

    // A read that fails is told as the query routines tell it, and what it
    // would have given stays empty: the rates "0.00", the levels blank.
    void quickStockTellsAReadThatFails() {
        exec("UPDATE PrdMst SET PrdMaxLevel = 50, PrdMinLevel = 5 WHERE PrdId = 1");
        exec(
            "INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, PurRate, "
            "TaxType, TaxRate) VALUES (1, ?, 1, '1', '2019-05-01', 90, 2, 12.5)",
            {session->intSelNewId});
        FrmQkStk w(*session);
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
        w.TxtPrdCode->setFocus();
        QTest::keyClicks(w.TxtPrdCode, QStringLiteral("0101001"));
        w.CboPrd->setFocus();
        settle();
        w.dtpDate->setDate(QDate(2019, 6, 1));
        // The tables are dropped in turn and not restored, so the order counts. Without PrtyWRate
        // the product's level 50 is still read and the rates show 0.00. Without PrdDetFld as well,
        // the level and the rates stay blank.
        const struct {
            const char* dropped;
            const char* maxLevel;
        } cases[] = {{"PrtyWRate", "50"}, {"PrdDetFld", ""}};
        for (const auto& c : cases) {
            exec(QStringLiteral("DROP TABLE ") + QLatin1String(c.dropped));
            prompter().clear();
            w.CmdShow->click();
            settle();
            // One message in either round. In the second both tables are gone, yet only PrdDetFld
            // is told, so the failed product read ends Show before the rates are asked for.
            QCOMPARE(prompter().shown().size(), 1);
            QCOMPARE(prompter().shown()[0].title,
                     QStringLiteral("Korvane internal error (LibFun01/01)"));
            QVERIFY2(prompter().shown()[0].text.contains(QLatin1String(c.dropped)),
                     qPrintable(prompter().shown()[0].text));
            QCOMPARE(w.LblMaxLvl->text(), QString::fromLatin1(c.maxLevel));
            QCOMPARE(w.lblTaxType->text(), QString());
            // Tests the first character of the expected level: "50" calls for the rate "0.00", the
            // empty text for a blank label.
            QCOMPARE(w.rateLabels[0]->text(), QString::fromLatin1(*c.maxLevel ? "0.00" : ""));
        }
    }
};

}  // namespace product_rates_screen_test

using product_rates_screen_test::ProductRatesScreenTest;
// The class carries Q_OBJECT and is defined in a .cpp file, so the moc output has to be included
// at the end, after the class is complete.
HALCYRA_SCREEN_TEST(ProductRatesScreenTest)
#include "product_rates_screen_test.moc"
