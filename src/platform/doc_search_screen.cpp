#include "platform/doc_search_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/prompter.h"

namespace hal {

frmSearchDoc::frmSearchDoc(const QList<SearchPickRow>& rows, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchDoc"));
    setWindowTitle(QStringLiteral("Search for Document"));
    auto* layout = new QVBoxLayout(this);
    lvwDoc = new QTreeWidget(this);
    lvwDoc->setObjectName(QStringLiteral("lvwDoc"));
    lvwDoc->setRootIsDecorated(false);
    lvwDoc->setHeaderLabels({QStringLiteral("Number"), QStringLiteral("Date"),
                             QStringLiteral("Party")});
    for (const SearchPickRow& r : rows) {
        auto* item = new QTreeWidgetItem(lvwDoc, r.cells);
        item->setData(0, Qt::UserRole, r.id);
    }
    if (lvwDoc->topLevelItemCount() > 0) lvwDoc->setCurrentItem(lvwDoc->topLevelItem(0));
    lvwDoc->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(lvwDoc);
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    auto take = [this] {
        QTreeWidgetItem* item = lvwDoc->currentItem();
        lngSrchId = item ? item->data(0, Qt::UserRole).toLongLong() : 0;
        accept();
    };
    connect(cmdOk, &QPushButton::clicked, this, take);
    connect(lvwDoc, &QTreeWidget::itemActivated, this, take);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        lngSrchId = 0;
        reject();
    });
    resize(520, 360);
}

long long frmSearchDoc::pick(const QList<SearchPickRow>& rows, Prompter& prompter,
                             QWidget* parent) {
    if (rows.isEmpty()) {
        prompter.message(QStringLiteral("There is no Document."), kAppTitle,
                         MsgIcon::Information);
        return 0;
    }
    frmSearchDoc dialog(rows, parent);
    dialog.exec();
    return dialog.lngSrchId;
}

}  // namespace hal
