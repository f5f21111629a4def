// The merge screen opened from the data-management window, its source
// picker and one run of the master stage, offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "program_fixture.h"
#include "transfer/merge_log.h"
#include "transfer/merge_screen.h"
#include "transfer/source_picker_screen.h"

using namespace hal;
using test::settle;

class TransferScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aMergeFromTheDataManagementWindow() {
        test::SelectedCompany source;
        QVERIFY(execSql(source.session->cnMst,
                        QStringLiteral("INSERT INTO CountryMst VALUES (1, 'IN', 'India')")));
        test::Program p;
        ScriptedPrompter& shown = p.data.prompter();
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
        merge->CmdOk->click();
        QVERIFY(shown.showed(QStringLiteral("No Company to import data.")));
        QVERIFY(!QFile::exists(log));
        merge->txtPath->setText(p.data.file(QStringLiteral("nowhere")));
        merge->CmdSelComp->click();
        QVERIFY(shown.showed(QStringLiteral("Database files not found in the Selected path.")));

        // The picker refuses a company and takes a year, by the keyboard.
        merge->txtPath->setText(source.data.path());
        bool picked = false;
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<frmSelCompVOK*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QCOMPARE(picker->windowTitle(), QStringLiteral("Select Company & Financial Year"));
            // Account 29 is there before anything is chosen.
            QCOMPARE(p.count("ActMst", "ActId = 29 AND ActName = 'TDS'"), 1);
            QCOMPARE(picker->TvwNewOld->currentItem()->text(0),
                     QStringLiteral("Shree Ganesh Traders"));
            QCOMPARE(picker->TvwNewOld->currentItem()->child(0)->text(0),
                     QStringLiteral("From   01/Apr/2023  To  31/Mar/2024"));
            picker->cmdOk->click();
            QVERIFY(shown.showed(QStringLiteral("Please select year.")));
            QVERIFY(picker->isVisible());
            QTest::keyClick(picker->TvwNewOld, Qt::Key_Down);
            QTest::keyClick(picker->TvwNewOld, Qt::Key_Return);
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
        QCOMPARE(merge->kindBoxes.size(), 20);
        merge->ChTrans->click();
        QVERIFY(merge->ChMaster->isChecked());
        for (QCheckBox* box : merge->kindBoxes) QVERIFY(!box->isChecked());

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
        QVERIFY(text.contains(QStringLiteral("\r\nCountries Merged : 1\r\n")));
    }
};

QTEST_MAIN(TransferScreensTest)
#include "merge_screen_test.moc"
