// How a routine below the shell opens a screen of another subsystem by its
// class name (the ledger opening the voucher behind a line): the main
// window's dispatcher carries the request out, with the same member, caption
// and instance steps as a menu item, and says so when the screen is not
// built in this version.
#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace hal {

class Session;

struct ScreenRequest {
    QString screen;            // class name
    bool newInstance = false;  // a new window each time, else the one shared window
    QVariantMap members;       // public members set before the screen shows
    QString caption;           // window caption; a null text sets none
    long long drillTrnId = 0;  // the saved document a new window shows as it loads
    int docId = 0;             // the document kind the screen opens for (0: none)
};

class ScreenOpener {
  public:
    virtual ~ScreenOpener() = default;
    // Makes and shows the screen, or brings its open shared window forward.
    // The screen loads (and reads the session's request parameters) before
    // this returns.
    virtual void showScreen(const ScreenRequest& request) = 0;
};

// What the item sets before the screen shows.
struct ScreenArgs {
    QString caption;           // null when the item sets none
    QVariantMap members;       // public members by name ("intDecide", "intLocDocId", ...)
    long long drillTrnId = 0;  // the saved document to show as it loads (a ledger's drill-down)
    int docId = 0;             // the document kind the item opens the screen for
};
using ScreenFactory = std::function<QWidget*(Session&, const ScreenArgs&)>;

// A shared window that a later request may point elsewhere while it stays
// open (a register given another document kind, the drill-down given another
// account): the opener hands it the request before the window comes forward.
// A shared window that is not one keeps what it loaded with; the request's
// members and caption still reach it.
class RetargetableScreen {
  public:
    virtual ~RetargetableScreen() = default;
    virtual void retarget(const ScreenArgs& args) = 0;
};

// Where a subsystem's screens register their factories by class name, so
// that the menu and the openers above can make them; the main window's
// dispatcher is the one registry.
class ScreenRegistry : public ScreenOpener {
  public:
    virtual void registerScreen(const QString& className, ScreenFactory factory) = 0;
};

// Registers a screen that is made from the session alone.
template <class Screen>
void registerSessionScreen(ScreenRegistry& registry, const char* className) {
    registry.registerScreen(
        QString::fromLatin1(className),
        [](Session& s, const ScreenArgs&) -> QWidget* { return new Screen(s); });
}

// Registers a screen that opens for the document kind its item or request gives.
template <class Screen>
void registerKindScreen(ScreenRegistry& registry, const char* className) {
    registry.registerScreen(
        QString::fromLatin1(className),
        [](Session& s, const ScreenArgs& a) -> QWidget* { return new Screen(s, a.docId); });
}

}  // namespace hal
