/*
 * Prints a saved voucher as text with printer control codes, on a wide form of 80 columns or a
 * narrow one of 50. A print function finds the kind's row in kKinds and runs one VoucherPrint,
 * which reads the header, turns the entries into finished body lines and writes them page by page.
 * Page length is kept by hand: fixed_ counts the lines a page needs around the body and body_
 * those in it, so the header and closing methods must write as many lines as are counted for them.
 * Totals run on over page breaks as carried and brought figures.
 */
#include "vouchers/voucher_text.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <memory>
#include <optional>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "printing/invoice_text.h"
#include "printing/printer_port.h"
#include "printing/text_columns.h"
#include "printing/text_primitives.h"
#include "printing/text_print_job.h"

namespace hal {
using namespace textcols;

namespace {

// One printable voucher type, separate from the vouchers::VoucherKind that the screens use.
// footer8 and footer5 are the exact number of lines closingBlock() writes for it on the wide and
// the narrow form, the last rule included. The narrow count is one higher because narrationLines()
// returns two lines there.
struct VoucherKind {
    int docId;
    const char* title;
    const char* file8;
    int footer8;
    const char* file5;
    int footer5;
};

// A footer can be checked by counting closingBlock(): a wide receipt writes 3 total lines, 2 of
// words, the narration's label and text, 1 cheque remark or blank, 2 blanks, the signature line
// and the rule, which makes 12. A line added or dropped there changes both numbers here, or the
// page loses its fixed length.
constexpr VoucherKind kKinds[] = {
    {kCashDepositVoucher, "CASH DEPOSIT", "RptCD.txt", 10, "RptCD5.txt", 11},
    {kReceiptVoucher, "RECEIPT VOUCHER", "RptRVVQ.txt", 12, "RptRVVQ5.txt", 13},
    {kPaymentVoucher, "PAYMENT VOUCHER", "RptPVVQ.txt", 12, "RptPVVQ5.txt", 13},
    {kJournalVoucher, "JOURNAL VOUCHER", "RptJVVQ.txt", 10, "RptJVVQ5.txt", 11},
    {kDebitNoteVoucher, "DEBIT NOTE", "RptDrNtVQ.txt", 13, "RptDrNtVQ5.txt", 14},
    {kCreditNoteVoucher, "CREDIT NOTE", "RptCrNtVQ.txt", 13, "RptCrNtVQ5.txt", 14},
};

// The pointer leads into the constant table, so a VoucherPrint may hold the row by reference. Null
// means the type has no text print; the callers then answer with an empty name or false and report
// nothing.
const VoucherKind* kindOf(int docId) {
    for (const VoucherKind& k : kKinds)
        if (k.docId == docId) return &k;
    return nullptr;
}

QString sp(int count) {
    return SpaceStr(count);
}
QString amount(Money m) {
    return FormatAmount(m.toDouble(), 2);
}
// A count as its plain number text: 5, 2.5; empty when 0.
QString countText(double n) {
    return n == 0 ? QString() : QString::number(n, 'g', 15);
}

// How the carried and brought figures of a page break are laid out.
enum class Columns { Single, Journal, TwoColumns };

// The voucher's File1 row, filled by readVoucher(). actEffect is the header account's side as
// text, "1" for debit and "2" for credit; drawnBank is an account id whose name is looked up when
// it is printed.
struct VoucherHeader {
    QString number, date;
    long long actId = 0, grpId = 0, drawnBank = 0;
    QString actEffect;
    Money docAmt;
    QString narration;  // as stored
    QString chqNo, chqDate;
};

// One printed line, control codes included. The amounts sit on an entry's first line; the
// continuation lines of a long name add nothing, so a page break between them leaves the carried
// totals right. The Single layout uses run, the other two debit and credit.
struct BodyLine {
    QString text;
    Money run, debit, credit;  // what the line adds to the totals
};

// Prints one voucher once: the totals start at zero and are not reset, so an object must not be
// run a second time. The session, kind, result and port are held by reference and must outlive it.
class VoucherPrint {
  public:
    VoucherPrint(Session& s, long long file1Id, const VoucherKind& kind, bool wide, bool twoColumns,
                 WriteResult& st, TextPrinterPort& port)
        : s_(s),
          spId_(file1Id),
          kind_(kind),
          wide_(wide),
          twoColumns_(twoColumns),
          st_(st),
          port_(port) {}
    bool run();

  private:
    int docId() const { return kind_.docId; }
    int headerWidth() const { return wide_ ? 80 : 50; }
    int footer() const { return wide_ ? kind_.footer8 : kind_.footer5; }
    // bodyLines() and figuresLine() both ask here, so the entries and the carried figures of a
    // page break share one layout.
    Columns columns() const {
        if (docId() == kJournalVoucher) return Columns::Journal;
        return twoColumns_ ? Columns::TwoColumns : Columns::Single;
    }
    // A line that the narrow form prints condensed.
    QString c(const QString& text) const { return wide_ ? text : kSI + text; }
    // Usable only after run() has created job_ and its begin() has succeeded.
    void out(const QString& text = QString()) { job_->file().writeLine(text); }
    void blanks(int count) { job_->file().writeBlankLines(count); }

    bool readVoucher();
    QString accountName(const QVariant& actId) const;
    QList<BodyLine> bodyLines() const;
    QString entryName(int n, const QString& name, int width, const QString& figures) const;

    QString centred(const QString& text) const;
    void firstHeader();
    void continuationHeader();
    QString numberLine() const;
    int kindHeader();
    void headings();
    QString figuresLine(const QString& label) const;
    void pageBreak();
    void closingBlock();
    QStringList narrationLines() const;
    QString pageMark() const;

    Session& s_;
    long long spId_;  // the voucher to print (File1Id)
    const VoucherKind& kind_;
    bool wide_;
    bool twoColumns_;
    WriteResult& st_;  // what the print tells, in order
    TextPrinterPort& port_;
    std::unique_ptr<TextPrintJob> job_;
    VoucherHeader v_;
    QList<QSqlRecord> notes_;  // a cash deposit's denominations
    int page_ = 0;
    // Lines of the current page that the body cannot use: margins, footer, page header, kind
    // header and headings. Counted afresh at each page break.
    int fixed_ = 0;
    // Body lines written on the current page; after a break the brought-forward line counts as the
    // first.
    int body_ = 0;
    // Sums of the lines written so far, kept across pages.
    Money run_, debit_, credit_;
};

// Names are read through cnMst while vouchers come through cnDat, so a name takes a query of its
// own instead of a join.
QString VoucherPrint::accountName(const QVariant& actId) const {
    return GetSqlTextNoted(s_.cnMst, QStringLiteral("Select ActName from ActMst where ActId = ?"),
                           {actId}, st_);
}

bool VoucherPrint::readVoucher() {
    // The values are taken by position below, so the select list and the indexes 0 to 10 must
    // change together.
    std::optional<QSqlRecord> r = FirstRecord(
        s_.cnDat,
        QStringLiteral("Select DocPref, DocNo, DocDate, ActId, GrpId, ActEffect, DocAmt, DocRmk, "
                       "ChqNo, ChqDate, DrawnBank from File1 where File1Id = ?"),
        {spId_});
    if (!r) return false;
    // Prefix and number are joined without a space: PV and 1 print as PV1.
    v_.number = ZTISNullStr(r->value(0)) + ZTISNullStr(r->value(1));
    v_.date = PrintDate(r->value(2), QStringLiteral("dd/MM/yyyy"));
    v_.actId = r->value(3).toLongLong();
    v_.grpId = r->value(4).toLongLong();
    v_.actEffect = ZTISNullStr(r->value(5));
    v_.docAmt = Money::fromVariant(r->value(6));
    v_.narration = ZTISNullStr(r->value(7));
    v_.chqNo = ZTISNullStr(r->value(8));
    v_.chqDate = PrintDate(r->value(9), QStringLiteral("dd/MM/yyyy"));
    v_.drawnBank = r->value(10).toLongLong();
    if (docId() != kCashDepositVoucher) return true;
    // Highest face value first, coins ("-1") last.
    QSqlQuery q = runQuery(s_.cnDat,
                           QStringLiteral("Select Note, Nos from File4 where File1Id = ? order by "
                                          "CAST(Note AS REAL) Desc, File4Id"),
                           {spId_});
    while (q.isActive() && q.next()) notes_.append(q.record());
    // The body of a cash deposit is its denominations, so a deposit with none is treated like a
    // voucher that was not found and nothing is printed.
    return !notes_.isEmpty();
}

QString VoucherPrint::entryName(int n, const QString& name, int width,
                                const QString& figures) const {
    // The journal starts 3 columns further left, which leaves room for its two amount columns.
    // headings() uses the same indents and name widths, so the two must change together.
    const int indent = docId() == kJournalVoucher ? 7 : 10;
    return c(sp(indent) + FL(3, QString::number(n)) + L(width, name.left(width)) + figures);
}

QList<BodyLine> VoucherPrint::bodyLines() const {
    QList<BodyLine> lines;
    // Splits what is left of a name after its first line into pieces of the given width; an empty
    // rest adds no line. On a voucher with one amount column a name of 100 characters prints as
    // 47, 47 and 6.
    auto continuations = [&](const QString& rest, int width) {
        for (int i = 0; i < rest.size(); i += width)
            lines.append({c(sp(13) + L(width, rest.mid(i, width))), {}, {}, {}});
    };
    if (docId() == kCashDepositVoucher) {
        for (const QSqlRecord& r : notes_) {
            const QString note = ZTISNullStr(r.value(0));
            const double nos = ZTISNullNum(r.value(1));
            // Nos is a count of notes except on the coins row, where it is the amount itself: 4 of
            // the note 500 give 2000, while -1 with 37 gives 37.
            const bool coins = note.trimmed() == QStringLiteral("-1");
            const Money amt = coins ? Money::fromDouble(nos)
                                    : Money::fromDouble(ZTISNullNum(note.trimmed()) * nos);
            lines.append({c(sp(20) + R(15, coins ? QStringLiteral("Coins") : note) +
                            QStringLiteral("    X") + R(15, coins ? QString() : countText(nos)) +
                            QStringLiteral("    =") + F(15, amount(amt))),
                          amt,
                          {},
                          {}});
        }
        return lines;
    }
    // The two-column form shortens the name so that both forms end at the same column: 40 + 11 +
    // 11 equals 47 + 15. Its continuation lines carry no amounts and can use the full 47.
    const int nameWidth = docId() == kJournalVoucher ? 35 : (twoColumns_ ? 40 : 47);
    const int restWidth = docId() == kJournalVoucher ? 35 : 47;
    int n = 0;
    if (docId() == kJournalVoucher) {
        // The header account is the journal's first entry.
        const QString name = accountName(v_.actId);
        // Only "1" makes the header account a debit, whereas an entry from File2 below is a credit
        // only on "2" and a debit otherwise.
        const bool debit = v_.actEffect == QStringLiteral("1");
        lines.append({entryName(++n, name, nameWidth,
                                (debit ? QString() : sp(15)) + F(15, amount(v_.docAmt))),
                      {},
                      debit ? v_.docAmt : Money(),
                      debit ? Money() : v_.docAmt});
        continuations(name.mid(nameWidth), restWidth);
    }
    QSqlQuery q =
        runQuery(s_.cnDat,
                 QStringLiteral(
                     "Select ActId, ActEffect, Amt from File2 where File1Id = ? order by File2Id"),
                 {spId_});
    while (q.isActive() && q.next()) {
        const QString name = accountName(q.value(0));
        const bool credit = ZTISNullStr(q.value(1)) == QStringLiteral("2");
        const Money amt = Money::fromVariant(q.value(2));
        switch (columns()) {
            case Columns::Journal:
                lines.append({entryName(++n, name, nameWidth,
                                        (credit ? sp(15) : QString()) + F(15, amount(amt))),
                              {},
                              credit ? Money() : amt,
                              credit ? amt : Money()});
                break;
            case Columns::TwoColumns: {
                // A line that is not credited is debited.
                const Money dr = credit ? Money() : amt;
                const Money cr = credit ? amt : Money();
                lines.append(
                    {entryName(++n, name, nameWidth, F(11, amount(dr)) + F(11, amount(cr))),
                     {},
                     dr,
                     cr});
                break;
            }
            // With one amount column the entry's side is not looked at; its amount adds to run
            // either way.
            case Columns::Single:
                lines.append({entryName(++n, name, nameWidth, F(15, amount(amt))), amt, {}, {}});
                break;
        }
        continuations(name.mid(nameWidth), restWidth);
    }
    return lines;
}

bool VoucherPrint::run() {
    job_ = std::make_unique<TextPrintJob>(
        s_, kind_.docId, layouts::voucher(QString::fromLatin1(wide_ ? kind_.file8 : kind_.file5)),
        port_, st_);
    // A kind without margins is told so before the voucher is looked for,
    // whether or not the voucher is there.
    if (!job_->readMargins()) return false;
    // Read before begin(), so that no print file is started for a voucher that is not there.
    if (!readVoucher()) return false;
    if (!job_->begin()) {
        // The print file could not be made.
        st_.fail(UserMessage{QStringLiteral("(Printing) ") + job_->errorString(), kTitleInformation,
                             MsgIcon::Information});
        return false;
    }
    // The lines are all built before the first is written, because the page loop must know whether
    // another one follows.
    const QList<BodyLine> lines = bodyLines();
    // A negative margin counts as none; otherwise it would lower fixed_ and promise the body lines
    // the page does not have.
    const int top = std::max(job_->topMargin(), 0);
    const int bottom = std::max(job_->bottomMargin(), 0);
    fixed_ = top + bottom;
    blanks(top);
    page_ = 1;
    fixed_ += footer();
    firstHeader();
    fixed_ += 7;
    // kindHeader() writes its lines and returns their number in one call. A wide payment voucher
    // without margins comes to 12 for the footer, 7 for the first header, 2 here and 3 for the
    // headings, so 24 fixed lines.
    fixed_ += kindHeader();
    headings();
    fixed_ += 3;
    for (int i = 0; i < lines.size(); ++i) {
        out(lines[i].text);
        ++body_;
        run_ += lines[i].run;
        debit_ += lines[i].debit;
        credit_ += lines[i].credit;
        // Breaks only when another line follows, so a body that just fills the page keeps the
        // closing block on it. With room for 20 lines, 20 stay on one page and 21 break after the
        // twentieth.
        if (body_ >= kVoucherPageLines - fixed_ && i + 1 < lines.size()) pageBreak();
    }
    // Fills the unused body space so that the closing block ends at the foot of the page; a full
    // page needs 0 blanks.
    blanks(kVoucherPageLines - fixed_ - body_);
    closingBlock();
    blanks(bottom);
    if (!job_->finish()) {
        st_.fail(DeliveryFailureMessage(job_->errorNumber(), job_->errorString()));
        return false;
    }
    return true;
}

// Double-width condensed characters take 6/5 of a column each.
QString VoucherPrint::centred(const QString& text) const {
    // A title of 20 characters takes 24 columns, so it is indented by (80 - 24) / 2 = 28 on the
    // wide form and by 13 on the narrow one. A text wider than the form gets no indent.
    const int w = int(std::nearbyint(text.size() * 6.0 / 5.0));
    const int s = std::max((headerWidth() - w) / 2, 0);
    return kDC2 + sp(s) + kSO + kSI + text + kDC2;
}

QString VoucherPrint::numberLine() const {
    return QStringLiteral("     No.:    ") + FL(15, v_.number) +
           R(wide_ ? 50 : 20, QStringLiteral(" Date: ") + v_.date);
}

void VoucherPrint::firstHeader() {
    const Session& s = s_;
    out(centred(s.strCompName));
    out(kDC2 + C(headerWidth(), s.strCompAdd1 + u' ' + s.strCompAdd2));
    out(C(headerWidth(), s.strCompCity + u'-' + s.strCompPin + QStringLiteral(", ") +
                             s.strCompState + QStringLiteral(", ") + s.strCompCountry +
                             QStringLiteral(". Phone: ") + s.strCompPhone + QStringLiteral(", ") +
                             s.strCompPhone2));
    out();
    out(centred(QString::fromLatin1(kind_.title)));
    out(kDC2 + D(headerWidth()));
    out(numberLine());
}

// The shorter header of later pages, without the address. It writes exactly 5 lines, the number
// pageBreak() adds to fixed_.
void VoucherPrint::continuationHeader() {
    out(centred(s_.strCompName));
    out();
    out(centred(QString::fromLatin1(kind_.title)));
    out(kDC2 + D(headerWidth()));
    out(numberLine());
}

// The lines between the header and the column headings; their count.
int VoucherPrint::kindHeader() {
    const QString name = accountName(v_.actId);
    // The group is looked up for the wide form only; on the narrow one this stays false and the
    // cheque line is printed even for a cash account.
    const bool cashGroup =
        wide_ &&
        GetSqlTextNoted(s_.cnMst,
                        QStringLiteral("Select ActGrpType from ActGrpMst where ActGrpId = ?"),
                        {v_.grpId}, st_) == QStringLiteral("CASH");
    // Without a cheque number the date is left blank, even if one is stored.
    const QString dated =
        QStringLiteral("Dated: ") + (v_.chqNo.isEmpty() ? QStringLiteral(" ") : v_.chqDate);
    // The two-column variant shows the header account's side and amount.
    auto accountLine = [&](const QString& text, const QString& separator) {
        if (!twoColumns_) return c(text);
        const QString side = v_.actEffect == QStringLiteral("1")   ? QStringLiteral("Debit Amount")
                             : v_.actEffect == QStringLiteral("2") ? QStringLiteral("Credit Amount")
                                                                   : QString();
        return c(L(50, text) + u' ' + F(20, side + separator + amount(v_.docAmt)));
    };
    // Each case returns the number of lines it has written, so a line added here needs a higher
    // return value. The journal writes none because its header account is printed as the first
    // entry.
    switch (docId()) {
        case kCashDepositVoucher:
            out(c(QStringLiteral("     Bank Name: ") + name));
            out(c(QStringLiteral("     Account Name: ") + L(45, s_.strCompName) +
                  QStringLiteral(" No.")));
            return 2;  // and its column headings
        case kReceiptVoucher:
            out(accountLine(QStringLiteral("  Received By Account: ") + name,
                            QStringLiteral(" :")));
            if (cashGroup) {
                out();
                out(QStringLiteral("  Narration: ") + v_.narration);
                return 3;
            }
            out(c(QStringLiteral("  Ch.No.: ") + FL(13, v_.chqNo) + R(18, dated) +
                  QStringLiteral(" Drawn On Bank: ") + accountName(v_.drawnBank)));
            return 2;
        case kPaymentVoucher:
            out(accountLine(QStringLiteral("     Paid By Account: ") + name, QStringLiteral(": ")));
            // Both branches write one line, so the count of 2 holds for cash and bank alike.
            if (cashGroup)
                out();
            else
                out(c(QStringLiteral("     Ch.No.: ") + FL(15, v_.chqNo) + R(50, dated)));
            return 2;
        case kDebitNoteVoucher:
        case kCreditNoteVoucher:
            out(c(QStringLiteral("     To : ") + name));
            out();
            out(c(
                docId() == kDebitNoteVoucher
                    ? QStringLiteral("     Your Account has been debited as follows for the reason")
                    : QStringLiteral(
                          "     Your Account has been credited as follows for the reason")));
            out(c(QStringLiteral("     mentioned in narration")));
            return 4;
        default:
            return 0;
    }
}

// Writes exactly 3 lines for each kind; run() and pageBreak() both add that number to fixed_.
void VoucherPrint::headings() {
    const QString rule = c(sp(5) + D(72));
    out(rule);
    switch (docId()) {
        case kCashDepositVoucher:
            out(c(sp(20) + QStringLiteral("           Note") + QStringLiteral("    X") +
                  QStringLiteral("           Nos.") + QStringLiteral("    =") +
                  QStringLiteral("         Amount")));
            break;
        case kJournalVoucher:
            out(c(sp(7) + QStringLiteral("Sr ") + L(35, QStringLiteral("Account Name")) +
                  R(15, QStringLiteral("Debit Amount")) + R(15, QStringLiteral("Credit Amount"))));
            break;
        default: {
            const QString left = docId() == kReceiptVoucher
                                     ? QStringLiteral("Received From Account")
                                 : docId() == kPaymentVoucher ? QStringLiteral("Paid To")
                                                              : QStringLiteral("Account Name");
            if (twoColumns_) {
                out(c(sp(10) + QStringLiteral("Sr ") + L(40, left) +
                      R(11, QStringLiteral("Debit Amt")) + R(11, QStringLiteral("Credit Amt"))));
                break;
            }
            // The heading names the side opposite to the header account: a receipt and a debit
            // note debit that account, so their entries stand under credit. It follows the kind of
            // voucher, not the stored ActEffect.
            const bool creditHeading = docId() == kReceiptVoucher || docId() == kDebitNoteVoucher;
            out(c(sp(10) + QStringLiteral("Sr ") + L(47, left) +
                  R(15, creditHeading ? QStringLiteral("Credit Amount")
                                      : QStringLiteral("Debit Amount"))));
            break;
        }
    }
    out(rule);
}

// The carried-forward or brought-forward line of the totals so far.
QString VoucherPrint::figuresLine(const QString& label) const {
    // Indent and label width add up to the space that an entry's number and name take, 10 + 35 for
    // the journal and 13 + 40 or 13 + 47 for the others, so the figures fall under the amount
    // columns.
    switch (columns()) {
        case Columns::Journal:
            return c(sp(10) + R(35, label) + F(15, amount(debit_)) + F(15, amount(credit_)));
        case Columns::TwoColumns:
            return c(sp(13) + R(40, label) + F(11, amount(debit_)) + F(11, amount(credit_)));
        case Columns::Single:
            break;
    }
    return c(sp(13) + R(47, label) + F(15, amount(run_)));
}

// Closes a full page and opens the next, counting fixed_ for the new page as it goes. The
// carried-forward block takes the space the closing block would have had, so the old page keeps
// its length. The totals are left as they are.
void VoucherPrint::pageBreak() {
    fixed_ = 0;
    body_ = 0;
    out();
    out(figuresLine(QStringLiteral("C/F  ")));
    out(D(80));
    // Three lines stand above and the page number follows, so these blanks complete the footer:
    // for 12 lines it is 3 + 8 + 1.
    blanks(footer() - 4);
    out(c(sp(65) + QStringLiteral("Page No ") + QString::number(page_)));
    fixed_ += footer();
    blanks(job_->bottomMargin());
    fixed_ += std::max(job_->bottomMargin(), 0);
    // Raised only after the number of the finished page has been printed.
    ++page_;
    blanks(job_->topMargin());
    fixed_ += std::max(job_->topMargin(), 0);
    continuationHeader();
    fixed_ += 5;
    headings();
    fixed_ += 3;
    // This line takes a body row, so body_ starts at 1 and the page has room for one line fewer.
    out(figuresLine(QStringLiteral("B/F  ")));
    body_ = 1;
}

// A voucher of one page carries no number. On a longer one this marks the last page, as
// pageBreak() has numbered those before it.
QString VoucherPrint::pageMark() const {
    return page_ > 1 ? QStringLiteral("Page No ") + QString::number(page_) : QString();
}

QStringList VoucherPrint::narrationLines() const {
    // A line break left in the text would print more lines than the footer counts.
    const QString text = RemoveLineBreaks(v_.narration);
    // The number of lines is fixed, one on the wide form and two on the narrow, even for an empty
    // narration. Of 100 characters the wide form prints the first 68, the narrow one 68 and then
    // 32.
    if (wide_) return {sp(10) + text.left(68)};
    return {kSI + sp(10) + text.left(68), kSI + sp(10) + text.mid(68, 68)};
}

void VoucherPrint::closingBlock() {
    // The header's DocAmt, not a sum of the entries. The sums built up line by line appear only in
    // the two-column totals and in the carried and brought figures.
    const QString total = amount(v_.docAmt);
    const QString words =
        AmountInWords(v_.docAmt.toDouble(), kWordsIndian) + QStringLiteral(" Only");
    // Lines that open with DC2 on the wide form open with SI on the narrow one.
    const QString pitch = wide_ ? kDC2 : kSI;
    auto narration = [&] {
        for (const QString& l : narrationLines()) out(l);
    };
    auto totalLines = [&] {
        out(c(sp(5) + D(72)));
        if (twoColumns_)
            out(c(sp(13) + L(40, QStringLiteral("Total:")) + F(11, amount(debit_)) +
                  F(11, amount(credit_))));
        else
            out(c(F(75, QStringLiteral("Total: ") + total)));
        out(c(sp(55) + D(22)));
    };
    auto wordLines = [&] {
        // Two lines whatever the length, as the footer expects: 75 characters split into 60 and
        // 15, and what goes beyond 120 is cut.
        out(pitch + QStringLiteral("     In Words: ") + words.left(60));
        out(c(sp(15) + words.mid(60, 60)));
    };
    switch (docId()) {
        case kCashDepositVoucher:
            totalLines();
            wordLines();
            out();
            out(c(QStringLiteral("     Narration:")));
            narration();
            out(c(sp(wide_ ? 50 : 55) + QStringLiteral("Signature")));
            break;
        case kReceiptVoucher:
        case kPaymentVoucher:
            totalLines();
            wordLines();
            out(c(QStringLiteral("     Narration: ")));
            narration();
            // The other branch writes a blank line, so the block has the same length with and
            // without the remark.
            if (docId() == kReceiptVoucher && !v_.chqNo.isEmpty())
                out(c(QStringLiteral("     Subject to realisation of cheque")));
            else
                out();
            blanks(2);
            if (docId() == kReceiptVoucher)
                out(c(QStringLiteral("     Authorised Signatory") + sp(40) + pageMark()));
            else
                out(c(QStringLiteral(
                          "     Prepared By    Checked By    Authorised By    Received By") +
                      sp(5) + pageMark()));
            break;
        case kJournalVoucher:
            out(c(sp(5) + D(72)));
            out(c(F(60, QStringLiteral("Total: ") + total) + F(15, total)));
            out(c(sp(38) + D(39)));
            out(pitch + QStringLiteral("     Narration: "));
            narration();
            blanks(3);
            out(c(QStringLiteral("     Prepared By          Checked By          Authorised By ") +
                  sp(5) + pageMark()));
            break;
        case kDebitNoteVoucher:
        case kCreditNoteVoucher:
            totalLines();
            out(pitch + QStringLiteral("     Narration: "));
            narration();
            out();
            out(c(QStringLiteral("     Please note of this & make appropriate entry into your")));
            out(c(QStringLiteral("     books of account.")));
            blanks(3);
            if (docId() == kDebitNoteVoucher)
                out(c(QStringLiteral("     For, ") + s_.strCompName));
            else
                out(c(QStringLiteral("     For, ") + L(55, s_.strCompName) + pageMark()));
            break;
        default:
            break;
    }
    // The last footer line of each kind. On the narrow form DC2 first ends the condensed print
    // that the lines above switched on.
    out(wide_ ? D(80) : kDC2 + D(50));
}

}  // namespace

QString voucherPrintFile8X6(int docId) {
    const VoucherKind* k = kindOf(docId);
    return k ? QString::fromLatin1(k->file8) : QString();
}

QString voucherPrintFile5X6(int docId) {
    const VoucherKind* k = kindOf(docId);
    return k ? QString::fromLatin1(k->file5) : QString();
}

bool PrintVoucher8X6(Session& s, long long file1Id, int docId, WriteResult& st,
                     TextPrinterPort& port) {
    const VoucherKind* k = kindOf(docId);
    if (!k) return false;
    // The wide form has no two-column variant; there only the journal shows debit and credit side
    // by side.
    return VoucherPrint(s, file1Id, *k, true, false, st, port).run();
}

bool PrintVoucher5X6(Session& s, long long file1Id, int docId, int intVchrDecide, WriteResult& st,
                     TextPrinterPort& port) {
    const VoucherKind* k = kindOf(docId);
    if (!k) return false;
    // The two-column choice counts for receipts and payments only, the kinds for which
    // kindHeader() prints the header account's side and amount. For the others it is ignored.
    const bool twoColumns = intVchrDecide == kVoucherTwoColumns &&
                            (k->docId == kReceiptVoucher || k->docId == kPaymentVoucher);
    return VoucherPrint(s, file1Id, *k, false, twoColumns, st, port).run();
}

}  // namespace hal
