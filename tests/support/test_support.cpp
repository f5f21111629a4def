/*
 * Supplies a Qt application object, a data folder with its own prompter, and a changed lock wait.
 * Both fixtures alter program-wide settings while they live, so they must outlive the sessions and
 * connections that rely on them.
 */
#include "test_support.h"

#include <QCoreApplication>

#include "platform/database.h"

namespace hal::test {

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // QCoreApplication keeps references to argc and argv, so these must live as long as it does.
    static int argc = 1;
    static char name[] = "halcyra-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

TempData::TempData() {
    ensureApplication();
    setAppPrompter(&prompter_);
}

TempData::~TempData() {
    // A prompter installed since by someone else stays in place.
    if (&appPrompter() == &prompter_) setAppPrompter(nullptr);
}

std::unique_ptr<Session> TempData::newSession() const {
    auto s = std::make_unique<Session>(path());
    s->InitGlobals();
    return s;
}

ShortBusyTimeout::ShortBusyTimeout(int ms) : previous_(busyTimeoutMs()) {
    setBusyTimeoutMsForTests(ms);
}

ShortBusyTimeout::~ShortBusyTimeout() {
    // Restoring the saved value rather than a constant lets these objects nest.
    setBusyTimeoutMsForTests(previous_);
}

void settle(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

}  // namespace hal::test
