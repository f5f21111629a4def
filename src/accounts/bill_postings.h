// The accounting lines of a trade bill: the bill amount split over the main
// sales or purchase line and the ledgers that the posting definition in
// force names for its discount, taxes, charges, insurance and round-off.
// Every writer of a bill's lines (reposting, recalculation) builds them here.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <functional>

#include "accounts/bill_items.h"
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

// The GST inside a bill's amounts. The CGST is the first tax of the lines
// of a bill under GST; by the lines' tax types part of it is also counted
// as VAT, CST or service tax (the rest stays in the main line), as the
// SGST, IGST and GST cess always do.
struct BillGst {
    Money cgst, sgst, igst, cess;
    Money cgstAsVat, cgstAsCst, cgstAsServiceTax;
    bool any() const;
};

// The amounts of a bill, each a kind's line when its account is defined.
struct BillAmounts {
    Money net;      // the bill amount, the header's DocAmt
    Money roundUp;  // the rounding difference inside net
    std::array<Money, kPostingKindCount> kinds{};
    BillGst gst;  // the GST parts that have not been given kinds of their own
    Money operator[](PostingKind k) const { return kinds[size_t(k)]; }
    Money& operator[](PostingKind k) { return kinds[size_t(k)]; }
};

// Adds one line's GST: its first tax is CGST on a bill under GST (by its
// tax type also counted as VAT, CST or service tax: 1, 2, 9), and its SGST,
// IGST and GST cess.
void addLineGst(BillGst& gst, bool underGst, Money firstTax, int taxTypeId, Money sgst, Money igst,
                Money cess);

// Each GST part whose kind has an account leaves the main line for a line
// of its own: its amount becomes its kind's, and the CGST is no longer
// counted as VAT, CST or service tax. A part without an account stays where
// the bill's own rules put it. Moved parts leave `gst`, so a second call
// changes nothing.
void moveGstToAccounts(BillAmounts& amounts, const PostingAccounts& accounts);

// One line's share of a bill's amounts, as the line keeps it.
struct LineAmounts {
    Money duty, eduCess, heCess, discount, addOther;
    Money tax;  // the line's first tax: its CGST on a bill under GST
    int taxTypeId = 0;
    Money sgst, igst, gstCess;
};
// The footer's share of a bill's amounts.
struct FooterAmounts {
    Money net, addOther, discount, insurance, lessOther;
};
// The amounts of a bill by posting kind: the lines' duty, cesses, discount
// and add-other with the footer's, the footer's insurance and less-other,
// and each line's tax by its tax type (1 VAT, 2 CST, 9 service tax; the tax
// of any other type stays inside the main line); the GST of the lines in
// `gst` (a bill dated from the first day of GST is under GST). The
// round-off is the kind's to set.
BillAmounts billAmountsOf(const FooterAmounts& footer, const QList<LineAmounts>& lines,
                          const QDate& billDate);

// The main line's account and group.
struct MainAccount {
    long long actId = 0;
    long long grpId = 0;
};

// A bill's amount on a party account as the bill-wise store takes it: the
// bill's own side on the account (debited on a sale, credited on a
// purchase), the opposite side for the items it may settle, the due date
// (the bill date when none is given) and its accounting header.
BillWiseDoc partyBillWise(const DocumentHeader& doc, long long actId, PartySide side,
                          const QDate& dueDate, long long file1Id, Money amount);

// The tax type of a stored bill line (1 VAT, 2 CST, 4 RST/GST, 9 S.T., 11
// URD, 0 none) from its SPDet.PrdExt5. A sales line keeps the type's number
// alone; a purchase line keeps the number followed by one character for its
// "Excise"/"ST" choice, so that a URD line ("110") never reads back as VAT.
// Every reader of a stored line's tax type (showing, posting, reposting)
// asks here.
int storedLineTaxType(int docId, const QString& prdExt5);
// The name a line shows for its tax type: 1 VAT, 2 CST, 4 GST (RST on a
// purchase bill), 9 S.T., 11 URD; empty for any other.
QString lineTaxTypeName(int docId, int taxTypeId);

// The lines in their order: main, discount, VAT, CST, service tax, CGST,
// SGST, IGST, GST cess, excise, education cess, H.E. cess, insurance, add
// other, less other, surcharge, TOT, round-off.
// A kind with an amount above 0 and an account above 0 gets its own line and
// leaves the main line (the GST parts as moveGstToAccounts moves them); the
// rounding difference always has a line of its own. The lines balance the party's header of `net`.
// The groups of the accounts are read on cnMst, or asked of groupOf when the caller keeps them; a
// failed read is in st.
QList<AccountLine> billPostingLines(const BillAmounts& amounts, const PostingAccounts& accounts,
                                    PartySide side, const MainAccount& main,
                                    const QSqlDatabase& cnMst, const QDate& today, WriteResult& st,
                                    const std::function<long long(long long)>& groupOf = {});

}  // namespace hal
