#include "printing/job_work_challan.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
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

// A form row is 65 characters of label, "| " and 70 of value, 137 in condensed print. PART II
// repeats the 65 as a literal in its item 5, so both must change together to keep the bar in line.
constexpr int kLabelWidth = 65;
constexpr int kValueWidth = 70;
// The party text is split at this position: the first 69 characters stand beside the label and the
// rest, from index 69 on, in the row below. It stays below kValueWidth, so the first part fits its
// column whole.
constexpr int kFirstTextPart = 69;

// Quantities and values as plain numbers: 12.5 as 12.5, 500 as 500.
QString plainQuantity(double v) {
    // Fifteen significant digits hide the rounding noise of a product: 0.1 * 3 prints as 0.3. From
    // 1e15 upwards the 'g' form changes to an exponent.
    return QString::number(v, 'g', 15);
}

// What PART I prints of one document line.
struct ChallanLine {
    QString number;  // DocPref and DocNo
    QVariant date;
    QString product, tariff, marks;
    double qty = 0;
    double rate = 0;
    QString remark;
    QString jobWorker;  // name, address and city of the party
};

// Writes challans into the file of a job that has already begun. It keeps references only, so
// session, job and result must outlive it; one object serves the whole document.
class ChallanPrint {
  public:
    ChallanPrint(Session& s, TextPrintJob& job, WriteResult& st) : s_(s), job_(job), st_(st) {}
    void write(const ChallanLine& line);

  private:
    void out(const QString& text = QString()) { job_.file().writeLine(text); }
    // Lines with text open with their own control code, kSI for condensed or kDC2 for normal
    // print, so that none depends on the width left by the line before. That is why this rule has
    // 80 characters while condensed rows are laid out for up to 140.
    void rule() { out(kDC2 + RepeatStr(QStringLiteral("-"), 80)); }
    // Without a value the right-hand column is padded blank and stays free for filling in by hand.
    void entry(const QString& label, const QString& value = QString()) {
        out(kSI + L(kLabelWidth, label) + QStringLiteral("| ") + L(kValueWidth, value));
    }
    void header(const ChallanLine& line);
    void partOne(const ChallanLine& line);
    void partTwo();

    Session& s_;
    TextPrintJob& job_;
    WriteResult& st_;  // what the print tells on its way
};

void ChallanPrint::write(const ChallanLine& line) {
    job_.file().writeBlankLines(job_.topMargin());
    header(line);
    partOne(line);
    partTwo();
    job_.file().writeBlankLines(job_.bottomMargin());
}

void ChallanPrint::header(const ChallanLine& line) {
    // Titles are centred in 70 columns instead of 140 because kSO doubles the width of the
    // characters on its line.
    out(kSI + kSO + C(70, QStringLiteral("Challan")));
    out(kSI + R(140, QStringLiteral("(Original - Pink) (Duplicate - Green) (Triplicate - White)")));
    out(kSI + C(140, QStringLiteral("(For movement of inputs/capital goods or partially processed "
                                    "goods under rule 4(5)(a) of Cenvat Credit Rules, 2002,")));
    out(kSI + C(140, QStringLiteral("               from one factory for further "
                                    "processing/operation and return)                        "
                                    "               ")));
    out(kDC2 + L(30, QStringLiteral("Name and address of")) + L(50, s_.strCompName));
    // The print width changes within the line: 30 normal characters, then up to 90 condensed ones,
    // which gives the joined address more room than the 50 normal columns of the name above.
    out(kDC2 + L(30, QStringLiteral("the Supplier/Manufacturer")) + kSI +
        L(90, s_.strCompAdd1 + u' ' + s_.strCompAdd2 + u' ' + s_.strCompCity));
    // The number is read anew for each challan. If that read fails, the column stays blank, a note
    // goes to st_ and the print carries on.
    out(kDC2 + L(15, QStringLiteral("E.C.C. No")) + L(30, CompanyMasterText(s_, "EccNo", st_)) +
        L(35, QStringLiteral("SL No. ") + line.number));
}

void ChallanPrint::partOne(const ChallanLine& line) {
    out(kSI + kSO + C(70, QStringLiteral("PART I")));
    rule();
    entry(QStringLiteral("1. Description of goods."), line.product);
    rule();
    entry(QStringLiteral("2. Tariff classification "), line.tariff);
    rule();
    entry(QStringLiteral("3. Identification marks and numbers, if any "), line.marks);
    rule();
    entry(QStringLiteral("4. Quantity (No./Weight/Litre/Meter)"), plainQuantity(line.qty));
    rule();
    // The value is worked out here from quantity and rate: 12.5 at 40 prints 500.
    entry(QStringLiteral("4a. Value"), plainQuantity(line.qty * line.rate));
    rule();
    // Left empty on purpose of the form: the document date is printed at the foot of PART I, next
    // to "Date :".
    entry(QStringLiteral("5. Date and time of issue"));
    rule();
    entry(QStringLiteral("6. Nature of processing/manufacturing required to be done"), line.remark);
    rule();
    entry(QStringLiteral("7. Factory/Place of processing/manufacturing"),
          line.jobWorker.left(kFirstTextPart));
    // This row is written even when nothing is left over, since mid() past the end gives an empty
    // text. The challan therefore keeps the same number of lines for short and long addresses.
    out(kSI + SpaceStr(kLabelWidth) + QStringLiteral("| ") +
        L(kValueWidth, line.jobWorker.mid(kFirstTextPart)));
    rule();
    entry(QStringLiteral("8. Expected duration of processing/manufacturing"),
          QStringLiteral("180 days"));
    rule();
    out(kDC2 + L(8, QStringLiteral("Place : ")) + L(22, s_.strCompCity));
    out(kDC2 + L(8, QStringLiteral("Date : ")) +
        L(22, PrintDate(line.date, QStringLiteral("dd-MMM-yyyy"))) +
        R(50, QStringLiteral("Signature of manufacturer/authorised signatory")));
}

void ChallanPrint::partTwo() {
    const QString blank;
    rule();
    out(kSI + kSO + C(70, QStringLiteral("PART II")));
    out(kSI + C(140, QStringLiteral("To be completed by processor/job-worker at the time of "
                                    "dispatches, back to the manufacturer.")));
    out(kSI + C(140, QStringLiteral("Original copy to be retained by job-worker. Duplicate copy "
                                    "to be dispatched along with goods.")));
    rule();
    entry(QStringLiteral("1. Entry No. and date of receipt of goods as entered in the"));
    entry(QStringLiteral("   account of processing factory"));
    rule();
    entry(QStringLiteral("2. Nature of processing/manufacturing carried out"));
    rule();
    entry(QStringLiteral("3. Quantity dispatched as entered in the Account"));
    entry(QStringLiteral("   (No./Weight/Litre/Meter) after processing/job-working"));
    rule();
    entry(QStringLiteral("4. Date of Dispatch"));
    rule();
    // The two rows of item 5 use the same widths, 22 + 15 + 22 + 10 after the bar, so that a)
    // stands above c) and b) above d).
    out(kSI +
        L(65, QStringLiteral("5. Particulars of the goods dispatched from the premises of ")) +
        QStringLiteral("| ") + L(22, QStringLiteral("a) Quantity")) + SpaceStr(15) +
        L(22, QStringLiteral("b) Value ")) + SpaceStr(10));
    out(kSI + L(65, QStringLiteral("   the Processor/job worker in terms of rule-4(6)")) +
        QStringLiteral("| ") + L(22, QStringLiteral("c) Duty paid/payable ")) + SpaceStr(15) +
        L(22, QStringLiteral("d) Invoice No. & Date ")) + SpaceStr(10));
    rule();
    entry(QStringLiteral("6. Quantity of waste generated and particulars of it's disposal"));
    rule();
    out(kDC2 + L(8, QStringLiteral("Place : ")) + SpaceStr(22));
    out(kDC2 + L(8, QStringLiteral("Date : ")) + SpaceStr(22) +
        R(50, QStringLiteral("Signature of manufacturer/authorised signatory")));
    rule();
    out(kDC2 + L(35, QStringLiteral("Name and address of the processor ")) +
        RepeatStr(QStringLiteral("_"), 45));
    rule();
    out(kSI + L(140, QStringLiteral("Note: 1) In terms of rule4(5)(a) of Cenvat Credit Rules, "
                                    "2002, goods sent to job worker under cover of this challan, "
                                    "have to be received")));
    out(kSI + L(140, QStringLiteral("         back in the factory within 180 days.")));
    out(kSI + L(140, QStringLiteral("      2) If the goods, after processing are not received "
                                    "back in the factory within 180 days an amount equivalant "
                                    "to Cenvat duty raised be")));
    out(kSI + L(140, QStringLiteral("         debited Manufacturer can take Cenvat Credit again "
                                    "after the processed inputs or capital goods are received "
                                    "back in the factory.")));
    out(kSI + L(140, QStringLiteral("      3) The goods can also be dispatched on payment of "
                                    "duty in terms of Rule 4(6) ibid.")));
    // The closing empty line belongs to the 61 lines of the challan and comes before the bottom
    // margin.
    out(blank);
}

// The document's lines in serial order, each with its product and party.
QList<ChallanLine> ReadChallanLines(const Session& s, long long spId, bool* ok) {
    QList<ChallanLine> lines;
    // The join yields a row per document line, so a document without lines looks the same as one
    // that is gone: an empty list with ok true. Only a failure of this query clears ok; a failed
    // product or party lookup merely leaves its fields empty.
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("Select Sp.DocPref, Sp.DocNo, Sp.DocDate, Sp.Act1Id, SpDet.PrdId, "
                       "SpDet.Qty, SpDet.Rate, SpDet.DRemark from Sp, SpDet where Sp.SPId = "
                       "SpDet.SpId and Sp.SPId = ? order by SpDet.SrNo, SpDet.SPDetId"),
        {spId});
    *ok = q.isActive();
    std::optional<QSqlRecord> party;
    // Act1Id comes from the document head and is the same in every row, so the party is looked up
    // once. The flag is separate from the optional so that a party that was not found is not
    // searched for again on each line.
    bool partyRead = false;
    while (q.isActive() && q.next()) {
        ChallanLine l;
        l.number = ZTISNullStr(q.value(0)) + ZTISNullStr(q.value(1));
        l.date = q.value(2);
        std::optional<QSqlRecord> prd = FirstRecord(
            s.cnMst,
            QStringLiteral("select PrdName, PrdTerifCls, PrdChaptHead from PrdMst where PrdId = ?"),
            {q.value(4)});
        if (prd) {
            l.product = ZTISNullStr(prd->value(0));
            l.tariff = ZTISNullStr(prd->value(1));
            l.marks = ZTISNullStr(prd->value(2));
        }
        l.qty = ZTISNullNum(q.value(5));
        l.rate = ZTISNullNum(q.value(6));
        l.remark = ZTISNullStr(q.value(7));
        if (!partyRead) {
            party = FirstRecord(s.cnMst,
                                QStringLiteral("select ActName, MAdd1, MCity from ActMst, ActDet "
                                               "where ActMst.ActId = ActDet.ActId and "
                                               "ActMst.ActId = ?"),
                                {q.value(3)});
            partyRead = true;
        }
        if (party)
            l.jobWorker = ZTISNullStr(party->value(0)) + u' ' + ZTISNullStr(party->value(1)) +
                          u' ' + ZTISNullStr(party->value(2));
        lines.append(l);
    }
    return lines;
}

}  // namespace

WriteResult PrintJobWorkChallan(Session& s, long long spId, int docId, int /*layout*/,
                                TextPrinterPort& port) {
    WriteResult st;
    TextPrintJob job(s, docId, layouts::jobWorkChallan(), port, st);
    // A failure of the print is told in one form: "(Printing) " and why.
    auto printingFailure = [](const QString& why) {
        return UserMessage{QStringLiteral("(Printing) ") + why, kTitleInformation,
                           MsgIcon::Information};
    };
    job.readMargins();  // this layout goes on without them
    bool ok = false;
    // Everything is read before begin(), so a failed read or a missing document never starts a
    // print.
    const QList<ChallanLine> lines = ReadChallanLines(s, spId, &ok);
    // This check must come before the one for an empty list: a failed read also returns no lines
    // and would otherwise be told as a deleted bill.
    if (!ok) {
        st.fail(printingFailure(s.cnDat.lastError().text()));
        return st;
    }
    if (lines.isEmpty()) {
        st.fail(UserMessage{kBillDeletedMessage, kBillDeletedTitle, MsgIcon::Exclamation});
        return st;
    }
    if (!job.begin()) {
        st.fail(printingFailure(job.errorString()));
        return st;
    }
    ChallanPrint print(s, job, st);
    for (const ChallanLine& l : lines) print.write(l);
    // Reaching the last line is not yet success; a failure to finish the job still turns the
    // result into a failure.
    if (!job.finish()) st.fail(printingFailure(job.errorString()));
    return st;
}

WriteResult PrintJobWorkChallan(Session& s, long long spId, int docId, int layout) {
    return PrintJobWorkChallan(s, spId, docId, layout, textPrinterPort());
}

}  // namespace hal
