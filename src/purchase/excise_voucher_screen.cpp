/*
 * Runs the purchase voucher window: it places the header and footer boxes, passes grid entries to
 * the model, and sends the typed voucher to the save, load, delete and order functions. The model
 * holds the lines and calls back to have the footer worked out and shown. Ids behind the party,
 * manufacturer and order boxes sit in each box's "tag" property, and an empty tag reads as 0,
 * meaning none. The model does not follow the header boxes by itself, so headerToModel must run
 * before anything that prices a line. Grid rows count from 0 and model rows from 1.
 */
#include "purchase/excise_voucher_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "accounts/account_master.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "masters/product_from_entry.h"
#include "masters/product_search_screen.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/product_rates.h"
#include "purchase/purchase_lookups.h"
#include "security/passwords.h"
#include "store/docstore.h"
#include "trade/document_controller_screen.h"
#include "trade/excise_grid_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_kind.h"

namespace hal {

using namespace purchase;
using trade::AccountRole;

namespace {

const QString kVoucherCaption = QStringLiteral("Purchase voucher");
const QString kManufacturerCaption = QStringLiteral("Manufr");
const QString kSupplierCaption = QStringLiteral("Supplier");

}  // namespace

// The model gets its session and amount decimals before build puts the window together. The Save
// and Print button is looked up only afterwards, when the frame has its buttons.
FrmPurchase::FrmPurchase(Session& session, QWidget* parent)
    : ExciseTradeWindow(session, QStringLiteral("FrmPurchase"), kVoucherCaption, parent),
      model_(std::make_unique<ExciseVoucherModel>()) {
    QList<DocCommandButton> commands = DocumentFrame::defaultCommands();
    for (DocCommandButton& c : commands)
        if (c.command == DocCommand::Close) c.name = QStringLiteral("CmdClose");
    model_->session = &session_;
    WriteResult read;
    model_->intAmtDecimals = voucherAmountDecimals(session_, read);
    // A failed read of the decimals is reported, but the window still opens.
    read.show(prompter_);
    build(commands, 11385, 7140);
    frame_->button(DocCommand::SaveAndPrint)->setVisible(false);
}

FrmPurchase::~FrmPurchase() = default;

// placeHeader creates the boxes and fills the member pointers, so whatever uses a box has to come
// after it. The numbers in an entry are its grid row and column, with a column span after the
// captions where a box is wider than one column.
void FrmPurchase::buildHeader() {
    using kit::FieldKind;
    placeHeader(
        "Doc Prefix",
        {
            {FieldKind::Text, "TxtParty", &TxtParty, 1, 1, kSupplierCaption, "lblSupplier"},
            {FieldKind::EditList, "CmbParty", &CmbParty, 1, 2, {}, {}, 4},
            {FieldKind::Text, "TxtOrderNo", &TxtOrderNo, 1, 7, "Order No", "lblOrderNo"},
            {FieldKind::Date, "DTPOrderDate", &DTPOrderDate, 1, 9, "Order Date", "lblOrderDate"},
            {FieldKind::Text, "txtMfrCode", &txtMfrCode, 2, 1, kManufacturerCaption, "lblMfr"},
            {FieldKind::EditList, "cmbMfr", &cmbMfr, 2, 2, {}, {}, 4},
            kit::FieldPlace{FieldKind::Text, "TxtBillNo", &TxtBillNo, 2, 7, "Party's Bill No",
                            "lblBillNo"}
                .limitedTo(20),
            {FieldKind::Date, "DTPBillDate", &DTPBillDate, 2, 9, "Bill Date", "lblBillDate"},
            // The tax type's list runs on under the number and the narration
            // starts under the date: the list's width in a column of its own
            // would widen the voucher past its 11385 twips.
            {FieldKind::List, "CmbSalesTaxType", &CmbSalesTaxType, 3, 1, "Sales Tax Type",
             "lblSalesTaxType(0)", 3},
            {FieldKind::Text, "txtRmk", &txtRmk, 3, 5, "Narration", "lblNarration(1)", 5},
        });
    // Columns a little closer than the style's; the code, number and
    // order and bill number boxes share what the captions and dates leave.
    frame_->headerLayout()->setHorizontalSpacing(3);
    // The widths are given in twips like the window's own size and converted for the layout.
    for (const auto& [column, width] : {std::pair{1, 825}, {3, 825}, {7, 975}})
        frame_->headerLayout()->setColumnMinimumWidth(column, kit::twips(width));
    lblSupplier = findChild<QLabel*>(QStringLiteral("lblSupplier"));
    lblMfr = findChild<QLabel*>(QStringLiteral("lblMfr"));
    // The manufacturer's code only shows the account its name chose.
    DocumentFrame::keepLocked(txtMfrCode);

    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtDueDays, TxtParty, TxtOrderNo})
        box->installEventFilter(this);
    kit::filterTyping(CmbParty, this);
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtDueDays, TxtParty, TxtBillNo, txtRmk})
        selectAllOnFocus(box);
    for (QComboBox* c : {CmbParty, cmbMfr, CmbSalesTaxType}) dropDownOnFocus(c);

    connectDocumentDates(this, session_, prompter_, DTPDate, TxtDueDays, DTPDueDate);
    selectAllOnFocus(TxtOrderNo);
    // The signal comes on Enter as well as when the box loses the focus.
    connect(TxtOrderNo, &QLineEdit::editingFinished, this, [this] { orderLeft(); });

    // Pairs each code box with its name list, so that a chosen name sets the account in the code
    // box's tag. The supplier has a follow-up because its kind decides which boxes show; the
    // manufacturer needs none.
    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    partyFields_->addAccount(TxtParty, CmbParty, AccountRole::ExciseParty,
                             [this](const AccountLeft& r) {
                                 // Only a name taken reads the party's excise kind.
                                 if (r.byName && r.outcome == AccountLeft::Outcome::Taken)
                                     partyTaken(r.found);
                             });
    partyFields_->addAccount(txtMfrCode, cmbMfr, AccountRole::ExciseMaker);
    // A Yes to adding lasts until a party or manufacturer name finds its
    // account, an emptied name or a No between them notwithstanding.
    partyFields_->refusalEndsAdding = false;
    buildController();
}

// Starts from the settings shared by trade documents and replaces what differs for a purchase
// voucher. The document kind is passed as a function, so it is read when needed and not fixed at
// this moment.
void FrmPurchase::buildController() {
    DocumentKind k = tradeDocumentKind(session_, prompter_, [this] { return LocalDocId; });
    k.caption = kVoucherCaption;
    k.addQuestion = kVoucherAddQuestion;
    // Editing hangs on the password alone; neither the voucher's id nor the controller's result is
    // used.
    k.mayEdit = [this](long long, WriteResult&) {
        return CheckEditDeletePassword(session_, prompter_);
    };
    k.mayDelete = [this](long long spId, WriteResult&) {
        // The number boxes show the voucher as stored.
        if (auto stored = docStoreOf(session_).loadDocument(spId)) {
            TxtDocPrefix->setText(stored->header.docPref);
            TxtDocNo->setText(QString::number(stored->header.docNo));
        }
        // The sales check must refuse before anything is erased, as DelData does not repeat it.
        const WriteResult st = DelValid(session_, spId);
        st.show(prompter_);
        return st.ok;
    };
    // The report is shown here and the controller only learns yes or no. Its own result parameter
    // is left unused, so the message is not passed on a second time.
    k.erase = [this](long long spId, WriteResult&) {
        const WriteResult st = DelData(session_, spId);
        st.show(prompter_);
        return st.ok;
    };
    k.deleteQuestion = kVoucherDeleteQuestion;
    k.deleteTitle = QStringLiteral("Confirmation Message");
    // Enter pressed without thought at the question keeps the voucher.
    k.deleteDefaultsToNo = true;
    makeController(std::move(k), [this] {
        // Back to the voucher on screen, or to nothing.
        showStoredDocNumber(session_, prompter_, lngTrnId, TxtDocPrefix, TxtDocNo);
    });
}

// Sets the grid up with its titles, the product id as key column, and pick lists for product, unit
// and tax type. The tax type column also gets the callback below to say which entry its list opens
// on.
void FrmPurchase::SetProp() {
    // One column more than the titles name: the tax type's code has none.
    setUpLines({voucherLayoutString() + QStringLiteral("|"),
                voucherColKind,
                xcol::PrdId,
                {xcol::Name, xcol::Unit},
                {{xcol::Name, "cmbPrd"}, {xcol::Unit, "CmbUnits"}, {xcol::TaxType, "cmbPrdTax"}},
                {xcol::TaxType}});
    // The tax type's list opens on the line's own type whatever the key;
    // on a line of no known type it keeps the entry chosen last.
    grid()->listEntry = [this](int gridRow, int column) -> QString {
        if (column != xcol::TaxType) return {};
        const QList<LineTaxType>& types = lineTaxTypes();
        // The line stores the type's code, while lastTaxType_ is a position in lineTaxTypes(). If
        // the line's code belongs to the third type, lastTaxType_ becomes 2. When no type matches,
        // the loop leaves it alone.
        const int code = int(model_->valueAt(gridRow + 1, xcol::TaxCode));
        for (int i = 0; i < types.size(); ++i)
            if (types[i].code == code) lastTaxType_ = i;
        // A value of -1 means no type has been chosen since the window was cleared, and the list
        // then opens on nothing.
        return lastTaxType_ >= 0 ? types[lastTaxType_].name : QStringLiteral("");
    };
}

// Loads the lists for tax types, parties, manufacturers, products and units. The product and unit
// lists hold names only; the ids are looked up when a name is entered. A query that fails leaves
// its list empty.
void FrmPurchase::PopCombo() {
    fillTaxLists(xcol::TaxType, {CmbParty, cmbMfr});

    QStringList names;
    QSqlQuery q(session_.cnMst);
    // Has to be set before the query runs. The rows are read once from first to last, so the
    // driver need not keep them for going back.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("Select PrdName from PrdMst where NewId = ? order by PrdName"));
    q.addBindValue(session_.intSelNewId);
    if (q.exec())
        while (q.next()) names << q.value(0).toString();
    grid()->setListItems(xcol::Name, names);
    QStringList units;
    // Reuses the query object, which drops the product rows; they are already copied into names.
    if (q.exec(QStringLiteral("Select UnitSName from UnitMst order by UnitSName")))
        while (q.next()) units << q.value(0).toString();
    grid()->setListItems(xcol::Unit, units);
}

// Resets what this window adds to the shared fields. Tags left behind would give the next voucher
// the manufacturer and order of the last one, since headerFromScreen reads them and not the
// visible text.
void FrmPurchase::clearOwn() {
    txtMfrCode->setProperty("tag", QString());
    TxtOrderNo->setProperty("tag", QString());
    ids_ = DocumentIds{};
    lastTaxType_ = -1;
}

// True means the command was dealt with here; for anything but New and Edit the answer is false.
bool FrmPurchase::onCommand(DocCommand command) {
    if (command == DocCommand::New) {
        doc_->newDocument();
        blnNewDocument = true;
        return true;
    }
    if (command == DocCommand::Edit) {
        // Header and footer only: the lines stay as saved.
        editDocument();
        return true;
    }
    return false;
}

// A party of type 1 is itself the manufacturer: the separate manufacturer boxes are hidden and the
// supplier caption changes to the manufacturer's. Any other type brings them back, so the call
// also undoes what an earlier party set.
void FrmPurchase::partyTaken(long long actId, bool toOrder) {
    model_->intPartyMType =
        shownRead(prompter_, [&](WriteResult& told) { return partyMType(session_, actId, told); });
    const bool maker = model_->intPartyMType == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{lblMfr, txtMfrCode, cmbMfr})
        w->setVisible(!maker);
    lblSupplier->setText(maker ? kManufacturerCaption : kSupplierCaption);
    // orderLeft passes false for toOrder, as it runs on leaving the order box and must not send
    // the focus back there.
    if (maker && toOrder) TxtOrderNo->setFocus();
}

// Copies the header values that rate lookups and register texts need. commitCell and orderLeft
// call it just before using the model, so a date or party changed in between is taken into
// account.
void FrmPurchase::headerToModel() {
    model_->date = DTPDate->date();
    model_->partyId = TxtParty->property("tag").toLongLong();
    model_->prefix = TxtDocPrefix->text();
    model_->number = TxtDocNo->text();
}

// --- the grid

bool FrmPurchase::lineValid(int row) {
    const WriteResult st = model_->rowValid(row);
    st.show(prompter_);
    return st.ok;
}

bool FrmPurchase::gridKey(int gridRow, int column) {
    // Lines can be typed only in a new voucher. In an edited one SaveVoucher writes the stored
    // lines again, so a change made in the grid would be lost.
    if (!frame_->isEditing() || doc_->mode() != DocMode::New) return false;
    WriteResult told;
    const bool allowed = model_->keyAllowed(gridRow + 1, column, told);
    told.show(prompter_);
    return allowed;
}

// Sends the text to the routine for its column and tells the grid what to do next: Refuse leaves
// the cell as typed, Stay accepts it but keeps the cursor there, and Done moves on.
CommitAnswer FrmPurchase::commitCell(int gridRow, int column, QString& text) {
    const int row = gridRow + 1;
    // Must come first, since entering a product looks up its rate by the model's date and party.
    headerToModel();
    bool accepted = true;
    CommitAnswer answer = CommitAnswer::Done;
    if (column == xcol::Name) {
        answer = enterProduct(row, text);
        accepted = answer != CommitAnswer::Refuse;
    } else if (column == xcol::Unit) {
        accepted = enterUnit(row, text);
        // enterUnit accepts an emptied unit, so staying in the cell has to be decided here.
        if (text.trimmed().isEmpty()) answer = CommitAnswer::Stay;
    } else if (column == xcol::TaxType) {
        // Both the window and the model take the type's position in the list, not its code.
        // Remembering it makes the list open on the same type for a line that has none yet.
        lastTaxType_ = lineTaxTypeIndex(text);
        model_->chooseTaxType(row, lastTaxType_);
    } else {
        WriteResult told;
        if (text.isEmpty()) {
            // The answer of commit is ignored on purpose: an emptied cell is never refused, and
            // the cursor just stays in it.
            model_->commit(row, column, text, told);
            answer = CommitAnswer::Stay;
        } else {
            accepted = model_->commit(row, column, text, told);
        }
        told.show(prompter_);
    }
    // Returns before the refresh, which would replace the refused text with the model's value.
    if (!accepted) return CommitAnswer::Refuse;
    refreshGrid();
    // Placed after the refresh, so that redrawing the rows cannot shift the cursor again.
    if (answer == CommitAnswer::Stay) grid()->placeCursor(gridRow, column);
    return answer;
}

// Turns a product name into an id and fills the line with its code and purchase rate. An empty
// name clears the product instead.
CommitAnswer FrmPurchase::enterProduct(int row, const QString& text) {
    if (text.trimmed().isEmpty()) {
        // Enter empties the line's product where it stands; leaving the
        // picker for another control takes an emptied line out, unless it
        // is the entry row.
        model_->clearProduct(row, !grid()->committingOnLeave());
        return CommitAnswer::Stay;
    }
    const long long prdId = offeredProduct(text);
    // A text that matches no offered product is refused, and the line keeps the product it had.
    if (prdId <= 0) return CommitAnswer::Refuse;
    // The name is cut to 200 characters. The rate is the one for the voucher's date and party at
    // this moment; changing either later does not run this lookup again.
    model_->chooseProduct(
        row, prdId, text.left(200), productCode(prdId),
        GetProductRate(session_, model_->date, prdId, model_->partyId, kRatePurchase));
    return CommitAnswer::Done;
}

// Answers false only for a name that is no known unit; an empty text clears the unit and is
// accepted.
bool FrmPurchase::enterUnit(int row, const QString& text) {
    if (text.trimmed().isEmpty()) {
        model_->clearUnit(row);
        return true;
    }
    const long long id = unitNamed(text, TypedBreak::Lf);
    if (id <= 0) return false;
    model_->chooseUnit(row, text, id);
    // The unit completes the line, so this is where a new entry row may be opened below it. It
    // goes by the unit id, which chooseUnit has just been given.
    model_->appendRowAfterFilled(xcol::UnitId);
    return true;
}

// --- the footer

void FrmPurchase::buildFooter() {
    using kit::FieldKind;
    // The text boxes have no member pointers and come back by name in placed, from which
    // connectFooterBoxes ties them to the footer fields. The figures are kept in members because
    // showFooter writes to one of them directly.
    const QHash<QString, QWidget*> placed = kit::placeFields(
        frame_->footerArea(), frame_->footerLayout(),
        {
            {FieldKind::Text, "TxtDiscRate", {}, 0, 1, "Discount 1", "lblDisc1"},
            {FieldKind::Text, "TxtDiscVal", {}, 0, 2},
            {FieldKind::Text, "TxtSTaxRate", {}, 0, 4, "VAT", "lblVat"},
            {FieldKind::Text, "TxtSTaxVal", {}, 0, 5},
            {FieldKind::Text, "TxtLORate", {}, 1, 1, "Discount 2", "lblDisc2"},
            {FieldKind::Text, "TxtLOVal", {}, 1, 2},
            {FieldKind::Text, "txtSurRate", {}, 1, 4, "SurCharge", "lblSur"},
            {FieldKind::Text, "txtSurVal", {}, 1, 5},
            {FieldKind::Figure, "LblExAmt", &LblExAmt, 2, 1, "Total Excise amount",
             "lblTotExAmt(5)"},
            {FieldKind::Text, "txtTOTRate", {}, 2, 4, "TOT", "lblTOT"},
            {FieldKind::Text, "txtTOTVal", {}, 2, 5},
            {FieldKind::Figure, "LblGross", &LblGross, 3, 1, "Gross", "lblGrossCaption"},
            {FieldKind::Figure, "lblSubTot2", &lblSubTot2, 3, 2},
            {FieldKind::Figure, "LblNet", &LblNet, 3, 4, "Net", "lblNetCaption"},
        });
    connectFooterBoxes(placed, voucherFooterFields());
    // The model calls this when its lines change, which keeps the footer in step without the model
    // knowing the window. The window owns the model, so the captured pointer stays valid as long
    // as the callback can run.
    model_->calcFooter = [this] {
        footer_.calc(*model_, model_->intFooterField);
        showFooter();
    };
}

void FrmPurchase::showFooter(const QLineEdit* keep) {
    showFooterFigures(keep, footer_.gross, footer_.exAmt, footer_.net);
    // Set apart from the rest, as the shared routine takes just the gross, excise and net.
    lblSubTot2->setText(footer_.subTotal);
}

bool FrmPurchase::footerChanged(int field) {
    // While a box is being changed, that box itself is passed as the current field; on leaving it,
    // footerLeftAt passes the field the model remembers.
    return footer_.changed(*model_, field, field);
}

void FrmPurchase::footerLeftAt(int field) {
    footer_.left(*model_, field, model_->intFooterField);
}

// --- save, show and the order

VoucherHeader FrmPurchase::headerFromScreen() const {
    // Gathers the typed values with the ids from the tags. A tag that is empty gives 0, so a
    // voucher without an order or manufacturer needs no special case.
    VoucherHeader h;
    readTypedHeader(h);
    h.mfrId = txtMfrCode->property("tag").toLongLong();
    h.orderId = TxtOrderNo->property("tag").toLongLong();
    h.orderNo = TxtOrderNo->text();
    h.orderDate = DTPOrderDate->date();
    h.billNo = TxtBillNo->text();
    h.billDate = DTPBillDate->date();
    // With nothing chosen in the list, the voucher counts as type 1, the same default
    // VoucherHeader has.
    h.sTaxType = CmbSalesTaxType->currentIndex() >= 0 ? CmbSalesTaxType->currentData().toInt() : 1;
    h.remark = txtRmk->text();
    return h;
}

// Closing the editor comes first, so that a value still being typed in a cell reaches the model
// before the checks look at it.
void FrmPurchase::save() {
    grid()->closeEditor();
    // The checks begin by bringing the date into the year; the save goes on.
    fitDateInYear(session_, prompter_, DTPDate);
    // Read after the date was fitted into the year, and used for both the check and the save, so
    // what is stored is exactly what was checked.
    const VoucherHeader h = headerFromScreen();
    WriteResult told;
    const std::optional<Refusal> refusal = ValidForm(session_, *model_, footer_, h, told);
    told.show(prompter_);
    if (refusal) return showRefusal(this, prompter_, *refusal, xcol::Code);
    const VoucherSaveResult r = SaveVoucher(session_, *model_, footer_, h, savingIds(), prompter_);
    r.told.show(prompter_);
    // A failed save keeps the voucher as typed, to be saved again; one whose
    // data is broken is let go.
    if (r.saved) {
        saved(r);
    } else if (r.dataProblem) {
        // The screen is cleared, because saving the same voucher again would meet the same missing
        // account voucher.
        backToIdle();
        TxtDocPrefix->setFocus();
    }
}

// Looks up the typed order and takes over its party and date, and for a new voucher its lines and
// footer too. The order's id stays in the box's tag only if it gets through the tests on the way;
// otherwise the voucher is saved without an order.
void FrmPurchase::orderLeft() {
    if (!doc_->entering()) return;
    const QString typed = TxtOrderNo->text();
    if (typed.trimmed().isEmpty()) {
        TxtOrderNo->setProperty("tag", QString());
        return;
    }
    WriteResult found;
    const long long id = findVoucherOrder(session_, typed, found);
    found.show(prompter_);
    // An order that was not found leaves a tag of "0", which reads as no order just like an empty
    // one.
    TxtOrderNo->setProperty("tag", QString::number(id));
    if (id == 0) return;
    WriteResult read;
    const VoucherOrder order = readVoucherOrder(session_, id, read);
    read.show(prompter_);
    // Also covers an order whose read failed before its first line, as nothing could be copied
    // from it.
    if (order.lines.isEmpty()) {
        TxtOrderNo->setProperty("tag", QString());
        return;
    }
    const long long party = TxtParty->property("tag").toLongLong();
    // The question comes up only when a party is already chosen and differs from the order's. A No
    // drops the order and keeps the party; keeping both would be refused by ValidForm as a
    // mismatch when saving.
    if (party != 0 && order.partyId != party &&
        prompter_.message(kOrderOfOtherParty, kAppTitle, MsgIcon::Question, MsgButtons::YesNo) !=
            MsgAnswer::Yes) {
        TxtOrderNo->setProperty("tag", QString());
        return;
    }
    // The party has to be in its box before headerToModel runs further down, because lines without
    // a rate are priced for it.
    showSavedAccount(session_, prompter_, TxtParty, CmbParty, order.partyId);
    partyTaken(order.partyId, false);
    if (order.date.isValid()) DTPOrderDate->setDate(order.date);
    // An edited voucher keeps its lines: only the party and the order go in.
    if (doc_->mode() != DocMode::New) return;
    headerToModel();
    WriteResult copied;
    copyVoucherOrder(session_, order, *model_, footer_, copied);
    copied.show(prompter_);
    // No footer box counts as the one last typed in, since the figures now come from the order.
    model_->intFooterField = -1;
    refreshGrid();
    showFooter();
}

// The header is shown field by field after the model and footer have been loaded, and the lines
// come last. Notes from the load are shown even when it succeeds, such as a unit name that could
// not be read.
void FrmPurchase::showDocument(long long spId) {
    VoucherHeader h;
    DocumentIds ids;
    WriteResult st;
    const bool loaded = LoadVoucher(session_, spId, *model_, footer_, h, ids, st);
    st.show(prompter_, kTitleInformative, MsgIcon::Exclamation);
    // Leaves before any header box is changed.
    if (!loaded) return;
    shownHeader(spId, ids, h);
    showSavedAccount(session_, prompter_, txtMfrCode, cmbMfr, h.mfrId);
    TxtOrderNo->setText(h.orderNo);
    TxtOrderNo->setProperty("tag", h.orderId > 0 ? QString::number(h.orderId) : QString());
    // A date box cannot hold an invalid date, so a voucher without an order date or bill date
    // leaves the box as it stands.
    if (h.orderDate.isValid()) DTPOrderDate->setDate(h.orderDate);
    TxtBillNo->setText(h.billNo);
    if (h.billDate.isValid()) DTPBillDate->setDate(h.billDate);
    SetComboValue(CmbSalesTaxType, h.sTaxType, QString());
    txtRmk->setText(h.remark);
    // Reset before the lines are shown, so that a footer field remembered from the previous
    // voucher has no say in this one.
    model_->intFooterField = -1;
    shownLines();
}

}  // namespace hal

#include "moc_excise_voucher_screen.cpp"
