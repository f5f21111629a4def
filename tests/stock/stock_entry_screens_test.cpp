// The opening-stock window and the shortage and excess windows offscreen:
// lines typed as a clerk types them, the saves, the refusals and the
// stock document search.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "inventory/opening_stock_screen.h"
#include "inventory/stock_adjustment_screen.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "printing/document_print_screen.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace {

using test::execRow;
using test::typeInCell;

// Units BX and PCS; product B1 "BOLT" in BX with 12 PCS each, bought at
// 12.5 and sold at 15.5 from 1 April; product A1 "ANCHOR" in no unit.
void prepareStockMasters(Session& s) {
    execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName) values "
                                    "(1, 'BOX', 'BX'), (2, 'PIECES', 'PCS')"));
    execRow(s.cnMst,
            QStringLiteral("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) "
                           "values (1, ?, 'HARDWARE'), (2, ?, 'EMPTY')"),
            {s.intSelNewId, s.intSelNewId});
    execRow(s.cnMst,
            QStringLiteral("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, "
                           "PrdGrpName) values (11, ?, 1, 'FASTENERS')"),
            {s.intSelNewId});
    execRow(s.cnMst,
            QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdCode, PrdName, PrdGrpId, "
                           "PrdUnit1Id, Unit2Id, UnitConv) values (1, ?, 'B1', 'BOLT', 11, 1, 2, "
                           "12), (2, ?, 'A1', 'ANCHOR', 0, 0, 0, 0)"),
            {s.intSelNewId, s.intSelNewId});
    execRow(s.cnMst,
            QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, RateDate, "
                           "PurRate, SalRate) values (1, ?, 1, '1', '2023-04-01', 12.5, 15.5)"),
            {s.intSelNewId});
}

// Position 7 of the company's options: "1" refuses a product twice.
void refuseDuplicates(Session& s, bool refuse) {
    const QString res1 = shownRead(appPrompter(), [&](WriteResult& st) {
        return GetSqlText(s.cnSys, QStringLiteral("Select NewRes1 from NewMst where NewId = ?"),
                          {s.intSelNewId}, st);
    });
    execRow(s.cnSys, QStringLiteral("Update NewMst set NewRes1 = ? where NewId = ?"),
            {postext::writeText(res1, 7, refuse ? QStringLiteral("1") : QStringLiteral("0")),
             s.intSelNewId});
}

// Document SH 2 (SF1Id 4) of the kind: 3 BOLT at 12.5.
void addSavedAdjustment(Session& s, int docId) {
    execRow(s.cnDat,
            QStringLiteral("Insert into SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, DocId, "
                           "DocDate) values (4, 'SH', 2, ?, ?, ?, '2023-05-10')"),
            {s.intSelNewId, s.intSelOldId, docId});
    execRow(s.cnDat, QStringLiteral("Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, "
                                    "Rate) values (1, 4, 1, 1, 3, 1, 12.5)"));
}

double opStk(Session& s, const QString& column, const QString& where) {
    return shownRead(appPrompter(), [&](WriteResult& st) {
        return GetSqlNumber(
            s.cnDat, QStringLiteral("Select %1 from OpStk where %2").arg(column, where), {}, st);
    });
}

// The window of the menu item over the masters above, showing its saved
// document 4 with "ZZ" typed over the prefix and not left.
FrmStockAdjustment* shownWithATypedPrefix(test::Program& p, const char* menu) {
    prepareStockMasters(*p.session);
    auto* w = p.fromMenu<FrmStockAdjustment>(QString::fromLatin1(menu));
    if (!w) return nullptr;
    addSavedAdjustment(*p.session, w->kind().docId);
    w->showSaved(4);
    w->TxtDocPrefix->setText(QStringLiteral("ZZ"));
    return w;
}

}  // namespace

class StockEntryScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Enter through the amount, the last cell of a line, goes on to the code
    // of the next line, so that the next product typed starts a new line
    // instead of taking the place of the one just typed.
    void enterAfterTheAmountGoesToTheNextLine() {
        struct Window {
            const char* menu;
            QStringList cells;  // from the code on
            int amountColumn;
            QString amount;
        };
        const QList<Window> windows = {
            {"mnuOpStkStore1", {"B1", "", "2", "", "", "", "", "30"}, 8, "30.00"},
            {"mnuShrtStk1", {"B1", "", "3", "", "", "100"}, 6, "100.00"},
            {"mnuExStk1", {"B1", "", "3", "", "", "100"}, 6, "100.00"},
        };
        for (const Window& c : windows) {
            test::Program p;
            prepareStockMasters(*p.session);
            QWidget* w = p.fromMenu<QWidget>(QString::fromLatin1(c.menu));
            QVERIFY2(w, c.menu);
            EntryGrid* g = nullptr;
            if (auto* opening = qobject_cast<FrmOpStkVOK*>(w)) {
                QTest::mouseClick(opening->cmdShow, Qt::LeftButton);
                g = opening->Fg;
            } else {
                auto* adjustment = qobject_cast<FrmStockAdjustment*>(w);
                QVERIFY2(adjustment, c.menu);
                p.data.prompter().answer(MsgAnswer::Yes);
                QTest::mouseClick(adjustment->frame()->button(DocCommand::New), Qt::LeftButton);
                adjustment->DTPDate->setDate(QDate(2023, 5, 10));
                g = adjustment->grid();
            }
            auto* amountTotal = w->findChild<QLabel*>(QStringLiteral("LblTotAmt"));
            g->setFocus();
            g->placeCursor(0, 1);
            test::typeAtCursor(g, c.cells);
            QVERIFY2(g->hasFocus(), c.menu);
            QCOMPARE(g->currentIndex().row(), 1);
            QCOMPARE(g->currentIndex().column(), 1);
            QCOMPARE(g->text(0, c.amountColumn), c.amount);
            if (amountTotal) QCOMPARE(amountTotal->text(), c.amount);
            QStringList line;
            for (int col = 1; col < g->columns(); ++col) line << g->text(0, col);

            // ANCHOR has no rate: the amounts stand as they were.
            test::typeAtCursor(g, {QStringLiteral("A1")});
            for (int col = 1; col < g->columns(); ++col) QCOMPARE(g->text(0, col), line[col - 1]);
            QCOMPARE(g->text(0, 2), QStringLiteral("BOLT"));
            QCOMPARE(g->text(1, 2), QStringLiteral("ANCHOR"));
            QCOMPARE(g->rows(), 3);
            if (amountTotal) QCOMPARE(amountTotal->text(), c.amount);
        }
    }

    void shortageFromTheMenuSavedAndFoundAgain() {
        test::Program p;
        Session& s = *p.session;
        prepareStockMasters(s);
        ScriptedPrompter& pr = p.data.prompter();
        auto* w = p.fromMenu<FrmStockAdjustment>(QStringLiteral("mnuShrtStk1"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Shortage of Stock"));
        auto button = [w](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };

        w->TxtDocPrefix->setText(QStringLiteral("SH"));
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("CmdNew"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::New);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        w->DTPDate->setDate(QDate(2023, 5, 10));

        // Only the entry row: refused.
        pr.clear();
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please select at least one product.")});

        EntryGrid* g = w->grid();
        pr.clear();
        g->setFocus();
        g->placeCursor(0, 3);
        QTest::keyClicks(g, QStringLiteral("5"));
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please select the product first.")});
        QVERIFY(!g->editor());
        typeInCell(g, 0, 1, QStringLiteral("b1"));
        QCOMPARE(g->text(0, 2), QStringLiteral("BOLT"));
        QCOMPARE(g->text(0, 3), QStringLiteral("1.00"));
        QCOMPARE(g->text(0, 4), QStringLiteral("BX"));
        QCOMPARE(g->text(0, 5), QStringLiteral("15.50"));  // the sale rate, two decimals
        QCOMPARE(g->rows(), 2);
        typeInCell(g, 0, 3, QStringLiteral("3"));
        typeInCell(g, 0, 6, QStringLiteral("100"));
        QCOMPARE(g->text(0, 5), QStringLiteral("33.33"));
        QCOMPARE(g->text(0, 6), QStringLiteral("100.00"));

        pr.clear();
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Record Saved.")});
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(w->lngTemp(), 1LL);
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select Rate from SF2")), 33.33);

        // Search reopens it: its amount is now 3 x 33.33.
        test::whenShown<frmSearchDoc>([](frmSearchDoc* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Search for Stock"));
            QCOMPARE(d->lvwDoc->topLevelItemCount(), 1);
            d->cmdOk->click();
        });
        QTest::mouseClick(button("CmdSearch"), Qt::LeftButton);
        QCOMPARE(w->lngSF1Id(), 1LL);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->grid()->text(0, 3), QStringLiteral("3.00"));
        QCOMPARE(w->grid()->text(0, 6), QStringLiteral("99.99"));

        // Print is a command of the frame: the prefix left for it (its access
        // key takes the focus first) proposes no number over the shown one.
        QVERIFY(button("cmdPrint")->isEnabled());
        w->window()->show();
        w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        w->TxtDocPrefix->setFocus();
        w->TxtDocPrefix->clear();
        QTest::keyClicks(w->TxtDocPrefix, QStringLiteral("SH"));
        QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("SH"));
        button("cmdPrint")->setFocus(Qt::ShortcutFocusReason);
        QApplication::processEvents();
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
    }

    // An arrow on a series without documents says so with its information
    // icon and empties the boxes and the lines, on both kinds; walking back
    // also resets the screen (the latest prefix proposed, no document).
    void anEmptySeriesSaysNoRecords() {
        struct Arrow {
            const char* button;
            QString prefix;  // after it
            long long shown;
        };
        const Arrow arrows[] = {{"cmdUp", QString(), 4}, {"cmdDown", QStringLiteral("SH"), 0}};
        for (const char* menu : {"mnuShrtStk1", "mnuExStk1"}) {
            for (const Arrow& a : arrows) {
                const QByteArray what = QByteArray(menu) + ' ' + a.button;
                test::Program p;
                ScriptedPrompter& pr = p.data.prompter();
                auto* w = shownWithATypedPrefix(p, menu);
                QVERIFY2(w, what);
                pr.clear();
                QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(a.button)),
                                  Qt::LeftButton);
                QCOMPARE(pr.shown().size(), 1);
                QCOMPARE(pr.shown().first().text, QStringLiteral("No records"));
                QCOMPARE(pr.shown().first().title, QStringLiteral("Search Record"));
                QCOMPARE(pr.shown().first().icon, MsgIcon::Information);
                QCOMPARE(w->TxtDocPrefix->text(), a.prefix);
                QVERIFY2(w->TxtDocNo->text().isEmpty(), what);
                QCOMPARE(w->grid()->rows(), 1);
                QCOMPARE(w->lngSF1Id(), a.shown);
            }
        }
    }

    // A prefix typed over a shown document and not left: Search (cancelled),
    // Edit, Delete (answered No) and Print each put back the prefix and
    // number the document is stored under, on both kinds.
    void commandsOnAShownDocumentPutItsNumberBack() {
        struct Command {
            const char* name;
            DocCommand command;
            DocMode mode;  // after it
        };
        const Command commands[] = {{"Search", DocCommand::Search, DocMode::Showing},
                                    {"Edit", DocCommand::Edit, DocMode::Edit},
                                    {"Delete", DocCommand::Delete, DocMode::Showing},
                                    {"Print", DocCommand::Print, DocMode::Showing}};
        for (const char* menu : {"mnuShrtStk1", "mnuExStk1"}) {
            for (const Command& c : commands) {
                const QByteArray what = QByteArray(menu) + ' ' + c.name;
                test::Program p;
                ScriptedPrompter& pr = p.data.prompter();
                auto* w = shownWithATypedPrefix(p, menu);
                QVERIFY2(w, what);
                w->TxtDocNo->setText(QStringLiteral("9"));
                pr.answerText(QString());  // the edit and delete password
                if (c.command == DocCommand::Delete) pr.answer(MsgAnswer::No);
                if (c.command == DocCommand::Search)
                    test::whenShown<frmSearchDoc>([](frmSearchDoc* d) { d->cmdCancel->click(); });
                if (c.command == DocCommand::Print)
                    test::whenShown<RptStock>([](RptStock* d) { d->reject(); });
                QTest::mouseClick(w->frame()->button(c.command), Qt::LeftButton);
                QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("SH"));
                QCOMPARE(w->TxtDocNo->text(), QStringLiteral("2"));
                QCOMPARE(w->lngSF1Id(), 4LL);
                QVERIFY2(w->frame()->mode() == c.mode, what);
            }
        }
    }

    // Both kinds write "Save&Print" without the frame's blanks.
    void bothKindsCaptionTheirSaveAndPrint() {
        test::Program p;
        for (const char* menu : {"mnuShrtStk1", "mnuExStk1"}) {
            auto* w = p.fromMenu<FrmStockAdjustment>(QString::fromLatin1(menu));
            QVERIFY(w);
            QCOMPARE(w->findChild<QPushButton*>(QStringLiteral("CmdsavePrint"))->text(),
                     QStringLiteral("S&ave&&Print"));
        }
    }

    void excessProposesThePurchaseRateAndAsksBeforeAddingAName() {
        test::Program p;
        prepareStockMasters(*p.session);
        ScriptedPrompter& pr = p.data.prompter();
        auto* opened = p.fromMenu<FrmStockAdjustment>(QStringLiteral("mnuExStk1"));
        QVERIFY(opened);
        FrmStockAdjustment& w = *opened;
        QCOMPARE(w.objectName(), QStringLiteral("FrmExcsStk"));

        // No excess in the year: the search says so and shows nothing, in
        // its own narrow window (4755 twips).
        pr.clear();
        bool shownEmpty = false;
        int width = 0;
        test::cancelEmptyPicker(shownEmpty, &width);
        QTest::mouseClick(w.frame()->button(DocCommand::Search), Qt::LeftButton);
        QVERIFY(shownEmpty);
        QCOMPARE(width, 317);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("There is no Stock Information.")});
        QCOMPARE(pr.titles(), QStringList{QStringLiteral("Search for Voucher")});
        QCOMPARE(w.lngSF1Id(), 0LL);

        w.TxtDocPrefix->setText(QStringLiteral("EX"));
        pr.answer(MsgAnswer::Yes);
        QTest::mouseClick(w.frame()->button(DocCommand::New), Qt::LeftButton);
        w.DTPDate->setDate(QDate(2023, 5, 10));
        EntryGrid* g = w.grid();
        typeInCell(g, 0, 2, QStringLiteral("bolt"));
        QCOMPARE(g->text(0, 1), QStringLiteral("B1"));
        QCOMPARE(g->text(0, 3), QStringLiteral("1"));
        QCOMPARE(g->text(0, 5), QStringLiteral("12.5"));

        // An unknown name: the short question first, then the screen's own.
        pr.clear();
        pr.answer(MsgAnswer::No);
        pr.answer(MsgAnswer::No);
        typeInCell(g, 1, 2, QStringLiteral("WIDGET"));
        QCOMPARE(pr.texts().size(), 2);
        QVERIFY(pr.texts()[0].startsWith(QStringLiteral("Product not found in the master.")));
        QVERIFY(pr.texts()[1].contains(QStringLiteral("WIDGET")));
        QVERIFY(pr.texts()[1].endsWith(QStringLiteral("Do you want to add in master?")));
        QCOMPARE(pr.titles()[1], QStringLiteral("Confirmation question"));
        QVERIFY(g->text(1, 7).isEmpty());
        g->closeEditor();

        // An empty Enter on the rate changes nothing; a zero quantity is refused.
        typeInCell(g, 0, 5, QString());
        QCOMPARE(g->text(0, 5), QStringLiteral("12.5"));
        QCOMPARE(g->text(0, 6), QStringLiteral("12.50"));
        typeInCell(g, 0, 3, QStringLiteral("0"));
        QVERIFY(g->editor());
        g->closeEditor();
        QCOMPARE(g->text(0, 3), QStringLiteral("1"));
    }

    // A line with a product and no quantity (a stored line of 0) holds the
    // cursor when the lines are left for another box, on both kinds.
    void leavingTheLinesChecksTheLineTheCursorIsOn() {
        test::Program p;
        prepareStockMasters(*p.session);
        ScriptedPrompter& pr = p.data.prompter();
        for (const char* menu : {"mnuShrtStk1", "mnuExStk1"}) {
            auto* w = p.fromMenu<FrmStockAdjustment>(QString::fromLatin1(menu));
            QVERIFY(w);
            pr.answer(MsgAnswer::Yes);
            QTest::mouseClick(w->frame()->button(DocCommand::New), Qt::LeftButton);
            w->DTPDate->setDate(QDate(2023, 5, 10));
            EntryGrid* g = w->grid();
            typeInCell(g, 0, 1, QStringLiteral("b1"));
            g->setText(0, 3, QStringLiteral("0"));
            g->setFocus();
            g->placeCursor(0, 3);
            test::settle();
            pr.clear();
            w->DTPDate->setFocus();
            test::settle();
            QCOMPARE(pr.texts(), QStringList{QStringLiteral("Quantity can not be zero.")});
            QCOMPARE(pr.titles(), QStringList{QStringLiteral("Validation message")});
            QVERIFY2(g->hasFocus(), menu);
            QCOMPARE(g->currentIndex().row(), 0);

            // With a quantity the lines are left unasked.
            g->setText(0, 3, QStringLiteral("2"));
            pr.clear();
            w->DTPDate->setFocus();
            test::settle();
            QVERIFY(pr.texts().isEmpty());
            QVERIFY(w->DTPDate->hasFocus());
        }
    }

    void openingStockOfTheStoreShownEditedAndSaved() {
        test::SelectedCompany c;
        Session& s = *c.session;
        prepareStockMasters(s);
        ScriptedPrompter& pr = c.data.prompter();
        // A stored line of ANCHOR with more decimals than the grid shows.
        execRow(s.cnDat,
                QStringLiteral("Insert into OpStk (OpStkId, NewId, OldId, LocId, GdnId, DocId, "
                               "SrNo, ActId, PrdId, Qty, UnitId, Rate, RefId) values (7, ?, ?, 0, "
                               "0, 85, 1, 0, 2, 2.125, 0, 3.333, '1')"),
                {s.intSelNewId, s.intSelOldId});
        FrmOpStkVOK w(s, 1);
        w.show();
        QVERIFY(!w.CmdSave->isEnabled());

        // A group without products: an empty grid, no save.
        w.cboMnGrp->setCurrentIndex(w.cboMnGrp->findText(QStringLiteral("EMPTY")));
        QTest::mouseClick(w.cmdShow, Qt::LeftButton);
        QCOMPARE(w.strPrdList(), QString());
        QCOMPARE(w.Fg->rows(), 1);
        QVERIFY(!w.CmdSave->isEnabled());

        // No group: every product.
        w.cboMnGrp->setCurrentIndex(-1);
        w.cboMnGrp->setEditText(QString());
        QTest::mouseClick(w.cmdShow, Qt::LeftButton);
        QCOMPARE(w.strPrdList(), QStringLiteral("NOT"));
        QCOMPARE(w.Fg->rows(), 2);
        QCOMPARE(w.Fg->text(0, 3), QStringLiteral("2.13"));
        QVERIFY(w.CmdSave->isEnabled());

        EntryGrid* g = w.Fg;
        // A code of no product says nothing: its editor stays open with it.
        pr.clear();
        typeInCell(g, 1, 1, QStringLiteral("ZZ9"));
        QCOMPARE(pr.texts(), QStringList());
        auto* codeBox = qobject_cast<QLineEdit*>(g->editor());
        QVERIFY(codeBox);
        QCOMPARE(codeBox->text(), QStringLiteral("ZZ9"));
        QCOMPARE(g->text(1, 2), QString());
        g->closeEditor();
        typeInCell(g, 1, 1, QStringLiteral("b1"));
        QCOMPARE(g->text(1, 2), QStringLiteral("BOLT"));
        QCOMPARE(g->text(1, 3), QStringLiteral("1"));
        QCOMPARE(g->text(1, 4), QStringLiteral("BX"));
        QCOMPARE(g->text(1, 5), QStringLiteral("12"));
        QCOMPARE(g->text(1, 6), QStringLiteral("PCS"));
        QCOMPARE(g->text(1, 7), QStringLiteral("12.5"));
        typeInCell(g, 1, 3, QStringLiteral("2.5"));
        QCOMPARE(g->text(1, 5), QStringLiteral("30"));
        pr.clear();
        pr.answer(MsgAnswer::Yes);
        typeInCell(g, 1, 5, QStringLiteral("30"));
        QCOMPARE(pr.texts(),
                 QStringList{QStringLiteral("Do you want to reverse calculate the First Qty ?")});
        QCOMPARE(g->text(1, 3), QStringLiteral("2.50"));
        QCOMPARE(w.lblTotQty->text(), QStringLiteral("4.63"));

        // The same product twice: refused while the company refuses it.
        refuseDuplicates(s, true);
        pr.clear();
        typeInCell(g, 2, 1, QStringLiteral("B1"));
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("This product is already selected!")});
        g->closeEditor();
        refuseDuplicates(s, false);
        typeInCell(g, 2, 1, QStringLiteral("B1"));
        QCOMPARE(g->text(2, 2), QStringLiteral("BOLT"));
        QCOMPARE(g->rows(), 4);

        // Enter on a name: a line with its product goes on to its quantity,
        // the empty entry line leaves the lines for the next control.
        QApplication::setActiveWindow(&w);
        g->setFocus();
        g->placeCursor(2, 2);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentIndex().column(), 3);
        g->placeCursor(3, 2);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(w.CboSrchPrd->hasFocus());
        QCOMPARE(g->rows(), 4);

        pr.clear();
        QTest::mouseClick(w.CmdSave, Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Records Saved.")});
        QVERIFY(!w.CmdSave->isEnabled());
        // The stored line not edited keeps its figures; the new ones follow it.
        QCOMPARE(opStk(s, "Qty", "OpStkId = 7"), 2.125);
        QCOMPARE(opStk(s, "Rate", "OpStkId = 7"), 3.333);
        QCOMPARE(opStk(s, "Qty", "OpStkId = 8"), 2.5);
        QCOMPARE(opStk(s, "Qty4", "OpStkId = 8"), 30.0);
        QCOMPARE(opStk(s, "SrNo", "OpStkId = 9"), 3.0);
        QCOMPARE(opStk(s, "Count(*)", "DocId = 85"), 3.0);
    }

    void partyOpeningStockNeedsThePartyItShowed() {
        test::SelectedCompany c;
        Session& s = *c.session;
        prepareStockMasters(s);
        ScriptedPrompter& pr = c.data.prompter();
        execRow(s.cnMst,
                QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                               "ActUsrCode1) values (501, ?, 0, 'JOB WORKER A', 4, 'A'), "
                               "(502, ?, 0, 'JOB WORKER B', 4, 'B')"),
                {s.intSelNewId, s.intSelNewId});
        FrmOpStkVOK w(s, 2);
        w.show();
        QVERIFY(w.TxtParty->isVisible());

        pr.clear();
        QTest::mouseClick(w.cmdShow, Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please select the party.")});
        QVERIFY(!w.CmdSave->isEnabled());

        w.TxtParty->setProperty("tag", QStringLiteral("501"));
        QTest::mouseClick(w.cmdShow, Qt::LeftButton);
        typeInCell(w.Fg, 0, 1, QStringLiteral("B1"));
        w.TxtParty->setProperty("tag", QStringLiteral("502"));
        pr.clear();
        QTest::mouseClick(w.CmdSave, Qt::LeftButton);
        QCOMPARE(pr.texts(),
                 QStringList{QStringLiteral("The party has been changed. Please Show again.")});
        QCOMPARE(GetSqlNumber(pr, s.cnDat, QStringLiteral("Select Count(*) from OpStkPrty")), 0.0);

        w.TxtParty->setProperty("tag", QStringLiteral("501"));
        pr.clear();
        QTest::mouseClick(w.CmdSave, Qt::LeftButton);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Records Saved.")});
        QCOMPARE(GetSqlNumber(pr, s.cnDat,
                              QStringLiteral("Select Count(*) from OpStkPrty where ActId = 501")),
                 1.0);
    }
};

HALCYRA_SCREEN_TEST(StockEntryScreensTest)
#include "stock_entry_screens_test.moc"
