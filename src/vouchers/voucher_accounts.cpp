// The look-ups of a voucher's accounts: an account by code, name or id
// among the group types a window allows, the lists of the windows, a
// balance as the windows show it, and the rules of a line account and of a
// cash amount typed on a line.
#include "vouchers/voucher_save.h"

#include <QSqlError>
#include <QSqlQuery>

#include "accounts/account_balances.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/prompter.h"

namespace hal::vouchers {

namespace {

// Builds the group type conditions with one mark per type and appends the types to values in the
// same order. The caller must already have put in the values of all marks that stand earlier in
// its statement. For two types in only, the text ends in "In (?,?)" and values grows by two. The
// types must be given in upper case, since only the column is converted; an empty list adds no
// condition.
QString typeCondition(const QStringList& only, const QStringList& except, QVariantList& values) {
    QString sql;
    auto list = [&](const QStringList& types) {
        QStringList marks;
        for (const QString& t : types) {
            marks << QStringLiteral("?");
            values << t;
        }
        return marks.join(QLatin1Char(','));
    };
    if (!only.isEmpty())
        sql +=
            QStringLiteral(" And Trim(Upper(G.ActGrpType)) In (") + list(only) + QLatin1Char(')');
    // Without the coalesce, a null group type would make Not In yield null and drop the account;
    // as an empty text it stays in.
    if (!except.isEmpty())
        sql += QStringLiteral(" And Trim(Upper(coalesce(G.ActGrpType,''))) Not In (") +
               list(except) + QLatin1Char(')');
    return sql;
}

// firstAccount reads these columns by position, so their order must match its AccountFound. The
// inner join leaves out an account whose group has no row in ActGrpMst.
const QString kAccountColumns = QStringLiteral(
    "Select A.ActId, A.ActGrpId, A.ActUsrCode1, A.ActName, Trim(Upper(G.ActGrpType)) from ActMst "
    "A Join ActGrpMst G On G.ActGrpId = A.ActGrpId ");

// Binds values in order to the marks of sql and takes the first row. No row and a failed read both
// return nothing; only the failure marks st, so a caller that must tell them apart has to look
// there.
std::optional<AccountFound> firstAccount(Session& s, const QString& sql, const QVariantList& values,
                                         WriteResult& st) {
    QSqlQuery q(s.cnMst);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
        st.fail(UserMessage{QStringLiteral("(Account) ") + q.lastError().text(),
                            QStringLiteral("Information message"), MsgIcon::Information});
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return AccountFound{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString().trimmed().toUpper()};
}

}  // namespace

// Matches the whole code or name, ignoring case and outer spaces. A blank text returns before the
// query, as it would otherwise match accounts whose code or name is blank or null.
std::optional<AccountFound> findAccount(Session& session, AccountBy by, const QString& text,
                                        const QStringList& only, const QStringList& except,
                                        WriteResult& st) {
    const QString wanted = text.trimmed().toUpper();
    if (wanted.isEmpty()) return std::nullopt;
    // The order follows the marks: company, wanted text, then whatever typeCondition appends.
    QVariantList values{session.intSelNewId, wanted};
    QString sql = kAccountColumns + QStringLiteral("where A.NewId = ? And ") +
                  (by == AccountBy::Code ? QStringLiteral("upper(trim(coalesce(A.ActUsrCode1,'')))")
                                         : QStringLiteral("upper(trim(coalesce(A.ActName,'')))")) +
                  QStringLiteral(" = ?");
    sql += typeCondition(only, except, values);
    // When several accounts share the code or name, the lowest ActId is taken, so the answer is
    // the same each time.
    return firstAccount(session, sql + QStringLiteral(" Order By A.ActId Limit 1"), values, st);
}

// Unlike findAccount, this looks at neither company nor group type, so an account the window's
// lists leave out is still found by its id. An id of 0 or less returns nothing without a query and
// leaves st alone.
std::optional<AccountFound> accountById(Session& session, long long actId, WriteResult& st) {
    if (actId <= 0) return std::nullopt;
    return firstAccount(session, kAccountColumns + QStringLiteral("where A.ActId = ?"), {actId},
                        st);
}

// Id and name of each account of the company that passes the type conditions, sorted by name. A
// failed read fails st and gives an empty list.
QList<std::pair<long long, QString>> accountList(Session& session, const QStringList& only,
                                                 const QStringList& except, WriteResult& st) {
    QVariantList values{session.intSelNewId};
    QString sql = QStringLiteral(
                      "Select A.ActId, A.ActName from ActMst A Join ActGrpMst G On G.ActGrpId = "
                      "A.ActGrpId where A.NewId = ?") +
                  typeCondition(only, except, values) + QStringLiteral(" Order By A.ActName");
    QSqlQuery q(session.cnMst);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    QList<std::pair<long long, QString>> out;
    if (!q.exec()) {
        st.fail(UserMessage{QStringLiteral("(FillAccountLists) ") + q.lastError().text(),
                            kTitleInformation, MsgIcon::Information});
        return out;
    }
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

// Keeps accountList's order and any repeated names. The ids are dropped, so a name picked from
// this list has to be looked up again with findAccount.
QStringList accountNames(Session& session, const QStringList& only, const QStringList& except,
                         WriteResult& st) {
    QStringList out;
    for (const auto& account : accountList(session, only, except, st)) out << account.second;
    return out;
}

QString balanceText(Session& session, long long actId, const QDate& date) {
    return FormatDrCr(GetActBal(actId, date, QStringLiteral("Cl"), session.cnDat,
                                session.intSelNewId, session.intSelOldId)
                          .toDouble());
}

// Here row is an index into v.lines, not a grid row. For a line not yet in the voucher the caller
// passes the number of lines: with three lines, 3 skips none of 0 to 2, and all are compared.
std::optional<Refusal> lineAccountRefusal(const VoucherKind& kind, const Voucher& v, int row,
                                          long long actId) {
    if (actId > 0 && actId == v.actId)
        return Refusal{{kOwnAccountSelected, kTitleValidationUpper, MsgIcon::Exclamation}, {}};
    if (kind.refusesRepeatedAccount)
        for (int i = 0; i < v.lines.size(); ++i)
            if (i != row && v.lines[i].actId == actId)
                return Refusal{{kAccountRepeated, kTitleValidationLower, MsgIcon::Exclamation}, {}};
    return std::nullopt;
}

// The amount is checked first, so a line failing both rules shows the amount message. A negative
// amount is refused like zero unless the kind allows zero lines, which lifts this check
// altogether.
std::optional<Refusal> lineRowRefusal(const VoucherKind& kind, const Voucher& v,
                                      const VoucherLine& line) {
    if (!kind.zeroLinesAllowed && line.amt <= Money())
        return Refusal{{zeroAmountMessageOf(kind, v), kTitleValidation, MsgIcon::Information}, {}};
    if (line.grpType == QLatin1String("PERS") && line.underActId <= 0)
        return Refusal{{QStringLiteral("Enter Under Account name."), kTitleValidationUpper,
                        MsgIcon::Exclamation},
                       {}};
    return std::nullopt;
}

// Tests whether the cash account can cover the voucher with amount on line row, an index into
// v.lines. An st that has not failed means the amount may stand, which includes a voucher without
// own account and an own account of another type than CASH.
WriteResult CheckCash(Session& session, const Voucher& v, int row, Money amount) {
    WriteResult st;
    if (v.actId <= 0) return st;
    const QString type = GetSqlText(session.cnMst,
                                    QStringLiteral("Select Trim(Upper(G.ActGrpType)) from ActMst "
                                                   "A Join ActGrpMst G On G.ActGrpId = A.ActGrpId "
                                                   "where A.ActId = ? And A.NewId = ?"),
                                    {v.actId, session.intSelNewId}, st);
    // A failed read of the type returns here too, still failed, so the amount is refused rather
    // than accepted unchecked.
    if (!st || type.trimmed().toUpper() != QLatin1String("CASH")) return st;
    // A saved voucher under edit is not yet paid out a second time: the
    // balance leaves its stored amount out, and its lines count as typed.
    const Money balance = GetActBalExcept(v.actId, v.docDate, QStringLiteral("Cl"), session.cnDat,
                                          session.intSelNewId, session.intSelOldId, v.file1Id, st);
    if (!st) return st;
    const QString title = QStringLiteral("Cash control message");
    const QString shown = QStringLiteral("Cash balance is ") + FormatDrCr(balance.toDouble());
    // A balance of zero or less is refused whatever the amount, with its own message, before the
    // lines are added up.
    if (balance <= Money()) {
        st.fail(
            UserMessage{QStringLiteral("There is not enough cash balance of this account.\n\n") +
                            shown + QStringLiteral("\nAnd you are issueing more than this."),
                        title, MsgIcon::Information});
        return st;
    }
    // The typed amount replaces the one the line holds, so that line is left out of the sum. With
    // a balance of 500 and lines of 200 and 150, typing 300 on the second gives 300 + 200 = 500
    // and passes; 301 gives 501 and is refused. A row of -1 matches no line, so all of them count.
    Money sum = amount;
    for (int i = 0; i < v.lines.size(); ++i)
        if (i != row) sum += v.lines[i].amt;
    if (sum > balance)
        st.fail(UserMessage{QStringLiteral("You are issuing cash more than balance.\n\n") + shown +
                                QStringLiteral("\nAnd you are issueing ") +
                                FormatDrCr(sum.toDouble()),
                            title, MsgIcon::Information});
    return st;
}

}  // namespace hal::vouchers
