/*
 * Writes a prepared report to an RTF file and opens a mail with it attached. SendReportByMail
 * checks the file name first, then points the runner at the path from MailAttachmentPath, runs it,
 * and calls the composer only if the run succeeded. Each failure comes back as a message for the
 * caller to show.
 */
#include "printing/report_mail.h"

#include <QDir>

#include "core/session.h"
#include "platform/mail_composer.h"
#include "printing/report_runner.h"

namespace hal {
namespace {

const QString kSendLabel = QStringLiteral("(Sending) ");
const QString kTitle = QStringLiteral("Information Message");

}  // namespace

QString MailAttachmentPath(const QString& folder, const QString& fileName) {
    // The ending is added, not exchanged: "sales.v2" becomes "sales.v2.rtf".
    return QDir(folder).filePath(fileName + QStringLiteral(".rtf"));
}

std::optional<PrintMessage> SendReportByMail(ReportRunner& runner, const QString& folder,
                                             const MailFields& fields, MailComposer& composer) {
    if (fields.fileName.isEmpty())
        return PrintMessage{QStringLiteral("Enter File Name"), QStringLiteral("Validation Message"),
                            MsgIcon::Information};
    // The report goes into the data folder and nowhere else.
    if (!files::isPlainName(fields.fileName) || fields.fileName.trimmed() != fields.fileName)
        return PrintMessage{QStringLiteral("Enter a file name without a folder."),
                            QStringLiteral("Validation Message"), MsgIcon::Information};
    const QString path = MailAttachmentPath(folder, fields.fileName);
    // These settings stay on the runner after the call, so a later run with it must set its own
    // destination.
    runner.setDestination(ReportDestination::File);
    runner.setPrintFileType(ReportFileType::RichText);
    runner.setPrintFileName(path);
    const ReportError e = runner.run();
    if (e.failed())
        return PrintMessage{
            kSendLabel + e.description + u' ' + QString::number(e.number) + u' ' + e.source, kTitle,
            MsgIcon::Information};
    MailMessage m;
    m.to = fields.to.trimmed();
    m.cc = fields.cc.trimmed();
    m.subject = fields.subject.trimmed();
    m.body = fields.message.trimmed();
    m.attachment = path;
    // The file is already written by now and stays in the folder if the composer fails.
    if (const WriteResult sent = composer.compose(m); !sent)
        return PrintMessage{kSendLabel + sent.message(), kTitle, MsgIcon::Information};
    return std::nullopt;
}

}  // namespace hal
