/*
 * Builds a trial balance run for the chosen date and puts it out on the screen, to the printer or
 * into a file. computeRun stores the run's id in runId_, and present and printRequest work from
 * that id, so the build has to come first. The page settings come from a FinalPageSettings object
 * added to the selector frame. For the screen, present opens a frmTotBal, which reads the run from
 * the work table once, while it is constructed.
 */
#include "accounts/trial_balance_screen.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include "accounts/final_accounts_screen.h"
#include "accounts/trial_balance.h"
#include "accounts/trial_balance_list.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "printing/printer_port.h"
#include "printing/report_runner.h"

namespace hal {

// DTPFrDt is a second name for the frame's dtpEndDate, not a date field of its own. The other
// public pointers refer to controls that settings_ creates, so settings_ must exist before they
// are set.
rptTotBal::rptTotBal(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, reportKind(QStringLiteral("rptTotBal")), parent),
      DTPFrDt(dtpEndDate) {
    settings_ = new FinalPageSettings(this, FrDest, options_, 0);
    fraSetting = settings_->fraSetting;
    OptA4 = settings_->OptA4;
    Opt12 = settings_->Opt12;
    chSelPg = settings_->chSelPg;
    txtPgNo = settings_->txtPgNo;
    options_->setRowStretch(3, 1);
    finishLayout(settings_->controls());
}

// Combines the id of the last run built with what the controls hold at the moment of the call.
// scheduleOf stays empty, which gives the pages the trial balance's title.
TBPrintRequest rptTotBal::printRequest() const {
    TBPrintRequest rq;
    rq.runId = runId_;
    rq.asOn = DTPFrDt->date();
    rq.twelveInch = settings_->twelveInch();
    rq.startPage = settings_->startPage();
    return rq;
}

// runId_ is passed by reference and takes the id of the new run; after a failure it still names
// the previous one. The built flag is not asked for, so a date on which nothing was built also
// returns true.
bool rptTotBal::computeRun(const RunProgress& progress) {
    const WriteResult st = BuildTBRun(session_, DTPFrDt->date(), runId_, nullptr, progress);
    if (st) return true;
    appPrompter().message(kTBPrintLabel + st.message(), kTitleInformative, MsgIcon::Exclamation);
    return false;
}

void rptTotBal::present(const PrintOutput& output) {
    Prompter& p = appPrompter();
    WriteResult st;
    switch (output.destination) {
        case OutputDestination::Screen:
            kit::showChild(this, new frmTotBal(session_, runId_));
            return;
        case OutputDestination::Printer:
            // A failed check of the page settings ends the output before anything is printed, for
            // the template and the text alike.
            if (!settings_->check(p)) return;
            // Window mode goes through the report template with its preview; the other modes print
            // the text form.
            if (output.mode == PrinterMode::Window) {
                ReportRunner runner;
                ProduceReport(runner, TBTemplateRun(session_, printRequest()), p, TBPrintFailure,
                              kTitleInformative, MsgIcon::Exclamation);
                return;
            }
            if (!PrintTBText(session_, printRequest(), textPrinterPort(), st, p))
                p.message(kTBPrintLabel + st.message(), kTitleInformative, MsgIcon::Exclamation);
            return;
        case OutputDestination::File:
            if (!FrDest->check(p)) return;
            if (!WriteTBFile(session_, printRequest(), output.fileName, st))
                p.message(kTBPrintLabel + st.message(), kTitleInformative, MsgIcon::Exclamation);
            return;
        case OutputDestination::Email:
            return;
    }
}

namespace {

ReportListKind totBalKind() {
    ReportListKind k;
    k.formName = QStringLiteral("frmTotBal");
    k.caption = kTotBalCaption;
    k.width = 11235;
    k.height = 7155;
    k.printControls = false;
    k.closeCaption = QStringLiteral("C&lose");
    return k;
}

}  // namespace

// A failure while reading is shown, and the window still opens with the rows that could be read.
// The looks are gathered in row order, one for each kind, because fill matches them to the model's
// rows by position.
frmTotBal::frmTotBal(Session& session, long long runId, QWidget* parent)
    : ReportListWindow(session, totBalKind(), parent) {
    WriteResult st;
    const TBList list = FillTotBalList(session, runId, st);
    if (!st) st.show(appPrompter());
    QList<ReportListLook> looks;
    const QColor magenta(Qt::magenta);
    // Only the grand total gets a colour of its own here; the default QColor is invalid and stands
    // for no special colour. The second value marks the same kinds that TBListFiller sets bold.
    for (TBListRow k : list.kinds)
        looks.append({k == TBListRow::GrandTotal ? magenta : QColor(),
                      k != TBListRow::Account && k != TBListRow::Blank});
    fill(list.model, looks);
    // Totals show their debit in blue and their credit in red.
    for (int i = 0; i < list.kinds.size(); ++i) {
        if (list.kinds[i] != TBListRow::GroupTotal && list.kinds[i] != TBListRow::GrandTotal)
            continue;
        // Has to come after fill, since the items do not exist before it. Columns 1 and 2 are the
        // debit and the credit; topLevelItem returns null for an index out of range.
        QTreeWidgetItem* item = LVW->topLevelItem(i);
        if (!item) continue;
        item->setForeground(1, QColor(Qt::blue));
        item->setForeground(2, QColor(Qt::red));
    }
}

}  // namespace hal
