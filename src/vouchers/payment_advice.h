// The payment advice: a payment voucher made around the bill-wise settlement
// of one party. The clerk names the party paid, the amount and the cash or
// bank account it leaves; the party's open credit items show how the
// payment settles them; the save writes the voucher (a File1 header on the
// pay-by account, one File2 line and its File3 memo on the party) and the
// party's split in one transaction. The advice to the party lists the bills
// a saved voucher paid. What it writes is an ordinary payment voucher, which
// the payment voucher screen, the search and the ledgers read as any other.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "accounts/bill_adjust.h"
#include "core/row_writer.h"
#include "core/work_run.h"
#include "printing/print_run.h"
#include "store/save_recipe.h"
#include "vouchers/voucher_model.h"

namespace hal {
class Prompter;
class ReportRunner;
class Session;
}  // namespace hal

namespace hal::vouchers {

inline const QString kAdviceCaption = QStringLiteral("Payment advise and Voucher");
inline const QString kAdviceScreenName = QStringLiteral("FrmPayAdvVchr");
// Said when Edit is pressed on a voucher of several account lines.
inline const QString kSeveralLinesMessage =
    QStringLiteral("This voucher has more than one account. Please edit it in Payment Voucher.");
// The group types of the parties paid here and of the accounts paid from.
const QStringList& adviceParties();
const QStringList& advicePayBy();

// The voucher as the screen holds it.
struct AdviceVoucher {
    long long file1Id = 0;  // 0: a new voucher
    QString docPref;        // as typed
    QString docNo;          // as typed, digits
    QDate docDate;
    long long payById = 0, payByGrpId = 0;  // the cash or bank account and its group
    QString chqNo;
    QDate chqDate;
    QString narration;
    long long partyId = 0;  // 0: none (a payment against an account that is no party)
    Money amount;
    VoucherTie tie;     // the commission entry it was made from, as shown
    int lineCount = 0;  // the saved voucher's account lines
};

// The voucher's amount on the party as the bill-wise store and the grid take
// it: the party debited ("1"), its credit items settled ("2"), due today.
BillWiseDoc adviceBillWise(const Session& session, const AdviceVoucher& v);

// Reads a saved payment voucher: the party from its first line (0 when that
// line's account is no party), the amount of that line. False when there is
// no such voucher or its read failed. A failure is in st for the caller to
// show; a party that could not be read fails st and leaves the voucher
// loaded without its party.
bool LoadAdviceVoucher(Session& session, long long file1Id, AdviceVoucher& v, WriteResult& st);

// The checks before a save, in their order: the first refusal (under
// "Validation Message", or the grid's own), with the field at fault and the
// grid row at fault. Fits the date into the year first (a moved date is a
// note of st, which the window shows first).
std::optional<Refusal> ValidateAdviceVoucher(Session& session, AdviceVoucher& v,
                                             const AdjustmentGrid& grid, WriteResult& st);

// Saves a checked voucher with the grid's split in one transaction: a new
// one under its number or, when another copy took it meanwhile, the next
// free one of its prefix; an edit in place. An edit whose grid holds the
// saved split of the same party keeps what other documents adjusted against
// its own item; otherwise the stored party's adjustments are given back
// first and the grid's split is written afresh. A voucher tied to a
// commission entry keeps the entry's commission equal to its total. A
// failure writes nothing and comes back in `told` for the window to show
// once.
struct AdviceSaved : SaveOutcome {
    long long file1Id = 0;
    QString amountInWords;  // the total in words followed by " Only"
};
AdviceSaved SaveAdviceVoucher(Session& session, const AdviceVoucher& v, const AdjustmentGrid& grid);

// The delete after the password: the commission entry's warning, then
// "Are you sure to delete this Voucher?"; Yes deletes the voucher, gives
// back what it adjusted and removes a tied commission entry, in one
// transaction, and says "Voucher Deleted.". False when nothing was deleted.
bool DeleteAdviceVoucher(Session& session, long long file1Id, Prompter& prompter);

// --- the advice to the party

// The work table of the advice's bill lines and its run column.
const WorkTable& adviceWorkTable();

// Writes the bill lines of the saved voucher (its adjustments whose open
// item still exists, in the order they were written) as a new run, the
// number taken in the transaction that writes them; `run` becomes the new
// run. A voucher without adjustments writes nothing and keeps `run`.
// The rows of `run` are deleted first in either case.
WriteResult FillAdviceRows(Session& session, const AdviceVoucher& v, long long& run);

// The names the advice prints beside the voucher.
struct AdviceNames {
    QString party;
    QString payBy;
};
// The report run of the advice for the run's rows.
ReportRunSettings adviceRunSettings(const Session& session, const AdviceVoucher& v,
                                    const AdviceNames& names, long long run);
// "Print Adv&ice": fills the run, produces the advice through `runner` and
// deletes the run's rows again, each step whatever the one before gave; what
// fails is a note of the result, in order (a print failure as "Printing "
// with its number and description), for the window to show once.
WriteResult PrintAdvice(Session& session, const AdviceVoucher& v, const AdviceNames& names,
                        long long& run, ReportRunner& runner);

}  // namespace hal::vouchers
