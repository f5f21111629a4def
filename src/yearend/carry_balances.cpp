#include <QHash>
#include <QList>

#include "accounts/account_balances.h"
#include "accounts/opening_balances.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/prompter.h"
#include "yearend/carry_common.h"
#include "yearend/carry_forward.h"

namespace hal::yearend {
namespace {

struct AccountClosing {
    long long actId = 0;
    long long grpId = 0;
    Money balance;
};

// Every account whose group is not an income, expense, sales or purchase
// group, with its closing balance on the year's last day (debit positive).
// `accounts` counts them all, the stock value account too, which is carried
// apart.
bool readClosings(const Session& s, QList<AccountClosing>* closings, int* accounts,
                  WriteResult& st) {
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("SELECT ActMst.ActId, ActMst.ActGrpId FROM ActMst, "
                                          "ActGrpMst WHERE ActMst.NewId = ? AND ActMst.ActGrpId = "
                                          "ActGrpMst.ActGrpId AND ActGrpMst.ActGrpType NOT IN "
                                          "('INCO', 'EXPN', 'SALE', 'PURC') ORDER BY ActMst.ActId"),
                           {s.intSelNewId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return false;
    }
    // The stock value account opens the next year with the value of the
    // stock carried there, not with this year's opening stock.
    *accounts = 0;
    while (q.next()) {
        ++*accounts;
        if (q.value(0).toLongLong() != kClosingStockAccount)
            closings->append({q.value(0).toLongLong(), q.value(1).toLongLong(), {}});
    }
    for (AccountClosing& a : *closings) {
        WriteResult read;
        a.balance = GetActBal(a.actId, s.dtFinYrTo, QStringLiteral("CL"), s.cnDat, s.intSelNewId,
                              s.intSelOldId, read);
        // A balance that could not be read is not taken for 0: that would
        // remove the account's opening balance of the next year.
        if (!read) {
            st = read;
            return false;
        }
    }
    return true;
}

bool writeClosings(const Session& s, const NextYear& next, CarryMode mode,
                   const QList<AccountClosing>& closings, CarryFeedback* feedback,
                   WriteResult& st) {
    QList<detail::CarriedRow> rows;
    for (const AccountClosing& a : closings) {
        detail::CarriedRow r;
        r.owner = a.actId;
        r.empty = a.balance.isZero();
        // Carried balances open the next year on its own first day.
        r.values.set(QStringLiteral("DocDate"), next.from)
            .set(QStringLiteral("ActId"), a.actId)
            .set(QStringLiteral("ActGrpId"), a.grpId)
            .set(QStringLiteral("OpRmk"), QStringLiteral(""))
            .set(QStringLiteral("OpAmt"), a.balance);
        r.newRow = [&s](RowValues& v, long long, long long number) {
            v.set(QStringLiteral("SttsId"), s.strSttsId)
                .set(QStringLiteral("DocPref"), QStringLiteral("Auto"))
                .set(QStringLiteral("DocNo"), number);
        };
        rows << r;
    }
    return detail::writeCarriedRows(
        s, next, mode,
        {QStringLiteral("OpBal"), QStringLiteral("OpBalId"), QStringLiteral("ActId"),
         QStringLiteral("SELECT MAX(DocNo) FROM OpBal WHERE NewId = ? AND OldId = ? AND "
                        "UPPER(TRIM(DocPref)) = 'AUTO'")},
        rows, feedback, st,
        [&](RowWriter& w, WriteResult& st) { detail::writeStockValueAccount(w, s, next, st); });
}

}  // namespace

WriteResult CarryAccountBalances(Session& session, const NextYear& next, CarryMode mode,
                                 CarryFeedback* feedback) {
    QList<AccountClosing> closings;
    int accounts = 0;
    WriteResult read;
    if (!readClosings(session, &closings, &accounts, read)) {
        return detail::carryFailure(kAccountsLabel, read);
    }
    WriteResult told;
    if (mode == CarryMode::Update)
        told.note(UserMessage{QStringLiteral("The closing balance of %1 account(s) will be "
                                             "carried to next year.")
                                  .arg(accounts),
                              kTitleInformation, MsgIcon::Information});
    if (feedback) feedback->progressStart(int(closings.size()));
    WriteResult st;
    if (!writeClosings(session, next, mode, closings, feedback, st)) {
        told.take(detail::carryFailure(kAccountsLabel, st));
        return told;
    }
    if (feedback)
        feedback->closingLine(mode == CarryMode::Update
                                  ? QStringLiteral("Account Balances Updated")
                                  : QStringLiteral("Account Balance Updated."));
    told.take(st);
    return told;
}

}  // namespace hal::yearend
