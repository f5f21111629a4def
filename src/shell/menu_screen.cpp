/*
 * Turns the menu and toolbar tables into Qt actions and carries out what each one asks for. A
 * click is looked up in its table and its Dispatch goes through run(), which opens a screen, looks
 * up the entry form to open, or calls a registered command. Requests from other screens arrive
 * through the session's screenOpener and are translated into the same Dispatch, so openScreen is
 * the common path. Factories and commands may be registered at any time before use; build() needs
 * the window and the child window area. Single-instance windows are remembered by weak pointers,
 * so a closed one is simply made anew.
 */
#include "shell/menu_screen.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QToolBar>

#include "core/dockinds.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/setup_places.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "shell/entry_form_setting_screen.h"

namespace hal {

using menu::ActionKind;
using menu::Dispatch;
using menu::EntryKind;
using menu::Instance;
using menu::Step;

namespace {

// canRun requires all of these for a ShowForms item, since which one is opened is known only when
// the item is run.
const QStringList& entryFormScreens() {
    static const QStringList names = {QStringLiteral("frmSales165"), QStringLiteral("frmPO"),
                                      QStringLiteral("frmPur170EX")};
    return names;
}

// Gathers what a factory needs before the screen exists. Reading stops at the first Show, as later
// steps act on a screen already on display. When a member or the caption is set twice, the later
// value wins. The document kind is not taken from here; openScreen fills it in.
ScreenArgs argsOf(const Dispatch& d) {
    ScreenArgs a;
    for (const Step& s : d.steps) {
        if (s.kind == Step::Show) break;
        if (s.kind == Step::SetMember) a.members.insert(s.name, s.value);
        if (s.kind == Step::SetCaption) a.caption = s.value.toString();
    }
    return a;
}

// A single-instance screen is one window per screen, whatever the request:
// an item that opens it under another caption, kind or member brings the
// open window forward with the new caption and members, and a window that
// can follow another request (RetargetableScreen) is pointed at it.
QString instanceKey(const Dispatch& d) {
    return d.screen;
}

// Finds the control by object name at any depth below the screen. A name that is not found is
// skipped silently, so a renamed control loses its step without any message.
void applyControlStep(QWidget* screen, const Step& s) {
    QWidget* c = screen->findChild<QWidget*>(s.name);
    if (!c) return;
    switch (s.kind) {
        case Step::SetControlText:
            // Line edits are set directly; other widgets get their "text" property. Where a class
            // declares no such property, Qt stores the value as a dynamic one and the display does
            // not change.
            if (auto* e = qobject_cast<QLineEdit*>(c))
                e->setText(s.value.toString());
            else
                c->setProperty("text", s.value);
            break;
        case Step::HideControl:
            c->hide();
            break;
        case Step::SetControlTag:
            c->setProperty("tag", s.value);
            break;
        case Step::ClearSelection:
            // Index -1 leaves a combo box without a current item, while item views just drop their
            // selection.
            if (auto* box = qobject_cast<QComboBox*>(c))
                box->setCurrentIndex(-1);
            else if (auto* view = qobject_cast<QAbstractItemView*>(c))
                view->clearSelection();
            break;
        case Step::FocusControl:
            c->setFocus();
            break;
        default:
            break;
    }
}

// The method must be a slot or marked Q_INVOKABLE, because it is called by name through the
// meta-object. An invalid value means a call without arguments; a valid one is passed as an int,
// so the parameter has to be declared int. Qt reports a name or signature that does not match at
// run time, not when compiling.
void callMethod(QWidget* screen, const Step& s) {
    const QByteArray name = s.name.toLatin1();
    if (!s.value.isValid())
        QMetaObject::invokeMethod(screen, name.constData());
    else
        QMetaObject::invokeMethod(screen, name.constData(), Q_ARG(int, s.value.toInt()));
}

}  // namespace

// Leaves the focus alone if it is already inside the screen, then tries the widget that last had
// it, then the first usable tab stop. A window brought forward thus returns the user to the field
// left earlier.
void FocusScreen(QWidget* screen) {
    if (screen->isAncestorOf(QApplication::focusWidget())) return;
    if (QWidget* last = screen->focusWidget()) {
        last->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The focus chain is a ring through the whole top-level window, so widgets of other child
    // windows turn up in it and are filtered out. The walk ends when it comes back to the screen.
    // Hidden and disabled controls are passed over, as they could not take the focus.
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
        if (screen->isAncestorOf(w) && w->isEnabled() && w->isVisible() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    // With no usable control the screen itself is asked to take the focus, so it does not stay in
    // the window behind.
    screen->setFocus(Qt::OtherFocusReason);
}

// Being a child of the window, the dispatcher is deleted with it. It enters itself in the session
// so that other screens can open windows without knowing the main window; the session must
// therefore outlive it.
MenuDispatcher::MenuDispatcher(QMainWindow* window, QMdiArea* mdi, Session& session)
    : QObject(window), window_(window), mdi_(mdi), session_(session) {
    setObjectName(QStringLiteral("menuDispatcher"));
    registerScreen(QStringLiteral("frmFormSetting"),
                   [](Session& s, const ScreenArgs&) { return new frmFormSetting(s); });
    session_.screenOpener = this;
}

MenuDispatcher::~MenuDispatcher() {
    // Cleared only if it still points here, so a dispatcher that took over in the meantime stays
    // in place.
    if (session_.screenOpener == this) session_.screenOpener = nullptr;
}

// Registering a name again replaces the earlier factory; windows already open are not touched.
void MenuDispatcher::registerScreen(const QString& className, ScreenFactory factory) {
    factories_.insert(className, std::move(factory));
}

bool MenuDispatcher::isRegistered(const QString& className) const {
    return factories_.contains(className);
}

QStringList MenuDispatcher::registeredScreens() const {
    QStringList names = factories_.keys();
    // Sorted so that the result does not depend on the order of the container.
    names.sort();
    return names;
}

void MenuDispatcher::open(const QString& className) {
    Dispatch d;
    d.kind = ActionKind::OpenScreen;
    d.screen = className;
    d.steps = {Step{Step::Show, {}, {}}};
    openScreen(d);
}

// Translates a request into the steps a menu entry would have. Show comes last because argsOf
// stops reading there. A request with one member, document 7 and a caption becomes SetMember,
// SetDocId, SetCaption, Show.
void MenuDispatcher::showScreen(const ScreenRequest& request) {
    Dispatch d;
    d.kind = ActionKind::OpenScreen;
    d.screen = request.screen;
    d.instance = request.newInstance ? Instance::New : Instance::Single;
    for (auto it = request.members.cbegin(); it != request.members.cend(); ++it)
        d.steps << Step{Step::SetMember, it.key(), it.value()};
    // Document 0 means no kind was given, and openScreen then passes 0 on. For the caption the
    // test is for null, not empty: an empty but non-null text does replace the title.
    if (request.docId != 0) d.steps << Step{Step::SetDocId, {}, request.docId};
    if (!request.caption.isNull()) d.steps << Step{Step::SetCaption, {}, request.caption};
    d.steps << Step{Step::Show, {}, {}};
    openScreen(d, request.drillTrnId);
}

void MenuDispatcher::registerCommand(const QString& command, std::function<void()> run) {
    commands_.insert(command, std::move(run));
}

void MenuDispatcher::runCommand(const QString& command) {
    if (commands_.contains(command))
        commands_.value(command)();
    else
        notAvailable();
}

// Meant to run once per window: a second call would add every menu again. The table must list a
// parent before its children, because parents are looked up among the menus made so far; an entry
// whose parent is not found lands on the menu bar.
void MenuDispatcher::build() {
    QMenuBar* bar = window_->menuBar();
    QHash<QString, QMenu*> menus;
    for (const menu::MenuEntry& e : menu::menuTree()) {
        QMenu* parent = menus.value(e.parent);
        switch (e.kind) {
            case EntryKind::TopMenu:
            case EntryKind::SubMenu:
            case EntryKind::WindowList: {
                QMenu* m = parent ? parent->addMenu(e.caption) : bar->addMenu(e.caption);
                m->setObjectName(e.name);
                // The menu's action carries the same name as the menu and is stored with the
                // items, so a whole menu can be found and disabled or hidden like a single item.
                m->menuAction()->setObjectName(e.name);
                menus.insert(e.name, m);
                actions_.insert(e.name, m->menuAction());
                if (e.kind == EntryKind::WindowList) {
                    windowMenu_ = m;
                    // Kept filled as windows come and go (an empty menu may
                    // not open at all), and refreshed as it opens. Queued: a
                    // choice from the list itself activates a window, and its
                    // action must outlive its own signal.
                    connect(m, &QMenu::aboutToShow, this, &MenuDispatcher::fillWindowMenu);
                    connect(mdi_, &QMdiArea::subWindowActivated, this,
                            &MenuDispatcher::fillWindowMenu, Qt::QueuedConnection);
                }
                break;
            }
            case EntryKind::Separator:
                // A separator without a known parent is dropped rather than put on the menu bar.
                if (parent) parent->addSeparator();
                break;
            case EntryKind::Item: {
                QAction* a = parent ? parent->addAction(e.caption) : bar->addAction(e.caption);
                a->setObjectName(e.name);
                if (!e.shortcut.isEmpty()) a->setShortcut(QKeySequence(e.shortcut));
                // The lambda outlives this loop, so it keeps its own copy of the name and finds
                // the entry again on each click. The toolbar buttons below do the same with their
                // index.
                const QString name = e.name;
                connect(a, &QAction::triggered, this, [this, name] { trigger(name); });
                actions_.insert(e.name, a);
                break;
            }
        }
    }
    toolbar_ = window_->addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(menu::kToolbarName);
    for (const menu::ToolbarButton& b : menu::toolbarButtons()) {
        QAction* a = toolbar_->addAction(b.text);
        a->setObjectName(b.name);
        a->setToolTip(b.text);
        const int index = b.index;
        connect(a, &QAction::triggered, this, [this, index] { triggerToolbar(index); });
    }
}

// Returns null for a name that build() did not add, so callers have to check.
QAction* MenuDispatcher::action(const QString& itemName) const {
    return actions_.value(itemName);
}

QAction* MenuDispatcher::toolbarAction(int index) const {
    // There is no toolbar before build() has run.
    if (!toolbar_) return nullptr;
    for (const menu::ToolbarButton& b : menu::toolbarButtons())
        if (b.index == index) return toolbar_->findChild<QAction*>(b.name);
    return nullptr;
}

// Names of menus and separators, and names not in the table, do nothing.
void MenuDispatcher::trigger(const QString& itemName) {
    const menu::MenuEntry* e = menu::findEntry(itemName);
    if (e && e->kind == EntryKind::Item) run(e->dispatch);
}

void MenuDispatcher::triggerToolbar(int index) {
    // Every toolbar button needs a selected company, so this is checked once here, before the
    // button is looked up. Menu items do not pass through this check.
    if (session_.intSelNewId == 0) {
        appPrompter().message(menu::kSelectCompanyFirstMessage, menu::kSelectCompanyFirstTitle,
                              MsgIcon::Information);
        return;
    }
    for (const menu::ToolbarButton& b : menu::toolbarButtons())
        if (b.index == index) run(b.dispatch);
}

// Recognises the missing entry form by comparing the report's text with
// entryFormNotDefinedMessage(), so both must come from the same source. That branch bypasses
// st.show, which is why it shows the notes itself, ahead of the offer.
void MenuDispatcher::tellEntryForm(const WriteResult& st) {
    // No entry screen chosen yet: the message offers the window to choose it in.
    if (st.report && st.report->text == entryFormNotDefinedMessage()) {
        for (const UserMessage& m : st.notes) m.showOn(appPrompter());
        offerSetupPlace(session_, appPrompter(), *st.report, setup::entryFormSetting());
        return;
    }
    st.show(appPrompter());
}

// The form's name is looked up for the menu key at each click, so a changed setting takes effect
// at the next one. Without a name the function ends here, the reading helper having been given
// tellEntryForm to report with.
void MenuDispatcher::ShowForms(const QString& menuKey) {
    const std::optional<QString> formName =
        readAndTell([&](WriteResult& st) { return menu::LookUpEntryForm(session_, menuKey, st); },
                    [this](const WriteResult& st) { tellEntryForm(st); });
    if (!formName) return;
    const std::optional<Dispatch> d = menu::entryFormDispatch(*formName);
    // A screen the catalogue offers but this system does not have: say so
    // rather than let the click do nothing.
    if (!d) {
        notAvailable();
        return;
    }
    openScreen(*d);
}

void MenuDispatcher::run(const Dispatch& d) {
    switch (d.kind) {
        case ActionKind::OpenScreen:
            openScreen(d);
            break;
        case ActionKind::ShowForms:
            ShowForms(d.menuKey);
            break;
        case ActionKind::Command:
            runCommand(d.command);
            break;
        case ActionKind::None:
            break;
    }
}

void MenuDispatcher::notAvailable() {
    appPrompter().message(menu::kScreenNotAvailableMessage, kTitleInformative,
                          MsgIcon::Information);
}

// Works in three stages: settle the document kind, find or make the screen, then apply the steps
// in their order. Steps before Show reach a new screen while it has no frame yet; steps after it
// act on the visible window.
void MenuDispatcher::openScreen(const Dispatch& d, long long drillTrnId) {
    if (!isRegistered(d.screen)) {
        notAvailable();
        return;
    }
    // The kinds are known before the screen is made: the screen reads them as it loads.
    int docId = 0;
    for (const Step& s : d.steps) {
        if (s.kind == Step::SetDocId) docId = s.value.toInt();
        // This kind has to be read from the settings through cnSet. If several steps give a kind,
        // the last one counts.
        if (s.kind == Step::SetSalesDocId)
            docId = readAndTell(
                [&](WriteResult& st) {
                    return GetSalesDocId(session_, session_.cnSet, QStringLiteral("mnuSal1"), st);
                },
                [this](const WriteResult& st) { tellEntryForm(st); });
    }
    const QString key = instanceKey(d);
    // A request for a new instance neither looks in single_ nor is stored there, so each one gets
    // its own window. For the others the weak pointer yields null once the frame has been
    // destroyed.
    QMdiSubWindow* sub = d.instance == Instance::Single ? single_.value(key).data() : nullptr;
    // A frame can briefly outlive its screen. It then holds no widget, and the request is treated
    // as a first opening.
    QWidget* screen = sub ? sub->widget() : nullptr;
    ScreenArgs args = argsOf(d);
    args.drillTrnId = drillTrnId;
    args.docId = docId;
    if (!screen) {
        // Forgets such an empty frame, so that Show makes a new one instead of activating it.
        sub = nullptr;
        screen = factories_.value(d.screen)(session_, args);
        // A factory may decline by returning null, as the password screen does after telling the
        // user why; nothing more is said here.
        if (!screen) return;
        // Closing the screen must destroy it, since the frame's clean-up further down waits for
        // the destroyed signal.
        screen->setAttribute(Qt::WA_DeleteOnClose);
    } else if (auto* open = dynamic_cast<RetargetableScreen*>(screen)) {
        // An open screen is pointed at the new request before the steps run, so the members and
        // caption set below come on top of it.
        open->retarget(args);
    }
    for (const Step& s : d.steps) {
        switch (s.kind) {
            case Step::SetDocId:
            // Both were settled before the screen was made and reached it in args.
            case Step::SetSalesDocId:
                break;
            case Step::SetMember:
                // Runs the setter if the screen declares this property; otherwise Qt keeps the
                // value as a dynamic property that the screen can read.
                screen->setProperty(s.name.toLatin1().constData(), s.value);
                break;
            case Step::SetCaption:
                screen->setWindowTitle(s.value.toString());
                // A window already open has its frame title set as well. On a first opening there
                // is no frame yet at this point.
                if (sub) sub->setWindowTitle(s.value.toString());
                break;
            case Step::CallMethod:
                callMethod(screen, s);
                break;
            case Step::Show:
                if (!sub) {
                    sub = kit::addToArea(mdi_, screen);
                    // A screen that closes itself leaves no empty frame behind
                    // (which would also hold up the log-out).
                    QPointer<QMdiSubWindow> frame(sub);
                    // Queued, so the frame is closed after the screen's destruction has finished.
                    // By then the frame may be gone too, hence the weak pointer. With the
                    // dispatcher as context, nothing runs once the dispatcher is deleted.
                    connect(
                        screen, &QObject::destroyed, this,
                        [frame] {
                            if (frame) frame->close();
                        },
                        Qt::QueuedConnection);
                    if (d.instance == Instance::Single) single_.insert(key, sub);
                } else {
                    // Activating a minimised window would leave it minimised, so it is restored
                    // first.
                    if (sub->isMinimized()) sub->showNormal();
                    mdi_->setActiveSubWindow(sub);
                }
                // Runs within Show, so a FocusControl step placed after Show has the last word on
                // the focus.
                FocusScreen(screen);
                break;
            default:
                applyControlStep(screen, s);
                break;
        }
    }
}

// Gives null if the item does not open a fixed screen, including the ShowForms items, or if its
// window is not open.
QMdiSubWindow* MenuDispatcher::openWindowOf(const QString& itemName) const {
    const menu::MenuEntry* e = menu::findEntry(itemName);
    if (!e || e->dispatch.kind != ActionKind::OpenScreen) return nullptr;
    return single_.value(instanceKey(e->dispatch)).data();
}

// Tests whether a factory or command is registered, without running anything. An entry with no
// action counts as runnable, so it is not reported as missing.
bool MenuDispatcher::canRun(const Dispatch& d) const {
    switch (d.kind) {
        case ActionKind::OpenScreen:
            return isRegistered(d.screen);
        case ActionKind::Command:
            return commands_.contains(d.command);
        case ActionKind::ShowForms:
            for (const QString& s : entryFormScreens())
                if (!isRegistered(s)) return false;
            return true;
        case ActionKind::None:
            return true;
    }
    return true;
}

// Lists what would end in the "not available" message, for checking the registrations against the
// tables. An item mnuA whose screen frmB has no factory appears as "mnuA (frmB)".
QStringList MenuDispatcher::unregisteredItems() const {
    QStringList out;
    for (const menu::MenuEntry& e : menu::menuTree()) {
        if (e.kind != EntryKind::Item || canRun(e.dispatch)) continue;
        const Dispatch& d = e.dispatch;
        const QString what = d.kind == ActionKind::OpenScreen ? d.screen
                             : d.kind == ActionKind::Command
                                 ? d.command
                                 : QStringLiteral("ShowForms ") + d.menuKey;
        out << e.name + QStringLiteral(" (") + what + QLatin1Char(')');
    }
    for (const menu::ToolbarButton& b : menu::toolbarButtons())
        if (!canRun(b.dispatch))
            out << QStringLiteral("Toolbar1 button %1 (%2)").arg(b.index).arg(b.text);
    return out;
}

// Rebuilds the list from scratch. Clearing the menu deletes its old actions, so this must not run
// while one of them is still emitting triggered.
void MenuDispatcher::fillWindowMenu() {
    windowMenu_->clear();
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    for (int i = 0; i < windows.size(); ++i) {
        QPointer<QMdiSubWindow> w = windows[i];
        QString title = w->windowTitle();
        // A single ampersand would be taken as the mark of a shortcut letter, so "A & B" is passed
        // on as "A && B" to show correctly.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number is the shortcut key: the first window reads "&1 Title". From the tenth on the
        // marked digit is again the first one, so 10 shares the key 1. The title is inserted last,
        // so a percent sign in it is not taken for a placeholder.
        QAction* a = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        a->setCheckable(true);
        a->setChecked(w == mdi_->currentSubWindow());
        // The window may be closed between filling the list and the click, so the lambda holds a
        // weak pointer and does nothing if it is null.
        connect(a, &QAction::triggered, this, [this, w] {
            if (!w) return;
            if (w->isMinimized()) w->showNormal();
            mdi_->setActiveSubWindow(w);
            if (w->widget()) FocusScreen(w->widget());
        });
    }
}

}  // namespace hal

#include "moc_menu_screen.cpp"
