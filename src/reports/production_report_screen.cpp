/*
 * Provides the window of the production report and a second window that serves both the variance
 * and the process-out report. Each splits its work into three steps that share members:
 * checkSelection validates the controls and stores the product in prdId_, computeRun fills the
 * work tables and keeps the run in runId_, and present prints that run. The steps need this order,
 * since the later ones use what the earlier ones stored. Closing a window deletes the rows of its
 * run. The helpers at the top build the shared controls and tell refusals and failures.
 */
#include "reports/production_report_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>

#include "core/query.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"
#include "reports/production_report.h"
#include "reports/production_variance.h"
#include "reports/report_product_boxes_screen.h"

namespace hal {

namespace {

// The parties of the company whose group is of one of the types, by name.
QComboBox* productionPartyCombo(QWidget* parent, const Session& s, const QStringList& types) {
    QComboBox* box = kit::combo(parent, QStringLiteral("cmbParty"));
    // NewId is bound first and the types follow, one question mark each, which matches the order
    // of the marks in the query.
    QVariantList values{s.intSelNewId};
    QStringList marks;
    for (const QString& t : types) {
        values << t;
        marks << QStringLiteral("?");
    }
    QSqlQuery q =
        runQuery(s.cnMst,
                 QStringLiteral("SELECT A.ActId, A.ActName FROM ActMst A JOIN ActGrpMst G "
                                "ON G.ActGrpId = A.ActGrpId WHERE A.NewId = ? AND "
                                "G.ActGrpType IN (") +
                     marks.join(u',') + QStringLiteral(") ORDER BY A.ActName"),
                 values);
    while (q.next()) box->addItem(ZTISNullStr(q.value(1)), q.value(0));
    // A combo box selects its first item by itself when it is filled from empty. Going back to -1
    // leaves no party chosen; without this line the first party in the list would narrow the run
    // unasked.
    box->setCurrentIndex(-1);
    dropDownOnFocus(box);
    return box;
}

// "Selected" needs the product the code box or the list found: else
// "Select Product Name." with the focus in the code box.
bool chosenProduct(QRadioButton* selected, const ReportProductBoxes* boxes, long long* prdId) {
    *prdId = selected->isChecked() ? boxes->productId() : 0;
    // An id of 0 stands for all products and passes only while Selected is off. With Selected on,
    // it means that no product was found.
    if (!selected->isChecked() || *prdId != 0) return true;
    appPrompter().message(QStringLiteral("Select Product Name."), kReportValidationTitle,
                          MsgIcon::Information);
    boxes->code->setFocus();
    return false;
}

bool periodAccepted(const Session& s, QWidget* window, QDateEdit* from, QDateEdit* to) {
    const auto refusal = CheckProductionPeriod(s, from->date(), to->date());
    if (!refusal) return true;
    showRefusal(window, appPrompter(), *refusal);
    return false;
}

// The boxes are switched off directly because the connection is made afterwards and reacts only to
// later changes of the Selected button.
void productChoice(QRadioButton* all, QRadioButton* selected, ReportProductBoxes* boxes) {
    all->setChecked(true);
    boxes->setChoosable(false);
    QObject::connect(selected, &QRadioButton::toggled, boxes,
                     [boxes](bool on) { boxes->setChoosable(on); });
}

// Controls side by side on one row of the options, the last one taking the
// room when `stretchLast`.
QWidget* sideBySide(QWidget* parent, std::initializer_list<QWidget*> controls,
                    bool stretchLast = false) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout belongs to row, so adding a control makes it a child of row. Hiding the row
    // therefore hides its controls as well.
    for (QWidget* w : controls) layout->addWidget(w);
    if (stretchLast) layout->setStretch(layout->count() - 1, 1);
    return row;
}

// The code box and the list side by side, the list taking the room.
QWidget* productRow(QWidget* parent, const ReportProductBoxes* boxes) {
    boxes->code->setMaximumWidth(110);
    return sideBySide(parent, {boxes->code, boxes->list}, true);
}

// The variance and process-out reports tell a failed report run as
// "(Printing) ..."; the production report in its own words, under a warning.
void produce(const ReportRunSettings& run, ReportFailureText text = MissingFileOrPrintingFailure,
             const QString& title = kTitleInformation, MsgIcon icon = MsgIcon::Information) {
    // The message about a written file needs both a successful run and a file name, so a run that
    // leaves writtenFile empty adds no message here.
    ReportRunner runner;
    if (ProduceReport(runner, run, appPrompter(), text, title, icon) &&
        !runner.writtenFile().isEmpty())
        appPrompter().message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                              MsgIcon::Information);
}

// Shows the failure itself and returns true, so computeRun only has to negate the result. The text
// has the same order as PrdnFailureText: description, number, source.
bool runFailed(const WriteResult& st) {
    if (st) return false;
    appPrompter().message(
        st.error.description + u' ' + QString::number(st.error.number) + u' ' + st.error.source,
        QStringLiteral("Informative message"), MsgIcon::Exclamation);
    return true;
}

// The variance and process-out runs tell a failure with the label of their
// routine, under "Information message".
bool runFailed(const WriteResult& st, const QString& label) {
    // The label is put directly before the description, so it has to bring its own trailing space,
    // as "(Printing) " does.
    if (st) return false;
    appPrompter().message(label + st.error.description + u' ' + QString::number(st.error.number) +
                              u' ' + st.error.source,
                          kTitleInformation, MsgIcon::Information);
    return true;
}

}  // namespace

// --- the production report

RptPrdn::RptPrdn(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptPrdn")), parent) {
    optSum = kit::option(this, QStringLiteral("optSum"), QStringLiteral("&Summary report"));
    optDetail = kit::option(this, QStringLiteral("optDetail"), QStringLiteral("&Detail report"));
    optSum->setChecked(true);
    optAllPrd = kit::option(this, QStringLiteral("optAllPrd"), QStringLiteral("All Products"));
    OptSelPrd = kit::option(this, QStringLiteral("OptSelPrd"), QStringLiteral("Selected"));
    product_ = new ReportProductBoxes(this, session);
    txtPrdCode = product_->code;
    cboProduct = product_->list;
    productChoice(optAllPrd, OptSelPrd, product_);
    cmbParty = productionPartyCombo(
        this, session, {QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("PRTY")});
    // Enter in an open list takes the entry and moves on, as on any control.
    enterInOpenListMovesOn(cboProduct);
    enterInOpenListMovesOn(cmbParty);
    options_->addWidget(sideBySide(this, {optSum, optDetail}), 0, 0, 1, 2);
    options_->addWidget(sideBySide(this, {optAllPrd, OptSelPrd}), 1, 0, 1, 2);
    options_->addWidget(kit::label(this, QStringLiteral("lblProduct"), QStringLiteral("Product")),
                        2, 0);
    options_->addWidget(productRow(this, product_), 2, 1);
    optInHouse = kit::option(this, QStringLiteral("optInHouse"), QStringLiteral("In house"));
    optParty = kit::option(this, QStringLiteral("optParty"), QStringLiteral("Party"));
    optInHouse->setChecked(true);
    txtParty = kit::textBox(this, QStringLiteral("txtParty"));
    options_->addWidget(sideBySide(this, {optInHouse, optParty}), 3, 0, 1, 2);
    txtParty->setMaximumWidth(110);
    options_->addWidget(sideBySide(this, {txtParty, cmbParty}, true), 4, 1);
    finishLayout({optSum, optDetail, optAllPrd, OptSelPrd, txtPrdCode, cboProduct, optInHouse,
                  optParty, txtParty, cmbParty});
    dtpStartDate->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    dtpEndDate->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    // The pickers start on the whole financial year, the widest period CheckProductionPeriod
    // accepts.
    dtpStartDate->setDate(session.dtFinYrFr);
    dtpEndDate->setDate(session.dtFinYrTo);
    // A zero timer fires when control is back in the event loop, so the focus is set after the
    // constructor has finished. With dtpEndDate as the context object, the call is dropped if the
    // picker is gone by then.
    QTimer::singleShot(0, dtpEndDate, qOverload<>(&QWidget::setFocus));
}

// A runId_ of 0 means there is no run to delete. The rows are left alone when the work database is
// already closed, and the result of the delete is not looked at.
RptPrdn::~RptPrdn() {
    if (runId_ != 0 && session_.cnWork.isOpen()) DeletePrdnRun(session_.cnWork, runId_);
}

// A refused period ends the check, so the user gets one message at a time. chosenProduct also
// stores prdId_, which computeRun and present rely on.
bool RptPrdn::checkSelection() {
    return periodAccepted(session_, this, dtpStartDate, dtpEndDate) &&
           chosenProduct(OptSelPrd, product_, &prdId_);
}

// No entry in the party list gives 0, which productionWhere takes as no party condition. runId_
// goes in by reference, so a second run replaces the first and present finds the rows just
// written.
bool RptPrdn::computeRun(const RunProgress& progress) {
    const ProductionChoice c{
        dtpStartDate->date(), dtpEndDate->date(), prdId_,
        cmbParty->currentIndex() >= 0 ? cmbParty->currentData().toLongLong() : 0};
    return !runFailed(BuildPrdnRun(session_, c, runId_, progress));
}

// The choice is read again only for the heading, which needs the dates and the party; the report's
// rows are found through runId_.
void RptPrdn::present(const PrintOutput& output) {
    const ProductionChoice c{
        dtpStartDate->date(), dtpEndDate->date(), prdId_,
        cmbParty->currentIndex() >= 0 ? cmbParty->currentData().toLongLong() : 0};
    produce(
        PrdnReportRun(session_, c, cmbParty->currentText(), optDetail->isChecked(), runId_, output),
        PrdnFailureText, kTitleInformative, MsgIcon::Exclamation);
}

// --- the production report with variance, and process-out consumption

RptPrdVar::RptPrdVar(Session& session, const QString& strDecide, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptPrdVar")), parent),
      processOut_(strDecide == QLatin1String("PO")) {
    // "PO" makes this the process-out window, and any other value the variance window. processOut_
    // then decides the caption, the hidden rows, the party check and which run is built, printed
    // and deleted.
    setWindowTitle(processOut_ ? QStringLiteral("Consumption report Process-Out")
                               : QStringLiteral("Product report with variance"));
    optDate = kit::option(this, QStringLiteral("optDate"), QStringLiteral("Date Range"));
    optBatch = kit::option(this, QStringLiteral("optBatch"), QStringLiteral("Batch No"));
    txtBatchNo = kit::textBox(this, QStringLiteral("txtBatchNo"));
    optDate->setChecked(true);
    txtBatchNo->setEnabled(false);
    // Batch number and period exclude each other. Choosing the batch greys the pickers and opens
    // the box; leaving it empties the box, so no old number stays behind.
    connect(optBatch, &QRadioButton::toggled, this, [this](bool on) {
        txtBatchNo->setEnabled(on);
        if (!on) txtBatchNo->clear();
        for (QWidget* period : periodControls()) period->setEnabled(!on);
    });
    optAllPrd = kit::option(this, QStringLiteral("optAllPrd"), QStringLiteral("All Products"));
    OptSelPrd = kit::option(this, QStringLiteral("OptSelPrd"), QStringLiteral("Selected"));
    product_ = new ReportProductBoxes(this, session);
    txtPrdCode = product_->code;
    cboProduct = product_->list;
    productChoice(optAllPrd, OptSelPrd, product_);
    cmbParty = productionPartyCombo(
        this, session,
        {QStringLiteral("ASST"), QStringLiteral("EMPLY"), QStringLiteral("PRTY"),
         QStringLiteral("CASH"), QStringLiteral("LIAB")});
    // Enter in an open list takes the entry and moves on, as on any control.
    enterInOpenListMovesOn(cboProduct);
    enterInOpenListMovesOn(cmbParty);
    optRpt1 = kit::option(this, QStringLiteral("optRpt1"), QStringLiteral("Report-1"));
    optRpt2 = kit::option(this, QStringLiteral("optRpt2"), QStringLiteral("Report-2"));
    optRpt1->setChecked(true);
    auto* lblParty = kit::label(this, QStringLiteral("lblParty"), QStringLiteral("Party"));
    // The party's code box decides nothing: the list names the party.
    txtPartyCode = kit::textBox(this, QStringLiteral("txtPartyCode"));
    txtPartyCode->setMaximumWidth(110);
    QWidget* periodBox = sideBySide(this, {optDate, optBatch, txtBatchNo});
    QWidget* partyBox = sideBySide(this, {txtPartyCode, cmbParty}, true);
    QWidget* rptBox = sideBySide(this, {optRpt1, optRpt2});
    options_->addWidget(periodBox, 0, 0, 1, 2);
    options_->addWidget(sideBySide(this, {optAllPrd, OptSelPrd, productRow(this, product_)}, true),
                        1, 0, 1, 2);
    options_->addWidget(lblParty, 2, 0);
    options_->addWidget(partyBox, 2, 1);
    options_->addWidget(rptBox, 3, 0, 1, 2);
    // Both forms create the full set of controls and hide the rows they do not use, so the other
    // methods can read any of them without testing for null. Process-out hides the batch choice
    // together with the date option.
    if (processOut_) {
        periodBox->hide();
    } else {
        lblParty->hide();
        partyBox->hide();
        rptBox->hide();
    }
    finishLayout({optDate, optBatch, txtBatchNo, optAllPrd, OptSelPrd, txtPrdCode, cboProduct,
                  txtPartyCode, cmbParty, optRpt1, optRpt2});
    dtpStartDate->setDate(session.dtFinYrFr);
    dtpEndDate->setDate(session.dtFinYrTo);
    QTimer::singleShot(0, dtpEndDate, qOverload<>(&QWidget::setFocus));
}

// runId_ belongs to the tables of the form that built it, so the delete branches on processOut_
// just as computeRun does.
RptPrdVar::~RptPrdVar() {
    if (runId_ == 0 || !session_.cnWork.isOpen()) return;
    if (processOut_)
        DeleteProcessOutRun(session_.cnWork, runId_);
    else
        DeleteWorkRun(session_.cnWork, kPrdVarTable, runId_);
}

bool RptPrdVar::checkSelection() {
    if (!periodAccepted(session_, this, dtpStartDate, dtpEndDate) ||
        !chosenProduct(OptSelPrd, product_, &prdId_))
        return false;
    // Spaces alone count as no batch number.
    if (optBatch->isChecked() && txtBatchNo->text().trimmed().isEmpty()) {
        appPrompter().message(kEnterBatchText, kReportValidationTitle, MsgIcon::Information);
        txtBatchNo->setFocus();
        return false;
    }
    // The party list starts with nothing chosen, so process-out makes the user pick one. The
    // variance form hides the list and skips this test.
    if (processOut_ && cmbParty->currentIndex() < 0) {
        // The focus stays where it was: the party list would drop open.
        appPrompter().message(kSelectPartyNameText, QStringLiteral("Validation message"),
                              MsgIcon::Information);
        return false;
    }
    return true;
}

bool RptPrdVar::computeRun(const RunProgress& progress) {
    // With no party chosen, currentData is an invalid QVariant, which toLongLong turns into 0.
    // That is the usual case for the variance form, whose list is hidden.
    VarianceChoice c{dtpStartDate->date(),
                     dtpEndDate->date(),
                     optBatch->isChecked(),
                     txtBatchNo->text(),
                     prdId_,
                     cmbParty->currentData().toLongLong()};
    if (processOut_)
        return !runFailed(BuildProcessOutRun(session_, c, runId_, progress),
                          QStringLiteral("(Processing Proc Out) "));
    return !runFailed(BuildVarianceRun(session_, c, runId_, progress),
                      QStringLiteral("(Printing) "));
}

// The pickers with their labels, which "Batch No" greys.
QList<QWidget*> RptPrdVar::periodControls() const {
    // findChild looks the labels up by object name and gives null when there is no match. The loop
    // that greys these controls calls setEnabled on each entry, so both labels have to exist under
    // these names.
    return {dtpStartDate, dtpEndDate, findChild<QLabel*>(QStringLiteral("lblStartDate")),
            findChild<QLabel*>(QStringLiteral("lblEndDate"))};
}

void RptPrdVar::present(const PrintOutput& output) {
    VarianceChoice c{dtpStartDate->date(),
                     dtpEndDate->date(),
                     optBatch->isChecked(),
                     txtBatchNo->text(),
                     prdId_,
                     cmbParty->currentData().toLongLong()};
    // The party name and the Report-1 choice go to the process-out run only. Both forms keep the
    // default failure text and title of produce.
    produce(processOut_ ? ProcessOutReportRun(session_, c, cmbParty->currentText(),
                                              optRpt1->isChecked(), runId_, output)
                        : VarianceReportRun(session_, c, runId_, output));
}

}  // namespace hal

#include "moc_production_report_screen.cpp"
