// The commands that abandon an entry on the administration windows, the
// settings windows and the small masters, opened as the program opens them
// and pressed as a clerk presses them: Cancel and Close do what the window's
// own rules give (mostly: close, saving nothing, asking nothing) and run no
// check of the box being left; Escape over typing asks first.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "document_screen_steps.h"
#include "grid_typing.h"
#include "masters/product_tree.h"
#include "masters/product_tree_screen.h"
#include "platform/date_box.h"
#include "platform/entry_grid.h"
#include "platform/unsaved_work.h"
#include "printing/list_print_settings_screen.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace admin_abandon_test {

using test::settle;

const QString kUnsavedQuit = QStringLiteral("The changes are not saved. Are you sure to Quit?");

using Step = std::function<void(QWidget*)>;

Step typing(const char* box, const QString& text) {
    return [box, text](QWidget* screen) { test::typeIntoNamed(screen, box, text); };
}
Step key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [k, modifiers](QWidget* screen) { test::pressInWindow(screen, k, modifiers); };
}
// A click on the named button: the focus goes to it first, as a mouse gives it.
Step click(const char* button) {
    return [button](QWidget* screen) {
        auto* b = screen->findChild<QPushButton*>(QString::fromLatin1(button));
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    };
}

// The window's current frame in the main window.
QWidget* current(test::Program& p) {
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

using Opener = std::function<QWidget*(test::Program&)>;

Opener menu(const char* item) {
    return [item](test::Program& p) { return p.fromMenu<QWidget>(QString::fromLatin1(item)); };
}

// The security options, one of them chosen, then Next.
Opener securityOption(const char* option) {
    return [option](test::Program& p) -> QWidget* {
        QWidget* options = p.fromMenu<QWidget>(QStringLiteral("mnuSec1"));
        if (!options) return nullptr;
        options->findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
        options->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        settle();
        return current(p);
    };
}

// A company user "RAMESH", and the super user logged in.
void oneUser(test::Program& p) {
    p.session->intUserId = -1;
    test::execRow(p.session->cnSec,
                  QStringLiteral("Insert into UserMst (UserId, NewID, UserName, UserPass) values "
                                 "(1, ?, 'RAMESH', 'x')"),
                  {p.session->intSelNewId});
}

// The purchase bill entered on the excise purchase voucher, whose choice
// carries the rate protection tick.
void purchaseVoucherChosen(test::Program& p) {
    const QVariantList year{p.session->intSelNewId, p.session->intSelOldId};
    test::execRow(p.session->cnSet,
                  QStringLiteral("Delete from FormDef where NewID = ? and OldId = ? and "
                                 "MenuListId = 2"),
                  year);
    test::execRow(
        p.session->cnSet,
        QStringLiteral("Insert into FormDef (FormDefId, NewID, OldId, MenuListId, MenuName, "
                       "FormListId, FormName, Ext1) select coalesce(max(FormDefId), 0) + 1, "
                       "?, ?, 2, 'mnuPur1', 15, 'frmPur170EX', '' from FormDef"),
        year);
}

// A unit, and a product of it in the tree.
void oneProduct(test::Program& p) {
    const Session& s = *p.session;
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName) values "
                                 "(1, 'NUMBERS', 'NOS')"));
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) values "
                                 "(1, ?, 'HARDWARE')"),
                  {s.intSelNewId});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) "
                                 "values (11, ?, 1, 'FASTENERS')"),
                  {s.intSelNewId});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdCode, PrdName, PrdGrpId, "
                                 "PrdUnit1Id) values (1, ?, 'B1', 'BOLT', 11, 1)"),
                  {s.intSelNewId});
}

// A button of the product tree pressed on the node that names `node`; the
// edit/delete password (none set) answered empty where it is asked.
Step treeButton(const char* node, int button, bool password) {
    return [node, button, password](QWidget* tree) {
        auto* t = qobject_cast<FrmProductMaster*>(tree);
        QVERIFY(t);
        for (QTreeWidgetItemIterator it(t->TView1); *it; ++it)
            if ((*it)->text(0).contains(QString::fromLatin1(node))) t->TView1->setCurrentItem(*it);
        settle();
        if (password) static_cast<ScriptedPrompter&>(appPrompter()).answerText(QString());
        t->buttons[size_t(button)]->click();
    };
}

QWidget* mainWindow(test::Program& p) {
    return p.window.get();
}

// The list print settings, as a list window's Print Setting opens them.
void listPrintSettings(QWidget* from) {
    auto* main = qobject_cast<MDIHalc*>(from);
    QVERIFY(main);
    ShowListPrintSettings(main->session(), main);
}

// The named button pressed from the program, wherever it sits.
Step clickOn(const char* button) {
    return [button](QWidget* screen) {
        auto* b = screen->findChild<QPushButton*>(QString::fromLatin1(button));
        QVERIFY2(b, button);
        b->click();
    };
}

// The focus in the named date box, as Tab brings it there.
Step focusDate(const char* name, QDate date = {}) {
    return [name, date](QWidget* screen) {
        auto* box = screen->findChild<DateBox*>(QString::fromLatin1(name));
        QVERIFY2(box, name);
        if (date.isValid()) box->setDate(date);
        box->setFocus(Qt::TabFocusReason);
        settle();
    };
}

// A new invoice on the sales invoice window, then the named button of its
// command bar.
Step newInvoiceThen(const char* button) {
    return [button](QWidget* invoice) {
        static_cast<ScriptedPrompter&>(appPrompter()).answer(MsgAnswer::Yes);
        auto* b = invoice->findChild<QPushButton*>(QStringLiteral("CmdNew"));
        QVERIFY(b);
        b->click();
        settle();
        clickOn(button)(invoice);
    };
}

// An extra field of the commercial invoice.
void invoiceField(test::Program& p) {
    test::execRow(p.session->cnMst,
                  QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SpFldDocId, "
                                 "SPFldName) values (7, ?, 165, 'Marks')"),
                  {p.session->intSelNewId});
}

// A value typed into the first row of the dialog's grid.
Step typingInGrid(const char* grid, int column, const QString& text) {
    return [grid, column, text](QWidget* screen) {
        auto* g = screen->findChild<EntryGrid*>(QString::fromLatin1(grid));
        QVERIFY2(g, grid);
        test::typeInCell(g, 0, column, text);
    };
}

struct Row {
    const char* window;
    Opener open;
    const char* dialog;  // the modal dialog that `then` opens, acted on; or none
    Step then;           // on the window opened, before the dialog
    Step entry;          // on the window (or dialog) acted on
    Step command;
    QStringList asked;  // each question answered No
    bool closes;
    bool keepsTyping;  // the entry is still on the window afterwards
    std::function<void(test::Program&)> masters = {};
};

// What the command did otherwise than the row gives, on `screen`; empty when
// all went as given. `shown` tells whether the screen is still open.
QString whatCommandDoes(test::Program& p, const Row& row, QWidget* screen,
                        const std::function<bool()>& shown) {
    QApplication::setActiveWindow(screen->window());
    if (row.entry) row.entry(screen);
    ScriptedPrompter& said = p.data.prompter();
    said.clear();
    for (int i = 0; i < 3; ++i) said.answer(MsgAnswer::No);
    row.command(screen);
    if (said.texts() != row.asked)
        return QStringLiteral("asked \"%1\"").arg(said.texts().join(QStringLiteral("\" \"")));
    const bool closed = !shown();
    if (closed != row.closes) return closed ? QStringLiteral("closed") : QStringLiteral("stayed");
    if (!closed && holdsUnsavedWork(screen) != row.keepsTyping)
        return row.keepsTyping ? QStringLiteral("dropped the typing")
                               : QStringLiteral("kept the typing");
    return {};
}

// Acts on the dialog of that name once it is the modal one, then closes it
// without a question if it is still open.
void whenDialog(const QString& name, std::function<void(QDialog*)> act, int tries = 300) {
    QTimer::singleShot(10, [name, act, tries] {
        QPointer<QDialog> d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d && d->objectName() == name) {
            act(d);
            if (d && d->isVisible()) d->done(QDialog::Rejected);
            return;
        }
        if (tries > 0) whenDialog(name, act, tries - 1);
    });
}

QString whatHappens(const Row& row) {
    test::Program p;
    if (row.masters) row.masters(p);
    QApplication::setActiveWindow(p.window.get());
    QWidget* window = row.open(p);
    if (!window) return QStringLiteral("the window did not open");
    if (!row.dialog) {
        if (row.then) row.then(window);
        QPointer<QMdiSubWindow> frame(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        return whatCommandDoes(p, row, window, [frame] { return frame && frame->isVisible(); });
    }
    QString told = QStringLiteral("the dialog did not open");
    auto act = [&](QDialog* d) {
        QPointer<QDialog> open(d);
        told = whatCommandDoes(p, row, d, [open] { return open && open->isVisible(); });
        p.data.prompter().answer(MsgAnswer::Yes);
    };
    const QString name = QString::fromLatin1(row.dialog);
    whenDialog(name, act);
    row.then(window);
    settle();
    // A dialog that does not hold the program's input until it closes.
    // Found first: acting on it may delete other windows.
    QPointer<QDialog> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == name && d->isVisible())
            shown = d;
    if (shown) {
        act(shown);
        if (shown && shown->isVisible()) shown->done(QDialog::Rejected);
    }
    settle();
    return told;
}

class AdminAbandonTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void eachCommandAsksWhatItsWindowGives() {
        const Qt::KeyboardModifiers alt = Qt::AltModifier;
        const QDate twoYearsOn = QDate::currentDate().addYears(2);
        const QList<Row> rows = {
            // Change Password: Close closes the screen; Escape over typing
            // asks first.
            {"change password, Close over an old password",
             menu("mnuChPWD1"),
             nullptr,
             {},
             typing("txtOldPass", QStringLiteral("abc")),
             key(Qt::Key_C, alt),
             {},
             true,
             false,
             oneUser},
            {"change password, Escape over an old password",
             menu("mnuChPWD1"),
             nullptr,
             {},
             typing("txtOldPass", QStringLiteral("abc")),
             key(Qt::Key_Escape),
             {kUnsavedQuit},
             false,
             true,
             oneUser},
            {"edit/delete password, Close over an old password",
             securityOption("optChngPwd"),
             nullptr,
             {},
             typing("txtOldPass", QStringLiteral("abc")),
             key(Qt::Key_C, alt),
             {},
             true,
             false,
             oneUser},
            // New company: Close saves nothing, asks nothing and does not
            // check the period being left.
            {"company information, Close over a name",
             menu("mnuCompAdd2"),
             nullptr,
             {},
             typing("txtname", QStringLiteral("Acme")),
             key(Qt::Key_L, alt),
             {},
             true,
             false},
            {"company information, Close leaving a period of two years",
             menu("mnuCompAdd2"),
             nullptr,
             {},
             focusDate("DTPToDt", twoYearsOn),
             key(Qt::Key_L, alt),
             {},
             true,
             false},
            {"company information, Escape over a name",
             menu("mnuCompAdd2"),
             nullptr,
             {},
             typing("txtname", QStringLiteral("Acme")),
             key(Qt::Key_Escape),
             {kUnsavedQuit},
             false,
             true},
            // Entry form setting: Close closes the screen.
            {"entry form setting, Close over a tick",
             menu("mnuEntFrmSet2"),
             nullptr,
             {},
             [](QWidget* s) {
                 auto* items = s->findChild<QListWidget*>(QStringLiteral("lstFrmSet"));
                 const auto bill =
                     items->findItems(QStringLiteral("Purchase Bill"), Qt::MatchExactly);
                 QVERIFY(!bill.isEmpty());
                 items->setCurrentItem(bill.first());
                 settle();
                 test::typeIntoNamed(s, "chkRateProtect", QStringLiteral(" "));
             },
             key(Qt::Key_C, alt),
             {},
             true,
             false,
             purchaseVoucherChosen},
            // WT average rate settings: no command but Save; Escape over a
            // tick asks first.
            {"WT rate settings, Escape over a tick",
             menu("mnuWTSet1"),
             nullptr,
             {},
             typing("chkDoc(0)", QStringLiteral(" ")),
             key(Qt::Key_Escape),
             {kUnsavedQuit},
             false,
             true},
            // Backup: Cancel closes the screen.
            {"backup, Cancel",
             menu("mnuBackup1"),
             nullptr,
             {},
             {},
             key(Qt::Key_C, alt),
             {},
             true,
             false},
            // User entry: Cancel closes it unasked and unchecked; Escape over
            // typing asks first.
            {"user entry, Cancel clicked over a name taken",
             securityOption("optUsrMst"),
             "frmUserEntry",
             click("Command1_0"),
             typing("TxtName", QStringLiteral("ramesh")),
             click("Command1_1"),
             {},
             true,
             false,
             oneUser},
            {"user entry, Escape over a name",
             securityOption("optUsrMst"),
             "frmUserEntry",
             click("Command1_0"),
             typing("TxtName", QStringLiteral("suresh")),
             key(Qt::Key_Escape),
             {kUnsavedQuit},
             false,
             true,
             oneUser},
            // Unit entry: Cancel does not check the name; Escape asks.
            {"unit entry, Cancel clicked over a name taken",
             menu("mnuUNitMst2"),
             "frmUnitEntry",
             click("Command1_0"),
             typing("txtUnit_0", QStringLiteral("numbers")),
             click("Command1_1"),
             {},
             true,
             false,
             oneProduct},
            {"unit entry, Escape over a name",
             menu("mnuUNitMst2"),
             "frmUnitEntry",
             click("Command1_0"),
             typing("txtUnit_0", QStringLiteral("DOZEN")),
             key(Qt::Key_Escape),
             {kUnsavedQuit},
             false,
             true,
             oneProduct},
            // Envelope settings (from the preferences): Cancel drops the
            // settings unasked; Escape over a margin asks first.
            {"envelope settings, Escape over a margin",
             menu("mnuPref2"),
             "frmEvlopSet",
             clickOn("cmdEnvelop"),
             typing("txtTopMrgn", QStringLiteral("1")),
             key(Qt::Key_Escape),
             {kUnsavedQuit},
             false,
             true},
            {"envelope settings, Cancel clicked over a margin refused",
             menu("mnuPref2"),
             "frmEvlopSet",
             clickOn("cmdEnvelop"),
             typing("txtTopMrgn", QStringLiteral("0.1")),
             click("cmdCancel"),
             {},
             true,
             false},
            // List print settings (as every list window's Print Setting opens
            // them): Cancel drops the
            // settings unasked; Escape over a margin asks first.
            {"list print settings, Escape over a margin",
             mainWindow,
             "frmPrnFrmtSet",
             listPrintSettings,
             typing("txtTopMargin", QStringLiteral("1")),
             key(Qt::Key_Escape),
             {kUnsavedQuit},
             false,
             true},
            {"list print settings, Cancel clicked over a margin",
             mainWindow,
             "frmPrnFrmtSet",
             listPrintSettings,
             typing("txtTopMargin", QStringLiteral("1")),
             click("cmdCancel"),
             {},
             true,
             false},
            // Product group: Cancel closes it unasked; Escape over a name
            // asks first.
            {"product group, Cancel clicked over a name",
             menu("mnuPrdMst2"),
             "frmAddPrdGrp",
             treeButton("HARDWARE", BtnAddSub, false),
             typing("TxtName", QStringLiteral("NUTS")),
             click("CmdCancel"),
             {},
             true,
             false,
             oneProduct},
            {"product group, Escape over a name",
             menu("mnuPrdMst2"),
             "frmAddPrdGrp",
             treeButton("HARDWARE", BtnAddSub, false),
             typing("TxtName", QStringLiteral("NUTS")),
             key(Qt::Key_Escape),
             {kUnsavedQuit},
             false,
             true,
             oneProduct},
            // The invoice's bank and extra fields dialogs: Cancel and Close
            // drop what was typed unasked; Escape over it asks first.
            {"bank information, Escape over an account number",
             [](test::Program& p) { return p.fromForm(QStringLiteral("frmSales165")); },
             "frmBankInfo",
             newInvoiceThen("cmdBnkInfo"),
             typing("TxtOurAccNo", QStringLiteral("00123")),
             key(Qt::Key_Escape),
             {kUnsavedQuit},
             false,
             true},
            {"bank information, Cancel clicked over an account number",
             [](test::Program& p) { return p.fromForm(QStringLiteral("frmSales165")); },
             "frmBankInfo",
             newInvoiceThen("cmdBnkInfo"),
             typing("TxtOurAccNo", QStringLiteral("00123")),
             click("cmdCancel"),
             {},
             true,
             false},
            {"invoice extra fields, Escape over a value",
             [](test::Program& p) { return p.fromForm(QStringLiteral("frmSales165")); },
             "frmPrdDetExtra",
             newInvoiceThen("cmdExtra"),
             typingInGrid("Fg", 2, QStringLiteral("Pallet 3")),
             key(Qt::Key_Escape),
             {kUnsavedQuit},
             false,
             true,
             invoiceField},
            {"invoice extra fields, Close clicked over a value",
             [](test::Program& p) { return p.fromForm(QStringLiteral("frmSales165")); },
             "frmPrdDetExtra",
             newInvoiceThen("cmdExtra"),
             typingInGrid("Fg", 2, QStringLiteral("Pallet 3")),
             click("CmdClose"),
             {},
             true,
             false,
             invoiceField},
            // Product rate and tax: Cancel closes from any state; the date
            // being left is not confirmed.
            {"product rate, Cancel clicked leaving a date without rates",
             menu("mnuPrdMst2"),
             "frmPrdRate",
             treeButton("BOLT", BtnProductRate, true),
             focusDate("DTPDate"),
             click("cmdCancel"),
             {},
             true,
             false,
             oneProduct},
            {"product tax, Cancel clicked leaving a date without taxes",
             menu("mnuPrdMst2"),
             "frmPrdTax",
             treeButton("BOLT", BtnProductTax, true),
             focusDate("DTPDate"),
             click("cmdCancel"),
             {},
             true,
             false,
             oneProduct},
        };
        QStringList wrong;
        for (const Row& row : rows) {
            const QString told = whatHappens(row);
            if (!told.isEmpty())
                wrong << QString::fromLatin1(row.window) + QStringLiteral(": ") + told;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QChar(u'\n'))));
    }
};

}  // namespace admin_abandon_test

using admin_abandon_test::AdminAbandonTest;
HALCYRA_SCREEN_TEST(AdminAbandonTest)
#include "admin_abandon_test.moc"
