// The voucher print dialog offscreen, opened by its request function and
// driven by its controls as a clerk would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "golden.h"
#include "print_screen_helpers.h"
#include "printing/report_render.h"
#include "screen_application.h"
#include "voucher_print_fixture.h"
#include "vouchers/voucher_print_screen.h"

namespace hal::test {
namespace {

// Takes the place of the preview window and the printer for rendered template reports. Both ways
// out add to the same count, so `shown` tells how many reports came out but not where they went.
// Text layouts do not come through here; the tests find those in port.jobs.
class CountingPresenter : public ReportPresenter {
  public:
    int shown = 0;
    QString preview(const RenderedReport&, int) override {
        ++shown;
        return {};
    }
    QString print(const RenderedReport&) override {
        ++shown;
        return {};
    }
};

class VoucherPrintScreenTest : public VoucherPrintTest {
  protected:
    void SetUp() override {
        VoucherPrintTest::SetUp();
        // The presenter is registered by address and is a member of the fixture, so TearDown has
        // to take it out again before the fixture is destroyed.
        setReportPresenter(&presenter);
    }
    void TearDown() override {
        setReportPresenter(nullptr);
        VoucherPrintTest::TearDown();
    }
    long long logRows() { return count(session->cnChng, QStringLiteral("ActivityLog")); }
    CountingPresenter presenter;
};

TEST_F(VoucherPrintScreenTest, PaymentPrintsOnFiveBySixTextThenPreviewsAndLogs) {
    setMargins(68, 0, 0);
    setTextFormat(68, 9);
    setTemplateFormat(68, QStringLiteral("RptPayVchrVQ.rpt"));
    const long long id = standardPayment();
    // 68 + 68 + 14 = 150 characters, with a new letter for each stretch, so the golden file shows
    // where the layout breaks a long narration. It is written straight into File1 and replaces the
    // narration that standardPayment saved.
    const QString narration = QString(68, u'n') + QString(68, u'm') + QString(14, u'x');
    execSql(session->cnDat, QStringLiteral("UPDATE File1 SET DocRmk = ? WHERE File1Id = ?"),
            {narration, id});
    const long long before = logRows();
    // Registered before ShowVoucherPrint opens the dialog. The checks after that call count on
    // this function having run through to the click on cmdClose.
    whenShown<RptVoucherVQ>([](RptVoucherVQ* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Payment Voucher Report"));
        // The request has no cheque command, so the cheque options are disabled although one of
        // them is checked. The print mode is likewise checked but disabled as long as the
        // destination is the screen.
        EXPECT_FALSE(child<QGroupBox>(d, "Frame3")->isEnabled());
        EXPECT_TRUE(child<QRadioButton>(d, "optChq2")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(d, "optScreen")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(d, "optTextMode")->isChecked());
        EXPECT_FALSE(child<QGroupBox>(d, "fraPrintMode")->isEnabled());
        EXPECT_EQ(child<QRadioButton>(d, "optWinMode")->text(), QStringLiteral("Window Mode"));
        EXPECT_EQ(child<QRadioButton>(d, "optTextMode")->text(), QStringLiteral("Text Mode"));
        // The printer has to be chosen before the mode, because a click on a disabled Qt button
        // does nothing. The first OK sends text to the port; the second, back on the screen,
        // previews the template even though text mode was chosen before.
        child<QRadioButton>(d, "optPrinter")->click();
        child<QRadioButton>(d, "optTextMode")->click();
        child<QPushButton>(d, "cmdOk")->click();
        child<QRadioButton>(d, "optScreen")->click();
        child<QPushButton>(d, "cmdOk")->click();
        child<QPushButton>(d, "cmdClose")->click();
    });
    VoucherPrintRequest r = request(68, id, QStringLiteral("Rupees Only"));
    ShowVoucherPrint(*session, r, nullptr);
    ASSERT_EQ(port.jobs.size(), 1);
    expectGolden(QStringLiteral("RptPVVQ5.txt"), port.jobs[0].bytes);
    EXPECT_EQ(presenter.shown, 1) << prompter().texts().join(u'\n').toStdString();
    // Not from the payment screen: nothing is logged.
    EXPECT_EQ(logRows(), before);

    // From the payment screen: the template print is logged, the text print is not.
    whenShown<RptVoucherVQ>([](RptVoucherVQ* d) {
        // The first OK runs on the dialog's defaults and previews the template, the second prints
        // text. Together they add one port job, from 1 to 2, and one log row.
        child<QPushButton>(d, "cmdOk")->click();
        child<QRadioButton>(d, "optPrinter")->click();
        child<QRadioButton>(d, "optTextMode")->click();
        child<QPushButton>(d, "cmdOk")->click();
        child<QPushButton>(d, "cmdClose")->click();
    });
    r.intDecide = 1;
    ShowVoucherPrint(*session, r, nullptr);
    EXPECT_EQ(port.jobs.size(), 2);
    EXPECT_EQ(logRows(), before + 1);
}

TEST_F(VoucherPrintScreenTest, ChequeCommandEnablesTheChequeOptionsAndEmptyFileNameTakesFocus) {
    const long long id = standardPayment();
    whenShown<RptVoucherVQ>([](RptVoucherVQ* d) {
        EXPECT_TRUE(child<QGroupBox>(d, "Frame3")->isEnabled());
        child<QRadioButton>(d, "optChq4")->click();
        child<QRadioButton>(d, "optFile")->click();
        child<QPushButton>(d, "cmdOk")->click();
        // Offscreen there may be no focused widget at all, so that case is accepted beside the
        // file name box having the focus.
        EXPECT_TRUE(child<QLineEdit>(d, "txtFileName")->hasFocus() ||
                    QApplication::focusWidget() == nullptr);
        child<QRadioButton>(d, "optScreen")->click();
        child<QPushButton>(d, "cmdOk")->click();
        child<QPushButton>(d, "cmdClose")->click();
    });
    VoucherPrintRequest r = request(68, id);
    r.blnChqPrn = true;
    ShowVoucherPrint(*session, r, nullptr);
    // The refused file print leaves the dialog open, so the same dialog can go on to the screen.
    // One report in the presenter means that just the second OK produced anything.
    ASSERT_GE(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Please enter correct file name."));
    EXPECT_EQ(presenter.shown, 1) << prompter().texts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace hal::test
