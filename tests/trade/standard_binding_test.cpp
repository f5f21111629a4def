// The standard binding of a document window's boxes to its controller, on
// bare widgets: a new document under the whole number typed, "No" putting
// the stored number back, a search that chose nothing showing the document
// again, Cancel, and the controller found from its window.
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "platform/document_frame.h"
#include "platform/prompter.h"
#include "screen_test_main.h"
#include "test_support.h"
#include "trade/document_controller_screen.h"

using namespace hal;

namespace standard_binding_test {

// A window of one saved document, 7 under no prefix, and what the hooks did.
struct BareWindow {
    QWidget window;
    DocumentFrame* frame = new DocumentFrame(&window);
    QLineEdit* prefix = new QLineEdit(&window);
    QLineEdit* number = new QLineEdit(&window);
    QDateEdit* date = new QDateEdit(&window);
    ScriptedPrompter prompter;
    long long shown = 0;
    long long picked = 0;
    QStringList did;
    std::unique_ptr<DocumentController> doc;

    explicit BareWindow(const std::function<void(DocumentWindowParts&)>& own = {},
                        bool asksToAdd = true) {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : QList<QWidget*>{frame, prefix, number, date}) layout->addWidget(w);
        DocumentKind k;
        k.addQuestion = QStringLiteral("Add?");
        k.asksToAdd = asksToAdd;
        k.find = [](const QString&, long long n, WriteResult&) { return n == 7 ? 7LL : 0LL; };
        k.nextNumber = [](const QString&, WriteResult&) { return 8LL; };
        DocumentWindowParts parts(&window, frame, prefix, number, date);
        parts.shown = [this] { return shown; };
        parts.show = [this](long long id) {
            shown = id;
            number->setText(QString::number(id));
            did << QStringLiteral("show %1").arg(id);
        };
        parts.clear = [this] { did << QStringLiteral("clear"); };
        parts.cancel = [this] {
            shown = 0;
            did << QStringLiteral("cancel");
            doc->setMode(DocMode::Idle);
        };
        parts.markNew = [this](bool isNew) { did << (isNew ? "new" : "not new"); };
        parts.showStoredNumber = [this] { number->setText(shown ? QString::number(shown) : ""); };
        parts.picker = [this] { return picked; };
        if (own) own(parts);
        doc = bindDocumentController(std::move(k), parts, prompter);
    }
};

class StandardBindingTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void aNumberNotOnFileBeginsANewDocumentOnYes() {
        BareWindow w;
        QCOMPARE(documentControllerOf(&w.window), w.doc.get());
        w.number->setText(QStringLiteral("7"));
        w.doc->numberLeft();
        QCOMPARE(w.did, QStringList{QStringLiteral("show 7")});
        QCOMPARE(w.doc->mode(), DocMode::Idle);  // the window's show sets its own mode

        // "No": the number of the document shown is back, nothing cleared.
        w.did.clear();
        w.prompter.answer(MsgAnswer::No);
        w.number->setText(QStringLiteral("12/3"));
        w.doc->numberLeft();
        QCOMPARE(w.prompter.texts(), QStringList{QStringLiteral("Add?")});
        QCOMPARE(w.number->text(), QStringLiteral("7"));
        QCOMPARE(w.did, QStringList{QStringLiteral("not new")});

        // "Yes": the fields cleared, the whole number typed, the mode New
        // with the boxes locked.
        w.did.clear();
        w.prompter.answer(MsgAnswer::Yes);
        w.prefix->setText(QStringLiteral("A"));
        w.number->setText(QStringLiteral("12/3"));
        w.doc->numberLeft();
        QCOMPARE(w.did, (QStringList{QStringLiteral("clear"), QStringLiteral("new")}));
        QCOMPARE(w.prefix->text(), QStringLiteral("A"));
        QCOMPARE(w.number->text(), QStringLiteral("12"));
        QCOMPARE(w.doc->mode(), DocMode::New);
        QCOMPARE(w.frame->mode(), DocMode::New);
        QVERIFY(!w.number->isEnabled());

        // Cancel: the window's own, the mode Idle and the boxes open.
        w.did.clear();
        w.doc->cancel();
        QCOMPARE(w.did, QStringList{QStringLiteral("cancel")});
        QVERIFY(w.number->isEnabled());
    }

    void aSearchThatChoosesNothing() {
        // The window asks for the shown document again.
        BareWindow again([](DocumentWindowParts& p) { p.reshowsWhenNonePicked = true; });
        again.shown = 7;
        again.number->setText(QStringLiteral("99"));
        again.doc->find();
        QCOMPARE(again.did, (QStringList{QStringLiteral("not new"), QStringLiteral("show 7")}));

        // None shown: the number emptied.
        BareWindow none;
        none.number->setText(QStringLiteral("99"));
        none.doc->find();
        QCOMPARE(none.number->text(), QString());

        // A choice is shown.
        BareWindow chosen;
        chosen.picked = 7;
        chosen.doc->find();
        QCOMPARE(chosen.did.last(), QStringLiteral("show 7"));
    }

    // A prefix typed, then left by a command's access key (the focus goes to
    // its button first): for a command on the document shown, the number box
    // still names that document; for New, the prefix's next number is
    // proposed.
    void thePrefixLeftForACommand() {
        struct Case {
            DocCommand command;
            QString number;
        };
        for (const Case& c : {Case{DocCommand::Delete, QStringLiteral("7")},
                              Case{DocCommand::Edit, QStringLiteral("7")},
                              Case{DocCommand::Search, QStringLiteral("7")},
                              Case{DocCommand::New, QStringLiteral("8")}}) {
            BareWindow w;
            w.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w.window));
            w.number->setText(QStringLiteral("7"));
            w.doc->numberLeft();
            w.doc->setMode(DocMode::Showing);
            QWidget* button = w.frame->button(c.command);
            QVERIFY(button);
            button->setEnabled(true);
            w.prefix->setFocus();
            QTest::keyClicks(w.prefix, QStringLiteral("A"));
            button->setFocus(Qt::ShortcutFocusReason);
            QApplication::processEvents();
            QCOMPARE(w.number->text(), c.number);
        }
    }

    void aKindWithoutAQuestionNorAPrefix() {
        BareWindow w(
            [](DocumentWindowParts& p) {
                p.prefix->hide();
                p.prefix = nullptr;
                p.connectsBoxes = false;
                p.newNumber = digitsTypedNumber;
            },
            false);
        w.number->setText(QStringLiteral("15"));
        w.doc->numberLeft();
        QVERIFY(w.prompter.texts().isEmpty());
        QCOMPARE(w.number->text(), QStringLiteral("15"));
        QCOMPARE(w.doc->mode(), DocMode::New);
        w.doc.reset();
        QCOMPARE(documentControllerOf(&w.window), nullptr);
    }
};

}  // namespace standard_binding_test

using standard_binding_test::StandardBindingTest;
HALCYRA_SCREEN_TEST(StandardBindingTest)
#include "standard_binding_test.moc"
