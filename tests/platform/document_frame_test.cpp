// The document frame: what each mode lets the user do, the fields it locks,
// the commands it reports, and F4 dropping a list down.
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "platform/document_frame.h"
#include "platform/entry_grid.h"

using namespace hal;

class DocumentFrameTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void modesEnableTheirCommandsAndFields() {
        DocumentFrame f;
        auto* field = new QLineEdit(f.headerArea());
        f.headerLayout()->addWidget(field, 0, 0);
        auto* total = new QLineEdit(f.footerArea());
        f.footerLayout()->addWidget(total, 0, 0);
        DocumentFrame::keepLocked(total);
        auto on = [&](const char* name) {
            return f.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
        };
        struct Case {
            DocMode mode;
            bool save, edit, newDoc, cancel, series, fieldOpen;
        };
        const Case cases[] = {
            {DocMode::Idle, false, false, true, false, true, false},
            {DocMode::Showing, false, true, true, true, true, false},
            {DocMode::New, true, false, false, true, false, true},
            {DocMode::Edit, true, false, false, true, false, true},
        };
        for (const Case& c : cases) {
            f.setMode(c.mode);
            QCOMPARE(on("CmdSave"), c.save);
            QCOMPARE(on("CmdsavePrint"), c.save);
            QCOMPARE(on("CmdEdit"), c.edit);
            QCOMPARE(on("CmdDelete"), c.edit);
            QCOMPARE(on("CmdNew"), c.newDoc);
            QCOMPARE(on("CmdCancel"), c.cancel);
            QCOMPARE(on("cmdUp"), c.series);
            QVERIFY(on("cmdClose"));
            QCOMPARE(field->isEnabled(), c.fieldOpen);
            QVERIFY(!total->isEnabled());
            QVERIFY(f.grid()->isEnabled());
        }
        QSignalSpy spy(&f, &DocumentFrame::commandRequested);
        f.button(DocCommand::Cancel)->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<DocCommand>(), DocCommand::Cancel);
    }

    void f4DropsAListDown() {
        DocumentFrame f;
        auto* list = new QComboBox(f.headerArea());
        list->addItems({QStringLiteral("Road"), QStringLiteral("Rail")});
        f.headerLayout()->addWidget(list, 0, 0);
        f.setMode(DocMode::New);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F4);
        QVERIFY(list->view()->isVisible());
        list->hidePopup();
    }
};

QTEST_MAIN(DocumentFrameTest)
#include "document_frame_test.moc"
