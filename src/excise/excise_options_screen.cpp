/*
 * Shows a column of buttons built from one table and opens the window named in the clicked
 * button's row. The click hands the row's screen, member and value to open, which packs them into
 * a ScreenRequest for the session's opener. The hub includes no header of the windows it opens; it
 * knows them by name alone.
 */
#include "excise/excise_options_screen.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/common_messages.h"
#include "core/screen_opener.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

// One row of the table: the button's object name and caption, the window it opens, and an optional
// member to preset. The value counts only when member is given.
struct OptionButton {
    const char* name;
    const char* caption;
    const char* screen;
    const char* member;  // set before the window shows; nullptr: none
    int value;
};

// The buttons in their order, with the window each opens.
constexpr OptionButton kOptionButtons[] = {
    {"cmdRG1", "&RG-1 Report", "rptTaxReportNew", "lngRg1Rpt", 1},
    {"cmdRG2", "&RG-1 Report - 1", "RptDailyStock", "bSales", 0},
    {"cmdExDbEnt", "CENVAT Debit Entry", "frmExDbEn", nullptr, 0},
    {"cmdTR6Ch", "TR-6 Challan", "FrmTR6Chl", nullptr, 0},
    {"Command2", "PLA Reports", "RptPLA", nullptr, 0},
    {"Command1", "Excise &Opening Balance", "FrmExOpBal", nullptr, 0},
    {"cmdCENVAT", "&CENVAT Register", "RptCENVAT", nullptr, 0},
    {"cmdExcise", "Excise &Ledger", "FrmExLedger", nullptr, 0},
    {"cmdER1", "FORM E.R.-&1", "RptER1", nullptr, 0},
};

}  // namespace

frmExOptions::frmExOptions(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmExOptions"));
    setWindowTitle(QStringLiteral("Excise Options"));
    auto* layout = new QVBoxLayout(this);
    // Table order is the order on screen, so adding or moving a button means editing the table
    // alone.
    for (const OptionButton& b : kOptionButtons) {
        QPushButton* button =
            kit::button(this, QString::fromLatin1(b.name), QString::fromLatin1(b.caption));
        layout->addWidget(button);
        // The row is copied into the handler, which runs long after the loop has ended.
        connect(button, &QPushButton::clicked, this, [this, b] {
            open(QString::fromLatin1(b.screen),
                 b.member ? QString::fromLatin1(b.member) : QString(), b.value);
        });
    }
    QPushButton* close = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // Only the left edge is given; the window keeps to the top of the area.
    kit::place(this, 2500, 0, 3660, 5655);
    closeOnEscape(this);
}

// Turns a table row into a request to the session's opener.
void frmExOptions::open(const QString& screen, const QString& member, int value) {
    // Without an opener the click ends in a message instead of a null call.
    if (!session_.screenOpener) {
        appPrompter().message(kScreenNotAvailableMessage, kTitleInformative, MsgIcon::Information);
        return;
    }
    ScreenRequest r;
    r.screen = screen;
    // The member's name decides, not the value: "&RG-1 Report - 1" still sends bSales as 0, while
    // "TR-6 Challan" sends no member at all.
    if (!member.isEmpty()) r.members.insert(member, value);
    session_.screenOpener->showScreen(r);
}

}  // namespace hal

#include "moc_excise_options_screen.cpp"
