// The receipt-note window offscreen: opened as the menu opens it, a note
// typed line by line and cancelled, the party by name and code, the
// rejection window's own settings, a linked note shown and edited for its
// rates, and the consumed note a link definition keeps from editing.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "accounts/account_screen.h"
#include "company_fixture.h"
#include "core/passwords.h"
#include "core/query.h"
#include "grid_typing.h"
#include "inventory/goods_note_screen.h"
#include "platform/prompter.h"

using namespace hal;
using namespace hal::inventory;

namespace {

// A supplier under the sundry creditors, a product of two decimals and a
// note of each kind of the rejection window's series.
void prepareGoods(test::SelectedCompany& p) {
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

long long addNote(test::SelectedCompany& p, long long spId, int docId, const char* pref,
                  const char* stts) {
    Session& s = *p.session;
    test::execRow(s.cnDat,
                  QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, "
                                 "DocDate, SttsId, Act1Id) values (?, ?, ?, ?, ?, 1, '2023-05-02', "
                                 "?, 100)"),
                  {spId, docId, s.intSelNewId, s.intSelOldId, QString::fromLatin1(pref),
                   QString::fromLatin1(stts)});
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
    auto w = std::make_unique<GoodsNoteWindow>(*p.session, *goodsNoteKind(125));
    if (kind == 125) {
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

QPushButton* button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

}  // namespace

class GoodsNoteScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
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
        for (QWidget* c : w->findChildren<QWidget*>())
            if (!c->objectName().isEmpty() && c->isEnabled() &&
                (qobject_cast<QPushButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                 qobject_cast<QDateEdit*>(c) || qobject_cast<QComboBox*>(c)) &&
                c->isVisibleTo(w) && !c->objectName().startsWith(QLatin1String("qt_")))
                enabled << c->objectName();
        enabled.sort();
        QCOMPARE(enabled.join(QLatin1Char(',')),
                 QStringLiteral("CmdCancel,CmdClose,CmdNew,CmdSearch,TxtDocNo,TxtDocPrefix,"
                                "cmdDown,cmdUp"));

        ScriptedPrompter& prompter = p.data.prompter();
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{kGrnQuestion});
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->frame()->mode(), DocMode::New);

        w->TxtParty->setText(QStringLiteral("s1"));
        Q_EMIT w->TxtParty->editingFinished();
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("STEEL SUPPLIERS"));

        EntryGrid* g = w->Fg();
        const GoodsNoteColumns& c = w->kind().col;
        prompter.clear();
        test::typeInCell(g, 0, c.code, QStringLiteral("SB1"));
        QCOMPARE(g->text(0, c.name), QStringLiteral("STEEL BOLT"));
        QCOMPARE(g->text(0, c.unit), QStringLiteral("NOS"));
        QCOMPARE(g->text(0, c.rate), QStringLiteral("0.00"));
        QCOMPARE(g->rows(), 2);
        test::typeInCell(g, 0, c.challan, QStringLiteral("10"));
        test::typeInCell(g, 0, c.received, QStringLiteral("10"));
        test::typeInCell(g, 0, c.accepted, QStringLiteral("8"));
        QCOMPARE(g->text(0, c.accepted), QStringLiteral("8.00"));
        QCOMPARE(g->text(0, c.rejected), QStringLiteral("2.00"));
        QCOMPARE(prompter.texts(), QStringList());

        // A product code not on file keeps the editor open with its message.
        test::typeInCell(g, 1, c.code, QStringLiteral("ZZ"));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no product with this code!")});
        g->closeEditor();

        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(g->text(0, c.code), QString());
        QCOMPARE(
            GetSqlNumber(prompter, p.session->cnDat, QStringLiteral("Select count(*) from SP")),
            0.0);
    }

    // The party by name and code among the accounts a receipt note takes; a
    // name of another group is offered to the account master as a creditor.
    void partyByNameAndCode() {
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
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
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmActMst*>(top)) master = m;
        QVERIFY(master);
        QCOMPARE(master->txtActName->text(), QStringLiteral("INTEREST RECEIVED"));
        QCOMPARE(master->cmbGrp->currentData().toLongLong(), 5LL);

        prompter.clear();
        w->TxtParty->setText(QStringLiteral("zz9"));
        Q_EMIT w->TxtParty->editingFinished();
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no party with this code.")});
    }

    void rejectionWindowReadsItsOwnKind() {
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
        test::execRow(s.cnSet,
                      QStringLiteral("Insert into DocSet (DocSetId, NewId, LocId, DocId, Set1) "
                                     "values (1, ?, 0, 199, '2')"),
                      {s.intSelNewId});
        auto owned = openAsMenu(p, 199);
        GoodsNoteWindow* w = owned.get();
        QCOMPARE(w->windowTitle(), QStringLiteral("GRN - Rejection"));
        QCOMPARE(w->kind().docId, 199);
        QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("RJ"));
        QCOMPARE(w->fgExtra->rows(), 1);
        QCOMPARE(w->fgExtra->text(0, 1), QStringLiteral("Inspector"));
        const GoodsNoteColumns& c = w->kind().col;
        QVERIFY(w->Fg()->isColumnHidden(c.rate));
        QVERIFY(w->Fg()->isColumnHidden(c.amount));

        // Another window of the menu is a window of its own.
        auto otherOwned = openAsMenu(p, 125);
        GoodsNoteWindow* other = otherOwned.get();
        QCOMPARE(other->TxtDocPrefix->text(), QStringLiteral("NR"));
        QVERIFY(!other->Fg()->isColumnHidden(c.rate));
    }

    // A note saved from the keyboard, shown again by its number, corrected
    // for its rates when made from a link, and deleted.
    void noteSavedShownAndDeleted() {
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into PackMst (TypeId, PackType) values (2, 'BOX')"));
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into SPFldMst (SPFldId, SpFldNewId, SPFldDocType, "
                                     "SpFldDocId, SPFldName, SpFldValid) values (1, ?, '1', 125, "
                                     "'Weight', '3')"),
                      {s.intSelNewId});
        auto owned = openAsMenu(p, 125);
        GoodsNoteWindow* w = owned.get();
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.answer(MsgAnswer::Yes);
        w->TxtDocPrefix->setText(QStringLiteral("GR"));
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        prompter.clear();
        QTest::mouseClick(button(w, "CmdLink"), Qt::LeftButton);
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
        QTest::keyClick(w->fgExtra, Qt::Key_Return);
        QVERIFY(!w->fgExtra->hasFocus());

        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList());
        QVERIFY(w->blnSaved());
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(GetSqlText(prompter, s.cnDat,
                            QStringLiteral("Select PackCode from SPDet where SrNo = 1")),
                 QStringLiteral("B%1%2").arg(s.intSelOldId).arg(1));

        // The number typed into its box shows the note.
        prompter.clear();
        w->TxtDocNo->setFocus();
        w->TxtDocNo->selectAll();
        QTest::keyClicks(w->TxtDocNo, QStringLiteral("1"));
        QTest::keyClick(w->TxtDocNo, Qt::Key_Return);
        test::settle();
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->fgExtra->text(0, 2), QStringLiteral("25"));
        QCOMPARE(g->text(0, c.accepted), QStringLiteral("10.00"));

        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdDelete"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Are you sure to delete the GRN?")});
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(GetSqlNumber(prompter, s.cnDat, QStringLiteral("Select count(*) from SP")), 0.0);
    }

    void linkedNoteEditedForItsRatesOnly() {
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
        QCOMPARE(w->Fg()->text(0, c.amount), QStringLiteral("100.00"));

        ScriptedPrompter& prompter = p.data.prompter();
        prompter.clear();
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QVERIFY(w->blnRateOnly());
        QCOMPARE(prompter.texts().size(), 1);
        QVERIFY(prompter.texts().first().endsWith(
            QStringLiteral("Instead you can only change the rates")));
        QVERIFY(!w->TxtParty->isEnabled());
        EntryGrid* g = w->Fg();
        test::typeInCell(g, 0, c.rate, QStringLiteral("15"));
        QCOMPARE(g->text(0, c.rate), QStringLiteral("15.00"));
        QCOMPARE(g->text(0, c.amount), QStringLiteral("120.00"));
        g->setFocus();
        g->placeCursor(0, c.challan);
        QTest::keyClicks(g, QStringLiteral("5"));
        QVERIFY(!g->editor());
        QCOMPARE(g->text(0, c.challan), QStringLiteral("10.00"));

        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(GetSqlNumber(prompter, s.cnDat, QStringLiteral("Select Rate from SPDet")), 15.0);
    }

    void consumedNoteFollowsItsLinkDefinition() {
        test::SelectedCompany p;
        prepareGoods(p);
        Session& s = *p.session;
        QVERIFY(SetEditDeletePassword(s.cnSys, s.intSelNewId, "Del123"));
        addNote(p, 1, 125, "GR", "1");
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, NewId, OldId, AgQDefId, "
                                     "DocType, TrnId) values (1, ?, ?, 1, '1', 1)"),
                      {s.intSelNewId, s.intSelOldId});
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

        test::execRow(s.cnMst, QStringLiteral("Update AgQDef set BaseEdit = '1'"));
        prompter.clear();
        prompter.answerText(QStringLiteral("Del123"));
        QTest::mouseClick(button(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
        QVERIFY(!w->DTPDate->isEnabled());
        QVERIFY(!w->TxtParty->isEnabled());
        QVERIFY(w->txtRmk->isEnabled());
    }
};

QTEST_MAIN(GoodsNoteScreenTest)
#include "goods_note_screen_test.moc"
