// The dispatch-note window offscreen, for its six kinds: opened by its form
// name as the menu and the dispatcher open it, its layout by kind, a new
// note typed, saved, edited and deleted, the series arrows and a linked or
// consumed note under its link guards.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "company_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "grid_typing.h"
#include "inventory/dispatch_note_screen.h"
#include "platform/prompter.h"
#include "screen_test_main.h"
#include "security/passwords.h"
#include "shell/menu_tree.h"

using namespace hal;
using namespace hal::inventory;

// A named namespace: the folder's screen tests compile in batches.
namespace dispatch_note_screen_test {

// A party under the sundry debtors, a unit and a product.
void prepareDispatch(test::SelectedCompany& p) {
    // The master rows go to cnMst and the stock to cnDat. The ids set here (account 100, unit 3,
    // product 1) are literals that addNote and the tests repeat, so changing one means changing
    // them there too.
    Session& s = *p.session;
    const int co = s.intSelNewId;
    // The group type PRTY is what lets the account pass as a party:
    // thePartyIsCheckedAndTheLinkLoadWantsIt adds accounts in SALE and INCO groups and expects
    // them to be turned away.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) "
                                 "values (901, ?, 'DEBTORS', 'PRTY')"),
                  {co});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                 "ActUsrCode1) values (100, ?, 0, 'KAVERI CASTINGS', 901, 'KC1')"),
                  {co});
    // The full name and the short name differ, so a test can tell which of them the unit column
    // matches.
    test::execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) "
                                          "values (3, 'NUMBERS', 'NOS')"));
    // PrdUnit1Id 3 ties the product to the unit above.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                 "values (1, ?, 'GEAR BLANK', 'GB1', 3)"),
                  {co});
    // Stock to issue from.
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into OpStk (OpStkId, NewId, OldId, DocId, PrdId, Qty, "
                                 "Rate) values (1, ?, ?, 85, 1, 100, 8)"),
                  {co, s.intSelOldId});
}

// Replaces the opening stock of 100 that prepareDispatch inserts. It is an Update, so it needs
// that row to be there already and changes nothing without it.
void setStock(test::SelectedCompany& p, double qty) {
    test::execRow(p.session->cnDat, QStringLiteral("Update OpStk Set Qty = ? where PrdId = 1"),
                  {qty});
}

// A fresh note of the window, dated, with the party chosen by its code.
void beginNote(test::SelectedCompany& p, DispatchNoteWindow* w) {
    // The answer is queued before the click because New asks its question while the click is being
    // handled.
    p.data.prompter().answer(MsgAnswer::Yes);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
    w->DTPDate->setDate(QDate(2023, 5, 2));
    // Setting the text from code does not raise editingFinished, so the signal is emitted by hand
    // to make the window look the code up.
    w->TxtParty->setText(QStringLiteral("KC1"));
    Q_EMIT w->TxtParty->editingFinished();
    test::settle();
    // Drops the question asked by New, so that a test's first comparison of the prompter's texts
    // sees only what came after the note was begun.
    p.data.prompter().clear();
}

// A saved note of one line.
void addNote(test::SelectedCompany& p, long long spId, int docId, long long no,
             const char* stts = "1") {
    // Writes the rows directly, without the window's checks. docId must be that of the window
    // which will show the note, such as 156 for frmGDNRej or 158 for frmGDNReturn.
    Session& s = *p.session;
    // The prefix is fixed at DN, so a test that finds the note by number must enter that prefix
    // first. A status of 1 is a plain note, while 2 makes the window add "(Linked)" to its title.
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, "
                                 "DocDate, SttsId, Act1Id, IssTime) values (?, ?, ?, ?, 'DN', ?, "
                                 "'2023-05-02', ?, 100, '2')"),
                  {spId, docId, s.intSelNewId, s.intSelOldId, no, QString::fromLatin1(stts)});
    // The line takes the note's own id as its SPDetId, which stays unique because each note made
    // here has exactly one line.
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, UnitId, "
                                 "Rate) values (?, ?, 1, 1, 4, 3, 0)"),
                  {spId, spId});
}

// Opens a window by form name and hands its ownership to the caller. Tests declare the company
// before the window, so the window is destroyed first, while its session still exists. The cast
// yields null if the factory returns another type, and show() would then fail at once.
std::unique_ptr<DispatchNoteWindow> openNote(test::SelectedCompany& p, const QString& form) {
    auto* w = qobject_cast<DispatchNoteWindow*>(makeDispatchNoteWindow(*p.session, form));
    w->show();
    test::settle();
    return std::unique_ptr<DispatchNoteWindow>(w);
}

// Finds a button by object name at any depth below the widget. The result is null for an unknown
// name, and callers use it unchecked, so the name must match exactly, including the case of Cmd
// and cmd.
QPushButton* button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Stands for the user typing into a box and moving on: setText alone raises no editingFinished,
// and the lookups hang on that signal. Pending events are then run, so the caller can check the
// outcome straight away.
void leave(QLineEdit* box, const QString& text) {
    box->setText(text);
    Q_EMIT box->editingFinished();
    test::settle();
}

// Qt Test runs each private slot as one test. Each slot builds its own company and data, so none
// relies on rows or windows left by another and they can run singly or in a different order.
class DispatchNoteScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void eachKindOpensWithItsLayout() {
        test::SelectedCompany p;
        prepareDispatch(p);
        // The menu opens two of them; the others by their names alone.
        QCOMPARE(menu::findEntry(QStringLiteral("mnuGDNRej2"))->dispatch.screen,
                 QStringLiteral("frmGDNRej"));
        QCOMPARE(menu::findEntry(QStringLiteral("mnuGDNPrRet2"))->dispatch.screen,
                 QStringLiteral("frmGDNPrRet"));
        QCOMPARE(dispatchNoteFormNames().size(), 6);
        // Walks the kind table, so a new kind is opened and measured here as well. The
        // expectations keyed by docId below then have to be extended by hand.
        for (const DispatchNoteKind* k : dispatchNoteKinds()) {
            auto owned = openNote(p, k->formName);
            DispatchNoteWindow* w = owned.get();
            QCOMPARE(w->objectName(), k->formName);
            QCOMPARE(w->windowTitle(), k->caption);
            QVERIFY(w->size().width() <= 1024 && w->size().height() <= 650);
            EntryGrid* g = w->Fg();
            QCOMPARE(g->model()->columnCount(), k->docId == 173 ? 17 : 16);
            // Columns 7 and 8 must both show for docId 157. For the other kinds the comparison is
            // satisfied as soon as one of the two is hidden.
            QCOMPARE(!g->isColumnHidden(7) && !g->isColumnHidden(8), k->docId == 157);
            QCOMPARE(g->isColumnHidden(9), k->docId == 173 || k->docId == 159);
            // A control that a kind does not have is a null member, not a hidden widget, so code
            // shared by the kinds must test the pointer before using it.
            QCOMPARE(w->CboType != nullptr, k->docId == 156 || k->docId == 152);
            QCOMPARE(w->TxtDCNo != nullptr, k->docId == 156 || k->docId == 152 || k->docId == 173);
            // The label is dereferenced without a check, so a label missing from a kind stops the
            // test here instead of failing a comparison.
            auto label = [w](const char* name) {
                return w->findChild<QLabel*>(QString::fromLatin1(name))->text();
            };
            QCOMPARE(label("lblOrderNo"), k->orderNoLabel);
            QCOMPARE(label("lblInvNo"), k->invNoLabel);
            // In button text a double ampersand shows as one, and the single one marks the
            // shortcut letter, so this reads "Save&Print" with the a underlined.
            QCOMPARE(button(w, "CmdsavePrint")->text(), QStringLiteral("S&ave&&Print"));
            // Gathers the named buttons a user could press in a window just opened, before any
            // note is begun or shown. Visibility is asked relative to the window, so a button
            // hidden by its kind is left out.
            QStringList enabled;
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->isEnabled() && b->isVisibleTo(w) && !b->objectName().isEmpty())
                    enabled << b->objectName();
            // Sorting makes the list independent of the order in which the buttons were created.
            // The sort respects case, which is why the Cmd names come before the cmd names in the
            // expected text.
            enabled.sort();
            QCOMPARE(enabled.join(QLatin1Char(',')),
                     QStringLiteral("CmdCancel,CmdNew,CmdSearch,cmdClose,cmdDown,cmdUp"));
        }
        // The loop compares the labels only with the kind table, so a wrong entry there would
        // pass. One kind is therefore checked against literal texts.
        auto rej = openNote(p, QStringLiteral("frmGDNRej"));
        QCOMPARE(rej->findChild<QLabel*>(QStringLiteral("lblOrderNo"))->text(),
                 QStringLiteral("RCIA No"));
        QCOMPARE(rej->findChild<QLabel*>(QStringLiteral("lblInvNo"))->text(),
                 QStringLiteral("INV/57F4 No"));
    }

    void aNoteTypedSavedEditedAndDeleted() {
        test::SelectedCompany p;
        prepareDispatch(p);
        Session& s = *p.session;
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openNote(p, QStringLiteral("frmGDNRej"));
        DispatchNoteWindow* w = owned.get();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Do you want to add new delivery challan?")});
        QCOMPARE(w->frame()->mode(), DocMode::New);
        // The company has no notes yet, so the series starts at 1.
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        w->DTPDate->setDate(QDate(2023, 5, 2));
        // The code is stored as KC1. Typing it in lower case shows that the lookup ignores case,
        // and the party's name is filled in from the account.
        leave(w->TxtParty, QStringLiteral("kc1"));
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("KAVERI CASTINGS"));
        // findText gives -1 for a missing entry, which would leave the box without a choice. The
        // check of the type after the note is read back would then fail.
        w->CboType->setCurrentIndex(w->CboType->findText(QStringLiteral("SC")));
        EntryGrid* g = w->Fg();
        const ChallanColumns& c = w->kind().grid.col;
        // Entering the code in lower case fills the name from the product master.
        test::typeInCell(g, 0, c.code, QStringLiteral("gb1"));
        QCOMPARE(g->text(0, c.name), QStringLiteral("GEAR BLANK"));
        test::typeInCell(g, 0, c.qty, QStringLiteral("12.5"));
        // Filling the last line adds an empty one below it, so one entered product makes two rows.
        QCOMPARE(g->rows(), 2);
        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList());
        QVERIFY(w->blnSaved());
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(w->TxtDocPrefix->text(), QString());
        // The note just saved is the only one in the table, so the highest id is its id. The query
        // returns a floating-point number, hence the cast before it is compared with lngTrnId.
        const long long spId =
            static_cast<long long>(shownRead(appPrompter(), [&](WriteResult& told) {
                return GetSqlNumber(s.cnDat, QStringLiteral("Select Max(SPId) from SP"), {}, told);
            }));
        QVERIFY(spId > 0);

        // The number shows it, with its type.
        prompter.clear();
        w->TxtDocNo->setFocus();
        leave(w->TxtDocNo, QStringLiteral("1"));
        QCOMPARE(prompter.texts(), QStringList());
        // Showing the note by its number must arrive at the same record that was saved, not at a
        // new one with equal contents.
        QCOMPARE(w->lngTrnId(), spId);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(g->text(0, c.qty), QStringLiteral("12.5"));
        QCOMPARE(w->CboType->currentText(), QStringLiteral("SC"));
        QCOMPARE(w->TxtParty->text(), QStringLiteral("KC1"));

        // Edit, a second line, Save: the same note, two lines.
        prompter.clear();
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
        // Row 1 is the empty line kept below the last product, so typing there adds a line instead
        // of changing the first.
        test::typeInCell(g, 1, c.name, QStringLiteral("GEAR BLANK"));
        test::typeInCell(g, 1, c.qty, QStringLiteral("3"));
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QVERIFY(w->blnSaved());
        // Reads one number from the data database. The result is a double and QCOMPARE wants both
        // sides of one type, so the counts are compared with 2.0, 1.0 and 0.0.
        auto number = [&s](const char* sql, const QVariantList& v = {}) {
            return shownRead(appPrompter(), [&](WriteResult& told) {
                return GetSqlNumber(s.cnDat, QString::fromLatin1(sql), v, told);
            });
        };
        // Two lines under the old id and one note in all show that saving an edit rewrites the
        // note in place. Had it added a note, the second count would be 2.
        QCOMPARE(number("Select count(*) from SPDet where SPId = ?", {spId}), 2.0);
        QCOMPARE(number("Select count(*) from SP"), 1.0);
        // A remark never typed is stored as an empty text.
        QCOMPARE(number("Select count(*) from SPDet where PrdExt3 = ''"), 2.0);

        // Delete: the question, then nothing of it stays.
        w->TxtDocNo->setFocus();
        // The note is called up again by its number, since Delete works on the note being shown.
        leave(w->TxtDocNo, QStringLiteral("1"));
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdDelete"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Are you sure to delete this DC?")});
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // The counts have no condition because this was the only note in the data. A row left in
        // any of these tables, not just the note and its lines, fails the test.
        for (const char* sql :
             {"Select count(*) from SP", "Select count(*) from SPDet", "Select count(*) from SF1",
              "Select count(*) from SF2", "Select count(*) from MdlsDefM"})
            QCOMPARE(number(sql), 0.0);
    }

    void aRefusedSaveKeepsTheNoteOnScreen() {
        test::SelectedCompany p;
        prepareDispatch(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openNote(p, QStringLiteral("frmGDNCharge"));
        DispatchNoteWindow* w = owned.get();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        w->DTPDate->setDate(QDate(2023, 5, 2));
        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        // The note also has no line yet, but only the party is reported: Save stops at this check
        // before it gets to the lines.
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please select the party.")});
        leave(w->TxtParty, QStringLiteral("KC1"));
        EntryGrid* g = w->Fg();
        const ChallanColumns& c = w->kind().grid.col;
        test::typeInCell(g, 0, c.code, QStringLiteral("GB1"));
        // A quantity without a rate leaves the amount at zero, which this kind refuses.
        test::typeInCell(g, 0, c.qty, QStringLiteral("2.5"));
        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        // The line is checked as the lines are left for Save, then the save
        // runs its own checks.
        QCOMPARE(prompter.texts(), (QStringList{QStringLiteral("Amount should not be zero."),
                                                QStringLiteral("Amount can not be zero.")}));
        // After the refusal the window is still in New mode with its entries, so the line can be
        // mended and saved without typing the note again.
        QCOMPARE(w->frame()->mode(), DocMode::New);
        test::typeInCell(g, 0, c.rate, QStringLiteral("12.35"));
        // 2.5 at 12.35 comes to 30.875, which falls exactly between two paise values. The total is
        // compared with the text of the line's own amount, so the two must round the same way.
        QCOMPARE(w->LblNet->text(), g->text(0, c.amount));
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QVERIFY(w->blnSaved());
    }

    void theSeriesArrowsAndTheirEnds() {
        test::SelectedCompany p;
        prepareDispatch(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openNote(p, QStringLiteral("frmGDNReturn"));
        DispatchNoteWindow* w = owned.get();
        prompter.clear();
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        // With no note saved yet, the arrow reports an empty series instead of its end.
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("No records")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Search DC")});
        // Ids and numbers are the same, 1 to 3, so lngTrnId tells directly which number the arrows
        // have reached.
        for (long long n = 1; n <= 3; ++n) addNote(p, n, 158, n);
        // The prefix goes in before the number because the notes are stored under DN.
        leave(w->TxtDocPrefix, QStringLiteral("DN"));
        leave(w->TxtDocNo, QStringLiteral("3"));
        QCOMPARE(w->lngTrnId(), 3LL);
        prompter.clear();
        // The first press after a note was called up by number does not move on from 3 but begins
        // the series at its lowest number.
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QCOMPARE(w->lngTrnId(), 1LL);  // the first, unsaid
        QCOMPARE(prompter.texts(), QStringList());
        // From note 1, the first two presses reach 2 and 3. The third finds nothing higher, gives
        // the only message and leaves note 3 on screen.
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QTest::mouseClick(button(w, "cmdUp"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Last DC of the series")});
        QCOMPARE(w->lngTrnId(), 3LL);
    }

    void linkedAndConsumedNotesFollowTheirGuards() {
        test::SelectedCompany p;
        prepareDispatch(p);
        Session& s = *p.session;
        // Sets the password that guards Edit and Delete. The tests below queue the same text as
        // the answer when they press those buttons.
        QVERIFY(SetEditDeletePassword(s.cnSys, s.intSelNewId, "Del123"));
        // Note 1 has the linked status, while note 2 keeps the plain one and is tied to another
        // document only later, through LnkTrn2.
        addNote(p, 1, 156, 1, "2");
        addNote(p, 2, 156, 2);
        ScriptedPrompter& prompter = p.data.prompter();
        auto owned = openNote(p, QStringLiteral("frmGDNRej"));
        DispatchNoteWindow* w = owned.get();
        w->showNote(1);
        QCOMPARE(w->windowTitle(), QStringLiteral("REJECTION GOODS DISPATCH NOTE   (Linked)"));
        QCOMPARE(w->CboType->currentText(), QStringLiteral("SC"));
        prompter.clear();
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("This document has  adjusted against some other "
                                            "document. Hence can't Edit.\nInstead Delete & Add New "
                                            "document.")});
        // The refused Edit must not leave the window half open for changes.
        QCOMPARE(w->frame()->mode(), DocMode::Showing);

        // Consumed under a definition with BaseEdit 1: Edit with the date and
        // party locked; Delete refused.
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, NewId, OldId, AgQDefId, "
                                     "DocType, TrnId) values (1, ?, ?, 1, '1', 2)"),
                      {s.intSelNewId, s.intSelOldId});
        // The two rows work together: LnkTrn2 says that note 2 is consumed under definition 1, and
        // this row says what that definition allows for documents with DocId1 156.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into AgQDef (AgQDefId, NewID, DocType1, DocId1, "
                                     "BaseEdit) values (1, ?, '1', 156, '1')"),
                      {s.intSelNewId});
        w->showNote(2);
        // The title has no "(Linked)" because it follows the note's status, which is still 1. The
        // use recorded in LnkTrn2 shows only in what Edit and Delete permit.
        QCOMPARE(w->windowTitle(), QStringLiteral("REJECTION GOODS DISPATCH NOTE"));
        prompter.clear();
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(w, "CmdDelete"), Qt::LeftButton);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral(
                     "In Link defination it is defined that it can not be Deleted.")});
        // The right password does not override the definition: note 2 is still the one shown.
        QCOMPARE(w->lngTrnId(), 2LL);
        prompter.clear();
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
        // The date and the party are locked, but the vehicle number stays open, so the lock covers
        // chosen fields and not the whole note.
        QVERIFY(!w->DTPDate->isEnabled());
        QVERIFY(!w->TxtParty->isEnabled());
        QVERIFY(w->txtVehNo->isEnabled());
    }

    // Products by name and code, units by kind, packs, zero and empty
    // entries, and the removal of a line.
    void linesTakeProductsUnitsAndPacksByTheKindsRules() {
        test::SelectedCompany p;
        prepareDispatch(p);
        // The pack's id, 2, is what the hidden id column must hold once the pack is chosen by its
        // name.
        test::execRow(p.session->cnMst,
                      QStringLiteral("Insert into PackMst (TypeId, PackType) values (2, 'BOX')"));
        ScriptedPrompter& prompter = p.data.prompter();
        // The column in which the cursor must land after a unit is entered, for each form. It
        // differs by kind, so the forms are listed with literal numbers.
        const QList<std::pair<const char*, int>> afterUnit = {
            {"frmGDNRej", 9},    {"frmGDNLineRej", 9}, {"frmGDNCharge", 7},
            {"frmGDNReturn", 1}, {"frmGDNPrRet", 1},   {"frmGDNOnLoan", 1}};
        for (const auto& [form, column] : afterUnit) {
            auto owned = openNote(p, QString::fromLatin1(form));
            DispatchNoteWindow* w = owned.get();
            beginNote(p, w);
            EntryGrid* g = w->Fg();
            const ChallanColumns& c = w->kind().grid.col;
            test::typeInCell(g, 0, c.name, QStringLiteral("gear blank"));
            // A product found by its name keeps the name as it was typed, while the code comes
            // from the master.
            QCOMPARE(g->text(0, c.name), QStringLiteral("gear blank"));
            QCOMPARE(g->text(0, c.code), QStringLiteral("GB1"));
            // Choosing by name proposes a quantity of one, written with two decimals for docId 159
            // only.
            QCOMPARE(g->text(0, c.qty),
                     w->kind().docId == 159 ? QStringLiteral("1.00") : QStringLiteral("1"));
            // The cursor goes on to the packs by itself once the product is accepted.
            QCOMPARE(g->currentIndex().column(), c.packs);
            QCOMPARE(g->rows(), 2);
            test::typeInCell(g, 0, c.unit, QStringLiteral("nos"));
            QCOMPARE(g->currentIndex().column(), column);
            QCOMPARE(g->text(0, c.unitId), QStringLiteral("3"));
        }

        auto owned = openNote(p, QStringLiteral("frmGDNCharge"));
        DispatchNoteWindow* w = owned.get();
        beginNote(p, w);
        EntryGrid* g = w->Fg();
        const ChallanColumns& c = w->kind().grid.col;
        test::typeInCell(g, 0, c.code, QStringLiteral("zz"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no product with this code!")});
        // A refused entry keeps its editor open for correction. The test has to close it before it
        // can type into another cell.
        QVERIFY(g->editor());
        g->closeEditor();
        test::typeInCell(g, 0, c.name, QStringLiteral("GEAR BLANK"));
        // A unit by its short name alone: its full name is no unit here.
        for (const QString& typed : {QStringLiteral("xx"), QStringLiteral("numbers")}) {
            prompter.clear();
            test::typeInCell(g, 0, c.unit, typed);
            QCOMPARE(
                prompter.texts(),
                QStringList{QStringLiteral("The following Unit not found in master.\r\n") + typed});
            g->closeEditor();
        }
        prompter.clear();
        // The trailing space makes this a different name and it is refused, whereas "box" below is
        // accepted: case is ignored but spaces count.
        test::typeInCell(g, 0, c.method, QStringLiteral("BOX "));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Packing Method does not found in Packing Master")});
        g->closeEditor();
        test::typeInCell(g, 0, c.method, QStringLiteral("box"));
        QCOMPARE(g->text(0, c.packId), QStringLiteral("2"));
        QCOMPARE(g->currentIndex().column(), c.qty);
        prompter.clear();
        // A zero quantity is refused silently: the open editor is the only sign, and no message
        // may appear.
        test::typeInCell(g, 0, c.qty, QStringLiteral("0"));
        QVERIFY(g->editor());
        QCOMPARE(prompter.texts(), QStringList());
        g->closeEditor();
        test::typeInCell(g, 0, c.qty, QStringLiteral("3"));
        // Typing the amount works the rate out backwards: 10 over 3 gives 3.33. The amount stays
        // as typed, so the total is 10.00 and not the 9.99 that 3 times 3.33 would give.
        test::typeInCell(g, 0, c.amount, QStringLiteral("10"));
        QCOMPARE(g->text(0, c.rate), QStringLiteral("3.33"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("10.00"));

        // A second line, then the first removed by an empty code.
        test::typeInCell(g, 1, c.code, QStringLiteral("GB1"));
        // Two products and the empty line after them.
        QCOMPARE(g->rows(), 3);
        // Emptying the code removes the whole line. The second product moves up, its serial number
        // in column 0 changes from 2 to 1, and the total falls to 0.00 because the removed line
        // held the only amount.
        test::typeInCell(g, 0, c.code, QString());
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->text(0, c.code), QStringLiteral("GB1"));
        QCOMPARE(g->text(0, 0), QStringLiteral("1"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("0.00"));
        // Leaving a line without an amount sends the cursor back to it.
        prompter.clear();
        // The cursor is first set on the remaining product, then moved to the empty line below it,
        // which is what sets off the check of the line being left.
        g->placeCursor(0, c.code);
        g->setCurrentIndex(g->model()->index(1, c.code));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Amount should not be zero.")});
        QCOMPARE(g->currentIndex().row(), 0);
        // Delete on the code asks, then removes.
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        g->placeCursor(0, c.code);
        QTest::keyClick(g, Qt::Key_Delete);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Are you sure to delete the product?")});
        // Only the empty line is left, so the lines can always take a new entry.
        QCOMPARE(g->rows(), 1);
    }

    // Leaving the lines for another control checks the line the cursor is
    // on by the kind's zero test; a refusal keeps the focus on the line.
    void leavingTheLinesChecksTheLine() {
        test::SelectedCompany p;
        prepareDispatch(p);
        ScriptedPrompter& prompter = p.data.prompter();
        struct Case {
            const char* form;
            const char* said;
            QList<std::pair<int, const char*>> fix;  // cells typed to mend the line
        };
        // The fixes name their columns by number: 5 takes the quantity and 8 the amount. The
        // charge note needs both because it tests the amount, while the other two are content with
        // a quantity.
        const Case cases[] = {
            {"frmGDNRej", "Quantity should not be zero.", {{5, "3"}}},
            {"frmGDNOnLoan", "Quantity should not be zero.", {{5, "3"}}},
            {"frmGDNCharge", "Amount should not be zero.", {{5, "3"}, {8, "10"}}},
        };
        for (const Case& k : cases) {
            auto owned = openNote(p, QString::fromLatin1(k.form));
            DispatchNoteWindow* w = owned.get();
            beginNote(p, w);
            EntryGrid* g = w->Fg();
            // Choosing by code leaves the quantity at zero, unlike choosing by name, which
            // proposes one. That makes the line fail its check on the first attempt to leave.
            test::typeInCell(g, 0, w->kind().grid.col.code, QStringLiteral("GB1"));
            // Presses Tab on the first line and lets the focus settle. It is run twice for each
            // kind, once with the faulty line and once after mending, and clears the prompter
            // first so that each run shows only its own messages.
            auto tabOut = [&] {
                prompter.clear();
                // Qt gives keyboard focus only within the active window, so without this the focus
                // checks below would have nothing to look at.
                QApplication::setActiveWindow(w);
                QVERIFY(QTest::qWaitForWindowActive(w));
                g->setFocus();
                g->placeCursor(0, 1);
                QTest::keyClick(g, Qt::Key_Tab);
                test::settle();
            };
            tabOut();
            // The form name is passed as the failure text because the same checks run for several
            // kinds in one loop.
            QVERIFY2(prompter.texts() == QStringList{QString::fromLatin1(k.said)}, k.form);
            QVERIFY2(prompter.titles() == QStringList{QStringLiteral("Validation message")},
                     k.form);
            QVERIFY2(QApplication::focusWidget() == g, k.form);
            QCOMPARE(g->currentIndex().row(), 0);
            for (const auto& [column, text] : k.fix)
                test::typeInCell(g, 0, column, QString::fromLatin1(text));
            // The same key now leaves the lines without a word, which shows that the refusal came
            // from the zero and not from Tab itself.
            tabOut();
            QVERIFY2(prompter.texts().isEmpty(), k.form);
            QVERIFY2(QApplication::focusWidget() != g, k.form);
        }
    }

    // The process and return note from its menu item with the company's
    // stock control refusing: 7 of a stock of 5 refused, 5 taken and saved.
    void theProcessReturnNoteHoldsItsQuantityToTheStock() {
        test::SelectedCompany p;
        prepareDispatch(p);
        Session& s = *p.session;
        // Lowers the stock from 100 to 5, so that 7 is too many and 5 is exactly all of it.
        setStock(p, 5);
        test::execRow(s.cnSys,
                      QStringLiteral("Update NewMst Set NewRes1 = '00000001' where NewId = ?"),
                      {s.intSelNewId});
        const menu::MenuEntry* e = menu::findEntry(QStringLiteral("mnuGDNPrRet2"));
        // The entry is dereferenced next, so a missing menu item ends the test here.
        QVERIFY(e);
        QCOMPARE(e->caption, QStringLiteral("GDN - Pr&ocess Retrun"));
        // The form name is taken from the menu entry and not written out, so the test follows the
        // route from the menu to the window.
        auto owned = openNote(p, e->dispatch.screen);
        DispatchNoteWindow* w = owned.get();
        ScriptedPrompter& prompter = p.data.prompter();
        beginNote(p, w);
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("KAVERI CASTINGS"));
        EntryGrid* g = w->Fg();
        const ChallanColumns& c = w->kind().grid.col;
        test::typeInCell(g, 0, c.name, QStringLiteral("Gear Blank"));
        test::typeInCell(g, 0, c.qty, QStringLiteral("7"));
        // 7 is compared with the balance of 5, and the message gives the balance with two
        // decimals.
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral(
                     "The quantity you are issueing is more than balance Quantity 5.00")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Stock control message")});
        QVERIFY(g->editor());
        g->closeEditor();
        prompter.clear();
        // A quantity equal to the balance is allowed: the limit is passed only by going above it.
        test::typeInCell(g, 0, c.qty, QStringLiteral("5"));
        QCOMPARE(prompter.texts(), QStringList());
        // Read before Save, so that the comparison with the session's work date does not depend on
        // what the date box holds afterwards.
        const QDate noteDate = w->DTPDate->date();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList());
        QVERIFY(w->blnSaved());
        // The next process return proposes this one's day.
        QCOMPARE(s.dtWorkDate, noteDate);
        // Joining all the quantities of the table into one text checks two things at once: a
        // second row would add a comma and another number, so "5.0" means a single row of 5.
        QCOMPARE(shownRead(appPrompter(),
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   s.cnDat, QStringLiteral("Select group_concat(Qty) from SF2"), {},
                                   told);
                           }),
                 QStringLiteral("5.0"));
    }

    // The party by name and code, and Load From Link without a party.
    void thePartyIsCheckedAndTheLinkLoadWantsIt() {
        test::SelectedCompany p;
        prepareDispatch(p);
        Session& s = *p.session;
        const int co = s.intSelNewId;
        // Groups of other types, whose accounts exist and have codes but must not pass as parties.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, ActGrpName, "
                                     "ActGrpType) values (902, ?, 'SALES', 'SALE'), "
                                     "(903, ?, 'INCOME', 'INCO')"),
                      {co, co});
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                     "ActUsrCode1) values (101, ?, 0, 'LOCAL SALES', 902, 'SL1'), "
                                     "(102, ?, 0, 'SCRAP INCOME', 903, 'IN1')"),
                      {co, co});
        auto owned = openNote(p, QStringLiteral("frmGDNReturn"));
        DispatchNoteWindow* w = owned.get();
        ScriptedPrompter& prompter = p.data.prompter();
        beginNote(p, w);
        // The box keeps the id of the chosen account in its tag property: 100 is the party, and 0
        // means that none is chosen.
        QCOMPARE(w->TxtParty->property("tag").toLongLong(), 100LL);
        w->TxtParty->setFocus();
        // The code does belong to an account, but one in the sales group, so the answer is the
        // same as for an unknown code and the earlier party is cleared from both boxes.
        leave(w->TxtParty, QStringLiteral("sl1"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no party with this code.")});
        QCOMPARE(w->CboParty->currentText(), QString());
        QCOMPARE(w->TxtParty->property("tag").toLongLong(), 0LL);

        leave(w->TxtParty, QString());
        prompter.clear();
        // The button stays enabled without a party. The check is made when it is pressed and ends
        // in a message.
        QVERIFY(w->CmdLink->isEnabled());
        QTest::mouseClick(w->CmdLink, Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Select name of Party.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validation Message")});

        // A name of an account outside the party groups, No to adding it:
        // the party goes.
        leave(w->TxtParty, QStringLiteral("KC1"));
        // Confirms that a party is chosen again, so that the 0 checked at the end can only come
        // from the refused name.
        QCOMPARE(w->TxtParty->property("tag").toLongLong(), 100LL);
        prompter.clear();
        prompter.answer(MsgAnswer::No);
        // As with the code box, text set by code raises no editingFinished, so the signal is sent
        // from the combo box's own line edit.
        w->CboParty->setEditText(QStringLiteral("scrap income"));
        Q_EMIT w->CboParty->lineEdit()->editingFinished();
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral(
                                       "There is no party with this name.\n Do you want to add "
                                       "new one?")});
        QCOMPARE(w->TxtParty->property("tag").toLongLong(), 0LL);
    }

    // Tab leaves the narration for the lines, and the lines for the extra
    // fields, so that the keyboard reaches every part of the note.
    void tabLeadsFromTheNarrationToTheLinesAndTheExtraFields() {
        test::SelectedCompany p;
        prepareDispatch(p);
        auto owned = openNote(p, QStringLiteral("frmGDNPrRet"));
        DispatchNoteWindow* w = owned.get();
        // The window must be active for hasFocus to become true on any of its controls.
        QApplication::setActiveWindow(w);
        beginNote(p, w);
        w->txtRmk->setFocus();
        test::settle();
        QTest::keyClick(w->txtRmk, Qt::Key_Tab);
        test::settle();
        // A plain text edit by default takes Tab as a character. The empty text shows that the key
        // moved the focus and was not written into the narration.
        QVERIFY(w->txtRmk->toPlainText().isEmpty());
        QVERIFY(w->Fg()->hasFocus());
        // The cursor is on an empty line here, so the check made on leaving the lines lets it
        // pass.
        QTest::keyClick(w->Fg(), Qt::Key_Tab);
        test::settle();
        QVERIFY(w->fgExtra->hasFocus());
    }

    // The narration and the party's code select their whole text when they
    // take the focus, by Tab or by a click, so that typing replaces it, on
    // every kind.
    void theNarrationAndThePartyCodeSelectTheirTextOnFocus() {
        test::SelectedCompany p;
        prepareDispatch(p);
        for (const DispatchNoteKind* k : dispatchNoteKinds()) {
            auto owned = openNote(p, k->formName);
            DispatchNoteWindow* w = owned.get();
            QApplication::setActiveWindow(w);
            beginNote(p, w);
            w->txtRmk->setPlainText(QStringLiteral("SENT BY HAND"));
            // Moves the focus elsewhere first, so that the narration really receives it
            // afterwards. Focusing a control that already has it would raise no event.
            w->TxtTnpt->setFocus();
            test::settle();
            // A plain text edit does not select its text on focus by itself, so the selection has
            // to come from the window.
            w->txtRmk->setFocus(Qt::TabFocusReason);
            test::settle();
            QVERIFY2(w->txtRmk->hasFocus(), qPrintable(k->formName));
            QCOMPARE(w->txtRmk->textCursor().selectedText(), QStringLiteral("SENT BY HAND"));
            // A line edit selects its text on its own when reached by Tab but not when focused by
            // the mouse, so the mouse is the case that tests the window's own handling.
            w->TxtParty->setFocus(Qt::MouseFocusReason);
            test::settle();
            QVERIFY2(w->TxtParty->hasFocus(), qPrintable(k->formName));
            QCOMPARE(w->TxtParty->selectedText(), QStringLiteral("KC1"));
        }
    }

    // The extra fields take values by their codes.
    void extraFieldsTakeValuesByTheirCodes() {
        test::SelectedCompany p;
        prepareDispatch(p);
        Session& s = *p.session;
        // Three fields for docId 158, which frmGDNReturn shows, each with a different SpFldValid:
        // 3 for WEIGHT, 4 for ADJUST and 2 for COUNT. They fill rows 0, 1 and 2 of the grid in
        // that order.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into SPFldMst (SpFldId, SpFldNewId, SpFldDocId, "
                                     "SpFldDocType, SPFldName, SpFldValid) values "
                                     "(1, ?, 158, '1', 'WEIGHT', '3'), (2, ?, 158, '1', "
                                     "'ADJUST', '4'), (3, ?, 158, '1', 'COUNT', '2')"),
                      {s.intSelNewId, s.intSelNewId, s.intSelNewId});
        auto owned = openNote(p, QStringLiteral("frmGDNReturn"));
        DispatchNoteWindow* w = owned.get();
        ScriptedPrompter& prompter = p.data.prompter();
        beginNote(p, w);
        // One row for each defined field and no empty one after them, unlike the grid of products.
        QCOMPARE(w->fgExtra->rows(), 3);
        test::typeInCell(w->fgExtra, 0, 2, QStringLiteral("0.5"));
        QCOMPARE(w->fgExtra->text(0, 2), QStringLiteral("0.5"));
        // "1/2" reads as 1; a minus after the first key is dropped.
        test::typeInCell(w->fgExtra, 0, 2, QStringLiteral("1/2"));
        // The cell keeps the text as typed, not the number it is read as.
        QCOMPARE(w->fgExtra->text(0, 2), QStringLiteral("1/2"));
        test::typeInCell(w->fgExtra, 2, 2, QStringLiteral("5-"));
        QCOMPARE(w->fgExtra->text(2, 2), QStringLiteral("5"));
        QCOMPARE(prompter.texts(), QStringList());
        // ADJUST accepts a leading minus and a thousands comma, and keeps both in the cell.
        test::typeInCell(w->fgExtra, 1, 2, QStringLiteral("-1,200.50"));
        QCOMPARE(w->fgExtra->text(1, 2), QStringLiteral("-1,200.50"));
        // COUNT takes the minus as a first key, so the value is refused only when the entry ends.
        // The cell then goes back to the 5 it held before.
        test::typeInCell(w->fgExtra, 2, 2, QStringLiteral("-5"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Value less than zero is not allowded.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validaiton Message")});
        QCOMPARE(w->fgExtra->text(2, 2), QStringLiteral("5"));
    }
};

}  // namespace dispatch_note_screen_test

using dispatch_note_screen_test::DispatchNoteScreenTest;
// The class declares Q_OBJECT inside a source file, so its moc output has to be included here,
// after the class is complete.
HALCYRA_SCREEN_TEST(DispatchNoteScreenTest)
#include "dispatch_note_screen_test.moc"
