/*
 * Drives a stock report window: it takes a product and a period, computes the rows of one run and
 * then prints or writes them. checkSelection refuses a bad period, computeRun builds the rows and
 * present outputs them, so present relies on a computation that succeeded. computeRun and present
 * share runId_, which ties the printed report to the rows just built. The product is read when
 * computing and the dates when presenting.
 */
#include "reports/daily_stock_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTimer>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"
#include "reports/daily_stock.h"
#include "reports/report_product_boxes_screen.h"

namespace hal {

RptDailyStock::RptDailyStock(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptDailyStock")), parent) {
    // The two public pointers are aliases of the boxes' own widgets, so product_ must exist before
    // they are set and before the layout uses them.
    product_ = new ReportProductBoxes(this, session);
    txtPrdCode = product_->code;
    cboProduct = product_->list;
    // Enter moves on from every control, the open list too.
    enterInOpenListMovesOn(cboProduct);
    auto* label = kit::label(this, QStringLiteral("lblProduct"), QStringLiteral("Product"));
    label->setBuddy(cboProduct);
    options_->addWidget(label, 0, 0);
    options_->addWidget(txtPrdCode, 0, 1);
    options_->addWidget(cboProduct, 0, 2);
    // The names take the room the code leaves.
    options_->setColumnStretch(2, 1);
    finishLayout({txtPrdCode, cboProduct});
    // The whole year, the end date first.
    dtpStartDate->setDate(session.dtFinYrFr);
    dtpEndDate->setDate(session.dtFinYrTo);
    // A zero timer fires once control is back in the event loop, after this constructor has ended.
    // With the date box as context, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, dtpEndDate, qOverload<>(&QWidget::setFocus));
}

bool RptDailyStock::TxtPrdCode_Validate() {
    return product_->codeLeft();
}

bool RptDailyStock::CboProduct_Validate() {
    return product_->listLeft();
}

long long RptDailyStock::productId() const {
    return product_->productId();
}

bool RptDailyStock::checkSelection() {
    return validatePeriod();
}

bool RptDailyStock::validatePeriod() {
    const QDate from = dtpStartDate->date(), to = dtpEndDate->date();
    const QDate first = session_.dtFinYrFr, last = session_.dtFinYrTo;
    auto outOfYear = [this](QDateEdit* focus) {
        appPrompter().message(QStringLiteral("Out of financial year."), kReportValidationTitle,
                              MsgIcon::Information);
        focus->setFocus();
        return false;
    };
    // The start is tested against both ends of the year before the end date is looked at, so with
    // both dates outside the message and focus concern the start.
    if (from < first || from > last) return outOfYear(dtpStartDate);
    if (to > last) return outOfYear(dtpEndDate);
    // An end before the year sends the focus to the start date. With a year from 1 April 2024, a
    // start of 10 April and an end of 20 March stop here and not at the reversed-period test.
    if (to < first) return outOfYear(dtpStartDate);
    if (from > to) {
        appPrompter().message(QStringLiteral("From Date Should not be Greater than To Date"),
                              QStringLiteral("Vlidation Messgae"), MsgIcon::Information);
        return false;
    }
    return true;
}

bool RptDailyStock::computeRun(const RunProgress& progress) {
    const WriteResult st = BuildDailyStockRun(session_, productId(), runId_, progress);
    if (!st)
        appPrompter().message(st.error.description + QStringLiteral("\rSource: ") +
                                  st.error.source + u' ' + QString::number(st.error.number),
                              QStringLiteral("Internal error"), MsgIcon::Exclamation);
    return bool(st);
}

void RptDailyStock::present(const PrintOutput& output) {
    ReportRunSettings run =
        DailyStockReportRun(session_, runId_, dtpStartDate->date(), dtpEndDate->date());
    setReportDestination(output, run, false);
    // The runner must outlive ProduceReport, because its writtenFile() is asked afterwards. The
    // closing message needs both a successful run and a file name that is not empty.
    ReportRunner runner;
    if (ProduceReport(runner, run, appPrompter(), MissingFileOrPrintingFailure,
                      QStringLiteral("Information message")) &&
        !runner.writtenFile().isEmpty())
        appPrompter().message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                              MsgIcon::Information);
}

}  // namespace hal

#include "moc_daily_stock_screen.cpp"
