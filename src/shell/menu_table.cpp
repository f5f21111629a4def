// The rows of the main window's menu tree and toolbar, each with what a click
// does. Kept apart from the routines that read the table, one statement a
// row, and built without optimisation: the table is read once at start-up,
// and optimising its hundreds of literal rows made this the slowest file of
// the build.
#include "shell/menu_table.h"

#include "company/entry_form_setting.h"

#include <QHash>

#pragma GCC optimize("O0")

namespace hal::menu {

namespace {

// Builds a Dispatch in the order its steps are written.
class Act {
  public:
    // Single asks for one window that a later click can bring forward again, where fresh() below
    // asks for New. Both fill in the kind, the class name and the instance, and leave the step
    // list empty for the chained calls to extend.
    static Act open(const QString& screen) { return Act(screen, Instance::Single); }
    static Act fresh(const QString& screen) { return Act(screen, Instance::New); }
    // No screen is named here. The row carries a menu key, and the screen is the one the company
    // chose for that key, so the form opened can change without touching the table. The step list
    // stays empty, because the key alone says what to do.
    static Act forms(const QString& key) {
        Act a;
        a.d_.kind = ActionKind::ShowForms;
        a.d_.menuKey = key;
        return a;
    }
    // The name has to equal, as text, one that the main window registers with the dispatcher's
    // registerCommand; the compiler cannot check it, and a mismatch shows up as a command that is
    // not available.
    static Act command(const QString& name) {
        Act a;
        a.d_.kind = ActionKind::Command;
        a.d_.command = name;
        return a;
    }

    // Like the chained calls after it, this appends one step and returns the same builder, so the
    // order of calls in a row is the order of steps in the list. The kind travels as the step's
    // value and the name stays empty.
    Act& docId(int kind) { return add(Step::SetDocId, {}, kind); }
    // Unlike docId(), the step carries no number: the row says that the sales kind is wanted and
    // leaves its value to whoever runs the step.
    Act& salesDocId() { return add(Step::SetSalesDocId, {}, {}); }
    // The name is matched as text when the row runs, so it must be spelt as the screen declares
    // it. The value keeps the type of the literal: member("intDecide", 2) holds an int,
    // member("strDecide", "PO") a string.
    Act& member(const QString& name, const QVariant& v) { return add(Step::SetMember, name, v); }
    // The production screens are made for their kind; they also get it as a
    // member.
    Act& prdnDocId(int kind) {
        // Both steps come from the one argument, so they cannot disagree: prdnDocId(179) appends
        // SetDocId with 179 and then SetMember intPrdnDocId with 179.
        docId(kind);
        return member(QStringLiteral("intPrdnDocId"), kind);
    }
    Act& caption(const QString& text) { return add(Step::SetCaption, {}, text); }
    // The argument travels in the step's value. A row whose method needs none passes {}, which
    // becomes an invalid QVariant, as the DecideDisp row does.
    Act& call(const QString& method, const QVariant& v) { return add(Step::CallMethod, method, v); }
    // Needed where later steps must work on a window already showing. At the end of a chain it
    // changes nothing, since the conversion to Dispatch would append the same step:
    // docId(1).show() and docId(1) give the same two steps.
    Act& show() { return add(Step::Show, {}, {}); }
    // Takes the control's name first and the text second. As with the other control steps below,
    // the name is plain text, so renaming a control in a screen means changing its rows here too.
    Act& text(const QString& control, const QString& v) {
        return add(Step::SetControlText, control, v);
    }
    Act& hide(const QString& control) { return add(Step::HideControl, control, {}); }
    Act& tag(const QString& control, const QString& v) {
        return add(Step::SetControlTag, control, v);
    }
    Act& clear(const QString& control) { return add(Step::ClearSelection, control, {}); }
    Act& focus(const QString& control) { return add(Step::FocusControl, control, {}); }

    // Lets a finished chain be passed straight to item(), returned from reg() or placed in a
    // toolbar row. It completes a copy and leaves the builder as it was, so converting the same
    // chain twice cannot leave two Show steps in one list.
    operator Dispatch() const {  // NOLINT: rows of the table read better without a call
        Dispatch d = d_;
        // ShowForms and Command rows have no window of their own to show, so they leave with the
        // steps they came with.
        if (d.kind == ActionKind::OpenScreen) {
            bool shows = false;
            // The whole list is searched, not just its end, because Show may stand in the middle.
            // The rejection receipt has caption, Show, AssignId; looking at the last step alone
            // would append a second Show.
            for (const Step& s : d.steps) shows = shows || s.kind == Step::Show;
            // A row without show() gets it last, so its other steps come before the window
            // appears. The labour invoice, with member("intDecide", 2) and a caption, becomes
            // SetMember, SetCaption, Show.
            if (!shows) d.steps.append({Step::Show, {}, {}});
        }
        return d;
    }

  private:
    // Both constructors are private, so a chain has to start with open, fresh, forms or command,
    // and the kind is set before the first step is added.
    Act() = default;
    Act(const QString& screen, Instance instance) {
        d_.kind = ActionKind::OpenScreen;
        d_.screen = screen;
        d_.instance = instance;
    }
    // Appends without looking for an earlier step of the same kind, so repeated calls add up:
    // three hide() calls give three HideControl steps. The returned reference points at the
    // temporary builder, which lives until the end of the row's statement, long enough for the
    // conversion to copy the result.
    Act& add(Step::Kind kind, const QString& name, const QVariant& v) {
        d_.steps.append({kind, name, v});
        return *this;
    }
    // May still lack its Show step while the chain is being built; the copy made by the conversion
    // is the complete one.
    Dispatch d_;
};

// A register: the kind and the caption set, then the screen shows.
Dispatch reg(const QString& screen, int kind, const QString& caption) {
    // Many rows share one register screen, and the kind and caption are what tell them apart:
    // RptVOKDatewise is opened with 128, 130 and 209 among others. Both are set ahead of Show
    // because a screen loads when it is first shown.
    return Act::open(screen).docId(kind).caption(caption).show();
}
Dispatch salesReg(const QString& screen, const QString& caption) {
    // The same order as reg(), with the kind left open, so the sales rows name no number in the
    // table.
    return Act::open(screen).salesDocId().caption(caption).show();
}

// These four names are shared by the register rows below. They are built during static
// initialisation, so buildMenuTable() must not be called from a static initialiser in another
// source file, where they might not exist yet.
const QString kDate = QStringLiteral("RptVOKDatewise");
const QString kParty = QStringLiteral("RptVOKPrtyWse");
const QString kProduct = QStringLiteral("RptVOKPrdWse");
const QString kSummary = QStringLiteral("RptVOKSummary");

// An empty parent is what places an entry on the menu bar itself. The 0 is a placeholder for the
// position, which buildMenuTable() fills in once all rows are present.
MenuEntry top(const QString& name, const QString& caption) {
    return {EntryKind::TopMenu, name, {}, caption, {}, 0, {}};
}
// The children point back to this entry by its name, so the name must match the parent given in
// their rows exactly. A submenu carries an empty Dispatch, as a click on it only unfolds it.
MenuEntry sub(const QString& name, const QString& parent, const QString& caption) {
    return {EntryKind::SubMenu, name, parent, caption, {}, 0, {}};
}
// Has a parent but no name, so it cannot be looked up. It still takes a position among its
// parent's entries.
MenuEntry sep(const QString& parent) {
    return {EntryKind::Separator, {}, parent, {}, {}, 0, {}};
}
// The name is more than a label: the action is named after it, and the rights find the action by
// it. Changing a name here therefore affects more than this table. A chain given as the fourth
// argument turns into a Dispatch at this call, which is where a missing Show is added.
MenuEntry item(const QString& name, const QString& parent, const QString& caption,
               const Dispatch& d, const QString& shortcut = {}) {
    return {EntryKind::Item, name, parent, caption, shortcut, 0, d};
}

}  // namespace

// The rows are listed in display order, with a parent's row ahead of its children's. To move an
// entry among its siblings, move its row; positions are counted afterwards and are not written by
// hand.
QList<MenuEntry> buildMenuTable() {
    // The names of the five large menus, used both in their own rows and as the parent of their
    // entries, so the two cannot drift apart.
    const QString M = QStringLiteral("mnuMain0"), E = QStringLiteral("mnuEnt0"),
                  R = QStringLiteral("mnuRpt0"), A = QStringLiteral("mnuAdm0"),
                  U = QStringLiteral("mnuUtil0");
    QList<MenuEntry> t;
    // Capacity set aside to spare the list from regrowing while rows are added; it is not a limit,
    // and more rows than this would still fit.
    t.reserve(400);
    // clang-format off
    t << top(M, "&Main  ");
    // In captions an ampersand marks the letter used with Alt, and a doubled one, as in "Settings
    // && Definitions", shows a single ampersand. The last argument is the shortcut as text, empty
    // when left out.
    t << item("mnuLogIn", M, "Log &In", Act::command("LogIn"), "Ctrl+I");
    t << item("mnuLogOut", M, "Log &Out", Act::command("LogOut"), "Ctrl+O");
    t << item("mnuChPWD1", M, "&Change Password", Act::open("frmChangePwd"));
    t << sep(M);
    t << item("mnuSelComp", M, "&Select Company", Act::command("SelectCompany"));
    t << sep(M);
    t << item("mnuExit", M, "E&xit", Act::command("Exit"), "Ctrl+Q");

    t << top(E, "&Entries");
    t << sub("mnuSalEnt1", E, "Sales Entries");
    t << item("mnuSO2", "mnuSalEnt1", "Sales Order", Act::open("frmSO"));
    t << item("mnuSOSch2", "mnuSalEnt1", "Sales Order Schedule", Act::open("frmSOSch"));
    // The key differs from the item's own name: mnuSal1 is what the company's choice is stored
    // under, mnuSI2 is what the action and the rights use. The Sales toolbar button passes the
    // same key and so leads to the same form.
    t << item("mnuSI2", "mnuSalEnt1", "Sales Invoice Excise", Act::forms("mnuSal1"));
    // One screen does several jobs, told apart by intDecide: 2 here, 4 for the commercial invoice,
    // 3 for the proforma, and 1 when entryFormDispatch() opens it. The member must arrive before
    // Show, as the screen loads on showing; the chain has no show(), so Show is appended last.
    t << item("mnuSalLabour2", "mnuSalEnt1", "Sales Invoice &Labour Charges",
         Act::fresh("frmSales165").member("intDecide", 2).caption("Sales Invoice labour charges"));
    t << item("mnuSalExTrd2", "mnuSalEnt1", "Sales Invoice Excise Trading", Act::open("FrmSales"));
    t << item("mnuSalCom2", "mnuSalEnt1", "Sales Invoice &Commercial",
         Act::fresh("frmSales165").member("intDecide", 4).caption("Sales invoice Commercial"));
    t << item("mnuHundi2", "mnuSalEnt1", "&Hundi", Act::open("frmHundi"));
    t << item("mnuQuot2", "mnuSalEnt1", "&Quotation", Act::fresh("frmQuatation").member("intLocalDocId", 77));
    t << item("mnuPrInvoice2", "mnuSalEnt1", "&Proforma Invoice",
         Act::fresh("frmSales165").member("intDecide", 3).caption("Proforma Invoice"));
    // The parent is the Entries menu, not the submenu just finished, so the line falls between two
    // submenus. Sales Entries has position 0, this separator 1 and Purchase Entries 2.
    t << sep(E);
    t << sub("mnuPUREnt1", E, "Purchase Entries");
    t << item("mnuPO2", "mnuPUREnt1", "Purchase &Order", Act::forms("mnuPurOrd1"));
    t << item("mnuPOSch2", "mnuPUREnt1", "Purchase Order &Schedule", Act::open("frmPOSch"));
    t << item("mnuPurBill2", "mnuPUREnt1", "&Purchase Bill", Act::forms("mnuPur1"));
    // The member that holds the document kind is not spelt alike in all screens: LocalDocId here,
    // intLocalDocId for the quotation, intLocDocId for the delivery notes, intPubDocId for the
    // payment advice. Copy the spelling from the screen, not from a neighbouring row.
    t << item("mnuPurExTrd2", "mnuPUREnt1", "Purchase &Excise Trading",
         Act::fresh("FrmPurchase").member("LocalDocId", 1).caption("Purchase voucher excise"));
    t << sep(E);
    t << sub("mnuInv1", E, "&Inventory");
    // frmDCSale serves two items, with 128 here and 209 for issues to departments; frmDCProcess
    // likewise takes 130 and 219. The number alone tells the screen which document it is making.
    t << item("mnuGDNSal2", "mnuInv1", "GDN - &Non returnable", Act::fresh("frmDCSale").member("intLocDocId", 128));
    t << item("mnuGDNProc2", "mnuInv1", "GDN - &For Process", Act::fresh("frmDCProcess").member("intLocDocId", 130));
    t << item("mnuGDNPrRet2", "mnuInv1", "GDN - Pr&ocess Retrun", Act::open("frmGDNPrRet"));
    t << item("mnuGDNRej2", "mnuInv1", "GDN - &Rejection", Act::open("frmGDNRej"));
    t << sep("mnuInv1");
    // AssignId runs before Show here, so 125 is already in place when the screen loads. The
    // rejection row below opens the same screen with the opposite order, so the two must not be
    // made alike.
    t << item("mnuGRN1NonRet2", "mnuInv1", "GRN - &Non Returnable",
         Act::fresh("frmGRNNonRet").member("intQCDept", 0).call("AssignId", 125)
             .caption("GRN - Non Returnable").show());
    t << item("mnuGRNProc2", "mnuInv1", "GRN - &For Process", Act::open("FrmGRNProcess"));
    t << item("mnuGRNRet2", "mnuInv1", "GRN - &Process Return", Act::open("frmGRNReturn"));
    // The rejection kind is given only once the window shows, as the
    // receipt note has always done it.
    t << item("mnuGRNRej2", "mnuInv1", "GRN - &Rejection",
         Act::fresh("frmGRNNonRet").caption("GRN - Rejection").show().call("AssignId", 199));
    t << sep("mnuInv1");
    // The kinds 179 and 180 go to frmIsuRecPdn, 181 and 182 to frmIsuPdnBOM. The registers under
    // Stock Reports use the same four numbers, and toolbar buttons 5 and 6 repeat 179 and 180, so
    // a change here has to be carried to those rows.
    t << item("mnuIsuProd1", "mnuInv1", "&Issue To Production", Act::fresh("frmIsuRecPdn").prdnDocId(179).show());
    t << item("mnuIsuDept1", "mnuInv1", "Issue To Departments", Act::fresh("frmDCSale").member("intLocDocId", 209));
    t << item("mnuRecProd1", "mnuInv1", "&Recieve From Production", Act::fresh("frmIsuRecPdn").prdnDocId(180).show());
    t << item("mnuIsuProdBOM1", "mnuInv1", "I&ssue To Production - BOM", Act::fresh("frmIsuPdnBOM").prdnDocId(181).show());
    t << item("mnuRFPBOM1", "mnuInv1", "R&eceive From Production - BOM", Act::fresh("frmIsuPdnBOM").prdnDocId(182).show());
    t << sep("mnuInv1");
    t << item("mnuExStk1", "mnuInv1", "&Excess f stock", Act::open("FrmExcsStk"));
    t << item("mnuShrtStk1", "mnuInv1", "&Shortage of stock", Act::open("FrmShortStk"));
    t << sep("mnuInv1");
    // Show stands first on purpose of order: the hide, tag, clear and member steps all act on a
    // window already on screen, and intDecide arrives after the screen has loaded. Finding this
    // Show, the conversion appends no other.
    t << item("mnuOpStkStore1", "mnuInv1", "&Opening Stock - Store",
         Act::open("FrmOpStkVOK").show().hide("TxtParty").hide("CboParty").hide("lblParty")
             .tag("TxtParty", "0").clear("CboParty").member("intDecide", 1));
    // The same screen with intDecide 2 and the party controls left visible. It opens a new window,
    // so it does not take over the store's window, in which those controls have been hidden.
    t << item("mnuOpStkPrty1", "mnuInv1", "O&pening Stock Party", Act::fresh("FrmOpStkVOK").show().member("intDecide", 2));
    t << item("mnuOpStkVend2", "mnuInv1", "Opening Stock With &Vendor", Act::fresh("frmDCProcess").member("intLocDocId", 219));
    t << sep(E);
    t << sub("mnuActEnt1", E, "Accounts Entries");
    t << item("mnuRctVchr2", "mnuActEnt1", "Receipt Voucher", Act::open("frmRecVchrVQ"));
    t << item("mnuPmtVchr2", "mnuActEnt1", "Payment Voucher", Act::open("frmPayVchrVQ"));
    t << item("mnuPayAdvVchr2", "mnuActEnt1", "&Payment Advice && Voucher", Act::fresh("FrmPayAdvVchr").member("intPubDocId", 68));
    t << item("mnuCsDepEnt2", "mnuActEnt1", "Cash Deposit In Bank", Act::open("frmCashDep"));
    t << item("mnuCsWithEnt2", "mnuActEnt1", "Cash Withdrawal From Bank", Act::open("frmCashWi"));
    t << item("mnuJV2", "mnuActEnt1", "Journal Voucher (JV)", Act::open("frmJVVQ"));
    t << item("mnuDrNote2", "mnuActEnt1", "Debit Note", Act::open("frmJVDbtVQ"));
    t << item("mnuCrNote2", "mnuActEnt1", "Credit Note", Act::open("frmJVCdtVQ"));
    t << item("mnuBWAdj2", "mnuActEnt1", "Bill Wise Adjustments", Act::open("FrmBilAdjAct"));
    t << item("mnuOPBal2", "mnuActEnt1", "Opening Banance", Act::open("FrmOpenBal"));

    t << top(R, "&Reports");
    // This screen is also opened from the Stock Reports submenu, as is the stock ledger below. The
    // two items have different names, hence separate actions and separate rights.
    t << item("mnuStkMnt1", R, "Stock Movement Report", Act::open("rptStkMntTree"));
    t << item("mnuStkLdg1", R, "Stock Ledger", Act::open("RptStockLedger"));
    // The order matters: the window shows, txtAct receives GRP, and then DecideDisp runs with that
    // text already in place. The focus step comes last, so no later step of the row can move it
    // away.
    t << item("mnuActInfo1", R, "Accounts Info",
         Act::open("frmActTally").show().text("txtAct", "GRP").call("DecideDisp", {}).focus("lwActGrp"));
    // Differs from the Accounts Ledger item under Accounts Reports in its focus step, which puts
    // the keys into cmbActName once the window shows.
    t << item("mnuActLedg1", R, "Accounts Ledger", Act::open("rptLedger").show().focus("cmbActName"));
    t << item("mnuTB1", R, "Trial Balance ", Act::open("rptTotBal"));
    t << item("mnuPendRpts1", R, "Pending && Executed Reports", Act::open("frmPenRpts"));
    t << item("mnuBillWRpts1", R, "Bill Wise Adjustment Reports", Act::open("frmBillWOpts"));
    t << sep(R);
    t << sub("mnuGDNRpts1", R, "&Inventory Reports");
    t << item("mnuMatReq1", "mnuGDNRpts1", "&Material Requirement Report", Act::open("RptMtrlRqmt"));
    t << sub("mnuRptIsuDept1", "mnuGDNRpts1", "&Issue To Department");
    t << item("mnuIsuDeptDt2", "mnuRptIsuDept1", "Date Wise", reg(kDate, 209, "Issue to department - Date Wise"));
    t << sub("mnuGDNRpt2", "mnuGDNRpts1", "GDN - &Non Returnable");
    // Expands to SetDocId 128, SetCaption and Show on RptVOKDatewise. The number is the one the
    // non returnable delivery note is entered with, which ties this submenu to that entry item.
    t << item("mnu1DtWs3", "mnuGDNRpt2", "&Date Wise", reg(kDate, 128, "GDN Sales Report - Date Wise"));
    t << item("mnu1Prty3", "mnuGDNRpt2", "&Party Wise", reg(kParty, 128, "GDN Sales Report - Party Wise"));
    t << item("mnuPrtPrd3", "mnuGDNRpt2", "Par&ty Wise Product Wise",
         reg("RptVOKPrtyPrdWse", 128, "GDN - Party wise product wise register."));
    t << item("mnu1PrdWise3", "mnuGDNRpt2", "P&roduct Wise", reg(kProduct, 128, "GDN Sales Report - Product Wise"));
    t << item("mnu1Sum3", "mnuGDNRpt2", "&Summary", reg(kSummary, 128, "GDN Sales Report - Summary"));
    t << sub("mnuGDNProcRpt2", "mnuGDNRpts1", "GDN - &For Process");
    // Within a submenu of registers the kind stays the same, 130 here, while screen and caption
    // change from row to row. When copying such a block for another document, replace the number
    // in every row of it.
    t << item("mnu3DtWise3", "mnuGDNProcRpt2", "&Date Wise", reg(kDate, 130, "GDN For process Report - Date Wise"));
    t << item("mnuPrtyWise3", "mnuGDNProcRpt2", "&Party Wise", reg(kParty, 130, "GDN For Process Report - Party Wise"));
    t << item("mnu3PrdWise3", "mnuGDNProcRpt2", "P&roduct Wise", reg(kProduct, 130, "GDN For Process Report - Product Wise"));
    t << item("mnu3Sum3", "mnuGDNProcRpt2", "&Summary", reg(kSummary, 130, "GDN For Process Report - Summary"));
    t << sub("mnuGDNProcRet2", "mnuGDNRpts1", "GDN - Process &Return");
    t << item("mnu41Dt3", "mnuGDNProcRet2", "&Date Wise", reg(kDate, 173, "GDN Process Return - Date Wise"));
    t << item("mnu41Prt3", "mnuGDNProcRet2", "&Party Wise", reg(kParty, 173, "GDN Process Return - Party Wise"));
    t << item("mnu41Prd3", "mnuGDNProcRet2", "P&roduct Wise", reg(kProduct, 173, "GDN Process Return - Product Wise"));
    t << item("mnu41Sum3", "mnuGDNProcRet2", "&Summary", reg(kSummary, 173, "GDN Process Return - Summary"));
    t << sub("mnuGDNRejRpt2", "mnuGDNRpts1", "GDN - &Rejection");
    t << item("mnu5DtWise3", "mnuGDNRejRpt2", "&Date Wise", reg(kDate, 156, "GDN Rejection Report - Date Wise"));
    t << item("mnu5PrtyWise3", "mnuGDNRejRpt2", "&Party Wise", reg(kParty, 156, "GDN Rejection Report - Party Wise"));
    t << item("mnu5PrdWise3", "mnuGDNRejRpt2", "P&roduct Wise", reg(kProduct, 156, "GDN Rejection Report - Product Wise"));
    t << item("mnu5Sum3", "mnuGDNRejRpt2", "&Summary", reg(kSummary, 156, "GDN Rejection Report - Summary"));
    t << sub("mnuGRNNonRet2", "mnuGDNRpts1", "GRN - &Non Returnable");
    t << item("mnuGRN1DtWise3", "mnuGRNNonRet2", "&Date Wise", reg(kDate, 125, "GRN - Non Retunable report - Date wise."));
    t << item("mnuGRN1PrtyWise3", "mnuGRNNonRet2", "&Party Wise", reg(kParty, 125, "GRN - Non Returnable - Party wise."));
    t << item("mnuGRN1PrdWise3", "mnuGRNNonRet2", "P&roduct Wise", reg(kProduct, 125, "GRN - Product wise - Non returnable."));
    t << item("mnuGRN1Sum3", "mnuGRNNonRet2", "&Summary", reg(kSummary, 125, "GRN - Non returnable - Summary"));
    t << sub("mnuGRNPrc2", "mnuGDNRpts1", "GRN - For Process");
    t << item("mnuGRNPrcDt3", "mnuGRNPrc2", "Date Wise", reg(kDate, 172, "GRN - For process report - Date wise."));
    t << item("mnuGRNPrcPrty3", "mnuGRNPrc2", "Party Wise", reg(kParty, 172, "GRN - For Process - Party wise."));
    t << item("mnuGRNPrcPrd3", "mnuGRNPrc2", "Product Wise", reg(kProduct, 172, "GRN - For process - Procuct wise."));
    t << item("mnuGRNPrcSum3", "mnuGRNPrc2", "Summary", reg(kSummary, 172, "GRN - For process - Summary"));
    t << sub("mnuGRN1Ret2", "mnuGDNRpts1", "GRN - &Process Return");
    t << item("mnuGRN2DtWise3", "mnuGRN1Ret2", "&Date Wise", reg(kDate, 126, "GRN - Process Return report - Date wise."));
    t << item("mnuGRN2PrtWise3", "mnuGRN1Ret2", "&Party Wise", reg(kParty, 126, "GRN - Process Return - Party wise."));
    t << item("mnuGRN2PrdWise3", "mnuGRN1Ret2", "P&roduct Wise", reg(kProduct, 126, "GRN - Product wise - Process Return."));
    t << item("mnuGRN2Sum3", "mnuGRN1Ret2", "&Summary", reg(kSummary, 126, "GRN - Process Return - Summary"));
    t << sub("mnuGRNRej1", "mnuGDNRpts1", "&GRN Rejection Reports");
    // These rows pass 125, the same kind as the non returnable receipts above. What makes them
    // rejection reports is the RptRej screens they open, not the number.
    t << item("mnuGRNRetGen3", "mnuGRNRej1", "&General Report", reg("RptRejDatewise", 125, "GRN non returnable rejection General"));
    t << item("mnuGRNRetPrty3", "mnuGRNRej1", "&Party Wise Report", reg("RptRejPrtyWse", 125, "GRN non returnable rejection Party wise"));
    t << item("mnuGRNRetPrtPrd3", "mnuGRNRej1", "P&arty Wise Product Wise Report",
         reg("RptRejPrtyPrdWse", 125, "GRN non returnable rejection Party wise product wise"));
    t << item("mnuGRNRetPrd3", "mnuGRNRej1", "P&roduct Wise Report", reg("RptRejPrdWse", 125, "GRN non returnable rejection product wise"));
    t << item("mnuGRNRetPrdPrt3", "mnuGRNRej1", "Pr&oduct Wise Party Wise Report",
         reg("RptRejPrdPrtyWse", 125, "GRN non returnable rejection product wise Party wise"));
    t << item("mnuGRNRetSum3", "mnuGRNRej1", "&Summary Report", reg("RptRejSummary", 125, "GRN non returnable rejection Summary"));
    t << sep(R);
    t << sub("mnuStkRpts1", R, "S&tock Reports");
    t << item("mnuStkMnt2", "mnuStkRpts1", "Stock &Movement", Act::open("rptStkMntTree"));
    t << item("mnuStkMntDt2", "mnuStkRpts1", "Stock Movement &Date Wise", Act::open("rptStkMntDtPrd"));
    t << item("mnuBankStk2", "mnuStkRpts1", "&Bank Stock Statement", Act::open("rptBnkStkSt"));
    t << item("mnuStkLegr2", "mnuStkRpts1", "Stock &Ledger", Act::open("RptStockLedger"));
    t << item("mnuStkLedTree2", "mnuStkRpts1", "&Stock Ledger Tree", Act::open("RptStkLdgrTree"));
    t << item("mnuStkPos2", "mnuStkRpts1", "S&tock Position Report", Act::open("RptStkPosTree"));
    t << item("mnuPrtyStkLeg2", "mnuStkRpts1", "&Party Stock Ledger", Act::open("RptStkLdgParty"));
    // One screen covers both directions: intDecide is 2 for Proc In and 1 for Proc Out. Each click
    // makes a new window, so the two can stand side by side.
    t << item("mnuMR1", "mnuStkRpts1", "Material &Reconciliation - Proc In", Act::fresh("frmRecon").member("intDecide", 2));
    t << item("mnuMRPrOut2", "mnuStkRpts1", "Material Reconciliatino - Proc Out", Act::fresh("frmRecon").member("intDecide", 1));
    // RptPrdVar is steered by a text member, not a number: "PO" here and "Prdn" in the production
    // report with variance.
    t << item("mnuMatConPOut2", "mnuStkRpts1", "Material Consumption Proc Out", Act::fresh("RptPrdVar").member("strDecide", "PO"));
    t << sub("mnuIP2", "mnuStkRpts1", "&Issue To Production");
    t << item("mnuIPGEN3", "mnuIP2", "Issue To Production - &General", reg(kDate, 179, "Issue to production - General"));
    t << item("mnuConsRptN3", "mnuIP2", "&Consumption Report ", Act::open("RptCons"));
    t << item("mnuIPDt3", "mnuIP2", "Issue To Production - &Product Wise", reg(kProduct, 179, "Issue to Production - Product wise"));
    t << item("mnuIPSum3", "mnuIP2", "Issue To Production - &Summary", reg(kSummary, 179, "Issue to production - Summary"));
    t << sub("mnuRP2", "mnuStkRpts1", "&Receive From Production");
    t << item("mnuRPGen3", "mnuRP2", "Receive From Production - &General", reg(kDate, 180, "Receive from production - General"));
    t << item("mnuRPPrd3", "mnuRP2", "Receive From Production - &Product Wise", reg(kProduct, 180, "Receive from production - Product wise"));
    t << item("mnuRPSum3", "mnuRP2", "Receive From Production - &Summary", reg(kSummary, 180, "Receive from production - Summary"));
    // Written out without reg() because the row sets no caption, while reg() always adds a caption
    // step.
    t << item("mnuIsuPrdnBOM2", "mnuStkRpts1", "Issue to Production - &BOM", Act::open("RptIsuRecProdBom").docId(181).show());
    t << item("mnuRctPrdnBOM2", "mnuStkRpts1", "Receipt From Production - B&OM", Act::open("RptIsuRecProdBom").docId(182).show());
    t << item("mnuQStk2", "mnuStkRpts1", "&Quick Stock", Act::open("FrmQkStk"), "Ctrl+S");
    t << sub("mnuPdnRpts1", R, "&Production Reports");
    t << item("mnuPrdnRpt1", "mnuPdnRpts1", "&Production Report", Act::open("RptPrdn"));
    t << item("mnuPrdRptVrn1", "mnuPdnRpts1", "&Production Report With Variance", Act::fresh("RptPrdVar").member("strDecide", "Prdn"));
    t << sep(R);
    t << sub("mnuSalRpts1", R, "&Sales Excise Reports");
    // The sales registers go through salesReg() and name no kind, whereas the labour charge rows
    // further down open the same screens through reg() with 228.
    t << item("mnuSR2", "mnuSalRpts1", "Sales Report", salesReg(kSummary, "Sales Report - Summary"));
    t << item("mnuSalReg2", "mnuSalRpts1", "Sales &Register",
         Act::fresh("RptRegRpts").member("intDecide", 1).caption("Sales register"));
    t << item("mnuSRDt2", "mnuSalRpts1", "Sales Report Date Wise", salesReg(kDate, "Sales Report - Date Wise"));
    t << item("mnuSRPrty2", "mnuSalRpts1", "Sales Report Party Wise", salesReg(kParty, "Sales Report - Party Wise"));
    t << item("mnuPrd2", "mnuSalRpts1", "Sales Report Product Wise", salesReg(kProduct, "Sales Report - Product Wise"));
    t << sub("mnuSalLab1", R, "Sales &Labour Charges");
    t << item("mnuSalLab2", "mnuSalLab1", "Sales Report", reg(kSummary, 228, "Sales Labour Charges - Summary"));
    t << item("mnuSalLabDT2", "mnuSalLab1", "Sales Date Wise", reg(kDate, 228, "Sales Labour Charges - Date Wise"));
    t << item("mnuSalLabP2", "mnuSalLab1", "Sales Party Wise", reg(kParty, 228, "Sales Labour Charges - Party Wise"));
    t << item("mnuSalLabPrty2", "mnuSalLab1", "Sales Product Wise", reg(kProduct, 228, "Sales Labour Charges - Product Wise"));
    t << item("mnuSalComRpt1", R, "Sales &Commercial Reports", Act::open("frmSalComRpt"));
    t << sub("mnuSORpts1", R, "Sales Order Reports");
    // The three order registers are shared with purchasing. Document kind 1 selects sales orders
    // here, and the Purchase Order Reports rows open the same screens with 2.
    t << item("mnuSODt2", "mnuSORpts1", "Sales Order Date Wise", Act::open("RptSODatewise").docId(1).show());
    t << item("mnuSOPrty2", "mnuSORpts1", "Sales Order Party Wise", Act::open("RptSOPrtyWse").docId(1).show());
    t << item("mnuSOPrd2", "mnuSORpts1", "Sales Orders Product Wise", Act::open("RptSOPrdWse").docId(1).show());
    t << item("mnuHundiRpts1", R, "&Hundi Reports", Act::open("RptHundi"));
    t << sep(R);
    t << sub("mnuPURRpts1", R, "Purchase Reports");
    t << item("mnuDT2", "mnuPURRpts1", "Purchase Date Wise", reg(kDate, 170, "Purchase Report - General"));
    t << item("mnuPurPrty2", "mnuPURRpts1", "Purchase Party Wise", reg(kParty, 170, "Purchase Report - Party Wise"));
    t << item("mnuPurPrd2", "mnuPURRpts1", "Purchase Product Wise", reg(kProduct, 170, "Purchase Report - Product Wise"));
    t << item("mnuPurSum2", "mnuPURRpts1", "Purchase Summary", reg(kSummary, 170, "Purchase Report - Summary"));
    t << sub("mnuP0Rpts1", R, "Purchase Order Reports");
    t << item("mnuPODT2", "mnuP0Rpts1", "Purchase Order Date Wise", Act::open("RptSODatewise").docId(2).show());
    t << item("mnuPOPrty2", "mnuP0Rpts1", "Purhcase Order Party Wise", Act::open("RptSOPrtyWse").docId(2).show());
    t << item("mniuPOPrd2", "mnuP0Rpts1", "Purchase Order Product Wise", Act::open("RptSOPrdWse").docId(2).show());
    t << sep(R);
    t << sub("mnuActRpts1", R, "Accounts Reports");
    t << item("mnuActLedg2", "mnuActRpts1", "Accounts Ledger", Act::open("rptLedger"));
    t << item("mnuCashBk2", "mnuActRpts1", "Cash Book", Act::open("rptLedgerCash"));
    t << item("mnuBnkBk2", "mnuActRpts1", "Bank Book", Act::open("rptLedgerBank"));
    t << item("mnuDayBk2", "mnuActRpts1", "Day Book", Act::open("frmDayBookRpt"));
    t << item("mnuDayBkInd2", "mnuActRpts1", "Day Book Indian Traditional", Act::open("rptDayBook"));
    // Debtors, creditors and the general schedule are one screen given a different lngActGrpId: 4,
    // 5 and 0. The member and the caption both precede Show, so the screen loads knowing its
    // group.
    t << item("mnuOSTDr2", "mnuActRpts1", "Outstanding List Debitors",
         Act::open("RptSchedule").member("lngActGrpId", 4).caption("Outstanding List - Sundry Debitors").show());
    t << item("mnuOSTCr2", "mnuActRpts1", "Outstanding List Creditors",
         Act::open("RptSchedule").member("lngActGrpId", 5).caption("Outstanding List - Sundry Crditors.").show());
    t << item("mnuSch2", "mnuActRpts1", "Schedules",
         Act::open("RptSchedule").member("lngActGrpId", 0).caption("Schedules").show());
    t << item("mnuTB2", "mnuActRpts1", "Trial Balance", Act::open("rptTotBal"));
    t << item("mnuPNL2", "mnuActRpts1", "Profit & Loss Account", Act::open("RptPNL"));
    t << item("mnuBS2", "mnuActRpts1", "Balance Sheet", Act::open("RptBS"));
    t << item("mnuRemLet2", "mnuActRpts1", "Reminder Letter", Act::open("RptRmndLtr"));
    t << item("mnuRctReg2", "mnuActRpts1", "Receipt Register", Act::open("frmRcptRegRpt"));
    t << item("mnuPmtReg2", "mnuActRpts1", "Payment Register", Act::open("frmPayRegRpt"));
    t << item("mnuCsDep2", "mnuActRpts1", "Cash Deposit Register", Act::open("frmCshDepRegRpt"));
    // There is no register of withdrawals of its own: the deposit register serves both.
    t << item("mnuCsWith2", "mnuActRpts1", "Cash Withdrawal Register", Act::open("frmCshDepRegRpt"));
    t << item("mnuJVReg2", "mnuActRpts1", "JV Register", Act::open("frmJVRegRpt"));
    t << item("mnuDBReg2", "mnuActRpts1", "Debit Note Register", Act::open("frmDebitNoteRegRpt"));
    t << item("mnuCRReg2", "mnuActRpts1", "Credit Note Register", Act::open("frmCreditNoteRegRpt"));
    t << item("mnuOPReg2", "mnuActRpts1", "Opening Balance Register", Act::open("RptOpBal"));
    t << item("mnuGSTRpt1", R, "&GST Reports", Act::open("RptGST"));
    t << item("mnuExRpts1", R, "&Excise Reports", Act::open("frmExOptions"));
    // The member is passed even though its value is 0, so the screen is told its mode explicitly
    // and does not depend on what it would start with.
    t << item("mnuTaxRpts1", R, "Tax Reports", Act::open("rptTaxReportNew").member("lngRg1Rpt", 0).show());
    t << item("mnuReelCT32", R, "Reel No and CT-3 Reports", Act::open("frmRptReelCT3"));

    t << top("mnuMISStk0", "M.&I.S.");
    t << item("mnuNonMov2", "mnuMISStk0", "&Non Moving Items", Act::open("RptNonMovItm"));
    t << item("mnuFstMov2", "mnuMISStk0", "&Fast Moving Items", Act::open("RptFstMovItm"));
    t << item("mnuSlowMov2", "mnuMISStk0", "&Slow Moving Items", Act::open("RptSlwMovItm"));
    t << item("mnuOthRpt1", "mnuMISStk0", "Other Reports", Act::open("frmOthRpt"));
    t << item("mnuStkVal2", "mnuMISStk0", "Stock &Valuation Report", Act::open("RptStkVal"));

    // Spelt out in full, as none of the helpers makes this kind of entry. It has no parent, so it
    // sits on the menu bar between M.I.S. and Administration, and it has no rows of its own here:
    // its contents are the open windows.
    t << MenuEntry{EntryKind::WindowList, "mnuWind", {}, "&Window", {}, 0, {}};

    t << top(A, "A&dministration");
    t << sub("mnuMst1", A, "&Masters");
    t << item("mnuPrdMst2", "mnuMst1", "&Product Master", Act::open("FrmProductMaster"));
    t << item("mnuPrdPrtMst2", "mnuMst1", "Products Parts Master", Act::open("frmPrdMst"));
    t << item("mnuPrdPrtCap2", "mnuMst1", "Products Parts Captions", Act::open("frmPrdCap"));
    t << item("mnuPrdExt2", "mnuMst1", "Products Extra Fields Master", Act::open("frmFldMaster"));
    t << item("mnuActMst2", "mnuMst1", "&Accounts Master", Act::open("frmActMst"));
    t << item("mnuActGrpMst2", "mnuMst1", "Account Group Master", Act::open("frmActGrpMst"));
    t << item("mnuTermMst2", "mnuMst1", "&Quotation Terms Master", Act::open("frmTermMaster"));
    t << item("mnuUNitMst2", "mnuMst1", "Unit Of Measurement Master", Act::open("frmUnitMaster"));
    t << item("mnuPackMst2", "mnuMst1", "Packing Method Master", Act::open("frmPackMaster"));
    t << item("mnuBOM2", "mnuMst1", "Bill Of Material (BOM)", Act::open("frmBOM"));
    t << item("mnuLink2", "mnuMst1", "Material Link Defintion", Act::open("frmLinkDef"));
    t << sep(A);
    t << sub("mnuSet1", A, "&Settings && Definitions");
    t << item("mnuPref2", "mnuSet1", "&Preferences", Act::open("frmPrdSet"));
    t << item("mnuEntFrmSet2", "mnuSet1", "&Entry Form Setting", Act::open("frmFormSetting"));
    t << item("mnuEntFormCust2", "mnuSet1", "Entry Form Customisation", Act::open("frmFormDef"));
    t << item("mnuDocSet2", "mnuSet1", "Document Setting", Act::open("frmVOKDocSet"));
    // frmPrntFrmt here and frmPrnFrmt in the next row differ by one letter and are two separate
    // screens. Class names are looked up as text, so a slip between them opens the wrong one
    // without any error.
    t << item("mnuDocPrnFrmtDef1", "mnuSet1", "&Document Print Format Definition", Act::open("frmPrntFrmt"));
    t << item("mnuMrgnSet2", "mnuSet1", "Margin Setting For Bill Formats", Act::open("frmPrnFrmt"));
    t << item("mnuActPost2", "mnuSet1", "&Accounts Posting Setting", Act::open("frmActSetHalc"));
    t << item("mnuGDNSet2", "mnuSet1", "&GDN Series Settings", Act::open("frmGDNSr"));
    t << item("mnuWTSet1", "mnuSet1", "Setting for &WT Averate Rate", Act::open("frmWTDocSet"));
    t << sep(A);
    t << item("mnuSec1", A, "&Security", Act::open("frmSecOpts"));
    t << sep(A);
    t << sub("mnuComp1", A, "&Companies && Financial Years");
    t << item("mnuCompEdit2", "mnuComp1", "&Edit Company Information", Act::open("frmCompEditADM"));
    t << item("mnuCompAdd2", "mnuComp1", "&Add New Company", Act::open("frmCompInfo"));
    t << item("mnuGenYr2", "mnuComp1", "&Generate Financial Year", Act::open("frmGenYear"));
    t << item("mnuUPBal2", "mnuComp1", "&Update Balances To Next Year", Act::open("FrmUpBalStk"));
    t << item("mnuCompRem2", "mnuComp1", "&Remove Company Or Year", Act::open("frmDelCmpHalc"));
    t << sep(A);
    t << item("mnuDatMng1", A, "&Data Management", Act::open("frmData"));

    t << top(U, "&Utilities");
    t << item("mnuBackup1", U, "&Backup Data", Act::open("frmBackUp"));
    t << item("mnuRestore1", U, "&Restore Data", Act::open("frmRestore"));
    t << item("mnuReNum1", U, "ReNumber Vouchers", Act::open("FrmReNumVchr"));

    // An item with no parent: it stands directly on the menu bar and acts on a click instead of
    // unfolding a menu. Its place is counted together with the top menus, which makes it position
    // 7.
    t << item("mnuAbout", {}, "&About", Act::open("frmAbout"));
    // clang-format on

    QHash<QString, int> next;
    // Numbers the entries per parent, starting from 0, since QHash gives 0 for a key it has not
    // met. Under mnuMain0, Log In gets 0, Log Out 1, Change Password 2, the separator 3 and Select
    // Company 4. Entries of a submenu count under their own parent and do not shift the outer
    // ones. The loop has to follow the last row, or later rows would keep position 0.
    for (MenuEntry& e : t) e.position = next[e.parent]++;
    return t;
}

// Built on the first call and kept until the program ends, so callers may hold the reference. A
// row gives the button number that triggerToolbar() takes, the name, the label, the action, and
// the menu items that do the same. Button 7 lists two, because two items open rptLedger. Keep an
// action in step with the items it lists.
const QList<ToolbarButton>& toolbarButtons() {
    static const QList<ToolbarButton> buttons = {
        {1, "tbPayment", "Payment", Act::open("frmPayVchrVQ"), {"mnuPmtVchr2"}},
        {2, "tbReceipt", "Receipt", Act::open("frmRecVchrVQ"), {"mnuRctVchr2"}},
        {3, "tbPurchase", "Purchase", Act::forms("mnuPur1"), {"mnuPurBill2"}},
        {4, "tbSales", "Sales", Act::forms("mnuSal1"), {"mnuSI2"}},
        {5,
         "tbIssueToProduction",
         "Issue to Production",
         Act::fresh("frmIsuRecPdn").prdnDocId(179),
         {"mnuIsuProd1"}},
        {6,
         "tbReceiveFromProduction",
         "Receive From Production",
         Act::fresh("frmIsuRecPdn").prdnDocId(180),
         {"mnuRecProd1"}},
        {7,
         "tbAccountLedger",
         "Account Ledger",
         Act::open("rptLedger"),
         {"mnuActLedg1", "mnuActLedg2"}},
    };
    return buttons;
}

// Turns the name of an entry form into what opening it takes. An empty result means that the name
// cannot be opened as an entry form, and the caller has to deal with that case.
std::optional<Dispatch> entryFormDispatch(const QString& formName) {
    // A form must pass this check and also have a branch below. Adding a form to one place alone
    // is not enough: accepted here but without a branch, it still ends in nullopt.
    if (!entryform::EntryFormOpens(formName)) return std::nullopt;
    // The comparison is case-sensitive. This form needs a member as well as its name, since the
    // same screen also serves the labour, proforma and commercial invoices; 1 is the value none of
    // those menu rows uses. The returned chain is converted like a table row, so Show is appended
    // after the caption.
    if (formName == QLatin1String("frmSales165"))
        return Act::fresh("frmSales165").member("intDecide", 1).caption("Sales invoice");
    // Opened as a single window with no member or caption, so the finished Dispatch holds just the
    // appended Show step.
    if (formName == QLatin1String("frmPO")) return Act::open("frmPO");
    if (formName == QLatin1String("frmPur170EX")) return Act::open("frmPur170EX");
    return std::nullopt;
}

}  // namespace hal::menu
