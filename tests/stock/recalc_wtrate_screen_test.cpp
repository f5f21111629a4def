// The screen that rebuilds the weighted-average rates, offscreen.
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "platform/database.h"
#include "platform/window_helpers.h"
#include "screen_test_main.h"
#include "stock/recalc_wtrate_screen.h"
#include "stock_fixture.h"

using namespace hal;

namespace {

using Ground = test::StockGround;

}  // namespace

class RecalcWTRateScreenTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<Ground> ground_;

    long long rows() {
        QSqlQuery q = runQuery(ground_->cnDat, QStringLiteral("Select Count(*) from WTRate"));
        return q.next() ? q.value(0).toLongLong() : -1;
    }

  private Q_SLOTS:
    void init() {
        ground_ = std::make_unique<Ground>();
        ground_->setUp();
    }
    void cleanup() {
        ground_->tearDown();
        ground_.reset();
    }

    void startRebuildsSaysSoAndCloses() {
        ground_->addOpening(7, 100, 10.0);
        ground_->addMovement(125, Ground::day(4, 10), 7, 50);
        ground_->addMovement(165, Ground::day(4, 11), 7, 30);
        QPointer<frmRecalWTR> screen = new frmRecalWTR(*ground_->session);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
        QCOMPARE(screen->windowTitle(), QStringLiteral("Recalculate Weighted Average Rates"));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("This will recalculate the weighter average rates of all "
                                "products."));
        QProgressBar* pg = screen->findChild<QProgressBar*>(QStringLiteral("pg"));
        QVERIFY(pg);
        QPushButton* start = screen->findChild<QPushButton*>(QStringLiteral("cmdStart"));
        QCOMPARE(start->text(), QStringLiteral("&Start"));
        QCOMPARE(screen->findChild<QPushButton*>(QStringLiteral("cmdClose"))->text(),
                 QStringLiteral("C&lose"));

        // Alt+S presses Start from the keyboard, as in the main window.
        installScreenKeys(screen);
        QApplication::setActiveWindow(screen);
        QTest::keyClick(start, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(pg->value(), pg->maximum());
        QCOMPARE(pg->maximum(), 3);
        QCOMPARE(rows(), 2);
        ScriptedPrompter& prompter = ground_->data.prompter();
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral(
                     "Recalcuation of weighted average rate is completed successfully.")});
        QCOMPARE(prompter.titles(), QStringList{kTitleInformative});
        QTRY_VERIFY(screen.isNull());
    }

    // From the keyboard: Alt+S, and the focus stays on Start.
    void yearWithoutLinesChangesNothingAndStays() {
        QPointer<frmRecalWTR> screen = new frmRecalWTR(*ground_->session);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
        installScreenKeys(screen);
        QApplication::setActiveWindow(screen);
        QPushButton* start = screen->findChild<QPushButton*>(QStringLiteral("cmdStart"));
        start->setFocus();
        QTest::keyClick(start, Qt::Key_S, Qt::AltModifier);
        QVERIFY(ground_->data.prompter().shown().isEmpty());
        QVERIFY(screen->isVisible());
        QCOMPARE(QApplication::focusWidget(), start);
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdClose")),
                          Qt::LeftButton);
        QTRY_VERIFY(screen.isNull());
    }
};

HALCYRA_SCREEN_TEST(RecalcWTRateScreenTest)
#include "recalc_wtrate_screen_test.moc"
