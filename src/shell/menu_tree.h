// The main window's menu tree and toolbar as data: every menu, sub-menu,
// separator and item with its name, caption and place, and for each item what
// a click does. The screens' side of the dispatch (menu_screen.h) builds the
// menus from this table and carries the clicks out; nothing here needs Widgets.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/common_messages.h"
#include "core/setup_places.h"

namespace hal {

class Prompter;
class Session;
struct WriteResult;

namespace menu {

// One thing a click does, in the order the item does it. Context steps change
// the session; screen steps act on the screen the item opens (made when the
// first screen step runs).
struct Step {
    enum Kind {
        SetDocId,        // the screen opens for the document kind value
        SetSalesDocId,   // the screen opens for the kind of the sales screen chosen for "mnuSal1"
        SetMember,       // the screen's public member `name` = value
        SetCaption,      // the screen's window caption = value
        CallMethod,      // the screen's public method `name`(value)
        Show,            // the screen shows (a single-instance screen already open comes forward)
        SetControlText,  // the first control named `name` gets the text value
        HideControl,     // the control `name` is hidden
        SetControlTag,   // the control `name` gets the tag value
        ClearSelection,  // the list or combo `name` loses its selection
        FocusControl,    // the focus goes to the control `name`
    };
    Kind kind;
    QString name;
    QVariant value;
};

enum class ActionKind {
    None,        // top menus, sub-menus, separators, the window list
    OpenScreen,  // shows a screen
    ShowForms,   // the entry screen the company chose for a menu key
    Command,     // a command of the main window itself (log in, log out, select company, exit)
};

// Whether a click reuses the one open window of the screen or makes another.
enum class Instance { Single, New };

struct Dispatch {
    ActionKind kind = ActionKind::None;
    QString screen;  // the screen's class name
    Instance instance = Instance::Single;
    QList<Step> steps;
    QString menuKey;  // ShowForms: "mnuSal1", "mnuPur1", "mnuPurOrd1"
    QString command;  // Command: "LogIn", "LogOut", "SelectCompany", "Exit"

    // The document kind the item sets (the first SetDocId step), if any.
    std::optional<int> docId() const;
    bool setsSalesDocId() const;
    // The window caption the item sets, or a null text.
    QString caption() const;
    // The value of member `name` set before the screen shows, or an invalid value.
    QVariant memberBeforeShow(const QString& name) const;
};

enum class EntryKind { TopMenu, SubMenu, Separator, Item, WindowList };

struct MenuEntry {
    EntryKind kind = EntryKind::Item;
    QString name;      // empty for separators
    QString parent;    // empty for what stands on the menu bar
    QString caption;   // as stored: "&" marks the access key, "&&" shows one "&"
    QString shortcut;  // "Ctrl+I", or empty
    int position = 0;  // 0-based place among the entries of the same parent
    Dispatch dispatch;
};

// The whole tree in menu order: each menu comes before its entries.
const QList<MenuEntry>& menuTree();
// The entry of that name, or nullptr (separators have no name).
const MenuEntry* findEntry(const QString& name);
// The entries under a parent in their order ("" gives the menu bar).
QList<const MenuEntry*> childrenOf(const QString& parent);

// The rights name of the toolbar as a whole.
inline const QString kToolbarName = QStringLiteral("Toolbar1");

struct ToolbarButton {
    int index = 0;  // 1 to 7
    QString name;   // objectName of its action: no rights of its own, the toolbar has them
    QString text;
    Dispatch dispatch;
    // The menu items that open the same screen: a user who may use one of
    // them may use the button, whether or not he holds the toolbar's right.
    QStringList menuItems;
};
const QList<ToolbarButton>& toolbarButtons();

// --- entry screens chosen per company (FormDef)

inline const QString kEntryFormNotDefinedMessage = entryFormNotDefinedMessage();
inline const QString kSelectCompanyFirstMessage =
    QStringLiteral("Please select the company then proceed.");
inline const QString kSelectCompanyFirstTitle = QStringLiteral("Informative message.");
using hal::kScreenNotAvailableMessage;

// The FormName stored for the menu key of the selected company and year
// (session.cnSet). Without a row st fails with the "not defined" message;
// after a failing read, with the library's internal-error message; both give
// nothing.
std::optional<QString> LookUpEntryForm(Session& session, const QString& menuKey, WriteResult& st);

// What ShowForms opens for a stored FormName; nothing for a screen this
// system cannot open.
std::optional<Dispatch> entryFormDispatch(const QString& formName);

}  // namespace menu
}  // namespace hal
