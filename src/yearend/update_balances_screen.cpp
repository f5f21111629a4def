/*
 * Lets the user carry account balances, product stock and links once more into a next year that
 * already exists. The constructor builds the choices and wires the buttons; cmdUpdate_Click finds
 * the next year's file and runs the ticked steps in turn. The steps share one feedback object,
 * which drives the two progress bars and the message line, and each shows its own result.
 */
#include "yearend/update_balances_screen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "yearend/carry_feedback_screen.h"
#include "yearend/carry_forward.h"

namespace hal {

FrmUpBalStk::FrmUpBalStk(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FrmUpBalStk"));
    setWindowTitle(QStringLiteral("Update Next Year Balances"));
    setStartingSize(this, 6000, 5400);
    closeOnEscape(this);
    auto* layout = new QVBoxLayout(this);
    chActBal =
        kit::check(this, QStringLiteral("chActBal"), QStringLiteral("Update Account Balances"));
    chPrdStk = kit::check(this, QStringLiteral("chPrdStk"), QStringLiteral("Update Product Stock"));
    ChkLink = kit::check(this, QStringLiteral("ChkLink"), QStringLiteral("Update Link"));
    layout->addWidget(chActBal);
    layout->addWidget(chPrdStk);
    layout->addWidget(ChkLink);

    auto* rate = new QGroupBox(QStringLiteral("Get Rate From"), this);
    auto* rateLayout = new QVBoxLayout(rate);
    // The position of a caption is its meaning: cmdUpdate_Click casts the button's index to
    // RateSource, so this list must keep the order of that enum. A new source needs its caption, a
    // larger OptVal and both loop limits changed together.
    const char* sources[] = {"Last Purchase Rate",          "Last Sales Rate",
                             "As Per Master Purchase Rate", "As Per Master Sales Rate",
                             "Last Revised Purchase Rate",  "Rate from purchase order",
                             "Weighted average rate"};
    for (int i = 0; i < 7; ++i) {
        OptVal[i] =
            kit::option(rate, QStringLiteral("OptVal(%1)").arg(i), QString::fromLatin1(sources[i]));
        rateLayout->addWidget(OptVal[i]);
    }
    // One source is chosen from the start, so a stock update has a rate to work with even if the
    // user never touches the group.
    OptVal[0]->setChecked(true);
    layout->addWidget(rate);

    lblMessage = kit::label(this, QStringLiteral("lblMessage"));
    // The message line and both bars stay hidden except while an update runs.
    kit::keepPlaceWhenHidden(lblMessage);
    lblMessage->hide();
    layout->addWidget(lblMessage);
    PrgBar = kit::named<QProgressBar>(this, QStringLiteral("PrgBar"));
    kit::keepPlaceWhenHidden(PrgBar);
    PrgBar->hide();
    layout->addWidget(PrgBar);
    pgd = kit::named<QProgressBar>(this, QStringLiteral("pgd"));
    kit::keepPlaceWhenHidden(pgd);
    pgd->hide();
    layout->addWidget(pgd);

    auto* buttons = new QHBoxLayout;
    cmdUpdate = kit::button(this, QStringLiteral("cmdUpdate"), QStringLiteral("&Update"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    buttons->addStretch();
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    buttonLettersBeforeMenus(this);
    connect(cmdUpdate, &QPushButton::clicked, this, &FrmUpBalStk::cmdUpdate_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

// Without a next year's file nothing is written, and the progress widgets are not even shown.
// After that no step returns early, so the code that hides them again is reached whatever the
// steps report.
void FrmUpBalStk::cmdUpdate_Click() {
    using namespace yearend;
    Prompter& prompter = appPrompter();
    const std::optional<NextYear> next = shownRead(prompter, [&](WriteResult& st) {
        return FindNextYearFile(session_, CarryMode::Update, st);
    });
    if (!next) return;
    lblMessage->show();
    ScreenFeedback feedback(PrgBar, pgd, nullptr,
                            [this](const QString& line) { lblMessage->setText(line); });
    // Each step stands alone: one that failed (and said so) leaves the others to run.
    if (chActBal->isChecked()) {
        lblMessage->setText(QStringLiteral("Updating Account Balances ..."));
        CarryAccountBalances(session_, *next, CarryMode::Update, &feedback).show(prompter);
    }
    if (chPrdStk->isChecked()) {
        lblMessage->setText(QStringLiteral("Updating Product Stock ..."));
        RateSource source = RateSource::LastPurchase;
        // The index of the checked button becomes the source: button 6, the weighted average rate,
        // gives RateSource(6).
        for (int i = 0; i < 7; ++i)
            if (OptVal[i]->isChecked()) source = RateSource(i);
        CarryProductStock(session_, *next, CarryMode::Update, source, &feedback).show(prompter);
    }
    if (ChkLink->isChecked()) {
        lblMessage->setText(QStringLiteral("Updating Links ..."));
        CarryOpenLinks(session_, *next, CarryMode::Update, &feedback).show(prompter);
    }
    // The difference is read after the steps, so it reflects the balances as they now stand in the
    // next year, including when a step failed. Updating links alone does not ask for it.
    if (chActBal->isChecked() || chPrdStk->isChecked())
        OpeningDifference(session_, *next).show(prompter);
    lblMessage->hide();
    PrgBar->hide();
    pgd->hide();
}

}  // namespace hal

#include "moc_update_balances_screen.cpp"
