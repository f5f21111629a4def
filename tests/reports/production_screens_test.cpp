// The production reports as a user meets them offscreen, from the menu: the
// job-work reconciliation of a processor, its list and the detail of one
// product; the material requirement of ACME's open order.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

#include "core/session.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "printing/print_output_frame_screen.h"
#include "program_fixture.h"
#include "reports/job_work_recon_screen.h"
#include "reports/material_requirement_screen.h"
#include "reports/production_report_screen.h"
#include "screen_test_main.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// ACME, a processor: 100 R with it from the opening, 500 sent, 20 sent back,
// 300 F accepted back at 3 R per 2 F.
struct JobWorkProgram : Program {
    // Bill 1 makes 2 F from 3 R, so the 300 F accepted stand for 300 / 2 * 3 = 450 R. The expected
    // balance of R with ACME is therefore 100 + 500 - 20 - 450 = 130, the figure both the list and
    // the detail must reach.
    JobWorkProgram() : Program(QDate(2017, 4, 1), QDate(2018, 3, 31)) {
        Session& s = *session;
        const int c = s.intSelNewId, y = s.intSelOldId;
        execSql(s.cnMst,
                "Insert into UnitMst (UnitId, UnitName, UnitSName) Values (1, 'NUMBERS', 'NOS')");
        execSql(s.cnMst,
                "Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) Values "
                "(1, ?, 'FINISHED', 'F', 1), (3, ?, 'RAW', 'R', 1)",
                {c, c});
        execSql(s.cnMst, "Insert into ActMst (ActId, NewId, ActName) Values (50, ?, 'ACME')", {c});
        execSql(s.cnMst,
                "Insert into BOM1 (BOM1Id, NewId, DocDate, OPPrdId, OpQty) Values (1, ?, "
                "'2017-04-01', 1, 2)",
                {c});
        execSql(s.cnMst,
                "Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty) Values "
                "(1, 1, 1, 3, 3)");
        // One document with a single detail line. The id also serves as the document number and
        // the detail key, so a test that adds its own documents must start above 4.
        struct Doc {
            int id, kind;
            const char* date;
            int prd;
            double qty, qty3;
        };
        // Document 4 has a Qty of 310 but a Qty3 of 300. The two differ so that a report reading
        // the wrong column is caught: 310 F would consume 465 R instead of 450.
        for (const Doc& d :
             {Doc{1, 219, "2017-04-01", 3, 100, 0}, Doc{2, 130, "2017-04-05", 3, 500, 0},
              Doc{3, 126, "2017-04-10", 3, 20, 20}, Doc{4, 126, "2017-04-20", 1, 310, 300}}) {
            execSql(s.cnDat,
                    "Insert into SP (SPId, NewId, OldId, DocId, DocDate, DocPref, DocNo, Act1Id) "
                    "Values (?, ?, ?, ?, ?, 'D', ?, 50)",
                    {d.id, c, y, d.kind, QString::fromLatin1(d.date), d.id});
            execSql(s.cnDat,
                    "Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Qty3, UnitId) Values "
                    "(?, ?, 1, ?, ?, ?, 1)",
                    {d.id, d.id, d.prd, d.qty, d.qty3});
        }
    }
    // Gives the content of the active MDI window if it is a W. Null means that no window is active
    // or that it holds another type, so a test can also use it to show that a key opened nothing.
    template <class W>
    W* current() {
        QMdiSubWindow* sub = window->mdiArea()->currentSubWindow();
        return sub ? qobject_cast<W*>(sub->widget()) : nullptr;
    }
};

// Qt Test runs each private slot as a test, except the one ending in _data, which supplies the
// rows for the slot of the same name. Every test builds its own program as a local object and adds
// the further rows it needs before it opens the window that reads them.
class ProductionScreensTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void processOutReconciliationFromTheMenu() {
        JobWorkProgram p;
        auto* screen = p.fromMenu<frmRecon>(QStringLiteral("mnuMRPrOut2"));
        QVERIFY(screen);
        // The same class also serves mnuMR1, so the mode is checked along with the title.
        QCOMPARE(screen->intDecide(), 1);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Material reconciliation Process-Out"));
        // No party: refused.
        screen->cmdShow->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Please select party name."));
        // findText gives -1 for a name that is not in the list, which leaves no party chosen; the
        // next Show would then be refused like the one above.
        screen->CmbParty->setCurrentIndex(screen->CmbParty->findText(QStringLiteral("ACME")));
        // The period must reach past 20 April, or the receipt of F, and with it the 450 R
        // consumed, would fall outside the list.
        screen->dtpEndDate->setDate(QDate(2017, 4, 30));
        screen->cmdShow->click();
        settle();
        // Only RAW is offered although document 4 carries FINISHED: the reconciliation is kept by
        // raw material, and the receipt of F appears below as consumption of it.
        QCOMPARE(screen->LVPrd->topLevelItemCount(), 1);
        QCOMPARE(screen->LVPrd->topLevelItem(0)->text(0), QStringLiteral("RAW"));
        screen->chkSelAll->setChecked(true);
        screen->cmdOk->click();
        settle();
        auto* list = p.current<frmReconRpt>();
        QVERIFY(list);
        QCOMPARE(list->LVW->topLevelItemCount(), 1);
        // The pointer belongs to the list and is used again after the selector has closed, so the
        // list must keep its items until the end of this test.
        QTreeWidgetItem* row = list->LVW->topLevelItem(0);
        // Columns 1 to 4 are the opening, the net quantity sent, the quantity consumed and the
        // balance: 100, 500 - 20 = 480, 300 / 2 * 3 = 450, and 100 + 480 - 450 = 130.
        QCOMPARE(row->text(1), QStringLiteral("100.00"));
        QCOMPARE(row->text(2), QStringLiteral("480.00"));
        QCOMPARE(row->text(3), QStringLiteral("450.00"));
        QCOMPARE(row->text(4), QStringLiteral("130.00"));
        // A character key opens the row's detail, on the period the
        // selector holds at that moment; keys that type nothing keep their
        // work in the list.
        screen->dtpEndDate->setDate(QDate(2017, 4, 15));
        // The keys act on the current item, so both the focus and the row are set before the first
        // key is sent.
        list->LVW->setFocus();
        list->LVW->setCurrentItem(row);
        // The detail must stay closed after every one of these keys. The key's name is the failure
        // message, so a failing pass tells which key opened it.
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_F2, Qt::Key_Delete}) {
            QTest::keyClick(list->LVW, key);
            settle();
            QVERIFY2(!p.current<LvwStkMntNewDet>(), qPrintable(QKeySequence(key).toString()));
        }
        QTest::keyClick(list->LVW, Qt::Key_X);
        settle();
        auto* live = p.current<LvwStkMntNewDet>();
        QVERIFY(live);
        // The list was built up to 30 April, so a heading that ends on 15 April shows that the
        // period is read from the selector when the key is pressed and not kept from the Ok.
        QCOMPARE(live->lblHdng->text(),
                 QStringLiteral("Material Reconsilation Detail Report Process Out of ACME. "
                                "01-Apr-2017 To 15-Apr-2017"));
        // The detail sits inside an MDI subwindow, and it is that parent which has to be closed;
        // otherwise an empty frame could stay behind in the area.
        live->parentWidget()->close();
        settle();
        // The date goes back to 30 April while the selector is still open, because the detail
        // opened after its closing is expected to run to that day and to include the receipt of 20
        // April.
        screen->dtpEndDate->setDate(QDate(2017, 4, 30));
        // The list keeps its party when the selector closes.
        screen->cmdClose->click();
        settle();
        // Enter on the row opens it, also in the active window, where Enter
        // elsewhere moves on.
        EnterAsTabFilter enterAsTab;
        // With this filter on the application, Enter is liable to be turned into a move to the
        // next field before the list sees it. The filter is a local object, and Qt drops an event
        // filter when its object is destroyed, so it ends with this test.
        qApp->installEventFilter(&enterAsTab);
        // A widget has the keyboard focus only inside the active window, so the window is
        // activated before setFocus, and hasFocus is checked before Enter is sent.
        QApplication::setActiveWindow(p.window.get());
        list->LVW->setFocus();
        list->LVW->setCurrentItem(row);
        QVERIFY(list->LVW->hasFocus());
        // The prefix and number are joined, then trimmed: a blank inside stays.
        execSql(p.session->cnDat, "Update SP set DocPref = ' PR ' where SPId = 4");
        QTest::keyClick(list->LVW, Qt::Key_Return);
        settle();
        auto* detail = p.current<LvwStkMntNewDet>();
        QVERIFY(detail);
        QCOMPARE(detail->lblHdng->text(),
                 QStringLiteral("Material Reconsilation Detail Report Process Out of ACME. "
                                "01-Apr-2017 To 30-Apr-2017"));
        QCOMPARE(detail->labPrd->text(), QStringLiteral("1 of 1."));
        // It prints in text or window mode and closes; it exports nothing.
        QVERIFY(detail->cmdPrint && detail->optTextMode->isChecked());
        // These controls are looked up by object name because their absence is what is tested:
        // findChild gives null when there is no such child.
        QVERIFY(!detail->findChild<QWidget*>(QStringLiteral("cmdCSV")));
        QVERIFY(!detail->findChild<QWidget*>(QStringLiteral("cmdPrnSet")));
        QVERIFY(!detail->findChild<QWidget*>(QStringLiteral("fraPaper")));
        // Only the receipt of F makes a line here: 300 accepted and 450 R consumed. The opening,
        // the quantity sent and the 20 R returned get no line of their own, yet they count in the
        // balance of 130.
        QCOMPARE(detail->LVW->topLevelItemCount(), 1);
        QCOMPARE(detail->LVW->topLevelItem(0)->text(1), QStringLiteral("PR 4"));
        QCOMPARE(detail->LVW->topLevelItem(0)->text(2), QStringLiteral("FINISHED"));
        QCOMPARE(detail->LVW->topLevelItem(0)->text(3), QStringLiteral("300.00"));
        QCOMPARE(detail->LVW->topLevelItem(0)->text(5), QStringLiteral("450.00"));
        QCOMPARE(detail->labBal->text(), QStringLiteral("130.00"));
        // With one product chosen, the detail is at both the first and the last of them, so each
        // direction must end in its message.
        detail->cmdNext->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("This is Last selected Product"));
        detail->cmdPre->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(),
                 QStringLiteral("This is first selected Product"));
    }

    // The detail tells a failure of its own reading as "Populating " with the
    // error's number and description, and still shows the window.
    void reconDetailToldAFailureOfItsLines() {
        JobWorkProgram p;
        // Renaming the table makes the read of the bill's inputs fail while the other tables stay
        // readable, so the failure comes from inside the detail's own work.
        execSql(p.session->cnMst, "Alter table BOM2 rename to BOM2Gone");
        // The detail is built directly, without the selector and the list, from the mode, party
        // 50, the period and the chosen products; "3," stands for RAW alone.
        LvwStkMntNewDet detail(*p.session,
                               {JobWorkMode::ProcessOut, 50, QStringLiteral("ACME"),
                                QDate(2017, 4, 1), QDate(2017, 4, 30)},
                               QStringLiteral("3,"));
        settle();
        QStringList populating;
        // Other messages may be shown as well, so only those with this prefix are gathered.
        // Comparing the whole list afterwards also proves that the failure is told exactly once.
        for (const ScriptedPrompter::Shown& told : p.data.prompter().shown())
            if (told.text.startsWith(QLatin1String("Populating "))) {
                populating << told.text;
                QCOMPARE(told.title, QStringLiteral("Information Message"));
                QCOMPARE(told.icon, MsgIcon::Information);
            }
        // The 1 is SQLite's general error code, and the rest is SQLite's own text for a table it
        // cannot find.
        QCOMPARE(populating, QStringList{QStringLiteral("Populating 1 no such table: BOM2")});
        // The lines stay empty, but the position label is still filled in, so the failed read did
        // not stop the rest of the window from being set up.
        QCOMPARE(detail.LVW->topLevelItemCount(), 0);
        QCOMPARE(detail.labPrd->text(), QStringLiteral("1 of 1."));
    }

    // The selector opens on the year's first day and today, moved to the
    // nearer end of the year, and said so, when today lies outside it.
    void reconciliationOpensOnTodayFittedIntoTheYear_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("told");
        const QDate today = QDate::currentDate();
        // The financial year starts on 1 April, so January to March belong to the year begun in
        // the previous calendar year: 15 February 2024 falls in the year from 1 April 2023 to 31
        // March 2024. The rows are built around the current date so that they stay true whenever
        // the test runs.
        const QDate first(today.month() < 4 ? today.year() - 1 : today.year(), 4, 1);
        const QDate last = first.addYears(1).addDays(-1);
        // Today lies after this year's end, so the year's last day is the nearer end and is what
        // the end date must show.
        QTest::newRow("past year")
            << first.addYears(-2) << last.addYears(-2) << last.addYears(-2)
            << QStringLiteral("Date is after the selected financial year. ") +
                   last.addYears(-2).toString(QStringLiteral("dd-MM-yyyy")) +
                   QStringLiteral(" will be assigned.");
        // Today lies before this year's start, so the end date falls on the first day and equals
        // the start date.
        QTest::newRow("coming year")
            << first.addYears(1) << last.addYears(1) << first.addYears(1)
            << QStringLiteral("Date is ealier than the selected financial year. ") +
                   first.addYears(1).toString(QStringLiteral("dd-MM-yyyy")) +
                   QStringLiteral(" will be assigned.");
        // An empty text means that no message at all is expected.
        QTest::newRow("this year") << first << last << today << QString();
    }
    void reconciliationOpensOnTodayFittedIntoTheYear() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, end);
        QFETCH(QString, told);
        // The plain Program is enough, since only the year matters here and it differs from row to
        // row.
        Program p(from, to);
        for (const char* item : {"mnuMR1", "mnuMRPrOut2"}) {
            // The messages are cleared before each opening because the whole list is compared
            // below; a message left over from the first window would fail the second.
            p.data.prompter().clear();
            auto* screen = p.fromMenu<frmRecon>(QString::fromLatin1(item));
            QVERIFY(screen);
            QCOMPARE(screen->dtpStartDate->date(), from);
            QCOMPARE(screen->dtpEndDate->date(), end);
            QCOMPARE(p.data.prompter().texts(), told.isEmpty() ? QStringList() : QStringList{told});
        }
    }

    // The production report of ACME's process returns written to a file;
    // the process-out consumption refuses a run without its party.
    void productionReportsFromTheMenu() {
        JobWorkProgram p;
        auto* prdn = p.fromMenu<RptPrdn>(QStringLiteral("mnuPrdnRpt1"));
        QVERIFY(prdn);
        QCOMPARE(prdn->windowTitle(), QStringLiteral("Production Report"));
        // This window proposes the last day of the year as its end date, unlike the
        // reconciliation, which opens on today.
        QCOMPARE(prdn->dtpEndDate->date(), QDate(2018, 3, 31));
        // "In house" and "Party" are offered, "In house" chosen; neither
        // decides the run (no party is picked in the list here).
        QVERIFY(prdn->optInHouse->isChecked());
        QCOMPARE(prdn->optInHouse->text(), QStringLiteral("In house"));
        QCOMPARE(prdn->optParty->text(), QStringLiteral("Party"));
        // isVisibleTo asks whether the box would show if its window did, so the answer does not
        // depend on what else covers or hides the window.
        QVERIFY(prdn->txtParty->isVisibleTo(prdn));
        // "Party" is chosen here on purpose: the file written below must still say "in house",
        // which shows that this choice does not decide the run.
        prdn->optParty->setChecked(true);
        // "Selected" without a product must stop the run; going back to all products just below
        // lets the same Ok go through.
        prdn->OptSelPrd->setChecked(true);
        prdn->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Select Product Name."));
        prdn->optAllPrd->setChecked(true);
        prdn->optDetail->setChecked(true);
        // The output controls are reached by object name. findChild gives null for an unknown
        // name, so renaming them would break every test that prints to a file.
        prdn->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        prdn->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("prdn.txt"));
        prdn->cmdOk->click();
        settle();
        // A bare file name is written into the session's data folder, not into the working
        // directory.
        const QString prdnFile = QDir(p.session->dataFolder()).filePath(QStringLiteral("prdn.txt"));
        QVERIFY(QFile::exists(prdnFile));
        QFile written(prdnFile);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("Production report in house from"));

        auto* po = p.fromMenu<RptPrdVar>(QStringLiteral("mnuMatConPOut2"));
        QVERIFY(po);
        QVERIFY(po->processOut());
        QCOMPARE(po->windowTitle(), QStringLiteral("Consumption report Process-Out"));
        QCOMPARE(po->cmdClose->text(), QStringLiteral("X  &Close"));
        QVERIFY(po->txtPartyCode->isVisibleTo(po));
        // The refusal leaves the focus on Ok: the party list does not drop.
        po->cmdOk->setFocus();
        QTest::keyClick(po->cmdOk, Qt::Key_Space);
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Please select party name."));
        QCOMPARE(QApplication::focusWidget(), po->cmdOk);
        QVERIFY(!po->cmbParty->view()->isVisible());
        auto* variance = p.fromMenu<RptPrdVar>(QStringLiteral("mnuPrdRptVrn1"));
        QVERIFY(variance);
        // RptPrdVar serves both this menu entry and the process-out one; processOut() tells which
        // of the two was opened.
        QVERIFY(!variance->processOut());
        // "Batch No" greys the period with its labels, "Date Range" brings it back.
        auto* from = variance->findChild<QLabel*>(QStringLiteral("lblStartDate"));
        auto* to = variance->findChild<QLabel*>(QStringLiteral("lblEndDate"));
        variance->optBatch->setChecked(true);
        // The element type is written out because labels and date boxes have different pointer
        // types, from which no common type could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{from, to, variance->dtpStartDate,
                                                          variance->dtpEndDate})
            QVERIFY(!w->isEnabled());
        // The batch number is still empty, so Ok must stop at asking for it.
        variance->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Enter Batch No."));
        variance->optDate->setChecked(true);
        QVERIFY(from->isEnabled() && to->isEnabled() && variance->dtpStartDate->isEnabled());
    }

    // A run that cannot be written is told with its routine's label under
    // "Information message": "(Processing Proc Out) " and "(Printing) ".
    void runFailuresAreToldWithTheirRoutine() {
        JobWorkProgram p;
        Session& s = *p.session;
        // ACME joins a group of type PRTY before either window opens. Below it is picked by name;
        // if a list lacked it, the process-out run would end at the request for a party and never
        // reach the failing write.
        execSql(s.cnMst,
                "Insert into ActGrpMst (ActGrpId, NewId, ActGrpType) Values (901, ?, 'PRTY')",
                {s.intSelNewId});
        execSql(s.cnMst, "Update ActMst set ActGrpId = 901 where ActId = 50");
        // The document names bill 1 in File1Id and holds 10 F in Qty1, dated within the year,
        // which gives the variance run a line to work on.
        execSql(s.cnDat,
                "Insert into SP (SPId, NewId, OldId, DocId, DocDate, DocPref, DocNo, File1Id) "
                "Values (7, ?, ?, 182, '2017-04-12', 'PR', 7, 1)",
                {s.intSelNewId, s.intSelOldId});
        execSql(s.cnDat,
                "Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty1, UnitId) Values "
                "(7, 7, 1, 1, 10, 1)");
        // The tables are dropped from the work database only, so the company data can still be
        // read and the failure comes from the run's own tables.
        execSql(s.cnWork, "Drop table TmpPOut1");
        execSql(s.cnWork, "Drop table TmpPrdVar");
        struct Case {
            const char* menu;
            const char* label;
        } cases[] = {{"mnuMatConPOut2", "(Processing Proc Out) "},
                     {"mnuPrdRptVrn1", "(Printing) "}};
        for (const Case& c : cases) {
            auto* w = p.fromMenu<RptPrdVar>(QString::fromLatin1(c.menu));
            QVERIFY2(w, c.menu);
            w->cmbParty->setCurrentIndex(w->cmbParty->findText(QStringLiteral("ACME")));
            // Clearing here leaves only what Ok causes, so the first message is the one about the
            // failed run. Only its start is compared, as the rest is the error's own text.
            p.data.prompter().clear();
            w->cmdOk->click();
            settle();
            QVERIFY2(!p.data.prompter().shown().isEmpty(), c.menu);
            const ScriptedPrompter::Shown& told = p.data.prompter().shown().first();
            QVERIFY2(told.text.startsWith(QString::fromLatin1(c.label)), qPrintable(told.text));
            QCOMPARE(told.title, QStringLiteral("Information message"));
            QCOMPARE(told.icon, MsgIcon::Information);
        }
    }

    // A report run of the production report that fails (here its file is a
    // folder) is told as the error's description, number and source under
    // "Informative message" with a warning; its rows stay written.
    void aFailedProductionReportRunIsToldUnderAWarning() {
        JobWorkProgram p;
        // A folder with the name of the report file makes opening that file for writing fail. It
        // has to be there before Ok.
        QVERIFY(QDir(p.session->dataFolder()).mkdir(QStringLiteral("prdn.txt")));
        auto* prdn = p.fromMenu<RptPrdn>(QStringLiteral("mnuPrdnRpt1"));
        QVERIFY(prdn);
        prdn->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        prdn->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("prdn.txt"));
        p.data.prompter().clear();
        prdn->cmdOk->click();
        settle();
        // Exactly one message is allowed: the failure must not be told a second time by another
        // layer.
        QCOMPARE(p.data.prompter().shown().size(), 1);
        const ScriptedPrompter::Shown& told = p.data.prompter().shown().first();
        // The start is the description and the end is the source; the number between them is not
        // compared.
        QVERIFY2(told.text.startsWith(QStringLiteral("Cannot write the file ")),
                 qPrintable(told.text));
        QVERIFY2(told.text.endsWith(QStringLiteral(" Report runner")), qPrintable(told.text));
        QCOMPARE(told.title, QStringLiteral("Informative message"));
        QCOMPARE(told.icon, MsgIcon::Exclamation);
        // A run number other than 0 shows that the run was made before printing began and was not
        // taken back when the file failed.
        QVERIFY(prdn->runId() != 0);
    }

    // The product of the production reports is typed by its code or picked
    // by its name, each box keeping the other in step; a text that names no
    // product keeps the focus, and Ok without a product refuses the run.
    void productCodeBoxes() {
        JobWorkProgram p;
        // Gathers the same controls from two unrelated window classes, so that one sequence of
        // steps can test all the menu entries.
        struct Window {
            QLineEdit* code;
            QComboBox* list;
            QRadioButton *all, *selected;
            QPushButton* ok;
        };
        // value() gives an empty text for index -1, so a prompter without messages reads as "not
        // refused"; last() on an empty list would be an error.
        auto refused = [&p](const QString& text) {
            return p.data.prompter().texts().value(p.data.prompter().texts().size() - 1) == text;
        };
        for (const char* menu : {"mnuPrdnRpt1", "mnuPrdRptVrn1", "mnuMatConPOut2"}) {
            Window w{nullptr, nullptr, nullptr, nullptr, nullptr};
            // The window is taken as a plain QWidget because its class depends on the menu entry;
            // the casts below find out which it is. If neither fits, the code pointer stays null
            // and the check after them fails.
            QWidget* screen = p.fromMenu<QWidget>(QString::fromLatin1(menu));
            QVERIFY2(screen, menu);
            if (auto* prdn = qobject_cast<RptPrdn*>(screen))
                w = {prdn->txtPrdCode, prdn->cboProduct, prdn->optAllPrd, prdn->OptSelPrd,
                     prdn->cmdOk};
            else if (auto* var = qobject_cast<RptPrdVar*>(screen))
                w = {var->txtPrdCode, var->cboProduct, var->optAllPrd, var->OptSelPrd, var->cmdOk};
            QVERIFY2(w.code, menu);
            // Both boxes start disabled because all products are chosen at first; choosing a
            // selected product enables them.
            QVERIFY2(!w.code->isEnabled() && !w.list->isEnabled(), menu);
            w.selected->setChecked(true);
            QVERIFY2(w.code->isEnabled() && w.list->isEnabled(), menu);
            // A code of no product: refused, the focus stays.
            w.code->setFocus();
            QTest::keyClicks(w.code, QStringLiteral("zz"));
            QTest::keyClick(w.code, Qt::Key_Tab);
            settle();
            QVERIFY2(refused(QStringLiteral("There is no product with this code.")), menu);
            QCOMPARE(QApplication::focusWidget(), w.code);
            // The code in any case and with blanks: the list shows the product.
            w.code->selectAll();
            QTest::keyClicks(w.code, QStringLiteral(" r "));
            QTest::keyClick(w.code, Qt::Key_Tab);
            settle();
            QCOMPARE(w.list->currentText(), QStringLiteral("RAW"));
            QVERIFY2(QApplication::focusWidget() != w.code, menu);
            // A name from the list: the code box shows its code.
            w.list->setFocus();
            // The name is given in lower case and still finds FINISHED, so the list, like the code
            // box, ignores case.
            w.list->setEditText(QStringLiteral("finished"));
            QTest::keyClick(w.list, Qt::Key_Tab);
            settle();
            QCOMPARE(w.code->text(), QStringLiteral("F"));
            w.list->setFocus();
            w.list->setEditText(QStringLiteral("NO SUCH"));
            QTest::keyClick(w.list, Qt::Key_Tab);
            settle();
            QVERIFY2(refused(QStringLiteral("There is no product with this name.")), menu);
            QCOMPARE(QApplication::focusWidget(), w.list);
            // An empty list forgets the product; so does "All Products".
            w.list->setEditText(QString());
            QTest::keyClick(w.list, Qt::Key_Tab);
            settle();
            QVERIFY2(w.code->text().isEmpty(), menu);
            // A product is chosen again first, so that there is something for "All Products" to
            // clear.
            w.code->setFocus();
            QTest::keyClicks(w.code, QStringLiteral("f"));
            QTest::keyClick(w.code, Qt::Key_Tab);
            settle();
            QCOMPARE(w.list->currentText(), QStringLiteral("FINISHED"));
            w.all->setChecked(true);
            QVERIFY2(w.code->text().isEmpty() && w.list->currentText().isEmpty(), menu);
            // Going back to a selected product and pressing Ok shows that the product itself was
            // forgotten and not just its text: the run is refused and the focus goes to the code
            // box.
            w.selected->setChecked(true);
            w.ok->click();
            settle();
            QVERIFY2(refused(QStringLiteral("Select Product Name.")), menu);
            QCOMPARE(QApplication::focusWidget(), w.code);
        }
    }

    // A product typed by its code: the run holds its receipts alone.
    void productionReportOfATypedCode() {
        JobWorkProgram p;
        Session& s = *p.session;
        // Keys 5 and 6 follow the four documents that JobWorkProgram has already written.
        for (int id : {5, 6})
            execSql(s.cnDat,
                    "Insert into SP (SPId, NewId, OldId, DocId, DocDate, DocPref, DocNo) Values "
                    "(?, ?, ?, 180, '2017-04-12', 'PR', ?)",
                    {id, s.intSelNewId, s.intSelOldId, id});
        // Document 5 receives F with a Qty of 12 but a Qty3 of 10; document 6 receives RAW and
        // must be left out. The two quantities differ so that the result shows which column is
        // used.
        execSql(s.cnDat,
                "Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Qty3, UnitId) Values "
                "(5, 5, 1, 1, 12, 10, 1), (6, 6, 1, 3, 7, 7, 1)");
        auto* prdn = p.fromMenu<RptPrdn>(QStringLiteral("mnuPrdnRpt1"));
        QVERIFY(prdn);
        prdn->OptSelPrd->setChecked(true);
        prdn->txtPrdCode->setFocus();
        QTest::keyClicks(prdn->txtPrdCode, QStringLiteral("F"));
        // Tab leaves the box and so turns the typed code into a chosen product before Ok.
        QTest::keyClick(prdn->txtPrdCode, Qt::Key_Tab);
        settle();
        prdn->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        prdn->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("prdn.txt"));
        prdn->cmdOk->click();
        settle();
        // The rows are filtered by the window's own run number, so rows of other runs in the same
        // table cannot affect the result.
        QSqlQuery q =
            runQuery(s.cnWork, "Select PrdId, Qty from Prdn1 where ReportId = ?", {prdn->runId()});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 1LL);
        // The run takes Qty3, 10, and not Qty, 12. As this must be the only row, neither the 7 RAW
        // nor the 300 F of job-work document 4 has been counted.
        QCOMPARE(q.value(1).toDouble(), 10.0);
        QVERIFY(!q.next());
    }

    // ACME's order SO5, carried from the year before with its own date,
    // offers 14 F, 4 taken by the end date: the window lists it without a
    // From date typed, and Ok explodes the 10 pending through the bill of F
    // into 15 R, and prints the summary.
    void materialRequirementFromTheMenu() {
        JobWorkProgram p;
        Session& s = *p.session;
        const int c = s.intSelNewId, y = s.intSelOldId;
        // Definition 9 is what the window offers as a link; the offer and the taking below both
        // refer to it.
        execSql(s.cnMst,
                "Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1) Values "
                "(9, ?, 'ORDER TO BILL', '2', 1)",
                {c});
        // The order's cntid is ACME's account, which is where the party shown in the list and in
        // the printed heading comes from.
        execSql(s.cnDat,
                "Insert into SPOrd (SPOrdId, NewId, OldId, DocId, cntid) Values (5, ?, ?, 1, 50)",
                {c, y});
        // TrnId 5 ties the offer to the order above. Its date, 20 March 2017, lies before the
        // year's first day, so a From date at the start of the year would leave it out.
        execSql(s.cnDat,
                "Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, TrnId, DocId, "
                "DocPref, DocNo, DocDate) Values (1, ?, ?, 9, '2', 5, 1, 'SO', 5, '2017-03-20')",
                {c, y});
        execSql(s.cnDat,
                "Insert into LnkNew2 (LnkNew2Id, LnkNew1Id, SrNo, PrdId, Qty, Rate) Values "
                "(1, 1, 1, 1, 14, 12.5)");
        // The taking is dated 10 April, before the end date chosen below, so its 4 F count against
        // the 14 offered: 10 remain, and 10 / 2 * 3 = 15 R. Were it ignored, the need would be 21
        // R.
        execSql(s.cnDat,
                "Insert into LnkTrn1 (LnkTrn1Id, NewId, OldId, DocDate) Values (1, ?, ?, "
                "'2017-04-10')",
                {c, y});
        // The taking finds its offer through the same definition, document type and order number,
        // 9, '2' and 5, so these must agree with the offer's row.
        execSql(s.cnDat,
                "Insert into LnkTrn2 (LnkTrn2Id, LnkTrn1Id, AgQDefId, DocType, TrnId) Values "
                "(1, 1, 9, '2', 5)");
        execSql(s.cnDat,
                "Insert into LnkTrn3 (LnkTrn3Id, LnkTrn2Id, PrdId, Qty) Values (1, 1, 1, 4)");

        auto* screen = p.fromMenu<RptMtrlRqmt>(QStringLiteral("mnuMatReq1"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Material Requirement Report"));
        QCOMPARE(screen->CboLink->count(), 1);
        // The From date proposed lies before any year, so carried orders stay in.
        QCOMPARE(screen->dtpStartDate->date(), QDate(2005, 9, 22));
        // No link: Ok refuses; a name that is no link is refused on leaving.
        screen->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Select Link Name."));
        screen->CboLink->setEditText(QStringLiteral("NO SUCH"));
        // The validation is called directly and answers false to refuse the name, so this part
        // needs no focus change.
        QVERIFY(!screen->CboLink_Validate());
        QCOMPARE(p.data.prompter().texts().last(), QStringLiteral("Link Name not found."));
        // A leading blank and lower case must still match 'ORDER TO BILL'.
        screen->CboLink->setEditText(QStringLiteral(" order to bill"));
        QVERIFY(screen->CboLink_Validate());
        screen->dtpEndDate->setDate(QDate(2017, 4, 30));
        // The From date is left as proposed, which is how the order from the year before gets into
        // the list.
        screen->CmdShow->click();
        settle();
        QCOMPARE(screen->LVWDoc->topLevelItemCount(), 1);
        QTreeWidgetItem* doc = screen->LVWDoc->topLevelItem(0);
        // Prefix and number are joined without a blank here.
        QCOMPARE(doc->text(0), QStringLiteral("SO5"));
        QCOMPARE(doc->text(1), QStringLiteral("20-Mar-2017"));
        QCOMPARE(doc->text(2), QStringLiteral("ACME"));
        QCOMPARE(doc->checkState(0), Qt::Unchecked);
        // "Show Available Stock" only with "Select All".
        QVERIFY(!screen->ChkStock->isEnabled());
        // "Select All" does more than tick the documents: it also ticks the stock box that was
        // disabled until now.
        screen->ChkSelAll->setChecked(true);
        QVERIFY(screen->ChkStock->isChecked());
        QCOMPARE(doc->checkState(0), Qt::Checked);
        screen->OptSum->setChecked(true);
        screen->findChild<QRadioButton*>(QStringLiteral("optFile"))->setChecked(true);
        // "&File" without a name is refused after the explosion is written.
        screen->cmdOk->click();
        settle();
        QCOMPARE(p.data.prompter().texts().last(),
                 QStringLiteral("Please enter correct file name."));
        // One row for this run although printing was refused: the explosion is stored before the
        // output settings are checked.
        QSqlQuery written =
            runQuery(s.cnWork, "Select Count(*) from TrnDet2 where TmpId = ?", {screen->runId()});
        QVERIFY(written.next());
        QCOMPARE(written.value(0).toInt(), 1);
        screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
            ->setText(QStringLiteral("mr.txt"));
        screen->cmdOk->click();
        settle();
        // The run number is asked for again after the second Ok, so the check holds whether or not
        // it changed. A single row of 15 also shows that the refused attempt did not double the
        // quantity.
        QSqlQuery q =
            runQuery(s.cnWork, "Select PrdId, Qty from TrnDet2 where TmpId = ?", {screen->runId()});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 3LL);
        QCOMPARE(q.value(1).toDouble(), 15.0);
        QVERIFY(!q.next());
        QFile out(QDir(s.dataFolder()).filePath(QStringLiteral("mr.txt")));
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(out.readAll());
        QVERIFY(text.contains(
            QStringLiteral("Material requirement report for Doc. No. SO5 Party: ACME")));
        QVERIFY(text.contains(QStringLiteral("RAW")));
        QVERIFY(text.contains(QStringLiteral("15.00")));
        // Every other layout prints the run's material against its document.
        struct Layout {
            QRadioButton *report, *groupBy;
            const char* file;
        };
        // Each layout writes to a file of its own, so a file left by an earlier pass cannot
        // satisfy the checks of a later one.
        for (const Layout& l : {Layout{screen->OptDet, screen->OptPrd, "mr1.txt"},
                                Layout{screen->OptDet, screen->OptParty, "mr2.txt"},
                                Layout{screen->OptSum, screen->OptParty, "mr3.txt"},
                                Layout{screen->OptGenSum, screen->OptPrd, "mr4.txt"}}) {
            // Both choices are set on every pass because the window keeps those of the pass
            // before.
            l.report->setChecked(true);
            l.groupBy->setChecked(true);
            screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
                ->setText(QString::fromLatin1(l.file));
            screen->cmdOk->click();
            settle();
            QFile f(QDir(s.dataFolder()).filePath(QString::fromLatin1(l.file)));
            QVERIFY2(f.open(QIODevice::ReadOnly), l.file);
            const QString t = QString::fromUtf8(f.readAll());
            QVERIFY2(t.contains(QStringLiteral("SO5")) && t.contains(QStringLiteral("RAW")) &&
                         t.contains(QStringLiteral("15.00")),
                     l.file);
        }
        // Closing the window drops its run.
        const long long run = screen->runId();
        screen->cmdClose->click();
        settle();
        QSqlQuery left =
            runQuery(s.cnWork, "Select Count(*) from TrnDetTmp where TmpId = ?", {run});
        QVERIFY(left.next());
        QCOMPARE(left.value(0).toInt(), 0);
    }
};

}  // namespace

// The test class is declared with Q_OBJECT in a .cpp file, so its moc output has to be included
// after the class, under a name that follows this source file's.
HALCYRA_SCREEN_TEST(ProductionScreensTest)
#include "production_screens_test.moc"
