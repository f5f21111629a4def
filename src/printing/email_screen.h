// "Send Report" (FrmEmail): writes the report that a print dialog prepared
// into the data folder as an RTF file and hands it, with the typed
// recipient, copy, subject and message, to the desktop's mail composer.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace hal {

class MailComposer;
class Prompter;
class ReportRunner;
class Session;

class FrmEmail : public QDialog {
    Q_OBJECT
  public:
    FrmEmail(Session& session, Prompter& prompter, MailComposer& composer,
             QWidget* parent = nullptr);

    // Keeps the prepared report for the next "&Send"; the caller owns it.
    void SendMail(ReportRunner& runner) { runner_ = &runner; }

  private:
    void send();

    Session& session_;
    Prompter& prompter_;
    MailComposer& composer_;
    ReportRunner* runner_ = nullptr;
    QLineEdit* txtTo_;
    QLineEdit* txtCc_;
    QLineEdit* txtSubject_;
    QPlainTextEdit* txtMessage_;
    QLineEdit* txtFileName_;
    QPushButton* cmdSend_;
    QPushButton* cmdCancel_;
};

}  // namespace hal
