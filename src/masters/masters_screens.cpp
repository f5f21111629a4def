#include "masters/masters_screens.h"

#include "masters/master_reports_screen.h"
#include "masters/product_parts_screen.h"
#include "masters/product_tree_screen.h"
#include "masters/small_masters_screen.h"

namespace hal {

QList<std::pair<QString, MasterScreenMaker>> masterScreenMakers() {
    auto list = [](SmallMaster m) {
        return [m](Session& s) -> QWidget* { return new MasterListScreen(s, m); };
    };
    auto report = [](MasterReport r) {
        return [r](Session& s) -> QWidget* { return new MasterReportScreen(s, r); };
    };
    return {
        {QStringLiteral("FrmProductMaster"),
         [](Session& s) -> QWidget* { return new FrmProductMaster(s); }},
        {QStringLiteral("frmPrdCap"), [](Session& s) -> QWidget* { return new frmPrdCap(s); }},
        {QStringLiteral("frmPrdMst"), [](Session& s) -> QWidget* { return new frmPrdMst(s); }},
        {QStringLiteral("frmFldMaster"), list(SmallMaster::Field)},
        {QStringLiteral("frmUnitMaster"), list(SmallMaster::Unit)},
        {QStringLiteral("frmPackMaster"), list(SmallMaster::Pack)},
        {QStringLiteral("frmTermMaster"), list(SmallMaster::Term)},
        {QStringLiteral("RptPrdMst"), report(MasterReport::Product)},
        {QStringLiteral("RptUnitMst"), report(MasterReport::Unit)},
        {QStringLiteral("RptPackMst"), report(MasterReport::Pack)},
        {QStringLiteral("RptTermMst"), report(MasterReport::Term)},
    };
}

}  // namespace hal
