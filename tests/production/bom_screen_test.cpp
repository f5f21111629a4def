// The bill of material entry offscreen: opened from the menu, a new bill
// entered from the keyboard with two inputs and one by-product, the line
// checks, the save, and the bill shown again by its number; copy and delete.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/query.h"
#include "core/shown.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "production/bom_screen.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "security/passwords.h"

using namespace hal;

namespace {

using test::execRow;
using test::typeInCell;

// Units KG and PCS; the output OUT (KG, 12 PCS each), inputs ST and PT and
// the scrap SC, all with two quantity decimals.
void prepareBomMasters(Session& s) {
    execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName) values "
                                    "(1, 'KILOGRAM', 'KG'), (2, 'PIECES', 'PCS')"));
    const QList<std::tuple<int, const char*, const char*>> products = {
        {1, "OUT", "OUTPUT"}, {2, "ST", "STEEL"}, {3, "PT", "PAINT"}, {4, "SC", "SCRAP"}};
    for (const auto& [id, code, name] : products)
        execRow(s.cnMst,
                QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdCode, PrdName, PrdUnit1Id, "
                               "Unit2Id, UnitConv, PrdExt1) values (?, ?, ?, ?, 1, ?, ?, '0122')"),
                {id, s.intSelNewId, QString::fromLatin1(code), QString::fromLatin1(name),
                 id == 1 ? 2 : 0, id == 1 ? 12 : 0});
}

void leave(QLineEdit* box) {
    Q_EMIT box->editingFinished();
    test::settle();
}

// The output product's code box or list left for the quantity, as Tab
// leaves it.
void leaveOutput(frmBOM* w, QWidget* box) {
    test::tabFromTo(box, w->TxtQty);
}

// The window from the menu over the masters above, with a new bill begun.
frmBOM* newBill(test::Program& p) {
    prepareBomMasters(*p.session);
    auto* w = p.fromMenu<frmBOM>(QStringLiteral("mnuBOM2"));
    if (!w) return nullptr;
    p.data.prompter().answer(MsgAnswer::Yes);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
    return w;
}

}  // namespace

class BomScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A number not on file, left by Tab and answered "No": the boxes hold
    // the shown bill's number (none here) and the focus stays in the number.
    void noToANewBillKeepsTheFocusInTheNumber() {
        test::Program p;
        prepareBomMasters(*p.session);
        auto* w = p.fromMenu<frmBOM>(QStringLiteral("mnuBOM2"));
        QVERIFY(w);
        QApplication::setActiveWindow(w->window());
        w->TxtDocNo->setFocus(Qt::TabFocusReason);
        test::settle();
        QTest::keyClicks(w->TxtDocNo, QStringLiteral("7"));
        p.data.prompter().clear();
        p.data.prompter().answer(MsgAnswer::No);
        QTest::keyClick(w->TxtDocNo, Qt::Key_Tab);
        test::settle();
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("Do you want to add new BOM Entry?")});
        QCOMPARE(w->TxtDocNo->text(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->TxtDocNo));
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
    }

    // Tab (and so Enter) runs from the header's last field through the tabs
    // into the input lines, on the first column typed into.
    void theKeysRunFromTheHeaderIntoTheLines() {
        test::Program p;
        auto* w = newBill(p);
        QVERIFY(w);
        QCOMPARE(w->frame()->mode(), DocMode::New);
        w->txtRmk->setFocus();
        QList<QWidget*> reached;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QCOMPARE(reached[0], w->txtCpBOMNo);
        QCOMPARE(reached[1], w->cmdCpBOMNo);
        QVERIFY(w->SSTab1->isAncestorOf(reached[2]));  // the tabs
        QCOMPARE(reached[3], static_cast<QWidget*>(w->inputGrid()));
        // On the product code, where typing starts a line, not on its number.
        QCOMPARE(w->inputGrid()->currentIndex().column(), 1);
    }

    // Enter through the rate, the last cell of a line, goes on to the code of
    // the next line on both tabs, so that the next product typed starts a new
    // line instead of taking the place of the one just typed.
    void enterAfterTheRateGoesToTheNextLine() {
        struct Grid {
            const char* name;
            int tab;
            QStringList cells;  // from the code on
            int rateColumn;
            QString qty, rate;  // as the line shows them
        };
        const QList<Grid> grids = {
            {"input", 0, {"ST", "", "10", "", "1.5", "", "12"}, bomcol::Rate, "10.00", "12.00"},
            {"by-product", 1, {"SC", "", "2.5", "", "4"}, bomcol::ByRate, "2.50", "4.00"},
        };
        for (const Grid& c : grids) {
            test::Program p;
            auto* w = newBill(p);
            QVERIFY(w);
            w->TxtPrdCode->setText(QStringLiteral("OUT"));
            leaveOutput(w, w->TxtPrdCode);
            w->SSTab1->setCurrentIndex(c.tab);
            EntryGrid* g = c.tab == 0 ? w->inputGrid() : w->byProductGrid();
            g->setFocus();
            g->placeCursor(0, bomcol::Code);
            test::typeAtCursor(g, c.cells);
            QVERIFY2(g->hasFocus(), c.name);
            QCOMPARE(g->currentIndex().row(), 1);
            QCOMPARE(g->currentIndex().column(), int(bomcol::Code));
            QCOMPARE(g->text(0, bomcol::Qty), c.qty);
            QCOMPARE(g->text(0, c.rateColumn), c.rate);

            test::typeAtCursor(g, {QStringLiteral("PT")});
            QCOMPARE(g->text(0, bomcol::Code), c.cells.first());
            QCOMPARE(g->text(0, bomcol::Qty), c.qty);
            QCOMPARE(g->text(0, c.rateColumn), c.rate);
            QCOMPARE(g->text(1, bomcol::Name), QStringLiteral("PAINT"));
            QCOMPARE(g->rows(), 3);
        }
    }

    // A product typed by code or name is found as every document grid finds
    // it (any case, blanks around it); what is not found is refused with the
    // window's own texts, titles and icons, in the header and on a line.
    void aProductIsFoundByTheOneLookUp() {
        test::Program p;
        prepareBomMasters(*p.session);
        ScriptedPrompter& pr = p.data.prompter();
        auto* w = p.fromMenu<frmBOM>(QStringLiteral("mnuBOM2"));
        QVERIFY(w);
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::New);

        w->CboProduct->setEditText(QStringLiteral(" output "));
        leaveOutput(w, w->CboProduct);
        QCOMPARE(w->TxtPrdCode->text(), QStringLiteral("OUT"));
        EntryGrid* in = w->inputGrid();
        typeInCell(in, 0, 2, QStringLiteral("steel"));
        QCOMPARE(in->text(0, 1), QStringLiteral("ST"));
        in->closeEditor();
        // With its quantity, the line lets the lines be left for the header.
        typeInCell(in, 0, 3, QStringLiteral("1"));

        struct Case {
            const char* where;
            int column;  // -1: the header's code, -2: its name
            QString typed, text, title;
            MsgIcon icon;
        };
        const QList<Case> cases = {
            {"header code", -1, QStringLiteral("NONE"),
             QStringLiteral("Product with this code not found."),
             QStringLiteral("Validation Message"), MsgIcon::Exclamation},
            {"header name", -2, QStringLiteral("NOTHING"),
             QStringLiteral("Product with this name not found."),
             QStringLiteral("Validation Message"), MsgIcon::Exclamation},
            {"line code", 1, QStringLiteral("NONE"),
             QStringLiteral("There is no product with this code!"),
             QStringLiteral("Validation message"), MsgIcon::Exclamation},
            {"line name", 2, QStringLiteral("NOTHING"),
             QStringLiteral("The following product not found in master.\nNOTHING"),
             QStringLiteral("Informative message"), MsgIcon::Information},
        };
        for (const Case& c : cases) {
            pr.clear();
            if (c.column == -1) {
                w->TxtPrdCode->setText(c.typed);
                leaveOutput(w, w->TxtPrdCode);
            } else if (c.column == -2) {
                w->CboProduct->setEditText(c.typed);
                leaveOutput(w, w->CboProduct);
            } else {
                typeInCell(in, 1, c.column, c.typed);
                in->closeEditor();
                QCOMPARE(in->text(1, 8), QString());
            }
            QVERIFY2(pr.shown().size() == 1, c.where);
            QCOMPARE(pr.shown()[0].text, c.text);
            QCOMPARE(pr.shown()[0].title, c.title);
            QVERIFY2(pr.shown()[0].icon == c.icon, c.where);
            // The refused box keeps the focus, and is checked again each
            // time it is left, until it is emptied.
            if (c.column < 0) {
                QWidget* box = c.column == -1 ? static_cast<QWidget*>(w->TxtPrdCode)
                                              : static_cast<QWidget*>(w->CboProduct);
                leaveOutput(w, box);
                QVERIFY2(pr.shown().size() == 2, c.where);
                w->CboProduct->hidePopup();
                test::settle();
                QVERIFY2(box->hasFocus(), c.where);
            }
            w->TxtPrdCode->clear();
            w->CboProduct->setEditText(QString());
        }
        QCOMPARE(in->text(0, 8), QStringLiteral("2"));
    }

    // Either grid left for another control with a line of no quantity says
    // so and keeps the focus; with the quantity typed the focus goes on.
    void leavingTheLinesChecksTheLine() {
        for (int tab : {0, 1}) {
            test::Program p;
            frmBOM* w = newBill(p);
            QVERIFY(w);
            ScriptedPrompter& pr = p.data.prompter();
            w->SSTab1->setCurrentIndex(tab);
            EntryGrid* g = tab == 0 ? w->inputGrid() : w->byProductGrid();
            typeInCell(g, 0, 1, QStringLiteral("ST"));
            QVERIFY(QTest::qWaitForWindowActive(w->window()));
            pr.clear();
            g->setFocus();
            QTest::keyClick(g, Qt::Key_Tab);
            test::settle();
            QCOMPARE(pr.texts(), QStringList{QStringLiteral("Quantity can not be zero.")});
            QCOMPARE(pr.titles(), QStringList{QStringLiteral("Validation Message")});
            QCOMPARE(QApplication::focusWidget(), g);
            typeInCell(g, 0, 3, QStringLiteral("4"));
            pr.clear();
            g->setFocus();
            QTest::keyClick(g, Qt::Key_Tab);
            test::settle();
            QCOMPARE(pr.texts(), QStringList{});
            QVERIFY(QApplication::focusWidget() != g);
        }
    }

    // A bill shows the units it was saved with, though its product's units
    // have changed since.
    void aShownBillKeepsItsUnits() {
        test::Program p;
        Session& s = *p.session;
        prepareBomMasters(s);
        Bom b;
        b.docPref = QStringLiteral("BM");
        b.docNo = 1;
        b.docDate = QDate(2023, 4, 20);
        b.outPrdId = 1;
        b.outQty = 2;
        b.outUnitId = 1;
        b.outQty2 = 24;
        b.outUnit2Id = 2;
        b.inputs = {BomInput{2, 1, 4, 0, 4, 0, 1}};
        QVERIFY(SaveBom(s, b));
        execRow(s.cnMst,
                QStringLiteral("Update PrdMst set PrdUnit1Id = 2, Unit2Id = 1 where PrdId = 1"));
        auto* w = p.fromMenu<frmBOM>(QStringLiteral("mnuBOM2"));
        QVERIFY(w);
        w->TxtDocPrefix->setText(QStringLiteral("BM"));
        w->TxtDocNo->setFocus();
        test::settle();
        w->TxtDocNo->setText(QStringLiteral("1"));
        leave(w->TxtDocNo);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->lblUnit->text(), QStringLiteral("KG"));
        QCOMPARE(w->lblUnit2->text(), QStringLiteral("PCS"));
    }

    void newBillEnteredSavedAndShownAgain() {
        test::Program p;
        Session& s = *p.session;
        prepareBomMasters(s);
        ScriptedPrompter& pr = p.data.prompter();
        auto* w = p.fromMenu<frmBOM>(QStringLiteral("mnuBOM2"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("BOM (Bill Of Material) Entry"));
        auto button = [w](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };

        // Reports open the menu of the bill-of-material reports.
        pr.clear();
        QTest::mouseClick(w->cmdReports, Qt::LeftButton);
        test::settle();
        QCOMPARE(pr.texts(), QStringList{});
        QMdiSubWindow* reports = p.window->mdiArea()->currentSubWindow();
        QVERIFY(reports && reports->widget() != w);
        QCOMPARE(reports->widget()->objectName(), QStringLiteral("RptBOMRpts"));
        QCOMPARE(reports->widget()->windowTitle(), QStringLiteral("B.O.M Reports"));
        reports->close();
        test::settle();

        // Arrows over no bills.
        pr.clear();
        QTest::mouseClick(button("cmdUp"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("No records")});
        QCOMPARE(pr.titles(), QStringList{QStringLiteral("Search BOM Entry")});

        w->TxtDocPrefix->setText(QStringLiteral("BM"));
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("CmdNew"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::New);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        w->DTPDate->setDate(QDate(2023, 4, 20));

        // The output product by its code, its quantity and the second unit.
        w->TxtPrdCode->setText(QStringLiteral("out"));
        leaveOutput(w, w->TxtPrdCode);
        QCOMPARE(w->CboProduct->currentText(), QStringLiteral("OUTPUT"));
        QCOMPARE(w->lblUnit->text(), QStringLiteral("KG"));
        QCOMPARE(w->lblUnit2->text(), QStringLiteral("PCS"));
        w->TxtQty->setFocus();
        QTest::keyClicks(w->TxtQty, QStringLiteral("2"));
        QCOMPARE(w->txtQty2->text(), QStringLiteral("24.00"));
        w->txtQty2->setText(QStringLiteral("30"));
        pr.clear();
        pr.answer(MsgAnswer::Yes);
        leave(w->txtQty2);
        QCOMPARE(pr.texts(),
                 QStringList{QStringLiteral(
                     "Do you want to convert first quantity as per conversion factor 12 ?")});
        QCOMPARE(w->TxtQty->text(), QStringLiteral("2.50"));
        QCOMPARE(w->txtQty2->text(), QStringLiteral("30.00"));

        // Input lines: gross, waste, net; a waste up to the quantity refused.
        EntryGrid* in = w->inputGrid();
        typeInCell(in, 0, 1, QStringLiteral("ST"));
        QCOMPARE(in->text(0, 2), QStringLiteral("STEEL"));
        QCOMPARE(in->text(0, 4), QStringLiteral("KG"));
        QCOMPARE(in->rows(), 2);
        typeInCell(in, 0, 3, QStringLiteral("10"));
        typeInCell(in, 0, 5, QStringLiteral("1.5"));
        QCOMPARE(in->text(0, 6), QStringLiteral("8.50"));
        pr.clear();
        typeInCell(in, 0, 5, QStringLiteral("10"));
        QCOMPARE(pr.texts(),
                 QStringList{QStringLiteral("Qty Waste can not be more than or equal to Qty.")});
        in->closeEditor();
        QCOMPARE(in->text(0, 5), QStringLiteral("1.50"));
        // The output product is refused on a line.
        pr.clear();
        typeInCell(in, 1, 1, QStringLiteral("OUT"));
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Product is selected as Output Product.")});
        QCOMPARE(pr.titles(), QStringList{QStringLiteral("Validatin Message")});
        in->closeEditor();
        typeInCell(in, 1, 1, QStringLiteral("PT"));
        typeInCell(in, 1, 3, QStringLiteral("4"));
        QCOMPARE(in->rows(), 3);

        // By-products: an input again is refused.
        w->SSTab1->setCurrentIndex(1);
        EntryGrid* by = w->byProductGrid();
        pr.clear();
        typeInCell(by, 0, 1, QStringLiteral("ST"));
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Product is selected as Input Product.")});
        by->closeEditor();
        typeInCell(by, 0, 1, QStringLiteral("SC"));
        typeInCell(by, 0, 3, QStringLiteral("2.5"));

        pr.clear();
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QVERIFY2(pr.texts().isEmpty(), qPrintable(pr.texts().join(u'|')));
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(p.count(QStringLiteral("BOM1")), 1LL);
        QCOMPARE(GetSqlNumber(pr, s.cnMst, QStringLiteral("Select OpQty from BOM1")), 2.5);
        QCOMPARE(GetSqlNumber(pr, s.cnMst, QStringLiteral("Select OPQty1 from BOM1")), 30.0);
        QCOMPARE(GetSqlNumber(pr, s.cnMst, QStringLiteral("Select IPQty from BOM2 where SrNo = 1")),
                 8.5);
        QCOMPARE(GetSqlNumber(pr, s.cnMst, QStringLiteral("Select BPQty2 from BOM3")), 2.5);

        // The number shows it read-only, both tabs filled.
        w->TxtDocPrefix->setText(QStringLiteral("bm"));
        w->TxtDocNo->setFocus();  // leaving the prefix proposes number 2
        test::settle();
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("2"));
        w->TxtDocNo->setText(QStringLiteral("1"));
        pr.clear();
        leave(w->TxtDocNo);
        QVERIFY2(pr.texts().isEmpty(), qPrintable(pr.texts().join(u'|')));
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(in->text(1, 2), QStringLiteral("PAINT"));
        QCOMPARE(by->text(0, 3), QStringLiteral("2.50"));
        QCOMPARE(w->TxtQty->text(), QStringLiteral("2.50"));
        in->setFocus();
        in->placeCursor(0, 3);
        QTest::keyClicks(in, QStringLiteral("9"));
        QVERIFY(!in->editor());
        QVERIFY(w->cmdPrint->isEnabled());
        const long long first = w->lngTrnId();
        // The prefix typed and left for Print (its access key takes the
        // focus first) keeps the number of the bill shown.
        w->TxtDocPrefix->setFocus();
        w->TxtDocPrefix->clear();
        QTest::keyClicks(w->TxtDocPrefix, QStringLiteral("bm"));
        w->cmdPrint->setFocus(Qt::ShortcutFocusReason);
        test::settle();
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));

        // A new bill 7 takes bill 1's content by copy.
        w->TxtDocNo->setText(QStringLiteral("7"));
        pr.clear();
        pr.answer(MsgAnswer::Yes);
        leave(w->TxtDocNo);
        QCOMPARE(w->frame()->mode(), DocMode::New);
        w->DTPDate->setDate(QDate(2023, 5, 1));
        pr.clear();
        QTest::mouseClick(w->cmdCpBOMNo, Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please enter valid BOM No.")});
        w->txtCpBOMNo->setText(QStringLiteral("3"));
        pr.clear();
        QTest::mouseClick(w->cmdCpBOMNo, Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Record not found")});
        w->txtCpBOMNo->setText(QStringLiteral("1"));
        QTest::mouseClick(w->cmdCpBOMNo, Qt::LeftButton);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("7"));
        QCOMPARE(w->CboProduct->currentText(), QStringLiteral("OUTPUT"));
        QCOMPARE(in->text(0, 2), QStringLiteral("STEEL"));
        pr.clear();
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QVERIFY2(pr.texts().isEmpty(), qPrintable(pr.texts().join(u'|')));
        QCOMPARE(p.count(QStringLiteral("BOM1"), QStringLiteral("DocNo = 7")), 1LL);
        QCOMPARE(p.count(QStringLiteral("BOM2")), 4LL);
        QCOMPARE(p.count(QStringLiteral("BOM3")), 2LL);

        // Delete of bill 1 after the password takes its three tables.
        SetEditDeletePassword(s.cnSys, s.intSelNewId, QStringLiteral("del"));
        w->TxtDocPrefix->setText(QStringLiteral("BM"));
        w->TxtDocNo->setFocus();
        test::settle();
        w->TxtDocNo->setText(QStringLiteral("1"));
        leave(w->TxtDocNo);
        QCOMPARE(w->lngTrnId(), first);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QVERIFY(button("CmdDelete")->isEnabled());
        pr.answerText(QStringLiteral("del"));
        pr.answer(MsgAnswer::Yes);
        pr.clear();
        QTest::mouseClick(button("CmdDelete"), Qt::LeftButton);
        QVERIFY2(pr.texts().size() == 1, qPrintable(pr.texts().join(u'|')));
        QCOMPARE(p.count(QStringLiteral("BOM1")), 1LL);
        QCOMPARE(p.count(QStringLiteral("BOM2")), 2LL);
        QCOMPARE(p.count(QStringLiteral("BOM3")), 1LL);
    }
};

HALCYRA_SCREEN_TEST(BomScreenTest)
#include "bom_screen_test.moc"
