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

#include "core/query.h"
#include "core/screen_routines.h"
#include "core/session.h"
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
#include "trade/document_controller_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_kind.h"

namespace hal {

using namespace purchase;
using sales::AccountRole;

namespace {

const QString kVoucherCaption = QStringLiteral("Purchase voucher");
const QString kManufacturerCaption = QStringLiteral("Manufr");
const QString kSupplierCaption = QStringLiteral("Supplier");

}  // namespace

FrmPurchase::FrmPurchase(Session& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      prompter_(appPrompter()),
      model_(std::make_unique<ExciseVoucherModel>(appPrompter())) {
    setObjectName(QStringLiteral("FrmPurchase"));
    setWindowTitle(kVoucherCaption);
    auto* layout = new QVBoxLayout(this);
    QList<DocCommandButton> commands = DocumentFrame::defaultCommands();
    for (DocCommandButton& c : commands)
        if (c.command == DocCommand::Close) c.name = QStringLiteral("CmdClose");
    frame_ = new DocumentFrame(this, commands);
    layout->addWidget(frame_);
    model_->session = &session_;
    buildHeader();
    answerCommands(
        this, frame_, *doc_, [](bool) {}, [this](DocCommand c) { return onCommand(c); });
    // Saving is the footer's business, which this window does not carry yet.
    frame_->button(DocCommand::Save)->setVisible(false);
    frame_->button(DocCommand::SaveAndPrint)->setVisible(false);

    setStartingSize(this, 11385, 7140);
    model_->intAmtDecimals = voucherAmountDecimals(session_, prompter_);
    SetProp();
    PopCombo();
    ClearAndLockControls(this);
    SetFormDefault();
    installScreenKeys(this);
    doc_->setMode(DocMode::Idle);
}

FrmPurchase::~FrmPurchase() {
    detachControls(this);
}

void FrmPurchase::buildHeader() {
    using kit::FieldKind;
    kit::placeFields(
        frame_->headerArea(), frame_->headerLayout(),
        {
            {FieldKind::Text, "TxtDocPrefix", &TxtDocPrefix, 0, 1, "Prefix", "lblPrefix"},
            {FieldKind::Text, "TxtDocNo", &TxtDocNo, 0, 3, "No", "lblNo"},
            {FieldKind::Date, "DTPDate", &DTPDate, 0, 5, "Date", "lblDate"},
            {FieldKind::Text, "TxtDueDays", &TxtDueDays, 0, 7, "DueDays", "lblDueDays"},
            {FieldKind::Date, "DTPDueDate", &DTPDueDate, 0, 9, "DueDate", "lblDueDate"},
            {FieldKind::Text, "TxtParty", &TxtParty, 1, 1, kSupplierCaption, "lblSupplier"},
            {FieldKind::EditList, "CmbParty", &CmbParty, 1, 2, {}, {}, 4},
            {FieldKind::Text, "TxtOrderNo", &TxtOrderNo, 1, 7, "Order No", "lblOrderNo"},
            {FieldKind::Date, "DTPOrderDate", &DTPOrderDate, 1, 9, "Order Date", "lblOrderDate"},
            {FieldKind::Text, "txtMfrCode", &txtMfrCode, 2, 1, kManufacturerCaption, "lblMfr"},
            {FieldKind::EditList, "cmbMfr", &cmbMfr, 2, 2, {}, {}, 4},
            {FieldKind::Text, "TxtBillNo", &TxtBillNo, 2, 7, "Party's Bill No", "lblBillNo"},
            {FieldKind::Date, "DTPBillDate", &DTPBillDate, 2, 9, "Bill Date", "lblBillDate"},
            {FieldKind::List, "CmbSalesTaxType", &CmbSalesTaxType, 3, 1, "Sales Tax Type",
             "lblSalesTaxType(0)"},
            {FieldKind::Text, "txtRmk", &txtRmk, 3, 3, "Narration", "lblNarration(1)", 7},
        });
    lblSupplier = findChild<QLabel*>(QStringLiteral("lblSupplier"));
    lblMfr = findChild<QLabel*>(QStringLiteral("lblMfr"));
    // The manufacturer's code only shows the account its name chose.
    DocumentFrame::keepLocked(txtMfrCode);

    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtDueDays, TxtParty})
        box->installEventFilter(this);
    CmbParty->lineEdit()->installEventFilter(this);
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtDueDays, TxtParty, TxtBillNo, txtRmk})
        selectAllOnFocus(box);
    for (QComboBox* c : {CmbParty, cmbMfr, CmbSalesTaxType}) dropDownOnFocus(c);

    connectDocumentDates(this, session_, prompter_, DTPDate, TxtDueDays, DTPDueDate);

    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    partyFields_->addAccount(TxtParty, CmbParty, AccountRole::ExciseParty,
                             [this](const AccountLeft& r) {
                                 // Only a name taken reads the party's excise kind.
                                 if (r.byName && r.outcome == AccountLeft::Outcome::Taken)
                                     partyTaken(r.found);
                             });
    partyFields_->addAccount(txtMfrCode, cmbMfr, AccountRole::ExciseMaker);
    buildController();
    connectDocumentBoxes(this, *doc_, TxtDocPrefix, TxtDocNo);
}

void FrmPurchase::buildController() {
    DocumentKind k = tradeDocumentKind(session_, prompter_, [this] { return LocalDocId; });
    k.formName = objectName();
    k.caption = kVoucherCaption;
    k.addQuestion = kVoucherAddQuestion;
    k.closeQuestion.clear();  // the voucher closes unasked

    DocumentScreen w;
    // Cancel stays at hand in every state, an idle one too.
    bindDocumentBoxes(w, frame_, TxtDocPrefix, TxtDocNo,
                      [this](DocMode) { frame_->button(DocCommand::Cancel)->setEnabled(true); });
    w.shown = [this] { return lngTrnId; };
    w.show = [this](long long spId) {
        lngTrnId = spId;
        doc_->setMode(DocMode::Showing);
    };
    w.numberEmptied = [this] { ClearControls(this); };
    w.beginNew = [this](const QString&, const QString&) { startNew(); };
    w.addDeclined = [this] {
        // Back to the voucher on screen, or to nothing.
        const QString prefix = lngTrnId > 0 ? GetSqlText(prompter_, session_.cnDat,
                                                         QStringLiteral("Select DocPref from SP "
                                                                        "where SPId = ?"),
                                                         {lngTrnId})
                                            : QString();
        const QString number = lngTrnId > 0 ? GetSqlText(prompter_, session_.cnDat,
                                                         QStringLiteral("Select DocNo from SP "
                                                                        "where SPId = ?"),
                                                         {lngTrnId})
                                            : QString();
        TxtDocPrefix->setText(prefix);
        TxtDocNo->setText(number);
        TxtDocNo->setFocus();
        blnNewVoucher = false;
    };
    w.seriesEmpty = [this] { ClearControls(this); };
    w.pick = [this] { return pickSavedDocument(session_, LocalDocId, prompter_, this); };
    w.cleared = [this] {
        ClearControls(this);
        ClearAndLockControls(this);
        SetFormDefault();
        doc_->setMode(DocMode::Idle);
    };
    doc_ = std::make_unique<DocumentController>(std::move(k), std::move(w), prompter_);
}

void FrmPurchase::SetProp() {
    EntryGrid* g = grid();
    setControlTag(g, QStringLiteral("NOENTER"));
    // One column more than the titles name: the tax type's code has none.
    g->setFormatString(voucherLayoutString() + QStringLiteral("|"));
    for (int c = 1; c < kVoucherColumns; ++c) {
        const int kind = voucherColKind(c);
        CellEditing e;
        e.kind = kind < 0 ? CellKind::Locked : static_cast<CellKind>(kind);
        // A product or unit left with Tab or a click is checked as with Enter.
        e.commitOnLeave = c == xcol::Name || c == xcol::Unit;
        g->setColumnEditing(c, e);
        g->setEditorName(c, QStringLiteral("txtGrid"));
        if (c >= xcol::PrdId) g->setColumnHidden(c, true);
    }
    g->setEditorName(xcol::Name, QStringLiteral("cmbPrd"));
    g->setEditorName(xcol::Unit, QStringLiteral("CmbUnits"));
    g->setEditorName(xcol::TaxType, QStringLiteral("cmbPrdTax"));
    g->setFont(QFont(QStringLiteral("Verdana"), g->font().pointSize()));
    g->setKeepsEmptyLastRow(false);
    g->keyCheck = [this](int r, int c, const QKeyEvent&) { return gridKey(r, c); };
    g->commitCheck = [this](int r, int c, QString& t) { return commitCell(r, c, t); };
    g->rowCheck = [this](int r) { return model_->rowValid(r + 1); };
    TxtDocPrefix->setMaxLength(20);
    TxtBillNo->setMaxLength(20);
}

void FrmPurchase::PopCombo() {
    QStringList taxes;
    for (const LineTaxType& t : lineTaxTypes()) taxes << t.name;
    grid()->setListItems(xcol::TaxType, taxes);
    CmbSalesTaxType->clear();
    int i = 1;
    for (const QString& t : voucherSalesTaxTypes()) CmbSalesTaxType->addItem(t, i++);
    fillAccountLists(session_, voucherAccountTypes(), {CmbParty, cmbMfr});

    QStringList names;
    QSqlQuery q(session_.cnMst);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("Select PrdName from PrdMst where NewId = ? order by PrdName"));
    q.addBindValue(session_.intSelNewId);
    if (q.exec())
        while (q.next()) names << q.value(0).toString();
    grid()->setListItems(xcol::Name, names);
    QStringList units;
    if (q.exec(QStringLiteral("Select UnitSName from UnitMst order by UnitSName")))
        while (q.next()) units << q.value(0).toString();
    grid()->setListItems(xcol::Unit, units);
}

void FrmPurchase::SetFormDefault() {
    grid()->closeEditor();
    TxtParty->setProperty("tag", QString());
    CmbParty->setEditText(QString());
    txtMfrCode->setProperty("tag", QString());
    SetDefaultDates(this, session_);
    lngTrnId = 0;
    blnNewVoucher = false;
    model_->clear();
    model_->intFooterField = -1;
    refreshGrid();
    doc_->proposePrefix();
}

void FrmPurchase::startNew() {
    doc_->closeSeries();
    const QString prefix = TxtDocPrefix->text();
    const QString number = TxtDocNo->text();
    UnlockControls(this);
    ClearControls(this);
    SetFormDefault();
    TxtDocPrefix->setText(prefix);
    TxtDocNo->setText(QString::number(number.trimmed().toLongLong()));
    doc_->setMode(DocMode::New);
    blnNewVoucher = true;
    DTPDate->setFocus();
}

bool FrmPurchase::onCommand(DocCommand command) {
    if (command == DocCommand::New) {
        doc_->newDocument();
        blnNewVoucher = true;
        return true;
    }
    return false;
}

void FrmPurchase::partyTaken(long long actId) {
    model_->intPartyMType = partyMType(session_, actId, prompter_);
    const bool maker = model_->intPartyMType == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{lblMfr, txtMfrCode, cmbMfr})
        w->setVisible(!maker);
    lblSupplier->setText(maker ? kManufacturerCaption : kSupplierCaption);
    if (maker) TxtOrderNo->setFocus();
}

void FrmPurchase::headerToModel() {
    model_->date = DTPDate->date();
    model_->partyId = TxtParty->property("tag").toLongLong();
    model_->prefix = TxtDocPrefix->text();
    model_->number = TxtDocNo->text();
}

// --- the grid

bool FrmPurchase::gridKey(int gridRow, int column) {
    if (!frame_->isEditing()) return false;
    return model_->keyAllowed(gridRow + 1, column);
}

CommitAnswer FrmPurchase::commitCell(int gridRow, int column, QString& text) {
    const int row = gridRow + 1;
    headerToModel();
    bool accepted = true;
    CommitAnswer answer = CommitAnswer::Done;
    if (column == xcol::Name) {
        accepted = enterProduct(row, text);
    } else if (column == xcol::Unit) {
        accepted = enterUnit(row, text);
        if (text.trimmed().isEmpty()) answer = CommitAnswer::Stay;
    } else if (column == xcol::TaxType) {
        int index = -1;
        for (int i = 0; i < lineTaxTypes().size(); ++i)
            if (lineTaxTypes()[i].name == text) index = i;
        model_->chooseTaxType(row, index);
    } else {
        if (text.isEmpty()) {
            model_->commit(row, column, text);
            answer = CommitAnswer::Stay;
        } else {
            accepted = model_->commit(row, column, text);
            if (column == xcol::PageNo) answer = CommitAnswer::Stay;
        }
    }
    if (!accepted) return CommitAnswer::Refuse;
    refreshGrid();
    if (column == xcol::PageNo)
        grid()->placeCursor(gridRow, xcol::Code);
    else if (answer == CommitAnswer::Stay)
        grid()->placeCursor(gridRow, column);
    return answer;
}

bool FrmPurchase::enterProduct(int row, const QString& text) {
    if (text.trimmed().isEmpty()) {
        model_->clearProduct(row, true);
        return true;
    }
    // The name (trimmed, any case) found in the masters, else offered to them.
    const long long prdId = OfferProductFromEntry(
        session_, text, [this] { return ChooseProductSubGroup(session_, this); }, prompter_);
    if (prdId <= 0) return false;
    const QString code =
        GetSqlText(prompter_, session_.cnMst,
                   QStringLiteral("Select PrdCode from PrdMst where PrdId = ?"), {prdId});
    const double rate =
        GetProductRate(session_, model_->date, prdId, model_->partyId, kRatePurchase);
    model_->chooseProduct(row, prdId, text.left(200), code, rate);
    return true;
}

bool FrmPurchase::enterUnit(int row, const QString& text) {
    if (text.trimmed().isEmpty()) {
        model_->clearUnit(row);
        return true;
    }
    const long long id = unitIdByShortName(session_, text, prompter_);
    if (id <= 0) {
        prompter_.message(voucherUnitNotFound(text), kTitleInformative, MsgIcon::Information);
        return false;
    }
    model_->chooseUnit(row, text, id);
    model_->appendRowAfterFilled(xcol::UnitId);
    return true;
}

void FrmPurchase::refreshGrid() {
    EntryGrid* g = grid();
    const int n = model_->rowCount();
    while (g->rows() < n) g->appendRow();
    while (g->rows() > n) g->removeGridRow(g->rows() - 1);
    for (int r = 1; r <= n; ++r)
        for (int c = 0; c < kVoucherColumns; ++c)
            if (g->text(r - 1, c) != model_->text(r, c)) g->setText(r - 1, c, model_->text(r, c));
}

bool FrmPurchase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const TypedKey key(static_cast<QKeyEvent*>(event));
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    if (auto done = headerKey(key, box, TxtDocPrefix, TxtDocNo, TxtDueDays,
                              [this](bool next) { doc_->walk(next); }))
        return *done;
    return QWidget::eventFilter(watched, event);
}

}  // namespace hal
