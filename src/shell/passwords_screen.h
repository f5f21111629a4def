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

}  // namespace hal
