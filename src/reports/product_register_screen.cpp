/*
 * Gives two register windows a product-wise run of their own. The present method of each gathers
 * the choices through fillRequest, reads the two date pickers and hands them, with its screen
 * value and docKind, to RunProductRegister. That function builds the settings and then either
 * tells the user that no template is set or produces the report, with RegisterFailureText wording
 * a failure.
 */
#include "reports/product_register_screen.h"

#include <QDateEdit>

#include "core/session.h"
#include "platform/prompter.h"
#include "printing/print_run_shown.h"
#include "printing/report_runner.h"

namespace hal {

void RunProductRegister(Session& session, ProductRegisterScreen screen, int kind, const QDate& from,
                        const QDate& to, const RegisterRequest& choices,
                        const PrintOutput& output) {
    Prompter& p = appPrompter();
    ProductRegisterRequest rq;
    rq.screen = screen;
    rq.kind = kind;
    rq.from = from;
    rq.to = to;
    rq.productId = choices.productId;
    rq.partyId = choices.partyId;
    rq.output = output;
    const std::optional<ReportRunSettings> run = ProductRegisterRun(session, rq);
    // The kind has no template, so the user is told and no runner is created.
    if (!run) {
        p.message(kSetReportFileText, kReportValidationTitle, MsgIcon::Information);
        return;
    }
    ReportRunner runner;
    ProduceReport(runner, *run, p, RegisterFailureText, kTitleInformative, MsgIcon::Exclamation);
}

RptVOKPrdPrtyWse::RptVOKPrdPrtyWse(Session& session, int docKind, QWidget* parent)
    : RptVOKPrtyPrdWse(session, docKind, RegisterScreen::ProductPartyWise, parent,
                       RegisterFamily::Documents) {}

void RptVOKPrdPrtyWse::present(const PrintOutput& output) {
    RegisterRequest choices;
    fillRequest(choices);
    RunProductRegister(session_, ProductRegisterScreen::ProductParty, docKind(),
                       dtpStartDate->date(), dtpEndDate->date(), choices, output);
}

RptVOKPrdGrpWse::RptVOKPrdGrpWse(Session& session, int docKind, QWidget* parent)
    : RptVOKPrtyWse(session, docKind, RegisterScreen::ProductWise, parent) {
    // Set after the base constructor has run, so this name replaces whatever name the base gave
    // the window.
    setObjectName(QStringLiteral("RptVOKPrdGrpWse"));
}

void RptVOKPrdGrpWse::present(const PrintOutput& output) {
    RegisterRequest choices;
    fillRequest(choices);
    RunProductRegister(session_, ProductRegisterScreen::ProductGroup, docKind(),
                       dtpStartDate->date(), dtpEndDate->date(), choices, output);
}

}  // namespace hal

#include "moc_product_register_screen.cpp"
