/*
 * Sets the window up on ReportSelectorFrame with the report kind looked up by name, adding no
 * controls itself.
 */
#include "accounts/account_list_report_screen.h"

#include "accounts/accounts_report_kinds_screen.h"

namespace hal {

frmActMstRp::frmActMstRp(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, accountsReportKind(QStringLiteral("frmActMstRp")), parent) {
    finishLayout({});
}

}  // namespace hal

#include "moc_account_list_report_screen.cpp"
