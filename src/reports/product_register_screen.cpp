#include "reports/product_register_screen.h"

#include <QDateEdit>

#include "core/session.h"
#include "platform/prompter.h"
#include "printing/report_runner.h"

namespace hal {

void RunProductRegister(Session& session, ProductRegisterScreen screen, const QDate& from,
                        const QDate& to, const RegisterRequest& choices,
                        const PrintOutput& output) {
    Prompter& p = appPrompter();
    ProductRegisterRequest rq;
    rq.screen = screen;
    rq.kind = session.intDocId;
    rq.from = from;
    rq.to = to;
    rq.productId = choices.productId;
    rq.partyId = choices.partyId;
    rq.output = output;
    const std::optional<ReportRunSettings> run = ProductRegisterRun(session, rq);
    if (!run) {
        p.message(kSetReportFileText, kReportValidationTitle, MsgIcon::Information);
        return;
    }
    ReportRunner runner;
    ProduceReport(runner, *run, p, RegisterFailureText, kTitleInformative, MsgIcon::Exclamation);
}

RptVOKPrdPrtyWse::RptVOKPrdPrtyWse(Session& session, QWidget* parent)
    : RptVOKPrtyPrdWse(session, RegisterScreen::ProductPartyWise, parent,
                       RegisterFamily::Documents) {}

void RptVOKPrdPrtyWse::present(const PrintOutput& output) {
    RegisterRequest choices;
    fillRequest(choices);
    RunProductRegister(session_, ProductRegisterScreen::ProductParty, dtpStartDate->date(),
                       dtpEndDate->date(), choices, output);
}

RptVOKPrdGrpWse::RptVOKPrdGrpWse(Session& session, QWidget* parent)
    : RptVOKPrtyWse(session, RegisterScreen::ProductWise, parent) {
    setObjectName(QStringLiteral("RptVOKPrdGrpWse"));
}

void RptVOKPrdGrpWse::present(const PrintOutput& output) {
    RegisterRequest choices;
    fillRequest(choices);
    RunProductRegister(session_, ProductRegisterScreen::ProductGroup, dtpStartDate->date(),
                       dtpEndDate->date(), choices, output);
}

}  // namespace hal
