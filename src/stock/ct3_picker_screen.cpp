/*
 * Shows a product's CT-3 rows in a modal list and returns the one the user takes. The constructor
 * reads the rows once and adds the tree items in the same order, because take uses an item's index
 * as the row index in choice_. Clicks and navigation keys end in take. Enter and Esc reach
 * keyPressEvent through the event filter; it sets answer_ before closing the dialog, and pickCt3
 * reads that answer once exec has returned.
 */
#include "stock/ct3_picker_screen.h"

#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"

namespace hal {

FrmSelCT3::FrmSelCT3(Session& session, long long prdId, QWidget* parent)
    : QDialog(parent), lngSrchPrdId(prdId), choice_(shownRead(appPrompter(), [&](WriteResult& st) {
          return excise::ct3PickRows(session, prdId, st);
      })) {
    setObjectName(QStringLiteral("FrmSelCT3"));
    setWindowTitle(QStringLiteral("CT3 NO Selection"));
    setModal(true);
    lvwRNSel =
        kit::list(this, QStringLiteral("lvwRNSel"),
                  {QStringLiteral("Sr.No"), QStringLiteral("CT3"), QStringLiteral("CT3Stock"),
                   QStringLiteral("PrdentID"), QStringLiteral("PrdID")});
    lvwRNSel->setRootIsDecorated(false);
    lvwRNSel->setAllColumnsShowFocus(true);
    // Widths are in twips and 0 hides the column: only CT3 and CT3Stock show, while the serial
    // number and both ids stay in the items.
    const int widths[] = {0, 1100, 1100, 0, 0};
    for (int c = 0; c < 5; ++c) {
        lvwRNSel->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0) lvwRNSel->setColumnWidth(c, kit::twips(widths[c]));
    }
    int srNo = 0;
    for (const excise::Ct3PickRow& r : choice_.rows())
        new QTreeWidgetItem(lvwRNSel, {QString::number(++srNo), r.ct3, r.stock,
                                       QString::number(r.prdEntId), QString::number(r.prdId)});
    // A highlighted row is not taken until it is clicked or reached by a key.
    if (lvwRNSel->topLevelItemCount() > 0) lvwRNSel->setCurrentItem(lvwRNSel->topLevelItem(0));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwRNSel);
    kit::place(this, 2000, 2000, 3210, 5730);
    resize(kit::twipsSize(3210, 5730));
    lvwRNSel->installEventFilter(this);
    connect(lvwRNSel, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { take(lvwRNSel->indexOfTopLevelItem(item)); });
}

void FrmSelCT3::take(int row) {
    choice_.take(row);
    // These are the bounds Ct3Choice::take applies, so the public fields change only together with
    // the taken row; -1, the index of no item, changes neither.
    if (row < 0 || row >= choice_.rows().size()) return;
    const excise::Ct3PickRow& r = choice_.rows()[row];
    strSrchCT3Stock = r.stock;
    lngSrchPrdId = r.prdId;
}

bool FrmSelCT3::eventFilter(QObject* watched, QEvent* event) {
    // The list moves its current item on the key press, so by the release currentItem is the row
    // the key reached.
    if (watched == lvwRNSel && event->type() == QEvent::KeyRelease) {
        // Page Up, Page Down, End, Home and the arrows take the row they reach.
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_End:
            case Qt::Key_Home:
            case Qt::Key_Left:
            case Qt::Key_Up:
            case Qt::Key_Right:
            case Qt::Key_Down:
                if (lvwRNSel->topLevelItemCount() > 0)
                    take(lvwRNSel->indexOfTopLevelItem(lvwRNSel->currentItem()));
                break;
            default:
                break;
        }
    }
    // Enter and Esc are handled here and not passed on, so the list itself does not act on them as
    // well.
    if (watched == lvwRNSel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmSelCT3::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter accepts the dialog even when no row was taken. pickCt3 ignores the result of
            // exec, so a caller recognises no choice by the empty answer, with prdEntId 0.
            answer_ = choice_.enter();
            accept();
            break;
        case Qt::Key_Escape:
            answer_ = excise::Ct3Choice::escape();
            reject();
            break;
        default:
            break;
    }
}

excise::Ct3Pick pickCt3(Session& session, long long prdId, QWidget* parent) {
    FrmSelCT3 picker(session, prdId, parent);
    picker.exec();
    return picker.answer();
}

}  // namespace hal

#include "moc_ct3_picker_screen.cpp"
