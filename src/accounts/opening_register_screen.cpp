#include "accounts/opening_register_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "accounts/opening_register.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"

namespace hal {

RptOpBal::RptOpBal(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("RptOpBal"));
    setWindowTitle(QStringLiteral("Report of Opening Balance"));
    setStartingSize(this, 5340, 3120);
    output = new PrintOutputFrame(false, this);
    // The register has no text layout: the printer always gets the template.
    if (auto* mode = output->findChild<QGroupBox*>(QStringLiteral("fraPrintMode"))) mode->hide();
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(output, 0, 0, 1, 3);
    grid->addWidget(cmdOk, 1, 1);
    grid->addWidget(cmdClose, 1, 2);
    connect(cmdOk, &QPushButton::clicked, this, &RptOpBal::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void RptOpBal::cmdOk_Click() {
    if (!output->check(appPrompter())) return;
    RunOpeningRegister(session_, output->output()).st.show(appPrompter());
}

}  // namespace hal

#include "moc_opening_register_screen.cpp"
