// Every screen the menus open, as a new user meets it on the offscreen
// platform: each named control shows whole inside its window at the starting
// size, and every window with a list that drops down on focus closes with
// Escape and with its close button, whatever list is open; an entry window
// holding unsaved work asks before Escape drops it, and asks nothing once
// the work is saved.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "app/program_screens.h"
#include "company/company.h"
#include "company/company_select.h"
#include "core/session.h"
#include "masters/product_tree_screen.h"
#include "masters/product_window_screen.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/entry_grid.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "schema/schema.h"
#include "screen_test_main.h"
#include "shell/login_screen.h"
#include "shell/main_window_screen.h"
#include "shell/menu_screen.h"
#include "test_support.h"

using namespace hal;

namespace {

using test::settle;

// A data folder with a company and its year selected, and the main window
// with every screen of the program registered.
struct Program {
    test::TempData data;
    std::unique_ptr<Session> session = data.newSession();
    std::unique_ptr<MDIHalc> window;

    Program() {
        schema::provideShippedDatabases(data.path());
        session->OpenSystemConnections();
        CompanyInfo info;
        info.NewName = QStringLiteral("Shree Ganesh Traders");
        info.from = QDate(2023, 4, 1);
        info.to = QDate(2024, 3, 31);
        const CreateResult r = CreateCompany(*session, info);
        SelectCompanyYear(*session, r.newId, r.oldId);
        Session::setCurrent(session.get());
        MDIHalc::setMenuHook(registerProgramScreens);
        window = std::make_unique<MDIHalc>(*session);
        window->show();
        QApplication::setActiveWindow(window.get());
        settle();
    }
    ~Program() {
        for (QMdiSubWindow* w : window->mdiArea()->subWindowList()) w->close();
        settle();
        window.reset();
        Session::setCurrent(nullptr);
    }
    MenuDispatcher& menus() { return *window->dispatcher(); }
    // The screen a menu item opened, or nullptr.
    QWidget* fromMenu(const QString& item) {
        QApplication::setActiveWindow(window.get());
        menus().trigger(item);
        settle();
        QMdiSubWindow* sub = window->mdiArea()->currentSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    QList<QMdiSubWindow*> windows() const { return window->mdiArea()->subWindowList(); }

    // Opens the screen; its window, or nullptr when it did not open.
    QMdiSubWindow* open(const QString& screen) {
        const qsizetype before = windows().size();
        QApplication::setActiveWindow(window.get());
        menus().open(screen);
        settle();
        if (windows().size() == before) return nullptr;
        return window->mdiArea()->currentSubWindow();
    }
};

// Brings forward the tab pages the control sits on.
void showPageOf(QWidget* screen, QWidget* control) {
    for (QWidget* w = control; w && w != screen; w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr))
            if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
    }
    settle();
}

// Why the control does not show whole inside the screen, or an empty text.
QString notShownWhole(QWidget* screen, QWidget* control) {
    showPageOf(screen, control);
    if (!control->isVisibleTo(screen)) return {};  // hidden on purpose
    if (control->width() <= 0 || control->height() <= 0) return QStringLiteral("zero-sized");
    const QSize least = control->minimumSizeHint();
    if (least.isValid() && control->height() < least.height())
        return QStringLiteral("squeezed to %1 px high, needs %2")
            .arg(control->height())
            .arg(least.height());
    for (QWidget* a = control->parentWidget(); a; a = a->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(a->parentWidget())) return {};  // scrolled page
        const QRect r(control->mapTo(a, QPoint(0, 0)), control->size());
        if (!a->rect().contains(r))
            return QStringLiteral("clipped by %1 (%2,%3 %4x%5 in %6x%7)")
                .arg(a->objectName().isEmpty() ? QString::fromLatin1(a->metaObject()->className())
                                               : a->objectName())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(a->width())
                .arg(a->height());
        if (a == screen) break;
    }
    return {};
}

// A window where a clerk enters something, and a change that leaves
// unsaved work in it.
struct EntryWindow {
    QString name;
    std::function<QWidget*(Program&)> open;
    std::function<void(QWidget*)> change;
    // The answers to its close question that keep the window and that close
    // it without saving: the plain question's No and Yes, unless the window
    // asks whether to save (Cancel and No).
    MsgAnswer keep = MsgAnswer::No;
    MsgAnswer drop = MsgAnswer::Yes;
};

template <class W>
W* childOf(QWidget* screen, const char* name) {
    W* w = screen->findChild<W*>(QString::fromLatin1(name));
    if (!w) qWarning("no %s", name);
    return w;
}

void typeInto(QWidget* box, const QString& text) {
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, text);
    settle();
}

// A product group and a product for the stock windows.
void addStockMasters(Session& s) {
    execSql(s.cnMst, QStringLiteral("INSERT INTO UnitMst (UnitId, UnitName, UnitsName) VALUES "
                                    "(1, 'NUMBERS', 'NOS')"));
    execSql(s.cnMst,
            QStringLiteral("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES "
                           "(1, ?, 'HARDWARE')"),
            {s.intSelNewId});
    execSql(s.cnMst,
            QStringLiteral("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) "
                           "VALUES (11, ?, 1, 'FASTENERS')"),
            {s.intSelNewId});
    execSql(s.cnMst,
            QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdCode, PrdName, PrdGrpId, "
                           "PrdUnit1Id) VALUES (1, ?, 'B1', 'BOLT', 11, 1)"),
            {s.intSelNewId});
}

QList<EntryWindow> entryWindows() {
    auto menu = [](const char* item) {
        return [item](Program& p) { return p.fromMenu(QString::fromLatin1(item)); };
    };
    return {
        {QStringLiteral("opening balances, the stock value alone"), menu("mnuOPBal2"),
         [](QWidget* w) { typeInto(childOf<QLineEdit>(w, "txtOpStkVal"), QStringLiteral("5000")); },
         MsgAnswer::Cancel, MsgAnswer::No},
        {QStringLiteral("opening stock of the store"), menu("mnuOpStkStore1"),
         [](QWidget* w) {
             childOf<QPushButton>(w, "cmdShow")->click();
             settle();
             auto* g = childOf<EntryGrid>(w, "Fg");
             g->setFocus();
             g->placeCursor(0, 1);
             QTest::keyClicks(g, QStringLiteral("B"));
             QTest::keyClicks(g->editor(), QStringLiteral("1"));
             QTest::keyClick(g->editor(), Qt::Key_Return);
             settle();
         }},
        {QStringLiteral("material link definitions"), menu("mnuLink2"),
         [](QWidget* w) {
             auto* g = childOf<EntryGrid>(w, "Fg");
             g->setFocus();
             g->placeCursor(0, 1);
             QTest::keyClicks(g, QStringLiteral("C"));
             QTest::keyClicks(g->editor(), QStringLiteral("hallan to bill"));
             settle();
         }},
        {QStringLiteral("entry form setting"), menu("mnuEntFrmSet2"),
         // Another form for a menu item, or a first one for an item without
         // a choice: a choice the window saves.
         [](QWidget* w) {
             auto* items = childOf<QListWidget>(w, "lstFrmSet");
             auto* forms = childOf<QComboBox>(w, "cboFrmSet");
             for (int r = 0; r < items->count(); ++r) {
                 items->setCurrentRow(r);
                 if (forms->count() > 1 || (forms->count() == 1 && forms->currentIndex() < 0))
                     break;
             }
             forms->setCurrentIndex(forms->currentIndex() == 0 && forms->count() > 1 ? 1 : 0);
         }},
        {QStringLiteral("preferences"), menu("mnuPref2"),
         // With a printer named, as a save needs.
         [](QWidget* w) {
             childOf<QCheckBox>(w, "ChDupPrd")->toggle();
             auto* printers = childOf<QComboBox>(w, "CboPrinter");
             printers->setCurrentIndex(printers->findText(QStringLiteral("LPT1")));
         }},
        {QStringLiteral("a new product"),
         [](Program& p) -> QWidget* {
             auto* tree = qobject_cast<FrmProductMaster*>(p.fromMenu(QStringLiteral("mnuPrdMst2")));
             tree->blnAdd = true;
             tree->intGroupId = 11;
             auto* product = new FrmProductAddMaster(*p.session, *tree, tree);
             product->setAttribute(Qt::WA_DeleteOnClose);
             product->show();
             QApplication::setActiveWindow(product);
             settle();
             return product;
         },
         // A box filled without leaving the name's first part, where the
         // window opens: leaving that part empty is refused.
         [](QWidget* w) { childOf<QLineEdit>(w, "txtSpec")->setText(QStringLiteral("M8 x 40")); }},
        {QStringLiteral("user rights"),
         [](Program& p) -> QWidget* {
             execSql(p.session->cnSec,
                     QStringLiteral("INSERT INTO UserMst (UserId, NewID, UserName, UserPass) "
                                    "VALUES (1, ?, 'Ramesh', '')"),
                     {p.session->intSelNewId});
             QMdiSubWindow* sub = p.open(QStringLiteral("UserMngHalc"));
             return sub ? sub->widget() : nullptr;
         },
         // A user's rights shown and one item ticked.
         [](QWidget* w) {
             childOf<QComboBox>(w, "Combo1")->setCurrentIndex(0);
             childOf<QComboBox>(w, "Combo2")->setCurrentIndex(0);
             childOf<QPushButton>(w, "cmdLoadRights")->click();
             settle();
             QTreeWidgetItem* item =
                 childOf<QTreeWidget>(w, "TreeView1")->topLevelItem(0)->child(0);
             item->setCheckState(0, Qt::Checked);
             settle();
         }},
    };
}

// A list of the window that drops down on focus, shown (the focus stays
// where it was, so that no box runs its leave check), or nullptr.
QComboBox* droppedList(QWidget* screen) {
    QWidget* focus = QApplication::focusWidget();
    for (QComboBox* c : screen->findChildren<QComboBox*>())
        if (dropsDownOnFocus(c) && focus && (c == focus || c->isAncestorOf(focus))) {
            c->showPopup();
            settle();
            return c;
        }
    for (QComboBox* c : screen->findChildren<QComboBox*>())
        if (dropsDownOnFocus(c) && c->isVisible() && c->isEnabled()) {
            c->showPopup();
            settle();
            return c;
        }
    return nullptr;
}

}  // namespace

class ProgramScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A prefix or number box whose window selects its text on focus does so
    // however the focus comes, the program's own moves included (the window
    // opening, Cancel, a save): a proposed prefix or number is then typed
    // over, not added to.
    void numberBoxesSelectTheirTextHoweverTheFocusComes() {
        Program p;
        const struct {
            const char* screen;
            QStringList boxes;
        } rows[] = {
            {"frmBOM", {"TxtDocPrefix", "TxtDocNo"}},
            {"FrmPayAdvVchr", {"txtDocNo0", "txtDocNo1"}},
            {"frmHundi", {"TxtDocNo"}},
            {"frmQuatation", {"TxtDocPrefix", "TxtDocNo"}},
            {"frmPayVchrVQ", {"txtDocNo0", "txtDocNo1"}},
            {"frmGRNNonMst", {"TxtDocPrefix", "TxtDocNo"}},
        };
        QStringList faults;
        for (const auto& row : rows) {
            QMdiSubWindow* sub = p.open(QLatin1String(row.screen));
            QVERIFY2(sub, row.screen);
            QWidget* screen = sub->widget();
            for (const QString& name : row.boxes) {
                auto* box = screen->findChild<QLineEdit*>(name);
                QVERIFY2(box && box->isEnabled(), qPrintable(name));
                // The focus parked on a command first, so that no box's own
                // leave rule rewrites the text set below.
                auto* park = screen->findChild<QPushButton*>(QStringLiteral("CmdCancel"),
                                                             Qt::FindChildrenRecursively);
                if (!park || !park->isEnabled())
                    for (QPushButton* b : screen->findChildren<QPushButton*>())
                        if (b->isEnabled() && b->isVisible()) {
                            park = b;
                            break;
                        }
                QVERIFY2(park, row.screen);
                park->setFocus(Qt::OtherFocusReason);
                settle();
                const QSignalBlocker quiet(box);
                box->setText(QStringLiteral("7"));
                box->setFocus(Qt::OtherFocusReason);
                settle();
                if (box->selectedText() != QStringLiteral("7"))
                    faults << QLatin1String(row.screen) + QLatin1Char('.') + name;
                box->clear();
            }
            sub->close();
            settle();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    }

    void everyNamedControlShowsWholeAtTheStartingSize() {
        Program p;
        QStringList faults;
        int screens = 0;
        for (const QString& name : p.menus().registeredScreens()) {
            QMdiSubWindow* sub = p.open(name);
            if (!sub) continue;  // a screen that refused to open here (no rights, no data)
            QWidget* screen = sub->widget();
            // The window opens at its starting size, grown where its controls
            // need more, and still fits the main window: a starting size
            // larger than the main window's room gives way to it.
            const QSize area = p.window->mdiArea()->viewport()->size();
            const QSize start =
                startingSize(screen).boundedTo(area - (sub->size() - screen->size()));
            if (start.isValid() &&
                (screen->width() < start.width() || screen->height() < start.height()))
                faults << QStringLiteral("%1: opens at %2x%3, below its %4x%5")
                              .arg(name)
                              .arg(screen->width())
                              .arg(screen->height())
                              .arg(start.width())
                              .arg(start.height());
            if (sub->width() > area.width() || sub->height() > area.height())
                faults << QStringLiteral("%1: %2x%3 does not fit the main window's %4x%5")
                              .arg(name)
                              .arg(sub->width())
                              .arg(sub->height())
                              .arg(area.width())
                              .arg(area.height());
            // A document's fields and command bar scroll only in a window
            // the main window has no room to widen.
            for (QScrollArea* a : screen->findChildren<QScrollArea*>()) {
                const bool sideways =
                    a->horizontalScrollBar()->isVisible() && sub->width() < area.width();
                const bool down =
                    a->verticalScrollBar()->isVisible() && sub->height() < area.height();
                if (sideways || down)
                    faults << QStringLiteral("%1.%2: scrolls at the starting size %3x%4")
                                  .arg(name, a->objectName())
                                  .arg(sub->width())
                                  .arg(sub->height());
            }
            for (QWidget* c : screen->findChildren<QWidget*>()) {
                if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")) ||
                    c->isWindow())
                    continue;
                const QString why = notShownWhole(screen, c);
                if (!why.isEmpty())
                    faults << name + QLatin1Char('.') + c->objectName() + ": " + why;
            }
            sub->close();
            settle();
            ++screens;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(screens > 20, qPrintable(QString::number(screens)));
    }

    // Windows whose place and size on the main window are given open there,
    // the size within the frame's border (0: a size the window's fields
    // cannot fit into yet).
    void screensOpenAtTheirGivenPlaces() {
        Program p;
        p.window->resize(1600, 1000);
        settle();
        const struct {
            const char* screen;
            int leftTwips, topTwips, widthTwips, heightTwips;
        } places[] = {{"frmPrntFrmt", 1800, 1800, 8295, 4775},
                      {"frmPrnFrmt", 3000, 2000, 0, 0},
                      {"frmLinkDef", 50, 500, 11910, 6285},
                      {"frmUpDatabase", 300, 200, 6285, 5670},
                      {"frmPrdSet", 200, 200, 0, 0},
                      {"frmVOKDocSet", 1000, 500, 0, 0},
                      {"frmFormDef", 250, 300, 11145, 6405},
                      {"frmFormSetting", 1800, 1800, 8295, 5355},
                      {"frmActGrpMst", 2000, 500, 6240, 3945},
                      {"frmActMst", 1150, 0, 0, 0},
                      {"frmActSetHalc", 2500, 200, 0, 0},
                      {"FrmSplitAmtUtil", 1500, 1500, 4800, 3600},
                      {"FrmTallyActAmt", 0, 1000, 11910, 7020},
                      {"frmGDNSr", 2500, 1500, 5715, 4770},
                      {"FrmExOpBal", 2500, 1000, 4800, 3600},
                      {"FrmExLedger", 50, 0, 15000, 8970},
                      {"frmExOptions", 2500, 0, 3660, 5655},
                      {"FrmRateUpdatVOK", 2500, 2000, 4455, 4185},
                      {"frmPayVchrVQ", 0, 500, 11910, 9090},
                      {"frmRecVchrVQ", 0, 500, 11910, 7245},
                      {"frmJVVQ", 0, 500, 11910, 6480},
                      {"frmCashDep", 0, 500, 11910, 6480},
                      {"frmCashWi", 500, 500, 10920, 4740},
                      {"frmUnitMaster", 3000, 1000, 6105, 6135},
                      {"frmPackMaster", 3000, 500, 5340, 6135},
                      {"frmTermMaster", 3000, 1000, 5580, 6135},
                      {"frmBackUp", 2000, 1000, 5595, 5295},
                      {"frmRestore", 2000, 1000, 5595, 5295},
                      {"frmAbout", 1200, 1000, 9060, 7095},
                      {"frmPrdCap", 3000, 1000, 4800, 3210},
                      {"frmPrdMst", 2500, 50, 6600, 7125}};
        for (const auto& c : places) {
            QMdiSubWindow* sub = p.open(QLatin1String(c.screen));
            QVERIFY2(sub, c.screen);
            QCOMPARE(sub->pos(), kit::twipsPoint(c.leftTwips, c.topTwips));
            if (c.widthTwips > 0) {
                QVERIFY2(sub->widget()->size() == kit::twipsSize(c.widthTwips, c.heightTwips),
                         qPrintable(QStringLiteral("%1 opens at %2x%3")
                                        .arg(QLatin1String(c.screen))
                                        .arg(sub->widget()->width())
                                        .arg(sub->widget()->height())));
            }
            sub->close();
            settle();
        }
        // The backup window takes its starting size as the others do.
        QMdiSubWindow* backup = p.open(QStringLiteral("frmBackUp"));
        QVERIFY(backup);
        QCOMPARE(startingSize(backup->widget()), kit::twipsSize(5595, 5295));
        backup->close();
        settle();
        // The login, which the main window opens itself.
        QWidget* login = p.window->ShowLogin();
        settle();
        QVERIFY(login && qobject_cast<QMdiSubWindow*>(login->parentWidget()));
        QCOMPARE(login->parentWidget()->pos(), kit::twipsPoint(3000, 2000));
    }

    // A document's command bar fits the width given to its window, its
    // buttons narrowed to their captions where needed: it never widens the
    // window past that width.
    void commandBarsFitTheirWindowsGivenWidth() {
        Program p;
        p.window->resize(1600, 1000);
        settle();
        QStringList faults;
        int bars = 0;
        for (const QString& name : p.menus().registeredScreens()) {
            QMdiSubWindow* sub = p.open(name);
            if (!sub) continue;
            QWidget* screen = sub->widget();
            auto* bar = screen->findChild<QScrollArea*>(QStringLiteral("scrollCommands"));
            const QSize start = startingSize(screen);
            if (bar && bar->widget() && start.isValid()) {
                ++bars;
                const int room = start.width() - (screen->width() - bar->viewport()->width());
                const int need = bar->widget()->minimumSizeHint().width();
                if (need > room)
                    faults << QStringLiteral("%1: the bar needs %2 px where its window gives %3")
                                  .arg(name)
                                  .arg(need)
                                  .arg(room);
            }
            sub->close();
            settle();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(bars > 20, qPrintable(QString::number(bars)));
    }

    // The purchase bill's command buttons stand at the bar's right end; the
    // bar's own order keeps them at its left.
    void commandButtonsStandAtTheirWindowsEndOfTheBar() {
        Program p;
        p.window->resize(1600, 1000);
        settle();
        QStringList faults;
        const std::pair<const char*, bool> rows[] = {{"frmPur170EX", true}, {"frmSales165", false}};
        for (const auto& [name, atRight] : rows) {
            QMdiSubWindow* sub = p.open(QLatin1String(name));
            QVERIFY2(sub, name);
            auto* bar = sub->widget()->findChild<QWidget*>(QStringLiteral("commandBar"));
            QVERIFY2(bar, name);
            QRect buttons;
            for (QPushButton* b : bar->findChildren<QPushButton*>())
                if (b->isVisible()) buttons |= b->geometry();
            const int left = buttons.left();
            const int right = bar->width() - 1 - buttons.right();
            const QString row = QStringLiteral("%1: %2 px room left of the buttons, %3 right")
                                    .arg(QLatin1String(name))
                                    .arg(left)
                                    .arg(right);
            const int edge = bar->style()->pixelMetric(QStyle::PM_LayoutRightMargin) + 12;
            if (!(atRight ? right <= edge && left > right : left <= edge)) faults << row;
            sub->close();
            settle();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // With no link defined, "Load From Link" of a challan offers the link
    // definitions: that window comes in front with the focus, and its own
    // letters press its buttons.
    void linkDefinitionsOfferedFromAChallanComeForward() {
        Program p;
        QMdiSubWindow* challan = p.open(QStringLiteral("frmDCSale"));
        QVERIFY(challan);
        QWidget* note = challan->widget();
        p.data.prompter().answer(MsgAnswer::Yes);  // a new challan
        note->findChild<QAbstractButton*>(QStringLiteral("CmdNew"))->click();
        settle();
        note->findChild<QLineEdit*>(QStringLiteral("TxtParty"))->setProperty("tag", 1);
        p.data.prompter().answer(MsgAnswer::Yes);  // open the link definitions now
        note->findChild<QAbstractButton*>(QStringLiteral("CmdLink"))->click();
        settle();
        QMdiSubWindow* front = p.window->mdiArea()->activeSubWindow();
        QVERIFY(front && front != challan);
        QCOMPARE(front->widget()->objectName(), QStringLiteral("frmLinkDef"));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && front->widget()->isAncestorOf(focus));
        QPointer<QMdiSubWindow> definitions(front);
        QTest::keyClick(focus, Qt::Key_O, Qt::AltModifier);
        settle();
        QVERIFY(!definitions);
    }

    void listsThatDropDownOnFocusNeverTrapTheWindow() {
        Program p;
        int lists = 0;
        for (const QString& name : p.menus().registeredScreens()) {
            for (const bool byEscape : {true, false}) {
                QMdiSubWindow* sub = p.open(name);
                if (!sub) break;
                QComboBox* combo = nullptr;
                for (QComboBox* c : sub->widget()->findChildren<QComboBox*>()) {
                    if (!dropsDownOnFocus(c) || c->count() == 0) continue;  // empty: no list
                    showPageOf(sub->widget(), c);
                    if (c->isVisible() && c->isEnabled()) {
                        combo = c;
                        break;
                    }
                }
                if (!combo) {
                    sub->close();
                    settle();
                    break;
                }
                ++lists;
                // The focus comes to the list from another control.
                if (combo->view()->isVisible()) combo->hidePopup();
                for (QWidget* w : sub->widget()->findChildren<QWidget*>())
                    if (w != combo && !combo->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
                        (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QComboBox*>(w)) {
                        w->setFocus(Qt::TabFocusReason);
                        break;
                    }
                settle();
                if (combo->view()->isVisible()) combo->hidePopup();
                combo->setFocus(Qt::TabFocusReason);
                settle();
                QVERIFY2(
                    combo->view()->isVisible(),
                    qPrintable(name + ": list did not drop down; focus on " +
                               (QApplication::focusWidget()
                                    ? QApplication::focusWidget()->objectName()
                                    : QStringLiteral("nothing")) +
                               " popup " + (QApplication::activePopupWidget() ? "open" : "none")));
                QPointer<QMdiSubWindow> frame(sub);
                if (byEscape) {
                    // Escape closes the open list alone; the next one the window.
                    QTest::keyClick(combo->view(), Qt::Key_Escape);
                    settle();
                    QVERIFY2(frame, qPrintable(name + ": Escape in the list closed the window"));
                    QVERIFY2(!combo->view()->isVisible(), qPrintable(name + ": list still open"));
                    QWidget* focus = QApplication::focusWidget();
                    QTest::keyClick(focus ? focus : combo, Qt::Key_Escape);
                } else {
                    // The close button while the list is open: the focus comes
                    // back to the list as it closes, and it must not reopen.
                    combo->hidePopup();
                    settle();
                    QVERIFY2(!combo->view()->isVisible(), qPrintable(name + ": list reopened"));
                    combo->showPopup();
                    sub->close();
                }
                settle();
                QVERIFY2(!frame, qPrintable(name + ": window still open"));
                QVERIFY2(!QApplication::activePopupWidget(),
                         qPrintable(name + ": list still open"));
                QVERIFY2(p.windows().isEmpty(), qPrintable(name + ": a window is left"));
            }
        }
        QVERIFY2(lists >= 4, qPrintable(QString::number(lists)));
    }

    void escapeAsksBeforeDroppingUnsavedWork() {
        Program p;
        addStockMasters(*p.session);
        ScriptedPrompter& said = p.data.prompter();
        for (const EntryWindow& e : entryWindows()) {
            QWidget* screen = e.open(p);
            QVERIFY2(screen, qPrintable(e.name));
            QPointer<QWidget> window(screen);
            e.change(screen);
            QVERIFY2(holdsUnsavedWork(screen), qPrintable(e.name));
            const QStringList fields = [&] {
                QStringList texts;
                for (QLineEdit* b : screen->findChildren<QLineEdit*>()) texts << b->text();
                return texts;
            }();
            // No (or Cancel) keeps the window and what was typed in it.
            said.clear();
            said.answer(e.keep);
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && screen->isAncestorOf(focus) ? focus : screen, Qt::Key_Escape);
            settle();
            QVERIFY2(said.shown().size() == 1, qPrintable(e.name + ": " + said.texts().join('|')));
            QCOMPARE(said.shown().first().icon, MsgIcon::Question);
            QVERIFY2(window && window->isVisible(), qPrintable(e.name));
            QStringList after;
            for (QLineEdit* b : screen->findChildren<QLineEdit*>()) after << b->text();
            QCOMPARE(after, fields);
            // Escape in an open list closes the list alone and asks nothing;
            // the next Escape asks the same, and Yes (or No) closes.
            said.clear();
            if (QComboBox* list = droppedList(screen)) {
                QTest::keyClick(list->view(), Qt::Key_Escape);
                settle();
                QVERIFY2(said.shown().isEmpty(),
                         qPrintable(e.name + ": " + said.texts().join('|')));
                QVERIFY2(window && window->isVisible(), qPrintable(e.name));
            }
            said.answer(e.drop);
            focus = QApplication::focusWidget();
            QTest::keyClick(focus && screen->isAncestorOf(focus) ? focus : screen, Qt::Key_Escape);
            settle();
            QVERIFY2(said.shown().size() == 1, qPrintable(e.name + ": " + said.texts().join('|')));
            QVERIFY2(!window || !window->isVisible(), qPrintable(e.name));
            if (window) window->close();
            settle();
        }
    }

    // Settings windows stay as saved: closing them then asks nothing.
    void aSavedWindowClosesWithoutAsking() {
        Program p;
        ScriptedPrompter& said = p.data.prompter();
        // The save's own message waits as a real box does, running the events.
        said.runEventsWhileShown(true);
        for (const EntryWindow& e : entryWindows()) {
            if (e.name != QLatin1String("entry form setting") &&
                e.name != QLatin1String("preferences"))
                continue;
            QWidget* screen = e.open(p);
            QVERIFY2(screen, qPrintable(e.name));
            QPointer<QWidget> window(screen);
            e.change(screen);
            QAbstractButton* save = nullptr;
            for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
                if (b->objectName().compare(QLatin1String("cmdSave"), Qt::CaseInsensitive) == 0)
                    save = b;
            QVERIFY2(save, qPrintable(e.name));
            said.clear();
            QTest::mouseClick(save, Qt::LeftButton);
            settle();
            QCOMPARE(said.shown().size(), 1);  // saved
            // Preferences close themselves once saved, asking nothing.
            if (window) {
                QVERIFY2(!holdsUnsavedWork(screen), qPrintable(e.name));
                said.clear();
                QTest::keyClick(screen, Qt::Key_Escape);
                settle();
                QVERIFY2(said.shown().isEmpty(),
                         qPrintable(e.name + ": " + said.texts().join(',')));
            }
            QVERIFY2(!window, qPrintable(e.name));
        }
    }

    // A save the window refuses saved nothing: the change is still asked
    // about on Escape.
    void aRefusedSaveKeepsTheQuestion() {
        Program p;
        ScriptedPrompter& said = p.data.prompter();
        QWidget* screen = p.fromMenu(QStringLiteral("mnuPref2"));
        QPointer<QWidget> window(screen);
        childOf<QCheckBox>(screen, "ChDupPrd")->toggle();
        childOf<QComboBox>(screen, "CboPrinter")->setCurrentIndex(-1);
        said.clear();
        QTest::mouseClick(childOf<QAbstractButton>(screen, "cmdSave"), Qt::LeftButton);
        settle();
        QCOMPARE(said.texts(), QStringList{QStringLiteral("Select Printer Nmae")});
        QVERIFY(holdsUnsavedWork(screen));
        said.clear();
        said.answer(MsgAnswer::No);
        QTest::keyClick(screen, Qt::Key_Escape);
        settle();
        QCOMPARE(said.texts(), QStringList{QStringLiteral("The changes are not saved. Are you "
                                                          "sure to Quit?")});
        QVERIFY(window);
    }

    // Exit names the windows that hold unsaved work; No keeps them.
    void exitSaysWhichWindowsAreNotSaved() {
        Program p;
        ScriptedPrompter& said = p.data.prompter();
        QWidget* opening = p.fromMenu(QStringLiteral("mnuOPBal2"));
        p.fromMenu(QStringLiteral("mnuEntFrmSet2"));  // nothing changed there
        typeInto(childOf<QLineEdit>(opening, "txtOpStkVal"), QStringLiteral("5000"));
        said.clear();
        said.answer(MsgAnswer::No);
        p.menus().trigger(QStringLiteral("mnuExit"));
        settle();
        QCOMPARE(said.texts(), QStringList{QStringLiteral("Not saved yet: Account Opening "
                                                          "Balance.\n\nAre you sure you want "
                                                          "to Exit?")});
        QCOMPARE(said.shown().first().buttons, MsgButtons::YesNoDefaultNo);
        QVERIFY(p.window->isVisible());
        QCOMPARE(p.windows().size(), 2);
    }

    void lockPanelsShowGreyWhereThePlatformCannotTell() {
        Program p;
        for (const QString& key : {QStringLiteral("NUM"), QStringLiteral("CAPS")}) {
            auto* label = p.window->findChild<QLabel*>(QStringLiteral("sbPanel") + key);
            QVERIFY(label);
            QCOMPARE(label->text(), key);
            QVERIFY(label->isVisible());
            QVERIFY(!label->isEnabled());
        }
    }

    void escapeClosesEveryScreen() {
        Program p;
        for (const QString& name : p.menus().registeredScreens()) {
            QMdiSubWindow* sub = p.open(name);
            if (!sub) continue;
            QPointer<QMdiSubWindow> frame(sub);
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && sub->isAncestorOf(focus) ? focus : sub->widget(),
                            Qt::Key_Escape);
            settle();
            if (QWidget* popup = QApplication::activePopupWidget()) {
                // A list the screen opened itself closes with the window.
                QTest::keyClick(popup, Qt::Key_Escape);
                settle();
            }
            QVERIFY2(!frame, qPrintable(name + ": Escape left the window open"));
        }
        QVERIFY(p.windows().isEmpty());
    }
};

HALCYRA_SCREEN_TEST(ProgramScreensTest)
#include "program_screens_test.moc"
