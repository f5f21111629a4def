// The product column of a document grid: the cells in which a clerk types a
// product by code or by name, its unit and its packing method, each resolved
// through the masters' look-ups with their one set of refusals. A window
// declares which of its grid's columns they are and what its own rules make
// different; what follows a resolved product (the line's rate, tax, stock)
// stays the window's.
#pragma once

#include <QString>

#include "masters/product_lookup.h"

namespace hal {

class Prompter;
class Session;

enum class ProductCell { None, Code, Name, Unit, Pack };

struct ProductColumn {
    // The grid's columns; -1 where the grid has none.
    int code = -1;
    int name = -1;
    int unit = -1;
    int pack = -1;
    // The break between a "not found" head and the typed text.
    TypedBreak typedBreak = TypedBreak::CrLf;
    // A code the master does not hold is refused as an unknown name is
    // (a grid whose code list shows the master's codes).
    bool codeRefusedAsName = false;
    // A code the master does not hold is refused without a message: the
    // editor simply stays open with it (a grid whose clerks correct the
    // code in place).
    bool codeRefusedSilently = false;
    // The unit's names the grid takes.
    UnitMatch unitMatch = UnitMatch::ShortName;
    // A packing method is looked up as typed: blanks around it find none.
    bool packAsTyped = false;

    ProductCell cellAt(int column) const;
    // The master's id for the text typed in the column (0 for nothing
    // typed), or the refusal. A column outside the four finds nothing.
    Looked resolve(const Session& session, int column, const QString& text) const;
};

// True when the look-up found what was typed (or nothing was typed);
// otherwise shows its refusal.
bool lookedOrTold(const Looked& found, Prompter& prompter);

}  // namespace hal
