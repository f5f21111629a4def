/*
 * Lets the user choose a document kind and what to do with existing rates, then hands both to
 * UpdateIssueRates and shows its progress. The constructor builds the controls with a usable
 * choice already made in each group. An update that changed something closes the screen; a failure
 * or an update without records leaves it open for another try.
 */
#include "stock/rate_update_screen.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "stock/issue_rates.h"

namespace hal {

FrmRateUpdatVOK::FrmRateUpdatVOK(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FrmRateUpdatVOK"));
    setWindowTitle(kRateUpdateTitle);
    kit::place(this, 2500, 2000, 4455, 4185);
    closeOnEscape(this);
    // Radio buttons exclude one another within the same parent widget. The two group boxes
    // therefore keep the document choice and the rate choice independent; with one shared parent,
    // picking a rate option would clear the document option.
    auto* frame2 = kit::named<QGroupBox>(this, QStringLiteral("Frame2"));
    frame2->setTitle(QStringLiteral("Document option"));
    optIus = kit::option(frame2, QStringLiteral("optIus"), QStringLiteral("Issue to production"));
    optGDNProc = kit::option(frame2, QStringLiteral("optGDNProc"), QStringLiteral("GDN Process"));
    auto* l2 = new QVBoxLayout(frame2);
    l2->addWidget(optIus);
    l2->addWidget(optGDNProc);
    // Issues to production are the usual case: chosen at load.
    optIus->setChecked(true);
    auto* frame1 = kit::named<QGroupBox>(this, QStringLiteral("Frame1"));
    frame1->setTitle(QStringLiteral("Update options"));
    OptOverWrite = kit::option(frame1, QStringLiteral("OptOverWrite"),
                               QStringLiteral("&Over Write Existing Rate"));
    OptSkip = kit::option(frame1, QStringLiteral("OptSkip"), QStringLiteral("&Skip Existing Rate"));
    auto* l1 = new QVBoxLayout(frame1);
    l1->addWidget(OptOverWrite);
    l1->addWidget(OptSkip);
    // Overwriting is preselected, so pressing Update straight away replaces rates that are already
    // there.
    OptOverWrite->setChecked(true);
    ProgUpdate = kit::named<QProgressBar>(this, QStringLiteral("ProgUpdate"));
    // Stays hidden until the first progress report of an update.
    ProgUpdate->hide();
    CmdUpdate = kit::button(this, QStringLiteral("CmdUpdate"), QStringLiteral("&Update"));
    CmdClose = kit::button(this, QStringLiteral("CmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdUpdate);
    buttons->addWidget(CmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame2);
    layout->addWidget(frame1);
    layout->addWidget(ProgUpdate);
    layout->addLayout(buttons);
    connect(CmdUpdate, &QPushButton::clicked, this, &FrmRateUpdatVOK::CmdUpdate_Click);
    connect(CmdClose, &QPushButton::clicked, this, &FrmRateUpdatVOK::CmdClose_Click);
}

void FrmRateUpdatVOK::CmdUpdate_Click() {
    int kind = 0;
    if (optIus->isChecked())
        kind = kIssueToProductionKind;
    else if (optGDNProc->isChecked())
        kind = kDispatchForProcessKind;
    // Zero stands for no document option chosen; nothing is run then.
    if (kind == 0) return;
    const RateUpdateMode mode =
        OptSkip->isChecked() ? RateUpdateMode::Skip : RateUpdateMode::OverWrite;
    // The callback sets range and value at each report, so 3 of 12 shows as a quarter. It captures
    // this, so the screen has to exist for as long as the update runs.
    const IssueRateUpdate r = UpdateIssueRates(session_, kind, mode, [this](int done, int total) {
        if (!ProgUpdate->isVisible()) ProgUpdate->show();
        ProgUpdate->setRange(0, total);
        ProgUpdate->setValue(done);
    });
    if (!r.status) {
        r.status.show(appPrompter());
        return;
    }
    // A range of 0 to 0 would turn the bar into a busy indicator, so the reset uses 0 to 1, ready
    // for the next update.
    ProgUpdate->setRange(0, 1);
    ProgUpdate->setValue(0);
    ProgUpdate->hide();
    // The count decides between the two messages: a successful status with nothing updated is not
    // treated as a failure.
    if (r.updated > 0) {
        appPrompter().message(kRateUpdatedMessage, kRateUpdateTitle, MsgIcon::Information);
        closeScreen(this);
    } else {
        appPrompter().message(kNoRateRecordsMessage, kRateUpdateTitle, MsgIcon::Information);
    }
}

void FrmRateUpdatVOK::CmdClose_Click() {
    // An answer other than Yes leaves the screen open.
    if (appPrompter().message(QStringLiteral("Are sure to Quit"), kAppTitle, MsgIcon::Question,
                              MsgButtons::YesNo) == MsgAnswer::Yes)
        closeScreenAsked(this);
}

}  // namespace hal

#include "moc_rate_update_screen.cpp"
