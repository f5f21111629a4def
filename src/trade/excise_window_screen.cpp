/*
 * Carries what the excise document windows share: the header boxes, the line grid, the footer
 * boxes and their ties to the document controller. build() lays out the frame and then starts the
 * window idle; from there the controller calls back through the functions given in
 * makeController() to show, clear or cancel a document. Lines and footer texts are changed in the
 * model first and then copied to the screen by refreshGrid() and showFooter(). lngTrnId names the
 * document on screen, with 0 for none, and SetFormDefault() is the common way back to an empty
 * one.
 */
#include "trade/excise_window_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "masters/master_lookups.h"
#include "masters/product_from_entry.h"
#include "masters/product_search_screen.h"
#include "platform/figure_box.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "store/docstore.h"
#include "trade/document_controller_screen.h"
#include "trade/excise_grid_lines.h"
#include "trade/excise_grid_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/product_column.h"
#include "trade/trade_document_screen.h"

namespace hal {

ExciseTradeWindow::ExciseTradeWindow(Session& session, const QString& formName,
                                     const QString& caption, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()) {
    // makeController() takes the controller's form name from here, so the name has to be set
    // first.
    setObjectName(formName);
    setWindowTitle(caption);
}

ExciseTradeWindow::~ExciseTradeWindow() {
    detachControls(this);
}

// doc_ is used right after buildHeader() and buildFooter(), so makeController() must have run by
// the end of those two. It cannot run sooner, since it hands over frame_ and the number boxes.
void ExciseTradeWindow::build(const QList<DocCommandButton>& commands, int widthTwips,
                              int heightTwips) {
    auto* layout = new QVBoxLayout(this);
    frame_ = new DocumentFrame(this, commands);
    layout->addWidget(frame_);
    buildHeader();
    buildFooter();
    answerCommands(
        this, frame_, *doc_, [this](bool) { save(); },
        [this](DocCommand c) { return onCommand(c); });
    setStartingSize(this, widthTwips, heightTwips);
    SetProp();
    PopCombo();
    ClearAndLockControls(this);
    // Comes after the controls are cleared, so that the default dates and the proposed prefix stay
    // in the boxes.
    SetFormDefault();
    installScreenKeys(this);
    doc_->setMode(DocMode::Idle);
}

QHash<QString, QWidget*> ExciseTradeWindow::placeHeader(const char* prefixCaption,
                                                        const QList<kit::FieldPlace>& fields) {
    NumberFieldNames names;
    names.prefixCaption = prefixCaption;
    // The addresses of the box pointers are passed so that placing the fields can fill them in;
    // until then the boxes cannot be used.
    return kit::placeFields(
        frame_->headerArea(), frame_->headerLayout(),
        numberFields(names, &TxtDocPrefix, &TxtDocNo, &DTPDate, &TxtDueDays, &DTPDueDate) + fields);
}

void ExciseTradeWindow::makeController(DocumentKind k, std::function<void()> addDeclined,
                                       bool numberLeftForNew) {
    k.formName = objectName();
    k.closeQuestion.clear();  // the window closes unasked, dropping what was typed
    DocumentWindowParts parts{this, frame_, TxtDocPrefix, TxtDocNo, DTPDate};
    // Reads lngTrnId at each call, so the controller sees the document shown at that moment.
    parts.shown = [this] { return lngTrnId; };
    parts.show = [this](long long spId) { showDocument(spId); };
    parts.clear = [this] {
        ClearControls(this);
        SetFormDefault();
    };
    parts.cancel = [this] { backToIdle(); };
    parts.markNew = [this](bool isNew) { blnNewDocument = isNew; };
    parts.unlocksOnNew = true;
    parts.newNumber = digitsTypedNumber;
    parts.numberLeftForNew = numberLeftForNew;
    parts.picker = [this] { return pickSavedDocument(session_, docKind(), prompter_, this); };
    // A search names the document on screen in the boxes first, and
    // cancelled shows that document again, though the number was emptied.
    parts.showStoredNumber = [this] { showStoredNumber(); };
    parts.reshowsWhenNonePicked = true;
    doc_ = bindDocumentController(std::move(k), parts, prompter_,
                                  [this, back = std::move(addDeclined)](DocumentScreen& w) {
                                      // Stops short of SetFormDefault(), which would set lngTrnId
                                      // to 0 and leave showStoredNumber() with no document to
                                      // name.
                                      w.numberEmptied = [this] { ClearControls(this); };
                                      w.seriesEmpty = w.numberEmptied;
                                      // Walked back, an empty series also
                                      // proposes the latest prefix again.
                                      w.seriesEmptyGoingBack = [this] { SetFormDefault(); };
                                      w.addDeclined = [this, back] {
                                          // The document's own step back runs first; the focus is
                                          // set after it so that the clerk ends in the number box.
                                          back();
                                          TxtDocNo->setFocus();
                                          blnNewDocument = false;
                                      };
                                  });
}

// Takes prefix and number from the store, not from the boxes, which may have been retyped or
// emptied. If the document cannot be loaded the boxes keep what they hold.
void ExciseTradeWindow::showStoredNumber() {
    if (lngTrnId <= 0) return;
    if (auto stored = docStoreOf(session_).loadDocument(lngTrnId)) {
        TxtDocPrefix->setText(stored->header.docPref);
        TxtDocNo->setText(QString::number(stored->header.docNo));
    }
}

void ExciseTradeWindow::shownHeader(long long spId, const DocumentIds& ids,
                                    const TypedDocument& h) {
    lngTrnId = spId;
    ids_ = ids;
    showTypedHeader(h);
}

// Ends the showing of a document: lines() and the footer texts must be filled by now, since the
// grid and the boxes are copied from them.
void ExciseTradeWindow::shownLines() {
    refreshGrid();
    showFooter();
    blnNewDocument = false;
    doc_->setMode(DocMode::Showing);
}

void ExciseTradeWindow::saved(const SaveOutcome& outcome) {
    // Told before backToIdle(), which clears the boxes and asks the controller to propose a prefix
    // again.
    doc_->saved(outcome.docPref, outcome.docNo);
    backToIdle();
    TxtDocPrefix->setFocus();
}

bool ExciseTradeWindow::editDocument() {
    WriteResult told;
    const bool editing = doc_->edit(told);
    // Shown whether or not editing starts, so a note on a granted edit also reaches the clerk.
    told.show(prompter_);
    if (!editing) return false;
    grid()->closeEditor();
    blnNewDocument = false;
    DTPDate->setFocus();
    return true;
}

// gridKey() and commitCell() get rows from 0, while lineValid() gets the line's row, from 1.
void ExciseTradeWindow::setUpLines(const ExciseGridDesign& design) {
    setUpExciseGrid(
        grid(), design, [this](int r, int c) { return gridKey(r, c); },
        [this](int r, int c, QString& t) { return commitCell(r, c, t); },
        [this](int row) { return lineValid(row); });
}

void ExciseTradeWindow::backToIdle() {
    backToNoDocument(this, *doc_, [this] { SetFormDefault(); });
}

void ExciseTradeWindow::SetFormDefault() {
    // The editor closes before lines().clear() takes away the row it may stand on.
    grid()->closeEditor();
    CmbParty->setEditText(QString());
    // The tag holds the party's id; emptied, it is read back as 0 by readTypedHeader().
    TxtParty->setProperty("tag", QString());
    SetDefaultDates(this, session_);
    clearOwn();
    lngTrnId = 0;
    blnNewDocument = false;
    lines().clear();
    // Clearing the lines leaves the footer marker, the grid and the footer as they were, so each
    // is reset here in turn.
    lines().intFooterField = -1;
    refreshGrid();
    resetFooter();
    showFooter();
    doc_->proposePrefix().show(prompter_);
}

void ExciseTradeWindow::refreshGrid() {
    showExciseLines(grid(), lines());
}

// The grid's list follows the order of lineTaxTypes(), so a place in it equals lineTaxTypeIndex().
// The sales tax box instead carries the code as item data, "Taxable" 1 and "Stock Transfer" 2. The
// error returned concerns only the account lists.
std::optional<DbError> ExciseTradeWindow::fillTaxLists(int column,
                                                       std::initializer_list<QComboBox*> parties) {
    QStringList taxes;
    for (const LineTaxType& t : lineTaxTypes()) taxes << t.name;
    grid()->setListItems(column, taxes);
    CmbSalesTaxType->clear();
    int code = 1;
    for (const QString& t : exciseSalesTaxTypes()) CmbSalesTaxType->addItem(t, code++);
    return fillAccountLists(session_, exciseAccountTypes(), parties);
}

void ExciseTradeWindow::connectFooterBoxes(const QHash<QString, QWidget*>& placed,
                                           const QList<ExciseFooterField>& fields) {
    for (const ExciseFooterField& f : fields) {
        // Each field must name a placed QLineEdit, as the result of the cast is used directly.
        auto* box = qobject_cast<QLineEdit*>(placed.value(QString::fromLatin1(f.box)));
        footerBoxes_.insert(box, f.field);
        selectAllOnFocus(box);
        kit::figureBox(box);
        // textEdited comes only from typing, not from setText(), so refreshing the boxes does not
        // call footerTyped() again.
        connect(box, &QLineEdit::textEdited, this, [this, box] { footerTyped(box); });
        connect(box, &QLineEdit::editingFinished, this, [this, box] { footerLeft(box); });
    }
}

void ExciseTradeWindow::footerTyped(QLineEdit* box) {
    const int field = footerBoxes_.value(box);
    lines().intFooterField = field;
    footerText(field) = box->text();
    // The box being typed in is passed as the one to keep, so its text and cursor are not reset in
    // mid-entry.
    if (footerChanged(field)) showFooter(box);
}

void ExciseTradeWindow::footerLeft(QLineEdit* box) {
    // editingFinished also comes when the focus merely passes through a box, so outside entry
    // nothing may be recomputed.
    if (!doc_->entering()) return;
    const int field = footerBoxes_.value(box);
    footerText(field) = box->text();
    footerLeftAt(field);
    // No box is kept this time, so the one just left also takes the text that the model holds.
    showFooter();
}

void ExciseTradeWindow::showFooterFigures(const QLineEdit* keep, const QString& gross,
                                          const QString& exAmt, const QString& net) {
    for (auto it = footerBoxes_.cbegin(); it != footerBoxes_.cend(); ++it)
        if (it.key() != keep) it.key()->setText(footerText(it.value()));
    LblGross->setText(gross);
    LblExAmt->setText(exAmt);
    LblNet->setText(net);
}

void ExciseTradeWindow::readTypedHeader(TypedDocument& h) const {
    h.docPref = TxtDocPrefix->text();
    h.docNo = TxtDocNo->text();
    h.docDate = DTPDate->date();
    h.dueDate = DTPDueDate->date();
    h.dueDays = TxtDueDays->text();
    h.partyId = TxtParty->property("tag").toLongLong();
}

void ExciseTradeWindow::showTypedHeader(const TypedDocument& h) {
    TxtDocPrefix->setText(h.docPref);
    TxtDocNo->setText(h.docNo);
    DTPDate->setDate(h.docDate);
    TxtDueDays->setText(h.dueDays);
    DTPDueDate->setDate(h.dueDate);
    showSavedAccount(session_, prompter_, TxtParty, CmbParty, h.partyId);
}

long long ExciseTradeWindow::offeredProduct(const QString& name) {
    return OfferProductFromEntry(
        session_, name, [this] { return ChooseProductSubGroup(session_, this); }, prompter_);
}

QString ExciseTradeWindow::productCode(long long prdId) {
    return GetSqlText(prompter_, session_.cnMst,
                      QStringLiteral("Select PrdCode from PrdMst where PrdId = ?"), {prdId});
}

// Returns 0 when no unit is accepted, so a caller must not store the result unchecked.
long long ExciseTradeWindow::unitNamed(const QString& text, TypedBreak brk) {
    const Looked found =
        lookUnit(session_, text, brk, UnitMatch::ShortName, kExciseUnitNotFoundHead);
    return lookedOrTold(found, prompter_) ? found.id : 0;
}

bool ExciseTradeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const TypedKey key(static_cast<QKeyEvent*>(event));
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    // An answer from headerKey() is final: true swallows the key, false lets the box have it. With
    // no answer the key goes to the base class.
    if (auto done = headerKey(key, box, TxtDocNo, TxtDueDays)) return *done;
    return QWidget::eventFilter(watched, event);
}

}  // namespace hal

#include "moc_excise_window_screen.cpp"
