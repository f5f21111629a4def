/*
 * Compares the shell's menu table with a written outline and checks what its entries lead to.
 * parseOutline turns the indented text of kOutline into Expected rows, and the first test holds
 * them against menuTree() one by one. The next tests look inside the entries: the order of their
 * steps, the key an entry form is stored under, and the toolbar buttons. The look-up tests put
 * FormDef rows into a test database, read them through LookUpEntryForm and inspect the messages
 * collected by the prompter. The last test climbs from items up to the menu bar to compare the
 * paths quoted to the user.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/result_notes.h"
#include "core/setup_places.h"
#include "core/shown.h"
#include "menu_fixture.h"
#include "shell/menu_tree.h"

namespace hal::menu {
namespace {

// The whole menu bar, one entry per line: indentation gives the parent, "+"
// marks a menu, "*" the window list, "-" a separator, [..] the shortcut.
const char* const kOutline = R"MENU(
+mnuMain0 "&Main  "
  mnuLogIn "Log &In" [Ctrl+I]
  mnuLogOut "Log &Out" [Ctrl+O]
  mnuChPWD1 "&Change Password"
  -
  mnuSelComp "&Select Company"
  -
  mnuExit "E&xit" [Ctrl+Q]
+mnuEnt0 "&Entries"
  +mnuSalEnt1 "Sales Entries"
    mnuSO2 "Sales Order"
    mnuSOSch2 "Sales Order Schedule"
    mnuSI2 "Sales Invoice Excise"
    mnuSalLabour2 "Sales Invoice &Labour Charges"
    mnuSalExTrd2 "Sales Invoice Excise Trading"
    mnuSalCom2 "Sales Invoice &Commercial"
    mnuHundi2 "&Hundi"
    mnuQuot2 "&Quotation"
    mnuPrInvoice2 "&Proforma Invoice"
  -
  +mnuPUREnt1 "Purchase Entries"
    mnuPO2 "Purchase &Order"
    mnuPOSch2 "Purchase Order &Schedule"
    mnuPurBill2 "&Purchase Bill"
    mnuPurExTrd2 "Purchase &Excise Trading"
  -
  +mnuInv1 "&Inventory"
    mnuGDNSal2 "GDN - &Non returnable"
    mnuGDNProc2 "GDN - &For Process"
    mnuGDNPrRet2 "GDN - Pr&ocess Retrun"
    mnuGDNRej2 "GDN - &Rejection"
    -
    mnuGRN1NonRet2 "GRN - &Non Returnable"
    mnuGRNProc2 "GRN - &For Process"
    mnuGRNRet2 "GRN - &Process Return"
    mnuGRNRej2 "GRN - &Rejection"
    -
    mnuIsuProd1 "&Issue To Production"
    mnuIsuDept1 "Issue To Departments"
    mnuRecProd1 "&Recieve From Production"
    mnuIsuProdBOM1 "I&ssue To Production - BOM"
    mnuRFPBOM1 "R&eceive From Production - BOM"
    -
    mnuExStk1 "&Excess f stock"
    mnuShrtStk1 "&Shortage of stock"
    -
    mnuOpStkStore1 "&Opening Stock - Store"
    mnuOpStkPrty1 "O&pening Stock Party"
    mnuOpStkVend2 "Opening Stock With &Vendor"
  -
  +mnuActEnt1 "Accounts Entries"
    mnuRctVchr2 "Receipt Voucher"
    mnuPmtVchr2 "Payment Voucher"
    mnuPayAdvVchr2 "&Payment Advice && Voucher"
    mnuCsDepEnt2 "Cash Deposit In Bank"
    mnuCsWithEnt2 "Cash Withdrawal From Bank"
    mnuJV2 "Journal Voucher (JV)"
    mnuDrNote2 "Debit Note"
    mnuCrNote2 "Credit Note"
    mnuBWAdj2 "Bill Wise Adjustments"
    mnuOPBal2 "Opening Banance"
+mnuRpt0 "&Reports"
  mnuStkMnt1 "Stock Movement Report"
  mnuStkLdg1 "Stock Ledger"
  mnuActInfo1 "Accounts Info"
  mnuActLedg1 "Accounts Ledger"
  mnuTB1 "Trial Balance "
  mnuPendRpts1 "Pending && Executed Reports"
  mnuBillWRpts1 "Bill Wise Adjustment Reports"
  -
  +mnuGDNRpts1 "&Inventory Reports"
    mnuMatReq1 "&Material Requirement Report"
    +mnuRptIsuDept1 "&Issue To Department"
      mnuIsuDeptDt2 "Date Wise"
    +mnuGDNRpt2 "GDN - &Non Returnable"
      mnu1DtWs3 "&Date Wise"
      mnu1Prty3 "&Party Wise"
      mnuPrtPrd3 "Par&ty Wise Product Wise"
      mnu1PrdWise3 "P&roduct Wise"
      mnu1Sum3 "&Summary"
    +mnuGDNProcRpt2 "GDN - &For Process"
      mnu3DtWise3 "&Date Wise"
      mnuPrtyWise3 "&Party Wise"
      mnu3PrdWise3 "P&roduct Wise"
      mnu3Sum3 "&Summary"
    +mnuGDNProcRet2 "GDN - Process &Return"
      mnu41Dt3 "&Date Wise"
      mnu41Prt3 "&Party Wise"
      mnu41Prd3 "P&roduct Wise"
      mnu41Sum3 "&Summary"
    +mnuGDNRejRpt2 "GDN - &Rejection"
      mnu5DtWise3 "&Date Wise"
      mnu5PrtyWise3 "&Party Wise"
      mnu5PrdWise3 "P&roduct Wise"
      mnu5Sum3 "&Summary"
    +mnuGRNNonRet2 "GRN - &Non Returnable"
      mnuGRN1DtWise3 "&Date Wise"
      mnuGRN1PrtyWise3 "&Party Wise"
      mnuGRN1PrdWise3 "P&roduct Wise"
      mnuGRN1Sum3 "&Summary"
    +mnuGRNPrc2 "GRN - For Process"
      mnuGRNPrcDt3 "Date Wise"
      mnuGRNPrcPrty3 "Party Wise"
      mnuGRNPrcPrd3 "Product Wise"
      mnuGRNPrcSum3 "Summary"
    +mnuGRN1Ret2 "GRN - &Process Return"
      mnuGRN2DtWise3 "&Date Wise"
      mnuGRN2PrtWise3 "&Party Wise"
      mnuGRN2PrdWise3 "P&roduct Wise"
      mnuGRN2Sum3 "&Summary"
    +mnuGRNRej1 "&GRN Rejection Reports"
      mnuGRNRetGen3 "&General Report"
      mnuGRNRetPrty3 "&Party Wise Report"
      mnuGRNRetPrtPrd3 "P&arty Wise Product Wise Report"
      mnuGRNRetPrd3 "P&roduct Wise Report"
      mnuGRNRetPrdPrt3 "Pr&oduct Wise Party Wise Report"
      mnuGRNRetSum3 "&Summary Report"
  -
  +mnuStkRpts1 "S&tock Reports"
    mnuStkMnt2 "Stock &Movement"
    mnuStkMntDt2 "Stock Movement &Date Wise"
    mnuBankStk2 "&Bank Stock Statement"
    mnuStkLegr2 "Stock &Ledger"
    mnuStkLedTree2 "&Stock Ledger Tree"
    mnuStkPos2 "S&tock Position Report"
    mnuPrtyStkLeg2 "&Party Stock Ledger"
    mnuMR1 "Material &Reconciliation - Proc In"
    mnuMRPrOut2 "Material Reconciliatino - Proc Out"
    mnuMatConPOut2 "Material Consumption Proc Out"
    +mnuIP2 "&Issue To Production"
      mnuIPGEN3 "Issue To Production - &General"
      mnuConsRptN3 "&Consumption Report "
      mnuIPDt3 "Issue To Production - &Product Wise"
      mnuIPSum3 "Issue To Production - &Summary"
    +mnuRP2 "&Receive From Production"
      mnuRPGen3 "Receive From Production - &General"
      mnuRPPrd3 "Receive From Production - &Product Wise"
      mnuRPSum3 "Receive From Production - &Summary"
    mnuIsuPrdnBOM2 "Issue to Production - &BOM"
    mnuRctPrdnBOM2 "Receipt From Production - B&OM"
    mnuQStk2 "&Quick Stock" [Ctrl+S]
  +mnuPdnRpts1 "&Production Reports"
    mnuPrdnRpt1 "&Production Report"
    mnuPrdRptVrn1 "&Production Report With Variance"
  -
  +mnuSalRpts1 "&Sales Excise Reports"
    mnuSR2 "Sales Report"
    mnuSalReg2 "Sales &Register"
    mnuSRDt2 "Sales Report Date Wise"
    mnuSRPrty2 "Sales Report Party Wise"
    mnuPrd2 "Sales Report Product Wise"
  +mnuSalLab1 "Sales &Labour Charges"
    mnuSalLab2 "Sales Report"
    mnuSalLabDT2 "Sales Date Wise"
    mnuSalLabP2 "Sales Party Wise"
    mnuSalLabPrty2 "Sales Product Wise"
  mnuSalComRpt1 "Sales &Commercial Reports"
  +mnuSORpts1 "Sales Order Reports"
    mnuSODt2 "Sales Order Date Wise"
    mnuSOPrty2 "Sales Order Party Wise"
    mnuSOPrd2 "Sales Orders Product Wise"
  mnuHundiRpts1 "&Hundi Reports"
  -
  +mnuPURRpts1 "Purchase Reports"
    mnuDT2 "Purchase Date Wise"
    mnuPurPrty2 "Purchase Party Wise"
    mnuPurPrd2 "Purchase Product Wise"
    mnuPurSum2 "Purchase Summary"
  +mnuP0Rpts1 "Purchase Order Reports"
    mnuPODT2 "Purchase Order Date Wise"
    mnuPOPrty2 "Purhcase Order Party Wise"
    mniuPOPrd2 "Purchase Order Product Wise"
  -
  +mnuActRpts1 "Accounts Reports"
    mnuActLedg2 "Accounts Ledger"
    mnuCashBk2 "Cash Book"
    mnuBnkBk2 "Bank Book"
    mnuDayBk2 "Day Book"
    mnuDayBkInd2 "Day Book Indian Traditional"
    mnuOSTDr2 "Outstanding List Debitors"
    mnuOSTCr2 "Outstanding List Creditors"
    mnuSch2 "Schedules"
    mnuTB2 "Trial Balance"
    mnuPNL2 "Profit & Loss Account"
    mnuBS2 "Balance Sheet"
    mnuRemLet2 "Reminder Letter"
    mnuRctReg2 "Receipt Register"
    mnuPmtReg2 "Payment Register"
    mnuCsDep2 "Cash Deposit Register"
    mnuCsWith2 "Cash Withdrawal Register"
    mnuJVReg2 "JV Register"
    mnuDBReg2 "Debit Note Register"
    mnuCRReg2 "Credit Note Register"
    mnuOPReg2 "Opening Balance Register"
  mnuGSTRpt1 "&GST Reports"
  mnuExRpts1 "&Excise Reports"
  mnuTaxRpts1 "Tax Reports"
  mnuReelCT32 "Reel No and CT-3 Reports"
+mnuMISStk0 "M.&I.S."
  mnuNonMov2 "&Non Moving Items"
  mnuFstMov2 "&Fast Moving Items"
  mnuSlowMov2 "&Slow Moving Items"
  mnuOthRpt1 "Other Reports"
  mnuStkVal2 "Stock &Valuation Report"
*mnuWind "&Window"
+mnuAdm0 "A&dministration"
  +mnuMst1 "&Masters"
    mnuPrdMst2 "&Product Master"
    mnuPrdPrtMst2 "Products Parts Master"
    mnuPrdPrtCap2 "Products Parts Captions"
    mnuPrdExt2 "Products Extra Fields Master"
    mnuActMst2 "&Accounts Master"
    mnuActGrpMst2 "Account Group Master"
    mnuTermMst2 "&Quotation Terms Master"
    mnuUNitMst2 "Unit Of Measurement Master"
    mnuPackMst2 "Packing Method Master"
    mnuBOM2 "Bill Of Material (BOM)"
    mnuLink2 "Material Link Defintion"
  -
  +mnuSet1 "&Settings && Definitions"
    mnuPref2 "&Preferences"
    mnuEntFrmSet2 "&Entry Form Setting"
    mnuEntFormCust2 "Entry Form Customisation"
    mnuDocSet2 "Document Setting"
    mnuDocPrnFrmtDef1 "&Document Print Format Definition"
    mnuMrgnSet2 "Margin Setting For Bill Formats"
    mnuActPost2 "&Accounts Posting Setting"
    mnuGDNSet2 "&GDN Series Settings"
    mnuWTSet1 "Setting for &WT Averate Rate"
  -
  mnuSec1 "&Security"
  -
  +mnuComp1 "&Companies && Financial Years"
    mnuCompEdit2 "&Edit Company Information"
    mnuCompAdd2 "&Add New Company"
    mnuGenYr2 "&Generate Financial Year"
    mnuUPBal2 "&Update Balances To Next Year"
    mnuCompRem2 "&Remove Company Or Year"
  -
  mnuDatMng1 "&Data Management"
+mnuUtil0 "&Utilities"
  mnuBackup1 "&Backup Data"
  mnuRestore1 "&Restore Data"
  mnuReNum1 "ReNumber Vouchers"
mnuAbout "&About"
)MENU";

// One row the outline asks for, in the same terms as a MenuEntry. A separator has no name, caption
// or shortcut, and an entry on the menu bar itself has an empty parent.
struct Expected {
    EntryKind kind;
    QString name, parent, caption, shortcut;
    // Place among the rows with the same parent, counted from 0 with separators included. Under
    // mnuMain0, mnuChPWD1 is 2, the separator after it 3 and mnuSelComp 4, so adding a separator
    // moves the rows below it.
    int position;
};

// Reads kOutline from top to bottom and gives one row per non-blank line, in the same order. Two
// blanks of indentation make one level. The outline is a raw string with its own MENU delimiter
// because captions such as "Journal Voucher (JV)" hold the two characters that would end a plain
// raw string.
QList<Expected> parseOutline() {
    QList<Expected> out;
    QStringList parents;  // by depth
    // Next free position for each parent name. A name not met before starts at 0, and the empty
    // name counts the entries of the menu bar.
    QHash<QString, int> next;
    // Groups are the mark, the name, the quoted caption and the optional shortcut. The caption
    // runs to the last quote on the line and keeps its blanks, so the two after "&Main" count in
    // the comparison.
    static const QRegularExpression row(QStringLiteral(R"(^([+*]?)(\w+) (".*")(?: \[(.+)\])?$)"));
    for (const QString& line : QString::fromUtf8(kOutline).split(QLatin1Char('\n'))) {
        // The literal starts and ends with a line break, so the split yields blank pieces. They
        // would otherwise be read as rows of depth 0 and fail the pattern.
        if (line.trimmed().isEmpty()) continue;
        const int depth = int(line.indexOf(QRegularExpression(QStringLiteral("[^ ]")))) / 2;
        const QString body = line.mid(depth * 2);
        // Cuts off the names of deeper levels when the indentation goes back. After mnuIsuDeptDt2
        // at depth 3, the line for mnuGDNRpt2 at depth 2 leaves three slots, and its parent is
        // read from slot 1, which still holds mnuGDNRpts1.
        parents.resize(depth + 1);
        const QString parent = depth > 0 ? parents[depth - 1] : QString();
        // Each row begins as a separator and takes its position here, before its text is looked
        // at. That is how separators come to use up a position like named entries do.
        Expected e{EntryKind::Separator, {}, parent, {}, {}, next[parent]++};
        if (body != QLatin1String("-")) {
            const auto m = row.match(body);
            // An ASSERT cannot stand in a function that returns a value, so a malformed line is
            // only reported. Its row stays in the list with an empty name, which keeps the later
            // rows at their right index.
            EXPECT_TRUE(m.hasMatch()) << body.toStdString();
            e.name = m.captured(2);
            // Drops the two quotes that the group captured along with the caption.
            e.caption = m.captured(3).mid(1, m.captured(3).size() - 2);
            e.shortcut = m.captured(4);
            // Only a "+" entry depends on depth: it is a TopMenu on the bar and a SubMenu below
            // it. An unmarked entry is an Item at any depth, which is why mnuAbout is an Item
            // although it sits on the bar.
            e.kind = m.captured(1) == QLatin1String("*") ? EntryKind::WindowList
                     : m.captured(1) == QLatin1String("+")
                         ? (depth == 0 ? EntryKind::TopMenu : EntryKind::SubMenu)
                         : EntryKind::Item;
            // Makes this entry the parent for deeper lines that follow. Separators skip this, so
            // they never replace a name in the list of parents.
            parents[depth] = e.name;
        }
        out.append(e);
    }
    return out;
}

// Captions, shortcuts and order are compared to the letter, trailing blanks included. A change to
// the menu therefore needs the same change in kOutline, in the same place.
TEST(MenuTree, HoldsExactlyTheMenusSeparatorsAndItemsInOrder) {
    const QList<Expected> expected = parseOutline();
    const QList<MenuEntry>& tree = menuTree();
    // Stops the test on a different count, since the loop uses one index for both lists.
    ASSERT_EQ(tree.size(), expected.size());
    for (int i = 0; i < tree.size(); ++i) {
        const MenuEntry& e = tree[i];
        const Expected& x = expected[i];
        // Adds the row number, from 0, and the expected name to each failure reported in this pass
        // of the loop. Without it a failed position or parent would not tell which entry it
        // belongs to.
        SCOPED_TRACE(QStringLiteral("row %1 %2").arg(i).arg(x.name).toStdString());
        // As plain integers the two kinds are readable in a failure message.
        EXPECT_EQ(int(e.kind), int(x.kind));
        EXPECT_EQ(e.name, x.name);
        EXPECT_EQ(e.parent, x.parent);
        EXPECT_EQ(e.caption, x.caption);
        EXPECT_EQ(e.shortcut, x.shortcut);
        EXPECT_EQ(e.position, x.position);
        // Holds in both directions: an Item must have an action, and a menu, a separator or the
        // window list must have none.
        EXPECT_EQ(e.kind == EntryKind::Item, e.dispatch.kind != ActionKind::None);
    }
}

// Parents are given by name and findEntry looks entries up by name, so two entries sharing one
// would make both ambiguous. Menus take part in the name check as well; the count of Show steps
// applies only to entries that open a screen.
TEST(MenuTree, NamesAreUniqueAndEveryScreenShowsOnce) {
    QSet<QString> names;
    for (const MenuEntry& e : menuTree()) {
        // Separators share the empty name and would otherwise count as duplicates of each other.
        if (e.name.isEmpty()) continue;
        EXPECT_FALSE(names.contains(e.name)) << e.name.toStdString();
        names.insert(e.name);
        if (e.dispatch.kind != ActionKind::OpenScreen) continue;
        int shows = 0;
        // Adds 1 for a Show step and 0 for another kind. Both a missing and a repeated Show fail
        // the check below.
        for (const Step& s : e.dispatch.steps) shows += s.kind == Step::Show;
        EXPECT_EQ(shows, 1) << e.name.toStdString();
    }
}

TEST(MenuTree, ToolbarButtonsCarryNoRightsNameOfTheirOwn) {
    // Rights go by the last character of a name (1 to 5 or X); the toolbar
    // is one right, Toolbar1, so no button may look like an item.
    static const QRegularExpression rightsName(QStringLiteral("[1-5xX]$"));
    // Only the last character decides: a button name ending in 2 would fail here, one ending in 0
    // or 6 would not.
    for (const ToolbarButton& b : toolbarButtons())
        EXPECT_FALSE(rightsName.match(b.name).hasMatch()) << b.name.toStdString();
    // Shows that the pattern does recognise a rights name. With a pattern that matched nothing,
    // the loop above would pass without having tested a thing.
    EXPECT_TRUE(rightsName.match(kToolbarName).hasMatch());
}

// The order of steps matters where a screen reads a member while it loads.
TEST(MenuTree, MembersSetAfterShowingStayAfterShowing) {
    // Each case names a menu item, the step to look for by kind and name, and the value that step
    // must carry.
    const struct {
        const char* item;
        Step::Kind kind;
        const char* name;
        int value;
    } cases[] = {
        {"mnuGRNRej2", Step::CallMethod, "AssignId", 199},
        {"mnuOpStkPrty1", Step::SetMember, "intDecide", 2},
        {"mnuOpStkStore1", Step::SetMember, "intDecide", 1},
    };
    for (const auto& c : cases) {
        const MenuEntry* e = findEntry(QString::fromLatin1(c.item));
        ASSERT_NE(e, nullptr);
        // shown turns true at the Show step and stays so for the rest of the steps. found catches
        // an entry that lacks the step altogether, which the check inside the loop could not
        // notice.
        bool shown = false, found = false;
        for (const Step& s : e->dispatch.steps) {
            // Updated before the step is compared, so it tells whether a Show has been met up to
            // this point. If intDecide were set ahead of Show, shown would still be false and the
            // expectation below would fail.
            shown = shown || s.kind == Step::Show;
            if (s.kind == c.kind && s.name == QLatin1String(c.name)) {
                found = true;
                EXPECT_TRUE(shown) << c.item;
                EXPECT_EQ(s.value.toInt(), c.value) << c.item;
            }
        }
        EXPECT_TRUE(found) << c.item;
    }
    // The opposite order to the cases above: intQCDept has to be in place before the window shows,
    // and with the value 0 it must still be set explicitly.
    const MenuEntry* grn = findEntry(QStringLiteral("mnuGRN1NonRet2"));
    EXPECT_EQ(grn->dispatch.memberBeforeShow(QStringLiteral("intQCDept")), QVariant(0));
    EXPECT_EQ(grn->dispatch.instance, Instance::New);
}

// The key an entry form is stored under differs from the name of the menu item: mnuSI2 leads to
// mnuSal1. The Purchase and Sales buttons carry the same keys as mnuPurBill2 and mnuSI2, so button
// and menu item resolve to the same stored form.
TEST(MenuTree, EntryFormKeysAndToolbar) {
    EXPECT_EQ(findEntry(QStringLiteral("mnuSI2"))->dispatch.menuKey, QStringLiteral("mnuSal1"));
    EXPECT_EQ(findEntry(QStringLiteral("mnuPO2"))->dispatch.menuKey, QStringLiteral("mnuPurOrd1"));
    EXPECT_EQ(findEntry(QStringLiteral("mnuPurBill2"))->dispatch.menuKey,
              QStringLiteral("mnuPur1"));

    const QList<ToolbarButton>& b = toolbarButtons();
    // The checks below index up to b[6], so a different count has to end the test here.
    ASSERT_EQ(b.size(), 7);
    const QStringList texts = {"Payment",
                               "Receipt",
                               "Purchase",
                               "Sales",
                               "Issue to Production",
                               "Receive From Production",
                               "Account Ledger"};
    for (int i = 0; i < 7; ++i) {
        // Button indexes count from 1 while the list counts from 0: b[0] has index 1 and b[6] has
        // index 7.
        EXPECT_EQ(b[i].index, i + 1);
        EXPECT_EQ(b[i].text, texts[i]);
    }
    EXPECT_EQ(b[2].dispatch.menuKey, QStringLiteral("mnuPur1"));
    EXPECT_EQ(b[3].dispatch.menuKey, QStringLiteral("mnuSal1"));
    // Both production buttons set the same member, and only its value tells them apart: 179 for
    // the issue, 180 for the receipt.
    EXPECT_EQ(b[4].dispatch.memberBeforeShow(QStringLiteral("intPrdnDocId")), QVariant(179));
    EXPECT_EQ(b[5].dispatch.memberBeforeShow(QStringLiteral("intPrdnDocId")), QVariant(180));
    EXPECT_EQ(b[4].dispatch.instance, Instance::New);
    EXPECT_EQ(b[6].dispatch.screen, QStringLiteral("rptLedger"));
}

// The fixture's session stands on company 1 and year 1, and addFormDef takes company, year, menu
// key and screen in that order. Only the mnuPur1 row fits both, so mnuSal1 must come back empty
// although two rows carry that key.
TEST(EntryFormLookUp, StoredScreenOfTheSelectedCompanyAndYear) {
    test::MenuFixture f;
    f.addFormDef(1, 2, "mnuSal1", "frmSales165");  // another year
    f.addFormDef(2, 1, "mnuSal1", "frmSales165");  // another company
    f.addFormDef(1, 1, "mnuPur1", "frmPur170EX");
    auto& p = f.data.prompter();

    // The lambda gets the WriteResult that collects messages. shownRead hands back the lambda's
    // own result, and what was collected can then be read from the prompter.
    EXPECT_FALSE(shownRead(p, [&](WriteResult& st) {
                     return LookUpEntryForm(*f.session, "mnuSal1", st);
                 }).has_value());
    ASSERT_EQ(p.shown().size(), 1);
    EXPECT_EQ(p.shown()[0].text,
              QStringLiteral("You have not defined which entry form you want to work on.Please "
                             "go to menu 'Administration\\Settings & Definitions\\Entry Form "
                             "Setting' then start working."));
    EXPECT_EQ(p.shown()[0].title, QStringLiteral("Informative message"));
    EXPECT_EQ(p.shown()[0].icon, MsgIcon::Information);

    // Empties the list, so that the count at the end covers only the two look-ups that follow.
    p.clear();
    EXPECT_EQ(
        shownRead(p, [&](WriteResult& st) { return LookUpEntryForm(*f.session, "mnuPur1", st); }),
        QStringLiteral("frmPur170EX"));
    // A key with a quote in it is a value like any other.
    EXPECT_FALSE(shownRead(p, [&](WriteResult& st) {
                     return LookUpEntryForm(*f.session, "mnu'Pur1", st);
                 }).has_value());
    // One message for two look-ups: the key that was found adds none, and the one with the quote
    // finds no row and adds one.
    EXPECT_EQ(p.shown().size(), 1);
}

// A failed read and a missing definition both return no value, so only the message tells them
// apart. Here the table itself is gone, and the user must get the error text rather than the
// advice to choose an entry form.
TEST(EntryFormLookUp, AFailingReadShowsTheLibraryError) {
    test::MenuFixture f;
    execSql(f.session->cnSet, QStringLiteral("drop table FormDef"));
    EXPECT_FALSE(shownRead(f.data.prompter(), [&](WriteResult& st) {
                     return LookUpEntryForm(*f.session, "mnuSal1", st);
                 }).has_value());
    ASSERT_EQ(f.data.prompter().shown().size(), 1);
    EXPECT_EQ(f.data.prompter().shown()[0].title,
              QStringLiteral("Korvane internal error (ShowForms)"));
    // Only the opening sentence is fixed; what follows it is left open.
    EXPECT_TRUE(f.data.prompter().shown()[0].text.startsWith(
        QStringLiteral("Korvane library detected following error.")));
}

// entryFormDispatch turns a stored screen name into the steps that open it, and gives no value for
// a name it does not know, as the last line checks. A caller has to test the result before using
// it.
TEST(EntryFormLookUp, WhatEachStoredScreenOpens) {
    const auto sales = entryFormDispatch(QStringLiteral("frmSales165"));
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->instance, Instance::New);
    // Set before the window shows, unlike the intDecide of the two opening stock items, which has
    // to come after it.
    EXPECT_EQ(sales->memberBeforeShow(QStringLiteral("intDecide")), QVariant(1));
    EXPECT_EQ(sales->caption(), QStringLiteral("Sales invoice"));
    EXPECT_EQ(entryFormDispatch(QStringLiteral("frmPO"))->instance, Instance::Single);
    EXPECT_EQ(entryFormDispatch(QStringLiteral("frmPur170EX"))->screen,
              QStringLiteral("frmPur170EX"));
    EXPECT_FALSE(entryFormDispatch(QStringLiteral("frmSalBilNew")));
}

// A caption as the menu shows it: no access-key marks, no blanks around.
QString shownCaption(QString caption) {
    // The order matters: a double mark is parked as a control character, single marks are removed,
    // then the parked one returns as a plain "&". "&Companies && Financial Years" becomes
    // "Companies & Financial Years"; removing single marks first would lose that "&" too. The
    // caption comes in by value because replace and remove change the string in place.
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(QStringLiteral("\x01"), QStringLiteral("&"))
        .trimmed();
}

// Every settings window a message sends the clerk to is named by a path the
// menus have: from the menu bar down to the item that opens that window.
TEST(SetupPlaces, NameThePathOfTheMenuItemThatOpensTheirWindow) {
    const QList<SetupPlace> places = setup::places();
    // A new place has to be counted here, which brings its author to this test.
    ASSERT_EQ(places.size(), 8);
    for (const SetupPlace& place : places) {
        // More than one menu item may open the same screen, so the paths of all of them are
        // gathered and the place has to match one.
        QStringList paths;
        for (const MenuEntry& e : menuTree()) {
            if (e.dispatch.kind != ActionKind::OpenScreen || e.dispatch.screen != place.screen)
                continue;
            QStringList captions;
            // Walks from the item up to the bar and puts each caption in front of the ones before
            // it. mnuEntFrmSet2 gives "Administration\Settings & Definitions\Entry Form Setting".
            // The walk ends because findEntry must give null for the empty parent of a bar entry,
            // even though separators have an empty name.
            for (const MenuEntry* at = &e; at; at = findEntry(at->parent))
                captions.prepend(shownCaption(at->caption));
            paths << captions.join(u'\\');
        }
        // Also fails when no item opens the screen, since the list of paths is then empty.
        EXPECT_TRUE(paths.contains(place.path()))
            << place.path().toStdString() << " not in " << paths.join(" | ").toStdString();
    }
    // The separator is an argument. Without one, path() has to join with a backslash, as the
    // comparison above shows.
    EXPECT_EQ(setup::editCompany().path(QStringLiteral("=>")),
              QStringLiteral("Administration=>Companies & Financial Years=>Edit Company "
                             "Information"));
}

}  // namespace
}  // namespace hal::menu
