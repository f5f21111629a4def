#include "app/program_screens.h"

#include "accounts/accounts_screens.h"
#include "admin/company_edit_screen.h"
#include "admin/update_database_screen.h"
#include "core/screen_opener.h"
#include "core/session.h"
#include "datamgmt/data_management_screen.h"
#include "datamgmt/recalc_screen.h"
#include "excise/excise_screens.h"
#include "inventory/bom_production_screen.h"
#include "inventory/challan_screen.h"
#include "inventory/dispatch_note_screen.h"
#include "inventory/goods_note_screen.h"
#include "inventory/opening_stock_screen.h"
#include "inventory/production_screen.h"
#include "inventory/stock_adjustment_screen.h"
#include "links/links_screens.h"
#include "masters/envelope_screen.h"
#include "masters/masters_screens.h"
#include "orders/order_picker_screen.h"
#include "orders/order_schedule_screen.h"
#include "orders/order_screen.h"
#include "orders/receipt_rates_screen.h"
#include "platform/prompter.h"
#include "printing/print_format_screen.h"
#include "printing/print_margin_screen.h"
#include "production/auto_entry_reprocess_screen.h"
#include "production/bom_screen.h"
#include "purchase/excise_voucher_screen.h"
#include "purchase/purchase_bill_picker_screen.h"
#include "purchase/purchase_screen.h"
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
#include "reports/stock_ledger_screen.h"
#include "reports/stock_ledger_select_screen.h"
#include "reports/stock_movement_screen.h"
#include "reports/stock_movement_select_screen.h"
#include "reports/stock_position_screen.h"
#include "reports/stock_value_screen.h"
#include "reports/trial_balance_screen.h"
#include "sales/excise_invoice_screen.h"
#include "sales/hundi_screen.h"
#include "sales/invoice_commands.h"
#include "sales/quotation_screen.h"
#include "sales/sales_invoice_screen.h"
#include "settings/settings_company_screen.h"
#include "settings/settings_document_screen.h"
#include "settings/settings_formdef_screen.h"
#include "settings/settings_wtrate_screen.h"
#include "shell/backup_restore_screen.h"
#include "shell/main_window_screen.h"
#include "shell/menu_screen.h"
#include "shell/users_screen.h"
#include "stock/rate_update_screen.h"
#include "stock/recalc_wtrate_screen.h"
#include "tax/eway_bill.h"
#include "tax/gst_reports_screen.h"
#include "tax/tax_register_screen.h"
#include "tax/tax_report_screen.h"
#include "tax/vat_computation_screen.h"
#include "transfer/merge_screen.h"
#include "vouchers/cash_deposit_screen.h"
#include "vouchers/payment_advice_screen.h"
#include "vouchers/renumber_screen.h"
#include "vouchers/voucher_screen.h"
#include "yearend/yearend_screens.h"

namespace hal {

namespace {

template <class Screen>
void add(MenuDispatcher& dispatcher, const char* name) {
    dispatcher.registerScreen(
        QString::fromLatin1(name),
        [](Session& s, const ScreenArgs&) -> QWidget* { return new Screen(s); });
}

// A screen opened for the document kind of its item or request.
template <class Screen>
void addKind(MenuDispatcher& dispatcher, const char* name) {
    dispatcher.registerScreen(
        QString::fromLatin1(name),
        [](Session& s, const ScreenArgs& a) -> QWidget* { return new Screen(s, a.docId); });
}

// A screen of the document kind of its item that shows the saved document a
// drill-down names as it loads.
template <class Screen>
void addShowing(MenuDispatcher& dispatcher, const char* name) {
    dispatcher.registerScreen(QString::fromLatin1(name),
                              [](Session& s, const ScreenArgs& a) -> QWidget* {
                                  auto* screen = new Screen(s, a.docId);
                                  if (a.drillTrnId > 0) screen->showDocument(a.drillTrnId);
                                  return screen;
                              });
}

// The main window's openers that no item calls: each sets the kind (when
// it has one), then the caption (when it has one), then shows the one
// window of the screen.
void registerSpareOpeners(MenuDispatcher& dispatcher) {
    struct Opener {
        const char* command;
        int kind;
        const char* screen;
        const char* caption;
    };
    static const Opener openers[] = {
        {"ShowUserMaster", 0, "frmUserMaster", nullptr},
        {"ShowGDNReturnable", 0, "frmGDNReturn", nullptr},
        {"ShowConsumptionRegister", 179, "RptVOKPrdGrpWse", nullptr},
        {"ShowVendorReturnPartyRegister", 166, "RptVOKPrtyWse",
         "GRN - Vendor Return - Party wise."},
        {"ShowResaleDispatchSummary", 131, "RptVOKSummary", "GDN Resales Report - Summary"},
    };
    for (const Opener& o : openers)
        dispatcher.registerCommand(QString::fromLatin1(o.command), [&dispatcher, o] {
            ScreenRequest r;
            r.screen = QString::fromLatin1(o.screen);
            r.docId = o.kind;
            if (o.caption) r.caption = QString::fromLatin1(o.caption);
            dispatcher.showScreen(r);
        });
}

}  // namespace

void registerProgramScreens(MDIHalc& /*window*/, MenuDispatcher& dispatcher) {
    dispatcher.registerScreen(QStringLiteral("frmPrdSet"),
                              [](Session& s, const ScreenArgs&) -> QWidget* {
                                  auto* screen = new settings::frmPrdSet(s);
                                  screen->openEnvelopeSettings = [&s, screen] {
                                      frmEvlopSet settings(s, appPrompter(), screen);
                                      settings.exec();
                                  };
                                  return screen;
                              });
    // The sales invoice of the kind the item gives; the ledger's drill-down
    // names the invoice to show.
    dispatcher.registerScreen(
        QStringLiteral("frmSales165"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            auto* screen =
                new frmSales165(s, a.members.value(QStringLiteral("intDecide"), 1).toInt());
            if (!a.caption.isNull()) screen->setWindowTitle(a.caption);
            const long long spId = a.members.value(QStringLiteral("Frm_lngTrnId")).toLongLong();
            if (spId > 0) screen->showSaved(spId);
            return screen;
        });
    // The purchase bill; the ledger's drill-down names the bill to show.
    dispatcher.registerScreen(
        QStringLiteral("frmPur170EX"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            auto* screen = new frmPur170EX(s);
            const long long spId = a.members.value(QStringLiteral("Frm_lngTrnId")).toLongLong();
            if (spId > 0) screen->showSaved(spId);
            return screen;
        });
    // The excise trading purchase voucher: a new window per click, of the
    // kind and caption the menu item gives.
    dispatcher.registerScreen(
        QStringLiteral("FrmPurchase"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            auto* screen = new FrmPurchase(s);
            screen->LocalDocId =
                a.members.value(QStringLiteral("LocalDocId"), purchase::kVoucherDocId).toInt();
            if (!a.caption.isNull()) screen->setWindowTitle(a.caption);
            return screen;
        });
    // The excise trading sales invoice: one window, brought forward.
    add<FrmSales>(dispatcher, "FrmSales");
    add<frmHundi>(dispatcher, "frmHundi");
    add<frmBOM>(dispatcher, "frmBOM");
    add<production::frmAutoEntRep>(dispatcher, "frmAutoEntRep");
    // Issue to and receive from production: a new window per click, of the
    // kind the item or button handed over.
    addShowing<production::frmIsuRecPdn>(dispatcher, "frmIsuRecPdn");
    addShowing<production::frmIsuPdnBOM>(dispatcher, "frmIsuPdnBOM");
    for (int kind : {kShortageKind, kExcessKind})
        dispatcher.registerScreen(stockAdjustmentKind(kind).formName,
                                  [kind](Session& s, const ScreenArgs&) -> QWidget* {
                                      return new FrmStockAdjustment(s, kind);
                                  });
    dispatcher.registerScreen(
        QStringLiteral("FrmOpStkVOK"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            return new FrmOpStkVOK(s, a.members.value(QStringLiteral("intDecide"), 1).toInt());
        });
    add<RptHundi>(dispatcher, "RptHundi");
    add<orders::frmSO>(dispatcher, "frmSO");
    add<orders::frmPO>(dispatcher, "frmPO");
    add<orders::frmSOSch>(dispatcher, "frmSOSch");
    add<orders::frmPOSch>(dispatcher, "frmPOSch");
    add<orders::FrmUpdateRateGRN>(dispatcher, "FrmUpdateRateGRN");
    // The order pickers by their form names; intDocId names the kind.
    for (const orders::PickerDesign& d : orders::pickerDesigns())
        dispatcher.registerScreen(
            d.formName, [picker = d.picker](Session& s, const ScreenArgs& a) -> QWidget* {
                return new orders::OrderPickerDialog(
                    s, picker, a.members.value(QStringLiteral("intDocId"), 1).toInt(),
                    appPrompter());
            });
    // A new quotation window on every click, on the kind the item gives.
    dispatcher.registerScreen(
        QStringLiteral("frmQuatation"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            auto* screen = new frmQuatation(s);
            screen->intLocalDocId =
                a.members.value(QStringLiteral("intLocalDocId"), sales::kQuotationKind).toInt();
            return screen;
        });
    // The voucher screens, each set by its kind; the ledger's drill-down
    // names the voucher to show.
    for (const vouchers::VoucherKind* kind : vouchers::voucherKinds())
        dispatcher.registerScreen(kind->screenName,
                                  [kind](Session& s, const ScreenArgs& a) -> QWidget* {
                                      return new VoucherScreen(s, *kind, a.drillTrnId);
                                  });
    for (const vouchers::VoucherKind* kind :
         {&vouchers::cashDepositKind(), &vouchers::cashWithdrawKind()})
        dispatcher.registerScreen(kind->screenName,
                                  [kind](Session& s, const ScreenArgs& a) -> QWidget* {
                                      return new CashVoucherScreen(s, *kind, a.drillTrnId);
                                  });
    add<FrmReNumVchr>(dispatcher, "FrmReNumVchr");
    // The payment advice: a new window per click, of the kind the item gives.
    dispatcher.registerScreen(
        QStringLiteral("FrmPayAdvVchr"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            auto* screen = new FrmPayAdvVchr(s);
            screen->intPubDocId = a.members.value(QStringLiteral("intPubDocId"), 68).toInt();
            return screen;
        });
    // The document settings open the party-wise excise definition.
    dispatcher.registerScreen(QStringLiteral("frmVOKDocSet"),
                              [](Session& s, const ScreenArgs&) -> QWidget* {
                                  auto* screen = new settings::frmVOKDocSet(s);
                                  screen->openPartyWiseExcise = [&s] {
                                      ScreenRequest r;
                                      r.screen = QStringLiteral("frmPrtyWEx");
                                      if (s.screenOpener) s.screenOpener->showScreen(r);
                                  };
                                  return screen;
                              });
    add<settings::frmWTDocSet>(dispatcher, "frmWTDocSet");
    add<settings::frmFormDef>(dispatcher, "frmFormDef");
    add<FrmPrnFrmt>(dispatcher, "frmPrnFrmt");
    add<FrmPrntFrmt>(dispatcher, "frmPrntFrmt");
    add<frmRecalWTR>(dispatcher, "frmRecalWTR");
    add<FrmRateUpdatVOK>(dispatcher, "FrmRateUpdatVOK");
    add<FrmRecalc>(dispatcher, "FrmRecalc");
    add<rptStkMntTree>(dispatcher, "rptStkMntTree");
    add<RptGST>(dispatcher, "RptGST");
    // The invoice's "JSON EWayBill" writes its file through the GST returns.
    sales::setEwayBillWriter(&gst::WriteEwayBill);
    add<rptTaxReportNew>(dispatcher, "rptTaxReportNew");
    add<frmOthRpt>(dispatcher, "frmOthRpt");
    // The register kind and side that the "Other Reports" button sets.
    dispatcher.registerScreen(
        QStringLiteral("RptTaxVOK"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            return new RptTaxVOK(s, a.members.value(QStringLiteral("intTaxRegKind"), 3).toInt(),
                                 a.members.value(QStringLiteral("SalOrPurSide"), 1).toInt(),
                                 a.members.value(QStringLiteral("ShowOrHid"), 2).toInt());
        });
    add<RptVatComputation>(dispatcher, "RptVatComputation");
    add<RptStkPosTree>(dispatcher, "RptStkPosTree");
    add<rptBnkStkSt>(dispatcher, "rptBnkStkSt");
    for (StockValueReport report : {StockValueReport::Valuation, StockValueReport::FastMoving,
                                    StockValueReport::SlowMoving, StockValueReport::NonMoving})
        dispatcher.registerScreen(StockValueFormName(report),
                                  [report](Session& s, const ScreenArgs&) -> QWidget* {
                                      return new StockValueWindow(s, report);
                                  });
    add<rptTotBal>(dispatcher, "rptTotBal");
    // The schedule takes the group the menu item gives as it loads.
    dispatcher.registerScreen(
        QStringLiteral("RptSchedule"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            return new RptSchedule(s, a.members.value(QStringLiteral("lngActGrpId")).toLongLong());
        });
    add<RptPNL>(dispatcher, "RptPNL");
    add<RptBS>(dispatcher, "RptBS");
    // The drill-down opens on what its request names (the list views' rows).
    dispatcher.registerScreen(QStringLiteral("frmActTally"),
                              [](Session& s, const ScreenArgs& a) -> QWidget* {
                                  auto* tally = new frmActTally(s);
                                  tally->retarget(a);
                                  return tally;
                              });
    add<frmBillWOpts>(dispatcher, "frmBillWOpts");
    add<rptBWOST>(dispatcher, "rptBWOST");
    add<rptBWOSTGrp>(dispatcher, "rptBWOSTGrp");
    add<rptBWAgin>(dispatcher, "rptBWAgin");
    add<RptRmndLtr>(dispatcher, "RptRmndLtr");
    add<RptStockLedger>(dispatcher, "RptStockLedger");
    add<RptStkLdgrTree>(dispatcher, "RptStkLdgrTree");
    add<RptStkLdgParty>(dispatcher, "RptStkLdgParty");
    add<rptStkMntDtPrd>(dispatcher, "rptStkMntDtPrd");
    add<RptDailyStock>(dispatcher, "RptDailyStock");
    // The stock ledger selections over the product tree, their ledger list
    // and the reconciliation summary: no menu item opens them. The request
    // gives intDecide (1, 2: the reconciliation's selection) and intDocId
    // (the selection the ledger list reads: 3, 2 or 1).
    dispatcher.registerScreen(
        QStringLiteral("RptStkLdgTreeSel"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            return new RptStkLdgTreeSel(s, false,
                                        a.members.value(QStringLiteral("intDecide"), 0).toInt(),
                                        a.members.value(QStringLiteral("intDocId"), 0).toInt());
        });
    dispatcher.registerScreen(
        QStringLiteral("RptStkLdgrTreePrd"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            return new RptStkLdgTreeSel(s, true, 0,
                                        a.members.value(QStringLiteral("intDocId"), 0).toInt());
        });
    dispatcher.registerScreen(
        QStringLiteral("LVWStkLdg"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            return new LVWStkLdg(
                s, LedgerListParent(a.members.value(QStringLiteral("intDocId"), 0).toInt()));
        });
    dispatcher.registerScreen(
        QStringLiteral("LvwStkMntNew"), [](Session& s, const ScreenArgs&) -> QWidget* {
            const auto* selection = qobject_cast<const RptStkLdgTreeSel*>(LedgerListParent(3));
            if (!selection) return new LvwStkMntNew(s, ReconSelection{}, {});
            return new LvwStkMntNew(s, selection->reconSelection(), selection->tickedProducts());
        });
    add<rptStkMntTreeSel>(dispatcher, "rptStkMntTreeSel");
    // The job-work material reconciliation, process-out (1) or process-in (2).
    dispatcher.registerScreen(
        QStringLiteral("frmRecon"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            return new frmRecon(s, a.members.value(QStringLiteral("intDecide"), 1).toInt());
        });
    add<RptPrdn>(dispatcher, "RptPrdn");
    add<RptMtrlRqmt>(dispatcher, "RptMtrlRqmt");
    dispatcher.registerScreen(
        QStringLiteral("RptPrdVar"), [](Session& s, const ScreenArgs& a) -> QWidget* {
            return new RptPrdVar(
                s, a.members.value(QStringLiteral("strDecide"), QStringLiteral("Prdn")).toString());
        });
    // The registers of documents, the sales register and the sales
    // commercial reports menu.
    addKind<RptVOKDatewise>(dispatcher, "RptVOKDatewise");
    addKind<RptVOKPrtyWse>(dispatcher, "RptVOKPrtyWse");
    addKind<RptVOKPrdWse>(dispatcher, "RptVOKPrdWse");
    addKind<RptVOKSummary>(dispatcher, "RptVOKSummary");
    addKind<RptVOKPrtyPrdWse>(dispatcher, "RptVOKPrtyPrdWse");
    add<RptRegRpts>(dispatcher, "RptRegRpts");
    add<frmSalComRpt>(dispatcher, "frmSalComRpt");
    addKind<RptRejDatewise>(dispatcher, "RptRejDatewise");
    addKind<RptRejPrtyWse>(dispatcher, "RptRejPrtyWse");
    addKind<RptRejPrdWse>(dispatcher, "RptRejPrdWse");
    addKind<RptRejPrtyPrdWse>(dispatcher, "RptRejPrtyPrdWse");
    addKind<RptRejPrdPrtyWse>(dispatcher, "RptRejPrdPrtyWse");
    addKind<RptRejSummary>(dispatcher, "RptRejSummary");
    addKind<RptSODatewise>(dispatcher, "RptSODatewise");
    addKind<RptSOPrtyWse>(dispatcher, "RptSOPrtyWse");
    addKind<RptSOPrdWse>(dispatcher, "RptSOPrdWse");
    add<RptCons>(dispatcher, "RptCons");
    add<RptBOMRpts>(dispatcher, "RptBOMRpts");
    add<RptBOMRMWise>(dispatcher, "RptBOMRMWise");
    addKind<RptIsuRecProdBom>(dispatcher, "RptIsuRecProdBom");
    registerMasterScreens(dispatcher);
    registerAccountScreens(dispatcher);
    registerLinkScreens(dispatcher);
    registerCompanyAdminScreens(dispatcher);
    registerBackupScreens(dispatcher);
    registerUserScreens(dispatcher);
    registerDataManagementScreens(dispatcher);
    // The "Update Database" screen, whose value update data management gives.
    dispatcher.registerScreen(QStringLiteral("frmUpDatabase"), [](Session& s, const ScreenArgs&) {
        auto* screen = new FrmUpDatabase(s, appPrompter());
        screen->setValuesUpdate([screen](Session& session, Prompter& prompter) {
            UpdateDatabaseValuesOn(screen, session, prompter);
        });
        return screen;
    });
    registerTransferScreens(dispatcher);
    registerYearEndScreens(dispatcher);
    registerExciseScreens(dispatcher);
    registerPurchaseBillPicker();
    registerInventoryScreens(dispatcher);
    registerChallanScreens(dispatcher);
    registerDispatchNoteScreens(dispatcher);
    // Reports that no menu item opens: the dispatch and the openers below
    // reach them by form name.
    add<rptMR>(dispatcher, "rptMR");
    addKind<RptVOKPrdPrtyWse>(dispatcher, "RptVOKPrdPrtyWse");
    addKind<RptVOKPrdGrpWse>(dispatcher, "RptVOKPrdGrpWse");
    addKind<RptAutoIsue>(dispatcher, "RptAutoIsue");
    addKind<RptSOA>(dispatcher, "RptSOA");
    registerSpareOpeners(dispatcher);
}

}  // namespace hal
