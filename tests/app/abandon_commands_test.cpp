// The commands that abandon an entry, on the windows as the menus open them
// and as a clerk presses them from the keyboard: Cancel (Alt+C), Close
// (Alt+L) and Escape each ask what the window's own rules give and nothing
// more, and none of them runs the check of the box being left.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <functional>

#include "accounts/posting_definitions.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "platform/entry_grid.h"
#include "platform/unsaved_work.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace abandon_commands_test {

using test::settle;

const QString kQuit = QStringLiteral("Are you sure to Quit?");
const QString kUnsavedQuit = QStringLiteral("The changes are not saved. Are you sure to Quit?");

using Entry = std::function<void(QWidget*)>;

// New (its question answered Yes), then the box typed into.
Entry newWith(const char* box, const QString& text) {
    return [box, text](QWidget* screen) {
        test::pressInWindow(screen, Qt::Key_N, Qt::AltModifier);
        test::typeIntoNamed(screen, box, text);
    };
}

// A party name that no account has: its check would ask to add it.
Entry newWithUnknownParty() {
    return newWith("CboParty", QStringLiteral("NOBODY AT ALL"));
}

// A product of the store.
void storeProduct(test::Program& p) {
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

// A line of it typed on the opening stock.
void openingStockLine(QWidget* screen) {
    test::pressInWindow(screen, Qt::Key_H, Qt::AltModifier);  // Show
    auto* grid = screen->findChild<EntryGrid*>(QStringLiteral("Fg"));
    QVERIFY(grid);
    grid->setFocus();
    grid->placeCursor(0, 1);
    QTest::keyClicks(grid, QStringLiteral("B"));
    QVERIFY(grid->editor());
    QTest::keyClicks(grid->editor(), QStringLiteral("1"));
    QTest::keyClick(grid->editor(), Qt::Key_Return);
    settle();
}

struct Row {
    const char* window;
    const char* menuItem;
    Entry entry;  // none: the window as it opens
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QStringList asked;  // answered No
    bool closes;
    bool keepsTyping;                  // the entry is still on the window afterwards
    MsgAnswer answer = MsgAnswer::No;  // to each question asked
    std::function<void(test::Program&)> masters = {};  // before the window opens
    QStringList titles = {};  // the titles the questions come under, where given
};

// What went otherwise than the row gives; empty when all is as given.
QString whatHappens(const Row& row) {
    test::Program p;
    if (row.masters) row.masters(p);
    QApplication::setActiveWindow(p.window.get());
    // A window no menu item opens is shown by its form name.
    const QString opens = QString::fromLatin1(row.menuItem);
    QWidget* screen =
        opens.startsWith(QLatin1String("mnu")) ? p.fromMenu<QWidget>(opens) : p.fromForm(opens);
    if (!screen) return QStringLiteral("the window did not open");
    QPointer<QMdiSubWindow> frame(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
    if (row.entry) row.entry(screen);
    ScriptedPrompter& said = p.data.prompter();
    said.clear();
    for (int i = 0; i < 3; ++i) said.answer(row.answer);
    test::pressInWindow(screen, row.key, row.modifiers);
    if (said.texts() != row.asked)
        return QStringLiteral("asked \"%1\"").arg(said.texts().join(QStringLiteral("\" \"")));
    if (!row.titles.isEmpty() && said.titles() != row.titles)
        return QStringLiteral("asked under \"%1\"")
            .arg(said.titles().join(QStringLiteral("\" \"")));
    const bool closed = frame.isNull() || !frame->isVisible();
    if (closed != row.closes) return closed ? QStringLiteral("closed") : QStringLiteral("stayed");
    if (!closed && holdsUnsavedWork(screen) != row.keepsTyping)
        return row.keepsTyping ? QStringLiteral("dropped the typing")
                               : QStringLiteral("kept the typing");
    return {};
}

class AbandonCommandsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void eachCommandAsksWhatItsWindowGives() {
        const Qt::KeyboardModifiers alt = Qt::AltModifier, none = Qt::NoModifier;
        const QList<Row> rows = {
            // Dispatch note: Cancel and Close cause no check; Esc presses
            // Close, which asks in every mode.
            {"dispatch note, Cancel over a refused party",
             "mnuGDNRej2",
             newWithUnknownParty(),
             Qt::Key_C,
             alt,
             {},
             false,
             false},
            {"dispatch note, Close over a refused party",
             "mnuGDNRej2",
             newWithUnknownParty(),
             Qt::Key_L,
             alt,
             {kQuit},
             false,
             true},
            {"dispatch note, Escape with nothing typed",
             "mnuGDNRej2",
             {},
             Qt::Key_Escape,
             none,
             {kQuit},
             false,
             false},
            // Delivery challan: Cancel asks nothing and runs no check.
            {"challan, Cancel over a refused party",
             "mnuGDNSal2",
             newWithUnknownParty(),
             Qt::Key_C,
             alt,
             {},
             false,
             false},
            {"challan, Close over a refused party",
             "mnuGDNSal2",
             newWithUnknownParty(),
             Qt::Key_L,
             alt,
             {kQuit},
             false,
             true},
            // Cash deposit: Cancel returns to the empty state unasked, with
            // no look-up of the bank code being left.
            {"cash deposit, Cancel over an unknown bank code",
             "mnuCsDepEnt2",
             newWith("txtBnkCode", QStringLiteral("ZZ9")),
             Qt::Key_C,
             alt,
             {},
             false,
             false},
            // Dispatch numbering settings: Close drops the ticks unasked.
            {"GDN series settings, Close over a tick",
             "mnuGDNSet2",
             [](QWidget* s) { test::typeIntoNamed(s, "chkSales", QStringLiteral(" ")); },
             Qt::Key_L,
             alt,
             {},
             true,
             false},
            // Account group master: Cancel and Close ask nothing; Escape over
            // typing asks first.
            {"account group, Cancel over a name",
             "mnuActGrpMst2",
             newWith("txtGrpName", QStringLiteral("Travel")),
             Qt::Key_C,
             alt,
             {},
             false,
             false},
            {"account group, Close over a name",
             "mnuActGrpMst2",
             newWith("txtGrpName", QStringLiteral("Travel")),
             Qt::Key_L,
             alt,
             {},
             true,
             false},
            {"account group, Escape over a name",
             "mnuActGrpMst2",
             newWith("txtGrpName", QStringLiteral("Travel")),
             Qt::Key_Escape,
             none,
             {kUnsavedQuit},
             false,
             true},
            // Account master: Close unloads whatever the state.
            {"account master, Close over a name",
             "mnuActMst2",
             newWith("txtActName", QStringLiteral("Ramesh")),
             Qt::Key_L,
             alt,
             {},
             true,
             false},
            // Excise trading invoice and quotation: Close unloads unasked.
            {"excise trading invoice, Close over a narration",
             "mnuSalExTrd2",
             newWith("txtRmk", QStringLiteral("by road")),
             Qt::Key_L,
             alt,
             {},
             true,
             false},
            {"quotation, Close over a narration",
             "mnuQuot2",
             newWith("txtRmk", QStringLiteral("by road")),
             Qt::Key_L,
             alt,
             {},
             true,
             false},
            // Preferences: Cancel closes the window without saving, unasked.
            {"preferences, Cancel over a tick",
             "mnuPref2",
             [](QWidget* s) { test::typeIntoNamed(s, "ChDupPrd", QStringLiteral(" ")); },
             Qt::Key_C,
             alt,
             {},
             true,
             false},
            // Posting settings: Escape over a chosen document asks the
            // plain question; No keeps the choice.
            {"posting settings, Escape over a chosen document",
             "mnuActPost2",
             [](QWidget* s) {
                 auto* documents = s->findChild<QComboBox*>(QStringLiteral("cboDocId"));
                 QVERIFY(documents);
                 documents->setFocus();
                 QTest::keyClick(documents, Qt::Key_Down);
             },
             Qt::Key_Escape,
             none,
             {kUnsavedQuit},
             false,
             true},
            // A stored definition shown is no unsaved work.
            {"posting settings, Escape over a definition shown",
             "mnuActPost2",
             [](QWidget* s) {
                 auto* documents = s->findChild<QComboBox*>(QStringLiteral("cboDocId"));
                 auto* day = s->findChild<QDateEdit*>(QStringLiteral("DTPDate"));
                 QVERIFY(documents && day);
                 documents->setCurrentIndex(0);
                 day->setDate(QDate(2023, 4, 1));
                 test::pressInWindow(s, Qt::Key_H, Qt::AltModifier);  // Show
             },
             Qt::Key_Escape,
             none,
             {},
             true,
             false,
             MsgAnswer::No,
             [](test::Program& p) {
                 const Session& s = *p.session;
                 PostingAccounts vat;
                 vat[PostingKind::VAT] = 2;
                 QVERIFY(saveDefinition(s.cnSet, s.intSelNewId, s.intSelOldId, 165,
                                        QDate(2023, 4, 1), vat)
                             .ok);
             }},
            // Opening stock: Close asks its own question once; Yes closes.
            {"opening stock, Close over a line, answered Yes",
             "mnuOpStkStore1",
             openingStockLine,
             Qt::Key_L,
             alt,
             {kQuit},
             true,
             false,
             MsgAnswer::Yes,
             storeProduct},
            // Escape over the line asks that question too, not the plain one.
            {"opening stock, Escape over a line",
             "mnuOpStkStore1",
             openingStockLine,
             Qt::Key_Escape,
             none,
             {kQuit},
             false,
             true,
             MsgAnswer::No,
             storeProduct},
            // Quick stock: Close unloads, with no look-up of the name left.
            {"quick stock, Close over an unknown product name",
             "mnuQStk2",
             [](QWidget* s) { test::typeIntoNamed(s, "CboPrd", QStringLiteral("NUT")); },
             Qt::Key_C,
             alt,
             {},
             true,
             false,
             MsgAnswer::No,
             storeProduct},
            // Purchase bill: Close is the cancel button; Esc asks in every
            // mode.
            {"purchase bill, Escape with nothing typed",
             "mnuPurBill2",
             {},
             Qt::Key_Escape,
             none,
             {kQuit},
             false,
             false},
            // Excise debit entry: Close asks under "Question", and Escape
            // over typing asks that same question under that title.
            {"excise debit entry, Escape over a typed duty",
             "frmExDbEn",
             newWith("txtExcise", QStringLiteral("5")),
             Qt::Key_Escape,
             none,
             {kQuit},
             false,
             true,
             MsgAnswer::No,
             {},
             {QStringLiteral("Question")}},
            {"excise debit entry, Close over a typed duty",
             "frmExDbEn",
             newWith("txtExcise", QStringLiteral("5")),
             Qt::Key_L,
             alt,
             {kQuit},
             false,
             true,
             MsgAnswer::No,
             {},
             {QStringLiteral("Question")}},
        };
        QStringList wrong;
        for (const Row& row : rows) {
            const QString told = whatHappens(row);
            if (!told.isEmpty()) qWarning("%s: %s", row.window, qPrintable(told));
            if (!told.isEmpty())
                wrong << QString::fromLatin1(row.window) + QStringLiteral(": ") + told;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QChar(u'\n'))));
    }
};

}  // namespace abandon_commands_test

using abandon_commands_test::AbandonCommandsTest;
HALCYRA_SCREEN_TEST(AbandonCommandsTest)
#include "abandon_commands_test.moc"
