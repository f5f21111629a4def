// "Login Halcyra" and what a login does to the main window's menus: the
// rights-controlled items greyed, all granted, or granted by the user's rows.
#pragma once

#include <QSqlDatabase>
#include <QWidget>

#include "shell/login.h"

class QLineEdit;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace hal {

class MDIHalc;
class Prompter;
class Session;

// Every rights-controlled menu item and the toolbar Toolbar1: visible, disabled;
// panel 3 of the main window then reads "User: Not log in".
void LockRightsMenus(QMainWindow* window);
// Every menu item and the toolbar: visible, enabled.
void GrantAllMenus(QMainWindow* window);
// Rights-controlled items follow the user's rows; items without a row stay
// visible and disabled, or are hidden when hideMenu is set.
void ApplyUserRights(QMainWindow* window, const UserRights& rights, bool hideMenu = false);
// The menus as a login attempt left them.
void ApplyMenuState(QMainWindow* window, const LoginResult& result, bool hideMenu = false);

// The captions of the open child windows of the main window, but those named
// in ignore.
QStringList OpenWindowCaptions(const QMdiArea* mdi, const QList<QMdiSubWindow*>& ignore = {});
// True, after the list message, when any child window but those named in
// ignore is open.
bool DetectOpenForms(const QMdiArea* mdi, Prompter& prompter,
                     const QList<QMdiSubWindow*>& ignore = {});

class frmLoginHalc : public QWidget {
    Q_OBJECT
  public:
    frmLoginHalc(Session& session, MDIHalc* mainWindow, QWidget* parent = nullptr);
    ~frmLoginHalc() override;

    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  public Q_SLOTS:
    void cmdOK_Click();

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& session_;
    MDIHalc* main_;
    QString caption_;  // the main window's caption when the login opened
};

}  // namespace hal
