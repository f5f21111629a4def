/*
 * Describes the kinds of goods challan and does the arithmetic and checks on their lines. A table
 * built once holds the kinds, each with its grid headings, its column numbers and its link fill.
 * ChallanLines keeps the grid as rows of text and finds its cells through the kind's column
 * numbers, so the same routines serve layouts of different widths. A commit checks the typed
 * figure, the stock and the balance of the base document first and writes cells only when nothing
 * refuses, so a refused entry leaves the row as it was. Its owner supplies the settings, the
 * linked flag and the closingStock callback these checks read.
 */
#include "inventory/challan.h"

#include "core/positional_text.h"
#include "core/values.h"
#include "inventory/goods_note.h"
#include "platform/money.h"
#include "platform/prompter.h"

namespace hal::inventory {

namespace {

// A heading padded with blanks to its width in characters (the grid makes
// a column as wide as its heading's text).
QString challanHeading(const char* text, int width) {
    // Pads but does not cut. The alignment mark counts as a character: ">Qty" at width 17 gets 13
    // blanks, and an empty heading at width 3 becomes three blanks.
    return QString::fromLatin1(text).leftJustified(width, QLatin1Char(' '));
}

// A heading's place in the list is its column number. Each format below therefore needs as many
// entries, in the same order, as the matching ChallanColumns; moving one means changing both.
QString challanGridFormat(const QList<std::pair<const char*, int>>& headings) {
    QStringList parts;
    for (const auto& [text, width] : headings) parts << challanHeading(text, width);
    return parts.join(QLatin1Char('|'));
}

const QString kChallanBalanceTitle = QStringLiteral("Validation Message");

// Columns 11 to 16 carry ids and figures the checks need but the user does not see; the last
// column, the reason, is visible again. conv and decimals are not set, and the line routines take
// a column number below 0 as one the layout lacks.
ChallanColumns saleColumns() {
    ChallanColumns c;
    c.count = 18;
    c.stock = 3, c.packs = 4, c.method = 5, c.qty = 6, c.unit = 7, c.rate = 8, c.amount = 9;
    c.remark = 10, c.prdId = 11, c.unitId = 12, c.packId = 13, c.linkId = 14, c.balance = 15;
    c.srcRate = 16, c.reason = 17;
    c.hidden = {11, 12, 13, 14, 15, 16};
    return c;
}

// Rate, amount and remark are hidden here as well, yet the commits go on filling rate and amount.
// checkRow judges this layout by its quantity instead.
ChallanColumns resaleColumns() {
    ChallanColumns c;
    c.count = 17;
    c.packs = 3, c.method = 4, c.qty = 5, c.unit = 6, c.rate = 7, c.amount = 8, c.remark = 9;
    c.prdId = 10, c.unitId = 11, c.packId = 12, c.linkId = 13, c.balance = 14, c.srcRate = 15;
    c.decimals = 16;
    c.hidden = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    return c;
}

// The only layout with a converted quantity, its unit and the factor between them (unitConv). The
// vendor variant keeps the same numbers and merely hides the two pack columns, so both can share
// one heading format.
ChallanColumns processColumns(bool vendor) {
    ChallanColumns c;
    c.count = 22;
    c.packs = 3, c.method = 4, c.qty = 5, c.unit = 6, c.conv = 7, c.convUnit = 8, c.rate = 9;
    c.amount = 10, c.remark = 11, c.prdId = 12, c.unitId = 13, c.packId = 14, c.linkId = 15;
    c.balance = 16, c.srcRate = 17, c.unit2Id = 18, c.unitConv = 19, c.decimals = 20;
    c.savedQty = 21;
    c.hidden = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    if (vendor) c.hidden << 3 << 4;
    return c;
}

const QString kChallanSaleFormat = challanGridFormat({{"Sr.", 3},
                                                      {"Prod.Code", 23},
                                                      {"Product Name", 98},
                                                      {"Bal Stk", 14},
                                                      {"Pack Nos", 8},
                                                      {"Pack Method", 20},
                                                      {">Qty", 17},
                                                      {"Units", 18},
                                                      {">Rate", 25},
                                                      {">Amount", 26},
                                                      {"Remark", 23},
                                                      {"", 3},
                                                      {"", 3},
                                                      {"", 3},
                                                      {"", 3},
                                                      {"", 3},
                                                      {"", 0},
                                                      {" Resone for Removal", 44}});
const QString kChallanResaleFormat = challanGridFormat({{"Sr.", 3},
                                                        {"Prod.Code", 25},
                                                        {"Product Name", 98},
                                                        {"Pack Nos", 8},
                                                        {"Pack Method", 20},
                                                        {">Qty", 17},
                                                        {"Units", 18},
                                                        {">Rate", 25},
                                                        {">Amount", 26},
                                                        {"Remark", 23},
                                                        {"", 3},
                                                        {"", 3},
                                                        {"", 3},
                                                        {"", 3},
                                                        {"", 3},
                                                        {"", 3},
                                                        {"", 3}});
const QString kChallanProcessFormat = challanGridFormat({{"Sr.", 3},
                                                         {"Prod.Code", 23},
                                                         {"Product Name", 98},
                                                         {"Pack Nos", 8},
                                                         {"Pack Method", 20},
                                                         {">Qty", 17},
                                                         {"Units", 18},
                                                         {">Conv Qty", 19},
                                                         {"Conv Unit", 18},
                                                         {">Rate", 25},
                                                         {">Amount", 26},
                                                         {"Remark", 23},
                                                         {"", 3},
                                                         {"", 3},
                                                         {"", 3},
                                                         {"", 3},
                                                         {"", 3},
                                                         {"", 3},
                                                         {"", 3},
                                                         {"", 3},
                                                         {"", 0},
                                                         {"", 0}});

// The form decides headings, columns and link fill together, since the column numbers fit only
// their own headings. Flags such as department or inSeries are left to the caller.
ChallanKind makeChallanKind(ChallanForm form, const char* formName, int docId, const char* menu,
                            const char* caption, const char* base) {
    ChallanKind k;
    k.form = form;
    k.formName = QString::fromLatin1(formName);
    k.docId = docId;
    k.menuCaption = QString::fromLatin1(menu);
    k.caption = QString::fromLatin1(caption);
    k.baseCaption = QString::fromLatin1(base);
    switch (form) {
        case ChallanForm::Sale:
            k.gridFormat = kChallanSaleFormat;
            k.col = saleColumns();
            k.linkFill = LinkFill::SaleChallan;
            break;
        case ChallanForm::ReSale:
            k.gridFormat = kChallanResaleFormat;
            k.col = resaleColumns();
            k.linkFill = LinkFill::ResaleChallan;
            break;
        case ChallanForm::Process:
            k.gridFormat = kChallanProcessFormat;
            // The one place where the document id and not the form changes the layout: 219 hides
            // the pack columns.
            k.col = processColumns(docId == 219);
            k.linkFill = LinkFill::ProcessChallan;
            break;
    }
    return k;
}

QList<ChallanKind> makeChallanKinds() {
    QList<ChallanKind> out;
    out << makeChallanKind(ChallanForm::Sale, "frmDCSale", 128, "GDN - &Non returnable",
                           "GDN For Sales", "GDN For Sales");
    // Shares form and layout with 128 and differs in id, menu text and flags. The flags have to be
    // set before the kind goes into the list, which stores a copy.
    ChallanKind dept = makeChallanKind(ChallanForm::Sale, "frmDCSale", 209, "Issue To Departments",
                                       "GDN For Sales", "GDN For Sales");
    dept.department = true;
    dept.inSeries = false;
    out << dept;
    out << makeChallanKind(ChallanForm::Process, "frmDCProcess", 130, "GDN - &For Process",
                           "DC for Processing", "DC for Processing");
    // Here the caption and the base caption differ: the window has its own title while the base
    // stays that of document 130.
    ChallanKind vendor =
        makeChallanKind(ChallanForm::Process, "frmDCProcess", 219, "Opening Stock With &Vendor",
                        "Opening stock with vendor", "DC for Processing");
    vendor.inSeries = false;
    vendor.vendorLayout = true;
    out << vendor;
    out << makeChallanKind(ChallanForm::ReSale, "frmDCReSale", 131, "", "DC for ReSale",
                           "DC for ReSale");
    return out;
}

}  // namespace

const QList<const ChallanKind*>& challanKinds() {
    // Built at the first call from the format constants above, so that call must not come from the
    // static initialisation of another source file, when they may not be set yet.
    static const QList<ChallanKind> kinds = makeChallanKinds();
    // The pointers lead into the list above. They stay valid until the program ends because that
    // list is static and const and so does not move its elements.
    static const QList<const ChallanKind*> pointers = [] {
        QList<const ChallanKind*> out;
        for (const ChallanKind& k : kinds) out << &k;
        return out;
    }();
    return pointers;
}

// Null for an id that is not in the table, so callers have to test the result.
const ChallanKind* challanKind(int docId) {
    for (const ChallanKind* k : challanKinds())
        if (k->docId == docId) return k;
    return nullptr;
}

// --- lines

ChallanLines::ChallanLines(const ChallanKind& kind) : kind_(kind) {
    reset();
}

// Leaves one blank row, not none: the lines have at least one row from construction on, and
// removeRow keeps to that as well.
void ChallanLines::reset() {
    cells_.clear();
    appendRow();
}

int ChallanLines::appendRow() {
    QStringList row;
    for (int c = 0; c < col().count; ++c) row << QString();
    // Numbered before the row is added: with two rows present the new one gets "3" and its index 2
    // is returned.
    row[0] = QString::number(cells_.size() + 1);
    cells_ << row;
    return int(cells_.size()) - 1;
}

QString ChallanLines::cell(int row, int column) const {
    // Out-of-range positions read as empty text, and setCell ignores them. A column the layout
    // lacks can thus be read or written without a test at each place.
    if (row < 0 || row >= cells_.size() || column < 0 || column >= col().count) return {};
    return cells_[row][column];
}

void ChallanLines::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= cells_.size() || column < 0 || column >= col().count) return;
    cells_[row][column] = text;
}

double ChallanLines::number(int row, int column) const {
    return postext::valueOf(cell(row, column));
}

// Moves the later rows up from column 1 on and drops the last row, so the serials in column 0 stay
// without a gap: removing the first of 1 A, 2 B, 3 C leaves 1 B, 2 C.
void ChallanLines::removeRow(int row) {
    if (row < 0 || row >= cells_.size()) return;
    for (int r = row; r + 1 < cells_.size(); ++r)
        for (int c = 1; c < col().count; ++c) cells_[r][c] = cells_[r + 1][c];
    cells_.removeLast();
    if (cells_.isEmpty()) appendRow();
}

// Adds a blank row once the last one has a product. stockLeft leaves the last row out of its sum
// and so depends on this having been done.
void ChallanLines::keepEntryRow() {
    if (hasProduct(rows() - 1)) appendRow();
}

int ChallanLines::decimals(int row) const {
    // A layout without the column, the sale one, answers 0, which quantityText and stockLeft turn
    // into two decimals where they use it.
    if (col().decimals < 0) return 0;
    const int d = int(number(row, col().decimals));
    // The process lines count two decimals for a product without its own.
    return d <= 0 && kind_.form == ChallanForm::Process ? 2 : d;
}

QString ChallanLines::quantityText(int row, double value) const {
    // Sale and dispatch quantities are shown as plain numbers. The others get fixed decimals: at 3
    // decimals 12.5 becomes "12.500", at 0 it becomes "12.50".
    if (kind_.form == ChallanForm::Sale || kind_.dispatch) return plainNumber(value);
    const int d = decimals(row);
    return FormatAmount(value, d > 0 ? d : 2);
}

// What other rows of the same product leave of the closing stock. The row itself is left out, so
// its new quantity is compared with the rest: 100 in stock with 30 and 20 on other rows leaves 50.
// With earlierOnly just the rows above count. Without a closingStock callback the stock starts at
// 0.
double ChallanLines::stockLeft(int row, bool earlierOnly) const {
    const long long prdId = static_cast<long long>(number(row, col().prdId));
    double stock = closingStock ? closingStock(prdId) : 0.0;
    const int last = earlierOnly ? row : rows() - 1;
    for (int r = 0; r < last; ++r)
        if (r != row && static_cast<long long>(number(r, col().prdId)) == prdId)
            stock -= number(r, col().qty);
    // Compared as shown: to the line's decimals on the resale challan.
    const int d = kind_.form == ChallanForm::ReSale ? decimals(row) : 2;
    // Rounding through the text removes binary remainders: 0.3 less 0.1 comes out slightly below
    // 0.2 as a double and would refuse a quantity of 0.2.
    return postext::valueOf(FormatAmount(stock, d > 0 ? d : 2));
}

// Document 219 is exempt. A kind without stockByMode is checked in any mode; the others only under
// "1", which refuses, and "2", which asks.
bool ChallanLines::checksStock() const {
    if (kind_.docId == 219) return false;
    if (!kind_.stockByMode) return true;
    return settings.stockControl == QLatin1String("1") ||
           settings.stockControl == QLatin1String("2");
}

std::optional<Refusal> ChallanLines::stockRefusal(int row, double qty, double stock,
                                                  Prompter& prompter) const {
    // A quantity equal to the stock passes. An empty result means that the entry may go on; a
    // refusal without text means that the user has just answered the question with No and needs no
    // further message.
    if (!checksStock() || qty <= stock) return std::nullopt;
    const QString balance = QStringLiteral(
        "The quantity you are issueing is more than balance "
        "Quantity ");
    const QString mode = settings.stockControl;
    // Tested before the form, so a dispatch kind follows this branch whatever layout it uses.
    if (kind_.dispatch) {
        const QString refusal = balance + FormatAmount(stock, 2);
        if (!kind_.stockByMode || mode == QLatin1String("1"))
            return goodsRefusal(refusal, kChallanStockTitle);
        // Only mode "2" gets this far: checksStock let "1" and "2" through, and "1" was refused
        // above.
        if (prompter.message(refusal + QStringLiteral("\rDo you want to continue?"),
                             kChallanStockTitle, MsgIcon::Question,
                             MsgButtons::YesNo) != MsgAnswer::Yes)
            return goodsRefusal({}, kChallanStockTitle);
        return std::nullopt;
    }
    if (kind_.form == ChallanForm::Sale) {
        // Under this entry mode a sale quantity above the stock passes without a question.
        if (settings.autoEntryMode == QLatin1String("3")) return std::nullopt;
        const QString name = cell(row, col().name);
        const QString qtyText = plainNumber(qty);
        if (mode == QLatin1String("1"))
            return goodsRefusal(QStringLiteral("The stock of ") + name + QStringLiteral(" is ") +
                                    FormatAmount(stock, 2) +
                                    QStringLiteral(" and you are trying to issue quantity is ") +
                                    qtyText + QStringLiteral(".\rCan not issue more than stock?"),
                                kChallanStockTitle, {}, -1, MsgIcon::Exclamation);
        if (mode == QLatin1String("2") &&
            prompter.message(
                QStringLiteral("The stock of  ") + name + QStringLiteral(" is ") +
                    FormatAmount(stock, 2) +
                    QStringLiteral(" and you are trying to issue quantity is ") + qtyText +
                    QStringLiteral(".\rDo you want to issue more than stock?"),
                kChallanStockTitle, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
            return goodsRefusal({}, kChallanStockTitle);
    } else if (kind_.form == ChallanForm::Process) {
        if (mode == QLatin1String("1"))
            return goodsRefusal(balance + FormatAmount(stock, 2), kChallanStockTitle);
        if (mode == QLatin1String("2") &&
            prompter.message(balance + FormatAmount(stock, 2) +
                                 QStringLiteral("\rDo you want to allow negatie quantity?"),
                             kChallanStockTitle, MsgIcon::Question,
                             MsgButtons::YesNo) != MsgAnswer::Yes)
            return goodsRefusal({}, kChallanStockTitle);
    } else {
        // The resale challan refuses whatever the company's mode.
        const int d = decimals(row);
        return goodsRefusal(balance + FormatAmount(stock, d), kChallanStockTitle);
    }
    // Reached by a Yes to the question, or in a mode that neither refuses nor asks.
    return std::nullopt;
}

std::optional<Refusal> ChallanLines::commitQuantity(int row, const QString& text,
                                                    Prompter& prompter) {
    const ChallanColumns& c = col();
    const double qty = postext::valueOf(text);
    // Zero, a negative figure and text that gives no positive number are turned away without a
    // message.
    if (qty <= 0) return goodsRefusal({}, kGridTitle);
    // stockRefusal makes the same test, but asking here first spares the call of closingStock when
    // no check applies.
    if (checksStock()) {
        const std::optional<Refusal> stock =
            stockRefusal(row, qty, stockLeft(row, false), prompter);
        if (stock) return stock;
    }
    // On a challan made from another document, the balance column holds the most the line may
    // take; exactly the balance is allowed.
    if (linked && number(row, c.balance) < qty)
        return goodsRefusal(
            kind_.form == ChallanForm::Sale
                ? QStringLiteral("Quantity can not be more than balance quantity of its base "
                                 "document.")
                : QStringLiteral("Quantity can not be more than balance quantity."),
            kChallanBalanceTitle);
    setCell(row, c.qty, quantityText(row, qty));
    // Reads back the quantity just written, so the converted figure matches the one shown: 12 at a
    // factor of 0.5 gives 6.00. The order of these two writes matters.
    if (c.conv >= 0)
        setCell(row, c.conv, quantityText(row, number(row, c.qty) * number(row, c.unitConv)));
    setCell(row, c.amount, FormatAmount(qty * number(row, c.rate), 2));
    return std::nullopt;
}

// The stock check for a quantity worked out from a converted one. Mode "1" refuses, "2" asks, and
// in any other mode a quantity above the stock passes.
std::optional<Refusal> conversionStockRefusal(const ChallanSettings& settings, double qty,
                                              double stock, Prompter& prompter) {
    if (qty <= stock) return std::nullopt;
    if (settings.stockControl == QLatin1String("1"))
        return goodsRefusal(QStringLiteral("Sorry, pressently quantity in stock is ") +
                                FormatAmount(stock, 2) +
                                QStringLiteral(" and quantity after conversion is ") +
                                FormatAmount(qty, 2) + QStringLiteral(", hence can not be issued!"),
                            kChallanStockTitle);
    if (settings.stockControl == QLatin1String("2") &&
        prompter.message(
            QStringLiteral("Pressently quantity in stock is ") + FormatAmount(stock, 2) +
                QStringLiteral(" and quantity after conversion is ") + plainNumber(qty) +
                QStringLiteral(".\rDo you want to issue more than stock?"),
            kChallanStockTitle, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return goodsRefusal({}, kChallanStockTitle);
    return std::nullopt;
}

// The reverse of commitQuantity: the converted quantity is typed and, if the user agrees, the
// quantity is worked out from it.
std::optional<Refusal> ChallanLines::commitConvQty(int row, const QString& text,
                                                   Prompter& prompter) {
    const ChallanColumns& c = col();
    const double typed = postext::valueOf(text);
    if (typed <= 0) return goodsRefusal({}, kGridTitle);
    const QString conv = quantityText(row, typed);
    const double factor = number(row, c.unitConv);
    // Without a factor there is nothing to convert by.
    if (factor == 0 ||
        prompter.message(kConvertQuestion + cell(row, c.unitConv) + QStringLiteral(" ?"),
                         kConfirmationTitle, MsgIcon::Question,
                         MsgButtons::YesNo) != MsgAnswer::Yes) {
        setCell(row, c.conv, conv);
        return std::nullopt;
    }
    // Divides the figure as it will be shown: 10 at a factor of 4 gives 2.50, and at a rate of 20
    // an amount of 50.00.
    const double qty = postext::valueOf(conv) / factor;
    if (kind_.docId != 219) {
        const std::optional<Refusal> stock =
            conversionStockRefusal(settings, qty, stockLeft(row, false), prompter);
        if (stock) return stock;
    }
    if (linked && number(row, c.balance) < qty)
        return goodsRefusal(
            QStringLiteral("Sorry, Quantity is becoming more than balance after conversion."),
            kChallanStockTitle);
    setCell(row, c.conv, conv);
    setCell(row, c.qty, FormatAmount(qty, 2));
    // Uses the stored, rounded quantity, so the row adds up as displayed: 10 at a factor of 3 is
    // stored as 3.33, and at a rate of 30 the amount is 99.90, not 100.00.
    setCell(row, c.amount, FormatAmount(number(row, c.qty) * number(row, c.rate), 2));
    return std::nullopt;
}

std::optional<Refusal> ChallanLines::commitRate(int row, const QString& text) {
    const double v = postext::valueOf(text);
    // Under mode 2 a process challan takes any rate; a negative amount is
    // then stopped by the row check.
    const bool anyRate = kind_.form == ChallanForm::Process && settings.docSetMode == 2;
    if (v <= 0 && !anyRate) return goodsRefusal({}, kGridTitle);
    // The amount is worked out from the rate as typed, before the rate cell is cut to two
    // decimals.
    setCell(row, col().amount, FormatAmount(v * number(row, col().qty), 2));
    setCell(row, col().rate, FormatAmount(v, 2));
    return std::nullopt;
}

std::optional<Refusal> ChallanLines::commitAmount(int row, const QString& text) {
    const double v = postext::valueOf(text);
    const double q = number(row, col().qty);
    // The quantity has to be above 0 because the rate is found by dividing by it.
    if (v <= 0 || q <= 0) return goodsRefusal({}, kGridTitle);
    // The typed amount is kept and the rate follows from it. An amount of 100 for 3 pieces gives a
    // rate of 33.33, and the amount stays 100.00 although 3 times 33.33 is 99.99.
    setCell(row, col().rate, FormatAmount(v / q, 2));
    setCell(row, col().amount, FormatAmount(v, 2));
    return std::nullopt;
}

std::optional<Refusal> ChallanLines::checkRow(int row) const {
    const ChallanColumns& c = col();
    // A row without a product, such as the blank entry row, passes unchecked.
    if (!hasProduct(row)) return std::nullopt;
    // The amount must be above 0 (at least 0 on the process design), or else
    // the quantity.
    const bool byAmount = kind_.dispatch ? kind_.zeroByAmount : kind_.form != ChallanForm::ReSale;
    const double value = number(row, byAmount ? c.amount : c.qty);
    const bool zeroPasses = !kind_.dispatch && kind_.form == ChallanForm::Process;
    if (zeroPasses ? value < 0 : value <= 0)
        return goodsRefusal(byAmount ? QStringLiteral("Amount should not be zero.")
                                     : QStringLiteral("Quantity should not be zero."),
                            kGridTitle);
    if (!linked) return std::nullopt;
    // A line taken from another document may change its rate only with a remark. The rates are
    // compared as numbers, so "12.5" and "12.50" count as equal.
    if (number(row, c.rate) == number(row, c.srcRate) || !cell(row, c.remark).isEmpty())
        return std::nullopt;
    return goodsRefusal(QStringLiteral("Please enter the remark."), kChallanBalanceTitle);
}

QString ChallanLines::netTotal() const {
    Money net;
    // Adds the amounts as the cells hold them, already rounded to two decimals by the commits, so
    // the total agrees with the column above it.
    for (int r = 0; r < rows(); ++r) net += Money::fromDouble(number(r, col().amount));
    return FormatAmount(net.toDouble(), 2);
}

}  // namespace hal::inventory
