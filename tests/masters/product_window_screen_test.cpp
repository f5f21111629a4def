// The product window and the product search on the offscreen platform,
// driven from the product tree as a clerk would.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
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
#include "masters/product_search_screen.h"
#include "masters/product_tree_screen.h"
#include "masters/product_window_screen.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/entry_grid.h"
#include "schema/schema.h"
#include "screen_test_main.h"
#include "test_support.h"

using namespace hal;

// A named namespace: the folder's screen tests compile in batches.
namespace product_window_screen_test {

using test::settle;

QTreeWidgetItem* nodeNamed(QTreeWidget* tree, const QString& text) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text) return *it;
    return nullptr;
}

// Runs `act` on the modal window that opens next.
template <class W>
void whenOpens(std::function<void(W*)> act) {
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        act(w);
    });
}

// Leaves a control the way Tab does.
void leave(QWidget* from, QWidget* to) {
    from->setFocus(Qt::TabFocusReason);
    settle();
    to->setFocus(Qt::TabFocusReason);
    settle();
}

// The control Tab reaches next from `from`.
QWidget* tabbedTo(QWidget* from) {
    QWidget* w = from->nextInFocusChain();
    while (w != from && !((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()))
        w = w->nextInFocusChain();
    return w;
}

class ProductWindowScreenTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<test::TempData> data;
    std::unique_ptr<Session> session;
    long long groupId = 0;

    void exec(const QString& sql, const QVariantList& values = {}) {
        QSqlError e;
        QVERIFY2(execSql(session->cnMst, sql, values, &e), qPrintable(e.text()));
    }

  private Q_SLOTS:
    void init() {
        data = std::make_unique<test::TempData>();
        session = data->newSession();
        schema::provideShippedDatabases(data->path());
        QVERIFY(session->OpenSystemConnections());
        CompanyInfo info;
        info.NewName = QStringLiteral("Shree Ganesh Traders");
        info.from = QDate(2023, 4, 1);
        info.to = QDate(2024, 3, 31);
        const CreateResult r = CreateCompany(*session, info);
        r.told.show(data->prompter());
        QCOMPARE(r.outcome, CreateOutcome::Created);
        QCOMPARE(SelectCompanyYear(*session, r.newId, r.oldId).outcome, SelectOutcome::Selected);
        const int c = session->intSelNewId;
        exec(
            "INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) "
            "VALUES (1, ?, 'TUBES', '01')",
            {c});
        exec(
            "INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode) "
            "VALUES (1, ?, 1, 'PIPES', '0101')",
            {c});
        groupId = 1;
        exec("DELETE FROM UnitMst");
        exec("INSERT INTO UnitMst (UnitId, UnitName) VALUES (1, 'NOS')");
        exec("INSERT INTO PrdCaption (PrdCapId, NewId, Cap1) VALUES (1, ?, 'Item')", {c});
        installProductWindows();
        data->prompter().clear();
    }

    void cleanup() {
        setProductTreeWindows({});
        session.reset();
        data.reset();
    }

    void aProductAddedFromTheTreeIsFoundByTheSearch() {
        FrmProductMaster tree(*session);
        tree.show();
        tree.TView1->setCurrentItem(nodeNamed(tree.TView1, QStringLiteral("PIPES")));
        settle();

        whenOpens<FrmProductAddMaster>([](FrmProductAddMaster* w) {
            QCOMPARE(w->txtCode->text(), QStringLiteral("0101001"));
            w->cmbPrd[0]->setEditText(QStringLiteral("PIPE"));
            leave(w->cmbPrd[0], w->TxtName);
            QCOMPARE(w->TxtName->text(), QStringLiteral("PIPE"));
            w->CmdSave->click();
            // The window now offers the next product of the same sub group.
            QCOMPARE(w->txtCode->text(), QStringLiteral("0101002"));
            QCOMPARE(w->TxtName->text(), QString());
            w->CmdCancel->click();
        });
        tree.buttons[BtnAddProduct]->click();
        settle();
        QVERIFY2(data->prompter().texts().contains("Item not found in the master.\nDo you want "
                                                   "to add new one?"),
                 qPrintable(data->prompter().texts().join('|')));
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& st) {
                               return GetSqlText(
                                   session->cnMst,
                                   "SELECT PrdCode FROM PrdMst WHERE PrdName = 'PIPE'", {}, st);
                           }),
                 QStringLiteral("0101001"));
        QVERIFY(nodeNamed(tree.TView1, QStringLiteral("PIPE")));

        tree.TView1->setCurrentItem(tree.TView1->topLevelItem(0));
        whenOpens<ProductSearchWindow>([](ProductSearchWindow* w) {
            QVERIFY(!w->cmdOk->isEnabled());
            w->txtPrdName->setText(QStringLiteral("*PIP"));
            leave(w->txtPrdName, w->cmdCancel);
            QCOMPARE(w->lvwPrd->topLevelItemCount(), 1);
            QVERIFY(w->cmdOk->isEnabled());
            w->cmdOk->click();
        });
        tree.cmdSearch->click();
        settle();
        QVERIFY(tree.TView1->currentItem());
        QCOMPARE(tree.TView1->currentItem()->text(0), QStringLiteral("PIPE"));
    }

    // With a caption row the part headings are the company's captions, an
    // empty caption giving an empty heading; without one, the design texts.
    void partHeadingsFollowTheCaptionRow() {
        FrmProductMaster tree(*session);
        tree.blnAdd = true;
        tree.intGroupId = groupId;
        const auto headings = [&] {
            FrmProductAddMaster product(*session, tree);
            ProductSearchWindow search(*session, ProductSearchKind::All);
            QStringList out;
            for (int k = 0; k < 5; ++k) out << product.lbl[k]->text();
            for (int k = 0; k < 5; ++k) out << search.lbl[k]->text();
            return out.join('|');
        };
        exec("UPDATE PrdCaption SET Cap3 = 'Size'");
        QCOMPARE(headings(), QStringLiteral("Item||Size|||Item||Size||"));
        exec("DELETE FROM PrdCaption");
        QCOMPARE(headings(), QStringLiteral("Part 1|Part 2|Part 3|Part 4|Part 5|"
                                            "Unit|Type|Min Level|Record|Max Level"));
    }

    // The type is chosen from its list only: a typed letter, with the list
    // open as the box's focus opens it or closed, leaves the type as it was.
    void theTypeBoxTakesNoTypedKey() {
        FrmProductMaster tree(*session);
        tree.blnAdd = true;
        tree.intGroupId = groupId;
        FrmProductAddMaster w(*session, tree);
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
        QCOMPARE(w.CboType->currentText(), QStringLiteral("Finished"));
        w.CboType->setFocus(Qt::TabFocusReason);
        settle();
        QWidget* typedInto =
            w.CboType->view()->isVisible() ? static_cast<QWidget*>(w.CboType->view()) : w.CboType;
        QTest::keyClicks(typedInto, QStringLiteral("s"));
        QTest::keyClick(typedInto, Qt::Key_Return);
        settle();
        QCOMPARE(w.CboType->currentText(), QStringLiteral("Finished"));
        QTest::keyClicks(w.CboType, QStringLiteral("r"));
        QCOMPARE(w.CboType->currentText(), QStringLiteral("Finished"));
    }

    // The window opens at its own place and size on the screen.
    void opensAtItsPlaceAndSize() {
        FrmProductMaster tree(*session);
        tree.blnAdd = true;
        tree.intGroupId = groupId;
        FrmProductAddMaster w(*session, tree);
        w.show();
        settle();
        QCOMPARE(w.pos(), kit::twipsPoint(500, 500));
        QCOMPARE(w.size(), kit::twipsSize(11370, 10260));
    }

    // Adding: leaving the main group unchanged keeps the tree's sub group and
    // its code; a main group without sub groups is refused on every leaving;
    // another main group brings its first sub group and that group's code.
    void theMainGroupRefillsTheSubGroupsOnlyWhenChanged() {
        const int c = session->intSelNewId;
        exec(
            "INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode) "
            "VALUES (2, ?, 1, 'BENDS', '0102')",
            {c});
        exec(
            "INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) "
            "VALUES (2, ?, 'VALVES', '02')",
            {c});
        exec("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (1, ?, 'PIPE')", {c});
        FrmProductMaster tree(*session);
        tree.blnAdd = true;
        tree.intGroupId = groupId;
        FrmProductAddMaster w(*session, tree);
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
        w.cmbPrd[0]->setEditText(QStringLiteral("PIPE"));  // the first part is required
        const auto shown = [&] { return w.CboGroup->currentText() + '|' + w.txtCode->text(); };
        // The list drops as it is come to; Tab leaves it closed.
        const auto leaveMainGroup = [&] {
            w.cboMGroup->setFocus(Qt::TabFocusReason);
            settle();
            w.cboMGroup->hidePopup();
            settle();
            w.CboType->setFocus(Qt::TabFocusReason);
            settle();
        };
        QCOMPARE(shown(), QStringLiteral("PIPES|0101001"));
        leaveMainGroup();
        QCOMPARE(shown(), QStringLiteral("PIPES|0101001"));

        const QString none = QStringLiteral("There are no SubGroups under this group.");
        w.cboMGroup->setCurrentIndex(w.cboMGroup->findText(QStringLiteral("VALVES")));
        for (int time = 1; time <= 2; ++time) {
            leaveMainGroup();
            QCOMPARE(data->prompter().texts().count(none), time);
            QCOMPARE(QApplication::focusWidget(), w.cboMGroup);
            QCOMPARE(w.txtCode->text(), QStringLiteral("0101001"));  // nothing proposed
        }
        w.cboMGroup->setCurrentIndex(w.cboMGroup->findText(QStringLiteral("TUBES")));
        leaveMainGroup();
        QCOMPARE(shown(), QStringLiteral("BENDS|0102001"));
    }

    // Adding, Tab goes from the code through the main and sub group lists to
    // the type; editing, the group lists are out of the order.
    void theGroupListsAreInTheTabOrderWhenAdding() {
        exec(
            "INSERT INTO PrdMst (PrdId, NewId, PrdCode, PrdName, PrdGrpId, PrdUnit1Id) "
            "VALUES (4, ?, '0101001', 'PIPE', 1, 1)",
            {session->intSelNewId});
        FrmProductMaster tree(*session);
        tree.blnAdd = true;
        tree.intGroupId = groupId;
        FrmProductAddMaster adding(*session, tree);
        adding.show();
        QCOMPARE(tabbedTo(adding.txtCode), adding.cboMGroup);
        QCOMPARE(tabbedTo(adding.cboMGroup), adding.CboGroup);
        QCOMPARE(tabbedTo(adding.CboGroup), adding.CboType);

        tree.blnAdd = false;
        tree.intId = 4;
        FrmProductAddMaster editing(*session, tree);
        editing.TxtDisplay();
        editing.show();
        QCOMPARE(editing.TxtName->text(), QStringLiteral("PIPE"));
        QCOMPARE(tabbedTo(editing.txtCode), editing.CboType);
    }

    // Cancel, clicked from a part box, closes the window without the box's
    // check: neither the empty first part nor an unknown one is asked about.
    void cancelChecksNoPartBox() {
        FrmProductMaster tree(*session);
        tree.blnAdd = true;
        tree.intGroupId = groupId;
        for (const QString& typed : {QString(), QStringLiteral("FLANGE")}) {
            FrmProductAddMaster w(*session, tree);
            w.show();
            QApplication::setActiveWindow(&w);
            w.cmbPrd[0]->setFocus(Qt::TabFocusReason);
            settle();
            w.cmbPrd[0]->hidePopup();
            w.cmbPrd[0]->setEditText(typed);
            data->prompter().clear();
            QTest::mouseClick(w.CmdCancel, Qt::LeftButton);
            settle();
            QCOMPARE(data->prompter().texts(), QStringList());
            QVERIFY(!w.isVisible());
        }
    }

    void theSupplierGridRefusesARowWithoutAnAccount() {
        FrmProductMaster tree(*session);
        tree.blnAdd = true;
        tree.intGroupId = groupId;
        exec("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (1, ?, 'BOLT')",
             {session->intSelNewId});
        FrmProductAddMaster w(*session, tree);
        w.show();
        QApplication::setActiveWindow(&w);
        // The part box the window opens in, filled, lets the focus go.
        w.cmbPrd[0]->hidePopup();
        w.cmbPrd[0]->setEditText(QStringLiteral("BOLT"));
        EntryGrid* g = w.fgSource;
        g->setFocus();
        g->placeCursor(0, 1);
        QTest::keyClick(g, Qt::Key_Space);
        QVERIFY(g->editor());
        QTest::keyClick(g->editor(), Qt::Key_Return);
        settle();
        QVERIFY(!g->text(0, 1).isEmpty());
        QCOMPARE(g->rows(), 2);
        // The account-name column of the dated row, a key: the account box.
        QCOMPARE(g->currentIndex().column(), 2);
        g->placeCursor(0, 3);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->currentIndex().row(), 0);
        QCOMPARE(data->prompter().texts().last(), QStringLiteral("Enter Account Name."));
        // Leaving the grid for another control checks the row too, each time.
        for (int leaving = 0; leaving < 2; ++leaving) {
            data->prompter().clear();
            w.CmdSave->setFocus(Qt::TabFocusReason);
            settle();
            QCOMPARE(data->prompter().texts(), QStringList{QStringLiteral("Enter Account Name.")});
            QCOMPARE(QApplication::focusWidget(), g);
        }
        // A key in a row without a date is refused.
        g->placeCursor(1, 3);
        QTest::keyClick(g, Qt::Key_A);
        QVERIFY(!g->editor());
        QCOMPARE(data->prompter().texts().last(), QStringLiteral("Please enter the date."));
    }

    // A supplier's name taken fills the row's account and moves on to the
    // supplier's code; the name emptied clears the account and the cursor
    // stays on it.
    void theAccountNameFillsOrClearsTheRowsAccount() {
        exec(
            "INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
            "(901, ?, 'JAIN STEELS', 5, 'JS')",
            {session->intSelNewId});
        FrmProductMaster tree(*session);
        tree.blnAdd = true;
        tree.intGroupId = groupId;
        FrmProductAddMaster w(*session, tree);
        w.show();
        QApplication::setActiveWindow(&w);
        w.cmbPrd[0]->hidePopup();
        EntryGrid* g = w.fgSource;
        test::typeInCell(g, 0, 1, QStringLiteral(" "));
        test::typeInCell(g, 0, 3, QStringLiteral("jain steels"));
        settle();
        QCOMPARE(g->text(0, 2), QStringLiteral("JS"));
        QCOMPARE(g->text(0, 3), QStringLiteral("JAIN STEELS"));
        QCOMPARE(g->text(0, 5), QStringLiteral("901"));
        QCOMPARE(g->currentIndex().column(), 4);
        g->setFocus();
        g->placeCursor(0, 3);
        QTest::keyClick(g, Qt::Key_Space);
        auto* name = qobject_cast<QComboBox*>(g->editor());
        QVERIFY(name);
        name->hidePopup();
        name->lineEdit()->clear();
        QTest::keyClick(name->lineEdit(), Qt::Key_Return);
        settle();
        for (int c : {2, 3, 5}) QCOMPARE(g->text(0, c), QString());
        QCOMPARE(g->currentIndex(), g->model()->index(0, 3));
    }

    // A field that must be above zero refuses an empty value and "0" in its
    // editor, which stays open; a figure is taken. A packing row with a date
    // but no quantity cannot be left for another row.
    void theValueAndPackingGridsRefuseTheirRows() {
        exec(
            "INSERT INTO PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) VALUES (1, ?, "
            "'LENGTH', '3')",
            {session->intSelNewId});
        exec("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (1, ?, 'BOLT')",
             {session->intSelNewId});
        FrmProductMaster tree(*session);
        tree.blnAdd = true;
        tree.intGroupId = groupId;
        FrmProductAddMaster w(*session, tree);
        w.show();
        QApplication::setActiveWindow(&w);
        w.cmbPrd[0]->hidePopup();
        w.cmbPrd[0]->setEditText(QStringLiteral("BOLT"));
        EntryGrid* g = w.Fg;
        for (const QString& typed : {QString(), QStringLiteral("0")}) {
            data->prompter().clear();
            test::typeInCell(g, 0, 2, typed);
            settle();
            QCOMPARE(data->prompter().texts(),
                     QStringList{QStringLiteral(
                         "Value less than or equal to zero or blank is not allowded.")});
            QCOMPARE(data->prompter().titles(), QStringList{QStringLiteral("Validaiton Message")});
            QCOMPARE(g->text(0, 2), QString());
            g->closeEditor();
        }
        data->prompter().answer(MsgAnswer::No);  // not offered to the allowed values
        test::typeInCell(g, 0, 2, QStringLiteral("5"));
        settle();
        QCOMPARE(g->text(0, 2), QStringLiteral("5"));

        EntryGrid* pack = w.FgPack;
        pack->setFocus();
        pack->placeCursor(0, 1);
        QTest::keyClick(pack, Qt::Key_Space);
        QVERIFY(pack->editor());
        QTest::keyClick(pack->editor(), Qt::Key_Return);
        settle();
        QCOMPARE(pack->rows(), 2);
        data->prompter().clear();
        pack->placeCursor(0, 2);
        QTest::keyClick(pack, Qt::Key_Down);
        QCOMPARE(pack->currentIndex().row(), 0);
        QCOMPARE(data->prompter().texts(), QStringList{QStringLiteral("Enter Pack Method Name.")});
        QCOMPARE(data->prompter().titles(), QStringList{QStringLiteral("Validation message")});
    }

    // Each row's validation kind decides the keys its value takes: kinds 2
    // and 3 no minus, kind 4 a minus and a negative value; a kind the field
    // master never gives opens no editor.
    void eachFieldValueTakesTheKeysOfItsKind() {
        const struct {
            const char* kind;
            const char* typed;
            const char* stands;  // the cell after Enter; null: no editor opens
        } cases[] = {
            {"0", "o'ring", "oring"}, {"2", "1-2", "12"},  {"3", "2-5", "25"},
            {"4", "-7.5", "-7.5"},    {"8", "5", nullptr},
        };
        for (int i = 0; i < int(std::size(cases)); ++i)
            exec(
                "INSERT INTO PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) VALUES (?, ?, ?, ?)",
                {i + 10, session->intSelNewId, QStringLiteral("FIELD %1").arg(i),
                 QString::fromLatin1(cases[i].kind)});
        exec("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (1, ?, 'BOLT')",
             {session->intSelNewId});
        FrmProductMaster tree(*session);
        tree.blnAdd = true;
        tree.intGroupId = groupId;
        FrmProductAddMaster w(*session, tree);
        w.show();
        QApplication::setActiveWindow(&w);
        w.cmbPrd[0]->hidePopup();
        w.cmbPrd[0]->setEditText(QStringLiteral("BOLT"));
        EntryGrid* g = w.Fg;
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const auto& c = cases[i];
            int row = 0;
            while (row < g->rows() && g->text(row, 3) != QString::number(i + 10)) ++row;
            QVERIFY(row < g->rows());
            data->prompter().clear();
            data->prompter().answer(MsgAnswer::No);  // not offered to the allowed values
            g->setFocus();
            g->placeCursor(row, 2);
            QTest::keyClicks(g, QString::fromLatin1(c.typed).left(1));
            if (!c.stands) {
                QVERIFY2(!g->editor(), c.kind);
                QCOMPARE(g->text(row, 2), QString());
                continue;
            }
            QVERIFY2(g->editor(), c.kind);
            QTest::keyClicks(g->editor(), QString::fromLatin1(c.typed).mid(1));
            QTest::keyClick(g->editor(), Qt::Key_Return);
            settle();
            QCOMPARE(g->text(row, 2), QString::fromLatin1(c.stands));
            QCOMPARE(data->prompter().texts(),
                     QStringList{
                         QStringLiteral("Value for field not found.\nDo you want add new one?")});
        }
    }

    // In every search window OK and the list are usable exactly when the
    // last search found a row; the single window lists every product for an
    // empty text.
    void okFollowsTheLastSearchInEverySearchWindow() {
        exec("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdGrpId) VALUES (4, ?, 'PIPE A', 1)",
             {session->intSelNewId});
        const struct {
            ProductSearchKind kind;
            const char* text;
            bool found;
        } cases[] = {
            {ProductSearchKind::Single, "*ZZZ", false}, {ProductSearchKind::Single, "", true},
            {ProductSearchKind::Single, "pip", true},   {ProductSearchKind::All, "*ZZZ", false},
            {ProductSearchKind::All, "pip", true},      {ProductSearchKind::Multi, "*ZZZ", false},
        };
        for (const auto& c : cases) {
            ProductSearchWindow w(*session, c.kind);
            w.show();
            QApplication::setActiveWindow(&w);
            w.txtPrdName->setText(QStringLiteral("*PIP"));
            leave(w.txtPrdName, w.cmdCancel);
            w.txtPrdName->setText(QString::fromLatin1(c.text));
            leave(w.txtPrdName, w.cmdCancel);
            QCOMPARE(w.cmdOk->isEnabled(), c.found);
            QCOMPARE(w.lvwPrd->isEnabled(), c.found);
            QCOMPARE(w.lvwPrd->topLevelItemCount(), c.found ? 1 : 0);
        }
    }

    void theMultiSelectWindowAnswersTheTickedProductsInListOrder() {
        const int c = session->intSelNewId;
        for (int id : {7, 3, 12, 5})
            exec("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdGrpId) VALUES (?, ?, ?, 1)",
                 {id, c, QStringLiteral("PIPE %1").arg(QChar('A' + id))});
        ProductSearchWindow w(*session, ProductSearchKind::Multi);
        w.show();
        QApplication::setActiveWindow(&w);
        w.txtPrdName->setText(QStringLiteral("*pipe"));
        leave(w.txtPrdName, w.cmdCancel);
        QCOMPARE(w.lvwPrd->topLevelItemCount(), 4);
        // A click on a column title sorts by that column, ascending, each time.
        QHeaderView* header = w.lvwPrd->header();
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(1) + 5, 5));
            QStringList names;
            for (int i = 0; i < 4; ++i) names << w.lvwPrd->topLevelItem(i)->text(1);
            QCOMPARE(names, QStringList({"PIPE D", "PIPE F", "PIPE H", "PIPE M"}));
        }
        QStringList expected;
        for (int i : {0, 1, 3}) {
            w.lvwPrd->topLevelItem(i)->setCheckState(0, Qt::Checked);
            expected << w.lvwPrd->topLevelItem(i)->text(2);
        }
        w.cmdOk->click();
        QCOMPARE(w.chosen().tickedIds, expected.join(','));
        QCOMPARE(w.chosen().productId, w.lvwPrd->topLevelItem(0)->text(2).toLongLong());

        // "Select All" starts cleared; a text search lists its rows unticked,
        // a parts search ticks them as "Select All" stands.
        exec("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (1, ?, 'STEEL')", {c});
        exec("UPDATE PrdMst SET PrdId1 = 1");
        ProductSearchWindow again(*session, ProductSearchKind::Multi);
        again.show();
        QApplication::setActiveWindow(&again);
        QCOMPARE(again.chkSelectAll->checkState(), Qt::Unchecked);
        again.chkSelectAll->click();
        again.txtPrdName->setText(QStringLiteral("*pipe"));
        leave(again.txtPrdName, again.cmdCancel);
        QCOMPARE(again.lvwPrd->topLevelItem(0)->checkState(0), Qt::Unchecked);
        again.cmbPrd[0]->setEditText(QStringLiteral("steel"));
        leave(again.cmbPrd[0], again.cmdShow1);
        again.cmdShow1->click();
        QCOMPARE(again.lvwPrd->topLevelItemCount(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(again.lvwPrd->topLevelItem(i)->checkState(0), Qt::Checked);
        again.cmdCancel->click();
        QCOMPARE(again.chosen().productId, 0);
        QCOMPARE(again.chosen().tickedIds, QString());
    }

    // Each search window opens at its own place, its list's columns at
    // their widths.
    void searchWindowsOpenAtTheirPlaceWithTheirColumnWidths() {
        const struct {
            ProductSearchKind kind;
            int left, top, width, height, code, name;
        } cases[] = {
            {ProductSearchKind::Single, 2500, 1000, 7905, 6810, 1500, 5400},
            {ProductSearchKind::All, 0, 1100, 11910, 7005, 1200, 4000},
            {ProductSearchKind::Multi, 0, 1100, 11910, 7005, 1200, 4000},
        };
        for (const auto& c : cases) {
            ProductSearchWindow w(*session, c.kind);
            w.show();
            settle();
            QCOMPARE(w.pos(), kit::twipsPoint(c.left, c.top));
            QCOMPARE(w.size(), kit::twipsSize(c.width, c.height));
            QCOMPARE(w.lvwPrd->columnWidth(0), kit::twips(c.code));
            QCOMPARE(w.lvwPrd->columnWidth(1), kit::twips(c.name));
        }
    }

    // "*" goes only into an empty search text, wherever the cursor stands
    // in a filled one; the part lists refuse the apostrophe.
    void searchBoxesTakeOnlyTheirKeys() {
        const struct {
            const char* box;
            const char* before;
            const char* keys;
            const char* stands;
        } cases[] = {
            {"txtPrdName", "bolt", "*", "bolt"},
            {"cmbPrd1", "", "a'b", "ab"},
            {"cmbPrd5", "", "a'b", "ab"},
        };
        ProductSearchWindow w(*session, ProductSearchKind::All);
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
        for (const auto& c : cases) {
            auto* widget = w.findChild<QWidget*>(QString::fromLatin1(c.box));
            QVERIFY2(widget, c.box);
            auto* list = qobject_cast<QComboBox*>(widget);
            QLineEdit* box = list ? list->lineEdit() : qobject_cast<QLineEdit*>(widget);
            box->setText(QString::fromLatin1(c.before));
            box->setCursorPosition(0);
            // Keys typed into a list reach the list, not its line box.
            QTest::keyClicks(widget, QString::fromLatin1(c.keys));
            QCOMPARE(box->text(), QString::fromLatin1(c.stands));
            box->clear();
        }
    }

    // A supplier's name of an account outside the supplier groups is
    // refused each time the list is left.
    void aSupplierNameOfAnotherGroupKeepsTheFocus() {
        const int c = session->intSelNewId;
        exec(
            "INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
            "(902, ?, 'Income', 'INCO')",
            {c});
        exec(
            "INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
            "(902, ?, 'SALES', 902, 'I01')",
            {c});
        ProductSearchWindow w(*session, ProductSearchKind::All);
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
        for (int time = 1; time <= 2; ++time) {
            w.cmbPrdSrc->setFocus(Qt::TabFocusReason);
            settle();
            w.cmbPrdSrc->hidePopup();
            settle();
            w.cmbPrdSrc->setEditText(QStringLiteral("sales"));
            data->prompter().clear();
            w.cmdShow2->setFocus(Qt::TabFocusReason);
            settle();
            QCOMPARE(data->prompter().texts(),
                     QStringList{QStringLiteral("Source Name not found.")});
            QCOMPARE(data->prompter().titles(), QStringList{QStringLiteral("Validation Message")});
            QCOMPARE(QApplication::focusWidget(), w.cmbPrdSrc);
        }
    }

    // A click on Cancel gives the window up from a box holding what its
    // search or look-up refuses: nothing is said, the click is not lost to
    // a message, and the window answers no product.
    void cancelRunsNoCheckOfTheBoxItLeaves() {
        const int c = session->intSelNewId;
        exec(
            "INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
            "(902, ?, 'Income', 'INCO')",
            {c});
        exec(
            "INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
            "(902, ?, 'SALES', 902, 'I01')",
            {c});
        const struct {
            const char* box;
            const char* text;
        } cases[] = {
            {"txtPrdName", "?1?0"},  // a pattern the search refuses
            {"cmbPrd1", "NO SUCH"},  // a part value not on file
            {"txtPrdSrc", "I01"},    // a code of an income account
            {"cmbPrdSrc", "sales"},  // the same account by name
        };
        QStringList faults;
        for (const auto& k : cases) {
            ProductSearchWindow w(*session, ProductSearchKind::All);
            w.show();
            QApplication::setActiveWindow(&w);
            settle();
            auto* box = w.findChild<QWidget*>(QString::fromLatin1(k.box));
            QVERIFY2(box, k.box);
            box->setFocus(Qt::TabFocusReason);
            settle();
            if (auto* list = qobject_cast<QComboBox*>(box)) {
                list->hidePopup();
                list->setEditText(QString::fromLatin1(k.text));
            } else {
                static_cast<QLineEdit*>(box)->setText(QString::fromLatin1(k.text));
            }
            data->prompter().clear();
            QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
            settle();
            const QString name = QLatin1String(k.box);
            if (!data->prompter().texts().isEmpty())
                faults << name + QStringLiteral(" said ") + data->prompter().texts().join(u'|');
            if (w.isVisible()) faults << name + QStringLiteral(" kept the window open");
            if (w.chosen().productId != 0) faults << name + QStringLiteral(" answered a product");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // OK pressed by its letter from a box whose search or look-up refuses
    // what it holds waits, as a Tab from the box would: the message comes
    // once, the focus stays in the box and the window stays open.
    void okByItsLetterWaitsOnARefusedBox() {
        const int c = session->intSelNewId;
        exec("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdGrpId) VALUES (4, ?, 'PIPE A', 1)",
             {c});
        exec(
            "INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
            "(902, ?, 'Income', 'INCO')",
            {c});
        exec(
            "INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
            "(902, ?, 'SALES', 902, 'I01')",
            {c});
        const struct {
            ProductSearchKind kind;
            const char* box;
            const char* text;
            const char* said;
        } cases[] = {
            {ProductSearchKind::Single, "txtPrdName", "?1?0",
             "Selection Criteria string is not correct."},
            {ProductSearchKind::All, "txtPrdName", "?1?0",
             "Selection Criteria string is not correct."},
            {ProductSearchKind::All, "cmbPrd1", "NO SUCH", "Item not found."},
            {ProductSearchKind::All, "txtPrdSrc", "I01", "Source Code not found."},
            {ProductSearchKind::Multi, "cmbPrdSrc", "sales", "Source Name not found."},
        };
        QStringList faults;
        for (const auto& k : cases) {
            ProductSearchWindow w(*session, k.kind);
            w.show();
            QApplication::setActiveWindow(&w);
            settle();
            // A search that found a row leaves OK usable.
            w.txtPrdName->setText(QStringLiteral("pip"));
            leave(w.txtPrdName, w.optCode);
            auto* box = w.findChild<QWidget*>(QString::fromLatin1(k.box));
            QVERIFY2(box && w.cmdOk->isEnabled(), k.box);
            box->setFocus(Qt::TabFocusReason);
            settle();
            if (auto* list = qobject_cast<QComboBox*>(box)) {
                list->hidePopup();
                list->setEditText(QString::fromLatin1(k.text));
            } else {
                static_cast<QLineEdit*>(box)->setText(QString::fromLatin1(k.text));
            }
            data->prompter().clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
            QTest::qWait(300);  // a button pressed by its letter acts a moment later
            settle();
            const QString name = QLatin1String(k.box);
            if (data->prompter().texts() != QStringList{QString::fromLatin1(k.said)})
                faults << name + QStringLiteral(" said ") + data->prompter().texts().join(u'|');
            if (!w.isVisible())
                faults << name + QStringLiteral(" closed the window");
            else if (QApplication::focusWidget() != box)
                faults << name + QStringLiteral(" let the focus go");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // A text the search takes is searched first: OK answers its row.
        ProductSearchWindow w(*session, ProductSearchKind::Single);
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
        w.txtPrdName->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w.txtPrdName, QStringLiteral("pip"));
        QTest::keyClick(w.txtPrdName, Qt::Key_O, Qt::AltModifier);
        QTest::qWait(300);
        settle();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.chosen().productId, 4);
    }

    // The supplier code is selected whole when the focus comes to it, by
    // the mouse too, so that a code typed replaces it.
    void theSupplierCodeIsSelectedOnFocus() {
        ProductSearchWindow w(*session, ProductSearchKind::All);
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
        w.txtPrdSrc->setText(QStringLiteral("S01"));
        QTest::mouseClick(w.txtPrdSrc, Qt::LeftButton);
        settle();
        QCOMPARE(QApplication::focusWidget(), w.txtPrdSrc);
        QCOMPARE(w.txtPrdSrc->selectedText(), QStringLiteral("S01"));
    }

    // At the starting size the extra fields' names and the values typed
    // beside them are all in sight.
    void theExtraFieldColumnsFitTheirFrame() {
        for (ProductSearchKind kind : {ProductSearchKind::All, ProductSearchKind::Multi}) {
            ProductSearchWindow w(*session, kind);
            w.show();
            settle();
            int shown = 0;
            for (int c = 0; c < 3; ++c) shown += w.Fg->columnWidth(c);
            QVERIFY2(
                shown <= w.Fg->viewport()->width(),
                qPrintable(QStringLiteral("%1 > %2").arg(shown).arg(w.Fg->viewport()->width())));
        }
    }

    // A searched-for number takes its field's keys one by one and goes into
    // the cell as typed, whether or not it reads as one figure.
    void aSearchedValueIsTakenAsTyped() {
        const int c = session->intSelNewId;
        exec(
            "INSERT INTO PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) VALUES "
            "(1, ?, 'LENGTH', '3'), (2, ?, 'WIDTH', '2')",
            {c, c});
        const struct {
            int row;
            const char* keys;
            const char* stands;
        } cases[] = {
            {0, "1/2.5", "1/2.5"},
            {1, "1.2.3", "1.2.3"},
        };
        ProductSearchWindow w(*session, ProductSearchKind::All);
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
        for (const auto& k : cases) {
            test::typeInCell(w.Fg, k.row, 2, QString::fromLatin1(k.keys));
            QCOMPARE(w.Fg->text(k.row, 2), QString::fromLatin1(k.stands));
        }
    }

    // The single search answers a row by OK or Enter in the list, not by a
    // double-click.
    void theSingleSearchAnswersByEnterNotByADoubleClick() {
        exec("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdGrpId) VALUES (4, ?, 'PIPE A', 1)",
             {session->intSelNewId});
        ProductSearchWindow w(*session, ProductSearchKind::Single);
        w.show();
        QApplication::setActiveWindow(&w);
        w.txtPrdName->setText(QStringLiteral("pip"));
        leave(w.txtPrdName, w.cmdCancel);
        QTreeWidgetItem* row = w.lvwPrd->topLevelItem(0);
        QVERIFY(row);
        const QPoint at = w.lvwPrd->visualItemRect(row).center();
        // A double-click follows a click on the same row.
        QTest::mousePress(w.lvwPrd->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(w.lvwPrd->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.lvwPrd->viewport(), Qt::LeftButton, {}, at);
        settle();
        QVERIFY(w.isVisible());
        QCOMPARE(w.chosen().productId, 0);
        w.lvwPrd->setFocus();
        QTest::keyClick(w.lvwPrd, Qt::Key_Return);
        settle();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.chosen().productId, 4);
    }
};

}  // namespace product_window_screen_test

using product_window_screen_test::ProductWindowScreenTest;
HALCYRA_SCREEN_TEST(ProductWindowScreenTest)
#include "product_window_screen_test.moc"
