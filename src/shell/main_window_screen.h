// The main window: a multiple-document frame with the menu bar, toolbar and
// status bar that every screen of the program opens in. Its load provides the
// database files, greys the rights-controlled items and opens the first
// screen; its commands log in and out, select a company and end the program
// with a backup of the data folder.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace hal {

class MenuDispatcher;
class Session;
class frmCompInfo;
class frmLoginHalc;
class frmSelAccHalc;

// Closes a screen: the child window holding it, or the screen itself.
void CloseScreen(QWidget* screen);

class MDIHalc : public QMainWindow {
    Q_OBJECT
  public:
    explicit MDIHalc(Session& session, QWidget* parent = nullptr);
    ~MDIHalc() override;

    // Where the program adds the screens of its other parts to the menus:
    // called with the window's dispatcher before the menus are built.
    using MenuHook = std::function<void(MDIHalc& window, MenuDispatcher& dispatcher)>;
    static void setMenuHook(MenuHook hook);

    // The load: false when the program cannot go on (after the message).
    bool Load();

    Session& session() const { return session_; }
    QMdiArea* mdiArea() const { return mdi_; }
    MenuDispatcher* dispatcher() const { return dispatcher_; }
    // Status bar panels 1 to 3: company, period, user.
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    // Shows a screen as a child window of the frame.
    QMdiSubWindow* addChild(QWidget* screen);

    // The screens of the start (each brought forward when already open).
    frmCompInfo* ShowCompanyCreation();
    frmSelAccHalc* ShowCompanySelection();
    frmLoginHalc* ShowLogin();

    // Greys the rights-controlled items; panel 3 says nobody is logged in.
    void LockRightsMenus();

  public Q_SLOTS:
    void mnuLogIn_Click();
    void mnuSelComp_Click();
    void mnuLogOut_Click();
    void mnuExit_Click();
    // No company selected any more: menus greyed, company and period panels empty.
    void noCompanySelected();
    // As a log-out leaves the frame: no company selected, and panel 3 says
    // the user has logged out.
    void loggedOut();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void registerOwnScreens();
    // The NUM and CAPS panels of the status bar.
    void showLockKeys();
    void companySelected(const QString& companyName, const QString& period);
    frmCompInfo* newCompanyScreen();
    void openFirstScreen(bool loginAllowed);

    Session& session_;
    QMdiArea* mdi_;
    MenuDispatcher* dispatcher_;
    QLabel* panels_[3];
    QPointer<QMdiSubWindow> compInfo_, selection_, login_;
};

}  // namespace hal
