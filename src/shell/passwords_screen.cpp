/*
 * Two password screens built on one shared layout. The base constructor makes the boxes and
 * buttons, then each derived constructor sets the user name box and tightens the length limits. A
 * click on Save goes through cmdSave_Click to the derived save(), which hands the typed texts to
 * the password functions, shows what they report and tells whether the screen may close.
 */
#include "shell/passwords_screen.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "security/passwords.h"
#include "shell/login.h"
#include "shell/main_window_screen.h"

namespace hal {
namespace {

// The starting limit of the three password boxes; it stays in force where a derived constructor
// does not lower it to kUserPasswordLength.
constexpr int kBoxLength = 50;
constexpr int kUserPasswordLength = 20;
constexpr int kUserNameLength = 25;

QLineEdit* passwordBox(QWidget* parent, const char* name) {
    auto* box = kit::textBox(parent, QString::fromLatin1(name));
    kit::passwordBox(box);
    box->setMaxLength(kBoxLength);
    return box;
}

}  // namespace

PasswordChangeScreen::PasswordChangeScreen(Session& session, const QString& name,
                                           const QString& caption, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(name);
    setWindowTitle(caption);
    txtUsrName = kit::textBox(this, QStringLiteral("txtUsrName"));
    txtOldPass = passwordBox(this, "txtOldPass");
    txtNewPass = passwordBox(this, "txtNewPass");
    txtConPass = passwordBox(this, "txtConPass");
    cmdSave = kit::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));

    auto* grid = new QGridLayout(this);
    const QList<QPair<QString, QLineEdit*>> rows = {
        {QStringLiteral("&User Name :"), txtUsrName},
        {QStringLiteral("Old Password :"), txtOldPass},
        {QStringLiteral("New &Password :"), txtNewPass},
        {QStringLiteral("&Confirm New Password "), txtConPass}};
    // Each label needs its buddy for the "&" in its text to work as an access key that moves the
    // focus to the box. The boxes span columns 1 and 2, so that Save and Close fit side by side
    // below them in row 4.
    for (int i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows[i].first, this);
        label->setBuddy(rows[i].second);
        grid->addWidget(label, i, 0);
        grid->addWidget(rows[i].second, i, 1, 1, 2);
    }
    grid->addWidget(cmdSave, int(rows.size()), 1);
    grid->addWidget(cmdCancel, int(rows.size()), 2);
    connect(cmdSave, &QPushButton::clicked, this, &PasswordChangeScreen::cmdSave_Click);
    // Close drops what was typed without asking.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cmdCancel);
}

void PasswordChangeScreen::cmdSave_Click() {
    // On false the screen stays open with the typed texts, so the user can correct them.
    if (save()) CloseScreen(this);
}

// A user id above 0 has a row in UserMst, from which the name is read. Any other id is shown as
// the super user, whose password boxes keep the limit of 50. The name is for display: save() does
// not read it.
frmChangePwd::frmChangePwd(Session& session, QWidget* parent)
    : PasswordChangeScreen(session, QStringLiteral("frmChangePwd"),
                           QStringLiteral("Change Password"), parent) {
    if (session_.intUserId > 0) {
        txtUsrName->setReadOnly(true);
        txtUsrName->setMaxLength(kUserNameLength);
        for (QLineEdit* b : {txtOldPass, txtNewPass, txtConPass})
            b->setMaxLength(kUserPasswordLength);
        txtUsrName->setText(GetSqlText(
            appPrompter(), session_.cnSec,
            QStringLiteral("SELECT UserName FROM UserMst WHERE UserId = ?"), {session_.intUserId}));
    } else {
        txtUsrName->setText(kSuperUserName);
    }
}

bool frmChangePwd::save() {
    const PasswordChangeResult changed =
        ChangeLoginPassword(session_, txtOldPass->text(), txtNewPass->text(), txtConPass->text());
    // The message comes before the focus is moved, so the cursor is placed in the box to correct
    // after the message was shown.
    changed.told.show(appPrompter());
    const PasswordChange r = changed.outcome;
    if (r == PasswordChange::WrongOld) txtOldPass->setFocus();
    if (r == PasswordChange::NotConfirmed) {
        txtNewPass->setFocus();
        // Puts the cursor behind the last character without selecting, so typing adds to the text
        // instead of replacing it.
        txtNewPass->end(false);
    }
    return r == PasswordChange::Changed;
}

// The limits hold whoever is logged in, with no branch on the user id as in frmChangePwd.
frmChnPwdEdt::frmChnPwdEdt(Session& session, QWidget* parent)
    : PasswordChangeScreen(session, QStringLiteral("frmChnPwdEdt"),
                           QStringLiteral("Change Edit/Del Password"), parent) {
    txtUsrName->setReadOnly(true);
    txtUsrName->setMaxLength(kUserNameLength);
    for (QLineEdit* b : {txtOldPass, txtNewPass, txtConPass}) b->setMaxLength(kUserPasswordLength);
}

bool frmChnPwdEdt::save() {
    const PasswordChangeResult changed = ChangeEditDeletePassword(
        session_, txtOldPass->text(), txtNewPass->text(), txtConPass->text());
    changed.told.show(appPrompter());
    const PasswordChange r = changed.outcome;
    // Outcomes other than these two failures leave the focus where it is.
    if (r == PasswordChange::WrongOld) txtOldPass->setFocus();
    if (r == PasswordChange::NotConfirmed) {
        txtNewPass->setFocus();
        txtNewPass->end(false);
    }
    return r == PasswordChange::Changed;
}

}  // namespace hal

#include "moc_passwords_screen.cpp"
