// The TR-6 challan: a payment of central excise duty into the personal
// ledger account, kept as an accounting voucher of kind 176 (the paying cash
// or bank account credited, a debit line per account of the grid) with one
// PLA credit row in the same transaction. The voucher routines number,
// store, read and search it; this adds the kind's row, its opening lines,
// its checks, the PLA row, its delete and its print.
#pragma once

#include <QList>
#include <QString>

#include "excise/excise_records.h"
#include "printing/print_run.h"
#include "vouchers/voucher_model.h"
#include "vouchers/voucher_save.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::excise {

// Kind 176, "TR-6 Challan" (FrmTR6Chl).
const vouchers::VoucherKind& challanKind();

inline const QString kAddNewChallanQuestion = QStringLiteral("Do you want to add new challan?");
inline const QString kDeleteChallanQuestion =
    QStringLiteral("Are you sure to delete this Challan?");
inline const QString kChallanSearchTitle = QStringLiteral("Search Cash Deposit");
inline const QString kChallanTemplate = QStringLiteral("RptTR6Challan.rpt");

// The reserve mark of the S and H cess account, and the accounts of the
// other opening lines.
constexpr int kSHCessReserve = 31;
constexpr long long kExciseDutyActId = 11;
constexpr long long kEduCessActId = 12;
constexpr long long kOtherDutyActId = 24;

// A line a new challan starts with: the account, its code and name.
struct ChallanOpeningLine {
    long long actId = 0;
    QString code, name, grpType;
};
// Accounts 11 and 12, the S and H cess account and account 24, those of them
// the company's chart holds; an account that cannot be read is a note of
// `notes` and left out.
QList<ChallanOpeningLine> challanOpeningLines(Session& session, WriteResult& notes);
// The S and H cess account (ActReserve 31); 0 when the chart has none or
// after a failed read (in st).
long long shCessAccount(Session& session, WriteResult& st);

// The PLA credits of the challan, by account: account 11 is the excise
// duty, 12 the education cess, the S and H cess account that cess; a head
// whose account is on no line is 0.
DutyAmounts challanCredits(const vouchers::Voucher& v, long long shCessActId);

// The checks before a save, in their order: the first refusal, with the
// field at fault. Fits the date into the year; empties the cheque of a cash
// account. The date moved into the year is a note of st.
std::optional<Refusal> ValidateChallan(Session& session, vouchers::Voucher& v,
                                       const QString& ownGrpType, WriteResult& st);
// Saves a checked challan with its PLA row in one transaction: a new one
// under the next free number when the typed one was taken meanwhile, an
// edit in place keeping its PLA row's key and serial. An S and H cess
// account that cannot be read counts none and is a note of the result's
// told; then "Voucher Saved." after the commit, a note too, or the failure,
// which writes nothing.
vouchers::PostResult PostChallan(Session& session, const vouchers::Voucher& v);
// Deletes the challan's memos, lines, header and PLA row in one transaction.
// A challan already deleted by another copy changes nothing and is not
// reported deleted. "Voucher Deleted." after the commit, as a note; a
// failure is rolled back and handed back in its save-failure form.
WriteResult DeleteChallan(Session& session, long long file1Id);

// The challan print of a saved challan: its template, its selection and the
// company's and excise registration's formula values, its stored amount in
// words.
// An amount that cannot be read is a note of `notes` (no words).
ReportRunSettings challanPrintRun(Session& session, long long file1Id, WriteResult& notes);
// A failed challan print: a missing template by its path, else "(Printing) "
// with the description and the source.
QString challanPrintFailure(const ReportRunSettings& run, int number, const QString& description,
                            const QString& source);

}  // namespace hal::excise
