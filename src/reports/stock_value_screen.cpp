/*
 * Fills the option panel of a stock value or item movement report and turns its controls into a
 * run and a print. Leaving the group box resolves the typed name into groupId_, which request()
 * later combines with the dates and the ticked method. computeRun() passes that request and runId_
 * to the calculation, and present() prints the run that runId_ names, so the group has to be
 * resolved before the run and the run built before the print. report_ decides the form name, the
 * method list and the checks.
 */
#include "reports/stock_value_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"
#include "reports/stock_movement_print.h"

namespace hal {

QString StockValueFormName(StockValueReport report) {
    switch (report) {
        case StockValueReport::FastMoving:
            return QStringLiteral("RptFstMovItm");
        case StockValueReport::SlowMoving:
            return QStringLiteral("RptSlwMovItm");
        case StockValueReport::NonMoving:
            return QStringLiteral("RptNonMovItm");
        default:
            return QStringLiteral("RptStkVal");
    }
}

// The base class is built before report_, so its form name comes from the parameter; reading
// report_ there would read a member not yet set.
StockValueWindow::StockValueWindow(Session& session, StockValueReport report, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(StockValueFormName(report)), parent),
      report_(report) {
    auto* group =
        kit::named<QGroupBox>(this, QStringLiteral("fraPrd"), QStringLiteral("Product Group"));
    auto* gl = new QGridLayout(group);
    OptPrd[0] = kit::option(group, QStringLiteral("OptPrd0"), QStringLiteral("All"));
    OptPrd[1] = kit::option(group, QStringLiteral("OptPrd1"), QStringLiteral("Selected"));
    cmbPrdGrp = kit::combo(group, QStringLiteral("cmbPrdGrp"));
    cmbPrdGrp->setEditable(true);
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("SELECT PrdGrpName FROM PrdGrpMst WHERE NewId = ? "
                                          "ORDER BY PrdGrpName"),
                           {session.intSelNewId});
    while (q.next()) cmbPrdGrp->addItem(q.value(0).toString());
    // Filling an empty combo box makes its first entry current, so the index is reset to leave the
    // box blank until a group is chosen.
    cmbPrdGrp->setCurrentIndex(-1);
    kit::refuseApostrophe(cmbPrdGrp->lineEdit());
    dropDownOnFocus(cmbPrdGrp);
    // Enter moves on from every control, the open list too.
    enterInOpenListMovesOn(cmbPrdGrp);
    setLeaveCheck(cmbPrdGrp, [this] { return cmbPrdGrp_Validate(); });
    gl->addWidget(OptPrd[0], 0, 0);
    gl->addWidget(OptPrd[1], 0, 1);
    gl->addWidget(cmbPrdGrp, 1, 0, 1, 2);

    auto* values =
        kit::named<QGroupBox>(this, QStringLiteral("fraVal"), QStringLiteral("Calculate Value By"));
    auto* vl = new QVBoxLayout(values);
    vl->setSpacing(0);  // five methods in the valuation window's short height
    QStringList methods{QStringLiteral("Last Purchase Rate"), QStringLiteral("Last Sales Rate"),
                        QStringLiteral("As Per Master Purchase Rate"),
                        QStringLiteral("As Per Master Sales Rate")};
    // Only the valuation offers a fifth method. OptVal holds four buttons for the other reports,
    // so loops over it must go by its size.
    if (report == StockValueReport::Valuation)
        methods << QStringLiteral("Last Revised Purchase Rate");
    for (int i = 0; i < methods.size(); ++i) {
        OptVal << kit::option(values, QStringLiteral("OptVal%1").arg(i), methods[i]);
        vl->addWidget(OptVal.last());
    }
    options_->addWidget(group, 0, 0);
    // Side by side: the window is too short for them one under the other.
    options_->addWidget(values, 0, 1);
    QList<QWidget*> own{OptPrd[0], OptPrd[1], cmbPrdGrp};
    for (QRadioButton* o : OptVal) own << o;
    finishLayout(own);
    OptPrd[0]->setChecked(true);
    OptVal[0]->setChecked(true);
    // Selected starts unticked, so no toggled signal has come to disable the box. It is disabled
    // by hand once, and the connection below follows the button from then on.
    cmbPrdGrp->setEnabled(false);
    connect(OptPrd[1], &QRadioButton::toggled, cmbPrdGrp, &QWidget::setEnabled);
}

bool StockValueWindow::cmbPrdGrp_Validate() {
    const QString text = cmbPrdGrp->currentText().trimmed();
    // Cleared before the lookup, so that an empty or unknown name cannot leave the id of an
    // earlier group behind. An empty box passes with 0.
    groupId_ = 0;
    if (text.isEmpty()) return true;
    // Both sides are trimmed and put in upper case, so typing " steel " finds a group stored as
    // "Steel". Should several match, the lowest PrdGrpId is taken.
    QSqlQuery q = runQuery(session_.cnMst,
                           QStringLiteral("SELECT PrdGrpId FROM PrdGrpMst WHERE NewId = ? AND "
                                          "upper(trim(PrdGrpName)) = ? ORDER BY PrdGrpId LIMIT 1"),
                           {session_.intSelNewId, text.toUpper()});
    if (q.next() && q.value(0).toLongLong() > 0) {
        groupId_ = q.value(0).toLongLong();
        return true;
    }
    appPrompter().message(QStringLiteral("Product Group Name not found."),
                          QStringLiteral("validation Message"), MsgIcon::Information);
    return false;
}

StockValueRequest StockValueWindow::request() const {
    StockValueRequest rq;
    rq.report = report_;
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    // A group resolved earlier stays in groupId_ when the user goes back to All, so the id counts
    // only while Selected is ticked; otherwise 0 is sent.
    rq.groupId = OptPrd[1]->isChecked() ? groupId_ : 0;
    // Button positions become method numbers counted from 1: "As Per Master Purchase Rate" is
    // button 2 and gives ValueMethod(3). The order of the captions must therefore stay in step
    // with the ValueMethod values.
    for (int i = 0; i < OptVal.size(); ++i)
        if (OptVal[i]->isChecked()) rq.method = ValueMethod(i + 1);
    return rq;
}

bool StockValueWindow::checkOptions() {
    if (report_ == StockValueReport::Valuation && dtpEndDate->date() > QDate::currentDate()) {
        appPrompter().message(kAsOnAfterTodayText, QString(), MsgIcon::None);
        return false;
    }
    if (report_ == StockValueReport::FastMoving && OptPrd[1]->isChecked() && groupId_ == 0) {
        appPrompter().message(kSelectGroupText, kReportValidationTitle, MsgIcon::Information);
        return false;
    }
    return true;
}

bool StockValueWindow::computeRun(const RunProgress& progress) {
    const WriteResult st = BuildStockValueRun(session_, request(), runId_, progress);
    StockRunOutcome(st).show(appPrompter());
    return bool(st);
}

void StockValueWindow::present(const PrintOutput& output) {
    StockValuePrint print;
    print.runId = runId_;
    print.report = report_;
    print.from = dtpStartDate->date();
    print.to = dtpEndDate->date();
    print.output = output;
    ReportRunner runner;
    const ReportError e = ProduceStockValueReport(runner, session_, print);
    if (e.failed()) {
        appPrompter().message(StockMovementPrintFailure(e, {}), kTitleInformation,
                              MsgIcon::Information);
        return;
    }
    if (!runner.writtenFile().isEmpty())
        appPrompter().message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                              MsgIcon::Information);
}

}  // namespace hal

#include "moc_stock_value_screen.cpp"
