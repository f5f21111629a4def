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

// frmLinkDef and frmPenRpts.
QList<std::pair<QString, LinkScreenMaker>> linkScreenMakers();

template <class Dispatcher>
void registerLinkScreens(Dispatcher& dispatcher) {
    for (const auto& [name, make] : linkScreenMakers())
        dispatcher.registerScreen(name, [make](Session& s, const auto&) { return make(s); });
}

}  // namespace hal
