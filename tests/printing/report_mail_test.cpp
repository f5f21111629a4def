// Mailing a prepared report: the RTF attachment in the data folder, one
// hand-over to the composer, and the refusals before anything is written.
#include <gtest/gtest.h>

#include <QFile>

#include "core/result_notes.h"
#include "core/shown.h"
#include "golden.h"
#include "invoice_print_fixture.h"
#include "platform/mail_composer.h"
#include "printing/report_mail.h"

namespace hal::test {
namespace {

// Takes the place of the mail program. With fail set it refuses and keeps nothing, so sent holds
// just the messages that were accepted.
class RecordingComposer : public MailComposer {
  public:
    QList<MailMessage> sent;
    bool fail = false;
    WriteResult compose(const MailMessage& m) override {
        WriteResult st;
        if (fail) {
            st.refuse(QStringLiteral("The mail program (xdg-email) could not be started."));
            return st;
        }
        sent.append(m);
        return st;
    }
};

// Each test gets its own runner and composer, as gtest makes a new fixture object for each.
// prepare() has to run before a report is sent, because it loads the runner.
class ReportMailTest : public InvoicePrintTest {
  protected:
    // The summary bill of the standard invoice, prepared as the print dialog
    // hands it over.
    void prepare() {
        InvoicePrintRequest r;
        r.intDocId = 165;
        r.spId = standardInvoice();
        r.amountInWords = QStringLiteral("One Thousand");
        InvoicePrintChoice choice;
        choice.output.destination = OutputDestination::Email;
        choice.report = InvoiceReport::SummaryBill;
        QString last;
        // The run is built through the same BuildInvoiceRun a dialog would use; what it has to
        // tell goes into the WriteResult that shownRead supplies.
        const InvoiceRun run = shownRead(prompter(), [&](WriteResult& told) {
            return BuildInvoiceRun(*session, r, choice, 0, last, told);
        });
        // A failing ASSERT leaves only prepare(), not the test that called it, so the test would
        // go on with a runner that was not loaded.
        ASSERT_EQ(run.kind, InvoiceRun::Report);
        ASSERT_TRUE(run.byMail);
        run.settings.applyTo(runner);
    }
    // The blanks around the address, subject and body are there on purpose: the first test expects
    // them trimmed in the message.
    MailFields fields(const QString& fileName) const {
        return {QStringLiteral(" buyer@example.com "), QStringLiteral("accounts@example.com"),
                QStringLiteral(" Invoice 42 "), QStringLiteral("Please find the invoice. "),
                fileName};
    }
    ReportRunner runner;
    RecordingComposer composer;
};

TEST_F(ReportMailTest, WritesTheReportAsRtfAndHandsItToTheComposer) {
    prepare();
    // The result is an optional message, so an empty one means the mail was handed over.
    EXPECT_FALSE(
        SendReportByMail(runner, data.path(), fields(QStringLiteral("inv.doc")), composer));
    // The ending is added to the typed name and does not replace one: "inv.doc" becomes
    // "inv.doc.rtf".
    const QString path = data.file(QStringLiteral("inv.doc.rtf"));
    ASSERT_TRUE(QFile::exists(path));
    expectGolden(QStringLiteral("inv.doc.rtf"), readFileBytes(path));
    ASSERT_EQ(composer.sent.size(), 1);
    const MailMessage& m = composer.sent[0];
    EXPECT_EQ(m.to, QStringLiteral("buyer@example.com"));
    EXPECT_EQ(m.cc, QStringLiteral("accounts@example.com"));
    EXPECT_EQ(m.subject, QStringLiteral("Invoice 42"));
    EXPECT_EQ(m.body, QStringLiteral("Please find the invoice."));
    EXPECT_EQ(m.attachment, path);
    // Each option and its value are separate arguments, so the blanks in subject and body need no
    // quoting. The recipient comes last.
    EXPECT_EQ(XdgEmailComposer::arguments(m),
              (QStringList{"--cc", "accounts@example.com", "--subject", "Invoice 42", "--body",
                           "Please find the invoice.", "--attach", path, "buyer@example.com"}));
}

TEST_F(ReportMailTest, RefusesBeforeWritingAndReportsFailures) {
    prepare();
    struct Case {
        QString fileName;
        QString text;
    };
    // The name must be a plain file name: an empty one, one with a slash and ".." itself are each
    // refused.
    const Case refused[] = {
        {QString(), QStringLiteral("Enter File Name")},
        {QStringLiteral("../inv"), QStringLiteral("Enter a file name without a folder.")},
        {QStringLiteral("sub/inv"), QStringLiteral("Enter a file name without a folder.")},
        {QStringLiteral(".."), QStringLiteral("Enter a file name without a folder.")},
    };
    for (const Case& c : refused) {
        const std::optional<PrintMessage> m =
            SendReportByMail(runner, data.path(), fields(c.fileName), composer);
        ASSERT_TRUE(m) << c.fileName.toStdString();
        EXPECT_EQ(m->text, c.text);
        EXPECT_EQ(m->title, QStringLiteral("Validation Message"));
    }
    // This path lies one level above the data folder, where "../inv" would have landed.
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("../inv.rtf"))));
    EXPECT_TRUE(composer.sent.isEmpty());

    // From here the name is good and the composer is what fails; "(Sending)" in front of its text
    // tells at which step.
    composer.fail = true;
    std::optional<PrintMessage> m =
        SendReportByMail(runner, data.path(), fields(QStringLiteral("inv")), composer);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->text.startsWith(QStringLiteral("(Sending) The mail program")));

    // A report that cannot run sends nothing.
    composer.fail = false;
    // Replaces the report that prepare() set. With the composer working again, an empty sent list
    // shows that the failed report itself stopped the mail.
    runner.setReportFileName(QStringLiteral("NoSuchReport.rpt"));
    m = SendReportByMail(runner, data.path(), fields(QStringLiteral("inv")), composer);
    ASSERT_TRUE(m);
    EXPECT_TRUE(composer.sent.isEmpty());
}

}  // namespace
}  // namespace hal::test
