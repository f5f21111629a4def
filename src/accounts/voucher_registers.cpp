/*
 * Turns a register request into what the report engine needs: a selection formula, and a run with
 * the template, headings and data files. VoucherRegisterRun picks the template and title by kind,
 * lets a cheque deposit list replace both, and takes its filter from VoucherRegisterFormula. The
 * formula is joined from text pieces whose brackets are closed by the piece that follows, so the
 * pieces depend on each other's order.
 */
#include "accounts/voucher_registers.h"

#include "core/session.h"
#include "platform/sql_functions.h"

namespace hal {

namespace {

// "date(2023,04,01": four-digit year, two-digit month and day.
QString dateOf(const QDate& d) {
    // The bracket is left open on purpose; the caller's next piece has to begin with the closing
    // one.
    return QStringLiteral("date(%1,%2,%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// A typed code as a number, so that no text of the box reaches the formula.
QString codeNumber(const QString& code) {
    // The cast drops any fraction, so what enters the formula is digits with at most a minus sign.
    return QString::number(qint64(accessVal(code)));
}

}  // namespace

QString VoucherRegisterFormula(const YearContext& s, const VoucherRegisterRequest& rq) {
    QString f = QStringLiteral("{File1.DocDate} >= ") + dateOf(rq.from) +
                QStringLiteral(") and {File1.DocDate} <= ") + dateOf(rq.to);
    // A cash deposit register is always limited to its bank account, even when accountSelected is
    // false.
    const bool withAccount = rq.kind == VoucherRegisterKind::CashDeposit || rq.accountSelected;
    // This piece closes the bracket of the second date. Without an account, the piece of the
    // switch below has to close it, which is why the receipt and payment texts come in two forms.
    if (withAccount) f += QStringLiteral(")and {File1.ActId} = ") + codeNumber(rq.accountCode);
    // Each text ends in "{File1.NewId}=", and the company number added after the switch completes
    // it. For a receipt register without an account the formula reads "<= date(2024,03,31) and
    // ({File1.DocId}='15' OR {File1.DocId}='67') and {File1.NewId}=" and then the number. The
    // inner brackets keep the OR from loosening the date and company conditions.
    switch (rq.kind) {
        case VoucherRegisterKind::Receipt:
            f += withAccount ? QStringLiteral(
                                   " and ({File1.DocId}='15' OR {File1.DocId}='67') "
                                   "and {File1.NewId}=")
                             : QStringLiteral(
                                   ") and ({File1.DocId}='15' OR {File1.DocId}='67') "
                                   "and {File1.NewId}=");
            break;
        case VoucherRegisterKind::Payment:
            f += withAccount ? QStringLiteral(
                                   "and ({File1.DocId}='16' OR {File1.DocId}='68') "
                                   "and {File1.NewId}=")
                             : QStringLiteral(
                                   ")and ({File1.DocId}='16' OR {File1.DocId}='68') "
                                   "and {File1.NewId}=");
            break;
        case VoucherRegisterKind::CashDeposit:
            f += QStringLiteral("and {File1.DocId}='62' and {File1.NewId}=");
            break;
    }
    f += QString::number(s.intSelNewId) + QStringLiteral(" and {File1.OldId}=") +
         QString::number(s.intSelOldId) + QStringLiteral(" and {File1.SttsId}='") + s.strSttsId +
         u'\'';
    if (rq.kind != VoucherRegisterKind::CashDeposit && rq.lineAccountSelected)
        f += QStringLiteral(" and {File2.ActId}=") + codeNumber(rq.lineAccountCode);
    // A list number outside 1 to 3 adds no condition. List 2 keeps the vouchers whose File1Ext,
    // once trimmed, begins with "2".
    if (rq.kind == VoucherRegisterKind::Receipt && rq.chequeList >= 1 && rq.chequeList <= 3)
        f += QStringLiteral(" and Left( Trim({File1.File1Ext}),1 ) = '") +
             QString::number(rq.chequeList) + u'\'';
    return f;
}

ReportRunSettings VoucherRegisterRun(const Session& s, const VoucherRegisterRequest& rq) {
    ReportRunSettings run;
    QString name, title;
    switch (rq.kind) {
        case VoucherRegisterKind::Receipt:
            name = rq.sortOnNumber ? QStringLiteral("RptRcptRegNo.rpt")
                                   : QStringLiteral("RptRcptReg.rpt");
            title = QStringLiteral("Receipt Register for  ");
            break;
        case VoucherRegisterKind::Payment:
            name = QStringLiteral("RptPayReg.rpt");
            title = QStringLiteral("Payment Register for  ");
            break;
        case VoucherRegisterKind::CashDeposit:
            name = QStringLiteral("RptCshDepReg.rpt");
            title = QStringLiteral("Cash Deposit Register for  ");
            break;
    }
    QString dates = QStringLiteral("From  ") + rq.from.toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(" to ") + rq.to.toString(QStringLiteral("dd/MM/yyyy"));
    // The same test as in the formula, so the list template and the list filter are used together
    // or not at all.
    const bool list =
        rq.kind == VoucherRegisterKind::Receipt && rq.chequeList >= 1 && rq.chequeList <= 3;
    // A cheque list overrides the register's template, and with it the choice made by
    // sortOnNumber, and writes its months in letters.
    if (list) {
        name = QStringLiteral("RptChqDep1.rpt");
        title = QStringLiteral("Cheque deposit list - %1  ").arg(rq.chequeList);
        dates = QStringLiteral("From  ") + rq.from.toString(QStringLiteral("dd-MMM-yyyy")) +
                QStringLiteral(" to ") + rq.to.toString(QStringLiteral("dd-MMM-yyyy"));
    }
    run.reportFileName = templatePath(s, name);
    run.windowState = 2;
    run.selectionFormula = VoucherRegisterFormula(s, rq);
    run.formulas.insert(1, formulaSlot(QStringLiteral("CompName"), s.strCompName));
    run.formulas.insert(2, formulaSlot(QStringLiteral("CompAdd1"), s.strCompAdd1));
    run.formulas.insert(3, formulaSlot(QStringLiteral("CompCity"), s.strCompCity));
    run.formulas.insert(4, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    // The heading joins title, account and period, for example "Payment Register for  All  From
    // 01/04/2023 to 31/03/2024".
    run.formulas.insert(5, formulaSlot(QStringLiteral("RptTitle"),
                                       title + rq.accountName + QStringLiteral("  ") + dates));
    run.dataFiles.insert(0, s.strDatDbPath);
    run.dataFiles.insert(1, s.strDatDbPath);
    run.dataFiles.insert(2, s.strMstDbPath);
    if (list) run.dataFiles.insert(3, s.strMstDbPath);
    return run;
}

}  // namespace hal
