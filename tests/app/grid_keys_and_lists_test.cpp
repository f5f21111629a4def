// The keys of the windows' grids and lists, window by window, each opened
// from its menu item: where Enter takes the cursor on a grid that is no list
// of lines typed one after another, which lists drop down as the clerk comes
// to them (a box of the window, or a list opened over a grid's cell), and
// Tab out of a dropped list, which leaves it as it leaves a closed one; and
// the search pickers' column titles, which sort ascending at every click.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <vector>

#include "accounts/opening_breakup_screen.h"
#include "core/shown.h"
#include "excise/excise_pickers_screen.h"
#include "grid_typing.h"
#include "inventory/stock_adjustment_screen.h"
#include "masters/dated_rates.h"
#include "masters/product_rate_screen.h"
#include "masters/product_search_screen.h"
#include "masters/product_tax_screen.h"
#include "masters/product_tree_screen.h"
#include "masters/product_window_screen.h"
#include "platform/doc_search_screen.h"
#include "platform/entry_grid.h"
#include "production/bom_search_screen.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "vouchers/voucher_search_screen.h"

using namespace hal;

namespace grid_keys_and_lists_test {

using test::settle;

QWidget* fromMenu(test::Program& p, const char* item) {
    p.window->dispatcher()->trigger(QString::fromLatin1(item));
    settle();
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

template <class Control>
Control* child(QWidget* w, const char* name) {
    return w ? w->findChild<Control*>(QString::fromLatin1(name)) : nullptr;
}

// New, answered Yes, by the window's own button.
void begin(test::Program& p, QWidget* w, const char* button) {
    p.data.prompter().answer(MsgAnswer::Yes);
    QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
    settle();
}

// Two extra fields of each kind of document that lists them: the sales
// order's ('2', kind 1), the issue to production's ('1', kind 179), the
// rejection dispatch note's ('1', kind 156) and the resale receipt note's
// ('1', kind 127).
void addExtraFields(const Session& s) {
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SPFldDocType, "
                                 "SpFldDocId, SPFldName, SpFldValid) values (6, ?, '2', 1, "
                                 "'Lot', '0'), (7, ?, '2', 1, 'Grade', '0'), (8, ?, '1', 179, "
                                 "'Shift', '0'), (9, ?, '1', 179, 'Machine', '0'), (10, ?, '1', "
                                 "156, 'Lot', '0'), (11, ?, '1', 156, 'Grade', '0'), (12, ?, '1', "
                                 "127, 'Lot', '0'), (13, ?, '1', 127, 'Grade', '0')"),
                  QVariantList(8, s.intSelNewId));
}

// The bank "BA" of the company, a product and a term (a list with no
// entries has nothing to drop down).
void addListEntries(const Session& s) {
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into TermMst (TermId, TermName) values (4, 'PAYMENT')"));
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode) values "
                                 "(1, ?, 'STEEL ROD', 'SR')"),
                  {s.intSelNewId});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                 "ActGrpType) values (90, ?, 0, 'Banks', 'BANK')"),
                  {s.intSelNewId});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                 "ActUsrCode1) values (900, ?, 0, 'STATE BANK', 90, 'BA')"),
                  {s.intSelNewId});
}

// A receipt begun on the bank "BA", so that the cheque and the drawn-on bank
// are open; Tab out of the code has dropped the own account's list.
QWidget* receiptOnTheBank(test::Program& p) {
    QWidget* w = fromMenu(p, "mnuRctVchr2");
    if (!w) return nullptr;
    begin(p, w, "cmdVchr0");
    auto* code = child<QLineEdit>(w, "txtActCode");
    code->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(code, QStringLiteral("BA"));
    QTest::keyClick(code, Qt::Key_Tab);
    settle();
    return w;
}

// A list left dropped down (by New, say) is closed by Escape.
void closeOpenList() {
    if (QWidget* list = QApplication::activePopupWidget()) {
        QTest::keyClick(list, Qt::Key_Escape);
        settle();
    }
}

// The same, with the own account's list closed.
QWidget* receiptOnTheBankListClosed(test::Program& p) {
    QWidget* w = receiptOnTheBank(p);
    closeOpenList();
    return w;
}

// The list that has the focus, or whose open drop-down has it.
QComboBox* focusedList() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* list = qobject_cast<QComboBox*>(w)) return list;
    return nullptr;
}

// The list's drop-down, open and showing.
bool dropped(const QComboBox* list) {
    return list && list->view()->isVisible();
}

class GridKeysAndListsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Enter on a grid whose rows are no lines typed one after another (a
    // field or a party on each) keeps the cursor on its row: from the row's
    // last cell back to its first, and a value taken leaves the cursor on
    // it, even where another row follows.
    void enterKeepsToTheRowOfAFieldOrAParty() {
        struct Row {
            const char* window;
            std::function<EntryGrid*(test::Program&)> open;  // with two rows or more
            int lastColumn;     // Enter on it goes back to column 1 of the row
            const char* typed;  // into the last column, then Enter
        };
        auto document = [](const char* menu, const char* grid) {
            return [menu, grid](test::Program& p) {
                QWidget* w = fromMenu(p, menu);
                if (w) begin(p, w, "CmdNew");
                return child<EntryGrid>(w, grid);
            };
        };
        // The party-wise excise definition, as the document settings open it,
        // showing the parties of the first account's group.
        auto partyExcise = [](test::Program& p) -> EntryGrid* {
            QWidget* settings = fromMenu(p, "mnuDocSet2");
            child<QPushButton>(settings, "cmdExMRPDef")->click();
            settle();
            QWidget* w = p.window->mdiArea()->currentSubWindow()->widget();
            auto* groups = child<QComboBox>(w, "cmbActGrp");
            const long long group =
                GetSqlNumber(p.data.prompter(), p.session->cnMst,
                             QStringLiteral("Select ActGrpId from ActMst where ActId = 1"));
            groups->setCurrentIndex(groups->findData(group));
            child<QPushButton>(w, "CmdShow")->click();
            settle();
            return child<EntryGrid>(w, "Fg");
        };
        const Row rows[] = {
            {"sales order extra fields", document("mnuSO2", "fgExtra"), 2, "L7"},
            {"dispatch note extra fields", document("mnuGDNRej2", "fgExtra"), 2, "L7"},
            {"party-wise excise", partyExcise, 2, "12.5"},
        };
        for (const Row& r : rows) {
            test::Program p;
            addExtraFields(*p.session);
            EntryGrid* g = r.open(p);
            QVERIFY2(g && g->rows() >= 2, r.window);
            g->setFocus();
            g->placeCursor(0, 1);
            QTest::keyClick(g, Qt::Key_Return);
            QVERIFY2(g->currentIndex().column() == r.lastColumn, r.window);
            QTest::keyClick(g, Qt::Key_Return);
            QVERIFY2(g->currentIndex().row() == 0 && g->currentIndex().column() == 1, r.window);
            p.data.prompter().clear();
            test::typeInCell(g, 0, r.lastColumn, QString::fromLatin1(r.typed));
            QVERIFY2(p.data.prompter().texts().isEmpty(),
                     qPrintable(p.data.prompter().texts().join(u'|')));
            QVERIFY2(!g->text(0, r.lastColumn).isEmpty(), r.window);
            QVERIFY2(g->currentIndex().row() == 0 && g->currentIndex().column() == r.lastColumn,
                     r.window);
        }
    }

    // Enter on the last cell a row's Enter stops on: back to the row's first
    // cell where the rows are no lines typed one after another, or on out of
    // the grid where the window says so.
    void enterAtARowsEndGoesWhereItsWindowSays() {
        struct Row {
            const char* window;
            std::function<QWidget*(test::Program&)> open;
            const char* grid;
            int rows;         // the grid is given at least these
            int row, column;  // where Enter is pressed
            int toColumn;     // where the cursor goes on the same row; -1: out of the grid
        };
        auto menu = [](const char* item) {
            return [item](test::Program& p) { return fromMenu(p, item); };
        };
        // A schedule only shown takes no keys on its lines: one begun.
        auto scheduleBegun = [](test::Program& p) {
            QWidget* w = fromMenu(p, "mnuSOSch2");
            if (w) begin(p, w, "cmdNew");
            return w;
        };
        // The product tree's windows, as it opens them for its first product.
        auto search = [](test::Program& p) -> QWidget* {
            auto* w = new ProductSearchWindow(*p.session, ProductSearchKind::Multi, p.window.get());
            w->show();
            return w;
        };
        const Row rows[] = {
            {"link definition, past the edit and delete rule", menu("mnuLink2"), "Fg", 2, 0, 7, 1},
            {"payment advice, past the adjusted amount", menu("mnuPayAdvVchr2"), "Fg", 2, 0, 6, 1},
            {"order schedule, past the total quantity", scheduleBegun, "fg", 2, 0, 4, 1},
            {"product search, past a field's value", search, "Fg", 2, 0, 2, 1},
            {"cash deposit, the tenth row's amount", menu("mnuCsDepEnt2"), "Fg", 11, 9, 3, -1},
        };
        for (const Row& r : rows) {
            test::Program p;
            QWidget* w = r.open(p);
            auto* g = child<EntryGrid>(w, r.grid);
            QVERIFY2(g, r.window);
            if (g->rows() < r.rows) g->setRows(r.rows);
            g->setEnabled(true);
            g->setFocus();
            g->placeCursor(r.row, r.column);
            QTest::keyClick(g, Qt::Key_Return);
            settle();
            if (r.toColumn < 0) {
                QVERIFY2(QApplication::focusWidget() != g, r.window);
                continue;
            }
            QVERIFY2(g->currentIndex().row() == r.row, r.window);
            QVERIFY2(g->currentIndex().column() == r.toColumn, r.window);
        }
    }

    // Every list that its window drops down drops down as the clerk comes
    // to it: a box by Tab, a list of a grid's cell by the key that opens it.
    void eachListDropsDownWhereItsWindowSaysSo() {
        struct Row {
            const char* window;
            std::function<QWidget*(test::Program&)> open;
            const char* before;  // the box Tab leaves for the list, or the grid
            int column;          // of the grid's cell; -1: a box of the window
            const char* list;    // the list's name
        };
        auto document = [](const char* menu) {
            return [menu](test::Program& p) {
                QWidget* w = fromMenu(p, menu);
                if (w) begin(p, w, "CmdNew");
                return w;
            };
        };
        const Row rows[] = {
            {"receipt, drawn-on bank", receiptOnTheBankListClosed, "txtBnkCode", -1, "cmbBnkName"},
            {"receipt, line account", receiptOnTheBankListClosed, "Fg", 2, "cmbAct"},
            {"issue to production, party", document("mnuIsuProd1"), "TxtParty", -1, "CboParty"},
            {"issue to production, product", document("mnuIsuProd1"), "Fg", 2, "CboPrd"},
            {"sales order, term", document("mnuSO2"), "fgTerm", 1, "CboTerm"},
        };
        for (const Row& r : rows) {
            test::Program p;
            addListEntries(*p.session);
            QWidget* w = r.open(p);
            QVERIFY2(w, r.window);
            if (r.column < 0) {
                auto* box = child<QWidget>(w, r.before);
                QVERIFY2(box && box->isEnabled(), r.window);
                closeOpenList();
                box->setFocus(Qt::TabFocusReason);
                settle();
                QTest::keyClick(box, Qt::Key_Tab);
            } else {
                auto* g = child<EntryGrid>(w, r.before);
                QVERIFY2(g, r.window);
                closeOpenList();
                g->setFocus();
                g->placeCursor(0, r.column);
                QTest::keyClicks(g, QStringLiteral("S"));
            }
            settle();
            QComboBox* list = focusedList();
            QVERIFY2(list && list->objectName() == QLatin1String(r.list), r.window);
            QVERIFY2(dropped(list), r.window);
        }
    }

    // Tab out of a cell's editor hides it; the focus comes back to the grid
    // where the window says so, else it goes on. Only a list that takes a
    // name left without Enter takes what was typed.
    void tabOutOfACellsEditorGoesWhereItsWindowSays() {
        struct Row {
            const char* window;
            std::function<EntryGrid*(test::Program&)> open;  // ready to type into
            int column;
            const char* typed;  // the key that opens the editor, then the rest
            bool backToGrid;
            const char* after;  // the cell's text afterwards
            // The editor stays open with what was typed, the focus going on,
            // and gets the focus back with the grid.
            bool staysOpen = false;
            // Left by Shift+Tab: a window whose grid is its last stop gets
            // the focus back from Tab by the wrap alone.
            bool backwards = false;
        };
        // The quotation with a line of the steel rod.
        auto quotation = [](test::Program& p) -> EntryGrid* {
            QWidget* w = fromMenu(p, "mnuQuot2");
            if (!w) return nullptr;
            begin(p, w, "CmdNew");
            auto* g = child<EntryGrid>(w, "Fg");
            test::typeInCell(g, 0, 2, QStringLiteral("steel rod"));
            closeOpenList();
            return g->text(0, 3) == QLatin1String("1") ? g : nullptr;
        };
        // A new quotation's terms with the payment term chosen on their first row.
        auto quotationTerm = [](test::Program& p) -> EntryGrid* {
            QWidget* w = fromMenu(p, "mnuQuot2");
            if (!w) return nullptr;
            begin(p, w, "CmdNew");
            closeOpenList();
            auto* t = child<EntryGrid>(w, "fgTerm");
            test::typeInCell(t, 0, 1, QStringLiteral("PAYMENT"));
            closeOpenList();
            return t->text(0, 3) == QLatin1String("4") ? t : nullptr;
        };
        // A new document's extra fields, the window opened from its menu item
        // or by its form name.
        auto extraFields = [](const char* menu, const char* form) {
            return [menu, form](test::Program& p) -> EntryGrid* {
                QWidget* w = menu ? fromMenu(p, menu) : p.fromForm(QString::fromLatin1(form));
                if (!w) return nullptr;
                begin(p, w, "CmdNew");
                closeOpenList();
                return child<EntryGrid>(w, "fgExtra");
            };
        };
        // The grid of a window opened from its menu item or by its form
        // name, after its button `start` when given.
        auto gridOf = [](const char* menu, const char* form, const char* start, const char* grid) {
            return [menu, form, start, grid](test::Program& p) -> EntryGrid* {
                QWidget* w = menu ? fromMenu(p, menu) : p.fromForm(QString::fromLatin1(form));
                if (!w) return nullptr;
                if (start) begin(p, w, start);
                closeOpenList();
                return child<EntryGrid>(w, grid);
            };
        };
        auto newLines = [gridOf](const char* menu, const char* form) {
            return gridOf(menu, form, "CmdNew", "Fg");
        };
        // A new document's lines with a line typed into them, the company
        // given the unit `unit` first when there is one; the line is ready
        // when its cell `checked` shows `shows` (any line when `checked` is
        // -1).
        struct Cell {
            int column;
            const char* text;
        };
        struct Unit {
            int id;
            const char* name;
            const char* shortName;
        };
        auto withLine = [gridOf](const char* menu, const char* form, const char* grid,
                                 std::vector<Cell> cells, int checked, const char* shows,
                                 std::optional<Unit> unit = std::nullopt) {
            return [=](test::Program& p) -> EntryGrid* {
                if (unit)
                    test::execRow(p.session->cnMst,
                                  QStringLiteral("Insert into UnitMst (UnitId, UnitName, "
                                                 "UnitSName) values (?, ?, ?)"),
                                  {unit->id, QString::fromLatin1(unit->name),
                                   QString::fromLatin1(unit->shortName)});
                EntryGrid* g = gridOf(menu, form, "CmdNew", grid)(p);
                if (!g || cells.empty()) return g;
                for (const Cell& c : cells)
                    test::typeInCell(g, 0, c.column, QString::fromLatin1(c.text));
                closeOpenList();
                if (checked < 0) return g;
                return g->text(0, checked) == QLatin1String(shows) ? g : nullptr;
            };
        };
        const Unit nos{3, "NUMBERS", "NOS"};
        // The steel rod by code, its name then shown.
        auto steelRodLine = [withLine](const char* menu) {
            return withLine(menu, nullptr, "Fg", {{1, "SR"}}, 2, "STEEL ROD");
        };
        auto salesOrderLine = withLine("mnuSO2", nullptr, "fg", {{1, "SR"}}, 2, "STEEL ROD");
        auto purchaseOrder = withLine("mnuPO2", nullptr, "fg", {{1, "SR"}}, 2, "STEEL ROD");
        // A rejection dispatch note with the steel rod by name, in "NOS", so
        // that its unit and pack lists open.
        auto dispatchLine = withLine("mnuGDNRej2", nullptr, "Fg", {{2, "steel rod"}}, 1, "SR", nos);
        // A non-returnable receipt note with 5 of the steel rod by code, so
        // that its unit opens.
        auto receiptLine =
            withLine("mnuGRN1NonRet2", nullptr, "Fg", {{1, "SR"}, {6, "5"}}, 6, "5.00", nos);
        // A resale receipt note with 5 of the steel rod by code, in a company
        // with the unit "KGS".
        auto resaleLine = withLine(nullptr, "frmGRNReSale", "Fg", {{1, "SR"}, {3, "5"}}, 2,
                                   "STEEL ROD", Unit{7, "KILOGRAMS", "KGS"});
        // A new challan, with a line of the steel rod from its product list
        // when `typed`.
        auto challan = [withLine, nos](const char* menu, const char* form, bool typed) {
            return typed ? withLine(menu, form, "Fg", {{2, "steel rod"}}, 1, "SR", nos)
                         : withLine(menu, form, "Fg", {}, -1, "", nos);
        };
        // The link definitions with a name on their first row.
        auto namedLink = [](test::Program& p) -> EntryGrid* {
            QWidget* w = fromMenu(p, "mnuLink2");
            if (!w) return nullptr;
            auto* g = child<EntryGrid>(w, "Fg");
            test::typeInCell(g, 0, 1, QStringLiteral("Order Link"));
            return g->text(0, 1) == QLatin1String("Order Link") ? g : nullptr;
        };
        // The break-up of an opening of 500 Dr, as the opening balances
        // open it for the account 1.
        auto breakUp = [](test::Program& p) -> EntryGrid* {
            QWidget* opening = p.fromMenu<QWidget>(QStringLiteral("mnuOPBal2"));
            if (!opening) return nullptr;
            auto* w = new frmOpBalDEt(*p.session, opening);
            w->setOpening(1, QStringLiteral("CASH"), Money::fromDouble(500), QStringLiteral("Dr"));
            w->DispInfo();
            w->show();
            settle();
            return w->Fg;
        };
        // A grid of the product window, adding a product of the part BOLT
        // with a field LOCATION, a packing method BOX and a supplier's
        // account; the grid's first row dated today when `dated`.
        auto productGrid = [](const char* grid, bool dated) {
            return [grid, dated](test::Program& p) -> EntryGrid* {
                const int c = p.session->intSelNewId;
                test::execRow(p.session->cnMst,
                              QStringLiteral("Insert into PrdMst1 (PrdId1, NewId, PrdName1) "
                                             "values (1, ?, 'BOLT')"),
                              {c});
                test::execRow(p.session->cnMst,
                              QStringLiteral("Insert into PrdFld (PrdFldId, NewId, PrdFldName, "
                                             "PrdFldValId) values (1, ?, 'LOCATION', 0)"),
                              {c});
                test::execRow(p.session->cnMst,
                              QStringLiteral("Insert into PackMst (TypeId, PackType) values "
                                             "(1, 'BOX')"));
                auto* tree = new FrmProductMaster(*p.session, p.window.get());
                tree->blnAdd = true;
                auto* w = new FrmProductAddMaster(*p.session, *tree, tree);
                w->show();
                settle();
                closeOpenList();
                w->cmbPrd[0]->setEditText(QStringLiteral("BOLT"));
                auto* g = child<EntryGrid>(w, grid);
                if (g && dated) test::typeInCell(g, 0, 1, QStringLiteral(" "));
                closeOpenList();
                return g;
            };
        };
        // A dated entry window of product 1 shown and its entries open for editing.
        auto editing = [](DatedEntryScreen* w) -> EntryGrid* {
            w->show();
            settle();
            w->cmdEdit->click();
            settle();
            return w->Fg;
        };
        auto productTaxes = [editing](test::Program& p) {
            return editing(new frmPrdTax(*p.session, 1, p.window.get()));
        };
        // The rate window needs an entry of the day to edit.
        auto productRates = [editing](test::Program& p) -> EntryGrid* {
            if (!SaveRates(*p.session, 1, QDate::currentDate(), {10, 0, 0, 0}, {}).ok)
                return nullptr;
            return editing(new frmPrdRate(*p.session, 1, p.window.get()));
        };
        const QByteArray today =
            QDate::currentDate().toString(EntryGrid::cellDateFormat()).toLatin1();
        const Row rows[] = {
            // The kind is taken; its line, left without an amount, is refused.
            {"opening break-up, kind", breakUp, 1, "Sales Invoice", true, "Sales Invoice"},
            {"bill of material, quantity", steelRodLine("mnuBOM2"), 3, "5", true, ""},
            {"bill of material, product name", steelRodLine("mnuBOM2"), 2, "steel rod", true,
             "steel rod"},
            {"shortage, quantity", steelRodLine("mnuShrtStk1"), 3, "5", true, "1.00"},
            {"excess, rate", steelRodLine("mnuExStk1"), 5, "5", true, "0"},
            {"excess, product name", steelRodLine("mnuExStk1"), 2, "steel rod", true, "steel rod"},
            {"quotation, quantity", quotation, 3, "5", true, "1"},
            {"quotation, product name", quotation, 2, "steel rod", true, "STEEL ROD"},
            {"quotation, unit", quotation, 4, "KG", false, ""},
            {"sales order, item code", gridOf("mnuSO2", nullptr, "CmdNew", "fg"), 1, "XX", true,
             ""},
            {"sales order, quantity", salesOrderLine, 5, "7", true, "1"},
            {"purchase order, item code", purchaseOrder, 1, "XX", true, "SR"},
            {"purchase order, product name", purchaseOrder, 2, "steel rod", true, "steel rod"},
            {"purchase order, quantity", purchaseOrder, 4, "5", true, "1.00"},
            {"purchase order, duty kind", purchaseOrder, 11, "ST", true, ""},
            {"purchase order, tax type", purchaseOrder, 18, "CST", true, "VAT"},
            {"purchase order, remark", purchaseOrder, 30, "urgent", true, ""},
            {"dispatch note, product name", dispatchLine, 2, "STEEL ROD", true, "STEEL ROD"},
            {"dispatch note, pack method", dispatchLine, 4, "BOX", true, ""},
            {"dispatch note, unit", dispatchLine, 6, "nos", true, "nos"},
            {"dispatch note, product code", dispatchLine, 1, "XX", true, "SR"},
            {"dispatch note, quantity", dispatchLine, 5, "7", true, "1"},
            {"receipt note, challan quantity", receiptLine, 6, "7", true, "5.00"},
            {"receipt note, product name", receiptLine, 2, "STEEL ROD", true, "STEEL ROD"},
            {"receipt note, unit", receiptLine, 7, "nos", true, "nos"},
            {"sales order, extra field", extraFields("mnuSO2", nullptr), 2, "L7", true, ""},
            {"dispatch note, extra field", extraFields("mnuGDNRej2", nullptr), 2, "L7", true, ""},
            {"issue to production, extra field", extraFields("mnuIsuProd1", nullptr), 2, "L7", true,
             ""},
            {"resale receipt note, extra field", extraFields(nullptr, "frmGRNReSale"), 2, "L7",
             true, ""},
            {"sale challan, product name", challan("mnuGDNSal2", nullptr, false), 2, "steel rod",
             true, "steel rod"},
            {"sale challan, unit", challan("mnuGDNSal2", nullptr, true), 7, "nos", true, "NOS"},
            {"sale challan, pack method", challan("mnuGDNSal2", nullptr, true), 5, "BOX", true, ""},
            {"process challan, product name", challan("mnuGDNProc2", nullptr, false), 2,
             "steel rod", true, "steel rod"},
            {"resale challan, unit", challan(nullptr, "frmDCReSale", true), 6, "nos", true, "NOS"},
            {"resale receipt note, product name", resaleLine, 2, "steel rod", true, "steel rod"},
            {"resale receipt note, unit", resaleLine, 4, "kgs", true, "kgs"},
            {"resale receipt note, received quantity", resaleLine, 5, "7", true, ""},
            {"excise purchase voucher, product code", newLines("mnuPurExTrd2", nullptr), 1, "XX",
             true, ""},
            {"excise sales invoice, product code", newLines("mnuSalExTrd2", nullptr), 1, "XX", true,
             ""},
            {"sales invoice, product code", newLines(nullptr, "frmSales165"), 1, "XX", true, ""},
            {"purchase bill, product code", newLines("mnuPurBill2", nullptr), 1, "XX", true, ""},
            {"issue to production, product code", newLines("mnuIsuProd1", nullptr), 1, "XX", true,
             ""},
            {"issue to production by bill of material, product code",
             newLines("mnuIsuProdBOM1", nullptr), 1, "XX", true, ""},
            {"opening stock of the store, product code",
             gridOf("mnuOpStkStore1", nullptr, nullptr, "Fg"), 1, "XX", true, ""},
            {"sales order, term", gridOf("mnuSO2", nullptr, "CmdNew", "fgTerm"), 1, "XX", true, ""},
            {"quotation, term", gridOf("mnuQuot2", nullptr, "CmdNew", "fgTerm"), 1, "PAYMENT", true,
             "PAYMENT"},
            {"quotation, term value", quotationTerm, 2, "30 days", true, ""},
            {"link definition, base module", namedLink, 2, "Orders", true, "Orders"},
            // Each editor of the product window's grids: the text dropped, a
            // date taken.
            {"product window, extra field value", productGrid("Fg", false), 2, "L7", true, ""},
            {"product window, supplier date", productGrid("fgSource", false), 1, " ", true,
             today.constData()},
            {"product window, account code", productGrid("fgSource", true), 2, "XX", true, ""},
            {"product window, account name", productGrid("fgSource", true), 3, "XX", true, ""},
            {"product window, supplier code", productGrid("fgSource", true), 4, "S1", true, ""},
            {"product window, packing date", productGrid("FgPack", false), 1, " ", true,
             today.constData()},
            {"product window, pack method", productGrid("FgPack", true), 2, "BOX", true, ""},
            {"product window, pack quantity", productGrid("FgPack", true), 3, "7", true, ""},
            {"product tax, rate", productTaxes, 2, "7", true, "0", false, true},
            {"product tax, value", productTaxes, 3, "7", true, "0", false, true},
            {"product rate, party code", productRates, 1, "BA", true, "", false, true},
            {"product rate, party name", productRates, 2, "STATE BANK", true, "STATE BANK", false,
             true},
            {"opening balances, account name", gridOf("mnuOPBal2", nullptr, nullptr, "Fg"), 2,
             "Kulkarni", false, "", true},
        };
        for (const Row& r : rows) {
            test::Program p;
            addListEntries(*p.session);
            addExtraFields(*p.session);
            EntryGrid* g = r.open(p);
            QVERIFY2(g, r.window);
            g->setFocus();
            g->placeCursor(0, r.column);
            const QString typed = QString::fromLatin1(r.typed);
            QTest::keyClicks(g, typed.left(1));
            settle();
            QPointer<QWidget> editor = g->editor();
            QVERIFY2(editor, r.window);
            QWidget* tabbed = editor;
            if (auto* list = qobject_cast<QComboBox*>(editor.data())) {
                list->lineEdit()->setText(typed);
                if (dropped(list)) tabbed = list->view();
            } else {
                QTest::keyClicks(editor, typed.mid(1));
            }
            QTest::keyClick(tabbed, r.backwards ? Qt::Key_Backtab : Qt::Key_Tab);
            settle();
            if (r.staysOpen) {
                QVERIFY2(editor && g->editor() == editor && editor->isVisible(), r.window);
                QWidget* focus = QApplication::focusWidget();
                QVERIFY2(focus && focus != g && focus != editor && !editor->isAncestorOf(focus),
                         r.window);
                QVERIFY2(g->text(0, r.column) == QLatin1String(r.after), r.window);
                g->setFocus(Qt::BacktabFocusReason);
                settle();
                focus = QApplication::focusWidget();
                auto* list = qobject_cast<QComboBox*>(editor.data());
                QVERIFY2(focus == editor || editor->isAncestorOf(focus) ||
                             (list && focus == list->view()),
                         r.window);
                QVERIFY2(list && list->currentText() == typed, r.window);
                continue;
            }
            QVERIFY2(!g->editor(), r.window);
            QVERIFY2((QApplication::focusWidget() == g) == r.backToGrid, r.window);
            QVERIFY2(g->text(0, r.column) == QLatin1String(r.after),
                     qPrintable(QString::fromLatin1(r.window) + u' ' + g->text(0, r.column)));
        }
    }

    // Tab in a dropped list closes it and moves on, keeping the entry it
    // shows: what the clerk types next lands in the next box.
    void tabLeavesADroppedListAsItLeavesAClosedOne() {
        test::Program p;
        addListEntries(*p.session);
        QWidget* w = receiptOnTheBank(p);
        QVERIFY(w);
        auto* own = child<QComboBox>(w, "cmbActName");
        QVERIFY(dropped(own));
        QCOMPARE(own->currentText(), QStringLiteral("STATE BANK"));
        QTest::keyClick(own->view(), Qt::Key_Tab);
        settle();
        QVERIFY(!dropped(own));
        QCOMPARE(own->currentText(), QStringLiteral("STATE BANK"));
        auto* cheque = child<QLineEdit>(w, "txtChqNo");
        QCOMPARE(QApplication::focusWidget(), cheque);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("456"));
        QCOMPARE(cheque->text(), QStringLiteral("456"));
        QCOMPARE(own->currentText(), QStringLiteral("STATE BANK"));

        // The same out of a list opened over a grid's cell: the list closes
        // with its editor, and the focus goes on.
        auto* g = child<EntryGrid>(w, "Fg");
        g->setFocus();
        g->placeCursor(0, 2);
        QTest::keyClicks(g, QStringLiteral("R"));
        settle();
        QPointer<QComboBox> line = qobject_cast<QComboBox*>(g->editor());
        QVERIFY(dropped(line));
        QTest::keyClick(line->view(), Qt::Key_Tab);
        settle();
        QVERIFY(!g->editor());
        QVERIFY(!line || !dropped(line));
        QVERIFY(QApplication::focusWidget() != g);
    }

    // The document and stock pickers open at their own place and size, list
    // the documents in the order read (by number, not as text) with the
    // first one chosen, and answer it at once.
    void theDocumentPickersOpenAtTheirPlaceInTheOrderRead() {
        struct Case {
            const char* name;
            SearchPickLayout layout;
            QSize size;
            QPoint place;
        };
        const QList<Case> cases = {
            {"frmSearchDoc", documentSearchLayout(), QSize(522, 404), QPoint(233, 100)},
            {"frmSearchStk", stockSearchLayout(), QSize(317, 404), QPoint(253, 100)},
        };
        for (const Case& c : cases) {
            QList<SearchPickRow> rows;
            long long id = 0;
            for (const char* number : {"DC  2", "DC  10", "DC  11"})
                rows << SearchPickRow{
                    ++id, QStringList(int(c.layout.titles.size()), QString::fromLatin1(number))};
            frmSearchDoc picker(c.layout, rows);
            picker.show();
            QVERIFY(QTest::qWaitForWindowExposed(&picker));
            QVERIFY2(picker.size() == c.size, c.name);
            QVERIFY2(picker.pos() == c.place, c.name);
            QVERIFY2(picker.lvwDoc->topLevelItem(0)->text(0) == QLatin1String("DC  2"), c.name);
            QVERIFY2(picker.lvwDoc->topLevelItem(2)->text(0) == QLatin1String("DC  11"), c.name);
            QVERIFY2(picker.lvwDoc->currentItem() == picker.lvwDoc->topLevelItem(0), c.name);
            picker.cmdOk->click();
            QVERIFY2(picker.lngSrchId == 1, c.name);
        }
    }

    // A click on a search picker's column title sorts the list ascending by
    // it, and a second click on the same title keeps it so.
    void aPickersTitleSortsAscendingAtEveryClick() {
        const QList<std::pair<const char*, SearchPickLayout>> pickers = {
            {"frmSearchDoc", documentSearchLayout()},
            {"frmSearchVchrVQ",
             vouchers::voucherSearchLayout(64, vouchers::VoucherPicker::WithAccount)},
            {"frmSearchVchr", vouchers::voucherSearchLayout(64, vouchers::VoucherPicker::Older)},
            {"frmSearchStk", stockSearchLayout()},
            {"frmSrchDbEnt", excise::debitEntryPickLayout()},
            {"frmSearchBOM", production::bomSearchLayout(production::BomListKind::Bills)},
            {"frmSearchAutoIsue", production::bomSearchLayout(production::BomListKind::AutoIssues)},
        };
        for (const auto& [name, layout] : pickers) {
            // Every cell of a row holds the row's letter, so that each
            // visible column sorts b, a, c as a, b, c.
            QList<SearchPickRow> rows;
            long long id = 0;
            for (const char* letter : {"b", "a", "c"})
                rows << SearchPickRow{
                    ++id, QStringList(int(layout.titles.size()), QString::fromLatin1(letter))};
            frmSearchDoc picker(layout, rows);
            picker.show();
            QVERIFY(QTest::qWaitForWindowExposed(&picker));
            QHeaderView* titles = picker.lvwDoc->header();
            auto order = [&picker] {
                QString out;
                for (int i = 0; i < picker.lvwDoc->topLevelItemCount(); ++i)
                    out += picker.lvwDoc->topLevelItem(i)->text(0);
                return out;
            };
            for (int click = 1; click <= 2; ++click) {
                QTest::mouseClick(
                    titles->viewport(), Qt::LeftButton, {},
                    QPoint(titles->sectionViewportPosition(0) + 5, titles->height() / 2));
                settle();
                QVERIFY2(order() == QLatin1String("abc"),
                         qPrintable(QString::fromLatin1(name) + u' ' + QString::number(click) +
                                    u' ' + order()));
            }
        }
    }
};

}  // namespace grid_keys_and_lists_test

using grid_keys_and_lists_test::GridKeysAndListsTest;
HALCYRA_SCREEN_TEST(GridKeysAndListsTest)
#include "grid_keys_and_lists_test.moc"
