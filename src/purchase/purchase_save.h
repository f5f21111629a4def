// A purchase bill going to and from the year data file: the checks before a
// save, the save of the header, its TDS box, stock, link offers and
// consumption, reel and excise registers, accounts, the party's open item and
// the automatic TDS journal in one transaction, the reading of a saved bill
// back into the model, and its deletion with everything its save wrote. The
// screen hands its fields over as a PurchaseHeader; nothing here touches a
// widget.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "accounts/bill_postings.h"
#include "core/row_writer.h"
#include "purchase/purchase_model.h"
#include "store/save_recipe.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::purchase {

constexpr int kPurchaseKind = 170;
// The automatic TDS journal: a journal voucher with the automatic prefix,
// crediting the TDS account.
constexpr int kJournalKind = 69;
constexpr long long kTdsAccount = 29;
constexpr long long kTdsGroup = 24;

// The header fields of the bill as typed or chosen on the screen.
struct PurchaseHeader : TypedDocument {
    long long agentId = 0, purActId = 0, exGoodId = 0;
    long long grnTag = 0;  // TxtGRNNo's tag
    QString jobName, colour, chapterHead, destination, transport, vehNo, remark;
    QString grnNo, dcNo, orderNo, billNo;
    QDate grnDate, dcDate, orderDate, billDate;
    int billType = 0;  // 1 Input, 2 Service, 3 Labour charges, 4 Capital goods; 0 none
    int sTaxType = 0;
    int linkSteps = 0;  // the kind's link steps, as the load from links read them
};

// What a shown bill is tied to; 0 for a new one. The save and the delete
// work from these.
struct PurchaseIds : DocumentIds {
    long long tdsJvId = 0, tdsSystemId = 0;  // the automatic TDS journal and its tie
};

inline const QString kPurchaseLinkedCaption = QStringLiteral("Purchase Invoice   (Linked)");
inline const QString kSaveProblemMessage =
    QStringLiteral("Can't Save. Some problem occured while saving.");
// What follows the bracketed description when another copy holds the year.
inline const QString kPurchaseConcurrencyText = QStringLiteral(
    "Someone else on network is working on same bill OR same data. Please save this bill after "
    "some time.");
inline const QString kSaveErrorTitle = QStringLiteral("Save Error");

// The serial each line stores (PrdExt4): for a new bill of a kind that
// takes its information more than one link step back, the serial of the
// product's line in the document that many steps behind the line's offer
// (0 for a typed line); otherwise the source line's own serial. A failing
// read fails st.
QStringList originSerials(const YearContext& s, const PurchaseModel& model, bool isNew,
                          int linkSteps, WriteResult& st);

// True when the company makes the header fields of purchase bills
// compulsory; false after a failed read, which fails st.
bool headerCompulsory(Session& session, WriteResult& st);

// The gate of every save: the checks in their fixed order; the first that
// fails ends it with its message. `savedSpId` is the bill being edited
// (0 for a new one); it does not find its own supplier bill number.
std::optional<Refusal> ValidateBill(Session& session, const PurchaseModel& model,
                                    const PurchaseHeader& header, bool compulsory,
                                    long long savedSpId);

// The amounts the bill's account lines take (billPostingLines): the line and
// footer discounts, each tax by the line's tax type (URD and RST lines post
// no tax line), duty and cesses, insurance, add other and less other; each
// GST part with an account to it (the CGST then no longer as VAT). The
// round-off leaves the purchase line, onto a line of its own, as soon as any
// of those amounts is there; without any it stays inside the purchase line.
BillAmounts purchaseAmounts(const PurchaseModel& model, const PostingAccounts& accounts,
                            const QDate& billDate);

struct PurchaseSaveResult : SaveOutcome {
    PurchaseIds ids;  // the ids of the saved bill
};

// Saves the bill in one transaction and commits; on any failure writes
// nothing, its one message in the result's told for the window to
// show. The prompter carries the save's questions. `ids` are the shown bill's (all 0 for a new
// one) and are left as they were: the result holds the new ones.
PurchaseSaveResult SaveBill(const YearContext& session, const PurchaseModel& model,
                            const PurchaseHeader& header, const PurchaseIds& ids,
                            Prompter& prompter);

// Reads a saved bill into the model (lines and footer as stored, the totals
// computed again) and its header fields and ids; false when there is no such
// bill (st stays ok) or a read of its ids failed (st fails, shown under
// kTitleInformative with an exclamation). A master's name that cannot be read
// is noted in st and left empty.
bool LoadBill(Session& session, long long spId, PurchaseModel& model, PurchaseHeader& header,
              PurchaseIds& ids, WriteResult& st);

// The guards of Edit in their order (made from links, the link
// definitions, the edit/delete password asked on the prompter); the link
// guards' refusal is told's failure, and no password is asked then.
bool CanEditBill(Session& session, const PurchaseIds& ids, Prompter& prompter, WriteResult& told);
// Fails, with the link guard's report, when a link definition keeps the
// consumed bill.
WriteResult CanDeleteBill(Session& session, const PurchaseIds& ids);
// Deletes the bill with everything its save wrote (its reel movements, the
// party's open item and the automatic journal with it), all or nothing; a
// failure comes back for ShowSaveFailure (under "Validation Message"). A
// party's group type that cannot be read is a note (the party's open item
// is then dropped as a party's).
WriteResult DeleteBill(Session& session, const PurchaseIds& ids);

}  // namespace hal::purchase
