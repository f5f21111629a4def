// Sending a prepared report by e-mail: the report is written into the data
// folder as the typed name plus ".rtf" and handed to the desktop's mail
// composer with the recipient, copy, subject and message.
#pragma once

#include <QString>
#include <optional>

#include "printing/invoice_print.h"

namespace hal {

class MailComposer;
class ReportRunner;

struct MailFields {
    QString to;
    QString cc;
    QString subject;
    QString message;
    QString fileName;  // as typed, without ".rtf"
};

// The attachment's path: the folder, the name as typed and ".rtf".
QString MailAttachmentPath(const QString& folder, const QString& fileName);

// Runs the prepared report into the attachment and hands it to the
// composer. Nothing when it went; otherwise the message to show: an empty
// or unsafe file name (a folder, "..") before anything is written, a failed
// report run, or a composer that could not be started.
std::optional<PrintMessage> SendReportByMail(ReportRunner& runner, const QString& folder,
                                             const MailFields& fields, MailComposer& composer);

}  // namespace hal
