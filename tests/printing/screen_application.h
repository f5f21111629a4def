// GoogleTest programs that show screens need a graphical application object,
// made before any test's fixture makes the plain one. It lives until the
// process ends: destroying it after the fixtures' windows and connections are
// gone crashes on exit.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

namespace hal::test {

class ScreenApplication : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "halcyra-screen-test";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance()) return;
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
};
// Registered once per program, whichever of its files include this.
inline const auto* const kScreenApplication =
    ::testing::AddGlobalTestEnvironment(new ScreenApplication);

}  // namespace hal::test
