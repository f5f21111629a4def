/*
 * Shows the purchase bill lines in a modal list and hands the chosen line's ids and rates to the
 * sales invoice. The first show event fills the list, a move or click copies the current row into
 * current_, and Ok copies current_ to answer_, which choose() reads once exec() returns. After
 * filling, the ids and rates live only in the cell texts, so the Column enum has to agree with
 * PurchaseBillLine::columns().
 */
#include "purchase/purchase_bill_picker_screen.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "purchase/purchase_bill_picker.h"

namespace hal {

using namespace purchase;

namespace {

// Columns of the list that hold the answer.
enum Column { kSpId = 2, kPrdId = 7, kExPerUnit = 8, kExRate = 9, kECess = 10, kHECess = 11 };

class SelPurBillPicker : public sales::PurchaseBillPicker {
  public:
    // answer() refers to a member of the dialog; returning by value copies it before the local
    // dialog is destroyed.
    std::optional<sales::PurchaseBillChoice> choose(Session& session, QWidget* parent) override {
        frmSelPurBill picker(session, parent);
        picker.exec();
        return picker.answer();
    }
};

}  // namespace

frmSelPurBill::frmSelPurBill(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmSelPurBill"));
    setWindowTitle(QStringLiteral("Select Purchase Bill"));
    move(kit::twipsPoint(3500, 1500));
    setStartingSize(this, 8100, 5940);
    lvwDoc = kit::list(
        this, QStringLiteral("lvwDoc"),
        {QStringLiteral("Doc No"), QStringLiteral("Doc Date"), QStringLiteral("Doc Id"),
         QStringLiteral("Party"), QStringLiteral("Bill No"), QStringLiteral("Bill Date"),
         QStringLiteral("Product Name"), QStringLiteral("PrdId"), QStringLiteral("ExPerUnit"),
         QStringLiteral("ExRate"), QStringLiteral("EcessRate"), QStringLiteral("HEcessRate")});
    // A width of 0 hides the column, but its text stays in the row, where takeSelected() reads the
    // ids and rates from it.
    const int widths[] = {800, 1200, 0, 2500, 1200, 1200, 2500, 0, 0, 0, 0, 0};
    for (int c = 0; c < 12; ++c) {
        if (widths[c] == 0)
            lvwDoc->setColumnHidden(c, true);
        else
            lvwDoc->setColumnWidth(c, kit::twips(widths[c]));
    }
    lvwDoc->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwDoc->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwDoc->setAllColumnsShowFocus(true);
    lvwDoc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwDoc->setSortingEnabled(false);
    cmdOk = kit::button(this, QStringLiteral("cmdDoc(0)"), QStringLiteral("&Ok"));
    cmdCancel = kit::button(this, QStringLiteral("cmdDoc(1)"), QStringLiteral("&Cancel"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the list would
    // then press one of them.
    for (QPushButton* b : {cmdOk, cmdCancel}) b->setAutoDefault(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lvwDoc, 0, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->addWidget(cmdOk, 1, 1);
    grid->addWidget(cmdCancel, 1, 2);

    // A click or a move in the list makes the line the current choice.
    connect(lvwDoc, &QTreeWidget::itemClicked, this, [this] { takeSelected(); });
    connect(lvwDoc, &QTreeWidget::currentItemChanged, this, [this] { takeSelected(); });
    // A column's title sorts by its text.
    connect(lvwDoc->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvwDoc->sortItems(column, Qt::AscendingOrder); });
    // Switching sorting off above also made the titles unclickable; without this line
    // sectionClicked would not be emitted.
    lvwDoc->header()->setSectionsClickable(true);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        answer_ = current_;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        answer_ = sales::PurchaseBillChoice{};
        reject();
    });
}

void frmSelPurBill::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event comes again when the window is shown anew or restored, so the flag keeps the
    // rows from being added twice.
    if (filled_) return;
    filled_ = true;
    fill();
}

void frmSelPurBill::fill() {
    Prompter& prompter = appPrompter();
    WriteResult st;
    const QList<PurchaseBillLine> lines = PurchaseBillLines(session_, st);
    // Shown before the empty test, because notes about unreadable names can come with a list that
    // is otherwise filled.
    st.show(prompter);
    if (lines.isEmpty()) {
        prompter.message(kNoDocumentMessage, QStringLiteral("Search for Document"),
                         MsgIcon::Information);
        lvwDoc->setEnabled(false);
        cmdOk->setEnabled(false);
        return;
    }
    {
        // The list's signals are held back while rows go in, so takeSelected() does not run on the
        // way. The call after this block takes the first row, which lets Ok answer without a
        // click.
        const QSignalBlocker block(lvwDoc);
        for (const PurchaseBillLine& l : lines) new QTreeWidgetItem(lvwDoc, l.columns());
        lvwDoc->setCurrentItem(lvwDoc->topLevelItem(0));
    }
    takeSelected();
}

void frmSelPurBill::takeSelected() {
    const QTreeWidgetItem* item = lvwDoc->currentItem();
    // With no current item the earlier choice stays in current_.
    if (!item) return;
    current_.purBillId = item->text(kSpId).toLongLong();
    current_.purPrdId = item->text(kPrdId).toLongLong();
    current_.exPerUnit = item->text(kExPerUnit).toDouble();
    current_.exRate = item->text(kExRate).toDouble();
    current_.eCessRate = item->text(kECess).toDouble();
    current_.heCessRate = item->text(kHECess).toDouble();
}

void registerPurchaseBillPicker() {
    // The static object lives until the program ends, so the pointer handed over stays valid, and
    // a second call registers the same object.
    static SelPurBillPicker picker;
    sales::setPurchaseBillPicker(&picker);
}

}  // namespace hal

#include "moc_purchase_bill_picker_screen.cpp"
