/*
 * Lets the user pick a document kind and runs UpdateRateFromPO for it straight from the button's
 * click. The run reports back through a callback that moves two bars, one for all lines and one
 * for the current document. When it returns, the bars are hidden again and the outcome is told as
 * an error or a closing message.
 */
#include "orders/receipt_rates_screen.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/shown.h"
#include "orders/receipt_rates.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal::orders {

FrmUpdateRateGRN::FrmUpdateRateGRN(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FrmUpdateRateGRN"));
    setWindowTitle(QStringLiteral("Update Rate in GRN Non"));
    kit::place(this, 2500, 1500, 5700, 4425);
    closeOnEscape(this);
    lblHead = new QLabel(kRateFromOrderHeading, this);
    lblHead->setObjectName(QStringLiteral("lblHead"));
    lblHead->setWordWrap(true);
    auto* frame1 = kit::named<QGroupBox>(this, QStringLiteral("Frame1"));
    frame1->setTitle(QStringLiteral("Document selection"));
    optGRNNonRet =
        kit::option(frame1, QStringLiteral("optGRNNonRet"), QStringLiteral("GRN Non returnable"));
    optRPRD =
        kit::option(frame1, QStringLiteral("optRPRD"), QStringLiteral("Receipt from production"));
    // Both options sit in frame1, and Qt keeps radio buttons of one parent exclusive, so
    // cmdUpdate_Click finds at most one of them checked.
    auto* choices = new QVBoxLayout(frame1);
    choices->addWidget(optGRNNonRet);
    choices->addWidget(optRPRD);
    ProgUpdate = kit::named<QProgressBar>(this, QStringLiteral("ProgUpdate"));
    ProgressBar1 = kit::named<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    cmdUpdate = kit::button(this, QStringLiteral("cmdUpdate"), QStringLiteral("&Update"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHead);
    layout->addWidget(frame1);
    layout->addWidget(ProgUpdate);
    layout->addWidget(ProgressBar1);
    layout->addStretch();
    layout->addLayout(buttons);
    resetBars();
    connect(cmdUpdate, &QPushButton::clicked, this, &FrmUpdateRateGRN::cmdUpdate_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

// The range is 0 to 1 because Qt draws a bar with the range 0 to 0 as a moving busy sign.
void FrmUpdateRateGRN::resetBars() {
    for (QProgressBar* bar : {ProgUpdate, ProgressBar1}) {
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->hide();
    }
}

void FrmUpdateRateGRN::cmdUpdate_Click() {
    // 0 stands for no choice; the two real kinds are 125 and 180.
    int kind = 0;
    if (optGRNNonRet->isChecked()) kind = kGrnNonReturnable;
    if (optRPRD->isChecked()) kind = kReceiptFromProduction;
    if (kind == 0) return;
    const ReceiptRateRun run =
        UpdateRateFromPO(session_, kind, [this](int done, int total, int inDoc, int ofDoc) {
            // The range comes before the value, since QProgressBar ignores a value outside its
            // current range.
            ProgUpdate->setRange(0, total);
            ProgUpdate->setValue(done);
            ProgressBar1->setRange(0, ofDoc);
            ProgressBar1->setValue(inDoc);
            // The bars appear with the first line, so a run that meets no lines never shows them.
            if (done == 1) {
                ProgUpdate->show();
                ProgressBar1->show();
            }
            // The bars move while the run goes on; no key reaches the screen.
            if (done % 200 == 1)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    // Hidden before either message, so no stale bar stands behind the box.
    resetBars();
    if (!run.status) {
        const DbError& e = run.status.error;
        ShowLabelledError(appPrompter(), QStringLiteral("(UpdateRateFromPO) "), kTitleInformation,
                          MsgIcon::Information, e.number,
                          e.description.isEmpty() ? run.status.message() : e.description, e.source);
        return;
    }
    // Depends on lines having been met, not rewritten: the message also comes when no line had an
    // order to take a rate from.
    if (run.metLines) appPrompter().message(kRateFromOrderDone, kAppTitle, MsgIcon::None);
}

}  // namespace hal::orders

#include "moc_receipt_rates_screen.cpp"
