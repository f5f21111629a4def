// The purchase order window offscreen, opened from its menu item: a new
// order begun with a vendor by code and cancelled, the vendor's and the
// date's messages, the number question, a stored order shown with its
// products' decimals and its delete refused while a schedule names it, and
// lines loaded from pending links with the footer that a save offers; lines
// typed with their gates, products by code and by name and the chain; the
// rate update opened from data management.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "datamgmt/data_management_screen.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "links/link_pickers_screen.h"
#include "orders/order_kind.h"
#include "orders/order_picker_screen.h"
#include "orders/order_screen.h"
#include "orders/receipt_rates.h"
#include "orders/receipt_rates_screen.h"
#include "platform/entry_grid.h"
#include "platform/prompter.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;
using namespace hal::orders;

// A named namespace: the folder's screen tests compile in batches.
namespace purchase_order_screen_test {

// Binds the values to the question marks by position, so their order must follow the column list.
// QVERIFY2 returns from this helper only: after a failed statement the slot is marked failed but
// still runs on, and later comparisons may fail as a consequence.
void run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// The table name is spliced in because a name cannot be bound as a value; pass only literals. The
// cast makes the result match the 0LL and 2LL the slots compare it with, as QCOMPARE needs both
// sides of one type.
long long rowsOf(const QSqlDatabase& db, const QString& table) {
    return static_cast<long long>(shownRead(appPrompter(), [&](WriteResult& told) {
        return GetSqlNumber(db, QStringLiteral("Select Count(*) from %1").arg(table), {}, told);
    }));
}

// A vendor, two products (one without decimals of its own) and a unit.
void addVendorAndProducts(const Session& s) {
    // The slots rely on these fixed ids and codes: account 200 is reached by typing V200, product
    // 7 by SR1 and product 8 by B1. Changing one here means changing the order, link and rate rows
    // that name it.
    run(s.cnMst,
        QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, ActUsrCode1) "
                       "values (200, ?, 0, 'STEEL MILL', 4, 'V200')"),
        {s.intSelNewId});
    run(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitsName) values (3, 'KG')"));
    // The PrdExt1 texts make the two products show differently. The rod's quantity and rate read
    // 1.000 and 100.0000, the bolt's 1.00 and 40.00, so a test can tell whether a cell was
    // formatted for its own product.
    run(s.cnMst,
        QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdExt1) "
                       "values (7, ?, 'STEEL ROD', 'SR1', 3, '0134'), (8, ?, 'BOLT', 'B1', 3, "
                       "'NN')"),
        {s.intSelNewId, s.intSelNewId});
}

// The company's entry form of "Purchase &Order" is this window.
OrderWindow* openFromMenu(test::Program& p) {
    // The row has to exist before the menu item is triggered. Rows that the window reads while
    // opening, such as stored orders, must also be inserted before this call. Callers check the
    // result for null.
    run(p.session->cnSet,
        QStringLiteral("Insert into FormDef (NewId, OldId, MenuName, FormName) values (?, ?, "
                       "'mnuPurOrd1', 'frmPO')"),
        {p.session->intSelNewId, p.session->intSelOldId});
    return p.fromMenu<OrderWindow>(QStringLiteral("mnuPO2"));
}

// The vendor's and the general dated rates of the rod, the general rate of
// the bolt, the rod's duty, cesses, VAT and CST, and duty computed from its
// rates ("0" in the ninth place of the purchase order's settings).
void addRatesAndTaxes(const Session& s) {
    // The dates and accounts are chosen so that each wrong pick gives another number. For the rod
    // on 1 June 2023, the general rate is 90, the vendor's rate in force is 100, and the vendor's
    // rate from July is 120. The bolt has only a general rate, 40.
    run(s.cnMst,
        QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                       "ActId, PurRate, SalRate) values (1, ?, 7, '1', '2023-04-01', 0, 90, 150), "
                       "(2, ?, 7, '2', '2023-04-01', 200, 100, 160), (3, ?, 7, '2', '2023-07-01', "
                       "200, 120, 170), (4, ?, 8, '1', '2023-04-01', 0, 40, 50)"),
        {s.intSelNewId, s.intSelNewId, s.intSelNewId, s.intSelNewId});
    // Counts up inside the braced list, whose items are evaluated from left to right, so the five
    // rows get the keys 1 to 5.
    int id = 0;
    for (const auto& [taxId, rate] :
         QList<std::pair<int, double>>{{1, 10}, {7, 2}, {8, 1}, {2, 4}, {3, 2}})
        run(s.cnMst,
            QStringLiteral("Insert into PrdTax (PrdTaxId, NewId, LocId, PrdId, PrdTaxDate, TaxId, "
                           "PrdTaxRate) values (?, ?, 0, 7, '2023-04-01', ?, ?)"),
            {++id, s.intSelNewId, taxId, rate});
    run(s.cnSet,
        QStringLiteral("Insert into DocSet (DocSetId, LocId, NewId, DocId, ERPDocType, Set1) "
                       "values (1, 0, ?, 2, '2', '000000000')"),
        {s.intSelNewId});
}

// A key on a cell of the line grid.
void keyOnCell(EntryGrid* g, int row, int column) {
    // The key goes to the grid itself, which decides by the cursor's cell whether an editor opens
    // or a message is shown. Callers therefore look at editor() or at the prompter afterwards.
    g->setFocus();
    g->placeCursor(row, column);
    QTest::keyClick(g, Qt::Key_Space);
}

// A list cell given a text, then Enter.
void pickInCell(EntryGrid* g, int row, int column, const QString& text) {
    // Opens the cell's list with a key first, so a cell whose gate refuses has no list and fails
    // the check below. That check leaves only this helper, and the calling slot goes on. A refused
    // text can leave the editor open, which the caller then closes.
    keyOnCell(g, row, column);
    auto* list = qobject_cast<QComboBox*>(g->editor());
    QVERIFY(list);
    list->setEditText(text);
    QTest::keyClick(list, Qt::Key_Return);
    test::settle();
}

// Returns the cells in the order the columns are named, so one comparison covers a whole line and
// a failure is reported at the first cell that differs.
QStringList rowCells(EntryGrid* g, int row, std::initializer_list<int> columns) {
    QStringList out;
    for (int c : columns) out << g->text(row, c);
    return out;
}

// Looks through all descendants by object name and gives null when none matches. Callers use the
// result unchecked, so a renamed button crashes the test instead of failing a comparison.
QPushButton* button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Setting the text from code does not emit editingFinished, so the signal is sent by hand. The
// window's checks for the box hang on it, and without it the text would just stand there unread.
void leave(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->setText(text);
    Q_EMIT box->editingFinished();
}

// Each private slot is run as a test of its own and builds its own Program. The same ids are
// inserted again from slot to slot, which works only while no rows carry over between programs.
class PurchaseOrderScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Walks one window through its states in order: idle, new, refused save, cancelled. The steps
    // depend on each other, because the vendor and date checks need the order begun by CmdNew.
    void newOrderWithAVendorByCodeAndCancelled() {
        test::Program p;
        addVendorAndProducts(*p.session);
        auto* w = openFromMenu(p);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Purchase Order"));
        QVERIFY(!w->TxtCustomer->isVisible());
        QVERIFY(w->chkSus->isVisible());
        QVERIFY(!w->chkSus->isEnabled());
        ScriptedPrompter& prompter = p.data.prompter();

        // No to the number question with no order on screen empties both boxes.
        prompter.clear();
        // Answers are queued before the step that asks for them, and after the clear, so that
        // texts() afterwards holds this step's messages alone.
        prompter.answer(MsgAnswer::No);
        leave(w->TxtDocPrefix, QStringLiteral("PO"));
        leave(w->TxtDocNo, QStringLiteral("5"));
        // The whole list is compared, so this also proves that two boxes left one after the other
        // raise one question, not two.
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Do you want to add new Sales Order?")});
        QCOMPARE(w->TxtDocPrefix->text(), QString());
        QCOMPARE(w->TxtDocNo->text(), QString());
        // So does Search, before its picker opens.
        button(w, "CmdSearch")->setFocus();
        w->TxtDocPrefix->setText(QStringLiteral("PO"));
        w->TxtDocNo->setText(QStringLiteral("8"));
        // The handler is set up before the click, because a picker that holds the click until it
        // closes would leave nothing to cancel it.
        test::whenShown<OrderPickerDialog>(
            [](OrderPickerDialog* picker) { picker->cmdCancel->click(); });
        button(w, "CmdSearch")->click();
        test::settle();
        QCOMPARE(w->TxtDocNo->text(), QString());
        QCOMPARE(w->orderId(), 0LL);

        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::New);
        // "Suspend this PO" stays off while the order is typed.
        QVERIFY(!w->chkSus->isEnabled());
        prompter.clear();
        leave(w->TxtParty, QStringLiteral("ZZ"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no vendor with this code.")});
        prompter.clear();
        // An unknown name asks a question where an unknown code only tells, so this step needs an
        // answer queued and the one before did not.
        prompter.answer(MsgAnswer::No);
        w->CboParty->setEditText(QStringLiteral("NO SUCH MILL"));
        // The signal comes from the combo box's inner line edit, as a QComboBox has no
        // editingFinished of its own.
        Q_EMIT w->CboParty->lineEdit()->editingFinished();
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no vendor with this name.\n Do you want to "
                                            "add new one?")});
        // Empties the refused name so that the vendor found by code below must fill the box
        // itself.
        w->CboParty->setEditText(QString());
        prompter.clear();
        leave(w->TxtParty, QStringLiteral("V200"));
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("STEEL MILL"));
        QCOMPARE(w->CboType->currentText(), QString());
        QVERIFY(!w->ChOpen->isChecked());

        // A date before the year becomes its first day.
        const QDate first = p.session->dtFinYrFr;
        w->DTPOrder->setDate(first.addDays(-17));
        // Leaving the date for another box fits it.
        QApplication::setActiveWindow(w->window());
        // An open popup would take the Tab key meant for the date box. The window also has to be
        // active, as set just above, for its boxes to get and lose the focus.
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        w->DTPOrder->setFocus(Qt::TabFocusReason);
        test::settle();
        // Cleared after the box has gained the focus and before Tab, so the one message checked
        // below belongs to leaving the box and not to setting the date or entering it.
        prompter.clear();
        QTest::keyClick(w->DTPOrder, Qt::Key_Tab);
        test::settle();
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Date is ealier than the selected financial year. ") +
                             first.toString(QStringLiteral("dd-MM-yyyy")) +
                             QStringLiteral(" will be assigned.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validation message")});
        QCOMPARE(w->DTPOrder->date(), first);

        // Save without lines is refused; Cancel writes nothing.
        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Enter atleast one product.")});
        // The refused save has left the order in typing, so Cancel still has something to end. The
        // count then shows that neither step stored a header.
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(rowsOf(p.session->cnDat, QStringLiteral("SPOrd")), 0LL);
    }

    void storedOrderShownAndItsDeleteRefusedWhileScheduled() {
        test::Program p;
        const Session& s = *p.session;
        addVendorAndProducts(s);
        // The second order is a sales order dated thirty days later. If the prefix were taken from
        // the newest order of any kind it would read SO, so the PO checked below shows that only
        // purchase orders count.
        run(s.cnDat,
            QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, "
                           "DocDate, SttsId, OrdIsOpen, ActId, OrdType) values (1, 'PO', 4, ?, "
                           "?, 2, ?, '1', '2', 200, '2'), (2, 'SO', 1, ?, ?, 1, ?, '1', '2', "
                           "200, '1')"),
            {s.intSelNewId, s.intSelOldId, s.dtFinYrFr, s.intSelNewId, s.intSelOldId,
             s.dtFinYrFr.addDays(30)});
        // The two lines differ on purpose: the bolt has no duty kind and no tax, the rod has both.
        // The third line belongs to the sales order and must not show up in the totals.
        run(s.cnDat,
            QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, UnitId, "
                           "Rate, PrdExt3, STax1Rate, STax1Val, DRemark) values (1, 1, 1, 8, 10, "
                           "3, 12.5, '', 0, 0, 'first lot'), (2, 1, 2, 7, 2, 3, 50, '10', 4, 4, "
                           "''), (3, 2, 1, 7, 1, 3, 1, '1', 0, 0, '')"));
        auto* w = openFromMenu(p);
        QVERIFY(w);
        // The prefix proposed is the newest purchase order's.
        QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("PO"));
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.clear();
        // The prefix already stands in its box, so the number alone completes the key. A number
        // that exists loads its order without the question a missing one raises.
        leave(w->TxtDocNo, QStringLiteral("4"));
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        QCOMPARE(w->orderId(), 1LL);
        QCOMPARE(w->TxtParty->text(), QStringLiteral("V200"));
        QCOMPARE(w->CboType->currentText(), QStringLiteral("SC"));
        EntryGrid* g = w->grid();
        // Column 4 is the quantity and column 5 the rate, with two decimals for the bolt. Columns
        // 11 and 18 hold the duty kind and the tax kind, which stay empty for this line.
        QCOMPARE(g->text(0, 4), QStringLiteral("10.00"));
        QCOMPARE(g->text(0, 5), QStringLiteral("12.50"));
        QCOMPARE(g->text(0, 11), QString());
        QCOMPARE(g->text(0, 18), QString());
        QCOMPARE(g->text(0, 30), QStringLiteral("first lot"));
        QCOMPARE(g->text(1, 4), QStringLiteral("2.000"));
        QCOMPARE(g->text(1, 11), QStringLiteral("Excise"));
        QCOMPARE(g->text(1, 18), QStringLiteral("VAT"));
        QCOMPARE(w->lblTotQty->text(), QStringLiteral("12"));
        // The bolt gives 10 x 12.50 = 125.00, the rod 2 x 50 = 100.00 plus its stored tax of 4.00,
        // together 229.00.
        QCOMPARE(w->LblNetAmt->text(), QStringLiteral("229.00"));
        QCOMPARE(w->LblNetAmt1->text(), QStringLiteral("229.00"));

        // An amendment row holds nothing back; a schedule refuses the delete.
        run(s.cnDat, QStringLiteral("Insert into SPOA (SPOAId, SPOrdId, DocId) values (1, 1, 2)"));
        run(s.cnDat,
            QStringLiteral("Insert into SPOrdSch (SPOrdSchId, SPOrdId, DocId) values (1, 1, 2)"));
        prompter.clear();
        QTest::mouseClick(button(w, "CmdDelete"), Qt::LeftButton);
        // Two boxes appear, and the refusal is the second. The count of 2 further down includes
        // the sales order, so a delete that went through would leave 1.
        QCOMPARE(prompter.shown().size(), 2);
        QCOMPARE(prompter.shown()[1].text,
                 QStringLiteral("Can't Delete. Schedule is defined for this order."));
        QCOMPARE(prompter.shown()[1].icon, MsgIcon::Critical);
        QCOMPARE(rowsOf(s.cnDat, QStringLiteral("SPOrd")), 2LL);
    }

    void linesFromPendingLinksCarryTheirNetIntoTheSave() {
        test::Program p;
        const Session& s = *p.session;
        addVendorAndProducts(s);
        const QDate day = s.dtFinYrFr.addDays(10);
        // Links documents of type 9, id 30, to purchase orders, type 2, id 2. The pending rows
        // below name this definition and the same vendor as the order.
        run(s.cnMst,
            QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                           "DocType2, DocId2) values (5, ?, 'INDENT TO PO', '9', 30, '2', 2)"),
            {s.intSelNewId});
        run(s.cnDat,
            QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                           "TrnId, DocId, DocPref, DocNo, DocDate, ActId) values (1, ?, ?, 5, "
                           "'9', 30, 30, 'IN', 3, ?, 200)"),
            {s.intSelNewId, s.intSelOldId, day});
        // The rod comes without a rate and the bolt with one, to show both cases: the first is
        // loaded at a rate of 1, the second keeps its 80.
        run(s.cnDat,
            QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty, Rate, "
                           "Amt) values (1, 1, 1, 7, 5, 0, 0), (2, 1, 2, 8, 2, 80, 160)"));
        auto* w = openFromMenu(p);
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        // Five days after the pending document, so the order is not dated before what it is linked
        // to.
        w->DTPOrder->setDate(day.addDays(5));
        leave(w->TxtParty, QStringLiteral("V200"));
        // Both handlers are set before CmdLink is clicked, because that click leads through the
        // two dialogs in turn. Each closes its dialog when the list is empty, so missing data
        // fails a comparison instead of leaving the test waiting.
        test::whenShown<frmSearchLink>([](frmSearchLink* search) {
            if (search->lvwDoc->topLevelItemCount() == 0) return search->cmdCancel->click();
            search->lvwDoc->setCurrentItem(search->lvwDoc->topLevelItem(0));
            search->cmdOk->click();
        });
        // Stays at -1 if the second dialog never opens and becomes 0 if it opens empty, so the
        // failed comparison tells the two apart. The handler holds it by reference, so it must
        // outlive the dialogs.
        int offered = -1;
        test::whenShown<frmPrdOrdSel>([&offered](frmPrdOrdSel* picker) {
            offered = picker->LvwLnkNew2->topLevelItemCount();
            if (offered == 0) return picker->cmdClose->click();
            picker->chkSelectAll->setChecked(true);
            picker->cmdDone->click();
        });
        prompter.clear();
        QTest::mouseClick(w->CmdLink, Qt::LeftButton);
        test::settle();
        QCOMPARE(offered, 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("Purchase Order  (Linked)"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->TxtJW));
        QVERIFY(!w->ChOpen->isEnabled());
        EntryGrid* g = w->grid();
        QCOMPARE(g->text(0, 5), QStringLiteral("1.0000"));
        QCOMPARE(g->text(0, 4), QStringLiteral("5.000"));
        QCOMPARE(g->text(0, 3), QStringLiteral("KG"));
        QCOMPARE(g->text(1, 5), QStringLiteral("80.00"));
        QCOMPARE(g->text(1, 12), QStringLiteral("0.00"));
        // 5 x 1 for the rod and 2 x 80 for the bolt make 165.00. No tax rows are added in this
        // slot, so nothing comes on top.
        QCOMPARE(w->LblNetAmt->text(), QStringLiteral("165.00"));

        // Job work keeps its apostrophe and every character past thirty.
        const QString jobWork = QStringLiteral("O'Neil job: forty characters of work");
        w->TxtJW->setText(jobWork);
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        // The where clause is part of the check: the order itself must be stored with an amount of
        // 0, or no row is found and the text differs. The net of 165 is looked for in LnkTrn1
        // instead.
        QCOMPARE(
            shownRead(prompter,
                      [&](WriteResult& told) {
                          return GetSqlText(
                              s.cnDat,
                              QStringLiteral("Select SttsId || '/' || IdMark1 from SPOrd where "
                                             "DocAmt = 0"),
                              {}, told);
                      }),
            QStringLiteral("2/") + jobWork);
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(
                                   s.cnDat, QStringLiteral("Select DocAmt from LnkTrn1"), {}, told);
                           }),
                 165.0);
        QCOMPARE(rowsOf(s.cnDat, QStringLiteral("LnkTrn3")), 2LL);
    }

    void linesTypedWithTheirGatesProductsAndChain() {
        test::Program p;
        const Session& s = *p.session;
        addVendorAndProducts(s);
        addRatesAndTaxes(s);
        auto* w = openFromMenu(p);
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        // The date and the vendor are set before any product is typed, because a line takes its
        // rate for both at the moment its product is found.
        w->DTPOrder->setDate(QDate(2023, 6, 1));
        leave(w->TxtParty, QStringLiteral("V200"));
        EntryGrid* g = w->grid();
        QVERIFY(w->TxtETVal->isReadOnly());

        prompter.clear();
        // Column 3 is the unit. The gate answers with a message and opens no editor, so an empty
        // line can only be started from its product.
        keyOnCell(g, 0, 3);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please select the product first.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validation message")});
        QVERIFY(!g->editor());

        // By code: the vendor's purchase rate in force on the order's date,
        // the product's decimals, every rate and the chain with both cesses.
        prompter.clear();
        test::typeInCell(g, 0, 1, QStringLiteral("sr1"));
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        // Traced for one rod at 100: duty 10% is 10.00, the cesses are 2% and 1% of that duty,
        // 0.20 and 0.10, VAT is 4% of 110.30, so 4.41, and the total is 114.71. The code cell
        // keeps the small letters as typed.
        QCOMPARE(rowCells(g, 0, {1, 2, 3, 4, 5, 12, 13, 15, 17, 18, 19, 20, 21}),
                 QStringList({"sr1", "STEEL ROD", "KG", "1.000", "100.0000", "10.00", "10.00",
                              "0.20", "0.10", "VAT", "4.00", "4.41", "114.71"}));
        // A finished product line brings a new empty line after it, here the second row.
        QCOMPARE(g->rows(), 2);
        QCOMPARE(w->TxtETRate->text(), QStringLiteral("2.00"));
        QCOMPARE(w->TxtETVal->text(), QStringLiteral("0.20"));
        QVERIFY(!w->TxtETVal->isReadOnly());

        prompter.clear();
        test::typeInCell(g, 1, 1, QStringLiteral("zz"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no product with this code!")});
        // An unknown code keeps its editor open for another try, so the test closes it before
        // moving to another cell.
        QVERIFY(g->editor());
        g->closeEditor();

        // By name with Enter, then by name leaving the list: the general
        // rate of a product the vendor has none for.
        prompter.clear();
        pickInCell(g, 1, 2, QStringLiteral("bolt"));
        keyOnCell(g, 2, 2);
        auto* list = qobject_cast<QComboBox*>(g->editor());
        QVERIFY(list);
        list->setEditText(QStringLiteral("BOLT"));
        // Moving the focus out of the grid has to commit the name just as Enter does. The loop
        // below expects the same cells from both ways, including the code filled in from the
        // product.
        w->TxtJW->setFocus();
        test::settle();
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        for (int r : {1, 2})
            QCOMPARE(rowCells(g, r, {1, 4, 5, 21}), QStringList({"B1", "1.00", "40.00", "40.00"}));
        QCOMPARE(g->rows(), 4);
        // The bolts carry no cess, and adding them does not disturb the rate that the rod put in
        // the footer.
        QCOMPARE(w->TxtETRate->text(), QStringLiteral("2.00"));

        prompter.clear();
        pickInCell(g, 3, 2, QStringLiteral("NOPE"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("The following product not found in master.\nNOPE")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Informative message")});
        g->closeEditor();

        // A quantity runs the chain; the duty kind and the tax kind.
        test::typeInCell(g, 0, 4, QStringLiteral("2"));
        // Traced for two rods: 200.00, duty 20.00, cesses 0.40 and 0.20, VAT 4% of 220.60 = 8.82,
        // total 229.42.
        QCOMPARE(rowCells(g, 0, {4, 6, 13, 15, 17, 20, 21}),
                 QStringList({"2.000", "200.00", "20.00", "0.40", "0.20", "8.82", "229.42"}));
        pickInCell(g, 0, 11, QStringLiteral("ST"));
        // Column 29 is hidden in this grid and holds a code for the duty kind. It must follow the
        // choice made in column 11, and it is checked again after the lists are reopened.
        QCOMPARE(g->text(0, 29), QStringLiteral("1"));
        pickInCell(g, 0, 18, QStringLiteral("CST"));
        // CST is 2% of the same 220.60, again 4.41, which only happens to equal the VAT on one
        // rod. The total is 225.01, and with the two bolts at 40.00 the net is 305.01.
        QCOMPARE(rowCells(g, 0, {18, 19, 20, 21}), QStringList({"CST", "2.00", "4.41", "225.01"}));
        QCOMPARE(w->LblNetAmt->text(), QStringLiteral("305.01"));
        // A letter opens either list on the line's own kind, empty when it
        // has none, and not on the letter; Enter keeps that kind.
        struct KindCell {
            int row, column;
            QString own;
        };
        // The letter E also begins Excise, a kind that column 11 can show. A list that took the
        // letter as a search would move away from ST, and Enter would then store the wrong kind.
        for (const KindCell& c :
             {KindCell{0, 11, "ST"}, KindCell{0, 18, "CST"}, KindCell{1, 11, ""}}) {
            g->setFocus();
            g->placeCursor(c.row, c.column);
            QTest::keyClick(g, Qt::Key_E);
            auto* kinds = qobject_cast<QComboBox*>(g->editor());
            QVERIFY(kinds);
            QCOMPARE(kinds->currentText(), c.own);
            QTest::keyClick(kinds, Qt::Key_Return);
            test::settle();
            QCOMPARE(g->text(c.row, c.column), c.own);
        }
        QCOMPARE(g->text(0, 29), QStringLiteral("1"));

        prompter.clear();
        // The cells are set directly to stage what each gate refuses: a rate without quantity,
        // then a tax rate without tax kind. Each is put back afterwards, since the steps below
        // need whole lines.
        g->setText(1, 4, QStringLiteral("0"));
        keyOnCell(g, 1, 5);
        g->setText(1, 4, QStringLiteral("1.00"));
        g->setText(1, 18, QString());
        keyOnCell(g, 1, 19);
        QCOMPARE(prompter.texts(),
                 QStringList({"Please enter quantity of product.", "Please select Tax Type"}));
        QVERIFY(!g->editor());
        g->setText(1, 18, QStringLiteral("VAT"));

        // An emptied code removes its line; the numbers stay 1 to n.
        test::typeInCell(g, 0, 1, QString());
        QCOMPARE(g->rows(), 3);
        QCOMPARE(rowCells(g, 0, {0, 1}), QStringList({"1", "B1"}));
        QCOMPARE(rowCells(g, 2, {0, 1}), QStringList({"3", ""}));
        QVERIFY(w->TxtETVal->isReadOnly());

        // Open quantities, then every line by the chain again.
        w->ChOpen->setChecked(true);
        // An open order has no fixed quantity, so the cell shows a word, the amounts drop to zero
        // and the quantity cannot be edited. Clearing the box must bring back the quantity of 1.00
        // and its amount.
        QCOMPARE(rowCells(g, 0, {4, 6, 21}), QStringList({"Open", "0.00", "0.00"}));
        keyOnCell(g, 0, 4);
        QVERIFY(!g->editor());
        w->ChOpen->setChecked(false);
        QCOMPARE(rowCells(g, 1, {4, 6, 21}), QStringList({"1.00", "40.00", "40.00"}));

        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        // The grid still has three rows, but the empty last one is not stored.
        QCOMPARE(rowsOf(s.cnDat, QStringLiteral("SPOrdDet")), 2LL);
    }

    // 33 columns, each title over its own column; Enter on a line's remark
    // goes on to the first column of the next line.
    void lineGridTitlesAndEnterOnTheRemark() {
        test::Program p;
        addVendorAndProducts(*p.session);
        auto* w = openFromMenu(p);
        QVERIFY(w);
        EntryGrid* g = w->grid();
        QCOMPARE(g->columns(), 33);
        // Titles are read by column number from the header, so a title shifted by one column fails
        // here even if every text is present.
        const auto title = [g](int c) {
            return g->model()->headerData(c, Qt::Horizontal).toString();
        };
        QCOMPARE(title(13), QStringLiteral("ED Val"));
        QCOMPARE(title(21), QStringLiteral("Total Amount"));
        QCOMPARE(title(30), QStringLiteral("Remark"));
        // From column 22 on, only the remark may be seen. A column counts as hidden when it is
        // flagged so or has no width, as either keeps it from view.
        for (int c = 22; c < 33; ++c)
            QCOMPARE(g->isColumnHidden(c) || g->columnWidth(c) == 0, c != 30);
        QVERIFY(g->columnWidth(30) > g->columnWidth(18));

        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        leave(w->TxtParty, QStringLiteral("V200"));
        // The product line must come first: it creates the empty second row that the cursor is to
        // reach after the remark.
        test::typeInCell(g, 0, 1, QStringLiteral("SR1"));
        test::typeInCell(g, 0, 30, QStringLiteral("urgent"));
        QCOMPARE(g->text(0, 30), QStringLiteral("urgent"));
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), 1);
        // The same move once more from the cell itself, where Enter confirms no newly typed text.
        // Column 1 is the first one typed in, as column 0 holds the line number.
        g->placeCursor(0, 30);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), 1);
    }

    void rateUpdateOpenedFromDataManagement() {
        test::Program p;
        const Session& s = *p.session;
        ScriptedPrompter& prompter = p.data.prompter();
        auto* launcher = p.fromMenu<FrmData>(QStringLiteral("mnuDatMng1"));
        QVERIFY(launcher);
        auto* five = launcher->findChild<QPushButton*>(QStringLiteral("w"));
        QVERIFY(five);
        QCOMPARE(five->text(), QStringLiteral("&5. Update rates in GRN from PO"));
        five->click();
        test::settle();
        QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
        QVERIFY(sub);
        // The cast gives null if the button opened some other window, so the check below it covers
        // the kind of window as well.
        auto* w = qobject_cast<FrmUpdateRateGRN*>(sub->widget());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Update Rate in GRN Non"));
        QCOMPARE(w->lblHead->text(), kRateFromOrderHeading);
        QVERIFY(!w->optGRNNonRet->isChecked() && !w->optRPRD->isChecked());
        QVERIFY(!w->ProgUpdate->isVisible() && !w->ProgressBar1->isVisible());

        // The receipt and the order share the vendor and the rod, and the order is nine days
        // older. Their rates, 1 and 42, are far enough apart to show whether the order's rate was
        // copied. The rows are added after the window has opened, so the update has to read them
        // when clicked.
        run(s.cnDat,
            QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate, "
                           "Act1Id) values (1, ?, ?, 125, 'G', 1, '2023-05-10', 200)"),
            {s.intSelNewId, s.intSelOldId});
        run(s.cnDat, QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate) "
                                    "values (1, 1, 1, 7, 2, 1)"));
        run(s.cnDat,
            QStringLiteral("Insert into SPOrd (SPOrdId, NewId, OldId, DocId, DocPref, DocNo, "
                           "DocDate, ActId) values (1, ?, ?, 2, 'PO', 1, '2023-05-01', 200)"),
            {s.intSelNewId, s.intSelOldId});
        run(s.cnDat, QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, "
                                    "Rate) values (1, 1, 1, 7, 5, 42)"));
        prompter.clear();
        // With neither option chosen the click must do nothing, and say nothing; the rate is read
        // back to prove it.
        w->cmdUpdate->click();
        QVERIFY(prompter.texts().isEmpty());
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(
                                   s.cnDat, QStringLiteral("Select Rate from SPDet"), {}, told);
                           }),
                 1.0);

        w->optGRNNonRet->setChecked(true);
        w->cmdUpdate->click();
        // Nothing has been cleared since the first click, so the single message also confirms that
        // the first click was silent.
        QCOMPARE(prompter.texts(), QStringList{kRateFromOrderDone});
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(
                                   s.cnDat, QStringLiteral("Select Rate from SPDet"), {}, told);
                           }),
                 42.0);
        QVERIFY(!w->ProgUpdate->isVisible());
        // The bar is hidden again after the run but keeps its range, which here is 1 for the one
        // receipt with its one line.
        QCOMPARE(w->ProgUpdate->maximum(), 1);

        // No receipt from production: no message.
        prompter.clear();
        w->optRPRD->setChecked(true);
        w->cmdUpdate->click();
        QVERIFY(prompter.texts().isEmpty());
    }
};

}  // namespace purchase_order_screen_test

using purchase_order_screen_test::PurchaseOrderScreenTest;
// The class is named without its namespace here, hence the using declaration. The moc output is
// included at the end because a Q_OBJECT class defined in a source file needs it compiled together
// with that class.
HALCYRA_SCREEN_TEST(PurchaseOrderScreenTest)
#include "purchase_order_screen_test.moc"
