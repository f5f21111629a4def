/*
 * Prints one saved excise invoice as fixed-column text and hands it to a text print job.
 * PrintTextBill opens the job, lets a TextBill write its sections in a set order, then finishes
 * the job. The invoice and the purchase behind it are read from the document tables, with names
 * looked up in the master data; charges, net, tax type and due days come from the screen, which
 * must therefore show the same invoice. Problems met while writing are gathered in the shared
 * WriteResult and the remaining sections still run.
 */
#include "sales/excise_text_bill.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <algorithm>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/text_primitives.h"
#include "printing/text_print_job.h"
#include "sales/excise_invoice.h"
#include "sales/excise_invoice_footer.h"

namespace hal::sales {

namespace {

const QString kTextBillFile = QStringLiteral("Bill.txt");

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}
QString padL(const QString& text, int width) {
    return PadText(text, width, QStringLiteral("L"));
}
QString padR(const QString& text, int width) {
    return PadText(text, width, QStringLiteral("R"));
}
// A number as its plain decimal text: 10, 2.5.
QString plainFigure(double value) {
    // Up to 15 significant digits with no trailing zeros, so 0.1 + 0.2 prints as 0.3. Format 'g'
    // turns to exponent form below 0.0001 and from 1e15 up.
    return QString::number(value, 'g', 15);
}
// Only the first ten characters are read, so a date stored with a time works too:
// "2024-03-05T00:00:00" gives 05-03-2024. A null or unreadable date gives an empty text, and the
// line around it is still written.
QString dayText(const QVariant& v) {
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}
// Seconds are dropped: "09:30:00" gives 09:30. Unlike dayText, a value that does not read as a
// time is printed as it stands, trimmed.
QString timeText(const QVariant& v) {
    const QString t = v.toString().trimmed();
    const QTime time = QTime::fromString(t.left(5), QStringLiteral("HH:mm"));
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : t;
}

// A document's header and lines (SP, SPDet) in line order, each line with
// its product's particulars.
struct BillRow {
    // The joined SP and SPDet columns of one line. The header's columns repeat in each row, which
    // is why the first row serves as the document's header.
    QSqlRecord row;
    QString prdName, idMark, tariff, unitName;
};

// Writes a single bill. The sections pass data on through invoice_, purchase_ and supplierName_,
// and an empty list is the sign that a document was not found.
class TextBill {
  public:
    TextBill(Session& session, const TextBillScreen& screen, TextPrintFile& file,
             PrintMargins margins, WriteResult& told)
        : s_(session), screen_(screen), f_(file), margins_(margins), told_(told) {}

    // The order is both the order on paper and a dependency: header(), lines() and totals() need
    // invoice_, and purchaseLines() needs what supplier() leaves behind. No section stops the
    // next, so each tests for an empty list itself.
    void print(long long spId) {
        invoice_ = readDocument(spId, false);
        header();
        lines();
        totals();
        supplier(spId);
        purchaseLines();
    }

  private:
    // The join is an inner one, so a header without lines comes back as an empty list, just like
    // an unknown spId. With purchaseUnit the unit is the product master's PrdUnit1Id instead of
    // the line's own UnitId.
    QList<BillRow> readDocument(long long spId, bool purchaseUnit) {
        QList<BillRow> rows;
        QSqlQuery q = runQuery(s_.cnDat,
                               QStringLiteral("Select * from SP, SPDet where SP.SPId = SPDet.SPId "
                                              "and SP.SPId = ? order by SPDet.SrNo"),
                               {spId});
        while (q.next()) {
            BillRow r;
            r.row = q.record();
            QSqlQuery p = runQuery(s_.cnMst,
                                   QStringLiteral("Select PrdName, PrdIdMark, PrdTerifCls, "
                                                  "PrdUnit1Id from PrdMst where PrdId = ?"),
                                   {r.row.value(QStringLiteral("PrdId"))});
            // The line's unit stays in force when the product is not in the master, even for a
            // purchase; name, mark and tariff are then empty.
            QVariant unit = r.row.value(QStringLiteral("UnitId"));
            if (p.next()) {
                r.prdName = p.value(0).toString();
                r.idMark = p.value(1).toString();
                r.tariff = p.value(2).toString();
                if (purchaseUnit) unit = p.value(3);
            }
            r.unitName = GetSqlTextNoted(
                s_.cnMst, QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {unit},
                told_);
            rows << r;
        }
        return rows;
    }
    // A null or non-numeric column counts as 0, so the sums below need no null checks.
    double num(const BillRow& r, const char* column) const {
        return r.row.value(QString::fromLatin1(column)).toDouble();
    }
    QString text(const BillRow& r, const char* column) const {
        return r.row.value(QString::fromLatin1(column)).toString();
    }
    // A note, not a failure: the message joins the result in the order it arose and printing goes
    // on.
    void say(const QString& message) { told_.note(UserMessage{message, QString(), MsgIcon::None}); }

    void header() {
        f_.writeBlankLines(margins_.top);
        if (invoice_.isEmpty()) {
            say(QStringLiteral("Invoice has not been selected."));
            return;
        }
        const BillRow& h = invoice_.first();
        // The number is padded before the printer codes are put round it, so the codes do not
        // count towards its 11 columns. Only DocNo is trimmed: prefix "S/" and number " 12" give
        // "S/12".
        f_.writeLine(blanks(47) + kSO + padL(text(h, "DocPref") + text(h, "DocNo").trimmed(), 11) +
                     kDC4 + " " + dayText(h.row.value(QStringLiteral("DocDate"))));
        f_.writeLine(blanks(47) + padL(text(h, "DcNo"), 13) + blanks(9) +
                     dayText(h.row.value(QStringLiteral("DcDate"))));
        // Lines are written even when their values are empty, because what follows finds its place
        // on the page by counting lines.
        f_.writeLine(blanks(47) + padL(text(h, "PONo"), 13) + blanks(9) +
                     dayText(h.row.value(QStringLiteral("PODate"))));
        f_.writeLine();
        // The company's ECC number is never kept: the line prints blanks.
        f_.writeLine(blanks(8) + padL(QString(), 20));
        f_.writeLine(blanks(11) + padL(s_.strCompExRegNo, 20));
        f_.writeBlankLines(3);
        f_.writeLine(blanks(19) + dayText(h.row.value(QStringLiteral("IssDate"))) + " " +
                     timeText(h.row.value(QStringLiteral("IssTime"))));
        f_.writeLine(blanks(20) + dayText(h.row.value(QStringLiteral("RemvDate"))) + " " +
                     timeText(h.row.value(QStringLiteral("RemvTime"))));
        f_.writeBlankLines(4);
        f_.writeLine(kSI);
    }

    // Duty and value are worked out from the stored line, not taken from the screen: quantity 10,
    // rate 2.5 and duty per unit 0.4 print 4 as duty and 25 as value.
    void lines() {
        for (const BillRow& r : invoice_) {
            const double qty = num(r, "Qty"), rate = num(r, "Rate"), perUnit = num(r, "ExPUnit");
            f_.writeLine(" " + padL(text(r, "SrNo"), 2) + "  " + padL(r.prdName, 34) + " " +
                         padL(r.idMark, 13) + " " + padR(plainFigure(qty), 7) + " " +
                         padL(r.unitName, 4) + " " + padR(plainFigure(rate), 10) + " " +
                         padL(r.tariff, 11) + " " + padR(plainFigure(num(r, "ExRate")), 4) + " " +
                         padR(plainFigure(perUnit), 9) + "  " +
                         padR(plainFigure(qty * perUnit), 10) + " " +
                         padR(plainFigure(rate * qty), 18));
        }
        // Keeps the item block at least seven lines high so the totals start at the same place:
        // three items leave four blank lines, and an empty invoice leaves seven. Beyond seven
        // items no blanks are added and the totals move down.
        f_.writeBlankLines(std::max(0, 7 - int(invoice_.size())));
    }

    // Mixes two sources: register entry, page, round-up and party come from the stored row, the
    // other figures from the screen's footer. screen_.footer must be set whenever the invoice has
    // lines.
    void totals() {
        if (invoice_.isEmpty()) return;
        const BillRow& h = invoice_.first();
        const ExciseInvoiceFooter& ft = *screen_.footer;
        // One charge takes 28 columns: caption 10, rate 4, the percent sign and a blank, value 12.
        // Its callers start it at column offset 107, for example 38 + 12 + 57 on the freight line,
        // so the values end at column 135 under the gross. Changing a width to its left means
        // adjusting the blanks as well.
        auto charge = [&](const QString& caption, int rateField, int valueField) {
            return padL(caption, 10) + padL(ft.text[size_t(rateField)], 4) + "% " +
                   padR(ft.text[size_t(valueField)], 12);
        };
        f_.writeLine();
        f_.writeLine(blanks(30) + padL(text(h, "RgEntNo"), 10) + blanks(25) +
                     padL(text(h, "RgPgNo"), 10) + blanks(48) + padR(ft.gross, 12));
        f_.writeLine(blanks(107) + charge(QStringLiteral("VAT"), kInvVatRate, kInvVatVal));
        f_.writeLine(blanks(38) + padL(ft.exAmt, 12) + blanks(57) +
                     charge(QStringLiteral("Freight"), kInvFreightRate, kInvFreightVal));
        f_.writeLine(blanks(17) + padL(DigitsInWords(ft.dblExDutyTotal), 40) + blanks(50) +
                     charge(QStringLiteral("Service"), kInvServiceRate, kInvServiceVal));
        f_.writeLine(blanks(107) + charge(QStringLiteral("Discount"), kInvDiscRate, kInvDiscVal));
        f_.writeLine(blanks(95) + padL(screen_.salesTaxType, 12) + blanks(15) +
                     padR(plainFigure(num(h, "RoundUp")), 13));
        f_.writeLine(blanks(40) + padL(ft.net, 12) + blanks(70) + padR(ft.net, 13));
        f_.writeLine(" " + padL(DigitsInWords(ft.net.toDouble()), 65));
        f_.writeLine();
        // The invoice's party is its Act1Id, whereas supplier() takes the purchase's Act2Id.
        const Particulars p = particulars(h.row.value(QStringLiteral("Act1Id")));
        f_.writeLine(blanks(13) + padL(p.name, 35) + blanks(60) + padL(p.regNo, 21));
        f_.writeLine(blanks(13) + padL(p.add1, 35) + blanks(51) + padL(p.range, 30));
        f_.writeLine(blanks(13) + padL(p.add2, 35) + blanks(51) + padL(p.division, 30));
        f_.writeLine(blanks(13) + padL(p.city, 35) + blanks(60) + padL(p.commissionerate, 22));
        f_.writeLine(blanks(99) + padL(p.ecc, 29));
    }

    // The purchase behind the invoice, as its register-entry assignment
    // names it.
    void supplier(long long spId) {
        QSqlQuery d = runQuery(
            s_.cnDat, QStringLiteral("Select RGAgnstId from RGAgnstD where SPId = ?"), {spId});
        if (!d.next()) {
            say(
                QStringLiteral("Purchase of this product not found, there is some problem in "
                               "data."));
            return;
        }
        QSqlQuery a = runQuery(
            s_.cnDat, QStringLiteral("Select SPId from RGAgnst where RgAgnstId = ?"), {d.value(0)});
        if (!a.next()) {
            say(
                QStringLiteral("There is some problem in data, purchase of this product not "
                               "found."));
            return;
        }
        purchase_ = readDocument(a.value(0).toLongLong(), true);
        if (purchase_.isEmpty()) {
            say(
                QStringLiteral("There may be problem in data, purchase of this product not "
                               "found."));
            return;
        }
        const BillRow& h = purchase_.first();
        const Particulars p = particulars(h.row.value(QStringLiteral("Act2Id")));
        // Kept for purchaseLines(), which prints the name again below the items.
        supplierName_ = p.name;
        f_.writeLine(blanks(13) + padL(p.name, 35) + blanks(23));
        f_.writeLine(blanks(13) + padL(p.add1, 35) + blanks(40) + padL(p.range, 47));
        f_.writeLine(blanks(13) + padL(p.add2, 35) + blanks(50) + padL(p.division, 37));
        f_.writeLine(blanks(13) + padL(p.city, 35) + blanks(70) + padL(p.commissionerate, 17));
        f_.writeLine(blanks(118) + padL(text(h, "BillNo"), 11));
        f_.writeLine(blanks(13) + padL(p.regNo, 20) + blanks(66) + padL(p.ecc, 37));
        f_.writeBlankLines(4);
    }

    // When supplier() found no purchase this adds a second message after the one already noted,
    // and writes nothing, the bottom margin included.
    void purchaseLines() {
        if (purchase_.isEmpty()) {
            say(QStringLiteral("Could not proceed printing, there is some problem in data"));
            return;
        }
        for (const BillRow& r : purchase_) {
            // A purchase may hold products that this invoice does not sell; those lines are left
            // out.
            if (!onInvoice(r.row.value(QStringLiteral("PrdId")).toLongLong())) continue;
            const double qty = num(r, "Qty"), perUnit = num(r, "ExPUnit");
            f_.writeLine(
                padL(text(r, "SrNo"), 2) + "  " + padL(r.prdName, 34) + " " + padL(r.idMark, 13) +
                " " + padR(plainFigure(qty), 7) + " " + padL(r.unitName, 4) + blanks(5) +
                padR(plainFigure(qty * num(r, "Rate") - num(r, "Disc1Val") - num(r, "Disc2Val")),
                     12) +
                blanks(8) + padL(r.tariff, 8) + "  " + padR(plainFigure(num(r, "ExRate")), 4) +
                " " + padR(plainFigure(perUnit), 12) + " " + padR(plainFigure(qty * perUnit), 14));
        }
        f_.writeBlankLines(std::max(0, 7 - int(purchase_.size())));
        f_.writeBlankLines(2);
        f_.writeLine(blanks(5) + supplierName_);
        f_.writeLine();
        f_.writeLine(blanks(53) + screen_.dueDays);
        f_.writeBlankLines(margins_.bottom);
    }

    // IsPrdInGrid
    bool onInvoice(long long prdId) const {
        // Goes by the grid on the screen, not by invoice_. Grid rows count from 1 up to and
        // including rowCount(), and rows without a product are passed over.
        const ExciseInvoiceModel& m = *screen_.model;
        for (int row = 1; row <= m.rowCount(); ++row)
            if (m.hasProduct(row) && m.text(row, scol::PrdId).toLongLong() == prdId) return true;
        return false;
    }

    struct Particulars {
        QString name, add1, add2, city, regNo, range, division, commissionerate, ecc;
    };
    // The left join still gives the name of an account that has no ActDet row, with the other
    // fields empty; an unknown account leaves all of them empty. The values fill the struct by
    // position, so the select list and the members must keep the same order.
    Particulars particulars(const QVariant& actId) {
        Particulars p;
        QSqlQuery q = runQuery(s_.cnMst,
                               QStringLiteral("Select A.ActName, D.MAdd1, D.MAdd2, D.MCity, "
                                              "D.ExRegNo, D.ExRng, D.ExDiv, D.ExCom, D.ECCNo from "
                                              "ActMst A Left Join ActDet D On D.ActId = A.ActId "
                                              "where A.ActId = ?"),
                               {actId});
        if (q.next())
            p = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                 q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                 q.value(6).toString(), q.value(7).toString(), q.value(8).toString()};
        return p;
    }

    // The session, screen, file and result are held by reference and belong to the caller, so they
    // must outlive the bill.
    Session& s_;
    const TextBillScreen& screen_;
    TextPrintFile& f_;
    PrintMargins margins_;
    WriteResult& told_;  // what the bill tells on its way, in order
    QList<BillRow> invoice_, purchase_;
    QString supplierName_;
};

}  // namespace

// Returns the messages gathered on the way as well as any failure, so a result with notes can
// still belong to a bill that was printed.
WriteResult PrintTextBill(Session& session, long long spId, const TextBillScreen& screen,
                          TextPrinterPort& port) {
    WriteResult st;
    TextLayout layout;
    layout.fileName = kTextBillFile;
    layout.missingMarginsMessage = kTextBillNoSettings;
    layout.missingMarginsTitle = QStringLiteral("Validation message.");
    layout.stopWithoutMargins = true;
    TextPrintJob job(session, kExciseInvoiceDocId, layout, port, st);
    // Takes the job by reference, so the error text is the one in force when the failure is
    // reported, not when the lambda is made.
    auto failed = [&] {
        st.fail(UserMessage{job.errorString(), QStringLiteral("Error"), MsgIcon::Critical});
    };
    if (!job.begin()) {
        // Without margins st holds the layout's message; a file that cannot
        // be made is said as a failed delivery is.
        if (st) failed();
        return st;
    }
    // Built only after begin() has succeeded, since the file and margins come from the opened job.
    TextBill bill(session, screen, job.file(), {job.topMargin(), job.bottomMargin()}, st);
    bill.print(spId);
    // The job is finished even when sections noted problems, so a partly filled bill still goes
    // out. A failure here comes after those notes in the result.
    if (!job.finish()) failed();
    return st;
}

}  // namespace hal::sales
