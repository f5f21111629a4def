// The line-grid handling that the challan and dispatch-note windows share:
// which keys open an editor, what a typed unit, packing method, pack count,
// quantity, rate, amount or remark makes of a line, the row check, the
// removal of a line, and the grid and net label shown from the line model.
// The product column stays with each window.
#pragma once

#include <functional>

#include "inventory/challan.h"
#include "inventory/challan_links.h"
#include "inventory/goods_note_lookups.h"
#include "platform/entry_grid.h"

class QDateEdit;
class QLabel;
class QLineEdit;

namespace hal {

class Prompter;
class Session;

// The line grid of a challan or dispatch-note kind: its titles, the
// columns that take figures, text or a list, the hidden columns, the
// editors' names and the lists of products, units and packing methods.
void setUpChallanGrid(EntryGrid* grid, Session& session, const inventory::ChallanKind& kind);

class ChallanGridRules {
  public:
    // `editing` answers whether the window's document is open for entry.
    ChallanGridRules(Session& session, Prompter& prompter, EntryGrid* grid,
                     inventory::ChallanLines& lines, QLabel* net, std::function<bool()> editing);

    // Every cell as the model holds it, and the net total.
    void show();
    void showNet();
    // A rule's refusal shown (nothing for a silent one); whether the value
    // was accepted.
    bool tell(const std::optional<Refusal>& refusal) const;
    // The grid's key, row and Delete checks by these rules; a commit goes
    // to `commit` (the window's product column, then `commit` below).
    void attach(std::function<CommitAnswer(int row, int column, QString& text)> commit);
    // Whether a key may open the cell's editor: only while editing; on a
    // line made from links not the code, name or amount, and the rate only
    // after the edit/delete password; a product first, and a quantity
    // before what follows it.
    bool opens(int row, int column) const;
    // The commit of every column but the product's; the grid is shown after
    // a change.
    CommitAnswer commit(int row, int column, QString& text);
    // A product typed in the code or name column: looked up (refused with
    // the look-up's message), then `put` fills the line and the grid is
    // shown.
    CommitAnswer productTyped(
        int column, const QString& text,
        const std::function<void(const inventory::GoodsProduct& p, bool byCode)>& put);
    // The code or name emptied: the product's code and name cleared (its id
    // too where `clearId`), the line removed unless it is the entry row.
    CommitAnswer productEmptied(int row, bool clearId);
    // Whether the row may be left.
    bool rowLeft(int row) const;
    // Delete on the code or name of a line with a product: asked, then removed.
    void deleteLine(int row);

    // While this answers true the lines' products are fixed (a process
    // challan whose lines follow its bill of material): the code and name
    // take no key and Delete removes no line.
    std::function<bool()> productsFixed;

  private:
    Session& session_;
    Prompter& prompter_;
    EntryGrid* grid_;
    inventory::ChallanLines& lines_;
    QLabel* net_;
    std::function<bool()> editing_;
};

}  // namespace hal
