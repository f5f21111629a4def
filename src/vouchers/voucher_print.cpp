/*
 * Turns a voucher print request into a PrintRun, prints the text layouts and writes the activity
 * row of a print. BuildVoucherRun picks the format first, then answers with a stop message, a text
 * layout or a report with its settings, selection, formulas and data files. Reads that fail along
 * the way are added to the caller's result as notes, and the run goes on without them.
 * PrintVoucherLayout serves the text runs by their layout number, and LogVoucherPrint reads the
 * voucher again for whatever the request leaves out.
 */
#include "vouchers/voucher_print.h"

#include <QSqlRecord>

#include "accounts/account_balances.h"
#include "core/activity_log.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "printing/invoice_text.h"
#include "printing/print_settings.h"
#include "printing/printer_port.h"
#include "printing/text_primitives.h"
#include "vouchers/voucher_text.h"

namespace hal {
namespace {

PrintRun stop(const QString& text, const QString& title) {
    PrintRun run;
    run.kind = PrintRun::Stop;
    run.message = {text, title, MsgIcon::Information};
    return run;
}

// An amount as its shortest decimal text: 0, 1500, 1234.5.
QString shortest(double v) {
    // Fifteen significant digits hide the binary noise of a double, so 0.1 + 0.2 comes out as 0.3.
    // The format drops trailing zeros, and turns to an exponent from 1e15 upwards.
    return QString::number(v, 'g', 15);
}

struct VoucherFacts {
    QString prefix, number, account;
    QDate date;
    double amount = 0;
};

// No row gives nullopt, while a failed account name look-up goes into st and leaves the other
// facts usable. The name is a second query, as the accounts are in another database than the
// voucher.
std::optional<VoucherFacts> readVoucher(const Session& s, long long file1Id, WriteResult& st) {
    std::optional<QSqlRecord> r = FirstRecord(
        s.cnDat,
        QStringLiteral(
            "Select DocPref, DocNo, DocDate, ActId, DocAmt from File1 where File1Id = ?"),
        {file1Id});
    if (!r) return std::nullopt;
    VoucherFacts f;
    f.prefix = ZTISNullStr(r->value(0));
    f.number = ZTISNullStr(r->value(1));
    f.date = StoredDate(r->value(2));
    f.account = GetSqlText(s.cnMst, QStringLiteral("Select ActName from ActMst where ActId = ?"),
                           {r->value(3)}, st);
    f.amount = ZTISNullNum(r->value(4));
    return f;
}

// "CustBal = '...'": the closing balance of the receipt's first line account.
QString customerBalance(const Session& s, const VoucherPrintRequest& r, WriteResult& told) {
    const QVariant actId = GetSqlValueNoted(
        s.cnDat,
        QStringLiteral("Select File2.ActId from File1, File2 where File1.File1Id = File2.File1Id "
                       "and File1.File1Id = ? order by File2.File2Id"),
        {r.file1Id}, told);
    QDate date = r.dtDate;
    // The request's date wins; the voucher is read here just for its own date when none was given.
    if (!date.isValid()) {
        WriteResult read;
        std::optional<VoucherFacts> v = readVoucher(s, r.file1Id, read);
        told.noteFailure(read);
        if (v) date = v->date;
    }
    const Money balance = GetActBal(actId.toLongLong(), date, QStringLiteral("Cl"), s.cnDat,
                                    s.intSelNewId, s.intSelOldId);
    return QStringLiteral("CustBal = '") + FormatDrCr(balance.toDouble()) + u'\'';
}

}  // namespace

QString voucherAmountInWords(double amount) {
    return AmountInWords(amount, 0) + QStringLiteral(" Only");
}

QString voucherCaption(int docId) {
    switch (docId) {
        case kCashDepositVoucher:
            return QStringLiteral("Cash Deposit Report");
        case kReceiptVoucher:
            return QStringLiteral("Receipt Voucher Report");
        case kPaymentVoucher:
            return QStringLiteral("Payment Voucher Report");
        case kJournalVoucher:
            return QStringLiteral("Jernal Voucher Report");
        case kDebitNoteVoucher:
            return QStringLiteral("Debit Note Report");
        case kCreditNoteVoucher:
            return QStringLiteral("Credit Note Report");
        default:
            return QStringLiteral("Report View");
    }
}

const QStringList& chequeCaptions() {
    static const QStringList captions = {
        QStringLiteral("Cheque - 1"), QStringLiteral("Cheque - 2"), QStringLiteral("Cheque - 3"),
        QStringLiteral("Cheque - 4"), QStringLiteral("Cheque - 5"), QStringLiteral("Cheque - 6")};
    return captions;
}

// Cheque 1 gives RptChqPrn.rpt, 2 gives RptChqPrn1.rpt and 6 gives RptChqPrn5.rpt.
QString chequeTemplate(int cheque) {
    // The number in the name is one less than the caption's; the first has none.
    if (cheque <= 1) return QStringLiteral("RptChqPrn.rpt");
    return QStringLiteral("RptChqPrn%1.rpt").arg(cheque - 1);
}

PrintRun BuildVoucherRun(const Session& s, const VoucherPrintRequest& r, const PrintOutput& out,
                         int cheque, WriteResult& told) {
    // Each format look-up tells its own failure, and the run goes on.
    auto format = [&](int kind) {
        WriteResult found;
        const QString name = GetDocPrintFormat(s, r.intDocId, kind, found)[0];
        told.noteFailure(found);
        return name;
    };
    const QString reportName = r.blnChqPrn ? chequeTemplate(cheque) : format(kFormatTemplate);
    // Text printing is settled before the file name and template checks, so a voucher kind without
    // a report template can still print its text layout.
    if (out.destination == OutputDestination::Printer && out.mode == PrinterMode::Text) {
        // The text layout prints the voucher, also for the cheque command.
        const QString text = format(kFormatText).trimmed();
        if (text.isEmpty())
            return stop(kTextFormatNotDefinedText, QStringLiteral("Validation Message"));
        PrintRun run;
        // Formats 8 and 55 share the 8x6 layout and 9 takes the 5x6 one. Another number returns
        // the run as it was constructed, with no layout set here.
        if (text == QStringLiteral("8") || text == QStringLiteral("55")) {
            run.kind = PrintRun::TextLayout;
            run.layout = kVoucherLayout8X6;
        } else if (text == QStringLiteral("9")) {
            run.kind = PrintRun::TextLayout;
            run.layout = kVoucherLayout5X6;
        }
        return run;
    }
    if (std::optional<PrintRun> stopped = StopWithoutFileName(out)) return *stopped;
    if (reportName.isEmpty())
        return stop(kReportFileNotSelectedText, QStringLiteral("Validation Message"));

    PrintRun run;
    run.kind = PrintRun::Report;
    ReportRunSettings& st = run.settings;
    st.windowState = 2;
    st.reportFileName = templatePath(s, reportName);
    // For voucher 15 this reads "{File1.File1Id} = 15 and {File1.File1Id} = {File2.File1Id}". A
    // cash deposit is joined to File4 in place of File2.
    st.selectionFormula = QStringLiteral("{File1.File1Id} = ") + QString::number(r.file1Id) +
                          (r.intDocId == kCashDepositVoucher
                               ? QStringLiteral(" and {File1.File1Id} = {File4.File1Id}")
                               : QStringLiteral(" and {File1.File1Id} = {File2.File1Id}"));
    setReportDestination(out, st);
    auto& f = st.formulas;
    f.insert(1, formulaSlot(QStringLiteral("CompName"), s.strCompName));
    f.insert(2, formulaSlot(QStringLiteral("Address"), s.strCompAdd1 + u' ' + s.strCompAdd2));
    f.insert(3, formulaSlot(QStringLiteral("City"),
                            s.strCompCity + QStringLiteral(" - ") + s.strCompPin));
    f.insert(4, formulaSlot(QStringLiteral("RIW"), r.amountInWords));
    f.insert(5, formulaSlot(QStringLiteral("CompPhone"), QStringLiteral("Ph. ") + s.strCompPhone));
    // Slot 6 has two uses, the cheque's first debit here and the receipt's customer balance below.
    // They do not meet in one run, because a cheque print takes a cheque template's name and the
    // balance needs RptRctVchrVQ2.rpt.
    if (r.blnChqPrn) {
        f.insert(6, formulaSlot(QStringLiteral("FirstDrAmount"), shortest(r.FDrAmt)));
        f.insert(7, formulaSlot(QStringLiteral("FirstCrAmount"), shortest(r.FCrAmt)));
        f.insert(8, formulaSlot(QStringLiteral("lastDrAmount"), shortest(r.LDrAmt)));
        f.insert(9, formulaSlot(QStringLiteral("lastCrAmount"), shortest(r.LCrAmt)));
    }
    auto& d = st.dataFiles;
    addDataFiles(d, s, DataFile::Year, 0, 1);
    // The masters range depends on the voucher kind and, for two templates, on the template's
    // name. A template stored under another name falls to its kind's general range, so a new
    // layout that needs more tables needs a case here.
    if (r.intDocId == kCashDepositVoucher) {
        addDataFiles(d, s, DataFile::Masters, 2, 2);
    } else if (r.intDocId == kReceiptVoucher) {
        if (sameTemplateName(reportName, "RptRctVchrVQ2.rpt")) {
            addDataFiles(d, s, DataFile::Masters, 2, 6);
            f.insert(6, customerBalance(s, r, told));
        } else {
            addDataFiles(d, s, DataFile::Masters, 2, 4);
        }
    } else if (sameTemplateName(reportName, "RptPayVchrVQ_1.rpt")) {
        addDataFiles(d, s, DataFile::Masters, 2, 5);
    } else {
        addDataFiles(d, s, DataFile::Masters, 2, 3);
    }
    return run;
}

QString voucherFailureText(const ReportError& e, const ReportRunSettings&) {
    return QStringLiteral("(Printing) ") + e.description + u' ' + QString::number(e.number) + u' ' +
           e.source;
}

// A layout number other than these two prints nothing and returns an untouched result.
WriteResult PrintVoucherLayout(Session& s, const VoucherPrintRequest& r, int layout) {
    WriteResult st;
    if (layout == kVoucherLayout5X6)
        PrintVoucher5X6(s, r.file1Id, r.intDocId, r.intDecide, st, textPrinterPort());
    else if (layout == kVoucherLayout8X6)
        PrintVoucher8X6(s, r.file1Id, r.intDocId, st, textPrinterPort());
    return st;
}

WriteResult LogVoucherPrint(Session& s, const VoucherPrintRequest& r) {
    WriteResult st;
    if (r.intDecide != 1) return st;
    // A voucher that cannot be read is told, and the row is written with what the request gives.
    WriteResult read;
    // A voucher that is not found leaves empty texts, an invalid date and an amount of 0, which
    // stand in wherever the request is silent too.
    const VoucherFacts v = readVoucher(s, r.file1Id, read).value_or(VoucherFacts{});
    st.noteFailure(read);
    auto either = [](const QString& given, const QString& own) {
        return given.isEmpty() ? own : given;
    };
    // A given amount of 0 is kept, since just an unset value falls back to the voucher. The row
    // gets the same figure as its old and new amount, as printing changes nothing.
    const double amount = r.dblAmt.value_or(v.amount);
    st.take(SaveActivityLog(
        s, GetDocTypeCode(r.intDocId), QStringLiteral("Printed"), either(r.logPrefix, v.prefix),
        int(ZTISNullNum(either(r.logNumber, v.number))), either(r.logAccount, v.account),
        r.logDate.isValid() ? r.logDate : v.date, amount, amount));
    return st;
}

}  // namespace hal
