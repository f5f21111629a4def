// The GST reports screen offscreen: opened from "&GST Reports", its
// defaults, the GSTR-3B listed in the record window with the run's rows
// gone, the listing's refusals, and the workbook export.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QtMath>

#include "core/query.h"
#include "core/shown.h"
#include "printing/list_print.h"
#include "printing/list_print_settings.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "tax/gst_reports_screen.h"
#include "tax/gstr1_export.h"
#include "tax/record_list_screen.h"

using namespace hal;

class GstReportsScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void gstr3bListedAndWorkbookWritten() {
        test::Program p;
        auto* w = p.fromMenu<RptGST>(QStringLiteral("mnuGSTRpt1"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("GST Reports"));
        for (QRadioButton* o : {w->opt3B, w->optGroup1, w->optBoth, w->OptAll, w->optScreen})
            QVERIFY2(o->isChecked(), qPrintable(o->objectName()));
        QVERIFY(!w->cmbProduct->isEnabled());
        QVERIFY(!w->CmbSelected->isEnabled());
        QCOMPARE(w->DTPFrDt->date(), QDate(2023, 4, 1));
        QCOMPARE(w->cmbSalesman->currentText(), QStringLiteral("All Salesman"));
        QCOMPARE(w->cmdOk->text(), QStringLiteral(">>  &Ok"));
        w->chkProduct->setChecked(true);
        QVERIFY(w->cmbProduct->isEnabled());
        w->OptSelected->setChecked(true);
        QVERIFY(w->CmbSelected->isEnabled());
        w->OptAll->setChecked(true);

        // The keyboard: Tab stops at each group's chosen option, arrows choose within it.
        w->activateWindow();
        w->opt3B->setFocus();
        QTest::keyClick(w->opt3B, Qt::Key_Down);
        QVERIFY(w->optSaleR->isChecked());
        QTest::keyClick(w->optSaleR, Qt::Key_Up);
        QVERIFY(w->opt3B->isChecked());
        QVERIFY(w->opt3B->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(w->optSaleR->focusPolicy() & Qt::TabFocus));

        // Tab stops at whichever option of a group is chosen, and goes on from it.
        const struct {
            QRadioButton* chosen;
            QWidget* before;  // the stop before the group; null for the first group
            QWidget* after;
        } stops[] = {
            {w->optPurR, nullptr, w->optGroup1},  {w->optBillSumm, w->opt3B, w->chkProduct},
            {w->optB2B, w->DTPToDt, w->OptAll},   {w->OptSelected, w->optBoth, w->CmbSelected},
            {w->optPrinter, w->OptAll, w->cmdOk},
        };
        for (const auto& s : stops) {
            s.chosen->setChecked(true);
            if (s.before) {
                s.before->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                test::settle();
                QCOMPARE(QApplication::focusWidget(), s.chosen);
            } else {
                s.chosen->setFocus();
            }
            QTest::keyClick(s.chosen, Qt::Key_Tab);
            test::settle();
            // The party list drops as it takes the focus: its list has it then.
            QWidget* now = QApplication::focusWidget();
            QVERIFY2(now == s.after || (s.after == w->CmbSelected && now == w->CmbSelected->view()),
                     qPrintable(s.chosen->objectName()));
            w->CmbSelected->hidePopup();
            for (QRadioButton* o : {w->opt3B, w->optGroup1, w->optBoth, w->OptAll, w->optScreen})
                o->setChecked(true);
            test::settle();
        }

        w->DTPFrDt->setDate(QDate(2023, 7, 1));
        w->DTPToDt->setDate(QDate(2023, 7, 31));
        QTest::mouseClick(w->cmdOk, Qt::LeftButton);
        test::settle();
        auto* list = p.window->findChild<rptZT*>();
        if (!list)
            for (QWidget* top : QApplication::topLevelWidgets())
                if ((list = qobject_cast<rptZT*>(top))) break;
        QVERIFY(list);
        QCOMPARE(list->lblHdng->text(),
                 QStringLiteral("GSTR - 3B report from 01-Jul-2023 to 31-Jul-2023 Section = "));
        QCOMPARE(list->lvwLedger->columnCount(), 9);
        QCOMPARE(list->lvwLedger->topLevelItemCount(), 5);
        QCOMPARE(list->lvwLedger->headerItem()->text(1), QStringLiteral("CGSTBasic"));
        // Each column 1.7 times its widest text: here its title.
        for (int c : {1, 8}) {
            const QTreeWidgetItem* titles = list->lvwLedger->headerItem();
            QCOMPARE(list->lvwLedger->columnWidth(c),
                     qCeil(QFontMetrics(titles->font(c)).horizontalAdvance(titles->text(c)) * 1.7));
        }
        QCOMPARE(GetSqlNumber(appPrompter(), p.session->cnWork2,
                              QStringLiteral("SELECT count(*) FROM Tax3B")),
                 0.0);
        // Print: nothing until a mode is chosen; graphics mode turns the paper as chosen.
        QList<QPair<int, int>> prints;
        list->setListPrinter([&prints](int mode, int o) { prints.append({mode, o}); });
        list->cmdPrint->click();
        list->optTxMode->setChecked(true);
        list->cmdPrint->click();
        list->optGrMode->setChecked(true);
        list->cmdPrint->click();
        list->optLandScape->setChecked(true);
        list->cmdPrint->click();
        list->optPortate->setChecked(true);
        list->cmdPrint->click();
        QCOMPARE(prints, (QList<QPair<int, int>>{{kListPrintText, 0},
                                                 {kListPrintGraphic, 0},
                                                 {kListPrintGraphic, kLandscape},
                                                 {kListPrintGraphic, kPortrait}}));
        list->cmdClose->click();
        test::settle();

        // A listing with "One product" and no product stops at its message.
        ScriptedPrompter& prompter = p.data.prompter();
        prompter.clear();
        w->optSaleR->setChecked(true);
        w->chkProduct->setChecked(true);
        QTest::mouseClick(w->cmdOk, Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please select the product.")});
        w->chkProduct->setChecked(false);

        // No at the question writes nothing; Yes writes the workbook.
        const QString file = QDir(p.session->dataFolder())
                                 .filePath(QStringLiteral("GSTR1_Excel_V1.4_Jul_Jul_2023.xlsx"));
        prompter.clear();
        prompter.answer(MsgAnswer::No);
        QTest::mouseClick(w->cmdExportSheet, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(file));
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->cmdExportSheet, Qt::LeftButton);
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(w->lblRptFile->text(), QDir::toNativeSeparators(file));
    }
};

HALCYRA_SCREEN_TEST(GstReportsScreenTest)
#include "gst_reports_screen_test.moc"
