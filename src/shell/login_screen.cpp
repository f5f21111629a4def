#include "shell/login_screen.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>

#include "core/screen_routines.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "shell/main_window_screen.h"
#include "shell/menu_tree.h"

namespace hal {
namespace {

// The rights name of an action: its own name, or that of the menu it opens.
QString rightsName(const QAction* a) {
    if (!a->objectName().isEmpty()) return a->objectName();
    if (const QMenu* m = a->menu()) return m->objectName();
    return {};
}

// The items of the menu bar, sub-menus included; the child windows' own
// system-menu actions are none of the rights' business.
template <typename Fn>
void forEachItem(QMainWindow* window, Fn fn) {
    for (QAction* a : window->menuBar()->findChildren<QAction*>()) {
        if (a->isSeparator()) continue;
        const QString name = rightsName(a);
        if (!name.isEmpty()) fn(name, a);
    }
}

void setState(QAction* a, bool visible, bool enabled) {
    a->setVisible(visible);
    a->setEnabled(enabled);
}

// True when the user can reach the menu item: it and every menu above it
// are enabled and shown.
bool menuItemUsable(QMainWindow* window, const QString& itemName) {
    QHash<QString, QAction*> actions;
    forEachItem(window, [&actions](const QString& name, QAction* a) { actions.insert(name, a); });
    for (QString name = itemName; !name.isEmpty();) {
        const menu::MenuEntry* e = menu::findEntry(name);
        const QAction* a = actions.value(name);
        if (!e || !a || !a->isEnabled() || !a->isVisible()) return false;
        name = e->parent;
    }
    return true;
}

// The toolbar's right enables every button. Without it a button still
// serves a user who may use a menu item opening the same screen (the rights
// editor offers menu items only), and the toolbar is greyed when no button
// is left. Called after the menu items have taken their states.
void setToolbars(QMainWindow* window, bool toolbarGranted) {
    for (QToolBar* t : window->findChildren<QToolBar*>()) {
        if (!IsRightsControlled(t->objectName())) continue;
        bool anyButton = false;
        for (const menu::ToolbarButton& b : menu::toolbarButtons()) {
            QAction* a = t->findChild<QAction*>(b.name);
            if (!a) continue;
            const bool usable =
                toolbarGranted ||
                std::any_of(b.menuItems.cbegin(), b.menuItems.cend(),
                            [window](const QString& item) { return menuItemUsable(window, item); });
            a->setEnabled(usable);
            anyButton = anyButton || usable;
        }
        t->setVisible(true);
        t->setEnabled(anyButton);
    }
}

}  // namespace

void LockRightsMenus(QMainWindow* window) {
    forEachItem(window, [](const QString& name, QAction* a) {
        if (IsRightsControlled(name)) setState(a, true, false);
    });
    setToolbars(window, false);
    // Locked menus belong to nobody: the status bar says so.
    if (auto* main = qobject_cast<MDIHalc*>(window)) main->setPanelText(3, kNotLoggedIn);
}

void GrantAllMenus(QMainWindow* window) {
    forEachItem(window, [](const QString&, QAction* a) { setState(a, true, true); });
    setToolbars(window, true);
}

void ApplyUserRights(QMainWindow* window, const UserRights& rights, bool hideMenu) {
    if (rights.rows.isEmpty()) {
        LockRightsMenus(window);
        return;
    }
    auto granted = [&rights](const QString& name) {
        for (auto it = rights.rows.crbegin(); it != rights.rows.crend(); ++it)
            if (it->menuName == name) return std::optional<bool>(it->granted);
        return std::optional<bool>();
    };
    forEachItem(window, [&](const QString& name, QAction* a) {
        if (!IsRightsControlled(name)) return;
        std::optional<bool> g = granted(name);
        // A row that withholds an item hides it; an item without a row is greyed.
        if (g)
            setState(a, *g, *g);
        else
            setState(a, !hideMenu, false);
    });
    setToolbars(window, granted(menu::kToolbarName).value_or(false));
}

void ApplyMenuState(QMainWindow* window, const LoginResult& result, bool hideMenu) {
    switch (result.menus) {
        case MenuState::GrantAll:
            GrantAllMenus(window);
            break;
        case MenuState::ByRights:
            ApplyUserRights(window, result.rights, hideMenu);
            break;
        case MenuState::LockAll:
            LockRightsMenus(window);
            break;
    }
}

QStringList OpenWindowCaptions(const QMdiArea* mdi, const QList<QMdiSubWindow*>& ignore) {
    QStringList captions;
    for (QMdiSubWindow* w : mdi->subWindowList(QMdiArea::CreationOrder))
        if (!ignore.contains(w)) captions.append(w->windowTitle());
    return captions;
}

bool DetectOpenForms(const QMdiArea* mdi, Prompter& prompter, const QList<QMdiSubWindow*>& ignore) {
    const QStringList captions = OpenWindowCaptions(mdi, ignore);
    if (captions.isEmpty()) return false;
    prompter.message(OpenFormsMessage(captions), kOpenFormsTitle, MsgIcon::Information);
    return true;
}

// --- the login screen

frmLoginHalc::frmLoginHalc(Session& session, MDIHalc* mainWindow, QWidget* parent)
    : QWidget(parent), session_(session), main_(mainWindow) {
    setObjectName(QStringLiteral("frmLoginHalc"));
    setWindowTitle(kLoginCaption);
    kit::place(this, 3000, 2000, 5925, 3015);

    auto* grid = new QGridLayout(this);
    auto* lblUser = new QLabel(QStringLiteral("&User Name:"), this);
    auto* lblPass = new QLabel(QStringLiteral("&Password:"), this);
    txtUserName = kit::textBox(this, QStringLiteral("txtUserName"));
    txtPassword = kit::textBox(this, QStringLiteral("txtPassword"));
    kit::passwordBox(txtPassword);
    lblUser->setBuddy(txtUserName);
    lblPass->setBuddy(txtPassword);
    cmdOK = kit::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    grid->addWidget(lblUser, 0, 0);
    grid->addWidget(txtUserName, 0, 1, 1, 2);
    grid->addWidget(lblPass, 1, 0);
    grid->addWidget(txtPassword, 1, 1, 1, 2);
    grid->addWidget(cmdOK, 2, 1);
    grid->addWidget(cmdCancel, 2, 2);
    txtUserName->installEventFilter(this);
    txtPassword->installEventFilter(this);

    connect(cmdOK, &QPushButton::clicked, this, &frmLoginHalc::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { CloseScreen(this); });

    caption_ = main_ ? main_->windowTitle() : kMainCaption;
    // The login reads the system database on a connection of its own; the
    // handle of an earlier login goes first, so that its connection can close.
    session_.cnSys2 = QSqlDatabase();
    session_.cnSys2 = openDatabase(session_.connectionName(QStringLiteral("cnSys2")),
                                   session_.strSysDbPath, OpenMode::MustExist);
}

frmLoginHalc::~frmLoginHalc() = default;

bool frmLoginHalc::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) SelectAllText(box);
    return QWidget::eventFilter(watched, event);
}

void frmLoginHalc::cmdOK_Click() {
    const QString name = txtUserName->text();
    const QSqlDatabase cn = session_.cnSys2.isOpen() ? session_.cnSys2 : session_.cnSys;
    LoginResult r = LoginUser(session_, cn, name, txtPassword->text(), caption_, appPrompter());
    // The menus take the login's rights before its welcome or refusal shows.
    if (main_) ApplyMenuState(main_, r, blnHideMenu);
    r.told.show(appPrompter());
    txtPassword->clear();
    if (!r.ok()) {
        txtPassword->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (main_) {
        main_->setPanelText(3, UserPanelText(name));
        CloseScreen(this);
        main_->activateWindow();
        main_->raise();
    } else {
        CloseScreen(this);
    }
}

}  // namespace hal

#include "moc_login_screen.cpp"
