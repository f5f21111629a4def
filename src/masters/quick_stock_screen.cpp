/*
 * Resolves a product typed by name or code to prdId_ and shows its figures for the date in the
 * date box. Each box is checked in eventFilter when the focus leaves it; a good name or code sets
 * prdId_ and fills the other box, and either check first clears the old figures. Show then reads
 * through reader_, which exists once the first showEvent has found products to list. figuresShown_
 * records that figures are on the labels, so bringing the window to the front again reads them
 * afresh.
 */
#include "masters/quick_stock_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/session.h"
#include "masters/master_messages.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "platform/write_result.h"

namespace hal {

namespace {

// One rate box: its label name and its caption. Both are read with fromLatin1, so they must stay
// Latin-1 text.
struct RateLabel {
    const char* name;
    const char* caption;
};
// Entry i captions rates[i] in showFigures, so this order must follow kQuickRateColumns; moving an
// entry in one list alone would put a rate under another caption. An entry left out would still
// compile and leave null pointers at the end.
constexpr std::array<RateLabel, kQuickRateCount> kRateLabels = {{
    {"lblPurRate", "Purchase Rate"},
    {"lblSalRate", "Sales Rate"},
    {"lblMrp", "M R P"},
    {"lblSRateA", "Sales Rate:-A"},
    {"lblSRateB", "Sales Rate:-B"},
    {"lblSRateC", "Sales Rate:-C"},
    {"lblSRateD", "Sales Rate:-D"},
    {"lblSRateE", "Sales Rate:-E"},
    {"lblDiscRateA", "Discount Rate A"},
    {"lblDiscRateB", "Discount Rate B"},
    {"lblDiscRateC", "Discount Rate C"},
    {"lblDiscRateD", "Discount Rate D"},
}};

}  // namespace

// Builds the controls without reading any data; the product list waits for the first showEvent.
FrmQkStk::FrmQkStk(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FrmQkStk"));
    setWindowTitle(QStringLiteral("Product Stock"));
    kit::place(this, 1500, 1500, 7515, 6645);

    dtpDate = kit::named<DateBox>(this, QStringLiteral("dtpDate"), QDate::currentDate());
    TxtPrdCode = kit::textBox(this, QStringLiteral("TxtPrdCode"));
    CboPrd = kit::combo(this, QStringLiteral("CboPrd"));
    // Editable so that a name can be typed; NoInsert keeps Enter from adding the typed text to the
    // list as if it were a product.
    CboPrd->setEditable(true);
    CboPrd->setInsertPolicy(QComboBox::NoInsert);
    dropDownOnFocus(CboPrd);
    // Neither box takes an apostrophe.
    kit::refuseApostrophe(TxtPrdCode);
    kit::refuseApostrophe(CboPrd->lineEdit());
    selectAllOnFocus(TxtPrdCode);
    CmdShow = kit::button(this, QStringLiteral("CmdShow"), QStringLiteral("&Show"));
    CmdClose = kit::button(this, QStringLiteral("CmdClose"), QStringLiteral("&Close"));
    skipLeaveChecks(CmdClose);

    auto* choose = new QGridLayout;
    choose->addWidget(kit::label(this, QString(), QStringLiteral("As On Date :")), 0, 0);
    choose->addWidget(dtpDate, 0, 1);
    // The caption names the box beside it: the name list takes a name, the
    // code box after it a code.
    choose->addWidget(kit::label(this, QString(), QStringLiteral("Product Name :")), 1, 0);
    choose->addWidget(CboPrd, 1, 1);
    choose->addWidget(TxtPrdCode, 1, 2);
    choose->setColumnStretch(1, 3);
    choose->setColumnStretch(2, 1);

    auto* figures = new QGridLayout;
    int row = 0;
    // Places a caption and its value box, two pairs to a grid row: col 0 fills grid columns 0 and
    // 1, col 1 fills 2 and 3. The row moves on after col 1, so calls must alternate 0 and 1 or
    // boxes land on top of each other.
    auto figure = [&](const char* name, const QString& caption, int col) {
        QLabel* value = kit::label(this, QString::fromLatin1(name));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        figures->addWidget(kit::label(this, QString(), caption), row, col * 2);
        figures->addWidget(value, row, col * 2 + 1);
        if (col == 1) ++row;
        return value;
    };
    LblStk = figure("LblStk", QStringLiteral("Stock"), 0);
    LblLocation = figure("LblLocation", QStringLiteral("Location"), 1);
    LblMaxLvl = figure("LblMaxLvl", QStringLiteral("Max Level"), 0);
    LblMinLvl = figure("LblMinLvl", QStringLiteral("Min Level"), 1);
    lblTaxType = figure("lblTaxType", QStringLiteral("Tax Type"), 0);
    lblTaxPercent = figure("lblTaxPercent", QStringLiteral("Tax Percent"), 1);
    // The six figures above fill rows 0 to 2, so the rates run from row 3 on the left (i = 0) to
    // row 8 on the right (i = 11).
    for (int i = 0; i < kQuickRateCount; ++i)
        rateLabels[size_t(i)] = figure(kRateLabels[size_t(i)].name,
                                       QString::fromLatin1(kRateLabels[size_t(i)].caption), i % 2);

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(CmdShow);
    commands->addWidget(CmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choose);
    layout->addLayout(figures);
    layout->addStretch();
    layout->addLayout(commands);

    // The code box is created before the name list, so without these lines Tab would reach it
    // first.
    setTabOrder(dtpDate, CboPrd);
    setTabOrder(CboPrd, TxtPrdCode);
    setTabOrder(TxtPrdCode, CmdShow);
    setTabOrder(CmdShow, CmdClose);

    CboPrd->installEventFilter(this);
    TxtPrdCode->installEventFilter(this);
    connect(CmdShow, &QPushButton::clicked, this, [this] { CmdShow_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    installScreenKeys(this);
}

FrmQkStk::~FrmQkStk() = default;

// A window can be shown more than once; loaded_ lets the list load the first time, and is set
// before loading so that a show arriving meanwhile does not start it again.
void FrmQkStk::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    if (!OpenConnection()) {
        // The close waits for the event loop, so that the window is not closed from within its own
        // showEvent.
        QTimer::singleShot(0, this, [this] { closeScreen(this); });
        return;
    }
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(frame, &QMdiSubWindow::aboutToActivate, this, [this] { refreshFigures(); });
}

// Reads the products, fills the name list and creates the reader. With no products reader_ stays
// null and the caller closes the window.
bool FrmQkStk::OpenConnection() {
    const QList<StockProduct> products = StockProducts(session_);
    if (products.isEmpty()) {
        appPrompter().message(kNoStockProductsMessage, masters::kTitleMessage);
        CmdShow->setEnabled(false);
        return false;
    }
    CboPrd->clear();
    for (const StockProduct& p : products) CboPrd->addItem(p.name);
    // Adding the first item to an empty combo box selects it; -1 undoes that, so no product looks
    // chosen while prdId_ is still 0.
    CboPrd->setCurrentIndex(-1);
    reader_ = std::make_unique<QuickStockReader>(session_);
    return true;
}

// Empties the labels and drops figuresShown_, so that refreshFigures does not bring the figures
// back. prdId_ is left to the caller.
void FrmQkStk::clearFigures() {
    figuresShown_ = false;
    for (QLabel* l : {LblStk, LblMaxLvl, LblMinLvl, LblLocation, lblTaxType, lblTaxPercent})
        l->clear();
    for (QLabel* l : rateLabels) l->clear();
}

// A blank name drops the product and its code. An unknown name returns false, on which eventFilter
// takes the focus back to the box.
bool FrmQkStk::CboPrd_Validate() {
    clearFigures();
    const QString text = CboPrd->currentText();
    if (text.trimmed().isEmpty()) {
        TxtPrdCode->clear();
        prdId_ = 0;
        return true;
    }
    const std::optional<FoundProduct> p = FindStockProductByName(session_, text);
    if (!p) {
        appPrompter().message(kStockNameNotFound, masters::kTitleMessage, MsgIcon::Information);
        return false;
    }
    prdId_ = p->prdId;
    TxtPrdCode->setText(p->code);
    return true;
}

// Differs from the name check on blank text: the product is kept, though its figures are cleared
// until the next Show.
bool FrmQkStk::TxtPrdCode_Validate() {
    clearFigures();
    const QString code = TxtPrdCode->text();
    if (code.trimmed().isEmpty()) return true;  // the product chosen stays
    const std::optional<FoundProduct> p = FindStockProductByCode(session_, code);
    if (!p) {
        appPrompter().message(kStockCodeNotFound, masters::kTitleMessage, MsgIcon::Information);
        return false;
    }
    prdId_ = p->prdId;
    // The name as the master spells it, though the list holds capitals.
    CboPrd->setEditText(p->name);
    return true;
}

bool FrmQkStk::eventFilter(QObject* watched, QEvent* event) {
    // Going over to another window is no choice of product: the box is
    // checked when the focus moves on inside this window, but not for Close.
    if (event->type() == QEvent::FocusOut &&
        leftForAnotherControl(static_cast<QWidget*>(watched),
                              static_cast<QFocusEvent*>(event)->reason())) {
        const bool ok = watched == CboPrd       ? CboPrd_Validate()
                        : watched == TxtPrdCode ? TxtPrdCode_Validate()
                                                : true;
        // The focus is still on its way to the other control here, so taking it back has to wait
        // until that move is done.
        if (!ok) takeFocusBackLater(static_cast<QWidget*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

// Goes by prdId_ and not by the text in the boxes, which the leave checks have already turned into
// an id.
void FrmQkStk::CmdShow_Click() {
    if (prdId_ <= 0) {
        appPrompter().message(kSelectStockProductMessage, masters::kTitleMessage);
        focusDroppingList(CboPrd);
        return;
    }
    showFigures();
    TxtPrdCode->setFocus();
}

void FrmQkStk::refreshFigures() {
    if (figuresShown_ && prdId_ > 0) showFigures();
}

// Reports a failed read first and then fills the labels all the same, with whatever figures the
// reader handed back.
void FrmQkStk::showFigures() {
    if (!reader_) return;
    WriteResult st;
    const QuickStock q = reader_->read(prdId_, dtpDate->date(), st);
    st.show(appPrompter());
    if (q.productFound) {
        LblMaxLvl->setText(q.maxLevel);
        LblMinLvl->setText(q.minLevel);
        LblLocation->setText(q.location);
        // An empty tax type that is not null does blank the label; null alone is passed over.
        if (!q.taxType.isNull()) lblTaxType->setText(q.taxType);
        lblTaxPercent->setText(q.taxPercent);
        for (int i = 0; i < kQuickRateCount; ++i)
            rateLabels[size_t(i)]->setText(q.rates[size_t(i)]);
    } else {
        // Reached when the product row was not read, as may happen on a refresh; the earlier
        // figures must not stand beside the new stock.
        for (QLabel* l : {LblMaxLvl, LblMinLvl, LblLocation, lblTaxType, lblTaxPercent}) l->clear();
        for (QLabel* l : rateLabels) l->clear();
    }
    LblStk->setText(q.stock);
    figuresShown_ = true;
}

}  // namespace hal

#include "moc_quick_stock_screen.cpp"
