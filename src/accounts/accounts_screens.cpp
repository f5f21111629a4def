/*
 * Maps each window's name to a function that builds it, and prepares the account master for a new
 * account on behalf of another screen. registerAccountScreens hands the name table to a
 * dispatcher, which can then build a window from its name alone. The two Add functions differ in
 * how the group is chosen and whether the name stays locked, and both go through presetNewAccount.
 */
#include "accounts/accounts_screens.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "accounts/account_group_screen.h"
#include "accounts/account_ids.h"
#include "accounts/account_list_report_screen.h"
#include "accounts/account_screen.h"
#include "accounts/bill_account_screen.h"
#include "accounts/cash_book_screen.h"
#include "accounts/day_book_screen.h"
#include "accounts/ledger_screen.h"
#include "accounts/opening_balance_screen.h"
#include "accounts/opening_register_screen.h"
#include "accounts/posting_definition_screen.h"
#include "accounts/voucher_check_screen.h"
#include "platform/control_kit.h"

namespace hal {

// Each maker builds a new window on every call and passes no parent, so the caller takes charge of
// the result. The names of the report windows must be spelled as in accountsReportKinds, where
// their rows are found by the same text.
QList<std::pair<QString, AccountScreenMaker>> accountScreenMakers() {
    return {
        {QStringLiteral("frmActMst"), [](Session& s) -> QWidget* { return new frmActMst(s); }},
        {QStringLiteral("frmActGrpMst"),
         [](Session& s) -> QWidget* { return new frmActGrpMst(s); }},
        {QStringLiteral("FrmOpenBal"), [](Session& s) -> QWidget* { return new FrmOpenBal(s); }},
        {QStringLiteral("RptOpBal"), [](Session& s) -> QWidget* { return new RptOpBal(s); }},
        {QStringLiteral("rptLedger"), [](Session& s) -> QWidget* { return new rptLedger(s); }},
        {QStringLiteral("rptLedgerCash"),
         [](Session& s) -> QWidget* { return new rptLedgerCash(s); }},
        {QStringLiteral("rptLedgerBank"),
         [](Session& s) -> QWidget* { return new rptLedgerBank(s); }},
        {QStringLiteral("frmDayBookRpt"),
         [](Session& s) -> QWidget* { return new RegisterScreen(s, RegisterKind::DayBook); }},
        {QStringLiteral("rptDayBook"), [](Session& s) -> QWidget* { return new rptDayBook(s); }},
        {QStringLiteral("frmJVRegRpt"),
         [](Session& s) -> QWidget* { return new RegisterScreen(s, RegisterKind::Journal); }},
        {QStringLiteral("frmDebitNoteRegRpt"),
         [](Session& s) -> QWidget* { return new RegisterScreen(s, RegisterKind::DebitNote); }},
        {QStringLiteral("frmCreditNoteRegRpt"),
         [](Session& s) -> QWidget* { return new RegisterScreen(s, RegisterKind::CreditNote); }},
        {QStringLiteral("frmRcptRegRpt"),
         [](Session& s) -> QWidget* {
             // Three names share this class, and the kind passed here is what tells the receipt,
             // payment and cash deposit windows apart.
             return new VoucherRegisterScreen(s, VoucherRegisterKind::Receipt);
         }},
        {QStringLiteral("frmPayRegRpt"),
         [](Session& s) -> QWidget* {
             return new VoucherRegisterScreen(s, VoucherRegisterKind::Payment);
         }},
        {QStringLiteral("frmCshDepRegRpt"),
         [](Session& s) -> QWidget* {
             return new VoucherRegisterScreen(s, VoucherRegisterKind::CashDeposit);
         }},
        {QStringLiteral("frmActSetHalc"),
         [](Session& s) -> QWidget* { return new frmActSetHalc(s); }},
        {QStringLiteral("FrmSplitAmtUtil"),
         [](Session& s) -> QWidget* { return new FrmSplitAmtUtil(s); }},
        {QStringLiteral("FrmBilAdjAct"),
         [](Session& s) -> QWidget* { return new FrmBilAdjAct(s); }},
        {QStringLiteral("FrmTallyActAmt"),
         [](Session& s) -> QWidget* { return new FrmTallyActAmt(s); }},
        {QStringLiteral("frmActMstRp"), [](Session& s) -> QWidget* { return new frmActMstRp(s); }},
    };
}

namespace {

// Reuses an open account master if there is one, so whatever name and group it showed are
// replaced. With a null `from` there is no main window to search and a new one is always built.
frmActMst* presetNewAccount(QWidget* from, Session& session, const QString& typedName,
                            long long groupId, bool lockName) {
    frmActMst* screen = nullptr;
    if (from)
        if (auto* area = from->window()->findChild<QMdiArea*>())
            for (QMdiSubWindow* w : area->subWindowList())
                if ((screen = qobject_cast<frmActMst*>(w->widget()))) break;
    // A cast that doesn't match sets screen back to null, so after the loop null means that no
    // account master was found among the subwindows.
    const bool opened = screen == nullptr;
    if (opened) screen = new frmActMst(session);
    // The name and group are put in place before cmdNew_Click runs, so the new account is started
    // with both already set.
    screen->txtActName->setText(typedName.toUpper());
    screen->txtActName->setReadOnly(true);
    screen->selectGroup(groupId);
    screen->cmdNew_Click();
    // Locks the name again after cmdNew_Click, so the box ends read-only whatever that call does
    // to it. Without lockName, the state the call leaves stands.
    if (lockName) screen->txtActName->setReadOnly(true);
    // Only a window built here has to be placed and shown; one already open just comes to the
    // front.
    if (opened)
        kit::showChild(from, screen);
    else
        kit::bringForward(screen);
    screen->txtActName->setFocus();
    return screen;
}

}  // namespace

frmActMst* AddPartyAccount(QWidget* from, Session& session, const QString& typedName,
                           PartyFrom where) {
    // A receipt note gives kCreditorsGroup and any other value kDebtorsGroup, so a new PartyFrom
    // value would fall under the debtors unless handled here.
    return presetNewAccount(from, session, typedName,
                            where == PartyFrom::ReceiptNote ? kCreditorsGroup : kDebtorsGroup,
                            false);
}

frmActMst* AddAccountFromEntry(QWidget* from, Session& session, const QString& accountName,
                               long long groupId) {
    // The group id is passed on unchecked, so the calling screen must supply one that selectGroup
    // can find.
    return presetNewAccount(from, session, accountName, groupId, true);
}

}  // namespace hal
