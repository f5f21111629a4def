// The receipt-note window's line grid: the line model it shows, its
// columns' editors and lists, the keys a cell takes, each cell's commit
// through the lines' rules, the row check on leaving a row and the deletion
// of a line.
#pragma once

#include <QDate>
#include <functional>
#include <memory>
#include <optional>

#include "inventory/goods_note.h"
#include "inventory/goods_note_lookups.h"
#include "platform/entry_grid.h"

class QKeyEvent;
class QWidget;

namespace hal {

class Prompter;
class Session;
struct Refusal;

class GoodsNoteGrid {
  public:
    // What the grid asks of its window: whether the note is open for entry,
    // whether only its rates are being corrected, and its date (the bill of
    // material a returned product comes back by is the one in force then).
    struct Note {
        std::function<bool()> editing;
        std::function<bool()> rateOnly;
        std::function<QDate()> date;
        std::function<bool()> billChosen;  // the lines follow a bill of material
    };

    // The grid of `window` set up for `kind` (titles, editors, lists) and
    // its checks attached; the lines start with one empty row.
    GoodsNoteGrid(Session& session, Prompter& prompter, QWidget* window, EntryGrid* grid,
                  const inventory::GoodsNoteKind& kind, Note note);

    inventory::GoodsNoteLines& lines() { return *lines_; }
    const inventory::GoodsNoteLines& lines() const { return *lines_; }
    // The lines of another kind of the same window (the non-returnable
    // window's 125 and 199 share their grid); the grid's columns stay.
    void useKind(const inventory::GoodsNoteKind& kind);

    // The lines shown anew, the editor closed.
    void show();
    // The grid after a cell's rule: rows added or removed at its end, every
    // cell as the model holds it; the editor being committed is left alone.
    void sync();

  private:
    void setUp();
    void attachChecks();
    void showRow(int row);
    bool cellKey(int row, int column, const QKeyEvent& key);
    CommitAnswer commitCell(int row, int column, QString& text);
    bool productCommitted(int row, const inventory::GoodsProduct& p, bool byName);
    void refreshPacks(int row);
    double perPackOf(int row);
    bool rowLeft(int row);
    bool billChosen() const;
    void deleteLine(int row);
    // Shows a rule's refusal (nothing for a silent one); whether the value
    // was accepted.
    bool tell(const std::optional<Refusal>& refusal);

    Session& session_;
    Prompter& prompter_;
    QWidget* window_;
    EntryGrid* grid_;
    const inventory::GoodsNoteKind* kind_;
    Note note_;
    std::unique_ptr<inventory::GoodsNoteLines> lines_;
};

}  // namespace hal
