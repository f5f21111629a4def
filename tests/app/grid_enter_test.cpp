// Enter on the windows' grids, window by window, each opened as the program
// opens it: which grids let Enter move on to the next control as on a box,
// where the hundi's Enter walks along a line, and where the cursor goes
// after a cell is taken.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "accounts/opening_breakup_screen.h"
#include "grid_typing.h"
#include "masters/product_rate_screen.h"
#include "masters/product_search_screen.h"
#include "masters/product_tax_screen.h"
#include "masters/product_tree_screen.h"
#include "masters/product_window_screen.h"
#include "platform/entry_grid.h"
#include "production/production_document.h"
#include "program_fixture.h"
#include "sales/line_details_screen.h"
#include "screen_test_main.h"

using namespace hal;

namespace grid_enter_test {

using test::settle;

template <class Control>
Control* child(QWidget* w, const char* name) {
    return w ? w->findChild<Control*>(QString::fromLatin1(name)) : nullptr;
}

// The window a menu item opened, with New answered Yes by its own button
// (none: as it opens).
std::function<QWidget*(test::Program&)> menu(const char* item, const char* newButton = nullptr) {
    return [item, newButton](test::Program& p) -> QWidget* {
        QWidget* w = p.fromMenu<QWidget>(QString::fromLatin1(item));
        if (w && newButton) {
            p.data.prompter().answer(MsgAnswer::Yes);
            QTest::mouseClick(child<QPushButton>(w, newButton), Qt::LeftButton);
            settle();
        }
        return w;
    };
}

// The window of a form name, as the program shows it, with New answered Yes.
std::function<QWidget*(test::Program&)> newOf(const char* formName) {
    return [formName](test::Program& p) -> QWidget* {
        QWidget* w = p.fromForm(QString::fromLatin1(formName));
        if (w) {
            p.data.prompter().answer(MsgAnswer::Yes);
            QTest::mouseClick(child<QPushButton>(w, "CmdNew"), Qt::LeftButton);
            settle();
        }
        return w;
    };
}

// The product tree's rate and tax windows for its product 1, and the
// product searches, as the windows that ask for them open them.
QWidget* rates(test::Program& p) {
    auto* w = new frmPrdRate(*p.session, 1, p.window.get());
    w->show();
    settle();
    return w;
}
QWidget* taxes(test::Program& p) {
    auto* w = new frmPrdTax(*p.session, 1, p.window.get());
    w->show();
    settle();
    return w;
}
// The break-up of an account's opening balance into bills, as the opening
// balances open it for the account 1.
QWidget* breakUp(test::Program& p) {
    QWidget* opening = p.fromMenu<QWidget>(QStringLiteral("mnuOPBal2"));
    auto* w = new frmOpBalDEt(*p.session, opening);
    w->setOpening(1, QStringLiteral("CASH"), Money::fromDouble(500), QStringLiteral("Dr"));
    w->DispInfo();
    w->show();
    settle();
    return w;
}

// The product window, adding a product, as the product tree opens it.
QWidget* newProduct(test::Program& p) {
    auto* tree = new FrmProductMaster(*p.session, p.window.get());
    tree->blnAdd = true;
    auto* w = new FrmProductAddMaster(*p.session, *tree, tree);
    w->show();
    settle();
    return w;
}
std::function<QWidget*(test::Program&)> search(ProductSearchKind kind) {
    return [kind](test::Program& p) -> QWidget* {
        auto* w = new ProductSearchWindow(*p.session, kind, p.window.get());
        w->show();
        settle();
        return w;
    };
}

// Two extra fields of the issue to production.
void addIssueFields(const Session& s) {
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SPFldDocType, "
                                 "SpFldDocId, SPFldName, SpFldValid) values (8, ?, '1', 179, "
                                 "'Shift', '0'), (9, ?, '1', 179, 'Machine', '0')"),
                  {s.intSelNewId, s.intSelNewId});
}

// The grid, enabled and given the focus with at least `rows` rows.
EntryGrid* focusedGrid(QWidget* w, const char* name, int rows) {
    auto* g = child<EntryGrid>(w, name);
    if (!g) return nullptr;
    if (g->rows() < rows) g->setRows(rows);
    g->setEnabled(true);
    g->setFocus();
    settle();
    return g;
}

// A product and its unit, for lines typed by name.
void addSteelRod(const Session& s) {
    test::execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) "
                                          "values (3, 'NUMBERS', 'NOS')"));
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                 "values (1, ?, 'STEEL ROD', 'SR', 3)"),
                  {s.intSelNewId});
}

class GridEnterTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Enter on a grid that its window does not keep Enter for moves on to
    // the next control, as Enter on a box does, and leaves the cursor where
    // it was.
    void enterOnAGridMovesOnWhereItsWindowSays() {
        struct Row {
            const char* window;
            std::function<QWidget*(test::Program&)> open;
            const char* grid;
            int column;            // on row 0, where Enter is pressed
            bool lastRow = false;  // on the grid's last row instead
        };
        const Row rows[] = {
            {"product rates", rates, "Fg", 2},
            {"product taxes", taxes, "Fg", 2},
            {"product extra fields", newProduct, "Fg", 2},
            {"product suppliers", newProduct, "fgSource", 1},
            {"product packing", newProduct, "FgPack", 1},
            {"quotation terms", menu("mnuQuot2", "CmdNew"), "fgTerm", 1},
            {"issue to production extra fields", menu("mnuIsuProd1", "CmdNew"), "fgExtra", 1},
            {"receipt note extra fields", menu("mnuGRN1NonRet2", "CmdNew"), "fgExtra", 1},
            {"order schedule periods", menu("mnuSOSch2"), "fgSch", 1},
            {"product search, all", search(ProductSearchKind::All), "Fg", 1},
            {"opening balances, the name of a row without an account", menu("mnuOPBal2"), "Fg", 2,
             true},
            {"sales invoice, the name of a line without a product", newOf("frmSales165"), "Fg", 2},
            {"quotation, the name of a line without a product", menu("mnuQuot2", "CmdNew"), "Fg",
             2},
            {"excess of stock, the name of a line without a product", menu("mnuExStk1", "CmdNew"),
             "Fg", 2},
            {"shortage of stock, the name of a line without a product",
             menu("mnuShrtStk1", "CmdNew"), "Fg", 2},
            {"receipt note for process, the name of a line without a product",
             menu("mnuGRNProc2", "CmdNew"), "Fg", 2},
        };
        for (const Row& r : rows) {
            test::Program p;
            addIssueFields(*p.session);
            QWidget* w = r.open(p);
            EntryGrid* g = focusedGrid(w, r.grid, 2);
            QVERIFY2(g, r.window);
            const int row = r.lastRow ? g->rows() - 1 : 0;
            g->placeCursor(row, r.column);
            QTest::keyClick(g, Qt::Key_Return);
            settle();
            QVERIFY2(QApplication::focusWidget() != g && !g->editor(), r.window);
            QVERIFY2(g->currentIndex().row() == row && g->currentIndex().column() == r.column,
                     r.window);
        }
    }

    // The bills of an opening balance: Enter, on the grid or in the amount's
    // editor, goes from the amount to the next bill's kind; the side, which
    // the kind gives, is never stopped on.
    void openingBillsEnterPassesOverTheSide() {
        test::Program p;
        EntryGrid* g = focusedGrid(breakUp(p), "Fg", 2);
        QVERIFY(g);
        g->placeCursor(0, frmOpBalDEt::ColAmount);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), int(frmOpBalDEt::ColType));
        g->setText(0, frmOpBalDEt::ColKind, QStringLiteral("1"));  // the bill's kind
        test::typeInCell(g, 0, frmOpBalDEt::ColAmount, QStringLiteral("100"));
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), int(frmOpBalDEt::ColType));
    }

    // The hundi's Enter on the grid walks right along a line: from the
    // order number back to the line's start, and no further than the CENVAT
    // number; a CENVAT number taken sends the cursor to the next line's GR
    // number, an empty one leaves it where it is.
    void hundiEnterWalksAlongALine() {
        test::Program p;
        QWidget* w = menu("mnuHundi2", "CmdNew")(p);
        EntryGrid* g = focusedGrid(w, "fg", 3);
        QVERIFY(g);
        for (int r = 0; r < 2; ++r) g->setText(r, 7, QString::number(r + 1));  // invoices' ids

        struct Move {
            int column, toColumn;
        };
        for (const Move& m : {Move{1, 2}, Move{3, 4}, Move{4, 1}, Move{5, 6}, Move{6, 6}}) {
            g->placeCursor(0, m.column);
            QTest::keyClick(g, Qt::Key_Return);
            QCOMPARE(g->currentIndex().row(), 0);
            QCOMPARE(g->currentIndex().column(), m.toColumn);
        }

        test::typeInCell(g, 0, 6, QStringLiteral("CV1"));
        QCOMPARE(g->text(0, 6), QStringLiteral("CV1"));
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), 5);
        test::typeInCell(g, 0, 6, QString());
        QCOMPARE(g->text(0, 6), QStringLiteral("CV1"));
        QCOMPARE(g->currentIndex().row(), 0);
        QCOMPARE(g->currentIndex().column(), 6);
        // The last invoice's CENVAT number goes down to the empty line under it.
        test::typeInCell(g, 1, 6, QStringLiteral("CV2"));
        QCOMPARE(g->currentIndex().row(), 2);
        QCOMPARE(g->currentIndex().column(), 5);
    }

    // The invoice's extra details of a document walk with Enter from a
    // field's name to its value and down the values; a value taken goes
    // down to the next field's, an emptied one stays on its field.
    void invoiceExtraDetailsWalkDownTheValues() {
        test::Program p;
        frmPrdDetExtra w({{6, QStringLiteral("Lot")}, {7, QStringLiteral("Grade")}}, {},
                         p.window.get());
        w.show();
        settle();
        EntryGrid* g = focusedGrid(&w, "Fg", 3);
        QVERIFY(g);
        g->placeCursor(0, 1);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentIndex().row(), 0);
        QCOMPARE(g->currentIndex().column(), 2);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), 2);

        test::typeInCell(g, 0, 2, QStringLiteral("L7"));
        QCOMPARE(g->text(0, 2), QStringLiteral("L7"));
        QCOMPARE(g->currentIndex().row(), 1);
        test::typeInCell(g, 0, 2, QString());
        QCOMPARE(g->text(0, 2), QString());
        QCOMPARE(g->currentIndex().row(), 0);
        QCOMPARE(g->currentIndex().column(), 2);
    }

    // The production windows' lines: a remark taken, or Enter on it, goes on
    // to the code of the next line (never back to the code of the line just
    // finished); Enter walks the cells after the remark up to the pack code
    // and stays there.
    void productionLinesEndAtTheRemark() {
        namespace pcol = production::pcol;
        struct Row {
            const char* window;
            std::function<QWidget*(test::Program&)> open;
        };
        const Row rows[] = {
            {"issue to production", menu("mnuIsuProd1", "CmdNew")},
            {"receipt from production", menu("mnuRecProd1", "CmdNew")},
        };
        struct Move {
            int column, toRow, toColumn;
        };
        for (const Row& r : rows) {
            test::Program p;
            addSteelRod(*p.session);
            EntryGrid* g = focusedGrid(r.open(p), "Fg", 1);
            QVERIFY2(g, r.window);
            test::typeInCell(g, 0, pcol::Name, QStringLiteral("STEEL ROD"));
            test::typeInCell(g, 0, pcol::Qty, QStringLiteral("5"));
            QVERIFY2(g->rows() == 2, r.window);
            test::typeInCell(g, 0, pcol::Remark, QStringLiteral("R1"));
            QVERIFY2(g->text(0, pcol::Remark) == QStringLiteral("R1"), r.window);
            QVERIFY2(g->currentIndex().row() == 1 && g->currentIndex().column() == pcol::Code,
                     r.window);
            for (const Move& m :
                 {Move{pcol::Remark, 1, pcol::Code}, Move{pcol::Batch, 0, pcol::MfgDate},
                  Move{pcol::PackCode, 0, pcol::PackCode}}) {
                g->placeCursor(0, m.column);
                QTest::keyClick(g, Qt::Key_Return);
                settle();
                QVERIFY2(
                    g->currentIndex().row() == m.toRow && g->currentIndex().column() == m.toColumn,
                    qPrintable(QStringLiteral("%1, Enter on %2")
                                   .arg(QString::fromLatin1(r.window))
                                   .arg(m.column)));
            }
            test::typeInCell(g, 0, pcol::PackCode, QStringLiteral("P1"));
            QVERIFY2(g->currentIndex().row() == 0 && g->currentIndex().column() == pcol::PackCode,
                     r.window);
        }
    }

    // Document lines whose last cell goes back to the line's start on the
    // old screens: the receipt notes of resale, sales return, vendor,
    // non-master and on-loan goods (the accepted quantity) and the issue to
    // production by bill of material (the remark). The cell taken, or Enter
    // on it, goes on to the code of the next line, so that the next code
    // typed never replaces the line just finished.
    void documentLinesEndingAtTheirStartGoOnToTheNextLine() {
        struct Row {
            const char* window;
            std::function<QWidget*(test::Program&)> open;
            QList<std::pair<int, const char*>> cells;  // typed after the code, the last one ends
        };
        const QList<std::pair<int, const char*>> quantities = {{3, "10"}, {5, "10"}, {7, "10"}};
        const Row rows[] = {
            {"resale receipt note", newOf("frmGRNReSale"), quantities},
            {"sales return receipt note", newOf("frmGRNSalRet"), quantities},
            {"vendor receipt note", newOf("frmGRNVendor"), quantities},
            {"non-master receipt note", newOf("frmGRNNonMst"), quantities},
            {"on-loan receipt note", newOf("frmGRNOnLoan"), quantities},
            {"issue to production by bill of material",
             menu("mnuIsuProdBOM1", "CmdNew"),
             {{3, "5"}, {7, "R1"}}},
        };
        for (const Row& r : rows) {
            test::Program p;
            addSteelRod(*p.session);
            EntryGrid* g = focusedGrid(r.open(p), "Fg", 1);
            QVERIFY2(g, r.window);
            test::typeInCell(g, 0, 1, QStringLiteral("SR"));
            for (const auto& [column, text] : r.cells)
                test::typeInCell(g, 0, column, QString::fromLatin1(text));
            const int end = r.cells.last().first;
            QVERIFY2(g->rows() == 2 && !g->text(0, end).isEmpty(), r.window);
            QVERIFY2(g->currentIndex().row() == 1 && g->currentIndex().column() == 1, r.window);
            g->placeCursor(0, end);
            QTest::keyClick(g, Qt::Key_Return);
            settle();
            QVERIFY2(g->currentIndex().row() == 1 && g->currentIndex().column() == 1, r.window);
        }
    }

    // A figure, code or remark taken in the last cell of a row of a master
    // grid goes back to the start of the same row, as its window gives.
    void aRowsLastCellTakenGoesBackToItsStart() {
        struct Row {
            const char* window;
            std::function<QWidget*(test::Program&)> open;
            const char* grid;
            int keyColumn;  // what the row needs before its last cell takes keys
            const char* needs;
            int column;         // the last cell, typed into
            const char* typed;  // an empty text: Enter on the emptied editor
        };
        const Row rows[] = {
            {"product rates, sales rate", rates, "Fg", 5, "1", 4, "12.5"},
            {"product suppliers, supplier code", newProduct, "fgSource", 1, "01/Apr/2023", 4,
             "S-9"},
            {"product packing, quantity", newProduct, "FgPack", 1, "01/Apr/2023", 3, "10"},
            {"product packing, quantity left empty", newProduct, "FgPack", 1, "01/Apr/2023", 3, ""},
        };
        for (const Row& r : rows) {
            test::Program p;
            EntryGrid* g = focusedGrid(r.open(p), r.grid, 2);
            QVERIFY2(g, r.window);
            for (int row = 0; row < 2; ++row)
                g->setText(row, r.keyColumn, QString::fromLatin1(r.needs));
            test::typeInCell(g, 0, r.column, QString::fromLatin1(r.typed));
            QVERIFY2(!g->editor(), r.window);
            QVERIFY2(g->currentIndex().row() == 0 && g->currentIndex().column() == 1, r.window);
        }
    }
};

}  // namespace grid_enter_test

using grid_enter_test::GridEnterTest;
HALCYRA_SCREEN_TEST(GridEnterTest)
#include "grid_enter_test.moc"
