/*
 * Shows the voucher print dialog and runs the reports of voucher kinds that bypass it. The dialog
 * holds its own copy of the request; the base class calls back for the run, the text layout and
 * the work after a report, and each callback hands the request to the functions that build, print
 * or log. What those functions tell is shown through the prompter as each one ends.
 */
#include "vouchers/voucher_print_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "printing/print_run.h"

namespace hal {
namespace {

PrintOutputOptions voucherOutput() {
    PrintOutputOptions o;
    o.destinationCaption = QStringLiteral("Out Put");
    o.firstTextModeChosen = true;
    o.windowModeCaption = QStringLiteral("Window Mode");
    return o;
}

}  // namespace

// The base class is initialised before request_, so the caption is read from the request before it
// is moved away.
RptVoucherVQ::RptVoucherVQ(Session& session, VoucherPrintRequest request, Prompter& prompter,
                           QWidget* parent)
    : DocumentPrintDialog(session, prompter, QStringLiteral("RptVoucherVQ"),
                          voucherCaption(request.intDocId), voucherOutput(), 4800, parent),
      request_(std::move(request)) {
    auto* cheques =
        kit::named<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("Cheque options"));
    auto* layout = new QGridLayout(cheques);
    const QStringList& captions = chequeCaptions();
    // Button i stands for cheque i + 1 and sits three to a row, so index 4 is Cheque - 5 in the
    // second row, middle column. chosenCheque relies on this order.
    for (int i = 0; i < captions.size(); ++i) {
        optChq_.append(kit::option(cheques, QStringLiteral("optChq%1").arg(i + 1), captions[i]));
        layout->addWidget(optChq_.last(), i / 3, i % 3);
    }
    optChq_[kDefaultCheque - 1]->setChecked(true);
    // Only a cheque print lets the clerk choose the cheque.
    cheques->setEnabled(request_.blnChqPrn);
    addOptions(cheques);
}

void RptVoucherVQ::showEvent(QShowEvent* event) {
    setWindowTitle(voucherCaption(request_.intDocId));
    DocumentPrintDialog::showEvent(event);
}

int RptVoucherVQ::chosenCheque() const {
    // The frame being disabled does not matter here: a voucher print still answers the default
    // cheque, and BuildVoucherRun ignores it unless blnChqPrn is set.
    for (int i = 0; i < optChq_.size(); ++i)
        if (optChq_[i]->isChecked()) return i + 1;
    return kDefaultCheque;
}

PrintRun RptVoucherVQ::buildRun() {
    WriteResult told;
    const PrintRun run = BuildVoucherRun(session_, request_, output(), chosenCheque(), told);
    told.show(prompter_);
    return run;
}

void RptVoucherVQ::printLayout(int layout) {
    PrintVoucherLayout(session_, request_, layout).show(prompter_);
}

void RptVoucherVQ::reportProduced(const PrintRun&) {
    LogVoucherPrint(session_, request_).show(prompter_);
}

QString RptVoucherVQ::failureTitle() const {
    return kTitleInformation;
}

void ShowVoucherPrint(Session& session, const VoucherPrintRequest& request, QWidget* parent) {
    RptVoucherVQ dialog(session, request, appPrompter(), parent);
    dialog.exec();
}

// The kind must have set printRun, which is called untested; printFailure may be left empty, and
// the runner's own description is then shown.
void RunOwnVoucherReport(Session& session, Prompter& prompter,
                         const vouchers::VoucherKindHooks& hooks, long long file1Id) {
    const ReportRunSettings run =
        shownRead(prompter, [&](WriteResult& st) { return hooks.printRun(session, file1Id, st); });
    ReportRunner runner;
    run.applyTo(runner);
    const ReportError e = runner.run();
    if (e.failed())
        prompter.message(hooks.printFailure
                             ? hooks.printFailure(run, e.number, e.description, e.source)
                             : e.description,
                         kTitleInformation, MsgIcon::Information);
}

}  // namespace hal

#include "moc_voucher_print_screen.cpp"
