// The entry grid of every master and document screen. Cells are never typed
// into: a key on a cell opens an editor over it (a text box, a number box, a
// drop-down list or a date box, by the cell's kind), seeded from the key and
// the cell; Enter in the editor runs the screen's check, writes the cell and
// moves on. Leaving a row runs the screen's row check, which may send the
// cursor back. Column 0 holds the row numbers, the grid can keep one empty
// row at its end, and the current cell shows light cyan while the grid has
// the focus.
//
// Rows and columns are counted as the screens count them: row 0 is the first
// line under the titles, column 0 the row number.
#pragma once

#include <QColor>
#include <QSet>
#include <QStringList>
#include <QTableView>
#include <functional>

class QKeyEvent;
class QStandardItemModel;

namespace hal {

// How a cell is edited. Text, Numeric, List and Locked carry the numbers of
// the screens' column-kind tables (0 to 3); Date opens a date box.
enum class CellKind { Text = 0, Numeric = 1, List = 2, Locked = 3, Date = 4 };

struct CellEditing {
    CellKind kind = CellKind::Text;
    // The characters the editor takes besides Backspace; empty: any except the
    // apostrophe (which no editor takes). A Numeric cell without its own list
    // takes ".", "/" and the digits.
    QString accepts;
    // The characters a key may open the editor with; any other key opens it
    // empty. Empty: any key for Text and List cells; the grid's number keys
    // for Numeric cells (setNumbersOpenOn).
    QString seeds;
    int maxLength = 0;  // 0: no limit
    // Leaving the editor without Enter (Tab, a click elsewhere) takes a
    // changed text as Enter does; otherwise leaving drops what was typed.
    bool commitOnLeave = false;
    // A Numeric cell that takes only figure keys holds its text to a figure,
    // pasted text included (where it takes ",", a figure whose digits are
    // grouped by commas, handed to the check and the cell whole, without
    // them); false leaves it to the keys alone, so that a cell whose check
    // reads the leading number takes "1/2".
    bool holdsFigure = true;
    // A Date cell holding a date opens on it whatever the key; otherwise
    // only Space opens on the cell's date and any other key on today.
    bool dateOnAnyKey = false;
    // Leaving the editor without Enter (Tab, a click elsewhere) hides it and
    // gives the focus back to the grid instead of to the control it went
    // to; false lets the focus go on.
    bool focusBackOnLeave = false;
    // Leaving the editor without Enter (Tab, a click elsewhere) leaves it
    // open over its cell with what was typed, the focus going on; the grid
    // hands the focus back to it when it gets the focus again, and only
    // Enter there commits. False closes it as it is left.
    bool staysOnLeave = false;
    // The text editor writes from the cell's right edge; false: from the
    // left, whatever the column's alignment.
    bool typesRight = false;
};

// What the screen's check makes of the text of an editor on Enter.
enum class CommitAnswer {
    Write,   // the grid writes the (possibly changed) text and moves on
    Done,    // the check wrote what it wanted; the grid moves on
    Stay,    // the check did everything, the cursor stays where it is
    Refuse,  // the editor stays open with its text (the check has said why)
};

class EntryGrid : public QTableView {
    Q_OBJECT
  public:
    explicit EntryGrid(QWidget* parent = nullptr);

    // Light cyan, RGB(192, 255, 255).
    static QColor currentCellColor();
    // Dates in cells read "dd/MMM/yyyy" unless the window gives its own form.
    static QString cellDateFormat();
    void setDateFormat(const QString& format) { dateFormat_ = format; }
    QString dateFormat() const { return dateFormat_; }

    // Titles separated by "|"; a leading ">" right-aligns the column; each
    // column is as wide as its title's text, blanks included. Sets the column
    // count; every column but 0 starts as Text.
    void setFormatString(const QString& format);
    void setColumnKind(int column, CellKind kind);
    void setColumnEditing(int column, const CellEditing& editing);
    // The company's customisation of the entry screen switched the column
    // off: it is hidden, and stays hidden when the window's layout shows its
    // columns again (setDesignHidden).
    void switchOffColumn(int column);
    // The window's own layout hides the column or shows it; a column the
    // company's customisation switched off is not shown again.
    void setDesignHidden(int column, bool hidden);
    // The object name of the editor a column opens, for the screens' tests.
    void setEditorName(int column, const QString& name);
    // The entries of a List column's drop-down (see also listItems).
    void setListItems(int column, const QStringList& items);

    // --- rows
    int rows() const;
    int columns() const;
    // n rows numbered 1 to n, all empty.
    void setRows(int n);
    // One empty row numbered 1.
    void resetRows();
    // Adds an empty row numbered one after the last; returns its row.
    int appendRow();
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    // Rows below move up one place in columns 1 to the last; column 0 keeps
    // its numbers; the last row goes.
    void removeGridRow(int row);
    // True when every column but the number is empty.
    bool isRowEmpty(int row) const;
    // Keep one empty row at the end: after each write, a filled last row
    // (see rowFilled) gets a numbered empty row after it.
    void setKeepsEmptyLastRow(bool keep) { keepEmptyLast_ = keep; }
    void ensureEmptyLastRow();
    // After a commit the cursor moves on (the default) or stays.
    void setMoveAfterCommit(bool move) { moveAfterCommit_ = move; }
    // While a commit check runs: true when its editor was left for another
    // control (Tab, a click) rather than committed with Enter, for the
    // pickers that treat the two apart.
    bool committingOnLeave() const { return committingOnLeave_; }
    // Enter past the row's last cell, on the grid or in an editor, goes to
    // the first cell of the next row, so that what the clerk types next never
    // lands on the line just finished; false starts the same row again (a
    // grid whose rows are not lines typed one after another). The grid's
    // last row, with no row after it, starts again in any case.
    void setEnterWrapsToNextRow(bool wrap) { wrapToNextRow_ = wrap; }
    // The last column Enter stops on, shown or not; Enter on it goes on to
    // the next row (or starts the row again). -1: the last shown column.
    void setEnterRowEnd(int column) { rowEnd_ = column; }
    // Enter on the row's last cell keeps the cursor there: neither the next
    // row nor the row's start (a grid whose Enter only walks right).
    void setEnterStaysAtRowEnd(bool stay) { stayAtRowEnd_ = stay; }
    // Enter on the row's last cell goes down to the same cell of the next
    // row (a grid of one value a row, walked down its value column); on the
    // grid's last row it stays.
    void setEnterGoesDownAtRowEnd(bool down) { downAtRowEnd_ = down; }
    // Enter on this column of the grid (no editor open) takes the cursor
    // back to the row's first cell, the cells after it being reached by
    // the arrows and the editors' own moves; -1: no such column. An
    // editor's Enter on it moves on as usual.
    void setEnterHomeColumn(int column) { homeColumn_ = column; }
    // Enter on this column of the grid (no editor open) goes on to the first
    // cell of the next row, the shown columns after it being reached by the
    // arrows and the editors' own moves; -1: no such column.
    void setEnterNextLineColumn(int column) { nextLineColumn_ = column; }
    // A row check that refuses the row left puts the cursor back on that
    // row in the cell it came from (the default) or in the column it was
    // moved to.
    void setRowRefusalKeepsColumn(bool keep) { refusalKeepsColumn_ = keep; }
    // Leaving the grid for another control runs the row check on the row
    // the cursor is on, as moving to another row does; a refusal keeps the
    // focus in the grid. The grid's own editors are no such control.
    void checkRowOnLeaving();
    // Enter on this column, on the grid or in an editor, ends the line as
    // Enter past the row's end does (the next row's first cell, or the row's
    // start where the grid does not wrap), though shown columns follow it:
    // those are reached by the arrows and walked by Enter up to the row's
    // end. -1: no such column.
    void setEnterLineEnd(int column) { lineEnd_ = column; }
    // An editor's Enter on this column, once the cell is taken, goes on to
    // the first cell of the next row (as Enter past the row's end does),
    // though shown columns follow it; Enter on the grid there (no editor
    // open) moves on as usual. -1: no such column.
    void setEditorEnterNextLine(int column) { editorNextLine_ = column; }
    // A List cell's editor drops its list down as it opens over the cell (the
    // default leaves it closed until F4 or Alt+Down). Enter in the open list
    // takes the entry picked, else the text as typed, and commits the cell as
    // Enter in the box does.
    void setListsDropDown(bool drop) { listsDropDown_ = drop; }
    // The keys a Numeric cell without seeds of its own opens on, each
    // starting its text; any other key opens it empty. The default takes
    // "+", ",", "-", ".", "/" and the digits.
    void setNumbersOpenOn(const QString& keys) { numberSeeds_ = keys; }
    // Once the grid has had the focus, its current cell stays light cyan
    // while the focus is elsewhere (the default shows it only with the focus).
    void setCurrentCellMarkedOffFocus(bool keep) { markedOffFocus_ = keep; }
    // The first shown column past the row number: where a row starts.
    int firstEntryColumn() const;
    // Moves the cursor as Enter does.
    void moveToNextCell();
    // Moves the cursor without the row check (the screen placing it).
    void placeCursor(int row, int column);

    // --- the editor
    // Opens the current cell's editor as the key would; false when the cell
    // takes no key (a locked cell, Backspace on an empty cell, a refusal).
    bool openEditor(QKeyEvent* key);
    // The editor open over the current cell, or null.
    QWidget* editor() const { return editor_; }
    // The open editor holds the focus: a commit now comes from Enter in it,
    // not from the editor being left for another control.
    bool editorHasFocus() const;
    // Enter in the editor: the check, the write, the move.
    bool commitEditor();
    // Hides the editor without writing.
    void closeEditor();

    // The editing of one cell; by default its column's.
    CellEditing editingOf(int row, int column) const;
    // The colour a cell is painted with.
    QColor cellColor(const QModelIndex& index) const;

    // --- the screen's rules (each optional)
    // A cell's editing when it depends on the row (else the column's).
    std::function<CellEditing(int row, int column)> cellEditing;
    // Before an editor opens on a key: false refuses the key (the hook has
    // said why).
    std::function<bool(int row, int column, const QKeyEvent& key)> keyCheck;
    // Enter in an editor: may change the text; see CommitAnswer.
    std::function<CommitAnswer(int row, int column, QString& text)> commitCheck;
    // Leaving a row for another: false sends the cursor back to it.
    std::function<bool(int row)> rowCheck;
    // Enter on a cell (no editor open) where this answers true moves the
    // focus on to the window's next control instead of the next cell.
    std::function<bool(int row, int column)> enterLeaves;
    // Enter on the grid (no editor open) does nothing while this answers
    // true (a saved document only shown, whose grid Enter does not walk).
    std::function<bool()> enterIgnored;
    // Whether a row counts as filled, for the empty last row (default: any
    // column but the number holds text).
    std::function<bool(int row)> rowFilled;
    // The drop-down entries of a List cell, when they depend on the row.
    std::function<QStringList(int row, int column)> listItems;
    // The entry a List cell's drop-down opens on whatever the key, when the
    // screen chooses it (a null text: the key seeds the editor as usual).
    std::function<QString(int row, int column)> listEntry;
    // The text the editor opens with on Space, where the screen edits the
    // cell's value in another form than it shows (a null text: the cell's
    // own text).
    std::function<QString(int row, int column, const QString& text)> spaceText;

  Q_SIGNALS:
    // A cell was written by an editor.
    void cellCommitted(int row, int column);
    // The Delete key on a row.
    void deletePressed(int row);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The row numbers stand fixed, as the grid's first column: Home goes to
    // the first column a clerk types into and Left stops there.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The first cell of the next row (the row's own where the grid does not
    // wrap or has no row after it).
    void moveToNextLine();
    bool filterEditorKey(QKeyEvent* key);
    // Tab (forward) or Shift+Tab from the grid to the next control of its
    // window, past the grid's own editors.
    void focusPastGrid(bool forward);
    // Enter in the open list of a list editor that dropped down.
    bool pickFromDroppedList(QObject* watched, QEvent* event);
    // True when the popup is the open editor's own (its drop-down list).
    bool editorOwns(const QWidget* popup) const;
    QString editorText() const;
    QWidget* makeEditor(const CellEditing& editing, int column);
    void numberRow(int row, int number);

    QStandardItemModel* model_;
    QList<CellEditing> columnEditing_;
    QStringList editorNames_;
    QSet<int> switchedOff_;
    QList<QStringList> lists_;
    QWidget* editor_ = nullptr;
    QPersistentModelIndex editorIndex_;
    CellEditing editorEditing_;
    bool keepEmptyLast_ = true;
    bool moveAfterCommit_ = true;
    bool wrapToNextRow_ = true;
    bool listsDropDown_ = false;
    QString numberSeeds_ = QStringLiteral("+,-./0123456789");
    QString dateFormat_ = cellDateFormat();
    int rowEnd_ = -1;
    bool stayAtRowEnd_ = false;
    bool downAtRowEnd_ = false;
    int homeColumn_ = -1;
    int nextLineColumn_ = -1;
    bool refusalKeepsColumn_ = false;
    int lineEnd_ = -1;
    int editorNextLine_ = -1;
    bool checksRowOnLeaving_ = false;
    bool markedOffFocus_ = false;
    bool hadFocus_ = false;
    bool placing_ = false;     // the cursor is moved by the grid itself: no row check
    bool committing_ = false;  // an Enter is being handled: leaving the editor does nothing
    bool committingOnLeave_ = false;
};

}  // namespace hal
