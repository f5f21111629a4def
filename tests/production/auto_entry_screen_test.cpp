// "Auto Entry Reprocess" offscreen: opened from the data-management
// launcher, its period and lists, and the answers of its two commands.
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "datamgmt/data_management_screen.h"
#include "production/auto_entry_reprocess.h"
#include "production/auto_entry_reprocess_screen.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;
using namespace hal::production;

// One slot drives a single window through a chain of steps. The test resets neither dates nor
// lists between them, so the order of the blocks matters. The prompter is cleared before each
// command, so the texts compared belong to that command alone.
class AutoEntryScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void openedFromTheLauncherAndAnswersItsCommands() {
        test::Program p;
        ScriptedPrompter& pr = p.data.prompter();
        auto* launcher = p.fromMenu<FrmData>(QStringLiteral("mnuDatMng1"));
        QVERIFY(launcher);
        auto* button = launcher->findChild<QPushButton*>(QStringLiteral("cmdAutoEntRep"));
        QVERIFY(button);
        pr.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        test::settle();
        QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
        QVERIFY(sub);
        auto* w = qobject_cast<frmAutoEntRep*>(sub->widget());
        // The cast gives null for a widget of another class, which stops the test before its
        // members are read.
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Auto Entry Reprocess"));
        QCOMPARE(w->DTPFrDt->date(), QDate(2023, 4, 1));
        QCOMPARE(w->cmbDoc2->count(), 4);
        QCOMPARE(w->cmbDoc3->itemText(3), QStringLiteral("Receipt From Production"));
        // An index below 0 means nothing is chosen; the first delete below depends on it.
        QVERIFY(w->cmbDoc2->currentIndex() < 0 && w->cmbDoc3->currentIndex() < 0);
        w->DTPToDt->setDate(QDate(2024, 3, 31));

        pr.clear();
        w->cmdDel->click();
        QCOMPARE(pr.texts(), QStringList{QStringLiteral("Please select option for to delete")});

        pr.clear();
        w->cmbDoc2->setCurrentIndex(0);
        w->cmdReproc->click();
        // The whole list is compared: finding no record does not hold back the closing message,
        // and the order counts.
        QCOMPARE(
            pr.texts(),
            (QStringList{QStringLiteral("Not found any record!"),
                         QStringLiteral("Reprocess of auto entries from sales are completed.")}));

        pr.clear();
        // Index 3 is the last of the four entries.
        w->cmbDoc2->setCurrentIndex(3);
        w->cmdReproc->click();
        QCOMPARE(pr.texts(), QStringList{kOptionNotAvailable});

        pr.clear();
        w->cmbDoc3->setCurrentIndex(0);
        // The answer is scripted first because click() runs the handler before it returns.
        pr.answer(MsgAnswer::Yes);
        w->cmdDel->click();
        // Only the last text is checked, so earlier prompts may vary.
        QCOMPARE(pr.texts().last(), QStringLiteral("Deleted enteries as per your selection."));
        QVERIFY(w->width() <= 1024 && w->height() <= 650);
    }
};

HALCYRA_SCREEN_TEST(AutoEntryScreenTest)
#include "auto_entry_screen_test.moc"
