// The bill-of-material production window offscreen, opened from its menu
// items: a receipt typed from the keyboard books its consumption and its
// automatic issue, which refuses Edit; a batch already produced asks first;
// an issue takes the bill's lines and scales them.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "company_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "inventory/bom_production_screen.h"
#include "platform/doc_search_screen.h"
#include "screen_test_main.h"
#include "shell/menu_screen.h"

using namespace hal;
using namespace hal::production;

// A named namespace: the folder's screen tests compile in batches.
namespace bom_production_screen_test {

// The main window's menus with the window registered as the program
// registers it.
struct Program : test::SelectedCompany {
    QMainWindow window;
    QMdiArea* mdi = new QMdiArea(&window);
    MenuDispatcher dispatcher{&window, mdi, *session};

    Program() {
        window.setCentralWidget(mdi);
        dispatcher.build();
        dispatcher.registerScreen(QStringLiteral("frmIsuPdnBOM"),
                                  [](Session& s, const ScreenArgs& a) -> QWidget* {
                                      return new frmIsuPdnBOM(s, a.docId);
                                  });
        window.resize(1024, 700);
        window.show();
        QApplication::setActiveWindow(&window);
        test::settle();
    }
    // The window a menu item opened.
    frmIsuPdnBOM* fromMenu(const QString& item) {
        dispatcher.trigger(item);
        test::settle();
        QMdiSubWindow* sub = mdi->currentSubWindow();
        return sub ? qobject_cast<frmIsuPdnBOM*>(sub->widget()) : nullptr;
    }
};

// A unit, the output BRACKET (id 1) and its input STEEL ROD (id 2); bill 1
// makes 10 brackets of 4 rods at rate 0; the receipt books its automatic
// issue.
void prepare(Program& p) {
    Session& s = *p.session;
    test::execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) "
                                          "values (3, 'NUMBERS', 'NOS')"));
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                 "values (1, ?, 'BRACKET', 'BK', 3), (2, ?, 'STEEL ROD', 'SR', 3)"),
                  {s.intSelNewId, s.intSelNewId});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into BOM1 (BOM1Id, NewId, LocId, DocPref, DocNo, DocDate, "
                                 "OPPrdId, OpQty, OPUnitId) values (1, ?, 0, 'BM', 1, "
                                 "'2023-04-01', 1, 10, 3)"),
                  {s.intSelNewId});
    test::execRow(s.cnMst, QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, "
                                          "IPUnitId, Rate) values (1, 1, 1, 2, 4, 3, 0)"));
    test::execRow(s.cnSet, QStringLiteral("Delete from SysSet where NewId = ?"), {s.intSelNewId});
    test::execRow(s.cnSet,
                  QStringLiteral("Insert into SysSet (SysSetId, NewId, Set1) values (90, ?, '2')"),
                  {s.intSelNewId});
}

// New from the keyboard's button, Yes to the new document.
void startNew(QWidget* w, ScriptedPrompter& pr) {
    pr.clear();
    pr.answer(MsgAnswer::Yes);
    test::clickNamed(w, "CmdNew");
}

// "&BOM" chooses the first bill of the picker.
void chooseFirstBill(frmIsuPdnBOM* w) {
    test::whenShown<frmSearchDoc>([](frmSearchDoc* picker) {
        QCOMPARE(picker->objectName(), QStringLiteral("frmSearchBOM"));
        picker->cmdOk->click();
    });
    QTest::keyClick(w, Qt::Key_B, Qt::AltModifier);
    test::settle();
    // Offscreen, nothing gives the main window back its activation.
    QApplication::setActiveWindow(w->window());
    test::settle();
}

void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    test::settle();
}

// The saved document of the prefix and number shown, as a clerk calls it
// up: the number typed and left.
void showByNumber(frmIsuPdnBOM* w, const QString& prefix, const QString& no) {
    w->TxtDocPrefix->setText(prefix);
    w->TxtDocNo->setFocus();
    w->TxtDocNo->clear();
    QTest::keyClicks(w->TxtDocNo, no);
    QTest::keyClick(w->TxtDocNo, Qt::Key_Tab);
    test::settle();
}

double number(Program& p, const QString& sql, const QVariantList& values = {}) {
    return shownRead(appPrompter(), [&](WriteResult& st) {
        return GetSqlNumber(p.session->cnDat, sql, values, st);
    });
}

class BomProductionScreenTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void aReceiptBooksItsConsumptionAndAutomaticIssue() {
        Program p;
        prepare(p);
        ScriptedPrompter& pr = p.data.prompter();
        auto* w = p.fromMenu(QStringLiteral("mnuRFPBOM1"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Receive From Production with BOM "));
        QVERIFY(!w->Fg()->isVisible());
        QVERIFY(w->width() <= 1024 && w->height() <= 650);
        startNew(w, pr);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Do you want to add new Document?")});
        QVERIFY(!w->TxtQty->isEnabled());
        chooseFirstBill(w);
        QCOMPARE(w->TxtBomNo->text(), QStringLiteral("BM1"));
        QCOMPARE(w->TxtProduct->text(), QStringLiteral("BRACKET"));
        QCOMPARE(w->lblUnit->text(), QStringLiteral("NOS"));
        QCOMPARE(QApplication::focusWidget(), w->txtBatchNo);
        QTest::keyClicks(w->txtBatchNo, QStringLiteral("B1"));
        // The batch size's keys take ",": a grouped figure is read whole.
        typeInto(w->txtBatchSize, QStringLiteral("1,000"));
        QCOMPARE(w->txtQtyPrd->text(), QStringLiteral("10000.00"));
        typeInto(w->txtBatchSize, QStringLiteral("3"));
        QCOMPARE(w->txtQtyPrd->text(), QStringLiteral("30.00"));
        QCOMPARE(w->TxtQty->text(), QStringLiteral("30.00"));

        // More rejected than produced is refused at the rejected box.
        typeInto(w->txtQtyRej, QStringLiteral("31"));
        QCOMPARE(w->TxtQty->text(), QStringLiteral("-1.00"));
        pr.clear();
        test::clickNamed(w, "CmdSave");
        QCOMPARE(pr.texts(), QStringList{kRejectedAboveProduced});
        QVERIFY(!w->blnSaved());
        QCOMPARE(number(p, QStringLiteral("Select Count(*) from SP")), 0.0);
        typeInto(w->txtQtyRej, QStringLiteral("2"));
        QCOMPARE(w->TxtQty->text(), QStringLiteral("28.00"));

        pr.clear();
        test::clickNamed(w, "CmdSave");
        QVERIFY2(w->blnSaved(), qPrintable(pr.texts().join(QStringLiteral(" | "))));
        const double receipt =
            number(p, QStringLiteral("Select SPId from SP where DocId = 182 And AmtRct = 28"));
        QVERIFY(receipt > 0);
        // The consumption: 28 x 4 / 10 rods out of work in process.
        QCOMPARE(number(p, QStringLiteral("Select Sum(L.Qty) from PSF2 L Join PSF1 H On H.PSF1Id = "
                                          "L.PSF1Id where H.DocId = 182 And L.PrdId = 2")),
                 11.2);
        // The automatic issue: 3 batches of 4 rods, in the "Auto" series, tied by System.
        const double autoIssue =
            number(p, QStringLiteral("Select DstId from System where ScrId = ? And DstDocId = 181"),
                   {receipt});
        QVERIFY(autoIssue > 0);
        QCOMPARE(number(p,
                        QStringLiteral("Select Count(*) from SP where SPId = ? And DocPref = "
                                       "'Auto' And DocId = 181"),
                        {autoIssue}),
                 1.0);
        QCOMPARE(
            number(p, QStringLiteral("Select Sum(Qty) from SPDet where SPId = ?"), {autoIssue}),
            12.0);

        // Shown in the issue window, the automatic issue refuses Edit.
        auto* issue = p.fromMenu(QStringLiteral("mnuIsuProdBOM1"));
        QVERIFY(issue && issue != w);
        QCOMPARE(issue->windowTitle(), QStringLiteral("Issue To Production with BOM "));
        issue->showDocument(static_cast<long long>(autoIssue));
        QCOMPARE(issue->lngTrnId(), static_cast<long long>(autoIssue));
        QCOMPARE(issue->txtBatchNo->text(), QStringLiteral("B1"));
        QCOMPARE(issue->lines().size(), 1);
        pr.clear();
        test::clickNamed(issue, "CmdEdit");
        QCOMPARE(pr.texts(), QStringList{kAutoEntryRefusal});
        QCOMPARE(issue->frame()->mode(), DocMode::Showing);

        // The same batch again: the question names its date; No writes nothing.
        startNew(w, pr);
        chooseFirstBill(w);
        QTest::keyClicks(w->txtBatchNo, QStringLiteral("b1"));
        typeInto(w->txtBatchSize, QStringLiteral("1"));
        pr.clear();
        pr.answer(MsgAnswer::No);
        test::clickNamed(w, "CmdSave");
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("This batch number 'b1' is already "
                                                        "produced on date ") +
                                         w->DTPDate->date().toString(QStringLiteral("dd-MM-yyyy")) +
                                         QStringLiteral(". Do you want to continue?")});
        QCOMPARE(QApplication::focusWidget(), w->txtBatchNo);
        QCOMPARE(number(p, QStringLiteral("Select Count(*) from SP where DocId = 182")), 1.0);

        // Deleting the receipt takes its automatic issue with it.
        test::clickNamed(w, "CmdCancel");
        showByNumber(w, QString(), QStringLiteral("1"));
        QCOMPARE(w->lngTrnId(), static_cast<long long>(receipt));
        QCOMPARE(w->TxtQty->text(), QStringLiteral("28.00"));
        pr.clear();
        pr.answer(MsgAnswer::Yes);
        test::clickNamed(w, "CmdDelete");
        QCOMPARE(number(p, QStringLiteral("Select Count(*) from SP")), 0.0);
        QCOMPARE(number(p, QStringLiteral("Select Count(*) from System")), 0.0);
    }

    // A party name that is no account changes nothing and asks nothing; a
    // code that is none is refused and keeps the focus.
    void thePartyIsTakenByNameOrCode() {
        Program p;
        prepare(p);
        test::execRow(p.session->cnMst,
                      QStringLiteral("Insert into ActMst (ActId, NewId, ActName, ActUsrCode1, "
                                     "ActGrpId) values (501, ?, 'ACME WORKS', 'AW', 4)"),
                      {p.session->intSelNewId});
        ScriptedPrompter& pr = p.data.prompter();
        auto* w = p.fromMenu(QStringLiteral("mnuIsuProdBOM1"));
        QVERIFY(w);
        startNew(w, pr);
        typeInto(w->TxtParty, QStringLiteral("aw"));
        QCOMPARE(w->TxtParty->property("tag").toString(), QStringLiteral("501"));
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("ACME WORKS"));
        pr.clear();
        w->CboParty->setFocus();
        w->CboParty->lineEdit()->selectAll();
        QTest::keyClicks(w->CboParty, QStringLiteral("NOBODY"));
        QTest::keyClick(w->CboParty, Qt::Key_Tab);
        test::settle();
        QVERIFY2(pr.texts().isEmpty(), qPrintable(pr.texts().join(QStringLiteral(" | "))));
        QVERIFY(QApplication::focusWidget() != w->CboParty->lineEdit());
        // The party list dropping down as the code was left for it is no
        // leaving of the list: the code stays as typed.
        QCOMPARE(w->TxtParty->text(), QStringLiteral("aw"));
        QCOMPARE(w->TxtParty->property("tag").toString(), QStringLiteral("501"));
        typeInto(w->TxtParty, QStringLiteral("ZZ"));
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("There is no party with this code.")});
        QCOMPARE(QApplication::focusWidget(), w->TxtParty);
    }

    // A line begun by a product code waits for its figures: the quantity,
    // rate and amount stay empty, a quantity brings its amount, and the rate
    // stays empty until a rate or an amount is given.
    void aLineBegunByCodeWaitsForItsFigures() {
        Program p;
        prepare(p);
        ScriptedPrompter& pr = p.data.prompter();
        auto* w = p.fromMenu(QStringLiteral("mnuIsuProdBOM1"));
        QVERIFY(w);
        startNew(w, pr);
        EntryGrid* g = w->Fg();
        test::typeInCell(g, 0, bcol::Code, QStringLiteral("sr"));
        QCOMPARE(g->text(0, bcol::Name), QStringLiteral("STEEL ROD"));
        for (int c : {bcol::Qty, bcol::Rate, bcol::Amount}) QCOMPARE(g->text(0, c), QString());
        test::typeInCell(g, 0, bcol::Qty, QStringLiteral("4"));
        QCOMPARE(g->text(0, bcol::Qty), QStringLiteral("4"));
        QCOMPARE(g->text(0, bcol::Amount), QStringLiteral("0.00"));
        QCOMPARE(g->text(0, bcol::Rate), QString());
        test::typeInCell(g, 0, bcol::Amount, QStringLiteral("10"));
        QCOMPARE(g->text(0, bcol::Rate), QStringLiteral("2.50"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("10.00"));
    }

    void anIssueTakesTheBillsLinesAndScalesThem() {
        Program p;
        prepare(p);
        ScriptedPrompter& pr = p.data.prompter();
        auto* w = p.fromMenu(QStringLiteral("mnuIsuProdBOM1"));
        QVERIFY(w);
        startNew(w, pr);
        chooseFirstBill(w);
        QCOMPARE(w->Fg()->text(0, bcol::Code), QStringLiteral("SR"));
        // The bill's rate 0 enters as 1.00.
        QCOMPARE(w->Fg()->text(0, bcol::Rate), QStringLiteral("1.00"));
        QCOMPARE(w->Fg()->text(1, bcol::Sr), QStringLiteral("2"));
        QVERIFY(w->TxtQty->isEnabled());
        QTest::keyClicks(w->txtBatchNo, QStringLiteral("B9"));
        typeInto(w->txtBatchSize, QStringLiteral("3"));
        QCOMPARE(w->Fg()->text(0, bcol::Qty), QStringLiteral("12"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("12.00"));
        // The quantity left scales the lines: 28 x 4 / 10.
        typeInto(w->TxtQty, QStringLiteral("28"));
        QCOMPARE(w->Fg()->text(0, bcol::Qty), QStringLiteral("11.2"));
        // A bill's product stays; its quantity may change.
        w->Fg()->setFocus();
        w->Fg()->placeCursor(0, bcol::Code);
        QTest::keyClicks(w->Fg(), QStringLiteral("B"));
        QVERIFY(!w->Fg()->editor() || !w->Fg()->editor()->isVisible());
        QCOMPARE(w->Fg()->text(0, bcol::Code), QStringLiteral("SR"));
        test::typeInCell(w->Fg(), 0, bcol::Qty, QStringLiteral("11"));
        QCOMPARE(w->Fg()->text(0, bcol::Amount), QStringLiteral("11.00"));
        pr.clear();
        test::clickNamed(w, "CmdSave");
        QVERIFY2(w->blnSaved(), qPrintable(pr.texts().join(QStringLiteral(" | "))));
        const double spId = number(p, QStringLiteral("Select SPId from SP where DocId = 181"));
        QCOMPARE(number(p, QStringLiteral("Select Qty from SPDet where SPId = ?"), {spId}), 11.0);
        QCOMPARE(number(p, QStringLiteral("Select Qty4 from SPDet where SPId = ?"), {spId}), 4.0);
        // Edit is open to an issue typed by hand.
        showByNumber(w, QString(), QStringLiteral("1"));
        QCOMPARE(w->lngTrnId(), static_cast<long long>(spId));
        QCOMPARE(w->lines().size(), 1);
        QCOMPARE(w->LblNet->text(), QStringLiteral("11.00"));
        pr.clear();
        test::clickNamed(w, "CmdEdit");
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
    }
};

}  // namespace bom_production_screen_test

using bom_production_screen_test::BomProductionScreenTest;
HALCYRA_SCREEN_TEST(BomProductionScreenTest)
#include "bom_production_screen_test.moc"
