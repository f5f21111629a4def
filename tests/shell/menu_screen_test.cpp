#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "menu_fixture.h"
#include "screen_test_main.h"
#include "shell/login_screen.h"
#include "shell/menu_screen.h"
#include "shell/menu_tree.h"

using namespace hal;

// A stand-in for any screen: remembers what it was given and when, and what
// a later request pointed it at.
class DummyScreen : public QWidget, public RetargetableScreen {
    Q_OBJECT
  public:
    // Only records the request and leaves args alone, so a test can compare what the screen was
    // made with and what it was pointed at later.
    void retarget(const ScreenArgs& later) override { retargeted << later; }
    QList<ScreenArgs> retargeted;
    explicit DummyScreen(const ScreenArgs& args) : args(args) {
        // The three children carry the object names that the steps after showing look for. The
        // line edit is also the field expected to take the keys when the window opens.
        auto* party = new QLineEdit(this);
        party->setObjectName(QStringLiteral("TxtParty"));
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("CboParty"));
        combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
        // Starting on the second entry makes a later reset to -1 visible.
        combo->setCurrentIndex(1);
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblParty"));
    }
    // Invokable by name through the meta object, since the dispatcher cannot know this class.
    // Visibility is noted at the moment of the call, which tells a step run before showing from
    // one run after it.
    Q_INVOKABLE void AssignId(int kind) {
        assignedKind = kind;
        visibleWhenAssigned = isVisible();
    }
    ScreenArgs args;
    int assignedKind = 0;
    bool visibleWhenAssigned = false;
};

class MenuScreenTest : public QObject {
    Q_OBJECT
  private:
    // The order of the members matters: the dispatcher takes the window, the MDI area and the
    // session of the fixture, so these three have to exist before it. On the way out the
    // dispatcher goes before the window, and the window before the session.
    struct Rig {
        test::MenuFixture f;
        QMainWindow window;
        QMdiArea* mdi = new QMdiArea(&window);
        MenuDispatcher dispatcher{&window, mdi, *f.session};
        QHash<QString, int> made;  // screens made, by class name

        Rig() {
            window.setCentralWidget(mdi);
            // The actions exist only after build, so it has to run before a test triggers or looks
            // up an item.
            dispatcher.build();
            window.show();
        }
        void add(const QStringList& screens) {
            // The factory runs at a later click, when the loop's reference is gone, so the name is
            // captured by value. The pointer to the Rig stays good because the dispatcher that
            // holds the factory is a member of it.
            for (const QString& name : screens)
                dispatcher.registerScreen(name, [this, name](Session&, const ScreenArgs& a) {
                    // Counts the screens constructed, not the clicks: a window that is brought
                    // forward again leaves the number as it was.
                    ++made[name];
                    auto* w = new DummyScreen(a);
                    w->setObjectName(name);
                    return w;
                });
        }
        int windows() const { return int(mdi->subWindowList().size()); }
        // Gives null when no window is current or when its widget is not a DummyScreen. The
        // current subwindow is asked for rather than the active one, because the latter also
        // depends on the application being active.
        DummyScreen* active() const {
            QMdiSubWindow* s = mdi->currentSubWindow();
            return s ? qobject_cast<DummyScreen*>(s->widget()) : nullptr;
        }
        QStringList messages() { return f.data.prompter().texts(); }
    };

  private Q_SLOTS:
    void everyItemIsAnActionNamedAfterIt() {
        Rig r;
        for (const menu::MenuEntry& e : menu::menuTree()) {
            // Entries without a name are passed over, as the lookup below goes by object name.
            if (e.name.isEmpty()) continue;
            QAction* a = r.window.findChild<QAction*>(e.name);
            QVERIFY2(a, qPrintable(e.name));
            QCOMPARE(a->text(), e.caption);
            QCOMPARE(a->shortcut(), QKeySequence(e.shortcut));
        }
        QStringList bar;
        for (QAction* a : r.window.menuBar()->actions()) bar << a->text();
        QCOMPARE(bar, QStringList({"&Main  ", "&Entries", "&Reports", "M.&I.S.", "&Window",
                                   "A&dministration", "&Utilities", "&About"}));
        QToolBar* tb = r.window.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        QVERIFY(tb);
        QCOMPARE(tb->actions().size(), 7);
        // This list counts from 0 while triggerToolbar and toolbarAction count from 1, so index 3
        // here is button 4 there.
        QCOMPARE(tb->actions()[3]->text(), QStringLiteral("Sales"));
        // Separators sit where the table puts them.
        const QList<QAction*> main = r.dispatcher.action("mnuMain0")->menu()->actions();
        // Seven entries with separators at 3 and 5 leave five real items.
        QCOMPARE(main.size(), 7);
        QVERIFY(main[3]->isSeparator() && main[5]->isSeparator());
    }

    void newInstanceItemsOpenAWindowPerClick() {
        Rig r;
        r.add({"frmSales165"});
        r.dispatcher.trigger("mnuSalLabour2");
        r.dispatcher.trigger("mnuSalLabour2");
        QCOMPARE(r.windows(), 2);
        for (QMdiSubWindow* w : r.mdi->subWindowList()) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Sales Invoice labour charges"));
            // The value has to arrive twice: in the arguments, where the constructor can use it,
            // and as a property on the widget. DummyScreen declares no intDecide, so the property
            // exists only if the dispatcher sets it.
            QCOMPARE(w->widget()->property("intDecide"), QVariant(2));
            auto* d = qobject_cast<DummyScreen*>(w->widget());
            QCOMPARE(d->args.members.value("intDecide"), QVariant(2));
            QCOMPARE(d->args.caption, QStringLiteral("Sales Invoice labour charges"));
        }
        QVERIFY(r.messages().isEmpty());
    }

    void singleInstanceItemsBringTheOpenWindowForward() {
        Rig r;
        r.add({"frmSO", "frmSOSch", "frmCshDepRegRpt"});
        r.dispatcher.trigger("mnuSO2");
        r.dispatcher.trigger("mnuSOSch2");
        QCOMPARE(r.active()->objectName(), QStringLiteral("frmSOSch"));
        r.dispatcher.trigger("mnuSO2");
        QCOMPARE(r.windows(), 2);
        // Two clicks on mnuSO2 with another window opened in between still make one frmSO.
        QCOMPARE(r.made["frmSO"], 1);
        QCOMPARE(r.active()->objectName(), QStringLiteral("frmSO"));
        // Withdrawals are shown in the deposit register: one window for both.
        r.dispatcher.trigger("mnuCsDep2");
        r.dispatcher.trigger("mnuCsWith2");
        QCOMPARE(r.made["frmCshDepRegRpt"], 1);
        // A closed single window is made anew on the next click.
        r.dispatcher.openWindowOf("mnuSO2")->close();
        // Deferred deletes are sent by hand, since no event loop is running to deliver them.
        // Without this the closed window could still be found by the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!r.dispatcher.openWindowOf("mnuSO2"));
        r.dispatcher.trigger("mnuSO2");
        QCOMPARE(r.made["frmSO"], 2);
    }

    void theWindowThatOpensOrComesForwardTakesTheKeys() {
        Rig r;
        r.add({"frmSO", "frmSOSch"});
        // Qt reports a focus widget only while one of its windows is active, so the main window is
        // made active before focus is examined.
        QApplication::setActiveWindow(&r.window);
        r.dispatcher.trigger("mnuSO2");
        DummyScreen* so = r.active();
        r.dispatcher.trigger("mnuSOSch2");
        QVERIFY(r.active()->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TxtParty"));
        r.dispatcher.trigger("mnuSO2");
        // Coming forward has to move the focus too, not just the frame: it was in the frmSOSch
        // window until this click.
        QVERIFY(so->isAncestorOf(QApplication::focusWidget()));
    }

    void entryFormWithoutChoiceOffersOnlyTheWindowToChooseIt() {
        Rig r;
        r.add({"frmSales165", "frmPur170EX", "frmPO", "frmFormSetting"});
        ScriptedPrompter& said = r.f.data.prompter();
        // One answer for each of the two clicks below. The menu item and toolbar button 4 both
        // have to ask, and No opens nothing.
        said.answer(MsgAnswer::No);
        said.answer(MsgAnswer::No);
        r.dispatcher.trigger("mnuSI2");
        r.dispatcher.triggerToolbar(4);
        QCOMPARE(r.windows(), 0);
        const QString offer = menu::kEntryFormNotDefinedMessage +
                              QStringLiteral("\n\nDo you want to open Entry Form Setting now?");
        // The count and value form of QStringList: the same text expected twice.
        QCOMPARE(r.messages(), QStringList(2, offer));
        QCOMPARE(said.titles()[0], QStringLiteral("Informative message"));
        QCOMPARE(said.shown()[0].buttons, MsgButtons::YesNo);
        // Yes opens the window where the entry screens are chosen.
        said.clear();
        said.answer(MsgAnswer::Yes);
        r.dispatcher.trigger("mnuSI2");
        QCOMPARE(r.windows(), 1);
        QCOMPARE(r.active()->objectName(), QStringLiteral("frmFormSetting"));
        // Closed and deleted so that the counts below start from no window: 2 invoices, then 3
        // with the purchase bill.
        r.mdi->currentSubWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        said.clear();
        r.f.addFormDef(1, 1, "mnuSal1", "frmSales165");
        r.f.addFormDef(1, 1, "mnuPur1", "frmPur170EX");
        // Points at frmSalBilNew, which was not registered above. The stored choice has to win
        // even though frmPO is available.
        r.f.addFormDef(1, 1, "mnuPurOrd1", "frmSalBilNew");
        r.dispatcher.trigger("mnuSI2");
        r.dispatcher.triggerToolbar(4);
        QCOMPARE(r.windows(), 2);  // a new invoice per click
        QCOMPARE(r.active()->windowTitle(), QStringLiteral("Sales invoice"));
        QCOMPARE(r.active()->property("intDecide"), QVariant(1));
        r.dispatcher.trigger("mnuPurBill2");
        // Button 3 leads to the same purchase screen as the menu item, which is kept to a single
        // window, so it is made only once.
        r.dispatcher.triggerToolbar(3);
        QCOMPARE(r.made["frmPur170EX"], 1);
        // A stored screen this system does not have is named as such.
        r.dispatcher.trigger("mnuPO2");
        QCOMPARE(r.messages(), QStringList{menu::kScreenNotAvailableMessage});
        // Two invoices and one purchase bill; the order with the missing screen added none.
        QCOMPARE(r.windows(), 3);
    }

    // Each row is a menu item, the screen it should open, the kind passed as docId and the window
    // title. One screen serves many items, so RptVOKDatewise appears with 128, 209, 125, 180 and
    // 170, and only kind and caption tell them apart.
    void registersGetTheirKindAndCaption_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        const auto row = [](const char* item, const char* screen, int kind, const char* caption) {
            // The item name doubles as the row's tag, so a failure report names the menu item at
            // once.
            QTest::newRow(item) << QString(item) << QString(screen) << kind << QString(caption);
        };
        row("mnu1DtWs3", "RptVOKDatewise", 128, "GDN Sales Report - Date Wise");
        row("mnuPrtPrd3", "RptVOKPrtyPrdWse", 128, "GDN - Party wise product wise register.");
        row("mnuIsuDeptDt2", "RptVOKDatewise", 209, "Issue to department - Date Wise");
        row("mnuPrtyWise3", "RptVOKPrtyWse", 130, "GDN For Process Report - Party Wise");
        row("mnu41Prd3", "RptVOKPrdWse", 173, "GDN Process Return - Product Wise");
        row("mnu5Sum3", "RptVOKSummary", 156, "GDN Rejection Report - Summary");
        row("mnuGRN1DtWise3", "RptVOKDatewise", 125, "GRN - Non Retunable report - Date wise.");
        row("mnuGRNPrcPrd3", "RptVOKPrdWse", 172, "GRN - For process - Procuct wise.");
        row("mnuGRN2PrtWise3", "RptVOKPrtyWse", 126, "GRN - Process Return - Party wise.");
        row("mnuIPSum3", "RptVOKSummary", 179, "Issue to production - Summary");
        row("mnuRPGen3", "RptVOKDatewise", 180, "Receive from production - General");
        row("mnuSalLab2", "RptVOKSummary", 228, "Sales Labour Charges - Summary");
        row("mnuDT2", "RptVOKDatewise", 170, "Purchase Report - General");
        row("mnuSRPrty2", "RptVOKPrtyWse", 165, "Sales Report - Party Wise");
        row("mnuGRNRetPrdPrt3", "RptRejPrdPrtyWse", 125,
            "GRN non returnable rejection product wise Party wise");
        // An empty caption means that the title is not checked for this item.
        row("mnuPOPrty2", "RptSOPrtyWse", 2, "");
        row("mnuSOPrd2", "RptSOPrdWse", 1, "");
        row("mnuRctPrdnBOM2", "RptIsuRecProdBom", 182, "");
    }

    void registersGetTheirKindAndCaption() {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        QFETCH(int, kind);
        QFETCH(QString, caption);
        Rig r;
        r.add({screen});
        // The sales registers depend on the chosen sales entry screen. With frmSales165 chosen,
        // mnuSRPrty2 is expected with kind 165; with no choice the user would be asked first and
        // the last check for no messages would fail.
        r.f.addFormDef(1, 1, "mnuSal1", "frmSales165");
        r.dispatcher.trigger(item);
        QCOMPARE(r.windows(), 1);
        QCOMPARE(r.active()->objectName(), screen);
        QCOMPARE(r.active()->args.docId, kind);
        if (!caption.isEmpty()) QCOMPARE(r.mdi->currentSubWindow()->windowTitle(), caption);
        QVERIFY(r.messages().isEmpty());
    }

    // A shared window opened again under another caption, kind or member is
    // the same window: it takes the new caption and members and is pointed
    // at the new request.
    void aSharedWindowOpenedForAnotherRequestIsTheSameWindow() {
        Rig r;
        r.add({"RptVOKDatewise", "RptSchedule"});
        r.dispatcher.trigger("mnu1DtWs3");
        DummyScreen* reg = r.active();
        r.dispatcher.trigger("mnuGRN1DtWise3");
        QCOMPARE(r.windows(), 1);
        QCOMPARE(r.made["RptVOKDatewise"], 1);
        QCOMPARE(r.active(), reg);
        // The arguments it was made with stay at 128, while the second request arrives through
        // retarget with 125. That shows the screen was told, not rebuilt.
        QCOMPARE(reg->args.docId, 128);
        QCOMPARE(reg->retargeted.size(), 1);
        QCOMPARE(reg->retargeted[0].docId, 125);
        QCOMPARE(reg->retargeted[0].caption,
                 QStringLiteral("GRN - Non Retunable report - Date wise."));
        QCOMPARE(r.mdi->currentSubWindow()->windowTitle(),
                 QStringLiteral("GRN - Non Retunable report - Date wise."));
        // The first item still finds the window although it now shows the request of the second.
        QCOMPARE(r.dispatcher.openWindowOf("mnu1DtWs3"), r.mdi->currentSubWindow());

        r.dispatcher.trigger("mnuSch2");
        DummyScreen* schedule = r.active();
        r.dispatcher.trigger("mnuOSTCr2");
        // One register and one schedule: four clicks, two windows.
        QCOMPARE(r.windows(), 2);
        QCOMPARE(r.made["RptSchedule"], 1);
        QCOMPARE(r.active(), schedule);
        QCOMPARE(r.mdi->currentSubWindow()->windowTitle(),
                 QStringLiteral("Outstanding List - Sundry Crditors."));
        // A member of the later request is set on the window that is already open. mnuOSTDr2 gives
        // the same screen 4 instead, as the window menu test shows.
        QCOMPARE(schedule->property("lngActGrpId"), QVariant(5));
    }

    void salesRegistersWithoutChoiceOpenWithKindZero() {
        Rig r;
        r.add({"RptVOKDatewise"});
        // Declining does not stop a register, unlike an entry form: the window still opens, but
        // with docId 0.
        r.f.data.prompter().answer(MsgAnswer::No);  // not now to the entry form setting
        r.dispatcher.trigger("mnuSRDt2");
        QCOMPARE(r.windows(), 1);
        QCOMPARE(r.active()->args.docId, 0);
        // value(0) gives an empty text when nothing was said, so a missing message fails the check
        // instead of reading past the list.
        QVERIFY(r.messages().value(0).startsWith(menu::kEntryFormNotDefinedMessage));
    }

    // The rights editor grants menu items, never the toolbar: a button
    // serves a user who may use the menu item opening the same screen; the
    // toolbar's own right still grants every button.
    void aToolbarButtonFollowsTheRightOfItsMenuItem() {
        struct Case {
            const char* what;
            QStringList granted;
            // Numbered from 1, as toolbarAction expects.
            QList<int> buttons;  // the buttons enabled
        };
        // A right on the item alone is not enough. mnuSI2 together with mnuSalEnt1 enables button
        // 4, but mnuSI2 by itself enables nothing, because the menu above it stays greyed.
        const QList<Case> cases = {
            {"the sales invoice", {"mnuSalEnt1", "mnuSI2"}, {4}},
            {"an invoice under a greyed menu", {"mnuSI2"}, {}},
            {"both vouchers", {"mnuActEnt1", "mnuPmtVchr2", "mnuRctVchr2"}, {1, 2}},
            {"the ledger of the reports menu", {"mnuActLedg1"}, {7}},
            {"another sales entry", {"mnuSalEnt1", "mnuSO2"}, {}},
            {"the toolbar", {"Toolbar1"}, {1, 2, 3, 4, 5, 6, 7}},
        };
        // One Rig serves all the cases in turn, so applying rights must also take back those of
        // the case before: after the vouchers enable 1 and 2, the ledger case has to leave only 7.
        Rig r;
        QToolBar* tb = r.dispatcher.toolbar();
        auto enabledButtons = [&r] {
            QList<int> on;
            for (int i = 1; i <= 7; ++i)
                if (r.dispatcher.toolbarAction(i)->isEnabled()) on << i;
            return on;
        };
        for (const Case& c : cases) {
            UserRights rights;
            for (const QString& item : c.granted) rights.rows.append({item, true});
            ApplyUserRights(&r.window, rights);
            QCOMPARE(enabledButtons(), c.buttons);
            // The bar as a whole is enabled exactly when at least one button is, and it stays
            // visible even when none is.
            QVERIFY2(tb->isEnabled() == !c.buttons.isEmpty(), c.what);
            QVERIFY(tb->isVisible());
        }
        // The last case left all seven buttons enabled, so this shows that locking takes them
        // away.
        LockRightsMenus(&r.window);
        QVERIFY(enabledButtons().isEmpty());
        QVERIFY(!tb->isEnabled());
        GrantAllMenus(&r.window);
        QCOMPARE(enabledButtons().size(), 7);
        QVERIFY(tb->isEnabled());
    }

    void toolbarNeedsASelectedCompany() {
        Rig r;
        r.add({"frmPayVchrVQ", "frmIsuRecPdn"});
        r.f.session->intSelNewId = 0;
        // Each button is refused before any screen is looked for: seven presses give seven equal
        // messages and no window, though two screens are registered.
        for (int i = 1; i <= 7; ++i) r.dispatcher.triggerToolbar(i);
        QCOMPARE(r.windows(), 0);
        QCOMPARE(r.messages(), QStringList(7, menu::kSelectCompanyFirstMessage));
        QCOMPARE(r.f.data.prompter().titles()[0], QStringLiteral("Informative message."));

        r.f.data.prompter().clear();
        r.f.session->intSelNewId = 1;
        r.dispatcher.toolbarAction(1)->trigger();
        r.dispatcher.toolbarAction(5)->trigger();
        r.dispatcher.toolbarAction(5)->trigger();
        // One window from button 1 and two from button 5, which opens a new one per press.
        QCOMPARE(r.windows(), 3);
        // The kind is handed over both as a property and as docId. Button 5 brings 179 and button
        // 6 brings 180.
        QCOMPARE(r.active()->property("intPrdnDocId"), QVariant(179));
        QCOMPARE(r.active()->args.docId, 179);
        r.dispatcher.toolbarAction(6)->trigger();
        QCOMPARE(r.active()->args.docId, 180);
        QVERIFY(r.messages().isEmpty());
    }

    void productionItemsHandTheKindToTheScreenTheyMake() {
        Rig r;
        int seen = 0;
        // A plain QWidget is returned, with no AssignId and no retarget, so the kind can be seen
        // only in the arguments given to the factory.
        r.dispatcher.registerScreen("frmIsuPdnBOM", [&seen](Session&, const ScreenArgs& a) {
            seen = a.docId;
            return new QWidget;
        });
        r.dispatcher.trigger("mnuRFPBOM1");
        QCOMPARE(seen, 182);
    }

    void aScreenThatClosesItselfTakesItsFrameAlong() {
        Rig r;
        r.add({"frmSO"});
        r.dispatcher.trigger("mnuSO2");
        QCOMPARE(r.windows(), 1);
        // Closes the screen inside the frame, not the frame itself, as a form does with its own
        // Close button.
        r.active()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deletion may take two rounds: the first delivers the deletes already due, the events are
        // then processed, and the second round delivers deletes posted meanwhile, such as that of
        // the frame. The count of 0 is reliable only after that.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(r.windows(), 0);
        r.dispatcher.trigger("mnuSO2");
        QCOMPARE(r.windows(), 1);
    }

    void unregisteredScreensSayTheyAreNotAvailable() {
        Rig r;
        // One click goes through the action and the other through the dispatcher by name; both
        // have to end in the same message.
        r.dispatcher.action("mnuHundi2")->trigger();
        r.dispatcher.trigger("mnuLogIn");
        QCOMPARE(r.windows(), 0);
        QCOMPARE(r.messages(), QStringList(2, menu::kScreenNotAvailableMessage));
        // The listing shows the item and, in brackets, the target it lacks, which may be a screen
        // or a command.
        QVERIFY(r.dispatcher.unregisteredItems().contains("mnuHundi2 (frmHundi)"));
        QVERIFY(r.dispatcher.unregisteredItems().contains("mnuLogIn (LogIn)"));

        bool ran = false;
        // LogIn is a command, not a screen: the item runs the function and no window is made.
        // Registering either kind takes its item off the list, even before it is clicked.
        r.dispatcher.registerCommand("LogIn", [&ran] { ran = true; });
        r.add({"frmHundi"});
        r.dispatcher.trigger("mnuLogIn");
        QVERIFY(ran);
        QVERIFY(!r.dispatcher.unregisteredItems().contains("mnuHundi2 (frmHundi)"));
        QVERIFY(!r.dispatcher.unregisteredItems().contains("mnuLogIn (LogIn)"));
    }

    void stepsAfterShowingRunOnTheShownWindow() {
        Rig r;
        r.add({"frmGRNNonRet", "FrmOpStkVOK"});
        r.dispatcher.trigger("mnuGRNRej2");
        DummyScreen* grn = r.active();
        QCOMPARE(grn->assignedKind, 199);
        // The same method is called at different moments: for mnuGRNRej2 with 199 once the window
        // is visible, for mnuGRN1NonRet2 with 125 while it is still hidden.
        QVERIFY(grn->visibleWhenAssigned);
        QCOMPARE(grn->windowTitle(), QStringLiteral("GRN - Rejection"));
        r.dispatcher.trigger("mnuGRN1NonRet2");
        QCOMPARE(r.active()->assignedKind, 125);
        QVERIFY(!r.active()->visibleWhenAssigned);
        // An unset property would read as an invalid value, so this also proves that the zero was
        // really assigned.
        QCOMPARE(r.active()->property("intQCDept"), QVariant(0));

        r.dispatcher.trigger("mnuOpStkStore1");
        DummyScreen* store = r.active();
        // isHidden tells that the widget itself was hidden, whatever the state of its parents.
        QVERIFY(store->findChild<QLineEdit*>("TxtParty")->isHidden());
        QVERIFY(store->findChild<QLabel*>("lblParty")->isHidden());
        QCOMPARE(store->findChild<QLineEdit*>("TxtParty")->property("tag"), QVariant("0"));
        QCOMPARE(store->findChild<QComboBox*>("CboParty")->currentIndex(), -1);
        QCOMPARE(store->property("intDecide"), QVariant(1));
        QVERIFY(!store->args.members.contains("intDecide"));  // set after it loaded
    }

    void windowMenuListsTheOpenWindows() {
        Rig r;
        r.add({"RptSchedule", "RptVOKDatewise"});
        r.dispatcher.trigger("mnuOSTDr2");
        r.dispatcher.trigger("mnu1DtWs3");
        // Lets anything posted by opening the windows run before the menu is read.
        QCoreApplication::processEvents();
        // Filled before it opens: a menu with nothing in it may never open.
        QCOMPARE(r.dispatcher.windowMenu()->actions().size(), 2);
        // Raises the signal by name, so the menu refreshes as it would on opening but without
        // popping up. The refill has to replace the entries: two windows still give two.
        QMetaObject::invokeMethod(r.dispatcher.windowMenu(), "aboutToShow");
        QStringList texts;
        for (QAction* a : r.dispatcher.windowMenu()->actions()) texts << a->text();
        QCOMPARE(texts, QStringList({"&1 Outstanding List - Sundry Debitors",
                                     "&2 GDN Sales Report - Date Wise"}));
        // The mark is on the window in front, the one opened last.
        QVERIFY(r.dispatcher.windowMenu()->actions()[1]->isChecked());
        r.dispatcher.windowMenu()->actions()[0]->trigger();
        // Only the schedule opened by mnuOSTDr2 carries this value, so it identifies the first
        // window as the one brought forward.
        QCOMPARE(r.active()->property("lngActGrpId"), QVariant(4));
    }
};

// Both Q_OBJECT classes are declared in a .cpp, so the code moc generates for them has to be
// included below, after their definitions.
HALCYRA_SCREEN_TEST(MenuScreenTest)
#include "menu_screen_test.moc"
