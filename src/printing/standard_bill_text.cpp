/*
 * Prints one stored document as an 80-column text bill on a printer port, with a title and labels
 * chosen by the kind of document. PrintStandardBill makes a StandardBillPrint for a single call,
 * and its run() loads the SP row, opens the print job and then writes header, item lines and
 * footer in that order. The order matters because the item lines add up the totals that the footer
 * prints. Failures, and notes from the name lookups, gather in one WriteResult that goes back to
 * the caller. The last two functions print nothing themselves: they return ready lines, a company
 * block and a certificate, built from the session alone.
 */
#include "printing/standard_bill_text.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <optional>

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

// Chooses the labels that stand to the right of the company and party lines. The title comes
// separately from the table below, so two kinds can share one layout.
enum class BillHeader { Invoice, Purchase, Grn, Challan, SalesReturn };
// Tax prints gross, discount, tax and the other charges down to the net amount; Plain prints the
// net amount alone.
enum class BillFooter { Tax, Plain };

struct StandardBillKind {
    int docId;
    const char* title;
    BillHeader header;
    BillFooter footer;
};

// The first entry with a matching docId wins, so each docId may stand here once. Kind 12, for
// example, prints the Invoice labels and the Tax footer under the title PURCHASE RETURN.
constexpr StandardBillKind kStandardBillKinds[] = {
    {7, "SALES INVOICE", BillHeader::Invoice, BillFooter::Tax},
    {12, "PURCHASE RETURN", BillHeader::Invoice, BillFooter::Tax},
    {8, "PURCHASE VOUCHER", BillHeader::Purchase, BillFooter::Tax},
    {11, "SALES RETURN", BillHeader::SalesReturn, BillFooter::Tax},
    {9, "GOODS RECEIVED NOTE", BillHeader::Grn, BillFooter::Plain},
    {10, "DELIVERY CHALLAN", BillHeader::Challan, BillFooter::Plain},
};

// The pointer leads into the constant table, so it stays valid and nobody frees it. An unknown
// docId gives nullptr, which run() must test before it uses the layout.
const StandardBillKind* standardBillKind(int docId) {
    for (const StandardBillKind& k : kStandardBillKinds)
        if (k.docId == docId) return &k;
    return nullptr;
}

QString billFigure(Money m) {
    return FormatAmount(m.toDouble(), 0);
}

// The left part of a labelled line: its text in 38 columns between two
// pairs of blanks, blanks alone, or the rule under the company lines.
QString leftPart(const QString& text) {
    // 2 + 38 + 2 makes 42 columns, so the labels on the right begin in column 43 on every line
    // built this way.
    return QStringLiteral("  ") + L(38, text) + QStringLiteral("  ");
}
// As wide as leftPart(), which keeps the labels in their column when there is nothing to print on
// the left.
QString noLeftPart() {
    return SpaceStr(42);
}
// 40 columns of rule and 2 blanks give the same 42 columns as leftPart().
QString ruleLeftPart() {
    return D(40) + QStringLiteral("  ");
}
// A left part alone, with nothing after it.
QString leftAlone(const QString& text) {
    return QStringLiteral("  ") + L(38, text);
}
// With the usual separator this takes 18 + 2 + 18 = 38 columns, which with the 42 of a left part
// fills the 80 columns of the rules. A longer separator pushes the value to the right.
QString labelPart(const QString& label, const QString& value,
                  const QString& separator = QStringLiteral(": ")) {
    return L(18, label) + separator + L(18, value);
}

// Holds the state of one print. run() fills doc_ and job_ first, and the other methods rely on
// both; header() sets the party fields before labelledLines() reads them, and lines() sets the
// totals before footer() does.
class StandardBillPrint {
  public:
    StandardBillPrint(Session& s, long long spId, int docId, TextPrinterPort& port)
        : s_(s), spId_(spId), docId_(docId), port_(port) {}
    WriteResult run();

  private:
    // Needs job_, so nothing may be written before run() has created it. Without an argument it
    // writes an empty line.
    void out(const QString& text = QString()) { job_->file().writeLine(text); }
    // This and the next two readers take their column from doc_, the SP row that run() has loaded.
    QString text(const char* column) const {
        return ZTISNullStr(doc_.value(QLatin1String(column)));
    }
    Money money(const char* column) const {
        return Money::fromVariant(doc_.value(QLatin1String(column)));
    }
    QString date(const char* column) const {
        return PrintDate(doc_.value(QLatin1String(column)), QStringLiteral("dd/MM/yyyy"));
    }
    // A date that goes with a number: nothing when the number is empty.
    QString dateOf(const char* number, const char* column) const {
        return text(number).isEmpty() ? QString() : date(column);
    }

    void header(const StandardBillKind& kind);
    void labelledLines(BillHeader header);
    void termsOfDelivery(const QString& left);
    void lines();
    void footer(BillFooter footer);
    void closingLines();

    // Session and port are held by reference, so both must outlive the print.
    Session& s_;
    long long spId_;  // the document to print
    int docId_;       // its kind, whose layout prints
    WriteResult st_;  // what the print told on its way, and how it stopped
    TextPrinterPort& port_;
    std::unique_ptr<TextPrintJob> job_;
    QSqlRecord doc_;
    QString party_;
    // Empty when the party has no ActDet row. That differs from a row with blank columns, which
    // still prints its address lines.
    std::optional<QSqlRecord> address_;
    // Sum of the line amounts after each line's own discount, but before the discount, tax and
    // other charges of the whole document.
    Money amountTotal_;
    double qtyTotal_ = 0;
    // Number of the next body line, counted from 1, not the count of lines already printed.
    int bodyLines_ = 0;
};

WriteResult StandardBillPrint::run() {
    // Read before the job is created, so a document that is gone ends the print with a message and
    // nothing is started on the port.
    std::optional<QSqlRecord> doc =
        FirstRecord(s_.cnDat, QStringLiteral("Select * from SP where SPId = ?"), {spId_});
    if (!doc) {
        st_.fail(UserMessage{kBillDeletedMessage, kBillDeletedTitle, MsgIcon::Exclamation});
        return st_;
    }
    doc_ = *doc;
    job_ = std::make_unique<TextPrintJob>(s_, docId_, layouts::standardBill(), port_, st_);
    if (!job_->begin()) {
        st_.fail(UserMessage{job_->errorString(), QStringLiteral("Message"), MsgIcon::Critical});
        return st_;
    }
    // For a docId outside the table no bill text is written, yet the job that was begun is still
    // finished below.
    if (const StandardBillKind* kind = standardBillKind(docId_)) {
        header(*kind);
        lines();
        footer(kind->footer);
    }
    // Reached after every successful begin(). A failure here joins whatever the lookups have
    // already noted in st_.
    if (!job_->finish())
        st_.fail(UserMessage{job_->errorString(), QStringLiteral("Message"), MsgIcon::Critical});
    return st_;
}

void StandardBillPrint::header(const StandardBillKind& kind) {
    const QVariant act1 = doc_.value(QStringLiteral("Act1Id"));
    // The document comes from cnDat but the party's name and address from cnMst, so they are
    // fetched by Act1Id in separate queries.
    address_ = FirstRecord(
        s_.cnMst, QStringLiteral("Select MAdd1, MAdd2, MCity, MPin from ActDet where ActId = ?"),
        {act1});
    party_ = GetSqlTextNoted(s_.cnMst, QStringLiteral("Select ActName from ActMst where ActId = ?"),
                             {act1}, st_);
    const QString title = QString::fromLatin1(kind.title);
    out();
    // The goods received title is the longest of the table, 19 characters against at most 16, so
    // it starts two columns further left.
    out(SpaceStr(kind.header == BillHeader::Grn ? 23 : 25) + kSO + title);
    out(D(80));
    out(kSO + kSI + QStringLiteral("  ") + s_.strCompName);
    labelledLines(kind.header);
    out(D(80));
    // The widths 5 + 40 + 4 + 14 + 14 match the item lines, where number and blanks take 2 + 2 + 1
    // = 5. A width changed here must change in lines() as well.
    out(R(5, QStringLiteral(" Sr ")) + L(40, QStringLiteral("Particulars")) +
        R(4, QStringLiteral("Qty")) + R(14, QStringLiteral("Rate")) +
        R(14, QStringLiteral("Amount")));
    out(D(80));
}

// Prepares the company and party texts once, prints the two lines common to every kind, then lets
// the kind decide what stands beside the rest.
void StandardBillPrint::labelledLines(BillHeader header) {
    const Session& s = s_;
    const QString a3 = s.strCompCity + QStringLiteral(" - ") + s.strCompPin;
    const QString a4 =
        QStringLiteral("Phone : ") + s.strCompPhone + QStringLiteral(", ") + s.strCompPhone2;
    const QString p1 = QStringLiteral(" M/s. ") + party_;
    QString p2, p3, p4;
    // Without an address p2 to p4 stay empty, and each layout below decides whether their lines
    // are printed blank or left out.
    if (address_) {
        auto field = [&](const char* c) { return ZTISNullStr(address_->value(QLatin1String(c))); };
        p2 = u' ' + field("MAdd1");
        p3 = u' ' + field("MAdd2");
        p4 = u' ' + field("MCity") + QStringLiteral(" - ") + field("MPin");
    }
    const bool withAddress = address_.has_value();
    // The left part of a party address line: blanks when the party has none.
    auto addressPart = [&](const QString& line) {
        return withAddress ? leftPart(line) : noLeftPart();
    };
    // The document number is never cut: a cut number names another document.
    const QString number = text("DocPref") + u' ' + text("DocNo");
    const QString first = kDC2 + leftPart(s.strCompAdd1) + L(18, QStringLiteral("DocNo")) +
                          QStringLiteral(": ") + FL(18, number);
    const QString dated =
        leftPart(s.strCompAdd2) + labelPart(QStringLiteral("Dated"), date("DocDate"));
    // The delivery note number and its date share one value; with no number the date drops out
    // too.
    const QString dc = text("DcNo") + u' ' + dateOf("DcNo", "DcDate");
    // Used by the goods received, sales return and challan layouts. The other two put another
    // label beside the city line and the terms of payment beside the phone line.
    const QString terms =
        leftPart(a3) + labelPart(QStringLiteral("Terms Of Payment"), text("DueDays"));
    out(first);
    out(dated);
    switch (header) {
        // Every address line also carries a label, so addressPart() keeps the line and blanks its
        // left half when the party has no address. The header thus has the same height either way.
        case BillHeader::Invoice:
            out(leftPart(a3) + labelPart(QStringLiteral("Delivery Note"), dc));
            out(leftPart(a4) + labelPart(QStringLiteral("Terms Of Payment"), text("DueDays")));
            out(ruleLeftPart() +
                labelPart(QStringLiteral("Buyer's Order No"), text("PONo"), QStringLiteral(":  ")));
            out(leftPart(QStringLiteral("Consignee")) +
                labelPart(QStringLiteral("Dated"), dateOf("PONo", "PODate")));
            out(leftPart(p1) + labelPart(QStringLiteral("Dispatch Doc No"), text("DispDocNo")));
            out(addressPart(p2) +
                labelPart(QStringLiteral("Dated"), dateOf("DispDocNo", "DispDocDate")));
            out(addressPart(p3) +
                labelPart(QStringLiteral("Dispatch Through"), text("DispThrough")));
            out(addressPart(p4) + labelPart(QStringLiteral("Destination"), text("Destination")));
            // The last address line is already printed above, so the terms stand beside blanks.
            termsOfDelivery(noLeftPart());
            break;
        case BillHeader::Purchase:
            out(leftPart(a3) + labelPart(QStringLiteral("GRN No & Date"), dc));
            out(leftPart(a4) + labelPart(QStringLiteral("Terms Of Payment"), text("DueDays")));
            out(ruleLeftPart() + labelPart(QStringLiteral("Order No"), text("PONo")));
            out(leftPart(QStringLiteral("Consignee")) +
                labelPart(QStringLiteral("Dated"), dateOf("PONo", "PODate")));
            out(leftPart(p1) + labelPart(QStringLiteral("Party Bill No"), text("BillNo")));
            // The bill date shares its line with the first address line. Without an address it
            // still has to print, so it gets a line with a blank left part, and the two lines that
            // hold nothing but address are dropped.
            if (withAddress) {
                out(leftPart(p2) +
                    labelPart(QStringLiteral("Dated"), dateOf("BillNo", "BillDate")));
                out(leftAlone(p3));
                out(leftAlone(p4));
            } else {
                out(noLeftPart() + labelPart(QStringLiteral("Dated"), dateOf("BillNo", "BillDate"),
                                             QStringLiteral("  ")));
            }
            break;
        case BillHeader::Grn:
        case BillHeader::SalesReturn:
            out(terms);
            // The goods received note shows the order number and date here; the sales return
            // prints the same company line and rule with nothing beside them.
            if (header == BillHeader::Grn) {
                out(leftPart(a4) + labelPart(QStringLiteral("Order No"), text("PONo")));
                out(ruleLeftPart() + labelPart(QStringLiteral("Dated"), dateOf("PONo", "PODate")));
            } else {
                out(leftAlone(a4));
                out(D(40));
            }
            out(leftAlone(QStringLiteral("Consignee")));
            out(leftAlone(p1));
            if (withAddress) {
                out(leftAlone(p2));
                out(leftAlone(p3));
                out(leftAlone(p4));
            }
            break;
        case BillHeader::Challan:
            out(terms);
            out(leftPart(a4) + labelPart(QStringLiteral("Buyer's Order No"), text("PONo")));
            out(ruleLeftPart() + labelPart(QStringLiteral("Dated"), dateOf("PONo", "PODate")));
            out(leftPart(QStringLiteral("Consignee")) +
                labelPart(QStringLiteral("Dispatch Doc No"), text("DispDocNo")));
            out(leftPart(p1) +
                labelPart(QStringLiteral("Dated"), dateOf("DispDocNo", "DispDocDate")));
            out(addressPart(p2) +
                labelPart(QStringLiteral("Dispatch Through"), text("DispThrough")));
            out(addressPart(p3) +
                labelPart(QStringLiteral("Destination"), text("Destination"),
                          withAddress ? QStringLiteral(": ") : QStringLiteral(":  ")));
            // Here the last address line and the terms share a line, so the address goes in as the
            // left part.
            termsOfDelivery(addressPart(p4));
            break;
    }
}

// The terms of delivery: their first 18 characters on the labelled line, the
// rest on a line of its own.
void StandardBillPrint::termsOfDelivery(const QString& left) {
    const QString terms = text("TermsDelevary");
    out(left + labelPart(QStringLiteral("Terms of Delivery"), terms.left(18)));
    // The 50 blanks set the remainder under the labelled lines. Terms of 30 characters print 18
    // above and 12 here; terms of 18 or fewer add no line.
    if (terms.size() > 18) out(SpaceStr(50) + terms.mid(18));
}

// Prints the item rows, pads the body to its fixed height and leaves amountTotal_ and qtyTotal_
// for the footer.
void StandardBillPrint::lines() {
    // Sorted by SPDetId, so the printed SrNo does not decide the order of the rows.
    QSqlQuery q =
        runQuery(s_.cnDat,
                 QStringLiteral("Select SrNo, PrdId, Qty, Rate, Disc1Val from SPDet where SPId = ? "
                                "order by SPDetId"),
                 {doc_.value(QStringLiteral("SPId"))});
    bodyLines_ = 1;
    amountTotal_ = Money();
    qtyTotal_ = 0;
    // If the query did not run it is not active, and the loop is passed over instead of stepping
    // through it.
    while (q.isActive() && q.next()) {
        const QString name =
            GetSqlTextNoted(s_.cnMst, QStringLiteral("Select PrdName from PrdMst where PrdId = ?"),
                            {q.value(1)}, st_);
        const double qty = ZTISNullNum(q.value(2));
        const double rate = ZTISNullNum(q.value(3));
        // Disc1Val is an amount off the whole line, not per piece or a percentage: 3 pieces at 100
        // with 20 off give 280. The Rate column still shows the rate before this discount.
        const Money amount = Money::fromDouble(qty * rate) - Money::fromVariant(q.value(4));
        amountTotal_ += amount;
        qtyTotal_ += qty;
        out(QStringLiteral("  ") + FL(2, PlainNumber(ZTISNullNum(q.value(0)))) + u' ' +
            L(40, name.left(40)) + F(4, PlainNumber(qty)) + F(14, FormatAmount(rate, 0)) +
            F(14, billFigure(amount)));
        // The first 40 characters stand on the item line and the rest follows in pieces of 38. A
        // name of 100 characters adds two lines, of 38 and 22, and each counts towards the body
        // height.
        for (int at = 40; at < name.size(); at += 38) {
            out(SpaceStr(6) + L(38, name.mid(at, 38)));
            ++bodyLines_;
        }
        ++bodyLines_;
    }
    // Blank lines fill the body so that the footer starts at the same height on short bills. After
    // 3 printed lines bodyLines_ is 4, and the loop writes 3 fewer than kStandardBillBodyLines. A
    // body already longer gets no padding and moves the footer down.
    for (; bodyLines_ <= kStandardBillBodyLines; ++bodyLines_) out();
    out(D(80));
}

// Must run after lines(), whose totals it uses; the discount, tax and other charges come from the
// document row.
void StandardBillPrint::footer(BillFooter footer) {
    const Money discount = money("DiscVal");
    const Money tax = money("STaxVal");
    const Money addOther = money("AddOthVal");
    const Money lessOther = money("LessOthVal");
    // Lines of 1000 with discount 50, tax 95, 10 added and 5 taken off give 1050. Both footers
    // print this figure and spell it in words.
    const Money net = amountTotal_ - discount + tax + addOther - lessOther;
    const QString words = AmountInWords(net.toDouble(), kWordsIndian);
    const QString qty = PlainNumber(qtyTotal_);
    if (footer == BillFooter::Plain) {
        // The net amount beside its label, the same amount its words spell.
        out(R(45, QStringLiteral("Total : ")) + F(4, qty) + R(14, QStringLiteral("Net Amount : ")) +
            F(14, billFigure(net)));
        out(D(80));
        out(L(70, QStringLiteral("  Amount Chargable (In Words)")));
        // The words are split by position, not at blanks: 65 characters, the next 65, then the
        // rest. The three lines are printed even when the words are short, so the footer keeps its
        // height.
        out(L(70, QStringLiteral("  ") + words.left(65)));
        out(L(70, QStringLiteral("   ") + words.mid(65, 65)));
        out(L(70, QStringLiteral("   ") + words.mid(130)));
        out(L(70, QStringLiteral("  Received in good condition")));
        out(D(80));
        job_->file().writeBlankLines(4);
        closingLines();
        return;
    }
    // Gross is the sum of the lines, so the figures printed below it lead from here to the net
    // amount.
    out(R(45, QStringLiteral("Total : ")) + F(4, qty) + R(14, QStringLiteral("Gross : ")) +
        F(14, billFigure(amountTotal_)));
    out(D(80));
    out(L(45, QStringLiteral("  Amount Chargable (In Words)")) +
        L(18, QStringLiteral("  Discount Value")) + F(14, billFigure(discount)));
    // The words have just 45 columns beside the figures: 2 blanks and 43 characters, then 3 blanks
    // and 42, then the rest. Words of 100 characters split into 43, 42 and 15. The cut positions
    // must change together, or characters are lost or printed twice.
    out(L(45, QStringLiteral("  ") + words.left(43)) + L(18, QStringLiteral("  Sales Tax Value")) +
        F(14, billFigure(tax)));
    out(L(45, QStringLiteral("   ") + words.mid(43, 42)) +
        L(18, QStringLiteral("  Add Other Value")) + F(14, billFigure(addOther)));
    out(L(45, QStringLiteral("   ") + words.mid(85)) + L(18, QStringLiteral("  Less Other Val")) +
        F(14, billFigure(lessOther)));
    out(L(45, QStringLiteral("  Received in good condition")) + D(33));
    out(SpaceStr(45) + L(18, QStringLiteral("  Net Amount")) + F(14, billFigure(net)));
    out(D(80));
    out(kSI + QStringLiteral("  Once sold will not be taken back. 24% interest p.a. after"));
    out(kSI + QStringLiteral("  30 days of due date. Warranty void if cheque bounces "));
    out(kSI + QStringLiteral("  or signature removed from our product. "));
    out(kSI + QStringLiteral("  Local Sales tax No. : ") + s_.strCompSSTNo);
    out(kSI + QStringLiteral("  Inter State Sales tax No. : ") + s_.strCompCSTNo);
    out(kSI + QStringLiteral("  Declaration : "));
    out(kSI + QStringLiteral("  We declare that this invoice shows the actual price of"));
    out(kSI +
        QStringLiteral("  the goods described and that all particulars are true and correct"));
    closingLines();
}

// Both footers end with these lines, so a change here shows on every kind of document.
void StandardBillPrint::closingLines() {
    out(kDC2 + QStringLiteral("  ") +
        L(45, QStringLiteral("Subject to ") + s_.strCompCity + QStringLiteral(" Jurisdiction")) +
        R(35, QStringLiteral("Authorised Signatory  ")));
    out(kDC2 + QStringLiteral("  ") + R(80, s_.strCompName + QStringLiteral("  ")));
    out(D(80));
}

}  // namespace

// A new object for each call means no totals or party data carry over from one document to the
// next.
WriteResult PrintStandardBill(Session& session, long long spId, int docId, TextPrinterPort& port) {
    return StandardBillPrint(session, spId, docId, port).run();
}

// Returns the lines without writing them, so the caller chooses where they go.
QStringList PrintBillCompanyBlock(const Session& s) {
    // 40 less the length of the name centres a text printed at double width on 80 columns: a name
    // of 10 characters starts after 30 blanks, takes 20 columns and leaves 30.
    return {QString(), SpaceStr(40 - int(s.strCompName.size())) + kSO + s.strCompName,
            C(80, s.strCompAdd1 + u' ' + s.strCompAdd2),
            C(80, s.strCompCity + u'-' + s.strCompPin + QStringLiteral(", ") + s.strCompState +
                      QStringLiteral(", ") + s.strCompCountry + QStringLiteral(". Phone: ") +
                      s.strCompPhone + QStringLiteral(", ") + s.strCompPhone2),
            D(80)};
}

// Returns the closing text as lines for the caller to write, ending with a rule and an empty line.
// The company name and the city of jurisdiction come from the session; the rest is fixed wording.
QStringList PrintBillCertificate(const Session& s) {
    return {
        R(80, s.strCompName),
        kSI + QStringLiteral(
                  " Payment must be made within 8 days, afterwords int. will be charged at 24%"),
        kSI + QStringLiteral(" I/We hereby certify that my/our registration certificate under the"),
        kSI +
            QStringLiteral(" Bombay Sales Tax Act 1959 is in force on the date on which the sale "),
        kSI + QStringLiteral(" of the goods specified in this Bills/Cash Memo is made by me/us."),
        kSI + QStringLiteral(" Subject to ") + s.strCompCity +
            QStringLiteral(" Jurisdiction only.") + kDC2 + SpaceStr(35) +
            QStringLiteral("Signature"),
        D(80),
        QString()};
}

}  // namespace hal
