/*
 * Builds the window in which goods issued to production, or received back from it, are entered
 * line by line, together with the dialog that picks a reel for a line. The lines live in lines_;
 * the grid is a picture of them. A commit in a cell goes to commitCell, which changes lines_
 * directly or through entry_, and showLines then copies the whole model back to the grid. Grid
 * rows count from 0 and model rows from 1, so the handlers add 1 on the way in. Saving, showing
 * and clearing are started by the base window, which calls the overrides here.
 */
#include "inventory/production_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "inventory/goods_note_save.h"
#include "inventory/goods_note_screen.h"
#include "links/link_guards.h"
#include "masters/label_screen.h"
#include "platform/control_kit.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/document_print_screen.h"
#include "production/production_save.h"
#include "sales/invoice_lookups.h"
#include "security/passwords.h"
#include "store/docstore.h"
#include "trade/document_controller_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_kind.h"

namespace hal::production {
namespace {

// These types pick the accounts that fill the party's list; they do not limit which account a
// typed code or name may find.
const QStringList kPartyGroupTypes = {QStringLiteral("ASST"), QStringLiteral("LIAB"),
                                      QStringLiteral("EMPLY"), QStringLiteral("PRTY")};

}  // namespace

// --- the reel picker

frmselReelNo::frmselReelNo(Session& session, long long prdId, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmselReelNo"));
    setWindowTitle(QStringLiteral("Reel No Selection"));
    kit::place(this, 1000, 1000, 10380, 7515);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Product Name"), this));
    txtPrdSel = new QLineEdit(this);
    txtPrdSel->setObjectName(QStringLiteral("txtPrdSel"));
    txtPrdSel->setEnabled(false);
    Prompter& prompter = appPrompter();
    txtPrdSel->setText(GetSqlText(prompter, session.cnMst,
                                  QStringLiteral("Select PrdName from PrdMst where PrdId = ?"),
                                  {prdId}));
    // The read's outcome is shown before the list is built, and the dialog opens even when no
    // reels came back.
    WriteResult filled;
    reels_ = reelsOf(session, prdId, filled);
    filled.show(prompter);
    top->addWidget(txtPrdSel);
    layout->addLayout(top);
    lvwRNSel = new QTreeWidget(this);
    lvwRNSel->setObjectName(QStringLiteral("lvwRNSel"));
    lvwRNSel->setRootIsDecorated(false);
    lvwRNSel->setHeaderLabels({QStringLiteral("Sr.No"), QStringLiteral("BF"), QStringLiteral("GSM"),
                               QStringLiteral("SIZE"), QStringLiteral("REEL NO"),
                               QStringLiteral("REEL STOCK"), QStringLiteral("PrdentID"),
                               QStringLiteral("PrdID")});
    // The serial number and the two ids are hidden because a reel is taken by its row, not by
    // reading these cells.
    for (int c : {0, 6, 7}) lvwRNSel->setColumnHidden(c, true);
    // The widths start at column 1, hence the c - 1 below: REEL NO is column 4 and takes
    // widths[3], 2500 twips.
    const int widths[] = {1000, 1000, 1000, 2500, 2500};
    for (int c = 1; c <= 5; ++c) lvwRNSel->setColumnWidth(c, kit::twips(widths[c - 1]));
    // Rows are added in the order of reels_, so top level row 2 is reels_[2]. takeRow depends on
    // this; sorting the tree would make it take the wrong reel.
    int n = 0;
    for (const PdnReel& r : reels_)
        new QTreeWidgetItem(lvwRNSel, {QString::number(++n), r.bf, r.gsm, r.size, r.reelNo, r.stock,
                                       QString::number(r.prdEntId), QString::number(r.prdId)});
    layout->addWidget(lvwRNSel);
    // The highlight alone chooses nothing: Enter takes current_, so both are set to the first reel
    // together.
    if (!reels_.isEmpty()) {
        current_ = reels_.first();
        lvwRNSel->setCurrentItem(lvwRNSel->topLevelItem(0));
    }
    connect(lvwRNSel, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { takeRow(lvwRNSel->indexOfTopLevelItem(item)); });
    // The tree has the focus and gets the keys first, so the filter sits on it and meets Enter and
    // Esc before the tree or the dialog acts on them.
    lvwRNSel->installEventFilter(this);
    lvwRNSel->setFocus();
}

// Keeps the reel of this row as the candidate for Enter. With no current item the callers pass -1,
// and the range check then leaves the earlier candidate in place.
void frmselReelNo::takeRow(int row) {
    if (row >= 0 && row < reels_.size()) current_ = reels_[row];
}

bool frmselReelNo::eventFilter(QObject* watched, QEvent* event) {
    // The row is read on the key's release, because on its press the tree has not yet moved its
    // current item and the old row would be taken.
    if (watched == lvwRNSel && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt numbers Home, End, the four arrows, PageUp and PageDown in one run, so this range
        // covers the keys that step through the list.
        if (key >= Qt::Key_Home && key <= Qt::Key_PageDown)
            takeRow(lvwRNSel->indexOfTopLevelItem(lvwRNSel->currentItem()));
    }
    if (watched == lvwRNSel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // chosen_ is filled here alone, so a dialog closed by other means returns no reel,
            // just as after Esc. Returning true keeps the key from being handled a second time.
            chosen_ = current_;
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            chosen_.reset();
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- the window

frmIsuRecPdn::frmIsuRecPdn(Session& session, int prdnDocId, QWidget* parent)
    : PdnWindow(session, prdnDocId, QStringLiteral("frmIsuRecPdn"), pdnKind(prdnDocId).caption,
                14610, 9180, parent),
      kind_(pdnKind(prdnDocId)) {
    // At the area's top left corner, whatever windows are open already.
    kit::place(this, 0, 0, 14610, 9180);
    // The doubled ampersand shows as one, while the single one marks the Alt key: A on this
    // button, L on Close.
    frame_->button(DocCommand::SaveAndPrint)->setText(QStringLiteral(">>  S&ave && Print"));
    frame_->button(DocCommand::Close)->setText(QStringLiteral("X  C&lose"));
    CmdPrintBarCode =
        kit::button(this, QStringLiteral("CmdPrintBarCode"), QStringLiteral("Print Bar Code"));
    CmdPrintBarCode->setAutoDefault(false);
    frame_->extraButtons()->addWidget(CmdPrintBarCode);
    connect(CmdPrintBarCode, &QPushButton::clicked, this, [this] { printBarCode(); });

    // The missing setting is told but does not stop the window. Rate and amount then stay visible,
    // since buildGrid hides them for the value 2 alone.
    if (settings_.intRateDisplay <= 0)
        prompter_.message(kRateDisplayMissing, kTitleInformative, MsgIcon::Information);
    // Must exist before finishWindow, whose first reset reaches clearOwn, and that writes to
    // entry_.
    entry_ = std::make_unique<PdnLineEntry>(session_, lines_, kind_, settings_, prompter_);
    // The lambda returns a copy of chosen(), so the reel outlives the picker, which is destroyed
    // as the lambda ends.
    pickReel = [this](long long prdId) {
        frmselReelNo picker(session_, prdId, this);
        picker.exec();
        return picker.chosen();
    };
    // The header comes first: it creates txtRmk and, through setUpHeader, fgExtra, and the tab
    // order below needs both.
    buildHeader();
    buildGrid();
    setTabOrder(txtRmk, Fg());
    setTabOrder(Fg(), fgExtra);
    // Comes last, because it puts the window into its idle state and so calls clearOwn and
    // modeShown, which use the grid, entry_ and CmdPrintBarCode.
    finishWindow([this](long long id) { return DeletePdnDocument(session_, kind_, id); });
}

void frmIsuRecPdn::buildHeader() {
    using kit::FieldKind;
    // The list holds the addresses of the box members, and placing the fields sets them.
    // setUpHeader reads those members, so it has to follow placeFields.
    const QList<kit::FieldPlace> fields =
        headFields() + QList<kit::FieldPlace>{
                           {FieldKind::Text, "txtRmk", &txtRmk, 2, 1, "Narration", "lblRmk", 5},
                       };
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(), fields);
    // The prefix and the party's name refuse the apostrophe; the party's
    // code and the remark take it.
    setUpHeader({TxtDocPrefix, TxtDocNo, TxtParty, txtRmk}, kPartyGroupTypes,
                {TxtDocPrefix, CboParty->lineEdit()});
    // A party name that cannot be looked up is told and let go.
    partyFields_->nameFailurePrefix = QStringLiteral("On CboParty Validate");
}

void frmIsuRecPdn::buildGrid() {
    EntryGrid* g = Fg();
    g->setObjectName(QStringLiteral("Fg"));
    g->setFormatString(pdnGridFormat(kind_));
    g->setListsDropDown(true);
    g->setKeepsEmptyLastRow(false);
    for (int c = 1; c < pcol::Count; ++c) {
        // The kind numbers are also compared bare elsewhere: 2 for the list columns further down,
        // 3 for the locked cells in cellKey. A renumbering has to reach all of these places.
        const int k = pdnColumnKind(c);
        g->setColumnKind(c, k == 1   ? CellKind::Numeric
                            : k == 2 ? CellKind::List
                            : k == 3 ? CellKind::Locked
                                     : CellKind::Text);
        g->setEditorName(c, QStringLiteral("txtGrid"));
    }
    g->setEditorName(pcol::Name, QStringLiteral("CboPrd"));
    g->setEditorName(pcol::ForProduct, QStringLiteral("CboPrd"));
    g->setEditorName(pcol::Method, QStringLiteral("CboPack"));
    g->setEditorName(pcol::Units, QStringLiteral("CboUnit"));
    // A product, a product for which, or a unit picked or typed and left
    // without Enter is looked up as by Enter (without moving on); a product
    // or unit of none keeps the focus in its list each time it is left. A
    // packing method left so is dropped.
    for (int c : {pcol::Name, pcol::ForProduct, pcol::Units}) {
        // The settings are read, changed in one point and written back, so the column's other
        // editing settings are kept.
        CellEditing list = g->editingOf(0, c);
        list.commitOnLeave = true;
        g->setColumnEditing(c, list);
    }
    // The text editor left without Enter gives the focus back to the grid;
    // the lists let it go on.
    for (int c = 1; c < pcol::Count; ++c) {
        if (pdnColumnKind(c) == 2) continue;
        CellEditing text = g->editingOf(0, c);
        text.focusBackOnLeave = true;
        g->setColumnEditing(c, text);
    }
    // Hidden columns are still filled by showLines like the visible ones; hiding changes what the
    // user sees and leaves the model as it is.
    QList<int> hidden = {pcol::ReelStock, pcol::PrdId,    pcol::UnitId,
                         pcol::ShownQty,  pcol::ForPrdId, pcol::PackCodeNo,
                         pcol::PackId,    pcol::ByCode,   pcol::PrdEntId};
    if (settings_.intRateDisplay == 2) hidden << pcol::Rate << pcol::Amount;
    if (!kind_.receipt) hidden << pcol::QtyRej << pcol::QtyOk;
    for (int c : hidden) g->setColumnHidden(c, true);
    // A receipt's rejected and accepted quantities keep room for the
    // figures, wider than their headings.
    if (kind_.receipt)
        for (int c : {pcol::QtyRej, pcol::QtyOk}) g->setColumnWidth(c, kit::twips(1500));
    // Enter on a line's remark, or a remark taken, goes on to the code of the
    // next line, so that the next product typed starts a new line; the batch,
    // the dates and the pack code after it are walked by Enter up to the
    // pack code, where the cursor stays.
    g->setEnterLineEnd(pcol::Remark);
    g->setEnterStaysAtRowEnd(true);
    // The product, packing and unit lists are read once, while the window is built. A product
    // added later is not offered until the window is opened anew.
    const QStringList products = productNames();
    g->setListItems(pcol::Name, products);
    g->setListItems(pcol::ForProduct, products);
    QStringList packs;
    QSqlQuery q =
        runQuery(session_.cnMst, QStringLiteral("Select PackType from PackMst Order By PackType"));
    while (q.next()) packs << q.value(0).toString();
    g->setListItems(pcol::Method, packs);
    g->setListItems(pcol::Units, unitNames());
    g->keyCheck = [this](int row, int column, const QKeyEvent& key) {
        return cellKey(row, column, key);
    };
    g->commitCheck = [this](int row, int column, QString& text) {
        return commitCell(row, column, text);
    };
    connect(g, &EntryGrid::deletePressed, this, [this](int row) { deleteLine(row); });
}

// Called from resetScreen after the open editors are closed. The model is emptied before
// showLines, which would otherwise draw the old lines again.
void frmIsuRecPdn::clearOwn() {
    entry_->editedSpId = 0;
    entry_->blnStayInCode = false;
    lines_.reset();
    showLines();
}

void frmIsuRecPdn::modeShown(DocMode mode) {
    // Labels are made from the stored document, so the button is off while a document is being
    // entered or edited.
    CmdPrintBarCode->setEnabled(mode == DocMode::Showing);
    // A shown issue or receipt is left for a new one through its number box
    // or Cancel, not New.
    if (mode == DocMode::Showing) frame_->button(DocCommand::New)->setEnabled(false);
}

void frmIsuRecPdn::editBegun() {
    // Tells the line entry which saved document is being changed; clearOwn sets it back to 0 when
    // the window is reset.
    entry_->editedSpId = lngTrnId_;
}

void frmIsuRecPdn::printBarCode() {
    // The number boxes may have been typed over since the document was shown. The labels go by
    // lngTrnId_, so the boxes are first brought back in step with it.
    showStoredNumber();
    PrintProductLabels(session_, labelRequestOf(session_, lngTrnId_, true), prompter_, this);
}

// save() passes 0 for a new document and the stored id for an edited one. An empty result means
// the entry was refused and already told, so save() stops there; a save that failed comes back as
// a result with saved false.
std::optional<PdnSaved> frmIsuRecPdn::checkAndSave(long long spId) {
    const QList<PdnExtraField> extras = pdnExtraGridValues(fgExtra);
    if (const auto refusal =
            ValidatePdnDocument(kind_, settings_, TxtDocNo->text(), lines_, extras)) {
        showStockRefusal(this, prompter_, *refusal);
        return std::nullopt;
    }
    // The party is taken from the tag of its code box, not from the visible text. An empty tag, as
    // showParty leaves for no party, reads as 0.
    const PdnTyped typed{TxtDocPrefix->text(), TxtDocNo->text(), DTPDate->date(),
                         TxtParty->property("tag").toLongLong(), txtRmk->text()};
    return kind_.receipt ? SaveProductionReceipt(session_, settings_, lines_, typed, extras, spId)
                         : SaveProductionIssue(session_, lines_, typed, extras, spId);
}

// --- showing

void frmIsuRecPdn::showDocument(long long spId) {
    // The document is read before anything on screen is touched, so a failed read leaves the
    // window as it was. beginShowing clears the controls and must precede the filling; endShowing
    // switches the mode once everything is in place.
    WriteResult notes;
    std::optional<PdnShown> shown = ShowPdnDocument(session_, kind_, spId, notes);
    notes.show(prompter_);
    if (!shown) return;
    const DocumentHeader& h = shown->header;
    beginShowing(spId, h.docPref, h.docNo, h.docDate);
    showParty(shown->partyCode, h.act1Id);
    txtRmk->setText(shown->remark);
    lines_ = shown->lines;
    showLines();
    endShowing(shown->extras);
}

// Every line as the model holds it, the grid grown or cut to its rows;
// the net under it.
void frmIsuRecPdn::showLines() {
    EntryGrid* g = Fg();
    while (g->rows() < lines_.rows()) g->appendRow();
    while (g->rows() > lines_.rows()) g->removeGridRow(g->rows() - 1);
    for (int r = 1; r <= lines_.rows(); ++r)
        for (int c = 0; c < pcol::Count; ++c) g->setText(r - 1, c, lines_.cell(r, c));
    // The net is left blank only when it is zero and there are no lines; lines that add up to zero
    // show a formatted zero.
    const double net = lines_.net();
    LblNet->setText(net == 0 && lines_.lineCount() == 0 ? QString() : FormatAmount(net, 2));
}

// --- the line grid

bool frmIsuRecPdn::tell(const WriteResult& told, const std::optional<Refusal>& refusal) {
    return tellPdnRefusal(told, refusal, prompter_);
}

// Decides whether a key may start work in a cell; false refuses it. The two checks below compare
// column numbers, so they rest on the order of pcol: a column moved across BalStk or BF changes
// what it requires.
bool frmIsuRecPdn::cellKey(int row, int column, const QKeyEvent&) {
    if (!frame_->isEditing() || pdnColumnKind(column) == 3) return false;
    const int r = row + 1;
    if (column >= pcol::BalStk && lines_.id(r, pcol::PrdId) <= 0) {
        sayOfLine(QStringLiteral("Please select the product first."));
        return false;
    }
    if (column >= pcol::BF && lines_.number(r, pcol::Qty) <= 0) {
        sayOfLine(QStringLiteral("Quantity can not be zero."));
        return false;
    }
    // This cell is filled by the picker rather than by typing, so the key is refused whether or
    // not a reel was chosen.
    if (column == pcol::BF) {
        // No reel chosen empties the reel's cells.
        const PdnReel reel = pickReel(lines_.id(r, pcol::PrdId)).value_or(PdnReel{});
        entry_->setReel(r, reel.bf, reel.gsm, reel.size, reel.reelNo, reel.stock, reel.prdEntId);
        showLines();
        return false;
    }
    return true;
}

CommitAnswer frmIsuRecPdn::commitCell(int row, int column, QString& text) {
    const int r = row + 1;
    // Handed over at each commit, since the date may have been changed after the previous line was
    // entered.
    entry_->docDate = DTPDate->date();
    // One entry can change several cells of a line, so every accepted commit redraws from the
    // model. A refusal returns without this step, and the model is not copied over the grid.
    auto done = [this](CommitAnswer a) {
        showLines();
        return a;
    };
    const bool empty = text.trimmed().isEmpty();
    // The editor is being left for another control, not committed by Enter.
    QWidget* editor = Fg()->editor();
    QWidget* now = QApplication::focusWidget();
    // Leaving counts as Enter unless the focus is known to be elsewhere. The ancestor test covers
    // a list editor whose inner text box holds the focus. Only the two product name columns use
    // the result.
    const bool enter = !editor || !now || now == editor || editor->isAncestorOf(now);
    switch (column) {
        case pcol::Code: {
            WriteResult told;
            const PdnCodeEntry e = entry_->productByCode(r, text, told);
            told.show(prompter_);
            if (e == PdnCodeEntry::Refused) return CommitAnswer::Refuse;
            // A code taken moves on; once a code has added a pack to a line
            // with a packing method, the code column keeps the cursor for the
            // next code until the window is reset.
            const bool taken = e == PdnCodeEntry::Filled || e == PdnCodeEntry::Repeated;
            return done(taken && !entry_->blnStayInCode ? CommitAnswer::Done : CommitAnswer::Stay);
        }
        case pcol::Name: {
            WriteResult told;
            const std::optional<Refusal> refusal = entry_->productByName(r, text, told, enter);
            if (!tell(told, refusal)) return CommitAnswer::Refuse;
            return done(empty ? CommitAnswer::Stay : CommitAnswer::Done);
        }
        case pcol::ForProduct: {
            WriteResult told;
            entry_->forProduct(r, text, enter, told);
            told.show(prompter_);
            return done(CommitAnswer::Stay);
        }
        case pcol::Remark:
            // An emptied remark clears it; the cursor stays on it.
            lines_.setCell(r, pcol::Remark, text);
            return done(empty ? CommitAnswer::Stay : CommitAnswer::Done);
        default:
            break;
    }
    // The columns above have answered for themselves. The rest gather notes and a possible refusal
    // here, and share the ending after the switch.
    WriteResult told;
    std::optional<Refusal> answer;
    switch (column) {
        case pcol::Pack:
            // The count is rewritten with two decimals only after commitPacks has accepted it:
            // 12.5 becomes 12.50.
            answer = entry_->commitPacks(r, text, told);
            if (!answer && !empty)
                lines_.setCell(r, pcol::Pack, FormatAmount(postext::valueOf(text), 2));
            break;
        case pcol::Method:
            answer = entry_->commitMethod(r, text, told);
            break;
        case pcol::Units:
            answer = entry_->commitUnit(r, text, told);
            break;
        case pcol::Qty:
            // An emptied quantity does not reach the model, so the redraw puts the old figure back
            // in the cell. Rate and amount below behave alike.
            if (empty) return done(CommitAnswer::Stay);
            answer = entry_->commitQty(r, text, told);
            break;
        // An emptied rejected or accepted quantity reads as 0: the other
        // takes the whole quantity.
        case pcol::QtyRej:
            answer = entry_->commitQtyRej(r, text);
            break;
        case pcol::QtyOk:
            answer = entry_->commitQtyOk(r, text);
            break;
        case pcol::Rate:
            if (empty) return done(CommitAnswer::Stay);
            answer = entry_->commitRate(r, text);
            break;
        case pcol::Amount:
            if (empty) return done(CommitAnswer::Stay);
            answer = entry_->commitAmount(r, text);
            break;
        case pcol::MfgDate:
        case pcol::ExpDate:
            answer = entry_->commitDate(r, column, text);
            // For an emptied date a refusal is shown, but it does not become Refuse: the line is
            // redrawn and the cursor stays.
            if (empty) {
                tell(told, answer);
                return done(CommitAnswer::Stay);
            }
            break;
        case pcol::Batch:
        case pcol::PackCode:
            lines_.setCell(r, column, text.toUpper());
            break;
        case pcol::ForQty:
            lines_.setCell(r, column, FormatAmount(postext::valueOf(text), 2));
            break;
        default:
            lines_.setCell(r, column, text);
            break;
    }
    if (!tell(told, answer)) return CommitAnswer::Refuse;
    return done(empty ? CommitAnswer::Stay : CommitAnswer::Done);
}

// Works while editing, with the cursor on the code or name of a line that has a product. The focus
// is set back on the grid afterwards, because the question took it away.
void frmIsuRecPdn::deleteLine(int row) {
    if (!frame_->isEditing()) return;
    const int r = row + 1, column = Fg()->currentIndex().column();
    if ((column != pcol::Code && column != pcol::Name) || lines_.id(r, pcol::PrdId) <= 0) return;
    if (!deleteProductAsked()) return;
    lines_.removeRow(r);
    showLines();
    Fg()->setFocus();
}

}  // namespace hal::production

#include "moc_production_screen.cpp"
