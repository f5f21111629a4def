// "Change Password", "Change Edit/Del Password" and the edit/delete password
// asked before a document or master is edited or deleted.
#pragma once

#include <QDialog>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace hal {

class Session;

// The layout both password screens share.
class PasswordChangeScreen : public QWidget {
    Q_OBJECT
  public:
    QLineEdit* txtUsrName;
    QLineEdit* txtOldPass;
    QLineEdit* txtNewPass;
    QLineEdit* txtConPass;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

  public Q_SLOTS:
    void cmdSave_Click();

  protected:
    PasswordChangeScreen(Session& session, const QString& name, const QString& caption,
                         QWidget* parent);
    // True when the password has been changed (the screen then closes).
    virtual bool save() = 0;
    Session& session_;
};

class frmChangePwd : public PasswordChangeScreen {
    Q_OBJECT
  public:
    explicit frmChangePwd(Session& session, QWidget* parent = nullptr);

  protected:
    bool save() override;
};

class frmChnPwdEdt : public PasswordChangeScreen {
    Q_OBJECT
  public:
    explicit frmChnPwdEdt(Session& session, QWidget* parent = nullptr);

  protected:
    bool save() override;
};

// "Edit / Delete Passward": one box and OK.
class frmEdtDelPass : public QDialog {
    Q_OBJECT
  public:
    explicit frmEdtDelPass(QWidget* parent = nullptr);
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
};

inline const QString kEditDeleteTitle = QStringLiteral("Edit / Delete Passward");
inline const QString kEditDeletePrompt = QStringLiteral("&Password for edit / delete?");

// Asks for the company's edit/delete password; true when it is right. The
// caller stops its edit or delete on false. userId: the logged-in user, which
// the company-wide password does not depend on. Under the scripted prompter
// of the tests the password is its next text answer (none: an empty entry),
// so that every guarded command can be tested without a dialog.
bool CheckEditDeletePassword(Session& session, int userId, QWidget* parent = nullptr);

}  // namespace hal
