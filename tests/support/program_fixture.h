// For screen tests of the whole program: a data folder with one company and
// its first year selected, and the main window with every screen registered.
// Header only: the test target links the program's screen libraries.
#pragma once

#include <QApplication>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <memory>

#include "app/program_screens.h"
#include "company_fixture.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/keyboard.h"
#include "printing/report_frame_screen.h"
#include "shell/main_window_screen.h"
#include "shell/menu_screen.h"
#include "shown_after.h"
#include "test_support.h"

namespace hal::test {

struct Program : SelectedCompany {
    // A box is left only for another control of its window, as in the program.
    LeaveWithinWindowFilter leaveWithinWindow;
    std::unique_ptr<MDIHalc> window;

    explicit Program(const QDate& from = QDate(2023, 4, 1), const QDate& to = QDate(2024, 3, 31))
        : SelectedCompany(from, to) {
        qApp->installEventFilter(&leaveWithinWindow);
        MDIHalc::setMenuHook(registerProgramScreens);
        window = std::make_unique<MDIHalc>(*session);
        window->show();
        settle();
    }
    ~Program() {
        for (QMdiSubWindow* w : window->mdiArea()->subWindowList()) w->close();
        settle();
        window.reset();
        qApp->removeEventFilter(&leaveWithinWindow);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The screen a menu item opened, or nullptr.
    template <class Screen>
    Screen* fromMenu(const QString& item) {
        window->dispatcher()->trigger(item);
        settle();
        QMdiSubWindow* sub = window->mdiArea()->currentSubWindow();
        return sub ? qobject_cast<Screen*>(sub->widget()) : nullptr;
    }
    // The screen shown by its registered form name, as a menu item shows it.
    QWidget* fromForm(const QString& form) {
        window->dispatcher()->showScreen({form, false, {}, QString()});
        settle();
        QMdiSubWindow* sub = window->mdiArea()->currentSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    // Rows of a masters table that meet `where`.
    long long count(const QString& table, const QString& where = QStringLiteral("1")) {
        return GetSqlNumber(session->cnMst,
                            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where),
                            {}, ShownAfter(appPrompter()).told());
    }
};

// A destination choice of a report selector window ("optScreen",
// "optPrinter", "optFile", ...).
inline QRadioButton* destinationOption(ReportSelectorFrame* screen, const char* name) {
    return screen->FrDest->findChild<QRadioButton*>(QString::fromLatin1(name));
}

}  // namespace hal::test
