// The excise purchase voucher going to and from the year data file: the
// checks before a save; the save of the header, its lines, the store stock,
// the excise register entries and movements, the account voucher and the
// ties in one transaction; a saved voucher read back into the model and the
// footer; the purchase order copied into a voucher; the delete and its
// check. Nothing here touches a widget: the window hands its fields over as
// a VoucherHeader.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "accounts/bill_postings.h"
#include "store/save_recipe.h"
#include "trade/excise_document.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::purchase {

class ExciseVoucherModel;
class VoucherFooter;

// The voucher's header as typed or chosen.
struct VoucherHeader : TypedDocument {
    long long mfrId = 0;    // the manufacturer (cntid)
    long long orderId = 0;  // the purchase order copied in (LinkId); 0: none
    QString orderNo, billNo, remark;
    QDate orderDate, billDate;
    int sTaxType = 1;  // the item data of the sales tax type ("Taxable" 1)
};

inline const QString& kSelectPartyMessage = kExciseSelectParty;
inline const QString kOrderPartyMismatch =
    QStringLiteral("Party Name of PO and Purchase Voucher is not matching.");
inline const QString& kDueDateMessage = kExciseDueDateMessage;
inline const QString kVoucherSoldFrom = QStringLiteral(
    "Against this purchase voucher some sales has been made.\nTherefore this "
    "voucher can not be deleted.");
inline const QString kVoucherDeleteQuestion =
    QStringLiteral("Are you sure to delete the Purchase Voucher?");
// An edited voucher whose account voucher is gone is not saved: the window
// resets as after a save.
inline const QString kVoucherDataProblem =
    QStringLiteral("There is some problem in data. Voucher is not saved.");
inline const QString kOrderOfOtherParty = QStringLiteral(
    "This order no. is not of selected party. Do you want to copy and change the party name.");

// ValidForm: the checks in their order; the first that fails ends them
// with its refusal. A read that failed on the way is a note of `told`,
// shown before the refusal.
std::optional<Refusal> ValidForm(Session& session, const ExciseVoucherModel& model,
                                 const VoucherFooter& footer, const VoucherHeader& header,
                                 WriteResult& told);

// The amounts the voucher's account lines take: both discounts, the VAT,
// the surcharge and TOT, each a line of its own when its account is defined.
BillAmounts voucherAmounts(const VoucherFooter& footer);

struct VoucherSaveResult : SaveOutcome {
    DocumentIds ids;  // the saved voucher's
    // Not saved, for an edited voucher whose account voucher is gone
    // (kVoucherDataProblem): the window lets the voucher go as after a save.
    bool dataProblem = false;
};

// Saves the voucher in one transaction: a new one with its lines, stock,
// register movements and account voucher; an edited one (`ids.spId` set)
// keeps its lines as stored, has its account lines brought up to date in
// place (by their tags) and everything else written again. Any
// failure leaves nothing written and comes back (told) for the
// window to show once.
VoucherSaveResult SaveVoucher(const YearContext& session, const ExciseVoucherModel& model,
                              const VoucherFooter& footer, const VoucherHeader& header,
                              const DocumentIds& ids, Prompter& prompter);

// A saved voucher (kind 1) read into the model, the footer and the header
// fields, with its ids; false when there is none (st stays ok) or its ids
// cannot be read (st fails; shown under kTitleInformative with an
// exclamation). A unit's name that cannot be read is noted in st.
bool LoadVoucher(Session& session, long long spId, ExciseVoucherModel& model, VoucherFooter& footer,
                 VoucherHeader& header, DocumentIds& ids, WriteResult& st);

// DelValid: fails (with its report) when a sale drew on a register entry
// the voucher's movements name, or when that cannot be read.
WriteResult DelValid(Session& session, long long spId);
// DelData: the voucher with its lines, stock, account voucher, ties and
// register movements, all or nothing; a failure comes back (its report
// under "(DelData) ") for the window to show.
WriteResult DelData(Session& session, long long spId);

// --- the purchase order of a voucher

struct VoucherOrderLine {
    int srNo = 0;
    long long prdId = 0, unitId = 0;
    double qty = 0, rate = 0, disc1Rate = 0, disc1Val = 0;
};
struct VoucherOrder {
    long long id = 0, partyId = 0;
    QDate date;
    double discRate = 0, discVal = 0, sTaxRate = 0, sTaxVal = 0, loRate = 0, loVal = 0;
    QList<VoucherOrderLine> lines;
};

// The purchase order typed as prefix and number (trimmed, any case): its
// id, 0 when there is none.
long long findVoucherOrder(const Session& session, const QString& typed, WriteResult& st);
// The order with its lines in their order; a failed read fails st
// ("(TxtOrderNo Validate) ") with the lines read so far.
VoucherOrder readVoucherOrder(const Session& session, long long orderId, WriteResult& st);
// The order's lines in place of the model's, and its discounts and VAT in
// the footer (the net from them); the model's party and date price a line
// of rate 0.
// A product's unit that cannot be read is noted in st and the copy goes on.
void copyVoucherOrder(const Session& session, const VoucherOrder& order, ExciseVoucherModel& model,
                      VoucherFooter& footer, WriteResult& st);

}  // namespace hal::purchase
