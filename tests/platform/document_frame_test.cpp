// The document frame: what each mode lets the user do, the fields it locks,
// the commands it reports, F4 dropping a list down, and unsaved work kept
// from Escape and Cancel.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "screen_test_main.h"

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
        // A narration, locked as the screen shows a document.
        auto* notes = new QPlainTextEdit(f.footerArea());
        f.footerLayout()->addWidget(notes, 1, 0);
        notes->setEnabled(false);
        // The number box: the window enables it, whatever the mode.
        auto* number = new QLineEdit(f.headerArea());
        f.headerLayout()->addWidget(number, 0, 1);
        DocumentFrame::enabledByWindow(number);
        auto on = [&](const char* name) {
            return f.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
        };
        struct Case {
            DocMode mode;
            bool save, edit, newDoc, cancel, series, fieldOpen;
        };
        // Cancel stays at hand when nothing is shown too.
        const Case cases[] = {
            {DocMode::Idle, false, false, true, true, true, false},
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
            QCOMPARE(notes->isEnabled(), c.fieldOpen);
            QVERIFY(!total->isEnabled());
            QVERIFY(number->isEnabled());
            QVERIFY(f.grid()->isEnabled());
        }
        QSignalSpy spy(&f, &DocumentFrame::commandRequested);
        f.button(DocCommand::Cancel)->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<DocCommand>(), DocCommand::Cancel);
    }

    // A document screen on the frame: Escape asks before typed work goes,
    // No keeps it; nothing typed, or all saved, closes at once. Cancel
    // drops the work unasked.
    void unsavedWorkIsNeverDroppedUnasked() {
        ScriptedPrompter prompter;
        setAppPrompter(&prompter);
        QWidget screen;
        auto* layout = new QGridLayout(&screen);
        auto* f = new DocumentFrame(&screen);
        layout->addWidget(f);
        auto* field = new QLineEdit(f->headerArea());
        f->headerLayout()->addWidget(field, 0, 0);
        f->grid()->setFormatString(QStringLiteral("#|Item|>Qty"));
        f->grid()->setColumnKind(2, CellKind::Numeric);
        f->grid()->setRows(1);
        QObject::connect(f, &DocumentFrame::commandRequested, f, [f](DocCommand c) {
            if (c == DocCommand::New) f->setMode(DocMode::New);
            if (c == DocCommand::Edit) f->setMode(DocMode::Edit);
            if (c == DocCommand::Save) f->setMode(DocMode::Showing);
            if (c == DocCommand::Cancel) f->setMode(DocMode::Idle);
        });
        installScreenKeys(&screen);
        const QString quit = QStringLiteral("The changes are not saved. Are you sure to Quit?");
        auto command = [&](DocCommand c) {
            f->button(c)->click();
            QCoreApplication::processEvents();
        };
        // Escape from the field; true when the window closed.
        auto escape = [&] {
            screen.show();
            prompter.clear();
            QTest::keyClick(field, Qt::Key_Escape);
            return !screen.isVisible();
        };

        QVERIFY(escape());
        command(DocCommand::New);
        QVERIFY(escape());  // nothing typed yet
        QVERIFY(prompter.texts().isEmpty());

        field->setText(QStringLiteral("half typed"));
        prompter.answer(MsgAnswer::No);
        QVERIFY(!escape());
        QCOMPARE(prompter.texts(), QStringList{quit});
        QCOMPARE(field->text(), QStringLiteral("half typed"));
        QCOMPARE(f->mode(), DocMode::New);

        // The window's own close question, where it has one.
        setCloseQuestion(&screen, QStringLiteral("Are you sure to Quit?"));
        prompter.answer(MsgAnswer::No);
        QVERIFY(!escape());
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Are you sure to Quit?")});

        // Saved: nothing is asked.
        command(DocCommand::Save);
        QVERIFY(escape());
        QVERIFY(prompter.texts().isEmpty());

        // Edit: a quantity half typed in a cell is unsaved work too.
        screen.show();
        command(DocCommand::Edit);
        f->grid()->setFocus();
        f->grid()->placeCursor(0, 2);
        QTest::keyClick(f->grid(), '7');
        QVERIFY(f->grid()->editor());
        prompter.answer(MsgAnswer::No);
        prompter.clear();
        QTest::keyClick(f->grid()->editor(), Qt::Key_Escape);
        QCOMPARE(prompter.texts().size(), 1);
        QVERIFY(screen.isVisible());
        f->grid()->closeEditor();
        QVERIFY(escape());  // the cell was left as it was

        // Cancel drops the work without a question.
        command(DocCommand::New);
        field->setText(QStringLiteral("dropped"));
        prompter.clear();
        command(DocCommand::Cancel);
        QVERIFY(prompter.texts().isEmpty());
        QCOMPARE(f->mode(), DocMode::Idle);
        setAppPrompter(nullptr);
    }

    // Enter moves the focus itself: a field out of view scrolls into it.
    void aFieldReachedOutOfViewScrollsIntoView() {
        DocumentFrame f;
        auto* near = new QLineEdit(f.headerArea());
        auto* far = new QLineEdit(f.headerArea());
        far->setMinimumWidth(300);
        f.headerLayout()->addWidget(near, 0, 0);
        f.headerLayout()->setColumnMinimumWidth(1, 2000);
        f.headerLayout()->addWidget(far, 0, 2);
        f.setMode(DocMode::New);
        f.resize(400, 300);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        near->setFocus();
        QCoreApplication::processEvents();
        auto* area = f.findChild<QScrollArea*>(QStringLiteral("scrollDocument"));
        QCOMPARE(area->horizontalScrollBar()->value(), 0);
        far->setFocus();
        QCoreApplication::processEvents();
        QTRY_VERIFY(area->horizontalScrollBar()->value() > 0);
        const QRect shown = area->viewport()->rect();
        const QRect field(far->mapTo(area->viewport(), QPoint(0, 0)), far->size());
        // Where the typing goes (the cursor at the field's start) is in view.
        QVERIFY(shown.contains(field.topLeft() + QPoint(2, 2)));

        // The lines as wide as the header: the cell the cursor moves to
        // comes into view too.
        f.grid()->setFormatString(QStringLiteral("#|Item|>Qty|>Rate"));
        f.grid()->setColumnWidth(1, 1500);
        f.grid()->setRows(1);
        f.grid()->setFocus();
        f.grid()->placeCursor(0, 1);
        area->horizontalScrollBar()->setValue(0);
        f.grid()->placeCursor(0, 3);
        QCoreApplication::processEvents();
        const QRect cellRect = f.grid()->visualRect(f.grid()->currentIndex());
        const QPoint cellCentre = f.grid()->viewport()->mapTo(area->viewport(), cellRect.center());
        QVERIFY(shown.contains(cellCentre));
    }

    // Fields added by a screen after the frame made its grid, header
    // controls added after the footer's (a screen's buttons beside its
    // fields), compound fields: the chain still runs header fields, lines,
    // footer, header buttons, then the commands, and Enter follows it.
    void tabRunsHeaderLinesFooter() {
        DocumentFrame f;
        auto* party = new QLineEdit(f.headerArea());
        auto* date = new QDateEdit(f.headerArea());
        auto* list = new QComboBox(f.headerArea());
        list->setEditable(true);
        auto* discount = new QLineEdit(f.footerArea());
        auto* remark = new QLineEdit(f.footerArea());
        auto* link = new QPushButton(QStringLiteral("Load from Link"), f.headerArea());
        f.headerLayout()->addWidget(party, 0, 0);
        f.headerLayout()->addWidget(date, 0, 1);
        f.headerLayout()->addWidget(list, 0, 2);
        f.headerLayout()->addWidget(link, 1, 0);
        f.footerLayout()->addWidget(discount, 0, 0);
        f.footerLayout()->addWidget(remark, 0, 1);
        f.setMode(DocMode::New);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        QList<QWidget*> order;
        for (QWidget* w = party; order.size() < 8; w = w->nextInFocusChain()) {
            const bool inner = qobject_cast<QDateEdit*>(w->parentWidget()) ||
                               qobject_cast<QComboBox*>(w->parentWidget());
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !inner) order << w;
        }
        const QList<QWidget*> expected{party,    date,   list, f.grid(),
                                       discount, remark, link, f.button(DocCommand::Save)};
        QCOMPARE(order, expected);

        // Enter from the last header field reaches the lines.
        list->setFocus();
        QCOMPARE(EnterToTab(list, Qt::Key_Return), true);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.grid()));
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

HALCYRA_SCREEN_TEST(DocumentFrameTest)
#include "document_frame_test.moc"
