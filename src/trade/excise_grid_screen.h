// The line grid of an excise trading document window on the entry grid: the
// titles and column kinds of the document's table, the hidden id columns,
// the editors' names, the keys, commits and row check handed to the
// window, and the model's lines shown in the grid.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/entry_grid.h"

class QLineEdit;

namespace hal {

class DocumentController;
class ExciseGridLines;

struct ExciseGridDesign {
    QString format;                            // the titles, "|" between them
    std::function<int(int column)> kind;       // arrColKind: -1 none, 0 to 3
    int firstHidden = 0;                       // the id columns from here on
    std::initializer_list<int> commitOnLeave;  // pickers left with Tab or a click commit
    std::initializer_list<std::pair<int, const char*>> pickers;  // their editors' names
    // Editors left with Tab or a click hand the focus back to the grid, but
    // for these columns' pickers, which let it go on.
    std::initializer_list<int> focusGoesOn;
};

// Sets the grid up for the document's table; a key goes to `key`, Enter in
// an editor to `commit`, leaving a row to `rowCheck`.
void setUpExciseGrid(EntryGrid* grid, const ExciseGridDesign& design,
                     std::function<bool(int gridRow, int column)> key,
                     std::function<CommitAnswer(int gridRow, int column, QString& text)> commit,
                     std::function<bool(int row)> rowCheck);

// No document: the window cleared, locked and `reset`, the mode Idle.
void backToNoDocument(QWidget* window, DocumentController& doc, const std::function<void()>& reset);

// The model's lines into the grid: rows added or dropped, changed cells set.
void showExciseLines(EntryGrid* grid, const ExciseGridLines& lines);

}  // namespace hal
