/*
 * Puts up modal dialogs in which the user picks an output for one document and prints it, as often
 * as wanted, until closing. A shared base class lays out the window and handles "&Ok": it asks the
 * derived dialog for a run, then either produces a report or hands the run on, and text layouts
 * come back through printLayout. Derived dialogs hold their own copy of the request and supply the
 * output options, captions and failure wording. Where a builder reports notes, they are shown
 * before the run is carried out.
 */
#include "printing/document_print_screen.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "printing/print_run_shown.h"
#include "printing/printer_port.h"
#include "printing/quotation_text.h"

namespace hal {
namespace {

// Twips, 1440 to the inch: 5340 by 3330 is 356 by 222 pixels at 96 dpi. The width serves every
// dialog here, while the height is only for those without extra options or modes; the others pass
// a taller one.
constexpr int kDialogWidth = 5340;
constexpr int kDialogHeight = 3330;

// Destination choice only, with no print mode to pick. The excise bill starts from this and may
// switch the modes back on.
PrintOutputOptions outPut() {
    PrintOutputOptions o;
    o.withPrintMode = false;
    o.destinationCaption = QStringLiteral("Out Put");
    return o;
}

// The excise trading bill; with the invoice's text bill, its text mode.
PrintOutputOptions exciseBillOutput(const ExciseBillRequest& request) {
    PrintOutputOptions o = outPut();
    // An empty textBill leaves the mode choice off, so the user is never offered a text mode that
    // has nothing to print.
    if (request.textBill) {
        o.withPrintMode = true;
        o.textModes = {{QStringLiteral("OptText"), QStringLiteral("Text Mode")}};
    }
    return o;
}

// The entry-document bill's modes carry no access keys.
PrintOutputOptions destinationWithModes() {
    PrintOutputOptions o;
    o.windowModeCaption = QStringLiteral("Window Mode");
    return o;
}

PrintOutputOptions quotationOutput() {
    PrintOutputOptions o;
    o.destinationCaption = QStringLiteral("Out Put");
    // The order matters: 6 X 6 comes first and 8 X 6 second, matching kQuotationText6x6 (0) and
    // kQuotationText8x6 (1), which printLayout compares against.
    o.textModes = {{QStringLiteral("OptText66"), QStringLiteral("Text Mode (6 X 6)")},
                   {QStringLiteral("OptText86"), QStringLiteral("Text Mode (8 X 6)")}};
    o.firstTextModeChosen = true;
    o.windowModeCaption = QStringLiteral("Window Mode");
    return o;
}

}  // namespace

DocumentPrintDialog::DocumentPrintDialog(Session& session, Prompter& prompter, const QString& name,
                                         const QString& caption, const PrintOutputOptions& options,
                                         int heightTwips, QWidget* parent)
    : QDialog(parent), session_(session), prompter_(prompter) {
    setObjectName(name);
    setWindowTitle(caption);
    kit::place(this, 2500, 2500, kDialogWidth, heightTwips);
    output_ = new PrintOutputFrame(options, this);
    cmdOk_ = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose_ = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    // Qt makes push buttons in a dialog auto-default, so Enter typed in another field could press
    // one of them. Switching it off on both means that printing or closing takes a deliberate
    // press.
    cmdOk_->setAutoDefault(false);
    cmdClose_->setAutoDefault(false);
    connect(cmdOk_, &QPushButton::clicked, this, &DocumentPrintDialog::ok);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(output_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdClose_);
    // The stretch takes up the spare height, which keeps the buttons at the bottom edge whatever
    // height the dialog was given.
    layout->addStretch();
    layout->addLayout(buttons);
}

// The cast relies on the QVBoxLayout set by the base constructor, so a derived constructor may
// call this in its body. Index 1 lies just after the output frame and before the stretch; a second
// call would put its widget above the first one's.
void DocumentPrintDialog::addOptions(QWidget* options) {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(1, options);
}

PrintOutput DocumentPrintDialog::output() const {
    return output_->output();
}

// Does nothing by default, for dialogs that offer no text modes. The excise, entry-document and
// quotation dialogs override it.
void DocumentPrintDialog::printLayout(int) {}

ReportFailureText DocumentPrintDialog::failureText() const {
    return printingFailureText;
}

QString DocumentPrintDialog::failureTitle() const {
    return QStringLiteral("Information Message");
}

// The run is built afresh on every press, so a changed output or option takes effect without
// reopening the dialog. Nothing here closes the window.
void DocumentPrintDialog::ok() {
    const PrintRun run = buildRun();
    // Reports are handled apart from the other kinds so that reportProduced is called only when
    // ProduceReport succeeds.
    if (run.kind == PrintRun::Report) {
        if (ProduceReport(runner_, run.settings, prompter_, failureText(), failureTitle(),
                          failureIcon()))
            reportProduced(run);
        return;
    }
    // The callback leads a text layout back to the derived dialog's printLayout. A true result
    // puts the focus on the file name, so the user can correct it and press "&Ok" again.
    if (CarryOutPrintRun(
            run, runner_, prompter_, [this](int layout) { printLayout(layout); }, failureText(),
            failureTitle(), failureIcon()))
        output_->focusFileName();
}

// --- RptPrnBill

RptPrnBill::RptPrnBill(Session& session, ExciseBillRequest request, Prompter& prompter,
                       QWidget* parent)
    : DocumentPrintDialog(session, prompter, QStringLiteral("RptPrnBill"),
                          request.intDocId == 2 ? QStringLiteral("Sales Bill/Invoice Report")
                                                : QStringLiteral("Sales Bill/Invoice"),
                          exciseBillOutput(request), 4200, parent),
      request_(request) {
    auto* copies = kit::named<QGroupBox>(this, QStringLiteral("fraCopies"),
                                         QStringLiteral("Excise bill copies"));
    auto* layout = new QVBoxLayout(copies);
    const QStringList captions = exciseBillCopyCaptions();
    // A button's position in optCopies_ is the copy number that buildRun passes on, so the buttons
    // must stay in the order of the captions.
    for (int i = 0; i < captions.size(); ++i) {
        optCopies_.append(kit::option(copies, QStringLiteral("optCopy%1").arg(i), captions[i]));
        layout->addWidget(optCopies_.last());
    }
    // Needs at least one caption, since first() may not be called on an empty list.
    optCopies_.first()->setChecked(true);
    addOptions(copies);
}

PrintRun RptPrnBill::buildRun() {
    // Radio buttons sharing a parent exclude each other, so at most one matches; with the third
    // chosen, copy is 2. Without a match it stays 0, the first caption.
    int copy = 0;
    for (int i = 0; i < optCopies_.size(); ++i)
        if (optCopies_[i]->isChecked()) copy = i;
    WriteResult told;
    const PrintRun run = BuildExciseBillRun(session_, request_, output(), copy, told);
    told.show(prompter_);
    return run;
}

void RptPrnBill::printLayout(int) {
    // The layout number is not needed, as the invoice's own function is the only text mode. The
    // test matters because calling an empty std::function throws.
    if (request_.textBill) request_.textBill(textPrinterPort());
}

QString RptPrnBill::failureTitle() const {
    return kTitleInformation;
}

// --- RptVOKBill

RptVOKBill::RptVOKBill(Session& session, EntryDocumentRequest request, Prompter& prompter,
                       QWidget* parent)
    : DocumentPrintDialog(session, prompter, QStringLiteral("RptVOKBill"),
                          QStringLiteral("Report View"), destinationWithModes(), 3600, parent),
      request_(std::move(request)) {}

PrintRun RptVOKBill::buildRun() {
    WriteResult told;
    const PrintRun run = BuildEntryDocumentRun(session_, request_, output(), told);
    told.show(prompter_);
    return run;
}

// The layout number comes from the run and is passed on unchanged; notes and failures come back in
// the result and are shown once the print has returned.
void RptVOKBill::printLayout(int layout) {
    PrintEntryDocumentLayout(session_, request_.spId, request_.intDocId, layout, textPrinterPort())
        .show(prompter_);
}

// --- RptQuotBill

RptQuotBill::RptQuotBill(Session& session, QuotationRequest request, Prompter& prompter,
                         QWidget* parent)
    : DocumentPrintDialog(session, prompter, QStringLiteral("RptQuotBill"),
                          QStringLiteral("Quotation Report"), quotationOutput(), 3800, parent),
      request_(request) {}

PrintRun RptQuotBill::buildRun() {
    WriteResult told;
    const PrintRun run = BuildQuotationRun(session_, request_, output(), told);
    told.show(prompter_);
    return run;
}

void RptQuotBill::printLayout(int layout) {
    // Only 1 selects the 8 X 6 stationery; any other number, 0 included, prints on 6 X 6.
    if (layout == kQuotationText8x6)
        PrintBill8X6(session_, request_.spId, request_.intDocId, textPrinterPort()).show(prompter_);
    else
        PrintBill6X6(session_, request_.spId, request_.intDocId, textPrinterPort()).show(prompter_);
}

QString RptQuotBill::failureTitle() const {
    return QStringLiteral("Internal error occured");
}

// --- orders, schedules, bills of material, stock

RptSO::RptSO(Session& session, OrderRequest request, Prompter& prompter, QWidget* parent)
    : DocumentPrintDialog(session, prompter, QStringLiteral("RptSO"),
                          orderCaption(request.intDocId), outPut(), kDialogHeight, parent),
      request_(std::move(request)) {}

PrintRun RptSO::buildRun() {
    WriteResult told;
    const PrintRun run = BuildOrderRun(session_, request_, output(), told);
    told.show(prompter_);
    return run;
}

RptSOSch::RptSOSch(Session& session, ScheduleRequest request, Prompter& prompter, QWidget* parent)
    : DocumentPrintDialog(session, prompter, QStringLiteral("RptSOSch"),
                          scheduleCaption(request.intDocId), outPut(), kDialogHeight, parent),
      request_(request) {}

// This builder takes no result for notes, so there is nothing to show before the run; bills of
// material and stock work the same way.
PrintRun RptSOSch::buildRun() {
    return BuildScheduleRun(session_, request_, output());
}

RptBom::RptBom(Session& session, BomRequest request, Prompter& prompter, QWidget* parent)
    : DocumentPrintDialog(session, prompter, QStringLiteral("RptBom"),
                          QStringLiteral("Report View"), outPut(), kDialogHeight, parent),
      request_(request) {}

PrintRun RptBom::buildRun() {
    return BuildBomRun(session_, request_, output());
}

RptStock::RptStock(Session& session, StockRequest request, Prompter& prompter, QWidget* parent)
    : DocumentPrintDialog(session, prompter, QStringLiteral("RptStock"),
                          stockCaption(request.intDocId), outPut(), kDialogHeight, parent),
      request_(std::move(request)) {}

PrintRun RptStock::buildRun() {
    return BuildStockRun(session_, request_, output());
}

// --- the request functions

namespace {
// The dialog lives on the stack and exec() blocks until it is closed, so each call starts with a
// new dialog and the session need only outlive the call.
template <class Dialog, class Request>
void showModal(Session& session, const Request& request, QWidget* parent) {
    Dialog dialog(session, request, appPrompter(), parent);
    dialog.exec();
}
}  // namespace

// The dialog copies the request, textBill included. Whatever that function captured by reference
// must stay alive until this call returns.
void ShowExciseBillPrint(Session& s, const ExciseBillRequest& r, QWidget* parent) {
    showModal<RptPrnBill>(s, r, parent);
}
void ShowEntryDocumentPrint(Session& s, const EntryDocumentRequest& r, QWidget* parent) {
    showModal<RptVOKBill>(s, r, parent);
}
void ShowQuotationPrint(Session& s, const QuotationRequest& r, QWidget* parent) {
    showModal<RptQuotBill>(s, r, parent);
}
void ShowOrderPrint(Session& s, const OrderRequest& r, QWidget* parent) {
    showModal<RptSO>(s, r, parent);
}
void ShowSchedulePrint(Session& s, const ScheduleRequest& r, QWidget* parent) {
    showModal<RptSOSch>(s, r, parent);
}
void ShowBomPrint(Session& s, const BomRequest& r, QWidget* parent) {
    showModal<RptBom>(s, r, parent);
}
void ShowStockPrint(Session& s, const StockRequest& r, QWidget* parent) {
    showModal<RptStock>(s, r, parent);
}

}  // namespace hal

#include "moc_document_print_screen.cpp"
