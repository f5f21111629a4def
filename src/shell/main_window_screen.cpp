/*
 * Builds the program's frame window and drives a session from loading to closing. The constructor
 * sets up the child window area, the status panels and the menu dispatcher; Load must then succeed
 * before the user can work. The start screens report back through signals, which update the panels
 * and lock the menus to match the session's company and login. Switching company and logging out
 * first check for open child windows, since those belong to the company they were opened in. Exit
 * ends in closeEvent, which closes the children before offering a backup.
 */
#include "shell/main_window_screen.h"

#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include "company/company_screen.h"
#include "company/company_select_screen.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/lock_keys.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "security/passwords.h"
#include "shell/backup.h"
#include "shell/backup_restore.h"
#include "shell/login.h"
#include "shell/login_screen.h"
#include "shell/login_startup.h"
#include "shell/menu_screen.h"
#include "shell/passwords_screen.h"

namespace hal {
namespace {

// A function-local static is made on first use, so a hook can be set before any window exists,
// even during static initialisation.
MDIHalc::MenuHook& menuHook() {
    static MDIHalc::MenuHook hook;
    return hook;
}

}  // namespace

void CloseScreen(QWidget* screen) {
    if (screen) closeScreen(screen);
}

// Replaces the earlier hook. The constructor reads it once, so windows that already exist are not
// affected.
void MDIHalc::setMenuHook(MenuHook hook) {
    menuHook() = std::move(hook);
}

// The order matters: the dispatcher needs mdi_, and screens and commands are registered before
// build(). The hook runs after registerOwnScreens, so a registration there under the same name
// replaces the window's own.
MDIHalc::MDIHalc(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    setObjectName(QStringLiteral("MDIHalc"));
    setWindowTitle(kMainCaption);
    finishListEditingWhenLeft();
    mdi_ = kit::named<QMdiArea>(this, QStringLiteral("mdiArea"));
    setCentralWidget(mdi_);

    statusBar()->setObjectName(QStringLiteral("StatusBar2"));
    // The first panel gets stretch 2 and the other two 1 each, so spare width is shared 2:1:1. The
    // object names count from 1, as setPanelText does.
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("sbPanel%1").arg(i + 1));
        statusBar()->addWidget(panels_[i], i == 0 ? 2 : 1);
    }
    showLockKeys();

    dispatcher_ = new MenuDispatcher(this, mdi_, session_);
    registerOwnScreens();
    if (menuHook()) menuHook()(*this, *dispatcher_);
    dispatcher_->build();
    resize(1024, 720);
}

MDIHalc::~MDIHalc() = default;

void MDIHalc::showLockKeys() {
    const std::pair<const char*, LockKey> locks[] = {{"NUM", LockKey::NumLock},
                                                     {"CAPS", LockKey::CapsLock}};
    QList<std::pair<QLabel*, LockKey>> panels;
    for (const auto& [caption, key] : locks) {
        // The panel always reads its key's name, dark while the key is on and
        // grey while it is off, as a status bar's lock panels do.
        auto* l = kit::named<QLabel>(this, QStringLiteral("sbPanel") + QString::fromLatin1(caption),
                                     QString::fromLatin1(caption));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        // Both panels are measured by the longer caption, so NUM and CAPS get the same minimum
        // width.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("CAPS")) + 12);
        l->setEnabled(false);
        statusBar()->addPermanentWidget(l);
        panels.append({l, key});
    }
    // Where the platform cannot tell the lock keys' state the panels stay
    // grey; where it can, they follow the keys as the user presses them.
    if (!lockKeyState(LockKey::NumLock)) return;
    // The panel list is captured by value because the timer keeps calling this after the function
    // has returned. A state that cannot be read later counts as off.
    auto refresh = [panels] {
        for (const auto& [label, key] : panels)
            label->setEnabled(lockKeyState(key).value_or(false));
    };
    refresh();
    // The timer belongs to the window and ends with it. At 250 ms the panels follow a key press
    // within about a quarter of a second.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, refresh);
    timer->start(250);
}

void MDIHalc::registerOwnScreens() {
    // These names are the keys that runCommand looks up for a menu entry; a name without a match
    // makes the item report that it is not available.
    dispatcher_->registerCommand(QStringLiteral("LogIn"), [this] { mnuLogIn_Click(); });
    dispatcher_->registerCommand(QStringLiteral("LogOut"), [this] { mnuLogOut_Click(); });
    dispatcher_->registerCommand(QStringLiteral("SelectCompany"), [this] { mnuSelComp_Click(); });
    dispatcher_->registerCommand(QStringLiteral("Exit"), [this] { mnuExit_Click(); });
    // Goes through newCompanyScreen so that a screen opened from the menu also has its
    // companyCreated signal connected.
    dispatcher_->registerScreen(QStringLiteral("frmCompInfo"),
                                [this](Session&, const ScreenArgs&) { return newCompanyScreen(); });
    dispatcher_->registerScreen(QStringLiteral("frmChangePwd"),
                                [](Session& s, const ScreenArgs&) -> QWidget* {
                                    // The result is shown even when the screen may open, so its
                                    // notes reach the user. The null pointer returned on refusal
                                    // tells the dispatcher to stop without opening a window.
                                    const WriteResult may = PasswordScreenMayOpen(s);
                                    may.show(appPrompter());
                                    if (!may) return nullptr;
                                    return new frmChangePwd(s);
                                });
}

// Each step relies on the one before: files are in place before connections open, and cnSys is
// open before passwords are secured and the first screen is chosen. A step that stops the load
// returns false before any start screen opens.
bool MDIHalc::Load() {
    // A restore stopped half-way is finished or undone before any file opens.
    const WriteResult restore = FinishInterruptedRestore(session_.dataFolder());
    restore.show(appPrompter(), kTitleCritical, MsgIcon::Critical);
    if (!restore) return false;
    const StartupFiles files = shownRead(
        appPrompter(), [&](WriteResult& st) { return ProvideSettingFiles(session_, st); });
    if (files != StartupFiles::Ready) return false;
    LockRightsMenus();
    if (const WriteResult opened = session_.OpenSystemConnections(); !opened) {
        appPrompter().message(
            QStringLiteral("The system database cannot be opened.\r\n") + opened.message(),
            kTitleCritical, MsgIcon::Critical);
        return false;
    }
    const WriteResult secured = SecurePasswordsAtStart(session_);
    if (!secured) {
        appPrompter().message(
            QStringLiteral("The passwords cannot be secured.\r\n") + secured.message(),
            kTitleCritical, MsgIcon::Critical);
        return false;
    }
    // Success can still carry a note, such as the one about a data folder that cannot be written.
    secured.show(appPrompter());
    openFirstScreen(true);
    return true;
}

// With loginAllowed false the login is skipped even if a company is selected; otherwise Select
// Company would lead back to the login of the current one.
void MDIHalc::openFirstScreen(bool loginAllowed) {
    const FirstScreen first = shownRead(appPrompter(), [&](WriteResult& st) {
        return loginAllowed ? ChooseFirstScreen(session_, st) : ChooseCompanyScreen(session_, st);
    });
    switch (first) {
        case FirstScreen::Login:
            ShowLogin();
            break;
        case FirstScreen::CompanyCreation:
            ShowCompanyCreation();
            break;
        case FirstScreen::CompanySelection:
            ShowCompanySelection();
            break;
    }
}

void MDIHalc::setPanelText(int panel, const QString& text) {
    // Panels count from 1 and the array from 0, so panel 3 is panels_[2]. Other numbers are
    // ignored here and read as an empty string in panelText.
    if (panel >= 1 && panel <= 3) panels_[panel - 1]->setText(text);
}

QString MDIHalc::panelText(int panel) const {
    return panel >= 1 && panel <= 3 ? panels_[panel - 1]->text() : QString();
}

QMdiSubWindow* MDIHalc::addChild(QWidget* screen) {
    return kit::addToArea(mdi_, screen);
}

// Returns null when there is no open frame, or when the frame no longer holds a widget of this
// type; the caller then makes a new screen. The stored QPointers become null by themselves when a
// frame is destroyed.
template <typename Screen>
static Screen* bringForward(QMdiArea* mdi, QMdiSubWindow* open) {
    if (!open) return nullptr;
    mdi->setActiveSubWindow(open);
    return qobject_cast<Screen*>(open->widget());
}

frmCompInfo* MDIHalc::ShowCompanyCreation() {
    if (auto* s = bringForward<frmCompInfo>(mdi_, compInfo_)) return s;
    auto* screen = newCompanyScreen();
    compInfo_ = addChild(screen);
    screen->txtname->setFocus();
    return screen;
}

// Shared by the start sequence and the menu's factory, so both kinds of opening lock the menus and
// clear the panels once a company is created.
frmCompInfo* MDIHalc::newCompanyScreen() {
    auto* screen = new frmCompInfo(session_);
    connect(screen, &frmCompInfo::companyCreated, this, &MDIHalc::noCompanySelected);
    return screen;
}

frmSelAccHalc* MDIHalc::ShowCompanySelection() {
    if (auto* s = bringForward<frmSelAccHalc>(mdi_, selection_)) return s;
    auto* screen = new frmSelAccHalc(session_);
    connect(screen, &frmSelAccHalc::companySelected, this, &MDIHalc::companySelected);
    connect(screen, &frmSelAccHalc::selectionLost, this, &MDIHalc::noCompanySelected);
    selection_ = addChild(screen);
    // The frame is moved, not the screen, so this has to follow addChild.
    selection_->move(kit::twipsPoint(2500, 1300));
    screen->TvwNewOld->setFocus();
    return screen;
}

frmLoginHalc* MDIHalc::ShowLogin() {
    if (auto* s = bringForward<frmLoginHalc>(mdi_, login_)) return s;
    auto* screen = new frmLoginHalc(session_, this);
    login_ = addChild(screen);
    login_->move(kit::twipsPoint(3000, 2000));
    screen->txtUserName->setFocus();
    return screen;
}

void MDIHalc::LockRightsMenus() {
    // The hal:: qualifier is needed: inside the class the member's name hides the free function.
    hal::LockRightsMenus(this);
}

void MDIHalc::noCompanySelected() {
    LockRightsMenus();
    setPanelText(1, QString());
    setPanelText(2, QString());
}

// Panel 3 is written last because locking the menus sets its text too.
void MDIHalc::loggedOut() {
    noCompanySelected();
    setPanelText(3, kLoggedOut);
}

// Runs when the selection screen reports a choice. The login opens in either case, but the menus
// are locked only if the session is no longer logged in.
void MDIHalc::companySelected(const QString& companyName, const QString& period) {
    setPanelText(1, companyName);
    setPanelText(2, period);
    // The rights of the last login were those of another company; another
    // year of the same company keeps them and its user.
    if (!session_.blnLoggedIn) LockRightsMenus();
    ShowLogin();
}

void MDIHalc::mnuLogIn_Click() {
    openFirstScreen(true);
}

void MDIHalc::mnuSelComp_Click() {
    // The open screens hold the data of the company they were opened in: a
    // save there after the switch would write it into the other company.
    if (DetectOpenForms(mdi_, appPrompter(), {compInfo_, selection_, login_})) return;
    // Passes false so that the user gets to the company list although a company is already
    // selected.
    openFirstScreen(false);
}

void MDIHalc::mnuLogOut_Click() {
    Prompter& p = appPrompter();
    // User id 0 stands for nobody logged in.
    if (session_.intUserId == 0) {
        p.message(QStringLiteral("Nobody is logged in"), kAppTitle, MsgIcon::Exclamation);
        return;
    }
    if (!p.confirm(QStringLiteral("Are you sure you want to log out?"), kTitleConfirmation, true))
        return;
    // No window is ignored here, unlike in Select Company, so even an open login or selection
    // window holds up the log-out.
    if (DetectOpenForms(mdi_, p)) return;
    // The session is cleared before the frame is updated, so the menus and panels change only once
    // the log-out is certain.
    ClearLogin(session_);
    loggedOut();
}

void MDIHalc::mnuExit_Click() {
    // The windows that would ask on closing are named first, and then the
    // safe answer is No.
    QStringList unsaved;
    // Collects titles for the question only; nothing is closed yet. With windows A and B unsaved
    // the text begins "Not saved yet: A, B."
    for (const QMdiSubWindow* w : mdi_->subWindowList())
        if (holdsUnsavedWork(w->widget())) unsaved << w->windowTitle();
    QString question = QStringLiteral("Are you sure you want to Exit?");
    if (!unsaved.isEmpty())
        question = QStringLiteral("Not saved yet: ") + unsaved.join(QStringLiteral(", ")) +
                   QStringLiteral(".\n\n") + question;
    if (!appPrompter().confirm(question, QStringLiteral("Confirmation question."),
                               !unsaved.isEmpty()))
        return;
    // Leads to closeEvent, where each window may still object and the backup is offered. Closing
    // the frame directly takes that path without the question above.
    close();
}

void MDIHalc::closeEvent(QCloseEvent* event) {
    // A window that holds unsaved work and whose user answered No stays, and
    // so does the program.
    mdi_->closeAllSubWindows();
    // Visibility is tested because a closed child window may stay in the list, hidden, until its
    // deferred deletion has run.
    for (const QMdiSubWindow* w : mdi_->subWindowList())
        if (w->isVisible()) {
            event->ignore();
            return;
        }
    // Asked after the children have closed, so work saved on closing is already in the data folder
    // when the backup is taken.
    Prompter& p = appPrompter();
    if (p.confirm(QStringLiteral("Do you want to take backup?"),
                  QStringLiteral("Do you want to take back u?"))) {
        // A failed backup is reported but does not keep the program open.
        const BackupReport report = TakeClosingBackup(session_.dataFolder(), QDate::currentDate());
        if (!report.ok())
            p.message(BackupFailureMessage(report), kTitleCritical, MsgIcon::Critical);
    }
    mdi_->closeAllSubWindows();
    event->accept();
}

}  // namespace hal

#include "moc_main_window_screen.cpp"
