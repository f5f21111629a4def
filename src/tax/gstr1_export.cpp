/*
 * Builds the GSTR-1 workbook of one period and saves it in the session's data folder.
 * exportGstr1Workbook creates the book, writes the headings, reads the invoices and their lines in
 * two passes, and sends each invoice through SectionWriter::write, which files its rate rows under
 * b2b, b2cl or b2cs. The first two go straight to their sheets; b2cs rows add up in memory and are
 * written after the last invoice, followed by the HSN summary. Gstr1Run carries the book, the
 * session and the message sink through every step. A step that fails records its message there and
 * returns false, which ends the export before the save.
 */
#include "tax/gstr1_export.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSqlQuery>
#include <QVarLengthArray>
#include <algorithm>
#include <limits>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "tax/bill_amounts.h"
#include "tax/gstr1_run.h"

namespace hal::gst {
namespace {

const QString kExportLabel = QStringLiteral("(Exporting_GST_Offline_Sheet) ");

// One sales line as the sections read it.
struct SaleLine {
    // Groups the lines of an invoice, while reportedRate is what the sheets show: CGST 9 with SGST
    // 9 gives key 9 and reported 18, IGST 18 gives 18 for both.
    double rateKey = 0;       // the CGST rate, or the IGST rate of an inter-state line
    double reportedRate = 0;  // CGST + SGST, or IGST
    double taxable = 0;       // counted only when the line carries tax
    double cess = 0;
};

struct SaleInvoice {
    // Ties the lines of the second read to their invoice and orders invoices of the same date.
    long long spId = 0;
    QString number;  // prefix and number
    QDate date;
    long long partyId = 0;
    // Starts as the header's part from the first read; the line shares are added once the lines
    // are sorted.
    double billAmount = 0;  // unrounded: the lines' shares and the header's
    QList<SaleLine> lines;
};

struct PartyGst {
    QString gstin, stateCode, stateName, name;
};

// One row of a section: an invoice's lines at one rate key, summed as they
// stand and rounded only when written.
struct RateRow {
    double reportedRate = 0;
    double taxable = 0, cess = 0;
};

// Adds up rows already rounded to the paisa.
struct B2csEntry {
    QString place;
    // The rate of the first row that opened the entry; later rows join it when their rates are
    // equal as Money.
    double rate = 0;
    Money taxable, cess;
};

// Month names stay English whatever the system locale, for example 05-Apr-2024.
QString englishDate(const QDate& d) {
    static const QLocale english(QLocale::English);
    return english.toString(d, QStringLiteral("dd-MMM-yyyy"));
}

// The invoice's lines grouped by rate key, one row per key, keys ascending;
// the reported rate is that of the last line of the key.
QList<RateRow> rateRows(const SaleInvoice& inv) {
    // The map gives the ascending order, and its keys compare as exact doubles. Lines of 100 and
    // 200 at key 9 and one of 50 at key 2.5 give two rows: 50 at 2.5, then 300 at 9.
    QMap<double, RateRow> byKey;
    for (const SaleLine& l : inv.lines) {
        RateRow& row = byKey[l.rateKey];
        row.taxable += l.taxable;
        row.cess += l.cess;
        // Overwritten by each line, so the order of inv.lines decides which rate is reported when
        // lines of one key differ in SGST.
        row.reportedRate = l.reportedRate;
    }
    return byKey.values();
}

// The period's sales of the company, read straight through SQLite: a
// quarter holds hundreds of thousands of lines. `from` names the tables
// after SP that the columns read.
struct Gstr1Sql {
    QString sql;
    QVariantList values;
};

// Both reads share this filter, so they cover the same invoices apart from changes made between
// them. `from` is glued straight after "SP" and has to begin with its own space; empty means SP
// alone.
Gstr1Sql gstr1Sales(const Gstr1Run& run, const QString& columns, const QString& from) {
    QString kinds;
    QVariantList values;
    BindNumberList(kGstr1SalesKinds, &kinds, &values);
    // The values are bound by position and must keep the order of the question marks: company, the
    // document kinds, first date, last date. Both dates are included.
    return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM SP") + from +
                QStringLiteral(" WHERE SP.NewId = ? AND SP.DocId IN (") + kinds +
                QStringLiteral(") AND SP.DocDate >= ? AND SP.DocDate <= ?"),
            QVariantList{run.session.intSelNewId} << values << run.from.toString(Qt::ISODate)
                                                  << run.to.toString(Qt::ISODate)};
}

// Keeps what must last from one invoice to the next: the party cache, the last row used on each
// sheet and the b2cs totals. One instance serves one export: readInvoices, then write for each
// invoice, then Write_b2c_Excel once.
class SectionWriter {
  public:
    explicit SectionWriter(const Gstr1Run& run) : run_(run) {}

    bool readInvoices(QList<SaleInvoice>* out, QList<HsnLine>* hsn);
    bool write(const SaleInvoice& inv);
    bool Write_b2c_Excel();

  private:
    bool GetGSTIN(long long partyId, PartyGst* out);
    // The party look-up tells a failure by its description alone.
    bool partyFailed(const QSqlQuery& q, const QSqlDatabase& db) const {
        return run_.fail(QStringLiteral("(GetGSTIN) "),
                         DbError::from(q.lastError(), db).description);
    }
    bool Write_b2b(const SaleInvoice& inv, const PartyGst& p, double value, const RateRow& r);
    bool Write_b2cl(const SaleInvoice& inv, const PartyGst& p, double value, const RateRow& r);
    void Write_b2c(const PartyGst& p, const RateRow& r);

    // Held by reference, so the run must outlive the writer.
    const Gstr1Run& run_;
    // Parties already looked up, by account id, so that a party with many invoices costs one pair
    // of queries.
    QHash<long long, PartyGst> parties_;
    // One-based row numbers. Row 4 holds the column titles, so the first data row is 5.
    int lastB2b_ = 4, lastB2cl_ = 4;
    // In order of first appearance, which is also the order of the rows on the sheet.
    QList<B2csEntry> b2cs_;
};

// The period's invoices and lines are read in the store's order and put in
// the report's order here (invoices by date and number, an invoice's lines
// by CGST rate, ties as read): SQLite would otherwise sort every wide line
// row. An invoice without lines is not reported.
bool SectionWriter::readInvoices(QList<SaleInvoice>* out, QList<HsnLine>* hsn) {
    // A line with what is needed just until the invoice is put together: its sort key and its
    // share of the bill amount.
    struct ReadLine {
        double order = 0;  // the stored CGST rate; an empty one first
        SaleLine sale;
        double billShare = 0;
        HsnLine hsn;
    };
    struct ReadInvoice {
        SaleInvoice invoice;
        QList<ReadLine> lines;
    };
    QList<ReadInvoice> read;
    // Position in `read` by SPId. The positions hold because `read` is sorted after the last line
    // has been attached.
    QHash<long long, qsizetype> indexOf;
    const Gstr1Sql heads =
        gstr1Sales(run_,
                   QStringLiteral("SP.SPId, SP.DocPref, SP.DocNo, SP.DocDate, SP.Act1Id, ") +
                       billHeaderExpression(),
                   QString());
    RawRows h(run_.session.cnDat, heads.sql, heads.values);
    while (h.next()) {
        ReadInvoice r;
        SaleInvoice& inv = r.invoice;
        inv.spId = h.int64(0);
        inv.number = h.text(1) + h.text(2);
        inv.date = QDate::fromString(h.text(3), Qt::ISODate);
        inv.partyId = h.int64(4);
        inv.billAmount = h.real(5);
        // Taken before the append, when the size is still the index the new invoice will get.
        indexOf.insert(inv.spId, read.size());
        read.append(std::move(r));
    }
    // Asked after the loop, so that a read that broke off is not taken for a complete period.
    if (!h.ok()) return run_.failDb(kExportLabel, h.error());

    // The lines' own columns are read bare and added up here, as the bill
    // amount adds them (billLineShare): SQLite working out each line's sums
    // would take most of the export's time.
    const QStringList& terms = billLineColumns();
    QString selected = QStringLiteral("SP.SPId");
    for (const QString& c : terms) selected += QStringLiteral(", SPDet.") + c;
    // Column 0 is SPId and the bill terms follow from column 1, so with n terms the first rate is
    // column n + 1. From there the order is CGST, SGST, IGST, product, unit, read below as rates +
    // 0 to rates + 4.
    const int rates = int(1 + terms.size());
    selected += QStringLiteral(
        ", SPDet.STax1Rate, SPDet.SGSTRate, SPDet.IGSTRate, SPDet.PrdId, SPDet.UnitId");
    // Finds a term's place in `v` by name. Each name asked for must be in billLineColumns():
    // indexOf gives -1 for a missing one, and that would be used as an index.
    const auto term = [&](const char* name) { return int(terms.indexOf(QLatin1String(name))); };
    const int qty = term("Qty"), cgstVal = term("STax1Val"), sgstVal = term("SGSTVal"),
              igstVal = term("IGSTVal"), cessVal = term("CESSVal"), eCess = term("ECessVal"),
              heCess = term("HECessVal"), duty = term("EDVal"), addlDuty = term("AdlDuty");
    const Gstr1Sql lines =
        gstr1Sales(run_, selected, QStringLiteral(" JOIN SPDet ON SP.SPId = SPDet.SPId"));
    // One buffer reused for each line, in the order of billLineColumns(), which billLineBasic and
    // billLineShare rely on. Up to 16 terms need no heap allocation.
    QVarLengthArray<double, 16> v(terms.size());
    qsizetype lineCount = 0;
    RawRows q(run_.session.cnDat, lines.sql, lines.values);
    while (q.next()) {
        const auto at = indexOf.constFind(q.int64(0));
        if (at == indexOf.constEnd()) continue;  // saved between the two reads
        for (qsizetype i = 0; i < v.size(); ++i) v[i] = q.real(int(1 + i));
        const double value = billLineBasic(v.data());
        ReadLine line;
        // Minus infinity puts an empty rate ahead of a stored zero, which a plain 0 would tie
        // with.
        line.order = q.isNull(rates) ? -std::numeric_limits<double>::infinity() : q.real(rates);
        SaleLine& l = line.sale;
        const double cgst = q.real(rates);
        // A positive CGST rate marks the line as taxed within the state; otherwise the IGST rate
        // serves as both key and reported rate. A line with neither gets key 0 and still forms a
        // row.
        l.rateKey = cgst > 0 ? cgst : q.real(rates + 2);
        l.reportedRate = cgst > 0 ? cgst + q.real(rates + 1) : q.real(rates + 2);
        // Cess counts as tax here, so a line that carries cess alone still has its value taken as
        // taxable.
        const double gst = v[cgstVal] + v[sgstVal] + v[igstVal] + v[cessVal];
        if (gst > 0) l.taxable = value;
        l.cess = v[cessVal];
        line.billShare = billLineShare(v.data());
        HsnLine& hl = line.hsn;
        hl.prdId = q.int64(rates + 3);
        hl.unitId = q.int64(rates + 4);
        hl.quantity = v[qty];
        // Unlike the taxable value of the sections, this is filled even when the line carries no
        // tax.
        hl.value = value;
        hl.duties = v[eCess] + v[heCess] + v[duty] + v[addlDuty];
        hl.igst = v[igstVal];
        hl.cgst = v[cgstVal];
        hl.sgst = v[sgstVal];
        hl.cess = l.cess;
        read[*at].lines.append(std::move(line));
        ++lineCount;
    }
    if (!q.ok()) return run_.failDb(kExportLabel, q.error());
    // Invoices of one date follow their SPId, not the printed number, so a prefix or a renumbering
    // does not affect the order.
    std::sort(read.begin(), read.end(), [](const ReadInvoice& a, const ReadInvoice& b) {
        if (a.invoice.date != b.invoice.date) return a.invoice.date < b.invoice.date;
        return a.invoice.spId < b.invoice.spId;
    });
    out->reserve(out->size() + read.size());
    hsn->reserve(hsn->size() + lineCount);
    for (ReadInvoice& r : read) {
        if (r.lines.isEmpty()) continue;
        // Has to be stable: lines with the same CGST rate stay as read, and rateRows takes the
        // reported rate from the last of them.
        std::stable_sort(r.lines.begin(), r.lines.end(),
                         [](const ReadLine& a, const ReadLine& b) { return a.order < b.order; });
        SaleInvoice& inv = r.invoice;
        inv.lines.reserve(r.lines.size());
        for (const ReadLine& line : r.lines) {
            inv.lines << line.sale;
            // A header part of 10 and line shares of 118 and 59 make a bill amount of 187, still
            // unrounded.
            inv.billAmount += line.billShare;
            *hsn << line.hsn;
        }
        // The invoice is moved out of `read`, which is not used again after this loop.
        out->append(std::move(inv));
    }
    return true;
}

// Fills `out` from the cache or from two queries on the master database. False means that a query
// failed and its message is recorded; a party that is not found is no failure and leaves its
// fields empty.
bool SectionWriter::GetGSTIN(long long partyId, PartyGst* out) {
    if (parties_.contains(partyId)) {
        *out = parties_.value(partyId);
        return true;
    }
    const QSqlDatabase& mst = run_.session.cnMst;
    PartyGst p;
    QSqlQuery det =
        runQuery(mst, QStringLiteral("SELECT GSTIN FROM ActDet WHERE ActId = ?"), {partyId});
    // An inactive query is one that did not run; a query that ran without finding a row goes on
    // with an empty GSTIN.
    if (!det.isActive()) return partyFailed(det, mst);
    if (det.next()) p.gstin = ZTISNullStr(det.value(0));
    // A party without its account row has no state: never the previous invoice's.
    QSqlQuery act = runQuery(
        mst,
        QStringLiteral("SELECT GSTStateCode, GSTStateName, ActName FROM ActMst WHERE ActId = ?"),
        {partyId});
    if (!act.isActive()) return partyFailed(act, mst);
    if (act.next()) {
        p.stateCode = ZTISNullStr(act.value(0));
        p.stateName = ZTISNullStr(act.value(1));
        p.name = ZTISNullStr(act.value(2));
    }
    // Reached when both queries ran, so a failed look-up is not remembered. Parties without rows
    // are cached too.
    parties_.insert(partyId, p);
    *out = p;
    return true;
}

// The section is chosen once per invoice, then each rate row goes there. An invoice with lines at
// two rate keys fills two b2b or b2cl rows, both showing the full invoice value.
bool SectionWriter::write(const SaleInvoice& inv) {
    PartyGst p;
    if (!GetGSTIN(inv.partyId, &p)) return false;
    // A GSTIN made up of blanks counts as none.
    const bool b2b = !p.gstin.trimmed().isEmpty();
    // The invoice value: the bill amount to the paisa, as ZTGetBillAmt gives it.
    const double value = Money::fromDouble(inv.billAmount).toDouble();
    // State codes compare as text: "7" and "07" are two states.
    const bool b2cl = !b2b && value > kB2clLimit && p.stateCode != run_.session.strCompStateCode;
    for (const RateRow& r : rateRows(inv)) {
        if (b2b) {
            if (!Write_b2b(inv, p, value, r)) return false;
        } else if (b2cl) {
            if (!Write_b2cl(inv, p, value, r)) return false;
        } else {
            Write_b2c(p, r);
        }
    }
    // One step per line, not per row: the progress range was set to the number of lines read.
    for (int i = 0; i < inv.lines.size(); ++i) run_.step();
    return true;
}

bool SectionWriter::Write_b2b(const SaleInvoice& inv, const PartyGst& p, double value,
                              const RateRow& r) {
    // put writes to the selected sheet, so each section selects its own before its first cell.
    run_.book.select(SheetB2b);
    const int row = ++lastB2b_;
    // The cells follow the column titles of writeHeadings for this sheet. A column added or moved
    // must change there, here and in the loop's count of 12.
    const QString cells[] = {p.gstin,
                             p.name,
                             inv.number,
                             englishDate(inv.date),
                             gstrAmount(value),
                             p.stateName,
                             QStringLiteral("N"),
                             QStringLiteral("Regular"),
                             QString(),
                             gstrAmount(r.reportedRate),
                             gstrAmount(r.taxable),
                             gstrAmount(r.cess)};
    for (int c = 0; c < 12; ++c)
        if (!run_.put(c, row, cells[c])) return false;
    return true;
}

bool SectionWriter::Write_b2cl(const SaleInvoice& inv, const PartyGst& p, double value,
                               const RateRow& r) {
    run_.book.select(SheetB2cl);
    const int row = ++lastB2cl_;
    const QString cells[] = {inv.number,
                             englishDate(inv.date),
                             gstrAmount(value),
                             p.stateName,
                             gstrAmount(r.reportedRate),
                             gstrAmount(r.taxable),
                             gstrAmount(r.cess),
                             QString()};
    // The count matches the eight cells above and the eight b2cl titles.
    for (int c = 0; c < 8; ++c)
        if (!run_.put(c, row, cells[c])) return false;
    return true;
}

void SectionWriter::Write_b2c(const PartyGst& p, const RateRow& r) {
    // Comparing rates as Money lets doubles that differ by a tiny fraction meet in one entry.
    const Money rate = Money::fromDouble(r.reportedRate);
    // Each row is rounded before it is added, so the total is a sum of rounded amounts: two rows
    // of 10.004 give 20.00, whereas rounding their sum of 20.008 would give 20.01.
    const Money taxable = Money::fromDouble(r.taxable), cess = Money::fromDouble(r.cess);
    // Entries are matched on the state name, not the code, so parties with an empty state name
    // share one entry per rate.
    for (B2csEntry& e : b2cs_)
        if (e.place == p.stateName && Money::fromDouble(e.rate) == rate) {
            e.taxable += taxable;
            e.cess += cess;
            return;
        }
    b2cs_ << B2csEntry{p.stateName, r.reportedRate, taxable, cess};
}

// Writes the totals gathered by Write_b2c, so it must follow the last invoice; entries added later
// would not reach the sheet.
bool SectionWriter::Write_b2c_Excel() {
    run_.book.select(SheetB2cs);
    int row = 4;
    for (const B2csEntry& e : b2cs_) {
        ++row;
        const QString cells[] = {QStringLiteral("OE"), e.place,           gstrAmount(e.rate),
                                 e.taxable.toString(), e.cess.toString(), QString()};
        for (int c = 0; c < 6; ++c)
            if (!run_.put(c, row, cells[c])) return false;
    }
    return true;
}

// The tool's headings of the sheets this export fills: a title in row 1
// and the column titles in row 4.
bool writeHeadings(const Gstr1Run& run) {
    const struct {
        int sheet;
        const char* title;
        QStringList columns;
    } headings[] = {
        {SheetB2b,
         "Summary For B2B(4)",
         {"GSTIN/UIN of Recipient", "Receiver Name", "Invoice Number", "Invoice date",
          "Invoice Value", "Place Of Supply", "Reverse Charge", "Invoice Type", "E-Commerce GSTIN",
          "Rate", "Taxable Value", "Cess Amount"}},
        {SheetB2cl,
         "Summary For B2CL(5)",
         {"Invoice Number", "Invoice date", "Invoice Value", "Place Of Supply", "Rate",
          "Taxable Value", "Cess Amount", "E-Commerce GSTIN"}},
        {SheetB2cs,
         "Summary For B2CS(7)",
         {"Type", "Place Of Supply", "Rate", "Taxable Value", "Cess Amount", "E-Commerce GSTIN"}},
        {SheetHsn,
         "Summary For HSN(12)",
         {"HSN", "Description", "UQC", "Total Quantity", "Total Value", "Taxable Value",
          "Integrated Tax Amount", "Central Tax Amount", "State/UT Tax Amount", "Cess Amount"}},
    };
    for (const auto& h : headings) {
        run.book.select(h.sheet);
        if (!run.put(0, 1, QLatin1String(h.title))) return false;
        // These titles fill row 4, the row after which the section writers start counting.
        for (int c = 0; c < h.columns.size(); ++c)
            if (!run.put(c, 4, h.columns[c])) return false;
    }
    run.book.select(1);
    return run.put(0, 1,
                   QStringLiteral("GSTR-1 workbook for the offline tool, version 1.4: b2b, b2cl, "
                                  "b2cs and hsn filled."));
}

}  // namespace

// Returns false so that a caller can record the message and leave in one statement. The other
// failure helpers do the same.
bool Gstr1Run::fail(const QString& label, const QString& description) const {
    told.fail(UserMessage{label + description, kTitleInformation, MsgIcon::Information});
    return false;
}

bool Gstr1Run::failQuery(const QString& label, const QSqlQuery& q, const QSqlDatabase& db) const {
    return failDb(label, DbError::from(q.lastError(), db));
}

// Passes on the error number and source besides the description, which `fail` alone does not take.
bool Gstr1Run::failDb(const QString& label, const DbError& e) const {
    told.fail(LabelledErrorMessage(label, kTitleInformation, MsgIcon::Information, e.number,
                                   e.description, e.source));
    return false;
}

bool Gstr1Run::put(int column, int row, const QString& text) const {
    // Rows are counted from 1 and columns from 0 here, while setCell counts both from 0: row 5,
    // column 0 becomes setCell(4, 0).
    const WriteResult st = book.setCell(row - 1, column, text);
    if (st) return true;
    // A bad address has its own box; any other failure of the cell is told
    // like every other step of the export.
    const QString error = st.message();
    // Recognised by its exact wording, so a change to that message in the workbook class would
    // send it to the general box below.
    if (error == QLatin1String("Invalid Cell Address"))
        told.fail(UserMessage{error, QStringLiteral("Information Message"), MsgIcon::Information});
    else
        told.fail(UserMessage{QStringLiteral("(PutCellData) ") + error, kTitleInformation,
                              MsgIcon::Information});
    return false;
}

QString gstrAmount(double value) {
    return FormatAmount(value, 0);
}

const QStringList& gstr1SheetNames() {
    static const QStringList names = {"Help Instruction",
                                      "b2b",
                                      "b2ba",
                                      "b2cl",
                                      "b2cla",
                                      "b2cs",
                                      "b2csa",
                                      "cdnr",
                                      "cdnra",
                                      "cdnur",
                                      "cdnura",
                                      "exp",
                                      "expa",
                                      "at",
                                      "ata",
                                      "atadj",
                                      "atadja",
                                      "exemp",
                                      "hsn",
                                      "docs",
                                      "master"};
    return names;
}

// The months come from both dates but the year from the last one: 1 April to 30 June 2024 gives
// GSTR1_Excel_V1.4_Apr_Jun_2024.xlsx. Periods within the same months and year share a name, for
// instance the two halves of one April.
QString gstr1FileName(const QDate& from, const QDate& to) {
    const QLocale english(QLocale::English);
    return QStringLiteral("GSTR1_Excel_V1.4_") + english.toString(from, QStringLiteral("MMM")) +
           u'_' + english.toString(to, QStringLiteral("MMM")) + u'_' + QString::number(to.year()) +
           QStringLiteral(".xlsx");
}

// True for an explicit Yes; the default button is No.
bool confirmGstr1Export(Prompter& prompter) {
    return prompter.message(QStringLiteral("This will generate Excel template for GST offline "
                                           "tools with\r\rb2b, b2cl, b2cs, HSN Summary\r\rDo you "
                                           "want to proceed?"),
                            QStringLiteral("Confirmation question."), MsgIcon::Question,
                            MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes;
}

// Returns the path of the saved workbook, or an empty string after a failure, with the reason in
// `told`. Success leaves a note there as well.
QString exportGstr1Workbook(Session& session, const QDate& from, const QDate& to, WriteResult& told,
                            const Gstr1Feedback& feedback) {
    const QString path = QDir(session.dataFolder()).filePath(gstr1FileName(from, to));
    XlsxWorkbook book;
    Gstr1Run run{session, told, book, feedback, from, to};
    run.status(QStringLiteral("Opening Excel File..."));
    // Comes before the database reads, so a workbook that cannot be created ends the export before
    // that long work.
    if (const WriteResult made = book.create(path, gstr1SheetNames()); !made) {
        run.fail(kExportLabel, made.message());
        return {};
    }
    if (!writeHeadings(run)) return {};
    run.status(QStringLiteral("Opening Database..."));
    SectionWriter sections(run);
    QList<SaleInvoice> invoices;
    QList<HsnLine> hsnLines;
    if (!sections.readInvoices(&invoices, &hsnLines)) return {};
    const int lines = int(hsnLines.size());
    // A period without lines leaves the progress range alone, and the export goes on with no
    // invoice rows.
    if (lines > 0) run.restart(lines);
    run.status(QStringLiteral("Generating Excel file for ") + QString::number(lines) +
               QStringLiteral(" records."));
    for (const SaleInvoice& inv : invoices)
        if (!sections.write(inv)) return {};
    // Has to wait for the loop above, since any invoice may still add to an entry.
    if (!sections.Write_b2c_Excel()) return {};
    if (!HSN_Summary(run, hsnLines)) return {};
    run.status(QStringLiteral("Saving Excel File..."));
    if (const WriteResult saved = book.save(); !saved) {
        run.fail(kExportLabel, saved.message());
        return {};
    }
    // Native separators are for the messages; the caller gets the path as Qt writes it.
    const QString shown = QDir::toNativeSeparators(path);
    run.status(shown);
    told.note(UserMessage{QStringLiteral("Exporting of GSTR1 Excel Template completed and "
                                         "following file is created.\r\r") +
                              shown,
                          QStringLiteral("Information messge"), MsgIcon::Information});
    return path;
}

}  // namespace hal::gst
