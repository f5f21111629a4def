// The excise purchase voucher window offscreen, opened from the main menu:
// a line typed from the keyboard, a refused cell that Cancel and Close pass
// over, the numbering of a prefix's series, the due date both ways, and the
// supplier and manufacturer fields, and a voucher saved, found, walked,
// edited and deleted from the keyboard and the commands.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include "company_fixture.h"
#include "core/query.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "platform/doc_search_screen.h"
#include "program_fixture.h"
#include "purchase/excise_voucher.h"
#include "purchase/excise_voucher_save.h"
#include "purchase/excise_voucher_screen.h"
#include "screen_test_main.h"

using namespace hal;
using namespace hal::purchase;
using test::execRow;
using test::typeInCell;

namespace {

// Callers dereference the result at once, mostly without a check, so the name and the class W must
// both match a widget of the window.
template <class W>
W* child(QWidget* w, const char* name) {
    return test::namedChild<W>(w, name);
}
constexpr auto click = test::clickNamed;
constexpr auto leave = test::leaveWith;

}  // namespace

// Each test slot builds its own test::Program and opens the window through the menu entry
// mnuPurExTrd2. The slots that type a party or a product call prepare first; numberingAndDueDates
// does without it, since it needs no accounts and wants a year with no vouchers.
class ExciseVoucherScreenTest : public QObject {
    Q_OBJECT

    // Suppliers S01 (a manufacturer) and S02, an account of a purchase
    // group P01, an employee E01 and the product MP1 at 250 from S01.
    void prepare(Session& s) {
        // Accounts, product and rate carry the session's own NewId, while the account groups go in
        // with NewId 0.
        const int company = s.intSelNewId;
        execRow(s.cnMst,
                QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                               "ActGrpType) values (160, 0, 0, 'Suppliers', 'SUPL'), "
                               "(161, 0, 0, 'Staff', 'EMPY'), "
                               "(162, 0, 0, 'Purchases', 'PURC')"));
        // Each row holds ActId, name, group id and user code. The numbers are kept as text so that
        // one array type holds them all, and toInt turns them back when they are bound. The group
        // decides how an account is treated: supplierAndManufacturer has P01 refused by code
        // because it lies in group 162.
        const char* accounts[][4] = {{"500", "STEEL WORKS", "160", "S01"},
                                     {"501", "MEHTA TRADERS", "160", "S02"},
                                     {"502", "PURCHASE A/C", "162", "P01"},
                                     {"503", "RAMESH", "161", "E01"}};
        for (const auto& a : accounts)
            execRow(s.cnMst,
                    QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                   "ActUsrCode1) values (?, ?, 0, ?, ?, ?)"),
                    {QString::fromLatin1(a[0]).toInt(), company, QString::fromLatin1(a[1]),
                     QString::fromLatin1(a[2]).toInt(), QString::fromLatin1(a[3])});
        // MType 1 is what makes STEEL WORKS a manufacturer: supplierAndManufacturer expects it in
        // intPartyMType and expects the manufacturer field to hide. MEHTA TRADERS has 3, and for
        // it the field shows again.
        execRow(s.cnMst, QStringLiteral("Insert into ActDet (ActId, MType) values (500, 1), "
                                        "(501, 3)"));
        execRow(s.cnMst,
                QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                               "values (1, ?, 'MS PLATE', 'MP1', 0)"),
                {company});
        // The rate belongs to account 500 alone and dates from 1 April 2023. Tests that expect
        // 250.00 to appear by itself therefore choose S01 and a later voucher date; the test that
        // buys from S02 types the rate.
        execRow(s.cnMst,
                QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, "
                               "RateDate, ActId, PurRate) values (1, ?, 1, '2', '2023-04-01', 500, "
                               "250)"),
                {company});
    }

  private Q_SLOTS:
    // QtTest runs this slot once before the others, so the application object exists before a
    // window is built.
    void initTestCase() { test::ensureApplication(); }

    void aLineTypedFromTheMenuAndARefusedCellLeftByCancelAndClose() {
        test::Program p;
        prepare(*p.session);
        auto* w = p.fromMenu<FrmPurchase>(QStringLiteral("mnuPurExTrd2"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Purchase voucher excise"));
        QCOMPARE(w->LocalDocId, 1);
        QCOMPARE(w->grid()->columns(), kVoucherColumns);
        QCOMPARE(w->grid()->rows(), 1);
        QCOMPARE(w->grid()->text(0, 0), QStringLiteral("1"));

        // The prefix goes in before New, because New numbers the voucher within that prefix's
        // series. With no PV voucher yet the number is 1, and the line's EntryNo cell later reads
        // "PV 1".
        child<QLineEdit>(w, "TxtDocPrefix")->setText(QStringLiteral("PV"));
        click(w, "CmdNew");
        QVERIFY(p.data.prompter().showed(kVoucherAddQuestion));
        QCOMPARE(w->frame()->mode(), DocMode::New);
        QCOMPARE(child<QLineEdit>(w, "TxtDocNo")->text(), QStringLiteral("1"));
        // Date and supplier are both set before the product is typed, so that the rate of S01 from
        // 1 April applies to the line.
        child<QDateEdit>(w, "DTPDate")->setDate(QDate(2023, 5, 10));
        leave(child<QLineEdit>(w, "TxtParty"), QStringLiteral("s01"));
        QCOMPARE(child<QComboBox>(w, "CmbParty")->currentText(), QStringLiteral("STEEL WORKS"));

        EntryGrid* g = w->grid();
        // The code alone fills the name, the rate and the entry number, and adds an empty line
        // below, which makes two rows.
        typeInCell(g, 0, xcol::Code, QStringLiteral("MP1"));
        QCOMPARE(g->text(0, xcol::Name), QStringLiteral("MS PLATE"));
        QCOMPARE(g->text(0, xcol::Rate), QStringLiteral("250.00"));
        QCOMPARE(g->text(0, xcol::EntryNo), QStringLiteral("PV 1"));
        QCOMPARE(g->rows(), 2);
        typeInCell(g, 0, xcol::Qty, QStringLiteral("4"));
        QCOMPARE(g->currentIndex().column(), int(xcol::Unit));
        // 4 x 250 gives 1000.00 in Amount, while TotAmount shows the same figure without decimals
        // as 1000. The texts are compared exactly, so a change of format fails here too.
        typeInCell(g, 0, xcol::Rate, QStringLiteral("250"));
        QCOMPARE(g->text(0, xcol::Amount), QStringLiteral("1000.00"));
        QCOMPARE(g->text(0, xcol::TotAmount), QStringLiteral("1000"));

        // A quantity of 0 keeps the editor open; Cancel still clears.
        g->setFocus();
        g->placeCursor(0, xcol::Qty);
        QTest::keyClicks(g, QStringLiteral("0"));
        // Typing on the grid opens the editor, so it can be fetched only after the key. Once
        // Return is sent, the grid is asked again for its editor instead of trusting this pointer.
        QWidget* editor = g->editor();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(g->editor());
        // The refused 0 is not written to the cell, which still holds the 4 from before.
        QCOMPARE(g->text(0, xcol::Qty), QStringLiteral("4"));
        // Cancel is clicked while the refused editor is still open. It must get past it, return
        // the frame to Idle and bring the grid back to its one empty row.
        click(w, "CmdCancel");
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(g->rows(), 1);

        // A second click opens a second window; Close closes it even with a
        // refused cell.
        auto* second = p.fromMenu<FrmPurchase>(QStringLiteral("mnuPurExTrd2"));
        // The menu must give a new window and not bring the first one forward, hence the
        // comparison with w.
        QVERIFY(second && second != w);
        click(second, "CmdNew");
        second->grid()->setFocus();
        second->grid()->placeCursor(0, xcol::Qty);
        QTest::keyClicks(second->grid(), QStringLiteral("5"));  // no product yet
        QVERIFY(p.data.prompter().showed(kSelectProductFirst));
        // Closing may delete the window or only hide it. QPointer turns null on deletion where a
        // plain pointer would dangle, and QTRY_VERIFY keeps the event loop running so that a
        // deferred deletion can happen.
        QPointer<FrmPurchase> gone(second);
        click(second, "CmdClose");
        QTRY_VERIFY(gone.isNull() || !gone->isVisible());
    }

    // Enter on Page No., the last cell of a line, goes on to the code of the
    // next line, so that the next product typed starts a new line instead of
    // taking the place of the one just typed.
    void enterAfterThePageGoesToTheNextLine() {
        test::Program p;
        prepare(*p.session);
        auto* w = p.fromMenu<FrmPurchase>(QStringLiteral("mnuPurExTrd2"));
        QVERIFY(w);
        child<QLineEdit>(w, "TxtDocPrefix")->setText(QStringLiteral("PV"));
        click(w, "CmdNew");
        child<QDateEdit>(w, "DTPDate")->setDate(QDate(2023, 5, 10));
        leave(child<QLineEdit>(w, "TxtParty"), QStringLiteral("s01"));
        EntryGrid* g = w->grid();
        typeInCell(g, 0, xcol::Code, QStringLiteral("MP1"));
        typeInCell(g, 0, xcol::Qty, QStringLiteral("4"));
        // The two texts are typed one after the other from EntryNo: 7 goes there and Enter moves
        // on to PageNo, which takes 12. Enter on that one must land on the Code cell of row 1.
        g->placeCursor(0, xcol::EntryNo);
        test::typeAtCursor(g, {QStringLiteral("7"), QStringLiteral("12")});
        QVERIFY(g->hasFocus());
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), int(xcol::Code));
        QCOMPARE(g->text(0, xcol::PageNo), QStringLiteral("12"));

        // No row is named here: the text goes wherever the cursor was left. Had it stayed on row
        // 0, the first line's quantity, total and page would not survive the checks that follow.
        test::typeAtCursor(g, {QStringLiteral("MP1")});
        QCOMPARE(g->text(0, xcol::Qty), QStringLiteral("4"));
        QCOMPARE(g->text(0, xcol::TotAmount), QStringLiteral("1000"));
        QCOMPARE(g->text(0, xcol::PageNo), QStringLiteral("12"));
        QCOMPARE(g->text(1, xcol::Name), QStringLiteral("MS PLATE"));
        // Two filled lines and the empty one after them.
        QCOMPARE(g->rows(), 3);
        // The first line gives 1000.00 and the second adds 250.00, the price of one unit, although
        // no quantity was typed for it.
        QCOMPARE(child<QLabel>(w, "LblGross")->text(), QStringLiteral("1250.00"));
    }

    // An emptied product picker: Enter clears the line's product and stays
    // on the name; leaving it for another control takes the line out.
    void anEmptiedProductPickerOnEnterAndOnLeaving() {
        test::Program p;
        prepare(*p.session);
        auto* w = p.fromMenu<FrmPurchase>(QStringLiteral("mnuPurExTrd2"));
        QVERIFY(w);
        click(w, "CmdNew");
        child<QDateEdit>(w, "DTPDate")->setDate(QDate(2023, 5, 10));
        leave(child<QLineEdit>(w, "TxtParty"), QStringLiteral("s01"));
        EntryGrid* g = w->grid();
        // Opens the product picker on the Name cell with Space, empties its text and leaves it by
        // the given key. The popup is hidden first so that it does not take the key. The lambda
        // returns nothing because QVERIFY leaves its function by a bare return.
        const auto emptyPicker = [&](int row, Qt::Key key) {
            // Keyboard focus works only in the active window, and the key below is sent to
            // whatever widget holds the focus.
            QApplication::setActiveWindow(g->window());
            g->setFocus();
            g->placeCursor(row, xcol::Name);
            QTest::keyClick(g, Qt::Key_Space);
            auto* picker = qobject_cast<QComboBox*>(g->editor());
            QVERIFY(picker);
            picker->hidePopup();
            picker->setEditText(QString());
            picker->setFocus();
            QTest::keyClick(QApplication::focusWidget(), key);
            test::settle();
        };
        typeInCell(g, 0, xcol::Code, QStringLiteral("MP1"));
        QCOMPARE(g->rows(), 2);

        // With Return the line itself stays, so there are still two rows, but the PrdId cell must
        // empty together with name and code; otherwise the blank line would still point to the
        // product.
        emptyPicker(0, Qt::Key_Return);
        QCOMPARE(g->rows(), 2);
        QVERIFY(g->text(0, xcol::Name).isEmpty());
        QVERIFY(g->text(0, xcol::Code).isEmpty());
        QVERIFY(g->text(0, xcol::PrdId).isEmpty());
        QCOMPARE(g->currentIndex().column(), int(xcol::Name));

        // Choosing by name fills in the code, the reverse of typing the code, and puts 250.00 back
        // in the total, so that the drop to 0.00 after Tab means something.
        typeInCell(g, 0, xcol::Name, QStringLiteral("MS PLATE"));
        QCOMPARE(g->text(0, xcol::Code), QStringLiteral("MP1"));
        QCOMPARE(child<QLabel>(w, "LblGross")->text(), QStringLiteral("250.00"));
        emptyPicker(0, Qt::Key_Tab);
        QCOMPARE(g->rows(), 1);
        QVERIFY(g->text(0, xcol::Name).isEmpty());
        QCOMPARE(child<QLabel>(w, "LblGross")->text(), QStringLiteral("0.00"));
    }

    // The tax type's list opens on the line's own type whatever the key; a
    // line of no type opens on the entry chosen last, none after Cancel.
    void theTaxTypeListOpensOnTheTypeChosenLast() {
        test::Program p;
        prepare(*p.session);
        auto* w = p.fromMenu<FrmPurchase>(QStringLiteral("mnuPurExTrd2"));
        QVERIFY(w);
        EntryGrid* g = w->grid();
        // Makes two lines of the same product, neither with a tax type. Row 1 can be typed in
        // because filling row 0 adds it.
        const auto startVoucher = [&] {
            click(w, "CmdNew");
            child<QDateEdit>(w, "DTPDate")->setDate(QDate(2023, 5, 10));
            leave(child<QLineEdit>(w, "TxtParty"), QStringLiteral("s01"));
            typeInCell(g, 0, xcol::Code, QStringLiteral("MP1"));
            typeInCell(g, 1, xcol::Code, QStringLiteral("MP1"));
        };
        // The list as a key opens it, and the line's type after Enter on it
        // (an empty text: the entry the list opened on).
        const auto pick = [&](int row, const QString& text) {
            QApplication::setActiveWindow(g->window());
            g->setFocus();
            g->placeCursor(row, xcol::TaxType);
            QTest::keyClicks(g, QStringLiteral("x"));
            auto* picker = qobject_cast<QComboBox*>(g->editor());
            // The lambda returns a text, so QVERIFY cannot be used in it; a list that fails to
            // open shows up as a mismatch in the caller's QCOMPARE.
            if (!picker) return QStringLiteral("(no list)");
            picker->hidePopup();
            // Read before setEditText replaces it, since this is the entry the list opened on.
            const QString opened = picker->currentText();
            if (!text.isEmpty()) picker->setEditText(text);
            QTest::keyClick(picker, Qt::Key_Return);
            test::settle();
            // The answer reads opened>type/code. "CST>URD/11" means that the list opened on CST
            // and that the line ended with type URD and code 11.
            return opened + u'>' + g->text(row, xcol::TaxType) + u'/' + g->text(row, xcol::TaxCode);
        };
        startVoucher();
        // Nothing has been chosen yet, so the list opens blank and Enter leaves the line without a
        // type, with code 0.
        QCOMPARE(pick(0, {}), QStringLiteral(">/0"));
        QCOMPARE(pick(0, QStringLiteral("CST")), QStringLiteral(">CST/2"));
        // Row 1 has no type of its own and opens on CST, the choice just made on row 0; Enter
        // alone then takes it.
        QCOMPARE(pick(1, {}), QStringLiteral("CST>CST/2"));
        QCOMPARE(pick(0, QStringLiteral("URD")), QStringLiteral("CST>URD/11"));
        // URD was chosen last, on row 0, yet row 1 opens on CST because a line's own type goes
        // before the last choice.
        QCOMPARE(pick(1, {}), QStringLiteral("CST>CST/2"));
        // Cancel must also forget the last choice, or the new voucher's first line would open on
        // CST.
        click(w, "CmdCancel");
        startVoucher();
        QCOMPARE(pick(0, {}), QStringLiteral(">/0"));
    }

    void savedFoundWalkedEditedAndDeleted() {
        test::Program p;
        Session& s = *p.session;
        prepare(s);
        // Postings for this voucher type are defined from 1 April 2023, before the voucher's date
        // of 10 May. This is the one test here that saves.
        test::definePostings(s, {kVoucherDocId}, QDate(2023, 4, 1));
        ScriptedPrompter& said = p.data.prompter();
        // Gives the first column of the first row as a whole number, or -1 when there is no row,
        // so that an empty result cannot pass for a count of 0.
        auto count = [&](const char* sql) {
            QSqlQuery q = runQuery(s.cnDat, QString::fromLatin1(sql));
            return q.next() ? q.value(0).toLongLong() : -1;
        };
        auto* w = p.fromMenu<FrmPurchase>(QStringLiteral("mnuPurExTrd2"));
        QVERIFY(w);
        child<QLineEdit>(w, "TxtDocPrefix")->setText(QStringLiteral("PV"));
        click(w, "CmdNew");
        child<QDateEdit>(w, "DTPDate")->setDate(QDate(2023, 5, 10));
        leave(child<QLineEdit>(w, "TxtParty"), QStringLiteral("S02"));
        EntryGrid* g = w->grid();
        typeInCell(g, 0, xcol::Code, QStringLiteral("MP1"));
        typeInCell(g, 0, xcol::Qty, QStringLiteral("4"));
        typeInCell(g, 0, xcol::Rate, QStringLiteral("250"));
        QCOMPARE(child<QLabel>(w, "LblGross")->text(), QStringLiteral("1000.00"));

        // The footer follows what is typed, key by key.
        auto* discRate = child<QLineEdit>(w, "TxtDiscRate");
        // 10 percent of the gross 1000.00 is 100.00, which leaves 900.00 net. Both are checked
        // before the field is left, so the footer must recalculate on each key.
        discRate->setFocus();
        QTest::keyClicks(discRate, QStringLiteral("10"));
        QCOMPARE(child<QLineEdit>(w, "TxtDiscVal")->text(), QStringLiteral("100.00"));
        QCOMPARE(child<QLabel>(w, "LblNet")->text(), QStringLiteral("900.00"));
        QTest::keyClicks(discRate, QStringLiteral("x"));  // no letters in a figure
        QCOMPARE(discRate->text(), QStringLiteral("10"));

        // Earlier messages are dropped so that the next check sees only those of the save. It must
        // show none, and if it does, their texts are printed with the failure.
        said.clear();
        click(w, "CmdSave");
        QVERIFY2(said.shown().isEmpty(), qPrintable(said.texts().join('|')));
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(g->rows(), 1);
        QCOMPARE(count("Select count(*) from SP where DocId = 1"), 1LL);
        QCOMPARE(count("Select count(*) from PrdEntDet where DocId = 1"), 1LL);

        // Search finds it, with the supplier as its party.
        QTimer::singleShot(0, [] {
            // This runs inside the search dialog's own event loop. The dialog is modal and holds
            // up the click on CmdSearch until it closes, so the timer has to be set before that
            // click.
            auto* search = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
            QVERIFY(search);
            QCOMPARE(search->lvwDoc->topLevelItemCount(), 1);
            search->lvwDoc->setCurrentItem(search->lvwDoc->topLevelItem(0));
            search->cmdOk->click();
        });
        click(w, "CmdSearch");
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(child<QLineEdit>(w, "TxtDocNo")->text(), QStringLiteral("1"));
        QCOMPARE(child<QComboBox>(w, "CmbParty")->currentText(), QStringLiteral("MEHTA TRADERS"));
        QCOMPARE(g->text(0, xcol::Name), QStringLiteral("MS PLATE"));
        QCOMPARE(child<QLabel>(w, "LblNet")->text(), QStringLiteral("900.00"));

        // The series of one voucher: next says it is the last.
        said.clear();
        click(w, "cmdUp");
        click(w, "cmdUp");
        QVERIFY(said.showed(QStringLiteral("Last Bill of the series")));

        // Edit: header and footer; the series arrows are off.
        click(w, "CmdEdit");
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
        QVERIFY(!child<QPushButton>(w, "cmdUp")->isEnabled());
        // The present rate is selected so that the 4 replaces it. Tax is taken after the discount:
        // 4 percent of 900.00 is 36.00, giving 936.00.
        auto* vat = child<QLineEdit>(w, "TxtSTaxRate");
        vat->setFocus();
        vat->selectAll();
        QTest::keyClicks(vat, QStringLiteral("4"));
        QCOMPARE(child<QLabel>(w, "LblNet")->text(), QStringLiteral("936.00"));
        click(w, "CmdSave");
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // Saving an edit must replace the line, not add a second one. The amount is multiplied by
        // 100 because count returns whole numbers: 936.00 is compared as 93600 and no decimals are
        // lost.
        QCOMPARE(count("Select count(*) from SPDet"), 1LL);
        QCOMPARE(count("Select DocAmt * 100 from File1"), 93600LL);

        // Delete, asked and answered Yes.
        leave(child<QLineEdit>(w, "TxtDocNo"), QStringLiteral("1"));
        // Leaving the number field with 1 in it has loaded the saved voucher again, so that Delete
        // has one to act on.
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        said.clear();
        // The answer is lined up before the click, because the question is asked while the click
        // is still being handled.
        said.answer(MsgAnswer::Yes);
        click(w, "CmdDelete");
        QVERIFY(said.showed(kVoucherDeleteQuestion));
        QCOMPARE(count("Select count(*) from SP"), 0LL);
        QCOMPARE(count("Select count(*) from PrdEntDet"), 0LL);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
    }

    void numberingAndDueDates() {
        test::Program p;
        Session& s = *p.session;
        auto* w = p.fromMenu<FrmPurchase>(QStringLiteral("mnuPurExTrd2"));
        QVERIFY(w);
        // The prefix is captioned as the sales invoice's: "Doc" over "Prefix".
        QCOMPARE(child<QLabel>(w, "lblPrefix")->text(), QStringLiteral("Doc Prefix"));
        for (const char* name : {"TxtDocPrefix", "TxtBillNo"})
            QCOMPARE(child<QLineEdit>(w, name)->maxLength(), 20);
        // Without a voucher the totals are blank.
        auto totalsBlank = [w] {
            // Blank means no text at all, so "0.00" would fail. It is checked on the freshly
            // opened window and again after Cancel.
            for (const char* name : {"LblGross", "LblNet", "LblExAmt", "lblSubTot2"})
                if (!child<QLabel>(w, name)->text().isEmpty()) return false;
            return true;
        };
        QVERIFY(totalsBlank());
        // An empty year: no prefix, number 1.
        QCOMPARE(child<QLineEdit>(w, "TxtDocPrefix")->text(), QString());
        click(w, "CmdNew");
        QCOMPARE(child<QLineEdit>(w, "TxtDocNo")->text(), QStringLiteral("1"));

        auto* date = child<QDateEdit>(w, "DTPDate");
        auto* dueDays = child<QLineEdit>(w, "TxtDueDays");
        auto* dueDate = child<QDateEdit>(w, "DTPDueDate");
        date->setDate(QDate(2023, 4, 1));
        dueDays->setText(QStringLiteral("10"));
        // Days and date follow each other: 1 April plus 10 days is 11 April. Setting 25 March, a
        // date before the voucher's, is accepted and gives -7 days.
        QCOMPARE(dueDate->date(), QDate(2023, 4, 11));
        dueDate->setDate(QDate(2023, 3, 25));
        QCOMPARE(dueDays->text(), QStringLiteral("-7"));
        dueDays->setText(QStringLiteral("99999999"));
        // So many days run far past the last date the field can hold, so the due date stops at its
        // maximum.
        QCOMPARE(dueDate->date(), dueDate->maximumDate());
        // Letters never go into the due days; Tab leaves them.
        dueDays->setText(QStringLiteral("5"));
        dueDays->setFocus();
        QTest::keyClicks(dueDays, QStringLiteral("x"));
        QCOMPARE(dueDays->text(), QStringLiteral("5"));
        QVERIFY(dueDays->hasFocus());
        QTest::keyClick(dueDays, Qt::Key_Tab);
        QVERIFY(!dueDays->hasFocus());
        click(w, "CmdCancel");
        QVERIFY(totalsBlank());

        // pv, " PV " and Pv are one series; the latest voucher's prefix (of
        // two of one date, the later one) is proposed.
        execRow(
            s.cnDat,
            QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate) "
                           "values (1, 1, ?, ?, 'pv', 4, '2023-05-01'), "
                           "(2, 1, ?, ?, ' PV ', 7, '2023-05-02'), "
                           "(3, 1, ?, ?, 'AB', 9, '2023-05-02'), "
                           "(4, 170, ?, ?, 'PV', 50, '2023-06-01')"),
            {s.intSelNewId, s.intSelOldId, s.intSelNewId, s.intSelOldId, s.intSelNewId,
             s.intSelOldId, s.intSelNewId, s.intSelOldId});
        // The rows went straight into the table, and Cancel makes the window look for a prefix
        // again. Vouchers 2 and 3 share the latest date, 2 May, and 3 wins with AB. Voucher 4 is
        // later still but has DocId 170, so it does not count.
        click(w, "CmdCancel");
        QCOMPARE(child<QLineEdit>(w, "TxtDocPrefix")->text(), QStringLiteral("AB"));
        child<QLineEdit>(w, "TxtDocPrefix")->setText(QStringLiteral("Pv"));
        click(w, "CmdNew");
        // The series of Pv holds numbers 4 and 7, so the next is 8. The 9 belongs to AB and the 50
        // to another DocId; counting them would give 10 or 51.
        QCOMPARE(child<QLineEdit>(w, "TxtDocNo")->text(), QStringLiteral("8"));
    }

    void supplierAndManufacturer() {
        test::Program p;
        prepare(*p.session);
        auto* w = p.fromMenu<FrmPurchase>(QStringLiteral("mnuPurExTrd2"));
        QVERIFY(w);
        click(w, "CmdNew");
        auto* code = child<QLineEdit>(w, "TxtParty");
        auto* name = child<QComboBox>(w, "CmbParty");
        ScriptedPrompter& said = p.data.prompter();

        // An account of a purchase group, by code: refused and the name emptied.
        name->setEditText(QStringLiteral("SOMETHING"));
        said.clear();
        leave(code, QStringLiteral("P01"));
        QVERIFY(said.showed(QStringLiteral("There is no party with this code.")));
        QCOMPARE(name->currentText(), QString());
        // The code field's tag property carries the ActId of the chosen party: empty after a
        // refusal, 503 once RAMESH is taken below.
        QCOMPARE(code->property("tag").toString(), QString());

        // An employee: refused by code, taken by name.
        said.clear();
        leave(code, QStringLiteral("E01"));
        QVERIFY(said.showed(QStringLiteral("There is no party with this code.")));
        name->setEditText(QStringLiteral("ramesh"));
        // setEditText does not emit editingFinished, so the signal is sent by hand to stand for
        // leaving the field. The name is typed in small letters and must still match RAMESH.
        Q_EMIT name->lineEdit()->editingFinished();
        test::settle();
        QCOMPARE(code->text(), QStringLiteral("E01"));
        QCOMPARE(code->property("tag").toLongLong(), 503LL);

        // A manufacturer by name hides the manufacturer and relabels the party.
        name->setEditText(QStringLiteral("STEEL WORKS"));
        Q_EMIT name->lineEdit()->editingFinished();
        test::settle();
        QCOMPARE(w->model().intPartyMType, 1);
        // isHidden reports the widget's own state, whether or not its window is on screen.
        QVERIFY(child<QComboBox>(w, "cmbMfr")->isHidden());
        QCOMPARE(child<QLabel>(w, "lblSupplier")->text(), QStringLiteral("Manufr"));
        name->setEditText(QStringLiteral("MEHTA TRADERS"));
        Q_EMIT name->lineEdit()->editingFinished();
        test::settle();
        QVERIFY(!child<QComboBox>(w, "cmbMfr")->isHidden());
        QCOMPARE(child<QLabel>(w, "lblSupplier")->text(), QStringLiteral("Supplier"));

        // The manufacturer by name; a name of no account is offered to the
        // account master.
        auto* maker = child<QComboBox>(w, "cmbMfr");
        maker->setEditText(QStringLiteral("steel works"));
        Q_EMIT maker->lineEdit()->editingFinished();
        test::settle();
        QCOMPARE(child<QLineEdit>(w, "txtMfrCode")->text(), QStringLiteral("S01"));
        said.clear();
        // Answering No declines the offer to add the name; here the question itself is what is
        // tested.
        said.answer(MsgAnswer::No);
        maker->setEditText(QStringLiteral("NOBODY"));
        Q_EMIT maker->lineEdit()->editingFinished();
        test::settle();
        QVERIFY(said.showed(QStringLiteral(
            "There is no manufacturer with this name.\n Do you want to add new one?")));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it on the
// next line.
HALCYRA_SCREEN_TEST(ExciseVoucherScreenTest)
#include "excise_voucher_screen_test.moc"
