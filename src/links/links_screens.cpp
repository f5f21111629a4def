#include "links/links_screens.h"

#include "links/link_definition_screen.h"
#include "links/link_reports_screen.h"

namespace hal {

QList<std::pair<QString, LinkScreenMaker>> linkScreenMakers() {
    return {
        {QStringLiteral("frmLinkDef"), [](Session& s) -> QWidget* { return new frmLinkDef(s); }},
        {QStringLiteral("frmPenRpts"), [](Session& s) -> QWidget* { return new frmPenRpts(s); }},
    };
}

}  // namespace hal
