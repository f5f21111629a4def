// The material link windows as a user meets them offscreen: the definition
// grid from its menu item, the report menu with a pending report, the two
// pickers an entry screen calls, and the adjustment report in caller mode.
#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/query.h"
#include "links/link_definition_screen.h"
#include "links/link_pickers_screen.h"
#include "links/link_records.h"
#include "links/link_reports_screen.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/entry_grid.h"
#include "printing/report_render.h"
#include "program_fixture.h"
#include "shown_after.h"
#include "store/docstore.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// Takes the place of the real output and keeps a copy of each report handed over, for preview and
// print alike. Tests count the copies to see how many runs got as far as output, and read their
// lines to check the content.
class RecordingPresenter : public ReportPresenter {
  public:
    QList<RenderedReport> shown;
    QString preview(const RenderedReport& r, int) override {
        shown.append(r);
        return {};
    }
    QString print(const RenderedReport& r) override {
        shown.append(r);
        return {};
    }
};

// Enters a cell as a user does: the first character goes to the grid, which opens its editor, the
// rest goes into that editor, and Return ends the entry. For "Sales 165" the grid gets "S" and the
// editor "ales 165". The text must not be empty, since its first character is read unchecked.
void typeCell(EntryGrid* grid, int row, int column, const QString& text) {
    grid->setFocus();
    grid->placeCursor(row, column);
    QTest::keyClick(grid, text.at(0).toLatin1());
    QVERIFY(grid->editor());
    // A text of one character has already been typed in full by the key that opened the editor.
    if (text.size() > 1) QTest::keyClicks(grid->editor(), text.mid(1));
    QTest::keyClick(grid->editor(), Qt::Key_Return);
    settle();
}

// A window opens in its link list, dropped as the list is on entry; Escape
// closes the list only and leaves the focus in it.
void openedInTheLinkList(QComboBox* list) {
    // The key is sent to the list's popup view, not to the box, because the open popup is what
    // Escape has to close.
    QVERIFY(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Escape);
    settle();
    QVERIFY(!list->view()->isVisible());
    QCOMPARE(QApplication::focusWidget(), list);
    QVERIFY(list->isVisible());
}

// Writes a definition straight into the master database, skipping the definition grid. Both sides
// are of family '1' and LinkBase is 1, the value the grid stores for "Qty". Add it before calling
// offerChallan, which offers a document under the definitions of its kind.
void addDefinition(Program& p, int id, const QString& name, int base, int next) {
    QVERIFY(execSql(p.session->cnMst,
                    "Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1, DocType2, "
                    "DocId2, LinkBase, BaseEdit) Values (?,?,?,'1',?,'1',?,1,0)",
                    {id, p.session->intSelNewId, name, base, next}));
}

// A base document of `kind` for party 501, offered under its kind's definitions.
void offerChallan(Program& p, int kind, long long number) {
    Document d;
    d.header.docId = kind;
    d.header.newId = p.session->intSelNewId;
    d.header.oldId = p.session->intSelOldId;
    d.header.docPref = "DC";
    d.header.docNo = number;
    // Ten days into the year, so the document lies inside the full-year period but outside a
    // later, narrower one that a test may type.
    d.header.docDate = p.session->dtFinYrFr.addDays(10);
    d.header.act1Id = 501;
    // Two lines: 5 of product 100 and 6 of product 101, both at rate 10. Tests that expect two
    // rows for this document count these.
    for (int i = 0; i < 2; ++i) {
        DocumentLine l;
        l.prdId = 100 + i;
        l.qty = 5 + i;
        l.unitId = 1;
        l.rate = 10;
        d.lines << l;
    }
    Transaction t(p.session->cnDat);
    WriteResult st;
    {
        // Saving and offering go through the session's own store in one transaction, which is
        // committed only after the status has been checked.
        DocStore& store = docStoreOf(*p.session);
        st = store.saveDocument(d);
        offerDocument(store, p.session->cnMst, d, 0, Money(), st);
    }
    QVERIFY2(st.ok, qPrintable(st.message()));
    QVERIFY(t.commit());
}

// Tab out of a field of a report screen; the message it gave, if any.
QString tabOutOf(Program& p, QWidget* field) {
    // Earlier messages are cleared first, so the text returned belongs to this move alone. That
    // includes a message given when setFocus makes the field left before refuse to let go.
    p.data.prompter().clear();
    field->setFocus();
    settle();
    // The key goes to the widget that really has the focus after settling, as it would for a user,
    // and not blindly to the field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    const auto shown = p.data.prompter().shown();
    return shown.isEmpty() ? QString() : shown.last().text;
}

// Plays the entry screen that a picker reports back to. It counts the calls and copies the ticked
// rows during the call, so they can still be checked after the picker has moved on.
class StubEntryScreen : public LinkLinesReceiver {
  public:
    int calls = 0;
    QList<QStringList> taken;
    void ShowGrid(frmPrdOrdSel& picker, QProgressBar*) override {
        ++calls;
        taken = picker.tickedRows();
    }
};

}  // namespace

// Each test builds its own Program, so windows, databases and recorded messages do not carry over
// from one test to the next. The report presenter is set outside Program, which is why tests that
// replace it put it back.
class LinksScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aDefinitionEnteredByKeysIsSavedOnOk() {
        Program p;
        auto* screen = p.fromMenu<frmLinkDef>(QStringLiteral("mnuLink2"));
        QVERIFY(screen);
        // The columns are filled from left to right because the later ones depend on the earlier:
        // name, base family and document, next family and document, then what the link goes by.
        typeCell(screen->Fg, 0, 1, "Order Link");
        typeCell(screen->Fg, 0, 2, "Orders");
        typeCell(screen->Fg, 0, 3, "Sales Order");
        typeCell(screen->Fg, 0, 4, "Sales");
        typeCell(screen->Fg, 0, 5, "Sales 165");
        typeCell(screen->Fg, 0, 6, "Qty");
        // Completing the row has brought a second, empty one. The count of 1 after Ok shows that
        // the empty row is not saved as a definition.
        QCOMPARE(screen->Fg->rows(), 2);
        QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
        settle();
        QCOMPARE(p.count("AgQDef"), 1LL);
        // The compulsory flag in column 8 was never touched, and "1" is what gets stored for it; a
        // row showing YES stores "2", as the next test checks.
        QCOMPARE(GetSqlText(p.session->cnMst, "Select AgQDefExt1 from AgQDef", {},
                            test::ShownAfter(appPrompter()).told()),
                 QString("1"));
        QCOMPARE(GetSqlNumber(p.session->cnMst, "Select DocId2 from AgQDef", {},
                              test::ShownAfter(appPrompter()).told()),
                 165.0);
    }

    // "y" and "n" on the compulsory flag pass the row's guards first: a row
    // without its name or modules refuses the key with the guard's message.
    void theCompulsoryFlagTakesYAndNAfterTheGuards() {
        Program p;
        auto* screen = p.fromMenu<frmLinkDef>(QStringLiteral("mnuLink2"));
        QVERIFY(screen);
        EntryGrid* g = screen->Fg;
        // Presses one key on the compulsory flag of the first row and returns the title and text
        // of the last message, joined by a colon, or an empty string when none came. The title is
        // included because the guards differ in its letter case.
        auto press = [&](char key) {
            p.data.prompter().clear();
            g->setFocus();
            g->placeCursor(0, 8);
            QTest::keyClick(g, key);
            settle();
            const auto shown = p.data.prompter().shown();
            return shown.isEmpty() ? QString() : shown.last().title + u':' + shown.last().text;
        };
        // The guards answer in a fixed order: the name, then the base module, then the next
        // module. The row is filled step by step between the presses, so that each guard in turn
        // is the first to refuse.
        QCOMPARE(press('y'), QString("Validation Message:Enter Link Name first."));
        typeCell(g, 0, 1, "Order Link");
        QCOMPARE(press('y'), QString("Validation message:Please select the base module first."));
        typeCell(g, 0, 2, "Orders");
        typeCell(g, 0, 3, "Sales Order");
        QCOMPARE(press('y'), QString("Validation message:Please select the next module first."));
        // The refused keys must have left the flag empty, not merely shown a message.
        QCOMPARE(g->text(0, 8), QString());
        typeCell(g, 0, 4, "Sales");
        typeCell(g, 0, 5, "Sales 165");
        typeCell(g, 0, 6, "Qty");
        // The keys run in sequence on the same cell, so each result builds on the one before: x is
        // ignored and leaves YES standing, and letter case makes no difference. The last key
        // leaves YES, which is saved as "2" below.
        const struct {
            char key;
            const char* shows;
        } keys[] = {{'y', "YES"}, {'x', "YES"}, {'N', "NO"}, {'Y', "YES"}};
        for (const auto& k : keys) {
            QCOMPARE(press(k.key), QString());
            QCOMPARE(g->text(0, 8), QString(k.shows));
        }
        QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
        settle();
        QCOMPARE(GetSqlText(p.session->cnMst, "Select AgQDefExt1 from AgQDef", {},
                            test::ShownAfter(appPrompter()).told()),
                 QString("2"));
    }

    // Ok pressed by its letter while a list is open takes the list's entry,
    // as leaving the list does.
    void okTakesTheEntryOfAnOpenList() {
        Program p;
        auto* screen = p.fromMenu<frmLinkDef>(QStringLiteral("mnuLink2"));
        QVERIFY(screen);
        EntryGrid* g = screen->Fg;
        typeCell(g, 0, 1, "Order Link");
        typeCell(g, 0, 2, "Orders");
        typeCell(g, 0, 3, "Sales Order");
        typeCell(g, 0, 4, "Sales");
        typeCell(g, 0, 5, "Sales 165");
        g->setFocus();
        g->placeCursor(0, 6);
        // The entry is typed without Return, so the editor is still open when Ok comes. typeCell
        // would have closed it.
        QTest::keyClicks(g, "Q");
        QVERIFY(g->editor());
        QTest::keyClicks(g->editor(), "ty");
        p.data.prompter().clear();
        // click() presses the button without moving the focus, as its letter does. A mouse click
        // could take the focus out of the list first and so end the entry before Ok ran.
        screen->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts(), QStringList{});
        QCOMPARE(GetSqlNumber(p.session->cnMst, "Select LinkBase from AgQDef", {},
                              test::ShownAfter(appPrompter()).told()),
                 1.0);
    }

    // Leaving the grid checks the row the cursor is on: a row with only its
    // name keeps the focus, and Ok clicked from it tells why once and saves
    // nothing. Cancel leaves it without the check.
    void anIncompleteRowKeepsTheFocusInTheGrid() {
        Program p;
        auto* screen = p.fromMenu<frmLinkDef>(QStringLiteral("mnuLink2"));
        QVERIFY(screen);
        EntryGrid* g = screen->Fg;
        typeCell(g, 0, 1, "Order Link");
        p.data.prompter().clear();
        // The name alone is filled in, so the base module is the first thing found missing.
        QTest::keyClick(g, Qt::Key_Tab);
        settle();
        QCOMPARE(p.data.prompter().texts(), QStringList{"Select the Base module."});
        QCOMPARE(p.data.prompter().shown().last().title, QString("Validation message"));
        QCOMPARE(QApplication::focusWidget(), g);
        p.data.prompter().clear();
        // Clicking Ok gives both the grid and the button a reason to check the row. The exact list
        // of one text below shows that the user is told once, not twice.
        QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
        settle();
        QCOMPARE(p.data.prompter().texts(), QStringList{"Select the Base module."});
        QCOMPARE(QApplication::focusWidget(), g);
        QCOMPARE(p.count("AgQDef"), 0LL);
        p.data.prompter().clear();
        // An answer is put ready in case Cancel asks something. The test looks only for the
        // absence of the row's own message, not for what else is shown.
        p.data.prompter().answer(MsgAnswer::Yes);
        QTest::mouseClick(screen->cmdCancel, Qt::LeftButton);
        settle();
        QVERIFY(!p.data.prompter().texts().contains("Select the Base module."));
        QCOMPARE(p.count("AgQDef"), 0LL);
    }

    void thePendingReportPreviewsFromTheReportMenu() {
        Program p;
        RecordingPresenter presenter;
        // The presenter is a local of this test and the program keeps a pointer to it, so it is
        // taken out again at the end, before it goes out of scope.
        setReportPresenter(&presenter);
        addDefinition(p, 1, "Challan Link", 128, 165);
        offerChallan(p, 128, 1);
        auto* menu = p.fromMenu<frmPenRpts>(QStringLiteral("mnuPendRpts1"));
        QVERIFY(menu);
        QCOMPARE(menu->options[0]->text(), QString("Pending Reports"));
        menu->options[0]->setChecked(true);
        QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
        settle();
        auto* report =
            qobject_cast<RptPendLink*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(report);
        report->CboLink->setEditText(" challan link ");
        // linkLeft() is called directly here in place of a Tab. It has to find the definition
        // despite the spaces and small letters, and it fills in the base kind checked next.
        QVERIFY(report->linkLeft());
        QCOMPARE(report->lblBaseMdl->text(), QString("DC Sale"));
        QTest::mouseClick(report->cmdOk, Qt::LeftButton);
        settle();
        QCOMPARE(presenter.shown.size(), 1);
        QVERIFY(presenter.shown[0].lines().join('\n').contains("DC1"));
        const int run = report->runNumber();
        // The challan's two lines are both pending, as nothing has taken from them, so the run
        // holds two detail rows.
        QVERIFY(GetSqlNumber(p.session->cnWork, "Select Count(*) from TrnDetTmp where TmpId = ?",
                             {run}, test::ShownAfter(appPrompter()).told()) == 2);
        setReportPresenter(nullptr);
    }

    // The run report opens in its link list, Tab goes down the window (the
    // single document, the period, job work and colour, the party), and Ok
    // fills the run before it looks at the file name. The report of one
    // document, without a period, opens in its link list too.
    void theLinkReportsOpenInTheirLinkList() {
        Program p;
        addDefinition(p, 1, "Challan Link", 128, 165);
        auto* menu = p.fromMenu<frmPenRpts>(QStringLiteral("mnuPendRpts1"));
        QVERIFY(menu);
        menu->options[0]->setChecked(true);
        QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
        settle();
        auto* report =
            qobject_cast<RptPendLink*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(report);
        openedInTheLinkList(report->CboLink);
        // A valid name is needed here, since a link list with a refused text would hold the focus
        // and the Tabs below would get nowhere.
        report->CboLink->setEditText("Challan Link");
        QStringList order;
        // The key is sent each time to whichever widget has the focus by then, so the names
        // collected are the path a user would take through the window.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order,
                 (QStringList{"chkSingle", "DTPFrDt", "DTPToDt", "TxtJW", "TxtColor", "OptAll"}));

        // The run is filled before the file name is looked at, and stays.
        test::destinationOption(report, "optFile")->setChecked(true);
        p.data.prompter().clear();
        QTest::mouseClick(report->cmdOk, Qt::LeftButton);
        settle();
        // No challan was offered, so the run first reports that nothing is pending; then the empty
        // file name is refused. The order of the texts shows that the run is filled before the
        // name is checked.
        QCOMPARE(p.data.prompter().texts(),
                 (QStringList{kNothingPendingText, "Please enter correct file name."}));
        QVERIFY(report->runNumber() > 0);

        menu->options[1]->setChecked(true);
        QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
        settle();
        auto* doc =
            qobject_cast<RptPendLinkDoc*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(doc);
        openedInTheLinkList(doc->CboLink);
        // The first report window is still open behind the second, so both can be checked for the
        // caption of their output box.
        for (QWidget* w : {static_cast<QWidget*>(report), static_cast<QWidget*>(doc)})
            QCOMPARE(w->findChild<QGroupBox*>("fraDestination")->title(), QString("Out Put"));
    }

    // The kind named beside the chosen link takes room the window kept for
    // it: no caption of the window is cut short (the pending report's single
    // document box sits under the kind).
    void theKindBesideTheLinkCutsNoCaption() {
        Program p;
        addDefinition(p, 1, "Challan Link", 128, 165);
        auto* menu = p.fromMenu<frmPenRpts>(QStringLiteral("mnuPendRpts1"));
        QVERIFY(menu);
        // Both options open a window of the RptPendLink type, so one loop can measure the two
        // layouts.
        for (int option : {0, 2}) {
            menu->options[option]->setChecked(true);
            QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
            settle();
            auto* report =
                qobject_cast<RptPendLink*>(p.window->mdiArea()->currentSubWindow()->widget());
            QVERIFY(report);
            report->CboLink->setEditText("Challan Link");
            // Leaving the list without a message is what brings up the kind beside the link. The
            // widths are measured only after that, since the label takes its room then.
            QCOMPARE(tabOutOf(p, report->CboLink), QString());
            QCOMPARE(report->lblBaseMdl->text(), QString("DC Sale"));
            settle();
            // Collects the texts that are narrower than their own size hint, so a failure names
            // the captions that were cut.
            QStringList cut;
            // Captions beside a box or an option (a push button keeps its
            // text within less than its preferred width).
            for (QAbstractButton* b : report->findChildren<QAbstractButton*>())
                if (!qobject_cast<QPushButton*>(b) && b->isVisible() &&
                    b->width() < b->sizeHint().width())
                    cut << b->text();
            // Hidden labels are passed over, because their width says nothing about the layout the
            // user sees.
            for (QLabel* l : report->findChildren<QLabel*>())
                if (l->isVisible() && l->width() < l->sizeHint().width()) cut << l->text();
            QVERIFY2(cut.isEmpty(), qPrintable(report->objectName() + ": " + cut.join(", ")));
        }
    }

    // A refused value keeps the focus in its field; a value found lets it go,
    // and so does the way to Close.
    void aRefusedFieldKeepsTheFocus() {
        Program p;
        addDefinition(p, 1, "Challan Link", 128, 165);
        offerChallan(p, 128, 1);
        auto* menu = p.fromMenu<frmPenRpts>(QStringLiteral("mnuPendRpts1"));
        QVERIFY(menu);
        menu->options[0]->setChecked(true);
        QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
        settle();
        auto* report =
            qobject_cast<RptPendLink*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(report);

        // Three texts in a row on the same field: an unknown name, no name, and a name that
        // matches once spaces and letter case are ignored. The first two give different messages
        // and hold the focus; the third gives none and lets it go.
        report->CboLink->setEditText("No such link");
        QCOMPARE(tabOutOf(p, report->CboLink), QString("Link Name not found."));
        QCOMPARE(QApplication::focusWidget(), report->CboLink);
        report->CboLink->setEditText("");
        QCOMPARE(tabOutOf(p, report->CboLink), QString("Select Link Name."));
        QCOMPARE(QApplication::focusWidget(), report->CboLink);
        report->CboLink->setEditText(" challan link ");
        QCOMPARE(tabOutOf(p, report->CboLink), QString());
        QVERIFY(QApplication::focusWidget() != report->CboLink);
        QCOMPARE(report->lblBaseMdl->text(), QString("DC Sale"));

        // The product is checked only as a chosen one, so the option is set before the code is
        // typed.
        report->filters->OptSelPrd->setChecked(true);
        report->filters->TxtPrdCode->setText("NOCODE");
        QCOMPARE(tabOutOf(p, report->filters->TxtPrdCode),
                 QString("There is no product with this code."));
        QCOMPARE(QApplication::focusWidget(), report->filters->TxtPrdCode);
        // The refused code keeps the focus until it is mended or emptied.
        report->filters->TxtPrdCode->clear();
        // The same is done for the party: its option first, then a name that does not exist.
        report->filters->OptSelect->setChecked(true);
        report->filters->CboParty->setEditText("Nobody's party");
        QCOMPARE(tabOutOf(p, report->filters->CboParty),
                 QString("There is no party with this name."));
        QCOMPARE(QApplication::focusWidget(), report->filters->CboParty);

        // Close leaves a refused field without a word.
        report->filters->CboParty->setFocus();
        p.data.prompter().clear();
        QTest::mouseClick(report->cmdClose, Qt::LeftButton);
        settle();
        QVERIFY(p.data.prompter().shown().isEmpty());

        menu->options[1]->setChecked(true);
        QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
        settle();
        auto* doc =
            qobject_cast<RptPendLinkDoc*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(doc);
        doc->CboLink->setEditText("Challan Link");
        QCOMPARE(tabOutOf(p, doc->CboLink), QString());
        // An unknown number is refused and keeps the focus. Then "dc1" finds the challan DC1, so
        // letter case does not matter here either.
        doc->TxtDocNo->setText("DC99");
        QCOMPARE(tabOutOf(p, doc->TxtDocNo), QString("Document not found with this number."));
        QCOMPARE(QApplication::focusWidget(), doc->TxtDocNo);
        doc->TxtDocNo->setText("dc1");
        QCOMPARE(tabOutOf(p, doc->TxtDocNo), QString());
        QVERIFY(QApplication::focusWidget() != doc->TxtDocNo);

        menu->options[4]->setChecked(true);
        QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
        settle();
        auto* adj = qobject_cast<RptDocAdj23*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(adj);
        // The link list is left as it opened, with nothing chosen, and even that is refused on
        // leaving.
        QCOMPARE(tabOutOf(p, adj->CboLink), QString("Select Link Name."));
        QCOMPARE(QApplication::focusWidget(), adj->CboLink);
    }

    // Each check of the adjustment report's Ok shows its message and puts the
    // focus in the field it names.
    void theAdjustmentChecksFocusTheFieldTheyName() {
        Program p;
        addDefinition(p, 1, "Processing", 130, 172);
        auto* menu = p.fromMenu<frmPenRpts>(QStringLiteral("mnuPendRpts1"));
        QVERIFY(menu);
        menu->options[4]->setChecked(true);
        QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
        settle();
        auto* adj = qobject_cast<RptDocAdj23*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(adj);
        // The list holds the one definition added above, so index 0 is a valid link and the checks
        // below are not cut off by a missing one.
        adj->CboLink->setCurrentIndex(0);
        const QDate first = p.session->dtFinYrFr, last = p.session->dtFinYrTo;
        // One way to spoil a valid selection, with the message it must bring and the widget that
        // must get the focus. The set functions hold references to this test's locals and run
        // inside the loop below, while those are still alive.
        struct Case {
            std::function<void()> set;
            QString text;
            QWidget* focus;
        };
        // A To date one day before the year puts the focus in the From box, though the To box was
        // changed; a To date one day after the year puts it in the To box.
        const QList<Case> cases = {
            {[&] { adj->chkSingle->setChecked(true); },
             "You have selected single document report and you had not given the document "
             "number.Please enter the document number.",
             adj->txtDocNo},
            {[&] { adj->DTPToDt->setDate(first.addDays(-1)); }, "Out of financial year.",
             adj->DTPFrDt},
            {[&] { adj->DTPToDt->setDate(last.addDays(1)); }, "Out of financial year.",
             adj->DTPToDt},
            {[&] { adj->filters->OptSelect->setChecked(true); }, "Select Party / Account Name.",
             adj->filters->TxtParty},
            {[&] { adj->filters->OptSelPrd->setChecked(true); }, "Select Product Name.",
             adj->filters->TxtPrdCode},
        };
        for (const Case& c : cases) {
            // Everything is set back to a valid selection before each case, so a single fault
            // stands at a time and earlier cases cannot answer for later ones.
            adj->chkSingle->setChecked(false);
            adj->DTPFrDt->setDate(first);
            adj->DTPToDt->setDate(last);
            adj->filters->OptAll->setChecked(true);
            adj->filters->OptAllPrd->setChecked(true);
            c.set();
            // The focus is parked in the link list first, so finding it in the named field
            // afterwards is the work of Ok and not left over from the last case.
            adj->CboLink->setFocus();
            settle();
            p.data.prompter().clear();
            QTest::mouseClick(adj->cmdOk, Qt::LeftButton);
            settle();
            // The whole list is compared, so a second message from a later check would fail the
            // test too.
            QCOMPARE(p.data.prompter().texts(), QStringList{c.text});
            QCOMPARE(QApplication::focusWidget(), c.focus);
        }
    }

    // The document number and the two codes come up selected however they
    // are reached, a click too, so that typing replaces them.
    void theAdjustmentCodesComeUpSelected() {
        Program p;
        addDefinition(p, 1, "Processing", 130, 172);
        auto* adj = qobject_cast<RptDocAdj23*>(p.fromForm(QStringLiteral("RptDocAdj23")));
        QVERIFY(adj);
        adj->CboLink->setCurrentIndex(0);
        adj->filters->OptSelect->setChecked(true);
        adj->filters->OptSelPrd->setChecked(true);
        // Clicks into a box holding "AB12" and tells whether the full text came up selected. The
        // focus is moved to a check box beforehand, so that the click really enters the field, and
        // the click lands at its left edge, where a plain line edit would just place the cursor.
        auto clickedIn = [&](QLineEdit* box) {
            box->setText(QStringLiteral("AB12"));
            adj->chkCust->setFocus();
            settle();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
            settle();
            const bool selected =
                QApplication::focusWidget() == box && box->selectedText() == QStringLiteral("AB12");
            box->clear();  // a code of nothing would hold the focus
            return selected;
        };
        QVERIFY(clickedIn(adj->filters->TxtParty));
        QVERIFY(clickedIn(adj->filters->TxtPrdCode));
        // The single-document box is ticked before its number is tried, as a user would do to give
        // one.
        adj->chkSingle->setChecked(true);
        QVERIFY(clickedIn(adj->txtDocNo));
    }

    // A single document's pending run looks over the whole year: the dates
    // typed before give way to the year's bounds, in the window and in the
    // heading.
    void aSingleDocumentRunSetsTheDatesToTheYear() {
        Program p;
        RecordingPresenter presenter;
        setReportPresenter(&presenter);
        addDefinition(p, 1, "Challan Link", 128, 165);
        offerChallan(p, 128, 1);
        auto* report = qobject_cast<RptPendLink*>(p.fromForm("RptPendLink"));
        QVERIFY(report);
        report->CboLink->setEditText("Challan Link");
        QCOMPARE(tabOutOf(p, report->CboLink), QString());
        const Session& s = *p.session;
        // The typed period runs from day 20 to day 40, while the challan is dated on day 10. Had
        // the run kept these dates, the document would lie outside them.
        report->DTPFrDt->setDate(s.dtFinYrFr.addDays(20));
        report->DTPToDt->setDate(s.dtFinYrFr.addDays(40));
        report->chkSingle->setChecked(true);
        report->txtDocNo->setText("DC1");
        QTest::mouseClick(report->cmdOk, Qt::LeftButton);
        settle();
        // The date boxes themselves must have changed, so that what the user sees agrees with the
        // period the run used.
        QCOMPARE(report->DTPFrDt->date(), s.dtFinYrFr);
        QCOMPARE(report->DTPToDt->date(), s.dtFinYrTo);
        QCOMPARE(presenter.shown.size(), 1);
        // The heading writes dates as day-month-year, so a year starting on 1 April 2017 would
        // read "From Date 01-04-2017".
        const QString year =
            QStringLiteral("From Date %1 To Date %2")
                .arg(s.dtFinYrFr.toString("dd-MM-yyyy"), s.dtFinYrTo.toString("dd-MM-yyyy"));
        QVERIFY2(presenter.shown[0].lines().join('\n').contains(year), qPrintable(year));
        setReportPresenter(nullptr);
    }

    // The single-document reports' number comes up selected however it is
    // reached, a click too, so that typing replaces it.
    void theDocumentNumberComesUpSelected() {
        // The executed form also passes as an RptPendLinkDoc, so the same steps serve both. Each
        // form gets its own Program and so starts with nothing typed.
        for (const char* form : {"RptPendLinkDoc", "RptNonPendLinkDoc"}) {
            Program p;
            addDefinition(p, 1, "Challan Link", 128, 165);
            auto* doc = qobject_cast<RptPendLinkDoc*>(p.fromForm(QString::fromLatin1(form)));
            QVERIFY2(doc, form);
            doc->CboLink->setEditText("Challan Link");
            doc->TxtDocNo->setText("DC12");
            // The focus is moved away first, because the selection is made on entering the field.
            // The click at the left edge would otherwise only place the cursor.
            doc->CboLink->setFocus();
            settle();
            QTest::mouseClick(doc->TxtDocNo, Qt::LeftButton, {},
                              QPoint(2, doc->TxtDocNo->height() / 2));
            settle();
            QVERIFY2(QApplication::focusWidget() == doc->TxtDocNo, form);
            QCOMPARE(doc->TxtDocNo->selectedText(), QString("DC12"));
        }
    }

    // An empty number: the pending screen takes it and its Ok asks for a
    // number; the executed screen refuses it on leaving.
    void anEmptyDocumentNumberIsAnsweredAsEachScreenGives() {
        const struct {
            const char* form;
            const char* onLeaving;
        } cases[] = {{"RptPendLinkDoc", ""},
                     {"RptNonPendLinkDoc", "Document not found with this number."}};
        for (const auto& c : cases) {
            Program p;
            addDefinition(p, 1, "Challan Link", 128, 165);
            offerChallan(p, 128, 1);
            auto* doc = qobject_cast<RptPendLinkDoc*>(p.fromForm(QString::fromLatin1(c.form)));
            QVERIFY2(doc, c.form);
            doc->CboLink->setEditText("Challan Link");
            QCOMPARE(tabOutOf(p, doc->CboLink), QString());
            // A document is found first and the number emptied afterwards, so an empty field is
            // judged as it stands and not by the document found before.
            doc->TxtDocNo->setText("dc1");
            QCOMPARE(tabOutOf(p, doc->TxtDocNo), QString());
            doc->TxtDocNo->clear();
            QCOMPARE(tabOutOf(p, doc->TxtDocNo), QString::fromLatin1(c.onLeaving));
            // A text to expect on leaving marks the screen that refuses an empty number. It must
            // hold the focus, and the check of Ok is skipped, since that belongs to the screen
            // that lets the empty number pass.
            if (*c.onLeaving) {
                QCOMPARE(QApplication::focusWidget(), doc->TxtDocNo);
                continue;
            }
            p.data.prompter().clear();
            QTest::mouseClick(doc->cmdOk, Qt::LeftButton);
            settle();
            // The pending screen asks for the number only now, and once, and puts the user back in
            // the field.
            QCOMPARE(p.data.prompter().texts(), QStringList{"Enter document number."});
            QCOMPARE(QApplication::focusWidget(), doc->TxtDocNo);
        }
    }

    void thePickersAnswerTheEntryScreen() {
        Program p;
        {
            // Without a definition the message offers the window that makes
            // one; No leaves only Cancel.
            p.data.prompter().answer(MsgAnswer::No);
            frmSearchLink search(*p.session);
            // The pair names the family and kind of the calling document, which is looked up as
            // the next side of a link. No definition has been added yet, so the offer to make one
            // is shown.
            search.PopLinks({"1", 165});
            QCOMPARE(p.data.prompter().shown().last().text,
                     QString("There is no Link defined for this document.\n\nDo you want to open "
                             "Material Link Defintion now?"));
            QVERIFY(!search.definitionsOpened());
            QVERIFY(!search.cmdOk->isEnabled());
            QCOMPARE(search.lngSrchId(), 0LL);
        }
        // Yes opens the definitions instead of the empty search.
        p.data.prompter().answer(MsgAnswer::Yes);
        // The result is 0 because nothing was picked, although a window was opened; the caller has
        // to take 0 as no link chosen.
        QCOMPARE(SearchLink(*p.session, {"1", 165}, p.window.get()), 0LL);
        settle();
        QMdiSubWindow* definitions = p.window->mdiArea()->currentSubWindow();
        QVERIFY(definitions);
        QCOMPARE(definitions->widget()->objectName(), QString("frmLinkDef"));
        definitions->close();
        settle();
        // Zeta gets id 1 and Alpha id 2, so order by name and order by id disagree. Their base
        // kinds differ as well, which makes a sort by the base column turn the names round.
        addDefinition(p, 1, "Zeta", 128, 165);
        addDefinition(p, 2, "Alpha", 1, 165);
        {
            frmSearchLink search(*p.session);
            search.PopLinks({"1", 165});
            search.show();
            QCOMPARE(search.pos(), kit::twipsPoint(3000, 1500));
            QCOMPARE(search.lvwDoc->columnWidth(0), kit::twips(2500));
            QVERIFY(search.lvwDoc->isColumnHidden(2));
            // Every click on a heading sorts ascending; OK still answers the
            // first definition in name order.
            auto* header = search.lvwDoc->header();
            // Two clicks on the same heading would normally leave the list descending. Alpha still
            // on top shows that the second click does not turn the order round.
            for (int clicks = 0; clicks < 2; ++clicks)
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(0) + 5, 5));
            QCOMPARE(search.lvwDoc->topLevelItem(0)->text(0), QString("Alpha"));
            QTest::mouseClick(search.cmdOk, Qt::LeftButton);
            QCOMPARE(search.lngSrchId(), 2LL);
        }
        {
            // Sorted by the base document ("DC Sale" first), a row reached
            // by a typed letter is not chosen; one reached by Home is.
            frmSearchLink search(*p.session);
            search.PopLinks({"1", 165});
            search.show();
            QApplication::setActiveWindow(&search);
            search.lvwDoc->setFocus();
            auto* header = search.lvwDoc->header();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(1) + 5, 5));
            QCOMPARE(search.lvwDoc->topLevelItem(0)->text(0), QString("Zeta"));
            QTest::keyClick(search.lvwDoc, Qt::Key_Z);
            QCOMPARE(search.lvwDoc->currentItem()->text(0), QString("Zeta"));
            QTest::mouseClick(search.cmdOk, Qt::LeftButton);
            // The answer is 2, Alpha, although Zeta is the current row: moving there by its letter
            // did not count as a choice, and OK fell back on the first definition by name.
            QCOMPARE(search.lngSrchId(), 2LL);
        }
        {
            frmSearchLink search(*p.session);
            search.PopLinks({"1", 165});
            search.show();
            QApplication::setActiveWindow(&search);
            search.lvwDoc->setFocus();
            QTest::keyClick(search.lvwDoc, Qt::Key_End);
            QTest::mouseClick(search.cmdOk, Qt::LeftButton);
            // End goes to the last row in name order, Zeta, and counts as a choice, so OK answers
            // its id 1.
            QCOMPARE(search.lngSrchId(), 1LL);
        }
        addDefinition(p, 3, "mid", 999, 165);
        {
            // A heading click sorts the names whatever their letter case.
            frmSearchLink search(*p.session);
            search.PopLinks({"1", 165});
            search.show();
            auto* header = search.lvwDoc->header();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(0) + 5, 5));
            // With "mid" added, ignoring case gives Alpha, mid, Zeta. A comparison by character
            // code would put the small letter last, and Zeta would stand in this row.
            QCOMPARE(search.lvwDoc->topLevelItem(1)->text(0), QString("mid"));
        }
        {
            // A party without offers: only Close is left, the party's name
            // still readable.
            StubEntryScreen none;
            frmPrdOrdSel empty(*p.session);
            p.data.prompter().clear();
            // The selection names definition 1, the company, party 1 and the end of the year.
            // Party 1 has no offers; the challans made in these tests belong to party 501.
            empty.PopListView({1, p.session->intSelNewId, 1, p.session->dtFinYrTo}, &none);
            QCOMPARE(p.data.prompter().texts(), QStringList{"No record found."});
            QCOMPARE(p.data.prompter().shown().last().title, QString("Validation Message"));
            QVERIFY(empty.cmdClose->isEnabled() && !empty.cmdDone->isEnabled());
            QVERIFY(!empty.LvwLnkNew2->isEnabled() && !empty.chkSelectAll->isEnabled());
            QVERIFY(empty.lblCustName->isEnabled());
        }
        offerChallan(p, 128, 1);
        // The stub is declared before the picker, so it outlives the picker that was given its
        // address. The same order is kept for the other pairs below.
        StubEntryScreen entry;
        frmPrdOrdSel picker(*p.session);
        picker.PopListView({1, p.session->intSelNewId, 501, p.session->dtFinYrTo}, &entry);
        QCOMPARE(picker.LvwLnkNew2->topLevelItemCount(), 2);
        QCOMPARE(picker.pos(), kit::twipsPoint(0, 0));
        QCOMPARE(picker.LvwLnkNew2->columnWidth(2), kit::twips(3500));   // the product name
        QCOMPARE(picker.LvwLnkNew2->columnWidth(10), kit::twips(1100));  // the date
        QVERIFY(picker.LvwLnkNew2->isColumnHidden(6) && !picker.LvwLnkNew2->isColumnHidden(9));
        // The first row is product 100 with its offered quantity of 5, as nothing has been taken
        // from it.
        QCOMPARE(picker.LvwLnkNew2->topLevelItem(0)->text(3), QString("5"));
        // A tick reaches the hidden grid when Search ends (here with no
        // text); Reset empties it again.
        picker.LvwLnkNew2->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QTest::mouseClick(picker.cmdSearch, Qt::LeftButton);
        QCOMPARE(picker.ArrSelPrd().size(), 1);
        QTest::mouseClick(picker.cmdReset, Qt::LeftButton);
        QTest::mouseClick(picker.cmdDone, Qt::LeftButton);
        // Done calls the entry screen even with nothing ticked, so a receiver must cope with an
        // empty list.
        QCOMPARE(entry.calls, 1);
        QVERIFY(entry.taken.isEmpty());

        // Lines ticked in any order are handed over in list order.
        StubEntryScreen later;
        frmPrdOrdSel again(*p.session);
        again.PopListView({1, p.session->intSelNewId, 501, p.session->dtFinYrTo}, &later);
        again.LvwLnkNew2->topLevelItem(1)->setCheckState(0, Qt::Checked);
        again.LvwLnkNew2->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QTest::mouseClick(again.cmdDone, Qt::LeftButton);
        QCOMPARE(later.taken.size(), 2);
        QCOMPARE(later.taken[0][0], QString("100"));
        QCOMPARE(later.taken[1][0], QString("101"));

        // Leaving the list takes its ticks at once: a line ticked after that
        // comes after them.
        StubEntryScreen third;
        frmPrdOrdSel left(*p.session);
        left.PopListView({1, p.session->intSelNewId, 501, p.session->dtFinYrTo}, &third);
        // Focus changes reach the widgets only in a shown and active window, and this part depends
        // on the list noticing that it is left. The pickers above are used without being shown.
        left.show();
        QApplication::setActiveWindow(&left);
        left.LvwLnkNew2->setFocus();
        settle();
        left.LvwLnkNew2->topLevelItem(1)->setCheckState(0, Qt::Checked);
        left.txtPrdCode->setFocus();
        settle();
        // Moving to the code box was enough to take over the tick on product 101; neither Search
        // nor Done was pressed.
        QCOMPARE(left.ArrSelPrd().size(), 1);
        left.LvwLnkNew2->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QTest::mouseClick(left.cmdDone, Qt::LeftButton);
        QCOMPARE(third.taken.size(), 2);
        // 101 was taken over when the list was left and 100 only at Done, so 101 comes first
        // although it stands second in the list.
        QCOMPARE(third.taken[0][0], QString("101"));
        QCOMPARE(third.taken[1][0], QString("100"));
    }

    void theAdjustmentReportRunsAtOnceForTheCallersOnlyDefinition() {
        Program p;
        RecordingPresenter presenter;
        setReportPresenter(&presenter);
        // This is the only definition with kind 130 as its base, so the report has no choice to
        // offer and can run on opening. A second one for that kind would change the course of the
        // test.
        addDefinition(p, 1, "Processing", 130, 172);
        offerChallan(p, 130, 7);
        // Ok is not clicked here: opening the window for a document is enough to produce a report.
        // The number is given with spaces around it, which must not keep DC7 from being found.
        auto* first = RptDocAdj23::OpenForDocument(p.window.get(), *p.session, 130, " DC7 ");
        settle();
        QCOMPARE(presenter.shown.size(), 1);
        auto* second = RptDocAdj23::OpenForDocument(p.window.get(), *p.session, 130, "DC7");
        settle();
        QCOMPARE(presenter.shown.size(), 2);
        // The second window must get a run of its own. The loop below then finds two rows under
        // each number, one for each challan line, so opening it did not clear the first run's
        // rows.
        QVERIFY(first->runNumber() != second->runNumber());
        for (int run : {first->runNumber(), second->runNumber()})
            QCOMPARE(GetSqlNumber(p.session->cnWork, "Select Count(*) from TrnTemN where TmpId = ?",
                                  {run}, test::ShownAfter(appPrompter()).told()),
                     2.0);
        setReportPresenter(nullptr);
    }
};

// Supplies a main that creates the QApplication these windows need and then runs the private slots
// of the class as tests.
QTEST_MAIN(LinksScreensTest)
#include "links_screens_test.moc"
