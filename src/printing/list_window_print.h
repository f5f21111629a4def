// The print and export commands of report list windows: the list control's
// content as a ListViewModel, and the graphic print on the system's printer.
#pragma once

#include "printing/list_view_model.h"

class QTreeWidget;

namespace hal {

class Prompter;
class Session;

// Heading lines from the list's tag (the "tag" property), columns from its
// header (widths in pixels become twips at 15 to a pixel; a hidden column is
// 0 wide), rows from its top-level items (bold when the first cell is bold).
ListViewModel listViewModelOf(const QTreeWidget* list);

// The other way round: the list shows the model's columns (a 0-wide column
// hidden) and rows (each item holding only the texts its row has), its tag
// the model's heading lines.
void showListViewModel(QTreeWidget* list, const ListViewModel& model);

// Paper of a graphic print: as the printer has it, or turned either way.
enum class ListPaper { AsSet, Portrait, Landscape };

// The paper of a stored orientation: kPortrait, kLandscape, or anything
// else for the printer's own.
ListPaper listPaperOf(int orientation);

// PrintListView of the list window: mode 0 as text to the company's report
// printer, mode 1 drawn on the system's default printer on `paper`.
void PrintListWindow(Session& session, const QTreeWidget* list, int mode, Prompter& prompter,
                     int noCopy = 0, ListPaper paper = ListPaper::AsSet);

// ExportCSV of the list window, asking through the caller's prompter.
bool ExportListWindow(const QTreeWidget* list, Prompter& prompter);

}  // namespace hal
