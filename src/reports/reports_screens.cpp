/*
 * Fills the screen registry with one factory per report window, each under the form name by which
 * it is opened. registerReportScreens is the way in: it sets up the stock report kinds, runs the
 * four group helpers and adds a few reports itself. Windows that need nothing special go through
 * registerSessionScreen or registerKindScreen. A lambda stands where a window also needs a value
 * from the request, a fixed choice or the state of another window, and it builds its window when
 * it is called, not at registration.
 */
#include "reports/reports_screens.h"

#include "core/screen_opener.h"
#include "reports/account_tally_screen.h"
#include "reports/bank_stock_screen.h"
#include "reports/bill_outstanding_screen.h"
#include "reports/bom_report_screen.h"
#include "reports/consumption_screen.h"
#include "reports/daily_stock_screen.h"
#include "reports/definition_prints_screen.h"
#include "reports/document_register_screen.h"
#include "reports/final_accounts_screen.h"
#include "reports/job_work_recon_screen.h"
#include "reports/material_recon_screen.h"
#include "reports/material_requirement_screen.h"
#include "reports/product_register_screen.h"
#include "reports/production_report_screen.h"
#include "reports/register_families_screen.h"
#include "reports/report_kinds_screen.h"
#include "reports/stock_ledger_screen.h"
#include "reports/stock_ledger_select_screen.h"
#include "reports/stock_movement_screen.h"
#include "reports/stock_movement_select_screen.h"
#include "reports/stock_position_screen.h"
#include "reports/stock_value_screen.h"
#include "reports/trial_balance_screen.h"

namespace hal {

namespace {

// The stock movement, position and value reports, the final accounts and
// the bill-wise reports.
void registerStockAndAccountReports(ScreenRegistry& registry) {
    // The key is plain text beside the class, and the compiler does not check that the two agree.
    // A changed key breaks whoever opens the report by that name, even though the code still
    // builds.
    registerSessionScreen<rptStkMntTree>(registry, "rptStkMntTree");
    registerSessionScreen<RptStkPosTree>(registry, "RptStkPosTree");
    registerSessionScreen<rptBnkStkSt>(registry, "rptBnkStkSt");
    // One window class serves four reports, each under the name StockValueFormName gives it. The
    // report is captured by value because the loop variable is gone by the time the factory runs.
    for (StockValueReport report : {StockValueReport::Valuation, StockValueReport::FastMoving,
                                    StockValueReport::SlowMoving, StockValueReport::NonMoving})
        registry.registerScreen(StockValueFormName(report),
                                [report](Session& s, const ScreenArgs&) -> QWidget* {
                                    return new StockValueWindow(s, report);
                                });
    registerSessionScreen<rptTotBal>(registry, "rptTotBal");
    // The schedule takes the group the menu item gives as it loads.
    registry.registerScreen(
        QStringLiteral("RptSchedule"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            // A request without lngActGrpId gives an empty variant, which toLongLong turns into
            // group 0.
            return new RptSchedule(s, a.members.value(QStringLiteral("lngActGrpId")).toLongLong());
        });
    registerSessionScreen<RptPNL>(registry, "RptPNL");
    registerSessionScreen<RptBS>(registry, "RptBS");
    // The drill-down opens on what its request names (the list views' rows).
    registry.registerScreen(QStringLiteral("frmActTally"),
                            [](Session& s, const ScreenArgs& a) -> QWidget* {
                                auto* tally = new frmActTally(s);
                                // The request is applied after construction and before the window
                                // is handed back, so the caller gets a tally that already points
                                // at its target.
                                tally->retarget(a);
                                return tally;
                            });
    registerSessionScreen<frmBillWOpts>(registry, "frmBillWOpts");
    registerSessionScreen<rptBWOST>(registry, "rptBWOST");
    registerSessionScreen<rptBWOSTGrp>(registry, "rptBWOSTGrp");
    registerSessionScreen<rptBWAgin>(registry, "rptBWAgin");
    registerSessionScreen<RptRmndLtr>(registry, "RptRmndLtr");
}

// The stock ledgers with their selections over the product tree, their
// ledger list and the reconciliation summary.
void registerStockLedgerScreens(ScreenRegistry& registry) {
    registerSessionScreen<RptStockLedger>(registry, "RptStockLedger");
    registerSessionScreen<RptStkLdgrTree>(registry, "RptStkLdgrTree");
    registerSessionScreen<RptStkLdgParty>(registry, "RptStkLdgParty");
    registerSessionScreen<rptStkMntDtPrd>(registry, "rptStkMntDtPrd");
    registerSessionScreen<RptDailyStock>(registry, "RptDailyStock");
    // No menu item opens the selections, the ledger list and the summary.
    // The request gives intDecide (1, 2: the reconciliation's selection) and
    // intDocId (the selection the ledger list reads: 3, 2 or 1).
    registry.registerScreen(
        QStringLiteral("RptStkLdgTreeSel"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            // The same class serves this form and RptStkLdgrTreePrd, and the second argument tells
            // them apart. A member the request leaves out is read as 0.
            return new RptStkLdgTreeSel(s, false,
                                        a.members.value(QStringLiteral("intDecide"), 0).toInt(),
                                        a.members.value(QStringLiteral("intDocId"), 0).toInt());
        });
    registry.registerScreen(
        QStringLiteral("RptStkLdgrTreePrd"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            // This form passes 0 in place of intDecide whatever the request holds; intDocId is the
            // one member it reads.
            return new RptStkLdgTreeSel(s, true, 0,
                                        a.members.value(QStringLiteral("intDocId"), 0).toInt());
        });
    registry.registerScreen(
        QStringLiteral("LVWStkLdg"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            // LedgerListParent is asked when the list opens, so the id is matched to its selection
            // at that moment and not when the screens are registered.
            return new LVWStkLdg(
                s, LedgerListParent(a.members.value(QStringLiteral("intDocId"), 0).toInt()));
        });
    registry.registerScreen(
        QStringLiteral("LvwStkMntNew"), [](Session& s, const ScreenArgs&) -> QWidget* {
            // The summary reads selection 3 whatever the request says. The cast gives null both
            // when there is no such window and when it is of another class; the summary then opens
            // with an empty selection and no products.
            const auto* selection = qobject_cast<const RptStkLdgTreeSel*>(LedgerListParent(3));
            if (!selection) return new LvwStkMntNew(s, ReconSelection{}, {});
            auto* list =
                new LvwStkMntNew(s, selection->reconSelection(), selection->tickedProducts());
            // The parent is set after construction, so the constructor cannot rely on it; what it
            // needs from the selection comes in as arguments.
            list->frmParent = selection;
            return list;
        });
    registerSessionScreen<rptStkMntTreeSel>(registry, "rptStkMntTreeSel");
}

// The production reports: the job-work reconciliation, process-out (1) or
// process-in (2), production, its variance and the material requirement.
void registerProductionReportScreens(ScreenRegistry& registry) {
    registry.registerScreen(
        QStringLiteral("frmRecon"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            // Without intDecide the window opens as 1, the process-out reconciliation.
            return new frmRecon(s, a.members.value(QStringLiteral("intDecide"), 1).toInt());
        });
    registerSessionScreen<RptPrdn>(registry, "RptPrdn");
    registerSessionScreen<RptMtrlRqmt>(registry, "RptMtrlRqmt");
    registry.registerScreen(
        QStringLiteral("RptPrdVar"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            // "Prdn" applies only when the request has no strDecide at all; a member that is
            // present but empty is passed on as an empty text.
            return new RptPrdVar(
                s, a.members.value(QStringLiteral("strDecide"), QStringLiteral("Prdn")).toString());
        });
    registerSessionScreen<RptCons>(registry, "RptCons");
    registerSessionScreen<RptBOMRpts>(registry, "RptBOMRpts");
    registerSessionScreen<RptBOMRMWise>(registry, "RptBOMRMWise");
    registerKindScreen<RptIsuRecProdBom>(registry, "RptIsuRecProdBom");
}

// The registers of documents, the sales register and the sales commercial
// reports menu.
void registerRegisterScreens(ScreenRegistry& registry) {
    registerKindScreen<RptVOKDatewise>(registry, "RptVOKDatewise");
    registerKindScreen<RptVOKPrtyWse>(registry, "RptVOKPrtyWse");
    registerKindScreen<RptVOKPrdWse>(registry, "RptVOKPrdWse");
    registerKindScreen<RptVOKSummary>(registry, "RptVOKSummary");
    registerKindScreen<RptVOKPrtyPrdWse>(registry, "RptVOKPrtyPrdWse");
    // RptRegRpts and frmSalComRpt are the two windows of this group that go through
    // registerSessionScreen; the others use registerKindScreen. A new entry has to take the helper
    // that fits its class's constructor.
    registerSessionScreen<RptRegRpts>(registry, "RptRegRpts");
    registerSessionScreen<frmSalComRpt>(registry, "frmSalComRpt");
    registerKindScreen<RptRejDatewise>(registry, "RptRejDatewise");
    registerKindScreen<RptRejPrtyWse>(registry, "RptRejPrtyWse");
    registerKindScreen<RptRejPrdWse>(registry, "RptRejPrdWse");
    registerKindScreen<RptRejPrtyPrdWse>(registry, "RptRejPrtyPrdWse");
    registerKindScreen<RptRejPrdPrtyWse>(registry, "RptRejPrdPrtyWse");
    registerKindScreen<RptRejSummary>(registry, "RptRejSummary");
    registerKindScreen<RptSODatewise>(registry, "RptSODatewise");
    registerKindScreen<RptSOPrtyWse>(registry, "RptSOPrtyWse");
    registerKindScreen<RptSOPrdWse>(registry, "RptSOPrdWse");
}

}  // namespace

void registerReportScreens(ScreenRegistry& registry) {
    // This call takes no registry: it prepares the report kinds themselves, before the first
    // screen is registered.
    registerStockReportKinds();
    registerStockAndAccountReports(registry);
    registerStockLedgerScreens(registry);
    registerProductionReportScreens(registry);
    registerRegisterScreens(registry);
    // Reports that no menu item opens: the dispatch and the main window's
    // openers reach them by form name.
    registerSessionScreen<rptMR>(registry, "rptMR");
    registerKindScreen<RptVOKPrdPrtyWse>(registry, "RptVOKPrdPrtyWse");
    registerKindScreen<RptVOKPrdGrpWse>(registry, "RptVOKPrdGrpWse");
    registerKindScreen<RptAutoIsue>(registry, "RptAutoIsue");
    registerKindScreen<RptSOA>(registry, "RptSOA");
}

}  // namespace hal
