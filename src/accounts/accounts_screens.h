// The account windows the menus open, by screen class name, and the way a
// document screen adds a party account on the fly.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "accounts/accounts_report_kinds_screen.h"

class QWidget;

namespace hal {

class Session;
class frmActMst;

using AccountScreenMaker = std::function<QWidget*(Session&)>;

// frmActMst, frmActGrpMst, FrmOpenBal, RptOpBal, rptLedger, the posting
// definitions with their reposting utility, and the voucher total check.
QList<std::pair<QString, AccountScreenMaker>> accountScreenMakers();

template <class Dispatcher>
void registerAccountScreens(Dispatcher& dispatcher) {
    registerAccountsReportKinds();
    for (const auto& [name, make] : accountScreenMakers())
        dispatcher.registerScreen(name, [make](Session& s, const auto&) { return make(s); });
}

// Where a party account is added from: goods receipt notes put it under the
// sundry creditors, every other document screen under the sundry debtors.
enum class PartyFrom { ReceiptNote, OtherDocument };

// Opens the account master (the one already open in the main window of
// `from`, else a new one), puts the typed name in capitals and the group in
// place, starts a new account and shows the window without waiting. The
// calling screen finds the account by its name once the user has saved it.
frmActMst* AddPartyAccount(QWidget* from, Session& session, const QString& typedName,
                           PartyFrom where);
// The same for an entry screen that names the account group itself: the
// group is chosen from the company's groups, and the name box stays locked
// while the new account is entered.
frmActMst* AddAccountFromEntry(QWidget* from, Session& session, const QString& accountName,
                               long long groupId);

}  // namespace hal
