// The accounts and the excisable goods of a trade document's header: the
// group types each account field takes, the account by typed name or code,
// the messages that offer to add one, and the excisable goods by name.
// Every typed name and code goes in as a bound value.
#pragma once

#include <QString>
#include <QStringList>

#include "core/row_writer.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::trade {

// The excise purchase voucher's party and manufacturer: their codes and
// names find any account, and the group type decides whether it is taken.
// AnyAccount: a party that may be any account of the company, whatever its
// group (the production documents, the parties' opening stock).
enum class AccountRole { Party, Customer, Consignee, ExciseParty, ExciseMaker, AnyAccount };
// The group types each role accepts, by name or by code.
QStringList acceptedGroupTypes(AccountRole role, bool byCode = false);
// True for the roles whose look-ups find an account of any group.
bool findsAnyGroup(AccountRole role);

struct AccountFound {
    long long actId = 0;    // 0: none
    bool accepted = false;  // its group type is one the role takes
    QString name, code;
    QString error;  // why the lookup could not be run; empty when it ran
};
// By trimmed, upper-cased name or user code within the company. The party by
// name finds any account and says whether it is accepted; the others find
// only accepted ones.
AccountFound accountByName(const Session& session, AccountRole role, const QString& name);
AccountFound accountByCode(const Session& session, AccountRole role, const QString& code);
// "There is no party with this name." + LF + " Do you want to add new one?"
QString addAccountQuestion(AccountRole role);
QString noAccountWithCodeMessage(AccountRole role);
// The same messages naming the account by a word of the caller's
// ("account", "customer", ...); the role's word is accountRoleWord.
QString accountRoleWord(AccountRole role);
QString addAccountQuestion(const QString& word);
QString noAccountWithCodeMessage(const QString& word);
// The excisable goods name (trimmed, any case); 0 when none, or after a
// failed read (st fails with the library's report).
long long exciseGoodsId(const Session& session, const QString& name, WriteResult& st);
inline const QString kAddExciseGoodsQuestion =
    QStringLiteral("Excisable Goods Name not found.\nDo you want add new one? ");
// Adds the name exactly as typed under the next id, at once.
WriteResult addExciseGoods(const Session& session, const QString& name, long long* id);

}  // namespace hal::trade
