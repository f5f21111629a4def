// The "Update Database" screen on a company with its first year.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "admin/structure_upgrade.h"
#include "admin/update_database_screen.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/window_helpers.h"
#include "schema/schema.h"
#include "screen_test_main.h"
#include "test_support.h"

namespace hal {

class UpdateDatabaseScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // One run through the screen's life: files are made, connections opened, the screen shown, the
    // command pressed, and the result read back through the session after the screen has gone.
    void structureCommandUpdatesAndCloses() {
        test::TempData data;
        QVERIFY(schema::provideShippedDatabases(data.path()).ok);
        using schema::Role;
        // These files must be on disk before OpenCompanyConnections. Every name is built for
        // company 1, and each role selects the structure its file is given.
        for (const auto& [file, role] :
             QList<QPair<QString, Role>>{{files::masters(1), Role::Masters},
                                         {files::yearData(1, 1), Role::YearData},
                                         {files::printFormats(1), Role::PrintFormats},
                                         {files::companySettings(1), Role::CompanySettings},
                                         {files::security(1), Role::Security},
                                         {files::codes(1), Role::Codes},
                                         {files::changeLog(1), Role::ChangeLog}})
            QVERIFY(schema::createDatabaseFile(data.file(file), role).ok);
        auto session = data.newSession();
        QVERIFY(session->OpenSystemConnections());
        // Both ids are chosen before the company connections open, and they match the arguments of
        // yearData(1, 1) in the call below.
        session->intSelNewId = 1;
        session->intSelOldId = 1;
        QVERIFY(session->OpenCompanyConnections(files::yearData(1, 1)));

        // QPointer turns null once the screen is deleted, which is what the wait after the click
        // watches for. A plain pointer would be left dangling.
        QPointer<FrmUpDatabase> screen = new FrmUpDatabase(*session, data.prompter());
        // It opens in the main window's area at its own place and size.
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        // Positions and sizes are given in twips, 1440 to the inch. At 96 dpi that is 15 to the
        // pixel, so the 6285 by 5670 below comes to 419 by 378 pixels.
        QCOMPARE(kit::addToArea(&area, screen)->pos(), kit::twipsPoint(300, 200));
        QCOMPARE(startingSize(screen), kit::twipsSize(6285, 5670));
        screen->show();
        QCOMPARE(screen->windowTitle(), QStringLiteral("Update Database"));
        auto* cmdStruc = screen->findChild<QPushButton*>(QStringLiteral("cmdStruc"));
        auto* cmdData = screen->findChild<QPushButton*>(QStringLiteral("cmdData"));
        // QVERIFY leaves the slot on failure, so the buttons are not dereferenced below when a
        // lookup has returned null.
        QVERIFY(cmdStruc && cmdData && screen->findChild<QPushButton*>(QStringLiteral("cmdClose")));
        QCOMPARE(cmdStruc->text(), QStringLiteral("1. Update Dtabase Structure"));
        QVERIFY(!cmdData->isEnabled());

        // click() runs the connected handlers before it returns, so the message can be compared
        // straight away. The exact list also proves that nothing else was asked or told.
        cmdStruc->click();
        QCOMPARE(data.prompter().texts(), QStringList{kStructureCompletedMessage});
        // The wait keeps the event loop turning, so a deletion that is queued rather than
        // immediate is still seen.
        QTRY_VERIFY(screen.isNull());  // closed and deleted
        // The six is written as 6LL because QCOMPARE wants both sides of the same type and count()
        // returns long long.
        QCOMPARE(count(session->cnSet, "SELECT COUNT(*) FROM DocWFrmt WHERE NewId = 1"), 6LL);
        session->CloseAllConnections();
    }

  private:
    // Returns -1 when the query yields no row, so a failed query cannot be mistaken for a count of
    // zero.
    static long long count(const QSqlDatabase& db, const char* sql) {
        QSqlQuery q = runQuery(db, QString::fromUtf8(sql));
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

}  // namespace hal

HALCYRA_SCREEN_TEST(hal::UpdateDatabaseScreenTest)
#include "schema_screen_test.moc"
