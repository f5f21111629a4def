// The excise windows the menus and the excise options window open, by
// screen class name.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "excise/excise_report_kinds_screen.h"

class QWidget;

namespace hal {

class Session;

using ExciseScreenMaker = std::function<QWidget*(Session&)>;

// frmExOptions, FrmTR6Chl, frmExDbEn, FrmExOpBal, FrmExLedger, RptCENVAT,
// RptPLA, RptER1, frmPrtyWEx and the reel and CT-3 reports.
QList<std::pair<QString, ExciseScreenMaker>> exciseScreenMakers();

template <class Dispatcher>
void registerExciseScreens(Dispatcher& dispatcher) {
    registerExciseReportKinds();
    for (const auto& [name, make] : exciseScreenMakers())
        dispatcher.registerScreen(name, [make](Session& s, const auto&) { return make(s); });
}

}  // namespace hal
