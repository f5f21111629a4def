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
#include "printing/printer_port.h"
#include "printing/text_columns.h"
#include "printing/text_primitives.h"
#include "printing/text_print_job.h"

namespace hal {
using namespace textcols;

namespace {

constexpr int kPageLines = 36;

QString figure(double v) {
    return FormatAmount(v, 0);
}
QString figure(Money m) {
    return FormatAmount(m.toDouble(), 0);
}

struct QuotationLine {
    QString name;
    double qty = 0;
    double rate = 0;
    Money amount;
    QString unit;
};

// The two stationery sizes differ in widths and in a few lines.
struct Stationery {
    bool wide;       // 8x6
    int width;       // W: the printable columns of a normal-pitch line
    int rule;        // the rule's length
    int nameWidth;   // the product name column
    int fixedLines;  // header and footer lines beside the margins
    TextLayout layout;
};

class QuotationPrint {
  public:
    QuotationPrint(Session& s, Stationery st, Prompter& prompter, TextPrinterPort& port)
        : s_(s), st_(std::move(st)), prompter_(prompter), port_(port) {}
    bool run();

  private:
    void out(const QString& text = QString()) { job_->file().writeLine(text); }
    void readDocument();
    void firstHeader();
    void continuationHeader();
    void pageEnd();
    void footer();
    void companyLine();
    void columnsLine(bool continuation);
    void bodyLine(const QString& text, bool more);
    QString figuresLine(const QString& label, double qty, Money amount) const;

    Session& s_;
    Stationery st_;
    Prompter& prompter_;
    TextPrinterPort& port_;
    std::unique_ptr<TextPrintJob> job_;
    QString number_, date_, party_;
    QList<QuotationLine> lines_;
    Money adjustment_, discount_;
    int bodyLines_ = 0;  // B
    int page_ = 0;
    int onPage_ = 0;
    double runQty_ = 0;
    Money runAmount_;
};

bool QuotationPrint::run() {
    job_ = std::make_unique<TextPrintJob>(s_, st_.layout, port_, prompter_);
    if (!job_->begin()) {
        // Missing margins were told by the job itself.
        if (job_->errorString() != st_.layout.missingMarginsMessage)
            prompter_.message(
                QStringLiteral("Following internal error has occured\r\r") + job_->errorString(),
                QStringLiteral("Internal error occured"), MsgIcon::Exclamation);
        return false;
    }
    const int top = std::max(job_->topMargin(), 0);
    const int bottom = std::max(job_->bottomMargin(), 0);
    bodyLines_ = kPageLines - (top + bottom + st_.fixedLines);
    readDocument();

    job_->file().writeBlankLines(job_->topMargin());
    firstHeader();
    page_ = 1;
    onPage_ = 0;
    int serial = 0;
    for (int i = 0; i < lines_.size(); ++i) {
        const QuotationLine& l = lines_[i];
        const bool lastItem = i + 1 == lines_.size();
        QString rest = l.name.mid(st_.nameWidth);
        ++serial;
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
        bodyLine(first, !rest.isEmpty() || !lastItem);
        while (!rest.isEmpty()) {
            const QString part = rest.left(st_.nameWidth);
            rest = rest.mid(st_.nameWidth);
            bodyLine(st_.wide ? SpaceStr(5) + L(35, part) : kSI + SpaceStr(6) + L(43, part),
                     !rest.isEmpty() || !lastItem);
        }
    }
    if (bodyLines_ - onPage_ > 0) job_->file().writeBlankLines(bodyLines_ - onPage_);
    footer();
    job_->file().writeBlankLines(job_->bottomMargin());
    if (!job_->finish()) {
        prompter_.message(job_->errorString(), QStringLiteral("Message"), MsgIcon::Critical);
        return false;
    }
    return true;
}

void QuotationPrint::readDocument() {
    std::optional<QSqlRecord> sp = FirstRecord(
        s_.cnDat,
        QStringLiteral("Select DocPref, DocNo, DocDate, Act1Id, DiscVal, STaxVal, AddOthVal, "
                       "LessOthVal, TOTVal, SurVal, RoundUp from SP where SPId = ?"),
        {s_.lngPrnSPId});
    if (sp) {
        auto m = [&](const char* c) { return Money::fromVariant(sp->value(QLatin1String(c))); };
        number_ = ZTISNullStr(sp->value(0)) + ZTISNullStr(sp->value(1));
        date_ = PrintDate(sp->value(2), QStringLiteral("dd/MM/yyyy"));
        party_ = GetSqlText(prompter_, s_.cnMst,
                            QStringLiteral("select ActName from ActMst where ActId = ?"),
                            {sp->value(3)});
        adjustment_ = m("STaxVal") - m("DiscVal") + m("AddOthVal") - m("LessOthVal") + m("TOTVal") +
                      m("SurVal") + m("RoundUp");
        discount_ = m("DiscVal");
    }
    QSqlQuery q = runQuery(
        s_.cnDat,
        QStringLiteral("select PrdId, Qty, Rate, Disc1Val, UnitId from SPDet where SPId = ? "
                       "order by SrNo, SPDetId"),
        {s_.lngPrnSPId});
    while (q.isActive() && q.next()) {
        QuotationLine l;
        l.name =
            GetSqlText(prompter_, s_.cnMst,
                       QStringLiteral("select PrdName from PrdMst where PrdId = ?"), {q.value(0)});
        l.qty = ZTISNullNum(q.value(1));
        l.rate = ZTISNullNum(q.value(2));
        const Money disc = Money::fromVariant(q.value(3));
        l.amount = Money::fromDouble(l.qty * l.rate) - disc;
        discount_ += disc;
        if (st_.wide)
            l.unit = GetSqlText(prompter_, s_.cnMst,
                                QStringLiteral("select UnitSName from UnitMst where UnitId = ?"),
                                {q.value(4)});
        lines_.append(l);
    }
}

void QuotationPrint::companyLine() {
    // Condensed double width takes 6/5 of a column a character.
    const int e = int(std::nearbyint(6.0 / 5.0 * s_.strCompName.size()));
    const int c = std::max((st_.width - e) / 2, 0);
    out(kDC2 + SpaceStr(c) + kSO + kSI + s_.strCompName + kDC2);
}

void QuotationPrint::columnsLine(bool continuation) {
    if (st_.wide)
        out(kDC2 + QStringLiteral("  Sr ") + L(35, QStringLiteral("PARTICULARS")) + u' ' +
            R(6, QStringLiteral("QTY")) + u' ' +
            L(5, continuation ? QStringLiteral("UNIT") : QStringLiteral("Unit")) + u' ' +
            R(10, QStringLiteral("RATE")) + u' ' + R(12, QStringLiteral("AMOUNT")));
    else
        out(kDC2 + QStringLiteral(" Sr ") + L(25, QStringLiteral("PARTICULARS")) + u' ' +
            R(4, QStringLiteral("QTY")) + u' ' + R(6, QStringLiteral("RATE")) + u' ' +
            R(7, QStringLiteral("AMOUNT")));
}

QString QuotationPrint::figuresLine(const QString& label, double qty, Money amount) const {
    if (st_.wide) return F(40, label) + F(7, figure(qty)) + SpaceStr(18) + F(12, figure(amount));
    return F(27, label) + F(7, figure(qty)) + F(15, figure(amount));
}

QString cityLine(const Session& s, bool wide) {
    return wide ? C(78, s.strCompCity + QStringLiteral("  Ph : ") + s.strCompPhone +
                            QStringLiteral(", ") + s.strCompPhone2)
                : C(48, s.strCompCity);
}

void QuotationPrint::firstHeader() {
    const QString title = QStringLiteral("QUOTATION");
    const int t = int(std::nearbyint((st_.width - 2.0 * title.size()) / 2.0));
    out(SpaceStr(t) + kSO + title + kDC2);
    companyLine();
    out(kDC2 + cityLine(s_, st_.wide));
    if (st_.wide)
        out(QStringLiteral("  No.            : ") + L(20, number_) + SpaceStr(20) +
            QStringLiteral("Date: ") + date_);
    else
        out(QStringLiteral("  No.:") + number_ + QStringLiteral("          Date: ") + date_);
    out(QStringLiteral("  Customer/Party : ") + party_);
    out(D(st_.rule));
    columnsLine(false);
    out(kDC2 + D(st_.rule));
}

void QuotationPrint::continuationHeader() {
    out(kDC2 + C(st_.width, QStringLiteral("QUOTATION")));
    companyLine();
    out((st_.wide ? kDC2 : QString()) + cityLine(s_, st_.wide));
    if (st_.wide)
        out(QStringLiteral("  Doc No.  : ") + L(20, number_) + SpaceStr(20) +
            QStringLiteral("Date: ") + date_);
    else
        out(QStringLiteral("  Doc No.:") + number_ + QStringLiteral("          Date: ") + date_);
    out(QStringLiteral("  Customer : ") + party_);
    out(D(st_.rule));
    columnsLine(true);
    out(kDC2 + D(st_.rule));
    out(figuresLine(QStringLiteral(" B/F "), runQty_, runAmount_));
}

void QuotationPrint::pageEnd() {
    const QString pageNo = QStringLiteral("Page No ") + QString::number(page_);
    out(kDC2 + D(st_.rule));
    out(figuresLine(QStringLiteral(" C/F "), runQty_, runAmount_));
    out(D(st_.rule));
    if (st_.wide) {
        out();
        out();
        out();
        out(kSI + SpaceStr(45) + R(57, pageNo) + kDC2);
    } else {
        out(R(48, pageNo));
        for (int i = 0; i < 4; ++i) out();
    }
}

// Writes one body line and breaks the page when it is full and another body
// line follows, also within the last item's name, so that no page passes
// 36 lines.
void QuotationPrint::bodyLine(const QString& text, bool more) {
    out(text);
    ++onPage_;
    if (onPage_ != bodyLines_ || !more) return;
    pageEnd();
    job_->file().writeBlankLines(job_->bottomMargin());
    ++page_;
    job_->file().writeBlankLines(job_->topMargin());
    continuationHeader();
    onPage_ = 1;
}

void QuotationPrint::footer() {
    const Money net = adjustment_ + runAmount_;
    const QString total = discount_ > Money() ? QStringLiteral("Discount: ") + figure(discount_) +
                                                    QStringLiteral(" ") + QStringLiteral(" Total: ")
                                              : QStringLiteral(" Total: ");
    const QString words = AmountInWords(net.toDouble(), kWordsIndian) + QStringLiteral(" Only");
    const QString pageNo =
        page_ > 1 ? QStringLiteral("Page No ") + QString::number(page_) : QString();
    out(kDC2 + D(st_.rule));
    out(figuresLine(total, runQty_, net));
    out(D(st_.rule));
    if (st_.wide) {
        out(QStringLiteral("  ") + kSI + words.left(100) +
            (words.size() > 100 ? QStringLiteral("_") : QString()));
        out(QStringLiteral("  ") + kSI + words.mid(100, 100));
        out(kDC2 + D(80));
        out(kSI + SpaceStr(45) + (pageNo.isEmpty() ? QString() : R(57, pageNo)) + kDC2);
    } else {
        out(QStringLiteral("  Amount In Words : ") +
            (pageNo.isEmpty() ? QString() : R(27, pageNo)));
        out(QStringLiteral("  ") + kSI + words.left(80) +
            (words.size() > 80 ? QStringLiteral("_") : QString()));
        out(QStringLiteral("  ") + kSI + words.mid(80, 80));
        out(kDC2 + D(50));
        out(kSI + kDC2);
    }
}

}  // namespace

bool PrintBill6X6(Session& s, Prompter& prompter, TextPrinterPort& port) {
    return QuotationPrint(s, {false, 48, 50, 43, 16, layouts::bill6x6()}, prompter, port).run();
}

bool PrintBill8X6(Session& s, Prompter& prompter, TextPrinterPort& port) {
    return QuotationPrint(s, {true, 78, 80, 35, 15, layouts::bill8x6()}, prompter, port).run();
}

}  // namespace hal
