#include "purchase/purchase_lines_screen.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "masters/product_search_screen.h"
#include "platform/control_kit.h"
#include "platform/document_frame.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_entry.h"
#include "security/passwords.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_fields_screen.h"
#include "trade/trade_lines.h"
#include "trade/trade_window_screen.h"

namespace hal {

using namespace purchase;

namespace {

const QList<QPair<QString, int>>& billTaxTypes() {
    static const QList<QPair<QString, int>> types = {{QStringLiteral("VAT"), 1},
                                                     {QStringLiteral("CST"), 2},
                                                     {QStringLiteral("RST"), 4},
                                                     {QStringLiteral("URD"), 11},
                                                     {QStringLiteral("S.T."), 9}};
    return types;
}

}  // namespace

PurchaseLines::PurchaseLines(TradeWindow& window, TradeFields& fields, Session& session,
                             Prompter& prompter, PurchaseModel& model,
                             const PurchaseSettings& settings, std::function<Bill()> bill)
    : TradeWindowPart(window, fields, session, prompter),
      model_(model),
      settings_(settings),
      bill_(std::move(bill)) {}

void PurchaseLines::setUpColumns() {
    EntryGrid* g = window_.grid();
    setControlTag(g, QStringLiteral("NOENTER"));
    // One column more than the titles name: the last has none.
    g->setFormatString(purchaseFormatString() + QStringLiteral("|"));
    g->setListsDropDown(true);
    for (int c = 1; c < kPurchaseColumns; ++c) {
        const int kind = purchaseEditKind(c);
        CellEditing e;
        e.kind = static_cast<CellKind>(kind);
        // A product, unit, packing, tax type or excise/ST entry left with Tab
        // or a click is checked and taken as with Enter.
        e.commitOnLeave = c == pcol::Name || c == pcol::Unit || c == pcol::PackMethod ||
                          c == pcol::TaxType || c == pcol::ExciseSt;
        // Left without Enter, the text box and the product, unit and packing
        // lists give the focus back to the grid; the tax-type and
        // excise/ST lists let it go on.
        e.focusBackOnLeave = c != pcol::TaxType && c != pcol::ExciseSt;
        g->setColumnEditing(c, e);
        g->setEditorName(c, kind == 2 ? QString() : QStringLiteral("txtGrid"));
        if (c >= pcol::FirstHidden) g->setColumnHidden(c, true);
    }
    nameListEditors(g, pcol::Name, pcol::PackMethod, pcol::Unit, pcol::TaxType);
    g->listEntry = [this](int gridRow, int column) { return listOpensOn(gridRow + 1, column); };
    // Enter on the name of a line without a product ends the lines: the
    // focus goes on to the control Tab would take it to.
    g->enterLeaves = [this](int row, int column) {
        return window_.frame()->isEditing() && column == pcol::Name && !filled(row + 1);
    };
    g->setEditorName(pcol::ExciseSt, QStringLiteral("CmbStExc"));
    g->setColumnWidth(pcol::DiscVal, kit::twips(1200));
    g->setColumnWidth(pcol::Duty, kit::twips(1200));
}

void PurchaseLines::fillLists() {
    EntryGrid* g = window_.grid();
    fillProducts();
    g->setListItems(pcol::PackMethod, packingMethods(session_));
    g->setListItems(pcol::Unit, unitShortNames(session_));
    QStringList taxTypes;
    for (const auto& type : billTaxTypes()) taxTypes << type.first;
    g->setListItems(pcol::TaxType, taxTypes);
    g->setListItems(pcol::ExciseSt, {QStringLiteral("Excise"), QStringLiteral("ST")});
}

void PurchaseLines::fillProducts() {
    productIds_.clear();
    QStringList names;
    QSqlQuery q(session_.cnMst);
    q.prepare(QStringLiteral("Select PrdName, PrdId from PrdMst where NewId = ? order by PrdName"));
    q.addBindValue(session_.intSelNewId);
    if (!q.exec()) {
        ShowLabelledError(prompter_, QStringLiteral("(Populating products) "), kTitleInformation,
                          MsgIcon::Information, 0, q.lastError().text(), kAppTitle);
        return;
    }
    while (q.next()) {
        names << q.value(0).toString();
        if (!productIds_.contains(names.last()))
            productIds_.insert(names.last(), q.value(1).toLongLong());
    }
    window_.grid()->setListItems(pcol::Name, names);
}

// The unit, tax-type and excise/ST lists open on what the line holds, not
// on the key that opened them: the unit on the line's unit (the blank entry
// for none), the tax type on the line's type (a type the list lacks keeps
// the entry shown last), the excise/ST list as it was left.
QString PurchaseLines::listOpensOn(int row, int column) {
    const PurchaseLine empty;
    const PurchaseLine& l = row <= model_.lineCount() ? model_.line(row) : empty;
    switch (column) {
        case pcol::Unit:
            return l.unitId > 0 ? l.unit : QStringLiteral("");
        case pcol::TaxType:
            for (const auto& [name, id] : billTaxTypes())
                if (id == l.taxTypeId) lastTaxType_ = name;
            return lastTaxType_;
        case pcol::ExciseSt:
            return lastExciseSt_;
        default:
            return {};
    }
}

FillContext PurchaseLines::fillContext() const {
    return {f_.DTPDate->date(), f_.TxtParty->property("tag").toLongLong()};
}

KeyContext PurchaseLines::keyContext() const {
    const Bill bill = bill_();
    KeyContext ctx;
    ctx.intLinkEntryMode = settings_.intLinkEntryMode;
    ctx.madeFromLink = bill.madeFromLink;
    ctx.entering = window_.frame()->isEditing();
    ctx.blnLinked = bill.linked;
    ctx.hasGrnRef = f_.TxtGRNNo->property("tag").toLongLong() > 0;
    return ctx;
}

bool PurchaseLines::takesEnter() {
    return shownRead(prompter_,
                     [&](WriteResult& told) { return BillTakesKeys(keyContext(), told); });
}

bool PurchaseLines::key(int row, int column) {
    KeyContext ctx = keyContext();
    const auto check = [&] {
        return shownRead(prompter_, [&](WriteResult& told) {
            return CheckLineKey(model_, row, column, ctx, told);
        });
    };
    KeyAnswer answer = check();
    if (answer == KeyAnswer::AskPassword) {
        if (!CheckEditDeletePassword(session_, prompter_)) return false;
        ctx.passwordGiven = true;
        answer = check();
    }
    if (answer != KeyAnswer::Open) return false;
    if (column >= pcol::BF && column <= pcol::ReelNo && row <= model_.lineCount()) {
        WriteResult read;
        const auto doc = reelIssuedIn(session_, model_.line(row).prdEntId, read);
        read.show(prompter_);
        if (doc) {
            prompter_.message(reelIssuedMessage(*doc), kAppTitle);
            return false;
        }
    }
    model_.footer.edited = FooterBox::None;
    return true;
}

CommitAnswer PurchaseLines::commit(int row, int column, QString& text) {
    model_.footer.edited = FooterBox::None;
    bool accepted = true;
    switch (column) {
        case pcol::Code: {
            const WriteResult st = ValidCol_1(session_, model_, row, text, fillContext());
            st.show(prompter_);
            accepted = st.ok;
            break;
        }
        case pcol::Name:
            if (window_.grid()->committingOnLeave()) return leaveProduct(row, text);
            accepted = enterProduct(row, text);
            break;
        case pcol::Hsn: {
            WriteResult told;
            accepted = StoreHSNCode(session_, model_, row, text, prompter_, told);
            told.show(prompter_);
            break;
        }
        case pcol::Unit:
        case pcol::PackMethod: {
            const WriteResult st =
                takeLineCell(session_, kPurchaseProducts, column, model_.line(row), text);
            st.show(prompter_);
            accepted = st.ok;
            break;
        }
        case pcol::TaxType:
            enterTaxType(row, text);
            break;
        case pcol::ExciseSt:
            takeExciseSt(row, text);
            break;
        default: {
            QtyContext ctx;
            ctx.madeFromLink = bill_().madeFromLink;
            ctx.headerQty = f_.txtTQty->text();
            WriteResult st;
            accepted = KVGridColValid(model_, row, column, text, ctx, st);
            st.show(prompter_);
        }
    }
    if (!accepted) {
        // A refused list entry keeps its list open; a value the text box's
        // column refuses leaves the cell as it was, the cursor going on to
        // the next column.
        if (text.isEmpty() || purchaseEditKind(column) != 2) {
            window_.refreshGrid();
            return CommitAnswer::Done;
        }
        return CommitAnswer::Refuse;
    }
    window_.refreshGrid();
    window_.refreshFooter();
    if (column == pcol::Remark) {
        window_.grid()->placeCursor(row - 1, pcol::Code);
        return CommitAnswer::Stay;
    }
    return CommitAnswer::Done;
}

bool PurchaseLines::enterProduct(int row, const QString& text) {
    bool added = false;
    const long long known = productIds_.value(text, 0);
    bool ok;
    if (known > 0) {
        WriteResult told;
        fillLineFromProduct(session_, model_, row, known, text, false, fillContext(), told);
        told.show(prompter_);
        ok = true;
    } else {
        WriteResult told;
        ok = enterProductName(
            session_, model_, row, text,
            [this] { return ChooseProductSubGroup(session_, &window_); }, fillContext(), prompter_,
            told, &added);
        told.show(prompter_);
    }
    if (added) fillProducts();
    return ok;
}

// The product list left for another control: an emptied name takes its
// line out (the entry row is only emptied), and an unknown name refused for
// the master leaves the line as it was and closes the list; either way the
// cursor stays on the name column.
CommitAnswer PurchaseLines::leaveProduct(int row, const QString& text) {
    if (text.trimmed().isEmpty() && row <= model_.lineCount())
        remove(row);
    else
        enterProduct(row, text);
    window_.refreshGrid();
    window_.refreshFooter();
    window_.grid()->ensureEmptyLastRow();
    // The cursor stays on the name, of the line that now stands there.
    window_.grid()->placeCursor(row - 1, pcol::Name);
    return CommitAnswer::Done;
}

// The excise/ST cell takes one of its list's entries, whatever the case
// typed, or nothing: a text of neither would be stored as service tax.
void PurchaseLines::takeExciseSt(int row, const QString& text) {
    QString entry;
    for (const QString& e : {QStringLiteral("Excise"), QStringLiteral("ST")})
        if (text.trimmed().compare(e, Qt::CaseInsensitive) == 0) entry = e;
    model_.line(row).exciseSt = entry;
    if (!entry.isEmpty()) lastExciseSt_ = entry;
}

bool PurchaseLines::valid(int row) {
    const WriteResult st = KVGridRowValid(model_, row);
    st.show(prompter_);
    return st.ok;
}

bool PurchaseLines::filled(int row) const {
    return row <= model_.lineCount() && model_.line(row).hasProduct();
}

void PurchaseLines::enterTaxType(int row, const QString& text) {
    PurchaseLine& l = model_.line(row);
    // The entry the text names, whatever its case.
    QString entry;
    QHash<QString, int> types;
    for (const auto& [name, id] : billTaxTypes()) {
        types.insert(name, id);
        if (text.trimmed().compare(name, Qt::CaseInsensitive) == 0) entry = name;
    }
    takeLineTaxType(l, entry, types);
    if (!entry.isEmpty()) lastTaxType_ = entry;
    if (settings_.intTaxFromMaster == 1 && text.trimmed().toUpper() == QLatin1String("VAT")) {
        // The row's own product, not the one chosen last on the screen.
        l.cgstRate = roundHalfAway(shownRead(prompter_,
                                             [&](WriteResult& told) {
                                                 return cgstRateFromMaster(
                                                     session_, l.prdId, f_.DTPDate->date(), told);
                                             }),
                                   2);
        model_.CalPrdVal(row, pcol::CgstRate);
    }
}

bool PurchaseLines::deletable(int row, int column) const {
    return (column == pcol::Code || column == pcol::Name) && filled(row);
}

}  // namespace hal
