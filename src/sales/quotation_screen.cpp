#include "sales/quotation_screen.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/result_notes.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "masters/master_lookups.h"
#include "masters/product_from_entry.h"
#include "masters/product_search_screen.h"
#include "platform/control_kit.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/document_print_screen.h"
#include "sales/invoice_commands.h"
#include "security/passwords.h"
#include "store/docstore.h"
#include "trade/document_controller_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/product_column.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_kind.h"

namespace hal {

using namespace sales;

namespace {

namespace tcol {
constexpr int Name = 1, Value = 2, TermId = 3;
}

const QString kSelectProductFirst = QStringLiteral("Please select the product first.");

// The code and unit columns; a name is offered to the master instead.
const ProductColumn kQuotationProducts{
    .code = qcol::Code, .unit = qcol::Unit, .typedBreak = TypedBreak::Lf};

}  // namespace

frmQuatation::frmQuatation(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()) {
    setObjectName(QStringLiteral("frmQuatation"));
    setWindowTitle(QStringLiteral("Quotation"));
    setStartingSize(this, 14775, 9225);
    auto* layout = new QVBoxLayout(this);
    frame_ = new DocumentFrame(
        this,
        {{DocCommand::New, QStringLiteral("CmdNew"), QStringLiteral("&New")},
         {DocCommand::Edit, QStringLiteral("CmdEdit"), QStringLiteral("&Edit")},
         {DocCommand::Delete, QStringLiteral("CmdDelete"), QStringLiteral("&Delete")},
         {DocCommand::Search, QStringLiteral("CmdSearch"), QStringLiteral("Sea&rch")},
         {DocCommand::Print, QStringLiteral("CmdPrint"), QStringLiteral("&Print")},
         {DocCommand::Save, QStringLiteral("CmdSave"), QStringLiteral("&Save")},
         {DocCommand::SaveAndPrint, QStringLiteral("CmdsavePrint"), QStringLiteral("S&ave&&Print")},
         {DocCommand::Cancel, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel")},
         {DocCommand::Close, QStringLiteral("CmdClose"), QStringLiteral("X  C&lose")},
         {DocCommand::Previous, QStringLiteral("cmdDown"), QStringLiteral("q")},
         {DocCommand::Next, QStringLiteral("cmdUp"), QStringLiteral("p")}});
    layout->addWidget(frame_);
    printRequested = [this](const QuotationRequest& r) { ShowQuotationPrint(session_, r, this); };
    buildHeader();
    buildGrid();
    buildTerms();
    buildController();
    answerCommands(
        this, frame_, *doc_, [this](bool print) { save(print); },
        [this](DocCommand c) {
            switch (c) {
                case DocCommand::Edit: {
                    WriteResult told;
                    const bool editing = doc_->edit(told);
                    told.show(prompter_);
                    if (editing) {
                        showStoredNumber();
                        DTPDate->setFocus();
                    }
                    return true;
                }
                case DocCommand::Delete:
                    deleting_ = true;
                    doc_->remove();
                    deleting_ = false;
                    return true;
                case DocCommand::Print:
                    showStoredNumber();
                    print(lngTrnId, shownNet());
                    return true;
                case DocCommand::SaveAndPrint:
                    // A quotation only shown is printed as it is stored.
                    if (doc_->mode() != DocMode::Showing) return false;
                    print(lngTrnId, shownNet());
                    return true;
                default:
                    return false;
            }
        });
    // From the header the keyboard goes to the lines, then to the footer.
    setTabOrder(DTPBillDate, grid());
    setTabOrder(grid(), fgTerm);
    setTabOrder(fgTerm, txtRmk);
    installScreenKeys(this);
    clearScreen();
    resetDefaults();
    doc_->setMode(DocMode::Idle);
}

frmQuatation::~frmQuatation() {
    // The party's checks and the controller go before the fields they watch.
    party_.reset();
    doc_.reset();
}

void frmQuatation::buildHeader() {
    using kit::FieldKind;
    kit::placeFields(
        frame_->headerArea(), frame_->headerLayout(),
        {kit::FieldPlace{FieldKind::Text, "TxtDocPrefix", &TxtDocPrefix, 0, 1, "Doc Prefix"}
             .limitedTo(20),
         kit::FieldPlace{FieldKind::Text, "TxtDocNo", &TxtDocNo, 0, 3, "No"}.limitedTo(9),
         {FieldKind::Date, "DTPDate", &DTPDate, 0, 5, "Date"},
         {FieldKind::Text, "TxtParty", &TxtParty, 1, 1, "Party"},
         {FieldKind::EditList, "CmbParty", &CmbParty, 1, 2, {}, {}, 3},
         {FieldKind::Text, "TxtBillNo", &TxtBillNo, 2, 1, "Your Ref No."},
         {FieldKind::Date, "DTPBillDate", &DTPBillDate, 2, 3, "Bill Date"}});
    kit::placeFields(frame_->footerArea(), frame_->footerLayout(),
                     {{FieldKind::Text, "txtRmk", &txtRmk, 1, 1, "Narration"},
                      {FieldKind::Label, {}, {}, 1, 2, "Net"},
                      {FieldKind::Label, "LblNet", &LblNet, 1, 3}});
    TxtDocNo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TxtDocNo));
    CmbParty->setInsertPolicy(QComboBox::NoInsert);
    // The party's code and name refuse the apostrophe; the prefix, the
    // reference number and the narration take it as typed.
    kit::refuseApostrophe(TxtParty);
    if (CmbParty->lineEdit()) kit::refuseApostrophe(CmbParty->lineEdit());
    // Arriving in one of these boxes, however the focus came, selects its
    // text, so that what the clerk types replaces it.
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtParty, txtRmk}) selectAllOnFocus(box);
    dropDownOnFocus(CmbParty);
    fillAccountLists(session_, acceptedGroupTypes(AccountRole::Party), {CmbParty});
    CmbParty->setCurrentIndex(-1);
    party_ = std::make_unique<PartyFields>(this, session_, prompter_);
    // The quotation's list is filled once; No to adding empties the code.
    party_->refusedNameEmptiesCode = true;
    party_->addedNameJoinsList = false;
    party_->addAccount(TxtParty, CmbParty, AccountRole::Party);
    LblNet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DocumentFrame::keepLocked(LblNet);

    connect(DTPDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!syncing_) {
            const QDate fitted =
                FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, d, prompter_);
            if (fitted != d) {
                DTPDate->setDate(fitted);
                return;
            }
        }
        applyTaxColumns();
    });
    connect(TxtDocPrefix, &QLineEdit::returnPressed, TxtDocNo, qOverload<>(&QWidget::setFocus));
}

void frmQuatation::buildGrid() {
    EntryGrid* g = grid();
    g->setObjectName(QStringLiteral("Fg"));
    g->setFormatString(quotationGridFormat());
    g->setListsDropDown(true);
    g->setColumnKind(qcol::Code, CellKind::Text);
    for (int c : {qcol::Name, qcol::Unit, qcol::TaxType}) g->setColumnKind(c, CellKind::List);
    for (int c = qcol::Qty; c <= qcol::CESSVal; ++c)
        if (c != qcol::Unit && c != qcol::TaxType) g->setColumnKind(c, CellKind::Numeric);
    // A number cell opens only on a key it takes: a sign or a letter opens
    // it empty.
    g->setNumbersOpenOn(QStringLiteral("./0123456789"));
    for (int c = qcol::Total; c < qcol::Count; ++c) g->setColumnKind(c, CellKind::Locked);
    for (int c : {qcol::PrdId, qcol::UnitId, qcol::TaxCode}) g->setColumnHidden(c, true);
    // A product name left without Enter is looked up as Enter looks it up,
    // without moving on; one of no product asks to add it, and No keeps the
    // list open.
    CellEditing name = g->editingOf(0, qcol::Name);
    name.commitOnLeave = true;
    g->setColumnEditing(qcol::Name, name);
    // The text editor and the product list, left without Enter, hand the
    // focus back to the grid; the unit and tax-kind lists let it go on.
    for (int c = qcol::Code; c < qcol::Total; ++c) {
        if (c == qcol::Unit || c == qcol::TaxType) continue;
        CellEditing e = g->editingOf(0, c);
        e.focusBackOnLeave = true;
        g->setColumnEditing(c, e);
    }
    for (int c = 1; c < qcol::Count; ++c) g->setEditorName(c, QStringLiteral("txtGrid"));
    g->setEditorName(qcol::Name, QStringLiteral("cmbPrd"));
    g->setEditorName(qcol::Unit, QStringLiteral("cmbUnit"));
    g->setEditorName(qcol::TaxType, QStringLiteral("cmbPrdTax"));
    fillProductList();
    g->setListItems(qcol::Unit, unitShortNameList(session_));
    QStringList kinds;
    for (const QuotationTaxKind& k : quotationTaxKinds()) kinds << k.name;
    g->setListItems(qcol::TaxType, kinds);
    g->setKeepsEmptyLastRow(false);
    g->keyCheck = [this](int row, int column, const QKeyEvent&) { return cellKey(row, column); };
    // Enter on the name of a line without a product ends the lines: the
    // focus moves on out of the grid.
    g->enterLeaves = [this](int row, int column) {
        return column == qcol::Name && !lines_.hasProduct(row);
    };
    // The tax-kind list opens on the row's own kind (VAT when it has none),
    // whatever the key.
    g->listEntry = [this](int row, int column) -> QString {
        if (column != qcol::TaxType) return {};
        const QString own = quotationTaxName(int(lines_.number(row, qcol::TaxCode)));
        return own.isEmpty() ? quotationTaxName(1) : own;
    };
    g->commitCheck = [this](int row, int column, QString& text) {
        return commitCell(row, column, text);
    };
    g->rowCheck = [this](int row) {
        if (syncing_ || lines_.amountOk(row)) return true;
        prompter_.message(QStringLiteral("Amount should not be zero."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    };
    g->checkRowOnLeaving();
}

void frmQuatation::buildTerms() {
    QGridLayout* f = frame_->footerLayout();
    fgTerm = new EntryGrid(frame_->footerArea());
    fgTerm->setObjectName(QStringLiteral("fgTerm"));
    fgTerm->setFormatString(quotationTermsFormat());
    // The terms write in Verdana; their editors, children of the grid, too.
    fgTerm->setFont(QFont(QStringLiteral("Verdana"), fgTerm->font().pointSize()));
    fgTerm->setListsDropDown(true);
    // Both editors left without Enter give the focus back to the terms; the
    // term list then takes a term it finds as Enter does, without moving on,
    // and the value box drops what was typed.
    for (auto [c, kind] :
         {std::pair{tcol::Name, CellKind::List}, std::pair{tcol::Value, CellKind::Text}}) {
        CellEditing e = fgTerm->editingOf(0, c);
        e.kind = kind;
        e.commitOnLeave = c == tcol::Name;
        e.focusBackOnLeave = true;
        fgTerm->setColumnEditing(c, e);
    }
    fgTerm->setColumnKind(tcol::TermId, CellKind::Locked);
    fgTerm->setColumnHidden(tcol::TermId, true);
    fgTerm->setEditorName(tcol::Name, QStringLiteral("cmbTerm"));
    fgTerm->setEditorName(tcol::Value, QStringLiteral("txtValue"));
    fgTerm->setListItems(tcol::Name, quotationTermNames(session_));
    fgTerm->setMinimumHeight(kit::twips(1300));
    // Enter on the terms moves on to the window's next control, as on a box.
    fgTerm->enterLeaves = [](int, int) { return true; };
    fgTerm->rowFilled = [this](int row) {
        return !fgTerm->text(row, tcol::TermId).trimmed().isEmpty();
    };
    fgTerm->keyCheck = [this](int row, int column, const QKeyEvent&) {
        return termsKey(row, column);
    };
    fgTerm->commitCheck = [this](int row, int column, QString& text) {
        return commitTerm(row, column, text);
    };
    // A quotation only shown cannot be given a value: it keeps no one there.
    fgTerm->rowCheck = [this](int row) {
        if (!frame_->isEditing() || fgTerm->text(row, tcol::TermId).trimmed().isEmpty() ||
            !fgTerm->text(row, tcol::Value).isEmpty())
            return true;
        prompter_.message(QStringLiteral("Value should not be blank."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    };
    fgTerm->checkRowOnLeaving();
    connect(fgTerm, &EntryGrid::deletePressed, this, &frmQuatation::deleteTerm);
    f->addWidget(fgTerm, 0, 0, 1, 4);
}

void frmQuatation::buildController() {
    DocumentKind k = tradeDocumentKind(session_, prompter_, [this] { return intLocalDocId; });
    k.formName = objectName();
    k.caption = windowTitle();
    k.addQuestion = kAddQuotationQuestion;
    k.deleteQuestion = QStringLiteral("Are you sure to delete the bill?");
    k.consumed = {};
    k.closeQuestion.clear();
    k.mayEdit = [this](long long, WriteResult&) {
        return CheckEditDeletePassword(session_, prompter_);
    };
    // The password given, the boxes name the quotation the question asks
    // about, even after its number was emptied.
    k.mayDelete = [this](long long, WriteResult&) {
        showStoredNumber();
        return true;
    };
    k.erase = [this](long long id, WriteResult&) {
        const WriteResult st = DeleteQuotation(session_, id);
        st.show(prompter_);
        return st.ok;
    };

    DocumentWindowParts parts{this, frame_, TxtDocPrefix, TxtDocNo, DTPDate};
    parts.shown = [this] { return lngTrnId; };
    parts.show = [this](long long id) { showQuotation(id); };
    parts.clear = [this] {
        clearScreen();
        resetDefaults();
    };
    parts.cancel = [this] {
        lngTrnId = 0;
        clearScreen();
        TxtDocNo->clear();
        resetDefaults();
        doc_->setMode(DocMode::Idle);
    };
    // Save and Print comes on with a quotation being entered and with one
    // the series walk shows; one shown by its number or by Search leaves it
    // as it was, and the idle screen has it off.
    parts.modeShown = [this](DocMode mode) {
        if (mode == DocMode::Idle)
            savePrintOn_ = false;
        else if (mode != DocMode::Showing || (doc_ && doc_->walking()))
            savePrintOn_ = true;
        frame_->button(DocCommand::SaveAndPrint)->setEnabled(savePrintOn_);
    };
    // A new quotation is none saved yet.
    parts.markNew = [this](bool isNew) {
        if (isNew) lngTrnId = 0;
    };
    parts.newNumber = digitsTypedNumber;
    parts.picker = [this] { return pickSavedDocument(session_, intLocalDocId, prompter_, this); };
    doc_ = bindDocumentController(std::move(k), parts, prompter_, [this](DocumentScreen& w) {
        // Once a quotation is deleted the cursor waits on the next arrow;
        // it does not pass through the prefix, whose leaving would close
        // the series the arrow goes on with.
        w.focusPrefix = [this, toPrefix = w.focusPrefix] {
            if (deleting_)
                frame_->button(DocCommand::Next)->setFocus();
            else
                toPrefix();
        };
    });
}

// --- the screen's states

void frmQuatation::clearScreen() {
    TxtParty->clear();
    TxtParty->setProperty("tag", QString());
    CmbParty->setCurrentIndex(-1);
    CmbParty->setEditText(QString());
    TxtBillNo->clear();
    txtRmk->clear();
    LblNet->clear();
    grid()->closeEditor();
    fgTerm->closeEditor();
    fgTerm->resetRows();
    lines_.clear();
    syncGrid();
}

void frmQuatation::resetDefaults() {
    syncing_ = true;
    SetDefaultDates(this, session_);
    syncing_ = false;
    applyTaxColumns();
    TxtDocPrefix->setText(shownRead(prompter_, [&](WriteResult& st) {
        return docStoreOf(session_).proposedPrefix(session_.intSelNewId, session_.intSelOldId,
                                                   intLocalDocId, st);
    }));
}

void frmQuatation::applyTaxColumns() {
    const QStringList titles = firstTaxTitles(DTPDate->date());
    QAbstractItemModel* m = grid()->model();
    m->setHeaderData(qcol::Tax1Rate, Qt::Horizontal, titles[0]);
    m->setHeaderData(qcol::Tax1Val, Qt::Horizontal, titles[1]);
    // Once hidden, the tax kind stays hidden for a date before July 2017.
    if (quotationInGst(DTPDate->date())) grid()->setColumnHidden(qcol::TaxType, true);
}

void frmQuatation::syncGrid() {
    EntryGrid* g = grid();
    syncing_ = true;
    while (g->rows() < lines_.rows()) g->appendRow();
    while (g->rows() > lines_.rows()) g->removeGridRow(g->rows() - 1);
    for (int r = 0; r < lines_.rows(); ++r)
        for (int c = 0; c < qcol::Count; ++c)
            if (g->text(r, c) != lines_.cell(r, c)) g->setText(r, c, lines_.cell(r, c));
    syncing_ = false;
}

double frmQuatation::shownNet() const {
    return LblNet->text().trimmed().toDouble();
}

void frmQuatation::showNet() {
    LblNet->setText(lines_.net().toString());
}

long long frmQuatation::partyId() const {
    return TxtParty->property("tag").toString().toLongLong();
}

void frmQuatation::showQuotation(long long spId) {
    QuotationHeader h;
    QList<QuotationTerm> terms;
    WriteResult told;
    const bool loaded = LoadQuotation(session_, spId, h, lines_, terms, told);
    told.show(prompter_);
    if (!loaded) return;
    lngTrnId = spId;
    syncing_ = true;
    TxtDocPrefix->setText(h.docPref);
    TxtDocNo->setText(h.docNo);
    DTPDate->setDate(h.docDate);
    DTPBillDate->setDate(h.billDate);
    syncing_ = false;
    applyTaxColumns();
    TxtBillNo->setText(h.billNo);
    txtRmk->setText(h.remark);
    showSavedAccount(session_, prompter_, TxtParty, CmbParty, h.partyId);
    syncGrid();
    showNet();
    fgTerm->setRows(int(terms.size()) + 1);
    for (int r = 0; r < terms.size(); ++r) {
        fgTerm->setText(r, tcol::Name, terms[r].name);
        fgTerm->setText(r, tcol::Value, terms[r].value);
        fgTerm->setText(r, tcol::TermId, QString::number(terms[r].termId));
    }
    doc_->setMode(DocMode::Showing);
}

// --- the line grid

bool frmQuatation::cellKey(int row, int column) {
    if (!frame_->isEditing()) return false;
    if (column > qcol::Name && !lines_.hasProduct(row)) {
        prompter_.message(kSelectProductFirst, kTitleValidation, MsgIcon::Information);
        return false;
    }
    return true;
}

CommitAnswer frmQuatation::commitCell(int row, int column, QString& text) {
    bool ok = true;
    switch (column) {
        case qcol::Code:
            ok = productByCode(row, text);
            break;
        case qcol::Name:
            ok = productByName(row, text);
            break;
        case qcol::Unit:
            if (const Looked unit = kQuotationProducts.resolve(session_, column, text);
                lookedOrTold(unit, prompter_))
                lines_.setUnit(row, unit.id, unit.id > 0 ? text : QString());
            else
                ok = false;
            break;
        case qcol::TaxType: {
            int code = -1;
            for (const QuotationTaxKind& k : quotationTaxKinds())
                if (k.name.compare(text.trimmed(), Qt::CaseInsensitive) == 0) code = k.code;
            if (text.trimmed().isEmpty())
                lines_.setCell(row, qcol::TaxType, QString());
            else if (code >= 0)
                lines_.setTaxKind(row, code);
            else
                ok = false;
            break;
        }
        default:
            ok = shownRead(prompter_, [&](WriteResult& told) {
                return lines_.enter(row, column, text, told);
            });
    }
    syncGrid();
    showNet();
    // Enter on an emptied cell ran its routine all the same; the editor
    // closes where it stands, whatever the routine made of it.
    if (text.trimmed().isEmpty()) return CommitAnswer::Stay;
    return ok ? CommitAnswer::Done : CommitAnswer::Refuse;
}

bool frmQuatation::productByName(int row, const QString& text) {
    if (text.trimmed().isEmpty()) {
        lines_.clearProduct(row);
        return true;
    }
    const bool known = shownRead(prompter_, [&](WriteResult& told) {
                           return FindProductByName(session_, text, told);
                       }) > 0;
    const long long prdId = OfferProductFromEntry(
        session_, text, [this] { return ChooseProductSubGroup(session_, this); }, prompter_);
    if (prdId <= 0) return false;
    const auto product = QuotationProductOf(session_, prdId, DTPDate->date(), partyId());
    if (!product) return false;
    // Chosen by leaving the list, the line gets GST without a first tax and
    // keeps its other rates; by Enter, the product's own tax entry.
    const bool byEnter = grid()->editorHasFocus();
    lines_.fillProduct(row, *product,
                       byEnter ? QuotationTaxOf(session_, prdId, DTPDate->date()) : std::nullopt,
                       true);
    // A product added from here joins the list.
    if (!known) fillProductList();
    return true;
}

bool frmQuatation::productByCode(int row, const QString& text) {
    if (text.trimmed().isEmpty()) {
        lines_.clearProduct(row);
        return true;
    }
    const Looked found = kQuotationProducts.resolve(session_, qcol::Code, text);
    if (!lookedOrTold(found, prompter_)) return false;
    const long long prdId = found.id;
    const auto product = QuotationProductOf(session_, prdId, DTPDate->date(), partyId());
    if (!product) return false;
    lines_.fillProduct(row, *product, std::nullopt, false);
    lines_.setCell(row, qcol::Code, text);
    return true;
}

void frmQuatation::fillProductList() {
    grid()->setListItems(qcol::Name, productNameList(session_));
}

// --- the terms grid

bool frmQuatation::termsKey(int row, int column) {
    if (!frame_->isEditing()) return false;
    if (column > tcol::Name && fgTerm->text(row, tcol::TermId).trimmed().isEmpty()) {
        prompter_.message(QStringLiteral("Please select the term first."), kTitleValidation,
                          MsgIcon::Information);
        fgTerm->placeCursor(row, tcol::Name);
        return false;
    }
    return true;
}

CommitAnswer frmQuatation::commitTerm(int row, int column, QString& text) {
    if (column == tcol::Value) return text.isEmpty() ? CommitAnswer::Stay : CommitAnswer::Write;
    if (column != tcol::Name) return CommitAnswer::Write;
    if (text.trimmed().isEmpty()) {
        if (row < fgTerm->rows() - 1) {
            fgTerm->removeGridRow(row);
        } else {
            for (int c = tcol::Name; c <= tcol::TermId; ++c) fgTerm->setText(row, c, QString());
        }
        return CommitAnswer::Stay;
    }
    const long long id = QuotationTermByName(session_, text);
    if (id <= 0) {
        prompter_.message(termNotFoundMessage(text), kTitleInformative, MsgIcon::Information);
        return CommitAnswer::Refuse;
    }
    fgTerm->setText(row, tcol::TermId, QString::number(id));
    return CommitAnswer::Write;
}

void frmQuatation::deleteTerm(int row) {
    if (!frame_->isEditing()) return;
    if (prompter_.message(QStringLiteral("Are you sure to delete this entry?"), kAppTitle,
                          MsgIcon::Question, MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return;
    if (row < fgTerm->rows() - 1) fgTerm->removeGridRow(row);
    fgTerm->setFocus();
}

// --- save and print

QuotationHeader frmQuatation::headerFromScreen() const {
    QuotationHeader h;
    h.docPref = TxtDocPrefix->text();
    h.docNo = TxtDocNo->text();
    h.docDate = DTPDate->date();
    h.partyId = partyId();
    h.billNo = TxtBillNo->text();
    h.billDate = DTPBillDate->date();
    h.remark = txtRmk->text();
    return h;
}

QList<QuotationTerm> frmQuatation::termsFromScreen() const {
    QList<QuotationTerm> out;
    for (int r = 0; r < fgTerm->rows(); ++r) {
        const long long id = fgTerm->text(r, tcol::TermId).toLongLong();
        if (id > 0)
            out << QuotationTerm{id, fgTerm->text(r, tcol::Name), fgTerm->text(r, tcol::Value)};
    }
    return out;
}

void frmQuatation::save(bool andPrint) {
    grid()->closeEditor();
    const QuotationHeader h = headerFromScreen();
    if (const auto refusal = CheckQuotation(h, lines_))
        return showRefusal(this, prompter_, *refusal, qcol::Name);
    const double net = shownNet();
    const long long spId = doc_->mode() == DocMode::New ? 0 : lngTrnId;
    const QuotationSaved r = SaveQuotation(session_, h, lines_, termsFromScreen(), spId);
    if (r.saved) doc_->saved(r.docPref, r.docNo);
    r.told.show(prompter_);
    if (!r.saved) return;
    // The screen keeps nothing of the quotation saved, its number included.
    lngTrnId = 0;
    clearScreen();
    TxtDocNo->clear();
    resetDefaults();
    doc_->closeSeries();
    doc_->setMode(DocMode::Idle);
    TxtDocPrefix->setFocus();
    if (andPrint) print(r.spId, net);
}

// Edit and Print act on the quotation last shown even after its number box
// was emptied: its prefix and number come back from the store.
void frmQuatation::showStoredNumber() {
    const sales::StoredNumber n = sales::storedNumberOf(session_, lngTrnId);
    if (!n.found) return;
    TxtDocNo->setText(QString::number(n.docNo));
    TxtDocPrefix->setText(n.docPref);
}

void frmQuatation::print(long long spId, double net) {
    if (spId <= 0) return;
    QuotationRequest request;
    request.intDocId = intLocalDocId;
    request.spId = spId;
    request.dblQtnNet = net;
    printRequested(request);
}

}  // namespace hal

#include "moc_quotation_screen.cpp"
