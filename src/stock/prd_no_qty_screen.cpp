/*
 * Shows a product's excise purchase entries and lets the user take one onto the current line of
 * the asking document. The caller sets the balance first, then showPrdNoQty fills the list and
 * entries_, which run in the same order so that a row's index finds its entry. Ok reads the
 * balance back from its label, checks the choice and writes the line through lines_; Cancel clears
 * the line's cess instead. Both touch the line only when the asking kind is the excise sales
 * invoice.
 */
#include "stock/prd_no_qty_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {
namespace {

// The request kind of the excise-trading sales invoice.
constexpr int kExciseSalesInvoice = 2;

// The list's columns; the last four carry the entry's keys, unseen.
enum Column { EntryNo, PageNo, Supplier, PurchasedQty, PrdEntId, PurId, DetId, ECRate };

}  // namespace

// The session, the line grid and the prompter are held by reference and must outlive the dialog.
// The list stays empty until showPrdNoQty is called.
frmPrdNoQty::frmPrdNoQty(Session& session, int docId, ExciseEntryLines& lines, Prompter& prompter,
                         QWidget* parent)
    : QDialog(parent), session_(session), docId_(docId), lines_(lines), prompter_(prompter) {
    setObjectName(QStringLiteral("frmPrdNoQty"));
    setWindowTitle(QStringLiteral("Quantity of Selected Product"));
    setModal(true);
    kit::place(this, 1500, 1500, 8565, 5115);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QGridLayout;
    heading->addWidget(
        kit::label(this, QStringLiteral("Label1"), QStringLiteral("Product Name:  ")), 0, 0);
    lblPrdName_ = kit::label(this, QStringLiteral("lblPrdName"));
    heading->addWidget(lblPrdName_, 0, 1);
    heading->addWidget(kit::label(this, QStringLiteral("Label2"), QStringLiteral("Bal Stock")), 1,
                       0);
    lblStock_ = kit::label(this, QStringLiteral("lblStock"));
    heading->addWidget(lblStock_, 1, 1);
    heading->setColumnStretch(1, 1);
    layout->addLayout(heading);

    lvwClrQty_ = kit::list(
        this, QStringLiteral("lvwClrQty"),
        {QStringLiteral("Entry No"), QStringLiteral("Page No"), QStringLiteral("Supplier Name"),
         QStringLiteral("Excise Purchase Qty"), QStringLiteral("PrdEntId"), QStringLiteral("PurId"),
         QStringLiteral("DetId"), QStringLiteral("ECRate")});
    const int widths[] = {1200, 1200, 3700, 1700};
    // Widths are given for the four visible columns; the key columns after them are hidden below.
    for (int c = 0; c < 4; ++c) lvwClrQty_->setColumnWidth(c, kit::twips(widths[c]));
    for (int c = PrdEntId; c <= ECRate; ++c) lvwClrQty_->setColumnHidden(c, true);
    layout->addWidget(lvwClrQty_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk_ = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdCancel_ = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    connect(cmdOk_, &QPushButton::clicked, this, &frmPrdNoQty::cmdOk_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmPrdNoQty::cmdCancel_Click);
}

void frmPrdNoQty::setBalance(double balance) {
    lblStock_->setText(FormatAmount(balance, 2));
}

void frmPrdNoQty::showPrdNoQty(long long prdId, const QDate&, long long) {
    lblPrdName_->setText(GetSqlText(prompter_, session_.cnMst,
                                    QStringLiteral("SELECT PrdName FROM PrdMst WHERE PrdId = ?"),
                                    {prdId}));
    // Removes the rows of an earlier product but keeps the column headings.
    lvwClrQty_->clear();
    WriteResult read;
    entries_ = excisePurchaseEntries(session_.cnDat, session_.cnMst, prdId, read);
    // A failed read is reported and the dialog carries on with whatever entries came back; with
    // none, the list and Ok are disabled just below.
    if (!read.error.description.isEmpty())
        prompter_.message(read.error.description, kTitleInformation, MsgIcon::Information);
    const bool any = !entries_.isEmpty();
    lvwClrQty_->setEnabled(any);
    cmdOk_->setEnabled(any);
    // Rows are appended in the order of entries_, and cmdOk_Click relies on it. Sorting the list
    // would make a row point at another entry.
    for (const ExciseEntry& e : entries_) {
        auto* row = new QTreeWidgetItem(lvwClrQty_);
        row->setText(EntryNo, e.entryNo);
        row->setText(PageNo, e.pageNo);
        row->setText(Supplier, e.supplier);
        row->setText(PurchasedQty, e.purchasedQty);
        row->setText(PrdEntId, QString::number(e.prdEntId));
        row->setText(PurId, QString::number(e.purchaseId));
        row->setText(DetId, QString::number(e.purchaseLineId));
        // Fifteen significant digits, because the default of six would shorten a longer rate.
        row->setText(ECRate, QString::number(e.ecessRate, 'g', 15));
    }
    // The first entry is made current, so Ok works without a click in the list.
    if (any) lvwClrQty_->setCurrentItem(lvwClrQty_->topLevelItem(0));
}

void frmPrdNoQty::cmdOk_Click() {
    // With no current item the index is -1, and the check below leaves the dialog open without a
    // message.
    const int chosen = lvwClrQty_->indexOfTopLevelItem(lvwClrQty_->currentItem());
    if (chosen < 0 || chosen >= entries_.size()) return;
    const ExciseEntry& entry = entries_.at(chosen);
    // An unset balance reads as 0.
    const double balance = lblStock_->text().toDouble();
    // The checks run for every asking kind, before anything is written; a refusal returns early so
    // that the user can pick another entry.
    if (const auto refusal = exciseEntryRefusal(lines_, entry.entryNo, balance)) {
        prompter_.message(*refusal, kTitleValidation, MsgIcon::Information);
        return;
    }
    // For other kinds Ok merely closes the dialog as accepted and leaves the line as it was.
    if (docId_ == kExciseSalesInvoice) {
        WriteResult read;
        takeExciseEntry(lines_, entry, balance, session_.cnDat, read);
        if (!read.error.description.isEmpty())
            prompter_.message(read.error.description, kTitleInformation, MsgIcon::Information);
    }
    accept();
}

void frmPrdNoQty::cmdCancel_Click() {
    // The cess is cleared before the dialog closes, so the caller finds the line already changed
    // when it gets the rejected result.
    if (docId_ == kExciseSalesInvoice) dropExciseCess(lines_);
    reject();
}

}  // namespace hal

#include "moc_prd_no_qty_screen.cpp"
