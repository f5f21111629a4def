/*
 * Runs the entry window of one order kind by joining a header, a line grid, two term grids and a
 * footer around a DocumentController that holds the mode. The parts reach each other through
 * callbacks that read the window's state when called. An order travels from loadOrder through
 * showOrder into the parts, and form() gathers it back for the check and the save. While showing_
 * is on, the screen is being filled by code and the clerk's handlers stand back. trnId_, status_
 * and linked_ describe the order on screen, and setFormDefault puts them back.
 */
#include "orders/order_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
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
#include "orders/order_document_screen.h"
#include "orders/order_entry.h"
#include "orders/order_footer_screen.h"
#include "orders/order_header_screen.h"
#include "orders/order_line_grid_screen.h"
#include "orders/order_picker_screen.h"
#include "orders/order_purchase_lines.h"
#include "orders/order_screen_grids.h"
#include "orders/order_terms_screen.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/entry_grid.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/document_print_screen.h"
#include "printing/text_primitives.h"
#include "settings/settings_formdef_screen.h"
#include "trade/document_controller_screen.h"
#include "trade/trade_document_screen.h"

namespace hal::orders {

using namespace ocol;

// The order of building matters: the line grid is handed the header's ChOpen, DTPOrder and
// TxtParty as plain pointers, so the header comes first. The tab order needs fgTerm and fgExtra,
// which buildFooter sets.
OrderWindow::OrderWindow(Session& session, const OrderKind& kind, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()), kind_(kind) {
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    setStartingSize(this, kind.width, kind.height);
    auto* layout = new QVBoxLayout(this);
    QList<DocCommandButton> commands = DocumentFrame::defaultCommands();
    // Position 6 needs at least six default commands in the list, since QList::insert takes no
    // index beyond the size.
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
        // The box's own height serves as room for the frame around the digits. If four digits
        // measure 28 pixels and the height is 22, the width is 50, unless kit::twips(300) is
        // larger.
        TxtDocNo->setFixedWidth(
            std::max(kit::twips(300), fourDigits + TxtDocNo->sizeHint().height()));
        TxtDocPrefix->setFixedWidth(kit::twips(2000));
    }
    // Comes last because the cancel wired in buildController touches the header, both kinds of
    // grid, the footer and doc_ itself.
    doc_->cancel();
}

// Defaulted here, where the headers of the parts are included, because a unique_ptr needs the
// complete type of what it destroys.
OrderWindow::~OrderWindow() = default;

EntryGrid* OrderWindow::grid() const {
    return frame_->grid();
}

// The line grid reads the header's boxes; a changed line refreshes the
// footer, and a key on a cell or a product entered moves the cess.
void OrderWindow::buildGrids() {
    // footer_ is created only later, in buildFooter. The callbacks look the member up when they
    // run, so none of the three that use it may fire during lines_->build().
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
    header_ = std::make_unique<OrderHeader>(session_, prompter_, *this);
    header_->build();
    if (kind_.salesHeader)
        connect(TxtOldSoNo, &QLineEdit::editingFinished, this, &OrderWindow::oldOrderLeft);
    else
        fitOnLeaving(DTPOrder, [this](const QDate& d) { return dateLeft(d); });
    // A tick changed by code while showing_ is on is ignored; otherwise filling the screen would
    // recompute the quantities. loadFromLink unticks the box outside that guard, so openSwitched
    // does run there.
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
    // The window's own pointers to the two grids are set here, and the footer needs them in its
    // build.
    fgTerm = terms_->terms();
    fgExtra = terms_->fields();
    footer_ = std::make_unique<OrderFooter>(session_, prompter_, *this);
    footer_->build(fgTerm, fgExtra);

    CmdLink = kit::button(this, QStringLiteral("CmdLink"), QStringLiteral("Load from Lin&k"));
    CmdLink->setAutoDefault(false);
    frame_->extraButtons()->addWidget(CmdLink);
}

void OrderWindow::fillLists() {
    header_->fillLists();
    lines_->fillLists();
    terms_->fillLists();
}

void OrderWindow::buildController() {
    // The status is passed as a callback, so the document kind sees the status of the order on
    // screen at the time it asks, not the one at construction.
    DocumentKind k = orderDocumentKind(session_, prompter_, kind_, [this] { return status_; });
    // A delete shows the number of the order it is about first.
    k.mayDelete = [this, mayDelete = std::move(k.mayDelete)](long long id, WriteResult& told) {
        // Set before the check, so that a refused delete also leaves the number of the order in
        // question in the boxes.
        showNumberOf(id);
        return mayDelete(id, told);
    };
    DocumentWindowParts parts{this, frame_, TxtDocPrefix, TxtDocNo, DTPOrder};
    parts.shown = [this] { return trnId_; };
    parts.show = [this](long long id) { showOrder(id); };
    parts.clear = [this] { clearScreen(); };
    // The prefix is proposed after the clearing, which would otherwise work on the freshly
    // proposed text. save() keeps the same order of steps.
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
                                      // Both hooks run the very same function as Cancel, so each
                                      // ends in a cleared, idle window.
                                      w.numberEmptied = cancel;
                                      w.seriesEmpty = cancel;
                                  });
}

// The prefix and number order `id` is stored under, in the number boxes.
void OrderWindow::showNumberOf(long long id) {
    // When the read yields no number, the boxes keep what they hold.
    if (const auto number = shownRead(
            prompter_, [&](WriteResult& st) { return orderNumberOf(session_, id, st); })) {
        TxtDocPrefix->setText(number->first);
        TxtDocNo->setText(QString::number(number->second));
    }
}

// The stored number of the order shown back in the boxes; the purchase
// order shows the number of no order.
void OrderWindow::showStoredNumber() {
    // A trnId_ of 0 means that no stored order is on screen. A sales order then leaves the boxes
    // as they are, while a purchase order empties them.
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
    // "Suspend this PO" is stored nowhere: a box the clerk could tick in a
    // new or edited order would promise a suspension no save keeps.
    if (chkSus) chkSus->setEnabled(false);
    // A linked order keeps its date, party and open tick locked even in a mode that would enable
    // them. linked_ must therefore be set before the mode changes, as showOrder does.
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
    header_->reset();
    footer_->startCess();
    trnId_ = 0;
    lnkTrn1Id_ = 0;
    // The same "1" stands in for an empty stored status in showOrder.
    status_ = QStringLiteral("1");
    linked_ = false;
    linkLoaded_ = false;
    agQDefId_ = 0;
    terms_->showFields(shownRead(
        prompter_, [&](WriteResult& st) { return emptyFields(session_, kind_.docId, st); }));
}

void OrderWindow::clearScreen() {
    // The earlier value is put back instead of false, so that a call made while the screen is
    // already being filled does not lift the guard too early.
    const bool was = showing_;
    showing_ = true;
    ClearControls(this);
    grid()->resetRows();
    fgTerm->resetRows();
    for (QLineEdit* box : {TxtParty, TxtCustomer, txtCons}) box->clear();
    footer_->clear();
    // Follows the clearing because it starts the cess in the footer and refills the extra fields,
    // which footer_->clear() could otherwise undo. fgExtra has no resetRows above; it gets its
    // empty fields here.
    setFormDefault();
    showing_ = was;
}

// --- showing an order

void OrderWindow::showOrder(long long id, bool copy) {
    // Loading comes before any change to the screen, so a failed read leaves the present order
    // standing.
    const auto o =
        shownRead(prompter_, [&](WriteResult& st) { return loadOrder(session_, id, st); });
    if (!o) return;
    showing_ = true;
    // A copy keeps the new order's own id, number, date, status and mode, and takes only the
    // header, cess, remarks, lines, terms and fields of the old one.
    if (!copy) {
        trnId_ = id;
        TxtDocPrefix->setText(o->docPref);
        TxtDocNo->setText(QString::number(o->docNo));
        DTPOrder->setDate(o->docDate);
        status_ = o->sttsId.isEmpty() ? QStringLiteral("1") : o->sttsId;
        lnkTrn1Id_ = o->lnkTrn1Id;
    }
    header_->show(*o);
    footer_->showCess(o->etRate, o->etVal);
    txtRemarks->setText(o->remarks);
    linked_ = status_ == kStatusFromLink;
    setWindowTitle(linked_ ? kind_.caption + kOrderLinkedSuffix : kind_.caption);

    const ShownOrder shown = shownRead(prompter_, [&](WriteResult& st) {
        // The qualifier is needed because the member showOrder hides the free function. It reads
        // the number from the boxes, so they must be filled by now; for a copy they hold the new
        // order's number.
        return orders::showOrder(session_, *o, TxtDocPrefix->text(), TxtDocNo->text().toLongLong(),
                                 st);
    });
    showLines(shown.lines);
    terms_->showTerms(shown.terms);
    terms_->showFields(shown.fields);
    showing_ = false;
    // The mode comes last, when linked_ is known and showing_ is off, so that modeShown can lock
    // the boxes of a linked order.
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
    // The lines are taken out as a list, given their new quantities there and shown again as a
    // whole, which also refreshes the footer.
    QList<OrderLine> l = lines();
    if (purchase())
        setPurchaseOpenQuantity(l, open, lines_->purchaseRules());
    else
        setOpenQuantity(l, open);
    showLines(l);
}

// --- commands

void OrderWindow::oldOrderLeft() {
    // Leaving the box counts only in a new order, since the copy below replaces the lines on
    // screen. The id found is kept in the box's "tag" property, and an emptied box empties it too.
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
        takeFocusBack(TxtOldSoNo);
        return;
    }
    TxtOldSoNo->setProperty("tag", QString::number(id));
    showOrder(id, true);
}

// The net is passed in because save() prints after clearScreen, when the footer no longer holds
// it. The number is shown again for the same reason.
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

// True means the command was dealt with here, even if a save was refused; false leaves it to the
// common handling.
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
    // Returning true swallows the key. The party of a linked order thus cannot be typed over,
    // while Enter still passes through to move on.
    if ((box == TxtParty || box == CboParty->lineEdit()) && status_ == kStatusFromLink)
        return !key.enter;
    if (box == TxtETRate || box == TxtETVal) {
        // Enter and control keys pass on first; after that only a key accepted by
        // key.figure(false) reaches the two cess boxes.
        if (key.enter || key.control) return QWidget::eventFilter(watched, event);
        return !key.figure(false);
    }
    // The chapter head is free text: it takes every key, the apostrophe too.
    if (box == cmbChptNo->lineEdit()) return QWidget::eventFilter(watched, event);
    if (auto done = headerKey(key, box, TxtDocNo, nullptr)) return *done;
    return QWidget::eventFilter(watched, event);
}

// --- the save

OrderForm OrderWindow::form() const {
    OrderForm f;
    // An id of 0 tells the save that this is a new order, as after copying an old one, whose id
    // never enters trnId_.
    f.id = doc_->mode() == DocMode::New ? 0 : trnId_;
    f.docPref = TxtDocPrefix->text();
    f.docNo = TxtDocNo->text();
    f.docDate = DTPOrder->date();
    header_->read(f);
    f.remarks = txtRemarks->text();
    f.etRate = cellNumber(TxtETRate->text());
    f.etVal = cellNumber(TxtETVal->text());
    f.net = cellNumber(LblNetAmt1->text());
    f.status = status_;
    f.agQDefId = agQDefId_;
    f.lines = lines();
    f.terms = terms_->storedTerms();
    f.fields = terms_->fieldValues();
    return f;
}

bool OrderWindow::save(bool andPrint) {
    // A value still being typed in a cell reaches its grid only when the editor closes, and form()
    // reads the grids.
    for (EntryGrid* g : {grid(), fgTerm, fgExtra}) g->closeEditor();
    const OrderForm f = form();
    if (const auto refusal = validForm(f, settings_.strictHeader, kind_)) {
        // The column given is where a refusal about a grid should point: the value column for the
        // extra fields, the quantity column otherwise.
        showRefusal(this, prompter_, *refusal,
                    refusal->focus == kOrderExtraGrid ? fieldcol::Value : kind_.lines->qty);
        return false;
    }
    const OrderSaved out = saveOrder(session_, kind_, f);
    // The controller gets the prefix and number returned by the save, not those in the boxes.
    if (out.saved) doc_->saved(out.docPref, out.docNo);
    out.told.show(prompter_);
    // The messages are shown either way. After a failed save the entries and the mode stay, so the
    // clerk can correct them and save again.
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
    if (pick == LinkPick::NoParty || pick == LinkPick::DefinitionsOpened) return;
    // ShowGrid sets linkLoaded_ once picked lines are in the grid. Without it the order stays an
    // ordinary one, with its date and party open.
    if (linkLoaded_) {
        // If the box was ticked, this runs openSwitched on the lines just loaded.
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
        // A purchase line also takes its place in the list, counted from 1: the third ticked row
        // is built with two lines loaded and gets 3.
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
    // With nothing ticked, this pick does not mark the order as linked.
    if (loaded.isEmpty()) return;
    linkLoaded_ = linked_ = true;
    if (purchase()) return;
    // The customer is taken from the offer of the first line alone; when none is found, the
    // customer boxes stay as they are.
    const long long customer = offerCustomer(session_, loaded.first().number(BaseOffer));
    if (customer > 0) showSavedAccount(session_, prompter_, TxtCustomer, CboCustomer, customer);
}

// The order date is kept inside the year, as the clerk leaves it.
QDate OrderWindow::dateLeft(const QDate& date) {
    // A date set by code or outside entry passes unchanged, so showing a stored order does not
    // move its date into the current year.
    if (!frame_->isEditing() || showing_) return date;
    return FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, date, prompter_);
}

}  // namespace hal::orders

#include "moc_order_screen.cpp"
