// Which document kinds (DocId) move the store stock, and which way. No table
// says so: each stock routine carries its own receipt and issue lists, and
// the lists differ from routine to routine on purpose (older kinds, section
// adjustments). They are kept here, as data, exactly as the routines use them.
#pragma once

#include <QHash>
#include <QString>
#include <span>

namespace hal::stock {

using KindList = std::span<const int>;

// A routine's two lists. A receipt line adds its quantity, an issue line
// takes it away; a kind in neither list does not move the figure.
struct KindLists {
    KindList receipts;
    KindList issues;
};

// The store-stock lists of the opening and closing stock, its pack-quantity
// form and the group forms: every sum of the year's stock (Quick Stock, the
// closing stock of the final accounts, the stock reports, the weighted
// rates) counts by them. The commercial invoice (259) is an issue here as
// it is in the section lists: it writes its stock rows like any sale.
KindLists mainKinds();
// The lists of the section stock (GetPOSBSec).
KindLists sectionKinds();
// The lists of GetStockSection. Its issue list repeats 128, 130 and 131, as
// it always has; a repeat changes nothing.
KindLists stockSectionKinds();

// The stock lying with a party (GetPrtyStk): the main lists without the
// receipts 199, 223, 225, 229 and the issues 209, 210, 222, 224, 228, 259.
KindLists partyKinds();
// A party's receipts or issues of a period (GetPrtyRecIssQty): the party
// lists without 200, 202 and 201.
KindLists partyPeriodKinds();
// The older form of it (GetPrtyRecIssQty2), with its own shorter lists.
KindLists olderPartyPeriodKinds();
// The production floor: issues to production (179, 181) come in, receipts
// from production (180) go out.
KindLists floorKinds();
// The same movements seen from the store: 180 in, 179 and 181 out.
KindLists storeProductionKinds();
// Goods received from and sent to a job worker, as the reconciliation lists
// them; the issues repeat 128, 130 and 131.
KindLists jobWorkKinds();

// The receipts of `kinds` for "REC", the issues for "ISS" (any letter case);
// false for any other name.
bool recIssCategory(const QString& name, const KindLists& kinds, KindList* chosen);

// Which way each kind of a routine's lists moves the stock: +1 a receipt,
// -1 an issue, 0 neither; for passes that fold lines already read.
class KindSigns {
  public:
    explicit KindSigns(const KindLists& kinds);
    int of(int docId) const { return signs_.value(docId); }

  private:
    QHash<int, int> signs_;
};

// The stock adjustment kind that the section routines count by its sign: a
// positive line adds to the receipts, a negative one to the issues.
constexpr int kSectionAdjustmentKind = 283;

// The movement categories of GetMovementQty ("REC", "ISS", "PRT", "SRT",
// "SAL", "PUR", "DC", "GRN"), named in any letter case. False for a name
// that is no category.
bool movementCategory(const QString& name, KindList* kinds);

// The fixed categories of GetIssueRecQty ("PDN", "EXC", "SHT"), compared as
// written; any other name counts no kind (an empty list).
KindList issueRecCategory(const QString& name);

}  // namespace hal::stock
