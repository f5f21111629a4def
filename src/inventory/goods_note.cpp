/*
 * Builds the table of receipt-note kinds and runs the text grid of one note's lines. A typed
 * figure enters through a commit method, is checked against the other cells of its row, and only
 * then changes the cells that depend on it, so a refusal leaves the row as it was. Numbers are
 * stored as formatted text and read back from it, so later steps work from the rounded figure. The
 * rules read the public members for the link state, the settings and the two product lookups,
 * which the owner fills in. Loops over the lines stop before the last row, which waits for a new
 * line.
 */
#include "inventory/goods_note.h"

#include <algorithm>
#include <cmath>

#include "core/division_message.h"
#include "core/positional_text.h"
#include "core/values.h"
#include "platform/money.h"
#include "platform/prompter.h"

namespace hal::inventory {

namespace {

// A heading's position is its column number, so these strings and the column numbers set below
// must change together. This one heads columns 0 to 20 of the 27 that nonReturnableColumns counts;
// in the other three formats the number of headings equals the kind's count, the blank ones
// standing over ids and working values.
const QString kNonRetFormat = QStringLiteral(
    "Sr.|Prod.Code              |Product Name                                                      "
    "  |Pack     |Method                 |>PO Qty           |Chl_Qty     |Unit        |>Qty "
    "Received |>Qty Rejected |>Qty Accepted|Qty Second       |Remarks     |>Rate           "
    "|>Amount         |>QC By   |>Remarks    |>Pack Code|>1colum |>2colum |>3colum ");
const QString kProcessFormat = QStringLiteral(
    "Sr.|Prod.Code              |Product Name                                                      "
    "  |Chl_Qty     |Unit        |>Qty Received|>Qty Rejected|>Qty Accepted|>Rate          "
    "|>Amount              |Product to return                      |Qty          |Rate         |   "
    "|   |   |   |  |   ");
const QString kReturnFormat = QStringLiteral(
    "Sr.|Prod.Code              |Product Name                                                      "
    "  |Chl_Qty     |Unit        |>Qty Received|>Qty Rejected|>Qty Accepted|>Qty Converted|Unit    "
    "   |   |   |   |   |  |   |  ");

const QString kQuantityOnlyFormat = QStringLiteral(
    "Sr.|Prod.Code              |Product Name                                                      "
    "  |Chl_Qty     |Unit        |>Qty Received|>Qty Rejected|>Qty Accepted|   |   |   |   |   ");

const QString kLinkCommandName = QStringLiteral("CmdLink");
const QString kLinkCommandCaption = QStringLiteral("Load From Lin&k");

// Columns after lastEditable hold ids and working figures as text. The rules read the balance, the
// decimals and the packing from there, so a moved number changes what they calculate.
GoodsNoteColumns nonReturnableColumns() {
    GoodsNoteColumns c;
    c.count = 27;
    c.pack = 3, c.method = 4, c.poQty = 5, c.challan = 6, c.unit = 7, c.received = 8;
    c.rejected = 9, c.accepted = 10, c.second = 11, c.remarks = 12, c.rate = 13, c.amount = 14;
    c.qcBy = 15, c.qcRemarks = 16, c.packCode = 17, c.unitId = 18, c.prdId = 19, c.linkId = 20;
    c.balance = 21, c.decimals = 22, c.savedAccepted = 23, c.packId = 24, c.packQty = 25;
    c.packCodeNo = 26;
    c.lastEditable = 16;
    return c;
}

// The two kinds made here differ only in document id, menu caption and title. They share the form
// value, so a rule that tests for NonReturnable applies to both.
GoodsNoteKind nonReturnable(int docId, const QString& menuCaption, const QString& caption) {
    GoodsNoteKind k;
    k.form = GoodsNoteForm::NonReturnable;
    k.formName = QStringLiteral("frmGRNNonRet");
    k.docId = docId;
    k.menuCaption = menuCaption;
    k.caption = caption;
    k.shownCaption = QStringLiteral("Non Returnable GRN");
    k.gridFormat = kNonRetFormat;
    k.col = nonReturnableColumns();
    k.commands = {{QStringLiteral("cmdDocAdjRpt"), QStringLiteral("&Document Adj Report")},
                  {QStringLiteral("cmdPrdCode"), QStringLiteral("Print Product Bar Code")},
                  {QStringLiteral("cmdPrnPackCode"), QStringLiteral("Print Packing Bar Code")},
                  {kLinkCommandName, kLinkCommandCaption}};
    k.reportDocId = 125;  // the rejection note too
    k.quality = true;
    k.passwordFirst = true;
    k.closeDefaultYes = true;
    k.oneWindow = false;
    return k;
}

GoodsNoteKind process() {
    GoodsNoteKind k;
    k.form = GoodsNoteForm::Process;
    k.formName = QStringLiteral("FrmGRNProcess");
    k.docId = 172;
    k.menuCaption = QStringLiteral("GRN - &For Process");
    k.caption = QStringLiteral("GRN For Process");
    k.shownCaption = k.caption;
    k.gridFormat = kProcessFormat;
    GoodsNoteColumns& c = k.col;
    c.count = 19;
    c.challan = 3, c.unit = 4, c.received = 5, c.rejected = 6, c.accepted = 7, c.rate = 8;
    c.amount = 9, c.returnName = 10, c.returnQty = 11, c.returnRate = 12, c.unitId = 13;
    c.prdId = 14, c.linkId = 15, c.balance = 16, c.decimals = 17, c.returnPrdId = 18;
    c.bomBase = 16;  // the balance's column: a note from a bill is never loaded from a link
    c.lastEditable = 9;
    k.commands = {{QStringLiteral("cmdDocAdj"), QStringLiteral("D&ocument Adjustment Report")},
                  {kLinkCommandName, kLinkCommandCaption}};
    k.reportDocId = 172;
    return k;
}

// Rate and amount keep their -1 here, which makes recomputeAmount return at once and amountTotal
// give an empty total.
GoodsNoteKind processReturn() {
    GoodsNoteKind k;
    k.form = GoodsNoteForm::Return;
    k.formName = QStringLiteral("frmGRNReturn");
    k.docId = 126;
    k.menuCaption = QStringLiteral("GRN - &Process Return");
    k.caption = QStringLiteral("Returnable GRN");
    k.shownCaption = k.caption;
    k.gridFormat = kReturnFormat;
    GoodsNoteColumns& c = k.col;
    c.count = 17;
    c.challan = 3, c.unit = 4, c.received = 5, c.rejected = 6, c.accepted = 7, c.converted = 8;
    c.unit2 = 9, c.unitId = 10, c.prdId = 11, c.linkId = 12, c.balance = 13, c.decimals = 14;
    c.unit2Id = 15, c.unitConv = 16;
    c.lastEditable = 8;
    k.commands = {{kLinkCommandName, kLinkCommandCaption}};
    return k;
}

// No menu caption is set, and the report id stays 0. With the form QuantityOnly, followAccepted
// finds no branch and changes nothing: these notes have no figure derived from the accepted
// quantity.
GoodsNoteKind quantityOnly(const char* formName, int docId, const char* caption) {
    GoodsNoteKind k;
    k.form = GoodsNoteForm::QuantityOnly;
    k.formName = QString::fromLatin1(formName);
    k.docId = docId;
    k.caption = QString::fromLatin1(caption);
    k.shownCaption = k.caption;
    k.gridFormat = kQuantityOnlyFormat;
    GoodsNoteColumns& c = k.col;
    c.count = 13;
    c.challan = 3, c.unit = 4, c.received = 5, c.rejected = 6, c.accepted = 7, c.unitId = 8;
    c.prdId = 9, c.linkId = 10, c.balance = 11, c.decimals = 12;
    c.lastEditable = 7;
    k.commands = {{kLinkCommandName, kLinkCommandCaption}};
    k.escapePressesClose = true;
    k.followsWorkDate = false;
    return k;
}

// Two quantities compared at the row's decimals.
bool sameQuantity(double a, double b, int decimals) {
    // A product with 0 decimals is compared at 2, the same number its quantities are shown with.
    // Rounding both sides is needed because a sum of doubles such as 0.1 + 0.2 is not exactly 0.3.
    const int d = decimals > 0 ? decimals : 2;
    return roundHalfAway(a, d) == roundHalfAway(b, d);
}

}  // namespace

// The kinds are function statics, built once on the first call, so the pointers stay valid until
// the program ends. GoodsNoteLines keeps a reference to its kind and relies on that; a new kind
// must be a static here too, not a temporary.
const QList<const GoodsNoteKind*>& goodsNoteKinds() {
    static const GoodsNoteKind k125 = nonReturnable(125, QStringLiteral("GRN - &Non Returnable"),
                                                    QStringLiteral("GRN - Non Returnable"));
    static const GoodsNoteKind k199 =
        nonReturnable(199, QStringLiteral("GRN - &Rejection"), QStringLiteral("GRN - Rejection"));
    static const GoodsNoteKind k172 = process();
    static const GoodsNoteKind k126 = processReturn();
    static const GoodsNoteKind k127 = quantityOnly("frmGRNReSale", 127, "ReSale GRN");
    static const GoodsNoteKind k168 = quantityOnly("frmGRNSalRet", 168, "Sales Return GRN");
    static const GoodsNoteKind k166 = quantityOnly("frmGRNVendor", 166, "Vendor Return GRN");
    static const GoodsNoteKind k169 = quantityOnly("frmGRNNonMst", 169, "Non Master GRN");
    static const GoodsNoteKind k167 = [] {
        GoodsNoteKind k = quantityOnly("frmGRNOnLoan", 167, "On Loan GRN");
        k.linkTextsAsPicked = true;
        return k;
    }();
    static const QList<const GoodsNoteKind*> kinds = {&k125, &k199, &k172, &k126, &k127,
                                                      &k168, &k166, &k169, &k167};
    return kinds;
}

const GoodsNoteKind* goodsNoteKind(int docId) {
    for (const GoodsNoteKind* k : goodsNoteKinds())
        if (k->docId == docId) return k;
    return nullptr;
}

QString wholeDocNo(const QString& typed) {
    // nearbyint follows the current rounding mode, which by default takes halves to the even
    // number. std::round would turn 12.5 into 13 instead.
    return QString::number(static_cast<long long>(std::nearbyint(postext::valueOf(typed))));
}

QString plainNumber(double value) {
    // Up to the quantities' and rates' finest decimals, without trailing zeros.
    return QString::number(roundHalfAway(value, 6), 'g', 15);
}

// --- lines

GoodsNoteLines::GoodsNoteLines(const GoodsNoteKind& kind) : kind_(kind) {
    // A new model has its waiting row from the start, so code that reads the row at rows() - 1
    // finds one.
    reset();
}

void GoodsNoteLines::reset() {
    setRows(1);
}

// Discards all cells before adding the new rows. With 0 it leaves no waiting row, so the caller
// must append one, as fillFromBill does at its end.
void GoodsNoteLines::setRows(int n) {
    cells_.clear();
    for (int i = 0; i < n; ++i) appendRow();
}

// Column 0 gets the number counted from 1 while the returned index counts from 0: the first row is
// numbered "1" and returned as 0. Each cell is created here, so later code can index any column
// below count.
int GoodsNoteLines::appendRow() {
    QStringList row;
    for (int c = 0; c < col().count; ++c) row << QString();
    row[0] = QString::number(cells_.size() + 1);
    cells_ << row;
    return int(cells_.size()) - 1;
}

// A column of -1, a role the kind lacks, reads as empty and therefore as 0 through number().
// Together with the same test in setCell this lets the shared rules name a role without asking
// first whether the kind has it.
QString GoodsNoteLines::cell(int row, int column) const {
    if (row < 0 || row >= rows() || column < 0 || column >= col().count) return {};
    return cells_[row][column];
}

void GoodsNoteLines::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= rows() || column < 0 || column >= col().count) return;
    cells_[row][column] = text;
}

double GoodsNoteLines::number(int row, int column) const {
    return postext::valueOf(cell(row, column));
}

void GoodsNoteLines::removeRow(int row) {
    if (row < 0 || row >= rows()) return;
    // Copying starts at column 1, so the serial numbers in column 0 stay in place and only the
    // contents move up. The last row is then surplus and is dropped; if it was the only one, a
    // fresh empty row replaces it.
    for (int r = row; r + 1 < rows(); ++r)
        for (int c = 1; c < col().count; ++c) cells_[r][c] = cells_[r + 1][c];
    cells_.removeLast();
    if (cells_.isEmpty()) appendRow();
    // The return note ties the converted quantity of the line moved up to
    // its accepted quantity again, a converted quantity typed on it
    // included; the empty row stays blank.
    if (kind_.form == GoodsNoteForm::Return && hasProduct(row)) followAccepted(row);
}

// Calling it again does no harm: once the last row is empty, nothing more is added.
void GoodsNoteLines::keepWaitingRow() {
    if (hasProduct(rows() - 1)) appendRow();
}

// The row's decimals cell must be filled before this is called, since an empty one reads as 0
// decimals.
QString GoodsNoteLines::quantityText(int row, double value) const {
    return FormatAmount(value, int(number(row, col().decimals)));
}

void GoodsNoteLines::recomputeAmount(int row) {
    if (col().amount < 0 || col().rate < 0) return;
    setCell(row, col().amount, plainNumber(number(row, col().accepted) * number(row, col().rate)));
}

// Each line is turned into Money before it is added, so the total is a sum of money values and not
// a rounded sum of doubles.
Money GoodsNoteLines::amountTotal() const {
    Money total;
    if (col().amount < 0) return total;
    for (int r = 0; r + 1 < rows(); ++r) total += Money::fromDouble(number(r, col().amount));
    return total;
}

// The quantity to return of a process line: the accepted quantity by the
// ratio of the bill that takes its product in; kept without such a bill.
void GoodsNoteLines::followReturn(int row, bool plain) {
    // Takes its figure from the accepted cell, so that cell must be written first. With 10
    // accepted and a bill giving 3 out for 2 in, the quantity to return is 10 * 3 / 2 = 15. The
    // plain form drops trailing zeros; the other is formatted to 4 decimals.
    const GoodsNoteColumns& c = col();
    if (kind_.form != GoodsNoteForm::Process || !bomRatio) return;
    const BomRatio ratio = bomRatio(static_cast<long long>(number(row, c.prdId)));
    if (!ratio.applies()) return;
    const double qty = number(row, c.accepted) * ratio.outQty / ratio.inQty;
    setCell(row, c.returnQty, plain ? plainNumber(qty) : FormatAmount(qty, 4));
}

void GoodsNoteLines::fillFromBill(const QList<GoodsBillLine>& inputs) {
    const GoodsNoteColumns& c = col();
    // Starts from no rows at all, so the first input lands in row 0 and not after an empty row.
    setRows(0);
    for (const GoodsBillLine& in : inputs) {
        const int r = appendRow();
        setCell(r, 0, QString::number(in.srNo));
        setCell(r, c.code, in.code);
        setCell(r, c.name, in.name);
        // Set before the quantities below, because quantityText takes the number of decimals from
        // this cell.
        setCell(r, c.decimals, QString::number(in.decimals));
        setCell(r, c.unit, in.unitName);
        setCell(r, c.unitId, QString::number(in.unitId));
        setCell(r, c.prdId, QString::number(in.prdId));
        setCell(r, c.bomBase, quantityText(r, in.inQty));
        const QString qty = quantityText(r, number(r, c.bomBase));
        for (int column : {c.challan, c.received, c.accepted}) setCell(r, column, qty);
        setCell(r, c.rejected, quantityText(r, 0));
    }
    appendRow();
}

// With a base of 4 in a bill of 2, a header quantity of 5 makes the challan quantity 5 * 4 / 2 =
// 10; a line with 8 received and accepted keeps its 8. A header quantity of 3 makes it 6, and both
// are cut to 6. Working from the stored base, not from the present challan quantity, keeps
// repeated changes from adding up rounding errors. An output quantity of 0 returns early, as it
// would be divided by.
void GoodsNoteLines::rescaleToBill(double qty, double outQty) {
    const GoodsNoteColumns& c = col();
    if (outQty == 0) return;
    for (int r = 0; r + 1 < rows(); ++r) {
        if (cell(r, c.bomBase).trimmed().isEmpty()) continue;
        setCell(r, c.challan, quantityText(r, qty * number(r, c.bomBase) / outQty));
        const double challan = number(r, c.challan);
        for (int column : {c.received, c.accepted}) {
            const double v = number(r, column);
            if (v > challan || v == 0) setCell(r, column, cell(r, c.challan));
        }
        setCell(r, c.rejected, quantityText(r, number(r, c.received) - number(r, c.accepted)));
    }
}

void GoodsNoteLines::proposeReturn(int row, long long prdId, const QString& name,
                                   const BomRatio& ratio) {
    const GoodsNoteColumns& c = col();
    setCell(row, c.returnPrdId, QString::number(prdId));
    setCell(row, c.returnName, name);
    // For a bill giving 3 out for 2 in this proposes 1.5. An input quantity of 0 cannot be divided
    // by, so the cell keeps what it had. Once the accepted quantity changes, followReturn replaces
    // the figure if its own bill lookup applies.
    if (ratio.inQty != 0) setCell(row, c.returnQty, FormatAmount(ratio.outQty / ratio.inQty, 4));
}

// The factor is second units per first unit: 10 typed with a factor of 2.5 gives 4 challan,
// received and accepted, and 0 rejected. After No, or with no factor, the first quantities stay
// and only the converted cell changes. That cell is a typed value only until the accepted quantity
// next changes, when followAccepted works it out again.
std::optional<Refusal> GoodsNoteLines::commitConverted(int row, const QString& text,
                                                       Prompter& prompter) {
    const GoodsNoteColumns& c = col();
    const double v = postext::valueOf(text);
    if (v <= 0) return goodsRefusal();
    const double factor = number(row, c.unitConv);
    const QString question =
        QStringLiteral("Do you want to convert first quantity as per conversion factor ") +
        plainNumber(factor) + QStringLiteral(" ?");
    if (prompter.message(question, kConversionTitle, MsgIcon::Question, MsgButtons::YesNo) ==
        MsgAnswer::Yes) {
        // A product without a factor cannot be converted back.
        if (factor <= 0) {
            prompter.message(kNoConversionMessage, QStringLiteral("Information message"),
                             MsgIcon::Information);
        } else {
            const QString qty = quantityText(row, v / factor);
            for (int column : {c.challan, c.received, c.accepted}) setCell(row, column, qty);
            setCell(row, c.rejected, QStringLiteral("0"));
        }
    }
    setCell(row, c.converted, FormatAmount(v, 2));
    return std::nullopt;
}

// After the accepted quantity changed: the amount and second quantity of a
// non-returnable line, the return quantity of a process line, the converted
// quantity of a return line.
void GoodsNoteLines::followAccepted(int row, bool plainReturn) {
    const GoodsNoteColumns& c = col();
    // Callers write the accepted cell before calling, because it is read back from there.
    const double accepted = number(row, c.accepted);
    if (kind_.form == GoodsNoteForm::NonReturnable) {
        recomputeAmount(row);
        const double factor = unitConv ? unitConv(static_cast<long long>(number(row, c.prdId))) : 0;
        // Without a factor, or when no lookup was set, the second quantity keeps its present text
        // and is not set to 0.
        if (factor > 0) setCell(row, c.second, plainNumber(factor * accepted));
    } else if (kind_.form == GoodsNoteForm::Return) {
        setCell(row, c.converted, quantityText(row, accepted * number(row, c.unitConv)));
    } else if (kind_.form == GoodsNoteForm::Process) {
        followReturn(row, plainReturn);
    }
}

// Text in a column with no quantity role returns accepted but is not written here; the caller has
// to store it.
std::optional<Refusal> GoodsNoteLines::commitQuantity(int row, int column, const QString& text) {
    const double v = postext::valueOf(text);
    const GoodsNoteColumns& c = col();
    std::optional<Refusal> answer;
    if (column == c.challan)
        answer = challanRule(row, v);
    else if (column == c.received)
        answer = receivedRule(row, v);
    else if (column == c.rejected)
        answer = rejectedRule(row, v);
    else if (column == c.accepted)
        answer = acceptedRule(row, v);
    else
        return std::nullopt;
    // challanRule never writes its own cell, so the challan quantity changes only here, after the
    // rule has adjusted the rest of the row.
    if (!answer) setCell(row, column, quantityText(row, v));
    return answer;
}

std::optional<Refusal> GoodsNoteLines::challanRule(int row, double v) {
    const GoodsNoteColumns& c = col();
    if (v <= 0) return goodsRefusal();
    const bool returned = kind_.form == GoodsNoteForm::Return;
    // The return window holds a line to its loaded balance while the
    // balances count in the first unit (CheckBalanceQty).
    if (linked && v > number(row, c.balance) &&
        (!returned || settings.strUnitSys == QLatin1String("1")))
        return goodsRefusal(
            returned ? QStringLiteral("Quantity can not be more than balance quantity loaded "
                                      "from linked document.")
                     : QStringLiteral("Quantity can not be more than balance quantity."));
    // Lowering the challan quantity pulls the others down with it: 10 received, 8 accepted and 2
    // rejected become 6, 6 and 0 when 6 is typed. Raising it leaves received and accepted alone.
    // The rejected quantity comes last because it is the difference of the two cells above.
    if (number(row, c.received) > v) setCell(row, c.received, quantityText(row, v));
    if (number(row, c.accepted) > v) {
        setCell(row, c.accepted, quantityText(row, v));
        followReturn(row, false);
    }
    setCell(row, c.rejected, quantityText(row, number(row, c.received) - number(row, c.accepted)));
    if (kind_.form == GoodsNoteForm::NonReturnable) recomputeAmount(row);
    if (returned) followAccepted(row);
    return std::nullopt;
}

std::optional<Refusal> GoodsNoteLines::receivedRule(int row, double v) {
    const GoodsNoteColumns& c = col();
    if (v <= 0) return goodsRefusal();
    if (v > number(row, c.challan))
        return goodsRefusal(
            QStringLiteral("Received Quantity can not be greater than challan quantity."));
    // Accepted may not stay above received. With 10 received and 5 accepted, typing 7 leaves the 5
    // and gives 2 rejected; typing 4 cuts accepted to 4 and gives 0.
    if (number(row, c.accepted) > v) {
        setCell(row, c.accepted, quantityText(row, v));
        if (kind_.form != GoodsNoteForm::NonReturnable) followAccepted(row);
    }
    setCell(row, c.received, quantityText(row, v));
    // On the non-returnable notes the rejected quantity follows only with the quality check off
    // and intQCDept not 0. Otherwise it stays as entered; with the check off, checkRow then
    // refuses to leave a row whose sum no longer fits, such as 8 accepted and 0 rejected of 10
    // received.
    const bool rejectedFollows = kind_.form != GoodsNoteForm::NonReturnable ||
                                 (settings.intQCOn != 1 && settings.intQCDept != 0);
    if (rejectedFollows) setCell(row, c.rejected, quantityText(row, v - number(row, c.accepted)));
    if (kind_.form == GoodsNoteForm::NonReturnable) recomputeAmount(row);
    if (kind_.form == GoodsNoteForm::Return) followAccepted(row);
    return std::nullopt;
}

// Rejecting the whole received quantity passes here and makes the accepted quantity 0. It is
// checkRow that then holds the user on the row, unless the quality check is on for a kind that has
// it.
std::optional<Refusal> GoodsNoteLines::rejectedRule(int row, double v) {
    const GoodsNoteColumns& c = col();
    // A negative rejection would accept more than was received.
    if (v < 0) return goodsRefusal();
    const double received = number(row, c.received);
    if (v > received)
        return goodsRefusal(
            QStringLiteral("Rejected Quantity can not be greater than received quantity."));
    setCell(row, c.rejected, quantityText(row, v));
    setCell(row, c.accepted, quantityText(row, received - v));
    followAccepted(row);
    return std::nullopt;
}

// The mirror of rejectedRule: 7 accepted of 10 received makes 3 rejected. Zero is refused here,
// though, and a process line's return quantity is written in the plain form.
std::optional<Refusal> GoodsNoteLines::acceptedRule(int row, double v) {
    const GoodsNoteColumns& c = col();
    if (v <= 0) return goodsRefusal();
    const double received = number(row, c.received);
    if (v > received)
        return goodsRefusal(
            QStringLiteral("Accpeted Quantity can not be greater than received quantity."));
    setCell(row, c.accepted, quantityText(row, v));
    setCell(row, c.rejected, quantityText(row, received - v));
    followAccepted(row, true);
    return std::nullopt;
}

std::optional<Refusal> GoodsNoteLines::commitRate(int row, const QString& text) {
    return commitPrice(row, text, false, nullptr);
}

std::optional<Refusal> GoodsNoteLines::commitAmount(int row, const QString& text,
                                                    WriteResult& told) {
    return commitPrice(row, text, true, &told);
}

std::optional<Refusal> GoodsNoteLines::commitPrice(int row, const QString& text, bool amount,
                                                   WriteResult* told) {
    const GoodsNoteColumns& c = col();
    const int column = amount ? c.amount : c.rate;
    const double v = postext::valueOf(text);
    if (kind_.form == GoodsNoteForm::NonReturnable) {
        // While the quality check is on, the typed figure is stored without a sign test and the
        // other of rate and amount is not worked out from it.
        if (settings.intQCOn == 1) {
            setCell(row, column, FormatAmount(v, 2));
            return std::nullopt;
        }
        if (v <= 0) return goodsRefusal();
    } else if (v < 0) {
        return goodsRefusal(amount ? QStringLiteral("Amount is negative...!")
                                   : QStringLiteral("Rate is negative...!"),
                            QStringLiteral("Validation message"));
    }
    setCell(row, column, FormatAmount(v, 2));
    const double accepted = number(row, c.accepted);
    // The amount is worked from the rate as the line shows and stores it, so
    // that the line, its offer and the note's total agree to the paisa.
    if (!amount)
        setCell(row, c.amount, FormatAmount(accepted * number(row, c.rate), 2));
    else if (accepted > 0)
        setCell(row, c.rate, FormatAmount(v / accepted, 2));
    else if (told && kind_.form == GoodsNoteForm::Process)
        told->note(DivisionErrorMessage(QStringLiteral("(Qty) "), kTitleInformation,
                                        MsgIcon::Information, v));
    return std::nullopt;
}

void GoodsNoteLines::refreshPackQuantities(int row, double perPack, bool havePacking) {
    const GoodsNoteColumns& c = col();
    // Without a product or a packing there is nothing to multiply, so both quantities go to 0.
    // Otherwise 4 packs of 25 make 100, challan and received alike.
    if (!hasProduct(row) || number(row, c.packId) <= 0) {
        setCell(row, c.challan, QStringLiteral("0"));
        setCell(row, c.received, QStringLiteral("0"));
    } else {
        const QString qty = plainNumber(perPack * number(row, c.pack));
        setCell(row, c.challan, qty);
        setCell(row, c.received, qty);
        setCell(row, c.packQty, havePacking ? plainNumber(perPack) : QString());
    }
    // A packing chosen on a line whose quantities were typed resets the
    // received quantity under them: what was accepted cannot stay above it,
    // or the rejected quantity would turn negative.
    if (hasProduct(row) && !cell(row, c.accepted).isEmpty()) holdToChallan(row);
}

// Both callers have just set received equal to challan, so limiting accepted to the challan
// quantity also keeps it within received and the rejected quantity at 0 or more.
void GoodsNoteLines::holdToChallan(int row) {
    const GoodsNoteColumns& c = col();
    const double challan = number(row, c.challan);
    const double received = std::min(number(row, c.received), challan);
    const double accepted = std::min(number(row, c.accepted), challan);
    setCell(row, c.received, quantityText(row, received));
    setCell(row, c.accepted, quantityText(row, accepted));
    setCell(row, c.rejected, quantityText(row, received - accepted));
    recomputeAmount(row);
}

std::optional<Refusal> GoodsNoteLines::commitPacks(int row, const QString& text, double perPack) {
    const double v = postext::valueOf(text);
    // The minus sign is refused only when the value is not 0, so "-0" passes as no packs.
    if (text.trimmed().startsWith(QLatin1Char('-')) && v != 0)
        return goodsRefusal(QStringLiteral("Please enter positive value"),
                            QStringLiteral("Information message"));
    const GoodsNoteColumns& c = col();
    // The pack count must be in its cell before refreshPackQuantities, which reads it from there.
    setCell(row, c.pack, FormatAmount(v, 2));
    refreshPackQuantities(row, perPack, perPack > 0);
    // Unlike the refresh alone, this also fills a blank accepted cell: it reads as 0, so 4 packs
    // of 25 show 0 accepted and all 100 rejected until an accepted quantity is typed.
    if (hasProduct(row) && number(row, c.packId) > 0) holdToChallan(row);
    return std::nullopt;
}

std::optional<Refusal> GoodsNoteLines::checkRow(int row) const {
    const GoodsNoteColumns& c = col();
    // With the quality check on, a quality kind's row may be left with quantities still open, so
    // neither test below applies to it.
    if (kind_.quality && settings.intQCOn == 1) return std::nullopt;
    if (row < 0 || row >= rows()) return std::nullopt;
    const QString title = QStringLiteral("Validation message");
    const double accepted = number(row, c.accepted);
    if (hasProduct(row) && accepted <= 0)
        return goodsRefusal(QStringLiteral("Accepted Quantity should not be zero."), title);
    if (!hasProduct(row)) return std::nullopt;
    if (sameQuantity(accepted + number(row, c.rejected), number(row, c.received),
                     int(number(row, c.decimals))))
        return std::nullopt;
    return goodsRefusal(QStringLiteral("Total Quantity is not matching."), title);
}

// A quantity in the last row does not count, so keepWaitingRow has to have run after a product was
// entered there.
bool GoodsNoteLines::HasAcceptedQty() const {
    for (int r = 0; r + 1 < rows(); ++r)
        if (number(r, col().accepted) > 0) return true;
    return false;
}

}  // namespace hal::inventory
