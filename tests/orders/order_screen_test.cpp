// The sales order window offscreen, opened from its menu item: a new order
// begun and cancelled, the number box's question, a stored order shown
// whole, the series walked to its ends, the guards of Edit and Delete, the
// delete, the header's account checks, the copy from an earlier order and
// the pickers.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "links/link_pickers_screen.h"
#include "orders/order_kind.h"
#include "orders/order_picker_screen.h"
#include "orders/order_screen.h"
#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/prompter.h"
#include "platform/text_width.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;
using namespace hal::orders;

// A named namespace: the folder's screen tests compile in batches.
namespace order_screen_test {

void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

long long count(const QSqlDatabase& db, const QString& table) {
    return static_cast<long long>(shownRead(appPrompter(), [&](WriteResult& told) {
        return GetSqlNumber(db, QStringLiteral("Select Count(*) from %1").arg(table), {}, told);
    }));
}

// A stored order with one line of 10 (or an open quantity) at 100.
void addOrder(const Session& s, long long id, const QString& prefix, long long no,
              int docId = kSalesOrder, const QString& status = QStringLiteral("1"), double qty = 10,
              const QString& date = QStringLiteral("2023-05-01")) {
    exec(s.cnDat,
         QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, DocDate, "
                        "SttsId, OrdIsOpen, ActId, OrderDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "100, Null)"),
         {id, prefix, no, s.intSelNewId, s.intSelOldId, docId, date, status,
          qty < 0 ? QStringLiteral("1") : QStringLiteral("2")});
    exec(s.cnDat,
         QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, UnitId, "
                        "Rate, PrdExt3) values (?, ?, 1, 7, ?, 0, 100, '1')"),
         {id, id, qty});
}

void addMasters(const Session& s) {
    exec(s.cnMst,
         QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, ActGrpType) "
                        "values (900, ?, 0, 'BUYERS', 'CUST')"),
         {s.intSelNewId});
    exec(s.cnMst,
         QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, ActUsrCode1) "
                        "values (100, ?, 0, 'D''SOUZA & SONS', 4, 'P100'), (101, ?, 0, 'ONLY "
                        "BUYER', 900, 'C1')"),
         {s.intSelNewId, s.intSelNewId});
    exec(s.cnMst,
         QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode) values (7, ?, "
                        "'STEEL ROD', 'SR1')"),
         {s.intSelNewId});
}

QPushButton* button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The clerk moves into the box, types and leaves it.
void leave(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->setText(text);
    Q_EMIT box->editingFinished();
}

// What lines, terms and fields are typed from: a second product with an
// apostrophe, a unit, a term and an extra field that may not be blank.
void addEntryMasters(const Session& s) {
    exec(s.cnMst,
         QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) values "
                        "(8, ?, 'O''NEIL BOLT', 'ON''1', 3)"),
         {s.intSelNewId});
    exec(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName) values (3, "
                                 "'KILOGRAM', 'KG')"));
    exec(s.cnMst, QStringLiteral("Insert into TermMst (TermId, TermName) values (4, 'PAYMENT')"));
    exec(s.cnMst,
         QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SPFldDocType, SpFldDocId, "
                        "SPFldName, SpFldValid) values (6, ?, '2', 1, 'Lot', '1')"),
         {s.intSelNewId});
}

// A new order with the account and the customer chosen by code.
void beginOrder(test::Program& p, OrderWindow* w) {
    p.data.prompter().answer(MsgAnswer::Yes);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
    leave(w->TxtParty, QStringLiteral("P100"));
    leave(w->TxtCustomer, QStringLiteral("P100"));
    p.data.prompter().clear();
}

// A key pressed on a cell of the grid.
void keyOn(EntryGrid* g, int row, int column, Qt::Key key = Qt::Key_Space) {
    g->setFocus();
    g->placeCursor(row, column);
    QTest::keyClick(g, key);
}

// A text the editors' keys cannot type (an apostrophe), as a list pick or
// a paste puts it: the editor opened with its first character, then Enter.
void commitText(EntryGrid* g, int row, int column, const QString& text) {
    g->setFocus();
    g->placeCursor(row, column);
    QTest::keyClicks(g, text.trimmed().left(1));
    QWidget* e = g->editor();
    QVERIFY(e);
    if (auto* combo = qobject_cast<QComboBox*>(e)) combo->setEditText(text);
    if (auto* box = qobject_cast<QLineEdit*>(e)) box->setText(text);
    QTest::keyClick(e, Qt::Key_Return);
    test::settle();
}

class OrderScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void newOrderBegunAndCancelled() {
        test::Program p;
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sales Order"));
        // The terms grid's caption shows its doubled ampersand as one.
        auto* terms = w->findChild<QLabel*>(QStringLiteral("lblTerms"));
        QVERIFY(terms);
        QLabel shown(QStringLiteral("Terms & Conditions"));
        shown.setFont(terms->font());
        QCOMPARE(terms->sizeHint().width(), shown.sizeHint().width());
        // "Order No" heads the prefix and the number.
        auto* heading = w->findChild<QLabel*>(QStringLiteral("lblOrderNoHead"));
        QVERIFY(heading);
        QCOMPARE(heading->text(), QStringLiteral("Order No"));
        w->layout()->activate();
        const QRect head = heading->geometry(), prefix = w->TxtDocPrefix->geometry();
        QVERIFY(head.bottom() < prefix.top());
        QVERIFY(head.left() <= prefix.left() && head.right() > prefix.left());
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Do you want to add new Sales Order?")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Question")});
        QCOMPARE(w->TxtDocPrefix->text(), QString());
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->frame()->mode(), DocMode::New);
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->DTPOrder));
        QCOMPARE(w->grid()->text(0, 0), QStringLiteral("1"));
        for (const char* name : {"CmdEdit", "CmdDelete", "CmdSearch"})
            QVERIFY2(!button(w, name)->isEnabled(), name);
        QVERIFY(w->TxtOldSoNo->isEnabled());
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(count(p.session->cnDat, QStringLiteral("SPOrd")), 0LL);
    }

    // A new company's order shows its number box and Tab reaches it from the
    // prefix; "Document number not required" narrows it beside a wide
    // prefix, still wide enough to read a number.
    void numberBoxShownAndReached() {
        test::Program p;
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        const int eightDigits =
            w->TxtDocNo->fontMetrics().horizontalAdvance(QStringLiteral("8").repeated(8));
        QVERIFY(w->TxtDocNo->isVisible());
        QVERIFY(w->TxtDocNo->width() > eightDigits);
        w->TxtDocPrefix->setFocus();
        QTest::keyClick(w->TxtDocPrefix, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->TxtDocNo));

        exec(p.session->cnSet,
             QStringLiteral("Insert into DocSet (DocSetId, LocId, NewId, MdlId, DocId, ERPDocType, "
                            "Set1) values (1, 0, ?, 19, 161, '1', ?)"),
             {p.session->intSelNewId, QString(46, QLatin1Char('0')) + QStringLiteral("1000")});
        w->parentWidget()->close();  // the order opens once
        test::settle();
        auto* narrow = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(narrow);
        test::settle();
        QVERIFY(narrow->TxtDocNo->isVisible());
        QVERIFY(narrow->TxtDocNo->width() < narrow->TxtDocPrefix->width());
        const int fourDigits =
            narrow->TxtDocNo->fontMetrics().horizontalAdvance(QStringLiteral("8888"));
        QVERIFY(narrow->TxtDocNo->width() > fourDigits);
    }

    // Each kind's header boxes take at most the characters the kind allows.
    void headerBoxesTakeTheirLengths() {
        test::Program p;
        // A box without a limit of its own takes the widest text column.
        const int kNoLimit = kLargestTextWidth;
        struct Case {
            const OrderKind& kind;
            QList<std::pair<const char*, int>> lengths;
        };
        const Case cases[] = {
            {salesOrderKind(),
             {{"TxtDocPrefix", 20},
              {"TxtDocNo", 8},
              {"TxtJW", 30},
              {"TxtColor", 30},
              {"txtOrderNo", 20}}},
            {purchaseOrderKind(),
             // Job work and colour of a purchase order have no limit of their own.
             {{"TxtDocPrefix", 20}, {"TxtDocNo", 20}, {"TxtJW", kNoLimit}, {"TxtColor", kNoLimit}}},
        };
        for (const Case& c : cases) {
            OrderWindow w(*p.session, c.kind);
            for (const auto& [name, length] : c.lengths) {
                auto* box = w.findChild<QLineEdit*>(QString::fromLatin1(name));
                QVERIFY2(box, name);
                QVERIFY2(box->maxLength() == length, qPrintable(c.kind.formName + u' ' + name));
            }
        }
    }

    // The header's boxes that look a name or code up, and those stored as
    // they stand, refuse the apostrophe; the chapter head and the customer's
    // order number take it.
    void headerBoxesTakeTheApostropheAsTheirKeysSay() {
        test::Program p;
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        p.data.prompter().clear();
        struct Case {
            QLineEdit* box;
            const char* name;
            QString shown;
        };
        const Case cases[] = {
            {w->TxtParty, "TxtParty", QStringLiteral("ab")},
            {w->CboParty->lineEdit(), "CboParty", QStringLiteral("ab")},
            {w->TxtCustomer, "TxtCustomer", QStringLiteral("ab")},
            {w->cmbCons->lineEdit(), "cmbCons", QStringLiteral("ab")},
            {w->CboExGood->lineEdit(), "CboExGood", QStringLiteral("ab")},
            {w->TxtColor, "TxtColor", QStringLiteral("ab")},
            {w->TxtJW, "TxtJW", QStringLiteral("ab")},
            {w->TxtOldSoNo, "TxtOldSoNo", QStringLiteral("ab")},
            {w->cmbChptNo->lineEdit(), "cmbChptNo", QStringLiteral("a'b")},
            {w->txtOrderNo, "txtOrderNo", QStringLiteral("a'b")},
        };
        for (const Case& c : cases) {
            QVERIFY2(c.box && c.box->isEnabled(), c.name);
            c.box->clear();
            QTest::keyClicks(c.box, QStringLiteral("a'b"));
            QVERIFY2(c.box->text() == c.shown, c.name);
        }
        QVERIFY(p.data.prompter().texts().isEmpty());
    }

    // The order stores the excisable goods its box names when left, whatever
    // entry of the list was picked before.
    void theExcisableGoodsStoredAreTheOnesTheBoxNames() {
        test::Program p;
        exec(p.session->cnMst, QStringLiteral("Insert into ExGood (ExGoodId, ExGoodName) values "
                                              "(1, 'ALPHA GOODS'), (2, 'BETA GOODS')"));
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        p.data.prompter().clear();
        struct Case {
            int picked;  // the list entry picked before typing; -1 none
            QString typed;
            long long stored;
        };
        const Case cases[] = {
            {0, QStringLiteral(" beta goods "), 2},
            {1, QStringLiteral("alpha goods"), 1},
            {0, QString(), 0},
            {-1, QStringLiteral("beta goods "), 2},
        };
        QComboBox* list = w->CboExGood;
        for (const Case& c : cases) {
            list->setFocus();
            list->setCurrentIndex(c.picked);
            list->lineEdit()->selectAll();
            QTest::keyClick(list->lineEdit(), Qt::Key_Backspace);
            QTest::keyClicks(list->lineEdit(), c.typed);
            Q_EMIT list->lineEdit()->editingFinished();
            QVERIFY2(w->form().excGoodsId == c.stored, qPrintable(u'[' + c.typed + u']'));
            // The box still shows the name typed (the list may complete it).
            QVERIFY2(
                list->currentText().trimmed().compare(c.typed.trimmed(), Qt::CaseInsensitive) == 0,
                qPrintable(u'[' + c.typed + u']'));
        }
        QVERIFY(p.data.prompter().texts().isEmpty());
    }

    // With the focus in the number box, New asks its question once.
    void newFromTheNumberBoxAsksOnce() {
        test::Program p;
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        w->activateWindow();
        w->TxtDocNo->setFocus();
        w->TxtDocNo->setText(QStringLiteral("4"));
        prompter.clear();
        prompter.answer(MsgAnswer::No);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        QCOMPARE(prompter.texts().size(), 1);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
    }

    // Alt+N pressed while a number is typed, keys only: the window begins
    // New and asks "Do you want to add new Sales Order?" once; the number
    // box leaves its own question to New. No keeps the window idle, Yes
    // begins the order under New's proposed number.
    void altNFromTheNumberBoxAsksOnce() {
        test::Program p;
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        QApplication::setActiveWindow(w->window());
        QVERIFY(QTest::qWaitForWindowActive(w->window()));
        ScriptedPrompter& prompter = p.data.prompter();
        for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
            w->TxtDocNo->setFocus();
            w->TxtDocNo->selectAll();
            QTest::keyClicks(w->TxtDocNo, QStringLiteral("4"));
            prompter.clear();
            prompter.answer(answer);
            QTest::keyClick(w->TxtDocNo, Qt::Key_N, Qt::AltModifier);
            QTest::qWait(300);  // the button's animated click
            test::settle();
            QCOMPARE(prompter.texts(),
                     QStringList{QStringLiteral("Do you want to add new Sales Order?")});
            if (answer == MsgAnswer::No) {
                QCOMPARE(w->frame()->mode(), DocMode::Idle);
            } else {
                QCOMPARE(w->frame()->mode(), DocMode::New);
                QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
            }
        }
    }

    void numberBoxQuestionAndEmptyNumber() {
        test::Program p;
        addMasters(*p.session);
        addOrder(*p.session, 1, QStringLiteral("so "), 7);
        addOrder(*p.session, 2, QStringLiteral("SO"), 8);
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("SO"));
        leave(w->TxtDocPrefix, QStringLiteral(" So"));
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("9"));
        prompter.clear();
        prompter.answer(MsgAnswer::No);
        leave(w->TxtDocNo, QStringLiteral("12"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Do you want to add new Sales Order?")});
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("12"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->TxtDocNo));
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // A number found shows its order; an empty one clears the screen.
        leave(w->TxtDocNo, QStringLiteral("7"));
        QCOMPARE(w->orderId(), 1LL);
        QCOMPARE(w->TxtParty->text(), QStringLiteral("P100"));
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("D'SOUZA & SONS"));
        QCOMPARE(w->grid()->text(0, 2), QStringLiteral("STEEL ROD"));
        QCOMPARE(w->LblNetAmt1->text(), QStringLiteral("1000.00"));
        leave(w->TxtDocNo, QString());
        QCOMPARE(w->orderId(), 0LL);
        QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("SO"));
        QCOMPARE(w->TxtParty->text(), QString());
        QCOMPARE(w->grid()->text(0, 2), QString());
    }

    void storedOrdersShownAndWalked() {
        test::Program p;
        addMasters(*p.session);
        addOrder(*p.session, 1, QStringLiteral("SO"), 1, kSalesOrder, QStringLiteral("1"), -1);
        addOrder(*p.session, 2, QStringLiteral("SO"), 2, kSalesOrder, QStringLiteral("2"));
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        leave(w->TxtDocPrefix, QStringLiteral("so"));
        leave(w->TxtDocNo, QStringLiteral("1"));
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        QCOMPARE(w->orderId(), 1LL);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->grid()->text(0, 5), QStringLiteral("Open"));
        for (int c : {9, 14, 18}) QCOMPARE(w->grid()->text(0, c), QStringLiteral("0.00"));
        QVERIFY(w->ChOpen->isChecked());
        QCOMPARE(w->DTPOrderDate->date(), QDate::currentDate());
        // No customer: empty fields, the code's tag 0.
        QCOMPARE(w->TxtCustomer->text(), QString());
        QCOMPARE(w->CboCustomer->currentText(), QString());
        QCOMPARE(w->TxtCustomer->property("tag").toString(), QStringLiteral("0"));

        prompter.clear();
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QCOMPARE(w->orderId(), 2LL);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sales Order  (Linked)"));
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QCOMPARE(w->orderId(), 2LL);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Last Order of the series")});
        QCOMPARE(prompter.titles(), QStringList{kAppTitle});
        // After Cancel, the last order shown by its number steps on to the
        // first of the series read again, without a message.
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
        leave(w->TxtDocPrefix, QStringLiteral("so"));
        leave(w->TxtDocNo, QStringLiteral("2"));
        QCOMPARE(w->orderId(), 2LL);
        prompter.clear();
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QCOMPARE(w->orderId(), 1LL);
        QVERIFY(prompter.texts().isEmpty());
        leave(w->TxtDocNo, QStringLiteral("2"));

        // Edit of a linked order is refused before any password.
        prompter.clear();
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown()[0].kind, QStringLiteral("message"));
        QVERIFY(prompter.texts()[0].startsWith(
            QStringLiteral("This document has  adjusted against some other document.")));
        QCOMPARE(w->frame()->mode(), DocMode::Showing);

        QTest::mouseClick(button(w, "cmdDown"), Qt::LeftButton);
        QCOMPARE(w->orderId(), 1LL);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sales Order"));
        prompter.clear();
        QTest::mouseClick(button(w, "cmdDown"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("First order of the series")});

        // Delete asks the password first; a schedule then refuses.
        exec(p.session->cnDat,
             QStringLiteral("Insert into SPOrdSch (SPOrdSchId, SPOrdId, DocId) values (1, 1, 1)"));
        prompter.clear();
        QTest::mouseClick(button(w, "CmdDelete"), Qt::LeftButton);
        QCOMPARE(prompter.shown().size(), 2);
        QCOMPARE(prompter.shown()[0].kind, QStringLiteral("input"));
        QCOMPARE(prompter.shown()[1].text,
                 QStringLiteral("Can't Delete. Schedule is defined for this order."));
        QCOMPARE(prompter.shown()[1].icon, MsgIcon::Critical);
        exec(p.session->cnDat, QStringLiteral("Delete from SPOrdSch"));
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdDelete"), Qt::LeftButton);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Are you sure to delete the Sales Order?")});
        QCOMPARE(count(p.session->cnDat, QStringLiteral("SPOrd")), 1LL);
        QCOMPARE(count(p.session->cnDat, QStringLiteral("SPOrdDet")), 1LL);
        QCOMPARE(w->orderId(), 0LL);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);

        // A prefix without orders.
        w->TxtDocPrefix->setText(QStringLiteral("ZZ"));
        Q_EMIT w->TxtDocPrefix->textEdited(QStringLiteral("ZZ"));
        prompter.clear();
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("No records")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Search Sales Order")});
        QCOMPARE(w->TxtDocNo->text(), QString());
    }

    void headerAccountsAndTheCopyOfAnEarlierOrder() {
        test::Program p;
        addMasters(*p.session);
        addOrder(*p.session, 1, QStringLiteral("SO"), 1);
        addOrder(*p.session, 3, QStringLiteral("PO"), 5, kPurchaseOrder);
        exec(p.session->cnDat,
             QStringLiteral("Insert into SPOrdTerm (SPOrdTermId, SPOrdId, TermId, TermVal) values "
                            "(1, 1, 0, 'Ex works')"));
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("2"));

        // An account of a customers' group is no account of an order.
        prompter.clear();
        leave(w->TxtParty, QStringLiteral(" c1"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no account with this code.")});
        QCOMPARE(w->TxtParty->property("tag").toString(), QString());
        QCOMPARE(w->CboParty->currentText(), QString());
        w->CboParty->setEditText(QStringLiteral("d'souza & sons"));
        Q_EMIT w->CboParty->lineEdit()->editingFinished();
        QCOMPARE(w->TxtParty->property("tag").toString(), QStringLiteral("100"));
        QCOMPARE(w->TxtParty->text(), QStringLiteral("P100"));
        prompter.clear();
        prompter.answer(MsgAnswer::No);
        w->CboCustomer->setEditText(QStringLiteral("NOBODY"));
        Q_EMIT w->CboCustomer->lineEdit()->editingFinished();
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral(
                     "There is no customer with this name.\n Do you want to add new one?")});
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->CboCustomer));
        w->CboCustomer->setEditText(QString());

        prompter.clear();
        leave(w->TxtOldSoNo, QStringLiteral("PO5"));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Order not found.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validation Message")});
        leave(w->TxtOldSoNo, QStringLiteral("so1"));
        QCOMPARE(w->grid()->text(0, 2), QStringLiteral("STEEL ROD"));
        QCOMPARE(w->grid()->text(0, 9), QStringLiteral("1000.00"));
        QCOMPARE(w->fgTerm->text(0, 2), QStringLiteral("Ex works"));
        QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("SO"));
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("2"));
        QCOMPARE(w->frame()->mode(), DocMode::New);
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
        QCOMPARE(count(p.session->cnDat, QStringLiteral("SPOrd")), 2LL);
    }

    // A clerk types a line by code, its quantity and rate, and saves.
    void aLineTypedAndSaved() {
        test::Program p;
        addMasters(*p.session);
        addEntryMasters(*p.session);
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        beginOrder(p, w);
        EntryGrid* g = w->grid();
        // Tab leads from the last header box to the lines, the terms and
        // the extra fields.
        w->ChOpen->setFocus(Qt::TabFocusReason);
        for (QWidget* next : {static_cast<QWidget*>(g), static_cast<QWidget*>(w->fgTerm),
                              static_cast<QWidget*>(w->fgExtra)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        test::typeInCell(g, 0, 1, QStringLiteral("sr1"));
        QCOMPARE(g->text(0, 1), QStringLiteral("sr1"));
        QCOMPARE(g->text(0, 2), QStringLiteral("STEEL ROD"));
        QCOMPARE(g->text(0, 5), QStringLiteral("1"));
        QCOMPARE(g->text(0, 15), QStringLiteral("VAT"));
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->text(1, 0), QStringLiteral("2"));
        test::typeInCell(g, 0, 5, QStringLiteral("10"));
        test::typeInCell(g, 0, 6, QStringLiteral("12.75"));
        QCOMPARE(g->text(0, 6), QStringLiteral("12.75"));
        QCOMPARE(g->text(0, 9), QStringLiteral("127.50"));
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        const QString net = w->LblNetAmt1->text();
        QCOMPARE(net, QStringLiteral("127.50"));

        // The extra field of rule "1" must be filled first.
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Blank Value is not allowded.")});
        QCOMPARE(w->fgExtra->currentIndex().column(), 2);
        QCOMPARE(w->frame()->mode(), DocMode::New);
        test::typeInCell(w->fgExtra, 0, 2, QStringLiteral("L7"));
        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        QCOMPARE(count(p.session->cnDat, QStringLiteral("SPOrd")), 1LL);
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(p.session->cnDat,
                                                   QStringLiteral("Select DocAmt from SPOrd"), {},
                                                   told);
                           }),
                 net.toDouble());
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlText(p.session->cnDat,
                                                 QStringLiteral("Select SpFldVal from SpFldDet"),
                                                 {}, told);
                           }),
                 QStringLiteral("L7"));
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(w->grid()->text(0, 2), QString());
    }

    void gridGatesUnitsAndDelete() {
        test::Program p;
        addMasters(*p.session);
        addEntryMasters(*p.session);
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        EntryGrid* g = w->grid();
        // Only shown: keys change nothing.
        keyOn(g, 0, 1, Qt::Key_S);
        QVERIFY(!g->editor());
        beginOrder(p, w);
        keyOn(g, 0, 3);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please select the product first.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validation message")});
        QVERIFY(!g->editor());

        // By name, an apostrophe and all; an unknown name and code keep
        // their editors open.
        commitText(g, 0, 2, QStringLiteral(" o'neil bolt "));
        QCOMPARE(g->text(0, 2), QStringLiteral(" o'neil bolt "));
        QCOMPARE(g->text(0, 1), QStringLiteral("ON'1"));
        QCOMPARE(g->text(0, 3), QStringLiteral("KG"));
        prompter.clear();
        test::typeInCell(g, 1, 2, QStringLiteral("NOTHING"));
        QCOMPARE(
            prompter.texts(),
            QStringList{QStringLiteral("The following product not found in master.\nNOTHING")});
        QVERIFY(g->editor());
        g->closeEditor();
        prompter.clear();
        test::typeInCell(g, 1, 1, QStringLiteral("ZZ"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no product with this code!")});
        QVERIFY(g->editor());
        g->closeEditor();
        test::typeInCell(g, 1, 1, QStringLiteral("SR1"));
        test::typeInCell(g, 2, 1, QStringLiteral("SR1"));
        QCOMPARE(g->rows(), 4);

        // A product entered again starts over at quantity 1.
        test::typeInCell(g, 0, 5, QStringLiteral("7"));
        commitText(g, 0, 1, QStringLiteral("ON'1"));
        QCOMPARE(g->text(0, 5), QStringLiteral("1"));
        QCOMPARE(g->text(0, 2), QStringLiteral("O'NEIL BOLT"));

        prompter.clear();
        g->setText(1, 5, QStringLiteral("0"));
        keyOn(g, 1, 6, Qt::Key_5);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Please enter quantity of product.")});
        g->setText(1, 5, QStringLiteral("2"));
        g->setText(1, 15, QString());
        prompter.clear();
        keyOn(g, 1, 16, Qt::Key_5);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please select Tax Type")});
        // The tax-kind list opens on the line's own kind, VAT when it has
        // none, whatever key opened it: the key is no kind of its own.
        keyOn(g, 1, 15, Qt::Key_C);
        auto* tax = qobject_cast<QComboBox*>(g->editor());
        QVERIFY(tax);
        QCOMPARE(tax->currentText(), QStringLiteral("VAT"));
        QTest::keyClick(tax, Qt::Key_Return);
        test::settle();
        QCOMPARE(g->text(1, 15), QStringLiteral("VAT"));
        g->setText(1, 15, QStringLiteral("CST"));
        keyOn(g, 1, 15, Qt::Key_V);
        tax = qobject_cast<QComboBox*>(g->editor());
        QVERIFY(tax);
        QCOMPARE(tax->currentText(), QStringLiteral("CST"));
        g->closeEditor();
        prompter.clear();
        test::typeInCell(g, 1, 3, QStringLiteral("box"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("The following Unit not found in master.\nbox")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Informative message")});
        QVERIFY(qobject_cast<QComboBox*>(g->editor()));
        g->closeEditor();
        // Leaving the unit list for another box checks the unit as Enter
        // does: one of none keeps the list, a known one is taken.
        auto leaveUnit = [&](const QString& typed) {
            prompter.clear();
            g->setFocus();
            g->placeCursor(1, 3);
            QTest::keyClicks(g, typed.left(1));
            QVERIFY(qobject_cast<QComboBox*>(g->editor()));
            QTest::keyClicks(g->editor(), typed.mid(1));
            w->txtRemarks->setFocus();
            test::settle();
        };
        leaveUnit(QStringLiteral("box"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("The following Unit not found in master.\nbox")});
        QVERIFY(g->editorHasFocus());
        g->closeEditor();
        leaveUnit(QStringLiteral("kg"));
        QVERIFY(prompter.texts().isEmpty());
        QCOMPARE(g->text(1, 3), QStringLiteral("kg"));
        QCOMPARE(g->text(1, 19), QStringLiteral("3"));
        test::typeInCell(g, 1, 3, QStringLiteral(" kg "));
        QCOMPARE(g->text(1, 19), QStringLiteral("3"));

        // Enter walks a line to its total, which is not shown, then to the
        // next line; a tax value typed stops on the total too. Enter on the
        // name of the empty entry row leaves the lines.
        g->setFocus();
        g->placeCursor(0, 16);
        for (int column : {17, 18}) {
            QTest::keyClick(g, Qt::Key_Return);
            QCOMPARE(g->currentIndex().column(), column);
        }
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), 1);
        test::typeInCell(g, 2, 6, QStringLiteral("10"));
        test::typeInCell(g, 2, 17, QStringLiteral("1"));
        QVERIFY(!g->editor());
        QCOMPARE(g->currentIndex().column(), 18);
        g->placeCursor(g->rows() - 1, 2);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(!g->hasFocus());

        // A row with a product and no quantity cannot be left.
        g->setText(2, 5, QStringLiteral("0"));
        prompter.clear();
        g->setFocus();
        g->placeCursor(2, 5);
        QTest::keyClick(g, Qt::Key_Up);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Quantity should not be zero.")});
        QCOMPARE(g->currentIndex().row(), 2);
        // Nor can the lines be left from it for another box.
        prompter.clear();
        w->txtRemarks->setFocus();
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Quantity should not be zero.")});
        QVERIFY(g->hasFocus());
        QCOMPARE(g->currentIndex().row(), 2);
        g->setText(2, 5, QStringLiteral("3"));

        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        keyOn(g, 1, 2, Qt::Key_Delete);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Are you sure to delete the product?")});
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->text(1, 5), QStringLiteral("3"));
        QCOMPARE(g->text(2, 0), QStringLiteral("3"));
        QCOMPARE(g->text(2, 2), QString());
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
    }

    // A product takes the party's own sale rate in force on the order date
    // (not one dated later), its duty and VAT rates on that date, and the
    // line is worked out from them; the cess rate is always that of the
    // first line's product, whichever line was entered last.
    void aProductTakesItsRatesOnTheOrderDate() {
        test::Program p;
        addMasters(*p.session);
        addEntryMasters(*p.session);
        const int company = p.session->intSelNewId;
        exec(p.session->cnMst,
             QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, "
                            "RateDate, ActId, SalRate) values (1, ?, 7, '1', '2023-04-01', 0, "
                            "50), (2, ?, 7, '2', '2023-04-01', 100, 45), (3, ?, 7, '2', "
                            "'2023-06-01', 100, 99)"),
             {company, company, company});
        exec(p.session->cnMst,
             QStringLiteral("Insert into PrdTax (PrdTaxId, NewId, PrdId, TaxId, PrdTaxRate, "
                            "PrdTaxDate) values (1, ?, 7, 1, 10, '2023-04-01'), (2, ?, 7, 2, 4, "
                            "'2023-04-01'), (3, ?, 7, 7, 2, '2023-04-01'), (4, ?, 8, 7, 3, "
                            "'2023-04-01'), (5, ?, 7, 2, 12.5, '2023-06-01')"),
             {company, company, company, company, company});
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        beginOrder(p, w);
        w->DTPOrder->setDate(QDate(2023, 5, 10));
        EntryGrid* g = w->grid();
        const auto line = [g](int row) {
            QStringList cells;
            for (int c : {5, 6, 9, 11, 12, 13, 14, 15, 16, 17, 18}) cells << g->text(row, c);
            return cells;
        };
        test::typeInCell(g, 0, 1, QStringLiteral("SR1"));
        QCOMPARE(line(0), QStringList({"1", "45.00", "45.00", "0.00", "10.00", "4.50", "49.50",
                                       "VAT", "4.00", "1.98", "51.48"}));
        QCOMPARE(w->TxtETRate->text(), QStringLiteral("2.00"));
        commitText(g, 1, 2, QStringLiteral("O'NEIL BOLT"));
        QCOMPARE(g->text(1, 6), QStringLiteral("0.00"));
        QCOMPARE(w->TxtETRate->text(), QStringLiteral("2.00"));
        commitText(g, 0, 2, QStringLiteral("O'NEIL BOLT"));
        QCOMPARE(w->TxtETRate->text(), QStringLiteral("3.00"));
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
    }

    // The routes a product reaches a line by: a code typed in another case
    // stays as typed beside the master's name, and Enter moves on; a name
    // left for another box keeps the cursor; an emptied name of a middle
    // line takes the line out; with "Open Quantity" ticked the line gets its
    // rates and kind but no figures; the code list takes the master's name.
    void productEntryRoutes() {
        test::Program p;
        addMasters(*p.session);
        addEntryMasters(*p.session);
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        beginOrder(p, w);
        ScriptedPrompter& prompter = p.data.prompter();
        EntryGrid* g = w->grid();
        test::typeInCell(g, 0, 1, QStringLiteral("sr1"));
        QCOMPARE(g->text(0, 1), QStringLiteral("sr1"));
        QCOMPARE(g->text(0, 2), QStringLiteral("STEEL ROD"));
        QCOMPARE(g->text(0, 20), QStringLiteral("7"));
        QCOMPARE(g->currentIndex().column(), 2);
        QVERIFY(prompter.texts().isEmpty());

        // Left by another box, the name is taken and the cursor stays.
        g->setFocus();
        g->placeCursor(1, 2);
        QTest::keyClicks(g, QStringLiteral("S"));
        QVERIFY(g->editor());
        QTest::keyClicks(g->editor(), QStringLiteral("TEEL ROD"));
        w->txtRemarks->setFocus();
        test::settle();
        QCOMPARE(g->text(1, 20), QStringLiteral("7"));
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), 2);
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->text(2, 0), QStringLiteral("3"));

        // The first line's name emptied: the line goes, the others move up.
        test::typeInCell(g, 0, 1, QStringLiteral("ON'1"));
        g->setFocus();
        g->placeCursor(0, 2);
        QTest::keyClicks(g, QStringLiteral("O"));
        auto* name = qobject_cast<QComboBox*>(g->editor());
        QVERIFY(name);
        name->setEditText(QStringLiteral("  "));
        QTest::keyClick(name, Qt::Key_Return);
        test::settle();
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->text(0, 0), QStringLiteral("1"));
        QCOMPARE(g->text(0, 20), QStringLiteral("7"));
        QCOMPARE(g->text(1, 20), QString());

        w->ChOpen->setChecked(true);
        test::settle();
        prompter.clear();
        commitText(g, 1, 2, QStringLiteral("o'neil bolt"));
        QStringList cells;
        for (int c : {3, 5, 12, 15, 16, 19, 20}) cells << g->text(1, c);
        QCOMPARE(cells, QStringList({"KG", "Open", "0.00", "VAT", "0.00", "3", "8"}));
        QCOMPARE(cellNumber(g->text(1, 18)), 0.0);
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
    }

    void termsFieldsAndLinks() {
        test::Program p;
        addMasters(*p.session);
        addEntryMasters(*p.session);
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        prompter.clear();
        // No party: the link asks for one.
        QTest::mouseClick(w->CmdLink, Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Select name of customer.")});
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->TxtParty));

        EntryGrid* t = w->fgTerm;
        prompter.clear();
        keyOn(t, 0, 2, Qt::Key_A);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please select the term first.")});
        QCOMPARE(t->currentIndex().column(), 1);
        prompter.clear();
        test::typeInCell(t, 0, 1, QStringLiteral("CASH"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("The following term not found in master. \r\nCASH")});
        t->closeEditor();
        test::typeInCell(t, 0, 1, QStringLiteral(" payment"));
        QCOMPARE(t->text(0, 3), QStringLiteral("4"));
        QCOMPARE(t->rows(), 2);
        prompter.clear();
        t->setFocus();
        t->placeCursor(0, 1);
        QTest::keyClick(t, Qt::Key_Down);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Value should not be blank.")});
        QCOMPARE(t->currentIndex().row(), 0);
        // Nor can the terms be left from it for another box.
        prompter.clear();
        w->txtRemarks->setFocus();
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Value should not be blank.")});
        QVERIFY(t->hasFocus());
        test::typeInCell(t, 0, 2, QStringLiteral("7 days"));

        // A value of blanks is a value to the grid; only the save calls it blank.
        prompter.clear();
        test::typeInCell(w->fgExtra, 0, 2, QStringLiteral("  "));
        QVERIFY(prompter.texts().isEmpty());
        QVERIFY(!w->fgExtra->text(0, 2).isEmpty());
        QVERIFY(w->fgExtra->text(0, 2).trimmed().isEmpty());
        prompter.clear();
        test::typeInCell(w->fgExtra, 0, 2, QString());
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Blank Value is not allowded.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validaiton Message")});
        QVERIFY(w->fgExtra->editor());
        w->fgExtra->closeEditor();
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
    }

    // Enter on a term's value, the last cell of its line, goes on to the next
    // line in the order's and the quotation's terms, so that the next term
    // chosen starts a new line instead of taking the place of the one just
    // typed.
    void enterAfterATermsValueGoesToTheNextTerm() {
        for (const char* menu : {"mnuSO2", "mnuQuot2"}) {
            test::Program p;
            addEntryMasters(*p.session);
            QWidget* w = p.fromMenu<QWidget>(QString::fromLatin1(menu));
            QVERIFY2(w, menu);
            p.data.prompter().answer(MsgAnswer::Yes);
            QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
            auto* t = w->findChild<EntryGrid*>(QStringLiteral("fgTerm"));
            QVERIFY2(t, menu);
            t->setFocus();
            t->placeCursor(0, 1);
            test::typeAtCursor(t, {QStringLiteral("PAYMENT"), QStringLiteral("30 DAYS")});
            QVERIFY2(t->hasFocus(), menu);
            QCOMPARE(t->currentIndex().row(), 1);
            QCOMPARE(t->currentIndex().column(), 1);

            test::typeAtCursor(t, {QStringLiteral("PAYMENT")});
            QCOMPARE(t->text(0, 1), QStringLiteral("PAYMENT"));
            QCOMPARE(t->text(0, 2), QStringLiteral("30 DAYS"));
            QCOMPARE(t->text(1, 3), QStringLiteral("4"));
            QCOMPARE(t->rows(), 3);
            test::typeAtCursor(t, {QStringLiteral("NET")});
        }
    }

    // A quotation to party 100 offering two lines (the first at no rate)
    // under the link 5 to the sales order.
    static void addQuotationOffer(const Session& s) {
        exec(s.cnMst,
             QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode) values (8, ?, "
                            "'BOLT', 'B1')"),
             {s.intSelNewId});
        exec(s.cnMst,
             QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, "
                            "DocType2, DocId2) values (5, ?, 'QUOTE TO ORDER', '1', 77, '2', 1)"),
             {s.intSelNewId});
        exec(s.cnDat,
             QStringLiteral("Insert into SP (SPId, DocId, DocPref, DocNo, NewId, OldId, DocDate, "
                            "Act1Id, CustId) values (30, 77, 'Q', 3, ?, ?, '2023-04-20', 100, "
                            "100)"),
             {s.intSelNewId, s.intSelOldId});
        exec(s.cnDat,
             QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, "
                            "TrnId, DocId, DocPref, DocNo, DocDate, ActId) values (1, ?, ?, 5, "
                            "'1', 30, 77, 'Q', 3, '2023-04-20', 100)"),
             {s.intSelNewId, s.intSelOldId});
        exec(s.cnDat,
             QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty, Rate, "
                            "Amt) values (1, 1, 1, 7, 5, 0, 0), (2, 1, 2, 8, 2, 40, 80)"));
    }

    // Lines loaded from a quotation's pending lines, saved with what they
    // consumed.
    void linesLoadedFromLinksAndSaved() {
        test::Program p;
        addMasters(*p.session);
        const Session& s = *p.session;
        addQuotationOffer(s);
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        w->DTPOrder->setDate(QDate(2023, 5, 10));
        leave(w->TxtParty, QStringLiteral("P100"));
        int offered = -1;
        test::whenShown<frmSearchLink>([](frmSearchLink* search) {
            if (search->lvwDoc->topLevelItemCount() == 0) return search->cmdCancel->click();
            search->lvwDoc->setCurrentItem(search->lvwDoc->topLevelItem(0));
            search->cmdOk->click();
        });
        test::whenShown<frmPrdOrdSel>([&offered](frmPrdOrdSel* picker) {
            offered = picker->LvwLnkNew2->topLevelItemCount();
            if (offered == 0) return picker->cmdClose->click();
            picker->chkSelectAll->setChecked(true);
            picker->cmdDone->click();
        });
        prompter.clear();
        QTest::mouseClick(w->CmdLink, Qt::LeftButton);
        test::settle();
        QCOMPARE(offered, 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sales Order  (Linked)"));
        QVERIFY(!w->TxtParty->isEnabled());
        QVERIFY(!w->ChOpen->isEnabled());
        EntryGrid* g = w->grid();
        QCOMPARE(g->text(0, 6), QStringLiteral("1"));
        QCOMPARE(g->text(0, 9), QStringLiteral("5.00"));
        QCOMPARE(g->text(1, 9), QStringLiteral("80.00"));
        QCOMPARE(w->TxtCustomer->property("tag").toString(), QStringLiteral("100"));
        // The product of a linked line cannot be changed.
        keyOn(g, 0, 2, Qt::Key_B);
        QVERIFY(!g->editor());

        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   s.cnDat, QStringLiteral("Select SttsId from SPOrd"), {}, told);
                           }),
                 QStringLiteral("2"));
        for (const char* t : {"LnkTrn1", "LnkTrn2"}) QCOMPARE(count(s.cnDat, t), 1LL);
        QCOMPARE(count(s.cnDat, QStringLiteral("LnkTrn3")), 2LL);
    }

    // Each load replaces the lines and keeps the order made from links; the
    // customer follows only a first line that a quotation offers.
    void aLoadAgainReplacesTheLinesAndKeepsTheLocks() {
        test::Program p;
        addMasters(*p.session);
        const Session& s = *p.session;
        addQuotationOffer(s);
        auto* w = p.fromMenu<OrderWindow>(QStringLiteral("mnuSO2"));
        QVERIFY(w);
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        w->DTPOrder->setDate(QDate(2023, 5, 10));
        leave(w->TxtParty, QStringLiteral("P100"));
        // Loads the link, ticking the offered lines whose numbers are given.
        const auto load = [w](QList<int> ticked) {
            test::whenShown<frmSearchLink>([](frmSearchLink* search) {
                if (search->lvwDoc->topLevelItemCount() == 0) return search->cmdCancel->click();
                search->lvwDoc->setCurrentItem(search->lvwDoc->topLevelItem(0));
                search->cmdOk->click();
            });
            test::whenShown<frmPrdOrdSel>([ticked](frmPrdOrdSel* picker) {
                for (int i = 0; i < picker->LvwLnkNew2->topLevelItemCount(); ++i)
                    picker->LvwLnkNew2->topLevelItem(i)->setCheckState(
                        0, ticked.contains(i) ? Qt::Checked : Qt::Unchecked);
                picker->cmdDone->click();
            });
            QTest::mouseClick(w->CmdLink, Qt::LeftButton);
            test::settle();
        };
        EntryGrid* g = w->grid();
        // Ticking nothing on a fresh order leaves it as it was.
        load({});
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->text(0, 0), QStringLiteral("1"));
        QVERIFY(g->text(0, 20).isEmpty());
        QVERIFY(w->TxtParty->isEnabled() && w->DTPOrder->isEnabled() && w->ChOpen->isEnabled());
        QVERIFY(!w->windowTitle().endsWith(QStringLiteral("(Linked)")));

        load({0, 1});
        QCOMPARE(g->rows(), 3);
        // Offered again by an order: the customer the clerk cleared stays so.
        exec(s.cnDat, QStringLiteral("Update LnkNew1 Set DocType = '2'"));
        w->TxtCustomer->setProperty("tag", QString());
        w->TxtCustomer->clear();
        load({1});
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->text(0, 0), QStringLiteral("1"));
        QCOMPARE(g->text(0, 9), QStringLiteral("80.00"));
        QCOMPARE(g->text(1, 0), QStringLiteral("2"));
        QVERIFY(w->TxtCustomer->property("tag").toString().isEmpty());
        load({});
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->text(0, 0), QStringLiteral("1"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Sales Order  (Linked)"));
        QVERIFY(!w->TxtParty->isEnabled() && !w->CboParty->isEnabled());
        QVERIFY(!w->DTPOrder->isEnabled());
        QVERIFY(!w->ChOpen->isEnabled() && !w->ChOpen->isChecked());
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->TxtCustomer));
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
    }

    void pickers() {
        test::Program p;
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.clear();
        {
            OrderPickerDialog empty(*p.session, OrderPicker::OpenOrders, kSalesOrder, prompter);
            QCOMPARE(prompter.texts(), QStringList{QStringLiteral("There is no Document.")});
            QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Search for Document")});
            QVERIFY(!empty.cmdOk->isEnabled());
            QVERIFY(empty.cmdCancel->isEnabled());
            empty.cmdCancel->click();
            QCOMPARE(empty.lngSrchId, 0LL);
        }
        addMasters(*p.session);
        addOrder(*p.session, 1, QStringLiteral("SO"), 10, kSalesOrder, QStringLiteral("1"), 10,
                 QStringLiteral("2017-12-28"));
        addOrder(*p.session, 2, QStringLiteral("SO"), 9, kSalesOrder, QStringLiteral("1"), 10,
                 QStringLiteral("2018-01-05"));
        addOrder(*p.session, 3, QStringLiteral("SO"), 11, kSalesOrder, QStringLiteral("1"), -1);
        {
            OrderPickerDialog open(*p.session, OrderPicker::OpenOrders, kSalesOrder, prompter);
            QCOMPARE(open.lvwDoc->topLevelItemCount(), 1);
            QCOMPARE(open.windowTitle(), QStringLiteral("Search for Order"));
        }
        OrderPickerDialog all(*p.session, OrderPicker::Orders, kSalesOrder, prompter);
        // At its place of the screen, not over its caller.
        QCOMPARE(all.pos(), kit::twipsPoint(3500, 1500));
        QCOMPARE(all.lvwDoc->topLevelItemCount(), 3);
        QCOMPARE(all.lvwDoc->topLevelItem(0)->text(0), QStringLiteral("SO  9"));
        QCOMPARE(all.lvwDoc->topLevelItem(0)->text(2), QStringLiteral("D'SOUZA & SONS"));
        Q_EMIT all.lvwDoc->header()->sectionClicked(1);
        QCOMPARE(all.lvwDoc->topLevelItem(0)->text(1), QStringLiteral("28/Dec/2017"));
        QCOMPARE(all.lvwDoc->topLevelItem(1)->text(1), QStringLiteral("05/Jan/2018"));
        // A typed letter moves the highlight but chooses nothing: Ok still
        // answers the first order of the query.
        QTreeWidgetItem* before = all.lvwDoc->currentItem();
        QTest::keyClick(all.lvwDoc, Qt::Key_S);
        QVERIFY(all.lvwDoc->currentItem() != before);
        all.cmdOk->click();
        QCOMPARE(all.lngSrchId, 2LL);

        // A walking key chooses the row it lands on.
        OrderPickerDialog walked(*p.session, OrderPicker::Orders, kSalesOrder, prompter);
        QTest::keyClick(walked.lvwDoc, Qt::Key_S);
        QTest::keyClick(walked.lvwDoc, Qt::Key_Down);
        const long long landed = walked.lvwDoc->currentItem()->text(3).toLongLong();
        QCOMPARE(landed, 3LL);
        walked.cmdOk->click();
        QCOMPARE(walked.lngSrchId, landed);
    }
};

}  // namespace order_screen_test

using order_screen_test::OrderScreenTest;
HALCYRA_SCREEN_TEST(OrderScreenTest)
#include "order_screen_test.moc"
