// "Search for BOM Entry" offscreen: the oldest bill answered at once, the
// number column sorted as text, and an empty company's message and answer.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "company_fixture.h"
#include "document_screen_steps.h"
#include "platform/keyboard.h"
#include "production/bom_search_screen.h"
#include "screen_test_main.h"

using namespace hal;
using namespace hal::production;

class BomSearchScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void answersTheChosenBillAndSaysWhenThereIsNone() {
        test::SelectedCompany c;
        Session& s = *c.session;
        ScriptedPrompter& pr = c.data.prompter();

        // None: the message, then the picker with only Cancel to press.
        bool shownEmpty = false;
        test::cancelEmptyPicker(shownEmpty);
        QCOMPARE(PickBom(s, BomListKind::Bills, pr, nullptr), 0LL);
        QVERIFY(shownEmpty);
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("There is no BOM Entry.")});
        QCOMPARE(pr.titles(), QStringList{QStringLiteral("Search for BOM Entry")});

        execSql(s.cnMst,
                QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode) values (1, ?, "
                               "'BRASS VALVE', 'BV')"),
                {s.intSelNewId});
        // Ids 4, 5, 6 hold numbers 9, 10 and 2: the oldest is "BM  9".
        const QList<std::tuple<int, int, const char*>> bills = {
            {4, 9, "2023-12-28"}, {5, 10, "2024-01-05"}, {6, 2, "2023-06-01"}};
        for (const auto& [id, no, date] : bills)
            QVERIFY(
                execSql(s.cnMst,
                        QStringLiteral("Insert into BOM1 (BOM1Id, NewId, LocId, DocPref, DocNo, "
                                       "DocDate, OPPrdId, OpQty) values (?, ?, 0, 'BM', ?, ?, "
                                       "1, 1)"),
                        {id, s.intSelNewId, no, QString::fromLatin1(date)}));

        // Ok at once: the oldest bill by id.
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QCOMPARE(picker->objectName(), QStringLiteral("frmSearchBOM"));
            QCOMPARE(picker->windowTitle(), QStringLiteral("Search for BOM Entry"));
            QTreeWidget* list = picker->lvwDoc;
            // Sorted by "Doc No" as text: 10 before 2 before 9.
            QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("BM  10"));
            QCOMPARE(list->topLevelItem(2)->text(0), QStringLiteral("BM  9"));
            QCOMPARE(list->topLevelItem(0)->text(5), QStringLiteral("BRASS VALVE"));
            QVERIFY(list->isColumnHidden(2) && list->isColumnHidden(3));
            // By "Doc Date": 05/Jan/2024 after 28/Dec/2023.
            list->sortByColumn(1, Qt::AscendingOrder);
            QCOMPARE(list->topLevelItem(2)->text(1), QStringLiteral("05/Jan/2024"));
            // 8760 x 6060 twips, at 3500, 1500.
            QCOMPARE(picker->size(), QSize(584, 404));
            QCOMPARE(picker->pos(), QPoint(233, 100));
            picker->cmdOk->click();
        });
        QCOMPARE(PickBom(s, BomListKind::Bills, pr, nullptr), 4LL);

        // A typed letter moves the highlight but chooses nothing: Ok still
        // answers the first bill. The automatic issue picker is narrower.
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QTreeWidget* list = picker->lvwDoc;
            list->setFocus();
            list->keyboardSearch(QStringLiteral("BM  10"));
            QCOMPARE(list->currentItem()->text(0), QStringLiteral("BM  10"));
            picker->cmdOk->click();
        });
        QCOMPARE(PickBom(s, BomListKind::Bills, pr, nullptr), 4LL);
        {
            frmSearchDoc issues(bomSearchLayout(BomListKind::AutoIssues), {});
            QCOMPARE(issues.size(), QSize(447, 404));
        }

        // Keys alone: Up walks to "BM  2", Enter on the list goes on to Ok as
        // Tab does, and Enter there answers the row walked to.
        EnterAsTabFilter enterAsTab;
        qApp->installEventFilter(&enterAsTab);
        QString walked;
        bool onOk = false;
        QTimer::singleShot(0, [&walked, &onOk] {
            auto* picker = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
            if (!picker) return;
            QTreeWidget* list = picker->lvwDoc;
            picker->activateWindow();
            if (!QTest::qWaitForWindowActive(picker)) {
                picker->reject();
                return;
            }
            QTest::keyClick(list, Qt::Key_Up);
            walked = list->currentItem()->text(0);
            QTest::keyClick(list, Qt::Key_Return);
            onOk = picker->cmdOk->hasFocus();
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyClick(focus, Qt::Key_Return);
            if (picker->isVisible()) picker->reject();
        });
        const long long answer = PickBom(s, BomListKind::Bills, pr, nullptr);
        qApp->removeEventFilter(&enterAsTab);
        QCOMPARE(walked, QStringLiteral("BM  2"));
        QVERIFY(onOk);
        QCOMPARE(answer, 6LL);

        // The close box answers nothing, like Cancel.
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<frmSearchDoc*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            picker->close();
        });
        QCOMPARE(PickBom(s, BomListKind::Bills, pr, nullptr), 0LL);
    }
};

HALCYRA_SCREEN_TEST(BomSearchScreenTest)
#include "bom_search_screen_test.moc"
