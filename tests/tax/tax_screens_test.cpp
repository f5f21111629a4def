// The tax report screens as a clerk meets them offscreen: the selection
// screen from "Tax Reports" and in RG-1 mode, the column choice, and the
// summary window with its print and CSV commands.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "printing/list_print.h"
#include "printing/list_print_settings.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "tax/col_options_screen.h"
#include "tax/tax_list_screen.h"
#include "tax/tax_report_screen.h"
#include "tax_fixture.h"

using namespace hal;

namespace {

using test::settle;

// The whole program opened on the year 2017-18. Tests create it as a local variable, so its
// windows and data end with the test.
struct TaxProgram : test::Program {
    TaxProgram() : test::Program(QDate(2017, 4, 1), QDate(2018, 3, 31)) {}
};

// Gives the summary in the active subwindow, or null when there is none or it shows another kind
// of screen. It finds the newest summary because an opened window becomes the active one, so call
// settle() after the click and before this.
RptLvTax* lastSummaryWindow(test::Program& p) {
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    return sub ? qobject_cast<RptLvTax*>(sub->widget()) : nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Every slot builds its own program or
// company, so stored column choices and open windows do not carry over from one to the next.
class TaxScreensTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void theSelectionScreenOpensWithItsDefaults() {
        TaxProgram p;
        auto* screen = p.fromMenu<rptTaxReportNew>(QStringLiteral("mnuTaxRpts1"));
        QVERIFY(screen);
        QVERIFY(screen->options[0]->isChecked());
        QCOMPARE(screen->options[0]->text(), QStringLiteral("Sales All"));
        QVERIFY(screen->optStd->isChecked());
        QVERIFY(screen->optSummary->isChecked());
        // Tax type and rate are off because Standard is chosen. Choosing Custom further down turns
        // them on.
        QVERIFY(!screen->cmbTaxType->isEnabled());
        QVERIFY(!screen->txtTaxPer->isEnabled());
        QCOMPARE(screen->cmbTaxType->currentText(), QStringLiteral("All Tax"));
        QCOMPARE(screen->cmbParty->currentText(), QStringLiteral("<...All...>"));
        QCOMPARE(screen->DTPFrDt->date(), QDate(2017, 4, 1));
        // The end date depends on the day the test runs, so the expected value is worked out by
        // the same function rather than written down.
        QCOMPARE(screen->DTPToDt->date(), FitDateToYear(*p.session, QDate::currentDate()));
        QVERIFY(screen->frameDestination->isVisible());
        QVERIFY(!screen->Pg->isVisible());
        // The period and party labels are plain: no letter takes the user there.
        for (const auto& [name, text] :
             {std::pair{"lblStartDate", "From Date"}, std::pair{"lblEndDate", "To Date"},
              std::pair{"lblParty", "Party"}}) {
            // An ampersand in a label's text would mark a shortcut letter, so comparing the whole
            // text shows that there is none.
            auto* label = screen->findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY2(label, name);
            QCOMPARE(label->text(), QString::fromLatin1(text));
        }
        // From the keyboard: Tab from the standard report to its kind, whose
        // arrow chooses the detail report.
        screen->optStd->setFocus(Qt::TabFocusReason);
        // Focus moves only once the events are handled, hence settle() before the check. The
        // report kinds form a button group apart from Standard and Custom, so the arrow can choose
        // Detail while Standard stays ticked.
        QTest::keyClick(screen->optStd, Qt::Key_Tab);
        settle();
        QVERIFY(screen->optSummary->hasFocus());
        QTest::keyClick(screen->optSummary, Qt::Key_Down);
        QVERIFY(screen->optDetail->isChecked());
        QVERIFY(screen->optStd->isChecked());
        screen->optSummary->setChecked(true);
        // Custom enables the tax type and rate, whose box takes figures only.
        screen->optCustom->setChecked(true);
        QVERIFY(screen->txtTaxPer->isEnabled());
        QVERIFY(!screen->optSummary->isEnabled());
        screen->txtTaxPer->setFocus();
        // Typed key by key, because setText would bypass the box's input check. The letter and the
        // percent sign are dropped, and "12a.5%" leaves 12.5.
        QTest::keyClicks(screen->txtTaxPer, QStringLiteral("12a.5%"));
        QCOMPARE(screen->txtTaxPer->text(), QStringLiteral("12.5"));
    }

    void theRg1ScreenHidesTheTransactionAndTaxChoices() {
        TaxProgram p;
        // ShowRg1TaxReport is given nothing but the session, so the session has to know the
        // window's dispatcher before the call for the screen to open in this program.
        p.session->screenOpener = p.window->dispatcher();
        ShowRg1TaxReport(*p.session);
        settle();
        auto* screen = p.window->findChild<rptTaxReportNew*>();
        QVERIFY(screen);
        QCOMPARE(screen->lngRg1Rpt, 1);
        QVERIFY(!screen->frameDestination->isVisible());
        QVERIFY(!screen->frTaxOpt->isVisible());
        QVERIFY(!screen->cmdColOpt->isVisible());
        // A child of a hidden window counts as not visible. Seeing the OK button shows that the
        // screen itself is up, and so the three parts above are hidden on their own account.
        QVERIFY(screen->cmdOk->isVisible());
    }

    void theColumnChoiceOfPurchasesStoresBillNumbersAndRates() {
        test::TaxCompany co;
        {
            // The inner block destroys the dialog before its choice is read back, so the checks
            // below rest on what was stored.
            frmColOptions dialog(*co.session, QStringLiteral("Purchase"), 1);
            QCheckBox* billNo = dialog.boxes.value(QStringLiteral("BillNoNew"));
            // The dialog is never shown, so isVisible would be false for every box. isHidden tells
            // whether the box itself was hidden.
            QVERIFY(billNo->isChecked() && !billNo->isEnabled() && !billNo->isHidden());
            QVERIFY(dialog.frameDetail->isHidden());
            // setChecked also works on disabled boxes, so this unticks the locked ones too, which
            // a user could not do. NetAmt has to be ticked after the loop or it would be cleared
            // again.
            for (QCheckBox* box : std::as_const(dialog.boxes)) box->setChecked(false);
            dialog.txtTax[0]->setText(QString());
            dialog.txtTax[1]->setText(QStringLiteral("12.5"));
            // setText puts in what could not be typed as a rate. The leading figures count, so
            // "5abc" is stored as 5, and the empty box above is stored as 0.
            dialog.txtTax[2]->setText(QStringLiteral("5abc"));
            dialog.txtTax[3]->setText(QStringLiteral("4"));
            dialog.boxes.value(QStringLiteral("NetAmt"))->setChecked(true);
            QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        const auto stored = shownRead(co.data.prompter(), [&](WriteResult& st) {
            return tax::ReadTaxDetails(co.session->cnDat2, {}, st);
        });
        QVERIFY(stored);
        // Unticked by hand, the locked boxes are still stored as shown ticked.
        for (const char* flag : {"NetAmt"}) QVERIFY(stored->chosen(QString::fromLatin1(flag)));
        QVERIFY(!stored->chosen(QStringLiteral("Party")));
        QCOMPARE(stored->rates[0].toDouble(), 0.0);
        QCOMPARE(stored->rates[1].toDouble(), 12.5);
        QCOMPARE(stored->rates[2].toDouble(), 5.0);

        // The screen shows the stored row again; Select All ticks every box.
        frmColOptions again(*co.session, QString(), 1);
        QVERIFY(again.boxes.value(QStringLiteral("NetAmt"))->isChecked());
        QVERIFY(again.boxes.value(QStringLiteral("DocDate"))->isChecked());
        QVERIFY(again.boxes.value(QStringLiteral("BillNoNew"))->isHidden());
        QCOMPARE(again.txtTax[1]->text(), QStringLiteral("12.5"));
        again.ChkAll->setChecked(true);
        // The loop also covers boxes that are hidden in this mode, so Select All ticks BillNoNew
        // as well.
        for (QCheckBox* box : std::as_const(again.boxes)) QVERIFY(box->isChecked());
    }

    void lockedBoxesStoreOne() {
        test::TaxCompany co;
        // With 2 as the last argument the detail frame is offered, where 1 hid it. OK is pressed
        // without touching a box, so the four flags come from the dialog's own state.
        frmColOptions dialog(*co.session, QStringLiteral("Purchase"), 2);
        QVERIFY(!dialog.frameDetail->isHidden());
        QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
        const auto stored = shownRead(co.data.prompter(), [&](WriteResult& st) {
            return tax::ReadTaxDetails(co.session->cnDat2, {}, st);
        });
        for (const char* flag : {"DocDate", "BillNo", "BillNoNew", "BillDate"})
            QVERIFY(stored->chosen(QString::fromLatin1(flag)));
    }

    void okListsThePeriodAndPrintsAndExportsIt() {
        TaxProgram p;
        // Stores a sales bill, kind 165, with one line of quantity 1 and no tax, so its net amount
        // equals the rate. The id also serves as document number, which makes bill 1 read "S/1".
        // The company and year come from the session, so that the bill belongs to the open books.
        auto insertDoc = [&p](long long id, const QDate& date, double rate) {
            execSql(p.session->cnDat2,
                    "INSERT INTO SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, Act1Id) "
                    "VALUES (?, 165, ?, ?, 'S/', ?, ?, 0)",
                    {id, p.session->intSelNewId, p.session->intSelOldId, id,
                     date.toString(Qt::ISODate)});
            execSql(p.session->cnDat2,
                    "INSERT INTO SPDet (SPDetId, SPId, Qty, Rate, PrdExt5, STax1Rate, STax1Val) "
                    "VALUES (?, ?, 1, ?, '1', 0, 0)",
                    {id, id, rate});
        };
        insertDoc(1, QDate(2017, 4, 5), 100);
        insertDoc(2, QDate(2017, 4, 6), 250.5);
        auto* screen = p.fromMenu<rptTaxReportNew>(QStringLiteral("mnuTaxRpts1"));
        QVERIFY(screen);
        // The end date starts at today fitted into the year, so it is set here to keep the heading
        // the same on any day.
        screen->DTPToDt->setDate(QDate(2017, 4, 30));
        QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
        settle();
        RptLvTax* window = lastSummaryWindow(p);
        QVERIFY(window);
        QCOMPARE(window->lblHd->text(),
                 QStringLiteral("Tax Summery Report of Sales From :- 01-Apr-2017  TO :- "
                                "30-Apr-2017"));
        // Row 0 comes before the bills, rows 1 and 2 are the two bills and row 3 is the total. The
        // last column adds up to 100 + 250.50 = 350.50.
        QCOMPARE(window->lvwsales->topLevelItemCount(), 4);
        QCOMPARE(window->lvwsales->topLevelItem(3)->text(0), QStringLiteral("Total"));
        const int net = window->lvwsales->columnCount() - 1;
        QCOMPARE(window->lvwsales->topLevelItem(3)->text(net), QStringLiteral("350.50"));
        QVERIFY(window->lvwsales->topLevelItem(3)->font(net).bold());
        QVERIFY(screen->Pg->isVisible());
        QCOMPARE(screen->Pg->value(), screen->Pg->maximum());

        // Print: window mode in landscape turns the printer first; text mode does not.
        QList<QPair<int, int>> prints;
        // Takes the place of real printing and records the mode and orientation of each command,
        // so the test needs no printer.
        window->setListPrinter([&prints](int mode, int o) { prints.append({mode, o}); });
        QVERIFY(!window->frPaperMode->isEnabled());
        // Three prints follow: the text mode the window opens with, then window mode with its
        // preset landscape, then portrait. Text mode passes orientation 0, and the paper choice
        // stays disabled until window mode is on.
        QTest::mouseClick(window->cmdPrint, Qt::LeftButton);
        window->optWinMode->setChecked(true);
        QVERIFY(window->frPaperMode->isEnabled());
        QTest::mouseClick(window->cmdPrint, Qt::LeftButton);
        window->optPortate->setChecked(true);
        QTest::mouseClick(window->cmdPrint, Qt::LeftButton);
        QCOMPARE(prints, (QList<QPair<int, int>>{{kListPrintText, 0},
                                                 {kListPrintGraphic, kLandscape},
                                                 {kListPrintGraphic, kPortrait}}));

        // CSV: the column headings and every row.
        const QString file = p.data.file(QStringLiteral("tax.csv"));
        // The command asks for the file name, so the answer has to be waiting before the click.
        p.data.prompter().answerText(file);
        QTest::mouseClick(window->cmdCSV, Qt::LeftButton);
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(csv.readAll()).split("\r\n");
        QVERIFY(lines.at(0).startsWith(QStringLiteral("Sr.No.,Date,Doc No,")));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("1,05-Apr-2017,S/1,")));
        QVERIFY(lines.at(4).startsWith(QStringLiteral("Total, ,")));

        // A second OK opens a second window.
        QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
        settle();
        QCOMPARE(p.window->findChildren<RptLvTax*>().size(), 2);
    }

    void customOkListsTheDocumentsOfTheChosenType() {
        TaxProgram p;
        execSql(p.session->cnDat2,
                "INSERT INTO SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, Act1Id) "
                "VALUES (1, 165, ?, ?, 'S/', 1, '2017-04-05', 0)",
                {p.session->intSelNewId, p.session->intSelOldId});
        // The line has type '3', which the screen lists under LST, and comes to 100 + 4 tax =
        // 104.00.
        execSql(p.session->cnDat2,
                "INSERT INTO SPDet (SPDetId, SPId, SrNo, Qty, Rate, PrdExt5, STax1Rate, STax1Val) "
                "VALUES (1, 1, 1, 1, 100, '3', 4, 4)");
        auto* screen = p.fromMenu<rptTaxReportNew>(QStringLiteral("mnuTaxRpts1"));
        QVERIFY(screen);
        screen->DTPToDt->setDate(QDate(2017, 4, 30));
        screen->optCustom->setChecked(true);
        // Chooses a tax type, presses OK and returns the window that is then active, or null if
        // that is not a custom report. The screen stays open, so a second call shows whether
        // anything is kept from the first.
        const auto run = [&](const QString& type) -> RptNewTax* {
            screen->cmbTaxType->setCurrentText(type);
            QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
            settle();
            QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
            return sub ? qobject_cast<RptNewTax*>(sub->widget()) : nullptr;
        };
        RptNewTax* vat = run(QStringLiteral("VAT"));
        QVERIFY(vat);
        QVERIFY(vat->cmdCSV->isHidden() && vat->cmdPrnSet->isHidden());
        // No rate was entered, so the heading ends after "Tax % = " with nothing behind it.
        QCOMPARE(vat->lblHd->text(),
                 QStringLiteral("Tax Summery Report of Sales From 01-Apr-2017 TO 30-Apr-2017 Tax "
                                "Type = VAT & Tax % = "));
        QCOMPARE(vat->lvwsales->topLevelItemCount(), 1);  // the total row alone
        // The LST bill has no row, yet its amount is in the period's total.
        QCOMPARE(vat->lvwsales->topLevelItem(0)->text(10), QStringLiteral("0.00"));
        QCOMPARE(vat->lvwsales->topLevelItem(0)->text(11), QStringLiteral("104.00"));
        // LST asks for its own type, not the previous request's VAT.
        RptNewTax* lst = run(QStringLiteral("LST"));
        // A new window has to open: finding the VAT window again would mean that the second OK did
        // not list anything of its own.
        QVERIFY(lst && lst != vat);
        // Now the bill has its row, and the total moves from row 0 to row 1.
        QCOMPARE(lst->lvwsales->topLevelItemCount(), 2);
        QCOMPARE(lst->lvwsales->topLevelItem(1)->text(11), QStringLiteral("104.00"));

        // Standard, Detail: a row per line under the sub-headings, and the total.
        screen->optStd->setChecked(true);
        screen->optDetail->setChecked(true);
        QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
        settle();
        QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
        auto* detail = sub ? qobject_cast<RptLvTaxDetail*>(sub->widget()) : nullptr;
        QVERIFY(detail);
        QCOMPARE(
            detail->lblHd->text(),
            QStringLiteral("Tax Summery Report of Sales From : 01-Apr-2017  TO :- 30-Apr-2017"));
        // Row 0 holds the sub-headings, row 1 the single line with serial number 1, and row 2 the
        // total.
        QCOMPARE(detail->lvwsales->topLevelItemCount(), 3);
        QCOMPARE(detail->lvwsales->topLevelItem(1)->text(0), QStringLiteral("1"));
        QCOMPARE(detail->cmdCSV->text(), QStringLiteral("CSV Files"));
    }
};

// The moc include has to stay in this file: the class is declared here and not in a header, so its
// generated code can be compiled only where the class is visible.
HALCYRA_SCREEN_TEST(TaxScreensTest)
#include "tax_screens_test.moc"
