// The material link windows the menus open, by screen class name.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

namespace hal {

class Session;

using LinkScreenMaker = std::function<QWidget*(Session&)>;

// frmLinkDef, frmPenRpts and the report windows it opens.
QList<std::pair<QString, LinkScreenMaker>> linkScreenMakers();

// Adds the link report windows to the table of report windows
// (link_reports_screen.h).
void registerLinkReportKinds();

template <class Dispatcher>
void registerLinkScreens(Dispatcher& dispatcher) {
    registerLinkReportKinds();
    for (const auto& [name, make] : linkScreenMakers())
        dispatcher.registerScreen(name, [make](Session& s, const auto&) { return make(s); });
}

}  // namespace hal
