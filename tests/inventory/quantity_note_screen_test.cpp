// The quantity-only receipt notes offscreen, opened by their form names as a
// caller opens them: their layout and party list, the numbering of a kind's
// series, a note opened by id, the line keys, the guards of Edit and Delete,
// and a sales-return note typed, saved, searched and deleted.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "company_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "grid_typing.h"
#include "inventory/goods_note_screen.h"
#include "links/link_guards.h"
#include "platform/doc_search_screen.h"
#include "platform/prompter.h"
#include "screen_test_main.h"
#include "security/passwords.h"

using namespace hal;
using namespace hal::inventory;

// A named namespace: the folder's screen tests compile in batches.
namespace quantity_note_screen_test {

// What a caller hands the dispatcher: the members by name.
struct Args {
    // The one key put in here is Frm_lngTrnId, the id of the note to open. With the map left empty
    // the window opens without a note.
    QVariantMap members;
};

// The dispatcher's side of the registration: the windows by form name.
struct Screens {
    // The map is keyed by the exact form name, and a second registration under the same name would
    // replace the first.
    QHash<QString, std::function<QWidget*(Session&, const Args&)>> byName;
    template <class Factory>
    void registerScreen(const QString& name, Factory make) {
        // The factory is captured by value, so the stored function stays usable after
        // registerScreen returns. Whatever window type it makes is handed on as a plain QWidget
        // pointer.
        byName.insert(name, [make](Session& s, const Args& a) { return make(s, a); });
    }
};

// Opens the window by its form name, with the note `spId` when above 0.
std::unique_ptr<GoodsNoteWindow> open(test::SelectedCompany& p, const char* name,
                                      long long spId = 0) {
    // The registration is done afresh for each window. The table lives just for this call, which
    // is enough because the factory runs before the function returns.
    Screens screens;
    registerGoodsNoteScreens(screens);
    Args args;
    if (spId > 0) args.members.insert(QStringLiteral("Frm_lngTrnId"), spId);
    auto make = screens.byName.value(QString::fromLatin1(name));
    // An unregistered name gives an empty function from the hash. It must not be called, so the
    // caller gets a null pointer to check.
    if (!make) return nullptr;
    // The cast gives null when the factory made some other kind of window. The caller owns the
    // result; the tests declare the company before the window, so the window is destroyed while
    // its session still exists.
    std::unique_ptr<GoodsNoteWindow> w(qobject_cast<GoodsNoteWindow*>(make(*p.session, args)));
    if (w) w->show();
    test::settle();
    return w;
}

// A supplier-type party, a product of two decimals, and the group types a
// receipt note meets.
void prepare(test::SelectedCompany& p) {
    Session& s = *p.session;
    // EMPY and EMPLY are two different types that differ by one letter. The party list test
    // depends on having one account under each.
    test::execRow(s.cnMst, QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, "
                                          "ActGrpName, ActGrpType) values (60, 0, 0, 'Staff', "
                                          "'EMPY'), (61, 0, 0, 'Workers', 'EMPLY'), (62, 0, 0, "
                                          "'Traders', 'PRTY'), (63, 0, 0, 'Vendors', 'SUPL')"));
    // Each account takes the selected company's id as its NewId. The ActUsrCode1 values, such as
    // T1 and E1, are what the party code box shows or accepts.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                 "ActUsrCode1) values (100, ?, 0, 'CITY TRADERS', 62, 'T1'), "
                                 "(101, ?, 0, 'RAMESH KUMAR', 60, 'E1'), (102, ?, 0, 'SITA DEVI', "
                                 "61, 'E2'), (103, ?, 0, 'BOLT VENDORS', 63, 'V1')"),
                  {s.intSelNewId, s.intSelNewId, s.intSelNewId, s.intSelNewId});
    test::execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) "
                                          "values (3, 'NUMBERS', 'NOS')"));
    // Main unit 3 is the NOS row above, so the grid can show that short name. The test of products
    // taken by name reads this PrdExt1 back as 2 decimals.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, "
                                 "PrdExt1) values (1, ?, 'STEEL BOLT', 'SB1', 3, '0020')"),
                  {s.intSelNewId});
}

// Stores a note directly in the tables, bypassing the screen, and returns its id so the call can
// stand inside open(). The prefix is QN and the party is account 100, so prepare() has to run
// first. A note stored with stts "2" opens as linked, one with "1" does not.
long long addNote(test::SelectedCompany& p, long long spId, int docId, long long docNo,
                  const char* stts) {
    Session& s = *p.session;
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, "
                                 "DocDate, SttsId, Act1Id) values (?, ?, ?, ?, 'QN', ?, "
                                 "'2023-05-02', ?, 100)"),
                  {spId, docId, s.intSelNewId, s.intSelOldId, docNo, QString::fromLatin1(stts)});
    // The line takes the note's own id as SPDetId, which keeps it unique with one line a note.
    // Qty3 is the accepted quantity: 10 received less 2 rejected gives 8, shown in the grid as
    // 8.00.
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Qty1, Qty2, "
                                 "Qty3, UnitId, Rate) values (?, ?, 1, 1, 10, 10, 2, 8, 3, 0)"),
                  {spId, spId});
    return spId;
}

// Searches the whole window below w and gives null for an unknown name. The tests use the result
// unchecked, so a renamed button has to be renamed here as well.
QPushButton* button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// How many times the password (or any text) was asked for.
int textsAsked(const ScriptedPrompter& prompter) {
    // Input prompts are counted from the raw list because texts() does not hold them: a refused
    // Delete gives one input here and just the refusal in texts(). The tests clear the prompter
    // first, so the count covers one command.
    int n = 0;
    for (const ScriptedPrompter::Shown& shown : prompter.shown())
        if (shown.kind == QLatin1String("input")) ++n;
    return n;
}

// The command bar's first buttons, left to right.
const QStringList kCommandRow = {"CmdNew",  "CmdEdit",      "CmdDelete", "CmdSearch", "CmdPrint",
                                 "CmdSave", "CmdsavePrint", "CmdCancel", "CmdClose"};

// Reads the buttons from the layout, so the result is their order on the bar and not their order
// of creation. Without a bar the list stays empty and the comparison fails.
QStringList commandRow(GoodsNoteWindow* w) {
    QWidget* bar = w->findChild<QWidget*>(QStringLiteral("commandBar"));
    QLayout* row = bar ? bar->layout()->itemAt(0)->layout() : nullptr;
    QStringList names;
    // Spacers in the row have no widget and are skipped. The walk stops at nine names, so buttons
    // placed after CmdClose do not affect the result.
    for (int i = 0; row && i < row->count() && names.size() < kCommandRow.size(); ++i)
        if (QWidget* b = row->itemAt(i)->widget()) names << b->objectName();
    return names;
}

// Selecting the old number first makes the typed one replace it, and Return commits it. The number
// is looked up within the prefix in the box, so the prefix must be set before this is called.
void typeNumber(GoodsNoteWindow* w, const QString& number) {
    w->TxtDocNo->setFocus();
    w->TxtDocNo->selectAll();
    QTest::keyClicks(w->TxtDocNo, number);
    QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
    test::settle();
}

// Each slot builds its own company and prepares it anew, so no test relies on notes or scripted
// answers left by another.
class QuantityNoteScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void fiveNamesOpenWithTheirLayout() {
        test::SelectedCompany p;
        prepare(p);
        const QList<std::pair<const char*, QString>> names = {
            {"frmGRNReSale", QStringLiteral("ReSale GRN")},
            {"frmGRNSalRet", QStringLiteral("Sales Return GRN")},
            {"frmGRNVendor", QStringLiteral("Vendor Return GRN")},
            {"frmGRNNonMst", QStringLiteral("Non Master GRN")},
            {"frmGRNOnLoan", QStringLiteral("On Loan GRN")}};
        for (const auto& [name, caption] : names) {
            auto w = open(p, name);
            // The form name is the failure message, so a failing pass of the loop tells which
            // window it was. The check also leaves the test before the null window is used.
            QVERIFY2(w, name);
            QCOMPARE(w->windowTitle(), caption);
            QVERIFY(w->size().width() <= 1024 && w->size().height() <= 650);
            EntryGrid* g = w->Fg();
            QCOMPARE(g->columns(), 13);
            // Columns 1 to 7 must be visible and 8 to 12 hidden. Column 0, which holds the line
            // number, is left out of this check.
            for (int c = 1; c < 13; ++c) QCOMPARE(g->isColumnHidden(c), c >= 8);
            QCOMPARE(button(w.get(), "CmdLink")->text(), QStringLiteral("Load From Lin&k"));
            // These kinds have no bill number box and the member stays null, so code shared with
            // other kinds has to test it before use.
            QVERIFY(!w->txtBillNo);
            for (QDateEdit* d : {w->DTPDate, w->DTPOrderDate, w->dtpDCDate, w->DTPLRDate})
                QCOMPARE(d->displayFormat(), QStringLiteral("dd/MM/yyyy"));
            // The transport name, the lines, the extra fields, the narration.
            QStringList order;
            // The focus chain is a ring that also holds widgets Tab does not stop at, so those are
            // passed over. The walk ends after three stops, or on coming back to the transport
            // name if there are fewer.
            for (QWidget* f = w->txtTnpt->nextInFocusChain(); order.size() < 3 && f != w->txtTnpt;
                 f = f->nextInFocusChain())
                if (f->focusPolicy() & Qt::TabFocus) order << f->objectName();
            QCOMPARE(order, QStringList({"Fg", "fgExtra", "txtRmk"}));
            QCOMPARE(commandRow(w.get()), kCommandRow);
        }
        // Employees are listed by the list's own type and accepted by the
        // party's: an EMPY account is not offered but its name is taken.
        auto w = open(p, "frmGRNReSale");
        QVERIFY(w->CboParty->findText(QStringLiteral("SITA DEVI")) >= 0);
        QCOMPARE(w->CboParty->findText(QStringLiteral("RAMESH KUMAR")), -1);
        QVERIFY(w->CboParty->findText(QStringLiteral("CITY TRADERS")) >= 0);
        ScriptedPrompter& prompter = p.data.prompter();
        // The answer is queued before the click because the click runs the command, questions
        // included, before it returns.
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w.get(), "CmdNew"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::New);
        QVERIFY(button(w.get(), "CmdSave")->isVisible());
        // A click into a header box selects its whole text.
        for (QLineEdit* box :
             {w->TxtOrderNo, w->txtDCNo, w->txtLRNo, w->txtVehNo, w->txtTnpt, w->txtRmk}) {
            box->setText(QStringLiteral("AB12"));
            QTest::mouseClick(box, Qt::LeftButton);
            test::settle();
            QVERIFY2(box->hasFocus(), qPrintable(box->objectName()));
            QCOMPARE(box->selectedText(), QStringLiteral("AB12"));
        }
        prompter.clear();
        // Setting the text from code does not emit editingFinished, so the signal is sent by hand.
        // The spaces and lower case must not matter: the name still finds account 101 and its code
        // E1.
        w->CboParty->setCurrentText(QStringLiteral(" ramesh kumar "));
        Q_EMIT w->CboParty->lineEdit()->editingFinished();
        QCOMPARE(prompter.texts(), QStringList());
        QCOMPARE(w->TxtParty->text(), QStringLiteral("E1"));

        // A supplier's account is refused; No leaves no party.
        prompter.clear();
        prompter.answer(MsgAnswer::No);
        w->CboParty->setCurrentText(QStringLiteral("BOLT VENDORS"));
        Q_EMIT w->CboParty->lineEdit()->editingFinished();
        // value(0) gives an empty string when nothing was asked, so a missing question fails the
        // comparison instead of reading past the list.
        QCOMPARE(prompter.texts().value(0),
                 QStringLiteral("There is no party with this name.\n Do you want to add new one?"));
        QVERIFY(w->TxtParty->text().isEmpty());
        QVERIFY(w->TxtParty->property("tag").toString().isEmpty());
    }

    // The DocId tells the kinds apart: 166 is what frmGRNVendor reads, 168 frmGRNSalRet. Number 1
    // is proposed while a kind has no note, and after that the highest number plus one.
    void numberingAndSeriesOfAKind() {
        test::SelectedCompany p;
        prepare(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto w = open(p, "frmGRNVendor");
        // No note of the kind: the arrows find none, New proposes 1.
        prompter.clear();
        QTest::mouseClick(button(w.get(), "cmdUp"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("No records")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Search GRN")});
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w.get(), "CmdNew"), Qt::LeftButton);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        QTest::mouseClick(button(w.get(), "CmdCancel"), Qt::LeftButton);

        // The next number follows the highest, 41, and gives 42; the gap after 7 is not filled. If
        // the kinds shared a series, note 50 would make it 51.
        addNote(p, 1, 166, 7, "1");
        addNote(p, 2, 166, 41, "1");
        addNote(p, 3, 168, 50, "1");  // another kind's series
        // The prefix is typed in lower case while the stored notes hold QN. Getting 42 shows that
        // the series is matched without regard to case.
        w->TxtDocPrefix->setText(QStringLiteral("qn"));
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w.get(), "CmdNew"), Qt::LeftButton);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("42"));
        QTest::mouseClick(button(w.get(), "CmdCancel"), Qt::LeftButton);
        // A half is rounded to the even neighbour: 12.5 goes down to 12 and 13.5 up to 14. Plain
        // rounding up would give 13 for the first, which is why both are tried.
        for (const auto& [typed, kept] : {std::pair{"12.5", "12"}, std::pair{"13.5", "14"}}) {
            w->TxtDocPrefix->setText(QStringLiteral("QN"));
            prompter.answer(MsgAnswer::Yes);
            typeNumber(w.get(), QString::fromLatin1(typed));
            QCOMPARE(w->TxtDocNo->text(), QString::fromLatin1(kept));
            QTest::mouseClick(button(w.get(), "CmdCancel"), Qt::LeftButton);
        }

        // From the last note the first arrow shows the first; at the end it
        // says so.
        w->TxtDocPrefix->setText(QStringLiteral("QN"));
        // Number 41 is note 2. The first arrow goes round to note 1, the second moves on to note
        // 2, and the third has nowhere to go. The prompter is cleared before the third so that its
        // message stands alone.
        typeNumber(w.get(), QStringLiteral("41"));
        QCOMPARE(w->lngTrnId(), 2LL);
        QTest::mouseClick(button(w.get(), "cmdUp"), Qt::LeftButton);
        QCOMPARE(w->lngTrnId(), 1LL);
        QTest::mouseClick(button(w.get(), "cmdUp"), Qt::LeftButton);
        prompter.clear();
        QTest::mouseClick(button(w.get(), "cmdUp"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Last GRN of the series")});
        QCOMPARE(w->lngTrnId(), 2LL);

        // Opened by id: only a note of its own kind is shown.
        auto other = open(p, "frmGRNReSale", 3);
        QCOMPARE(other->lngTrnId(), 0LL);
        QCOMPARE(other->frame()->mode(), DocMode::Idle);
        auto own = open(p, "frmGRNSalRet", 3);
        QCOMPARE(own->lngTrnId(), 3LL);
        QCOMPARE(own->frame()->mode(), DocMode::Showing);
        QCOMPARE(own->Fg()->text(0, own->kind().col.accepted), QStringLiteral("8.00"));
    }

    void editAndDeleteGuards() {
        test::SelectedCompany p;
        prepare(p);
        Session& s = *p.session;
        // The password is stored for the selected company before any window opens, as the guards
        // below compare the typed text with it.
        QVERIFY(SetEditDeletePassword(s.cnSys, s.intSelNewId, "Del123"));
        addNote(p, 1, 168, 1, "2");
        addNote(p, 2, 169, 1, "1");
        ScriptedPrompter& prompter = p.data.prompter();

        // A linked note: refused before any password.
        auto linked = open(p, "frmGRNSalRet", 1);
        QCOMPARE(linked->windowTitle(), QStringLiteral("Sales Return GRN   (Linked)"));
        prompter.clear();
        // The right password is queued although it must not be asked for. The count of 0 then
        // proves that the link check comes first, and does not merely reflect a missing answer.
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(linked.get(), "CmdEdit"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{kLinkedNoEditMessage});
        QCOMPARE(textsAsked(prompter), 0);
        QCOMPARE(linked->frame()->mode(), DocMode::Showing);

        // The non-master note asks the password before Edit too.
        auto nonMaster = open(p, "frmGRNNonMst", 2);
        prompter.clear();
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(nonMaster.get(), "CmdEdit"), Qt::LeftButton);
        QCOMPARE(textsAsked(prompter), 1);
        QCOMPARE(nonMaster->frame()->mode(), DocMode::Edit);

        // Consumed under definitions 3 and 4: neither command.
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, NewId, OldId, AgQDefId, "
                                     "DocType, TrnId) values (1, ?, ?, 1, '1', 2)"),
                      {s.intSelNewId, s.intSelOldId});
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into AgQDef (AgQDefId, NewID, DocType1, DocId1, "
                                     "BaseEdit) values (1, ?, '1', 169, '3'), (2, ?, '1', 169, "
                                     "'4')"),
                      {s.intSelNewId, s.intSelNewId});
        // The window is opened again so that it starts from Showing, as the earlier one was left
        // in Edit. The new window is built before the old one is destroyed by the assignment.
        nonMaster = open(p, "frmGRNNonMst", 2);
        prompter.clear();
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(nonMaster.get(), "CmdEdit"), Qt::LeftButton);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral(
                     "In Link defination it is defined that it can not be Edited.")});
        QCOMPARE(nonMaster->frame()->mode(), DocMode::Showing);
        prompter.clear();
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(nonMaster.get(), "CmdDelete"), Qt::LeftButton);
        // Here the password is asked once and accepted, and the refusal comes after it. That
        // differs from the linked note, which is refused before any password.
        QCOMPARE(textsAsked(prompter), 1);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral(
                     "In Link defination it is defined that it can not be Deleted.")});
        // Both notes must still be in the table, so the refusal came before anything was deleted.
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(
                                   s.cnDat, QStringLiteral("Select count(*) from SP"), {}, told);
                           }),
                 2.0);
    }

    // A product taken by name shows the name as typed beside the master's
    // code, decimals and main unit, and fills the empty entry line only; a
    // product without a main unit gets unit id 0 and no unit.
    void aProductByNameKeepsTheNameTyped() {
        test::SelectedCompany p;
        prepare(p);
        Session& s = *p.session;
        // This product has no PrdUnit1Id at all, and its PrdExt1 reads back as 0 decimals.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdExt1) "
                                     "values (2, ?, 'NUT', 'N1', '00')"),
                      {s.intSelNewId});
        auto w = open(p, "frmGRNVendor");
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w.get(), "CmdNew"), Qt::LeftButton);
        EntryGrid* g = w->Fg();
        const GoodsNoteColumns& c = w->kind().col;
        struct Taken {
            const char* typed;
            const char* code;
            const char* decimals;
            const char* unitId;
            const char* unit;
        };
        for (const Taken& t :
             {Taken{" steel bolt ", "SB1", "2", "3", "NOS"}, Taken{"nut", "N1", "0", "0", ""}}) {
            g->setFocus();
            g->placeCursor(0, c.name);
            // The first key opens the cell's editor, which for the name is a combo box. Its text
            // is then replaced as a whole, so the s does not remain in the name.
            QTest::keyClicks(g, QStringLiteral("s"));
            auto* list = qobject_cast<QComboBox*>(g->editor());
            QVERIFY(list);
            list->hidePopup();
            list->setEditText(QString::fromLatin1(t.typed));
            QTest::keyClick(list, Qt::Key_Return);
            test::settle();
            QCOMPARE(g->text(0, c.name), QString::fromLatin1(t.typed));
            QCOMPARE(g->text(0, c.code), QString::fromLatin1(t.code));
            QCOMPARE(g->text(0, c.decimals), QString::fromLatin1(t.decimals));
            QCOMPARE(g->text(0, c.unitId), QString::fromLatin1(t.unitId));
            QCOMPARE(g->text(0, c.unit), QString::fromLatin1(t.unit));
            // Taking the product moves the cursor on to the challan quantity, the next figure to
            // type. There are still two lines after the second pass: the one filled and the empty
            // one numbered 2.
            QCOMPARE(g->currentIndex().column(), c.challan);
            QCOMPARE(g->rows(), 2);
            QCOMPARE(g->text(1, 0), QStringLiteral("2"));
        }
    }

    // The lines of a note only shown take no key: Enter leaves the cursor
    // where it is, a figure opens no editor and Delete asks nothing; the
    // cell the cursor is on stays marked when the focus goes elsewhere.
    void theLinesOfAShownNoteTakeNoKey() {
        test::SelectedCompany p;
        prepare(p);
        auto w = open(p, "frmGRNSalRet", addNote(p, 3, 168, 50, "1"));
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        EntryGrid* g = w->Fg();
        const GoodsNoteColumns& c = w->kind().col;
        p.data.prompter().clear();
        g->setFocus();
        // The three columns stand for a code, a typed quantity and the accepted quantity. Each
        // gets all three kinds of key, and the cursor must not have moved afterwards.
        for (int column : {c.code, c.challan, c.accepted}) {
            g->placeCursor(0, column);
            QTest::keyClick(g, Qt::Key_Return);
            QTest::keyClicks(g, QStringLiteral("5"));
            QTest::keyClick(g, Qt::Key_Delete);
            test::settle();
            QCOMPARE(g->currentIndex().row(), 0);
            QCOMPARE(g->currentIndex().column(), column);
            QVERIFY(!g->editor());
        }
        // The note has one stored line and the grid adds an empty one, hence 2. A Delete that took
        // effect would show here or in the accepted figure.
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->text(0, c.accepted), QStringLiteral("8.00"));
        QCOMPARE(p.data.prompter().texts(), QStringList());
        // The cell the cursor is on stays marked as the focus leaves.
        w->TxtDocNo->setFocus();
        test::settle();
        QCOMPARE(g->cellColor(g->currentIndex()), EntryGrid::currentCellColor());
    }

    void salesReturnTypedSavedSearchedAndDeleted() {
        test::SelectedCompany p;
        prepare(p);
        Session& s = *p.session;
        QVERIFY(SetEditDeletePassword(s.cnSys, s.intSelNewId, "Del123"));
        ScriptedPrompter& prompter = p.data.prompter();
        auto w = open(p, "frmGRNSalRet");
        prompter.answer(MsgAnswer::Yes);
        // The prefix is set before New, and the saved note keeps it: the search further down reads
        // SR back.
        w->TxtDocPrefix->setText(QStringLiteral("SR"));
        QTest::mouseClick(button(w.get(), "CmdNew"), Qt::LeftButton);
        w->DTPDate->setDate(QDate(2023, 5, 2));
        // The code is stored as T1 and typed in lower case. The party is found all the same and
        // its name appears in the list box.
        w->TxtParty->setText(QStringLiteral("t1"));
        Q_EMIT w->TxtParty->editingFinished();
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("CITY TRADERS"));

        EntryGrid* g = w->Fg();
        const GoodsNoteColumns& c = w->kind().col;
        prompter.clear();
        // The unit waits for the challan quantity.
        test::typeInCell(g, 0, c.code, QStringLiteral("sb1"));
        QCOMPARE(g->text(0, c.name), QStringLiteral("STEEL BOLT"));
        // The code cell keeps what was typed, though the master holds SB1. The name comes from the
        // master.
        QCOMPARE(g->text(0, c.code), QStringLiteral("sb1"));
        g->setFocus();
        g->placeCursor(0, c.unit);
        // The challan quantity is still empty here, so the first key in the unit cell brings the
        // message. The editor is closed before the quantities are typed.
        QTest::keyClicks(g, QStringLiteral("N"));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Quantity can not be zero.")});
        g->closeEditor();
        test::typeInCell(g, 0, c.challan, QStringLiteral("10"));
        test::typeInCell(g, 0, c.received, QStringLiteral("10"));
        test::typeInCell(g, 0, c.rejected, QStringLiteral("3"));
        // The accepted quantity is worked out and not typed: 10 received less 3 rejected gives
        // 7.00.
        QCOMPARE(g->text(0, c.accepted), QStringLiteral("7.00"));

        prompter.clear();
        QTest::mouseClick(button(w.get(), "CmdSave"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList());
        QVERIFY(w->blnSaved());
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // The cleared note shows today again, and the other windows keep
        // their own working date.
        QCOMPARE(w->DTPDate->date(), QDate::currentDate());
        QCOMPARE(s.dtWorkDate, QDate());
        // Reads the accepted quantity of the stored line. The condition on Rate also proves that a
        // note without prices is saved with rate 0, since another rate would find no row.
        QCOMPARE(
            shownRead(prompter,
                      [&](WriteResult& told) {
                          return GetSqlNumber(
                              s.cnDat,
                              QStringLiteral("Select Qty3 from SPDet, SP where SP.SPId = "
                                             "SPDet.SPId and SP.DocId = 168 and SPDet.Rate = 0"),
                              {}, told);
                      }),
            7.0);

        // The search opens a modal dialog, and the click on CmdSearch does not return until it
        // closes. The timer is therefore set beforehand and fires inside the dialog's own event
        // loop, where it presses OK. A failed check there leaves just the lambda, not the test.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->cmdOk->click();
        });
        QTest::mouseClick(button(w.get(), "CmdSearch"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("SR"));
        QCOMPARE(w->Fg()->text(0, c.rejected), QStringLiteral("3.00"));

        prompter.clear();
        // Delete needs two replies, the password and then Yes to the question, and both are queued
        // before the click.
        prompter.answerText(QStringLiteral("Del123"));
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w.get(), "CmdDelete"), Qt::LeftButton);
        QCOMPARE(textsAsked(prompter), 1);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Are you sure to delete the GRN?")});
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(
                                   s.cnDat, QStringLiteral("Select count(*) from SP"), {}, told);
                           }),
                 0.0);
    }
};

}  // namespace quantity_note_screen_test

using quantity_note_screen_test::QuantityNoteScreenTest;
// The macro gets the bare class name, hence the using line above it. The moc file is included here
// because a Q_OBJECT class declared in a .cpp needs its generated code in the same unit.
HALCYRA_SCREEN_TEST(QuantityNoteScreenTest)
#include "quantity_note_screen_test.moc"
