/*
 * Adds the document lines of a period into the figures of four categories and lays them out in
 * three ways. ComputeVatFigures reads the lines and gives each to accumulate, which picks the
 * category by document kind and the VAT or CST figures by tax type. The finished VatFigures then
 * go to the list, the text file or the page routines. Those last share the printer's current
 * position, so they must run as header, body, footer. A missing column does not stop a run: the
 * additions that need it are left out and counted.
 */
#include "tax/vat_computation.h"

#include <QSaveFile>
#include <optional>

#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "platform/told_in_order.h"
#include "printing/printer_canvas.h"
#include "printing/text_primitives.h"
#include "printing/text_print_file.h"
#include "tax/tax_parties.h"
#include "tax/tax_summary.h"

namespace hal::tax {

namespace {

constexpr int kVatNullError = 94;  // "Invalid use of Null"

// Adds the amount when it is there; counts the addition lost otherwise.
void addIfThere(double& figure, const std::optional<double>& amount, int& failed) {
    if (amount)
        figure += *amount;
    else
        ++failed;
}

// One missing part empties the whole sum: 100, -5 and a missing duty give nothing, not 95.
std::optional<double> sumIfThere(std::initializer_list<std::optional<double>> parts) {
    double total = 0;
    for (const std::optional<double>& p : parts) {
        if (!p) return std::nullopt;
        total += *p;
    }
    return total;
}

QString vatAmount(double amount) {
    return FormatAmount(amount, 0);
}

// Indexed by VatBucket, so the order must follow that enum. The category tables of the list use
// this set; payableLabels differs in the last label alone.
const QStringList& vatBucketLabels() {
    static const QStringList labels = {QStringLiteral("0 %"), QStringLiteral("4 %"),
                                       QStringLiteral("12.5 %"), QStringLiteral("Other %")};
    return labels;
}

const QStringList& payableLabels() {
    static const QStringList labels = {QStringLiteral("0 %"), QStringLiteral("4 %"),
                                       QStringLiteral("12.5 %"), QStringLiteral("Other")};
    return labels;
}

}  // namespace

// The pointer leads into this object, so adding through it changes the figures directly. None
// gives null, which accumulate takes as a line to leave out.
VatCategory* VatFigures::category(VatCategoryKind kind) {
    switch (kind) {
        case VatCategoryKind::Purchase:
            return &pur;
        case VatCategoryKind::PurchaseReturn:
            return &purRet;
        case VatCategoryKind::Sales:
            return &sal;
        case VatCategoryKind::SalesReturn:
            return &salRet;
        case VatCategoryKind::None:
            break;
    }
    return nullptr;
}

// CST and excise have no part in it. Sales 500, sales returns 50, purchases 300 and purchase
// returns 20 give (500 - 50) - (300 - 20) = 170. A result below 0 means the purchases carry more
// VAT than the sales.
double VatFigures::payable(VatBucket b) const {
    return (sal.vatVal[b] - salRet.vatVal[b]) - (pur.vatVal[b] - purRet.vatVal[b]);
}

// The lists are built on the first call and kept, since accumulate asks once per line. They are
// searched in the order written, so a kind found in two of them goes to the earlier one.
VatCategoryKind vatCategoryOf(int docId) {
    static const struct {
        VatCategoryKind kind;
        QList<int> kinds;
    } lists[] = {
        {VatCategoryKind::Purchase, documentKinds(kPurchaseAll, KindSet::Vat)},
        {VatCategoryKind::PurchaseReturn, documentKinds(kPurchaseReturn, KindSet::Vat)},
        {VatCategoryKind::Sales, documentKinds(kSalesAll, KindSet::Vat)},
        {VatCategoryKind::SalesReturn, documentKinds(kSalesReturn, KindSet::Vat)},
    };
    for (const auto& l : lists)
        if (l.kinds.contains(docId)) return l.kind;
    return VatCategoryKind::None;
}

// The tax type is taken before the category is looked up. A line of no category therefore still
// sets the type that a later line without PrdExt5 keeps, and its own missing PrdExt5 still counts
// as a lost addition.
void VatComputation::accumulate(const VatLine& line) {
    if (!line.prdExt5)
        ++failedAdditions;
    else
        lineTaxType = line.prdExt5->left(1);
    VatCategory* c = figures.category(vatCategoryOf(line.docId));
    if (!c) return;

    std::optional<double> gross;
    // Both factors are needed, and the discount is turned negative so that sumIfThere can add it.
    // Qty 10 at Rate 5, discount 2, duty 4 and cesses of 0.08 and 0.04 make a base of 50 - 2 + 4 +
    // 0.12 = 52.12.
    if (line.qty && line.rate) gross = *line.qty * *line.rate;
    std::optional<double> disc1 = line.disc1Val;
    if (disc1) disc1 = -*disc1;
    const std::optional<double>& ed = line.edVal;
    const std::optional<double>& eCess = line.eCessVal;
    const std::optional<double>& heCess = line.heCessVal;
    const std::optional<double>& tax = line.sTax1Val;
    // The VAT and CST base carries the duty and both cesses, after the line discount.
    const std::optional<double> base = sumIfThere({gross, disc1, ed, eCess, heCess});
    // A missing rate also reads 0 in rate, so rateThere must be tested with it, or such a line
    // would fall into the 0 % figures.
    const bool rateThere = line.sTax1Rate.has_value();
    const double rate = line.sTax1Rate.value_or(0);

    if (lineTaxType == QLatin1String("1")) {
        // A missing rate, or one such as 5, stays in this bucket. The exact comparisons work
        // because 0, 4 and 12.5 have exact binary forms.
        VatBucket b = kVatOther;
        if (rateThere && rate == 0)
            b = kVat0;
        else if (rateThere && rate == 4)
            b = kVat4;
        else if (rateThere && rate == 12.5)
            b = kVat125;
        addIfThere(c->vatBas[b], base, failedAdditions);
        addIfThere(c->vatVal[b], tax, failedAdditions);
    } else if (lineTaxType == QLatin1String("2")) {
        // A line at rate 0 goes into the cst0 figures and again into the cst figures, so adding
        // the two pairs together would count it twice.
        if (rateThere && rate == 0) {
            addIfThere(c->cst0Bas, base, failedAdditions);
            addIfThere(c->cst0Val, tax, failedAdditions);
        }
        addIfThere(c->cstBas, base, failedAdditions);
        addIfThere(c->cstVal, tax, failedAdditions);
    }
    // Excise is added whatever the tax type, even when it is neither 1 nor 2. Its base leaves out
    // the duty, and the base of both cesses is the duty itself. On a type 1 line a missing EDVal
    // loses four additions: the VAT base, exVal, eCessBas and heCessBas.
    addIfThere(c->exBas, sumIfThere({gross, disc1}), failedAdditions);
    addIfThere(c->exVal, ed, failedAdditions);
    addIfThere(c->eCessBas, ed, failedAdditions);
    addIfThere(c->eCessVal, eCess, failedAdditions);
    addIfThere(c->heCessBas, ed, failedAdditions);
    addIfThere(c->heCessVal, heCess, failedAdditions);
}

// When the count fails, the figures stay zero and the result is handed back at once. A failure
// during the later reading leaves the sums of the lines read so far.
WriteResult ComputeVatFigures(Session& s, const QDate& from, const QDate& to, VatComputation& run,
                              const VatProgress& progress) {
    run.reset();
    WriteResult told;
    // The description is filled in last, so a percent sign inside it stays as it is. A message for
    // missing columns begins "(Displaying) 94 Invalid use of Null".
    auto failed = [&told](int number, const QString& description) {
        failAgain(told,
                  UserMessage{QStringLiteral("(Displaying) %1 %2").arg(number).arg(description),
                              kTitleInformation, MsgIcon::Information});
    };
    // Only the kinds of the four categories can add to a figure.
    QList<int> kinds;
    for (int option : {kPurchaseAll, kPurchaseReturn, kSalesAll, kSalesReturn})
        kinds << documentKinds(option, KindSet::Vat);
    QVariantList values;
    const QString where = linesWhere(s, QStringLiteral("S.DocDate"), from, to, kinds, &values);

    RawRows count(s.cnDat2, QStringLiteral("SELECT COUNT(*) FROM SP S, SPDet D WHERE ") + where,
                  values);
    if (!count.next()) {
        failed(count.error().number, count.error().description);
        return told;
    }
    // At least 1, so that an empty period still gives the progress a range. Either callback may be
    // empty, and calling an empty std::function throws, hence the tests.
    if (progress.setMaximum) progress.setMaximum(qMax(1LL, count.int64(0)));

    RawRows q(s.cnDat2,
              QStringLiteral("SELECT S.DocId, D.PrdExt5, D.Qty, D.Rate, D.Disc1Val, D.EDVal, "
                             "D.ECessVal, D.HECessVal, D.STax1Rate, D.STax1Val FROM SP S, SPDet D "
                             "WHERE ") +
                  where,
              values);
    // Keeps a Null column apart from a stored 0: only the Null is a lost addition in accumulate.
    auto number = [&q](int column) -> std::optional<double> {
        if (q.isNull(column)) return std::nullopt;
        return q.real(column);
    };
    int done = 0;
    while (q.next()) {
        VatLine line;
        line.docId = int(q.int64(0));
        if (!q.isNull(1)) line.prdExt5 = QString(q.latin1(1).left(1));
        line.qty = number(2);
        line.rate = number(3);
        line.disc1Val = number(4);
        line.edVal = number(5);
        line.eCessVal = number(6);
        line.heCessVal = number(7);
        line.sTax1Rate = number(8);
        line.sTax1Val = number(9);
        run.accumulate(line);
        if (progress.setValue) progress.setValue(++done);
    }
    // The loop ends on a failed read as well as after the last line, and only this test tells the
    // two apart.
    if (!q.ok()) failed(q.error().number, q.error().description);
    if (run.failedAdditions > 0)
        failed(kVatNullError,
               QStringLiteral("Invalid use of Null (%1 additions of lines with a missing value "
                              "were left out)")
                   .arg(run.failedAdditions));
    return told;
}

// --- the list

QList<ListColumn> vatListColumns() {
    return {{QStringLiteral("Percent"), 4450, kAlignLeft},
            {QStringLiteral("Basic Amount"), 1600, kAlignRight},
            {QStringLiteral("Amount"), 1450, kAlignRight}};
}

// Makes 17 rows for each of the four categories and 7 for the VAT payable. The headings, listed in
// blueRows, are rows 0, 17, 34, 51 and 68.
VatStatement FillVatListView(const VatFigures& f) {
    VatStatement out;
    out.view.columns = vatListColumns();
    const QString sp = QStringLiteral(" ");
    // Appends to rows and boldCells together, so that one index fits both. A row added in another
    // way would shift the bold cells of all rows after it.
    auto add = [&out](const QString& a, const QString& b, const QString& c,
                      const QList<int>& bold = {}) {
        out.view.rows.append(ListRow{a, false, {b, c}});
        out.boldCells.append(bold);
    };
    auto amounts = [&](const QString& label, double bas, double val) {
        add(label, vatAmount(bas), vatAmount(val));
    };
    const struct {
        const char* heading;
        const VatCategory* c;
    } sections[] = {{"Purchase", &f.pur},
                    {"Purchase Return", &f.purRet},
                    {"Sales", &f.sal},
                    {"Sales Return", &f.salRet}};
    for (const auto& sec : sections) {
        const VatCategory& c = *sec.c;
        // Taken before the heading is added, when the size equals the index the heading is about
        // to get.
        out.blueRows.append(int(out.view.rows.size()));
        add(QString::fromLatin1(sec.heading), sp, sp, {0});
        add(sp, sp, sp);
        add(QStringLiteral("VAT %"), QStringLiteral("Basic Amount"), QStringLiteral("VAT Amount"),
            {0, 1, 2});
        for (int b = 0; b < kVatBuckets; ++b)
            amounts(vatBucketLabels()[b], c.vatBas[b], c.vatVal[b]);
        add(sp, sp, sp);
        add(QStringLiteral("CST %"), QStringLiteral("Basic Amount"), QStringLiteral("CST Amount"),
            {0, 1, 2});
        amounts(QStringLiteral("0 %"), c.cst0Bas, c.cst0Val);
        amounts(QString(""), c.cstBas, c.cstVal);
        add(sp, sp, sp);
        add(QStringLiteral("Excise"), QStringLiteral("Basic Amount"), QStringLiteral("Amount"),
            {0, 1, 2});
        amounts(QStringLiteral("Excise duty"), c.exBas, c.exVal);
        amounts(QStringLiteral("E.Cess 2%"), c.eCessBas, c.eCessVal);
        amounts(QStringLiteral("HSE Cess 1%"), c.heCessBas, c.heCessVal);
        add(sp, sp, sp);
    }
    out.blueRows.append(int(out.view.rows.size()));
    add(QStringLiteral("VAT Payable (Sales - Purchase)"), sp, sp, {0, 1, 2});
    add(sp, sp, sp);
    add(QStringLiteral("VAT %"), QStringLiteral("Amount"), sp, {0, 1});
    for (int b = 0; b < kVatBuckets; ++b)
        add(payableLabels()[b], vatAmount(f.payable(VatBucket(b))), sp);
    return out;
}

// --- the text file

VatCompany vatCompanyOf(const Session& s) {
    // Filled by position in the field order of VatCompany. The fields are all strings, so a
    // swapped pair would still compile.
    return {s.strCompName,  s.strCompAdd1,    s.strCompAdd2,  s.strCompCity,  s.strCompPin,
            s.strCompState, s.strCompCountry, s.strCompPhone, s.strCompPhone2};
}

// The product family the statement is signed with. No support telephone of
// the maker is known, so none is printed after it.
const QString kVatFamilyName = QStringLiteral("Marindel");

QString vatCreditLine() {
    return QStringLiteral("(Software \"") + kVatFamilyName + QStringLiteral("\")");
}

namespace {

QString vatCityLine(const VatCompany& c) {
    // The separators are fixed and stay in place when a field is empty.
    return c.city + u'-' + c.pin + QStringLiteral(", ") + c.state + QStringLiteral(", ") +
           c.country + QStringLiteral(". Phone: ") + c.phone + QStringLiteral(", ") + c.phone2;
}

// Blanks before the double-width company name: (110 - 2 x length) / 4,
// halves to the even number.
int nameIndent(int length) {
    const int twice = 110 - 2 * length;  // four times the indent
    // Rounds down for a negative value too, which a name over 55 characters gives: length 60 makes
    // twice -10 and q -3, so r stays within 0 to 3.
    int q = twice >= 0 ? twice / 4 : -((-twice + 3) / 4);
    const int r = twice - 4 * q;
    // r counts quarters, so 2 is the exact half. Length 20 gives 70, q 17 and r 2, and the odd 17
    // goes up to 18; length 18 gives 74, q 18 and r 2, and 18 stays.
    if (r > 2 || (r == 2 && q % 2 != 0)) ++q;
    return q;
}

const QString kVatLead = QStringLiteral("     ");

QString vatTitle(const QString& title, int width = 25) {
    return kSO + kVatLead + AlignText(width, title, kAlignLeft);
}
QString vatCells(const QString& a, const QString& b, const QString& c = QString(),
                 bool third = true) {
    // Three cells of 25 match the 75 dashes of vatRule. The payable table passes third as false
    // and gets two cells.
    QString line = kDC2 + kVatLead + AlignText(25, a, kAlignLeft) + AlignText(25, b, kAlignRight);
    if (third) line += AlignText(25, c, kAlignRight);
    return line;
}
QString vatRule() {
    return kDC2 + kVatLead + RepeatStr(QStringLiteral("-"), 75);
}

}  // namespace

QStringList WriteVatFileHeader(const VatCompany& c, const QDate& from, const QDate& to) {
    // The indent is put before kSO, so its blanks have normal width while the name after them is
    // double.
    const int indent = nameIndent(int(c.name.size()));
    return {QString(),
            QString(),
            SpaceStr(indent) + kSO + c.name,
            AlignText(80, c.add1 + u' ' + c.add2, kAlignCentre),
            AlignText(80, vatCityLine(c), kAlignCentre),
            QString(),
            kSO + QStringLiteral("     VAT Computation Report."),
            QStringLiteral("     From:") + from.toString(QStringLiteral("dd-MM-yyyy")) +
                QStringLiteral("  To:") + to.toString(QStringLiteral("dd-MM-yyyy"))};
}

QStringList WriteVatFileBody(const VatFigures& f) {
    QStringList out;
    auto vatHead = [&out] {
        out << vatCells(QStringLiteral("VAT %"), QStringLiteral("Basic Amount"),
                        QStringLiteral("VAT Amount"))
            << vatRule();
    };
    auto cstHead = [&out] {
        out << vatCells(QStringLiteral("CST %"), QStringLiteral("Basic Amount"),
                        QStringLiteral("CST Amount"))
            << vatRule();
    };
    auto exciseHead = [&out] {
        out << vatCells(QStringLiteral("Excise"), QStringLiteral("Basic Amount"),
                        QStringLiteral("Excise duty"))
            << vatRule();
    };
    auto vatRows = [&out](const VatCategory& c) {
        static const QStringList labels = {QStringLiteral("0 %"), QStringLiteral("4 %"),
                                           QStringLiteral("12.5 %"), QStringLiteral("Other")};
        for (int b = 0; b < kVatBuckets; ++b)
            out << vatCells(labels[b], vatAmount(c.vatBas[b]), vatAmount(c.vatVal[b]));
    };
    auto cstRow = [&out](const VatCategory& c) {
        // This is the total of the CST lines; the part at rate 0 is shown in the list only.
        out << vatCells(QStringLiteral("   "), vatAmount(c.cstBas), vatAmount(c.cstVal));
    };
    auto exciseRows = [&out](const VatCategory& c) {
        out << vatCells(QStringLiteral("Excise duty 14%"), vatAmount(c.exBas), vatAmount(c.exVal))
            << vatCells(QStringLiteral("E.Cess 2%"), vatAmount(c.eCessBas), vatAmount(c.eCessVal))
            << vatCells(QStringLiteral("HSE Cess 1%"), vatAmount(c.heCessBas),
                        vatAmount(c.heCessVal));
    };

    out << vatTitle(QStringLiteral("Purchase"));
    vatHead();
    vatRows(f.pur);
    out << QString();
    // The purchases' own CST, as the list shows it.
    cstHead();
    cstRow(f.pur);
    out << QString();
    out << vatTitle(QStringLiteral("Purchase Return"));
    vatHead();
    vatRows(f.purRet);
    out << QString();
    cstHead();
    cstRow(f.purRet);
    out << QString();
    exciseHead();
    // Holds the excise of the purchases alone. The excise of both kinds of return is shown in the
    // list only.
    exciseRows(f.pur);
    out << QString();
    out << vatTitle(QStringLiteral("Sales"));
    vatHead();
    vatRows(f.sal);
    out << QString();
    cstHead();
    cstRow(f.sal);
    out << vatTitle(QStringLiteral("Sales Return"));
    vatHead();
    vatRows(f.salRet);
    out << QString();
    cstHead();
    cstRow(f.salRet);
    out << QString();
    exciseHead();
    exciseRows(f.sal);
    out << QString();
    // The title has 30 characters, more than the default width of 25, so a width is passed.
    out << vatTitle(QStringLiteral("VAT Payable (Sales - Purchase)"), 75);
    out << vatCells(QStringLiteral("VAT %"), QStringLiteral("Amount"), QString(), false);
    out << vatRule();
    for (int b = 0; b < kVatBuckets; ++b)
        out << vatCells(payableLabels()[b], vatAmount(f.payable(VatBucket(b))), QString(), false);
    out << QString();
    return out;
}

QStringList WriteVatFileFooter() {
    return {vatRule(), kDC2 + kVatLead + AlignText(50, vatCreditLine(), kAlignLeft)};
}

QByteArray vatTextFile(const VatCompany& company, const QDate& from, const QDate& to,
                       const VatFigures& figures) {
    QByteArray out;
    const QStringList lines =
        WriteVatFileHeader(company, from, to) + WriteVatFileBody(figures) + WriteVatFileFooter();
    for (const QString& line : lines) out += printLineBytes(line) + "\r\n";
    return out;
}

QString saveVatTextFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // A short write is cancelled and commit is not reached, so an earlier file at the path stays
    // as it was.
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return file.errorString();
    }
    // The file takes its final name only here, and this step can fail even after a full write.
    if (!file.commit()) return file.errorString();
    return {};
}

// --- the printed page

namespace {

// The columns adjoin: 360 + 3600 = 3960 starts the second and 3960 + 3600 = 7560 the third. A new
// column width needs new starts as well.
constexpr double kVatLeft = 360, kVatColumn = 3600, kVatBasX = 3960, kVatAmtX = 7560;
constexpr double kVatRight = 11520;

void printVatCell(PrinterCanvas& p, double x, double width, const QString& text, int align,
                  double y, WriteResult& notes) {
    const QString shown = PositionPrinterText(p, x, width, text, align, y, notes);
    p.Print(shown, true);
}

// One row: every cell on the row's y, then on to the next line.
void printVatRow(PrinterCanvas& p, const QStringList& cells, WriteResult& notes) {
    // y is taken once so that no cell can shift the next, and put back so that NewLine steps from
    // the row's own y. Two cells make a row without the third column; a fourth would be ignored.
    const double y = p.CurrentY;
    const double xs[] = {kVatLeft, kVatBasX, kVatAmtX};
    for (int i = 0; i < cells.size() && i < 3; ++i)
        printVatCell(p, xs[i], kVatColumn, cells[i], i == 0 ? kAlignLeft : kAlignRight, y, notes);
    p.CurrentY = y;
    p.NewLine();
}

void printVatRule(PrinterCanvas& p, double right) {
    p.CurrentX = kVatLeft;
    // CurrentY is put back after the drawing, so the rule takes no height and the next row starts
    // at its y.
    const double y = p.CurrentY;
    p.Line(kVatLeft, y, right, y);
    p.CurrentY = y;
}

// Bold is turned off again at the end, so that the table rows after the title print plain.
void printVatTitle(PrinterCanvas& p, const QString& title, double width, WriteResult& notes) {
    p.NewLine();
    p.FontBold = true;
    const double y = p.CurrentY;
    printVatCell(p, kVatLeft, width, title, kAlignLeft, y, notes);
    p.CurrentY = y;
    p.NewLine();
    p.FontBold = false;
}

}  // namespace

// The name is placed at a fixed y of 360, and the lines after it start where the one before left
// the printer. The font is set before a text is placed, because centring depends on the printed
// width.
void PrintVatPageHeader(PrinterCanvas& p, const VatCompany& c, const QDate& from, const QDate& to,
                        WriteResult& notes) {
    p.CurrentX = kVatLeft;
    p.FontBold = true;
    p.FontSize = 12;
    p.Print(PositionPrinterText(p, kVatLeft, kVatRight, c.name, kAlignCentre, 360, notes));
    p.FontSize = 10;
    p.FontBold = false;
    double y = qRound(p.CurrentY);
    p.Print(PositionPrinterText(p, kVatLeft, kVatRight, c.add1 + u' ' + c.add2, kAlignCentre, y,
                                notes));
    y = p.CurrentY;
    p.Print(PositionPrinterText(p, kVatLeft, kVatRight, vatCityLine(c), kAlignCentre, y, notes));
    p.Print(QString());
    p.CurrentX = kVatLeft;
    p.FontBold = true;
    p.Print(QStringLiteral("Tax Computation Report."));
    p.CurrentX = kVatLeft;
    p.FontBold = false;
    p.Print(QStringLiteral("From:") + from.toString(QStringLiteral("dd-MM-yyyy")) +
            QStringLiteral("  To:") + to.toString(QStringLiteral("dd-MM-yyyy")));
}

// Prints tables for purchases and sales; the returns enter through payable alone. With purchases
// 300, sales 500 and sales returns 50 in a bucket, the payable row shows 150, not the 200 that the
// printed tables would give.
void PrintVatPageBody(PrinterCanvas& p, const VatFigures& f, WriteResult& notes) {
    auto block = [&](const QStringList& head, const QList<QStringList>& rows) {
        printVatRow(p, head, notes);
        printVatRule(p, kVatRight);
        for (const QStringList& r : rows) printVatRow(p, r, notes);
    };
    auto vatRows = [](const VatCategory& c) {
        QList<QStringList> rows;
        for (int b = 0; b < kVatBuckets; ++b)
            rows << QStringList{payableLabels()[b], vatAmount(c.vatBas[b]), vatAmount(c.vatVal[b])};
        return rows;
    };
    const QStringList vatHead = {QStringLiteral("VAT %"), QStringLiteral("Basic Amount"),
                                 QStringLiteral("VAT Amount")};
    const QStringList cstHead = {QStringLiteral("CST %"), QStringLiteral("Basic Amount"),
                                 QStringLiteral("CST Amount")};
    const QStringList exHead = {QStringLiteral("Excise"), QStringLiteral("Basic Amount"),
                                QStringLiteral("Excise duty")};
    for (const VatCategory* c : {&f.pur, &f.sal}) {
        printVatTitle(p, c == &f.pur ? QStringLiteral("Purchase") : QStringLiteral("Sales"),
                      c == &f.pur ? 3700 : kVatColumn, notes);
        block(vatHead, vatRows(*c));
        p.NewLine();
        block(cstHead, {{QStringLiteral("   "), vatAmount(c->cstBas), vatAmount(c->cstVal)}});
        p.NewLine();
        block(exHead,
              {{QStringLiteral("Excise duty 14%"), vatAmount(c->exBas), vatAmount(c->exVal)},
               {QStringLiteral("E.Cess 2%"), vatAmount(c->eCessBas), vatAmount(c->eCessVal)},
               {QStringLiteral("HSE Cess 1%"), vatAmount(c->heCessBas), vatAmount(c->heCessVal)}});
    }
    printVatTitle(p, QStringLiteral("VAT Payable (Sales - Purchase)"), kVatRight, notes);
    printVatRow(p, {QStringLiteral("VAT %"), QStringLiteral("Amount")}, notes);
    // The second column ends at 3960 + 3600 = 7560, so the rule of this two-column table stops
    // just past it and not at kVatRight.
    printVatRule(p, 7600);
    for (int b = 0; b < kVatBuckets; ++b)
        printVatRow(p, {payableLabels()[b], vatAmount(f.payable(VatBucket(b)))}, notes);
}

// Starts from the printer's current y, so it stands right under the body and not at the foot of
// the sheet.
void PrintVatPageFooter(PrinterCanvas& p, WriteResult& notes) {
    p.Print(QString());
    p.CurrentX = kVatLeft;
    const double y = qRound(p.CurrentY);
    p.Line(kVatLeft, y, kVatRight, y);
    p.Print(PositionPrinterText(p, kVatLeft, 5000, vatCreditLine(), kAlignLeft, p.CurrentY, notes));
}

}  // namespace hal::tax
