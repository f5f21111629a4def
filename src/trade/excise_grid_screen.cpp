/*
 * Fits an entry grid to a document's column table and mirrors the document's lines into it. The
 * grid's handlers pass keys, commits and row changes to the window, and showExciseLines() brings
 * the resulting lines back. `design` is read only during the set-up, so its lists need not outlive
 * that call.
 */
#include "trade/excise_grid_screen.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/screen_routines.h"
#include "platform/keyboard.h"
#include "trade/document_controller.h"
#include "trade/excise_grid_lines.h"

namespace hal {

void setUpExciseGrid(EntryGrid* g, const ExciseGridDesign& design,
                     std::function<bool(int gridRow, int column)> key,
                     std::function<CommitAnswer(int gridRow, int column, QString& text)> commit,
                     std::function<bool(int row)> rowCheck) {
    setControlTag(g, QStringLiteral("NOENTER"));
    g->setFormatString(design.format);
    g->setListsDropDown(true);
    for (int c = 1; c < g->columns(); ++c) {
        const int kind = design.kind(c);
        CellEditing e;
        // Kinds from 0 up are cast as they stand, so the table's numbers must match the values of
        // CellKind.
        e.kind = kind < 0 ? CellKind::Locked : static_cast<CellKind>(kind);
        for (int leaving : design.commitOnLeave) e.commitOnLeave |= c == leaving;
        e.focusBackOnLeave = true;
        for (int goesOn : design.focusGoesOn) e.focusBackOnLeave &= c != goesOn;
        g->setColumnEditing(c, e);
        g->setEditorName(c, QStringLiteral("txtGrid"));
        if (c >= design.firstHidden) g->setColumnHidden(c, true);
    }
    // Must follow the loop, which names each of these editors "txtGrid" first.
    for (const auto& [column, name] : design.pickers)
        g->setEditorName(column, QString::fromLatin1(name));
    g->setFont(QFont(QStringLiteral("Verdana"), g->font().pointSize()));
    g->setKeepsEmptyLastRow(false);
    // Keys and commits get the grid's row as it is, from 0; only the row check gets it shifted.
    g->keyCheck = [key = std::move(key)](int r, int c, const QKeyEvent&) { return key(r, c); };
    g->commitCheck = std::move(commit);
    // The grid counts its rows from 0, the lines from 1.
    g->rowCheck = [check = std::move(rowCheck)](int r) { return check(r + 1); };
}

void backToNoDocument(QWidget* window, DocumentController& doc,
                      const std::function<void()>& reset) {
    ClearControls(window);
    ClearAndLockControls(window);
    // After the clearing, which would otherwise wipe the defaults that `reset` puts in.
    reset();
    doc.setMode(DocMode::Idle);
}

void showExciseLines(EntryGrid* g, const ExciseGridLines& lines) {
    // The row counts are matched first, so that each cell written below exists.
    const int n = lines.rowCount();
    while (g->rows() < n) g->appendRow();
    while (g->rows() > n) g->removeGridRow(g->rows() - 1);
    for (int r = 1; r <= n; ++r)
        for (int c = 0; c < lines.columnCount(); ++c)
            if (g->text(r - 1, c) != lines.text(r, c)) g->setText(r - 1, c, lines.text(r, c));
}

}  // namespace hal
