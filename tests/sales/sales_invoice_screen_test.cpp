// The sales invoice window offscreen: a line entered from the keyboard with
// the party by code and the product by name, and the party checks.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <optional>

#include "accounts/bill_adjust_screen.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "document_screen_steps.h"
#include "invoice_screen_fixture.h"
#include "platform/database.h"
#include "platform/doc_search_screen.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "program_fixture.h"
#include "purchase/purchase_screen.h"
#include "sales/invoice_entry.h"
#include "sales/sales_invoice_screen.h"
#include "screen_test_main.h"
#include "stock/ct3_picker_screen.h"

using namespace hal;

using test::exec;
using test::typeInCell;

class SalesInvoiceScreenTest : public QObject {
    Q_OBJECT

    void prepare(test::Program& p) { test::prepareInvoiceCompany(*p.session); }

    // New on a shown window, dated 10 May 2023, for the party by its code
    // P01; the party box is given back for what the test does with it next.
    static QLineEdit* startBillForP01(frmSales165& w) {
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("p01"));
        Q_EMIT party->editingFinished();
        return party;
    }

    // A new bill for P01 with ten steel bolts on its first line.
    static void startBoltBillForP01(frmSales165& w) {
        startBillForP01(w);
        typeInCell(w.grid(), 0, 2, QStringLiteral("steel bolt"));
        typeInCell(w.grid(), 0, 9, QStringLiteral("10"));
    }

  private Q_SLOTS:
    // Tab leaves every footer box of the trade windows, also a box whose key
    // rule refuses typing (TOT while the sub-total is nothing).
    void tabLeavesEveryFooterBox() {
        test::Program p;
        prepare(p);
        const std::vector<std::function<TradeWindow*()>> windows{
            [&] { return new frmSales165(*p.session, 1); },
            [&] { return new frmSales165(*p.session, 4); },
            [&] { return new frmPur170EX(*p.session); },
        };
        for (const auto& make : windows) {
            std::unique_ptr<TradeWindow> w(make());
            w->show();
            test::settle();
            p.data.prompter().answer(MsgAnswer::Yes);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
            auto* footer = w->findChild<DocumentFrame*>()->footerArea();
            int tried = 0;
            for (QLineEdit* box : footer->findChildren<QLineEdit*>()) {
                if (!box->isVisible() || !box->isEnabled()) continue;
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Tab);
                QVERIFY2(!box->hasFocus(), qPrintable(w->objectName() + " " + box->objectName()));
                ++tried;
            }
            QVERIFY(tried > 5);
            QVERIFY(footer->findChild<QLineEdit*>(QStringLiteral("txtTOTRate"))->isVisible() ||
                    w->objectName() == QLatin1String("frmPur170EX"));
        }
    }

    void lineByPartyCodeAndProductNameGivesTheRoundedNet() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        QLineEdit* party = startBillForP01(w);
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("CboParty"))->currentText(),
                 QStringLiteral("D'SOUZA & SONS"));

        EntryGrid* grid = w.grid();
        typeInCell(grid, 0, 2, QStringLiteral("steel bolt"));
        QCOMPARE(grid->text(0, 1), QStringLiteral("SB1"));
        QCOMPARE(grid->text(0, 12), QStringLiteral("123.45"));
        typeInCell(grid, 0, 9, QStringLiteral("10"));
        QCOMPARE(grid->text(0, 31), QStringLiteral("111.11"));
        QCOMPARE(grid->text(0, 35), QStringLiteral("0.00"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(), QStringLiteral("1457.00"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtRound"))->text(),
                 QStringLiteral("0.28"));
        QCOMPARE(grid->rows(), 2);  // the empty last row
        QCOMPARE(grid->model()->headerData(30, Qt::Horizontal).toString(),
                 QStringLiteral("CGST %"));

        // A party of another state re-splits the line into IGST.
        exec(p.session->cnMst,
             QStringLiteral("Update ActMst set GSTStateCode = '29' where ActId = 100"));
        Q_EMIT party->editingFinished();
        QCOMPARE(grid->text(0, 35), QStringLiteral("222.21"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtRound"))->text(),
                 QStringLiteral("0.29"));

        // A party without a state: no GST at all, and the clerk is told once which master lacks it.
        exec(p.session->cnMst,
             QStringLiteral("Update ActMst set GSTStateCode = '' where ActId = 100"));
        p.data.prompter().clear();
        Q_EMIT party->editingFinished();
        for (int column : {31, 33, 35}) QCOMPARE(grid->text(0, column), QStringLiteral("0.00"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(), QStringLiteral("1235.00"));
        const QStringList told{
            sales::gstStateGapMessage(sales::GstStateGap::Party, QStringLiteral("D'SOUZA & SONS"))};
        QCOMPARE(p.data.prompter().texts(), told);
        typeInCell(grid, 0, 9, QStringLiteral("10"));
        QCOMPARE(p.data.prompter().texts(), told);

        // Delete on the name removes the line after its question.
        p.data.prompter().answer(MsgAnswer::Yes);
        grid->setFocus();
        grid->placeCursor(0, 2);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(w.model().lineCount(), 0);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(), QStringLiteral("0.00"));
    }

    // The packing value typed stands when another charge changes the net,
    // however the clerk moved through the discount rate box without typing.
    void aPackingValueStaysWhenARateBoxIsOnlyMovedThrough() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        QApplication::setActiveWindow(&w);
        test::settle();
        startBillForP01(w);
        EntryGrid* grid = w.grid();
        typeInCell(grid, 0, 2, QStringLiteral("steel bolt"));
        typeInCell(grid, 0, 9, QStringLiteral("10"));
        auto typeInto = [](QLineEdit* box, const QString& text) {
            box->setFocus();
            test::settle();
            box->selectAll();
            QTest::keyClicks(box, text);
        };
        auto* pack = w.findChild<QLineEdit*>(QStringLiteral("txtPackVal"));
        typeInto(pack, QStringLiteral("30"));
        auto* rate = w.findChild<QLineEdit*>(QStringLiteral("TxtDiscRate"));
        rate->setFocus();
        test::settle();
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Shift})
            QTest::keyClick(rate, key);
        typeInto(w.findChild<QLineEdit*>(QStringLiteral("txtTransIns")), QStringLiteral("10"));
        QCOMPARE(pack->text(), QStringLiteral("30.00"));
    }

    // A name emptied and left for another control takes its line out; Enter
    // on an emptied name only clears the product, the line standing for
    // another to be typed.
    void anEmptiedNameLeftTakesItsLineOut() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        startBillForP01(w);
        EntryGrid* grid = w.grid();
        typeInCell(grid, 0, 2, QStringLiteral("steel bolt"));
        typeInCell(grid, 1, 2, QStringLiteral("steel bolt"));
        QCOMPARE(w.model().lineCount(), 2);
        const auto emptyAnd = [&](int row, Qt::Key key) {
            QApplication::setActiveWindow(&w);
            grid->setFocus();
            grid->placeCursor(row, 2);
            QTest::keyClick(grid, Qt::Key_Space);
            auto* picker = qobject_cast<QComboBox*>(grid->editor());
            QVERIFY(picker);
            picker->hidePopup();
            picker->setEditText(QString());
            picker->setFocus();
            QTest::keyClick(QApplication::focusWidget(), key);
            test::settle();
        };
        emptyAnd(0, Qt::Key_Tab);
        QCOMPARE(w.model().lineCount(), 1);
        QCOMPARE(grid->text(0, 1), QStringLiteral("SB1"));
        emptyAnd(0, Qt::Key_Return);
        QCOMPARE(w.model().lineCount(), 1);
        QCOMPARE(w.model().line(1).prdId, 0);
    }

    // Enter on a product name asks for the customer first and keeps the list
    // with its text; the same list left by Tab fills the line all the same.
    void onlyEnterOnANameAsksForTheCustomer() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        QApplication::setActiveWindow(&w);
        test::settle();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));
        EntryGrid* grid = w.grid();
        ScriptedPrompter& pr = p.data.prompter();
        pr.clear();
        typeInCell(grid, 0, 2, QStringLiteral("steel bolt"));
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please select customer.")});
        auto* picker = qobject_cast<QComboBox*>(grid->editor());
        QVERIFY(picker);
        QCOMPARE(picker->currentText(), QStringLiteral("steel bolt"));
        QCOMPARE(w.model().line(1).prdId, 0);
        QCOMPARE(grid->text(0, 1), QString());

        pr.clear();
        picker->hidePopup();
        picker->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        test::settle();
        QVERIFY(pr.texts().isEmpty());
        QCOMPARE(w.model().line(1).prdId, 1);
        QCOMPARE(grid->text(0, 1), QStringLiteral("SB1"));
        QCOMPARE(grid->text(0, 2), QStringLiteral("steel bolt"));
        QCOMPARE(grid->text(0, 9), QStringLiteral("1"));
        QCOMPARE(grid->text(0, 12), QStringLiteral("123.45"));
    }

    // A unit typed into its list and left by Tab is taken as Enter takes it;
    // one the master does not hold is refused and keeps the list.
    void aUnitLeftByTabIsTakenOrRefused() {
        test::Program p;
        prepare(p);
        exec(p.session->cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName, "
                                              "UnitSName) values (7, 'NUMBERS', 'NOS', 'NOS')"));
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        test::enterBolts(w, QStringLiteral("10"));
        EntryGrid* grid = w.grid();
        const auto typeAndTab = [&](const QString& unit) -> QComboBox* {
            QApplication::setActiveWindow(&w);
            grid->setFocus();
            grid->placeCursor(0, 11);
            QTest::keyClick(grid, Qt::Key_Space);
            auto* list = qobject_cast<QComboBox*>(grid->editor());
            if (!list) return nullptr;
            list->hidePopup();
            list->setEditText(unit);
            list->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            test::settle();
            return list;
        };
        QVERIFY(typeAndTab(QStringLiteral("NOS")));
        QCOMPARE(grid->text(0, 11), QStringLiteral("NOS"));
        QCOMPARE(w.model().line(1).unitId, 7);
        QVERIFY(!grid->editor());
        QCOMPARE(QApplication::focusWidget(), grid);
        // A key on the unit or the tax type opens the list on the line's own;
        // the key itself is not typed.
        for (const auto& [column, own] : {std::pair{11, "NOS"}, std::pair{29, "CST"}}) {
            grid->placeCursor(0, column);
            QTest::keyClick(grid, Qt::Key_V);
            auto* opened = qobject_cast<QComboBox*>(grid->editor());
            QVERIFY(opened);
            QCOMPARE(opened->currentText(), QString::fromLatin1(own));
            grid->closeEditor();
        }

        p.data.prompter().clear();
        QComboBox* refused = typeAndTab(QStringLiteral("BOXES"));
        QVERIFY(refused);
        QCOMPARE(p.data.prompter().texts().size(), 1);
        QCOMPARE(grid->editor(), refused);
        QCOMPARE(QApplication::focusWidget(), refused);
        QCOMPARE(w.model().line(1).unitId, 7);
    }

    // A product code refused for want of a customer has already put its
    // product on the line: the row shows it, and never keeps showing the
    // product the line had before while the line holds another.
    void aCodeRefusedForWantOfACustomerShowsItsProductOnTheRow() {
        test::Program p;
        prepare(p);
        exec(p.session->cnMst,
             QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                            "values (2, ?, 'BRASS NUT', 'BN1', 0)"),
             {p.session->intSelNewId});
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        test::enterBolts(w, QStringLiteral("10"));
        EntryGrid* grid = w.grid();
        QCOMPARE(grid->text(0, 2), QStringLiteral("steel bolt"));
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->clear();
        Q_EMIT party->editingFinished();
        w.findChild<QComboBox*>(QStringLiteral("CboParty"))->setEditText(QString());
        Q_EMIT w.findChild<QComboBox*>(QStringLiteral("CboParty"))->lineEdit()->editingFinished();
        ScriptedPrompter& pr = p.data.prompter();
        pr.clear();
        typeInCell(grid, 0, 1, QStringLiteral("BN1"));
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please select customer.")});
        QVERIFY(grid->editor());  // the editor keeps the code
        QCOMPARE(w.model().line(1).name, QStringLiteral("BRASS NUT"));
        QCOMPARE(grid->text(0, 2), QStringLiteral("BRASS NUT"));
        QCOMPARE(grid->text(0, 9), QStringLiteral("1"));
    }

    // Enter on an emptied editor runs the column's rule where it takes 0 or
    // an empty text, writes nothing where it refuses, and keeps the cursor.
    void enterOnAnEmptiedEditorRunsTheRuleAndStays() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        test::enterBolts(w, QStringLiteral("10"));
        EntryGrid* grid = w.grid();
        const QString amount = grid->text(0, 36);
        struct Case {
            int column;
            QString typed, afterTyped, afterEmptied;
            bool amountBack;
        };
        const Case cases[] = {
            {15, QStringLiteral("10"), QStringLiteral("10.00"), QStringLiteral("0.00"), true},
            {16, QStringLiteral("50"), QStringLiteral("50.00"), QStringLiteral("0.00"), true},
            {37, QStringLiteral("urgent"), QStringLiteral("urgent"), QString(), true},
            {38, QStringLiteral("7B"), QStringLiteral("7B"), QString(), true},
            {12, QStringLiteral("130"), QStringLiteral("130.00"), QStringLiteral("130.00"), false},
            {3, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), false},
        };
        for (const Case& c : cases) {
            typeInCell(grid, 0, c.column, c.typed);
            QCOMPARE(grid->text(0, c.column), c.afterTyped);
            typeInCell(grid, 0, c.column, QString());
            QCOMPARE(grid->text(0, c.column), c.afterEmptied);
            QVERIFY(!grid->editor());
            QCOMPARE(grid->currentIndex().column(), c.column);
            if (c.amountBack) QCOMPARE(grid->text(0, 36), amount);
        }
        QVERIFY(grid->text(0, 36) != amount);  // the rate of 130 stays
        // The packing and unit lists emptied clear their cells and stay too.
        for (int column : {4, 11}) {
            grid->setFocus();
            grid->placeCursor(0, column);
            QTest::keyClick(grid, Qt::Key_Space);
            auto* list = qobject_cast<QComboBox*>(grid->editor());
            QVERIFY(list);
            list->hidePopup();
            list->setEditText(QString());
            QTest::keyClick(list, Qt::Key_Return);
            test::settle();
            QVERIFY(!grid->editor());
            QCOMPARE(grid->text(0, column), QString());
            QCOMPARE(grid->currentIndex().column(), column);
        }
        // An emptied code takes its line out; the cursor stays on the code
        // cell, now the next line's.
        exec(p.session->cnMst,
             QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                            "values (2, ?, 'BRASS NUT', 'BN1', 0)"),
             {p.session->intSelNewId});
        typeInCell(grid, 1, 1, QStringLiteral("BN1"));
        QCOMPARE(w.model().lineCount(), 2);
        typeInCell(grid, 0, 1, QString());
        QCOMPARE(w.model().lineCount(), 1);
        QCOMPARE(grid->text(0, 2), QStringLiteral("BRASS NUT"));
        QVERIFY(!grid->editor());
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(grid->currentIndex().column(), 1);
    }

    // A remark taken with Enter ends the line: the cursor goes to the next
    // line's code; Enter on the remark's cell itself moves on to the batch.
    void aRemarkTakenEndsTheLine() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        test::enterBolts(w, QStringLiteral("10"));
        EntryGrid* grid = w.grid();
        typeInCell(grid, 0, 37, QStringLiteral("urgent"));
        QCOMPARE(grid->text(0, 37), QStringLiteral("urgent"));
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(grid->currentIndex().column(), 1);
        grid->setFocus();
        grid->placeCursor(0, 37);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(grid->currentIndex().column(), 38);
    }

    // The code and the remark open on any key; every other typed cell opens
    // on a figure key only, a letter opening it empty, and then takes any key.
    void aTypedCellOpensOnTheKeysOfItsColumn() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        test::enterBolts(w, QStringLiteral("10"));
        EntryGrid* grid = w.grid();
        struct Case {
            int column;
            const char* keys;
            const char* stands;
        };
        const Case cases[] = {
            {38, "B7", "7"}, {38, "-B7", "-B7"},       {39, "x01", "01"},
            {8, "d1", "1"},  {37, "urgent", "urgent"}, {1, "SB", "SB"},
        };
        for (const Case& c : cases) {
            grid->setFocus();
            grid->placeCursor(0, c.column);
            const QString keys = QString::fromLatin1(c.keys);
            QTest::keyClicks(grid, keys.left(1));
            auto* editor = qobject_cast<QLineEdit*>(grid->editor());
            QVERIFY2(editor, c.keys);
            QTest::keyClicks(editor, keys.mid(1));
            QVERIFY2(editor->text() == QLatin1String(c.stands), c.keys);
            grid->closeEditor();
        }
    }

    // An invoice made from a delivery challan keeps its products, and a rate
    // changed on one of its lines needs a remark before the row is left,
    // for another row or for another control.
    void aChallanInvoiceKeepsItsProductsAndAsksARemark() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        test::enterBolts(w, QStringLiteral("10"));
        EntryGrid* grid = w.grid();
        w.findChild<QLineEdit*>(QStringLiteral("TxtDcNo"))->setProperty("tag", QStringLiteral("7"));
        for (int column : {1, 2}) {
            grid->setFocus();
            grid->placeCursor(0, column);
            QTest::keyClick(grid, Qt::Key_A);
            QVERIFY(!grid->editor());
        }
        p.data.prompter().clear();
        grid->setFocus();
        grid->placeCursor(0, 12);
        QTest::keyClick(grid, Qt::Key_Down);
        test::settle();
        QCOMPARE(p.data.prompter().texts().value(0), sales::kLinkedRateMessage);
        QCOMPARE(grid->currentIndex().row(), 0);
        p.data.prompter().clear();
        QApplication::setActiveWindow(&w);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Tab);
        test::settle();
        QCOMPARE(p.data.prompter().texts(), QStringList{sales::kLinkedRateMessage});
        QCOMPARE(QApplication::focusWidget(), grid);
        typeInCell(grid, 0, 37, QStringLiteral("as agreed"));
        p.data.prompter().clear();
        grid->placeCursor(0, 12);
        QTest::keyClick(grid, Qt::Key_Down);
        test::settle();
        QVERIFY(p.data.prompter().texts().isEmpty());
        QCOMPARE(grid->currentIndex().row(), 1);
        grid->placeCursor(0, 12);
        QTest::keyClick(grid, Qt::Key_Tab);
        test::settle();
        QVERIFY(p.data.prompter().texts().isEmpty());
        QVERIFY(QApplication::focusWidget() != grid);
    }

    void customerAccountIsNoParty() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        p.data.prompter().clear();
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("CboParty"));
        combo->setCurrentText(QStringLiteral("acme retail"));
        p.data.prompter().answer(MsgAnswer::No);
        Q_EMIT combo->lineEdit()->editingFinished();
        QCOMPARE(p.data.prompter().texts().value(0),
                 QStringLiteral("There is no party with this name.\n Do you want to add new one?"));
        QVERIFY(w.findChild<QLineEdit*>(QStringLiteral("TxtParty"))
                    ->property("tag")
                    .toString()
                    .isEmpty());

        // A product needs a party first (the party field emptied to leave it).
        combo->setCurrentText(QString());
        Q_EMIT combo->lineEdit()->editingFinished();
        p.data.prompter().clear();
        typeInCell(w.grid(), 0, 2, QStringLiteral("STEEL BOLT"));
        QVERIFY(w.grid()->editor());
        QCOMPARE(p.data.prompter().texts().value(0), QStringLiteral("Please select customer."));
    }

    // A party name that kept the focus is checked again when it is left as it
    // stands: the question comes again, and once the account exists it is taken.
    void aPartyNameLeftAgainUntypedIsCheckedAgain() {
        test::Program p;
        prepare(p);
        Session& s = *p.session;
        frmSales165 w(s, 1);
        w.show();
        test::settle();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("CboParty"));
        auto* code = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        auto* other = w.findChild<QLineEdit*>(QStringLiteral("TxtDueDays"));
        const QString question =
            QStringLiteral("There is no party with this name.\n Do you want to add new one?");
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("new trader"));
        p.data.prompter().clear();
        p.data.prompter().answer(MsgAnswer::No);
        other->setFocus();
        test::settle();
        QCOMPARE(p.data.prompter().texts(), QStringList{question});
        combo->hidePopup();  // the list drops down as the focus comes back
        QVERIFY(combo->hasFocus());

        // Left again without a key typed: asked again.
        p.data.prompter().clear();
        p.data.prompter().answer(MsgAnswer::No);
        other->setFocus();
        test::settle();
        QCOMPARE(p.data.prompter().texts(), QStringList{question});
        combo->hidePopup();
        QVERIFY(combo->hasFocus());

        // The account saved meanwhile in the master is found on the next leave.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                     "ActUsrCode1) values (102, ?, 0, 'NEW TRADER', 4, 'P02')"),
                      {s.intSelNewId});
        p.data.prompter().clear();
        other->setFocus();
        test::settle();
        QCOMPARE(p.data.prompter().texts(), QStringList());
        QCOMPARE(code->text(), QStringLiteral("P02"));
        QCOMPARE(code->property("tag").toString(), QStringLiteral("102"));
        QVERIFY(other->hasFocus());
    }

    // The account codes, the order and challan numbers and the balance
    // quantity select their whole text when they take the focus.
    void codeBoxesSelectTheirTextOnFocus() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        auto* other = w.findChild<QLineEdit*>(QStringLiteral("TxtDueDays"));
        for (const char* name :
             {"TxtParty", "TxtCustCode", "TxtCnge", "TxtOrderNo", "TxtDcNo", "txtBalQty"}) {
            auto* box = w.findChild<QLineEdit*>(QString::fromLatin1(name));
            box->setText(QStringLiteral("P02"));
            box->setVisible(true);
            box->setEnabled(true);
            other->setFocus();
            box->setFocus(Qt::MouseFocusReason);
            test::settle();
            QVERIFY2(box->selectedText() == QStringLiteral("P02"), name);
        }
    }

    // New, Yes, party, product, quantity, Save; then Search, Edit and Delete.
    void newSaveSearchEditDelete() {
        test::Program p;
        prepare(p);
        Session& s = *p.session;
        frmSales165 w(s, 1);
        w.show();
        test::settle();
        auto button = [&](const char* name) {
            return w.findChild<QPushButton*>(QString::fromLatin1(name));
        };
        QTest::mouseClick(button("CmdNew"), Qt::LeftButton);
        QCOMPARE(p.data.prompter().texts().value(0),
                 QStringLiteral("Do you want to add new Sales bill?"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"))->text(), QStringLiteral("1"));
        QVERIFY(!w.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"))->isEnabled());
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("P01"));
        Q_EMIT party->editingFinished();
        typeInCell(w.grid(), 0, 2, QStringLiteral("steel bolt"));
        typeInCell(w.grid(), 0, 9, QStringLiteral("10"));
        p.data.prompter().clear();
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QVERIFY2(p.data.prompter().texts().isEmpty(),
                 qPrintable(p.data.prompter().texts().join(QLatin1Char('|'))));
        const long long spId = w.ids().spId;
        QVERIFY(spId > 0);
        QCOMPARE(w.frame()->mode(), DocMode::Showing);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblNet"))->text(), QStringLiteral("1457.00"));
        // Shown, the lines take no key: Enter walks nowhere, Delete asks
        // nothing, a key opens no editor.
        EntryGrid* grid = w.grid();
        grid->setFocus();
        grid->placeCursor(0, 1);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Delete, Qt::Key_5}) {
            QTest::keyClick(grid, key);
            QCOMPARE(grid->currentIndex().column(), 1);
            QVERIFY(!grid->editor());
        }
        QVERIFY(p.data.prompter().texts().isEmpty());
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   s.cnDat, QStringLiteral("Select DocAmt from File1"), {}, told);
                           })
                     .toDouble(),
                 1457.0);

        // Cancel, then Search picks it again.
        test::cancelThenSearchFindsAgain(w, spId);
        if (QTest::currentTestFailed()) return;

        // Edit to twelve: the same invoice, number and postings.
        p.data.prompter().clear();
        QTest::mouseClick(button("CmdEdit"), Qt::LeftButton);
        QCOMPARE(w.frame()->mode(), DocMode::Edit);
        typeInCell(w.grid(), 0, 9, QStringLiteral("12"));
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QCOMPARE(w.ids().spId, spId);
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   s.cnDat, QStringLiteral("Select Count(*) from File1"), {}, told);
                           })
                     .toInt(),
                 1);
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(s.cnDat, QStringLiteral("Select DocNo from SP"),
                                                 {}, told);
                           })
                     .toInt(),
                 1);

        // Delete, after the password (none set) and its question.
        p.data.prompter().answerCancel();
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button("CmdDelete"), Qt::LeftButton);
        QCOMPARE(w.frame()->mode(), DocMode::Idle);
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(s.cnDat, QStringLiteral("Select Count(*) from SP"),
                                                 {}, told);
                           })
                     .toInt(),
                 0);
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   s.cnDat, QStringLiteral("Select Count(*) from File2"), {}, told);
                           })
                     .toInt(),
                 0);
    }
    // A prefix typed over the shown bill's and left for Search or Edit does
    // not stay: a search from the bill (cancelled here) starts from its own
    // prefix and number, and an edited bill shows its own while it is edited.
    void searchAndEditStartFromTheShownBillsOwnNumber() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        QApplication::setActiveWindow(&w);
        test::settle();
        startBoltBillForP01(w);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        test::settle();
        const long long spId = w.ids().spId;
        QVERIFY(spId > 0);
        auto* prefix = w.findChild<QLineEdit*>(QStringLiteral("TxtDocPrefix"));
        auto* number = w.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"));
        ScriptedPrompter& said = p.data.prompter();
        for (const Qt::Key key : {Qt::Key_R, Qt::Key_E}) {
            prefix->setFocus();
            QTest::keyClicks(prefix, QStringLiteral("X"));
            said.clear();
            if (key == Qt::Key_R)
                test::whenShown<frmSearchDoc>([](frmSearchDoc* d) { d->cmdCancel->click(); });
            test::pressInWindow(&w, key, Qt::AltModifier);
            QVERIFY2(said.texts().isEmpty(), qPrintable(said.texts().join(QLatin1Char('|'))));
            QCOMPARE(prefix->text(), QString());
            QCOMPARE(number->text(), QStringLiteral("1"));
            QCOMPARE(w.ids().spId, spId);
        }
        QCOMPARE(w.frame()->mode(), DocMode::Edit);
        QVERIFY(!prefix->isEnabled());
    }

    // After a save the focus is in the prefix box. Tab from there proposes
    // the next number while the saved bill stays shown; Tab from that number
    // asks to add it, and "No" puts the saved bill's own number back with
    // the focus kept, so that the next Tab finds the bill and asks nothing.
    void tabAfterASaveProposesTheNextNumberAndNoPutsTheSavedOneBack() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        QApplication::setActiveWindow(&w);
        test::settle();
        startBoltBillForP01(w);
        ScriptedPrompter& said = p.data.prompter();
        said.clear();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        test::settle();
        const long long spId = w.ids().spId;
        QVERIFY(spId > 0);
        auto* prefix = w.findChild<QLineEdit*>(QStringLiteral("TxtDocPrefix"));
        auto* number = w.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"));
        QCOMPARE(QApplication::focusWidget(), prefix);
        QCOMPARE(number->text(), QStringLiteral("1"));
        said.clear();

        test::pressInWindow(&w, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), number);
        QCOMPARE(number->text(), QStringLiteral("2"));
        QVERIFY(said.texts().isEmpty());
        QCOMPARE(w.ids().spId, spId);

        said.answer(MsgAnswer::No);
        test::pressInWindow(&w, Qt::Key_Tab);
        QCOMPARE(said.texts(), QStringList{QStringLiteral("Do you want to add new Sales bill?")});
        QCOMPARE(said.shown().value(0).title, QStringLiteral("Question"));
        QCOMPARE(said.shown().value(0).buttons, MsgButtons::YesNo);
        QCOMPARE(QApplication::focusWidget(), number);
        QCOMPARE(number->text(), QStringLiteral("1"));
        QCOMPARE(w.frame()->mode(), DocMode::Showing);
        QCOMPARE(w.ids().spId, spId);
        said.clear();

        test::pressInWindow(&w, Qt::Key_Tab);
        QVERIFY2(said.texts().isEmpty(), qPrintable(said.texts().join(QLatin1Char('|'))));
        QVERIFY(QApplication::focusWidget() != number);
        QCOMPARE(number->text(), QStringLiteral("1"));
        QCOMPARE(w.ids().spId, spId);
    }

    // A number typed over the shown bill's without leaving the box does not
    // name what Delete removes: the boxes take the stored prefix and number
    // back before the question, and the activity row records those.
    void aDeleteNamesTheBillAsStored() {
        test::Program p;
        prepare(p);
        Session& s = *p.session;
        frmSales165 w(s, 1);
        w.show();
        test::settle();
        startBoltBillForP01(w);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        QVERIFY(w.ids().spId > 0);
        auto* prefix = w.findChild<QLineEdit*>(QStringLiteral("TxtDocPrefix"));
        auto* number = w.findChild<QLineEdit*>(QStringLiteral("TxtDocNo"));
        const QString storedPrefix = prefix->text();
        prefix->setText(QStringLiteral("ZZ"));
        number->setText(QStringLiteral("7"));
        p.data.prompter().answerCancel();  // the password: none set
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdDelete")), Qt::LeftButton);
        QCOMPARE(w.frame()->mode(), DocMode::Idle);
        const QString logged = shownRead(appPrompter(), [&](WriteResult& told) {
            return GetSqlText(s.cnChng,
                              QStringLiteral("Select DocPref || '/' || DocNo from ActivityLog "
                                             "order by ActivityId desc"),
                              {}, told);
        });
        QCOMPARE(logged, storedPrefix + QStringLiteral("/1"));
    }

    // A date after the year, saved without leaving its box, is moved to the
    // year's last day with its message, and the dates of invoice and of
    // removal go with it: the bill is saved on that day.
    void aDateAfterTheYearIsMovedAndTheBillSaved() {
        test::Program p;
        prepare(p);
        Session& s = *p.session;
        frmSales165 w(s, 1);
        w.show();
        test::settle();
        startBoltBillForP01(w);
        QVERIFY(w.findChild<QDateEdit*>(QStringLiteral("DTPIssDate"))->isVisible());
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2024, 5, 10));
        p.data.prompter().clear();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("Date is after the selected financial year. "
                                            "31-03-2024 will be assigned.")});
        QVERIFY(w.ids().spId > 0);
        QSqlQuery row(s.cnDat);
        QVERIFY(row.exec(QStringLiteral("Select DocDate, IssDate, RemvDate from SP")) &&
                row.next());
        for (int c = 0; c < 3; ++c)
            QCOMPARE(row.value(c).toString().left(10), QStringLiteral("2024-03-31"));
    }

    // With the program asking, a new invoice for a bill-wise party shows the
    // adjustment dialog before its save; what it settles is saved with it.
    void aBillWisePartyIsAdjustedBeforeTheSave() {
        test::Program p;
        prepare(p);
        Session& s = *p.session;
        QVERIFY(execSql(s.cnDat,
                        QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, "
                                       "DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, ActId, "
                                       "ActEffect, DocAmt, DocRmk, AgA1Ext) VALUES (1, ?, ?, 0, "
                                       "-1, '', 0, '2023-04-01', '2023-04-01', 0, 4, 100, '2', "
                                       "500, '', '        ')"),
                        {s.intSelNewId, s.intSelOldId}));
        setBillAdjustmentsAsked(true);
        frmSales165 w(s, 1);
        w.show();
        test::settle();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("P01"));
        Q_EMIT party->editingFinished();
        typeInCell(w.grid(), 0, 2, QStringLiteral("steel bolt"));
        typeInCell(w.grid(), 0, 9, QStringLiteral("10"));
        bool shown = false;
        test::whenShown<FrmBilAdjDoc>([&](FrmBilAdjDoc* d) {
            shown = true;
            QCOMPARE(d->lblTotal->text(), QStringLiteral("1457.00"));
            QTest::keyClick(d->Fg, Qt::Key_F12);
        });
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        setBillAdjustmentsAsked(false);
        QVERIFY(shown);
        QVERIFY(w.ids().spId > 0);
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   s.cnDat,
                                   QStringLiteral("Select Sum(AdjAmt) from AgA2 where AgA1Id = 1"),
                                   {}, told);
                           })
                     .toDouble(),
                 500.0);
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   s.cnDat,
                                   QStringLiteral("Select DocAmt from AgA1 where DocId = 165"), {},
                                   told);
                           })
                     .toDouble(),
                 957.0);
    }

    // The window's caption as the opener sets it, and after New and Cancel
    // clear the invoice: kind 1 takes its own, a proforma keeps the opener's.
    void captionsAfterOpeningAndClearing() {
        test::Program p;
        prepare(p);
        Session& s = *p.session;
        exec(s.cnSet,
             QStringLiteral("Insert into FormDef (NewId, OldId, MenuName, FormName) values (?, ?, "
                            "'mnuSal1', 'frmSales165')"),
             {s.intSelNewId, s.intSelOldId});
        struct Case {
            const char* item;
            const char* opened;
            const char* cleared;
        };
        const Case cases[] = {{"mnuSI2", "Sales invoice", "Sales Invoice"},
                              {"mnuPrInvoice2", "Proforma Invoice", "Proforma Invoice"}};
        for (const Case& c : cases) {
            auto* w = p.fromMenu<frmSales165>(QString::fromLatin1(c.item));
            QVERIFY2(w, c.item);
            auto caption = [&] {
                return w->windowTitle() + QLatin1Char('|') +
                       qobject_cast<QMdiSubWindow*>(w->parentWidget())->windowTitle();
            };
            const QString opened = QString::fromLatin1(c.opened);
            const QString cleared = QString::fromLatin1(c.cleared);
            QCOMPARE(caption(), opened + QLatin1Char('|') + opened);
            p.data.prompter().answer(MsgAnswer::Yes);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
            QCOMPARE(w->frame()->mode(), DocMode::New);
            QCOMPARE(caption(), cleared + QLatin1Char('|') + cleared);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdCancel")),
                              Qt::LeftButton);
            QCOMPARE(caption(), cleared + QLatin1Char('|') + cleared);
        }
    }

    // The additional column's titles as spelt, blanks and marks included; an
    // invoice saved with duty and an addition, shown after excise and the
    // additional column were switched off, warns of the duty, then of each
    // line's addition, and shows no duty.
    void additionalTitlesAndAnInvoiceSavedWithExcise() {
        test::Program p;
        prepare(p);
        Session& s = *p.session;
        // Without excise, with an additional column.
        exec(s.cnSet, QStringLiteral("Delete from DocSet where NewId = ?"), {s.intSelNewId});
        exec(s.cnSet,
             QStringLiteral("Insert into DocSet (DocSetId, NewId, DocId, Set1) values (1, ?, 161, "
                            "?)"),
             {s.intSelNewId, postext::PositionalTextBuilder(50, ' ')
                                 .put(11, '0')
                                 .put(21, '1')
                                 .put(23, 15, QStringLiteral(" Octroi"))
                                 .text()});
        frmSales165 w(s, 1);
        w.show();
        test::settle();
        QAbstractItemModel* m = w.grid()->model();
        QCOMPARE(m->headerData(17, Qt::Horizontal).toString(), QStringLiteral(" > Octroi% "));
        QCOMPARE(m->headerData(18, Qt::Horizontal).toString(), QStringLiteral("> Octroi Val "));
        QVERIFY(!w.grid()->isColumnHidden(17));

        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("P01"));
        Q_EMIT party->editingFinished();
        typeInCell(w.grid(), 0, 2, QStringLiteral("steel bolt"));
        typeInCell(w.grid(), 0, 9, QStringLiteral("10"));
        p.data.prompter().clear();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        const long long spId = w.ids().spId;
        QVERIFY2(spId > 0, qPrintable(p.data.prompter().texts().join(QLatin1Char('|'))));
        exec(s.cnDat,
             QStringLiteral("Update SP set ExcRate = 12, ExcVal = 150, ETRate = 2, ETVal = 3 "
                            "where SPId = ?"),
             {spId});
        exec(s.cnDat, QStringLiteral("Update SPDet set Add1Rate = 5 where SPId = ?"), {spId});
        exec(s.cnSet, QStringLiteral("Update DocSet set Set1 = ? where NewId = ?"),
             {postext::PositionalTextBuilder(50, ' ').put(11, '0').put(21, '0').text(),
              s.intSelNewId});

        frmSales165 off(s, 1);
        p.data.prompter().clear();
        QVERIFY(off.showSaved(spId));
        QCOMPARE(p.data.prompter().texts(),
                 (QStringList{QStringLiteral("This invoice was saved with excise duty, now your "
                                             "setting is without excise duty.\rYou must edit and "
                                             "save this invoice to correct this invoice."),
                              QStringLiteral("This entry was saved with one more column before "
                                             "taxes, and now you are not having that column. "
                                             "Therefore calculation may not be correct.")}));
        QCOMPARE(p.data.prompter().titles(),
                 (QStringList{QStringLiteral("You must resave"),
                              QStringLiteral("This was saved in different setting")}));
        for (const char* box : {"txtDutyRate", "TxtETRate", "TxtETVal"})
            QCOMPARE(off.findChild<QLineEdit*>(QString::fromLatin1(box))->text(),
                     QStringLiteral("0.00"));
        QCOMPARE(off.findChild<QLabel*>(QStringLiteral("lblExcVal"))->text(),
                 QStringLiteral("0.00"));
    }

    // A shown invoice puts its stored insurance into both insurance boxes and
    // its tax share into its box, so that leaving them while editing keeps
    // the net as saved; an invoice without a sales tax rate shows "C.S.T.".
    void aShownFooterHoldsWhatWasSaved() {
        test::Program p;
        prepare(p);
        Session& s = *p.session;
        long long spId = 0;
        {
            frmSales165 w(s, 1);
            w.show();
            test::settle();
            startBoltBillForP01(w);
            p.data.prompter().clear();
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
            spId = w.ids().spId;
            QVERIFY2(spId > 0, qPrintable(p.data.prompter().texts().join(QLatin1Char('|'))));
        }
        exec(s.cnDat, QStringLiteral("Update SP set TransIns = 25, AmtRct = 60 where SPId = ?"),
             {spId});

        frmSales165 w(s, 1);
        w.show();
        test::settle();
        QVERIFY(w.showSaved(spId));
        auto box = [&w](const char* name) {
            return w.findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        QCOMPARE(box("txtInsurence")->text(), QStringLiteral("25.00"));
        QCOMPARE(box("txtTransIns")->text(), QStringLiteral("25.00"));
        QCOMPARE(box("txtTaxOn")->text(), QStringLiteral("60.00"));
        auto* net = w.findChild<QLabel*>(QStringLiteral("LblNet"));
        const QString shownNet = net->text();
        for (const char* name : {"txtInsurence", "txtTransIns", "txtTaxOn"})
            Q_EMIT box(name)->editingFinished();
        QCOMPARE(net->text(), shownNet);
        QVERIFY(w.findChild<QRadioButton*>(QStringLiteral("optCST"))->isChecked());
    }

    // Escape asks before it drops typed work, and No keeps it. A window with
    // nothing unsaved closes at once.
    void escapeKeepsUnsavedWork() {
        test::Program p;
        prepare(p);
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        auto button = [&](const char* name) {
            return w.findChild<QPushButton*>(QString::fromLatin1(name));
        };
        auto escape = [&] {
            p.data.prompter().clear();
            QTest::keyClick(w.grid(), Qt::Key_Escape);
            test::settle();
        };
        escape();
        QVERIFY(!w.isVisible());
        QVERIFY(p.data.prompter().texts().isEmpty());

        w.show();
        QTest::mouseClick(button("CmdNew"), Qt::LeftButton);
        test::settle();
        escape();  // a new invoice with nothing typed yet
        QVERIFY(!w.isVisible());
        w.show();  // still the new invoice
        auto* party = w.findChild<QLineEdit*>(QStringLiteral("TxtParty"));
        party->setText(QStringLiteral("P01"));
        Q_EMIT party->editingFinished();
        typeInCell(w.grid(), 0, 2, QStringLiteral("steel bolt"));
        p.data.prompter().answer(MsgAnswer::No);
        escape();
        QCOMPARE(p.data.prompter().texts(), QStringList{QStringLiteral("Are you sure to Quit?")});
        QVERIFY(w.isVisible());
        QCOMPARE(w.frame()->mode(), DocMode::New);
        QCOMPARE(w.model().lineCount(), 1);

        // Half a quantity typed in a cell is unsaved work too.
        w.grid()->setFocus();
        w.grid()->placeCursor(0, 9);
        QTest::keyClick(w.grid(), '7');
        QVERIFY(w.grid()->editor());
        p.data.prompter().answer(MsgAnswer::No);
        p.data.prompter().clear();
        QTest::keyClick(w.grid()->editor(), Qt::Key_Escape);
        QCOMPARE(p.data.prompter().texts().size(), 1);
        QVERIFY(w.isVisible());

        // Saved, then opened for Edit and left unchanged: Escape closes.
        w.findChild<QDateEdit*>(QStringLiteral("DTPDate"))->setDate(QDate(2023, 5, 10));
        w.grid()->closeEditor();
        typeInCell(w.grid(), 0, 9, QStringLiteral("10"));
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QCOMPARE(w.frame()->mode(), DocMode::Showing);
        p.data.prompter().clear();
        QTest::mouseClick(button("CmdEdit"), Qt::LeftButton);
        test::settle();
        p.data.prompter().clear();
        escape();
        QVERIFY(p.data.prompter().texts().isEmpty());
        QVERIFY(!w.isVisible());
    }

    // A new bill proposes "15 EC Form" and the present times of invoice and
    // removal; a removal before the invoice is refused, the times are stored
    // as typed and shown again, and the tax total keeps two decimals. The
    // next new bill carries the excisable goods of the latest one.
    void newBillDefaultsAndTheInvoiceAndRemovalTimes() {
        test::Program p;
        prepare(p);
        Session& s = *p.session;
        frmSales165 w(s, 1);
        w.show();
        test::settle();
        auto* iss = w.findChild<QTimeEdit*>(QStringLiteral("DTPIssTime"));
        auto* rem = w.findChild<QTimeEdit*>(QStringLiteral("DTPRemTime"));
        QVERIFY(iss && rem);
        QVERIFY(iss->isVisible() && rem->isVisible());
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("CmbSTaxType"))->currentText(),
                 QStringLiteral("15 EC Form"));
        for (QTimeEdit* t : {iss, rem})
            QVERIFY2(qAbs(t->time().secsTo(QTime::currentTime())) < 120,
                     qPrintable(t->time().toString() + t->date().toString()));
        // The purchase bill buttons wait for the Trading Bill tick.
        auto* trading = w.findChild<QCheckBox*>(QStringLiteral("chkTradingBill"));
        const QList<QPushButton*> purchaseBill{
            w.findChild<QPushButton*>(QStringLiteral("cmdSelPurBill")),
            w.findChild<QPushButton*>(QStringLiteral("cmdPrnTrading"))};
        for (QPushButton* b : purchaseBill) QVERIFY(!b->isEnabled());
        auto* link = w.findChild<QPushButton*>(QStringLiteral("CmdLink"));
        QVERIFY(link->isEnabled());
        trading->setChecked(true);
        for (QPushButton* b : purchaseBill) QVERIFY(b->isEnabled());
        trading->setChecked(false);

        test::enterBolts(w, QStringLiteral("100"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblCGSTVal"))->text(),
                 QStringLiteral("1111.05"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LblTaxTotal"))->text(),
                 QStringLiteral("2222.10"));
        auto* chapter = w.findChild<QComboBox*>(QStringLiteral("cmbChptNo"));
        chapter->setEditText(QStringLiteral("7318"));
        iss->setTime(QTime(11, 30));
        rem->setTime(QTime(10, 0));
        p.data.prompter().clear();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("Time of invoice can not be greater than time of "
                                            "Removal.")});
        QCOMPARE(w.frame()->mode(), DocMode::New);
        rem->setTime(QTime(12, 45));
        p.data.prompter().clear();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        const long long spId = w.ids().spId;
        QVERIFY2(spId > 0, qPrintable(p.data.prompter().texts().join(QLatin1Char('|'))));
        QSqlQuery row(s.cnDat);
        row.prepare(QStringLiteral("Select IssTime, RemvTime, STaxType from SP where SPId = ?"));
        row.addBindValue(spId);
        QVERIFY(row.exec() && row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("11:30"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("12:45"));
        QCOMPARE(row.value(2).toInt(), 8);

        frmSales165 again(s, 1);
        QVERIFY(again.showSaved(spId));
        QCOMPARE(again.findChild<QTimeEdit*>(QStringLiteral("DTPIssTime"))->time(), QTime(11, 30));
        QCOMPARE(again.findChild<QTimeEdit*>(QStringLiteral("DTPRemTime"))->time(), QTime(12, 45));

        // The chapter heads and transports of the year's bills of every
        // kind, each once; another year's stay out. The transports are
        // offered from the window's load on.
        const auto addBill = [&](int spId, int docId, int oldId, const char* head,
                                 const char* transport) {
            exec(s.cnDat,
                 QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, TermsDelevary, "
                                "TPTName) values (?, ?, ?, ?, ?, ?)"),
                 {spId, docId, s.intSelNewId, oldId, QString::fromLatin1(head),
                  QString::fromLatin1(transport)});
        };
        addBill(9001, 228, s.intSelOldId, "7318", "VRL");
        addBill(9002, 259, s.intSelOldId, "8481", "BLUE DART");
        addBill(9004, 165, s.intSelOldId, "8481", "VRL");
        addBill(9003, 165, s.intSelOldId + 1, "9999", "GATI");
        {
            frmSales165 opened(s, 1);
            auto* transports = opened.findChild<QComboBox*>(QStringLiteral("cboTrpt"));
            QStringList offered;
            for (int i = 0; i < transports->count(); ++i) offered << transports->itemText(i);
            offered.sort();
            QCOMPARE(offered,
                     (QStringList{QString(), QStringLiteral("BLUE DART"), QStringLiteral("VRL")}));
            QCOMPARE(transports->currentText(), QString());
        }
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdCancel")), Qt::LeftButton);
        QStringList heads;
        for (int i = 0; i < chapter->count(); ++i) heads << chapter->itemText(i);
        heads.sort();
        QCOMPARE(heads, (QStringList{QStringLiteral("7318"), QStringLiteral("8481")}));
        QCOMPARE(chapter->currentText(), QString());
        QVERIFY(!link->isEnabled());  // idle: only a number can be chosen
        exec(s.cnDat, QStringLiteral("Delete from SP where SPId > 9000"));

        // The next bill keeps the goods of the latest one, their name unshown.
        exec(s.cnMst,
             QStringLiteral("Insert into ExGood (ExGoodId, ExGoodName) values (3, 'BOLTS')"));
        exec(s.cnDat, QStringLiteral("Update SP set NatRmvId = 3 where SPId = ?"), {spId});
        frmSales165 next(s, 1);
        next.show();
        test::settle();
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(next.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        auto* goods = next.findChild<QComboBox*>(QStringLiteral("CboExGood"));
        QCOMPARE(goods->property("tag").toString(), QStringLiteral("3"));
        QVERIFY(goods->currentText().isEmpty());
    }

    void kindsAndDates() {
        test::Program p;
        frmSales165 proforma(*p.session, 3);
        QVERIFY(proforma.grid()->isColumnHidden(7));
        QCOMPARE(proforma.intInvDocId, 221);
        frmSales165 w(*p.session, 1);
        QVERIFY(!w.grid()->isColumnHidden(7));
        auto* date = w.findChild<QDateEdit*>(QStringLiteral("DTPDate"));
        date->setDate(QDate(2017, 6, 30));
        QCOMPARE(w.grid()->model()->headerData(30, Qt::Horizontal).toString(),
                 QStringLiteral("TAX %"));
        QVERIFY(!w.grid()->isColumnHidden(29));
        date->setDate(QDate(2017, 7, 1));
        QCOMPARE(w.grid()->model()->headerData(31, Qt::Horizontal).toString(),
                 QStringLiteral("CGST Val"));
        QVERIFY(w.grid()->isColumnHidden(29));
    }

    // The packing and education cess captions go with the footer boxes every
    // kind hides; the packing rate box stays. A customisation row that names
    // the cess fields shows them, caption and all.
    void footerCaptionsHideWithTheirBoxes() {
        test::Program p;
        Session& s = *p.session;
        auto shown = [](frmSales165& w, const char* name) {
            auto* c = w.findChild<QWidget*>(QString::fromLatin1(name));
            return c ? std::optional<bool>(c->isVisible()) : std::nullopt;
        };
        QStringList faults;
        struct Case {
            int decide;
            bool customised;
            const char* caption;
            bool shownNow;
        };
        for (const Case& c : {Case{1, false, "lblET", false}, Case{1, false, "lblPackChrg", false},
                              Case{2, false, "lblET", false}, Case{2, false, "lblPackChrg", false},
                              Case{3, false, "lblET", false}, Case{3, false, "lblPackChrg", false},
                              Case{4, false, "lblET", false}, Case{4, false, "lblPackChrg", false},
                              Case{2, true, "lblET", true}, Case{2, true, "lblPackChrg", false}}) {
            exec(s.cnSet, QStringLiteral("Delete from FormDef2"));
            exec(s.cnSet, QStringLiteral("Delete from FormDef1"));
            if (c.customised) {
                exec(s.cnSet,
                     QStringLiteral("Insert into FormDef1 (FormDef1Id, NewId, FormName, DocId, "
                                    "FormDef1Ext) values (1, ?, 'frmSales165', 165, '')"),
                     {s.intSelNewId});
                exec(s.cnSet, QStringLiteral("Insert into FormDef2 (FormDef2Id, FormDef1Id, "
                                             "CtrlType, CtrlName, Ctrlname2, CtrlLblName, "
                                             "Required, CtrlCaption) values (1, 1, 'TXT', "
                                             "'TxtETRate', 'TxtETVal', 'lblET', 1, 'Edu.Cess.')"));
            }
            frmSales165 w(s, c.decide);
            w.show();
            test::settle();
            if (shown(w, c.caption) != c.shownNow || shown(w, "txtPackRate") != true ||
                shown(w, "TxtETRate") != c.customised)
                faults << QStringLiteral("kind %1%2: %3")
                              .arg(c.decide)
                              .arg(c.customised ? QStringLiteral(" customised") : QString(),
                                   QLatin1String(c.caption));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The customisation of the screen reaches its command buttons too: a row
    // that hides the party's envelope keeps it hidden through New and Cancel.
    void customisationHidesACommandButton() {
        test::Program p;
        Session& s = *p.session;
        exec(s.cnSet,
             QStringLiteral("Insert into FormDef1 (FormDef1Id, NewId, FormName, DocId, "
                            "FormDef1Ext) values (1, ?, 'frmSales165', 165, '')"),
             {s.intSelNewId});
        exec(s.cnSet, QStringLiteral("Insert into FormDef2 (FormDef2Id, FormDef1Id, CtrlType, "
                                     "CtrlName, Ctrlname2, CtrlLblName, Required, CtrlCaption) "
                                     "values (1, 1, 'CMD', 'cmdActEnv', '', '', 0, '')"));
        frmSales165 w(s, 1);
        w.show();
        test::settle();
        auto* envelope = w.findChild<QPushButton*>(QStringLiteral("cmdActEnv"));
        QVERIFY(envelope && !envelope->isVisible());
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        test::settle();
        QVERIFY(!envelope->isVisible());
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("cmdJSON"))->isVisible());
    }

    // A key in the CT-3 column opens "CT3 NO Selection": Down and Enter take
    // the certificate with its balance; Esc leaves the line without one.
    void ct3ColumnTakesACertificateFromThePicker() {
        test::Program p;
        prepare(p);
        exec(p.session->cnDat,
             QStringLiteral("Insert into PrdEnt (PrdEntId, PrdId, RgEntNo, RgPgNo) values (7, 1, "
                            "'C1', ''), (8, 1, '16', '120')"));
        exec(p.session->cnDat,
             QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, DocDate, "
                            "PrdQty) values (1, 7, 221, 90, '2023-04-20', 100), (2, 7, 165, 91, "
                            "'2023-05-02', 30), (3, 7, 165, 92, '2023-05-09', 20), (4, 8, 170, "
                            "93, '2023-05-03', 500)"));
        frmSales165 w(*p.session, 1);
        w.show();
        test::settle();
        startBillForP01(w);
        EntryGrid* grid = w.grid();
        typeInCell(grid, 0, 2, QStringLiteral("steel bolt"));

        auto pick = [&](std::function<void(FrmSelCT3&)> keys, Qt::Key key = Qt::Key_C) {
            bool opened = false;
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<FrmSelCT3*>(QApplication::activeModalWidget());
                if (!d) return;
                opened = d->windowTitle() == QLatin1String("CT3 NO Selection");
                QCOMPARE(d->lvwRNSel->topLevelItemCount(), 1);  // the reel is no certificate
                keys(*d);
                if (d->isVisible()) d->reject();
            });
            grid->setFocus();
            grid->placeCursor(0, 5);
            QTest::keyClick(grid, key);
            test::settle();
            return opened;
        };
        QVERIFY(pick([](FrmSelCT3& d) {
            QTest::keyClick(d.lvwRNSel, Qt::Key_Down);
            QTest::keyClick(d.lvwRNSel, Qt::Key_Return);
        }));
        QCOMPARE(grid->text(0, 5), QStringLiteral("C1"));
        QCOMPARE(grid->text(0, 6), QStringLiteral("50"));
        QCOMPARE(w.model().line(1).prdEntId, 7);
        QCOMPARE(grid->text(0, 7), QStringLiteral("1"));  // its E.R.-1 number
        // The reference comes from the picker alone: the letter opened the
        // editor empty, and what is typed there gives way to the reference;
        // an editor emptied clears it from the line.
        auto* typed = qobject_cast<QLineEdit*>(grid->editor());
        QVERIFY(typed);
        QCOMPARE(typed->text(), QString());
        QTest::keyClicks(typed, QStringLiteral("X9"));
        QTest::keyClick(typed, Qt::Key_Return);
        test::settle();
        QVERIFY(!grid->editor());
        QCOMPARE(grid->text(0, 5), QStringLiteral("C1"));
        QCOMPARE(w.model().line(1).ct3, QStringLiteral("C1"));
        QVERIFY(pick([](FrmSelCT3& d) {
            QTest::keyClick(d.lvwRNSel, Qt::Key_Down);
            QTest::keyClick(d.lvwRNSel, Qt::Key_Return);
        }));
        QVERIFY(grid->editor());
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        test::settle();
        QVERIFY(!grid->editor());
        QCOMPARE(grid->text(0, 5), QString());
        QCOMPARE(w.model().line(1).ct3, QString());
        QCOMPARE(grid->currentIndex().column(), 5);

        QVERIFY(pick([](FrmSelCT3& d) {
            QTest::keyClick(d.lvwRNSel, Qt::Key_Down);
            QTest::keyClick(d.lvwRNSel, Qt::Key_Escape);
        }));
        QCOMPARE(grid->text(0, 5), QString());
        QCOMPARE(grid->text(0, 6), QString());
        QCOMPARE(w.model().line(1).prdEntId, 0);
        QVERIFY(grid->editor());
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        test::settle();
        // Enter on the highlighted row before any was taken answers nothing.
        QVERIFY(pick([](FrmSelCT3& d) { QTest::keyClick(d.lvwRNSel, Qt::Key_Return); }));
        QCOMPARE(grid->text(0, 5), QString());
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        test::settle();
        // Space opens the editor on the reference just picked: Enter keeps it.
        QVERIFY(pick(
            [](FrmSelCT3& d) {
                QTest::keyClick(d.lvwRNSel, Qt::Key_Down);
                QTest::keyClick(d.lvwRNSel, Qt::Key_Return);
            },
            Qt::Key_Space));
        auto* spaced = qobject_cast<QLineEdit*>(grid->editor());
        QVERIFY(spaced);
        QCOMPARE(spaced->text(), QStringLiteral("C1"));
        QTest::keyClick(spaced, Qt::Key_Return);
        test::settle();
        QCOMPARE(grid->text(0, 5), QStringLiteral("C1"));
        QCOMPARE(w.model().line(1).ct3, QStringLiteral("C1"));
    }
};

HALCYRA_SCREEN_TEST(SalesInvoiceScreenTest)
#include "sales_invoice_screen_test.moc"
