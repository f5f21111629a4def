// The main of every screen test program: the QApplication that QTEST_MAIN
// would make, then each registered Qt Test class in turn, by name.
//
// Arguments that name a class ("BomScreenTest"), a class's test function
// ("BomScreenTest::savesTheBill") or a test function alone ("savesTheBill")
// choose what runs; with none every class runs whole. Every other argument
// (-v2, -o file,txt, ...) goes to each class's run as Qt Test reads it.
#include "screen_test_main.h"

#include <QApplication>
#include <QByteArray>
#include <QMetaMethod>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

namespace hal::test {

namespace {

struct Registered {
    QByteArray name;
    const QMetaObject* meta;
    ScreenTestMaker make;
};

std::vector<Registered>& registry() {
    static std::vector<Registered> classes;
    return classes;
}

bool isTestFunction(const QMetaObject* meta, const QByteArray& name) {
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Slot && m.name() == name) return true;
    }
    return false;
}

}  // namespace

bool registerScreenTest(const char* className, const QMetaObject* meta, ScreenTestMaker make) {
    registry().push_back({QByteArray(className), meta, make});
    return true;
}

}  // namespace hal::test

int main(int argc, char* argv[]) {
    using hal::test::isTestFunction;
    using hal::test::registry;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);

    std::vector<hal::test::Registered> classes = registry();
    std::sort(classes.begin(), classes.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });

    QStringList passOn;
    std::vector<QStringList> chosen(classes.size());
    std::vector<bool> whole(classes.size(), false);
    bool anyChoice = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        bool named = false;
        for (size_t k = 0; k < classes.size(); ++k) {
            const QMetaObject* meta = classes[k].meta;
            if (arg == classes[k].name) {
                whole[k] = true;
                named = true;
            } else if (arg.startsWith(classes[k].name + "::") &&
                       isTestFunction(meta, arg.mid(classes[k].name.size() + 2))) {
                chosen[k] << QString::fromLatin1(arg.mid(classes[k].name.size() + 2));
                named = true;
            } else if (!arg.startsWith('-') && !arg.contains(':') && isTestFunction(meta, arg)) {
                chosen[k] << QString::fromLatin1(arg);
                named = true;
            }
        }
        if (named)
            anyChoice = true;
        else
            passOn << QString::fromLocal8Bit(arg);
    }

    int failures = 0;
    for (size_t k = 0; k < classes.size(); ++k) {
        if (anyChoice && !whole[k] && chosen[k].isEmpty()) continue;
        QStringList args{QString::fromLocal8Bit(argv[0])};
        args << passOn;
        if (!whole[k]) args << chosen[k];
        // Each class is made just before its run and gone after it, as the
        // program of its own made it; a window it left shown is hidden so
        // that the next class finds none of it on the screen.
        const QWidgetList before = QApplication::topLevelWidgets();
        {
            std::unique_ptr<QObject> test(classes[k].make());
            failures += QTest::qExec(test.get(), args);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible()) w->hide();
    }
    return std::min(failures, 127);
}
