/*
 * Looks up accounts and excisable goods in the master database for a document's header fields, and
 * words the messages shown when an account is not found. A lookup by name or by code runs through
 * one query builder, which differs only in the column compared and in whether the group type
 * filters the rows or is judged afterwards. The caller tells three results apart: an error text,
 * an id of 0, and an id whose accepted flag says whether the role takes it. Goods are matched by
 * name alone, without a company condition.
 */
#include "trade/header_accounts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include "core/query.h"
#include "core/session.h"
#include "platform/prompter.h"

namespace hal::trade {

namespace {

// Appends the role's types to the values while building the marks, so both stay equal in number
// and order: three types give "?,?,?".
QString groupList(AccountRole role, QVariantList& values) {
    QStringList marks;
    for (const QString& t : acceptedGroupTypes(role)) {
        marks << QStringLiteral("?");
        values << t;
    }
    return marks.join(QLatin1Char(','));
}

}  // namespace

// The types are compared with upper-cased, trimmed database text, so they must be written that way
// here. The flag changes the answer for ExciseParty alone.
QStringList acceptedGroupTypes(AccountRole role, bool byCode) {
    if (role == AccountRole::ExciseParty && byCode)
        return {QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("EMPLY"),
                QStringLiteral("SUPL"), QStringLiteral("CUST"), QStringLiteral("CASH")};
    if (role == AccountRole::Party)
        return {QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("EMPY"),
                QStringLiteral("PRTY"), QStringLiteral("CASH")};
    return {QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("SUPL"),
            QStringLiteral("CUST"), QStringLiteral("EMPY"), QStringLiteral("CASH")};
}

// For these roles an account of an unsuitable group still comes back with its id, so a caller can
// tell it from no account; for Customer and Consignee both give 0.
bool findsAnyGroup(AccountRole role) {
    return role == AccountRole::Party || role == AccountRole::ExciseParty ||
           role == AccountRole::ExciseMaker || role == AccountRole::AnyAccount;
}

namespace {

AccountFound accountBy(const Session& session, AccountRole role, const QString& column,
                       const QString& typed, bool anyGroup) {
    AccountFound found;
    // The order follows the question marks in the statement: company, typed text, then any group
    // types.
    QVariantList values = {session.intSelNewId, typed.trimmed().toUpper()};
    // The left join keeps an account whose group row is missing; its type then reads as empty,
    // which only AnyAccount accepts.
    QString sql = QStringLiteral(
                      "Select ActMst.ActId, ActMst.ActName, ActMst.ActUsrCode1, "
                      "upper(trim(ActGrpMst.ActGrpType)) from ActMst left join ActGrpMst on "
                      "ActGrpMst.ActGrpId = ActMst.ActGrpId where ActMst.NewId = ? and "
                      "upper(trim(ActMst.%1)) = ?")
                      .arg(column);
    if (!anyGroup)
        sql += QStringLiteral(" and upper(trim(ActGrpMst.ActGrpType)) in (%1)")
                   .arg(groupList(role, values));
    // When several accounts match, the lowest id wins.
    sql += QStringLiteral(" order by ActMst.ActId");
    QSqlQuery q(session.cnMst);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
        found.error = q.lastError().text();
        return found;
    }
    if (!q.next()) return found;
    found.actId = q.value(0).toLongLong();
    found.name = q.value(1).toString();
    found.code = q.value(2).toString();
    found.accepted = role == AccountRole::AnyAccount ||
                     acceptedGroupTypes(role, column == QLatin1String("ActUsrCode1"))
                         .contains(q.value(3).toString());
    return found;
}

}  // namespace

QString accountRoleWord(AccountRole role) {
    switch (role) {
        case AccountRole::Party:
        case AccountRole::ExciseParty:
        case AccountRole::AnyAccount:
            return QStringLiteral("party");
        case AccountRole::ExciseMaker:
            return QStringLiteral("manufacturer");
        case AccountRole::Customer:
            return QStringLiteral("customer");
        case AccountRole::Consignee:
            return QStringLiteral("consignee");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

AccountFound accountByName(const Session& session, AccountRole role, const QString& name) {
    return accountBy(session, role, QStringLiteral("ActName"), name, findsAnyGroup(role));
}

AccountFound accountByCode(const Session& session, AccountRole role, const QString& code) {
    return accountBy(session, role, QStringLiteral("ActUsrCode1"), code, findsAnyGroup(role));
}

QString addAccountQuestion(AccountRole role) {
    return addAccountQuestion(accountRoleWord(role));
}

QString noAccountWithCodeMessage(AccountRole role) {
    return noAccountWithCodeMessage(accountRoleWord(role));
}

QString addAccountQuestion(const QString& word) {
    return QStringLiteral("There is no %1 with this name.").arg(word) +
           QStringLiteral("\n Do you want to add new one?");
}

QString noAccountWithCodeMessage(const QString& word) {
    return QStringLiteral("There is no %1 with this code.").arg(word);
}

long long exciseGoodsId(const Session& session, const QString& name, WriteResult& st) {
    return static_cast<long long>(
        GetSqlNumber(session.cnMst,
                     QStringLiteral("Select ExGoodId from ExGood where upper(trim(ExGoodName)) = ? "
                                    "order by ExGoodId"),
                     {name.trimmed().toUpper()}, st));
}

// The spaces and case kept in the name do not hide it later, since exciseGoodsId trims and
// upper-cases both sides.
WriteResult addExciseGoods(const Session& session, const QString& name, long long* id) {
    return saveKeyedRow(session.cnMst, QStringLiteral("ExGood"), QStringLiteral("ExGoodId"), 0,
                        RowValues().set(QStringLiteral("ExGoodName"), name), id);
}

}  // namespace hal::trade
