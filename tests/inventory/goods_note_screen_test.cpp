// The receipt-note window offscreen: opened as the menu opens it, a note
// typed line by line and cancelled, the party by name and code, the
// rejection window's own settings, a linked note shown and edited for its
// rates, and the consumed note a link definition keeps from editing.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "accounts/account_screen.h"
#include "company_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "inventory/goods_note_screen.h"
#include "links/link_pickers_screen.h"
#include "links/link_reports_screen.h"
#include "platform/doc_search_screen.h"
#include "platform/prompter.h"
#include "platform/qt_prompter.h"
#include "screen_test_main.h"
#include "security/passwords.h"

using namespace hal;
using namespace hal::inventory;

// A named namespace: the folder's screen tests compile in batches.
namespace goods_note_screen_test {

// A supplier under the sundry creditors, a product of two decimals and a
// note of each kind of the rejection window's series.
void prepareGoods(test::SelectedCompany& p) {
    // Group 5, product 1, unit 3 and account 100 are the ids the rest of the helpers and tests
    // refer to, so a change here must be followed there. The third character of PrdExt1 agrees
    // with the decimals the tests expect: '0020' for the bolt goes with "10.00", and the '003' and
    // '001' of prepareBill go with "3.750" and "100.0".
    Session& s = *p.session;
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                 "ActUsrCode1) values (100, ?, 0, 'STEEL SUPPLIERS', 5, 'S1')"),
                  {s.intSelNewId});
    test::execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) "
                                          "values (3, 'NUMBERS', 'NOS')"));
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, "
                                 "PrdExt1) values (1, ?, 'STEEL BOLT', 'SB1', 3, '0020')"),
                  {s.intSelNewId});
}

// Writes a note straight into the tables, past the window. spId is the key of both the header and
// its one line, so each call in a company needs another one. The number is fixed at 1: two notes
// of one kind and prefix share it until a test updates it. prepareGoods must have run, since the
// rows refer to account 100, product 1 and unit 3.
long long addNote(test::SelectedCompany& p, long long spId, int docId, const char* pref,
                  const char* stts) {
    Session& s = *p.session;
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, "
                                 "DocDate, SttsId, Act1Id) values (?, ?, ?, ?, ?, 1, '2023-05-02', "
                                 "?, 100)"),
                  {spId, docId, s.intSelNewId, s.intSelOldId, QString::fromLatin1(pref),
                   QString::fromLatin1(stts)});
    // Qty, Qty1, Qty2 and Qty3 are 10, 10, 2 and 8 at a rate of 12.5. The amount a window shows
    // for this line is taken from the 8: 8 x 12.5 = 100.00, not 125.00.
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Qty1, Qty2, "
                                 "Qty3, UnitId, Rate) values (?, ?, 1, 1, 10, 10, 2, 8, 3, 12.5)"),
                  {spId, spId});
    return spId;
}

// The window as the menu opens it: a new one, its QC department member
// set, its kind assigned, its caption set and shown; the rejection window is
// given its kind after showing.
std::unique_ptr<GoodsNoteWindow> openAsMenu(test::SelectedCompany& p, int kind) {
    // The window starts as kind 125 whatever kind is asked for, and AssignId turns it into that
    // kind. Tests through this helper therefore also prove that the switch leaves nothing of 125
    // behind. The window holds on to the session of p, so the caller declares p first and the
    // returned pointer after it, which destroys the window before the company.
    auto w = std::make_unique<GoodsNoteWindow>(*p.session, *goodsNoteKind(125));
    if (kind == 125) {
        // The property is set before AssignId, the same order the quality-check test uses with the
        // value 1, so that the department is known by the time the kind is assigned.
        w->setProperty("intQCDept", 0);
        w->AssignId(125);
        w->setWindowTitle(QStringLiteral("GRN - Non Returnable"));
        w->show();
    } else {
        w->setWindowTitle(QStringLiteral("GRN - Rejection"));
        w->show();
        w->AssignId(kind);
    }
    test::settle();
    return w;
}

// Finds a button by its object name at any depth, to the letter: "CmdSave", "CmdsavePrint" and
// "cmdDocAdjRpt" differ in case. A name that does not exist gives null, which the callers use
// without a check, so a renamed button stops the test at the click.
QPushButton* button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The bill-of-material setting of the receipt for process (character 7).
// Starts a new note on the window (New, Yes to its question) with one line
// of SB1, 10 on the challan and 10 received.
void startNoteOfTenSB1(test::SelectedCompany& p, GoodsNoteWindow& w) {
    // Needs prepareGoods before it, for the code SB1, and a window not yet in a note. The Yes is
    // queued before the click because the question is asked while the click is being handled. The
    // accepted and rejected cells are left to the test, which types into them or checks the line
    // as it stands.
    w.show();
    test::settle();
    p.data.prompter().answer(MsgAnswer::Yes);
    QTest::mouseClick(button(&w, "CmdNew"), Qt::LeftButton);
    EntryGrid* g = w.Fg();
    const GoodsNoteColumns& c = w.kind().col;
    test::typeInCell(g, 0, c.code, QStringLiteral("SB1"));
    test::typeInCell(g, 0, c.challan, QStringLiteral("10"));
    test::typeInCell(g, 0, c.received, QStringLiteral("10"));
}

// Replaces the settings of kind 172 with six zeros and the given character, so '2' is stored as
// "0000002". The delete comes first because a test may call this several times in one company, and
// two rows for the same kind would leave it open which one is read. A window must be built after
// the call to be sure of seeing the new setting.
void setBillSetting(Session& s, char setting) {
    test::execRow(s.cnSet, QStringLiteral("Delete from DocSet where DocId = 172"));
    test::execRow(s.cnSet,
                  QStringLiteral("Insert into DocSet (DocSetId, NewId, LocId, DocId, Set1) "
                                 "values (7, ?, 0, 172, ?)"),
                  {s.intSelNewId, QStringLiteral("000000") + QLatin1Char(setting)});
}

// A frame (product 4) made of 40 steel bolts, 2.5 of paint and 250 of wire
// per 100, on a bill "BM3" whose lines are numbered 5, 7 and 9.
void prepareBill(test::SelectedCompany& p) {
    // Adds to what prepareGoods wrote: the bill takes in its product 1 and uses its unit 3. The
    // three new products carry 3, 0 and 1 as the third character of PrdExt1, so paint is shown
    // with three decimals and the frame with one.
    Session& s = *p.session;
    const QList<std::tuple<int, const char*, const char*>> products = {
        {2, "PAINT", "003"}, {3, "WIRE", "000"}, {4, "FRAME", "001"}};
    for (const auto& [id, name, ext] : products)
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, "
                                     "PrdUnit1Id, PrdExt1) values (?, ?, ?, ?, 3, ?)"),
                      {id, s.intSelNewId, QString::fromLatin1(name), QString::fromLatin1(name),
                       QString::fromLatin1(ext)});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into BOM1 (BOM1Id, NewId, LocId, DocPref, DocNo, DocDate, "
                                 "OPPrdId, OpQty) values (5, ?, 0, 'BM', 3, '2023-04-01', 4, 100)"),
                  {s.intSelNewId});
    // The quantities belong to the bill's output of 100, so for 150 frames the bolts become 40 x
    // 150 / 100 = 60. The serial numbers 5, 7 and 9 leave gaps on purpose of the checks: a grid
    // that numbered its own rows would show 1, 2 and 3 instead.
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, "
                                 "IPUnitId) values (1, 5, 5, 1, 40, 3), (2, 5, 7, 2, 2.5, 3), "
                                 "(3, 5, 9, 3, 250, 3)"));
}

// Ok on the bill-of-material search as soon as it shows.
void chooseTheBill() {
    // Must be called before the click that opens the search. That click does not return while the
    // modal window is open, so the zero timer fires inside the window's own event loop and presses
    // Ok there. No row is picked here, so the test relies on the row the search itself has
    // selected when it opens.
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
        QVERIFY(picker);
        QCOMPARE(picker->objectName(), QStringLiteral("frmSearchBOM"));
        picker->cmdOk->click();
    });
}

// Selecting the old text first makes the typed keys replace it; without that, "1" typed over "1"
// would read "11". Return is what makes the number box look the note up.
void typeInBox(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    test::settle();
}

// Typing into the box and leaving it by Tab.
void typeAndTab(QLineEdit* box, const QString& text) {
    // The window is activated first because Qt gives the keyboard focus to a widget of the active
    // window only. Without it, Tab would not make the box lose the focus, and the check on leaving
    // the box would not run.
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    test::settle();
}

// Each test builds its own SelectedCompany, so the tests share no data and can run alone or in
// another order. Windows are declared after the company and so go before it. A slot whose name
// ends in _data is called by QtTest to fill the table of rows for the test of the same name, which
// then runs once for each row.
class GoodsNoteScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Follows one note from the idle window through New and the typed line to Cancel. The count of
    // SP at the end is the point of it: neither New nor the cell entries may write anything to the
    // file before a save.
    void noteTypedFromTheMenuAndCancelled() {
        test::SelectedCompany p;
        prepareGoods(p);
        auto owned = openAsMenu(p, 125);
        GoodsNoteWindow* w = owned.get();
        QCOMPARE(w->objectName(), QStringLiteral("frmGRNNonRet"));
        QCOMPARE(w->windowTitle(), QStringLiteral("GRN - Non Returnable"));
        QCOMPARE(w->kind().docId, 125);
        QVERIFY(w->size().width() <= 1024 && w->size().height() <= 650);

        // Idle: only the number boxes and the commands to choose a note.
        QStringList enabled;
        // Collects the names of enabled buttons and entry boxes. Widgets without a name and those
        // starting with "qt_" are left out, because they are the inner parts Qt builds into its
        // own date and combo boxes. isVisibleTo asks whether the widget would show inside this
        // window, whatever the state of the desktop.
        for (QWidget* c : w->findChildren<QWidget*>())
            if (!c->objectName().isEmpty() && c->isEnabled() &&
                (qobject_cast<QPushButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                 qobject_cast<QDateEdit*>(c) || qobject_cast<QComboBox*>(c)) &&
                c->isVisibleTo(w) && !c->objectName().startsWith(QLatin1String("qt_")))
                enabled << c->objectName();
        // The sort goes by character code, capitals before small letters, which is why cmdDown and
        // cmdUp come last in the expected text, after TxtDocPrefix. A control newly enabled in the
        // idle window has to be put in at its place in that order.
        enabled.sort();
        QCOMPARE(enabled.join(QLatin1Char(',')),
                 QStringLiteral("CmdCancel,CmdClose,CmdNew,CmdSearch,TxtDocNo,TxtDocPrefix,"
                                "cmdDown,cmdUp"));

        ScriptedPrompter& prompter = p.data.prompter();
        // Clearing first leaves in texts() only what the New button asks. The queued answer has to
        // follow the clearing and come before the click.
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{kGrnQuestion});
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->frame()->mode(), DocMode::New);

        w->TxtParty->setText(QStringLiteral("s1"));
        // setText changes the box without the signal a user leaving it would cause, so
        // editingFinished is emitted by hand to run the party lookup. The code is typed as "s1"
        // and stored as 'S1': the lookup takes either case.
        Q_EMIT w->TxtParty->editingFinished();
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("STEEL SUPPLIERS"));

        EntryGrid* g = w->Fg();
        const GoodsNoteColumns& c = w->kind().col;
        prompter.clear();
        test::typeInCell(g, 0, c.code, QStringLiteral("SB1"));
        QCOMPARE(g->text(0, c.name), QStringLiteral("STEEL BOLT"));
        QCOMPARE(g->text(0, c.unit), QStringLiteral("NOS"));
        QCOMPARE(g->text(0, c.rate), QStringLiteral("0.00"));
        // One line is filled and the grid has added the empty line for the next product, so a note
        // of one product has two rows. Other tests count in the same way: filled lines plus one.
        QCOMPARE(g->rows(), 2);
        test::typeInCell(g, 0, c.challan, QStringLiteral("10"));
        test::typeInCell(g, 0, c.received, QStringLiteral("10"));
        // The accepted quantity drives the rejected one: of 10 received, 8 accepted leave 10 - 8 =
        // 2.00 rejected without a message.
        test::typeInCell(g, 0, c.accepted, QStringLiteral("8"));
        QCOMPARE(g->text(0, c.accepted), QStringLiteral("8.00"));
        QCOMPARE(g->text(0, c.rejected), QStringLiteral("2.00"));
        QCOMPARE(prompter.texts(), QStringList());

        // A product code not on file keeps the editor open with its message.
        test::typeInCell(g, 1, c.code, QStringLiteral("ZZ"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no product with this code!")});
        // The refused code leaves its editor open. It is closed here so that Cancel is pressed on
        // a grid at rest and no second message about the code can mix in.
        g->closeEditor();

        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // Cancel also empties the grid. An empty cell and the null QString() compare as equal in
        // Qt, which the later checks on emptied cells use as well.
        QCOMPARE(g->text(0, c.code), QString());
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(p.session->cnDat,
                                                   QStringLiteral("Select count(*) from SP"), {},
                                                   told);
                           }),
                 0.0);
    }

    // The party by name and code among the accounts a receipt note takes; a
    // name of another group is offered to the account master as a creditor.
    void partyByNameAndCode() {
        // Three cases in turn: a name the note accepts, a name on file that it does not accept,
        // and a code that is not on file. The first fills the party's code in silence; the second
        // leads to the account master when answered with Yes; the third only gives its message.
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        // The two groups differ in ActGrpType, and that decides the outcome: the account in the
        // 'EMPY' group is taken as a party, the one in the 'INCO' group is treated as if no party
        // had that name.
        test::execRow(s.cnMst, QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, "
                                              "ActGrpName, ActGrpType) values (50, 0, 0, "
                                              "'Staff', 'EMPY'), (51, 0, 0, 'Income', 'INCO')"));
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                     "ActUsrCode1) values (101, ?, 0, 'RAMESH KUMAR', 50, 'E1'), "
                                     "(102, ?, 0, 'Interest Received', 51, 'I1')"),
                      {s.intSelNewId, s.intSelNewId});
        auto owned = openAsMenu(p, 125);
        GoodsNoteWindow* w = owned.get();
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);

        prompter.clear();
        w->CboParty->setCurrentText(QStringLiteral("ramesh kumar"));
        // The combo box is editable, so the signal that a typed name is finished comes from its
        // inner line edit, and setting the text does not send it.
        Q_EMIT w->CboParty->lineEdit()->editingFinished();
        QCOMPARE(prompter.texts(), QStringList());
        QCOMPARE(w->TxtParty->text(), QStringLiteral("E1"));

        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        w->CboParty->setCurrentText(QStringLiteral("Interest Received"));
        Q_EMIT w->CboParty->lineEdit()->editingFinished();
        test::settle();
        // The name's check asks once more when the focus leaves for the master.
        QCOMPARE(prompter.texts().value(0),
                 QStringLiteral("There is no party with this name.\n Do you want to add new one?"));
        frmActMst* master = nullptr;
        // The master is a window of its own and not a child of the note, so it is looked for among
        // the application's top-level windows.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmActMst*>(top)) master = m;
        QVERIFY(master);
        // The master opens with the typed name in capitals and with group 5 preset, the same group
        // prepareGoods gives its supplier.
        QCOMPARE(master->txtActName->text(), QStringLiteral("INTEREST RECEIVED"));
        QCOMPARE(master->cmbGrp->currentData().toLongLong(), 5LL);

        prompter.clear();
        w->TxtParty->setText(QStringLiteral("zz9"));
        Q_EMIT w->TxtParty->editingFinished();
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no party with this code.")});
    }

    void rejectionWindowReadsItsOwnKind() {
        // One note of each kind with a prefix of its own gives the test a way to see which kind
        // the window has read: RJ belongs to 199, NR to 125. The extra field and the settings row
        // are written for 199 alone.
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        addNote(p, 1, 125, "NR", "1");
        addNote(p, 2, 199, "RJ", "1");
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SPFldDocType, "
                                     "SpFldDocId, SPFldName, SpFldValid) values (1, ?, '1', 199, "
                                     "'Inspector', '0')"),
                      {s.intSelNewId});
        // The first character '2' of Set1 is what hides the rate and amount columns of this kind.
        // The row is for DocId 199, so the window of kind 125 opened further down still shows its
        // rates.
        test::execRow(s.cnSet,
                      QStringLiteral("Insert into DocSet (DocSetId, NewId, LocId, DocId, Set1) "
                                     "values (1, ?, 0, 199, '2')"),
                      {s.intSelNewId});
        auto owned = openAsMenu(p, 199);
        GoodsNoteWindow* w = owned.get();
        QCOMPARE(w->windowTitle(), QStringLiteral("GRN - Rejection"));
        QCOMPARE(w->kind().docId, 199);
        QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("RJ"));
        // Column 1 of the extra grid holds the field's name and column 2 the value the clerk
        // enters. Unlike the lines grid it has no spare empty row: one field defined, one row.
        QCOMPARE(w->fgExtra->rows(), 1);
        QCOMPARE(w->fgExtra->text(0, 1), QStringLiteral("Inspector"));
        const GoodsNoteColumns& c = w->kind().col;
        QVERIFY(w->Fg()->isColumnHidden(c.rate));
        QVERIFY(w->Fg()->isColumnHidden(c.amount));

        // Another window of the menu is a window of its own.
        auto otherOwned = openAsMenu(p, 125);
        GoodsNoteWindow* other = otherOwned.get();
        // Both windows are open at this point, so a prefix or a column setting kept in common by
        // the two would show up here as RJ or as a hidden rate.
        QCOMPARE(other->TxtDocPrefix->text(), QStringLiteral("NR"));
        QVERIFY(!other->Fg()->isColumnHidden(c.rate));
    }

    // A note saved from the keyboard, shown again by its number, corrected
    // for its rates when made from a link, and deleted.
    void noteSavedShownAndDeleted() {
        // One note goes through its whole life in a single window: typed, refused, saved, called
        // up, searched, deleted. Each stage leaves the mode the next one needs, so the order of
        // the steps cannot be changed freely.
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into PackMst (TypeId, PackType) values (2, 'BOX')"));
        // The field's SpFldValid is '3', under which the value must be above zero. The checks
        // below meet this rule twice, at the cell and at the save. Fields made with '0' in other
        // tests are there only to be listed.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SPFldDocType, "
                                     "SpFldDocId, SPFldName, SpFldValid) values (1, ?, '1', 125, "
                                     "'Weight', '3')"),
                      {s.intSelNewId});
        auto owned = openAsMenu(p, 125);
        GoodsNoteWindow* w = owned.get();
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        // The prefix is set while the window is still idle and before New. The company has no
        // notes yet, so the note made here gets number 1, the number typed further down.
        w->TxtDocPrefix->setText(QStringLiteral("GR"));
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        prompter.clear();
        QTest::mouseClick(button(w, "CmdLink"), Qt::LeftButton);
        // A link needs a party to look under, so the button stops at this message while the party
        // is empty. The party is filled in only afterwards for that reason.
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Select name of Party.")});
        w->TxtParty->setText(QStringLiteral("s1"));
        Q_EMIT w->TxtParty->editingFinished();
        EntryGrid* g = w->Fg();
        const GoodsNoteColumns& c = w->kind().col;
        test::typeInCell(g, 0, c.code, QStringLiteral("SB1"));
        test::typeInCell(g, 0, c.method, QStringLiteral("BOX"));
        test::typeInCell(g, 0, c.challan, QStringLiteral("10"));
        test::typeInCell(g, 0, c.received, QStringLiteral("10"));
        test::typeInCell(g, 0, c.accepted, QStringLiteral("10"));

        // The extra field refuses what its code refuses, and the save does too.
        prompter.clear();
        test::typeInCell(w->fgExtra, 0, 2, QStringLiteral("0"));
        QCOMPARE(prompter.texts(),
                 QStringList{
                     QStringLiteral("Value less than or equal to zero or blank is not allowded.")});
        // The refused entry is dropped, so the field is still without a valid value. The save
        // below must notice that for itself, and does so with a text that differs from the one the
        // cell gives.
        w->fgExtra->closeEditor();
        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(
            prompter.texts(),
            QStringList{QStringLiteral("Value can not be Less than or equal to zero or blank.")});
        QVERIFY(!w->blnSaved());
        test::typeInCell(w->fgExtra, 0, 2, QStringLiteral("25"));
        QCOMPARE(w->fgExtra->text(0, 2), QStringLiteral("25"));
        // Enter on the grid itself moves on.
        w->fgExtra->setFocus();
        // No editor is open on the extra grid here, so Return goes to the grid itself and has to
        // take the focus out of it.
        QTest::keyClick(w->fgExtra, Qt::Key_Return);
        QVERIFY(!w->fgExtra->hasFocus());

        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList());
        QVERIFY(w->blnSaved());
        // After a save the window is idle again and no longer in the note, which is why the note
        // has to be called up by its number before the next checks.
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // The packing method is typed as a name but saved as a code: "B", the session's old id and
        // the TypeId. TypeId here is 2 for 'BOX', while the number that ends the expected text is
        // given as 1, so the text must not be built from TypeId when it is changed.
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   s.cnDat,
                                   QStringLiteral("Select PackCode from SPDet where SrNo = 1"), {},
                                   told);
                           }),
                 QStringLiteral("B%1%2").arg(s.intSelOldId).arg(1));

        // The number typed into its box shows the note.
        prompter.clear();
        // The number is typed with real keys because this box is used from the keyboard. The
        // values checked next come from the saved rows, as the window left the note when it was
        // saved.
        w->TxtDocNo->setFocus();
        w->TxtDocNo->selectAll();
        QTest::keyClicks(w->TxtDocNo, QStringLiteral("1"));
        QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
        test::settle();
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->fgExtra->text(0, 2), QStringLiteral("25"));
        QCOMPARE(g->text(0, c.accepted), QStringLiteral("10.00"));

        // A search left by Cancel shows the note again as it now stands.
        test::execRow(s.cnDat, QStringLiteral("Update SP Set DocRmk = 'CHECKED'"));
        // The remark was changed in the table behind the window's back, so seeing 'CHECKED'
        // afterwards proves that the note was read again and not just left on the screen. The
        // handler is armed before the click, because the search has to be cancelled while that
        // click is still being handled.
        test::whenShown<frmSearchDoc>([](frmSearchDoc* d) { d->cmdCancel->click(); });
        QTest::mouseClick(button(w, "CmdSearch"), Qt::LeftButton);
        test::settle();
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->txtRmk->text(), QStringLiteral("CHECKED"));
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));

        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdDelete"), Qt::LeftButton);
        // With the Yes already queued, this is the one message of the deletion. The count that
        // follows reads the whole table, which works because the company holds no other note.
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Are you sure to delete the GRN?")});
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(
                                   s.cnDat, QStringLiteral("Select count(*) from SP"), {}, told);
                           }),
                 0.0);
    }

    void linkedNoteEditedForItsRatesOnly() {
        // The note is stored with SttsId '2', and the window then adds "(Linked)" to its caption.
        // Such a note can be opened for editing, but only its rates may change: the test checks
        // that the rate is written and that the other cells and boxes stay closed.
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        QVERIFY(SetEditDeletePassword(s.cnSys, s.intSelNewId, "Del123"));
        addNote(p, 1, 125, "GR", "2");
        auto owned = openAsMenu(p, 125);
        GoodsNoteWindow* w = owned.get();
        w->showNote(1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Non Returnable GRN   (Linked)"));
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("STEEL SUPPLIERS"));
        const GoodsNoteColumns& c = w->kind().col;
        // The amount goes by the accepted 8 of the stored line: 8 x 12.5 = 100.00.
        QCOMPARE(w->Fg()->text(0, c.amount), QStringLiteral("100.00"));

        ScriptedPrompter& prompter = p.data.prompter();
        prompter.clear();
        // The text is queued for the password the Edit button asks for. The messages recorded
        // after the click come to one, the notice about the rates.
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QVERIFY(w->blnRateOnly());
        // Save alone writes the rates.
        QVERIFY(button(w, "CmdSave")->isEnabled());
        QVERIFY(!button(w, "CmdsavePrint")->isEnabled());
        QVERIFY(!w->fgExtra->isEnabled());
        QCOMPARE(prompter.texts().size(), 1);
        QVERIFY(prompter.texts().first().endsWith(
            QStringLiteral("Instead you can only change the rates")));
        QVERIFY(!w->TxtParty->isEnabled());
        EntryGrid* g = w->Fg();
        test::typeInCell(g, 0, c.rate, QStringLiteral("15"));
        QCOMPARE(g->text(0, c.rate), QStringLiteral("15.00"));
        // The amount follows the new rate at once, again on the accepted quantity: 8 x 15 =
        // 120.00.
        QCOMPARE(g->text(0, c.amount), QStringLiteral("120.00"));
        g->setFocus();
        g->placeCursor(0, c.challan);
        QTest::keyClicks(g, QStringLiteral("5"));
        // Keys on a locked cell must not even open an editor, and the stored 10.00 stays. Checking
        // the text alone would not be enough, as an open editor leaves the cell's text unchanged
        // until it is finished.
        QVERIFY(!g->editor());
        QCOMPARE(g->text(0, c.challan), QStringLiteral("10.00"));

        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(
                                   s.cnDat, QStringLiteral("Select Rate from SPDet"), {}, told);
                           }),
                 15.0);
    }

    void consumedNoteFollowsItsLinkDefinition() {
        // The note's own status is '1', so the caption is not what limits it. The limit comes from
        // the LnkTrn2 row that names the note as TrnId 1 under link definition 1, and from the
        // BaseEdit value of that definition.
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        QVERIFY(SetEditDeletePassword(s.cnSys, s.intSelNewId, "Del123"));
        addNote(p, 1, 125, "GR", "1");
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, NewId, OldId, AgQDefId, "
                                     "DocType, TrnId) values (1, ?, ?, 1, '1', 1)"),
                      {s.intSelNewId, s.intSelOldId});
        // BaseEdit '2' forbids the edit altogether. The test later sets '1', which allows it with
        // the date and the party locked.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into AgQDef (AgQDefId, NewID, DocType1, DocId1, "
                                     "BaseEdit) values (1, ?, '1', 125, '2')"),
                      {s.intSelNewId});
        auto owned = openAsMenu(p, 125);
        GoodsNoteWindow* w = owned.get();
        w->showNote(1);
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.clear();
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral(
                     "In Link defination it is defined that it can not be Edited.")});
        QCOMPARE(w->frame()->mode(), DocMode::Showing);

        // The definition is changed while the note stays on the screen and is not shown again. The
        // second click must therefore read BaseEdit afresh; a value remembered from the first
        // click would refuse again.
        test::execRow(s.cnMst, QStringLiteral("Update AgQDef set BaseEdit = '1'"));
        prompter.clear();
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
        // The edit is open but partial: what identifies the note to its link, the date and the
        // party, stays locked, while the narration can be changed.
        QVERIFY(!w->DTPDate->isEnabled());
        QVERIFY(!w->TxtParty->isEnabled());
        QVERIFY(w->txtRmk->isEnabled());
    }
    void processWindowFollowsItsBillSetting() {
        // The three values are compared in new windows on one company, each built after its
        // setting is written. '0' shows neither the bill's header nor the columns of a product to
        // return, '1' shows the header only, and '2' the columns only.
        test::SelectedCompany p;
        prepareGoods(p);
        for (char setting : {'0', '1', '2'}) {
            setBillSetting(*p.session, setting);
            GoodsNoteWindow w(*p.session, *goodsNoteKind(172));
            w.show();
            test::settle();
            const QString trace = QStringLiteral("setting ") + QLatin1Char(setting);
            const bool header = setting == '1';
            // The trace text tells which of the three settings failed, since the same lines run
            // once for each. isVisibleTo asks about the widget's own place in the window, and
            // header is true for '1' alone.
            QVERIFY2(w.billHeader()->CmdBOM->isVisibleTo(&w) == header, qPrintable(trace));
            QVERIFY2(w.billHeader()->TxtBomNo->isVisibleTo(&w) == header, qPrintable(trace));
            QVERIFY2(w.billHeader()->TxtProduct->isVisibleTo(&w) == header, qPrintable(trace));
            QVERIFY2(w.billHeader()->TxtQty->isVisibleTo(&w) == header, qPrintable(trace));
            QCOMPARE(w.billHeader()->lblBom->text(), QStringLiteral("BOM No"));
            QCOMPARE(w.billHeader()->lblQty->text(), QStringLiteral("Quantity"));
            QCOMPARE(w.billHeader()->CmdBOM->text(), QStringLiteral(".."));
            const GoodsNoteColumns& c = w.kind().col;
            for (int col : {c.returnName, c.returnQty, c.returnRate})
                QVERIFY2(w.Fg()->isColumnHidden(col) == (setting != '2'), qPrintable(trace));
            QVERIFY(!w.frame()->button(DocCommand::Save)->isHidden());
        }
    }

    // From the menu's window: a bill chosen, its quantity changed, the note
    // saved and shown again.
    void noteForProcessMadeToABill() {
        // The setting '1' must be written before the window is made. The test then follows the
        // bill from its search into the lines, through changes of its quantity, and into the saved
        // header and back.
        test::SelectedCompany p;
        prepareGoods(p);
        prepareBill(p);
        Session& s = *p.session;
        setBillSetting(s, '1');
        std::unique_ptr<QWidget> owned;
        // Takes the window from the list the menu is built from, by its name there. If the name is
        // missing, owned stays empty, the cast below gives null and QVERIFY ends the test before
        // the window is used.
        for (const auto& [name, make] : goodsNoteScreenMakers())
            if (name == QLatin1String("FrmGRNProcess")) owned.reset(make(s));
        auto* w = qobject_cast<GoodsNoteWindow*>(owned.get());
        QVERIFY(w);
        w->show();
        test::settle();
        QCOMPARE(w->windowTitle(), QStringLiteral("GRN For Process"));
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        w->TxtParty->setText(QStringLiteral("s1"));
        Q_EMIT w->TxtParty->editingFinished();
        QVERIFY(button(w, "CmdLink")->isEnabled());

        // Tab leads from the narration to the bill's button and quantity,
        // then to the lines.
        QApplication::setActiveWindow(w);
        // The window is made active first: QApplication::focusWidget() is null without an active
        // window, and Tab would have nowhere to go. The casts in the list only bring the three
        // widget types to one, as the loop needs.
        w->txtRmk->setFocus(Qt::TabFocusReason);
        for (QWidget* next :
             {static_cast<QWidget*>(w->billHeader()->CmdBOM),
              static_cast<QWidget*>(w->billHeader()->TxtQty), static_cast<QWidget*>(w->Fg())}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }

        prompter.clear();
        // Armed before the click, because the click opens the modal search and does not return
        // until that is closed.
        chooseTheBill();
        QTest::mouseClick(w->billHeader()->CmdBOM, Qt::LeftButton);
        test::settle();
        QCOMPARE(w->billHeader()->TxtBomNo->text(), QStringLiteral("BM3"));
        QCOMPARE(w->billHeader()->TxtProduct->text(), QStringLiteral("FRAME"));
        // The bill's output quantity 100 is shown with one decimal, as the output product FRAME
        // has it. A line's quantities follow the decimals of the product on that line instead.
        QCOMPARE(w->billHeader()->TxtQty->text(), QStringLiteral("100.0"));
        // A note is filled either from a bill or from a link: once a bill is chosen the Link
        // button is off, although it was on a moment before with the same party.
        QVERIFY(!button(w, "CmdLink")->isEnabled());
        QCOMPARE(w->focusWidget(), w->billHeader()->TxtQty);
        EntryGrid* g = w->Fg();
        const GoodsNoteColumns& c = w->kind().col;
        QCOMPARE(g->rows(), 4);
        // Column 0 shows the bill's own serial numbers. Row 0 reads 5 and row 2 reads 9, where a
        // plain count would give 1 and 3.
        QCOMPARE(g->text(0, 0), QStringLiteral("5"));
        QCOMPARE(g->text(2, 0), QStringLiteral("9"));
        QCOMPARE(g->text(0, c.name), QStringLiteral("STEEL BOLT"));
        // At the bill's own quantity of 100 the line is 40 x 100 / 100. It is proposed as fully
        // accepted, with nothing rejected.
        QCOMPARE(g->text(0, c.challan), QStringLiteral("40.00"));
        QCOMPARE(g->text(0, c.accepted), QStringLiteral("40.00"));
        QCOMPARE(g->text(0, c.rejected), QStringLiteral("0.00"));

        // The bill's products stay: a key on the code or name opens nothing
        // and Delete asks nothing, while the quantities still take keys.
        for (int column : {c.code, c.name}) {
            // Both ways of changing the product are tried on each of the two columns. The list of
            // messages is still empty after Delete, so the key is ignored before any question, not
            // answered with No.
            g->setFocus();
            g->placeCursor(0, column);
            QTest::keyClicks(g, QStringLiteral("W"));
            QVERIFY(!g->editor());
            QTest::keyClick(g, Qt::Key_Delete);
            QCOMPARE(prompter.texts(), QStringList());
            QCOMPARE(g->rows(), 4);
            QCOMPARE(g->text(0, c.name), QStringLiteral("STEEL BOLT"));
        }
        g->placeCursor(0, c.received);
        QTest::keyClicks(g, QStringLiteral("3"));
        QVERIFY(g->editor());
        // The editor is closed without Return, so the typed 3 is dropped and the received quantity
        // stays at 40.00. The check after the change to 150 depends on that.
        g->closeEditor();

        typeAndTab(w->billHeader()->TxtQty, QStringLiteral("0"));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Quantity can not be zero.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validation Message")});
        // The refusal puts the focus back into the box, so the clerk cannot reach the lines with a
        // zero quantity.
        QCOMPARE(w->focusWidget(), w->billHeader()->TxtQty);
        // Left again as it stands, by Tab: refused again.
        prompter.clear();
        // The box has not been changed since the refusal. The check must run on leaving it and not
        // only on a change of text, or a second Tab would let the zero through.
        QTest::keyClick(w->billHeader()->TxtQty, Qt::Key_Tab);
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Quantity can not be zero.")});
        QCOMPARE(w->focusWidget(), w->billHeader()->TxtQty);
        prompter.clear();
        // Decimals beyond the output product's are rounded off, and the
        // lines follow the quantity shown: 150.6 x 40 / 100, not 150.55.
        typeAndTab(w->billHeader()->TxtQty, QStringLiteral("150.55"));
        QCOMPARE(w->billHeader()->TxtQty->text(), QStringLiteral("150.6"));
        // The rounding comes before the lines are worked out: 150.55 becomes 150.6, and 150.6 x 40
        // / 100 = 60.24. From the typed figure it would be 60.22.
        QCOMPARE(g->text(0, c.challan), QStringLiteral("60.24"));
        typeAndTab(w->billHeader()->TxtQty, QStringLiteral("150"));
        QCOMPARE(w->billHeader()->TxtQty->text(), QStringLiteral("150.0"));
        QCOMPARE(g->text(0, c.challan), QStringLiteral("60.00"));
        QCOMPARE(g->text(0, c.received), QStringLiteral("40.00"));  // not above 60: kept
        // Each line is scaled from the bill and not from what the line showed before: 2.5 x 150 /
        // 100 = 3.75, written with the paint's three decimals.
        QCOMPARE(g->text(1, c.challan), QStringLiteral("3.750"));

        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList());
        QVERIFY(w->blnSaved());
        // The bill is kept in the note's header: the quantity in AmtRct, the bill's id 5 in
        // File1Id and the output product's id 4 in Act2Id. The window needs these three to show
        // the bill again.
        QCOMPARE(
            shownRead(prompter,
                      [&](WriteResult& told) {
                          return GetSqlText(
                              s.cnDat,
                              QStringLiteral("Select AmtRct || '/' || File1Id || '/' || Act2Id "
                                             "from SP"),
                              {}, told);
                      }),
            QStringLiteral("150.0/5/4"));

        // Calling the note up proves that the bill's number, its product, the quantity and the
        // serial numbers 5 to 9 survive the save. 9 on the third line again rules out a plain row
        // count.
        typeInBox(w->TxtDocNo, QStringLiteral("1"));
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->billHeader()->TxtBomNo->text(), QStringLiteral("BM3"));
        QCOMPARE(w->billHeader()->TxtProduct->text(), QStringLiteral("FRAME"));
        QCOMPARE(w->billHeader()->TxtQty->text(), QStringLiteral("150.0"));
        QCOMPARE(g->text(2, 0), QStringLiteral("9"));
        QCOMPARE(g->text(0, c.challan), QStringLiteral("60.00"));
    }

    // Under the setting of a product to return, a product received proposes
    // the output of the newest bill that takes it in on the note's date.
    void productToReturnFromTheNewestBill() {
        // Three bills take in the bolt: one of 2023-04-01, one of 2023-04-10 and one of
        // 2024-03-01. For a note of 2023-05-02 the second must be chosen, which the product and
        // its quantity both show.
        test::SelectedCompany p;
        prepareGoods(p);
        prepareBill(p);
        Session& s = *p.session;
        setBillSetting(s, '2');
        // A newer bill makes 100 frames of 250 bolts; one after the note
        // does not count.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into BOM1 (BOM1Id, NewId, LocId, DocPref, DocNo, "
                                     "DocDate, OPPrdId, OpQty) values (2, ?, 0, 'BM', 4, "
                                     "'2023-04-10', 4, 100), (9, ?, 0, 'BM', 5, '2024-03-01', 3, "
                                     "1)"),
                      {s.intSelNewId, s.intSelNewId});
        // The newer bill has the lower id, 2 against 5, so a choice by id would take the wrong
        // one. It would show too: 100 frames of 250 bolts are 100 / 250 = 0.4 a bolt, while the
        // older bill gives 100 / 40 = 2.5. The late bill 9 makes wire and would propose WIRE.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, "
                                     "IPUnitId) values (4, 2, 1, 1, 250, 3), (5, 9, 1, 1, 1, 3)"));
        // Grease goes into no bill.
        test::execRow(
            s.cnMst,
            QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, "
                           "PrdUnit1Id, PrdExt1) values (6, ?, 'GREASE', 'G1', 3, '002')"),
            {s.intSelNewId});
        GoodsNoteWindow w(s, *goodsNoteKind(172));
        w.show();
        test::settle();
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(&w, "CmdNew"), Qt::LeftButton);
        // The date has to be set before the product is typed, because the proposal is made as the
        // product is taken and goes by the note's date.
        w.DTPDate->setDate(QDate(2023, 5, 2));
        EntryGrid* g = w.Fg();
        const GoodsNoteColumns& c = w.kind().col;
        test::typeInCell(g, 0, c.name, QStringLiteral("STEEL BOLT"));
        QCOMPARE(g->text(0, c.returnName), QStringLiteral("FRAME"));
        // No quantity has been entered yet, so this is the output for one bolt, 0.4, with four
        // decimals.
        QCOMPARE(g->text(0, c.returnQty), QStringLiteral("0.4000"));
        test::typeInCell(g, 0, c.challan, QStringLiteral("50"));
        test::typeInCell(g, 0, c.received, QStringLiteral("50"));
        test::typeInCell(g, 0, c.rejected, QStringLiteral("0"));
        // The quantity to return follows the line: 50 received, none rejected, so 50 x 0.4 = 20.
        QCOMPARE(g->text(0, c.returnQty), QStringLiteral("20.0000"));

        // A product no bill takes in gets none, and the save asks for one.
        test::typeInCell(g, 1, c.name, QStringLiteral("GREASE"));
        QCOMPARE(g->text(1, c.returnName), QString());
        test::typeInCell(g, 1, c.challan, QStringLiteral("2"));
        test::typeInCell(g, 1, c.received, QStringLiteral("2"));
        test::typeInCell(g, 1, c.accepted, QStringLiteral("2"));
        w.TxtParty->setText(QStringLiteral("s1"));
        Q_EMIT w.TxtParty->editingFinished();
        prompter.clear();
        QTest::mouseClick(button(&w, "CmdSave"), Qt::LeftButton);
        // Only GREASE is named: the first line has its product to return from the bill. The
        // carriage return inside the text is part of the message and must match too.
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral(
                                       "As per your settings the product to return must be "
                                       "entered.\rPlease enter product to return for GREASE")});
        QVERIFY(!w.blnSaved());
    }

    // The quality-check department enters no new note: a number not on
    // file is refused with its message before any question, and the box is
    // emptied.
    void qualityCheckDepartmentRefusesANewNoteBeforeAsking() {
        // The order of events is what counts here: the refusal has to come before the question.
        // That is why a Yes is left waiting; if the question were asked first, the window would
        // end up in a new note and the last check would fail.
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        // A settings row of this company is deleted before the new one is put in, so that the
        // window can read no other Set1 than '001'.
        test::execRow(s.cnSet, QStringLiteral("Delete from SysSet where NewId = ?"),
                      {s.intSelNewId});
        test::execRow(s.cnSet,
                      QStringLiteral("Insert into SysSet (SysSetId, NewId, LocId, Set1) values "
                                     "(1, ?, 0, '001')"),
                      {s.intSelNewId});
        GoodsNoteWindow w(s, *goodsNoteKind(125));
        // The property goes in before AssignId, as the menu does it with 0, so the window knows
        // its department before it takes its kind.
        w.setProperty("intQCDept", 1);
        w.AssignId(125);
        w.show();
        test::settle();
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);  // were a question asked, it would add the note
        // No note has been stored, so the number 7 cannot be found. The message and the emptied
        // box must be the whole reaction.
        typeInBox(w.TxtDocNo, QStringLiteral("7"));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("New Record Cannot be Entered")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Information Message")});
        QCOMPARE(prompter.shown()[0].icon, MsgIcon::Information);
        QCOMPARE(w.TxtDocNo->text(), QString());
        QVERIFY(w.frame()->mode() != DocMode::New);
    }

    // "Are you sure to delete the product?" preselects No: Enter on it keeps
    // the line. The window's messages are real message boxes here, each
    // answered with Enter.
    void enterOnTheDeleteQuestionKeepsTheLine() {
        // Real message boxes are needed because the scripted prompter gives an answer directly and
        // has no preselected button to test. Enter presses the box's default button, so the result
        // shows which button that is.
        test::SelectedCompany p;
        prepareGoods(p);
        QtPrompter boxes;
        setAppPrompter(&boxes);
        QStringList asked;
        QTimer enter;
        // The box blocks the line that raised it, so a timer running in the box's event loop has
        // to close it. Every tick looks for an open message box, notes its text and presses
        // Return. The text is recorded first, since the key closes the box.
        QObject::connect(&enter, &QTimer::timeout, [&asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked << box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        enter.start(20);
        auto owned = openAsMenu(p, 125);
        GoodsNoteWindow* w = owned.get();
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        QCOMPARE(asked, QStringList{kGrnQuestion});
        // Enter on the New question means Yes, and the note starts. The same key on the delete
        // question below must mean No, so the two together show that the preselected button
        // depends on the question.
        QCOMPARE(w->frame()->mode(), DocMode::New);
        EntryGrid* g = w->Fg();
        const GoodsNoteColumns& c = w->kind().col;
        test::typeInCell(g, 0, c.code, QStringLiteral("SB1"));
        QCOMPARE(g->text(0, c.name), QStringLiteral("STEEL BOLT"));

        asked.clear();
        g->setFocus();
        g->placeCursor(0, c.code);
        QTest::keyClick(g, Qt::Key_Delete);
        test::settle();
        QCOMPARE(asked, QStringList{QStringLiteral("Are you sure to delete the product?")});
        QCOMPARE(g->text(0, c.name), QStringLiteral("STEEL BOLT"));
        QCOMPARE(g->text(0, c.code), QStringLiteral("SB1"));
        // The timer stops only after the last box: a box raised later would wait for good. The
        // scripted prompter is put back before the local boxes object goes, as the application
        // would otherwise keep a pointer to it, and before the window is destroyed, so that
        // anything said on closing goes to the script.
        enter.stop();
        setAppPrompter(&p.data.prompter());
        owned.reset();
    }

    void returnNoteShownLinkedAndCancelled() {
        // The stored status '2' marks the note as linked, and the caption says so only as long as
        // the note is on the screen: Cancel must take the suffix off again.
        test::SelectedCompany p;
        prepareGoods(p);
        addNote(p, 1, 126, "RT", "2");
        GoodsNoteWindow w(*p.session, *goodsNoteKind(126));
        w.show();
        test::settle();
        w.showNote(1);
        QCOMPARE(w.windowTitle(), QStringLiteral("Returnable GRN   (Linked)"));
        QCOMPARE(w.TxtParty->text(), QStringLiteral("S1"));
        QTest::mouseClick(button(&w, "CmdCancel"), Qt::LeftButton);
        QCOMPARE(w.windowTitle(), QStringLiteral("Returnable GRN"));
    }

    // Lines loaded from a sales order's offer: the receipts for process and
    // their returns leave the clerk on the lines, the others on the order
    // number.
    void linkLoadLeavesTheFocusWhereEachNoteSays_data() {
        // QtTest wants the columns before the first row, and QFETCH finds them by these names. The
        // four kinds cover both outcomes twice.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("onTheLines");
        QTest::newRow("non-returnable") << 125 << false;
        QTest::newRow("for process") << 172 << true;
        QTest::newRow("process return") << 126 << true;
        QTest::newRow("resale") << 127 << false;
    }
    void linkLoadLeavesTheFocusWhereEachNoteSays() {
        QFETCH(int, kind);
        QFETCH(bool, onTheLines);
        // Builds by hand the offer a saved sales order leaves behind, then takes it into a new
        // note of the given kind. The rows hang together by id: LnkNew2 belongs to LnkNew1, which
        // names link definition 5 and order 10. A changed id breaks the chain, and the search
        // would have nothing to offer.
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        // The definition leads from document type '2', id 1, to type '1' and the kind under test,
        // so the same order is offered to whichever receipt note the row asks for.
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, "
                                     "DocId1, DocType2, DocId2) values (5, ?, 'SO TO GRN', '2', "
                                     "1, '1', ?)"),
                      {s.intSelNewId, kind});
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, "
                                     "DocId, DocDate, ActId) values (10, 'SO', 4, ?, ?, 1, "
                                     "'2023-04-20', 100)"),
                      {s.intSelNewId, s.intSelOldId});
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, "
                                     "DocType, TrnId, DocId, DocPref, DocNo, DocDate, ActId) "
                                     "values (1, ?, ?, 5, '2', 10, 1, 'SO', 4, '2023-04-20', 100)"),
                      {s.intSelNewId, s.intSelOldId});
        // One line of 5 at 40, amount 200, for the product 1 of prepareGoods. It becomes the
        // single filled line of the note.
        test::execRow(s.cnDat, QStringLiteral("Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, "
                                              "PrdId, Qty, Rate, Amt) values (1, 1, 1, 1, 5, 40, "
                                              "200)"));
        GoodsNoteWindow w(s, *goodsNoteKind(kind));
        w.show();
        test::settle();
        QApplication::setActiveWindow(&w);
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(&w, "CmdNew"), Qt::LeftButton);
        // A date of the year, as the date box left gives it: the quantity-only
        // notes start on today, which may lie outside the company's year.
        w.DTPDate->setDate(QDate(2023, 4, 25));
        w.TxtParty->setText(QStringLiteral("s1"));
        Q_EMIT w.TxtParty->editingFinished();
        // Link opens two windows in turn, the search of offers and then the choice of products.
        // Both handlers are armed before the click, because the click goes on through both of
        // them. The party must be entered beforehand: the offer belongs to account 100.
        test::whenShown<frmSearchLink>([](frmSearchLink* search) {
            search->lvwDoc->setCurrentItem(search->lvwDoc->topLevelItem(0));
            search->cmdOk->click();
        });
        test::whenShown<frmPrdOrdSel>([](frmPrdOrdSel* picker) {
            picker->chkSelectAll->setChecked(true);
            picker->cmdDone->click();
        });
        prompter.clear();
        QTest::mouseClick(button(&w, "CmdLink"), Qt::LeftButton);
        test::settle();
        // The messages themselves are given as the reason of a failure, joined into one line, so
        // an unexpected refusal can be read from the test's output.
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(QLatin1Char('|'))));
        QCOMPARE(w.windowTitle(), w.kind().shownCaption + QStringLiteral("  (Linked)"));
        QCOMPARE(w.Fg()->rows(), 2);
        // The link fixes the date, so the test sets it earlier, before the link is made.
        QVERIFY(!w.DTPDate->isEnabled());
        // Where the focus lies in the window, active or not.
        QWidget* focus = w.focusWidget();
        QVERIFY(focus);
        // An open cell editor is a child of the grid and would hold the focus in its place, so the
        // grid and the widgets inside it count alike as being on the lines.
        const bool inLines = focus == w.Fg() || w.Fg()->isAncestorOf(focus);
        QCOMPARE(inLines, onTheLines);
        if (!onTheLines) QCOMPARE(focus, static_cast<QWidget*>(w.TxtOrderNo));
    }

    // The rejection note asks the report for the non-returnable kind; a
    // second click while the report is open brings that report forward in
    // the main window, still on the first number.
    void adjustmentReportReusedAndBroughtForward() {
        // Uses a main window's area, as the report is opened as a subwindow beside the note. Both
        // notes are of the rejection kind, yet the report must be given 125 as its document id.
        test::SelectedCompany p;
        prepareGoods(p);
        addNote(p, 2, 199, "RJ", "1");
        addNote(p, 3, 199, "RJ", "1");
        // addNote numbers both notes 1. The second becomes number 2, so that "RJ1" and "RJ2" tell
        // the report's first request from the second.
        test::execRow(p.session->cnDat, QStringLiteral("Update SP set DocNo = 2 where SPId = 3"));
        QMdiArea area;
        area.resize(1400, 900);
        area.show();
        // A plain pointer is right here: addSubWindow hands the window over to the area, which
        // destroys it. The area is declared after the company and so goes first.
        auto* w = new GoodsNoteWindow(*p.session, *goodsNoteKind(125));
        w->AssignId(199);
        QMdiSubWindow* note = area.addSubWindow(w);
        note->show();
        test::settle();
        w->showNote(2);
        button(w, "cmdDocAdjRpt")->click();
        test::settle();
        const QList<RptDocAdj23*> reports = area.findChildren<RptDocAdj23*>();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0]->intDecide, 2);
        QCOMPARE(reports[0]->intLocDocId, 125);
        QCOMPARE(reports[0]->strDocNo, QStringLiteral("RJ1"));

        // The note is brought to the front again, so the report lies behind it when the button is
        // pressed. Without this the check on the active subwindow could pass although nothing was
        // brought forward.
        area.setActiveSubWindow(note);
        w->showNote(3);
        button(w, "cmdDocAdjRpt")->click();
        test::settle();
        QCOMPARE(area.findChildren<RptDocAdj23*>().size(), 1);
        QVERIFY(area.activeSubWindow());
        // Same report object, now in front, still with RJ1 although note RJ2 is on the screen: the
        // second click only activates the window and does not load the other note.
        QCOMPARE(area.activeSubWindow()->widget(), reports[0]);
        QCOMPARE(reports[0]->strDocNo, QStringLiteral("RJ1"));
    }

    // Enter on the last column a clerk types into goes to the code of the
    // next line, past the shown columns after it (the pack code, the second
    // unit, the product to return). The accepted quantity sends the
    // non-returnable and return notes back to the line's code, the receipt
    // for process on to its rate (or, rates hidden, to the next line).
    void enterOnTheLastTypedColumnStartsTheNextLine_data() {
        // The numbers in the rows are grid columns written out, with 1 for the code, so a change
        // in the column layout of a kind has to be carried over here. rowEnd is the last column
        // typed into and afterAccepted the place the cursor takes once the accepted quantity is
        // entered.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("docSet");  // of the kind: rates and bill setting
        QTest::addColumn<int>("rowEnd");
        QTest::addColumn<QPoint>("afterAccepted");  // (column, row)
        QTest::addColumn<bool>("nameLeaves");       // Enter on the empty line's name
        QTest::newRow("non-returnable") << 125 << QString() << 16 << QPoint(1, 0) << false;
        QTest::newRow("process return") << 126 << QString() << 8 << QPoint(1, 0) << false;
        // The seventh character '2' asks for a product to return in both of these rows. In the
        // second the first character is '2' as well and hides the rates: the line then ends at
        // column 7 instead of 9, and the accepted quantity leads straight to the next line's code,
        // (1, 1), instead of to the rate at (8, 0).
        QTest::newRow("for process, product to return")
            << 172 << QStringLiteral("0000002") << 9 << QPoint(8, 0) << true;
        QTest::newRow("for process, rates hidden")
            << 172 << QStringLiteral("2000002") << 7 << QPoint(1, 1) << true;
    }
    void enterOnTheLastTypedColumnStartsTheNextLine() {
        QFETCH(int, kind);
        QFETCH(QString, docSet);
        QFETCH(int, rowEnd);
        QFETCH(QPoint, afterAccepted);
        QFETCH(bool, nameLeaves);
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        // An empty docSet means the kind runs without a settings row of its own, which differs
        // from a row of zeros only in that nothing is stored.
        if (!docSet.isEmpty())
            test::execRow(s.cnSet,
                          QStringLiteral("Insert into DocSet (DocSetId, NewId, LocId, DocId, Set1) "
                                         "values (7, ?, 0, ?, ?)"),
                          {s.intSelNewId, kind, docSet});
        GoodsNoteWindow w(s, *goodsNoteKind(kind));
        w.show();
        test::settle();
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button(&w, "CmdNew"), Qt::LeftButton);
        EntryGrid* g = w.Fg();
        const GoodsNoteColumns& c = w.kind().col;
        test::typeInCell(g, 0, c.code, QStringLiteral("SB1"));
        // The accepted quantity must be typed last. The checks on the cursor just below measure
        // where its Enter leads, and another entry after it would move the cursor on.
        for (int column : {c.challan, c.received, c.accepted})
            test::typeInCell(g, 0, column, QStringLiteral("10"));
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->text(0, c.accepted), QStringLiteral("10.00"));
        QCOMPARE(g->currentIndex().row(), afterAccepted.y());
        QCOMPARE(g->currentIndex().column(), afterAccepted.x());
        g->placeCursor(0, rowEnd);
        QTest::keyClick(g, Qt::Key_Return);
        test::settle();
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), c.code);
        // The receipt for process leaves its lines by Enter on the name of
        // the line without a product; the other notes walk on to its next cell.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        g->setFocus();
        g->placeCursor(1, c.name);
        QTest::keyClick(g, Qt::Key_Return);
        test::settle();
        // Row 1 is the line without a product. When the note leaves its lines, the focus is on
        // something other than the grid; otherwise the cursor has gone one cell to the right of
        // the name.
        QCOMPARE(QApplication::focusWidget() != g, nameLeaves);
        if (!nameLeaves) QCOMPARE(g->currentIndex().column(), c.name + 1);
    }

    // Enter on an emptied editor runs the column's rule and leaves the
    // cursor where it was, on the quantity, the unit and the code alike; the
    // non-returnable note empties the quantity, the others keep it.
    void enterOnAnEmptiedEditorKeepsTheCursor_data() {
        // receivedAfter is what the cell shows once its emptied editor has been accepted: nothing
        // for kind 125, the former 10.00 for the others.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("receivedAfter");
        QTest::newRow("non-returnable") << 125 << QString();
        QTest::newRow("process return") << 126 << QStringLiteral("10.00");
        QTest::newRow("for process") << 172 << QStringLiteral("10.00");
        QTest::newRow("resale, quantities only") << 127 << QStringLiteral("10.00");
    }
    void enterOnAnEmptiedEditorKeepsTheCursor() {
        QFETCH(int, kind);
        QFETCH(QString, receivedAfter);
        test::SelectedCompany p;
        prepareGoods(p);
        GoodsNoteWindow w(*p.session, *goodsNoteKind(kind));
        startNoteOfTenSB1(p, w);
        EntryGrid* g = w.Fg();
        const GoodsNoteColumns& c = w.kind().col;
        p.data.prompter().clear();
        // Gives the cursor as (column, row), the order QPoint has for x and y, so the expected
        // points below read the same way.
        auto cursor = [g] { return QPoint(g->currentIndex().column(), g->currentIndex().row()); };

        test::typeInCell(g, 0, c.received, QString());
        QCOMPARE(cursor(), QPoint(c.received, 0));
        QCOMPARE(g->text(0, c.received), receivedAfter);

        g->setFocus();
        g->placeCursor(0, c.unit);
        // Space opens the editor without typing a character into it. The unit's editor is a combo
        // box and not a line edit, so it is emptied by setEditText and finished by hand.
        QTest::keyClick(g, Qt::Key_Space);
        auto* unit = qobject_cast<QComboBox*>(g->editor());
        QVERIFY(unit);
        unit->setEditText(QString());
        QTest::keyClick(unit, Qt::Key_Return);
        test::settle();
        QCOMPARE(cursor(), QPoint(c.unit, 0));
        // Emptying the unit's name has to clear the hidden id as well. If the id stayed, the line
        // would still carry a unit that nobody can see.
        QCOMPARE(g->text(0, c.unitId), QString());

        test::typeInCell(g, 1, c.code, QString());
        QCOMPARE(cursor(), QPoint(c.code, 1));
        // The entry line is not a filled line, so emptying its code must neither remove it nor add
        // another.
        QCOMPARE(g->rows(), 2);
        QCOMPARE(p.data.prompter().texts(), QStringList());
    }

    // An emptied editor runs its column's rule on the value 0: an emptied
    // rejection takes the received quantity in (the non-returnable note then
    // empties the cell itself), an emptied rate on the note for process is 0
    // and so is its amount.
    void anEmptiedEditorRunsItsColumnsRule_data() {
        // rejectedAfter is what the rejected cell shows after it was emptied. The accepted
        // quantity becomes 10.00 in each of the three kinds.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("rejectedAfter");
        QTest::newRow("non-returnable") << 125 << QString();
        QTest::newRow("for process") << 172 << QStringLiteral("0.00");
        QTest::newRow("process return") << 126 << QStringLiteral("0.00");
    }
    void anEmptiedEditorRunsItsColumnsRule() {
        QFETCH(int, kind);
        QFETCH(QString, rejectedAfter);
        test::SelectedCompany p;
        prepareGoods(p);
        GoodsNoteWindow w(*p.session, *goodsNoteKind(kind));
        startNoteOfTenSB1(p, w);
        EntryGrid* g = w.Fg();
        const GoodsNoteColumns& c = w.kind().col;
        test::typeInCell(g, 0, c.rejected, QStringLiteral("2"));
        // The rule works from either side: 2 rejected of 10 received make 8.00 accepted, as 8
        // accepted make 2.00 rejected in the first test.
        QCOMPARE(g->text(0, c.accepted), QStringLiteral("8.00"));
        p.data.prompter().clear();

        test::typeInCell(g, 0, c.rejected, QString());
        QCOMPARE(g->text(0, c.rejected), rejectedAfter);
        // The empty entry counts as 0, so the accepted quantity is 10 - 0 = 10.00. A rule that was
        // skipped for empty text would leave the 8.00.
        QCOMPARE(g->text(0, c.accepted), QStringLiteral("10.00"));
        if (kind == 172) {
            test::typeInCell(g, 0, c.rate, QStringLiteral("5"));
            // 10 accepted x 5 = 50.00. The amount has to be above zero first, or the 0.00 after
            // emptying the rate would prove nothing.
            QCOMPARE(g->text(0, c.amount), QStringLiteral("50.00"));
            test::typeInCell(g, 0, c.rate, QString());
            QCOMPARE(g->text(0, c.rate), QStringLiteral("0.00"));
            QCOMPARE(g->text(0, c.amount), QStringLiteral("0.00"));
        }
        QCOMPARE(p.data.prompter().texts(), QStringList());
    }

    // Tab out of the lines checks the line the cursor is on: a product
    // without its accepted quantity keeps the focus in the grid (and the
    // cursor on its line); once its quantities match it may be left.
    void leavingTheLinesChecksTheLine_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("non-returnable") << 125;
        QTest::newRow("resale, quantities only") << 127;
        QTest::newRow("on loan, quantities only") << 167;
    }
    void leavingTheLinesChecksTheLine() {
        QFETCH(int, kind);
        test::SelectedCompany p;
        prepareGoods(p);
        // Only the non-returnable window goes through the menu's steps; the other kinds are built
        // directly with their own kind.
        auto owned = kind == 125
                         ? openAsMenu(p, 125)
                         : std::make_unique<GoodsNoteWindow>(*p.session, *goodsNoteKind(kind));
        GoodsNoteWindow* w = owned.get();
        w->show();
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        EntryGrid* g = w->Fg();
        const GoodsNoteColumns& c = w->kind().col;
        test::typeInCell(g, 0, c.code, QStringLiteral("SB1"));
        test::typeInCell(g, 0, c.challan, QStringLiteral("10"));
        prompter.clear();
        // Tab must really be able to move the focus out of the grid. In a window that is not
        // active the focus would not be on the grid to begin with, and the check below would mean
        // nothing.
        QVERIFY(QTest::qWaitForWindowActive(w));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Tab);
        test::settle();
        // The line has its challan quantity but neither a received nor an accepted one, which is
        // the unfinished state the check is there to catch.
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Accepted Quantity should not be zero.")});
        QCOMPARE(QApplication::focusWidget(), g);
        // Sent back from the next line, the cursor keeps the column it went to.
        prompter.clear();
        g->placeCursor(0, c.challan);
        // The index is set directly, as a click on another line would do it. The same check runs
        // and sends the cursor back to row 0, but in the column it was heading for, the code, and
        // not in the challan column it came from.
        g->setCurrentIndex(g->model()->index(1, c.code));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Accepted Quantity should not be zero.")});
        QCOMPARE(g->currentIndex().row(), 0);
        QCOMPARE(g->currentIndex().column(), c.code);
        test::typeInCell(g, 0, c.received, QStringLiteral("10"));
        test::typeInCell(g, 0, c.accepted, QStringLiteral("10"));
        prompter.clear();
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Tab);
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{});
        // With 10 received and 10 accepted the line is complete, and the same key now leaves the
        // grid without a message.
        QVERIFY(QApplication::focusWidget() != g);
    }

    // An extra field's value refused by its code keeps the editor open; a
    // value taken leaves the cursor on it.
    void extraFieldValueTakenInPlace() {
        // Two fields are defined so that a cursor staying on the first can be told from one that
        // has moved down: with a single row both would look the same.
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        for (int i = 1; i <= 2; ++i)
            test::execRow(s.cnMst,
                          QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SPFldDocType, "
                                         "SpFldDocId, SPFldName, SpFldValid) values (?, ?, '1', "
                                         "126, ?, '3')"),
                          {i, s.intSelNewId, QStringLiteral("F%1").arg(i)});
        GoodsNoteWindow w(s, *goodsNoteKind(126));
        w.show();
        test::settle();
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(&w, "CmdNew"), Qt::LeftButton);
        prompter.clear();
        EntryGrid* g = w.fgExtra;
        g->setFocus();
        g->placeCursor(0, 2);
        QTest::keyClicks(g, QStringLiteral("0"));
        QVERIFY(g->editor());
        QTest::keyClick(g->editor(), Qt::Key_Return);
        QCOMPARE(prompter.texts(),
                 QStringList{
                     QStringLiteral("Value less than or equal to zero or blank is not allowded.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validaiton Message")});
        // The refused value stays in the open editor for correction. The next key proves it: the 5
        // is added to the 0 that is still there, and the field then holds "05" just as typed,
        // above zero and not rewritten as a number.
        QVERIFY(g->editor());
        QTest::keyClicks(g->editor(), QStringLiteral("5"));
        QTest::keyClick(g->editor(), Qt::Key_Return);
        test::settle();
        QVERIFY(!g->editor());
        QCOMPARE(g->text(0, 2), QStringLiteral("05"));
        QCOMPARE(g->currentIndex().row(), 0);
        QCOMPARE(g->currentIndex().column(), 2);
    }

    // Cancel makes the extra fields afresh: they show from the first field
    // however far the grid had been scrolled.
    void extraFieldsShowFromTheFirstAfterCancel() {
        // Eight fields are more than the grid can show at once, which the test needs in order to
        // have something to scroll.
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        for (int i = 1; i <= 8; ++i)
            test::execRow(s.cnMst,
                          QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SPFldDocType, "
                                         "SpFldDocId, SPFldName, SpFldValid) values (?, ?, '1', "
                                         "125, ?, '0')"),
                          {i, s.intSelNewId, QStringLiteral("F%1").arg(i)});
        auto owned = openAsMenu(p, 125);
        GoodsNoteWindow* w = owned.get();
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        EntryGrid* g = w->fgExtra;
        g->setFocus();
        g->placeCursor(7, 2);
        test::settle();
        // rowAt(0) is the row at the top edge of the visible part. This check makes sure the grid
        // has scrolled; otherwise the same question after Cancel would give 0 without Cancel
        // having done anything.
        QVERIFY(g->rowAt(0) > 0);  // the first fields scrolled out of sight
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
        test::settle();
        QCOMPARE(g->rows(), 8);
        QCOMPARE(g->rowAt(0), 0);
    }

    // The header's captions, the bill's on the non-returnable window only.
    void headerCaptions_data() {
        // These three kinds also serve four other tests below, whose _data slots call this one. A
        // kind added here is run by those too and must suit their checks.
        QTest::addColumn<int>("kind");
        QTest::newRow("non-returnable") << 125;
        QTest::newRow("for process") << 172;
        QTest::newRow("process return") << 126;
    }
    void headerCaptions() {
        QFETCH(int, kind);
        test::SelectedCompany p;
        // The window is only built, neither shown nor filled, since the captions are set by the
        // time the constructor is done. That is also why no goods are prepared.
        GoodsNoteWindow w(*p.session, *goodsNoteKind(kind));
        QList<std::pair<const char*, const char*>> captions = {
            {"lblParty", "Party"},          {"lblDate", "Date"},      {"lblOrderNo", "Order No"},
            {"lblOrderDate", "Order Date"}, {"lblDCNo", "DC No."},    {"lblDCDate", "DC Date"},
            {"lblLRNo", "LR No."},          {"lblLRDate", "LR Date"}, {"lblVehNo", "Vehicle No."},
            {"lblTnpt", "Transport Name"},  {"lblRmk", "Narration"}};
        if (kind == 125)
            captions << std::pair{"lblBillNo", "Bill No."} << std::pair{"lblBillDate", "Bill Date"};
        for (const auto& [name, caption] : captions) {
            auto* label = w.findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY2(label, name);
            QCOMPARE(label->text(), QString::fromLatin1(caption));
        }
        // On the other kinds the label must not exist at all; one that is merely hidden would
        // still be found and fail this.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblBillNo")) != nullptr, kind == 125);
    }

    // A click into a free-text header box of a new note selects its whole
    // text, so that what is typed replaces it.
    void aClickIntoAHeaderBoxSelectsItsText_data() { headerCaptions_data(); }
    void aClickIntoAHeaderBoxSelectsItsText() {
        QFETCH(int, kind);
        test::SelectedCompany p;
        GoodsNoteWindow w(*p.session, *goodsNoteKind(kind));
        w.show();
        test::settle();
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button(&w, "CmdNew"), Qt::LeftButton);
        QCOMPARE(w.frame()->mode(), DocMode::New);
        for (QLineEdit* box :
             {w.TxtOrderNo, w.txtDCNo, w.txtLRNo, w.txtVehNo, w.txtTnpt, w.txtRmk}) {
            // Setting the text leaves nothing selected, so the selection found afterwards can only
            // come from the click. "AB12" is free text without meaning to the note.
            box->setText(QStringLiteral("AB12"));
            QTest::mouseClick(box, Qt::LeftButton);
            test::settle();
            QVERIFY2(box->hasFocus(), qPrintable(box->objectName()));
            QCOMPARE(box->selectedText(), QStringLiteral("AB12"));
        }
    }

    // The line editor writes from the left in the code column only: the
    // quantities and the remark are typed from the right.
    void theLineEditorTypesFromTheRightButInTheCode_data() {
        headerCaptions_data();
        // Adds one kind to the three that come from headerCaptions_data. The column is declared by
        // that call, so it has to come first.
        QTest::newRow("non-master, quantities only") << 169;
    }
    void theLineEditorTypesFromTheRightButInTheCode() {
        QFETCH(int, kind);
        test::SelectedCompany p;
        prepareGoods(p);
        GoodsNoteWindow w(*p.session, *goodsNoteKind(kind));
        startNoteOfTenSB1(p, w);
        EntryGrid* g = w.Fg();
        const GoodsNoteColumns& c = w.kind().col;
        test::typeInCell(g, 0, c.accepted, QStringLiteral("10"));
        QList<std::pair<int, Qt::Alignment>> columns = {{c.code, Qt::AlignLeft},
                                                        {c.challan, Qt::AlignRight}};
        // A negative column number means that the kind has no such column. The remark is left out
        // for those kinds, as asking the grid for it would fail.
        if (c.remarks >= 0) columns.append({c.remarks, Qt::AlignRight});
        for (const auto& [column, side] : columns) {
            g->setFocus();
            g->placeCursor(0, column);
            QTest::keyClick(g, Qt::Key_Space);
            auto* box = qobject_cast<QLineEdit*>(g->editor());
            QVERIFY2(box, qPrintable(QString::number(column)));
            // The mask removes the vertical part of the alignment. Without it, a vertical centring
            // flag would make the comparison fail although the side is right.
            QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, side);
            g->closeEditor();
        }
    }

    // A product (and a product to return) taken by name shows the name as
    // typed. Enter on an emptied name keeps the cursor on it; the
    // non-returnable note's entry line, its name emptied, reads 0 in its
    // challan and received quantities; an emptied line above goes and
    // leaves the lines below as they were.
    void aProductByNameShowsTheNameTyped_data() { headerCaptions_data(); }
    void aProductByNameShowsTheNameTyped() {
        // The first part types names in a mix of capitals and small letters; the second empties
        // them again. Three rows are built up in between, because the emptied name has a different
        // effect on the entry line and on a filled line.
        QFETCH(int, kind);
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        // The setting is stored for kind 172 whichever kind is being tested. It gives the process
        // note its column for a product to return; the checks on that column are skipped where
        // returnName is negative.
        setBillSetting(s, '2');
        GoodsNoteWindow w(s, *goodsNoteKind(kind));
        w.show();
        test::settle();
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button(&w, "CmdNew"), Qt::LeftButton);
        EntryGrid* g = w.Fg();
        const GoodsNoteColumns& c = w.kind().col;
        // The first key opens the editor and its list. The list is hidden so that Return reaches
        // the text box and does not pick an entry, and setEditText then replaces the "s" with the
        // text to test.
        auto typeName = [g](int row, int column, const QString& typed) {
            g->setFocus();
            g->placeCursor(row, column);
            QTest::keyClicks(g, QStringLiteral("s"));
            auto* list = qobject_cast<QComboBox*>(g->editor());
            QVERIFY(list);
            list->hidePopup();
            list->setEditText(typed);
            QTest::keyClick(list, Qt::Key_Return);
            test::settle();
        };
        typeName(0, c.name, QStringLiteral("steel Bolt"));
        // The product is found whatever the case of the letters, as the code SB1 shows, but the
        // cell keeps the clerk's spelling and is not rewritten to STEEL BOLT.
        QCOMPARE(g->text(0, c.name), QStringLiteral("steel Bolt"));
        QCOMPARE(g->text(0, c.code), QStringLiteral("SB1"));
        QCOMPARE(g->rows(), 2);
        test::typeInCell(g, 0, c.challan, QStringLiteral("10"));
        if (c.returnName >= 0) {
            typeName(0, c.returnName, QStringLiteral("Steel bolt"));
            QCOMPARE(g->text(0, c.returnName), QStringLiteral("Steel bolt"));
            QCOMPARE(g->text(0, c.returnPrdId), QStringLiteral("1"));
        }
        test::typeInCell(g, 1, c.code, QStringLiteral("SB1"));
        test::typeInCell(g, 1, c.challan, QStringLiteral("7"));
        QCOMPARE(g->rows(), 3);

        auto emptyName = [g, &c](int row) {
            g->setFocus();
            g->placeCursor(row, c.name);
            QTest::keyClick(g, Qt::Key_Space);
            auto* list = qobject_cast<QComboBox*>(g->editor());
            QVERIFY(list);
            list->hidePopup();
            list->setEditText(QString());
            QTest::keyClick(list, Qt::Key_Return);
            test::settle();
        };
        auto cursor = [g] { return QPoint(g->currentIndex().column(), g->currentIndex().row()); };
        if (c.returnName >= 0) {
            typeName(0, c.returnName, QString());
            // The hidden id goes with the name, so the line no longer asks for a product to return
            // that its cell does not show.
            QCOMPARE(g->text(0, c.returnPrdId), QString());
            QCOMPARE(cursor(), QPoint(c.returnName, 0));
        }
        emptyName(2);
        QCOMPARE(cursor(), QPoint(c.name, 2));
        const QString zero = kind == 125 ? QStringLiteral("0") : QString();
        // The 0 of the non-returnable note is the bare "0" and not "0.00", as the line has no
        // product to give it decimals. On the other kinds the two cells stay empty.
        QCOMPARE(g->text(2, c.challan), zero);
        QCOMPARE(g->text(2, c.received), zero);
        emptyName(0);
        QCOMPARE(cursor(), QPoint(c.name, 0));
        // Three rows become two: the first line is removed, the line with 7 moves up to row 0 and
        // the entry line to row 1, with its quantities as they were before.
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->text(0, c.challan), QStringLiteral("7.00"));
        QCOMPARE(g->text(1, c.challan), zero);
    }

    // Every receipt note writes its lines, and types them, in Verdana.
    void lineGridWritesInVerdana_data() { headerCaptions_data(); }
    void lineGridWritesInVerdana() {
        QFETCH(int, kind);
        test::SelectedCompany p;
        prepareGoods(p);
        GoodsNoteWindow w(*p.session, *goodsNoteKind(kind));
        w.show();
        test::settle();
        // family() returns the name the font was asked for and not the one the system found, so
        // the test also holds on a machine without Verdana.
        QCOMPARE(w.Fg()->font().family(), QStringLiteral("Verdana"));
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(button(&w, "CmdNew"), Qt::LeftButton);
        test::settle();
        EntryGrid* g = w.Fg();
        g->placeCursor(0, w.kind().col.code);
        QTest::keyClick(g, Qt::Key_Space);
        test::settle();
        QVERIFY(g->editor());
        // The editor is a widget of its own and is checked separately, so that the text does not
        // change its look when a cell is opened for typing.
        QCOMPARE(g->editor()->font().family(), QStringLiteral("Verdana"));
    }
};

}  // namespace goods_note_screen_test

using goods_note_screen_test::GoodsNoteScreenTest;
// The macro takes the class by its plain name, which the using declaration above brings out of the
// namespace. The .moc file has to be included at the end because the Q_OBJECT class is defined in
// this source and not in a header; without it the class would not link.
HALCYRA_SCREEN_TEST(GoodsNoteScreenTest)
#include "goods_note_screen_test.moc"
