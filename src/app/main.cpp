// Halcyra: the program. Sets the working context, shows the main window and
// lets its load provide the files and open the first screen.
#include <QApplication>
#include <QTimer>

#include "accounts/bill_adjust_screen.h"
#include "app/program_screens.h"
#include "core/session.h"
#include "platform/keyboard.h"
#include "platform/qt_prompter.h"
#include "platform/start_up.h"
#include "printing/report_preview_screen.h"
#include "shell/main_window_screen.h"

int main(int argc, char** argv) {
    hal::KeepFreedHeap();
    hal::ConfigureSqlite();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halcyra"));

    hal::Session session(hal::resolveDataFolder(QApplication::arguments()));
    hal::Session::setCurrent(&session);
    session.InitGlobals();

    hal::QtPrompter prompter;
    hal::setAppPrompter(&prompter);
    hal::EnterAsTabFilter enterAsTab;
    app.installEventFilter(&enterAsTab);
    hal::LeaveWithinWindowFilter leaveWithinWindow;
    app.installEventFilter(&leaveWithinWindow);
    hal::showWholeTitles(&app);
    hal::installReportPresenter();
    hal::MDIHalc::setMenuHook(hal::registerProgramScreens);
    // Bills ask the party's bill-wise adjustment before their saves.
    hal::setBillAdjustmentsAsked(true);

    int rc = 0;
    {
        hal::MDIHalc window(session);
        prompter.setParent(&window);
        window.show();
        // The load runs once the window is on screen, as its first event.
        QTimer::singleShot(0, &window, [&window] {
            if (!window.Load()) QCoreApplication::exit(1);
        });
        rc = app.exec();
        prompter.setParent(nullptr);
    }
    hal::setAppPrompter(nullptr);
    return rc;
}
