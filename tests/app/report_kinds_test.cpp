// What every report window on the selector frame shares, checked once over
// the whole table of report windows: each row's window opened by its form
// name, as the menus open it, and held to what its row declares: the period
// fitted into the year and a start after the end refused with the row's own
// text, the destinations it offers and a file without a name refused, the
// progress shown while it computes, and its run dropped when it closes.
#include <algorithm>

#include <QApplication>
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

#include "core/query.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/database.h"
#include "printing/report_frame_screen.h"
#include "printing/report_runner.h"
#include "program_fixture.h"
#include "recording_presenter.h"
#include "report_stock_rows.h"
#include "screen_test_main.h"
#include "shell/menu_screen.h"
#include "tab_order.h"

using namespace hal;

namespace {

using KindsProgram = test::Program;
using test::settle;

// A group, a product of it and its opening stock, a party, a bank and a link
// from orders: enough for every report to find something to choose and compute.
void addReportStock(KindsProgram& p) {
    Session& s = *p.session;
    test::addReportStockRows(s);
    QVERIFY(execSql(s.cnMst,
                    "Insert into AgQDef (AgQDefId, NewID, LinkName, DocType1, DocId1) Values "
                    "(9, ?, 'ORDER TO BILL', '2', 1)",
                    {s.intSelNewId}));
    QVERIFY(execSql(s.cnMst,
                    "Insert into ActGrpMst (ActGrpId, NewId, ActGrpType) Values (901, ?, 'PRTY')",
                    {s.intSelNewId}));
    QVERIFY(execSql(s.cnMst,
                    "Insert into ActMst (ActId, NewId, ActName, ActGrpId) Values (50, ?, 'ACME', "
                    "901)",
                    {s.intSelNewId}));
    QVERIFY(execSql(s.cnMst,
                    "Insert into ActGrpMst (ActGrpId, NewId, ActGrpType) Values (902, ?, 'BANK')",
                    {s.intSelNewId}));
    QVERIFY(execSql(s.cnMst,
                    "Insert into ActMst (ActId, NewId, ActName, ActGrpId) Values (51, ?, "
                    "'STATE BANK', 902)",
                    {s.intSelNewId}));
}

// The row's window, opened by its form name alone, with every group ticked
// and nothing told yet.
ReportSelectorFrame* openRow(KindsProgram& p, const ReportKind& kind) {
    p.window->dispatcher()->showScreen({kind.formName, false, {}, QString()});
    settle();
    QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
    auto* screen = sub ? qobject_cast<ReportSelectorFrame*>(sub->widget()) : nullptr;
    if (!screen || screen->objectName() != kind.formName) return nullptr;
    if (screen->chSel) screen->chSel->setChecked(true);
    // Each list of the window's own options that names nothing yet takes
    // its first entry, as a clerk picks one before Ok.
    for (QComboBox* box : screen->findChildren<QComboBox*>()) {
        if (box == screen->cmbSource || box->currentIndex() >= 0 || box->count() == 0) continue;
        box->setCurrentIndex(0);
        // Left for Ok, so that the box's own leave rule takes the entry.
        box->setFocus(Qt::TabFocusReason);
        settle();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        screen->cmdOk->setFocus(Qt::TabFocusReason);
        settle();
    }
    p.data.prompter().clear();
    return screen;
}

void closeRow(KindsProgram& p, ReportSelectorFrame* screen) {
    p.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parent()));
    screen->cmdClose->click();
    settle();
}

void closeAll(KindsProgram& p) {
    p.window->mdiArea()->closeAllSubWindows();
    settle();
}

// The single-document link reports run only for a document number typed;
// their own tests run them.
bool needsADocument(const ReportKind& k) {
    return k.formName == QLatin1String("RptPendLinkDoc") ||
           k.formName == QLatin1String("RptNonPendLinkDoc");
}

bool offersPeriod(const ReportKind& k) {
    return k.withPeriod && k.asOnCaption.isEmpty();
}

bool offersFileName(const ReportKind& k) {
    return k.withDestination && k.destinations.withFile && k.destinations.withFileName;
}

QRadioButton* destination(ReportSelectorFrame* screen, const char* name) {
    return test::destinationOption(screen, name);
}

// What the message area said each time the progress bar came up.
class ShowWatch : public QObject {
  public:
    explicit ShowWatch(ReportSelectorFrame* screen) : screen_(screen) {
        screen->PrgBar->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) texts << screen_->Picture1->text();
        return false;
    }
    QStringList texts;

  private:
    ReportSelectorFrame* screen_;
};

class ReportKindsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyRowOpensByItsFormName() {
        KindsProgram p;
        QVERIFY(reportKinds().size() > 40);
        for (const ReportKind& k : reportKinds()) {
            ReportSelectorFrame* screen = openRow(p, k);
            QVERIFY2(screen, qPrintable(k.formName));
            QCOMPARE(screen->windowTitle().isEmpty(), k.caption.isEmpty());
            QCOMPARE(screen->cmdOk->text(), k.okCaption);
            QCOMPARE(screen->cmdClose->text(), k.closeCaption);
            closeAll(p);
        }
    }

    // The period's captions, and the "Selected" label beside the list of a
    // chosen party or product, as each window has them.
    void captionsAreTheWindowsOwn() {
        KindsProgram p;
        const struct {
            const char* form;
            const char* start;
            const char* end;
        } periods[] = {{"rptBnkStkSt", "Start Date :", "End Date :"},
                       {"rptStkMntTree", "Start Date :", "End Date :"},
                       {"RptCENVAT", "From :", "To :"},
                       {"RptTaxVOK", "Date From", "To Date"},
                       {"RptPendLink", "From Date", "To Date"}};
        for (const auto& c : periods) {
            ReportSelectorFrame* screen =
                openRow(p, kindNamed(reportKinds(), QLatin1String(c.form)));
            QVERIFY2(screen, c.form);
            QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("lblStartDate"))->text(),
                     QLatin1String(c.start));
            QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("lblEndDate"))->text(),
                     QLatin1String(c.end));
            closeAll(p);
        }
        const struct {
            const char* form;
            bool labelled;
        } lists[] = {{"RptSOPrtyWse", true},   {"RptSOPrdWse", true},  {"RptRejPrtyWse", true},
                     {"RptRejPrdWse", true},   {"RptCons", true},      {"RptBOMRMWise", true},
                     {"RptVOKPrtyWse", false}, {"RptVOKPrdWse", false}};
        for (const auto& c : lists) {
            ReportSelectorFrame* screen =
                openRow(p, kindNamed(reportKinds(), QLatin1String(c.form)));
            QVERIFY2(screen, c.form);
            auto* label = screen->findChild<QLabel*>(QStringLiteral("lblSelected"));
            QVERIFY2((label != nullptr) == c.labelled, c.form);
            if (label) {
                QCOMPARE(label->text(), QStringLiteral("Selected"));
                QVERIFY2(label->isVisible(), c.form);
            }
            closeAll(p);
        }
        // The final accounts' print modes carry no access key.
        for (const char* form : {"rptTotBal", "RptSchedule", "RptPNL", "RptBS"}) {
            ReportSelectorFrame* screen = openRow(p, kindNamed(reportKinds(), QLatin1String(form)));
            QVERIFY2(screen, form);
            auto* mode = screen->FrDest->findChild<QRadioButton*>(QStringLiteral("optWinMode"));
            QVERIFY2(mode, form);
            QCOMPARE(mode->text(), QStringLiteral("Window Mode"));
            closeAll(p);
        }
    }

    // A date typed outside the year is fitted into it when the clerk
    // leaves it, and said so, where the row fits its period as it is left.
    void periodFittedIntoTheYear() {
        KindsProgram p;
        Session& s = *p.session;
        for (const ReportKind& k : reportKinds()) {
            if (!offersPeriod(k) || !k.periodInYear || !k.periodFittedOnLeaving) continue;
            ReportSelectorFrame* screen = openRow(p, k);
            QVERIFY2(screen, qPrintable(k.formName));
            screen->dtpStartDate->setFocus(Qt::TabFocusReason);
            screen->dtpStartDate->setDate(s.dtFinYrTo.addDays(10));
            screen->dtpEndDate->setFocus(Qt::TabFocusReason);
            settle();
            QVERIFY2(p.data.prompter().texts() ==
                         QStringList{QStringLiteral("Date is after the selected financial year. ") +
                                     s.dtFinYrTo.toString(QStringLiteral("dd-MM-yyyy")) +
                                     QStringLiteral(" will be assigned.")},
                     qPrintable(k.formName));
            QCOMPARE(screen->dtpStartDate->date(), s.dtFinYrTo);
            closeAll(p);
        }
    }

    // A date typed into the period is the one the report runs for: typed
    // inside the year it stays when the clerk leaves the box; typed past the
    // year it is fitted into it with the fitting's message, where the row
    // fits its period as it is left, and stays as typed where it does not.
    void typedPeriodKept() {
        KindsProgram p;
        Session& s = *p.session;
        const QString fitted = QStringLiteral("Date is after the selected financial year. ") +
                               s.dtFinYrTo.toString(QStringLiteral("dd-MM-yyyy")) +
                               QStringLiteral(" will be assigned.");
        const QDate inside = s.dtFinYrFr.addMonths(1);
        const QDate outside = s.dtFinYrTo.addDays(10);
        QStringList wrong;
        for (const ReportKind& k : reportKinds()) {
            if (!offersPeriod(k)) continue;
            ReportSelectorFrame* screen = openRow(p, k);
            QVERIFY2(screen, qPrintable(k.formName));
            for (QDateEdit* box : {screen->dtpStartDate, screen->dtpEndDate}) {
                QDateEdit* other =
                    box == screen->dtpStartDate ? screen->dtpEndDate : screen->dtpStartDate;
                for (const QDate& typed : {inside, outside}) {
                    if (!box->isEnabled()) continue;
                    box->setFocus(Qt::TabFocusReason);
                    p.data.prompter().clear();
                    QTest::keyClicks(box, typed.toString(QStringLiteral("dd/MM/yyyy")));
                    other->setFocus(Qt::TabFocusReason);
                    settle();
                    const bool fits = typed == outside && k.periodInYear && k.periodFittedOnLeaving;
                    const QDate expected = fits ? s.dtFinYrTo : typed;
                    const QStringList told = fits ? QStringList{fitted} : QStringList{};
                    if (box->date() != expected || p.data.prompter().texts() != told)
                        wrong << k.formName + u' ' + box->objectName() + u' ' +
                                     typed.toString(Qt::ISODate) + QStringLiteral(": ") +
                                     box->date().toString(Qt::ISODate) + u' ' +
                                     p.data.prompter().texts().join(u'|');
                }
            }
            closeAll(p);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // A start after the end, both in the year: the row's own text and
    // title, and nothing run.
    void startAfterEndRefused() {
        KindsProgram p;
        addReportStock(p);
        Session& s = *p.session;
        QStringList wrong;
        for (const ReportKind& k : reportKinds()) {
            if (!offersPeriod(k) || !k.periodChecked) continue;
            ReportSelectorFrame* screen = openRow(p, k);
            QVERIFY2(screen, qPrintable(k.formName));
            screen->dtpStartDate->setDate(s.dtFinYrFr.addDays(30));
            screen->dtpEndDate->setDate(s.dtFinYrFr.addDays(10));
            screen->cmdOk->click();
            settle();
            const QList<ScriptedPrompter::Shown> told = p.data.prompter().shown();
            if (told.isEmpty() || told.last().text != k.reversedText ||
                told.last().title != k.reversedTitle || screen->runId() != 0)
                wrong << k.formName + QStringLiteral(": ") + p.data.prompter().texts().join(u'|');
            closeAll(p);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    void destinationOffered() {
        const QStringList masterLists{QStringLiteral("RptUnitMst"), QStringLiteral("RptPackMst"),
                                      QStringLiteral("RptTermMst"), QStringLiteral("RptPrdMst")};
        // The windows that show the file name's label and box only for
        // "&File", where the others grey the box.
        const QStringList nameOnlyForFile{QStringLiteral("RptIsuRecProdBom"),
                                          QStringLiteral("RptTaxVOK")};
        KindsProgram p;
        for (const ReportKind& k : reportKinds()) {
            ReportSelectorFrame* screen = openRow(p, k);
            QVERIFY2(screen, qPrintable(k.formName));
            if (!k.withDestination) {
                QVERIFY(!screen->FrDest->isVisibleTo(screen));
                closeAll(p);
                continue;
            }
            const PrintOutputOptions& d = k.destinations;
            // The product master list opens with no output chosen.
            const bool noneChosen = k.formName == QLatin1String("RptPrdMst");
            QVERIFY2(destination(screen, "optScreen")->isChecked() == !noneChosen,
                     qPrintable(k.formName));
            QVERIFY2(!destination(screen, "optPrinter")->isChecked() &&
                         !destination(screen, "optFile")->isChecked(),
                     qPrintable(k.formName));
            QCOMPARE(destination(screen, "optPrinter")->isVisibleTo(screen), d.withPrinter);
            // The access keys as the row gives them: the stock ledger of one
            // product, the party's, the product-tree selections and the
            // date-wise movement, the stock valuation and the moving-items
            // windows show their destinations bare.
            const QStringList bare{
                QStringLiteral("RptStockLedger"),   QStringLiteral("RptStkLdgParty"),
                QStringLiteral("RptStkLdgTreeSel"), QStringLiteral("RptStkLdgrTreePrd"),
                QStringLiteral("rptStkMntDtPrd"),   QStringLiteral("RptStkVal"),
                QStringLiteral("RptFstMovItm"),     QStringLiteral("RptSlwMovItm"),
                QStringLiteral("RptNonMovItm")};
            QCOMPARE(d.accessKeys, !bare.contains(k.formName));
            const auto shown = [&d](QString text) {
                return d.accessKeys ? text : text.remove(QLatin1Char('&'));
            };
            QCOMPARE(destination(screen, "optScreen")->text(), shown(d.screenCaption));
            QCOMPARE(destination(screen, "optPrinter")->text(), shown(d.printerCaption));
            QCOMPARE(destination(screen, "optFile")->text(), shown(d.fileCaption));
            if (d.withPreview)
                QCOMPARE(destination(screen, "optPreview")->text(),
                         shown(k.formName == QLatin1String("RptMtrlRqmt")
                                   ? QStringLiteral("Print Previe&w")
                                   : QStringLiteral("&Print Preview")));
            QCOMPARE(destination(screen, "optFile")->isVisibleTo(screen), d.withFile);
            QCOMPARE(destination(screen, "optPreview") != nullptr, d.withPreview);
            QCOMPARE(
                screen->FrDest->findChild<QGroupBox*>(QStringLiteral("fraPrintMode")) != nullptr,
                d.withPrintMode);
            if (auto* modes = screen->FrDest->findChild<QGroupBox*>(QStringLiteral("fraPrintMode")))
                QVERIFY2(test::tabOrderIn(modes) == test::layoutOrderIn(modes),
                         qPrintable(k.formName));
            QCOMPARE(
                screen->FrDest->findChild<QGroupBox*>(QStringLiteral("fraDestination"))->title(),
                d.destinationCaption);
            // The name is typed only for "&File": the box is greyed or, with
            // its label, hidden for the other outputs; the master lists and
            // the windows that ask for it keep it open.
            auto* fileName = screen->FrDest->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
            auto* fileLabel = screen->FrDest->findChild<QLabel*>(QStringLiteral("lblFileName"));
            const bool hiddenOff = nameOnlyForFile.contains(k.formName);
            QVERIFY2(offersFileName(k) || !hiddenOff, qPrintable(k.formName));
            const auto nameShown = [&] {
                return fileName->isVisibleTo(screen) && fileLabel->isVisibleTo(screen) &&
                       fileName->isEnabled();
            };
            QVERIFY2(fileName->isEnabled() ==
                         (masterLists.contains(k.formName) || hiddenOff || d.fileNameAlwaysEnabled),
                     qPrintable(k.formName));
            QVERIFY2(fileName->isVisibleTo(screen) == (offersFileName(k) && !hiddenOff),
                     qPrintable(k.formName));
            QVERIFY2(fileLabel->isVisibleTo(screen) == fileName->isVisibleTo(screen),
                     qPrintable(k.formName));
            // The stock valuation and stock position windows label the box
            // with a colon.
            const QStringList colonLabel{
                QStringLiteral("RptStkVal"), QStringLiteral("RptFstMovItm"),
                QStringLiteral("RptSlwMovItm"), QStringLiteral("RptNonMovItm"),
                QStringLiteral("RptStkPosTree")};
            QCOMPARE(fileLabel->text(), colonLabel.contains(k.formName)
                                            ? QStringLiteral("File Name :")
                                            : QStringLiteral("File Name"));
            destination(screen, "optFile")->setChecked(true);
            QVERIFY2(nameShown() == offersFileName(k), qPrintable(k.formName));
            destination(screen, "optScreen")->setChecked(true);
            if (hiddenOff) QVERIFY2(!fileName->isVisibleTo(screen), qPrintable(k.formName));
            closeAll(p);
        }
    }

    // "&File" chosen from the keyboard, by the arrow keys as by its letter:
    // the windows that put the cursor in the name box do so either way; the
    // others leave the focus on "&File".
    void fileChosenByKeyboardFocusesWhatTheWindowGives() {
        KindsProgram p;
        QStringList wrong;
        for (const ReportKind& k : reportKinds()) {
            if (!offersFileName(k)) continue;
            ReportSelectorFrame* screen = openRow(p, k);
            QVERIFY2(screen, qPrintable(k.formName));
            const PrintOutputOptions& d = k.destinations;
            QRadioButton* file = destination(screen, "optFile");
            auto* name = screen->FrDest->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
            QWidget* expected = d.fileNameFocusedOnFile || d.fileNameClearedOnChoice
                                    ? static_cast<QWidget*>(name)
                                    : file;
            destination(screen, "optScreen")->setFocus(Qt::TabFocusReason);
            settle();
            // The link reports keep the focus in their link list until a
            // link is chosen.
            if (QApplication::focusWidget() != destination(screen, "optScreen")) {
                closeAll(p);
                continue;
            }
            const Qt::Key next = d.destinationsInRow ? Qt::Key_Right : Qt::Key_Down;
            for (int i = 0; i < 4 && !file->isChecked(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), next);
                settle();
            }
            if (!file->isChecked() || QApplication::focusWidget() != expected)
                wrong << k.formName + QStringLiteral(" (arrow)");
            destination(screen, "optScreen")->setChecked(true);
            destination(screen, "optScreen")->setFocus(Qt::TabFocusReason);
            settle();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
            settle();
            if (file->isChecked() && QApplication::focusWidget() != expected)
                wrong << k.formName + QStringLiteral(" (access key)");
            closeAll(p);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // "&File" without a name, or with a name that leaves the data folder:
    // told (after what fitting the dates or the run told), the focus on the
    // name, nothing run (a window that runs before it checks the name keeps
    // its run), Ok there for the name typed again.
    void fileWithoutACorrectNameRefused() {
        // The receipt, payment and cash deposit registers spend their Ok
        // once the account is taken, before the dates and the file; the
        // traditional day book with its fill, before the file.
        const QStringList okSpentFirst{
            QStringLiteral("frmRcptRegRpt"), QStringLiteral("frmPayRegRpt"),
            QStringLiteral("frmCshDepRegRpt"), QStringLiteral("rptDayBook")};
        // The windows that write their run before they look at the file name.
        const QStringList computedFirst{QStringLiteral("RptDailyStock"),
                                        QStringLiteral("RptPrdn"),
                                        QStringLiteral("RptPrdVar"),
                                        QStringLiteral("RptPendLink"),
                                        QStringLiteral("RptNonPendLink"),
                                        QStringLiteral("RptPendLinkDoc"),
                                        QStringLiteral("RptNonPendLinkDoc"),
                                        QStringLiteral("RptDocAdj23"),
                                        QStringLiteral("RptPLA"),
                                        QStringLiteral("RptPNL"),
                                        QStringLiteral("rptTotBal"),
                                        QStringLiteral("rptDayBook"),
                                        QStringLiteral("rptLedger")};
        // The day book and the journal and note registers fill before they
        // look at the name: here, with no voucher of theirs, they say only
        // that (their refused name is read in the books' tests).
        const QStringList emptyFillFirst{
            QStringLiteral("frmDayBookRpt"), QStringLiteral("frmJVRegRpt"),
            QStringLiteral("frmDebitNoteRegRpt"), QStringLiteral("frmCreditNoteRegRpt")};
        KindsProgram p;
        addReportStock(p);
        QStringList wrong;
        for (const ReportKind& k : reportKinds()) {
            if (!offersFileName(k) || needsADocument(k)) continue;
            for (const QString& typed : {QString(), QStringLiteral("../x")}) {
                ReportSelectorFrame* screen = openRow(p, k);
                QVERIFY2(screen, qPrintable(k.formName));
                destination(screen, "optFile")->setChecked(true);
                auto* fileName =
                    screen->FrDest->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
                fileName->setText(typed);
                // A date that opens on today, outside the year, is fitted as
                // it is left: the clerk leaves it for Ok before the refusal.
                if (k.asOnOpensOnToday) {
                    screen->cmdOk->setFocus(Qt::TabFocusReason);
                    settle();
                }
                screen->cmdOk->click();
                settle();
                const QStringList told = p.data.prompter().texts();
                if (emptyFillFirst.contains(k.formName)) {
                    if (told != QStringList{QStringLiteral("No record found")} ||
                        screen->runId() != 0 || !screen->cmdOk->isEnabled())
                        wrong << k.formName + QStringLiteral(" '") + typed + QStringLiteral("': ") +
                                     told.join(u'|');
                    closeAll(p);
                    continue;
                }
                if (told.isEmpty() ||
                    told.last() != QStringLiteral("Please enter correct file name.") ||
                    QApplication::focusWidget() != fileName ||
                    (screen->runId() != 0) != computedFirst.contains(k.formName) ||
                    screen->cmdOk->isEnabled() == okSpentFirst.contains(k.formName))
                    wrong << k.formName + QStringLiteral(" '") + typed + QStringLiteral("': ") +
                                 p.data.prompter().texts().join(u'|');
                closeAll(p);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // Ok to the screen: while the run is computed the message area says so
    // and the progress bar shows (a window whose run tells no progress
    // shows neither); after it both are gone. Closing the window deletes
    // the run's rows.
    void runShowsProgressAndIsDroppedOnClose() {
        KindsProgram p;
        addReportStock(p);
        test::RecordingPresenter presenter;
        setReportPresenter(&presenter);
        QStringList wrong;
        int dropped = 0;
        for (const ReportKind& k : reportKinds()) {
            ReportSelectorFrame* screen = openRow(p, k);
            QVERIFY2(screen, qPrintable(k.formName));
            // A window whose Ok waits for a step of its own (a list to show
            // first) runs from its own tests.
            if (!screen->cmdOk->isEnabled() || needsADocument(k)) {
                closeAll(p);
                continue;
            }
            if (k.withDestination) destination(screen, "optScreen")->setChecked(true);
            ShowWatch shownWhileRunning(screen);
            screen->cmdOk->click();
            settle();
            // The frame's run shows its bar; a window with a bar of its own
            // (the CENVAT register) may show that one, the message area
            // left empty.
            const bool frameShowed =
                k.runProgress
                    ? !shownWhileRunning.texts.isEmpty()
                    : std::any_of(shownWhileRunning.texts.cbegin(), shownWhileRunning.texts.cend(),
                                  [](const QString& t) { return !t.isEmpty(); });
            if (frameShowed != k.runProgress) {
                wrong << k.formName + QStringLiteral(": ") + p.data.prompter().texts().join(u'|');
                closeAll(p);
                continue;
            }
            if (k.runProgress) {
                QCOMPARE(shownWhileRunning.texts.first(), k.generatingText);
                // The stock ledger's tree selections keep their full bar
                // beside the ledger they showed; every other run hides it.
                const bool keepsItsBar = k.formName == QLatin1String("RptStkLdgTreeSel") ||
                                         k.formName == QLatin1String("RptStkLdgrTreePrd");
                QVERIFY2(screen->PrgBar->isVisibleTo(screen) == keepsItsBar,
                         qPrintable(k.formName));
            }
            QVERIFY(screen->Picture1->text().isEmpty());
            // A run that found nothing to show leaves Ok for another period.
            if (p.data.prompter().texts().isEmpty())
                QVERIFY2(screen->cmdOk->isEnabled() == !k.onePerOpening, qPrintable(k.formName));
            // A run the window made (the fixture's stock gives most of them
            // rows) goes with the window.
            const long long run = screen->runId();
            if (!k.workTable.table.isEmpty() && run > 0) {
                const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                          .arg(k.workTable.table, k.workTable.runColumn);
                auto rowsOfRun = [&] {
                    return shownRead(p.data.prompter(), [&](WriteResult& st) {
                        return GetSqlNumber(p.session->cnWork, count, {run}, st);
                    });
                };
                const double before = rowsOfRun();
                closeRow(p, screen);
                QVERIFY2(rowsOfRun() == 0.0, qPrintable(k.formName));
                if (before > 0) ++dropped;
            }
            closeAll(p);
        }
        setReportPresenter(nullptr);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
        QVERIFY(dropped >= 10);
    }
};

}  // namespace

HALCYRA_SCREEN_TEST(ReportKindsTest)

#include "report_kinds_test.moc"
