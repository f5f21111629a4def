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
#include "printing/report_runner.h"
#include "reports/daily_stock.h"
#include "reports/report_frame.h"

namespace hal {

namespace {

// One column of a product, by id.
QString productColumn(const Session& s, long long prdId, bool code) {
    QSqlQuery q = runQuery(s.cnMst,
                           code ? QStringLiteral("SELECT PrdCode FROM PrdMst WHERE PrdId = ?")
                                : QStringLiteral("SELECT PrdName FROM PrdMst WHERE PrdId = ?"),
                           {prdId});
    return q.next() ? q.value(0).toString() : QString();
}

}  // namespace

RptDailyStock::RptDailyStock(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, reportKind(QStringLiteral("RptDailyStock")), parent) {
    txtPrdCode = kit::textBox(this, QStringLiteral("txtPrdCode"));
    kit::refuseApostrophe(txtPrdCode);
    selectAllOnFocus(txtPrdCode);
    cboProduct = reportProductCombo(this, session);
    dropDownOnFocus(cboProduct);
    auto* label = kit::label(this, QStringLiteral("lblProduct"), QStringLiteral("Product"));
    label->setBuddy(cboProduct);
    options_->addWidget(label, 0, 0);
    options_->addWidget(txtPrdCode, 0, 1);
    options_->addWidget(cboProduct, 0, 2);
    finishLayout({txtPrdCode, cboProduct});
    setLeaveCheck(txtPrdCode, [this] { return TxtPrdCode_Validate(); });
    setLeaveCheck(cboProduct, [this] { return CboProduct_Validate(); });
    // The whole year, the end date first.
    dtpStartDate->setDate(session.dtFinYrFr);
    dtpEndDate->setDate(session.dtFinYrTo);
    QTimer::singleShot(0, dtpEndDate, qOverload<>(&QWidget::setFocus));
}

bool RptDailyStock::TxtPrdCode_Validate() {
    const QString text = txtPrdCode->text();
    if (text.isEmpty()) return true;
    const long long id = FindReportProduct(session_, true, text);
    if (id == 0) {
        appPrompter().message(QStringLiteral("There is no product with this code."),
                              kReportValidationTitle, MsgIcon::Information);
        prdId_ = 0;
        return false;
    }
    prdId_ = id;
    cboProduct->setEditText(productColumn(session_, id, false));
    return true;
}

bool RptDailyStock::CboProduct_Validate() {
    const QString text = cboProduct->currentText();
    if (text.isEmpty()) {
        // No product: the account of all products together.
        txtPrdCode->clear();
        prdId_ = 0;
        return true;
    }
    const long long id = FindReportProduct(session_, false, text);
    if (id == 0) {
        appPrompter().message(QStringLiteral("There is no product with this name."),
                              kReportValidationTitle, MsgIcon::Information);
        prdId_ = 0;
        return false;
    }
    prdId_ = id;
    txtPrdCode->setText(productColumn(session_, id, true));
    return true;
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
    if (from < first || from > last) return outOfYear(dtpStartDate);
    if (to > last) return outOfYear(dtpEndDate);
    if (to < first) return outOfYear(dtpStartDate);
    if (from > to) {
        appPrompter().message(QStringLiteral("From Date Should not be Greater than To Date"),
                              QStringLiteral("Vlidation Messgae"), MsgIcon::Information);
        return false;
    }
    return true;
}

bool RptDailyStock::computeRun(const RunProgress& progress) {
    const WriteResult st = BuildDailyStockRun(session_, prdId_, runId_, progress);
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
    ReportRunner runner;
    if (ProduceReport(runner, run, appPrompter(), MissingFileOrPrintingFailure,
                      QStringLiteral("Information message")) &&
        !runner.writtenFile().isEmpty())
        appPrompter().message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                              MsgIcon::Information);
}

}  // namespace hal
