// Screen tests of one folder link into one program: each Qt Test class
// registers itself with HALCYRA_SCREEN_TEST(Class) in place of QTEST_MAIN,
// and the program's main (screen_test_main.cpp) runs the registered classes.
#pragma once

#include <QObject>

namespace hal::test {

using ScreenTestMaker = QObject* (*)();

// Adds a test class to the program's list; returns true for a static's
// initialiser.
bool registerScreenTest(const char* className, const QMetaObject* meta, ScreenTestMaker make);

}  // namespace hal::test

#define HALCYRA_SCREEN_TEST_JOIN2(a, b) a##b
#define HALCYRA_SCREEN_TEST_JOIN(a, b) HALCYRA_SCREEN_TEST_JOIN2(a, b)
#define HALCYRA_SCREEN_TEST(TestClass)                                               \
    namespace {                                                                      \
    const bool HALCYRA_SCREEN_TEST_JOIN(halcyraScreenTest, __COUNTER__) =            \
        ::hal::test::registerScreenTest(#TestClass, &TestClass::staticMetaObject,    \
                                        []() -> QObject* { return new TestClass; }); \
    }
