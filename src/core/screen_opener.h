// How a routine below the shell opens a screen of another subsystem by its
// class name (the ledger opening the voucher behind a line): the main
// window's dispatcher carries the request out, with the same member, caption
// and instance steps as a menu item, and says so when the screen is not
// built in this version.
#pragma once

#include <QString>
#include <QVariantMap>

namespace hal {

struct ScreenRequest {
    QString screen;            // class name
    bool newInstance = false;  // a new window each time, else the one shared window
    QVariantMap members;       // public members set before the screen shows
    QString caption;           // window caption; a null text sets none
};

class ScreenOpener {
  public:
    virtual ~ScreenOpener() = default;
    // Makes and shows the screen, or brings its open shared window forward.
    // The screen loads (and reads the session's request parameters) before
    // this returns.
    virtual void showScreen(const ScreenRequest& request) = 0;
};

}  // namespace hal
