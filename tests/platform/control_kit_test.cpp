// The control kit on the offscreen platform: child windows find the main
// window's area from any screen inside it, keyed trees find a node under its
// own parent only, and a box that selects its text on entry keeps typing.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/control_kit.h"
#include "platform/window_helpers.h"

using namespace hal;

class ControlKitTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void childWindowsOpenInTheMainWindowOrAlone() {
        QMdiArea area;
        auto* opener = new QWidget;
        kit::addToArea(&area, opener);
        QPointer<QWidget> child = new QWidget;
        QMdiSubWindow* frame = kit::showChild(opener, child);
        QVERIFY(frame);
        QCOMPARE(frame->mdiArea(), &area);
        QCOMPARE(area.subWindowList().size(), 2);

        // A window that would open past the area's right edge is moved in whole.
        area.resize(600, 400);
        auto* wide = new QWidget;
        wide->resize(300, 200);
        QMdiSubWindow* placed = kit::addToArea(&area, wide);
        placed->move(500, 300);
        keepFrameInArea(placed);
        QVERIFY(area.viewport()->rect().contains(placed->geometry()));

        QWidget alone;
        QPointer<QWidget> own = new QWidget;
        QVERIFY(!kit::showChild(&alone, own));
        QVERIFY(own->isVisible());
        own->close();
        QTRY_VERIFY(own.isNull());
    }

    // A box that selects its text on entry keeps what is typed into it at
    // once, before the focus has settled (a fast typist, a queue of keys).
    void aBoxSelectingItsTextKeepsWhatIsTypedAtOnce() {
        QWidget window;
        auto* before = kit::textBox(&window, QStringLiteral("txtBefore"));
        auto* name = kit::textBox(&window, QStringLiteral("TxtName"));
        name->setText(QStringLiteral("OLD"));
        selectAllOnFocus(name);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(name);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason}) {
            before->setFocus();
            QCoreApplication::processEvents();
            name->setFocus(reason);
            QTest::keyClicks(name, QStringLiteral("STEEL"));
            QCoreApplication::processEvents();
            QTest::keyClicks(name, QStringLiteral(" ROD"));
            QCOMPARE(name->text(), QStringLiteral("STEEL ROD"));
            name->setText(QStringLiteral("OLD"));
        }
    }

    void keyedTreeFindsANodeUnderItsOwnParent() {
        QTreeWidget tree;
        kit::fillKeyedTree(&tree, {{QStringLiteral("Alpha"),
                                    QStringLiteral("N1"),
                                    {{QStringLiteral("2023"), QStringLiteral("O7"), {}}}},
                                   {QStringLiteral("Beta"),
                                    QStringLiteral("N2"),
                                    {{QStringLiteral("2024"), QStringLiteral("O7"), {}}}}});
        QTreeWidgetItem* year = kit::nodeOfKey(&tree, QStringLiteral("O7"), QStringLiteral("N2"));
        QVERIFY(year);
        QCOMPARE(year->text(0), QStringLiteral("2024"));
        QCOMPARE(kit::keyOf(kit::nodeOfKey(&tree, QStringLiteral("N1"), QString())),
                 QStringLiteral("N1"));
        QVERIFY(!kit::nodeOfKey(&tree, QStringLiteral("O7"), QStringLiteral("N3")));
        QVERIFY(!kit::nodeOfKey(&tree, QStringLiteral("N1"), QStringLiteral("N2")));
    }
};

QTEST_MAIN(ControlKitTest)
#include "control_kit_test.moc"
