#include "reports/register_families_screen.h"

#include <QDateEdit>

namespace hal {

PeriodRegisterWindow::PeriodRegisterWindow(Session& session, RegisterScreen screen,
                                           RegisterFamily family, QWidget* parent)
    : DocumentRegisterWindow(session, screen, parent, family) {
    for (QDateEdit* d : {dtpStartDate, dtpEndDate}) d->setDisplayFormat(kRegisterDateFormat);
    finishLayout({});
}

RptRejDatewise::RptRejDatewise(Session& session, QWidget* parent)
    : PeriodRegisterWindow(session, RegisterScreen::DateWise, RegisterFamily::Rejections, parent) {}

RptRejSummary::RptRejSummary(Session& session, QWidget* parent)
    : PeriodRegisterWindow(session, RegisterScreen::Summary, RegisterFamily::Rejections, parent) {}

RptRejPrtyWse::RptRejPrtyWse(Session& session, QWidget* parent)
    : RptVOKPrtyWse(session, RegisterScreen::PartyWise, parent, RegisterFamily::Rejections) {}

RptRejPrdWse::RptRejPrdWse(Session& session, QWidget* parent)
    : RptVOKPrtyWse(session, RegisterScreen::ProductWise, parent, RegisterFamily::Rejections) {}

RptRejPrtyPrdWse::RptRejPrtyPrdWse(Session& session, QWidget* parent)
    : RptVOKPrtyPrdWse(session, RegisterScreen::PartyProductWise, parent,
                       RegisterFamily::Rejections) {}

RptRejPrdPrtyWse::RptRejPrdPrtyWse(Session& session, QWidget* parent)
    : RptVOKPrtyPrdWse(session, RegisterScreen::ProductPartyWise, parent,
                       RegisterFamily::Rejections) {}

RptSODatewise::RptSODatewise(Session& session, QWidget* parent)
    : PeriodRegisterWindow(session, RegisterScreen::DateWise, RegisterFamily::Orders, parent) {}

RptSOPrtyWse::RptSOPrtyWse(Session& session, QWidget* parent)
    : RptVOKPrtyWse(session, RegisterScreen::PartyWise, parent, RegisterFamily::Orders) {}

RptSOPrdWse::RptSOPrdWse(Session& session, QWidget* parent)
    : RptVOKPrtyWse(session, RegisterScreen::ProductWise, parent, RegisterFamily::Orders) {}

}  // namespace hal
