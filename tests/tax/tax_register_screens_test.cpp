// "Other Reports" and the VAT computation screen as a clerk meets them
// offscreen: the four register buttons and what each opens, a register run
// to the preview, the selection messages, and the statement on the screen
// and in a file.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "platform/control_kit.h"
#include "printing/report_runner.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "shell/menu_screen.h"
#include "tax/tax_register_screen.h"
#include "tax/vat_computation_screen.h"
#include "tax_fixture.h"

using namespace hal;

namespace {

using test::settle;

// Drives the tax register and VAT computation screens through the program's own window: opens them
// by menu button or by name, sets their controls, clicks, and reads back what they show. Each test
// builds its own RegisterProgram, which adds a sales and a purchase account and installs a
// Recorder as the report presenter, so a previewed report ends up in presenter.previews. Messages
// gather in the prompter, which tests clear before a step whose messages they compare. settle()
// must follow a step that opens a screen, before current() is asked for it.
struct RegisterProgram : test::Program {
    RegisterProgram() : test::Program(QDate(2017, 4, 1), QDate(2018, 3, 31)) {
        // One group of each type with one account in it, so a test can tell whether an account box
        // lists its own side only: 9002 belongs to sales, 9005 to purchases.
        execSql(session->cnMst,
                QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) "
                               "VALUES (9901, ?, 'SALES', 'SALE'), (9902, ?, 'PURCHASES', 'PURC')"),
                {session->intSelNewId, session->intSelNewId});
        execSql(session->cnMst,
                QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES "
                               "(9002, ?, 'Local Sales', 9901), (9005, ?, 'Local Purchase', 9902)"),
                {session->intSelNewId, session->intSelNewId});
        setReportPresenter(&presenter);
    }
    // The destructor's body runs before the members are destroyed, so the pointer is taken back
    // while presenter still exists. Without this, the program would keep a pointer to a dead
    // object for the next test.
    ~RegisterProgram() { setReportPresenter(nullptr); }

    // Keeps a copy of each previewed report and shows nothing. print() keeps no record, so a
    // printed report would not raise the count in previews.
    struct Recorder : ReportPresenter {
        QList<RenderedReport> previews;
        QString preview(const RenderedReport& report, int) override {
            previews << report;
            return {};
        }
        QString print(const RenderedReport&) override { return {}; }
    } presenter;

    // Gives null both when no window is active and when the active one holds another class of
    // screen, so callers check the result before using it.
    template <class Screen>
    Screen* current() {
        QMdiSubWindow* sub = window->mdiArea()->currentSubWindow();
        return sub ? qobject_cast<Screen*>(sub->widget()) : nullptr;
    }
};

}  // namespace

// QTest runs each private slot as a test. A failed QVERIFY or QCOMPARE returns from its slot,
// which destroys the local RegisterProgram and so releases the presenter as well.
class TaxRegisterScreensTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void theSalesBillWiseRegisterRunsToThePreview() {
        RegisterProgram p;
        auto* menu = p.fromMenu<frmOthRpt>(QStringLiteral("mnuOthRpt1"));
        QVERIFY(menu);
        QCOMPARE(menu->windowTitle(), QStringLiteral("Other Reports"));
        QCOMPARE(menu->cmd2->text(), QStringLiteral("Tax Register Sales - Bill Wise"));
        QCOMPARE(menu->cmdClose->text(), QStringLiteral("X  C&lose"));
        // Cleared before the click so that the first text read below comes from the register's own
        // loading.
        p.data.prompter().clear();
        menu->cmd2->click();
        settle();
        auto* reg = p.current<RptTaxVOK>();
        QVERIFY(reg);
        QCOMPARE(reg->windowTitle(), QStringLiteral("Tax Register - Sales Bill Wise"));
        QCOMPARE(reg->kind(), 3);
        QVERIFY(reg->CmbActSal->isVisible());
        QVERIFY(!reg->CmbActPur->isVisible());
        QVERIFY(!reg->Frame2->isVisible());
        QCOMPARE(reg->CmbActSal->itemText(0), QStringLiteral("All Account"));
        // "All Account" holds index 0, so a real account must be found above it; -1 is findText's
        // answer for a text that is not in the box.
        QVERIFY(reg->CmbActSal->findText(QStringLiteral("Local Sales")) > 0);
        QCOMPARE(reg->CmbActSal->findText(QStringLiteral("Local Purchase")), -1);
        QCOMPARE(reg->CboTax->currentText(), QStringLiteral("All taxes"));
        QCOMPARE(reg->DTPFrDt->date(), QDate(2017, 4, 1));
        // Today lies after the year: the load says so and takes its last day.
        QVERIFY(p.data.prompter().texts().value(0).startsWith(
            QStringLiteral("Date is after the selected financial year.")));
        QCOMPARE(reg->DTPToDt->date(), QDate(2018, 3, 31));
        QVERIFY(!reg->TxtFilename->isVisible());

        // Drops the date message from loading, so the empty list checked after the run speaks for
        // the run alone.
        p.data.prompter().clear();
        reg->cmdOk->click();
        settle();
        QCOMPARE(p.presenter.previews.size(), 1);
        QCOMPARE(p.presenter.previews[0].title, QStringLiteral("Tax Register"));
        QVERIFY(p.data.prompter().texts().isEmpty());

        // A start after the end is refused before the file's name is looked
        // at, and the start taken back to the year's last day.
        reg->optFile->setChecked(true);
        QVERIFY(reg->TxtFilename->isVisible());
        p.data.prompter().clear();
        reg->DTPFrDt->setDate(QDate(2017, 9, 1));
        reg->DTPToDt->setDate(QDate(2017, 8, 1));
        reg->cmdOk->click();
        // Comparing the whole list, not just its first text, shows that no second message about
        // the file name followed. The one preview counted below is still that of the earlier run.
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{"Invalid Date Entered.\rPlease Enter New Date"});
        QCOMPARE(reg->DTPFrDt->date(), QDate(2018, 3, 31));
        QCOMPARE(p.presenter.previews.size(), 1);

        p.data.prompter().clear();
        reg->SalOrPur(3, 2);
        QCOMPARE(p.data.prompter().texts(), QStringList{"Invalid Indicator Passed"});
        // The refused call must leave the screen on the side it had, so the sales account box is
        // still in view.
        QVERIFY(reg->CmbActSal->isVisible());
    }

    // "Tax %age" twice side by side, each box right under its label, and the
    // tax type under its own; the options frame beside is the taller. The
    // report options keep to the top of their frame.
    void eachChoiceStandsWhereItsLabelAndFrameSay() {
        RegisterProgram p;
        auto* menu = p.fromMenu<frmOthRpt>(QStringLiteral("mnuOthRpt1"));
        QVERIFY(menu);
        menu->cmd2->click();
        settle();
        auto* reg = p.current<RptTaxVOK>();
        QVERIFY(reg);
        const std::pair<const char*, QWidget*> rows[] = {
            {"lblTax", reg->txtTax}, {"lblTaxOn", reg->txtTaxON}, {"lblTaxType", reg->CboTax}};
        for (const auto& [name, box] : rows) {
            auto* label = reg->findChild<QLabel*>(QLatin1String(name));
            QVERIFY2(label, name);
            // Label and box may have different parents, so both are mapped into the register's
            // coordinates before they are compared.
            const QRect l(label->mapTo(reg, QPoint()), label->size());
            const QRect b(box->mapTo(reg, QPoint()), box->size());
            // QRect's bottom() is the last row inside the rectangle, so a box directly below gives
            // a difference of 1. A label with top 10 and height 16 has its bottom at 25, and its
            // box may start anywhere from 26 to 41.
            QVERIFY2(l.bottom() < b.top() && b.top() - l.bottom() <= l.height(), name);
            // The label may start up to two pixels left of its box, but must start before the
            // box's right edge. This ties each "Tax %age" label to its own box and not to its
            // neighbour.
            QVERIFY2(l.left() >= b.left() - 2 && l.left() < b.right(), name);
        }

        // On the purchase side the return option moves up into the place of
        // the hidden "Cash Memo".
        menu->cmd4->click();
        settle();
        // The same pointer comes back: the second button switches the open register to the
        // purchase side and makes no new window.
        QCOMPARE(p.current<RptTaxVOK>(), reg);
        // The gap between the two options must be less than one option's height, which it would
        // not be if the hidden option kept its row.
        QVERIFY(reg->optSalRet->y() - reg->optSal->geometry().bottom() < reg->optSal->height());
    }

    // Follows the purchase side from the button to the finished report: first the controls shown
    // and their captions, then the request read from them and the report file it selects, and last
    // a run with chkRev ticked.
    void thePurchaseProductWiseButtonOpensTheLineRegister() {
        RegisterProgram p;
        auto* menu = p.fromMenu<frmOthRpt>(QStringLiteral("mnuOthRpt1"));
        QVERIFY(menu);
        menu->cmd3->click();
        settle();
        auto* reg = p.current<RptTaxVOK>();
        QVERIFY(reg);
        QCOMPARE(reg->kind(), 2);
        QCOMPARE(reg->windowTitle(), QStringLiteral("Tax Register - Purchase"));
        QVERIFY(reg->Frame2->isVisible());
        QVERIFY(reg->CmbActPur->isVisible());
        QVERIFY(!reg->optCashMem->isVisible());
        QVERIFY(!reg->optSalNCM->isVisible());
        QCOMPARE(reg->optSal->text(), QStringLiteral("Purchase"));
        QCOMPARE(reg->optSalRet->text(), QStringLiteral("Purchase Return"));
        // A name that is not found would give -1 and leave nothing selected, which the check on
        // actId then shows, since 9005 is the id RegisterProgram gave this account.
        reg->CmbActPur->setCurrentIndex(reg->CmbActPur->findText(QStringLiteral("Local Purchase")));
        const tax::TaxRegisterRequest r = reg->request();
        QCOMPARE(r.actId, 9005LL);
        // Builds the run without starting it and compares only the part after the last slash, so
        // the report folder does not matter.
        QCOMPARE(tax::BuildTaxRegisterRun(*p.session, r).reportFileName.section('/', -1),
                 QStringLiteral("RptTaxVOK23.rpt"));

        // Ticked, the lookup asks first (No), and the rate-wise register runs.
        reg->chkRev->setChecked(true);
        p.data.prompter().clear();
        reg->cmdOk->click();
        settle();
        QCOMPARE(p.presenter.previews.size(), 1);
        QCOMPARE(p.presenter.previews[0].title, QStringLiteral("Tax Register Rate Wise"));
        QVERIFY(reg->taxRun() != 0);

        // Another button while the register is open: the one window takes
        // the sales register's kind, side and caption; its choices stay.
        menu->cmd2->click();
        settle();
        QCOMPARE(p.current<RptTaxVOK>(), reg);
        // The menu and the single register. A third window would mean the button had opened
        // another register.
        QCOMPARE(p.window->mdiArea()->subWindowList().size(), 2);
        QCOMPARE(reg->kind(), 3);
        QCOMPARE(reg->side(), 1);
        QCOMPARE(p.window->mdiArea()->currentSubWindow()->windowTitle(),
                 QStringLiteral("Tax Register - Sales Bill Wise"));
        QVERIFY(reg->CmbActSal->isVisible());
        QVERIFY(!reg->Frame2->isVisible());
        QVERIFY(reg->chkRev->isChecked());
    }

    // Takes one open screen through its three destinations in turn: the screen, a file and the
    // printer. The order matters, as the last check relies on the file name typed before.
    void theVatStatementShowsOnScreenAndGoesToAFile() {
        RegisterProgram p;
        p.window->dispatcher()->open(QStringLiteral("RptVatComputation"));
        settle();
        auto* vat = p.current<RptVatComputation>();
        QVERIFY(vat);
        QCOMPARE(vat->windowTitle(), QStringLiteral("VAT Computation Report"));
        QCOMPARE(vat->DTPToDt->date(), QDate(2018, 3, 31));
        // With the screen as the destination, both the file box and the printer's modes are
        // disabled; choosing a destination enables its own part only.
        QVERIFY(!vat->TxtFile->isEnabled());
        QVERIFY(!vat->frPrMode->isEnabled());
        QVERIFY(!vat->Pg->isVisible());
        QCOMPARE(vat->lvwsales->headerItem()->text(0), QStringLiteral("Percent"));

        vat->cmdOk->click();
        settle();
        // The test adds no documents, yet the statement has its full 75 rows, and index 72, the
        // 73rd row, reads "0.00" and is not left blank.
        QCOMPARE(vat->lvwsales->topLevelItemCount(), 75);
        QCOMPARE(vat->lvwsales->topLevelItem(72)->text(1), QStringLiteral("0.00"));
        QVERIFY(vat->Pg->isVisible());
        // The statement is ruled: a line at each column's right and each row's foot.
        const QRect row = vat->lvwsales->visualItemRect(vat->lvwsales->topLevelItem(3));
        const QImage shown = vat->lvwsales->viewport()->grab().toImage();
        // A first column 100 wide covers x from 0 to 99, so its line is at 99, the width less 1.
        // The check after it reads the row's last pixel line, a little in from the left.
        QCOMPARE(shown.pixelColor(vat->lvwsales->columnWidth(0) - 1, row.center().y()),
                 kit::kGridLineColour);
        QCOMPARE(shown.pixelColor(row.left() + 5, row.bottom()), kit::kGridLineColour);

        // click() also sends the clicked signal, which setChecked() would not.
        vat->optFile->click();
        QVERIFY(vat->TxtFile->isEnabled());
        QVERIFY(!vat->frPrMode->isEnabled());
        QCOMPARE(QApplication::focusWidget(), vat->TxtFile);
        vat->TxtFile->setText(QStringLiteral("vat.txt"));
        vat->cmdOk->click();
        // A bare file name is placed in the session's data folder.
        QVERIFY(QFile::exists(QDir(p.session->dataFolder()).filePath(QStringLiteral("vat.txt"))));
        vat->optPrinter->click();
        QVERIFY(vat->frPrMode->isEnabled());
        QVERIFY(!vat->TxtFile->isEnabled());
        // Leaving the file destination disables the box but keeps the name typed in it.
        QCOMPARE(vat->TxtFile->text(), QStringLiteral("vat.txt"));
    }

    // The statement's list fills the window's left side, full height; the
    // period, the destination, the commands and the bar stand at its right.
    void theStatementListStandsBesideTheSelection() {
        RegisterProgram p;
        // A fixed, roomy size, so the positions compared do not depend on the size the window
        // opens with.
        p.window->resize(1600, 1000);
        p.window->dispatcher()->open(QStringLiteral("RptVatComputation"));
        settle();
        auto* vat = p.current<RptVatComputation>();
        QVERIFY(vat);
        // The progress bar is hidden until a statement has run, so one is run first to give the
        // bar its place.
        vat->cmdOk->click();
        settle();
        // Brings a control's rectangle into the screen's coordinates, whatever its parent, so that
        // all of them can be compared.
        const auto at = [vat](QWidget* w) { return QRect(w->mapTo(vat, QPoint()), w->size()); };
        const QRect list = at(vat->lvwsales);
        for (QWidget* w : std::initializer_list<QWidget*>{vat->DTPFrDt, vat->DTPToDt, vat->frDest,
                                                          vat->TxtFile, vat->cmdOk, vat->Pg})
            QVERIFY2(list.right() < at(w).left(), qPrintable(w->objectName()));
        QVERIFY(list.top() < at(vat->DTPFrDt).top());
        QVERIFY(list.bottom() > at(vat->Pg).bottom());
        QVERIFY(at(vat->DTPFrDt).top() < at(vat->frDest).top());
        QVERIFY(at(vat->frDest).bottom() < at(vat->cmdOk).top());
        QVERIFY(at(vat->cmdOk).bottom() < at(vat->Pg).top());
    }

    // An empty file name is refused only once the statement is computed:
    // the figures hold the period, the bar shows the run, the list and the
    // data folder are left as they were.
    void theFileNameIsLookedAtAfterTheStatementIsComputed() {
        RegisterProgram p;
        const Session& s = *p.session;
        // One document of kind 165 with a single line, 2 at 50 with a rate and a tax of 4, written
        // directly because RegisterProgram does not derive from TaxCompany and so has no
        // document().
        execSql(
            s.cnDat2,
            QStringLiteral("INSERT INTO SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                           "Act1Id, Act2Id) VALUES (1, 165, ?, ?, 'T/', 1, '2017-05-02', 9, 2)"),
            {s.intSelNewId, s.intSelOldId});
        execSql(s.cnDat2, QStringLiteral(
                              "INSERT INTO SPDet (SPDetId, SPId, SrNo, Qty, Rate, Disc1Val, EDVal, "
                              "ECessVal, HECessVal, PrdExt5, STax1Rate, STax1Val) "
                              "VALUES (1, 1, 1, 2, 50, 0, 0, 0, 0, '1', 4, 4)"));
        p.window->dispatcher()->open(QStringLiteral("RptVatComputation"));
        settle();
        auto* vat = p.current<RptVatComputation>();
        QVERIFY(vat);
        // Listed before the run, so that a file created by the refused run would show up in the
        // last comparison.
        const QStringList before = QDir(s.dataFolder()).entryList(QDir::Files);
        vat->optFile->click();
        QCOMPARE(vat->TxtFile->text(), QString());
        p.data.prompter().clear();
        vat->cmdOk->click();
        settle();

        const QList<ScriptedPrompter::Shown>& shown = p.data.prompter().shown();
        // Must come before shown[0] is read: if no message was shown, this check fails and leaves
        // the test before the list is indexed.
        QCOMPARE(p.data.prompter().texts(), QStringList{"Please enter correct file name."});
        QCOMPARE(shown[0].title, QStringLiteral("Validation message"));
        QCOMPARE(shown[0].icon, MsgIcon::Information);
        QCOMPARE(QApplication::focusWidget(), vat->TxtFile);
        // 2 times 50 gives the base of 100, and the stored tax of 4 is the value. Figures here
        // prove that the computation ran before the name was refused.
        QCOMPARE(vat->computation().figures.sal.vatBas[tax::kVat4], 100.0);
        QCOMPARE(vat->computation().figures.sal.vatVal[tax::kVat4], 4.0);
        QVERIFY(vat->Pg->isVisible());
        // A run to the screen would have filled the list with its rows; a refused file run adds
        // none.
        QCOMPARE(vat->lvwsales->topLevelItemCount(), 0);
        QCOMPARE(QDir(s.dataFolder()).entryList(QDir::Files), before);
    }
};

HALCYRA_SCREEN_TEST(TaxRegisterScreensTest)
#include "tax_register_screens_test.moc"
