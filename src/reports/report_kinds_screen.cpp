#include "reports/report_kinds_screen.h"

#include "accounts/bill_outstanding.h"
#include "accounts/reminder_letters.h"
#include "accounts/trial_balance.h"
#include "reports/consumption.h"
#include "reports/daily_stock.h"
#include "reports/definition_prints.h"
#include "reports/document_register.h"
#include "reports/material_recon.h"
#include "reports/stock_ledger.h"
#include "reports/stock_movement.h"
#include "reports/stock_position.h"
#include "reports/stock_value.h"

namespace hal {

namespace {

const QString kKindOk = QStringLiteral("&Ok");
const QString kKindClose = QStringLiteral("&Close");
const QString kKindCLose = QStringLiteral("C&lose");

// A row at its place and size (twips), with the captions of Ok and Close
// ("&Ok" and "&Close" unless given).
ReportKind placedKind(const QString& formName, const QString& caption, int left, int top, int width,
                      int height, const QString& okCaption = kKindOk,
                      const QString& closeCaption = kKindClose) {
    ReportKind k;
    k.formName = formName;
    k.caption = caption;
    k.left = left;
    k.top = top;
    k.width = width;
    k.height = height;
    k.okCaption = okCaption;
    k.closeCaption = closeCaption;
    return k;
}

ReportKind stockMovementKind() {
    ReportKind k =
        placedKind(QStringLiteral("rptStkMntTree"), QStringLiteral("Stock Movement Report"), 700, 0,
                   12840, 9285, ReportKind().okCaption, ReportKind().closeCaption);
    k.groupTree = true;
    k.productSource = true;
    k.startCaption = QStringLiteral("Start Date :");
    k.endCaption = QStringLiteral("End Date :");
    // "&Screen", "&Print Preview" and "&File" to a file of a fixed name.
    k.destinations.withPrintMode = false;
    k.destinations.withPrinter = false;
    k.destinations.withPreview = true;
    k.destinations.withFileName = false;
    k.workTable = kStockMovementTable;
    return k;
}

ReportKind stockPositionKind() {
    ReportKind k =
        placedKind(QStringLiteral("RptStkPosTree"), QStringLiteral("Stock Position Report"), 1100,
                   100, 10125, 6825, kKindOk, kKindCLose);
    k.groupTree = true;
    k.productSource = true;
    k.asOnCaption = QStringLiteral("Stock Position As On Date :");
    // "&Screen", "&Print Preview" and "&File" with its file name.
    k.destinations.withPrintMode = false;
    k.destinations.withPrinter = false;
    k.destinations.withPreview = true;
    k.destinations.fileNameCaption = QStringLiteral("File Name :");
    k.onePerOpening = true;
    k.generatingText = QStringLiteral("Generating Report, please Wait.");
    k.workTable = kStockPositionTable;
    return k;
}

ReportKind bankStockKind() {
    ReportKind k = placedKind(QStringLiteral("rptBnkStkSt"), QStringLiteral("Bank Stock Statement"),
                              1100, 100, 10125, 6825, kKindOk, kKindCLose);
    k.groupTree = true;
    k.productSource = true;
    k.startCaption = QStringLiteral("Start Date :");
    k.endCaption = QStringLiteral("End Date :");
    // "&Screen" (the preview window), "&Printer" and "&File" to a file of a
    // fixed name.
    k.destinations.withPrintMode = false;
    k.destinations.withFileName = false;
    k.onePerOpening = true;
    k.generatingText = QStringLiteral("Generating Report. Please Wait ...");
    k.destinations.destinationsInRow = true;  // under the tree, in the window's height
    k.workTable = kStockMovementTable;
    return k;
}

// The valuation window (one as-on date) and the three moving items windows
// (a period): a group box in place of the tree, "Screen", "Printer" and
// "File" with its name.
ReportKind stockValueKind(const char* formName, const char* caption, bool asOn) {
    ReportKind k = placedKind(QString::fromLatin1(formName), QString::fromLatin1(caption), 1500,
                              2000, 8370, 4320, kKindOk, kKindCLose);
    if (asOn) k.asOnCaption = QStringLiteral("Stock Value As On Date :");
    k.startCaption = QStringLiteral("From Date :");
    k.endCaption = QStringLiteral("To Date :");
    // A start after the end is told in a plain box under the program's title.
    k.reversedText = kFromAfterToText;
    k.reversedTitle = QString();
    k.reversedIcon = MsgIcon::None;
    k.destinations.withPrintMode = false;
    // "Screen", "Printer" and "File" carry no access key on these windows.
    k.destinations.accessKeys = false;
    k.destinations.fileNameCaption = QStringLiteral("File Name :");
    k.destinations.destinationsInRow = true;
    k.onePerOpening = true;
    k.workTable = kStockValueTable;
    return k;
}

ReportKind trialBalanceKind() {
    ReportKind k = placedKind(QStringLiteral("rptTotBal"), QStringLiteral("Trial Balance"), 2500,
                              1000, 6015, 4275);
    k.asOnCaption = QStringLiteral("As On Date");
    k.asOnFormat = QStringLiteral("dd-MMM-yyyy");
    k.destinations.printerCaption = QStringLiteral("&Print / Preview");
    k.destinations.windowModeCaption = QStringLiteral("Window Mode");
    k.destinations.firstTextModeChosen = true;
    k.workTable = kTBStdTable;
    k.asOnOpensOnToday = true;
    // Every Ok replaces the run, whatever the file name then says.
    k.destinationCheckedAfterRun = true;
    return k;
}

// The schedule of one account group: the trial balance window with "&Print
// Preview" and "&Printer"; one output per opening.
ReportKind scheduleKind() {
    ReportKind k = trialBalanceKind();
    k.formName = QStringLiteral("RptSchedule");
    k.caption = QStringLiteral("Schedule");
    k.width = 6105;
    k.height = 4800;
    // The schedule opens on today fitted into the year.
    k.asOnOpensOnToday = false;
    k.destinationCheckedAfterRun = false;
    k.destinations.printerCaption = QStringLiteral("&Printer");
    k.destinations.withPreview = true;
    k.onePerOpening = true;
    return k;
}

// The profit and loss account (a period) and the balance sheet (as on a
// date): "&Screen", the printer and "&File"; one run per opening.
ReportKind finalAccountsKind(bool balanceSheet) {
    ReportKind k = placedKind(
        balanceSheet ? QStringLiteral("RptBS") : QStringLiteral("RptPNL"),
        balanceSheet ? QStringLiteral("Balance Sheet") : QStringLiteral("Profit & Loss Report"),
        2500, 700, 6900, 5460);
    k.startCaption = QStringLiteral("From Date");
    k.endCaption = QStringLiteral("To Date");
    if (balanceSheet) {
        k.asOnCaption = QStringLiteral("As On Date");
        k.destinations.printerCaption = QStringLiteral("&Print / Preview");
    } else {
        // The profit and loss account fits its period at Ok only, and
        // computes its run (saving the stock values typed) before it looks
        // at the page number and the file name.
        k.periodFittedOnLeaving = false;
        k.optionsCheckedAfterRun = true;
        k.destinationCheckedAfterRun = true;
    }
    k.destinations.windowModeCaption = QStringLiteral("Window Mode");
    k.destinations.firstTextModeChosen = true;
    k.reversedText = QStringLiteral("From Date can not be greater than To Date");
    k.reversedTitle = QStringLiteral("Message");
    k.onePerOpening = true;
    return k;
}

ReportKind stockLedgerKind() {
    ReportKind k =
        placedKind(QStringLiteral("RptStockLedger"), QStringLiteral("Stock Ledger Report"), 3000,
                   1500, 7530, 3480, kKindOk, QStringLiteral("&Cancel"));
    k.startCaption = QStringLiteral("Start Date :");
    k.endCaption = QStringLiteral("End Date :");
    // "Screen", "Printer" and "File" to a file of a fixed name.
    k.destinations.withPrintMode = false;
    k.destinations.withFileName = false;
    k.destinations.accessKeys = false;
    k.workTable = kStockLedgerTable;
    k.reversedText = kLedgerStartAfterEndText;
    k.reversedTitle = kBillingTitle;
    return k;
}

ReportKind stockLedgerTreeKind() {
    ReportKind k = stockLedgerKind();
    k.formName = QStringLiteral("RptStkLdgrTree");
    k.left = 1100;
    k.top = 100;
    k.width = 10125;
    k.height = 6825;
    k.groupTree = true;
    k.onePerOpening = true;
    // "&Screen", "&Printer" and "&File".
    k.destinations.accessKeys = true;
    return k;
}

ReportKind stockLedgerPartyKind() {
    ReportKind k = stockLedgerKind();
    k.formName = QStringLiteral("RptStkLdgParty");
    k.caption = QStringLiteral("Party Wise Stock Ledger Report");
    k.height = 4560;
    k.onePerOpening = true;
    // The party and product boxes leave no room for the outputs one under
    // another.
    k.destinations.destinationsInRow = true;
    return k;
}

// The ledger of ticked or picked products over a tree of products, and its
// plain twin: "Screen", "Print Preview" and "File"; one run per opening.
ReportKind stockLedgerSelectKind(const char* formName) {
    ReportKind k = stockLedgerTreeKind();
    k.formName = QString::fromLatin1(formName);
    k.groupTree = false;  // the window shows its own tree, down to the products
    k.destinations.withPrinter = false;
    k.destinations.withPreview = true;
    k.destinations.accessKeys = false;
    return k;
}

// The stock movement selector with physical stock: the group tree or
// picked products, "&Screen", "&Print Preview" and "&File".
ReportKind stockMovementSelectKind() {
    ReportKind k = stockMovementKind();
    k.formName = QStringLiteral("rptStkMntTreeSel");
    k.top = 100;
    k.width = 10710;
    k.height = 6825;
    k.okCaption = kKindOk;
    k.closeCaption = kKindCLose;
    return k;
}

// The date-wise stock movement: ticked products in place of the tree, any
// period, one run per opening.
ReportKind stockDateWiseKind() {
    ReportKind k = placedKind(QStringLiteral("rptStkMntDtPrd"), QStringLiteral("Stock Ledger"),
                              2000, 500, 8400, 7200, kKindOk, kKindCLose);
    k.startCaption = QStringLiteral("Start Date :");
    k.endCaption = QStringLiteral("End Date :");
    k.periodInYear = false;
    // "Screen", "Printer" and "File", bare, to a file of a fixed name.
    k.destinations.withPrintMode = false;
    k.destinations.withFileName = false;
    k.destinations.accessKeys = false;
    k.onePerOpening = true;
    k.workTable = kStockDateWiseTable;
    k.reversedText = kDateWiseStartAfterEndText;
    k.reversedTitle = kBillingTitle;
    return k;
}

// The daily stock account: one product or all, a period of the year checked
// by the window itself, "Out Put" to a named file; Ok stays usable.
ReportKind dailyStockKind() {
    ReportKind k = placedKind(QStringLiteral("RptDailyStock"),
                              QStringLiteral("Daily Stock Account"), 1500, 500, 6195, 3630);
    k.startCaption = QStringLiteral("From Date");
    k.endCaption = QStringLiteral("To Date");
    k.destinations.destinationCaption = QStringLiteral("Out Put");
    k.destinations.withPrintMode = false;
    k.workTable = kDailyStockTable;
    k.periodInYear = false;
    // The window checks the period itself, year and order, with its own texts.
    k.periodChecked = false;
    // The run is written before the file name is looked at.
    k.destinationCheckedAfterRun = true;
    return k;
}

// --- The production reports: the whole year by default, checked at Ok by
// their own rules; "Out Put" without print modes.
ReportKind productionKind(const char* formName, const char* caption, int width, int height) {
    ReportKind k = placedKind(QString::fromLatin1(formName), QString::fromLatin1(caption), 1500,
                              500, width, height);
    k.startCaption = QStringLiteral("From ");
    k.endCaption = QStringLiteral("To");
    k.destinations.destinationCaption = QStringLiteral("Out Put");
    k.destinations.withPrintMode = false;
    k.periodInYear = false;
    k.periodChecked = false;  // the window checks its period with its own texts
    return k;
}

// The production reports proper: their run is written before the file name
// is looked at.
ReportKind productionReportKind(const char* formName, const char* caption, int width, int height) {
    ReportKind k = productionKind(formName, caption, width, height);
    k.destinationCheckedAfterRun = true;
    return k;
}

// The production report with variance closes with "X  &Close".
ReportKind productionVarianceKind() {
    ReportKind k = productionReportKind("RptPrdVar", "Product report with variance", 8880, 6495);
    k.closeCaption = QStringLiteral("X  &Close");
    return k;
}

// --- The material requirement of open orders: "From Date :" and "To Date :"
// taken as picked, "Out Put" with a preview and no print modes.
ReportKind requirementKind() {
    ReportKind k = productionKind("RptMtrlRqmt", "Material Requirement Report", 8805, 6585);
    k.startCaption = QStringLiteral("From Date :");
    k.endCaption = QStringLiteral("To Date :");
    k.destinations.withPreview = true;
    // Its preview keeps "w" as access key: "P" is the printer's.
    k.destinations.previewCaption = QStringLiteral("Print Previe&w");
    // The explosion is written before the file name is looked at.
    k.destinationCheckedAfterRun = true;
    return k;
}

// --- The document registers and the sales register: they fill no work
// table; "&Ok" and "&Close"; a start after the end is told without title.
ReportKind registerKind(const char* formName, const char* caption, int left, int top, int width,
                        int height, bool writesFile) {
    ReportKind k = placedKind(QString::fromLatin1(formName), QString::fromLatin1(caption), left,
                              top, width, height);
    k.startCaption = QStringLiteral("From Date");
    k.endCaption = QStringLiteral("To Date");
    k.destinations.withPrintMode = false;
    k.destinations.withFile = writesFile;
    k.destinations.withFileName = writesFile;
    if (writesFile) k.destinations.destinationCaption = QStringLiteral("Out Put");
    k.reversedText = kFromAfterToRegisterText;
    k.reversedTitle = QString();
    return k;
}

// --- the bill-wise reports of party accounts and groups

// The account's pending and adjusted bills (one as-on date), the group's
// pending bills (a period of which only the as-on date counts) and the
// account's ageing: "&Screen" (the preview window), "&Printer" with its
// print mode and "&File" with its name.
ReportKind billWiseKind(const char* formName, const char* caption, int width, int height,
                        bool asOn) {
    ReportKind k = placedKind(QString::fromLatin1(formName), QString::fromLatin1(caption), 2500,
                              1000, width, height);
    if (asOn) {
        k.asOnCaption = QStringLiteral("As on Date");
        k.asOnFormat = QStringLiteral("dd-MMM-yyyy");
    } else {
        k.startCaption = QStringLiteral("From Date");
        k.endCaption = QStringLiteral("As on Date");
    }
    k.destinations.textModes = {{QStringLiteral("optTextMode"), QStringLiteral("&Text Mode")}};
    k.destinations.firstTextModeChosen = true;
    k.workTable = kTmpBWTable;
    // Ok fits the dates into the year after its own checks; leaving a date
    // fits nothing.
    k.periodFittedOnLeaving = false;
    return k;
}

// The sales register takes its dates as they are.
ReportKind salesRegisterKind() {
    ReportKind k = registerKind("RptRegRpts", "Registration Reports", 2500, 0, 5790, 5280, true);
    k.startCaption = QStringLiteral("From Date :");
    k.endCaption = QStringLiteral("To Date :");
    k.periodInYear = false;
    k.reversedTitle = kReportValidationTitle;
    return k;
}

// The consumption report: its run in the work table Cons; "&Screen" and
// "&Printer"; Ok stays usable.
ReportKind consumptionKind() {
    ReportKind k = registerKind("RptCons", "Consumption Report", 2500, 1200, 5835, 5775, false);
    k.workTable = kConsumptionTable;
    return k;
}

// The register of the production documents made from a bill of material:
// both dates on the working date, any dates taken until Ok checks them;
// "OutPut" to a file of the data folder, its name shown only for "&File".
ReportKind productionBomKind() {
    ReportKind k = registerKind("RptIsuRecProdBom", "Report View ", 2500, 2500, 4605, 4095, true);
    k.startCaption = QStringLiteral("Date From");
    k.periodStacked = true;
    k.destinations.destinationCaption = QStringLiteral("OutPut");
    k.destinations.fileNameOnlyForFile = true;
    k.periodInYear = false;
    return k;
}

// The prints of one stored definition: no period, "Out Put" with its file
// name and no print modes.
ReportKind definitionPrintKind(const char* formName, const QString& caption) {
    ReportKind k = placedKind(QString::fromLatin1(formName), caption, 2500, 2500, 5340, 3330);
    k.withPeriod = false;
    k.destinations.destinationCaption = QStringLiteral("Out Put");
    k.destinations.withPrintMode = false;
    return k;
}

// The menu of the bill of material reports: a choice, no period and no
// destination; Ok opens the chosen report's window.
ReportKind bomReportsMenuKind() {
    ReportKind k = placedKind(QStringLiteral("RptBOMRpts"), QStringLiteral("B.O.M Reports"), 250,
                              200, 5565, 4095, QStringLiteral(">> &Ok"), ReportKind().closeCaption);
    k.withPeriod = false;
    k.withDestination = false;
    return k;
}

// The bills of material by raw material: no period, "&Screen" and "&Printer".
ReportKind bomRawMaterialKind() {
    ReportKind k =
        registerKind("RptBOMRMWise", "BOM Report RM Wise", 2500, 1200, 6075, 4320, false);
    k.withPeriod = false;
    return k;
}

// The material reconciliation: its dates taken as they are (the window
// opens them itself), "Out Put" without a file name, its run in MR1 and MR2.
ReportKind materialReconKind() {
    ReportKind k = productionKind("rptMR", "Material Reconciliation", 7170, 6600);
    k.left = 2500;
    k.startCaption = QStringLiteral("From date");
    k.endCaption = QStringLiteral("To date");
    k.destinations.withFileName = false;
    k.destinations.destinationsInRow = true;
    k.workTable = kMaterialReconRun;
    return k;
}

// The job-work reconciliation: a party and its ticked products, the dates
// taken as they are (the window opens them on the year), no destination.
ReportKind jobWorkReconKind() {
    ReportKind k = placedKind(QStringLiteral("frmRecon"),
                              QStringLiteral("Material reconciliation Process-Out"), 250, 0, 10095,
                              7980, kKindOk, ReportKind().closeCaption);
    k.startCaption = QStringLiteral("Start Date :");
    k.endCaption = QStringLiteral("End Date :");
    k.periodInYear = false;
    k.periodChecked = false;
    k.withDestination = false;
    return k;
}

// The reminder letters: one date taken as it is, the debtors listed by the
// window, no destination: Ok prints, the window's own button previews.
ReportKind reminderLettersKind() {
    ReportKind k =
        placedKind(QStringLiteral("RptRmndLtr"), QStringLiteral("Reminder Letters for Payment"),
                   1500, 500, 9300, 6300, QStringLiteral("&Print"), kKindCLose);
    k.asOnCaption = QStringLiteral("Sundry Debitors As On Date");
    k.periodInYear = false;
    k.periodChecked = false;
    k.withDestination = false;
    k.workTable = kRemLetTable;
    return k;
}

// The drill-down of the accounts: no period, no destination; Ok prints the
// list on view.
ReportKind accountTallyKind() {
    ReportKind k = placedKind(QStringLiteral("frmActTally"), QStringLiteral("Drill Down"), 0, 0,
                              11930, 7290, QStringLiteral("&Print"), kKindCLose);
    k.withPeriod = false;
    k.withDestination = false;
    return k;
}

QList<ReportKind> billWiseKinds() {
    ReportKind ageing = billWiseKind("rptBWAgin", "Bill Wise Aging Analysis", 6945, 6000, true);
    ageing.asOnFormat = QStringLiteral("dd/MMM/yyyy");
    return {billWiseKind("rptBWOST", "Bill Wise Adjustment Report", 6435, 6000, true),
            billWiseKind("rptBWOSTGrp", "Bill Wise Adjustment - Group", 6015, 5610, false), ageing};
}

}  // namespace

const QList<ReportKind>& stockReportKinds() {
    static const QList<ReportKind> kinds{
        stockMovementKind(),
        stockPositionKind(),
        bankStockKind(),
        stockValueKind("RptStkVal", "Stock Valuation Report", true),
        stockValueKind("RptFstMovItm", "Fast Moving Items Report", false),
        stockValueKind("RptSlwMovItm", "Slow Moving Items Report", false),
        stockValueKind("RptNonMovItm", "Non Moving Items Report", false),
        trialBalanceKind(),
        scheduleKind(),
        finalAccountsKind(false),
        finalAccountsKind(true),
        stockLedgerKind(),
        stockLedgerTreeKind(),
        stockLedgerPartyKind(),
        stockDateWiseKind(),
        dailyStockKind(),
        // The registers of documents and the sales register.
        registerKind("RptVOKDatewise", "Date Wise Report", 2500, 1500, 5340, 5325, true),
        registerKind("RptVOKSummary", "Summary Report", 2500, 1500, 5400, 4845, true),
        registerKind("RptVOKPrtyWse", "Party wise Report", 2500, 1500, 6135, 4305, false),
        registerKind("RptVOKPrdWse", "Product Wise Report", 2500, 1200, 6075, 4320, false),
        registerKind("RptVOKPrtyPrdWse", "Party wise Report", 2500, 1500, 6135, 4305, false),
        registerKind("RptVOKPrdPrtyWse", "Product Wise Party wise Report", 2500, 1200, 5955, 4890,
                     false),
        salesRegisterKind(),
        // The rejection registers of the receipt notes and the order registers.
        registerKind("RptRejDatewise", "GRN non returnable rejection General", 2500, 1500, 5340,
                     3540, true),
        registerKind("RptRejPrtyWse", "GRN non returnable rejection Party wise", 2500, 1500, 6135,
                     4305, false),
        registerKind("RptRejPrdWse", "GRN non returnable rejection product wise", 2500, 1200, 6075,
                     4320, false),
        registerKind("RptRejPrtyPrdWse", "GRN non returnable rejection Party wise product wise",
                     2500, 1500, 5955, 4890, false),
        registerKind("RptRejPrdPrtyWse", "GRN non returnable rejection product wise Party wise",
                     2500, 1200, 5955, 4890, false),
        registerKind("RptRejSummary", "GRN non returnable rejection Summary", 2500, 1500, 5400,
                     3510, true),
        registerKind("RptSODatewise", "Sales Order Report General", 2500, 1500, 5340, 3540, true),
        registerKind("RptSOPrtyWse", "Sales Order Party Wise", 2500, 1500, 6135, 4305, false),
        registerKind("RptSOPrdWse", "Sales Order Product Wise", 2500, 1200, 6075, 4320, false),
        consumptionKind(),
        productionBomKind(),
        productionReportKind("RptPrdn", "Production Report", 6255, 5670),
        productionVarianceKind(),
        requirementKind(),
        stockLedgerSelectKind("RptStkLdgTreeSel"),
        stockLedgerSelectKind("RptStkLdgrTreePrd"),
        stockMovementSelectKind(),
    };
    static const QList<ReportKind> all =
        kinds + billWiseKinds() +
        QList<ReportKind>{
            definitionPrintKind("RptAutoIsue", QStringLiteral("Report View")),
            definitionPrintKind("RptSOA", AmendmentPrintCaption(0)),
            bomReportsMenuKind(),
            bomRawMaterialKind(),
            materialReconKind(),
            jobWorkReconKind(),
            reminderLettersKind(),
            accountTallyKind(),
        };
    return all;
}

ReportKind stockReportKind(const QString& formName) {
    return kindNamed(stockReportKinds(), formName);
}

void registerStockReportKinds() {
    registerReportKinds(stockReportKinds());
}

}  // namespace hal
