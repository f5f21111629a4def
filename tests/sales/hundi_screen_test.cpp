// The hundi entry offscreen: opened from its menu item, a new hundi of two
// ticked invoices saved, found again by the search and printed as the letter
// to the party into a file; the period report's date check.
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "grid_typing.h"
#include "platform/database.h"
#include "platform/entry_grid.h"
#include "platform/prompter.h"
#include "program_fixture.h"
#include "sales/hundi_reports_screen.h"
#include "sales/hundi_screen.h"
#include "screen_test_main.h"

using namespace hal;

namespace {

using test::execRow;

// A party, a financer and three saved invoices of the party, each with the
// voucher its save posted.
void prepare(test::Program& p) {
    // The ids start at 100, so the party is 100 with code P100 and the financer 101 with code
    // P101. The invoices below name 100 as their Act1Id, and the tests look for both codes.
    Session& s = *p.session;
    int id = 100;
    for (const char* name : {"D'SOUZA & SONS", "PRAGATI FINANCE"}) {
        execRow(s.cnMst,
                QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                               "ActUsrCode1) values (?, ?, 0, ?, 4, ?)"),
                {id, s.intSelNewId, QString::fromLatin1(name), QStringLiteral("P%1").arg(id)});
        ++id;
    }
    // The three amounts differ so that a total tells which invoices were picked: the first and
    // third give 1457 + 99 = 1556, while all three would give 1806.50.
    const double amounts[] = {1457.00, 250.50, 99.00};
    // The three rows written in each pass share the id i, which is also the document number:
    // invoice 3 is INV3 with PO-3 and amounts[2], 99.00.
    for (int i = 1; i <= 3; ++i) {
        execRow(
            s.cnDat,
            QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate, "
                           "Act1Id, PONo) values (?, ?, ?, 165, 'INV', ?, '2023-05-10', 100, ?)"),
            {i, s.intSelNewId, s.intSelOldId, i, QStringLiteral("PO-%1").arg(i)});
        execRow(s.cnDat,
                QStringLiteral("Insert into File1 (File1Id, DocId, DocAmt) values (?, '165', ?)"),
                {i, amounts[i - 1]});
        execRow(s.cnDat,
                QStringLiteral("Insert into MdlsDefM (MdlDefMId, MdlId, EngnId, MdlFrTrnId, "
                               "EngnFrTrnId) values (?, 19, 1, ?, ?)"),
                {i, i, i});
    }
}

// Chooses the list entry of that text, as a click on it would.
void choose(QComboBox* list, const QString& text) {
    // findText gives -1 for a missing text, and entry 0 is refused as well, so a name that was not
    // loaded fails here.
    const int i = list->findText(text);
    QVERIFY(i > 0);
    list->setCurrentIndex(i);
    // Qt emits activated only for a user's own choice, not for setCurrentIndex, so it is emitted
    // by hand for whatever the window does on a click.
    Q_EMIT list->activated(i);
}

}  // namespace

// Drives the hundi window and its period report through real clicks and keys on a program fixture,
// with the prompter scripted to answer and record each message. Every test starts a fresh program,
// and those that enter a hundi first call prepare for the accounts and invoices they pick from.
// Dialogs that block are worked by a timer set before the click that opens them. What was saved is
// then read back from the tables, the window or the printed file.
class HundiScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // One hundi is carried through its whole life here, and each stage needs the one before: the
    // search finds what Save stored, the letter prints what the search showed, and Delete removes
    // that same record.
    void newHundiSavedSearchedAndPrinted() {
        test::Program p;
        prepare(p);
        auto* w = p.fromMenu<frmHundi>(QStringLiteral("mnuHundi2"));
        QVERIFY(w);
        auto button = [w](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        ScriptedPrompter& prompter = p.data.prompter();

        // The grid shows its seven titled columns and nothing after them.
        QTableView* fg = w->findChild<QTableView*>(QStringLiteral("fg"));
        QVERIFY(fg);
        QStringList shown;
        // The model may hold more columns than the user sees, so only the visible ones are
        // collected before the titles are compared.
        for (int c = 0; c < fg->model()->columnCount(); ++c)
            if (!fg->isColumnHidden(c))
                shown << fg->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, (QStringList{"Sr.No.", "Invoice No", "Invoice Date", "Invoice Amount",
                                     "PO No.", "GRNo", "CENVATNo"}));

        // Without a party the picker does not open.
        w->TxtDocPrefix->setText(QStringLiteral("a"));
        // The answer is queued before the click, because the click runs the button's whole
        // handler, any question included, before it returns.
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("CmdNew"), Qt::LeftButton);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->frame()->mode(), DocMode::New);
        QVERIFY(!w->TxtDocNo->isEnabled());
        QVERIFY(!button("CmdDelete")->isEnabled());
        // Clearing the prompter drops what New told, so the list compared next holds only the
        // picker's refusal.
        prompter.clear();
        QTest::mouseClick(w->cmbSelInv, Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please select Party Name")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Information")});

        choose(w->CboParty, QStringLiteral("D'SOUZA & SONS"));
        QCOMPARE(w->TxtParty->text(), QStringLiteral("P100"));
        choose(w->cboFinancer, QStringLiteral("PRAGATI FINANCE"));
        QCOMPARE(w->txtFinancer->text(), QStringLiteral("P101"));

        // Save without a line is refused.
        prompter.clear();
        // Party and financer are already chosen, so the missing invoice is the only thing left for
        // Save to refuse.
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Please select at least one Invoice.")});

        // The picker is modal, so the click that opens it does not return until it closes. The
        // timer is therefore set first and fires inside the picker's own event loop, where it
        // ticks the lines and presses Ok.
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<frmSelectInv*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QCOMPARE(picker->LvwPrty->topLevelItemCount(), 3);
            QCOMPARE(picker->LvwPrty->topLevelItem(0)->text(2), QStringLiteral("1457.00"));
            // The first and third invoices are ticked and the middle one is left, so the grid must
            // close the gap and show INV1 and INV3 on adjoining lines.
            picker->LvwPrty->topLevelItem(0)->setCheckState(0, Qt::Checked);
            picker->LvwPrty->topLevelItem(2)->setCheckState(0, Qt::Checked);
            picker->cmdOk->click();
        });
        QTest::mouseClick(w->cmbSelInv, Qt::LeftButton);
        EntryGrid* grid = w->grid();
        QCOMPARE(grid->text(0, 1), QStringLiteral("INV1"));
        QCOMPARE(grid->text(1, 1), QStringLiteral("INV3"));
        // Two picked invoices and one empty line after them make three rows.
        QCOMPARE(grid->rows(), 3);
        // Picked amounts and the total are plain numbers.
        QCOMPARE(grid->text(0, 3), QStringLiteral("1457"));
        QCOMPARE(w->lblTotAmount->text(), QStringLiteral("1556"));

        // The GR number typed into the first line; Enter after its CENVAT
        // number goes to the next line's GR number.
        grid->setFocus();
        // Grid columns count from 0, so 5 is GRNo and 6 is CENVATNo in the titles checked above.
        grid->placeCursor(0, 5);
        // The first key goes to the grid, which opens an editor already holding it; the remaining
        // keys must go to that editor. G and then R7 make GR7.
        QTest::keyClicks(grid, QStringLiteral("G"));
        QVERIFY(grid->editor());
        QTest::keyClicks(grid->editor(), QStringLiteral("R7"));
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        QCOMPARE(grid->text(0, 5), QStringLiteral("GR7"));
        grid->placeCursor(0, 6);
        QTest::keyClicks(grid, QStringLiteral("C"));
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(grid->currentIndex().column(), 5);
        // The invoice number takes no key.
        grid->placeCursor(0, 1);
        QTest::keyClicks(grid, QStringLiteral("9"));
        QVERIFY(!grid->editor());

        prompter.clear();
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        const Session& s = *p.session;
        // The prefix was typed as a small a and must be stored as a capital, joined here with
        // number 1.
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlText(
                                   s.cnDat, QStringLiteral("Select DocPref || DocNo from Hundi1"),
                                   {}, told);
                           }),
                 QStringLiteral("A1"));
        // The second line had nothing typed, hence its two bare slashes before 99.0. In SQL a null
        // joined with || makes the whole text null, and Group_Concat skips nulls, so the line
        // appears only because empty texts were stored. The amounts are real numbers, which SQLite
        // writes with a decimal.
        QCOMPARE(shownRead(
                     prompter,
                     [&](WriteResult& told) {
                         return GetSqlText(
                             s.cnDat,
                             QStringLiteral("Select Group_Concat(GRNO || '/' || CENVATNO || '/' || "
                                            "DocAmt, ' ') from Hundi2"),
                             {}, told);
                     }),
                 QStringLiteral("GR7/C/1457.0 //99.0"));
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        // After the save only the one empty line is left in the grid.
        QCOMPARE(grid->rows(), 1);

        // The search finds it, opening at its own place and size; Enter in
        // its list moves on to Ok, which answers. Shown, the hundi is
        // neither saved nor picked for again.
        QTimer::singleShot(0, [] {
            auto* search = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
            QVERIFY(search);
            // A failed check closes the picker rather than leaving it waiting.
            const std::unique_ptr<QDialog, void (*)(QDialog*)> closer(search, [](QDialog* d) {
                if (d->isVisible()) d->reject();
            });
            QCOMPARE(search->objectName(), QStringLiteral("frmSearchHundiInv"));
            QCOMPARE(search->pos(), QPoint(166, 100));
            QCOMPARE(search->size(), QSize(306, 453));
            QCOMPARE(search->lvwDoc->topLevelItemCount(), 1);
            QCOMPARE(search->lvwDoc->topLevelItem(0)->text(2), QStringLiteral("INV1 to INV3"));
            // A widget receives keyboard focus only in the active window, so the dialog is
            // activated before its list is focused.
            QApplication::setActiveWindow(search);
            search->lvwDoc->setFocus();
            QTest::keyClick(search->lvwDoc, Qt::Key_Return);
            QVERIFY(search->isVisible());
            // The first Enter must leave the dialog open with Ok focused; only the second, sent to
            // Ok, closes it with the answer.
            QCOMPARE(search->focusWidget(), search->cmdOk);
            QTest::keyClick(search->cmdOk, Qt::Key_Return);
        });
        QTest::mouseClick(button("CmdSearch"), Qt::LeftButton);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->CboParty->currentText(), QStringLiteral("D'SOUZA & SONS"));
        QCOMPARE(grid->text(0, 5), QStringLiteral("GR7"));
        // A stored hundi's amounts show two decimals; its total stays plain.
        QCOMPARE(grid->text(0, 3), QStringLiteral("1457.00"));
        QCOMPARE(w->lblTotAmount->text(), QStringLiteral("1556"));
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QVERIFY(!button("CmdSave")->isEnabled());
        QVERIFY(!w->cmbSelInv->isEnabled());
        QVERIFY(button("CmdDelete")->isEnabled());

        // "Letter to Party" into a file.
        QTest::mouseClick(w->cmdLeterPrty, Qt::LeftButton);
        // Pending events are let run before the print window is looked up among the main window's
        // children.
        test::settle();
        auto* print = p.window->findChild<RptHundiInv*>();
        QVERIFY(print);
        QCOMPARE(print->intDecideReport, 2);
        print->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        prompter.clear();
        // The file choice is made but no name given yet, so the first Ok is refused; the same
        // window is then used again with a name.
        print->cmdOk_Click();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please enter correct file name.")});
        print->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("party.txt"));
        prompter.clear();
        print->cmdOk_Click();
        // A bare file name is written into the session's data folder, so the letter is looked for
        // there.
        QFile letter(QDir(s.dataFolder()).filePath(QStringLiteral("party.txt")));
        QVERIFY2(letter.open(QIODevice::ReadOnly), qPrintable(prompter.texts().join(u'|')));
        const QString text = QString::fromUtf8(letter.readAll());
        QVERIFY2(text.contains(QStringLiteral("D'SOUZA & SONS")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("PRAGATI FINANCE")), qPrintable(text));
        // The letter prints the total with two decimals, unlike the window's plain 1556.
        QVERIFY2(text.contains(QStringLiteral("1556.00")), qPrintable(text));

        // Delete asks first and frees the invoices.
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("CmdDelete"), Qt::LeftButton);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Are you sure to delete this Record?")});
        // Both detail lines must be gone, not only the hundi's head record.
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlText(s.cnDat,
                                                 QStringLiteral("Select Count(*) from Hundi2"), {},
                                                 told);
                           }),
                 QStringLiteral("0"));
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
    }

    // Space edits a picked amount in its two-decimal form, all selected; an
    // amount taken by Enter stands as typed, kept to the paisa.
    void amountCellEditsTwoDecimalsAndKeepsWhatIsTyped() {
        test::Program p;
        prepare(p);
        auto* w = p.fromMenu<frmHundi>(QStringLiteral("mnuHundi2"));
        QVERIFY(w);
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
        choose(w->CboParty, QStringLiteral("D'SOUZA & SONS"));
        choose(w->cboFinancer, QStringLiteral("PRAGATI FINANCE"));
        // Only the first invoice is ticked this time, so the total to hold on to is 1457.
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<frmSelectInv*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            picker->LvwPrty->topLevelItem(0)->setCheckState(0, Qt::Checked);
            picker->cmdOk->click();
        });
        QTest::mouseClick(w->cmbSelInv, Qt::LeftButton);
        EntryGrid* grid = w->grid();
        QCOMPARE(grid->text(0, 3), QStringLiteral("1457"));
        grid->setFocus();

        grid->placeCursor(0, 3);
        // Space opens the editor on the existing amount, whereas a digit would start a new one.
        // The cell shows 1457 but the editor offers 1457.00, fully selected so that typing
        // replaces it.
        QTest::keyClick(grid, Qt::Key_Space);
        auto* editor = qobject_cast<QLineEdit*>(grid->editor());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("1457.00"));
        QCOMPARE(editor->selectedText(), QStringLiteral("1457.00"));
        // Enter closes this editor, so every case below starts from a cell that is not being
        // edited.
        QTest::keyClick(editor, Qt::Key_Return);

        // No zeros are added to what is typed, so 1500.5 stays as it is; only a third decimal is
        // rounded away, 12.345 becoming 12.35.
        const struct {
            const char* typed;
            const char* shown;
        } cases[] = {{"1500", "1500"}, {"1500.5", "1500.5"}, {"12.345", "12.35"}};
        for (const auto& c : cases) {
            grid->placeCursor(0, 3);
            // The text is split as a user's typing would be: for 1500.5 the grid gets 1 and opens
            // the editor, which then gets 500.5.
            QTest::keyClicks(grid, QString::fromLatin1(c.typed).left(1));
            QVERIFY(grid->editor());
            QTest::keyClicks(grid->editor(), QString::fromLatin1(c.typed).mid(1));
            QTest::keyClick(grid->editor(), Qt::Key_Return);
            QCOMPARE(grid->text(0, 3), QString::fromLatin1(c.shown));
        }
        // The total is that of the picked invoices.
        QCOMPARE(w->lblTotAmount->text(), QStringLiteral("1457"));
    }

    void periodReportStopsAtTheYearsEnd() {
        test::Program p;
        auto* w = p.fromMenu<RptHundi>(QStringLiteral("mnuHundiRpts1"));
        QVERIFY(w);
        QCOMPARE(w->DTPFrDt->date(), p.session->dtFinYrFr);
        QVERIFY(w->optScreen->isChecked() && w->optHundiWise->isChecked());
        // One day past the year's end is the smallest step outside it, while the start date stays
        // at the year's first day, so the refusal can only come from the end date.
        w->DTPToDt->setDate(p.session->dtFinYrTo.addDays(1));
        p.data.prompter().clear();
        w->cmdOk_Click();
        QCOMPARE(p.data.prompter().texts(), QStringList{QStringLiteral("Out of financial year.")});
    }
};

HALCYRA_SCREEN_TEST(HundiScreenTest)
#include "hundi_screen_test.moc"
