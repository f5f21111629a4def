/*
 * Prints a tax invoice in text mode, one sheet after another through the same print job.
 * PrintTaxInvoice makes a TaxPrint for the single print; its run() reads the first joined record,
 * starts the job, then writes header, body and footer in that order. Body lines pass through
 * countLine(), which closes a full sheet with the amount so far, asks for the next one and writes
 * the header again. The sums grow in shared fields, so carried amounts and closing totals come
 * from the same figures. TaxInvoiceLine holds the arithmetic of a line, apart from the printing.
 */
#include "printing/tax_invoice_layout.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/invoice_text.h"
#include "printing/printer_port.h"
#include "printing/text_columns.h"
#include "printing/text_primitives.h"
#include "printing/text_print_job.h"

namespace hal {
using textcols::C;
using textcols::L;

namespace {

// Must equal the lines header() writes after the top margin: ten with text, two with the type code
// alone, and the currency line. A line added to header() has to be added here too, or the sheet
// break comes too late.
constexpr int kTaxHeaderLines = 13;
// 35 - 13 = 22: the 22nd counted body line closes the sheet.
constexpr int kSheetBreak = 35 - kTaxHeaderLines;  // counted lines that close a sheet
// One less than kSheetBreak: after countLine() has passed, counter_ is at most 21, so the filling
// at the end of lines() is never negative.
constexpr int kLastSheetBody = 21;

// For figures, where a cut digit would change the amount; L and C cut their text to the column
// instead.
QString rightFigure(int width, const QString& text) {
    return FitFigure(width, text, kAlignRight);
}
QString blank(int n) {
    return SpaceStr(n);
}
// 1234.5 prints as 1234.5.
QString plainFigure(double v) {
    // Fifteen significant digits drop the noise of binary sums: 0.1 + 0.2 prints as 0.3. There is
    // no grouping and no trailing zero, unlike FormatAmount with its fixed decimals.
    return QString::number(v, 'g', 15);
}
// The words with everything after "Rupees" in capitals.
QString capitalWords(const QString& words) {
    // Six characters cover "Rupees" and also "Paise " with its blank, so an amount below one rupee
    // turns from "Paise Fifty-" into "Paise FIFTY-".
    return words.left(6) + words.mid(6).toUpper();
}
// The leading number of a text ("2500 kg" gives 2500), 0 when none.
double leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.' || (end == 0 && t[end] == u'-')))
        ++end;
    return t.left(end).toDouble();
}

// Keeps the prompter: it asks for each next sheet, and what it tells comes
// between those questions.
class TaxPrint {
  public:
    // One object serves one invoice: the sums start at zero and no method sets them back. The
    // session, prompter and port are held by reference and have to outlive run().
    TaxPrint(Session& s, long long spId, int docId, Prompter& prompter, TextPrinterPort& port)
        : s_(s), spId_(spId), docId_(docId), prompter_(prompter), port_(port) {}
    bool run();

  private:
    // A read whose failure is shown at once, in its place among the sheets.
    template <typename Read>
    auto shown(Read&& read) const {
        // A failed read does not stop the print: the message is shown and the caller goes on with
        // the text it got back.
        return readAndTell(std::forward<Read>(read),
                           [this](const WriteResult& st) { st.show(prompter_); });
    }
    bool header();
    bool lines();
    void footer();
    bool countLine();
    // The type code goes in front of the fitted text and is not part of the column widths, which
    // are worked out without it.
    void write(const QString& line) { job_->file().writeLine(kSI + line); }
    void writeSi() { job_->file().writeLine(kSI); }
    QString sp(const char* c) const { return ZTISNullStr(first_.value(QLatin1String(c))); }
    double spNum(const char* c) const { return ZTISNullNum(first_.value(QLatin1String(c))); }
    QString party(const char* column, const QVariant& actId, bool detail) const;
    QString invoiceNo() const { return sp("DocNo") + u' ' + sp("DocPref"); }
    // Goods value plus VAT, duty and both cesses, as summed so far. It serves the carried, the
    // brought forward and the final amount, so these agree by construction. additionTotal_ is
    // printed in the body but is not part of it.
    double runningTotal() const {
        return gross_ + vatTotal_ + dutyTotal_ + ecessTotal_ + heCessTotal_;
    }
    void detailFailure(const QString& why);
    // Shows what the print job has told since the last time.
    void showJobTold();

    Session& s_;
    long long spId_;  // the invoice to print
    int docId_;       // its kind, whose margins print
    Prompter& prompter_;
    TextPrinterPort& port_;
    std::unique_ptr<TextPrintJob> job_;
    WriteResult jobTold_;  // what the job tells on its way
    // First row of the invoice joined with its lines. Header, closing block and footer take their
    // fields from it, so it must be set before header() runs.
    QSqlRecord first_;
    // Body lines on the current sheet: 0 after header(), at most 21 between calls of countLine().
    // Header and footer lines are not counted.
    int counter_ = 0;
    bool stopped_ = false;
    // The sums add the lines as they stand; each is rounded once, when printed.
    double rateTotal_ = 0;
    double gross_ = 0, dutyTotal_ = 0, ecessTotal_ = 0, heCessTotal_ = 0, vatTotal_ = 0,
           additionTotal_ = 0;
};

QString TaxPrint::party(const char* column, const QVariant& actId, bool detail) const {
    // The column is one of the fixed names of this file.
    return shown([&](WriteResult& st) {
        // A column name cannot be bound as a parameter, so it is put into the statement as text;
        // the account id is bound. The detail flag chooses between ActDet and ActMst.
        return GetSqlText(s_.cnMst,
                          QStringLiteral("Select ") + QLatin1String(column) +
                              (detail ? QStringLiteral(" from ActDet where ActId = ?")
                                      : QStringLiteral(" from ActMst where ActId = ?")),
                          {actId}, st);
    });
}

void TaxPrint::detailFailure(const QString& why) {
    // The prefix marks a failure in the body or at a sheet change; a job that could not begin is
    // told with "(Printing) " by run().
    prompter_.message(QStringLiteral("(Printing Detail) ") + why, kTitleInformation,
                      MsgIcon::Information);
    stopped_ = true;
}

bool TaxPrint::run() {
    // The inner join gives no row for an invoice without lines, so such an invoice ends with the
    // deleted-bill message as well.
    const QString sql = QStringLiteral(
        "Select * from SP, SPDet where SP.SPId = SPDet.SPId And SP.SPId = ? order by SPDet.SrNo");
    job_ = std::make_unique<TextPrintJob>(s_, docId_, layouts::taxInvoice(), port_, jobTold_);
    job_->readMargins();  // this layout goes on without them
    showJobTold();
    std::optional<QSqlRecord> first = FirstRecord(s_.cnDat, sql, {spId_});
    if (!first) {
        // Leaves before begin(), so no print is started for an invoice that is not there.
        prompter_.message(kBillDeletedMessage, kBillDeletedTitle, MsgIcon::Exclamation);
        return false;
    }
    first_ = *first;
    // The result is kept while the job's own notes are shown, so they appear ahead of the failure
    // message that follows.
    const bool begun = job_->begin();
    showJobTold();
    if (!begun) {
        prompter_.message(QStringLiteral("(Printing) ") + job_->errorString(), kTitleInformation,
                          MsgIcon::Information);
        return false;
    }
    header();
    // lines() has already told its failure, or the user has cancelled; either way the sheet in
    // work gets no footer and is not sent.
    if (!lines()) return false;
    footer();
    // Sends the last sheet only; the full sheets before it were sent by countLine().
    const bool sent = job_->finish();
    showJobTold();
    return sent;
}

void TaxPrint::showJobTold() {
    jobTold_.show(prompter_);
    // Emptied after showing, so that the next call tells only what has come since and no message
    // appears twice.
    jobTold_ = WriteResult();
}

// Runs for the first sheet and again for each sheet after a break, reading the party fields anew
// each time. A party read that fails is therefore told again on every sheet.
bool TaxPrint::header() {
    job_->file().writeBlankLines(job_->topMargin());
    const QVariant act = first_.value(QStringLiteral("Act1Id"));
    const QVariant consignee = first_.value(QStringLiteral("cntid"));
    write(L(42, s_.strCompName) + C(30, QStringLiteral("TAX INVOICE")));
    write(blank(33) + C(9, sp("BillNo")) + C(28, QStringLiteral("V/R 11")) + C(12, invoiceNo()) +
          u' ' + C(12, sp("PONo")) + u' ' +
          C(18, PrintDate(first_.value(QStringLiteral("DocDate")), QStringLiteral("dd/MM/yyyy"))));
    write(L(42, QStringLiteral("Sold To:") + party("ActUsrCode1", act, false)));
    write(L(42, party("ActName", act, false)) + C(12, sp("VehNo")) + C(10, sp("LRNo")) + u' ' +
          C(28, sp("DispThrough")) + u' ' + C(4, sp("DispDocNo")) + u' ' +
          C(10, sp("Destination")));
    write(L(42, party("MCity", act, true)));
    write(blank(42) + C(38, QStringLiteral(" ")) + u' ' + C(33, QStringLiteral(" ")));
    write(blank(8) + L(42, party("ActName", consignee, false)));
    write(L(42, party("MAdd1", consignee, true) + u' ' + party("MAdd2", consignee, true)) + u' ' +
          L(60, QStringLiteral("RANGE : ") + party("ExRng", act, true)));
    write(L(42, party("MCity", consignee, true)) + u' ' +
          L(60, QStringLiteral("REG. NO. : ") + party("ExRegNo", act, true)));
    write(L(42, QString()) + u' ' +
          L(60, QStringLiteral("DIVISION : ") + party("ExDiv", act, true)));
    writeSi();
    writeSi();
    write(blank(75) + rightFigure(15, QStringLiteral("Currency In INR")));
    // countLine() compares for equality, so without this reset the count would run past 22 and no
    // further sheet would ever be closed.
    counter_ = 0;
    return true;
}

bool TaxPrint::lines() {
    // Reads the lines in the same order as the query in run(), so the first line here belongs to
    // the record kept in first_.
    QSqlQuery q = runQuery(
        s_.cnDat,
        QStringLiteral("Select SPDet.* from SP, SPDet where SP.SPId = SPDet.SPId And SP.SPId = ? "
                       "order by SPDet.SrNo"),
        {spId_});
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), s_.cnDat);
        detailFailure(QString::number(e.number) + u' ' + e.description + u' ' + e.source);
        return false;
    }
    // These rates are printed in the closing block and come from the first joined record. The line
    // figures below use the rates of their own row, so rows with differing rates do not show in
    // the block.
    const double disc1Rate = ZTISNullNum(first_.value(QStringLiteral("Disc1Rate")));
    const double vatRate = ZTISNullNum(first_.value(QStringLiteral("STax1Rate")));
    const double edRate = ZTISNullNum(first_.value(QStringLiteral("EDRate")));
    const double ecessRate = ZTISNullNum(first_.value(QStringLiteral("ECessRate")));
    const double heCessRate = ZTISNullNum(first_.value(QStringLiteral("HECessRate")));
    int lineNo = 0;
    while (q.next()) {
        auto v = [&](const char* c) { return q.value(QLatin1String(c)); };
        auto n = [&](const char* c) { return ZTISNullNum(v(c)); };
        const QVariant prdId = v("PrdId");
        const QString name = shown([&](WriteResult& st) {
            return GetSqlText(s_.cnMst,
                              QStringLiteral("Select PrdName from PrdMst where PrdId = ?"), {prdId},
                              st);
        });
        const QString code = shown([&](WriteResult& st) {
            return GetSqlText(s_.cnMst,
                              QStringLiteral("Select PrdCode from PrdMst where PrdId = ?"), {prdId},
                              st);
        });
        const QString unit = shown([&](WriteResult& st) {
            return GetSqlText(s_.cnMst,
                              QStringLiteral("Select UnitName from UnitMst where UnitId = ?"),
                              {v("UnitId")}, st);
        });
        // The factor is stored as text that may carry a unit. A product without one gives 0, which
        // TaxInvoiceLine takes as no conversion.
        const double factor = leadingNumber(shown([&](WriteResult& st) {
            return GetSqlText(
                s_.cnMst,
                QStringLiteral("Select PrdFldVal from PrdDetFld Where PrdFldId = 9 And PrdId = ?"),
                {prdId}, st);
        }));
        const double qty = n("Qty");
        const TaxInvoiceLineFigures f = TaxInvoiceLine(
            qty, n("Rate"), factor, n("EDRate"), n("ECessVal"), n("HECessVal"), n("Disc1Rate"));
        ++lineNo;
        write(L(2, QString::number(lineNo)) + u' ' + L(28, name) + u' ' + L(13, code) + u' ' +
              L(4, QStringLiteral("100")) + u' ' + rightFigure(21, FormatAmount(qty, 3)) + u' ' +
              L(2, unit) + u' ' +
              rightFigure(14, FormatAmount(f.ratePerUnit, 4) + QStringLiteral("/TM")) + u' ' +
              rightFigure(17, FormatAmount(f.amount, 2)));
        rateTotal_ += f.transactionRate;
        // The goods value from quantity and rate alone, not the printed line amount: that one
        // already holds the duty share, which runningTotal() adds separately.
        gross_ += qty * n("Rate");
        dutyTotal_ += n("EDVal");
        additionTotal_ += f.addition;
        ecessTotal_ += n("ECessVal");
        heCessTotal_ += n("HECessVal");
        vatTotal_ += n("STax1Val");
        // Comes after the sums, because a break here prints the running total as the carried
        // amount and the line just written has to be in it.
        if (!countLine()) return false;
    }
    // Taken after the loop, when all lines are summed; nothing below changes the sums.
    const double total = runningTotal();
    auto dutyWords = [](const QString& label, double amount) {
        const QString w = AmountInWords(amount, kWordsIndian);
        // The text after the sixth character starts with a blank of its own, so two blanks follow
        // "Rupees": 24.5 gives "24.5 Rupees  TWENTY- FOUR AND PAISE FIFTY- ONLY".
        return label + plainFigure(amount) + u' ' + w.left(6) + u' ' + w.mid(6).toUpper() +
               QStringLiteral(" ONLY");
    };
    // Twenty-eight rows, empty ones included, each counted like an invoice line. An invoice of one
    // line therefore has 29 body lines: 22 on the first sheet and 7 on the second, where the
    // brought forward amount is the second row. Adding or removing a row moves the break for every
    // invoice.
    const QStringList block = {
        blank(3) + QStringLiteral("Duty Paid"),
        blank(3) + L(28, QStringLiteral("Discount Before Excise")) + u' ' + blank(44) +
            rightFigure(14, FormatAmount(disc1Rate, 4) + QStringLiteral("/TM")) + u' ' +
            rightFigure(17, FormatAmount(additionTotal_, 2)),
        blank(3) + L(28, QStringLiteral("Value Added")),
        blank(3) + L(28, QStringLiteral("Tax")) + u' ' + blank(44) +
            rightFigure(11, FormatAmount(vatRate, 4) + QStringLiteral(" %")) + u' ' +
            rightFigure(20, FormatAmount(vatTotal_, 2)),
        blank(3) +
            L(20,
              QStringLiteral("TARIFF: ") + FormatAmount(leadingNumber(sp("TermsDelevary")), 4)) +
            L(25, QStringLiteral("A- Transaction Value ")) +
            L(35, QStringLiteral("B- Exicese Duty Included In Price")) +
            L(35, QStringLiteral("C- Other Charges")),
        blank(3) + rightFigure(22, QStringLiteral("Rate")) + u' ' +
            rightFigure(18, QStringLiteral("Amount")) + u' ' +
            rightFigure(26, QStringLiteral("Rate")) + u' ' + blank(3) +
            rightFigure(11, QStringLiteral("Amount")) + u' ' +
            rightFigure(20, QStringLiteral("Amount")),
        blank(3) + rightFigure(22, FormatAmount(rateTotal_, 4)) + u' ' +
            rightFigure(18, FormatAmount(gross_, 2)) + u' ' +
            rightFigure(26, FormatAmount(edRate, 2) + QStringLiteral(" %")) + u' ' + blank(3) +
            rightFigure(11, FormatAmount(dutyTotal_, 2)) + u' ' +
            rightFigure(20, QStringLiteral("0.00")),
        QString(),
        blank(9) + L(27, QStringLiteral("Edu Cess")) + u' ' + blank(8) +
            rightFigure(26, FormatAmount(ecessRate, 2) + QStringLiteral(" %")) + u' ' +
            rightFigure(14, FormatAmount(ecessTotal_, 2)),
        blank(9) + L(27, QStringLiteral("SEcondary & Higher Edu. Cess")) + u' ' + blank(8) +
            rightFigure(26, FormatAmount(heCessRate, 2) + QStringLiteral(" %")) + u' ' +
            rightFigure(14, FormatAmount(heCessTotal_, 2)),
        blank(3) + dutyWords(QStringLiteral("E.D. Payble: "), dutyTotal_),
        QString(),
        blank(3) + dutyWords(QStringLiteral("Edu Cess: "), ecessTotal_),
        QString(),
        blank(3) + dutyWords(QStringLiteral("S & H Cess: "), heCessTotal_),
        QString(),
        QString(),
        QString(),
        blank(3) + L(28, QStringLiteral("Delivery Order")) + u' ' + L(15, sp("DcNo")) + u' ' +
            L(26, QStringLiteral("DATE : ") + PrintDate(first_.value(QStringLiteral("DcDate")),
                                                        QStringLiteral("dd/MM/yy"))) +
            u' ' + rightFigure(13, QStringLiteral("BAL. QTY")) + u' ' +
            L(20, FormatAmount(leadingNumber(sp("Ext1").left(12)), 3) + QStringLiteral(" Kg")),
        QString(),
        QString(),
        QString(),
        blank(47) + rightFigure(25, QStringLiteral("Brought Forward Amount :")) + u' ' +
            rightFigure(34, FormatAmount(total, 2)),
        QString(),
        blank(3) + L(105, QStringLiteral("I/We hereby certify that my/our registration certificate "
                                         "under the Maharashtra Value Added Tax Act.")),
        blank(3) + L(105, QStringLiteral("2002 is in force on the date on which the sale of the "
                                         "goods specified in this tax invoice is made")),
        blank(3) +
            L(105, QStringLiteral("by me/us and that the transaction of sale covered by this "
                                  "tax invoice has been effected by me/us")),
        blank(3) + L(105, QStringLiteral("if any, payable on the sale has been paid or shall be "
                                         "paid while filling of return and the due tax.")),
    };
    for (const QString& line : block) {
        write(line);
        if (!countLine()) return false;
    }
    // Fills the body to 21 lines so that the footer starts at the same height on the pre-printed
    // sheet. With 7 lines on the last sheet 14 blanks follow. When the last row itself closed a
    // sheet, as with 16 invoice lines (16 + 28 = 44), the new sheet gets 21 blanks and the footer.
    job_->file().writeBlankLines(kLastSheetBody - counter_);
    return true;
}

// Called after a body line is written. False means that the print must end, and the callers pass
// it up without a further message.
bool TaxPrint::countLine() {
    ++counter_;
    if (counter_ != kSheetBreak) return true;
    write(blank(46) + rightFigure(26, QStringLiteral("CARRIED FORWARD AMOUNT")) + u' ' +
          rightFigure(34, FormatAmount(runningTotal(), 2)));
    // These blanks stand in place of the footer, which only the last sheet gets.
    job_->file().writeBlankLines(21);
    // The full sheet goes out before the question, so the user changes the paper after it has been
    // sent.
    const bool sent = job_->finish();
    showJobTold();
    if (!sent) {
        detailFailure(job_->errorString());
        return false;
    }
    // The question always has a reason: even when the last body row filled the sheet, the footer
    // is still to come. Cancel ends the print without a message.
    if (prompter_.message(
            QStringLiteral("Please load next page.\rPress ok to continue when ready?"),
            QStringLiteral("Question"), MsgIcon::Question,
            MsgButtons::OkCancel) == MsgAnswer::Cancel)
        return false;
    // Only the file is opened again; begin() ran once for the whole print. This has to come before
    // header(), which writes into it.
    if (!job_->file().open(job_->filePath())) {
        detailFailure(job_->file().errorString());
        return false;
    }
    header();
    return true;
}

// Runs once, after lines() has filled the body. Its lines bypass countLine(), so they can never
// cause a break.
void TaxPrint::footer() {
    const double total = runningTotal();
    write(blank(3) +
          L(35,
            QStringLiteral("Issue of Invoice Date ") +
                PrintDate(first_.value(QStringLiteral("IssDate")), QStringLiteral("dd/MM/yyyy"))) +
          L(20, QStringLiteral("Time ") + sp("IssTime")));
    write(blank(3) +
          L(35,
            QStringLiteral("Removal of Goods Date ") +
                PrintDate(first_.value(QStringLiteral("RemvDate")), QStringLiteral("dd/MM/yyyy"))) +
          L(27, QStringLiteral("Time ") + sp("RemvTime")) + L(15, QStringLiteral("TOTAL VALUE:")) +
          rightFigure(30, FormatAmount(total, 2)));
    const QString words = AmountInWords(total, kWordsIndian);
    const QString text = capitalWords(words);
    // Both branches write two lines, so everything below keeps its place on the form. Up to 100
    // characters plus " ONLY" make 105 and fit the column of 108; longer words are split after the
    // 100th character, even inside a word.
    if (words.size() <= 100) {
        write(blank(3) + L(108, text + QStringLiteral(" ONLY")));
        writeSi();
    } else {
        write(blank(3) + L(100, text.left(100)));
        write(blank(3) + L(100, text.mid(100) + QStringLiteral(" ONLY")));
    }
    // The company's own excise data from the session; the range, registration and division in the
    // header are those of the party sold to.
    const QList<QPair<QString, QString>> excise = {
        {QStringLiteral("C.Ex. Range :"), s_.strCompExRange},
        {QStringLiteral("C.Ex. Division :"), s_.strCompExDiv},
        {QStringLiteral("C.Ex. Commissionerate :"), s_.strCompExComm},
        {QStringLiteral("C.Ex. Regn. No. :"), s_.strCompExRegNo},
    };
    for (const auto& [label, value] : excise) write(blank(1) + L(35, label) + L(40, value));
    for (int i = 0; i < 3; ++i) writeSi();
    // The weights come from free text fields: the leading number is printed with three decimals,
    // and an empty field prints as zero.
    write(blank(88) + L(10, QStringLiteral("Tare Wt. :")) +
          rightFigure(12, FormatAmount(leadingNumber(sp("IdMark1")), 3)));
    write(blank(88) + L(10, QStringLiteral("Gross Wt. :")) +
          rightFigure(12, FormatAmount(leadingNumber(sp("IdMark2")), 3)));
    for (int i = 0; i < 3; ++i) writeSi();
    const QVariant act = first_.value(QStringLiteral("Act1Id"));
    write(blank(3) + L(40, QStringLiteral("VIDE: INVOICE NO. ") + invoiceNo()) +
          L(40, QStringLiteral("DATE: ") + PrintDate(first_.value(QStringLiteral("DocDate")),
                                                     QStringLiteral("dd/MM/yyyy"))));
    write(blank(3) +
          L(50, QStringLiteral("DELIVERED TO: ") + party("ActUsrCode1", act, false) + u' ' +
                    sp("VehNo")) +
          u' ' +
          L(50, QStringLiteral("CONT: ") + sp("LRNo") + QStringLiteral(" LOAD NO: ") +
                    sp("Destination")));
    writeSi();
    write(blank(3) + L(15, QStringLiteral("OTHER REMARKS ")));
    write(blank(3) + L(25, QStringLiteral("Cheque/DD NO. ")) + L(15, QStringLiteral("DATED ")) +
          L(20, QStringLiteral("AMOUNT ")) + AlignText(30, s_.strCompName, kAlignRight));
    write(blank(3) + L(15, QStringLiteral("Driver's Signature: ")));
    // Written on the last sheet only; a sheet closed by countLine() ends with its own blanks.
    job_->file().writeBlankLines(job_->bottomMargin());
}

}  // namespace

TaxInvoiceLineFigures TaxInvoiceLine(double qty, double rate, double factor, double edRate,
                                     double ecessVal, double heCessVal, double disc1Rate) {
    // Example: quantity 2500, rate 40, factor 1000, duty 10 percent, cesses 200 and 100, disc1Rate
    // 50. The value is 100000, the duty share 10 + 0.3 = 10.3, the rate per unit 40000 + 4120 + 50
    // = 44170, the addition 125 and the amount 44170 x 2.5 = 110425.
    TaxInvoiceLineFigures f;
    const double value = qty * rate;
    // A line without quantity or rate has no value to share the cess over:
    // its duty share is the duty rate alone.
    f.dutyShare = value != 0 ? edRate + 100.0 * (ecessVal + heCessVal) / value : edRate;
    // A missing or negative factor counts as 1, which also keeps the divisions below from dividing
    // by zero.
    const double conv = factor > 0 ? factor : 1.0;
    // disc1Rate is an amount per conversion unit, added after the duty share, so no duty is worked
    // out on it.
    f.ratePerUnit = rate * conv + rate * conv * f.dutyShare / 100.0 + disc1Rate;
    f.addition = qty * disc1Rate / conv;
    f.amount = f.ratePerUnit * qty / conv;
    f.transactionRate = factor > 0 ? roundHalfAway(rate * factor, 2) : 0.0;
    return f;
}

bool PrintTaxInvoice(Session& session, long long spId, int docId, Prompter& prompter,
                     TextPrinterPort& port) {
    // The object lives only for this call, so each print starts with fresh sums and its own job.
    return TaxPrint(session, spId, docId, prompter, port).run();
}

bool PrintTaxInvoice(Session& session, long long spId, int docId, Prompter& prompter) {
    // Same print on the port that textPrinterPort() gives; the overload above lets the caller
    // choose another.
    return PrintTaxInvoice(session, spId, docId, prompter, textPrinterPort());
}

}  // namespace hal
