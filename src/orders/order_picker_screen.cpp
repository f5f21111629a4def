#include "orders/order_picker_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal::orders {

OrderPickerDialog::OrderPickerDialog(Session& session, OrderPicker picker, int docId,
                                     Prompter& prompter, QWidget* parent)
    : QDialog(parent) {
    const PickerDesign& d = pickerDesign(picker);
    setObjectName(d.formName);
    setWindowTitle(d.caption);
    setModal(true);
    kit::place(this, d.left, d.top, d.width, d.height);
    auto* layout = new QVBoxLayout(this);
    lvwDoc = kit::list(this, QStringLiteral("lvwDoc"), d.headings);
    const int shown = int(d.widths.size());
    for (int c = 0; c < shown; ++c) lvwDoc->setColumnWidth(c, kit::twips(d.widths[c]));
    idColumn_ = shown;
    const int dateAsc = shown + 1;
    lvwDoc->setColumnHidden(idColumn_, true);
    lvwDoc->setColumnHidden(dateAsc, true);
    layout->addWidget(lvwDoc);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = kit::addButton(this, buttons, QStringLiteral("cmdDoc(0)"), QStringLiteral("&Ok"));
    cmdCancel =
        kit::addButton(this, buttons, QStringLiteral("cmdDoc(1)"), QStringLiteral("&Cancel"));
    layout->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, [this] {
        lngSrchId = answer_;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        lngSrchId = 0;
        reject();
    });
    connect(lvwDoc, &QTreeWidget::itemClicked, this, &OrderPickerDialog::choose);
    connect(lvwDoc, &QTreeWidget::currentItemChanged, this, &OrderPickerDialog::choose);
    connect(lvwDoc, &QTreeWidget::itemActivated, cmdOk, &QPushButton::click);
    lvwDoc->header()->setSectionsClickable(true);
    connect(lvwDoc->header(), &QHeaderView::sectionClicked, this, [this, dateAsc](int column) {
        lvwDoc->sortItems(column == 1 ? dateAsc : column, Qt::AscendingOrder);
    });

    WriteResult read;
    const QList<PickerRow> rows = pickerRows(session, picker, docId, read);
    read.show(prompter);
    if (rows.isEmpty()) {
        prompter.message(d.emptyText, d.emptyTitle, MsgIcon::Information);
        lvwDoc->setEnabled(false);
        cmdOk->setEnabled(false);
        return;
    }
    {
        const QSignalBlocker quiet(lvwDoc);
        for (const PickerRow& r : rows) {
            auto* item = new QTreeWidgetItem(lvwDoc);
            int c = 0;
            item->setText(c++, r.number);
            item->setText(c++, r.date.toString(QStringLiteral("dd/MMM/yyyy")));
            if (d.party) item->setText(c++, r.party);
            item->setText(c++, QString::number(r.id));
            item->setText(c, r.date.toString(QStringLiteral("yyyy/MM/dd")));
        }
        lvwDoc->setCurrentItem(lvwDoc->topLevelItem(0));
    }
    answer_ = rows.first().id;
}

void OrderPickerDialog::choose() {
    if (QTreeWidgetItem* item = lvwDoc->currentItem()) answer_ = item->text(idColumn_).toLongLong();
}

long long OrderPickerDialog::pick(Session& session, OrderPicker picker, int docId,
                                  Prompter& prompter, QWidget* parent) {
    OrderPickerDialog dialog(session, picker, docId, prompter, parent);
    dialog.exec();
    return dialog.lngSrchId;
}

}  // namespace hal::orders

#include "moc_order_picker_screen.cpp"
