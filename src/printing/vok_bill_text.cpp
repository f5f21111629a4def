#include "printing/vok_bill_text.h"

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

// The tax forms by the code SP.STaxType holds.
const char* const kVokTaxForms[] = {
    "Taxable",
    "Form 31",
    "Form 16",
    "Against BC Form",
    "Form C",
    "Stock Transfer",
    "Against Form1",
    "15 EC Form",
    "MS",
    "OMS",
    "RD",
    "URD",
};

QString vokTaxForm(const QString& code) {
    bool ok = false;
    const double n = code.trimmed().toDouble(&ok);
    for (int i = 0; ok && i < 12; ++i)
        if (n == i + 1) return QString::fromLatin1(kVokTaxForms[i]);
    return QString();
}

QString vokFigure(double v) {
    return FormatAmount(v, 0);
}
QString vokFigure(Money m) {
    return FormatAmount(m.toDouble(), 0);
}

// The number with a leading blank in place of the sign when it is not negative.
QString signedText(double v) {
    return (v < 0 ? QString() : QStringLiteral(" ")) + PlainNumber(v);
}

// To the whole rupee, halves up.
Money wholeRupees(Money m) {
    std::int64_t rupees = m.paise() / 100;
    std::int64_t rest = m.paise() % 100;
    if (rest < 0) {
        rest += 100;
        --rupees;
    }
    return Money::fromPaise((rest >= 50 ? rupees + 1 : rupees) * 100);
}

class VokBillPrint {
  public:
    VokBillPrint(Session& s, long long spId, int docId, VokBillLines lines, TextPrinterPort& port)
        : s_(s), spId_(spId), docId_(docId), wide_(lines == VokBillLines::Wide), port_(port) {}
    WriteResult run();

  private:
    void out(const QString& text = QString()) { job_->file().writeLine(text); }
    QString text(const char* column) const {
        return ZTISNullStr(doc_.value(QLatin1String(column)));
    }
    Money money(const char* column) const {
        return Money::fromVariant(doc_.value(QLatin1String(column)));
    }
    double number(const char* column) const {
        return ZTISNullNum(doc_.value(QLatin1String(column)));
    }
    QString date(const char* column) const {
        return PrintDate(doc_.value(QLatin1String(column)), QStringLiteral("dd/MM/yyyy"));
    }
    QString mst(const QString& sql, const QVariantList& values) {
        return GetSqlTextNoted(s_.cnMst, sql, values, st_);
    }

    void header();
    void lines();
    QStringList rowsOf(const QSqlRecord& line);
    void newPage();
    void footer();

    Session& s_;
    long long spId_;  // the invoice to print
    int docId_;       // its kind, whose margins print
    bool wide_;
    WriteResult st_;  // what the print told on its way, and how it stopped
    TextPrinterPort& port_;
    std::unique_ptr<TextPrintJob> job_;
    QSqlRecord doc_;
    QString taxForm_;
    Money amountTotal_;
    int body_ = 0;
};

WriteResult VokBillPrint::run() {
    job_ = std::make_unique<TextPrintJob>(s_, docId_, layouts::exciseStationery(), port_, st_);
    // A kind without margins is refused before the invoice is looked for, so
    // that its message is the one told even when the invoice has gone.
    if (!job_->readMargins()) return st_;
    std::optional<QSqlRecord> doc =
        FirstRecord(s_.cnDat, QStringLiteral("Select * from SP where SPId = ?"), {spId_});
    if (!doc) {
        st_.fail(UserMessage{kBillDeletedMessage, kBillDeletedTitle, MsgIcon::Exclamation});
        return st_;
    }
    doc_ = *doc;
    if (!job_->begin()) {
        // Missing margins have already failed st_ with their own message.
        st_.fail(UserMessage{job_->errorString(), QStringLiteral("Message"), MsgIcon::Critical});
        return st_;
    }
    header();
    lines();
    footer();
    if (!job_->finish())
        st_.fail(UserMessage{job_->errorString(), QStringLiteral("Message"), MsgIcon::Critical});
    return st_;
}

// The upper part of every page, read afresh each time.
void VokBillPrint::header() {
    job_->file().writeBlankLines(job_->topMargin());
    taxForm_ = vokTaxForm(text("STaxType"));
    const QVariant act1 = doc_.value(QStringLiteral("Act1Id"));
    const std::optional<QSqlRecord> address = FirstRecord(
        s_.cnMst,
        QStringLiteral("Select MAdd1, MAdd2, MAdd3, MCity, MPin, EccNo, CSTNo from ActDet where "
                       "ActId = ?"),
        {act1});
    const QString party = mst(QStringLiteral("Select ActName from ActMst where ActId = ?"), {act1});
    const QString partyCode =
        mst(QStringLiteral("Select ActUsrCode1 from ActMst where ActId = ?"), {act1});
    double packages = 0;
    QStringList tariffs;
    QSqlQuery q = runQuery(
        s_.cnDat, QStringLiteral("Select PrdId, ArtNo from SPDet where SPId = ? order by SPDetId"),
        {doc_.value(QStringLiteral("SPId"))});
    while (q.isActive() && q.next()) {
        packages += ZTISNullNum(q.value(1));
        tariffs.append(
            mst(QStringLiteral("Select PrdTerifCls from PrdMst where PrdId = ?"), {q.value(0)}));
    }
    auto field = [&](const char* c) { return ZTISNullStr(address->value(QLatin1String(c))); };
    const QString block = SpaceStr(56);
    if (address) {
        out(kDC2 + block + L(28, party));
        out(block + L(28, field("MAdd1")));
        out(block + L(28, field("MAdd2") + field("MAdd3")));
        out(block + L(28, field("MCity") + QStringLiteral(" - ") + field("MPin")));
        out(block + L(28, QStringLiteral("ECC No : ") + field("EccNo")));
    } else {
        out(kDC2 + block + party);
        job_->file().writeBlankLines(4);
    }
    out();
    const QString data = SpaceStr(43);
    out(data + kSO + kSI + FL(25, text("DocPref") + text("DocNo")) + L(12, date("DocDate")));
    out(kDC2);
    out(data + L(25, partyCode) + SpaceStr(8) + L(15, text("Destination")));
    out();
    out(data + L(25, text("PONo")) + SpaceStr(8) +
        L(15, text("PONo").isEmpty() ? QString() : date("PODate")));
    out();
    out(data + text("TPTName"));
    out();
    out();
    out(SpaceStr(35) + L(12, text("LRNo")) +
        L(15, text("LRNo").isEmpty() ? QString() : date("LRDate")) + FL(12, vokFigure(packages)) +
        L(12, text("VehNo")));
    out();
    out(SpaceStr(45) + text("DueDays") + QStringLiteral(" Days"));
    out();
    out(SpaceStr(15) + L(15, tariffs.join(QStringLiteral(", "))) + SpaceStr(15) +
        (address ? field("CSTNo") : QString()));
    job_->file().writeBlankLines(6);
    body_ = 0;
}

// The row line, the rest of the name in pieces and the supplier's code line.
QStringList VokBillPrint::rowsOf(const QSqlRecord& line) {
    const QVariant prdId = line.value(QStringLiteral("PrdId"));
    // The name with its PrdSpec text in brackets; nothing for a product
    // that is no longer there.
    const std::optional<QSqlRecord> product = FirstRecord(
        s_.cnMst, QStringLiteral("Select PrdName, PrdSpec, PrdCode from PrdMst where PrdId = ?"),
        {prdId});
    const QString name =
        product ? ZTISNullStr(product->value(0)) + u'(' + ZTISNullStr(product->value(1)) + u')'
                : QString();
    const QString code = product ? ZTISNullStr(product->value(2)) : QString();
    const QString supplierCode = mst(
        QStringLiteral("Select SupplCode from PrdSource where PrdId = ? and ActId = ? and "
                       "coalesce(substr(PrdSourceDt, 1, 10), '') <= ? order by PrdSourceDt desc"),
        {prdId, doc_.value(QStringLiteral("Act1Id")),
         StoredDate(doc_.value(QStringLiteral("DocDate"))).toString(Qt::ISODate)});
    const double qty = ZTISNullNum(line.value(QStringLiteral("Qty")));
    const double rate = ZTISNullNum(line.value(QStringLiteral("Rate")));
    const double exRate = ZTISNullNum(line.value(QStringLiteral("ExRate")));
    const Money amount =
        Money::fromDouble(qty * rate) - Money::fromVariant(line.value(QStringLiteral("Disc1Val")));
    const double duty = amount.toDouble() * exRate / 100.0;
    amountTotal_ += amount;
    const QString serial = signedText(ZTISNullNum(line.value(QStringLiteral("SrNo"))));
    const int piece = wide_ ? 45 : 25;
    const QString indent = SpaceStr(wide_ ? 30 : 15);
    QStringList rows;
    if (wide_)
        rows.append(kSI + SpaceStr(8) + FL(3, serial) + u' ' + L(16, code) + u' ' +
                    L(45, name.left(45)) + u' ' + F(15, PlainNumber(qty) + u' ') + u' ' +
                    F(12, vokFigure(rate)) + u' ' + F(16, vokFigure(amount)) + u' ' +
                    F(7, vokFigure(exRate)) + u' ' + F(17, vokFigure(duty)));
    else
        rows.append(QStringLiteral("  ") + FL(3, serial) + kSI + u' ' + L(16, code) + u' ' + kDC2 +
                    L(25, name.left(25)) + F(10, u' ' + vokFigure(qty) + u' ') +
                    F(10, vokFigure(rate) + u' ') + F(10, vokFigure(amount) + u' ') +
                    F(5, vokFigure(exRate)) + u' ' + F(10, vokFigure(duty)));
    for (int at = piece; at < name.size(); at += piece)
        rows.append(indent + L(piece, name.mid(at, piece)));
    rows.append(indent + L(piece, QStringLiteral("S.No. ") + supplierCode));
    return rows;
}

// A document line whose rows do not fit the page's body starts the next page;
// one that alone is longer than a body runs on over pages.
void VokBillPrint::lines() {
    amountTotal_ = Money();
    QSqlQuery q = runQuery(
        s_.cnDat,
        QStringLiteral("Select SrNo, PrdId, Qty, Rate, Disc1Val, ExRate from SPDet where SPId = ? "
                       "order by SrNo, SPDetId"),
        {doc_.value(QStringLiteral("SPId"))});
    while (q.isActive() && q.next()) {
        const QStringList rows = rowsOf(q.record());
        if (body_ > 0 && body_ + rows.size() > kVokBillBodyLines) newPage();
        for (const QString& row : rows) {
            if (body_ == kVokBillBodyLines) newPage();
            out(row);
            ++body_;
        }
    }
    job_->file().writeBlankLines(kVokBillBodyLines - body_);
}

// Ends a page: the rest of its body, the footer's room and the bottom
// margin; then the next page's header.
void VokBillPrint::newPage() {
    job_->file().writeBlankLines(kVokBillBodyLines - body_);
    job_->file().writeBlankLines(kVokBillFooterLines);
    job_->file().writeBlankLines(job_->bottomMargin());
    header();
}

void VokBillPrint::footer() {
    const Money excise = money("ExcVal");
    const Money cess = money("ETVal");
    const QString dutyWords = AmountInWords((excise + cess).toDouble(), kWordsIndian) +
                              QStringLiteral(" (Including Edu.Cess.)");
    const Money subTotal = amountTotal_ + excise + cess;
    const Money grand = wholeRupees(subTotal + money("STaxVal") + money("AddOthVal") +
                                    money("SurVal") + money("TOTVal") + money("PackChrgVal"));
    const QString grandWords = AmountInWords(grand.toDouble(), kWordsIndian);
    const bool noSalesTax = money("STaxVal").isZero();
    const double taxRate = noSalesTax ? number("AddOthRate") : number("STaxRate");
    const Money taxValue = noSalesTax ? money("AddOthVal") : money("STaxVal");
    const QString right = SpaceStr(68);
    out(kDC2);
    out(right + F(18, vokFigure(amountTotal_)));
    out(SpaceStr(5) + L(50, dutyWords.left(50)) + SpaceStr(13) + F(18, vokFigure(excise)));
    out(SpaceStr(3) + L(50, dutyWords.mid(50)));
    out();
    out(SpaceStr(26) + L(10, date("IssDate")) + QStringLiteral("  ") + text("IssTime") +
        SpaceStr(25) + kSI + L(12, QStringLiteral("(Edu.Cess.)")) + kDC2 + F(11, vokFigure(cess)));
    out(SpaceStr(26) + L(10, date("RemvDate")) + QStringLiteral("  ") + text("RemvTime"));
    out(right + F(18, vokFigure(subTotal)));
    out(right + kSI + F(9, vokFigure(taxRate)) + kDC2 + F(11, vokFigure(taxValue)));
    out(right + kSI + F(9, vokFigure(number("SurRate"))) + kDC2 +
        F(11, vokFigure(money("SurVal"))));
    out(SpaceStr(62) + kSI + L(14, taxForm_) + F(6, vokFigure(number("TOTRate"))) + kDC2 +
        F(11, vokFigure(money("TOTVal"))));
    out(SpaceStr(5) + L(50, grandWords.left(50)));
    out(SpaceStr(5) + L(50, grandWords.mid(50)) + SpaceStr(13) + F(18, vokFigure(grand)));
    job_->file().writeBlankLines(job_->bottomMargin());
}

}  // namespace

WriteResult PrintVOKBill(Session& session, long long spId, int docId, TextPrinterPort& port,
                         VokBillLines lines) {
    return VokBillPrint(session, spId, docId, lines, port).run();
}

}  // namespace hal
