/*
 * Keeps a quotation's lines as a grid of text cells, works out their money figures as cells are
 * typed, and checks, saves, loads and deletes the whole document. A typed cell or a chosen product
 * passes through one chain: amount, discounts, taxes, total, each step reading what the step
 * before it wrote into the row. The save turns the cells into document lines and adds the terms as
 * rows of their own. The load goes the other way, looks up names in the master database and
 * reports a failed lookup without giving up the document. The grid keeps an entry row after the
 * last product, and row numbers and removal depend on it.
 */
#include "sales/quotation.h"

#include <QSqlQuery>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "printing/product_rates.h"
#include "store/docstore.h"
#include "store/document_load.h"

namespace hal::sales {

namespace {

// SP's counter account of a quotation: the reserved sales account in its group.
constexpr long long kQuotationGroup = 6;
constexpr long long kQuotationAccount = 2;

// The leading number of a cell's text; an empty or wordy text is 0.
// Read as the pattern ^\s*[-+]?(\d+\.?\d*|\.\d+) reads it (blanks of ASCII
// only, ASCII digits), without a pattern match: a save reads every cell of
// every line. The figure found is converted as QString::toDouble converts it.
double quotationNumberOf(const QString& text) {
    const QChar* c = text.constData();
    const qsizetype n = text.size();
    const auto blank = [&](qsizetype i) {
        const char16_t u = c[i].unicode();
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    };
    // Tests the end of the text itself, unlike blank(), so the look at the place after a decimal
    // point can run past the last character. "." alone then has no digit after it and gives 0,
    // while "-.5 kg" gives -0.5.
    const auto digit = [&](qsizetype i) {
        return i < n && c[i].unicode() >= u'0' && c[i].unicode() <= u'9';
    };
    qsizetype i = 0;
    while (i < n && blank(i)) ++i;
    // The figure starts after the blanks and includes its sign. Both conversions below take
    // exactly this stretch, so words after the number, as in "12.5 kg", do not reach them.
    const qsizetype start = i;
    if (i < n && (c[i] == QLatin1Char('-') || c[i] == QLatin1Char('+'))) ++i;
    if (digit(i)) {
        while (digit(i)) ++i;
        if (i < n && c[i] == QLatin1Char('.')) ++i;
        while (digit(i)) ++i;
    } else if (i < n && c[i] == QLatin1Char('.') && digit(i + 1)) {
        i += 2;
        while (digit(i)) ++i;
    } else {
        return 0.0;
    }
    // The figure is plain digits: read without Qt's locale machinery, to the
    // same nearest double; one too long for the buffer, or out of range, is
    // left to Qt.
    char buffer[64];
    int length = 0;
    if (i - start < qsizetype(sizeof buffer)) {
        // std::from_chars accepts a leading minus but not a leading plus, so the plus is dropped
        // here; "+7" is read as "7".
        for (qsizetype k = start; k < i; ++k)
            if (c[k] != QLatin1Char('+')) buffer[length++] = char(c[k].unicode());
        double v = 0.0;
        const auto read = std::from_chars(buffer, buffer + length, v);
        // Taken only when the whole buffer was read as one finite number. Otherwise control falls
        // through to Qt's conversion of the same stretch.
        if (read.ec == std::errc() && read.ptr == buffer + length && std::isfinite(v)) return v;
    }
    return QStringView(text).mid(start, i - start).toDouble();
}

// The one format for rates and amounts in the cells. Later steps read these texts back through
// number(), so they calculate from the figure as it is shown in the grid and not from the double
// that produced it.
QString two(double v) {
    return FormatAmount(v, 0);
}

// A text column is stored as text, an empty one as "" and never as Null.
QString storedText(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// Fifteen significant digits, without trailing zeros: 2.50 becomes "2.5". Used for quantities,
// which need not have the form of an amount, and for the later tax columns of a loaded line.
QString plainQuotationNumber(double v) {
    return QString::number(v, 'g', 15);
}

// Each tax: its rate column, its value column and the label of the routine
// that derives the rate from a typed value.
struct TaxColumns {
    int rate, value;
    const char* valueLabel;
};
// enter(), calcLineTax() and total() walk this table, so a tax listed here takes part in all
// three. fillProduct(), the line's save and the load name their tax columns one by one and have to
// be extended separately.
constexpr TaxColumns kTaxes[] = {{qcol::Tax1Rate, qcol::Tax1Val, "(TaxVal) "},
                                 {qcol::SGSTRate, qcol::SGSTVal, "(SGSTVal) "},
                                 {qcol::IGSTRate, qcol::IGSTVal, "(IGSTVal) "},
                                 {qcol::CESSRate, qcol::CESSVal, "(CESSVal) "}};

}  // namespace

// --- the grid's shape

QString quotationGridFormat() {
    return QStringLiteral(
        "Sr.|Prod.Code|Product Name                                                    |>Qty      "
        "|Unit      |>Rate                  |>Amount                 |>Disc. %       |>Disc Val "
        "     |>Disc2 %   |>Disc2 Val     |>Tax Type   |>Tax %         |>Tax Val            "
        "|>SGST %        |>SGST Val      |>IGST %        |>IGST Val      |>CESS %         |>CESS "
        "Val        |>Total Amount           |   |   ");
}

QString quotationTermsFormat() {
    return QStringLiteral(
        "Sr.|Terms                                                                      |Value    "
        "                                                                         |   ");
}

bool quotationInGst(const QDate& docDate) {
    // Year, month and day with fixed widths sort as text just as the dates do. 1 July 2017 itself
    // counts as in GST; an invalid date gives an empty text, which sorts before the limit and
    // counts as not in it.
    return docDate.toString(QStringLiteral("yyyyMMdd")) >= QStringLiteral("20170701");
}

QStringList firstTaxTitles(const QDate& docDate) {
    if (quotationInGst(docDate)) return {QStringLiteral("CGST %"), QStringLiteral("CGST Val")};
    return {QStringLiteral("TAX %"), QStringLiteral("TAX Val")};
}

const QList<QuotationTaxKind>& quotationTaxKinds() {
    // The code, not the name, is what a saved line keeps. The load reads the first two characters
    // of the stored text, so a code of three digits would come back cut.
    static const QList<QuotationTaxKind> kinds = {
        {QStringLiteral("GST"), 4}, {QStringLiteral("VAT"), 1},  {QStringLiteral("CST"), 2},
        {QStringLiteral("LST"), 3}, {QStringLiteral("URD"), 11}, {QStringLiteral("S.T."), 10}};
    return kinds;
}

QString quotationTaxName(int code) {
    for (const QuotationTaxKind& k : quotationTaxKinds())
        if (k.code == code) return k.name;
    // A code outside the table, such as the 0 read from a line without a tax mark, has an empty
    // name.
    return {};
}

// --- the lines

QuotationLines::QuotationLines() {
    clear();
}

void QuotationLines::clear() {
    // One numbered, empty row is left, so there is a last row at once for keepEntryRow() and
    // removeRow() to look at.
    cells_.clear();
    QStringList row(qcol::Count);
    row[qcol::Sr] = QStringLiteral("1");
    cells_ << row;
}

QString QuotationLines::cell(int row, int column) const {
    // A place outside the grid reads as empty, so number() gives 0 and hasProduct() false there.
    // setCell() ignores such a place in the same way, which lets callers pass a row without
    // testing it first.
    if (row < 0 || row >= rows() || column < 0 || column >= qcol::Count) return {};
    return cells_[row][column];
}

void QuotationLines::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= rows() || column < 0 || column >= qcol::Count) return;
    cells_[row][column] = text;
}

double QuotationLines::number(int row, int column) const {
    return quotationNumberOf(cell(row, column));
}

bool QuotationLines::hasProduct(int row) const {
    return !cell(row, qcol::PrdId).trimmed().isEmpty();
}

void QuotationLines::keepEntryRow() {
    // Nothing is added while the last row still has no product, so repeated calls leave a single
    // entry row. The new number is the row's own place: with three rows held, the fourth gets "4".
    if (!hasProduct(rows() - 1)) return;
    QStringList row(qcol::Count);
    row[qcol::Sr] = QString::number(rows() + 1);
    cells_ << row;
}

void QuotationLines::removeRow(int row) {
    if (row < 0 || row >= rows()) return;
    // The last row is emptied and not taken away, so the grid keeps a row to type in. Its number
    // in the first column stays.
    if (row == rows() - 1) {
        for (int c = 1; c < qcol::Count; ++c) cells_[row][c].clear();
        return;
    }
    // The contents move up but the first column is left out, so each place keeps its number.
    // Removing row 2 of 1, 2, 3 puts the third row's contents under number 2, and the spare last
    // row is then dropped.
    for (int r = row; r < rows() - 1; ++r)
        for (int c = 1; c < qcol::Count; ++c) cells_[r][c] = cells_[r + 1][c];
    cells_.removeLast();
}

void QuotationLines::clearProduct(int row) {
    setCell(row, qcol::PrdId, QString());
    setCell(row, qcol::Name, QString());
    setCell(row, qcol::Code, QString());
    // A row above the last goes altogether and the lines below move up. The last row loses just
    // the three product cells cleared above and keeps its other figures.
    if (row < rows() - 1) removeRow(row);
}

void QuotationLines::write(int row, int column, double value) {
    setCell(row, column, two(value));
}

double QuotationLines::taxable(int row) const {
    // The base of the taxes and the start of the total. It uses the discount values and not their
    // percentages, so a typed discount value counts as typed.
    return number(row, qcol::Amount) - number(row, qcol::Disc1Val) - number(row, qcol::Disc2Val);
}

void QuotationLines::discounts(int row) {
    // The first discount has to be written before the second, which is taken on what the first
    // leaves. With an amount of 1000 and discounts of 10 and 5 per cent, the values are 100 and
    // 45, and 855 remains taxable.
    write(row, qcol::Disc1Val, number(row, qcol::Amount) * number(row, qcol::Disc1Rate) / 100);
    write(row, qcol::Disc2Val,
          (number(row, qcol::Amount) - number(row, qcol::Disc1Val)) * number(row, qcol::Disc2Rate) /
              100);
}

void QuotationLines::total(int row) {
    // Adds the tax values as they stand in the row, whether calculated or typed: 855 with two
    // taxes of 76.95 gives 1008.90.
    double sum = taxable(row);
    for (const TaxColumns& t : kTaxes) sum += number(row, t.value);
    write(row, qcol::Total, sum);
}

void QuotationLines::calcLineTax(int row) {
    // Calculates each tax value from its rate, replacing a value typed earlier. The taxes do not
    // build on one another: 9 per cent of 855 is 76.95 for each tax with that rate. The total
    // comes last because it reads these values.
    for (const TaxColumns& t : kTaxes)
        write(row, t.value, taxable(row) * number(row, t.rate) / 100);
    total(row);
}

void QuotationLines::deriveRate(int row, int column, double value, double base,
                                const QString& label, WriteResult& told) {
    // Without a base there is no percentage to work out. The caller gets a note, the old rate
    // stays in its cell, and the value the user typed, written before this call, stands.
    if (base == 0) {
        told.note(UserMessage{label + QStringLiteral("Division by zero"), kTitleInformation,
                              MsgIcon::Information});
        return;
    }
    // The reverse of the percentage rule: 45 on a base of 900 gives a rate of 5.
    write(row, column, value * 100 / base);
}

bool QuotationLines::enter(int row, int column, const QString& typed, WriteResult& told) {
    if (row < 0 || row >= rows()) return false;
    const double t = quotationNumberOf(typed);
    // Quantity, rate and amount must be above zero; the other columns take zero but no negative
    // number. Since an empty text reads as 0, it is refused in those three columns and counts as
    // zero in a discount or tax column. A refusal leaves the row unchanged.
    const bool positiveOnly = column == qcol::Qty || column == qcol::Rate || column == qcol::Amount;
    if (positiveOnly ? t <= 0 : t < 0) return false;
    // Cleared for the tax columns. Running calcLineTax() after them would work the tax values out
    // again from the rates and overwrite a value just typed.
    bool lineFollows = true;
    switch (column) {
        case qcol::Qty:
            // The amount is taken from the typed number, because the quantity cell itself is not
            // written until the end of this method. A quantity of 4 at a rate of 250 gives 1000.
            write(row, qcol::Amount, t * number(row, qcol::Rate));
            discounts(row);
            break;
        case qcol::Rate:
            write(row, qcol::Amount, t * number(row, qcol::Qty));
            write(row, qcol::Rate, t);
            discounts(row);
            break;
        case qcol::Amount: {
            const double qty = number(row, qcol::Qty);
            // An amount typed over a quantity sets the rate: 1000 for 4 gives 250. With no
            // quantity the rate is left alone. The amount is then stored as typed and not
            // multiplied out again, so it holds even when the rate does not divide evenly.
            if (qty != 0) write(row, qcol::Rate, t / qty);
            write(row, qcol::Amount, t);
            discounts(row);
            break;
        }
        case qcol::Disc1Rate:
            write(row, qcol::Disc1Rate, t);
            discounts(row);
            break;
        case qcol::Disc1Val:
            // discounts() is not used here, since it would replace the typed value with one from
            // the old percentage. The second discount is recalculated on the new remainder, and
            // the percentage follows from the value: 100 on 1000 gives 10.
            write(row, qcol::Disc1Val, t);
            write(row, qcol::Disc2Val,
                  (number(row, qcol::Amount) - t) * number(row, qcol::Disc2Rate) / 100);
            // On a row without an amount the percentage stays as it was.
            if (number(row, qcol::Amount) != 0)
                write(row, qcol::Disc1Rate, t * 100 / number(row, qcol::Amount));
            break;
        case qcol::Disc2Rate:
            write(row, qcol::Disc2Rate, t);
            write(row, qcol::Disc2Val,
                  (number(row, qcol::Amount) - number(row, qcol::Disc1Val)) * t / 100);
            break;
        case qcol::Disc2Val:
            write(row, qcol::Disc2Val, t);
            // The percentage is worked out on what the first discount left: 45 on 1000 less 100
            // gives 5. When nothing is left, deriveRate() says so, unlike the first discount's
            // case above.
            deriveRate(row, qcol::Disc2Rate, t,
                       number(row, qcol::Amount) - number(row, qcol::Disc1Val),
                       QStringLiteral("(Validating DiscValue2) "), told);
            break;
        default: {
            const TaxColumns* tax = nullptr;
            bool isValue = false;
            for (const TaxColumns& c : kTaxes) {
                if (c.rate == column || c.value == column) {
                    tax = &c;
                    isValue = c.value == column;
                }
            }
            if (!tax) return true;  // no routine: taken as it is
            lineFollows = false;
            // Value and rate determine each other here, so the one typed is kept and the other
            // worked out. Just the total follows; the remaining taxes do not depend on this one.
            if (isValue) {
                write(row, tax->value, t);
                deriveRate(row, tax->rate, t, taxable(row), QString::fromLatin1(tax->valueLabel),
                           told);
            } else {
                write(row, tax->rate, t);
                write(row, tax->value, taxable(row) * t / 100);
            }
            total(row);
        }
    }
    if (lineFollows) calcLineTax(row);
    // The typed cell is written last in its final form. A blank entry is left out, so the cell
    // keeps what the column's own routine put there, such as a formatted zero.
    if (!typed.trimmed().isEmpty())
        setCell(row, column, column == qcol::Qty ? plainQuotationNumber(t) : two(t));
    return true;
}

void QuotationLines::fillProduct(int row, const QuotationProduct& p,
                                 const std::optional<QuotationTaxEntry>& tax, bool byName) {
    if (row < 0 || row >= rows()) return;
    setCell(row, qcol::PrdId, QString::number(p.prdId));
    setCell(row, qcol::Name, p.name);
    setCell(row, qcol::Code, p.code);
    setCell(row, qcol::UnitId, QString::number(p.unitId));
    setCell(row, qcol::Unit, p.unitName);
    // The quantity starts again at 1 whatever the row held, and the amount below is worked out
    // from it.
    setCell(row, qcol::Qty, QStringLiteral("1"));
    write(row, qcol::Rate, p.rate);
    if (byName) {
        write(row, qcol::Disc1Rate, 0);
        write(row, qcol::Disc1Val, 0);
    }
    write(row, qcol::Amount, number(row, qcol::Qty) * number(row, qcol::Rate));
    if (byName) {
        // The product's own tax entry when it has one; else GST without a
        // first tax, the other rates as the row held them.
        if (tax) {
            setTaxKind(row, tax->taxType);
            write(row, qcol::Tax1Rate, tax->taxRate);
            write(row, qcol::SGSTRate, tax->sgstRate);
            write(row, qcol::IGSTRate, tax->igstRate);
            write(row, qcol::CESSRate, tax->cessRate);
        } else {
            setTaxKind(row, kGstTaxCode);
            write(row, qcol::Tax1Rate, 0);
        }
    }
    // Runs after the amount and the rates are in place, since it reads both. keepEntryRow()
    // follows because it looks for the product id set above; a product chosen in the entry row
    // thereby opens a new one.
    calcLineTax(row);
    keepEntryRow();
}

void QuotationLines::setUnit(int row, long long unitId, const QString& shortName) {
    // An id of zero or less means no unit, and both cells are emptied, so a name cannot remain
    // beside a missing id.
    setCell(row, qcol::UnitId, unitId > 0 ? QString::number(unitId) : QString());
    setCell(row, qcol::Unit, unitId > 0 ? shortName : QString());
}

void QuotationLines::setTaxKind(int row, int code) {
    setCell(row, qcol::TaxType, quotationTaxName(code));
    setCell(row, qcol::TaxCode, QString::number(code));
}

Money QuotationLines::net() const {
    // The rows are summed as Money, each total converted before it is added, so the sum does not
    // gather the small errors of adding doubles.
    Money sum;
    for (int r = 0; r < rows(); ++r) sum += Money::fromDouble(number(r, qcol::Total));
    return sum;
}

bool QuotationLines::amountOk(int row) const {
    // A row without a product passes, which lets the cursor leave the empty entry row.
    return !hasProduct(row) || number(row, qcol::Amount) > 0;
}

// --- checks

std::optional<Refusal> CheckQuotation(const QuotationHeader& h, const QuotationLines& lines) {
    // The checks stop at the first refusal. Each names the control to return to, and a line's
    // refusal also its row; -1 stands for no row.
    auto refuse = [](const QString& text, const QString& focus, int row = -1) {
        return Refusal{UserMessage{text, kTitleValidation, MsgIcon::Information}, focus, row};
    };
    const QString grid = QStringLiteral("Fg");
    if (h.partyId <= 0)
        return refuse(QStringLiteral("Please select the party."), QStringLiteral("TxtParty"));
    if (h.docNo.trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the document number."),
                      QStringLiteral("TxtDocNo"));
    if (lines.lineCount() < 1)
        return refuse(QStringLiteral("Please select at least one product."), grid);
    for (int r = 0; r < lines.lineCount(); ++r)
        if (lines.number(r, qcol::Total) <= 0)
            return refuse(QStringLiteral("Total Amount should not be zero."), grid, r);
    if (lines.net().paise() <= 0)
        return refuse(QStringLiteral("The Net value of voucher is zero."), grid);
    return std::nullopt;
}

// --- the store

namespace {

RowValues quotationHeaderColumns(const QuotationHeader& h, const QDate& today) {
    RowValues m;
    // The quotation shares its header table with the other trade documents. Columns it has no
    // entry for get fixed values here: empty texts, the day of the save, and zeros.
    for (const char* c : {"DueDays", "DcNo", "PONo", "DispThrough", "DispDocNo", "Destination",
                          "TermsDelevary", "VehNo", "LRNo", "TPTName"})
        m.set(QString::fromLatin1(c), QStringLiteral(""));
    for (const char* c : {"DcDate", "PODate", "DispDocDate", "IssDate", "RemvDate", "LRDate"})
        m.set(QString::fromLatin1(c), today);
    m.set(QStringLiteral("IssTime"), QStringLiteral("00:00"))
        .set(QStringLiteral("RemvTime"), QStringLiteral("00:00"))
        .set(QStringLiteral("BillNo"), storedText(h.billNo))
        .set(QStringLiteral("BillDate"), h.billDate);
    for (const char* c : {"DiscRate", "DiscVal", "STaxRate", "STaxVal", "SurRate", "SurVal",
                          "TOTRate", "TOTVal", "AddOthRate", "AddOthVal", "LessOthRate",
                          "LessOthVal", "RoundUp", "File1Id", "FreightType", "FreightVal"})
        m.set(QString::fromLatin1(c), 0);
    m.set(QStringLiteral("DocRmk"), storedText(h.remark));
    return m;
}

// `first`: the line before it, whose columns it sets in their order.
DocumentLine quotationLine(const QuotationLines& lines, int r, const DocumentLine* first) {
    DocumentLine d;
    // Shares the first line's column layout, so the sets below must run in the same order and with
    // the same columns for each line.
    if (first) d.more = RowValues::alike(first->more);
    d.srNo = lines.cell(r, qcol::Sr).trimmed().toInt();
    d.prdId = qint64(lines.number(r, qcol::PrdId));
    d.qty = lines.number(r, qcol::Qty);
    d.unitId = qint64(lines.number(r, qcol::UnitId));
    d.rate = lines.number(r, qcol::Rate);
    auto money = [&](int column) { return Money::fromDouble(lines.number(r, column)); };
    RowValues& m = d.more;
    m.set(QStringLiteral("MrpRate"), 0);
    for (const char* c : {"RetlCode", "RgEntNo", "RgPgNo", "PrdExt3", "PrdExt4"})
        m.set(QString::fromLatin1(c), QStringLiteral(" "));
    // Rates are stored as plain numbers and values as Money. PrdExt5 carries the tax code, from
    // which the load restores both the code and the name of the tax type.
    m.set(QStringLiteral("Disc1Rate"), lines.number(r, qcol::Disc1Rate))
        .set(QStringLiteral("Disc1Val"), money(qcol::Disc1Val))
        .set(QStringLiteral("ExRate"), 0)
        .set(QStringLiteral("ExPUnit"), 0)
        .set(QStringLiteral("PrdExt5"), storedText(lines.cell(r, qcol::TaxCode).trimmed()))
        .set(QStringLiteral("Qty2"), 0)
        .set(QStringLiteral("Qty3"), 0)
        .set(QStringLiteral("Qty4"), 0)
        .set(QStringLiteral("Disc2Rate"), lines.number(r, qcol::Disc2Rate))
        .set(QStringLiteral("Disc2Val"), money(qcol::Disc2Val))
        .set(QStringLiteral("STax1Rate"), lines.number(r, qcol::Tax1Rate))
        .set(QStringLiteral("STax1Val"), money(qcol::Tax1Val))
        .set(QStringLiteral("SGSTRate"), lines.number(r, qcol::SGSTRate))
        .set(QStringLiteral("SGSTVal"), money(qcol::SGSTVal))
        .set(QStringLiteral("IGSTRate"), lines.number(r, qcol::IGSTRate))
        .set(QStringLiteral("IGSTVal"), money(qcol::IGSTVal))
        .set(QStringLiteral("CESSRate"), lines.number(r, qcol::CESSRate))
        .set(QStringLiteral("CESSVal"), money(qcol::CESSVal));
    return d;
}

}  // namespace

QuotationSaved SaveQuotation(const YearContext& session, const QuotationHeader& h,
                             const QuotationLines& lines, const QList<QuotationTerm>& terms,
                             long long spId) {
    DocStore& store = docStoreOf(session);
    TypedDocument typed = TypedDocument::of(h.docPref, h.docNo, h.docDate, h.partyId);
    typed.noStock = true;
    DocumentSave save;
    // Has to come before the header columns are made, since they use the day held in `save`.
    save.start(session, DocumentIds::of(spId), kQuotationKind, typed);
    DocumentHeader& dh = save.doc.header;
    dh.grp2Id = kQuotationGroup;
    dh.act2Id = kQuotationAccount;
    dh.more = quotationHeaderColumns(h, save.today);
    // The pointer to the first line is used up inside quotationLine(), before its result is
    // appended. It must not be kept longer, because appending can move the list's elements.
    for (int r = 0; r < lines.lineCount(); ++r)
        save.doc.lines << quotationLine(lines, r, r ? &save.doc.lines.first() : nullptr);

    WriteResult told;
    SaveRecipe recipe;
    recipe.failureTitle([](const WriteResult&) { return kTitleValidation; });
    // A failed read of the party's group goes to `told` and not to the step's own result, so it
    // does not by itself stop the save.
    recipe.add(SaveStage::Read, [&](WriteResult&) {
        dh.grp1Id = qint64(notedRead(told, [&](WriteResult& read) {
            return GetSqlNumber(session.cnMst,
                                QStringLiteral("Select ActGrpId from ActMst where ActId = ?"),
                                {h.partyId}, read);
        }));
    });
    addDocumentSteps(recipe, store, save);
    recipe.add(SaveStage::Registers, [&](WriteResult& st) {
        // The terms are replaced as a whole: a saved quotation's old rows go first, then the
        // present list is inserted. Keys are taken in the list's order, and the load sorts by key.
        if (!save.isNew)
            store.exec(QStringLiteral("Delete from SPTerm where SPId = ?"), {dh.spId}, st);
        for (const QuotationTerm& t : terms) {
            // After a failed delete, key or insert no further term is attempted; the step's result
            // carries the failure.
            if (!st) return;
            const long long id =
                store.nextKey(QStringLiteral("SPTerm"), QStringLiteral("SPTermId"), st);
            if (!st) return;
            store.insertRow(QStringLiteral("SPTerm"),
                            RowValues()
                                .set(QStringLiteral("SPTermId"), QVariant(id))
                                .set(QStringLiteral("SPId"), QVariant(dh.spId))
                                .set(QStringLiteral("TermId"), QVariant(t.termId))
                                .set(QStringLiteral("TermVal"), storedText(t.value)),
                            st);
        }
    });
    QuotationSaved out;
    // Assigns the outcome part of `out` alone. The key, number and prefix are filled further down
    // and just for a successful save, while the notes gathered in `told` are put first in either
    // case.
    static_cast<SaveOutcome&>(out) = recipe.run(session.cnDat);
    out.toldFirst(told);
    if (!out.saved) return out;
    out.spId = dh.spId;
    out.docNo = dh.docNo;
    out.docPref = dh.docPref;
    return out;
}

WriteResult DeleteQuotation(Session& session, long long spId) {
    DocStore& store = docStoreOf(session);
    WriteResult st;
    {
        // The inner block ends the transaction before a message is built. A failed commit is
        // turned into a failure of `st`, so it takes the same rollback as a failed delete.
        Transaction tx(session.cnDat);
        if (!tx.active()) {
            st.fail(tx.error());
        } else {
            st = store.deleteDocumentChain(spId);
            if (st && !tx.commit()) st.fail(tx.error());
            if (!st) tx.rollback();
        }
    }
    if (st) return st;
    // The failure is told afresh under a title: a concurrency error asks to save later, another
    // error carries its text after "(Deleting): ".
    WriteResult out;
    if (st.error.isConcurrency())
        out.fail(UserMessage{saveErrorMessage(st.error), kTitleSaveLater, MsgIcon::Information});
    else
        out.fail(UserMessage{QStringLiteral("(Deleting): ") + st.message(), kTitleInformative,
                             MsgIcon::Information});
    return out;
}

namespace {

// A saved quotation's header: its kind and number as stored.
struct QuotationSavedHeader {
    int docId = 0;
    // Kept apart from the typed header, which holds the number as text; the load converts it.
    long long docNo = 0;
    QuotationHeader typed;
};

// A saved quotation line's figures.
struct QuotationSavedLine {
    int srNo = 0;
    long long prdId = 0, unitId = 0;
    double qty = 0, rate = 0;
    double disc1Rate = 0, disc1Val = 0, disc2Rate = 0, disc2Val = 0, tax1Rate = 0, tax1Val = 0;
    double sgstRate = 0, sgstVal = 0, igstRate = 0, igstVal = 0, cessRate = 0, cessVal = 0;
    QString taxMark;  // PrdExt5
};

// Where a quotation keeps its header and lines.
struct QuotationColumnMap {
    // The load reads through this map, while the save builds its columns in
    // quotationHeaderColumns() and quotationLine(). A new stored field has to be added on both
    // sides.
    static constexpr DocumentTables tables = kTradeDocumentTables;
    template <class Each>
    static void header(QuotationSavedHeader& s, Each&& each) {
        QuotationHeader& h = s.typed;
        each("DocId", s.docId);
        eachNumberColumn(each, h.docPref, s.docNo, h.docDate);
        each("Act1Id", h.partyId);
        eachReference(each, "BillNo", "BillDate", h.billNo, h.billDate);
        each("DocRmk", h.remark);
    }
    template <class Each>
    static void line(QuotationSavedLine& l, Each&& each) {
        each("SrNo", l.srNo);
        eachLineQuantityColumn(l, each);
        each("Disc1Rate", l.disc1Rate);
        each("Disc1Val", l.disc1Val);
        each("Disc2Rate", l.disc2Rate);
        each("Disc2Val", l.disc2Val);
        eachLineGstColumn(each, l.tax1Rate, l.tax1Val, l.sgstRate, l.sgstVal, l.igstRate,
                          l.igstVal);
        each("CESSRate", l.cessRate);
        each("CESSVal", l.cessVal);
        each("PrdExt5", l.taxMark);
    }
};

}  // namespace

bool LoadQuotation(Session& session, long long spId, QuotationHeader& header, QuotationLines& lines,
                   QList<QuotationTerm>& terms, WriteResult& told) {
    QuotationSavedHeader saved;
    QList<QuotationSavedLine> stored;
    WriteResult read;
    // An unreadable document, one of another kind or one without lines returns false before the
    // caller's header, lines and terms are touched. The message in `read` is not passed on.
    if (!loadDocument(docStoreOf(session), spId, QuotationColumnMap{}, saved, stored, read) ||
        saved.docId != kQuotationKind || stored.isEmpty())
        return false;
    saved.typed.docNo = QString::number(saved.docNo);
    header = saved.typed;

    lines.clear();
    // A step of the display that fails is told once and the display goes on.
    bool linesTold = false;
    auto lineFailed = [&](const QSqlQuery& q) {
        if (linesTold) return;
        linesTold = true;
        told.note(LabelledErrorMessage(QStringLiteral("Display detail "), kTitleInformative,
                                       MsgIcon::Exclamation, q, session.cnMst));
    };
    // Prepared once and run again with each line's id. The names come from the master database, on
    // another connection than the document's. A product not found leaves code and name empty, but
    // the line keeps its id and figures.
    QSqlQuery product(session.cnMst);
    const bool productReady =
        product.prepare(QStringLiteral("Select PrdCode, PrdName from PrdMst where PrdId = ?"));
    if (!productReady) lineFailed(product);
    QSqlQuery unit(session.cnMst);
    const bool unitReady =
        unit.prepare(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"));
    if (!unitReady) lineFailed(unit);
    int r = 0;
    for (const QuotationSavedLine& l : std::as_const(stored)) {
        lines.setCell(r, qcol::Sr, QString::number(l.srNo));
        if (productReady) {
            product.addBindValue(l.prdId);
            if (!product.exec()) {
                lineFailed(product);
            } else if (product.next()) {
                lines.setCell(r, qcol::Code, ZTISNullStr(product.value(0)));
                lines.setCell(r, qcol::Name, ZTISNullStr(product.value(1)));
            }
        }
        if (unitReady) {
            unit.addBindValue(l.unitId);
            if (!unit.exec())
                lineFailed(unit);
            else if (unit.next())
                lines.setCell(r, qcol::Unit, ZTISNullStr(unit.value(0)));
        }
        lines.setCell(r, qcol::Qty, plainQuotationNumber(l.qty));
        lines.setCell(r, qcol::Rate, two(l.rate));
        // The line's amount is not among the columns read, so it is worked out from rate and
        // quantity. It is passed through its shown form first, so that the total below adds up
        // from the figure in the cell.
        const double amount = quotationNumberOf(two(l.rate * l.qty));
        lines.setCell(r, qcol::Amount, two(amount));
        lines.setCell(r, qcol::Disc1Rate, two(l.disc1Rate));
        lines.setCell(r, qcol::Disc1Val, two(l.disc1Val));
        lines.setCell(r, qcol::Disc2Rate, two(l.disc2Rate));
        lines.setCell(r, qcol::Disc2Val, two(l.disc2Val));
        lines.setCell(r, qcol::Tax1Rate, two(l.tax1Rate));
        lines.setCell(r, qcol::Tax1Val, two(l.tax1Val));
        const double asStored[] = {l.sgstRate, l.sgstVal,  l.igstRate,
                                   l.igstVal,  l.cessRate, l.cessVal};
        // Relies on the six columns following one another in the order of the array, from the SGST
        // rate to the CESS value.
        for (int i = 0; i < 6; ++i)
            lines.setCell(r, qcol::SGSTRate + i, plainQuotationNumber(asStored[i]));
        // Built from the stored discount and tax values and not from their rates, so a value once
        // typed by hand survives loading: 1000 - 100 - 45 + 76.95 + 76.95 gives 1008.90.
        lines.setCell(
            r, qcol::Total,
            two(amount - l.disc1Val - l.disc2Val + l.tax1Val + l.sgstVal + l.igstVal + l.cessVal));
        lines.setCell(r, qcol::PrdId, QString::number(l.prdId));
        lines.setCell(r, qcol::UnitId, QString::number(l.unitId));
        const int code = int(quotationNumberOf(l.taxMark.left(2)));
        lines.setCell(r, qcol::TaxCode, QString::number(code));
        lines.setCell(r, qcol::TaxType, quotationTaxName(code));
        // Adds the row the next line is written to. It must follow the product id, without which
        // no row would be added and the next line's setCell() calls would be ignored.
        lines.keepEntryRow();
        ++r;
    }
    // The entry row after the lines takes its number from its place.
    lines.setCell(lines.rows() - 1, qcol::Sr, QString::number(lines.rows()));

    terms.clear();
    QSqlQuery t = runQuery(session.cnDat,
                           QStringLiteral("Select TermId, TermVal from SPTerm where SPId = ? "
                                          "Order By SPTermId"),
                           {spId});
    bool termsTold = false;
    auto termFailed = [&](const QSqlQuery& q, const QSqlDatabase& cn) {
        if (termsTold) return;
        termsTold = true;
        told.note(LabelledErrorMessage(QStringLiteral("Display "), kTitleInformative,
                                       MsgIcon::Exclamation, q, cn));
    };
    if (QueryFailed(t)) termFailed(t, session.cnDat);
    QSqlQuery name(session.cnMst);
    const bool nameReady =
        name.prepare(QStringLiteral("Select TermName from TermMst where TermId = ?"));
    if (!nameReady) termFailed(name, session.cnMst);
    // After a failed query this loop has no rows and the terms stay empty. A term whose name is
    // not found is still kept with its id and value, so saving again does not lose it.
    while (t.next()) {
        QuotationTerm term;
        term.termId = t.value(0).toLongLong();
        term.value = ZTISNullStr(t.value(1));
        if (nameReady) {
            name.addBindValue(term.termId);
            if (!name.exec())
                termFailed(name, session.cnMst);
            else if (name.next())
                term.name = ZTISNullStr(name.value(0));
        }
        terms << term;
    }
    return true;
}

// --- masters

std::optional<QuotationProduct> QuotationProductOf(const Session& session, long long prdId,
                                                   const QDate& date, long long partyId) {
    QSqlQuery q(session.cnMst);
    q.prepare(
        QStringLiteral("Select P.PrdCode, P.PrdName, P.PrdUnit1Id, U.UnitSName from PrdMst "
                       "P Left Join UnitMst U On U.UnitId = P.PrdUnit1Id where P.PrdId = ?"));
    q.addBindValue(prdId);
    // A product not found and a failed query give the same empty answer. The left join still finds
    // a product without a unit; its unit id is then 0.
    if (!q.exec() || !q.next()) return std::nullopt;
    QuotationProduct p;
    p.prdId = prdId;
    p.code = ZTISNullStr(q.value(0));
    p.name = ZTISNullStr(q.value(1));
    p.unitId = q.value(2).toLongLong();
    p.unitName = ZTISNullStr(q.value(3));
    p.rate = GetProductRate(session, date, prdId, partyId, kRateSales);
    return p;
}

std::optional<QuotationTaxEntry> QuotationTaxOf(const Session& session, long long prdId,
                                                const QDate& date) {
    QSqlQuery q(session.cnMst);
    // Picks the latest entry dated on or before the given day, and of several on that date the one
    // with the highest id. An entry whose first tax rate is not above zero is passed over; with no
    // entry left, fillProduct() falls back to GST.
    q.prepare(
        QStringLiteral("Select TaxType, TaxRate, SGSTRate, IGSTRate, CESSRate from "
                       "PrtyWRate where PrdId = ? And NewId = ? And RateType = '1' And "
                       "RateDate <= ? And TaxRate > 0 Order By RateDate Desc, PrtyWRateId "
                       "Desc Limit 1"));
    q.addBindValue(prdId);
    q.addBindValue(session.intSelNewId);
    q.addBindValue(date.toString(Qt::ISODate));
    if (!q.exec() || !q.next()) return std::nullopt;
    QuotationTaxEntry e;
    e.taxType = int(quotationNumberOf(ZTISNullStr(q.value(0))));
    e.taxRate = ZTISNullNum(q.value(1));
    e.sgstRate = ZTISNullNum(q.value(2));
    e.igstRate = ZTISNullNum(q.value(3));
    e.cessRate = ZTISNullNum(q.value(4));
    return e;
}

QStringList quotationTermNames(const Session& session) {
    QSqlQuery q(session.cnMst);
    QStringList out;
    if (q.exec(QStringLiteral("Select TermName from TermMst Order By TermName")))
        while (q.next()) out << q.value(0).toString();
    return out;
}

long long QuotationTermByName(const Session& session, const QString& name) {
    QSqlQuery q(session.cnMst);
    // The name is matched without regard to case or outer blanks. Of several terms with the same
    // name the lowest id is taken; 0 means none was found or the query failed.
    q.prepare(
        QStringLiteral("Select TermId from TermMst where upper(trim(TermName)) = ? Order "
                       "By TermId"));
    q.addBindValue(name.trimmed().toUpper());
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

QString termNotFoundMessage(const QString& typed) {
    return QStringLiteral("The following term not found in master. \r\n") + typed;
}

}  // namespace hal::sales
