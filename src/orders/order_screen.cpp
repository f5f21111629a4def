#include "orders/order_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/dates.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "orders/order_document.h"
#include "orders/order_entry.h"
#include "orders/order_footer_screen.h"
#include "orders/order_picker_screen.h"
#include "orders/order_purchase_lines.h"
#include "orders/order_screen_grids.h"
#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/figure_box.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/document_print_screen.h"
#include "printing/product_rates.h"
#include "printing/text_primitives.h"
#include "schema/schema.h"
#include "security/passwords.h"
#include "settings/settings_formdef_screen.h"
#include "trade/document_controller_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"

namespace hal::orders {

using namespace ocol;

OrderWindow::OrderWindow(Session& session, const OrderKind& kind, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()), kind_(kind) {
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    setStartingSize(this, kind.width, kind.height);
    auto* layout = new QVBoxLayout(this);
    QList<DocCommandButton> commands = DocumentFrame::defaultCommands();
    commands.insert(6, {DocCommand::Print, QStringLiteral("cmdPrint"), QStringLiteral("&Print")});
    frame_ = new DocumentFrame(this, commands);
    layout->addWidget(frame_);
    buildHeader();
    buildGrids();
    buildFooter();
    // The keys run from the header to the lines, the terms and the extra fields.
    setTabOrder(ChOpen, grid());
    setTabOrder(grid(), fgTerm);
    setTabOrder(fgTerm, fgExtra);
    buildController();
    answerCommands(
        this, frame_, *doc_, [](bool) {}, [this](DocCommand c) { return onCommand(c); });
    askOnClose(this, *doc_);
    installScreenKeys(this);
    connect(CmdLink, &QPushButton::clicked, this, &OrderWindow::loadFromLink);

    if (kind_.formDocId > 0) settings::ApplyFormCustomisation(this, session_, kind_.formDocId);
    fillLists();
    settings_ = shownRead(prompter_,
                          [&](WriteResult& st) { return readOrderSettings(session_, kind_, st); });
    if (settings_.numberNotRequired) {
        // The number steps aside for a wide prefix, yet stays readable: the
        // clerk still sees which number the order takes.
        const int fourDigits = TxtDocNo->fontMetrics().horizontalAdvance(QStringLiteral("8888"));
        TxtDocNo->setFixedWidth(
            std::max(kit::twips(300), fourDigits + TxtDocNo->sizeHint().height()));
        TxtDocPrefix->setFixedWidth(kit::twips(2000));
    }
    doc_->cancel();
}

OrderWindow::~OrderWindow() = default;

EntryGrid* OrderWindow::grid() const {
    return frame_->grid();
}

namespace {

// The sales order's header, in its Enter order: the number, the account,
// the customer's order, the customer, excisable goods, consignee and chapter
// head, then the type, dates, colour, job work and the copy from an old
// order.
QList<kit::FieldPlace> salesOrderHeader(OrderWindow& w, const OrderKind& kind) {
    using kit::FieldKind;
    const int orderNoWidth = schema::textWidth(schema::Role::YearData, QStringLiteral("SPOrd"),
                                               QStringLiteral("OrderNo"));
    return {
        kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &w.TxtDocPrefix, 0, 1, "Prefix",
                        "lblPrefix"}
            .limitedTo(20),
        kit::FieldPlace{FieldKind::Text, "TxtDocNo", &w.TxtDocNo, 0, 3, "No", "lblNo"}.limitedTo(8),
        {FieldKind::Date, "DTPOrder", &w.DTPOrder, 0, 5, "Date", "lblDate"},
        {FieldKind::Text, "TxtParty", &w.TxtParty, 1, 1, "Account", "lblParty"},
        {FieldKind::EditList, "CboParty", &w.CboParty, 1, 2, {}, {}, 2},
        kit::FieldPlace{FieldKind::Text, "txtOrderNo", &w.txtOrderNo, 1, 5, "Order No",
                        "lblOrderNo"}
            .limitedTo(orderNoWidth),
        {FieldKind::Date, "DTPOrderDate", &w.DTPOrderDate, 1, 7, "Order Date", "lblOrderDate"},
        {FieldKind::Text, "TxtCustomer", &w.TxtCustomer, 2, 1, "Customer", "lblCustomer"},
        {FieldKind::EditList, "CboCustomer", &w.CboCustomer, 2, 2, {}, {}, 2},
        {FieldKind::EditList, "CboExGood", &w.CboExGood, 2, 5, "Name of Ex Goods", "lblExGood", 3},
        {FieldKind::Text, "txtCons", &w.txtCons, 3, 1, "Consignee", "lblCons"},
        {FieldKind::EditList, "cmbCons", &w.cmbCons, 3, 2, {}, {}, 2},
        {FieldKind::EditList, "cmbChptNo", &w.cmbChptNo, 3, 5, "Chap head ", "lblChptNo", 3},
        {FieldKind::List, "CboType", &w.CboType, 4, 1, "Type", "lblType"},
        {FieldKind::Date, "DTPEffective", &w.DTPEffective, 4, 3, "Effective Date", "lblEff"},
        kit::FieldPlace{FieldKind::Text, "TxtColor", &w.TxtColor, 4, 5, "Color", "lblColor"}
            .limitedTo(30),
        kit::FieldPlace{FieldKind::Text, "TxtJW", &w.TxtJW, 4, 7, "JobWork", "lblJW"}.limitedTo(30),
        {FieldKind::Text, "TxtOldSoNo", &w.TxtOldSoNo, 5, 1, kind.oldNumberCaption, "lblOldSo"},
        {FieldKind::Check, "ChOpen", &w.ChOpen, 5, 2, "Open Quantity"},
    };
}

// The purchase order's header: the number, the vendor, the type, job work,
// colour and effective date, open quantity and "Suspend this PO".
QList<kit::FieldPlace> purchaseOrderHeader(OrderWindow& w) {
    using kit::FieldKind;
    return {
        kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &w.TxtDocPrefix, 0, 1, "Prefix",
                        "lblPrefix"}
            .limitedTo(20),
        kit::FieldPlace{FieldKind::Text, "TxtDocNo", &w.TxtDocNo, 0, 3, "No", "lblNo"}.limitedTo(
            20),
        {FieldKind::Date, "DTPOrder", &w.DTPOrder, 0, 5, "Date", "lblDate"},
        {FieldKind::Text, "TxtParty", &w.TxtParty, 1, 1, "Vendor", "lblParty"},
        {FieldKind::EditList, "CboParty", &w.CboParty, 1, 2, {}, {}, 2},
        {FieldKind::List, "CboType", &w.CboType, 1, 5, "Type", "lblType"},
        kit::FieldPlace{FieldKind::Text, "TxtJW", &w.TxtJW, 2, 1, "JobWork", "lblJW"}.limitedTo(30),
        kit::FieldPlace{FieldKind::Text, "TxtColor", &w.TxtColor, 2, 3, "Color", "lblColor"}
            .limitedTo(30),
        {FieldKind::Date, "DTPEffective", &w.DTPEffective, 2, 5, "Effective Date", "lblEff"},
        {FieldKind::Check, "ChOpen", &w.ChOpen, 3, 1, "Open Quantity"},
        {FieldKind::Check, "chkSus", &w.chkSus, 3, 2, "Suspend this PO"},
    };
}

// The sales order's own boxes on a purchase order, kept out of sight:
// nothing reads them and no key reaches them.
QList<kit::FieldPlace> salesOnlyBoxes(OrderWindow& w) {
    using kit::FieldKind;
    return {
        {FieldKind::Text, "TxtOldSoNo", &w.TxtOldSoNo, 0, 1},
        {FieldKind::Text, "txtOrderNo", &w.txtOrderNo, 0, 2},
        {FieldKind::Date, "DTPOrderDate", &w.DTPOrderDate, 0, 3},
        {FieldKind::Text, "TxtCustomer", &w.TxtCustomer, 0, 4},
        {FieldKind::EditList, "CboCustomer", &w.CboCustomer, 0, 5},
        {FieldKind::EditList, "CboExGood", &w.CboExGood, 0, 6},
        {FieldKind::Text, "txtCons", &w.txtCons, 0, 7},
        {FieldKind::EditList, "cmbCons", &w.cmbCons, 0, 8},
        {FieldKind::EditList, "cmbChptNo", &w.cmbChptNo, 0, 9},
    };
}

}  // namespace

// The line grid reads the header's boxes; a changed line refreshes the
// footer, and a key on a cell or a product entered moves the cess.
void OrderWindow::buildGrids() {
    lines_ = std::make_unique<OrderLineGrid>(
        session_, prompter_, kind_, settings_,
        OrderLineGrid::Window{.window = this,
                              .frame = frame_,
                              .open = ChOpen,
                              .date = DTPOrder,
                              .party = TxtParty,
                              .linked = [this] { return linked_; },
                              .showing = [this] { return showing_; },
                              .changed = [this] { footer_->refresh(); },
                              .productEntered = [this] { footer_->followFirstProduct(); },
                              .cellKeyed = [this] { footer_->followRate(); }});
    lines_->build();
}

void OrderWindow::buildHeader() {
    const bool sales = kind_.salesHeader;
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(),
                     sales ? salesOrderHeader(*this, kind_) : purchaseOrderHeader(*this));
    QList<QLineEdit*> keyed = {TxtDocPrefix, TxtDocNo, TxtParty};
    QList<QLineEdit*> selecting = keyed;
    QList<QComboBox*> lists = {CboParty, CboType};
    if (sales) {
        keyed = {TxtDocPrefix, TxtDocNo, TxtOldSoNo, TxtParty,
                 TxtCustomer,  txtCons,  TxtColor,   TxtJW};
        selecting = {TxtDocPrefix, TxtDocNo, TxtOldSoNo, TxtParty,
                     TxtCustomer,  TxtColor, TxtJW,      txtOrderNo};
        lists = {CboParty, CboCustomer, cmbCons, CboExGood, cmbChptNo, CboType};
    } else {
        auto* salesOnly = new QWidget(this);
        salesOnly->hide();
        kit::placeFields(salesOnly, new QGridLayout(salesOnly), salesOnlyBoxes(*this));
        // Nothing says what suspending a purchase order means: the box is
        // shown and kept off.
        chkSus->setEnabled(false);
    }
    for (QLineEdit* box : keyed) box->installEventFilter(this);
    for (QLineEdit* box : selecting) selectAllOnFocus(box);
    for (QComboBox* c : lists) {
        dropDownOnFocus(c);
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    }

    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    partyFields_->partyLocked = [this] { return status_ == kStatusFromLink; };
    // The order's accounts follow the party's rules: any account is found
    // and its group judged.
    using trade::AccountRole;
    partyFields_->addAccount(TxtParty, CboParty, AccountRole::Party, kind_.partyWord, true);
    if (sales) {
        partyFields_->addAccount(TxtCustomer, CboCustomer, AccountRole::Party,
                                 QStringLiteral("customer"), false);
        partyFields_->addAccount(txtCons, cmbCons, AccountRole::Party, QStringLiteral("consignee"),
                                 false);
        partyFields_->addExciseGoods(CboExGood);
        connect(TxtOldSoNo, &QLineEdit::editingFinished, this, &OrderWindow::oldOrderLeft);
    } else {
        connect(DTPOrder, &QDateEdit::editingFinished, this, &OrderWindow::dateLeft);
    }
    connect(ChOpen, &QCheckBox::toggled, this, [this](bool open) {
        if (!showing_) openSwitched(open);
    });
}

void OrderWindow::buildFooter() {
    terms_ = std::make_unique<OrderTermGrids>(
        session_, prompter_, frame_->footerArea(),
        OrderTermGrids::Window{.editing = [this] { return frame_->isEditing(); },
                               .showing = [this] { return showing_; },
                               .changed = [this] { footer_->refresh(); }});
    fgTerm = terms_->terms();
    fgExtra = terms_->fields();
    footer_ = std::make_unique<OrderFooter>(session_, prompter_, *this);
    footer_->build(fgTerm, fgExtra);

    CmdLink = kit::button(this, QStringLiteral("CmdLink"), QStringLiteral("Load from Lin&k"));
    CmdLink->setAutoDefault(false);
    frame_->extraButtons()->addWidget(CmdLink);
}

void OrderWindow::fillLists() {
    lines_->fillLists();
    terms_->fillLists();
    if (purchase()) {
        fillAccountLists(session_, kHeaderAccountTypes, {CboParty});
        CboType->clear();
        CboType->addItems({QStringLiteral("BO"), QStringLiteral("SC")});
        return;
    }
    fillAccountLists(session_, kHeaderAccountTypes, {CboParty, CboCustomer, cmbCons});
    fillExciseGoodsList(session_, CboExGood);
    CboType->clear();
    CboType->addItems({QStringLiteral("BO"), QStringLiteral("SC")});
    cmbChptNo->clear();
    cmbChptNo->addItems(
        shownRead(prompter_, [&](WriteResult& st) { return chapterHeads(session_, st); }));
}

void OrderWindow::buildController() {
    DocumentKind k = orderDocumentKind(session_, prompter_, kind_, [this] { return status_; });
    // A delete shows the number of the order it is about first.
    k.mayDelete = [this, mayDelete = std::move(k.mayDelete)](long long id, WriteResult& told) {
        showNumberOf(id);
        return mayDelete(id, told);
    };
    DocumentWindowParts parts{this, frame_, TxtDocPrefix, TxtDocNo, DTPOrder};
    parts.shown = [this] { return trnId_; };
    parts.show = [this](long long id) { showOrder(id); };
    parts.clear = [this] { clearScreen(); };
    parts.cancel = [this] {
        clearScreen();
        doc_->setMode(DocMode::Idle);
        doc_->proposePrefix().show(prompter_);
    };
    parts.modeShown = [this](DocMode m) { modeShown(m); };
    // A new order takes the default dates.
    parts.markNew = [this](bool isNew) {
        if (isNew) SetDefaultDates(this, session_);
    };
    parts.showStoredNumber = [this] { showStoredNumber(); };
    parts.newNumber = digitsTypedNumber;
    parts.numberLeftForNew = true;
    parts.picker = [this] {
        return OrderPickerDialog::pick(session_, OrderPicker::Orders, kind_.docId, prompter_, this);
    };
    doc_ = bindDocumentController(std::move(k), parts, prompter_,
                                  [cancel = parts.cancel](DocumentScreen& w) {
                                      w.numberEmptied = cancel;
                                      w.seriesEmpty = cancel;
                                  });
}

// The prefix and number order `id` is stored under, in the number boxes.
void OrderWindow::showNumberOf(long long id) {
    if (const auto number = shownRead(
            prompter_, [&](WriteResult& st) { return orderNumberOf(session_, id, st); })) {
        TxtDocPrefix->setText(number->first);
        TxtDocNo->setText(QString::number(number->second));
    }
}

// The stored number of the order shown back in the boxes; the purchase
// order shows the number of no order.
void OrderWindow::showStoredNumber() {
    if (trnId_ > 0) {
        showNumberOf(trnId_);
    } else if (purchase()) {
        TxtDocPrefix->clear();
        TxtDocNo->clear();
    }
}

// --- modes

void OrderWindow::modeShown(DocMode mode) {
    // What the frame's mode leaves to the window: "Old SO NO" and the links
    // only for a new order (loading lines from links comes with the save).
    TxtOldSoNo->setEnabled(kind_.salesHeader && mode == DocMode::New);
    CmdLink->setEnabled(mode == DocMode::New);
    if (linked_)
        for (QWidget* w : {static_cast<QWidget*>(DTPOrder), static_cast<QWidget*>(TxtParty),
                           static_cast<QWidget*>(CboParty), static_cast<QWidget*>(ChOpen)})
            w->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(lblTotQty), static_cast<QWidget*>(lblTotAmt)})
        w->setEnabled(true);
    footer_->lockCessValue();
}

void OrderWindow::setFormDefault() {
    setWindowTitle(kind_.caption);
    CboParty->setEditText(QString());
    CboCustomer->setEditText(QString());
    TxtParty->setProperty("tag", QString());
    TxtCustomer->setProperty("tag", QString());
    txtCons->setProperty("tag", QString());
    CboExGood->setProperty("tag", QString());
    // A purchase order's type stays empty until the clerk picks one.
    CboType->setCurrentIndex(purchase() ? -1 : 0);
    cmbChptNo->setEditText(QString());
    footer_->startCess();
    trnId_ = 0;
    lnkTrn1Id_ = 0;
    status_ = QStringLiteral("1");
    linked_ = false;
    linkLoaded_ = false;
    agQDefId_ = 0;
    terms_->showFields(shownRead(
        prompter_, [&](WriteResult& st) { return emptyFields(session_, kind_.docId, st); }));
}

void OrderWindow::clearScreen() {
    const bool was = showing_;
    showing_ = true;
    ClearControls(this);
    grid()->resetRows();
    fgTerm->resetRows();
    for (QLineEdit* box : {TxtParty, TxtCustomer, txtCons}) box->clear();
    footer_->clear();
    setFormDefault();
    showing_ = was;
}

// --- showing an order

void OrderWindow::showOrder(long long id, bool copy) {
    const auto o =
        shownRead(prompter_, [&](WriteResult& st) { return loadOrder(session_, id, st); });
    if (!o) return;
    showing_ = true;
    if (!copy) {
        trnId_ = id;
        TxtDocPrefix->setText(o->docPref);
        TxtDocNo->setText(QString::number(o->docNo));
        DTPOrder->setDate(o->docDate);
        status_ = o->sttsId.isEmpty() ? QStringLiteral("1") : o->sttsId;
        lnkTrn1Id_ = o->lnkTrn1Id;
    }
    TxtJW->setText(o->jobWork);
    TxtColor->setText(o->color);
    showSavedAccount(session_, prompter_, TxtParty, CboParty, o->actId);
    if (kind_.salesHeader) {
        showSavedAccount(session_, prompter_, txtCons, cmbCons, o->cntId);
        // An order without a customer (CustId Null) holds customer 0.
        showSavedAccount(session_, prompter_, TxtCustomer, CboCustomer, o->custId,
                         QStringLiteral("0"));
        cmbChptNo->setEditText(o->chapter);
        showSavedExciseGoods(session_, prompter_, CboExGood, o->excGoodsId);
    }
    if (o->ordType == QStringLiteral("1")) CboType->setCurrentIndex(0);
    if (o->ordType == QStringLiteral("2")) CboType->setCurrentIndex(1);
    DTPEffective->setDate(o->effDate);
    footer_->showCess(o->etRate, o->etVal);
    txtRemarks->setText(o->remarks);
    ChOpen->setChecked(o->open);
    txtOrderNo->setText(o->orderNo);
    DTPOrderDate->setDate(o->orderDate.isNull() ? QDate::currentDate() : o->orderDate);
    linked_ = status_ == kStatusFromLink;
    setWindowTitle(linked_ ? kind_.caption + kOrderLinkedSuffix : kind_.caption);

    const ShownOrder shown = shownRead(prompter_, [&](WriteResult& st) {
        return orders::showOrder(session_, *o, TxtDocPrefix->text(), TxtDocNo->text().toLongLong(),
                                 st);
    });
    showLines(shown.lines);
    terms_->showTerms(shown.terms);
    terms_->showFields(shown.fields);
    showing_ = false;
    if (!copy) doc_->setMode(DocMode::Showing);
}

QList<OrderLine> OrderWindow::lines() const {
    return lines_->lines();
}

void OrderWindow::showLines(const QList<OrderLine>& lines) {
    lines_->show(lines);
    footer_->refresh();
}

void OrderWindow::openSwitched(bool open) {
    footer_->followRate();
    QList<OrderLine> l = lines();
    if (purchase())
        setPurchaseOpenQuantity(l, open, lines_->purchaseRules());
    else
        setOpenQuantity(l, open);
    showLines(l);
}

// --- commands

void OrderWindow::oldOrderLeft() {
    if (!TxtOldSoNo->isEnabled() || doc_->mode() != DocMode::New) return;
    const QString typed = TxtOldSoNo->text();
    if (typed.trimmed().isEmpty()) {
        TxtOldSoNo->setProperty("tag", QString());
        return;
    }
    const long long id = shownRead(prompter_, [&](WriteResult& st) {
        return findOrderByFullNumber(session_, kind_.docId, typed, st);
    });
    if (id <= 0) {
        prompter_.message(QStringLiteral("Order not found."), QStringLiteral("Validation Message"),
                          MsgIcon::Information);
        TxtOldSoNo->setFocus();
        return;
    }
    TxtOldSoNo->setProperty("tag", QString::number(id));
    showOrder(id, true);
}

void OrderWindow::print(long long id, double net) {
    if (id <= 0) return;
    showNumberOf(id);
    OrderRequest request;
    request.intDocId = kind_.docId;
    request.spId = id;
    request.amountInWords = AmountInWords(net, 0);
    RptSO dialog(session_, request, prompter_, this);
    dialog.exec();
}

bool OrderWindow::onCommand(DocCommand command) {
    switch (command) {
        case DocCommand::Edit:
            if (editDocument(*doc_, {DTPOrder, TxtParty, CboParty, ChOpen})) {
                showNumberOf(trnId_);
                DTPOrder->setFocus();
            }
            return true;
        case DocCommand::Print:
            print(trnId_, cellNumber(LblNetAmt1->text()));
            return true;
        case DocCommand::Save:
        case DocCommand::SaveAndPrint:
            save(command == DocCommand::SaveAndPrint);
            return true;
        default:
            return false;
    }
}

bool OrderWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    const TypedKey key(static_cast<QKeyEvent*>(event));
    if ((box == TxtParty || box == CboParty->lineEdit()) && status_ == kStatusFromLink)
        return !key.enter;
    if (box == TxtETRate || box == TxtETVal) {
        if (key.enter || key.control) return QWidget::eventFilter(watched, event);
        return !key.figure(false);
    }
    if (auto done = headerKey(key, box, TxtDocNo, nullptr)) return *done;
    return QWidget::eventFilter(watched, event);
}

// --- the save

OrderForm OrderWindow::form() const {
    OrderForm f;
    f.id = doc_->mode() == DocMode::New ? 0 : trnId_;
    f.docPref = TxtDocPrefix->text();
    f.docNo = TxtDocNo->text();
    f.docDate = DTPOrder->date();
    f.actId = TxtParty->property("tag").toLongLong();
    if (kind_.salesHeader) {
        f.cntId = txtCons->property("tag").toLongLong();
        f.custId = TxtCustomer->property("tag").toLongLong();
    }
    f.jobWork = TxtJW->text();
    f.color = TxtColor->text();
    f.remarks = txtRemarks->text();
    f.type = CboType->currentText();
    f.effDate = DTPEffective->date();
    f.etRate = cellNumber(TxtETRate->text());
    f.etVal = cellNumber(TxtETVal->text());
    f.net = cellNumber(LblNetAmt1->text());
    f.open = ChOpen->isChecked();
    if (kind_.salesHeader) {
        f.chapter = cmbChptNo->currentText();
        f.excGoodsId = CboExGood->currentIndex() >= 0 ? CboExGood->currentData().toLongLong()
                                                      : CboExGood->property("tag").toLongLong();
        f.orderNo = txtOrderNo->text();
        f.orderDate = DTPOrderDate->date();
    }
    f.status = status_;
    f.agQDefId = agQDefId_;
    f.lines = lines();
    f.terms = terms_->storedTerms();
    f.fields = terms_->fieldValues();
    return f;
}

bool OrderWindow::save(bool andPrint) {
    for (EntryGrid* g : {grid(), fgTerm, fgExtra}) g->closeEditor();
    const OrderForm f = form();
    if (const auto refusal = validForm(f, settings_.strictHeader, kind_)) {
        showRefusal(this, prompter_, *refusal,
                    refusal->focus == kOrderExtraGrid ? fieldcol::Value : kind_.lines->qty);
        return false;
    }
    const OrderSaved out = saveOrder(session_, kind_, f);
    if (out.saved) doc_->saved(out.docPref, out.docNo);
    out.told.show(prompter_);
    if (!out.saved) return false;
    clearScreen();
    doc_->closeSeries();
    doc_->setMode(DocMode::Idle);
    doc_->proposePrefix().show(prompter_);
    TxtDocPrefix->setFocus();
    if (andPrint) print(out.id, f.net);
    return true;
}

// --- lines from links

void OrderWindow::loadFromLink() {
    const LinkPick pick =
        openLinkPicker(session_, prompter_, this, this, TxtParty, kind_.docId, DTPOrder->date(),
                       QStringLiteral("Select name of customer."), agQDefId_, kOrderLinkType);
    if (pick == LinkPick::NoParty) return;
    if (linkLoaded_) {
        ChOpen->setChecked(false);
        ChOpen->setEnabled(false);
        setWindowTitle(kind_.caption + kOrderLinkedSuffix);
        status_ = kStatusFromLink;
        linked_ = true;
        for (QWidget* w : {static_cast<QWidget*>(DTPOrder), static_cast<QWidget*>(TxtParty),
                           static_cast<QWidget*>(CboParty)})
            w->setEnabled(false);
    }
    (purchase() ? TxtJW : TxtCustomer)->setFocus();
}

void OrderWindow::ShowGrid(frmPrdOrdSel& picker, QProgressBar*) {
    QList<OrderLine> loaded;
    for (const QStringList& row : picker.tickedRows()) {
        WriteResult told;
        loaded << (purchase() ? pickedPurchaseLine(session_, row, int(loaded.size()) + 1,
                                                   DTPOrder->date(), told)
                              : pickedSalesLine(session_, row, DTPOrder->date(), told));
        told.show(prompter_);
    }
    const bool was = showing_;
    showing_ = true;
    // The footer follows the loaded lines, so that a save at once offers
    // their real net.
    showLines(loaded);
    showing_ = was;
    if (loaded.isEmpty()) return;
    linkLoaded_ = linked_ = true;
    if (purchase()) return;
    const long long customer = offerCustomer(session_, loaded.first().number(BaseOffer));
    if (customer > 0) showSavedAccount(session_, prompter_, TxtCustomer, CboCustomer, customer);
}

// The order date is kept inside the year, as the clerk leaves it.
void OrderWindow::dateLeft() {
    if (!frame_->isEditing() || showing_) return;
    const QDate fitted =
        FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, DTPOrder->date(), prompter_);
    if (fitted != DTPOrder->date()) DTPOrder->setDate(fitted);
}

}  // namespace hal::orders

#include "moc_order_screen.cpp"
