/*
 * Builds balances as on one date, for a trial balance or for one account group, and shows, prints
 * or files them. In both report windows computeRun() builds a run under runId_ and present() sends
 * that run to the chosen destination, so it depends on the run having been built. The list windows
 * are given the run id, read the rows back and share one colouring routine. The chosen group's id
 * lives in the code box's tag: the leave checks and the menu's group write it, and chosenGroup()
 * reads it without looking at the visible texts.
 */
#include "reports/trial_balance_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include "accounts/accounts_ui_common.h"
#include "accounts/trial_balance.h"
#include "accounts/trial_balance_list.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/printer_port.h"
#include "printing/report_runner.h"
#include "reports/account_tally_screen.h"
#include "reports/final_accounts_screen.h"

namespace hal {

// The frame makes the date box and FinalPageSettings the page controls. The members set here are
// second pointers to those same widgets, so a change through either name reaches one control.
rptTotBal::rptTotBal(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("rptTotBal")), parent),
      DTPFrDt(dtpEndDate) {
    settings_ = new FinalPageSettings(this, FrDest, options_, 0);
    fraSetting = settings_->fraSetting;
    OptA4 = settings_->OptA4;
    Opt12 = settings_->Opt12;
    chSelPg = settings_->chSelPg;
    txtPgNo = settings_->txtPgNo;
    // The empty row under the settings takes the spare height, which keeps them at the top.
    options_->setRowStretch(1, 1);
    finishLayout(settings_->controls());
    selectAllOnFocus(txtPgNo);
}

namespace {

// A print of a window's run on its date, with its page settings.
TBPrintRequest pagedRequest(long long runId, const QDate& asOn, const FinalPageSettings& settings) {
    TBPrintRequest rq;
    rq.runId = runId;
    rq.asOn = asOn;
    rq.paper = settings.paper();
    rq.startPage = settings.startPage();
    return rq;
}

}  // namespace

TBPrintRequest rptTotBal::printRequest() const {
    return pagedRequest(runId_, DTPFrDt->date(), *settings_);
}

bool rptTotBal::computeRun(const RunProgress& progress) {
    const WriteResult st = BuildTBRun(session_, DTPFrDt->date(), runId_, nullptr, progress);
    if (st) return true;
    appPrompter().message(kTBPrintLabel + accounts::errorText(st), kTitleInformative,
                          MsgIcon::Exclamation);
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
            if (!settings_->check(p)) return;
            // Window mode prints through the report template; any other mode writes plain text to
            // the printer port.
            if (output.mode == PrinterMode::Window) {
                ReportRunner runner;
                ProduceReport(runner, TBTemplateRun(session_, printRequest()), p, TBPrintFailure,
                              kTitleInformative, MsgIcon::Exclamation);
                return;
            }
            st = PrintTBText(session_, printRequest(), textPrinterPort());
            if (!st)
                p.message(kTBPrintLabel + accounts::errorText(st), kTitleInformative,
                          MsgIcon::Exclamation);
            else
                st.show(p);
            return;
        case OutputDestination::File:
            if (!FrDest->check(p)) return;
            if (!WriteTBFile(session_, printRequest(), output.fileName, st))
                p.message(kTBPrintLabel + accounts::errorText(st), kTitleInformative,
                          MsgIcon::Exclamation);
            return;
        case OutputDestination::Email:
            return;
    }
}

namespace {

// Shows a balance list with its rows' looks: headings, totals and ungrouped
// accounts bold, the grand total magenta, and totals with their debit in
// blue and their credit in red.
void showBalanceList(ReportListWindow& window, const TBList& list) {
    QList<ReportListLook> looks;
    const QColor magenta(Qt::magenta);
    for (TBListRow k : list.kinds)
        looks.append({k == TBListRow::GrandTotal ? magenta : QColor(),
                      k != TBListRow::Account && k != TBListRow::Blank});
    window.fill(list.model, looks);
    // This runs after the fill, which creates the tree items. Setting columns 1 and 2 here
    // replaces a colour the look gave them, so a grand total keeps its magenta only outside the
    // debit and credit.
    for (int i = 0; i < list.kinds.size(); ++i) {
        if (list.kinds[i] != TBListRow::GroupTotal && list.kinds[i] != TBListRow::GrandTotal)
            continue;
        QTreeWidgetItem* item = window.LVW->topLevelItem(i);
        if (!item) continue;
        item->setForeground(1, QColor(Qt::blue));
        item->setForeground(2, QColor(Qt::red));
    }
}

// The list windows of the trial balance and the schedule: one design.
ReportListKind balanceListKind(const QString& formName, const QString& caption, int height) {
    ReportListKind k;
    k.formName = formName;
    k.caption = caption;
    k.width = 11235;
    k.height = height;
    k.printControls = false;
    k.closeCaption = QStringLiteral("C&lose");
    return k;
}

}  // namespace

frmTotBal::frmTotBal(Session& session, long long runId, QWidget* parent)
    : ReportListWindow(session, balanceListKind(QStringLiteral("frmTotBal"), kTotBalCaption, 7155),
                       parent),
      session_(session) {
    WriteResult st;
    const TBList list = FillTotBalList(session, runId, st);
    st.show(appPrompter());  // the names that could not be read, then a failure
    showBalanceList(*this, list);
    // The list is local to the constructor, so its rows are kept for openRow(), which finds them
    // by their position in the tree. The tree must therefore stay in the order it was filled.
    rows_ = list.model.rows;
    setRowOpener([this] { openRow(); });
}

// A group's heading or total opens the accounts of the group, an account
// its months; a blank row and the grand total open nothing.
void frmTotBal::openRow() {
    // With no current item the index is -1 and the range test ends the call. Otherwise the same
    // index picks the row in rows_, whose target gives a kind and an id; kind 0 means there is
    // nothing to open.
    const int row = LVW->indexOfTopLevelItem(LVW->currentItem());
    if (row < 0 || row >= rows_.size()) return;
    const TBListTarget target = TBRowTarget(rows_[row]);
    if (target.kind != 0) OpenAccountTally(session_, target.kind, target.id);
}

RptSchedule::RptSchedule(Session& session, long long groupId, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptSchedule")), parent),
      DTPFrDt(dtpEndDate),
      lngActGrpId(groupId) {
    lblActGrp = kit::label(this, QStringLiteral("lblActGrp"), QStringLiteral("Account Group"));
    txtActCode = kit::textBox(this, QStringLiteral("txtActCode"));
    lblActGrp->setBuddy(txtActCode);
    cmbActName = kit::combo(this, QStringLiteral("cmbActName"));
    cmbActName->setEditable(true);
    cmbActName->addItems(ScheduleGroupNames(session));
    cmbActName->setCurrentIndex(-1);
    ChkPhone = kit::check(this, QStringLiteral("ChkPhone"), QStringLiteral("with Phone No"));
    // The group's code and name on one line and the phone numbers' choice
    // beside the date, for the window's short height.
    auto* group = new QHBoxLayout;
    group->addWidget(lblActGrp);
    group->addWidget(txtActCode, 1);
    group->addWidget(cmbActName, 2);
    options_->addLayout(group, 0, 0, 1, 2);
    periodRow_->addWidget(ChkPhone);
    // Row 0 already holds the group's line, so the settings get 1 and the stretch goes to row 2,
    // each one further down than in rptTotBal.
    settings_ = new FinalPageSettings(this, FrDest, options_, 1);
    fraSetting = settings_->fraSetting;
    OptA4 = settings_->OptA4;
    Opt12 = settings_->Opt12;
    chSelPg = settings_->chSelPg;
    txtPgNo = settings_->txtPgNo;
    options_->setRowStretch(2, 1);
    finishLayout(QList<QWidget*>{txtActCode, cmbActName, ChkPhone} + settings_->controls());

    selectAllOnFocus(txtActCode);
    dropDownOnFocus(cmbActName);
    setLeaveCheck(txtActCode, [this] { return txtActCode_Validate(); });
    setLeaveCheck(cmbActName, [this] { return cmbActName_Validate(); });

    // The menu's group, when it exists, is fixed.
    if (lngActGrpId > 0) {
        // The group counts as existing when a name comes back for it. For id 12 the tag then
        // becomes "12" and the name goes into the box about to be hidden, because printRequest()
        // takes scheduleOf from there; the code box can stay blank. Without a name the tag stays
        // unset, the fields remain visible and the user has to choose.
        const QString name = ScheduleGroupName(session, lngActGrpId);
        if (!name.isEmpty()) {
            setControlTag(txtActCode, QString::number(lngActGrpId));
            cmbActName->setEditText(name);
            for (QWidget* w : QList<QWidget*>{lblActGrp, txtActCode, cmbActName}) w->hide();
        }
    }
}

long long ChosenGroup(const QLineEdit* code) {
    return controlTag(code).toLongLong();
}

// Looks up the typed code and, when it is found, stores the id in the tag and puts the group's
// name in the other box. When it is not, neither the tag nor the name is touched.
bool LeaveGroupCode(const Session& session, QLineEdit* code, QComboBox* name,
                    const QString& missing) {
    const QString typed = code->text();
    // An empty code passes without a lookup and leaves the tag and the name as they are; the
    // choice is cleared through the name box, in LeaveGroupName().
    if (typed.trimmed().isEmpty()) return true;
    const long long id = ScheduleGroupOfCode(session, typed);
    if (id <= 0) {
        appPrompter().message(missing, kTitleValidation, MsgIcon::Exclamation);
        code->selectAll();
        return false;
    }
    setControlTag(code, QString::number(id));
    name->setEditText(ScheduleGroupName(session, id));
    return true;
}

bool LeaveGroupName(const Session& session, QLineEdit* code, QComboBox* name,
                    const QString& missing) {
    const QString typed = name->currentText();
    if (typed.trimmed().isEmpty()) {
        // Text and tag are cleared together: clearing the text alone would leave chosenGroup()
        // returning the old id.
        code->clear();
        setControlTag(code, QString());
        return true;
    }
    const long long id = ScheduleGroupOfName(session, typed);
    if (id <= 0) {
        appPrompter().message(missing, kTitleValidation, MsgIcon::Exclamation);
        return false;
    }
    setControlTag(code, QString::number(id));
    code->setText(ScheduleGroupCode(session, id));
    return true;
}

long long RptSchedule::chosenGroup() const {
    return ChosenGroup(txtActCode);
}

bool RptSchedule::txtActCode_Validate() {
    return LeaveGroupCode(session_, txtActCode, cmbActName,
                          QStringLiteral("There is no Account Group with this code!"));
}

bool RptSchedule::cmbActName_Validate() {
    return LeaveGroupName(session_, txtActCode, cmbActName,
                          QStringLiteral("There is no Account Group with this name!"));
}

// The test is on the tag, so a group fixed by the menu passes although its boxes are hidden. The
// focus moves to the code box only when there is no id, and in that case the boxes are visible.
bool RptSchedule::checkSelection() {
    if (chosenGroup() > 0) return true;
    appPrompter().message(QStringLiteral("Select Account Group."), kReportValidationTitle,
                          MsgIcon::Information);
    txtActCode->setFocus();
    return false;
}

TBPrintRequest RptSchedule::printRequest() const {
    TBPrintRequest rq = pagedRequest(runId_, DTPFrDt->date(), *settings_);
    rq.scheduleOf = cmbActName->currentText();
    return rq;
}

bool RptSchedule::computeRun(const RunProgress& progress) {
    const WriteResult st =
        BuildScheduleRun(session_, DTPFrDt->date(), chosenGroup(), runId_, nullptr, progress);
    if (st) return true;
    FailureInForm(st, ScheduleFailureMessage).showOn(appPrompter());
    return false;
}

void RptSchedule::present(const PrintOutput& output) {
    Prompter& p = appPrompter();
    WriteResult st;
    ReportRunner runner;
    // A preview is settled before the destination is looked at, so it ends here whichever
    // destination is set. It uses the same template as printing in window mode; the last argument
    // is false here and true there.
    if (output.preview) {
        ProduceReport(runner,
                      ScheduleTemplateRun(session_, printRequest(), ChkPhone->isChecked(), false),
                      p, SchedulePrintFailure, kTitleInformation);
        return;
    }
    switch (output.destination) {
        case OutputDestination::Screen:
            // The list window gets a finished heading made from this window's title and date. The
            // day comes first with leading zeros, so the fifth of March begins "05-03".
            kit::showChild(
                this, new FrmSchedule(session_, runId_,
                                      windowTitle() + QStringLiteral(" As on Date : ") +
                                          DTPFrDt->date().toString(QStringLiteral("dd-MM-yyyy"))));
            return;
        case OutputDestination::Printer:
            if (!settings_->check(p)) {
                cmdOk->setEnabled(true);
                return;
            }
            if (output.mode == PrinterMode::Window) {
                ProduceReport(
                    runner,
                    ScheduleTemplateRun(session_, printRequest(), ChkPhone->isChecked(), true), p,
                    SchedulePrintFailure, kTitleInformation);
                return;
            }
            st = PrintScheduleText(session_, printRequest(), textPrinterPort());
            if (!st) {
                // Notes gathered before the failure are shown first, one message each, and then
                // the failure itself.
                for (const UserMessage& m : st.notes) m.showOn(p);
                FailureInForm(st, ScheduleFailureMessage).showOn(p);
            } else {
                st.show(p);
            }
            return;
        case OutputDestination::File:
            if (!WriteTBFile(session_, printRequest(), output.fileName, st))
                FailureInForm(st, ScheduleFailureMessage).showOn(p);
            return;
        case OutputDestination::Email:
            return;
    }
}

FrmSchedule::FrmSchedule(Session& session, long long runId, const QString& heading, QWidget* parent)
    : ReportListWindow(session,
                       balanceListKind(QStringLiteral("FrmSchedule"), kScheduleListCaption, 7200),
                       parent) {
    WriteResult st;
    TBList list = FillScheduleList(session, runId, st);
    st.show(appPrompter());
    // The heading has to be in the model before showBalanceList() hands it to fill(), which is why
    // this list is not const.
    list.model.tag = heading;
    showBalanceList(*this, list);
    setRowOpener({});  // the schedule opens nothing
}

}  // namespace hal

#include "moc_trial_balance_screen.cpp"
