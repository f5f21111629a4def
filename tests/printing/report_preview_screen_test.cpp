// The preview window of a report run, shown on the offscreen platform, and
// printing a report to a PDF printer.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "printing/report_preview_screen.h"
#include "report_fixture.h"
#include "screen_test_main.h"

namespace hal {

class ReportPreviewScreenTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    test::ReportFiles files_;

    static QList<ReportPreviewScreen*> previews() {
        QList<ReportPreviewScreen*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<ReportPreviewScreen*>(w)) found.append(p);
        return found;
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString failure = test::makeReportFiles(dir_.path(), &files_);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        installReportPresenter();
    }

    void runToWindowShowsTheSelectedRowsMaximised() {
        ReportRunner r;
        test::requestOpeningBalances(
            r, files_, QStringLiteral("{OpBal.NewId} = 1 and {OpBal.DocDate} >= date(2017,4,1)"));
        r.setDestination(ReportDestination::Window);
        const ReportError e = r.run();
        QVERIFY2(!e.failed(), qPrintable(e.description));

        const QList<ReportPreviewScreen*> shown = previews();
        QCOMPARE(shown.size(), 1);
        ReportPreviewScreen* window = shown.first();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->isMaximized());
        QCOMPARE(window->windowTitle(), QStringLiteral("Report of Opening Balance"));
        auto* view = window->findChild<QTextBrowser*>(QStringLiteral("rptView"));
        QVERIFY(view);
        const QString text = view->toPlainText();
        QVERIFY(text.contains(QLatin1String("Shree Ganesh Industries")));
        QVERIFY(text.contains(QLatin1String("Bharat Steels")));
        QVERIFY(text.contains(QLatin1String("1250.35")));
        QVERIFY(!text.contains(QLatin1String("Other Co Party")));
        QVERIFY(!text.contains(QLatin1String("Old Year Party")));

        // Close ends the window; a second run opens a new one.
        QPointer<ReportPreviewScreen> guard(window);
        window->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        QTRY_VERIFY(guard.isNull());
        r.setWindowState(0);
        QVERIFY(!r.run().failed());
        QCOMPARE(previews().size(), 1);
        QVERIFY(!previews().first()->isMaximized());
        delete previews().first();
    }

    // Escape closes the preview and the focus goes back where it was.
    void closingGivesTheFocusBackToTheOpener() {
        QWidget opener;
        auto* layout = new QVBoxLayout(&opener);
        auto* txtFrom = new QLineEdit(&opener);
        auto* cmdPreview = new QPushButton(QStringLiteral("&Preview"), &opener);
        layout->addWidget(txtFrom);
        layout->addWidget(cmdPreview);
        opener.show();
        QApplication::setActiveWindow(&opener);
        QVERIFY(QTest::qWaitForWindowActive(&opener));
        cmdPreview->setFocus();

        ReportRunner r;
        test::requestOpeningBalances(r, files_, QStringLiteral("{OpBal.NewId} = 1"));
        r.setDestination(ReportDestination::Window);
        QVERIFY(!r.run().failed());
        QCOMPARE(previews().size(), 1);
        QPointer<ReportPreviewScreen> window(previews().first());
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));

        QTest::keyClick(window->findChild<QTextBrowser*>(QStringLiteral("rptView")),
                        Qt::Key_Escape);
        QTRY_VERIFY(window.isNull());
        QTRY_COMPARE(QApplication::activeWindow(), &opener);
        QCOMPARE(QApplication::focusWidget(), cmdPreview);
    }

    // A dialog that waits (the invoice print dialog) gets its preview in
    // front of it, and cannot run again until the preview is closed.
    void aWaitingDialogsPreviewIsItsOwnAndHoldsIt() {
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(QApplication::activeModalWidget(), &dialog);

        ReportRunner r;
        test::requestOpeningBalances(r, files_, QStringLiteral("{OpBal.NewId} = 1"));
        r.setDestination(ReportDestination::Window);
        QVERIFY(!r.run().failed());
        QCOMPARE(previews().size(), 1);
        QPointer<ReportPreviewScreen> window(previews().first());
        QCOMPARE(window->parentWidget(), &dialog);
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowModality(), Qt::WindowModal);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(QApplication::activeModalWidget(), window.data());

        window->close();
        QTRY_VERIFY(window.isNull());
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
    }

    // The copies of one Ok are previews one over another, each held by the
    // one before; closing one hands the keyboard to the one under it, and
    // the last to the dialog.
    void closingOneOfADialogsPreviewsActivatesTheOneUnder() {
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ReportRunner r;
        test::requestOpeningBalances(r, files_, QStringLiteral("{OpBal.NewId} = 1"));
        r.setDestination(ReportDestination::Window);
        QList<QPointer<ReportPreviewScreen>> copies;
        for (int copy = 0; copy < 3; ++copy) {
            // The copies follow one another at once: the window system has
            // not yet moved the activation from the dialog to a new preview.
            QApplication::setActiveWindow(&dialog);
            QVERIFY(!r.run().failed());
            copies.append(qobject_cast<ReportPreviewScreen*>(QApplication::activeModalWidget()));
            QVERIFY(copies.last());
            QVERIFY(QTest::qWaitForWindowExposed(copies.last()));
        }
        QApplication::setActiveWindow(copies[2]);
        QVERIFY(QTest::qWaitForWindowActive(copies[2]));

        for (int copy = 2; copy >= 0; --copy) {
            copies[copy]->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
            QTRY_VERIFY(copies[copy].isNull());
            QWidget* under = copy > 0 ? static_cast<QWidget*>(copies[copy - 1].data()) : &dialog;
            QTRY_COMPARE(QApplication::activeWindow(), under);
        }
    }

    void printReportPrintsOnTheGivenPrinter() {
        ReportRunner r;
        test::requestOpeningBalances(r, files_, QStringLiteral("{OpBal.NewId} = 1"));
        RenderedReport report;
        QVERIFY(!r.render(&report).failed());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir_.filePath(QStringLiteral("report.pdf"));
        printer.setOutputFileName(pdf);
        QCOMPARE(printReport(report, printer), QString());
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(4) == "%PDF");
    }

    void printerWithoutADefaultPrinterIsAnError() {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a default printer is installed here");
        ReportRunner r;
        test::requestOpeningBalances(r, files_, QStringLiteral("{OpBal.NewId} = 1"));
        r.setDestination(ReportDestination::Printer);
        const ReportError e = r.run();
        QCOMPARE(e.number, report_error::kNoDefaultPrinter);
        QCOMPARE(e.description, QStringLiteral("No default printer."));
    }
};

}  // namespace hal

HALCYRA_SCREEN_TEST(hal::ReportPreviewScreenTest)
#include "report_preview_screen_test.moc"
