/*
 * Builds a modal list of the caller's rows and answers with the id of the row picked, or 0. The
 * constructor turns a layout into the list, its columns and its buttons, and stores each row's id
 * in the item itself. Clicks and walking keys then keep a provisional choice beside the highlight,
 * and the layout decides which of the two counts. Ok or an activated row writes the answer before
 * the dialog closes, so the static functions can read it once the modal loop ends.
 */
#include "platform/doc_search_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"

namespace hal {

namespace {

// A row that sorts one column by the text of another (a date by its
// "yyyy/MM/dd" twin).
class SortedItem : public QTreeWidgetItem {
  public:
    SortedItem(QTreeWidget* tree, const QStringList& cells, int sorted, int key)
        : QTreeWidgetItem(tree, cells), sorted_(sorted), key_(key) {}
    // Compares as plain text, so a number column puts "DC  10" before "DC  2". With sorted 1 and
    // key 4, a sort on column 1 compares column 4, where "2024/02/01" comes before "2024/11/01"
    // whatever the shown date looks like.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const int by = column == sorted_ ? key_ : column;
        return text(by) < other.text(by);
    }

  private:
    int sorted_, key_;
};

}  // namespace

SearchPickLayout documentSearchLayout() {
    SearchPickLayout l;
    l.objectName = QStringLiteral("frmSearchDoc");
    l.caption = QStringLiteral("Search for Document");
    l.titles = {QStringLiteral("Doc No"), QStringLiteral("Doc Date"), QStringLiteral("Party name"),
                QStringLiteral("Doc Id"), QStringLiteral("DateAsc")};
    // Matched by position with the titles and with each row's cells, so all three change together.
    // The two zeros hide the id and the sort key, which still has to be filled for the dates to
    // sort.
    l.widthsTwips = {1200, 1500, 4000, 0, 0};
    l.sortedColumn = 1;
    l.sortKeyColumn = 4;
    l.emptyMessage = QStringLiteral("There is no Document.");
    l.emptyTitle = QStringLiteral("Search for Document");
    l.widthTwips = 7830;
    l.heightTwips = 6060;
    l.leftTwips = 3500;
    l.topTwips = 1500;
    l.answerChosenRow = true;
    // The documents show in prefix and number order, as read, until a
    // title is clicked: "DC  2" before "DC  10".
    l.sortedAtStart = false;
    return l;
}

frmSearchDoc::frmSearchDoc(const QList<SearchPickRow>& rows, QWidget* parent)
    : frmSearchDoc(documentSearchLayout(), rows, parent) {}

frmSearchDoc::frmSearchDoc(const SearchPickLayout& shape, const QList<SearchPickRow>& rows,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(shape.objectName.isEmpty() ? QStringLiteral("frmSearchDoc") : shape.objectName);
    setWindowTitle(shape.caption);
    auto* layout = new QVBoxLayout(this);
    lvwDoc = new QTreeWidget(this);
    lvwDoc->setObjectName(QStringLiteral("lvwDoc"));
    lvwDoc->setRootIsDecorated(false);
    if (shape.gridLines) kit::drawGridLines(lvwDoc);
    layout->addWidget(lvwDoc);
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // With answerChosenRow the highlight is ignored: if row 2 was clicked and a typed letter then
    // moved the highlight to row 7, the answer is row 2.
    auto take = [this] {
        QTreeWidgetItem* item = lvwDoc->currentItem();
        lngSrchId = answerChosenRow_ ? chosen_
                    : item           ? item->data(0, Qt::UserRole).toLongLong()
                                     : 0;
        accept();
    };
    connect(cmdOk, &QPushButton::clicked, this, take);
    // Enter or a double click answers the row it stands on; where Enter
    // answers as Ok does, the row is what Ok would take (a double click chose
    // its row by its first click), not one a typed letter highlighted.
    const bool asOk = shape.enterAnswers;
    // The layout is only a reference to the caller's object, so the flag is copied for use after
    // the constructor returns.
    connect(lvwDoc, &QTreeWidget::itemActivated, this, [this, take, asOk](QTreeWidgetItem* item) {
        if (item && !asOk) chosen_ = item->data(0, Qt::UserRole).toLongLong();
        take();
    });
    connect(lvwDoc, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item) chosen_ = item->data(0, Qt::UserRole).toLongLong();
    });
    lvwDoc->installEventFilter(this);
    if (shape.enterAnswers) keepEnterKey(lvwDoc);
    // Esc answers 0 as well without passing here, since no other value is written unless a row is
    // taken.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        lngSrchId = 0;
        reject();
    });
    resize(520, 360);
    // Only the width is tested, so a layout that gives one must give the height too; likewise the
    // left edge decides for the top.
    if (shape.widthTwips > 0) resize(kit::twips(shape.widthTwips), kit::twips(shape.heightTwips));
    if (shape.leftTwips >= 0) move(kit::twipsPoint(shape.leftTwips, shape.topTwips));
    // The labels also set up the columns, which have to exist before they are sized or hidden
    // below.
    lvwDoc->setHeaderLabels(shape.titles);
    lvwDoc->setAllColumnsShowFocus(true);
    QTreeWidgetItem* first = nullptr;
    for (const SearchPickRow& r : rows) {
        auto* item = new SortedItem(lvwDoc, r.cells, shape.sortedColumn, shape.sortKeyColumn);
        // The id travels with its item when the list is sorted, so no row number is ever used to
        // find it.
        item->setData(0, Qt::UserRole, r.id);
        if (!first) first = item;
    }
    lvwDoc->header()->setSectionResizeMode(QHeaderView::Interactive);
    // A column with no entry in the widths stays visible at its default width.
    for (int c = 0; c < shape.widthsTwips.size(); ++c) {
        if (shape.widthsTwips[c] == 0)
            lvwDoc->setColumnHidden(c, true);
        else
            lvwDoc->setColumnWidth(c, kit::twips(shape.widthsTwips[c]));
    }
    // A click on a column title sorts by it, always ascending: a second
    // click on the same title does not turn the list round.
    lvwDoc->header()->setSectionsClickable(true);
    lvwDoc->header()->setSortIndicatorShown(true);
    lvwDoc->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // The tree's own sorting stays off, as it would reverse the order on a second click.
    connect(lvwDoc->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvwDoc->sortItems(column, Qt::AscendingOrder); });
    if (shape.sortedAtStart) lvwDoc->sortItems(0, Qt::AscendingOrder);
    // Set after the sort and by item: rows given as B, A show as A, B with B highlighted.
    if (first) lvwDoc->setCurrentItem(first);
    answerChosenRow_ = shape.answerChosenRow;
    enterMovesOn_ = shape.enterMovesOn;
    // Ok pressed before any click or key answers the caller's first row.
    chosen_ = first ? first->data(0, Qt::UserRole).toLongLong() : 0;
    // Nothing to pick: only Cancel is left.
    lvwDoc->setEnabled(first != nullptr);
    cmdOk->setEnabled(first != nullptr);
    if (!first) cmdCancel->setDefault(true);
}

bool frmSearchDoc::eventFilter(QObject* watched, QEvent* event) {
    if (enterMovesOn_ && watched == lvwDoc && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is swallowed here, so it neither activates the row nor presses the default
            // button.
            focusNextChild();
            return true;
        }
    }
    // Read on release because the list moves its highlight on the press; at the press the old row
    // would still be current.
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
    // An empty list still opens after the message, and without one it opens at once.
    if (rows.isEmpty() && !layout.emptyMessage.isEmpty())
        prompter.message(layout.emptyMessage, layout.emptyTitle, MsgIcon::Information);
    frmSearchDoc dialog(layout, rows, parent);
    dialog.exec();
    // Since 0 also means cancelled, a row whose id is 0 could not be told from no choice.
    return dialog.lngSrchId;
}

long long frmSearchDoc::pick(const QList<SearchPickRow>& rows, Prompter& prompter,
                             QWidget* parent) {
    return pick(documentSearchLayout(), rows, prompter, parent);
}

}  // namespace hal

#include "moc_doc_search_screen.cpp"
