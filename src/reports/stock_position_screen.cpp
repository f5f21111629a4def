/*
 * Runs the stock position report window: it turns the ticked options into a request, builds a run
 * from it and shows the result. The constructor lays out the six stock options and the quantity
 * comparison; computeRun() passes request() to BuildStockPositionRun() and keeps the run number in
 * runId_. present() then works from that number, so it needs a finished run. It opens either a
 * list window over the run's rows or the printed report, depending on the chosen output.
 */
#include "reports/stock_position_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/query.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"
#include "reports/stock_movement_print.h"
#include "reports/stock_movement_screen.h"

namespace hal {

namespace {

// A failed print is told by the error's number and description alone.
QString stockPositionPrintFailure(const ReportError& e, const ReportRunSettings&) {
    return QString::number(e.number) + QStringLiteral(" : ") + e.description;
}

}  // namespace

RptStkPosTree::RptStkPosTree(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptStkPosTree")), parent) {
    // The order of these captions is a rule: request() casts an option's index straight to
    // PositionFilter, so a caption moved here would select another filter.
    const char* stk[] = {"Show Products with &Zero Stock", "Show &Non - Zero Stock Products",
                         "Show &All Selected Produtcs",    "Filter Quantity",
                         "Show Minimum Stock Only",        "Show Excess Stock Only"};
    auto* filters = kit::named<QGroupBox>(this, QStringLiteral("fraStk"), QString());
    auto* fl = new QGridLayout(filters);
    for (int i = 0; i < 6; ++i) {
        optStk[i] =
            kit::option(filters, QStringLiteral("optStk%1").arg(i), QString::fromLatin1(stk[i]));
        // Options 0 to 3 take grid rows 0 to 3 and options 4 and 5 take rows 5 and 6; row 4 stays
        // free for the comparison and its quantity, right under option 3.
        fl->addWidget(optStk[i], i < 4 ? i : i + 1, 0, 1, 3);
        connect(optStk[i], &QRadioButton::toggled, this, &RptStkPosTree::optionsChanged);
    }
    CboComp = kit::combo(filters, QStringLiteral("CboComp"));
    // The item data, not the text or position, becomes the QtyComparison in request(), so the
    // numbers must follow that enum.
    CboComp->addItem(QStringLiteral("Equal To"), 0);
    CboComp->addItem(QStringLiteral("Less Than"), 1);
    CboComp->addItem(QStringLiteral("Greater Than"), 2);
    dropDownOnFocus(CboComp);
    TxtQty = filterQuantityBox(filters);
    fl->addWidget(CboComp, 4, 1);
    fl->addWidget(TxtQty, 4, 2);
    options_->addWidget(filters, 0, 0);
    finishLayout(
        {optStk[0], optStk[1], optStk[2], optStk[3], CboComp, TxtQty, optStk[4], optStk[5]});
    // Checking the option fires optionsChanged() through the connection made above, which touches
    // CboComp and TxtQty; both must therefore exist before this line.
    optStk[2]->setChecked(true);
    TxtQty->setText(QStringLiteral("0"));
    optionsChanged();
}

// Runs for the option switched off as well as for the one switched on. It looks only at the state
// of optStk[3], so the repeated call does no harm.
void RptStkPosTree::optionsChanged() {
    const bool compare = optStk[3]->isChecked();
    CboComp->setEnabled(compare);
    TxtQty->setEnabled(compare);
    // Leaving the comparison drops the typed quantity, so a request for another filter carries
    // filterQty 0.
    if (!compare) TxtQty->setText(QStringLiteral("0"));
}

StockPositionRequest RptStkPosTree::request() const {
    StockPositionRequest rq;
    rq.asOn = dtpEndDate->date();
    rq.groupIds = checkedGroupIds();
    rq.sourceId = sourceId();
    // Index 3, for example, gives PositionFilter::Compare. With no option checked the request
    // keeps its default, All.
    for (int i = 0; i < 6; ++i)
        if (optStk[i]->isChecked()) rq.filter = PositionFilter(i);
    rq.comparison = QtyComparison(CboComp->currentData().toInt());
    rq.filterQty = accessVal(TxtQty->text());
    return rq;
}

// The run number goes in as the previous run and comes back as the new one. On failure the user is
// told here and false is returned.
bool RptStkPosTree::computeRun(const RunProgress& progress) {
    const WriteResult st = BuildStockPositionRun(session_, request(), runId_, progress);
    if (!st) ReportRunFailure(QStringLiteral("(Inserting) "), st).showOn(appPrompter());
    return bool(st);
}

void RptStkPosTree::present(const PrintOutput& output) {
    const QDate asOn = dtpEndDate->date();
    // Only a plain screen output takes the list; a preview goes to the report below even when its
    // destination is the screen.
    if (!output.preview && output.destination == OutputDestination::Screen) {
        QList<StockPositionRow> rows;
        WriteResult st;
        if (!ReadStockPositionRun(session_, runId_, rows, st)) {
            appPrompter().message(QStringLiteral("(Loading) ") + st.message(), kTitleInformation,
                                  MsgIcon::Information);
            return;
        }
        kit::showChild(this, newStockPositionList(session_, rows, asOn));
        return;
    }
    StockPositionPrint print;
    print.runId = runId_;
    print.asOn = asOn;
    print.sourceId = sourceId();
    print.sourceText = cmbSource->currentText();
    print.output = output;
    ReportRunner runner;
    // The message needs both a successful report and a written file name; the left operand must
    // run first, because producing the report is what sets that name.
    if (ProduceReport(runner, StockPositionReportRun(session_, print), appPrompter(),
                      stockPositionPrintFailure, QStringLiteral("Error Message")) &&
        !runner.writtenFile().isEmpty())
        appPrompter().message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                              MsgIcon::Information);
}

ReportListWindow* newStockPositionList(Session& session, const QList<StockPositionRow>& rows,
                                       const QDate& asOn) {
    ReportListKind kind;
    kind.formName = QStringLiteral("LVWStkPos");
    kind.caption = kStockPositionCaption;
    kind.left = 10;
    kind.top = 1000;
    kind.width = 11880;
    kind.height = 7200;
    kind.printControls = false;
    kind.closeCaption = QStringLiteral("C&lose");
    // "Over stock" keeps its width rather than taking the list's spare room.
    kind.exactColumnWidths = true;
    auto* window = new ReportListWindow(session, kind);
    const StockMovementList list = StockPositionList(rows, asOn);
    window->fill(list.model, StockListLooks(list.styles));
    return window;
}

}  // namespace hal

#include "moc_stock_position_screen.cpp"
