// The print dialog of the accounting vouchers, built as values like the
// other document print dialogs: each "&Ok" becomes one PrintRun from the
// request the voucher screen passes and the output the user chose: the
// kind's report template, one of the six cheque templates, or the voucher's
// text layout on 8x6 or 5x6 stationery.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/row_writer.h"
#include "printing/print_run.h"

namespace hal {

class Session;

// What a voucher screen asks the dialog to print. Every showing has its own
// request: what a caller leaves unset is false, 0 or taken from the voucher.
struct VoucherPrintRequest {
    int intDocId = 0;        // 62, 67, 68, 69, 70 or 71
    long long file1Id = 0;   // the voucher
    QString amountInWords;   // the amount in words followed by " Only"
    bool blnChqPrn = false;  // print a cheque of the payment instead of the voucher
    int intDecide = 0;       // 1: from the payment screen (logged; two-column 5x6)
    double FDrAmt = 0, FCrAmt = 0, LDrAmt = 0, LCrAmt = 0;  // for the cheque templates
    QDate dtDate;                  // date of the customer balance; unset: the voucher's date
    std::optional<double> dblAmt;  // amount of the log row; unset: the voucher's amount
    // The payment screen's prefix, number, account and date for the log row;
    // what is left empty is the voucher's own.
    QString logPrefix;
    QString logNumber;
    QString logAccount;
    QDate logDate;
};

// A voucher's total in words as the print dialog takes it: "... Only".
QString voucherAmountInWords(double amount);

// "Cash Deposit Report" ... "Credit Note Report"; "Report View" for another kind.
QString voucherCaption(int docId);
// "Cheque - 1" to "Cheque - 6" and their templates "RptChqPrn.rpt" to "RptChqPrn5.rpt".
const QStringList& chequeCaptions();
QString chequeTemplate(int cheque);
constexpr int kDefaultCheque = 2;

// PrintRun::layout of the two text layouts.
constexpr int kVoucherLayout8X6 = 8;
constexpr int kVoucherLayout5X6 = 9;

inline const QString kReportFileNotSelectedText = QStringLiteral("Report File not Selected.");
inline const QString kTextFormatNotDefinedText = QStringLiteral("Printing format is not defined.");

// One "&Ok": `cheque` is the chosen cheque option (1 to 6). The kind's
// template is looked up whatever the output (a missing file is a note of
// `told`, as is any read the run goes on without); the customer balance of
// "RptRctVchrVQ2.rpt" is read here. The dialog shows `told` before the run.
PrintRun BuildVoucherRun(const Session& session, const VoucherPrintRequest& request,
                         const PrintOutput& output, int cheque, WriteResult& told);
QString voucherFailureText(const ReportError& e, const ReportRunSettings& run);

// Prints text layout kVoucherLayout8X6 or kVoucherLayout5X6 of the request's voucher.
// What it told and how it ended, for the dialog to show once.
WriteResult PrintVoucherLayout(Session& session, const VoucherPrintRequest& request, int layout);

// After a template print from the payment screen (intDecide 1): the
// activity-log row "Printed". Other requests write nothing. A voucher that
// cannot be read is a note; a row that cannot be written fails the result.
// The window shows it once.
WriteResult LogVoucherPrint(Session& session, const VoucherPrintRequest& request);

}  // namespace hal
