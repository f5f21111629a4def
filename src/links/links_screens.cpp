/*
 * Builds the table that pairs each link window's name with a function creating it, which
 * registerLinkScreens hands to a dispatcher.
 */
#include "links/links_screens.h"

#include "links/link_definition_screen.h"
#include "links/link_reports_screen.h"

namespace hal {

// No window exists until its maker is called; each call allocates a new one for the given session
// and returns the bare pointer. Pending and executed reports share a class, told apart only by the
// LinkReportKind passed.
QList<std::pair<QString, LinkScreenMaker>> linkScreenMakers() {
    return {
        {QStringLiteral("frmLinkDef"), [](Session& s) -> QWidget* { return new frmLinkDef(s); }},
        {QStringLiteral("frmPenRpts"), [](Session& s) -> QWidget* { return new frmPenRpts(s); }},
        // The report windows the report menu opens, each also by its own name.
        {QStringLiteral("RptPendLink"),
         [](Session& s) -> QWidget* { return new RptPendLink(s, LinkReportKind::Pending); }},
        {QStringLiteral("RptNonPendLink"),
         [](Session& s) -> QWidget* { return new RptPendLink(s, LinkReportKind::Executed); }},
        {QStringLiteral("RptPendLinkDoc"),
         [](Session& s) -> QWidget* { return new RptPendLinkDoc(s, LinkReportKind::Pending); }},
        {QStringLiteral("RptNonPendLinkDoc"),
         [](Session& s) -> QWidget* { return new RptPendLinkDoc(s, LinkReportKind::Executed); }},
        {QStringLiteral("RptDocAdj23"), [](Session& s) -> QWidget* { return new RptDocAdj23(s); }},
    };
}

}  // namespace hal
