#include "sales/invoice_lines_screen.h"

#include <QDateEdit>
#include <QLineEdit>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "masters/product_from_entry.h"
#include "masters/product_search_screen.h"
#include "platform/control_kit.h"
#include "platform/document_frame.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "printing/product_rates.h"
#include "sales/invoice_codes.h"
#include "sales/invoice_columns.h"
#include "security/passwords.h"
#include "stock/ct3_picker_screen.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_fields_screen.h"
#include "trade/trade_lines.h"
#include "trade/trade_window_screen.h"

namespace hal {

using namespace sales;

namespace {

// The keys that open a cell's editor holding them: "+", ",", "-", ".",
// "/" and the digits.
const QString kFigureSeeds = QStringLiteral("+,-./0123456789");

}  // namespace

InvoiceLines::InvoiceLines(TradeWindow& window, TradeFields& fields, Session& session,
                           Prompter& prompter, InvoiceModel& model, Invoice invoice)
    : TradeWindowPart(window, fields, session, prompter),
      model_(model),
      invoice_(std::move(invoice)) {}

void InvoiceLines::setUpColumns(const QString& adCol) {
    EntryGrid* g = window_.grid();
    setControlTag(g, QStringLiteral("NOENTER"));
    const QString format = invoiceFormatString(adCol);
    g->setFormatString(format);
    g->setListsDropDown(true);
    // The additional column's titles are shown as they are spelt, blanks and
    // marks included, not trimmed as the other titles are.
    const QStringList titles = format.split(QLatin1Char('|'));
    for (int c : {col::AddRate, col::AddVal})
        g->model()->setHeaderData(c, Qt::Horizontal, titles.value(c));
    for (int c = 1; c < kInvoiceColumns; ++c) {
        const int kind = invoiceEditKind(c);
        CellEditing e;
        e.kind = kind < 0 ? CellKind::Text : static_cast<CellKind>(kind);
        if (c == col::Code || c == col::Remark) e.kind = CellKind::Text;
        // Every cell but the code and the remark opens on a figure key
        // only: a letter opens it empty, the keys after it go in as typed.
        if (e.kind == CellKind::Text && c != col::Code && c != col::Remark) e.seeds = kFigureSeeds;
        // A product or unit typed into its list and left without Enter is
        // taken as Enter takes it (an unknown unit keeps the list).
        e.commitOnLeave = c == col::Name || c == col::Unit;
        // The text box and the pack and unit lists, left without Enter, give
        // the focus back to the grid; the product and tax-type lists only
        // hide and let it go on.
        e.focusBackOnLeave = c != col::Name && c != col::TaxType;
        g->setColumnEditing(c, e);
        // Laid out again at the load, the layout shows the product name and
        // the additional column whatever the company's customisation said,
        // and leaves the other columns it switched off hidden.
        const bool hidden = invoiceColumnHidden(c, invoice_.docId(), model_.settings);
        if (c == col::Name || c == col::AddRate || c == col::AddVal)
            g->setColumnHidden(c, hidden);
        else
            g->setDesignHidden(c, hidden);
    }
    g->setColumnWidth(col::Name, kit::twips(5000));
    // Enter on the name of a line without a product ends the lines: the
    // focus moves on out of the grid.
    g->enterLeaves = [this](int row, int column) {
        return window_.frame()->isEditing() && column == col::Name && !filled(row + 1);
    };
    // The unit and tax type lists open on the line's own, whatever the key;
    // a line without a tax type finds the list as it was left.
    g->listEntry = [this](int gridRow, int column) -> QString {
        const InvoiceLine none;
        const InvoiceLine& l = gridRow < model_.lineCount() ? model_.line(gridRow + 1) : none;
        if (column == col::Unit) return l.unitId > 0 ? l.unit : QStringLiteral("");
        if (column != col::TaxType) return {};
        if (l.taxTypeId > 0) lastTaxType_ = l.taxType;
        return lastTaxType_;
    };
    // A saved invoice only shown takes no key on its lines, Enter included.
    g->enterIgnored = [this] { return window_.frame()->mode() == DocMode::Showing; };
    nameListEditors(g, col::Name, col::PackMethod, col::Unit, col::TaxType);
    // The line the cursor is on is checked as the grid is left, as when
    // another row is entered: a refused line keeps the focus.
    g->checkRowOnLeaving();
    // A remark taken ends the line: the batch and its dates are reached by
    // the arrows or by Enter on the grid.
    g->setEditorEnterNextLine(col::Remark);
    for (int c = 1; c < kInvoiceColumns; ++c)
        if (invoiceEditKind(c) != 2) g->setEditorName(c, QStringLiteral("txtGrid"));
}

void InvoiceLines::fillLists() {
    EntryGrid* g = window_.grid();
    g->setListItems(col::TaxType,
                    {QStringLiteral("GST"), QStringLiteral("VAT"), QStringLiteral("CST"),
                     QStringLiteral("URD"), QStringLiteral("S.T.")});
    productIds_.clear();
    QStringList products;
    for (const ProductItem& item : productListItems(session_)) {
        products << item.text;
        productIds_.insert(item.text, item.prdId);
    }
    g->setListItems(col::Name, products);
    g->setListItems(col::PackMethod, packingMethods(session_));
    g->setListItems(col::Unit, unitShortNames(session_));
}

bool InvoiceLines::key(int row, int column) {
    if (!window_.frame()->isEditing()) return false;
    LineKeyContext ctx;
    ctx.linked = invoice_.fromLinks();
    ctx.fromChallan = fromChallan();
    ctx.picksCt3 = invoice_.docId() == 165;
    LineKeyAnswer answer = invoiceLineKey(model_, row, column, ctx);
    if (answer.key == LineKey::AskPassword) {
        if (!CheckEditDeletePassword(session_, prompter_)) return false;
        ctx.passwordGiven = true;
        answer = invoiceLineKey(model_, row, column, ctx);
    }
    if (answer.refusal) answer.refusal->showOn(prompter_);
    // The certificate is picked first; the key then opens the cell's editor.
    if (answer.key == LineKey::PickCt3) takeCt3(row);
    if (answer.key != LineKey::Open && answer.key != LineKey::PickCt3) return false;
    model_.footer.edited = FooterBox::None;
    return true;
}

// The CT-3 certificate the line's quantity is removed under, from the
// picker.
void InvoiceLines::takeCt3(int row) {
    const excise::Ct3Pick pick = pickCt3(session_, model_.line(row).prdId, &window_);
    WriteResult told;
    takeLineCt3(session_, model_, row, pick.ct3, pick.stock, pick.prdEntId, QDate::currentDate(),
                told);
    told.show(prompter_);
    window_.refreshLine(row);
}

CommitAnswer InvoiceLines::commit(int row, int column, QString& text) {
    model_.footer.edited = FooterBox::None;
    // Enter on an emptied text editor or list runs the column's rule, but
    // whatever it answers the editor closes and the cursor stays.
    const bool emptied = text.isEmpty();
    bool accepted = true;
    switch (column) {
        case col::Name:
            // A name emptied and left for another control takes its line
            // out; Enter only clears the product, for another to be typed.
            if (text.trimmed().isEmpty() && window_.grid()->committingOnLeave() &&
                row <= model_.lineCount()) {
                remove(row);
                window_.refreshGrid();
                window_.refreshFooter();
                window_.grid()->ensureEmptyLastRow();
                return CommitAnswer::Done;
            }
            accepted = enterProduct(row, text);
            break;
        case col::Packs:
        case col::PackMethod: {
            WriteResult told;
            accepted = column == col::Packs
                           ? enterLinePacks(session_, model_, row, text, lineContext(), told)
                           : enterLinePackMethod(session_, model_, row, text, told);
            told.show(prompter_);
            if (emptied) {
                window_.refreshLine(row);
                window_.refreshFooter();
                return CommitAnswer::Stay;
            }
            break;
        }
        case col::Unit: {
            const WriteResult st =
                takeLineCell(session_, kInvoiceProducts, column, model_.line(row), text);
            st.show(prompter_);
            accepted = st.ok;
            if (accepted && emptied) {
                window_.refreshLine(row);
                return CommitAnswer::Stay;
            }
            break;
        }
        case col::TaxType:
            takeLineTaxType(model_.line(row), text,
                            {{QStringLiteral("GST"), 4},
                             {QStringLiteral("VAT"), 1},
                             {QStringLiteral("CST"), 2},
                             {QStringLiteral("URD"), 11},
                             {QStringLiteral("S.T."), 9}});
            break;
        case col::Code: {
            switch (shownRead(prompter_, [&](WriteResult& told) {
                return EnterProductCode(session_, model_, row, text, lineContext(), told);
            })) {
                case CodeEntry::Refused:
                    // A code refused for want of a customer or of an order
                    // has already put its product on the line: the row shows
                    // what the line now holds, never the product it had.
                    if (row <= model_.lineCount()) window_.refreshLine(row);
                    return CommitAnswer::Refuse;
                case CodeEntry::Filled:
                    f_.txtDutyRate->setText(FormatAmount(model_.footer.dutyRate, 2));
                    break;
                default:  // lines removed or another line counted
                    window_.refreshGrid();
                    window_.refreshFooter();
                    window_.grid()->ensureEmptyLastRow();
                    return emptied ? CommitAnswer::Stay : CommitAnswer::Done;
            }
            break;
        }
        case col::CT3: {
            // A sales invoice takes its reference only from the picker: a
            // typed one gives way to the reference the line holds, an empty
            // one clears it. The other invoices but the proforma take none.
            // An emptied editor closes where it is, whatever the rule says.
            if (invoice_.docId() == 165) {
                InvoiceLine& l = model_.line(row);
                if (text.trimmed().isEmpty()) l.ct3.clear();
                if (text.isEmpty()) {
                    window_.refreshLine(row);
                    return CommitAnswer::Stay;
                }
                text = l.ct3;
                return CommitAnswer::Write;
            }
            // A proforma invoice takes a reference once per product.
            if (invoice_.docId() != 221)
                return text.isEmpty() ? CommitAnswer::Stay : CommitAnswer::Refuse;
            // An empty reference is no reference: it is never "already used".
            const QString other =
                text.trimmed().isEmpty() ? QString() : shownRead(prompter_, [&](WriteResult& told) {
                    return proformaWithCt3(session_, text.trimmed(), window_.lngTrnId, told);
                });
            if (const auto refusal = takeProformaCt3(model_, row, text, other)) {
                refusal->showOn(prompter_);
                return emptied ? CommitAnswer::Stay : CommitAnswer::Refuse;
            }
            if (emptied) {
                window_.refreshLine(row);
                return CommitAnswer::Stay;
            }
            break;
        }
        case col::Qty: {
            if (text.isEmpty()) return CommitAnswer::Stay;
            QuantityContext ctx = quantityContext();
            ctx.headerQty = f_.TxtTQty->text();
            WriteResult told;
            accepted = EnterLineQty(model_, row, text, ctx, prompter_, told);
            told.show(prompter_);
            break;
        }
        default: {
            // An emptied editor still runs the column's rule where it takes
            // an empty text (a discount becomes 0.00, a remark goes).
            if (emptied && !sales::takesEmptyText(column)) return CommitAnswer::Stay;
            WriteResult told;
            accepted = CommitLineCell(model_, row, column, text, told);
            told.show(prompter_);
            if (emptied) {
                window_.refreshLine(row);
                window_.refreshFooter();
                return CommitAnswer::Stay;
            }
        }
    }
    if (!accepted) return CommitAnswer::Refuse;
    window_.refreshLine(row);
    window_.refreshFooter();
    window_.grid()->ensureEmptyLastRow();
    return CommitAnswer::Done;
}

bool InvoiceLines::enterProduct(int row, const QString& text) {
    InvoiceLine& l = model_.line(row);
    if (text.trimmed().isEmpty()) {
        l.prdId = 0;
        l.name.clear();
        l.code.clear();
        return true;
    }
    long long prdId = productIds_.value(text, 0);
    if (prdId == 0)
        prdId = OfferProductFromEntry(
            session_, text, [this] { return ChooseProductSubGroup(session_, &window_); },
            prompter_);
    if (prdId <= 0) return false;
    // Only Enter asks for the customer first: a list left for another
    // control fills its line whatever the header holds.
    if (!window_.grid()->committingOnLeave() && f_.TxtParty->property("tag").toLongLong() <= 0) {
        prompter_.message(kSelectCustomerMessage, QStringLiteral("Controlling message"),
                          MsgIcon::Exclamation);
        return false;
    }
    const LineContext ctx = lineContext();
    WriteResult orderRead;
    const bool inOrders = salesOrderAllows(session_, model_.settings, ctx, prdId, orderRead);
    orderRead.show(prompter_);
    if (!inOrders) {
        prompter_.message(kNotInSalesOrderMessage, QStringLiteral("Controlling message"),
                          MsgIcon::Critical);
        return false;
    }
    // The list shows the code before the name when the company asks so; the
    // line keeps the product's own name then.
    const QString name = session_.intPrdDispCode == 1 && productIds_.contains(text)
                             ? text.section(QStringLiteral(" - "), 1)
                             : text;
    WriteResult told;
    fillLineWithProduct(session_, model_, row, prdId, name, ctx, told);
    told.show(prompter_);
    f_.txtDutyRate->setText(FormatAmount(model_.footer.dutyRate, 2));
    if (!productIds_.contains(text)) invoice_.listsFilled();
    return true;
}

LineContext InvoiceLines::lineContext() const {
    LineContext ctx;
    ctx.invoiceDate = f_.DTPDate->date();
    ctx.partyId = f_.TxtParty->property("tag").toLongLong();
    ctx.companyState = session_.strCompStateCode;
    ctx.partyState = shownRead(
        prompter_, [&](WriteResult& told) { return partyStateCode(session_, ctx.partyId, told); });
    return ctx;
}

QuantityContext InvoiceLines::quantityContext() const {
    QuantityContext ctx;
    ctx.fromLinks = invoice_.fromLinks();
    ctx.fromChallan = fromChallan();
    ctx.stockFor = [this](long long prdId) {
        return shownRead(prompter_, [&](WriteResult& told) {
            return stockLeftForInvoice(session_, f_.DTPDate->date(), prdId, window_.lngTrnId, told);
        });
    };
    return ctx;
}

bool InvoiceLines::fromChallan() const {
    return f_.TxtDcNo->property("tag").toLongLong() > 0;
}

bool InvoiceLines::valid(int row) {
    WriteResult told;
    const bool passed = CheckGridRow(model_, row, quantityContext(), prompter_, told);
    told.show(prompter_);
    return passed;
}

bool InvoiceLines::filled(int row) const {
    return row <= model_.lineCount() && model_.line(row).prdId != 0;
}

bool InvoiceLines::deletable(int row, int column) const {
    return (column == col::Code || column == col::Name) && row <= model_.lineCount() &&
           model_.line(row).prdId > 0;
}

void InvoiceLines::remove(int row) {
    RemoveLine(model_, row).show(prompter_);
}

}  // namespace hal
