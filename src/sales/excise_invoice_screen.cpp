/*
 * Runs the sales invoice window: lays out its boxes, passes typing to the line model and the
 * footer, and hands the result to the checks, save, load, delete and print. A typed cell goes
 * through commitCell into model_, which calls back through hooks set here to pick a register
 * entry, learn its balance and recompute the footer. The ids of the party and the order live in
 * their boxes' "tag" property, apart from the text, so text and tag must change together.
 * headerToModel copies date and party to the model and must run before work that depends on them.
 * Grid rows count from 0, model rows from 1.
 */
#include "sales/excise_invoice_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "masters/master_lookups.h"
#include "masters/product_from_entry.h"
#include "masters/product_search_screen.h"
#include "platform/control_kit.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/document_print_screen.h"
#include "printing/product_rates.h"
#include "sales/excise_invoice_lookups.h"
#include "sales/excise_invoice_save.h"
#include "sales/excise_text_bill.h"
#include "sales/invoice_lookups.h"
#include "sales/invoice_save.h"
#include "security/passwords.h"
#include "stock/prd_no_qty_screen.h"
#include "stock/store_stock.h"
#include "store/docstore.h"
#include "trade/document_controller_screen.h"
#include "trade/excise_grid_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/product_column.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_kind.h"

namespace hal {

using namespace sales;

namespace {

const QString kExciseInvoiceCaption = QStringLiteral("Sales Invoice");

}  // namespace

FrmSales::FrmSales(Session& session, QWidget* parent)
    : ExciseTradeWindow(session, QStringLiteral("FrmSales"), kExciseInvoiceCaption, parent),
      model_(std::make_unique<ExciseInvoiceModel>()) {
    // The frame's default commands, without the joint save and print, and with a Print button of
    // its own directly after Search. Were Search missing from the defaults, no Print button would
    // be added.
    QList<DocCommandButton> commands;
    for (DocCommandButton c : DocumentFrame::defaultCommands()) {
        if (c.command == DocCommand::SaveAndPrint) continue;
        commands << c;
        if (c.command == DocCommand::Search)
            commands << DocCommandButton{DocCommand::Print, QStringLiteral("cmdPrint"),
                                         QStringLiteral("&Print")};
    }
    // The model knows no widgets, so whatever it needs from the window reaches it through these
    // hooks. They capture this, which holds because the window owns the model.
    model_->session = &session_;
    model_->pickEntry = [this](int row) { return pickEntry(row); };
    // The most a line may draw on its entry. An edited invoice passes its own id so that what it
    // has already drawn is counted back: with 10 left in the register and 5 drawn by this invoice,
    // the line may take 15. A new one passes 0 and has nothing to count back.
    model_->entryBalance = [this](int row) {
        WriteResult told;
        const std::optional<double> left =
            lineEntryBalance(session_, *model_, row, blnNewDocument ? 0 : lngTrnId, told);
        told.show(prompter_);
        return left;
    };
    build(commands, 11385, 7230);
    // The invoice opens a little in from the main window's left edge.
    kit::place(this, 100, 0, 11385, 7230);
}

// Destroying a unique_ptr member needs its complete type, which is at hand here, as make_unique in
// the constructor needs it too.
FrmSales::~FrmSales() = default;

void FrmSales::buildHeader() {
    using kit::FieldKind;
    // Below the number row the fields go three to a row, in their Tab order:
    // five to a row, their captions in shared columns, would widen the
    // invoice far past its 11385 twips. The order, dispatch and transport
    // rows share their columns; the issue and removal rows, whose captions
    // are the longest, each keep their own.
    placeHeader("Doc Prefix", {});
    // Seven rows of fields above the lines and four below them: only with
    // the areas closed up do they leave the lines their room.
    frame_->closeUpAreas();
    // Three separate grids are stacked in the header's own grid, each in a new row across all its
    // columns, so a long caption in one grid does not widen the columns of the others. rowCount()
    // is read afresh for each, which puts them one below the other.
    QGridLayout* header = frame_->headerLayout();
    auto* shared = new QGridLayout;
    auto* issue = new QGridLayout;
    auto* removal = new QGridLayout;
    for (QGridLayout* rows : {shared, issue, removal})
        header->addLayout(rows, header->rowCount(), 0, 1, header->columnCount());
    // The party's name takes what the code and the captions leave, and
    // stays wider than the code, whatever names its list holds.
    shared->setColumnStretch(2, 1);
    // Column 2 is where CmbParty stands in the shared grid; moving that box means moving this
    // stretch and minimum width along with it.
    shared->setColumnMinimumWidth(2, kit::twips(2085));
    // The issue row's room left over stays at its end; the narration takes
    // what the removal row leaves.
    issue->setColumnStretch(6, 1);
    removal->setColumnStretch(5, 1);
    QWidget* area = frame_->headerArea();
    kit::placeFields(
        area, shared,
        {
            {FieldKind::Text, "TxtParty", &TxtParty, 0, 1, "Party", "lblParty"},
            {FieldKind::EditList, "CmbParty", &CmbParty, 0, 2},
            kit::FieldPlace{FieldKind::Text, "TxtOrdNo", &TxtOrdNo, 0, 4, "Order No", "lblOrdNo"}
                .limitedTo(20),
            {FieldKind::Date, "DTPOrdDate", &DTPOrdDate, 0, 6, "Order Date", "lblOrdDate"},
            // The Customer PO No caption under the order it names.
            {FieldKind::Label, "lblCustPOCaption", {}, 1, 0, "Customer PO No :"},
            {FieldKind::Label, "lblCustPONo", &lblCustPONo, 1, 1, {}, {}, 2},
            kit::FieldPlace{FieldKind::Text, "TxtDcNo", &TxtDcNo, 1, 4, "DC No", "lblDcNo"}
                .limitedTo(20),
            {FieldKind::Date, "DTPDCDate", &DTPDCDate, 1, 6, "DC Date", "lblDcDate"},
            {FieldKind::List, "CmbSalesTaxType", &CmbSalesTaxType, 2, 1, "Sales Tax Type",
             "lblSalesTaxType", 2},
            {FieldKind::Text, "TxtDispThru", &TxtDispThru, 2, 4, "Dispatch Through", "lblDispThru"},
            {FieldKind::Text, "TxtTnpt", &TxtTnpt, 2, 6, "Transport", "lblTnpt"},
            {FieldKind::Text, "TxtDestination", &TxtDestination, 3, 1, "Destination",
             "lblDestination", 2},
            {FieldKind::Text, "txtVehNo", &txtVehNo, 3, 4, "Vehicle No", "lblVehNo"},
            {FieldKind::Text, "txtLRNo", &txtLRNo, 3, 6, "LR No", "lblLRNo"},
        });
    kit::placeFields(area, issue,
                     {
                         {FieldKind::Date, "DTPLRDate", &DTPLRDate, 0, 1, "LR Date", "lblLRDate"},
                         {FieldKind::Date, "DTPIsuDate", &DTPIsuDate, 0, 3,
                          "Date of issue of goods", "lblIsuDate"},
                         {FieldKind::Time, "DTPIsuTime", &DTPIsuTime, 0, 5,
                          "Time of issue of goods", "lblIsuTime"},
                     });
    kit::placeFields(area, removal,
                     {
                         {FieldKind::Date, "DTPRemDate", &DTPRemDate, 0, 1,
                          "Date of removal of goods", "lblRemDate"},
                         {FieldKind::Time, "DTPRemTime", &DTPRemTime, 0, 3,
                          "Time of removal of goods", "lblRemTime"},
                         {FieldKind::Text, "txtRmk", &txtRmk, 0, 5, "Narration", "lblNarration"},
                     });

    // The boxes whose events this window sees before they do. The narration is not among them,
    // though it is in the list for selecting its text on focus below.
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtDueDays, TxtParty, TxtOrdNo, TxtDcNo,
                           TxtDispThru, TxtTnpt, TxtDestination, txtVehNo, txtLRNo})
        box->installEventFilter(this);
    kit::filterTyping(CmbParty, this);
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtDueDays, TxtParty, TxtOrdNo, TxtDcNo,
                           TxtDispThru, TxtTnpt, TxtDestination, txtVehNo, txtLRNo, txtRmk})
        selectAllOnFocus(box);
    // Only the party's list drops down as it is come to; the sales tax type
    // is stepped through with the arrows.
    dropDownOnFocus(CmbParty);

    connectDocumentDates(this, session_, prompter_, DTPDate, TxtDueDays, DTPDueDate);
    // The signal comes on Enter as well as when the focus leaves the box. Setting the text from
    // code does not send it by itself, so showDocument can fill in the number without starting a
    // lookup.
    connect(TxtOrdNo, &QLineEdit::editingFinished, this, [this] { orderLeft(); });

    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    // The name and the code take the same group types (EMPY, not EMPLY).
    partyFields_->addAccount(TxtParty, CmbParty, AccountRole::ExciseMaker,
                             accountRoleWord(AccountRole::ExciseParty), true);
    // A Yes to adding lasts until a name finds its account, an emptied name
    // or a No in between notwithstanding.
    partyFields_->refusalEndsAdding = false;
    // Comes last, since the controller's callbacks work on the header boxes placed above.
    buildController();
}

// Starts from the document kind shared by the trade windows and replaces what differs for this
// invoice: its caption, its questions, the password step and the way it is deleted.
void FrmSales::buildController() {
    DocumentKind k = tradeDocumentKind(session_, prompter_, [] { return kExciseInvoiceDocId; });
    k.caption = kExciseInvoiceCaption;
    k.addQuestion = kAddNewBillQuestion;
    k.deleteQuestion = kExciseInvoiceDeleteQuestion;
    k.deleteTitle = QStringLiteral("Confirmation question");
    k.deleteDefaultsToNo = true;
    // The stored number is put back before the password is asked, so the clerk confirms for the
    // invoice really loaded and not for a number typed over it.
    k.mayEdit = [this](long long, WriteResult&) {
        showStoredNumber();
        return CheckEditDeletePassword(session_, prompter_);
    };
    k.password = [this] {
        showStoredNumber();
        return CheckEditDeletePassword(session_, prompter_);
    };
    // Failure and success are both told here, so the WriteResult handed in is left unused. The
    // message of success comes only after the delete has gone through, and false tells the
    // controller that the invoice still stands.
    k.erase = [this](long long spId, WriteResult&) {
        const WriteResult deleted = DeleteExciseInvoice(session_, spId);
        deleted.show(prompter_);
        if (!deleted) return false;
        prompter_.message(kExciseInvoiceDeleted, kTitleInformative, MsgIcon::Information);
        return true;
    };
    makeController(
        std::move(k),
        [this] {
            // Back to the invoice on screen, or to nothing.
            TxtDocPrefix->clear();
            TxtDocNo->clear();
            showStoredNumber();
        },
        true);
}

// The seven bars added to the layout string make seven further columns, 26 to 32, which hold
// values the code reads but the clerk does not see. A change to the number of titled columns
// shifts these, so the string and the column numbers must be kept in step.
void FrmSales::SetProp() {
    // Columns 26 to 32 have no title and no width.
    setUpLines({exciseInvoiceLayoutString() + QStringLiteral("|||||||"),
                exciseInvoiceColKind,
                scol::PrdId,
                {scol::Name, scol::Unit},
                {{scol::Name, "cmbPrd"},
                 {scol::Unit, "CmbUnits"},
                 {scol::Pack, "CboPack"},
                 {scol::TaxType, "cmbPrdTax"}},
                {scol::TaxType}});
    for (QLineEdit* box : {TxtDocPrefix, TxtParty, TxtOrdNo, TxtDcNo, TxtDispThru, TxtTnpt,
                           TxtDestination, txtVehNo, txtLRNo})
        kit::refuseApostrophe(box);
}

// Fills the lists of the party, tax, product, unit and packing. Each read stands by itself, so one
// that fails does not keep the next from running.
void FrmSales::PopCombo() {
    // A list that cannot be read is told, and the others are filled all the
    // same: the clerk learns why a list stands empty.
    auto tell = [this](const std::optional<DbError>& failed) {
        // Nothing is shown when the optional is empty, so callers can pass a result on without
        // testing it first.
        if (failed)
            ShowLabelledError(prompter_, {}, kTitleInformative, MsgIcon::Exclamation,
                              failed->number, failed->description, failed->source);
    };
    tell(fillTaxLists(scol::TaxType, {CmbParty}));
    // A long account name in the party's list leaves the invoice at its
    // given width.
    fitListsToLayout(frame_->headerArea());

    // Reads the first column of a query on the master database, with the values bound to the
    // question marks in their order. A failure is told and gives an empty list, never a
    // half-filled one.
    auto names = [this, &tell](const QString& sql, const QVariantList& values) {
        QStringList out;
        QSqlQuery q(session_.cnMst);
        q.setForwardOnly(true);
        // The outcome of prepare is kept and tested together with exec, so a statement that cannot
        // be prepared is reported from its own error and not run.
        const bool prepared = q.prepare(sql);
        for (const QVariant& v : values) q.addBindValue(v);
        if (!prepared || !q.exec()) {
            tell(DbError::from(q.lastError(), session_.cnMst));
            return out;
        }
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    // Only products of the selected NewId are offered, while the units below are the same for all.
    grid()->setListItems(scol::Name,
                         names(QStringLiteral("Select PrdName from PrdMst where NewId = ? order by "
                                              "PrdName"),
                               {session_.intSelNewId}));
    grid()->setListItems(
        scol::Unit, names(QStringLiteral("Select UnitSName from UnitMst order by UnitSName"), {}));
    // Stays empty when the packings were read, in which case tell shows nothing.
    std::optional<DbError> packsFailed;
    grid()->setListItems(scol::Pack, packingMethods(session_, &packsFailed));
    tell(packsFailed);
}

// Empties what belongs to this window alone when the document is cleared.
void FrmSales::clearOwn() {
    for (QLabel* l : {LblExAmt, LblGross, lblInvDate, LblNet, lblSupp, lblCustPONo, lblTotEDuCess})
        l->clear();
    // The tag is the id of the linked order. Left standing, it would tie the next invoice to the
    // previous one's order, as headerFromScreen reads it whatever the box shows.
    TxtOrdNo->setProperty("tag", QString());
    // A time box cannot stand empty, so both start at the present time until the clerk types
    // another or a saved invoice brings its own.
    DTPIsuTime->setTime(QTime::currentTime());
    DTPRemTime->setTime(QTime::currentTime());
    CmbSalesTaxType->setCurrentIndex(0);
}

void FrmSales::resetFooter() {
    footer_.reset();
    // The rounding is read after the reset and kept in the footer itself, so each fresh document
    // starts with the setting as it now is. A failed read is told and does not stop the window.
    WriteResult told;
    footer_.rounding = readNetRounding(session_, told);
    told.show(prompter_);
}

// True means the command was dealt with here; false leaves it, as with Save, Delete and Search, to
// the caller.
bool FrmSales::onCommand(DocCommand command) {
    switch (command) {
        case DocCommand::New:
            doc_->newDocument();
            return true;
        case DocCommand::Edit:
            // The number is put back only once editing has really begun; a refused edit leaves the
            // boxes as they are.
            if (editDocument()) showStoredNumber();
            return true;
        case DocCommand::Print:
            printInvoice();
            return true;
        default:
            return false;
    }
}

// Gathers the header from the boxes as they stand at this moment. It changes nothing, so save must
// bring the date into the year before calling it.
ExciseInvoiceHeader FrmSales::headerFromScreen() const {
    ExciseInvoiceHeader h;
    readTypedHeader(h);
    // An empty tag converts to 0, which is the header's sign for no linked order. The order number
    // below is kept as typed even then.
    h.orderId = TxtOrdNo->property("tag").toLongLong();
    h.orderNo = TxtOrdNo->text();
    h.orderDate = DTPOrdDate->date();
    h.dcNo = TxtDcNo->text();
    h.dcDate = DTPDCDate->date();
    h.dispThrough = TxtDispThru->text();
    h.destination = TxtDestination->text();
    h.transport = TxtTnpt->text();
    h.vehNo = txtVehNo->text();
    h.lrNo = txtLRNo->text();
    h.lrDate = DTPLRDate->date();
    h.issDate = DTPIsuDate->date();
    h.issTime = DTPIsuTime->time();
    h.remvDate = DTPRemDate->date();
    h.remvTime = DTPRemTime->time();
    h.remark = txtRmk->text();
    h.sTaxType = salesTaxType();
    return h;
}

// The order of steps matters: the open cell is committed, the date fitted into the year, date and
// party copied to the model, and only then is the header read and checked. Checks and save thus
// work on the same values.
void FrmSales::save() {
    // Without this, a quantity still being typed in a cell would be missing from the model and so
    // from the checks and the saved lines.
    grid()->closeEditor();
    // The checks begin by bringing the date into the year; the save goes on.
    fitDateInYear(session_, prompter_, DTPDate);
    headerToModel();
    const ExciseInvoiceHeader h = headerFromScreen();
    WriteResult told;
    // The id 0 marks a new invoice; an edited one gives its own, so its earlier drawings on the
    // register do not count against it.
    const std::optional<Refusal> refusal =
        ValidExciseInvoice(session_, *model_, footer_, h, blnNewDocument ? 0 : lngTrnId, told);
    told.show(prompter_);
    // A refusal ends here with nothing written, and the invoice stays on screen.
    if (refusal) return showRefusal(this, prompter_, *refusal, scol::Qty);
    const ExciseInvoiceSaveResult r =
        SaveExciseInvoice(session_, *model_, footer_, h, savingIds(), prompter_);
    r.told.show(prompter_);
    // A failed save keeps the invoice as typed, to be saved again.
    if (r.saved) saved(r);
}

// Loads a saved invoice and fills the boxes from it. The lines and the footer go straight into
// model_ and footer_; only the header passes through h.
void FrmSales::showDocument(long long spId) {
    ExciseInvoiceHeader h;
    DocumentIds ids;
    WriteResult told;
    const bool loaded = LoadExciseInvoice(session_, spId, *model_, footer_, h, ids, told);
    told.show(prompter_);
    // Notes are shown whether or not the load succeeded, since a load can go on past a failed read
    // of the masters. Only a load that gave no invoice stops here, before any box is filled.
    if (!loaded) return;
    shownHeader(spId, ids, h);
    TxtOrdNo->setText(h.orderNo);
    // The number and the link are set separately: an order number that was only typed has no id,
    // and its tag must be empty so that saving again does not tie the invoice to an order.
    TxtOrdNo->setProperty("tag", h.orderId > 0 ? QString::number(h.orderId) : QString());
    // The customer's own order number is not among the header fields, so it is looked up through
    // the linked order; without a link the label is emptied.
    lblCustPONo->setText(h.orderId > 0
                             ? shownRead(prompter_,
                                         [&](WriteResult& st) {
                                             return savedCustomerOrder(session_, h.orderId, st);
                                         })
                             : QString());
    // A date box cannot show an empty date, so a date missing from the saved invoice leaves the
    // box at the day it already holds.
    auto setDay = [](QDateEdit* box, const QDate& d) {
        if (d.isValid()) box->setDate(d);
    };
    setDay(DTPOrdDate, h.orderDate);
    TxtDcNo->setText(h.dcNo);
    setDay(DTPDCDate, h.dcDate);
    TxtDispThru->setText(h.dispThrough);
    TxtTnpt->setText(h.transport);
    TxtDestination->setText(h.destination);
    txtVehNo->setText(h.vehNo);
    txtLRNo->setText(h.lrNo);
    setDay(DTPLRDate, h.lrDate);
    showSalesTaxType(h.sTaxType);
    txtRmk->setText(h.remark);
    if (h.issTime.isValid()) DTPIsuTime->setTime(h.issTime);
    if (h.remvTime.isValid()) DTPRemTime->setTime(h.remvTime);
    setDay(DTPIsuDate, h.issDate);
    setDay(DTPRemDate, h.remvDate);
    // Drops the mark of the footer field last worked in, so that the loaded figures are recomputed
    // without one left over from an earlier document.
    model_->intFooterField = -1;
    calcFooter(-1);
    shownLines();
    // Comes after the lines are shown, because it reads the purchase behind the grid's current
    // line.
    DispSupplier();
}

// Called by the model while a cell is being entered: lets the clerk choose the register entry the
// line draws on, and returns true only when a quantity was taken.
bool FrmSales::pickEntry(int row) {
    // What the cell told before the picker (its product's name unread) is
    // seen before it.
    if (cellTold_) {
        // Emptied once shown; otherwise commitCell would show the same notes a second time when
        // the entry ends.
        cellTold_->show(prompter_);
        *cellTold_ = WriteResult();
    }
    // The stock and the picker both go by the model's date, which may be older than the one in the
    // box.
    headerToModel();
    const long long prdId = model_->text(row, scol::PrdId).toLongLong();
    // One day is given as both ends of the period, so the figure is the stock for the invoice's
    // date.
    const double stock = shownRead(prompter_, [&](WriteResult& st) {
        return GetOpenCloseStock(session_, model_->date, model_->date, prdId, session_.cnDat,
                                 QStringLiteral("CL"), session_.intSelNewId, session_.intSelOldId,
                                 st);
    });
    // The line as it now stands (its product, quantity 1 and the entry row
    // under it) is seen behind the picker.
    refreshGrid();
    // The picker writes into the model's rows through this adapter, so the result is read from the
    // model after exec and not from the picker. The adapter holds a reference to the model and
    // lives only for this call.
    InvoiceEntryLines lines(*model_, row);
    frmPrdNoQty picker(session_, kExciseInvoiceDocId, lines, prompter_, this);
    picker.setBalance(stock);
    picker.showPrdNoQty(prdId, model_->date, lngTrnId);
    picker.exec();
    // No positive entry quantity means that nothing was taken, and the model is told so by false.
    if (model_->valueAt(row, scol::EntryQty) <= 0) return false;
    // No more than the entry has left for the invoice.
    WriteResult told;
    // The cut comes before entryQuantityTaken, so the model goes on with the reduced quantity.
    // With 40 left in the entry and 50 taken, the line goes on with 40.
    keepWithinEntry(session_, *model_, row, blnNewDocument ? 0 : lngTrnId, told);
    told.show(prompter_);
    model_->entryQuantityTaken(row);
    return true;
}

void FrmSales::printInvoice() {
    // Only an invoice with an id can be printed, as both the request and the text bill are looked
    // up by it.
    if (lngTrnId <= 0) return;
    showStoredNumber();
    ExciseBillRequest request;
    request.intDocId = kExciseInvoiceDocId;
    request.lngSalId = lngTrnId;
    // The request has room for one purchase, and it is the one behind the first line, even when
    // other lines came in under different purchases.
    request.lngPurBId = static_cast<long long>(model_->valueAt(1, scol::PurchaseSPId));
    const long long spId = lngTrnId;
    // The invoice's id is copied into the callback, so it stays the one asked for even if the
    // window's id changes. The lines and the footer are only pointed to, and are read as they
    // stand when the bill is written.
    request.textBill = [this, spId](TextPrinterPort& port) {
        TextBillScreen screen;
        screen.model = model_.get();
        screen.footer = &footer_;
        screen.salesTaxType = CmbSalesTaxType->currentText();
        screen.dueDays = TxtDueDays->text();
        const WriteResult st = PrintTextBill(session_, spId, screen, port);
        st.show(prompter_);
        return st.ok;
    };
    ShowExciseBillPrint(session_, request, this);
    backToIdle();
}

// The list's code is stored as each item's data, apart from its position. With nothing chosen the
// result is 0, not the header's default of 1.
int FrmSales::salesTaxType() const {
    return CmbSalesTaxType->currentIndex() >= 0 ? CmbSalesTaxType->currentData().toInt() : 0;
}

void FrmSales::showSalesTaxType(int code) {
    SetComboValue(CmbSalesTaxType, code, QString());
}

// Called before each save, pick and cell entry, since the product's rate and the entries' balances
// depend on the date and the party. An account box without an id gives party 0.
void FrmSales::headerToModel() {
    model_->date = DTPDate->date();
    model_->partyId = TxtParty->property("tag").toLongLong();
}

void FrmSales::DispSupplier() {
    // A grid with no current cell yet (an invoice shown on an idle window)
    // stands on its first line.
    const int row = grid()->currentIndex().isValid() ? grid()->currentIndex().row() + 1 : 1;
    LineSupplier s;
    // A row outside the model is not looked up, and the labels then show the empty supplier.
    if (row >= 1 && row <= model_->rowCount())
        s = shownRead(prompter_, [&](WriteResult& told) {
            return lineSupplier(
                session_, static_cast<long long>(model_->valueAt(row, scol::PurchaseSPId)), told);
        });
    lblSupp->setText(s.name);
    lblInvDate->setText(s.bill);
}

// --- the grid

bool FrmSales::gridKey(int gridRow, int column) {
    // Outside entering and editing, every key is turned away before the model is asked.
    if (!frame_->isEditing()) return false;
    WriteResult told;
    const bool allowed = model_->keyAllowed(gridRow + 1, column, told);
    told.show(prompter_);
    return allowed;
}

bool FrmSales::lineValid(int row) {
    const WriteResult st = model_->rowValid(row);
    st.show(prompter_);
    return st.ok;
}

// Brings a typed cell into the model. Refuse leaves before the grid is refreshed; Stay refreshes
// it and puts the cursor back on the same cell; Done refreshes it and lets the cursor go on.
CommitAnswer FrmSales::commitCell(int gridRow, int column, QString& text) {
    const int row = gridRow + 1;
    // enterProduct takes the rate by the model's date and party, so both are brought up to date
    // before the cell is handled.
    headerToModel();
    CommitAnswer answer = CommitAnswer::Done;
    switch (column) {
        case scol::Name:
            answer = enterProduct(row, text);
            break;
        case scol::Unit:
            answer = enterUnit(row, text);
            break;
        case scol::Pack:
            answer = enterPack(row, text);
            break;
        case scol::TaxType:
            model_->chooseTaxType(row, lineTaxTypeIndex(text));
            break;
        default: {
            WriteResult told;
            // While enter runs it may open the picker or recompute the footer through the hooks.
            // This pointer lets them add to or show the notes of this entry in their proper order.
            // It points to a local, so it has to be null again before the block ends.
            cellTold_ = &told;
            const bool accepted = model_->enter(row, column, text, told);
            cellTold_ = nullptr;
            told.show(prompter_);
            if (!accepted) return CommitAnswer::Refuse;
            // The text is looked at after enter has run; a cell that ends up empty keeps the
            // cursor.
            if (text.isEmpty()) answer = CommitAnswer::Stay;
            break;
        }
    }
    if (answer == CommitAnswer::Refuse) return answer;
    refreshGrid();
    // Another product can mean another purchase behind the line, so the supplier and the bill are
    // looked up again; other columns skip that read.
    if (column == scol::Name || column == scol::Code) DispSupplier();
    if (answer == CommitAnswer::Stay) grid()->placeCursor(gridRow, column);
    return answer;
}

CommitAnswer FrmSales::enterProduct(int row, const QString& text) {
    // Enter keeps the line as it stands; leaving the picker for another
    // control takes an emptied line out, and keeps the picker on a product
    // another line holds.
    const bool leaving = grid()->committingOnLeave();
    if (text.trimmed().isEmpty()) {
        model_->clearProduct(row, !leaving);
        return CommitAnswer::Stay;
    }
    const long long prdId = offeredProduct(text);
    if (prdId <= 0) return CommitAnswer::Refuse;
    // A product may stand on one line only. The message is the same either way; what differs is
    // whether the picker is held or the cursor merely stays.
    if (const auto held = model_->productElsewhere(row, prdId, kProductSelectedByName)) {
        held->message.showOn(prompter_);
        return leaving ? CommitAnswer::Refuse : CommitAnswer::Stay;
    }
    // The name is cut to 200 characters for the line, while the id, code and rate come from the
    // product found under the full text.
    model_->chooseProduct(
        row, prdId, text.left(200), productCode(prdId),
        GetProductRate(session_, model_->date, prdId, model_->partyId, kRateSales));
    return CommitAnswer::Done;
}

CommitAnswer FrmSales::enterUnit(int row, const QString& text) {
    if (text.trimmed().isEmpty()) {
        // An emptied unit goes into the model with id 0, so the line does not keep the id of the
        // unit it had before.
        model_->chooseUnit(row, QString(), 0);
        return CommitAnswer::Stay;
    }
    const long long id = unitNamed(text, TypedBreak::CrLf);
    // A name that gives no unit changes nothing in the model.
    if (id <= 0) return CommitAnswer::Refuse;
    model_->chooseUnit(row, text, id);
    return CommitAnswer::Done;
}

CommitAnswer FrmSales::enterPack(int row, const QString& text) {
    if (text.trimmed().isEmpty()) {
        model_->choosePack(row, QString(), 0);
        return CommitAnswer::Stay;
    }
    // Found trimmed and in capitals, as the list holds it in any case.
    const Looked found = lookPack(session_, text);
    // Covers both a packing that is not found and a lookup that fails; the line keeps its former
    // packing in either case.
    if (!lookedOrTold(found, prompter_)) return CommitAnswer::Refuse;
    model_->choosePack(row, text, found.id);
    return CommitAnswer::Done;
}

// --- the footer

void FrmSales::buildFooter() {
    using kit::FieldKind;
    // Boxes given without a member pointer are reachable only by name through this map, so their
    // names must match those that connectFooterBoxes and the lines below look for.
    const QHash<QString, QWidget*> placed = kit::placeFields(
        frame_->footerArea(), frame_->footerLayout(),
        {
            {FieldKind::Figure, "LblExAmt", &LblExAmt, 0, 1, "Total Excise amount",
             "lblExAmtCaption"},
            {FieldKind::Text, "TxtDiscRate", {}, 0, 3, "Discount", "lblDisc"},
            {FieldKind::Text, "TxtDiscVal", {}, 0, 4},
            {FieldKind::Figure, "LblGross", &LblGross, 0, 6, "Gross", "lblGrossCaption"},
            {FieldKind::Figure, "lblTotEDuCess", &lblTotEDuCess, 1, 1, "Total Edu Cess",
             "lblEduCessCaption"},
            {FieldKind::Text, "TxtSTaxRate", {}, 1, 3, "VAT", "lblVat"},
            {FieldKind::Text, "TxtSTaxVal", {}, 1, 4},
            {FieldKind::Text, "txtRound", &txtRound, 1, 6, "Round up", "lblRound"},
            {FieldKind::Label, "lblSuppCaption", {}, 2, 0, "Supplier name"},
            {FieldKind::Label, "lblSupp", &lblSupp, 2, 1},
            {FieldKind::Text, "TxtAORate", {}, 2, 3, "Freight/ Transport", "lblAO"},
            {FieldKind::Text, "TxtAOVal", {}, 2, 4},
            {FieldKind::Figure, "LblNet", &LblNet, 2, 6, "Net", "lblNetCaption"},
            {FieldKind::Label, "lblInvDateCaption", {}, 3, 0, "Invoice No && Date"},
            {FieldKind::Label, "lblInvDate", &lblInvDate, 3, 1},
            {FieldKind::Text, "TxtSurRate", {}, 3, 3, "Service Charges", "lblSur"},
            {FieldKind::Text, "txtSurVal", {}, 3, 4},
        });
    // A caption's doubled ampersand shows as one, which a label draws only
    // once it has a buddy: the bill it captions.
    qobject_cast<QLabel*>(placed.value(QStringLiteral("lblInvDateCaption")))->setBuddy(lblInvDate);
    // The round-up is a result written by showFooter and is not typed.
    DocumentFrame::keepLocked(txtRound);
    connectFooterBoxes(placed, invoiceFooterFields());
    // Lets a change in the lines reach the footer: the model calls this, the figures are
    // recomputed with the field last worked in as marker, and the boxes are filled from them.
    model_->calcFooter = [this] {
        calcFooter(model_->intFooterField);
        showFooter();
    };
    // The times of issue and removal are typed while an invoice is entered.
    connect(frame_, &DocumentFrame::modeChanged, this, [this](DocMode mode) {
        // In any other mode the two time boxes are disabled, so a shown invoice's times cannot be
        // altered by accident.
        const bool entering = mode == DocMode::New || mode == DocMode::Edit;
        for (QTimeEdit* t : {DTPIsuTime, DTPRemTime}) t->setEnabled(entering);
    });
}

// Recomputes footer_ from the lines without touching the boxes; showFooter has to follow for the
// figures to be seen.
void FrmSales::calcFooter(int marker) {
    WriteResult told;
    footer_.calc(*model_, marker, told);
    // During a cell's entry a failure joins the notes commitCell will show at its end, so no
    // message box breaks into the entry. At other times it is shown at once.
    if (cellTold_)
        cellTold_->noteFailure(told);
    else
        told.show(prompter_);
}

// Writes out what the last calculation left in footer_ and computes nothing itself.
void FrmSales::showFooter(const QLineEdit* keep) {
    showFooterFigures(keep, footer_.gross, footer_.exAmt, footer_.net);
    lblTotEDuCess->setText(footer_.eduCess);
    txtRound->setText(footer_.roundUp);
}

// The result says whether the figures were recomputed, so the caller can tell if there is anything
// new to show.
bool FrmSales::footerChanged(int field) {
    WriteResult told;
    const bool recomputed = footer_.changed(*model_, field, field, told);
    told.show(prompter_);
    return recomputed;
}

void FrmSales::footerLeftAt(int field) {
    WriteResult told;
    footer_.left(*model_, field, model_->intFooterField, told);
    told.show(prompter_);
}

// --- the customer's order

void FrmSales::orderLeft() {
    // Leaving the box on an invoice that is only being looked at must not drop its link to the
    // order.
    if (!doc_->entering()) return;
    lblCustPONo->clear();
    // The old link goes first, so each early return below leaves the invoice tied to no order,
    // with the typed number kept as plain text.
    TxtOrdNo->setProperty("tag", QString());
    const QString typed = TxtOrdNo->text();
    if (typed.trimmed().isEmpty()) return;
    const InvoiceOrder order = shownRead(
        prompter_, [&](WriteResult& st) { return findInvoiceOrder(session_, typed, st); });
    if (order.id == 0) return;
    const long long party = TxtParty->property("tag").toLongLong();
    // Asked only when a party is already chosen and differs: with party 12 and an order of party
    // 15 the question comes, with no party yet the order's is taken silently. Any answer but Yes
    // keeps the party and leaves the order unlinked.
    if (party != 0 && order.partyId != party &&
        prompter_.message(kInvoiceOrderOfOtherParty, kAppTitle, MsgIcon::Question,
                          MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    TxtOrdNo->setProperty("tag", QString::number(order.id));
    TxtParty->setText(order.partyCode);
    CmbParty->setEditText(order.partyName);
    // The code, the name and the id change together. The id is what headerToModel reads, so
    // without it the lines would still be rated for the former party.
    TxtParty->setProperty("tag", QString::number(order.partyId));
    if (order.date.isValid()) DTPOrdDate->setDate(order.date);
    lblCustPONo->setText(order.customerOrder);
    // The order's footer terms must be in place before the calculation below, which turns them
    // into amounts for the lines now on the invoice.
    copyOrderFooter(order, footer_);
    TxtDcNo->setProperty("tag", QString());
    // The lines stay: they come from the register entries alone.
    calcFooter(model_->intFooterField);
    // The mark is dropped only after the calculation has used it, so the next one starts without
    // it.
    model_->intFooterField = -1;
    showFooter();
}

}  // namespace hal

#include "moc_excise_invoice_screen.cpp"
