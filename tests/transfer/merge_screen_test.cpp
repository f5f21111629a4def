// The merge screen opened from the data-management window, its source
// picker and one run of the master stage, offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "platform/keyboard.h"
#include "program_fixture.h"
#include "transfer/company_import.h"
#include "transfer/import_screens.h"
#include "transfer/master_import.h"
#include "transfer/merge_log.h"
#include "transfer/merge_screen.h"
#include "transfer/source_picker_screen.h"

using namespace hal;
using test::settle;

// Qt Test runs each private slot as a test of its own, in the order declared. The slots create
// their companies and program locally, so nothing carries over from one to the other.
class TransferScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aMergeFromTheDataManagementWindow() {
        test::SelectedCompany source;
        QVERIFY(execSql(source.session->cnMst,
                        QStringLiteral("INSERT INTO CountryMst VALUES (1, 'IN', 'India')")));
        test::Program p;
        ScriptedPrompter& shown = p.data.prompter();
        // Without this account at the start, finding it while the picker is open proves that the
        // screens put it there.
        QVERIFY(execSql(p.session->cnMst, QStringLiteral("DELETE FROM ActMst WHERE ActId = 29")));
        auto* data = p.fromMenu<QWidget>(QStringLiteral("mnuDatMng1"));
        QVERIFY(data);
        data->findChild<QPushButton*>(QStringLiteral("cmd3"))->click();
        settle();
        auto* merge = qobject_cast<frmMergeVOK*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(merge);
        QCOMPARE(merge->windowTitle(), QStringLiteral("Merge"));
        QVERIFY(!merge->PrgBar1->isVisible());

        // Nothing chosen yet: refused, and no log is written.
        const QString log = p.data.file(transfer::kMergeLogName);
        // With no source chosen, OK must stop before the log is opened, as the missing file shows.
        merge->CmdOk->click();
        QVERIFY(shown.showed(QStringLiteral("No Company to import data.")));
        QVERIFY(!QFile::exists(log));
        merge->txtPath->setText(p.data.file(QStringLiteral("nowhere")));
        // A path without database files is answered with a message, and no modal picker opens;
        // otherwise this click would not return, as nothing is waiting yet to close one.
        merge->CmdSelComp->click();
        QVERIFY(shown.showed(QStringLiteral("Database files not found in the Selected path.")));

        // The picker refuses a company and takes a year, by the keyboard.
        merge->txtPath->setText(source.data.path());
        bool picked = false;
        // The picker is modal, so the click that opens it returns only after it has closed. The
        // steps inside it are queued beforehand and run in the picker's own event loop.
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<frmSelCompVOK*>(QApplication::activeModalWidget());
            // A failed check in here leaves just this function, not the test. The flag set at its
            // end is how the test learns that all steps were reached.
            QVERIFY(picker);
            // A failed check closes the picker, so the test ends.
            const auto closeOnFailure = qScopeGuard([picker] {
                if (picker->isVisible()) picker->reject();
            });
            QCOMPARE(picker->windowTitle(), QStringLiteral("Select Company & Financial Year"));
            // Account 29 is there before anything is chosen.
            QCOMPARE(p.count("ActMst", "ActId = 29 AND ActName = 'TDS'"), 1);
            QCOMPARE(picker->TvwNewOld->currentItem()->text(0),
                     QStringLiteral("Shree Ganesh Traders"));
            QCOMPARE(picker->TvwNewOld->currentItem()->child(0)->text(0),
                     QStringLiteral("From   01/Apr/2023  To  31/Mar/2024"));
            // The current row is the company, not one of its years, so OK refuses and the picker
            // stays open.
            picker->cmdOk->click();
            QVERIFY(shown.showed(QStringLiteral("Please select year.")));
            QVERIFY(picker->isVisible());
            // Enter on a year moves to OK as Tab does, and no button looks
            // pressed by Enter before; a double click only selects; Enter on
            // OK confirms.
            EnterAsTabFilter enterAsTab;
            qApp->installEventFilter(&enterAsTab);
            // Keyboard focus belongs to the active window, so the picker is made active before
            // focus is set and later compared.
            QApplication::setActiveWindow(picker);
            picker->TvwNewOld->setFocus();
            // Moves from the company to the year below it.
            QTest::keyClick(picker->TvwNewOld, Qt::Key_Down);
            QVERIFY(!picker->cmdOk->isDefault());
            // The rectangle is in the coordinates of the tree's viewport, so the mouse events go
            // to the viewport and not to the tree itself.
            const QRect year = picker->TvwNewOld->visualItemRect(picker->TvwNewOld->currentItem());
            QWidget* rows = picker->TvwNewOld->viewport();
            // A real double click begins with an ordinary press and release, so these are sent
            // before the double click itself.
            QTest::mousePress(rows, Qt::LeftButton, {}, year.center());
            QTest::mouseRelease(rows, Qt::LeftButton, {}, year.center());
            QTest::mouseDClick(rows, Qt::LeftButton, {}, year.center());
            QVERIFY(picker->isVisible());
            QTest::keyClick(picker->TvwNewOld, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), picker->cmdOk);
            QVERIFY(picker->isVisible());
            QTest::keyClick(picker->cmdOk, Qt::Key_Return);
            // Removed here so that Enter works as usual for the rest of the test.
            qApp->removeEventFilter(&enterAsTab);
            picked = true;
        });
        merge->CmdSelComp->click();
        settle();
        QVERIFY(picked);
        QCOMPARE(merge->intSrcCompId, source.session->intSelNewId);
        QCOMPARE(merge->intSrcYearId, source.session->intSelOldId);
        QCOMPARE(merge->lblCompName->text(),
                 QStringLiteral("Shree Ganesh Traders  \n (From 01-Apr-2023  To 31-Mar-2024)"));

        // "Transactions" ticks every kind and "Masters"; cleared, the kinds only.
        merge->ChTrans->click();
        QVERIFY(merge->ChMaster->isChecked());
        for (QCheckBox* box : merge->kindBoxes) QVERIFY(box->isChecked());
        // Keeps the loops over the boxes from passing merely because the list is empty.
        QCOMPARE(merge->kindBoxes.size(), 20);
        merge->ChTrans->click();
        QVERIFY(merge->ChMaster->isChecked());
        for (QCheckBox* box : merge->kindBoxes) QVERIFY(!box->isChecked());

        // A QPointer turns null when its object is deleted, so it can tell that the screen has
        // gone after a successful run. The plain pointer "merge" must not be used from then on.
        // With the kinds cleared above, "Masters" is what remains ticked for this run.
        QPointer<frmMergeVOK> open(merge);
        merge->CmdOk->click();
        settle();
        QVERIFY(shown.showed(QStringLiteral("Data merged successfully.")));
        QVERIFY(open.isNull());
        QCOMPARE(p.count("CountryMst", "CountryName = 'India'"), 1);
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        QVERIFY(text.startsWith(QStringLiteral("Import/Merge                Date : ")));
        // The line breaks on both sides make it the whole line, so a count of 11 would not pass
        // for 1.
        QVERIFY(text.contains(QStringLiteral("\r\nCountries Merged : 1\r\n")));
    }

    void theImportsFromTheDataManagementWindow() {
        test::Program p;
        ScriptedPrompter& shown = p.data.prompter();
        auto* data = p.fromMenu<QWidget>(QStringLiteral("mnuDatMng1"));
        QVERIFY(data);
        data->findChild<QPushButton*>(QStringLiteral("cmd1"))->click();
        settle();
        auto* other = qobject_cast<frmImport*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(other);
        QCOMPARE(other->windowTitle(), QStringLiteral("Import Product"));
        other->CmdOk->click();
        QVERIFY(shown.showed(QStringLiteral("No Company to import data.")));
        // The company of this data folder, chosen by the keyboard.
        other->ChCurrent->click();
        QVERIFY(!other->Dir1->isEnabled());
        // Queued before the click for the same reason as in the merge test: the modal picker holds
        // the click until it closes. Down leads from the company to its year, without which OK
        // would refuse.
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<frmSelCompVOK*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QTest::keyClick(picker->TvwNewOld, Qt::Key_Down);
            picker->cmdOk->click();
        });
        other->CmdSelComp->click();
        settle();
        // Source and destination are the same company here, so the import meets its own data.
        QCOMPARE(other->intSrcCompId(), p.session->intSelNewId);
        QVERIFY(!other->ChCurrent->isEnabled());
        other->chTrans->click();
        QVERIFY(other->ChMaster->isChecked());
        QPointer<frmImport> open(other);
        other->CmdOk->click();
        settle();
        QVERIFY(open.isNull());
        QFile log(p.data.file(transfer::kImportLogName));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The last line of the log shows that the run got through to its end, with nothing added
        // from a company merged into itself.
        QVERIFY(log.readAll().endsWith("DC164 Merged : 0\r\n"));

        data->findChild<QPushButton*>(QStringLiteral("cmd2"))->click();
        settle();
        auto* mdb = qobject_cast<FrmImpPrd*>(p.window->mdiArea()->currentSubWindow()->widget());
        QVERIFY(mdb);
        QCOMPARE(mdb->windowTitle(), QStringLiteral("Import Products"));
        QVERIFY(mdb->optPrd->isChecked());
        QVERIFY(mdb->Label1->text().contains(
            QStringLiteral("importing. \"Marindel\" will search for \"Import.mdb\"")));
        const QString folder = p.data.file(QStringLiteral("import"));
        QVERIFY(QDir().mkpath(folder));
        mdb->Dir1->setText(folder);
        // The folder exists but holds no database yet, so the first try ends in a message and the
        // screen stays open for the second.
        mdb->CmdOk->click();
        QVERIFY(shown.showed(transfer::kImportDatabaseMissing));
        // The folder name is a macro that must expand to a string literal, as it is joined to the
        // file name when compiled.
        QVERIFY(QFile::copy(QStringLiteral(IMPORT_FIXTURE_DIR "/Import.mdb"),
                            QDir(folder).filePath(transfer::kImportDatabaseName)));
        mdb->CmdOk->click();
        QVERIFY(shown.showed(transfer::kImportDone));
        QCOMPARE(p.count("PrdMst", "PrdName = 'P1-P2-P4'"), 1);
        // The same screen serves again after a finished import, now for customers instead of
        // products; the imported account lands in group 4.
        mdb->optCust->click();
        mdb->CmdOk->click();
        QCOMPARE(p.count("ActMst", "ActName = 'Acme Traders' AND ActGrpId = 4"), 1);
    }
};

// Supplies main() with the application object that the widgets need. The include after it brings
// in the code moc generates for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(TransferScreensTest)
#include "merge_screen_test.moc"
