/*
 * Runs what the trade windows do alike, joining the frame, the line grid and the figure boxes to
 * the document controller and to the virtuals of the derived window. makeFrame comes first, since
 * the grid, the placing of fields and build all work through `frame_`, and `doc_` must be set by
 * the time build wires the commands. Keys arrive through eventFilter and edited figures through
 * footerTyped and footerLeft; refreshGrid and refreshFooter show the model again.
 */
#include "trade/trade_window_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/line_checks.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/product_rates.h"
#include "trade/party_fields_screen.h"

namespace hal {

TradeWindow::TradeWindow(Session& session, TradeForm form, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()), form_(form) {}

// Defined here because the header only declares PartyFields, and the unique_ptr that owns it needs
// the whole type to delete it.
TradeWindow::~TradeWindow() = default;

EntryGrid* TradeWindow::grid() const {
    return frame_->grid();
}

void TradeWindow::makeFrame(const QList<DocCommandButton>& commands) {
    auto* layout = new QVBoxLayout(this);
    frame_ = new DocumentFrame(this, commands);
    layout->addWidget(frame_);
}

// Calls virtuals of the derived window, so it cannot run from this class's constructor. The load
// comes last, when the fields are placed and the commands answer.
void TradeWindow::build() {
    buildHeader();
    buildFooter();
    buildMore();
    answerCommands(
        this, frame_, *doc_, [this](bool print) { saveBill(print); },
        [this](DocCommand c) { return onCommand(c); });
    load();
}

void TradeWindow::finishLoad() {
    installScreenKeys(this);
    askOnClose(this, *doc_);
    doc_->setMode(DocMode::Idle);
}

void TradeWindow::placeHeader(const NumberFieldNames& names) {
    kit::placeFields(
        frame_->headerArea(), frame_->headerLayout(),
        numberFields(names, &TxtDocPrefix, &TxtDocNo, &DTPDate, &TxtDueDays, &DTPDueDate) +
            tradeHeaderFields(*this, form_));
}

QHash<QString, QWidget*> TradeWindow::placeFooter() {
    return kit::placeFields(frame_->footerArea(), frame_->footerLayout(),
                            tradeFooterFields(*this, form_));
}

// The grid counts rows from 0 and the rules from 1, so grid row 0 is asked about as row 1. The
// rules are held by reference and must live as long as the grid may call them.
void TradeWindow::connectGridChecks(TradeLineRules& rules) {
    lineRules_ = &rules;
    EntryGrid* g = grid();
    g->keyCheck = [&rules](int r, int c, const QKeyEvent&) { return rules.key(r + 1, c); };
    g->commitCheck = [&rules](int r, int c, QString& t) { return rules.commit(r + 1, c, t); };
    g->rowCheck = [&rules](int r) { return rules.valid(r + 1); };
    g->rowFilled = [&rules](int r) { return rules.filled(r + 1); };
    // Drops the connections this window already has to the signal, so that one press of Delete
    // asks and removes once.
    disconnect(g, &EntryGrid::deletePressed, this, nullptr);
    connect(g, &EntryGrid::deletePressed, this, [this](int gridRow) { deleteLine(gridRow); });
}

// The column is that of the grid's current cell, as the signal gives only the row. The line goes
// only on a Yes, No being the default, and the focus returns to the grid after either answer.
void TradeWindow::deleteLine(int gridRow) {
    const int row = gridRow + 1;
    if (!frame_->isEditing() || !lineRules_->deletable(row, grid()->currentIndex().column()))
        return;
    if (prompter_.message(kDeleteLineQuestion, kAppTitle, MsgIcon::Question,
                          MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes) {
        lineRules_->remove(row);
        refreshGrid();
        refreshFooter();
    }
    grid()->setFocus();
}

// textEdited comes from the clerk's typing and not from setText, so showing the model's figures in
// the box does not call footerTyped again.
void TradeWindow::connectFigureBox(QLineEdit* box) {
    modelBoxes_.insert(box);
    kit::figureBox(box);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this, box] { footerTyped(box); });
    connect(box, &QLineEdit::editingFinished, this, [this, box] { footerLeft(box); });
}

DocumentWindowParts TradeWindow::documentParts(QWidget* next) {
    DocumentWindowParts parts{this, frame_, TxtDocPrefix, TxtDocNo, next};
    parts.shown = [this] { return shownId(); };
    parts.show = [this](long long spId) { showSaved(spId); };
    parts.clear = [this] {
        ClearControls(this);
        clearDocument();
    };
    parts.cancel = [this] {
        ClearControls(this);
        ClearAndLockControls(this);
        clearDocument();
        doc_->setMode(DocMode::Idle);
    };
    parts.unlocksOnNew = true;
    return parts;
}

void TradeWindow::showSavedDocument(const QString& prefix, long long number, long long spId) {
    doc_->closeSeries();
    doc_->saved(prefix, number);
    // The clearing has to come before the show below, or it would wipe the document just shown.
    ClearAndLockControls(this);
    ClearControls(this);
    clearDocument();
    doc_->show(spId);
    TxtDocPrefix->setFocus();
}

// The ids and the new-bill flag are set before `showHeader` runs, so whatever it sets off already
// finds the loaded document's id.
void TradeWindow::showLoaded(long long spId, const std::function<void()>& showHeader) {
    lngTrnId = spId;
    lngTemp = spId;
    blnNewBill = false;
    showHeader();
    refreshGrid();
    refreshFooter();
}

// Returning true swallows the key and false lets the box have it. The first rule that answers
// wins: the grid's, the header's, the model's footer rules, then the plain check for figures.
bool TradeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const TypedKey key(static_cast<QKeyEvent*>(event));
    // Tab always leaves a box: the key rules of the boxes are for what is
    // typed into them, and a box that refuses typing must not hold the focus.
    if (key.code == Qt::Key_Tab || key.code == Qt::Key_Backtab)
        return QWidget::eventFilter(watched, event);
    if (watched == grid()) {
        // With an editor open Enter is left alone here, since it belongs to the editor's commit.
        if (key.enter && !grid()->editor() && gridEnter()) return true;
        return QWidget::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    if (auto done = headerKey(key, box, TxtDocNo, TxtDueDays)) return *done;
    if (!figureBox(box)) return QWidget::eventFilter(watched, event);
    const bool figure = key.figure(box == TxtRound);
    if (auto done = footerKey(box, key)) return *done;
    // Let through before the last test, which would otherwise swallow Enter and control keys as
    // not being figures.
    if (key.enter || key.control) return QWidget::eventFilter(watched, event);
    return !figure;
}

// The charges, the rounding and the duty rate are named one by one because they count as figure
// boxes even when they were not given to connectFigureBox.
bool TradeWindow::figureBox(QLineEdit* box) const {
    return modelBoxes_.contains(box) || box == txtInsurence || box == txtTransIns ||
           box == TxtRound || box == txtDutyRate;
}

// A widget without the property gives 0, which readCommonHeader then takes as the id.
long long TradeWindow::tagOf(const QWidget* w) const {
    return w->property("tag").toLongLong();
}

void TradeWindow::readReference(QString& number, QDate& date, const QLineEdit* box,
                                const QDateEdit* dateBox) {
    number = box->text();
    date = dateBox->date();
}

void TradeWindow::showReference(const QString& number, const QDate& date, QLineEdit* box,
                                QDateEdit* dateBox) {
    box->setText(number);
    dateBox->setDate(date);
}

void TradeWindow::showAccount(QLineEdit* code, QComboBox* name, long long id) {
    showSavedAccount(session_, prompter_, code, name, id);
}

void TradeWindow::showCommonFields(const QString& prefix, const QString& number, long long partyId,
                                   long long exGoodId, const QString& job, const QString& colour,
                                   const QString& chapterHead, const QString& destination,
                                   const QString& vehNo, int sTaxType, bool noStock) {
    TxtDocPrefix->setText(prefix);
    TxtDocNo->setText(number);
    showAccount(TxtParty, CboParty, partyId);
    showSavedExciseGoods(session_, prompter_, CboExGood, exGoodId);
    TxtJW->setText(job);
    TxtColor->setText(colour);
    cmbChptNo->setEditText(chapterHead);
    TxtDestination->setText(destination);
    txtVehNo->setText(vehNo);
    const int tax = CmbSTaxType->findData(sTaxType);
    // findData gives -1 for a type the list does not hold; the box then keeps its present choice.
    if (tax >= 0) CmbSTaxType->setCurrentIndex(tax);
    // Keeps the tick from setting off the box's handlers while a saved document is being shown;
    // the block lasts to the end of the method.
    const QSignalBlocker block(ChkUpStk);
    ChkUpStk->setChecked(noStock);
}

void TradeWindow::showLinkedReferences(const LinkedReferences& h) {
    showGiven(TxtOrderNo, h.orderNo);
    showGiven(DTPOrderDate, h.orderDate);
    showGiven(txtLRNo, h.lrNo);
    showGiven(DTPLRDate, h.lrDate);
    showGiven(txtVehNo, h.vehNo);
    showGiven(TxtJW, h.jobName);
    showGiven(TxtColor, h.colour);
}

void TradeWindow::showLinkedStock(bool stockMoved, bool vat) {
    ChkUpStk->setChecked(stockMoved);
    if (stockMoved)
        DocumentFrame::keepLocked(ChkUpStk);
    else
        frame_->releaseLocked(ChkUpStk);
    // Both buttons are blocked because ticking one of an exclusive pair also unticks the other,
    // and each would signal the change.
    const QSignalBlocker a(optSTax), b(optCST);
    (vat ? optSTax : optCST)->setChecked(true);
}

// The message only informs: the rate is read whatever the clerk does with it. Nothing is set to
// zero here; the caller gets the rate back and acts on it.
double TradeWindow::cstChosen(long long prdId, double base) {
    prompter_.message(QStringLiteral("By Selecting this option will make TOT & SurCharge zero."),
                      QStringLiteral("Validation Message"), MsgIcon::Information);
    return shownRead(prompter_, [&](WriteResult& st) {
        return GetPrdTaxRate(session_.cnMst, prdId, session_.intSelNewId, DTPDate->date(), base, 3,
                             kTaxAsPercent, st);
    });
}

void TradeWindow::showDrawnLines(double dutyRate) {
    txtDutyRate->setText(FormatAmount(dutyRate, 2));
    refreshGrid();
    refreshFooter();
    // Comes after refreshGrid, so that the empty row follows the lines just drawn.
    grid()->ensureEmptyLastRow();
}

// The five tax boxes are found by object name and used at once, so the footer must be placed
// before this is called. Only the text changes; the model's rates stay as they are.
void TradeWindow::showNoRates() {
    for (const char* n : {"TxtSTaxRate", "TxtAORate", "txtSurRate", "txtTOTRate", "TxtETRate"})
        findChild<QLineEdit*>(QString::fromLatin1(n))->setText(QStringLiteral("0.00"));
    txtDutyRate->setText(QStringLiteral("0.00"));
}

void TradeWindow::refreshGrid() {
    showModelLines(grid(), lineCount(), [this](int row) { refreshLine(row); });
}

}  // namespace hal

#include "moc_trade_window_screen.cpp"
