/*
 * Runs the window in two stages that share the work run runId_. Show fills a run for the chosen
 * link and dates and lists its documents with their ids in hidden columns. Afterwards computeRun
 * gathers the ticked ids and explodes them within that same run, and present prints from it. The
 * link travels as an id in the combo's tag, written by the leave check and read through linkId.
 * present also uses the tick count and heading that computeRun leaves behind, so computeRun has to
 * come first.
 */
#include "reports/material_requirement_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/dates.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"
#include "reports/material_requirement.h"

namespace hal {

namespace {

// The order here must match both the header captions given to LVWDoc and the strings of each row
// built in CmdShow_Click; a column moved in one place alone would make computeRun read the wrong
// text as an id.
enum RequirementColumn { ColNo, ColDate, ColParty, ColTrnId, ColAscDate, ColRun };

QGroupBox* requirementFrame(QWidget* parent, const QString& caption,
                            const QList<QWidget*>& options) {
    auto* box = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(box);
    // Adding a button to this layout makes the box its parent. Qt's radio buttons by default
    // exclude one another among siblings, so a box for each group lets a layout and a grouping be
    // chosen independently.
    for (QWidget* w : options) row->addWidget(w);
    return box;
}

}  // namespace

RptMtrlRqmt::RptMtrlRqmt(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptMtrlRqmt")), parent) {
    CboLink = kit::combo(this, QStringLiteral("CboLink"));
    CboLink->setEditable(true);
    CboLink->addItems(RequirementLinkNames(session));
    // Filling an empty combo selects its first entry; index -1 undoes that, so the user has to
    // name a link.
    CboLink->setCurrentIndex(-1);
    CboLink->setProperty("tag", QString());
    kit::refuseApostrophe(CboLink->lineEdit());
    dropDownOnFocus(CboLink);
    setLeaveCheck(CboLink, [this] { return CboLink_Validate(); });
    CmdShow = kit::button(this, QStringLiteral("CmdShow"), QStringLiteral("S&how"));
    LVWDoc =
        kit::list(this, QStringLiteral("LVWDoc"),
                  {QStringLiteral("No"), QStringLiteral("Date"), QStringLiteral("Party"),
                   QStringLiteral("SPOrdId"), QStringLiteral("AscDate"), QStringLiteral("TmpId")});
    LVWDoc->setColumnWidth(ColNo, kit::twips(2000));
    LVWDoc->setColumnWidth(ColDate, kit::twips(1200));
    LVWDoc->setColumnWidth(ColParty, kit::twips(2500));
    kit::drawGridLines(LVWDoc);
    // These columns carry values for code rather than for the reader. The AscDate text is
    // yyyyMMdd, whose text order is also date order: 20240305 comes before 20240410.
    for (int c : {ColTrnId, ColAscDate, ColRun}) LVWDoc->setColumnHidden(c, true);
    ChkSelAll = kit::check(this, QStringLiteral("ChkSelAll"), QStringLiteral("Select All"));
    ChkStock = kit::check(this, QStringLiteral("ChkStock"), QStringLiteral("Show Available Stock"));
    ChkStock->setEnabled(false);
    OptGenSum = kit::option(this, QStringLiteral("OptGenSum"), QStringLiteral("&General Summary"));
    OptDet = kit::option(this, QStringLiteral("OptDet"), QStringLiteral("&Detail"));
    OptSum = kit::option(this, QStringLiteral("OptSum"), QStringLiteral("S&ummary"));
    OptDet->setChecked(true);
    OptParty = kit::option(this, QStringLiteral("OptParty"), QStringLiteral("Par&ty"));
    OptPrd = kit::option(this, QStringLiteral("OptPrd"), QStringLiteral("&Product"));
    OptPrd->setChecked(true);

    auto* linkLabel = kit::label(this, QStringLiteral("lblLink"), QStringLiteral("Link Name"));
    linkLabel->setBuddy(CboLink);
    options_->addWidget(linkLabel, 0, 0);
    options_->addWidget(CboLink, 0, 1);
    options_->addWidget(CmdShow, 0, 2);
    options_->addWidget(LVWDoc, 1, 0, 1, 3);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(ChkSelAll);
    ticks->addWidget(ChkStock);
    ticks->addStretch(1);
    options_->addLayout(ticks, 2, 0, 1, 3);
    auto* frames = new QHBoxLayout;
    frames->addWidget(
        requirementFrame(this, QStringLiteral("Report"), {OptGenSum, OptDet, OptSum}));
    frames->addWidget(requirementFrame(this, QStringLiteral("Group By"), {OptParty, OptPrd}));
    options_->addLayout(frames, 3, 0, 1, 3);
    finishLayout({CboLink, CmdShow, LVWDoc, ChkSelAll, ChkStock, OptGenSum, OptDet, OptSum,
                  OptParty, OptPrd});
    setTabOrder(dtpEndDate, CboLink);

    for (QDateEdit* d : {dtpStartDate, dtpEndDate})
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    // The From date reaches far back on purpose: an order carried from an
    // earlier year keeps its own date and must still be listed by default.
    dtpStartDate->setDate(QDate(2005, 9, 22));
    dtpEndDate->setDate(FitDateToYear(session, QDate::currentDate()));

    connect(CmdShow, &QPushButton::clicked, this, &RptMtrlRqmt::CmdShow_Click);
    // The toggled signal also fires when code changes the box, so the rows and ChkStock follow in
    // that case too.
    connect(ChkSelAll, &QCheckBox::toggled, this, &RptMtrlRqmt::chkSelAll_Click);
}

// Removes the run's work rows with the window. Id 0 means no run was made, and a closed work
// connection is left alone.
RptMtrlRqmt::~RptMtrlRqmt() {
    if (runId_ != 0 && session_.cnWork.isOpen()) DeleteRequirementRun(session_.cnWork, runId_);
}

// Text that is not a number converts to 0, which here means that no link has been chosen.
long long RptMtrlRqmt::linkId() const {
    return CboLink->property("tag").toLongLong();
}

bool RptMtrlRqmt::CboLink_Validate() {
    const QString text = CboLink->currentText().trimmed();
    long long id = 0;
    // An empty box skips the lookup and leaves id at 0, so both failures share one path and differ
    // only in the message.
    if (!text.isEmpty()) id = FindRequirementLink(session_, text);
    if (id != 0) {
        CboLink->setProperty("tag", QString::number(id));
        return true;
    }
    appPrompter().message(text.isEmpty() ? kSelectLinkText : kLinkNotFoundText,
                          kReportValidationTitle, MsgIcon::Information);
    takeFocusBack(CboLink);
    return false;
}

// Replaces the window's run and rebuilds the list from it. runId_ is passed by reference, so the
// later explosion, report and cleanup work on the run filled here.
void RptMtrlRqmt::CmdShow_Click() {
    PrgBar->setValue(0);
    PrgBar->show();
    const WriteResult st =
        FillRequirementRun(session_, linkId(), dtpStartDate->date(), dtpEndDate->date(), runId_,
                           [this](int done, int total) {
                               // A Qt progress bar whose minimum and maximum are both 0 turns into
                               // a busy indicator; a maximum of at least 1 keeps it a plain bar
                               // when there is nothing to count.
                               PrgBar->setMaximum(qMax(total, 1));
                               PrgBar->setValue(done);
                           });
    PrgBar->hide();
    // Cleared before the result is tested, so a failed fill leaves an empty list instead of the
    // previous run's documents.
    LVWDoc->clear();
    // Shown before the test because a successful fill can still carry a note, such as a stock read
    // that failed.
    st.show(appPrompter());
    if (!st) return;
    WriteResult read;
    for (const RequirementDoc& d : RequirementDocs(session_, runId_, read)) {
        auto* item = new QTreeWidgetItem(
            LVWDoc, {d.ordNo, d.docDate.toString(QStringLiteral("dd-MMM-yyyy")), d.partyName,
                     QString::number(d.trnId), d.docDate.toString(QStringLiteral("yyyyMMdd")),
                     QString::number(runId_)});
        // Qt draws a check box only on an item whose check state has been set, so this is also
        // what makes the row tickable.
        item->setCheckState(ColNo, Qt::Unchecked);
    }
    if (!read) read.show(appPrompter());
}

// Ties the stock option to the full selection: ticking enables and sets it, unticking clears and
// disables it, and every listed row follows.
void RptMtrlRqmt::chkSelAll_Click(bool on) {
    ChkStock->setEnabled(on);
    ChkStock->setChecked(on);
    for (int i = 0; i < LVWDoc->topLevelItemCount(); ++i)
        LVWDoc->topLevelItem(i)->setCheckState(ColNo, on ? Qt::Checked : Qt::Unchecked);
}

bool RptMtrlRqmt::checkSelection() {
    if (linkId() != 0) return true;
    appPrompter().message(kSelectLinkText, kReportValidationTitle, MsgIcon::Information);
    CboLink->setFocus();
    return false;
}

// Collects the ticked documents and explodes them; the result tells whether the explosion
// succeeded.
bool RptMtrlRqmt::computeRun(const RunProgress& progress) {
    QList<long long> trnIds;
    docsTicked_ = 0;
    for (int i = 0; i < LVWDoc->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LVWDoc->topLevelItem(i);
        if (item->checkState(ColNo) != Qt::Checked) continue;
        ++docsTicked_;
        // Overwritten at each ticked row, so the last one in list order remains. With orders 12
        // and 15 ticked, docsTicked_ is 2 and the heading starts with "15 Party: ".
        heading_ = item->text(ColNo) + QStringLiteral(" Party: ") + item->text(ColParty);
        trnIds << item->text(ColTrnId).toLongLong();
    }
    if (runId_ == 0) return true;  // nothing shown yet: nothing to explode
    const WriteResult st =
        ExplodeRequirements(session_, runId_, trnIds, dtpEndDate->date(), progress);
    // Notes, such as a bill that leads back to its own product, are shown even when the explosion
    // succeeds.
    st.show(appPrompter());
    return bool(st);
}

void RptMtrlRqmt::present(const PrintOutput& output) {
    RequirementReportChoice c;
    // Detail is the fallback when neither summary option is checked.
    c.layout = OptGenSum->isChecked() ? RequirementLayout::GeneralSummary
               : OptSum->isChecked()  ? RequirementLayout::Summary
                                      : RequirementLayout::Detail;
    c.groupByParty = OptParty->isChecked();
    c.showStock = ChkStock->isChecked();
    c.docsTicked = docsTicked_;
    c.heading = heading_;
    c.to = dtpEndDate->date();
    const ReportRunSettings run = RequirementReportRun(session_, c, runId_, output);
    ReportRunner runner;
    ApplyRequirementReport(run, runner);
    const ReportError e = runner.run();
    // A failure gets a message, and so does a run that wrote a file, which names that file; a
    // successful run without a file ends silently.
    if (e.failed())
        appPrompter().message(MissingFileOrPrintingFailure(e, run), kTitleInformation,
                              MsgIcon::Information);
    else if (!runner.writtenFile().isEmpty())
        appPrompter().message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                              MsgIcon::Information);
}

}  // namespace hal

#include "moc_material_requirement_screen.cpp"
