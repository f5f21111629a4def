/*
 * Lays the bank stock statement's options on the shared report frame and carries its run from the
 * controls to the printed report. request() turns the controls into a BankStockRequest, computeRun
 * builds the rows under runId_, and present prints that run. present reads the dates, the supplier
 * and the rate tick from the controls again, so they must still be as they were when the rows were
 * built.
 */
#include "reports/bank_stock_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"
#include "reports/stock_movement_print.h"
#include "reports/stock_movement_screen.h"

namespace hal {

rptBnkStkSt::rptBnkStkSt(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("rptBnkStkSt")), parent) {
    // request() casts a button's index to ClosingFilter, so the captions must stay in the order of
    // that enum's values.
    const char* stk[] = {"Show Products with &Zero Closing Stock",
                         "Show &Non - Zero Closing Stock Products", "Show &All Selected Produtcs"};
    auto* closing = kit::named<QGroupBox>(this, QStringLiteral("fraStk"), QString());
    auto* cl = new QVBoxLayout(closing);
    for (int i = 0; i < 3; ++i) {
        optStk[i] =
            kit::option(closing, QStringLiteral("optStk%1").arg(i), QString::fromLatin1(stk[i]));
        cl->addWidget(optStk[i]);
    }
    chRate = kit::check(this, QStringLiteral("chRate"), QStringLiteral("Print with &Rate"));
    FrVal = valueMethodChoice(this, OptVal);
    // The validator below limits the characters, not their arrangement; BankMarkUpPercent makes
    // the number. A leading minus is let through because a mark-up may lower the rate.
    txtRate = kit::textBox(this, QStringLiteral("txtRate"));
    // "+", ",", "-", ".", "/" and the digits.
    txtRate->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[+,\\-./0-9]*")), txtRate));
    selectAllOnFocus(txtRate);
    options_->addWidget(closing, 0, 0, 1, 2);
    options_->addWidget(chRate, 1, 0, 1, 2);
    options_->addWidget(FrVal, 2, 0);
    options_->addWidget(txtRate, 2, 1, Qt::AlignTop);
    finishLayout({optStk[0], optStk[1], optStk[2], chRate, OptVal[0], OptVal[1], OptVal[2],
                  OptVal[3], OptVal[4], txtRate});
    optStk[2]->setChecked(true);
    OptVal[0]->setChecked(true);
    connect(chRate, &QCheckBox::toggled, this, &rptBnkStkSt::rateChanged);
    // An unticked box sends no toggled signal at the start, so the rate controls are switched off
    // here by hand.
    rateChanged();
}

// Switched-off controls keep their values and request() still reads them; with withRate false they
// do not change the rows.
void rptBnkStkSt::rateChanged() {
    FrVal->setEnabled(chRate->isChecked());
    txtRate->setEnabled(chRate->isChecked());
}

BankStockRequest rptBnkStkSt::request() const {
    BankStockRequest rq;
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    rq.groupIds = checkedGroupIds();
    for (int i = 0; i < 3; ++i)
        if (optStk[i]->isChecked()) rq.closing = ClosingFilter(i);
    rq.withRate = chRate->isChecked();
    // The methods are numbered from 1 and the buttons from 0, so button 0 gives ValueMethod(1).
    for (int i = 0; i < 5; ++i)
        if (OptVal[i]->isChecked()) rq.method = ValueMethod(i + 1);
    rq.markUp = BankMarkUpPercent(txtRate->text());
    return rq;
}

// A run that ends up without rows is no failure and returns true as well.
bool rptBnkStkSt::computeRun(const RunProgress& progress) {
    const WriteResult st = BuildBankStockRun(session_, request(), runId_, progress);
    if (!st) StockMovementFailure(st).showOn(appPrompter());
    return bool(st);
}

void rptBnkStkSt::present(const PrintOutput& output) {
    BankStockPrint print;
    print.runId = runId_;
    print.from = dtpStartDate->date();
    print.to = dtpEndDate->date();
    print.withRate = chRate->isChecked();
    print.sourceId = sourceId();
    print.sourceText = cmbSource->currentText();
    print.output = output;
    ReportRunner runner;
    // The written file is asked for after ProduceReport has succeeded, so a failed run is not
    // followed by a success message.
    if (ProduceReport(runner, BankStockReportRun(session_, print), appPrompter(),
                      StockMovementPrintFailure, kTitleInformation) &&
        !runner.writtenFile().isEmpty())
        appPrompter().message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                              MsgIcon::Information);
}

}  // namespace hal

#include "moc_bank_stock_screen.cpp"
