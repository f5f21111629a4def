// The entry documents' print dialogs offscreen, opened by their request
// functions and driven by their controls as a clerk would.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "golden.h"
#include "invoice_print_fixture.h"
#include "print_screen_helpers.h"
#include "printing/document_print_screen.h"
#include "printing/report_render.h"
#include "recording_presenter.h"
#include "tab_order.h"

namespace hal::test {
namespace {

// Reports sent to the screen land in a recording presenter, so a test can read their lines
// afterwards. The base fixture is set up first and torn down last, around the time the presenter
// is installed.
class DocumentPrintScreenTest : public InvoicePrintTest {
  protected:
    void SetUp() override {
        InvoicePrintTest::SetUp();
        setReportPresenter(&presenter);
    }
    void TearDown() override {
        // The presenter is a member of this fixture, so the global pointer to it is cleared before
        // the fixture goes away.
        setReportPresenter(nullptr);
        InvoicePrintTest::TearDown();
    }
    RecordingPresenter presenter;
};

TEST_F(DocumentPrintScreenTest, QuotationPrintsInTextModeAndPreviewsWithItsTerms) {
    setMargins(77, 0, 0);
    setTemplateFormat(77, QStringLiteral("RPTQTNNEW.RPT"));
    const long long spId = standardQuotation();
    // The handler has to be registered before the request function opens the dialog. It also
    // closes the dialog, so the checks further down see finished work.
    whenShown<RptQuotBill>([](RptQuotBill* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Quotation Report"));
        auto* mode = child<QGroupBox>(d, "fraPrintMode");
        // The print mode group stays disabled until Printer is chosen, although its 6 X 6 option
        // is already checked.
        EXPECT_FALSE(mode->isEnabled());
        EXPECT_TRUE(child<QRadioButton>(d, "OptText66")->isChecked());
        child<QRadioButton>(d, "optPrinter")->click();
        EXPECT_TRUE(mode->isEnabled());
        EXPECT_EQ(child<QRadioButton>(d, "optWinMode")->text(), QStringLiteral("Window Mode"));
        auto* text86 = child<QRadioButton>(d, "OptText86");
        EXPECT_EQ(text86->text(), QStringLiteral("Text Mode (8 X 6)"));
        text86->click();
        // OK leaves the dialog open: this first one sends the 8 X 6 text to the port, the second,
        // after Screen is chosen, makes the preview. Hence one job and one shown report below.
        child<QPushButton>(d, "cmdOk")->click();
        child<QRadioButton>(d, "optScreen")->click();
        child<QPushButton>(d, "cmdOk")->click();
        child<QPushButton>(d, "cmdClose")->click();
    });
    // The last value is the amount, 1234.5 * 40 + 7 = 49387.
    ShowQuotationPrint(*session, {77, spId, 1234.5 * 40 + 7}, nullptr);
    ASSERT_EQ(port.jobs.size(), 1);
    expectGolden(QStringLiteral("Bill8X6.txt"), port.jobs[0].bytes);
    ASSERT_EQ(presenter.shown.size(), 1) << prompter().texts().join(u'\n').toStdString();
    const QString preview = presenter.shown[0].lines().join(u'\n');
    EXPECT_TRUE(preview.contains(QStringLiteral("Hex Nut M12")));
    EXPECT_TRUE(preview.contains(QStringLiteral("Within 2 weeks")));
}

TEST_F(DocumentPrintScreenTest, EntryDocumentTextModeWithoutAFormatAsksForOne) {
    whenShown<RptVOKBill>([](RptVOKBill* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Report View"));
        EXPECT_EQ(child<QRadioButton>(d, "optWinMode")->text(), QStringLiteral("Window Mode"));
        child<QRadioButton>(d, "optPrinter")->click();
        child<QRadioButton>(d, "optTextMode")->click();
        child<QPushButton>(d, "cmdOk")->click();
        child<QPushButton>(d, "cmdClose")->click();
    });
    // This test sets no text format for kind 128, so OK in text mode ends in a message and nothing
    // reaches the port.
    ShowEntryDocumentPrint(*session, {128, 1, {}}, nullptr);
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Please define the Printing format."));
    EXPECT_TRUE(port.jobs.isEmpty());
}

// Window Mode stands above the text mode: Tab comes to it first.
TEST_F(DocumentPrintScreenTest, PrintModesAreTabbedInTheOrderTheyStand) {
    RptVOKBill entry(*session, {128, 1, {}}, prompter());
    ExciseBillRequest excise;
    // A stub that reports success without printing; just the dialog's controls matter here.
    excise.textBill = [](TextPrinterPort&) { return true; };
    RptPrnBill bill(*session, excise, prompter());
    const std::pair<QDialog*, QStringList> rows[] = {
        {&entry, {"optWinMode", "optTextMode"}},
        {&bill, {"optWinMode", "OptText"}},
    };
    for (const auto& [dialog, order] : rows)
        EXPECT_EQ(tabOrderIn(child<QGroupBox>(dialog, "fraPrintMode")), order)
            << dialog->objectName().toStdString();
}

TEST_F(DocumentPrintScreenTest, StockDialogRefusesAFileWithoutName) {
    RptStock d(*session, {82, 0, QString(), 4}, prompter());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Shortage Of Stock"));
    // The stock dialog has no choice of print mode at all.
    EXPECT_FALSE(d.findChild<QGroupBox*>(QStringLiteral("fraPrintMode")));
    child<QRadioButton>(&d, "optFile")->click();
    child<QPushButton>(&d, "cmdOk")->click();
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Please enter correct file name."));
    child<QLineEdit>(&d, "txtFileName")->setText(QStringLiteral("short4.txt"));
    child<QPushButton>(&d, "cmdOk")->click();
    // The count still includes the first refusal, so staying at 1 means the second OK raised no
    // message.
    EXPECT_EQ(prompter().shown().size(), 1) << prompter().texts().join(u'\n').toStdString();
    // A bare file name ends up in the fixture's data folder.
    EXPECT_TRUE(QFile::exists(data.file(QStringLiteral("short4.txt"))));
}

}  // namespace
}  // namespace hal::test
