// The production window offscreen, opened as toolbar buttons 5 and 6 open
// it (made for the kind handed over): each kind keeps its caption and
// columns, and an issue typed from the keyboard is saved and found again by
// Search.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "company_fixture.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "grid_typing.h"
#include "inventory/production_screen.h"
#include "platform/control_kit.h"
#include "platform/doc_search_screen.h"
#include "platform/entry_grid.h"
#include "screen_test_main.h"

using namespace hal;
using namespace hal::production;

// A named namespace: the folder's screen tests compile in batches.
namespace production_screen_test {

// Seeds the unit, product and party that the other tests look up. The ids are fixed because the
// tests compare against them: product 1 in a line's PrdId cell, account 501 in the party box's
// tag. Product and party carry the selected company's NewId.
void prepare(test::SelectedCompany& p) {
    Session& s = *p.session;
    test::execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) "
                                          "values (3, 'NUMBERS', 'NOS')"));
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                 "values (1, ?, 'STEEL ROD', 'SR', 3)"),
                  {s.intSelNewId});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActMst (ActId, NewId, ActName, ActUsrCode1, "
                                 "ActGrpId) values (501, ?, 'ACME WORKS', 'AW', 4)"),
                  {s.intSelNewId});
}

// A new window of the kind, as the menu item or toolbar button makes it.
std::unique_ptr<frmIsuRecPdn> open(test::SelectedCompany& p, int kind) {
    // The caller owns the window. Each test declares its SelectedCompany before the window, so the
    // window is destroyed first, while the session it was made from still exists.
    auto w = std::make_unique<frmIsuRecPdn>(*p.session, kind);
    w->show();
    test::settle();
    return w;
}

// Finds a button by object name at any depth below the window. The match is case-sensitive and an
// unknown name gives null, so the mixed spellings (CmdNew, cmdClose, CmdsavePrint) must be kept
// exactly.
QPushButton* button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// A new document of the kind begun by New (its question answered Yes) with
// one line of five steel rods.
std::unique_ptr<frmIsuRecPdn> begunWithALine(test::SelectedCompany& p, int kind) {
    auto w = open(p, kind);
    // The answer has to be queued before the click: the click runs New's handler at once, and the
    // handler asks its question before it returns.
    p.data.prompter().answer(MsgAnswer::Yes);
    QTest::mouseClick(button(w.get(), "CmdNew"), Qt::LeftButton);
    test::settle();
    test::typeInCell(w->Fg(), 0, pcol::Name, QStringLiteral("STEEL ROD"));
    test::typeInCell(w->Fg(), 0, pcol::Qty, QStringLiteral("5"));
    return w;
}

// QtTest runs each private slot as a test of its own. The class has no fields, and each slot
// builds its own company and windows, so no slot depends on another having run.
class ProductionScreenTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Both windows are open at the same time, so a caption, heading or hidden column kept in
    // common instead of per window would show up as a mismatch here.
    void eachKindKeepsItsCaptionAndColumns() {
        test::SelectedCompany p;
        auto issueWindow = open(p, kIssueKind);
        auto receiptWindow = open(p, kReceiptKind);
        frmIsuRecPdn* issue = issueWindow.get();
        frmIsuRecPdn* receipt = receiptWindow.get();
        QCOMPARE(issue->windowTitle(), QStringLiteral("Issue To Production"));
        QCOMPARE(receipt->windowTitle(), QStringLiteral("Receive From Production"));
        // The texts are compared with their mnemonic marks: a single ampersand marks the access
        // key, and a doubled one, as in the save and print button, stands for a visible ampersand.
        const QList<QPair<const char*, QString>> commands = {
            {"CmdNew", QStringLiteral("&New")},
            {"CmdEdit", QStringLiteral("&Edit")},
            {"CmdSave", QStringLiteral("&Save")},
            {"CmdsavePrint", QStringLiteral(">>  S&ave && Print")},
            {"CmdDelete", QStringLiteral("&Delete")},
            {"CmdSearch", QStringLiteral("Sea&rch")},
            {"CmdCancel", QStringLiteral("&Cancel")},
            {"cmdClose", QStringLiteral("X  C&lose")},
            {"cmdPrint", QStringLiteral("&Print")},
            {"CmdPrintBarCode", QStringLiteral("Print Bar Code")},
        };
        for (frmIsuRecPdn* w : {issue, receipt})
            for (const auto& [name, caption] : commands) QCOMPARE(button(w, name)->text(), caption);
        auto heading = [](frmIsuRecPdn* w, int c) {
            return w->Fg()->model()->headerData(c, Qt::Horizontal).toString().trimmed();
        };
        QCOMPARE(heading(issue, pcol::Qty), QStringLiteral("Qty Issued"));
        QCOMPARE(heading(receipt, pcol::Qty), QStringLiteral("Qty Produced"));
        // The accepted quantity belongs to receipts only. An issue still has the column at the
        // same index, but hidden, so the pcol numbers hold for both kinds.
        QVERIFY(issue->Fg()->isColumnHidden(pcol::QtyOk));
        QVERIFY(!receipt->Fg()->isColumnHidden(pcol::QtyOk));
        for (int c : {pcol::QtyRej, pcol::QtyOk})
            QCOMPARE(receipt->Fg()->columnWidth(c), kit::twips(1500));
        // The number takes digits only.
        QTest::keyClicks(issue->TxtDocNo, QStringLiteral("a7"));
        QCOMPARE(issue->TxtDocNo->text(), QStringLiteral("7"));
        QCOMPARE(issue->kind().docId, kIssueKind);
        QCOMPARE(receipt->kind().docId, kReceiptKind);
    }

    void anIssueTypedIsSavedAndFoundAgain() {
        test::SelectedCompany p;
        prepare(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto window = open(p, kIssueKind);
        frmIsuRecPdn* w = window.get();
        // Drops whatever opening the window may have said, so that the comparison of texts below
        // sees the question of New and nothing else.
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Do you want to add new Document?")});
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        // The party box needs the focus first, because it is Tab leaving the box that looks the
        // typed code up. The lower-case "aw" finds the account stored as AW, and its id lands in
        // the box's tag property.
        w->TxtParty->setFocus();
        QTest::keyClicks(w->TxtParty, QStringLiteral("aw"));
        QTest::keyClick(w->TxtParty, Qt::Key_Tab);
        test::settle();
        QCOMPARE(w->TxtParty->property("tag").toString(), QStringLiteral("501"));
        test::typeInCell(w->Fg(), 0, pcol::Name, QStringLiteral("STEEL ROD"));
        QCOMPARE(w->lines().cell(1, pcol::PrdId), QStringLiteral("1"));
        test::typeInCell(w->Fg(), 0, pcol::Qty, QStringLiteral("5"));
        QCOMPARE(w->lines().cell(1, pcol::Qty), QStringLiteral("5"));
        prompter.clear();
        QTest::mouseClick(button(w, "CmdSave"), Qt::LeftButton);
        test::settle();
        QVERIFY2(w->blnSaved(), qPrintable(prompter.texts().join(QStringLiteral(" | "))));
        // Reads the id the save gave straight from the year's data. This test saves one issue
        // only, so the kind alone picks out the row.
        const long long spId = static_cast<long long>(shownRead(prompter, [&](WriteResult& st) {
            return GetSqlNumber(p.session->cnDat,
                                QStringLiteral("Select SPId from SP where DocId = 179"), {}, st);
        }));
        QVERIFY(spId > 0);
        // A saved document is let go by the window. With the id back at 0, the document shown
        // further down can only have come from Search.
        QCOMPARE(w->lngTrnId(), 0LL);
        // The picker is modal, so the click on Search does not return until it is closed. The
        // timer is therefore set before the click and fires inside the picker's own event loop.
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QCOMPARE(picker->lvwDoc->topLevelItemCount(), 1);
            // No row is selected beforehand: with a single document listed, OK takes that one.
            picker->cmdOk->click();
        });
        QTest::mouseClick(button(w, "CmdSearch"), Qt::LeftButton);
        test::settle();
        QCOMPARE(w->lngTrnId(), spId);
        QCOMPARE(w->lines().lineCount(), 1);
        QCOMPARE(w->lines().cell(1, pcol::Qty), QStringLiteral("5"));
        // The box was typed as "aw"; shown from the saved document it holds the code as the
        // account has it.
        QCOMPARE(w->TxtParty->text(), QStringLiteral("AW"));
        // A shown document offers its own commands, not New.
        for (const char* shown : {"CmdEdit", "CmdDelete", "cmdPrint", "CmdPrintBarCode"})
            QVERIFY2(button(w, shown)->isEnabled(), shown);
        QVERIFY(!button(w, "CmdNew")->isEnabled());
        QTest::mouseClick(button(w, "CmdCancel"), Qt::LeftButton);
        test::settle();
        QVERIFY(button(w, "CmdNew")->isEnabled());
    }

    // Where Enter in a cell's editor leaves the cursor: an emptied remark or
    // quantity stays where it is (the remark cleared, the quantity kept); the
    // code of a line already entered, whose product has no packing method,
    // adds a pack there and moves on to the name of the emptied row.
    void whereEnterInAnEditorLeavesTheCursor() {
        test::SelectedCompany p;
        prepare(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto window = begunWithALine(p, kIssueKind);
        frmIsuRecPdn* w = window.get();
        EntryGrid* g = w->Fg();
        // Gives the line a remark, so that the emptied remark case below has something to clear.
        test::typeInCell(g, 0, pcol::Remark, QStringLiteral("rush"));
        QCOMPARE(w->lines().cell(1, pcol::Remark), QStringLiteral("rush"));
        // row, column, rowAfter and columnAfter are grid positions counted from 0; cellRow is a
        // line number counted from 1.
        struct Case {
            const char* what;
            int row, column;
            QString typed;
            int rowAfter, columnAfter;
            int cellRow, cellColumn;
            QString cellAfter;
        };
        const QList<Case> cases = {
            {"emptied quantity", 0, pcol::Qty, {}, 0, pcol::Qty, 1, pcol::Qty, QStringLiteral("5")},
            {"emptied remark", 0, pcol::Remark, {}, 0, pcol::Remark, 1, pcol::Remark, {}},
            {"code of line 1", 1, pcol::Code, QStringLiteral("sr"), 1, pcol::Name, 1, pcol::Pack,
             QStringLiteral("1")},
        };
        for (const Case& c : cases) {
            prompter.clear();
            test::typeInCell(g, c.row, c.column, c.typed);
            // An editor that is gone and one that is merely hidden both count as closed.
            QVERIFY2(!g->editor() || !g->editor()->isVisible(), c.what);
            QVERIFY2(g->currentIndex().row() == c.rowAfter, c.what);
            QVERIFY2(g->currentIndex().column() == c.columnAfter, c.what);
            QCOMPARE(w->lines().cell(c.cellRow, c.cellColumn), c.cellAfter);
            QVERIFY2(prompter.texts().isEmpty(), c.what);
        }
        QCOMPARE(w->lines().lineCount(), 1);
        QCOMPARE(w->lines().cell(2, pcol::Code), QString());
    }

    // A receipt's rejected and accepted quantities: each taken gives the
    // other the rest of the quantity; an emptied one reads as 0, the other
    // taking the whole quantity, and the cursor stays.
    void aReceiptsRejectedAndOkQuantitiesShareTheQuantity() {
        test::SelectedCompany p;
        prepare(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto window = begunWithALine(p, kReceiptKind);
        frmIsuRecPdn* w = window.get();
        EntryGrid* g = w->Fg();
        struct Case {
            int column;
            QString typed, rejected, ok;
        };
        // The line's quantity is 5 throughout. Rejecting 2 leaves 3.00 accepted, emptying the
        // rejected gives 0.00 and 5.00, accepting 4 leaves 1.00 rejected, and emptying the
        // accepted puts all 5.00 on the rejected side.
        const QList<Case> cases = {
            {pcol::QtyRej, QStringLiteral("2"), QStringLiteral("2.00"), QStringLiteral("3.00")},
            {pcol::QtyRej, {}, QStringLiteral("0.00"), QStringLiteral("5.00")},
            {pcol::QtyOk, QStringLiteral("4"), QStringLiteral("1.00"), QStringLiteral("4.00")},
            {pcol::QtyOk, {}, QStringLiteral("5.00"), QStringLiteral("0.00")},
        };
        for (const Case& c : cases) {
            test::typeInCell(g, 0, c.column, c.typed);
            const QString what = QString::number(c.column) + QLatin1Char(' ') + c.typed;
            QVERIFY2(!g->editor() || !g->editor()->isVisible(), qPrintable(what));
            QCOMPARE(w->lines().cell(1, pcol::QtyRej), c.rejected);
            QCOMPARE(w->lines().cell(1, pcol::QtyOk), c.ok);
            // Only an emptied cell is expected to hold the cursor; where it goes after a typed
            // quantity is not checked here.
            if (c.typed.isEmpty()) QCOMPARE(g->currentIndex().column(), c.column);
        }
    }

    // A party name that cannot be looked up is told with what failed and let
    // go: no offer to add it, the party held before kept.
    void aPartyNameThatCannotBeLookedUpIsToldAndLetGo() {
        test::SelectedCompany p;
        prepare(p);
        ScriptedPrompter& prompter = p.data.prompter();
        auto window = open(p, kIssueKind);
        frmIsuRecPdn* w = window.get();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button(w, "CmdNew"), Qt::LeftButton);
        test::settle();
        w->TxtParty->setText(QStringLiteral("aw"));
        // setText() does not emit editingFinished, so the signal is sent by hand to run the lookup
        // that leaving the box would run.
        Q_EMIT w->TxtParty->editingFinished();
        QCOMPARE(w->TxtParty->property("tag").toString(), QStringLiteral("501"));
        // The account groups are taken away only after the first party was found, because the test
        // needs a party already held when the second lookup fails.
        test::execRow(p.session->cnMst,
                      QStringLiteral("Alter Table ActGrpMst Rename To ActGrpMstGone"));
        prompter.clear();
        // Yes is queued so that an offer to add the party, if one were made, would be answered and
        // counted. The single text expected below shows that only the failure was told.
        prompter.answer(MsgAnswer::Yes);
        w->CboParty->setCurrentText(QStringLiteral("NOBODY"));
        Q_EMIT w->CboParty->lineEdit()->editingFinished();
        test::settle();
        QCOMPARE(prompter.texts().size(), 1);
        const QString told = prompter.texts().first();
        const QString prefix = QStringLiteral("On CboParty Validate");
        // The message must be longer than its prefix, which means the cause follows the place
        // where it failed.
        QVERIFY2(told.startsWith(prefix) && told.size() > prefix.size(), qPrintable(told));
        QCOMPARE(prompter.titles(), QStringList{kAppTitle});
        QCOMPARE(w->TxtParty->property("tag").toString(), QStringLiteral("501"));
        QCOMPARE(w->TxtParty->text(), QStringLiteral("aw"));
    }

    // The reel picker lists a product's reels under their headings and widths,
    // each with a stock of 100; Enter answers the row taken last (the first,
    // or one stepped to with an arrow key), Esc none.
    void theReelPickerAnswersTheRowTakenLast() {
        test::SelectedCompany p;
        prepare(p);
        for (const char* reel : {"R-1", "R-2"})
            test::execRow(
                p.session->cnDat,
                QStringLiteral("Insert into PrdEnt (PrdEntId, PrdId, RgEntNo, RgPgNo, "
                               "PrdExt3, PrdExt4) values ((Select Coalesce(Max(PrdEntId), "
                               "0) + 1 From PrdEnt), 1, '18', '120', '36', ?)"),
                {QString::fromLatin1(reel)});
        // Each key list gets a fresh picker, so no row taken earlier carries over. The keys go
        // straight to the list without a modal loop, and the choice is returned by value before
        // the picker is destroyed.
        auto pick = [&](const QList<int>& keys) {
            frmselReelNo d(*p.session, 1);
            d.show();
            test::settle();
            for (int k : keys) QTest::keyClick(d.lvwRNSel, static_cast<Qt::Key>(k));
            return d.chosen();
        };
        {
            frmselReelNo d(*p.session, 1);
            QCOMPARE(d.windowTitle(), QStringLiteral("Reel No Selection"));
            QCOMPARE(d.txtPrdSel->text(), QStringLiteral("STEEL ROD"));
            QVERIFY(!d.txtPrdSel->isEnabled());
            QTreeWidgetItem* h = d.lvwRNSel->headerItem();
            const int widths[] = {1000, 1000, 1000, 2500, 2500};
            // The widths are those of columns 1 to 5, hence the index c - 1; column 0 is left out
            // of the check.
            for (int c = 1; c <= 5; ++c)
                QCOMPARE(d.lvwRNSel->columnWidth(c), kit::twips(widths[c - 1]));
            QCOMPARE(h->text(4), QStringLiteral("REEL NO"));
            QCOMPARE(d.lvwRNSel->topLevelItem(1)->text(5), QStringLiteral("100"));
        }
        QCOMPARE(pick({Qt::Key_Return})->reelNo, QStringLiteral("R-1"));
        QCOMPARE(pick({Qt::Key_Down, Qt::Key_Return})->reelNo, QStringLiteral("R-2"));
        // Esc gives no value at all, even after a row was stepped to.
        QVERIFY(!pick({Qt::Key_Down, Qt::Key_Escape}).has_value());
        // Product 99 has no reels. Enter then still answers a value, with id 0 and an empty
        // number, which is how a caller can tell it from Esc.
        const std::optional<PdnReel> none = [&] {
            frmselReelNo d(*p.session, 99);
            QTest::keyClick(d.lvwRNSel, Qt::Key_Return);
            return d.chosen();
        }();
        QVERIFY(none && none->prdEntId == 0 && none->reelNo.isEmpty());
    }

    // A reel register that cannot be read is told, not shown as a product
    // without reels; Enter then answers no reel.
    void aReelListThatCannotBeReadIsTold() {
        test::SelectedCompany p;
        prepare(p);
        // The table has to go before the picker is made, since the list is filled while it is
        // constructed; the message is expected although the picker is never shown.
        test::execRow(p.session->cnDat, QStringLiteral("Drop Table PrdEnt"));
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.clear();
        frmselReelNo d(*p.session, 1);
        QCOMPARE(prompter.shown().size(), 1);
        const ScriptedPrompter::Shown& told = prompter.shown().first();
        QVERIFY2(told.text.startsWith(QStringLiteral("Poplvw ")) &&
                     told.text.contains(QStringLiteral(" - no such table")),
                 qPrintable(told.text));
        QCOMPARE(told.title, QStringLiteral("Information"));
        QCOMPARE(told.icon, MsgIcon::Information);
        QCOMPARE(d.lvwRNSel->topLevelItemCount(), 0);
        // The product's name comes from the master database, so it is still shown when the reels
        // in the year's data cannot be read.
        QCOMPARE(d.txtPrdSel->text(), QStringLiteral("STEEL ROD"));
        QTest::keyClick(d.lvwRNSel, Qt::Key_Return);
        QVERIFY(d.chosen() && d.chosen()->prdEntId == 0);
    }
};

}  // namespace production_screen_test

using production_screen_test::ProductionScreenTest;
// The class carries Q_OBJECT in a source file instead of a header, so its moc output has to be
// included at the end, after the class is complete.
HALCYRA_SCREEN_TEST(ProductionScreenTest)
#include "production_screen_test.moc"
