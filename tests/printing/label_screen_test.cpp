// The label dialog and the envelope settings offscreen: the label function
// as a receipt note calls it in each print mode, the dialog driven from the
// keyboard and its buttons, and the envelope settings screen's checks and
// save.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/result_notes.h"
#include "core/shown.h"
#include "invoice_print_fixture.h"
#include "masters/envelope_screen.h"
#include "masters/label_screen.h"
#include "platform/keyboard.h"
#include "print_screen_helpers.h"
#include "recording_presenter.h"
#include "screen_application.h"

namespace hal::test {
namespace {

// Works the label dialog, the print function behind it and the envelope settings through clicks
// and key presses, then checks the tables, the messages and the reports. SetUp saves one receipt
// note with 2 bolts and 3 nuts and registers a recording presenter, so a print ends up in
// presenter.shown. Messages gather in prompter(), which a test clears before it counts afresh. The
// layout buttons are numbered from 0 but the stored layouts from 1, so optPrMode(1) is layout 2,
// and 0 means none chosen.
class LabelScreenTest : public InvoicePrintTest {
  protected:
    void SetUp() override {
        InvoicePrintTest::SetUp();
        if (HasFatalFailure()) return;
        // Registered before a test can print, so that reports arrive in this fixture's recorder.
        setReportPresenter(&presenter);
        const long long party = addParty(QStringLiteral("Bharat Forge Ltd"));
        const long long bolt = addProduct(QStringLiteral("Hex Bolt M10"), QStringLiteral("HB10"),
                                          QStringLiteral("Hex Bolt"), QString(), QString(), kgUnit);
        const long long nut = addProduct(QStringLiteral("Hex Nut M10"), QStringLiteral("HN10"),
                                         QStringLiteral("Hex Nut"), QString(), QString(), kgUnit);
        // The counts differ, 2 and 3, so the number of times a code appears in the printed text
        // shows whose count was used.
        spId = saveDocument(125, party,
                            {line(bolt, kgUnit, 2, 10, {{"MrpRate", 12.5}}),
                             line(nut, kgUnit, 3, 4, {{"MrpRate", 6}})});
        request.docId = 125;
        request.spId = spId;
        request.date = QDate(2023, 6, 15);
        request.billNo = QStringLiteral("INV/42");
    }
    void TearDown() override {
        // The presenter is a member and ends with the fixture. The registration has to go first,
        // or it would point at a destroyed object.
        setReportPresenter(nullptr);
        InvoicePrintTest::TearDown();
    }

    void setLabelMode(QChar mode) {
        // The print mode is the nineteenth character of NewRes2, so 18 blanks go before it. The
        // company's whole field is overwritten.
        exec(session->cnSys, QStringLiteral("UPDATE NewMst SET NewRes2 = ? WHERE NewId = ?"),
             {QString(18, u' ') + mode, companyId});
    }
    // The index is not checked here; callers first assert how many reports were shown.
    QString shownText(int i) const { return presenter.shown[i].lines().join(u'\n'); }

    RecordingPresenter presenter;
    LabelRequest request;
    long long spId = 0;
};

TEST_F(LabelScreenTest, DialogPrintsTheTickedLinesWithTheirTypedCounts) {
    // Mode 0 makes the print function open the dialog instead of printing at once.
    setLabelMode(u'0');
    long long run = 0;
    // Set up before the call that opens the dialog. The handler ends by pressing cmdCancel, which
    // closes the dialog and lets that call return.
    whenShown<frmLabel>([&](frmLabel* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Print Label"));
        auto* list = child<QTreeWidget>(d, "lvwPrd");
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_TRUE(child<QCheckBox>(d, "ChkAll")->isChecked());
        EXPECT_EQ(d->selectedLayout(), 0);  // nothing remembered yet

        // "&Print" without a layout is refused.
        child<QPushButton>(d, "cmdOk")->click();
        ASSERT_EQ(prompter().shown().size(), 1);
        EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Please select a label layout."));
        EXPECT_TRUE(presenter.shown.isEmpty());

        // The bolt is unticked, so its code must be missing from the printed text, while the nut's
        // count is the one that gets edited.
        list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        list->setCurrentItem(list->topLevelItem(1));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_A);  // a letter does nothing
        EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("3"));
        QTest::keyClick(list, Qt::Key_4);  // a digit opens the count with it
        auto* editor = list->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), QStringLiteral("4"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the list takes the typed count after the key
        EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("4"));
        // One blank label goes before the others. It carries no product code, so the nut's code is
        // still found 4 times.
        QTest::keyClicks(child<QLineEdit>(d, "txtBlnkLbl"), QStringLiteral("1"));
        child<QRadioButton>(d, "optPrMode(1)")->click();
        child<QPushButton>(d, "cmdOk")->click();
        // Taken while the dialog still exists, since the number is needed after it has closed to
        // see that the rows are gone.
        run = d->runNo();
        // The rows outlast the print itself and are there as long as the dialog is open; closing
        // it removes them, as the last check shows.
        EXPECT_GT(count(session->cnWork, QStringLiteral("TblPrintLbl"), QStringLiteral("RunNo = ?"),
                        {run}),
                  0);
        child<QPushButton>(d, "cmdCancel")->click();
    });
    PrintProductLabels(*session, request, prompter());
    ASSERT_EQ(presenter.shown.size(), 1);
    const QString labels = shownText(0);
    EXPECT_EQ(labels.count(QStringLiteral("HN10")), 4);
    EXPECT_EQ(labels.count(QStringLiteral("HB10")), 0);
    // Printing also stored the chosen layout for the company: button 1 is layout 2.
    EXPECT_EQ(
        shownRead(appPrompter(),
                  [&](WriteResult& st) { return readLabelLayout(session->cnSet, companyId, st); }),
        2);
    EXPECT_EQ(
        count(session->cnWork, QStringLiteral("TblPrintLbl"), QStringLiteral("RunNo = ?"), {run}),
        0);
}

TEST_F(LabelScreenTest, EachCompanyReopensWithItsOwnLayout) {
    // Stored layouts 3 and 5 tick buttons 2 and 4, one less each.
    ASSERT_TRUE(saveLabelLayout(session->cnSet, companyId, 3).ok);
    ASSERT_TRUE(saveLabelLayout(session->cnSet, companyId + 1, 5).ok);
    frmLabel first(*session, request, prompter());
    EXPECT_TRUE(child<QRadioButton>(&first, "optPrMode(2)")->isChecked());
    // The dialog takes its company from the session as it is built, so the change has to come
    // before the second one is made.
    session->intSelNewId = companyId + 1;
    frmLabel second(*session, request, prompter());
    EXPECT_TRUE(child<QRadioButton>(&second, "optPrMode(4)")->isChecked());
    // Put back so that the fixture's teardown finds the company it was set up with.
    session->intSelNewId = companyId;
}

// The remembered layout that cannot be read is told in the opening's own
// words, and the dialog still opens with its lines and no layout chosen.
TEST_F(LabelScreenTest, AnUnreadableLayoutIsToldAsAnOpeningFailure) {
    exec(session->cnSet, QStringLiteral("DROP TABLE LabelSet"));
    frmLabel d(*session, request, prompter());
    // One message and no more, although the missing table also leaves the dialog without a layout
    // to tick.
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_TRUE(prompter().shown()[0].text.startsWith(QStringLiteral("(Loading) ")))
        << prompter().shown()[0].text.toStdString();
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Information Message"));
    EXPECT_EQ(prompter().shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(child<QTreeWidget>(&d, "lvwPrd")->topLevelItemCount(), 2);
    EXPECT_EQ(d.selectedLayout(), 0);
}

// Opening, remembering the layout and closing each tell a failure as their
// label, the error number and its description, and the step after goes on.
TEST_F(LabelScreenTest, EachFailureIsToldAsItsLabelNumberAndDescription) {
    // Without LabelSet both reading the layout at opening and storing it at printing fail, which
    // accounts for the first two messages.
    exec(session->cnSet, QStringLiteral("DROP TABLE LabelSet"));
    {
        frmLabel d(*session, request, prompter());
        child<QRadioButton>(&d, "optPrMode(0)")->click();
        child<QPushButton>(&d, "cmdOk")->click();
        EXPECT_EQ(presenter.shown.size(), 1);  // the labels still print
        // Renamed after the print, so the labels can be written and shown and what fails is their
        // removal on closing. A rename, unlike a drop, can be undone below.
        exec(session->cnWork, QStringLiteral("ALTER TABLE TblPrintLbl RENAME TO TblPrintLblGone"));
        child<QPushButton>(&d, "cmdCancel")->click();
    }
    // Done after the block has ended and the dialog is destroyed, so that nothing in its closing
    // finds the table again.
    exec(session->cnWork, QStringLiteral("ALTER TABLE TblPrintLblGone RENAME TO TblPrintLbl"));
    QStringList told;
    for (const auto& m : prompter().shown()) {
        EXPECT_EQ(m.title, QStringLiteral("Information Message"));
        EXPECT_EQ(m.icon, MsgIcon::Information);
        told << m.text;
    }
    // One message for each step, in the order of opening, printing and closing.
    ASSERT_EQ(told.size(), 3) << told.join(u'\n').toStdString();
    // The 1 is SQLite's general error code, and its description follows.
    EXPECT_EQ(told[0], QStringLiteral("(Loading) 1 no such table: LabelSet"));
    // The writer's own account of the missing table, not a save message.
    EXPECT_TRUE(told[1].startsWith(QStringLiteral("(Printong) -1 LabelSet ")))
        << told[1].toStdString();
    EXPECT_EQ(told[2], QStringLiteral("(UnLoading) 1 no such table: TblPrintLbl"));
}

// Label rows that cannot be written: the description, number and source
// once, and no preview.
TEST_F(LabelScreenTest, ARunThatCannotBeWrittenIsToldOnceAndShowsNothing) {
    // TblPrintLbl itself stays, so the run fails on the second table that it needs.
    exec(session->cnWork, QStringLiteral("DROP TABLE TblPrintLblExt"));
    frmLabel d(*session, request, prompter());
    child<QRadioButton>(&d, "optPrMode(0)")->click();
    child<QPushButton>(&d, "cmdOk")->click();
    EXPECT_TRUE(presenter.shown.isEmpty());
    // A failed run leaves the dialog with run number 0, the same as before any print.
    EXPECT_EQ(d.runNo(), 0);
    ASSERT_EQ(prompter().shown().size(), 1);
    // The source is the connection's name, which is known only at run time and so is appended to
    // the fixed text.
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("(Printing label) no such table: "
                                                         "TblPrintLblExt 1 ") +
                                              session->cnWork.connectionName());
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Informative message"));
    EXPECT_EQ(prompter().shown()[0].icon, MsgIcon::Exclamation);
}

// Enter on the list opens the selected line's count for editing, also with
// the program's Enter-moves-on filter in place; inside the open count it
// ends the edit.
TEST_F(LabelScreenTest, EnterOnTheListOpensTheLabelCount) {
    EnterAsTabFilter enterAsTab;
    // A filter on the application sees the key before the list does, so this checks that Enter is
    // still left to the list.
    qApp->installEventFilter(&enterAsTab);
    frmLabel d(*session, request, prompter());
    d.show();
    // A widget has the keyboard focus only in an active window, so the focus checks below depend
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto* list = child<QTreeWidget>(&d, "lvwPrd");
    list->setCurrentItem(list->topLevelItem(0));
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Return);
    auto* editor = list->findChild<QLineEdit*>();
    EXPECT_TRUE(editor && editor->isVisible());
    // Tab on the list goes to ChkAll. Focus there would mean that Enter had been turned into Tab.
    EXPECT_FALSE(child<QCheckBox>(&d, "ChkAll")->hasFocus());
    qApp->removeEventFilter(&enterAsTab);
}

// A count still open in its editor is the count printed, however "&Print" is
// reached: its letter, or the button pressed with the count still open.
TEST_F(LabelScreenTest, ACountStillBeingTypedIsTheCountPrinted) {
    // With a layout remembered, "&Print" is not refused for want of one.
    ASSERT_TRUE(saveLabelLayout(session->cnSet, companyId, 1).ok);
    for (const bool byLetter : {true, false}) {
        SCOPED_TRACE(byLetter ? "Alt+P" : "the button's click");
        frmLabel d(*session, request, prompter());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* list = child<QTreeWidget>(&d, "lvwPrd");
        list->setCurrentItem(list->topLevelItem(0));
        list->setFocus();
        // The digit opens the editor, and no Return follows, so the 5 is still uncommitted when
        // the print starts.
        QTest::keyClick(list, Qt::Key_5);
        ASSERT_TRUE(list->findChild<QLineEdit*>());
        if (byLetter) {
            QTest::keyClick(&d, Qt::Key_P, Qt::AltModifier);
            // The access key clicks the button a little after the press, so the run number has to
            // be waited for. click() in the other branch acts at once.
            QTRY_VERIFY(d.runNo() > 0);
        } else {
            child<QPushButton>(&d, "cmdOk")->click();
        }
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("5"));
        // Column 0 of a line is its count and column 2 its product id. Five rows for that product
        // prove that the typed 5 was printed and not the document's 2.
        EXPECT_EQ(count(session->cnWork, QStringLiteral("TblPrintLbl"),
                        QStringLiteral("RunNo = ? AND PrdId = ?"),
                        {d.runNo(), list->topLevelItem(0)->text(2).toLongLong()}),
                  5);
    }
}

// Tab in an open count keeps it and leaves the list the way Tab on the list
// would, never opening the next line's count.
TEST_F(LabelScreenTest, TabOutOfAnOpenCountLeavesTheList) {
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        SCOPED_TRACE(modifiers == Qt::NoModifier ? "Tab" : "Shift+Tab");
        frmLabel d(*session, request, prompter());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* list = child<QTreeWidget>(&d, "lvwPrd");
        list->setCurrentItem(list->topLevelItem(0));
        list->setFocus();
        // First without an open count, to learn where the key leads from the list. The same key
        // inside an open count must lead to the same widget.
        QTest::keyClick(list, Qt::Key_Tab, modifiers);
        QWidget* next = QApplication::focusWidget();
        ASSERT_TRUE(next && next != list);
        if (modifiers == Qt::NoModifier) {
            EXPECT_EQ(next->objectName(), QStringLiteral("ChkAll"));
        }

        list->setFocus();
        QTest::keyClick(list, Qt::Key_7);
        auto* editor = list->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Tab, modifiers);
        // As with Return, the count is taken and the focus moved after the key, so the pending
        // events have to run before the checks.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), next);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("7"));
        // The neighbour keeps its 3, and the next two checks show that no editor is left open and
        // the current line has not moved.
        EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("3"));
        EXPECT_FALSE(list->indexWidget(list->currentIndex()));
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    }
}

TEST_F(LabelScreenTest, SelectAllTicksAndUnticksEveryLine) {
    frmLabel d(*session, request, prompter());
    auto* list = child<QTreeWidget>(&d, "lvwPrd");
    auto* all = child<QCheckBox>(&d, "ChkAll");
    // The lines start ticked, so the first click clears them and the second ticks them again.
    all->click();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), Qt::Unchecked);
    all->click();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), Qt::Checked);
}

TEST_F(LabelScreenTest, PrintModeOnePrintsAtOnceAndOtherModesDoNothing) {
    // Mode 1 does not ask for a layout, so one has to be remembered beforehand.
    ASSERT_TRUE(saveLabelLayout(session->cnSet, companyId, 2).ok);
    // Mode 2 stands for the modes that do nothing: no report is shown.
    setLabelMode(u'2');
    PrintProductLabels(*session, request, prompter());
    EXPECT_TRUE(presenter.shown.isEmpty());

    setLabelMode(u'1');
    PrintProductLabels(*session, request, prompter());
    ASSERT_EQ(presenter.shown.size(), 1);
    // Without the dialog there is nothing to edit, so the counts are the document's own, 2 and 3.
    EXPECT_EQ(shownText(0).count(QStringLiteral("HB10")), 2);
    EXPECT_EQ(shownText(0).count(QStringLiteral("HN10")), 3);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmLabel*>(w) && w->isVisible());
    // Printing at once clears its rows as well, though no dialog is closed to do it.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("TblPrintLbl")), 0);
    EXPECT_TRUE(prompter().shown().isEmpty());
}

TEST_F(LabelScreenTest, EnvelopeSettingsCheckTheMarginsAndSaveTheCompanysRow) {
    // Held by pointer because the screen is rebuilt twice below to see what it reads back.
    auto dialog = std::make_unique<frmEvlopSet>(*session, prompter());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Evlop Print Setting"));
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtTopMrgn")->text(), QString());
    // Takes the place of the font window and returns a fixed choice. The size has a fraction so
    // that the test shows it is kept.
    dialog->chooseFont = [](const QFont&) {
        QFont f(QStringLiteral("Courier"));
        f.setPointSizeF(10.5);
        f.setBold(true);
        return std::optional<QFont>(f);
    };
    // Three different parts, so a swap of red and blue would change the stored number.
    dialog->chooseColour = [](const QColor&) { return std::optional<QColor>(QColor(1, 2, 3)); };
    child<QPushButton>(dialog.get(), "cmdShowF")->click();
    child<QPushButton>(dialog.get(), "cmdFColor")->click();
    auto* top = child<QLineEdit>(dialog.get(), "txtTopMrgn");
    auto* left = child<QLineEdit>(dialog.get(), "txtLeftMrgn");
    auto* ok = child<QPushButton>(dialog.get(), "cmdOk");
    dialog->show();
    // Made active so that focus changes reach the boxes and focusWidget can be trusted below.
    QApplication::setActiveWindow(dialog.get());
    QApplication::processEvents();
    // "&Ok" pressed from a box too narrow refuses it and keeps the focus there.
    top->setText(QStringLiteral("0.5.5"));
    left->setText(QStringLiteral("0.24"));
    left->setFocus();
    QApplication::processEvents();
    // A real mouse press can move the focus out of the box, which click() would not do. Leaving
    // the box and pressing the button must still give one message between them.
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text,
              QStringLiteral("Please enter proper value for Left Margin greater then 0.5 inch."));
    EXPECT_EQ(count(session->cnSet, QStringLiteral("EnvLopSet")), 0);
    EXPECT_EQ(QApplication::focusWidget(), left);
    // Its access key, which leaves the focus in the box, refuses it too.
    prompter().clear();
    // The left margin is now good and the top one too narrow, so the message has to name the other
    // box.
    left->setText(QStringLiteral("0.75"));
    top->setText(QStringLiteral("0.1"));
    top->setFocus();
    QApplication::processEvents();
    QTest::keyClick(top, Qt::Key_O, Qt::AltModifier);
    QTest::qWait(300);  // the access key clicks after its press is shown
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text,
              QStringLiteral("Please enter proper value for Top Margin greater then 0.5 inch."));
    EXPECT_EQ(count(session->cnSet, QStringLiteral("EnvLopSet")), 0);
    top->setText(QStringLiteral("0.5.5"));

    prompter().clear();
    // A comma is no decimal point here, and the text is refused, not taken as 1.
    left->setText(QStringLiteral("1,5"));
    EXPECT_FALSE(dialog->validateMargin(left));
    ASSERT_EQ(prompter().shown().size(), 1);
    // Two carriage returns, so the text is broken in two places.
    EXPECT_EQ(prompter().shown()[0].text.count(u'\r'), 2);

    left->setText(QStringLiteral("0.75"));
    // Called directly, without a press. The top box still holds "0.5.5" from above.
    dialog->SaveClicked();
    EnvelopeSettings s = readEnvelopeSettings(session->cnSet, companyId);
    ASSERT_TRUE(s.stored);
    EXPECT_EQ(s.topMargin, 0.5);
    EXPECT_EQ(s.leftMargin, 0.75);
    EXPECT_EQ(s.fontName, QStringLiteral("Courier"));
    // The size is stored as text with its fraction, and the bold and italic settings as the words
    // True and False.
    EXPECT_EQ(s.fontSize, QStringLiteral("10.5"));
    EXPECT_EQ(s.fontBold, QStringLiteral("True"));
    EXPECT_EQ(s.fontItalic, QStringLiteral("False"));
    // Red is the lowest part, then green, then blue: 1 + 512 + 196608 = 197121.
    EXPECT_EQ(s.fontColour, QString::number(1 + 2 * 256 + 3 * 65536));

    // Leaving a box with a margin too narrow keeps the focus in it.
    prompter().clear();
    // Replacing the screen destroys the old one with its boxes, so top is looked up again; left
    // and ok must not be used after this.
    dialog = std::make_unique<frmEvlopSet>(*session, prompter());
    top = child<QLineEdit>(dialog.get(), "txtTopMrgn");
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QApplication::processEvents();
    top->setText(QStringLiteral("0.2"));
    top->setFocus();
    QApplication::processEvents();
    // Tab tries to leave the box without "&Ok" being pressed, so here the refusal comes from
    // leaving it.
    QTest::keyClick(top, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text,
              QStringLiteral("Please enter proper value for Top Margin greater then 0.5 inch."));
    EXPECT_EQ(QApplication::focusWidget(), top);
    dialog->hide();

    // Reopened: the row shows, and OK keeps the colour it showed.
    dialog = std::make_unique<frmEvlopSet>(*session, prompter());
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "txtLeftMrgn")->text(), QStringLiteral("0.75"));
    // No font or colour is chosen this time, so what gets saved is what the screen read from the
    // row. The count of 1 shows that the row was changed and not added again.
    dialog->SaveClicked();
    EXPECT_EQ(count(session->cnSet, QStringLiteral("EnvLopSet")), 1);
    EXPECT_EQ(readEnvelopeSettings(session->cnSet, companyId).fontColour, s.fontColour);
}

// A company without settings sees empty fields; "&Ok" pressed without
// entering a margin box adds its row as it stands, and the print then
// refuses the empty margins.
TEST_F(LabelScreenTest, EnvelopeSettingsOkOnAnUntouchedScreenAddsTheRow) {
    auto dialog = std::make_unique<frmEvlopSet>(*session, prompter());
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QApplication::processEvents();
    // No margin box has been entered, so its check has not run, and the empty margins go through
    // without a message.
    QTest::mouseClick(child<QPushButton>(dialog.get(), "cmdOk"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
    EXPECT_FALSE(dialog->isVisible());
    const EnvelopeSettings s = readEnvelopeSettings(session->cnSet, companyId);
    ASSERT_TRUE(s.stored);
    // Margins left empty read back as 0, below the 0.5 that an entered box needs.
    EXPECT_EQ(s.topMargin, 0);
    EXPECT_EQ(s.leftMargin, 0);
    // With no colour chosen, 0 is stored, which is black.
    EXPECT_EQ(s.fontColour, QStringLiteral("0"));
    EXPECT_EQ(s.pageOrientation, QString());
}

}  // namespace
}  // namespace hal::test
