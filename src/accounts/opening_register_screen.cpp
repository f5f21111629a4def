#include "accounts/opening_register_screen.h"

#include <QGroupBox>

#include "accounts/accounts_report_kinds_screen.h"
#include "accounts/opening_register.h"
#include "core/session.h"
#include "platform/prompter.h"

namespace hal {

RptOpBal::RptOpBal(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, accountsReportKind(QStringLiteral("RptOpBal")), parent) {
    // The register has no text layout: the printer always gets the template.
    if (auto* mode = FrDest->findChild<QGroupBox*>(QStringLiteral("fraPrintMode"))) mode->hide();
    finishLayout({});
}

// The register reads the stored balances: there is nothing to compute.
bool RptOpBal::computeRun(const RunProgress&) {
    return true;
}

void RptOpBal::present(const PrintOutput& output) {
    RunOpeningRegister(session_, output).st.show(appPrompter());
}

}  // namespace hal

#include "moc_opening_register_screen.cpp"
