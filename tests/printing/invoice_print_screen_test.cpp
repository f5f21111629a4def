// The invoice print dialog and the mail screen offscreen, driven by their
// controls as a clerk would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "golden.h"
#include "invoice_print_fixture.h"
#include "platform/mail_composer.h"
#include "print_screen_helpers.h"
#include "printing/email_screen.h"
#include "printing/invoice_print_screen.h"
#include "recording_presenter.h"
#include "screen_application.h"
#include "tab_order.h"

namespace hal::test {
namespace {

// Keeps each message in order and answers with a default WriteResult, so no mail leaves the test
// and the fields can be read afterwards. setMailComposer is given the address of a local one, so
// the test has to take it back before the object goes.
class RecordingComposer : public MailComposer {
  public:
    QList<MailMessage> sent;
    WriteResult compose(const MailMessage& m) override {
        sent.append(m);
        return {};
    }
};

class InvoicePrintScreenTest : public InvoicePrintTest {
  protected:
    // Only spId varies. The figures are fixed texts, not worked out from the saved invoice, so
    // they are the same whichever invoice is asked for.
    InvoicePrintRequest request(long long spId) const {
        InvoicePrintRequest r;
        r.intDocId = 165;
        r.spId = spId;
        r.figures = InvoiceFigures{QStringLiteral("1488.02"), QStringLiteral("1255.00"), QString()};
        return r;
    }
};

// The clicks are registered before ShowInvoicePrint opens the dialog and the port is read after it
// returns, so the handler itself presses cmdClose at its end.
TEST_F(InvoicePrintScreenTest, TextModeSendsTheLayoutToThePrinter) {
    setMargins(165, 0, 0);
    setTextFormat(165, 56);
    const long long spId = standardInvoice();
    whenShown<RptVOKSales>([](RptVOKSales* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Report View"));
        EXPECT_EQ(child<QRadioButton>(d, "optWinMode")->text(), QStringLiteral("Window Mode"));
        EXPECT_EQ(child<QRadioButton>(d, "optTextMode")->text(), QStringLiteral("Text Mode"));
        auto* mode = child<QGroupBox>(d, "fraPrintMode");
        EXPECT_EQ(tabOrderIn(mode), (QStringList{"optWinMode", "optTextMode"}));
        // The mode group opens only with the printer option. A click() on a disabled button does
        // nothing, so optPrinter has to be clicked before optTextMode.
        EXPECT_FALSE(mode->isEnabled());
        child<QRadioButton>(d, "optPrinter")->click();
        EXPECT_TRUE(mode->isEnabled());
        child<QRadioButton>(d, "optTextMode")->click();
        child<QPushButton>(d, "cmdOk")->click();
        child<QPushButton>(d, "cmdClose")->click();
    });
    ShowInvoicePrint(*session, request(spId), nullptr);
    // An ASSERT, since the next line reads jobs[0].
    ASSERT_EQ(port.jobs.size(), 1);
    expectGolden(QStringLiteral("VOKSalesBill.txt"), port.jobs[0].bytes);
}

// A new company has chosen no print format: "Print Bill" is offered at once
// and the invoice shows on the screen in the catalogue's first template of
// its kind.
TEST_F(InvoicePrintScreenTest, NewCompanyPreviewsTheBillWithoutAFormat) {
    RecordingPresenter presenter;
    // The presenter is a local, so the setting goes back to nullptr right after the click, ahead
    // of the checks on what was shown.
    setReportPresenter(&presenter);
    RptVOKSales d(*session, request(standardInvoice()), prompter());
    EXPECT_TRUE(child<QRadioButton>(&d, "optBill")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&d, "optScreen")->isChecked());
    child<QPushButton>(&d, "cmdOk")->click();
    setReportPresenter(nullptr);
    // A refused run would have spoken through the prompter; its text then goes into the failure
    // message.
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
    EXPECT_EQ(presenter.shown.size(), 1);
}

TEST_F(InvoicePrintScreenTest, FileWithoutANameIsRefused) {
    RptVOKSales d(*session, request(standardInvoice()), prompter());
    d.show();
    // hasFocus() is true only inside the active window, so the dialog is made active for the focus
    // check below.
    QApplication::setActiveWindow(&d);
    auto* file = child<QLineEdit>(&d, "txtFileName");
    EXPECT_FALSE(file->isEnabled());
    child<QRadioButton>(&d, "optFile")->click();
    EXPECT_TRUE(file->isEnabled());
    child<QRadioButton>(&d, "optSumBill")->click();
    // Choosing the file option only enables the name field. The empty name is refused here, at
    // cmdOk, with one message and the focus put into the field.
    child<QPushButton>(&d, "cmdOk")->click();
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Please enter correct file name."));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Validation message"));
    EXPECT_TRUE(file->hasFocus());

    // With a name the report is written into the data folder.
    file->setText(QStringLiteral("bill42.txt"));
    child<QPushButton>(&d, "cmdOk")->click();
    // Still 1: the prompter was not cleared, so this is the earlier refusal and the second run
    // added no message.
    EXPECT_EQ(prompter().shown().size(), 1) << prompter().texts().join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(data.file(QStringLiteral("bill42.txt"))));
}

TEST_F(InvoicePrintScreenTest, EmailOpensTheMailScreenWithTheReport) {
    RecordingComposer composer;
    setMailComposer(&composer);
    RptVOKSales d(*session, request(standardInvoice()), prompter());
    child<QRadioButton>(&d, "OptEmail")->click();
    child<QRadioButton>(&d, "optSumBill")->click();
    // Registered before cmdOk, because that click is what opens the mail screen.
    whenShown<FrmEmail>([](FrmEmail* mail) {
        EXPECT_EQ(mail->windowTitle(), QStringLiteral("Send Report"));
        child<QLineEdit>(mail, "TxtTo")->setText(QStringLiteral("buyer@example.com"));
        child<QLineEdit>(mail, "TxtCc")->setText(QStringLiteral("accounts@example.com"));
        child<QLineEdit>(mail, "TxtFileName")->setText(QStringLiteral("inv.doc"));
        child<QPushButton>(mail, "cmdSend")->click();
        child<QPushButton>(mail, "cmdCancel")->click();
    });
    child<QPushButton>(&d, "cmdOk")->click();
    // Taken back before the ASSERT, which could otherwise leave the test with the address of a
    // dead local still set.
    setMailComposer(nullptr);
    ASSERT_EQ(composer.sent.size(), 1);
    EXPECT_EQ(composer.sent[0].cc, QStringLiteral("accounts@example.com"));
    // The typed ending is kept and .rtf is added behind it: inv.doc becomes inv.doc.rtf, in the
    // data folder.
    EXPECT_EQ(composer.sent[0].attachment, data.file(QStringLiteral("inv.doc.rtf")));
    EXPECT_TRUE(prompter().shown().isEmpty()) << prompter().texts().join(u'\n').toStdString();
}

TEST_F(InvoicePrintScreenTest, ClosingRemovesOnlyItsOwnPartyCodes) {
    const long long party = addParty(QStringLiteral("Bharat Forge Ltd"));
    const long long bar = addProduct(QStringLiteral("Bright Bar"), QStringLiteral("BB"),
                                     QStringLiteral("Bar"), QString(), QString(), kgUnit);
    setPartyCode(bar, party, QStringLiteral("CUST-BB"));
    const long long spId = saveInvoice(party, {line(bar, kgUnit, 1, 1)});
    WriteResult filled;
    // Run number 0 asks for a new run. The one product has a code at this party, so the run leaves
    // one row in TSupCode.
    ASSERT_GT(FillSupplierCodes(*session, spId, 0, filled), 0);  // another copy's run
    setTemplateFormat(165, QStringLiteral("RptSalEx4.rpt"));
    {
        RptVOKSales d(*session, request(spId), prompter());
        child<QRadioButton>(&d, "optBill")->click();
        child<QRadioButton>(&d, "optFile")->click();
        child<QLineEdit>(&d, "txtFileName")->setText(QStringLiteral("ex4.txt"));
        child<QPushButton>(&d, "cmdOk")->click();
        // One row from the run above and one from this dialog's own print, counted while the
        // dialog is still open.
        EXPECT_EQ(count(session->cnWork, QStringLiteral("TSupCode")), 2)
            << prompter().texts().join(u'\n').toStdString();
        child<QPushButton>(&d, "cmdClose")->click();
    }
    // Closing cleared the dialog's run alone: 2 rows less its 1 leaves the row of the other run.
    EXPECT_EQ(count(session->cnWork, QStringLiteral("TSupCode")), 1);
}

}  // namespace
}  // namespace hal::test
