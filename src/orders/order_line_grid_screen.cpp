#include "orders/order_line_grid_screen.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>

#include "core/session.h"
#include "core/values.h"
#include "masters/master_lookups.h"
#include "orders/order_entry.h"
#include "orders/order_kind.h"
#include "orders/order_store.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/document_frame.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/product_rates.h"
#include "security/passwords.h"
#include "trade/product_column.h"

namespace hal::orders {

using namespace ocol;

namespace {

const QString kOrderValidationTitle = QStringLiteral("Validation Message");

// The line grid's titles, as the order's format string gives them.
const QString kLineFormat = QStringLiteral(
    "Sr.No|Item Code                |Descrprion                                                    "
    "|Unit         |CT-3            |>Qty        |>Rate          |>Add Rate      |>Add Val       "
    "|>Amount        |>Disc Rate   |>DiscVal   |>E.D.%     |>ED Val   |>SubTotal      |Tax Type   "
    "|>Tax%    |>Tax Val   |>Total Amount    |   |   |   |   |   |   |   |   |");
// The purchase order's 33 titles, each padded to its column's width.
const QString kPurchaseLineFormat = QStringLiteral(
    "Sr.No|Item Code                |Descrprion                                               "
    "               |Unit         |Qty        |Rate          |Amount        |Disc Rate   "
    "|DiscVal   |Pack Chrg %    | Pack Chrg Val    |ED/ST     |ED/ST%     |ED Val          "
    "|Edu Cess %|Edu Cess Val |HE Cess %|HE Cess Val |Tax Type|S.Tax%    |STax Val      "
    "|Total Amount    |||||||||Remark                            ||");

// The company's product codes in the order of their names, as the code
// list shows them.
QStringList productCodeList(const Session& session) {
    QStringList out;
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("Select coalesce(PrdCode,'') from PrdMst where NewId "
                                          "= ? Order By PrdName"),
                           {session.intSelNewId});
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace

OrderLineGrid::OrderLineGrid(Session& session, Prompter& prompter, const OrderKind& kind,
                             const OrderSettings& settings, Window around)
    : session_(session),
      prompter_(prompter),
      kind_(kind),
      settings_(settings),
      around_(std::move(around)) {}

EntryGrid* OrderLineGrid::grid() const {
    return around_.frame->grid();
}

bool OrderLineGrid::purchase() const {
    return kind_.docId == kPurchaseOrder;
}

void OrderLineGrid::build() {
    EntryGrid* g = grid();
    g->setObjectName(QStringLiteral("fg"));
    g->setListsDropDown(true);
    if (purchase())
        buildPurchase();
    else
        buildSales();
    // A number cell opens only on a key it takes: a sign, a comma or a
    // letter opens it empty.
    g->setNumbersOpenOn(QStringLiteral("./0123456789"));
    const LineLayout& lay = *kind_.lines;
    g->keyCheck = [this](int row, int column, const QKeyEvent&) { return lineKey(row, column); };
    g->commitCheck = [this](int row, int column, QString& text) {
        return commitLine(row, column, text);
    };
    g->rowFilled = [g, &lay](int row) { return cellNumber(g->text(row, lay.prdId)) > 0; };
    g->rowCheck = [this](int row) {
        const OrderLine l = lineAt(row);
        if (around_.showing() || !l.hasProduct() || l.number(kind_.lines->qty) > 0 || l.isOpen())
            return true;
        prompter_.message(QStringLiteral("Quantity should not be zero."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    };
    // Leaving the lines for another control checks the line the cursor is
    // on, as moving to another line does; the grid's own editors are no
    // such control.
    g->checkRowOnLeaving();
    // Enter on the name of the empty entry row leaves the lines.
    g->enterLeaves = [this](int row, int column) {
        return column == Name && !lineAt(row).hasProduct();
    };
    QObject::connect(g, &EntryGrid::deletePressed, g, [this](int row) { deleteLine(row); });
}

void OrderLineGrid::buildPurchase() {
    using namespace pcol;
    EntryGrid* g = grid();
    g->setFormatString(kPurchaseLineFormat);
    for (int c : {pcol::Code, Remark}) g->setColumnKind(c, CellKind::Text);
    for (int c = pcol::Qty; c <= HeCessVal; ++c) g->setColumnKind(c, CellKind::Numeric);
    for (int c : {pcol::TaxRate, pcol::TaxVal}) g->setColumnKind(c, CellKind::Numeric);
    for (int c : {pcol::Name, pcol::Unit, DutyKind, pcol::TaxType})
        g->setColumnKind(c, CellKind::List);
    for (int c = pcol::Total; c < pcol::Count; ++c)
        if (c != Remark) g->setColumnKind(c, CellKind::Locked);
    // Leaving the product or unit list takes what it shows, as Enter does.
    // Every editor of the lines, left without Enter, hands the focus back
    // to the grid: a Tab while typing a figure stays on the line.
    for (int c = pcol::Code; c < pcol::Count; ++c) {
        if (g->editingOf(0, c).kind == CellKind::Locked) continue;
        CellEditing e = g->editingOf(0, c);
        e.commitOnLeave = c == pcol::Name || c == pcol::Unit;
        e.focusBackOnLeave = true;
        g->setColumnEditing(c, e);
    }
    g->setColumnWidth(pcol::Name, kit::twips(5000));
    for (int c = pcol::UnitId; c < pcol::Count; ++c)
        if (c != Remark) g->setColumnHidden(c, true);
    for (int c : {pcol::Code, Remark}) g->setEditorName(c, QStringLiteral("txtGrid"));
    for (int c = pcol::Qty; c <= pcol::TaxVal; ++c)
        if (g->editingOf(0, c).kind == CellKind::Numeric)
            g->setEditorName(c, QStringLiteral("txtGrid"));
    g->setEditorName(pcol::Name, QStringLiteral("CboPrd"));
    g->setEditorName(pcol::Unit, QStringLiteral("CboUnit"));
    g->setEditorName(DutyKind, QStringLiteral("CmbEDST"));
    g->setEditorName(pcol::TaxType, QStringLiteral("CboTax"));
    g->setListItems(DutyKind, {QStringLiteral("Excise"), QStringLiteral("ST")});
    g->setListItems(pcol::TaxType, {QStringLiteral("VAT"), QStringLiteral("CST")});
    // The duty-kind and tax-kind lists open on the line's own kind whatever
    // the key, empty when it has none: the key itself is no kind.
    g->listEntry = [g](int row, int column) -> QString {
        if (column != DutyKind && column != pcol::TaxType) return {};
        const QString own = g->text(row, column);
        return own.isNull() ? QStringLiteral("") : own;
    };
}

void OrderLineGrid::buildSales() {
    EntryGrid* g = grid();
    g->setFormatString(kLineFormat);
    for (int c : {Code, Ct3}) g->setColumnKind(c, CellKind::Text);
    for (int c = Qty; c <= EdVal; ++c) g->setColumnKind(c, CellKind::Numeric);
    for (int c : {TaxRate, TaxVal}) g->setColumnKind(c, CellKind::Numeric);
    for (int c : {Name, Unit, TaxType}) g->setColumnKind(c, CellKind::List);
    g->setColumnKind(SubTotal, CellKind::Locked);
    for (int c = Total; c < Count; ++c) g->setColumnKind(c, CellKind::Locked);
    // Leaving the product or unit list takes what it names, as Enter does
    // (without moving on); a name of none keeps the focus in the list.
    for (int c : {Name, Unit}) {
        CellEditing e = g->editingOf(0, c);
        e.commitOnLeave = true;
        g->setColumnEditing(c, e);
    }
    // The text editor, left without Enter, drops what was typed and hands
    // the focus back to the lines.
    for (int c = Code; c <= TaxVal; ++c) {
        if (g->editingOf(0, c).kind != CellKind::Text &&
            g->editingOf(0, c).kind != CellKind::Numeric)
            continue;
        CellEditing e = g->editingOf(0, c);
        e.focusBackOnLeave = true;
        g->setColumnEditing(c, e);
    }
    g->setColumnWidth(Name, kit::twips(6000));
    g->setColumnWidth(Ct3, kit::twips(1500));
    for (int c : {Total, UnitId, PrdId, LinkDef, BaseOffer, 23, 24, EntryId, MoveId})
        g->setColumnHidden(c, true);
    // Enter walks a line up to its total, which is not shown, and from there
    // to the next line.
    g->setEnterRowEnd(Total);
    g->setEditorName(Code, QStringLiteral("txtGrid"));
    g->setEditorName(Ct3, QStringLiteral("txtGrid"));
    for (int c = Qty; c <= TaxVal; ++c) g->setEditorName(c, QStringLiteral("txtGrid"));
    g->setEditorName(Name, QStringLiteral("CboPrd"));
    g->setEditorName(Unit, QStringLiteral("CboUnit"));
    g->setEditorName(TaxType, QStringLiteral("CboTax"));
    g->setListItems(TaxType, {QStringLiteral("VAT"), QStringLiteral("CST")});
    // The tax-kind list opens on the line's own kind (VAT when it has none)
    // whatever the key: the key itself is no kind.
    g->listEntry = [g](int row, int column) -> QString {
        if (column != TaxType) return {};
        const QString own = g->text(row, TaxType).trimmed();
        return own.isEmpty() ? QStringLiteral("VAT") : own;
    };
}

void OrderLineGrid::fillLists() {
    EntryGrid* g = grid();
    g->setListItems(Name, productNameList(session_));
    g->setListItems(Unit, unitShortNameList(session_));
    // The purchase order's code is always typed.
    if (session_.intPrdDispCode == 1 && !purchase()) {
        // The code list opens on the line's own code whatever the key, and
        // leaving it takes the code it shows, as Enter does.
        CellEditing code = g->editingOf(0, Code);
        code.kind = CellKind::List;
        code.commitOnLeave = true;
        code.focusBackOnLeave = false;
        g->setColumnEditing(Code, code);
        g->setEditorName(Code, QStringLiteral("cmbPrdCode"));
        g->setListItems(Code, productCodeList(session_));
        g->listEntry = [g, taxEntry = g->listEntry](int row, int column) -> QString {
            if (column != Code) return taxEntry ? taxEntry(row, column) : QString();
            return g->text(row, Code).isNull() ? QStringLiteral("") : g->text(row, Code);
        };
    }
}

OrderLine OrderLineGrid::lineAt(int row) const {
    OrderLine l(*kind_.lines);
    for (int c = 0; c < kind_.lines->count; ++c) l[c] = grid()->text(row, c);
    return l;
}

QList<OrderLine> OrderLineGrid::lines() const {
    QList<OrderLine> out;
    for (int r = 0; r < grid()->rows(); ++r) {
        const OrderLine l = lineAt(r);
        if (l.hasProduct()) out << l;
    }
    return out;
}

void OrderLineGrid::show(const QList<OrderLine>& lines) {
    EntryGrid* g = grid();
    g->setRows(int(lines.size()) + 1);
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 1; c < kind_.lines->count; ++c) g->setText(r, c, lines[r][c]);
}

void OrderLineGrid::writeLine(int row, const OrderLine& line) {
    for (int c = 1; c < kind_.lines->count; ++c)
        if (grid()->text(row, c) != line[c]) grid()->setText(row, c, line[c]);
}

CommitAnswer OrderLineGrid::lineChanged(int row, const OrderLine& line) {
    writeLine(row, line);
    around_.changed();
    return CommitAnswer::Done;
}

PurchaseRules OrderLineGrid::purchaseRules() const {
    PurchaseRules rules;
    rules.dutyComputed = settings_.exManual == QStringLiteral("0");
    rules.linked = around_.linked();
    return rules;
}

// The gates of a key on a line's cell, in their order.
bool OrderLineGrid::lineKey(int row, int column) {
    if (!around_.frame->isEditing()) return false;
    const LineLayout& lay = *kind_.lines;
    const OrderLine l = lineAt(row);
    if (around_.open->isChecked() && column == lay.qty) return false;
    if (around_.linked()) {
        if (column == Code || column == Name || column == lay.amount) return false;
        if (column == lay.rate && !CheckEditDeletePassword(session_, prompter_)) return false;
    }
    if (column >= Unit && !l.hasProduct()) {
        prompter_.message(QStringLiteral("Please select the product first."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    }
    if (column >= lay.rate && l.number(lay.qty) <= 0 && !l.isOpen()) {
        prompter_.message(QStringLiteral("Please enter quantity of product."),
                          kOrderValidationTitle, MsgIcon::Information);
        return false;
    }
    if (column >= lay.taxRate && l[lay.taxType].trimmed().isEmpty()) {
        prompter_.message(QStringLiteral("Please select Tax Type"), kOrderValidationTitle,
                          MsgIcon::Information);
        return false;
    }
    around_.cellKeyed();
    if (l.isOpen() && std::find(std::begin(lay.closedWhenOpen), std::end(lay.closedWhenOpen),
                                column) != std::end(lay.closedWhenOpen))
        return false;
    return true;
}

CommitAnswer OrderLineGrid::commitLine(int row, int column, QString& text) {
    if (purchase() && column > Unit) return commitPurchaseCell(row, column, text);
    // A sales order whose code list shows the master's codes refuses an
    // unknown code as an unknown name, and keeps the list's entry.
    const bool listedCodes = session_.intPrdDispCode == 1 && !purchase();
    const ProductColumn products{.code = Code,
                                 .name = Name,
                                 .unit = Unit,
                                 .typedBreak = TypedBreak::Lf,
                                 .codeRefusedAsName = listedCodes};
    const ProductCell cell = products.cellAt(column);
    if (cell == ProductCell::None) return commitSalesCell(row, column, text);
    if (text.trimmed().isEmpty()) {
        if (cell == ProductCell::Unit) {
            grid()->setText(row, kind_.lines->unitId, QString());
            grid()->setText(row, Unit, QString());
        } else {
            dropProduct(row, column);
        }
        return CommitAnswer::Stay;
    }
    const Looked found = products.resolve(session_, column, text);
    if (!lookedOrTold(found, prompter_)) return CommitAnswer::Refuse;
    if (cell == ProductCell::Unit) {
        grid()->setText(row, kind_.lines->unitId, QString::number(found.id));
        return CommitAnswer::Write;
    }
    // A typed code stays as typed; the code list's entry is the master's.
    const bool entered = cell == ProductCell::Code
                             ? enterProduct(row, found.id, listedCodes ? QString() : text, {})
                             : enterProduct(row, found.id, {}, text);
    if (!entered) return CommitAnswer::Refuse;
    // Enter in the code list moves the focus on, which takes the code as
    // leaving does: the cursor stays on the code.
    return cell == ProductCell::Code && listedCodes ? CommitAnswer::Stay : CommitAnswer::Done;
}

// A sales line's cells right of its unit: the CT-3 number, the tax kind
// and the figures.
CommitAnswer OrderLineGrid::commitSalesCell(int row, int column, QString& text) {
    OrderLine l = lineAt(row);
    switch (column) {
        case Ct3:
            text = text.trimmed();
            return CommitAnswer::Write;
        case TaxType: {
            const long long prdId = qint64(l.number(PrdId));
            WriteResult told;
            setTaxKind(l, text.trimmed(),
                       productTaxRates(session_, prdId, around_.date->date(), told));
            told.show(prompter_);
            return lineChanged(row, l);
        }
        default:
            break;
    }
    if (!isValueColumn(column)) return CommitAnswer::Write;
    // An empty editor leaves the cell as it was.
    if (text.isEmpty()) return CommitAnswer::Stay;
    LineRules rules;
    rules.addMode = settings_.addMode;
    rules.linked = around_.linked();
    if (const auto refusal = commitValue(l, column, cellNumber(text), rules)) {
        showRefusal(around_.window, prompter_, *refusal);
        return CommitAnswer::Refuse;
    }
    return lineChanged(row, l);
}

// A purchase line's cells right of its unit: the duty and tax kinds, the
// remark and the figures.
CommitAnswer OrderLineGrid::commitPurchaseCell(int row, int column, QString& text) {
    OrderLine l = lineAt(row);
    if (column == pcol::DutyKind) {
        setDutyKind(l, text);
    } else if (column == pcol::TaxType) {
        const long long prdId = qint64(l.number(pcol::PrdId));
        WriteResult told;
        setPurchaseTaxKind(l, text, productTaxRates(session_, prdId, around_.date->date(), told));
        told.show(prompter_);
    } else if (!isPurchaseValueColumn(column)) {
        // The remark; an emptied editor leaves it as it was.
        return text.isEmpty() ? CommitAnswer::Stay : CommitAnswer::Write;
    } else {
        if (text.isEmpty()) return CommitAnswer::Stay;
        WriteResult told;
        const auto refusal =
            commitPurchaseValue(l, column, cellNumber(text), purchaseRules(), told);
        told.show(prompter_);
        if (refusal) {
            showRefusal(around_.window, prompter_, *refusal);
            return CommitAnswer::Refuse;
        }
    }
    return lineChanged(row, l);
}

// The product fill: code and name as the route gives them (empty: the
// master's), then the line, the footer, the cess of the first line's
// product and one empty row at the end.
bool OrderLineGrid::enterProduct(int row, long long prdId, const QString& code,
                                 const QString& name) {
    const long long party = around_.party->property("tag").toLongLong();
    const QDate date = around_.date->date();
    const bool open = around_.open->isChecked();
    WriteResult told;
    const TaxRateOf rateOf = productTaxRates(session_, prdId, date, told);
    OrderLine l = lineAt(row);
    if (purchase()) {
        auto product = purchaseProduct(session_, prdId);
        if (!product) return false;
        if (!code.isEmpty()) product->code = code;
        if (!name.isEmpty()) product->name = name;
        // The vendor's purchase rate in force on the order's date.
        const double rate = GetProductRate(session_, date, prdId, party, kRatePurchase);
        fillPurchaseProduct(l, *product, rate, open, purchaseRules(), rateOf);
    } else {
        auto product = productFill(session_, prdId, date, party);
        if (!product) return false;
        if (!code.isEmpty()) product->code = code;
        if (!name.isEmpty()) product->name = name;
        fillProduct(l, *product, open, rateOf);
    }
    told.show(prompter_);
    lineChanged(row, l);
    around_.productEntered();
    grid()->ensureEmptyLastRow();
    return true;
}

// A product's name or code emptied: the row goes, or is emptied when it
// is the entry row.
void OrderLineGrid::dropProduct(int row, int column) {
    EntryGrid* g = grid();
    if (row < g->rows() - 1) {
        g->removeGridRow(row);
    } else {
        for (int c : {kind_.lines->prdId, int(Code), int(Name)}) g->setText(row, c, QString());
        g->setText(row, column, QString());
    }
    around_.changed();
}

void OrderLineGrid::deleteLine(int row) {
    EntryGrid* g = grid();
    const int column = g->currentIndex().column();
    if (!around_.frame->isEditing() || (column != Code && column != Name) ||
        !lineAt(row).hasProduct())
        return;
    if (prompter_.message(QStringLiteral("Are you sure to delete the product?"), kAppTitle,
                          MsgIcon::Question, MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes) {
        g->removeGridRow(row);
        around_.changed();
    }
    g->setFocus();
}

}  // namespace hal::orders
