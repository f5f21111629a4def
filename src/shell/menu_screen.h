// The menu bar, the toolbar and the window list of the main window, built from
// the menu table, and the dispatcher that carries a click out: it finds the
// screen's factory by class name, makes or brings forward its window, sets the
// document kind, the members and the caption, and shows it.
//
// A screen built for the menu registers a factory under its class name. The
// factory gets the members and caption the item sets before showing, and the
// dispatcher also sets each member as a property of the widget (so a screen
// may declare them as Q_PROPERTY) and calls methods by name (Q_INVOKABLE).
// A screen does its loading when it is first shown, after all of that.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "core/screen_opener.h"
#include "shell/menu_tree.h"

class QAction;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace hal {

class Session;

// Puts the keys into a screen that comes forward: its last focused control,
// else its first control that takes Tab.
void FocusScreen(QWidget* screen);

// The dispatcher is also the session's screen opener while it lives, so that
// routines below the shell open screens the way a menu item does, and the
// registry the subsystems' screens register with.
class MenuDispatcher : public QObject, public ScreenRegistry {
    Q_OBJECT
  public:
    MenuDispatcher(QMainWindow* window, QMdiArea* mdi, Session& session);
    ~MenuDispatcher() override;

    void registerScreen(const QString& className, ScreenFactory factory) override;
    bool isRegistered(const QString& className) const;
    // The class names of every screen a factory is registered for.
    QStringList registeredScreens() const;
    // Opens a registered screen as an item that sets nothing before showing.
    void open(const QString& className);
    // Opens a screen as an item with those members, caption and instance
    // would; a screen that is not registered is reported as not available.
    void showScreen(const ScreenRequest& request) override;
    // The main window's own commands: "LogIn", "LogOut", "SelectCompany", "Exit".
    void registerCommand(const QString& command, std::function<void()> run);
    // Runs a registered command by name (the main window's openers that no
    // item calls); a command that is not registered is reported as not
    // available.
    void runCommand(const QString& command);

    // Adds the menus to the window's menu bar and the toolbar Toolbar1. Every
    // action is named after its item, so that the rights find it.
    void build();
    QAction* action(const QString& itemName) const;
    QToolBar* toolbar() const { return toolbar_; }
    QAction* toolbarAction(int index) const;
    QMenu* windowMenu() const { return windowMenu_; }

    // A click on a menu item (by name) or on toolbar button 1 to 7.
    void trigger(const QString& itemName);
    void triggerToolbar(int index);
    // Opens the entry screen the company chose for the menu key.
    void ShowForms(const QString& menuKey);

    // The open window of a single-instance screen opened by that item, if any.
    QMdiSubWindow* openWindowOf(const QString& itemName) const;
    // The items (and toolbar buttons, as "Toolbar1 button n") that cannot
    // open anything yet because their screen or command is not registered.
    QStringList unregisteredItems() const;

  private:
    void run(const menu::Dispatch& d);
    void openScreen(const menu::Dispatch& d, long long drillTrnId = 0);
    bool canRun(const menu::Dispatch& d) const;
    void notAvailable();
    // Shows why no entry screen could be looked up.
    void tellEntryForm(const WriteResult& st);
    void fillWindowMenu();

    QMainWindow* window_;
    QMdiArea* mdi_;
    Session& session_;
    QHash<QString, ScreenFactory> factories_;
    QHash<QString, std::function<void()>> commands_;
    QHash<QString, QPointer<QMdiSubWindow>> single_;  // by instance key
    QHash<QString, QAction*> actions_;
    QToolBar* toolbar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
};

}  // namespace hal
