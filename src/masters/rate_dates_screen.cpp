/*
 * Lets the user choose one of a product's rate or tax dates. PopListView fills the list, answer_
 * follows the current row, and Ok copies it to picked_, which is what the caller gets; Cancel
 * copies nothing. The caller fills the list for a product before showing the window.
 */
#include "masters/rate_dates_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

// As text, 01/02/2024 sorts before 15/01/2024; 20240115 and 20240201 sort in calendar order.
constexpr int kDayColumn = 1;  // the hidden "yyyyMMdd" column the list sorts by

}  // namespace

RateDatePicker::RateDatePicker(Session& session, DatedEntries kind, QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind) {
    const bool rates = kind == DatedEntries::Rates;
    setObjectName(rates ? QStringLiteral("frmSearchRate") : QStringLiteral("frmSearchTax"));
    setWindowTitle(rates ? QStringLiteral("Search Rate") : QStringLiteral("Search Tax"));
    setStartingSize(this, 4005, 6060);
    move(kit::twipsPoint(3500, 1500));
    lvwDoc = kit::list(this, QStringLiteral("lvwDoc"),
                       {rates ? QStringLiteral("Rate Date") : QStringLiteral("Tax Date"),
                        QStringLiteral("AscDate")});
    lvwDoc->setColumnWidth(0, kit::twips(3000));
    kit::drawGridLines(lvwDoc);
    lvwDoc->setColumnHidden(kDayColumn, true);
    lvwDoc->header()->setSectionsClickable(true);
    cmdOk = kit::button(this, QStringLiteral("cmdDoc0"), QStringLiteral("&Ok"));
    cmdCancel = kit::button(this, QStringLiteral("cmdDoc1"), QStringLiteral("&Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwDoc, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(lvwDoc, &QTreeWidget::currentItemChanged, this, [this] { takeSelected(); });
    // A click on the header sorts by the hidden day again, so the shown text never decides the
    // order.
    connect(lvwDoc->header(), &QHeaderView::sectionClicked, this,
            [this] { lvwDoc->sortItems(kDayColumn, Qt::AscendingOrder); });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        picked_ = answer_;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Can be called again for another product: the old rows and answer_ go first, and the list and Ok
// are switched on or off to suit the new dates.
void RateDatePicker::PopListView(long long lngPrdId) {
    lvwDoc->clear();
    answer_ = QDate();
    const QList<QDate> dates = EntryDates(session_, kind_, lngPrdId);
    if (dates.isEmpty()) {
        appPrompter().message(kind_ == DatedEntries::Rates
                                  ? QStringLiteral("There is no Rate Entries for this Product.")
                                  : QStringLiteral("There is no Tax Entries for this Product."),
                              QStringLiteral("Search for Voucher"), MsgIcon::Information);
        lvwDoc->setEnabled(false);
        cmdOk->setEnabled(false);
        return;
    }
    lvwDoc->setEnabled(true);
    cmdOk->setEnabled(true);
    for (const QDate& d : dates)
        new QTreeWidgetItem(lvwDoc, {d.toString(QStringLiteral("dd/MM/yyyy")),
                                     d.toString(QStringLiteral("yyyyMMdd"))});
    lvwDoc->sortItems(kDayColumn, Qt::AscendingOrder);
    // The earliest date stands chosen and shows so before the clerk moves.
    lvwDoc->setCurrentItem(lvwDoc->topLevelItem(0));
    // Names the same day as the top row as long as EntryDates returns the earliest date first.
    answer_ = dates.first();
}

// Reads the day back from the hidden column. With no current row answer_ stays as it is.
void RateDatePicker::takeSelected() {
    if (QTreeWidgetItem* item = lvwDoc->currentItem())
        answer_ = QDate::fromString(item->text(kDayColumn), QStringLiteral("yyyyMMdd"));
}

}  // namespace hal

#include "moc_rate_dates_screen.cpp"
