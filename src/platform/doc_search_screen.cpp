#include "platform/doc_search_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/control_kit.h"
#include "platform/prompter.h"

namespace hal {

namespace {

// A row that sorts one column by the text of another (a date by its
// "yyyy/MM/dd" twin).
class SortedItem : public QTreeWidgetItem {
  public:
    SortedItem(QTreeWidget* tree, const QStringList& cells, int sorted, int key)
        : QTreeWidgetItem(tree, cells), sorted_(sorted), key_(key) {}
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const int by = column == sorted_ ? key_ : column;
        return text(by) < other.text(by);
    }

  private:
    int sorted_, key_;
};

}  // namespace

frmSearchDoc::frmSearchDoc(const QList<SearchPickRow>& rows, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchDoc"));
    setWindowTitle(QStringLiteral("Search for Document"));
    auto* layout = new QVBoxLayout(this);
    lvwDoc = new QTreeWidget(this);
    lvwDoc->setObjectName(QStringLiteral("lvwDoc"));
    lvwDoc->setRootIsDecorated(false);
    lvwDoc->setHeaderLabels(
        {QStringLiteral("Number"), QStringLiteral("Date"), QStringLiteral("Party")});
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
        lngSrchId = answerChosenRow_ ? chosen_
                    : item           ? item->data(0, Qt::UserRole).toLongLong()
                                     : 0;
        accept();
    };
    connect(cmdOk, &QPushButton::clicked, this, take);
    connect(lvwDoc, &QTreeWidget::itemActivated, this, [this, take](QTreeWidgetItem* item) {
        if (item) chosen_ = item->data(0, Qt::UserRole).toLongLong();
        take();
    });
    connect(lvwDoc, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item) chosen_ = item->data(0, Qt::UserRole).toLongLong();
    });
    lvwDoc->installEventFilter(this);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        lngSrchId = 0;
        reject();
    });
    resize(520, 360);
}

frmSearchDoc::frmSearchDoc(const SearchPickLayout& shape, const QList<SearchPickRow>& rows,
                           QWidget* parent)
    : frmSearchDoc(QList<SearchPickRow>{}, parent) {
    if (!shape.objectName.isEmpty()) setObjectName(shape.objectName);
    setWindowTitle(shape.caption);
    lvwDoc->setHeaderLabels(shape.titles);
    lvwDoc->setAllColumnsShowFocus(true);
    QTreeWidgetItem* first = nullptr;
    for (const SearchPickRow& r : rows) {
        auto* item = new SortedItem(lvwDoc, r.cells, shape.sortedColumn, shape.sortKeyColumn);
        item->setData(0, Qt::UserRole, r.id);
        if (!first) first = item;
    }
    lvwDoc->header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int c = 0; c < shape.widthsTwips.size(); ++c) {
        if (shape.widthsTwips[c] == 0)
            lvwDoc->setColumnHidden(c, true);
        else
            lvwDoc->setColumnWidth(c, kit::twips(shape.widthsTwips[c]));
    }
    lvwDoc->setSortingEnabled(true);
    lvwDoc->sortByColumn(0, Qt::AscendingOrder);
    if (first) lvwDoc->setCurrentItem(first);
    answerChosenRow_ = shape.answerChosenRow;
    chosen_ = first ? first->data(0, Qt::UserRole).toLongLong() : 0;
}

bool frmSearchDoc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwDoc && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool walks = key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
                           key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Up ||
                           key == Qt::Key_Right || key == Qt::Key_Down;
        if (walks && lvwDoc->currentItem())
            chosen_ = lvwDoc->currentItem()->data(0, Qt::UserRole).toLongLong();
    }
    return QDialog::eventFilter(watched, event);
}

long long frmSearchDoc::pick(const SearchPickLayout& layout, const QList<SearchPickRow>& rows,
                             Prompter& prompter, QWidget* parent) {
    if (rows.isEmpty()) {
        if (!layout.emptyMessage.isEmpty())
            prompter.message(layout.emptyMessage, layout.emptyTitle, MsgIcon::Information);
        return 0;
    }
    frmSearchDoc dialog(layout, rows, parent);
    dialog.exec();
    return dialog.lngSrchId;
}

long long frmSearchDoc::pick(const QList<SearchPickRow>& rows, Prompter& prompter,
                             QWidget* parent) {
    if (rows.isEmpty()) {
        prompter.message(QStringLiteral("There is no Document."), kAppTitle, MsgIcon::Information);
        return 0;
    }
    frmSearchDoc dialog(rows, parent);
    dialog.exec();
    return dialog.lngSrchId;
}

}  // namespace hal
