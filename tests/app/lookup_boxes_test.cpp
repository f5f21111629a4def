// Look-up boxes left with a code or name of nothing: each leaving looks it up
// again, by Tab and by a command's letter alike. On the data management
// window a refusal keeps the focus and Replace does not run past it; on the
// voucher registers the focus moves on, and a code of no account empties the
// name beside it, so that Ok is not asked for another account's register.
// The product lists of the document grids look a name up as they are left,
// as Enter does: a name of no product keeps the list open each time. A party
// name of no account that the clerk chooses to add brings the account master
// forward on that name, the name keeping its place to come back to; that Yes
// ends at an emptied name or a No, or, where the window says so, lasts until
// a name of any of its lists finds its account.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

#include "accounts/account_screen.h"
#include "core/query.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "masters/product_from_entry.h"
#include "platform/entry_grid.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace lookup_boxes_test {

using test::settle;

// A line box, or the line box of a list.
QLineEdit* lineOf(QWidget* control) {
    if (auto* list = qobject_cast<QComboBox*>(control)) return list->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

// Two products and a bank account beside the company's own accounts
// (1 "Cash", 2 "Sales").
void addMasters(test::Program& p) {
    for (int id : {1, 2})
        execSql(p.session->cnMst,
                QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdCode, PrdName) values "
                               "(?, ?, ?, ?)"),
                {id, p.session->intSelNewId, QStringLiteral("P%1").arg(id),
                 QStringLiteral("Product %1").arg(id)});
    execSql(p.session->cnMst,
            QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                           "ActUsrCode1, Mstts) values (40, ?, 0, 'State Bank', 3, 'SB', 1)"),
            {p.session->intSelNewId});
}

// The window a menu item opens, or the one shown by its form name (a
// name beginning "frm").
QWidget* opened(test::Program& p, const char* itemOrForm) {
    const QString name = QString::fromLatin1(itemOrForm);
    return name.startsWith(QLatin1String("frm")) ? p.fromForm(name) : p.fromMenu<QWidget>(name);
}

// A window made active with a new document begun: nullptr when none opened.
QWidget* begun(QWidget* window) {
    if (!window) return nullptr;
    QApplication::setActiveWindow(window->window());
    test::clickNamed(window, "CmdNew");
    return window;
}

struct Refused {
    const char* name;
    const char* form;
    const char* tick;     // the check box or option that opens the box
    const char* box;      // the box left
    const char* next;     // the control Tab goes on to
    const char* typed;    // a code or name of nothing
    Qt::Key letter;       // a command's letter pressed with Alt
    const char* message;  // what each leaving says
    const char* title;
    MsgIcon icon;
};

const Refused kKept[] = {
    {"product 1 code", "frmDataMng", "chPrd", "txtPrdCode1", "cmbPrd1", "ZZ", Qt::Key_R,
     "There is no Product with this Code.", "Validation Message", MsgIcon::None},
    {"product 2 name", "frmDataMng", "chPrd", "cmbPrd2", "chAct", "No Such Product", Qt::Key_R,
     "There is no Product with this name.", "Validation Message", MsgIcon::None},
    {"account 1 code", "frmDataMng", "chAct", "txtActCode1", "cmbAct1", "ZZ", Qt::Key_R,
     "There is no Account with this code.", "Halcyra", MsgIcon::None},
    {"account 2 name", "frmDataMng", "chAct", "cmbAct2", "cmbTrn", "No Such Account", Qt::Key_R,
     "There is no Account with this name!", "Search message", MsgIcon::Exclamation},
};

// A register's account code: a number of no account (of its groups).
struct RegisterCode {
    const char* name;
    const char* form;
    const char* option;  // "Selected", or null where the pair is always open
    const char* code;
    const char* list;
    const char* next;
    const char* found;  // a code the box takes
    const char* named;  // and the name it shows
};

const RegisterCode kRegisters[] = {
    {"receipt, cash or bank", "frmRcptRegRpt", "optselected", "txtaccount", "cboAccount",
     "optdrall", "1", "Cash"},
    {"receipt, debit account", "frmRcptRegRpt", "optdrselected", "txtdraccount", "cbodraccount",
     "optSortDt", "2", "Sales"},
    {"payment, cash or bank", "frmPayRegRpt", "optselected", "txtaccount", "cboAccount", "optcrall",
     "1", "Cash"},
    {"payment, credit account", "frmPayRegRpt", "optcrselected", "txtcraccount", "cbocraccount",
     "cmdOk", "2", "Sales"},
    {"cash deposit", "frmCshDepRegRpt", nullptr, "txtaccount", "cboAccount", "cmdOk", "40",
     "State Bank"},
};

// A product list of a document's line grid, left with a name of no product.
struct GridList {
    const char* name;
    const char* item;  // the menu item that opens the window, or its form name
    int column;        // the product list's column
    int shownIn;       // the column that shows the product taken
    const char* grid = "Fg";
    const char* lineBreak = "\r\n";  // between the message's head and the name
    bool listedCodes = false;        // the company picks codes from a list
    const char* taken = "product 2";
    const char* shows = "P2";
};

const GridList kGridLists[] = {
    {"receipt note, non returnable", "mnuGRN1NonRet2", 2, 1},
    {"receipt note, rejection", "mnuGRNRej2", 2, 1},
    {"receipt note, for process", "mnuGRNProc2", 2, 1},
    {"receipt note, process return", "mnuGRNRet2", 2, 1},
    {"receipt note, resale", "frmGRNReSale", 2, 1},
    {"receipt note, sales return", "frmGRNSalRet", 2, 1},
    {"receipt note, vendor return", "frmGRNVendor", 2, 1},
    {"receipt note, non master", "frmGRNNonMst", 2, 1},
    {"receipt note, on loan", "frmGRNOnLoan", 2, 1},
    {"issue to production", "mnuIsuProd1", 2, 1},
    {"receipt from production", "mnuRecProd1", 2, 1},
    {"issue to production with a bill of material", "mnuIsuProdBOM1", 2, 1},
    {"delivery challan for sale", "mnuGDNSal2", 2, 1},
    {"delivery challan for process", "mnuGDNProc2", 2, 1},
    {"sales order", "mnuSO2", 2, 1, "fg", "\n"},
    {"sales order, code list", "mnuSO2", 1, 2, "fg", "\n", true, "P2", "Product 2"},
};

// A document window whose party name offers to add an account.
struct AddedParty {
    const char* name;
    const char* item;
    const char* word = "party";  // the question's word for the account
};

const AddedParty kAddedParties[] = {
    {"dispatch note, rejection", "mnuGDNRej2"},
    {"delivery challan for sale", "mnuGDNSal2"},
    {"receipt note, non returnable", "mnuGRN1NonRet2"},
    {"sales order", "mnuSO2", "account"},
};

// After Yes to adding an account from one name list, the clerk empties that
// name, or answers No when asked again, and then takes an account by name in
// `taker`: whether that name still joins the taker's list.
struct AddingLasts {
    const char* name;
    const char* item;
    const char* asker;  // the name list Yes is answered in
    const char* taker;  // the name list that then finds an account
    const char* code;   // the taker's code box
    bool emptied;       // the asker is emptied (else No is answered)
    bool joins;
};

const AddingLasts kAddingLasts[] = {
    {"excise purchase voucher, manufacturer emptied", "mnuPurExTrd2", "cmbMfr", "CmbParty",
     "TxtParty", true, true},
    {"excise purchase voucher, No to the party", "mnuPurExTrd2", "CmbParty", "CmbParty", "TxtParty",
     false, true},
    {"excise sales invoice, party emptied", "mnuSalExTrd2", "CmbParty", "CmbParty", "TxtParty",
     true, true},
    {"excise sales invoice, No to the party", "mnuSalExTrd2", "CmbParty", "CmbParty", "TxtParty",
     false, true},
    {"dispatch note, party emptied", "mnuGDNRej2", "CboParty", "CboParty", "TxtParty", true, false},
    {"dispatch note, No to the party", "mnuGDNRej2", "CboParty", "CboParty", "TxtParty", false,
     false},
};

// A name list refused and offered to the account master, in a window whose
// last question left it to give the focus back to another control.
struct RefusedReturn {
    const char* name;
    const char* item;
    const char* list;
    const char* elsewhere;  // the control the window last had before the question
};

const RefusedReturn kRefusedReturns[] = {
    {"excise purchase voucher, manufacturer", "mnuPurExTrd2", "cmbMfr", "CmdSave"},
    {"dispatch note, rejection", "mnuGDNRej2", "CboParty", "CmdSave"},
};

// The unit list of a receipt note's line, left with a unit of none.
struct UnitList {
    const char* name;
    const char* item;  // the menu item that opens the window, or its form name
    int challan;       // the challan quantity's column, typed before the unit
    int unit;
    int unitId;
};

const UnitList kUnitLists[] = {
    {"receipt note, non returnable", "mnuGRN1NonRet2", 6, 7, 18},
    {"receipt note, rejection", "mnuGRNRej2", 6, 7, 18},
    {"receipt note, for process", "mnuGRNProc2", 3, 4, 13},
    {"receipt note, process return", "mnuGRNRet2", 3, 4, 10},
    {"receipt note, resale", "frmGRNReSale", 3, 4, 8},
    {"receipt note, sales return", "frmGRNSalRet", 3, 4, 8},
    {"receipt note, vendor return", "frmGRNVendor", 3, 4, 8},
    {"receipt note, non master", "frmGRNNonMst", 3, 4, 8},
    {"receipt note, on loan", "frmGRNOnLoan", 3, 4, 8},
};

const QString kNoSuchProduct = QStringLiteral("No Such Product");

class LookupBoxesTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aRefusalHoldsEachTimeTheBoxIsLeft_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kKept)); ++i) QTest::addRow("%s", kKept[i].name) << i;
    }

    // Tab twice, then Alt with Replace's letter: the same message each time,
    // the focus back in the box, and nothing replaced or asked for.
    void aRefusalHoldsEachTimeTheBoxIsLeft() {
        QFETCH(int, row);
        const Refused& r = kKept[row];
        test::Program p;
        addMasters(p);
        QWidget* window = p.fromForm(QString::fromLatin1(r.form));
        QVERIFY(window);
        QApplication::setActiveWindow(window->window());
        test::namedChild<QAbstractButton>(window, r.tick)->click();
        settle();
        auto* box = test::namedChild<QWidget>(window, r.box);
        auto* next = test::namedChild<QWidget>(window, r.next);
        QVERIFY(box && box->isEnabled() && next);
        box->setFocus(Qt::TabFocusReason);
        settle();
        lineOf(box)->setText(QString::fromLatin1(r.typed));
        p.data.prompter().clear();

        for (int leaving = 1; leaving <= 2; ++leaving) {
            test::tabFromTo(box, next);
            QCOMPARE(p.data.prompter().shown().size(), leaving);
            const auto& told = p.data.prompter().shown().last();
            QCOMPARE(told.text, QString::fromLatin1(r.message));
            QCOMPARE(told.title, QString::fromLatin1(r.title));
            QCOMPARE(told.icon, r.icon);
            QVERIFY2(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()),
                     "the focus stays in the box");
        }
        QTest::keyClick(QApplication::focusWidget(), r.letter, Qt::AltModifier);
        settle();
        QCOMPARE(p.data.prompter().texts(), QStringList(3, QString::fromLatin1(r.message)));
        QVERIFY(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()));
    }

    void aRegisterCodeOfNoAccountEmptiesItsName_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kRegisters)); ++i)
            QTest::addRow("%s", kRegisters[i].name) << i;
    }

    // The code of an account first shows its name; then a code of none says
    // so each time it is left, empties the name, and the focus moves on.
    void aRegisterCodeOfNoAccountEmptiesItsName() {
        QFETCH(int, row);
        const RegisterCode& r = kRegisters[row];
        test::Program p;
        addMasters(p);
        QWidget* window = p.fromForm(QString::fromLatin1(r.form));
        QVERIFY(window);
        QApplication::setActiveWindow(window->window());
        if (r.option) test::namedChild<QRadioButton>(window, r.option)->setChecked(true);
        settle();
        auto* code = test::namedChild<QLineEdit>(window, r.code);
        auto* list = test::namedChild<QComboBox>(window, r.list);
        auto* next = test::namedChild<QWidget>(window, r.next);
        QVERIFY(code && code->isEnabled() && list && next);
        code->setText(QString::fromLatin1(r.found));
        test::tabFromTo(code, next);
        QCOMPARE(list->currentText(), QString::fromLatin1(r.named));

        p.data.prompter().clear();
        code->setText(QStringLiteral("999"));
        for (int leaving = 1; leaving <= 2; ++leaving) {
            test::tabFromTo(code, next);
            QCOMPARE(p.data.prompter().shown().size(), leaving);
            QCOMPARE(p.data.prompter().shown().last().text,
                     QStringLiteral("Could not find name corresponding to 999"));
            QCOMPARE(p.data.prompter().shown().last().title, QStringLiteral("Information"));
            QCOMPARE(list->currentText(), QString());
            QVERIFY(next->hasFocus() || next->isAncestorOf(QApplication::focusWidget()));
        }
    }

    void aLineProductIsLookedUpAsItsListIsLeft_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kGridLists)); ++i)
            QTest::addRow("%s", kGridLists[i].name) << i;
    }

    // Tab out of the product list: a name of no product is told each time
    // and keeps the list open with the focus; a product's name is taken
    // into the line as Enter takes it.
    void aLineProductIsLookedUpAsItsListIsLeft() {
        QFETCH(int, row);
        const GridList& r = kGridLists[row];
        test::Program p;
        addMasters(p);
        if (r.listedCodes) p.session->intPrdDispCode = 1;
        QWidget* window = begun(opened(p, r.item));
        QVERIFY(window);
        auto* grid = test::namedChild<EntryGrid>(window, r.grid);
        auto* next = test::namedChild<QWidget>(window, "TxtParty");
        QVERIFY(grid && grid->isEnabled() && next && next->isEnabled());
        grid->setFocus();
        grid->placeCursor(0, r.column);
        QTest::keyClicks(grid, kNoSuchProduct.left(1));
        auto* list = qobject_cast<QComboBox*>(grid->editor());
        QVERIFY(list);
        list->hidePopup();
        list->setEditText(kNoSuchProduct);
        p.data.prompter().clear();

        for (int leaving = 1; leaving <= 2; ++leaving) {
            test::tabFromTo(list, next);
            QCOMPARE(p.data.prompter().shown().size(), leaving);
            const auto& told = p.data.prompter().shown().last();
            QCOMPARE(told.text, QStringLiteral("The following product not found in master.") +
                                    QString::fromLatin1(r.lineBreak) + kNoSuchProduct);
            QCOMPARE(told.title, QStringLiteral("Informative message"));
            QCOMPARE(told.icon, MsgIcon::Information);
            QCOMPARE(grid->editor(), list);
            QVERIFY(list->hasFocus() || list->isAncestorOf(QApplication::focusWidget()));
        }

        list->setEditText(QString::fromLatin1(r.taken));
        test::tabFromTo(list, next);
        QCOMPARE(p.data.prompter().shown().size(), 2);
        QVERIFY(!grid->editor());
        QCOMPARE(grid->text(0, r.shownIn), QString::fromLatin1(r.shows));
    }

    void yesToAddingAPartyBringsTheAccountMasterForward_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kAddedParties)); ++i)
            QTest::addRow("%s", kAddedParties[i].name) << i;
    }

    // Yes to "Do you want to add new one?": the account master stands in
    // front with the focus in its name box, and the document keeps the focus
    // in its name list for when the clerk comes back.
    void yesToAddingAPartyBringsTheAccountMasterForward() {
        QFETCH(int, row);
        const AddedParty& r = kAddedParties[row];
        test::Program p;
        addMasters(p);
        QWidget* window = begun(p.fromMenu<QWidget>(QString::fromLatin1(r.item)));
        QVERIFY(window);
        auto* name = test::namedChild<QComboBox>(window, "CboParty");
        auto* code = test::namedChild<QLineEdit>(window, "TxtParty");
        QVERIFY(name && name->isEnabled() && code && code->isEnabled());
        name->setFocus(Qt::TabFocusReason);
        settle();
        name->hidePopup();
        QTest::keyClicks(name->lineEdit(), QStringLiteral("New Party"));
        p.data.prompter().clear();
        p.data.prompter().answer(MsgAnswer::Yes);
        code->setFocus(Qt::TabFocusReason);
        settle();

        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("There is no %1 with this name.\n Do you want to add "
                                            "new one?")
                                 .arg(QString::fromLatin1(r.word))});
        QMdiSubWindow* front = p.window->mdiArea()->activeSubWindow();
        auto* master = front ? qobject_cast<frmActMst*>(front->widget()) : nullptr;
        QVERIFY(master);
        QCOMPARE(master->txtActName->text(), QStringLiteral("NEW PARTY"));
        QCOMPARE(QApplication::focusWidget(), master->txtActName);
        QMdiSubWindow* note = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        QVERIFY(note);
        p.window->mdiArea()->setActiveSubWindow(note);
        settle();
        QVERIFY(name->isAncestorOf(QApplication::focusWidget()));
    }

    void aRefusedNameHasTheFocusWhenItsWindowComesBack_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kRefusedReturns)); ++i)
            QTest::addRow("%s", kRefusedReturns[i].name) << i;
    }

    // The clerk comes back from the account master, saved or not, to the
    // refused name, not to the control the window had before a question.
    void aRefusedNameHasTheFocusWhenItsWindowComesBack() {
        QFETCH(int, row);
        const RefusedReturn& r = kRefusedReturns[row];
        test::Program p;
        addMasters(p);
        QWidget* window = begun(p.fromMenu<QWidget>(QString::fromLatin1(r.item)));
        QVERIFY(window);
        auto* note = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        auto* list = test::namedChild<QComboBox>(window, r.list);
        auto* elsewhere = test::namedChild<QWidget>(window, r.elsewhere);
        QVERIFY(note && list && list->isEnabled() && elsewhere);
        // A question while `elsewhere` had the focus: the window went to the
        // back and came forward with the focus already placed.
        elsewhere->setFocus(Qt::OtherFocusReason);
        settle();
        p.window->mdiArea()->setActiveSubWindow(nullptr);
        settle();
        list->setFocus(Qt::TabFocusReason);
        settle();
        list->hidePopup();
        QTest::keyClicks(list->lineEdit(), QStringLiteral("New Party"));
        p.data.prompter().answer(MsgAnswer::Yes);
        elsewhere->setFocus(Qt::TabFocusReason);
        settle();
        QMdiSubWindow* front = p.window->mdiArea()->activeSubWindow();
        QVERIFY(front && qobject_cast<frmActMst*>(front->widget()));
        front->close();
        settle();
        QCOMPARE(p.window->mdiArea()->activeSubWindow(), note);
        QVERIFY2(list->isAncestorOf(QApplication::focusWidget()), "the focus is back in the list");
    }

    void anAddingLastsWhereItsWindowSays_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kAddingLasts)); ++i)
            QTest::addRow("%s", kAddingLasts[i].name) << i;
    }

    void anAddingLastsWhereItsWindowSays() {
        QFETCH(int, row);
        const AddingLasts& r = kAddingLasts[row];
        test::Program p;
        addMasters(p);
        QWidget* window = begun(p.fromMenu<QWidget>(QString::fromLatin1(r.item)));
        QVERIFY(window);
        auto* asker = test::namedChild<QComboBox>(window, r.asker);
        auto* taker = test::namedChild<QComboBox>(window, r.taker);
        auto* code = test::namedChild<QLineEdit>(window, r.code);
        QVERIFY(asker && asker->isEnabled() && taker && code);
        auto typeInto = [](QComboBox* list, const QString& text) {
            list->setFocus(Qt::TabFocusReason);
            settle();
            list->hidePopup();
            QTest::keyClick(list->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(list->lineEdit(), Qt::Key_Backspace);
            QTest::keyClicks(list->lineEdit(), text);
        };
        typeInto(asker, QStringLiteral("New Party"));
        p.data.prompter().answer(MsgAnswer::Yes);
        code->setFocus(Qt::TabFocusReason);
        settle();
        p.window->mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        settle();
        QVERIFY(asker->isAncestorOf(QApplication::focusWidget()));
        if (r.emptied)
            typeInto(asker, QString());
        else
            p.data.prompter().answer(MsgAnswer::No);
        code->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(asker->isAncestorOf(QApplication::focusWidget()), !r.emptied);
        typeInto(taker, QStringLiteral("Cash"));
        code->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(code->property("tag").toString(), QStringLiteral("1"));
        QCOMPARE(
            taker->findText(QStringLiteral("CASH"), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0,
            r.joins);
        QCOMPARE(p.data.prompter().pendingAnswers(), 0);
    }

    // The sales order's code list, where the company picks codes from one:
    // a key opens it on the line's own code, and Enter takes the code as
    // leaving does, the cursor staying on it.
    void theOrderCodeListTakesTheCodeWhereItStands() {
        test::Program p;
        addMasters(p);
        p.session->intPrdDispCode = 1;
        QWidget* window = begun(p.fromMenu<QWidget>(QStringLiteral("mnuSO2")));
        QVERIFY(window);
        auto* grid = test::namedChild<EntryGrid>(window, "fg");
        QVERIFY(grid && grid->isEnabled());
        grid->setFocus();
        grid->placeCursor(0, 1);
        QTest::keyClick(grid, Qt::Key_Space);
        auto* list = qobject_cast<QComboBox*>(grid->editor());
        QVERIFY(list);
        QCOMPARE(list->objectName(), QStringLiteral("cmbPrdCode"));
        list->hidePopup();
        QTest::keyClicks(list->lineEdit(), QStringLiteral("P1"));
        QTest::keyClick(list, Qt::Key_Return);
        settle();
        QCOMPARE(grid->text(0, 2), QStringLiteral("Product 1"));
        QVERIFY(!grid->editor());
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 1));

        QTest::keyClicks(grid, QStringLiteral("Z"));
        list = qobject_cast<QComboBox*>(grid->editor());
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("P1"));
    }

    void aUnitIsLookedUpAsItsListIsLeft_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kUnitLists)); ++i)
            QTest::addRow("%s", kUnitLists[i].name) << i;
    }

    // Tab out of a receipt note's unit list: a unit of none is told each
    // time and keeps the list open; a unit's short name, in any letter case,
    // is taken into the line and the cursor stays on it.
    void aUnitIsLookedUpAsItsListIsLeft() {
        QFETCH(int, row);
        const UnitList& r = kUnitLists[row];
        test::Program p;
        addMasters(p);
        execSql(p.session->cnMst,
                QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName) values (3, "
                               "'Kilogram', 'KG')"));
        QWidget* window = begun(opened(p, r.item));
        QVERIFY(window);
        auto* grid = test::namedChild<EntryGrid>(window, "Fg");
        auto* next = test::namedChild<QWidget>(window, "TxtParty");
        QVERIFY(grid && grid->isEnabled() && next);
        test::typeInCell(grid, 0, 2, QStringLiteral("Product 1"));
        test::typeInCell(grid, 0, r.challan, QStringLiteral("5"));
        grid->setFocus();
        grid->placeCursor(0, r.unit);
        QTest::keyClicks(grid, QStringLiteral("N"));
        auto* list = qobject_cast<QComboBox*>(grid->editor());
        QVERIFY(list);
        QCOMPARE(list->objectName(), QStringLiteral("CboUnit"));
        list->hidePopup();
        list->setEditText(QStringLiteral("No Such Unit"));
        p.data.prompter().clear();
        for (int leaving = 1; leaving <= 2; ++leaving) {
            test::tabFromTo(list, next);
            QCOMPARE(p.data.prompter().shown().size(), leaving);
            const auto& told = p.data.prompter().shown().last();
            QCOMPARE(told.text, QStringLiteral("The following Unit not found in master.\r\nNo "
                                               "Such Unit"));
            QCOMPARE(told.title, QStringLiteral("Informative message"));
            QCOMPARE(grid->editor(), list);
            QVERIFY(list->hasFocus() || list->isAncestorOf(QApplication::focusWidget()));
        }
        list->setEditText(QStringLiteral("kg"));
        test::tabFromTo(list, next);
        QCOMPARE(p.data.prompter().shown().size(), 2);
        QVERIFY(!grid->editor());
        QCOMPARE(grid->text(0, r.unit), QStringLiteral("kg"));
        QCOMPARE(grid->text(0, r.unitId), QStringLiteral("3"));
        QCOMPARE(grid->currentIndex().column(), r.unit);
    }

    // The receipt for process's product to return: a name of no product is
    // told each time its list is left, Enter or not, and the list stays open.
    void theProductToReturnIsLookedUpAsItsListIsLeft() {
        test::Program p;
        addMasters(p);
        // The product to return shows with the bill of material's mode 2.
        execSql(p.session->cnSet,
                QStringLiteral("Insert into DocSet (DocSetId, NewId, LocId, DocId, Set1) values "
                               "(7, ?, 0, 172, '0000002')"),
                {p.session->intSelNewId});
        QWidget* window = begun(p.fromMenu<QWidget>(QStringLiteral("mnuGRNProc2")));
        QVERIFY(window);
        auto* grid = test::namedChild<EntryGrid>(window, "Fg");
        auto* next = test::namedChild<QWidget>(window, "TxtParty");
        QVERIFY(grid && next);
        QVERIFY(!grid->isColumnHidden(10));
        test::typeInCell(grid, 0, 2, QStringLiteral("Product 1"));
        QCOMPARE(grid->text(0, 1), QStringLiteral("P1"));
        test::typeInCell(grid, 0, 3, QStringLiteral("5"));
        grid->setFocus();
        grid->placeCursor(0, 10);
        QTest::keyClicks(grid, kNoSuchProduct.left(1));
        auto* list = qobject_cast<QComboBox*>(grid->editor());
        QVERIFY(list);
        list->hidePopup();
        list->setEditText(kNoSuchProduct);
        p.data.prompter().clear();
        for (int leaving = 1; leaving <= 2; ++leaving) {
            test::tabFromTo(list, next);
            QCOMPARE(p.data.prompter().texts(),
                     QStringList(leaving, QStringLiteral("The following product not found in "
                                                         "master.\r\n") +
                                              kNoSuchProduct));
            QCOMPARE(grid->editor(), list);
        }
        list->setEditText(QStringLiteral("product 2"));
        test::tabFromTo(list, next);
        QVERIFY(!grid->editor());
        QCOMPARE(grid->text(0, 18), QStringLiteral("2"));
    }

    // The quotation's product list left with a name of no product asks to
    // add it each time; No keeps the list open, and a product's name is
    // taken into the line.
    void aQuotationProductIsLookedUpAsItsListIsLeft() {
        test::Program p;
        addMasters(p);
        QWidget* window = begun(p.fromMenu<QWidget>(QStringLiteral("mnuQuot2")));
        QVERIFY(window);
        auto* grid = test::namedChild<EntryGrid>(window, "Fg");
        auto* next = test::namedChild<QWidget>(window, "TxtParty");
        QVERIFY(grid && grid->isEnabled() && next && next->isEnabled());
        grid->setFocus();
        grid->placeCursor(0, 2);
        QTest::keyClicks(grid, kNoSuchProduct.left(1));
        auto* list = qobject_cast<QComboBox*>(grid->editor());
        QVERIFY(list);
        list->hidePopup();
        list->setEditText(kNoSuchProduct);
        p.data.prompter().clear();
        for (int leaving = 1; leaving <= 2; ++leaving) {
            p.data.prompter().answer(MsgAnswer::No);
            test::tabFromTo(list, next);
            QCOMPARE(p.data.prompter().shown().size(), leaving);
            QCOMPARE(p.data.prompter().shown().last().text, AddProductQuestion(kNoSuchProduct));
            QCOMPARE(p.data.prompter().shown().last().title,
                     QStringLiteral("Confirmation question"));
            QCOMPARE(grid->editor(), list);
            QVERIFY(list->hasFocus() || list->isAncestorOf(QApplication::focusWidget()));
        }
        list->setEditText(QStringLiteral("product 2"));
        test::tabFromTo(list, next);
        QVERIFY(!grid->editor());
        QCOMPARE(grid->text(0, 1), QStringLiteral("P2"));
    }

    // The schedule's party is its order's: its code and name take no typing,
    // and a name chosen from the list gives way to the order's party.
    void theScheduleKeepsItsOrdersParty_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("sales order schedule") << QStringLiteral("mnuSOSch2");
        QTest::newRow("purchase order schedule") << QStringLiteral("mnuPOSch2");
    }

    void theScheduleKeepsItsOrdersParty() {
        QFETCH(QString, item);
        test::Program p;
        addMasters(p);
        QWidget* window = p.fromMenu<QWidget>(item);
        QVERIFY(window);
        QApplication::setActiveWindow(window->window());
        test::clickNamed(window, "cmdNew");
        auto* code = test::namedChild<QLineEdit>(window, "txtCustomer");
        auto* name = test::namedChild<QComboBox>(window, "cboCustomer");
        QVERIFY(code && code->isEnabled() && name && name->isEnabled() && name->count() > 0);
        code->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClicks(code, QStringLiteral("SB"));
        QCOMPARE(code->text(), QString());
        name->setFocus(Qt::TabFocusReason);
        settle();
        name->hidePopup();
        QTest::keyClicks(name->lineEdit(), QStringLiteral("State"));
        QCOMPARE(name->currentText(), QString());
        QTest::keyClick(name, Qt::Key_Down);
        settle();
        QCOMPARE(name->currentText(), QString());
        QCOMPARE(code->property("tag").toLongLong(), 0LL);
    }
};

}  // namespace lookup_boxes_test

using lookup_boxes_test::LookupBoxesTest;
HALCYRA_SCREEN_TEST(LookupBoxesTest)
#include "lookup_boxes_test.moc"
