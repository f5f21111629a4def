#include "inventory/challan_print.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "platform/told_in_order.h"
#include "printing/document_print.h"
#include "printing/text_columns.h"
#include "printing/text_print_job.h"

namespace hal::inventory {
using namespace textcols;

namespace {

// One line of the document as both layouts print it.
struct PrintedLine {
    long long prdId = 0, unitId = 0, unit2Id = 0;
    double qty = 0, qty2 = 0, rate = 0;
    // The names, held once per master row by the challan the line belongs to.
    const QString *code = nullptr, *name = nullptr, *unitName = nullptr, *unit2Name = nullptr;
};

// The document's header and lines with the names the layouts print.
struct PrintedChallan {
    PrintedChallan() = default;
    PrintedChallan(PrintedChallan&&) = default;
    // Not copied: the lines point into the master texts below.
    PrintedChallan(const PrintedChallan&) = delete;

    QString number;  // DocPref and DocNo written together
    QString date;    // dd-MM-yyyy
    QString vehNo, remark, dispatchTime;
    QString partyName, partyAdd1, partyAdd2, partyCity;
    std::vector<PrintedLine> lines;
    // Each product's name and code, each unit's name and short name.
    std::vector<std::array<QString, 2>> products, units;
};

// Keys of master rows, each once, in ascending order.
class MasterKeys {
  public:
    explicit MasterKeys(std::size_t expected) { keys_.reserve(expected); }
    // A key just gathered is not gathered again: neighbouring lines mostly
    // share their keys, and a line gathers its two unit keys in turn.
    void add(long long key) {
        const std::size_t n = keys_.size();
        if ((n > 0 && keys_[n - 1] == key) || (n > 1 && keys_[n - 2] == key)) return;
        keys_.push_back(key);
    }
    void settle() {
        std::sort(keys_.begin(), keys_.end());
        keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
    }
    const std::vector<long long>& keys() const { return keys_; }
    std::size_t size() const { return keys_.size(); }
    // The position of a settled key; size() for a key that is not there.
    std::size_t find(long long key) const {
        const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
        return it != keys_.end() && *it == key ? std::size_t(it - keys_.begin()) : keys_.size();
    }

  private:
    std::vector<long long> keys_;
};

// Two texts of the master row of each key, in the keys' order, read in one
// statement (the keys go in bound, as one JSON list); a key without a row
// gives empty texts.
std::vector<std::array<QString, 2>> masterTexts(const QSqlDatabase& db, const QString& sql,
                                                const MasterKeys& keys) {
    QByteArray list = "[";
    list.reserve(qsizetype(keys.size()) * 8 + 2);
    for (long long key : keys.keys()) {
        if (list.size() > 1) list += ',';
        char digits[24];
        list.append(digits, std::to_chars(digits, digits + sizeof digits, key).ptr - digits);
    }
    list += ']';
    // One more, empty, for a key that is not there.
    std::vector<std::array<QString, 2>> out(keys.size() + 1);
    RawRows q(db, sql, {QString::fromLatin1(list)});
    while (q.next()) {
        std::array<QString, 2>& texts = out[keys.find(q.int64(0))];
        texts[0] = q.text(1);
        texts[1] = q.text(2);
    }
    out.back() = {};
    return out;
}

// The names a failure is told under: the run's own steps, then its writing
// steps (the header, the lines with their page breaks, the footer).
const QString kPrintingRun = QStringLiteral("(Printing) ");
const QString kPrintingHead = QStringLiteral("(Printing head) ");
const QString kPrintingDetail = QStringLiteral("(Printing Detail) ");
const QString kPrintingFooter = QStringLiteral("(Printing Footer) ");

UserMessage printingFailure(const QString& what, const QString& step = kPrintingRun) {
    return UserMessage{step + what, kTitleInformation, MsgIcon::Information};
}

// The writing steps of a layout. What a step writes reaches the file before
// the next step begins, so that a write that fails is told once, under the
// name of the step that made it; the run then goes on (the file stays
// failed, and is not printed).
class PrintSteps {
  public:
    PrintSteps(TextPrintFile& file, WriteResult& st) : file_(file), st_(st) {}

    // Runs body as the step named `step`; a step run inside another (the
    // header at a page break) is told under its own name.
    template <class Body>
    void run(const QString& step, Body body) {
        settle();
        const QString* outer = step_;
        step_ = &step;
        body();
        settle();
        step_ = outer;
    }
    // A failed write has been told.
    bool told() const { return told_; }

  private:
    void settle() {
        if (file_.flush() || told_ || !step_) return;
        told_ = true;
        failAgain(st_, printingFailure(file_.errorString(), *step_));
    }

    TextPrintFile& file_;
    WriteResult& st_;
    const QString* step_ = nullptr;
    bool told_ = false;
};

// The document's header and its lines in the order of their keys; no
// document, or one without lines, gives no lines. A failed read fails st.
PrintedChallan readPrintedChallan(const Session& s, long long spId, WriteResult& st) {
    PrintedChallan out;
    QSqlQuery head =
        runQuery(s.cnDat,
                 QStringLiteral("Select DocPref, DocNo, DocDate, Act1Id, VehNo, DocRmk, "
                                "RemvTime from SP where SPId = ?"),
                 {spId});
    if (!head.isActive()) {
        const QString why = head.lastError().text();
        if (!why.isEmpty()) st.fail(printingFailure(why));
        return out;
    }
    if (!head.next()) return out;
    out.number = head.value(0).toString() + head.value(1).toString();
    out.date = PrintDate(head.value(2), QStringLiteral("dd-MM-yyyy"));
    const long long partyId = head.value(3).toLongLong();
    out.vehNo = head.value(4).toString();
    out.remark = head.value(5).toString();
    out.dispatchTime = head.value(6).toString();

    // A long challan's lines: stepped straight through SQLite (see RawRows).
    // A line holds no text of its own, so the lines move cheaply as they grow.
    RawRows q(s.cnDat,
              QStringLiteral("Select PrdId, Qty, UnitId, Qty5, Unit2Id, Rate from SPDet where "
                             "SPId = ? order by SPDetId"),
              {spId});
    MasterKeys products(256), units(16);
    while (q.next()) {
        PrintedLine& l = out.lines.emplace_back();
        l.prdId = q.int64(0);
        l.qty = q.real(1);
        l.unitId = q.int64(2);
        l.qty2 = q.real(3);
        l.unit2Id = q.int64(4);
        l.rate = q.real(5);
        products.add(l.prdId);
        units.add(l.unitId);
        units.add(l.unit2Id);
    }
    if (!q.ok()) {
        if (!q.error().description.isEmpty()) st.fail(printingFailure(q.error().description));
        out.lines.clear();
        return out;
    }
    if (out.lines.empty()) return out;
    products.settle();
    units.settle();
    // Each key's row sought by its key, the keys stepped in the list's order.
    out.products = masterTexts(s.cnMst,
                               QStringLiteral("Select P.PrdId, P.PrdName, P.PrdCode from "
                                              "json_each(?) J join PrdMst P on P.PrdId = J.value"),
                               products);
    out.units = masterTexts(s.cnMst,
                            QStringLiteral("Select U.UnitId, U.UnitName, U.UnitSName from "
                                           "json_each(?) J join UnitMst U on U.UnitId = J.value"),
                            units);
    for (PrintedLine& l : out.lines) {
        const std::array<QString, 2>& p = out.products[products.find(l.prdId)];
        l.name = &p[0];
        l.code = &p[1];
        l.unitName = &out.units[units.find(l.unitId)][0];
        l.unit2Name = &out.units[units.find(l.unit2Id)][1];
    }
    QSqlQuery party = runQuery(s.cnMst,
                               QStringLiteral("Select ActMst.ActName, ActDet.MAdd1, ActDet.MAdd2, "
                                              "ActDet.MCity from ActMst Left Join ActDet on "
                                              "ActDet.ActId = ActMst.ActId where ActMst.ActId = ?"),
                               {partyId});
    if (party.next()) {
        out.partyName = party.value(0).toString();
        out.partyAdd1 = party.value(1).toString();
        out.partyAdd2 = party.value(2).toString();
        out.partyCity = party.value(3).toString();
    }
    return out;
}

// The run both layouts share: the document, the margins and the file, the
// layout's writing, then the hand-over to the printer.
template <class Write>
WriteResult runProcessPrint(Session& s, long long spId, int docId, TextLayout layout,
                            TextPrinterPort& port, Write write) {
    WriteResult st;
    // What the job tells on its way (the margins, the folder, the printer's
    // name) goes into st in order. The margins come first: a kind without
    // them is said even when the document then turns out to be gone.
    TextPrintJob job(s, docId, std::move(layout), port, st);
    job.readMargins();  // both layouts go on without them
    const PrintedChallan doc = readPrintedChallan(s, spId, st);
    if (!st) return st;
    if (doc.lines.empty()) {
        st.fail(UserMessage{kBillDeletedMessage, kBillDeletedTitle, MsgIcon::Exclamation});
        return st;
    }
    if (!job.begin()) {
        failAgain(st, printingFailure(job.errorString()));
        return st;
    }
    PrintSteps steps(job.file(), st);
    write(job, doc, steps, st);
    // A printer that did not take the file is said, not passed over; a file
    // whose writing failed was told by its step and is not printed.
    if (!job.finish() && !steps.told()) failAgain(st, printingFailure(job.errorString()));
    return st;
}

// --- layout 62

void writeDispatchHeader(TextPrintFile& f, const PrintedChallan& d) {
    f.writeBlankLines(12);
    f.writeLine(L(50, QStringLiteral("Party Name : ") + d.partyName) +
                L(25, QStringLiteral("Challan No: ") + d.number));
    f.writeLine(SpaceStr(13) + L(37, d.partyAdd1 + d.partyAdd2) +
                L(25, QStringLiteral("Challan Date: ") + d.date));
    f.writeLine(L(50, QStringLiteral("City : ") + d.partyCity) +
                L(25, QStringLiteral("VECH. No: ") + d.vehNo));
    f.writeBlankLines(2);
    f.writeLine(D(79));
    f.writeLine(C(5, QStringLiteral("Sr.")) + L(10, QStringLiteral("CODE")) +
                L(22, QStringLiteral("DESCRIPTION")) + C(9, QStringLiteral("QTY UNIT")) +
                C(9, QStringLiteral("CON QTY")) + L(10, QStringLiteral("CON UNIT")) +
                L(7, QStringLiteral("RATE")) + L(8, QStringLiteral("VALUE")));
    f.writeLine(D(79));
}

// The document's lines and the remark under them.
void writeDispatchLines(TextPrintFile& f, const PrintedChallan& d) {
    int serial = 0;
    for (const PrintedLine& l : d.lines) {
        const QString qty = PlainNumber(l.qty);
        // The unit gives way to the quantity, which is never cut.
        const QString qtyUnit = (qty + u' ' + *l.unitName).left(std::max(9, int(qty.size())));
        f.writeLine(FitFigure(5, QString::number(++serial), kAlignCentre) + L(10, *l.code) +
                    L(22, *l.name) + FitFigure(9, qtyUnit, kAlignCentre) +
                    FitFigure(9, PlainNumber(l.qty2), kAlignCentre) + L(10, *l.unit2Name) +
                    FL(7, PlainNumber(l.rate)) + FL(8, PlainNumber(l.rate * l.qty)));
    }
    f.writeBlankLines(3);
    f.writeLine(D(79));
    f.writeLine(QStringLiteral("REMARK : - ") + L(60, d.remark));
    f.writeLine(D(79));
}

void writeDispatchForProcess(TextPrintFile& f, PrintSteps& steps, const PrintedChallan& d) {
    // Each of its three writing steps tells a failure as the header's.
    steps.run(kPrintingHead, [&] { writeDispatchHeader(f, d); });
    steps.run(kPrintingHead, [&] { writeDispatchLines(f, d); });
    steps.run(kPrintingHead, [&] { f.writeBlankLines(46 - int(d.lines.size())); });
}

// --- layout 64

class ProcessChallanText {
  public:
    // The company's ECC number that cannot be read is a note of st.
    ProcessChallanText(Session& s, TextPrintJob& job, PrintSteps& steps, WriteResult& st)
        : s_(s),
          f_(job.file()),
          steps_(steps),
          top_(job.topMargin()),
          bottom_(job.bottomMargin()),
          ecc_(CompanyMasterText(s, "EccNo", st)) {}

    // A failed write is told as the header's, the lines' (with their page
    // breaks) or the footer's, whichever made it.
    void write(const PrintedChallan& d) {
        header(d);
        steps_.run(kPrintingDetail, [&] {
            for (const PrintedLine& l : d.lines) line(d, l);
        });
        steps_.run(kPrintingFooter, [&] { footer(d); });
    }

  private:
    void normal(const QString& text) { f_.writeLine(kDC2 + text); }
    void blanks(int count) { f_.writeBlankLines(count); }

    // The 19 lines every page begins with, made once.
    void header(const PrintedChallan& d) {
        steps_.run(kPrintingHead, [&] {
            onPage_ = 0;
            fixed_ = top_ + bottom_ + 19;
            blanks(top_);
            if (headerLines_.isEmpty()) headerLines_ = headerOf(d);
            for (const QString& line : headerLines_) f_.writeLine(line);
        });
    }

    QStringList headerOf(const PrintedChallan& d) const {
        auto normal = [](const QString& text) { return kDC2 + text; };
        auto wide = [](const QString& text) { return kSO + kSI + text; };
        return {
            wide(C(70, QStringLiteral("CHALLAN"))),
            normal(C(80, QStringLiteral("Challan for Movement of inputs/partially Processed"))),
            normal(C(80, QStringLiteral("inputs/capital goods under cenvat rule 4(5)(a)."))),
            QString(),
            normal(C(80, QStringLiteral("(PART I)"))),
            normal(D(80)),
            wide(L(70, s_.strCompName)),
            normal(L(80, s_.strCompAdd1)),
            normal(L(80, s_.strCompAdd2)),
            normal(L(80, s_.strCompCity)),
            normal(L(50, s_.strCompPhone) + u' ' + L(29, QStringLiteral("Ecc No: ") + ecc_)),
            normal(D(80)),
            normal(L(50, QStringLiteral("To,")) + u' ' +
                   L(29, QStringLiteral("Challan No: ") + d.number)),
            normal(L(50, d.partyName) + u' ' + L(29, QStringLiteral("Challan Dt: ") + d.date)),
            normal(L(50, d.partyAdd1) + u' ' + L(29, QStringLiteral("Vehicle No: ") + d.vehNo)),
            normal(L(50, d.partyCity) + u' ' +
                   L(29, QStringLiteral("Disp Time: ") + d.dispatchTime)),
            normal(D(80)),
            normal(R(5, QStringLiteral("No")) + u' ' +
                   L(40, QStringLiteral("Description of Material")) + u' ' +
                   R(10, QStringLiteral("Quantity")) + u' ' + L(10, QStringLiteral("Unit")) + u' ' +
                   R(10, QStringLiteral("Amount"))),
            normal(D(80)),
        };
    }

    // A document line, fitted as F and L fit them, written straight into one
    // buffer kept from line to line, sized for the line before it is filled.
    void line(const PrintedChallan& d, const PrintedLine& l) {
        const double value = l.rate * l.qty;
        char digits[24];
        const QLatin1StringView serial(
            digits, std::to_chars(digits, digits + sizeof digits, ++serial_).ptr - digits);
        const QString qty = PlainNumber(l.qty);
        const QString amount = FormatAmount(value, 2);
        const QStringView name = QStringView(*l.name).left(40);
        const QStringView unit = QStringView(*l.unitName).left(10);
        // The columns and the gaps between them; no gap after the last.
        const qsizetype size = kDC2.size() + std::max<qsizetype>(5, serial.size()) + 1 + 40 + 1 +
                               std::max<qsizetype>(10, qty.size()) + 1 + 10 + 1 +
                               std::max<qsizetype>(10, amount.size());
        line_.resize(size);
        QChar* out = line_.data();
        out = put(out, QStringView(kDC2));
        out = pad(putFigure(out, 5, serial), 1);
        out = pad(putText(out, 40, name), 1);
        out = pad(putFigure(out, 10, QStringView(qty)), 1);
        out = pad(putText(out, 10, unit), 1);
        putFigure(out, 10, QStringView(amount));
        f_.writeLine(line_);
        total_ += value;
        if (++onPage_ == 71 - fixed_) {
            f_.writeLine(D(80));
            blanks(bottom_);
            header(d);
        }
    }

    template <class Text>
    static QChar* put(QChar* out, Text text) {
        for (qsizetype i = 0; i < text.size(); ++i) out[i] = QChar(text[i]);
        return out + text.size();
    }
    static QChar* pad(QChar* out, qsizetype count) { return std::fill_n(out, count, QChar(u' ')); }
    // A figure right-aligned in its column and never cut.
    template <class Text>
    static QChar* putFigure(QChar* out, int width, Text figure) {
        if (figure.size() < width) out = pad(out, width - figure.size());
        return put(out, figure);
    }
    // A text already cut to its column, padded to it.
    static QChar* putText(QChar* out, int width, QStringView shown) {
        return pad(put(out, shown), width - shown.size());
    }

    void totalBlock() {
        f_.writeLine(D(80));
        normal(SpaceStr(58) + L(10, QStringLiteral("Total")) + u' ' +
               F(10, FormatAmount(total_, 2)));
    }

    void signatureBlock() {
        normal(L(80, QStringLiteral("Expected duration of Processing/manufacturing 180 days")));
        blanks(1);
        normal(L(80, QStringLiteral("FOR SHEARING")));
        normal(L(80, QStringLiteral("NOS OF SEATS 80")));
        normal(SpaceStr(50) + D(30));
        normal(SpaceStr(50) + C(30, s_.strCompName));
        blanks(2);
    }

    void partTwoBlock() {
        auto entry = [this](const char* text) {
            normal(SpaceStr(5) + L(75, QString::fromLatin1(text)));
        };
        normal(C(80, QStringLiteral("(PART II)")));
        f_.writeLine(D(80));
        blanks(1);
        entry("1. Description of processed Inputs/");
        entry("   capital goods Return Back           :");
        blanks(1);
        entry("2. Quantity return.                    :");
        blanks(1);
        entry("3. Waste and Scrap Returned.           :");
        blanks(1);
        entry("4. Date & Time Dispatch                :");
        blanks(1);
        f_.writeLine(D(80));
        blanks(4);
        normal(SpaceStr(5) + L(35, QStringLiteral("Name & Address of the processor")) +
               R(35, QStringLiteral("Signature of processor/job worker")));
    }

    // Where the blocks go depends on how full the last page is.
    void footer(const PrintedChallan& d) {
        const int used = fixed_ + onPage_;
        totalBlock();
        if (used > 60) {
            blanks(70 - used);
            blanks(bottom_);
            header(d);
            signatureBlock();
            partTwoBlock();
            blanks(46 - fixed_);
        } else if (used > 40) {
            signatureBlock();
            blanks(62 - used);
            blanks(bottom_);
            header(d);
            partTwoBlock();
            blanks(54 - fixed_);
        } else {
            signatureBlock();
            partTwoBlock();
            blanks(44 - used);
        }
        blanks(bottom_);
    }

    Session& s_;
    TextPrintFile& f_;
    PrintSteps& steps_;
    const int top_, bottom_;
    const QString ecc_;
    QStringList headerLines_;
    QString line_;    // the document line under way
    int fixed_ = 0;   // the page's lines besides the document lines
    int onPage_ = 0;  // document lines on the page under way
    int serial_ = 0;
    double total_ = 0;
};

}  // namespace

WriteResult PrintGDNForProcess(Session& s, long long spId, int docId, TextPrinterPort& port) {
    return runProcessPrint(s, spId, docId, layouts::dispatchForProcess(), port,
                           [](TextPrintJob& job, const PrintedChallan& d, PrintSteps& steps,
                              WriteResult&) { writeDispatchForProcess(job.file(), steps, d); });
}

WriteResult PrintProcessChallan(Session& s, long long spId, int docId, TextPrinterPort& port) {
    return runProcessPrint(
        s, spId, docId, layouts::processChallan(), port,
        [&](TextPrintJob& job, const PrintedChallan& d, PrintSteps& steps, WriteResult& st) {
            ProcessChallanText(s, job, steps, st).write(d);
        });
}

bool PrintProcessLayout(Session& s, long long spId, int docId, int layout, WriteResult& told,
                        TextPrinterPort& port) {
    if (layout == kLayoutDispatchForProcess)
        told.take(PrintGDNForProcess(s, spId, docId, port));
    else if (layout == kLayoutProcessChallan)
        told.take(PrintProcessChallan(s, spId, docId, port));
    else
        return false;
    return told.ok;
}

void installProcessChallanPrinter() {
    setProcessChallanPrinter(
        [](Session& s, long long spId, int docId, int layout, TextPrinterPort& port) {
            WriteResult told;
            PrintProcessLayout(s, spId, docId, layout, told, port);
            return told;
        });
}

}  // namespace hal::inventory
