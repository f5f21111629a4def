/*
 * Runs one entry window for issuing material to production or receiving output from it against a
 * bill of material; kind_, fixed at construction, decides which. Picking a bill sets the output
 * product and its quantity opQty_ and, on an issue, fills lines_. The grid is a picture of lines_:
 * a changed cell goes through entry_, a changed batch size or quantity scales the lines, and
 * showLines then redraws them all. The quantity boxes drive each other through their signals, so a
 * write to one can set off the next. Saving gathers boxes and ids into a BomDocument, checks it,
 * then stores it by kind.
 */
#include "inventory/bom_production_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
#include "inventory/goods_note_screen.h"
#include "inventory/production_screen.h"
#include "platform/control_kit.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "production/bom_search_screen.h"
#include "production/production_save.h"
#include "sales/invoice_lookups.h"
#include "trade/document_controller_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"

namespace hal::production {
namespace {

const QStringList kBomPartyGroupTypes = {QStringLiteral("ASST"), QStringLiteral("LIAB"),
                                         QStringLiteral("EMPY"), QStringLiteral("CUST"),
                                         QStringLiteral("SUPP")};

double bomFigure(const QLineEdit* box) {
    return kit::figureIn(box);
}

}  // namespace

// The base class is built before kind_ is set, so the caption comes from a bomKind call of its
// own. kind_ only refers to the entry bomKind returns and has to be bound again by nobody later.
frmIsuPdnBOM::frmIsuPdnBOM(Session& session, int prdnDocId, QWidget* parent)
    : PdnWindow(session, prdnDocId, QStringLiteral("frmIsuPdnBOM"), bomKind(prdnDocId).caption,
                11910, 7100, parent),
      kind_(bomKind(prdnDocId)) {
    // At the area's top edge, whatever windows are open already.
    kit::place(this, 10, 0, 11910, 7100);
    entry_ = std::make_unique<BomLineEntry>(session_, lines_);
    chooseBill = [this] { return PickBom(session_, BomListKind::Bills, prompter_, this); };
    buildHeader();
    buildGrid();
    // Has to follow buildHeader: placeFields creates the boxes, and until then the pointers
    // connected here are null.
    connectQuantities();
    finishWindow([this](long long id) { return DeleteProductionDocument(session_, id, false); });
}

void frmIsuPdnBOM::buildHeader() {
    using kit::FieldKind;
    const QList<kit::FieldPlace> fields =
        headFields() +
        QList<kit::FieldPlace>{
            {FieldKind::Text, "TxtBomNo", &TxtBomNo, 2, 1, "BOM No", "lblBomNo"},
            {FieldKind::Button, "CmdBOM", &CmdBOM, 2, 2, "&BOM"},
            {FieldKind::Text, "TxtProduct", &TxtProduct, 2, 3, {}, {}, 3},
            {FieldKind::Text, "txtBatchNo", &txtBatchNo, 3, 1, "Batch No.", "lblBatchNo"},
            {FieldKind::Text, "txtBatchSize", &txtBatchSize, 3, 3, "Batch Size", "lblBatchSize"},
            {FieldKind::Text, "txtQtyPrd", &txtQtyPrd, 3, 5, "Qty Produced", "lblQtyPrd"},
            {FieldKind::Text, "txtQtyRej", &txtQtyRej, 4, 1, "Qty Rejection", "lblQtyRej"},
            {FieldKind::Text, "TxtQty", &TxtQty, 4, 3, "Quantity", "lblQty"},
            {FieldKind::Label, "lblUnit", &lblUnit, 4, 4},
            {FieldKind::Text, "txtRate", &txtRate, 4, 6, "Rate", "lblRate"},
            {FieldKind::Text, "txtRmk", &txtRmk, 5, 1, "Narration", "lblRmk", 6},
        };
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(), fields);
    lblUnit->clear();
    // The bill's number and output product are shown, never typed.
    for (QLineEdit* shown : {TxtBomNo, TxtProduct}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    // An auto-default button is pressed by Enter in a Qt dialog, which would open the bill picker
    // in the middle of typing.
    CmdBOM->setAutoDefault(false);
    connect(CmdBOM, &QPushButton::clicked, this, [this] { pickBill(); });
    // Of the text boxes only the prefix refuses the apostrophe.
    setUpHeader({TxtDocPrefix, TxtDocNo, TxtParty, txtBatchNo, txtBatchSize, txtQtyPrd, txtQtyRej,
                 TxtQty, txtRate, txtRmk},
                kBomPartyGroupTypes, {TxtDocPrefix});
    // A party name of no account changes nothing here; a code of none is refused.
    partyFields_->offersToAdd = false;
    for (QLineEdit* figure : {txtBatchSize, txtQtyPrd, txtQtyRej, TxtQty, txtRate})
        figure->setAlignment(Qt::AlignRight);
    // Each takes a whole figure only; the batch size's keys take "," and "-"
    // as well, so its figure may be grouped and negative.
    for (QLineEdit* figure : {txtQtyPrd, txtQtyRej, TxtQty, txtRate}) kit::figureBox(figure);
    kit::groupedFigureBox(txtBatchSize, true);

    // Looked up by object name, so it is null when the footer has no such label; hence the test
    // before hiding it.
    netCaption_ = frame_->footerArea()->findChild<QLabel*>(QStringLiteral("lblNetCaption"));
    // A receipt has no lines of its own, so grid and net are only hidden. buildGrid and showLines
    // still run for it, and nothing there needs to ask for the kind.
    if (kind_.receipt) {
        Fg()->hide();
        LblNet->hide();
        if (netCaption_) netCaption_->hide();
    }
}

void frmIsuPdnBOM::buildGrid() {
    EntryGrid* g = Fg();
    g->setObjectName(QStringLiteral("Fg"));
    g->setFormatString(bomGridFormat());
    g->setListsDropDown(true);
    g->setKeepsEmptyLastRow(false);
    const QList<std::pair<int, CellKind>> kinds = {
        {bcol::Code, CellKind::Text},     {bcol::Name, CellKind::List},
        {bcol::Qty, CellKind::Numeric},   {bcol::Units, CellKind::List},
        {bcol::Rate, CellKind::Numeric},  {bcol::Amount, CellKind::Numeric},
        {bcol::Remark, CellKind::Text},   {bcol::PrdId, CellKind::Locked},
        {bcol::UnitId, CellKind::Locked}, {bcol::PerBatch, CellKind::Locked}};
    for (const auto& [c, k] : kinds) {
        g->setColumnKind(c, k);
        g->setEditorName(c, QStringLiteral("txtGrid"));
    }
    g->setEditorName(bcol::Name, QStringLiteral("CboPrd"));
    g->setEditorName(bcol::Units, QStringLiteral("CboUnit"));
    // A product or unit left without Enter is looked up as by Enter (without
    // moving on); one of none keeps the focus in its list each time it is left.
    for (int c : {bcol::Name, bcol::Units}) {
        // The column's settings are read, changed and written back whole. The second loop below
        // does the same, so the product column ends up with both commitOnLeave and
        // focusBackOnLeave.
        CellEditing list = g->editingOf(0, c);
        list.commitOnLeave = true;
        g->setColumnEditing(c, list);
    }
    // Left without Enter, the text editor and the product list give the
    // focus back to the grid; the unit list lets it go on.
    for (const auto& [c, k] : kinds) {
        if (c == bcol::Units) continue;
        CellEditing e = g->editingOf(0, c);
        e.focusBackOnLeave = true;
        g->setColumnEditing(c, e);
    }
    for (int c : {bcol::PrdId, bcol::UnitId, bcol::PerBatch}) g->setColumnHidden(c, true);
    g->setListItems(bcol::Name, productNames());
    g->setListItems(bcol::Units, unitNames());
    g->keyCheck = [this](int row, int column, const QKeyEvent& key) {
        return cellKey(row, column, key);
    };
    g->commitCheck = [this](int row, int column, QString& text) {
        return commitCell(row, column, text);
    };
    connect(g, &EntryGrid::deletePressed, this, [this](int row) { deleteLine(row); });
}

void frmIsuPdnBOM::modeShown(DocMode mode) {
    // The quantity can be typed only on an issue with a bill: without one opQty_ is 0 and there is
    // no output quantity to scale from, and on a receipt it is a calculated figure.
    const bool entering = mode == DocMode::New || mode == DocMode::Edit;
    CmdBOM->setEnabled(entering);
    TxtQty->setEnabled(entering && !kind_.receipt && billPicked());
}

// The quantity rules: the batch size gives the quantity produced (and an
// issue's lines), produced less rejected the quantity, and an issue's
// quantity left scales its lines.
void frmIsuPdnBOM::connectQuantities() {
    // textChanged also fires when the code sets the text, and the chain relies on that. With 50
    // per batch and 5 rejected, a batch size of 3 writes 150.00 as produced, which in turn writes
    // 145 as the quantity.
    connect(txtBatchSize, &QLineEdit::textChanged, this, [this] { batchSizeChanged(); });
    connect(txtQtyPrd, &QLineEdit::textChanged, this, [this] { quantitiesChanged(); });
    connect(txtQtyRej, &QLineEdit::textChanged, this, [this] { quantitiesChanged(); });
    // Bound to editingFinished, not textChanged: the quantities the chain writes must not scale
    // the lines a second time after the batch size has done so. Only a figure the user leaves
    // does.
    connect(TxtQty, &QLineEdit::editingFinished, this, [this] { quantityLeft(); });
    for (QLineEdit* box : {txtQtyPrd, txtQtyRej})
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            // Writing the rounded figure back fires textChanged again, so the quantity is
            // recalculated from what the box now shows.
            if (box->isEnabled() && !box->text().isEmpty())
                box->setText(outputText(bomFigure(box)));
        });
    connect(txtRate, &QLineEdit::editingFinished, this, [this] {
        if (txtRate->isEnabled() && !txtRate->text().isEmpty())
            txtRate->setText(FormatAmount(bomFigure(txtRate), 2));
    });
}

QString frmIsuPdnBOM::outputText(double value) const {
    return FormatAmount(value, intQtyDecimals_);
}

void frmIsuPdnBOM::batchSizeChanged() {
    // Without this test, putting a stored document's figures into the boxes for viewing would
    // recalculate them and scale its lines.
    if (!frame_->isEditing()) return;
    // The produced quantity is batches times the bill's output: 2.5 batches of 40 give 100.00. It
    // is set before the return for receipts, since both kinds need it.
    txtQtyPrd->setText(FormatAmount(bomFigure(txtBatchSize) * opQty_, 2));
    if (kind_.receipt) return;
    scaleByBatches(lines_, bomFigure(txtBatchSize));
    showLines();
}

void frmIsuPdnBOM::quantitiesChanged() {
    // Follows each keystroke in either box while editing: 100 produced with 4 rejected leaves 96.
    if (!frame_->isEditing()) return;
    TxtQty->setText(outputText(bomFigure(txtQtyPrd) - bomFigure(txtQtyRej)));
}

void frmIsuPdnBOM::quantityLeft() {
    // asking_ stops a second round: the message takes the focus from the box, which makes Qt emit
    // editingFinished again while the first call is still waiting for the answer.
    if (asking_ || !frame_->isEditing() || !billPicked() || !TxtQty->isEnabled()) return;
    if (bomFigure(TxtQty) == 0) {
        asking_ = true;
        prompter_.message(QStringLiteral("Quantity can not be zero."), kPdnValidationTitleUpper,
                          MsgIcon::Information);
        asking_ = false;
        takeFocusBack(TxtQty);
    }
    scaleByQuantity(lines_, bomFigure(TxtQty), opQty_);
    showLines();
}

// Sets the bill and its output together, so that the ids, the texts shown for them and the scaling
// base belong to the same bill. bomId_ above 0 is what billPicked goes by, and with it the locked
// product cells and the open quantity.
void frmIsuPdnBOM::setOutput(long long bomId, const QString& number, long long prdId,
                             const QString& name, double opQty, int decimals) {
    bomId_ = bomId;
    TxtBomNo->setText(number);
    outPrdId_ = prdId;
    TxtProduct->setText(name);
    opQty_ = opQty;
    intQtyDecimals_ = decimals;
}

void frmIsuPdnBOM::pickBill() {
    if (!frame_->isEditing()) return;
    const long long chosen = chooseBill();
    // 0 means that no bill was chosen; the present bill and its lines then stay, as they do when
    // the chosen one cannot be read.
    if (chosen <= 0) return;
    std::optional<BomPick> pick = readBomPick(session_, chosen);
    if (!pick) return;
    // Comes before the quantity text, because outputText rounds to the decimals stored here.
    setOutput(pick->bomId, pick->number, pick->outPrdId, pick->outName, pick->opQty,
              pick->qtyDecimals);
    TxtQty->setText(outputText(pick->opQty));
    // A receipt shows the quantity for the batches already typed, 3 batches of 50 giving 150.00,
    // and takes its unit from the bill. It gets no lines.
    if (kind_.receipt) {
        TxtQty->setText(FormatAmount(pick->opQty * bomFigure(txtBatchSize), 2));
        outUnitId_ = pick->outUnitId;
        lblUnit->setText(pick->outUnitName);
    } else {
        // The lines come as the bill gives them and the quantity box shows the matching opQty_, so
        // lines and quantity agree before anything is scaled.
        lines_ = pick->lines;
        showLines();
        // modeShown left the box closed while no bill was picked, so it is opened here.
        TxtQty->setEnabled(true);
    }
    txtBatchNo->setFocus();
}

void frmIsuPdnBOM::clearOwn() {
    // A bill id of 0 also opens the product cells again and lets lines be deleted; the grid falls
    // back to one entry row numbered 1.
    setOutput(0, QString(), 0, QString(), 0, 0);
    outUnitId_ = 0;
    lblUnit->clear();
    lines_.clear();
    showLines();
}

void frmIsuPdnBOM::editBegun() {
    // The same rule as in modeShown, applied to the bill of the document being edited.
    TxtQty->setEnabled(!kind_.receipt && billPicked());
}

BomDocument frmIsuPdnBOM::typedDocument() const {
    BomDocument d;
    d.docId = kind_.docId;
    d.docPref = TxtDocPrefix->text();
    d.docNo = TxtDocNo->text();
    d.docDate = DTPDate->date();
    // The party's id is kept in the box's "tag" property; when that was not set, the conversion
    // gives 0.
    d.partyId = TxtParty->property("tag").toLongLong();
    d.bomId = bomId_;
    d.outPrdId = outPrdId_;
    d.outUnitId = outUnitId_;
    d.batchNo = txtBatchNo->text();
    d.batchSize = bomFigure(txtBatchSize);
    d.qtyProduced = bomFigure(txtQtyPrd);
    d.qtyRejected = bomFigure(txtQtyRej);
    d.qty = bomFigure(TxtQty);
    d.rate = bomFigure(txtRate);
    d.remark = txtRmk->text();
    // A receipt's document goes to the check and the save with an empty line list.
    if (!kind_.receipt) d.lines = bomDocLines(lines_);
    d.extras = pdnExtraGridValues(fgExtra);
    return d;
}

std::optional<PdnSaved> frmIsuPdnBOM::checkAndSave(long long spId) {
    const BomDocument d = typedDocument();
    // The check is handed the prompter and so may ask questions itself. Any refusal is shown and
    // ends the save before something is written; the empty result tells the caller that nothing
    // was saved.
    if (const auto refusal =
            ValidateBomDocument(session_, d, settings_.blnDocValid, spId, prompter_)) {
        showStockRefusal(this, prompter_, *refusal, bcol::Code);
        return std::nullopt;
    }
    return kind_.receipt ? SaveBomReceipt(session_, d, settings_.strAutoIssueSwitch, spId)
                         : SaveBomIssue(session_, d, spId);
}

// --- showing

void frmIsuPdnBOM::showDocument(long long spId) {
    WriteResult notes;
    std::optional<BomShown> shown = ShowBomDocument(session_, kind_.docId, spId, notes);
    // Shown before the result is tested, so that the reason is told even when no document came
    // back.
    notes.show(prompter_);
    if (!shown) return;
    const BomDocument& d = shown->doc;
    beginShowing(spId, d.docPref, shown->docNo, d.docDate);
    txtRmk->setText(d.remark);
    // Has to precede the quantity boxes below, which are rounded to this bill's decimals through
    // outputText.
    setOutput(d.bomId, shown->bomNumber, d.outPrdId, shown->productName, shown->opQty,
              shown->qtyDecimals);
    outUnitId_ = d.outUnitId;
    lblUnit->setText(shown->unitName);
    txtBatchNo->setText(d.batchNo);
    txtBatchSize->setText(bomQtyText(d.batchSize));
    txtRate->setText(FormatAmount(d.rate, 2));
    txtQtyPrd->setText(outputText(d.qtyProduced));
    txtQtyRej->setText(outputText(d.qtyRejected));
    // Derived from the two stored quantities, the same way quantitiesChanged does it while
    // editing.
    TxtQty->setText(outputText(d.qtyProduced - d.qtyRejected));
    showParty(shown->partyCode, d.partyId);
    // The saved lines are taken as they are, without scaling, so earlier changes by hand stay
    // visible.
    lines_ = shown->lines;
    showLines();
    endShowing(d.extras);
}

// The lines, then the empty entry row numbered after them; the net under
// them.
void frmIsuPdnBOM::showLines() {
    EntryGrid* g = Fg();
    // Rows are added or removed at the end only and every cell is then rewritten, so it does not
    // matter which line was changed or removed.
    const int rows = int(lines_.size()) + 1;
    while (g->rows() < rows) g->appendRow();
    while (g->rows() > rows) g->removeGridRow(g->rows() - 1);
    for (int r = 0; r < lines_.size(); ++r) {
        const BomGridLine& l = lines_[r];
        const BomDocLine& d = l.line;
        // One text per grid column in the order of bcol, because the loop below uses the column
        // number as index; a new column needs its text at the same place here. The blank flags
        // keep a figure that was not entered apart from a real zero.
        const QStringList cells = {QString::number(d.srNo),
                                   l.code,
                                   l.name,
                                   l.qtyBlank ? QString() : bomQtyText(d.qty),
                                   l.unitName,
                                   l.rateBlank ? QString() : FormatAmount(d.rate, 2),
                                   l.amountBlank ? QString() : FormatAmount(d.amount, 2),
                                   d.remark,
                                   QString::number(d.prdId),
                                   d.unitId > 0 ? QString::number(d.unitId) : QString(),
                                   bomQtyText(d.perBatch)};
        for (int c = 0; c < bcol::Count; ++c) g->setText(r, c, cells[c]);
    }
    const int entryRow = rows - 1;
    // Counts on from the last line's number, not from the row count: lines numbered 1, 2 and 5 are
    // followed by 6.
    const int nextSr = lines_.isEmpty() ? 1 : lines_.last().line.srNo + 1;
    for (int c = 0; c < bcol::Count; ++c)
        g->setText(entryRow, c, c == bcol::Sr ? QString::number(nextSr) : QString());
    LblNet->setText(lines_.isEmpty() ? QString() : FormatAmount(bomNet(lines_), 2));
}

// The keys of the figures: only figure keys; the batch size also takes the
// comma and the minus (codes 44 to 57).
std::optional<bool> frmIsuPdnBOM::ownKey(QLineEdit* box, const TypedKey& key) {
    // An empty answer leaves the key to the shared handling, while true keeps it out of the box.
    // Control keys, Enter and keys without text are not judged here.
    if (key.control || key.enter || key.text.isEmpty()) return std::nullopt;
    const ushort c = key.text.at(0).unicode();
    if ((box == txtRate || box == txtQtyRej || box == txtQtyPrd || box == TxtQty) &&
        !key.figure(false))
        return true;
    if (box == txtBatchSize && (c < 44 || c > 57)) return true;
    return std::nullopt;
}

// --- the line grid

bool frmIsuPdnBOM::cellKey(int row, int column, const QKeyEvent&) {
    if (!frame_->isEditing() || column >= bcol::PrdId || column == bcol::Sr) return false;
    // The products of a bill's lines stay the bill's.
    if (billPicked() && (column == bcol::Code || column == bcol::Name)) return false;
    // The entry row lies one past the end of lines_, so it counts as having no product and the
    // list is not read beyond its end.
    const bool hasProduct = row < lines_.size() && lines_[row].line.prdId > 0;
    if (column >= bcol::Qty && !hasProduct) {
        sayOfLine(QStringLiteral("Please select the product first."));
        return false;
    }
    // Columns from the unit on lie behind the quantity, so the product test above has already
    // proved that lines_[row] exists.
    if (column >= bcol::Units && lines_[row].line.qty <= 0) {
        sayOfLine(QStringLiteral("Quantity can not be zero."));
        return false;
    }
    return true;
}

CommitAnswer frmIsuPdnBOM::commitCell(int row, int column, QString& text) {
    // Handed over before each commit, since the date may have been changed after the previous one.
    entry_->docDate = DTPDate->date();
    const bool empty = text.trimmed().isEmpty();
    bool accepted = true;
    switch (column) {
        case bcol::Code:
            accepted = tellPdnRefusal({}, entry_->productByCode(row, text), prompter_);
            break;
        case bcol::Name:
            accepted = tellPdnRefusal({}, entry_->productByName(row, text), prompter_);
            break;
        case bcol::Qty:
            // An emptied figure is not committed: the line keeps its value and the cell stays
            // current.
            if (empty) return CommitAnswer::Stay;
            accepted = entry_->commitQty(row, text);
            break;
        case bcol::Units:
            accepted = tellPdnRefusal({}, entry_->commitUnit(row, text), prompter_);
            break;
        case bcol::Rate:
            if (empty) return CommitAnswer::Stay;
            accepted = entry_->commitRate(row, text);
            break;
        case bcol::Amount:
            if (empty) return CommitAnswer::Stay;
            accepted = entry_->commitAmount(row, text);
            break;
        case bcol::Remark:
            entry_->commitRemark(row, text);
            break;
        default:
            break;
    }
    if (!accepted) return CommitAnswer::Refuse;
    // Redraws the whole grid, as one commit can change other cells of the line and the net, and a
    // new line needs a fresh entry row below it.
    showLines();
    return empty ? CommitAnswer::Stay : CommitAnswer::Done;
}

void frmIsuPdnBOM::deleteLine(int row) {
    // The lines of a picked bill belong together and cannot be deleted singly. Without a bill,
    // deleting works from the code or name cell of a row that holds a product.
    if (!frame_->isEditing() || billPicked()) return;
    const int column = Fg()->currentIndex().column();
    if ((column != bcol::Code && column != bcol::Name) || row >= lines_.size() ||
        lines_[row].line.prdId <= 0)
        return;
    if (deleteProductAsked()) {
        entry_->remove(row);
        showLines();
    }
    // The question took the focus, so the grid gets it back whatever the answer was.
    Fg()->setFocus();
}

}  // namespace hal::production

#include "moc_bom_production_screen.cpp"
