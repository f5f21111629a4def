// The excise trading sales invoice window offscreen, opened from the main
// menu: one window however often it is chosen, a new invoice numbered and
// its party taken by code, a line typed from the keyboard with its gates,
// editor keys and row check, the supplier behind a line, a customer's sales
// order copied into header and footer, the sales tax type by its code, the
// line's register entry taken in the picker, and the invoice saved, found
// again and handed to the excise bill dialog.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimeEdit>

#include "platform/doc_search_screen.h"
#include "printing/document_print_screen.h"
#include "stock/prd_no_qty_screen.h"

#include "company_fixture.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "program_fixture.h"
#include "sales/excise_invoice.h"
#include "sales/excise_invoice_lookups.h"
#include "sales/excise_invoice_screen.h"
#include "sales/invoice_save.h"
#include "screen_test_main.h"
#include "trade/excise_window_screen.h"

using namespace hal;
using namespace hal::sales;
using test::execRow;
using test::typeInCell;

namespace {

template <class W>
W* child(QWidget* w, const char* name) {
    return test::namedChild<W>(w, name);
}
constexpr auto click = test::clickNamed;
constexpr auto leave = test::leaveWith;

}  // namespace

class ExciseInvoiceScreenTest : public QObject {
    Q_OBJECT

    // Customer C01 and supplier S01, the product MP1 without a sales rate,
    // a purchase voucher of S01 with bill B-17 bringing 20 of MP1 in under
    // register entry 12, page 3, with 100 of MP1 in stock, and the sales
    // order SO 4 of C01.
    void prepare(Session& s) {
        const int company = s.intSelNewId;
        execRow(s.cnMst, QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, "
                                        "ActGrpName, ActGrpType) values (160, 0, 0, 'Parties', "
                                        "'CUST')"));
        execRow(s.cnMst,
                QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                               "ActUsrCode1) values (500, ?, 0, 'ACME RETAIL', 160, 'C01'), "
                               "(501, ?, 0, 'STEEL WORKS', 160, 'S01')"),
                {company, company});
        execRow(s.cnMst,
                QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                               "values (1, ?, 'MS PLATE', 'MP1', 0)"),
                {company});
        execRow(s.cnDat,
                QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, Act2Id, BillNo, "
                               "BillDate, DocDate, UpStk) values (70, ?, ?, 1, 501, 'B-17', "
                               "'2017-04-05', '2023-04-05', '1')"),
                {company, s.intSelOldId});
        execRow(s.cnDat, QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, "
                                        "ExRate, ExPUnit) values (700, 70, 1, 1, 20, 10, 4)"));
        execRow(s.cnDat, QStringLiteral("Insert into PrdEnt (PrdEntId, PrdId, RgEntNo, RgPgNo) "
                                        "values (7, 1, '12', '3')"));
        execRow(s.cnDat, QStringLiteral(
                             "Insert into PrdEntDet (PrdEntDetId, PrdEntId, DocId, SPId, SPDetId, "
                             "DocDate, PrdQty) values (1, 7, 1, 70, 700, '2023-04-05', 20)"));
        execRow(s.cnDat,
                QStringLiteral("Insert into SF1 (SF1Id, NewId, OldId, DocId, DocDate) values (1, "
                               "?, ?, 125, '2023-04-05')"),
                {company, s.intSelOldId});
        execRow(s.cnDat, QStringLiteral("Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty) values "
                                        "(1, 1, 1, 1, 100)"));
        execRow(s.cnDat,
                QStringLiteral("Insert into SPOrd (SPOrdId, NewId, OldId, DocId, DocPref, DocNo, "
                               "ActId, DocDate, OrderNo, OrderDate, DiscRate, DiscVal, STaxRate, "
                               "STaxVal) values (9, ?, ?, 1, 'SO', 4, 500, '2023-05-02', "
                               "'PO-88', '2023-04-28', 10, 0, 12.5, 0)"),
                {company, s.intSelOldId});
        execRow(s.cnDat, QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, "
                                        "Qty) values (1, 9, 1, 1, 3)"));
    }

  private Q_SLOTS:
    void initTestCase() { test::ensureApplication(); }

    void oneWindowNumberedWithItsPartyAndALineTyped() {
        test::Program p;
        prepare(*p.session);
        ScriptedPrompter& said = p.data.prompter();
        auto* w = p.fromMenu<FrmSales>(QStringLiteral("mnuSalExTrd2"));
        QVERIFY(w);
        QCOMPARE(p.fromMenu<FrmSales>(QStringLiteral("mnuSalExTrd2")), w);
        QCOMPARE(p.window->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sales Invoice"));
        // "Invoice No && Date" shows one ampersand.
        auto* invCaption = w->findChild<QLabel*>(QStringLiteral("lblInvDateCaption"));
        QVERIFY(invCaption);
        QLabel shown(QStringLiteral("Invoice No & Date"));
        shown.setFont(invCaption->font());
        QCOMPARE(invCaption->sizeHint().width(), shown.sizeHint().width());
        EntryGrid* g = w->grid();
        QCOMPARE(g->columns(), kExciseInvoiceColumns);
        for (int c = scol::PrdId; c < kExciseInvoiceColumns; ++c) QVERIFY(g->isColumnHidden(c));
        QCOMPARE(child<QComboBox>(w, "CmbSalesTaxType")->currentText(), QStringLiteral("Taxable"));
        // The header's limited boxes, and the times of issue and removal
        // after their dates in the Tab order.
        for (const char* name : {"TxtDocPrefix", "TxtOrdNo", "TxtDcNo"})
            QCOMPARE(child<QLineEdit>(w, name)->maxLength(), 20);
        QCOMPARE(child<QTimeEdit>(w, "DTPIsuTime")->displayFormat(), QStringLiteral("hh:mm"));
        const QStringList dated = {QStringLiteral("DTPLRDate"),  QStringLiteral("DTPIsuDate"),
                                   QStringLiteral("DTPIsuTime"), QStringLiteral("DTPRemDate"),
                                   QStringLiteral("DTPRemTime"), QStringLiteral("txtRmk")};
        QStringList inTabOrder;
        QWidget* tab = child<QWidget>(w, "DTPLRDate");
        for (int i = 0; i < 200 && inTabOrder.size() < dated.size(); ++i) {
            if (dated.contains(tab->objectName()) && !inTabOrder.contains(tab->objectName()))
                inTabOrder << tab->objectName();
            tab = tab->nextInFocusChain();
        }
        QCOMPARE(inTabOrder, dated);
        // An empty series says so with the information icon.
        said.clear();
        click(w, "cmdUp");
        QCOMPARE(said.texts(), QStringList{QStringLiteral("No records")});
        QCOMPARE(said.shown().value(0).title, QStringLiteral("Search Bill"));
        QCOMPARE(said.shown().value(0).icon, MsgIcon::Information);

        click(w, "CmdNew");
        QVERIFY(said.showed(kAddNewBillQuestion));
        QCOMPARE(w->frame()->mode(), DocMode::New);
        QCOMPARE(child<QLineEdit>(w, "TxtDocNo")->text(), QStringLiteral("1"));
        child<QDateEdit>(w, "DTPDate")->setDate(QDate(2023, 5, 10));
        leave(child<QLineEdit>(w, "TxtParty"), QStringLiteral("c01"));
        QCOMPARE(child<QComboBox>(w, "CmbParty")->currentText(), QStringLiteral("ACME RETAIL"));
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->text(0, scol::Sr), QStringLiteral("1"));

        // The entry row takes no quantity before its product.
        said.clear();
        g->setFocus();
        g->placeCursor(0, scol::Qty);
        QTest::keyClick(g, Qt::Key_5);
        QVERIFY(!g->editor());
        QCOMPARE(said.texts(), QStringList{QStringLiteral("Please select the product first.")});

        // The product by its code; its register entry chosen in the picker.
        bool picked = false;
        QStringList whilePicking;
        test::whenShown<frmPrdNoQty>([&](frmPrdNoQty* d) {
            picked = true;
            whilePicking = QStringList{g->text(0, scol::Name), g->text(0, scol::Qty),
                                       QString::number(g->rows()), g->text(1, scol::Sr)};
            d->cmdOk_Click();
        });
        typeInCell(g, 0, scol::Code, QStringLiteral("MP1"));
        QVERIFY(picked);
        // While the picker is open the grid shows the line as it stands: the
        // product, its first quantity and the new entry row under it.
        QCOMPARE(whilePicking, (QStringList{QStringLiteral("MS PLATE"), QStringLiteral("1"),
                                            QStringLiteral("2"), QStringLiteral("2")}));
        QCOMPARE(g->text(0, scol::Name), QStringLiteral("MS PLATE"));
        QCOMPARE(g->text(0, scol::EntryNo), QStringLiteral("12"));
        QCOMPARE(g->text(0, scol::Qty), QStringLiteral("20"));
        QCOMPARE(w->model().text(1, scol::PurchaseSPId), QStringLiteral("70"));
        QCOMPARE(g->text(0, scol::Value), QStringLiteral("0.00"));
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->text(1, scol::Sr), QStringLiteral("2"));

        // Leaving a line worth nothing brings the cursor back.
        said.clear();
        g->setFocus();
        g->placeCursor(0, scol::Qty);
        QTest::keyClick(g, Qt::Key_Down);
        test::settle();
        QCOMPARE(said.texts(), QStringList{kInvoiceRowAmountNotZero});
        QCOMPARE(g->currentIndex().row(), 0);

        // 5 on Qty opens the editor with 5; Enter stores 5.00 and moves on.
        g->placeCursor(0, scol::Qty);
        QTest::keyClick(g, Qt::Key_5);
        auto* editor = qobject_cast<QLineEdit*>(g->editor());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Return);
        test::settle();
        QCOMPARE(g->text(0, scol::Qty), QStringLiteral("5.00"));
        QCOMPARE(g->currentIndex().column(), int(scol::Unit));
        typeInCell(g, 0, scol::Rate, QStringLiteral("12.5"));
        QCOMPARE(g->text(0, scol::Rate), QStringLiteral("12.50"));
        QCOMPARE(g->text(0, scol::Value), QStringLiteral("62.50"));
        // Backspace opens the editor with the cell's text less its last
        // character.
        g->placeCursor(0, scol::Rate);
        QTest::keyClick(g, Qt::Key_Backspace);
        editor = qobject_cast<QLineEdit*>(g->editor());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("12.5"));
        g->closeEditor();
        typeInCell(g, 0, scol::TaxPct, QStringLiteral("4"));
        QCOMPARE(g->text(0, scol::Net), QStringLiteral("65.00"));
        QCOMPARE(child<QLabel>(w, "LblGross")->text(), QStringLiteral("65.00"));
        QCOMPARE(child<QLabel>(w, "LblNet")->text(), QStringLiteral("65.00"));

        // The supplier behind a line's register entry; none on the entry row.
        w->model().setText(1, scol::PurchaseSPId, QStringLiteral("70"));
        g->placeCursor(0, scol::Code);
        w->DispSupplier();
        QCOMPARE(child<QLabel>(w, "lblSupp")->text(), QStringLiteral("STEEL WORKS"));
        QCOMPARE(child<QLabel>(w, "lblInvDate")->text(), QStringLiteral("B-17 - 05-04-2017"));
        g->placeCursor(1, scol::Code);
        w->DispSupplier();
        QVERIFY(child<QLabel>(w, "lblSupp")->text().isEmpty());
        QVERIFY(child<QLabel>(w, "lblInvDate")->text().isEmpty());

        // The customer's order: header and footer copied, the lines kept.
        said.clear();
        leave(child<QLineEdit>(w, "TxtOrdNo"), QStringLiteral("so4"));
        QVERIFY(said.shown().isEmpty());
        QCOMPARE(child<QLineEdit>(w, "TxtOrdNo")->property("tag").toString(), QStringLiteral("9"));
        QCOMPARE(child<QLabel>(w, "lblCustPONo")->text(), QStringLiteral("PO-88  : 28-04-2023"));
        QCOMPARE(child<QDateEdit>(w, "DTPOrdDate")->date(), QDate(2023, 5, 2));
        QCOMPARE(child<QLineEdit>(w, "TxtDiscRate")->text(), QStringLiteral("10.00"));
        QCOMPARE(child<QLineEdit>(w, "TxtDiscVal")->text(), QStringLiteral("6.50"));
        QCOMPARE(child<QLineEdit>(w, "TxtSTaxRate")->text(), QStringLiteral("12.50"));
        QCOMPARE(child<QLineEdit>(w, "TxtSTaxVal")->text(), QStringLiteral("7.31"));
        QCOMPARE(g->rows(), 2);

        // The footer follows what is typed, key by key.
        auto* freightRate = child<QLineEdit>(w, "TxtAORate");
        freightRate->setFocus();
        QTest::keyClicks(freightRate, QStringLiteral("2"));
        QCOMPARE(child<QLineEdit>(w, "TxtAOVal")->text(), QStringLiteral("1.17"));
        QCOMPARE(child<QLabel>(w, "LblNet")->text(), QStringLiteral("66.98"));
        QCOMPARE(g->text(0, scol::Qty), QStringLiteral("5.00"));

        // The sales tax type goes by its code.
        w->showSalesTaxType(10);
        QCOMPARE(child<QComboBox>(w, "CmbSalesTaxType")->currentText(), QStringLiteral("URD"));
        w->showSalesTaxType(1);
        QCOMPARE(child<QComboBox>(w, "CmbSalesTaxType")->currentText(), QStringLiteral("Taxable"));
        QCOMPARE(w->salesTaxType(), 1);

        // Saved with its issue from entry 12: the window back to idle.
        test::definePostings(*p.session, {kExciseInvoiceDocId}, QDate(2023, 4, 1));
        child<QDateEdit>(w, "DTPDueDate")->setDate(QDate(2023, 5, 10));
        said.clear();
        click(w, "CmdSave");
        QVERIFY2(said.shown().isEmpty(), qPrintable(said.texts().join('|')));
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(g->rows(), 1);
        QSqlQuery saved =
            runQuery(p.session->cnDat, QStringLiteral("Select S.SPId, D.PrdQty from SP S Join "
                                                      "PrdEntDet D On D.SPId = S.SPId where "
                                                      "S.DocId = 2 And D.PrdEntId = 7"));
        QVERIFY(saved.next());
        const long long spId = saved.value(0).toLongLong();
        QCOMPARE(saved.value(1).toDouble(), 5.0);

        // Search finds it again; Print opens the excise bill dialog.
        test::whenShown<frmSearchDoc>([](frmSearchDoc* d) { d->cmdOk->click(); });
        click(w, "CmdSearch");
        QCOMPARE(w->lngTrnId, spId);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        // Shown, the customer's order reads as it did when it was typed.
        QVERIFY2(said.shown().isEmpty(), qPrintable(said.texts().join('|')));
        QCOMPARE(child<QLabel>(w, "lblCustPONo")->text(), QStringLiteral("PO-88  : 28-04-2023"));
        QCOMPARE(g->text(0, scol::Qty), QStringLiteral("5.00"));
        QCOMPARE(w->model().text(1, scol::EntryQty), QStringLiteral("20"));
        // Shown, the first line names its supplier and purchase bill.
        QCOMPARE(child<QLabel>(w, "lblSupp")->text(), QStringLiteral("STEEL WORKS"));
        QCOMPARE(child<QLabel>(w, "lblInvDate")->text(), QStringLiteral("B-17 - 05-04-2017"));
        QString dialog;
        test::whenShown<RptPrnBill>([&](RptPrnBill* d) {
            dialog = d->windowTitle();
            d->reject();
        });
        click(w, "cmdPrint");
        QCOMPARE(dialog, QStringLiteral("Sales Bill/Invoice Report"));
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
    }

    // Enter through Page No., the last cell of a line, goes on to the code of
    // the next line, so that the next product typed starts a new line instead
    // of taking the place of the one just typed.
    void enterAfterThePageGoesToTheNextLine() {
        test::Program p;
        prepare(*p.session);
        auto* w = p.fromMenu<FrmSales>(QStringLiteral("mnuSalExTrd2"));
        QVERIFY(w);
        click(w, "CmdNew");
        child<QDateEdit>(w, "DTPDate")->setDate(QDate(2023, 5, 10));
        leave(child<QLineEdit>(w, "TxtParty"), QStringLiteral("c01"));
        EntryGrid* g = w->grid();
        test::whenShown<frmPrdNoQty>([](frmPrdNoQty* d) { d->cmdOk_Click(); });
        typeInCell(g, 0, scol::Code, QStringLiteral("MP1"));
        typeInCell(g, 0, scol::Qty, QStringLiteral("5"));
        g->placeCursor(0, scol::Rate);
        // The rate, then Enter over the cells up to Page No. and past it.
        QStringList cells{QStringLiteral("12.5")};
        for (int c = scol::Value; c <= scol::PageNo; ++c) cells << QString();
        test::typeAtCursor(g, cells);
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), int(scol::Code));
        QCOMPARE(g->text(0, scol::Value), QStringLiteral("62.50"));
        const QString gross = child<QLabel>(w, "LblGross")->text();

        // The same product again is refused as one on another line: the
        // line typed stands as it was.
        ScriptedPrompter& said = p.data.prompter();
        said.clear();
        test::typeAtCursor(g, {QStringLiteral("MP1")});
        QCOMPARE(said.texts(), QStringList{QStringLiteral("This product is already selected!")});
        QVERIFY(g->editor());
        QCOMPARE(g->currentIndex().row(), 1);
        g->closeEditor();
        QCOMPARE(g->text(0, scol::Name), QStringLiteral("MS PLATE"));
        QCOMPARE(g->text(0, scol::Qty), QStringLiteral("5.00"));
        QCOMPARE(g->text(0, scol::Value), QStringLiteral("62.50"));
        QCOMPARE(child<QLabel>(w, "LblGross")->text(), gross);
    }

    // The product by name: Enter takes it and moves on, a product another
    // line holds leaves the line as it was; leaving the picker for another
    // control keeps it on such a product and takes an emptied line out.
    void theProductByNameOnEnterAndOnLeaving() {
        test::Program p;
        prepare(*p.session);
        ScriptedPrompter& said = p.data.prompter();
        auto* w = p.fromMenu<FrmSales>(QStringLiteral("mnuSalExTrd2"));
        QVERIFY(w);
        click(w, "CmdNew");
        child<QDateEdit>(w, "DTPDate")->setDate(QDate(2023, 5, 10));
        leave(child<QLineEdit>(w, "TxtParty"), QStringLiteral("c01"));
        EntryGrid* g = w->grid();
        test::whenShown<frmPrdNoQty>([](frmPrdNoQty* d) { d->cmdOk_Click(); });
        typeInCell(g, 0, scol::Name, QStringLiteral("MS PLATE"));
        QCOMPARE(g->text(0, scol::Code), QStringLiteral("MP1"));
        QCOMPARE(g->text(0, scol::Qty), QStringLiteral("20"));
        QCOMPARE(g->currentIndex().column(), int(scol::Nos));
        QCOMPARE(g->rows(), 2);
        const auto tabOut = [&](int row, const QString& text) {
            QApplication::setActiveWindow(g->window());
            g->setFocus();
            g->placeCursor(row, scol::Name);
            QTest::keyClick(g, Qt::Key_Space);
            auto* picker = qobject_cast<QComboBox*>(g->editor());
            QVERIFY(picker);
            picker->hidePopup();
            picker->setEditText(text);
            picker->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            test::settle();
        };

        said.clear();
        typeInCell(g, 1, scol::Name, QStringLiteral("MS PLATE"));
        QCOMPARE(said.texts(), QStringList{QStringLiteral("This Product is already selected!")});
        QVERIFY(!g->editor());
        QVERIFY(g->text(1, scol::Name).isEmpty());
        said.clear();
        tabOut(1, QStringLiteral("MS PLATE"));
        QCOMPARE(said.texts(), QStringList{QStringLiteral("This Product is already selected!")});
        QVERIFY(g->editor());
        g->closeEditor();

        tabOut(0, QString());
        QCOMPARE(g->rows(), 1);
        QVERIFY(g->text(0, scol::Name).isEmpty());
        QVERIFY(!w->model().hasProduct(1));
        QCOMPARE(child<QLabel>(w, "LblGross")->text(), QStringLiteral("0.00"));
    }

    void anOrderOfAnotherPartyAsksFirst() {
        test::Program p;
        prepare(*p.session);
        ScriptedPrompter& said = p.data.prompter();
        auto* w = p.fromMenu<FrmSales>(QStringLiteral("mnuSalExTrd2"));
        QVERIFY(w);
        click(w, "CmdNew");
        leave(child<QLineEdit>(w, "TxtParty"), QStringLiteral("S01"));
        said.clear();
        said.answer(MsgAnswer::No);
        leave(child<QLineEdit>(w, "TxtOrdNo"), QStringLiteral("SO4"));
        QCOMPARE(said.texts(), QStringList{kInvoiceOrderOfOtherParty});
        QCOMPARE(child<QComboBox>(w, "CmbParty")->currentText(), QStringLiteral("STEEL WORKS"));
        QVERIFY(child<QLineEdit>(w, "TxtOrdNo")->property("tag").toString().isEmpty());
        said.answer(MsgAnswer::Yes);
        leave(child<QLineEdit>(w, "TxtOrdNo"), QStringLiteral("SO 4"));
        QCOMPARE(child<QComboBox>(w, "CmbParty")->currentText(), QStringLiteral("ACME RETAIL"));
        QCOMPARE(child<QLineEdit>(w, "TxtParty")->text(), QStringLiteral("C01"));
    }

    // A list whose masters table cannot be read is told once under
    // "Informative message" with the warning icon, in the database's words,
    // and the window opens with its other lists filled.
    void aListThatCannotBeReadIsToldAndTheOthersFill() {
        for (const char* table : {"ActMst", "PrdMst", "UnitMst", "PackMst"}) {
            test::Program p;
            prepare(*p.session);
            const QString name = QString::fromLatin1(table);
            execRow(p.session->cnMst, QStringLiteral("Alter table %1 rename to %1Gone").arg(name));
            ScriptedPrompter& said = p.data.prompter();
            said.clear();
            auto* w = p.fromMenu<FrmSales>(QStringLiteral("mnuSalExTrd2"));
            QVERIFY2(w, table);
            QVERIFY2(said.shown().size() == 1, qPrintable(name + ": " + said.texts().join('|')));
            const auto& told = said.shown().value(0);
            QVERIFY2(told.title == kTitleInformative, table);
            QVERIFY2(told.icon == MsgIcon::Exclamation, table);
            QVERIFY2(told.text.contains(name), qPrintable(told.text));
            QVERIFY2(w->frame()->mode() == DocMode::Idle, table);
            auto* party = child<QComboBox>(w, "CmbParty");
            QVERIFY2((party->count() > 0) == (name != QLatin1String("ActMst")), table);
        }
    }

    // On both excise trading windows a search names the document on screen
    // in the boxes first, and cancelled shows it again, though its number
    // was emptied and the screen cleared meanwhile.
    void aSearchCancelledShowsTheDocumentOnScreenAgain() {
        struct Case {
            const char* menuItem;
            long long spId;
            QString prefix, number;
        };
        const Case cases[] = {
            {"mnuSalExTrd2", 80, QStringLiteral("INV"), QStringLiteral("5")},
            {"mnuPurExTrd2", 70, QStringLiteral("PV"), QStringLiteral("6")},
        };
        for (const Case& c : cases) {
            test::Program p;
            prepare(*p.session);
            execRow(p.session->cnDat,
                    QStringLiteral("Update SP set DocPref = 'PV', DocNo = 6 where SPId = 70"));
            execRow(p.session->cnDat,
                    QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, DocPref, DocNo, "
                                   "Act1Id, DocDate, DueDays) values (80, ?, ?, 2, 'INV', 5, "
                                   "500, '2023-05-10', '0')"),
                    {p.session->intSelNewId, p.session->intSelOldId});
            execRow(p.session->cnDat,
                    QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate, "
                                   "RgEntNo, RgPgNo) values (800, 80, 1, 1, 2, 10, '12', '3')"));
            auto* w = p.fromMenu<ExciseTradeWindow>(QString::fromLatin1(c.menuItem));
            QVERIFY2(w, c.menuItem);
            auto* prefix = child<QLineEdit>(w, "TxtDocPrefix");
            auto* number = child<QLineEdit>(w, "TxtDocNo");
            prefix->setText(c.prefix);
            click(w, "cmdUp");
            QVERIFY2(w->lngTrnId == c.spId, c.menuItem);
            leave(number, QString());
            QVERIFY2(w->grid()->text(0, 1).isEmpty(), c.menuItem);
            // The boxes already name the document on screen while the list
            // is open.
            QStringList whileAsked;
            test::whenShown<frmSearchDoc>([&](frmSearchDoc* d) {
                whileAsked = {prefix->text(), number->text()};
                d->cmdCancel->click();
            });
            click(w, "CmdSearch");
            QVERIFY2(whileAsked == (QStringList{c.prefix, c.number}), c.menuItem);
            QVERIFY2(w->lngTrnId == c.spId, c.menuItem);
            QVERIFY2(prefix->text() == c.prefix && number->text() == c.number, c.menuItem);
            QVERIFY2(w->grid()->text(0, 1) == QStringLiteral("MP1"), c.menuItem);
            QVERIFY2(w->frame()->mode() == DocMode::Showing, c.menuItem);
        }
    }
};

HALCYRA_SCREEN_TEST(ExciseInvoiceScreenTest)
#include "excise_invoice_screen_test.moc"
