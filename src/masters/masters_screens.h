// The product master windows the menu opens, by screen class name.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

namespace hal {

class Session;

using MasterScreenMaker = std::function<QWidget*(Session&)>;

// FrmProductMaster, frmPrdCap, frmPrdMst, frmFldMaster, frmUnitMaster,
// frmPackMaster, frmTermMaster, FrmQkStk, the report windows RptPrdMst,
// RptUnitMst, RptPackMst, RptTermMst, and the preferences (frmPrdSet) with
// their envelope settings.
QList<std::pair<QString, MasterScreenMaker>> masterScreenMakers();

// Gives the product tree its product window and product search (done by
// masterScreenMakers too).
void installProductWindows();

// Registers every product master window with the menu dispatcher
// (MenuDispatcher::registerScreen(name, factory)).
// Adds the master report windows to the table of report windows
// (master_reports_screen.h).
void registerMasterReportKinds();

template <class Dispatcher>
void registerMasterScreens(Dispatcher& dispatcher) {
    registerMasterReportKinds();
    for (const auto& [name, make] : masterScreenMakers())
        dispatcher.registerScreen(name, [make](Session& s, const auto&) { return make(s); });
}

}  // namespace hal
