#include "shell/menu_tree.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal::menu {

namespace {

// Builds a Dispatch in the order its steps are written.
class Act {
  public:
    static Act open(const QString& screen) { return Act(screen, Instance::Single); }
    static Act fresh(const QString& screen) { return Act(screen, Instance::New); }
    static Act forms(const QString& key) {
        Act a;
        a.d_.kind = ActionKind::ShowForms;
        a.d_.menuKey = key;
        return a;
    }
    static Act command(const QString& name) {
        Act a;
        a.d_.kind = ActionKind::Command;
        a.d_.command = name;
        return a;
    }

    Act& docId(int kind) { return add(Step::SetDocId, {}, kind); }
    Act& salesDocId() { return add(Step::SetSalesDocId, {}, {}); }
    Act& member(const QString& name, const QVariant& v) { return add(Step::SetMember, name, v); }
    // The production screens read their kind from the global as they load; they
    // also get it as a member.
    Act& prdnDocId(int kind) {
        add(Step::SetPrdnDocId, {}, kind);
        return member(QStringLiteral("intPrdnDocId"), kind);
    }
    Act& caption(const QString& text) { return add(Step::SetCaption, {}, text); }
    Act& call(const QString& method, const QVariant& v) { return add(Step::CallMethod, method, v); }
    Act& show() { return add(Step::Show, {}, {}); }
    Act& text(const QString& control, const QString& v) {
        return add(Step::SetControlText, control, v);
    }
    Act& hide(const QString& control) { return add(Step::HideControl, control, {}); }
    Act& tag(const QString& control, const QString& v) {
        return add(Step::SetControlTag, control, v);
    }
    Act& clear(const QString& control) { return add(Step::ClearSelection, control, {}); }
    Act& focus(const QString& control) { return add(Step::FocusControl, control, {}); }

    operator Dispatch() const {  // NOLINT: rows of the table read better without a call
        Dispatch d = d_;
        if (d.kind == ActionKind::OpenScreen) {
            bool shows = false;
            for (const Step& s : d.steps) shows = shows || s.kind == Step::Show;
            if (!shows) d.steps.append({Step::Show, {}, {}});
        }
        return d;
    }

  private:
    Act() = default;
    Act(const QString& screen, Instance instance) {
        d_.kind = ActionKind::OpenScreen;
        d_.screen = screen;
        d_.instance = instance;
    }
    Act& add(Step::Kind kind, const QString& name, const QVariant& v) {
        d_.steps.append({kind, name, v});
        return *this;
    }
    Dispatch d_;
};

// A register: the kind and the caption set, then the screen shows.
Dispatch reg(const QString& screen, int kind, const QString& caption) {
    return Act::open(screen).docId(kind).caption(caption).show();
}
Dispatch salesReg(const QString& screen, const QString& caption) {
    return Act::open(screen).salesDocId().caption(caption).show();
}

const QString kDate = QStringLiteral("RptVOKDatewise");
const QString kParty = QStringLiteral("RptVOKPrtyWse");
const QString kProduct = QStringLiteral("RptVOKPrdWse");
const QString kSummary = QStringLiteral("RptVOKSummary");

MenuEntry top(const QString& name, const QString& caption) {
    return {EntryKind::TopMenu, name, {}, caption, {}, 0, {}};
}
MenuEntry sub(const QString& name, const QString& parent, const QString& caption) {
    return {EntryKind::SubMenu, name, parent, caption, {}, 0, {}};
}
MenuEntry sep(const QString& parent) {
    return {EntryKind::Separator, {}, parent, {}, {}, 0, {}};
}
MenuEntry item(const QString& name, const QString& parent, const QString& caption,
               const Dispatch& d, const QString& shortcut = {}) {
    return {EntryKind::Item, name, parent, caption, shortcut, 0, d};
}

QList<MenuEntry> buildTree() {
    const QString M = QStringLiteral("mnuMain0"), E = QStringLiteral("mnuEnt0"),
                  R = QStringLiteral("mnuRpt0"), A = QStringLiteral("mnuAdm0"),
                  U = QStringLiteral("mnuUtil0");
    QList<MenuEntry> t = {
        // clang-format off
        top(M, "&Main  "),
        item("mnuLogIn", M, "Log &In", Act::command("LogIn"), "Ctrl+I"),
        item("mnuLogOut", M, "Log &Out", Act::command("LogOut"), "Ctrl+O"),
        item("mnuChPWD1", M, "&Change Password", Act::open("frmChangePwd")),
        sep(M),
        item("mnuSelComp", M, "&Select Company", Act::command("SelectCompany")),
        sep(M),
        item("mnuExit", M, "E&xit", Act::command("Exit"), "Ctrl+Q"),

        top(E, "&Entries"),
        sub("mnuSalEnt1", E, "Sales Entries"),
        item("mnuSO2", "mnuSalEnt1", "Sales Order", Act::open("frmSO")),
        item("mnuSOSch2", "mnuSalEnt1", "Sales Order Schedule", Act::open("frmSOSch")),
        item("mnuSI2", "mnuSalEnt1", "Sales Invoice Excise", Act::forms("mnuSal1")),
        item("mnuSalLabour2", "mnuSalEnt1", "Sales Invoice &Labour Charges",
             Act::fresh("frmSales165").member("intDecide", 2).caption("Sales Invoice labour charges")),
        item("mnuSalExTrd2", "mnuSalEnt1", "Sales Invoice Excise Trading", Act::open("FrmSales")),
        item("mnuSalCom2", "mnuSalEnt1", "Sales Invoice &Commercial",
             Act::fresh("frmSales165").member("intDecide", 4).caption("Sales invoice Commercial")),
        item("mnuHundi2", "mnuSalEnt1", "&Hundi", Act::open("frmHundi")),
        item("mnuQuot2", "mnuSalEnt1", "&Quotation", Act::fresh("frmQuatation").member("intLocalDocId", 77)),
        item("mnuPrInvoice2", "mnuSalEnt1", "&Proforma Invoice",
             Act::fresh("frmSales165").member("intDecide", 3).caption("Proforma Invoice")),
        sep(E),
        sub("mnuPUREnt1", E, "Purchase Entries"),
        item("mnuPO2", "mnuPUREnt1", "Purchase &Order", Act::forms("mnuPurOrd1")),
        item("mnuPOSch2", "mnuPUREnt1", "Purchase Order &Schedule", Act::open("frmPOSch")),
        item("mnuPurBill2", "mnuPUREnt1", "&Purchase Bill", Act::forms("mnuPur1")),
        item("mnuPurExTrd2", "mnuPUREnt1", "Purchase &Excise Trading",
             Act::fresh("FrmPurchase").member("LocalDocId", 1).caption("Purchase voucher excise")),
        sep(E),
        sub("mnuInv1", E, "&Inventory"),
        item("mnuGDNSal2", "mnuInv1", "GDN - &Non returnable", Act::fresh("frmDCSale").member("intLocDocId", 128)),
        item("mnuGDNProc2", "mnuInv1", "GDN - &For Process", Act::fresh("frmDCProcess").member("intLocDocId", 130)),
        item("mnuGDNPrRet2", "mnuInv1", "GDN - Pr&ocess Retrun", Act::open("frmGDNPrRet")),
        item("mnuGDNRej2", "mnuInv1", "GDN - &Rejection", Act::open("frmGDNRej")),
        sep("mnuInv1"),
        item("mnuGRN1NonRet2", "mnuInv1", "GRN - &Non Returnable",
             Act::fresh("frmGRNNonRet").member("intQCDept", 0).call("AssignId", 125)
                 .caption("GRN - Non Returnable").show()),
        item("mnuGRNProc2", "mnuInv1", "GRN - &For Process", Act::open("FrmGRNProcess")),
        item("mnuGRNRet2", "mnuInv1", "GRN - &Process Return", Act::open("frmGRNReturn")),
        // The rejection kind is given only once the window shows, as the
        // receipt note has always done it.
        item("mnuGRNRej2", "mnuInv1", "GRN - &Rejection",
             Act::fresh("frmGRNNonRet").caption("GRN - Rejection").show().call("AssignId", 199)),
        sep("mnuInv1"),
        item("mnuIsuProd1", "mnuInv1", "&Issue To Production", Act::fresh("frmIsuRecPdn").prdnDocId(179).show()),
        item("mnuIsuDept1", "mnuInv1", "Issue To Departments", Act::fresh("frmDCSale").member("intLocDocId", 209)),
        item("mnuRecProd1", "mnuInv1", "&Recieve From Production", Act::fresh("frmIsuRecPdn").prdnDocId(180).show()),
        item("mnuIsuProdBOM1", "mnuInv1", "I&ssue To Production - BOM", Act::fresh("frmIsuPdnBOM").prdnDocId(181).show()),
        item("mnuRFPBOM1", "mnuInv1", "R&eceive From Production - BOM", Act::fresh("frmIsuPdnBOM").prdnDocId(182).show()),
        sep("mnuInv1"),
        item("mnuExStk1", "mnuInv1", "&Excess f stock", Act::open("FrmExcsStk")),
        item("mnuShrtStk1", "mnuInv1", "&Shortage of stock", Act::open("FrmShortStk")),
        sep("mnuInv1"),
        item("mnuOpStkStore1", "mnuInv1", "&Opening Stock - Store",
             Act::open("FrmOpStkVOK").show().hide("TxtParty").hide("CboParty").hide("lblParty")
                 .tag("TxtParty", "0").clear("CboParty").member("intDecide", 1)),
        item("mnuOpStkPrty1", "mnuInv1", "O&pening Stock Party", Act::fresh("FrmOpStkVOK").show().member("intDecide", 2)),
        item("mnuOpStkVend2", "mnuInv1", "Opening Stock With &Vendor", Act::fresh("frmDCProcess").member("intLocDocId", 219)),
        sep(E),
        sub("mnuActEnt1", E, "Accounts Entries"),
        item("mnuRctVchr2", "mnuActEnt1", "Receipt Voucher", Act::open("frmRecVchrVQ")),
        item("mnuPmtVchr2", "mnuActEnt1", "Payment Voucher", Act::open("frmPayVchrVQ")),
        item("mnuPayAdvVchr2", "mnuActEnt1", "&Payment Advice && Voucher", Act::fresh("FrmPayAdvVchr").member("intPubDocId", 68)),
        item("mnuCsDepEnt2", "mnuActEnt1", "Cash Deposit In Bank", Act::open("frmCashDep")),
        item("mnuCsWithEnt2", "mnuActEnt1", "Cash Withdrawal From Bank", Act::open("frmCashWi")),
        item("mnuJV2", "mnuActEnt1", "Journal Voucher (JV)", Act::open("frmJVVQ")),
        item("mnuDrNote2", "mnuActEnt1", "Debit Note", Act::open("frmJVDbtVQ")),
        item("mnuCrNote2", "mnuActEnt1", "Credit Note", Act::open("frmJVCdtVQ")),
        item("mnuBWAdj2", "mnuActEnt1", "Bill Wise Adjustments", Act::open("FrmBilAdjAct")),
        item("mnuOPBal2", "mnuActEnt1", "Opening Banance", Act::open("FrmOpenBal")),

        top(R, "&Reports"),
        item("mnuStkMnt1", R, "Stock Movement Report", Act::open("rptStkMntTree")),
        item("mnuStkLdg1", R, "Stock Ledger", Act::open("RptStockLedger")),
        item("mnuActInfo1", R, "Accounts Info",
             Act::open("frmActTally").show().text("txtAct", "GRP").call("DecideDisp", {}).focus("lwActGrp")),
        item("mnuActLedg1", R, "Accounts Ledger", Act::open("rptLedger").show().focus("cmbActName")),
        item("mnuTB1", R, "Trial Balance ", Act::open("rptTotBal")),
        item("mnuPendRpts1", R, "Pending && Executed Reports", Act::open("frmPenRpts")),
        item("mnuBillWRpts1", R, "Bill Wise Adjustment Reports", Act::open("frmBillWOpts")),
        sep(R),
        sub("mnuGDNRpts1", R, "&Inventory Reports"),
        item("mnuMatReq1", "mnuGDNRpts1", "&Material Requirement Report", Act::open("RptMtrlRqmt")),
        sub("mnuRptIsuDept1", "mnuGDNRpts1", "&Issue To Department"),
        item("mnuIsuDeptDt2", "mnuRptIsuDept1", "Date Wise", reg(kDate, 209, "Issue to department - Date Wise")),
        sub("mnuGDNRpt2", "mnuGDNRpts1", "GDN - &Non Returnable"),
        item("mnu1DtWs3", "mnuGDNRpt2", "&Date Wise", reg(kDate, 128, "GDN Sales Report - Date Wise")),
        item("mnu1Prty3", "mnuGDNRpt2", "&Party Wise", reg(kParty, 128, "GDN Sales Report - Party Wise")),
        item("mnuPrtPrd3", "mnuGDNRpt2", "Par&ty Wise Product Wise",
             reg("RptVOKPrtyPrdWse", 128, "GDN - Party wise product wise register.")),
        item("mnu1PrdWise3", "mnuGDNRpt2", "P&roduct Wise", reg(kProduct, 128, "GDN Sales Report - Product Wise")),
        item("mnu1Sum3", "mnuGDNRpt2", "&Summary", reg(kSummary, 128, "GDN Sales Report - Summary")),
        sub("mnuGDNProcRpt2", "mnuGDNRpts1", "GDN - &For Process"),
        item("mnu3DtWise3", "mnuGDNProcRpt2", "&Date Wise", reg(kDate, 130, "GDN For process Report - Date Wise")),
        item("mnuPrtyWise3", "mnuGDNProcRpt2", "&Party Wise", reg(kParty, 130, "GDN For Process Report - Party Wise")),
        item("mnu3PrdWise3", "mnuGDNProcRpt2", "P&roduct Wise", reg(kProduct, 130, "GDN For Process Report - Product Wise")),
        item("mnu3Sum3", "mnuGDNProcRpt2", "&Summary", reg(kSummary, 130, "GDN For Process Report - Summary")),
        sub("mnuGDNProcRet2", "mnuGDNRpts1", "GDN - Process &Return"),
        item("mnu41Dt3", "mnuGDNProcRet2", "&Date Wise", reg(kDate, 173, "GDN Process Return - Date Wise")),
        item("mnu41Prt3", "mnuGDNProcRet2", "&Party Wise", reg(kParty, 173, "GDN Process Return - Party Wise")),
        item("mnu41Prd3", "mnuGDNProcRet2", "P&roduct Wise", reg(kProduct, 173, "GDN Process Return - Product Wise")),
        item("mnu41Sum3", "mnuGDNProcRet2", "&Summary", reg(kSummary, 173, "GDN Process Return - Summary")),
        sub("mnuGDNRejRpt2", "mnuGDNRpts1", "GDN - &Rejection"),
        item("mnu5DtWise3", "mnuGDNRejRpt2", "&Date Wise", reg(kDate, 156, "GDN Rejection Report - Date Wise")),
        item("mnu5PrtyWise3", "mnuGDNRejRpt2", "&Party Wise", reg(kParty, 156, "GDN Rejection Report - Party Wise")),
        item("mnu5PrdWise3", "mnuGDNRejRpt2", "P&roduct Wise", reg(kProduct, 156, "GDN Rejection Report - Product Wise")),
        item("mnu5Sum3", "mnuGDNRejRpt2", "&Summary", reg(kSummary, 156, "GDN Rejection Report - Summary")),
        sub("mnuGRNNonRet2", "mnuGDNRpts1", "GRN - &Non Returnable"),
        item("mnuGRN1DtWise3", "mnuGRNNonRet2", "&Date Wise", reg(kDate, 125, "GRN - Non Retunable report - Date wise.")),
        item("mnuGRN1PrtyWise3", "mnuGRNNonRet2", "&Party Wise", reg(kParty, 125, "GRN - Non Returnable - Party wise.")),
        item("mnuGRN1PrdWise3", "mnuGRNNonRet2", "P&roduct Wise", reg(kProduct, 125, "GRN - Product wise - Non returnable.")),
        item("mnuGRN1Sum3", "mnuGRNNonRet2", "&Summary", reg(kSummary, 125, "GRN - Non returnable - Summary")),
        sub("mnuGRNPrc2", "mnuGDNRpts1", "GRN - For Process"),
        item("mnuGRNPrcDt3", "mnuGRNPrc2", "Date Wise", reg(kDate, 172, "GRN - For process report - Date wise.")),
        item("mnuGRNPrcPrty3", "mnuGRNPrc2", "Party Wise", reg(kParty, 172, "GRN - For Process - Party wise.")),
        item("mnuGRNPrcPrd3", "mnuGRNPrc2", "Product Wise", reg(kProduct, 172, "GRN - For process - Procuct wise.")),
        item("mnuGRNPrcSum3", "mnuGRNPrc2", "Summary", reg(kSummary, 172, "GRN - For process - Summary")),
        sub("mnuGRN1Ret2", "mnuGDNRpts1", "GRN - &Process Return"),
        item("mnuGRN2DtWise3", "mnuGRN1Ret2", "&Date Wise", reg(kDate, 126, "GRN - Process Return report - Date wise.")),
        item("mnuGRN2PrtWise3", "mnuGRN1Ret2", "&Party Wise", reg(kParty, 126, "GRN - Process Return - Party wise.")),
        item("mnuGRN2PrdWise3", "mnuGRN1Ret2", "P&roduct Wise", reg(kProduct, 126, "GRN - Product wise - Process Return.")),
        item("mnuGRN2Sum3", "mnuGRN1Ret2", "&Summary", reg(kSummary, 126, "GRN - Process Return - Summary")),
        sub("mnuGRNRej1", "mnuGDNRpts1", "&GRN Rejection Reports"),
        item("mnuGRNRetGen3", "mnuGRNRej1", "&General Report", reg("RptRejDatewise", 125, "GRN non returnable rejection General")),
        item("mnuGRNRetPrty3", "mnuGRNRej1", "&Party Wise Report", reg("RptRejPrtyWse", 125, "GRN non returnable rejection Party wise")),
        item("mnuGRNRetPrtPrd3", "mnuGRNRej1", "P&arty Wise Product Wise Report",
             reg("RptRejPrtyPrdWse", 125, "GRN non returnable rejection Party wise product wise")),
        item("mnuGRNRetPrd3", "mnuGRNRej1", "P&roduct Wise Report", reg("RptRejPrdWse", 125, "GRN non returnable rejection product wise")),
        item("mnuGRNRetPrdPrt3", "mnuGRNRej1", "Pr&oduct Wise Party Wise Report",
             reg("RptRejPrdPrtyWse", 125, "GRN non returnable rejection product wise Party wise")),
        item("mnuGRNRetSum3", "mnuGRNRej1", "&Summary Report", reg("RptRejSummary", 125, "GRN non returnable rejection Summary")),
        sep(R),
        sub("mnuStkRpts1", R, "S&tock Reports"),
        item("mnuStkMnt2", "mnuStkRpts1", "Stock &Movement", Act::open("rptStkMntTree")),
        item("mnuStkMntDt2", "mnuStkRpts1", "Stock Movement &Date Wise", Act::open("rptStkMntDtPrd")),
        item("mnuBankStk2", "mnuStkRpts1", "&Bank Stock Statement", Act::open("rptBnkStkSt")),
        item("mnuStkLegr2", "mnuStkRpts1", "Stock &Ledger", Act::open("RptStockLedger")),
        item("mnuStkLedTree2", "mnuStkRpts1", "&Stock Ledger Tree", Act::open("RptStkLdgrTree")),
        item("mnuStkPos2", "mnuStkRpts1", "S&tock Position Report", Act::open("RptStkPosTree")),
        item("mnuPrtyStkLeg2", "mnuStkRpts1", "&Party Stock Ledger", Act::open("RptStkLdgParty")),
        item("mnuMR1", "mnuStkRpts1", "Material &Reconciliation - Proc In", Act::fresh("frmRecon").member("intDecide", 2)),
        item("mnuMRPrOut2", "mnuStkRpts1", "Material Reconciliatino - Proc Out", Act::fresh("frmRecon").member("intDecide", 1)),
        item("mnuMatConPOut2", "mnuStkRpts1", "Material Consumption Proc Out", Act::fresh("RptPrdVar").member("strDecide", "PO")),
        sub("mnuIP2", "mnuStkRpts1", "&Issue To Production"),
        item("mnuIPGEN3", "mnuIP2", "Issue To Production - &General", reg(kDate, 179, "Issue to production - General")),
        item("mnuConsRptN3", "mnuIP2", "&Consumption Report ", Act::open("RptCons")),
        item("mnuIPDt3", "mnuIP2", "Issue To Production - &Product Wise", reg(kProduct, 179, "Issue to Production - Product wise")),
        item("mnuIPSum3", "mnuIP2", "Issue To Production - &Summary", reg(kSummary, 179, "Issue to production - Summary")),
        sub("mnuRP2", "mnuStkRpts1", "&Receive From Production"),
        item("mnuRPGen3", "mnuRP2", "Receive From Production - &General", reg(kDate, 180, "Receive from production - General")),
        item("mnuRPPrd3", "mnuRP2", "Receive From Production - &Product Wise", reg(kProduct, 180, "Receive from production - Product wise")),
        item("mnuRPSum3", "mnuRP2", "Receive From Production - &Summary", reg(kSummary, 180, "Receive from production - Summary")),
        item("mnuIsuPrdnBOM2", "mnuStkRpts1", "Issue to Production - &BOM", Act::open("RptIsuRecProdBom").docId(181).show()),
        item("mnuRctPrdnBOM2", "mnuStkRpts1", "Receipt From Production - B&OM", Act::open("RptIsuRecProdBom").docId(182).show()),
        item("mnuQStk2", "mnuStkRpts1", "&Quick Stock", Act::open("FrmQkStk"), "Ctrl+S"),
        sub("mnuPdnRpts1", R, "&Production Reports"),
        item("mnuPrdnRpt1", "mnuPdnRpts1", "&Production Report", Act::open("RptPrdn")),
        item("mnuPrdRptVrn1", "mnuPdnRpts1", "&Production Report With Variance", Act::fresh("RptPrdVar").member("strDecide", "Prdn")),
        sep(R),
        sub("mnuSalRpts1", R, "&Sales Excise Reports"),
        item("mnuSR2", "mnuSalRpts1", "Sales Report", salesReg(kSummary, "Sales Report - Summary")),
        item("mnuSalReg2", "mnuSalRpts1", "Sales &Register",
             Act::fresh("RptRegRpts").member("intDecide", 1).caption("Sales register")),
        item("mnuSRDt2", "mnuSalRpts1", "Sales Report Date Wise", salesReg(kDate, "Sales Report - Date Wise")),
        item("mnuSRPrty2", "mnuSalRpts1", "Sales Report Party Wise", salesReg(kParty, "Sales Report - Party Wise")),
        item("mnuPrd2", "mnuSalRpts1", "Sales Report Product Wise", salesReg(kProduct, "Sales Report - Product Wise")),
        sub("mnuSalLab1", R, "Sales &Labour Charges"),
        item("mnuSalLab2", "mnuSalLab1", "Sales Report", reg(kSummary, 228, "Sales Labour Charges - Summary")),
        item("mnuSalLabDT2", "mnuSalLab1", "Sales Date Wise", reg(kDate, 228, "Sales Labour Charges - Date Wise")),
        item("mnuSalLabP2", "mnuSalLab1", "Sales Party Wise", reg(kParty, 228, "Sales Labour Charges - Party Wise")),
        item("mnuSalLabPrty2", "mnuSalLab1", "Sales Product Wise", reg(kProduct, 228, "Sales Labour Charges - Product Wise")),
        item("mnuSalComRpt1", R, "Sales &Commercial Reports", Act::open("frmSalComRpt")),
        sub("mnuSORpts1", R, "Sales Order Reports"),
        item("mnuSODt2", "mnuSORpts1", "Sales Order Date Wise", Act::open("RptSODatewise").docId(1).show()),
        item("mnuSOPrty2", "mnuSORpts1", "Sales Order Party Wise", Act::open("RptSOPrtyWse").docId(1).show()),
        item("mnuSOPrd2", "mnuSORpts1", "Sales Orders Product Wise", Act::open("RptSOPrdWse").docId(1).show()),
        item("mnuHundiRpts1", R, "&Hundi Reports", Act::open("RptHundi")),
        sep(R),
        sub("mnuPURRpts1", R, "Purchase Reports"),
        item("mnuDT2", "mnuPURRpts1", "Purchase Date Wise", reg(kDate, 170, "Purchase Report - General")),
        item("mnuPurPrty2", "mnuPURRpts1", "Purchase Party Wise", reg(kParty, 170, "Purchase Report - Party Wise")),
        item("mnuPurPrd2", "mnuPURRpts1", "Purchase Product Wise", reg(kProduct, 170, "Purchase Report - Product Wise")),
        item("mnuPurSum2", "mnuPURRpts1", "Purchase Summary", reg(kSummary, 170, "Purchase Report - Summary")),
        sub("mnuP0Rpts1", R, "Purchase Order Reports"),
        item("mnuPODT2", "mnuP0Rpts1", "Purchase Order Date Wise", Act::open("RptSODatewise").docId(2).show()),
        item("mnuPOPrty2", "mnuP0Rpts1", "Purhcase Order Party Wise", Act::open("RptSOPrtyWse").docId(2).show()),
        item("mniuPOPrd2", "mnuP0Rpts1", "Purchase Order Product Wise", Act::open("RptSOPrdWse").docId(2).show()),
        sep(R),
        sub("mnuActRpts1", R, "Accounts Reports"),
        item("mnuActLedg2", "mnuActRpts1", "Accounts Ledger", Act::open("rptLedger")),
        item("mnuCashBk2", "mnuActRpts1", "Cash Book", Act::open("rptLedgerCash")),
        item("mnuBnkBk2", "mnuActRpts1", "Bank Book", Act::open("rptLedgerBank")),
        item("mnuDayBk2", "mnuActRpts1", "Day Book", Act::open("frmDayBookRpt")),
        item("mnuDayBkInd2", "mnuActRpts1", "Day Book Indian Traditional", Act::open("rptDayBook")),
        item("mnuOSTDr2", "mnuActRpts1", "Outstanding List Debitors",
             Act::open("RptSchedule").member("lngActGrpId", 4).caption("Outstanding List - Sundry Debitors").show()),
        item("mnuOSTCr2", "mnuActRpts1", "Outstanding List Creditors",
             Act::open("RptSchedule").member("lngActGrpId", 5).caption("Outstanding List - Sundry Crditors.").show()),
        item("mnuSch2", "mnuActRpts1", "Schedules",
             Act::open("RptSchedule").member("lngActGrpId", 0).caption("Schedules").show()),
        item("mnuTB2", "mnuActRpts1", "Trial Balance", Act::open("rptTotBal")),
        item("mnuPNL2", "mnuActRpts1", "Profit & Loss Account", Act::open("RptPNL")),
        item("mnuBS2", "mnuActRpts1", "Balance Sheet", Act::open("RptBS")),
        item("mnuRemLet2", "mnuActRpts1", "Reminder Letter", Act::open("RptRmndLtr")),
        item("mnuRctReg2", "mnuActRpts1", "Receipt Register", Act::open("frmRcptRegRpt")),
        item("mnuPmtReg2", "mnuActRpts1", "Payment Register", Act::open("frmPayRegRpt")),
        item("mnuCsDep2", "mnuActRpts1", "Cash Deposit Register", Act::open("frmCshDepRegRpt")),
        // There is no register of withdrawals of its own: the deposit register serves both.
        item("mnuCsWith2", "mnuActRpts1", "Cash Withdrawal Register", Act::open("frmCshDepRegRpt")),
        item("mnuJVReg2", "mnuActRpts1", "JV Register", Act::open("frmJVRegRpt")),
        item("mnuDBReg2", "mnuActRpts1", "Debit Note Register", Act::open("frmDebitNoteRegRpt")),
        item("mnuCRReg2", "mnuActRpts1", "Credit Note Register", Act::open("frmCreditNoteRegRpt")),
        item("mnuOPReg2", "mnuActRpts1", "Opening Balance Register", Act::open("RptOpBal")),
        item("mnuGSTRpt1", R, "&GST Reports", Act::open("RptGST")),
        item("mnuExRpts1", R, "&Excise Reports", Act::open("frmExOptions")),
        item("mnuTaxRpts1", R, "Tax Reports", Act::open("rptTaxReportNew").member("lngRg1Rpt", 0).show()),
        item("mnuReelCT32", R, "Reel No and CT-3 Reports", Act::open("frmRptReelCT3")),

        top("mnuMISStk0", "M.&I.S."),
        item("mnuNonMov2", "mnuMISStk0", "&Non Moving Items", Act::open("RptNonMovItm")),
        item("mnuFstMov2", "mnuMISStk0", "&Fast Moving Items", Act::open("RptFstMovItm")),
        item("mnuSlowMov2", "mnuMISStk0", "&Slow Moving Items", Act::open("RptSlwMovItm")),
        item("mnuOthRpt1", "mnuMISStk0", "Other Reports", Act::open("frmOthRpt")),
        item("mnuStkVal2", "mnuMISStk0", "Stock &Valuation Report", Act::open("RptStkVal")),

        {EntryKind::WindowList, "mnuWind", {}, "&Window", {}, 0, {}},

        top(A, "A&dministration"),
        sub("mnuMst1", A, "&Masters"),
        item("mnuPrdMst2", "mnuMst1", "&Product Master", Act::open("FrmProductMaster")),
        item("mnuPrdPrtMst2", "mnuMst1", "Products Parts Master", Act::open("frmPrdMst")),
        item("mnuPrdPrtCap2", "mnuMst1", "Products Parts Captions", Act::open("frmPrdCap")),
        item("mnuPrdExt2", "mnuMst1", "Products Extra Fields Master", Act::open("frmFldMaster")),
        item("mnuActMst2", "mnuMst1", "&Accounts Master", Act::open("frmActMst")),
        item("mnuActGrpMst2", "mnuMst1", "Account Group Master", Act::open("frmActGrpMst")),
        item("mnuTermMst2", "mnuMst1", "&Quotation Terms Master", Act::open("frmTermMaster")),
        item("mnuUNitMst2", "mnuMst1", "Unit Of Measurement Master", Act::open("frmUnitMaster")),
        item("mnuPackMst2", "mnuMst1", "Packing Method Master", Act::open("frmPackMaster")),
        item("mnuBOM2", "mnuMst1", "Bill Of Material (BOM)", Act::open("frmBOM")),
        item("mnuLink2", "mnuMst1", "Material Link Defintion", Act::open("frmLinkDef")),
        sep(A),
        sub("mnuSet1", A, "&Settings && Definitions"),
        item("mnuPref2", "mnuSet1", "&Preferences", Act::open("frmPrdSet")),
        item("mnuEntFrmSet2", "mnuSet1", "&Entry Form Setting", Act::open("frmFormSetting")),
        item("mnuEntFormCust2", "mnuSet1", "Entry Form Customisation", Act::open("frmFormDef")),
        item("mnuDocSet2", "mnuSet1", "Document Setting", Act::open("frmVOKDocSet")),
        item("mnuDocPrnFrmtDef1", "mnuSet1", "&Document Print Format Definition", Act::open("frmPrntFrmt")),
        item("mnuMrgnSet2", "mnuSet1", "Margin Setting For Bill Formats", Act::open("frmPrnFrmt")),
        item("mnuActPost2", "mnuSet1", "&Accounts Posting Setting", Act::open("frmActSetHalc")),
        item("mnuGDNSet2", "mnuSet1", "&GDN Series Settings", Act::open("frmGDNSr")),
        item("mnuWTSet1", "mnuSet1", "Setting for &WT Averate Rate", Act::open("frmWTDocSet")),
        sep(A),
        item("mnuSec1", A, "&Security", Act::open("frmSecOpts")),
        sep(A),
        sub("mnuComp1", A, "&Companies && Financial Years"),
        item("mnuCompEdit2", "mnuComp1", "&Edit Company Information", Act::open("frmCompEditADM")),
        item("mnuCompAdd2", "mnuComp1", "&Add New Company", Act::open("frmCompInfo")),
        item("mnuGenYr2", "mnuComp1", "&Generate Financial Year", Act::open("frmGenYear")),
        item("mnuUPBal2", "mnuComp1", "&Update Balances To Next Year", Act::open("FrmUpBalStk")),
        item("mnuCompRem2", "mnuComp1", "&Remove Company Or Year", Act::open("frmDelCmpHalc")),
        sep(A),
        item("mnuDatMng1", A, "&Data Management", Act::open("frmData")),

        top(U, "&Utilities"),
        item("mnuBackup1", U, "&Backup Data", Act::open("frmBackUp")),
        item("mnuRestore1", U, "&Restore Data", Act::open("frmRestore")),

        item("mnuAbout", {}, "&About", Act::open("frmAbout")),
        // clang-format on
    };
    QHash<QString, int> next;
    for (MenuEntry& e : t) e.position = next[e.parent]++;
    return t;
}

}  // namespace

std::optional<int> Dispatch::docId() const {
    for (const Step& s : steps)
        if (s.kind == Step::SetDocId) return s.value.toInt();
    return std::nullopt;
}

bool Dispatch::setsSalesDocId() const {
    for (const Step& s : steps)
        if (s.kind == Step::SetSalesDocId) return true;
    return false;
}

QString Dispatch::caption() const {
    for (const Step& s : steps)
        if (s.kind == Step::SetCaption) return s.value.toString();
    return {};
}

QVariant Dispatch::memberBeforeShow(const QString& name) const {
    for (const Step& s : steps) {
        if (s.kind == Step::Show) break;
        if (s.kind == Step::SetMember && s.name == name) return s.value;
    }
    return {};
}

const QList<MenuEntry>& menuTree() {
    static const QList<MenuEntry> tree = buildTree();
    return tree;
}

const MenuEntry* findEntry(const QString& name) {
    if (name.isEmpty()) return nullptr;
    for (const MenuEntry& e : menuTree())
        if (e.name == name) return &e;
    return nullptr;
}

QList<const MenuEntry*> childrenOf(const QString& parent) {
    QList<const MenuEntry*> out;
    for (const MenuEntry& e : menuTree())
        if (e.parent == parent) out.append(&e);
    return out;
}

const QList<ToolbarButton>& toolbarButtons() {
    static const QList<ToolbarButton> buttons = {
        {1, "tbPayment", "Payment", Act::open("frmPayVchrVQ")},
        {2, "tbReceipt", "Receipt", Act::open("frmRecVchrVQ")},
        {3, "tbPurchase", "Purchase", Act::forms("mnuPur1")},
        {4, "tbSales", "Sales", Act::forms("mnuSal1")},
        {5, "tbIssueToProduction", "Issue to Production",
         Act::fresh("frmIsuRecPdn").prdnDocId(179)},
        {6, "tbReceiveFromProduction", "Receive From Production",
         Act::fresh("frmIsuRecPdn").prdnDocId(180)},
        {7, "tbAccountLedger", "Account Ledger", Act::open("rptLedger")},
    };
    return buttons;
}

std::optional<QString> LookUpEntryForm(Session& session, const QString& menuKey,
                                       Prompter& prompter) {
    QSqlQuery q = runQuery(session.cnSet,
                           QStringLiteral("Select FormName from FormDef where NewId = ? and "
                                          "OldId = ? and MenuName = ?"),
                           {session.intSelNewId, session.intSelOldId, menuKey});
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), session.cnSet);
        ShowLibraryError(QStringLiteral("Korvane library detected following error."),
                         QStringLiteral("Korvane internal error (ShowForms)"), e.number,
                         e.description);
        return std::nullopt;
    }
    if (!q.next()) {
        prompter.message(kEntryFormNotDefinedMessage, kTitleInformative, MsgIcon::Information);
        return std::nullopt;
    }
    return q.value(0).toString();
}

std::optional<Dispatch> entryFormDispatch(const QString& formName) {
    if (formName == QLatin1String("frmSales165"))
        return Act::fresh("frmSales165").member("intDecide", 1).caption("Sales invoice");
    if (formName == QLatin1String("frmPO")) return Act::open("frmPO");
    if (formName == QLatin1String("frmPur170EX")) return Act::open("frmPur170EX");
    return std::nullopt;
}

}  // namespace hal::menu
