/*
 * Makes the cash and bank books out of the account ledger: BuildBook stores a run, and the prints
 * and the list read it back by its id. The bank book's text is left to the ledger's own writer,
 * while the cash book's text and list are laid out here row by row. Both of these pass their rows
 * through a BookPeriodSplit, which remembers the last period and balance. For each row the order
 * is breaksBefore, then the row's own lines, then after.
 */
#include "accounts/cash_book.h"

#include <cmath>

#include "accounts/ledger_outputs.h"
#include "core/session.h"
#include "core/values.h"
#include "printing/text_columns.h"
#include "printing/text_primitives.h"
#include "printing/text_print_file.h"

namespace hal {

using namespace textcols;

QString BookGroupType(BookKind kind) {
    return kind == BookKind::Cash ? QStringLiteral("CASH") : QStringLiteral("BANK");
}

WriteResult BuildBook(const YearContext& session, BookKind kind, const QDate& from, const QDate& to,
                      long long actId, LedgerRunState& state, const QSqlDatabase& cnDat,
                      const QSqlDatabase& cnMst, const QSqlDatabase& cnWork,
                      const LedgerProgress& progress) {
    LedgerRequest rq;
    rq.from = from;
    rq.to = to;
    rq.actId = actId;
    rq.style.keepPrefix = true;
    rq.style.interestColumn = false;
    rq.style.groupNumbers = false;
    rq.style.narrationWidth = kind == BookKind::Bank ? 254 : 255;
    return BuildLedgerRun(session, rq, state, cnDat, cnMst, cnWork, progress);
}

// --- the period split

QString BookPeriodSplit::keyOf(const LedgerRow& row) const {
    // Keys are compared for equality only, and the year is in both forms, so the same month of
    // another year is a change. Monthly, 30 and 31 March share a key and 1 April starts a new one.
    return row.docDate.toString(period_ == BookPeriod::Daily ? QStringLiteral("yyyyMMdd")
                                                             : QStringLiteral("yyyyMM"));
}

// Must be asked before after() takes the row in and overwrites key_. Rows 1 and 2 never break:
// after() stores a key from row 2 on, so row 3 is the first with one to compare. A row without a
// date never breaks.
bool BookPeriodSplit::breaksBefore(const LedgerRow& row, int number) const {
    return row.docDate.isValid() && number >= 3 && keyOf(row) != key_;
}

// An undated row leaves balance and key alone, so a later split still shows the balance of the
// last dated row. The balance is taken from row 1 on.
void BookPeriodSplit::after(const LedgerRow& row, int number) {
    if (!row.docDate.isValid()) return;
    balance_ = row.balAmt;
    if (number >= 2 && period_ != BookPeriod::None) key_ = keyOf(row);
}

namespace {

QString bookMoney(double amount) {
    return FormatAmount(amount, 0);
}
QString bookMoney(Money amount) {
    return bookMoney(amount.toDouble());
}

// The closing balance goes on the side opposite to the balance.
QString cfText(double balance, bool fixed) {
    // The suffix replaces the sign: in the plain form -1234.5 gives "1234.5 Dr" and 1234.5 gives
    // "1234.5 Cr". Zero would read Cr, but callers use the text only where the debit or credit
    // balance is not zero.
    const double shown = std::abs(balance);
    const QString n = fixed ? bookMoney(shown) : QString::number(shown, 'g', 15);
    return n + (balance < 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

LedgerPrintRequest ledgerRequest(const BookPrintRequest& rq) {
    LedgerPrintRequest out;
    out.runId = rq.runId;
    out.accountName = rq.accountName;
    out.from = rq.from;
    out.to = rq.to;
    out.startPage = rq.startPage;
    return out;
}

// Writes the cash book's text. split_ lasts as long as the writer, so key and balance run on from
// page to page and the pages must be given in rising order. Session, request and file are held by
// reference and have to outlive the writer.
class CashBookTextWriter {
  public:
    CashBookTextWriter(const Session& s, const BookPrintRequest& rq, TextPrintFile& file)
        : s_(s), rq_(rq), file_(file), split_(rq.period) {}

    void page(int p, int lastPage, const QList<LedgerRow>& rows) {
        totals_ = {};
        if (rows.isEmpty()) return;
        LedgerPrintRequest heading = ledgerRequest(rq_);
        heading.title = rq_.period == BookPeriod::Daily
                            ? QStringLiteral("  Daily Cash Ledger of ")
                            : QStringLiteral("  Monthly Cash Ledger of ");
        for (const QString& line : LedgerTextHeading(s_, heading, p == 1, p, lastPage)) out(line);
        out(D(80));
        // The part before kDC2 takes 23 places, 1 + 8 + 6 + 8 here and 1 + 8 + 9 + 5 in row(),
        // hence the SpaceStr(23) of the other lines. The part after it takes 65: 25 + 15 + 13 + 12
        // here, 25 + 11 + 14 + 1 + 14 in a balance line. Change these widths together.
        out(kSI + u' ' + L(8, QStringLiteral("Date")) + L(6, QStringLiteral("DocNo ")) +
            L(8, QStringLiteral("DocType ")) + kDC2 + L(25, QStringLiteral("Particulars")) +
            R(15, QStringLiteral("InnerCol ")) + R(13, QStringLiteral("Dr Amt ")) +
            R(12, QStringLiteral("Cr Amt")));
        out(D(80));
        // Numbering starts again on each page, so no split is put before a page's first two rows.
        int number = 0;
        for (const LedgerRow& r : rows) row(r, ++number);
        footer(p == lastPage);
    }

  private:
    void out(const QString& line = QString()) { file_.writeLine(line); }

    // The columns are crossed: a credit balance fills the Dr column and a debit balance the Cr
    // column, while broughtForward() leaves each on its own side. With both zero only the caption
    // is printed.
    void carried() {
        const double cr = split_.creditBalance(), dr = split_.debitBalance();
        const QString cf = cfText(split_.balance(), true);
        out(kSI + SpaceStr(23) + kDC2 + L(25, kClosingCF) + SpaceStr(11) +
            R(14, cr != 0.0 ? cf : QString()) + u' ' + R(14, dr != 0.0 ? cf : QString()));
    }
    void broughtForward() {
        const double cr = split_.creditBalance(), dr = split_.debitBalance();
        out(kSI + SpaceStr(23) + kDC2 + L(25, kOpeningBF) + SpaceStr(11) +
            R(14, dr != 0.0 ? bookMoney(dr) + QStringLiteral("Dr") : QString()) + u' ' +
            R(14, cr != 0.0 ? bookMoney(cr) + QStringLiteral("Cr") : QString()));
    }

    // The split is tested first, while split_ still holds the previous row's key and balance.
    // Calling after() earlier would carry forward a balance that already includes this row.
    void row(const LedgerRow& r, int number) {
        if (split_.breaksBefore(r, number)) {
            carried();
            out();
            broughtForward();
        }
        const QString inner =
            r.innerCol.isZero() ? QString() : LedgerDrCrText(r.innerCol.toDouble());
        out(kSI + u' ' +
            L(8, r.docDate.isValid() ? r.docDate.toString(QStringLiteral("dd/MM/yy")) : QString()) +
            L(9, u' ' + r.docNo) + L(5, r.docType) + kDC2 + L(25, r.particulars) +
            R(15, inner + u' ') + R(12, r.drAmt.isZero() ? QString() : bookMoney(r.drAmt)) + u' ' +
            R(12, r.crAmt.isZero() ? QString() : bookMoney(r.crAmt)));
        if (!r.narration.isEmpty()) {
            // Breaks are removed first, since one inside a piece would upset the layout. A
            // narration of 100 characters then gives lines of 42, 42 and 16.
            const QString narration = RemoveLineBreaks(r.narration);
            for (qsizetype at = 0; at < narration.size(); at += 42)
                out(kSI + SpaceStr(23) + narration.mid(at, 42));
        }
        if (!r.chNo.isEmpty())
            out(kSI + SpaceStr(23) + r.chBank + QStringLiteral("  Ch.No ") + r.chNo);
        split_.after(r, number);
        totals_.add(r);
    }

    void footer(bool last) {
        carried();
        out(kDC2 + D(80));
        out(R(55, QStringLiteral("Page Total without opening balance :")) +
            R(13, bookMoney(totals_.debitsWithout)) + u' ' +
            R(13, bookMoney(totals_.creditsWithout)));
        out(R(55, QStringLiteral("Page Total with opening balance :")) +
            R(13, bookMoney(totals_.debitsWith)) + u' ' + R(13, bookMoney(totals_.creditsWith)));
        out(D(80));
        if (!last) return;
        out(kSI + kSO + R(40, QStringLiteral("Period Total:")) +
            R(13, bookMoney(totals_.debitsWithout)) + u' ' +
            R(13, bookMoney(totals_.creditsWithout)));
        out(kSI + kSO + R(40, QStringLiteral("Grand Total:")) +
            R(13, bookMoney(totals_.debitsWith)) + u' ' + R(13, bookMoney(totals_.creditsWith)));
    }

    const Session& s_;
    const BookPrintRequest& rq_;
    TextPrintFile& file_;
    BookPeriodSplit split_;
    LedgerTotals totals_;
};

// The returned writer refers to session, cnWork and request without copying them, so it may run
// only while they are alive. Only kind is copied.
RunTextWriter bookText(const Session& session, BookKind kind, const QSqlDatabase& cnWork,
                       const BookPrintRequest& request) {
    return [&session, kind, &cnWork, &request](TextPrintFile& file, WriteResult& st) {
        return kind == BookKind::Cash ? WriteCashBookText(session, cnWork, request, file, st)
                                      : WriteBankBookText(session, cnWork, request, file, st);
    };
}

}  // namespace

bool WriteCashBookText(const Session& session, const QSqlDatabase& cnWork,
                       const BookPrintRequest& request, TextPrintFile& file, WriteResult& st) {
    CashBookTextWriter writer(session, request, file);
    const int lastPage = LedgerRunPages(cnWork, request.runId);
    // With a later start page, split_ knows nothing of the rows skipped and begins with the first
    // ones printed. A start beyond the last page writes nothing and returns true; a failed read
    // returns false after earlier pages have been written.
    for (int p = qMax(1, request.startPage); p <= lastPage; ++p) {
        QList<LedgerRow> rows;
        if (!ReadLedgerRun(cnWork, request.runId, rows, st, p)) return false;
        writer.page(p, lastPage, rows);
    }
    return true;
}

bool WriteBankBookText(const Session& session, const QSqlDatabase& cnWork,
                       const BookPrintRequest& request, TextPrintFile& file, WriteResult& st) {
    LedgerPrintRequest rq = ledgerRequest(request);
    rq.title = QStringLiteral("  Bank Ledger of ");
    rq.countLines = false;
    return WriteLedgerText(session, cnWork, rq, file, st);
}

WriteResult PrintBookText(const Session& session, BookKind kind, const QSqlDatabase& cnWork,
                          const BookPrintRequest& request, TextPrinterPort& port) {
    return PrintRunText(session, kind == BookKind::Cash ? kCashBookTextFile : kBankBookTextFile,
                        bookText(session, kind, cnWork, request), port);
}

bool WriteBookFile(const Session& session, BookKind kind, const QSqlDatabase& cnWork,
                   const BookPrintRequest& request, const QString& fileName, WriteResult& st) {
    // A file gets the whole book even when a start page was chosen for printing. The copy has to
    // live until the write returns, because bookText refers to it.
    BookPrintRequest whole = request;
    whole.startPage = 1;
    return WriteRunTextFile(session, fileName, bookText(session, kind, cnWork, whole), st);
}

LedgerPrintRequest BookWindowRequest(BookKind kind, const BookPrintRequest& rq) {
    LedgerPrintRequest lr;
    lr.runId = rq.runId;
    lr.accountName = rq.accountName;
    lr.from = rq.from;
    lr.to = rq.to;
    lr.startPage = rq.startPage;
    lr.countLines = false;
    if (kind == BookKind::Cash) lr.split = rq.period;
    lr.layout = kind == BookKind::Bank ? WindowLayout::BankBook : WindowLayout::CashBook;
    lr.title = kind == BookKind::Bank           ? QStringLiteral("  Bank Ledger of ")
               : rq.period == BookPeriod::Daily ? QStringLiteral("  Daily Cash Ledger of ")
                                                : QStringLiteral("  Monthly Cash Ledger of ");
    return lr;
}

// --- the list window

QList<ListColumn> CashBookListColumns() {
    // CashBookListLines fills its cells in this order and the kCashBook column constants count by
    // it, so they must change together. The last three columns, of width 0, carry ids.
    return {{QStringLiteral("Date"), 1100, kAlignLeft},
            {QStringLiteral("DocNo"), 900, kAlignLeft},
            {QStringLiteral("Type"), 750, kAlignLeft},
            {QStringLiteral("Particulars"), 4300, kAlignLeft},
            {QStringLiteral("InnerCol"), 1300, kAlignRight},
            {QStringLiteral("DebitAmt"), 1300, kAlignRight},
            {QStringLiteral("Credit Amt"), 1300, kAlignRight},
            {QStringLiteral("TrnId"), 0, kAlignLeft},
            {QStringLiteral("DocId"), 0, kAlignLeft},
            {QStringLiteral("MdlId"), 0, kAlignLeft}};
}

QString CashBookListHeading(const QString& accountName, const QDate& from, const QDate& to) {
    return QStringLiteral("  Ledger of ") + accountName + QStringLiteral("  From : ") +
           from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  To : ") +
           to.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ");
}

namespace {

const QString kBookBlank = QStringLiteral(" ");

// Amounts show as stored: 1234.5 for 1234.50.
QString bookPlain(double value) {
    return QString::number(value, 'g', 15);
}
QString blankOr(Money m) {
    return m.isZero() ? kBookBlank : bookPlain(m.toDouble());
}

CashBookListLine bookBlankLine(const QString& first = kBookBlank) {
    CashBookListLine l;
    l.cells = QStringList(10, kBookBlank);
    l.cells[0] = first;
    return l;
}

// Adds the closing line alone, with debit and credit crossed as in the printed text. The opening
// line is left to the caller, because the end of the list has none.
void addSplit(QList<CashBookListLine>& out, const BookPeriodSplit& split) {
    const double dr = split.debitBalance(), cr = split.creditBalance();
    CashBookListLine cf = bookBlankLine();
    const QString text = cfText(split.balance(), false);
    cf.cells[3] = kClosingCF;
    cf.cells[5] = cr != 0.0 ? text : kBookBlank;
    cf.cells[6] = dr != 0.0 ? text : kBookBlank;
    cf.boldCells = {3, 5, 6};
    cf.redCredit = true;
    out.append(cf);
}

}  // namespace

// Rows are numbered through the whole list. Even without rows the result has a closing line and a
// total line.
QList<CashBookListLine> CashBookListLines(const QList<LedgerRow>& rows, BookPeriod period) {
    QList<CashBookListLine> out;
    BookPeriodSplit split(period);
    Money debits, credits;
    int number = 0;
    for (const LedgerRow& r : rows) {
        ++number;
        if (split.breaksBefore(r, number)) {
            addSplit(out, split);
            out.append(bookBlankLine());
            CashBookListLine bf = bookBlankLine(QString());
            const double dr = split.debitBalance(), cr = split.creditBalance();
            bf.cells[3] = kOpeningBF;
            bf.cells[5] = dr != 0.0 ? bookPlain(dr) + QStringLiteral(" Dr") : kBookBlank;
            bf.cells[6] = cr != 0.0 ? bookPlain(cr) + QStringLiteral(" Cr") : kBookBlank;
            bf.boldCells = {3, 5, 6};
            bf.redCredit = true;
            out.append(bf);
        }
        CashBookListLine l;
        const double inner = r.innerCol.toDouble();
        l.cells = {
            r.docDate.isValid() ? r.docDate.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            r.docNo,
            r.docType,
            r.particulars,
            r.innerCol.isZero() ? kBookBlank
                                : bookPlain(std::abs(inner)) +
                                      (inner < 0 ? QStringLiteral("Cr") : QStringLiteral("Dr")),
            blankOr(r.drAmt),
            blankOr(r.crAmt),
            QString::number(r.trnId),
            QString::number(r.docId),
            QString::number(r.mdlId)};
        // True for the first row only: no split can come before row 3, and the test stands ahead
        // of the append.
        if (out.isEmpty()) l.boldCells = {3, 4, 5, 6};
        out.append(l);
        if (!r.narration.isEmpty()) {
            CashBookListLine n = bookBlankLine();
            n.cells[3] = r.narration;
            out.append(n);
        }
        if (!r.chNo.isEmpty()) {
            CashBookListLine c = bookBlankLine();
            c.cells[3] = r.chBank + QStringLiteral("  Ch.No. ") + r.chNo;
            out.append(c);
        }
        // Opening rows stay out of the total, though after() below still sees them. An opening
        // debit of 500, a debit of 200 and a credit of 50 give a total line of 200 and 50.
        if (!r.isOpening()) {
            debits += r.drAmt;
            credits += r.crAmt;
        }
        split.after(r, number);
    }
    // No row follows the last period to cause a split, so its closing line is added here.
    addSplit(out, split);
    CashBookListLine total = bookBlankLine();
    total.cells[4] = QStringLiteral("Period Total");
    total.cells[5] = bookPlain(debits.toDouble());
    total.cells[6] = bookPlain(credits.toDouble());
    total.boldCells = {4, 5, 6};
    out.append(total);
    return out;
}

}  // namespace hal
