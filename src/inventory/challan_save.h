// A delivery challan going to the year data file: the checks before a save
// (the header, the lines, the extra fields, each line against stock and
// against what its source still offers), the save itself in one
// transaction (header and lines, store stock, the offers to later
// documents, what a challan made from links consumed, the extra-field
// values, the tie, the automatic production documents of a sale challan),
// and the process challan's weighted rates after it. The window hands its
// fields over; nothing here touches a widget.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include "inventory/challan.h"
#include "inventory/goods_note_lookups.h"
#include "inventory/goods_note_save.h"
#include "platform/write_result.h"
#include "store/save_recipe.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::inventory {

// The header of the challan as typed or chosen in the window.
struct ChallanTyped {
    QString docPref, docNo;
    QDate docDate;
    long long partyId = 0;  // the department for an issue to departments
    QString orderNo, lrNo, vehNo, transport, remark, billNo;
    QDate orderDate, lrDate, billDate;
    // A process challan made under a bill of material: the bill, the
    // product it gives, its quantity in the first unit and in the unit the
    // bill names, and its rate. None on the other kinds.
    long long bomId = 0, outPrdId = 0;
    double outQty = 0, outBillQty = 0, outRate = 0;
};

// The challan the window holds: the saved one (spId, 0 for a new one), how
// it was made ("2": from links) and the link definition its lines came
// through.
struct ChallanState {
    long long spId = 0;
    bool isNew = true;
    QString sttsId = QStringLiteral("1");
    long long agQDefId = 0;
};

inline const QString kChallanHelpTitle = QStringLiteral("Help message");
inline const QString kAutoIssueMissing = QStringLiteral(
    "Can't save. Automatic entry of 'Issue to production' not found. If you have saved this "
    "entry before setting automatic entry, delete this entry and make new entry.");
inline const QString kAutoReceiptMissing = QStringLiteral(
    "Can't save. Auto entry of 'Receipt from production' not found. If this entry is saved "
    "before your setting of automatic entry then plesae delete this and make new entry..");

// The stock a challan may issue of its products on its date: the closing
// stock with the challan's own saved issue (of a day up to its date) added
// back, read once per product. A figure that cannot be read counts 0, its
// failure noted in `told`.
class ChallanStock {
  public:
    ChallanStock(Session& session, const QDate& date, long long spId);
    double of(long long prdId, WriteResult& told);
    // Reads the figures of the products at once (the save's checks).
    void preload(const QList<long long>& prdIds, WriteResult& told);

  private:
    Session& s_;
    QDate date_;
    long long spId_;
    QHash<long long, double> known_;
};

// ValidateDocument: party (department), number, the compulsory header, at
// least one line, each line's compulsory cells, value and (sale) stock, the
// extra fields; the first that fails comes back (a stock question answered
// No refuses silently, at its row without a focus). The sale challan's stock
// questions go to the prompter. The date must have been fitted into the year
// by the caller.
std::optional<Refusal> ValidateDocument(const ChallanLines& lines, const ChallanTyped& typed,
                                        const QList<GoodsExtraField>& extra, Prompter& prompter);

// CheckAllIssueQty: every line against stock (the earlier lines of its
// product counted) and, made from links, against its source's balance; the
// first line that fails comes back at its row of the line grid (a question
// answered No refuses silently there). The question of a stock the company
// lets be exceeded goes to the prompter.
std::optional<Refusal> CheckAllIssueQty(const ChallanLines& lines, Prompter& prompter);

// The checks of a save, ValidateDocument then (but on the resale challan)
// CheckAllIssueQty, with the stock of every product read once for all of
// them (the stock of the challan `editedSpId`, 0 for a new one, counted
// back). `lineColumn` is where a refused line puts the cursor: the quantity
// of a line short of stock, else the first column. What the reads did
// without is shown on the prompter as it comes.
std::optional<Refusal> checkChallanSave(Session& session, ChallanLines& lines,
                                        const ChallanTyped& typed,
                                        const QList<GoodsExtraField>& extra, long long editedSpId,
                                        Prompter& prompter, int& lineColumn);

// told: what the window shows of the save, once: a refusal or failure, or
// after the commit the weighted rates that could not be updated.
struct ChallanSaved : SaveOutcome {
    long long spId = 0;
};

// SaveDocument: everything in one transaction; every question is asked
// (on the prompter) and every refusal made before it begins; any failure
// comes back in `told` and leaves nothing written. The process challan's
// weighted rates follow the commit.
ChallanSaved SaveChallan(Session& session, const ChallanLines& lines, const ChallanTyped& typed,
                         const QList<GoodsExtraField>& extra, const ChallanState& state,
                         Prompter& prompter);

// The delete of a challan with everything its save wrote (its automatic
// production documents too), in one transaction; a process challan's
// lines then leave the weighted rates of its day. A failure of the delete
// comes back for the window to show; a rate that cannot be updated after
// it is noted (under kUpdatingRatesTitle) and the rest go on.
WriteResult DeleteChallan(Session& session, const ChallanKind& kind, long long spId);

}  // namespace hal::inventory
