/*
 * Builds the rejection and order register windows by choosing, for each one, a base class, a
 * RegisterScreen and a RegisterFamily. The classes add no widgets of their own; session, document
 * kind and parent pass through unchanged to the base. Date-wise and summary windows go through
 * PeriodRegisterWindow, the party and product ones through the RptVOK windows, which take the
 * parent before the family.
 */
#include "reports/register_families_screen.h"

#include <QDateEdit>

namespace hal {

// The base takes parent before family, the reverse of this constructor's own order.
PeriodRegisterWindow::PeriodRegisterWindow(Session& session, int docKind, RegisterScreen screen,
                                           RegisterFamily family, QWidget* parent)
    : DocumentRegisterWindow(session, docKind, screen, parent, family) {
    // The date boxes belong to the base, so they can be formatted only after its constructor has
    // run.
    for (QDateEdit* d : {dtpStartDate, dtpEndDate}) d->setDisplayFormat(kRegisterDateFormat);
    finishLayout({});
}

RptRejDatewise::RptRejDatewise(Session& session, int docKind, QWidget* parent)
    : PeriodRegisterWindow(session, docKind, RegisterScreen::DateWise, RegisterFamily::Rejections,
                           parent) {}

RptRejSummary::RptRejSummary(Session& session, int docKind, QWidget* parent)
    : PeriodRegisterWindow(session, docKind, RegisterScreen::Summary, RegisterFamily::Rejections,
                           parent) {}

RptRejPrtyWse::RptRejPrtyWse(Session& session, int docKind, QWidget* parent)
    : RptVOKPrtyWse(session, docKind, RegisterScreen::PartyWise, parent,
                    RegisterFamily::Rejections) {}

// Shares its base with the party-wise register; here only RegisterScreen::ProductWise tells the
// two apart.
RptRejPrdWse::RptRejPrdWse(Session& session, int docKind, QWidget* parent)
    : RptVOKPrtyWse(session, docKind, RegisterScreen::ProductWise, parent,
                    RegisterFamily::Rejections) {}

RptRejPrtyPrdWse::RptRejPrtyPrdWse(Session& session, int docKind, QWidget* parent)
    : RptVOKPrtyPrdWse(session, docKind, RegisterScreen::PartyProductWise, parent,
                       RegisterFamily::Rejections) {}

RptRejPrdPrtyWse::RptRejPrdPrtyWse(Session& session, int docKind, QWidget* parent)
    : RptVOKPrtyPrdWse(session, docKind, RegisterScreen::ProductPartyWise, parent,
                       RegisterFamily::Rejections) {}

RptSODatewise::RptSODatewise(Session& session, int docKind, QWidget* parent)
    : PeriodRegisterWindow(session, docKind, RegisterScreen::DateWise, RegisterFamily::Orders,
                           parent) {}

RptSOPrtyWse::RptSOPrtyWse(Session& session, int docKind, QWidget* parent)
    : RptVOKPrtyWse(session, docKind, RegisterScreen::PartyWise, parent, RegisterFamily::Orders) {}

RptSOPrdWse::RptSOPrdWse(Session& session, int docKind, QWidget* parent)
    : RptVOKPrtyWse(session, docKind, RegisterScreen::ProductWise, parent, RegisterFamily::Orders) {
}

}  // namespace hal

#include "moc_register_families_screen.cpp"
