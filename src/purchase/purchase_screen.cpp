#include "purchase/purchase_screen.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>

#include "admin/settings_formdef_screen.h"
#include "core/dates.h"
#include "core/passwords.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/values.h"
#include "links/link_guards.h"
#include "masters/product_search_screen.h"
#include "platform/control_kit.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/product_rates.h"
#include "printing/text_primitives.h"
#include "purchase/purchase_columns.h"
#include "purchase/purchase_entry.h"
#include "purchase/purchase_save.h"
#include "sales/invoice_commands_screen.h"
#include "sales/invoice_lookups.h"
#include "store/doc_search.h"
#include "store/docstore.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"

namespace hal {

using namespace purchase;
using sales::AccountRole;

namespace {

double valueOf(const QString& text) {
    return postext::valueOf(text);
}

const QString kTitleCaption = QStringLiteral("Purchase Invoice");

}  // namespace

frmPur170EX::frmPur170EX(Session& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      prompter_(appPrompter()),
      model_(std::make_unique<PurchaseModel>(appPrompter())) {
    setObjectName(QStringLiteral("frmPur170EX"));
    setWindowTitle(kTitleCaption);
    auto* layout = new QVBoxLayout(this);
    QList<DocCommandButton> commands = DocumentFrame::defaultCommands();
    commands.append({DocCommand::Print, QStringLiteral("cmdPrint"), QStringLiteral("&Print")});
    frame_ = new DocumentFrame(this, commands);
    layout->addWidget(frame_);
    // Printing is hidden in the window's design; the company's customisation
    // of the purchase bill shows the two buttons.
    frame_->button(DocCommand::Print)->setVisible(false);
    frame_->button(DocCommand::SaveAndPrint)->setVisible(false);
    buildHeader();
    buildFooter();
    connect(frame_, &DocumentFrame::commandRequested, this, &frmPur170EX::onCommand);
    load();
}

frmPur170EX::~frmPur170EX() {
    // A field that loses the focus while the window goes checks nothing: the
    // model it would read is gone before the fields are.
    detachControls(this);
}

EntryGrid* frmPur170EX::grid() const {
    return frame_->grid();
}

// --- building the window

void frmPur170EX::buildHeader() {
    QGridLayout* h = frame_->headerLayout();
    QWidget* p = frame_->headerArea();
    auto put = [&](int r, int c, const QString& labelName, const QString& caption, QWidget* w) {
        h->addWidget(kit::label(p, labelName, caption), r, c);
        h->addWidget(w, r, c + 1);
    };
    TxtDocPrefix = kit::textBox(p, QStringLiteral("TxtDocPrefix"));
    TxtDocNo = kit::textBox(p, QStringLiteral("TxtDocNo"));
    DTPDate = kit::dateBox(p, QStringLiteral("DTPDate"));
    TxtDueDays = kit::textBox(p, QStringLiteral("TxtDueDays"));
    DTPDueDate = kit::dateBox(p, QStringLiteral("DTPDueDate"));
    cmbBillType = kit::combo(p, QStringLiteral("cmbBillType"));
    CmdLink = kit::button(p, QStringLiteral("CmdLink"), QStringLiteral("Load from Lin&k"));
    put(0, 0, QStringLiteral("lblPrefix"), QStringLiteral("Prefix"), TxtDocPrefix);
    put(0, 2, QStringLiteral("lblNo"), QStringLiteral("No"), TxtDocNo);
    put(0, 4, QStringLiteral("lblDate"), QStringLiteral("Date of Receipt"), DTPDate);
    put(0, 6, QStringLiteral("lblDueDays"), QStringLiteral("DueDays"), TxtDueDays);
    put(0, 8, QStringLiteral("lblDueDate"), QStringLiteral("DueDate"), DTPDueDate);
    put(0, 10, QStringLiteral("lblBillType"), QStringLiteral("Bill type"), cmbBillType);
    h->addWidget(CmdLink, 0, 12);

    TxtParty = kit::textBox(p, QStringLiteral("TxtParty"));
    CboParty = kit::combo(p, QStringLiteral("CboParty"));
    CboParty->setEditable(true);
    TxtGRNNo = kit::textBox(p, QStringLiteral("TxtGRNNo"));
    DTPGRNDate = kit::dateBox(p, QStringLiteral("DTPGRNDate"));
    put(1, 0, QStringLiteral("lblParty"), QStringLiteral("Party "), TxtParty);
    h->addWidget(CboParty, 1, 2, 1, 4);
    put(1, 6, QStringLiteral("lblGRNNo"), QStringLiteral("GRN No"), TxtGRNNo);
    put(1, 8, QStringLiteral("lblGRNDate"), QStringLiteral("GRN Date"), DTPGRNDate);

    TxtCnge = kit::textBox(p, QStringLiteral("TxtCnge"));
    CboCnge = kit::combo(p, QStringLiteral("CboCnge"));
    CboCnge->setEditable(true);
    txtLRNo = kit::textBox(p, QStringLiteral("txtLRNo"));
    DTPLRDate = kit::dateBox(p, QStringLiteral("DTPLRDate"));
    put(2, 0, QStringLiteral("lblCnge"), QStringLiteral("Agent"), TxtCnge);
    h->addWidget(CboCnge, 2, 2, 1, 4);
    put(2, 6, QStringLiteral("lblLRNo"), QStringLiteral("DC No."), txtLRNo);
    put(2, 8, QStringLiteral("lblLRDate"), QStringLiteral("DC Date"), DTPLRDate);

    cmbPurAct = kit::combo(p, QStringLiteral("cmbPurAct"));
    TxtJW = kit::textBox(p, QStringLiteral("TxtJW"));
    TxtColor = kit::textBox(p, QStringLiteral("TxtColor"));
    put(3, 0, QStringLiteral("lblPurAct"), QStringLiteral("Purchase account"), cmbPurAct);
    put(3, 6, QStringLiteral("lblJW"), QStringLiteral("JobName"), TxtJW);
    put(3, 8, QStringLiteral("lblColor"), QStringLiteral("Color"), TxtColor);

    TxtOrderNo = kit::textBox(p, QStringLiteral("TxtOrderNo"));
    DTPOrderDate = kit::dateBox(p, QStringLiteral("DTPOrderDate"));
    TxtBillNo = kit::textBox(p, QStringLiteral("TxtBillNo"));
    DTPBillDate = kit::dateBox(p, QStringLiteral("DTPBillDate"));
    txtTQty = kit::textBox(p, QStringLiteral("txtTQty"));
    put(4, 0, QStringLiteral("lblOrderNo"), QStringLiteral("Order No Dt"), TxtOrderNo);
    put(4, 2, QStringLiteral("lblOrderDate"), QStringLiteral("Order Date"), DTPOrderDate);
    put(4, 4, QStringLiteral("lblBillNo"), QStringLiteral("Party Bill No/Dt "), TxtBillNo);
    put(4, 6, QStringLiteral("lblBillDate"), QStringLiteral("Bill Date"), DTPBillDate);
    put(4, 8, QStringLiteral("lblTQty"), QStringLiteral("Qty"), txtTQty);

    cmbChptNo = kit::combo(p, QStringLiteral("cmbChptNo"));
    cmbChptNo->setEditable(true);
    txtDutyRate = kit::textBox(p, QStringLiteral("txtDutyRate"));
    CboExGood = kit::combo(p, QStringLiteral("CboExGood"));
    CboExGood->setEditable(true);
    CmbSTaxType = kit::combo(p, QStringLiteral("CmbSTaxType"));
    put(5, 0, QStringLiteral("lblChptNo"), QStringLiteral("Chapt Head"), cmbChptNo);
    put(5, 2, QStringLiteral("lblDutyRate"), QStringLiteral("Duty Rate"), txtDutyRate);
    put(5, 4, QStringLiteral("lblExGood"), QStringLiteral("Name of Excisable Goods"), CboExGood);
    put(5, 6, QStringLiteral("lblSTaxType"), QStringLiteral("SalesTax Type"), CmbSTaxType);

    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtDueDays, TxtParty, TxtGRNNo, TxtCnge, TxtJW,
                           TxtColor, TxtOrderNo, txtDutyRate})
        box->installEventFilter(this);
    for (QComboBox* c : {CboParty, CboCnge, CboExGood}) c->lineEdit()->installEventFilter(this);
    for (QComboBox* c :
         {CboParty, CboCnge, cmbPurAct, cmbChptNo, cmbBillType, CboExGood, CmbSTaxType})
        dropDownOnFocus(c);
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtDueDays, TxtParty, TxtGRNNo, TxtCnge, txtLRNo,
                           TxtJW, TxtColor, TxtOrderNo})
        selectAllOnFocus(box);

    connect(DTPDate, &QDateEdit::editingFinished, this, [this] {
        const QDate fitted =
            FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, DTPDate->date(), prompter_);
        if (fitted.isValid() && fitted != DTPDate->date()) DTPDate->setDate(fitted);
    });
    connect(TxtDueDays, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QSignalBlocker block(DTPDueDate);
        DTPDueDate->setDate(DTPDate->date().addDays(static_cast<qint64>(valueOf(t))));
    });
    connect(DTPDueDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        const QSignalBlocker block(TxtDueDays);
        TxtDueDays->setText(QString::number(DTPDate->date().daysTo(d)));
    });
    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    partyFields_->partyLocked = [this] { return strBillStts == QLatin1String("2"); };
    partyFields_->addAccount(TxtParty, CboParty, AccountRole::Party, [this](const AccountLeft& r) {
        // The party's kind, which the duty of each line depends on, follows
        // the party the bill names: by code it is the one in the code box's
        // tag; by name each name looked up (none for an emptied name), except
        // an account of another group refused with No.
        if (!r.byName) {
            if (r.outcome == AccountLeft::Outcome::Empty) return;
            model_->intPartyMType =
                partyMType(session_, TxtParty->property("tag").toLongLong(), prompter_);
            return;
        }
        if (r.outcome == AccountLeft::Outcome::Refused && r.found > 0) return;
        model_->intPartyMType = partyMType(session_, r.found, prompter_);
    });
    partyFields_->addAccount(TxtCnge, CboCnge, AccountRole::Consignee);
    partyFields_->addExciseGoods(CboExGood);
    connect(cmbBillType, &QComboBox::activated, this, [this] { billTypeLeft(); });
    connect(TxtDocPrefix, &QLineEdit::editingFinished, this, [this] { prefixLeft(); });
    connect(TxtDocPrefix, &QLineEdit::textEdited, this, [this] { series_.clear(); });
    connect(TxtDocNo, &QLineEdit::editingFinished, this, [this] { docNoLeft(); });
    connect(CmdLink, &QPushButton::clicked, this, [this] { CmdLink_Click(); });
}

void frmPur170EX::buildFooter() {
    QGridLayout* f = frame_->footerLayout();
    QWidget* p = frame_->footerArea();
    auto value = [&](const QString& name) { return footerFigure(p, name); };
    // The line totals row.
    const QStringList captions = {QStringLiteral("Amount"),     QStringLiteral("Discount"),
                                  QStringLiteral("Packing Ch"), QStringLiteral("Excise Duty"),
                                  QStringLiteral("E.Cess"),     QStringLiteral("H.E.Cess"),
                                  QStringLiteral("Tax"),        QStringLiteral("Total")};
    lblAmt = value(QStringLiteral("lblAmt"));
    lblPrdDisc = value(QStringLiteral("lblPrdDisc"));
    lblPackCh = value(QStringLiteral("lblPackCh"));
    lblExcVal = value(QStringLiteral("lblExcVal"));
    lblECess = value(QStringLiteral("lblECess"));
    lblHECess = value(QStringLiteral("lblHECess(0)"));
    lblTax = value(QStringLiteral("lblTax"));
    LblGross = value(QStringLiteral("LblGross"));
    const QList<QLabel*> sums = {lblAmt,   lblPrdDisc, lblPackCh, lblExcVal,
                                 lblECess, lblHECess,  lblTax,    LblGross};
    for (int i = 0; i < sums.size(); ++i) {
        f->addWidget(kit::label(p, QString(), captions[i]), 0, i);
        f->addWidget(sums[i], 1, i);
    }
    ChkUpStk = kit::check(p, QStringLiteral("ChkUpStk"), QStringLiteral("Don't &Update Stock"));
    f->addWidget(ChkUpStk, 1, 8);

    // Left: destination, transport, vehicle, narration, note.
    TxtDestination = kit::textBox(p, QStringLiteral("TxtDestination"));
    TxtTnpt = kit::textBox(p, QStringLiteral("TxtTnpt"));
    txtVehNo = kit::textBox(p, QStringLiteral("txtVehNo"));
    txtRmk = kit::named<QPlainTextEdit>(p, QStringLiteral("txtRmk"));
    // At least the height the box needs to show a line whole.
    txtRmk->setMaximumHeight(std::max(kit::twips(900), txtRmk->minimumSizeHint().height()));
    f->addWidget(kit::label(p, QStringLiteral("lblDestination"), QStringLiteral("Destination")), 2,
                 0);
    f->addWidget(TxtDestination, 2, 1);
    f->addWidget(kit::label(p, QStringLiteral("lblTnpt"), QStringLiteral("Transport")), 3, 0);
    f->addWidget(TxtTnpt, 3, 1);
    f->addWidget(kit::label(p, QStringLiteral("lblVehNo"), QStringLiteral("Vehicle No")), 4, 0);
    f->addWidget(txtVehNo, 4, 1);
    f->addWidget(kit::label(p, QStringLiteral("lblRmk"), QStringLiteral("Narration")), 5, 0);
    f->addWidget(txtRmk, 5, 1, 2, 2);
    f->addWidget(kit::label(p, QStringLiteral("Label2"), QStringLiteral("Note :")), 7, 0);
    lblNote = kit::label(p, QStringLiteral("lblNote"));
    f->addWidget(lblNote, 7, 1, 1, 3);

    // Middle: the TDS box.
    const QStringList tdsCaptions = {QStringLiteral("TDS"), QStringLiteral("TDS Sur"),
                                     QStringLiteral("E.Cess"), QStringLiteral("H.E.Cess")};
    const QStringList tdsNames = {QStringLiteral("txtTDSRate"),    QStringLiteral("txtTDSVal"),
                                  QStringLiteral("txtTDSSurRate"), QStringLiteral("txtTDSSurVal"),
                                  QStringLiteral("txtECessRate"),  QStringLiteral("txtEcessVal"),
                                  QStringLiteral("txtHECessRate"), QStringLiteral("txtHECessVal")};
    for (int i = 0; i < 4; ++i) {
        f->addWidget(kit::label(p, QString(), tdsCaptions[i]), 2 + i, 3);
        for (int j = 0; j < 2; ++j) {
            QLineEdit* box = kit::textBox(p, tdsNames[2 * i + j]);
            tdsBoxes_.append(box);
            f->addWidget(box, 2 + i, 4 + j);
        }
        const int which = i;
        connect(tdsBoxes_[2 * i], &QLineEdit::editingFinished, this, [this, which] {
            tdsToModel();
            model_->tdsRateLeft(which);
            tdsFromModel();
        });
    }

    // Right: the working boxes (most hidden), add/less other, insurance,
    // rounding and the net.
    auto pair = [&](int row, int c, const QString& caption, const QString& rateName,
                    FooterBox rateBox, const QString& valName, FooterBox valBox) {
        f->addWidget(kit::label(p, QStringLiteral("lbl") + valName, caption), row, c);
        QLineEdit* r = kit::textBox(p, rateName);
        QLineEdit* v = kit::textBox(p, valName);
        footerBoxes_.insert(r, rateBox);
        footerBoxes_.insert(v, valBox);
        f->addWidget(r, row, c + 1);
        f->addWidget(v, row, c + 2);
    };
    pair(2, 6, QStringLiteral("Add Other"), QStringLiteral("txtAddOthRate"), FooterBox::AddOthRate,
         QStringLiteral("txtAddOthVal"), FooterBox::AddOthVal);
    pair(3, 6, QStringLiteral("Less Other"), QStringLiteral("txtLessOthRate"),
         FooterBox::LessOthRate, QStringLiteral("txtLessOthVal"), FooterBox::LessOthVal);
    txtTransIns = kit::textBox(p, QStringLiteral("txtTransIns"));
    TxtRound = kit::textBox(p, QStringLiteral("TxtRound"));
    LblNet = value(QStringLiteral("LblNet"));
    f->addWidget(kit::label(p, QString(), QStringLiteral("Insurance")), 4, 6);
    f->addWidget(txtTransIns, 4, 8);
    f->addWidget(kit::label(p, QString(), QStringLiteral("Rounding")), 5, 6);
    f->addWidget(TxtRound, 5, 8);
    f->addWidget(kit::label(p, QString(), QStringLiteral("Net")), 6, 6);
    f->addWidget(LblNet, 6, 8);

    // The header charges of the older tax regimes: hidden unless the
    // company's customisation shows them.
    pair(8, 0, QStringLiteral("Discount"), QStringLiteral("TxtDiscRate"), FooterBox::DiscRate,
         QStringLiteral("TxtDiscVal"), FooterBox::DiscVal);
    pair(8, 3, QStringLiteral("Packing Charges"), QStringLiteral("txtPackRate"),
         FooterBox::PackRate, QStringLiteral("txtPackVal"), FooterBox::PackVal);
    pair(9, 0, QStringLiteral("Edu.Cess."), QStringLiteral("TxtETRate"), FooterBox::ETRate,
         QStringLiteral("TxtETVal"), FooterBox::ETVal);
    pair(9, 3, QStringLiteral("VAT"), QStringLiteral("TxtSTaxRate"), FooterBox::STaxRate,
         QStringLiteral("TxtSTaxVal"), FooterBox::STaxVal);
    pair(10, 0, QStringLiteral("CST"), QStringLiteral("TxtAORate"), FooterBox::AORate,
         QStringLiteral("TxtAOVal"), FooterBox::AOVal);
    pair(10, 3, QStringLiteral("Surcharge"), QStringLiteral("txtSurRate"), FooterBox::SurRate,
         QStringLiteral("txtSurVal"), FooterBox::SurVal);
    pair(11, 0, QStringLiteral("TOT"), QStringLiteral("txtTOTRate"), FooterBox::TOTRate,
         QStringLiteral("txtTOTVal"), FooterBox::TOTVal);
    optSTax = kit::option(p, QStringLiteral("optSTax"), QStringLiteral("VAT"));
    optCST = kit::option(p, QStringLiteral("optCST"), QStringLiteral("C.S.&T."));
    f->addWidget(optSTax, 11, 3);
    f->addWidget(optCST, 11, 4);
    lblSubTot1 = value(QStringLiteral("lblSubTot1"));
    lblSubTot2 = value(QStringLiteral("lblSubTot2"));
    f->addWidget(kit::label(p, QStringLiteral("lblSubTotI"), QStringLiteral("SubTotal I")), 12, 0);
    f->addWidget(lblSubTot1, 12, 1);
    f->addWidget(kit::label(p, QStringLiteral("lblSubTotII"), QStringLiteral("SubTotal II")), 12,
                 3);
    f->addWidget(lblSubTot2, 12, 4);
    const std::initializer_list<const char*> legacy = {
        "lblTxtDiscVal", "TxtDiscRate", "TxtDiscVal", "lbltxtPackVal", "txtPackRate", "txtPackVal",
        "lblTxtETVal",   "TxtETRate",   "TxtETVal",   "lblTxtSTaxVal", "TxtSTaxRate", "TxtSTaxVal",
        "lblTxtAOVal",   "TxtAORate",   "TxtAOVal",   "lbltxtSurVal",  "txtSurRate",  "txtSurVal",
        "lbltxtTOTVal",  "txtTOTRate",  "txtTOTVal",  "optSTax",       "optCST",      "lblSubTotI",
        "lblSubTot1",    "lblSubTotII", "lblSubTot2", "lblSTaxType",   "CmbSTaxType"};
    for (const char* name : legacy)
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name))) w->hide();

    for (QLineEdit* box : {TxtDestination, TxtTnpt, txtVehNo, txtTransIns, TxtRound})
        selectAllOnFocus(box);
    for (QLineEdit* box : tdsBoxes_) selectAllOnFocus(box);
    for (auto it = footerBoxes_.cbegin(); it != footerBoxes_.cend(); ++it) {
        QLineEdit* box = it.key();
        selectAllOnFocus(box);
        kit::figureBox(box);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, box] { footerTyped(box); });
        connect(box, &QLineEdit::editingFinished, this, [this, box] { footerLeft(box); });
    }
    for (QLineEdit* box : {txtTransIns, TxtRound, txtDutyRate})
        kit::figureBox(box, box == TxtRound);
    for (QLineEdit* box : {txtTransIns, TxtRound}) box->installEventFilter(this);
    connect(txtTransIns, &QLineEdit::textEdited, this, [this] {
        if (model_->footer.gross.isZero()) return;
        readCharges();
        refreshFooter(txtTransIns);
    });
    connect(txtTransIns, &QLineEdit::editingFinished, this, [this] {
        readCharges();
        refreshFooter();
    });
    connect(TxtRound, &QLineEdit::editingFinished, this, [this] {
        model_->CalTotal();
        refreshFooter();
    });
    connect(txtDutyRate, &QLineEdit::textEdited, this, [this] {
        if (model_->footer.gross.isZero()) return;
        model_->applyDutyRate(valueOf(txtDutyRate->text()));
        refreshGrid();
        refreshFooter();
    });
    connect(txtDutyRate, &QLineEdit::editingFinished, this, [this] {
        model_->CalTotal();
        refreshFooter();
        txtDutyRate->setText(FormatAmount(valueOf(txtDutyRate->text()), 2));
    });
    connect(optSTax, &QRadioButton::clicked, this, [this] { chooseTaxOption(true); });
    connect(optCST, &QRadioButton::clicked, this, [this] { chooseTaxOption(false); });
}

void frmPur170EX::load() {
    setStartingSize(this, 14835, 8970);
    settings_ = GetSettings(session_, prompter_);
    model_->intVatBoxMode = settings_.intVatBoxMode;
    SetProp();
    POPCombo();
    ClearAndLockControls(this);
    SetFormDefault();
    TxtDocPrefix->setMaxLength(20);
    TxtDocNo->setMaxLength(8);
    TxtOrderNo->setMaxLength(12);
    TxtGRNNo->setMaxLength(20);
    txtLRNo->setMaxLength(20);
    txtVehNo->setMaxLength(20);
    DecideScreen();
    settings::ApplyFormCustomisation(this, session_, 170);
    lblNote->setText(settings_.note);
    installScreenKeys(this);
    askToQuitOnClose(this);
    setScreenMode(DocMode::Idle);
}

void frmPur170EX::SetProp() {
    EntryGrid* g = grid();
    setControlTag(g, QStringLiteral("NOENTER"));
    // One column more than the titles name: the last has none.
    g->setFormatString(purchaseFormatString() + QStringLiteral("|"));
    for (int c = 1; c < kPurchaseColumns; ++c) {
        const int kind = purchaseEditKind(c);
        CellEditing e;
        e.kind = static_cast<CellKind>(kind);
        // A product, unit, packing, tax type or excise/ST entry left with Tab
        // or a click is checked and taken as with Enter.
        e.commitOnLeave = c == pcol::Name || c == pcol::Unit || c == pcol::PackMethod ||
                          c == pcol::TaxType || c == pcol::ExciseSt;
        g->setColumnEditing(c, e);
        g->setEditorName(c, kind == 2 ? QString() : QStringLiteral("txtGrid"));
        if (c >= pcol::FirstHidden) g->setColumnHidden(c, true);
    }
    g->setEditorName(pcol::Name, QStringLiteral("CboPrd"));
    g->setEditorName(pcol::PackMethod, QStringLiteral("CboPack"));
    g->setEditorName(pcol::Unit, QStringLiteral("CboUnit"));
    g->setEditorName(pcol::TaxType, QStringLiteral("cmbPrdTax"));
    g->setEditorName(pcol::ExciseSt, QStringLiteral("CmbStExc"));
    g->setColumnWidth(pcol::DiscVal, kit::twips(1200));
    g->setColumnWidth(pcol::Duty, kit::twips(1200));
    g->setEnterWrapsToNextRow(true);
    g->installEventFilter(this);
    g->keyCheck = [this](int r, int c, const QKeyEvent& k) { return gridKey(r, c, k); };
    g->commitCheck = [this](int r, int c, QString& t) { return commitCell(r, c, t); };
    g->rowCheck = [this](int r) { return KVGridRowValid(*model_, r + 1, prompter_); };
    g->rowFilled = [this](int r) {
        return r + 1 <= model_->lineCount() && model_->line(r + 1).hasProduct();
    };
    connect(g, &EntryGrid::deletePressed, this, &frmPur170EX::deleteLine);
}

void frmPur170EX::POPCombo() {
    CmbSTaxType->clear();
    int i = 1;
    for (const char* t :
         {"Taxable", "Form 31", "Form 16", "Against BC Form", "Form C", "Stock Transfer",
          "Against Form1", "15 EC Form", "MS", "OMS", "RD", "URD"})
        CmbSTaxType->addItem(QString::fromLatin1(t), i++);
    cmbBillType->clear();
    i = 1;
    for (const char* t : {"Input", "Service", "Labour charges", "Capital goods"})
        cmbBillType->addItem(QString::fromLatin1(t), i++);

    fillAccountLists(session_, kHeaderAccountTypes, {CboParty, CboCnge});
    fillAccountLists(session_, {QStringLiteral("PURC")}, {cmbPurAct});
    RefillProductCombo();

    QStringList packs;
    QSqlQuery q(session_.cnMst);
    if (q.exec(QStringLiteral("Select PackType from PackMst order by PackType")))
        while (q.next()) packs << q.value(0).toString();
    grid()->setListItems(pcol::PackMethod, packs);
    fillExciseGoodsList(session_, CboExGood);
    QStringList units = {QString()};
    if (q.exec(QStringLiteral("Select UnitSName from UnitMst order by UnitsName")))
        while (q.next()) units << q.value(0).toString();
    grid()->setListItems(pcol::Unit, units);
    grid()->setListItems(pcol::TaxType,
                         {QStringLiteral("VAT"), QStringLiteral("CST"), QStringLiteral("RST"),
                          QStringLiteral("URD"), QStringLiteral("S.T.")});
    grid()->setListItems(pcol::ExciseSt, {QStringLiteral("Excise"), QStringLiteral("ST")});
    cmbChptNo->clear();
    QSqlQuery heads(session_.cnDat);
    heads.prepare(
        QStringLiteral("Select distinct TermsDelevary from SP where NewId = ? and "
                       "OldId = ? and TermsDelevary is not null"));
    heads.addBindValue(session_.intSelNewId);
    heads.addBindValue(session_.intSelOldId);
    if (heads.exec())
        while (heads.next()) cmbChptNo->addItem(heads.value(0).toString());
}

void frmPur170EX::RefillProductCombo() {
    productIds_.clear();
    QStringList names;
    QSqlQuery q(session_.cnMst);
    q.prepare(QStringLiteral("Select PrdName, PrdId from PrdMst where NewId = ? order by PrdName"));
    q.addBindValue(session_.intSelNewId);
    if (!q.exec()) {
        ShowLabelledError(prompter_, QStringLiteral("(Populating products) "), kTitleInformation,
                          MsgIcon::Information, 0, q.lastError().text(), kAppTitle);
        return;
    }
    while (q.next()) {
        names << q.value(0).toString();
        if (!productIds_.contains(names.last()))
            productIds_.insert(names.last(), q.value(1).toLongLong());
    }
    grid()->setListItems(pcol::Name, names);
}

void frmPur170EX::SetFormDefault() {
    setWindowTitle(kTitleCaption);
    grid()->closeEditor();
    optSTax->setChecked(true);
    CboExGood->setEditText(QString());
    CboExGood->setProperty("tag", QString());
    CboParty->setEditText(QString());
    for (QLineEdit* box : {TxtParty, TxtCnge, TxtGRNNo}) box->setProperty("tag", QString());
    SetDefaultDates(this, session_);
    model_->newBill();
    grid()->resetRows();
    lngTrnId = 0;
    ids_ = PurchaseIds{};
    for (const char* n : {"TxtSTaxRate", "TxtAORate", "txtSurRate", "txtTOTRate", "TxtETRate"})
        findChild<QLineEdit*>(QString::fromLatin1(n))->setText(QStringLiteral("0.00"));
    txtDutyRate->setText(QStringLiteral("0.00"));
    blnNewBill = blnLinked = false;
    lngLinkDefId = 0;
    strBillStts = QStringLiteral("1");
    clearLinkState();
    CmbSTaxType->setCurrentIndex(7);
    refreshFooter();
    TxtDocPrefix->setText(newestPrefix(session_, prompter_));
}

void frmPur170EX::DecideScreen() {
    auto hide = [this](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(n))) w->hide();
    };
    const QString& set1 = settings_.strDocSet1;
    if (!headerGroupShown(set1, 12)) hide({"lblGRNNo", "TxtGRNNo", "lblGRNDate", "DTPGRNDate"});
    if (!headerGroupShown(set1, 13)) hide({"lblLRNo", "txtLRNo", "lblLRDate", "DTPLRDate"});
    if (!headerGroupShown(set1, 14))
        hide({"lblOrderNo", "TxtOrderNo", "lblOrderDate", "DTPOrderDate"});
    if (!headerGroupShown(set1, 15)) hide({"lblJW", "TxtJW", "lblColor", "TxtColor"});
    if (!headerGroupShown(set1, 16)) hide({"lblDestination", "TxtDestination"});
    if (!headerGroupShown(set1, 17)) hide({"lblVehNo", "txtVehNo"});
    if (!headerGroupShown(set1, 18)) hide({"lblTnpt", "TxtTnpt"});
    if (settings_.intVatBoxMode == 2) {
        hide({"optSTax", "optCST", "TxtSTaxRate", "TxtSTaxVal", "lblTxtAOVal", "TxtAORate",
              "TxtAOVal"});
        DocumentFrame::keepLocked(findChild<QLineEdit*>(QStringLiteral("TxtSTaxVal")));
    }
}

void frmPur170EX::setScreenMode(DocMode mode) {
    frame_->setMode(mode);
    TxtDocPrefix->setEnabled(true);
    TxtDocNo->setEnabled(true);
    CmdLink->setEnabled(mode == DocMode::New);
}

void frmPur170EX::startNewBill() {
    series_.clear();
    const QString prefix = TxtDocPrefix->text();
    const QString number = TxtDocNo->text();
    UnlockControls(this);
    ClearControls(this);
    SetFormDefault();
    ids_ = PurchaseIds{};
    TxtDocPrefix->setText(prefix);
    TxtDocNo->setText(QString::number(number.trimmed().toLongLong()));
    setScreenMode(DocMode::New);
    blnNewBill = true;
    TxtDueDays->setFocus();
}

void frmPur170EX::onCommand(DocCommand command) {
    switch (command) {
        case DocCommand::New:
            newBill();
            break;
        case DocCommand::Save:
            saveBill(false);
            break;
        case DocCommand::SaveAndPrint:
            saveBill(true);
            break;
        case DocCommand::Search:
            searchBill();
            break;
        case DocCommand::Edit:
            editBill();
            break;
        case DocCommand::Delete:
            deleteBill();
            break;
        case DocCommand::Print:
            printBill();
            break;
        case DocCommand::Next:
            walkSeries(true);
            break;
        case DocCommand::Previous:
            walkSeries(false);
            break;
        case DocCommand::Cancel:
            series_.clear();
            lngTrnId = 0;
            ids_ = PurchaseIds{};
            ClearControls(this);
            ClearAndLockControls(this);
            SetFormDefault();
            setScreenMode(DocMode::Idle);
            TxtDocPrefix->setFocus();
            blnNewBill = false;
            break;
        case DocCommand::Close:
            closeAfterAsking(this, prompter_);
            break;
        default:
            break;
    }
}

// --- numbering, commands and display of saved bills

void frmPur170EX::prefixLeft() {
    if (frame_->isEditing()) return;
    series_.clear();
    const long long no = nextDocumentNo(session_, kPurchaseKind, TxtDocPrefix->text(), prompter_);
    if (no > 0) TxtDocNo->setText(QString::number(no));
}

// The number check. While a bill is entered or edited the number stays as
// it is: the save takes the next free one when it was taken meanwhile.
void frmPur170EX::docNoLeft() {
    if (frame_->isEditing() || askingNumber_) return;
    const QString typed = TxtDocNo->text().trimmed();
    if (typed.isEmpty()) {
        TxtDocPrefix->clear();
        series_.clear();
        ClearControls(this);
        SetFormDefault();
        ids_ = PurchaseIds{};
        setScreenMode(DocMode::Idle);
        return;
    }
    const long long found =
        findDocument(session_, kPurchaseKind, TxtDocPrefix->text(), typed.toLongLong(), prompter_);
    if (found > 0) {
        if (found != ids_.spId) showSaved(found);
        return;
    }
    askingNumber_ = true;
    const bool add = prompter_.message(QStringLiteral("Do you want to add new Sales bill?"),
                                       QStringLiteral("Question"), MsgIcon::Question,
                                       MsgButtons::YesNo) == MsgAnswer::Yes;
    askingNumber_ = false;
    if (!add) {
        blnNewBill = false;
        return;
    }
    startNewBill();
}

void frmPur170EX::newBill() {
    prefixLeft();
    docNoLeft();
    blnNewBill = true;
}

PurchaseHeader frmPur170EX::headerFromScreen() {
    readCharges();
    tdsToModel();
    PurchaseHeader h;
    auto tag = [](const QWidget* w) { return w->property("tag").toLongLong(); };
    h.docPref = TxtDocPrefix->text();
    h.docNo = TxtDocNo->text();
    h.docDate = DTPDate->date();
    h.dueDate = DTPDueDate->date();
    h.dueDays = TxtDueDays->text();
    h.partyId = tag(TxtParty);
    h.agentId = tag(TxtCnge);
    h.purActId = cmbPurAct->currentIndex() >= 0 ? cmbPurAct->currentData().toLongLong() : 0;
    h.exGoodId = tag(CboExGood);
    h.grnTag = tag(TxtGRNNo);
    h.jobName = TxtJW->text();
    h.colour = TxtColor->text();
    h.chapterHead = cmbChptNo->currentText();
    h.destination = TxtDestination->text();
    h.transport = TxtTnpt->text();
    h.vehNo = txtVehNo->text();
    h.remark = txtRmk->toPlainText();
    h.grnNo = TxtGRNNo->text();
    h.grnDate = DTPGRNDate->date();
    h.dcNo = txtLRNo->text();
    h.dcDate = DTPLRDate->date();
    h.orderNo = TxtOrderNo->text();
    h.orderDate = DTPOrderDate->date();
    h.billNo = TxtBillNo->text();
    h.billDate = DTPBillDate->date();
    h.billType = cmbBillType->currentIndex() >= 0 ? cmbBillType->currentData().toInt() : 0;
    h.sTaxType = CmbSTaxType->currentData().toInt();
    h.noStock = ChkUpStk->isChecked();
    h.sttsId = strBillStts.isEmpty() ? QStringLiteral("1") : strBillStts;
    h.agQDefId = lngLinkDefId;
    h.linkSteps = intLinkSteps;
    return h;
}

void frmPur170EX::showAccount(QLineEdit* code, QComboBox* name, long long id) {
    showSavedAccount(session_, prompter_, code, name, id);
}

void frmPur170EX::showHeader(const PurchaseHeader& h) {
    TxtDocPrefix->setText(h.docPref);
    TxtDocNo->setText(h.docNo);
    {
        const QSignalBlocker b1(DTPDate), b2(DTPDueDate), b3(TxtDueDays);
        DTPDate->setDate(h.docDate);
        TxtDueDays->setText(h.dueDays);
        DTPDueDate->setDate(h.dueDate);
    }
    showAccount(TxtParty, CboParty, h.partyId);
    model_->intPartyMType = partyMType(session_, h.partyId, prompter_);
    showAccount(TxtCnge, CboCnge, h.agentId);
    const int pur = cmbPurAct->findData(QVariant(h.purActId));
    if (pur >= 0) cmbPurAct->setCurrentIndex(pur);
    showSavedExciseGoods(session_, prompter_, CboExGood, h.exGoodId);
    TxtJW->setText(h.jobName);
    TxtColor->setText(h.colour);
    cmbChptNo->setEditText(h.chapterHead);
    TxtTnpt->setText(h.transport);
    TxtDestination->setText(h.destination);
    TxtGRNNo->setProperty("tag", h.grnTag > 0 ? QString::number(h.grnTag) : QString());
    TxtGRNNo->setText(h.grnNo);
    DTPGRNDate->setDate(h.grnDate);
    TxtBillNo->setText(h.billNo);
    DTPBillDate->setDate(h.billDate);
    TxtOrderNo->setText(h.orderNo);
    DTPOrderDate->setDate(h.orderDate);
    txtLRNo->setText(h.dcNo);
    DTPLRDate->setDate(h.dcDate);
    txtVehNo->setText(h.vehNo);
    const int type = cmbBillType->findData(h.billType);
    cmbBillType->setCurrentIndex(type);
    const int tax = CmbSTaxType->findData(h.sTaxType);
    if (tax >= 0) CmbSTaxType->setCurrentIndex(tax);
    txtRmk->setPlainText(h.remark);
    {
        const QSignalBlocker block(ChkUpStk);
        ChkUpStk->setChecked(h.noStock);
    }
    strBillStts = h.sttsId;
    blnLinked = h.sttsId == QLatin1String("2");
    setWindowTitle(blnLinked ? kPurchaseLinkedCaption : kTitleCaption);
}

bool frmPur170EX::showSaved(long long spId) {
    PurchaseHeader h;
    PurchaseIds ids;
    if (!LoadBill(session_, spId, *model_, h, ids, prompter_)) return false;
    ids_ = ids;
    lngTrnId = spId;
    lngTemp = spId;
    blnNewBill = false;
    showHeader(h);
    refreshGrid();
    refreshFooter();
    tdsFromModel();
    txtTransIns->setText(FormatAmount(model_->footer.transIns.toDouble(), 2));
    {
        const QSignalBlocker b1(optSTax), b2(optCST);
        (model_->footer.vat ? optSTax : optCST)->setChecked(true);
    }
    setScreenMode(DocMode::Showing);
    return true;
}

void frmPur170EX::saveBill(bool print) {
    grid()->closeEditor();
    const PurchaseHeader h = headerFromScreen();
    const PurchaseCheck check =
        ValidateBill(session_, *model_, h, settings_.blnHeaderCompulsory, ids_.spId, prompter_);
    if (!check.ok) {
        if (QWidget* w = findChild<QWidget*>(check.focus)) w->setFocus();
        if (check.row > 0) grid()->placeCursor(check.row - 1, pcol::Name);
        return;
    }
    const PurchaseSaveResult r = SaveBill(session_, *model_, h, ids_, prompter_);
    session_.dtWorkDate = DTPDate->date();
    if (!r.saved) return;
    series_.clear();
    ClearAndLockControls(this);
    ClearControls(this);
    SetFormDefault();
    showSaved(r.ids.spId);
    session_.dtWorkDate = DTPDate->date();
    TxtDocPrefix->setFocus();
    if (print) openPrintDialog();
}

void frmPur170EX::showStoredNumber() {
    // The number as stored, whatever was typed into the boxes since.
    if (auto stored = docStoreOf(session_).loadDocument(ids_.spId)) {
        TxtDocPrefix->setText(stored->header.docPref);
        TxtDocNo->setText(QString::number(stored->header.docNo));
    }
}

void frmPur170EX::printBill() {
    if (ids_.spId == 0) return;
    showStoredNumber();
    openPrintDialog();
}

void frmPur170EX::openPrintDialog() {
    InvoicePrintRequest request;
    request.intDocId = kPurchaseKind;
    request.lngPrnSPId = ids_.spId;
    request.strAmtInWords = AmountInWords(model_->footer.net.toDouble(), kWordsIndian);
    invoiceOutputs().invoice(session_, request, this);
}

void frmPur170EX::searchBill() {
    if (ids_.spId != 0) showStoredNumber();
    blnNewBill = false;
    const long long chosen = pickSavedDocument(session_, kPurchaseKind, prompter_, this);
    if (chosen > 0) {
        series_.clear();
        showSaved(chosen);
    } else if (ids_.spId == 0) {
        TxtDocNo->clear();
        TxtDocPrefix->setFocus();
    }
}

void frmPur170EX::editBill() {
    if (!CanEditBill(session_, ids_, prompter_)) return;
    series_.clear();
    setScreenMode(DocMode::Edit);
    if (documentConsumed(session_, ids_.spId, prompter_))
        for (QWidget* w : {static_cast<QWidget*>(TxtParty), static_cast<QWidget*>(CboParty)})
            w->setEnabled(false);
    blnNewBill = false;
    TxtDueDays->setFocus();
}

void frmPur170EX::deleteBill() {
    if (!CheckEditDeletePassword(session_, prompter_)) return;
    showStoredNumber();
    if (!CanDeleteBill(session_, ids_, prompter_)) return;
    if (prompter_.message(QStringLiteral("Are you sure to delete the bill?"), kAppTitle,
                          MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    if (!DeleteBill(session_, ids_, prompter_)) return;
    ClearControls(this);
    ClearAndLockControls(this);
    SetFormDefault();
    ids_ = PurchaseIds{};
    setScreenMode(DocMode::Idle);
    TxtDocPrefix->setFocus();
    if (!series_.isEmpty()) series_ = documentSeries(session_, kPurchaseKind, TxtDocPrefix->text());
}

void frmPur170EX::walkSeries(bool next) {
    walkDocumentSeries(
        session_, kPurchaseKind, TxtDocPrefix->text(), series_, ids_.spId, next, prompter_,
        [this] {
            ClearControls(this);
            SetFormDefault();
        },
        [this](long long spId) { showSaved(spId); });
}

// --- the grid

FillContext frmPur170EX::fillContext() const {
    return {DTPDate->date(), TxtParty->property("tag").toLongLong()};
}

bool frmPur170EX::gridKey(int gridRow, int column, const QKeyEvent&) {
    const int row = gridRow + 1;
    KeyContext ctx;
    ctx.intLinkEntryMode = settings_.intLinkEntryMode;
    ctx.madeFromLink = strBillStts == QLatin1String("2");
    ctx.entering = frame_->isEditing();
    ctx.blnLinked = blnLinked;
    ctx.hasGrnRef = TxtGRNNo->property("tag").toLongLong() > 0;
    const KeyAnswer answer = CheckLineKey(*model_, row, column, ctx, prompter_);
    if (answer == KeyAnswer::Refuse) return false;
    if (answer == KeyAnswer::AskPassword && !CheckEditDeletePassword(session_, prompter_))
        return false;
    if (column >= pcol::BF && column <= pcol::ReelNo && row <= model_->lineCount()) {
        if (const auto doc = reelIssuedIn(session_, model_->line(row).prdEntId, prompter_)) {
            prompter_.message(reelIssuedMessage(*doc), kAppTitle);
            return false;
        }
    }
    model_->footer.edited = FooterBox::None;
    return true;
}

CommitAnswer frmPur170EX::commitCell(int gridRow, int column, QString& text) {
    const int row = gridRow + 1;
    model_->footer.edited = FooterBox::None;
    bool accepted = true;
    switch (column) {
        case pcol::Code:
            accepted = ValidCol_1(session_, *model_, row, text, fillContext(), prompter_);
            break;
        case pcol::Name:
            accepted = enterProduct(row, text);
            break;
        case pcol::Hsn:
            accepted = StoreHSNCode(session_, *model_, row, text, prompter_);
            break;
        case pcol::Unit:
            accepted = enterUnit(row, text);
            break;
        case pcol::PackMethod:
            accepted = enterPack(row, text);
            break;
        case pcol::TaxType:
            enterTaxType(row, text);
            break;
        case pcol::ExciseSt:
            model_->line(row).exciseSt = text;
            break;
        default: {
            QtyContext ctx;
            ctx.madeFromLink = strBillStts == QLatin1String("2");
            ctx.headerQty = txtTQty->text();
            accepted = KVGridColValid(*model_, row, column, text, ctx, prompter_);
        }
    }
    if (!accepted) return text.isEmpty() ? CommitAnswer::Done : CommitAnswer::Refuse;
    refreshGrid();
    refreshFooter();
    if (column == pcol::Remark) {
        grid()->placeCursor(gridRow, pcol::Code);
        return CommitAnswer::Stay;
    }
    return CommitAnswer::Done;
}

bool frmPur170EX::enterProduct(int row, const QString& text) {
    bool added = false;
    const long long known = productIds_.value(text, 0);
    bool ok;
    if (known > 0) {
        fillLineFromProduct(session_, *model_, row, known, text, false, fillContext(), prompter_);
        ok = true;
    } else {
        ok = enterProductName(
            session_, *model_, row, text, [this] { return ChooseProductSubGroup(session_, this); },
            fillContext(), prompter_, &added);
    }
    if (ok && row <= model_->lineCount()) lngCurPrdId_ = model_->line(row).prdId;
    if (added) RefillProductCombo();
    return ok;
}

bool frmPur170EX::enterUnit(int row, const QString& text) {
    PurchaseLine& l = model_->line(row);
    if (text.trimmed().isEmpty()) {
        l.unit.clear();
        l.unitId = 0;
        return true;
    }
    const long long id = unitIdByShortName(session_, text, prompter_);
    if (id <= 0) {
        prompter_.message(unitNotFoundMessage(text), kTitleInformative, MsgIcon::Information);
        return false;
    }
    l.unit = text;
    l.unitId = id;
    return true;
}

bool frmPur170EX::enterPack(int row, const QString& text) {
    PurchaseLine& l = model_->line(row);
    if (text.trimmed().isEmpty()) {
        l.packMethod.clear();
        l.packId = 0;
        return true;
    }
    const long long id = packIdByType(session_, text, prompter_);
    if (id <= 0) {
        prompter_.message(kPackNotFound, QStringLiteral("Validation Message"),
                          MsgIcon::Information);
        return false;
    }
    l.packMethod = text;
    l.packId = id;
    return true;
}

void frmPur170EX::enterTaxType(int row, const QString& text) {
    static const QHash<QString, int> ids = {{QStringLiteral("VAT"), 1},
                                            {QStringLiteral("CST"), 2},
                                            {QStringLiteral("RST"), 4},
                                            {QStringLiteral("URD"), 11},
                                            {QStringLiteral("S.T."), 9}};
    PurchaseLine& l = model_->line(row);
    l.taxType = ids.contains(text) ? text : QString();
    l.taxTypeId = ids.value(text, 0);
    if (settings_.intTaxFromMaster == 1 && text.trimmed().toUpper() == QLatin1String("VAT")) {
        // The row's own product, not the one chosen last on the screen.
        l.cgstRate =
            roundHalfAway(cgstRateFromMaster(session_, l.prdId, DTPDate->date(), prompter_), 2);
        model_->CalPrdVal(row, pcol::CgstRate);
    }
}

void frmPur170EX::deleteLine(int gridRow) {
    const int row = gridRow + 1;
    const int column = grid()->currentIndex().column();
    if (!frame_->isEditing() || (column != pcol::Code && column != pcol::Name)) return;
    if (row > model_->lineCount() || !model_->line(row).hasProduct()) return;
    if (prompter_.message(kDeleteLineQuestion, kAppTitle, MsgIcon::Question,
                          MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes) {
        model_->KVGridRemRow(row);
        refreshGrid();
        refreshFooter();
    }
    grid()->setFocus();
}

bool frmPur170EX::gridEnter() {
    EntryGrid* g = grid();
    const QModelIndex cur = g->currentIndex();
    if (!cur.isValid() || !frame_->isEditing()) return false;
    const int row = cur.row() + 1;
    if (cur.column() == pcol::Remark) {
        if (cur.row() + 1 < g->rows()) g->placeCursor(cur.row() + 1, pcol::Code);
        return true;
    }
    if (cur.column() == pcol::Name &&
        (row > model_->lineCount() || !model_->line(row).hasProduct())) {
        g->clearFocus();
        focusNextChild();
        return true;
    }
    return false;
}

// --- header

void frmPur170EX::billTypeLeft() {
    if (cmbBillType->currentIndex() < 0) return;
    tdsToModel();
    model_->billTypeChosen(cmbBillType->currentData().toInt());
    tdsFromModel();
}

void frmPur170EX::chooseTaxOption(bool vat) {
    if (!blnNewBill && frame_->mode() != DocMode::Edit) return;
    const long long first = model_->lineCount() > 0 ? model_->line(1).prdId : 0;
    const double base = model_->footer.subTot2.toDouble();
    if (vat) {
        model_->chooseVat(GetPrdTaxRate(session_.cnMst, first, session_.intSelNewId,
                                        DTPDate->date(), base, 2, kTaxAsPercent, prompter_));
    } else {
        prompter_.message(
            QStringLiteral("By Selecting this option will make TOT & SurCharge zero."),
            QStringLiteral("Validation Message"), MsgIcon::Information);
        model_->chooseCst(GetPrdTaxRate(session_.cnMst, first, session_.intSelNewId,
                                        DTPDate->date(), base, 3, kTaxAsPercent, prompter_));
    }
    refreshFooter();
}

// --- footer

void frmPur170EX::footerTyped(QLineEdit* box) {
    if (model_->footerChanged(footerBoxes_.value(box), valueOf(box->text()))) refreshFooter(box);
}

void frmPur170EX::footerLeft(QLineEdit* box) {
    model_->footerLeft(footerBoxes_.value(box), valueOf(box->text()));
    refreshFooter();
}

void frmPur170EX::readCharges() {
    model_->footer.transIns = Money::fromDouble(valueOf(txtTransIns->text()));
    model_->CalTotal();
}

void frmPur170EX::tdsToModel() {
    TdsBox& t = model_->tds;
    QString* fields[] = {&t.tdsRate,   &t.tdsVal,   &t.surRate,    &t.surVal,
                         &t.ecessRate, &t.ecessVal, &t.hecessRate, &t.hecessVal};
    for (int i = 0; i < 8; ++i) *fields[i] = tdsBoxes_[i]->text();
}

void frmPur170EX::tdsFromModel() {
    const TdsBox& t = model_->tds;
    const QString fields[] = {t.tdsRate,   t.tdsVal,   t.surRate,    t.surVal,
                              t.ecessRate, t.ecessVal, t.hecessRate, t.hecessVal};
    for (int i = 0; i < 8; ++i) tdsBoxes_[i]->setText(fields[i]);
}

bool frmPur170EX::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const TypedKey key(static_cast<QKeyEvent*>(event));
    if (watched == grid()) {
        if (key.enter && !grid()->editor() && gridEnter()) return true;
        return QWidget::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    if (auto done = headerKey(key, box, TxtDocPrefix, TxtDocNo, TxtDueDays,
                              [this](bool next) { walkSeries(next); }))
        return *done;
    const bool footer = footerBoxes_.contains(box);
    if (!footer && box != txtTransIns && box != TxtRound && box != txtDutyRate)
        return QWidget::eventFilter(watched, event);
    const bool figure = key.figure(box == TxtRound);
    if (footer) {
        const FooterBox which = footerBoxes_.value(box);
        const bool refused = !model_->footerKeyAllowed(which) && !key.enter;
        const bool dropped = refused || (!key.enter && !key.control && !figure);
        if (dropped || !key.enter) model_->footerKey(which);
        if (key.code == Qt::Key_Delete && int(which) <= int(FooterBox::ETVal))
            model_->footerKey(which);
        if (refused) return true;
    }
    if (key.enter || key.control) return QWidget::eventFilter(watched, event);
    return !figure;
}

// --- showing the model

void frmPur170EX::refreshLine(int row) {
    EntryGrid* g = grid();
    while (g->rows() < row) g->appendRow();
    const PurchaseLine& l = model_->line(row);
    for (int c = 1; c < kPurchaseColumns; ++c) g->setText(row - 1, c, purchaseCellText(l, c));
}

void frmPur170EX::refreshGrid() {
    EntryGrid* g = grid();
    g->setRows(model_->lineCount() + 1);
    for (int row = 1; row <= model_->lineCount(); ++row) refreshLine(row);
}

void frmPur170EX::refreshFooter(QWidget* keep) {
    const PurchaseFooter& f = model_->footer;
    for (auto it = footerBoxes_.cbegin(); it != footerBoxes_.cend(); ++it)
        if (it.key() != keep) it.key()->setText(FormatAmount(model_->footerValue(it.value()), 2));
    LblGross->setText(f.gross.toString());
    lblExcVal->setText(f.excVal.toString());
    lblAmt->setText(QString::number(f.sumAmt.toDouble()));
    lblPrdDisc->setText(QString::number(f.sumDisc.toDouble()));
    lblPackCh->setText(QString::number(f.sumPack.toDouble()));
    lblECess->setText(QString::number(f.sumECess.toDouble()));
    lblHECess->setText(QString::number(f.sumHECess.toDouble()));
    lblTax->setText(QString::number(f.sumTax.toDouble()));
    lblSubTot1->setText(f.subTot1.toString());
    lblSubTot2->setText(f.subTot2.toString());
    if (keep != TxtRound) TxtRound->setText(f.round.toString());
    LblNet->setText(f.net.toString());
    if (keep != txtDutyRate && f.dutyRate != 0) txtDutyRate->setText(FormatAmount(f.dutyRate, 2));
}

}  // namespace hal
