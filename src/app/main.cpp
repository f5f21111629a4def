// Halcyra: the program. Sets the working context and shows the main window.
#include <QApplication>

#include "core/main_window_screen.h"
#include "core/session.h"
#include "platform/keyboard.h"
#include "platform/qt_prompter.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halcyra"));

    hal::Session session(hal::resolveDataFolder(QApplication::arguments()));
    hal::Session::setCurrent(&session);
    session.InitGlobals();

    hal::QtPrompter prompter;
    hal::setAppPrompter(&prompter);
    hal::EnterAsTabFilter enterAsTab;
    app.installEventFilter(&enterAsTab);

    hal::MDIHalc window(session);
    prompter.setParent(&window);
    window.show();
    int rc = app.exec();
    hal::setAppPrompter(nullptr);
    return rc;
}
