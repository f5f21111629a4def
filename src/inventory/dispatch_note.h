// Dispatch notes (goods that leave the store for a party without a sale):
// the kind table that drives the one dispatch-note window for its six
// kinds, rejection 156, line rejection 152, process and return 173,
// returnable 158, chargeable 157 and on loan 159.
//
// Adding a dispatch kind: a row of `dispatchNoteKinds()` gives its window's
// name, document id, captions, the labels of its reference boxes, whether it
// has a type list and a DC number, the columns its grid hides and the rules
// that differ per kind. Its lines are held by the challan line model
// (`ChallanLines`), through the row's `grid`.
#pragma once

#include <QList>
#include <QString>

#include "inventory/challan.h"

namespace hal::inventory {

struct DispatchNoteKind {
    QString formName;  // the window's object name, under which the dispatcher opens it
    int docId = 0;
    QString caption;        // the window's title
    QString linkedCaption;  // of a shown note made from links
    QString loadedCaption;  // after lines were loaded from links
    QString linkName;       // the kind's name in the link lists
    QString menuCaption;    // the menu item that opens it; empty: none
    bool hasType = false;   // the "BO"/"SC" type list
    // Labels of the DC number and date; empty where the kind has none.
    QString dcNoLabel, dcDateLabel;
    QString invNoLabel, invDateLabel, orderNoLabel, orderDateLabel;
    bool withRates = false;            // the only kind whose lines carry rates and amounts
    bool partiesOfYear = false;        // the party list holds only the year's accounts
    bool sourceLine = false;           // a seventeenth column: the source line's SPDetId
    bool defaultDatesOnClear = false;  // a clearing sets every date picker
    int afterUnitColumn = 1;           // where the cursor goes after a unit taken by Enter
    QString quantityOfNewLine;         // of a product chosen by name
    // The line grid: the challan line model's row of this kind (columns,
    // hidden columns, format string).
    ChallanKind grid;
    int sourceLineColumn() const { return sourceLine ? 16 : -1; }
    bool hasDc() const { return !dcNoLabel.isEmpty(); }
};

// Every kind: 156, 152, 173, 158, 157, 159.
const QList<const DispatchNoteKind*>& dispatchNoteKinds();
// The kind of a document id, or of a window name; null for none of them.
const DispatchNoteKind* dispatchNoteKind(int docId);
const DispatchNoteKind* dispatchNoteKindOfForm(const QString& formName);

// The type of a rejection note as stored in SP.IssTime: "1" for "BO", "2"
// for "SC"; "00:00" when none is chosen.
QString dispatchTypeStored(const QString& type);
// The type a stored IssTime shows; empty for any other value.
QString dispatchTypeShown(const QString& issTime);

}  // namespace hal::inventory
