// The accounting lines of a trade bill: the bill amount split over the main
// sales or purchase line and the ledgers that the posting definition in
// force names for its discount, taxes, charges, insurance and round-off.
// Every writer of a bill's lines (reposting, recalculation) builds them here.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <functional>

#include "accounts/posting_definitions.h"
#include "platform/money.h"
#include "store/postings.h"

namespace hal {

// The round-off account and its group.
constexpr long long kRoundOffAccount = 26;
constexpr long long kRoundOffGroup = 8;
// The sales and purchase accounts with their groups.
constexpr long long kSalesAccount = 2;
constexpr long long kSalesGroup = 6;
constexpr long long kPurchaseAccount = 3;
constexpr long long kPurchaseGroup = 7;

// Tags of the lines (File2.ChqNo).
namespace line_tag {
inline const QString kMain = QStringLiteral("");
inline const QString kRoundOff = QStringLiteral("17");
}  // namespace line_tag
// The tag of a kind's line; empty for kinds that never get a line.
QString lineTagOf(PostingKind kind);

// The party's side of a bill: debited on a sale, credited on a purchase.
enum class PartySide { Debited = 1, Credited = 2 };

// The amounts of a bill, each a kind's line when its account is defined.
struct BillAmounts {
    Money net;      // the bill amount, the header's DocAmt
    Money roundUp;  // the rounding difference inside net
    std::array<Money, kPostingKindCount> kinds{};
    Money operator[](PostingKind k) const { return kinds[size_t(k)]; }
    Money& operator[](PostingKind k) { return kinds[size_t(k)]; }
};

// The main line's account and group.
struct MainAccount {
    long long actId = 0;
    long long grpId = 0;
};

// The lines in their order: main, discount, VAT, CST, service tax, excise,
// education cess, H.E. cess, insurance, add other, less other, round-off.
// A kind with an amount above 0 and an account above 0 gets its own line and
// leaves the main line; the rounding difference always has a line of its
// own. The lines balance the party's header of `net`. The groups of the
// accounts are read on cnMst, or asked of groupOf when the caller keeps them;
// a failed read is in st.
QList<AccountLine> billPostingLines(const BillAmounts& amounts, const PostingAccounts& accounts,
                                    PartySide side, const MainAccount& main,
                                    const QSqlDatabase& cnMst, const QDate& today, WriteResult& st,
                                    const std::function<long long(long long)>& groupOf = {});

}  // namespace hal
