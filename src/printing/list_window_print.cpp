/*
 * Turns a tree list into a ListViewModel and a model back into a tree list, and prints or exports
 * a list by way of that model. PrintListWindow and ExportListWindow both start from
 * listViewModelOf, so they work on what the control holds at that moment, with hidden columns
 * present at width 0. Figures that showListViewModel wrote as texts come back from the control as
 * plain sub-items. Only the graphic mode sets up a printer and canvas here; any other mode hands
 * the model on without a device.
 */
#include "printing/list_window_print.h"

#include <algorithm>

#include <QHeaderView>
#include <QPrinter>
#include <QTreeWidget>

#include "core/session.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "printing/csv_export.h"
#include "printing/list_print.h"
#include "printing/list_print_settings.h"
#include "printing/printer_canvas.h"

namespace hal {

ListPaper listPaperOf(int orientation) {
    return orientation == kLandscape  ? ListPaper::Landscape
           : orientation == kPortrait ? ListPaper::Portrait
                                      : ListPaper::AsSet;
}

ListViewModel listViewModelOf(const QTreeWidget* list) {
    ListViewModel model;
    model.tag = controlTag(list);
    const QTreeWidgetItem* header = list->headerItem();
    for (int c = 0; c < list->columnCount(); ++c) {
        const Qt::Alignment a = Qt::Alignment(header->textAlignment(c));
        const int alignment = a & Qt::AlignRight     ? kAlignRight
                              : a & Qt::AlignHCenter ? kAlignCentre
                                                     : kAlignLeft;
        // A column 100 pixels wide becomes 1500 twips; a hidden one gets 0, which
        // showListViewModel takes as the sign to hide it again.
        const double width = list->isColumnHidden(c) ? 0.0 : list->columnWidth(c) * 15.0;
        model.columns.append({header->text(c), width, alignment});
    }
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = list->topLevelItem(r);
        // A row lacking its last sub-items keeps lacking them (the CSV
        // export writes only the texts a row has).
        ListRow row{item->text(0), item->font(0).bold(), {}};
        // An item with three texts in a list of five columns gives two sub-items, since its first
        // text is already in row.text.
        const int texts = std::min(list->columnCount(), item->columnCount());
        for (int c = 1; c < texts; ++c) row.subItems.append(item->text(c));
        model.rows.append(row);
    }
    return model;
}

void showListViewModel(QTreeWidget* list, const ListViewModel& model) {
    setControlTag(list, model.tag);
    list->clear();
    QStringList titles;
    for (const ListColumn& c : model.columns) titles << c.caption;
    // Set first because setHeaderLabels can add columns but does not take away surplus ones left
    // from an earlier model.
    list->setColumnCount(int(titles.size()));
    list->setHeaderLabels(titles);
    for (int c = 0; c < model.columns.size(); ++c) {
        const ListColumn& col = model.columns[c];
        const Qt::Alignment a = col.alignment == kAlignRight    ? Qt::AlignRight
                                : col.alignment == kAlignCentre ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        list->headerItem()->setTextAlignment(c, a | Qt::AlignVCenter);
        list->setColumnHidden(c, col.width <= 0);
        if (col.width > 0) list->setColumnWidth(c, qRound(col.width / 15.0));
    }
    QList<QTreeWidgetItem*> items;
    for (const ListRow& row : model.rows) {
        auto* item = new QTreeWidgetItem;
        const int texts = model.textsOf(row);
        for (int c = 0; c < texts; ++c) {
            item->setText(c, ListViewModel::cell(row, c));
            // Copied from the header, so the header loop above must have run before.
            item->setTextAlignment(c, Qt::Alignment(list->headerItem()->textAlignment(c)));
        }
        if (row.bold)
            for (int c = 0; c < texts; ++c) {
                QFont f = item->font(c);
                f.setBold(true);
                item->setFont(c, f);
            }
        items.append(item);
    }
    // The items were made without a parent; the list takes ownership of them here, in one
    // insertion instead of one per row.
    list->addTopLevelItems(items);
}

void PrintListWindow(Session& session, const QTreeWidget* list, int mode, Prompter& prompter,
                     int noCopy, ListPaper paper) {
    const ListViewModel model = listViewModelOf(list);
    if (mode != kListPrintGraphic) {
        PrintListView(session, model, mode, noCopy).show(prompter);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (paper != ListPaper::AsSet)
        printer.setPageOrientation(paper == ListPaper::Landscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
    // Paints on the printer, so it is declared after it and thereby destroyed before it.
    PainterCanvas canvas(&printer);
    ListPrintDevice device;
    // Without a printer to paint on, the list print reports the printer error.
    if (canvas.isActive()) device.canvas = &canvas;
    PrintListView(session, model, mode, noCopy, device).show(prompter);
}

bool ExportListWindow(const QTreeWidget* list, Prompter& prompter) {
    return ExportCSV(listViewModelOf(list), prompter);
}

}  // namespace hal
