/*
 * Prints an invoice as fixed-width text, in the excise layout or the labour-charges layout. run()
 * loads the SP record, opens the print job and works out how many body lines fit, then calls
 * header(), lines() and footer(2). While lines() writes the items, countLine() counts them and,
 * when the body is full, closes the page with footer(1) and starts the next with header(). The
 * running totals, the line counter and the WriteResult are shared by these methods, so the order
 * of calls matters. The page arithmetic holds only while header and footer write exactly the line
 * counts fixed in the constants.
 */
#include "printing/excise_invoice_layout.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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

// A page is top margin, header, body, footer and bottom margin. With margins of 2 and 3 lines the
// excise body has 72 - 2 - 3 - 19 - 14 = 34 lines, and the labour body 37, because its header is
// three lines shorter. A line added to or removed from header() or footer() needs the matching
// constant changed, or later pages drift on the paper.
constexpr int kPageLines = 72;
constexpr int kHeaderLines = 19;
constexpr int kFooterLines = 14;
// The width of the words column in the closing footer, equal to the L(49, ...) used there. Three
// pieces are printed, which covers 147 characters.
constexpr int kWordsPiece = 49;

QString amount(double v) {
    return FormatAmount(v, 2);
}
QString amount(Money m) {
    return m.toString();
}
// Rates inside labels print as plain numbers: 12.5 as 12.5, 12 as 12.
QString plain(double v) {
    return QString::number(v, 'g', 12);
}
// Rules are 80 characters wide, the width to which the item rows and totals add up.
QString rule() {
    return RepeatStr(QStringLiteral("-"), 80);
}

// Holds the state of one print run. Make a new object for each invoice: ratesTaken_ is not reset,
// so a second run would keep the first invoice's rates in its labels. The session and the port are
// held by reference and must outlive run().
class ExcisePrint {
  public:
    ExcisePrint(Session& s, long long spId, int docId, int format, TextPrinterPort& port)
        : s_(s), printId_(spId), docId_(docId), format_(format), port_(port) {}

    WriteResult run();

  private:
    void header();
    bool lines();
    void footer(int mode);
    void countLine();
    // Needs job_, which run() creates before the first line is written. It does not count the
    // line; body lines need countLine() after it.
    void write(const QString& line = QString()) { job_->file().writeLine(line); }
    QString sp(const char* column) const { return ZTISNullStr(sp_.value(QLatin1String(column))); }
    double spNum(const char* column) const { return ZTISNullNum(sp_.value(QLatin1String(column))); }
    void fail(const QString& label, const QSqlError& e, const QSqlDatabase& db);

    Session& s_;
    long long printId_;  // the invoice to print
    int docId_;          // its kind, whose margins print
    int format_;
    WriteResult st_;  // what the print told on its way, and how it stopped
    TextPrinterPort& port_;
    std::unique_ptr<TextPrintJob> job_;
    QSqlRecord sp_;
    long long spId_ = 0;
    // Body lines available on a page, between header and footer.
    int bodyLength_ = 0;
    // Body lines already written on the current page. countLine() brings it back to 0 at a page
    // break, and footer() uses it to fill up the rest.
    int counter_ = 0;
    // Set by header() and read by lines(), so header() must run first.
    bool discount_ = false;
    bool ratesTaken_ = false;
    double edRate_ = 0, ecessRate_ = 0, heCessRate_ = 0, vatRate_ = 0;
    // Totals since the first item, not per page: a continuing page shows the sum so far.
    Money amountTotal_, dutyTotal_, ecessTotal_, heCessTotal_, vatTotal_;
    double qtyTotal_ = 0;
};

// Records a database error as the result, with the label, number, description and source in one
// message. It does not stop the print; the caller has to return.
void ExcisePrint::fail(const QString& label, const QSqlError& e, const QSqlDatabase& db) {
    const DbError d = DbError::from(e, db);
    st_.fail(UserMessage{label + QString::number(d.number) + u' ' + d.description + u' ' + d.source,
                         kTitleInformation, MsgIcon::Information});
}

// Margins are read before the body length is computed from them, and a missing invoice is refused
// before begin(), so no page is started for it.
WriteResult ExcisePrint::run() {
    std::optional<QSqlRecord> sp =
        FirstRecord(s_.cnDat, QStringLiteral("Select * from SP where SPId = ?"), {printId_});
    TextLayout layout = layouts::exciseInvoice();
    job_ = std::make_unique<TextPrintJob>(s_, docId_, layout, port_, st_);
    job_->readMargins();  // this layout goes on without them
    if (!sp) {
        st_.fail(UserMessage{kBillDeletedMessage, kBillDeletedTitle, MsgIcon::Exclamation});
        return st_;
    }
    sp_ = *sp;
    spId_ = sp_.value(QStringLiteral("SPId")).toLongLong();
    if (!job_->begin()) {
        st_.fail(UserMessage{QStringLiteral("(Printing) ") + job_->errorString(), kTitleInformation,
                             MsgIcon::Information});
        return st_;
    }
    // Both layouts fill 72-line pages: layout 57's shorter header and
    // continuing footer are made up by the body's place in its footer.
    bodyLength_ = kPageLines - job_->topMargin() - job_->bottomMargin() - kHeaderLines -
                  kFooterLines + (format_ == kLayoutLabourInvoice ? 3 : 0);
    header();
    // lines() has already recorded its error, so the run ends here without a closing footer and
    // without finish().
    if (!lines()) return st_;
    footer(2);
    // A failure recorded in st_ along the way, such as by a lookup that was given it, keeps the
    // job from being finished.
    if (!st_) return st_;
    if (!job_->finish())
        st_.fail(UserMessage{QStringLiteral("(Printing) ") + job_->errorString(), kTitleInformation,
                             MsgIcon::Information});
    return st_;
}

// Writes the top margin and then 19 lines for the excise layout or 16 for the other. It runs again
// for each new page and repeats its lookups. None of its lines go through countLine(), so a page
// break cannot set off another one from inside the header.
void ExcisePrint::header() {
    job_->file().writeBlankLines(job_->topMargin());
    const QVariant act1 = sp_.value(QStringLiteral("Act1Id"));
    std::optional<QSqlRecord> party = FirstRecord(
        s_.cnMst,
        QStringLiteral("Select ActDet.MAdd1, ActDet.MAdd2, ActDet.MCity, ActDet.CSTNo, "
                       "ActDet.BSTNo, ActDet.EccNo, ActDet.MCountry from ActMst, ActDet where "
                       "ActMst.ActId = ActDet.ActId and ActMst.ActId = ?"),
        {act1});
    // Gives an empty text when the party has no record, so labels still print with nothing after
    // them.
    auto pv = [&](const char* c) {
        return party ? ZTISNullStr(party->value(QLatin1String(c))) : QString();
    };
    const QDate docDate = StoredDate(sp_.value(QStringLiteral("DocDate")));
    const QString docDateText =
        docDate.isValid() ? docDate.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    // Due date is the document date plus DueDays: 20-01-2024 with 30 days prints as 19-02-2024.
    // Without a valid document date both dates stay blank.
    const QDate due = docDate.isValid() ? docDate.addDays(qint64(spNum("DueDays"))) : QDate();
    const QString invoiceNo = (sp("DocPref") + sp("DocNo")).trimmed();
    const QString poDate =
        PrintDate(sp_.value(QStringLiteral("PODate")), QStringLiteral("dd-MM-yyyy"));

    if (format_ == kLayoutExciseInvoice) {
        // The inner lookup finds the product of a line of this invoice, and its PrdChaptHead then
        // stands for the whole invoice.
        const QString chapter = GetSqlTextNoted(
            s_.cnMst, QStringLiteral("Select PrdChaptHead from PrdMst where PrdId = ?"),
            {GetSqlValueNoted(s_.cnDat,
                              QStringLiteral("select SpDet.PrdId from Sp, SpDet where Sp.SpId = "
                                             "SpDet.SpId and SpDet.SpId = ?"),
                              {spId_}, st_)},
            st_);
        const QString exGood = GetSqlTextNoted(
            s_.cnMst, QStringLiteral("Select ExGoodName from ExGood where ExGoodId = ?"),
            {sp_.value(QStringLiteral("NatRmvId"))}, st_);
        const QString pan = GetSqlTextNoted(
            s_.cnSys, QStringLiteral("Select NewROAdd2 from NewMst where NewId = ?"),
            {s_.intSelNewId}, st_);
        write(
            QStringLiteral("Orignal (White)/Duplicate for Transporter (Pink)/Triolicate "
                           "(Yellow)/Extra (Green) "));
        write(QStringLiteral(
            "White for Buyer/Used for taking Cenvat Creadit/For Assessee/Not For CENVAT"));
        write(L(85, QStringLiteral("FOR REMOVAL OF EXCISABLE GOODS ur 11 OF C.EX. RULES 2002")));
        write(rule());
        write(L(85, QStringLiteral("C.Ex Range: ") + s_.strCompExRange +
                        QStringLiteral(". C.Ex Divn: ") + s_.strCompExDiv +
                        QStringLiteral(". C.Ex Commisionerate: ") + s_.strCompExComm +
                        QStringLiteral(". C.Ex. Regn No.: ") + s_.strCompExRegNo));
        // kSO and kSI are added outside L(), so they take no part in the column widths; the same
        // holds for kDC2 at the start of the next line.
        write(L(40, QStringLiteral("Ex. Regn. No : ") + s_.strCompExRegNo) +
              L(13, QStringLiteral(" Invoice No: ")) + kSO + kSI + L(10, invoiceNo) + kSI +
              L(16, QStringLiteral(" Date ") + docDateText));
        write(kDC2 + L(40, QStringLiteral("Name of Ex. Goods: ") + exGood) +
              L(13, QStringLiteral(" Order No: ")) + L(16, sp("PONo")) +
              L(16, QStringLiteral(" Date ") + poDate));
        write(L(40, QStringLiteral("Chapter/Heading :") + chapter) +
              L(13, QStringLiteral(" Due Date : ")) +
              L(32, due.isValid() ? due.toString(QStringLiteral("dd-MM-yyyy")) : QString()));
        write(L(40, QStringLiteral("P.A.N. No. ") + pan) + L(13, QStringLiteral(" Vendor Code: ")) +
              (party ? L(32, pv("MCountry")) : QString()));
        write(L(40, QStringLiteral("LBT.No. ") + s_.strCompLBTNo) +
              L(13, QStringLiteral(" Vehical No: ")) + L(32, sp("VehNo")));
    } else {
        // Seven empty lines stand where the excise layout writes ten lines of details. The
        // customer blocks have five lines in both layouts, so this is the whole difference of
        // three that run() adds to the body.
        job_->file().writeBlankLines(7);
    }
    write(rule());
    const QString partyName = GetSqlTextNoted(
        s_.cnMst, QStringLiteral("Select ActName from ActMst where Actid = ?"), {act1}, st_);
    if (format_ == kLayoutExciseInvoice) {
        write(QStringLiteral("Customer Name."));
        write(L(41, partyName) + L(40, QStringLiteral("CST No. ") + pv("CSTNo")));
        write((party ? L(41, pv("MAdd1")) : SpaceStr(41)) +
              L(39, QStringLiteral("BST No. ") + pv("BSTNo")));
        write((party ? L(41, pv("MAdd2")) : SpaceStr(41)) +
              L(39, QStringLiteral("ECC No. ") + pv("EccNo")));
        // Without a party an empty line is still written, which keeps the header at its fixed
        // length.
        write(party ? L(40, pv("MCity")) : QString());
    } else {
        write(L(35, QStringLiteral("Customer Name.")) + kSO + kSI +
              L(13, QStringLiteral(" Invoice No: ")) + L(10, invoiceNo) +
              L(16, QStringLiteral(" Date ") + docDateText));
        write(kDC2 + L(35, partyName) + L(13, QStringLiteral(" Order No: ")) + L(16, sp("PONo")) +
              L(16, QStringLiteral(" Date ") + poDate));
        write((party ? L(35, pv("MAdd1")) : SpaceStr(35)) + L(13, QStringLiteral(" Due Date : ")) +
              L(32, due.isValid() ? due.toString(QStringLiteral("dd-MM-yyyy")) : QString()));
        write((party ? L(35, pv("MAdd2")) + L(13, QStringLiteral(" Vendor Code: ")) +
                           L(32, pv("MCountry"))
                     : SpaceStr(35) + L(13, QStringLiteral(" Vendor Code: "))));
        write((party ? L(35, pv("MCity")) : SpaceStr(35)) + L(13, QStringLiteral(" Vehical No: ")) +
              L(32, sp("VehNo")));
    }
    write(rule());
    // One discount anywhere in the invoice gives the rate column to all its rows. Otherwise the
    // column stays as six spaces.
    discount_ = GetSqlNumberNoted(s_.cnDat,
                                  QStringLiteral("select sum(Disc1Val) from SpDet where SpId = ?"),
                                  {spId_}, st_) > 0;
    // The column widths are 4 + 30 + 11 + 4 + 11 + 6 + 1 + 13 = 80. The item rows in lines() must
    // keep to the same widths.
    write(L(4, QStringLiteral("S.No")) + L(30, QStringLiteral("Particulars")) +
          R(11, QStringLiteral(" Quantity ")) + L(4, QStringLiteral("Unit ")) +
          R(11, QStringLiteral("Rate ")) +
          (discount_ ? R(6, QStringLiteral("D.Rate ")) : SpaceStr(6)) + u' ' +
          R(13, QStringLiteral("Amount")));
    write(rule());
}

// Writes the items in SrNo order and adds up the totals for the footers. Returns false when the
// query fails to start or breaks off while reading, with the error already in st_.
bool ExcisePrint::lines() {
    qtyTotal_ = 0;
    amountTotal_ = dutyTotal_ = ecessTotal_ = heCessTotal_ = vatTotal_ = Money();
    counter_ = 0;
    QSqlQuery q = runQuery(
        s_.cnDat, QStringLiteral("Select * from SpDet where SpId = ? order by SrNo"), {spId_});
    if (!q.isActive()) {
        fail(QStringLiteral("(Printing) "), q.lastError(), s_.cnDat);
        return false;
    }
    while (q.next()) {
        auto v = [&](const char* c) { return q.value(QLatin1String(c)); };
        auto n = [&](const char* c) { return ZTISNullNum(v(c)); };
        const QVariant prdId = v("PrdId");
        // The three name parts come from separate queries, so a product without one of them still
        // gets the others.
        const QString name1 = GetSqlTextNoted(
            s_.cnMst,
            QStringLiteral("Select PrdMst1.PrdName1 from PrdMst, PrdMst1 where PrdMst.PrdId1 = "
                           "PrdMst1.PrdId1 and PrdMst.PrdId = ?"),
            {prdId}, st_);
        const QString name2 = GetSqlTextNoted(
            s_.cnMst,
            QStringLiteral("Select PrdMst2.PrdName2 from PrdMst, PrdMst2 where PrdMst.PrdId2 = "
                           "PrdMst2.PrdId2 and PrdMst.PrdId = ?"),
            {prdId}, st_);
        const QString name3 = GetSqlTextNoted(
            s_.cnMst,
            QStringLiteral("Select PrdMst3.PrdName3 from PrdMst, PrdMst3 where PrdMst.PrdId3 = "
                           "PrdMst3.PrdId3 and PrdMst.PrdId = ?"),
            {prdId}, st_);
        const QString unit = GetSqlTextNoted(
            s_.cnMst, QStringLiteral("Select UnitsName from UnitMst where UnitId = ?"),
            {v("UnitId")}, st_);
        const QString pack = GetSqlTextNoted(
            s_.cnMst, QStringLiteral("Select PackType from PackMst where TypeId = ?"),
            {v("PackId")}, st_);
        // The label counts towards the 30-character column: its seven characters leave 23 for the
        // name on the first line.
        const QString description = QStringLiteral("Name : ") + name1;

        const double qty = n("Qty");
        // The line amount is worked out from quantity and rate, less the discount value: 3 at
        // 10.50 with 1.50 off gives 30.00. Duty, cess and VAT are not in it; they are summed
        // separately below.
        const Money lineAmount =
            Money::fromDouble(qty * n("Rate")) - Money::fromVariant(v("Disc1Val"));
        // Totals grow before the item's lines are written. If the page breaks inside an item, the
        // continuing footer above the break already includes that item in full.
        amountTotal_ += lineAmount;
        qtyTotal_ += qty;
        dutyTotal_ += Money::fromVariant(v("EDVal"));
        ecessTotal_ += Money::fromVariant(v("ECessVal"));
        heCessTotal_ += Money::fromVariant(v("HECessVal"));
        vatTotal_ += Money::fromVariant(v("STax1Val"));
        // The footer labels show one rate per tax, taken from the first item, while the amounts
        // beside them are summed over the items.
        if (!ratesTaken_) {
            edRate_ = n("EDRate");
            ecessRate_ = n("ECessRate");
            heCessRate_ = n("HECessRate");
            vatRate_ = n("STax1Rate");
            ratesTaken_ = true;
        }
        const QString srNo = ZTISNullStr(v("SrNo"));
        const QString qtyPiece = u' ' + amount(qty) + u' ';
        const QString ratePiece = amount(n("Rate")) + u' ';
        // With a discount, a space follows the unit and the amount gives up one character, 12
        // instead of 13, so both kinds of row come to 80.
        if (discount_) {
            write(FitFigure(4, srNo + u' ', kAlignLeft) + L(30, description.left(30)) +
                  FitFigure(11, qtyPiece, kAlignRight) + L(4, unit) + u' ' +
                  FitFigure(11, ratePiece, kAlignRight) +
                  FitFigure(6, plain(n("Disc1Rate")) + QStringLiteral("% "), kAlignRight) + u' ' +
                  FitFigure(12, amount(lineAmount), kAlignRight));
        } else {
            write(FitFigure(4, srNo, kAlignLeft) + L(30, description.left(30)) +
                  FitFigure(11, qtyPiece, kAlignRight) + L(4, unit) +
                  FitFigure(11, ratePiece, kAlignRight) + SpaceStr(6) + u' ' +
                  FitFigure(13, amount(lineAmount), kAlignRight));
        }
        countLine();
        // Wraps the rest of the name in steps of 30. A 40-character name makes 47 characters with
        // its label, so 30 go on the item row and 17 on one further line.
        for (int at = 30; at < description.size(); at += 30) {
            write(SpaceStr(4) + L(30, description.mid(at, 30)));
            countLine();
        }
        // These four lines print even when a value is empty, so an item takes at least five body
        // lines.
        const QStringList more = {QStringLiteral("Item Code: ") + name2, name3,
                                  QStringLiteral("No. of Pkgs: ") + amount(n("ArtNo")),
                                  QStringLiteral("Method : ") + pack};
        for (const QString& text : more) {
            write(SpaceStr(4) + L(30, text));
            countLine();
        }
    }
    // next() returns false at the end of the rows and on a read error alike; without this test a
    // broken read would print as a complete but shorter invoice.
    if (q.lastError().isValid()) {
        fail(QStringLiteral("(Printing) "), q.lastError(), s_.cnDat);
        return false;
    }
    return true;
}

// Call once after each body line. The page turns as soon as the body is full, not when the next
// line arrives, so with a body of 34 an invoice of exactly 34 lines gets its closing footer on a
// further page. The counter goes back to 0 after the new header.
void ExcisePrint::countLine() {
    ++counter_;
    if (counter_ >= bodyLength_) {
        footer(1);
        // footer(1) leaves the bottom margin to its caller, whereas footer(2) writes it itself.
        job_->file().writeBlankLines(job_->bottomMargin());
        header();
        counter_ = 0;
    }
}

// Mode 1 closes a page that continues, with the totals so far; mode 2 closes the invoice, with
// taxes, words and net amount. After the filling, both write 14 lines in either layout, the number
// kFooterLines stands for.
void ExcisePrint::footer(int mode) {
    // Pushes the footer to its fixed place: after 20 of 34 body lines, 14 empty ones follow. At a
    // page break the body is full and nothing is added.
    if (counter_ < bodyLength_) job_->file().writeBlankLines(bodyLength_ - counter_);
    if (format_ == kLayoutLabourInvoice) write(kSO + QStringLiteral("LABOUR CHARGES ONLY."));
    write(rule());
    write(L(34, QStringLiteral("Total")) +
          FitFigure(11, u' ' + amount(qtyTotal_) + u' ', kAlignRight) +
          FitFigure(35, amount(amountTotal_), kAlignRight));
    write(rule());
    if (mode == 1) {
        // Layout 57's continuing footer is three lines shorter than its
        // closing one; three more empty lines keep its pages at 72 lines.
        job_->file().writeBlankLines(format_ == kLayoutLabourInvoice ? 10 : 7);
    } else {
        // For goods of 1000.00, duty 100.00, ECess 2.00 and H.E. Cess 1.00 the subtotal is
        // 1103.00; VAT, the other amount and the rounding then make the net. The labour layout's
        // net is the goods amount and rounding alone.
        const Money subTotal = amountTotal_ + dutyTotal_ + ecessTotal_ + heCessTotal_;
        const Money addOther = Money::fromVariant(sp_.value(QStringLiteral("AddOthVal")));
        const Money roundUp = Money::fromVariant(sp_.value(QStringLiteral("RoundUp")));
        const Money net = format_ == kLayoutLabourInvoice
                              ? amountTotal_ + roundUp
                              : subTotal + vatTotal_ + addOther + roundUp;
        const QString dutyWords = QStringLiteral("Ex_Duty Payable Rs: ") +
                                  AmountInWords(dutyTotal_.toDouble(), kWordsIndian) +
                                  QStringLiteral(" Only.");
        const QString valueWords = QStringLiteral("Invoice Value Rs: ") +
                                   AmountInWords(net.toDouble(), kWordsIndian) +
                                   QStringLiteral(" Only.");
        // Cuts by position, not at word ends: piece 1 is characters 49 to 97, counted from 0. Past
        // the end of the text the result is empty and the column prints blank.
        auto piece = [](const QString& words, int n) {
            return words.mid(n * kWordsPiece, kWordsPiece);
        };
        if (format_ == kLayoutExciseInvoice) {
            // The widths 49 + 1 + 15 + 15 make 80. The excise layout writes seven such lines, as
            // many as the empty ones on its continuing pages.
            auto line = [&](const QString& words, const QString& label, const QString& figure) {
                write(L(49, words) + u' ' + L(15, label) + FitFigure(15, figure, kAlignRight));
            };
            line(piece(dutyWords, 0), QStringLiteral("Ex Duty ") + plain(edRate_) + u'%',
                 amount(dutyTotal_));
            line(piece(dutyWords, 1), QStringLiteral("ECess ") + plain(ecessRate_) + u'%',
                 amount(ecessTotal_));
            line(piece(dutyWords, 2), QStringLiteral("H.E. Cess ") + plain(heCessRate_) + u'%',
                 amount(heCessTotal_));
            line(QString(), QStringLiteral("Sub Tot"), amount(subTotal));
            line(piece(valueWords, 0), QStringLiteral("VAT ") + plain(vatRate_) + u'%',
                 amount(vatTotal_));
            line(piece(valueWords, 1), QStringLiteral("TCS 01.03%"), amount(addOther));
            line(piece(valueWords, 2), QStringLiteral("Net Amt"), amount(net));
        } else {
            write(L(49, piece(valueWords, 0)) + u' ' + SpaceStr(30));
            const QString second = piece(valueWords, 1);
            // A line is written even when the words fit into the first piece, since the footer's
            // line count must not depend on their length.
            write(second.isEmpty() ? QString() : L(49, second) + u' ' + SpaceStr(30));
            write(L(49, piece(valueWords, 2)) + u' ' + L(15, QStringLiteral("Net Amt")) +
                  FitFigure(15, amount(net), kAlignRight));
            write();
            write(L(49, sp("DocRmk") + u' '));
            write();
            write(rule());
            job_->file().writeBlankLines(3);
        }
    }
    // These four lines stand on continuing pages as well as on the last one, and are part of the
    // 14 footer lines.
    if (format_ == kLayoutExciseInvoice) {
        write(rule());
        write(L(80,
                QStringLiteral("Date & Time of Preparation of Invoice: ") +
                    PrintDate(sp_.value(QStringLiteral("IssDate")), QStringLiteral("dd-MMM-yyyy")) +
                    QStringLiteral("  ") + sp("IssTime")));
        write(L(80, QStringLiteral("Date & Time of Removable of Goods:     ") +
                        PrintDate(sp_.value(QStringLiteral("RemvDate")),
                                  QStringLiteral("dd-MMM-yyyy")) +
                        QStringLiteral("  ") + sp("RemvTime")));
        write(rule());
    }
    if (mode == 2) job_->file().writeBlankLines(job_->bottomMargin());
}

}  // namespace

// The format should be one of the two layout constants: header() treats any other value as the
// labour layout, but the body length and footer add the labour lines only for the exact constant.
WriteResult PrintExciseInvoice(Session& session, long long spId, int docId, int format,
                               TextPrinterPort& port) {
    return ExcisePrint(session, spId, docId, format, port).run();
}

// Prints through the port that textPrinterPort() supplies; the overload above lets a caller pass
// its own.
WriteResult PrintExciseInvoice(Session& session, long long spId, int docId, int format) {
    return PrintExciseInvoice(session, spId, docId, format, textPrinterPort());
}

}  // namespace hal
