/*
 * Builds the "Send Report" dialog and passes what is typed in it to SendReportByMail. A caller
 * first gives the prepared report through SendMail, which stores a pointer in runner_; clicking
 * Send then gathers the fields, runs the mailing and shows the message that comes back, if there
 * is one. The report is not owned here, so it has to stay alive for as long as Send can be
 * clicked.
 */
#include "printing/email_screen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "printing/report_mail.h"

namespace hal {

FrmEmail::FrmEmail(Session& session, Prompter& prompter, MailComposer& composer, QWidget* parent)
    : QDialog(parent), session_(session), prompter_(prompter), composer_(composer) {
    setObjectName(QStringLiteral("FrmEmail"));
    setWindowTitle(QStringLiteral("Send Report"));
    kit::place(this, 1000, 1000, 6990, 5880);
    txtTo_ = kit::textBox(this, QStringLiteral("TxtTo"));
    txtCc_ = kit::textBox(this, QStringLiteral("TxtCc"));
    txtSubject_ = kit::textBox(this, QStringLiteral("TxtSubject"));
    txtMessage_ = kit::named<QPlainTextEdit>(this, QStringLiteral("TxtMessage"));
    // Enter starts a new line of the message.
    setControlTag(txtMessage_, QStringLiteral("NOENTER"));
    txtFileName_ = kit::textBox(this, QStringLiteral("TxtFileName"));
    cmdSend_ = kit::button(this, QStringLiteral("cmdSend"), QStringLiteral("&Send"));
    cmdCancel_ = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("To :"), txtTo_);
    form->addRow(QStringLiteral("Cc :"), txtCc_);
    form->addRow(QStringLiteral("Subject :"), txtSubject_);
    form->addRow(QStringLiteral("Message :"), txtMessage_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(
        new QLabel(QStringLiteral("Send this report with following File Name :"), this));
    layout->addWidget(txtFileName_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSend_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    cmdSend_->setDefault(false);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in one of the
    // line edits could click Send or Cancel.
    cmdSend_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);
    connect(cmdSend_, &QPushButton::clicked, this, &FrmEmail::send);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmEmail::send() {
    // Without a prepared report there is nothing to mail, and the click does nothing.
    if (!runner_) return;
    const MailFields fields{txtTo_->text(), txtCc_->text(), txtSubject_->text(),
                            txtMessage_->toPlainText(), txtFileName_->text()};
    if (std::optional<PrintMessage> m =
            SendReportByMail(*runner_, session_.dataFolder(), fields, composer_)) {
        prompter_.message(m->text, m->title, m->icon);
        // The message title is what tells a validation refusal apart, so this text must match the
        // title SendReportByMail uses. The dialog stays open, ready for another try.
        if (m->title == QStringLiteral("Validation Message")) txtFileName_->setFocus();
    }
}

}  // namespace hal

#include "moc_email_screen.cpp"
