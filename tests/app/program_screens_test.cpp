// Every screen the menus open, as a new user meets it on the offscreen
// platform: each named control shows whole inside its window at the starting
// size, and every window with a list that drops down on focus closes with
// Escape and with its close button, whatever list is open.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QtTest>

#include "app/program_screens.h"
#include "company/company.h"
#include "company/company_select.h"
#include "core/session.h"
#include "platform/window_helpers.h"
#include "schema/schema.h"
#include "screen_test_main.h"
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

}  // namespace

class ProgramScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void everyNamedControlShowsWholeAtTheStartingSize() {
        Program p;
        QStringList faults;
        int screens = 0;
        for (const QString& name : p.menus().registeredScreens()) {
            QMdiSubWindow* sub = p.open(name);
            if (!sub) continue;  // a screen that refused to open here (no rights, no data)
            QWidget* screen = sub->widget();
            // The window opens at its starting size, grown where its controls
            // need more, and still fits the main window.
            const QSize start = startingSize(screen);
            const QSize area = p.window->mdiArea()->viewport()->size();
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
                    QTest::keyClick(combo->view(), Qt::Key_Escape);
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
