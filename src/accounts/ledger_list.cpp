/*
 * Turns ledger rows into the text lines of a 13-column list. LedgerListColumns sets the columns,
 * and LedgerListLines fills cells by position, so the two must keep the same order. Each ledger
 * row gives one line, plus extra lines for a narration and a cheque; sums are gathered on the way
 * and shown in two bold total lines at the end, which appear even for an empty ledger.
 */
#include "accounts/ledger_list.h"

namespace hal {

namespace {

const QString kBlank = QStringLiteral(" ");

QString blankOrAmount(Money m) {
    return m.isZero() ? kBlank : LedgerAmountText(m.toDouble());
}

// The days total shows as a plain number.
QString plain(double value) {
    // Fifteen digits keep large totals whole: with Qt's default of six, 1234567 would show as
    // 1.23457e+06.
    return QString::number(value, 'g', 15);
}

// Starts with all 13 cells filled, so that callers can set single cells by index.
LedgerListLine blankLine() {
    LedgerListLine l;
    l.cells = QStringList(13, kBlank);
    l.cells[0] = QString();
    return l;
}

}  // namespace

// Three columns have width 0: they carry the row's ids rather than something to read.
QList<ListColumn> LedgerListColumns() {
    return {{QStringLiteral("Date"), 1100, kAlignLeft},
            {QStringLiteral("Doc No"), 900, kAlignLeft},
            {QStringLiteral("Type"), 750, kAlignLeft},
            {QStringLiteral("Particulars"), 2500, kAlignLeft},
            {QStringLiteral("Inner Col"), 1300, kAlignRight},
            {QStringLiteral("Debit Amt"), 1400, kAlignRight},
            {QStringLiteral("Credit Amt"), 1400, kAlignRight},
            {QStringLiteral("Balance Amt"), 1600, kAlignRight},
            {QStringLiteral("TrnId"), 0, kAlignLeft},
            {QStringLiteral("DocId"), 0, kAlignLeft},
            {QStringLiteral("MdlId"), 0, kAlignLeft},
            {QStringLiteral("Interest"), 1400, kAlignRight},
            {QStringLiteral("Days"), 900, kAlignRight}};
}

QString LedgerListHeading(const QString& accountName, const QDate& from, const QDate& to) {
    return QStringLiteral("  Ledger of ") + accountName + QStringLiteral("  From : ") +
           from.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("  To : ") +
           to.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("  ");
}

QList<LedgerListLine> LedgerListLines(const QList<LedgerRow>& rows, bool interest,
                                      const QDate& to) {
    QList<LedgerListLine> out;
    LedgerTotals totals;
    double interestTotal = 0.0;
    long long daysTotal = 0;
    for (const LedgerRow& r : rows) {
        LedgerListLine l;
        // Days from the document to the end date: a row dated ten days before it gives 10, one
        // dated after it a negative number that lowers the total. A row without a valid date
        // counts 0.
        const long long days = interest ? (r.docDate.isValid() ? r.docDate.daysTo(to) : 0) : 0;
        l.cells = {
            r.docDate.isValid() ? r.docDate.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            r.docNo,
            r.docType,
            r.particulars,
            r.innerCol.isZero() ? kBlank : LedgerDrCrText(r.innerCol.toDouble()),
            blankOrAmount(r.drAmt),
            blankOrAmount(r.crAmt),
            r.balAmt == 0.0 ? kBlank : LedgerDrCrText(r.balAmt),
            QString::number(r.trnId),
            QString::number(r.docId),
            QString(),
            r.interest.isNull() ? QString() : LedgerAmountText(r.interest.toDouble()),
            interest ? QString::number(days) : kBlank};
        // Only a balance below 0 is marked; a zero balance is left blank and unmarked.
        l.redBalance = r.balAmt < 0.0;
        out.append(l);
        // Narration and cheque get lines of their own under Particulars, so an entry with both
        // takes three lines. Line breaks are removed to keep the narration on one.
        if (!r.narration.isEmpty()) {
            LedgerListLine n = blankLine();
            n.cells[3] = RemoveLineBreaks(r.narration);
            out.append(n);
        }
        if (!r.chNo.isEmpty()) {
            LedgerListLine c = blankLine();
            c.cells[3] = r.chBank + QStringLiteral("  Ch.No. ") + r.chNo;
            out.append(c);
        }
        // Added once per ledger row, outside the extra lines, so these do not affect the sums.
        totals.add(r);
        interestTotal += r.interest.toDouble();
        daysTotal += days;
    }
    LedgerListLine period = blankLine();
    period.cells[4] = QStringLiteral("Period Total");
    // The totals show their paise like every other amount of the list.
    period.cells[5] = LedgerAmountText(totals.debitsWithout.toDouble());
    period.cells[6] = LedgerAmountText(totals.creditsWithout.toDouble());
    period.boldCells = {4, 5, 6};
    out.append(period);
    LedgerListLine grand = blankLine();
    grand.cells[4] = QStringLiteral("Grand Total");
    grand.cells[5] = LedgerAmountText(totals.debitsWith.toDouble());
    grand.cells[6] = LedgerAmountText(totals.creditsWith.toDouble());
    grand.cells[11] = LedgerAmountText(interestTotal);
    // The day total is shown only when interest was asked for, as in the rows above.
    grand.cells[12] = interest ? plain(double(daysTotal)) : kBlank;
    grand.boldCells = {4, 5, 6, 11, 12};
    out.append(grand);
    return out;
}

}  // namespace hal
