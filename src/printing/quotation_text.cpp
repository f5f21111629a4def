/*
 * Prints one stored document (quotation, memo, sales return or challan) as plain text on a 36-line
 * sheet, in a wide and a narrow format. The two functions at the end pick the stationery and hand
 * over to a one-shot object: it begins the print job, reads the document and its lines, then
 * writes header, item lines, page changes and footer in that order. The header, page change and
 * footer are chosen once from the document kind. The upper and lower parts are built as lists of
 * lines, because their sizes decide how many item lines fit on a page. Running totals feed the
 * carried-forward lines and the footer.
 */
#include "printing/quotation_text.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "printing/invoice_text.h"
#include "printing/print_settings.h"
#include "printing/printer_port.h"
#include "printing/text_columns.h"
#include "printing/text_primitives.h"
#include "printing/text_print_job.h"

namespace hal {
using namespace textcols;

namespace {

// Counts the margins too. A wide quotation with no margins has 8 header lines and 7 footer lines,
// which leaves 36 - 8 - 7 = 21 body lines.
constexpr int kQuotationPageLines = 36;

QString figure(double v) {
    return FormatAmount(v, 0);
}
// Goes through double so that amounts are formatted by the same call as quantities and rates.
QString figure(Money m) {
    return FormatAmount(m.toDouble(), 0);
}

// One item as it is printed. The amount is already net of the line's own discount, and the unit
// stays empty on the narrow sheet, which has no column for it.
struct QuotationLine {
    QString name;
    double qty = 0;
    double rate = 0;
    Money amount;
    QString unit;
};

// The two stationery sizes differ in widths and in a few lines.
struct Stationery {
    // PrintBill6X6 and PrintBill8X6 fill this struct by position, so a member added or moved here
    // has to be added or moved in both of them.
    bool wide;      // 8x6
    int width;      // W: the printable columns of a normal-pitch line
    int rule;       // the rule's length
    // Names are cut into pieces of this length, while run() writes the pieces into fields of a
    // literal 35 (wide) or 43 (narrow). The two must agree.
    int nameWidth;  // the product name column
    TextLayout layout;
};

// The parts a kind prints: the header of the first page, the change of
// page (the lower part of a full page and the upper part of the next one)
// and the footer of the last page.
enum class SheetHeader { Quotation, Memo, CashCreditMemo, Challan };
// None means the document never changes page: the body runs on as one sheet, and neither the lower
// nor the upper part is written.
enum class SheetBreak { Quotation, Memo, CashCreditMemo, Challan, None };
enum class SheetFooter { Quotation, Invoice, InvoiceInterest };

// The three parts are chosen separately because some kinds mix them, such as a return that opens
// with the quotation's header and ends with the invoice's footer.
struct SheetKind {
    SheetHeader header;
    SheetBreak pageBreak;
    SheetFooter footer;
};

// Picks the parts from the kind. The interest form needs the wide sheet as well as its layout
// number, so on the narrow sheet the layout makes no difference. Kinds not listed print as a
// quotation.
SheetKind sheetKindOf(int docId, bool wide, int layout) {
    const bool interest = wide && layout == kBill8X6MemoWithInterest;
    switch (docId) {
        case kBillKindMemo:
            if (interest)
                return {SheetHeader::CashCreditMemo, SheetBreak::CashCreditMemo,
                        SheetFooter::InvoiceInterest};
            return {SheetHeader::Memo, SheetBreak::Memo, SheetFooter::Invoice};
        case kBillKindSalesReturn:
            // A return opens under the quotation header, with the title readDocument() sets, but
            // its further pages use a memo header. With interest that header has 9 lines instead
            // of 8, so the room for items changes after the first page.
            if (interest)
                return {SheetHeader::Quotation, SheetBreak::CashCreditMemo,
                        SheetFooter::InvoiceInterest};
            return {SheetHeader::Quotation, SheetBreak::Memo, SheetFooter::Invoice};
        case kBillKindChallan:
            return {SheetHeader::Challan, SheetBreak::Challan, SheetFooter::Quotation};
        // Shares the challan's header but has no page change, and its footer lacks the destination
        // line, which quotationFooter() adds for kBillKindChallan alone.
        case kBillKindOtherChallan:
            return {SheetHeader::Challan, SheetBreak::None, SheetFooter::Quotation};
        default:
            return {SheetHeader::Quotation, SheetBreak::Quotation, SheetFooter::Quotation};
    }
}

// Prints one document once: the running totals and the page counters start at zero and are not
// reset, so a second print needs a new object.
class BillSheetPrint {
  public:
    BillSheetPrint(Session& s, long long spId, int docId, Stationery st, int layout,
                   TextPrinterPort& port)
        : s_(s),
          spId_(spId),
          docId_(docId),
          st_(std::move(st)),
          kind_(sheetKindOf(docId, st_.wide, layout)),
          port_(port) {}
    WriteResult run();

  private:
    void out(const QString& text = QString()) { job_->file().writeLine(text); }
    // An empty list writes nothing, whereas the other form called without an argument writes one
    // blank line.
    void out(const QStringList& lines) {
        for (const QString& l : lines) out(l);
    }
    void readDocument();
    QStringList firstHeader() const;
    QStringList quotationHeader() const;
    QStringList memoHeader(bool pageBreak) const;
    QStringList cashCreditMemoHeader() const;
    QStringList challanHeader(bool pageBreak) const;
    QStringList upperPart() const;
    QStringList lowerPart() const;
    QStringList footer() const;
    QStringList quotationFooter() const;
    QStringList invoiceFooter() const;
    QStringList interestFooter() const;
    QStringList continuationHeader() const;
    QString companyLine() const;
    QString columnsLine(bool upperCaseUnit) const;
    QString cityPhonesLine() const;
    QString memoNumberLine() const;
    QString memoPartyLine() const;
    QString freightLine() const;
    QString discountLabel() const;
    QString pageMark(int width) const;
    QString amountWords() const;
    QStringList wordLines(const QString& lead) const;
    void bodyLine(const QString& text, bool more);
    // Measures real footer and lower-part lists instead of keeping constants, so a line added to
    // either is taken into account by itself.
    int bodyArea(int upperLines) const;
    QString figuresLine(const QString& label, double qty, Money amount) const;
    bool isMemo() const { return docId_ == kBillKindMemo; }

    Session& s_;
    long long spId_;  // the document to print
    int docId_;       // its kind
    Stationery st_;
    // Must stay declared after st_: members are initialised in declaration order, and the
    // constructor works this one out from st_.wide.
    SheetKind kind_;
    WriteResult told_;  // what the print told on its way, and how it stopped
    TextPrinterPort& port_;
    // Created in run(), so out() may not be called earlier. It is declared after told_ and port_,
    // which are handed to it, and is therefore destroyed before told_.
    std::unique_ptr<TextPrintJob> job_;
    QString title_, number_, date_, party_;
    QString dcNo_, dcDate_, poNo_, poDate_, destination_, dispatchThrough_, dueDays_;
    QList<QuotationLine> lines_;
    // The quotation's discount counts the lines' discounts too; the memo's
    // is the document's own.
    Money adjustment_, discount_, headerDiscount_;
    // Kept apart for the interest footer, which lists tax and other charges one by one. The sums
    // themselves are already inside adjustment_, except the freight.
    Money salesTax_, addOther_, lessOther_, freight_;
    bool freightCharged_ = false;
    // Body lines the current page can hold, set anew by bodyArea() after each page change.
    int bodyLines_ = 0;  // B
    int page_ = 0;
    // Body lines already written on the current page, the brought-forward line included.
    int onPage_ = 0;
    // Quantity and amount of the items begun so far. Both the C/F and B/F lines and the footer
    // read them, so the footer shows the final totals only after the last item.
    double runQty_ = 0;
    Money runAmount_;
};

// The order is fixed: the job must have begun before anything is written, the document must be
// read before the header is built, and the body room can be worked out only once the header's size
// is known.
WriteResult BillSheetPrint::run() {
    job_ = std::make_unique<TextPrintJob>(s_, docId_, st_.layout, port_, told_);
    if (!job_->begin()) {
        // Missing margins have already failed told_ with their own message.
        told_.fail(UserMessage{
            QStringLiteral("Following internal error has occured\r\r") + job_->errorString(),
            QStringLiteral("Internal error occured"), MsgIcon::Exclamation});
        return told_;
    }
    // Nothing here stops the print: when the document's record is not found, the sheet still comes
    // out with its head fields empty.
    readDocument();

    job_->file().writeBlankLines(job_->topMargin());
    const QStringList header = firstHeader();
    out(header);
    page_ = 1;
    onPage_ = 0;
    bodyLines_ = bodyArea(int(header.size()));
    int serial = 0;
    for (int i = 0; i < lines_.size(); ++i) {
        const QuotationLine& l = lines_[i];
        const bool lastItem = i + 1 == lines_.size();
        // What does not fit the name column goes on lines of its own. On the wide sheet a name of
        // 80 characters takes three body lines, of 35, 35 and 10 characters.
        QString rest = l.name.mid(st_.nameWidth);
        ++serial;
        // Added before the line is written, because bodyLine() may change the page at once and its
        // C/F line has to include this item, even when the break falls inside the item's name.
        runQty_ += l.qty;
        runAmount_ += l.amount;
        const QString name = l.name.left(st_.nameWidth);
        const QString first = st_.wide
                                  ? u' ' + F(3, QString::number(serial)) + u' ' + L(35, name) +
                                        u' ' + F(6, figure(l.qty)) + u' ' + L(5, l.unit) + u' ' +
                                        F(10, figure(l.rate)) + u' ' + F(12, figure(l.amount))
                                  : kSI + QStringLiteral("  ") + F(3, QString::number(serial)) +
                                        u' ' + L(43, name) + u' ' + F(8, figure(l.qty)) + u' ' +
                                        F(11, figure(l.rate)) + u' ' + F(12, figure(l.amount));
        // The flag tells whether another body line follows, either the rest of this name or the
        // next item. It is false just for the very last line, so a page filled exactly by it goes
        // straight on to the footer.
        bodyLine(first, !rest.isEmpty() || !lastItem);
        while (!rest.isEmpty()) {
            const QString part = rest.left(st_.nameWidth);
            rest = rest.mid(st_.nameWidth);
            // The indent skips the serial number: 1 + 3 + 1 columns on the wide sheet, 2 + 3 + 1
            // on the narrow one, so the name goes on under its first piece.
            bodyLine(st_.wide ? SpaceStr(5) + L(35, part) : kSI + SpaceStr(6) + L(43, part),
                     !rest.isEmpty() || !lastItem);
        }
    }
    // Fills the unused body so that the footer stands at the foot of the page. With 21 body lines
    // and 5 written, 16 blank ones follow.
    if (bodyLines_ - onPage_ > 0) job_->file().writeBlankLines(bodyLines_ - onPage_);
    // Built after the loop, when the running totals cover the whole document and page_ is the last
    // page.
    const QStringList last = footer();
    // A footer shorter than the change of page keeps the page at its length.
    if (kind_.pageBreak != SheetBreak::None)
        job_->file().writeBlankLines(int(lowerPart().size() - last.size()));
    out(last);
    job_->file().writeBlankLines(job_->bottomMargin());
    if (!job_->finish())
        told_.fail(UserMessage{job_->errorString(), QStringLiteral("Message"), MsgIcon::Critical});
    return told_;
}

// The body lines of a page under an upper part of upperLines: what the
// margins, the upper part and the longer of the page's two possible ends
// leave of the page.
int BillSheetPrint::bodyArea(int upperLines) const {
    // A negative margin counts as none, so it cannot add room to the body.
    const int top = std::max(job_->topMargin(), 0);
    const int bottom = std::max(job_->bottomMargin(), 0);
    // The texts are built with the totals of the moment and thrown away; just the count matters.
    // It stays right because a footer has the same number of lines whatever the totals, the page
    // number or the empty fields.
    int end = int(footer().size());
    // The longer end is reserved because it is not known yet whether the page will be the last. In
    // the interest form the footer has 12 lines and the lower part 11, so 12 are kept.
    if (kind_.pageBreak != SheetBreak::None) end = std::max(end, int(lowerPart().size()));
    return kQuotationPageLines - (top + bottom + upperLines + end);
}

// Fills the head fields and the item list. Look-ups of names in the masters database note their
// messages in told_, which run() returns.
void BillSheetPrint::readDocument() {
    std::optional<QSqlRecord> sp = FirstRecord(
        s_.cnDat,
        QStringLiteral("Select DocPref, DocNo, DocDate, Act1Id, DiscVal, STaxVal, AddOthVal, "
                       "LessOthVal, TOTVal, SurVal, RoundUp, cntid, Destination, DispThrough, "
                       "DcNo, DcDate, PONo, PODate, DueDays, FreightType, FreightVal from SP "
                       "where SPId = ?"),
        {spId_});
    if (sp) {
        auto m = [&](const char* c) { return Money::fromVariant(sp->value(QLatin1String(c))); };
        auto t = [&](const char* c) { return ZTISNullStr(sp->value(QLatin1String(c))); };
        auto d = [&](const char* c) {
            return PrintDate(sp->value(QLatin1String(c)), QStringLiteral("dd/MM/yyyy"));
        };
        number_ = t("DocPref") + t("DocNo");
        date_ = d("DocDate");
        // A memo is made out to the customer of the sale; whether it is a
        // cash memo goes by the group of the account it is posted to.
        const QVariant partyId =
            sp->value(isMemo() ? QStringLiteral("cntid") : QStringLiteral("Act1Id"));
        party_ =
            GetSqlTextNoted(s_.cnMst, QStringLiteral("select ActName from ActMst where ActId = ?"),
                            {partyId}, told_);
        // What turns the sum of the item amounts into the net total: tax 50 and discount 20 give
        // 30, so items of 1000 come to 1030. The freight is not part of it and appears just on its
        // own line.
        adjustment_ = m("STaxVal") - m("DiscVal") + m("AddOthVal") - m("LessOthVal") + m("TOTVal") +
                      m("SurVal") + m("RoundUp");
        // Starts from the document's discount and grows by each item's discount in the loop below,
        // while headerDiscount_ keeps the document's own.
        discount_ = m("DiscVal");
        headerDiscount_ = m("DiscVal");
        salesTax_ = m("STaxVal");
        addOther_ = m("AddOthVal");
        lessOther_ = m("LessOthVal");
        destination_ = t("Destination");
        dispatchThrough_ = t("DispThrough");
        dcNo_ = t("DcNo");
        // The date is dropped when there is no number, so that no date is printed beside an empty
        // number. The order date below follows the same rule.
        dcDate_ = dcNo_.isEmpty() ? QString() : d("DcDate");
        poNo_ = t("PONo");
        poDate_ = poNo_.isEmpty() ? QString() : d("PODate");
        dueDays_ = t("DueDays");
        freight_ = m("FreightVal");
        // Freight is printed when its type is 1 and its value is above zero; freightLine() also
        // requires a memo.
        freightCharged_ = t("FreightType") == QStringLiteral("1") && freight_ > Money();
        if (isMemo()) {
            // Goes by Act1Id, not by the customer in cntid. Blanks and letter case do not matter,
            // and a group type other than CASH, an empty one included, makes it a credit memo.
            const QString groupType = GetSqlTextNoted(
                s_.cnMst,
                QStringLiteral("select ActGrpType from ActGrpMst, ActMst where ActMst.ActId = ? "
                               "and ActGrpMst.ActGrpId = ActMst.ActGrpId"),
                {sp->value(QStringLiteral("Act1Id"))}, told_);
            title_ = groupType.trimmed().toUpper() == QStringLiteral("CASH")
                         ? QStringLiteral("CASH MEMO")
                         : QStringLiteral("CREDIT MEMO");
        }
    }
    if (docId_ == kBillKindSalesReturn) title_ = QStringLiteral("SALES RETURN");
    // The fallback for kinds that set no title above. A challan gets it too, but its header prints
    // its own fixed heading instead.
    if (title_.isEmpty()) title_ = QStringLiteral("QUOTATION");
    // SPDetId settles the order of items that share a SrNo, so the same document prints in the
    // same order each time.
    QSqlQuery q = runQuery(
        s_.cnDat,
        QStringLiteral("select PrdId, Qty, Rate, Disc1Val, UnitId from SPDet where SPId = ? "
                       "order by SrNo, SPDetId"),
        {spId_});
    // A query that failed is not active, and the document then has no items.
    while (q.isActive() && q.next()) {
        QuotationLine l;
        l.name =
            GetSqlTextNoted(s_.cnMst, QStringLiteral("select PrdName from PrdMst where PrdId = ?"),
                            {q.value(0)}, told_);
        l.qty = ZTISNullNum(q.value(1));
        l.rate = ZTISNullNum(q.value(2));
        const Money disc = Money::fromVariant(q.value(3));
        // The item's discount comes off here and is not part of adjustment_, so the net total
        // deducts it once. Quantity 2.5 at 40 with a discount of 5 gives 95.
        l.amount = Money::fromDouble(l.qty * l.rate) - disc;
        discount_ += disc;
        if (st_.wide)
            l.unit = GetSqlTextNoted(
                s_.cnMst, QStringLiteral("select UnitSName from UnitMst where UnitId = ?"),
                {q.value(4)}, told_);
        lines_.append(l);
    }
}

// Centres the company name by its printed width, not its character count. A name of 30 characters
// takes 36 columns, so on the wide sheet (78 - 36) / 2 = 21 blanks go before it; a name wider than
// the sheet starts at the left edge.
QString BillSheetPrint::companyLine() const {
    // Condensed double width takes 6/5 of a column a character.
    const int e = int(std::nearbyint(6.0 / 5.0 * s_.strCompName.size()));
    const int c = std::max((st_.width - e) / 2, 0);
    return kDC2 + SpaceStr(c) + kSO + kSI + s_.strCompName + kDC2;
}

// The flag changes the wide sheet alone, as the narrow one has no unit column. The narrow widths
// are for normal pitch, though its item lines are condensed, so the two sets of widths differ on
// purpose.
QString BillSheetPrint::columnsLine(bool upperCaseUnit) const {
    if (st_.wide)
        return kDC2 + QStringLiteral("  Sr ") + L(35, QStringLiteral("PARTICULARS")) + u' ' +
               R(6, QStringLiteral("QTY")) + u' ' +
               L(5, upperCaseUnit ? QStringLiteral("UNIT") : QStringLiteral("Unit")) + u' ' +
               R(10, QStringLiteral("RATE")) + u' ' + R(12, QStringLiteral("AMOUNT"));
    return kDC2 + QStringLiteral(" Sr ") + L(25, QStringLiteral("PARTICULARS")) + u' ' +
           R(4, QStringLiteral("QTY")) + u' ' + R(6, QStringLiteral("RATE")) + u' ' +
           R(7, QStringLiteral("AMOUNT"));
}

// Used for the totals and the C/F and B/F lines. The widths place the figures under the item
// columns: on the wide sheet the quantity ends at 40 + 7 = 47 and the amount at 47 + 18 + 12 = 77,
// as in an item line.
QString BillSheetPrint::figuresLine(const QString& label, double qty, Money amount) const {
    if (st_.wide) return F(40, label) + F(7, figure(qty)) + SpaceStr(18) + F(12, figure(amount));
    return F(27, label) + F(7, figure(qty)) + F(15, figure(amount));
}

QString cityLine(const Session& s, bool wide) {
    return wide ? C(78, s.strCompCity + QStringLiteral("  Ph : ") + s.strCompPhone +
                            QStringLiteral(", ") + s.strCompPhone2)
                : C(48, s.strCompCity);
}

// Unlike cityLine(), gives the phones on the narrow sheet too; the memo headers use it.
QString BillSheetPrint::cityPhonesLine() const {
    if (st_.wide) return kDC2 + cityLine(s_, true);
    return kDC2 + C(48, s_.strCompCity + QStringLiteral(". Ph. ") + s_.strCompPhone +
                            QStringLiteral(", ") + s_.strCompPhone2);
}

QStringList BillSheetPrint::firstHeader() const {
    switch (kind_.header) {
        case SheetHeader::Memo:
            return memoHeader(false);
        case SheetHeader::CashCreditMemo:
            return cashCreditMemoHeader();
        case SheetHeader::Challan:
            return challanHeader(false);
        case SheetHeader::Quotation:
            break;
    }
    return quotationHeader();
}

QStringList BillSheetPrint::quotationHeader() const {
    // Each character of the double-width title takes two columns. QUOTATION on the wide sheet
    // gives (78 - 18) / 2 = 30 blanks.
    const int t = int(std::nearbyint((st_.width - 2.0 * title_.size()) / 2.0));
    QStringList h = {SpaceStr(t) + kSO + title_ + kDC2, companyLine(),
                     kDC2 + cityLine(s_, st_.wide)};
    if (st_.wide)
        h.append(QStringLiteral("  No.            : ") + L(20, number_) + SpaceStr(20) +
                 QStringLiteral("Date: ") + date_);
    else
        h.append(QStringLiteral("  No.:") + number_ + QStringLiteral("          Date: ") + date_);
    h.append(QStringLiteral("  Customer/Party : ") + party_);
    h.append(D(st_.rule));
    h.append(columnsLine(false));
    h.append(kDC2 + D(st_.rule));
    return h;
}

// The memo's number line: the delivery note beside it on the memo itself.
QString BillSheetPrint::memoNumberLine() const {
    if (!isMemo())
        return QStringLiteral("  Bill No. : ") + L(20, number_) + SpaceStr(20) +
               QStringLiteral("Date: ") + date_;
    // The line ends in condensed print. memoPartyLine() begins with kDC2, which ends it, so the
    // two lines have to stay next to each other.
    return QStringLiteral(" Bill No.: ") + L(15, number_) + QStringLiteral(" Date: ") + date_ +
           QStringLiteral("   ") + kSI + QStringLiteral("DC No   : ") + L(15, dcNo_) +
           QStringLiteral(" Date: ") + dcDate_;
}

QString BillSheetPrint::memoPartyLine() const {
    if (!isMemo()) return QStringLiteral("  Customer : ") + party_;
    // The party is cut to 35 characters because the order number follows on the same line.
    return kDC2 + QStringLiteral(" Customer: ") + L(35, party_.left(35)) + kSI +
           QStringLiteral("Order No: ") + L(15, poNo_) + QStringLiteral(" Date: ") + poDate_ + kDC2;
}

// The memo header, or the upper part of a memo's next page.
QStringList BillSheetPrint::memoHeader(bool pageBreak) const {
    // Both sheets give 8 lines, on the first page as on the later ones.
    if (!st_.wide) {
        const QString number =
            (pageBreak ? QStringLiteral("  Doc No.:") : QStringLiteral("  Bill No.:")) + number_ +
            QStringLiteral("          Date: ") + date_;
        return {pageBreak ? kDC2 + C(48, title_) : C(48, title_),
                companyLine(),
                pageBreak ? kDC2 + C(48, s_.strCompCity) : cityPhonesLine(),
                number,
                QStringLiteral("  Customer : ") + party_,
                D(50),
                columnsLine(true),
                kDC2 + D(50)};
    }
    QStringList h = {pageBreak ? kDC2 + C(78, title_) : C(78, title_), companyLine(),
                     cityPhonesLine()};
    // A sales return comes here for its later pages; it has no delivery note or order beside the
    // number and the party.
    if (pageBreak && !isMemo()) {
        h.append(QStringLiteral("  Doc No.  : ") + L(20, number_) + SpaceStr(20) +
                 QStringLiteral("Date: ") + date_);
        h.append(QStringLiteral("  Customer : ") + party_);
    } else {
        h.append(memoNumberLine());
        h.append(memoPartyLine());
    }
    h.append(D(80));
    h.append(columnsLine(!pageBreak));
    h.append(kDC2 + D(80));
    return h;
}

// The cash or credit memo under the company's address; the upper part of
// every page of it.
QStringList BillSheetPrint::cashCreditMemoHeader() const {
    const QString address = s_.strCompAdd1 + s_.strCompAdd2;
    // Centres the address within 80 columns: 60 characters give 10 blanks. Halves round to the
    // even number, so 51 characters give 14.
    const int p = int(std::nearbyint((80 - address.size()) / 2.0));
    QStringList h = {C(78, title_), companyLine(), kDC2 + SpaceStr(p) + address, cityPhonesLine()};
    if (isMemo()) {
        h.append(kSO + kSI + QStringLiteral(" Bill No.: ") + L(15, number_) + SpaceStr(25) +
                 QStringLiteral(" Date: ") + date_);
        h.append(kDC2 + QStringLiteral(" Customer: ") + L(35, party_.left(35)));
    } else {
        h.append(QStringLiteral("  Bill No. : ") + L(20, number_) + SpaceStr(20) +
                 QStringLiteral("Date: ") + date_);
        h.append(QStringLiteral("  Customer : ") + party_);
    }
    h.append(D(80));
    h.append(columnsLine(true));
    h.append(kDC2 + D(80));
    return h;
}

// Has 6 lines in both forms; the flag changes the wording of the number line and, on the narrow
// sheet, the indent of the heading.
QStringList BillSheetPrint::challanHeader(bool pageBreak) const {
    QStringList h;
    if (st_.wide)
        h.append((pageBreak ? QStringLiteral("  Doc No.        : ")
                            : kDC2 + QStringLiteral("  Bill No.       : ")) +
                 L(20, number_) + SpaceStr(20) + QStringLiteral("Date: ") + date_);
    else
        h.append((pageBreak ? QStringLiteral("  Doc No.:") : QStringLiteral("  Bill No.:")) +
                 number_ + QStringLiteral("          Date: ") + date_);
    h.append(QStringLiteral("  Customer/Party : ") + party_);
    // On the wide sheet the 16 double-width characters take 32 columns, and (78 - 32) / 2 = 23
    // centres them.
    const int lead = st_.wide ? 23 : (pageBreak ? 12 : 9);
    h.append(SpaceStr(lead) + kSO + QStringLiteral("DELIVERY CHALLAN") + kDC2);
    h.append(D(st_.rule));
    h.append(columnsLine(true));
    h.append(kDC2 + D(st_.rule));
    return h;
}

// The upper part of a quotation's later pages. It has 8 lines like the first header, so the body
// room does not change.
QStringList BillSheetPrint::continuationHeader() const {
    QStringList h = {kDC2 + C(st_.width, QStringLiteral("QUOTATION")), companyLine(),
                     (st_.wide ? kDC2 : QString()) + cityLine(s_, st_.wide)};
    if (st_.wide)
        h.append(QStringLiteral("  Doc No.  : ") + L(20, number_) + SpaceStr(20) +
                 QStringLiteral("Date: ") + date_);
    else
        h.append(QStringLiteral("  Doc No.:") + number_ + QStringLiteral("          Date: ") +
                 date_);
    h.append(QStringLiteral("  Customer : ") + party_);
    h.append(D(st_.rule));
    h.append(columnsLine(true));
    h.append(kDC2 + D(st_.rule));
    return h;
}

// The upper part of a page after the first, without its brought-forward line.
QStringList BillSheetPrint::upperPart() const {
    switch (kind_.pageBreak) {
        case SheetBreak::Memo:
            return memoHeader(true);
        case SheetBreak::CashCreditMemo:
            return cashCreditMemoHeader();
        case SheetBreak::Challan:
            return challanHeader(true);
        case SheetBreak::Quotation:
        case SheetBreak::None:
            break;
    }
    return continuationHeader();
}

// Shows page_ as it stands, so the lower part must be built before the page counter moves on.
QString BillSheetPrint::pageMark(int width) const {
    return R(width, QStringLiteral("Page No ") + QString::number(page_));
}

// The end of a full page that is not the last: the totals so far, the page number and blank lines.
// The blanks bring it to the length of the matching footer, except in the interest form, where it
// is one line shorter.
QStringList BillSheetPrint::lowerPart() const {
    QStringList p = {kDC2 + D(st_.rule), figuresLine(QStringLiteral(" C/F "), runQty_, runAmount_),
                     D(st_.rule)};
    switch (kind_.pageBreak) {
        case SheetBreak::Memo:
        case SheetBreak::CashCreditMemo:
            p.append(pageMark(st_.wide ? 78 : 48));
            // Makes 3 + 1 + 7 = 11 lines, as many as invoiceFooter() returns.
            for (int i = 0; i < 7; ++i) p.append(QString());
            return p;
        case SheetBreak::Challan:
            if (st_.wide) {
                for (int i = 0; i < 4; ++i) p.append(QString());
                p.append(kSI + SpaceStr(45) + pageMark(57) + kDC2);
            } else {
                p.append(pageMark(48));
                for (int i = 0; i < 5; ++i) p.append(QString());
            }
            return p;
        case SheetBreak::Quotation:
        case SheetBreak::None:
            break;
    }
    if (st_.wide) {
        p.append({QString(), QString(), QString()});
        p.append(kSI + SpaceStr(45) + pageMark(57) + kDC2);
    } else {
        p.append(pageMark(48));
        for (int i = 0; i < 4; ++i) p.append(QString());
    }
    return p;
}

// Writes one body line and breaks the page when it is full and another body
// line follows, also within the last item's name, so that no page passes
// 36 lines.
void BillSheetPrint::bodyLine(const QString& text, bool more) {
    out(text);
    ++onPage_;
    // The count is compared before asking for more, so the page changes right after its last free
    // line and not ahead of the next one.
    if (onPage_ != bodyLines_ || !more || kind_.pageBreak == SheetBreak::None) return;
    // Taken before page_ goes up, so that the page number is that of the page being closed.
    const QStringList lower = lowerPart();
    const QStringList last = footer();
    // A change of page shorter than the footer keeps the page at its length.
    job_->file().writeBlankLines(int(last.size() - lower.size()));
    out(lower);
    job_->file().writeBlankLines(job_->bottomMargin());
    ++page_;
    job_->file().writeBlankLines(job_->topMargin());
    const QStringList upper = upperPart();
    out(upper);
    // Takes the first body line of the new page, hence onPage_ starts at 1 and a page with room
    // for 21 lines holds 20 more.
    out(figuresLine(QStringLiteral(" B/F "), runQty_, runAmount_));
    // Measured again because the later header can be longer than the first. An interest-form
    // return without margins has 36 - 8 - 12 = 16 body lines at first and 36 - 9 - 12 = 15
    // afterwards.
    bodyLines_ = bodyArea(int(upper.size()));
    onPage_ = 1;
}

// Spells the same net amount the footers print in figures.
QString BillSheetPrint::amountWords() const {
    return AmountInWords((adjustment_ + runAmount_).toDouble(), kWordsIndian) +
           QStringLiteral(" Only");
}

// The amount in words over two lines, the first ending in "_" when the
// words run on.
QStringList BillSheetPrint::wordLines(const QString& lead) const {
    // On the wide sheet, words of 130 characters print as 100 and an underscore, then 30. The
    // second line is returned even when nothing is left for it, which keeps the footer's length
    // constant.
    const QString words = amountWords();
    const int piece = st_.wide ? 100 : 80;
    return {
        lead + kSI + words.left(piece) + (words.size() > piece ? QStringLiteral("_") : QString()),
        lead + kSI + words.mid(piece, piece)};
}

QStringList BillSheetPrint::footer() const {
    switch (kind_.footer) {
        case SheetFooter::Invoice:
            return invoiceFooter();
        case SheetFooter::InvoiceInterest:
            return interestFooter();
        case SheetFooter::Quotation:
            break;
    }
    return quotationFooter();
}

QStringList BillSheetPrint::quotationFooter() const {
    const Money net = adjustment_ + runAmount_;
    // Shows the document's and the items' discounts together, for information: the net beside it
    // has them deducted already.
    const QString total = discount_ > Money() ? QStringLiteral("Discount: ") + figure(discount_) +
                                                    QStringLiteral(" ") + QStringLiteral(" Total: ")
                                              : QStringLiteral(" Total: ");
    // A document of one page carries no page number.
    const QString pageNo =
        page_ > 1 ? QStringLiteral("Page No ") + QString::number(page_) : QString();
    QStringList f = {kDC2 + D(st_.rule), figuresLine(total, runQty_, net), D(st_.rule)};
    if (!st_.wide)
        f.append(QStringLiteral("  Amount In Words : ") +
                 (pageNo.isEmpty() ? QString() : R(27, pageNo)));
    f.append(wordLines(QStringLiteral("  ")));
    // The challan tells where the goods go and how.
    if (docId_ == kBillKindChallan) {
        // This extra line makes the challan's footer one longer than the quotation's, 8 against 7
        // on the wide sheet, and the challan's lower part is longer by one as well.
        if (st_.wide)
            f.append(QStringLiteral("  ") + kSI +
                     L(40, QStringLiteral("Destination : ") + destination_) + QStringLiteral("  ") +
                     L(40, QStringLiteral("Dispatch Through : ") + dispatchThrough_));
        else
            f.append(kDC2 + QStringLiteral("  ") + kSI +
                     L(38, QStringLiteral("Dest : ") + destination_) + QStringLiteral("  ") +
                     L(38, QStringLiteral("Disp Thru :  ") + dispatchThrough_));
    }
    if (st_.wide) {
        f.append(kDC2 + D(80));
        f.append(kSI + SpaceStr(45) + (pageNo.isEmpty() ? QString() : R(57, pageNo)) + kDC2);
    } else {
        f.append(kDC2 + D(50));
        // Prints nothing visible but takes a line, which keeps the narrow footer as long as the
        // lower part.
        f.append(kSI + kDC2);
    }
    return f;
}

// Names the document's own discount alone, unlike the quotation's footer, and is empty when there
// is none.
QString BillSheetPrint::discountLabel() const {
    return headerDiscount_ > Money()
               ? QStringLiteral("Discount: ") + figure(headerDiscount_) + QStringLiteral(" ")
               : QString();
}

QString BillSheetPrint::freightLine() const {
    // The empty text is still appended as a blank line by both callers, so the footer does not
    // shrink when there is no freight.
    if (!isMemo() || !freightCharged_) return QString();
    return kDC2 + QStringLiteral("  ") + kSI + QStringLiteral("Freight : ") +
           F(10, figure(freight_));
}

QStringList BillSheetPrint::invoiceFooter() const {
    const Money net = adjustment_ + runAmount_;
    const int tax = st_.wide ? 40 : 30;
    QStringList f = {kDC2 + D(st_.rule),
                     figuresLine(discountLabel() + QStringLiteral(" Total: "), runQty_, net),
                     D(st_.rule),
                     QStringLiteral("  Amount In Words : ") +
                         (page_ > 1 ? pageMark(st_.wide ? 57 : 27) : QString())};
    f.append(wordLines(kDC2 + QStringLiteral("  ")));
    // A sales return gets a blank line in place of the dispatch details, which keeps the footer at
    // 11 lines.
    if (!isMemo())
        f.append(QString());
    else if (st_.wide)
        f.append(QStringLiteral("  ") + kSI +
                 L(40, QStringLiteral("Destination : ") + destination_) + QStringLiteral("  ") +
                 L(40, QStringLiteral("Dispatch Through : ") + dispatchThrough_) +
                 QStringLiteral("  Payment Terms: ") + dueDays_ + QStringLiteral(" Days"));
    else
        f.append(kDC2 + QStringLiteral("  ") + kSI +
                 L(38, QStringLiteral("Dest : ") + destination_) + QStringLiteral("  ") +
                 L(38, QStringLiteral("Disp Thru :  ") + dispatchThrough_));
    f.append(freightLine());
    f.append(kDC2 + QStringLiteral("  ") + kSI + L(tax, s_.strCompSSTNo));
    f.append(kDC2 + QStringLiteral("  ") + kSI + L(tax, s_.strCompCSTNo) + kDC2 + u' ' +
             R(tax, QStringLiteral("For ") + s_.strCompName));
    f.append(kDC2 + D(st_.rule));
    return f;
}

// The 8x6 footer with the charges and the interest a day at 24 % a year.
QStringList BillSheetPrint::interestFooter() const {
    const Money net = adjustment_ + runAmount_;
    // Simple interest for one day on the net amount, freight not included: 36500 * 0.24 / 365
    // gives 24.
    const double interest = net.toDouble() * 0.24 / 365.0;
    QStringList f = {kDC2 + D(80),
                     L(21, discountLabel()) + FL(16, QStringLiteral("Tax : ") + figure(salesTax_)) +
                         F(21, QStringLiteral("Add Other: ") + figure(addOther_)) +
                         F(20, QStringLiteral("Less Other: ") + figure(lessOther_)),
                     kSO + kSI + F(33, QStringLiteral("Total Qty: ") + figure(runQty_)) +
                         QStringLiteral(" Net Amount: ") + SpaceStr(6) + F(12, figure(net)),
                     kDC2 + D(80),
                     QStringLiteral("Interest @ 24% p.a. per day interest Rs. ") +
                         figure(interest) + (page_ > 1 ? pageMark(32) : QString())};
    f.append(wordLines(kDC2 + QStringLiteral("  ")));
    // As in the invoice footer, a return gets a blank line here so that the count of 12 lines
    // holds.
    f.append(isMemo() ? QStringLiteral("  ") + kSI +
                            L(40, QStringLiteral("Dispatch Through : ") + dispatchThrough_) +
                            QStringLiteral("  Payment Terms: ") + dueDays_ + QStringLiteral(" Days")
                      : QString());
    f.append(freightLine());
    f.append(kDC2 + kSI + L(40, s_.strCompSSTNo));
    f.append(kDC2 + kSI + L(40, s_.strCompCSTNo) + kDC2 + u' ' +
             R(40, QStringLiteral("For ") + s_.strCompName));
    f.append(kDC2 + D(80));
    return f;
}

}  // namespace

// The narrow sheet. The layout number passed on has no effect, since the interest form also
// requires the wide sheet.
WriteResult PrintBill6X6(Session& s, long long spId, int docId, TextPrinterPort& port) {
    return BillSheetPrint(s, spId, docId, {false, 48, 50, 43, layouts::bill6x6()}, kBill8X6Memo,
                          port)
        .run();
}

// The wide sheet. The layout matters for memos and sales returns, and a value other than
// kBill8X6MemoWithInterest gives their plain form.
WriteResult PrintBill8X6(Session& s, long long spId, int docId, TextPrinterPort& port, int layout) {
    return BillSheetPrint(s, spId, docId, {true, 78, 80, 35, layouts::bill8x6()}, layout, port)
        .run();
}

}  // namespace hal
