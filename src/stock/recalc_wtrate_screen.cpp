#include "stock/recalc_wtrate_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "stock/wtrate_rebuild.h"

namespace hal {

frmRecalWTR::frmRecalWTR(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmRecalWTR"));
    setWindowTitle(QStringLiteral("Recalculate Weighted Average Rates"));
    setStartingSize(this, 4800, 3495);
    closeOnEscape(this);
    auto* layout = new QVBoxLayout(this);
    Label1_ = kit::label(
        this, QStringLiteral("Label1"),
        QStringLiteral("This will recalculate the weighter average rates of all products."));
    Label1_->setWordWrap(true);
    layout->addWidget(Label1_);
    pg_ = kit::named<QProgressBar>(this, QStringLiteral("pg"));
    pg_->setRange(0, 1);
    pg_->setValue(0);
    layout->addWidget(pg_);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    cmdStart_ = kit::button(this, QStringLiteral("cmdStart"), QStringLiteral("&Start"));
    QPushButton* close = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    buttons->addWidget(cmdStart_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(cmdStart_, &QPushButton::clicked, this, &frmRecalWTR::cmdStart_Click);
    connect(close, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmRecalWTR::cmdStart_Click() {
    // Start is off while the run lasts; a year without lines leaves the
    // screen open with the focus where it was, not moved on to Close.
    const bool focused = cmdStart_->hasFocus();
    cmdStart_->setEnabled(false);
    const WTRateRebuild r = RecalculateWTRates(session_, [this](long long done, long long total) {
        // The bar counts every line and the commit; it moves in whole steps
        // of the bar, not on every line of a long year.
        const int maximum = int(std::min<long long>(total + 1, 1000000));
        if (pg_->maximum() != maximum) pg_->setRange(0, maximum);
        const int value = int(done * maximum / (total + 1));
        if (value != pg_->value()) pg_->setValue(value);
    });
    cmdStart_->setEnabled(true);
    if (focused) cmdStart_->setFocus();
    switch (r.outcome) {
        case WTRateRebuild::Outcome::NoLines:
            return;
        case WTRateRebuild::Outcome::Failed:
            appPrompter().message(r.status.message(), kTitleInformative, MsgIcon::Information);
            return;
        case WTRateRebuild::Outcome::Rebuilt:
            appPrompter().message(
                QStringLiteral("Recalcuation of weighted average rate is completed successfully."),
                kTitleInformative, MsgIcon::Information);
            closeScreen(this);
            return;
    }
}

}  // namespace hal

#include "moc_recalc_wtrate_screen.cpp"
